#pragma once

#include <QObject>
#include <QStringList>

class QMenu;

namespace Studio {

// The databases opened last, newest first, kept in the user's settings
// (paths only: never a user name or password), shown as a menu.
class RecentFiles : public QObject {
    Q_OBJECT

public:
    explicit RecentFiles(QMenu* menu, QObject* parent = nullptr);

    void Add(const QString& path);
    QStringList Paths() const;

signals:
    void Chosen(const QString& path);

private:
    void Rebuild();

    QMenu* m_Menu;
};

}  // namespace Studio

#include "studio/recent_files.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

namespace Studio {

namespace {

constexpr int kMaxRecent = 8;
const char* const kKey = "recentDatabases";

}  // namespace

RecentFiles::RecentFiles(QMenu* menu, QObject* parent) : QObject(parent), m_Menu(menu) { Rebuild(); }

QStringList RecentFiles::Paths() const { return QSettings().value(QLatin1String(kKey)).toStringList(); }

void RecentFiles::Add(const QString& path) {
    QStringList paths = Paths();
    paths.removeAll(path);
    paths.prepend(path);
    while (paths.size() > kMaxRecent)
        paths.removeLast();
    QSettings().setValue(QLatin1String(kKey), paths);
    Rebuild();
}

void RecentFiles::Rebuild() {
    m_Menu->clear();
    const QStringList paths = Paths();
    for (const QString& path : paths) {
        QAction* action = m_Menu->addAction(path);
        connect(action, &QAction::triggered, this, [this, path] { emit Chosen(path); });
    }
    m_Menu->setEnabled(!paths.isEmpty());
}

}  // namespace Studio

#pragma once

#include "interchange/column_type.h"

#include <QString>

#include <optional>

class QWidget;

namespace Studio {

// A column as the user defines it: its name and type.
struct ColumnChoice {
    QString name;
    Orvane::Interchange::ColumnType type;
};

struct Credentials {
    QString user;
    QString password;
};

enum class SaveChoice { Save, Discard, Cancel };

// Every question the window asks the user. The window asks through this
// class only, so that a test can answer in place of the user; the answers
// here come from Qt's standard dialogs and the column dialog.
class UserDialogs {
public:
    explicit UserDialogs(QWidget* parent = nullptr) : m_Parent(parent) {}
    virtual ~UserDialogs() = default;
    void SetParent(QWidget* parent) { m_Parent = parent; }

    // File names; empty when the user cancels.
    virtual QString DatabaseToCreate();
    virtual QString DatabaseToOpen();
    virtual QString CsvToImport();
    virtual QString CsvToExport(const QString& suggestion);
    virtual QString ImageToOpen();

    // A line of text; none when cancelled.
    virtual std::optional<QString> AskText(const QString& title, const QString& label, const QString& initial);
    virtual std::optional<ColumnChoice> AskColumn(const QString& title, const ColumnChoice& initial);
    // Asked for a server database; the answer is kept only in memory.
    virtual std::optional<Credentials> AskCredentials(const QString& server);

    virtual bool Confirm(const QString& title, const QString& question);
    virtual SaveChoice AskToSave(const QString& question);

protected:
    QWidget* m_Parent;
};

}  // namespace Studio

#pragma once

#include "studio/user_dialogs.h"

#include <deque>

namespace StudioTest {

// Answers the window's questions as the test scripted them. Column
// definitions are typed into the real column dialog.
class ScriptedDialogs final : public Studio::UserDialogs {
public:
    QString createPath, openPath, importPath, exportPath, imagePath;
    std::deque<QString> texts;
    struct Column {
        QString name;
        QString type;
    };
    std::deque<Column> columns;
    bool confirm = true;
    Studio::SaveChoice saveChoice = Studio::SaveChoice::Cancel;
    int saveQuestions = 0;
    int confirmations = 0;

    QString DatabaseToCreate() override { return createPath; }
    QString DatabaseToOpen() override { return openPath; }
    QString CsvToImport() override { return importPath; }
    QString CsvToExport(const QString&) override { return exportPath; }
    QString ImageToOpen() override { return imagePath; }
    std::optional<QString> AskText(const QString& title, const QString& label, const QString& initial) override;
    std::optional<Studio::ColumnChoice> AskColumn(const QString& title, const Studio::ColumnChoice& initial) override;
    std::optional<Studio::Credentials> AskCredentials(const QString&) override { return std::nullopt; }
    bool Confirm(const QString&, const QString&) override {
        ++confirmations;
        return confirm;
    }
    Studio::SaveChoice AskToSave(const QString&) override {
        ++saveQuestions;
        return saveChoice;
    }
};

}  // namespace StudioTest

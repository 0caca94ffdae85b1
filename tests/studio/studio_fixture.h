#pragma once

#include "scripted_dialogs.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QTableView;

namespace Studio {
class MainWindow;
class UserDialogs;
}  // namespace Studio

namespace StudioTest {

QByteArray ReadFile(const QString& path);
bool WriteFile(const QString& path, const QByteArray& bytes);

// The rows of a table in the file, as the library loads them: one line per
// row, the fields' texts joined by "|" (NULL as "<null>").
QStringList RowsInFile(const QString& database, const QString& table);

// A database file made through the library with table `name`: INTEGER ID
// and VARCHAR(40) NAME, `rows` rows numbered from 1, each named "row N".
void MakeNumberedTable(const QString& database, const QString& name, int rows);

// What every window test starts from: a temporary folder of its own as the
// working directory (the session writes its log file there) and a window
// that fits the offscreen screen, its questions answered by a script.
class StudioFixture : public QObject {
    Q_OBJECT

public:
    StudioFixture();
    ~StudioFixture() override;

protected:
    // The slots of each test class call these.
    void SetUpCase();
    void SetUp(std::unique_ptr<Studio::UserDialogs> dialogs = nullptr);
    void TearDown();

    // A new database with table PEOPLE (ID INTEGER, NAME VARCHAR(20), CITY
    // VARCHAR(20)) and three typed rows, not yet saved.
    void MakePeopleTable();
    // Adds an index, ticks `column` in the library's drop-down editor (with
    // a screenshot of it open, when `screenshot` names a file) and makes the
    // index unique in the property grid.
    void DefineUniqueIndex(const QString& name, const QString& column, const QString& screenshot = {});
    // Opens the database file and loads the table, as a user does: the
    // recent file, then a click on the table in the list.
    void OpenAndLoad(const QString& database, const QString& table);

    QTableView& View();
    QString Path(const QString& name) const { return m_Dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_Dir;
    ScriptedDialogs* m_Dialogs = nullptr;  // null when the real dialogs ask
    std::unique_ptr<Studio::MainWindow> m_Window;
};

}  // namespace StudioTest

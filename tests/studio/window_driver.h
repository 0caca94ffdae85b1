#pragma once

#include <QString>

#include <functional>

class QTableView;
class QWidget;

namespace Studio {
class MainWindow;
}

namespace StudioTest {

// Triggers the window's action of that object name ("actionSaveTable").
void Trigger(Studio::MainWindow& window, const char* action);
// Clicks the button (or tool bar action) of that object name in the window.
void Click(QWidget& window, const char* button);

// Types `text` into a cell of the grid as a user does: opens the cell's
// editor, replaces its text, presses Return. Row and column are the grid's.
void TypeCell(QTableView& view, int row, int column, const QString& text);
QString CellText(QTableView& view, int row, int column);

// Clicks the table of that name in the window's table list; the table
// loads (or the window asks first).
void ClickTable(Studio::MainWindow& window, const QString& name);
// Clicks the header of a column of the grid.
void ClickHeader(QTableView& view, int column);
// Selects the rectangle of grid cells, as a click on its first cell and a
// shift-click on its last give it.
void SelectCells(QTableView& view, int top, int left, int bottom, int right);

// Runs `action` on the next modal dialog once it is open (gives up after
// about five seconds); `action` must close it.
void WhenModalOpens(std::function<void(QWidget& dialog)> action, int triesLeft = 500);

// Runs `action` on the drop-down popup once it is open (gives up after
// about two seconds); `action` must close it.
void WhenPopupOpens(std::function<void(QWidget& popup)> action, int triesLeft = 200);
// Clicks an entry of the column selector's checked list, which toggles it.
void ClickColumnEntry(QWidget& popup, const QString& name);

// Writes a picture of the window, with an open popup drawn where it lies,
// into the build folder's artifacts.
void SaveScreenshot(QWidget& window, const QString& file, QWidget* popup = nullptr);

}  // namespace StudioTest

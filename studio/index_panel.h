#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;

namespace Orvane::ComponentModel::Design {
class PropertyGrid;
}

namespace Studio {

class TableDocument;
class UserDialogs;

// The index definitions of the edited table: a list of its DataIndex
// objects and the library's property grid for the selected one (Name,
// Columns through the column selector's drop-down, Unique); add and remove.
// It makes the table's columns the ones the column selector offers.
class IndexPanel : public QWidget {
    Q_OBJECT

public:
    IndexPanel(UserDialogs& dialogs, QWidget* parent = nullptr);
    ~IndexPanel() override;

    void SetDocument(TableDocument* document);
    void SelectIndex(int position);
    int SelectedIndex() const;
    Orvane::ComponentModel::Design::PropertyGrid& Grid() { return *m_Grid; }

    // Asks for a name and adds an index definition without columns.
    void AddIndex();
    void RemoveSelected();

signals:
    void Message(const QString& error);

private:
    void Rebuild();
    void ShowSelected();
    void OfferColumns();

    UserDialogs& m_Dialogs;
    TableDocument* m_Document = nullptr;
    QListWidget* m_List;
    Orvane::ComponentModel::Design::PropertyGrid* m_Grid;
    QPushButton* m_Add;
    QPushButton* m_Remove;
};

}  // namespace Studio

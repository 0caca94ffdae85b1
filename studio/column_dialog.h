#pragma once

#include "studio/user_dialogs.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Studio {

// Asks for a column's name and type. The types are the library's
// vocabulary as the tool names them (VARCHAR(N), CHAR(N), SMALLINT,
// INTEGER, FLOAT, DOUBLE PRECISION, DECIMAL, TIMESTAMP, STRING-TABLE); OK is
// enabled only for a plain identifier and a type that parses.
class ColumnDialog : public QDialog {
    Q_OBJECT

public:
    explicit ColumnDialog(QWidget* parent = nullptr);

    void SetChoice(const ColumnChoice& choice);
    // Valid once the dialog was accepted.
    ColumnChoice Choice() const;

private:
    void Check();

    QLineEdit* m_Name;
    QComboBox* m_Type;
    QLabel* m_Problem;
    QPushButton* m_Ok;
};

}  // namespace Studio

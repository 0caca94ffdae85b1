#pragma once

#include "studio/user_dialogs.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Studio {

// Asks for a column's name and type. The types offered are one of every
// kind of the library's table of column kinds as the tool names them
// (SMALLINT, INTEGER, BIGINT, NUMERIC(18,2), FLOAT, DOUBLE PRECISION, DATE,
// TIME, TIMESTAMP, CHAR(N), VARCHAR(N), BLOB SUB_TYPE TEXT, each text also
// in UTF8, BOOLEAN, STRING-TABLE, DECIMAL); any other that the tool reads
// may be typed. OK is enabled only for a plain identifier and a type that
// parses.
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

#include "studio/column_dialog.h"

#include "interchange/identifier.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Studio {

ColumnDialog::ColumnDialog(QWidget* parent)
    : QDialog(parent), m_Name(new QLineEdit(this)), m_Type(new QComboBox(this)), m_Problem(new QLabel(this)) {
    setObjectName(QStringLiteral("ColumnDialog"));
    m_Name->setObjectName(QStringLiteral("ColumnName"));
    m_Type->setObjectName(QStringLiteral("ColumnType"));
    m_Type->setEditable(true);
    // Every kind of the library's table of column kinds, as the tool names it.
    for (const Orvane::Interchange::ColumnType& type : Orvane::Interchange::OfferedTypes())
        m_Type->addItem(QString::fromStdString(Orvane::Interchange::TypeText(type)));
    m_Problem->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_Ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_Name, &QLineEdit::textChanged, this, &ColumnDialog::Check);
    connect(m_Type, &QComboBox::currentTextChanged, this, &ColumnDialog::Check);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Name"), m_Name);
    form->addRow(QStringLiteral("Type"), m_Type);
    form->addRow(m_Problem);
    form->addRow(buttons);
    Check();
}

void ColumnDialog::SetChoice(const ColumnChoice& choice) {
    m_Name->setText(choice.name);
    m_Type->setCurrentText(QString::fromStdString(Orvane::Interchange::TypeText(choice.type)));
    Check();
}

ColumnChoice ColumnDialog::Choice() const {
    const auto type = Orvane::Interchange::ParseColumnType(m_Type->currentText().toStdString());
    return {QString::fromStdString(Orvane::Interchange::CheckedIdentifier("column", m_Name->text().toStdString())),
            type.value_or(Orvane::Interchange::ColumnType{})};
}

void ColumnDialog::Check() {
    QString problem;
    try {
        Orvane::Interchange::CheckedIdentifier("column", m_Name->text().toStdString());
        if (!Orvane::Interchange::ParseColumnType(m_Type->currentText().toStdString()))
            problem = QStringLiteral("Unknown type; use one of: %1")
                          .arg(QString::fromStdString(Orvane::Interchange::AcceptedTypeWords()));
    } catch (const std::exception& error) {
        problem = QString::fromUtf8(error.what());
    }
    m_Problem->setText(problem);
    m_Ok->setEnabled(problem.isEmpty());
}

}  // namespace Studio

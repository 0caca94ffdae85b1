#include "scripted_dialogs.h"

#include "studio/column_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace StudioTest {

std::optional<QString> ScriptedDialogs::AskText(const QString&, const QString&, const QString&) {
    if (texts.empty())
        return std::nullopt;
    QString text = texts.front();
    texts.pop_front();
    return text;
}

std::optional<Studio::ColumnChoice> ScriptedDialogs::AskColumn(const QString&, const Studio::ColumnChoice& initial) {
    if (columns.empty())
        return std::nullopt;
    const Column column = columns.front();
    columns.pop_front();
    Studio::ColumnDialog dialog;
    dialog.SetChoice(initial);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("ColumnName"));
    auto* type = dialog.findChild<QComboBox*>(QStringLiteral("ColumnType"));
    name->selectAll();
    QTest::keyClicks(name, column.name);
    type->setCurrentText(column.type);
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    if (!ok->isEnabled())
        return std::nullopt;  // the dialog refuses the definition
    return dialog.Choice();
}

}  // namespace StudioTest

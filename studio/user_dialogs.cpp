#include "studio/user_dialogs.h"

#include "studio/column_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace Studio {

namespace {

const QString kDatabaseFilter = QStringLiteral("Firebird databases (*.fdb *.gdb);;All files (*)");
const QString kCsvFilter = QStringLiteral("CSV files (*.csv);;All files (*)");

}  // namespace

QString UserDialogs::DatabaseToCreate() {
    return QFileDialog::getSaveFileName(m_Parent, QStringLiteral("New database"), {}, kDatabaseFilter);
}

QString UserDialogs::DatabaseToOpen() {
    return QFileDialog::getOpenFileName(m_Parent, QStringLiteral("Open database"), {}, kDatabaseFilter);
}

QString UserDialogs::CsvToImport() {
    return QFileDialog::getOpenFileName(m_Parent, QStringLiteral("Import CSV"), {}, kCsvFilter);
}

QString UserDialogs::CsvToExport(const QString& suggestion) {
    return QFileDialog::getSaveFileName(m_Parent, QStringLiteral("Export CSV"), suggestion, kCsvFilter);
}

QString UserDialogs::ImageToOpen() {
    return QFileDialog::getOpenFileName(m_Parent, QStringLiteral("Open image"), {},
                                        QStringLiteral("Images (*.tga *.png *.bmp *.jpg *.gif);;All files (*)"));
}

std::optional<QString> UserDialogs::AskText(const QString& title, const QString& label, const QString& initial) {
    bool ok = false;
    const QString text = QInputDialog::getText(m_Parent, title, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<ColumnChoice> UserDialogs::AskColumn(const QString& title, const ColumnChoice& initial) {
    ColumnDialog dialog(m_Parent);
    dialog.setWindowTitle(title);
    dialog.SetChoice(initial);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

std::optional<Credentials> UserDialogs::AskCredentials(const QString& server) {
    QDialog dialog(m_Parent);
    dialog.setWindowTitle(QStringLiteral("Log in to %1").arg(server));
    auto* form = new QFormLayout(&dialog);
    auto* user = new QLineEdit(QStringLiteral("SYSDBA"), &dialog);
    auto* password = new QLineEdit(&dialog);
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("User"), user);
    form->addRow(QStringLiteral("Password"), password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Credentials{user->text(), password->text()};
}

bool UserDialogs::Confirm(const QString& title, const QString& question) {
    return QMessageBox::question(m_Parent, title, question) == QMessageBox::Yes;
}

SaveChoice UserDialogs::AskToSave(const QString& question) {
    const auto answer = QMessageBox::question(m_Parent, QStringLiteral("Unsaved changes"), question,
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Save)
        return SaveChoice::Save;
    return answer == QMessageBox::Discard ? SaveChoice::Discard : SaveChoice::Cancel;
}

}  // namespace Studio

#include "studio/save_report.h"

#include "studio/database_session.h"
#include <orvane/authoring/dberror.h>

#include <orvane/authoring/data_exception.h>
#include <orvane/platform/string.h>

#include <QStringList>

namespace Studio {

namespace {

using Orvane::Data::DataException;
using Orvane::Data::DBError;

// The index of the document's list that the exception names by name.
int IndexNamed(const Orvane::Platform::String& name, const TableDocument& document) {
    const IndexList& indices = document.Indices();
    for (int i = 0; i < static_cast<int>(indices.size()); ++i) {
        if (Orvane::Platform::ToUpper(indices[i]->Name()) == Orvane::Platform::ToUpper(name))
            return i;
    }
    return -1;
}

}  // namespace

SaveReport ReportSaveFailure(const std::exception& error, const TableDocument& document, const QString& path,
                             bool cancelled) {
    SaveReport report;
    const auto* data = dynamic_cast<const DataException*>(&error);
    // What the file holds now, as the library says.
    const QString outcome =
        data != nullptr && data->Outcome() == Orvane::Data::SaveOutcome::so_new_table
            ? QStringLiteral(
                  "The save had passed its point of no return: the old table is gone and the new one is "
                  "complete in the file.")
            : QStringLiteral("The table in the file is as it was.");
    if (cancelled) {
        report.message = QStringLiteral("Saving table %1 was cancelled. %2").arg(document.Name(), outcome);
        return report;
    }
    QString what = QStringLiteral("Saving table %1 failed").arg(document.Name());
    if (data != nullptr) {
        what += QStringLiteral(": ") + QString::fromStdString(Orvane::Data::DBErrorText(data->ErrorState()));
        // A refused index definition comes with its position; a repeated key
        // with the row and the index's name.
        if (data->ErrorState() == DBError::err_invalid_data_in_index) {
            if (data->RowId() >= 0 && data->RowId() < static_cast<int>(document.Indices().size()))
                report.index = data->RowId();
        } else {
            if (data->ErrorState() == DBError::err_duplicate_key)
                report.index = IndexNamed(data->IndexName(), document);
            if (data->RowId() >= 0 && data->RowId() < document.Table().Rows().Count())
                report.row = data->RowId();
        }
    }
    QStringList where;
    if (report.index >= 0)
        where.append(
            QStringLiteral("index %1").arg(QString::fromStdU16String(document.Indices()[report.index]->Name())));
    if (report.row >= 0)
        where.append(QStringLiteral("row %1").arg(report.row + 1));
    if (!where.isEmpty())
        what += QStringLiteral(" (") + where.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString cause = FailureText(error, path);
    report.message =
        what + (cause.isEmpty() ? QString() : QStringLiteral(": ") + cause) + QStringLiteral(". ") + outcome;
    return report;
}

}  // namespace Studio

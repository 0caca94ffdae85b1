#include "studio/save_report.h"

#include "studio/database_session.h"
#include <orvane/authoring/dberror.h>
#include "studio/duplicate_key.h"

#include <orvane/authoring/data_exception.h>

#include <QStringList>

namespace Studio {

namespace {

using Orvane::Data::DataException;
using Orvane::Data::DBError;

// For a refused index: the index the exception names, else the first unique
// index over repeated keys (the commit of the save refuses those without a
// position); the first repeated row goes into the report.
void LocateIndex(const DataException& error, const TableDocument& document, SaveReport& report) {
    const IndexList& indices = document.Indices();
    const int count = static_cast<int>(indices.size());
    if (error.RowId() >= 0 && error.RowId() < count) {
        report.index = error.RowId();
        if (indices[report.index]->Unique())
            report.row = FirstRepeatedKey(document.Table(), *indices[report.index]).value_or(-1);
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (!indices[i]->Unique())
            continue;
        if (const auto row = FirstRepeatedKey(document.Table(), *indices[i])) {
            report.index = i;
            report.row = *row;
            return;
        }
    }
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
        if (data->ErrorState() == DBError::err_invalid_data_in_index)
            LocateIndex(*data, document, report);
        else if (data->RowId() >= 0 && data->RowId() < document.Table().Rows().Count())
            report.row = data->RowId();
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

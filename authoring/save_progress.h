// What a save reports to its host while it runs (GAuthoring::SaveProgress),
// and where a cancel that came between two statements stops it.
#pragma once

#include <atomic>
#include <string_view>

#include <orvane/authoring/dberror.h>
#include <orvane/authoring/gauthoring.h>

namespace Orvane::Data {

class DataException;

// The failure of an operation that Cancel() stopped between two statements:
// in_Error, with the words the engine uses for a statement it cancelled
// ("operation was cancelled"), so that a host reads both kinds alike.
DataException CancelledFailure(DBError in_Error);

class SaveProgressReport {
public:
    // in_Progress may be empty (nothing is reported; the cancel is still
    // looked at); in_Cancel is set by GAuthoring::Cancel(). Both outlive the
    // report.
    SaveProgressReport(const GAuthoring::SaveProgress& in_Progress, const std::atomic<bool>& in_Cancel, int in_Rows,
                       int in_Indices);

    // Every step raises the failure of a cancelled save, before and after it
    // reports, when a cancel was asked for; an exception of the host's
    // callback passes through. Both end the save before its final commit.
    void Preparing();
    // in_Written of the table's rows are in the table being filled; reported
    // when the fraction moves by a thousandth.
    void RowsWritten(int in_Written);
    // Index in_Position of the list is about to be made.
    void CreatingIndex(int in_Position);
    // The data transaction is about to commit; in_Final: that commit
    // completes the save (a new table, a table filled in place).
    void Committing(bool in_Final);
    // A swap is about to pass its point of no return: the last step.
    void Replacing();

    // Raises DataException(err_saving_table), "operation was cancelled",
    // when a cancel was asked for.
    void ThrowIfCancelled() const;

private:
    void Report(std::u16string_view in_Text, float in_Fraction, bool in_Cancellable);

    const GAuthoring::SaveProgress& m_Progress;
    const std::atomic<bool>& m_Cancel;
    const int m_Rows;
    const int m_Indices;
    float m_Reported = -1.0f;  // the fraction of the last call: a save tried again never goes back
    int m_RowsStep = -1;       // the thousandth of the rows last reported
};

}  // namespace Orvane::Data

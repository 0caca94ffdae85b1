// The exception of the authoring layer: a DBError, the row it concerns and what a failed save left of the table.
#pragma once

#include <orvane/authoring/export.h>

#include <cstdint>
#include <utility>

#include <orvane/authoring/dberror.h>
#include <orvane/platform/exceptions.h>
#include <orvane/platform/string.h>

namespace Orvane::Data {

// What a failed save left of the table, beside the error itself.
enum class SaveOutcome : int32_t {
    // The database is as it was before the call: the old table, if there
    // was one, is complete and unchanged.
    so_old_table = 0,
    // The save passed its point of no return: the old table is gone and the
    // new one is complete in the file. Loads give the new table; its last
    // steps are finished by the next open, load or save of the table.
    so_new_table = 1,
};

// A failure of the authoring API: what failed, and the zero-based position of
// the data row or index descriptor that failed (-1 when none). Its message is
// the default message of an application exception.
class ORVANE_AUTHORING_EXPORT DataException : public Platform::ApplicationException {
public:
    // The error for the row or descriptor at position RowID; the outcome is
    // the old table.
    DataException(int32_t RowID, DBError ErrorState);
    // The error for no row in particular (position -1).
    explicit DataException(DBError ErrorState);

    // The zero-based position of the row or descriptor that failed, -1 for none.
    int32_t RowId() const noexcept { return _rowID; }
    // What failed.
    DBError ErrorState() const noexcept { return _errorState; }
    // What the failed save left of the table (so_old_table unless set).
    SaveOutcome Outcome() const noexcept { return _outcome; }
    // Records what the failed save left of the table.
    void SetOutcome(SaveOutcome in_Outcome) noexcept { _outcome = in_Outcome; }
    // The name of the index the failure belongs to, as the host's descriptor
    // gives it (err_duplicate_key); empty when none.
    const Platform::String& IndexName() const noexcept { return _indexName; }
    // Records the index's name.
    void SetIndexName(Platform::String in_Name) { _indexName = std::move(in_Name); }

    // The message, then " in row [", the row in decimal, then "]."
    Platform::String ToString() const;

private:
    int32_t _rowID;
    DBError _errorState;
    SaveOutcome _outcome = SaveOutcome::so_old_table;
    Platform::String _indexName;
};

}  // namespace Orvane::Data

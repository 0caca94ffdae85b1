#include "authoring/save_recovery.h"

#include "authoring/catalog_queries.h"
#include "authoring/save_swap.h"
#include "authoring/statement_runner.h"
#include "platform/exceptions.h"

namespace Orvane::Data {

namespace {

// How often recovery tries to re-create a table whose old copy is lost.
constexpr int kRecoveryAttempts = 3;

}  // namespace

bool SaveRecovery::Recover(const Platform::String* in_Table) const {
    std::vector<SaveRecord> records;
    try {
        if (SaveRecords::ReadAll(m_Runner, true, records) != DBError::err_no_error) return false;
    } catch (const Platform::ApplicationException&) {
        return false;
    }
    const Platform::String wanted = in_Table ? Platform::ToUpper(*in_Table) : Platform::String();
    bool done = true;
    for (auto& record : records) {
        if (in_Table != nullptr && record.Table != wanted) continue;
        if (!Finish(record)) done = false;
    }
    return done;
}

std::optional<int32_t> SaveRecovery::ReadableRows(const Platform::String& in_Table) const {
    // A table that cannot be read in full fails its count; "Internal
    // Error" from the count is such a failure too.
    try {
        int32_t relations = 0;
        int32_t rows = 0;
        if (Catalog::CountRelations(m_Runner, true, in_Table, relations) == DBError::err_no_error && relations == 1 &&
            Catalog::CountRows(m_Runner, true, in_Table, rows) == DBError::err_no_error) {
            return rows;
        }
    } catch (const Platform::ApplicationException&) {
    }
    return std::nullopt;
}

bool SaveRecovery::Finish(SaveRecord& io_Record) const {
    if (!io_Record.Recoverable) return false;
    try {
        // Building: the old table is untouched and the save is undone. A
        // record the library did not write is only removed.
        if (io_Record.Foreign || io_Record.State == SaveState::building) return SaveSwap::Undo(m_Runner, io_Record);
        if (io_Record.State == SaveState::filled) return FinishFilled(io_Record);
        // Without the temporary table there is nothing left to move; without
        // the table after its re-creation (deleted meanwhile) there is
        // nowhere to move it: the record goes.
        int32_t temps = 0;
        int32_t tables = 0;
        if (Catalog::CountRelations(m_Runner, true, io_Record.Temp, temps) != DBError::err_no_error ||
            Catalog::CountRelations(m_Runner, true, io_Record.Table, tables) != DBError::err_no_error) {
            return false;
        }
        if (io_Record.State == SaveState::recreated && (temps == 0 || tables == 0)) {
            return SaveSwap::Undo(m_Runner, io_Record);
        }
        return SaveSwap::Forward(m_Runner, io_Record);
    } catch (const Platform::ApplicationException&) {
        // "Internal Error" from a statement: the record stays and a later
        // open, save or load tries again.
        return false;
    }
}

bool SaveRecovery::FinishFilled(SaveRecord& io_Record) const {
    // Filled: the old table is untouched, unless the process died inside
    // the commit that drops and re-creates it, which can leave the old table
    // unreadable while the record still says filled. A record does not
    // prove which copy survived: the old table is kept when it reads in
    // full; otherwise the save goes forward, when the temporary table reads
    // in full with as many rows as the save put in it.
    if (ReadableRows(io_Record.Table)) return SaveSwap::Undo(m_Runner, io_Record);
    const auto rows = ReadableRows(io_Record.Temp);
    if (!rows || rows != io_Record.RowCount) return false;
    return SaveSwap::Recreate(m_Runner, io_Record, kRecoveryAttempts) && SaveSwap::Forward(m_Runner, io_Record);
}

}  // namespace Orvane::Data

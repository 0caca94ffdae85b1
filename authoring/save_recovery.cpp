// Finishing or undoing a save that a process left behind, by the state its record holds.
#include "authoring/save_recovery.h"

#include "authoring/catalog_queries.h"
#include "authoring/save_swap.h"
#include "authoring/statement_runner.h"
#include "authoring/transaction_scope.h"

namespace Orvane::Data {

bool SaveRecovery::Recover(const Platform::String* in_Table) const {
    std::vector<SaveRecord> records;
    if (SaveRecords::ReadAll(m_Runner, true, records) != DBError::err_no_error) {
        return false;
    }
    const Platform::String wanted = in_Table ? Platform::ToUpper(*in_Table) : Platform::String();
    bool done = true;
    for (auto& record : records) {
        if (in_Table != nullptr && record.Table != wanted) {
            continue;
        }
        if (!Finish(record)) {
            done = false;
        }
    }
    return done;
}

SaveRecovery::RowsRead SaveRecovery::ReadableRows(const Platform::String& in_Table) const {
    // A table that cannot be read in full fails its count; "Internal
    // Error" from the count (err_internal_error here) is such a failure too.
    // A table whose pages are gone fails with an internal consistency check,
    // after which the engine refuses every statement of the attachment: it
    // is attached again.
    int32_t relations = 0;
    int32_t rows = 0;
    const DBError listed = Catalog::CountRelations(m_Runner, true, in_Table, relations);
    if (listed != DBError::err_internal_error) {
        if (listed != DBError::err_no_error || relations != 1) {
            return {};
        }
        if (Catalog::CountRows(m_Runner, true, in_Table, rows) == DBError::err_no_error) {
            return {rows};
        }
    }
    return {std::nullopt, SaveSwap::AttachAgain(m_Reattach)};
}

namespace {

// How often a claim is tried on a record that other attachments keep
// changing: each failure means that one of them moved it on.
constexpr int kClaimAttempts = 3;

}  // namespace

bool SaveRecovery::Take(SaveRecord& io_Record, bool& out_Gone) const {
    out_Gone = false;
    for (int attempt = 0; !io_Record.Own; ++attempt) {
        if (!io_Record.Recoverable || attempt == kClaimAttempts) {
            return false;
        }
        const bool claimed = TransactionScope::Run(
            m_Runner.Session(), [&] { return SaveSwap::Changed(m_Runner, SaveRecords::Claim(io_Record)); });
        if (claimed) {
            io_Record.Own = true;
            io_Record.Attachment.reset();
            break;
        }
        // Another attachment changed the record since it was read: its
        // save went on (a process that is gone still had a commit under way
        // in the server), or another recovery took it first. What the row
        // holds now decides.
        std::optional<SaveRecord> now;
        if (SaveRecords::ReadOf(m_Runner, io_Record.Table, true, now) != DBError::err_no_error) {
            return false;
        }
        if (!now) {
            out_Gone = true;
            return false;
        }
        io_Record = std::move(*now);
    }
    return true;
}

bool SaveRecovery::Discard(SaveRecord& io_Record) const {
    bool gone = false;
    return Take(io_Record, gone) ? SaveSwap::Undo(m_Runner, io_Record) : gone;
}

std::string SaveRecovery::Obstacle(const Platform::String& in_Table) const {
    std::optional<SaveRecord> record;
    if (SaveRecords::ReadOf(m_Runner, in_Table, true, record) != DBError::err_no_error || !record) {
        return {};
    }
    if (!record->Recoverable) {
        return "a save of table " + Platform::ToUtf8(record->Table) + " is under way in another attachment";
    }
    return SaveSwap::IndexInTheWay(m_Runner, *record);
}

bool SaveRecovery::Finish(SaveRecord& io_Record) const {
    bool gone = false;
    if (!Take(io_Record, gone)) {
        return gone;
    }
    // "Internal Error" from a statement fails the step it belongs to: the
    // record stays and a later open, save or load tries again.
    // Before the point of no return the old table is untouched: the save is
    // undone. A record the library did not write is only removed.
    if (io_Record.Foreign || !PastPointOfNoReturn(io_Record.State)) {
        return SaveSwap::Undo(m_Runner, io_Record);
    }
    // Without the temporary table there is nothing left to move; without
    // the table after its re-creation (deleted meanwhile) there is nowhere
    // to move it: the record goes.
    int32_t temps = 0;
    int32_t tables = 0;
    if (Catalog::CountRelations(m_Runner, true, io_Record.Temp, temps) != DBError::err_no_error ||
        Catalog::CountRelations(m_Runner, true, io_Record.Table, tables) != DBError::err_no_error) {
        return false;
    }
    if (temps == 0 || (io_Record.State == SaveState::recreated && tables == 0)) {
        return SaveSwap::Undo(m_Runner, io_Record);
    }
    // Decided: a record does not prove that the copy it relies on is whole.
    // The temporary table must read in full with as many rows as the save
    // put in it; otherwise the old table is kept while it still reads.
    if (io_Record.State == SaveState::decided) {
        const RowsRead copy = ReadableRows(io_Record.Temp);
        if (!copy.attached) {
            return false;
        }
        if (!copy.rows || *copy.rows != io_Record.RowCount) {
            const RowsRead old = ReadableRows(io_Record.Table);
            if (!old.attached) {
                return false;
            }
            if (old.rows) {
                return SaveSwap::Undo(m_Runner, io_Record);
            }
        }
    }
    return SaveSwap::Forward(m_Runner, io_Record, m_Reattach);
}

}  // namespace Orvane::Data

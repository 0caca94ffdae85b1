// Saving a data table: the steps a save is made of, driven here, with the
// save under way in a TableSave (table_save.h) and the table deleted by
// DeleteTable.

#include <orvane/authoring/gauthoring.h>
#include "authoring/column_list.h"
#include "authoring/duplicate_keys.h"
#include "authoring/save_names.h"
#include "authoring/save_progress.h"
#include "authoring/save_record.h"
#include "authoring/save_recovery.h"
#include "authoring/row_batch.h"
#include "authoring/save_swap.h"
#include "authoring/sql_text.h"
#include "authoring/statement_runner.h"
#include "authoring/table_save.h"
#include "db/gfirebird.h"
#include <orvane/platform/data_table.h>
#include <orvane/platform/exceptions.h>

namespace Orvane::Data {

namespace {

// The library's own tables: a save over one would replace the record of
// every save or of every string-table column.
bool IsBookkeepingTable(const Platform::String& in_Name) {
    const Platform::String name = Platform::ToUpper(in_Name);
    return name == u"RDB$STRINGTABLE_RELATION_FIELDS" || name == SaveRecords::kTableName;
}

}  // namespace

void GAuthoring::Save(const Platform::DataTable& in_table, const std::vector<std::shared_ptr<DataIndex>>* in_indices) {
    Save(in_table, in_indices, SaveProgress());
}

void GAuthoring::Save(const Platform::DataTable& in_table, const std::vector<std::shared_ptr<DataIndex>>* in_indices,
                      const SaveProgress& in_Progress) {
    m_CancelRequested = false;
    // A name that is not a plain identifier can be neither probed nor
    // created; one of the shape of the names a save builds under, or of the
    // library's own tables, would meet them. Such a save is refused before
    // any statement, changing nothing.
    const Platform::String& name = in_table.TableName();
    if (!IsPlainIdentifier(name) || IsTemporaryName(name) || IsBookkeepingTable(name)) {
        throw DataException(DBError::err_cant_begin_saving);
    }
    m_database->ClearLastFailure();
    // So is a column that no declaration holds, or an index the database
    // cannot build, with the column or index named.
    try {
        RefuseUnwritableColumns(in_table, in_indices, m_database->DatabaseDialect());
    } catch (DataException& error) {
        AttachFailure(error);
        throw;
    }
    SaveProgressReport progress(in_Progress, m_CancelRequested, in_table.Rows().Count(),
                                in_indices != nullptr ? static_cast<int>(in_indices->size()) : 0);
    bool pastPointOfNoReturn = false;
    try {
        // A save in place that the table's own unique index refused runs
        // once more with the swap, whose new indices alone decide.
        for (bool allowInPlace = true;; allowInPlace = false) {
            const bool done = SaveOnce(in_table, in_indices, allowInPlace, &progress);
            pastPointOfNoReturn = m_Save->PastPointOfNoReturn();
            m_Save.reset();
            if (done) {
                break;
            }
        }
    } catch (DataException& error) {
        // Raised by the save itself, after its cancel.
        if (m_Save) {
            pastPointOfNoReturn = m_Save->PastPointOfNoReturn();
        }
        m_Save.reset();
        AttachFailure(error);
        // The engine's words name the indices a save builds by the host's
        // names for them.
        error.SetDetail(WithUserIndexNames(error.Detail(), in_indices));
        if (pastPointOfNoReturn) {
            error.SetOutcome(SaveOutcome::so_new_table);
        }
        throw;
    } catch (Platform::Exception& error) {
        // "Internal Error" (an index name another table has, for instance)
        // and any other exception end the save like every other failure:
        // cancelled first, so no transaction stays open and no half-built
        // table stays behind.
        CancelSave();
        m_Save.reset();
        AttachFailure(error);
        error.SetDetail(WithUserIndexNames(error.Detail(), in_indices));
        throw;
    } catch (...) {
        CancelSave();
        m_Save.reset();
        throw;
    }
    // Reopening.
    Reattach();
}

bool GAuthoring::SaveOnce(const Platform::DataTable& in_table,
                          const std::vector<std::shared_ptr<DataIndex>>* in_indices, bool in_AllowInPlace,
                          SaveProgressReport* in_Progress) {
    in_Progress->Preparing();
    m_Save = std::make_unique<TableSave>(*m_Runner, in_table, in_indices, in_AllowInPlace, SessionReattacher(),
                                         SavesInBlocks(m_File), in_Progress);
    auto fail = [this](DataException in_Error) {
        CancelSave();
        if (in_Error.Detail().empty() && !m_Save->Detail().empty()) {
            in_Error.SetDetail(m_Save->Detail());
        }
        throw in_Error;
    };
    m_Save->Begin();
    m_Save->Report([](SaveProgressReport& io_Progress) { io_Progress.RowsWritten(0); });
    // The whole table is at hand: its rows go many per statement.
    int failed = 0;
    if (m_Save->AddRecords(in_table.Rows(), failed) != DBError::err_no_error) {
        if (m_Save->RefusedByOwnIndex()) {
            return false;
        }
        DataException error(failed, DBError::err_invalid_data_in_record);
        // A value refused before it was sent says why, naming its column.
        if (!m_Save->RowProblem().empty()) {
            error.SetDetail(m_Save->RowProblem());
        }
        fail(std::move(error));
    }
    if (m_Save->EndRecords() != DBError::err_no_error) {
        fail(DataException(DBError::err_saving_table));
    }
    if (in_indices != nullptr) {
        for (size_t i = 0; i < in_indices->size(); ++i) {
            const auto& index = (*in_indices)[i];
            m_Save->Report([i](SaveProgressReport& io_Progress) { io_Progress.CreatingIndex(static_cast<int>(i)); });
            if (index == nullptr || AddIndex(*index) != DBError::err_no_error) {
                fail(DataException(static_cast<int32_t>(i), DBError::err_invalid_data_in_index));
            }
        }
    }
    const DBError e = DoneSave();
    if (e == DBError::err_duplicate_key) {
        // The engine says only which index (under the name the save built it
        // under, for a swap) and the key: the row is found here.
        fail(DuplicateKeyFailure(in_table, in_indices, m_database->LastFailure()));
    }
    if (e != DBError::err_no_error) {
        fail(DataException(e));
    }
    return true;
}

DBError GAuthoring::AddRecord(const Platform::DataRow& Record) { return m_Save->AddRecord(Record); }

DBError GAuthoring::AddIndex(const DataIndex& Idx) { return m_Save->AddIndex(Idx); }

DBError GAuthoring::DoneSave() { return m_Save->DoneSave(); }

void GAuthoring::CancelSave() {
    if (m_Save) {
        m_Save->CancelSave();
    }
}

void GAuthoring::DeleteTable(const Platform::String& in_TableName) {
    // A name that is not a plain identifier names no table: nothing is sent.
    if (!IsPlainIdentifier(in_TableName)) {
        return;
    }
    try {
        // DeleteTable reports nothing in any case: a missing table is no
        // failure of it.
        static_cast<void>(
            m_Runner->Run(true, SqlText(u"DROP TABLE ").Identifier(in_TableName), DBError::err_unknown_table));
        // A recorded save of that table that can no longer be finished (its
        // attachment is gone) is discarded with it, the table it built
        // included, so that the name can be saved again.
        std::optional<SaveRecord> record;
        if (SaveRecords::ReadOf(*m_Runner, in_TableName, true, record) == DBError::err_no_error && record &&
            record->Recoverable) {
            SaveRecovery(*m_Runner, SessionReattacher()).Discard(*record);
        }
    } catch (const Platform::Exception&) {
        // Reports nothing in any case.
    }
}

}  // namespace Orvane::Data

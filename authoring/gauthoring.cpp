// Opening, creating and deleting the database of an authoring object, and
// the runner through which it sends its statements.

#include <orvane/authoring/gauthoring.h>

#include <new>

#include <orvane/authoring/data_exception.h>

#include "authoring/catalog_queries.h"
#include "authoring/narrow_text.h"
#include "authoring/save_progress.h"
#include "authoring/save_record.h"
#include "authoring/save_recovery.h"
#include "authoring/statement_runner.h"
#include "authoring/table_save.h"
#include "db/gfirebird.h"
#include "db/gtable.h"
#include <orvane/platform/exceptions.h>
#include <orvane/platform/path.h>

namespace Orvane::Data {

namespace {

// The directory part joined again with the file-name part. A missing path has
// no counterpart in a reference to a String, so there is no null case here.
Platform::String NormalisePath(const Platform::String& in_Path) {
    return Platform::Path::Combine(Platform::Path::GetDirectoryName(in_Path), Platform::Path::GetFileName(in_Path));
}

DB::GSessionOptions SessionOf(const SessionOptions& in_Options) {
    return {Vendra::GString(in_Options.LogFolder), in_Options.EngineTextOnConsole};
}

}  // namespace

GAuthoring::GAuthoring(const Platform::String& DatabaseFile, const SessionOptions& in_Options) {
    try {
        m_database = std::make_unique<DB::GFirebird>(SessionOf(in_Options));
        m_Runner = std::make_unique<StatementRunner>(*m_database);
    } catch (const std::bad_alloc&) {
        throw Platform::Exception("Unable to create Database Object");
    }
    m_File = NormalisePath(DatabaseFile);
    if (!NarrowsUnchanged(m_File) || m_database->AttachDatabase(NarrowText(m_File)) != DB::er_ok) {
        Platform::Exception error("Unable to load Database");
        AttachFailure(error);
        throw error;
    }
    try {
        Bootstrap();
    } catch (...) {
        // A constructor that raises leaves no object whose destructor could
        // detach, so the session is detached here. The caller gets the
        // bootstrap's failure; a detach that fails too has nothing to add.
        static_cast<void>(m_database->DetachDatabase());
        throw;
    }
    // A save that an earlier process left unfinished is finished or undone
    // now. When that cannot be done the database still opens: the record
    // stays, and the next open or save of that table tries again.
    SaveRecovery(*m_Runner, SessionReattacher()).Recover(nullptr);
}

GAuthoring::~GAuthoring() {
    m_Save.reset();  // its statement goes before the attachment
    // Nobody is left to tell: after Delete or a failed attach there is no
    // attachment (er_not_attached), and a detach that the server refuses
    // is logged by the session.
    static_cast<void>(m_database->DetachDatabase());
}

std::unique_ptr<GAuthoring> GAuthoring::Create(const Platform::String& DatabaseFile, const SessionOptions& in_Options) {
    const Platform::String path = NormalisePath(DatabaseFile);
    if (!NarrowsUnchanged(path)) {
        return nullptr;
    }
    DB::GFirebird session(SessionOf(in_Options));
    if (session.CreateDatabase(NarrowText(path)) != DB::er_ok) {
        return nullptr;
    }
    return std::make_unique<GAuthoring>(DatabaseFile, in_Options);
}

bool GAuthoring::Delete(std::unique_ptr<GAuthoring>& Database) {
    if (!Database) {
        return false;
    }
    if (Database->m_database->DropDatabase() != DB::er_ok) {
        return false;
    }
    Database.reset();  // its destructor finds the session detached and does nothing visible
    return true;
}

void GAuthoring::AttachFailure(Platform::Exception& io_Error) const {
    if (io_Error.Detail().empty()) {
        io_Error.SetDetail(m_database->LastFailure());
    }
}

void GAuthoring::Cancel() noexcept {
    m_CancelRequested = true;
    m_database->CancelOperation();
}

void GAuthoring::ThrowIfCancelled(DBError in_Error) const {
    if (m_CancelRequested) {
        throw CancelledFailure(in_Error);
    }
}

void GAuthoring::Reattach() {
    m_Save.reset();  // its statement goes before the attachment
    ReattachSession();
}

void GAuthoring::ReattachSession() {
    // The new attachment comes first and takes over the records of the
    // saves that the old one owns; only then does the old one go. So a
    // record never names an attachment that is gone while its save goes
    // on, and another attachment that finds one whose attachment is gone
    // knows that its process is.
    const int64_t previous = m_database->AttachmentId();
    // Written only when there is something to hand over: most re-attaches
    // (after a load, of a read-only file) have none.
    const auto handOver = [&] {
        const StatementRunner runner = m_Runner->Reporting();
        int32_t owned = 0;
        int64_t rows = 0;
        return previous == 0 ||
               (runner.Count(true, SaveRecords::CountOf(previous), owned) == DBError::err_no_error &&
                (owned == 0 || runner.RunCounted(true, SaveRecords::HandOver(previous), rows,
                                                 DBError::err_database_error) == DBError::err_no_error));
    };
    if (m_database->AttachReplacement(NarrowText(m_File)) == DB::er_ok) {
        if (handOver()) {
            // The new attachment is the one in use from now on; a replaced
            // one that the server does not let go (logged) ends with the
            // process, and its records are handed over already.
            static_cast<void>(m_database->DetachReplaced());
            return;
        }
        // After an internal consistency check the engine refuses every
        // statement on the file from this process until all its attachments
        // to it are gone: both go, and a fresh attachment takes over what
        // no other attachment took meanwhile (every change of a record
        // checks whose it is, so nothing is done twice).
        m_database->RestoreReplaced();
    }
    // Whatever the detach gives, the attach that follows decides: it fails
    // (and is raised) unless the session is free to attach again.
    static_cast<void>(m_database->DetachDatabase());
    if (m_database->AttachDatabase(NarrowText(m_File)) != DB::er_ok) {
        throw DataException(DBError::err_database_error);
    }
    handOver();
}

DBError GAuthoring::Exec(bool Immediate, const Platform::String& Query, DB::GTable& out_Table) {
    return m_Runner->Exec(Immediate, Query, out_Table);
}

DBError GAuthoring::Exec(bool Immediate, const Platform::String& Query) { return m_Runner->Exec(Immediate, Query); }

// The string-table bookkeeping table, and the record of saves under way,
// whose name also contains "RDB$" so that the table list leaves it out.
// Only a count that reads 0 creates a table: a count that could not be
// read says nothing about whether it exists.
void GAuthoring::Bootstrap() {
    const struct {
        const char16_t* name;
        const char16_t* create;
    } tables[] = {{u"RDB$STRINGTABLE_RELATION_FIELDS",
                   u"CREATE TABLE RDB$STRINGTABLE_RELATION_FIELDS (RDB$RELATION_NAME CHAR(31), "
                   u"RDB$RELATION_FIELD CHAR(31))"},
                  {SaveRecords::kTableName, SaveRecords::kCreate}};
    for (const auto& table : tables) {
        int32_t count = -1;
        if (Catalog::CountRelations(*m_Runner, true, table.name, count) == DBError::err_no_error && count == 0) {
            // Not examined, as the open goes on without the table: a table
            // that could not be made (a read-only file) fails the operation
            // that needs it, with that operation's error.
            static_cast<void>(Exec(true, table.create));
        }
    }
    // One record per table: the index keeps a second save of a table out.
    SqlText index(u"SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME=");
    index.CatalogName(SaveRecords::kUniqueIndexName);
    int32_t indices = -1;
    if (m_Runner->Count(true, index, indices) == DBError::err_no_error && indices == 0) {
        static_cast<void>(Exec(true, SaveRecords::kCreateUniqueIndex));  // as the tables above
    }
    // Records made before saves counted their rows lack the count.
    SqlText column(
        u"SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME='FILLED_ROWS' AND RDB$RELATION_NAME=");
    column.CatalogName(SaveRecords::kTableName);
    int32_t count = -1;
    if (m_Runner->Count(true, column, count) == DBError::err_no_error && count == 0) {
        static_cast<void>(Exec(true, u"ALTER TABLE RDB$PENDING_SAVES ADD FILLED_ROWS INTEGER"));  // as above
    }
}

}  // namespace Orvane::Data

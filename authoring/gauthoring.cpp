#include "authoring/gauthoring.h"

#include <new>

#include "authoring/cell_reader.h"
#include "authoring/narrow_text.h"
#include "core/gstring.h"
#include "db/gfirebird.h"
#include "db/gtable.h"
#include "platform/exceptions.h"
#include "platform/path.h"

namespace Orvane::Data {

namespace {

// The directory part joined again with the file-name part. A missing path has
// no counterpart in a reference to a String, so there is no null case here.
Platform::String NormalisePath(const Platform::String& in_Path) {
    return Platform::Path::Combine(Platform::Path::GetDirectoryName(in_Path), Platform::Path::GetFileName(in_Path));
}

[[noreturn]] void ThrowInternalError() { throw Platform::ApplicationException("Internal Error"); }

bool StartsWith(const Platform::String& in_Text, std::u16string_view in_Prefix) {
    return in_Text.compare(0, in_Prefix.size(), in_Prefix) == 0;
}

}  // namespace

GAuthoring::GAuthoring(const Platform::String& DatabaseFile) {
    try {
        m_database = std::make_unique<DB::GFirebird>();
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
        // detach, so the session is detached here.
        m_database->DetachDatabase();
        throw;
    }
    // A save that an earlier process left unfinished is finished or undone
    // now. When that cannot be done the database still opens: the record
    // stays, and the next open or save of that table tries again.
    try {
        RecoverPendingSaves(nullptr);
    } catch (const Platform::Exception&) {
    }
}

GAuthoring::~GAuthoring() {
    m_Insert.reset();  // a statement goes before its attachment
    m_database->DetachDatabase();
}

std::unique_ptr<GAuthoring> GAuthoring::Create(const Platform::String& DatabaseFile) {
    const Platform::String path = NormalisePath(DatabaseFile);
    if (!NarrowsUnchanged(path)) return nullptr;
    DB::GFirebird session;
    if (session.CreateDatabase(NarrowText(path)) != DB::er_ok) return nullptr;
    return std::make_unique<GAuthoring>(DatabaseFile);
}

bool GAuthoring::Delete(std::unique_ptr<GAuthoring>& Database) {
    if (!Database) return false;
    if (Database->m_database->DropDatabase() != DB::er_ok) return false;
    Database.reset();  // its destructor finds the session detached and does nothing visible
    return true;
}

void GAuthoring::AttachFailure(Platform::Exception& io_Error) const {
    if (io_Error.Detail().empty()) io_Error.SetDetail(m_database->LastFailure());
}

void GAuthoring::Cancel() noexcept { m_database->CancelOperation(); }

void GAuthoring::Reattach() {
    m_Insert.reset();  // a statement goes before its attachment
    m_database->DetachDatabase();
    if (m_database->AttachDatabase(NarrowText(m_File)) != DB::er_ok) throw DataException(DBError::err_database_error);
}

DBError GAuthoring::Exec(bool Immediate, const Platform::String& Query, DB::GTable& out_Table) {
    const Vendra::GSString sql = NarrowText(Query);
    const DB::EError result =
        Immediate ? m_database->QueryOwnTransaction(sql, out_Table) : m_database->QueryTransaction(sql, out_Table);
    switch (static_cast<uint32_t>(result)) {
        case 0: return DBError::err_unknown;
        case 1: return DBError::err_no_error;
        case 2: return DBError::err_unknown;
        case 3: return DBError::err_database_error;
        case 6: return DBError::err_database_error;
        case 7: return DBError::err_database_error;
        case 10: return DBError::err_saving_table;
        case 11: return DBError::err_unknown_table;
        case 15:
            if (StartsWith(Query, u"CREATE INDEX ") || StartsWith(Query, u"CREATE UNIQUE INDEX ") ||
                StartsWith(Query, u"CREATE TABLE ")) {
                ThrowInternalError();
            }
            return DBError::err_invalid_data_in_record;
        case 16: return DBError::err_database_error;
        case 17: return DBError::err_database_error;
        case 18: return DBError::err_database_error;
        case 21: return DBError::err_saving_table;
        default:  // 4, 5, 8, 9, 12, 13, 14, 19, 20, 22 and above
            ThrowInternalError();
    }
}

DBError GAuthoring::Exec(bool Immediate, const Platform::String& Query) {
    DB::GTable table;
    return Exec(Immediate, Query, table);
}

DBError GAuthoring::Run(bool Immediate, const SqlText& in_Sql, DB::GTable& out_Table, DBError in_Unwritable) {
    if (!in_Sql.Writable()) {
        out_Table.Clear();
        return in_Unwritable;
    }
    return Exec(Immediate, in_Sql.Text(), out_Table);
}

DBError GAuthoring::Run(bool Immediate, const SqlText& in_Sql, DBError in_Unwritable) {
    DB::GTable table;
    return Run(Immediate, in_Sql, table, in_Unwritable);
}

void GAuthoring::BootstrapTable(const char16_t* in_Name, const char16_t* in_Create) {
    DB::GTable count;
    Exec(true, Platform::String(u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME='") + in_Name + u"'",
         count);
    // Only a count that reads 0 creates the table: a count that could not be
    // read says nothing about whether it exists.
    if (CellInt32(CellAt(count, 0, 0)) == 0) Exec(true, in_Create);
}

// The string-table bookkeeping table, and the record of saves under way,
// whose name also contains "RDB$" so that the table list leaves it out.
void GAuthoring::Bootstrap() {
    BootstrapTable(u"RDB$STRINGTABLE_RELATION_FIELDS",
                   u"CREATE TABLE RDB$STRINGTABLE_RELATION_FIELDS (RDB$RELATION_NAME CHAR(31), "
                   u"RDB$RELATION_FIELD CHAR(31))");
    BootstrapTable(u"RDB$PENDING_SAVES",
                   u"CREATE TABLE RDB$PENDING_SAVES (TABLE_NAME CHAR(31), TEMP_NAME CHAR(31), SAVE_STATE CHAR(1), "
                   u"COLUMN_LIST VARCHAR(30000), INDEX_LIST VARCHAR(30000), ATTACHMENT_ID INTEGER, "
                   u"OWNER_NAME CHAR(31))");
}

}  // namespace Orvane::Data

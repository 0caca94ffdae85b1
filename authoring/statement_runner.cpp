// The one place where the session's result codes become DBError values, by their names.
#include "authoring/statement_runner.h"

#include <optional>

#include "authoring/cell_reader.h"
#include "authoring/narrow_text.h"
#include "db/gfirebird.h"
#include "db/gtable.h"
#include <orvane/platform/exceptions.h>

namespace Orvane::Data {

namespace {

[[noreturn]] void ThrowInternalError() { throw Platform::ApplicationException("Internal Error"); }

// A statement that builds a table or an index: the server refusing it is
// an internal error, not a refused row.
bool BuildsStructure(const Platform::String& in_Query) {
    for (std::u16string_view prefix : {u"CREATE INDEX ", u"CREATE UNIQUE INDEX ", u"CREATE DESCENDING INDEX ",
                                       u"CREATE UNIQUE DESCENDING INDEX ", u"CREATE TABLE "}) {
        if (in_Query.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// The DBError of a session result, by the names of both; nothing when none
// describes it.
std::optional<DBError> ErrorOf(DB::EError in_Result, const Platform::String& in_Query) {
    switch (in_Result) {
        case DB::er_ok: return DBError::err_no_error;
        case DB::er_unknown:
        case DB::er_reserved_2: return DBError::err_unknown;
        case DB::er_not_attached:
        case DB::er_detach_failed:
        case DB::er_reserved_7:
        case DB::er_describe_failed:
        case DB::er_reserved_17:
        case DB::er_allocate_failed: return DBError::err_database_error;
        case DB::er_create_table_failed: return DBError::err_saving_table;
        case DB::er_drop_table_failed: return DBError::err_unknown_table;
        case DB::er_execute_failed:
            if (BuildsStructure(in_Query)) {
                return std::nullopt;
            }
            return DBError::err_invalid_data_in_record;
        case DB::er_commit_failed: return DBError::err_saving_table;
        case DB::er_already_attached:
        case DB::er_invalid_file_name:
        case DB::er_create_database_failed:
        case DB::er_drop_database_failed:
        case DB::er_no_transaction:
        case DB::er_invalid_query:
        case DB::er_fetch_failed:
        case DB::er_prepare_failed:
        case DB::er_reserved_20:
        case DB::er_duplicate_key: break;
    }
    return std::nullopt;
}

}  // namespace

DBError StatementRunner::Exec(bool Immediate, const Platform::String& Query, DB::GTable& out_Table) const {
    const Vendra::GSString sql = NarrowText(Query);
    return Result(
        Immediate ? m_Session.QueryOwnTransaction(sql, out_Table) : m_Session.QueryTransaction(sql, out_Table), Query);
}

DBError StatementRunner::Rows(const SqlText& in_Sql, DB::GRowReader& io_Reader, DBError in_Unwritable) const {
    if (!in_Sql.Writable()) {
        return in_Unwritable;
    }
    return Result(m_Session.QueryRows(NarrowText(in_Sql.Text()), io_Reader), in_Sql.Text());
}

DBError StatementRunner::Result(DB::EError in_Result, const Platform::String& Query) const {
    if (const std::optional<DBError> error = ErrorOf(in_Result, Query)) {
        return *error;
    }
    if (m_Internal == InternalErrors::report) {
        return DBError::err_internal_error;
    }
    ThrowInternalError();
}

DBError StatementRunner::Exec(bool Immediate, const Platform::String& Query) const {
    DB::GTable table;
    return Exec(Immediate, Query, table);
}

namespace {

// Statements run in dialect 1 but where one asks for the database's own.
class DialectScope {
public:
    DialectScope(DB::GFirebird& in_Session, bool in_DatabaseDialect) : m_Session(in_Session) {
        m_Session.SetDatabaseDialect(in_DatabaseDialect);
    }
    ~DialectScope() { m_Session.SetDatabaseDialect(false); }
    DialectScope(const DialectScope&) = delete;
    DialectScope& operator=(const DialectScope&) = delete;

private:
    DB::GFirebird& m_Session;
};

}  // namespace

DBError StatementRunner::Run(bool Immediate, const SqlText& in_Sql, DB::GTable& out_Table,
                             DBError in_Unwritable) const {
    if (!in_Sql.Writable()) {
        out_Table.Clear();
        return in_Unwritable;
    }
    const DialectScope dialect(m_Session, in_Sql.RunsInDatabaseDialect());
    return Exec(Immediate, in_Sql.Text(), out_Table);
}

DB::EError StatementRunner::Prepare(const SqlText& in_Sql,
                                    std::unique_ptr<DB::GPreparedStatement>& out_Statement) const {
    if (!in_Sql.Writable()) {
        out_Statement.reset();
        return DB::er_invalid_query;
    }
    const DialectScope dialect(m_Session, in_Sql.RunsInDatabaseDialect());
    return m_Session.PrepareStatement(NarrowText(in_Sql.Text()), out_Statement);
}

DBError StatementRunner::Run(bool Immediate, const SqlText& in_Sql, DBError in_Unwritable) const {
    DB::GTable table;
    return Run(Immediate, in_Sql, table, in_Unwritable);
}

DBError StatementRunner::RunCounted(bool Immediate, const SqlText& in_Sql, int64_t& out_Rows,
                                    DBError in_Unwritable) const {
    out_Rows = 0;
    if (!in_Sql.Writable()) {
        return in_Unwritable;
    }
    const Vendra::GSString sql = NarrowText(in_Sql.Text());
    DB::EError result = DB::er_ok;
    if (!Immediate) {
        result = m_Session.ExecuteCounted(sql, out_Rows);
    } else if (!m_Session.StartTransaction()) {
        result = DB::er_no_transaction;
    } else {
        // As QueryOwnTransaction: committed on success, rolled back (and
        // logged) on failure.
        result = m_Session.ExecuteCounted(sql, out_Rows);
        if (result != DB::er_ok) {
            m_Session.RollbackTransaction("executing query");
        } else if (m_Session.CommitTransaction() != DB::er_ok) {
            m_Session.RollbackTransaction("commit transaction");
            result = DB::er_commit_failed;
        }
        if (result != DB::er_ok) {
            out_Rows = 0;
        }
    }
    if (const std::optional<DBError> error = ErrorOf(result, in_Sql.Text())) {
        return *error;
    }
    if (m_Internal == InternalErrors::report) {
        return DBError::err_internal_error;
    }
    ThrowInternalError();
}

DBError StatementRunner::Count(bool Immediate, const SqlText& in_Query, int32_t& out_Count) const {
    DB::GTable result;
    // A name that cannot be written can be neither probed nor created.
    const DBError e = Run(Immediate, in_Query, result, DBError::err_cant_begin_saving);
    if (e != DBError::err_no_error) {
        return e;
    }
    const auto count = CellInt32(CellAt(result, 0, 0));
    if (!count) {
        return DBError::err_database_error;
    }
    out_Count = *count;
    return DBError::err_no_error;
}

}  // namespace Orvane::Data

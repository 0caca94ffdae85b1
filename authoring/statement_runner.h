// Runs the authoring layer's statements through its session: the one place
// where the session's result codes become DBError values.
#pragma once

#include <cstdint>

#include <orvane/authoring/dberror.h>
#include "db/eerror.h"
#include "authoring/sql_text.h"
#include <orvane/platform/string.h>

#include <memory>

namespace Orvane::DB {
class GFirebird;
class GTable;
class GPreparedStatement;
class GRowReader;
}  // namespace Orvane::DB

namespace Orvane::Data {

class StatementRunner {
public:
    // What becomes of a session result that no DBError describes, and of a
    // refused CREATE TABLE or CREATE INDEX: the public API raises "Internal
    // Error"; the save's swap, its recovery and the schema reader take it as
    // one more failed statement, the DBError err_internal_error.
    enum class InternalErrors { raise, report };

    explicit StatementRunner(DB::GFirebird& in_Session, InternalErrors in_Internal = InternalErrors::raise)
        : m_Session(in_Session), m_Internal(in_Internal) {}

    DB::GFirebird& Session() const { return m_Session; }

    // This runner on the same session, reporting internal errors as
    // err_internal_error instead of raising them.
    StatementRunner Reporting() const { return StatementRunner(m_Session, InternalErrors::report); }

    // Runs one statement, in a transaction of its own (Immediate) or in the
    // open one; a query's rows land in out_Table. Session results that no
    // DBError describes raise "Internal Error" (or give err_internal_error,
    // see InternalErrors), as does a refused CREATE TABLE or CREATE INDEX.
    DBError Exec(bool Immediate, const Platform::String& Query, DB::GTable& out_Table) const;
    DBError Exec(bool Immediate, const Platform::String& Query) const;

    // Exec of a statement built by SqlText; an unwritable statement is never
    // sent and gives in_Unwritable, the result of a failed statement there.
    DBError Run(bool Immediate, const SqlText& in_Sql, DB::GTable& out_Table, DBError in_Unwritable) const;
    DBError Run(bool Immediate, const SqlText& in_Sql, DBError in_Unwritable) const;
    // A query in the open transaction whose rows go to io_Reader as they are
    // fetched (GFirebird::QueryRows), with the results of Run.
    DBError Rows(const SqlText& in_Sql, DB::GRowReader& io_Reader, DBError in_Unwritable) const;

    // Prepares a statement with '?' parameters in the open transaction, in
    // the database's own dialect where the statement asks for it
    // (SqlText::InDatabaseDialect); the session's result, er_invalid_query
    // for an unwritable statement.
    DB::EError Prepare(const SqlText& in_Sql, std::unique_ptr<DB::GPreparedStatement>& out_Statement) const;
    // Runs an INSERT, UPDATE or DELETE and gives the number of rows it
    // changed (0 on failure); an unwritable statement gives in_Unwritable.
    DBError RunCounted(bool Immediate, const SqlText& in_Sql, int64_t& out_Rows, DBError in_Unwritable) const;

    // Runs a COUNT(*) query. Without a readable count the result is
    // err_database_error: an unknown count is never taken for zero.
    DBError Count(bool Immediate, const SqlText& in_Query, int32_t& out_Count) const;

private:
    // The DBError of a session's result for Query, or the internal error.
    DBError Result(DB::EError in_Result, const Platform::String& Query) const;

    DB::GFirebird& m_Session;
    InternalErrors m_Internal;
};

}  // namespace Orvane::Data

// Running a statement and reading its rows: classification, execute immediate, describe and fetch into a result table.
#include <algorithm>
#include <cstring>
#include <memory>

#include <orvane/core/gdatetime.h>
#include "db/blob_io.h"
#include "db/database_statement.h"
#include <orvane/db/gfirebird.h>
#include "db/firebird_constants.h"
#include <orvane/db/sqlda.h>
#include <orvane/db/statement_observer.h>
#include "db/text_encoding.h"

namespace Orvane::DB {

namespace {

constexpr ISC_STATUS kEndOfRows = 100;

// A 16-bit or 32-bit integer with a scale: NUMERIC(4,2), NUMERIC(9,2).
bool IsScaledInteger(const XSQLVAR& in_Var) {
    return (BaseType(in_Var) == SQL_LONG || BaseType(in_Var) == SQL_SHORT) && in_Var.sqlscale != 0;
}

bool IsTextBlob(const XSQLVAR& in_Var) { return BaseType(in_Var) == SQL_BLOB && in_Var.sqlsubtype == 1; }

// The character set of a text column (the low byte of its sub type; the
// high byte is its collation) or of a text blob (its scale).
int CharSetOf(const XSQLVAR& in_Var) { return (IsTextBlob(in_Var) ? in_Var.sqlscale : in_Var.sqlsubtype) & 0xFF; }

// The result column type of a described output column.
EDataType ResultType(const XSQLVAR& in_Var) {
    const short type = BaseType(in_Var);
    if (IsScaledInteger(in_Var)) {
        return GFirebird::ToDataType(in_Var.sqlsubtype);
    }
    if (type == SQL_TEXT || type == SQL_VARYING || IsTextBlob(in_Var)) {
        // Text whose bytes are its characters keeps the two text types; any
        // other readable text becomes UTF-8 of its exact length.
        const int charSet = CharSetOf(in_Var);
        if (!IsReadableCharSet(charSet)) {
            return dt_unsupported;
        }
        return IsLatin1CharSet(charSet) && !IsTextBlob(in_Var) ? GFirebird::ToDataType(type) : dt_utf8;
    }
    // The scale of a 64-bit value goes into a signed byte.
    if (type == SQL_INT64 && (in_Var.sqlscale < INT8_MIN || in_Var.sqlscale > INT8_MAX)) {
        return dt_unsupported;
    }
    return GFirebird::ToDataType(type);
}

// Drops a statement handle when it goes out of scope.
class StatementGuard {
public:
    StatementGuard(ISC_STATUS* in_Status, isc_stmt_handle& in_Handle) : m_Status(in_Status), m_Handle(in_Handle) {}
    ~StatementGuard() { Free(); }
    StatementGuard(const StatementGuard&) = delete;
    StatementGuard& operator=(const StatementGuard&) = delete;

    void Free() {
        if (m_Handle != 0) {
            isc_dsql_free_statement(m_Status, &m_Handle, DSQL_drop);
            m_Handle = 0;
        }
    }

private:
    ISC_STATUS* m_Status;
    isc_stmt_handle& m_Handle;
};

// The integer divided once by the exact power of ten, so that 1234 at scale
// -2 becomes the double nearest to 12.34.
double Unscale(ISC_LONG in_Value, short in_Scale) {
    double factor = 1.0;
    for (short s = 0; s < in_Scale; ++s) {
        factor *= 10.0;
    }
    for (short s = in_Scale; s < 0; ++s) {
        factor *= 10.0;
    }
    return in_Scale < 0 ? in_Value / factor : in_Value * factor;
}

}  // namespace

EKeyword GFirebird::Classify(const KeywordTable& in_Keywords, const GSString& in_Text) {
    const std::size_t space = in_Text.view().find(' ');
    if (space == std::string_view::npos) {
        return kw_no_space;
    }
    const GSString word = GSString(in_Text.view().substr(0, space)).ToUpper();
    const auto found = in_Keywords.find(word.str());
    return found == in_Keywords.end() ? kw_other : found->second;
}

EKeyword GFirebird::ClassifySecondWord(const KeywordTable& in_Keywords, const GSString& in_Text) {
    const std::size_t space = in_Text.view().find(' ');
    if (space == std::string_view::npos) {
        return kw_no_space;
    }
    return Classify(in_Keywords, GSString(in_Text.view().substr(space + 1)));
}

EDataType GFirebird::ToDataType(short in_Code) {
    switch (in_Code) {
        case SQL_TEXT:
        case SQL_TEXT + 1: return dt_text;
        case SQL_VARYING:
        case SQL_VARYING + 1: return dt_varchar;
        case SQL_SHORT:
        case SQL_SHORT + 1: return dt_int16;
        case SQL_LONG:
        case SQL_LONG + 1: return dt_int32;
        case SQL_FLOAT:
        case SQL_FLOAT + 1: return dt_float;
        case SQL_DOUBLE:
        case SQL_DOUBLE + 1: return dt_double;
        case SQL_TIMESTAMP:
        case SQL_TIMESTAMP + 1:
        case SQL_TYPE_DATE:
        case SQL_TYPE_DATE + 1: return dt_datetime;
        case SQL_INT64:
        case SQL_INT64 + 1: return dt_int64;
        case SQL_BOOLEAN:
        case SQL_BOOLEAN + 1: return dt_boolean;
        case SQL_TYPE_TIME:
        case SQL_TYPE_TIME + 1: return dt_time;
        case 1:
        case 2:
        case 3: return dt_decimal;
        case 4: return dt_raw;
        default: return dt_unsupported;
    }
}

EError GFirebird::QueryTransaction(const GSString& in_Sql, GTable& out_Result) {
    const OperationScope operation(*this);
    out_Result.Clear();
    NotifyStatementObserver(in_Sql.view());
    // The server reads the text up to its first zero byte; a text holding one
    // would run only a part of the statement.
    if (in_Sql.view().find('\0') != std::string_view::npos) {
        return ReportError(kInvalidQuery, er_invalid_query);
    }
    // Whatever separates its words: the client library would create the file
    // and put the new attachment in place of this session's.
    switch (DatabaseStatementOf(in_Sql.view())) {
        case ds_create: return ReportError("A Database cannot be created with SQL commands", er_invalid_query);
        case ds_drop: return ReportError("A Database cannot be deleted with SQL commands", er_invalid_query);
        case ds_none: break;
    }
    switch (Classify(in_Sql)) {
        case kw_no_space:
        case kw_table:
        case kw_database: return ReportError(kInvalidQuery, er_invalid_query);
        case kw_create:
            if (ClassifySecondWord(in_Sql) == kw_table) {
                return ExecuteImmediate(in_Sql.c_str(), "creating table", er_create_table_failed);
            }
            break;
        case kw_drop:
            if (ClassifySecondWord(in_Sql) == kw_table) {
                return ExecuteImmediate(in_Sql.c_str(), "deleting table", er_drop_table_failed);
            }
            break;
        case kw_select: return ExecuteSelect(in_Sql.c_str(), out_Result);
        default: break;
    }
    return ExecuteImmediate(in_Sql.c_str(), "executing query", er_execute_failed);
}

EError GFirebird::QueryOwnTransaction(const GSString& in_Sql, GTable& out_Result) {
    const OperationScope operation(*this);
    StartTransaction();
    const EError result = QueryTransaction(in_Sql, out_Result);
    if (result != er_ok) {
        RollbackTransaction("executing query");
        return result;
    }
    if (CommitTransaction() != er_ok) {
        RollbackTransaction("commit transaction");
        return er_commit_failed;
    }
    return er_ok;
}

EError GFirebird::Execute(const GSString& in_Sql) {
    GTable table;
    return QueryOwnTransaction(in_Sql, table);
}

EError GFirebird::QueryBatch(const std::vector<GSString>& in_Statements, GTable& out_Result) {
    const OperationScope operation(*this);
    for (const GSString& sql : in_Statements) {
        const EError result = QueryTransaction(sql, out_Result);
        if (result != er_ok) {
            RollbackTransaction("executing query");
            return result;
        }
    }
    return er_ok;
}

EError GFirebird::ExecuteImmediate(const char* in_Sql, const char* in_Context, EError in_Code) {
    if (m_dbHandle == 0) {
        return er_not_attached;
    }
    if (m_trHandle == 0) {
        return er_no_transaction;
    }
    if (isc_dsql_execute_immediate(m_status, &m_dbHandle, &m_trHandle, 0, in_Sql, StatementDialect(), nullptr)) {
        return ReportStatus(in_Context, in_Code);
    }
    return er_ok;
}

EError GFirebird::ExecuteSelect(const char* in_Sql, GTable& out_Result) {
    if (m_dbHandle == 0) {
        return er_not_attached;
    }
    if (m_trHandle == 0) {
        return er_no_transaction;
    }
    isc_stmt_handle statement = 0;
    Sqlda probe = MakeSqlda(1);
    if (isc_dsql_allocate_statement(m_status, &m_dbHandle, &statement)) {
        return ReportStatus("allocating statement", er_allocate_failed);
    }
    // From here on the statement is dropped on every path, after any report.
    StatementGuard guard(m_status, statement);
    if (isc_dsql_prepare(m_status, &m_trHandle, &statement, 0, in_Sql, StatementDialect(), probe.get())) {
        return ReportStatus("preparing transaction", er_prepare_failed);
    }
    const short count = probe->sqld;
    Sqlda sqlda = MakeSqlda(count);
    if (isc_dsql_describe(m_status, &statement, kSqldaVersion, sqlda.get())) {
        return ReportStatus("requesting information from sqlda", er_describe_failed);
    }
    std::size_t totalLength = 0;
    for (short i = 0; i < count; ++i) {
        totalLength += static_cast<unsigned short>(sqlda->sqlvar[i].sqllen);
    }
    if (count <= 0 || totalLength == 0) {
        return er_unknown;
    }
    const std::unique_ptr<char[]> rowBuffer = LayOutRowBuffer(*sqlda);
    if (isc_dsql_execute(m_status, &m_trHandle, &statement, kSqldaVersion, nullptr)) {
        return ReportStatus("executing query", er_execute_failed);
    }
    ISC_STATUS fetched = 0;
    while ((fetched = isc_dsql_fetch(m_status, &statement, kSqldaVersion, sqlda.get())) == 0) {
        if (!FillRow(*sqlda, out_Result)) {
            // A blob that could not be read: its failure is in the status.
            out_Result.Clear();
            return ReportStatus("reading blob", er_fetch_failed);
        }
    }
    // The log record of a failed fetch interprets what the release of the
    // statement leaves; the caller's text is the fetch's own failure.
    ISC_STATUS_ARRAY fetchStatus{};
    std::copy(std::begin(m_status), std::end(m_status), std::begin(fetchStatus));
    guard.Free();
    if (fetched == kEndOfRows) {
        return er_ok;
    }
    return ReportStatus("fetching results", er_fetch_failed, fetchStatus);
}

bool GFirebird::FillRow(const XSQLDA& in_Sqlda, GTable& out_Result) {
    if (out_Result.RowCount() == 0) {
        out_Result.Clear();
        for (short i = 0; i < in_Sqlda.sqld; ++i) {
            const XSQLVAR& var = in_Sqlda.sqlvar[i];
            const EDataType type = ResultType(var);
            // Every column keeps its place, so that columns are matched by
            // position: a type the model cannot hold becomes a column of size
            // 0 whose cells are null.
            std::uint32_t size = 0xFFFFFFFF;
            if (type == dt_text || type == dt_varchar) {
                size = static_cast<unsigned short>(var.sqllen);
            } else if (type == dt_unsupported) {
                size = 0;
            }
            const auto nameLength =
                static_cast<std::size_t>(std::clamp<int>(var.sqlname_length, 0, static_cast<int>(sizeof var.sqlname)));
            out_Result.AddCol(GSString(var.sqlname, nameLength), type, size);
        }
    }
    // Every cell of the row is stored below.
    GRow* row = out_Result.AddRowToFill();
    if (row == nullptr) {
        return true;
    }
    std::string text;
    for (short i = 0; i < in_Sqlda.sqld; ++i) {
        const XSQLVAR& var = in_Sqlda.sqlvar[i];
        GCell* cell = row->Cell(static_cast<std::uint32_t>(i));
        if (cell == nullptr) {
            continue;
        }
        const auto length = static_cast<unsigned short>(var.sqllen);
        if ((var.sqltype & 1) != 0 && *var.sqlind < 0) {
            cell->SetData(nullptr, 0);
        } else if (cell->Type() == dt_unsupported) {
            // No value bytes, but whether the value is NULL: a reader can
            // tell a column of such values from one that holds none.
            cell->SetData(var.sqldata, 0);
        } else if (cell->Type() == dt_utf8) {
            text.clear();
            if (!ReadText(var, text)) {
                return false;
            }
            if (!cell->SetText(text)) {
                cell->SetText({});  // as a zeroed row would read: empty
            }
        } else if (BaseType(var) == SQL_VARYING) {
            std::uint16_t textLength = 0;
            std::memcpy(&textLength, var.sqldata, sizeof textLength);
            cell->SetData(var.sqldata + 2, textLength);
        } else if (IsScaledInteger(var)) {
            ISC_LONG raw = 0;
            if (BaseType(var) == SQL_SHORT) {
                ISC_SHORT narrow = 0;
                std::memcpy(&narrow, var.sqldata, sizeof narrow);
                raw = narrow;
            } else {
                std::memcpy(&raw, var.sqldata, sizeof raw);
            }
            const double value = Unscale(raw, var.sqlscale);
            cell->SetData(&value, sizeof value);
        } else if (BaseType(var) == SQL_INT64) {
            std::uint8_t value[9];
            std::memcpy(value, var.sqldata, 8);
            value[8] = static_cast<std::uint8_t>(static_cast<std::int8_t>(var.sqlscale));
            cell->SetData(value, sizeof value);
        } else if (BaseType(var) == SQL_TIMESTAMP || BaseType(var) == SQL_TYPE_DATE) {
            // The packed value holds whole seconds, as it always has; the
            // fraction of the second goes beside it.
            std::tm calendar{};
            std::uint16_t fraction = 0;
            if (BaseType(var) == SQL_TIMESTAMP) {
                ISC_TIMESTAMP stamp{};
                std::memcpy(&stamp, var.sqldata, sizeof stamp);
                isc_decode_timestamp(&stamp, &calendar);
                fraction = static_cast<std::uint16_t>(stamp.timestamp_time % 10000);
            } else {
                // A date is the timestamp of its midnight.
                ISC_DATE date{};
                std::memcpy(&date, var.sqldata, sizeof date);
                isc_decode_sql_date(&date, &calendar);
            }
            const std::int64_t packed = Vendra::GDateTime(calendar, 0).Value();
            cell->SetDateTime(packed, fraction);
        } else if (length <= cell->Col()->Size()) {
            cell->SetData(var.sqldata, length);
        } else {
            // A value wider than its column is not stored; the cell reads
            // as zeros, as one of a zeroed row would.
            cell->SetData(std::string(cell->Col()->Size(), '\0').data(), cell->Col()->Size());
        }
    }
    return true;
}

bool GFirebird::ReadText(const XSQLVAR& in_Var, std::string& out_Utf8) {
    const int charSet = CharSetOf(in_Var);
    if (IsTextBlob(in_Var)) {
        ISC_QUAD id{};
        std::memcpy(&id, in_Var.sqldata, sizeof id);
        std::string bytes;
        if (!ReadBlob(m_status, &m_dbHandle, &m_trHandle, id, bytes)) {
            return false;
        }
        return AppendUtf8(charSet, bytes, out_Utf8);
    }
    if (BaseType(in_Var) == SQL_VARYING) {
        std::uint16_t textLength = 0;
        std::memcpy(&textLength, in_Var.sqldata, sizeof textLength);
        return AppendUtf8(charSet, std::string_view(in_Var.sqldata + 2, textLength), out_Utf8);
    }
    // A fixed-length text in a set of several bytes per character comes
    // padded to its byte length; the value has its declared characters.
    const auto length = static_cast<unsigned short>(in_Var.sqllen);
    if (!AppendUtf8(charSet, std::string_view(in_Var.sqldata, length), out_Utf8)) {
        return false;
    }
    const std::size_t perCharacter = MaxBytesPerCharacter(charSet);
    if (perCharacter > 1) {
        out_Utf8.resize(WithoutBytePadding(out_Utf8, length / perCharacter).size());
    }
    return true;
}

}  // namespace Orvane::DB

// Running a statement and reading its rows: classification, execute immediate, describe and fetch into a result table.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <orvane/core/gdatetime.h>
#include "db/blob_io.h"
#include "db/database_statement.h"
#include "db/gfirebird.h"
#include "db/firebird_constants.h"
#include "db/row_reader.h"
#include "db/sqlda.h"
#include "db/statement_observer.h"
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

// Turns the fetched row in the descriptor area's buffers into one field per
// output column: how each column is read is worked out once, from its
// description, and every row is read from the same buffers.
class FieldDecoder {
public:
    explicit FieldDecoder(const XSQLDA& in_Sqlda) {
        const auto count = static_cast<std::size_t>(std::max<short>(in_Sqlda.sqld, 0));
        m_Columns.reserve(count);
        m_Reads.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const XSQLVAR& var = in_Sqlda.sqlvar[i];
            const EDataType type = ResultType(var);
            // Every column keeps its place, so that columns are matched by
            // position: a type the model cannot hold becomes a column of
            // size 0 whose cells are null.
            std::uint32_t size = 0xFFFFFFFF;
            if (type == dt_text || type == dt_varchar) {
                size = static_cast<unsigned short>(var.sqllen);
            } else if (type == dt_unsupported) {
                size = 0;
            }
            const auto nameLength =
                static_cast<std::size_t>(std::clamp<int>(var.sqlname_length, 0, static_cast<int>(sizeof var.sqlname)));
            m_Columns.push_back({GSString(var.sqlname, nameLength), type, size});
            m_Reads.push_back(ReadOf(var, type));
        }
        m_Fields.resize(count);
        m_Scratch.resize(count);
        m_Texts.resize(count);
    }

    std::span<const GColumnInfo> Columns() const { return m_Columns; }
    std::span<const GField> Fields() const { return m_Fields; }

    // Reads the row that the last fetch left in the buffers. False when a
    // blob of the row could not be read (the session's status says why).
    bool Decode(GFirebird& io_Session, const XSQLDA& in_Sqlda) {
        for (std::size_t i = 0; i < m_Fields.size(); ++i) {
            const XSQLVAR& var = in_Sqlda.sqlvar[i];
            GField& field = m_Fields[i];
            if ((var.sqltype & 1) != 0 && *var.sqlind < 0) {
                field = {};
                continue;
            }
            const auto* data = reinterpret_cast<const std::uint8_t*>(var.sqldata);
            std::uint8_t* scratch = m_Scratch[i].bytes;
            switch (m_Reads[i]) {
                case Read::as_stored: field = {data, static_cast<unsigned short>(var.sqllen)}; break;
                case Read::varying: {
                    std::uint16_t length = 0;
                    std::memcpy(&length, data, sizeof length);
                    field = {data + 2, length};
                    break;
                }
                case Read::scaled_short:
                case Read::scaled_long: {
                    ISC_LONG raw = 0;
                    if (m_Reads[i] == Read::scaled_short) {
                        ISC_SHORT narrow = 0;
                        std::memcpy(&narrow, data, sizeof narrow);
                        raw = narrow;
                    } else {
                        std::memcpy(&raw, data, sizeof raw);
                    }
                    const double value = Unscale(raw, var.sqlscale);
                    std::memcpy(scratch, &value, sizeof value);
                    field = {scratch, sizeof value};
                    break;
                }
                case Read::int64:
                    std::memcpy(scratch, data, 8);
                    scratch[8] = static_cast<std::uint8_t>(static_cast<std::int8_t>(var.sqlscale));
                    field = {scratch, 9};
                    break;
                case Read::date: {
                    // A date is the timestamp of its midnight.
                    const ISC_TIMESTAMP stamp{*reinterpret_cast<const ISC_DATE*>(data), 0};
                    std::memcpy(scratch, &stamp, sizeof stamp);
                    field = {scratch, sizeof stamp};
                    break;
                }
                case Read::utf8: {
                    std::string& text = m_Texts[i];
                    text.clear();
                    if (!io_Session.ReadText(var, text)) {
                        return false;
                    }
                    field = {reinterpret_cast<const std::uint8_t*>(text.data()),
                             static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), UINT32_MAX))};
                    break;
                }
                case Read::no_bytes: field = {data, 0}; break;
            }
        }
        return true;
    }

private:
    enum class Read : std::uint8_t { as_stored, varying, scaled_short, scaled_long, int64, date, utf8, no_bytes };
    // Room for a value that is computed from the buffer: a double, the 9
    // bytes of a 64-bit number, a timestamp.
    struct Scratch {
        std::uint8_t bytes[16];
    };

    static Read ReadOf(const XSQLVAR& in_Var, EDataType in_Type) {
        if (in_Type == dt_unsupported) {
            // No value bytes, but whether the value is NULL: a reader can
            // tell a column of such values from one that holds none.
            return Read::no_bytes;
        }
        if (in_Type == dt_utf8) {
            return Read::utf8;
        }
        const short type = BaseType(in_Var);
        if (type == SQL_VARYING) {
            return Read::varying;
        }
        if (IsScaledInteger(in_Var)) {
            return type == SQL_SHORT ? Read::scaled_short : Read::scaled_long;
        }
        if (type == SQL_INT64) {
            return Read::int64;
        }
        if (type == SQL_TYPE_DATE) {
            return Read::date;
        }
        return Read::as_stored;
    }

    std::vector<GColumnInfo> m_Columns;
    std::vector<Read> m_Reads;
    std::vector<GField> m_Fields;
    std::vector<Scratch> m_Scratch;
    std::vector<std::string> m_Texts;  // the UTF-8 of each dt_utf8 column's value
};

namespace {

// The reader that fills a result table, as a query's rows always did: the
// columns are declared when the first row arrives (a query without rows
// leaves the table empty), and every cell of each row is stored.
class ResultTableFiller final : public GRowReader {
public:
    explicit ResultTableFiller(GTable& io_Table) : m_Table(io_Table) {}

    bool Columns(std::span<const GColumnInfo> in_Columns) override {
        m_Columns.assign(in_Columns.begin(), in_Columns.end());
        return true;
    }

    bool Row(std::span<const GField> in_Fields) override {
        if (m_Table.RowCount() == 0) {
            m_Table.Clear();
            for (const GColumnInfo& column : m_Columns) {
                m_Table.AddCol(column.m_Name, column.m_Type, column.m_Size);
            }
        }
        // Every cell of the row is stored below.
        GRow* row = m_Table.AddRowToFill();
        if (row == nullptr) {
            return true;
        }
        for (std::size_t i = 0; i < in_Fields.size(); ++i) {
            GCell* cell = row->Cell(static_cast<std::uint32_t>(i));
            if (cell != nullptr) {
                StoreField(in_Fields[i], *cell);
            }
        }
        return true;
    }

    void RowUnreadable() override { m_Table.Clear(); }

private:
    GTable& m_Table;
    std::vector<GColumnInfo> m_Columns;
};

}  // namespace

void StoreField(const GField& in_Field, GCell& io_Cell) {
    if (in_Field.m_Data == nullptr) {
        io_Cell.SetData(nullptr, 0);
        return;
    }
    const std::uint32_t size = io_Cell.Col()->Size();
    switch (io_Cell.Type()) {
        case dt_unsupported: io_Cell.SetData(in_Field.m_Data, 0); return;
        case dt_utf8:
            if (!io_Cell.SetText(std::string_view(reinterpret_cast<const char*>(in_Field.m_Data), in_Field.m_Length))) {
                io_Cell.SetText({});  // as a zeroed row would read: empty
            }
            return;
        case dt_datetime: {
            ISC_TIMESTAMP stamp{};
            std::memcpy(&stamp, in_Field.m_Data, sizeof stamp);
            std::tm calendar{};
            isc_decode_timestamp(&stamp, &calendar);
            // The packed value holds whole seconds, as it always has; the
            // fraction of the second goes beside it.
            const std::int64_t packed = Vendra::GDateTime(calendar, 0).Value();
            io_Cell.SetDateTime(packed, static_cast<std::uint16_t>(stamp.timestamp_time % 10000));
            return;
        }
        default: break;
    }
    if (in_Field.m_Length <= size) {
        io_Cell.SetData(in_Field.m_Data, in_Field.m_Length);
    } else {
        // A value wider than its column is not stored; the cell reads
        // as zeros, as one of a zeroed row would.
        io_Cell.SetData(std::string(size, '\0').data(), size);
    }
}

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
    if (const EError refused = RefuseStatement(in_Sql); refused != er_ok) {
        return refused;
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
        case kw_select: {
            ResultTableFiller filler(out_Result);
            return ExecuteSelect(in_Sql.c_str(), filler);
        }
        default: break;
    }
    return ExecuteImmediate(in_Sql.c_str(), "executing query", er_execute_failed);
}

EError GFirebird::QueryRows(const GSString& in_Sql, GRowReader& io_Reader) {
    const OperationScope operation(*this);
    if (const EError refused = RefuseStatement(in_Sql); refused != er_ok) {
        return refused;
    }
    if (Classify(in_Sql) != kw_select) {
        return ReportError(kInvalidQuery, er_invalid_query);
    }
    return ExecuteSelect(in_Sql.c_str(), io_Reader);
}

EError GFirebird::RefuseStatement(const GSString& in_Sql) {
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
    return er_ok;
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

EError GFirebird::ExecuteCounted(const GSString& in_Sql, std::int64_t& out_Rows) {
    const OperationScope operation(*this);
    out_Rows = 0;
    if (const EError refused = RefuseStatement(in_Sql); refused != er_ok) {
        return refused;
    }
    const EKeyword kind = Classify(in_Sql);
    if (kind != kw_insert && kind != kw_update && kind != kw_delete) {
        return ReportError(kInvalidQuery, er_invalid_query);
    }
    if (m_dbHandle == 0) {
        return er_not_attached;
    }
    if (m_trHandle == 0) {
        return er_no_transaction;
    }
    isc_stmt_handle statement = 0;
    if (isc_dsql_allocate_statement(m_status, &m_dbHandle, &statement)) {
        return ReportStatus("allocating statement", er_allocate_failed);
    }
    StatementGuard guard(m_status, statement);
    if (isc_dsql_prepare(m_status, &m_trHandle, &statement, 0, in_Sql.c_str(), kDialect, nullptr) ||
        isc_dsql_execute(m_status, &m_trHandle, &statement, kSqldaVersion, nullptr)) {
        return ReportStatus("executing query", er_execute_failed);
    }
    // The answer: the records item, its length, then per kind of change an
    // item, a two-byte length and the count.
    const char items[] = {isc_info_sql_records, isc_info_end};
    char answer[64] = {};
    if (isc_dsql_sql_info(m_status, &statement, sizeof items, items, sizeof answer, answer) ||
        answer[0] != isc_info_sql_records) {
        return ReportStatus("counting rows", er_execute_failed);
    }
    const char* item = answer + 3;
    const char* const end = answer + sizeof answer;
    while (item + 3 <= end && *item != isc_info_end) {
        const char code = *item;
        const auto length = static_cast<short>(isc_vax_integer(item + 1, 2));
        if (length < 0 || item + 3 + length > end) {
            break;
        }
        const ISC_INT64 count = isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(item + 3), length);
        if (code == isc_info_req_insert_count || code == isc_info_req_update_count ||
            code == isc_info_req_delete_count) {
            out_Rows += count;
        }
        item += 3 + length;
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

EError GFirebird::ExecuteSelect(const char* in_Sql, GRowReader& io_Reader) {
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
    FieldDecoder decoder(*sqlda);
    if (!io_Reader.Columns(decoder.Columns())) {
        return er_ok;
    }
    ISC_STATUS fetched = 0;
    while ((fetched = isc_dsql_fetch(m_status, &statement, kSqldaVersion, sqlda.get())) == 0) {
        if (!decoder.Decode(*this, *sqlda)) {
            // A blob that could not be read: its failure is in the status.
            io_Reader.RowUnreadable();
            return ReportStatus("reading blob", er_fetch_failed);
        }
        if (!io_Reader.Row(decoder.Fields())) {
            return er_ok;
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

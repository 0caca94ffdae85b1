#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "core/gdatetime.h"
#include "db/database_statement.h"
#include "db/gfirebird.h"
#include "db/statement_observer.h"

namespace DB {

namespace {

constexpr short kDialect = 1;
constexpr unsigned short kSqldaVersion = 1;
constexpr ISC_STATUS kEndOfRows = 100;
constexpr long kSqlCodeDuplicateKey = -803;
constexpr const char* kInvalidQuery = "An invalid query has been given to Execute_Query function";
constexpr const char* kExecuting = "executing query";
// The length word of an SQL_VARYING value is a signed 16-bit count.
constexpr std::size_t kMaxParameterLength = 32767;
// The room a text parameter gets at first; it grows for longer texts.
constexpr std::size_t kInitialParameterRoom = 16;

// The type code without its nullable bit.
short BaseType(const XSQLVAR& in_Var) { return static_cast<short>(in_Var.sqltype & ~1); }

bool IsScaledLong(const XSQLVAR& in_Var) { return BaseType(in_Var) == SQL_LONG && in_Var.sqlscale != 0; }

// A descriptor area with room for in_Count entries, zero-filled.
Sqlda MakeSqlda(short in_Count) {
    const std::size_t entries = in_Count > 1 ? static_cast<std::size_t>(in_Count) : 1;
    const std::size_t length = sizeof(XSQLDA) + (entries - 1) * sizeof(XSQLVAR);
    void* memory = ::operator new(length);
    std::memset(memory, 0, length);
    Sqlda sqlda(static_cast<XSQLDA*>(memory));
    sqlda->version = kSqldaVersion;
    sqlda->sqln = in_Count;
    return sqlda;
}

// Lays the entries out in one zero-filled buffer and points their data and
// indicator fields into it.
std::unique_ptr<char[]> LayOutRowBuffer(XSQLDA& io_Sqlda) {
    struct Place {
        std::size_t data;
        std::size_t indicator;
    };
    std::unique_ptr<Place[]> places(new Place[static_cast<std::size_t>(io_Sqlda.sqld)]);
    std::size_t offset = 0;
    for (short i = 0; i < io_Sqlda.sqld; ++i) {
        const XSQLVAR& var = io_Sqlda.sqlvar[i];
        std::size_t length = static_cast<unsigned short>(var.sqllen);
        std::size_t alignment = length;
        if (BaseType(var) == SQL_TEXT) {
            alignment = 1;
        } else if (BaseType(var) == SQL_VARYING) {
            length += 2;  // the 16-bit length word in front of the text
            alignment = 2;
        }
        if (alignment == 0) {
            alignment = 1;
        }
        offset = (offset + alignment - 1) / alignment * alignment;
        places[i].data = offset;
        offset += length;
        offset = (offset + 1) / 2 * 2;
        places[i].indicator = offset;
        offset += 2;
    }
    std::unique_ptr<char[]> buffer(new char[offset]());
    for (short i = 0; i < io_Sqlda.sqld; ++i) {
        io_Sqlda.sqlvar[i].sqldata = buffer.get() + places[i].data;
        io_Sqlda.sqlvar[i].sqlind = reinterpret_cast<short*>(buffer.get() + places[i].indicator);
    }
    return buffer;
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

// The statement text cut at every '?' outside quotes: one piece more than
// there are parameter markers.
std::vector<std::string> SplitAtMarkers(std::string_view in_Sql) {
    std::vector<std::string> pieces(1);
    char quote = 0;
    for (const char c : in_Sql) {
        if (quote == 0 && c == '?') {
            pieces.emplace_back();
            continue;
        }
        if (quote == 0 && (c == '\'' || c == '"')) {
            quote = c;
        } else if (c == quote) {
            quote = 0;
        }
        pieces.back().push_back(c);
    }
    return pieces;
}

// A parameter as the observer sees it: a string literal, or NULL.
void AppendParameter(const GTextParameter& in_Parameter, std::string& io_Text) {
    if (!in_Parameter) {
        io_Text += "NULL";
        return;
    }
    io_Text.push_back('\'');
    for (const char c : *in_Parameter) {
        io_Text.push_back(c);
        if (c == '\'') {
            io_Text.push_back(c);
        }
    }
    io_Text.push_back('\'');
}

// The number of status words up to and including the end marker.
std::size_t StatusLength(const ISC_STATUS* in_Status, std::size_t in_Capacity) {
    std::size_t i = 0;
    while (i < in_Capacity && in_Status[i] != isc_arg_end) {
        i += in_Status[i] == isc_arg_cstring ? 3 : 2;
    }
    return std::min(i + 1, in_Capacity);
}

// A parameter that its column refuses comes back as "Dynamic SQL Error",
// "SQL error code = -303" and then the conversion's own error; the same
// value as a literal in the statement text gives only the conversion's
// error. The two leading entries are dropped so that a refused row is
// logged, and classified, as the literal was.
void UnwrapParameterConversion(ISC_STATUS* io_Status, std::size_t in_Capacity) {
    constexpr std::size_t kWrapper = 6;
    constexpr ISC_STATUS kHostVariableType = -303;
    const bool wrapped = in_Capacity > kWrapper + 2 && io_Status[0] == isc_arg_gds && io_Status[1] == isc_dsql_error &&
                         io_Status[2] == isc_arg_gds && io_Status[3] == isc_sqlerr && io_Status[4] == isc_arg_number &&
                         io_Status[5] == kHostVariableType && io_Status[6] == isc_arg_gds;
    if (!wrapped) {
        return;
    }
    const std::size_t length = StatusLength(io_Status, in_Capacity);
    std::memmove(io_Status, io_Status + kWrapper, (length - kWrapper) * sizeof(ISC_STATUS));
}

}  // namespace

void SqldaDeleter::operator()(XSQLDA* in_Sqlda) const { ::operator delete(in_Sqlda); }

GPreparedStatement::~GPreparedStatement() {
    if (m_Handle != 0) {
        // Its own status vector: a statement may go after its session has
        // reported something that must not be overwritten.
        ISC_STATUS_ARRAY status{};
        isc_dsql_free_statement(status, &m_Handle, DSQL_drop);
    }
}

std::size_t GPreparedStatement::ParameterCount() const {
    return m_Input ? static_cast<std::size_t>(std::max<short>(m_Input->sqld, 0)) : 0;
}

void GPreparedStatement::Reserve(std::size_t in_Index, std::size_t in_Length) {
    XSQLVAR& var = m_Input->sqlvar[in_Index];
    const auto room = static_cast<std::size_t>(var.sqllen);
    if (in_Length <= room) {
        return;
    }
    // Room grows by doubling, so that the message format the client sends
    // changes a few times per statement at most.
    const std::size_t grown = std::min(kMaxParameterLength, std::max({in_Length, room * 2, kInitialParameterRoom}));
    var.sqllen = static_cast<ISC_SHORT>(grown);
    m_Buffer.reset();
}

void GPreparedStatement::LayOut() {
    if (!m_Buffer) {
        m_Buffer = LayOutRowBuffer(*m_Input);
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
    case SQL_TIMESTAMP + 1: return dt_datetime;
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
    if (isc_dsql_execute_immediate(m_status, &m_dbHandle, &m_trHandle, 0, in_Sql, kDialect, nullptr)) {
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
    if (isc_dsql_prepare(m_status, &m_trHandle, &statement, 0, in_Sql, kDialect, probe.get())) {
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
        FillRow(*sqlda, out_Result);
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

void GFirebird::FillRow(const XSQLDA& in_Sqlda, GTable& out_Result) {
    if (out_Result.RowCount() == 0) {
        out_Result.Clear();
        for (short i = 0; i < in_Sqlda.sqld; ++i) {
            const XSQLVAR& var = in_Sqlda.sqlvar[i];
            const EDataType type = ToDataType(IsScaledLong(var) ? var.sqlsubtype : var.sqltype);
            // Every column keeps its place, so that columns are matched by
            // position: a type the model cannot hold becomes a column of size
            // 0 whose cells are null.
            std::uint32_t size = 0xFFFFFFFF;
            if (type == dt_text || type == dt_varchar) {
                size = static_cast<unsigned short>(var.sqllen);
            } else if (type == dt_unsupported) {
                size = 0;
            }
            const auto nameLength = static_cast<std::size_t>(
                std::clamp<int>(var.sqlname_length, 0, static_cast<int>(sizeof var.sqlname)));
            out_Result.AddCol(GSString(var.sqlname, nameLength), type, size);
        }
    }
    GRow* row = out_Result.AddRow();
    if (row == nullptr) {
        return;
    }
    for (short i = 0; i < in_Sqlda.sqld; ++i) {
        const XSQLVAR& var = in_Sqlda.sqlvar[i];
        GCell* cell = row->Cell(static_cast<std::uint32_t>(i));
        if (cell == nullptr) {
            continue;
        }
        const auto length = static_cast<unsigned short>(var.sqllen);
        if (cell->Type() == dt_unsupported || ((var.sqltype & 1) != 0 && *var.sqlind < 0)) {
            cell->SetData(nullptr, 0);
        } else if (BaseType(var) == SQL_VARYING) {
            std::uint16_t textLength = 0;
            std::memcpy(&textLength, var.sqldata, sizeof textLength);
            cell->SetData(var.sqldata + 2, textLength);
        } else if (IsScaledLong(var)) {
            ISC_LONG raw = 0;
            std::memcpy(&raw, var.sqldata, sizeof raw);
            const double value = Unscale(raw, var.sqlscale);
            cell->SetData(&value, sizeof value);
        } else if (BaseType(var) == SQL_TIMESTAMP) {
            ISC_TIMESTAMP stamp{};
            std::memcpy(&stamp, var.sqldata, sizeof stamp);
            std::tm calendar{};
            isc_decode_timestamp(&stamp, &calendar);
            const std::int64_t packed = Vendra::GDateTime(calendar, 0).Value();
            cell->SetData(&packed, sizeof packed);
        } else {
            cell->SetData(var.sqldata, length);
        }
    }
}

EError GFirebird::PrepareStatement(const GSString& in_Sql, std::unique_ptr<GPreparedStatement>& out_Statement) {
    const OperationScope operation(*this);
    out_Statement.reset();
    NotifyStatementObserver(in_Sql.view());
    if (in_Sql.view().find('\0') != std::string_view::npos) {
        return ReportError(kInvalidQuery, er_invalid_query);
    }
    if (m_dbHandle == 0) {
        return er_not_attached;
    }
    if (m_trHandle == 0) {
        return er_no_transaction;
    }
    // The object owns the handle from here on: every failure drops it.
    std::unique_ptr<GPreparedStatement> statement(new GPreparedStatement());
    if (isc_dsql_allocate_statement(m_status, &m_dbHandle, &statement->m_Handle)) {
        return ReportStatus(kExecuting, er_execute_failed);
    }
    if (isc_dsql_prepare(m_status, &m_trHandle, &statement->m_Handle, 0, in_Sql.c_str(), kDialect, nullptr)) {
        return ReportStatus(kExecuting, er_execute_failed);
    }
    Sqlda probe = MakeSqlda(1);
    if (isc_dsql_describe_bind(m_status, &statement->m_Handle, kSqldaVersion, probe.get())) {
        return ReportStatus(kExecuting, er_execute_failed);
    }
    statement->m_Input = MakeSqlda(probe->sqld);
    if (probe->sqld > 1 && isc_dsql_describe_bind(m_status, &statement->m_Handle, kSqldaVersion, statement->m_Input.get())) {
        return ReportStatus(kExecuting, er_execute_failed);
    }
    statement->m_Input->sqld = probe->sqld;
    // Whatever the column, the parameter is nullable text in the character
    // set of the connection, as a string literal in the statement would be.
    for (short i = 0; i < statement->m_Input->sqld; ++i) {
        XSQLVAR& var = statement->m_Input->sqlvar[i];
        var.sqltype = SQL_VARYING + 1;
        var.sqlsubtype = 0;
        var.sqlscale = 0;
        var.sqllen = static_cast<ISC_SHORT>(kInitialParameterRoom);
    }
    statement->LayOut();
    statement->m_Pieces = SplitAtMarkers(in_Sql.view());
    out_Statement = std::move(statement);
    return er_ok;
}

EError GFirebird::ExecutePrepared(GPreparedStatement& io_Statement, const std::vector<GTextParameter>& in_Parameters) {
    const OperationScope operation(*this);
    std::string& trace = io_Statement.m_Trace;
    trace.assign("<execute> ");
    for (std::size_t i = 0; i < io_Statement.m_Pieces.size(); ++i) {
        trace += io_Statement.m_Pieces[i];
        if (i < in_Parameters.size() && i + 1 < io_Statement.m_Pieces.size()) {
            AppendParameter(in_Parameters[i], trace);
        }
    }
    NotifyStatementObserver(trace);
    if (m_dbHandle == 0) {
        return er_not_attached;
    }
    if (m_trHandle == 0) {
        return er_no_transaction;
    }
    const std::size_t count = io_Statement.ParameterCount();
    if (io_Statement.m_Handle == 0 || in_Parameters.size() != count) {
        return ReportError("The parameters do not match the prepared statement while executing query",
                           er_execute_failed);
    }
    // Nothing is cut short: a text that the length word cannot count is
    // refused before anything is sent.
    for (std::size_t i = 0; i < count; ++i) {
        if (in_Parameters[i] && in_Parameters[i]->size() > kMaxParameterLength) {
            return ReportError("A parameter text is longer than 32767 bytes while executing query", er_execute_failed);
        }
        io_Statement.Reserve(i, in_Parameters[i] ? in_Parameters[i]->size() : 0);
    }
    io_Statement.LayOut();
    XSQLDA& input = *io_Statement.m_Input;
    for (std::size_t i = 0; i < count; ++i) {
        XSQLVAR& var = input.sqlvar[i];
        const GTextParameter& parameter = in_Parameters[i];
        *var.sqlind = parameter ? 0 : -1;
        const auto length = static_cast<std::uint16_t>(parameter ? parameter->size() : 0);
        std::memcpy(var.sqldata, &length, sizeof length);
        if (length != 0) {
            std::memcpy(var.sqldata + sizeof length, parameter->data(), length);
        }
    }
    if (isc_dsql_execute(m_status, &m_trHandle, &io_Statement.m_Handle, kSqldaVersion, &input)) {
        UnwrapParameterConversion(m_status, std::size(m_status));
        const bool duplicate = isc_sqlcode(m_status) == kSqlCodeDuplicateKey;
        return ReportStatus(kExecuting, duplicate ? er_duplicate_key : er_execute_failed);
    }
    return er_ok;
}

void GFirebird::FreeStatement(std::unique_ptr<GPreparedStatement>& io_Statement) {
    const OperationScope operation(*this);
    io_Statement.reset();
}

}  // namespace DB

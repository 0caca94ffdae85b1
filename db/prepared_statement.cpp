// Prepared statements with parameters: preparing, describing the parameters, binding each value in its type and
// executing.
#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

#include "db/blob_io.h"
#include "db/gfirebird.h"
#include "db/firebird_constants.h"
#include "db/parameter_value.h"
#include "db/statement_observer.h"

namespace Orvane::DB {

namespace {

constexpr const char* kExecuting = "executing query";
// The length word of an SQL_VARYING value is a signed 16-bit count.
constexpr std::size_t kMaxParameterLength = 32767;
// The room a text parameter gets at first; it grows for longer texts.
constexpr std::size_t kInitialParameterRoom = 16;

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

// Whether the failure in the status would meet any statement that follows:
// the operation was cancelled, or the connection is lost or shut down.
bool EndsTheOperation(const ISC_STATUS* in_Status, std::size_t in_Capacity) {
    constexpr long kSqlCodeUnavailable = -902;
    for (std::size_t i = 0; i + 1 < in_Capacity && in_Status[i] != isc_arg_end;
         i += in_Status[i] == isc_arg_cstring ? 3 : 2) {
        if (in_Status[i] == isc_arg_gds && in_Status[i + 1] == isc_cancelled) {
            return true;
        }
    }
    return isc_sqlcode(in_Status) == kSqlCodeUnavailable;
}

// The SQL type and length that a value goes to the server in (the nullable
// bit aside); type 0 for NULL, which keeps whatever shape the parameter has.
struct Shape {
    short type;
    std::size_t length;
    short scale = 0;
};

Shape WireShape(const GParameter& in_Parameter) {
    return std::visit(
        [](const auto& in_Value) -> Shape {
            using Value = std::decay_t<decltype(in_Value)>;
            if constexpr (std::is_same_v<Value, GNull>) {
                return {0, 0};
            } else if constexpr (std::is_same_v<Value, GText>) {
                return {SQL_VARYING, in_Value.text.size()};
            } else if constexpr (std::is_same_v<Value, std::int16_t>) {
                return {SQL_SHORT, sizeof in_Value};
            } else if constexpr (std::is_same_v<Value, std::int32_t>) {
                return {SQL_LONG, sizeof in_Value};
            } else if constexpr (std::is_same_v<Value, float>) {
                return {SQL_FLOAT, sizeof in_Value};
            } else if constexpr (std::is_same_v<Value, double>) {
                return {SQL_DOUBLE, sizeof in_Value};
            } else if constexpr (std::is_same_v<Value, GScaledInteger>) {
                return {SQL_INT64, sizeof in_Value.value, in_Value.scale};
            } else {
                static_assert(std::is_same_v<Value, ISC_TIMESTAMP>);
                return {SQL_TIMESTAMP, sizeof in_Value};
            }
        },
        in_Parameter);
}

// Copies the value into the parameter's place in the buffer, which has its
// shape: a text after its length word, every other value as its bytes.
void StoreParameter(const GParameter& in_Parameter, XSQLVAR& io_Var) {
    *io_Var.sqlind = std::holds_alternative<GNull>(in_Parameter) ? -1 : 0;
    std::visit(
        [&](const auto& in_Value) {
            using Value = std::decay_t<decltype(in_Value)>;
            if constexpr (std::is_same_v<Value, GNull>) {
                if (BaseType(io_Var) == SQL_VARYING) {
                    std::memset(io_Var.sqldata, 0, 2);
                }
            } else if constexpr (std::is_same_v<Value, GText>) {
                const auto length = static_cast<std::uint16_t>(in_Value.text.size());
                std::memcpy(io_Var.sqldata, &length, sizeof length);
                if (length != 0) {
                    std::memcpy(io_Var.sqldata + sizeof length, in_Value.text.data(), length);
                }
            } else if constexpr (std::is_same_v<Value, GScaledInteger>) {
                std::memcpy(io_Var.sqldata, &in_Value.value, sizeof in_Value.value);
            } else {
                std::memcpy(io_Var.sqldata, &in_Value, sizeof in_Value);
            }
        },
        in_Parameter);
}

// A text for a parameter that the server described as a blob.
bool GoesIntoBlob(const GPreparedStatement& in_Statement, std::size_t in_Index, const GParameter& in_Parameter) {
    return std::holds_alternative<GText>(in_Parameter) && in_Index < in_Statement.DescribedParameters().size() &&
           in_Statement.DescribedParameters()[in_Index].type == SQL_BLOB;
}

}  // namespace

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

void GPreparedStatement::Shape(std::size_t in_Index, short in_Type, std::size_t in_Length, short in_Scale) {
    XSQLVAR& var = m_Input->sqlvar[in_Index];
    const auto room = static_cast<std::size_t>(var.sqllen);
    std::size_t length = in_Length;
    if (in_Type == SQL_VARYING) {
        if (BaseType(var) == SQL_VARYING && in_Length <= room) {
            return;
        }
        // Text room grows by doubling, so that the message format the client
        // sends changes a few times per statement at most; for a text column
        // it grows no further than the column's length in bytes unless a
        // longer text needs it, so that the message stays within the
        // declared widths that a caller sizes a statement by.
        const std::size_t textRoom = BaseType(var) == SQL_VARYING ? room : 0;
        std::size_t cap = kMaxParameterLength;
        if (in_Index < m_Described.size() &&
            (m_Described[in_Index].type == SQL_TEXT || m_Described[in_Index].type == SQL_VARYING)) {
            cap = static_cast<unsigned short>(m_Described[in_Index].length);
        }
        length = std::min(kMaxParameterLength,
                          std::max(in_Length, std::min(std::max(textRoom * 2, kInitialParameterRoom), cap)));
    } else if (BaseType(var) == in_Type) {
        // The buffer keeps its layout; a scale changes no length.
        var.sqlscale = in_Scale;
        return;
    }
    var.sqltype = static_cast<ISC_SHORT>(in_Type + 1);
    var.sqlsubtype = 0;
    var.sqlscale = in_Scale;
    var.sqllen = static_cast<ISC_SHORT>(length);
    m_Buffer.reset();
}

void GPreparedStatement::LayOut() {
    if (!m_Buffer) {
        m_Buffer = LayOutRowBuffer(*m_Input);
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
    if (isc_dsql_prepare(m_status, &m_trHandle, &statement->m_Handle, 0, in_Sql.c_str(), StatementDialect(), nullptr)) {
        return ReportStatus(kExecuting, er_execute_failed);
    }
    statement->m_Input = MakeSqlda(1);
    if (isc_dsql_describe_bind(m_status, &statement->m_Handle, kSqldaVersion, statement->m_Input.get())) {
        return ReportStatus(kExecuting, er_execute_failed);
    }
    const short count = statement->m_Input->sqld;
    if (count > 1) {
        statement->m_Input = MakeSqlda(count);
        if (isc_dsql_describe_bind(m_status, &statement->m_Handle, kSqldaVersion, statement->m_Input.get())) {
            return ReportStatus(kExecuting, er_execute_failed);
        }
    }
    statement->m_Input->sqld = count;
    // Until a value says otherwise, a parameter is nullable text in the
    // character set of the connection, as a string literal would be.
    for (short i = 0; i < count; ++i) {
        XSQLVAR& var = statement->m_Input->sqlvar[i];
        statement->m_Described.push_back(
            {BaseType(var), var.sqlscale, var.sqlsubtype, var.sqllen, (var.sqltype & 1) != 0});
        var.sqltype = 0;
        statement->Shape(static_cast<std::size_t>(i), SQL_VARYING, 0);
    }
    statement->LayOut();
    statement->m_Pieces = SplitAtMarkers(in_Sql.view());
    out_Statement = std::move(statement);
    return er_ok;
}

EError GFirebird::ExecutePrepared(GPreparedStatement& io_Statement, const std::vector<GTextParameter>& in_Parameters) {
    return ExecuteParameters(io_Statement, in_Parameters.size(), [&](std::size_t in_Index) {
        const GTextParameter& parameter = in_Parameters[in_Index];
        return parameter ? GParameter(GText(*parameter)) : GParameter(GNull{});
    });
}

EError GFirebird::ExecutePrepared(GPreparedStatement& io_Statement, std::span<const GParameter> in_Parameters) {
    return ExecuteParameters(io_Statement, in_Parameters.size(),
                             [&](std::size_t in_Index) -> const GParameter& { return in_Parameters[in_Index]; });
}

EError GFirebird::TryExecutePrepared(GPreparedStatement& io_Statement, std::span<const GParameter> in_Parameters,
                                     bool& out_Retry) {
    out_Retry = false;
    return ExecuteParameters(
        io_Statement, in_Parameters.size(),
        [&](std::size_t in_Index) -> const GParameter& { return in_Parameters[in_Index]; }, &out_Retry);
}

template <typename ParameterAt>
EError GFirebird::ExecuteParameters(GPreparedStatement& io_Statement, std::size_t in_Count, const ParameterAt& in_At,
                                    bool* io_Retry) {
    const OperationScope operation(*this);
    // A failure that the caller runs again another way leaves no trace but
    // its code; one that would end that run too is reported.
    const auto status = [&](EError in_Code) {
        if (io_Retry != nullptr && !EndsTheOperation(m_status, std::size(m_status))) {
            *io_Retry = true;
            return in_Code;
        }
        return ReportStatus(kExecuting, in_Code);
    };
    // Refused before anything is sent: the values themselves.
    const auto error = [&](const GSString& in_Text, EError in_Code) {
        if (io_Retry != nullptr) {
            *io_Retry = true;
            return in_Code;
        }
        return ReportError(in_Text, in_Code);
    };
    if (HasStatementObserver()) {
        std::string& trace = io_Statement.m_Trace;
        trace.assign("<execute> ");
        for (std::size_t i = 0; i < io_Statement.m_Pieces.size(); ++i) {
            trace += io_Statement.m_Pieces[i];
            if (i < in_Count && i + 1 < io_Statement.m_Pieces.size()) {
                AppendParameterLiteral(in_At(i), trace);
            }
        }
        NotifyStatementObserver(trace);
    }
    if (m_dbHandle == 0) {
        return er_not_attached;
    }
    if (m_trHandle == 0) {
        return er_no_transaction;
    }
    const std::size_t count = io_Statement.ParameterCount();
    if (io_Statement.m_Handle == 0 || in_Count != count) {
        return error("The parameters do not match the prepared statement while executing query", er_execute_failed);
    }
    // Nothing is cut short or sent that no column can hold: such a value is
    // refused before anything is sent. A text for a blob column goes as a
    // blob of any length, written before the statement runs.
    for (std::size_t i = 0; i < count; ++i) {
        const GParameter& parameter = in_At(i);
        if (GoesIntoBlob(io_Statement, i, parameter)) {
            io_Statement.Shape(i, SQL_BLOB, sizeof(ISC_QUAD));
            continue;
        }
        if (const char* problem = ParameterValueProblem(parameter)) {
            return error(GSString(problem) + " while " + kExecuting, er_execute_failed);
        }
        const auto [type, length, scale] = WireShape(parameter);
        if (type != 0) {
            io_Statement.Shape(i, type, length, scale);
        }
    }
    io_Statement.LayOut();
    XSQLDA& input = *io_Statement.m_Input;
    for (std::size_t i = 0; i < count; ++i) {
        const GParameter& parameter = in_At(i);
        if (!GoesIntoBlob(io_Statement, i, parameter)) {
            StoreParameter(parameter, input.sqlvar[i]);
            continue;
        }
        ISC_QUAD id{};
        if (!WriteBlob(m_status, &m_dbHandle, &m_trHandle, std::get<GText>(parameter).text, id)) {
            return status(er_execute_failed);
        }
        *input.sqlvar[i].sqlind = 0;
        std::memcpy(input.sqlvar[i].sqldata, &id, sizeof id);
    }
    if (isc_dsql_execute(m_status, &m_trHandle, &io_Statement.m_Handle, kSqldaVersion, &input)) {
        UnwrapParameterConversion(m_status, std::size(m_status));
        const bool duplicate = isc_sqlcode(m_status) == kSqlCodeDuplicateKey;
        return status(duplicate ? er_duplicate_key : er_execute_failed);
    }
    return er_ok;
}

void GFirebird::FreeStatement(std::unique_ptr<GPreparedStatement>& io_Statement) {
    const OperationScope operation(*this);
    io_Statement.reset();
}

}  // namespace Orvane::DB

// The session's attachment and transaction life cycle: attach, create, detach, start, commit and roll back, and the
// kept failure text.
#include "db/gfirebird.h"
#include "db/firebird_constants.h"

#include <string>
#include <utility>

#include "core/text_rules.h"
#include <orvane/core/debug_output.h>
#include <orvane/db/session_settings.h>
#include "db/statement_observer.h"

namespace Orvane::DB {

namespace {

constexpr long kSqlCodeDatabaseExists = -902;
constexpr std::size_t kMessageBufferSize = 512;
constexpr const char* kInvalidFileName = "Received as args an invalid value for filename";

// The server's default transaction options (concurrency, read-write, wait),
// except that a lock wait ends after this many seconds instead of never: a
// save whose table another attachment holds in use is then refused by the
// server instead of hanging until the other user lets go.
constexpr unsigned char kLockTimeoutSeconds = 10;
constexpr char kTransactionOptions[] = {isc_tpb_version3,
                                        isc_tpb_concurrency,
                                        isc_tpb_write,
                                        isc_tpb_wait,
                                        isc_tpb_lock_timeout,
                                        1,
                                        static_cast<char>(kLockTimeoutSeconds)};

// The engine's diagnostics of a failure: printed on standard error by the
// client library, or, when the host installed a console sink
// (Vendra::SetConsoleSink), the same messages given to the sink. Only for a
// session whose options ask for them.
void PrintStatus(const ISC_STATUS* in_Status) {
    if (!Vendra::HasConsoleSink()) {
        isc_print_status(in_Status);
        return;
    }
    if (in_Status[0] != isc_arg_gds || in_Status[1] == 0) {
        return;  // no failure: the client library prints nothing either
    }
    char message[kMessageBufferSize] = {};
    for (const ISC_STATUS* next = in_Status; fb_interpret(message, sizeof message, &next) > 0;) {
        Vendra::ConsoleOutput(std::string(message) + "\n");
    }
}

void PrintSqlError(short in_SqlCode, const ISC_STATUS* in_Status) {
    if (!Vendra::HasConsoleSink()) {
        isc_print_sqlerror(in_SqlCode, in_Status);
        return;
    }
    char text[kMessageBufferSize] = {};
    isc_sql_interprete(in_SqlCode, text, static_cast<short>(sizeof text - 1));
    Vendra::ConsoleOutput("SQLCODE: " + std::to_string(in_SqlCode) + "\n" + text + "\n");
    PrintStatus(in_Status);
}

// The log file's name in the folder (in the working directory for none).
Vendra::GString LogFile(const Vendra::GString& in_Folder) {
    const Vendra::GString name("database_fb.log");
    if (in_Folder.empty()) {
        return name;
    }
    return in_Folder.view().back() == u'/' ? in_Folder + name : in_Folder + Vendra::GString("/") + name;
}

// in_Text with every in_Quote doubled, so that it cannot end the literal
// that it stands in.
std::string DoubleQuotes(std::string_view in_Text, char in_Quote) {
    std::string out;
    Vendra::AppendQuoteDoubled(out, in_Text, in_Quote);
    return out;
}

// A name the client library receives as a zero-terminated string must hold
// no zero byte: it would silently name another file.
bool IsUsableFileName(const GSString& in_File) {
    return !in_File.empty() && in_File.view().find('\0') == std::string_view::npos;
}

}  // namespace

GFirebird::GFirebird(const GSessionOptions& in_Options)
    : m_logger(std::make_unique<Vendra::GLogger>(LogFile(in_Options.logFolder))),
      m_printEngineText(in_Options.printEngineText) {
    m_keywords = MakeKeywordTable();
}

GFirebird::~GFirebird() = default;

KeywordTable GFirebird::MakeKeywordTable() {
    KeywordTable table;
    table.emplace("CREATE", kw_create);
    table.emplace("DROP", kw_drop);
    table.emplace("DELETE", kw_delete);
    table.emplace("INSERT", kw_insert);
    table.emplace("UPDATE", kw_update);
    table.emplace("SELECT", kw_select);
    table.emplace("DATABASE", kw_database);
    table.emplace("TABLE", kw_table);
    return table;
}

EError GFirebird::AttachDatabase(const GSString& in_File) {
    const OperationScope operation(*this);
    if (m_dbHandle != 0) {
        return er_already_attached;
    }
    const EError result = AttachHandle(in_File, m_dbHandle);
    if (result == er_ok) {
        m_attachmentId = ReadAttachmentId(m_dbHandle);
        m_databaseDialect = ReadDatabaseDialect();
        m_cancel.Attached(m_dbHandle);
    }
    return result;
}

EError GFirebird::AttachHandle(const GSString& in_File, isc_db_handle& out_Handle) {
    if (!IsUsableFileName(in_File)) {
        return ReportError(kInvalidFileName, er_invalid_file_name);
    }
    // Version 1, ninety page buffers, then the user name and the password,
    // each as item byte, length byte and text, then the connect timeout.
    const std::string user = SessionSettings::UserName();
    const std::string password = SessionSettings::Password();
    if (user.size() > 255 || password.size() > 255) {
        return ReportError("The database user name or password is longer than 255 bytes", er_unknown);
    }
    std::string dpb = {static_cast<char>(isc_dpb_version1), static_cast<char>(isc_dpb_num_buffers), 1, 90};
    for (const auto& [item, text] : {std::pair{isc_dpb_user_name, &user}, std::pair{isc_dpb_password, &password}}) {
        dpb.push_back(static_cast<char>(item));
        dpb.push_back(static_cast<char>(text->size()));
        dpb += *text;
    }
    // How long the client waits for a server's answer: a stopped server, or
    // one behind a path without a host whose embedded open failed and that
    // the client then tries on the local machine, otherwise holds the caller
    // for minutes.
    const auto timeout = static_cast<std::uint32_t>(SessionSettings::ConnectTimeout().count());
    dpb += {static_cast<char>(isc_dpb_connect_timeout), 4};
    for (int shift = 0; shift < 32; shift += 8) {
        dpb.push_back(static_cast<char>((timeout >> shift) & 0xFF));
    }
    NotifyStatementObserver("<attach>");
    out_Handle = 0;
    if (isc_attach_database(m_status, 0, in_File.c_str(), &out_Handle, static_cast<short>(dpb.size()), dpb.data())) {
        out_Handle = 0;
        return ReportStatus("attach database", er_unknown);
    }
    return er_ok;
}

std::int64_t GFirebird::ReadAttachmentId(isc_db_handle in_Handle) {
    // The answer is the item, a two-byte length and the number in as many
    // bytes, little-endian.
    const char items[] = {isc_info_attachment_id, isc_info_end};
    char answer[32] = {};
    ISC_STATUS_ARRAY status{};
    if (isc_database_info(status, &in_Handle, sizeof items, items, sizeof answer, answer) != 0 ||
        answer[0] != isc_info_attachment_id) {
        return 0;
    }
    const auto length = static_cast<short>(isc_vax_integer(answer + 1, 2));
    if (length <= 0 || length > 8) {
        return 0;
    }
    return isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(answer + 3), length);
}

EError GFirebird::AttachReplacement(const GSString& in_File) {
    const OperationScope operation(*this);
    if (m_dbHandle == 0) {
        return AttachDatabase(in_File);
    }
    if (m_replacedHandle != 0) {
        return er_already_attached;
    }
    // The old attachment's transaction does not outlive it.
    RollbackTransaction();
    isc_db_handle replacement = 0;
    const EError result = AttachHandle(in_File, replacement);
    if (result != er_ok) {
        return result;
    }
    m_replacedHandle = std::exchange(m_dbHandle, replacement);
    m_replacedId = std::exchange(m_attachmentId, ReadAttachmentId(replacement));
    m_cancel.Attached(m_dbHandle);
    m_databaseDialect = ReadDatabaseDialect();
    return er_ok;
}

short GFirebird::ReadDatabaseDialect() {
    // The answer: the item, its length in two bytes, the value; a database
    // that does not say is taken for dialect 1, the library's own.
    const char items[] = {static_cast<char>(isc_info_db_sql_dialect), static_cast<char>(isc_info_end)};
    char answer[16] = {};
    ISC_STATUS_ARRAY status{};
    if (isc_database_info(status, &m_dbHandle, sizeof items, items, sizeof answer, answer) != 0 ||
        answer[0] != static_cast<char>(isc_info_db_sql_dialect)) {
        return 1;
    }
    const auto length = static_cast<short>(isc_vax_integer(answer + 1, 2));
    if (length < 1 || length > 4) {
        return 1;
    }
    return isc_vax_integer(answer + 3, length) == 3 ? 3 : 1;
}

EError GFirebird::DetachReplaced() {
    const OperationScope operation(*this);
    if (m_replacedHandle == 0) {
        return er_ok;
    }
    NotifyStatementObserver("<detach>");
    m_replacedId = 0;
    if (isc_detach_database(m_status, &m_replacedHandle)) {
        // The attachment is released either way: a detach that fails (the
        // connection is gone) leaves nothing this session could use.
        m_replacedHandle = 0;
        return ReportStatus("Detaching database", er_detach_failed);
    }
    return er_ok;
}

void GFirebird::RestoreReplaced() {
    const OperationScope operation(*this);
    if (m_replacedHandle == 0) {
        return;
    }
    RollbackTransaction();
    ISC_STATUS_ARRAY status{};
    isc_detach_database(status, &m_dbHandle);
    m_dbHandle = std::exchange(m_replacedHandle, 0);
    m_attachmentId = std::exchange(m_replacedId, 0);
    m_cancel.Attached(m_dbHandle);
}

EError GFirebird::DetachDatabase() {
    const OperationScope operation(*this);
    if (m_dbHandle == 0) {
        return er_not_attached;
    }
    // A replaced attachment that the server does not let go is logged, and
    // ends with the process; the current one is detached all the same.
    static_cast<void>(DetachReplaced());
    NotifyStatementObserver("<detach>");
    if (isc_detach_database(m_status, &m_dbHandle)) {
        return ReportStatus("Detaching database", er_detach_failed);
    }
    m_attachmentId = 0;
    m_cancel.Detached();
    return er_ok;
}

EError GFirebird::CreateDatabase(const GSString& in_File) {
    const OperationScope operation(*this);
    if (m_dbHandle != 0) {
        return er_already_attached;
    }
    if (!in_File.empty() && !IsUsableFileName(in_File)) {
        return ReportError(kInvalidFileName, er_create_database_failed);
    }
    const std::string sql = "CREATE DATABASE \"" + DoubleQuotes(in_File.view(), '"') + "\" user '" +
                            DoubleQuotes(SessionSettings::UserName(), '\'') + "' password '" +
                            DoubleQuotes(SessionSettings::Password(), '\'') + "'";
    // The client library takes the length as 16 bits.
    if (sql.size() > 0xFFFF) {
        return ReportError(kInvalidFileName, er_create_database_failed);
    }
    EError result = er_ok;
    if (isc_dsql_execute_immediate(m_status, &m_dbHandle, &m_trHandle, static_cast<unsigned short>(sql.size()),
                                   sql.c_str(), kDialect, nullptr)) {
        if (isc_sqlcode(m_status) == kSqlCodeDatabaseExists) {
            m_logger->Write(Vendra::sv_error, Vendra::GString("Database already exists"));
        }
        // The statement text itself (with the password) is never logged: the
        // record below interprets the status that the rollback leaves.
        isc_rollback_transaction(m_status, &m_trHandle);
        result = ReportStatus("creating database", er_create_database_failed);
    } else {
        isc_commit_transaction(m_status, &m_trHandle);
        isc_detach_database(m_status, &m_dbHandle);
    }
    m_dbHandle = 0;
    m_databaseDialect = 1;
    m_trHandle = 0;
    return result;
}

EError GFirebird::DropDatabase() {
    const OperationScope operation(*this);
    if (m_dbHandle == 0) {
        return er_not_attached;
    }
    if (isc_drop_database(m_status, &m_dbHandle)) {
        return ReportStatus("dropping database", er_drop_database_failed);
    }
    m_attachmentId = 0;
    m_cancel.Detached();
    return er_ok;
}

bool GFirebird::CancelOperation() noexcept { return m_cancel.Cancel(); }

void GFirebird::ReleaseAbortedAttachment() {
    // The connection is gone: the calls fail or succeed at once, and what
    // they leave in their own status is of no use to the caller, who has the
    // failure of the aborted operation.
    ISC_STATUS_ARRAY status{};
    if (m_trHandle != 0) {
        isc_rollback_transaction(status, &m_trHandle);
        m_trHandle = 0;
    }
    for (isc_db_handle* handle : {&m_dbHandle, &m_replacedHandle}) {
        if (*handle != 0) {
            isc_detach_database(status, handle);
            *handle = 0;
        }
    }
    m_attachmentId = 0;
    m_replacedId = 0;
    m_cancel.Detached();
}

bool GFirebird::StartTransaction() {
    const OperationScope operation(*this);
    if (m_dbHandle == 0) {
        return false;
    }
    m_trHandle = 0;
    NotifyStatementObserver("<start>");
    const ISC_STATUS failed =
        isc_start_transaction(m_status, &m_trHandle, 1, &m_dbHandle,
                              static_cast<unsigned short>(sizeof kTransactionOptions), kTransactionOptions);
    if (m_printEngineText) {
        PrintStatus(m_status);
    }
    if (failed != 0) {
        // Not logged, as the statement that follows fails for want of a
        // transaction; but the caller can say why.
        KeepFailure(m_status, "starting transaction");
    }
    return failed == 0;
}

EError GFirebird::CommitTransaction() {
    const OperationScope operation(*this);
    if (m_trHandle == 0) {
        return er_ok;
    }
    NotifyStatementObserver("<commit>");
    if (isc_commit_transaction(m_status, &m_trHandle)) {
        // Not logged, but kept: the caller can tell a user why.
        KeepFailure(m_status, "commit transaction");
        return isc_sqlcode(m_status) == kSqlCodeDuplicateKey ? er_duplicate_key : er_commit_failed;
    }
    return er_ok;
}

bool GFirebird::RollbackTransaction(const char* in_Context) {
    const OperationScope operation(*this);
    if (m_trHandle == 0) {
        return false;
    }
    if (in_Context != nullptr) {
        static_cast<void>(ReportStatus(in_Context, er_unknown));  // it logs; its code is the one given
    }
    NotifyStatementObserver("<rollback>");
    const ISC_STATUS failed = isc_rollback_transaction(m_status, &m_trHandle);
    m_trHandle = 0;
    return failed == 0;
}

EError GFirebird::ReportStatus(const GSString& in_Context, EError in_Code, const ISC_STATUS* in_Failure) {
    char buffer[kMessageBufferSize] = {};
    const ISC_STATUS* cursor = m_status;
    // The bounded form of the interpretation call: the first message, and the
    // cursor moves past it. The log record holds that one; the text for the
    // caller holds every message, since the one that tells a user what
    // happened ("Table unknown", "connection lost to database") is often not
    // the first.
    fb_interpret(buffer, sizeof buffer, &cursor);
    m_logger->Write(Vendra::sv_error, Vendra::GString(GSString(buffer) + " while " + in_Context));
    KeepFailure(in_Failure != nullptr ? in_Failure : m_status, in_Context.view());

    if (cursor[0] == isc_arg_gds && cursor[1] > 0) {
        const auto sqlCode = static_cast<short>(isc_sqlcode(cursor));
        if (m_printEngineText) {
            PrintSqlError(sqlCode, cursor);
        }
        char sqlText[kMessageBufferSize] = {};
        isc_sql_interprete(sqlCode, sqlText, static_cast<short>(sizeof sqlText - 1));
        Vendra::DebugOutputA(std::string(sqlText) + "\r\n");
    }
    return in_Code;
}

void GFirebird::KeepFailure(const ISC_STATUS* in_Status, std::string_view in_Context) {
    // A status without an error (the rollback after a statement that the
    // session refused itself reports one) keeps the text of the real failure.
    if (in_Status[0] == isc_arg_gds && in_Status[1] == 0) {
        return;
    }
    m_lastFailure.clear();
    char message[kMessageBufferSize] = {};
    for (const ISC_STATUS* next = in_Status; fb_interpret(message, sizeof message, &next) > 0;) {
        m_lastFailure += m_lastFailure.empty() ? "" : "; ";
        m_lastFailure += message;
    }
    m_lastFailure += " while ";
    m_lastFailure += in_Context;
}

EError GFirebird::ReportError(const GSString& in_Text, EError in_Code) {
    m_lastFailure = std::string(in_Text.view());
    m_logger->Write(Vendra::sv_error, Vendra::GString(in_Text));
    return in_Code;
}

}  // namespace Orvane::DB

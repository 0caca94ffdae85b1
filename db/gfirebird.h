// The Firebird session (GFirebird) and its prepared statements: one attachment, one transaction, results as codes.
#pragma once

#include <orvane/db/export.h>

#include <ibase.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <orvane/core/glogger.h>
#include <orvane/core/gstring.h>
#include "db/cancel_state.h"
#include "db/eerror.h"
#include "db/ekeyword.h"
#include "db/gparameter.h"
#include "db/gtable.h"
#include "db/row_reader.h"
#include "db/sqlda.h"

namespace Orvane::DB {

using Vendra::GSString;

// One parameter of a prepared statement: its text, or nothing for NULL.
using GTextParameter = std::optional<std::string_view>;

// A statement with input parameters, prepared by GFirebird::PrepareStatement
// and executed by GFirebird::ExecutePrepared. It owns its statement handle
// (dropped when the object goes), its input descriptor area and the buffer
// that the parameters' values are copied into. Each execution passes each
// parameter as text (the server converts it to the column's type as it
// converts a string literal) or in its own type (GParameter).
class ORVANE_DB_EXPORT GPreparedStatement {
public:
    ~GPreparedStatement();
    GPreparedStatement(const GPreparedStatement&) = delete;
    GPreparedStatement& operator=(const GPreparedStatement&) = delete;

    // Number of parameters ('?') the server found in the statement.
    std::size_t ParameterCount() const;
    // What the server described for each parameter, in order.
    const std::vector<GParameterDescription>& DescribedParameters() const { return m_Described; }

private:
    friend class GFirebird;
    GPreparedStatement() = default;
    // Gives parameter in_Index the nullable type in_Type with room for
    // in_Length bytes (a text's room only grows) and the scale in_Scale, and
    // drops the buffer when the layout changes; LayOut makes it again.
    void Shape(std::size_t in_Index, short in_Type, std::size_t in_Length, short in_Scale = 0);
    void LayOut();

    isc_stmt_handle m_Handle = 0;
    Sqlda m_Input;
    std::unique_ptr<char[]> m_Buffer;
    std::vector<GParameterDescription> m_Described;
    // The statement text split at its parameter markers, for the text that
    // the statement observer receives for each execution.
    std::vector<std::string> m_Pieces;
    std::string m_Trace;
};

// What a session's owner chooses for it.
struct GSessionOptions {
    // The folder of the log file "database_fb.log"; empty: the working
    // directory.
    Vendra::GString logFolder;
    // Whether the client library's diagnostics of a failure are printed on
    // the console (Vendra::ConsoleOutput: standard error, or the host's
    // sink). Off: they are in the log and in LastFailure only.
    bool printEngineText = false;
};

// The session through which the library talks to one Firebird database: one
// database handle, at most one open transaction, the client library's status
// vector, a log writer for "database_fb.log" (in the working directory, or
// the folder of the options) and the keyword table. Every failure involving
// the server is written to the log once; results are codes, never
// exceptions. All SQL runs in dialect 1, except where SetDatabaseDialect
// asks for the database's own.
class ORVANE_DB_EXPORT GFirebird {
public:
    explicit GFirebird(const GSessionOptions& in_Options = {});
    GFirebird(const GFirebird&) = delete;
    GFirebird& operator=(const GFirebird&) = delete;

    // Starts a transaction; false when not attached or the server refused
    // (the reason is kept in LastFailure, not logged).
    virtual bool StartTransaction();
    // Commits the open transaction; er_ok when none is open. er_duplicate_key
    // when a unique index refused the rows, er_commit_failed otherwise.
    virtual EError CommitTransaction();
    // Attaches to the database file with the user, password and connect
    // timeout of SessionSettings.
    virtual EError AttachDatabase(const GSString& in_File);
    // Detaches from the database (and from the attachment that an
    // AttachReplacement replaced, when it is still there); er_not_attached
    // when not attached.
    virtual EError DetachDatabase();
    // Runs one statement in a transaction of its own, committed on success
    // and rolled back on failure. A query leaves its rows in out_Result.
    virtual EError QueryOwnTransaction(const GSString& in_Sql, GTable& out_Result);
    // QueryOwnTransaction without rows to keep.
    virtual EError Execute(const GSString& in_Sql);
    // Runs the statements in order in the open transaction; the first failure
    // rolls it back and is returned. Commits nothing.
    virtual EError QueryBatch(const std::vector<GSString>& in_Statements, GTable& out_Result);
    // Creates the database file with the user and password of SessionSettings,
    // then detaches; AttachDatabase opens it. er_already_attached when attached.
    virtual EError CreateDatabase(const GSString& in_File);
    // Drops the attached database file; the session is detached afterwards.
    virtual EError DropDatabase();
    // Destroying a session detaches, commits and rolls back nothing.
    virtual ~GFirebird();

    // Runs one statement inside the caller's open transaction; never commits
    // or rolls back. A query leaves its rows in out_Result.
    EError QueryTransaction(const GSString& in_Sql, GTable& out_Result);
    // Runs a query (a SELECT) inside the caller's open transaction and hands
    // its columns and then each row to io_Reader as it is fetched, with no
    // result table in between: the same checks, results and log records as
    // QueryTransaction gives a SELECT, and every other statement is refused
    // (er_invalid_query, logged). A reader that stops the query ends it with
    // er_ok; the statement is dropped on every path.
    EError QueryRows(const GSString& in_Sql, GRowReader& io_Reader);
    // Prepares a statement with '?' parameters in the open transaction;
    // out_Statement holds it on success and is empty otherwise. The statement
    // observer receives the text once.
    EError PrepareStatement(const GSString& in_Sql, std::unique_ptr<GPreparedStatement>& out_Statement);
    // Executes the prepared statement in the open transaction with one text
    // per parameter, in order. The observer receives "<execute> " and the
    // statement with each parameter written as a string literal (or NULL);
    // that text is built only while an observer is set.
    // A text longer than 32767 bytes is refused before anything is sent,
    // except for a parameter that the server described as a blob: a text
    // for such a parameter is written as a new blob of any length first. A
    // row that a unique index refuses gives er_duplicate_key, every other
    // failure er_execute_failed; both are logged as "executing query".
    EError ExecutePrepared(GPreparedStatement& io_Statement, const std::vector<GTextParameter>& in_Parameters);
    // The same with each parameter in its own type: a value that the column
    // refuses fails as its text would (the same codes and log records). The
    // observer receives NULL, or each value as a string literal: a text as
    // above, a number as its shortest text that reads back as the same value
    // ('0.1', '-0', '3.4028235e+38'), a timestamp as 'YYYY-MM-DD HH:MM:SS'
    // with the fraction up to its last digit that is not 0. A float or
    // double that is not a finite number is refused before anything is sent
    // ("A parameter is not a finite number while executing query",
    // er_execute_failed): the server would store it.
    EError ExecutePrepared(GPreparedStatement& io_Statement, std::span<const GParameter> in_Parameters);
    // ExecutePrepared with each parameter in its own type, for an attempt
    // whose failure the caller answers by doing the same work another way
    // (running a block's rows one at a time). The observer receives the
    // statement as above and the result codes are the same. A failure that
    // the values or the statement caused is neither logged nor kept for
    // LastFailure, and out_Retry is true; one that another run would meet as
    // well (the operation was cancelled, the connection is lost or shut
    // down) is reported as ExecutePrepared reports it, and out_Retry is
    // false.
    EError TryExecutePrepared(GPreparedStatement& io_Statement, std::span<const GParameter> in_Parameters,
                              bool& out_Retry);
    // Drops the statement; the pointer is empty afterwards.
    void FreeStatement(std::unique_ptr<GPreparedStatement>& io_Statement);

    // Runs one INSERT, UPDATE or DELETE inside the caller's open transaction
    // and gives the number of rows it inserted, changed or deleted. A
    // statement that means what it says only when it changes exactly one row
    // (an UPDATE that takes a record over only in the state it was read in)
    // is judged by that number. The observer, the refusals and the result
    // codes are those of QueryTransaction; out_Rows is 0 on failure.
    EError ExecuteCounted(const GSString& in_Sql, std::int64_t& out_Rows);

    // The number the server gave this attachment (CURRENT_CONNECTION,
    // MON$ATTACHMENT_ID), read when it attached; 0 when not attached.
    std::int64_t AttachmentId() const noexcept { return m_attachmentId; }

    // Attaches to in_File again as a new attachment while the current one
    // stays attached, and makes the new one current: statements run on it
    // from now on. The one before stays until DetachReplaced, or becomes
    // current again by RestoreReplaced, so that what the old attachment
    // holds can be handed to the new one without a moment in which neither
    // exists. An open transaction of the old one is rolled back first.
    // Without a current attachment it is AttachDatabase. On failure the old
    // attachment stays current. er_already_attached while a replaced one is
    // still there.
    EError AttachReplacement(const GSString& in_File);
    // Detaches the attachment that AttachReplacement replaced; er_ok when
    // there is none.
    EError DetachReplaced();
    // Detaches the new attachment and makes the replaced one current again;
    // nothing when there is none.
    void RestoreReplaced();

    // Rolls back the open transaction, first logging the status vector with
    // in_Context when one is given. False when no transaction was open or the
    // rollback call failed; the transaction handle is 0 afterwards.
    bool RollbackTransaction(const char* in_Context = nullptr);

    // The text of the last failure this session logged, empty when none was
    // logged since the last ClearLastFailure: every message of the client
    // library's status, joined by "; ", then " while " and the context (the
    // log record itself keeps only the first message), or the session's own
    // text; a failed start of a transaction, which is not logged, is kept
    // too ("... while starting transaction"). Callers that report a failure
    // to a user pass it on, since the log file is emptied by the next session.
    const std::string& LastFailure() const noexcept { return m_lastFailure; }
    // Forgets the last failure.
    void ClearLastFailure() noexcept { m_lastFailure.clear(); }

    // Cancels the operation under way on this session; the one member that
    // may be called from another thread while the session is in use (from
    // any number of threads, at any time, also while the session attaches or
    // detaches). Escalates:
    // - The first request during an operation asks the server to cancel
    //   (fb_cancel_raise): a statement that the server is running fails at
    //   once with "operation was cancelled", logged and returned as any
    //   refused statement is; the session stays attached and usable.
    // - Each further request during the same operation aborts the connection
    //   (fb_cancel_abort): the call that waits returns at once with an error
    //   ("Error reading data from the connection", "connection shutdown"),
    //   and when the operation has ended the session releases the attachment
    //   and is detached: statements give er_not_attached, AttachDatabase may
    //   be called again. A server that does not answer (stopped, or cut off)
    //   never reads a raise, so only the second request gets the caller back.
    // An attach cannot be cancelled (there is no attachment yet): the connect
    // timeout of the session settings bounds it. False when no operation is
    // under way, nothing is attached, or the client library refused the
    // request.
    bool CancelOperation() noexcept;

    // The SQL dialect of the attached database, 1 or 3, read when it was
    // attached; 1 when none is.
    short DatabaseDialect() const noexcept { return m_databaseDialect; }
    // While set, statements are prepared and run in the attached database's
    // own dialect instead of dialect 1: for the statements whose text means
    // the same in both (no string literal, no quoted name) and that name
    // column types only dialect 3 has (BIGINT, DATE, TIME, NUMERIC of 10
    // digits or more), such as a save's CREATE TABLE and its EXECUTE BLOCK.
    void SetDatabaseDialect(bool in_Use) noexcept { m_useDatabaseDialect = in_Use; }

    // The eight keywords of statement classification.
    static KeywordTable MakeKeywordTable();
    // Code of the text's first word (up to the first space), looked up upper-cased.
    static EKeyword Classify(const KeywordTable& in_Keywords, const GSString& in_Text);
    // Code of the word after the first space.
    static EKeyword ClassifySecondWord(const KeywordTable& in_Keywords, const GSString& in_Text);
    // SQL type code (or sub type of a scaled integer) to column type: a DATE
    // becomes dt_datetime (its midnight), INT64 dt_int64, BOOLEAN dt_boolean,
    // TIME dt_time. Text, blobs and scaled integers are typed by more than
    // their code (statement execution looks at the character set, the blob
    // sub type and the scale).
    static EDataType ToDataType(short in_Code);

private:
    EKeyword Classify(const GSString& in_Text) const { return Classify(m_keywords, in_Text); }
    EKeyword ClassifySecondWord(const GSString& in_Text) const { return ClassifySecondWord(m_keywords, in_Text); }

    // Both forms of ExecutePrepared and TryExecutePrepared: in_At(i) gives
    // parameter i as a GParameter. With io_Retry non-null, a failure that
    // another run need not meet is left unlogged, LastFailure as it was, and
    // *io_Retry set.
    template <typename ParameterAt>
    EError ExecuteParameters(GPreparedStatement& io_Statement, std::size_t in_Count, const ParameterAt& in_At,
                             bool* io_Retry = nullptr);

    friend class FieldDecoder;

    // What every statement meets first: the statement observer is told, and
    // a text with a zero byte or one that creates or drops a database is
    // refused (logged, er_invalid_query). er_ok to go on.
    EError RefuseStatement(const GSString& in_Sql);
    EError ExecuteImmediate(const char* in_Sql, const char* in_Context, EError in_Code);
    // Attaches a handle with the settings' user, password and timeout.
    EError AttachHandle(const GSString& in_File, isc_db_handle& out_Handle);
    // CURRENT_CONNECTION of an attachment, 0 when it cannot be read.
    static std::int64_t ReadAttachmentId(isc_db_handle in_Handle);
    // Prepares, executes and fetches a query, handing its rows to io_Reader.
    EError ExecuteSelect(const char* in_Sql, GRowReader& io_Reader);
    // The text of a dt_utf8 column's value as UTF-8; a text blob is read in
    // the open transaction.
    bool ReadText(const XSQLVAR& in_Var, std::string& out_Utf8);

    // The dialect the next statement is prepared or run in.
    short StatementDialect() const noexcept { return m_useDatabaseDialect ? m_databaseDialect : short{1}; }
    short ReadDatabaseDialect();

    // Marks one public operation, for CancelOperation; the outermost one
    // releases the attachment when a cancel aborted its connection.
    class OperationScope {
    public:
        explicit OperationScope(GFirebird& in_Session) : m_Session(in_Session) { m_Session.m_cancel.Begin(); }
        ~OperationScope() {
            if (m_Session.m_cancel.End()) {
                m_Session.ReleaseAbortedAttachment();
            }
        }
        OperationScope(const OperationScope&) = delete;
        OperationScope& operator=(const OperationScope&) = delete;

    private:
        GFirebird& m_Session;
    };
    void ReleaseAbortedAttachment();

    // Logs the first message of the status vector with the context and keeps
    // every message of in_Failure (the status vector when null) for
    // LastFailure.
    EError ReportStatus(const GSString& in_Context, EError in_Code, const ISC_STATUS* in_Failure = nullptr);
    EError ReportError(const GSString& in_Text, EError in_Code);
    // Every message of in_Status, " while " and the context, for LastFailure.
    void KeepFailure(const ISC_STATUS* in_Status, std::string_view in_Context);

    isc_db_handle m_dbHandle = 0;
    std::int64_t m_attachmentId = 0;
    // The attachment that AttachReplacement replaced, until it goes.
    isc_db_handle m_replacedHandle = 0;
    std::int64_t m_replacedId = 0;
    std::unique_ptr<Vendra::GLogger> m_logger;
    isc_tr_handle m_trHandle = 0;
    ISC_STATUS_ARRAY m_status{};
    KeywordTable m_keywords;
    std::string m_lastFailure;
    bool m_printEngineText = false;
    GCancelState m_cancel;
    short m_databaseDialect = 1;
    bool m_useDatabaseDialect = false;
};

}  // namespace Orvane::DB

#include "interchange/engine_message.h"

#include <fmt/format.h>

#include <initializer_list>

namespace Orvane::Interchange {

namespace {

struct Pattern {
    std::initializer_list<std::string_view> texts;  // any of them
    EngineCause cause;
    const char* words;
};

// In order: where a failure's messages hold several of these texts, the
// first one here names the cause best (a full disk before the failed write
// it caused, a lock before the open it failed). The texts are the engine's
// own, as Firebird 3 writes them.
const Pattern kPatterns[] = {
    {{"operation was cancelled"}, EngineCause::Cancelled, "the operation was cancelled"},
    {{"No space left on device", "Disk quota exceeded"},
     EngineCause::DiskFull,
     "the disk holding the database is full"},
    {{"Database already opened with engine instance", "during \"lock\" operation"},
     EngineCause::InUse,
     "another process has the database open: the embedded engine lets one process at a time use a file"},
    {{"no permission for read-write access"},
     EngineCause::ReadOnly,
     "the engine cannot write to the file: the file, its folder or its disk is read-only"},
    {{"is not a valid database", "appears corrupt", "unsupported on-disk structure"},
     EngineCause::NotADatabase,
     "not a Firebird database, or a damaged one"},
    // "write", and "write_retry" for a write tried again.
    {{"during \"write"}, EngineCause::WriteFailed, "the engine could not write to the database file"},
    {{"during \"read"}, EngineCause::ReadFailed, "the engine could not read the file as a database"},
    {{"during \"open\" operation"}, EngineCause::OpenFailed, "the engine cannot open the file"},
    {{"Invalid connection string", "Cannot transliterate character"},
     EngineCause::PathNotConvertible,
     "the path's characters cannot be converted for the engine (the locale's character set does not hold them)"},
    {{"user name and password are not defined"},
     EngineCause::LoginRefused,
     "the server refused the user name or password (ISC_USER, ISC_PASSWORD)"},
    {{"Unable to complete network request", "Failed to establish a connection", "Connection refused"},
     EngineCause::ServerUnreachable,
     "the server cannot be reached (is it running?)"},
    {{"Error reading data from the connection", "Error writing data to the connection", "connection shutdown",
      "connection lost"},
     EngineCause::ConnectionLost,
     "the connection to the server was lost"},
    {{"lock time-out on wait transaction", "deadlock", "lock conflict on no wait transaction", "is in use"},
     EngineCause::Busy,
     "another user keeps the table in use; the engine waited for it in vain"},
    {{"new record size of"},
     EngineCause::RowTooWide,
     "a row would be too wide: Firebird keeps at most 64 KB of column data per row"},
    {{"Token unknown"}, EngineCause::ReservedWord, "a column name is an SQL reserved word"},
    {{"exceeds the maximum length"},
     EngineCause::DefinitionTooLong,
     "the table's definition is longer than the engine takes (too many columns)"},
    {{"Implementation limit exceeded"}, EngineCause::LimitExceeded, "a limit of the engine was exceeded"},
    {{"attempt to store duplicate value"}, EngineCause::Duplicate, "a unique index would hold the same key twice"},
    {{"conversion error from string", "arithmetic exception, numeric overflow, or string truncation",
      "validation error"},
     EngineCause::ValueRefused,
     "the engine refused a value"},
    {{"unsuccessful metadata update"},
     EngineCause::DefinitionRefused,
     "the engine refused to change the table's definition"},
    {{"Dynamic SQL Error"}, EngineCause::StatementRefused, "the engine refused an SQL statement"},
};

}  // namespace

EngineMessage ReadEngineMessage(std::string_view detail) {
    for (const Pattern& pattern : kPatterns) {
        for (std::string_view text : pattern.texts) {
            if (detail.find(text) != std::string_view::npos) {
                return {pattern.cause, pattern.words};
            }
        }
    }
    return {};
}

std::string EngineCauseText(const EngineMessage& message, std::string_view detail) {
    if (detail.empty()) {
        return message.words;
    }
    // What the library itself refused names the column or the index, and is
    // no message of the engine's.
    if (detail.starts_with("column ") || detail.starts_with("index ")) {
        return std::string(detail);
    }
    if (message.words.empty()) {
        return fmt::format("Firebird: {}", detail);
    }
    return fmt::format("{} (Firebird: {})", message.words, detail);
}

}  // namespace Orvane::Interchange

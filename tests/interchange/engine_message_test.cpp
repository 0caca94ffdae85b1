// Reading the engine's failure texts as causes: the first message alone (as
// the library passes it on now) and the whole list of messages of a
// failure, where the most telling one decides.
#include "interchange/engine_message.h"

#include <gtest/gtest.h>

namespace Orvane::Interchange {
namespace {

TEST(ReadEngineMessage, TellsTheCommonCausesApart) {
    const struct {
        const char* detail;
        EngineCause cause;
    } cases[] = {
        {"no permission for read-write access to database /d/ro.fdb while attach database", EngineCause::ReadOnly},
        {"I/O error during \"lock\" operation for file \"a.fdb\" while attach database", EngineCause::InUse},
        {"I/O error during \"lock\" operation for file \"a.fdb\"; Database already opened with engine instance, "
         "incompatible with current",
         EngineCause::InUse},
        {"file /d/x.fdb is not a valid database while attach database", EngineCause::NotADatabase},
        {"database file appears corrupt (/d/r.fdb) while attach database", EngineCause::NotADatabase},
        {"I/O error during \"read\" operation for file \"/d/t.fdb\" while attach database", EngineCause::ReadFailed},
        // A full disk decides over the failed write that it caused.
        {"I/O error during \"write\" operation for file \"/d/s.fdb\" while executing query", EngineCause::WriteFailed},
        {"I/O error during \"write_retry\" operation for file \"/d/s.fdb\" while executing query",
         EngineCause::WriteFailed},
        {"I/O error during \"write\" operation for file \"/d/s.fdb\"; Error while trying to write to file; No space "
         "left on device while executing query",
         EngineCause::DiskFull},
        {"operation was cancelled while executing query", EngineCause::Cancelled},
        {"Unable to complete network request to host \"localhost\". while attach database",
         EngineCause::ServerUnreachable},
        {"Your user name and password are not defined. Ask your database administrator to set up a Firebird login. "
         "while attach database",
         EngineCause::LoginRefused},
        {"Error reading data from the connection. while executing query", EngineCause::ConnectionLost},
        {"lock time-out on wait transaction; unsuccessful metadata update; object TABLE \"T\" is in use while commit "
         "transaction",
         EngineCause::Busy},
        {"unsuccessful metadata update; new record size of 96010 bytes is too big; TABLE WIDE while commit transaction",
         EngineCause::RowTooWide},
        {"unsuccessful metadata update while commit transaction", EngineCause::DefinitionRefused},
        {"Dynamic SQL Error; SQL error code = -104; Token unknown - line 1, column 40; ORDER while executing query",
         EngineCause::ReservedWord},
        {"Dynamic SQL Error; SQL error code = -104; String literal with 178890 bytes exceeds the maximum length of "
         "65535 bytes while executing query",
         EngineCause::DefinitionTooLong},
        {"Dynamic SQL Error while executing query", EngineCause::StatementRefused},
        {"conversion error from string \"abc\" while executing query", EngineCause::ValueRefused},
        {"attempt to store duplicate value (visible to active transactions) in unique index \"T_A\" while commit "
         "transaction",
         EngineCause::Duplicate},
        {"Invalid connection string while attach database", EngineCause::PathNotConvertible},
        {"something the tool has never seen", EngineCause::Unknown},
        {"", EngineCause::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadEngineMessage(c.detail).cause, c.cause) << c.detail;
    }
}

TEST(EngineCauseText, GivesThePlainWordsAndQuotesTheEngine) {
    const std::string detail = "no permission for read-write access to database /d/ro.fdb while attach database";
    EXPECT_EQ(EngineCauseText(ReadEngineMessage(detail), detail),
              "the engine cannot write to the file: the file, its folder or its disk is read-only (Firebird: " +
                  detail + ")");
    EXPECT_EQ(EngineCauseText(ReadEngineMessage("odd failure"), "odd failure"), "Firebird: odd failure");
    EXPECT_EQ(EngineCauseText(ReadEngineMessage(""), ""), "");
}

}  // namespace
}  // namespace Orvane::Interchange

#pragma once

#include <string>
#include <string_view>

namespace Orvane::Interchange {

// What the engine's text of a failure (an exception's Detail(): the
// engine's messages and the step, "... while attach database") says the
// cause was, as far as its wording tells the causes apart reliably.
enum class EngineCause {
    Unknown,
    Cancelled,
    DiskFull,
    InUse,     // another process has the file open
    ReadOnly,  // the engine could open the file for reading only
    NotADatabase,
    WriteFailed,
    ReadFailed,
    OpenFailed,
    PathNotConvertible,
    LoginRefused,
    ServerUnreachable,
    ConnectionLost,
    Busy,  // a lock the engine waited for in vain
    RowTooWide,
    ReservedWord,
    DefinitionTooLong,
    LimitExceeded,
    Duplicate,
    ValueRefused,
    DefinitionRefused,
    StatementRefused,
};

struct EngineMessage {
    EngineCause cause = EngineCause::Unknown;
    std::string words;  // the cause in plain words; empty when Unknown
};

EngineMessage ReadEngineMessage(std::string_view detail);

// The cause as a message says it: "plain words (Firebird: DETAIL)", DETAIL
// alone when its cause is not known, empty for an empty detail; a detail of
// the library's own refusals ("column PRICE: ...", "index I covers ...") as
// it stands.
std::string EngineCauseText(const EngineMessage& message, std::string_view detail);

}  // namespace Orvane::Interchange

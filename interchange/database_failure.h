#pragma once

#include "interchange/engine_message.h"

#include <orvane/authoring/dberror.h>
#include <orvane/platform/exceptions.h>

#include <string>

namespace Orvane::Interchange {

// Why an operation on the database at `path` failed, as a message says it.
struct FailureCause {
    EngineCause cause = EngineCause::Unknown;
    std::string text;  // empty when nothing is known
};

// Reads the cause from the exception: cancelled when a signal asked for it
// (Interruption), otherwise what the engine said (Detail()). A write that
// failed, or a failure of which the engine said nothing, on a local file
// system without room left is a full disk.
FailureCause CauseOf(const Orvane::Platform::Exception& error, const std::string& path);

// The cause's text, or `fallback` when nothing is known.
std::string CauseText(const Orvane::Platform::Exception& error, const std::string& path, const std::string& fallback);

// CauseText with the fallback that the exception itself gives: what its
// DBError means for a DataException, its message for any other.
std::string FailureText(const Orvane::Platform::Exception& error, const std::string& path);

}  // namespace Orvane::Interchange

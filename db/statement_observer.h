// A process-wide hook that sees every statement text and transaction event of every session; tests record traces with
// it.
#pragma once

// An internal header, neither installed nor exported from a shared library:
// the library's tests link the static libraries.

#include <functional>
#include <string_view>

namespace Orvane::DB {

// A hook for tests: called with every statement text that enters
// GFirebird::QueryTransaction (before it is classified) and with the event
// words "<start>", "<commit>", "<rollback>", "<attach>" and "<detach>", each
// just before the matching client call. Process-wide, not synchronised;
// none by default.
using StatementObserver = std::function<void(std::string_view)>;

// Sets the observer; an empty function removes it.
void SetStatementObserver(StatementObserver in_Observer);

// True when an observer is set, so that a caller builds a text only for it.
bool HasStatementObserver();

// Passes the text to the observer, if one is set.
void NotifyStatementObserver(std::string_view in_Text);

}  // namespace Orvane::DB

#pragma once

#include <string>
#include <string_view>

namespace Orvane::Interchange {

// Longest name the Firebird catalog holds for a table, column or index.
inline constexpr std::size_t kMaxIdentifierLength = 31;

// True for a plain identifier: an ASCII letter followed by ASCII letters,
// digits, "_" and "$". Only such names reach a statement of the library.
bool IsPlainIdentifier(std::string_view name);

// True for the names of the database's own tables and indices: those with
// "RDB$" anywhere, and Firebird's monitoring and security tables ("MON$...",
// "SEC$..."). Takes an upper-case name.
bool IsSystemTableName(std::string_view upperName);

// Checks `name` as the name of a `what` ("table", "column", "index") and
// returns it upper-cased, the form in which the database keeps it. Refuses
// names that are not plain identifiers, are too long, or are system names
// (IsSystemTableName), which the database keeps for its own tables.
std::string CheckedIdentifier(std::string_view what, std::string_view name,
                              std::size_t maxLength = kMaxIdentifierLength);

// Quotes `text` for an error message, so that blanks and empty names show.
std::string Quoted(std::string_view text);

}  // namespace Orvane::Interchange

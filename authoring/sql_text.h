// The statement builder through which caller text enters a statement only as a checked identifier or a quoted literal.
#pragma once

// An internal header (not installed); ORVANE_AUTHORING_EXPORT marks what the library's own
// tests and tool reach in a shared build.
#include <orvane/authoring/export.h>

#include <optional>
#include <string_view>

#include <orvane/platform/string.h>

namespace Orvane::Data {

// True for an ASCII letter followed by ASCII letters, digits, "_" and "$":
// the only names the library writes where a statement needs an identifier.
ORVANE_AUTHORING_EXPORT bool IsPlainIdentifier(std::u16string_view in_Name);

// in_Text between two in_Delimiter characters, each in_Delimiter inside it
// written twice. Nothing when the text holds a unit that the narrow statement
// text cannot carry unchanged (U+0000, or anything above U+00FF, which the
// narrowing to 8 bits would turn into another character, possibly the
// delimiter itself).
ORVANE_AUTHORING_EXPORT std::optional<Platform::String> QuoteLiteral(std::u16string_view in_Text,
                                                                     char16_t in_Delimiter);

// One statement text, built piece by piece. Caller text enters only through
// Identifier, Literal and CatalogName; a piece that cannot be written safely
// makes the whole statement unwritable, and an unwritable statement is never
// sent (the step that would send it counts as a failed statement).
class ORVANE_AUTHORING_EXPORT SqlText {
public:
    SqlText() = default;
    explicit SqlText(std::u16string_view in_Text) : m_Text(in_Text) {}

    // The library's own text, unchanged.
    SqlText& Raw(std::u16string_view in_Text);
    // A table, column or index name in an identifier position: written only
    // when it is a plain identifier, unchanged (the database folds it).
    SqlText& Identifier(std::u16string_view in_Name);
    // A value literal with its delimiter doubled inside.
    SqlText& Literal(std::u16string_view in_Text, char16_t in_Delimiter = u'"');
    // A table or index name compared with a catalog column: upper-cased and
    // written as a literal between double quotes.
    SqlText& CatalogName(const Platform::String& in_Name);
    // Appends another statement piece (its writability included).
    SqlText& Append(const SqlText& in_Other);

    // Marks a statement that runs in the database's own SQL dialect: one
    // without a literal or a quoted name, whose text means the same in both
    // dialects, that names column types only dialect 3 has (a CREATE TABLE,
    // an EXECUTE BLOCK). A Literal or CatalogName makes it unwritable.
    SqlText& InDatabaseDialect();
    bool RunsInDatabaseDialect() const { return m_DatabaseDialect; }

    bool Writable() const { return m_Writable; }
    // The text so far; meaningful only while Writable().
    const Platform::String& Text() const { return m_Text; }

private:
    Platform::String m_Text;
    bool m_Writable = true;
    bool m_DatabaseDialect = false;
    bool m_Quoted = false;  // a literal or a catalog name was written
};

}  // namespace Orvane::Data

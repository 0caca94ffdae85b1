// Recognises CREATE DATABASE and DROP DATABASE by the first two words, past comments, as Firebird 3 reads them.
#include "db/database_statement.h"

#include "core/text_rules.h"

#include <array>
#include <string>

namespace Orvane::DB {

namespace {

bool IsWhiteSpace(char in_Char) { return in_Char == ' ' || in_Char == '\t' || in_Char == '\n' || in_Char == '\r'; }

bool IsWordChar(char in_Char) {
    return (in_Char >= 'A' && in_Char <= 'Z') || (in_Char >= 'a' && in_Char <= 'z') ||
           (in_Char >= '0' && in_Char <= '9') || in_Char == '_' || in_Char == '$';
}

// How a comment stands between two pieces of text.
enum class Comments { Separate, Join };

// The first two words, upper-cased; a word is empty when the text ends, or
// holds something other than white space, comments and word characters,
// before it. An unterminated block comment ends the text (the server refuses
// such a statement).
std::array<std::string, 2> LeadingWords(std::string_view in_Sql, Comments in_Comments) {
    std::array<std::string, 2> words;
    std::size_t word = 0;
    std::size_t i = 0;
    // Ends the word under way, if any; false once both words are read.
    const auto endWord = [&] {
        if (!words[word].empty()) {
            ++word;
        }
        return word < words.size();
    };
    while (i < in_Sql.size()) {
        const std::string_view rest = in_Sql.substr(i);
        if (rest.starts_with("/*")) {
            const std::size_t close = rest.find("*/", 2);
            if (close == std::string_view::npos) {
                break;
            }
            i += close + 2;
        } else if (rest.starts_with("--")) {
            const std::size_t lineEnd = rest.find('\n', 2);
            i = lineEnd == std::string_view::npos ? in_Sql.size() : i + lineEnd + 1;
        } else if (IsWordChar(rest[0])) {
            words[word].push_back(Vendra::AsciiUpper(rest[0]));
            ++i;
            continue;
        } else if (IsWhiteSpace(rest[0])) {
            ++i;
            if (!endWord()) {
                break;
            }
            continue;
        } else {
            break;
        }
        // After a comment.
        if (in_Comments == Comments::Separate && !endWord()) {
            break;
        }
    }
    return words;
}

EDatabaseStatement Of(const std::array<std::string, 2>& in_Words) {
    if (in_Words[0] == "CREATE" && (in_Words[1] == "DATABASE" || in_Words[1] == "SCHEMA")) {
        return ds_create;
    }
    if (in_Words[0] == "DROP" && in_Words[1] == "DATABASE") {
        return ds_drop;
    }
    return ds_none;
}

}  // namespace

EDatabaseStatement DatabaseStatementOf(std::string_view in_Sql) {
    const EDatabaseStatement separated = Of(LeadingWords(in_Sql, Comments::Separate));
    return separated != ds_none ? separated : Of(LeadingWords(in_Sql, Comments::Join));
}

}  // namespace Orvane::DB

// Statement classification over arbitrary text. Checks properties that hold
// for any input: the code is one of the known ones; a text without a space
// has no words; the second word is the first word of the rest; a keyword
// answer means the first word is that keyword in any ASCII letter case.
// The database-statement reading does not change with a comment and a line
// break in front or with the letter case, and it refuses at least what the
// first and second word refuse. Then the whole statement path of a session
// that is not attached: a refused statement (a zero byte, a database
// statement, no space, TABLE or DATABASE first) gives er_invalid_query, every
// other one er_not_attached, and the result table is always emptied.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "db/database_statement.h"
#include <orvane/db/gfirebird.h>

namespace {

void Require(bool in_Condition) {
    if (!in_Condition) {
        std::abort();
    }
}

const DB::KeywordTable& Keywords() {
    static const DB::KeywordTable table = DB::GFirebird::MakeKeywordTable();
    return table;
}

std::string AsciiUpper(std::string in_Text) {
    for (char& c : in_Text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return in_Text;
}

// Flips the case of every ASCII letter.
std::string SwapCase(std::string in_Text) {
    for (char& c : in_Text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return in_Text;
}

void CheckClassification(const std::string& in_Text) {
    using DB::GFirebird;
    const Vendra::GSString text(std::string_view{in_Text});
    const DB::EKeyword first = GFirebird::Classify(Keywords(), text);
    const DB::EKeyword second = GFirebird::ClassifySecondWord(Keywords(), text);
    Require(first <= DB::kw_other && second <= DB::kw_other);

    const DB::EDatabaseStatement statement = DB::DatabaseStatementOf(in_Text);
    Require(statement <= DB::ds_drop);
    Require(DB::DatabaseStatementOf("/* c */\n" + in_Text) == statement);
    Require(DB::DatabaseStatementOf(SwapCase(in_Text)) == statement);
    if (first == DB::kw_create && second == DB::kw_database)
        Require(statement == DB::ds_create);
    if (first == DB::kw_drop && second == DB::kw_database)
        Require(statement == DB::ds_drop);

    const std::size_t space = in_Text.find(' ');
    if (space == std::string::npos) {
        Require(first == DB::kw_no_space && second == DB::kw_no_space);
        return;
    }
    const std::string rest = in_Text.substr(space + 1);
    Require(second == GFirebird::Classify(Keywords(), Vendra::GSString(std::string_view{rest})));
    Require(first == GFirebird::Classify(Keywords(), Vendra::GSString(std::string_view{SwapCase(in_Text)})));

    const std::string word = AsciiUpper(in_Text.substr(0, space));
    const auto entry = Keywords().find(word);
    Require(first == (entry == Keywords().end() ? DB::kw_other : entry->second));
}

// The session's log goes to /dev/null: the fuzzer runs in a scratch
// directory whose "database_fb.log" is a link to it.
DB::GFirebird& DetachedSession() {
    static DB::GFirebird* session = [] {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("orvane-fuzz-classify-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        std::error_code ec;
        std::filesystem::remove(dir / "database_fb.log", ec);
        std::filesystem::create_symlink("/dev/null", dir / "database_fb.log");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::current_path(ignored), ignored);
        });
        return new DB::GFirebird();
    }();
    return *session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckClassification(text);

    DB::GTable result;
    result.AddCol(Vendra::GSString("OLD"), DB::dt_int32, 4);
    result.AddRow();
    const DB::EError code = DetachedSession().QueryTransaction(Vendra::GSString(std::string_view{text}), result);
    const DB::EKeyword first = DB::GFirebird::Classify(Keywords(), Vendra::GSString(std::string_view{text}));
    const bool refused = text.find('\0') != std::string::npos || DB::DatabaseStatementOf(text) != DB::ds_none ||
                         first == DB::kw_no_space || first == DB::kw_table || first == DB::kw_database;
    Require(code == (refused ? DB::er_invalid_query : DB::er_not_attached));
    Require(result.ColCount() == 0 && result.RowCount() == 0);
    return 0;
}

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
#include "db/gfirebird.h"

namespace {

void Require(bool in_Condition) {
    if (!in_Condition) {
        std::abort();
    }
}

const Orvane::DB::KeywordTable& Keywords() {
    static const Orvane::DB::KeywordTable table = Orvane::DB::GFirebird::MakeKeywordTable();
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
    using Orvane::DB::GFirebird;
    const Orvane::Vendra::GSString text(std::string_view{in_Text});
    const Orvane::DB::EKeyword first = GFirebird::Classify(Keywords(), text);
    const Orvane::DB::EKeyword second = GFirebird::ClassifySecondWord(Keywords(), text);
    Require(first <= Orvane::DB::kw_other && second <= Orvane::DB::kw_other);

    const Orvane::DB::EDatabaseStatement statement = Orvane::DB::DatabaseStatementOf(in_Text);
    Require(statement <= Orvane::DB::ds_drop);
    Require(Orvane::DB::DatabaseStatementOf("/* c */\n" + in_Text) == statement);
    Require(Orvane::DB::DatabaseStatementOf(SwapCase(in_Text)) == statement);
    if (first == Orvane::DB::kw_create && second == Orvane::DB::kw_database)
        Require(statement == Orvane::DB::ds_create);
    if (first == Orvane::DB::kw_drop && second == Orvane::DB::kw_database)
        Require(statement == Orvane::DB::ds_drop);

    const std::size_t space = in_Text.find(' ');
    if (space == std::string::npos) {
        Require(first == Orvane::DB::kw_no_space && second == Orvane::DB::kw_no_space);
        return;
    }
    const std::string rest = in_Text.substr(space + 1);
    Require(second == GFirebird::Classify(Keywords(), Orvane::Vendra::GSString(std::string_view{rest})));
    Require(first == GFirebird::Classify(Keywords(), Orvane::Vendra::GSString(std::string_view{SwapCase(in_Text)})));

    const std::string word = AsciiUpper(in_Text.substr(0, space));
    const auto entry = Keywords().find(word);
    Require(first == (entry == Keywords().end() ? Orvane::DB::kw_other : entry->second));
}

// The session's log goes to /dev/null: the fuzzer runs in a scratch
// directory whose "database_fb.log" is a link to it.
Orvane::DB::GFirebird& DetachedSession() {
    static Orvane::DB::GFirebird* session = [] {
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
        return new Orvane::DB::GFirebird();
    }();
    return *session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckClassification(text);

    Orvane::DB::GTable result;
    result.AddCol(Orvane::Vendra::GSString("OLD"), Orvane::DB::dt_int32, 4);
    result.AddRow();
    const Orvane::DB::EError code =
        DetachedSession().QueryTransaction(Orvane::Vendra::GSString(std::string_view{text}), result);
    const Orvane::DB::EKeyword first =
        Orvane::DB::GFirebird::Classify(Keywords(), Orvane::Vendra::GSString(std::string_view{text}));
    const bool refused =
        text.find('\0') != std::string::npos || Orvane::DB::DatabaseStatementOf(text) != Orvane::DB::ds_none ||
        first == Orvane::DB::kw_no_space || first == Orvane::DB::kw_table || first == Orvane::DB::kw_database;
    Require(code == (refused ? Orvane::DB::er_invalid_query : Orvane::DB::er_not_attached));
    Require(result.ColCount() == 0 && result.RowCount() == 0);
    return 0;
}

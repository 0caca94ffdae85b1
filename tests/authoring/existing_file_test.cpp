// An 8-bit file made by an earlier version of the library (committed under
// fixtures/): it loads to the same values and a save of what was loaded
// runs the same statements and leaves the same rows, byte for byte, as that
// version's did. Set ORVANE_RECORD_EXISTING_FILE to a folder to write the
// expected texts there with the library as it is built (after a deliberate
// change of what a save runs), from the file in that folder; the file itself
// is made only when the folder has none.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "authoring_fixture.h"
#include <orvane/platform/data_table.h>

namespace Platform = Orvane::Platform;

namespace AuthoringTest {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = EXISTING_FILE_FIXTURES;
constexpr char kFile[] = "latin1_tables.fdb";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Text that uses every byte of Latin-1 above ASCII that a value can hold,
// the control characters 0x80 to 0x9F among them.
Platform::String HighBytes(char16_t from, char16_t to) {
    Platform::String text;
    for (char16_t c = from; c <= to; ++c)
        text.push_back(c);
    return text;
}

// The file as the earlier version made it: a table of 8-bit text of both
// kinds beside a number, a string-table column and a unique index.
void MakeFile(const std::string& path) {
    auto db = GAuthoring::Create(Platform::FromUtf8(path));
    ASSERT_NE(db, nullptr);
    Platform::DataTable table = MakeTable(u"PEOPLE",
                                          {{u"ID", DataType::Int32},
                                           {u"NAME", DataType::String, 40},
                                           {u"CODE", DataType::CharArray, 6},
                                           {u"NOTE", DataType::String, 200},
                                           {u"LABEL", DataType::UInt32}},
                                          {{Value(1), Value(u"Zoë Ødegård"), Value(Platform::CharArray{u"ÆØÅ"}),
                                            Value(HighBytes(0x80, 0xBF)), Value(uint32_t{10})},
                                           {Value(2), Value(u"ÿ\u00A0end "), Value(Platform::CharArray{u"a b"}),
                                            Value(HighBytes(0xC0, 0xFF)), Value(uint32_t{11})},
                                           {Value(3), Value(), Value(), Value(u"plain 'quote' \"double\""), Value()}});
    const Indices indices = {MakeIndex(u"PEOPLE_ID", {u"ID"}, true)};
    db->Save(table, &indices);
}

// The rows as isql-fb shows them: with no character set of its own, it
// gives the stored bytes.
std::string IsqlRows(const std::string& path) {
    return Isql(path,
                "SET LIST ON;\nSELECT ID, NAME, CODE, NOTE, OCTET_LENGTH(NAME), OCTET_LENGTH(CODE), "
                "OCTET_LENGTH(NOTE), LABEL FROM PEOPLE ORDER BY ID;\n");
}

TEST(ExistingFileTest, LoadsAndSavesAsTheEarlierVersionDid) {
    TestSupport::ScopedTempDir dir;
    const std::string path = TestSupport::DatabasePath(dir.path(), kFile);
    const char* record = std::getenv("ORVANE_RECORD_EXISTING_FILE");
    // Recording keeps a committed file and makes one only where none is.
    const fs::path source = fs::path(record != nullptr ? record : kFixtures.c_str()) / (std::string(kFile) + ".gz");
    if (!fs::exists(source)) {
        ASSERT_NE(record, nullptr) << source;
        MakeFile(path);
        // Kept compressed: most of a new file's pages are empty.
        ASSERT_EQ(std::system(("gzip -9 -n -c '" + (dir / kFile).string() + "' > '" +
                               (fs::path(record) / kFile).string() + ".gz'")
                                  .c_str()),
                  0);
    } else {
        ASSERT_EQ(std::system(("gzip -d -c '" + source.string() + "' > '" + (dir / kFile).string() + "'").c_str()), 0);
    }

    // A server that runs as another user opens the copy too.
    fs::permissions(dir / kFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);

    std::string loaded;
    std::string saved;
    std::string statements;
    {
        auto db = std::make_unique<GAuthoring>(Platform::FromUtf8(path));
        loaded = Snapshot(*db, u"PEOPLE");
        auto table = db->Table(u"PEOPLE");
        StatementTrace trace;
        const Indices indices = db->Indices(u"PEOPLE");
        db->Save(*table, &indices);
        // The number of an attachment depends on how many the file saw.
        const std::regex attachment("ATTACHMENT_ID=[0-9]+");
        for (const auto& statement : trace.Statements())
            statements += std::regex_replace(statement, attachment, "ATTACHMENT_ID=<number>") + "\n";
        saved = Snapshot(*db, u"PEOPLE");
    }
    const std::string rows = IsqlRows(path);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"loaded.txt", loaded}, {"saved.txt", saved}, {"save_trace.txt", statements}, {"isql_rows.txt", rows}};
    for (const auto& [name, text] : expected) {
        if (record != nullptr) {
            WriteFile(fs::path(record) / ("latin1_" + name), text);
        } else {
            EXPECT_EQ(text, ReadFile(kFixtures / ("latin1_" + name))) << name;
        }
    }
}

}  // namespace
}  // namespace AuthoringTest

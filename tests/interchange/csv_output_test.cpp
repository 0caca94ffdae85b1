// CSV reading with the line numbers that errors report, and the output
// formats that show, export and the listings print.
#include "interchange/csv_reader.h"
#include "interchange/output_format.h"
#include "interchange/interchange_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace Orvane::Interchange {
namespace {

// The text of a file that the test writes in its own directory.
class CsvFileText {
public:
    explicit CsvFileText(const std::string& text) { std::ofstream(m_Path, std::ios::binary) << text; }
    ~CsvFileText() { std::filesystem::remove(m_Path); }
    CsvFileText(const CsvFileText&) = delete;
    CsvFileText& operator=(const CsvFileText&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path =
        std::filesystem::temp_directory_path() / ("orvane_csv_" + std::to_string(::getpid()) + ".csv");
};

// Text parsed whole and the same text read from a file one record at a
// time: the reader of an import must see what the parser sees.
CsvFile Parsed(const std::string& text, bool fromFile) {
    if (!fromFile) {
        return ParseCsv(text, ',', "t.csv");
    }
    const CsvFileText file(text);
    CsvReader reader = CsvReader::FromFile(file.Path(), ',');
    CsvFile csv{reader.Header(), {}};
    CsvRecord record;
    while (reader.Next(record)) {
        csv.rows.push_back(record);
    }
    return csv;
}

TEST(ParseCsv, KeepsFieldsExactlyAndNumbersRecordsByTheirFirstLine) {
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "read from a file" : "parsed text");
        const CsvFile csv = Parsed(
            "\xEF\xBB\xBF"
            " id , name\r\n"
            "1,\"two\nlines\"\r\n"
            "\n"
            "2,\"say \"\"hi\"\"\"\n"
            "3, padded \n"
            "4,",
            fromFile);
        EXPECT_EQ(csv.header, (std::vector<std::string>{"id", "name"}));
        ASSERT_EQ(csv.rows.size(), 4u);
        EXPECT_EQ(csv.rows[0].fields[1], "two\nlines");
        EXPECT_EQ(csv.rows[0].line, 2u);
        EXPECT_EQ(csv.rows[1].line, 5u);  // after the quoted line break and a blank line
        EXPECT_EQ(csv.rows[1].fields[1], "say \"hi\"");
        EXPECT_EQ(csv.rows[2].fields[1], " padded ");  // blanks are data
        EXPECT_EQ(csv.rows[3].fields[1], "");
    }
}

TEST(ParseCsv, NamesTheLineOfEveryProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"a,b\n1,2\n3,\"x\"y\n", "t.csv, line 3: malformed quoting"},
        {"a,b\n1,2\n3\n", "t.csv, line 3: 1 fields, but the header line has 2"},
        {"a,b\n1,2\n3,\"open\n\n", "t.csv, line 3: a quoted field is not closed"},
        {"a,b\n1,\xFF\n", "t.csv, line 2: the text is not valid UTF-8"},
        {"", "t.csv: the file is empty"},
    };
    for (const Case& c : cases) {
        try {
            ParseCsv(c.text, ',', "t.csv");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InterchangeError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
        // From a file, the message names the file's path for "t.csv".
        try {
            Parsed(c.text, true);
            ADD_FAILURE() << "accepted from a file: " << c.text;
        } catch (const InterchangeError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(std::string(c.message).substr(5)), std::string::npos) << message;
        }
    }
}

Grid Sample() {
    return Grid{
        {"ID", "NAME"},
        {{GridCell{"7", false, true}, GridCell{"Lamp, \"big\""}}, {GridCell{"12", false, true}, GridCell{"", true}}}};
}

std::string Written(OutputFormat format) {
    std::ostringstream out;
    WriteGrid(out, Sample(), format);
    return out.str();
}

TEST(WriteGrid, WritesEachFormat) {
    EXPECT_EQ(Written(OutputFormat::Table),
              "ID  NAME\n"
              "--  -----------\n"
              " 7  Lamp, \"big\"\n"
              "12  NULL\n");
    EXPECT_EQ(Written(OutputFormat::Csv),
              "ID,NAME\n"
              "7,\"Lamp, \"\"big\"\"\"\n"
              "12,\n");
    EXPECT_EQ(Written(OutputFormat::Json),
              "[\n"
              "  {\"ID\": 7, \"NAME\": \"Lamp, \\\"big\\\"\"},\n"
              "  {\"ID\": 12, \"NAME\": null}\n"
              "]\n");
}

TEST(WriteGrid, JsonWritesNumbersAsNumbersAndNaNAndInfinitiesAsStrings) {
    const Grid grid{{"X"},
                    {{GridCell{"-0", false, true}},
                     {GridCell{"1e+308", false, true}},
                     {GridCell{"NaN", false, true}},
                     {GridCell{"-Infinity", false, true}}}};
    std::ostringstream out;
    WriteGrid(out, grid, OutputFormat::Json);
    EXPECT_EQ(out.str(), "[\n  {\"X\": -0},\n  {\"X\": 1e+308},\n  {\"X\": \"NaN\"},\n  {\"X\": \"-Infinity\"}\n]\n");
}

TEST(WriteGrid, JsonEscapesControlCharactersAndRefusesTextThatIsNotUtf8) {
    const Grid grid{{"T"}, {{GridCell{"a\"b\\c\n\t\x01 \xC3\xA9"}}}};
    std::ostringstream out;
    WriteGrid(out, grid, OutputFormat::Json);
    EXPECT_EQ(out.str(), "[\n  {\"T\": \"a\\\"b\\\\c\\n\\t\\u0001 \xC3\xA9\"}\n]\n");
    // A lone surrogate as the platform's UTF-8 writes it: no JSON can hold it.
    const Grid lone{{"T"}, {{GridCell{"x\xED\xA0\x80"}}}};
    std::ostringstream refused;
    EXPECT_THROW(WriteGrid(refused, lone, OutputFormat::Json), InterchangeError);
}

TEST(WriteGrid, CsvOutputReadsBackUnchanged) {
    const Grid grid{{"T"}, {{GridCell{" lead"}}, {GridCell{"a;b"}}, {GridCell{"x\r\ny"}}, {GridCell{"\"q\""}}}};
    std::ostringstream out;
    WriteGrid(out, grid, OutputFormat::Csv, ';');
    const CsvFile csv = ParseCsv(out.str(), ';', "out.csv");
    ASSERT_EQ(csv.rows.size(), grid.rows.size());
    for (std::size_t r = 0; r < grid.rows.size(); ++r) {
        EXPECT_EQ(csv.rows[r].fields[0], grid.rows[r][0].text);
    }
}

}  // namespace
}  // namespace Orvane::Interchange

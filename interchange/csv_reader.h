#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Interchange {

// One record of a CSV file: its fields (UTF-8 text, exactly as written, the
// quotes removed), which of them are NULL (an unquoted empty field; "" is
// the empty text) and the line of the file on which it begins (1-based).
struct CsvRecord {
    std::size_t line = 0;
    std::vector<std::string> fields;
    std::vector<bool> nulls;  // as many as fields, or none: no field is NULL

    bool IsNull(std::size_t in_Field) const { return in_Field < nulls.size() && nulls[in_Field]; }
};

// A CSV file with a header line: the header's field names and every record
// after it. Every record has as many fields as the header.
struct CsvFile {
    std::vector<std::string> header;
    std::vector<CsvRecord> rows;
};

// Reads CSV records one at a time, so that a reader of a large file holds
// one record instead of the file's text. The header is read when the reader
// is made; the rules and errors are those of ParseCsv below, each error
// raised when the reader reaches its line.
class CsvReader {
public:
    // Over text that outlives the reader.
    static CsvReader FromText(std::string_view text, char delimiter, const std::string& source);
    // Over a file, read through a buffer as the records are asked for; a file
    // that cannot be opened or read is a InterchangeError.
    static CsvReader FromFile(const std::filesystem::path& path, char delimiter);

    CsvReader(CsvReader&&) noexcept;
    CsvReader& operator=(CsvReader&&) noexcept;
    ~CsvReader();

    const std::vector<std::string>& Header() const;
    // The next record after the header into `record`; false at the end.
    bool Next(CsvRecord& record);

    class Source;
    class State;

private:
    explicit CsvReader(std::unique_ptr<State> state);
    std::unique_ptr<State> m_State;
};

// Parses CSV text (RFC 4180 quoting, "\n" or "\r\n" line ends, blank lines
// skipped, a UTF-8 byte-order mark ignored). Blanks inside fields are kept;
// blanks around header names are trimmed. Throws InterchangeError naming `source`
// and the line for a line that does not parse, a record whose field count
// differs from the header's, text that is not UTF-8, or a missing header.
CsvFile ParseCsv(std::string_view text, char delimiter, const std::string& source);

// Reads and parses a CSV file; a file that cannot be read is a InterchangeError.
CsvFile ReadCsvFile(const std::filesystem::path& path, char delimiter);

// Appends `field` to `out` as one CSV field, quoted only where it must be:
// around quotes, line breaks, the delimiter and blanks at either end.
void AppendCsvField(std::string& out, std::string_view field, char delimiter);
// Appends a text value of a table as one CSV field: as AppendCsvField, and
// an empty text as "", since an unquoted empty field is NULL (which is
// appended as nothing at all).
void AppendCsvValue(std::string& out, std::string_view value, char delimiter);

}  // namespace Orvane::Interchange

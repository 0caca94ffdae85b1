#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneTool {

// One record of a CSV file: its fields (UTF-8 text, exactly as written, the
// quotes removed) and the line of the file on which it begins (1-based).
struct CsvRecord {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

// A CSV file with a header line: the header's field names and every record
// after it. Every record has as many fields as the header.
struct CsvFile {
    std::vector<std::string> header;
    std::vector<CsvRecord> rows;
};

// Parses CSV text (RFC 4180 quoting, "\n" or "\r\n" line ends, blank lines
// skipped, a UTF-8 byte-order mark ignored). Blanks inside fields are kept;
// blanks around header names are trimmed. Throws ToolError naming `source`
// and the line for a line that does not parse, a record whose field count
// differs from the header's, text that is not UTF-8, or a missing header.
CsvFile ParseCsv(std::string_view text, char delimiter, const std::string& source);

// Reads and parses a CSV file; a file that cannot be read is a ToolError.
CsvFile ReadCsvFile(const std::filesystem::path& path, char delimiter);

// Appends `field` to `out` as one CSV field, quoted only where it must be.
void AppendCsvField(std::string& out, std::string_view field, char delimiter);

}  // namespace OrvaneTool

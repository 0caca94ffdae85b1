#include "tools/csv_reader.h"

#include "tools/tool_error.h"
#include "tools/utf8.h"

#include <csv.h>
#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace OrvaneTool {

namespace {

// Blanks are data: libcsv would otherwise strip them around unquoted fields.
int NoSpaces(unsigned char) { return 0; }

// Collects the records that libcsv reports, with the line each begins on.
class RecordCollector {
public:
    explicit RecordCollector(const std::string& source) : m_Source(source) {}

    // libcsv is C: its callbacks must not throw, so a problem is kept and
    // raised once csv_parse has returned.
    static void OnField(void* data, std::size_t length, void* self) {
        auto* collector = static_cast<RecordCollector*>(self);
        if (collector->m_Problem.empty()) {
            collector->m_Fields.emplace_back(data ? static_cast<const char*>(data) : "", data ? length : 0);
        }
    }

    static void OnRecordEnd(int, void* self) {
        auto* collector = static_cast<RecordCollector*>(self);
        if (collector->m_Problem.empty()) {
            collector->EndRecord();
        }
    }

    void ThrowIfProblem() const {
        if (!m_Problem.empty()) {
            throw ToolError(m_Problem);
        }
    }

    // Called before each physical line is fed; a line that is not blank and
    // arrives while no record is open starts a new record.
    void BeginLine(std::size_t line, std::string_view text) {
        m_Line = line;
        if (m_StartLine == 0 && text.find_first_not_of("\r\n") != std::string_view::npos) {
            m_StartLine = line;
        }
    }

    std::size_t OpenRecordLine() const { return m_StartLine != 0 ? m_StartLine : m_Line; }
    CsvFile& File() { return m_File; }
    bool HeaderSeen() const { return m_HeaderSeen; }

private:
    void EndRecord() {
        CsvRecord record{OpenRecordLine(), std::move(m_Fields)};
        m_Fields.clear();
        m_StartLine = 0;
        for (const std::string& field : record.fields) {
            if (!IsValidUtf8(field)) {
                m_Problem = fmt::format("{}, line {}: the text is not valid UTF-8", m_Source, record.line);
                return;
            }
        }
        if (!m_HeaderSeen) {
            m_HeaderSeen = true;
            for (std::string& name : record.fields) {
                const auto first = name.find_first_not_of(" \t");
                const auto last = name.find_last_not_of(" \t");
                name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
            }
            m_File.header = std::move(record.fields);
            return;
        }
        if (record.fields.size() != m_File.header.size()) {
            m_Problem = fmt::format("{}, line {}: {} fields, but the header line has {}", m_Source, record.line,
                                    record.fields.size(), m_File.header.size());
            return;
        }
        m_File.rows.push_back(std::move(record));
    }

    const std::string& m_Source;
    CsvFile m_File;
    std::vector<std::string> m_Fields;
    std::size_t m_Line = 0;
    std::size_t m_StartLine = 0;
    bool m_HeaderSeen = false;
    std::string m_Problem;
};

// Owns a libcsv parser for its lifetime.
class Parser {
public:
    explicit Parser(char delimiter) {
        if (csv_init(&m_Parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) {
            throw ToolError("out of memory while starting the CSV reader");
        }
        csv_set_delim(&m_Parser, static_cast<unsigned char>(delimiter));
        csv_set_space_func(&m_Parser, NoSpaces);
    }
    ~Parser() { csv_free(&m_Parser); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    csv_parser* get() { return &m_Parser; }

private:
    csv_parser m_Parser{};
};

std::string ParseProblem(csv_parser* parser) {
    const int error = csv_error(parser);
    if (error == CSV_EPARSE) {
        return "malformed quoting (a quote inside an unquoted field, or text after a closing quote)";
    }
    return csv_strerror(error);
}

}  // namespace

CsvFile ParseCsv(std::string_view text, char delimiter, const std::string& source) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    Parser parser(delimiter);
    RecordCollector collector(source);
    std::size_t line = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t end = text.find('\n', position);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view piece = text.substr(position, next - position);
        ++line;
        collector.BeginLine(line, piece);
        const std::size_t parsed = csv_parse(parser.get(), piece.data(), piece.size(), RecordCollector::OnField,
                                             RecordCollector::OnRecordEnd, &collector);
        collector.ThrowIfProblem();
        if (parsed != piece.size()) {
            throw ToolError(fmt::format("{}, line {}: {}", source, line, ParseProblem(parser.get())));
        }
        position = next;
    }
    const int finished = csv_fini(parser.get(), RecordCollector::OnField, RecordCollector::OnRecordEnd, &collector);
    collector.ThrowIfProblem();
    if (finished != 0) {
        throw ToolError(fmt::format("{}, line {}: a quoted field is not closed before the end of the file", source,
                                    collector.OpenRecordLine()));
    }
    if (!collector.HeaderSeen()) {
        throw ToolError(fmt::format("{}: the file is empty; a header line with the column names is needed", source));
    }
    return std::move(collector.File());
}

CsvFile ReadCsvFile(const std::filesystem::path& path, char delimiter) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        throw ToolError(fmt::format("{}: is a directory, not a CSV file", path.string()));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ToolError(fmt::format("{}: cannot read the file: {}", path.string(), std::strerror(errno)));
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        throw ToolError(fmt::format("{}: cannot read the file: {}", path.string(), std::strerror(errno)));
    }
    return ParseCsv(content.str(), delimiter, path.string());
}

void AppendCsvField(std::string& out, std::string_view field, char delimiter) {
    const bool needsQuotes = field.find_first_of(std::string{'"', '\r', '\n', delimiter}) != std::string_view::npos ||
                             (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!needsQuotes) {
        out.append(field);
        return;
    }
    // csv_write quotes the field and doubles the quotes inside it; it needs
    // at most two bytes per byte plus the two enclosing quotes.
    std::string quoted(field.size() * 2 + 2, '\0');
    quoted.resize(csv_write(quoted.data(), quoted.size(), field.data(), field.size()));
    out.append(quoted);
}

}  // namespace OrvaneTool

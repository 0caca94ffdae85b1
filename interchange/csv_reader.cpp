#include "interchange/csv_reader.h"

#include "interchange/interchange_error.h"
#include "interchange/utf8_text.h"

#include <csv.h>
#include <fmt/format.h>

#include <cerrno>
#include <deque>
#include <cstring>
#include <fstream>
#include <optional>

namespace Orvane::Interchange {

namespace {

// Blanks are data: libcsv would otherwise strip them around unquoted fields.
int NoSpaces(unsigned char) { return 0; }

// Collects the records that libcsv reports, with the line each begins on,
// until the reader takes them.
class RecordCollector {
public:
    explicit RecordCollector(const std::string& source) : m_Source(source) {}

    // libcsv is C: its callbacks must not throw, so a problem is kept and
    // raised once csv_parse has returned.
    static void OnField(void* data, std::size_t length, void* self) {
        auto* collector = static_cast<RecordCollector*>(self);
        if (collector->m_Problem.empty()) {
            // An unquoted empty field comes as a null pointer.
            collector->m_Fields.emplace_back(data ? static_cast<const char*>(data) : "", data ? length : 0);
            collector->m_Nulls.push_back(data == nullptr);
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
            throw InterchangeError(m_Problem);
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
    const std::vector<std::string>& Header() const { return m_Header; }
    bool HeaderSeen() const { return m_HeaderSeen; }
    bool Take(CsvRecord& record) {
        if (m_Pending.empty()) {
            return false;
        }
        record = std::move(m_Pending.front());
        m_Pending.pop_front();
        return true;
    }

private:
    void EndRecord() {
        CsvRecord record{OpenRecordLine(), std::move(m_Fields), std::move(m_Nulls)};
        m_Fields.clear();
        m_Nulls.clear();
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
            m_Header = std::move(record.fields);
            return;
        }
        if (record.fields.size() != m_Header.size()) {
            m_Problem = fmt::format("{}, line {}: {} fields, but the header line has {}", m_Source, record.line,
                                    record.fields.size(), m_Header.size());
            return;
        }
        m_Pending.push_back(std::move(record));
    }

    const std::string& m_Source;
    std::vector<std::string> m_Header;
    std::deque<CsvRecord> m_Pending;
    std::vector<std::string> m_Fields;
    std::vector<bool> m_Nulls;
    std::size_t m_Line = 0;
    std::size_t m_StartLine = 0;
    bool m_HeaderSeen = false;
    std::string m_Problem;
};

// Owns a libcsv parser for its lifetime.
class Parser {
public:
    explicit Parser(char delimiter) {
        if (csv_init(&m_Parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL | CSV_EMPTY_IS_NULL) != 0) {
            throw InterchangeError("out of memory while starting the CSV reader");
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

// Where the physical lines come from: each with its line end, the last one
// perhaps without.
class CsvReader::Source {
public:
    virtual ~Source() = default;
    // The next line into `line`; false at the end.
    virtual bool NextLine(std::string_view& line) = 0;
};

namespace {

class TextSource : public CsvReader::Source {
public:
    explicit TextSource(std::string_view text) : m_Text(text) {}
    bool NextLine(std::string_view& line) override {
        if (m_Position >= m_Text.size()) {
            return false;
        }
        const std::size_t end = m_Text.find('\n', m_Position);
        const std::size_t next = end == std::string_view::npos ? m_Text.size() : end + 1;
        line = m_Text.substr(m_Position, next - m_Position);
        m_Position = next;
        return true;
    }

private:
    std::string_view m_Text;
    std::size_t m_Position = 0;
};

class FileSource : public CsvReader::Source {
public:
    explicit FileSource(const std::filesystem::path& path) : m_Path(path.string()), m_In(path, std::ios::binary) {
        if (!m_In) {
            throw InterchangeError(fmt::format("{}: cannot read the file: {}", m_Path, std::strerror(errno)));
        }
    }
    bool NextLine(std::string_view& line) override {
        if (!std::getline(m_In, m_Line)) {
            if (m_In.bad()) {
                throw InterchangeError(fmt::format("{}: cannot read the file: {}", m_Path, std::strerror(errno)));
            }
            return false;
        }
        if (!m_In.eof()) {
            m_Line += '\n';  // getline drops it
        }
        line = m_Line;
        return true;
    }

private:
    std::string m_Path;
    std::ifstream m_In;
    std::string m_Line;
};

}  // namespace

// The parser, its collector and the lines they are fed from.
class CsvReader::State {
public:
    State(std::unique_ptr<Source> source, char delimiter, std::string name)
        : m_Name(std::move(name)), m_Source(std::move(source)), m_Parser(delimiter), m_Collector(m_Name) {
        while (!m_Collector.HeaderSeen() && Feed()) {
        }
        if (!m_Collector.HeaderSeen()) {
            throw InterchangeError(
                fmt::format("{}: the file is empty; a header line with the column names is needed", m_Name));
        }
    }

    const std::vector<std::string>& Header() const { return m_Collector.Header(); }

    bool Next(CsvRecord& record) {
        while (!m_Collector.Take(record)) {
            if (!Feed()) {
                return false;
            }
        }
        return true;
    }

private:
    // Feeds one more line to the parser, or ends the parse; false once the
    // parse has ended.
    bool Feed() {
        if (m_Finished) {
            return false;
        }
        std::string_view piece;
        if (!m_Source->NextLine(piece)) {
            m_Finished = true;
            const int finished =
                csv_fini(m_Parser.get(), RecordCollector::OnField, RecordCollector::OnRecordEnd, &m_Collector);
            m_Collector.ThrowIfProblem();
            if (finished != 0) {
                throw InterchangeError(
                    fmt::format("{}, line {}: a quoted field is not closed before the end of the file", m_Name,
                                m_Collector.OpenRecordLine()));
            }
            return true;  // the last record may have come with the end
        }
        if (m_Line == 0 && piece.substr(0, 3) == "\xEF\xBB\xBF") {
            piece.remove_prefix(3);
        }
        ++m_Line;
        m_Collector.BeginLine(m_Line, piece);
        const std::size_t parsed = csv_parse(m_Parser.get(), piece.data(), piece.size(), RecordCollector::OnField,
                                             RecordCollector::OnRecordEnd, &m_Collector);
        m_Collector.ThrowIfProblem();
        if (parsed != piece.size()) {
            throw InterchangeError(fmt::format("{}, line {}: {}", m_Name, m_Line, ParseProblem(m_Parser.get())));
        }
        return true;
    }

    std::string m_Name;
    std::unique_ptr<Source> m_Source;
    Parser m_Parser;
    RecordCollector m_Collector;
    std::size_t m_Line = 0;
    bool m_Finished = false;
};

CsvReader::CsvReader(std::unique_ptr<State> state) : m_State(std::move(state)) {}
CsvReader::CsvReader(CsvReader&&) noexcept = default;
CsvReader& CsvReader::operator=(CsvReader&&) noexcept = default;
CsvReader::~CsvReader() = default;

CsvReader CsvReader::FromText(std::string_view text, char delimiter, const std::string& source) {
    return CsvReader(std::make_unique<State>(std::make_unique<TextSource>(text), delimiter, source));
}

CsvReader CsvReader::FromFile(const std::filesystem::path& path, char delimiter) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        throw InterchangeError(fmt::format("{}: is a directory, not a CSV file", path.string()));
    }
    return CsvReader(std::make_unique<State>(std::make_unique<FileSource>(path), delimiter, path.string()));
}

const std::vector<std::string>& CsvReader::Header() const { return m_State->Header(); }

bool CsvReader::Next(CsvRecord& record) { return m_State->Next(record); }

namespace {

CsvFile ReadAll(CsvReader reader) {
    CsvFile file{reader.Header(), {}};
    CsvRecord record;
    while (reader.Next(record)) {
        file.rows.push_back(std::move(record));
    }
    return file;
}

}  // namespace

CsvFile ParseCsv(std::string_view text, char delimiter, const std::string& source) {
    return ReadAll(CsvReader::FromText(text, delimiter, source));
}

CsvFile ReadCsvFile(const std::filesystem::path& path, char delimiter) {
    return ReadAll(CsvReader::FromFile(path, delimiter));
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

void AppendCsvValue(std::string& out, std::string_view value, char delimiter) {
    if (value.empty()) {
        out += "\"\"";
        return;
    }
    AppendCsvField(out, value, delimiter);
}

}  // namespace Orvane::Interchange

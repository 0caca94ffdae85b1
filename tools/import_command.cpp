// The import command: a CSV file with a header line becomes a table of the
// database, new or in place of the table of that name.
#include "tools/commands.h"
#include "interchange/table_names.h"
#include "interchange/stop_request.h"
#include "tools/database_file.h"
#include "interchange/identifier.h"
#include "tools/interruption.h"
#include "tools/progress_bar.h"
#include "tools/save_failure.h"
#include "interchange/table_builder.h"
#include "interchange/interchange_error.h"
#include "interchange/type_inference.h"

#include <orvane/platform/exceptions.h>
#include <orvane/platform/string.h>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace Platform = Orvane::Platform;

namespace OrvaneTool {

using namespace Orvane::Interchange;

namespace {

using Orvane::Data::DataIndex;

// A save builds the new table under the table's name plus 8 characters, and
// the catalog keeps at most 31.
constexpr std::size_t kMaxTableNameLength = kMaxIdentifierLength - 8;

struct IndexDefinition {
    std::string name;
    std::vector<std::string> columns;
    bool unique = false;
};

// Splits "NAME=VALUE" as given to `option`.
std::pair<std::string, std::string> SplitAssignment(const std::string& option, const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size()) {
        throw InterchangeError(fmt::format("{} {}: expected NAME=VALUE", option, Quoted(text)),
                               InterchangeError::kUsage);
    }
    return {text.substr(0, equals), text.substr(equals + 1)};
}

std::size_t ColumnPosition(const std::vector<std::string>& header, const std::string& option,
                           const std::string& column) {
    const std::string name = CheckedIdentifier("column", column);
    const auto found = std::find(header.begin(), header.end(), name);
    if (found == header.end()) {
        throw InterchangeError(fmt::format("{} names column {}, which the CSV file does not have", option, name));
    }
    return static_cast<std::size_t>(found - header.begin());
}

std::vector<std::string> CheckedHeader(const std::vector<std::string>& fields, const std::string& source) {
    std::vector<std::string> names;
    for (const std::string& field : fields) {
        std::string name;
        try {
            name = CheckedIdentifier("column", field);
        } catch (const InterchangeError& error) {
            throw InterchangeError(fmt::format("{}, line 1: {}", source, error.what()));
        }
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            throw InterchangeError(fmt::format("{}, line 1: column {} appears twice", source, name));
        }
        names.push_back(std::move(name));
    }
    return names;
}

// The column types: given by --type or --string-table, else as guessed from
// every field of the column.
std::vector<ImportColumn> ColumnTypes(const ImportOptions& options, const std::vector<ColumnTypeGuess>& guesses,
                                      const std::vector<std::string>& header) {
    std::vector<std::optional<ColumnType>> given(header.size());
    auto give = [&](const std::string& option, const std::string& column, ColumnType type) {
        const std::size_t position = ColumnPosition(header, option, column);
        if (given[position]) {
            throw InterchangeError(fmt::format("column {} is given a type twice", header[position]),
                                   InterchangeError::kUsage);
        }
        given[position] = type;
    };
    for (const std::string& assignment : options.types) {
        const auto [column, typeText] = SplitAssignment("--type", assignment);
        const auto type = ParseColumnType(typeText);
        if (!type) {
            throw InterchangeError(fmt::format("--type {}: unknown type {}; use one of: {}", assignment,
                                               Quoted(typeText), AcceptedTypeWords()),
                                   InterchangeError::kUsage);
        }
        give("--type", column, *type);
    }
    for (const std::string& column : options.stringTables) {
        give("--string-table", column, ColumnType{ColumnKind::string_table});
    }
    std::vector<ImportColumn> columns;
    for (std::size_t c = 0; c < header.size(); ++c) {
        columns.push_back({header[c], given[c] ? *given[c] : guesses[c].Result(), !given[c]});
    }
    return columns;
}

std::vector<IndexDefinition> IndexDefinitions(const ImportOptions& options, const std::vector<std::string>& header) {
    std::vector<IndexDefinition> definitions;
    auto add = [&](const std::string& option, const std::string& text, bool unique) {
        const auto [name, list] = SplitAssignment(option, text);
        IndexDefinition definition{CheckedIdentifier("index", name), {}, unique};
        for (const IndexDefinition& other : definitions) {
            if (other.name == definition.name) {
                throw InterchangeError(fmt::format("index {} is defined twice", definition.name),
                                       InterchangeError::kUsage);
            }
        }
        std::size_t start = 0;
        while (start <= list.size()) {
            const std::size_t comma = std::min(list.find(',', start), list.size());
            const std::string column =
                header[ColumnPosition(header, option + " " + definition.name, list.substr(start, comma - start))];
            if (std::find(definition.columns.begin(), definition.columns.end(), column) != definition.columns.end()) {
                throw InterchangeError(fmt::format("index {} names column {} twice", definition.name, column),
                                       InterchangeError::kUsage);
            }
            definition.columns.push_back(column);
            start = comma + 1;
        }
        definitions.push_back(std::move(definition));
    };
    for (const std::string& text : options.uniqueIndices) {
        add("--unique", text, true);
    }
    for (const std::string& text : options.indices) {
        add("--index", text, false);
    }
    return definitions;
}

// Index names are global in a database: one that another table uses would
// make the save fail late, with a cause that does not name the index. A
// table whose indices cannot be read (the library refuses to describe some
// kinds of index) is passed over: its names are checked by the save.
void CheckIndexNamesFree(Orvane::Data::GAuthoring& database, const std::string& file, const std::string& table,
                         const std::vector<IndexDefinition>& definitions) {
    if (definitions.empty()) {
        return;
    }
    for (const std::string& other : UserTableNames(database)) {
        if (other == table) {
            continue;
        }
        std::vector<std::shared_ptr<DataIndex>> indices;
        try {
            indices = database.Indices(Platform::FromUtf8(other));
        } catch (const Platform::Exception&) {
            StopRequest::ThrowIfRequested("; nothing was changed");
            continue;
        }
        StopRequest::ThrowIfRequested("; nothing was changed");  // a cancelled listing is empty
        for (const auto& index : indices) {
            const std::string name = Platform::ToUtf8(index->Name());
            for (const IndexDefinition& definition : definitions) {
                if (definition.name == name) {
                    throw InterchangeError(fmt::format(
                        "{}: index name {} is used by table {} already; nothing was changed", file, name, other));
                }
            }
        }
    }
}

// The CSV file, read twice: once for the column types, once for the rows, so
// that neither its text nor its records stay beside the table. What is no
// regular file (a pipe) can be read once only: its text is kept for the
// second reading.
class CsvPasses {
public:
    CsvPasses(const std::string& path, char delimiter) : m_Path(path), m_Delimiter(delimiter) {
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
            !std::filesystem::is_directory(status)) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            if (!in || in.bad()) {
                throw InterchangeError(fmt::format("{}: cannot read the file: {}", path, std::strerror(errno)));
            }
            m_Text = std::move(content).str();
            m_Kept = true;
        } else {
            m_Stamp = Stamp();
        }
    }

    CsvReader Open() const {
        return m_Kept ? CsvReader::FromText(m_Text, m_Delimiter, m_Path) : CsvReader::FromFile(m_Path, m_Delimiter);
    }

    // A file that another program changed between the readings would give
    // rows that the column types were not chosen for, or fewer or more
    // rows than were read first: refused, before anything is saved.
    void RequireUnchanged(std::size_t firstRecords, std::size_t secondRecords) const {
        if (!m_Kept && (firstRecords != secondRecords || Stamp() != m_Stamp)) {
            throw InterchangeError(
                fmt::format("{}: the file changed while the import read it; nothing was changed", m_Path));
        }
    }

private:
    // The file's size and last change, as the system reports them.
    std::pair<std::uintmax_t, std::filesystem::file_time_type> Stamp() const {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(m_Path, ec);
        return {ec ? 0 : size, std::filesystem::last_write_time(m_Path, ec)};
    }

    std::string m_Path;
    char m_Delimiter;
    bool m_Kept = false;
    std::string m_Text;
    std::pair<std::uintmax_t, std::filesystem::file_time_type> m_Stamp;
};

}  // namespace

void ImportCommand(std::ostream& out, const ImportOptions& options) {
    const std::string table = CheckedIdentifier("table", options.table, kMaxTableNameLength);
    ProgressBar progress("Importing " + table);
    progress.Show("reading " + options.csv);
    const CsvPasses passes(options.csv, options.delimiter);
    std::vector<std::string> header;
    std::vector<ColumnTypeGuess> guesses;
    std::size_t records = 0;
    {
        CsvReader reader = passes.Open();
        header = CheckedHeader(reader.Header(), options.csv);
        guesses.resize(header.size());
        CsvRecord record;
        while (reader.Next(record)) {
            for (std::size_t c = 0; c < guesses.size(); ++c) {
                guesses[c].Add(record.fields[c], record.IsNull(c));
            }
            if (++records % 65536 == 0) {
                StopRequest::ThrowIfRequested("; nothing was changed");
            }
        }
    }
    StopRequest::ThrowIfRequested("; nothing was changed");
    const std::vector<ImportColumn> columns = ColumnTypes(options, guesses, header);
    const std::vector<IndexDefinition> definitions = IndexDefinitions(options, header);
    progress.Show(fmt::format("building {} rows", records));
    TableBuilder builder(table, columns, options.csv);
    {
        CsvReader reader = passes.Open();
        CsvRecord record;
        while (reader.Next(record)) {
            builder.Add(record);
            if (builder.Lines().size() % 65536 == 0) {
                StopRequest::ThrowIfRequested("; nothing was changed");
            }
        }
    }
    passes.RequireUnchanged(records, builder.Lines().size());
    const Platform::DataTable& data = builder.Table();
    StopRequest::ThrowIfRequested("; nothing was changed");

    progress.Show("opening " + options.file);
    DatabaseHandle database = OpenDatabase(options.file);
    CheckIndexNamesFree(*database, options.file, table, definitions);
    std::vector<std::shared_ptr<DataIndex>> indices;
    std::vector<std::string> indexNames;
    for (const IndexDefinition& definition : definitions) {
        auto list = std::make_shared<DataIndex::StringList>();
        for (const std::string& column : definition.columns) {
            list->push_back(Platform::FromUtf8(column));
        }
        indices.push_back(std::make_shared<DataIndex>(Platform::FromUtf8(definition.name), list, definition.unique));
        indexNames.push_back(definition.name);
    }
    const bool replacing = HasTable(*database, table);
    StopRequest::ThrowIfRequested("; nothing was changed");
    progress.Show(fmt::format("saving {} rows", data.Rows().Count()));
    const SaveAttempt attempt{options.file, options.csv, builder.Lines(), table, indexNames};
    try {
        Interruption::Activity activity(fmt::format("saving table {} of {}", table, options.file),
                                        "; the save is finished or undone at the next open of the database");
        database->Save(data, &indices);
    } catch (const Orvane::Data::DataException& error) {
        throw InterchangeError(SaveFailureMessage(error, attempt));
    } catch (const Platform::Exception& error) {
        throw InterchangeError(SaveFailureMessage(error, attempt));
    }
    const int rows = data.Rows().Count();
    fmt::print(out, "Imported {} {} into table {} ({}), with {} {}.\n", rows, rows == 1 ? "row" : "rows", table,
               replacing ? "replacing the old table" : "a new table", indices.size(),
               indices.size() == 1 ? "index" : "indices");
    // Inference chose Unicode text where 8-bit text would not keep a value.
    for (const ImportColumn& column : columns) {
        if (column.inferred && column.type.Unicode()) {
            fmt::print(out, "Column {} holds characters beyond Latin-1: it is stored as Unicode text, {}.\n",
                       column.name, TypeText(column.type));
        }
    }
}

}  // namespace OrvaneTool

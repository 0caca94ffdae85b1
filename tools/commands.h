#pragma once

#include "interchange/output_format.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace OrvaneTool {

using namespace Orvane::Interchange;

// The commands of the tool. Each writes its result to `out` and reports a
// failure by throwing InterchangeError; none leaves a change behind when it fails.

void CreateCommand(std::ostream& out, const std::string& file);
void DeleteCommand(std::ostream& out, const std::string& file);
void TablesCommand(std::ostream& out, const std::string& file, OutputFormat format);
void DropCommand(std::ostream& out, const std::string& file, const std::string& table);

void ColumnsCommand(std::ostream& out, const std::string& file, const std::string& table, OutputFormat format);
void IndicesCommand(std::ostream& out, const std::string& file, const std::string& table, OutputFormat format);

struct ShowOptions {
    std::string file;
    std::string table;
    OutputFormat format = OutputFormat::Table;
    std::optional<std::size_t> limit;  // rows shown; all when missing
};
void ShowCommand(std::ostream& out, const ShowOptions& options);

struct ExportOptions {
    std::string file;
    std::string table;
    std::string output;  // a file, or standard output when empty
    char delimiter = ',';
};
void ExportCommand(std::ostream& out, const ExportOptions& options);

struct ImportOptions {
    std::string file;
    std::string table;
    std::string csv;
    std::vector<std::string> types;          // "COLUMN=TYPE"
    std::vector<std::string> stringTables;   // "COLUMN"
    std::vector<std::string> indices;        // "NAME=COLUMN[,COLUMN...]"
    std::vector<std::string> uniqueIndices;  // "NAME=COLUMN[,COLUMN...]"
    char delimiter = ',';
};
void ImportCommand(std::ostream& out, const ImportOptions& options);

}  // namespace OrvaneTool

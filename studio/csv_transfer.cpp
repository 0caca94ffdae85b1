#include "studio/csv_transfer.h"

#include "tools/csv_reader.h"
#include "tools/database_file.h"
#include "tools/export_file.h"
#include "tools/identifier.h"
#include "tools/output_format.h"
#include "tools/table_builder.h"
#include "tools/table_loading.h"
#include "tools/tool_error.h"
#include "tools/type_inference.h"

#include <algorithm>
#include <stdexcept>

namespace Studio {

Orvane::Platform::DataTable ImportCsv(const QString& csvPath, const QString& tableName) {
    const std::string source = csvPath.toStdString();
    const OrvaneTool::CsvFile csv = OrvaneTool::ReadCsvFile(source, ',');
    std::vector<OrvaneTool::ImportColumn> columns;
    for (std::size_t c = 0; c < csv.header.size(); ++c) {
        std::string name;
        try {
            name = OrvaneTool::CheckedIdentifier("column", csv.header[c]);
        } catch (const OrvaneTool::ToolError& error) {
            throw std::runtime_error(source + ", line 1: " + error.what());
        }
        const bool twice = std::any_of(columns.begin(), columns.end(),
                                       [&](const OrvaneTool::ImportColumn& column) { return column.name == name; });
        if (twice)
            throw std::runtime_error(source + ", line 1: column " + name + " appears twice");
        columns.push_back({name, OrvaneTool::InferColumnType(csv, c)});
    }
    return OrvaneTool::BuildDataTable(csv, tableName.toStdString(), columns, source);
}

void ExportCsv(const Orvane::Platform::DataTable& table, const QString& csvPath, const QString& databasePath) {
    OrvaneTool::ExportFile file(csvPath.toStdString(), OrvaneTool::FilesInUse(databasePath.toStdString()));
    OrvaneTool::WriteGrid(file.Open(), OrvaneTool::TableGrid(table, OrvaneTool::NumberStyle::Exact),
                          OrvaneTool::OutputFormat::Csv, ',');
    file.Commit();
}

}  // namespace Studio

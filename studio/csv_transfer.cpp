#include "studio/csv_transfer.h"
#include "interchange/table_grid.h"
#include "interchange/database_paths.h"

#include "interchange/csv_reader.h"
#include "interchange/export_file.h"
#include "interchange/identifier.h"
#include "interchange/output_format.h"
#include "interchange/table_builder.h"
#include "interchange/interchange_error.h"
#include "interchange/type_inference.h"

#include <algorithm>
#include <stdexcept>

namespace Studio {

Orvane::Platform::DataTable ImportCsv(const QString& csvPath, const QString& tableName) {
    const std::string source = csvPath.toStdString();
    const Orvane::Interchange::CsvFile csv = Orvane::Interchange::ReadCsvFile(source, ',');
    std::vector<Orvane::Interchange::ImportColumn> columns;
    for (std::size_t c = 0; c < csv.header.size(); ++c) {
        std::string name;
        try {
            name = Orvane::Interchange::CheckedIdentifier("column", csv.header[c]);
        } catch (const Orvane::Interchange::InterchangeError& error) {
            throw std::runtime_error(source + ", line 1: " + error.what());
        }
        const bool twice =
            std::any_of(columns.begin(), columns.end(),
                        [&](const Orvane::Interchange::ImportColumn& column) { return column.name == name; });
        if (twice)
            throw std::runtime_error(source + ", line 1: column " + name + " appears twice");
        columns.push_back({name, Orvane::Interchange::InferColumnType(csv, c)});
    }
    return Orvane::Interchange::BuildDataTable(csv, tableName.toStdString(), columns, source);
}

void ExportCsv(const Orvane::Platform::DataTable& table, const QString& csvPath, const QString& databasePath) {
    Orvane::Interchange::ExportFile file(csvPath.toStdString(),
                                         Orvane::Interchange::FilesInUse(databasePath.toStdString()));
    Orvane::Interchange::WriteGrid(file.Open(),
                                   Orvane::Interchange::TableGrid(table, Orvane::Interchange::NumberStyle::Exact),
                                   Orvane::Interchange::OutputFormat::Csv, ',');
    file.Commit();
}

}  // namespace Studio

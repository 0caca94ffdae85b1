#pragma once

#include <orvane/platform/data_table.h>

#include <QString>

namespace Studio {

// CSV files in and out, by the command-line tool's rules: a header line of
// plain identifiers (kept in upper case), column types inferred from the
// values so that each keeps its exact text, fields read exactly or refused;
// an export writes each value's exact text (numbers as the shortest text
// that reads back the same) into a temporary file that replaces the target
// only when complete, and never over the open database or its log.
// Both throw std::runtime_error with the failure in words.
Orvane::Platform::DataTable ImportCsv(const QString& csvPath, const QString& tableName);
void ExportCsv(const Orvane::Platform::DataTable& table, const QString& csvPath, const QString& databasePath);

}  // namespace Studio

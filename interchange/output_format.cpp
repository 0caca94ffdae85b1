// The grid of a listing written as an aligned table, as CSV or as JSON.
#include "interchange/output_format.h"

#include "interchange/cell_text.h"
#include "interchange/csv_reader.h"
#include "interchange/utf8_text.h"

#include "interchange/interchange_error.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orvane::Interchange {

namespace {

constexpr std::string_view kNullText = "NULL";

void WriteTable(std::ostream& out, const GridRows& grid) {
    std::vector<std::size_t> widths;
    for (const std::string& header : grid.headers) {
        widths.push_back(CodePointCount(header));
    }
    std::vector<GridCell> row;
    for (std::size_t r = 0; r < grid.rows; ++r) {
        grid.cells(r, row);
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
            widths[c] = std::max(widths[c], row[c].isNull ? kNullText.size() : CodePointCount(row[c].text));
        }
    }
    auto writeLine = [&](auto cellText, auto rightAligned) {
        std::string line;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const std::string_view text = cellText(c);
            const std::string padding(widths[c] - CodePointCount(text), ' ');
            line += c == 0 ? "" : "  ";
            line += rightAligned(c) ? padding + std::string(text) : std::string(text) + padding;
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    };
    writeLine([&](std::size_t c) { return std::string_view(grid.headers[c]); }, [](std::size_t) { return false; });
    std::string rule;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        rule += (c == 0 ? "" : "  ") + std::string(widths[c], '-');
    }
    out << rule << '\n';
    for (std::size_t r = 0; r < grid.rows; ++r) {
        if (!out) {
            return;  // a failed write: the rest would be lost too
        }
        grid.cells(r, row);
        writeLine([&](std::size_t c) { return row[c].isNull ? kNullText : std::string_view(row[c].text); },
                  [&](std::size_t c) { return row[c].isNumber; });
    }
}

void WriteCsv(std::ostream& out, const GridRows& grid, char delimiter) {
    std::string line;
    for (std::size_t c = 0; c < grid.headers.size(); ++c) {
        line += c > 0 ? std::string(1, delimiter) : std::string();
        AppendCsvField(line, grid.headers[c], delimiter);
    }
    out << line << '\n';
    std::vector<GridCell> row;
    for (std::size_t r = 0; r < grid.rows; ++r) {
        if (!out) {
            return;
        }
        grid.cells(r, row);
        line.clear();
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += c > 0 ? std::string(1, delimiter) : std::string();
            // A null is an unquoted empty field.
            if (row[c].isNull) {
                continue;
            }
            if (grid.values) {
                AppendCsvValue(line, row[c].text, delimiter);
            } else {
                AppendCsvField(line, row[c].text, delimiter);
            }
        }
        out << line << '\n';
    }
}

// A JSON string through nlohmann-json's writer. A text that is not UTF-8
// (a lone surrogate of a value, written in its three-byte form) is refused
// rather than written as invalid JSON or with a character replaced.
std::string JsonString(std::string_view text) {
    try {
        return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::type_error&) {
        throw InterchangeError(fmt::format(
            "the text {} is not valid UTF-8 and cannot be written as JSON",
            nlohmann::json(std::string(text)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace)));
    }
}

std::string JsonValue(const GridCell& cell) {
    if (cell.isNull) {
        return "null";
    }
    // A number that JSON cannot write as one (an infinity, say) stays text.
    if (cell.isNumber && ReadNumber(cell.text, true)) {
        return cell.text;
    }
    if (cell.isBoolean) {
        return cell.text;
    }
    return JsonString(cell.text);
}

// The layout is the tool's own (one object a line, keys in header order, a
// number as the exact text the tool made for it), which nlohmann-json's dump
// does not give; the strings are its.
void WriteJson(std::ostream& out, const GridRows& grid) {
    out << '[';
    std::vector<GridCell> row;
    for (std::size_t r = 0; r < grid.rows && out; ++r) {
        grid.cells(r, row);
        std::string line = r == 0 ? "\n  {" : ",\n  {";
        for (std::size_t c = 0; c < grid.headers.size() && c < row.size(); ++c) {
            line += (c == 0 ? "" : ", ") + JsonString(grid.headers[c]) + ": " + JsonValue(row[c]);
        }
        out << line << '}';
    }
    out << (grid.rows == 0 ? "]\n" : "\n]\n");
}

}  // namespace

std::optional<OutputFormat> ParseOutputFormat(std::string_view text) {
    if (text == "table") {
        return OutputFormat::Table;
    }
    if (text == "csv") {
        return OutputFormat::Csv;
    }
    if (text == "json") {
        return OutputFormat::Json;
    }
    return std::nullopt;
}

void WriteGrid(std::ostream& out, const Grid& grid, OutputFormat format, char delimiter) {
    WriteGrid(out,
              GridRows{grid.headers, grid.rows.size(),
                       [&](std::size_t in_Row, std::vector<GridCell>& out_Cells) { out_Cells = grid.rows[in_Row]; },
                       grid.values},
              format, delimiter);
}

void WriteGrid(std::ostream& out, const GridRows& grid, OutputFormat format, char delimiter) {
    switch (format) {
        case OutputFormat::Table: WriteTable(out, grid); break;
        case OutputFormat::Csv: WriteCsv(out, grid, delimiter); break;
        case OutputFormat::Json: WriteJson(out, grid); break;
    }
}

}  // namespace Orvane::Interchange

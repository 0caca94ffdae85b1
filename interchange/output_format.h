#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Interchange {

// One cell of printed output: UTF-8 text, and whether it is a null, a
// number (right-aligned in a table, unquoted in JSON) or a boolean
// (unquoted in JSON).
struct GridCell {
    std::string text;
    bool isNull = false;
    bool isNumber = false;
    bool isBoolean = false;  // "true" or "false", JSON's own literals
};

// Rows of cells under named headers: what every listing command prints.
struct Grid {
    std::vector<std::string> headers;
    std::vector<std::vector<GridCell>> rows;
    // The cells are a table's values: CSV writes an empty text as "", apart
    // from an unquoted empty field, NULL.
    bool values = false;
};

// The rows of a listing made one at a time, so that a long listing (a
// table's rows) is never held as text: `cells(r, out)` gives row r's
// cells, for r from 0 to rows - 1, as often as the writer asks (twice for
// the aligned table, whose column widths come first).
struct GridRows {
    std::vector<std::string> headers;
    std::size_t rows = 0;
    std::function<void(std::size_t, std::vector<GridCell>&)> cells;
    // As Grid::values.
    bool values = false;
};

enum class OutputFormat { Table, Csv, Json };

// "table", "csv" or "json".
std::optional<OutputFormat> ParseOutputFormat(std::string_view text);

// Table: aligned columns under a header line and a rule, nulls as "NULL".
// Csv: a header line, then one line per row; nulls as unquoted empty
// fields, the empty texts of a grid of values as "".
// Json: an array with one object per row, keys in header order.
void WriteGrid(std::ostream& out, const Grid& grid, OutputFormat format, char delimiter = ',');
// The same for rows made one at a time.
void WriteGrid(std::ostream& out, const GridRows& grid, OutputFormat format, char delimiter = ',');

}  // namespace Orvane::Interchange

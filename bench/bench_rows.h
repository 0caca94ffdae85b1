#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The benchmark tables: three layouts that authoring tools keep (five short
// columns, fifty mixed columns, an integer with three long texts), with NULLs
// among the values. Every value is generated from its row and column number
// alone, so that every peer gets the same rows.
namespace Bench {

enum class ColumnKind { Integer, Double, Varchar, Timestamp, Char };

struct BenchColumn {
    std::string name;
    ColumnKind kind;
    int length = 0;  // characters, for VARCHAR and CHAR
};

struct Layout {
    std::string name;   // as --layouts takes it
    std::string table;  // the table's name in the database
    std::vector<BenchColumn> columns;
    std::int64_t maxRows;  // larger sizes are left out for this layout
    std::string title;     // how the report names it
};

// five, wide, text.
const std::vector<Layout>& Layouts();
// Throws when no layout has that name.
const Layout& FindLayout(const std::string& in_Name);

std::string CreateTableSql(const Layout& in_Layout);
std::string InsertSql(const Layout& in_Layout);
std::string SelectSql(const Layout& in_Layout);

// Bytes of one row block of the library's result table for this layout: per
// column a null indicator and the value, and a terminator for the two text
// types (INTEGER 1+4, DOUBLE and TIMESTAMP 1+8, VARCHAR(n) and CHAR(n) 1+n+1).
std::uint64_t RowBlockBytes(const Layout& in_Layout);

struct Stamp {
    int year, month, day, hour, minute, second;
};

// One generated value; text reuses its buffer from one value to the next.
struct Cell {
    bool null = false;
    std::int32_t integer = 0;
    double real = 0;
    Stamp stamp{};
    std::string text;
};

// Value in_Column of row in_Row (0-based) of the layout.
void Generate(const Layout& in_Layout, std::int64_t in_Row, int in_Column, Cell& out_Cell);

// The bytes of the values themselves over in_Rows rows: 4 for an INTEGER, 8
// for a DOUBLE or TIMESTAMP, the text's length for a text, 0 for NULL.
std::uint64_t ValueBytes(const Layout& in_Layout, std::int64_t in_Rows);

// The rows of a layout generated ahead, column by column, so that a peer's
// clock holds only what it does with them (as the library's save gets its
// data table built ahead).
class RowStore {
public:
    RowStore(const Layout& in_Layout, std::int64_t in_Rows);

    const Layout& LayoutOf() const { return m_Layout; }
    std::int64_t Rows() const { return m_Rows; }
    bool Null(std::int64_t in_Row, int in_Column) const { return m_Columns[in_Column].null[in_Row] != 0; }
    std::int32_t Integer(std::int64_t in_Row, int in_Column) const { return m_Columns[in_Column].integers[in_Row]; }
    double Real(std::int64_t in_Row, int in_Column) const { return m_Columns[in_Column].reals[in_Row]; }
    const Stamp& StampAt(std::int64_t in_Row, int in_Column) const { return m_Columns[in_Column].stamps[in_Row]; }
    std::string_view Text(std::int64_t in_Row, int in_Column) const {
        const Column& c = m_Columns[in_Column];
        const std::uint64_t begin = in_Row == 0 ? 0 : c.textEnds[in_Row - 1];
        return std::string_view(c.text).substr(begin, c.textEnds[in_Row] - begin);
    }

private:
    struct Column {
        std::vector<char> null;
        std::vector<std::int32_t> integers;
        std::vector<double> reals;
        std::vector<Stamp> stamps;
        std::vector<std::uint64_t> textEnds;
        std::string text;
    };
    const Layout& m_Layout;
    std::int64_t m_Rows;
    std::vector<Column> m_Columns;
};

}  // namespace Bench

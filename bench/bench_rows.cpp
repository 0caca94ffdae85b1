#include "bench_rows.h"

#include <cstdio>
#include <stdexcept>

namespace Bench {

namespace {

// 2001-01-01 00:00:00 plus in_Seconds, by whole days and the time of day.
Stamp StampAfter(std::int64_t in_Seconds) {
    std::int64_t days = in_Seconds / 86400;
    const int timeOfDay = static_cast<int>(in_Seconds % 86400);
    int year = 2001;
    auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    while (days >= (leap(year) ? 366 : 365)) {
        days -= leap(year) ? 366 : 365;
        ++year;
    }
    static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    for (;; ++month) {
        const int length = kMonthDays[month] + (month == 1 && leap(year) ? 1 : 0);
        if (days < length)
            break;
        days -= length;
    }
    return {year, month + 1, static_cast<int>(days) + 1, timeOfDay / 3600, timeOfDay / 60 % 60, timeOfDay % 60};
}

// Text of in_Length characters that starts with in_Head and goes on with
// letters that shift with the row, so that no two rows compress alike.
void FillText(std::string& out_Text, const std::string& in_Head, std::size_t in_Length, std::int64_t in_Row) {
    out_Text.assign(in_Head, 0, std::min(in_Head.size(), in_Length));
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,";
    std::size_t next = static_cast<std::size_t>(in_Row % 61);
    while (out_Text.size() < in_Length)
        out_Text.push_back(kLetters[next++ % 64]);
}

// The start of a generated text: the row's number (and column's), so that
// every text is told apart.
std::string Head(const char* in_Format, std::int64_t in_Row, int in_Column) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, in_Format, static_cast<long long>(in_Row), in_Column);
    return buffer;
}

Layout FiveColumns() {
    return {"five",
            "BENCH",
            {{"ID", ColumnKind::Integer},
             {"NAME", ColumnKind::Varchar, 40},
             {"PRICE", ColumnKind::Double},
             {"STAMP", ColumnKind::Timestamp},
             {"CODE", ColumnKind::Char, 10}},
            1000000,
            "five columns (INTEGER, VARCHAR(40), DOUBLE, TIMESTAMP, CHAR(10))"};
}

// ID, then INTEGER, DOUBLE, VARCHAR(40) and TIMESTAMP in turn.
Layout FiftyColumns() {
    Layout layout{"wide",
                  "WIDE",
                  {{"ID", ColumnKind::Integer}},
                  100000,
                  "50 columns (13 INTEGER, 12 DOUBLE, 12 VARCHAR(40), 12 TIMESTAMP mixed)"};
    static const ColumnKind kCycle[] = {ColumnKind::Integer, ColumnKind::Double, ColumnKind::Varchar,
                                        ColumnKind::Timestamp};
    for (int c = 1; c < 50; ++c) {
        char name[8];
        std::snprintf(name, sizeof name, "C%02d", c);
        const ColumnKind kind = kCycle[(c - 1) % 4];
        layout.columns.push_back({name, kind, kind == ColumnKind::Varchar ? 40 : 0});
    }
    return layout;
}

Layout TextColumns() {
    return {"text",
            "TEXTS",
            {{"ID", ColumnKind::Integer},
             {"T1", ColumnKind::Varchar, 1000},
             {"T2", ColumnKind::Varchar, 1000},
             {"T3", ColumnKind::Varchar, 1000}},
            100000,
            "INTEGER + 3 x VARCHAR(1000), texts about half full"};
}

void GenerateFive(std::int64_t i, int in_Column, Cell& out) {
    switch (in_Column) {
        case 0: out.integer = static_cast<std::int32_t>(i); break;
        case 1:
            out.null = i % 7 == 3;
            if (!out.null)
                FillText(out.text, Head("name %lld ", i, 0), static_cast<std::size_t>(10 + i % 31), 0);
            break;
        case 2:
            out.null = i % 11 == 5;
            out.real = static_cast<double>(i) * 0.25 + 0.125;
            break;
        case 3:
            out.null = i % 13 == 7;
            out.stamp = StampAfter(i * 37);
            break;
        default: {
            out.null = i % 17 == 9;
            char code[16];
            std::snprintf(code, sizeof code, "C%07lld", static_cast<long long>(i % 10000000));
            out.text = code;
        }
    }
}

void GenerateWide(const Layout& in_Layout, std::int64_t i, int c, Cell& out) {
    if (c == 0) {
        out.integer = static_cast<std::int32_t>(i);
        return;
    }
    out.null = (i + c) % (5 + c % 7) == 2;
    switch (in_Layout.columns[c].kind) {
        case ColumnKind::Integer: out.integer = static_cast<std::int32_t>(i * 31 + c); break;
        case ColumnKind::Double: out.real = static_cast<double>(i) * 0.25 + c; break;
        case ColumnKind::Timestamp: out.stamp = StampAfter(i * 37 + c * 3600); break;
        default: FillText(out.text, Head("v%lld_%d ", i, c), static_cast<std::size_t>(5 + (i * 7 + c) % 36), i + c);
    }
}

void GenerateText(std::int64_t i, int c, Cell& out) {
    if (c == 0) {
        out.integer = static_cast<std::int32_t>(i);
        return;
    }
    out.null = (i + c) % 9 == 4;
    if (!out.null)
        FillText(out.text, Head("t%lld_%d ", i, c), static_cast<std::size_t>(1 + (i * 37 + c * 101) % 999), i + c);
}

}  // namespace

const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts = {FiveColumns(), FiftyColumns(), TextColumns()};
    return layouts;
}

const Layout& FindLayout(const std::string& in_Name) {
    for (const Layout& layout : Layouts())
        if (layout.name == in_Name)
            return layout;
    throw std::runtime_error("no layout named \"" + in_Name + "\"");
}

std::string CreateTableSql(const Layout& in_Layout) {
    std::string sql = "CREATE TABLE " + in_Layout.table + " (";
    for (std::size_t c = 0; c < in_Layout.columns.size(); ++c) {
        const BenchColumn& column = in_Layout.columns[c];
        sql += (c ? ", " : "") + column.name + " ";
        switch (column.kind) {
            case ColumnKind::Integer: sql += "INTEGER"; break;
            case ColumnKind::Double: sql += "DOUBLE PRECISION"; break;
            case ColumnKind::Timestamp: sql += "TIMESTAMP"; break;
            case ColumnKind::Varchar: sql += "VARCHAR(" + std::to_string(column.length) + ")"; break;
            case ColumnKind::Char: sql += "CHAR(" + std::to_string(column.length) + ")"; break;
        }
    }
    return sql + ")";
}

std::string InsertSql(const Layout& in_Layout) {
    std::string sql = "INSERT INTO " + in_Layout.table + " VALUES (";
    for (std::size_t c = 0; c < in_Layout.columns.size(); ++c)
        sql += c ? ", ?" : "?";
    return sql + ")";
}

std::string SelectSql(const Layout& in_Layout) { return "SELECT * FROM " + in_Layout.table; }

std::uint64_t RowBlockBytes(const Layout& in_Layout) {
    std::uint64_t bytes = 0;
    for (const BenchColumn& column : in_Layout.columns) {
        switch (column.kind) {
            case ColumnKind::Integer: bytes += 1 + 4; break;
            case ColumnKind::Double:
            case ColumnKind::Timestamp: bytes += 1 + 8; break;
            default: bytes += 1 + static_cast<std::uint64_t>(column.length) + 1;
        }
    }
    return bytes;
}

void Generate(const Layout& in_Layout, std::int64_t in_Row, int in_Column, Cell& out_Cell) {
    out_Cell.null = false;
    out_Cell.text.clear();
    if (in_Layout.name == "five")
        GenerateFive(in_Row, in_Column, out_Cell);
    else if (in_Layout.name == "wide")
        GenerateWide(in_Layout, in_Row, in_Column, out_Cell);
    else
        GenerateText(in_Row, in_Column, out_Cell);
}

std::uint64_t ValueBytes(const Layout& in_Layout, std::int64_t in_Rows) {
    std::uint64_t bytes = 0;
    Cell cell;
    for (std::int64_t r = 0; r < in_Rows; ++r) {
        for (int c = 0; c < static_cast<int>(in_Layout.columns.size()); ++c) {
            Generate(in_Layout, r, c, cell);
            if (cell.null)
                continue;
            switch (in_Layout.columns[c].kind) {
                case ColumnKind::Integer: bytes += 4; break;
                case ColumnKind::Double:
                case ColumnKind::Timestamp: bytes += 8; break;
                default: bytes += cell.text.size();
            }
        }
    }
    return bytes;
}

RowStore::RowStore(const Layout& in_Layout, std::int64_t in_Rows)
    : m_Layout(in_Layout), m_Rows(in_Rows), m_Columns(in_Layout.columns.size()) {
    Cell cell;
    for (std::size_t c = 0; c < m_Columns.size(); ++c) {
        Column& column = m_Columns[c];
        const ColumnKind kind = in_Layout.columns[c].kind;
        column.null.resize(static_cast<std::size_t>(in_Rows));
        for (std::int64_t r = 0; r < in_Rows; ++r) {
            Generate(in_Layout, r, static_cast<int>(c), cell);
            column.null[r] = cell.null;
            switch (kind) {
                case ColumnKind::Integer: column.integers.push_back(cell.integer); break;
                case ColumnKind::Double: column.reals.push_back(cell.real); break;
                case ColumnKind::Timestamp: column.stamps.push_back(cell.stamp); break;
                default:
                    if (!cell.null)
                        column.text += cell.text;
                    column.textEnds.push_back(column.text.size());
            }
        }
    }
}

}  // namespace Bench

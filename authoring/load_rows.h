// The rows of a load, read from the fetch straight into the data table's column store.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "authoring/catalog_columns.h"
#include "db/gtable.h"
#include "db/row_reader.h"
#include <orvane/platform/data_table.h>
#include <orvane/platform/row_appender.h>

namespace Orvane::Data {

// Refuses a load (DataException err_unknown_table) with the detail that
// says why.
[[noreturn]] void RefuseLoad(std::string in_Detail);

// Reads a load's query into a data table whose columns are in_Columns, one
// row after another as the rows are fetched: each value goes from the fetch
// buffer into the table's column store, with no result table and no row
// object in between. The values are those that converting the query's
// result table cell by cell gives (ReadCell), exactly: the common kinds are
// read directly, every other one through a result table cell.
//
// A value that cannot be loaded exactly (one the result table cannot hold,
// or one the column's type cannot hold) ends the loading; the refusal is
// kept, with the number of rows loaded before it, and raised by Refuse once
// the caller is sure the rows belong to those columns. The rows after it
// are only counted. An exception of the
// data table (out of memory) is kept the same way: a reader must not throw
// into the native layer.
class LoadRowReader final : public DB::GRowReader {
public:
    LoadRowReader(Platform::DataTable& io_Table, const std::vector<CatalogColumn>& in_Columns);
    ~LoadRowReader() override;
    LoadRowReader(const LoadRowReader&) = delete;
    LoadRowReader& operator=(const LoadRowReader&) = delete;

    bool Columns(std::span<const DB::GColumnInfo> in_Columns) override;
    bool Row(std::span<const DB::GField> in_Fields) override;
    void RowUnreadable() override;

    // The rows read into the table.
    std::uint32_t RowCount() const { return m_Rows; }
    // The rows the query gave, those after a refused value included.
    std::uint32_t FetchedRows() const { return m_Fetched; }
    // Whether a value stopped the query.
    bool Stopped() const { return static_cast<bool>(m_Failure); }
    // Raises what stopped the query.
    [[noreturn]] void Refuse() const;

private:
    // How a column's values are read.
    enum class Read : std::uint8_t { fixed_text, varying_text, int32, int16, real, single, boolean, stamp, cell };
    // The last day number of a column's timestamps and its date: the rows
    // of a table often share their days.
    struct Day {
        bool known = false;
        std::int32_t number = 0;
        int year = 1, month = 1, day = 1;
    };

    // One value into the row being built; throws what refuses it.
    void Store(std::size_t in_Column, const DB::GField& in_Field);
    // A value through a result table cell and ReadCell.
    void StoreThroughCell(std::size_t in_Column, const DB::GField& in_Field);
    // The column's name, for a refusal.
    std::string ColumnName(std::size_t in_Column) const;

    Platform::DataTable& m_Table;
    const std::vector<CatalogColumn>& m_Catalog;
    std::optional<Platform::RowAppender> m_Appender;
    std::vector<Read> m_Reads;
    std::vector<Day> m_Days;
    // One row of result table cells for the values that go through a cell.
    DB::GTable m_Cells;
    DB::GRow* m_CellRow = nullptr;
    std::string m_Problem;
    std::uint32_t m_Rows = 0;
    std::uint32_t m_Fetched = 0;
    std::exception_ptr m_Failure;
};

}  // namespace Orvane::Data

// The native result table: typed columns and fixed-width rows in arena slots, as a query fills it and a stream carries
// it.
#pragma once

#include <orvane/db/export.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <orvane/core/gserializable.h>
#include <orvane/core/gstring.h>
#include "db/slot_arena.h"

namespace Orvane::DB {

// Type tag of a result column. Stored as 32 bits; a deserialized table may
// carry values of no tag below. Multi-byte values are little-endian. The
// tags from 10 on have a fixed width, which a deserialized column must have.
enum EDataType : std::uint32_t {
    dt_text = 0,         // fixed-length 8-bit text, then a zero terminator byte
    dt_raw = 1,          // 8 uninterpreted bytes
    dt_double = 2,       // IEEE double
    dt_float = 3,        // IEEE single
    dt_int32 = 4,        // signed 32-bit
    dt_decimal = 5,      // scaled exact numeric held as an IEEE double
    dt_int16 = 6,        // signed 16-bit
    dt_datetime = 7,     // packed GDateTime value, signed 64-bit (whole seconds; GCell::Fraction has the rest)
    dt_varchar = 8,      // variable-length 8-bit text, zero-padded, then a terminator
    dt_unsupported = 9,  // a source type with no place in the model
    // An exact 64-bit number, 9 bytes: the signed 64-bit integer, then the
    // power of ten it is scaled by as a signed byte (the value is the integer
    // times 10^scale; -2 for NUMERIC(18,2), 0 for BIGINT).
    dt_int64 = 10,
    // A boolean, 1 byte: 0 false, 1 true.
    dt_boolean = 11,
    // A time of day, 4 bytes: unsigned ten-thousandths of a second since
    // midnight, below 864000000.
    dt_time = 12,
    // Text of any length as UTF-8, 12 bytes: the offset of its first byte in
    // the table's text store (64 bits), then its length in bytes (32 bits).
    // The bytes are the value exactly: no terminator, no padding beyond what
    // the value holds. GCell::SetText stores one, GCell::Bytes reads it.
    dt_utf8 = 13,
};

// The width of a tag's values in bytes; 0 for the two text types and the
// tags without a fixed width, which take their column's size.
ORVANE_DB_EXPORT std::uint32_t FixedWidth(EDataType in_Type);

class GTable;
class GRow;

// One column descriptor.
struct ORVANE_DB_EXPORT GCol {
    Vendra::GSString m_Name;            // always upper case
    EDataType m_Type = dt_unsupported;  // the type of its values
    std::uint32_t m_Size = 0;           // value bytes per cell, without indicator or terminator
    std::uint32_t m_Index = 0;          // position in the table
    GTable* m_Table = nullptr;          // the table it belongs to: dt_utf8 cells keep their text there

    // The column name, upper case.
    const Vendra::GSString& Name() const { return m_Name; }
    // The column's type.
    EDataType Type() const { return m_Type; }
    // Value bytes per cell.
    std::uint32_t Size() const { return m_Size; }
    // The position in the table.
    std::uint32_t Index() const { return m_Index; }
};

// Where a column's cells lie in every row block: the column and the offset of
// its null-indicator byte. The table keeps one per column while it has rows.
struct ORVANE_DB_EXPORT GCellLayout {
    const GCol* m_Col = nullptr;  // the column
    std::uint32_t m_Offset = 0;   // the offset of its null-indicator byte in the block
    // A dt_datetime column: the offset, from the block's start, of the two
    // bytes beyond the block that hold the fraction of the cell's second;
    // 0 for every other column.
    std::uint32_t m_Fraction = 0;
};

// A view of one value inside a row block; owns nothing. A cell holds only its
// column's position: it sits in its row's cell list, right after the row, so
// that the row (and through it the block and the table's layout of the
// column) follows from its address. Cells are therefore never copied out of
// their row.
class ORVANE_DB_EXPORT GCell {
public:
    GCell(const GCell&) = delete;
    GCell& operator=(const GCell&) = delete;

    // The type of the cell's column.
    EDataType Type() const { return Layout().m_Col->m_Type; }
    // The cell's column.
    const GCol* Col() const { return Layout().m_Col; }
    // The value bytes, or null when the cell holds SQL NULL.
    const std::uint8_t* Data() const {
        const std::uint8_t* indicator = Indicator();
        return *indicator != 0 ? nullptr : indicator + 1;
    }
    // Stores in_Length bytes (the rest of the value zeroed), or SQL NULL when
    // in_Source is null (all value bytes zero). Either way every byte of the
    // cell is written, the terminator of a text cell too. A length beyond
    // the column's size changes nothing.
    void SetData(const void* in_Source, std::uint32_t in_Length);
    // A dt_utf8 cell: appends the text to the table's text store and points
    // the cell at it. False (the cell unchanged) for a cell of another type
    // or a text of 4 GiB or more.
    bool SetText(std::string_view in_Text);
    // The value's bytes, nothing for SQL NULL: a dt_utf8 cell's text, the
    // size's bytes of every other cell (text without its terminator).
    std::optional<std::string_view> Bytes() const;
    // A dt_datetime cell: stores the packed value (whole seconds) and the
    // fraction of its second in ten-thousandths (0 to 9999), which the
    // packed value does not hold. False (the cell unchanged) for a cell of
    // another type or a fraction beyond 9999.
    bool SetDateTime(std::int64_t in_Packed, std::uint16_t in_Fraction);
    // The fraction of a dt_datetime cell's second in ten-thousandths; 0 for
    // SQL NULL, for a cell stored by SetData, for a table read from a
    // stream (the stream holds the packed values alone) and for every other
    // cell.
    std::uint16_t Fraction() const;

private:
    friend class GRow;
    explicit GCell(std::uint32_t in_Index) : m_Index(in_Index) {}
    const GRow& Row() const;
    const GCellLayout& Layout() const;
    std::uint8_t* Indicator() const;

    std::uint32_t m_Index;  // the column's position
};

// One row: a single byte block holding, per column, a null indicator, the
// value bytes and, for the two text types, a terminator byte. A row lives in
// a slot of its table's row store: the row record, then its cells, then its
// block, then two bytes per dt_datetime column for the fraction of its
// second (not part of the block, which a stream carries as it is), so that
// adding a row allocates nothing of its own.
// The row record holds only its table, which has the cells' layout: a row
// costs 8 bytes beyond its cells and block.
class ORVANE_DB_EXPORT GRow {
public:
    GRow(const GRow&) = delete;
    GRow& operator=(const GRow&) = delete;

    // @{
    // The cell of column in_Index.
    GCell* Cell(std::uint32_t in_Index);
    const GCell* Cell(std::uint32_t in_Index) const;
    // @}
    // The number of cells, one per column.
    std::uint32_t CellCount() const;

    // Bytes of the slot that holds a row of in_ColCount cells and an
    // in_RowSize-byte block.
    static std::size_t SlotSize(std::uint32_t in_ColCount, std::uint32_t in_RowSize);

private:
    friend class GTable;
    friend class GCell;
    // Builds the cells and the block in the slot memory right after the row;
    // the block is zeroed when in_Zeroed is set.
    GRow(const GTable& in_Table, std::uint32_t in_RowSize, bool in_Zeroed);

    GCell* Cells() const;
    std::uint8_t* Block() const;
    const GCellLayout* Layout() const;

    const GTable* m_Table;  // the table whose row store holds the row
};

// A cell reaches its row, and through it the block and the layout, by its
// place in the row's cell list; these run for every value read.
inline GCell* GRow::Cells() const {
    return reinterpret_cast<GCell*>(reinterpret_cast<std::byte*>(const_cast<GRow*>(this)) + sizeof(GRow));
}

inline const GRow& GCell::Row() const {
    // The cells follow their row record, in column order.
    return *reinterpret_cast<const GRow*>(reinterpret_cast<const std::byte*>(this - m_Index) - sizeof(GRow));
}

// The result table of one statement: columns declared before any row, rows
// sharing one fixed layout.
class ORVANE_DB_EXPORT GTable final : public Vendra::GSerializable {
public:
    GTable() = default;
    ~GTable();
    GTable(const GTable&) = delete;
    GTable& operator=(const GTable&) = delete;

    // The stream: the column count, per column its name, tag and size, the
    // row count, the row blocks; a table with a dt_utf8 column then has its
    // text store (the byte count as two 32-bit words, low first, then the
    // bytes). A table without one is written exactly as before that tag
    // existed.
    bool Serialize(Vendra::GIBuffer& out_Buffer) override;
    // Replaces the contents with the table read from the stream. A stream that
    // ends early, whose counts and sizes do not fit in its remaining bytes,
    // with a column of a fixed-width tag from dt_int64 on in another size, or
    // with a dt_utf8 cell pointing outside the text store gives false and
    // leaves the table empty.
    bool Deserialize(Vendra::GOBuffer& in_Buffer) override;

    // The number of rows.
    std::uint32_t RowCount() const { return m_RowCount; }
    // The number of columns.
    std::uint32_t ColCount() const { return static_cast<std::uint32_t>(m_Cols.size()); }
    // @{
    // The row at that position.
    GRow* Row(std::uint32_t in_Index);
    const GRow* Row(std::uint32_t in_Index) const;
    // @}
    // @{
    // The column at that position.
    GCol* Col(std::uint32_t in_Index);
    const GCol* Col(std::uint32_t in_Index) const;
    // @}

    // Declares a column while the table has no rows. Fixed-width types take
    // their own width; text and unknown types take in_Size, except 0xFFFFFFFF,
    // which is refused. Null when refused.
    GCol* AddCol(const Vendra::GSString& in_Name, EDataType in_Type, std::uint32_t in_Size);
    // Appends a row laid out after the columns; null without columns, when
    // the row would not fit in 32 bits, or when the table has 2^32 - 1 rows.
    // Its bytes read as zeros until values are stored.
    GRow* AddRow();
    // The same, but the block is left as the memory was: for a caller that
    // stores every cell of the row at once (SetData writes each byte of a
    // cell), so that no byte is written twice.
    GRow* AddRowToFill();
    // Gives back the memory of the rows before in_Row, as far as whole
    // chunks of the row store hold only such rows: a reader that converts
    // the rows in order releases them as it goes. Those rows then read as
    // null from Row; RowCount is unchanged; Serialize refuses the table.
    void ReleaseRowsBefore(std::uint32_t in_Row);
    // Removes every row and column.
    void Clear();

    // Bytes of every row block; meaningful once a row has been added.
    std::uint32_t RowSize() const { return m_RowSize; }
    // The bytes that the dt_utf8 cells point into.
    const std::string& TextStore() const { return m_TextStore; }

private:
    friend class GRow;
    friend class GCell;
    GCol* AppendCol(const Vendra::GSString& in_Name, EDataType in_Type, std::uint32_t in_Size);
    GRow* AppendRow(bool in_Zeroed);
    bool HasTextColumn() const;
    // The text store that follows the rows of a table with a dt_utf8 column.
    bool ReadTextStore(Vendra::GOBuffer& in_Buffer);
    // Every non-null dt_utf8 cell points inside the text store.
    bool TextReferencesValid() const;

    // Row i is slot i of m_RowStore: the store's chunks locate a row, so the
    // table keeps no address per row.
    std::uint32_t m_RowCount = 0;
    std::vector<GCellLayout> m_Layout;  // per column, set when the first row is added
    std::deque<GCol> m_Cols;            // a deque keeps column addresses stable while columns are added
    std::uint32_t m_RowSize = 0;
    std::uint32_t m_FractionBytes = 0;  // after each block: two bytes per dt_datetime column
    std::uint32_t m_ReleasedRows = 0;   // leading rows given back by ReleaseRowsBefore
    SlotArena m_RowStore;               // owns the rows, their cells and blocks
    std::string m_TextStore;            // the texts of the dt_utf8 cells, one after another
};

inline std::uint32_t GRow::CellCount() const { return static_cast<std::uint32_t>(m_Table->m_Layout.size()); }

inline const GCellLayout* GRow::Layout() const { return m_Table->m_Layout.data(); }

inline std::uint8_t* GRow::Block() const { return reinterpret_cast<std::uint8_t*>(Cells() + CellCount()); }

inline const GCellLayout& GCell::Layout() const { return Row().Layout()[m_Index]; }

inline std::uint8_t* GCell::Indicator() const {
    const GRow& row = Row();
    return row.Block() + row.Layout()[m_Index].m_Offset;
}

// Bytes that a column spends in a row block: indicator, value, and the
// terminator of the two text types.
ORVANE_DB_EXPORT std::uint64_t ColumnBlockSize(const GCol& in_Col);

}  // namespace Orvane::DB

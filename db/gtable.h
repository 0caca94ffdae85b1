#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/gserializable.h"
#include "core/gstring.h"
#include "db/slot_arena.h"

namespace DB {

// Type tag of a result column. Stored as 32 bits; a deserialized table may
// carry values above dt_unsupported.
enum EDataType : std::uint32_t {
    dt_text = 0,         // fixed-length 8-bit text, then a zero terminator byte
    dt_raw = 1,          // 8 uninterpreted bytes
    dt_double = 2,       // IEEE double
    dt_float = 3,        // IEEE single
    dt_int32 = 4,        // signed 32-bit
    dt_decimal = 5,      // scaled exact numeric held as an IEEE double
    dt_int16 = 6,        // signed 16-bit
    dt_datetime = 7,     // packed GDateTime value, signed 64-bit
    dt_varchar = 8,      // variable-length 8-bit text, zero-padded, then a terminator
    dt_unsupported = 9,  // a source type with no place in the model
};

class GTable;
class GRow;

// One column descriptor.
struct GCol {
    Vendra::GSString m_Name;  // always upper case
    EDataType m_Type = dt_unsupported;
    std::uint32_t m_Size = 0;   // value bytes per cell, without indicator or terminator
    std::uint32_t m_Index = 0;  // position in the table

    const Vendra::GSString& Name() const { return m_Name; }
    EDataType Type() const { return m_Type; }
    std::uint32_t Size() const { return m_Size; }
    std::uint32_t Index() const { return m_Index; }
};

// A view of one value inside a row block; owns nothing.
class GCell {
public:
    EDataType Type() const { return m_Col->m_Type; }
    const GCol* Col() const { return m_Col; }
    // The value bytes, or null when the cell holds SQL NULL.
    const std::uint8_t* Data() const { return *m_Null != 0 ? nullptr : m_Data; }
    // Stores in_Length bytes (the rest of the value zeroed), or SQL NULL when
    // in_Source is null. A length beyond the column's size changes nothing.
    void SetData(const void* in_Source, std::uint32_t in_Length);

private:
    friend class GRow;
    GCell(const GCol* in_Col, std::uint8_t* in_Data, std::uint8_t* in_Null)
        : m_Col(in_Col), m_Data(in_Data), m_Null(in_Null) {}

    const GCol* m_Col;
    std::uint8_t* m_Data;
    std::uint8_t* m_Null;
};

// One row: a single byte block holding, per column, a null indicator, the
// value bytes and, for the two text types, a terminator byte. A row lives in
// a slot of its table's row store: the row record, then its cells, then its
// block, so that adding a row allocates nothing of its own.
class GRow {
public:
    GRow(const GRow&) = delete;
    GRow& operator=(const GRow&) = delete;

    GCell* Cell(std::uint32_t in_Index);
    const GCell* Cell(std::uint32_t in_Index) const;
    std::uint32_t CellCount() const { return m_CellCount; }

    // Bytes of the slot that holds a row of in_ColCount cells and an
    // in_RowSize-byte block.
    static std::size_t SlotSize(std::uint32_t in_ColCount, std::uint32_t in_RowSize);

private:
    friend class GTable;
    // Builds the cells and the block in the slot memory right after the row.
    GRow(const GTable& in_Table, std::uint32_t in_RowSize);

    GCell* m_Cells;
    std::uint32_t m_CellCount;
    std::uint8_t* m_Data;
};

// The result table of one statement: columns declared before any row, rows
// sharing one fixed layout.
class GTable final : public Vendra::GSerializable {
public:
    GTable() = default;
    ~GTable();
    GTable(const GTable&) = delete;
    GTable& operator=(const GTable&) = delete;

    bool Serialize(Vendra::GIBuffer& out_Buffer) override;
    // Replaces the contents with the table read from the stream. A stream that
    // ends early or whose counts and sizes do not fit in its remaining bytes
    // gives false and leaves the table empty.
    bool Deserialize(Vendra::GOBuffer& in_Buffer) override;

    std::uint32_t RowCount() const { return static_cast<std::uint32_t>(m_Rows.size()); }
    std::uint32_t ColCount() const { return static_cast<std::uint32_t>(m_Cols.size()); }
    GRow* Row(std::uint32_t in_Index);
    const GRow* Row(std::uint32_t in_Index) const;
    GCol* Col(std::uint32_t in_Index);
    const GCol* Col(std::uint32_t in_Index) const;

    // Declares a column while the table has no rows. Fixed-width types take
    // their own width; text and unknown types take in_Size, except 0xFFFFFFFF,
    // which is refused. Null when refused.
    GCol* AddCol(const Vendra::GSString& in_Name, EDataType in_Type, std::uint32_t in_Size);
    // Appends a row laid out after the columns; null without columns, or when
    // the row would not fit in 32 bits.
    GRow* AddRow();
    void Clear();

    // Bytes of every row block; meaningful once a row has been added.
    std::uint32_t RowSize() const { return m_RowSize; }

private:
    GCol* AppendCol(const Vendra::GSString& in_Name, EDataType in_Type, std::uint32_t in_Size);

    std::vector<GRow*> m_Rows;  // each row lives in m_RowStore
    std::deque<GCol> m_Cols;    // a deque keeps column addresses stable while columns are added
    std::uint32_t m_RowSize = 0;
    SlotArena m_RowStore;       // owns the rows, their cells and blocks
};

// Bytes that a column spends in a row block: indicator, value, and the
// terminator of the two text types.
std::uint64_t ColumnBlockSize(const GCol& in_Col);

}  // namespace DB

// The result table's rows, columns and cells: adding, reading and the text store of dt_utf8 cells.
#include "db/gtable.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace Orvane::DB {

namespace {

bool IsText(EDataType in_Type) { return in_Type == dt_text || in_Type == dt_varchar; }

constexpr std::uint32_t kNoUsableSize = 0xFFFFFFFF;

// Where a dt_utf8 cell's text lies in the text store.
struct TextReference {
    std::uint64_t offset;
    std::uint32_t length;
};

constexpr std::uint32_t kTextReferenceSize = 12;

// The fraction of a dt_datetime cell's second, beyond the block.
constexpr std::uint32_t kFractionSize = 2;

TextReference ReadReference(const std::uint8_t* in_Data) {
    TextReference reference{};
    for (int i = 7; i >= 0; --i) {
        reference.offset = reference.offset << 8 | in_Data[i];
    }
    for (int i = 11; i >= 8; --i) {
        reference.length = reference.length << 8 | in_Data[i];
    }
    return reference;
}

void WriteReference(const TextReference& in_Reference, std::uint8_t* out_Data) {
    for (int i = 0; i < 8; ++i) {
        out_Data[i] = static_cast<std::uint8_t>(in_Reference.offset >> (8 * i));
    }
    for (int i = 0; i < 4; ++i) {
        out_Data[8 + i] = static_cast<std::uint8_t>(in_Reference.length >> (8 * i));
    }
}

}  // namespace

std::uint32_t FixedWidth(EDataType in_Type) {
    switch (in_Type) {
        case dt_raw:
        case dt_double:
        case dt_decimal:
        case dt_datetime: return 8;
        case dt_float:
        case dt_int32: return 4;
        case dt_int16: return 2;
        case dt_int64: return 9;
        case dt_boolean: return 1;
        case dt_time: return 4;
        case dt_utf8: return kTextReferenceSize;
        default: return 0;
    }
}

std::uint64_t ColumnBlockSize(const GCol& in_Col) {
    return std::uint64_t{in_Col.m_Size} + 1 + (IsText(in_Col.m_Type) ? 1 : 0);
}

void GCell::SetData(const void* in_Source, std::uint32_t in_Length) {
    const GCol* col = Col();
    const std::uint32_t size = col->m_Size;
    if (in_Length > size) {
        return;
    }
    // The terminator of a text cell is zero whatever it holds (a row
    // block starts zeroed or has every cell stored), so writing it here
    // keeps a row made to be filled as defined as a zeroed one.
    const std::uint32_t stored = in_Source == nullptr ? 0 : in_Length;
    std::uint8_t* indicator = Indicator();
    std::uint8_t* data = indicator + 1;
    *indicator = in_Source == nullptr ? 1 : 0;
    if (stored > 0) {
        std::memcpy(data, in_Source, stored);
    }
    std::memset(data + stored, 0, size - stored);
    if (IsText(col->m_Type)) {
        data[size] = 0;
    }
    if (const std::uint32_t fraction = Layout().m_Fraction; fraction != 0) {
        std::memset(Row().Block() + fraction, 0, kFractionSize);
    }
}

bool GCell::SetDateTime(std::int64_t in_Packed, std::uint16_t in_Fraction) {
    const std::uint32_t fraction = Layout().m_Fraction;
    if (Col()->m_Type != dt_datetime || fraction == 0 || in_Fraction > 9999) {
        return false;
    }
    SetData(&in_Packed, sizeof in_Packed);
    std::uint8_t* bytes = Row().Block() + fraction;
    bytes[0] = static_cast<std::uint8_t>(in_Fraction & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(in_Fraction >> 8);
    return true;
}

std::uint16_t GCell::Fraction() const {
    const std::uint32_t fraction = Layout().m_Fraction;
    if (fraction == 0 || Data() == nullptr) {
        return 0;
    }
    const std::uint8_t* bytes = Row().Block() + fraction;
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

bool GCell::SetText(std::string_view in_Text) {
    const GCol* col = Col();
    if (col->m_Type != dt_utf8 || col->m_Size != kTextReferenceSize || in_Text.size() > UINT32_MAX) {
        return false;
    }
    std::string& store = col->m_Table->m_TextStore;
    std::uint8_t reference[kTextReferenceSize];
    WriteReference({store.size(), static_cast<std::uint32_t>(in_Text.size())}, reference);
    store.append(in_Text);
    SetData(reference, kTextReferenceSize);
    return true;
}

std::optional<std::string_view> GCell::Bytes() const {
    const std::uint8_t* data = Data();
    if (data == nullptr) {
        return std::nullopt;
    }
    const GCol* col = Col();
    if (col->m_Type == dt_utf8 && col->m_Size == kTextReferenceSize) {
        // Deserialize checked that every reference lies inside the store.
        const TextReference reference = ReadReference(data);
        return std::string_view(col->m_Table->m_TextStore).substr(reference.offset, reference.length);
    }
    return std::string_view(reinterpret_cast<const char*>(data), col->m_Size);
}

// The row record, its cells and its block share one slot; the cells need
// the alignment of their index, the block none.
static_assert(sizeof(GRow) % alignof(GCell) == 0 && alignof(GRow) <= SlotArena::kAlignment &&
              alignof(GCell) <= SlotArena::kAlignment);

std::size_t GRow::SlotSize(std::uint32_t in_ColCount, std::uint32_t in_RowSize) {
    return sizeof(GRow) + std::size_t{in_ColCount} * sizeof(GCell) + in_RowSize;
}

GRow::GRow(const GTable& in_Table, std::uint32_t in_RowSize, bool in_Zeroed) : m_Table(&in_Table) {
    // Zero-filled, so that bytes no value was stored into read as zeros;
    // a row to be filled gets each byte from its cells instead.
    if (in_Zeroed) {
        std::memset(Block(), 0, in_RowSize);
    }
    GCell* cells = Cells();
    const std::uint32_t count = CellCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        new (cells + i) GCell(i);
    }
}

GCell* GRow::Cell(std::uint32_t in_Index) { return in_Index < CellCount() ? Cells() + in_Index : nullptr; }

const GCell* GRow::Cell(std::uint32_t in_Index) const { return in_Index < CellCount() ? Cells() + in_Index : nullptr; }

GTable::~GTable() { Clear(); }

// Released rows have no slot: the store gives null for them.
GRow* GTable::Row(std::uint32_t in_Index) {
    return in_Index < m_RowCount ? static_cast<GRow*>(m_RowStore.Slot(in_Index)) : nullptr;
}

const GRow* GTable::Row(std::uint32_t in_Index) const {
    return in_Index < m_RowCount ? static_cast<const GRow*>(m_RowStore.Slot(in_Index)) : nullptr;
}

GCol* GTable::Col(std::uint32_t in_Index) { return in_Index < m_Cols.size() ? &m_Cols[in_Index] : nullptr; }

const GCol* GTable::Col(std::uint32_t in_Index) const { return in_Index < m_Cols.size() ? &m_Cols[in_Index] : nullptr; }

GCol* GTable::AddCol(const Vendra::GSString& in_Name, EDataType in_Type, std::uint32_t in_Size) {
    if (m_RowCount != 0) {
        return nullptr;
    }
    std::uint32_t size = FixedWidth(in_Type);
    if (size == 0) {
        if (in_Size == kNoUsableSize) {
            return nullptr;
        }
        size = in_Size;
    }
    return AppendCol(in_Name, in_Type, size);
}

GCol* GTable::AppendCol(const Vendra::GSString& in_Name, EDataType in_Type, std::uint32_t in_Size) {
    GCol col;
    col.m_Name = in_Name.ToUpper();
    col.m_Type = in_Type;
    col.m_Size = in_Size;
    col.m_Index = ColCount();
    col.m_Table = this;
    m_Cols.push_back(std::move(col));
    return &m_Cols.back();
}

GRow* GTable::AddRow() { return AppendRow(true); }

GRow* GTable::AddRowToFill() { return AppendRow(false); }

GRow* GTable::AppendRow(bool in_Zeroed) {
    if (m_Cols.empty() || m_RowCount == UINT32_MAX) {
        return nullptr;
    }
    if (m_RowCount == 0) {
        std::uint64_t size = 0;
        for (const GCol& col : m_Cols) {
            size += ColumnBlockSize(col);
        }
        // Column sizes near 4 GiB would make the 32-bit row size wrap and the
        // cells point outside their block.
        if (size > UINT32_MAX) {
            return nullptr;
        }
        m_RowSize = static_cast<std::uint32_t>(size);
        // The layout of the columns' cells, shared by every row.
        m_Layout.clear();
        m_Layout.reserve(m_Cols.size());
        std::uint32_t offset = 0;
        std::uint64_t fraction = m_RowSize;
        for (const GCol& col : m_Cols) {
            GCellLayout layout{&col, offset};
            if (col.m_Type == dt_datetime) {
                layout.m_Fraction = static_cast<std::uint32_t>(fraction);
                fraction += kFractionSize;
            }
            m_Layout.push_back(layout);
            offset += static_cast<std::uint32_t>(ColumnBlockSize(col));
        }
        if (fraction > UINT32_MAX) {
            m_Layout.clear();
            return nullptr;
        }
        m_FractionBytes = static_cast<std::uint32_t>(fraction - m_RowSize);
        m_RowStore.Reset(GRow::SlotSize(ColCount(), m_RowSize + m_FractionBytes));
    }
    // Should the slot fail (std::bad_alloc), nothing was added. A slot taken
    // is never handed back on its own; the store frees all of them together.
    void* slot = m_RowStore.Allocate();
    ++m_RowCount;
    GRow* row = new (slot) GRow(*this, m_RowSize + m_FractionBytes, in_Zeroed);
    // The fractions are no cell's bytes: a row to be filled reads them as 0
    // until a dt_datetime cell is stored.
    if (!in_Zeroed && m_FractionBytes != 0) {
        std::memset(row->Block() + m_RowSize, 0, m_FractionBytes);
    }
    return row;
}

void GTable::ReleaseRowsBefore(std::uint32_t in_Row) {
    // Rows take their slots in order, one each, so row i is slot i.
    m_ReleasedRows = static_cast<std::uint32_t>(m_RowStore.ReleaseLeading(std::min(in_Row, m_RowCount)));
}

void GTable::Clear() {
    // Rows and cells are trivially destructible records in the store's slots:
    // freeing the store releases them.
    static_assert(std::is_trivially_destructible_v<GRow> && std::is_trivially_destructible_v<GCell>);
    m_RowCount = 0;
    m_ReleasedRows = 0;
    m_RowStore.Release();
    m_Layout.clear();
    m_Layout.shrink_to_fit();
    m_Cols.clear();
    m_Cols.shrink_to_fit();
    m_TextStore.clear();
    m_TextStore.shrink_to_fit();
}

bool GTable::HasTextColumn() const {
    for (const GCol& col : m_Cols) {
        if (col.m_Type == dt_utf8) {
            return true;
        }
    }
    return false;
}

bool GTable::TextReferencesValid() const {
    for (const GCol& col : m_Cols) {
        if (col.m_Type != dt_utf8) {
            continue;
        }
        for (std::uint32_t r = 0; r < m_RowCount; ++r) {
            const GRow* row = Row(r);
            if (row == nullptr) {
                continue;
            }
            const std::uint8_t* data = row->Cell(col.m_Index)->Data();
            if (data == nullptr) {
                continue;
            }
            const TextReference reference = ReadReference(data);
            if (reference.offset > m_TextStore.size() || reference.length > m_TextStore.size() - reference.offset) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace Orvane::DB

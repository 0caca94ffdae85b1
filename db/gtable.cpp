// The result table's rows, columns and cells: adding, reading and the text store of dt_utf8 cells.
#include <orvane/db/gtable.h>

#include <cstring>
#include <new>
#include <type_traits>

namespace DB {

namespace {

bool IsText(EDataType in_Type) { return in_Type == dt_text || in_Type == dt_varchar; }

constexpr std::uint32_t kNoUsableSize = 0xFFFFFFFF;

// Where a dt_utf8 cell's text lies in the text store.
struct TextReference {
    std::uint64_t offset;
    std::uint32_t length;
};

constexpr std::uint32_t kTextReferenceSize = 12;

TextReference ReadReference(const std::uint8_t* in_Data) {
    TextReference reference{};
    for (int i = 7; i >= 0; --i) reference.offset = reference.offset << 8 | in_Data[i];
    for (int i = 11; i >= 8; --i) reference.length = reference.length << 8 | in_Data[i];
    return reference;
}

void WriteReference(const TextReference& in_Reference, std::uint8_t* out_Data) {
    for (int i = 0; i < 8; ++i) out_Data[i] = static_cast<std::uint8_t>(in_Reference.offset >> (8 * i));
    for (int i = 0; i < 4; ++i) out_Data[8 + i] = static_cast<std::uint8_t>(in_Reference.length >> (8 * i));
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
    const std::uint32_t size = m_Col->m_Size;
    if (in_Length > size) {
        return;
    }
    if (in_Source == nullptr) {
        *m_Null = 1;
        std::memset(m_Data, 0, size);
        return;
    }
    *m_Null = 0;
    if (in_Length > 0) {
        std::memcpy(m_Data, in_Source, in_Length);
    }
    std::memset(m_Data + in_Length, 0, size - in_Length);
    if (IsText(m_Col->m_Type)) {
        m_Data[size] = 0;
    }
}

bool GCell::SetText(std::string_view in_Text) {
    if (m_Col->m_Type != dt_utf8 || m_Col->m_Size != kTextReferenceSize || in_Text.size() > UINT32_MAX) {
        return false;
    }
    std::string& store = m_Col->m_Table->m_TextStore;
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
    if (m_Col->m_Type == dt_utf8 && m_Col->m_Size == kTextReferenceSize) {
        // Deserialize checked that every reference lies inside the store.
        const TextReference reference = ReadReference(data);
        return std::string_view(m_Col->m_Table->m_TextStore).substr(reference.offset, reference.length);
    }
    return std::string_view(reinterpret_cast<const char*>(data), m_Col->m_Size);
}

// The row record, its cells and its block share one slot; the cells need
// pointer alignment, the block none.
static_assert(sizeof(GRow) % alignof(GCell) == 0 && alignof(GRow) <= SlotArena::kAlignment
              && alignof(GCell) <= SlotArena::kAlignment);

std::size_t GRow::SlotSize(std::uint32_t in_ColCount, std::uint32_t in_RowSize) {
    return sizeof(GRow) + std::size_t{in_ColCount} * sizeof(GCell) + in_RowSize;
}

GRow::GRow(const GTable& in_Table, std::uint32_t in_RowSize)
    : m_Cells(reinterpret_cast<GCell*>(reinterpret_cast<std::byte*>(this) + sizeof(GRow))),
      m_CellCount(in_Table.ColCount()),
      m_Data(reinterpret_cast<std::uint8_t*>(m_Cells + m_CellCount)) {
    // Zero-filled, so that bytes no value was stored into read as zeros.
    std::memset(m_Data, 0, in_RowSize);
    std::uint64_t pos = 0;
    for (std::uint32_t i = 0; i < m_CellCount; ++i) {
        const GCol* col = in_Table.Col(i);
        new (m_Cells + i) GCell(col, m_Data + pos + 1, m_Data + pos);
        pos += ColumnBlockSize(*col);
    }
}

GCell* GRow::Cell(std::uint32_t in_Index) { return in_Index < m_CellCount ? &m_Cells[in_Index] : nullptr; }

const GCell* GRow::Cell(std::uint32_t in_Index) const {
    return in_Index < m_CellCount ? &m_Cells[in_Index] : nullptr;
}

GTable::~GTable() { Clear(); }

GRow* GTable::Row(std::uint32_t in_Index) { return in_Index < m_Rows.size() ? m_Rows[in_Index] : nullptr; }

const GRow* GTable::Row(std::uint32_t in_Index) const {
    return in_Index < m_Rows.size() ? m_Rows[in_Index] : nullptr;
}

GCol* GTable::Col(std::uint32_t in_Index) { return in_Index < m_Cols.size() ? &m_Cols[in_Index] : nullptr; }

const GCol* GTable::Col(std::uint32_t in_Index) const {
    return in_Index < m_Cols.size() ? &m_Cols[in_Index] : nullptr;
}

GCol* GTable::AddCol(const Vendra::GSString& in_Name, EDataType in_Type, std::uint32_t in_Size) {
    if (!m_Rows.empty()) {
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

GRow* GTable::AddRow() {
    if (m_Cols.empty()) {
        return nullptr;
    }
    if (m_Rows.empty()) {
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
        m_RowStore.Reset(GRow::SlotSize(ColCount(), m_RowSize));
    }
    // The list grows first: should the slot then fail, the list is put back
    // and nothing was added. A slot taken is never handed back on its own;
    // the store frees all of them together.
    m_Rows.push_back(nullptr);
    void* slot = nullptr;
    try {
        slot = m_RowStore.Allocate();
    } catch (...) {
        m_Rows.pop_back();
        throw;
    }
    m_Rows.back() = new (slot) GRow(*this, m_RowSize);
    return m_Rows.back();
}

void GTable::Clear() {
    // Rows and cells are trivially destructible records in the store's slots:
    // freeing the store releases them.
    static_assert(std::is_trivially_destructible_v<GRow> && std::is_trivially_destructible_v<GCell>);
    m_Rows.clear();
    m_Rows.shrink_to_fit();
    m_RowStore.Release();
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
        for (const GRow* row : m_Rows) {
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

}  // namespace DB

#include "platform/row_store.h"

#include "platform/row_store_columns.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <type_traits>

#include "core/chunk_memory.h"

namespace Orvane::Platform {

namespace {

using namespace RowColumns;

// A column suited to values of in_Kind.
std::unique_ptr<RowStore::Column> ColumnFor(DataType in_Kind) {
    switch (in_Kind) {
        case DataType::String:
        case DataType::CharArray: return std::make_unique<TextColumn>(in_Kind);
        case DataType::Int16: return std::make_unique<TypedColumn<int16_t>>();
        case DataType::Int32: return std::make_unique<TypedColumn<int32_t>>();
        case DataType::UInt32: return std::make_unique<TypedColumn<uint32_t>>();
        case DataType::Single: return std::make_unique<TypedColumn<float>>();
        case DataType::Double: return std::make_unique<TypedColumn<double>>();
        case DataType::Decimal: return std::make_unique<TypedColumn<Decimal>>();
        case DataType::DateTime: return std::make_unique<TypedColumn<DateTime>>();
        case DataType::Boolean: return std::make_unique<TypedColumn<bool>>();
        default: return std::make_unique<ValueColumn>();
    }
}

}  // namespace

RowStore::RowStore() = default;
RowStore::~RowStore() = default;

int RowStore::Append(std::span<Value> io_Fields) {
    const int row = m_RowCount;
    for (size_t c = 0; c < io_Fields.size(); ++c) {
        if (!io_Fields[c].IsNull()) {
            Put(row, static_cast<int>(c), io_Fields[c]);
        }
    }
    ++m_RowCount;
    return row;
}

Value RowStore::Get(int in_Row, int in_Column) const {
    const auto column = static_cast<size_t>(in_Column);
    if (in_Row < 0 || column >= m_Columns.size() || !m_Columns[column]) {
        return Value();
    }
    return m_Columns[column]->Get(static_cast<size_t>(in_Row));
}

void RowStore::Set(int in_Row, int in_Column, Value in_Value) { Put(in_Row, in_Column, in_Value); }

void RowStore::PutLatin1(int in_Row, int in_Column, DataType in_Kind, std::string_view in_Bytes) {
    // The text as a value: a column not made yet, one of another kind, or a
    // text too long for a place.
    String text = FromLatin1(in_Bytes);
    Value value = in_Kind == DataType::CharArray ? Value(CharArray{std::move(text)}) : Value(std::move(text));
    Put(in_Row, in_Column, value);
}

void RowStore::ClearRow(int in_Row) {
    Value null;
    for (const std::unique_ptr<Column>& column : m_Columns) {
        if (column) {
            column->Put(static_cast<size_t>(in_Row), null);
        }
    }
}

std::optional<std::string_view> RowStore::Latin1(int in_Row, int in_Column) const {
    const auto column = static_cast<size_t>(in_Column);
    if (in_Row < 0 || column >= m_Columns.size() || !m_Columns[column]) {
        return std::nullopt;
    }
    return m_Columns[column]->Latin1(static_cast<size_t>(in_Row));
}

void RowStore::Put(int in_Row, int in_Column, Value& io_Value) {
    const auto column = static_cast<size_t>(in_Column);
    const auto row = static_cast<size_t>(in_Row);
    if (column >= m_Columns.size()) {
        if (io_Value.IsNull()) {
            return;
        }
        m_Columns.resize(column + 1);
        m_Kinds.resize(column + 1, DataType::Object);
    }
    std::unique_ptr<Column>& slot = m_Columns[column];
    if (!slot) {
        if (io_Value.IsNull()) {
            return;
        }
        slot = ColumnFor(io_Value.Kind());
        m_Kinds[column] = slot->Holds();
    }
    if (slot->Put(row, io_Value)) {
        return;
    }
    // Another kind, or text beyond 8 bits: every value moves to a column of
    // whole values, unchanged.
    auto general = std::make_unique<ValueColumn>();
    for (size_t r = 0; r < slot->Size(); ++r) {
        Value value = slot->Get(r);
        general->Put(r, value);
    }
    general->Put(row, io_Value);
    slot = std::move(general);
    m_Kinds[column] = DataType::Object;
}

}  // namespace Orvane::Platform

// A data-table row: its fields and the conversion of a value to its column's type when it is set.
#include <orvane/platform/data_row.h>

#include <limits>
#include <optional>
#include <utility>

#include <orvane/platform/exceptions.h>

#include "platform/row_store.h"

namespace Orvane::Platform {

namespace {

std::optional<int64_t> IntegerOf(const Value& in_Value) {
    switch (in_Value.Kind()) {
        case DataType::Int16: return in_Value.AsInt16();
        case DataType::Int32: return in_Value.AsInt32();
        case DataType::UInt32: return in_Value.AsUInt32();
        case DataType::Decimal: return in_Value.AsDecimal().ToInt64Exact();
        default: return std::nullopt;
    }
}

template <typename T>
std::optional<Value> IfInRange(std::optional<int64_t> in_Integer) {
    if (!in_Integer || *in_Integer < std::numeric_limits<T>::min() || *in_Integer > std::numeric_limits<T>::max()) {
        return std::nullopt;
    }
    return Value(static_cast<T>(*in_Integer));
}

bool IsIntegerKind(DataType in_Type) {
    return in_Type == DataType::Int16 || in_Type == DataType::Int32 || in_Type == DataType::UInt32;
}

// The converted value, or nothing when the conversion would change it (the
// value is then as it was). Text moves over between the two text kinds
// rather than being copied.
std::optional<Value> Converted(DataType in_Target, Value& in_Value) {
    const DataType source = in_Value.Kind();
    switch (in_Target) {
        case DataType::String:
            if (source == DataType::CharArray) {
                return Value(std::move(std::get<CharArray>(in_Value.Raw()).chars));
            }
            return std::nullopt;
        case DataType::CharArray:
            if (source == DataType::String) {
                return Value(CharArray{std::move(std::get<String>(in_Value.Raw()))});
            }
            return std::nullopt;
        case DataType::Int16: return IfInRange<int16_t>(IntegerOf(in_Value));
        case DataType::Int32: return IfInRange<int32_t>(IntegerOf(in_Value));
        case DataType::UInt32: return IfInRange<uint32_t>(IntegerOf(in_Value));
        case DataType::Decimal:
            if (IsIntegerKind(source)) {
                return Value(Decimal(*IntegerOf(in_Value)));
            }
            if (source == DataType::Double) {
                if (auto d = Decimal::FromDoubleExact(in_Value.AsDouble())) {
                    return Value(*d);
                }
            }
            return std::nullopt;
        case DataType::Double:
            // Every 32-bit integer and every float is exactly a double.
            if (IsIntegerKind(source)) {
                return Value(static_cast<double>(*IntegerOf(in_Value)));
            }
            if (source == DataType::Single) {
                return Value(static_cast<double>(in_Value.AsSingle()));
            }
            return std::nullopt;
        case DataType::Single:
            // A 16-bit integer fits the 24-bit significand of a float.
            if (source == DataType::Int16) {
                return Value(static_cast<float>(in_Value.AsInt16()));
            }
            return std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace

Value ConvertForColumn(const DataColumn& in_Column, Value in_Value) {
    const DataType target = in_Column.GetDataType();
    if (target == DataType::Object || in_Value.IsNull() || in_Value.Kind() == target) {
        return in_Value;
    }
    if (auto converted = Converted(target, in_Value)) {
        return std::move(*converted);
    }
    throw ArgumentException(u"Couldn't store <" + in_Value.ToString() + u"> in " + in_Column.ColumnName() +
                            u" Column. Expected type is " + DataTypeName(target) + u".");
}

DataRow::DataRow(std::shared_ptr<const DataColumnCollection> in_Columns) : m_Columns(std::move(in_Columns)) {
    m_FieldCount = static_cast<uint32_t>(m_Columns->Count());
    m_Fields = std::make_unique<Value[]>(m_FieldCount);
}

DataRow::DataRow(StoreKey, std::shared_ptr<const DataColumnCollection> in_Columns, RowStore* in_Store, int in_Row)
    : m_Columns(std::move(in_Columns)), m_Store(in_Store), m_Row(in_Row) {}

// A copy, or a move out of a table, is a row of its own: the table's place
// stays with the table.
DataRow::DataRow(const DataRow& in_Other) : m_Columns(in_Other.m_Columns) { SetFields(in_Other.ItemArray()); }

DataRow::DataRow(DataRow&& in_Other) : m_Columns(in_Other.m_Columns) {
    if (in_Other.m_Store == nullptr) {
        m_Fields = std::move(in_Other.m_Fields);
        m_FieldCount = std::exchange(in_Other.m_FieldCount, 0);
    } else {
        SetFields(in_Other.ItemArray());
    }
}

DataRow& DataRow::operator=(const DataRow& in_Other) {
    if (this == &in_Other) {
        return *this;
    }
    std::vector<Value> fields = in_Other.ItemArray();
    if (m_Store == nullptr) {
        m_Columns = in_Other.m_Columns;
        SetFields(std::move(fields));
        return *this;
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        m_Store->Set(m_Row, static_cast<int>(i), std::move(fields[i]));
    }
    return *this;
}

DataRow& DataRow::operator=(DataRow&& in_Other) {
    if (this == &in_Other) {
        return *this;
    }
    if (m_Store == nullptr && in_Other.m_Store == nullptr) {
        m_Columns = std::move(in_Other.m_Columns);
        m_Fields = std::move(in_Other.m_Fields);
        m_FieldCount = std::exchange(in_Other.m_FieldCount, 0);
        return *this;
    }
    return *this = static_cast<const DataRow&>(in_Other);
}

DataRow::~DataRow() = default;

std::vector<Value> DataRow::TakeFields() {
    std::vector<Value> fields;
    fields.reserve(m_FieldCount);
    for (uint32_t i = 0; i < m_FieldCount; ++i) {
        fields.push_back(std::move(m_Fields[i]));
    }
    return fields;
}

void DataRow::SetFields(std::vector<Value> in_Fields) {
    auto fields = std::make_unique<Value[]>(in_Fields.size());
    for (size_t i = 0; i < in_Fields.size(); ++i) {
        fields[i] = std::move(in_Fields[i]);
    }
    m_Fields = std::move(fields);
    m_FieldCount = static_cast<uint32_t>(in_Fields.size());
}

Value DataRow::Field(int in_Index) const {
    if (m_Store != nullptr) {
        return m_Store->Get(m_Row, in_Index);
    }
    return static_cast<uint32_t>(in_Index) < m_FieldCount ? m_Fields[static_cast<size_t>(in_Index)] : Value();
}

Value DataRow::operator[](int in_Index) const {
    static_cast<void>((*m_Columns)[in_Index]);  // range check against the table's columns
    return Field(in_Index);
}

std::optional<std::string_view> DataRow::Latin1Text(int in_Index) const {
    static_cast<void>((*m_Columns)[in_Index]);  // range check against the table's columns
    if (m_Store == nullptr) {
        return std::nullopt;
    }
    return m_Store->Latin1(m_Row, in_Index);
}

Value DataRow::operator[](const String& in_ColumnName) const { return (*this)[ColumnIndex(in_ColumnName)]; }

void DataRow::Set(int in_Index, Value in_Value) {
    StoreField(in_Index, ConvertForColumn((*m_Columns)[in_Index], std::move(in_Value)));
}

void DataRow::StoreField(int in_Index, Value in_Value) {
    if (m_Store != nullptr) {
        m_Store->Set(m_Row, in_Index, std::move(in_Value));
        return;
    }
    const auto index = static_cast<uint32_t>(in_Index);
    if (index >= m_FieldCount) {
        // A column added to the table after the row was made.
        std::vector<Value> fields = TakeFields();
        fields.resize(index + 1);
        SetFields(std::move(fields));
    }
    m_Fields[index] = std::move(in_Value);
}

void DataRow::Set(const String& in_ColumnName, Value in_Value) { Set(ColumnIndex(in_ColumnName), std::move(in_Value)); }

std::vector<Value> DataRow::ItemArray() const {
    const auto count = static_cast<size_t>(m_Columns->Count());
    std::vector<Value> items;
    items.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        items.push_back(Field(static_cast<int>(i)));
    }
    return items;
}

int DataRow::ColumnIndex(const String& in_ColumnName) const {
    const int index = m_Columns->IndexOf(in_ColumnName);
    if (index < 0) {
        throw ArgumentException(u"Column '" + in_ColumnName + u"' does not belong to table.");
    }
    return index;
}

}  // namespace Orvane::Platform

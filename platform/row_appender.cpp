// The row appender: fields stored straight into the table's row store, converted as a row converts them.
#include <orvane/platform/row_appender.h>

#include "platform/row_store.h"
#include "platform/row_store_columns.h"

namespace Orvane::Platform {

RowAppender::RowAppender(DataTable& io_Table) : m_Rows(io_Table.Rows()) {}

RowAppender::~RowAppender() {
    if (m_Pending) {
        m_Rows.m_Store->ClearRow(PendingRow());
    }
}

int RowAppender::PendingRow() const { return m_Rows.m_Store->RowCount(); }

void RowAppender::Set(int in_Column, Value in_Value) {
    SetConverted(in_Column, (*m_Rows.m_Columns)[in_Column], std::move(in_Value));
}

void RowAppender::SetConverted(int in_Column, const DataColumn& in_Target, Value in_Value) {
    // Converted first: a refusal leaves the field as it was.
    Value converted = ConvertForColumn(in_Target, std::move(in_Value));
    m_Pending = true;
    m_Rows.m_Store->Set(PendingRow(), in_Column, std::move(converted));
}

DataType RowAppender::NoteTargets(int in_Column) {
    const int count = m_Rows.m_Columns->Count();
    if (in_Column < 0 || in_Column >= count) {
        return DataType::Object;
    }
    for (int c = static_cast<int>(m_Targets.size()); c < count; ++c) {
        m_Targets.push_back((*m_Rows.m_Columns)[c].GetDataType());
    }
    return m_Targets[static_cast<size_t>(in_Column)];
}

template <typename T>
void RowAppender::SetTyped(int in_Column, const T& in_Value, DataType in_Kind) {
    if (TargetType(in_Column) != in_Kind) {
        // Another type (or none: the slow path refuses a column out of
        // range); an Object column keeps the value as it is.
        SetConverted(in_Column, (*m_Rows.m_Columns)[in_Column], Value(in_Value));
        return;
    }
    m_Pending = true;
    m_Rows.m_Store->SetTyped(PendingRow(), in_Column, in_Value);
}

void RowAppender::SetInt16(int in_Column, int16_t in_Value) { SetTyped(in_Column, in_Value, DataType::Int16); }
void RowAppender::SetInt32(int in_Column, int32_t in_Value) { SetTyped(in_Column, in_Value, DataType::Int32); }
void RowAppender::SetSingle(int in_Column, float in_Value) { SetTyped(in_Column, in_Value, DataType::Single); }
void RowAppender::SetDouble(int in_Column, double in_Value) { SetTyped(in_Column, in_Value, DataType::Double); }
void RowAppender::SetBoolean(int in_Column, bool in_Value) { SetTyped(in_Column, in_Value, DataType::Boolean); }
void RowAppender::SetDecimal(int in_Column, const Decimal& in_Value) {
    SetTyped(in_Column, in_Value, DataType::Decimal);
}
void RowAppender::SetDateTime(int in_Column, const DateTime& in_Value) {
    SetTyped(in_Column, in_Value, DataType::DateTime);
}

void RowAppender::SetLatin1(int in_Column, std::string_view in_Bytes) {
    const DataType type = TargetType(in_Column);
    // A String stays a String in an Object column and becomes a CharArray in
    // a CharArray column; any other column refuses it (or converts it) as a
    // row would.
    if (type != DataType::String && type != DataType::CharArray) {
        SetConverted(in_Column, (*m_Rows.m_Columns)[in_Column], Value(FromLatin1(in_Bytes)));
        return;
    }
    m_Pending = true;
    m_Rows.m_Store->SetLatin1(PendingRow(), in_Column, type == DataType::CharArray ? type : DataType::String, in_Bytes);
}

void RowAppender::EndRow() {
    m_Rows.AppendStoredRow();
    m_Pending = false;
}

}  // namespace Orvane::Platform

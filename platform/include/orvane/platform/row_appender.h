// Appending rows to a data table field by field, the way a loader fills a table of many rows.
#pragma once

#include <orvane/platform/export.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include <orvane/platform/data_table.h>

namespace Orvane::Platform {

// Appends rows to a table without a row object or a Value per field: each
// setter stores into the row being built, EndRow adds it. A setter stores
// exactly what DataRow::Set would store for the same value (the same
// conversion to the column's type, the same IndexOutOfRangeException and
// ArgumentException, the field unchanged when refused); a field not set is
// DBNull. A row that is given up (the appender destroyed before EndRow, for
// instance by a refusal) leaves the table as it was. While the appender
// lives, the table's rows and the types of its columns must not be changed
// by other means (columns may be added between rows).
class ORVANE_PLATFORM_EXPORT RowAppender {
public:
    // An appender that adds rows to the end of io_Table, which must outlive it.
    explicit RowAppender(DataTable& io_Table);
    // Gives up a row that was begun and not ended.
    ~RowAppender();
    RowAppender(const RowAppender&) = delete;
    RowAppender& operator=(const RowAppender&) = delete;

    // Any value, as DataRow::Set.
    void Set(int in_Column, Value in_Value);
    // @{
    // The value of that kind, stored as is in a column of its type or an
    // Object column, converted as DataRow::Set converts it otherwise.
    void SetInt16(int in_Column, int16_t in_Value);
    void SetInt32(int in_Column, int32_t in_Value);
    void SetSingle(int in_Column, float in_Value);
    void SetDouble(int in_Column, double in_Value);
    void SetBoolean(int in_Column, bool in_Value);
    void SetDecimal(int in_Column, const Decimal& in_Value);
    void SetDateTime(int in_Column, const DateTime& in_Value);
    // @}
    // The String whose characters are the bytes of in_Bytes, each one code
    // point below 256 (as FromLatin1 makes it), copied as bytes into a text
    // column.
    void SetLatin1(int in_Column, std::string_view in_Bytes);

    // Adds the row built so far to the table; the next setter starts a new
    // row.
    void EndRow();

private:
    template <typename T>
    void SetTyped(int in_Column, const T& in_Value, DataType in_Kind);
    void SetConverted(int in_Column, const DataColumn& in_Target, Value in_Value);
    int PendingRow() const;
    // The type of column in_Column, from the types noted so far; Object
    // (converted by the slow path, which refuses a missing column) for a
    // column out of range.
    DataType TargetType(int in_Column) {
        const auto column = static_cast<size_t>(in_Column);
        return column < m_Targets.size() ? m_Targets[column] : NoteTargets(in_Column);
    }
    // Notes the types of the columns added since the last look.
    DataType NoteTargets(int in_Column);

    DataRowCollection& m_Rows;
    std::vector<DataType> m_Targets;  // each column's type
    bool m_Pending = false;           // a setter has stored into the row being built
};

}  // namespace Orvane::Platform

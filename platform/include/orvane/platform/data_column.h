// One column of a data table: its name, its type and its settings.
#pragma once

#include <orvane/platform/export.h>

#include <cstdint>

#include <orvane/platform/data_type.h>
#include <orvane/platform/string.h>

namespace Orvane::Platform {

// The definition of one column of a data table.
class ORVANE_PLATFORM_EXPORT DataColumn {
public:
    // A column of that name and type, with the default settings.
    explicit DataColumn(String in_ColumnName, Platform::DataType in_Type = Platform::DataType::String);

    // The column name.
    const String& ColumnName() const { return m_ColumnName; }
    // Renames the column.
    void SetColumnName(String in_Name) { m_ColumnName = std::move(in_Name); }

    // @{
    // The type of the column's values.
    Platform::DataType GetDataType() const { return m_Type; }
    Platform::DataType DataType() const { return m_Type; }
    // @}

    // -1 when unset. Recorded for the caller; assignment does not enforce it.
    int32_t MaxLength() const { return m_MaxLength; }
    // Records the maximum length; -1 for none.
    void SetMaxLength(int32_t in_Length) { m_MaxLength = in_Length; }

    // Whether a text column (String or CharArray) keeps every Unicode
    // character: saved as text of the UTF8 character set, its MaxLength
    // counting characters. False by default: the column keeps 8-bit text,
    // one byte per character (Latin-1), and refuses what does not fit.
    // Ignored for the other types.
    bool Unicode() const { return m_Unicode; }
    // Makes the text column keep every Unicode character, or 8-bit text.
    void SetUnicode(bool in_Unicode) { m_Unicode = in_Unicode; }

    // The column's type as the database declares it, in SQL words:
    // "NUMERIC(9,2)", "DATE", "VARCHAR(10) CHARACTER SET WIN1252". A load
    // sets it for every column from the catalog; it is empty for a column
    // that a host makes. A save declares the column with it where it holds
    // the column's values and the database's SQL dialect has it, its length
    // and whether it keeps Unicode text taken from MaxLength and Unicode;
    // otherwise (and when empty) the save declares the column by its
    // DataType. A declaration that cannot hold the column's values refuses
    // the save before anything is written.
    const String& DeclaredType() const { return m_DeclaredType; }
    // Records the declared type; empty for none.
    void SetDeclaredType(String in_Type) { m_DeclaredType = std::move(in_Type); }

    // Recorded for the caller; assignment does not enforce it.
    bool AllowDBNull() const { return m_AllowDBNull; }
    // Records whether DBNull is allowed.
    void SetAllowDBNull(bool in_Allow) { m_AllowDBNull = in_Allow; }

private:
    String m_ColumnName;
    Platform::DataType m_Type;
    int32_t m_MaxLength = -1;
    bool m_AllowDBNull = true;
    bool m_Unicode = false;
    String m_DeclaredType;
};

}  // namespace Orvane::Platform

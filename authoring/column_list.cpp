// The column list of a save's CREATE TABLE: the SQL type each platform column type is stored as.
#include "authoring/column_list.h"

#include <cstdlib>

#include "authoring/type_vocabulary.h"
#include <orvane/platform/data_table.h>

namespace Orvane::Data {

namespace {

// Dialect 1 keeps a DECIMAL of precision above 9 as a double precision
// value, whatever its scale; scale 0 makes no tool round the values it
// shows (see docs/save.md).
constexpr std::u16string_view kDecimalType = u"DECIMAL(18,0)";
// Text without a length: a String column whose MaxLength is unset, such as
// one loaded from a text BLOB.
constexpr std::u16string_view kLongTextType = u"BLOB SUB_TYPE TEXT";
// What follows the type of a Unicode text column.
constexpr std::u16string_view kUnicodeSet = u" CHARACTER SET UTF8";

// The fixed column types of the list, and the two that carry a length.
constexpr std::u16string_view kFixedTypes[] = {u"INTEGER",   u"SMALLINT", u"FLOAT",     u"DOUBLE PRECISION",
                                               u"TIMESTAMP", u"BOOLEAN",  kDecimalType, kLongTextType};
constexpr std::u16string_view kSizedTypes[] = {u"CHAR(", u"VARCHAR("};

bool IsDigits(std::u16string_view in_Text) {
    if (in_Text.empty() || in_Text.size() > 5) {
        return false;
    }
    for (char16_t c : in_Text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

bool IsColumnType(std::u16string_view in_Type) {
    // The text types in the Unicode set.
    if (in_Type.ends_with(kUnicodeSet)) {
        in_Type.remove_suffix(kUnicodeSet.size());
        if (in_Type == kLongTextType) {
            return true;
        }
        if (!in_Type.starts_with(u"CHAR(") && !in_Type.starts_with(u"VARCHAR(")) {
            return false;
        }
    }
    for (auto fixed : kFixedTypes) {
        if (in_Type == fixed) {
            return true;
        }
    }
    for (auto sized : kSizedTypes) {
        if (in_Type.starts_with(sized) && in_Type.ends_with(u")") &&
            IsDigits(in_Type.substr(sized.size(), in_Type.size() - sized.size() - 1))) {
            return true;
        }
    }
    return false;
}

}  // namespace

SqlText ColumnListOf(const Platform::DataTable& in_Table, std::vector<Platform::String>& out_StringTableColumns) {
    SqlText columns(u"(");
    for (int i = 0; i < in_Table.Columns().Count(); ++i) {
        const Platform::DataColumn& column = in_Table.Columns()[i];
        if (i > 0) {
            columns.Raw(u", ");
        }
        columns.Identifier(column.ColumnName()).Raw(u" ");
        const int64_t length = std::llabs(static_cast<int64_t>(column.MaxLength()));
        switch (column.DataType()) {
            case Platform::DataType::UInt32:
                columns.Raw(u"INTEGER");
                out_StringTableColumns.push_back(column.ColumnName());
                break;
            case Platform::DataType::String:
                if (column.MaxLength() < 0) {
                    columns.Raw(kLongTextType);
                    if (column.Unicode()) {
                        columns.Raw(kUnicodeSet);
                    }
                    break;
                }
                [[fallthrough]];
            case Platform::DataType::CharArray:
                columns.Raw(TypeVocabulary::TypeToString(column.DataType()))
                    .Raw(u"(")
                    .Raw(Platform::ToString(length))
                    .Raw(u")");
                // The length counts characters in either set.
                if (column.Unicode()) {
                    columns.Raw(kUnicodeSet);
                }
                break;
            case Platform::DataType::Decimal: columns.Raw(kDecimalType); break;
            case Platform::DataType::Boolean: columns.Raw(u"BOOLEAN"); break;
            default: columns.Raw(TypeVocabulary::TypeToString(column.DataType())); break;
        }
    }
    columns.Raw(u")");
    return columns;
}

std::optional<Platform::String> CheckedColumnList(const Platform::String& in_Text) {
    std::u16string_view text(in_Text);
    if (text.size() < 2 || text.front() != u'(' || text.back() != u')') {
        return std::nullopt;
    }
    text = text.substr(1, text.size() - 2);
    for (;;) {
        const size_t end = text.find(u", ");
        const std::u16string_view item = text.substr(0, end);
        const size_t blank = item.find(u' ');
        if (blank == std::u16string_view::npos || !IsPlainIdentifier(item.substr(0, blank)) ||
            !IsColumnType(item.substr(blank + 1))) {
            return std::nullopt;
        }
        if (end == std::u16string_view::npos) {
            return in_Text;
        }
        text = text.substr(end + 2);
    }
}

}  // namespace Orvane::Data

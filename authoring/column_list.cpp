// The column list of a save's CREATE TABLE: each column declared as the table of column kinds says.
#include "authoring/column_list.h"

#include "authoring/column_kinds.h"
#include <orvane/authoring/data_exception.h>
#include <orvane/platform/data_table.h>

namespace Orvane::Data {

namespace {

[[noreturn]] void Refuse(DataException in_Error, std::string in_Detail) {
    in_Error.SetDetail(std::move(in_Detail));
    throw in_Error;
}

// The column of the table that an index names, matched as the database
// folds a plain identifier; null for none.
const Platform::DataColumn* ColumnNamed(const Platform::DataTable& in_Table, const Platform::String& in_Name) {
    const Platform::String name = Platform::ToUpper(in_Name);
    for (const Platform::DataColumn& column : in_Table.Columns()) {
        if (Platform::ToUpper(column.ColumnName()) == name) {
            return &column;
        }
    }
    return nullptr;
}

}  // namespace

void RefuseUnwritableColumns(const Platform::DataTable& in_Table,
                             const std::vector<std::shared_ptr<DataIndex>>* in_Indices, int in_Dialect) {
    std::string refusal;
    for (const Platform::DataColumn& column : in_Table.Columns()) {
        if (!SaveColumnType(column, in_Dialect, refusal)) {
            Refuse(DataException(DBError::err_cant_begin_saving),
                   "column " + Platform::ToUtf8(column.ColumnName()) + " " + refusal);
        }
    }
    if (in_Indices == nullptr) {
        return;
    }
    for (size_t i = 0; i < in_Indices->size(); ++i) {
        const auto& index = (*in_Indices)[i];
        if (index == nullptr) {
            continue;
        }
        if (index->Columns() == nullptr) {
            continue;
        }
        for (const Platform::String& name : *index->Columns()) {
            const Platform::DataColumn* column = ColumnNamed(in_Table, name);
            const auto type = column != nullptr ? SaveColumnType(*column, in_Dialect, refusal) : std::nullopt;
            if (type && type->kind == ColumnKind::text_blob) {
                Refuse(DataException(static_cast<int32_t>(i), DBError::err_invalid_data_in_index),
                       "index " + Platform::ToUtf8(index->Name()) + " covers column " +
                           Platform::ToUtf8(column->ColumnName()) +
                           ", a text without a length (BLOB SUB_TYPE TEXT), which Firebird cannot index; give the "
                           "column a MaxLength");
            }
        }
    }
}

SqlText ColumnListOf(const Platform::DataTable& in_Table, int in_Dialect,
                     std::vector<Platform::String>& out_StringTableColumns) {
    SqlText columns(u"(");
    std::string refusal;
    for (int i = 0; i < in_Table.Columns().Count(); ++i) {
        const Platform::DataColumn& column = in_Table.Columns()[i];
        if (i > 0) {
            columns.Raw(u", ");
        }
        columns.Identifier(column.ColumnName()).Raw(u" ");
        const auto type = SaveColumnType(column, in_Dialect, refusal);
        if (!type) {
            columns.Identifier(u"");  // no type: the list is unwritable
            continue;
        }
        if (type->kind == ColumnKind::string_table) {
            out_StringTableColumns.push_back(column.ColumnName());
        }
        columns.Raw(SavedDeclaration(*type));
    }
    columns.Raw(u")");
    return columns;
}

SqlText CreateTableStatement(const Platform::String& in_Table, const Platform::String& in_Columns) {
    SqlText create(u"CREATE TABLE ");
    create.Identifier(in_Table).Raw(u" ").Raw(in_Columns).InDatabaseDialect();
    return create;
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
        if (blank == std::u16string_view::npos || !IsPlainIdentifier(item.substr(0, blank))) {
            return std::nullopt;
        }
        // Exactly a declaration that a save writes, in either dialect.
        const std::u16string_view declared = item.substr(blank + 1);
        const auto type = ParseDeclaration(declared, 0);
        if (!type || SavedDeclaration(*type) != declared) {
            return std::nullopt;
        }
        if (end == std::u16string_view::npos) {
            return in_Text;
        }
        text = text.substr(end + 2);
    }
}

}  // namespace Orvane::Data

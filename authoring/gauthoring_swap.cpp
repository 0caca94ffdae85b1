// The swap of a save and its recovery. Firebird 3 cannot rename a table and
// keeps its catalog read-only, so the new table replaces the old one by
// copying: its rows move into the table under its own name. A record in
// RDB$PENDING_SAVES, written in the same transaction as each step, says how
// far a save has come; on open and at the start of every save the library
// finishes (or, before the point of no return, undoes) every recorded save.
// docs/save.md explains the states.

#include "authoring/cell_reader.h"
#include "authoring/gauthoring.h"
#include "authoring/index_statement.h"
#include "authoring/transaction_scope.h"
#include "db/gfirebird.h"
#include "db/gtable.h"
#include "platform/exceptions.h"

namespace Orvane::Data {

namespace {

// A column list read back from the record is used in a statement again. The
// library writes it from plain identifiers and type words only, so anything
// with another character (a quote, a semicolon, a comment marker) is not a
// list it wrote and is never run.
bool IsColumnList(const Platform::String& in_List) {
    if (in_List.size() < 2 || in_List.front() != u'(' || in_List.back() != u')') return false;
    for (char16_t c : in_List) {
        const bool allowed = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                             c == u'_' || c == u'$' || c == u' ' || c == u'(' || c == u')' || c == u',';
        if (!allowed) return false;
    }
    return true;
}

// One text per row of a result: each cell's null flag and value bytes.
std::vector<std::string> RowImages(const DB::GTable& in_Table) {
    std::vector<std::string> images;
    for (uint32_t r = 0; r < in_Table.RowCount(); ++r) {
        std::string image;
        for (uint32_t c = 0; c < in_Table.ColCount(); ++c) {
            const DB::GCell* cell = CellAt(in_Table, r, c);
            if (cell == nullptr || cell->Data() == nullptr) {
                image += 'N';
                continue;
            }
            image += 'V';
            image.append(reinterpret_cast<const char*>(cell->Data()), cell->Col()->Size());
        }
        images.push_back(std::move(image));
    }
    return images;
}

SqlText PendingRecordWhere(std::u16string_view in_Head, const Platform::String& in_Table) {
    SqlText sql(in_Head);
    sql.Raw(u" WHERE TABLE_NAME=").Literal(in_Table);
    return sql;
}

}  // namespace

DBError GAuthoring::RecordPendingSave(const PendingSave& in_Save) {
    SqlText insert(u"INSERT INTO RDB$PENDING_SAVES VALUES (");
    insert.Literal(in_Save.Table)
        .Raw(u", ")
        .Literal(in_Save.Temp)
        .Raw(u", ")
        .Literal(Platform::String(1, in_Save.State))
        .Raw(u", ")
        .Literal(in_Save.Columns)
        .Raw(u")");
    return Run(true, insert, DBError::err_invalid_data_in_record);
}

DBError GAuthoring::SameColumns(const Platform::String& in_Table, const Platform::String& in_Other, bool& out_Same) {
    std::vector<std::string> images[2];
    const Platform::String* names[2] = {&in_Table, &in_Other};
    for (int i = 0; i < 2; ++i) {
        DB::GTable result;
        SqlText query(
            u"SELECT RDB$RELATION_FIELDS.RDB$FIELD_NAME, RDB$FIELDS.RDB$FIELD_TYPE, RDB$FIELDS.RDB$FIELD_LENGTH, "
            u"RDB$FIELDS.RDB$FIELD_SCALE, RDB$FIELDS.RDB$FIELD_SUB_TYPE, RDB$FIELDS.RDB$FIELD_PRECISION, "
            u"RDB$FIELDS.RDB$CHARACTER_SET_ID, RDB$FIELDS.RDB$COLLATION_ID, RDB$RELATION_FIELDS.RDB$COLLATION_ID, "
            u"RDB$FIELDS.RDB$DIMENSIONS, RDB$RELATION_FIELDS.RDB$NULL_FLAG, RDB$FIELDS.RDB$NULL_FLAG, "
            u"CASE WHEN RDB$FIELDS.RDB$COMPUTED_BLR IS NULL AND RDB$FIELDS.RDB$DEFAULT_SOURCE IS NULL "
            u"AND RDB$RELATION_FIELDS.RDB$DEFAULT_SOURCE IS NULL THEN 0 ELSE 1 END "
            u"FROM RDB$RELATION_FIELDS, RDB$FIELDS "
            u"WHERE RDB$RELATION_FIELDS.RDB$FIELD_SOURCE=RDB$FIELDS.RDB$FIELD_NAME "
            u"AND RDB$RELATION_FIELDS.RDB$RELATION_NAME=");
        query.CatalogName(*names[i]).Raw(u" ORDER BY RDB$RELATION_FIELDS.RDB$FIELD_POSITION");
        const DBError e = Run(true, query, result, DBError::err_unknown_table);
        if (e != DBError::err_no_error) return e;
        images[i] = RowImages(result);
    }
    out_Same = !images[0].empty() && images[0] == images[1];
    return DBError::err_no_error;
}

DBError GAuthoring::CountDependents(const Platform::String& in_Table, int32_t& out_Count) {
    // Views, procedures and other tables' triggers keep a table from being
    // dropped; its own triggers and computed columns go with it.
    SqlText query(u"SELECT COUNT(*) FROM RDB$DEPENDENCIES WHERE RDB$DEPENDED_ON_NAME=");
    query.CatalogName(in_Table)
        .Raw(u" AND RDB$DEPENDENT_TYPE<>3 AND RDB$DEPENDENT_NAME NOT IN "
             u"(SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME=")
        .CatalogName(in_Table)
        .Raw(u")");
    return Count(true, query, out_Count);
}

bool GAuthoring::RecoverPendingSaves(const Platform::String* in_Table) {
    DB::GTable rows;
    if (Exec(true, u"SELECT TABLE_NAME, TEMP_NAME, SAVE_STATE, COLUMN_LIST FROM RDB$PENDING_SAVES", rows) !=
        DBError::err_no_error) {
        return false;
    }
    const Platform::String wanted = in_Table ? Platform::ToUpper(*in_Table) : Platform::String();
    bool done = true;
    for (uint32_t r = 0; r < rows.RowCount(); ++r) {
        PendingSave save;
        save.Table = Platform::Trim(CellString(CellAt(rows, r, 0)).value_or(Platform::String()));
        save.Temp = Platform::Trim(CellString(CellAt(rows, r, 1)).value_or(Platform::String()));
        const Platform::String state = CellString(CellAt(rows, r, 2)).value_or(Platform::String());
        save.State = state.empty() ? u'?' : state.front();
        save.Columns = CellString(CellAt(rows, r, 3)).value_or(Platform::String());
        if (!FinishPendingSave(save) && (in_Table == nullptr || save.Table == wanted)) done = false;
    }
    return done;
}

bool GAuthoring::FinishPendingSave(PendingSave in_Save) {
    try {
        if (in_Save.State == u'B') return DiscardBuild(in_Save.Table, in_Save.Temp);
        // Past the point of no return the temporary table holds the new
        // contents. Without it there is nothing left to move.
        int32_t count = 0;
        if (CountRelations(in_Save.Temp, count) != DBError::err_no_error) return false;
        if (count == 0) {
            return Run(true, PendingRecordWhere(u"DELETE FROM RDB$PENDING_SAVES", in_Save.Table),
                       DBError::err_invalid_data_in_record) == DBError::err_no_error;
        }
        switch (in_Save.State) {
            case u'F': return SwapRows(in_Save);
            case u'C':
                if (!RecreateTable(in_Save)) return false;
                in_Save.State = u'S';
                return CopyRows(in_Save);
            case u'S': return CopyRows(in_Save);
            default: return false;
        }
    } catch (const Platform::Exception&) {
        // "Internal Error" from a statement of the swap, or unreadable
        // indices: the record stays and a later open or save tries again.
        return false;
    }
}

bool GAuthoring::DiscardBuild(const Platform::String& in_Table, const Platform::String& in_Temp) {
    TransactionScope transaction(*m_database);
    if (!transaction.Open()) return false;
    if (!in_Temp.empty()) {
        SqlText query(u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=");
        query.CatalogName(in_Temp);
        int32_t count = 0;
        if (Count(false, query, count) != DBError::err_no_error) return false;
        if (count != 0 &&
            Run(false, SqlText(u"DROP TABLE ").Identifier(in_Temp), DBError::err_unknown_table) != DBError::err_no_error) {
            return false;
        }
    }
    if (Run(false, PendingRecordWhere(u"DELETE FROM RDB$PENDING_SAVES", in_Table),
            DBError::err_invalid_data_in_record) != DBError::err_no_error) {
        return false;
    }
    return transaction.Commit();
}

DBError GAuthoring::MoveIndices(const std::vector<std::shared_ptr<DataIndex>>& in_Indices,
                                const Platform::String& in_To) {
    // Index names are global: each is dropped from the temporary table and
    // made again on the table, in one transaction.
    for (const auto& index : in_Indices) {
        DBError e = Run(false, SqlText(u"DROP INDEX ").Identifier(index->Name()), DBError::err_invalid_data_in_index);
        if (e != DBError::err_no_error) return e;
        e = Run(false, IndexStatement(*index, in_To), DBError::err_invalid_data_in_index);
        if (e != DBError::err_no_error) return e;
    }
    return DBError::err_no_error;
}

DBError GAuthoring::MoveStringTableRows(const Platform::String& in_From, const Platform::String& in_To) {
    SqlText clear(u"DELETE FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=");
    clear.CatalogName(in_To);
    const DBError e = Run(false, clear, DBError::err_invalid_data_in_record);
    if (e != DBError::err_no_error) return e;
    SqlText move(u"UPDATE RDB$STRINGTABLE_RELATION_FIELDS SET RDB$RELATION_NAME=");
    move.CatalogName(in_To).Raw(u" WHERE RDB$RELATION_NAME=").CatalogName(in_From);
    return Run(false, move, DBError::err_invalid_data_in_record);
}

// Same columns: in one transaction the old rows go, the new ones come from
// the temporary table with its indices and string-table rows, the temporary
// table is dropped and the record removed. A reader sees the old table or
// the new one, never an empty one.
bool GAuthoring::SwapRows(const PendingSave& in_Save) {
    const auto indices = Indices(in_Save.Temp);  // read before the transaction opens
    TransactionScope transaction(*m_database);
    if (!transaction.Open()) return false;
    const bool ok =
        Run(false, SqlText(u"DELETE FROM ").Identifier(in_Save.Table), DBError::err_invalid_data_in_record) ==
            DBError::err_no_error &&
        Run(false, SqlText(u"INSERT INTO ").Identifier(in_Save.Table).Raw(u" SELECT * FROM ").Identifier(in_Save.Temp),
            DBError::err_invalid_data_in_record) == DBError::err_no_error &&
        MoveIndices(indices, in_Save.Table) == DBError::err_no_error &&
        MoveStringTableRows(in_Save.Temp, in_Save.Table) == DBError::err_no_error &&
        Run(false, SqlText(u"DROP TABLE ").Identifier(in_Save.Temp), DBError::err_unknown_table) ==
            DBError::err_no_error &&
        Run(false, PendingRecordWhere(u"DELETE FROM RDB$PENDING_SAVES", in_Save.Table),
            DBError::err_invalid_data_in_record) == DBError::err_no_error;
    return ok && transaction.Commit();
}

// New columns, first transaction: the old table is dropped and created again
// with the new columns, its string-table rows replaced by the new ones, and
// the record says so (state S). A table created in a transaction takes no rows
// in it, so the rows follow in the next one.
bool GAuthoring::RecreateTable(const PendingSave& in_Save) {
    if (!IsColumnList(in_Save.Columns)) return false;
    TransactionScope transaction(*m_database);
    if (!transaction.Open()) return false;
    SqlText create(u"CREATE TABLE ");
    create.Identifier(in_Save.Table).Raw(u" ").Raw(in_Save.Columns);
    const bool ok =
        Run(false, SqlText(u"DROP TABLE ").Identifier(in_Save.Table), DBError::err_unknown_table) ==
            DBError::err_no_error &&
        Run(false, create, DBError::err_saving_table) == DBError::err_no_error &&
        MoveStringTableRows(in_Save.Temp, in_Save.Table) == DBError::err_no_error &&
        Run(false, PendingRecordWhere(u"UPDATE RDB$PENDING_SAVES SET SAVE_STATE=\"S\"", in_Save.Table),
            DBError::err_invalid_data_in_record) == DBError::err_no_error;
    return ok && transaction.Commit();
}

// New columns, second transaction: rows and indices move from the temporary
// table, which is then dropped, and the record removed.
bool GAuthoring::CopyRows(const PendingSave& in_Save) {
    const auto indices = Indices(in_Save.Temp);
    TransactionScope transaction(*m_database);
    if (!transaction.Open()) return false;
    const bool ok =
        Run(false, SqlText(u"INSERT INTO ").Identifier(in_Save.Table).Raw(u" SELECT * FROM ").Identifier(in_Save.Temp),
            DBError::err_invalid_data_in_record) == DBError::err_no_error &&
        MoveIndices(indices, in_Save.Table) == DBError::err_no_error &&
        Run(false, SqlText(u"DROP TABLE ").Identifier(in_Save.Temp), DBError::err_unknown_table) ==
            DBError::err_no_error &&
        Run(false, PendingRecordWhere(u"DELETE FROM RDB$PENDING_SAVES", in_Save.Table),
            DBError::err_invalid_data_in_record) == DBError::err_no_error;
    return ok && transaction.Commit();
}

}  // namespace Orvane::Data

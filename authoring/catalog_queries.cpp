// The catalog statements of the authoring layer, each written once: relation and row counts, indices, bookkeeping rows.
#include "authoring/catalog_queries.h"

#include <algorithm>
#include <string>

#include "authoring/cell_reader.h"
#include "authoring/index_statement.h"
#include "authoring/save_record.h"
#include "authoring/statement_runner.h"
#include "db/gtable.h"

namespace Orvane::Data {

namespace Catalog {

namespace {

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
            image.append(*cell->Bytes());
        }
        images.push_back(std::move(image));
    }
    return images;
}

SqlText WhereRelation(std::u16string_view in_Head, const Platform::String& in_Name) {
    SqlText sql(in_Head);
    sql.Raw(u" WHERE RDB$RELATION_NAME=").CatalogName(in_Name);
    return sql;
}

}  // namespace

DBError ReadRelationKind(const StatementRunner& in_Runner, const Platform::String& in_Name, RelationKind& out_Kind) {
    const SqlText query = WhereRelation(
        u"SELECT CASE WHEN COALESCE(RDB$RELATION_TYPE, 0)=0 AND COALESCE(RDB$SYSTEM_FLAG, 0)=0 AND RDB$VIEW_BLR IS "
        u"NULL "
        u"AND RDB$EXTERNAL_FILE IS NULL THEN 1 ELSE 2 END FROM RDB$RELATIONS",
        in_Name);
    DB::GTable result;
    const DBError e = in_Runner.Run(true, query, result, DBError::err_cant_begin_saving);
    if (e != DBError::err_no_error) {
        return e;
    }
    if (result.RowCount() == 0) {
        out_Kind = RelationKind::none;
        return DBError::err_no_error;
    }
    // Without a readable answer the name's meaning is unknown; taking it
    // for absent could later drop a table that exists.
    const auto kind = CellInt32(CellAt(result, 0, 0));
    if (!kind) {
        return DBError::err_database_error;
    }
    out_Kind = *kind == 1 ? RelationKind::table : RelationKind::other;
    return DBError::err_no_error;
}

DBError CountRelations(const StatementRunner& in_Runner, bool in_Immediate, const Platform::String& in_Name,
                       int32_t& out_Count) {
    return in_Runner.Count(in_Immediate, WhereRelation(u"SELECT COUNT(*) FROM RDB$RELATIONS", in_Name), out_Count);
}

DBError NameIsFree(const StatementRunner& in_Runner, const Platform::String& in_Name, bool& out_Free) {
    int32_t relations = 0;
    int32_t records = 0;
    DBError e = CountRelations(in_Runner, true, in_Name, relations);
    if (e == DBError::err_no_error) {
        e = in_Runner.Count(true, SaveRecords::CountTemp(in_Name), records);
    }
    if (e == DBError::err_no_error) {
        out_Free = relations == 0 && records == 0;
    }
    return e;
}

DBError SameColumns(const StatementRunner& in_Runner, const Platform::String& in_Table,
                    const Platform::String& in_Other, bool& out_Same) {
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
        const DBError e = in_Runner.Run(true, query, result, DBError::err_unknown_table);
        if (e != DBError::err_no_error) {
            return e;
        }
        images[i] = RowImages(result);
    }
    out_Same = !images[0].empty() && images[0] == images[1];
    return DBError::err_no_error;
}

DBError CountDependents(const StatementRunner& in_Runner, const Platform::String& in_Table, int32_t& out_Count) {
    // Views, procedures and other tables' triggers keep a table from being
    // dropped; its own triggers and computed columns go with it.
    SqlText query(u"SELECT COUNT(*) FROM RDB$DEPENDENCIES WHERE RDB$DEPENDED_ON_NAME=");
    query.CatalogName(in_Table)
        .Raw(
            u" AND RDB$DEPENDENT_TYPE<>3 AND RDB$DEPENDENT_NAME NOT IN "
            u"(SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME=")
        .CatalogName(in_Table)
        .Raw(u")");
    return in_Runner.Count(true, query, out_Count);
}

DBError CountConstraintIndices(const StatementRunner& in_Runner, const Platform::String& in_Table, int32_t& out_Count) {
    SqlText query(u"SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME=");
    query.CatalogName(in_Table).Raw(
        u" AND EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE "
        u"RDB$RELATION_CONSTRAINTS.RDB$INDEX_NAME=RDB$INDICES.RDB$INDEX_NAME)");
    return in_Runner.Count(false, query, out_Count);
}

DBError CountIndexNameElsewhere(const StatementRunner& in_Runner, const Platform::String& in_Name,
                                const Platform::String& in_Table, int32_t& out_Count) {
    SqlText query(u"SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME=");
    query.CatalogName(in_Name).Raw(u" AND RDB$RELATION_NAME<>").CatalogName(in_Table);
    return in_Runner.Count(false, query, out_Count);
}

DBError AttachmentId(const StatementRunner& in_Runner, int32_t& out_Id) {
    return in_Runner.Count(true, SqlText(u"SELECT CAST(CURRENT_CONNECTION AS INTEGER) FROM RDB$DATABASE"), out_Id);
}

DBError QuotedRelationName(const StatementRunner& in_Runner, const Platform::String& in_Name,
                           std::optional<Platform::String>& out_Name) {
    const Platform::String upper = Platform::ToUpper(in_Name);
    SqlText query(u"SELECT FIRST 1 RDB$RELATION_NAME FROM RDB$RELATIONS WHERE UPPER(RDB$RELATION_NAME)=");
    query.CatalogName(upper).Raw(u" AND RDB$RELATION_NAME<>").CatalogName(upper);
    DB::GTable result;
    const DBError e = in_Runner.Run(true, query, result, DBError::err_unknown_table);
    if (e != DBError::err_no_error) {
        return e;
    }
    out_Name.reset();
    if (auto name = CellString(CellAt(result, 0, 0))) {
        out_Name = Platform::Trim(*name);
    }
    return DBError::err_no_error;
}

namespace {

IndexConstraint ConstraintOf(std::string_view in_Type) {
    const std::string_view type = TrimTrailingBlanks(in_Type);
    if (type == "PRIMARY KEY") {
        return IndexConstraint::ic_primary_key;
    }
    if (type == "FOREIGN KEY") {
        return IndexConstraint::ic_foreign_key;
    }
    if (type == "UNIQUE") {
        return IndexConstraint::ic_unique;
    }
    return IndexConstraint::ic_none;
}

}  // namespace

DBError ReadIndices(const StatementRunner& in_Runner, bool in_Immediate, const Platform::String& in_Table,
                    std::vector<std::shared_ptr<DataIndex>>& out_Indices, std::vector<bool>* out_Plain) {
    DB::GTable result;
    SqlText query(
        u"SELECT RDB$INDEX_NAME, RDB$UNIQUE_FLAG, RDB$SEGMENT_COUNT, RDB$INDEX_TYPE, RDB$INDEX_INACTIVE, "
        u"RDB$EXPRESSION_SOURCE, CASE WHEN RDB$EXPRESSION_BLR IS NULL THEN 0 ELSE 1 END, "
        u"(SELECT FIRST 1 RDB$CONSTRAINT_TYPE FROM RDB$RELATION_CONSTRAINTS "
        u"WHERE RDB$RELATION_CONSTRAINTS.RDB$INDEX_NAME=RDB$INDICES.RDB$INDEX_NAME) "
        u"FROM RDB$INDICES WHERE RDB$RELATION_NAME=");
    query.CatalogName(in_Table);
    DBError e = in_Runner.Run(in_Immediate, query, result, DBError::err_unknown_table);
    if (e != DBError::err_no_error) {
        return e;
    }

    std::vector<std::shared_ptr<DataIndex>> indices;
    std::vector<bool> plain;
    for (uint32_t r = 0; r < result.RowCount(); ++r) {
        const Platform::String name = Platform::Trim(CellString(CellAt(result, r, 0)).value_or(Platform::String()));
        const auto unique = CellInt16(CellAt(result, r, 1));
        const int count = std::max<int>(0, CellInt16(CellAt(result, r, 2)).value_or(0));
        const bool onExpression = CellInt32(CellAt(result, r, 6)).value_or(0) != 0;
        auto columns = std::make_shared<DataIndex::StringList>(static_cast<size_t>(onExpression ? 0 : count));
        auto index = std::make_shared<DataIndex>(name, columns, unique.has_value() && *unique != 0);
        index->SetDescending(CellInt16(CellAt(result, r, 3)).value_or(0) == 1);
        index->SetActive(CellInt16(CellAt(result, r, 4)).value_or(0) == 0);
        index->SetExpression(Platform::Trim(CellString(CellAt(result, r, 5)).value_or(Platform::String())));
        index->SetConstraint(ConstraintOf(CellText(CellAt(result, r, 7)).value_or(std::string_view())));
        // Only an active index on columns is one that a definition made by a
        // host describes; its direction is part of the definition.
        plain.push_back(index->Active() && !onExpression);

        // An index on an expression has no segments: its column list stays
        // empty and its expression says what it holds.
        if (!onExpression) {
            DB::GTable segments;
            SqlText segmentQuery(
                u"SELECT RDB$FIELD_NAME, RDB$FIELD_POSITION FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME=");
            segmentQuery.CatalogName(name);
            e = in_Runner.Run(in_Immediate, segmentQuery, segments, DBError::err_unknown_table);
            if (e != DBError::err_no_error || segments.RowCount() == 0) {
                return DBError::err_internal_error;
            }
            for (uint32_t s = 0; s < segments.RowCount(); ++s) {
                const auto position = CellInt16(CellAt(segments, s, 1));
                // A consistent catalog gives positions 0 .. count-1; nothing
                // is written outside the list.
                if (!position || *position < 0 || *position >= count) {
                    continue;
                }
                (*index->Columns())[static_cast<size_t>(*position)] =
                    Platform::Trim(CellString(CellAt(segments, s, 0)).value_or(Platform::String()));
            }
        }
        indices.push_back(std::move(index));
    }
    out_Indices = std::move(indices);
    if (out_Plain != nullptr) {
        *out_Plain = std::move(plain);
    }
    return DBError::err_no_error;
}

DBError DropIndices(const StatementRunner& in_Runner, const std::vector<std::shared_ptr<DataIndex>>& in_Indices) {
    for (const auto& index : in_Indices) {
        const DBError e =
            in_Runner.Run(false, SqlText(u"DROP INDEX ").Identifier(index->Name()), DBError::err_invalid_data_in_index);
        if (e != DBError::err_no_error) {
            return e;
        }
    }
    return DBError::err_no_error;
}

DBError CreateIndices(const StatementRunner& in_Runner, const std::vector<std::shared_ptr<DataIndex>>& in_Indices,
                      const Platform::String& in_Table) {
    for (const auto& index : in_Indices) {
        const DBError e = in_Runner.Run(false, IndexStatement(*index, in_Table), DBError::err_invalid_data_in_index);
        if (e != DBError::err_no_error) {
            return e;
        }
    }
    return DBError::err_no_error;
}

DBError ClearStringTableRows(const StatementRunner& in_Runner, const Platform::String& in_Table) {
    SqlText clear(u"DELETE FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=");
    clear.CatalogName(in_Table);
    return in_Runner.Run(false, clear, DBError::err_invalid_data_in_record);
}

DBError AddStringTableRow(const StatementRunner& in_Runner, const Platform::String& in_Table,
                          const Platform::String& in_Column) {
    SqlText insert(u"INSERT INTO RDB$STRINGTABLE_RELATION_FIELDS VALUES (");
    insert.Literal(Platform::ToUpper(in_Table), u'\'').Raw(u",").Literal(Platform::ToUpper(in_Column), u'\'').Raw(u")");
    return in_Runner.Run(false, insert, DBError::err_invalid_data_in_record);
}

DBError MoveStringTableRows(const StatementRunner& in_Runner, const Platform::String& in_From,
                            const Platform::String& in_To) {
    const DBError e = ClearStringTableRows(in_Runner, in_To);
    if (e != DBError::err_no_error) {
        return e;
    }
    SqlText move(u"UPDATE RDB$STRINGTABLE_RELATION_FIELDS SET RDB$RELATION_NAME=");
    move.CatalogName(in_To).Raw(u" WHERE RDB$RELATION_NAME=").CatalogName(in_From);
    return in_Runner.Run(false, move, DBError::err_invalid_data_in_record);
}

DBError CountRows(const StatementRunner& in_Runner, bool in_Immediate, const Platform::String& in_Table,
                  int32_t& out_Count) {
    return in_Runner.Count(in_Immediate, SqlText(u"SELECT COUNT(*) FROM ").Identifier(in_Table), out_Count);
}

bool SameIndex(const DataIndex& in_A, const DataIndex& in_B) {
    if (Platform::ToUpper(in_A.Name()) != Platform::ToUpper(in_B.Name()) || in_A.Unique() != in_B.Unique() ||
        in_A.Descending() != in_B.Descending()) {
        return false;
    }
    if (in_A.Columns() == nullptr || in_B.Columns() == nullptr) {
        return false;
    }
    const auto& a = *in_A.Columns();
    const auto& b = *in_B.Columns();
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Platform::String& x, const Platform::String& y) {
        return Platform::ToUpper(x) == Platform::ToUpper(y);
    });
}

}  // namespace Catalog

}  // namespace Orvane::Data

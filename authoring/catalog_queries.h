// The catalog questions the authoring layer asks, each written once. Table
// and index names are compared in upper case; every function returns the
// DBError of its statements (err_no_error on success) and fills its output
// only on success.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <orvane/authoring/data_index.h>
#include <orvane/authoring/dberror.h>
#include <orvane/platform/string.h>

namespace Orvane::Data {

class StatementRunner;

// What a name denotes in the catalog.
enum class RelationKind {
    none,   // no relation of that name
    table,  // a persistent table of the user's
    other,  // a view, a temporary or external table, or a system table
};

namespace Catalog {

DBError ReadRelationKind(const StatementRunner& in_Runner, const Platform::String& in_Name, RelationKind& out_Kind);
DBError CountRelations(const StatementRunner& in_Runner, bool in_Immediate, const Platform::String& in_Name,
                       int32_t& out_Count);
// No relation has the name and no record of a save builds under it.
DBError NameIsFree(const StatementRunner& in_Runner, const Platform::String& in_Name, bool& out_Free);
// Whether two tables have the same column definitions, so that rows copy
// between them unchanged.
DBError SameColumns(const StatementRunner& in_Runner, const Platform::String& in_Table,
                    const Platform::String& in_Other, bool& out_Same);
// Database objects other than its own triggers that depend on a table.
DBError CountDependents(const StatementRunner& in_Runner, const Platform::String& in_Table, int32_t& out_Count);
// In the open transaction: the table's indices that belong to a constraint.
DBError CountConstraintIndices(const StatementRunner& in_Runner, const Platform::String& in_Table, int32_t& out_Count);
// In the open transaction: indices of that name on tables other than in_Table.
DBError CountIndexNameElsewhere(const StatementRunner& in_Runner, const Platform::String& in_Name,
                                const Platform::String& in_Table, int32_t& out_Count);
// The CURRENT_CONNECTION of the session.
DBError AttachmentId(const StatementRunner& in_Runner, int32_t& out_Id);

// The name of a relation that the catalog holds under a quoted name which
// differs from in_Name (a plain identifier) only in letter case, such as
// "MixedCase" for MIXEDCASE; nothing when there is none.
DBError QuotedRelationName(const StatementRunner& in_Runner, const Platform::String& in_Name,
                           std::optional<Platform::String>& out_Name);

// A table's index definitions, in catalog order, with their direction,
// activity, expression source (an index on an expression has no columns)
// and constraint; out_Plain (when given) tells for each whether it is an
// active index on columns. err_internal_error when the columns of an index
// on columns cannot be read.
DBError ReadIndices(const StatementRunner& in_Runner, bool in_Immediate, const Platform::String& in_Table,
                    std::vector<std::shared_ptr<DataIndex>>& out_Indices, std::vector<bool>* out_Plain = nullptr);
// In the open transaction: drops the indices.
DBError DropIndices(const StatementRunner& in_Runner, const std::vector<std::shared_ptr<DataIndex>>& in_Indices);
// In the open transaction: creates the indices on the table.
DBError CreateIndices(const StatementRunner& in_Runner, const std::vector<std::shared_ptr<DataIndex>>& in_Indices,
                      const Platform::String& in_Table);

// In the open transaction: the string-table rows under a table name.
DBError ClearStringTableRows(const StatementRunner& in_Runner, const Platform::String& in_Table);
DBError AddStringTableRow(const StatementRunner& in_Runner, const Platform::String& in_Table,
                          const Platform::String& in_Column);
// The rows of in_To replaced by those of in_From.
DBError MoveStringTableRows(const StatementRunner& in_Runner, const Platform::String& in_From,
                            const Platform::String& in_To);

// The number of rows of a table; also a check that every row reads.
DBError CountRows(const StatementRunner& in_Runner, bool in_Immediate, const Platform::String& in_Table,
                  int32_t& out_Count);

// Whether two index definitions make the same index (name in upper case,
// uniqueness, direction, columns in order).
bool SameIndex(const DataIndex& in_A, const DataIndex& in_B);

}  // namespace Catalog

}  // namespace Orvane::Data

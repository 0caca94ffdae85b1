// The binding of a save's rows: every field of a row as a parameter of the
// save's INSERT in its column's real storage, exactly as the column keeps
// it, or refused, naming the column and the value it would become. A save
// holds one for the statement it inserts with; the binding of each storage
// is the save's face of its row in the table of column kinds
// (column_kinds.h).
#pragma once

// An internal header (not installed); ORVANE_AUTHORING_EXPORT marks what the library's own
// tests reach in a shared build.
#include <orvane/authoring/export.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "authoring/column_kinds.h"
#include "db/gparameter.h"
#include <orvane/platform/data_row.h>
#include <orvane/platform/data_table.h>

namespace Orvane::Data {

class ORVANE_AUTHORING_EXPORT RowBinding {
public:
    // For the columns of in_Table, whose INSERT the server described as
    // in_Parameters (one per column, in order). A column whose described
    // storage has no row in the table of kinds makes every row fail.
    RowBinding(const Platform::DataTable& in_Table, std::span<const DB::GParameterDescription> in_Parameters);

    // The fields of in_Row as parameters out_Parameters[0 .. n), texts kept
    // in io_Texts[0 .. n) (a text parameter is a view into its text or into
    // the row's own bytes, which outlive the statement). False when a value
    // cannot be stored unchanged; Problem says why.
    bool Bind(const Platform::DataRow& in_Row, DB::GParameter* out_Parameters, std::string* io_Texts);

    // Why the last Bind failed, naming the column: "column PRICE: 12.345 has
    // more digits after the point than NUMERIC(9,2) keeps: it would be
    // stored as 12.35".
    const std::string& Problem() const { return m_Problem; }

    // One column's binding: its name and the storage the server described.
    struct Column {
        std::string name;
        std::optional<ColumnType> storage;
    };

private:
    std::vector<Column> m_Columns;
    std::string m_Problem;
};

// One value bound to a parameter of the storage, as RowBinding binds it; the
// problem (without the column's name) when it cannot be stored unchanged.
// For the tests of every kind.
ORVANE_AUTHORING_EXPORT std::optional<DB::GParameter> BindValue(const Platform::Value& in_Value,
                                                                const ColumnType& in_Storage, std::string& io_Text,
                                                                std::string& out_Problem);

}  // namespace Orvane::Data

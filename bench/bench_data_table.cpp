#include "bench_data_table.h"

#include "bench_rows.h"
#include <orvane/platform/data_row.h>

namespace Platform = Orvane::Platform;

namespace Bench {

namespace {

using Platform::DataColumn;
using Platform::DataType;
using Platform::Value;

DataColumn ColumnOf(const BenchColumn& in_Column) {
    const Platform::String name = Platform::FromLatin1(in_Column.name);
    switch (in_Column.kind) {
        case ColumnKind::Integer: return DataColumn(name, DataType::Int32);
        case ColumnKind::Double: return DataColumn(name, DataType::Double);
        case ColumnKind::Timestamp: return DataColumn(name, DataType::DateTime);
        case ColumnKind::Varchar: {
            DataColumn column(name, DataType::String);
            column.SetMaxLength(in_Column.length);
            return column;
        }
        case ColumnKind::Char: break;
    }
    DataColumn column(name, DataType::CharArray);
    column.SetMaxLength(-in_Column.length);
    return column;
}

}  // namespace

std::unique_ptr<Platform::DataTable> MakeDataTable(const RowStore& in_Rows) {
    const Layout& layout = in_Rows.LayoutOf();
    auto table = std::make_unique<Platform::DataTable>(Platform::FromLatin1(layout.table));
    for (const BenchColumn& column : layout.columns)
        table->Columns().Add(ColumnOf(column));
    const int columns = static_cast<int>(layout.columns.size());
    for (std::int64_t r = 0; r < in_Rows.Rows(); ++r) {
        Platform::DataRow data = table->NewRow();
        for (int c = 0; c < columns; ++c) {
            if (in_Rows.Null(r, c))
                continue;
            switch (layout.columns[c].kind) {
                case ColumnKind::Integer: data.Set(c, Value(in_Rows.Integer(r, c))); break;
                case ColumnKind::Double: data.Set(c, Value(in_Rows.Real(r, c))); break;
                case ColumnKind::Timestamp: {
                    const Stamp& t = in_Rows.StampAt(r, c);
                    data.Set(c, Value(Platform::DateTime(t.year, t.month, t.day, t.hour, t.minute, t.second)));
                    break;
                }
                case ColumnKind::Varchar: data.Set(c, Value(Platform::FromLatin1(in_Rows.Text(r, c)))); break;
                case ColumnKind::Char:
                    data.Set(c, Value(Platform::CharArray{Platform::FromLatin1(in_Rows.Text(r, c))}));
                    break;
            }
        }
        table->Rows().Add(std::move(data));
    }
    return table;
}

}  // namespace Bench

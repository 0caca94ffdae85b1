#include "bench_data_table.h"

#include <stdexcept>

#include "bench_case.h"
#include "bench_rows.h"
#include <orvane/platform/data_row.h>

namespace Platform = Orvane::Platform;

namespace Bench {

namespace {

using Platform::DataColumn;
using Platform::DataType;
using Platform::Value;

Value TextValue(const std::optional<std::string>& in_Text)
{
    return in_Text ? Value(Platform::FromLatin1(*in_Text)) : Value();
}

}  // namespace

std::unique_ptr<Platform::DataTable> MakeDataTable(std::int64_t in_Rows)
{
    auto table = std::make_unique<Platform::DataTable>(Platform::FromLatin1(kTableName));
    DataColumn name(u"NAME", DataType::String);
    name.SetMaxLength(40);
    DataColumn code(u"CODE", DataType::CharArray);
    code.SetMaxLength(-10);
    table->Columns().Add(DataColumn(u"ID", DataType::Int32));
    table->Columns().Add(std::move(name));
    table->Columns().Add(DataColumn(u"PRICE", DataType::Double));
    table->Columns().Add(DataColumn(u"STAMP", DataType::DateTime));
    table->Columns().Add(std::move(code));
    for (std::int64_t i = 0; i < in_Rows; ++i) {
        const Row row = MakeRow(i);
        Platform::DataRow data = table->NewRow();
        data.Set(0, Value(row.id));
        data.Set(1, TextValue(row.name));
        if (row.price)
            data.Set(2, Value(*row.price));
        if (row.stamp)
            data.Set(3, Value(Platform::DateTime(row.stamp->year, row.stamp->month, row.stamp->day,
                                                 row.stamp->hour, row.stamp->minute, row.stamp->second)));
        if (row.code)
            data.Set(4, Value(Platform::CharArray{Platform::FromLatin1(*row.code)}));
        table->Rows().Add(std::move(data));
    }
    return table;
}

namespace {

// What the data table alone costs, without a database: shows the share of a
// load's time and memory that the result's own representation takes.
const Register build({"DataTable built in memory (no database)", Group::Load, false, true, 5, [](CaseContext& ctx) {
    std::unique_ptr<Platform::DataTable> table;
    ctx.Measure(
        ctx.Rows(), [&] { table.reset(); },
        [&] {
            table = MakeDataTable(ctx.Rows());
            if (table->Rows().Count() != ctx.Rows())
                throw std::runtime_error("the data table lost rows");
        });
}, true});

}  // namespace

}  // namespace Bench

// The library's public load and save: GAuthoring::Table and GAuthoring::Save
// of the same table that the peers read and write.

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "authoring/gauthoring.h"
#include "bench_case.h"
#include "bench_rows.h"
#include "platform/data_row.h"
#include "platform/data_table.h"

namespace Bench {

namespace {

using Orvane::Data::GAuthoring;
using Platform::DataColumn;
using Platform::DataTable;
using Platform::DataType;
using Platform::Value;

Platform::String Wide(const std::filesystem::path& in_Path) { return in_Path.u16string(); }

Value TextValue(const std::optional<std::string>& in_Text)
{
    return in_Text ? Value(Platform::FromLatin1(*in_Text)) : Value();
}

// The benchmark table as a host hands it to Save: the columns that loading
// the table gives, the rows of MakeRow.
std::unique_ptr<DataTable> MakeDataTable(std::int64_t in_Rows)
{
    auto table = std::make_unique<DataTable>(Platform::FromLatin1(kTableName));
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

const Register load({"GAuthoring::Table", Group::Load, false, true, 1, [](CaseContext& ctx) {
    GAuthoring authoring(Wide(ctx.FixturePath()));
    std::unique_ptr<DataTable> table;
    ctx.Measure(
        ctx.Rows(), [&] { table.reset(); },
        [&] {
            table = authoring.Table(Platform::FromLatin1(kTableName));
            if (!table || table->Rows().Count() != ctx.Rows() || table->Columns().Count() != kColumnCount)
                throw std::runtime_error("GAuthoring::Table gave another table");
        });
}});

// Times Save of the benchmark table into the database that in_Open lays
// down afresh before every repetition.
void MeasureSave(CaseContext& ctx, const std::function<std::unique_ptr<GAuthoring>()>& in_Open)
{
    const std::unique_ptr<DataTable> input = MakeDataTable(ctx.Rows());
    std::unique_ptr<GAuthoring> authoring;
    ctx.Measure(
        ctx.Rows(),
        [&] {
            authoring.reset();
            authoring = in_Open();
            if (!authoring)
                throw std::runtime_error("the database could not be opened");
        },
        [&] { authoring->Save(*input, nullptr); });
}

// Save of a table that the database does not hold yet.
const Register saveNew({"GAuthoring::Save, new table", Group::Save, false, true, 1, [](CaseContext& ctx) {
    const auto path = ctx.WorkDir() / "new.fdb";
    MeasureSave(ctx, [&] {
        std::filesystem::remove(path);
        return GAuthoring::Create(Wide(path));
    });
}});

// Save over the fixture table of the same size: the new table is built
// beside the old one and swapped in.
const Register saveExisting({"GAuthoring::Save, existing table", Group::Save, false, true, 2, [](CaseContext& ctx) {
    const auto path = ctx.WorkDir() / "existing.fdb";
    MeasureSave(ctx, [&] {
        std::filesystem::copy_file(ctx.FixturePath(), path, std::filesystem::copy_options::overwrite_existing);
        return std::make_unique<GAuthoring>(Wide(path));
    });
}});

}  // namespace

}  // namespace Bench

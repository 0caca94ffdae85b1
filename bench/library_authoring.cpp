// The library's public load and save: GAuthoring::Table and GAuthoring::Save
// of the same table that the peers read and write.

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include <orvane/authoring/gauthoring.h>
#include "bench_case.h"
#include "bench_data_table.h"
#include "server_files.h"
#include <orvane/platform/data_table.h>

namespace Platform = Orvane::Platform;

namespace Bench {

namespace {

using Orvane::Data::GAuthoring;
using Platform::DataTable;

Platform::String Wide(const std::string& in_Name) { return Platform::FromLatin1(in_Name); }

const Register load({"GAuthoring::Table", Group::Load, false, true, 1, [](CaseContext& ctx) {
                         GAuthoring authoring(Wide(ctx.DatabaseName(ctx.FixtureFile())));
                         const Layout& layout = ctx.LayoutOf();
                         std::unique_ptr<DataTable> table;
                         ctx.Measure(
                             ctx.Rows(), [&] { table.reset(); },
                             [&] {
                                 table = authoring.Table(Platform::FromLatin1(layout.table));
                                 if (!table || table->Rows().Count() != ctx.Rows() ||
                                     table->Columns().Count() != static_cast<int>(layout.columns.size()))
                                     throw std::runtime_error("GAuthoring::Table gave another table");
                             });
                     }});

// Times Save of the benchmark table into the database that in_Open lays
// down afresh before every repetition.
// in_File is the database file that in_Open opens.
void MeasureSave(CaseContext& ctx, const std::filesystem::path& in_File,
                 const std::function<std::unique_ptr<GAuthoring>()>& in_Open) {
    const RowStore rows(ctx.LayoutOf(), ctx.Rows());
    const std::unique_ptr<DataTable> input = MakeDataTable(rows);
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
    ctx.CheckStored(rows, in_File);
}

// Save of a table that the database does not hold yet.
const Register saveNew({"GAuthoring::Save, new table", Group::Save, false, true, 2, [](CaseContext& ctx) {
                            const auto path = ctx.WorkDir() / "new.fdb";
                            MeasureSave(ctx, path, [&] {
                                std::filesystem::remove(path);
                                return GAuthoring::Create(Wide(ctx.DatabaseName(path)));
                            });
                        }});

// Save over the fixture table of the same size and columns: the old rows are
// replaced in place in the save's data transaction. Held against the peer
// that does the same (DELETE and the INSERT loop in one transaction).
const Register saveExisting({"GAuthoring::Save, existing table", Group::Save, false, true, 3,
                             [](CaseContext& ctx) {
                                 const auto path = ctx.WorkDir() / "existing.fdb";
                                 MeasureSave(ctx, path, [&] {
                                     std::filesystem::copy_file(ctx.FixtureFile(), path,
                                                                std::filesystem::copy_options::overwrite_existing);
                                     ShareWithServer(path);
                                     return std::make_unique<GAuthoring>(Wide(ctx.DatabaseName(path)));
                                 });
                             },
                             false, true, "DELETE + prepared INSERT loop, existing table"});

}  // namespace

}  // namespace Bench

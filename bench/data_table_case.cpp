// The benchmark case of the data table alone, built in memory.
#include <stdexcept>

#include "bench_case.h"
#include "bench_data_table.h"

namespace Platform = Orvane::Platform;

namespace Bench {

namespace {

// What the data table alone costs, without a database: shows the share of a
// load's time and memory that the result's own representation takes.
const Register build({"DataTable built in memory (no database)", Group::Load, false, true, 5,
                      [](CaseContext& ctx) {
                          const RowStore rows(ctx.LayoutOf(), ctx.Rows());
                          std::unique_ptr<Platform::DataTable> table;
                          ctx.Measure(
                              ctx.Rows(), [&] { table.reset(); },
                              [&] {
                                  table = MakeDataTable(rows);
                                  if (table->Rows().Count() != ctx.Rows())
                                      throw std::runtime_error("the data table lost rows");
                              });
                      },
                      true, false});

}  // namespace

}  // namespace Bench

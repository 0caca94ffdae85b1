// The library's native layer: a query into a result table, and the result
// table's serialization.

#include <optional>
#include <stdexcept>
#include <vector>

#include "bench_case.h"
#include "bench_rows.h"
#include <orvane/core/gbuffer.h>
#include "db/gfirebird.h"
#include "db/gtable.h"

namespace Bench {

namespace {

void Require(bool in_Ok, const char* in_What) {
    if (!in_Ok)
        throw std::runtime_error(in_What);
}

// Fills in_Table with the fixture table through the library's session.
void QueryFixture(Orvane::DB::GFirebird& in_Session, Orvane::DB::GTable& in_Table, const CaseContext& ctx) {
    Require(in_Session.QueryOwnTransaction(SelectSql(ctx.LayoutOf()).c_str(), in_Table) == Orvane::DB::er_ok,
            "GFirebird query failed");
    Require(in_Table.RowCount() == ctx.Rows(), "GFirebird query returned another row count");
}

void Attach(Orvane::DB::GFirebird& in_Session, const CaseContext& ctx) {
    Require(in_Session.AttachDatabase(ctx.DatabaseName(ctx.FixtureFile()).c_str()) == Orvane::DB::er_ok,
            "GFirebird attach failed");
}

// The native half of a load: every row fetched into the result table.
const Register nativeLoad({"GFirebird query into GTable", Group::Load, false, true, 3, [](CaseContext& ctx) {
                               Orvane::DB::GFirebird session;
                               Attach(session, ctx);
                               std::optional<Orvane::DB::GTable> table;
                               ctx.Measure(
                                   ctx.Rows(), [&] { table.reset(); },
                                   [&] {
                                       table.emplace();
                                       QueryFixture(session, *table, ctx);
                                   });
                           }});

const Register serialize({"GTable::Serialize", Group::Serialize, false, true, 1, [](CaseContext& ctx) {
                              Orvane::DB::GFirebird session;
                              Attach(session, ctx);
                              Orvane::DB::GTable table;
                              QueryFixture(session, table, ctx);
                              std::optional<Orvane::Vendra::GIBuffer> buffer;
                              ctx.Measure(
                                  ctx.Rows(), [&] { buffer.reset(); },
                                  [&] {
                                      buffer.emplace();
                                      Require(table.Serialize(*buffer), "Serialize failed");
                                  });
                          }});

const Register deserialize({"GTable::Deserialize", Group::Deserialize, false, true, 1, [](CaseContext& ctx) {
                                std::vector<std::uint8_t> bytes;
                                {
                                    Orvane::DB::GFirebird session;
                                    Attach(session, ctx);
                                    Orvane::DB::GTable table;
                                    QueryFixture(session, table, ctx);
                                    Orvane::Vendra::GIBuffer buffer;
                                    table.Serialize(buffer);
                                    bytes = buffer.Bytes();
                                }
                                std::optional<Orvane::DB::GTable> table;
                                ctx.Measure(
                                    ctx.Rows(), [&] { table.reset(); },
                                    [&] {
                                        table.emplace();
                                        Orvane::Vendra::GOBuffer in(bytes);
                                        Require(table->Deserialize(in), "Deserialize failed");
                                        Require(table->RowCount() == ctx.Rows(), "Deserialize gave another row count");
                                    });
                            }});

}  // namespace

}  // namespace Bench

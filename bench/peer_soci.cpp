// SOCI with its Firebird back end, the database library a C++ program picks
// when it does not use Qt: bulk reads into std::vector and bulk writes from
// std::vector, as its documentation recommends for many rows.

#include <soci/firebird/soci-firebird.h>
#include <soci/soci.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_case.h"
#include "bench_rows.h"
#include "peer_firebird.h"
#include "server_files.h"

namespace Bench {

namespace {

// Rows per bulk call: vectors of this many elements are read or written at
// once.
constexpr std::size_t kBatch = 1000;

std::string ConnectString(const std::string& in_Database) {
    std::string text = "service=" + in_Database + " user=SYSDBA";
    // A server run checks the password that scripts/bench.sh exports.
    if (const char* password = std::getenv("ISC_PASSWORD"); password != nullptr && *password != '\0')
        text += " password=" + std::string(password);
    return text;
}

// One column as SOCI exchanges it: a vector of the column's C++ type and
// the indicators that tell NULLs.
struct SociColumn {
    ColumnKind kind;
    std::vector<int> integers;
    std::vector<double> reals;
    std::vector<std::tm> stamps;
    std::vector<std::string> texts;
    std::vector<soci::indicator> indicators;

    void Resize(std::size_t in_Rows) {
        indicators.resize(in_Rows);
        switch (kind) {
            case ColumnKind::Integer: integers.resize(in_Rows); break;
            case ColumnKind::Double: reals.resize(in_Rows); break;
            case ColumnKind::Timestamp: stamps.resize(in_Rows); break;
            default: texts.resize(in_Rows);
        }
    }
    std::size_t Size() const { return indicators.size(); }
    // Appends the first in_Rows values of in_Batch, whose vectors it takes
    // the values from.
    void Append(SociColumn& in_Batch, std::size_t in_Rows) {
        indicators.insert(indicators.end(), in_Batch.indicators.begin(), in_Batch.indicators.begin() + in_Rows);
        switch (kind) {
            case ColumnKind::Integer:
                integers.insert(integers.end(), in_Batch.integers.begin(), in_Batch.integers.begin() + in_Rows);
                break;
            case ColumnKind::Double:
                reals.insert(reals.end(), in_Batch.reals.begin(), in_Batch.reals.begin() + in_Rows);
                break;
            case ColumnKind::Timestamp:
                stamps.insert(stamps.end(), in_Batch.stamps.begin(), in_Batch.stamps.begin() + in_Rows);
                break;
            default:
                for (std::size_t i = 0; i < in_Rows; ++i)
                    texts.push_back(std::move(in_Batch.texts[i]));
        }
    }
    // in_Exchange(statement, values, indicators) hands the statement the
    // column's vectors.
    template <typename Exchange>
    void Bind(soci::statement& io_Statement, const Exchange& in_Exchange) {
        switch (kind) {
            case ColumnKind::Integer: in_Exchange(io_Statement, integers, indicators); break;
            case ColumnKind::Double: in_Exchange(io_Statement, reals, indicators); break;
            case ColumnKind::Timestamp: in_Exchange(io_Statement, stamps, indicators); break;
            default: in_Exchange(io_Statement, texts, indicators);
        }
    }
};

std::vector<SociColumn> ColumnsOf(const Layout& in_Layout) {
    std::vector<SociColumn> columns;
    for (const BenchColumn& column : in_Layout.columns)
        columns.push_back({column.kind, {}, {}, {}, {}, {}});
    return columns;
}

// A prepared statement over the columns' vectors.
template <typename Exchange>
void Prepare(soci::statement& io_Statement, std::vector<SociColumn>& io_Columns, const std::string& in_Sql,
             const Exchange& in_Exchange) {
    for (SociColumn& column : io_Columns)
        column.Bind(io_Statement, in_Exchange);
    io_Statement.alloc();
    io_Statement.prepare(in_Sql);
    io_Statement.define_and_bind();
}

// Every row read into vectors of kBatch rows at a time and kept in one
// vector per column, the whole table, as the library keeps its data table.
const Register sociLoad({"SOCI bulk into(std::vector)", Group::Load, false, true, 4, [](CaseContext& ctx) {
                             soci::session sql(soci::firebird, ConnectString(ctx.DatabaseName(ctx.FixtureFile())));
                             const Layout& layout = ctx.LayoutOf();
                             ctx.Measure(ctx.Rows(), [&] {
                                 std::vector<SociColumn> batch = ColumnsOf(layout);
                                 std::vector<SociColumn> table = ColumnsOf(layout);
                                 for (SociColumn& column : batch)
                                     column.Resize(kBatch);
                                 soci::transaction tr(sql);
                                 soci::statement select(sql);
                                 Prepare(select, batch, SelectSql(layout),
                                         [](soci::statement& io_Select, auto& in_Values, auto& in_Indicators) {
                                             io_Select.exchange(soci::into(in_Values, in_Indicators));
                                         });
                                 bool more = select.execute(true);
                                 while (more) {
                                     const std::size_t got = batch.front().Size();
                                     for (std::size_t c = 0; c < table.size(); ++c)
                                         table[c].Append(batch[c], got);
                                     for (SociColumn& column : batch)
                                         column.Resize(kBatch);
                                     more = select.fetch();
                                 }
                                 tr.commit();
                                 if (static_cast<std::int64_t>(table.front().Size()) != ctx.Rows())
                                     throw std::runtime_error("SOCI read " + std::to_string(table.front().Size()) +
                                                              " rows");
                             });
                         }});

// Fills the batch with rows in_First to in_First + its size - 1.
void FillBatch(const RowStore& in_Rows, std::int64_t in_First, std::vector<SociColumn>& io_Batch) {
    for (std::size_t c = 0; c < io_Batch.size(); ++c) {
        SociColumn& column = io_Batch[c];
        const int col = static_cast<int>(c);
        for (std::size_t i = 0; i < column.Size(); ++i) {
            const std::int64_t r = in_First + static_cast<std::int64_t>(i);
            const bool null = in_Rows.Null(r, col);
            column.indicators[i] = null ? soci::i_null : soci::i_ok;
            if (null)
                continue;
            switch (column.kind) {
                case ColumnKind::Integer: column.integers[i] = in_Rows.Integer(r, col); break;
                case ColumnKind::Double: column.reals[i] = in_Rows.Real(r, col); break;
                case ColumnKind::Timestamp: {
                    const Stamp& s = in_Rows.StampAt(r, col);
                    std::tm t{};
                    t.tm_year = s.year - 1900;
                    t.tm_mon = s.month - 1;
                    t.tm_mday = s.day;
                    t.tm_hour = s.hour;
                    t.tm_min = s.minute;
                    t.tm_sec = s.second;
                    column.stamps[i] = t;
                    break;
                }
                default: column.texts[i].assign(in_Rows.Text(r, col));
            }
        }
    }
}

// One prepared INSERT executed over vectors of kBatch rows at a time, every
// row in one transaction; in_Before runs first in that transaction.
void InsertBatches(soci::session& io_Session, const RowStore& in_Rows, const std::string& in_Before) {
    const Layout& layout = in_Rows.LayoutOf();
    std::string insert = "INSERT INTO " + layout.table + " VALUES (";
    for (std::size_t c = 0; c < layout.columns.size(); ++c)
        insert += (c ? ", :c" : ":c") + std::to_string(c);
    insert += ")";
    soci::transaction tr(io_Session);
    if (!in_Before.empty())
        io_Session << in_Before;
    std::vector<SociColumn> batch = ColumnsOf(layout);
    for (SociColumn& column : batch)
        column.Resize(kBatch);
    soci::statement st(io_Session);
    // What soci::use gives refers to its arguments (the name too), so it is
    // handed over within the same expression.
    Prepare(st, batch, insert, [](soci::statement& io_Insert, auto& in_Values, auto& in_Indicators) {
        io_Insert.exchange(soci::use(in_Values, in_Indicators));
    });
    for (std::int64_t first = 0; first < in_Rows.Rows(); first += static_cast<std::int64_t>(kBatch)) {
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(kBatch, in_Rows.Rows() - first));
        if (count != batch.front().Size())
            for (SociColumn& column : batch)
                column.Resize(count);
        FillBatch(in_Rows, first, batch);
        st.execute(true);
    }
    tr.commit();
}

const Register sociInsert({"SOCI bulk use(std::vector), new table", Group::Save, false, true, 5, [](CaseContext& ctx) {
                               const RowStore rows(ctx.LayoutOf(), ctx.Rows());
                               const auto file = ctx.WorkDir() / "soci.fdb";
                               std::optional<soci::session> session;
                               ctx.Measure(
                                   ctx.Rows(),
                                   [&] {
                                       session.reset();
                                       std::filesystem::remove(file);
                                       CreateBenchDatabase(ctx.DatabaseName(file), ctx.LayoutOf());
                                       session.emplace(soci::firebird, ConnectString(ctx.DatabaseName(file)));
                                   },
                                   [&] { InsertBatches(*session, rows, ""); });
                               ctx.CheckStored(rows, file);
                           }});

// The same over a copy of the load fixture: DELETE of the old rows first,
// in the same transaction.
const Register sociExisting({"SOCI bulk use(std::vector), existing table", Group::Save, false, true, 6,
                             [](CaseContext& ctx) {
                                 const RowStore rows(ctx.LayoutOf(), ctx.Rows());
                                 const auto file = ctx.WorkDir() / "soci_existing.fdb";
                                 std::optional<soci::session> session;
                                 ctx.Measure(
                                     ctx.Rows(),
                                     [&] {
                                         session.reset();
                                         std::filesystem::copy_file(ctx.FixtureFile(), file,
                                                                    std::filesystem::copy_options::overwrite_existing);
                                         ShareWithServer(file);
                                         session.emplace(soci::firebird, ConnectString(ctx.DatabaseName(file)));
                                     },
                                     [&] { InsertBatches(*session, rows, "DELETE FROM " + ctx.LayoutOf().table); });
                                 ctx.CheckStored(rows, file);
                             },
                             false, true, "DELETE + prepared INSERT loop, existing table"});

}  // namespace

}  // namespace Bench

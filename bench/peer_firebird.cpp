#include "peer_firebird.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "bench_case.h"
#include "bench_rows.h"

namespace Bench {

namespace {

// Sets a parameter to SQL NULL or marks it as holding a value.
void SetNull(XSQLVAR& in_Var, bool in_Null) { *in_Var.sqlind = in_Null ? -1 : 0; }

void SetText(XSQLVAR& in_Var, const std::optional<std::string>& in_Text, short in_Type, std::size_t in_Max)
{
    SetNull(in_Var, !in_Text);
    if (!in_Text)
        return;
    if (in_Text->size() > in_Max)
        throw std::runtime_error("generated text longer than its column");
    if (in_Type == SQL_VARYING) {
        const short length = static_cast<short>(in_Text->size());
        std::memcpy(in_Var.sqldata, &length, sizeof length);
        std::memcpy(in_Var.sqldata + sizeof length, in_Text->data(), in_Text->size());
    } else {
        std::memset(in_Var.sqldata, ' ', in_Max);
        std::memcpy(in_Var.sqldata, in_Text->data(), in_Text->size());
    }
}

}  // namespace

Fb::Database CreateBenchDatabase(const std::string& in_Path)
{
    Fb::Database db = Fb::Database::Create(in_Path);
    Fb::ExecuteImmediate(db, kCreateTable);
    return db;
}

void InsertRows(Fb::Database& in_Database, std::int64_t in_Rows)
{
    Fb::Transaction tr(in_Database);
    Fb::Statement insert(in_Database, tr, kInsert);
    Fb::Descriptor& in = insert.Input();
    if (in.Area()->sqld != kColumnCount)
        throw std::runtime_error("the INSERT does not take one parameter per column");
    // The parameters in the types the table declares, each nullable.
    const short types[kColumnCount] = {SQL_LONG, SQL_VARYING, SQL_DOUBLE, SQL_TIMESTAMP, SQL_TEXT};
    for (int i = 0; i < kColumnCount; ++i)
        in.Var(i).sqltype = types[i] | 1;
    const std::size_t nameMax = static_cast<std::size_t>(in.Var(1).sqllen);
    const std::size_t codeMax = static_cast<std::size_t>(in.Var(4).sqllen);

    for (std::int64_t i = 0; i < in_Rows; ++i) {
        const Row row = MakeRow(i);
        SetNull(in.Var(0), false);
        std::memcpy(in.Var(0).sqldata, &row.id, sizeof row.id);
        SetText(in.Var(1), row.name, SQL_VARYING, nameMax);
        SetNull(in.Var(2), !row.price);
        if (row.price)
            std::memcpy(in.Var(2).sqldata, &*row.price, sizeof(double));
        SetNull(in.Var(3), !row.stamp);
        if (row.stamp) {
            std::tm t{};
            t.tm_year = row.stamp->year - 1900;
            t.tm_mon = row.stamp->month - 1;
            t.tm_mday = row.stamp->day;
            t.tm_hour = row.stamp->hour;
            t.tm_min = row.stamp->minute;
            t.tm_sec = row.stamp->second;
            ISC_TIMESTAMP stamp;
            isc_encode_timestamp(&t, &stamp);
            std::memcpy(in.Var(3).sqldata, &stamp, sizeof stamp);
        }
        SetText(in.Var(4), row.code, SQL_TEXT, codeMax);
        insert.Execute();
    }
    tr.Commit();
}

namespace {

// Each value of a row as the text of its SQL literal (without quotes), or
// nothing for NULL: what a writer that builds statement text starts from.
std::array<std::optional<std::string>, kColumnCount> ValueTexts(const Row& in_Row)
{
    std::array<std::optional<std::string>, kColumnCount> texts;
    texts[0] = std::to_string(in_Row.id);
    texts[1] = in_Row.name;
    if (in_Row.price) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.15g", *in_Row.price);
        texts[2] = buffer;
    }
    if (in_Row.stamp) {
        const Stamp& t = *in_Row.stamp;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                      t.minute, t.second);
        texts[3] = buffer;
    }
    texts[4] = in_Row.code;
    return texts;
}

// A fresh database with the empty benchmark table in the case's directory
// before every repetition, then in_Insert of all rows.
void MeasureInsert(CaseContext& ctx, const std::function<void(Fb::Database&)>& in_Insert)
{
    const std::string path = (ctx.WorkDir() / "insert.fdb").string();
    std::optional<Fb::Database> db;
    ctx.Measure(
        ctx.Rows(),
        [&] {
            db.reset();
            std::filesystem::remove(path);
            db.emplace(CreateBenchDatabase(path));
        },
        [&] { in_Insert(*db); });
}

// The load fixture of one size, which the load cases read.
const Register fixture({"fixture", Group::Setup, false, true, 0, [](CaseContext& ctx) {
    const std::string path = ctx.FixturePath().string();
    ctx.Measure(ctx.Rows(), [&] {
        std::filesystem::remove(path);
        Fb::Database db = CreateBenchDatabase(path);
        InsertRows(db, ctx.Rows());
    });
}});

// Fetch only: every row crosses the client API into the output buffers and
// nothing is done with it. No reader can be faster.
const Register fetchLoop({"fetch loop (isc_dsql_fetch)", Group::Load, true, true, 0, [](CaseContext& ctx) {
    Fb::Database db = Fb::Database::Attach(ctx.FixturePath().string());
    ctx.Measure(ctx.Rows(), [&] {
        Fb::Transaction tr(db);
        Fb::Statement select(db, tr, kSelect);
        select.Execute();
        std::int64_t rows = 0;
        while (select.Fetch())
            ++rows;
        if (rows != ctx.Rows())
            throw std::runtime_error("fetched " + std::to_string(rows) + " rows");
        tr.Commit();
    });
}});

// One prepared INSERT with parameters per row, all rows in one transaction.
const Register preparedInsert({"prepared INSERT loop", Group::Save, true, true, 0, [](CaseContext& ctx) {
    MeasureInsert(ctx, [&](Fb::Database& db) { InsertRows(db, ctx.Rows()); });
}});

// One INSERT statement text per row, executed immediately, in one
// transaction: the server parses and compiles every row's statement.
const Register immediateInsert({"INSERT text per row (execute immediate)", Group::Save, false, true, 4,
                                [](CaseContext& ctx) {
    MeasureInsert(ctx, [&](Fb::Database& db) {
        Fb::Transaction tr(db);
        std::string sql;
        for (std::int64_t i = 0; i < ctx.Rows(); ++i) {
            const auto texts = ValueTexts(MakeRow(i));
            sql = "INSERT INTO BENCH VALUES (";
            for (int c = 0; c < kColumnCount; ++c) {
                if (c)
                    sql += ", ";
                const bool quoted = c != 0 && c != 2;
                if (!texts[c])
                    sql += "NULL";
                else
                    sql += quoted ? "\"" + *texts[c] + "\"" : *texts[c];
            }
            sql += ")";
            ISC_STATUS_ARRAY status{};
            isc_dsql_execute_immediate(status, db.Handle(), tr.Handle(), 0, sql.c_str(), 1, nullptr);
            Fb::Check(status, "INSERT");
        }
        tr.Commit();
    });
}});

// One prepared INSERT per save with every value's literal text as a text
// parameter, which the server converts to the column's type.
const Register textParameterInsert({"prepared INSERT, text parameters", Group::Save, false, true, 5,
                                    [](CaseContext& ctx) {
    MeasureInsert(ctx, [&](Fb::Database& db) {
        Fb::Transaction tr(db);
        Fb::Statement insert(db, tr, kInsert);
        Fb::Descriptor& in = insert.Input();
        constexpr short kTextMax = 64;
        std::array<std::array<char, kTextMax + sizeof(short)>, kColumnCount> storage{};
        for (int c = 0; c < kColumnCount; ++c) {
            in.Var(c).sqltype = SQL_VARYING | 1;
            in.Var(c).sqllen = kTextMax;
            in.Var(c).sqlsubtype = 0;
            in.Var(c).sqlscale = 0;
            in.Var(c).sqldata = storage[c].data();
        }
        for (std::int64_t i = 0; i < ctx.Rows(); ++i) {
            const auto texts = ValueTexts(MakeRow(i));
            for (int c = 0; c < kColumnCount; ++c)
                SetText(in.Var(c), texts[c], SQL_VARYING, kTextMax);
            insert.Execute();
        }
        tr.Commit();
    });
}});

}  // namespace

}  // namespace Bench

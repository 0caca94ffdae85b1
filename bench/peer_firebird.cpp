#include "peer_firebird.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "bench_case.h"
#include "server_files.h"

namespace Bench {

namespace {

// Sets a parameter to SQL NULL or marks it as holding a value.
void SetNull(XSQLVAR& in_Var, bool in_Null) { *in_Var.sqlind = in_Null ? -1 : 0; }

void SetText(XSQLVAR& in_Var, std::string_view in_Text, short in_Type, std::size_t in_Max) {
    if (in_Text.size() > in_Max)
        throw std::runtime_error("generated text longer than its column");
    if (in_Type == SQL_VARYING) {
        const short length = static_cast<short>(in_Text.size());
        std::memcpy(in_Var.sqldata, &length, sizeof length);
        std::memcpy(in_Var.sqldata + sizeof length, in_Text.data(), in_Text.size());
    } else {
        std::memset(in_Var.sqldata, ' ', in_Max);
        std::memcpy(in_Var.sqldata, in_Text.data(), in_Text.size());
    }
}

short SqlType(ColumnKind in_Kind) {
    switch (in_Kind) {
        case ColumnKind::Integer: return SQL_LONG;
        case ColumnKind::Double: return SQL_DOUBLE;
        case ColumnKind::Timestamp: return SQL_TIMESTAMP;
        case ColumnKind::Varchar: return SQL_VARYING;
        case ColumnKind::Char: return SQL_TEXT;
    }
    return SQL_TEXT;
}

ISC_TIMESTAMP Encode(const Stamp& in_Stamp) {
    std::tm t{};
    t.tm_year = in_Stamp.year - 1900;
    t.tm_mon = in_Stamp.month - 1;
    t.tm_mday = in_Stamp.day;
    t.tm_hour = in_Stamp.hour;
    t.tm_min = in_Stamp.minute;
    t.tm_sec = in_Stamp.second;
    ISC_TIMESTAMP stamp;
    isc_encode_timestamp(&t, &stamp);
    return stamp;
}

}  // namespace

Fb::Database CreateBenchDatabase(const std::string& in_Name, const Layout& in_Layout) {
    Fb::Database db = Fb::Database::Create(in_Name);
    Fb::ExecuteImmediate(db, CreateTableSql(in_Layout));
    return db;
}

void InsertRows(Fb::Database& in_Database, const RowStore& in_Rows) {
    Fb::Transaction tr(in_Database);
    InsertRows(in_Database, tr, in_Rows);
    tr.Commit();
}

void InsertRows(Fb::Database& in_Database, Fb::Transaction& in_Transaction, const RowStore& in_Rows) {
    const Layout& layout = in_Rows.LayoutOf();
    const int columns = static_cast<int>(layout.columns.size());
    Fb::Statement insert(in_Database, in_Transaction, InsertSql(layout));
    Fb::Descriptor& in = insert.Input();
    if (in.Area()->sqld != columns)
        throw std::runtime_error("the INSERT does not take one parameter per column");
    // The parameters in the types the table declares, each nullable.
    std::vector<short> types(columns);
    for (int c = 0; c < columns; ++c) {
        types[c] = SqlType(layout.columns[c].kind);
        in.Var(c).sqltype = static_cast<short>(types[c] | 1);
    }

    for (std::int64_t r = 0; r < in_Rows.Rows(); ++r) {
        for (int c = 0; c < columns; ++c) {
            XSQLVAR& var = in.Var(c);
            const bool null = in_Rows.Null(r, c);
            SetNull(var, null);
            if (null)
                continue;
            switch (types[c]) {
                case SQL_LONG: {
                    const std::int32_t value = in_Rows.Integer(r, c);
                    std::memcpy(var.sqldata, &value, sizeof value);
                    break;
                }
                case SQL_DOUBLE: {
                    const double value = in_Rows.Real(r, c);
                    std::memcpy(var.sqldata, &value, sizeof value);
                    break;
                }
                case SQL_TIMESTAMP: {
                    const ISC_TIMESTAMP stamp = Encode(in_Rows.StampAt(r, c));
                    std::memcpy(var.sqldata, &stamp, sizeof stamp);
                    break;
                }
                default: SetText(var, in_Rows.Text(r, c), types[c], static_cast<std::size_t>(var.sqllen));
            }
        }
        insert.Execute();
    }
}

namespace {

// Value in_Column of row in_Row as the text of its SQL literal (without
// quotes), or nothing for NULL: what a writer that builds statement text
// starts from.
std::optional<std::string> ValueText(const RowStore& in_Rows, std::int64_t in_Row, int in_Column) {
    if (in_Rows.Null(in_Row, in_Column))
        return std::nullopt;
    char buffer[32];
    switch (in_Rows.LayoutOf().columns[in_Column].kind) {
        case ColumnKind::Integer: return std::to_string(in_Rows.Integer(in_Row, in_Column));
        case ColumnKind::Double: std::snprintf(buffer, sizeof buffer, "%.15g", in_Rows.Real(in_Row, in_Column)); break;
        case ColumnKind::Timestamp: {
            const Stamp& t = in_Rows.StampAt(in_Row, in_Column);
            std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                          t.minute, t.second);
            break;
        }
        default: return std::string(in_Rows.Text(in_Row, in_Column));
    }
    return std::string(buffer);
}

// A fresh database with the empty table in the case's directory before every
// repetition, then in_Insert of all rows, generated ahead of the clock.
void MeasureInsert(CaseContext& ctx, const std::function<void(Fb::Database&, const RowStore&)>& in_Insert) {
    const RowStore rows(ctx.LayoutOf(), ctx.Rows());
    const auto file = ctx.WorkDir() / "insert.fdb";
    std::optional<Fb::Database> db;
    ctx.Measure(
        ctx.Rows(),
        [&] {
            db.reset();
            std::filesystem::remove(file);
            db.emplace(CreateBenchDatabase(ctx.DatabaseName(file), ctx.LayoutOf()));
        },
        [&] { in_Insert(*db, rows); });
    ctx.CheckStored(rows, file);
}

// The load fixture of one layout and size, which the load cases read.
const Register fixture({"fixture", Group::Setup, false, true, 0, [](CaseContext& ctx) {
                            const auto file = ctx.FixtureFile();
                            const RowStore rows(ctx.LayoutOf(), ctx.Rows());
                            ctx.Measure(ctx.Rows(), [&] {
                                std::filesystem::remove(file);
                                Fb::Database db = CreateBenchDatabase(ctx.DatabaseName(file), ctx.LayoutOf());
                                InsertRows(db, rows);
                            });
                            ShareWithServer(file);
                        }});

// Fetch only: every row crosses the client API into the output buffers and
// nothing is done with it. No reader can be faster.
const Register fetchLoop({"fetch loop (isc_dsql_fetch)", Group::Load, true, true, 0, [](CaseContext& ctx) {
                              Fb::Database db = Fb::Database::Attach(ctx.DatabaseName(ctx.FixtureFile()));
                              ctx.Measure(ctx.Rows(), [&] {
                                  Fb::Transaction tr(db);
                                  Fb::Statement select(db, tr, SelectSql(ctx.LayoutOf()));
                                  select.Execute();
                                  std::int64_t rows = 0;
                                  while (select.Fetch())
                                      ++rows;
                                  if (rows != ctx.Rows())
                                      throw std::runtime_error("fetched " + std::to_string(rows) + " rows");
                                  tr.Commit();
                              });
                          }});

// One prepared INSERT with typed parameters per row, all rows in one
// transaction.
const Register preparedInsert({"prepared INSERT loop", Group::Save, true, true, 0, [](CaseContext& ctx) {
                                   MeasureInsert(ctx,
                                                 [](Fb::Database& db, const RowStore& rows) { InsertRows(db, rows); });
                               }});

// What a program must do to replace the rows of a table that exists (a copy
// of the load fixture, the same size and columns, laid down before every
// repetition): in one transaction, DELETE of the old rows and the prepared
// INSERT loop. The same work as the library's save over an existing table.
const Register deleteInsert({"DELETE + prepared INSERT loop, existing table", Group::Save, false, true, 1,
                             [](CaseContext& ctx) {
                                 const RowStore rows(ctx.LayoutOf(), ctx.Rows());
                                 const auto file = ctx.WorkDir() / "existing.fdb";
                                 std::optional<Fb::Database> db;
                                 ctx.Measure(
                                     ctx.Rows(),
                                     [&] {
                                         db.reset();
                                         std::filesystem::copy_file(ctx.FixtureFile(), file,
                                                                    std::filesystem::copy_options::overwrite_existing);
                                         ShareWithServer(file);
                                         db.emplace(Fb::Database::Attach(ctx.DatabaseName(file)));
                                     },
                                     [&] {
                                         Fb::Transaction tr(*db);
                                         Fb::ExecuteImmediate(*db, tr, "DELETE FROM " + ctx.LayoutOf().table);
                                         InsertRows(*db, tr, rows);
                                         tr.Commit();
                                     });
                                 ctx.CheckStored(rows, file);
                             }});

// One INSERT statement text per row, executed immediately, in one
// transaction: the server parses and compiles every row's statement.
const Register immediateInsert({"INSERT text per row (execute immediate)", Group::Save, false, true, 8,
                                [](CaseContext& ctx) {
                                    MeasureInsert(ctx, [](Fb::Database& db, const RowStore& rows) {
                                        const Layout& layout = rows.LayoutOf();
                                        Fb::Transaction tr(db);
                                        std::string sql;
                                        for (std::int64_t r = 0; r < rows.Rows(); ++r) {
                                            sql = "INSERT INTO " + layout.table + " VALUES (";
                                            for (int c = 0; c < static_cast<int>(layout.columns.size()); ++c) {
                                                if (c)
                                                    sql += ", ";
                                                const ColumnKind kind = layout.columns[c].kind;
                                                const bool quoted =
                                                    kind != ColumnKind::Integer && kind != ColumnKind::Double;
                                                const auto text = ValueText(rows, r, c);
                                                if (!text)
                                                    sql += "NULL";
                                                else
                                                    sql += quoted ? "'" + *text + "'" : *text;
                                            }
                                            sql += ")";
                                            ISC_STATUS_ARRAY status{};
                                            isc_dsql_execute_immediate(status, db.Handle(), tr.Handle(), 0, sql.c_str(),
                                                                       1, nullptr);
                                            Fb::Check(status, "INSERT");
                                        }
                                        tr.Commit();
                                    });
                                },
                                false, false});

// One prepared INSERT per save with every value's literal text as a text
// parameter, which the server converts to the column's type.
const Register textParameterInsert({"prepared INSERT, text parameters", Group::Save, false, true, 9,
                                    [](CaseContext& ctx) {
                                        MeasureInsert(ctx, [](Fb::Database& db, const RowStore& rows) {
                                            const Layout& layout = rows.LayoutOf();
                                            const int columns = static_cast<int>(layout.columns.size());
                                            Fb::Transaction tr(db);
                                            Fb::Statement insert(db, tr, InsertSql(layout));
                                            Fb::Descriptor& in = insert.Input();
                                            std::vector<std::vector<char>> storage(columns);
                                            for (int c = 0; c < columns; ++c) {
                                                const short max =
                                                    static_cast<short>(std::max(64, layout.columns[c].length));
                                                storage[c].resize(static_cast<std::size_t>(max) + sizeof(short));
                                                in.Var(c).sqltype = SQL_VARYING | 1;
                                                in.Var(c).sqllen = max;
                                                in.Var(c).sqlsubtype = 0;
                                                in.Var(c).sqlscale = 0;
                                                in.Var(c).sqldata = storage[c].data();
                                            }
                                            for (std::int64_t r = 0; r < rows.Rows(); ++r) {
                                                for (int c = 0; c < columns; ++c) {
                                                    const auto text = ValueText(rows, r, c);
                                                    SetNull(in.Var(c), !text);
                                                    if (text)
                                                        SetText(in.Var(c), *text, SQL_VARYING,
                                                                static_cast<std::size_t>(in.Var(c).sqllen));
                                                }
                                                insert.Execute();
                                            }
                                            tr.Commit();
                                        });
                                    },
                                    false, false});

}  // namespace

}  // namespace Bench

// Qt's Firebird SQL driver (QIBASE), the peer a Qt host would use.

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "bench_case.h"
#include "bench_rows.h"
#include "peer_firebird.h"

namespace Bench {

namespace {

// Qt's plugin loader and SQL module want an application object.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "orvane_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

class QtConnection {
public:
    explicit QtConnection(const std::string& in_Name) {
        EnsureApplication();
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", kName);
        db.setDatabaseName(QString::fromStdString(in_Name));
        db.setUserName("SYSDBA");
        // A server run checks the password that scripts/bench.sh exports.
        if (const char* password = std::getenv("ISC_PASSWORD"))
            db.setPassword(QString::fromUtf8(password));
        if (!db.open())
            throw std::runtime_error("QIBASE open: " + db.lastError().text().toStdString());
    }
    ~QtConnection() {
        {
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }
    QSqlDatabase Database() const { return QSqlDatabase::database(kName, false); }

private:
    static constexpr const char* kName = "bench";
};

[[noreturn]] void Fail(const char* in_What, const QSqlError& in_Error) {
    throw std::runtime_error(std::string(in_What) + ": " + in_Error.text().toStdString());
}

// Value in_Column of row in_Row as the driver binds it; a NULL keeps the
// column's type.
QVariant Bound(const RowStore& in_Rows, std::int64_t in_Row, int in_Column) {
    const ColumnKind kind = in_Rows.LayoutOf().columns[in_Column].kind;
    const bool null = in_Rows.Null(in_Row, in_Column);
    switch (kind) {
        case ColumnKind::Integer:
            return null ? QVariant(QMetaType::fromType<int>()) : QVariant(in_Rows.Integer(in_Row, in_Column));
        case ColumnKind::Double:
            return null ? QVariant(QMetaType::fromType<double>()) : QVariant(in_Rows.Real(in_Row, in_Column));
        case ColumnKind::Timestamp: {
            if (null)
                return QVariant(QMetaType::fromType<QDateTime>());
            const Stamp& t = in_Rows.StampAt(in_Row, in_Column);
            return QVariant(QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second)));
        }
        default: {
            if (null)
                return QVariant(QMetaType::fromType<QString>());
            const std::string_view text = in_Rows.Text(in_Row, in_Column);
            return QVariant(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
        }
    }
}

// A forward-only query that reads every value of every row.
const Register qtLoad({"Qt QIBASE QSqlQuery", Group::Load, false, true, 2, [](CaseContext& ctx) {
                           QtConnection connection(ctx.DatabaseName(ctx.FixtureFile()));
                           const int columns = static_cast<int>(ctx.LayoutOf().columns.size());
                           const QString select = QString::fromStdString(SelectSql(ctx.LayoutOf()));
                           ctx.Measure(ctx.Rows(), [&] {
                               QSqlQuery query(connection.Database());
                               query.setForwardOnly(true);
                               if (!query.exec(select))
                                   Fail("QIBASE select", query.lastError());
                               std::int64_t rows = 0, nulls = 0;
                               while (query.next()) {
                                   for (int c = 0; c < columns; ++c)
                                       nulls += query.value(c).isNull() ? 1 : 0;
                                   ++rows;
                               }
                               if (rows != ctx.Rows() || nulls == 0)
                                   throw std::runtime_error("QIBASE read " + std::to_string(rows) + " rows");
                           });
                       }});

// The driver's prepared INSERT with bound values, all rows in one
// transaction; the rows are generated ahead of the clock.
const Register qtInsert({"Qt QIBASE prepared INSERT", Group::Save, false, true, 4, [](CaseContext& ctx) {
                             const RowStore rows(ctx.LayoutOf(), ctx.Rows());
                             const int columns = static_cast<int>(ctx.LayoutOf().columns.size());
                             const QString insert = QString::fromStdString(InsertSql(ctx.LayoutOf()));
                             const auto file = ctx.WorkDir() / "qt.fdb";
                             std::optional<QtConnection> connection;
                             ctx.Measure(
                                 ctx.Rows(),
                                 [&] {
                                     connection.reset();
                                     std::filesystem::remove(file);
                                     CreateBenchDatabase(ctx.DatabaseName(file),
                                                         ctx.LayoutOf());  // Qt's driver cannot create one
                                     connection.emplace(ctx.DatabaseName(file));
                                 },
                                 [&] {
                                     QSqlDatabase db = connection->Database();
                                     if (!db.transaction())
                                         Fail("QIBASE transaction", db.lastError());
                                     {
                                         QSqlQuery query(db);
                                         if (!query.prepare(insert))
                                             Fail("QIBASE prepare", query.lastError());
                                         for (std::int64_t r = 0; r < rows.Rows(); ++r) {
                                             for (int c = 0; c < columns; ++c)
                                                 query.bindValue(c, Bound(rows, r, c));
                                             if (!query.exec())
                                                 Fail("QIBASE insert", query.lastError());
                                         }
                                     }
                                     if (!db.commit())
                                         Fail("QIBASE commit", db.lastError());
                                 });
                             ctx.CheckStored(rows, file);
                         }});

}  // namespace

}  // namespace Bench

// Qt's Firebird SQL driver (QIBASE), the peer a Qt host would use.

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "bench_case.h"
#include "bench_rows.h"
#include "peer_firebird.h"

namespace Bench {

namespace {

// Qt's plugin loader and SQL module want an application object.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "orvane_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

class QtConnection {
public:
    explicit QtConnection(const std::string& in_Path)
    {
        EnsureApplication();
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", kName);
        db.setDatabaseName(QString::fromStdString(in_Path));
        db.setUserName("SYSDBA");
        if (!db.open())
            throw std::runtime_error("QIBASE open: " + db.lastError().text().toStdString());
    }
    ~QtConnection()
    {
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

[[noreturn]] void Fail(const char* in_What, const QSqlError& in_Error)
{
    throw std::runtime_error(std::string(in_What) + ": " + in_Error.text().toStdString());
}

QVariant TextOrNull(const std::optional<std::string>& in_Text)
{
    return in_Text ? QVariant(QString::fromLatin1(in_Text->data(), static_cast<qsizetype>(in_Text->size())))
                   : QVariant(QMetaType::fromType<QString>());
}

// A forward-only query that reads every value of every row.
const Register qtLoad({"Qt QIBASE QSqlQuery", Group::Load, false, true, 2, [](CaseContext& ctx) {
    QtConnection connection(ctx.FixturePath().string());
    ctx.Measure(ctx.Rows(), [&] {
        QSqlQuery query(connection.Database());
        query.setForwardOnly(true);
        if (!query.exec(kSelect))
            Fail("QIBASE select", query.lastError());
        std::int64_t rows = 0, nulls = 0;
        while (query.next()) {
            for (int c = 0; c < kColumnCount; ++c)
                nulls += query.value(c).isNull() ? 1 : 0;
            ++rows;
        }
        if (rows != ctx.Rows() || nulls == 0)
            throw std::runtime_error("QIBASE read " + std::to_string(rows) + " rows");
    });
}});

// The driver's prepared INSERT with bound values, all rows in one transaction.
const Register qtInsert({"Qt QIBASE prepared INSERT", Group::Save, false, true, 3, [](CaseContext& ctx) {
    const std::string path = (ctx.WorkDir() / "qt.fdb").string();
    std::optional<QtConnection> connection;
    ctx.Measure(
        ctx.Rows(),
        [&] {
            connection.reset();
            std::filesystem::remove(path);
            CreateBenchDatabase(path);  // Qt's driver cannot create a database file
            connection.emplace(path);
        },
        [&] {
            QSqlDatabase db = connection->Database();
            if (!db.transaction())
                Fail("QIBASE transaction", db.lastError());
            {
                QSqlQuery query(db);
                if (!query.prepare(kInsert))
                    Fail("QIBASE prepare", query.lastError());
                for (std::int64_t i = 0; i < ctx.Rows(); ++i) {
                    const Row row = MakeRow(i);
                    query.bindValue(0, row.id);
                    query.bindValue(1, TextOrNull(row.name));
                    query.bindValue(2, row.price ? QVariant(*row.price) : QVariant(QMetaType::fromType<double>()));
                    query.bindValue(3, row.stamp ? QVariant(QDateTime(QDate(row.stamp->year, row.stamp->month,
                                                                            row.stamp->day),
                                                                      QTime(row.stamp->hour, row.stamp->minute,
                                                                            row.stamp->second)))
                                                 : QVariant(QMetaType::fromType<QDateTime>()));
                    query.bindValue(4, TextOrNull(row.code));
                    if (!query.exec())
                        Fail("QIBASE insert", query.lastError());
                }
            }
            if (!db.commit())
                Fail("QIBASE commit", db.lastError());
        });
}});

}  // namespace

}  // namespace Bench

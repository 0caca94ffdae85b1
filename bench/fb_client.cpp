#include "fb_client.h"

#include <cstdlib>
#include <stdexcept>

namespace Bench::Fb {

namespace {

constexpr unsigned short kDialect = 1;

std::string Message(const ISC_STATUS* in_Status) {
    std::string text;
    const ISC_STATUS* cursor = in_Status;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
        if (!text.empty())
            text += "; ";
        text += buffer;
    }
    return text;
}

// The password of a server run (scripts/bench.sh exports it); the embedded
// engine checks none.
std::string Password() {
    const char* password = std::getenv("ISC_PASSWORD");
    return password ? password : "";
}

}  // namespace

void Check(const ISC_STATUS* in_Status, const char* in_What) {
    if (in_Status[0] == 1 && in_Status[1] != 0)
        throw std::runtime_error(std::string(in_What) + ": " + Message(in_Status));
}

Database Database::Create(const std::string& in_Path) {
    ISC_STATUS_ARRAY status{};
    Database db;
    isc_tr_handle tr = 0;
    const std::string sql = "CREATE DATABASE '" + in_Path + "' USER 'SYSDBA' PASSWORD '" + Password() + "'";
    isc_dsql_execute_immediate(status, db.Handle(), &tr, 0, sql.c_str(), kDialect, nullptr);
    Check(status, "create database");
    return db;
}

Database Database::Attach(const std::string& in_Path) {
    ISC_STATUS_ARRAY status{};
    Database db;
    std::string dpb = {isc_dpb_version1, isc_dpb_user_name, 6, 'S', 'Y', 'S', 'D', 'B', 'A'};
    const std::string password = Password();
    if (!password.empty()) {
        dpb += static_cast<char>(isc_dpb_password);
        dpb += static_cast<char>(password.size());
        dpb += password;
    }
    isc_attach_database(status, 0, in_Path.c_str(), db.Handle(), static_cast<short>(dpb.size()), dpb.data());
    Check(status, "attach database");
    return db;
}

Database::~Database() {
    if (m_Handle) {
        ISC_STATUS_ARRAY status{};
        isc_detach_database(status, &m_Handle);
    }
}

Transaction::Transaction(Database& in_Database) {
    ISC_STATUS_ARRAY status{};
    isc_start_transaction(status, &m_Handle, 1, in_Database.Handle(), 0, nullptr);
    Check(status, "start transaction");
}

Transaction::~Transaction() {
    if (m_Handle) {
        ISC_STATUS_ARRAY status{};
        isc_rollback_transaction(status, &m_Handle);
    }
}

void Transaction::Commit() {
    ISC_STATUS_ARRAY status{};
    isc_commit_transaction(status, &m_Handle);
    Check(status, "commit");
}

void ExecuteImmediate(Database& in_Database, const std::string& in_Sql) {
    Transaction tr(in_Database);
    ExecuteImmediate(in_Database, tr, in_Sql);
    tr.Commit();
}

void ExecuteImmediate(Database& in_Database, Transaction& in_Transaction, const std::string& in_Sql) {
    ISC_STATUS_ARRAY status{};
    isc_dsql_execute_immediate(status, in_Database.Handle(), in_Transaction.Handle(), 0, in_Sql.c_str(), kDialect,
                               nullptr);
    Check(status, in_Sql.c_str());
}

Descriptor::Descriptor(short in_Count) : m_Area(XSQLDA_LENGTH(in_Count < 1 ? 1 : in_Count)) {
    Area()->version = SQLDA_VERSION1;
    Area()->sqln = in_Count < 1 ? 1 : in_Count;
}

void Descriptor::Bind() {
    const int n = Area()->sqld;
    m_Values.assign(n, {});
    m_Indicators.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& var = Var(i);
        std::size_t length = var.sqllen;
        if ((var.sqltype & ~1) == SQL_VARYING)
            length += sizeof(short);
        m_Values[i].resize(length + 8);
        var.sqldata = reinterpret_cast<ISC_SCHAR*>(m_Values[i].data());
        var.sqlind = &m_Indicators[i];
    }
}

Statement::Statement(Database& in_Database, Transaction& in_Transaction, const std::string& in_Sql)
    : m_Transaction(in_Transaction) {
    ISC_STATUS_ARRAY status{};
    isc_dsql_allocate_statement(status, in_Database.Handle(), &m_Handle);
    Check(status, "allocate statement");
    m_Output = std::make_unique<Descriptor>(1);
    isc_dsql_prepare(status, m_Transaction.Handle(), &m_Handle, 0, in_Sql.c_str(), kDialect, m_Output->Area());
    Check(status, "prepare");
    m_Output = Described(isc_dsql_describe, std::move(m_Output));
    m_Input = Described(isc_dsql_describe_bind, std::make_unique<Descriptor>(1));
}

std::unique_ptr<Descriptor> Statement::Described(DescribeCall in_Describe, std::unique_ptr<Descriptor> in_First) {
    ISC_STATUS_ARRAY status{};
    in_Describe(status, &m_Handle, SQLDA_VERSION1, in_First->Area());
    Check(status, "describe");
    // Described again into an area with room for every entry.
    std::unique_ptr<Descriptor> area = std::move(in_First);
    if (area->Area()->sqld > area->Area()->sqln) {
        area = std::make_unique<Descriptor>(area->Area()->sqld);
        in_Describe(status, &m_Handle, SQLDA_VERSION1, area->Area());
        Check(status, "describe");
    }
    area->Bind();
    return area;
}

Statement::~Statement() {
    ISC_STATUS_ARRAY status{};
    isc_dsql_free_statement(status, &m_Handle, DSQL_drop);
}

void Statement::Execute() {
    ISC_STATUS_ARRAY status{};
    XSQLDA* in = m_Input->Area()->sqld > 0 ? m_Input->Area() : nullptr;
    isc_dsql_execute(status, m_Transaction.Handle(), &m_Handle, SQLDA_VERSION1, in);
    Check(status, "execute");
}

bool Statement::Fetch() {
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS rc = isc_dsql_fetch(status, &m_Handle, SQLDA_VERSION1, m_Output->Area());
    if (rc == 100)
        return false;
    Check(status, "fetch");
    return true;
}

std::string ClientVersion() {
    char buffer[256] = {};
    isc_get_client_version(buffer);
    return buffer;
}

}  // namespace Bench::Fb

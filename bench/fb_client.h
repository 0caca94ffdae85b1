#pragma once

#include <ibase.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Thin owners of Firebird client API handles for the peer benchmarks. Every
// failure throws std::runtime_error with the client library's message, so a
// benchmark never goes on with a half-open handle.
namespace Bench::Fb {

// Throws when in_Status holds an error; in_What names the step.
void Check(const ISC_STATUS* in_Status, const char* in_What);

class Database {
public:
    // Creates a dialect-1 database file (as the library creates them).
    static Database Create(const std::string& in_Path);
    static Database Attach(const std::string& in_Path);

    Database(Database&& in_Other) noexcept : m_Handle(in_Other.m_Handle) { in_Other.m_Handle = 0; }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    isc_db_handle* Handle() { return &m_Handle; }

private:
    Database() = default;
    isc_db_handle m_Handle = 0;
};

class Transaction {
public:
    explicit Transaction(Database& in_Database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Rolls back unless Commit ran.
    ~Transaction();

    void Commit();
    isc_tr_handle* Handle() { return &m_Handle; }

private:
    isc_tr_handle m_Handle = 0;
};

// Runs a statement that returns no rows in its own transaction.
void ExecuteImmediate(Database& in_Database, const std::string& in_Sql);
// Runs a statement that returns no rows in the open transaction.
void ExecuteImmediate(Database& in_Database, Transaction& in_Transaction, const std::string& in_Sql);

// A descriptor area with one value buffer and one indicator per entry, laid
// out after the described types.
class Descriptor {
public:
    explicit Descriptor(short in_Count);
    XSQLDA* Area() { return reinterpret_cast<XSQLDA*>(m_Area.data()); }
    XSQLVAR& Var(int in_Index) { return Area()->sqlvar[in_Index]; }
    // Points every entry at storage of its described type and length.
    void Bind();

private:
    std::vector<std::byte> m_Area;
    std::vector<std::vector<std::byte>> m_Values;
    std::vector<short> m_Indicators;
};

class Statement {
public:
    Statement(Database& in_Database, Transaction& in_Transaction, const std::string& in_Sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // The described output columns, bound to storage.
    Descriptor& Output() { return *m_Output; }
    // The described input parameters, bound to storage.
    Descriptor& Input() { return *m_Input; }

    void Execute();
    // True while a row was fetched into Output().
    bool Fetch();

private:
    using DescribeCall = ISC_STATUS (*)(ISC_STATUS*, isc_stmt_handle*, unsigned short, XSQLDA*);
    // The entries that in_Describe reports, in an area bound to storage.
    std::unique_ptr<Descriptor> Described(DescribeCall in_Describe, std::unique_ptr<Descriptor> in_First);

    Transaction& m_Transaction;
    isc_stmt_handle m_Handle = 0;
    std::unique_ptr<Descriptor> m_Output;
    std::unique_ptr<Descriptor> m_Input;
};

// The client library's version text.
std::string ClientVersion();

}  // namespace Bench::Fb

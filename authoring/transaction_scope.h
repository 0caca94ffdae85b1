#pragma once

#include "db/gfirebird.h"

namespace Orvane::Data {

// A transaction of the session that is rolled back unless it was committed,
// also when an exception leaves the scope.
class TransactionScope {
public:
    explicit TransactionScope(DB::GFirebird& in_Session) : m_Session(in_Session), m_Open(in_Session.StartTransaction()) {}
    ~TransactionScope() {
        if (m_Open) m_Session.RollbackTransaction();
    }
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    bool Open() const { return m_Open; }

    // True when the commit succeeded; a refused commit is rolled back.
    bool Commit() {
        if (!m_Open) return false;
        m_Open = false;
        if (m_Session.CommitTransaction() == DB::er_ok) return true;
        m_Session.RollbackTransaction();
        return false;
    }

private:
    DB::GFirebird& m_Session;
    bool m_Open;
};

}  // namespace Orvane::Data

// A transaction of the session that is rolled back unless it was
// committed, also when an exception leaves the scope.
#pragma once

#include "db/gfirebird.h"

namespace Orvane::Data {

class TransactionScope {
public:
    explicit TransactionScope(DB::GFirebird& in_Session)
        : m_Session(in_Session), m_Open(in_Session.StartTransaction()) {}
    ~TransactionScope() { Rollback(); }
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    bool Open() const { return m_Open; }

    // True when the commit succeeded; a refused commit is rolled back.
    [[nodiscard]] bool Commit() {
        if (TryCommit() == DB::er_ok) {
            return true;
        }
        Rollback();
        return false;
    }

    // The commit's result; a refused commit leaves the transaction open, to
    // be rolled back by Rollback or the destructor.
    DB::EError TryCommit() {
        if (!m_Open) {
            return DB::er_no_transaction;
        }
        const DB::EError result = m_Session.CommitTransaction();
        if (result == DB::er_ok) {
            m_Open = false;
        }
        return result;
    }

    // Runs in_Work in a transaction of its own, committed when it returns
    // true; false when the transaction cannot start, the work fails or the
    // commit is refused.
    template <typename Work>
    [[nodiscard]] static bool Run(DB::GFirebird& in_Session, Work&& in_Work) {
        TransactionScope transaction(in_Session);
        return transaction.Open() && in_Work() && transaction.Commit();
    }

    void Rollback() {
        if (m_Open) {
            m_Session.RollbackTransaction();
        }
        m_Open = false;
    }

private:
    DB::GFirebird& m_Session;
    bool m_Open;
};

}  // namespace Orvane::Data

#pragma once

#include <gtest/gtest.h>

#include <string>

#include "db/gfirebird.h"
#include "temp_dir.h"
#include "test_database.h"

namespace DbTest {

// A session in a fresh temporary directory (which holds its log file), with
// a new database file created and attached.
class DatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_Session.CreateDatabase(Orvane::Vendra::GSString(m_Path.c_str())), Orvane::DB::er_ok);
        ASSERT_EQ(m_Session.AttachDatabase(Orvane::Vendra::GSString(m_Path.c_str())), Orvane::DB::er_ok);
    }

    void TearDown() override {
        m_Session.RollbackTransaction();
        static_cast<void>(m_Session.DetachDatabase());  // a test may have detached already
    }

    // One statement in a transaction of its own.
    Orvane::DB::EError Run(const char* in_Sql) {
        return m_Session.QueryOwnTransaction(Orvane::Vendra::GSString(in_Sql), m_Table);
    }
    // One query in a transaction of its own; fails the test unless it succeeds.
    const Orvane::DB::GTable& Select(const char* in_Sql) {
        EXPECT_EQ(Run(in_Sql), Orvane::DB::er_ok) << in_Sql;
        return m_Table;
    }

    TestSupport::ScopedTempDir m_Dir;
    std::string m_Path = TestSupport::DatabasePath(m_Dir.path(), "test.fdb");
    Orvane::DB::GFirebird m_Session;
    Orvane::DB::GTable m_Table;
};

}  // namespace DbTest

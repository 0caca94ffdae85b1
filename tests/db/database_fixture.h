#pragma once

#include <gtest/gtest.h>

#include <string>

#include <orvane/db/gfirebird.h>
#include "temp_dir.h"
#include "test_database.h"

namespace DbTest {

// A session in a fresh temporary directory (which holds its log file), with
// a new database file created and attached.
class DatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_Session.CreateDatabase(Vendra::GSString(m_Path.c_str())), DB::er_ok);
        ASSERT_EQ(m_Session.AttachDatabase(Vendra::GSString(m_Path.c_str())), DB::er_ok);
    }

    void TearDown() override {
        m_Session.RollbackTransaction();
        m_Session.DetachDatabase();
    }

    // One statement in a transaction of its own.
    DB::EError Run(const char* in_Sql) { return m_Session.QueryOwnTransaction(Vendra::GSString(in_Sql), m_Table); }
    // One query in a transaction of its own; fails the test unless it succeeds.
    const DB::GTable& Select(const char* in_Sql) {
        EXPECT_EQ(Run(in_Sql), DB::er_ok) << in_Sql;
        return m_Table;
    }

    TestSupport::ScopedTempDir m_Dir;
    std::string m_Path = TestSupport::DatabasePath(m_Dir.path(), "test.fdb");
    DB::GFirebird m_Session;
    DB::GTable m_Table;
};

}  // namespace DbTest

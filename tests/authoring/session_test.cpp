// Opening, creating and deleting databases; the statement runner's mapping
// of session results; the public exception.

#include <gtest/gtest.h>

#include <filesystem>

#include <orvane/authoring/data_exception.h>
#include "authoring_fixture.h"
#include <orvane/platform/exceptions.h>

namespace Platform = Orvane::Platform;

namespace AuthoringTest {
namespace {

using Orvane::Data::DataException;
using Orvane::Data::DBError;

class SessionTest : public AuthoringTest {};

// Runs f and gives the message of the exception of type E that it raises.
template <typename E, typename F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "<nothing raised>";
}

TEST_F(SessionTest, OpeningAMissingFileRaisesTheGeneralException) {
    const auto path = Platform::FromUtf8(TestSupport::DatabasePath(m_Dir->path(), "missing.fdb"));
    bool application = false;
    try {
        GAuthoring db(path);
    } catch (const Platform::ApplicationException&) {
        application = true;
    } catch (const Platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Unable to load Database");
    }
    EXPECT_FALSE(application);
    EXPECT_FALSE(std::filesystem::exists(m_Dir->path() / "missing.fdb"));
}

TEST_F(SessionTest, PathsThatNarrowingWouldChangeAreNeverOpened) {
    // U+012F narrows to "/": the session would open another file.
    const Platform::String path = Platform::FromUtf8(m_Dir->path().string()) + u"/x\u012Ftest.fdb";
    EXPECT_EQ(MessageOf<Platform::Exception>([&] { GAuthoring db(path); }), "Unable to load Database");
    EXPECT_EQ(GAuthoring::Create(path), nullptr);
}

TEST_F(SessionTest, CreateOnAnExistingFileGivesNullAndKeepsTheFile) {
    m_Db->Save(MakeTable(u"KEEP", {{u"A", DataType::Int32}}, {{Value(int32_t{1})}}), nullptr);
    EXPECT_EQ(GAuthoring::Create(Platform::FromUtf8(m_Path)), nullptr);
    Reopen();
    EXPECT_EQ(RowsOf(*m_Db->Table(u"KEEP")).size(), 1u);
}

TEST_F(SessionTest, ANewDatabaseCarriesTheBookkeepingTablesAndNoUserTables) {
    EXPECT_TRUE(m_Db->TableNames().empty());
    m_Db.reset();
    const std::string tables = Isql(m_Path, "SHOW TABLES;\n");
    EXPECT_NE(tables.find("RDB$STRINGTABLE_RELATION_FIELDS"), std::string::npos) << tables;
    EXPECT_NE(tables.find("RDB$PENDING_SAVES"), std::string::npos) << tables;
    // Opened again, the bootstrap only counts.
    Reopen();
    StatementTrace trace;
    Reopen();
    for (const auto& statement : trace.Statements())
        EXPECT_EQ(statement.rfind("CREATE", 0), std::string::npos);
}

TEST_F(SessionTest, OpeningADatabaseWithoutBookkeepingTableCreatesIt) {
    m_Db.reset();
    const std::string path = TestSupport::DatabasePath(m_Dir->path(), "plain.fdb");
    Isql("", "SET SQL DIALECT 1;\nCREATE DATABASE '" + path + "';\nCREATE TABLE T (A INTEGER);\nCOMMIT;\n");
    ASSERT_TRUE(std::filesystem::exists(m_Dir->path() / "plain.fdb"));
    GAuthoring db(Platform::FromUtf8(path));
    EXPECT_EQ(db.TableNames(), std::vector<Platform::String>{u"T"});
    Orvane::DB::GTable count;
    EXPECT_EQ(GAuthoringTestPeer::Exec(db, true, u"SELECT COUNT(*) FROM RDB$STRINGTABLE_RELATION_FIELDS", count),
              DBError::err_no_error);
}

TEST_F(SessionTest, ABareFileNameOpensInTheWorkingDirectory) {
    m_Db.reset();
    if (TestSupport::UsingServer())
        GTEST_SKIP() << "a server resolves bare names itself";
    auto db = GAuthoring::Create(u"bare.fdb");
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(std::filesystem::exists(m_Dir->path() / "bare.fdb"));
}

// The options of an object: its failure log in a folder of the host's
// choice, nothing printed, or the engine's text printed when asked for.
TEST_F(SessionTest, TheLogGoesIntoTheChosenFolderAndTheEngineTextOnlyWhenAsked) {
    const std::filesystem::path folder = m_Dir->path() / "logs";
    std::filesystem::create_directory(folder);
    std::filesystem::remove(m_Dir->path() / "database_fb.log");
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print);
        Orvane::Data::SessionOptions options;
        options.LogFolder = Platform::FromUtf8(folder.string());
        options.EngineTextOnConsole = print;
        testing::internal::CaptureStderr();
        {
            GAuthoring db(Platform::FromUtf8(m_Path), options);
            EXPECT_THROW(db.Table(u"MISSING"), Platform::Exception);
        }
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed.find("MISSING") != std::string::npos, print) << printed;
        EXPECT_GT(std::filesystem::file_size(folder / "database_fb.log"), 2u);  // more than the byte-order mark
        EXPECT_FALSE(std::filesystem::exists(m_Dir->path() / "database_fb.log"));
    }
}

TEST_F(SessionTest, DeleteDropsTheFileOfTheGivenObjectOnce) {
    std::unique_ptr<GAuthoring> other = GAuthoring::Create(Platform::FromUtf8(m_Dir->path().string() + "/b.fdb"));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->Delete(m_Db));  // m_Db's file goes, not other's
    EXPECT_EQ(m_Db, nullptr);
    EXPECT_FALSE(std::filesystem::exists(m_Dir->path() / "test.fdb"));
    EXPECT_TRUE(std::filesystem::exists(m_Dir->path() / "b.fdb"));
    std::unique_ptr<GAuthoring> none;
    EXPECT_FALSE(other->Delete(none));
}

TEST_F(SessionTest, ExecMapsSessionResults) {
    auto& db = *m_Db;
    ASSERT_EQ(GAuthoringTestPeer::Exec(db, true, u"CREATE TABLE T (A SMALLINT)"), DBError::err_no_error);
    EXPECT_EQ(GAuthoringTestPeer::Exec(db, true, u"INSERT INTO T VALUES (40000)"), DBError::err_invalid_data_in_record);
    EXPECT_EQ(GAuthoringTestPeer::Exec(db, true, u"DROP TABLE MISSING"), DBError::err_unknown_table);
    EXPECT_EQ(GAuthoringTestPeer::Exec(db, true, u"CREATE TABLE T (A INTEGER)"), DBError::err_saving_table);
    const auto internal = [&](const Platform::String& sql, bool immediate) {
        return MessageOf<Platform::ApplicationException>(
            [&] { static_cast<void>(GAuthoringTestPeer::Exec(db, immediate, sql)); });
    };
    EXPECT_EQ(internal(u"CREATE INDEX I ON T (MISSING)", true), "Internal Error");
    EXPECT_EQ(internal(u"SELECT * FROM MISSING", true), "Internal Error");
    EXPECT_EQ(internal(u"INSERT INTO T VALUES (1)", false), "Internal Error");  // no transaction open
    EXPECT_EQ(internal(u"COMMIT", true), "Internal Error");                     // refused by classification
}

TEST(DataExceptionTest, CarriesRowAndStateAndItsText) {
    const DataException none(DBError::err_unknown_table);
    EXPECT_EQ(none.RowId(), -1);
    EXPECT_EQ(none.ErrorState(), DBError::err_unknown_table);
    EXPECT_EQ(none.ToString(), u"Error in the application. in row [-1].");
    const DataException row(12, DBError::err_invalid_data_in_record);
    EXPECT_EQ(row.ToString(), u"Error in the application. in row [12].");
    // A handler for application exceptions receives it.
    EXPECT_EQ(MessageOf<Platform::ApplicationException>([&] { throw row; }), "Error in the application.");
}

}  // namespace
}  // namespace AuthoringTest

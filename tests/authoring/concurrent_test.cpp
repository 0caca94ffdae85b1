// Two attachments to one database at once: a save that the server refuses
// because another attachment holds the table in use, a second object opened
// while a save is under way, and a load that meets a re-created table.

#include <gtest/gtest.h>
#include <ibase.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include <orvane/authoring/data_exception.h>
#include "authoring_fixture.h"
#include <orvane/db/session_settings.h>
#include "db/statement_observer.h"

namespace Platform = Orvane::Platform;

namespace AuthoringTest {
namespace {

using Orvane::Data::DataException;
using Orvane::Data::DBError;

// A second attachment through the client library itself, holding one
// prepared statement and its transaction open, as another program would.
class RawAttachment {
public:
    explicit RawAttachment(const std::string& path) {
        const std::string user = Orvane::DB::SessionSettings::UserName();
        const std::string password = Orvane::DB::SessionSettings::Password();
        std::string dpb = {static_cast<char>(isc_dpb_version1)};
        for (const auto& [item, text] : {std::pair{isc_dpb_user_name, &user}, std::pair{isc_dpb_password, &password}}) {
            dpb.push_back(static_cast<char>(item));
            dpb.push_back(static_cast<char>(text->size()));
            dpb += *text;
        }
        isc_attach_database(m_Status, 0, path.c_str(), &m_Db, static_cast<short>(dpb.size()), dpb.data());
        EXPECT_FALSE(Failed()) << "attach";
    }
    ~RawAttachment() {
        if (m_Statement)
            isc_dsql_free_statement(m_Status, &m_Statement, DSQL_drop);
        if (m_Transaction)
            isc_rollback_transaction(m_Status, &m_Transaction);
        if (m_Db)
            isc_detach_database(m_Status, &m_Db);
    }

    // Prepares a query and keeps it: the table it reads is in use.
    void Prepare(const char* sql) {
        isc_start_transaction(m_Status, &m_Transaction, 1, &m_Db, 0, nullptr);
        isc_dsql_allocate_statement(m_Status, &m_Db, &m_Statement);
        isc_dsql_prepare(m_Status, &m_Transaction, &m_Statement, 0, sql, 1, nullptr);
        EXPECT_FALSE(Failed()) << sql;
    }

    // Runs a statement in a transaction of its own that is rolled back.
    void RunAndRollBack(const char* sql) {
        isc_tr_handle transaction = 0;
        isc_start_transaction(m_Status, &transaction, 1, &m_Db, 0, nullptr);
        isc_dsql_execute_immediate(m_Status, &m_Db, &transaction, 0, sql, 1, nullptr);
        isc_rollback_transaction(m_Status, &transaction);
    }

private:
    bool Failed() const { return m_Status[0] == 1 && m_Status[1] != 0; }

    ISC_STATUS_ARRAY m_Status{};
    isc_db_handle m_Db = 0;
    isc_tr_handle m_Transaction = 0;
    isc_stmt_handle m_Statement = 0;
};

Indices OldIndices() {
    return Indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true), MakeIndex(u"ITEMS_NAME", {u"NAME"}, false)};
}

class ConcurrentTest : public AuthoringTest {
protected:
    void SaveOld() {
        auto indices = OldIndices();
        m_Db->Save(MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}},
                             {{Value(uint32_t{1}), Value(u"one")}, {Value(uint32_t{2}), Value(u"two")}}),
                   &indices);
    }
};

Platform::DataTable SameColumns() {
    return MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}},
                     {{Value(uint32_t{7}), Value(u"seven")}});
}
Platform::DataTable OtherColumns() {
    return MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"QTY", DataType::Int16}},
                     {{Value(uint32_t{7}), Value(int16_t{3})}});
}

// Another user keeps a statement prepared on the table (over its unique
// index), so the server makes a DROP of that index or of the table wait, up
// to the session's lock time-out, and then refuses it. A save that keeps
// the columns and indices fills the table in place and needs neither: it
// goes through. A save whose columns change has passed its point of no
// return by then: it fails with err_saving_table and says that the new
// table is the one in the file; every reader gets the new table, and once
// the other user lets go the saver's next load finishes the swap.
TEST_F(ConcurrentTest, ASaveThatAnotherUserBlocksEndsWithTheNewTable) {
    struct Case {
        const char* what;
        Platform::DataTable (*table)();
        Indices indices;
        bool refused;
    };
    const Case cases[] = {{"same columns and indices", SameColumns, OldIndices(), false},
                          {"columns changed", OtherColumns, Indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true)}, true}};
    for (const auto& c : cases) {
        const Indices& indices = c.indices;
        SCOPED_TRACE(c.what);
        m_Db->DeleteTable(u"ITEMS");
        SaveOld();
        std::string saved;
        {
            GAuthoring reference(Platform::FromUtf8(m_Path));
            reference.Save(c.table(), &indices);
            saved = Snapshot(reference, u"ITEMS");
            SaveOld();
        }
        auto other = std::make_unique<RawAttachment>(m_Path);
        other->Prepare("SELECT ID FROM ITEMS WHERE ID=1");
        try {
            m_Db->Save(c.table(), &indices);
            EXPECT_FALSE(c.refused) << "saved while the other user had the table";
        } catch (const DataException& e) {
            EXPECT_TRUE(c.refused) << "refused";
            EXPECT_EQ(e.ErrorState(), DBError::err_saving_table);
            EXPECT_EQ(e.Outcome(), Orvane::Data::SaveOutcome::so_new_table);
        }
        EXPECT_EQ(Snapshot(*m_Db, u"ITEMS"), saved);
        {
            GAuthoring reader(Platform::FromUtf8(m_Path));
            EXPECT_EQ(Snapshot(reader, u"ITEMS"), saved);
        }
        // The other user is gone: the saver's next load finishes its swap.
        other.reset();
        EXPECT_EQ(Snapshot(*m_Db, u"ITEMS"), saved);
        EXPECT_EQ(Leftovers(*m_Db), "");
    }
}

// A second object opened while the first one's save is building its table
// leaves that save alone: its open recovers nothing, its save of the table
// is refused and changes nothing, and it loads the old table.
TEST_F(ConcurrentTest, ASecondObjectDoesNotTouchASaveUnderWay) {
    SaveOld();
    const std::string before = Snapshot(*m_Db, u"ITEMS");
    bool inside = false;
    std::string seenBySecond;
    DBError secondSave = DBError::err_no_error;
    Orvane::DB::SetStatementObserver([&](std::string_view text) {
        if (inside || text.rfind("CREATE TABLE ITEMS_NEW$OV0", 0) != 0)
            return;
        inside = true;
        GAuthoring second(Platform::FromUtf8(m_Path));
        try {
            second.Save(OtherColumns(), nullptr);
        } catch (const DataException& e) {
            secondSave = e.ErrorState();
        }
        seenBySecond = Snapshot(second, u"ITEMS");
    });
    m_Db->Save(SameColumns(), nullptr);
    Orvane::DB::SetStatementObserver(nullptr);
    ASSERT_TRUE(inside);
    EXPECT_EQ(secondSave, DBError::err_cant_begin_saving);
    EXPECT_EQ(seenBySecond, before);
    EXPECT_EQ(RowsOf(*m_Db->Table(u"ITEMS")), (std::vector<std::vector<Value>>{{Value(uint32_t{7}), Value(u"seven")}}));
    EXPECT_EQ(Leftovers(*m_Db), "");
}

// Between the re-create and the copy a table is empty with its new columns.
// A load never returns that: while the saver's attachment lives it gives the
// new rows from the temporary table and leaves the save alone; once that
// attachment is gone it finishes the copy and loads.
TEST_F(ConcurrentTest, ALoadNeverReturnsTheRecreatedEmptyTable) {
    SaveOld();
    auto saver = std::make_unique<GAuthoring>(Platform::FromUtf8(m_Path));
    Orvane::DB::GTable connection;
    ASSERT_EQ(GAuthoringTestPeer::Exec(*saver, true, u"SELECT CAST(CURRENT_CONNECTION AS INTEGER) FROM RDB$DATABASE",
                                       connection),
              DBError::err_no_error);
    int32_t id = 0;
    std::memcpy(&id, connection.Row(0)->Cell(0)->Data(), sizeof id);
    // The state the saver's save is in after the re-create committed.
    Sql(u"CREATE TABLE ITEMS_NEW$OV0 (ID INTEGER, QTY SMALLINT)");
    Sql(u"INSERT INTO ITEMS_NEW$OV0 VALUES (7, 3)");
    Sql(u"DROP TABLE ITEMS");
    Sql(u"CREATE TABLE ITEMS (ID INTEGER, QTY SMALLINT)");
    Sql(u"INSERT INTO RDB$PENDING_SAVES (TABLE_NAME, TEMP_NAME, SAVE_STATE, INDEX_LIST, ATTACHMENT_ID, OWNER_NAME) "
        u"VALUES ('ITEMS', 'ITEMS_NEW$OV0', 'S', 'ND ITEMS_QTY (QTY)', " +
        Platform::ToString(static_cast<int64_t>(id)) + u", CURRENT_USER)");
    EXPECT_EQ(RowsOf(*m_Db->Table(u"ITEMS")),
              (std::vector<std::vector<Value>>{{Value(uint32_t{7}), Value(int16_t{3})}}));
    // The indices are the record's, a descending one with its direction.
    const auto indices = m_Db->Indices(u"ITEMS");
    ASSERT_EQ(indices.size(), 1u);
    EXPECT_TRUE(indices[0]->Descending());
    EXPECT_EQ(Leftovers(*m_Db), "ITEMS|S\ntable ITEMS_NEW$OV0\n");
    saver.reset();
    EXPECT_EQ(Snapshot(*m_Db, u"ITEMS"),
              "ID System.UInt32 -1\nQTY System.Int16 -1\nSystem.UInt32:7;System.Int16:3;\n"
              "ITEMS_QTY (1) descending: QTY\nITEMS|ID\n");
    EXPECT_EQ(Leftovers(*m_Db), "");
}

}  // namespace
}  // namespace AuthoringTest

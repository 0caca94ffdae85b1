// Saving tables: the statement traces of a save, round trips of every
// type, the string-table rows, the failures that real input reaches, and an
// interrupted save finished by the next one.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "authoring/data_exception.h"
#include "authoring_fixture.h"
#include "platform/decimal.h"
#include "platform/exceptions.h"

namespace AuthoringTest {
namespace {

using Orvane::Data::DataException;
using Orvane::Data::DBError;

class SaveTest : public AuthoringTest {};

Platform::DataTable Items(std::vector<std::vector<Value>> rows) {
    return MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}}, rows);
}
Platform::DataTable LampItems() { return Items({{Value(uint32_t{7}), Value(u"Lamp")}, {Value(uint32_t{8}), Value()}}); }
Indices ItemsId() { return {MakeIndex(u"ITEMS_ID", {u"ID"}, true)}; }

// Each expected entry is the statement or event itself, or, ending in "...",
// its beginning.
void ExpectTrace(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (size_t i = 0; i < actual.size(); ++i) {
        const std::string& e = expected[i];
        if (e.size() > 3 && e.compare(e.size() - 3, 3, "...") == 0) {
            EXPECT_EQ(actual[i].substr(0, e.size() - 3), e.substr(0, e.size() - 3)) << "statement " << i;
        } else {
            EXPECT_EQ(actual[i], e) << "statement " << i;
        }
    }
}

// Recovery looks only at records whose attachment is gone (or its own).
const std::vector<std::string> kRecovery = {
    "<start>",
    "SELECT TABLE_NAME, TEMP_NAME, SAVE_STATE, INDEX_LIST, CASE WHEN ATTACHMENT_ID=CURRENT_CONNECTION OR (NOT EXISTS "
    "(SELECT 1 FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID=RDB$PENDING_SAVES.ATTACHMENT_ID) AND "
    "(OWNER_NAME=CURRENT_USER OR CURRENT_USER='SYSDBA')) THEN 1 ELSE 0 END FROM RDB$PENDING_SAVES",
    "<commit>"};

const std::string kRecordColumns =
    "INSERT INTO RDB$PENDING_SAVES (TABLE_NAME, TEMP_NAME, SAVE_STATE, COLUMN_LIST, ATTACHMENT_ID, OWNER_NAME) VALUES ";

std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(SaveTest, WorkedExampleExistingTable) {
    auto indices = ItemsId();
    m_Db->Save(Items({{Value(uint32_t{1}), Value(u"old")}}), &indices);
    StatementTrace trace;
    m_Db->Save(LampItems(), &indices);
    // Where this differs from the original trace: recovery first; the
    // attachment number, the record and the column comparison before the
    // data transaction, and the table made for the comparison dropped again;
    // the columns are the same, so ITEMS itself is filled in the one data
    // transaction (its old rows deleted, its old indices dropped after the
    // rows, only a check that none belongs to a constraint before); the rows
    // go through one prepared INSERT, executed per row with each value's
    // text as a parameter (the observer shows each execution with its
    // parameters as literals); there is no swap and nothing is renamed.
    ExpectTrace(trace.Statements(),
                Concat({kRecovery,
                        {"<start>", "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=\"ITEMS\"", "<commit>",
                         "<start>", "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=\"ITEMS_NEW$OV0\"",
                         "<commit>", "<start>", "SELECT CAST(CURRENT_CONNECTION AS INTEGER) FROM RDB$DATABASE",
                         "<commit>", "<start>",
                         kRecordColumns + "(\"ITEMS\", \"ITEMS_NEW$OV0\", \"B\", \"(ID INTEGER, NAME VARCHAR(40))\", "
                                          "CURRENT_CONNECTION, CURRENT_USER)",
                         "<commit>", "<start>", "CREATE TABLE ITEMS_NEW$OV0 (ID INTEGER, NAME VARCHAR(40))",
                         "<commit>",
                         // the column definitions of both tables are compared
                         "<start>", "SELECT RDB$RELATION_FIELDS.RDB$FIELD_NAME, RDB$FIELDS.RDB$FIELD_TYPE, ...",
                         "<commit>", "<start>", "SELECT RDB$RELATION_FIELDS.RDB$FIELD_NAME, ...", "<commit>",
                         // same columns: the compared table is not needed any more
                         "<start>", "DROP TABLE ITEMS_NEW$OV0", "<commit>",
                         // filling ITEMS, one transaction: the first that touches it
                         "<start>",
                         "SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$RELATION_NAME=\"ITEMS\" AND EXISTS (SELECT 1 "
                         "FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_CONSTRAINTS.RDB$INDEX_NAME="
                         "RDB$INDICES.RDB$INDEX_NAME)",
                         "DELETE FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=\"ITEMS\"",
                         "INSERT INTO RDB$STRINGTABLE_RELATION_FIELDS VALUES ('ITEMS','ID')", "DELETE FROM ITEMS",
                         "INSERT INTO ITEMS VALUES (?, ?)", "<execute> INSERT INTO ITEMS VALUES ('7', 'Lamp')",
                         "<execute> INSERT INTO ITEMS VALUES ('8', NULL)",
                         "SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$RELATION_NAME=\"ITEMS\"",
                         "DROP INDEX ITEMS_ID", "CREATE UNIQUE INDEX ITEMS_ID ON ITEMS (ID)",
                         "DELETE FROM RDB$PENDING_SAVES WHERE TABLE_NAME=\"ITEMS\"", "<commit>", "<detach>",
                         "<attach>"}}));
    // The object is attached again and loads at once.
    EXPECT_EQ(RowsOf(*m_Db->Table(u"ITEMS")), (std::vector<std::vector<Value>>{{Value(uint32_t{7}), Value(u"Lamp")},
                                                                               {Value(uint32_t{8}), Value()}}));

    // From outside: one table ITEMS with its rows, its index and one
    // string-table row, nothing temporary.
    m_Db.reset();
    const std::string tables = Isql(m_Path, "SHOW TABLES;\n");
    EXPECT_NE(tables.find("ITEMS"), std::string::npos) << tables;
    EXPECT_EQ(tables.find("$OV0"), std::string::npos) << tables;
    const std::string content = Isql(m_Path,
                                     "SET LIST ON;\nSELECT ID, NAME FROM ITEMS ORDER BY ID;\n"
                                     "SELECT RDB$RELATION_NAME, RDB$RELATION_FIELD FROM RDB$STRINGTABLE_RELATION_FIELDS;\n"
                                     "SELECT COUNT(*) AS PENDING FROM RDB$PENDING_SAVES;\n"
                                     "SELECT RDB$INDEX_NAME, RDB$UNIQUE_FLAG FROM RDB$INDICES WHERE "
                                     "RDB$RELATION_NAME='ITEMS';\n");
    for (const char* expected : {"ID                              7", "NAME                            Lamp",
                                 "ID                              8", "NAME                            <null>",
                                 "RDB$RELATION_NAME               ITEMS", "RDB$RELATION_FIELD              ID",
                                 "PENDING                         0", "RDB$INDEX_NAME                  ITEMS_ID",
                                 "RDB$UNIQUE_FLAG                 1"}) {
        EXPECT_NE(content.find(expected), std::string::npos) << expected << "\n" << content;
    }
    EXPECT_EQ(content.find("old"), std::string::npos) << content;
}

TEST_F(SaveTest, WorkedExampleNewTable) {
    auto indices = ItemsId();
    StatementTrace trace;
    m_Db->Save(LampItems(), &indices);
    // The rows go through one prepared INSERT, executed per row with each
    // value's text as a parameter; the observer shows the prepared text and
    // each execution with its parameters as literals.
    ExpectTrace(trace.Statements(),
                Concat({kRecovery,
                        {"<start>", "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=\"ITEMS\"", "<commit>",
                         "<start>",
                         kRecordColumns + "(\"ITEMS\", \"ITEMS\", \"B\", \"(ID INTEGER, NAME VARCHAR(40))\", "
                                          "CURRENT_CONNECTION, CURRENT_USER)",
                         "<commit>", "<start>", "CREATE TABLE ITEMS (ID INTEGER, NAME VARCHAR(40))", "<commit>",
                         "<start>", "DELETE FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=\"ITEMS\"",
                         "INSERT INTO RDB$STRINGTABLE_RELATION_FIELDS VALUES ('ITEMS','ID')",
                         "INSERT INTO ITEMS VALUES (?, ?)", "<execute> INSERT INTO ITEMS VALUES ('7', 'Lamp')",
                         "<execute> INSERT INTO ITEMS VALUES ('8', NULL)", "CREATE UNIQUE INDEX ITEMS_ID ON ITEMS (ID)",
                         "DELETE FROM RDB$PENDING_SAVES WHERE TABLE_NAME=\"ITEMS\"", "<commit>", "<detach>",
                         "<attach>"}}));
    EXPECT_EQ(Leftovers(*m_Db), "");
}

TEST_F(SaveTest, EveryTypeRoundTrips) {
    const auto when = Platform::DateTime(2005, 7, 1, 15, 30, 45, 250);
    const double exactDouble = 0.1 + 0.2;
    auto table = MakeTable(u"ALLTYPES",
                           {{u"C", DataType::CharArray, -5},
                            {u"S", DataType::Int16},
                            {u"I", DataType::Int32},
                            {u"F", DataType::Single},
                            {u"D", DataType::Double},
                            {u"TS", DataType::DateTime},
                            {u"V", DataType::String, 40},
                            {u"M", DataType::Decimal},
                            {u"CODE", DataType::UInt32}},
                           {{Value(Platform::CharArray{u"AB"}), Value(int16_t{-32768}), Value(int32_t{-2147483647}),
                             Value(0.1f), Value(exactDouble), Value(when), Value(u"say \"hi\"; -- /* x */ 'q'"),
                             Value(*Platform::Decimal::Parse("-12345.678")), Value(uint32_t{2147483647})},
                            {Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value()},
                            {Value(Platform::CharArray{}), Value(int16_t{0}), Value(int32_t{0}), Value(-1.5e-7f),
                             Value(1e300), Value(Platform::DateTime(1, 1, 1, 0, 0, 0)), Value(u""),
                             Value(*Platform::Decimal::Parse("0.1")), Value(uint32_t{0})},
                            {Value(Platform::CharArray{u"\u00e9\u00df"}), Value(), Value(), Value(), Value(), Value(),
                             Value(u"\u00c4\u00f6 \u00ff"), Value(), Value()}});
    Indices indices{MakeIndex(u"ALLTYPES_V", {u"V", u"I"}, false)};
    StatementTrace trace;
    m_Db->Save(table, &indices);
    bool sawCreate = false;
    for (const auto& s : trace.Statements()) {
        if (s.rfind("CREATE TABLE ALLTYPES", 0) == 0) {
            sawCreate = true;
            EXPECT_EQ(s, "CREATE TABLE ALLTYPES (C CHAR(5), S SMALLINT, I INTEGER, F FLOAT, D DOUBLE PRECISION, "
                         "TS TIMESTAMP, V VARCHAR(40), M DECIMAL(18,0), CODE INTEGER)");
        }
    }
    EXPECT_TRUE(sawCreate);

    auto loaded = m_Db->Table(u"alltypes");
    EXPECT_EQ(loaded->TableName(), u"alltypes");
    std::vector<DataType> types;
    for (const auto& c : loaded->Columns()) types.push_back(c.DataType());
    // A Decimal column is stored as a double and comes back as one.
    EXPECT_EQ(types, (std::vector<DataType>{DataType::CharArray, DataType::Int16, DataType::Int32, DataType::Single,
                                            DataType::Double, DataType::DateTime, DataType::String, DataType::Double,
                                            DataType::UInt32}));
    EXPECT_EQ(loaded->Columns()[0].MaxLength(), -5);
    EXPECT_EQ(loaded->Columns()[6].MaxLength(), 40);
    const auto rows = RowsOf(*loaded);
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::vector<Value>> expected = {
        {Value(Platform::CharArray{u"AB   "}), Value(int16_t{-32768}), Value(int32_t{-2147483647}), Value(0.1f),
         Value(exactDouble), Value(Platform::DateTime(2005, 7, 1, 15, 30, 45, 0)),
         Value(u"say \"hi\"; -- /* x */ 'q'"), Value(-12345.678), Value(uint32_t{2147483647})},
        {Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value()},
        // empty text is written as NULL
        {Value(), Value(int16_t{0}), Value(int32_t{0}), Value(-1.5e-7f), Value(1e300),
         Value(Platform::DateTime(1, 1, 1, 0, 0, 0)), Value(), Value(0.1), Value(uint32_t{0})},
        {Value(Platform::CharArray{u"\u00e9\u00df   "}), Value(), Value(), Value(), Value(), Value(),
         Value(u"\u00c4\u00f6 \u00ff"), Value(), Value()},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(SaveTest, StringTableRowsFollowEverySave) {
    auto rowsOf = [&] {
        DB::GTable t;
        EXPECT_EQ(GAuthoringTestPeer::Exec(*m_Db, true,
                                           u"SELECT RDB$RELATION_NAME, RDB$RELATION_FIELD FROM "
                                           u"RDB$STRINGTABLE_RELATION_FIELDS ORDER BY 1, 2",
                                           t),
                  DBError::err_no_error);
        std::string out;
        for (uint32_t r = 0; r < t.RowCount(); ++r) {
            for (uint32_t c = 0; c < 2; ++c) {
                std::string s(reinterpret_cast<const char*>(t.Row(r)->Cell(c)->Data()));
                out += s.substr(0, s.find_last_not_of(' ') + 1) + (c == 0 ? "." : ";");
            }
        }
        return out;
    };
    auto typesOf = [&](const Platform::String& name) {
        std::vector<DataType> types;
        const auto table = m_Db->Table(name);
        for (const auto& c : table->Columns()) types.push_back(c.DataType());
        return types;
    };
    // Lower-case names: the rows hold the names as the catalog does.
    m_Db->Save(MakeTable(u"items", {{u"code", DataType::UInt32}, {u"name", DataType::String, 9}}, {}), nullptr);
    EXPECT_EQ(rowsOf(), "ITEMS.CODE;");
    EXPECT_EQ(typesOf(u"items"), (std::vector<DataType>{DataType::UInt32, DataType::String}));
    // Saved again with other string-table columns (columns changed).
    m_Db->Save(MakeTable(u"items", {{u"code", DataType::Int32}, {u"ref", DataType::UInt32}, {u"r2", DataType::UInt32}},
                         {}),
               nullptr);
    EXPECT_EQ(rowsOf(), "ITEMS.R2;ITEMS.REF;");
    EXPECT_EQ(typesOf(u"ITEMS"), (std::vector<DataType>{DataType::Int32, DataType::UInt32, DataType::UInt32}));
    // Same columns again: still exactly one row each.
    m_Db->Save(MakeTable(u"items", {{u"code", DataType::Int32}, {u"ref", DataType::UInt32}, {u"r2", DataType::UInt32}},
                         {}),
               nullptr);
    EXPECT_EQ(rowsOf(), "ITEMS.R2;ITEMS.REF;");
    // A deleted table keeps its rows; a new table of that name replaces them.
    m_Db->DeleteTable(u"items");
    EXPECT_EQ(rowsOf(), "ITEMS.R2;ITEMS.REF;");
    m_Db->Save(MakeTable(u"ITEMS", {{u"ref", DataType::Int32}}, {}), nullptr);
    EXPECT_EQ(rowsOf(), "");
    EXPECT_EQ(typesOf(u"ITEMS"), std::vector<DataType>{DataType::Int32});
}

TEST_F(SaveTest, IndexListsAndEmptyTables) {
    auto indices = ItemsId();
    m_Db->Save(LampItems(), &indices);
    // A missing list and an empty one both leave the table without indices.
    m_Db->Save(LampItems(), nullptr);
    EXPECT_TRUE(m_Db->Indices(u"ITEMS").empty());
    m_Db->Save(LampItems(), &indices);
    const Indices none;
    m_Db->Save(Items({}), &none);
    EXPECT_TRUE(m_Db->Indices(u"ITEMS").empty());
    // No rows: the columns and indices are there.
    m_Db->Save(Items({}), &indices);
    auto table = m_Db->Table(u"ITEMS");
    EXPECT_EQ(table->Columns().Count(), 2);
    EXPECT_EQ(table->Rows().Count(), 0);
    EXPECT_EQ(m_Db->Indices(u"ITEMS").size(), 1u);
    EXPECT_EQ(Leftovers(*m_Db), "");
}

TEST_F(SaveTest, ALeftoverTemporaryTableIsDroppedFirst) {
    m_Db->Save(Items({{Value(uint32_t{1}), Value(u"old")}}), nullptr);
    Sql(u"CREATE TABLE ITEMS_NEW$OV0 (X INTEGER)");
    auto indices = ItemsId();
    m_Db->Save(LampItems(), &indices);
    EXPECT_EQ(RowsOf(*m_Db->Table(u"ITEMS")).size(), 2u);
    EXPECT_EQ(Leftovers(*m_Db), "");
}

// Records that a save whose process died left behind, as the next open finds
// them: before the swap the save is undone, after the re-create it is
// finished, and a record that cannot be finished or that the library did not
// write is discarded without running anything it holds.
TEST_F(SaveTest, RecordsOfADeadSaveAreFinishedOrUndoneOnOpen) {
    const std::string oldItems = "ID System.UInt32 -1\nNAME System.String 40\nSystem.UInt32:1;System.String:old;\n"
                                 "[ITEMS_ID] (1): ID\nITEMS|ID\n";
    const std::string newItems = "ID System.UInt32 -1\nNAME System.String 40\nQTY System.Int16 -1\n"
                                 "System.UInt32:5;System.String:five;System.Int16:3;\nITEMS_QTY (1): QTY\nITEMS|ID\n";
    const Platform::String newTemp =
        u"CREATE TABLE ITEMS_NEW$OV0 (ID INTEGER, NAME VARCHAR(40), QTY SMALLINT)|INSERT INTO ITEMS_NEW$OV0 VALUES "
        u"(5, \"five\", 3)|CREATE INDEX IX$OV0_1_0 ON ITEMS_NEW$OV0 (QTY)|INSERT INTO "
        u"RDB$STRINGTABLE_RELATION_FIELDS VALUES ('ITEMS_NEW$OV0', 'ID')";
    // The re-create also moved the string-table rows to the table's name.
    const Platform::String recreated =
        u"DROP TABLE ITEMS|CREATE TABLE ITEMS (ID INTEGER, NAME VARCHAR(40), QTY SMALLINT)|DELETE FROM "
        u"RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME='ITEMS'|UPDATE RDB$STRINGTABLE_RELATION_FIELDS SET "
        u"RDB$RELATION_NAME='ITEMS' WHERE RDB$RELATION_NAME='ITEMS_NEW$OV0'";
    struct Case {
        const char* what;
        Platform::String setup;  // statements separated by "|"
        const char* state;
        const char* indexList;
        std::string expected;  // "" when ITEMS is gone
    };
    const Case cases[] = {
        {"filled, columns changed: undone", newTemp, "C", "N ITEMS_QTY (QTY)", oldItems},
        {"filled, same columns: undone", u"CREATE TABLE ITEMS_NEW$OV0 (ID INTEGER, NAME VARCHAR(40))", "F",
         "U ITEMS_ID (ID)", oldItems},
        {"building: undone", u"CREATE TABLE ITEMS_NEW$OV0 (ID INTEGER)", "B", "", oldItems},
        {"re-created: finished", newTemp + u"|" + recreated, "S", "N ITEMS_QTY (QTY)", newItems},
        {"re-created with an index list it did not write: rows only", newTemp + u"|" + recreated, "S",
         "N ITEMS_QTY (QTY));DROP TABLE OTHER --",
         "ID System.UInt32 -1\nNAME System.String 40\nQTY System.Int16 -1\n"
         "System.UInt32:5;System.String:five;System.Int16:3;\nITEMS|ID\n"},
        {"re-created, the table deleted since: discarded", newTemp + u"|DROP TABLE ITEMS", "S", "N ITEMS_QTY (QTY)",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_Db->DeleteTable(u"ITEMS");
        auto indices = ItemsId();
        m_Db->Save(Items({{Value(uint32_t{1}), Value(u"old")}}), &indices);
        m_Db->Save(MakeTable(u"OTHER", {{u"A", DataType::Int32}}, {}), nullptr);
        Platform::String statements = c.setup;
        for (size_t at = 0; at != Platform::String::npos;) {
            const size_t bar = statements.find(u'|', at);
            Sql(statements.substr(at, bar == Platform::String::npos ? bar : bar - at));
            at = bar == Platform::String::npos ? bar : bar + 1;
        }
        // A record of an attachment that no longer exists.
        Sql(u"INSERT INTO RDB$PENDING_SAVES (TABLE_NAME, TEMP_NAME, SAVE_STATE, COLUMN_LIST, INDEX_LIST, "
            u"ATTACHMENT_ID, OWNER_NAME) VALUES ('ITEMS', 'ITEMS_NEW$OV0', '" +
            Platform::FromUtf8(c.state) + u"', '(ID INTEGER)', '" + Platform::FromUtf8(c.indexList) +
            u"', 999999, CURRENT_USER)");
        Reopen();
        const auto names = m_Db->TableNames();
        if (c.expected.empty()) {
            EXPECT_EQ(names, std::vector<Platform::String>{u"OTHER"});
        } else {
            EXPECT_EQ(Snapshot(*m_Db, u"ITEMS"), c.expected);
            EXPECT_EQ(names.size(), 2u);  // OTHER was not dropped
        }
        EXPECT_EQ(Leftovers(*m_Db), "");
        // Nothing blocks the next save of the table.
        m_Db->Save(LampItems(), nullptr);
        EXPECT_EQ(RowsOf(*m_Db->Table(u"ITEMS")).size(), 2u);
        m_Db->DeleteTable(u"OTHER");
    }
}

// A record that can no longer be finished is discarded by DeleteTable too,
// and by the next save; a record that names a foreign table as its
// temporary one never drops it.
TEST_F(SaveTest, AStuckRecordDoesNotBlockTheTable) {
    m_Db->Save(Items({{Value(uint32_t{1}), Value(u"old")}}), nullptr);
    Sql(u"CREATE TABLE ITEMS_NEW$OV0 (ID INTEGER, QTY SMALLINT)");
    Sql(u"INSERT INTO RDB$PENDING_SAVES (TABLE_NAME, TEMP_NAME, SAVE_STATE, ATTACHMENT_ID, OWNER_NAME) VALUES "
        u"('ITEMS', 'ITEMS_NEW$OV0', 'S', 999999, CURRENT_USER)");
    m_Db->DeleteTable(u"ITEMS");
    EXPECT_EQ(Leftovers(*m_Db), "");
    EXPECT_TRUE(m_Db->TableNames().empty());

    m_Db->Save(Items({{Value(uint32_t{1}), Value(u"old")}}), nullptr);
    m_Db->Save(MakeTable(u"OTHER", {{u"A", DataType::Int32}}, {}), nullptr);
    Sql(u"INSERT INTO RDB$PENDING_SAVES (TABLE_NAME, TEMP_NAME, SAVE_STATE, ATTACHMENT_ID, OWNER_NAME) VALUES "
        u"('ITEMS', 'OTHER', 'B', 999999, CURRENT_USER)");
    auto indices = ItemsId();
    m_Db->Save(LampItems(), &indices);
    EXPECT_EQ(RowsOf(*m_Db->Table(u"ITEMS")).size(), 2u);
    EXPECT_EQ(m_Db->TableNames().size(), 2u);
    EXPECT_EQ(Leftovers(*m_Db), "");
}

TEST_F(SaveTest, DeleteTableReportsNothing) {
    m_Db->Save(LampItems(), nullptr);
    m_Db->DeleteTable(u"MISSING");
    m_Db->DeleteTable(u"ITEMS; DROP TABLE X");
    EXPECT_EQ(m_Db->TableNames().size(), 1u);
    m_Db->DeleteTable(u"items");
    EXPECT_TRUE(m_Db->TableNames().empty());
}

// Each failure that real input reaches: what is raised, and the database
// exactly as before.
struct FailureCase {
    const char* what;
    std::function<void(SaveTest&)> setup;  // may be empty
    std::function<Platform::DataTable()> table;
    std::function<Indices()> indices;
    DBError error;
    int32_t row;
    bool internalError = false;
};

TEST_F(SaveTest, FailuresLeaveTheDatabaseAsItWas) {
    const auto lamp = [] { return LampItems(); };
    const auto noIndices = [] { return Indices{}; };
    const FailureCase cases[] = {
        {"text longer than an unset VARCHAR length", {},
         [] { return MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String}},
                               {{Value(uint32_t{1}), Value(u"ab")}}); },
         noIndices, DBError::err_invalid_data_in_record, 0},
        {"a string-table value above the INTEGER range in row 1", {},
         [] { return Items({{Value(uint32_t{1}), Value(u"a")}, {Value(uint32_t{4294967295u}), Value(u"b")}}); },
         noIndices, DBError::err_invalid_data_in_record, 1},
        {"a Decimal with more digits than its column keeps", {},
         [] { return MakeTable(u"ITEMS", {{u"M", DataType::Decimal}},
                               {{Value(*Platform::Decimal::Parse("0.5"))},
                                {Value(*Platform::Decimal::Parse("12345678901234567.5"))}}); },
         noIndices, DBError::err_invalid_data_in_record, 1},
        {"a double that is not a number", {},
         [] { return MakeTable(u"ITEMS", {{u"D", DataType::Double}},
                               {{Value(std::numeric_limits<double>::quiet_NaN())}}); },
         noIndices, DBError::err_invalid_data_in_record, 0},
        {"a column type without an SQL type", {},
         [] { return MakeTable(u"ITEMS", {{u"B", DataType::Boolean}}, {{Value(true)}}); }, noIndices,
         DBError::err_cant_begin_saving, -1},
        {"no columns", {}, [] { return MakeTable(u"ITEMS", {}, {}); }, noIndices, DBError::err_cant_begin_saving, -1},
        {"a unique index over equal values", {},
         [] { return Items({{Value(uint32_t{1}), Value(u"a")}, {Value(uint32_t{1}), Value(u"b")}}); },
         [] { return Indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true)}; }, DBError::err_invalid_data_in_index, -1},
        // The old unique index holds until the commit that replaces it: the
        // save falls back to building the rows under the temporary name,
        // whose swap the old index refuses in the same way.
        {"equal values that only the old unique index refuses", {},
         [] { return Items({{Value(uint32_t{1}), Value(u"a")}, {Value(uint32_t{1}), Value(u"b")}}); }, noIndices,
         DBError::err_saving_table, -1},
        {"an index name that is not a plain identifier", {}, lamp,
         [] { return Indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true), MakeIndex(u"BAD NAME", {u"ID"}, false)}; },
         DBError::err_invalid_data_in_index, 1},
        {"an index over a missing column", {}, lamp,
         [] { return Indices{MakeIndex(u"ITEMS_X", {u"MISSING"}, false)}; }, DBError::err_no_error, -1, true},
        {"a missing index descriptor", {}, lamp, [] { return Indices{nullptr}; }, DBError::err_invalid_data_in_index, 0},
        {"new columns while a view depends on the table",
         [](SaveTest& t) { t.Sql(u"CREATE VIEW ITEMS_VIEW AS SELECT ID FROM ITEMS"); },
         [] { return MakeTable(u"ITEMS", {{u"ID", DataType::Int32}}, {}); }, noIndices,
         DBError::err_cant_begin_saving, -1},
        {"an index that belongs to a constraint",
         [](SaveTest& t) {
             t.Sql(u"CREATE TABLE KEYED (ID INTEGER NOT NULL PRIMARY KEY)");
             t.Sql(u"INSERT INTO KEYED VALUES (1)");
         },
         [] { return MakeTable(u"KEYED", {{u"ID", DataType::Int32}}, {{Value(int32_t{2})}}); }, noIndices,
         DBError::err_cant_begin_saving, -1},
        {"a table name too long for its temporary name",
         [](SaveTest& t) { t.Sql(u"CREATE TABLE ABCDEFGHIJKLMNOPQRSTUVWX (A INTEGER)"); },
         [] { return MakeTable(u"ABCDEFGHIJKLMNOPQRSTUVWX", {{u"A", DataType::Int32}}, {}); }, noIndices,
         DBError::err_cant_begin_saving, -1},
    };
    auto indices = Indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true), MakeIndex(u"ITEMS_NAME", {u"NAME"}, false)};
    m_Db->Save(Items({{Value(uint32_t{1}), Value(u"old")}, {Value(uint32_t{2}), Value(u"older")}}), &indices);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setup) c.setup(*this);
        const Platform::DataTable table = c.table();
        const auto before = Snapshot(*m_Db, u"ITEMS") + Snapshot(*m_Db, table.TableName());
        auto names = m_Db->TableNames();
        const Indices list = c.indices();
        try {
            m_Db->Save(table, &list);
            ADD_FAILURE() << "saved";
        } catch (const DataException& e) {
            EXPECT_FALSE(c.internalError);
            EXPECT_EQ(e.ErrorState(), c.error);
            EXPECT_EQ(e.RowId(), c.row);
        } catch (const Platform::ApplicationException& e) {
            EXPECT_TRUE(c.internalError) << e.what();
            EXPECT_STREQ(e.what(), "Internal Error");
        }
        EXPECT_EQ(Snapshot(*m_Db, u"ITEMS") + Snapshot(*m_Db, table.TableName()), before);
        EXPECT_EQ(m_Db->TableNames(), names);
        EXPECT_EQ(Leftovers(*m_Db), "");
        // No transaction stays open: a statement in the open transaction
        // finds none.
        EXPECT_THROW(GAuthoringTestPeer::Exec(*m_Db, false, u"DELETE FROM ITEMS"), Platform::ApplicationException);
    }
}

}  // namespace
}  // namespace AuthoringTest

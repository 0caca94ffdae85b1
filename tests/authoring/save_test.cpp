// Saving tables: the statement traces of a save, round trips of every
// type, the string-table rows, the failures that real input reaches, and an
// interrupted save finished by the next one.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include <orvane/authoring/data_exception.h>
#include "authoring_fixture.h"
#include <orvane/platform/decimal.h>
#include <orvane/platform/exceptions.h>

namespace Platform = Orvane::Platform;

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

// The rows of a whole table go many per statement, each parameter typed as
// its column.
const std::string kItemsBlockOf2 =
    "EXECUTE BLOCK (P0 INTEGER = ?, P1 VARCHAR(40) CHARACTER SET NONE = ?, P2 INTEGER = ?, P3 VARCHAR(40) "
    "CHARACTER SET NONE = ?) AS BEGIN INSERT INTO ITEMS VALUES (:P0, :P1); INSERT INTO ITEMS VALUES (:P2, :P3); END";

// Recovery looks only at records whose attachment is gone (or its own).
const std::vector<std::string> kRecovery = {
    "<start>",
    "SELECT TABLE_NAME, TEMP_NAME, SAVE_STATE, COLUMN_LIST, INDEX_LIST, FILLED_ROWS, CASE WHEN "
    "ATTACHMENT_ID=CURRENT_CONNECTION OR (NOT EXISTS (SELECT 1 FROM MON$ATTACHMENTS WHERE "
    "MON$ATTACHMENT_ID=RDB$PENDING_SAVES.ATTACHMENT_ID) AND (OWNER_NAME=CURRENT_USER OR CURRENT_USER='SYSDBA')) THEN 1 "
    "ELSE 0 END, ATTACHMENT_ID, CASE WHEN ATTACHMENT_ID=CURRENT_CONNECTION THEN 1 ELSE 0 END FROM RDB$PENDING_SAVES",
    "<commit>"};

// Every change of the record applies only to the record in the state this
// save left it in and of this attachment; it is the first statement of its
// transaction.
std::string OwnRecord(const std::string& in_State) {
    return " WHERE TABLE_NAME=\"ITEMS\" AND SAVE_STATE=\"" + in_State + "\" AND ATTACHMENT_ID=CURRENT_CONNECTION";
}

// The record is touched (checked and held) at the start of a step that
// leaves it in its state.
std::string Touch(const std::string& in_State) {
    return "UPDATE RDB$PENDING_SAVES SET SAVE_STATE=SAVE_STATE" + OwnRecord(in_State);
}

// Reopening: the new attachment first, which takes over the records of the
// old one (here it owns none), then the old one goes.
const std::vector<std::string> kReopen = {
    "<attach>", "<start>", "SELECT COUNT(*) FROM RDB$PENDING_SAVES WHERE ATTACHMENT_ID=...", "<commit>", "<detach>"};

// The probe: what the name denotes (a view or a system table is refused).
const std::vector<std::string> kProbe = {
    "<start>",
    "SELECT CASE WHEN COALESCE(RDB$RELATION_TYPE, 0)=0 AND COALESCE(RDB$SYSTEM_FLAG, 0)=0 AND RDB$VIEW_BLR IS NULL AND "
    "RDB$EXTERNAL_FILE IS NULL THEN 1 ELSE 2 END FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=\"ITEMS\"",
    "<commit>"};

// An existing table (here with the one index ITEMS_ID): its indices, which
// must not belong to a constraint or change direction, the attachment
// number, and the first temporary name that neither a table nor another
// save's record has.
const std::vector<std::string> kExistingTableProbes = {
    "<start>",
    "SELECT RDB$INDEX_NAME, RDB$UNIQUE_FLAG, RDB$SEGMENT_COUNT, ...",
    "<commit>",
    "<start>",
    "SELECT RDB$FIELD_NAME, RDB$FIELD_POSITION FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME=\"ITEMS_ID\"",
    "<commit>",
    "<start>",
    "SELECT CAST(CURRENT_CONNECTION AS INTEGER) FROM RDB$DATABASE",
    "<commit>",
    "<start>",
    "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=\"ITEMS_NEW$OV0\"",
    "<commit>",
    "<start>",
    "SELECT COUNT(*) FROM RDB$PENDING_SAVES WHERE TEMP_NAME=\"ITEMS_NEW$OV0\"",
    "<commit>"};

const std::string kRecordColumns =
    "INSERT INTO RDB$PENDING_SAVES (TABLE_NAME, TEMP_NAME, SAVE_STATE, COLUMN_LIST, ATTACHMENT_ID, OWNER_NAME) VALUES ";

// The record claims the table first; the table the rows go into is made in
// the transaction that writes its name into the record, and then checked:
// it must describe its columns.
std::vector<std::string> Build(const std::string& in_Temp, const std::string& in_Columns) {
    return {"<start>",
            kRecordColumns + "(\"ITEMS\", \"\", \"B\", \"" + in_Columns + "\", CURRENT_CONNECTION, CURRENT_USER)",
            "<commit>",
            "<start>",
            "UPDATE RDB$PENDING_SAVES SET TEMP_NAME=\"" + in_Temp + "\"" + OwnRecord("B"),
            "CREATE TABLE " + in_Temp + " " + in_Columns,
            "<commit>",
            "<start>",
            "SELECT * FROM " + in_Temp,
            "<commit>"};
}

// A table's indices are dropped in a transaction of their own, before the
// one that drops the table.
std::vector<std::string> DropIndicesOf(const std::string& in_Table, const std::string& in_Index,
                                       const std::string& in_State) {
    // An index name ending in "..." stands for the names that begin so.
    const bool prefix = in_Index.ends_with("...");
    return {"<start>",
            Touch(in_State),
            "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=\"" + in_Table + "\"",
            "SELECT RDB$INDEX_NAME, RDB$UNIQUE_FLAG, RDB$SEGMENT_COUNT, ...",
            "SELECT RDB$FIELD_NAME, RDB$FIELD_POSITION FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME=\"" + in_Index +
                (prefix ? "" : "\""),
            "DROP INDEX " + in_Index,
            "<commit>"};
}

// The column definitions of both tables, compared.
const std::vector<std::string> kCompareColumns = {
    "<start>", "SELECT RDB$RELATION_FIELDS.RDB$FIELD_NAME, RDB$FIELDS.RDB$FIELD_TYPE, ...", "<commit>",
    "<start>", "SELECT RDB$RELATION_FIELDS.RDB$FIELD_NAME, RDB$FIELDS.RDB$FIELD_TYPE, ...", "<commit>"};

// What depends on the table: nothing may when it is to be dropped.
const std::vector<std::string> kDependents = {
    "<start>", "SELECT COUNT(*) FROM RDB$DEPENDENCIES WHERE RDB$DEPENDED_ON_NAME=\"ITEMS\" ...", "<commit>"};

const std::string kConstraintIndices =
    "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME=\"ITEMS\" AND EXISTS (SELECT 1 FROM "
    "RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_CONSTRAINTS.RDB$INDEX_NAME=RDB$INDICES.RDB$INDEX_NAME)";

std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Same columns: the table itself is filled in one data transaction. Where
// this differs from the original trace: recovery and the probes first; the
// record, and the table made only to compare the columns, dropped again;
// the old rows deleted; the rows through one prepared INSERT, executed per
// row with each value as a parameter (the observer shows each execution
// with its parameters as literals); the index's statement prepared under
// its real name before anything else is done with it; an old index that the
// new list repeats exactly is kept; no swap, nothing renamed.
TEST_F(SaveTest, WorkedExampleExistingTable) {
    auto indices = ItemsId();
    m_Db->Save(Items({{Value(uint32_t{1}), Value(u"old")}}), &indices);
    StatementTrace trace;
    m_Db->Save(LampItems(), &indices);
    ExpectTrace(
        trace.Statements(),
        Concat({kRecovery,
                kProbe,
                kExistingTableProbes,
                Build("ITEMS_NEW$OV0", "(ID INTEGER, NAME VARCHAR(40))"),
                kCompareColumns,
                kDependents,
                // the table keeps its index, so it is filled in place
                {"<start>", "SELECT RDB$INDEX_NAME, RDB$UNIQUE_FLAG, RDB$SEGMENT_COUNT, ...", "<commit>", "<start>",
                 "SELECT RDB$FIELD_NAME, RDB$FIELD_POSITION FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME=\"ITEMS_ID\"",
                 "<commit>", "<start>", "UPDATE RDB$PENDING_SAVES SET TEMP_NAME=\"\"" + OwnRecord("B"),
                 "DROP TABLE ITEMS_NEW$OV0", "<commit>",
                 // filling ITEMS, one transaction: the first that touches it
                 "<start>", kConstraintIndices,
                 "DELETE FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=\"ITEMS\"",
                 "INSERT INTO RDB$STRINGTABLE_RELATION_FIELDS VALUES ('ITEMS','ID')",
                 "SELECT RDB$INDEX_NAME, RDB$UNIQUE_FLAG, RDB$SEGMENT_COUNT, ...",
                 "SELECT RDB$FIELD_NAME, RDB$FIELD_POSITION FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME=\"ITEMS_ID\"",
                 "DELETE FROM ITEMS", "INSERT INTO ITEMS VALUES (?, ?)", kItemsBlockOf2,
                 "<execute> EXECUTE BLOCK (P0 INTEGER = '7', P1 VARCHAR(40) CHARACTER SET NONE = 'Lamp', "
                 "P2 INTEGER = '8', P3 VARCHAR(40) CHARACTER SET NONE = NULL) AS BEGIN INSERT INTO ITEMS VALUES "
                 "(:P0, :P1); INSERT INTO ITEMS VALUES (:P2, :P3); END",
                 "CREATE UNIQUE INDEX ITEMS_ID ON ITEMS (ID)", "DELETE FROM RDB$PENDING_SAVES" + OwnRecord("B"),
                 "<commit>"},
                kReopen}));
    // The object is attached again and loads at once.
    EXPECT_EQ(RowsOf(*m_Db->Table(u"ITEMS")),
              (std::vector<std::vector<Value>>{{Value(uint32_t{7}), Value(u"Lamp")}, {Value(uint32_t{8}), Value()}}));

    // From outside: one table ITEMS with its rows, its index and one
    // string-table row, nothing temporary.
    m_Db.reset();
    const std::string tables = Isql(m_Path, "SHOW TABLES;\n");
    EXPECT_NE(tables.find("ITEMS"), std::string::npos) << tables;
    EXPECT_EQ(tables.find("$OV0"), std::string::npos) << tables;
    const std::string content =
        Isql(m_Path,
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
    ExpectTrace(
        trace.Statements(),
        Concat({kRecovery,
                kProbe,
                Build("ITEMS", "(ID INTEGER, NAME VARCHAR(40))"),
                {"<start>", "DELETE FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=\"ITEMS\"",
                 "INSERT INTO RDB$STRINGTABLE_RELATION_FIELDS VALUES ('ITEMS','ID')", "INSERT INTO ITEMS VALUES (?, ?)",
                 kItemsBlockOf2,
                 "<execute> EXECUTE BLOCK (P0 INTEGER = '7', P1 VARCHAR(40) CHARACTER SET NONE = 'Lamp', "
                 "P2 INTEGER = '8', P3 VARCHAR(40) CHARACTER SET NONE = NULL) AS BEGIN INSERT INTO ITEMS VALUES "
                 "(:P0, :P1); INSERT INTO ITEMS VALUES (:P2, :P3); END",
                 // prepared, to see that the server takes its name; then run
                 "CREATE UNIQUE INDEX ITEMS_ID ON ITEMS (ID)", "CREATE UNIQUE INDEX ITEMS_ID ON ITEMS (ID)",
                 "DELETE FROM RDB$PENDING_SAVES" + OwnRecord("B"), "<commit>"},
                kReopen}));
    EXPECT_EQ(Leftovers(*m_Db), "");
}

// New columns: built and filled under the temporary name, then swapped in.
// The commit that says so is the point of no return, before anything touches
// ITEMS; then ITEMS loses its indices, is dropped and created again, gets
// its rows and real indices through a fresh attachment, and the temporary
// table goes (its indices first), each in a commit of its own.
TEST_F(SaveTest, WorkedExampleNewColumns) {
    auto indices = ItemsId();
    m_Db->Save(Items({{Value(uint32_t{1}), Value(u"old")}}), &indices);
    const auto table = MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"QTY", DataType::Int16}},
                                 {{Value(uint32_t{7}), Value(int16_t{3})}});
    StatementTrace trace;
    m_Db->Save(table, &indices);
    ExpectTrace(
        trace.Statements(),
        Concat({kRecovery,
                kProbe,
                kExistingTableProbes,
                Build("ITEMS_NEW$OV0", "(ID INTEGER, QTY SMALLINT)"),
                kCompareColumns,
                kDependents,
                {// filling the temporary table; the index is made under a
                 // temporary name, its real name first checked by the server
                 // and against the other tables' indices
                 "<start>", kConstraintIndices,
                 "DELETE FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=\"ITEMS_NEW$OV0\"",
                 "INSERT INTO RDB$STRINGTABLE_RELATION_FIELDS VALUES ('ITEMS_NEW$OV0','ID')",
                 "INSERT INTO ITEMS_NEW$OV0 VALUES (?, ?)", "<execute> INSERT INTO ITEMS_NEW$OV0 VALUES ('7', '3')",
                 "CREATE UNIQUE INDEX ITEMS_ID ON ITEMS_NEW$OV0 (ID)",
                 "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME=\"ITEMS_ID\" AND RDB$RELATION_NAME<>\"ITEMS\"",
                 "CREATE UNIQUE INDEX IX$OV0_...",
                 "UPDATE RDB$PENDING_SAVES SET SAVE_STATE=\"C\", INDEX_LIST=\"U ITEMS_ID (ID)\", FILLED_ROWS=1" +
                     OwnRecord("B"),
                 "<commit>",
                 // the point of no return
                 "<start>", "UPDATE RDB$PENDING_SAVES SET SAVE_STATE=\"D\"" + OwnRecord("C"), "<commit>"},
                DropIndicesOf("ITEMS", "ITEMS_ID", "D"),
                {// the re-creation: the table dropped alone, then made again
                 "<start>", Touch("D"), "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=\"ITEMS\"",
                 "DROP TABLE ITEMS", "<commit>", "<start>",
                 "UPDATE RDB$PENDING_SAVES SET SAVE_STATE=\"S\"" + OwnRecord("D"),
                 "CREATE TABLE ITEMS (ID INTEGER, QTY SMALLINT)",
                 "DELETE FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=\"ITEMS\"",
                 "UPDATE RDB$STRINGTABLE_RELATION_FIELDS SET RDB$RELATION_NAME=\"ITEMS\" WHERE "
                 "RDB$RELATION_NAME=\"ITEMS_NEW$OV0\"",
                 "<commit>",
                 // a fresh attachment, which takes the record over before the
                 // old one goes
                 "<attach>", "<start>", "SELECT COUNT(*) FROM RDB$PENDING_SAVES WHERE ATTACHMENT_ID=...", "<commit>",
                 "<start>", "UPDATE RDB$PENDING_SAVES SET ATTACHMENT_ID=CURRENT_CONNECTION WHERE ATTACHMENT_ID=...",
                 "<commit>", "<detach>",
                 // the rows and the real indices, into the table once it is
                 // found sound
                 "<start>", "SELECT * FROM ITEMS", "<commit>", "<start>",
                 "UPDATE RDB$PENDING_SAVES SET SAVE_STATE=\"R\"" + OwnRecord("S"),
                 "INSERT INTO ITEMS SELECT * FROM ITEMS_NEW$OV0", "CREATE UNIQUE INDEX ITEMS_ID ON ITEMS (ID)",
                 "<commit>"},
                DropIndicesOf("ITEMS_NEW$OV0", "IX$OV0_...", "R"),
                {// the temporary table
                 "<start>", "DELETE FROM RDB$PENDING_SAVES" + OwnRecord("R"),
                 "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=\"ITEMS_NEW$OV0\"",
                 "DROP TABLE ITEMS_NEW$OV0", "<commit>"},
                kReopen}));
    EXPECT_EQ(RowsOf(*m_Db->Table(u"ITEMS")),
              (std::vector<std::vector<Value>>{{Value(uint32_t{7}), Value(int16_t{3})}}));
    EXPECT_EQ(m_Db->Indices(u"ITEMS").size(), 1u);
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
            EXPECT_EQ(s,
                      "CREATE TABLE ALLTYPES (C CHAR(5), S SMALLINT, I INTEGER, F FLOAT, D DOUBLE PRECISION, "
                      "TS TIMESTAMP, V VARCHAR(40), M DECIMAL(18,0), CODE INTEGER)");
        }
    }
    EXPECT_TRUE(sawCreate);

    auto loaded = m_Db->Table(u"alltypes");
    EXPECT_EQ(loaded->TableName(), u"alltypes");
    std::vector<DataType> types;
    for (const auto& c : loaded->Columns())
        types.push_back(c.DataType());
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
         Value(exactDouble), Value(when), Value(u"say \"hi\"; -- /* x */ 'q'"), Value(-12345.678),
         Value(uint32_t{2147483647})},
        {Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value()},
        // empty text is the empty text, not NULL (a CHAR pads it)
        {Value(Platform::CharArray{u"     "}), Value(int16_t{0}), Value(int32_t{0}), Value(-1.5e-7f), Value(1e300),
         Value(Platform::DateTime(1, 1, 1, 0, 0, 0)), Value(u""), Value(0.1), Value(uint32_t{0})},
        {Value(Platform::CharArray{u"\u00e9\u00df   "}), Value(), Value(), Value(), Value(), Value(),
         Value(u"\u00c4\u00f6 \u00ff"), Value(), Value()},
    };
    EXPECT_EQ(rows, expected);
}

// Every finite value of a column's type is stored and loads back bit for
// bit, the ends of the ranges included (the server refuses the largest
// floats and the smallest doubles when it reads them as text).
TEST_F(SaveTest, TheEndsOfTheNumberRangesRoundTrip) {
    const std::vector<float> floats = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                                       -0.0f};
    const std::vector<double> doubles = {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                         2.3e-308, std::numeric_limits<double>::denorm_min(), -0.0};
    std::vector<std::vector<Value>> rows;
    for (size_t i = 0; i < floats.size(); ++i)
        rows.push_back({Value(floats[i]), Value(doubles[i])});
    m_Db->Save(MakeTable(u"ENDS", {{u"F", DataType::Single}, {u"D", DataType::Double}}, rows), nullptr);
    const auto loaded = RowsOf(*m_Db->Table(u"ENDS"));
    ASSERT_EQ(loaded.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const float f = loaded[i][0].AsSingle();
        const double d = loaded[i][1].AsDouble();
        EXPECT_EQ(std::memcmp(&f, &floats[i], sizeof f), 0) << "row " << i;
        EXPECT_EQ(std::memcmp(&d, &doubles[i], sizeof d), 0) << "row " << i;
    }
}

TEST_F(SaveTest, StringTableRowsFollowEverySave) {
    auto rowsOf = [&] {
        Orvane::DB::GTable t;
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
        for (const auto& c : table->Columns())
            types.push_back(c.DataType());
        return types;
    };
    // Lower-case names: the rows hold the names as the catalog does.
    m_Db->Save(MakeTable(u"items", {{u"code", DataType::UInt32}, {u"name", DataType::String, 9}}, {}), nullptr);
    EXPECT_EQ(rowsOf(), "ITEMS.CODE;");
    EXPECT_EQ(typesOf(u"items"), (std::vector<DataType>{DataType::UInt32, DataType::String}));
    // Saved again with other string-table columns (columns changed).
    m_Db->Save(
        MakeTable(u"items", {{u"code", DataType::Int32}, {u"ref", DataType::UInt32}, {u"r2", DataType::UInt32}}, {}),
        nullptr);
    EXPECT_EQ(rowsOf(), "ITEMS.R2;ITEMS.REF;");
    EXPECT_EQ(typesOf(u"ITEMS"), (std::vector<DataType>{DataType::Int32, DataType::UInt32, DataType::UInt32}));
    // Same columns again: still exactly one row each.
    m_Db->Save(
        MakeTable(u"items", {{u"code", DataType::Int32}, {u"ref", DataType::UInt32}, {u"r2", DataType::UInt32}}, {}),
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

// A table of the user's that has a temporary name is never dropped: the
// save builds under the next free name instead, on both paths, and a table
// whose own name has the shape of a temporary name is not saved at all.
TEST_F(SaveTest, AUserTableWithATemporaryNameIsNeverTouched) {
    m_Db->Save(Items({{Value(uint32_t{1}), Value(u"old")}}), nullptr);
    Sql(u"CREATE TABLE ITEMS_NEW$OV0 (X INTEGER)");
    Sql(u"INSERT INTO ITEMS_NEW$OV0 VALUES (42)");
    const std::string mine = Snapshot(*m_Db, u"ITEMS_NEW$OV0");
    auto indices = ItemsId();
    m_Db->Save(LampItems(), &indices);                                                            // same columns
    m_Db->Save(MakeTable(u"ITEMS", {{u"ID", DataType::Int32}}, {{Value(int32_t{5})}}), nullptr);  // new columns
    EXPECT_EQ(RowsOf(*m_Db->Table(u"ITEMS")), (std::vector<std::vector<Value>>{{Value(int32_t{5})}}));
    EXPECT_EQ(Snapshot(*m_Db, u"ITEMS_NEW$OV0"), mine);
    EXPECT_EQ(QueryText(*m_Db, u"SELECT TABLE_NAME FROM RDB$PENDING_SAVES"), "");

    for (const char16_t* name : {u"ITEMS_NEW$OV0", u"items_new$ov7", u"NEW$OV_12"}) {
        SCOPED_TRACE(Utf8(name));
        StatementTrace trace;
        try {
            m_Db->Save(MakeTable(name, {{u"X", DataType::Int32}}, {}), nullptr);
            ADD_FAILURE() << "saved";
        } catch (const DataException& e) {
            EXPECT_EQ(e.ErrorState(), DBError::err_cant_begin_saving);
        }
        EXPECT_TRUE(trace.Statements().empty());
    }
    EXPECT_EQ(Snapshot(*m_Db, u"ITEMS_NEW$OV0"), mine);
}

// Every table that can be created can be saved again, however long its name:
// where the name and the temporary suffix do not fit in 31 characters, the
// save builds under a name of its attachment.
TEST_F(SaveTest, ATableOfEveryNameLengthSavesAgainAndAgain) {
    for (const char16_t* name :
         {u"ABCDEFGHIJKLMNOPQRSTUVW", u"ABCDEFGHIJKLMNOPQRSTUVWX", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ12345"}) {
        SCOPED_TRACE(Utf8(name));
        m_Db->Save(MakeTable(name, {{u"A", DataType::Int32}}, {{Value(int32_t{1})}}), nullptr);
        m_Db->Save(MakeTable(name, {{u"A", DataType::Int32}}, {{Value(int32_t{2})}}), nullptr);
        Indices indices{MakeIndex(u"IX_B", {u"B"}, true)};
        m_Db->Save(MakeTable(name, {{u"B", DataType::String, 5}}, {{Value(u"three")}}), &indices);
        EXPECT_EQ(RowsOf(*m_Db->Table(name)), (std::vector<std::vector<Value>>{{Value(u"three")}}));
        EXPECT_EQ(m_Db->Indices(name).size(), 1u);
        EXPECT_EQ(Leftovers(*m_Db), "");
        m_Db->DeleteTable(name);
    }
}

// The new index list alone decides which rows a save takes, on every path:
// equal values that only the old unique index would refuse are saved when
// the new list makes that index plain or drops it.
TEST_F(SaveTest, TheNewIndexListDecidesUniquenessOnEveryPath) {
    const auto duplicates = Items({{Value(uint32_t{1}), Value(u"a")}, {Value(uint32_t{1}), Value(u"b")}});
    const auto duplicatesNewColumns =
        MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"CODE", DataType::Int32}},
                  {{Value(uint32_t{1}), Value(int32_t{1})}, {Value(uint32_t{1}), Value(int32_t{2})}});
    const Indices plain{MakeIndex(u"ITEMS_ID", {u"ID"}, false)};
    const Indices none;
    const struct {
        const char* what;
        const Platform::DataTable* table;
        const Indices* indices;
        size_t indexCount;
    } cases[] = {{"same columns, the index made plain", &duplicates, &plain, 1},
                 {"same columns, the index dropped", &duplicates, &none, 0},
                 {"new columns, the index made plain", &duplicatesNewColumns, &plain, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_Db->DeleteTable(u"ITEMS");
        auto unique = ItemsId();
        m_Db->Save(Items({{Value(uint32_t{1}), Value(u"old")}}), &unique);
        m_Db->Save(*c.table, c.indices);
        EXPECT_EQ(RowsOf(*m_Db->Table(u"ITEMS")).size(), 2u);
        const auto indices = m_Db->Indices(u"ITEMS");
        ASSERT_EQ(indices.size(), c.indexCount);
        if (c.indexCount == 1) {
            EXPECT_FALSE(indices[0]->Unique());
        }
        EXPECT_EQ(Leftovers(*m_Db), "");
    }
}

// Records that a save whose process died left behind, as the next open finds
// them: before the swap the save is undone, after the re-create it is
// finished, and a record that cannot be finished or that the library did not
// write is discarded without running anything it holds.
TEST_F(SaveTest, RecordsOfADeadSaveAreFinishedOrUndoneOnOpen) {
    const std::string oldItems =
        "ID System.UInt32 -1\nNAME System.String 40\nSystem.UInt32:1;System.String:old;\n"
        "[ITEMS_ID] (1): ID\nITEMS|ID\n";
    const std::string newItems =
        "ID System.UInt32 -1\nNAME System.String 40\nQTY System.Int16 -1\n"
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
        {"text longer than its VARCHAR length",
         {},
         [] {
             return MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 1}},
                              {{Value(uint32_t{1}), Value(u"ab")}});
         },
         noIndices,
         DBError::err_invalid_data_in_record,
         0},
        {"a string-table value above the INTEGER range in row 1",
         {},
         [] {
             return Items({{Value(uint32_t{1}), Value(u"a")}, {Value(uint32_t{4294967295u}), Value(u"b")}});
         },
         noIndices,
         DBError::err_invalid_data_in_record,
         1},
        {"a Decimal with more digits than its column keeps",
         {},
         [] {
             return MakeTable(u"ITEMS", {{u"M", DataType::Decimal}},
                              {{Value(*Platform::Decimal::Parse("0.5"))},
                               {Value(*Platform::Decimal::Parse("12345678901234567.5"))}});
         },
         noIndices,
         DBError::err_invalid_data_in_record,
         1},
        {"a double that is not a number",
         {},
         [] {
             return MakeTable(u"ITEMS", {{u"D", DataType::Double}},
                              {{Value(std::numeric_limits<double>::quiet_NaN())}});
         },
         noIndices,
         DBError::err_invalid_data_in_record,
         0},
        {"a column type without an SQL type",
         {},
         [] {
             return MakeTable(u"ITEMS", {{u"B", DataType::Object}}, {{Value(true)}});
         },
         noIndices,
         DBError::err_cant_begin_saving,
         -1},
        {"no columns", {}, [] { return MakeTable(u"ITEMS", {}, {}); }, noIndices, DBError::err_cant_begin_saving, -1},
        {"a unique index over equal values",
         {},
         [] {
             return Items({{Value(uint32_t{1}), Value(u"a")}, {Value(uint32_t{1}), Value(u"b")}});
         },
         [] { return Indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true)}; },
         DBError::err_duplicate_key,
         1},
        {"an index name that is not a plain identifier",
         {},
         lamp,
         [] {
             return Indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true), MakeIndex(u"BAD NAME", {u"ID"}, false)};
         },
         DBError::err_invalid_data_in_index,
         1},
        {"an index over a missing column",
         {},
         lamp,
         [] { return Indices{MakeIndex(u"ITEMS_X", {u"MISSING"}, false)}; },
         DBError::err_invalid_data_in_index,
         0},
        {"a missing index descriptor",
         {},
         lamp,
         [] { return Indices{nullptr}; },
         DBError::err_invalid_data_in_index,
         0},
        // Index names that the server refuses are found before the old table
        // is touched, on both paths, with the index's position.
        {"an index named with a reserved word, same columns",
         {},
         lamp,
         [] {
             return Indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true), MakeIndex(u"select", {u"ID"}, false)};
         },
         DBError::err_invalid_data_in_index,
         1},
        {"an index named with a reserved word, new columns",
         {},
         [] {
             return MakeTable(u"ITEMS", {{u"A", DataType::Int32}}, {{Value(int32_t{1})}});
         },
         [] { return Indices{MakeIndex(u"order", {u"A"}, false)}; },
         DBError::err_invalid_data_in_index,
         0},
        {"an index name longer than 31 characters, new columns",
         {},
         [] {
             return MakeTable(u"ITEMS", {{u"A", DataType::Int32}}, {{Value(int32_t{1})}});
         },
         [] {
             return Indices{MakeIndex(u"A", {u"A"}, false),
                            MakeIndex(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", {u"A"}, false)};
         },
         DBError::err_invalid_data_in_index,
         1},
        {"an index named like a temporary index, new columns",
         {},
         [] {
             return MakeTable(u"ITEMS", {{u"A", DataType::Int32}}, {{Value(int32_t{1})}});
         },
         [] { return Indices{MakeIndex(u"IX$OV0_1_0", {u"A"}, false)}; },
         DBError::err_invalid_data_in_index,
         0},
        {"new columns while a view depends on the table",
         [](SaveTest& t) { t.Sql(u"CREATE VIEW ITEMS_VIEW AS SELECT ID FROM ITEMS"); },
         [] {
             return MakeTable(u"ITEMS", {{u"ID", DataType::Int32}}, {});
         },
         noIndices, DBError::err_cant_begin_saving, -1},
        {"an index that belongs to a constraint",
         [](SaveTest& t) {
             t.Sql(u"CREATE TABLE KEYED (ID INTEGER NOT NULL PRIMARY KEY)");
             t.Sql(u"INSERT INTO KEYED VALUES (1)");
         },
         [] {
             return MakeTable(u"KEYED", {{u"ID", DataType::Int32}}, {{Value(int32_t{2})}});
         },
         noIndices, DBError::err_cant_begin_saving, -1},
        // A view writes through to its base table: saving under its name
        // is refused, and the base table stays as it was.
        {"a view's name", [](SaveTest& t) { t.Sql(u"CREATE VIEW ITEMS_V AS SELECT ID, NAME FROM ITEMS"); },
         [] {
             return MakeTable(u"ITEMS_V", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}},
                              {{Value(uint32_t{9}), Value(u"through")}});
         },
         noIndices, DBError::err_cant_begin_saving, -1},
        {"a system table's name",
         {},
         [] {
             return MakeTable(u"RDB$ROLES", {{u"A", DataType::Int32}}, {});
         },
         noIndices,
         DBError::err_cant_begin_saving,
         -1},
        {"the library's own record of saves",
         {},
         [] {
             return MakeTable(u"RDB$PENDING_SAVES", {{u"A", DataType::Int32}}, {});
         },
         noIndices,
         DBError::err_cant_begin_saving,
         -1},
    };
    auto indices = Indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true), MakeIndex(u"ITEMS_NAME", {u"NAME"}, false)};
    m_Db->Save(Items({{Value(uint32_t{1}), Value(u"old")}, {Value(uint32_t{2}), Value(u"older")}}), &indices);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setup)
            c.setup(*this);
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
        EXPECT_THROW(static_cast<void>(GAuthoringTestPeer::Exec(*m_Db, false, u"DELETE FROM ITEMS")),
                     Platform::ApplicationException);
    }
}

// Every refusal names the column (or the index and its column) and the
// reason; what no declaration or index can hold is refused before any
// statement is sent.
TEST_F(SaveTest, RefusalsNameTheColumnAndTheReason) {
    const auto column = [](DataType type, int32_t maxLength, Value value, const char16_t* declared = u"") {
        Platform::DataTable table = MakeTable(u"ITEMS", {{u"C", type, maxLength}}, {});
        Platform::DataColumn definition = table.Columns()[0];
        definition.SetDeclaredType(declared);
        Platform::DataTable declaredTable(u"ITEMS");
        declaredTable.Columns().Add(definition);
        Platform::DataRow row = declaredTable.NewRow();
        row.Set(0, std::move(value));
        declaredTable.Rows().Add(std::move(row));
        return declaredTable;
    };
    const struct {
        const char* what;
        Platform::DataTable table;
        Indices indices;
        DBError error;
        int32_t row;
        const char* detail;
        bool beforeAnyStatement;
    } cases[] = {
        {"an index over a text without a length", column(DataType::String, -1, Value(u"x")),
         Indices{MakeIndex(u"ITEMS_C", {u"c"}, false)}, DBError::err_invalid_data_in_index, 0,
         "index ITEMS_C covers column C, a text without a length (BLOB SUB_TYPE TEXT), which Firebird cannot index; "
         "give the column a MaxLength",
         true},
        {"a declared type that does not hold the values",
         column(DataType::Decimal, -1, Value(*Platform::Decimal::Parse("1.5")), u"DATE"),
         {},
         DBError::err_cant_begin_saving,
         -1,
         "column C is declared DATE, which does not hold its System.Decimal values",
         true},
        {"a declared type this library does not write",
         column(DataType::Int32, -1, Value(int32_t{1}), u"INT128"),
         {},
         DBError::err_cant_begin_saving,
         -1,
         "column C is declared INT128, which is no column type this library writes",
         true},
        {"a text longer than any VARCHAR",
         column(DataType::String, 40000, Value(u"x")),
         {},
         DBError::err_cant_begin_saving,
         -1,
         "column C has a MaxLength of 40000 characters; VARCHAR in character set NONE holds at most 32765",
         true},
        {"values of no one type",
         column(DataType::Object, -1, Value(true)),
         {},
         DBError::err_cant_begin_saving,
         -1,
         "column C has no type that a save can write (System.Object: its values are of any type)",
         true},
        {"a text longer than its column",
         column(DataType::String, 1, Value(u"ab")),
         {},
         DBError::err_invalid_data_in_record,
         0,
         "column C: a text of 2 characters does not fit VARCHAR(1) CHARACTER SET NONE",
         false},
        {"a Decimal that its double does not hold",
         column(DataType::Decimal, -1, Value(*Platform::Decimal::Parse("12345678901234567.5"))),
         {},
         DBError::err_invalid_data_in_record,
         0,
         "column C: 12345678901234567.5 has more digits than DOUBLE PRECISION keeps: it would be stored as "
         "12345678901234568",
         false},
        {"a string-table key beyond INTEGER",
         column(DataType::UInt32, -1, Value(uint32_t{4294967295u})),
         {},
         DBError::err_invalid_data_in_record,
         0,
         "column C: 4294967295 is outside the range of INTEGER",
         false},
        {"a double that is not a number",
         column(DataType::Double, -1, Value(std::numeric_limits<double>::infinity())),
         {},
         DBError::err_invalid_data_in_record,
         0,
         "column C: Infinity cannot be stored: a save takes finite numbers only",
         false},
        {"a character that 8-bit text does not keep",
         column(DataType::String, 4, Value(u"\u20ac")),
         {},
         DBError::err_invalid_data_in_record,
         0,
         "column C: the text holds a character that VARCHAR(4) CHARACTER SET NONE cannot keep (a Unicode column, "
         "VARCHAR(N) CHARACTER SET UTF8, keeps every one)",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StatementTrace trace;
        try {
            m_Db->Save(c.table, &c.indices);
            ADD_FAILURE() << "saved";
        } catch (const DataException& e) {
            EXPECT_EQ(e.ErrorState(), c.error);
            EXPECT_EQ(e.RowId(), c.row);
            EXPECT_EQ(e.Detail(), c.detail);
        }
        if (c.beforeAnyStatement) {
            EXPECT_TRUE(trace.Statements().empty()) << trace.Statements().front();
        }
        EXPECT_TRUE(m_Db->TableNames().empty());
        EXPECT_EQ(Leftovers(*m_Db), "");
    }
}

// MaxLength -1 alone is unset (a text without a length); any other
// negative length is its size, as a CHAR column loads with its length
// negated.
TEST_F(SaveTest, ANegativeMaxLengthIsItsSize) {
    m_Db->Save(
        MakeTable(u"T", {{u"V", DataType::String, -12}, {u"B", DataType::String, -1}, {u"C", DataType::CharArray, -3}},
                  {{Value(u"twelve chars"), Value(u"any length"), Value(Platform::CharArray{u"abc"})}}),
        nullptr);
    const auto loaded = m_Db->Table(u"T");
    EXPECT_EQ(loaded->Columns()[0].MaxLength(), 12);
    EXPECT_EQ(Utf8(loaded->Columns()[0].DeclaredType()), "VARCHAR(12) CHARACTER SET NONE");
    EXPECT_EQ(loaded->Columns()[1].MaxLength(), -1);
    EXPECT_EQ(Utf8(loaded->Columns()[1].DeclaredType()), "BLOB SUB_TYPE TEXT CHARACTER SET NONE");
    EXPECT_EQ(loaded->Columns()[2].MaxLength(), -3);
    EXPECT_EQ(RowsOf(*loaded)[0][0], Value(u"twelve chars"));
}

}  // namespace
}  // namespace AuthoringTest

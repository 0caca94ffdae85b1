// Names and values that try to leave their identifier or literal. A name
// either is a plain identifier or is never written: the operation fails as
// for a failed statement at that step, and the database stays as it was.
// Values are data: they are stored and load back exactly, or the row is
// refused.

#include <gtest/gtest.h>

#include <orvane/authoring/data_exception.h>
#include "authoring_fixture.h"

namespace Platform = Orvane::Platform;

namespace AuthoringTest {
namespace {

using Orvane::Data::DataException;
using Orvane::Data::DBError;

const Platform::String kHostileNames[] = {
    u"KEEP\"; DROP TABLE KEEP; --",
    u"KEEP'",
    u"\"KEEP\"",
    u"KEEP;",
    u"KEEP --",
    u"KEEP/* c */",
    u"KEEP X",
    u" KEEP",
    u"KEEP\n",
    u"",
    u"1KEEP",
    u"K\u00c9EP",   // non-ASCII letter
    u"KEEP\u0122",  // narrows to a double quote
    u"KEEP\u013B",  // narrows to a semicolon
    u"KEEP) ; DELETE FROM KEEP",
};

class HostileTest : public AuthoringTest {
protected:
    void SetUp() override {
        AuthoringTest::SetUp();
        Indices indices{MakeIndex(u"KEEP_ID", {u"ID"}, true)};
        m_Db->Save(MakeTable(u"KEEP", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 30}},
                             {{Value(uint32_t{1}), Value(u"kept")}}),
                   &indices);
        m_Before = Snapshot(*m_Db, u"KEEP");
    }

    // Nothing changed, nothing left over, and no statement that changes
    // anything but the record of the failed save (and the string-table rows
    // under its temporary name, which the cancel clears) reached the session.
    void ExpectUnchanged(const StatementTrace& trace) {
        EXPECT_EQ(Snapshot(*m_Db, u"KEEP"), m_Before);
        EXPECT_EQ(m_Db->TableNames(), std::vector<Platform::String>{u"KEEP"});
        EXPECT_EQ(Leftovers(*m_Db), "");
        for (const auto& s : trace.Statements()) {
            const bool reads = s.rfind("SELECT ", 0) == 0 || s.front() == '<';
            const bool clearsRecord =
                s.rfind("DELETE FROM RDB$PENDING_SAVES WHERE TABLE_NAME=", 0) == 0 ||
                s == "DELETE FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=\"KEEP_NEW$OV0\"";
            EXPECT_TRUE(reads || clearsRecord) << s;
        }
    }

    template <typename F>
    void ExpectDataException(F&& f, DBError error, int32_t row) {
        try {
            f();
            ADD_FAILURE() << "no exception";
        } catch (const DataException& e) {
            EXPECT_EQ(e.ErrorState(), error);
            EXPECT_EQ(e.RowId(), row);
        }
    }

    std::string m_Before;
};

TEST_F(HostileTest, TableNames) {
    for (const auto& name : kHostileNames) {
        SCOPED_TRACE(Utf8(name));
        StatementTrace trace;
        // No entry point sends a statement that names the table: a save is
        // refused before it begins, a load finds no table, there are no
        // indices and nothing is dropped.
        ExpectDataException(
            [&] {
                m_Db->Save(MakeTable(name, {{u"ID", DataType::Int32}}, {}), nullptr);
            },
            DBError::err_cant_begin_saving, -1);
        ExpectDataException([&] { m_Db->Table(name); }, DBError::err_unknown_table, -1);
        EXPECT_TRUE(m_Db->Indices(name).empty());
        m_Db->DeleteTable(name);
        EXPECT_EQ(trace.Statements(), std::vector<std::string>{});
        ExpectUnchanged(trace);
    }
}

TEST_F(HostileTest, ColumnNames) {
    for (const auto& name : kHostileNames) {
        if (name.empty())
            continue;  // the data table itself refuses an empty column name
        SCOPED_TRACE(Utf8(name));
        StatementTrace trace;
        ExpectDataException(
            [&] {
                m_Db->Save(MakeTable(u"KEEP", {{u"ID", DataType::UInt32}, {name, DataType::String, 30}}, {}), nullptr);
            },
            DBError::err_cant_begin_saving, -1);
        ExpectUnchanged(trace);
    }
}

TEST_F(HostileTest, IndexNamesAndIndexColumns) {
    for (const auto& name : kHostileNames) {
        SCOPED_TRACE(Utf8(name));
        for (const Indices& indices :
             {Indices{MakeIndex(u"KEEP_ID", {u"ID"}, true), MakeIndex(name, {u"ID"}, false)},
              Indices{MakeIndex(u"KEEP_ID", {u"ID"}, true), MakeIndex(u"KEEP_X", {name}, false)}}) {
            StatementTrace trace;
            ExpectDataException(
                [&] {
                    m_Db->Save(MakeTable(u"KEEP", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 30}},
                                         {{Value(uint32_t{2}), Value(u"new")}}),
                               &indices);
                },
                DBError::err_invalid_data_in_index, 1);
            // The data transaction ran and was rolled back; what stays is as before.
            EXPECT_EQ(Snapshot(*m_Db, u"KEEP"), m_Before);
            EXPECT_EQ(m_Db->TableNames(), std::vector<Platform::String>{u"KEEP"});
            EXPECT_EQ(Leftovers(*m_Db), "");
            for (const auto& s : trace.Statements())
                EXPECT_EQ(s.find("KEEP_X "), std::string::npos) << s;
        }
    }
}

const Platform::String kHostileValues[] = {
    u"Lamp\"); DELETE FROM KEEP; --",
    u"\"",
    u"\"\"",
    u"'",
    u"it's",
    u"/* not a comment */",
    u"-- not a comment",
    u"a;b",
    u"  spaces  ",
    u"\u00e9t\u00e9 \u00fc\u00df",
    u"\\\\ backslash",
};

TEST_F(HostileTest, ValuesAreStoredExactly) {
    auto table = MakeTable(u"VALS", {{u"V", DataType::String, 60}, {u"C", DataType::CharArray, -60}}, {});
    for (const auto& value : kHostileValues) {
        auto row = table.NewRow();
        row.Set(0, Value(value));
        row.Set(1, Value(Platform::CharArray{value}));
        table.Rows().Add(std::move(row));
    }
    m_Db->Save(table, nullptr);
    const auto rows = RowsOf(*m_Db->Table(u"VALS"));
    ASSERT_EQ(rows.size(), std::size(kHostileValues));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], Value(kHostileValues[i]));
        Platform::String padded = kHostileValues[i];
        padded.resize(60, u' ');
        EXPECT_EQ(rows[i][1], Value(Platform::CharArray{padded}));
    }
    EXPECT_EQ(Snapshot(*m_Db, u"KEEP"), m_Before);
}

TEST_F(HostileTest, ValuesThatNarrowingWouldChangeAreRefused) {
    for (const Platform::String value : {u"x\u0122); DELETE FROM KEEP; --", u"\u0100", u"\u20ac"}) {
        SCOPED_TRACE(Utf8(value));
        StatementTrace trace;
        ExpectDataException(
            [&] {
                m_Db->Save(MakeTable(u"KEEP", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 30}},
                                     {{Value(uint32_t{2}), Value(u"fine")}, {Value(uint32_t{3}), Value(value)}}),
                           nullptr);
            },
            DBError::err_invalid_data_in_record, 1);
        EXPECT_EQ(Snapshot(*m_Db, u"KEEP"), m_Before);
        EXPECT_EQ(Leftovers(*m_Db), "");
    }
}

}  // namespace
}  // namespace AuthoringTest

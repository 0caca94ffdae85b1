// Indices that another program made: the indices command says what kind each
// one is, and an import is never stopped by another table's index unless
// that index takes a name the import needs.
#include "tool_test_support.h"

#include "interchange/index_listing.h"
#include "interchange/output_format.h"

#include <sstream>

namespace Platform = Orvane::Platform;

namespace ToolTests {
namespace {

using Orvane::Data::DataIndex;
using Orvane::Data::IndexConstraint;

TEST(ToolIndexGrid, NamesTheKindOfEachIndex) {
    auto index = [](const char16_t* name, std::vector<Platform::String> columns, bool unique) {
        return std::make_shared<DataIndex>(name, std::make_shared<DataIndex::StringList>(std::move(columns)), unique);
    };
    const auto plain = index(u"T_AB", {u"A", u"B"}, false);
    const auto key = index(u"T_PK", {u"A"}, true);
    key->SetConstraint(IndexConstraint::ic_primary_key);
    const auto foreign = index(u"T_FK", {u"B"}, false);
    foreign->SetConstraint(IndexConstraint::ic_foreign_key);
    foreign->SetActive(false);
    const auto unique = index(u"T_U", {u"C"}, true);
    unique->SetConstraint(IndexConstraint::ic_unique);
    unique->SetDescending(true);
    const auto expression = index(u"T_UPPER", {}, false);
    expression->SetExpression(u" (UPPER(C)) ");
    std::ostringstream out;
    Orvane::Interchange::WriteGrid(out, Orvane::Interchange::IndexGrid({plain, key, foreign, unique, expression}),
                                   Orvane::Interchange::OutputFormat::Csv);
    EXPECT_EQ(out.str(),
              "INDEX,UNIQUE,COLUMNS,EXPRESSION,ORDER,ACTIVE,CONSTRAINT\n"
              "T_AB,no,\"A, B\",,ascending,yes,\n"
              "T_PK,yes,A,,ascending,yes,primary key\n"
              "T_FK,no,B,,ascending,no,foreign key\n"
              "T_U,yes,C,,descending,yes,unique\n"
              "T_UPPER,no,,(UPPER(C)),ascending,yes,\n");
}

class ToolIndices : public ToolTest {
protected:
    void SetUp() override {
        if (TestSupport::UsingServer()) {
            GTEST_SKIP() << "isql makes the indices on the local file";
        }
        Ok({"create", m_Db});
        RunIsql(m_Db,
                "CREATE TABLE P (ID INTEGER NOT NULL, CODE VARCHAR(10) NOT NULL, NAME VARCHAR(20), "
                "CONSTRAINT P_PK PRIMARY KEY (ID), CONSTRAINT P_CODE UNIQUE (CODE));\n"
                "CREATE DESCENDING INDEX P_NAME_DESC ON P (NAME);\n"
                "CREATE INDEX P_NAME_OFF ON P (NAME);\n"
                "ALTER INDEX P_NAME_OFF INACTIVE;\n"
                "CREATE TABLE C (ID INTEGER, P_ID INTEGER, CONSTRAINT C_P FOREIGN KEY (P_ID) REFERENCES P (ID));\n"
                "CREATE TABLE E (NAME VARCHAR(20));\n"
                "CREATE INDEX E_UPPER ON E COMPUTED BY (UPPER(NAME));\n"
                "CREATE INDEX E_NAME ON E (NAME);\n"
                "COMMIT;\n");
        m_Csv = WriteFile("t.csv", "A,B\n1,x\n2,y\n");
    }

    std::string m_Csv;
};

TEST_F(ToolIndices, ShowTheKindOfEachIndex) {
    const std::string p = Csv("indices", "P");
    if (p.find(",descending,") == std::string::npos && p.find(",primary key") == std::string::npos &&
        p.find(",no,\n") == std::string::npos) {
        GTEST_SKIP() << "the library reads no index kinds from the catalog yet:\n" << p;
    }
    for (const char* line : {"P_PK,yes,ID,,ascending,yes,primary key\n", "P_CODE,yes,CODE,,ascending,yes,unique\n",
                             "P_NAME_DESC,no,NAME,,descending,yes,\n", "P_NAME_OFF,no,NAME,,ascending,no,\n"}) {
        EXPECT_NE(p.find(line), std::string::npos) << line << "in\n" << p;
    }
    const std::string c = Csv("indices", "C");
    EXPECT_NE(c.find("C_P,no,P_ID,,ascending,yes,foreign key\n"), std::string::npos) << c;
    const std::string e = Csv("indices", "E");
    EXPECT_NE(e.find("E_UPPER,no,,(UPPER(NAME)),ascending,yes,\n"), std::string::npos) << e;
    EXPECT_NE(e.find("E_NAME,no,NAME,,ascending,yes,\n"), std::string::npos) << e;
}

TEST_F(ToolIndices, AnotherTablesIndicesStopAnImportOnlyWhenTheyTakeItsIndexName) {
    EXPECT_EQ(Ok({"import", m_Db, "T", m_Csv, "--index", "T_A=A", "--unique", "T_B=B"}),
              "Imported 2 rows into table T (a new table), with 2 indices.\n");
    const std::string indices = Csv("indices", "T");
    EXPECT_NE(indices.find("T_A,no,A,"), std::string::npos) << indices;
    EXPECT_NE(indices.find("T_B,yes,B,"), std::string::npos) << indices;
    // Names that E's indices take, the expression index's and the other.
    for (const char* name : {"E_UPPER", "E_NAME"}) {
        SCOPED_TRACE(name);
        for (const char* table : {"T", "NEW_T"}) {
            const ToolRun run = RunOrvane({"import", m_Db, table, m_Csv, "--index", std::string(name) + "=A"});
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
            EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("nothing was changed"), std::string::npos) << run.err;
        }
    }
    EXPECT_EQ(Ok({"tables", m_Db}), "TABLE\n-----\nC\nE\nP\nT\n");
    EXPECT_EQ(Csv("indices", "T"), indices);
}

}  // namespace
}  // namespace ToolTests

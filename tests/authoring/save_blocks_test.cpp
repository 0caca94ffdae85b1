// A whole-table save sends many rows per block statement: the bytes it
// stores are those of a row-at-a-time save for every column type, a row the
// server refuses inside a block is found and reported at its own position,
// and the blocks are sized to what one statement may hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include <orvane/authoring/data_exception.h>
#include "authoring/row_batch.h"
#include "authoring_fixture.h"
#include "db/gtable.h"
#include <orvane/platform/decimal.h>

namespace Platform = Orvane::Platform;

namespace AuthoringTest {
namespace {

using Orvane::Data::DataException;
using Orvane::Data::DBError;

class SaveBlocksTest : public AuthoringTest {};

// 255 rows of these columns fill a block.
constexpr int kItemsBlock = 255;

std::vector<std::vector<Value>> ItemRows(int in_Rows) {
    std::vector<std::vector<Value>> rows;
    for (int i = 0; i < in_Rows; ++i)
        rows.push_back({Value(static_cast<uint32_t>(i)), Value(u"item " + Platform::ToString(int64_t{i}))});
    return rows;
}

Platform::DataTable Items(const std::vector<std::vector<Value>>& in_Rows) {
    return MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}}, in_Rows);
}

Platform::DataTable Items(int in_Rows) { return Items(ItemRows(in_Rows)); }

// Every stored value of the table as the session reads it, bytes in hex.
std::string StoredBytes(GAuthoring& db, const Platform::String& table) {
    Orvane::DB::GTable result;
    EXPECT_EQ(GAuthoringTestPeer::Exec(db, true, u"SELECT * FROM " + table, result), DBError::err_no_error);
    std::string out;
    for (uint32_t r = 0; r < result.RowCount(); ++r) {
        for (uint32_t c = 0; c < result.ColCount(); ++c) {
            const auto bytes = result.Row(r)->Cell(c)->Bytes();
            if (!bytes) {
                out += "NULL";
            }
            for (const char b : bytes.value_or(std::string_view())) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(b));
                out += hex;
            }
            out += c + 1 < result.ColCount() ? "|" : "\n";
        }
    }
    return out;
}

size_t CountStarting(const std::vector<std::string>& in_Statements, const std::string& in_Start) {
    return static_cast<size_t>(std::count_if(in_Statements.begin(), in_Statements.end(),
                                             [&](const std::string& s) { return s.rfind(in_Start, 0) == 0; }));
}

// Every column type a save writes, with the ends of the ranges, text of
// every width and set, NULL and empty text; saved whole (in one block) and
// row by row (a table of one row goes without a block), the stored bytes
// are the same.
TEST_F(SaveBlocksTest, EveryTypeStoresTheSameBytesInABlockAsRowByRow) {
    const std::vector<ColumnDefinition> columns = {
        {u"C", DataType::CharArray, -5},  {u"S", DataType::Int16},         {u"I", DataType::Int32},
        {u"F", DataType::Single},         {u"D", DataType::Double},        {u"TS", DataType::DateTime},
        {u"V", DataType::String, 40},     {u"M", DataType::Decimal},       {u"CODE", DataType::UInt32},
        {u"B", DataType::Boolean},        {u"LONGTEXT", DataType::String}, {u"UV", DataType::String, 6},
        {u"UC", DataType::CharArray, -4}, {u"UL", DataType::String}};
    const std::vector<std::vector<Value>> rows = {
        {Value(Platform::CharArray{u"AB"}), Value(int16_t{-32768}), Value(int32_t{-2147483647}),
         Value(std::numeric_limits<float>::max()), Value(std::numeric_limits<double>::denorm_min()),
         Value(Platform::DateTime(2005, 7, 1, 15, 30, 45, 250)), Value(u"say \"hi\"; 'q' \u00ff"),
         Value(*Platform::Decimal::Parse("-12345.678")), Value(uint32_t{2147483647}), Value(true),
         Value(Platform::String(40000, u'x')), Value(u"\u00e9\u4e2d\U0001F600"), Value(u"\u03a9"),
         Value(u"\u0436 long \U0001F600")},
        {Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(),
         Value(), Value()},
        {Value(Platform::CharArray{}), Value(int16_t{32767}), Value(int32_t{0}),
         Value(std::numeric_limits<float>::denorm_min()), Value(-0.0), Value(Platform::DateTime(1, 1, 1, 0, 0, 0)),
         Value(u""), Value(*Platform::Decimal::Parse("0.1")), Value(uint32_t{0}), Value(false), Value(u"short"),
         Value(u"abcdef"), Value(u"\u00e9\u00df"), Value(u"")},
        {Value(Platform::CharArray{u"\u00e9\u00df"}), Value(int16_t{-1}), Value(int32_t{2147483647}), Value(-0.0f),
         Value(std::numeric_limits<double>::max()), Value(Platform::DateTime(9999, 12, 31, 23, 59, 59)),
         Value(u" trailing "), Value(), Value(uint32_t{1}), Value(), Value(u"\u00c4 \u00ff"), Value(u"a"),
         Value(u"abcd"), Value(u"x")},
    };
    const auto make = [&](const Platform::String& in_Name, const std::vector<std::vector<Value>>& in_Rows) {
        Platform::DataTable table = MakeTable(in_Name, columns, in_Rows);
        for (int c : {11, 12, 13})
            table.Columns()[c].SetUnicode(true);
        return table;
    };
    StatementTrace trace;
    m_Db->Save(make(u"WHOLE", rows), nullptr);
    EXPECT_EQ(CountStarting(trace.Statements(), "<execute> EXECUTE BLOCK"), 1u);
    std::string rowByRow;
    for (const auto& row : rows) {
        trace.Clear();
        m_Db->Save(make(u"SINGLE", {row}), nullptr);
        EXPECT_EQ(CountStarting(trace.Statements(), "<execute> INSERT INTO SINGLE"), 1u);
        rowByRow += StoredBytes(*m_Db, u"SINGLE");
    }
    EXPECT_EQ(StoredBytes(*m_Db, u"WHOLE"), rowByRow);
}

// Around the block size: full blocks, a partial last block (of one row,
// which goes as the INSERT itself), and every row stored once.
TEST_F(SaveBlocksTest, RowsAroundTheBlockSizeAreEachStoredOnce) {
    struct Size {
        int rows;
        size_t blocks;
        size_t singleRows;
    };
    for (const Size size :
         {Size{2, 1, 0}, Size{kItemsBlock, 1, 0}, Size{kItemsBlock + 1, 1, 1}, Size{2 * kItemsBlock + 2, 3, 0}}) {
        SCOPED_TRACE(size.rows);
        StatementTrace trace;
        m_Db->Save(Items(size.rows), nullptr);
        EXPECT_EQ(CountStarting(trace.Statements(), "<execute> EXECUTE BLOCK"), size.blocks);
        EXPECT_EQ(CountStarting(trace.Statements(), "<execute> INSERT INTO ITEMS"), size.singleRows);
        // Each save refills the table of the one before: the engine may put
        // new rows where it has cleared that save's old ones, so a load can
        // give them in another order. Compared in the order of their IDs.
        auto loaded = RowsOf(*m_Db->Table(u"ITEMS"));
        std::sort(loaded.begin(), loaded.end(),
                  [](const auto& a, const auto& b) { return a[0].AsUInt32() < b[0].AsUInt32(); });
        EXPECT_EQ(loaded, RowsOf(Items(size.rows)));
    }
}

// A row that fails stops the save at its own position, wherever it falls in
// the blocks, with the failure that the same row gives by itself; nothing of
// the save stays behind.
TEST_F(SaveBlocksTest, AFailingRowIsReportedAtItsPositionWhereverItFallsInTheBlocks) {
    // Refused by the server: longer than its VARCHAR(40). Refused before
    // anything is sent: a character that the narrow text cannot carry.
    const Value tooLong(Platform::String(41, u'n'));
    const Value unwritable(u"\u4e2d");
    struct Case {
        const char* name;
        std::vector<std::pair<int, Value>> bad;
        int position;
    };
    const Case cases[] = {
        {"first row of a block", {{0, tooLong}}, 0},
        {"in the middle of a block", {{100, tooLong}}, 100},
        {"last row of a full block", {{kItemsBlock - 1, tooLong}}, kItemsBlock - 1},
        {"first row of the second block", {{kItemsBlock, tooLong}}, kItemsBlock},
        {"in the partial last block", {{2 * kItemsBlock + 10, tooLong}}, 2 * kItemsBlock + 10},
        {"the last row", {{599, tooLong}}, 599},
        {"two refused rows in one block", {{300, tooLong}, {310, tooLong}}, 300},
        {"an unwritable value after rows of a pending block", {{300, unwritable}}, 300},
        {"an unwritable value that starts a block", {{kItemsBlock, unwritable}}, kItemsBlock},
        {"a refused row pending before an unwritable value", {{280, tooLong}, {300, unwritable}}, 280},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = ItemRows(600);
        for (const auto& [row, value] : c.bad)
            rows[static_cast<size_t>(row)][1] = value;
        const Platform::DataTable table = Items(rows);
        std::string detail = "not raised";
        try {
            m_Db->Save(table, nullptr);
        } catch (const DataException& e) {
            EXPECT_EQ(e.ErrorState(), DBError::err_invalid_data_in_record);
            EXPECT_EQ(e.RowId(), c.position);
            detail = e.Detail();
        }
        const auto names = m_Db->TableNames();
        EXPECT_EQ(std::find(names.begin(), names.end(), u"ITEMS"), names.end());
        EXPECT_EQ(Leftovers(*m_Db), "");
        // The failing row by itself, without a block.
        const Platform::DataTable alone = Items({{Value(uint32_t{1}), rows[static_cast<size_t>(c.position)][1]}});
        std::string aloneDetail = "not raised";
        try {
            m_Db->Save(alone, nullptr);
        } catch (const DataException& e) {
            aloneDetail = e.Detail();
        }
        EXPECT_EQ(detail, aloneDetail);
    }
}

// An existing table filled in place whose own unique index refuses a row of
// a later block: the save runs again with the swap, where the new index
// decides, as for a row sent by itself.
TEST_F(SaveBlocksTest, ARowThatTheOldUniqueIndexRefusesInABlockRetriesWithTheSwap) {
    const Indices unique{MakeIndex(u"ITEMS_ID", {u"ID"}, true)};
    m_Db->Save(Items(3), &unique);
    const std::string old = Snapshot(*m_Db, u"ITEMS");
    auto rows = ItemRows(600);
    rows[400][0] = Value(uint32_t{7});
    const Platform::DataTable table = Items(rows);
    StatementTrace trace;
    try {
        m_Db->Save(table, &unique);
        ADD_FAILURE() << "saved";
    } catch (const DataException& e) {
        EXPECT_EQ(e.ErrorState(), DBError::err_duplicate_key);
        EXPECT_EQ(e.RowId(), 400);  // its ID repeats row 7's
        EXPECT_EQ(e.IndexName(), u"ITEMS_ID");
    }
    // The retry built the rows under the temporary name (the first attempt
    // made it only to compare the columns), in blocks too.
    EXPECT_EQ(CountStarting(trace.Statements(), "CREATE TABLE ITEMS_NEW$OV0"), 2u);
    EXPECT_EQ(CountStarting(trace.Statements(), "<execute> EXECUTE BLOCK (P0 INTEGER = '0'"), 2u);
    EXPECT_EQ(Snapshot(*m_Db, u"ITEMS"), old);
    EXPECT_EQ(Leftovers(*m_Db), "");
}

// The block's limits: the rows it holds by the declared widths, the text
// it takes, and no block where a column's type has no exact parameter type.
TEST(RowsPerBlock, StaysWithinEveryLimit) {
    using Orvane::Data::BlockLimits;
    using Orvane::Data::BlockStatement;
    using Orvane::Data::RowsPerBlock;
    const Orvane::DB::GParameterDescription integer{SQL_LONG, 0, 0, 4, true};
    const Orvane::DB::GParameterDescription text{SQL_VARYING, 0, 0, 40, true};
    const std::vector<Orvane::DB::GParameterDescription> items{integer, text};
    EXPECT_EQ(RowsPerBlock(items, u"ITEMS"), 255u);
    // The text: the largest block within the limit.
    BlockLimits shortText;
    shortText.maxTextBytes = 2000;
    const size_t rows = RowsPerBlock(items, u"ITEMS", 1, shortText);
    EXPECT_GT(rows, 1u);
    EXPECT_LE(BlockStatement(items, u"ITEMS", rows).Text().size(), 2000u);
    EXPECT_GT(BlockStatement(items, u"ITEMS", rows + 1).Text().size(), 2000u);
    // The message, by the declared widths: two rows of 32765 bytes do not fit.
    const Orvane::DB::GParameterDescription wide{SQL_VARYING, 0, 0, 32765, true};
    EXPECT_EQ(RowsPerBlock({integer, wide}, u"ITEMS"), 1u);
    EXPECT_EQ(RowsPerBlock(std::vector<Orvane::DB::GParameterDescription>(300, integer), u"ITEMS"),
              65535u / (300u * 75u));
    // A binary blob, an unknown set; a 64-bit integer only where the block
    // is prepared in dialect 3, which has it.
    const Orvane::DB::GParameterDescription int64{SQL_INT64, -2, 0, 8, true};
    for (const Orvane::DB::GParameterDescription other :
         {int64, Orvane::DB::GParameterDescription{SQL_BLOB, 0, 0, 8, true},
          Orvane::DB::GParameterDescription{SQL_VARYING, 0, 45, 40, true}}) {
        EXPECT_EQ(RowsPerBlock({integer, other}, u"ITEMS"), 1u);
    }
    EXPECT_GT(RowsPerBlock({integer, int64}, u"ITEMS", 3), 1u);
    EXPECT_EQ(Orvane::Data::BlockParameterType(int64, 3), Platform::String(u"NUMERIC(18,2)"));
    EXPECT_EQ(Orvane::Data::BlockParameterType({SQL_LONG, -2, 0, 4, true}), Platform::String(u"NUMERIC(9,2)"));
}

// By default only a save through a server sends blocks (the tests here
// send them everywhere).
TEST(SavesInBlocks, ByDefaultOnlyThroughAServer) {
    using Orvane::Data::BlockUse;
    Orvane::Data::SetBlockUse(BlockUse::through_server);
    for (const auto& [path, server] :
         std::vector<std::pair<Platform::String, bool>>{{u"localhost:/data/a.fdb", true},
                                                        {u"db.example.org/3051:/data/a.fdb", true},
                                                        {u"h:/data/a.fdb", true},
                                                        {u"/data/odd:name.fdb", true},
                                                        {u"C:/data/a.fdb", true},
                                                        {u"/data/a.fdb", false},
                                                        {u"a.fdb", false}}) {
        EXPECT_EQ(Orvane::Data::SavesInBlocks(path), server) << Utf8(path);
    }
    Orvane::Data::SetBlockUse(BlockUse::everywhere);
}

}  // namespace
}  // namespace AuthoringTest

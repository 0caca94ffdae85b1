// The EXECUTE BLOCK of a save: many rows per statement, each parameter of the
// type its column has.
#include "authoring/row_batch.h"

#include <orvane/platform/path.h>

#include <algorithm>
#include <atomic>
#include <string_view>

#include <ibase.h>

namespace Orvane::Data {

namespace {

struct CharacterSet {
    int id;
    std::u16string_view name;
    short bytesPerCharacter;
};

// The character sets a column of a library-written table, or of a database
// whose default set is one of these, has.
constexpr CharacterSet kCharacterSets[] = {
    {0, u"NONE", 1}, {1, u"OCTETS", 1},     {2, u"ASCII", 1},    {3, u"UNICODE_FSS", 3},
    {4, u"UTF8", 4}, {21, u"ISO8859_1", 1}, {53, u"WIN1252", 1},
};

const CharacterSet* CharacterSetOf(int in_Id) {
    for (const auto& set : kCharacterSets) {
        if (set.id == in_Id) {
            return &set;
        }
    }
    return nullptr;
}

// The most bytes a value of the column takes in the parameters' message:
// its declared width (a text with its length word, a number also as the
// text it may be passed as), its indicator and the alignment before it.
std::size_t MessageBytes(const DB::GParameterDescription& in_Column) {
    constexpr std::size_t kIndicatorAndAlignment = 2 + 7;
    constexpr std::size_t kNumberAsText = 64 + 2;
    const auto length = static_cast<std::size_t>(static_cast<unsigned short>(in_Column.length));
    switch (in_Column.type) {
        case SQL_TEXT:
        case SQL_VARYING: return length + 2 + kIndicatorAndAlignment;
        case SQL_BLOB: return sizeof(ISC_QUAD) + kIndicatorAndAlignment;
        default: return std::max(length, kNumberAsText) + kIndicatorAndAlignment;
    }
}

std::atomic<BlockUse> g_BlockUse{BlockUse::through_server};

}  // namespace

void SetBlockUse(BlockUse in_Use) { g_BlockUse = in_Use; }

bool SavesInBlocks(const Platform::String& in_Path) {
    if (g_BlockUse == BlockUse::everywhere) {
        return true;
    }
    return Platform::Path::IsServerPath(in_Path);
}

std::optional<Platform::String> BlockParameterType(const DB::GParameterDescription& in_Column) {
    if (in_Column.scale != 0 && in_Column.type != SQL_BLOB) {
        return std::nullopt;
    }
    switch (in_Column.type) {
        case SQL_SHORT: return Platform::String(u"SMALLINT");
        case SQL_LONG: return Platform::String(u"INTEGER");
        case SQL_FLOAT: return Platform::String(u"FLOAT");
        case SQL_DOUBLE: return Platform::String(u"DOUBLE PRECISION");
        case SQL_TIMESTAMP: return Platform::String(u"TIMESTAMP");
        case SQL_BOOLEAN: return Platform::String(u"BOOLEAN");
        case SQL_TEXT:
        case SQL_VARYING: {
            // The sub type holds the character set in its low byte (the high
            // byte is the collation, which does not change what is stored).
            const CharacterSet* set = CharacterSetOf(in_Column.subType & 0xFF);
            if (set == nullptr || in_Column.length <= 0 || in_Column.length % set->bytesPerCharacter != 0) {
                return std::nullopt;
            }
            return Platform::String(in_Column.type == SQL_TEXT ? u"CHAR(" : u"VARCHAR(") +
                   Platform::ToString(in_Column.length / set->bytesPerCharacter) + u") CHARACTER SET " +
                   Platform::String(set->name);
        }
        case SQL_BLOB: {
            // A text blob keeps its character set in the scale.
            const CharacterSet* set = CharacterSetOf(in_Column.scale & 0xFF);
            if (in_Column.subType != 1 || set == nullptr) {
                return std::nullopt;
            }
            return Platform::String(u"BLOB SUB_TYPE TEXT CHARACTER SET ") + Platform::String(set->name);
        }
        default: return std::nullopt;
    }
}

SqlText BlockStatement(const std::vector<DB::GParameterDescription>& in_Columns, const Platform::String& in_Table,
                       std::size_t in_Rows) {
    std::vector<Platform::String> types;
    for (const auto& column : in_Columns) {
        auto type = BlockParameterType(column);
        if (!type) {
            SqlText unwritable;
            unwritable.Identifier(u"");
            return unwritable;
        }
        types.push_back(std::move(*type));
    }
    SqlText block(u"EXECUTE BLOCK (");
    std::size_t next = 0;
    for (std::size_t row = 0; row < in_Rows; ++row) {
        for (std::size_t column = 0; column < types.size(); ++column) {
            block.Raw(next == 0 ? u"P" : u", P").Raw(Platform::ToString(static_cast<int64_t>(next)));
            block.Raw(u" ").Raw(types[column]).Raw(u" = ?");
            ++next;
        }
    }
    block.Raw(u") AS BEGIN");
    next = 0;
    for (std::size_t row = 0; row < in_Rows; ++row) {
        block.Raw(u" INSERT INTO ").Identifier(in_Table).Raw(u" VALUES (");
        for (std::size_t column = 0; column < types.size(); ++column) {
            block.Raw(column == 0 ? u":P" : u", :P").Raw(Platform::ToString(static_cast<int64_t>(next)));
            ++next;
        }
        block.Raw(u");");
    }
    block.Raw(u" END");
    return block;
}

std::size_t RowsPerBlock(const std::vector<DB::GParameterDescription>& in_Columns, const Platform::String& in_Table,
                         const BlockLimits& in_Limits) {
    if (in_Columns.empty()) {
        return 1;
    }
    std::size_t rowMessage = 0;
    for (const auto& column : in_Columns) {
        if (!BlockParameterType(column)) {
            return 1;
        }
        rowMessage += MessageBytes(column);
    }
    if (rowMessage == 0) {
        return 1;
    }
    std::size_t rows = std::min(
        {in_Limits.maxRows, in_Limits.maxParameters / in_Columns.size(), in_Limits.maxMessageBytes / rowMessage});
    // The text grows by about the same for every row: shrink in proportion
    // until it fits.
    while (rows > 1) {
        const SqlText block = BlockStatement(in_Columns, in_Table, rows);
        if (!block.Writable()) {
            return 1;
        }
        const std::size_t length = block.Text().size();
        if (length <= in_Limits.maxTextBytes) {
            break;
        }
        rows = std::min(rows - 1, rows * in_Limits.maxTextBytes / length);
    }
    return std::max<std::size_t>(rows, 1);
}

}  // namespace Orvane::Data

// The EXECUTE BLOCK of a save: many rows per statement, each parameter of the
// type its column has.
#include "authoring/row_batch.h"

#include <orvane/platform/path.h>

#include <algorithm>
#include <atomic>
#include <string_view>

#include <ibase.h>

#include "authoring/column_kinds.h"

namespace Orvane::Data {

namespace {

// The most bytes a value of the column takes in the parameters' message:
// its declared width (a text with its length word, a blob its id, a number
// also as the text a boolean is passed as), its indicator and the alignment
// before it.
std::size_t MessageBytes(const DB::GParameterDescription& in_Column, const ColumnType& in_Type) {
    constexpr std::size_t kIndicatorAndAlignment = 2 + 7;
    constexpr std::size_t kNumberAsText = 64 + 2;
    const auto length = static_cast<std::size_t>(static_cast<unsigned short>(in_Column.length));
    switch (RowOf(in_Type.kind).parameters) {
        case KindParameters::length: return length + 2 + kIndicatorAndAlignment;
        default:
            if (in_Type.kind == ColumnKind::text_blob) {
                return sizeof(ISC_QUAD) + kIndicatorAndAlignment;
            }
            return std::max(length, kNumberAsText) + kIndicatorAndAlignment;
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

std::optional<Platform::String> BlockParameterType(const DB::GParameterDescription& in_Column, int in_Dialect) {
    // The column's storage, declared as its kind declares it in the dialect
    // the block is prepared in (the database's own): a text in its set,
    // NONE spelled out, a scaled number with the most digits its storage
    // holds.
    const auto type = ParameterColumnType(in_Column);
    if (!type) {
        return std::nullopt;
    }
    Platform::String declared = Declaration(*type);
    const auto read = ParseDeclaration(declared, in_Dialect);
    if (!read || read->kind != type->kind) {
        return std::nullopt;
    }
    return declared;
}

SqlText BlockStatement(const std::vector<DB::GParameterDescription>& in_Columns, const Platform::String& in_Table,
                       std::size_t in_Rows, int in_Dialect) {
    std::vector<Platform::String> types;
    for (const auto& column : in_Columns) {
        auto type = BlockParameterType(column, in_Dialect);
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
    block.Raw(u" END").InDatabaseDialect();
    return block;
}

std::size_t RowsPerBlock(const std::vector<DB::GParameterDescription>& in_Columns, const Platform::String& in_Table,
                         int in_Dialect, const BlockLimits& in_Limits) {
    if (in_Columns.empty()) {
        return 1;
    }
    std::size_t rowMessage = 0;
    for (const auto& column : in_Columns) {
        const auto type = ParameterColumnType(column);
        if (!type || !BlockParameterType(column, in_Dialect)) {
            return 1;
        }
        rowMessage += MessageBytes(column, *type);
    }
    if (rowMessage == 0) {
        return 1;
    }
    std::size_t rows = std::min(
        {in_Limits.maxRows, in_Limits.maxParameters / in_Columns.size(), in_Limits.maxMessageBytes / rowMessage});
    // The text grows by about the same for every row: shrink in proportion
    // until it fits.
    while (rows > 1) {
        const SqlText block = BlockStatement(in_Columns, in_Table, rows, in_Dialect);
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

// Typed readers of result-table cells: text, integers and counts, nothing for NULL or another type.
#include "authoring/cell_reader.h"

#include <cstring>

#include <orvane/platform/exceptions.h>

namespace Orvane::Data {

std::optional<std::string_view> CellText(const DB::GCell* in_Cell) {
    if (in_Cell == nullptr || in_Cell->Data() == nullptr) {
        return std::nullopt;
    }
    if (in_Cell->Type() == DB::dt_utf8) {
        return in_Cell->Bytes();
    }
    if (in_Cell->Type() != DB::dt_text && in_Cell->Type() != DB::dt_varchar) {
        return std::nullopt;
    }
    const char* text = reinterpret_cast<const char*>(in_Cell->Data());
    // The terminator after the value bounds the search.
    return std::string_view(text, ::strnlen(text, in_Cell->Col()->Size() + 1));
}

std::optional<Platform::String> CellString(const DB::GCell* in_Cell) {
    const auto text = CellText(in_Cell);
    if (!text) {
        return std::nullopt;
    }
    if (in_Cell->Type() != DB::dt_utf8) {
        return Platform::FromLatin1(*text);
    }
    try {
        return Platform::FromUtf8(*text);
    } catch (const Platform::ArgumentException&) {
        return std::nullopt;
    }
}

std::optional<int16_t> CellInt16(const DB::GCell* in_Cell) {
    if (in_Cell == nullptr || in_Cell->Data() == nullptr || in_Cell->Type() != DB::dt_int16) {
        return std::nullopt;
    }
    int16_t value = 0;
    std::memcpy(&value, in_Cell->Data(), sizeof value);
    return value;
}

std::optional<int32_t> CellInt32(const DB::GCell* in_Cell) {
    if (in_Cell == nullptr || in_Cell->Data() == nullptr || in_Cell->Type() != DB::dt_int32) {
        return std::nullopt;
    }
    int32_t value = 0;
    std::memcpy(&value, in_Cell->Data(), sizeof value);
    return value;
}

const DB::GCell* CellAt(const DB::GTable& in_Table, uint32_t in_Row, uint32_t in_Col) {
    const DB::GRow* row = in_Table.Row(in_Row);
    return row ? row->Cell(in_Col) : nullptr;
}

std::string_view TrimTrailingBlanks(std::string_view in_Text) {
    while (!in_Text.empty() && in_Text.back() == ' ') {
        in_Text.remove_suffix(1);
    }
    return in_Text;
}

}  // namespace Orvane::Data

#include "tools/type_inference.h"

#include "tools/cell_text.h"
#include "tools/utf8.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace OrvaneTool {

namespace {

bool IsPlainInt32(const std::string& text) {
    const auto value = ReadInteger(text, true);
    return value && *value >= std::numeric_limits<std::int32_t>::min() &&
           *value <= std::numeric_limits<std::int32_t>::max();
}

bool IsPlainDouble(const std::string& text) {
    const auto number = ReadNumber(text, true);
    if (!number || !std::isfinite(number->value) || number->digits > 15) {
        return false;
    }
    const double magnitude = std::fabs(number->value);
    return magnitude == 0 || magnitude >= DBL_MIN;
}

bool IsWholeSecondTimestamp(const std::string& text) {
    bool fraction = false;
    return ReadTimestamp(text, &fraction).has_value() && !fraction;
}

}  // namespace

ColumnType InferColumnType(const CsvFile& csv, std::size_t column) {
    bool integers = true;
    bool numbers = true;
    bool timestamps = true;
    bool any = false;
    std::size_t longest = 1;
    for (const CsvRecord& record : csv.rows) {
        const std::string& text = record.fields[column];
        if (text.empty()) {
            continue;
        }
        any = true;
        integers = integers && IsPlainInt32(text);
        numbers = numbers && IsPlainDouble(text);
        timestamps = timestamps && IsWholeSecondTimestamp(text);
        longest = std::max(longest, CodePointCount(text));
    }
    if (any && integers) {
        return {ColumnKind::Integer, 0};
    }
    if (any && numbers) {
        return {ColumnKind::Double, 0};
    }
    if (any && timestamps) {
        return {ColumnKind::Timestamp, 0};
    }
    // A longer field is then refused with its row and column by ReadCell.
    return {ColumnKind::Varchar, static_cast<int>(std::min<std::size_t>(longest, kMaxVarcharLength))};
}

}  // namespace OrvaneTool

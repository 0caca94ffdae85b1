#include "interchange/type_inference.h"

#include "interchange/cell_text.h"
#include "interchange/number_text.h"
#include "interchange/utf8_text.h"

#include <algorithm>
#include <limits>

namespace Orvane::Interchange {

namespace {

bool IsPlainInt32(const std::string& text) {
    const auto value = ReadInteger(text, true);
    return value && *value >= std::numeric_limits<std::int32_t>::min() &&
           *value <= std::numeric_limits<std::int32_t>::max();
}

// Written plainly (no "+", no leading zeros), with or without an exponent,
// and kept by a double as the same number: every text that an export
// writes for a finite DOUBLE PRECISION value.
bool IsPlainDouble(const std::string& text) {
    const auto read = ReadFloating<double>(text);
    return read && read->fit == FloatingFit::Kept && ReadNumber(text, true);
}

// Every character of the UTF-8 text is one of Latin-1 (U+0000 to U+00FF):
// its lead bytes are below 0xC4.
bool FitsLatin1(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0xC4; });
}

// A timestamp that TIMESTAMP keeps: no fraction finer than a
// ten-thousandth of a second.
bool IsTimestamp(const std::string& text) {
    bool finer = false;
    return ReadTimestamp(text, nullptr, &finer).has_value() && !finer;
}

bool IsDate(const std::string& text) { return text.size() == 10 && ReadTimestamp(text).has_value(); }

}  // namespace

ColumnType InferColumnType(const CsvFile& csv, std::size_t column) {
    ColumnTypeGuess guess;
    for (const CsvRecord& record : csv.rows) {
        guess.Add(record.fields[column], record.IsNull(column));
    }
    return guess.Result();
}

void ColumnTypeGuess::Add(const std::string& text, bool null) {
    if (null) {
        return;
    }
    m_Any = true;
    m_Integers = m_Integers && IsPlainInt32(text);
    m_Numbers = m_Numbers && IsPlainDouble(text);
    m_Booleans = m_Booleans && ReadBoolean(text).has_value();
    m_Dates = m_Dates && IsDate(text);
    m_Timestamps = m_Timestamps && IsTimestamp(text);
    m_Longest = std::max(m_Longest, CodePointCount(text));
    m_Latin1 = m_Latin1 && FitsLatin1(text);
}

ColumnType ColumnTypeGuess::Result() const {
    if (m_Any) {
        for (const auto& [all, kind] :
             {std::pair{m_Integers, ColumnKind::integer}, std::pair{m_Numbers, ColumnKind::double_precision},
              std::pair{m_Booleans, ColumnKind::boolean}, std::pair{m_Dates, ColumnKind::date},
              std::pair{m_Timestamps, ColumnKind::timestamp}}) {
            if (all) {
                return ColumnType{kind};
            }
        }
    }
    // A longer field is then refused with its row and column by ReadCell.
    ColumnType text{ColumnKind::varying_text};
    text.length = static_cast<int>(std::min<std::size_t>(m_Longest, m_Latin1 ? kMaxVarcharLength : kMaxUnicodeLength));
    text.charSet = m_Latin1 ? 0 : 4;  // NONE, or UTF8
    return text;
}

}  // namespace Orvane::Interchange

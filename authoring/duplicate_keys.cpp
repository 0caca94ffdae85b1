// Finding the first repeated key of a unique index in a data table, and the
// user's names of a save's indices in the engine's words.
#include "authoring/duplicate_keys.h"

#include <bit>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <variant>

namespace Orvane::Data {

namespace {

constexpr std::string_view kTemporaryIndexPrefix = "IX$OV0_";
constexpr std::string_view kUniqueIndex = "unique index \"";

// A value as the database compares it once stored, as text: a kind mark,
// then a canonical text of the value.
std::u16string KeyPart(const Platform::Value& in_Value) {
    return std::visit(
        [](const auto& in_Held) -> std::u16string {
            using Held = std::decay_t<decltype(in_Held)>;
            if constexpr (std::is_same_v<Held, Platform::String> || std::is_same_v<Held, Platform::CharArray>) {
                std::u16string_view text;
                if constexpr (std::is_same_v<Held, Platform::String>) {
                    text = in_Held;
                } else {
                    text = in_Held.chars;
                }
                return u"t" + std::u16string(text.substr(0, text.find_last_not_of(u' ') + 1));
            } else if constexpr (std::is_same_v<Held, float> || std::is_same_v<Held, double>) {
                // The bits of the value, with -0 as 0.
                const double value = in_Held == 0 ? 0.0 : static_cast<double>(in_Held);
                return u"n" + Platform::FromUtf8(std::to_string(std::bit_cast<std::uint64_t>(value)));
            } else if constexpr (std::is_same_v<Held, Platform::Decimal>) {
                // All digits, then without the zeros that do not change the value.
                std::u16string text = in_Held.ToString();
                if (text.find(u'.') != std::u16string::npos) {
                    text.erase(text.find_last_not_of(u'0') + 1);
                    if (text.back() == u'.') {
                        text.pop_back();
                    }
                }
                return u"d" + (text == u"-0" ? std::u16string(u"0") : text);
            } else if constexpr (std::is_same_v<Held, Platform::DateTime>) {
                return u"s" + in_Held.ToString() + u"." + Platform::ToString(int64_t{in_Held.Ticks()});
            } else if constexpr (std::is_same_v<Held, Platform::DBNull>) {
                return u"";
            } else {
                return u"i" + Platform::ToString(static_cast<int64_t>(in_Held));
            }
        },
        in_Value.Raw());
}

// The position of the descriptor that a save builds under this name, if it
// is one of those names.
std::optional<std::size_t> TemporaryIndexPosition(std::string_view in_Name) {
    if (!in_Name.starts_with(kTemporaryIndexPrefix)) {
        return std::nullopt;
    }
    const std::size_t underscore = in_Name.rfind('_');
    if (underscore < kTemporaryIndexPrefix.size() || underscore + 1 == in_Name.size()) {
        return std::nullopt;
    }
    std::size_t position = 0;
    for (const char c : in_Name.substr(underscore + 1)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        position = position * 10 + static_cast<std::size_t>(c - '0');
    }
    return position;
}

bool IsNameCharacter(char in_Char) {
    return (in_Char >= 'A' && in_Char <= 'Z') || (in_Char >= 'a' && in_Char <= 'z') ||
           (in_Char >= '0' && in_Char <= '9') || in_Char == '_' || in_Char == '$';
}

}  // namespace

std::optional<int> FirstRepeatedKey(const Platform::DataTable& in_Table, const DataIndex& in_Index) {
    std::vector<int> positions;
    for (const Platform::String& name : *in_Index.Columns()) {
        const int position = in_Table.Columns().IndexOf(name);
        if (position < 0) {
            return std::nullopt;
        }
        positions.push_back(position);
    }
    if (positions.empty()) {
        return std::nullopt;
    }
    std::unordered_set<std::u16string> seen;
    for (int r = 0; r < in_Table.Rows().Count(); ++r) {
        std::u16string key;
        bool hasNull = false;
        for (const int position : positions) {
            const Platform::Value value = in_Table.Rows()[r][position];
            hasNull = hasNull || value.IsNull();
            // Each part with its length in front, so that no two keys of
            // other parts meet.
            const std::u16string part = KeyPart(value);
            key += static_cast<char16_t>(part.size() >> 16);
            key += static_cast<char16_t>(part.size() & 0xFFFF);
            key += part;
        }
        if (!hasNull && !seen.insert(std::move(key)).second) {
            return r;
        }
    }
    return std::nullopt;
}

std::string WithUserIndexNames(std::string_view in_Text, const std::vector<std::shared_ptr<DataIndex>>* in_Indices) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = in_Text.find(kTemporaryIndexPrefix); at != std::string_view::npos;
         at = in_Text.find(kTemporaryIndexPrefix, from)) {
        std::size_t end = at;
        while (end < in_Text.size() && IsNameCharacter(in_Text[end])) {
            ++end;
        }
        const std::optional<std::size_t> position = TemporaryIndexPosition(in_Text.substr(at, end - at));
        out += in_Text.substr(from, at - from);
        if (position && in_Indices != nullptr && *position < in_Indices->size() && (*in_Indices)[*position]) {
            out += Platform::ToUtf8(Platform::ToUpper((*in_Indices)[*position]->Name()));
        } else {
            out += in_Text.substr(at, end - at);
        }
        from = end;
    }
    out += in_Text.substr(from);
    return out;
}

DataException DuplicateKeyFailure(const Platform::DataTable& in_Table,
                                  const std::vector<std::shared_ptr<DataIndex>>* in_Indices,
                                  std::string_view in_EngineText) {
    const std::string text = WithUserIndexNames(in_EngineText, in_Indices);
    // The index the engine names ("... in unique index "NAME"; ...").
    Platform::String named;
    if (const std::size_t at = text.find(kUniqueIndex); at != std::string::npos) {
        const std::size_t start = at + kUniqueIndex.size();
        const std::size_t end = text.find('"', start);
        if (end != std::string::npos) {
            named = Platform::FromUtf8(text.substr(start, end - start));
        }
    }
    const DataIndex* index = nullptr;
    std::optional<int> row;
    if (in_Indices != nullptr) {
        for (const auto& candidate : *in_Indices) {
            if (candidate && candidate->Unique() && Platform::ToUpper(candidate->Name()) == named) {
                index = candidate.get();
                row = FirstRepeatedKey(in_Table, *candidate);
            }
        }
        for (const auto& candidate : *in_Indices) {
            if (index == nullptr && candidate && candidate->Unique()) {
                if (const auto repeated = FirstRepeatedKey(in_Table, *candidate)) {
                    index = candidate.get();
                    row = repeated;
                }
            }
        }
    }
    DataException error(row.value_or(-1), DBError::err_duplicate_key);
    error.SetIndexName(index != nullptr ? index->Name() : named);
    error.SetDetail(text);
    return error;
}

}  // namespace Orvane::Data

#include "studio/duplicate_key.h"

#include "studio/cell_conversion.h"

#include <QString>

#include <unordered_set>
#include <vector>

namespace Platform = Orvane::Platform;

namespace Studio {

std::optional<int> FirstRepeatedKey(const Platform::DataTable& table, const Orvane::Data::DataIndex& index) {
    std::vector<int> positions;
    for (const Platform::String& name : *index.Columns()) {
        const int position = table.Columns().IndexOf(name);
        if (position < 0)
            return std::nullopt;
        positions.push_back(position);
    }
    if (positions.empty())
        return std::nullopt;
    // A key as the exact texts of its values (distinct values of one column
    // have distinct exact texts), split by a character no value holds.
    std::unordered_set<std::u16string> seen;
    for (int r = 0; r < table.Rows().Count(); ++r) {
        std::u16string key;
        bool hasNull = false;
        for (int position : positions) {
            const Platform::Value& value = table.Rows()[r][position];
            hasNull = hasNull || value.IsNull();
            key += TextOf(value).toStdU16String();
            key += u'\0';
        }
        if (!hasNull && !seen.insert(key).second)
            return r;
    }
    return std::nullopt;
}

}  // namespace Studio

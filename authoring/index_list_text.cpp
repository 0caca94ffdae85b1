// Writing and reading the one-text form of a save's index definitions that its record keeps.
#include "authoring/index_list_text.h"

#include "authoring/sql_text.h"

namespace Orvane::Data {

namespace {

// Splits in_Text at every in_Separator; an empty text gives no parts.
std::vector<std::u16string_view> Split(std::u16string_view in_Text, std::u16string_view in_Separator) {
    std::vector<std::u16string_view> parts;
    if (in_Text.empty()) {
        return parts;
    }
    size_t start = 0;
    for (;;) {
        const size_t end = in_Text.find(in_Separator, start);
        parts.push_back(in_Text.substr(start, end == std::u16string_view::npos ? end : end - start));
        if (end == std::u16string_view::npos) {
            return parts;
        }
        start = end + in_Separator.size();
    }
}

}  // namespace

std::optional<Platform::String> IndexListText(const std::vector<std::shared_ptr<DataIndex>>& in_Indices) {
    Platform::String text;
    for (const auto& index : in_Indices) {
        if (index == nullptr || !IsPlainIdentifier(index->Name()) || index->Columns() == nullptr ||
            index->Columns()->empty()) {
            return std::nullopt;
        }
        if (!text.empty()) {
            text += u';';
        }
        text += index->Unique() ? u"U" : u"N";
        text += index->Descending() ? u"D " : u" ";
        text += index->Name() + u" (";
        bool first = true;
        for (const auto& column : *index->Columns()) {
            if (!IsPlainIdentifier(column)) {
                return std::nullopt;
            }
            if (!first) {
                text += u", ";
            }
            text += column;
            first = false;
        }
        text += u')';
    }
    return text;
}

std::optional<std::vector<std::shared_ptr<DataIndex>>> ParseIndexListText(const Platform::String& in_Text) {
    std::vector<std::shared_ptr<DataIndex>> indices;
    for (std::u16string_view entry : Split(in_Text, u";")) {
        const bool descending = entry.size() > 1 && entry[1] == u'D';
        const size_t head = descending ? 3 : 2;
        if (entry.size() < head + 4 || (entry[0] != u'U' && entry[0] != u'N') || entry[head - 1] != u' ' ||
            entry.back() != u')') {
            return std::nullopt;
        }
        const size_t open = entry.find(u" (", head);
        if (open == std::u16string_view::npos) {
            return std::nullopt;
        }
        const std::u16string_view name = entry.substr(head, open - head);
        if (!IsPlainIdentifier(name)) {
            return std::nullopt;
        }
        auto columns = std::make_shared<DataIndex::StringList>();
        for (std::u16string_view column : Split(entry.substr(open + 2, entry.size() - open - 3), u", ")) {
            if (!IsPlainIdentifier(column)) {
                return std::nullopt;
            }
            columns->emplace_back(column);
        }
        if (columns->empty()) {
            return std::nullopt;
        }
        indices.push_back(std::make_shared<DataIndex>(Platform::String(name), std::move(columns), entry[0] == u'U'));
        indices.back()->SetDescending(descending);
    }
    return indices;
}

}  // namespace Orvane::Data

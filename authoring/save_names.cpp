// The names of a save's temporary table and indices, and the test that tells such names from the user's.
#include "authoring/save_names.h"

#include <algorithm>

namespace Orvane::Data {

namespace {

constexpr std::u16string_view kSuffix = u"_NEW$OV";
constexpr std::u16string_view kAttachmentPrefix = u"NEW$OV_";
constexpr std::u16string_view kIndexPrefix = u"IX$OV0_";

bool AllDigits(std::u16string_view in_Text) {
    return !in_Text.empty() &&
           std::all_of(in_Text.begin(), in_Text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

Platform::String Number(int64_t in_Value) { return Platform::ToString(in_Value); }

}  // namespace

std::vector<Platform::String> TemporaryNameCandidates(const Platform::String& in_Table, int32_t in_Attachment) {
    std::vector<Platform::String> names;
    if (in_Table.size() + kSuffix.size() + 1 <= kMaxNameLength) {
        for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
            names.push_back(in_Table + Platform::String(kSuffix) + digit);
        }
    }
    names.push_back(Platform::String(kAttachmentPrefix) + Number(in_Attachment));
    return names;
}

bool IsTemporaryName(std::u16string_view in_Name) {
    const Platform::String name = Platform::ToUpper(Platform::String(in_Name));
    if (name.size() > kSuffix.size() + 1 &&
        name.compare(name.size() - kSuffix.size() - 1, kSuffix.size(), kSuffix) == 0 &&
        AllDigits(std::u16string_view(name).substr(name.size() - 1))) {
        return true;
    }
    return name.starts_with(kAttachmentPrefix) && AllDigits(std::u16string_view(name).substr(kAttachmentPrefix.size()));
}

bool IsTemporaryNameOf(const Platform::String& in_Temp, const Platform::String& in_Table) {
    const Platform::String temp = Platform::ToUpper(in_Temp);
    const Platform::String table = Platform::ToUpper(in_Table);
    if (temp == table) {
        return true;
    }
    if (temp.starts_with(kAttachmentPrefix)) {
        return AllDigits(std::u16string_view(temp).substr(kAttachmentPrefix.size()));
    }
    return temp.size() == table.size() + kSuffix.size() + 1 && temp.starts_with(table) &&
           std::u16string_view(temp).substr(table.size(), kSuffix.size()) == kSuffix &&
           AllDigits(temp.substr(temp.size() - 1));
}

Platform::String TemporaryIndexName(int32_t in_Attachment, size_t in_Position) {
    return Platform::String(kIndexPrefix) + Number(in_Attachment) + u"_" + Number(static_cast<int64_t>(in_Position));
}

bool IsTemporaryIndexName(std::u16string_view in_Name) {
    return Platform::ToUpper(Platform::String(in_Name)).starts_with(kIndexPrefix);
}

}  // namespace Orvane::Data

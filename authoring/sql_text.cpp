// The statement builder: plain identifiers, literals with their quotes doubled, and the writability of the whole.
#include "authoring/sql_text.h"

#include "core/text_rules.h"

namespace Orvane::Data {

namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

bool IsPlainIdentifier(std::u16string_view in_Name) {
    if (in_Name.empty() || !IsAsciiLetter(in_Name.front())) {
        return false;
    }
    for (char16_t c : in_Name) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != u'_' && c != u'$') {
            return false;
        }
    }
    return true;
}

std::optional<Platform::String> QuoteLiteral(std::u16string_view in_Text, char16_t in_Delimiter) {
    for (char16_t c : in_Text) {
        if (c == 0 || c > 0xFF) {
            return std::nullopt;
        }
    }
    Platform::String out(1, in_Delimiter);
    Vendra::AppendQuoteDoubled(out, in_Text, in_Delimiter);
    out.push_back(in_Delimiter);
    return out;
}

SqlText& SqlText::Raw(std::u16string_view in_Text) {
    m_Text += in_Text;
    return *this;
}

SqlText& SqlText::Identifier(std::u16string_view in_Name) {
    if (IsPlainIdentifier(in_Name)) {
        m_Text += in_Name;
    } else {
        m_Writable = false;
    }
    return *this;
}

SqlText& SqlText::Literal(std::u16string_view in_Text, char16_t in_Delimiter) {
    if (auto quoted = QuoteLiteral(in_Text, in_Delimiter)) {
        m_Text += *quoted;
    } else {
        m_Writable = false;
    }
    m_Quoted = true;
    m_Writable = m_Writable && !m_DatabaseDialect;
    return *this;
}

SqlText& SqlText::InDatabaseDialect() {
    m_DatabaseDialect = true;
    m_Writable = m_Writable && !m_Quoted;
    return *this;
}

SqlText& SqlText::CatalogName(const Platform::String& in_Name) { return Literal(Platform::ToUpper(in_Name), u'"'); }

SqlText& SqlText::Append(const SqlText& in_Other) {
    m_Text += in_Other.m_Text;
    m_Quoted = m_Quoted || in_Other.m_Quoted;
    m_DatabaseDialect = m_DatabaseDialect || in_Other.m_DatabaseDialect;
    m_Writable = m_Writable && in_Other.m_Writable && !(m_Quoted && m_DatabaseDialect);
    return *this;
}

}  // namespace Orvane::Data

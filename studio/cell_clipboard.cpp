#include "studio/cell_clipboard.h"

#include <algorithm>
#include <stdexcept>

namespace Studio {

namespace {

QString Field(const std::optional<QString>& field) {
    if (!field)
        return {};
    const QString& text = *field;
    const bool quoted =
        text.isEmpty() || std::any_of(text.begin(), text.end(), [](QChar c) {
            return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('"');
        });
    if (!quoted)
        return text;
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

}  // namespace

QString TabSeparated(const CellTexts& cells) {
    QString out;
    for (const auto& row : cells) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += QLatin1Char('\t');
            out += Field(row[c]);
        }
        out += QLatin1Char('\n');
    }
    return out;
}

CellTexts ReadTabSeparated(const QString& text) {
    CellTexts rows;
    std::vector<std::optional<QString>> row;
    std::optional<QString> field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto endField = [&] {
        row.push_back(std::move(field));
        field.reset();
    };
    auto endRow = [&] {
        endField();
        rows.push_back(std::move(row));
        row.clear();
    };
    bool rowStarted = false;
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') && !field) {
            // A quoted field: to the closing quote, doubled quotes being one.
            QString value;
            ++i;
            for (;;) {
                if (i >= n)
                    throw std::runtime_error("a quoted field is not closed");
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        value += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            field = value;
            rowStarted = true;
            continue;
        }
        if (c == QLatin1Char('\t')) {
            endField();
            rowStarted = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRow();
            rowStarted = false;
        } else {
            if (!field)
                field.emplace();
            field->append(c);
            rowStarted = true;
        }
        ++i;
    }
    if (rowStarted)
        endRow();
    return rows;
}

}  // namespace Studio

#include "studio/row_view.h"

#include "studio/cell_conversion.h"
#include "studio/task_progress.h"

#include <orvane/platform/decimal.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace Platform = Orvane::Platform;

namespace Studio {

namespace {

// A row's sort key: nulls first, then numbers (and dates, as one number),
// then texts.
struct SortKey {
    int rank = 0;
    double number = 0;
    QString text;
};

// A number as a key; NaN (which another program's table may hold) sorts
// after every number, so that the order stays strict.
SortKey NumberKey(double number) {
    return {1, std::isnan(number) ? std::numeric_limits<double>::infinity() : number, {}};
}

SortKey KeyOf(const Platform::Value& value) {
    switch (value.Kind()) {
        case Platform::DataType::Object: return {0, 0, {}};
        case Platform::DataType::Int16: return {1, static_cast<double>(value.AsInt16()), {}};
        case Platform::DataType::Int32: return {1, static_cast<double>(value.AsInt32()), {}};
        case Platform::DataType::UInt32: return {1, static_cast<double>(value.AsUInt32()), {}};
        case Platform::DataType::Single: return NumberKey(value.AsSingle());
        case Platform::DataType::Double: return NumberKey(value.AsDouble());
        case Platform::DataType::Decimal: return {1, value.AsDecimal().ToDouble(), {}};
        case Platform::DataType::Boolean: return {1, value.AsBoolean() ? 1.0 : 0.0, {}};
        case Platform::DataType::DateTime: {
            const Platform::DateTime& t = value.AsDateTime();
            const double day = ((t.Year() * 13.0 + t.Month()) * 32.0 + t.Day());
            return {1, ((day * 24 + t.Hour()) * 60 + t.Minute()) * 60 + t.Second() + t.Millisecond() / 1000.0, {}};
        }
        case Platform::DataType::String: return {2, 0, QString::fromStdU16String(value.AsString())};
        default: return {2, 0, TextOf(value)};
    }
}

bool Before(const SortKey& a, const SortKey& b) {
    if (a.rank != b.rank)
        return a.rank < b.rank;
    if (a.rank == 1)
        return a.number < b.number;
    if (a.rank == 2) {
        const int folded = a.text.compare(b.text, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.text < b.text;
    }
    return false;
}

// How often the long loops look at the progress.
constexpr int kStep = 4096;

}  // namespace

bool CellMatches(const Platform::Value& value, const QString& filter) {
    if (value.IsNull())
        return false;
    if (value.Kind() == Platform::DataType::String) {
        const Platform::String& text = value.AsString();
        return QStringView(text).contains(filter, Qt::CaseInsensitive);
    }
    return TextOf(value).contains(filter, Qt::CaseInsensitive);
}

std::vector<int> ViewRows(const Platform::DataTable& table, const ViewSpec& spec, TaskProgress* progress) {
    const int count = table.Rows().Count();
    auto report = [progress](const QString& text, double fraction) {
        if (progress != nullptr)
            progress->Report(text, fraction);
    };
    std::vector<int> rows(static_cast<size_t>(count));
    std::iota(rows.begin(), rows.end(), 0);
    if (spec.sortColumn >= 0 && spec.sortColumn < table.Columns().Count()) {
        std::vector<SortKey> keys(static_cast<size_t>(count));
        for (int r = 0; r < count; ++r) {
            if (r % kStep == 0)
                report(QStringLiteral("Reading the sort keys..."), 0.4 * r / count);
            keys[static_cast<size_t>(r)] = KeyOf(table.Rows()[r][spec.sortColumn]);
        }
        report(QStringLiteral("Sorting %1 rows...").arg(count), -1);
        long comparisons = 0;
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            if (++comparisons % (kStep * 16) == 0 && progress != nullptr)
                progress->ThrowIfCancelled();
            const SortKey& x = keys[static_cast<size_t>(a)];
            const SortKey& y = keys[static_cast<size_t>(b)];
            return spec.descending ? Before(y, x) : Before(x, y);
        });
    }
    if (spec.filter.isEmpty())
        return rows;
    const int columns = table.Columns().Count();
    std::vector<int> shown;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i % kStep == 0)
            report(QStringLiteral("Filtering %1 rows...").arg(count), 0.5 + 0.5 * static_cast<double>(i) / count);
        const Platform::DataRow& row = table.Rows()[rows[i]];
        bool match = false;
        for (int c = 0; c < columns && !match; ++c) {
            if (spec.filterColumn < 0 || spec.filterColumn == c)
                match = CellMatches(row[c], spec.filter);
        }
        if (match)
            shown.push_back(rows[i]);
    }
    return shown;
}

}  // namespace Studio

#include "report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "bench_rows.h"

namespace Bench {

namespace {

std::string Format(const char* in_Format, double in_Value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, in_Format, in_Value);
    return buffer;
}

double Rate(const Measurement& in_M) { return in_M.seconds > 0 ? in_M.items / in_M.seconds : 0; }

double MiB(std::uint64_t in_Bytes) { return in_Bytes / (1024.0 * 1024.0); }

// The group's limit of the same layout and size, or the peer that the case
// names as doing the same work.
const CaseResult* LimitOf(const std::vector<CaseResult>& in_Results, const CaseResult& in_Of) {
    const std::string& named = in_Of.benchCase->limitCase;
    for (const CaseResult& r : in_Results) {
        const bool isLimit = named.empty() ? r.benchCase->limit : r.benchCase->name == named;
        if (r.benchCase->group == in_Of.benchCase->group && isLimit && r.rows == in_Of.rows &&
            r.layout == in_Of.layout && r.measurement)
            return &r;
    }
    return nullptr;
}

const char* Unit(Group in_Group) { return in_Group == Group::Image ? "pixels/s" : "rows/s"; }

}  // namespace

void PrintReport(std::ostream& out, const std::vector<CaseResult>& in_Results) {
    std::map<std::pair<const Layout*, std::int64_t>, std::uint64_t> valueBytes;
    const Layout* section = nullptr;
    for (const CaseResult& r : in_Results) {
        const Case& c = *r.benchCase;
        if (r.layout != section) {
            section = r.layout;
            out << (&r == &in_Results.front() ? "" : "\n") << "### " << section->title << " (table " << section->table
                << ", " << RowBlockBytes(*section) << " bytes a row block)\n\n"
                << "| group | case | rows | seconds | rate | x limit | peak mem delta (MiB) | mem / value bytes "
                   "| mem / row blocks | kept after (MiB) | stored table |\n"
                << "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
        }
        out << "| " << GroupName(c.group) << " | " << c.name << " | " << (r.rows ? std::to_string(r.rows) : "-")
            << " | ";
        if (!r.measurement) {
            out << "failed: " << r.error << " | | | | | | | |\n";
            continue;
        }
        const Measurement& m = *r.measurement;
        out << Format("%.4g", m.seconds) << " | " << Format("%.4g", Rate(m)) << " " << Unit(c.group) << " | ";
        const CaseResult* limit = LimitOf(in_Results, r);
        if (c.limit)
            out << "limit";
        else if (c.diagnostic)
            out << "n/a";
        else if (limit)
            out << Format("%.2f", Rate(m) / Rate(*limit->measurement));
        else if (!c.limitCase.empty())
            out << "no " << c.limitCase;
        out << " | " << Format("%.1f", MiB(m.peakDeltaBytes)) << " | ";
        if (c.group == Group::Load && r.rows > 0) {
            auto key = std::make_pair(r.layout, r.rows);
            if (!valueBytes.count(key))
                valueBytes[key] = ValueBytes(*r.layout, r.rows);
            out << Format("%.2f", static_cast<double>(m.peakDeltaBytes) / valueBytes[key]) << " | "
                << Format("%.2f", static_cast<double>(m.peakDeltaBytes) / (r.rows * RowBlockBytes(*r.layout)));
        } else {
            out << " |";
        }
        out << " | " << Format("%.1f", MiB(m.keptBytes)) << " | " << (m.stored ? m.storedTable.Text() : "") << " |\n";
    }

    // The bytes of the values themselves, which "mem / value bytes" divides by.
    out << "\n| layout | rows | bytes of the values (MiB) |\n|---|---:|---:|\n";
    for (const auto& [key, bytes] : valueBytes)
        out << "| " << key.first->name << " | " << key.second << " | " << Format("%.1f", MiB(bytes)) << " |\n";

    // Growth from the smallest size to the largest, per sized case.
    std::map<std::string, std::vector<const CaseResult*>> byCase;
    std::vector<std::string> order;
    for (const CaseResult& r : in_Results) {
        if (!r.benchCase->sized || !r.measurement)
            continue;
        const std::string key =
            r.layout->name + ", " + std::string(GroupName(r.benchCase->group)) + ": " + r.benchCase->name;
        if (!byCase.count(key))
            order.push_back(key);
        byCase[key].push_back(&r);
    }
    out << "\n| case | rows from | rows to | time per row, to / from | peak mem, to / from | rows, to / from |\n"
        << "|---|---:|---:|---:|---:|---:|\n";
    for (const std::string& name : order) {
        auto& list = byCase[name];
        auto [small, large] =
            std::minmax_element(list.begin(), list.end(), [](auto* a, auto* b) { return a->rows < b->rows; });
        if ((*small)->rows == (*large)->rows)
            continue;
        const Measurement& s = *(*small)->measurement;
        const Measurement& l = *(*large)->measurement;
        const double perRowSmall = s.seconds / s.items;
        const double perRowLarge = l.seconds / l.items;
        out << "| " << name << " | " << (*small)->rows << " | " << (*large)->rows << " | "
            << Format("%.2f", perRowLarge / perRowSmall) << " | "
            << (s.peakDeltaBytes ? Format("%.1f", static_cast<double>(l.peakDeltaBytes) / s.peakDeltaBytes) : "-")
            << " | " << Format("%.0f", static_cast<double>((*large)->rows) / (*small)->rows) << " |\n";
    }
}

}  // namespace Bench

#include "studio/table_reshape.h"

#include "studio/cell_conversion.h"
#include "studio/task_progress.h"

#include <orvane/platform/exceptions.h>
#include <orvane/platform/string.h>

#include <stdexcept>
#include <string>

namespace Platform = Orvane::Platform;

namespace Studio {

namespace {

bool SameType(const Platform::DataColumn& a, const Platform::DataColumn& b) {
    return a.GetDataType() == b.GetDataType() && a.MaxLength() == b.MaxLength() && a.Unicode() == b.Unicode();
}

}  // namespace

std::vector<ColumnPlan> SamePlan(const Platform::DataTable& table) {
    std::vector<ColumnPlan> plan;
    for (int c = 0; c < table.Columns().Count(); ++c)
        plan.push_back({table.Columns()[c], c});
    return plan;
}

Platform::DataTable Reshaped(const Platform::DataTable& table, const std::vector<ColumnPlan>& plan,
                             const std::vector<bool>& keepRow, TaskProgress* progress) {
    Platform::DataTable result(table.TableName());
    for (const ColumnPlan& entry : plan)
        result.Columns().Add(entry.column);
    const int count = table.Rows().Count();
    for (int r = 0; r < count; ++r) {
        if (progress != nullptr && r % 4096 == 0)
            progress->Report(QStringLiteral("Copying the rows..."), static_cast<double>(r) / count);
        if (r < static_cast<int>(keepRow.size()) && !keepRow[r])
            continue;
        const Platform::DataRow& old = table.Rows()[r];
        Platform::DataRow row = result.NewRow();
        for (int c = 0; c < static_cast<int>(plan.size()); ++c) {
            const ColumnPlan& entry = plan[c];
            if (entry.source < 0)
                continue;
            const Platform::Value& value = old[entry.source];
            try {
                if (SameType(entry.column, table.Columns()[entry.source]))
                    row.Set(c, value);
                else
                    row.Set(c, ValueFromText(TextOf(value), entry.column));
            } catch (const std::exception& error) {
                throw std::runtime_error("row " + std::to_string(r + 1) + ", column " +
                                         Platform::ToUtf8(entry.column.ColumnName()) + ": " + error.what());
            }
        }
        result.Rows().Add(std::move(row));
    }
    return result;
}

}  // namespace Studio

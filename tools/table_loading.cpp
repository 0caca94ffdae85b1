#include "tools/table_loading.h"
#include "interchange/stop_request.h"

#include "interchange/database_failure.h"
#include "tools/interruption.h"
#include "tools/progress_bar.h"
#include "interchange/interchange_error.h"

#include <orvane/platform/string.h>

#include <fmt/format.h>

#include <algorithm>

namespace Platform = Orvane::Platform;

namespace OrvaneTool {

using namespace Orvane::Interchange;

std::unique_ptr<Platform::DataTable> LoadTable(Orvane::Data::GAuthoring& database, const std::string& path,
                                               const std::string& table, std::optional<std::uint32_t> rows) {
    StopRequest::ThrowIfRequested();
    Interruption::Activity activity(fmt::format("loading table {} of {}", table, path));
    try {
        ProgressBar progress("Loading " + table);
        return rows ? database.FirstRows(Platform::FromUtf8(table), *rows, progress.Callback())
                    : database.Table(Platform::FromUtf8(table), progress.Callback());
    } catch (const Platform::Exception& error) {
        throw InterchangeError(fmt::format("{}: table {} cannot be loaded: {}", path, table, FailureText(error, path)));
    }
}

std::vector<Platform::DataColumn> LoadColumns(Orvane::Data::GAuthoring& database, const std::string& path,
                                              const std::string& table) {
    StopRequest::ThrowIfRequested();
    Interruption::Activity activity(fmt::format("reading the columns of table {} of {}", table, path));
    try {
        return database.Columns(Platform::FromUtf8(table));
    } catch (const Platform::Exception& error) {
        throw InterchangeError(
            fmt::format("{}: the columns of table {} cannot be read: {}", path, table, FailureText(error, path)));
    }
}

}  // namespace OrvaneTool

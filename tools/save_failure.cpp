#include "tools/save_failure.h"

#include "interchange/database_failure.h"

#include <fmt/format.h>

namespace Platform = Orvane::Platform;

namespace OrvaneTool {

using namespace Orvane::Interchange;

namespace {

using Orvane::Data::DBError;
using Orvane::Data::DBErrorText;
using Orvane::Data::SaveOutcome;

// A row that the engine refused for one of its values, or that the library
// refused before sending it (then without any word of the engine).
bool RefusedForItsValues(const FailureCause& cause) {
    return cause.cause == EngineCause::ValueRefused || cause.text.empty();
}

std::string WhatFailed(const Orvane::Data::DataException& error, const SaveAttempt& attempt,
                       const FailureCause& cause) {
    const int position = error.RowId();
    const std::string notSaved = fmt::format("{}: table {} was not saved", attempt.file, attempt.table);
    auto because = [&](const std::string& fallback) { return cause.text.empty() ? fallback : cause.text; };
    switch (error.ErrorState()) {
        case DBError::err_invalid_data_in_record:
            if (position >= 0 && static_cast<std::size_t>(position) < attempt.lines.size()) {
                const std::size_t line = attempt.lines[position];
                if (cause.cause != EngineCause::Cancelled && RefusedForItsValues(cause)) {
                    return fmt::format("{}, line {} (row {}): {}", attempt.csvPath, line, position + 1,
                                       because("the database refused the row"));
                }
                return fmt::format("{}: {} while storing row {} (line {} of {})", notSaved, cause.text, position + 1,
                                   line, attempt.csvPath);
            }
            break;
        case DBError::err_invalid_data_in_index:
            if (cause.cause == EngineCause::Cancelled) {
                break;
            }
            if (position >= 0 && static_cast<std::size_t>(position) < attempt.indexNames.size()) {
                return fmt::format("{}: the database refused index {}: {}", attempt.file, attempt.indexNames[position],
                                   because("the engine gave no reason"));
            }
            return fmt::format("{}: a unique index of table {} would hold duplicate values", attempt.file,
                               attempt.table);
        case DBError::err_duplicate_key:
            // The library found the row whose key repeats an earlier row's;
            // the engine's words give the key.
            if (position >= 0 && static_cast<std::size_t>(position) < attempt.lines.size()) {
                return fmt::format("{}, line {} (row {}): its key repeats an earlier row's in unique index {}: {}",
                                   attempt.csvPath, attempt.lines[position], position + 1,
                                   Platform::ToUtf8(error.IndexName()), because("the engine gave no reason"));
            }
            return fmt::format("{}: unique index {} would hold one key twice: {}", notSaved,
                               Platform::ToUtf8(error.IndexName()), because("the engine gave no reason"));
        case DBError::err_cant_begin_saving:
            if (cause.text.empty()) {
                // The library refuses these without a statement, so the
                // engine has nothing to say.
                return fmt::format(
                    "{}: the save could not begin, and the engine reported no cause: another save "
                    "of table {} is under way, or another database object depends on the table (a "
                    "view, a procedure, a constraint)",
                    notSaved, attempt.table);
            }
            return fmt::format("{}: the save could not begin: {}", notSaved, cause.text);
        default: break;
    }
    return fmt::format("{}: {}", notSaved, because(DBErrorText(error.ErrorState())));
}

}  // namespace

std::string SaveFailureMessage(const Orvane::Data::DataException& error, const SaveAttempt& attempt) {
    const FailureCause cause = CauseOf(error, attempt.file);
    if (error.Outcome() == SaveOutcome::so_new_table) {
        return fmt::format(
            "{}: table {}: the save stopped after its point of no return: {}; the old table is gone "
            "and the new one is complete in the file, and its last step is done at the next open of "
            "the database",
            attempt.file, attempt.table, cause.text.empty() ? DBErrorText(error.ErrorState()) : cause.text);
    }
    return WhatFailed(error, attempt, cause) + "; nothing was changed";
}

std::string SaveFailureMessage(const Platform::Exception& error, const SaveAttempt& attempt) {
    // The library raises these before the point of no return, where a
    // failure leaves the old table as it was.
    return fmt::format("{}: table {} was not saved: {}; nothing was changed", attempt.file, attempt.table,
                       CauseText(error, attempt.file, error.what()));
}

}  // namespace OrvaneTool

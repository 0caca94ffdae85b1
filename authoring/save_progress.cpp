#include "authoring/save_progress.h"

#include <algorithm>

#include <orvane/authoring/data_exception.h>

namespace Orvane::Data {

namespace {

// The fractions of the steps: the rows take most of a save's time.
constexpr float kRowsStart = 0.05f;
constexpr float kRowsEnd = 0.85f;
constexpr float kIndicesEnd = 0.9f;
constexpr float kCommitting = 0.9f;
constexpr float kReplacing = 0.92f;

}  // namespace

SaveProgressReport::SaveProgressReport(const GAuthoring::SaveProgress& in_Progress, const std::atomic<bool>& in_Cancel,
                                       int in_Rows, int in_Indices)
    : m_Progress(in_Progress), m_Cancel(in_Cancel), m_Rows(in_Rows), m_Indices(in_Indices) {}

DataException CancelledFailure(DBError in_Error) {
    DataException error(in_Error);
    error.SetDetail("operation was cancelled");
    return error;
}

void SaveProgressReport::ThrowIfCancelled() const {
    if (m_Cancel.load(std::memory_order_relaxed)) {
        throw CancelledFailure(DBError::err_saving_table);
    }
}

void SaveProgressReport::Report(std::u16string_view in_Text, float in_Fraction, bool in_Cancellable) {
    ThrowIfCancelled();
    if (m_Progress) {
        m_Reported = std::max(m_Reported, in_Fraction);
        m_Progress(Platform::String(in_Text), m_Reported, in_Cancellable);
    }
    ThrowIfCancelled();
}

void SaveProgressReport::Preparing() { Report(u"Preparing...", 0.0f, true); }

void SaveProgressReport::RowsWritten(int in_Written) {
    const int step = m_Rows <= 0 ? 1000 : static_cast<int>(static_cast<long long>(in_Written) * 1000 / m_Rows);
    if (step == m_RowsStep) {
        ThrowIfCancelled();
        return;
    }
    m_RowsStep = step;
    Report(u"Writing rows...", kRowsStart + (kRowsEnd - kRowsStart) * static_cast<float>(step) / 1000.0f, true);
}

void SaveProgressReport::CreatingIndex(int in_Position) {
    const float share = m_Indices <= 0 ? 0.0f : static_cast<float>(in_Position) / static_cast<float>(m_Indices);
    Report(u"Creating indices...", kRowsEnd + (kIndicesEnd - kRowsEnd) * share, true);
}

void SaveProgressReport::Committing(bool in_Final) { Report(u"Committing...", kCommitting, !in_Final); }

void SaveProgressReport::Replacing() { Report(u"Replacing the table...", kReplacing, false); }

}  // namespace Orvane::Data

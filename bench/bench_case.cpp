#include "bench_case.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <malloc.h>

#include "fb_client.h"
#include "memory_probe.h"

namespace Bench {

std::vector<Case>& Registry() {
    static std::vector<Case> cases;
    return cases;
}

const char* GroupName(Group in_Group) {
    switch (in_Group) {
        case Group::Setup: return "setup";
        case Group::Load: return "load";
        case Group::Save: return "save";
        case Group::Serialize: return "serialize";
        case Group::Deserialize: return "deserialize";
        case Group::Image: return "image";
    }
    return "?";
}

std::filesystem::path CaseContext::FixtureFile() const {
    return m_RunDir / ("fixture_" + m_Layout.name + "_" + std::to_string(m_Rows) + ".fdb");
}

std::string CaseContext::DatabaseName(const std::filesystem::path& in_File) const {
    const std::string path = std::filesystem::absolute(in_File).string();
    return m_Server.empty() ? path : m_Server + ":" + path;
}

void CaseContext::CheckStored(const RowStore& in_Rows, const std::filesystem::path& in_File) {
    const TableSummary expected = Summarize(in_Rows);
    Fb::Database db = Fb::Database::Attach(DatabaseName(in_File));
    const TableSummary stored = SummarizeStored(db, m_Layout);
    if (!(stored == expected))
        throw std::runtime_error("the stored table differs from the rows saved: " + stored.Text() + " instead of " +
                                 expected.Text());
    m_Result.stored = true;
    m_Result.storedTable = stored;
}

void CaseContext::Measure(std::uint64_t in_Items, const std::function<void()>& in_Prepare,
                          const std::function<void()>& in_Operation) {
    double best = 0;
    for (int rep = 0; rep < m_Reps; ++rep) {
        in_Prepare();
        // Memory that the set-up freed goes back to the system, so that the
        // operation's own growth shows instead of hiding in reused blocks.
        malloc_trim(0);
        const std::uint64_t before = Memory::ResidentBytes();
        Memory::ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        in_Operation();
        const auto stop = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(stop - start).count();
        // Memory counts the first repetition: later ones reuse what the
        // allocator kept from it.
        if (rep == 0) {
            const std::uint64_t peak = Memory::PeakBytes();
            m_Result.peakDeltaBytes = peak > before ? peak - before : 0;
            const std::uint64_t after = Memory::ResidentBytes();
            m_Result.keptBytes = after > before ? after - before : 0;
        }
        best = rep == 0 ? seconds : std::min(best, seconds);
    }
    m_Result.seconds = best;
    m_Result.items = in_Items;
    m_Measured = true;
}

}  // namespace Bench

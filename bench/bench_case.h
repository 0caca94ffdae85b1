#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_rows.h"
#include "stored_table.h"

// The benchmark cases and what one run of a case measures. Every case runs in
// a child process of its own (see child_process.h), so that its peak memory
// is its own and no engine or Qt state leaks from one case into the next.
namespace Bench {

// What a case measured: the best time of its repetitions, and the growth of
// the process's resident memory during its first repetition.
struct Measurement {
    double seconds = 0;
    std::uint64_t items = 0;           // rows (or pixels) that one repetition handled
    std::uint64_t peakDeltaBytes = 0;  // peak resident set during the operation minus before it
    std::uint64_t keptBytes = 0;       // resident set after the operation minus before it (what a load keeps)
    std::uint64_t peakBytes = 0;       // peak resident set of the process
    // A save's table as the database holds it afterwards (CheckStored).
    bool stored = false;
    TableSummary storedTable;
};

class CaseContext {
public:
    CaseContext(const Layout& in_Layout, std::int64_t in_Rows, int in_Reps, std::filesystem::path in_RunDir,
                std::filesystem::path in_WorkDir, std::string in_Server)
        : m_Layout(in_Layout),
          m_Rows(in_Rows),
          m_Reps(in_Reps),
          m_RunDir(std::move(in_RunDir)),
          m_WorkDir(std::move(in_WorkDir)),
          m_Server(std::move(in_Server)) {}

    const Layout& LayoutOf() const { return m_Layout; }
    std::int64_t Rows() const { return m_Rows; }
    // Shared between the cases of one run: fixtures live here.
    const std::filesystem::path& RunDir() const { return m_RunDir; }
    // This case's own directory, the working directory while it runs.
    const std::filesystem::path& WorkDir() const { return m_WorkDir; }
    // The database file with the fixture table of the layout and Rows() rows.
    std::filesystem::path FixtureFile() const;
    // The name by which a client reaches the database file in_File: the path
    // itself on the embedded engine, "host:path" through a server.
    std::string DatabaseName(const std::filesystem::path& in_File) const;
    bool ThroughServer() const { return !m_Server.empty(); }

    // Times in_Operation over the repetitions; in_Prepare runs untimed before
    // each one (for instance to lay down a fresh database file). in_Items is
    // what one repetition handles.
    void Measure(std::uint64_t in_Items, const std::function<void()>& in_Prepare,
                 const std::function<void()>& in_Operation);
    void Measure(std::uint64_t in_Items, const std::function<void()>& in_Operation) {
        Measure(
            in_Items, [] {}, in_Operation);
    }

    // Reads the layout's table from the database file in_File (as
    // DatabaseName names it) and throws unless it holds exactly in_Rows: the
    // same row count, NULLs and digest of the values. Run after a save case's
    // repetitions, outside the clock; the report shows the summary.
    void CheckStored(const RowStore& in_Rows, const std::filesystem::path& in_File);

    const Measurement& Result() const { return m_Result; }
    bool Measured() const { return m_Measured; }

private:
    const Layout& m_Layout;
    std::int64_t m_Rows;
    int m_Reps;
    std::filesystem::path m_RunDir;
    std::filesystem::path m_WorkDir;
    std::string m_Server;
    Measurement m_Result;
    bool m_Measured = false;
};

enum class Group { Setup, Load, Save, Serialize, Deserialize, Image };

struct Case {
    std::string name;
    Group group;
    bool limit = false;  // the peer that the group's ratios divide by
    bool sized = true;   // false: runs once, whatever the sizes
    int order = 0;       // position in the report within its group
    std::function<void(CaseContext&)> run;
    bool diagnostic = false;    // explains a share of another case; no ratio to the limit
    bool throughServer = true;  // runs in a run through a server too
    // The case whose rate the ratio divides by, when it is not the group's
    // limit: a peer that does the same work as this case.
    std::string limitCase{};
};

std::vector<Case>& Registry();

// Registers a case at static initialisation: one per case in the case files.
struct Register {
    explicit Register(Case in_Case) { Registry().push_back(std::move(in_Case)); }
};

const char* GroupName(Group in_Group);

}  // namespace Bench

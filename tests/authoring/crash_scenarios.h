#pragma once

#include <string>
#include <vector>

#include "authoring_fixture.h"

namespace AuthoringTest {

// The saves that the crash proof interrupts. "inplace": an existing table
// saved with the same columns and indices and new rows (filled in place);
// "unchanged": the same columns with new rows, indices and string-table
// rows (an index goes, so the table is swapped); "changed": an existing
// table saved with other columns, a Unicode one among them; "new": a table that does not exist yet;
// "blocks": filled in place with more rows than one block statement holds,
// the last block partial.
struct CrashScenario {
    const char* name;
    bool hasOldTable;
};

inline constexpr CrashScenario kCrashScenarios[] = {
    {"inplace", true}, {"unchanged", true}, {"changed", true}, {"new", false}, {"blocks", true}};

// The events of the scenario's save, uncut, as the crash child at in_Child
// reports them on the database at in_Path (which it saves), in order.
std::vector<std::string> EventsOf(const std::string& in_Child, const std::string& in_Path,
                                  const std::string& in_Scenario);

// The table as it is before the save, and the save that the child runs.
void SaveOldContents(GAuthoring& db, const std::string& scenario);
void SaveNewContents(GAuthoring& db, const std::string& scenario);

}  // namespace AuthoringTest

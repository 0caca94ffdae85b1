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
// the last block partial; "kinds": a database of SQL dialect 3 whose table
// of every kind of column (declared as dialect 3 declares them: BIGINT,
// DATE, TIME, NUMERIC(18,4), a WIN1252 text) is saved with another column.
struct CrashScenario {
    const char* name;
    bool hasOldTable;
    int dialect = 1;  // of the database the save runs in
};

inline constexpr CrashScenario kCrashScenarios[] = {{"inplace", true}, {"unchanged", true}, {"changed", true},
                                                    {"new", false},    {"blocks", true},    {"kinds", true, 3}};

// The table of every kind of column that dialect 3 has (BIGINT, DATE,
// TIME, NUMERIC(18,4), TIMESTAMP with fractions, BOOLEAN, a WIN1252 text),
// declared so; with one column more (a text) for the new contents.
Orvane::Platform::DataTable KindsTable(bool in_WithNote);

// The events of the scenario's save, uncut, as the crash child at in_Child
// reports them on the database at in_Path (which it saves), in order.
std::vector<std::string> EventsOf(const std::string& in_Child, const std::string& in_Path,
                                  const std::string& in_Scenario);

// The table as it is before the save, and the save that the child runs.
void SaveOldContents(GAuthoring& db, const std::string& scenario);
void SaveNewContents(GAuthoring& db, const std::string& scenario);

}  // namespace AuthoringTest

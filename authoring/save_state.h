// The states of a save as its record in RDB$PENDING_SAVES keeps them, and
// the one place that maps them to the letters stored there.
//
// A save of table T builds under a temporary name N (for a new table, T
// itself). Each arrow is one commit, which writes the new state together
// with the step it names, so the record never claims more or less than the
// file holds:
//
//   (none) --record--> B --CREATE TABLE N, the record names N--> B
//   B --fill in place (T itself, or a new T): the commit deletes the record--> (none)
//   B --fill N (rows, indices under temporary names)--> C
//   C --decide--> D                 the point of no return; T is not touched yet
//   D --T's indices dropped--> D --DROP TABLE T, CREATE TABLE T--> S
//   S --rows and the real indices copied into T--> R
//   R --N's indices dropped--> R --DROP TABLE N--> (none)
//
// Up to C the old table is untouched, and a failure or recovery undoes the
// save (N dropped, record deleted). The commit that sets D changes only the
// record, so it cannot be cut halfway; from there recovery only goes
// forward, and readers take the new table from N until R.
#pragma once

#include <optional>

namespace Orvane::Data {

enum class SaveState {
    building,   // B: the record exists, and N once the record names it; N's rows are not committed
    filled,     // C: N is complete: rows, indices under temporary names, string-table rows
    decided,    // D: N is the table's content from now on; T may be losing its indices or be gone
    recreated,  // S: T has its new columns, no rows, and the new string-table rows
    copied,     // R: T is complete; only N is left to drop
};

// The letter stored for a state.
char16_t StateLetter(SaveState in_State);
// The state a stored letter names; nothing for a letter no version of the
// library wrote. 'F' (a filled build of the same columns, written by earlier
// versions) is read as filled: both are undone before the swap.
std::optional<SaveState> StateFromLetter(char16_t in_Letter);

// From this state on the save goes forward only.
inline bool PastPointOfNoReturn(SaveState in_State) {
    return in_State == SaveState::decided || in_State == SaveState::recreated || in_State == SaveState::copied;
}

// In these states readers take the table's columns and rows from N and its
// indices from the record.
inline bool ReadFromTemporary(SaveState in_State) {
    return in_State == SaveState::decided || in_State == SaveState::recreated;
}

}  // namespace Orvane::Data

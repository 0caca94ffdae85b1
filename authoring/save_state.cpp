// The one mapping between a save's named states and the letters the bookkeeping table stores.
#include "authoring/save_state.h"

namespace Orvane::Data {

char16_t StateLetter(SaveState in_State) {
    switch (in_State) {
        case SaveState::building: return u'B';
        case SaveState::filled: return u'C';
        case SaveState::decided: return u'D';
        case SaveState::recreated: return u'S';
        case SaveState::copied: return u'R';
    }
    return u'?';
}

std::optional<SaveState> StateFromLetter(char16_t in_Letter) {
    switch (in_Letter) {
        case u'B': return SaveState::building;
        case u'C':
        case u'F': return SaveState::filled;
        case u'D': return SaveState::decided;
        case u'S': return SaveState::recreated;
        case u'R': return SaveState::copied;
        default: return std::nullopt;
    }
}

}  // namespace Orvane::Data

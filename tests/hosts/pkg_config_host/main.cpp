// Builds on the installed library through pkg-config (orvane.pc): one round
// trip through a new embedded database.
#include "../common/round_trip.h"

#include <iostream>

int main() {
    try {
        const RoundTrip check;
        std::cout << "pkg-config host: ok\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "pkg-config host: " << error.what() << "\n";
        return 1;
    }
}

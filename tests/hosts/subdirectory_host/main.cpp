// Builds on the library as a subproject: one round trip through a new
// embedded database.
#include "../common/round_trip.h"

#include <iostream>

int HostCoreAnswer();

int main() {
    try {
        const RoundTrip check;
        std::cout << "subdirectory host: ok (host core " << HostCoreAnswer() << ")\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "subdirectory host: " << error.what() << "\n";
        return 1;
    }
}

#include "machine_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <FreeImage.h>
#include <QtGlobal>

#include <fstream>
#include <iomanip>
#include <sstream>

#include "fb_client.h"

namespace Bench {

namespace {

std::string FirstLineWith(const char* in_File, const std::string& in_Key) {
    std::ifstream file(in_File);
    std::string line;
    while (std::getline(file, line))
        if (line.rfind(in_Key, 0) == 0)
            return line.substr(line.find(':') + 1);
    return " ?";
}

}  // namespace

std::string MachineInfo() {
    utsname names{};
    uname(&names);
    std::ostringstream out;
    out << "Machine: " << FirstLineWith("/proc/cpuinfo", "model name").substr(1) << ", "
        << sysconf(_SC_NPROCESSORS_ONLN) << " cores, " << std::fixed << std::setprecision(1)
        << sysconf(_SC_PHYS_PAGES) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 30) << " GiB memory"
        << ", Linux " << names.release << "\n"
        << "Firebird client: " << Fb::ClientVersion() << "; Qt " << qVersion() << "; FreeImage "
        << FreeImage_GetVersion() << "\n";
    return out.str();
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

}  // namespace Bench

#include "engine_validation.h"

#include <cstdio>
#include <cstdlib>

namespace TestSupport {

std::string EngineValidation(const std::string& path) {
    std::string command = "gfix -v -full ";
    if (std::getenv("ISC_USER") == nullptr)
        command += "-user SYSDBA ";
    command += "'" + path + "' 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            out += buffer;
        if (::pclose(pipe) != 0)
            out += "(gfix failed)";
    } else {
        out = "(gfix did not start)";
    }
    return out;
}

}  // namespace TestSupport

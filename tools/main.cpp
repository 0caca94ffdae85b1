// orvane: the command-line tool over the authoring API.
#include "tools/cli.h"
#include "interchange/descriptor_output.h"
#include "tools/interruption.h"
#include "interchange/locale_setup.h"
#include "tools/user_stderr.h"

#include <ext/stdio_filebuf.h>

#include <unistd.h>

int main(int argc, char** argv) {
    OrvaneTool::Interruption::Start();
    Orvane::Interchange::SetUpLocale();
    OrvaneTool::UserStderr::RouteLibraryConsole();
    __gnu_cxx::stdio_filebuf<char> buffer(OrvaneTool::UserStderr::Descriptor(), std::ios::out, 1);
    std::ostream err(&buffer);
    Orvane::Interchange::DescriptorStream out(STDOUT_FILENO);
    const int status = OrvaneTool::RunTool(argc, argv, out, err);
    err.flush();
    return status;
}

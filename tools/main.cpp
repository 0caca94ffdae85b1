// orvane: the command-line tool over the authoring API.
#include "tools/cli.h"
#include "tools/descriptor_output.h"
#include "tools/interruption.h"
#include "tools/locale_setup.h"
#include "tools/user_stderr.h"

#include <ext/stdio_filebuf.h>

#include <unistd.h>

int main(int argc, char** argv) {
    OrvaneTool::Interruption::Start();
    OrvaneTool::SetUpLocale();
    OrvaneTool::UserStderr::RouteLibraryConsole();
    __gnu_cxx::stdio_filebuf<char> buffer(OrvaneTool::UserStderr::Descriptor(), std::ios::out, 1);
    std::ostream err(&buffer);
    OrvaneTool::DescriptorStream out(STDOUT_FILENO);
    const int status = OrvaneTool::RunTool(argc, argv, out, err);
    err.flush();
    return status;
}

// The command-line tool on the fixture table: `orvane columns`, which reads
// the column definitions from the catalog alone, `orvane show --limit 1`,
// which reads two rows, and `orvane show --format csv`, which writes every
// row as it goes. Each repetition is the whole program, started and ended,
// with its output thrown away: what a user waits for. The first two answer
// in the same time whatever the table's size.

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench_case.h"

namespace Bench {

namespace {

// Runs the tool with the arguments, its output into /dev/null and its log
// into the case's directory; throws unless it succeeds.
void RunTool(const CaseContext& ctx, std::vector<std::string> in_Args) {
    in_Args.insert(in_Args.begin(), {ORVANE_TOOL_BINARY, "-q", "--log", ctx.WorkDir().string()});
    std::vector<char*> argv;
    for (std::string& arg : in_Args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        ::execv(ORVANE_TOOL_BINARY, argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("orvane " + in_Args[4] + " failed (status " + std::to_string(status) + ")");
    }
}

// A case that runs the tool's command on the fixture table.
Case ToolCase(const char* in_Name, int in_Order, std::vector<std::string> in_Options) {
    return {in_Name,
            Group::Load,
            false,
            true,
            in_Order,
            [in_Options](CaseContext& ctx) {
                std::vector<std::string> args{in_Options.front(), ctx.DatabaseName(ctx.FixtureFile()),
                                              ctx.LayoutOf().table};
                args.insert(args.end(), in_Options.begin() + 1, in_Options.end());
                ctx.Measure(ctx.Rows(), [&] { RunTool(ctx, args); });
            },
            true};
}

const Register columns(ToolCase("orvane columns (the tool, start to end)", 10, {"columns"}));
const Register firstRow(ToolCase("orvane show --limit 1 (the tool, start to end)", 11, {"show", "--limit", "1"}));
const Register wholeCsv(ToolCase("orvane show --format csv (the tool, start to end)", 12, {"show", "--format", "csv"}));

}  // namespace

}  // namespace Bench

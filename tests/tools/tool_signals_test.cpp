// Ctrl-C and SIGTERM: the operation under way is cancelled and the tool
// says so, with what the database holds then; with nothing to cancel (an
// open that hangs on a server that never answers), a second signal ends the
// tool at once. Standard error is a terminal, where the tool shows its
// steps, so that the signal is sent while the step it is meant for runs.
#include "tool_test_support.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <csignal>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace ToolTests {
namespace {

using namespace std::chrono_literals;

// Generous: the steps take about a second on an idle machine.
constexpr auto kStepTimeout = 120s;

// The tool's one message in what it wrote to a terminal: from the last
// "orvane: " to the end of its line.
std::string LastMessage(const std::string& terminal) {
    const std::size_t start = terminal.rfind("orvane: ");
    if (start == std::string::npos) {
        return "";
    }
    return terminal.substr(start, terminal.find_first_of("\r\n", start) - start);
}

ToolOptions OnTerminal() {
    ToolOptions options;
    options.stderrOnTerminal = true;
    return options;
}

class ToolSignals : public ToolTest {};

TEST_F(ToolSignals, ASignalCancelsAnImportAndTheTableIsTheOldOrTheNewOne) {
    const struct {
        int signal;
        const char* name;
        int columns;  // 3: the same columns, filled in place; 4: new columns, swapped
    } cases[] = {{
                     SIGINT,
                     "SIGINT",
                     3,
                 },
                 {SIGTERM, "SIGTERM", 4}};
    const std::string oldRows = CsvRows(3, 10);
    Ok({"create", m_Db});
    Ok({"import", m_Db, "T", WriteFile("old.csv", oldRows)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string newRows = CsvRows(c.columns, 200000);
        const std::string csv = WriteFile("new.csv", newRows);
        ToolProcess import({"import", m_Db, "T", csv}, OnTerminal());
        ASSERT_TRUE(import.WaitForError("saving 200000 rows", kStepTimeout)) << import.Finish().err;
        import.Signal(c.signal);
        const ToolRun run = import.Finish();
        const std::string message = LastMessage(run.err);
        const std::string table = Ok({"export", m_Db, "T"});
        if (run.status == 0) {
            // The save had ended when the signal came.
            EXPECT_EQ(run.out, "Imported 200000 rows into table T (replacing the old table), with 0 indices.\n");
            EXPECT_EQ(table, newRows);
        } else {
            EXPECT_EQ(run.status, 128 + c.signal) << run.err;
            EXPECT_NE(message.find(fmt::format("cancelled by {}", c.name)), std::string::npos) << message;
            const bool unchanged = message.find("; nothing was changed") != std::string::npos;
            const bool replaced =
                message.find("; the old table is gone and the new one is complete") != std::string::npos;
            EXPECT_TRUE(unchanged != replaced) << message;
            EXPECT_EQ(table, unchanged ? oldRows : newRows) << message;
        }
        // The next import starts from the old rows again.
        Ok({"import", m_Db, "T", WriteFile("old.csv", oldRows)});
    }
}

TEST_F(ToolSignals, ASignalCancelsAnExportWithoutTouchingItsTarget) {
    Ok({"create", m_Db});
    Ok({"import", m_Db, "T", WriteFile("t.csv", CsvRows(4, 200000))});
    const std::string target = WriteFile("out.csv", "old contents\n");
    ToolProcess exporting({"export", m_Db, "T", "-o", target}, OnTerminal());
    ASSERT_TRUE(exporting.WaitForError("Loading T [", kStepTimeout)) << exporting.Finish().err;
    exporting.Signal(SIGINT);
    const ToolRun run = exporting.Finish();
    if (run.status == 0) {
        GTEST_SKIP() << "the export had ended when the signal came";
    }
    EXPECT_EQ(run.status, 130) << run.err;
    EXPECT_NE(LastMessage(run.err).find("cancelled by SIGINT"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(target), "old contents\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_Dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"out.csv", "t.csv", "test.fdb"}));
}

// A server on the loopback address that takes connections and never answers.
class SilentServer {
public:
    SilentServer() {
        m_Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_Socket < 0 || ::bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_Socket, 8) != 0 ||
            ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("no listening socket on the loopback address");
        }
        m_Port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_Socket); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int Port() const { return m_Port; }

private:
    int m_Socket = -1;
    int m_Port = 0;
};

TEST_F(ToolSignals, ASecondSignalEndsAnOpenThatHangs) {
    SilentServer server;
    const std::string path = fmt::format("127.0.0.1/{}:/data/never.fdb", server.Port());
    ToolProcess tables({"tables", path}, OnTerminal());
    ASSERT_TRUE(tables.WaitForError("Opening " + path, kStepTimeout)) << tables.Finish().err;
    // The open does not return, and the first signal has nothing to cancel.
    std::this_thread::sleep_for(300ms);
    tables.Signal(SIGINT);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(tables.Running());
    tables.Signal(SIGINT);
    const ToolRun run = tables.Finish();
    EXPECT_EQ(run.status, 130);
    EXPECT_EQ(LastMessage(run.err), "orvane: stopped at once by a second SIGINT while opening " + path);
}

}  // namespace
}  // namespace ToolTests

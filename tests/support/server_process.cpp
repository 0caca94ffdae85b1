#include "server_process.h"

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "test_database.h"

namespace TestSupport {

namespace {

constexpr int kDefaultPort = 3050;

// "localhost" or "localhost/3051".
int ServerPort() {
    const char* host = std::getenv("ORVANE_TEST_DB_HOST");
    if (host == nullptr) {
        return -1;
    }
    const std::string text = host;
    const std::size_t slash = text.find('/');
    return slash == std::string::npos ? kDefaultPort : std::atoi(text.c_str() + slash + 1);
}

// The inode of the socket listening on in_Port, from the kernel's tables.
std::string ListeningInode(int in_Port) {
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);  // the heading
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
            const std::size_t colon = local.rfind(':');
            if (state == "0A" && colon != std::string::npos &&
                std::stoi(local.substr(colon + 1), nullptr, 16) == in_Port) {
                return inode;
            }
        }
    }
    return {};
}

}  // namespace

pid_t ServerProcessId() {
    if (!UsingServer()) {
        return -1;
    }
    const std::string inode = ListeningInode(ServerPort());
    if (inode.empty()) {
        return -1;
    }
    const std::string target = "socket:[" + inode + "]";
    std::error_code ec;
    for (const auto& process : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = process.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::error_code fdError;
        for (const auto& fd : std::filesystem::directory_iterator(process.path() / "fd", fdError)) {
            std::error_code linkError;
            if (std::filesystem::read_symlink(fd.path(), linkError).string() == target) {
                return static_cast<pid_t>(std::stol(name));
            }
        }
    }
    return -1;
}

bool ServerOnDefaultPort() { return ServerPort() == kDefaultPort; }

StoppedProcess::StoppedProcess(pid_t in_Process)
    : m_Process(in_Process), m_Stopped(in_Process > 1 && ::kill(in_Process, SIGSTOP) == 0) {}

StoppedProcess::~StoppedProcess() {
    if (m_Stopped) {
        ::kill(m_Process, SIGCONT);
    }
}

}  // namespace TestSupport

#include "child_process.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>
#include <vector>

#include "server_files.h"

namespace Bench {

namespace {

std::string DirectoryName(const ChildRequest& in_Request) {
    std::string name;
    for (char c : in_Request.caseName)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + "_" + in_Request.layout + "_" + std::to_string(in_Request.rows);
}

}  // namespace

ChildOutcome RunInChild(const ChildRequest& in_Request) {
    const std::string& in_CaseName = in_Request.caseName;
    int out[2];
    if (pipe(out) != 0)
        return {std::nullopt, "pipe failed"};
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    std::vector<std::string> args = {self,
                                     "--child",
                                     in_CaseName,
                                     "--rows",
                                     std::to_string(in_Request.rows),
                                     "--reps",
                                     std::to_string(in_Request.reps),
                                     "--run-dir",
                                     in_Request.runDir.string(),
                                     "--layouts",
                                     in_Request.layout};
    if (!in_Request.server.empty()) {
        args.push_back("--server");
        args.push_back(in_Request.server);
    }
    const pid_t pid = fork();
    if (pid < 0)
        return {std::nullopt, "fork failed"};
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // The running program itself, even when its file was rebuilt since.
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    ChildOutcome outcome;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("RESULT ", 0) == 0) {
            Measurement m;
            std::istringstream fields(line.substr(7));
            int stored = 0;
            fields >> m.seconds >> m.items >> m.peakDeltaBytes >> m.keptBytes >> stored;
            if (stored != 0) {
                m.stored = true;
                fields >> m.storedTable.rows >> m.storedTable.nulls >> m.storedTable.digest;
            }
            m.peakBytes = static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
            outcome.measurement = m;
        } else if (line.rfind("ERROR ", 0) == 0) {
            outcome.error = line.substr(6);
        } else {
            std::cerr << "  [" << in_CaseName << "] " << line << "\n";
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        outcome.measurement.reset();
        if (outcome.error.empty())
            outcome.error = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                                : "exit status " + std::to_string(WEXITSTATUS(status));
    }
    return outcome;
}

int ChildMain(const ChildRequest& in_Request) {
    const std::string& in_CaseName = in_Request.caseName;
    const std::filesystem::path& in_RunDir = in_Request.runDir;
    const Case* found = nullptr;
    for (const Case& c : Registry())
        if (c.name == in_CaseName)
            found = &c;
    if (!found) {
        std::printf("ERROR no case named %s\n", in_CaseName.c_str());
        return 2;
    }
    const std::filesystem::path work = in_RunDir / DirectoryName(in_Request);
    try {
        std::filesystem::create_directories(work);
        if (!in_Request.server.empty())
            ShareWithServer(work);
        // The library writes its log file into the working directory.
        std::filesystem::current_path(work);
        CaseContext context(FindLayout(in_Request.layout), in_Request.rows, in_Request.reps, in_RunDir, work,
                            in_Request.server);
        found->run(context);
        if (!context.Measured()) {
            std::printf("ERROR the case measured nothing\n");
            return 1;
        }
        // A case's files (databases of up to some hundred megabytes) go once
        // it has succeeded; a failed case leaves them, with its log, to look at.
        std::filesystem::current_path(in_RunDir);
        std::filesystem::remove_all(work);
        const Measurement& m = context.Result();
        std::printf("RESULT %.9f %llu %llu %llu %d %llu %llu %llu\n", m.seconds,
                    static_cast<unsigned long long>(m.items), static_cast<unsigned long long>(m.peakDeltaBytes),
                    static_cast<unsigned long long>(m.keptBytes), m.stored ? 1 : 0,
                    static_cast<unsigned long long>(m.storedTable.rows),
                    static_cast<unsigned long long>(m.storedTable.nulls),
                    static_cast<unsigned long long>(m.storedTable.digest));
        std::fflush(stdout);
        return 0;
    } catch (const std::exception& e) {
        std::string what = e.what();
        for (char& c : what)
            if (c == '\n')
                c = ' ';
        std::printf("ERROR %s\n", what.c_str());
        std::fflush(stdout);
        return 1;
    }
}

}  // namespace Bench

#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace railslide::testing {

// What one command said on its two outputs and how it exited (-1 when it did not exit by itself).
struct ShellRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `command` through the shell. Its standard error goes to `errFile`, which is read back
// and left where it is.
inline ShellRun RunShell(const std::string& command, const std::filesystem::path& errFile) {
    const std::string line = command + " 2>'" + errFile.string() + "'";
    ShellRun run;
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = TempFolder::Read(errFile);
    return run;
}

// Runs `command` in `folder` through the shell, as a designer would type it there.
inline ShellRun Shell(const std::filesystem::path& folder, const std::string& command) {
    const std::filesystem::path errFile = folder / ".stderr";
    ShellRun run = RunShell("cd '" + folder.string() + "' && " + command, errFile);
    std::filesystem::remove(errFile);
    return run;
}

}  // namespace railslide::testing

// Starting helper programs with posix_spawn and an argument vector (never through a shell), and
// collecting their ends so that no zombie stays behind.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tovra_sys {

// Starts program with the arguments args (its own name comes first by itself); searchPath looks the
// program up in PATH when it holds no "/". Standard input comes from /dev/null. -1 on failure.
pid_t SpawnChild(const std::string& program, const std::vector<std::string>& args, bool searchPath);

// Collects the child's end on a background thread; ended gets its wait status there.
void ReapInBackground(pid_t pid, std::function<void(int status)> ended = {});

// Waits up to timeoutMs (negative: without limit) for the child to end. True when it ended; then
// status holds its wait status and the child is collected.
bool WaitChild(pid_t pid, int timeoutMs, int& status);

// True when the program can be started: an executable file, looked up in PATH when it holds no "/".
bool ProgramAvailable(const std::string& program);

}  // namespace tovra_sys

// Child processes: posix_spawn with a clean signal mask, pidfd waits with a time-out, and a
// detached collector per child that nobody waits for.
#include "platform/sys/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts helper programs, waits for them and checks beforehand whether a name can be run. A pid
// from SpawnChild goes to WaitChild or ReapInBackground, and a child can be collected only once.
// After a time-out in WaitChild the child is still uncollected, so its pid can be waited for again
// or handed to ReapInBackground.
extern char** environ;

namespace tovra_sys {

pid_t SpawnChild(const std::string& program, const std::vector<std::string>& args, bool searchPath) {
    if (program.empty()) return -1;
    std::vector<std::string> copy;
    copy.push_back(program);
    copy.insert(copy.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of copy, so copy must be complete before this loop and
    // stay unchanged until the spawn call returns.
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    // A new program inherits the blocked and the ignored signals. An empty mask and default
    // actions let SIGTERM, for one, end the child whatever this process has set.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Without these flags the two signal sets above have no effect.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const bool usePath = searchPath && program.find('/') == std::string::npos;
    int rc = usePath ? posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ)
                     : posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? pid : -1;
}

void ReapInBackground(pid_t pid, std::function<void(int status)> ended) {
    if (pid <= 0) return;
    std::thread([pid, ended = std::move(ended)] {
        int status = 0;
        pid_t r;
        while ((r = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        // Runs on the detached thread, so whatever ended captures must still exist then. It isn't
        // called when waitpid fails.
        if (r == pid && ended) ended(status);
    }).detach();
}

bool WaitChild(pid_t pid, int timeoutMs, int& status) {
    if (pid <= 0) return false;
    if (timeoutMs < 0) {
        for (;;) {
            pid_t r = waitpid(pid, &status, 0);
            if (r == pid) return true;
            if (r < 0 && errno != EINTR) return false;
        }
    }
    // The descriptor turns readable when the child ends, which gives poll a time-out that waitpid
    // lacks.
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd p{pidfd, POLLIN, 0};
        int r;
        do {
            r = poll(&p, 1, timeoutMs);
        } while (r < 0 && errno == EINTR);
        close(pidfd);
        if (r <= 0) return false;
        // Poll only reports the end; this call collects the child and fills status.
        return waitpid(pid, &status, 0) == pid;
    }
    // Kernels without pidfd: look in short steps.
    for (int waited = 0;; waited += 5) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) return false;
        if (waited >= timeoutMs) return false;
        usleep(5000);
    }
}

bool ProgramAvailable(const std::string& program) {
    if (program.empty()) return false;
    auto executable = [](const std::string& p) {
        struct stat st{};
        // Directories can pass the X_OK test too, hence the check for a regular file.
        return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0;
    };
    if (program.find('/') != std::string::npos) return executable(program);
    const char* path = getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The <= lets a trailing colon count as an empty entry, which means the current directory:
    // "/bin:" gives "/bin", then ".".
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
        if (executable(dir + "/" + program)) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace tovra_sys

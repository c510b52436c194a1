// Shell open and program start. Outside text (a link from a definition file, a path typed by the
// user) decides only which address or file is opened, never what command runs.
#include "platform/sys/Shell.h"

#include <climits>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/ChildProcess.h"
#include "platform/sys/Thread.h"

namespace {

std::mutex hookLock;
std::function<bool(const std::string&)> shellHook;
std::function<bool(const std::string&, const std::vector<std::string>&)> processHook;

bool HasControlCharacters(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

std::string AbsolutePath(const std::string& path) {
    char buf[PATH_MAX];
    if (realpath(path.c_str(), buf)) return buf;
    return "";
}

// The existing file that path names (without case when needed), as an absolute path; "" when none.
std::string ExistingFile(const std::string& path, bool mustBeExecutable) {
    if (path.empty() || HasControlCharacters(path)) return "";
    std::string found = FindFileCaseInsensitive(NormalizePath(path));
    if (found.empty()) return "";
    std::string abs = AbsolutePath(found);
    struct stat st{};
    if (abs.empty() || stat(abs.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    if (mustBeExecutable && access(abs.c_str(), X_OK) != 0) return "";
    return abs;
}

}  // namespace

std::string ShellOpenTarget(const std::string& target) {
    std::string t = Trim(target);
    if (t.empty()) return "";
    if (StartsTextAscii("http://", t) || StartsTextAscii("https://", t)) {
        const size_t schemeEnd = t.find("://") + 3;
        if (t.size() == schemeEnd || HasControlCharacters(t)) return "";
        return t;
    }
    // Any other scheme ("file:", "javascript:", "smb://" ...) is refused; a Windows drive letter is
    // not a scheme, but such a path does not exist here either.
    return ExistingFile(t, false);
}

bool ShellOpen(const std::string& target) { return ShellOpen(target, {}); }

bool ShellOpen(const std::string& target, std::function<void()> failed) {
    std::string accepted = ShellOpenTarget(target);
    if (accepted.empty()) return false;
    std::function<bool(const std::string&)> hook;
    {
        std::lock_guard<std::mutex> g(hookLock);
        hook = shellHook;
    }
    if (hook) {
        const bool opened = hook(accepted);
        if (!opened && failed) failed();
        return opened;
    }
    // An absolute path or an address with a scheme can never be read as an option of xdg-open.
    pid_t pid = tovra_sys::SpawnChild("xdg-open", {accepted}, true);
    if (pid < 0) {
        if (failed) failed();
        return false;
    }
    // xdg-open ends with a failure when no desktop program takes the file (and with the program's
    // own failure where it waits for the program).
    tovra_sys::ReapInBackground(pid, [failed = std::move(failed)](int status) {
        if (failed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) QueueToMainThread(failed);
    });
    return true;
}

std::string NoProgramOpensText(const std::string& document) {
    return "No program on this computer opens the document " + document;
}

void SetShellOpenHookForTests(std::function<bool(const std::string&)> hook) {
    std::lock_guard<std::mutex> g(hookLock);
    shellHook = std::move(hook);
}

bool StartProcess(const std::string& path, const std::vector<std::string>& args) {
    std::string program = ExistingFile(path, true);
    // A stored program name keeps its ".exe" (any case): the program is the file without it.
    if (program.empty() && path.size() > 4 && EndsTextAscii(".exe", path))
        program = ExistingFile(path.substr(0, path.size() - 4), true);
    if (program.empty()) return false;
    std::function<bool(const std::string&, const std::vector<std::string>&)> hook;
    {
        std::lock_guard<std::mutex> g(hookLock);
        hook = processHook;
    }
    if (hook) return hook(program, args);
    pid_t pid = tovra_sys::SpawnChild(program, args, false);
    if (pid < 0) return false;
    tovra_sys::ReapInBackground(pid);
    return true;
}

void SetStartProcessHookForTests(std::function<bool(const std::string&, const std::vector<std::string>&)> hook) {
    std::lock_guard<std::mutex> g(hookLock);
    processHook = std::move(hook);
}

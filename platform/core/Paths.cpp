// Path helpers of the platform layer.
#include "platform/core/Paths.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/core/TextUtil.h"

namespace {

bool IsSep(char c) { return c == '/' || c == '\\'; }

// The mutex and the override are function-local statics, built on first use, so that the static
// initializers of other files may already call ProgramFolder.
std::mutex& FolderMutex()
{
    static std::mutex m;
    return m;
}
std::string& FolderOverride()
{
    static std::string s;
    return s;
}

// Runs of separators give no empty parts: "/a//b/" becomes "a", "b". The leading separator is lost
// as well, so callers that need it look at the path's first character.
std::vector<std::string> SplitComponents(std::string_view p)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : p) {
        if (IsSep(c)) {
            if (!cur.empty()) parts.push_back(std::move(cur));
            // A moved-from string has an unspecified value; clear makes it surely empty for the
            // next part.
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(std::move(cur));
    return parts;
}

bool Exists(const std::string& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

// Lexical resolution of "." and ".."; false when ".." climbs above the start.
bool ResolveLexically(const std::string& p, std::string& out)
{
    std::vector<std::string> stack;
    for (auto& part : SplitComponents(p)) {
        if (part == ".") continue;
        if (part == "..") {
            // For example "/a/../../b": the first ".." removes "a", the second finds nothing left
            // and the whole path is refused.
            if (stack.empty()) return false;
            stack.pop_back();
            continue;
        }
        stack.push_back(part);
    }
    // The root is put back by hand. A relative path that cancels out, such as "." or "a/..", gives
    // an empty string.
    out = (!p.empty() && IsSep(p[0])) ? "/" : "";
    for (size_t i = 0; i < stack.size(); ++i) {
        if (i > 0) out += '/';
        out += stack[i];
    }
    return true;
}

size_t LastSep(std::string_view p)
{
    // Counts from size down to 1 and looks at i - 1, because an unsigned index cannot go below
    // zero to end the loop.
    for (size_t i = p.size(); i > 0; --i)
        if (IsSep(p[i - 1])) return i - 1;
    return std::string_view::npos;
}

}  // namespace

// Turns both separators into "/" and collapses runs: "a\\b//c" becomes "a/b/c". The parts "." and
// ".." stay as they are.
std::string NormalizePath(std::string_view p)
{
    std::string r;
    r.reserve(p.size());
    for (char c : p) {
        const char d = IsSep(c) ? '/' : c;
        if (d == '/' && !r.empty() && r.back() == '/') continue;
        r += d;
    }
    return r;
}

std::string IncludeTrailingPathDelimiter(std::string_view p)
{
    std::string r = NormalizePath(p);
    // An empty path becomes "/", the root, so a caller for whom empty means "none" must test for
    // it first.
    if (r.empty() || r.back() != '/') r += '/';
    return r;
}

std::string ExcludeTrailingPathDelimiter(std::string_view p)
{
    std::string r = NormalizePath(p);
    // The size test keeps the root "/" from becoming an empty path.
    if (r.size() > 1 && r.back() == '/') r.pop_back();
    return r;
}

std::string PathJoin(std::string_view a, std::string_view b)
{
    if (a.empty()) return NormalizePath(b);
    if (b.empty()) return NormalizePath(a);
    // A second path that starts with a separator is taken as absolute and replaces the first.
    if (IsSep(b[0])) return NormalizePath(b);
    std::string r = NormalizePath(a);
    if (r.back() != '/') r += '/';
    r += NormalizePath(b);
    return r;
}

std::string ProgramFolder()
{
    {
        std::lock_guard<std::mutex> lock(FolderMutex());
        // Looked up on every call, ahead of the cached folder below, so that an override can be
        // set or removed at any time.
        if (!FolderOverride().empty()) return FolderOverride();
    }
    static const std::string real = [] {
        std::string buf(4096, '\0');
        // readlink writes no terminating zero and returns the length, so the buffer is cut to it.
        // On failure the folder becomes "./", the current one.
        const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
        if (n <= 0) return std::string("./");
        buf.resize(static_cast<size_t>(n));
        return ExtractFilePath(buf);
    }();
    return real;
}

void SetProgramFolderForTests(const std::string& path)
{
    std::lock_guard<std::mutex> lock(FolderMutex());
    // Empty stays empty, which removes the override; IncludeTrailingPathDelimiter would turn it
    // into "/".
    FolderOverride() = path.empty() ? std::string() : IncludeTrailingPathDelimiter(path);
}

std::string ProgramFile(std::string_view name)
{
    return PathJoin(ProgramFolder(), name);
}

// Tries the path as written, then walks it part by part, taking each part's exact spelling if it
// exists and otherwise a folder entry equal but for case. Returns the spelling found on disk, or
// an empty string.
std::string FindFileCaseInsensitive(std::string_view path)
{
    if (path.empty()) return "";
    const std::string norm = NormalizePath(path);
    if (Exists(norm)) return norm;

    std::string cur = (norm[0] == '/') ? "/" : "";
    for (const auto& part : SplitComponents(norm)) {
        // opendir needs a name, so a relative path starts its search in ".", while the result is
        // built without that prefix.
        const std::string folder = cur.empty() ? "." : cur;
        std::string next = cur;
        if (!next.empty() && next.back() != '/') next += '/';
        if (Exists(next + part)) {
            cur = next + part;
            continue;
        }
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return "";
        // Several names may differ only in case: take the smallest byte-wise so that the answer is stable.
        std::string best;
        while (dirent* e = ::readdir(dir)) {
            const std::string_view name(e->d_name);
            if (name == "." || name == "..") continue;
            if (SameText(name, part) && (best.empty() || name < best)) best = name;
        }
        ::closedir(dir);
        if (best.empty()) return "";
        cur = next + best;
    }
    return Exists(cur) ? cur : "";
}

std::string ExtractFileName(std::string_view p)
{
    const size_t i = LastSep(p);
    return std::string(i == std::string_view::npos ? p : p.substr(i + 1));
}

// Keeps the closing separator, so a file name can be appended directly: "a\\b.txt" gives "a/", and
// a bare "b.txt" gives an empty string.
std::string ExtractFilePath(std::string_view p)
{
    const size_t i = LastSep(p);
    if (i == std::string_view::npos) return "";
    return NormalizePath(p.substr(0, i + 1));
}

std::string ExtractFileExt(std::string_view p)
{
    const size_t sep = LastSep(p);
    const size_t start = (sep == std::string_view::npos) ? 0 : sep + 1;
    const size_t dot = p.rfind('.');
    // A dot before the last separator belongs to a folder: "a.b/c" has no extension. A name that
    // starts with its only dot, such as ".cfg", counts as extension entirely.
    if (dot == std::string_view::npos || dot < start) return "";
    return std::string(p.substr(dot));
}

// The new extension brings its own dot: "log.txt" with ".bak" gives "log.bak". Without an old
// extension it is simply appended, and an empty one strips the old.
std::string ChangeFileExt(std::string_view p, std::string_view ext)
{
    const size_t sep = LastSep(p);
    const size_t start = (sep == std::string_view::npos) ? 0 : sep + 1;
    const size_t dot = p.rfind('.');
    std::string r = NormalizePath(p.substr(0, (dot == std::string_view::npos || dot < start) ? p.size() : dot));
    r += ext;
    return r;
}

bool FileExists(std::string_view p)
{
    struct stat st {};
    return ::stat(NormalizePath(p).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view p)
{
    struct stat st {};
    return ::stat(NormalizePath(p).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(std::string_view p)
{
    const std::string norm = ExcludeTrailingPathDelimiter(p);
    if (norm.empty()) return false;
    if (DirectoryExists(norm)) return true;
    std::string cur = (norm[0] == '/') ? "/" : "";
    for (const auto& part : SplitComponents(norm)) {
        if (!cur.empty() && cur.back() != '/') cur += '/';
        cur += part;
        // An existing part is no error, which also covers another process creating the same folder
        // at this moment.
        if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is reported for a plain file of that name too, so the end result is checked to be a
    // folder.
    return DirectoryExists(norm);
}

namespace {

// path ("\\" or "/", relative ones taken relative to folder) with "." and ".." resolved, when it lies
// inside folder; false when it lies outside or climbs above the root.
bool ResolveInside(const std::string& folder, const std::string& path, std::string& full)
{
    std::string f;
    // Both sides are resolved as text before they are compared; nothing on disk is consulted, so
    // the path need not exist.
    if (!ResolveLexically(NormalizePath(folder), f)) return false;
    const std::string np = NormalizePath(path);
    // An absolute path is judged as it stands. The folder "." has resolved to an empty string, so
    // "." is put back for the join.
    const std::string joined = (!np.empty() && np[0] == '/') ? np : PathJoin(f.empty() ? "." : f, np);
    if (!ResolveLexically(joined, full)) return false;
    // With the current folder as base, a relative result that is not empty lies inside; an
    // absolute one cannot be compared and is refused.
    if (f.empty() || f == ".") return !full.empty() && full[0] != '/';
    if (full == f) return true;
    // The separator makes the match end at a whole part: "/data" must not accept "/database/x".
    // The root already ends in one.
    const std::string prefix = (f.back() == '/') ? f : f + "/";
    return full.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool IsPathInside(const std::string& folder, const std::string& path)
{
    std::string full;
    return ResolveInside(folder, path, full);
}

// Gives the resolved path when it lies inside the installation folder, or that folder itself, and
// an empty string otherwise, which callers must test for.
std::string ConfinePath(const std::string& installation, const std::string& path)
{
    std::string full;
    if (!ResolveInside(installation, path, full)) return std::string();
    // A folder value keeps its closing separator: callers join names to it.
    const std::string np = NormalizePath(path);
    // Resolving dropped the closing separator, so it is restored when the given path had one:
    // "logs/" under "/app" gives "/app/logs/".
    if (!np.empty() && np.back() == '/' && (full.empty() || full.back() != '/')) full += '/';
    return full;
}

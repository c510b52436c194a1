// File helpers of the platform layer (POSIX).
#include "platform/core/Files.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Paths.h"

namespace {

// write may take fewer bytes than asked, so the loop moves on by what was taken: of 100 bytes with
// 60 accepted, the next call offers the last 40. False leaves the bytes already written in place.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal arrived before any byte was written; the same bytes are offered again.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A rename lives in the folder's own data, so the folder needs its own fsync to survive a crash.
// This is best effort: a failure here is not reported, since the new file is already in place.
void SyncFolderOf(const std::string& path)
{
    const std::string folder = ExtractFilePath(path);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool FileIsReadable(const std::string& path)
{
    struct stat st {};
    // Checked before opening, because opening a pipe for reading could block; folders are refused
    // here too.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

namespace {
// Null until a waiter is named, and then AwaitPendingWrite returns at once. Atomic, so it may be
// set while other threads use the file helpers.
std::atomic<void (*)(const std::string&)> g_pendingWriteWait{nullptr};
}  // namespace

void SetPendingWriteWait(void (*wait)(const std::string& path)) { g_pendingWriteWait = wait; }

void AwaitPendingWrite(const std::string& path)
{
    // Loaded once, so the pointer tested is the pointer called.
    if (auto* wait = g_pendingWriteWait.load()) wait(path);
}

bool AppendLine(const std::string& path, std::string_view line)
{
    AwaitPendingWrite(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::string buf(line);
    buf += '\n';
    // One write call so that the line is not split by a concurrent appender.
    const bool ok = WriteAll(fd, buf.data(), buf.size());
    // close comes first in the expression so that the descriptor is released even after a failed
    // write.
    return (::close(fd) == 0) && ok;
}

bool WriteFileAtomic(const std::string& path, std::string_view contents)
{
    AwaitPendingWrite(path);
    return WriteFileAtomicNow(path, contents);
}

bool WriteFileAtomicNow(const std::string& path, std::string_view contents)
{
    // An empty path would otherwise leave a stray temporary file in the current folder.
    if (path.empty()) return false;
    // The temporary name extends the full path, which keeps it in the target's folder: rename
    // cannot cross file systems.
    std::string tmpl = path + ".tmpXXXXXX";
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The first failure's errno is kept for the caller, who may say why.
    int error = 0;
    // Notes errno right after the failing step, before the later close or unlink can overwrite it.
    // Only the first failure counts.
    const auto step = [&error](bool done) {
        if (!done && error == 0) error = errno;
        return done;
    };
    bool ok = step(WriteAll(fd, contents.data(), contents.size()));
    // Keep the permissions of the file being replaced, else the usual ones.
    struct stat st {};
    // mkostemp creates the file with mode 0600, so without this a replaced file would lose its
    // permissions. The mask drops the file type bits from st_mode.
    const mode_t mode = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
    ok = ok && step(::fchmod(fd, mode) == 0);
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    ok = ok && step(::fsync(fd) == 0);
    // Unlike the steps above, close stands before the "&& ok", so it runs after a failure as well.
    ok = step(::close(fd) == 0) && ok;
    if (ok && step(::rename(tmpl.c_str(), path.c_str()) == 0)) {
        SyncFolderOf(path);
        return true;
    }
    ::unlink(tmpl.c_str());
    errno = error;
    return false;
}

bool ReadFileChunks(const std::string& path, const std::function<void(std::string_view chunk)>& f)
{
    AwaitPendingWrite(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Opening a folder read-only succeeds, so it has to be turned away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        f(std::string_view(buf, static_cast<size_t>(n)));
    }
    ::close(fd);
    return true;
}

bool ReadFileText(const std::string& path, std::string& contents)
{
    contents.clear();
    // The size only spares reallocations. It is taken before ReadFileChunks waits for a pending
    // write, so it may be out of date; the chunks decide the real length.
    const int64_t size = FileSizeOf(path);
    if (size > 0) contents.reserve(static_cast<size_t>(size));
    if (ReadFileChunks(path, [&contents](std::string_view chunk) { contents.append(chunk); })) return true;
    // Drops the pieces read before the failure, so false always comes with empty contents.
    contents.clear();
    return false;
}

bool CopyFileTo(const std::string& src, const std::string& dst, bool failIfExists)
{
    std::string data;
    if (!ReadFileText(src, data)) return false;
    if (failIfExists) {
        // A replacement of the target under way lands first: the copy then finds it there.
        AwaitPendingWrite(dst);
        // O_EXCL makes the existence test and the creation one step: of two concurrent copies to
        // the same target only one succeeds.
        const int fd = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        bool ok = WriteAll(fd, data.data(), data.size());
        ok = (::close(fd) == 0) && ok;
        // Reached only for a file this call created, so removing the partial copy cannot harm an
        // older one.
        if (!ok) ::unlink(dst.c_str());
        return ok;
    }
    return WriteFileAtomic(dst, data);
}

bool DeleteFileAt(const std::string& path)
{
    AwaitPendingWrite(path);
    return ::unlink(path.c_str()) == 0;
}

bool RenameFileTo(const std::string& src, const std::string& dst)
{
    AwaitPendingWrite(src);
    AwaitPendingWrite(dst);
    return ::rename(src.c_str(), dst.c_str()) == 0;
}

int64_t FileSizeOf(const std::string& path)
{
    struct stat st {};
    // Folders and other non-regular files also give -1, while an empty file gives 0.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

// Line reading, word splitting and the crash-safe writes of the log files.
#include "client/logging/LogText.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <mutex>
#include <set>
#include <thread>

#include "client/core/Coretext.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/sys/Thread.h"

namespace tovra::logging {

namespace {

std::function<bool(TRewriteStage)>& RewriteFault() {
    static std::function<bool(TRewriteStage)> hook;
    return hook;
}

std::function<bool(const std::string&, const std::string&)>& CopyFault() {
    static std::function<bool(const std::string&, const std::string&)> hook;
    return hook;
}

bool Continue(TRewriteStage stage) { return !RewriteFault() || RewriteFault()(stage); }

// The file's data reaches the disk (any descriptor of the file serves).
bool SyncFileData(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fdatasync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

// The device flushes of the appended log files, on a thread of their own. An appended line is in the
// file when the append returns, so a crash of the program loses nothing; the flush that makes it
// survive a power failure follows at once here instead of holding up the operator's Enter, and the
// program's end waits for it. Appends to one file that come while it is being flushed share the next
// flush.
//
// The same thread replaces whole files (a revised log): the new text goes to a temporary file that is
// flushed and renamed over the old one, so a crash at any point leaves the old file or the new one,
// whole. Until the replacement is done, every append, rewrite, line read and copy of that file through
// this page's functions waits for it, so that no line goes into the file the replacement takes away.
class TLogSyncer {
public:
    // Never destroyed, so that an append made while the program's statics go still works; the
    // program's end waits for the flushes through an exit handler.
    static TLogSyncer& Instance() {
        static TLogSyncer* syncer = new TLogSyncer();
        return *syncer;
    }

    // The file joins the next flush; false when the file's last flush failed (its disk is failing).
    bool Queue(const std::string& path) {
        std::lock_guard<std::mutex> hold(lock_);
        StartLocked();
        pending_.insert(path);
        ++queued_;
        note_.SetAtRest(false);
        wake_.notify_one();
        return failed_.erase(path) == 0;
    }

    // The file's whole new contents; a replacement of the same file that has not begun yet is
    // dropped for this newer one, changes queued for it included.
    void QueueReplacement(const std::string& path, std::string contents, TAfterReplace after) {
        Queue(path, [&](TReplacement& r) {
            r.Contents = std::move(contents);
            r.Changes.clear();
            r.After = std::move(after);
        });
    }
    // A change of the file's text as it stands when its turn comes, after the replacements and
    // changes queued before it.
    void QueueChange(const std::string& path, std::function<void(std::string&)> change, TAfterReplace after) {
        Queue(path, [&](TReplacement& r) {
            r.Changes.push_back(std::move(change));
            r.After = std::move(after);
        });
    }

    // Waits until no replacement of the file is queued or under way. A reader may name the file by
    // another path: the file the path names then counts. With `takeFailure`, false when the file's last
    // replacement failed (the file is then as it was before it), which is answered once.
    bool WaitForReplacement(const std::string& path, bool takeFailure) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (replacements_.empty() && replacing_.empty() && replaceFailed_.empty()) return true;
        }
        const TFileId id = FileIdOf(path);
        std::unique_lock<std::mutex> hold(lock_);
        done_.wait(hold, [&] { return !ReplacingLocked(path, id); });
        if (!takeFailure) return true;
        bool failed = replaceFailed_.erase(path) > 0;
        for (auto it = failedIds_.begin(); it != failedIds_.end();)
            if (id.second != 0 && it->second == id) {
                failed = true;
                replaceFailed_.erase(it->first);
                it = failedIds_.erase(it);
            } else {
                ++it;
            }
        return !failed;
    }

    // Every file queued so far is on the disk; false when a flush failed since the last answer.
    bool WaitUntilSynced() {
        std::unique_lock<std::mutex> hold(lock_);
        const uint64_t target = queued_;
        done_.wait(hold, [&] { return synced_ >= target; });
        const bool ok = failed_.empty();
        failed_.clear();
        return ok;
    }

private:
    TLogSyncer() {
        pthread_atfork([] { Instance().lock_.lock(); }, [] { Instance().lock_.unlock(); },
                       [] {
                           // The child has no flushing thread: it starts its own when it appends.
                           TLogSyncer& syncer = Instance();
                           syncer.running_ = false;
                           syncer.thread_ = nullptr;
                           syncer.synced_ = syncer.queued_;
                           syncer.pending_.clear();
                           // The parent's thread does the replacements queued before the fork.
                           syncer.replacements_.clear();
                           syncer.replacing_.clear();
                           syncer.ids_.clear();
                           syncer.lock_.unlock();
                       });
    }
    using TFileId = std::pair<dev_t, ino_t>;
    // What a file becomes: the new contents (else the file's own text), with the changes applied in
    // order; the small file that follows it once it is in place.
    struct TReplacement {
        std::optional<std::string> Contents;
        std::vector<std::function<void(std::string&)>> Changes;
        TAfterReplace After;
    };
    void Queue(const std::string& path, const std::function<void(TReplacement&)>& take) {
        const TFileId id = FileIdOf(path);
        std::lock_guard<std::mutex> hold(lock_);
        StartLocked();
        take(replacements_[path]);
        if (id.second != 0) ids_[path] = id;
        ++queued_;
        note_.SetAtRest(false);
        wake_.notify_one();
    }
    // The file's text read without waiting for the replacement of it that this thread is making; a
    // file gone can't be changed (its writer then writes it whole).
    static bool ReadUnwaited(const std::string& path, std::string& text) {
        text.clear();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        char buffer[1 << 16];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0) text.append(buffer, static_cast<size_t>(n));
        const bool ok = n == 0;
        ::close(fd);
        return ok;
    }
    static bool Replace(const std::string& file, TReplacement& r) {
        std::string text;
        if (!r.Contents && !ReadUnwaited(file, text)) return false;
        if (r.Contents) text = std::move(*r.Contents);
        for (const auto& change : r.Changes) change(text);
        if (!Continue(TRewriteStage::InBackground) || !WriteFileAtomicNow(file, text)) return false;
        // The follow-up only ever describes a file that is in place.
        if (!r.After.Path.empty() && Continue(TRewriteStage::BeforeFollowUp))
            WriteFileAtomicNow(r.After.Path, r.After.Contents);
        return true;
    }
    static TFileId FileIdOf(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? TFileId{st.st_dev, st.st_ino} : TFileId{0, 0};
    }
    // A replacement of the file queued or under way, by its path or by the file it replaces.
    bool ReplacingLocked(const std::string& path, const TFileId& id) const {
        if (replacements_.count(path) || replacing_.count(path)) return true;
        if (id.second == 0) return false;
        for (const auto& [file, fileId] : ids_)
            if (fileId == id && (replacements_.count(file) || replacing_.count(file))) return true;
        return false;
    }

    void StartLocked() {
        if (running_) return;
        SetPendingWriteWait([](const std::string& path) { Instance().WaitForReplacement(path, false); });
        running_ = true;
        thread_ = new std::thread([this] { Run(); });
        if (!exitHook_) std::atexit([] { Instance().WaitUntilSynced(); });
        exitHook_ = true;
    }
    void Run() {
        note_.Enter("TLogSyncer");
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            wake_.wait(hold, [&] {
                const bool work = !pending_.empty() || !replacements_.empty();
                note_.SetAtRest(!work);
                return work;
            });
            std::set<std::string> files;
            files.swap(pending_);
            std::map<std::string, TReplacement> replacements;
            replacements.swap(replacements_);
            for (const auto& [file, replacement] : replacements) replacing_.insert(file);
            const uint64_t covered = queued_;
            hold.unlock();
            std::vector<std::string> replaceFailed;
            for (auto& [file, replacement] : replacements)
                if (!Replace(file, replacement)) replaceFailed.push_back(file);
            std::vector<std::string> failed;
            for (const std::string& file : files)
                if (!SyncFileData(file) && FileExists(file)) failed.push_back(file);  // a file gone has nothing to flush
            hold.lock();
            failed_.insert(failed.begin(), failed.end());
            replaceFailed_.insert(replaceFailed.begin(), replaceFailed.end());
            for (const std::string& file : replaceFailed)
                if (ids_.count(file)) failedIds_[file] = ids_[file];
            for (const std::string& file : replacing_)
                if (!replacements_.count(file)) ids_.erase(file);
            replacing_.clear();
            synced_ = std::max(synced_, covered);
            done_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_, done_;
    std::set<std::string> pending_, failed_;
    std::map<std::string, TReplacement> replacements_;
    std::set<std::string> replacing_, replaceFailed_;
    std::map<std::string, TFileId> ids_, failedIds_;  // the file each replacement replaces
    uint64_t queued_ = 0, synced_ = 0;
    bool running_ = false, exitHook_ = false;
    TWorkerNote note_;
    std::thread* thread_ = nullptr;
};

}  // namespace

bool ForEachLine(const std::string& path, const std::function<void(std::string_view line)>& f) {
    const auto hand = [&f](std::string_view line) {
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line);
    };
    std::string pending;  // a line that runs past the end of a piece read
    const bool read = ReadFileChunks(path, [&](std::string_view chunk) {
        for (size_t lineEnd = chunk.find('\n'); lineEnd != std::string_view::npos; lineEnd = chunk.find('\n')) {
            if (pending.empty()) {
                hand(chunk.substr(0, lineEnd));
            } else {
                pending.append(chunk.substr(0, lineEnd));
                hand(pending);
                pending.clear();
            }
            chunk.remove_prefix(lineEnd + 1);
        }
        pending.append(chunk);
    });
    if (!read) return false;
    if (!pending.empty()) hand(pending);
    return true;
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    if (ForEachLine(path, [&lines](std::string_view line) { lines.emplace_back(line); })) return true;
    lines.clear();
    return false;
}

std::vector<std::string> SplitWords(std::string_view text, std::string_view separators) {
    return SplitFields(text, separators);
}

std::string JoinWords(const std::vector<std::string>& words, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i) out += separator;
        out += words[i];
    }
    return out;
}

bool ContainsText(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string Cut(std::string_view text, size_t n) { return CutText(text, static_cast<int>(std::min<size_t>(n, INT_MAX))); }

bool AppendLinesDurable(const std::string& path, const std::vector<std::string>& lines) {
    if (lines.empty()) return FileExists(path) || WriteFileAtomic(path, "");
    // One block, so that the lines arrive together; the platform adds the last line end.
    std::string block;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) block += "\n";
        block += lines[i];
    }
    return AppendLine(path, block) && TLogSyncer::Instance().Queue(path);
}

bool AppendLineDurable(const std::string& path, std::string_view line) {
    return AppendLine(path, line) && TLogSyncer::Instance().Queue(path);
}

bool WaitForLogSync() { return TLogSyncer::Instance().WaitUntilSynced(); }

bool WaitForReplacement(const std::string& path) { return TLogSyncer::Instance().WaitForReplacement(path, true); }

namespace {

// The settings files whose last write failed: the errno of the failure (0 when not known) and whether
// the operator was told.
struct TUnsavedFile {
    int Error = 0;
    bool Named = false;
};

std::mutex& UnsavedLock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, TUnsavedFile>& UnsavedFiles() {
    static auto* files = new std::map<std::string, TUnsavedFile>();
    return *files;
}

// The settings files handed to the background writer whose outcome was not yet taken.
std::set<std::string>& SavedInBackground() {
    static auto* files = new std::set<std::string>();
    return *files;
}

// Why a file could not be written, in words: its errno, else what its disk shows now.
std::string UnsavedReason(const std::string& path, int error) {
    struct statvfs disk {};
    const std::string folder = ExtractFilePath(path);
    const bool known = ::statvfs(folder.empty() ? "." : folder.c_str(), &disk) == 0;
    if (error == ENOSPC || error == EDQUOT || (error == 0 && known && (disk.f_bavail == 0 || disk.f_favail == 0)))
        return "no room on the disk";
    if (error == EROFS || (error == 0 && known && (disk.f_flag & ST_RDONLY) != 0)) return "the disk is read-only";
    if (error == EACCES || error == EPERM) return "no permission to write there";
    if (error != 0) return std::strerror(error);
    return "the write failed";
}

}  // namespace

void NoteSettingsFileWrite(const std::string& path, bool written, int error) {
    std::lock_guard<std::mutex> hold(UnsavedLock());
    if (written) {
        UnsavedFiles().erase(path);
        return;
    }
    TUnsavedFile& file = UnsavedFiles()[path];
    if (error != 0 || file.Error == 0) file.Error = error;
}

bool SaveSettingsFile(const std::string& path, std::string_view text) {
    // A file that already holds the text loses nothing when it cannot be written again (a full or
    // read-only disk): it is not written.
    std::string held;
    if (ReadFileText(path, held) && held == text) {
        NoteSettingsFileWrite(path, true);
        return true;
    }
    const bool written = WriteFileAtomic(path, text);
    NoteSettingsFileWrite(path, written, written ? 0 : errno);
    return written;
}

std::string UnsavedFilesNotice(bool all) {
    std::vector<std::string> named;
    {
        std::lock_guard<std::mutex> hold(UnsavedLock());
        for (auto& [path, file] : UnsavedFiles()) {
            if (file.Named && !all) continue;
            file.Named = true;
            named.push_back(path + " (" + UnsavedReason(path, file.Error) + ")");
        }
    }
    if (named.empty()) return {};
    if (named.size() == 1) return "The file " + named.front() + " could not be written: the change in it is not saved.";
    std::string text = "These files could not be written, so the changes in them are not saved:";
    for (const std::string& line : named) text += "\n" + line;
    return text;
}

void RecallWrittenText(const std::string& path, std::optional<std::string>& written) {
    const bool replaced = WaitForReplacement(path);
    bool queued = false;
    {
        std::lock_guard<std::mutex> hold(UnsavedLock());
        queued = SavedInBackground().erase(path) > 0;
    }
    // A success says something only of a replacement this file had queued.
    if (queued || !replaced) NoteSettingsFileWrite(path, replaced);
    if (!replaced) written.reset();
    if (written) return;
    std::string onDisk;
    ReadFileText(path, onDisk);
    written = std::move(onDisk);
}

void SaveTextInBackground(const std::string& path, const std::string& text, std::optional<std::string>& written) {
    if (!ReplaceFileInBackground(path, text)) return;
    written = text;
    std::lock_guard<std::mutex> hold(UnsavedLock());
    SavedInBackground().insert(path);
}

bool ReplaceFileInBackground(const std::string& path, std::string contents, TAfterReplace after) {
    AwaitPendingWrite(path);
    if (path.empty() || !Continue(TRewriteStage::BeforeReplace)) return false;
    TLogSyncer::Instance().QueueReplacement(path, std::move(contents), std::move(after));
    return true;
}

bool ChangeFileInBackground(const std::string& path, std::function<void(std::string&)> change, TAfterReplace after) {
    if (path.empty() || !Continue(TRewriteStage::BeforeReplace)) return false;
    TLogSyncer::Instance().QueueChange(path, std::move(change), std::move(after));
    return true;
}

bool RewriteFileWhole(const std::string& path, std::string_view contents) {
    AwaitPendingWrite(path);
    if (path.empty() || !Continue(TRewriteStage::BeforeReplace)) return false;
    // Temporary file beside the log, flushed, then renamed over it.
    if (!WriteFileAtomic(path, contents)) return false;
    Continue(TRewriteStage::AfterReplace);
    return true;
}

bool RewriteLinesWhole(const std::string& path, const std::vector<std::string>& lines) {
    size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\n";
    }
    return RewriteFileWhole(path, text);
}

void SetRewriteFaultForTests(std::function<bool(TRewriteStage)> hook) { RewriteFault() = std::move(hook); }

void SetCopyFaultForTests(std::function<bool(const std::string&, const std::string&)> hook) {
    CopyFault() = std::move(hook);
}

std::string UniqueFilePath(const std::string& path) {
    if (!FileExists(path) && !DirectoryExists(path)) return path;
    const std::string ext = ExtractFileExt(path);
    const std::string stem = path.substr(0, path.size() - ext.size());
    for (int n = 2;; ++n) {
        std::string candidate = stem + " (" + std::to_string(n) + ")" + ext;
        if (!FileExists(candidate) && !DirectoryExists(candidate)) return candidate;
    }
}

bool CopyFileVerified(const std::string& source, const std::string& destination) {
    if (CopyFault() && !CopyFault()(source, destination)) return false;
    std::string original;
    if (!ReadFileText(source, original)) return false;
    if (FileExists(destination)) return false;
    if (!WriteFileAtomic(destination, original)) return false;
    std::string copy;
    if (!ReadFileText(destination, copy) || copy != original) {
        DeleteFileAt(destination);
        return false;
    }
    return true;
}

std::string CopyIntoFolderVerified(const std::string& source, const std::string& folder) {
    if (!DirectoryExists(folder)) return {};
    const std::string target = UniqueFilePath(PathJoin(folder, ExtractFileName(source)));
    return CopyFileVerified(source, target) ? target : std::string();
}

}  // namespace tovra::logging

// Plain helpers of the log files: reading whole lines, splitting words, a durable append and a whole-file
// rewrite that leaves either the old or the new file, never a mix.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovra::logging {

// The longest log line (a header or a "QSO:" line) the program keeps. Real lines stay below 200
// characters; a longer one is refused where it would enter the log or the list, never cut into a
// different QSO.
constexpr size_t MaxLogLineLength = 4096;

// Every line of the file without its CR/LF, whatever its length; false when the file can't be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines);
// The same lines handed one by one to f, read through one small buffer: a pass over a long log
// holds neither its text nor a string per line. The view is valid during the call only. False when
// the file can't be read (a read failing part-way has handed over the lines before it).
bool ForEachLine(const std::string& path, const std::function<void(std::string_view line)>& f);
// Words separated by any of the separator characters; empty words are dropped.
std::vector<std::string> SplitWords(std::string_view text, std::string_view separators = " ");
std::string JoinWords(const std::vector<std::string>& words, std::string_view separator = " ");
bool ContainsText(std::string_view text, std::string_view part);
std::string Cut(std::string_view text, size_t n);

// Appends one line with its line end. The line is in the file when this returns (a crash of the
// program loses nothing) and reaches the disk at once on the log files' flushing thread, so the
// caller never waits for the device; false when the write failed or an earlier flush did.
bool AppendLineDurable(const std::string& path, std::string_view line);
bool AppendLinesDurable(const std::string& path, const std::vector<std::string>& lines);
// Waits until every line appended so far is on the disk (the program's end waits for it too);
// false when a flush failed since the last answer.
bool WaitForLogSync();

// Writes the text to a temporary file beside path, flushes it to the disk and renames it over path.
bool RewriteFileWhole(const std::string& path, std::string_view contents);
// A small file written whole after a replacement in the background is in place, never when it failed.
struct TAfterReplace {
    std::string Path, Contents;
};
// The same replacement made on the log files' own thread: the caller goes on at once. Until it is
// done, the appends, rewrites, reads and copies of the file wait for it (AwaitPendingWrite), and so does
// the program's end; a crash at any point leaves the old file or the new one, whole.
bool ReplaceFileInBackground(const std::string& path, std::string contents, TAfterReplace after = {});
// A replacement of the file by its own text changed there, on that thread (after what was queued for
// the file before), so that the caller neither reads nor builds the whole text.
bool ChangeFileInBackground(const std::string& path, std::function<void(std::string&)> change,
                            TAfterReplace after = {});
// Waits for a replacement of the file in the background; false when it failed (the file is as it was),
// which is answered once. A reader of the file waits through AwaitPendingWrite (platform/core/Files.h).
bool WaitForReplacement(const std::string& path);
// The files the window saves while the operator works (the restart files, once a second when they
// changed) are replaced in the background too, so that a key never waits for the disk behind them.
// `written` is what the file holds as far as its writer knows: RecallWrittenText reads the file when
// that is not known, or when the file's last replacement failed (the file is then as it was);
// SaveTextInBackground queues the new text and takes it as written.
void RecallWrittenText(const std::string& path, std::optional<std::string>& written);
void SaveTextInBackground(const std::string& path, const std::string& text, std::optional<std::string>& written);

// The settings and restart files (and the operator's other files the program keeps up to date) are
// written whole or not at all, here or in the background above. A write that failed is kept, with its
// reason, until the file is written again, so that the operator hears which file was not saved.
// A file that already holds the text is left as it is.
bool SaveSettingsFile(const std::string& path, std::string_view text);
// Notes how a write of such a file made elsewhere ended (error: its errno, 0 when not known).
void NoteSettingsFileWrite(const std::string& path, bool written, int error = 0);
// The words of one box that names the files not saved and that their changes are lost: with `all`,
// every file whose last write failed, else only those not named before; "" when there are none.
std::string UnsavedFilesNotice(bool all);
bool RewriteLinesWhole(const std::string& path, const std::vector<std::string>& lines);

// Points a test can stop a rewrite at, as a failure there would; the last two are on the log files'
// own thread (a hook may hold the replacement there): before its temporary file is written, and
// once it is in place, before its follow-up file.
enum class TRewriteStage { BeforeReplace, AfterReplace, InBackground, BeforeFollowUp };
// The hook answers false to stop the rewrite at that stage; nullptr removes it.
void SetRewriteFaultForTests(std::function<bool(TRewriteStage)> hook);

// path itself when no file of that name exists, else "name (2).ext", "name (3).ext", ...
std::string UniqueFilePath(const std::string& path);
// Copies a file into folder under its own name, or a new name when that one is taken; answers the
// copy's path, "" on failure. The copy is compared with the source before it counts.
std::string CopyIntoFolderVerified(const std::string& source, const std::string& folder);
// Copies source to destination (which must not exist) and compares the two.
bool CopyFileVerified(const std::string& source, const std::string& destination);

// Copy operations of the backups and the archive go through this hook in tests (false = the copy fails).
void SetCopyFaultForTests(std::function<bool(const std::string& source, const std::string& destination)> hook);

}  // namespace tovra::logging

// File helpers: readability check, appending a line, whole-file reading, and atomic replacement
// (a crash leaves either the old or the new file, never half of one).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

bool FileIsReadable(const std::string& path);
// Appends line + "\n" and flushes; creates the file when missing.
bool AppendLine(const std::string& path, std::string_view line);
// Temporary file in the same folder, fsync, rename over path, fsync of the folder. A replacement of the
// file that a writer of its own thread has queued or under way is waited for first (AwaitPendingWrite),
// so that these newer contents land last. On a failure errno says why.
bool WriteFileAtomic(const std::string& path, std::string_view contents);
// The same without that wait: for the writer of its own thread itself.
bool WriteFileAtomicNow(const std::string& path, std::string_view contents);
bool ReadFileText(const std::string& path, std::string& contents);
// Hands the file's bytes to f as they are read, piece by piece; false when the file cannot be opened
// or read (a folder included), after the pieces read so far.
bool ReadFileChunks(const std::string& path, const std::function<void(std::string_view chunk)>& f);
bool CopyFileTo(const std::string& src, const std::string& dst, bool failIfExists);
bool DeleteFileAt(const std::string& path);
bool RenameFileTo(const std::string& src, const std::string& dst);
int64_t FileSizeOf(const std::string& path);  // -1 when missing

// A writer that finishes a file on a thread of its own (a whole log replaced after a revision) names
// here how to wait for that file. The reads, writes, appends, copies, renames and removals of this page
// wait for it first, and so
// does any other reader that calls AwaitPendingWrite, so that none sees the file as it was before.
void SetPendingWriteWait(void (*wait)(const std::string& path));
void AwaitPendingWrite(const std::string& path);

// Path helpers: "\" and "/" are both separators on input, "/" is written; the program folder;
// finding an existing file whose name differs only in case.
#pragma once

#include <string>
#include <string_view>

std::string NormalizePath(std::string_view p);  // backslashes -> "/", repeated separators merged
std::string PathJoin(std::string_view a, std::string_view b);
std::string IncludeTrailingPathDelimiter(std::string_view p);
std::string ExcludeTrailingPathDelimiter(std::string_view p);

// Folder of the running executable (from /proc/self/exe), with a trailing "/".
std::string ProgramFolder();
// Tests point the program folder elsewhere; an empty path restores the real one.
void SetProgramFolderForTests(const std::string& path);
// PathJoin(ProgramFolder(), name).
std::string ProgramFile(std::string_view name);

// The path itself when it exists, else the existing path whose components match without case
// (component by component); "" when there is none.
std::string FindFileCaseInsensitive(std::string_view path);

std::string ExtractFileName(std::string_view p);
std::string ExtractFilePath(std::string_view p);  // with the trailing "/"; "" when there is no folder
std::string ExtractFileExt(std::string_view p);   // with the dot; "" when none
std::string ChangeFileExt(std::string_view p, std::string_view ext);  // ext with its dot, or ""

bool FileExists(std::string_view p);       // a regular file (or a link to one)
bool DirectoryExists(std::string_view p);
bool ForceDirectories(std::string_view p);  // creates every missing folder; true when it exists at the end

// True when path (normalised, with "." and ".." resolved lexically) lies inside folder.
// A path holding ".." that climbs above folder is outside.
bool IsPathInside(const std::string& folder, const std::string& path);

// The one check of every path that a file names (a definition, the ini, a restart, message or key
// file): the path as the file's own rule builds it (usually a folder of the installation joined with
// the value), normalised with "." and ".." resolved. Answers "" when it leads outside the
// installation, by ".." or as an absolute path elsewhere; a reader then gives its own error for the
// file and a writer writes nothing. A folder path keeps its closing "/".
std::string ConfinePath(const std::string& installation, const std::string& path);

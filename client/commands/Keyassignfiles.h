// The key assignment files: key-assignment lines ("ASSIGN_KEY=" key "," task "," description), the
// key list file with its completion from the message and command file, the work copy and user key
// files, and the command file that lists the tasks a key may be given with their descriptions.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TKeyAssignLine {
  std::string Key, Task, Description;
  bool operator==(const TKeyAssignLine&) const = default;
};

// The fields of a line split at every "=" and ",": tag, key, task, description. A missing field is
// empty and text after the fourth field is dropped, so a description ends at its first "," or "=".
std::array<std::string, 4> KeyAssignFields(std::string_view line);
// "ASSIGN_KEY=" key "," task "," description: both commas always, nothing trimmed or quoted.
std::string FormatKeyAssignLine(const TKeyAssignLine& line);
// A key-assignment line of the readers: it begins with "ASSIGN_KEY" in upper case and names a key.
bool ParseKeyAssignLine(std::string_view line, TKeyAssignLine& parsed);

// Every key-assignment line of a file, in file order (CR LF or LF); false when it cannot be read.
bool ReadKeyAssignFile(const std::string& path, std::vector<TKeyAssignLine>& lines);
// Writes one line per row, in row order, replacing the whole file at once.
bool WriteKeyAssignFile(const std::string& path, const std::vector<TKeyAssignLine>& rows);
// The key of the first line that holds both "ASSIGN_KEY=" and the task; empty when none does or the
// file cannot be read.
std::string FindKeyOfTask(const std::string& path, std::string_view task);

// The command lines of the message and command file ("CMD", key, task; fields split at ","), in
// file order; false when it cannot be read.
bool ReadCommandLines(const std::string& cmdMsgPath, std::vector<TKeyAssignLine>& lines);

// The key list file completed and read for its key rows: each key of a command line that no line
// of the key list names gets an empty line ("ASSIGN_KEY=" key ",,") appended once, the file is
// written back whole with every other line in place, and then every line that is no comment ("/")
// and whose tag is ASSIGN_KEY in any case gives its key, in file order.
enum class TKeyListResult { Ok, KeyListUnreadable, CommandLinesUnreadable };
TKeyListResult BuildKeyListRows(const std::string& keyListPath, const std::string& cmdMsgPath,
                                std::vector<std::string>& keys);

// The command file: one task per line, its name before the first "=" (empty for a line without
// one) and its description after it.
class TCommandFile {
 public:
  bool Load(const std::string& path);
  // The task names sorted without regard to case.
  std::vector<std::string> TaskNames() const;
  // The description of a task named without regard to case; empty for a name no line has.
  std::string Description(std::string_view task) const;

 private:
  std::vector<std::pair<std::string, std::string>> tasks_;  // sorted by name
};

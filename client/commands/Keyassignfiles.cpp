// Reading and writing the key assignment files.
#include "client/commands/Keyassignfiles.h"

#include <algorithm>

#include "client/core/Coretext.h"
#include "platform/core/Files.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace {

// Reads, completes and writes the text files that tie keys to tasks. Lines are loaded whole, split
// at their separators into fields, and put back together in one fixed format for writing.
// Completing the key list combines these steps: it takes the keys the list already names, adds a
// line for each further key of the command lines and writes the list back. The command file is
// held apart, as a sorted list of task names and descriptions.
constexpr std::string_view kTag = "ASSIGN_KEY";

bool LoadLines(const std::string& path, TStringList& lines) {
  return !path.empty() && lines.LoadFromFile(ExistingPath(path));
}

// The last line gets its line end too, and an empty list gives an empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).push_back('\n');
  return text;
}

// Fields split at every separator; empty fields are kept.
std::vector<std::string> SplitKeepingEmpty(std::string_view text, std::string_view separators) {
  // Starting with one empty field means the result is never empty, so even an empty line has a
  // field 0.
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (separators.find(c) != std::string_view::npos)
      fields.emplace_back();
    else
      fields.back().push_back(c);
  }
  return fields;
}

// The rule of the key list's row pass, which completion follows too so that no key gets two rows.
bool IsKeyRowLine(std::string_view line, std::string& key) {
  if (line.starts_with('/')) return false;
  const auto fields = KeyAssignFields(line);
  if (!SameText(fields[0], kTag) || fields[1].empty()) return false;
  key = fields[1];
  return true;
}

// Ignores case, so "f1" counts as present when the list holds "F1".
bool ContainsText(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, name); });
}

}  // namespace

std::array<std::string, 4> KeyAssignFields(std::string_view line) {
  std::array<std::string, 4> fields;
  const std::vector<std::string> all = SplitKeepingEmpty(line, "=,");
  // Stops at the shorter of the two: "ASSIGN_KEY=F2,," fills the tag and "F2" and leaves task and
  // description empty.
  for (size_t i = 0; i < fields.size() && i < all.size(); ++i) fields[i] = all[i];
  return fields;
}

std::string FormatKeyAssignLine(const TKeyAssignLine& line) {
  return std::string(kTag) + "=" + line.Key + "," + line.Task + "," + line.Description;
}

// The caller's record is written only on success; a rejected line leaves it as it was.
bool ParseKeyAssignLine(std::string_view line, TKeyAssignLine& parsed) {
  if (!line.starts_with(kTag)) return false;
  auto fields = KeyAssignFields(line);
  if (fields[1].empty()) return false;
  parsed = {std::move(fields[1]), std::move(fields[2]), std::move(fields[3])};
  return true;
}

// The list is emptied before loading, so a failed read never leaves old rows behind. Lines that do
// not parse are skipped without making the call fail.
bool ReadKeyAssignFile(const std::string& path, std::vector<TKeyAssignLine>& lines) {
  lines.clear();
  TStringList text;
  if (!LoadLines(path, text)) return false;
  for (const std::string& line : text)
    if (TKeyAssignLine parsed; ParseKeyAssignLine(line, parsed)) lines.push_back(std::move(parsed));
  return true;
}

bool WriteKeyAssignFile(const std::string& path, const std::vector<TKeyAssignLine>& rows) {
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const TKeyAssignLine& row : rows) lines.push_back(FormatKeyAssignLine(row));
  return WriteFileAtomic(ExistingPath(path), JoinLines(lines));
}

// Both searches look anywhere in the line and respect case, and the first matching line in file
// order decides.
std::string FindKeyOfTask(const std::string& path, std::string_view task) {
  TStringList text;
  if (!LoadLines(path, text)) return {};
  for (const std::string& line : text)
    if (line.find("ASSIGN_KEY=") != std::string::npos && line.find(task) != std::string::npos)
      return KeyAssignFields(line)[1];
  return {};
}

bool ReadCommandLines(const std::string& cmdMsgPath, std::vector<TKeyAssignLine>& lines) {
  lines.clear();
  TStringList text;
  if (!LoadLines(cmdMsgPath, text)) return false;
  for (const std::string& line : text) {
    if (!line.starts_with("CMD")) continue;
    const std::vector<std::string> fields = SplitKeepingEmpty(line, ",");
    TKeyAssignLine command;
    // Field 0 is the "CMD" part. A line too short for a key or task still gives an entry, with the
    // absent texts empty.
    if (fields.size() > 1) command.Key = fields[1];
    if (fields.size() > 2) command.Task = fields[2];
    lines.push_back(std::move(command));
  }
  return true;
}

// Both files are read before anything is written, so an unreadable one leaves the key list file
// untouched. The keys handed back are in the order of their lines, with the appended ones last.
TKeyListResult BuildKeyListRows(const std::string& keyListPath, const std::string& cmdMsgPath,
                                std::vector<std::string>& keys) {
  keys.clear();
  TStringList list;
  if (!LoadLines(keyListPath, list)) return TKeyListResult::KeyListUnreadable;
  std::vector<TKeyAssignLine> commands;
  if (!ReadCommandLines(cmdMsgPath, commands)) return TKeyListResult::CommandLinesUnreadable;

  std::vector<std::string> lines(list.begin(), list.end());
  for (const std::string& line : lines)
    if (std::string key; IsKeyRowLine(line, key)) keys.push_back(std::move(key));
  for (const TKeyAssignLine& command : commands) {
    // With "F1" in the list, a command key "f1" is skipped while "F2" is appended as
    // "ASSIGN_KEY=F2,,". Adding it to the keys at once keeps a second "F2" command from appending
    // it again.
    if (command.Key.empty() || ContainsText(keys, command.Key)) continue;
    lines.push_back(FormatKeyAssignLine({command.Key, "", ""}));
    keys.push_back(command.Key);
  }
  // Written back also when nothing was appended: the file ends up in the program's own line ends.
  WriteFileAtomic(ExistingPath(keyListPath), JoinLines(lines));
  return TKeyListResult::Ok;
}

bool TCommandFile::Load(const std::string& path) {
  // Cleared first, so after a failed load the object holds no tasks rather than those of an
  // earlier file.
  tasks_.clear();
  TStringList text;
  if (!LoadLines(path, text)) return false;
  for (const std::string& line : text) {
    // Only the first "=" splits, so "A=b=c" gives the name "A" and the description "b=c".
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
      tasks_.emplace_back();
    else
      tasks_.emplace_back(line.substr(0, equals), line.substr(equals + 1));
  }
  // The stable sort keeps names that differ only in case in file order, so Description returns the
  // one that came first in the file.
  std::stable_sort(tasks_.begin(), tasks_.end(),
                   [](const auto& a, const auto& b) { return CompareTextAscii(a.first, b.first) < 0; });
  return true;
}

std::vector<std::string> TCommandFile::TaskNames() const {
  std::vector<std::string> names;
  names.reserve(tasks_.size());
  for (const auto& task : tasks_) names.push_back(task.first);
  return names;
}

std::string TCommandFile::Description(std::string_view task) const {
  for (const auto& entry : tasks_)
    if (SameText(entry.first, task)) return entry.second;
  return {};
}

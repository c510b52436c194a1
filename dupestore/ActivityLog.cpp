// Activity log lines of the call database, in the program's own line form.
#include "dupestore/ActivityLog.h"

#include <cstdio>

#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace dupestore {

namespace {

// The configuration file's switch: a line is cut at runs of "=", the key before the first, the
// value up to the next; keys and the "ON" value compare without case; a later line wins.
bool ActivityLoggingOn() {
  const std::string ini = FindFileCaseInsensitive(ProgramFile("TovraClient.ini"));
  TStringList lines;
  if (ini.empty() || !lines.LoadFromFile(ini)) return false;
  bool on = false;
  for (const std::string& line : lines) {
    const size_t keyStart = line.find_first_not_of('=');
    if (keyStart == std::string::npos) continue;
    const size_t keyEnd = line.find('=', keyStart);
    if (keyEnd == std::string::npos) continue;
    const size_t valueStart = line.find_first_not_of('=', keyEnd);
    if (valueStart == std::string::npos) continue;
    const size_t valueEnd = line.find('=', valueStart);
    const std::string_view key(line.data() + keyStart, keyEnd - keyStart);
    const std::string_view value(line.data() + valueStart,
                                 (valueEnd == std::string::npos ? line.size() : valueEnd) - valueStart);
    if (SameText(key, "ACTIVITYLOGS_ON_OFF")) on = SameText(value, "ON");
  }
  return on;
}

}  // namespace

void WriteActivityLog(const std::string& text) {
  const std::string line = FormatDateTime("ddd mmm dd hh:nn:ss yyyy: ", NowLocal()) + text;
  if (ActivityLoggingOn() && AppendLine(ProgramFile("TovraClient.act"), line)) return;
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace dupestore

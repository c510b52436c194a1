// The call database's lines for the program's activity log. The module has no core of its own, so
// it finds the activity log and its switch where the program keeps them: in the program folder.
#pragma once

#include <string>

namespace dupestore {

// Appends a time-stamped line to TovraClient.act when TovraClient.ini switches activity logging on;
// otherwise the line goes to standard error, so the event is never lost.
void WriteActivityLog(const std::string& text);

}  // namespace dupestore

// Turning a recording into path data (longitude,latitude points at least a chosen distance apart),
// and the first lines of a file as the viewers show them.
#pragma once

#include <string>
#include <vector>

#include "roamer/sim/Playback.h"

namespace roamer {

// Writes the description, the spacing line and the kept points; false after its message when the
// destination can't be written or the source can't be read.
bool ThinRecording(const std::string& source, const std::string& destination, const std::string& spacingText,
                   const std::string& description);
// The first 100 lines of a file; false after "ERROR:Can not access the source file".
bool ViewSourceLines(const std::string& source, std::vector<std::string>& lines);
// The first 100 lines of the playback file of the chosen type; false after "Invalid or non-existent
// file name".
bool ViewPlaybackLines(const std::string& file, TSentenceType type, std::vector<std::string>& lines);

}  // namespace roamer

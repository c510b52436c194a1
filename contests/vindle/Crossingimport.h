// Crossings from other programs' files: the crossing lines of a GPX file's named route points, and the
// times of the county changes found in a raw GPS recording.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vindle {

// The crossing line of one GPX route point text ("<name> <lat> <lon>"), "" when the point is no crossing
// (its text holds no county name of the list followed by "-").
std::string CrossingLineOfGpxPoint(std::string_view point, const std::vector<std::string>& countyNames);
// Writes the crossing text file of the GPX file's route points (an unreadable GPX file gives an empty
// one); false when the output can't be written.
bool ExtractCrossingsFromGpx(const std::string& gpxPath, const std::string& outputPath,
                             const std::vector<std::string>& countyNames);

// One RMC sentence of the GP or GN talker that the analysis can use.
struct TRmcFix {
    std::string Time, Date;  // "hhmmss...", "ddmmyy"
    double Latitude = 0, Longitude = 0;
};
// False for another sentence, a "*hh" checksum that does not match, the status V (no fix) or a missing
// time, position or date field.
bool ReadRmcSentence(std::string_view line, TRmcFix& fix);

// The county at a position ("" in none).
using TCountyAt = std::function<std::string(double lat, double lon)>;
// "From: <left>,To: <entered>,<yyyy-mm-dd>,<hhmm>,<lat>,<lon>" for every county change of the recording.
std::vector<std::string> CrossingTimeLines(const std::vector<std::string>& recording, const TCountyAt& countyAt);
// False when the recording can't be read; the output is replaced whole otherwise.
bool FindCrossingTimesInRecording(const std::string& recordingPath, const std::string& outputPath,
                                  const TCountyAt& countyAt);

}  // namespace vindle

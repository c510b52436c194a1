// The QSL log of one call from a "QSLREADY" GPS log: the calls the log holds, the lines of one call
// with the log's column captions, and the saved lines with their time stamps moved between US zones.
#pragma once

#include <string>
#include <vector>

namespace vindle {

// The calls of the lines holding "To:" (the word after it, when it has the shape of a call), sorted,
// each once.
std::vector<std::string> QslCallsOfText(const std::string& text);
// False when the file cannot be read or names no call.
bool LoadQslCalls(const std::string& path, std::vector<std::string>& calls);

struct TQslItem {
    std::string Caption;               // the date and time
    std::vector<std::string> SubItems;  // from, to, latitude, longitude, ...
};

struct TQslExtract {
    std::vector<std::string> Columns;  // the last column line's captions (none when the log had none)
    std::vector<TQslItem> Items;
};

// Adds to `into` the lines of the text for the call (",To: " and the call, 19 characters, found
// anywhere in the line); a "Latitude,Longitude" line replaces the columns. Lines are taken whole.
void ExtractQslText(const std::string& text, const std::string& call, TQslExtract& into);

// The zones "EST" .. "PDT" and "UTC"; the formats offered for the time stamp.
extern const char* const kQslZones[9];
extern const char* const kQslTimeFormats[4];

// One saved line: the caption read as month/day/year hours:minutes:seconds, moved from the source zone
// to the target zone (empty means UTC) and written in the format (empty means the first one), with
// the target zone's name after it; then "," and the sub-items joined by ",". A caption that is not a
// date and time is written as it stands.
std::string QslSaveLine(const TQslItem& item, const std::string& fromZone, const std::string& toZone,
                        const std::string& format);
// The whole file: the captions joined by ",", then one line per item.
std::string QslSaveText(const TQslExtract& extract, const std::string& fromZone, const std::string& toZone,
                        const std::string& format);
// The proposed file: the folder, the call's letters, digits, "-" and "_", then "_QSL.txt".
std::string QslFileName(const std::string& folder, const std::string& call);

}  // namespace vindle

// What the crossing search dialogs do besides asking: the check that a drive path stays in the states
// of the operation (state boxes, then the county-hunter outlines of each other state it touches), and
// the name of a path's reversed copy.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vindle {

// The county-hunter outline names of the multipliers file: from each line with a ":", the field
// before its last ":".
std::vector<std::string> CountyHunterPolygonNames(const std::string& multsFile);

struct TStatesCheckFiles {
    std::string PathFile, StateRangesFile, StateSelectFile, PolygonFolder, MapsDirectory, StateFullToAbbrevFile;
};
// The states of the path outside the operation. A state whose box holds path points counts, when the
// full-name-to-abbreviation file exists, only if one of those points lies in one of its county-hunter
// outlines; each outline is read at most once per check. status gets "Checking <state>"; a missing
// path or ranges file is told in fileError ("Cannot open the ...") and reports no state.
std::vector<std::string> StatesOutsideOperation(const TStatesCheckFiles& files, const std::vector<std::string>& polygonNames,
                                                const std::function<void(const std::string&)>& status,
                                                std::string& fileError);

// "route.kml" gives "routezzRev.kml"; only the file name is cut at its first ".", never a folder.
std::string ReversedPathName(const std::string& pathFile);

}  // namespace vindle

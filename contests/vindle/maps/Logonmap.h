// Log on a map: the QSOs of a GPS point log counted per county, the count note, and the KML document
// of the QSOs with the counties coloured by their counts (head, balloon style, the eight class
// styles, route-trace links, county polygons, QSO placemarks or county folders), streamed to a file.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "contestframework/CountyMapSource.h"
#include "contests/vindle/maps/Qsomaprecords.h"

namespace vindle {

inline constexpr const char* kLogOnMapSchemeFile = "zzLogOnMapScheme.rst";

// The county records of the last count, with the abbreviation index that keeps each line's look-up flat.
struct TLogOnMapCounties {
    TCountyOnMapList Counties;
    std::unordered_map<std::string, size_t> ByAbbreviation;  // upper case; the first county of each
    void Rebuild(const std::vector<std::string>& countyLines);
    void Clear();
    TCountyOnMap* Find(std::string_view abbreviation) const;
};

struct TLogOnMapCount {
    int Qsos = 0, Counties = 0, Largest = 0;
};

// The records are rebuilt from the county list with overlay choice 1 or 2 and emptied otherwise, so a
// QSO never counts twice; then every line's county field that matches a county counts there. Nothing
// happens (nullopt) when the log can't be read.
std::optional<TLogOnMapCount> CountLogQsos(const std::string& gpsLog, const std::vector<std::string>& countyLines,
                                           int overlayChoice, TLogOnMapCounties& counties);
std::string CountNote(const TLogOnMapCount& count);
// How many class buttons a largest count shows (2 to 8); a largest count of 0 or 1 leaves current.
int VisibleColorClasses(int largest, int current);

struct TLogOnMapValues {
    std::string FileName;  // the document's name
    std::string GpsFile;
    int OverlayChoice = 1;  // 0 none, 1 counties in the log, 2 all counties
    int FolderChoice = 0;   // 0 no folders, 1 county folders, 2 station folders, -1 none chosen
    bool IncludeQsos = false;
    bool IncludeSatRoute = false, IncludeSunRoute = false;
    std::string SatRouteFile, SunRouteFile;
};
// The whole document; the county outlines come from the source (one placemark per ring).
void WriteLogOnMapKml(std::ostream& out, const TLogOnMapValues& values, const TQsoBalloonStyle& balloon,
                      const TOverlayStyleList& styles, TLogOnMapCounties& counties, cfw::TCountyMapSource& outlines);

// Streams a document into path through a temporary file renamed over it at the end; false (and no
// file left behind) when it can't be written.
bool WriteStreamedFile(const std::string& path, const std::function<void(std::ostream&)>& write);

// The settings file's text, keys in their order.
struct TLogOnMapScheme {
    std::string GpsFile;
    int Overlay = 1;
    bool ShowKml = false;
    std::string TransLevel;
    uint32_t LineColor = 0;
    std::array<uint32_t, 8> ClassColors{};
    uint32_t BalloonBackground = 0, BalloonText = 0;
    int Folder = 0;
    bool WantsLink = false;
    std::string Link, LinkUrl;
};
std::string LogOnMapSchemeText(const TLogOnMapScheme& scheme);

// The value of the first line with key (without case), or nullopt when no line has it.
std::optional<std::string> FirstValueOfKey(const std::vector<std::string>& lines, std::string_view key);
// A whole number from lowest to highest; nullopt for anything else.
std::optional<int> NumberInRange(const std::string& text, int lowest, int highest);

}  // namespace vindle

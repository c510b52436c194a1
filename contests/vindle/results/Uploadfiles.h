// The upload set for the online QSL service's signing tool: one ADIF file per station location, the
// station data file that describes the locations and a batch file with one upload line per location.
// The grid-chase run builds it from a trip's GPS log; the county logs build it from the contest log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TStringList.h"

namespace vindle {

constexpr int kDxccUnitedStates = 291;
constexpr int kDxccCanada = 1;
constexpr const char* kStationDataFileName = "station_data.txt";
constexpr const char* kUploadBatchFileName = "TQSLBatch.txt";
constexpr const char* kGridChaseQsoFileName = "GridChaseQso.txt";

// One station location: "state-county" or "state-county-grid".
struct TStationLocation {
    TStationLocation(std::string_view name, std::string_view call, std::string_view county, int cqZone, int ituZone,
                     int dxcc);
    std::string Name;    // 14
    std::string Call;    // 12
    std::string County;  // 50
    std::string State;   // 2
    std::string Grid = " ";
    bool HasGrid = false;
    int Dxcc = kDxccUnitedStates, CqZone = 0, ItuZone = 0;
};
// Orders by the first 14 characters of the names without regard to case.
bool CompareStationLocations(const TStationLocation& a, const TStationLocation& b);
// The whole station data file of the locations in their order.
std::string StationDataText(const std::vector<TStationLocation>& locations);

// One QSO of an upload set.
struct TGridChaseQso {
    // Six blank-separated words: location name, MHz, mode, date yyyymmdd, time hhnnss, call.
    explicit TGridChaseQso(std::string_view text);
    std::string Name, Call, Frequency, Mode, Date, Time;
};
// The ADIF record of a grid-chase QSO: one field a line, "<eor>" and an empty line.
std::string GridChaseAdifRecord(const TGridChaseQso& qso);

// A location name holds only letters, digits and "-": it goes into file names and batch lines.
bool IsSafeLocationName(std::string_view name);
// "<folder>/<name>.adi".
std::string LocationAdifPath(const std::string& folder, std::string_view name);
// The index of the path whose file name is the location name and ".adi" (compared without case); -1.
int FindLocationPath(std::string_view name, const std::vector<std::string>& paths);
// Appends the QSO's record to its location's file; false when no path is the location's.
bool AppendGridChaseQso(const TGridChaseQso& qso, const std::vector<std::string>& paths);
// One upload line: tqsl.exe -x -l <name> "<adif path>" 2>"<folder>/results-<name>.txt".
std::string UploadBatchLine(std::string_view name, const std::string& adifPath, const std::string& folder);
// The batch file of the locations (in their order), one line for each location's own ADIF path.
std::string UploadBatchText(const std::vector<TStationLocation>& locations, const std::vector<std::string>& paths,
                            const std::string& folder);

// County (and grid) of a GPS log line's "From:" field: third word, "-", the grid inside its bracket.
// "" when the field has fewer than four words.
std::string CountyGridOfLocation(std::string_view fromField);
// The QSO text of a GPS log line, or a single blank when the line has no QSO.
std::string GpsLogLineToGridChaseQso(std::string_view line);

// What the station entries are made of.
struct TUploadStation {
    std::string Call;
    int CqZone = 0, ItuZone = 0;  // 0: not chosen
    int Dxcc = kDxccUnitedStates;
    TStringList CountyList;  // abbreviation=full name
    TStringList UploadNames;  // full name=the upload tool's name
};
// The upload tool's county name of an abbreviation ("" when either list lacks it).
std::string UploadCountyName(const TUploadStation& station, const std::string& abbreviation);
// The sorted station locations of the names.
std::vector<TStationLocation> BuildStationLocations(const std::vector<std::string>& names,
                                                    const TUploadStation& station);

// Writes station_data.txt and TQSLBatch.txt in the folder and removes the ADIF files of the locations,
// so that the records appended next start afresh. False with a message when a file can't be written.
bool StartUploadSet(const std::string& folder, const std::vector<TStationLocation>& locations,
                    std::vector<std::string>& adifPaths, std::string& error);

// The grid-chase run over a GPS log: the number of locations, or -1 with a message (nothing written).
int PrepareGridChaseUpload(const std::string& gpsLog, const std::string& folder, const TUploadStation& station,
                           std::string& error);
// The status text after a run.
std::string GridChaseStatusText(int locations);

}  // namespace vindle

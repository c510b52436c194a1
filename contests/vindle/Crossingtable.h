// The crossing table editor's rows and rules without a window: each row's seven cells and their
// colours, the miles between crossings (great circle or along the drive path), the checks of county
// sequence, state box and county names, the start row, the saved crossing text file, and the exports
// of the rows (route-map CSV files, waypoint list, county and grid KML maps).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vindle {

enum class TCellColour { Window, Red, Aqua, Yellow };
enum TCrossingColumn { ccFrom, ccTo, ccHighway, ccId, ccLatitude, ccLongitude, ccMiles, ccColumns };

struct TCrossingRow {
    std::array<std::string, ccColumns> Cells;
    std::array<TCellColour, ccColumns> Colours{};
    std::string MilesHint;
    bool Editable = true;
    const std::string& operator[](TCrossingColumn column) const { return Cells[column]; }
};

// One line of a crossing text file after tabs, commas and parentheses became blanks: the from county up
// to the first "-", then to county, highway, latitude and longitude up to the next blank each, and any
// further words. False without all five.
struct TCrossingFields {
    std::string From, To, Highway, Latitude, Longitude;
    std::vector<std::string> Rest;
};
bool SplitCrossingLine(std::string_view line, TCrossingFields& fields);

// Haversine on the crossing table's rounder earth, in single precision.
float CrossingRowMiles(float lat1, float lon1, float lat2, float lon2);

class TCrossingTable {
public:
    std::vector<TCrossingRow> Rows;
    bool Accepted = false;
    int StartRow = 0;
    bool BadSequence = false, BadLatLon = false, BadName = false;
    bool Modified = false;
    std::string CrossingFilePath, CrossingFileFolder, PolygonDirectory;
    float MinLongitude = 0, MaxLongitude = 0, MaxLatitude = 0, MinLatitude = 0;
    std::vector<std::string> CountyNames;  // "<name>=<abbreviation>"
    std::string CurrentCounty, MapsDirectory, ContestName;
    bool PathMiles = false;
    std::vector<std::string> PathMileages, FileLines;
    bool ValidateOnApply = false, GridMode = false;
    std::string MinimumText = "1000", AverageText = "0", MaximumText = "0";

    void SetLatLonBounds(float maxLatitude, float minLatitude, float maxLongitude, float minLongitude);
    // nameHighlight 1 marks the From cell, 2 the To cell, 3 both.
    void AddCrossingRow(std::string_view from, std::string_view to, std::string_view highway, std::string_view latitude,
                        std::string_view longitude, std::string_view milesText, int nameHighlight, bool editable);
    void ComputePathMiles();
    void UpdateMilesToNext(bool recomputePathMiles);
    // In grid mode the names are grid squares: no county-name check.
    void ValidateRows();
    bool IsKnownCountyName(std::string_view name) const;
    std::string AbbreviationOf(std::string_view name) const;
    int FindRowLeavingCounty(std::string_view abbreviation) const;
    int ResolveStartRow(int row) const;

    // A cell typed by the user.
    void EditCell(int row, TCrossingColumn column, std::string_view text);
    void ExchangeFromTo(int row);
    void FlipLatitudeSign(int row);
    void FlipLongitudeSign(int row);

    // Apply and the double-click on a From cell: the refusal text of bad data (the table stays open), or
    // "" once the table was accepted.
    std::string Apply();
    std::string AcceptFromRow(int row);
    std::string RefusalText() const;

    // "<from>-<to> <highway> <latitude> <longitude>" per row, the crossing text file's form.
    std::vector<std::string> CrossingTextLines() const;
    bool SaveRowsToFile(const std::string& path) const;

private:
    void FlipSign(int row, TCrossingColumn column);
    bool HasRow(int row) const { return row >= 0 && row < static_cast<int>(Rows.size()); }
};

// ---- exports of the rows

// A cell as a CSV field: quoted (quotes doubled) when it holds a comma or a quote.
std::string CsvField(std::string_view text);
std::vector<std::string> StNotesCsvLines(const std::vector<TCrossingRow>& rows);
std::vector<std::string> EtaScheduleCsvLines(const std::vector<TCrossingRow>& rows);
std::vector<std::string> WaypointLines(const std::vector<TCrossingRow>& rows);
// Lines ended with CR LF, the file replaced whole.
bool WriteCrossingLines(const std::string& path, const std::vector<std::string>& lines);

// What the KML options dialog answers when the user confirmed it.
struct TCrossingKmlValues {
    std::string FileName, CallSign;
    int DescriptionFormat = 0;  // 0 "<Call> Crossing #<n>: ...", 1 "Crossing #<n>: <Call> ..."
    enum TDays { SaturdayOnly, SundayOnly, BothDays, NoDay } Days = SaturdayOnly;
    int SundayStart = 0;
    bool ShowKml = false, Polygons = true, Crossings = true, Aprs = false, PlannedPath = false, SecondPath = false,
         MiscPlacemarks = false;
    std::string AprsCalls, PathFile, SecondPathFile, PlacemarkFile;
};
// What the dialog starts with.
struct TCrossingKmlSetup {
    std::vector<std::string> SundayChoices;  // "<from>-<to> <highway>" per row
    std::string MapsDirectory, Suffix = ".kml", ContestName;
    bool Grid = false;
};
// The KML options dialogs and the viewer; an absent or cancelled dialog answers nothing.
struct TCrossingKmlDialogs {
    std::function<std::optional<TCrossingKmlValues>(const TCrossingKmlSetup&)> PrepareKml, PrepareGridKml;
    std::function<void(const std::string& kmlPath)> ShowKml;
};
TCrossingKmlDialogs& CrossingKmlDialogs();

// The output file of a KML export: the maps folder and the dialog's file name kept to call-sign
// characters (folder separators dropped too) with the ".kml" suffix; "" when nothing usable is left.
std::string CrossingKmlPath(const std::string& mapsDirectory, std::string_view fileName);
// "<from>-<to> <highway> <latitude> <longitude> <miles>" per row (zzzTempKMLSource.dat).
std::vector<std::string> KmlSourceLines(const std::vector<TCrossingRow>& rows);
// The whole document of the county (or, in grid mode, grid) crossings.
std::string CrossingKmlDocument(const TCrossingTable& table, const TCrossingKmlValues& values);
// The export behind the "Export" choice 0: source file, dialog, document, viewer. Messages on failure.
void ExportCrossingKml(const TCrossingTable& table);

}  // namespace vindle

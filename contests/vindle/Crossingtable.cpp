// The crossing table editor's rows, rules and exports (see Crossingtable.h).
#include "contests/vindle/Crossingtable.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "contestframework/FwText.h"
#include "contestframework/KmlPieces.h"
#include "contestframework/Vocabulary.h"
#include "contestframework/WebText.h"
#include "contests/vindle/Polyunit.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

// Keeps the crossings as rows of text cells and derives miles, colours and error flags from them;
// numbers are parsed from the cells whenever they are needed. UpdateMilesToNext fills the miles,
// ValidateRows sets the three Bad flags, and RefusalText only reads those flags, so it speaks for
// the last validation. Apply and AcceptFromRow run these steps in that order and then set the
// start row. The text exports turn the rows into lines, while ExportCrossingKml passes the table
// through a dialog hook to CrossingKmlDocument and writes the result.
constexpr float kEarthRadius = 3956.0f;
constexpr float kDegToRad = 0.01753293f;

std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A cell's number; a text that is not a number counts as 0.
double CellNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// A text shorter than n comes back whole, so callers need not check the length.
std::string Cut(std::string_view text, size_t n) { return std::string(text.substr(0, n)); }

// "01".."09", then the number itself, at most three characters.
std::string Numbered(int n) { return Cut((n < 10 ? "0" : "") + std::to_string(n), 3); }

}  // namespace

bool SplitCrossingLine(std::string_view line, TCrossingFields& f)
{
    const std::string text = cfw::BlankSeparators(line);
    // Only the first "-" parts the names, so "Van Wert-Allen US-30 40.8 -84.4" keeps its highway
    // and its negative longitude. The From name may hold blanks, but the To name ends at the first
    // one.
    const size_t dash = text.find('-');
    if (dash == std::string::npos) return false;
    const std::string from = Trim(text.substr(0, dash));
    std::vector<std::string> words = cfw::SplitTokens(std::string_view(text).substr(dash + 1), " ");
    if (from.empty() || words.size() < 4) return false;
    // The fields are written only after all tests have passed, so a refused line leaves the
    // caller's values as they were.
    f.From = from;
    f.To = words[0];
    f.Highway = words[1];
    f.Latitude = words[2];
    f.Longitude = words[3];
    f.Rest.assign(words.begin() + 4, words.end());
    return true;
}

float CrossingRowMiles(float lat1, float lon1, float lat2, float lon2)
{
    const float dLat = lat1 * kDegToRad - lat2 * kDegToRad, dLon = lon1 * kDegToRad - lon2 * kDegToRad;
    const float sLat = std::sin(dLat / 2), sLon = std::sin(dLon / 2);
    const float a = sLat * sLat + std::cos(lat2 * kDegToRad) * std::cos(lat1 * kDegToRad) * sLon * sLon;
    // The arc tangent of the two roots is half the angle between the points. Equal points give a =
    // 0 and so 0 miles.
    return 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) * kEarthRadius;
}

// The maximum comes before the minimum in each pair, and since all four are floats a mix-up still
// compiles. ValidateRows counts both ends as inside. With the bounds left at 0 it marks each
// coordinate other than 0.
void TCrossingTable::SetLatLonBounds(float maxLatitude, float minLatitude, float maxLongitude, float minLongitude)
{
    MaxLatitude = maxLatitude;
    MinLatitude = minLatitude;
    MaxLongitude = maxLongitude;
    MinLongitude = minLongitude;
}

void TCrossingTable::AddCrossingRow(std::string_view from, std::string_view to, std::string_view highway,
                                    std::string_view latitude, std::string_view longitude, std::string_view milesText,
                                    int nameHighlight, bool editable)
{
    TCrossingRow row;
    // The order must follow TCrossingColumn. The id is the row count before the insertion, so the
    // first row gets "0".
    row.Cells = {std::string(from),     std::string(to),        std::string(highway),  std::to_string(Rows.size()),
                 std::string(latitude), std::string(longitude), std::string(milesText)};
    // Other values of nameHighlight leave both cells in the Window colour that a new row starts
    // with.
    if (nameHighlight == 1 || nameHighlight == 3) row.Colours[ccFrom] = TCellColour::Yellow;
    if (nameHighlight == 2 || nameHighlight == 3) row.Colours[ccTo] = TCellColour::Yellow;
    row.Editable = editable;
    Rows.push_back(std::move(row));
}

// Each file line ends in a running mileage, and the difference between neighbours is the distance
// of one leg. Lines ending in 12.5, 20 and 31.25 give "7.50" and "11.25". Entry i is later used
// for row i, so FileLines has to run parallel to Rows.
void TCrossingTable::ComputePathMiles()
{
    PathMileages.clear();
    auto lastNumber = [](const std::string& line) {
        const std::vector<std::string> words = cfw::SplitTokens(line, " \t");
        // A blank line and a last word that is not a number both count as mileage 0.
        return words.empty() ? 0.0 : std::strtod(words.back().c_str(), nullptr);
    };
    // Writing i + 1 < size instead of i < size - 1 keeps an empty list from wrapping the unsigned
    // size around.
    for (size_t i = 0; i + 1 < FileLines.size(); ++i)
        PathMileages.push_back(
            Fixed(static_cast<float>(lastNumber(FileLines[i + 1])) - static_cast<float>(lastNumber(FileLines[i])), 2));
}

void TCrossingTable::UpdateMilesToNext(bool recomputePathMiles)
{
    // With false, the path mileages of an earlier call stay in use.
    if (recomputePathMiles) ComputePathMiles();
    // When no pair can be measured, these starting values give "1000", "0" and "0", the same texts
    // a new table starts with.
    float minimum = 1000, maximum = 0, sum = 0;
    int count = 0;
    for (size_t i = 0; i + 1 < Rows.size(); ++i) {
        TCrossingRow& row = Rows[i];
        const TCrossingRow& next = Rows[i + 1];
        // A pair lacking a coordinate keeps its old miles and stays out of the three figures. The
        // last row has no next crossing and is never written here.
        if (row[ccLatitude].empty() || row[ccLongitude].empty() || next[ccLatitude].empty() ||
            next[ccLongitude].empty())
            continue;
        float m = CrossingRowMiles(static_cast<float>(CellNumber(row[ccLatitude])),
                                   static_cast<float>(CellNumber(row[ccLongitude])),
                                   static_cast<float>(CellNumber(next[ccLatitude])),
                                   static_cast<float>(CellNumber(next[ccLongitude])));
        // A row without its path mileage keeps the great-circle miles.
        if (PathMiles && i < PathMileages.size()) m = static_cast<float>(CellNumber(PathMileages[i]));
        row.Cells[ccMiles] = Fixed(m, 2);
        // The hint quotes the miles cell, so it has to be built after that cell was set.
        row.MilesHint = "Mileage from " + row[ccFrom] + "-" + row[ccTo] + " to " + next[ccFrom] + "-" + next[ccTo] +
                        " is " + row[ccMiles];
        minimum = std::min(minimum, m);
        maximum = std::max(maximum, m);
        sum += m;
        ++count;
    }
    MinimumText = Fixed(minimum, 0);
    AverageText = Fixed(count > 0 ? sum / static_cast<float>(count) : 0.0f, 0);
    MaximumText = Fixed(maximum, 0);
}

// A line without "=" counts whole as a name here, whereas AbbreviationOf skips such a line.
bool TCrossingTable::IsKnownCountyName(std::string_view name) const
{
    for (const std::string& line : CountyNames)
        if (SameText(line.substr(0, line.find('=')), name)) return true;
    return false;
}

std::string TCrossingTable::AbbreviationOf(std::string_view name) const
{
    for (const std::string& line : CountyNames) {
        const size_t equal = line.find('=');
        // The abbreviation is cut to 50 characters.
        if (equal != std::string::npos && SameText(line.substr(0, equal), name)) return Cut(line.substr(equal + 1), 50);
    }
    return {};
}

// The sequence check runs first because it repaints the name cells; the name check then lays
// yellow over its colours.
void TCrossingTable::ValidateRows()
{
    BadSequence = BadLatLon = false;
    for (size_t i = 0; i + 1 < Rows.size(); ++i) {
        // Each crossing must leave the county that the one before entered: "Adams-Brown" followed
        // by "Clay-Dallas" turns Brown and Clay red. The first From and the last To have no
        // neighbour and keep their colour here.
        const bool chained = SameText(Rows[i][ccTo], Rows[i + 1][ccFrom]);
        const TCellColour colour = chained ? TCellColour::Window : TCellColour::Red;
        Rows[i].Colours[ccTo] = colour;
        Rows[i + 1].Colours[ccFrom] = colour;
        BadSequence = BadSequence || !chained;
    }
    for (TCrossingRow& row : Rows) {
        // An empty or unreadable cell counts as 0 and is measured against the bounds like any
        // other number.
        const double lat = CellNumber(row[ccLatitude]), lon = CellNumber(row[ccLongitude]);
        const bool latOk = lat >= MinLatitude && lat <= MaxLatitude;
        const bool lonOk = lon >= MinLongitude && lon <= MaxLongitude;
        row.Colours[ccLatitude] = latOk ? TCellColour::Window : TCellColour::Aqua;
        row.Colours[ccLongitude] = lonOk ? TCellColour::Window : TCellColour::Aqua;
        BadLatLon = BadLatLon || !latOk || !lonOk;
    }
    // Cleared before the grid return, so a table in grid mode never keeps an old name error.
    BadName = false;
    if (GridMode) return;
    for (TCrossingRow& row : Rows) {
        const bool fromKnown = IsKnownCountyName(row[ccFrom]), toKnown = IsKnownCountyName(row[ccTo]);
        if (fromKnown && toKnown) continue;
        if (!fromKnown) row.Colours[ccFrom] = TCellColour::Yellow;
        if (!toKnown) row.Colours[ccTo] = TCellColour::Yellow;
        BadName = true;
        // Only the first row with an unknown name is marked. Further ones show up once that row is
        // corrected and the table is validated again.
        break;
    }
}

int TCrossingTable::FindRowLeavingCounty(std::string_view abbreviation) const
{
    // The last row is not searched. -1 tells the caller that no row leaves the county.
    for (size_t i = 0; i + 1 < Rows.size(); ++i)
        if (SameText(AbbreviationOf(Rows[i][ccFrom]), abbreviation)) return static_cast<int>(i);
    return -1;
}

int TCrossingTable::ResolveStartRow(int row) const
{
    // Without this test an empty county would match the first name that has no abbreviation.
    if (CurrentCounty.empty()) return row;
    // The asked-for row wins if it leaves the current county; otherwise the first row that does is
    // taken, or -1 if there is none.
    if (HasRow(row) && SameText(AbbreviationOf(Rows[static_cast<size_t>(row)][ccFrom]), CurrentCounty)) return row;
    return FindRowLeavingCounty(CurrentCounty);
}

void TCrossingTable::EditCell(int row, TCrossingColumn column, std::string_view text)
{
    // The id and the miles are computed by the table and cannot be typed.
    if (!HasRow(row) || column == ccId || column == ccMiles) return;
    TCrossingRow& r = Rows[static_cast<size_t>(row)];
    // Retyping the same text must not mark the table as modified.
    if (r.Cells[column] == text) return;
    r.Cells[column] = std::string(text);
    // The highway counts as well: it goes into the saved file like the other cells.
    Modified = true;
    // A known name clears the cell's colour, even a red one from the sequence check, until
    // ValidateRows runs again. Miles are not recomputed here after a coordinate changes; Apply and
    // AcceptFromRow do that.
    if ((column == ccFrom || column == ccTo) && IsKnownCountyName(text)) r.Colours[column] = TCellColour::Window;
}

void TCrossingTable::ExchangeFromTo(int row)
{
    if (!HasRow(row)) return;
    TCrossingRow& r = Rows[static_cast<size_t>(row)];
    std::swap(r.Cells[ccFrom], r.Cells[ccTo]);
    // Exchanging two equal names changes nothing that would need saving.
    if (r.Cells[ccFrom] != r.Cells[ccTo]) Modified = true;
    ValidateRows();
}

void TCrossingTable::FlipSign(int row, TCrossingColumn column)
{
    if (!HasRow(row)) return;
    TCrossingRow& r = Rows[static_cast<size_t>(row)];
    // The cell is rewritten with six decimals: "39.5" becomes "-39.500000".
    r.Cells[column] = Fixed(-CellNumber(r.Cells[column]), 6);
    Modified = true;
    // A new coordinate changes the miles to and from this row as well as the bounds check, so both
    // are renewed at once.
    UpdateMilesToNext(PathMiles);
    ValidateRows();
}

void TCrossingTable::FlipLatitudeSign(int row) { FlipSign(row, ccLatitude); }
void TCrossingTable::FlipLongitudeSign(int row) { FlipSign(row, ccLongitude); }

// Only one reason is given at a time: sequence, then coordinates, then names.
std::string TCrossingTable::RefusalText() const
{
    if (BadSequence) return "The bad sequence(s) must be corrected before applying";
    if (BadLatLon) return "Bad latitude(s)/longitude(s) must be corrected before applying";
    if (BadName) return "Bad county name(s) must be corrected before applying";
    return {};
}

std::string TCrossingTable::Apply()
{
    UpdateMilesToNext(PathMiles);
    // Without ValidateOnApply the table is accepted whatever the flags say.
    if (ValidateOnApply) {
        ValidateRows();
        if (!RefusalText().empty()) return RefusalText();
    }
    Accepted = true;
    // With a current county that no row leaves, StartRow becomes -1 although the table is
    // accepted, so test it before using it as an index.
    StartRow = ResolveStartRow(0);
    return {};
}

std::string TCrossingTable::AcceptFromRow(int row)
{
    UpdateMilesToNext(PathMiles);
    // Unlike Apply, this path validates in every case. A refusal returns before StartRow and
    // Accepted are touched.
    ValidateRows();
    if (!RefusalText().empty()) return RefusalText();
    StartRow = ResolveStartRow(row);
    Accepted = true;
    return {};
}

std::vector<std::string> TCrossingTable::CrossingTextLines() const
{
    std::vector<std::string> lines;
    for (const TCrossingRow& r : Rows)
        lines.push_back(r[ccFrom] + "-" + r[ccTo] + " " + r[ccHighway] + " " + r[ccLatitude] + " " + r[ccLongitude]);
    return lines;
}

bool TCrossingTable::SaveRowsToFile(const std::string& path) const { return WriteCrossingLines(path, CrossingTextLines()); }

// ---- text exports

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        // A quote inside the text is written twice, so a "b" becomes "a ""b""" with the outer
        // quotes around it.
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::vector<std::string> StNotesCsvLines(const std::vector<TCrossingRow>& rows)
{
    std::vector<std::string> lines = {"Name1,Latitude,Longitude,Address1"};
    // Label and value are joined before quoting, so a comma in a county name cannot split the
    // field.
    for (const TCrossingRow& r : rows)
        lines.push_back(CsvField("This crossing " + r[ccFrom] + "-" + r[ccTo]) + "," + CsvField(r[ccLatitude]) + "," +
                        CsvField(r[ccLongitude]) + "," + CsvField("Miles to Next " + r[ccMiles]));
    return lines;
}

std::vector<std::string> EtaScheduleCsvLines(const std::vector<TCrossingRow>& rows)
{
    std::vector<std::string> lines = {"Name,Latitude,Longitude"};
    for (const TCrossingRow& r : rows)
        lines.push_back(CsvField("C/L:" + r[ccFrom] + "-" + r[ccTo]) + "," + CsvField(r[ccLatitude]) + "," +
                        CsvField(r[ccLongitude]));
    return lines;
}

std::vector<std::string> WaypointLines(const std::vector<TCrossingRow>& rows)
{
    std::vector<std::string> lines;
    for (const TCrossingRow& r : rows) lines.push_back(r[ccFrom] + "-" + r[ccTo] + " " + r[ccLatitude] + " " + r[ccLongitude]);
    return lines;
}

bool WriteCrossingLines(const std::string& path, const std::vector<std::string>& lines)
{
    // The text is put together completely first, so the file is replaced in one write. False
    // reports that the write failed.
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return WriteFileAtomic(NormalizePath(path), text);
}

// ---- KML export

TCrossingKmlDialogs& CrossingKmlDialogs()
{
    // One set of hooks serves the whole program. It is built on the first call and handed out by
    // reference, so what a caller assigns stays in place.
    static TCrossingKmlDialogs dialogs;
    return dialogs;
}

std::string CrossingKmlPath(const std::string& mapsDirectory, std::string_view fileName)
{
    std::string name(fileName);
    // The suffix has to go before the filter, which drops the dot but keeps the letters:
    // "trip.kml" would otherwise end as "tripkml.kml".
    if (name.size() >= 4 && SameText(name.substr(name.size() - 4), ".kml")) name.resize(name.size() - 4);
    std::string kept;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') kept += c;
    if (kept.empty()) return {};
    return NormalizePath(mapsDirectory + "/" + kept + ".kml");
}

std::vector<std::string> KmlSourceLines(const std::vector<TCrossingRow>& rows)
{
    std::vector<std::string> lines;
    for (const TCrossingRow& r : rows)
        lines.push_back(r[ccFrom] + "-" + r[ccTo] + " " + r[ccHighway] + " " + r[ccLatitude] + " " + r[ccLongitude] +
                        " " + r[ccMiles]);
    return lines;
}

std::string CrossingKmlDocument(const TCrossingTable& table, const TCrossingKmlValues& v)
{
    const bool grid = table.GridMode;
    const int n = static_cast<int>(table.Rows.size());
    std::string day = v.Days == TCrossingKmlValues::SundayOnly ? "(Sun)" : "(Sat)";
    // SundayStart is a row index counted from 0: with 10 rows and a start of 4, rows 0 to 3 say
    // "(Sat)" and rows 4 to 9 "(Sun)". In the other modes n + 1 lies beyond the last row, so the
    // day never changes.
    const int sundayStart = v.Days == TCrossingKmlValues::BothDays ? v.SundayStart : n + 1;
    std::ostringstream out;
    out << cfw::TAddHeader(v.FileName, v.Aprs, v.PlannedPath || v.SecondPath);
    if (v.Aprs) out << cfw::TAddAprs(v.AprsCalls);
    if (v.PlannedPath) out << cfw::TAddGooglePath(v.PathFile);
    if (v.SecondPath) out << cfw::TAddGooglePath(v.SecondPathFile);
    if (v.MiscPlacemarks && !grid) out << cfw::TAddPlacemarksFromFile(v.PlacemarkFile);
    // The styles go out ahead of the placemarks, which refer to them by the url that styleOf
    // builds.
    cfw::TPolyStyleList styles;
    cfw::AddCountyPolyStyles(styles);
    for (const cfw::TPolyStyle& style : styles) out << style;
    const std::string contest = grid ? std::string() : table.ContestName;
    const char* kindOfLine = grid ? " Grid Line on " : " County Line on ";
    const char* kindOfArea = grid ? "Grid #" : "County #";
    auto styleOf = [](int index) {
        std::string colour;
        cfw::ColorNameOfIndex(index, colour, 10);
        return "#trans" + colour + "Poly";
    };
    for (int i = 0; i < n; ++i) {
        const TCrossingRow& r = table.Rows[static_cast<size_t>(i)];
        if (i >= sundayStart) day = "(Sun)";
        const std::string nn = Numbered(i + 1);
        std::string previousMiles;
        // The miles of the row before run from its crossing to this one, which is the drive
        // through the county being left here. The first row has none.
        if (i > 0 && !table.Rows[static_cast<size_t>(i - 1)][ccMiles].empty())
            previousMiles = Cut(table.Rows[static_cast<size_t>(i - 1)][ccMiles] + " miles", 14);
        const std::string fromTo = r[ccFrom] + "-" + r[ccTo];
        if (v.Crossings) {
            const std::string name = v.DescriptionFormat == 1
                                         ? "Crossing #" + nn + " " + v.CallSign + " " + contest + day
                                         : v.CallSign + " Crossing #" + nn + " " + contest + day;
            out << "  <Placemark>\n"
                << "    <name>" << cfw::XmlText(name) << "</name>\n"
                << "    <description>" << cfw::XmlText(Cut("From-To: " + fromTo + kindOfLine + r[ccHighway], 100)) << "\n"
                << "    </description>\n"
                << "    <Point>\n"
                << "      <coordinates>" << cfw::XmlText(r[ccLongitude]) << "," << cfw::XmlText(r[ccLatitude]) << "\n"
                << "      </coordinates>\n"
                << "    </Point>\n"
                << "  </Placemark>\n";
        }
        if (!v.Polygons) continue;
        auto writeArea = [&](const std::string& area, const std::string& label, int colourIndex) {
            const std::string nameLine = cfw::KmlNameLine(label, 100);
            if (grid) {
                TGridPolygon polygon(Cut(area, 6));
                polygon.SetPlacemarkName(nameLine);
                polygon.SetStyleUrl(styleOf(colourIndex));
                out << polygon;
            } else {
                // The row holds the county's name, while the outline is looked up by abbreviation,
                // so the name is translated first.
                TCountyPolygon polygon(table.AbbreviationOf(Cut(area, 50)), table.PolygonDirectory, false);
                polygon.SetPlacemarkName(nameLine);
                polygon.SetStyleUrl(styleOf(colourIndex));
                out << polygon;
            }
        };
        const std::string from = Cut(r[ccFrom], grid ? 6 : 50);
        writeArea(from, kindOfArea + nn + " " + from + day + previousMiles, i);
        // Each row draws only the area it leaves, since the area it enters is the next row's From.
        // The last To has no such row and is drawn here under the next number: three rows give
        // areas 01, 02 and 03, and this adds 04.
        if (i == n - 1) {
            const std::string to = Cut(r[ccTo], grid ? 6 : 50);
            // The cut to three characters keeps the dash for two-digit numbers, as in "04-", and
            // drops it from 100 on.
            writeArea(to, kindOfArea + Cut(Numbered(i + 2) + "-", 3) + " " + to + day, i + 1);
        }
    }
    cfw::KmlDocumentEnd(out);
    return out.str();
}

void ExportCrossingKml(const TCrossingTable& table)
{
    // Written before the dialog opens, so the source file is there even when the export is
    // cancelled. Its result is not checked, and a failure here does not stop the export.
    WriteCrossingLines(NormalizePath(table.MapsDirectory + "/zzzTempKMLSource.dat"), KmlSourceLines(table.Rows));
    TCrossingKmlSetup setup;
    // One choice per row in row order, so the position of a choice is also the row index that
    // SundayStart is compared with.
    for (const TCrossingRow& r : table.Rows) setup.SundayChoices.push_back(r[ccFrom] + "-" + r[ccTo] + " " + r[ccHighway]);
    setup.MapsDirectory = table.MapsDirectory;
    setup.ContestName = table.ContestName;
    setup.Grid = table.GridMode;
    const auto& dialog = table.GridMode ? CrossingKmlDialogs().PrepareGridKml : CrossingKmlDialogs().PrepareKml;
    // A hook that was never set ends the export without a message, just as a cancelled dialog does
    // below.
    if (!dialog) return;
    const std::optional<TCrossingKmlValues> values = dialog(setup);
    if (!values) return;
    const std::string path = CrossingKmlPath(table.MapsDirectory, values->FileName);
    // A name of blanks or punctuation alone leaves no usable character, and CrossingKmlPath
    // answers with an empty path.
    if (path.empty()) {
        ShowMessage("The KML file needs a name made of call-sign characters");
        return;
    }
    if (!WriteFileAtomic(path, CrossingKmlDocument(table, *values))) {
        ShowMessage("ERROR:Unable to write the KML file " + path);
        return;
    }
    // The viewer is called only after the file was written, and only if a hook for it is set.
    if (values->ShowKml && CrossingKmlDialogs().ShowKml) CrossingKmlDialogs().ShowKml(path);
}

}  // namespace vindle

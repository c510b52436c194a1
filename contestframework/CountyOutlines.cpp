// County and grid-square outlines, county overlays and their map page script.
#include "contestframework/CountyOutlines.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <sstream>

#include "contestframework/ActivityProcessor.h"
#include "contestframework/FwText.h"
#include "contestframework/KmlPieces.h"
#include "contestframework/Vocabulary.h"
#include "contestframework/WebText.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace cfw {

// Turns county lists and grid squares into KML outlines, pseudo-county text, a centres file and a
// map page script. County entries are split at the equals sign: the abbreviation is the key handed
// to the TCountyMapSource for shapes and centres, and the full name is what the reader sees.
// WriteCountyOverlayKml collects the centre lines that WriteOverlayScriptFromTemplate puts into
// the page, so the overlay has to come first. Squares in the form BuildGridSquares returns feed
// both WriteGridOverlayKml and PseudoCountyText. Failures to write are added to the caller's
// TMapReport.
TAddCountyOutlines::TAddCountyOutlines(const std::vector<std::string>& countyLines, TCountyMapSource& source)
    : countyLines_(countyLines), source_(source)
{
}

// The piece holds its own copy of the county lines but only a reference to the source, so the
// source must still exist when the piece is streamed.
std::ostream& operator<<(std::ostream& out, const TAddCountyOutlines& piece)
{
    for (const std::string& line : piece.countyLines_) {
        const auto fields = SplitTokens(line, "=");
        if (fields.size() < 2) continue;
        // The name is escaped because it becomes XML text; the abbreviation is passed on unescaped
        // because the source looks the county up by it.
        TCountyPlacemark placemark{XmlText(Trim(fields[0])), "", "", "", piece.styleName_};
        piece.source_.WriteCountyPlacemarks(out, Trim(fields[1]), placemark);
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const TGridSquare& square)
{
    const float x = square.West(), y = square.North();
    // KML coordinates put longitude before latitude.
    auto point = [&out](float lon, float lat) { out << "        " << lon << "," << lat << "\n"; };
    out << "<Placemark>\n";
    out << "  <name>" << XmlText(square.Name()) << "</name>\n";
    out << "  <visibility>0</visibility>\n";
    out << "  <LineStyle>\n  <width>1.5</width>\n  <color>64000000</color>\n  </LineStyle>\n";
    out << "  <PolyStyle>\n  <fill>0</fill>\n  <outline>1</outline>\n  </PolyStyle>\n";
    out << "  <Polygon>\n    <extrude>0</extrude>\n    <altitudeMode>clampToGround</altitudeMode>\n";
    out << "    <outerBoundaryIs>\n      <LinearRing>\n        <coordinates>\n";
    const float east = x + 2, south = y - 1;
    // The ring runs from the north-west corner east, south, west and back north. Each loop starts
    // on its own corner and stops short of the next one, which the following loop writes exactly.
    // As 0.1 has no exact binary form, the running sum can drift, so the last point of an edge may
    // lie very close to the corner after it.
    for (float lon = x; lon < east; lon = static_cast<float>(static_cast<double>(lon) + 0.1)) point(lon, y);
    for (float lat = y; lat > south; lat = static_cast<float>(static_cast<double>(lat) - 0.1)) point(east, lat);
    for (float lon = east; lon > x; lon = static_cast<float>(static_cast<double>(lon) - 0.1)) point(lon, south);
    for (float lat = south; lat < y; lat = static_cast<float>(static_cast<double>(lat) + 0.1)) point(x, lat);
    // A KML linear ring must end on the point it began with.
    point(x, y);
    out << "        </coordinates>\n      </LinearRing>\n    </outerBoundaryIs>\n  </Polygon>\n</Placemark>\n";
    return out;
}

bool IsReversedGridSquare(std::string_view text)
{
    // With exactly four characters required, "37ME" passes and "EM73" does not. The casts matter
    // because the ctype functions are undefined for negative char values.
    return text.size() == 4 && std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::isdigit(static_cast<unsigned char>(text[1])) && std::isalpha(static_cast<unsigned char>(text[2])) &&
           std::isalpha(static_cast<unsigned char>(text[3]));
}

bool OverlayStateCode(std::string_view stateName, std::string& code, bool& atEnd)
{
    struct Row { const char* name; const char* code; bool atEnd; };
    static const Row rows[] = {
        {"Arizona", "AZ", false},     {"Idaho", "ID", false},         {"Montana", "MT", false},
        {"Nevada", "NV", false},      {"Oregon", "OR", false},        {"Utah", "UT", false},
        {"Washington", "WA", false},  {"Wyoming", "WY", false},       {"Connecticut", "CT", true},
        {"Massachusetts", "MA", true}, {"Maine", "ME", true},         {"New Hampshire", "NH", true},
        {"Rhode Island", "RI", true}, {"Vermont", "VT", true},        {"New Brunswick", "NB", true},
        {"Nova Scotia", "NS", true},  {"Prince Edward Island", "PE", true},
        {"New Brunswich", "NB", true},  // the spelling the party's state lists have carried
    };
    // Without a match, code and atEnd keep what the caller put in them.
    for (const Row& row : rows)
        if (SameText(stateName, row.name)) {
            code = row.code;
            atEnd = row.atEnd;
            return true;
        }
    return false;
}

std::vector<TGridSquare> BuildGridSquares(int west, int east, int south, int north)
{
    std::vector<TGridSquare> squares;
    // The small offset moves the sampled point off the grid lines and into the square, so that
    // rounding cannot name a neighbour; it is taken off again for the corner. West -84, east -80,
    // south 33, north 35 gives columns at -84 and -82 with two rows each, and the first square has
    // its north edge at 34. Locator squares begin on even longitudes, so west should be even for
    // names and outlines to agree.
    for (double lon = west + 0.00001; lon < east; lon += 2)
        for (double lat = south + 0.00001; lat < north; lat += 1)
            squares.emplace_back(GridSquareOfLatLon(lat, lon), static_cast<float>(lon - 0.00001),
                                 static_cast<float>(lat - 0.00001 + 1));
    return squares;
}

std::string OverlayDocumentName(std::string_view path) { return ExtractFileName(NormalizePath(path)); }

bool WriteGridOverlayKml(const std::string& path, const std::vector<TGridSquare>& squares, TMapReport& report)
{
    // Streamed to the file: the whole globe is some two million lines.
    std::ofstream out;
    // An empty path leaves the stream closed and so takes the same failure route as a file that
    // will not open.
    if (!path.empty()) out.open(path, std::ios::binary | std::ios::trunc);
    bool ok = out.is_open();
    if (ok) {
        out << TAddHeader(OverlayDocumentName(path), false, false);
        for (const TGridSquare& square : squares) out << square << "\n";
        KmlDocumentEnd(out);
        // Closing flushes the last buffered bytes, so a full disk may show only now; the state is
        // therefore tested after the close.
        out.close();
        ok = !out.fail();
    }
    if (!ok) report.push_back("Could not write " + path);
    return ok;
}

std::string PseudoCountyText(const std::vector<TGridSquare>& squares)
{
    TStringList names;
    names.SetSorted(true);
    names.SetDuplicates(dupIgnore);
    for (const TGridSquare& square : squares) names.Add(square.Name());
    std::string text;
    for (int i = 0; i < names.Count(); ++i)
        text += names[i] + ":4:2:\tGRID: 100:100:-5:" + names[i] + ":\n  " + names[i] + ";\n";
    return text;
}

bool WriteCountyOverlayKml(const TCountyOverlay& overlay, TCountyMapSource& source, std::vector<std::string>& centreLines,
                           TMapReport& report)
{
    std::string code;
    bool atEnd = false;
    // The filter needs both a multi-state party and a state with a code; otherwise counties are
    // not tested by abbreviation.
    const bool filterByState = IsMultiStateQsoParty(overlay.partyName) && OverlayStateCode(overlay.stateName, code, atEnd);
    std::ostringstream out;
    out << TAddHeader(overlay.documentName, false, false);
    TPolyStyleList styles;
    AddFaintPolyStyles(styles);
    for (const TPolyStyle& style : styles) out << style;
    centreLines.clear();
    int k = -1;
    for (const std::string& entry : overlay.countyList) {
        // Skipped entries are counted too, so a county's colour follows its place in the list and
        // does not change with the filters: if entries 0 and 1 are left out, entry 2 still asks
        // for colour 2.
        ++k;
        const auto fields = SplitTokens(entry, "=");
        if (fields.size() < 2) continue;
        const std::string name = Trim(fields[0]), abbreviation = Trim(fields[1]);
        // Calling an empty std::function would throw, hence the test before the call.
        if (overlay.admits && !overlay.admits(name)) continue;
        if (filterByState) {
            // With code "ME" at the end, "CUMME" matches; with code "UT" at the start, "UTCAC"
            // does. The size test keeps size() - 2 from wrapping round for very short
            // abbreviations.
            const bool match = atEnd ? abbreviation.size() >= 2 && abbreviation.compare(abbreviation.size() - 2, 2, code) == 0
                                     : abbreviation.rfind(code, 0) == 0;
            if (!match) continue;
        }
        std::string colour;
        ColorNameOfIndex(k, colour, 10);
        TCountyPlacemark placemark{XmlText(name), "", "", "", "#trans" + colour + "Poly"};
        source.WriteCountyPlacemarks(out, abbreviation, placemark);
        out << "\n";
        double lat = 0, lon = 0;
        source.CountyCentre(abbreviation, lat, lon);
        centreLines.push_back(name + "," + abbreviation + "," + FormatCentreDegrees(lat) + "," + FormatCentreDegrees(lon));
    }
    KmlDocumentEnd(out);
    // The centre lines are already filled at this point, even if the write fails.
    return WriteWholeFile(overlay.outputPath, out.str(), &report);
}

bool WriteOverlayScriptFromTemplate(const std::vector<std::string>& centreLines, const std::string& templatePath,
                                    std::string_view stateName, std::string_view overlayUrl, std::string_view partyUrl,
                                    const std::string& scriptPath, TMapReport& report)
{
    TStringList lines;
    // Nothing has been written yet, so an existing script file stays as it was when the template
    // cannot be read.
    if (!FileIsReadable(templatePath) || !lines.LoadFromFile(templatePath)) {
        report.push_back("Can not find template file " + templatePath);
        return false;
    }
    // Lines are never cut; every outside text is a JavaScript string.
    constexpr int kWhole = INT_MAX;
    // Both addresses are checked once, ahead of the loop, so a report about one is not repeated if
    // the template holds the marker twice.
    const std::string overlay = WebAddressOrNothing(overlayUrl, &report);
    const std::string party = WebAddressOrNothing(partyUrl, &report);
    std::string text;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        // A marker may stand anywhere in its line, and the whole line gives way to the generated
        // ones.
        if (line.find("INSERT GLOBALS") != std::string::npos) {
            // Texts are cut before they are escaped; cutting afterwards could split an escape
            // sequence.
            text += MakeJsAssignmentLine("    var stateFullName", JsText(Bounded(stateName, 50)), kWhole) + "\n";
            text += MakeJsAssignmentLine("    var qsoPartyUrl", JsText(Bounded(party, 260)), kWhole) + "\n";
            text += MakeJsAssignmentLine("    var overlayUrl", JsText(Bounded(overlay, 260)), kWhole) + "\n";
        } else if (line.find("INSERT COUNTY DATA") != std::string::npos) {
            std::vector<std::string> items;
            for (const std::string& centre : centreLines) {
                // The name may hold a comma once escaped for the script: escape each field alone.
                const auto fields = SplitTokens(centre, ",");
                std::string item;
                for (size_t f = 0; f < fields.size(); ++f) item += (f ? "," : "") + JsText(fields[f]);
                items.push_back(item);
            }
            // Options and markers are written from the same items in the same order, so option j
            // and the marker at position j belong to one county.
            for (size_t j = 0; j < items.size(); ++j)
                text += MakeCountyOptionLine(static_cast<int>(j), items[j], kWhole) + "\n";
            for (const std::string& item : items) text += MakeMarkerLine(item, kWhole) + "\n";
        } else {
            text += line + "\n";
        }
    }
    return WriteWholeFile(scriptPath, text, &report);
}

bool WriteCountyCenters(const std::string& path, const std::vector<std::string>& countyList, TCountyMapSource& source,
                        TMapReport& report)
{
    std::string text;
    for (const std::string& entry : countyList) {
        const auto fields = SplitTokens(entry, "=");
        if (fields.size() < 2) continue;
        double lat = 0, lon = 0;
        source.CountyCentre(Trim(fields[1]), lat, lon);
        // The line has the same four fields as the overlay's centre lines, but no state or admits
        // filter applies here.
        text += Trim(fields[0]) + "," + Trim(fields[1]) + "," + FormatCentreDegrees(lat) + "," + FormatCentreDegrees(lon) + "\n";
    }
    return WriteWholeFile(path, text, &report);
}

}  // namespace cfw

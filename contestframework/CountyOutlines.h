// Counties and grid squares drawn as outlines on a map: the outline piece of a county list, the KML
// placemark of a grid square, the grid overlay with its pseudo-county file, county overlays of a state
// with the map page script filled from its template, and the county centres file.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "contestframework/CountyMapSource.h"
#include "contestframework/Geodesy.h"

namespace cfw {

using TMapReport = std::vector<std::string>;

class TAddCountyOutlines {
public:
    TAddCountyOutlines(const std::vector<std::string>& countyLines, TCountyMapSource& source);
    friend std::ostream& operator<<(std::ostream& out, const TAddCountyOutlines& piece);

private:
    std::vector<std::string> countyLines_;
    TCountyMapSource& source_;
    std::string styleName_ = "#outlinePoly";
};

std::ostream& operator<<(std::ostream& out, const TGridSquare& square);

// Two digits followed by two letters (a grid locator read backwards).
bool IsReversedGridSquare(std::string_view text);

// The two-letter code of a state of a multi-state party and whether county abbreviations end with it
// (else they begin with it); false for a state without code.
bool OverlayStateCode(std::string_view stateName, std::string& code, bool& atEnd);

// The squares of a region in whole degrees, west to east in columns of two degrees, south to north.
std::vector<TGridSquare> BuildGridSquares(int west, int east, int south, int north);
// The grid overlay KML; false (reported) when the file cannot be written.
bool WriteGridOverlayKml(const std::string& path, const std::vector<TGridSquare>& squares, TMapReport& report);
// The squares' names, sorted and once each, as multiplier source lines.
std::string PseudoCountyText(const std::vector<TGridSquare>& squares);

// The file's own name, the document name of an overlay.
std::string OverlayDocumentName(std::string_view path);

struct TCountyOverlay {
    std::string outputPath, documentName, partyName, stateName;
    std::vector<std::string> countyList;          // FullName=Abbreviation
    std::function<bool(std::string_view fullName)> admits;  // the command's own filter; empty admits all
};
// Writes the overlay KML with the faint styles; answers the centre lines of the written counties.
bool WriteCountyOverlayKml(const TCountyOverlay& overlay, TCountyMapSource& source, std::vector<std::string>& centreLines,
                           TMapReport& report);
// The template with its globals and county data filled in; false when the template is missing or
// the script cannot be written (both reported).
bool WriteOverlayScriptFromTemplate(const std::vector<std::string>& centreLines, const std::string& templatePath,
                                    std::string_view stateName, std::string_view overlayUrl, std::string_view partyUrl,
                                    const std::string& scriptPath, TMapReport& report);
// "<full name>,<abbreviation>,<latitude>,<longitude>" of every county (8 decimals).
bool WriteCountyCenters(const std::string& path, const std::vector<std::string>& countyList, TCountyMapSource& source,
                        TMapReport& report);

}  // namespace cfw

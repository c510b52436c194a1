// The pieces every KML document of the map writers is made of: document head, polygon style, APRS
// tracking link, network links copied from another KML file, point placemarks from a text file and
// the legend. Each piece writes its lines onto the stream in document order; the caller ends the
// document with KmlDocumentEnd.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "contestframework/Vocabulary.h"

namespace cfw {

// Addresses of outside services the documents and pages point to; settings of the installation: each
// is a key of the client settings file (APRS_SERVICE_NAME, APRS_HOME_URL, APRS_KML_FEED_URL,
// MAP_LEGEND_IMAGE_URL, MAP_SCRIPT_URL, PRODUCT_PAGE_URL, SCORE_REPORTING_URL, COUNTY_OUTLINE_SITE_URL),
// and the neutral default below stands while the key is absent.
struct TMapAddresses {
    std::string AprsServiceName = "APRS position service";
    std::string AprsHomePage = "https://aprs.example.org/";
    std::string AprsFeed = "https://aprs.example.org/kml";
    std::string LegendImage = "https://maps.example.org/legend.png";
    std::string MapScript = "https://maps.example.org/api/js";
    std::string ProductPage = "https://tovra.example.org/";
    // The contest score-reporting site the log-on-a-map dialog's "Find" opens (http or https only).
    std::string ScoreReportingSite = "https://scores.example.org/";
    // The site of the states' county outline pages ("<State>StateOverlay.php"), ending in "/".
    std::string CountyOutlineSite = "https://tovra.example.org/";
};
// The addresses as the client settings give them now (the file is read again when it has changed).
TMapAddresses& MapAddresses();

using TPolyStyleList = std::vector<TPolyStyle>;
std::ostream& operator<<(std::ostream& out, const TPolyStyle& style);

// "  <name>" + the text made safe + "</name>", within maxLength characters: the text is shortened
// before it is escaped, so no entity or closing tag is ever cut.
std::string KmlNameLine(std::string_view text, int maxLength);

// Closing lines of a document.
void KmlDocumentEnd(std::ostream& out);

class TAddHeader {
public:
    TAddHeader(std::string_view documentName, bool firstNamespaceFlag, bool secondNamespaceFlag);
    void SetDocumentName(std::string_view name);
    void SetSecondNamespaceFlag(bool flag) { secondNamespaceFlag_ = flag; }
    friend std::ostream& operator<<(std::ostream& out, const TAddHeader& piece);

private:
    std::string documentName_;
    bool firstNamespaceFlag_, secondNamespaceFlag_;
};

class TAddAprs {
public:
    explicit TAddAprs(std::string_view callSign);
    friend std::ostream& operator<<(std::ostream& out, const TAddAprs& piece);

private:
    std::string callSign_;
};

// Copies the NetworkLink blocks of a KML file.
class TAddGooglePath {
public:
    explicit TAddGooglePath(std::string_view sourcePath);
    friend std::ostream& operator<<(std::ostream& out, const TAddGooglePath& piece);

private:
    std::string sourcePath_;
};

// Lines "<description> <latitude> <longitude>" as point placemarks; a line without three fields or
// with a coordinate that is no number is left out.
class TAddPlacemarksFromFile {
public:
    explicit TAddPlacemarksFromFile(std::string_view sourcePath);
    friend std::ostream& operator<<(std::ostream& out, const TAddPlacemarksFromFile& piece);

private:
    std::string sourcePath_;
};

class TAddLegend {
public:
    explicit TAddLegend(std::string_view imageAddress);
    friend std::ostream& operator<<(std::ostream& out, const TAddLegend& piece);

private:
    std::string imageAddress_;
};

}  // namespace cfw

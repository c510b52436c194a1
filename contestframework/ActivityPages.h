// The pieces of the activity web site's pages: the static HTML page (head, body with the mode rows and
// route links, the mobiles' footnote links, the fixed-station tables, footer) and the PHP map page
// (head with the script globals, county selection, markers, trailer). Each piece writes its lines
// onto the stream in page order.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "contestframework/CountyMapSource.h"

namespace cfw {

// One mobile station of the activity source with its counties and links.
struct TActiveMobile {
    std::string Call;      // 12
    std::string AprsCall;  // 12
    std::string ModeText;  // 3
    std::string KmlPath, KmlFileName;
    std::vector<std::string> SaturdayCounties, SundayCounties, CountyLabels, KmlLinks, HtmlLinks, CountyNames;
    bool HasAprsCall = false;  // a blank APRS call in the links file counts as absent
};
using TActiveMobileList = std::vector<std::unique_ptr<TActiveMobile>>;

// The nine day-and-mode codes of the map page, in page order.
extern const char* const kDayModeCodes[9];

class TAddHtmlHeader {
public:
    TAddHtmlHeader(std::string_view title, std::string_view description, std::string_view keywords,
                   std::string_view styleSheet);
    friend std::ostream& operator<<(std::ostream& out, const TAddHtmlHeader& piece);

private:
    std::string title_, description_, keywords_, styleSheet_;
};

struct TAddHtmlBodyLinks {
    std::string BannerImage, RoadInfoLink, AprsMapLink, MapTrackerLink;
    bool IncludeBanner = false, IncludeRoadInfo = false, IncludeAprsMap = false, IncludeMapTracker = false;
};

class TAddHtmlBody {
public:
    // Outside addresses that are no http/https address are left out and added to refused.
    TAddHtmlBody(std::string_view pageAddress, const std::vector<std::string>& routeLinks, bool hasSaturday,
                 bool hasSunday, int mixedCount, int cwCount, int ssbCount, std::string_view bannerImage,
                 bool includeBanner, std::string_view mixedCsvLink, std::string_view cwCsvLink,
                 std::string_view ssbCsvLink, std::string_view roadInfoLink, bool includeRoadInfo,
                 std::string_view aprsMapLink, bool includeAprsMap, bool includeMapTracker,
                 std::string_view mapTrackerLink, std::vector<std::string>* refused = nullptr);
    void SetHeading(std::string_view heading);
    friend std::ostream& operator<<(std::ostream& out, const TAddHtmlBody& piece);

private:
    std::string pageAddress_, mixedCsvLink_, cwCsvLink_, ssbCsvLink_, heading_;
    TAddHtmlBodyLinks links_;
    std::vector<std::string> routeLinks_;
    bool hasSaturday_, hasSunday_;
    int mixedCount_, cwCount_, ssbCount_;
};

class TAddHtmlFootnotes {
public:
    explicit TAddHtmlFootnotes(const TActiveMobileList& mobiles, std::vector<std::string>* refused = nullptr);
    friend std::ostream& operator<<(std::ostream& out, const TAddHtmlFootnotes& piece);

private:
    std::vector<std::pair<std::string, std::string>> links_;  // call, address
};

class TAddHtmlTable {
public:
    TAddHtmlTable(std::string_view caption, int columns, const std::vector<std::string>& items);
    friend std::ostream& operator<<(std::ostream& out, const TAddHtmlTable& piece);

private:
    std::string caption_;
    int columns_;
    std::vector<std::string> items_;
};

class TAddHtmlFooter {
public:
    friend std::ostream& operator<<(std::ostream& out, const TAddHtmlFooter& piece);
};

class TAddPhpHeader {
public:
    TAddPhpHeader(std::string_view title, std::string_view styleSheet, std::string_view stateFullName,
                  std::string_view qsoPartyUrl, std::string_view apiKey, std::vector<std::string>* refused = nullptr);
    friend std::ostream& operator<<(std::ostream& out, const TAddPhpHeader& piece);

private:
    std::string title_, styleSheet_, stateFullName_, qsoPartyUrl_, apiKey_;
};

class TAddPhpCountySelect {
public:
    // counties: FullName=Abbreviation; overlays: CODE=ADDRESS.
    TAddPhpCountySelect(const std::vector<std::string>& counties, const TActiveMobileList& mobiles,
                        std::string_view stateName, const std::vector<std::string>& overlays,
                        std::string_view mobileKmlBase);
    friend std::ostream& operator<<(std::ostream& out, const TAddPhpCountySelect& piece);

private:
    std::vector<std::string> counties_, overlays_;
    const TActiveMobileList& mobiles_;
    std::string stateName_, mobileKmlBase_;
};

class TAddPhpMarkers {
public:
    TAddPhpMarkers(const std::vector<std::string>& counties, TCountyMapSource& source);
    friend std::ostream& operator<<(std::ostream& out, const TAddPhpMarkers& piece);

private:
    std::vector<std::string> counties_;
    TCountyMapSource& source_;
};

class TAddPhpTrailer {
public:
    friend std::ostream& operator<<(std::ostream& out, const TAddPhpTrailer& piece);
};

// Name and value of a NAME=VALUE text: split at the first "=", the value ending at the next "=".
bool SplitNameValue(std::string_view text, std::string& name, std::string& value);

}  // namespace cfw

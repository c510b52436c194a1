// The activity processor: turns the stations' announced counties by day and mode (the activity source)
// and their schedules into county placemarks per day and mode, tabular CSV files, one KML file per
// mobile, the mobiles' links file, and the activity web site's HTML and PHP pages. Also the two runs
// over it: the web site (nine day-and-mode passes and the pages) and the map-tracker KML files.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "contestframework/ActivityPages.h"
#include "contestframework/CountyMapSource.h"
#include "contestframework/KmlPieces.h"
#include "platform/core/TStringList.h"

namespace cfw {

// Texts that could not be used or written, one line each, for the command to show.
using TMapReport = std::vector<std::string>;

// Writes text as the whole file; false (and a line in report) when it cannot be written.
bool WriteWholeFile(const std::string& path, std::string_view text, TMapReport* report);
// The file name inside the folder; "" (and a line in report) when the name would lead outside it.
std::string PathInFolder(const std::string& folder, std::string_view fileName, TMapReport* report);

struct TCountyStations {
    std::string fullName, abbreviation;
    std::vector<std::string> stationKeys, scheduleEntries;
    std::string snippet, description, styleUrl, nameLine;
    int stationCount = 0;
};

// What the run hands the processor (the activity-site and map-tracker dialogs' values).
struct TActivityOptions {
    std::string activitySource, saturdaySchedule, sundaySchedule, outputDirectory, baseKmlName;
    int day = 0, mode = 0, revision = 0;
    bool includeBorders = false, includeOtherLinks = false;
    std::string phpPage, htmlPage, title, styleSheet, keywords, description, bannerImage;
    bool includeBanner = false;
    std::string contestShortName, roadInfoLink;
    bool includeRoadInfo = false;
    std::string aprsMapLink;
    bool includeAprsMap = false;
    std::string apiKey;
    bool includeSchedules = false, includeMapTracker = false;
    std::string mapTrackerLink;
};

// One row of the links dialog: a mobile's call, two links and (KML rows) its APRS call.
struct TMobileLinkRow {
    std::string call, link1, link2, aprsCall;
};
// The links dialog: fills the rows of the mobiles and answers whether it was confirmed.
using TMobileLinksDialog =
    std::function<bool(const TActiveMobileList&, std::vector<TMobileLinkRow>& kmlRows, std::vector<TMobileLinkRow>& htmlRows)>;

class TActivityProcessor {
public:
    explicit TActivityProcessor(const TActivityOptions& options, TMapReport* report = nullptr);

    void SetPolygonDirectory(std::string_view folder);
    void SetLinksFile(std::string_view path);
    void SetDaysIncluded(bool saturday, bool sunday);
    void SetSiteUrl(std::string_view serverText);
    void SetDayMode(int day, int mode);
    void LoadCounties(const std::vector<std::string>& countyList);
    void CountActiveCountiesAll();
    void CountActiveCountiesCw();
    void CountActiveCountiesSsb();
    const std::string& GetActivityKmlPath() const { return activityKmlPath_; }
    const std::string& GetActivityKmlName() const { return activityKmlName_; }

    // One placemark per county record through the module's outlines.
    void WriteCountyPlacemarks(std::ostream& out, TCountyMapSource& source) const;
    bool WriteTabularCsv();
    void SetLinksDialog(TMobileLinksDialog dialog) { linksDialog_ = std::move(dialog); }
    void WriteMobileKmlFiles(TAddHeader& header, const TPolyStyleList& styles, const std::vector<std::string>& countyList,
                             TCountyMapSource& source);
    void WriteActivityHtmlPage();
    void WriteActivityPhpPage(std::string_view stateName, std::string_view partyAddress,
                              const std::vector<std::string>& countyList, const std::vector<std::string>& kmlUrls,
                              TCountyMapSource& source, std::string_view apiKey);

    // Links of the mobile with this call (the first one); blank texts count as absent.
    void SetMobileKmlLinks(std::string_view call, std::string_view link1, std::string_view link2, std::string_view aprsCall);
    void SetMobileHtmlLinks(std::string_view call, std::string_view link1, std::string_view link2);
    void LoadLinksFile();
    bool SaveLinksFile();
    void DefineMobileLinks();

    const std::vector<TCountyStations>& CountyRecords() const { return countyRecords_; }
    const TActiveMobileList& Mobiles() const { return mobiles_; }
    const std::vector<std::string>& ActivityLines() const { return activityLines_; }
    const std::vector<std::string>& ScheduleLines() const { return scheduleLines_; }
    const std::vector<std::string>& DayModeKeys() const { return dayModeKeys_; }
    const TStringList& FixedStations(int mode) const;
    int ActiveCounties(int mode) const { return activeCounties_[mode]; }
    const std::string& CsvName(int mode) const { return csvNames_[mode]; }
    const std::string& SiteAddress() const { return siteAddress_; }

private:
    void BuildActivityKmlName();
    void BuildDayModeKeys();
    void LoadScheduleLines();
    void LoadActivityLines();
    void LoadActiveMobiles();
    void AssignMobileLines();
    void NameMobileKmlFiles();
    void AssignStations(TCountyStations& county) const;
    void Report(std::string line) const;
    std::string KmlPrefix() const;

    TActivityOptions o_;
    TMapReport* report_;
    std::string polygonDirectory_, linksFilePath_, siteAddress_;
    bool includeSaturday_ = false, includeSunday_ = false;
    std::string activityKmlPath_, activityKmlName_;
    std::string csvNames_[3];
    std::vector<std::string> sourceLines_, dayModeKeys_, activityLines_, scheduleLines_;
    TStringList fixed_[3];
    std::vector<TCountyStations> countyRecords_;
    TActiveMobileList mobiles_;
    int activeCounties_[3] = {0, 0, 0};
    TMobileLinksDialog linksDialog_;
};

// CODE=<site><prefix>Activity-<D>-<M>-<revision>.kml for each pass of the covered days.
void BuildActivityKmlUrlList(std::vector<std::string>& list, bool saturday, bool sunday, int revision,
                             std::string_view baseKmlName, std::string_view serverText);
void AddKeyValueLines(std::vector<std::string>& target, const std::vector<std::string>& source);
// An upper-case county name of an import as the activity source writes it ("SAINT-LUCIE" -> "St.Lucie").
std::string FormatActivityCountyName(std::string_view text, int size);

// The web site run: every day-and-mode KML file, the CSV files, the mobiles' KML files and both pages.
struct TActivitySiteRun {
    TActivityOptions options;
    bool saturday = false, sunday = false;
    std::string polygonDirectory, linksFile, serverAddress, stateName, partyAddress;
    std::vector<std::string> countyList;  // FullName=Abbreviation
    TMobileLinksDialog linksDialog;
};
void WriteActivitySite(const TActivitySiteRun& run, TCountyMapSource& source, TMapReport& report);
// The map-tracker run: one KML file per day and mode with the county outlines.
void WriteMapTrackerKml(const TActivitySiteRun& run, TCountyMapSource& source, TMapReport& report);

}  // namespace cfw

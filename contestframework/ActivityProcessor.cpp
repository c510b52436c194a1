// The activity processor and the web site and map-tracker runs over it.
#include "contestframework/ActivityProcessor.h"

#include <sstream>
#include <unordered_map>

#include "contestframework/CountyOutlines.h"
#include "contestframework/FwText.h"
#include "contestframework/WebText.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace cfw {

namespace {

// A path that is empty, unreadable or fails to load gives an empty list with nothing reported, so
// callers cannot tell a missing file from an empty one.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    TStringList list;
    if (path.empty() || !FileIsReadable(path) || !list.LoadFromFile(path)) return lines;
    lines.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Lines grouped by key in key order, each group in file order.
void SelectByKeys(const std::vector<std::string>& keys, const std::vector<std::string>& lines, std::vector<std::string>& out)
{
    // The outer loop over keys gives the grouping. A key may match anywhere in a line, and a line
    // that contains two of the keys is added once for each of them.
    for (const std::string& key : keys)
        for (const std::string& line : lines)
            if (Contains(line, key)) out.push_back(line);
}

// Without an "=", find returns npos and the whole line becomes the key.
std::string StationKeyOf(std::string_view line) { return std::string(line.substr(0, line.find('='))); }

// The ranges are spelled out so that only ASCII letters and digits pass, whatever the locale.
// Empty text is refused as well, because the result decides whether a call may become part of a
// file name.
bool LettersAndDigitsOnly(std::string_view text)
{
    if (text.empty()) return false;
    for (unsigned char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// The call before "/m" or "/M" of a mobile's station key; "" for other keys.
std::string MobileCallOf(std::string_view key)
{
    // Each slash is tried in turn, so a slash followed by another letter is stepped over:
    // "CALL/m(SAT-CW)" gives "CALL", while "CALL/P/m(SAT-CW)" gives "CALL/P".
    for (size_t at = key.find('/'); at != std::string_view::npos; at = key.find('/', at + 1))
        if (at + 1 < key.size() && (key[at + 1] == 'm' || key[at + 1] == 'M')) return std::string(key.substr(0, at));
    return {};
}

bool ListHolds(const std::vector<std::string>& list, std::string_view text)
{
    for (const std::string& item : list)
        if (SameText(item, text)) return true;
    return false;
}

// Indexed by the day and mode numbers used throughout: day 0 is both days, 1 Saturday, 2 Sunday;
// mode 0 is all modes, 1 CW, 2 SSB. The order must agree with the CSV names, the key table in
// BuildDayModeKeys and the pass table in BuildActivityKmlUrlList.
const char* const kDayTags[3] = {"WKD", "SAT", "SUN"};
const char* const kModeTags[3] = {"ALL", "CW", "SSB"};

// The bound of 50 is the one the constructor puts on baseKmlName. BuildActivityKmlUrlList passes
// in the unbounded name, so applying the bound here keeps the linked names and the written names
// alike.
std::string PrefixOf(std::string_view baseKmlName) { return TokenAt(Bounded(baseKmlName, 50), "<>", 0); }

}  // namespace

bool WriteWholeFile(const std::string& path, std::string_view text, TMapReport* report)
{
    // An empty path counts as a failed write. PathInFolder returns one for a refused name, so its
    // result can be passed straight in, and nothing is written.
    const bool ok = !path.empty() && WriteFileAtomic(path, text);
    if (!ok && report) report->push_back("Could not write " + path);
    return ok;
}

// Returns the joined path, or "" when the name is empty, contains either kind of slash, or would
// land outside the folder. Callers take the empty result as the sign to write nothing.
std::string PathInFolder(const std::string& folder, std::string_view fileName, TMapReport* report)
{
    const std::string path = PathJoin(folder, fileName);
    if (fileName.empty() || Contains(fileName, "/") || Contains(fileName, "\\") || !IsPathInside(NormalizePath(folder), path)) {
        if (report) report->push_back("File name not used: " + std::string(fileName));
        return {};
    }
    return path;
}

// The steps build on one another: the texts are bounded before names are made from them, the
// source lines are read before they are selected or searched for mobiles, and the day and mode
// keys exist before the schedule and activity lines are picked. Mobiles must be known before lines
// and file names can be given to them.
TActivityProcessor::TActivityProcessor(const TActivityOptions& options, TMapReport* report) : o_(options), report_(report)
{
    o_.baseKmlName = Bounded(o_.baseKmlName, 50);
    o_.contestShortName = Bounded(o_.contestShortName, 49);
    o_.title = Bounded(o_.title, 50);
    o_.styleSheet = Bounded(o_.styleSheet, 40);
    o_.keywords = Bounded(o_.keywords, 100);
    o_.description = Bounded(o_.description, 40);
    o_.apiKey = Bounded(o_.apiKey, 50);
    BuildActivityKmlName();
    // The year comes from the local clock when the processor is built, and o_.mode later picks one
    // of the three names: 0 mixed, 1 CW, 2 phone.
    const std::string year = FormatDateTime("-yyyy-", NowLocal());
    csvNames_[0] = o_.contestShortName + year + "MixModeTabular.csv";
    csvNames_[1] = o_.contestShortName + year + "CwoModeTabular.csv";
    csvNames_[2] = o_.contestShortName + year + "PhoModeTabular.csv";
    // A list must be sorted for dupIgnore to take effect. Together with ignoring case, this keeps
    // one entry for a station that appears on several lines with the same text.
    for (TStringList& list : fixed_) {
        list.SetCaseSensitive(false);
        list.SetSorted(true);
        list.SetDuplicates(dupIgnore);
    }
    // The source is read once and kept. SetDayMode selects again from these lines, so all passes
    // of a run see the same content.
    sourceLines_ = ReadLines(o_.activitySource);
    BuildDayModeKeys();
    LoadScheduleLines();
    LoadActivityLines();
    LoadActiveMobiles();
    AssignMobileLines();
    NameMobileKmlFiles();
}

void TActivityProcessor::Report(std::string line) const
{
    if (report_) report_->push_back(std::move(line));
}

std::string TActivityProcessor::KmlPrefix() const { return PrefixOf(o_.baseKmlName); }

void TActivityProcessor::BuildActivityKmlName()
{
    // Day and mode index the tag tables unchecked, so both must be 0, 1 or 2. Prefix "FL", day 2,
    // mode 1 and revision 4 give "FLActivity-SUN-CW-4.kml".
    const std::string tag = std::string("-") + kDayTags[o_.day] + "-" + kModeTags[o_.mode] + "-";
    activityKmlName_ = Bounded(KmlPrefix() + "Activity" + tag + std::to_string(o_.revision) + ".kml", 260);
    activityKmlPath_ = PathInFolder(o_.outputDirectory, activityKmlName_, report_);
}

// Builds the texts that a schedule or activity line must contain to belong to the current day and
// mode. Day 0 with mode 1 gives SAT-CW, SAT-MIX, SUN-CW and SUN-MIX; a mixed-mode station counts
// under CW and SSB alike, so MIX is in every mode's row.
void TActivityProcessor::BuildDayModeKeys()
{
    dayModeKeys_.clear();
    static const char* const modeKeys[3][3] = {{"CW", "SSB", "MIX"}, {"CW", "MIX", nullptr}, {"SSB", "MIX", nullptr}};
    for (const char* day : {"SAT", "SUN"}) {
        // The second letter tells the days apart: "SUN" is skipped for a Saturday pass and "SAT"
        // for a Sunday pass. Day 0 skips neither.
        if ((o_.day == 1 && day[1] == 'U') || (o_.day == 2 && day[1] == 'A')) continue;
        for (const char* mode : modeKeys[o_.mode])
            if (mode) dayModeKeys_.push_back(std::string(day) + "-" + mode);
    }
}

void TActivityProcessor::LoadScheduleLines()
{
    scheduleLines_.clear();
    // A pass over both days takes schedule lines only when both files can be read; with one of
    // them missing it takes none. A pass over a single day looks only at its own file.
    const bool hasSat = FileIsReadable(o_.saturdaySchedule), hasSun = FileIsReadable(o_.sundaySchedule);
    if ((o_.day == 1 || o_.day == 0) && hasSat && (o_.day == 1 || hasSun))
        SelectByKeys(dayModeKeys_, ReadLines(o_.saturdaySchedule), scheduleLines_);
    if ((o_.day == 2 || o_.day == 0) && hasSun && (o_.day == 2 || hasSat))
        SelectByKeys(dayModeKeys_, ReadLines(o_.sundaySchedule), scheduleLines_);
}

void TActivityProcessor::LoadActivityLines()
{
    activityLines_.clear();
    // Readability is tested again on each call although the lines were read earlier. If the source
    // can no longer be read, no activity lines are selected and the fixed-station lists stay as
    // they were.
    if (!FileIsReadable(o_.activitySource)) return;
    SelectByKeys(dayModeKeys_, sourceLines_, activityLines_);
    static const char* const sought[3] = {"-MIX)", "-CW)", "-SSB)"};
    // The fixed stations come from all source lines, not from the selected ones, so these lists do
    // not depend on the current day or mode. Index 0 is MIX, 1 CW and 2 SSB, the order
    // WriteActivityHtmlPage counts on.
    for (int m = 0; m < 3; ++m) {
        fixed_[m].Clear();
        for (const std::string& line : sourceLines_) {
            if (Contains(line, "/m") || Contains(line, "/M") || !Contains(line, sought[m])) continue;
            // "CALL(SAT-CW)=ORANGE" splits into "CALL", "SAT-CW)" and "ORANGE" and is stored as
            // "CALL(ORANGE)". A line with nothing after the "=" has too few fields and is left
            // out.
            const auto fields = SplitTokens(line, "(=");
            if (fields.size() >= 3) fixed_[m].Add(fields[0] + "(" + fields[2] + ")");
        }
    }
}

const TStringList& TActivityProcessor::FixedStations(int mode) const { return fixed_[mode]; }

void TActivityProcessor::LoadActiveMobiles()
{
    mobiles_.clear();
    for (const std::string& line : sourceLines_) {
        if (!Contains(line, "/m(") && !Contains(line, "/M(")) continue;
        // "CALL/m(SAT-CW)=ORANGE" splits into "CALL", "m", "SAT", "CW" and the rest, so field 0 is
        // the call and field 3 the mode.
        const auto fields = SplitTokens(line, "/(-)");
        if (fields.size() < 4) continue;
        // The call names the mobile's KML file.
        if (!LettersAndDigitsOnly(fields[0]) || MobileCallOf(StationKeyOf(line)) != fields[0]) {
            Report("Activity line skipped, its call cannot name a file: " + line);
            continue;
        }
        // A mobile usually has one line per day and mode. The first line creates the entry and
        // sets its mode text; later ones add nothing here, and their counties are collected by
        // AssignMobileLines.
        bool known = false;
        for (const auto& m : mobiles_) known = known || SameText(m->Call, fields[0]);
        if (known) continue;
        auto mobile = std::make_unique<TActiveMobile>();
        mobile->Call = Bounded(fields[0], 12);
        mobile->ModeText = Bounded(fields[3], 3);
        mobiles_.push_back(std::move(mobile));
    }
}

namespace {
// Merges the two days into one labelled list, Saturday's order first. Saturday A, B and Sunday B,
// C give "A (SAT)", "B (SAT + SUN)" and "C (SUN)", so a county visited on both days appears once.
void RebuildCountyLists(TActiveMobile& m)
{
    m.CountyLabels.clear();
    if (m.SaturdayCounties.empty() && m.SundayCounties.empty()) return;
    if (m.SundayCounties.empty()) {
        for (const auto& c : m.SaturdayCounties) m.CountyLabels.push_back(c + " (SAT)");
    } else if (m.SaturdayCounties.empty()) {
        for (const auto& c : m.SundayCounties) m.CountyLabels.push_back(c + " (SUN)");
    } else {
        for (const auto& c : m.SaturdayCounties)
            m.CountyLabels.push_back(c + (ListHolds(m.SundayCounties, c) ? " (SAT + SUN)" : " (SAT)"));
        for (const auto& c : m.SundayCounties)
            if (!ListHolds(m.SaturdayCounties, c)) m.CountyLabels.push_back(c + " (SUN)");
    }
    // Names are cut from the labels at the first blank, which keeps both lists the same length and
    // in the same order. WriteMobileKmlFiles pairs them by index.
    m.CountyNames.clear();
    for (const auto& label : m.CountyLabels) m.CountyNames.push_back(TokenAt(label, " ", 0));
}

// The part before "=" decides the day and the remaining fields are the counties. A later line for
// the same day replaces that day's counties instead of adding to them, and a line without counties
// changes nothing.
void AddActivityLine(TActiveMobile& m, std::string_view line)
{
    auto fields = SplitTokens(line, "=,");
    if (fields.size() < 2) return;
    const std::string key = fields[0];
    fields.erase(fields.begin());
    if (Contains(key, "(SAT-")) m.SaturdayCounties = fields;
    if (Contains(key, "(SUN-")) m.SundayCounties = fields;
    RebuildCountyLists(m);
}
}  // namespace

// Searches all source lines, not only those of the current day and mode, so a mobile's counties
// are complete from construction on and SetDayMode need not touch them.
void TActivityProcessor::AssignMobileLines()
{
    for (auto& mobile : mobiles_)
        for (const std::string& line : sourceLines_)
            if (SameText(MobileCallOf(StationKeyOf(line)), mobile->Call)) AddActivityLine(*mobile, line);
}

void TActivityProcessor::NameMobileKmlFiles()
{
    for (auto& mobile : mobiles_) {
        mobile->KmlFileName = Bounded(KmlPrefix() + mobile->Call + "-" + std::to_string(o_.revision) + ".kml", 260);
        // A refused name leaves KmlPath empty, and WriteMobileKmlFiles then skips that mobile.
        mobile->KmlPath = PathInFolder(o_.outputDirectory, mobile->KmlFileName, report_);
    }
}

void TActivityProcessor::SetPolygonDirectory(std::string_view folder) { polygonDirectory_ = Bounded(folder, 260); }

// Loads the links at once, into the mobiles the constructor found. The path is kept even when the
// file cannot be read, because SaveLinksFile writes to it later.
void TActivityProcessor::SetLinksFile(std::string_view path)
{
    linksFilePath_ = Bounded(path, 260);
    if (FileIsReadable(linksFilePath_)) LoadLinksFile();
}

void TActivityProcessor::SetDaysIncluded(bool saturday, bool sunday)
{
    includeSaturday_ = saturday;
    includeSunday_ = sunday;
}

namespace {
std::string SiteAddressOf(std::string_view serverText)
{
    const std::string text = Trim(serverText);
    const std::string lower = LowerCase(text);
    const bool hasScheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0 || Contains(text, "https://");
    return Bounded((hasScheme ? text : "https://" + text) + "/", 100);
}
}  // namespace

void TActivityProcessor::SetSiteUrl(std::string_view serverText) { siteAddress_ = SiteAddressOf(serverText); }

// Moves the processor to another pass. The keys must be rebuilt before the two loads that select
// by them. The county records still hold the previous pass until the caller runs LoadCounties
// again.
void TActivityProcessor::SetDayMode(int day, int mode)
{
    o_.day = day;
    o_.mode = mode;
    BuildActivityKmlName();
    BuildDayModeKeys();
    LoadScheduleLines();
    LoadActivityLines();
}

// Joins three inputs for the current pass: the "name=abbreviation" list, the schedule lines,
// matched by abbreviation, and the activity lines, matched by full name. It relies on the lines
// selected by the constructor or the last SetDayMode, and replaces all earlier records.
void TActivityProcessor::LoadCounties(const std::vector<std::string>& countyList)
{
    countyRecords_.clear();
    for (const std::string& entry : countyList) {
        const auto fields = SplitTokens(Trim(entry), "=");
        if (fields.size() < 2) continue;
        TCountyStations county;
        county.fullName = Bounded(fields[0], 50);
        county.abbreviation = Bounded(fields[1], 6);
        countyRecords_.push_back(std::move(county));
    }
    for (TCountyStations& county : countyRecords_) {
        county.scheduleEntries.clear();
        for (const std::string& line : scheduleLines_) {
            const auto fields = SplitTokens(line, ",");
            // A schedule line starts with the county abbreviation, then the station key and its
            // time. Only the last two are kept, as "key,time", the form AssignStations takes apart
            // again.
            if (fields.size() >= 3 && SameText(fields[0], county.abbreviation))
                county.scheduleEntries.push_back(fields[1] + "," + fields[2]);
        }
    }
    // Stations by county name, each line's key once per county, in line order.
    std::unordered_map<std::string, std::vector<std::string>> keysByCounty;
    for (const std::string& line : activityLines_) {
        TStringList counties;
        SplitValuesToList(line, counties);
        const std::string key = StationKeyOf(line);
        std::vector<std::string> seen;
        for (int i = 0; i < counties.Count(); ++i) {
            // Names are upper-cased here and in the lookup below, so the exact match of the map
            // ignores case. Building the map once saves going through every activity line for each
            // county.
            const std::string name = UpperCase(counties[i]);
            if (ListHolds(seen, name)) continue;
            seen.push_back(name);
            keysByCounty[name].push_back(key);
        }
    }
    for (TCountyStations& county : countyRecords_) {
        auto it = keysByCounty.find(UpperCase(county.fullName));
        county.stationKeys = it == keysByCounty.end() ? std::vector<std::string>() : it->second;
        AssignStations(county);
    }
}

// Turns a county's station keys and schedule entries into the finished texts of its placemark:
// snippet, table, style and name line. Both lists must be filled first.
void TActivityProcessor::AssignStations(TCountyStations& county) const
{
    std::string snippet = "Stns:";
    for (const std::string& key : county.stationKeys) snippet += key + " ";
    // The bound comes before XmlText, so the cut cannot fall in the middle of something XmlText
    // has written.
    county.snippet = XmlText(Bounded(snippet, 150));
    county.stationCount = static_cast<int>(county.stationKeys.size());

    const bool withTimes = !county.scheduleEntries.empty();
    const std::string head = std::string("  <description><![CDATA[<TABLE BORDER=\"") + (o_.includeBorders ? "1" : "0") + "\">";
    const std::string tail = "</TABLE>]]></description>";
    std::string rows = withTimes ? "<TR><TH><b>Station...</b></TH><TH><b>Info...</b></TH><TH><b>Op Times...</b></TH></TR>"
                                 : "<TR><TH><b>Station...</b></TH><TH><b>Info...</b></TH></TR>";
    // The description holds 1200 characters: rows that would not fit are left out whole, so the table
    // and the section always close.
    const size_t room = 1200 - head.size() - tail.size();
    for (const std::string& key : county.stationKeys) {
        const auto fields = SplitTokens(key, withTimes ? " (,)" : " ()");
        if (fields.size() < 2) continue;
        std::string row = "<TR><TD>" + XmlText(fields[0]) + "</TD><TD>" + XmlText(fields[1]) + "</TD>";
        if (withTimes) {
            std::string times = "n/a";
            for (const std::string& entry : county.scheduleEntries) {
                const size_t comma = entry.find(',');
                // The whole key must match, day and mode included, so a station's Saturday time is
                // not shown for its Sunday entry. The first match wins, and a station without one
                // shows "n/a".
                if (SameText(entry.substr(0, comma), key)) {
                    times = Bounded(TokenAt(entry, ",", 1), 35);
                    break;
                }
            }
            row += "<TD>" + XmlText(times) + "</TD>";
        }
        row += "</TR>";
        // Stops at the first row that does not fit, even if a later one would. The station count,
        // and with it the colour and the name line, still covers every station.
        if (rows.size() + row.size() > room) break;
        rows += row;
    }
    county.description = head + CdataText(rows) + tail;
    static const char* const styles[] = {"#transWhitePoly", "#transRedPoly",  "#transYellowPoly",
                                         "#transGreenPoly", "#transBluePoly", "#transBrownPoly"};
    // The colour shows the number of stations: none is white, one red, two yellow, three green,
    // four blue, and five or more brown. The cap keeps the index inside the six styles.
    county.styleUrl = styles[county.stationCount > 5 ? 5 : county.stationCount];
    county.nameLine = KmlNameLine(county.fullName + "(" + county.abbreviation + ") " + std::to_string(county.stationCount) +
                                      " opportunities",
                                  100);
}

namespace {
int CountActive(const std::vector<TCountyStations>& records)
{
    int n = 0;
    for (const auto& r : records) n += r.stationCount > 0 ? 1 : 0;
    return n;
}
}  // namespace

// This and the next two methods each store a count only when the processor is in their own mode. A
// caller can therefore call all three in every pass and fill one slot at a time.
void TActivityProcessor::CountActiveCountiesAll()
{
    if (o_.mode == 0) activeCounties_[0] = CountActive(countyRecords_);
}
void TActivityProcessor::CountActiveCountiesCw()
{
    if (o_.mode == 1) activeCounties_[1] = CountActive(countyRecords_);
}
void TActivityProcessor::CountActiveCountiesSsb()
{
    if (o_.mode == 2) activeCounties_[2] = CountActive(countyRecords_);
}

void TActivityProcessor::WriteCountyPlacemarks(std::ostream& out, TCountyMapSource& source) const
{
    for (const TCountyStations& county : countyRecords_) {
        TCountyPlacemark placemark{XmlText(county.fullName), county.nameLine, county.snippet, county.description,
                                   county.styleUrl};
        source.WriteCountyPlacemarks(out, county.abbreviation, placemark);
    }
}

bool TActivityProcessor::WriteTabularCsv()
{
    std::string text = "[Last revised: " + FormatDateTime("dd-mmm-yyyy hh:nn", NowLocal()) + "]\n";
    text += "County,Abbrev,IsAvailable,Opportunities,Saturday Stations,Sunday Stations\n";
    for (const TCountyStations& county : countyRecords_) {
        std::string line = county.fullName + "," + county.abbreviation + "," + (county.stationCount >= 1 ? "1," : "0,") +
                           std::to_string(county.stationCount) + ",";
        // A key goes under Saturday unless it is marked for Sunday, and the other way round below,
        // so a key with neither mark appears in both columns. Stations are separated by blanks
        // because the comma separates columns.
        for (const std::string& key : county.stationKeys)
            if (!Contains(key, "(SUN-")) line += key + " ";
        line += ",";
        for (const std::string& key : county.stationKeys)
            if (!Contains(key, "(SAT-")) line += key + " ";
        text += line + "\n";
    }
    const std::string path = PathInFolder(o_.outputDirectory, csvNames_[o_.mode], report_);
    return WriteWholeFile(path, text, report_);
}

namespace {
// Replaces the old links with the non-blank ones of the two, so a list holds none, one or two. If
// only the second is given, it becomes the first.
void SetLinks(std::vector<std::string>& links, std::string_view link1, std::string_view link2)
{
    std::vector<std::string> given;
    for (std::string_view link : {link1, link2})
        if (!Trim(link).empty()) given.push_back(Trim(link));
    links = given;
}
}  // namespace

// The values replace what the mobile had, so blank links and a blank APRS call clear them. A call
// that matches no mobile is ignored.
void TActivityProcessor::SetMobileKmlLinks(std::string_view call, std::string_view link1, std::string_view link2,
                                           std::string_view aprsCall)
{
    for (auto& m : mobiles_) {
        if (!SameText(m->Call, call)) continue;
        SetLinks(m->KmlLinks, link1, link2);
        m->AprsCall = Bounded(Trim(aprsCall), 12);
        m->HasAprsCall = !m->AprsCall.empty();
        return;
    }
}

void TActivityProcessor::SetMobileHtmlLinks(std::string_view call, std::string_view link1, std::string_view link2)
{
    for (auto& m : mobiles_) {
        if (!SameText(m->Call, call)) continue;
        SetLinks(m->HtmlLinks, link1, link2);
        return;
    }
}

void TActivityProcessor::LoadLinksFile()
{
    for (const std::string& line : ReadLines(linksFilePath_)) {
        const auto fields = SplitTokens(line, ",");
        // A field missing at the end of a short line reads as a blank, which SetLinks drops.
        auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : std::string(" "); };
        if (line.rfind("KML_LINK", 0) == 0) {
            if (fields.size() < 2 || Trim(fields[1]).empty()) continue;
            SetMobileKmlLinks(Trim(fields[1]), field(2), field(3), field(4));
        } else if (line.rfind("HTML_LINK", 0) == 0) {
            if (fields.size() < 4) continue;
            SetMobileHtmlLinks(Trim(fields[1]), fields[2], fields[3]);
        }
    }
}

// Writes the file anew from the mobiles in memory, so lines for calls that are not among them are
// lost. A missing link is written as a blank to keep the fields after it in the positions
// LoadLinksFile expects.
bool TActivityProcessor::SaveLinksFile()
{
    std::string text;
    for (const auto& m : mobiles_) {
        const auto& l = m->KmlLinks;
        const std::string& aprs = m->AprsCall;  // unchanged: a mobile without one ends its line in ","
        if (l.empty()) text += "KML_LINK," + m->Call + ", , ," + aprs + "\n";
        else if (l.size() == 1) text += "KML_LINK," + m->Call + "," + l[0] + ", ," + aprs + "\n";
        else if (l.size() == 2) text += "KML_LINK," + m->Call + "," + l[0] + "," + l[1] + "," + aprs + "\n";
    }
    for (const auto& m : mobiles_) {
        const auto& l = m->HtmlLinks;
        if (l.empty()) text += "HTML_LINK," + m->Call + ", ,\n";
        else if (l.size() == 1) text += "HTML_LINK," + m->Call + "," + l[0] + ", \n";
        else if (l.size() == 2) text += "HTML_LINK," + m->Call + "," + l[0] + "," + l[1] + "\n";
    }
    return WriteWholeFile(linksFilePath_, text, report_);
}

void TActivityProcessor::DefineMobileLinks()
{
    std::vector<TMobileLinkRow> kmlRows, htmlRows;
    // Without a dialog, or when it returns false, the links and the file stay as they are.
    if (!linksDialog_ || !linksDialog_(mobiles_, kmlRows, htmlRows)) return;
    for (const auto& row : kmlRows) SetMobileKmlLinks(row.call, row.link1, row.link2, row.aprsCall);
    for (const auto& row : htmlRows) SetMobileHtmlLinks(row.call, row.link1, row.link2);
    SaveLinksFile();
}

void TActivityProcessor::WriteMobileKmlFiles(TAddHeader& header, const TPolyStyleList& styles,
                                             const std::vector<std::string>& countyList, TCountyMapSource& source)
{
    // The dialog must run before any output, because the links it changes decide the contents of
    // the KML files below and are part of the mobiles passed to the HTML page later.
    if (o_.includeOtherLinks) DefineMobileLinks();
    std::unordered_map<std::string, std::string> abbreviationOf;
    for (const std::string& entry : countyList) {
        const auto fields = SplitTokens(entry, "=");
        // emplace keeps the first abbreviation if a county is listed twice.
        if (fields.size() >= 2) abbreviationOf.emplace(UpperCase(Trim(fields[0])), Trim(fields[1]));
    }
    for (const auto& m : mobiles_) {
        if (m->KmlPath.empty()) continue;
        // One header object serves all mobiles, so its name and namespace flag have to be set
        // again for each file.
        header.SetDocumentName(m->KmlFileName);
        header.SetSecondNamespaceFlag(!m->KmlLinks.empty());
        std::ostringstream out;
        out << header;
        for (const TPolyStyle& style : styles) out << style;
        if (!m->AprsCall.empty()) out << TAddAprs(m->AprsCall);
        for (const std::string& link : m->KmlLinks) out << TAddGooglePath(link);
        for (size_t i = 0; i < m->CountyNames.size(); ++i) {
            auto it = abbreviationOf.find(UpperCase(m->CountyNames[i]));
            // A county not in the list still gets a placemark request, with an empty abbreviation.
            const std::string abbreviation = it == abbreviationOf.end() ? std::string() : Bounded(it->second, 6);
            const std::string label = i < m->CountyLabels.size() ? m->CountyLabels[i] : m->CountyNames[i];
            TCountyPlacemark placemark{XmlText(m->CountyNames[i]),
                                       KmlNameLine(label + " " + m->Call + "/" + abbreviation, 100),
                                       "", "", "#transGrayPoly"};
            source.WriteCountyPlacemarks(out, abbreviation, placemark);
        }
        KmlDocumentEnd(out);
        WriteWholeFile(m->KmlPath, out.str(), report_);
    }
}

// An empty page name switches the page off. The county counts shown come from the
// CountActiveCounties methods, so those must have run for the three modes before this.
void TActivityProcessor::WriteActivityHtmlPage()
{
    if (o_.htmlPage.empty()) return;
    std::vector<std::string> routeLinks;
    // 16 is exactly the longest result: a call of 12, the dash and a mode of 3.
    for (const auto& m : mobiles_) routeLinks.push_back(Bounded(m->Call + "-" + m->ModeText, 16));
    std::ostringstream out;
    out << TAddHtmlHeader(o_.title, o_.description, o_.keywords, o_.styleSheet);
    TAddHtmlBody body(ExtractFileName(o_.phpPage), routeLinks, includeSaturday_, includeSunday_, activeCounties_[0],
                      activeCounties_[1], activeCounties_[2], o_.bannerImage, o_.includeBanner, csvNames_[0], csvNames_[1],
                      csvNames_[2], o_.roadInfoLink, o_.includeRoadInfo, o_.aprsMapLink, o_.includeAprsMap,
                      o_.includeMapTracker, o_.mapTrackerLink, report_);
    body.SetHeading(o_.title);
    out << body;
    out << TAddHtmlFootnotes(mobiles_, report_);
    static const char* const prefixes[3] = {"MIX:,", "CW:,", "SSB:,"};
    static const char* const captions[3] = {"Here are the fixed stations arranged by mode.", " ", " "};
    for (int m = 0; m < 3; ++m) {
        std::vector<std::string> items;
        for (int i = 0; i < fixed_[m].Count(); ++i) items.push_back(prefixes[m] + fixed_[m][i]);
        out << TAddHtmlTable(captions[m], 4, items);
    }
    out << TAddHtmlFooter();
    WriteWholeFile(o_.htmlPage, out.str(), report_);
}

// Written only when a page name is set. The site address must have been set with SetSiteUrl, since
// the county selection is built with it.
void TActivityProcessor::WriteActivityPhpPage(std::string_view stateName, std::string_view partyAddress,
                                              const std::vector<std::string>& countyList,
                                              const std::vector<std::string>& kmlUrls, TCountyMapSource& source,
                                              std::string_view apiKey)
{
    if (o_.phpPage.empty()) return;
    std::ostringstream out;
    out << TAddPhpHeader(o_.title, o_.styleSheet, stateName, partyAddress, apiKey, report_);
    out << "\n";
    out << TAddPhpCountySelect(countyList, mobiles_, stateName, kmlUrls, siteAddress_);
    out << "\n\n";
    out << TAddPhpMarkers(countyList, source);
    out << "\n\n";
    out << TAddPhpTrailer();
    out << "\n";
    WriteWholeFile(o_.phpPage, out.str(), report_);
}

// Lists one "code=address" line per pass of the covered days: nine when both days are covered,
// three for one, none otherwise. The file names must match those of BuildActivityKmlName, or the
// page would link to files that were never written. Revision 4 gives a SATCW line ending in
// "Activity-SAT-CW-4.kml".
void BuildActivityKmlUrlList(std::vector<std::string>& list, bool saturday, bool sunday, int revision,
                             std::string_view baseKmlName, std::string_view serverText)
{
    list.clear();
    const std::string site = SiteAddressOf(serverText);
    const std::string prefix = PrefixOf(baseKmlName);
    struct Pass { const char* code; int day; int mode; };
    static const Pass passes[] = {{"SATSUN", 0, 0}, {"SATSUNCW", 0, 1}, {"SATSUNSSB", 0, 2}, {"SAT", 1, 0}, {"SATCW", 1, 1},
                                  {"SATSSB", 1, 2},  {"SUN", 2, 0},      {"SUNCW", 2, 1},      {"SUNSSB", 2, 2}};
    for (const Pass& p : passes) {
        if (p.day == 0 && !(saturday && sunday)) continue;
        if (p.day == 1 && !saturday) continue;
        if (p.day == 2 && !sunday) continue;
        list.push_back(std::string(p.code) + "=" + site + prefix + "Activity-" + kDayTags[p.day] + "-" + kModeTags[p.mode] +
                       "-" + std::to_string(revision) + ".kml");
    }
}

// Appends to the target without clearing it, and drops lines that lack a key or a value.
void AddKeyValueLines(std::vector<std::string>& target, const std::vector<std::string>& source)
{
    for (const std::string& line : source)
        if (SplitTokens(line, "=").size() >= 2) target.push_back(Trim(line));
}

// Turns a county name in capitals into its display form, with the dash removed: "PALM-BEACH" gives
// "PalmBeach", "SAINT-LUCIE" gives "St.Lucie", and "MIAMI-DADE" gives just "Dade". Parts after a
// second dash are ignored.
std::string FormatActivityCountyName(std::string_view text, int size)
{
    auto capitalised = [](std::string word) {
        word = Bounded(LowerCase(word), 50);
        if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        return word;
    };
    std::string result;
    if (Contains(text, "-")) {
        const auto fields = SplitTokens(text, "-");
        std::string first = fields.size() > 0 ? fields[0] : std::string();
        const std::string second = capitalised(fields.size() > 1 ? fields[1] : std::string());
        first = SameText(first, "SAINT") ? std::string("St.") : capitalised(first);
        result = first == "Miami" ? second : first + second;
    } else {
        result = capitalised(std::string(text));
    }
    return Bounded(result, size);
}

namespace {
// The passes of the covered days: (day, mode).
std::vector<std::pair<int, int>> PassesOf(bool saturday, bool sunday)
{
    std::vector<std::pair<int, int>> passes;
    std::vector<int> days;
    // The combined passes come first when both days are covered, and modes run 0, 1, 2 within a
    // day. WriteActivitySite relies on this order for its counts.
    if (saturday && sunday) days = {0, 1, 2};
    else if (saturday) days = {1};
    else if (sunday) days = {2};
    for (int day : days)
        for (int mode = 0; mode < 3; ++mode) passes.emplace_back(day, mode);
    return passes;
}
}  // namespace

void WriteActivitySite(const TActivitySiteRun& run, TCountyMapSource& source, TMapReport& report)
{
    const auto passes = PassesOf(run.saturday, run.sunday);
    // A source without a day of activity makes no site at all.
    if (passes.empty()) return;
    TActivityOptions options = run.options;
    // The processor is built in the state of the first pass, whose mode is 0, so the loop calls
    // SetDayMode only from the second pass on.
    options.day = passes[0].first;
    options.mode = 0;
    TActivityProcessor processor(options, &report);
    processor.SetLinksDialog(run.linksDialog);
    processor.LoadCounties(run.countyList);
    processor.SetPolygonDirectory(run.polygonDirectory);
    processor.SetLinksFile(run.linksFile);
    processor.SetDaysIncluded(run.saturday, run.sunday);
    processor.SetSiteUrl(run.serverAddress);
    TPolyStyleList styles;
    AddCountyPolyStyles(styles);
    for (size_t i = 0; i < passes.size(); ++i) {
        if (i > 0) {
            processor.SetDayMode(passes[i].first, passes[i].second);
            processor.LoadCounties(run.countyList);
        }
        // The first three passes are the three modes of the widest day choice, so the counts cover
        // both days where both are included. Counting in later passes would replace them with
        // single-day figures.
        if (i < 3) {
            processor.CountActiveCountiesAll();
            processor.CountActiveCountiesCw();
            processor.CountActiveCountiesSsb();
        }
        if (!processor.GetActivityKmlPath().empty()) {
            std::ostringstream out;
            out << TAddHeader(processor.GetActivityKmlName(), false, false);
            for (const TPolyStyle& style : styles) out << style;
            out << TAddLegend(MapAddresses().LegendImage);
            processor.WriteCountyPlacemarks(out, source);
            KmlDocumentEnd(out);
            WriteWholeFile(processor.GetActivityKmlPath(), out.str(), &report);
        }
        // The tables have separate Saturday and Sunday columns, so they are written only in the
        // combined passes, one file per mode.
        if (run.saturday && run.sunday && passes[i].first == 0) processor.WriteTabularCsv();
    }
    std::vector<std::string> urls;
    BuildActivityKmlUrlList(urls, run.saturday, run.sunday, options.revision, options.baseKmlName, run.serverAddress);
    TAddHeader header("", false, false);
    // The mobile files come first because they may open the links dialog, and the HTML page must
    // show its result. All three writers can run after the last pass, since the mobiles and fixed
    // stations do not depend on the day or mode.
    processor.WriteMobileKmlFiles(header, styles, run.countyList, source);
    processor.WriteActivityHtmlPage();
    processor.WriteActivityPhpPage(run.stateName, run.partyAddress, run.countyList, urls, source, options.apiKey);
}

// Makes the same passes as WriteActivitySite but writes only the activity maps, with county
// outlines added and no legend. The file names are the same too, so runs with the same options
// write to the same paths.
void WriteMapTrackerKml(const TActivitySiteRun& run, TCountyMapSource& source, TMapReport& report)
{
    const auto passes = PassesOf(run.saturday, run.sunday);
    if (passes.empty()) return;
    TActivityOptions options = run.options;
    options.day = passes[0].first;
    options.mode = 0;
    TActivityProcessor processor(options, &report);
    processor.SetPolygonDirectory(run.polygonDirectory);
    TPolyStyleList styles;
    AddCountyPolyStyles(styles);
    for (size_t i = 0; i < passes.size(); ++i) {
        if (i > 0) processor.SetDayMode(passes[i].first, passes[i].second);
        // Needed in every pass, the first included, since the constructor and SetDayMode select
        // lines but do not fill the county records.
        processor.LoadCounties(run.countyList);
        if (processor.GetActivityKmlPath().empty()) continue;
        std::ostringstream out;
        out << TAddHeader(processor.GetActivityKmlName(), false, false);
        for (const TPolyStyle& style : styles) out << style;
        processor.WriteCountyPlacemarks(out, source);
        out << TAddCountyOutlines(run.countyList, source);
        KmlDocumentEnd(out);
        WriteWholeFile(processor.GetActivityKmlPath(), out.str(), &report);
    }
}

}  // namespace cfw

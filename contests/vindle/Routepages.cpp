// Route web pages from their templates (see Routepages.h).
#include "contests/vindle/Routepages.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "contestframework/FwText.h"
#include "contestframework/WebText.h"
#include "contests/vindle/DefinitionFile.h"
#include "contests/vindle/Planroute.h"
#include "contests/vindle/RouteState.h"
#include "contests/vindle/VindleState.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

// Cuts the text at the separator and drops empty parts, so "A,,B" gives A and B. A last part
// without a separator after it is kept: the end is clamped to the text's length, and the next
// start then lies past it and ends the loop.
std::vector<std::string> NonEmptyParts(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Puts value i straight after piece i, so a value can also follow the last piece. "x^y" with the
// values 1 and 2 gives "x1y2"; a gap without a value closes up.
std::string FillPieces(std::string_view templateText, const std::vector<std::string>& values)
{
    std::vector<std::string> pieces = NonEmptyParts(templateText, '^');
    // A template text without any pieces still needs one place for the first value.
    if (pieces.empty()) pieces.emplace_back();
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        out += pieces[i];
        if (i < values.size()) out += values[i];
    }
    return out;
}

std::string Join(const std::vector<std::string>& items, size_t from, size_t to)
{
    std::string text;
    // Both ends are inclusive. A from beyond to gives an empty text, and a to beyond the list
    // stops at its last item.
    for (size_t i = from; i <= to && i < items.size(); ++i) text += (i > from ? "," : "") + items[i];
    return text;
}

// Letters and digits only: the call sign and year name a file inside the chosen folder.
std::string FileNamePart(std::string_view text)
{
    std::string part;
    // The cast is needed because isalnum is undefined for negative char values, which accented
    // letters can have.
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c))) part += c;
    return part;
}

// The party is named by the first two characters of the contest's short name, so a name starting
// with "XY" gives "XYQP" here and "XY QSO Party" below.
std::string PartyShortName() { return Trim(State().Def.ContestShortName).substr(0, 2) + "QP"; }
std::string PartyLongName() { return Trim(State().Def.ContestShortName).substr(0, 2) + " QSO Party"; }

std::string TemplatePath(const char* name)
{
    return NormalizePath(ProgramFolder() + "/ContestDefns/" + name);
}

// The template's lines with their own line ends.
bool ReadTemplate(const std::string& path, std::vector<std::string>& lines)
{
    // Binary mode keeps a carriage return in the line, so unmarked lines reach the page with the
    // ends they had. A last line without a line break gets none.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line + (in.eof() ? "" : "\n"));
    return true;
}

// A filled marker line is cut at this many characters.
constexpr size_t kFilledLineCapacity = 999;

// A marker is looked up by its whole name including the closing bracket, so "<!CALLSIGN>" does not
// match inside "<!CALLSIGN,YRLONG,QPSHORT>".
struct TMarker {
    std::string Name;
    std::vector<std::string> Values;  // the marker's values, one per "^" gap
};

using TLineHandler = std::function<bool(const std::string& name, std::ostream& out)>;

// Copies the template to the page: the first marker found in a line decides; special markers are
// written by the handler, the others fill the line's gaps.
bool WritePage(const char* templateName, const std::string& page, const std::vector<TMarker>& markers,
               const TLineHandler& special)
{
    std::vector<std::string> lines;
    // The template is read before the overwrite question, so the operator is not asked about a
    // page that could not be made anyway.
    const std::string templatePath = TemplatePath(templateName);
    if (!ReadTemplate(templatePath, lines)) {
        ShowMessage("ERROR:Unable to read the page template " + templatePath + " -- no page written");
        return false;
    }
    if (FileExists(page) && !AskYesNo("The specified file already exists. Overwrite?", "Warning", mtWarning))
        return false;
    // The page is made whole, then written in one step: an old page stays as it was when that fails.
    std::ostringstream out;
    for (const std::string& line : lines) {
        const TMarker* found = nullptr;
        size_t at = 0;
        // The order of the marker list decides, not the position in the line: with two markers in
        // one line, the one listed earlier wins.
        for (const TMarker& marker : markers)
            if ((at = line.find(marker.Name)) != std::string::npos) {
                found = &marker;
                break;
            }
        if (!found) {
            out << line;
            continue;
        }
        // The handler is asked first. When it answers true it has dealt with the whole line, and
        // the template text around the marker is dropped.
        if (special(found->Name, out)) continue;
        // Only the text behind the marker is used; the marker and what stands before it do not
        // reach the page.
        std::string filled = FillPieces(std::string_view(line).substr(at + found->Name.size()), found->Values);
        if (filled.size() > kFilledLineCapacity) filled.resize(kFilledLineCapacity);
        // The line break comes after the cut, so a shortened line still ends properly.
        out << filled << "\n";
    }
    if (WriteFileAtomic(page, out.str())) return true;
    ShowMessage("ERROR:Unable to write " + page);
    return false;
}

// The operator's values are text on the page: escaped before they fill a gap.
std::string Html(std::string_view text) { return cfw::XmlText(text); }

// The values stand in the order the marker's name lists them, because the gaps are filled by
// position. They are escaped here, since the filling itself puts them in unchanged.
std::vector<TMarker> CommonMarkers(const TRoutePageValues& v)
{
    const std::string call = Html(v.CallSign), year = Html(v.Year);
    return {{"<!CALLSIGN>", {call}},
            {"<!CALLSIGN,YRLONG,QPSHORT>", {call, year, Html(PartyShortName())}},
            {"<!CALLSIGN,YRLONG,QPLONG>", {call, year, Html(PartyLongName())}}};
}

// Empty values disappear, so later ones move up: "A,,B" fills the first two gaps with A and B.
std::vector<std::string> Split(std::string_view values) { return NonEmptyParts(values, ','); }

TRoutePageDialogs& PageDialogs()
{
    // Made at the first call, so the dialogs can be set whatever the order in which the program's
    // files are initialised.
    static TRoutePageDialogs dialogs;
    return dialogs;
}

}  // namespace

std::string FillTemplateLine(std::string_view templateText, std::string_view values, size_t capacity)
{
    std::string out = FillPieces(templateText, Split(values));
    if (out.size() > capacity) out.resize(capacity);
    return out;
}

// Lays the counties out five to a row under the day's heading. "Saturday,A,B,C,D,E,F" has six
// counties, is padded to ten cells and makes two rows; a day without counties gives a table
// without rows. The footnote goes in as given, while county names are escaped.
std::vector<std::string> WriteDayCountyTable(std::string_view dayText, std::string_view footnote)
{
    std::vector<std::string> lines;
    if (dayText.find("Saturday") != std::string_view::npos) lines.push_back("<h2 style=\"margin-left: 40px;\">Saturday</h2>");
    else if (dayText.find("Sunday") != std::string_view::npos) lines.push_back("<h2 style=\"margin-left: 40px;\">Sunday</h2>");
    lines.push_back("<div style=\"margin-left: 40px;\">");
    lines.push_back("<table style=\"text-align: left; width: 540px; height: 118px;\"border=\"1\"cellpadding=\"2\"cellspacing=\"2\">");
    lines.push_back("<tbody>");
    std::vector<std::string> items;
    const std::vector<std::string> parts = Split(dayText);
    // The day name is the first comma item even when it stands alone.
    const size_t first = dayText.empty() || dayText[0] == ',' ? 0 : 1;
    // Skips the day name. A text starting with a comma has no day name, and as empty parts were
    // dropped its first part is already a county.
    items.assign(parts.begin() + static_cast<std::ptrdiff_t>(std::min(first, parts.size())), parts.end());
    while (items.size() % 5 != 0) items.push_back(" -- ");
    for (size_t i = 0; i < items.size(); ++i) {
        if (i % 5 == 0) lines.push_back("   <tr>");
        // County names are text on the page; the padding cells hold no markup.
        lines.push_back("  <td align=\"undefined\" valign=\"undefined\">" + cfw::XmlText(items[i]) + "</td>");
        // The padding made the cell count a multiple of five, so the last row is closed here too.
        if ((i + 1) % 5 == 0) lines.push_back("   </tr>");
    }
    lines.push_back("  </tbody>");
    lines.push_back("</table>");
    lines.push_back("<br>");
    if (!footnote.empty()) lines.emplace_back(footnote);
    lines.push_back("</div>");
    return lines;
}

// With the route A,B,C,D and a Sunday start of 2, day one is "Saturday,A,B" and day two
// "Sunday,C,D". When C is also the last Saturday county, day one becomes "Saturday,A,B,C".
void RouteDayTexts(const std::vector<std::string>& route, TRouteDays days, int sundayStart, bool alsoLastSaturday,
                   std::string& dayOne, std::string& dayTwo)
{
    dayOne.clear();
    dayTwo.clear();
    // Answered first because last would wrap around for an empty route. The day name alone later
    // gives a table without counties.
    if (route.empty()) {
        dayOne = days == rdSundayOnly ? "Sunday," : "Saturday,";
        if (days == rdBothDays) dayTwo = "Sunday,";
        return;
    }
    const size_t last = route.size() - 1;
    if (days != rdBothDays) {
        dayOne = std::string(days == rdSundayOnly ? "Sunday," : "Saturday,") + route[0] + "," + Join(route, 1, last);
        return;
    }
    // A start outside the route is pulled to its nearest row, so the default of -1 means the first
    // county.
    const int s = std::clamp(sundayStart, 0, static_cast<int>(last));
    const int e = alsoLastSaturday ? s : s - 1;
    // The first county belongs to Saturday even when Sunday starts at row 0; it then stands in
    // both days. The comma left behind a lone county does no harm, as the table drops empty parts.
    dayOne = "Saturday," + route[0] + "," + (e >= 1 ? Join(route, 1, static_cast<size_t>(e)) : std::string());
    dayTwo = "Sunday," + Join(route, static_cast<size_t>(s), last);
}

std::string RoutePageFile(const TRoutePageValues& values, bool mapPage)
{
    return NormalizePath(values.DestinationFolder + "/" + FileNamePart(values.CallSign) + "_" + PartyShortName() +
                         (mapPage ? "_Route_Map_" : "_Route_") + FileNamePart(values.Year) + ".html");
}

bool WriteRouteTabularPage(const TRouteTabularValues& v, const std::vector<std::string>& route)
{
    std::string dayOne, dayTwo;
    RouteDayTexts(route, v.Days, v.SundayStart, v.AlsoLastSaturday, dayOne, dayTwo);
    const bool both = v.Days == rdBothDays;
    std::vector<TMarker> markers = CommonMarkers(v);
    // Markers with an empty value list are written by the handler below. They must still be
    // listed, because the handler is called only for a marker found in the list.
    const std::vector<TMarker> more = {
        {"<!CALLSIGN,QPSHORT,YRLONG>", {Html(v.CallSign), Html(PartyShortName()), Html(v.Year)}},
        {"<!QPSHORT,YRLONG>", {Html(PartyShortName()), Html(v.Year)}},
        {"<!DAYMONTHYEAR>", {FormatDateTime("dd-mmmm-yyyy", NowLocal())}},
        // The notes are the webmaster's own HTML and go in whole, commas and all.
        {"<!INTRO_NOTE>", {v.IntroNote}},
        {"<!DAYONE>", {v.Days == rdSundayOnly ? "Sunday" : "Saturday"}},
        {"<!DAYTWO>", {both ? "Sunday" : "N/A"}},
        {"<!DAYONE_CTYS>", {}},
        {"<!DAYTWO_CTYS>", {}}};
    // The common markers stay in front and so win in a line that holds one of each kind.
    markers.insert(markers.end(), more.begin(), more.end());
    return WritePage("Route_Tabular_Template.txt", RoutePageFile(v, false), markers,
                     [&](const std::string& name, std::ostream& out) {
                         // The footnote belongs under the last table: here for a single day, under
                         // day two when both days are covered.
                         if (name == "<!DAYONE_CTYS>") {
                             for (const std::string& line : WriteDayCountyTable(dayOne, both ? "" : v.FootNotes))
                                 out << line << "\n";
                             return true;
                         }
                         if (name == "<!DAYTWO_CTYS>") {
                             // For a single day nothing is written, yet the handler still answers
                             // true, so the marker line vanishes from the page.
                             if (both)
                                 for (const std::string& line : WriteDayCountyTable(dayTwo, v.FootNotes)) out << line << "\n";
                             return true;
                         }
                         return false;
                     });
}

bool WriteRouteMapPage(const TRouteMapValues& v)
{
    std::vector<TMarker> markers = CommonMarkers(v);
    markers.push_back({"<!DAYMONTHYEAR>", {FormatDateTime("dd-mmmm-yyyy", NowLocal())}});
    markers.push_back({"<!IFRAME>", {}});
    return WritePage("Route_Map_Template.txt", RoutePageFile(v, true), markers,
                     [&](const std::string& name, std::ostream& out) {
                         if (name != "<!IFRAME>") return false;
                         // The iframe text goes in as HTML. Without one, an HTML comment marks the
                         // place, invisible in the browser but easy to find in the page source.
                         out << (v.IFrame.empty() ? std::string("<!Note to user -- insert iframe here>") : v.IFrame)
                             << "\n";
                         return true;
                     });
}

void SetRoutePageDialogs(TRoutePageDialogs dialogs) { PageDialogs() = std::move(dialogs); }

void PrepareSingleRouteKml()
{
    MessageDlg("Use the following dialog to define the sequence of counties along the route and then use Export Route "
               "As KML",
               "Advisory", mbOK, mrOk, mtInformation);
    // The planner call wants a position; nothing reads it afterwards.
    TRoutePosition scratch;
    ShowRoutePlanner(0, scratch);
}

// Takes the route from the planner's restart file in the maps folder, one county per line with
// blank lines ignored. A missing file and a file without counties each end with a message before
// the window opens.
void PrepareRouteTabularPage()
{
    std::vector<std::string> lines, route;
    if (!ReadFileLines(NormalizePath(State().Def.MapsFolder + "/" + kRouteRestartFileName), lines)) {
        ShowMessage("ERROR:Route has not been defined");
        return;
    }
    for (const std::string& line : lines)
        if (!Trim(line).empty()) route.push_back(Trim(line));
    if (route.empty()) {
        ShowMessage("ERROR:The route has no counties. Use Plan Route to define");
        return;
    }
    // Calling an empty function object would throw, so without a window the command ends quietly.
    if (!PageDialogs().tabular) return;
    const std::optional<TRouteTabularValues> values = PageDialogs().tabular(route);
    if (!values) return;
    // Plan Route in the window only leads to a hint; no page is written, and the command must be
    // started again once the route exists.
    if (values->PlanRouteRequested) {
        ShowMessage("Use the QPTools|PlanRoute menu to develop a list of counties");
        return;
    }
    WriteRouteTabularPage(*values, route);
}

// Needs no planned route, unlike the tabular page: the map comes wholly from the window's values.
void PrepareRouteMapPage()
{
    if (!PageDialogs().map) return;
    const std::optional<TRouteMapValues> values = PageDialogs().map();
    if (values) WriteRouteMapPage(*values);
}

}  // namespace vindle

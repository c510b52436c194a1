// Pieces of the activity web site's HTML and PHP pages.
#include "contestframework/ActivityPages.h"

#include <cstdio>

#include "contestframework/FwText.h"
#include "contestframework/KmlPieces.h"
#include "contestframework/WebText.h"
#include "platform/core/DateTime.h"
#include "platform/core/TextUtil.h"

namespace cfw {

// Writes two web pages piece by piece onto a stream: a static HTML activity page and a PHP map
// page driven by script. Constructors bound texts and check outside addresses, and the stream
// operators escape and write them. Order matters: the HTML body leaves its outer table open for
// the footnotes and tables, and the footer closes it; the PHP header leaves head and script open
// for the county selection and markers, and the trailer closes them. The pages meet in the "map"
// query parameter: the HTML links carry a day-and-mode code or a call, and the generated script
// compares that value with the same codes and calls.
const char* const kDayModeCodes[9] = {"SAT", "SATCW", "SATSSB", "SUN", "SUNCW", "SUNSSB", "SATSUN", "SATSUNCW", "SATSUNSSB"};

namespace {
// Opens a cell without closing it, so whoever writes it must add the content and the closing td.
constexpr const char* kCell = "            <td align=\"undefined\" valign=\"undefined\">";
// Has neither a line break nor a tbody; the footnote and table pieces add both right after it.
constexpr const char* kLinkTable =
    "      <table style=\"text-align: left; width: 800px; height: 40px;\" border=\"0\" cellpadding=\"2\" cellspacing=\"2\">";

// Link cells five to a row, each row opened before its first cell and closed after its fifth.
void WriteLinkCells(std::ostream& out, const std::vector<std::pair<std::string, std::string>>& cells)
{
    // Counts the cells in the open row, and zero means no row is open. Seven cells give a row of
    // five and a row of two that is closed after the loop; with ten cells the reset at five leaves
    // zero, so no second closing tag follows.
    int inRow = 0;
    for (const auto& [href, text] : cells) {
        if (inRow == 0) out << "          <tr>\n";
        out << kCell << " <a href=\"" << XmlText(href) << "\">" << XmlText(text) << "</a></td>\n";
        if (++inRow == 5) {
            out << "          </tr>\n";
            inRow = 0;
        }
    }
    if (inRow > 0) out << "          </tr>\n";
}

// Scans the FullName=Abbreviation entries from the start and returns the first match in lower
// case. Entries that do not split are passed over, and an unknown county gives an empty string.
// The name in the entry is trimmed before the comparison, but fullName is compared as given.
std::string LowerAbbreviationOf(const std::vector<std::string>& counties, std::string_view fullName)
{
    for (const std::string& entry : counties) {
        std::string name, value;
        if (SplitNameValue(entry, name, value) && SameText(Trim(name), fullName)) return LowerCase(Trim(value));
    }
    return {};
}
}  // namespace

// Returns true when both parts hold more than blanks. The parts are handed back untrimmed, so
// callers trim them before use. With fewer than two fields the outputs stay untouched, but a blank
// part is still stored before false is returned, so use them after a true result.
bool SplitNameValue(std::string_view text, std::string& name, std::string& value)
{
    const auto fields = SplitTokens(text, "=");
    if (fields.size() < 2) return false;
    name = fields[0];
    value = fields[1];
    return !Trim(name).empty() && !Trim(value).empty();
}

// Gives a fixed eight decimals, so 41.5 becomes 41.50000000. The text goes into the script as a
// bare number argument, so it relies on the C locale using a point as decimal sign; a comma would
// split it into two arguments.
std::string FormatCentreDegrees(double degrees)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.8f", degrees);
    return buffer;
}

// ---- HTML page

TAddHtmlHeader::TAddHtmlHeader(std::string_view title, std::string_view description, std::string_view keywords,
                               std::string_view styleSheet)
    : title_(Bounded(title, 50)), description_(Bounded(description, 40)), keywords_(Bounded(keywords, 100)),
      styleSheet_(Bounded(styleSheet, 40))
{
}

// Must come first on the HTML page: it opens the html element and closes the head, while the html
// element itself stays open until the footer.
std::ostream& operator<<(std::ostream& out, const TAddHtmlHeader& p)
{
    out << "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n";
    out << "<html>\n<head>\n";
    out << "  <title>" << XmlText(p.title_) << "</title>\n";
    out << "  <meta name=\"description\" content=\"" << XmlText(p.description_) << "\">\n";
    out << "  <meta name=\"keywords\" content=\"" << XmlText(p.keywords_) << "\">\n";
    out << "  <meta content=\"text/html; charset=ISO-8859-1\" http-equiv=\"content-type\">\n";
    out << "  <link rel=\"stylesheet\" href=\"" << XmlText(p.styleSheet_) << "\" type=\"text/css\">\n";
    out << "</head>\n";
    return out;
}

// Copies the route links and bounds the texts, so the caller's arguments may go away before the
// piece is written. The heading is not among the parameters and comes through SetHeading. The page
// and CSV addresses are bounded but do not pass through the web address check that the four
// optional links get.
TAddHtmlBody::TAddHtmlBody(std::string_view pageAddress, const std::vector<std::string>& routeLinks, bool hasSaturday,
                           bool hasSunday, int mixedCount, int cwCount, int ssbCount, std::string_view bannerImage,
                           bool includeBanner, std::string_view mixedCsvLink, std::string_view cwCsvLink,
                           std::string_view ssbCsvLink, std::string_view roadInfoLink, bool includeRoadInfo,
                           std::string_view aprsMapLink, bool includeAprsMap, bool includeMapTracker,
                           std::string_view mapTrackerLink, std::vector<std::string>* refused)
    : pageAddress_(Bounded(pageAddress, 260)), mixedCsvLink_(Bounded(mixedCsvLink, 260)),
      cwCsvLink_(Bounded(cwCsvLink, 260)), ssbCsvLink_(Bounded(ssbCsvLink, 260)), routeLinks_(routeLinks),
      hasSaturday_(hasSaturday), hasSunday_(hasSunday), mixedCount_(mixedCount), cwCount_(cwCount), ssbCount_(ssbCount)
{
    // Only an included address is checked (and reported); one that is switched off is never written.
    auto address = [refused](std::string_view text, bool included) {
        // The text is bounded before it is checked, so the address that passes the check is
        // exactly the one stored. A refused address comes back empty while its include flag stays
        // true.
        return included ? WebAddressOrNothing(Bounded(text, 100), refused) : std::string();
    };
    links_.BannerImage = address(bannerImage, includeBanner);
    links_.RoadInfoLink = address(roadInfoLink, includeRoadInfo);
    links_.AprsMapLink = address(aprsMapLink, includeAprsMap);
    links_.MapTrackerLink = address(mapTrackerLink, includeMapTracker);
    links_.IncludeBanner = includeBanner;
    links_.IncludeRoadInfo = includeRoadInfo;
    links_.IncludeAprsMap = includeAprsMap;
    links_.IncludeMapTracker = includeMapTracker;
}

// Call this before streaming the body; otherwise the h1 element is written empty.
void TAddHtmlBody::SetHeading(std::string_view heading) { heading_ = Bounded(heading, 50); }

// Writes a first table with banner and heading, then opens a second table whose cell and div stay
// open at the end. Footnotes and fixed-station tables are written inside that div, and
// TAddHtmlFooter closes it, so the footer must follow.
std::ostream& operator<<(std::ostream& out, const TAddHtmlBody& p)
{
    const TAddHtmlBodyLinks& l = p.links_;
    out << "<body>\n";
    out << "<table border=\"0\"cellpadding=\"5\">\n";
    out << "  <tbody>\n";
    // Both tests are needed, here and for the three links below: the flag can be true although the
    // address was refused and is empty, which would give an image or link without a target.
    if (l.IncludeBanner && !l.BannerImage.empty()) {
        out << "    <tr style=\"vertical-align: top;\">\n      <td>\n";
        out << "      <div><img style=\"width: 800px; height: 100px;\"\n";
        out << " src=\"" << XmlText(l.BannerImage) << "\"> </div>\n";
        out << "      </td>\n    </tr>\n";
    }
    out << "    <tr style=\"vertical-align: top;\">\n";
    out << "      <td>\n";
    out << "      <div style=\"width: 800px; height: 50px;\">\n";
    out << "      <h1>" << XmlText(p.heading_) << "</h1>\n";
    out << "      </div>\n      </td>\n    </tr>\n  </tbody>\n</table>\n";
    out << "<table border=\"0\" cellpadding=\"5\">\n";
    out << "  <tbody>\n    <tr style=\"vertical-align: top;\">\n      <td>\n";
    out << "      <div style=\"width: 800px;\"><small></small>\n";
    if (l.IncludeRoadInfo && !l.RoadInfoLink.empty())
        out << " <small>Mobiles are advised to check <a href=\"" << XmlText(l.RoadInfoLink)
            << "\">here</a> for the latest road construction information.</small>\n<br>\n<br>\n";
    if (l.IncludeAprsMap && !l.AprsMapLink.empty())
        out << " <small>APRS Map: Check <a href=\"" << XmlText(l.AprsMapLink)
            << "\">here</a> for a composite real-time map of APRS-capable mobiles.</small>\n<br>\n<br>\n";
    if (l.IncludeMapTracker && !l.MapTrackerLink.empty())
        out << " <small>Track your sweep progress on a Google Map using <a href=\"" << XmlText(l.MapTrackerLink)
            << "\">Map Tracker</a></small>\n";
    out << "     <br><small>Right click on the numbers below to download a CSV  file for importing into a spreadsheet. "
           "</small>\n";
    out << "      <small> To access maps showing counties available by mode and day use the Saturday, Sunday, Weekend "
           "links. </small>\n";
    out << "      <table style=\"text-align: left; width: 100%;\" border=\"0\" cellpadding=\"2\" cellspacing=\"2\">\n";
    out << "        <tbody>\n";
    // The csv member refers to the string in the piece rather than copying it, which holds because
    // the rows live no longer than this call. The suffix turns a day into a full map code: SATSUN
    // with CW gives SATSUNCW, one of kDayModeCodes.
    struct Row { const char* text; const std::string& csv; int count; const char* suffix; };
    const Row rows[] = {
        {"Counties Available to Mixed Mode Operators(", p.mixedCsvLink_, p.mixedCount_, ""},
        {"Counties Available to CW Only Operators(", p.cwCsvLink_, p.cwCount_, "CW"},
        {"Counties Available to SSB Only Operators(", p.ssbCsvLink_, p.ssbCount_, "SSB"},
    };
    // Escaped once here because the day links below write it straight into the attribute. The map
    // codes added to it are plain capital letters and need no escaping.
    const std::string page = XmlText(p.pageAddress_);
    for (const Row& row : rows) {
        out << "          <tr>\n";
        out << "            <td>" << row.text << "<a href=\"" << XmlText(row.csv) << "\">" << row.count << "</a>)</td>\n";
        if (p.hasSaturday_) out << "            <td> <a href=\"" << page << "?map=SAT" << row.suffix << "\">Saturday</a></td>\n";
        if (p.hasSunday_) out << "            <td> <a href=\"" << page << "?map=SUN" << row.suffix << "\">Sunday</a></td>\n";
        // The weekend link needs both days; with a single active day the row has just that day's
        // link.
        if (p.hasSaturday_ && p.hasSunday_)
            out << "            <td> <a href=\"" << page << "?map=SATSUN" << row.suffix << "\">Weekend</a></td>\n";
        out << "          </tr>\n";
    }
    out << "        </tbody>\n      </table>\n";
    out << "      <small>For individual route maps use the following links.<br></small>\n";
    out << "      <table style=\"text-align: left; width: 800px; height: 40px;\" border=\"0\" cellpadding=\"2\" "
           "cellspacing=\"2\">\n";
    out << "        <tbody>\n";
    // The map code is the part of the route text before its first hyphen, so "K1ABC-Route" links
    // to ?map=K1ABC. Without a hyphen, find returns npos and substr takes the whole text. That
    // part must equal the mobile's Call, since the map page's script compares the two. The address
    // stays unescaped here because WriteLinkCells escapes it.
    std::vector<std::pair<std::string, std::string>> cells;
    for (const std::string& item : p.routeLinks_)
        cells.emplace_back(p.pageAddress_ + "?map=" + QueryText(item.substr(0, item.find('-'))), item);
    WriteLinkCells(out, cells);
    out << "        </tbody>\n      </table>\n";
    return out;
}

// Stores copies of call and address, so the mobile list is not needed once the constructor is
// done. Checking here rather than while writing means refused addresses are reported once, however
// often the piece is streamed.
TAddHtmlFootnotes::TAddHtmlFootnotes(const TActiveMobileList& mobiles, std::vector<std::string>* refused)
{
    for (const auto& mobile : mobiles) {
        const auto& links = mobile->HtmlLinks;
        // A mobile with no links, or with three or more, gets no footnote at all. One with two
        // usable links gets two cells, both labelled with its call.
        if (links.size() != 1 && links.size() != 2) continue;
        for (const std::string& link : links) {
            if (Trim(link).empty()) continue;
            const std::string address = WebAddressOrNothing(link, refused);
            if (!address.empty()) links_.emplace_back(mobile->Call, address);
        }
    }
}

// Writes nothing when no link was kept, so the page shows neither the introduction nor an empty
// table.
std::ostream& operator<<(std::ostream& out, const TAddHtmlFootnotes& p)
{
    if (p.links_.empty()) return out;
    out << "<small>The following links contain additional information supplied by some mobiles</small>\n";
    out << "<br>\n";
    out << kLinkTable << "\n";
    out << "        <tbody>\n";
    std::vector<std::pair<std::string, std::string>> cells;
    // The stored pairs hold the call first, but WriteLinkCells expects the address first, hence
    // the swap.
    for (const auto& [call, link] : p.links_) cells.emplace_back(link, call);
    WriteLinkCells(out, cells);
    out << "        </tbody>\n      </table>\n<br>\n";
    return out;
}

TAddHtmlTable::TAddHtmlTable(std::string_view caption, int columns, const std::vector<std::string>& items)
    : caption_(Bounded(caption, 100)), columns_(columns), items_(items)
{
}

// Lays out items of the form KIND,text in rows that start with a cell naming the kind. Items
// should come grouped as MIX, CW, SSB, because a new kind starts a row just when its number is
// higher than that of the open row. With three columns, two MIX items and one CW item give a MIX
// row of two texts and a CW row of one.
std::ostream& operator<<(std::ostream& out, const TAddHtmlTable& p)
{
    if (p.items_.empty()) return out;
    out << "      <small>" << XmlText(p.caption_) << "<br></small>\n";
    out << kLinkTable << "\n";
    out << "        <tbody>\n";
    int kindNumber = -1, rowNumber = -1, cellsInRow = 0;
    bool open = false;
    for (const std::string& item : p.items_) {
        const size_t comma = item.find(',');
        // Without a comma, find returns npos, so the whole item is taken as the kind and its text
        // cell is empty.
        const std::string kind = item.substr(0, comma);
        // The text is all after the first comma: a fixed station's county list holds commas itself.
        const std::string text = comma == std::string::npos ? std::string() : item.substr(comma + 1);
        if (SameText(kind, "MIX")) kindNumber = 0;
        else if (SameText(kind, "CW")) kindNumber = 1;
        else if (SameText(kind, "SSB")) kindNumber = 2;
        // A row starts when none is open or when the kind number rises. In the second case the
        // previous row gets no end tag; HTML 4 lets it be omitted, and the new tr ends that row.
        // After a full row the same kind starts again with its name repeated.
        if (!open || kindNumber > rowNumber) {
            out << "          <tr>\n" << kCell << XmlText(kind) << "</td>\n";
            open = true;
            rowNumber = kindNumber;
            cellsInRow = 0;
        }
        out << kCell << XmlText(text) << "</td>\n";
        // Counts text cells without the leading kind cell, so a full row holds columns_ + 1 cells.
        // With zero or a negative columns_ the count never matches, and a row then ends just on a
        // change of kind or at the end.
        if (++cellsInRow == p.columns_) {
            out << "          </tr>\n";
            open = false;
            cellsInRow = 0;
        }
    }
    if (open && cellsInRow > 0) out << "          </tr>\n";
    out << "        </tbody>\n      </table>\n";
    return out;
}

// Closes the div, cell and table left open by TAddHtmlBody, then body and html, so it must be the
// last piece. The time shown is the local time at the moment of streaming.
std::ostream& operator<<(std::ostream& out, const TAddHtmlFooter&)
{
    out << "      <h2>\n";
    out << "      <hr style=\"width: 100%; height: 2px;\">\n";
    out << "      <address style=\"font-weight: normal;\"><small><small>Last Updated: "
        << FormatDateTime("dd-mmm-yyyy hh:nn", NowLocal()) << "</small></small></address>\n";
    out << "      </h2>\n      </div>\n      </td>\n    </tr>\n  </tbody>\n</table>\n</body>\n</html>\n";
    return out;
}

// ---- PHP map page

TAddPhpHeader::TAddPhpHeader(std::string_view title, std::string_view styleSheet, std::string_view stateFullName,
                             std::string_view qsoPartyUrl, std::string_view apiKey, std::vector<std::string>* refused)
    : title_(Bounded(title, 50)), styleSheet_(Bounded(styleSheet, 40)), stateFullName_(Bounded(stateFullName, 20)),
      qsoPartyUrl_(WebAddressOrNothing(Bounded(qsoPartyUrl, 100), refused)), apiKey_(Bounded(apiKey, 50))
{
}

namespace {
void Banner(std::ostream& out, const char* name)
{
    out << "    //---------------------------------------------------------------------\n";
    out << "    // " << name << "\n";
    out << "    //---------------------------------------------------------------------\n";
}

// Generates a script constructor that fills the div passed to it with a clickable box. The name
// must be a valid script identifier. textExpression and url are script code, not plain text: a
// literal title needs its own quotes, and url names a global that is read at the click. The
// tooltip goes unescaped between single quotes, so it must not contain one.
void PromoControl(std::ostream& out, const char* name, const char* tooltip, const std::string& textExpression,
                  const char* url)
{
    Banner(out, name);
    out << "    function " << name << "(controlDiv, map) {\n";
    out << "      var title = " << textExpression << ";\n";
    out << "      controlDiv.style.padding = '5px';\n";
    out << "      var controlUI = document.createElement('div');\n";
    out << "      controlUI.style.backgroundColor = 'white';\n";
    out << "      controlUI.style.borderStyle = 'solid';\n";
    out << "      controlUI.style.borderWidth = '1px';\n";
    out << "      controlUI.style.cursor = 'pointer';\n";
    out << "      controlUI.style.textAlign = 'center';\n";
    out << "      controlUI.title = '" << tooltip << "';\n";
    out << "      controlDiv.appendChild(controlUI);\n";
    out << "      var controlText = document.createElement('div');\n";
    out << "      controlText.style.fontFamily = 'Arial,sans-serif';\n";
    out << "      controlText.style.fontSize = '12px';\n";
    out << "      controlText.style.paddingLeft = '3px';\n";
    out << "      controlText.style.paddingRight = '3px';\n";
    out << "      var strong = document.createElement('strong');\n";
    out << "      strong.appendChild(document.createTextNode(title));\n";
    out << "      controlText.appendChild(strong);\n";
    out << "      controlUI.appendChild(controlText);\n";
    out << "      controlUI.addEventListener('click', function() {\n";
    out << "        window.open(" << url << ", '_blank');\n";
    out << "      });\n";
    out << "    }\n\n";
}
}  // namespace

// Opens the script element and leaves it open, so the pieces up to the trailer must write script.
// PromoControl calls getActivityTitle, which a later piece defines; this works because the call
// happens after the page has loaded.
std::ostream& operator<<(std::ostream& out, const TAddPhpHeader& p)
{
    out << "<!DOCTYPE html>\n<html>\n  <head>\n";
    out << "    <meta name=\"viewport\" content=\"initial-scale=1.0, user-scalable=no\">\n";
    out << "    <meta charset=\"utf-8\">\n";
    out << "    <title>" << XmlText(p.title_) << "</title>\n";
    out << "    <link rel=\"stylesheet\" href=\"" << XmlText(p.styleSheet_) << "\" type=\"text/css\" />\n";
    out << "\n";
    out << "    <style>\n";
    out << "      html, body, #map-canvas {\n        height: 100%;\n        margin: 0px;\n        padding: 0px\n      }\n";
    out << "      html, body, #cSel{width: 100%; height: 100%}\n";
    out << "    </style>\n";
    out << "\n\n";
    // The key is first encoded as a query value and then escaped for the attribute, since it
    // passes through both layers.
    out << "    <script src=\"" << XmlText(MapAddresses().MapScript) << "?key=" << XmlText(QueryText(p.apiKey_))
        << "\"></script>\n";
    out << "\n";
    out << "    <script language=\"javascript\" type=\"text/javascript\">\n";
    out << "\n";
    out << "    var map;\n";
    out << "    var infoWindow;\n";
    // Markers and values are parallel arrays: addMarker pushes to both, and changeCounty uses an
    // index found in one to read the other.
    out << "    var theCountyMarkers = new Array();\n";
    out << "    var theCountyValues = new Array();\n";
    out << "    var theCountyList = new Array();\n";
    out << "    var tovraUrl = \"" << JsText(MapAddresses().ProductPage) << "\";\n";
    out << "    var stateFullName = \"" << JsText(p.stateFullName_) << "\";\n";
    out << "    var qsoPartyUrl = \"" << JsText(p.qsoPartyUrl_) << "\";\n";
    out << "\n";
    PromoControl(out, "PromoControl", "Click to access QSO Party home page", "getActivityTitle()", "qsoPartyUrl");
    PromoControl(out, "TovraPromoControl", "Click to access Tovra home page", "\"Tovra de Dervo\"", "tovraUrl");
    Banner(out, "addMarker");
    // When initialize calls populateMarkers, the global map is not yet set, so the markers are
    // created without a map and stay hidden until changeCounty attaches one.
    out << "    function addMarker(lat, lon, desc, aval) {\n";
    out << "      var marker = new google.maps.Marker({\n";
    out << "        position: new google.maps.LatLng(lat, lon),\n";
    out << "        flat: true,\n        map: map,\n        optimized: false,\n        visible: true,\n        title: desc\n";
    out << "      });\n";
    out << "      theCountyMarkers.push(marker);\n";
    out << "      theCountyValues.push(aval);\n";
    out << "    }\n\n";
    Banner(out, "removeMarkers");
    // Takes the markers off the map but keeps them in the array, so changeCounty can show them
    // again.
    out << "    function removeMarkers() {\n";
    out << "      for (var i = 0; i < theCountyMarkers.length; i++) {\n";
    out << "        theCountyMarkers[i].setMap(null);\n";
    out << "      }\n";
    out << "    }\n";
    return out;
}

// Counties and overlays are copied, but the mobile list is held by reference and must outlive this
// piece until it has been streamed.
TAddPhpCountySelect::TAddPhpCountySelect(const std::vector<std::string>& counties, const TActiveMobileList& mobiles,
                                         std::string_view stateName, const std::vector<std::string>& overlays,
                                         std::string_view mobileKmlBase)
    : counties_(counties), overlays_(overlays), mobiles_(mobiles), stateName_(Bounded(stateName, 20)),
      mobileKmlBase_(Bounded(mobileKmlBase, 100))
{
}

// Writes three script functions that take the "map" query value and pick the county list, the
// title and the overlay address for it. Each is a chain of if and else-if in which the first match
// wins, with the fixed codes or overlays ahead of the mobiles.
std::ostream& operator<<(std::ostream& out, const TAddPhpCountySelect& p)
{
    // PHP fills this in on the server when the page is requested: json_encode makes the parameter
    // a quoted script string, and a missing parameter becomes an empty one. It is written into
    // each of the three functions because the variable is local to them.
    const char* acode = "  var acode = <?php echo json_encode($_GET[\"map\"] ?? \"\"); ?>;\n";
    const std::string state = JsText(p.stateName_);
    Banner(out, "populatecSel");
    out << "function populatecSel() {\n";
    out << acode;
    out << "  var cSel = document.getElementById(\"cSel\");\n";
    out << "  cSel.options.length = 0;\n";
    // The nine codes are spelled out here and again in the titles table below, so a change to
    // kDayModeCodes has to be carried into both places.
    out << "  if(acode == \"SAT\" || acode == \"SATCW\" || acode == \"SATSSB\" ||\n";
    out << "     acode == \"SUN\" || acode == \"SUNCW\" || acode == \"SUNSSB\" ||\n";
    out << "     acode == \"SATSUN\" || acode == \"SATSUNCW\" || acode == \"SATSUNSSB\"){\n";
    // Counts the options written rather than the entries read, so a skipped entry leaves no gap in
    // the option indexes.
    int n = 0;
    for (const std::string& entry : p.counties_) {
        std::string name, abbreviation;
        if (!SplitNameValue(entry, name, abbreviation)) continue;
        out << "    cSel.options[" << n++ << "] = new Option(\"" << JsText(Trim(name)) << "\",\""
            << JsText(LowerCase(Trim(abbreviation))) << "\");\n";
    }
    out << "    }\n";
    for (const auto& mobile : p.mobiles_) {
        out << "  else if(acode == \"" << JsText(mobile->Call) << "\"){\n";
        int k = 0;
        // A county name missing from the county list still gets an option, but with an empty
        // value. Markers always have a non-blank abbreviation, so choosing such an option hides
        // the current marker and shows no other.
        for (const std::string& county : mobile->CountyNames)
            out << "    cSel.options[" << k++ << "] = new Option(\"" << JsText(county) << "\",\""
                << JsText(LowerAbbreviationOf(p.counties_, county)) << "\");\n";
        out << "    }\n";
    }
    // Setting the index from script fires no change event, so no county marker is shown until the
    // user picks another entry.
    out << "   cSel.selectedIndex = 0;\n";
    out << "}\n\n";

    Banner(out, "getActivityTitle");
    out << "function getActivityTitle() {\n";
    out << acode;
    out << "  var fname = '';\n";
    static const std::pair<const char*, const char*> titles[] = {
        {"SAT", "Saturday activity"},       {"SATCW", "Saturday CW activity"}, {"SUN", "Sunday activity"},
        {"SUNCW", "Sunday CW activity"},    {"SATSUN", "Weekend activity"},     {"SATSUNCW", "Weekend CW activity"},
        {"SATSSB", "Saturday SSB activity"}, {"SUNSSB", "Sunday SSB activity"}, {"SATSUNSSB", "Weekend SSB activity"},
    };
    bool first = true;
    for (const auto& [code, text] : titles) {
        out << (first ? "  if(acode == \"" : "  else if(acode == \"") << code << "\") fname = '" << text << " in the "
            << state << " QSO Party ';\n";
        first = false;
    }
    out << "\n";
    for (const auto& mobile : p.mobiles_) {
        const std::string call = JsText(mobile->Call);
        out << "  else if(acode == \"" << call << "\") fname = '" << call << " route in the " << state
            << " QSO Party ';\n";
    }
    out << "  return fname;\n";
    out << "}\n\n";

    Banner(out, "getOverlayUrl");
    out << "function getOverlayUrl() {\n";
    out << acode;
    out << "  var turl = '';\n";
    // Without any usable overlay entry the mobile branches still need an opening "if".
    first = true;
    // Entries that do not split are skipped and do not use up the opening "if"; the flag changes
    // just after a branch has been written.
    for (const std::string& entry : p.overlays_) {
        std::string code, address;
        if (!SplitNameValue(entry, code, address)) continue;
        out << (first ? "  if(acode==\"" : "  else if(acode==\"") << JsText(Trim(code)) << "\")\n";
        out << "    turl = '" << JsText(Trim(address)) << "';\n";
        first = false;
    }
    // Keeps the script valid when no overlay was written: the mobile branches start with "else",
    // and this dummy "if" gives them something to attach to. The blank line and the comment after
    // it do not break the chain.
    if (first) out << "  if(false)\n    turl = '';\n";
    out << "\n";
    out << "  //here is the mobile specific section\n";
    for (const auto& mobile : p.mobiles_) {
        out << "  else if(acode==\"" << JsText(mobile->Call) << "\")\n";
        // Base and file name are joined as they stand, so the base must bring its own closing
        // slash.
        out << "    turl = '" << JsText(p.mobileKmlBase_ + mobile->KmlFileName) << "';\n";
    }
    out << "  return turl;\n";
    out << "}\n";
    return out;
}

// The source is held by reference and queried during streaming, so it must still exist then.
TAddPhpMarkers::TAddPhpMarkers(const std::vector<std::string>& counties, TCountyMapSource& source)
    : counties_(counties), source_(source)
{
}

std::ostream& operator<<(std::ostream& out, const TAddPhpMarkers& p)
{
    Banner(out, "populateMarkers");
    out << "function populateMarkers() {\n";
    // Emptying both arrays together keeps them in step and prevents doubled markers if the
    // function runs again.
    out << "  theCountyMarkers.length = 0;\n";
    out << "  theCountyValues.length = 0;\n";
    for (const std::string& entry : p.counties_) {
        std::string name, abbreviation;
        if (!SplitNameValue(entry, name, abbreviation)) continue;
        double lat = 0, lon = 0;
        // Resets both values after a failed lookup, so anything the source may have stored is
        // dropped. The marker is still written, at 0,0, and its county remains selectable.
        if (!p.source_.CountyCentre(Trim(abbreviation), lat, lon)) lat = lon = 0;
        // The value must be formed just like the option values in populatecSel, trimmed and in
        // lower case, because changeCounty matches the two as text.
        out << "  addMarker(" << FormatCentreDegrees(lat) << "," << FormatCentreDegrees(lon) << ",\""
            << JsText(Trim(name)) << "\",\"" << JsText(LowerCase(Trim(abbreviation))) << "\");\n";
    }
    out << "  }\n";
    return out;
}

// Ends the script and the head and writes the whole page body. It must come last, since initialize
// calls functions that the earlier pieces define.
std::ostream& operator<<(std::ostream& out, const TAddPhpTrailer&)
{
    out << "//---------------------------------------------------------------------------------------------\n";
    out << "function initialize() {\n";
    out << "  var aurl = getOverlayUrl();\n";
    out << "  populateMarkers();\n";
    out << "  populatecSel();\n";
    // The options give a zoom but no centre; by default a KmlLayer moves the view to its own
    // contents once it has loaded.
    out << "  var mapOptions = { zoom: 12 };\n";
    out << "  map = new google.maps.Map(document.getElementById('map-canvas'), mapOptions);\n";
    out << "  var kmlLayer = new google.maps.KmlLayer({ url: aurl, suppressInfoWindows: false });\n";
    out << "  kmlLayer.setMap(map);\n";
    out << "  var promoDiv = document.createElement('div');\n";
    out << "  var promo = new PromoControl(promoDiv, map);\n";
    out << "  promoDiv.index = 1;\n";
    out << "  map.controls[google.maps.ControlPosition.TOP_CENTER].push(promoDiv);\n";
    out << "  var tovraDiv = document.createElement('div');\n";
    out << "  var tovraPromo = new TovraPromoControl(tovraDiv, map);\n";
    out << "  tovraDiv.index = 2;\n";
    out << "  map.controls[google.maps.ControlPosition.TOP_RIGHT].push(tovraDiv);\n";
    out << "}\n\n";
    out << "function changeCounty() {\n";
    out << "  removeMarkers();\n";
    out << "  var cSel = document.getElementById(\"cSel\");\n";
    // The option value is encoded before the comparison while the marker values are not, so a
    // match relies on abbreviations that encoding leaves unchanged, such as plain letters and
    // digits.
    out << "  var value = encodeURIComponent(cSel.options[cSel.selectedIndex].value);\n";
    out << "  for (var i = 0; i < theCountyValues.length; i++) {\n";
    out << "    if (theCountyValues[i] == value) {\n";
    out << "      theCountyMarkers[i].setMap(map);\n";
    out << "      map.setCenter(theCountyMarkers[i].getPosition());\n";
    out << "      return;\n";
    out << "    }\n";
    out << "  }\n";
    out << "}\n\n";
    // Uses addEventListener where it exists and otherwise falls back to attachEvent of old
    // Internet Explorer, which expects the event name with "on" in front.
    out << "function catchEvent(eventObj, event, eventHandler) {\n";
    out << "  if (eventObj.addEventListener) {\n";
    out << "    eventObj.addEventListener(event, eventHandler, false);\n";
    out << "  } else if (eventObj.attachEvent) {\n";
    out << "    event = \"on\" + event;\n";
    out << "    eventObj.attachEvent(event, eventHandler);\n";
    out << "  }\n";
    out << "}\n\n";
    // Waits for the load event because the script stands in the head and the cSel element is not
    // there until the body has been read.
    out << "catchEvent(window, \"load\", function() {\n";
    out << "  catchEvent(document.getElementById(\"cSel\"), \"change\", changeCounty);\n";
    out << "});\n";
    out << "google.maps.event.addDomListener(window, 'load', initialize);\n";
    out << "    </script>\n";
    out << "  </head>\n";
    out << "  <body>\n";
    out << "\n";
    out << "    <table style=\"width: 1000px;\">\n";
    out << "      <tbody>\n";
    out << "        <tr style=\"vertical-align: top;\">\n";
    out << "\n";
    out << "          <td>\n";
    out << "          <form>\n";
    out << "            <div class=\"elem\" style = \"width: 120px; height: 700px; margin: 0; padding: 0; overflow:auto;\">\n";
    out << "              <select id=\"cSel\" name=\"county\" size='43'>\n";
    // A placeholder that populatecSel removes when it sets the option count to zero.
    out << "                <option> </option>\n";
    out << "              </select>\n";
    out << "            </div>\n";
    out << "          </form>\n";
    out << "          </td>\n";
    out << "          <td>\n";
    out << "            <div id=\"map-canvas\" style=\"width: 880px; height: 700px;\"></div>\n";
    out << "          </td>\n";
    out << "        </tr>\n";
    out << "      </tbody>\n";
    out << "    </table>\n";
    out << "  </body>\n";
    out << "</html>\n";
    return out;
}

}  // namespace cfw

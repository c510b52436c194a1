// KML document pieces.
#include "contestframework/KmlPieces.h"

#include <sys/stat.h>

#include <cstdlib>

#include "contestframework/FwText.h"
#include "contestframework/ModuleFolders.h"
#include "platform/core/SettingsFile.h"
#include "contestframework/WebText.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace cfw {

namespace {
// Writes the parts of a KML document as text, mostly through stream operators on small objects
// that hold just their bounded inputs. Nothing is read or formatted until a piece is streamed, so
// a source file is opened at that moment and a changed setting still counts. Text from callers and
// settings is escaped for the place it lands in, while lines copied from another KML file go out
// as they are. The service addresses live in one shared object that MapAddresses refreshes on
// demand.
constexpr const char* kKml22 = "http://www.opengis.net/kml/2.2";
constexpr const char* kKml21 = "http://earth.google.com/kml/2.1";

bool ReadLines(const std::string& path, TStringList& lines)
{
    return FileIsReadable(path) && lines.LoadFromFile(path);
}

// The whole text must be consumed: "41.5" passes, "41.5N" stops at the N and fails. Empty text is
// refused first, because strtod would stop at its terminator and it would pass.
bool IsNumber(const std::string& text)
{
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}
}  // namespace

// Hands out a reference to one shared object, so a later call that finds a changed file also
// changes what earlier callers hold.
TMapAddresses& MapAddresses()
{
    static TMapAddresses addresses;
    // The client settings' keys replace the neutral defaults; the file is read again once it changes,
    // so a published page takes a new address at its next run.
    static std::string loaded = "(never)";
    const std::string path = ClientSettingsPath();
    struct stat st {};
    // Path, size and modification time identify the file's state. Without a file the stamp is the
    // path alone, so a file that appears later gives a new stamp and is read.
    const std::string stamp = stat(path.c_str(), &st) != 0
                                  ? path
                                  : path + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) +
                                        "." + std::to_string(st.st_mtim.tv_nsec);
    if (stamp == loaded) return addresses;
    loaded = stamp;
    TSettingsFile settings;
    settings.SetIgnoreEmptyValues(true);
    settings.Load(path);
    // Fallbacks come from a fresh object, not from the current addresses, so a key removed from
    // the file returns to its default instead of keeping its last value.
    const TMapAddresses defaults;
    // Pairs each key with the member it fills; a new address needs a member in TMapAddresses and a
    // row here.
    const struct {
        const char* Key;
        std::string TMapAddresses::*Field;
    } keys[] = {
        {"APRS_SERVICE_NAME", &TMapAddresses::AprsServiceName},
        {"APRS_HOME_URL", &TMapAddresses::AprsHomePage},
        {"APRS_KML_FEED_URL", &TMapAddresses::AprsFeed},
        {"MAP_LEGEND_IMAGE_URL", &TMapAddresses::LegendImage},
        {"MAP_SCRIPT_URL", &TMapAddresses::MapScript},
        {"PRODUCT_PAGE_URL", &TMapAddresses::ProductPage},
        {"SCORE_REPORTING_URL", &TMapAddresses::ScoreReportingSite},
        {"COUNTY_OUTLINE_SITE_URL", &TMapAddresses::CountyOutlineSite},
    };
    for (const auto& key : keys)
        addresses.*key.Field = Bounded(Trim(settings.Get(key.Key, defaults.*key.Field)), 260);
    return addresses;
}

std::ostream& operator<<(std::ostream& out, const TPolyStyle& style)
{
    const std::string id = Bounded(style.Name, 20);
    out << "<Style id=\"" << XmlText(id) << "\">\n";
    out << "  <LineStyle>\n";
    out << "    <width>" << XmlText(Bounded(style.Width, 5)) << "</width>\n";
    // The name is compared after the cut to 20 characters. KML writes colours as alpha, blue,
    // green, red, so the two line colours differ only in opacity.
    out << (SameText(id, "outlinePoly") ? "  <color>50000000</color>\n" : "  <color>64000000</color>\n");
    out << "  </LineStyle>\n";
    out << "  <PolyStyle>\n";
    out << "    <color>" << XmlText(Bounded(style.Color, 10)) << "</color>\n";
    out << (style.Filled ? "    <fill>1</fill>\n" : "    <fill>0</fill>\n");
    out << "    <outline>1</outline>\n";
    out << "  </PolyStyle>\n";
    out << "</Style>\n";
    return out;
}

std::string KmlNameLine(std::string_view text, int maxLength)
{
    // The fixed parts take 15 characters: 2 blanks, 6 for the opening tag and 7 for the closing
    // one. A maxLength of 40 leaves 25 for the escaped text; at 15 or less the text is dropped and
    // the bare tags remain.
    const int room = maxLength - 15;
    std::string_view inner = text;
    std::string escaped = XmlText(inner);
    // The raw text loses one character at a time and is escaped anew, since a single character can
    // stand for several escaped ones.
    while (!inner.empty() && static_cast<int>(escaped.size()) > room) {
        inner.remove_suffix(1);
        escaped = XmlText(inner);
    }
    return "  <name>" + escaped + "</name>";
}

void KmlDocumentEnd(std::ostream& out) { out << "</Document>\n</kml>\n"; }

TAddHeader::TAddHeader(std::string_view documentName, bool firstNamespaceFlag, bool secondNamespaceFlag)
    : documentName_(Bounded(documentName, 260)), firstNamespaceFlag_(firstNamespaceFlag),
      secondNamespaceFlag_(secondNamespaceFlag)
{
}

void TAddHeader::SetDocumentName(std::string_view name) { documentName_ = Bounded(name, 260); }

std::ostream& operator<<(std::ostream& out, const TAddHeader& piece)
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Either flag alone selects the 2.2 namespace; 2.1 is written only when both are false.
    out << "<kml xmlns=\"" << (piece.firstNamespaceFlag_ || piece.secondNamespaceFlag_ ? kKml22 : kKml21) << "\">\n";
    out << "<Document>\n";
    out << "  <name>" << XmlText(piece.documentName_) << "</name>\n";
    return out;
}

TAddAprs::TAddAprs(std::string_view callSign) : callSign_(Bounded(callSign, 14)) {}

std::ostream& operator<<(std::ostream& out, const TAddAprs& piece)
{
    const TMapAddresses& a = MapAddresses();
    const std::string call = XmlText(piece.callSign_);
    out << "<NetworkLink>\n";
    out << " <visibility>1</visibility>\n";
    out << " <name>APRS tracking: " << call << "</name>\n";
    out << " <description><![CDATA[\n";
    // These values sit in HTML inside a CDATA section, so they are escaped for the HTML first and
    // then passed through CdataText for the section around it.
    out << " <p>Google Earth application by <a href=\"" << CdataText(XmlText(a.AprsHomePage)) << "\">"
        << CdataText(XmlText(a.AprsServiceName)) << "</a></p>\n";
    out << "]]></description>\n";
    out << " <Snippet maxLines=\"2\">Tracking " << call << "</Snippet>\n";
    out << " <Link>\n";
    // The call is a query value inside an XML element: QueryText must run before XmlText, and the
    // ampersand between the parameters is written as an entity for the same reason.
    out << " <href>" << XmlText(a.AprsFeed) << "?units=imperial&amp;call=" << XmlText(QueryText(piece.callSign_))
        << "</href>\n";
    // The viewer reloads the feed every 60 seconds, and also 1 second after the view stops moving.
    out << " <viewRefreshMode>onStop</viewRefreshMode>\n";
    out << " <viewRefreshTime>1</viewRefreshTime>\n";
    out << " <refreshMode>onInterval</refreshMode>\n";
    out << " <refreshInterval>60</refreshInterval>\n";
    out << " </Link>\n";
    out << "</NetworkLink>\n";
    return out;
}

TAddGooglePath::TAddGooglePath(std::string_view sourcePath) : sourcePath_(sourcePath) {}

std::ostream& operator<<(std::ostream& out, const TAddGooglePath& piece)
{
    TStringList lines;
    if (!ReadLines(piece.sourcePath_, lines)) {
        // An unreadable source costs the document only this blank line; the pieces after it are
        // still written.
        out << "\n";
        return out;
    }
    bool copying = false;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        if (line.find("<NetworkLink>") != std::string::npos) copying = true;
        // Tested apart from the opening tag, so a link that opens and closes on one line is
        // written once and copying ends there. Whole lines are copied, including anything else
        // that stands on them.
        if (line.find("</NetworkLink>") != std::string::npos) {
            out << line << "\n";
            copying = false;
        } else if (copying) {
            out << line << "\n";
        }
    }
    return out;
}

TAddPlacemarksFromFile::TAddPlacemarksFromFile(std::string_view sourcePath) : sourcePath_(sourcePath) {}

std::ostream& operator<<(std::ostream& out, const TAddPlacemarksFromFile& piece)
{
    TStringList lines;
    if (!ReadLines(piece.sourcePath_, lines)) {
        out << "\n";
        return out;
    }
    for (int i = 0; i < lines.Count(); ++i) {
        const auto fields = SplitTokens(lines[i], " \t");
        // The description is a single word, as blanks and tabs split the line; fields after the
        // third are ignored.
        if (fields.size() < 3 || !IsNumber(fields[1]) || !IsNumber(fields[2])) continue;
        out << "  <Placemark>\n";
        out << "    <description>" << XmlText(fields[0]) << "\n";
        out << "    </description>\n";
        out << "    <Point>\n";
        // KML wants longitude first, the reverse of the source line: "Stop1 41.5 -72.7" gives
        // "-72.7,41.5".
        out << "      <coordinates>" << fields[2] << "," << fields[1] << "\n";
        out << "      </coordinates>\n";
        out << "    </Point>\n";
        out << "  </Placemark>\n";
    }
    return out;
}

TAddLegend::TAddLegend(std::string_view imageAddress) : imageAddress_(Bounded(imageAddress, 260)) {}

std::ostream& operator<<(std::ostream& out, const TAddLegend& piece)
{
    out << "<ScreenOverlay>\n";
    out << "  <name>Legend</name>\n";
    // The legend starts switched off; the user turns it on in the viewer.
    out << "  <visibility>0</visibility>\n";
    out << "  <Icon>\n";
    out << "    <href>" << XmlText(piece.imageAddress_) << "</href>\n";
    out << "  </Icon>\n";
    // Both anchors use the same fractions, so the image point 1 % from the left and 30 % from the
    // bottom lies on the matching point of the screen.
    out << "  <overlayXY x=\"0.01\" y=\"0.3\" xunits=\"fraction\" yunits=\"fraction\"/>\n";
    out << "  <screenXY x=\"0.01\" y=\"0.3\" xunits=\"fraction\" yunits=\"fraction\"/>\n";
    out << "  <rotationXY x=\"0\" y=\"0\" xunits=\"fraction\" yunits=\"fraction\"/>\n";
    out << "  <size x=\"0\" y=\"0\" xunits=\"fraction\" yunits=\"fraction\"/>\n";
    out << "</ScreenOverlay>\n";
    return out;
}

}  // namespace cfw

// The QSO map records and their KML (see Qsomaprecords.h).
#include "contests/vindle/maps/Qsomaprecords.h"

#include <charconv>

#include "contestframework/FwText.h"
#include "contestframework/WebText.h"
#include "platform/core/TextUtil.h"

namespace vindle {

namespace {

// Colours carry red in the lowest byte, then green, then blue, so 0x0000FF is pure red. The top
// byte is ignored by these three helpers.
uint8_t Red(uint32_t c) { return static_cast<uint8_t>(c & 0xFF); }
uint8_t Green(uint32_t c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
uint8_t Blue(uint32_t c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

std::string Lower(std::string text) { return LowerCase(text); }

// Fixed-point with four decimals whatever the process's locale.
std::string FourDecimals(double value)
{
    char buffer[64];
    // to_chars writes no terminating null, so the string's end has to come from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    return std::string(buffer, result.ptr);
}

// A latitude or longitude field ("33.5S", "65.4321W"): the hemisphere letters negative and dropped.
float Coordinate(std::string field, char negative, char positive)
{
    const bool south = field.find(negative) != std::string::npos;
    // Only a field with a hemisphere letter loses its last character: "33.5S" is read as 33.5 and
    // returned as -33.5. A field without a letter keeps its own sign.
    if (!field.empty() && (south || field.find(positive) != std::string::npos)) field.pop_back();
    double value = 0;
    const char* first = field.data();
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over first.
    if (!field.empty() && *first == '+') ++first;
    // An empty or unreadable field leaves value at 0, so the result alone cannot tell a bad
    // coordinate from a real zero.
    std::from_chars(first, field.data() + field.size(), value);
    return static_cast<float>(south ? -value : value);
}

// Fields at blanks and commas, runs counted as one; the label of four characters skipped.
std::vector<std::string> LineFields(std::string_view line)
{
    std::vector<std::string> fields = cfw::SplitTokens(line, " ,\t\r\n");
    // The test is on length alone: any first field of four characters is dropped, and a line that
    // starts directly with a longer date keeps all its fields.
    if (!fields.empty() && fields.front().size() == 4) fields.erase(fields.begin());
    return fields;
}

}  // namespace

std::string ByteToHex(uint8_t byte)
{
    static const char digits[] = "0123456789ABCDEF";
    return {digits[byte >> 4], digits[byte & 0x0F]};
}

// KML orders its colour digits alpha, blue, green, red, the reverse of the usual web order. Pure
// red (0x0000FF) with alpha 0x78 becomes "780000ff".
std::string KmlColorText(uint32_t colour, uint8_t alpha)
{
    return Lower(ByteToHex(alpha) + ByteToHex(Blue(colour)) + ByteToHex(Green(colour)) + ByteToHex(Red(colour)));
}

// The scheme form is a fixed "00", then red, green and blue, so pure red is "00,ff,00,00".
// ColorFromSchemeText reads the same order back.
std::string SchemeColorText(uint32_t colour)
{
    return Lower("00," + ByteToHex(Red(colour)) + "," + ByteToHex(Green(colour)) + "," + ByteToHex(Blue(colour)));
}

// Splits at each comma, keeping empty fields so that positions do not shift. "00,ff,80,00" gives
// 255 + 256 * 128 = 33023, which is 0x0080FF. The first field lands in the top byte.
uint32_t ColorFromSchemeText(std::string_view text)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        fields.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Too few fields yield 0, which is black; the indexing below relies on this check. Fields
    // after the fourth are ignored.
    if (fields.size() < 4) return 0;
    auto byte = [](const std::string& field) { return static_cast<uint32_t>(cfw::HexByteValue(field.substr(0, 2))); };
    return byte(fields[1]) + 256u * byte(fields[2]) + 65536u * byte(fields[3]) + 16777216u * byte(fields[0]);
}

// ---- overlay style

TOverlayStyle::TOverlayStyle(std::string_view name, uint32_t colour, uint8_t alpha, double width)
    : name_(cfw::Bounded(name, 20)), colour_(colour), fillColor_(KmlColorText(colour, alpha))
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, width, std::chars_format::fixed, 1);
    // One decimal with a point in any locale, so 2 is written as "2.0"; four characters are enough
    // for widths up to 99.9.
    width_ = cfw::Bounded(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)), 4);
}

// The boundary is fully opaque, while the fill keeps the alpha given to the constructor. The
// constructor sets only the fill colour, so a chosen boundary colour must be set before the style
// is streamed.
void TOverlayStyle::SetLineColor(uint32_t colour) { lineColor_ = KmlColorText(colour, 0xFF); }

std::ostream& operator<<(std::ostream& out, const TOverlayStyle& style)
{
    out << "<Style id=\"" << cfw::XmlText(style.name_) << "\">\n";
    out << "  <LineStyle>\n";
    out << "    <width>" << style.width_ << "</width>\n";
    out << "    <color>" << style.lineColor_ << "</color>\n";
    out << "  </LineStyle>\n";
    out << "  <PolyStyle>\n";
    out << "    <color>" << style.fillColor_ << "</color> \n";
    out << "    <fill>1</fill>\n";
    out << "    <outline>1</outline>\n";
    out << "  </PolyStyle>\n";
    out << "</Style>\n";
    return out;
}

// ---- balloon style

TQsoBalloonStyle::TQsoBalloonStyle(std::string_view name, uint32_t background, uint32_t text)
    : name_(cfw::Bounded(name, 20)), background_(background), text_(text),
      backgroundText_(KmlColorText(background, 0x78)), textText_(KmlColorText(text, 0x78))
{
}

// The link is only stored here; the output below does not write it. Link markup reaches the
// document through each TQsoOnMap, which holds its own copy of these settings.
void TQsoBalloonStyle::SetLink(bool wantsLink, std::string_view label, std::string_view address)
{
    wantsLink_ = wantsLink;
    label_ = cfw::Bounded(label, 30);
    address_ = cfw::Bounded(address, 260);
}

std::ostream& operator<<(std::ostream& out, const TQsoBalloonStyle& style)
{
    out << "<Style id=\"Qso balloon style\">\n";
    out << "  <BalloonStyle id=\"" << cfw::XmlText(style.name_) << "\">\n";
    out << "    <bgColor>" << style.backgroundText_ << "</bgColor>\n";
    out << "      <textColor>" << style.textText_ << "</textColor>\n";
    out << "    <text>\n";
    out << "        <![CDATA[\n";
    // The viewer replaces $[name] and $[description] with those of the clicked placemark, so one
    // style serves every QSO.
    out << "          $[name]\n";
    out << "          $[description]\n";
    out << "        ]]>\n";
    out << "    </text>\n";
    out << "  </BalloonStyle>\n";
    out << "</Style>\n";
    return out;
}

// ---- QSO

TQsoOnMap::TQsoOnMap(std::string_view line) : TQsoOnMap(line, false, "", "") {}

TQsoOnMap::TQsoOnMap(std::string_view line, bool wantsLink, std::string_view label, std::string_view address)
{
    // A remark adds one field after the county and shifts all later ones. It is recognised by both
    // parentheses occurring anywhere in the line.
    const bool hasRemark = line.find('(') != std::string_view::npos && line.find(')') != std::string_view::npos;
    const std::vector<std::string> fields = LineFields(line);
    size_t next = 0;
    // next advances even when the fields have run out, which lets the position check below detect
    // a short line. Missing fields come back empty.
    auto take = [&](int n) { return next < fields.size() ? cfw::Bounded(fields[next++], n) : (++next, std::string()); };
    Date = take(10);
    Time = take(8);
    // A width of 0 is used to step over a field whose text is not kept.
    take(0);
    StationCall = take(12);
    County = take(6);
    if (hasRemark) Remark = take(8);
    take(0);
    WorkedCall = take(12);
    Frequency = take(9);
    Mode = take(2);
    Latitude = Coordinate(take(64), 'S', 'N');
    Longitude = Coordinate(take(64), 'W', 'E');
    // Without a remark, eleven fields are taken. A line with only ten leaves next at 11, beyond
    // the size, so HasPosition is false and the county folder omits the QSO.
    HasPosition = next <= fields.size();
    LatitudeText = cfw::Bounded(FourDecimals(Latitude), 10);
    LongitudeText = cfw::Bounded(FourDecimals(Longitude), 10);
    SetLink(wantsLink, label, address);
}

void TQsoOnMap::SetLink(bool wantsLink, std::string_view label, std::string_view address)
{
    WantsLink = wantsLink;
    LinkLabel = cfw::Bounded(label, 30);
    LinkAddress = cfw::Bounded(address, 260);
}

std::ostream& operator<<(std::ostream& out, const TQsoOnMap& q)
{
    using cfw::CdataText;
    using cfw::XmlText;
    // The name is plain XML text, but the description is HTML inside a CDATA section, so its
    // values pass through XmlText for the HTML and then CdataText for the enclosing section.
    out << "<Placemark>\n";
    out << "  <name>QSO with " << XmlText(q.WorkedCall) << "</name>\n";
    out << "  <description>\n";
    out << "     <![CDATA[\n";
    out << "       <p>From: " << CdataText(XmlText(q.StationCall)) << " in " << CdataText(XmlText(q.County))
        << " county To: " << CdataText(XmlText(q.WorkedCall)) << "</p>\n";
    out << "       <p> On " << CdataText(XmlText(q.Date)) << " at  " << CdataText(XmlText(q.Time)) << " on "
        << CdataText(XmlText(q.Frequency)) << " using " << CdataText(XmlText(q.Mode)) << "</p>\n";
    if (q.WantsLink) {
        out << "       <p>\n";
        out << "       <a\n";
        out << "       href=\"" << CdataText(XmlText(q.LinkAddress)) << "\">\n";
        out << "        " << CdataText(XmlText(q.LinkLabel)) << "\n";
        out << "       </a>\n";
        out << "       </p>\n";
    }
    out << "      ]]>\n";
    out << "  </description>\n";
    out << "  <Point>\n";
    // KML wants longitude before latitude: "33.5S" and "65.4321W" come out as -65.4321,-33.5000.
    out << "    <coordinates>" << q.LongitudeText << "," << q.LatitudeText << "</coordinates>\n";
    out << "  </Point>\n";
    out << "</Placemark>\n";
    return out;
}

std::string CountyFieldOfLine(std::string_view line)
{
    const std::vector<std::string> fields = LineFields(line);
    // Index 4 follows date, time, a skipped field and the station's call, matching the order in
    // the TQsoOnMap constructor; a change to one needs the other. Shorter lines give an empty
    // string.
    return fields.size() > 4 ? fields[4] : std::string();
}

// ---- county

TCountyOnMap::TCountyOnMap(std::string_view countyLine)
{
    const size_t equals = countyLine.find('=');
    std::string name = equals == std::string_view::npos ? std::string() : Trim(countyLine.substr(0, equals));
    std::string abbreviation = equals == std::string_view::npos ? std::string() : Trim(countyLine.substr(equals + 1));
    // If either half is missing, both are replaced, so a line such as "Kent=" becomes Unknown/Unkn
    // and does not keep its name.
    if (name.empty() || abbreviation.empty()) {
        name = "Unknown";
        abbreviation = "Unkn";
    }
    name_ = cfw::Bounded(name, 50);
    abbreviation_ = cfw::Bounded(abbreviation, 6);
}

bool TCountyOnMap::MatchesAbbreviation(std::string_view text) const { return SameText(abbreviation_, text); }

// The QSO starts without a link, so SetLinkOnAll has to run after the last addition. count_ is not
// changed here, though the colour class and the folder's description are taken from it.
void TCountyOnMap::AddQso(std::string_view line) { qsos_.push_back(std::make_unique<TQsoOnMap>(line)); }

void TCountyOnMap::SetLinkOnAll(bool wantsLink, std::string_view label, std::string_view address)
{
    for (auto& qso : qsos_) qso->SetLink(wantsLink, label, address);
}

// Class 0 is for no QSOs, classes 1 to 6 cover ten counts each, and 7 is everything above 60. Thus
// 10 gives 9 / 10 + 1 = 1, 11 gives 2 and 60 gives 6.
int ColorClassOfCount(int count)
{
    if (count <= 0) return 0;
    if (count > 60) return 7;
    return (count - 1) / 10 + 1;
}

int TCountyOnMap::ColorClass() const { return ColorClassOfCount(count_); }

std::ostream& operator<<(std::ostream& out, const TCountyOnMap& county)
{
    out << "<Folder>\n";
    out << "  <name>County " << cfw::XmlText(county.name_) << "</name>\n";
    out << "  <description>" << cfw::XmlText(county.abbreviation_) << " has " << county.count_ << " QSOs\n";
    out << "  </description>\n";
    out << "<open>0</open>\n";
    // QSOs without a position get no placemark, since they would otherwise be drawn at zero
    // coordinates; the number in the description can therefore exceed the placemarks shown.
    for (const auto& qso : county.qsos_)
        if (qso->HasPosition) out << *qso;
    out << "</Folder>\n";
    return out;
}

}  // namespace vindle

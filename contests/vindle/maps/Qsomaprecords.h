// The small records the QSO map and the county highlight KML are written from: a county polygon
// style, the balloon style of the QSO placemarks, one QSO of the GPS log placed on the map and one
// county with the QSOs made from it; and the colour texts the map dialogs keep in their settings.
// Outside text (calls, remarks, county names, the link) is escaped where it lands in the KML.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vindle {

// Colour value: red in the lowest byte, then green, then blue (as a colour chooser answers it).
// KML colour text: eight lower-case hex digits alpha, blue, green, red. Scheme colour text:
// "00,rr,gg,bb" in lower-case hex, the form the settings files keep.
std::string ByteToHex(uint8_t byte);  // two upper-case digits
std::string KmlColorText(uint32_t colour, uint8_t alpha);
std::string SchemeColorText(uint32_t colour);
// The inverse of the scheme colour text; 0 when it has fewer than four comma fields.
uint32_t ColorFromSchemeText(std::string_view text);

class TOverlayStyle {
public:
    TOverlayStyle(std::string_view name, uint32_t colour, uint8_t alpha, double width);
    void SetLineColor(uint32_t colour);
    uint32_t Color() const { return colour_; }
    std::string ColorSchemeText() const { return SchemeColorText(colour_); }
    const std::string& Name() const { return name_; }
    const std::string& FillColorText() const { return fillColor_; }
    const std::string& LineColorText() const { return lineColor_; }
    friend std::ostream& operator<<(std::ostream& out, const TOverlayStyle& style);

private:
    std::string name_;
    uint32_t colour_;
    std::string fillColor_, width_, lineColor_ = "ff000000";
};
using TOverlayStyleList = std::vector<std::unique_ptr<TOverlayStyle>>;

class TQsoBalloonStyle {
public:
    TQsoBalloonStyle(std::string_view name, uint32_t background, uint32_t text);
    void SetLink(bool wantsLink, std::string_view label, std::string_view address);
    bool WantsLink() const { return wantsLink_; }
    const std::string& LinkLabel() const { return label_; }
    const std::string& LinkAddress() const { return address_; }
    uint32_t Background() const { return background_; }
    uint32_t TextColor() const { return text_; }
    std::string BackgroundSchemeText() const { return SchemeColorText(background_); }
    std::string TextSchemeText() const { return SchemeColorText(text_); }
    const std::string& BackgroundColorText() const { return backgroundText_; }
    friend std::ostream& operator<<(std::ostream& out, const TQsoBalloonStyle& style);

private:
    std::string name_;
    uint32_t background_, text_;
    std::string backgroundText_, textText_;
    bool wantsLink_ = false;
    std::string label_, address_;
};

// One QSO of a GPS point-log line ("QS26,02/14/2026 15:04:05,From: K0MOB ADA (EN50),To: K1ABC 14025KHz
// CW,40.1000N,88.2000W"): fields at blanks and commas; a first field of four characters is the log's
// label and skipped; then date, time, "From:", station call, county, the parenthesised remark when the
// line has one, "To:", worked call, frequency, mode, latitude, longitude. A short line leaves the
// missing fields empty and has no position: the writers leave it off the map rather than at 0,0.
class TQsoOnMap {
public:
    explicit TQsoOnMap(std::string_view line);
    TQsoOnMap(std::string_view line, bool wantsLink, std::string_view label, std::string_view address);
    void SetLink(bool wantsLink, std::string_view label, std::string_view address);

    std::string Date, Time, StationCall, County, Remark, WorkedCall, Frequency, Mode;
    float Latitude = 0, Longitude = 0;
    std::string LatitudeText, LongitudeText;
    bool HasPosition = false;  // the line reaches its longitude field
    bool WantsLink = false;
    std::string LinkLabel, LinkAddress;
    friend std::ostream& operator<<(std::ostream& out, const TQsoOnMap& qso);
};
using TQsoOnMapList = std::vector<std::unique_ptr<TQsoOnMap>>;

// The county field of a GPS log line (the fifth after a skipped four-character label); "" when short.
std::string CountyFieldOfLine(std::string_view line);

class TCountyOnMap {
public:
    // "Full Name=ABBR"; without either part the county is "Unknown" ("Unkn").
    explicit TCountyOnMap(std::string_view countyLine);
    bool MatchesAbbreviation(std::string_view text) const;
    void IncrementCount() { ++count_; }
    int Count() const { return count_; }
    bool HasQsos() const { return count_ > 0; }
    const std::string& Name() const { return name_; }
    const std::string& Abbreviation() const { return abbreviation_; }
    void AddQso(std::string_view line);
    void AddQso(std::unique_ptr<TQsoOnMap> qso) { qsos_.push_back(std::move(qso)); }
    void SetLinkOnAll(bool wantsLink, std::string_view label, std::string_view address);
    int ColorClass() const;
    const TQsoOnMapList& Qsos() const { return qsos_; }
    friend std::ostream& operator<<(std::ostream& out, const TCountyOnMap& county);

private:
    std::string name_, abbreviation_;
    int count_ = 0;
    TQsoOnMapList qsos_;
};
using TCountyOnMapList = std::vector<std::unique_ptr<TCountyOnMap>>;

// The colour class of a QSO count (0 none, 1 for 1-10, ... 7 for more than 60) and its style name.
int ColorClassOfCount(int count);
inline constexpr const char* kColorClassStyles[8] = {"KMLColorNoQso", "KMLColor1",  "KMLColor11", "KMLColor21",
                                                     "KMLColor31",    "KMLColor41", "KMLColor51", "KMLColorMore60"};

}  // namespace vindle

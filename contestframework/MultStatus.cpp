// Primary multipliers, their locations and worked records.
#include "contestframework/MultStatus.h"

#include "strfcns/Strfcns.h"
#include "contestframework/MultMaps.h"
#include "contestframework/FwText.h"
#include "contestframework/Geodesy.h"
#include "contestframework/MultHelpers.h"
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace cfw {

using namespace multhelp;

namespace {

// White space goes before the split, so blanks inside a long name or region are lost: "New Kent:"
// yields "NewKent". ResolveAdjacentCounties has to allow for this when it looks names up.
std::vector<std::string> HeaderFields(std::string_view line) { return SplitTokens(RemoveWhitespace(line), ":"); }

// Field numbers start at 1. A number past the end gives an empty string, so a short header leaves
// later values empty or zero instead of reading out of bounds.
std::string Field(const std::vector<std::string>& fields, size_t number)
{
    return number >= 1 && number <= fields.size() ? fields[number - 1] : std::string();
}


}  // namespace

// The result has to fit the eight bits of the worked and credited masks. The queries below take 0
// to mean a band without a bit.
uint8_t BandBit(int bandMetres)
{
    return static_cast<uint8_t>(strfcns::BandBit(bandMetres));
}

int ModeIndexOfText(std::string_view mode)
{
    if (SameText(mode, "CW")) return 0;
    if (SameText(mode, "RY")) return 2;
    // Any other text, an empty one included, falls into slot 1, so the result can always index the
    // three-element mode arrays.
    return 1;
}

// ---- TMultLocation ----

TMultLocation::TMultLocation(std::string_view headerLine)
{
    // Fields used here are 1 long name, 2 CQ zone, 3 ITU zone, 4 region, 5 latitude and 6
    // longitude. Field 8, the multiplier name, is read by RawNameOfHeader.
    const auto f = HeaderFields(headerLine);
    LongName = Bounded(Field(f, 1), 50);
    DisplayName = LongName;
    CQZone = IntOrZero(Field(f, 2));
    ITUZone = IntOrZero(Field(f, 3));
    Region = Bounded(Field(f, 4), 20);
    Latitude = static_cast<float>(NumberOrZero(Field(f, 5)));
    Longitude = static_cast<float>(NumberOrZero(Field(f, 6)));
}

// DisplayName copies the member LongName, not the parameter, which has been moved from by then;
// LongName must therefore stay declared before DisplayName. Unlike the header constructor, this
// one stores the texts without passing them through Bounded.
TMultLocation::TMultLocation(std::string longName, int cqZone, int ituZone, std::string region, float latitude,
                             float longitude)
    : LongName(std::move(longName)), DisplayName(LongName), CQZone(cqZone), ITUZone(ituZone), Region(std::move(region)),
      Latitude(latitude), Longitude(longitude)
{
}

bool TMultLocation::IsUsAreaRegion() const
{
    // "USArea", "US Area", or "7NEIN-" followed by IN, CT, MA, ME, NH, RI or VT: the common stem is
    // looked for once, not once per state (every QSO of a resumed log asks twice).
    if (Contains(Region, "USArea") || Contains(Region, "US Area")) return true;
    static constexpr std::string_view kStem = "7NEIN-";
    static constexpr std::string_view kStates[] = {"IN", "CT", "MA", "ME", "NH", "RI", "VT"};
    const std::string_view region = Region;
    // A stem with the wrong state after it does not end the search, as a later one may match. In
    // "7NEIN-CT" the stem is at 0 and the two characters at 6 are "CT". A stem at the very end
    // gives an empty state, which matches nothing.
    for (size_t at = region.find(kStem); at != std::string_view::npos; at = region.find(kStem, at + 1)) {
        const std::string_view state = region.substr(at + kStem.size(), 2);
        for (const std::string_view s : kStates)
            if (state == s) return true;
    }
    return false;
}

bool TMultLocation::IsCanadaRegion() const { return Contains(Region, "Canada"); }

bool TMultLocation::IsOtherRegion(std::string_view text) const
{
    return !IsCanadaRegion() && !IsUsAreaRegion() && !Contains(Region, text);
}

// ---- TMultStatus ----

void TMultStatus::MarkWorked(int radio, int band, int mode)
{
    // The mode indexes the arrays directly, so anything outside 0 to 2 must be turned away before
    // the first mark.
    if (mode < 0 || mode > 2) return;
    const uint8_t bit = BandBit(band);
    // Radio 1 marks the right side, -1 marks both, and every other value marks the left.
    // BandsOnMode reads the number the same way.
    if (radio == 1) {
        workedRight_[mode] |= bit;
    } else if (radio == -1) {
        workedLeft_[mode] |= bit;
        workedRight_[mode] |= bit;
    } else {
        workedLeft_[mode] |= bit;
    }
    // Worked bits record every contact, while credited bits keep only those that counted. With
    // mtPerTest, CW on one band and then phone on another leaves a single bit in credited_[0];
    // mtPerMode would also credit the phone contact, and mtPerBandMode adds each new band.
    switch (multType_) {
    case mtPerTest:
        if (credited_[0] == 0 && credited_[1] == 0 && credited_[2] == 0) credited_[mode] = bit;
        break;
    case mtPerMode:
        if (credited_[mode] == 0) credited_[mode] = bit;
        break;
    case mtPerBandMode: credited_[mode] |= bit; break;
    default: break;
    }
}

uint8_t TMultStatus::BandsOnMode(int radio, int mode) const
{
    if (mode < 0 || mode > 2) return 0;
    // Radio -1 asks about the station as a whole: a band worked on either side counts.
    if (radio == -1) return workedLeft_[mode] | workedRight_[mode];
    if (radio == 1) return workedRight_[mode];
    return workedLeft_[mode];
}

bool TMultStatus::IsWorkedOnBand(int radio, int band, int mode) const
{
    const uint8_t bit = BandBit(band);
    return bit != 0 && (BandsOnMode(radio, mode) & bit) != 0;
}

bool TMultStatus::AnyWorked() const
{
    for (int m = 0; m < 3; ++m)
        if (workedLeft_[m] || workedRight_[m]) return true;
    return false;
}

// Differs from IsWorkedOnBand once a multiplier is repeated: under mtPerMode a second band in the
// same mode is worked but not credited.
bool TMultStatus::IsCreditedOnBand(int band, int mode) const
{
    const uint8_t bit = BandBit(band);
    return bit != 0 && (CreditedOnMode(mode) & bit) != 0;
}

// The mode must be 0 to 2, as it is not checked here. The two sides are merged first, so a band
// worked on both counts once: left 0011 and right 0110 give 0111, which is 3, or 1 under
// mtPerMode.
int TMultStatus::BandCount(int mode) const
{
    const uint8_t bands = workedLeft_[mode] | workedRight_[mode];
    if (multType_ == mtPerMode) return bands ? 1 : 0;
    return std::popcount(bands);
}

uint8_t TMultStatus::NeedsOnMode(int mode) const
{
    // 255 sets all eight band bits: until the mode is worked, any band will do. Other multiplier
    // types get 0 here, whatever is still open.
    return multType_ == mtPerMode && BandsOnMode(-1, mode) == 0 ? 255 : 0;
}

void TMultStatus::ClearWorked()
{
    for (int m = 0; m < 3; ++m) workedLeft_[m] = workedRight_[m] = credited_[m] = 0;
}

// ---- TPrimaryMult ----

TPrimaryMult::TPrimaryMult(std::string_view headerLine, uint8_t multType)
    : name_(MultNameOfHeader(headerLine)), location_(headerLine), status_(multType), multType_(multType)
{
}

// The copy takes the definition but no worked marks, since its status is built from the type
// alone. The resolved adjacentCounties_ are not carried over either, so ResolveAdjacentCounties
// must be run on the copy.
TPrimaryMult::TPrimaryMult(const TPrimaryMult& other)
    : name_(other.name_), location_(other.location_), status_(other.multType_), radius_(other.radius_),
      innerRadius_(other.innerRadius_), multType_(other.multType_)
{
    adjacentCountyNames_.AddStrings(other.adjacentCountyNames_);
}

void TPrimaryMult::AddAdjacentNames(std::string_view line)
{
    // "=label=First, Second; Third": the label is passed over; only the first name ends at "," alone.
    const std::string text = TrimLeft(line);
    if (text.empty() || text[0] != '=') return;
    const size_t second = text.find('=', 1);
    if (second == std::string::npos) return;
    // This view points into text, which must stay alive and unchanged while the names are cut out.
    std::string_view rest = std::string_view(text).substr(second + 1);
    const size_t comma = rest.find(',');
    std::vector<std::string> names;
    names.emplace_back(rest.substr(0, comma));
    // A line of one name still ends in the source's ";", which is no part of the name.
    if (comma == std::string_view::npos) {
        // Trailing white space has to go first, or it would hide the ";" from the test on the last
        // character.
        names.back() = TrimRight(names.back());
        if (!names.back().empty() && names.back().back() == ';') names.back().pop_back();
    }
    if (comma != std::string_view::npos)
        for (auto& n : SplitTokens(rest.substr(comma + 1), ",;")) names.push_back(std::move(n));
    // Names are appended, so several adjacency lines add up. Pieces that are blank after trimming
    // are dropped.
    for (const auto& n : names) {
        const std::string name = Trim(n);
        if (!name.empty()) adjacentCountyNames_.Add(name);
    }
}

void TPrimaryMult::SetRadius(std::string_view line)
{
    // "RADIUS=30,10" splits into "RADIUS", "30" and "10", giving radius 30 and inner radius 10.
    // Without a third part the inner radius keeps its earlier value.
    const auto parts = SplitTokens(TrimLeft(line), "=,");
    if (parts.size() < 2) return;
    radius_ = static_cast<float>(NumberOrZero(parts[1]));
    if (parts.size() >= 3) innerRadius_ = static_cast<float>(NumberOrZero(parts[2]));
}

// Adds whatever the map returns for each name, while the index overload leaves out names it cannot
// resolve. Sorting is switched on before the adds because a string list only applies its duplicate
// rule when sorted.
void TPrimaryMult::ResolveAdjacentCounties(const TStringList& nameMap)
{
    adjacentCounties_.Clear();
    adjacentCounties_.SetSorted(true);
    adjacentCounties_.SetDuplicates(dupIgnore);
    for (const auto& n : adjacentCountyNames_) adjacentCounties_.Add(MapValueOf(nameMap, Trim(n)));
}

void TPrimaryMult::ResolveAdjacentCounties(const TFirstNameIndex& nameIndex, std::vector<std::string>* missing)
{
    adjacentCounties_.Clear();
    adjacentCounties_.SetSorted(true);
    adjacentCounties_.SetDuplicates(dupIgnore);
    for (const auto& n : adjacentCountyNames_) {
        bool found = false;
        std::string abbreviation = nameIndex.ValueOf(Trim(n), &found);
        // Long names are kept without blanks; the "=" lines may write them with blanks.
        if (!found) abbreviation = nameIndex.ValueOf(RemoveWhitespace(n), &found);
        // An entry with an empty abbreviation is treated like an unknown name. The missing list is
        // optional and is appended to, so one list can gather names from many multipliers.
        if (found && !abbreviation.empty()) adjacentCounties_.Add(abbreviation);
        else if (missing) missing->push_back(Trim(n));
    }
}

void TPrimaryMult::MarkAsDx()
{
    name_ += "DX";
    // The cut is made at the right-hand end, so with a limit of 4 "ABC" becomes "ABCD".
    if (name_.size() > MultNameLength()) name_.resize(MultNameLength());
}

// Judges by the worked marks of both radios, not by the credited ones. It must be asked before
// MarkWorked records the contact, which would make the answer false. A type outside the three
// cases is never new.
bool TPrimaryMult::IsNewFor(int band, int mode) const
{
    switch (multType_) {
    case mtPerTest: return !status_.AnyWorked();
    case mtPerMode: return status_.BandsOnMode(-1, mode) == 0;
    case mtPerBandMode: return !status_.IsWorkedOnBand(-1, band, mode);
    default: return false;
    }
}

float TPrimaryMult::DistanceBeyondRadius(double latitude, double longitude) const
{
    double multLat = location_.Latitude;
    double multLon = location_.Longitude;
    // Header longitudes may carry either sign and are taken as west. The caller's longitude is
    // used as given, so it must be negative for west.
    if (multLon > 0) multLon = -multLon;
    const double lat1 = DegToRad(multLat), lon1 = DegToRad(multLon);
    const double lat2 = DegToRad(latitude), lon2 = DegToRad(longitude);
    const double sLat = std::sin((lat2 - lat1) / 2), sLon = std::sin((lon2 - lon1) / 2);
    // Haversine great-circle distance. The Earth radius of 3956 is in miles, so radius_ must be in
    // miles too: 45 miles away with a radius of 30 gives 15, and a point inside the circle gives
    // 0.
    const double a = sLat * sLat + std::cos(lat1) * std::cos(lat2) * sLon * sLon;
    const double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    const float distance = static_cast<float>(3956.0 * c);
    const float beyond = distance - radius_;
    return beyond < 0 ? 0.0f : beyond;
}

// ---- header line helpers ----

namespace {
// The last character that is not a blank, tab, CR or LF; 0 when there is none.
char LastNonWhite(std::string_view line)
{
    // The index is tested before it is decremented, so an empty line ends the loop at once instead
    // of wrapping the unsigned value.
    for (size_t i = line.size(); i-- > 0;)
        if (line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n') return line[i];
    return 0;
}
}  // namespace

// Both tests run on every line of every pass over a source, so they look at the line as it stands:
// removing white space changes neither the colons nor the last character that is not white.
bool IsMultDefinitionLine(std::string_view line)
{
    // Eight colons with the last one closing the line mean eight fields, as in
    // "Kent:14:27:EU:51.2:-0.7:0.0:KT:", whose name is "KT".
    return LastNonWhite(line) == ':' && std::count(line.begin(), line.end(), ':') == 8;
}

bool IsSourceAliasLine(std::string_view line)
{
    const char last = LastNonWhite(line);
    if (last != ',' && last != ';') return false;
    // A country file marks a whole call with "=" before it ("=9M2/PG5M,"); any other "=" makes the
    // line a definition or adjacency line.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '=' && i > 0 && std::string_view(" \t,;").find(line[i - 1]) == std::string_view::npos) return false;
    return true;
}

bool IsAdjacencyLine(std::string_view line)
{
    // Looks at the first character only, so an alias line opening with a whole call passes as
    // well. To tell the two apart, IsSourceAliasLine has to be asked first.
    const std::string s = TrimLeft(line);
    return !s.empty() && s[0] == '=';
}

bool IsRadiusLine(std::string_view line) { return TrimLeft(line).rfind("RADIUS=", 0) == 0; }

std::string RawNameOfHeader(std::string_view line) { return Field(HeaderFields(line), 8); }

namespace {
// Shared by the whole program. A change affects names built afterwards and leaves existing
// multipliers as they are, so the length must be set before the lists are read.
size_t g_multNameLength = kMultNameLength;
}  // namespace

size_t MultNameLength() { return g_multNameLength; }
void SetMultNameLength(size_t length) { g_multNameLength = length; }

std::string MultNameOfHeader(std::string_view line)
{
    std::string name;
    for (char c : RawNameOfHeader(line))
        if (c != '*') name += c;
    // Stars are removed first so that they take up no room, then the end of the name is kept: with
    // a limit of 4, "*ABCDE" becomes "BCDE".
    if (name.size() > MultNameLength()) name = name.substr(name.size() - MultNameLength());
    return name;
}

std::string GroupOfHeader(std::string_view line) { return Field(HeaderFields(line), 4); }

int ContinentCodeOfHeader(std::string_view line)
{
    static const char* const kContinents[] = {"NA", "SA", "EU", "AS", "AF", "OC"};
    const std::string group = GroupOfHeader(line);
    for (int i = 0; i < 6; ++i)
        if (SameText(group, kContinents[i])) return i + 1;
    // Codes run from 1 for NA to 6 for OC; 0 means the group is not a continent.
    return 0;
}

// "K1ABC, =9M2/PG5M, VE3(4);" gives "K1ABC" and "9M2/PG5M". An entry with a bracketed or tilde
// suffix is dropped whole, not trimmed to its prefix.
std::vector<std::string> AliasEntriesOfLine(std::string_view line)
{
    std::vector<std::string> out;
    for (auto& e : SplitTokens(RemoveWhitespace(line), ",;")) {
        // Zones, positions, continents and time offsets written after an entry make it no alias.
        if (e.find_first_of("([<{~") != std::string::npos) continue;
        if (e[0] == '=') e.erase(0, 1);  // a whole call of a country file
        if (!e.empty()) out.push_back(std::move(e));
    }
    return out;
}

}  // namespace cfw

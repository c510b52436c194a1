// The crossing table's crossing record (see Crossunit.h).
#include "contests/vindle/Crossunit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "contestframework/Geodesy.h"
#include "platform/core/TextUtil.h"
#include "polygons/Polygons.h"

namespace vindle {

namespace {

// Keeps one county-line crossing and answers how far and in which direction it lies from a
// position, how soon a vehicle reaches it and whether it was passed. The geometry builds up in
// steps: bearing gives closing speed, and closing speed with distance gives minutes. Detection
// differs in that it remembers the previous distance and bearing, so UpdateDetection has to be
// called with successive positions. Its result stands until the next update or ResetDetection.
std::string Cut(std::string_view text, size_t length) { return std::string(text.substr(0, length)); }

// The text is limited to 63 characters, so an extreme value is cut instead of running past the
// buffer.
std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

constexpr float kNearMiles = 2.0f;

}  // namespace

// Without both coordinates the miles and the kind are ignored too, so such a crossing prints as
// RADL with 0.00 miles.
TCountyCrossing::TCountyCrossing(std::string_view id, std::string_view fromCounty, std::string_view toCounty,
                                 std::string_view highway, int sequence, std::string_view latitudeText,
                                 std::string_view longitudeText, std::string_view milesText, std::string_view kindText)
    : id_(Cut(id, kIdLength)),
      fromCounty_(Cut(fromCounty, kCountyLength)),
      toCounty_(Cut(toCounty, kCountyLength)),
      highway_(Cut(highway, kHighwayLength)),
      sequence_(sequence)
{
    // Route planning makes crossings without a position; they keep 0, 0 and no distance.
    if (latitudeText.empty() || longitudeText.empty()) return;
    latitude_ = static_cast<double>(polygons::NumberOf(latitudeText));
    // A longitude given east-positive is taken as west.
    longitude_ = -std::fabs(static_cast<double>(polygons::NumberOf(longitudeText)));
    milesToNext_ = polygons::FloatOf(milesText);
    gmap_ = SameText(kindText, "GMAP");
}

std::string TCountyCrossing::GetFromToText() const { return fromCounty_ + "-" + toCounty_; }
std::string TCountyCrossing::GetIdHighwayText() const { return id_ + "-" + highway_; }

void TCountyCrossing::GetIdHighwayAndPosition(std::string& id, std::string& latitude, std::string& longitude) const
{
    id = GetIdHighwayText();
    latitude = Fixed(latitude_, 8);
    longitude = Fixed(longitude_, 8);
}

std::string TCountyCrossing::GetCrossingLineText() const
{
    return fromCounty_ + " " + toCounty_ + " " + highway_ + " " + Fixed(latitude_, 8) + " " + Fixed(longitude_, 8) +
           " " + Fixed(static_cast<double>(milesToNext_), 2) + (gmap_ ? " GMAP" : " RADL");
}

bool TCountyCrossing::MatchesFromCounty(std::string_view county, std::string& idHighway) const
{
    // Cleared first, so a caller that reuses one string never sees the previous crossing's text
    // after a mismatch.
    idHighway.clear();
    if (!SameText(county, fromCounty_)) return false;
    idHighway = GetIdHighwayText();
    return true;
}

bool TCountyCrossing::MatchesToCounty(std::string_view county, std::string& id) const
{
    id.clear();
    if (!SameText(county, toCounty_)) return false;
    id = id_;
    return true;
}

// The table side is at most 13 + 1 + 10 = 24 characters, so the cut loses nothing, and a longer
// text cannot match.
bool TCountyCrossing::MatchesIdHighway(std::string_view text) const { return SameText(Cut(GetIdHighwayText(), 24), text); }

// The direction counts: A to B does not match B to A. A scheduled crossing no longer matches, so a
// repeat of the pair further along can take the next entry.
bool TCountyCrossing::IsUnscheduledPair(std::string_view fromName, std::string_view toName) const
{
    return !scheduled_ && SameText(fromCounty_, fromName) && SameText(toCounty_, toName);
}

void TCountyCrossing::AssignSchedule(std::string_view eta)
{
    scheduled_ = true;
    eta_ = Cut(eta, kEtaLength);
}

float TCountyCrossing::MilesFrom(double lat, double lon) const
{
    return static_cast<float>(cfw::HaversineMiles(lat, lon, latitude_, longitude_, cfw::kRoundEarthRadiusMiles));
}

double TCountyCrossing::BearingFrom(double lat, double lon) const
{
    return cfw::InitialBearing(lat, lon, latitude_, longitude_);
}

// The part of the speed that points at the crossing. At 60 with the crossing 60 degrees off the
// heading it is 30; at 120 degrees off it is -30, moving away.
float TCountyCrossing::ClosingSpeed(double lat, double lon, float speed, float heading) const
{
    const float b = static_cast<float>(BearingFrom(lat, lon));
    return static_cast<float>(std::cos(static_cast<double>(cfw::DegToRad(b) - cfw::DegToRad(heading))) * speed);
}

float TCountyCrossing::MinutesToReach(double lat, double lon, float speed, float heading) const
{
    const float closing = ClosingSpeed(lat, lon, speed, heading);
    // Zero would divide and a negative speed would give a negative time; the negated test also
    // catches a NaN.
    if (!(closing > 0)) return -60.0f;
    return MilesFrom(lat, lon) / closing * 60.0f;
}

void TCountyCrossing::SetReferencePosition(double lat, double lon)
{
    refLatitude_ = lat;
    refLongitude_ = lon;
    refMiles_ = MilesFrom(lat, lon);
}

void TCountyCrossing::UpdateDetection(double lat, double lon)
{
    const double b = static_cast<float>(BearingFrom(lat, lon));
    const double d = MilesFrom(lat, lon);
    detection_ = dsFar;
    // Both this and the previous distance must be under two miles. The starting distance of 100
    // makes the first call only record a position.
    if (d >= kNearMiles || lastMiles_ >= kNearMiles) {
        lastBearing_ = b;
        lastMiles_ = d;
        return;
    }
    // Bearings compare modulo 360: a crossing due south reads 180 or -180 alike.
    double change = std::fmod(std::fabs(b - lastBearing_), 360.0);
    // Takes the shorter way round: from 170 to -170 the difference is 340, which becomes 20.
    if (change > 180.0) change = 360.0 - change;
    // Passing the crossing swings its bearing from ahead to behind, for example from 0 to 180.
    if (change > 90.0) {
        detection_ = dsCrossed;
        lastBearing_ = 0;
        // A distance of 100 makes the next update only record, so one passing is reported by a
        // single update.
        lastMiles_ = 100;
        return;
    }
    lastBearing_ = b;
    lastMiles_ = d;
    detection_ = dsNear;
}

std::string TCountyCrossing::GetEnteredAbbreviation() const
{
    if (detection_ != dsCrossed) return std::string();
    // The entered county is the second part of the id: "ABC-DEF" gives "DEF".
    const auto parts = polygons::Tokens(id_, "-");
    return parts.size() > 1 ? std::string(parts[1]) : std::string();
}

TCrossingDistToRef::TCrossingDistToRef(std::string_view id, float miles)
    : id_(Cut(id, TCountyCrossing::kIdLength)), miles_(miles)
{
}

std::string TCrossingDistToRef::GetText(size_t length) const
{
    return Cut(id_ + "=" + Fixed(static_cast<double>(miles_), 2), length);
}

// Equal distances give 0, so their order is left to the sort that calls this.
int CompareReferenceMiles(const TCrossingDistToRef& a, const TCrossingDistToRef& b)
{
    if (a.GetMiles() < b.GetMiles()) return -1;
    if (a.GetMiles() > b.GetMiles()) return 1;
    return 0;
}

}  // namespace vindle

// One crossing of the route's crossing table: where the route leaves one county for the next, the
// straight-line distance, bearing, closing speed and minutes to it from a position, a detector that
// tells from successive positions when it has been passed, and a crossing's distance from a reference
// position.
#pragma once

#include <string>
#include <string_view>

namespace vindle {

class TCountyCrossing {
public:
    enum TDetection : unsigned char { dsFar = 0, dsNear = 1, dsCrossed = 2 };
    static constexpr size_t kIdLength = 13, kCountyLength = 50, kHighwayLength = 10, kEtaLength = 4;

    TCountyCrossing(std::string_view id, std::string_view fromCounty, std::string_view toCounty,
                    std::string_view highway, int sequence, std::string_view latitudeText,
                    std::string_view longitudeText, std::string_view milesText, std::string_view kindText);

    const std::string& GetId() const { return id_; }
    const std::string& FromCounty() const { return fromCounty_; }
    const std::string& ToCounty() const { return toCounty_; }
    const std::string& Highway() const { return highway_; }
    int Sequence() const { return sequence_; }
    float MilesToNext() const { return milesToNext_; }
    bool IsGmap() const { return gmap_; }
    std::string GetFromToText() const;
    std::string GetIdHighwayText() const;
    // Identifier with highway, latitude and longitude with 8 decimals.
    void GetIdHighwayAndPosition(std::string& id, std::string& latitude, std::string& longitude) const;
    // "<from> <to> <highway> <lat> <lon> <miles to next> GMAP|RADL"
    std::string GetCrossingLineText() const;
    double GetLatitude() const { return latitude_; }
    double GetLongitude() const { return longitude_; }

    bool MatchesFromCounty(std::string_view county, std::string& idHighway) const;
    bool MatchesToCounty(std::string_view county, std::string& id) const;
    bool MatchesIdHighway(std::string_view text) const;
    bool IsUnscheduledPair(std::string_view fromName, std::string_view toName) const;
    void AssignSchedule(std::string_view eta);
    bool HasSchedule() const { return scheduled_; }
    const std::string& Eta() const { return eta_; }

    float MilesFrom(double lat, double lon) const;
    double BearingFrom(double lat, double lon) const;
    float ClosingSpeed(double lat, double lon, float speed, float heading) const;
    // -60 when the vehicle is not closing on the crossing.
    float MinutesToReach(double lat, double lon, float speed, float heading) const;
    void SetReferencePosition(double lat, double lon);
    float GetReferenceMiles() const { return refMiles_; }

    void UpdateDetection(double lat, double lon);
    bool WasCrossed() const { return detection_ == dsCrossed; }
    TDetection Detection() const { return detection_; }
    // The entered county's abbreviation once crossed ("" otherwise).
    std::string GetEnteredAbbreviation() const;
    void ResetDetection() { detection_ = dsFar; }

private:
    std::string id_, fromCounty_, toCounty_;
    double latitude_ = 0, longitude_ = 0;
    float milesToNext_ = 0;
    double refLatitude_ = 0, refLongitude_ = 0;
    float refMiles_ = 0;
    std::string highway_;
    int sequence_ = 0;
    TDetection detection_ = dsFar;
    double lastBearing_ = 0, lastMiles_ = 100;
    bool gmap_ = false;
    bool scheduled_ = false;
    std::string eta_;
};

// A crossing's distance from the reference position.
class TCrossingDistToRef {
public:
    TCrossingDistToRef(std::string_view id, float miles);
    const std::string& GetId() const { return id_; }
    float GetMiles() const { return miles_; }
    // "<id>=<miles, 2 decimals>" cut to length.
    std::string GetText(size_t length) const;

private:
    std::string id_;
    float miles_;
};

// Nearest first.
int CompareReferenceMiles(const TCrossingDistToRef& a, const TCrossingDistToRef& b);

}  // namespace vindle

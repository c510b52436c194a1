// What the map writers need of a module's county outlines: the placemarks of one county and the
// centre of its bounding ball. The module hands in its own implementation, so the framework never
// links module code.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace cfw {

// Texts a county placemark carries; every text is written as it stands (already made safe).
struct TCountyPlacemark {
    std::string CountyName;     // the default name of each ring when PlacemarkName is empty
    std::string PlacemarkName;  // a whole "  <name>...</name>" line
    std::string Snippet;
    std::string Description;    // a whole "  <description>...</description>" text
    std::string StyleUrl;
};

class TCountyMapSource {
public:
    virtual ~TCountyMapSource() = default;
    // Writes the county's placemarks; false, with nothing written, when its outline is missing.
    virtual bool WriteCountyPlacemarks(std::ostream& out, std::string_view abbreviation,
                                       const TCountyPlacemark& placemark) = 0;
    // The centre of the county's bounding ball; false with 0, 0 when the county has no outline.
    virtual bool CountyCentre(std::string_view abbreviation, double& latitude, double& longitude) = 0;
};

// "<lat>,<lon>" style centre text with 8 decimals ("0.00000000" for a county without outline).
std::string FormatCentreDegrees(double degrees);

}  // namespace cfw

// Local plane projections and the great-circle distance of the county outlines. Both formulas live
// here; the plane-coordinate polygon files hold one of them, named once (PlaneFileProjection), and
// every reader and writer of those files uses that one.
#pragma once

namespace polygons {

// Degrees to radians, pi/180 to eleven digits.
constexpr long double kDegreeFactor = 0.01745329252L;
constexpr long double kFirstEccentricitySquared = 0.00669437999014L;
// Equatorial radius of the main program's projection, and of the module's.
constexpr long double kMainEquatorialRadius = 3963.191L;
constexpr long double kModuleEquatorialRadius = 3963.19L;
constexpr long double kMeanEarthRadius = 3959.871L;
// A projected point or vertex within this of the origin is a ring separator.
constexpr long double kSeparatorTolerance = 0.00001L;

// How a program puts a latitude/longitude on the plane about a reference point (miles east, north).
using TProjection = void (*)(long double lat, long double lon, long double refLat, long double refLon,
                             long double& x, long double& y);
// A program's great-circle distance in miles.
using TDistance = long double (*)(long double lat1, long double lon1, long double lat2, long double lon2);

long double PolyDegToRad(long double degrees);
// Radii of curvature; the angle is in degrees and is converted here, whatever the caller converted
// before (the projections hand in an angle already converted once: stored files depend on it).
long double MeridianRadius(long double angle, long double equatorialRadius = kMainEquatorialRadius);
long double PrimeVerticalRadius(long double angle, long double equatorialRadius = kMainEquatorialRadius);

// The main program's projection: (0, 0) for a latitude or longitude within the separator tolerance.
void ProjectToLocalPlane(long double lat, long double lon, long double refLat, long double refLon, long double& x,
                         long double& y);
// The module's projection, with its scale ratio and series term; stored plane files are made with it.
void ProjectLatLon(long double lat, long double lon, long double refLat, long double refLon, long double& x,
                   long double& y);

// The module's projection in two halves, so that an outline's points are put on a new plane without
// their trigonometry again: what a point's latitude alone decides, and what the reference decides.
// ProjectLatLon is made of them, so both give the same plane to the last bit.
struct TLatLonTerms {
    long double Lat = 0, Lon = 0, Cos = 0, Series = 0;
    bool AtOrigin = true;  // within the separator tolerance of latitude or longitude zero: (0, 0)
};
struct TPlaneFrame {
    long double RefLat = 0, RefLon = 0, XScale = 0, YScale = 0;
};
TLatLonTerms LatLonTerms(long double lat, long double lon);
TPlaneFrame LatLonPlaneFrame(long double refLat, long double refLon);
void ProjectLatLonTerms(const TLatLonTerms& point, const TPlaneFrame& frame, long double& x, long double& y);

// The projection of every plane-coordinate polygon file ("<code>_PolyXY.txt"): the module's. Every
// writer of such a file projects with it, and both programs project a position with it to test it
// against rings read from such a file (or reprojected from the county's lon/lat file), so that the
// program and the module put a position on the same side of a county line. Name it nowhere else.
inline constexpr TProjection PlaneFileProjection = &ProjectLatLon;

// Haversine on the mean earth radius with the degree factor above.
long double PolyGreatCircleMiles(long double lat1, long double lon1, long double lat2, long double lon2);

}  // namespace polygons

// The county outline core that the main program and the state QSO party module share: vertices and
// ring separators, directed edges and their side test, the winding-number test, rings, bounding balls,
// the plane-coordinate polygon file reader and distance records. Each program passes in its own
// projection and distance; each keeps its own county outline class.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "polygons/Projection.h"

namespace polygons {

// Marker lines of the polygon files.
inline constexpr std::string_view kLonLatHeader = "Longitude,Latitude";
inline constexpr std::string_view kPlaneHeader = "XRefToBoundingBall,YRefToBoundingBall";
inline constexpr std::string_view kBallKey = "BOUNDING_BALL(LONG_LAT_OUTERRADIUS_INNERRADIUS)=";
inline constexpr std::string_view kReferenceKey = "REFERENCE_LONG_LAT=";
// A longitude/latitude line whose values are both within this of zero is a separator.
constexpr long double kTextZeroTolerance = 0.0001L;
constexpr int kCountyCodeLength = 6;

// One outline point on the plane of its reference point; (0, 0) is a ring separator.
class TVertex {
public:
    TVertex() = default;
    // From one line of a polygon file: "x,y" in miles when plane is set, else "longitude,latitude"
    // projected about the reference point ("0.0,0.0" stays a separator). Numbers read as the C library
    // does; a missing or non-numeric field reads 0.
    TVertex(std::string_view line, long double refLat, long double refLon, bool plane, TProjection projection);

    void SetValues(long double x, long double y, long double refLat, long double refLon);
    long double GetX() const { return x_; }
    long double GetY() const { return y_; }
    long double GetRefLatitude() const { return refLat_; }
    long double GetRefLongitude() const { return refLon_; }
    bool IsSeparator() const;
    // "<longitude>:<latitude>"; x and y become 0.
    void SetReference(std::string_view text);
    void Project(long double lat, long double lon, TProjection projection, long double& x, long double& y) const;
    bool SameReference(const TVertex& other) const { return refLat_ == other.refLat_ && refLon_ == other.refLon_; }
    bool operator==(const TVertex& other) const = default;

private:
    // Held in double precision (files hold six decimals): an outline of thousands of vertices is
    // reprojected and walked at half the memory; every computation is done in extended precision.
    double x_ = 0, y_ = 0, refLat_ = 0, refLon_ = 0;
};

// One position projected once per reference point it is asked about (all vertices of one outline
// normally share one reference, so an outline costs one projection).
class TPointProjector {
public:
    TPointProjector(long double lat, long double lon, TProjection projection)
        : lat_(lat), lon_(lon), projection_(projection) {}
    void About(const TVertex& reference, long double& x, long double& y);
    long double Latitude() const { return lat_; }
    long double Longitude() const { return lon_; }

private:
    long double lat_, lon_;
    TProjection projection_;
    bool has_ = false;
    long double refLat_ = 0, refLon_ = 0, x_ = 0, y_ = 0;
};

// One directed edge.
class TVertexPair {
public:
    TVertexPair() = default;
    TVertexPair(const TVertex& first, const TVertex& second) : first_(first), second_(second) {}
    void Set(const TVertex& first, const TVertex& second);
    // +1 left of the edge, -1 right of it, 0 on its line; the point projected about the first vertex.
    int SideOfPoint(long double lat, long double lon, TProjection projection) const;
    int SideOfPoint(TPointProjector& point) const;
    const TVertex& First() const { return first_; }
    const TVertex& Second() const { return second_; }

private:
    TVertex first_, second_;
};

// Winding number of the point over the edges between consecutive vertices; no closing edge is assumed,
// a separator ends an edge chain, and a non-zero count reaching a separator ends the walk.
int WindingNumber(const std::vector<TVertex>& vertices, long double lat, long double lon, TProjection projection);
int WindingNumber(const std::vector<TVertex>& vertices, TPointProjector& point);

// One ring of a county outline with its plane box, so that a point beyond the ring's height (or, for a
// closed ring, beyond its width) is answered without walking the edges, and its edges filed by height
// band, so that only the edges that can straddle a point's height are tested (the count is the same:
// an edge that does not straddle it adds nothing).
class TCountySubPolygon {
public:
    explicit TCountySubPolygon(std::string_view countyCode);
    void AddVertex(const TVertex& vertex);
    void Reserve(size_t count);
    // The ring anew from the vertices [first, last).
    void Assign(const TVertex* first, const TVertex* last);
    void ClearVertices();
    // Files the edges by height band; a ring not finished is walked whole.
    void Finish();
    const std::vector<TVertex>& Vertices() const { return vertices_; }
    const std::string& CountyCode() const { return code_; }
    bool ContainsPoint(long double lat, long double lon, TProjection projection) const;
    bool ContainsPoint(TPointProjector& point) const;

private:
    int Winding(TPointProjector& point) const;
    int Band(long double y) const;
    std::string code_;
    std::vector<TVertex> vertices_;
    bool oneReference_ = true;
    long double minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0, bandScale_ = 0;
    // Edge i joins vertex i and i + 1; band b holds bandEdges_[bandStart_[b] .. bandStart_[b + 1]).
    std::vector<unsigned> bandStart_, bandEdges_;
};

// Every separator starts a ring; any other vertex joins the last ring (a vertex before the first
// separator opens one). Answers the number of vertices in the list.
int SplitIntoSubPolygons(std::string_view countyCode, std::vector<TCountySubPolygon>& rings,
                         const std::vector<TVertex>& vertices);

// A circle around one county outline: prefilter and distance estimate.
class TBoundingBall {
public:
    // "<lon>:<lat>:<outer>:<inner>"; missing numbers read 0.
    void Parse(std::string_view text);
    long double GetLatitude() const { return lat_; }
    long double GetLongitude() const { return lon_; }
    long double GetOuterRadius() const { return outer_; }
    long double GetInnerRadius() const { return inner_; }
    float LastExcess() const { return lastExcess_; }
    // Distance from the point to the centre goes to distance; true when it is within the outer radius.
    bool Contains(long double lat, long double lon, TDistance distanceFunction, float& distance);

private:
    long double lat_ = 0, lon_ = 0, outer_ = 0, inner_ = 0;
    float lastExcess_ = 0;
};

// What both programs' county outlines hold: the paths of the county's polygon files and, when its
// plane file exists, the plane file's vertices, their rings, the ball and the reference vertex.
struct TCountyOutline {
    std::string Code, PlanePath, LonLatPath;
    bool Loaded = false;
    std::vector<TVertex> Vertices;
    std::vector<TCountySubPolygon> Rings;
    TBoundingBall Ball;
    TVertex Reference;

    // "<directory><code>_PolyXY.txt" (only its ball lines when ballOnly) and "<directory><code>_Poly.txt".
    void Load(std::string_view countyCode, const std::string& polygonDirectory, bool ballOnly);
    // The rings anew from the vertices.
    void Split();
    // Any ring, in ring order, the point projected once with the plane file projection, in which the
    // rings lie whether they were read from the plane file or reprojected.
    bool ContainsPoint(long double lat, long double lon) const;
    // The vertices and rings anew from the lon/lat file, projected about the new reference point; the
    // file is read at the first call and kept, so later calls only project. False, with the outline as
    // it was, when that file can't be read.
    bool ReprojectAbout(long double refLat, long double refLon);

private:
    // A point of the lon/lat file with its own share of the projection; a separator has none.
    struct TLonLat {
        TLatLonTerms Terms;
        bool Separator = true;
    };
    bool ReadLonLatFile();
    std::vector<TLonLat> lonLat_;
    bool lonLatRead_ = false;
};

// The bounding balls of a polygon folder's counties, each read once from its plane file, so that a
// county whose ball cannot hold a position is passed over without reading its outline.
class TBallCache {
public:
    // nullptr without plane file.
    const TBoundingBall* Find(const std::string& polygonDirectory, std::string_view countyCode);
    // Whether the county's ball holds the position (false without plane file). Positions beyond the
    // ball's reach in latitude or longitude are answered without a distance.
    bool Holds(const std::string& polygonDirectory, std::string_view countyCode, long double lat, long double lon,
               TDistance distanceFunction);
    void Clear() { balls_.clear(); }

    // One county's ball as read; it stays where it is until Clear, so a caller may keep its address.
    struct TEntry {
        bool Loaded = false;
        TBoundingBall Ball;
        // Degrees from the centre beyond which no position lies in the ball: a position farther north
        // or south, or east or west, is answered without a distance.
        long double LatitudeReach = 0, LongitudeReach = 0;
    };
    const TEntry& Lookup(const std::string& polygonDirectory, std::string_view countyCode)
    {
        return Entry(polygonDirectory, countyCode);
    }
    static bool Holds(const TEntry& entry, long double lat, long double lon, TDistance distanceFunction);

private:
    TEntry& Entry(const std::string& polygonDirectory, std::string_view countyCode);
    std::unordered_map<std::string, TEntry> balls_;
};

// The lines of a text file (CR LF or LF), read whole; false when it cannot be read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);
// The path as given, or the file of that name in another letter case.
std::string ExistingFile(const std::string& path);

// Only the ball lines of a plane file (the last wins); false when the file is missing or has none.
bool LoadBoundingBall(TBoundingBall& ball, const std::string& path);
// A plane-coordinate polygon file: the ball line sets the ball and the running reference point, the
// reference line sets the reference vertex and the running reference, every other line with a comma
// (the headers apart) is a vertex taken as stored. False, with nothing changed, when the file can't
// be read; otherwise true when a ball or reference line was read.
bool LoadVertexFile(std::vector<TVertex>& vertices, TBoundingBall& ball, TVertex& reference, const std::string& path);

// A county code and its distance, the records ordered nearest first.
class TDistanceRecord {
public:
    TDistanceRecord(std::string_view countyCode, float distance);
    const std::string& GetCountyCode() const { return code_; }
    float GetDistance() const { return distance_; }
    void SetDistance(float distance) { distance_ = distance; }

private:
    std::string code_;
    float distance_;
};
int CompareDistanceRecords(const TDistanceRecord& a, const TDistanceRecord& b);

// Fields separated by any of the separators; runs of separators count as one.
std::vector<std::string_view> Tokens(std::string_view text, std::string_view separators);
// The leading number of a text as the C library reads it (any locale, double precision); 0 for none.
long double NumberOf(std::string_view text);
float FloatOf(std::string_view text);

// County codes compare without regard to case.
bool SameCountyCode(std::string_view a, std::string_view b);
// At most six characters.
std::string CountyCodeOf(std::string_view code);

}  // namespace polygons

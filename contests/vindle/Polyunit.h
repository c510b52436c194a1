// The module's county outlines: one county's polygon files split into rings with a bounding ball and
// the module's projection, the pool of the counties near the station (reprojected about the station
// when it has moved far), the load trace, the KML placemarks of an outline, and grid-square outlines.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "polygons/Polygons.h"

namespace vindle {

class TCountyPolygon {
public:
    static constexpr int kNameLength = 50, kPlacemarkNameLength = 100, kDescriptionLength = 1200,
                         kStyleUrlLength = 24;

    // Loads the outline and writes the trace line when tracing is on.
    TCountyPolygon(std::string_view abbreviation, const std::string& polygonDirectory);
    // Loads the outline, or only the bounding ball; never traces.
    TCountyPolygon(std::string_view abbreviation, const std::string& polygonDirectory, bool ballOnly);

    bool IsLoaded() const { return outline_.Loaded; }
    const std::string& GetAbbreviation() const { return outline_.Code; }
    const std::string& CountyName() const { return countyName_; }
    const std::string& PlanePath() const { return outline_.PlanePath; }
    const std::string& LonLatPath() const { return outline_.LonLatPath; }
    void SetCountyName(std::string_view text);
    void SetPlacemarkName(std::string_view text);
    void SetDescription(std::string_view text);
    void SetSnippet(std::string_view text);
    void SetStyleUrl(std::string_view text);
    void ClearDescription();
    void SetStationFlag(unsigned char flag) { stationFlag_ = flag; }
    unsigned char StationFlag() const { return stationFlag_; }
    void SetColourIndex(int index) { colourIndex_ = index; }
    int GetColourIndex() const { return colourIndex_; }

    long double GetCenterLatitude() const { return IsLoaded() ? outline_.Ball.GetLatitude() : 0.0L; }
    long double GetCenterLongitude() const { return IsLoaded() ? outline_.Ball.GetLongitude() : 0.0L; }
    long double GetBallRadius() const { return IsLoaded() ? outline_.Ball.GetOuterRadius() : 0.0L; }
    // The outer radius rounded up to a whole mile.
    int GetOuterRadius() const;
    const polygons::TVertex& Reference() const { return outline_.Reference; }
    const std::vector<polygons::TCountySubPolygon>& Rings() const { return outline_.Rings; }

    bool IsWithinBoundingBall(long double lat, long double lon, float& distance);
    bool ContainsPoint(long double lat, long double lon) const;
    void Project(long double lat, long double lon, long double& x, long double& y) const;
    bool ReferenceFartherThan(long double lat, long double lon, float threshold) const;
    // The outline again from the lon/lat file about the new reference (the file read at the first
    // reprojection and kept); a file that can't be read leaves the polygon as it was.
    bool Reproject(long double refLat, long double refLon);
    void SplitIntoSubPolygons();
    // "<county name>,<abbreviation>,<centre latitude>,<centre longitude>", 8 decimals.
    std::string FormatCenterLine() const;
    // One placemark per ring of the lon/lat file; false, with nothing written, without that file.
    bool WritePlacemarks(std::ostream& out) const;

private:
    polygons::TCountyOutline outline_;
    std::string countyName_;
    unsigned char stationFlag_ = 0;
    std::string placemarkName_, description_, snippet_, styleUrl_;
    int colourIndex_ = 0;
    bool ballOnly_ = false;
};
std::ostream& operator<<(std::ostream& out, const TCountyPolygon& county);

// The counties whose balls held the last position, in insertion order, abbreviations unique.
using TCountyPolygonPool = std::vector<std::unique_ptr<TCountyPolygon>>;
// Outlines that have left the pool, by upper-case abbreviation, kept as loaded (or last reprojected)
// so that a county's files are read once while the searches' geography lives.
using TParkedCountyPolygons = std::unordered_map<std::string, std::unique_ptr<TCountyPolygon>>;

bool SameAbbreviation(std::string_view a, std::string_view b);
bool PoolContainsCounty(const TCountyPolygonPool& pool, std::string_view abbreviation);
int IndexOfCountyInPool(const TCountyPolygonPool& pool, std::string_view abbreviation);
// A county without plane file never enters the pool.
void AddCountyPolygonToPool(TCountyPolygonPool& pool, std::string_view abbreviation, const std::string& polygonDirectory);
void PruneCountyPolygonPool(TCountyPolygonPool& pool, const std::vector<std::string>& keep,
                            const std::string& polygonDirectory);
// The same keeping outlines that leave or come: a county parked is moved into the pool rather than
// read again, and a county pruned is parked rather than destroyed.
TCountyPolygon* AddCountyPolygonToPool(TCountyPolygonPool& pool, TParkedCountyPolygons& parked,
                                       std::string_view abbreviation, const std::string& polygonDirectory);
void PruneCountyPolygonPool(TCountyPolygonPool& pool, TParkedCountyPolygons& parked,
                            const std::vector<std::string>& keep, const std::string& polygonDirectory);
// The county's outline wherever it is (pool or parked), else loaded and parked; nullptr without
// plane file.
TCountyPolygon* FindOrLoadCountyPolygon(TCountyPolygonPool& pool, TParkedCountyPolygons& parked,
                                        std::string_view abbreviation, const std::string& polygonDirectory);
bool PoolNeedsReprojection(const TCountyPolygonPool& pool, float threshold, long double lat, long double lon);
bool ReprojectCountyPolygonPool(TCountyPolygonPool& pool, long double lat, long double lon);
// The distance from the position to the edge of the county's ball (negative inside it).
void MeasureDistanceBeyondBall(polygons::TDistanceRecord& record, float lat, float lon,
                               const std::string& polygonDirectory);
// A lon/lat polygon file as a plain list of points (every separator line dropped).
bool CopyWithoutSeparators(const std::string& source, const std::string& destination);
// Sets the load trace switch and empties "<polygon directory>VertexLoadActivity.txt".
void StartVertexLoadTrace(bool on, const std::string& polygonDirectory);
bool VertexLoadTraceOn();

// One four-character grid square drawn as a filled KML outline.
class TGridPolygon {
public:
    explicit TGridPolygon(std::string_view gridName);
    void SetPlacemarkName(std::string_view text);
    void SetStyleUrl(std::string_view text);
    const std::string& GridName() const { return gridName_; }

private:
    friend std::ostream& operator<<(std::ostream& out, const TGridPolygon& grid);
    std::string gridName_, placemarkName_, styleUrl_;
};
std::ostream& operator<<(std::ostream& out, const TGridPolygon& grid);

}  // namespace vindle

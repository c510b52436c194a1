// The main program's county outlines: one county's plane-coordinate polygon file split into rings, the
// questions "within its ball?" and "inside the county?", the pool that keeps each county read once
// while a route is scanned, and the distance from a point to a county's ball edge.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "polygons/Polygons.h"

namespace gps {

class TCountyPolygon {
public:
    static constexpr int kPathLength = 260;

    // Reads "<directory><code>_PolyXY.txt" (only its ball line when ballOnly is set); the directory ends
    // with a path separator.
    TCountyPolygon(std::string_view countyCode, const std::string& polygonDirectory, bool ballOnly);

    bool HasOutline() const { return outline_.Loaded; }
    std::string GetCountyCode() const { return outline_.Code; }
    const std::string& PlanePath() const { return outline_.PlanePath; }
    const std::string& LonLatPath() const { return outline_.LonLatPath; }
    long double GetBallRadius() const { return outline_.Loaded ? outline_.Ball.GetOuterRadius() : 0.0L; }
    const polygons::TBoundingBall& Ball() const { return outline_.Ball; }
    const polygons::TVertex& Reference() const { return outline_.Reference; }
    const std::vector<polygons::TVertex>& Vertices() const { return outline_.Vertices; }
    const std::vector<polygons::TCountySubPolygon>& Rings() const { return outline_.Rings; }
    // False, distance untouched, without a ball.
    bool IsWithinBoundingBall(long double lat, long double lon, float& distance);
    // Any ring, in ring order.
    bool ContainsPoint(long double lat, long double lon) const;

private:
    polygons::TCountyOutline outline_;
};

// Outlines read while one route is scanned, each county once (codes without regard to case).
class TCountyPolygonPool {
public:
    int Count() const { return static_cast<int>(polygons_.size()); }
    TCountyPolygon& At(int index) { return *polygons_[index]; }
    int IndexOf(std::string_view code) const;
    // Loads the full outline unless pooled; an outline without plane file is discarded.
    void Add(std::string_view code, const std::string& polygonDirectory);
    void Clear();
    // The balls of the counties asked about while the pool lives.
    polygons::TBallCache& Balls() { return balls_; }

private:
    std::vector<std::unique_ptr<TCountyPolygon>> polygons_;
    std::unordered_map<std::string, int> index_;  // upper-case code -> position
    polygons::TBallCache balls_;
};

// The pool of the scan in progress.
TCountyPolygonPool& CountyPolygonPool();
bool CountyPolygonInPool(const TCountyPolygonPool& pool, std::string_view code);
int IndexOfCountyPolygon(const TCountyPolygonPool& pool, std::string_view code);
void AddCountyPolygonToPool(TCountyPolygonPool& pool, std::string_view code, const std::string& polygonDirectory);
void FreeCountyPolygonPool();

// Whether the point lies in the county: pooled outline, ball prefilter, then the rings. A county
// without plane file contains nothing.
bool PointIsInCounty(std::string_view code, long double lat, long double lon, const std::string& polygonDirectory);
// The record's distance becomes the distance from the point to the edge of the county's ball (negative
// inside it); a county without plane file sorts after every other.
void UpdateDistanceToBall(polygons::TDistanceRecord& record, long double lat, long double lon,
                          const std::string& polygonDirectory);

}  // namespace gps

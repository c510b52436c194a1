// The county location at a position: county location lines ("<abbreviation>,<name>,<ball radius>,
// <distance>,<IN|OUT>") for every county whose bounding ball holds the position, a full search over
// every county or a near search over the counties found IN last time and their neighbours, and the
// name of the county the station is in. The searches keep the county polygon pool near the station.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "contests/vindle/Polyunit.h"

namespace vindle {

struct TCountyEntry {
    std::string Abbreviation;
    std::string Name;
    std::vector<std::string> Adjacent;  // abbreviations
    std::string DisplayName;            // the name with its blanks ("Kent County"); Name when none
};

// What the searches read of the open contest, and the pool they keep.
struct TCountyGeography {
    std::vector<TCountyEntry> Counties;  // the county list's order
    std::string PolygonDirectory;
    float MaxWest = 0, MaxEast = 0, MaxSouth = 0, MaxNorth = 0;
    float PlanarModelThreshold = 50.0f;
    TCountyPolygonPool Pool;
    // The counties read before that are not in the pool now: each county's files are read once.
    TParkedCountyPolygons Parked;
    bool ReprojectionGuard = false;

    void SetCounties(std::vector<TCountyEntry> counties);
    // Whether the county's bounding ball, read once from its plane file, holds the position (false
    // without plane file).
    bool BallHolds(std::string_view abbreviation, long double lat, long double lon);
    bool BallHolds(const TCountyEntry& county, long double lat, long double lon);
    // Forgets the balls looked up for the county list when the polygon directory has changed.
    void CheckBalls();
    // nullptr when the abbreviation is not in the county list (any letter case).
    const TCountyEntry* Find(std::string_view abbreviation) const;
    void Clear();

private:
    std::unordered_map<std::string, size_t> index_;
    polygons::TBallCache balls_;
    // The ball of each county of the list, looked up at its first question.
    std::vector<const polygons::TBallCache::TEntry*> countyBalls_;
    // Where each county's ball reaches, side by side for the scan of every county (a county without
    // ball reaches nothing).
    struct TBallReach {
        double Lat = 0, Lon = 0, LatReach = -1, LonReach = -1;
    };
    std::vector<TBallReach> reach_;
    std::string ballsDirectory_;
};

// One caller's search: its location lines and the last IN line its searches produced, which stands in
// when a position falls into no outline (a gap between outlines, water).
struct TCountySearch {
    std::vector<std::string> Lines;
    std::string RememberedInLine;
    float LastLatitude = 0, LastLongitude = 0;  // the station's position at the last vicinity question
};

// Refreshes the search's lines for the position: count of lines, and the name of the county the
// position is in ("" for none, "Unknown" outside the state box).
void CountyLocationOfPoint(TCountyGeography& geography, TCountySearch& search, float lat, float lon, int& count,
                           std::string& name);
// The same at full precision (the crossing searches narrow a county line down to a fraction of a metre).
void CountyLocationOfPoint(TCountyGeography& geography, TCountySearch& search, long double lat, long double lon,
                           int& count, std::string& name);
// Over every county whose ball holds the position, from outlines in memory (each county's files are
// read at its first search).
void LocateCountiesFull(TCountyGeography& geography, TCountySearch& search, long double lon, long double lat);
// Over the candidates only; when no candidate holds the position inside its outline (a jump, or a
// station entering a county from outside every outline), over every county, so that the remembered
// county stands in only where no county holds the position.
void LocateCountiesNear(TCountyGeography& geography, const std::vector<std::string>& candidates,
                        std::string_view previousAbbreviation, TCountySearch& search, long double lon,
                        long double lat);
// The IN lines' counties and their neighbours, sorted, without duplicates (any letter case).
void CollectCandidateCounties(const TCountyGeography& geography, const std::vector<std::string>& lines,
                              std::vector<std::string>& candidates);
// Several IN lines become the one of the smallest ball radius (the earliest on a tie).
void KeepSmallestInCounty(std::vector<std::string>& lines);
bool HasInCountyLine(const std::vector<std::string>& lines);

}  // namespace vindle

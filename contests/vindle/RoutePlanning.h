// A mobile station's planned county sequence: the candidate next counties from the adjacency tiers,
// the checks a loaded route file must pass, the counts the planner shows, the plan made the module's
// route, and the polygon sequence files a desktop route-map program reads.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "contests/vindle/Crossunit.h"
#include "platform/core/TStringList.h"

namespace vindle {

// The counties within so many adjacency steps of a county (by abbreviation), full names in any spelling.
using TAdjacencyLister = std::function<void(std::string_view abbreviation, TStringList& names, int tiers)>;
// The open contest's lister: the multiplier model's tiers.
TAdjacencyLister ContestAdjacency();

// Candidate rule of the planner: tier 1 unless non-adjacent counties are allowed; then kAllTiers or 1..5.
inline constexpr int kAllTiers = 0;

class TRoutePlan {
public:
    // countyNames: "<county name>=<abbreviation>" lines in table order.
    TRoutePlan(std::vector<std::string> countyNames, TAdjacencyLister adjacency);

    const std::vector<std::string>& CountyNameLines() const { return lines_; }
    const std::vector<std::string>& Names() const { return names_; }
    // The abbreviation as the table holds it; case and white space (blanks, tabs, CR, LF) ignored; "" unknown.
    std::string AbbreviationOf(std::string_view name) const;
    // The table's spelling of a name; "" when it is none of the table's.
    std::string TableNameOf(std::string_view name) const;

    // Sorted, each once, in the table's spelling; empty for an unknown county.
    std::vector<std::string> ListCandidateCounties(std::string_view county, bool allowNonAdjacent, int tiers) const;
    // The county is among the tier-1 candidates of the other.
    bool IsAdjacentTo(std::string_view county, std::string_view other) const;
    // True when the names (already reduced to letters and dots) form a route; otherwise message says why
    // (empty for an empty list: the caller's message follows).
    bool ValidateRouteNames(const std::vector<std::string>& names, bool allowNonAdjacent, std::string& message) const;

private:
    int IndexOf(std::string_view name) const;
    std::vector<std::string> lines_, names_, abbreviations_;
    std::vector<std::string> sortedNames_;  // the "ALL" candidates, sorted once
    std::unordered_map<std::string, int> byName_;
    TAdjacencyLister adjacency_;
};

// "Unique Counties" (names counted once, case ignored) and "County Changes" (rows - 1, 0 when empty).
int CountUniqueCounties(const std::vector<std::string>& rows);
int CountCountyChanges(const std::vector<std::string>& rows);

// Route files and the route restart file: one county name a line.
bool WriteRouteFile(const std::string& path, const std::vector<std::string>& names);
// Each line reduced to its letters and dots; false when the file cannot be read.
bool ReadRouteFile(const std::string& path, std::vector<std::string>& names);

// The route and crossings the planned route becomes: names without white space, upper-cased, and one
// position-less crossing "<from>-<to>" per county change.
void ApplyPlannedRoute(const std::vector<std::string>& plannedRoute, const TRoutePlan& plan,
                       std::vector<std::string>& moduleRoute, std::vector<TCountyCrossing>& moduleCrossings);

// One polygon file per county, numbered from 1, without the outline's separator lines; the folder's
// earlier "<prefix>*.txt" files go first. Counties whose polygon file can't be read are listed as missing.
struct TPolygonSequence {
    bool FolderReady = false;
    std::string Folder;                 // ends in "/"
    std::vector<std::string> Files;     // full paths in route order
    std::vector<std::string> Missing;   // abbreviations without a polygon file
};
TPolygonSequence WritePolygonSequence(const std::string& folder, const std::string& prefix,
                                      const std::string& polygonDirectory,
                                      const std::vector<std::string>& abbreviations);
// The one message naming the counties left out for want of a polygon file ("" when none).
std::string MissingPolygonsMessage(const std::vector<std::string>& missing);

}  // namespace vindle

// The crossing searches on a planned drive: the county-line search (with the per-county time
// estimates of the trip) and the grid-line search. Each validates the KML path against the state box,
// refines it into short steps, walks it and narrows each change of county or grid square down by
// halving the step; the crossings go to a file as crossing lines.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contests/vindle/Pathmethods.h"

namespace vindle {

// One crossing found on the walk.
struct TFoundCrossing {
    std::string From, To;
    double Latitude = 0, Longitude = 0;
    float Mile = 0;
};

// What both searches share: files, state box, progress, validation, refinement and the walk.
class TPathCrossingSearch {
public:
    // Told of each crossing as it is found: its line and the time since the start ("nn:ss").
    using TProgress = std::function<void(const std::string& line, const std::string& elapsed)>;

    void SetProgress(TProgress progress) { progress_ = std::move(progress); }
    void SetStateBox(float north, float south, float east, float west);
    void SetStartTime(TDateTime start) { startTime_ = start; }
    bool IsInsideStateBox(double lat, double lon) const;

    // Writes the validated path (a small KML document of the input's in-box points); true when no
    // point lies outside the box. The input file is only read.
    bool ValidatePath();
    int GetValidPointCount() const { return validCount_; }
    int GetInvalidPointCount() const { return static_cast<int>(invalid_.size()); }
    std::string GetInvalidPoint(int index) const;
    bool SaveInvalidPoints(const std::string& file) const;
    bool SaveValidatedPath(const std::string& file) const;
    // Writes the refined path: one "latitude,longitude" a line, no step longer than the split length.
    void RefinePath();
    const std::vector<std::string>& CrossingLines() const { return lines_; }
    const std::vector<TFoundCrossing>& Crossings() const { return found_; }

protected:
    enum class TKind { County, Grid };
    TPathCrossingSearch(TKind kind, std::string input, std::string validated, std::string refined,
                        std::string crossings);
    // Walks the refined path; false when it can't be read.
    bool Walk(const std::function<std::string(double lat, double lon)>& label, bool useStartPoint);
    std::string FormatCrossing(const TFoundCrossing& c) const;
    void SaveCrossings();

    TKind kind_;
    std::string input_, validated_, refined_, crossingsFile_;
    float north_ = 0, south_ = 0, east_ = 0, west_ = 0;
    TProgress progress_;
    TDateTime startTime_ = 0;
    double startLat_ = 0, startLon_ = 0;
    std::vector<std::string> invalid_;
    int validCount_ = 0;
    std::vector<TFoundCrossing> found_;
    std::vector<std::string> lines_;
};

// A crossing straight back, or on into a third county, within 0.05 mile of the one before folds into
// it: back and forth cancels, X-Y then Y-Z becomes X-Z at the later place, so the crossings still chain.
void ThinCrossings(std::vector<TFoundCrossing>& crossings);

// The county-line search.
class TCrossingLocator : public TPathCrossingSearch {
public:
    TCrossingLocator(const std::string& input, const std::string& validated, const std::string& refined,
                     const std::string& crossings, const std::string& estimates, const TCountyGeography& geography);

    void SetStartPoint(double lat, double lon);
    // "since <n> of the total <m> lat/lon points in your input are invalid for this contest."
    std::string FormatInvalidSummary() const;
    void LocateCrossings();
    float GetFirstCrossingMile() const { return firstMile_; }
    float GetLastCrossingMile() const { return lastMile_; }

    // Per-county time estimates of the trip.
    void SetTimingParameters(int averageSpeed, int minimumMinutes);
    void SetComputeTimes(bool on) { computeTimes_ = on; }
    void SetFirstCountyMiles(float miles) { firstCountyMiles_ = miles; }
    void SetEstimatesFile(const std::string& file) { estimatesFile_ = file; }
    void EstimateCountyTimes();
    // The estimates of the given crossings, in path order.
    void EstimateCountyTimes(const std::vector<TFoundCrossing>& crossings);
    void AddCountyMiles(const std::string& county, float from, float to);
    bool WriteTimeEstimates() const;
    int GetTotalStopMinutes() const { return totalStopMinutes_; }
    const std::vector<TCountyTimeEstimate>& Estimates() const { return estimates_; }

private:
    std::unique_ptr<TPathGeography> where_;
    std::string estimatesFile_;
    std::vector<TCountyTimeEstimate> estimates_;
    int averageSpeed_ = 0, minimumMinutes_ = 0;
    bool computeTimes_ = false;
    int totalStopMinutes_ = 0;
    float firstMile_ = -1.0f, lastMile_ = -1.0f, firstCountyMiles_ = -1.0f;
};

// The grid-line search: the same walk over four-character grid squares.
class TGridCrossingLocator : public TPathCrossingSearch {
public:
    TGridCrossingLocator(const std::string& input, const std::string& validated, const std::string& refined,
                         const std::string& crossings);
    void LocateCrossings();
};

}  // namespace vindle

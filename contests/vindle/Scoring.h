// QSO points, the claimed score with its parts, the score adjustment lines and the county details
// grid, computed from the band counts, the multipliers, the bonus lists and the scoring records.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vindle {

// The parts of the claimed score of the general rule.
struct TScoreParts {
    int CwPoints = 0, PhPoints = 0, RyPoints = 0;
    int Multipliers = 0;  // m' of the general rule
    int Bonus = 0;
    int Total = 0;
};

// Counts one logged or replayed QSO (the dupe-check key, the band in metres, the mode).
void AddQsoPoints(const std::string& entry, const std::string& band, const std::string& mode, bool dupe);
int TotalScore();
TScoreParts ScoreParts();
// The multiplier count of the score (bonus stations and activation multipliers included).
int ScoreMultipliers();
int PointsOnMode(int modeCode);
std::vector<std::string> ScoreAdjustmentLines();
void ClearScore();

// The county details grid: header row, one row per county record, the totals row; the marked row is
// the current county's (or the last county row).
struct TCountyDetails {
    std::vector<std::vector<std::string>> Rows;
    int MarkedRow = 0;
    std::string ExportFile, ExportFolder;
};
TCountyDetails BuildCountyDetails();
// The county details window registers itself here; without it the grid is built and not shown.
void SetCountyDetailsViewer(std::function<void(const TCountyDetails&)> viewer);

}  // namespace vindle

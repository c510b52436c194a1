// What the GPS displays of the main window decide, as plain functions: the blink of the next-crossing
// panel, the next-county texts, the vicinity grid and its trends, the county results and the GPS records.
#pragma once

#include <string>
#include <utility>
#include <vector>

// A panel's colours by name ("green", "red", ...), as the window paints them.
struct TPanelPaint {
    std::string Background, Text;
    bool operator==(const TPanelPaint&) const = default;
};

// One 500 ms step of the next-crossing panel from its text and current background.
TPanelPaint NextCrossingBlink(bool alarmOn, const std::string& text, const std::string& background);

// The advisory panel: "Advisory Disabled" while county detection is off, else by the advisory mode.
TPanelPaint AdvisoryPanelPaint(int mode, bool detectionDisabled, std::string& text);

// The crossing-alert panel for a miles text: shown unless "N/A"; an alert (red, the fast update rate)
// only for a number below the alert range. A text that is no number is no alert.
struct TCrossAlert {
    bool Visible = false, Alert = false;
};
TCrossAlert CrossAlertFor(const std::string& miles, int alertRange);

// The time labels of the next county: lblMinsToCty, and pnTimeToNext when it changes ("" keeps it).
struct TNextCountyTimes {
    std::string MinsToCty, TimeToNext;
};
TNextCountyTimes NextCountyTimeTexts(const std::string& countyTime, double closingSpeed, int speedLimit,
                                     const std::string& timeToNext);
// "12H" for 12 hours, cut to 3 characters; "" when the hours are "0" (the label is hidden).
std::string HoursInCountyText(const std::string& hours);
// The county after the first "-" of a crossing text, up to a second "-", at most 7 characters.
std::string NextCountyOfCrossing(const std::string& crossing);
// "NEW ABCD NEW ABCD", every step cut to 21 characters.
std::string NewCountyAnnouncement(const std::string& county);

// The goal-pace colour of N minutes needed against T minutes to the next line.
std::string GoalPaceColour(int minutesNeeded, int minutesToNext);

// The county results rows ("Time in Cty" .. "Suggest Speed"); an empty value keeps the shown one.
struct TCountyResults {
    std::string Rows[8];
    bool Pace = false;  // ShowGoalPace(MinutesToGoal, MinutesToNext) is due
    int MinutesToGoal = 0, MinutesToNext = 0;
};
TCountyResults ComputeCountyResults(const std::string& time, int qsos, int goal, const std::string& minsToCtyLabel,
                                    const std::string& minutesToNext, const std::string& speedText);

// One vicinity entry "abbrev,full name,radius,miles,IN|OUT".
struct TVicinityEntry {
    std::string County, InOut;
    double Ratio = 0;
};
TVicinityEntry ParseVicinityEntry(const std::string& line);
// Rows 1..5 of the you-are-in grid (county, "IN"/"OUT", ratio with two decimals): the inside county
// first (the last "IN" entry), then up to four outside counties in list order.
std::vector<std::vector<std::string>> YouAreInRows(const std::vector<TVicinityEntry>& entries);
// Trend codes "county,code" against each county's unrounded ratio of the previous refresh (1 grew,
// 0 same, 2 fell); counties not seen before get none. The previous ratios become the entries'.
std::vector<std::string> VicinityTrends(const std::vector<TVicinityEntry>& entries,
                                        std::vector<std::pair<std::string, double>>& previous);

// The search summary "[county time][miles minutes next]", at most 44 characters.
std::string SearchSummaryText(const std::string& county, const std::string& minsToCty, const std::string& milesToCty,
                              const std::string& nextCrossing);

// Appends a piece to a record as far as it fits within limit characters.
void AppendWithin(std::string& record, const std::string& piece, size_t limit);

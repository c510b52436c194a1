// The statistics reports of the contest modules: band rows, the band score summary, the multiplier
// breakdown, QSOs by location, unique calls, call lengths, hourly rates, best 60/30/10 minute rates and
// one-minute rates. One component serves every module; what a module shows differently is an option.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "contestframework/Rateanalyzer.h"

namespace cfw {

// The reports in the order "Process/Save" writes them.
enum TStatReport {
    srBandScore,
    srMultBreakdown,
    srPointsBreakdown,
    srQsosByLocation,
    srUniqueCalls,
    srCallLength,
    srHourlyRate,
    srSixtyMinRates,
    srOneMinRates,
    srReportCount
};

// Check box caption of a report ("Band/Score Summary" ...).
std::string StatReportCaption(TStatReport report);

// What the final score of the band score summary multiplies the points by.
enum TScoreMults { smRowMults, smDistinctCalls, smPowerMultiplier,
                   smAllRowMults };  // both multiplier lists of the rows, shown or not

// Continent code of a call (1 NA, 2 SA, 3 EU, 4 AS, 5 AF, 6 OC, 0 unknown).
using TCallContinent = std::function<int(std::string_view call)>;

class TStatisticsReports;
// The points of one QSO line, as the module scores it.
using TLinePoints = std::function<int(const TQsoLine& line)>;
// A module's own writer of a report: the report's text for the log the reports read.
using TOwnReport = std::function<std::string(TStatisticsReports& reports)>;

struct TStatisticsOptions {
    // The dialog's caption and fixed size (0: the size of the eight- or six-report form).
    std::string DialogCaption = "Statistics Selection Dialog";
    int DialogWidth = 0;
    int DialogHeight = 0;
    // The reports the dialog offers, in the order of its check boxes.
    std::vector<TStatReport> Reports = {srBandScore,  srMultBreakdown, srQsosByLocation, srUniqueCalls,
                                        srCallLength, srHourlyRate,    srSixtyMinRates,  srOneMinRates};
    // Words of the module's log-view "QSO:" line (counted from 1); a QSO line with fewer words is
    // skipped and counted by every report but the best-rate one.
    int LogWords = 13;
    int CallWord = 11;         // worked call of the band reports (first 12 characters)
    int CallWordFromEnd = 3;   // worked call of the unique-call and call-length reports
    int MultWord = 13;         // multiplier of the band score summary
    int MultWidth = 10;
    // The multiplier breakdown's word; 0 takes the last word of the line.
    int BreakdownWord = 0;

    // ---- band score summary ----
    std::vector<std::string> BandScoreRows = {"160CW", "80CW", "40CW", "20CW", "15CW", "10CW",
                                              "160PH", "80PH", "40PH", "20PH", "15PH", "10PH"};
    // Rows used instead when the contest name holds "Open" (none: the rows above always).
    std::vector<std::string> OpenContestRows;
    int CwPoints = 1;  // points of a call new to a row
    int PhPoints = 1;
    // The points of a call new to a row from its line, in place of CwPoints and PhPoints.
    TLinePoints LinePoints;
    bool PointsColumn = false;
    std::string MultHeader = "   Mults";
    int MultColumnWidth = 10;
    // A second multiplier column: the texts that are not letters alone (zones), beside the letters-only ones.
    bool ZonesColumn = false;
    // A multiplier of a QSO on a band or mode without a row goes to the first row.
    bool UnrowedMultOnFirstRow = false;
    // Only a multiplier of letters alone is counted (others never are); false counts every text.
    bool MultsLettersOnly = true;
    // A multiplier counts once per band (on the row of its first mode) instead of once in the log.
    bool MultOncePerBand = false;
    // Digital lines ("RY", "DG") count on their band's CW row, where a contest scores them.
    bool DigitalOnCwRows = false;
    TScoreMults ScoreMults = smRowMults;
    int PowerMultiplier = 1;
    bool EmptyLineBeforeScore = false;

    // ---- multiplier breakdown ----
    std::string BreakdownTitle = "Multiplier Breakdown";
    std::string BreakdownRawCaption = "  Raw Mults:  ";
    std::string BreakdownTrueCaption = "  True Mults: ";  // "" writes no true count
    std::string BreakdownListCaption = "Raw Mults: Band-Mult";

    // ---- QSOs by location ----
    std::vector<std::string> LocationRows = {"80CW", "40CW", "20CW", "80PH", "40PH", "20PH"};
    // Columns SA, EU, AF, AS and OC of their own instead of one DX column.
    bool ContinentColumns = false;
    TCallContinent CallContinent;
    std::string LocationNote = "Note: No location was found for the following callsigns";

    // ---- hourly rates ----
    int Hours = 12;
    std::string HourlyTitle = "Hourly Rate Summary (QSOs)";
    std::string HourlyHeader = "  HR       160       80       40       20       15       10       HR ";
    int HourRowFirstWidth = 10;  // the 160 m column of an hour's row
    int TotalsFirstWidth = 8;
    int DayFirstWidth = 9;
    bool HourlySumColumn = true;  // the "Totals" and "Day" lines end with their overall total
    std::vector<int> HourBands = {160, 80, 40, 20, 15, 10};
    // The table starts on this weekday (1 Sunday .. 7 Saturday) of the first QSO at this hour; a first
    // QSO on the next day starts it on the day before when HourlyNextDayToo.
    int HourlyStartDay = 7;
    int HourlyStartHour = 18;
    bool HourlyNextDayToo = true;
    bool HourlyPoints = false;    // each cell "QSOs/points" (the points by LinePoints)
    bool HourlyDayLines = true;   // the "Day 1" and "Day 2" lines

    // ---- one-minute rates ----
    // Base of the productive-minutes share; 0 writes no "Total productive minutes" line.
    int ContestMinutes = 720;

    // A module's own version of a report, or a report the component has no writer of.
    std::map<TStatReport, TOwnReport> OwnReports;
};

// The component as the QSO party modules show it (eight reports, received location as multiplier).
TStatisticsOptions PartyStatisticsOptions();
// Worked calls as multipliers: six reports, CW rows only with a points column, the score's
// multipliers the distinct calls of the log, no productive-minutes line.
TStatisticsOptions CallMultStatisticsOptions();
// Field Day: 15-word lines, two points a CW call, sections once per band, power times points,
// continent columns, a 24-hour table and a 1440-minute contest.
TStatisticsOptions FieldDayStatisticsOptions(int powerMultiplier);

// The US call rule of the reports: a call-sign shape beginning K, N or W, or A followed by A to L.
bool IsUSCall(std::string_view call);

// One band and mode row of the band reports.
class TBandScore {
public:
    explicit TBandScore(std::string name) : Name(std::move(name)) {}

    // The row's key of a QSO: the band of the frequency's leading number and the mode, cut to 7.
    static std::string KeyOf(std::string_view frequency, std::string_view mode);
    bool Accepts(std::string_view key) const;
    // Files the call when the QSO's key is this row's: raw count, and points for a call new to the row.
    bool AddQso(std::string_view key, std::string_view call, int points);
    // Files the call under its location class (and under no location for an unknown continent).
    void AddLocation(std::string_view call, const TCallContinent& continent);
    bool HasMult(std::string_view mult) const;
    void AddMult(std::string_view mult, bool lettersOnly);
    bool IsCwRow() const { return Name.find("CW") != std::string::npos; }
    bool IsPhRow() const { return Name.find("PH") != std::string::npos; }
    int LocatedQsoCount() const;

    std::string Name;
    int RawCalls = 0;
    TNoCaseCountSet ValidCalls;
    int Points = 0;
    TNoCaseSet Mults, OtherMults;
    // US, VE, NA, SA, EU, AF, AS, OC.
    TNoCaseCountSet Classes[8];
    TNoCaseSet NoLocationCalls;
};

// The report writers over one log. Each appends its report to the file it is given (CR LF lines) and
// never truncates it; a file that cannot be opened receives nothing.
class TStatisticsReports {
public:
    TStatisticsReports(std::string logFile, TStatisticsOptions options, std::string contestName = "");

    void Write(TStatReport report, const std::string& outFile);
    void WriteBandScoreSummary(const std::string& outFile);
    void WriteMultBreakdown(const std::string& outFile);
    void WriteQsosByLocation(const std::string& outFile);
    void WriteUniqueCalls(const std::string& outFile);
    void WriteCallLengths(const std::string& outFile);
    void WriteHourlyRates(const std::string& outFile);
    // Shows "Error: File is not a valid log file for this process" for a log without QSO lines.
    void WriteBestRates(const std::string& outFile);
    void WriteOneMinuteRates(const std::string& outFile);

    // The text of one report (what Write appends); empty for the best rates of a log without QSO lines.
    std::string ReportText(TStatReport report);
    // The most QSO lines that one report of this object could not read (short lines, unreadable dates).
    int SkippedLines() const { return skipped_; }
    const TStatisticsOptions& Options() const { return options_; }
    const std::string& LogFile() const { return logFile_; }

    // Every QSO line with the log line's words; shorter ones are counted.
    void ForEachFullLine(const std::function<void(const TQsoLine&)>& fn, int& skipped) const;
    void NoteSkipped(int skipped);
    // The points of a call new to a row.
    int QsoPoints(const TBandScore& row, const TQsoLine& line) const;

private:
    std::vector<std::string> BandScoreRowNames() const;
    std::string BandScoreSummary();
    std::string MultBreakdown();
    std::string QsosByLocation();
    std::string UniqueCalls();
    std::string CallLengths();
    std::string HourlyRates();
    std::string BestRates();
    std::string OneMinuteRates();
    TNoCaseCountSet CallList();

    std::string logFile_;
    TStatisticsOptions options_;
    std::string contestName_;
    int skipped_ = 0;
};

// The pieces the report writers, the component's and a module's own, lay their tables out with.
std::string ReportLine(const std::string& text);       // the text and the report's line end
std::string ReportUnderline(const std::string& header); // a line of "_" as long as the header
std::string ReportNumber(long long n, int width);       // right-aligned in width, a wider one whole
int BandOfFrequencyWord(std::string_view frequency);  // the band in metres of a frequency word in kHz
// The rows a band report shows: the CW rows only when they hold a valid QSO, the PH rows likewise.
int TotalValidQsos(const std::vector<TBandScore>& rows, bool cw);
bool RowShown(const TBandScore& row, int cwTotal, int phTotal);

// Appends text to the file; false when it cannot be opened.
bool AppendReportText(const std::string& path, const std::string& text);
// The first hour of the hourly table: Saturday 18:00 UTC of the first QSO's weekend (as minutes of
// the day count); 0 for a first QSO on Monday to Friday or without a readable first QSO line.
int64_t FirstContestHour(const std::string& logFile);
// The same by the options' start day and hour.
int64_t FirstContestHour(const std::string& logFile, const TStatisticsOptions& options);

}  // namespace cfw

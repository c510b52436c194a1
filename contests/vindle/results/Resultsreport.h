// The results report of a state QSO party log: for a station inside the state the statistics of each
// county it operated from, for a station outside the counties it worked; stations, multipliers worked
// and needed, and the minutes with QSOs. Built from a log whose "HDR:" line names its columns.
#pragma once

#include <string>
#include <vector>

namespace vindle {

struct TReportCounty {
    std::string Abbreviation;
    std::string Name;  // full name
};

// What the contest gives the report.
struct TResultsSetup {
    std::vector<TReportCounty> Counties;  // in the contest's order
    int ActivationQsos = 0;
    int ActivationPoints = 0;
    int MobileCountyLimit = 0;
    int MultType = 0;                           // 0 QTH, 1 QTH_band, 2 QTH_mode, 3 QTH_band+mode
    std::vector<std::string> PrimaryMultNames;  // the counters of the "needed" sections
};

struct TInsideSections {
    bool CountyStats = false, HourlyRateEachCty = false, NumQsoEachStation = false, NumStnsInside = false,
         StationsMoreHalf = false, MultSum = false, MultNeedSum = false, NonProductive = false;
};

struct TOutsideSections {
    bool NumQsoEachCty = false, MissedCounties = false, NumQsoEachStn = false, NumCtyEachStn = false,
         NumStnsOutside = false, MultSum = false, MultNeedSum = false, NonProductive = false;
};

struct TResultsOptions {
    bool Inside = true;
    int TableForm = 0;  // TTableForm
    TInsideSections InsideSections;
    TOutsideSections OutsideSections;
};

struct TResultsReport {
    std::vector<std::string> Lines;
    std::string Error;  // why there is no report: the log cannot be read or has no "HDR:" line
};

TResultsReport BuildResultsReport(const std::string& sourcePath, const TResultsSetup& setup,
                                  const TResultsOptions& options);
// The same over the log's text.
TResultsReport BuildResultsReportOfText(const std::string& text, const TResultsSetup& setup,
                                        const TResultsOptions& options);

}  // namespace vindle

// The summary sheet command (see Summarysheet.h).
#include "contests/vindle/results/Summarysheet.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/results/Sumlib.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

// Appends the contest year and the multiplier counts to the summary data file, then makes one
// `TTallet` run that adds the county, state and province lines and opens the summary module. The
// run sits in a static holder, so `PrepareSummarySheet` can release and free it after
// `RunSummarySheet` has returned. The command reaches the menu through a registration made during
// static initialisation.
constexpr const char* kSummaryDataName = "zzzTallet.txt";

// The run between its start and its release; a run left from before is freed by the next.
std::unique_ptr<TTallet>& CurrentRun()
{
    // Returned by reference, so callers replace or reset the holder itself. It is empty until a
    // run is made, which callers must allow for.
    static std::unique_ptr<TTallet> run;
    return run;
}

// Abbreviation "=" name lines sorted, each once.
std::vector<std::string> SortedOnce(const TStringList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    // `std::unique` drops only neighbouring equals, so the sort has to come first. Lines are
    // compared byte by byte; two that differ in case both stay.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

bool RunSummarySheet(const std::string& logsFolder)
{
    const TContestDefinition& d = State().Def;
    if (!FileExists(d.SummaryTemplate)) {
        ShowMessage("Cannot find template file " + d.SummaryTemplate);
        return false;
    }
    // Freed before the new run is built; assignment alone would construct the new run while the
    // old one still existed.
    CurrentRun().reset();
    CurrentRun() = std::make_unique<TTallet>(d.SummaryDllFile, kSummaryDataName, d.SummaryTemplate,
                                             d.ContestShortName, logsFolder, State().LogFile);
    TTallet& run = *CurrentRun();
    // Every county of the state as abbreviation "=" full name, in the order of the full names.
    TStringList abbreviations;
    State().Mults.ListCountyNames(abbreviations);
    // The full name comes first in the pair because pairs sort by their first member; the
    // abbreviation breaks ties. {"Adams", "ADAM"} is then written as "ADAM=Adams".
    std::vector<std::pair<std::string, std::string>> counties;
    for (int i = 0; i < abbreviations.Count(); ++i)
        counties.emplace_back(State().Mults.GetCtyFullNameFromAbbrev(abbreviations[i]), abbreviations[i]);
    std::sort(counties.begin(), counties.end());
    for (const auto& [name, abbreviation] : counties) run.AddCounty(abbreviation + "=" + name);
    run.WriteCounties();
    TStringList states, provinces;
    State().Mults.ListAreaMultNames(states);
    for (const std::string& line : SortedOnce(states)) run.AddUSState(line);
    run.WriteUSStates();
    State().Mults.ListCanadaMultNames(provinces);
    for (const std::string& line : SortedOnce(provinces)) run.AddCanProvince(line);
    run.WriteCanProvinces();
    switch (run.Open()) {
        case 0:
            return true;
        case 1:
            ShowMessage("Failure opening summary data while instantiating SumLib");
            return false;
        case 2:
            ShowMessage("Failure opening summary data while opening SumLib");
            return false;
        case kTalletRunFailed:
            return false;  // the module said why
        default:
            ShowMessage("Unknown error opening summary data");
            return false;
    }
}

}  // namespace

void PrepareSummarySheet()
{
    const TContestDefinition& d = State().Def;
    // Matches the marker anywhere in the template name, case-sensitively, and leaves before the
    // data file is touched.
    if (d.SummaryTemplate.find("NOT_REQUIRED") != std::string::npos) {
        ShowMessage("Cabrillo-formatted logs do not require a summary sheet in this QSO party");
        return;
    }
    const std::string logsFolder = IncludeTrailingPathDelimiter(NormalizePath(d.LogsFolder));
    int year = 0, month = 0, day = 0;
    DecodeDate(NowLocal(), year, month, day);
    char yearText[8];
    std::snprintf(yearText, sizeof yearText, "%04d", year);
    const auto& mults = State().Mults;
    const std::string dataPath = logsFolder + kSummaryDataName;
    AppendLine(dataPath, std::string("CONTEST_YEAR=") + yearText);
    AppendLine(dataPath, "NUM_MULTS_STATES=" + std::to_string(mults.AccumulatorStatesCount()));
    AppendLine(dataPath, "NUM_MULTS_CANADA=" + std::to_string(mults.CanadaMultTally()));
    AppendLine(dataPath, "NUM_MULTS_DX=" + std::to_string(mults.DxMultTally(mults.StateTag())));
    if (!RunSummarySheet(logsFolder)) ShowMessage("Failure opening TheSummaryData");
    // No run exists when the template was missing. A run whose `Open` failed is still released
    // here.
    if (CurrentRun()) CurrentRun()->Release();
    CurrentRun().reset();
}

namespace {
// The constant exists so that its initialiser runs at program start and registers the command.
const bool registered = [] {
    SetMenuService("PrepareSummarySheet", [](TMenuCall&) { PrepareSummarySheet(); });
    return true;
}();
}  // namespace

}  // namespace vindle

// The results report (see Resultsreport.h).
#include "contests/vindle/results/Resultsreport.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "contestframework/Bands.h"
#include "contestframework/BonusRecords.h"
#include "contestframework/CsvLogRecords.h"
#include "contestframework/FwText.h"
#include "contests/vindle/ScoringRecords.h"
#include "contests/vindle/results/Countytable.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"

namespace vindle {
namespace {

// Builds the report in one pass over the log's lines followed by a writing phase.
// BuildResultsReport reads the file, BuildResultsReportOfText splits it and finds the column
// header, and then InsideReport or OutsideReport parses each QSO line. Both feed the same
// collectors, held in TGathered, for stations, minutes, multipliers and needed multipliers, and
// keep their own county records beside them. Only when the pass is over are the records sorted and
// the chosen sections appended, in the fixed order of the code.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// A mode that is not recognised counts as code 0, the slot the needed sections read as CW. This
// also keeps a negative number from being used as an index into the counters.
int ModeCodeOf(const std::string& mode)
{
    const int m = cfw::StrictModeCode(mode);
    return m < 0 ? 0 : m;
}

std::string Counted(const std::string& name, int count) { return name + "(" + std::to_string(count) + ")"; }

// The first QSO of each multiplier, in log order, found by its first 15 characters without case.
class TMultList {
public:
    // The insert into seen_ is the test for a repeat: it fails when the shortened upper-case key
    // is known, and the earlier QSO stays. The time is cut to 4 characters, so 183045 is kept as
    // 1830.
    void Add(const std::string& mult, const std::string& date, const std::string& time, const std::string& call)
    {
        if (!seen_.insert(UpperCase(cfw::Bounded(mult, 15))).second) return;
        items_.emplace_back(mult, date, cfw::Bounded(time, 4), call);
    }
    const std::vector<cfw::TMultQso>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<cfw::TMultQso> items_;
    // Holds the shortened upper-case keys, while items_ keeps each multiplier as it was given.
    std::unordered_set<std::string> seen_;
};

// The counters of the "needed" sections: one per primary multiplier name, sorted, each once.
class TNeedCounters {
public:
    // The sorted list puts the names in order and removes repeats before any counter is made, so
    // the sections come out sorted without further work.
    TNeedCounters(const std::vector<std::string>& names)
    {
        TStringList sorted;
        sorted.SetSorted(true);
        sorted.SetDuplicates(dupIgnore);
        for (const auto& name : names) sorted.Add(name);
        for (const auto& name : sorted) {
            // The size before the append is the position of the counter added next. Positions are
            // stored instead of pointers because the vector may move its elements as it grows.
            index_.emplace(UpperCase(cfw::Bounded(name, 6)), counters_.size());
            counters_.emplace_back(name);
        }
    }
    // A location that is not among the primary multipliers is passed over without a trace. The
    // mode code indexes the counter directly, so it must come from ModeCodeOf.
    void Count(const std::string& qth, int modeCode, const std::string& call, int band)
    {
        auto it = index_.find(UpperCase(qth));
        if (it == index_.end()) return;
        TMultsCounter& counter = counters_[it->second];
        ++counter.Count[modeCode];
        counter.Entries.Add(call + "-" + std::to_string(band));
    }
    // Slot 0 is CW and slot 1 is PH. A multiplier worked in both or in neither is in no list:
    // counts of 3 and 0 put it under needed on PH, 3 and 1 leave it out.
    void Lines(std::vector<std::string>& out) const
    {
        out.push_back(" ");
        out.push_back("Here is a summary of mults worked on CW and needed on PH");
        for (const auto& c : counters_)
            if (c.Count[0] > 0 && c.Count[1] == 0) out.push_back(cfw::Bounded(c.Text(), 206));
        out.push_back(" ");
        out.push_back("Here is a summary of mults worked on PH and needed on CW");
        for (const auto& c : counters_)
            if (c.Count[1] > 0 && c.Count[0] == 0) out.push_back(cfw::Bounded(c.Text(), 206));
    }

private:
    std::vector<TMultsCounter> counters_;
    std::unordered_map<std::string, size_t> index_;
};

// What both reports gather besides their county records.
struct TGathered {
    TStationStatList Stations;
    // One key of date and time for each minute with a QSO; the set makes several QSOs in the same
    // minute count once.
    std::unordered_set<std::string> Minutes;
    TMultList CountyMults, OtherMults;
    // Null unless the needed section is wanted, so the pointer itself is the flag tested in the
    // pass and again when writing.
    std::unique_ptr<TNeedCounters> Counters;
};

// The pointers lead into the station list, so this may run only after the last QSO has been
// counted and the list must outlive the result.
std::vector<const TStationStat*> StationsByQsoCount(const TStationStatList& stations)
{
    std::vector<const TStationStat*> list;
    for (int i = 0; i < stations.Count(); ++i) list.push_back(&stations[i]);
    SortStationsByQsoCount(list);
    return list;
}

void StationLines(const std::vector<const TStationStat*>& stations, std::vector<std::string>& out)
{
    for (const TStationStat* s : stations) out.push_back(Counted(s->Call, s->QsoCount()));
}

void MinuteLines(const TGathered& g, std::vector<std::string>& out)
{
    out.push_back(" ");
    out.push_back("Here is the number of minutes with at least one QSO:" + std::to_string(g.Minutes.size()));
}

void MultEntryLines(const TMultList& list, std::vector<std::string>& out)
{
    for (const auto& qso : list.Items()) out.push_back(cfw::FormatMultQso(qso, 44));
}

void MultSummaryHead(int total, std::vector<std::string>& out)
{
    out.push_back(" ");
    out.push_back("Here is a summary of the multipliers worked including the date, time, and call worked");
    out.push_back("Total Mults = " + std::to_string(total));
    out.push_back(" ");
}

// The county names list as the QSO record's multiplier key reads it: "abbreviation=full name".
TStringList CountyNamesList(const TResultsSetup& setup)
{
    // Each entry has the form KEN=Kent. The list is built once before the pass and handed to
    // MultKey for each QSO.
    TStringList list;
    for (const auto& county : setup.Counties) list.Add(county.Abbreviation + "=" + county.Name);
    list.SetSorted(true);
    return list;
}

// A county record is made at the first QSO sent from that county, so the records stand in order of
// first activation and counties not visited have none. A later return to the county continues the
// same record.
TResultsReport InsideReport(const std::vector<std::string>& lines, const cfw::TDataColumnInCSV& columns,
                            const TResultsSetup& setup, const TInsideSections& want, int form)
{
    TResultsReport report;
    TGathered g;
    if (want.MultNeedSum) g.Counters = std::make_unique<TNeedCounters>(setup.PrimaryMultNames);
    const TStringList countyNames = CountyNamesList(setup);
    std::unordered_map<std::string, std::string> nameOf;
    // Keys are upper case here and at the lookup, so the log may write an abbreviation in either
    // case.
    for (const auto& county : setup.Counties) nameOf.emplace(UpperCase(county.Abbreviation), county.Name);

    std::vector<TCountyStat> counties;
    std::unordered_map<std::string, size_t> countyIndex;
    int remembered = -1;  // the county of the previous QSO; none after a QSO that made a record
    cfw::TCSVDupestoreSec qso;
    std::string mult;
    for (const std::string& raw : lines) {
        const std::string line = Trim(raw);
        if (line.empty() || line.find("QSO:") == std::string::npos) continue;
        qso.Clear();
        qso.ParseLine(line, columns);
        const double t = qso.QsoDateTime().Val;
        if (t == 0) continue;  // a QSO without a readable date and time has no place in the passes
        const std::string key = UpperCase(qso.GetSentQth());
        auto found = countyIndex.find(key);
        if (found == countyIndex.end()) {
            // An abbreviation the contest does not list still gets a record, with an empty full
            // name.
            auto name = nameOf.find(key);
            // The record starts with a count of 1 and with this QSO's time and call, so AddQso is
            // not called for the QSO that creates it.
            counties.emplace_back(name == nameOf.end() ? std::string() : name->second, qso.GetSentQth(), 1,
                                  setup.ActivationQsos, setup.ActivationPoints, t, qso.GetRcvdCall());
            countyIndex.emplace(key, counties.size() - 1);
            // No index equals -1, so the next QSO counts as a change of county even if it is in
            // the same one. For KEN, KEN, KEN, SUS, KEN the first and fourth create records, the
            // second and fifth are marked changed and the third is not.
            remembered = -1;
        } else {
            const int index = static_cast<int>(found->second);
            TCountyStat& county = counties[found->second];
            const bool changed = index != remembered;
            county.AddQso();
            county.UpdateInitialRate(t, changed);
            county.UpdatePassIntervals(t, changed);
            county.UpdateLongestGap(t, changed);
            // Set after the three updates, so that during them the record still holds the time of
            // the county's previous QSO.
            county.LastQsoTime = t;
            remembered = index;
        }
        const std::string& utc = qso.GetUtc();
        // The last two characters, the seconds, are cut off, so 183045 and 183010 fall together as
        // 1830. The length test keeps a shorter time from making the subtraction wrap around.
        g.Minutes.insert(qso.GetDate() + " " + utc.substr(0, utc.size() >= 2 ? utc.size() - 2 : 0));
        const int mode = ModeCodeOf(qso.GetMode());
        g.Stations.CountQso(qso.GetRcvdCall(), false, mode, qso.GetSentQth(), setup.MobileCountyLimit);
        // MultKey fills in the key and also tells whether it is a county, which decides the list
        // it goes into.
        const bool isCounty = qso.MultKey(mult, setup.MultType, 15, countyNames);
        (isCounty ? g.CountyMults : g.OtherMults).Add(mult, qso.GetDate(), utc, qso.GetRcvdCall());
        if (g.Counters) g.Counters->Count(qso.GetRcvdQth(), mode, qso.GetRcvdCall(), qso.Band());
    }
    // Runs once, after the last QSO and before any section reads the records.
    for (auto& county : counties) county.FinishIntervals();

    auto& out = report.Lines;
    if (want.CountyStats) {
        // Pointers are sorted instead of the records, which leaves the records in activation order
        // for the next section. The sort is stable, so counties with equal counts stay in that
        // order.
        std::vector<const TCountyStat*> byCount;
        for (const auto& county : counties) byCount.push_back(&county);
        std::stable_sort(byCount.begin(), byCount.end(),
                         [](const TCountyStat* a, const TCountyStat* b) { return a->QsoCount > b->QsoCount; });
        out.push_back("The following counties were activated with indicated results:");
        for (auto& line : CountyTableLines(byCount, form)) out.push_back(std::move(line));
    }
    if (want.HourlyRateEachCty) {
        std::vector<const TCountyStat*> byRate;
        for (const auto& county : counties) byRate.push_back(&county);
        std::stable_sort(byRate.begin(), byRate.end(), [](const TCountyStat* a, const TCountyStat* b) {
            return a->FirstTenMinutesCount > b->FirstTenMinutesCount;
        });
        out.push_back(" ");
        out.push_back("The initial ten minute hourly rate in these counties was :");
        for (const TCountyStat* county : byRate) out.push_back(cfw::Bounded(county->RateText(), 35));
    }
    // Written whatever is ticked, so an inside report holds at least this line.
    out.push_back(" ");
    // Sorted once, because both the station section and the one on half the QSOs rely on the
    // descending order.
    const auto stations = StationsByQsoCount(g.Stations);
    if (want.NumQsoEachStation) {
        out.push_back(" ");
        out.push_back("The indicated number of QSOs were made with the following stations:");
        StationLines(stations, out);
    }
    if (want.NumStnsInside) out.push_back("Number of unique calls worked: " + std::to_string(g.Stations.Count()));
    if (want.StationsMoreHalf) {
        out.push_back(" ");
        out.push_back("Thanks to the following stations for contributing more than half the QSOs");
        // Stations are listed from the largest down until twice their sum reaches the total;
        // doubling avoids a fraction. With counts 4, 3 and 3 the total is 10: 8 is not enough
        // after the first, 14 is after the second, so two stations are thanked.
        long total = 0, running = 0;
        for (const TStationStat* s : stations) total += s->QsoCount();
        for (const TStationStat* s : stations) {
            out.push_back(Counted(s->Call, s->QsoCount()));
            running += s->QsoCount();
            if (2 * running >= total) break;
        }
    }
    if (want.MultSum) {
        MultSummaryHead(g.CountyMults.Count() + g.OtherMults.Count(), out);
        if (g.CountyMults.Count() > 0) {
            out.push_back("Here are the " + std::to_string(g.CountyMults.Count()) + " county mults");
            MultEntryLines(g.CountyMults, out);
        }
        if (g.OtherMults.Count() > 0) {
            out.push_back(" ");
            out.push_back("Here are the " + std::to_string(g.OtherMults.Count()) + " non-county mults");
            MultEntryLines(g.OtherMults, out);
        }
    }
    if (g.Counters) g.Counters->Lines(out);
    if (want.NonProductive) MinuteLines(g, out);
    return report;
}

// Differs from InsideReport in that the location received, not the one sent, decides the county,
// and that all the contest's counties get a record beforehand. The zero counts are what the missed
// section looks for.
TResultsReport OutsideReport(const std::vector<std::string>& lines, const cfw::TDataColumnInCSV& columns,
                             const TResultsSetup& setup, const TOutsideSections& want)
{
    TResultsReport report;
    TGathered g;
    if (want.MultNeedSum) g.Counters = std::make_unique<TNeedCounters>(setup.PrimaryMultNames);
    const TStringList countyNames = CountyNamesList(setup);
    std::vector<TCountyStat> counties;
    std::unordered_map<std::string, size_t> countyIndex;
    for (const auto& county : setup.Counties) {
        countyIndex.emplace(UpperCase(county.Abbreviation), counties.size());
        counties.emplace_back(county.Name, county.Abbreviation, 0, setup.ActivationQsos, setup.ActivationPoints);
    }
    cfw::TCSVDupestore qso;
    std::string mult;
    for (const std::string& line : lines) {
        if (line.find("QSO:") == std::string::npos) continue;
        qso.Clear();
        qso.ParseLine(line, columns);
        // A location outside the contest's counties adds to no county, but the QSO still counts
        // for stations, minutes and multipliers.
        auto found = countyIndex.find(UpperCase(qso.GetRcvdQth()));
        if (found != countyIndex.end()) counties[found->second].AddQso();
        g.Minutes.insert(qso.GetDate() + " " + qso.GetUtc());
        const int mode = ModeCodeOf(qso.GetMode());
        g.Stations.CountQso(qso.GetRcvdCall(), false, mode, qso.GetRcvdQth(), setup.MobileCountyLimit);
        // The answer whether the key is a county is not used here: all multipliers go into
        // CountyMults and OtherMults stays empty.
        qso.MultKey(mult, setup.MultType, 15, countyNames);
        g.CountyMults.Add(mult, qso.GetDate(), qso.GetUtc(), qso.GetRcvdCall());
        if (g.Counters) g.Counters->Count(qso.GetRcvdQth(), mode, qso.GetRcvdCall(), qso.Band());
    }

    auto& out = report.Lines;
    if (want.NumQsoEachCty) {
        std::vector<const TCountyStat*> worked;
        for (const auto& county : counties)
            if (county.QsoCount > 0) worked.push_back(&county);
        // Being stable, the sort leaves counties with equal counts in the contest's order.
        std::stable_sort(worked.begin(), worked.end(),
                         [](const TCountyStat* a, const TCountyStat* b) { return a->QsoCount > b->QsoCount; });
        out.push_back("The following counties were worked with indicated number of QSOs:");
        for (const TCountyStat* county : worked) out.push_back(cfw::Bounded(county->CountText(), 35));
    }
    if (want.MissedCounties) {
        std::vector<std::string> missed;
        for (const auto& county : counties)
            if (county.QsoCount == 0) missed.push_back(cfw::Bounded(county.Name, 50));
        std::sort(missed.begin(), missed.end());
        out.push_back(" ");
        // Both numbers come from the contest's list: with 3 counties and 2 of them worked it reads
        // 1 of the 3.
        out.push_back("The following " + std::to_string(missed.size()) + " of the " + std::to_string(counties.size()) +
                      " counties were missed.");
        for (auto& name : missed) out.push_back(std::move(name));
    }
    const auto stations = StationsByQsoCount(g.Stations);
    if (want.NumQsoEachStn) {
        out.push_back(" ");
        out.push_back("The indicated number of QSOs were made with the following stations:");
        StationLines(stations, out);
    }
    if (want.NumCtyEachStn) {
        // A copy, because the list sorted by QSO count is const and this section needs another
        // order.
        auto byCounties = stations;
        SortStationsByCountyCount(byCounties);
        out.push_back(" ");
        out.push_back("The indicated number of counties were worked with the following stations:");
        for (const TStationStat* s : byCounties) out.push_back(Counted(s->Call, s->Counties.Count()));
    }
    if (want.NumStnsOutside) out.push_back("Number of unique calls worked: " + std::to_string(g.Stations.Count()));
    if (want.MultSum) {
        MultSummaryHead(g.CountyMults.Count(), out);
        out.push_back("Here are the " + std::to_string(g.CountyMults.Count()) + " county mults");
        MultEntryLines(g.CountyMults, out);
    }
    if (g.Counters) g.Counters->Lines(out);
    if (want.NonProductive) MinuteLines(g, out);
    return report;
}

}  // namespace

// The header may stand anywhere in the text, since it is searched for before a QSO is parsed; the
// first one found is used and later ones are ignored. Without it the fields cannot be told apart,
// so only Error is set and Lines stays empty.
TResultsReport BuildResultsReportOfText(const std::string& text, const TResultsSetup& setup,
                                        const TResultsOptions& options)
{
    const std::vector<std::string> lines = SplitLines(text);
    cfw::TDataColumnInCSV columns;
    bool header = false;
    for (const auto& line : lines)
        if (line.find("HDR:") != std::string::npos) {
            columns.ReadHeaderLine(line);
            header = true;
            break;
        }
    if (!header) {
        TResultsReport report;
        report.Error = "The log has no HDR: line naming its columns, so no results can be prepared";
        return report;
    }
    // The table form matters only to the inside report, which alone prints the county table.
    return options.Inside ? InsideReport(lines, columns, setup, options.InsideSections, options.TableForm)
                          : OutsideReport(lines, columns, setup, options.OutsideSections);
}

TResultsReport BuildResultsReport(const std::string& sourcePath, const TResultsSetup& setup,
                                  const TResultsOptions& options)
{
    std::string text;
    if (!ReadFileText(sourcePath, text)) {
        TResultsReport report;
        report.Error = "Unable to open the log file " + sourcePath;
        return report;
    }
    return BuildResultsReportOfText(text, setup, options);
}

}  // namespace vindle

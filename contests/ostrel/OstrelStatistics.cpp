// Ostrel's statistics options and its two reports of its own.
#include "contests/ostrel/OstrelStatistics.h"

#include <algorithm>
#include <array>

#include "contestframework/FwText.h"
#include "platform/core/TextUtil.h"

namespace ostrel {

using cfw::ReportLine;
using cfw::ReportNumber;
using cfw::ReportUnderline;

bool IsZoneNumber(std::string_view word)
{
    if (word.empty() || word.size() > 9 || !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const long n = std::stol(std::string(word));
    return n >= 1 && n <= 90;
}

TPointCategory PointCategoryOfLine(const cfw::TQsoLine& line, const cfw::TCallContinent& continent)
{
    const std::string sent = Trim(std::string(line.Word(10, 10)));
    const std::string received = Trim(std::string(line.Word(13, 10)));
    if (!IsZoneNumber(sent) || !IsZoneNumber(received)) return pcHQ;
    const bool sameContinent = continent && continent(line.Word(11, 12)) == continent(line.Word(8, 12));
    if (SameText(sent, received)) return sameContinent ? pcSZ : pcSZDC;
    return sameContinent ? pcDZSC : pcDZDC;
}

int PointsOfCategory(TPointCategory category)
{
    static constexpr int points[] = {1, 1, 1, 3, 5};
    return points[category];
}

std::string ZoneAndHqBreakdown(cfw::TStatisticsReports& reports)
{
    cfw::TNoCaseSet zones, hq;
    int skipped = 0;
    reports.ForEachFullLine(
        [&](const cfw::TQsoLine& line) {
            const std::string mult = cfw::Bounded(Trim(std::string(line.WordFromEnd(1))), 10);
            std::string entry = cfw::Bounded(std::to_string(cfw::BandOfFrequencyWord(line.Word(4))) + "-" + mult, 11);
            entry.resize(11, ' ');
            (IsZoneNumber(mult) ? zones : hq).insert(entry);
        },
        skipped);
    reports.NoteSkipped(skipped);
    auto entries = [](const cfw::TNoCaseSet& list) {
        std::string text;
        int n = 0;
        for (const auto& entry : list) {
            text += entry;
            if (++n % 8 == 0) text += ReportLine("");
        }
        return text + ReportLine("");
    };
    return ReportLine("") + ReportLine("") + ReportLine("Breakdown of Zone and HQ mults") +
           ReportLine("Zone Mults:  " + std::to_string(zones.size())) + ReportLine("  HQ Mults:  " + std::to_string(hq.size())) +
           ReportLine("Total Mults: " + std::to_string(zones.size() + hq.size())) + ReportLine("") +
           ReportLine("Zone Mults: Band-Zone") + entries(zones) + ReportLine("") + ReportLine("HQ Mults: Band-HQ") + entries(hq);
}

std::string PointsBreakdown(cfw::TStatisticsReports& reports, const cfw::TCallContinent& continent)
{
    std::vector<cfw::TBandScore> rows;
    for (const auto& name : reports.Options().BandScoreRows) rows.emplace_back(name);
    std::vector<std::array<cfw::TNoCaseCountSet, 5>> categories(rows.size());
    int skipped = 0;
    reports.ForEachFullLine(
        [&](const cfw::TQsoLine& line) {
            const std::string key = cfw::TBandScore::KeyOf(line.Word(4), line.Word(5, 3));
            const std::string call(line.Word(11, 12));
            for (size_t r = 0; r < rows.size(); ++r)
                if (rows[r].Accepts(key)) {
                    rows[r].AddQso(key, call, reports.QsoPoints(rows[r], line));
                    categories[r][PointCategoryOfLine(line, continent)].insert(call);
                    break;
                }
        },
        skipped);
    reports.NoteSkipped(skipped);

    const std::string header = "   BAND        HQ        SZ        SZDC      DZSC      DZDC ";
    std::string out = ReportLine("") + ReportLine("Band Points Summary") + ReportLine("S=Same D=Different Z=Zone, C=Continent") +
                      ReportLine(header) + ReportUnderline(header);
    const int cw = cfw::TotalValidQsos(rows, true), ph = cfw::TotalValidQsos(rows, false);
    std::array<long long, 5> totals{};
    for (size_t r = 0; r < rows.size(); ++r) {
        std::array<long long, 5> cells{};
        for (int c = 0; c < 5; ++c)
            cells[c] = static_cast<long long>(categories[r][c].size()) * PointsOfCategory(static_cast<TPointCategory>(c));
        for (int c = 0; c < 5; ++c) totals[c] += cells[c];
        if (!cfw::RowShown(rows[r], cw, ph)) continue;
        out += cfw::PadLeft(rows[r].Name, 7);
        for (long long v : cells) out += ReportNumber(v, 10);
        out += ReportLine("");
    }
    out += ReportUnderline(header) + " Totals";
    for (long long v : totals) out += ReportNumber(v, 10);
    return out + ReportLine("") + ReportLine("");
}

cfw::TStatisticsOptions StatisticsOptions(cfw::TCallContinent continent)
{
    cfw::TStatisticsOptions o;
    o.DialogCaption = "Statistics Selection Dialog";
    o.DialogWidth = 612;
    o.DialogHeight = 414;
    o.Reports = {cfw::srBandScore,   cfw::srMultBreakdown, cfw::srPointsBreakdown, cfw::srQsosByLocation, cfw::srUniqueCalls,
                 cfw::srCallLength,  cfw::srHourlyRate,    cfw::srSixtyMinRates,   cfw::srOneMinRates};
    o.LogWords = 13;
    o.CallWord = 11;
    o.MultWord = 13;
    o.LinePoints = [continent](const cfw::TQsoLine& line) { return PointsOfCategory(PointCategoryOfLine(line, continent)); };
    o.PointsColumn = true;
    o.MultHeader = "      HQ   Zones  ";
    o.ZonesColumn = true;
    o.MultOncePerBand = true;
    o.ScoreMults = cfw::smAllRowMults;
    o.EmptyLineBeforeScore = true;
    o.LocationRows = o.BandScoreRows;
    o.ContinentColumns = true;
    o.CallContinent = continent;
    o.LocationNote = "Note: No continent was found for the following callsigns";
    o.Hours = 24;
    o.HourlyTitle = "Hourly Rate Summary (QSOs/Points)";
    o.HourlyHeader = "  HR      160       80       40       20       15       10       HR";
    o.HourRowFirstWidth = 9;
    o.TotalsFirstWidth = 7;
    o.DayFirstWidth = 8;
    o.HourlySumColumn = false;
    o.HourlyStartDay = 7;
    o.HourlyStartHour = 12;
    o.HourlyPoints = true;
    o.ContestMinutes = 1440;
    o.OwnReports[cfw::srMultBreakdown] = [](cfw::TStatisticsReports& reports) { return ZoneAndHqBreakdown(reports); };
    o.OwnReports[cfw::srPointsBreakdown] = [continent](cfw::TStatisticsReports& reports) {
        return PointsBreakdown(reports, continent);
    };
    return o;
}

}  // namespace ostrel

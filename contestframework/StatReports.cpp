// The statistics report writers and the band rows they tally.
#include "contestframework/StatReports.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "contestframework/CallSigns.h"
#include "contestframework/FrameMults.h"
#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "platform/core/TextUtil.h"

namespace cfw {

namespace {

constexpr const char* kEol = kReportEol;

std::string Line(const std::string& text) { return ReportLine(text); }
std::string Underline(const std::string& header) { return ReportUnderline(header); }
std::string Num(long long n, int width) { return ReportNumber(n, width); }
int BandOfWord(std::string_view frequency) { return BandOfFrequencyWord(frequency); }

std::string TrimLineEnd(std::string_view text)
{
    std::string s(text);
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return Trim(s);
}

TBandScore* RowNamed(std::vector<TBandScore>& rows, std::string_view name)
{
    for (auto& r : rows)
        if (SameText(r.Name, name)) return &r;
    return nullptr;
}

}  // namespace

std::string ReportLine(const std::string& text) { return text + kEol; }
std::string ReportUnderline(const std::string& header) { return ReportLine(std::string(header.size(), '_')); }
std::string ReportNumber(long long n, int width) { return PadLeft(std::to_string(n), width); }

// The whole word counts, so that a 2 m frequency ("144100") is not read as 40 m by its first five digits.
int BandOfFrequencyWord(std::string_view frequency) { return BandOfFrequency(LeadingDigitsValue(frequency)); }

int TotalValidQsos(const std::vector<TBandScore>& rows, bool cw)
{
    int total = 0;
    for (const auto& r : rows)
        if (cw ? r.IsCwRow() : r.IsPhRow()) total += static_cast<int>(r.ValidCalls.size());
    return total;
}

bool RowShown(const TBandScore& row, int cwTotal, int phTotal)
{
    return (row.IsCwRow() && cwTotal > 0) || (row.IsPhRow() && phTotal > 0);
}

std::string StatReportCaption(TStatReport report)
{
    static const char* const captions[srReportCount] = {
        "Band/Score Summary",       "Mult Breakdown",      "Points Breakdown",           "QSOs by Location",
        "Unique Callsigns Worked",  "Callsign Length Analysis", "Hourly Rate Summary", "Best 60/30/10 Minute Rates",
        "Best One Minute Rates"};
    return report >= 0 && report < srReportCount ? captions[report] : "";
}

TStatisticsOptions PartyStatisticsOptions() { return TStatisticsOptions{}; }

TStatisticsOptions CallMultStatisticsOptions()
{
    TStatisticsOptions o;
    o.Reports = {srBandScore, srMultBreakdown, srUniqueCalls, srCallLength, srSixtyMinRates, srOneMinRates};
    o.MultWord = 11;
    o.MultWidth = 12;
    o.BreakdownWord = 11;
    o.BandScoreRows = {"80CW", "40CW", "20CW"};
    o.OpenContestRows = {"160CW", "80CW", "40CW", "20CW", "15CW", "10CW"};
    o.PointsColumn = true;
    o.MultsLettersOnly = false;
    o.ScoreMults = smDistinctCalls;
    o.ContestMinutes = 0;
    return o;
}

TStatisticsOptions FieldDayStatisticsOptions(int powerMultiplier)
{
    TStatisticsOptions o;
    o.LogWords = 15;
    o.CallWord = 12;
    o.CallWordFromEnd = 4;
    o.MultWord = 15;
    o.CwPoints = 2;
    o.PointsColumn = true;
    o.MultHeader = "     Sections  ";
    o.MultColumnWidth = 13;
    o.MultOncePerBand = true;
    o.DigitalOnCwRows = true;
    o.ScoreMults = smPowerMultiplier;
    o.PowerMultiplier = powerMultiplier;
    o.EmptyLineBeforeScore = true;
    o.BreakdownTitle = "Band-by-band breakdown of ARRL Sections";
    o.BreakdownRawCaption = "  Band-Sections:  ";
    o.BreakdownTrueCaption = "";
    o.BreakdownListCaption = "Sections: Band-Section";
    o.LocationRows = o.BandScoreRows;
    o.ContinentColumns = true;
    o.Hours = 24;
    o.HourlyTitle = "Hourly Rate Summary (QSOs/hr)";
    o.HourlyHeader = "  HR      160       80       40       20       15       10       HR";
    o.HourRowFirstWidth = 9;
    o.TotalsFirstWidth = 7;
    o.DayFirstWidth = 8;
    o.HourlySumColumn = false;
    o.ContestMinutes = 1440;
    return o;
}

bool IsUSCall(std::string_view call)
{
    if (!IsCallSign(call) || call.empty()) return false;
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(call[0])));
    if (first == 'K' || first == 'N' || first == 'W') return true;
    if (first != 'A' || call.size() < 2) return false;
    const char second = static_cast<char>(std::toupper(static_cast<unsigned char>(call[1])));
    return second >= 'A' && second <= 'L';
}

// ---- TBandScore ----

std::string TBandScore::KeyOf(std::string_view frequency, std::string_view mode)
{
    return Bounded(std::to_string(BandOfWord(frequency)) + std::string(mode), 7);
}

bool TBandScore::Accepts(std::string_view key) const { return SameText(key, Name); }

bool TBandScore::AddQso(std::string_view key, std::string_view call, int points)
{
    if (!Accepts(key)) return false;
    ++RawCalls;
    if (ValidCalls.insert(call)) Points += points;
    return true;
}

void TBandScore::AddLocation(std::string_view call, const TCallContinent& continent)
{
    const int c = continent ? continent(call) : 0;
    if (c <= 0) NoLocationCalls.insert(std::string(call));
    int cls = -1;
    if (IsUSCall(call)) cls = 0;
    else if (IsCanadianCall(call)) cls = 1;
    else {
        static const char* const names[6] = {"NA", "SA", "EU", "AF", "AS", "OC"};
        const std::string name = ContinentName(c);
        for (int i = 0; i < 6; ++i)
            if (name == names[i]) cls = 2 + i;
    }
    if (cls >= 0) Classes[cls].insert(call);
}

bool TBandScore::HasMult(std::string_view mult) const
{
    const std::string m = TrimLineEnd(mult);
    return Mults.count(m) > 0 || OtherMults.count(m) > 0;
}

void TBandScore::AddMult(std::string_view mult, bool lettersOnly)
{
    const std::string m = TrimLineEnd(mult);
    if (!lettersOnly || IsAllLetters(m)) Mults.insert(m);
    else OtherMults.insert(m);
}

int TBandScore::LocatedQsoCount() const
{
    int n = 0;
    for (const auto& c : Classes) n += static_cast<int>(c.size());
    return n;
}

// ---- TStatisticsReports ----

namespace {

// The mode of a line as the band rows take it.
std::string_view RowMode(std::string_view mode, const TStatisticsOptions& o)
{
    if (o.DigitalOnCwRows && (SameText(mode, "RY") || SameText(mode, "DG"))) return "CW";
    return mode;
}

}  // namespace

TStatisticsReports::TStatisticsReports(std::string logFile, TStatisticsOptions options, std::string contestName)
    : logFile_(std::move(logFile)), options_(std::move(options)), contestName_(Bounded(contestName, 100))
{
}

bool AppendReportText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return false;
    out << text;
    return static_cast<bool>(out.flush());
}

void TStatisticsReports::NoteSkipped(int skipped) { skipped_ = std::max(skipped_, skipped); }

int TStatisticsReports::QsoPoints(const TBandScore& row, const TQsoLine& line) const
{
    if (options_.LinePoints) return options_.LinePoints(line);
    return row.IsCwRow() ? options_.CwPoints : options_.PhPoints;
}

void TStatisticsReports::ForEachFullLine(const std::function<void(const TQsoLine&)>& fn, int& skipped) const
{
    ForEachQsoLine(logFile_, [&](const TQsoLine& line) {
        if (line.Count() < options_.LogWords) ++skipped;
        else fn(line);
    });
}

std::string TStatisticsReports::ReportText(TStatReport report)
{
    if (const auto own = options_.OwnReports.find(report); own != options_.OwnReports.end() && own->second)
        return own->second(*this);
    switch (report) {
    case srBandScore: return BandScoreSummary();
    case srMultBreakdown: return MultBreakdown();
    case srQsosByLocation: return QsosByLocation();
    case srUniqueCalls: return UniqueCalls();
    case srCallLength: return CallLengths();
    case srHourlyRate: return HourlyRates();
    case srSixtyMinRates: return BestRates();
    case srOneMinRates: return OneMinuteRates();
    default: return "";
    }
}

void TStatisticsReports::Write(TStatReport report, const std::string& outFile)
{
    const std::string text = ReportText(report);
    if (!text.empty()) AppendReportText(outFile, text);
}

void TStatisticsReports::WriteBandScoreSummary(const std::string& f) { Write(srBandScore, f); }
void TStatisticsReports::WriteMultBreakdown(const std::string& f) { Write(srMultBreakdown, f); }
void TStatisticsReports::WriteQsosByLocation(const std::string& f) { Write(srQsosByLocation, f); }
void TStatisticsReports::WriteUniqueCalls(const std::string& f) { Write(srUniqueCalls, f); }
void TStatisticsReports::WriteCallLengths(const std::string& f) { Write(srCallLength, f); }
void TStatisticsReports::WriteHourlyRates(const std::string& f) { Write(srHourlyRate, f); }
void TStatisticsReports::WriteBestRates(const std::string& f) { Write(srSixtyMinRates, f); }
void TStatisticsReports::WriteOneMinuteRates(const std::string& f) { Write(srOneMinRates, f); }

std::vector<std::string> TStatisticsReports::BandScoreRowNames() const
{
    if (!options_.OpenContestRows.empty() && contestName_.find("Open") != std::string::npos)
        return options_.OpenContestRows;
    return options_.BandScoreRows;
}

std::string TStatisticsReports::BandScoreSummary()
{
    const auto& o = options_;
    std::vector<TBandScore> rows;
    for (const auto& name : BandScoreRowNames()) rows.emplace_back(name);
    TNoCaseCountSet distinctCalls;
    int skipped = 0;
    ForEachFullLine(
        [&](const TQsoLine& line) {
            const std::string_view frequency = line.Word(4), mode = RowMode(line.Word(5, 3), o);
            const std::string call(line.Word(o.CallWord, 12));
            const std::string mult(line.Word(o.MultWord, o.MultWidth));
            const std::string key = TBandScore::KeyOf(frequency, mode);
            for (auto& row : rows)
                if (row.Accepts(key)) {
                    row.AddQso(key, call, QsoPoints(row, line));
                    break;
                }
            // The multiplier step: once in the log (or once per band), on the row of its first mode.
            const std::string band = std::to_string(BandOfWord(frequency));
            TBandScore* cwRow = RowNamed(rows, Bounded(band + "CW", 7));
            TBandScore* phRow = RowNamed(rows, Bounded(band + "PH", 7));
            bool credited = false;
            if (o.MultOncePerBand) credited = (cwRow && cwRow->HasMult(mult)) || (phRow && phRow->HasMult(mult));
            else
                for (const auto& row : rows) credited = credited || row.HasMult(mult);
            if (!credited) {
                if (SameText(mode, "CW") && cwRow) cwRow->AddMult(mult, o.MultsLettersOnly);
                else if (SameText(mode, "PH") && phRow) phRow->AddMult(mult, o.MultsLettersOnly);
                else if (o.UnrowedMultOnFirstRow && !rows.empty()) rows.front().AddMult(mult, o.MultsLettersOnly);
            }
            distinctCalls.insert(TrimLineEnd(call));
        },
        skipped);
    NoteSkipped(skipped);

    const std::string header =
        "   BAND   Raw QSOs   Valid QSOs" + std::string(o.PointsColumn ? "   Points" : "") + o.MultHeader;
    std::string out = Line("") + Line("Band Score Summary") + Line(header) + Underline(header);
    const int cw = TotalValidQsos(rows, true), ph = TotalValidQsos(rows, false);
    long long raw = 0, valid = 0, points = 0, mults = 0, zones = 0;
    for (const auto& row : rows) {
        raw += row.RawCalls;
        valid += static_cast<long long>(row.ValidCalls.size());
        points += row.Points;
        mults += static_cast<long long>(row.Mults.size());
        zones += static_cast<long long>(row.OtherMults.size());
        if (!RowShown(row, cw, ph)) continue;
        out += PadLeft(row.Name, 7) + Num(row.RawCalls, 10) + Num(static_cast<long long>(row.ValidCalls.size()), 10);
        if (o.PointsColumn) out += Num(row.Points, 10);
        out += Num(static_cast<long long>(row.Mults.size()), o.MultColumnWidth);
        if (o.ZonesColumn) out += Num(static_cast<long long>(row.OtherMults.size()), 10);
        out += kEol;
    }
    if (o.ScoreMults == smDistinctCalls) mults = static_cast<long long>(distinctCalls.size());
    out += Underline(header) + " Totals" + Num(raw, 10) + Num(valid, 10);
    if (o.PointsColumn) out += Num(points, 10);
    out += Num(mults, o.MultColumnWidth);
    if (o.ZonesColumn) out += Num(zones, 10);
    out += kEol;
    if (o.EmptyLineBeforeScore) out += Line("");
    const long long factor = o.ScoreMults == smPowerMultiplier ? o.PowerMultiplier
                             : o.ScoreMults == smAllRowMults   ? mults + zones
                                                               : mults;
    return out + Line("    Final Score = " + std::to_string(points * factor));
}

std::string TStatisticsReports::MultBreakdown()
{
    const auto& o = options_;
    TNoCaseSet raw, real;
    int skipped = 0;
    ForEachFullLine(
        [&](const TQsoLine& line) {
            const std::string mult =
                Bounded(TrimLineEnd(o.BreakdownWord > 0 ? line.Word(o.BreakdownWord) : line.WordFromEnd(1)), 10);
            real.insert(mult);
            std::string entry = Bounded(std::to_string(BandOfWord(line.Word(4))) + "-" + mult, 11);
            entry.resize(11, ' ');
            raw.insert(entry);
        },
        skipped);
    NoteSkipped(skipped);
    std::string out = Line("") + Line("") + Line(o.BreakdownTitle) + Line(o.BreakdownRawCaption + std::to_string(raw.size()));
    if (!o.BreakdownTrueCaption.empty()) out += Line(o.BreakdownTrueCaption + std::to_string(real.size()));
    out += Line("") + Line(o.BreakdownListCaption);
    int n = 0;
    for (const auto& entry : raw) {
        out += entry;
        if (++n % 8 == 0) out += kEol;
    }
    return out + kEol;
}

std::string TStatisticsReports::QsosByLocation()
{
    const auto& o = options_;
    std::vector<TBandScore> rows;
    for (const auto& name : o.LocationRows) rows.emplace_back(name);
    int skipped = 0;
    ForEachFullLine(
        [&](const TQsoLine& line) {
            const std::string key = TBandScore::KeyOf(line.Word(4), RowMode(line.Word(5, 3), o));
            const std::string call(line.Word(o.CallWord, 12));
            for (auto& row : rows)
                if (row.AddQso(key, call, 1)) {
                    row.AddLocation(call, o.CallContinent);
                    break;
                }
        },
        skipped);
    NoteSkipped(skipped);

    // Columns: US, VE, NA, then SA EU AF AS OC each or together as DX.
    auto columns = [&](const TBandScore& row) {
        std::vector<long long> c;
        for (int i = 0; i < 3; ++i) c.push_back(static_cast<long long>(row.Classes[i].size()));
        long long dx = 0;
        for (int i = 3; i < 8; ++i) {
            if (o.ContinentColumns) c.push_back(static_cast<long long>(row.Classes[i].size()));
            dx += static_cast<long long>(row.Classes[i].size());
        }
        if (!o.ContinentColumns) c.push_back(dx);
        return c;
    };
    const std::string header = o.ContinentColumns
                                   ? "   BAND     US     VE     NA*    SA     EU     AF     AS     OC     ALL"
                                   : "   BAND     US     VE     NA*    DX     ALL";
    std::string out = Line("") + Line("Band QSOs By Location") + Line(header) + Underline(header);
    const int cw = TotalValidQsos(rows, true), ph = TotalValidQsos(rows, false);
    std::vector<long long> totals(o.ContinentColumns ? 8 : 4, 0);
    for (const auto& row : rows) {
        const auto c = columns(row);
        for (size_t i = 0; i < c.size(); ++i) totals[i] += c[i];
        if (!RowShown(row, cw, ph)) continue;
        out += PadLeft(row.Name, 7);
        for (long long v : c) out += Num(v, 7);
        out += Line(Num(row.LocatedQsoCount(), 7));
    }
    out += Underline(header) + " Totals";
    long long all = 0;
    for (long long v : totals) {
        out += Num(v, 7);
        all += v;
    }
    out += Line(Num(all, 7)) + Line("") + Line("*Excludes US and VE");
    bool noted = false;
    for (const auto& row : rows)
        for (const auto& call : row.NoLocationCalls) {
            if (!noted) out += Line(o.LocationNote);
            noted = true;
            out += Line(call);
        }
    return out;
}

TNoCaseCountSet TStatisticsReports::CallList()
{
    TNoCaseCountSet calls;
    int skipped = 0;
    ForEachFullLine([&](const TQsoLine& line) { calls.insert(std::string(line.WordFromEnd(options_.CallWordFromEnd))); },
                    skipped);
    NoteSkipped(skipped);
    return calls;
}

std::string TStatisticsReports::UniqueCalls()
{
    return Line("") + Line("Number of Unique Calls Worked: " + std::to_string(CallList().size())) + Line("");
}

std::string TStatisticsReports::CallLengths()
{
    int counts[21] = {};
    const TNoCaseCountSet calls = CallList();
    for (const auto& call : calls.Keys()) ++counts[std::clamp<int>(static_cast<int>(call.size()), 1, 20)];
    std::string out = Line("") + Line("Call Length Summary");
    for (int n = 1; n <= 20; ++n)
        if (counts[n] > 0) out += Line("  Calls of length " + std::to_string(n) + ": " + std::to_string(counts[n]));
    return out + Line("");
}

int64_t FirstContestHour(const std::string& logFile) { return FirstContestHour(logFile, TStatisticsOptions{}); }

int64_t FirstContestHour(const std::string& logFile, const TStatisticsOptions& o)
{
    TQsoLine first;
    if (!FirstQsoLine(logFile, first)) return 0;
    const std::string_view date = first.Word(6, 10), time = first.Word(7, 4);
    int64_t t = 0;
    if (date.size() < 10 || time.size() < 4 || !LogMinute(date, time, t)) return 0;
    const int64_t start = (t / 1440) * 1440 + static_cast<int64_t>(o.HourlyStartHour) * 60;
    const int day = DayOfWeek(MinuteToDateTime(t));
    if (day == o.HourlyStartDay) return start;
    if (o.HourlyNextDayToo && day == o.HourlyStartDay % 7 + 1) return start - 1440;  // the day before
    return 0;
}

std::string TStatisticsReports::HourlyRates()
{
    const auto& o = options_;
    const int64_t c = FirstContestHour(logFile_, o);
    const int hours = std::max(o.Hours, 0);
    const size_t bands = o.HourBands.size();
    struct TCell {
        long long Qsos = 0, Points = 0;
        void Add(const TCell& other)
        {
            Qsos += other.Qsos;
            Points += other.Points;
        }
    };
    std::vector<std::vector<TCell>> counts(hours, std::vector<TCell>(bands));
    int skipped = 0;
    ForEachFullLine(
        [&](const TQsoLine& line) {
            int64_t t = 0;
            if (!LogMinute(line.Word(6, 10), line.Word(7, 4), t)) {
                ++skipped;
                return;
            }
            if (t < c || t >= c + static_cast<int64_t>(hours) * 60) return;
            const int band = BandOfWord(line.Word(4));
            for (size_t b = 0; b < bands; ++b)
                if (o.HourBands[b] == band) {
                    TCell& cell = counts[(t - c) / 60][b];
                    ++cell.Qsos;
                    if (o.HourlyPoints && o.LinePoints) cell.Points += o.LinePoints(line);
                }
        },
        skipped);
    NoteSkipped(skipped);

    auto text = [&](const TCell& cell, int width) {
        return o.HourlyPoints ? PadLeft(std::to_string(cell.Qsos) + "/" + std::to_string(cell.Points), width)
                              : Num(cell.Qsos, width);
    };
    std::string out = Line(o.HourlyTitle) + Line(o.HourlyHeader) + Underline(o.HourlyHeader);
    std::vector<TCell> all(bands), day[2] = {std::vector<TCell>(bands), std::vector<TCell>(bands)};
    for (int k = 0; k < hours; ++k) {
        const int64_t start = c + static_cast<int64_t>(k) * 60;
        const int64_t dayOf = start / 1440 - c / 1440;  // 0 the start's date, 1 the next one
        TCell total;
        out += "  " + FormatDateTime("hh", MinuteToDateTime(start));
        for (size_t b = 0; b < bands; ++b) {
            out += text(counts[k][b], b == 0 ? o.HourRowFirstWidth : 9);
            total.Add(counts[k][b]);
            all[b].Add(counts[k][b]);
            if (dayOf == 0 || dayOf == 1) day[dayOf][b].Add(counts[k][b]);
        }
        out += Line(text(total, 9));
    }
    auto sums = [&](const char* label, const std::vector<TCell>& s, int firstWidth) {
        std::string line = label;
        TCell total;
        for (size_t b = 0; b < bands; ++b) {
            line += text(s[b], b == 0 ? firstWidth : 9);
            total.Add(s[b]);
        }
        if (o.HourlySumColumn) line += text(total, 9);
        return Line(line);
    };
    out += Underline(o.HourlyHeader) + sums("Totals", all, o.TotalsFirstWidth);
    if (o.HourlyDayLines) out += sums("Day 1", day[0], o.DayFirstWidth) + sums("Day 2", day[1], o.DayFirstWidth);
    return out + Line("");
}

std::string TStatisticsReports::BestRates()
{
    TRateAnalyzer analyzer(logFile_);
    if (analyzer.LogForm() == slfNone) {
        ShowFwMessage("Error: File is not a valid log file for this process");
        return "";
    }
    int skipped = 0;
    const bool logView = analyzer.LogForm() == slfLogView;
    ForEachQsoLine(logFile_, [&](const TQsoLine& line) {
        if ((logView && line.Count() < options_.LogWords) || !analyzer.AddQsoLine(line)) ++skipped;
    });
    NoteSkipped(skipped);
    analyzer.Analyze();
    std::string out = Line("60/30/10 Minute Rate Summary");
    analyzer.WriteResults(out);
    return out + Line("");
}

std::string TStatisticsReports::OneMinuteRates()
{
    TOneMinRates rates;
    int skipped = 0;
    rates.TallyLog(logFile_, options_.LogWords, skipped);
    NoteSkipped(skipped);
    std::string out = Line("The one minute rates were") + Line("");
    rates.WriteRows(out);
    out += Line("");
    if (options_.ContestMinutes > 0) {
        const int n = rates.TotalMinutes();
        out += Line("Total productive minutes: " + std::to_string(n) + " or " +
                    std::to_string(n * 100 / options_.ContestMinutes) + "%" + " of total contest minutes ");
    }
    return out;
}

}  // namespace cfw

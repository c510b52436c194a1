// QSO points and the score (see Scoring.h), and the scoring exports.
#include "contests/vindle/Scoring.h"

#include <algorithm>

#include "contestframework/Bands.h"
#include "contestframework/CallSigns.h"
#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/MultMaps.h"
#include "contests/vindle/ExchangeParsing.h"
#include "contests/vindle/ExportSupport.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace vindle {

using cfw::Bounded;

namespace {

// The viewer is kept in a function so that it exists before its first use, whatever the
// initialisation order.
std::function<void(const TCountyDetails&)>& CountyDetailsViewer()
{
    static std::function<void(const TCountyDetails&)> viewer;
    return viewer;
}

// The field at index (from 0) of the text between the separators, empty fields counted; empty when
// the text has fewer.
std::string_view FieldAt(std::string_view text, char separator, size_t index)
{
    // Steps over index separators, then takes the text up to the next one or to the end. In
    // "A_B_C" index 1 starts at position 2 and ends at 3, giving "B".
    size_t start = 0;
    for (; index > 0; --index) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) return {};
        start = at + 1;
    }
    const size_t end = text.find(separator, start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// The first n characters, as cfw::Bounded cuts them, without a copy.
std::string_view Cut(std::string_view text, size_t n) { return text.substr(0, n); }

// An empty or unknown abbreviation gives an empty name; an empty one is not looked up at all.
std::string CountyFullName(std::string_view abbreviation)
{
    const TStringList& map = State().Mults.SortedCountyAbbrevToFullMap;
    const int i = abbreviation.empty() ? -1 : cfw::MapIndexOfName(map, abbreviation);
    return i >= 0 ? cfw::ValuePart(map[i]) : std::string();
}

// Finds the county's record or adds one. The reference points into the list, so it should not be
// kept across a call that may add another county.
TCountyStat& CountyRecord(TVindleState& s, const std::string& county)
{
    const int found = FindCounty(s.Counties, county);
    if (found >= 0) return s.Counties[static_cast<size_t>(found)];
    const TCarriedScoring& c = s.Carried;
    TCountyStat& record =
        s.Counties.emplace_back(CountyFullName(county), county, 0, c.NumQsoToActivateCty, c.PtsPerActivateCty);
    // The bonus terms are set only when the record is made. Terms changed later reach a county
    // once the score has been cleared and its record made anew.
    record.QsosForBonusMult = c.QsoReqdBonusMultActivateCty;
    record.SeparateMult = c.BonusMultIsSeparateMult;
    record.QsoZerosBonusMult = c.QsoZerosBonusMult;
    return record;
}

// Feeds the definition's four bonus lists. AddQsoPoints calls this for new QSOs only and passes
// the received exchange as the county, so county bonuses go by the county worked, not by the one
// operated from.
void CountBonusLists(TVindleState& s, std::string_view call, std::string_view county, std::string_view mode)
{
    for (auto& station : s.Def.SpecialStations) station->CountQso(call, mode);
    for (auto& club : s.Def.ClubStations) club->CountQso(call);
    for (auto& bonusCounty : s.Def.SpecialCounties) bonusCounty->CountQso(county);
    for (auto& perQso : s.Def.PerQsoBonusCounties) perQso->CountQso(county, mode);
}

// Books the QSO under the county sent, the one operated from; the received exchange supplies the
// multiplier.
void CountCountyStatistics(TVindleState& s, std::string_view sent, std::string_view received, int band, int modeCode,
                           bool dupe)
{
    const std::string county = ParseQsoLocation(sent, 6);
    // Set even when no county could be read, in which case it is empty. The details table uses it
    // to choose the marked row.
    s.CurrentCounty = county;
    if (county.empty()) return;
    const std::string mult = ParseQsoLocation(received, 6);
    TCountyStat& record = CountyRecord(s, county);
    // Duplicates count in the county's QSO number but go no further: they leave the credited count
    // and the multiplier alone.
    record.AddQso();
    if (dupe) return;
    // A replay scores a line before it marks its multiplier, live logging after: the QSO's own
    // multiplier counts as credited either way.
    if (s.Mults.AccumulatorHasMult(county) || SameText(mult, county)) ++record.QsosWhileCredited;
    // Records made here start at reference time 0, so every QSO is past the first ten minutes.
    record.FirstTenMinutesOver = true;
    record.CountMultQso(mult, band, modeCode);
}

void CountStation(TVindleState& s, std::string_view call, std::string_view received, int modeCode)
{
    // Only a county abbreviation is passed on; a state or other exchange counts the station with
    // an empty county.
    const std::string_view county = IsCountyAbbrev(received) ? received : std::string_view();
    s.Stations.CountQso(call, s.Mults.IncrementsSequence(county), modeCode, county, s.Def.NumCtysQsoWithMobile);
}

void RecordMobileAndDx(TVindleState& s, std::string_view entry, std::string_view fullCall, std::string_view sent,
                       std::string_view worked, std::string_view band, std::string_view mode)
{
    // The fields are shortened for the station lists only. The test for a US call below uses the
    // full call.
    const std::string_view call = Cut(fullCall, 12);
    const std::string_view own = Cut(sent, 6);
    const std::string_view frequency = Cut(band, 30);
    // The underscore is the entry's field separator, so this finds "/M" at the end of a field. The
    // received exchange must also hold a county, except in the US counties party.
    if (entry.find("/M_") != std::string::npos &&
        (s.Kind.UsCountiesParty || s.Mults.HasCountyWord(worked)))
        s.MobileStationsWorked.AddQso(call, own, worked, frequency, mode);
    if (!cfw::IsUsCall(fullCall) && SameText(worked, "DX"))
        s.DxStationsWorked.AddQso(call, own, "DX", frequency, mode);
}

// ---- the quantities of the score ----

int PowerMult(const TVindleState& s)
{
    // Looks for the word in both the class and the power text, in capitals as written. QRP is
    // tested before LOW, and anything else is taken as high power.
    auto holds = [&](const char* word) {
        return s.UserClass.find(word) != std::string::npos || s.UserPower.find(word) != std::string::npos;
    };
    if (holds("QRP")) return s.Def.PowerMultQrp;
    if (holds("LOW")) return s.Def.PowerMultLp;
    return s.Def.PowerMultHp;
}

int MultiplierCount(const TVindleState& s)
{
    // A party without multipliers counts as one, so that the points are kept when the score
    // multiplies by it.
    if (s.Mults.CurrentMultType() == cfw::mtNone) return 1;
    // For an in-state entry where mobiles count in each county, the CW and phone multipliers are
    // counted separately and added.
    if (s.Inside && s.Mults.MobilesCountMultsInEachCounty()) {
        const cfw::TMultHost& host = MultHost();
        return s.Mults.MultCountOnMode(host, "CW") + s.Mults.MultCountOnMode(host, "PH");
    }
    return s.Mults.TotalAccumulatedMults(s.Def.TotalMultsFile, false);
}

int BonusStationsWorked(const TVindleState& s)
{
    return static_cast<int>(std::count_if(s.Def.SpecialStations.begin(), s.Def.SpecialStations.end(),
                                          [](const auto& station) { return station->HasQsos(); }));
}

// With no special stations defined this also holds, since 0 equals 0.
bool AllSpecialStationsWorked(const TVindleState& s)
{
    return BonusStationsWorked(s) == static_cast<int>(s.Def.SpecialStations.size());
}

// Holds for an empty list too, as all_of is true when there is nothing to test.
bool AllSpecialCountiesWorked(const TVindleState& s)
{
    return std::all_of(s.Def.SpecialCounties.begin(), s.Def.SpecialCounties.end(),
                       [](const auto& county) { return county->Count() > 0; });
}

int ActivationMultipliers(const TVindleState& s)
{
    // Only an in-state mobile earns activation multipliers. The others get the value that changes
    // nothing: 1 where it is a factor, 0 where it is added.
    if (!s.Inside || !s.Mobile) return s.Carried.BonusMultIsSeparateMult ? 1 : 0;
    return static_cast<int>(std::count_if(s.Counties.begin(), s.Counties.end(),
                                          [](const TCountyStat& c) { return c.EarnsBonusMult(); }));
}

bool AnyAbove(const int* values, int n)
{
    return std::any_of(values, values + n, [](int v) { return v > 0; });
}

// Collects the points before the power multiplier and the divisor are applied. Maine stops at the
// plain CW, phone and RTTY points; the other parties add the band, county, mobile, DX and
// out-of-state extras.
int QsoPoints(const TVindleState& s)
{
    int points = s.Bands.TotalQsoPointsOnMode("CW") + s.Bands.TotalQsoPointsOnMode("PH") +
                 s.Bands.TotalQsoPointsOnMode("RY");
    if (s.Kind.Is(TNamedParty::Maine)) return points;
    points += s.Bands.TotalBandBonusPoints();
    for (const auto& perQso : s.Def.PerQsoBonusCounties) points += perQso->GetBonus();
    // The lists are asked for points only when at least one adder is above zero.
    if (AnyAbove(s.MobileAdders, 3)) points += s.MobileStationsWorked.Points(s.MobileAdders);
    if (AnyAbove(s.DxAdders, 2)) points += s.DxStationsWorked.Points(s.DxAdders);
    return points + s.OutStateAdder.Total();
}

int StationBonus(const TVindleState& s)
{
    int bonus = 0;
    for (const auto& station : s.Def.SpecialStations) bonus += station->GetBonus();
    // The extra for working them all comes on top of the stations' own bonuses.
    return bonus + (AllSpecialStationsWorked(s) ? s.Def.BonusAllSpecialStations : 0);
}

int CountyBonus(const TVindleState& s)
{
    int bonus = 0;
    for (const auto& county : s.Def.SpecialCounties) bonus += county->GetBonus();
    return bonus + (AllSpecialCountiesWorked(s) ? s.Def.BonusAllSpecialCounties : 0);
}

int ClubBonus(const TVindleState& s)
{
    int bonus = 0;
    for (const auto& club : s.Def.ClubStations) bonus += club->GetBonus();
    return bonus;
}

int ActivationBonusTotal(const TVindleState& s)
{
    // One county alone earns no activation bonus; from the second county on, all records are
    // summed, the first included. The adjustment texts use the same limit.
    if (s.Counties.size() <= 1) return 0;
    int bonus = 0;
    for (const auto& county : s.Counties) bonus += county.GetActivationBonus();
    return bonus;
}

int MultiCountyBonusTotal(const TVindleState& s) { return s.Stations.MultiCountyBonusTotal(); }

// An in-state Nebraska entry and a category party have their own formulas in TotalScore, so the
// detail figures are refused for both.
bool IsNebraskaInState(const TVindleState& s) { return s.Kind.NebraskaParty && s.Inside; }
bool HasCategoryScore(const TVindleState& s) { return s.Routines.Code() == cfw::etCallCatQth; }

// Power times QSO points, times multipliers, over the divisor, plus bonuses. Say power 2, 100 QSO
// points, 10 multipliers, divisor 1 and a station bonus of 50: added to the QSO points it gives
// (200 + 50) * 10 = 2500, otherwise 200 * 10 + 50 = 2050.
TScoreParts GeneralScore(const TVindleState& s)
{
    TScoreParts parts;
    // The mode points are for display. They lack the power multiplier and some extras and are
    // rounded down one by one, so the total is not built from them.
    parts.CwPoints = PointsOnMode(0);
    parts.PhPoints = PointsOnMode(1);
    parts.RyPoints = PointsOnMode(2);
    const bool toQsoPoints = s.Carried.ApplyStnBonusToQpts;
    // Where the definition says so, each special station worked also counts as one more
    // multiplier.
    int m = MultiplierCount(s) + (s.Carried.ApplyStnBonusToMults ? BonusStationsWorked(s) : 0);
    const int activation = ActivationMultipliers(s);
    parts.Multipliers = s.Carried.BonusMultIsSeparateMult ? m * activation : m + activation;
    const int stationBonus = StationBonus(s);
    // The station bonus joins after the power multiplier, so power does not raise it, but the
    // multipliers do. It goes either here or into the bonus below, never into both.
    const double points = static_cast<double>(PowerMult(s)) * QsoPoints(s) + (toQsoPoints ? stationBonus : 0);
    parts.Bonus = CountyBonus(s) + ClubBonus(s) + ActivationBonusTotal(s) + MultiCountyBonusTotal(s) +
                  (toQsoPoints ? 0 : stationBonus);
    // The division is done in floating point and the fraction is dropped only at the end: 3
    // multipliers with 5 points and a divisor of 2 give 7.5, so 7. The bonus is added afterwards
    // and is not divided.
    parts.Total = static_cast<int>(parts.Multipliers * points / s.QsoPointsDivisor) + parts.Bonus;
    return parts;
}

std::string Text(int n) { return std::to_string(n); }

}  // namespace

// Adds one logged QSO to the running counts; the score itself is worked out from them on request.
// A replay must clear the score first, or the QSOs would count twice.
void AddQsoPoints(const std::string& entry, const std::string& band, const std::string& mode, bool dupe)
{
    TVindleState& s = State();
    // The entry is call_sent_received: its fields are looked at in place, a replay scores one per QSO.
    const std::string_view call = FieldAt(entry, '_', 0), sent = FieldAt(entry, '_', 1),
                           received = FieldAt(entry, '_', 2);
    const int bandIndex = s.Bands.BandIndexOfName(band);
    const int modeCode = cfw::ModeCodeOfText(mode);
    // Band points, bonus lists and the out-of-state adder are for new QSOs only.
    if (!dupe) {
        s.Bands.RecordWorkedOnBand(bandIndex, mode, call, sent, received);
        s.Bands.CountQsoOnBand(bandIndex, modeCode);
        // The in-state adder goes to QSOs whose received exchange holds a county, at the rate of
        // their mode.
        if (s.Mults.HasCountyWord(received) && s.InStateAdders[modeCode] > 0)
            s.Bands.AddBandBonusPoints(bandIndex, s.InStateAdders[modeCode]);
        CountBonusLists(s, call, received, mode);
        // An in-state station's QSO with a station outside the state earns the out-of-state adder.
        if (s.Inside && s.OutStateAdder.AnyAdder() && !s.Mults.CountyMultList.Has(received))
            s.OutStateAdder.Count(modeCode);
    }
    // The county statistics see duplicates as well, because the county's QSO number includes them.
    if (s.Inside) CountCountyStatistics(s, sent, received, cfw::LeadingDigitsValue(band), modeCode, dupe);
    if (!dupe) CountStation(s, call, received, modeCode);
    // This also runs for duplicates and is not told so, unlike the county statistics.
    RecordMobileAndDx(s, entry, call, sent, received, band, mode);
}

// The mode code indexes the tables and must be 0 for CW, 1 for phone or 2 for RTTY; it is not
// checked here.
int PointsOnMode(int modeCode)
{
    const TVindleState& s = State();
    static const char* const kModes[3] = {"CW", "PH", "RY"};
    int points = s.Bands.TotalQsoPointsOnMode(kModes[modeCode]);
    if (s.MobileAdders[modeCode] > 0) points += s.MobileStationsWorked.PointsOnMode(s.MobileAdders[modeCode], modeCode);
    // There are only two DX adders, so the mode is tested before the table is read and RTTY gets
    // none.
    if (modeCode < 2 && s.DxAdders[modeCode] > 0) points += s.DxStationsWorked.PointsOnMode(s.DxAdders[modeCode], modeCode);
    points += s.OutStateAdder.OnMode(modeCode);
    // Whole-number division: 5 points with a divisor of 2 show as 2.
    return points / s.QsoPointsDivisor;
}

// Taken from the general formula, even for the parties whose total is worked out in another way.
int ScoreMultipliers() { return GeneralScore(State()).Multipliers; }

TScoreParts ScoreParts() { return GeneralScore(State()); }

// The special parties are tested first, and the first match decides. Only the general formula at
// the end applies the points divisor and the bonus sums of GeneralScore.
int TotalScore()
{
    const TVindleState& s = State();
    if (IsNebraskaInState(s)) {
        // In-state Nebraska entries are scored county by county. The county records must therefore
        // exist, and without any the total is 0.
        int total = 0;
        for (const auto& county : s.Counties)
            total += county.ComputeScore(s.Bands.FirstBandCwPointsPerQso(), s.Bands.FirstBandPhPointsPerQso(),
                                         s.Bands.FirstBandRyPointsPerQso(), PowerMult(s), s.Mobile);
        return total;
    }
    // Maine's score is just multipliers times mode points, without power multiplier or bonuses.
    if (s.Kind.Is(TNamedParty::Maine))
        return MultiplierCount(s) * (s.Bands.TotalQsoPointsOnMode("CW") + s.Bands.TotalQsoPointsOnMode("PH") +
                                     s.Bands.TotalQsoPointsOnMode("RY"));
    // Each category supplies its share, and the multipliers apply once to their sum.
    if (HasCategoryScore(s)) {
        int shares = 0;
        for (const auto& category : s.Categories) shares += category.ScoreShare();
        return MultiplierCount(s) * shares;
    }
    return GeneralScore(s).Total;
}

// The explanations come in a fixed order: power, special stations, clubs, counties, per-QSO
// counties, activations and multi-county stations.
std::vector<std::string> ScoreAdjustmentLines()
{
    const TVindleState& s = State();
    const TContestDefinition& d = s.Def;
    std::vector<std::string> lines;
    // The product exceeds 1 only when some class has a real factor: 3, 2 and 1 give 6 and a line,
    // while three ones give none.
    if (d.PowerMultQrp * d.PowerMultLp * d.PowerMultHp > 1) {
        const int n = PowerMult(s);
        const char* kind = n == d.PowerMultQrp ? "QRP" : n == d.PowerMultHp ? "High" : "Low";
        lines.push_back(std::string("Power multiplier for ") + kind + " Power = " + Text(n));
    }
    for (const auto& station : d.SpecialStations) station->AddEarnedTexts(lines);
    if (AllSpecialStationsWorked(s))
        lines.push_back("Bonus for working all special stations=" + Text(d.BonusAllSpecialStations));
    // What is still needed comes after all that was earned, hence the second pass over the
    // stations.
    for (const auto& station : d.SpecialStations) station->AddNeedTexts(lines);
    // Items with nothing to report return an empty text and get no line.
    auto addText = [&lines](const std::string& text) {
        if (!text.empty()) lines.push_back(text);
    };
    for (const auto& club : d.ClubStations) addText(club->GetText(200));
    for (const auto& county : d.SpecialCounties) addText(county->GetText(200));
    if (AllSpecialCountiesWorked(s))
        lines.push_back("Bonus for working all special counties=" + Text(d.BonusAllSpecialCounties));
    for (const auto& perQso : d.PerQsoBonusCounties) addText(perQso->GetText(200));
    // The same limit as for the activation bonus itself, so no text appears for a bonus that is
    // not counted.
    if (s.Inside && s.Counties.size() > 1)
        for (const auto& county : s.Counties) {
            addText(county.ActivationText());
            addText(county.BonusMultText());
        }
    // With the multi-county bonus switched off there is nothing to explain.
    if (d.NumCtysQsoWithMobile > 0 && d.PtsPerMultiCtyWithMobile > 0)
        for (int i = 0; i < s.Stations.Count(); ++i)
            if (s.Stations[i].MultiCounty) addText(s.Stations[i].BonusText(d.NumCtysQsoWithMobile, d.PtsPerMultiCtyWithMobile));
    return lines;
}

// Brings the counts back to the start of a log so that it can be replayed through AddQsoPoints. A
// count added there needs clearing here too, or a replay would add to the old value.
void ClearScore()
{
    TVindleState& s = State();
    s.Mults.ClearMultStatuses();
    s.Mults.ClearMultAccumulator();
    for (auto& station : s.Def.SpecialStations) station->ClearCounts();
    for (auto& club : s.Def.ClubStations) club->ClearCount();
    for (auto& county : s.Def.SpecialCounties) county->ClearCount();
    for (auto& perQso : s.Def.PerQsoBonusCounties) perQso->ClearCounts();
    s.MobileStationsWorked.Clear();
    s.DxStationsWorked.Clear();
    // The station records stay with their sequence flags; their QSOs come back with the replay.
    s.Stations.ResetCounts();
    // The records go entirely; the next QSO from a county makes a new one with the terms then in
    // force.
    s.Counties.clear();
    for (auto& category : s.Categories) category.ClearCounts();
    s.OutStateAdder.Reset();
    s.Bands.ClearBandScores();
}

// Builds a header row, one row per county and a totals row. The totals sum the same county scores
// that TotalScore adds up for an in-state Nebraska entry.
TCountyDetails BuildCountyDetails()
{
    const TVindleState& s = State();
    TCountyDetails details;
    details.Rows.push_back({"CTY", "CWQ", "PHQ", "RYQ", "QPTS", "MULTS", "PWRM", "BONUS", "TOTAL"});
    const int cw = s.Bands.FirstBandCwPointsPerQso(), ph = s.Bands.FirstBandPhPointsPerQso(),
              ry = s.Bands.FirstBandRyPointsPerQso();
    const int power = PowerMult(s);
    int sums[8] = {0};
    for (const auto& county : s.Counties) {
        // The order must match the header's columns behind the county name. QPTS are plain mode
        // points, before the power multiplier, and only a mobile shows an activation bonus.
        const int values[8] = {county.ModeQsos(0),
                               county.ModeQsos(1),
                               county.ModeQsos(2),
                               cw * county.ModeQsos(0) + ph * county.ModeQsos(1) + ry * county.ModeQsos(2),
                               county.MultsWithQsos(),
                               power,
                               s.Mobile ? county.GetActivationBonus() : 0,
                               county.ComputeScore(cw, ph, ry, power, s.Mobile)};
        std::vector<std::string> row{county.Abbreviation};
        for (int i = 0; i < 8; ++i) {
            row.push_back(Text(values[i]));
            sums[i] += values[i];
        }
        // Taken before the row is added, so the size is the row's index with the header as row 0;
        // the first county is row 1.
        if (SameText(county.Abbreviation, s.CurrentCounty)) details.MarkedRow = static_cast<int>(details.Rows.size());
        details.Rows.push_back(row);
    }
    // Row 0 is the header, so 0 means no county matched. The last county row is marked instead;
    // the totals row is not there yet.
    if (details.MarkedRow == 0) details.MarkedRow = static_cast<int>(details.Rows.size()) - 1;
    std::vector<std::string> totals{"TOTALS"};
    // Column 5 is the power multiplier, which is the same in the county rows, so a sum of it would
    // say nothing.
    for (int i = 0; i < 8; ++i) totals.push_back(i == 5 ? std::string("--") : Text(sums[i]));
    details.Rows.push_back(totals);
    const std::string logs = NormalizePath(s.Def.LogsFolder + "/");
    details.ExportFolder = logs;
    details.ExportFile = NormalizePath(logs + "/zzzCountyDetails.csv");
    return details;
}

void SetCountyDetailsViewer(std::function<void(const TCountyDetails&)> viewer)
{
    CountyDetailsViewer() = std::move(viewer);
}

}  // namespace vindle

using namespace vindle;

// The callers' plain C entry point; any dupe value other than zero marks a duplicate.
void ADDQSOPOINTS(char* entry, char* band, char* mode, uint8_t dupe)
{
    AddQsoPoints(TextArg(entry), TextArg(band), TextArg(mode), dupe != 0);
}

// Zero and negative values become 1, because the score and the mode points divide by this.
void SETQSOPOINTSDIVISOR(int32_t divisor) { State().QsoPointsDivisor = std::max<int32_t>(divisor, 1); }

void GETTOTALSCORE(int32_t* score) { PutInt(score, TotalScore()); }

void GETSCOREDETAILSCSV(char* buffer, int32_t length)
{
    const TVindleState& s = State();
    // Zeros are put in first, so a caller that is refused below still reads five valid fields.
    PutText(buffer, length, "0,0,0,0,0");
    if (IsNebraskaInState(s)) {
        cfw::ShowFwMessage("Scoring details are not applicable to in state for NEB QP");
        return;
    }
    if (HasCategoryScore(s)) {
        cfw::ShowFwMessage("Scoring details are not applicable to this QP");
        return;
    }
    const TScoreParts p = ScoreParts();
    // The fields are CW, phone, multipliers, bonus and total. RTTY points are not among them and
    // have their own call.
    PutText(buffer, length,
            Text(p.CwPoints) + "," + Text(p.PhPoints) + "," + Text(p.Multipliers) + "," + Text(p.Bonus) + "," +
                Text(p.Total));
}

void GETCWPOINTS(int32_t* points) { PutInt(points, PointsOnMode(0)); }
void GETPHPOINTS(int32_t* points) { PutInt(points, PointsOnMode(1)); }
void GETRYPOINTS(int32_t* points) { PutInt(points, PointsOnMode(2)); }

// Makes the list anew and keeps it for SCOREADJUSTMENTATINDEX, so this must be called first, and
// again after further QSOs to refresh the texts.
void NUMSCOREADJUSTMENTS(int32_t* count)
{
    State().ScoreAdjustments = ScoreAdjustmentLines();
    PutInt(count, static_cast<int32_t>(State().ScoreAdjustments.size()));
}

// Reads the stored list without renewing it. The index counts from 0, and one outside the list
// gives an empty text.
void SCOREADJUSTMENTATINDEX(int32_t index, char* buffer, int32_t length)
{
    const auto& lines = State().ScoreAdjustments;
    PutText(buffer, length, index >= 0 && index < static_cast<int32_t>(lines.size()) ? lines[static_cast<size_t>(index)] : "");
}

void SHOWCOUNTYDETAILS(void)
{
    // With no county records there is nothing to show, which is the case right after a clear.
    if (State().Counties.empty()) return;
    const TCountyDetails details = BuildCountyDetails();
    // The viewer is optional, and an empty function object would throw when called.
    if (CountyDetailsViewer()) CountyDetailsViewer()(details);
}

void CLEARSCORE(void) { ClearScore(); }

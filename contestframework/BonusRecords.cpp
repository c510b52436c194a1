// Bonus records and multiplier QSO records (see BonusRecords.h).
#include "contestframework/BonusRecords.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "contestframework/Bands.h"
#include "contestframework/FwText.h"
#include "platform/core/TextUtil.h"

namespace cfw {
namespace {
// Turns the text fields of a contest's bonus rules into records that count matching QSOs and
// answer with the bonus earned and a sentence on what is still needed or already gained. The
// constructors parse the fields, each QSO then goes through CountQso, and GetBonus and the text
// methods work the result out afresh from the counts, so no running total has to be kept in step.
// Counts run on past a limit; limits are applied only when a result is read. TMultQso merely
// stores a QSO's fields for FormatMultQso.
constexpr int kStationTextLength = 100;

// Skips leading spaces, takes one minus sign and reads digits up to the first other character: "
// 25x" gives 25, "-1" gives -1, and "", "+5" or "x" give 0.
int LeadingNumber(std::string_view s) {
    s = std::string_view(s).substr(std::min(s.find_first_not_of(' '), s.size()));
    bool negative = false;
    if (!s.empty() && s[0] == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    // A number too long for an int reads as the largest one: a definition's point or limit field is
    // the operator's text and never wraps round to a negative number.
    constexpr int kLargest = std::numeric_limits<int>::max();
    int value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        // The bound is found by subtracting and dividing, so the test itself cannot overflow. At
        // 214748364 a digit 7 still fits and gives 2147483647; a digit 8 lowers the bound to
        // 214748363, and the value then stays at the largest int whatever digits follow.
        value = value > (kLargest - (c - '0')) / 10 ? kLargest : value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// Both tables are indexed by mode code, so their order must stay CW, PH, RY as in TModeCode.
const char* const kNeedModeTexts[3] = {" for CW QSO with ", " for PH QSO with ", " for RY QSO with "};
const char* const kEarnedModeTexts[3] = {" earned for CW QSOs with ", " earned for PH QSOs with ",
                                         " earned for RTTY QSOs with "};
}  // namespace

TBonusStation::TBonusStation(std::string_view call, std::string_view cwPoints, std::string_view phPoints,
                             std::string_view ryPoints, std::string_view cwMax, std::string_view phMax,
                             std::string_view ryMax, std::string_view totalMax)
    : call_(Bounded(call, 12)),
      points_{LeadingNumber(cwPoints), LeadingNumber(phPoints), LeadingNumber(ryPoints)},
      max_{LeadingNumber(cwMax), LeadingNumber(phMax), LeadingNumber(ryMax)},
      totalMax_(LeadingNumber(totalMax)) {}

void TBonusStation::CountQso(std::string_view call, std::string_view mode) {
    // An unknown mode gives -1, which must not reach the array; such a QSO is left out, not taken
    // as PH as ModeCodeOfText would do.
    const int m = StrictModeCode(mode);
    if (m >= 0 && SameText(call, call_)) ++count_[m];
}

void TBonusStation::ClearCounts() { count_[0] = count_[1] = count_[2] = 0; }

bool TBonusStation::HasQsos() const { return count_[0] > 0 || count_[1] > 0 || count_[2] > 0; }

// Caps each mode's count first and the sum afterwards. With CW at 100 points and limit 2, PH at 50
// points and limit 5, and a total limit of 200, three CW QSOs and one PH QSO give 2 * 100 + 1 * 50
// = 250, cut to 200.
int TBonusStation::GetBonus() const {
    int64_t sum = 0;  // wide: a definition's points and limits may each be as large as an int
    for (int m = 0; m < 3; ++m) sum += static_cast<int64_t>(std::min(count_[m], max_[m])) * points_[m];
    return static_cast<int>(std::min<int64_t>(sum, totalMax_));
}

// A mode with limit 0 adds no text, because its count is never below the limit.
void TBonusStation::AddNeedTexts(std::vector<std::string>& list) const {
    if (IsMaxed()) return;
    for (int m = 0; m < 3; ++m)
        if (count_[m] < max_[m])
            list.push_back(Bounded("Need Bonus of " + std::to_string(points_[m]) + kNeedModeTexts[m] + call_, kStationTextLength));
}

void TBonusStation::AddEarnedTexts(std::vector<std::string>& list) const {
    if (IsMaxed()) {
        list.push_back(Bounded("Bonus of " + std::to_string(totalMax_) + " (max) earned for QSOs with " + call_, kStationTextLength));
        return;
    }
    for (int m = 0; m < 3; ++m) {
        const int amount = std::min(count_[m], max_[m]) * points_[m];
        if (amount > 0)
            list.push_back(Bounded("Bonus of " + std::to_string(amount) + kEarnedModeTexts[m] + call_, kStationTextLength));
    }
}

TClubStationBonus::TClubStationBonus(std::string_view value) {
    auto fields = SplitTokens(value, ",");
    // With fewer than three fields the call stays empty and the points 0, so CountQso counts
    // nothing and GetText is empty. For another club the call is kept and its QSOs are counted,
    // but they earn nothing.
    if (fields.size() < 3) return;
    call_ = Bounded(fields[0], 12);
    if (SameText(fields[1], "ARRL")) points_ = LeadingNumber(fields[2]);
}

void TClubStationBonus::CountQso(std::string_view call) {
    if (!call_.empty() && SameText(call, call_)) ++count_;
}

std::string TClubStationBonus::GetText(int n) const {
    if (points_ <= 0) return {};
    if (count_ > 0)
        return Bounded("Bonus points for working club station " + call_ + " " + std::to_string(count_) + " times =" +
                           std::to_string(GetBonus()), n);
    return Bounded("Need QSO with station " + call_ + " to earn " + std::to_string(points_) + " bonus points", n);
}

TBonusCounty::TBonusCounty(std::string_view fullName, std::string_view points, std::string_view maximum)
    : fullName_(Bounded(fullName, 50)), points_(LeadingNumber(points)), maximum_(LeadingNumber(maximum)) {}

// Has to run before the first CountQso: while the abbreviation is empty, no QSO is counted.
void TBonusCounty::SetAbbreviation(const TStringList& countyNameMap) {
    abbreviation_ = Bounded(countyNameMap.Values(fullName_), 6);
}

void TBonusCounty::CountQso(std::string_view abbreviation) {
    if (!abbreviation_.empty() && SameText(abbreviation, abbreviation_)) ++count_;
}

// Seven QSOs at 10 points give 50 with a maximum of 5, 70 with a maximum of -1 and 0 with a
// maximum of 0. A blank maximum reads as 0, so it means no bonus, not no limit.
int TBonusCounty::GetBonus() const {
    const int counted = maximum_ >= 0 ? std::min(count_, maximum_) : count_;
    return points_ * counted;
}

// The number of times is the full count while the amount is capped, so the two need not multiply
// out: seven QSOs at 10 points with a maximum of 5 read "7 times =50".
std::string TBonusCounty::GetText(int n) const {
    const std::string county = fullName_ + "(" + abbreviation_ + ") ";
    if (count_ > 0)
        return Bounded("Bonus points for working county " + county + std::to_string(count_) + " times =" +
                           std::to_string(GetBonus()), n);
    return Bounded("Need QSO with county " + county + " to earn " + std::to_string(points_) + " bonus points", n);
}

TPerQsoBonusCounty::TPerQsoBonusCounty(std::string_view value) {
    auto fields = SplitTokens(value, ",");
    if (fields.size() < 4) return;
    county_ = Bounded(fields[0], 6);
    // Field 0 is the county, so the points of mode m stand in field m + 1.
    for (int m = 0; m < 3; ++m) points_[m] = LeadingNumber(fields[static_cast<size_t>(m + 1)]);
}

void TPerQsoBonusCounty::CountQso(std::string_view county, std::string_view mode) {
    const int m = StrictModeCode(mode);
    if (m >= 0 && !county_.empty() && SameText(county, county_)) ++count_[m];
}

void TPerQsoBonusCounty::ClearCounts() { count_[0] = count_[1] = count_[2] = 0; }

int TPerQsoBonusCounty::GetBonus() const {
    return count_[0] * points_[0] + count_[1] * points_[1] + count_[2] * points_[2];
}

std::string TPerQsoBonusCounty::GetText(int n) const {
    const int qsos = count_[0] + count_[1] + count_[2];
    if (qsos > 0)
        return Bounded("Bonus QSO points for working county " + county_ + " " + std::to_string(qsos) + " times =" +
                           std::to_string(GetBonus()), n);
    return Bounded("Each (CW,PH,RY) QSO with county " + county_ + " will earn (" + std::to_string(points_[0]) + "," +
                       std::to_string(points_[1]) + "," + std::to_string(points_[2]) + ") bonus QSO points", n);
}

TMultQso::TMultQso(std::string_view call, std::string_view date, std::string_view time, std::string_view location)
    : call_(Bounded(call, 15)), date_(Bounded(date, 10)), time_(Bounded(time, 4)), location_(Bounded(location, 12)) {}

std::string FormatMultQso(const TMultQso& record, int n) {
    // The stored fields hold at most 15, 10, 4 and 12 characters, so with the three spaces an n of
    // 44 is enough for any record.
    return Bounded(record.GetCall() + " " + record.Date() + " " + record.Time() + " " + record.Location(), n);
}

}  // namespace cfw

// Station, county, category, adder and mobile records (see ScoringRecords.h).
#include "contests/vindle/ScoringRecords.h"

#include <algorithm>
#include <bit>

#include "contestframework/Bands.h"
#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contestframework/MultMaps.h"
#include "platform/core/OpenTable.h"
#include "platform/core/TextUtil.h"

namespace vindle {

// Takes over the bytes as they stand, including the address of a heap block if there is one. The
// source must then be zeroed: it becomes an empty in-place text, so its destructor does not delete
// the block that this object now owns.
TStationText::TStationText(TStationText&& other) noexcept
{
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    std::memset(other.bytes_, 0, sizeof other.bytes_);
}

TStationText& TStationText::operator=(const TStationText& other)
{
    // Copying goes through Assign, so a long text gets a block of its own and no two objects ever
    // share one.
    if (this != &other) Assign(other.View());
    return *this;
}

TStationText& TStationText::operator=(TStationText&& other) noexcept
{
    // Without this test, moving an object onto itself would free its block first and then copy the
    // zeroed bytes back, losing the text.
    if (this != &other) {
        Free();
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        std::memset(other.bytes_, 0, sizeof other.bytes_);
    }
    return *this;
}

// Builds the new value completely, in a local buffer or a new block, before the old one is
// released. If new throws, the object still holds its old text.
void TStationText::Assign(std::string_view text)
{
    // The text may lie in this object's own bytes or block: copied before they are given up.
    char* block = nullptr;
    char inPlace[kInline] = {};
    if (text.size() <= kInline) {
        // An empty view may carry a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!text.empty()) std::memcpy(inPlace, text.data(), text.size());
    } else {
        const auto length = static_cast<uint32_t>(text.size());
        block = new char[sizeof length + text.size()];
        std::memcpy(block, &length, sizeof length);
        std::memcpy(block + sizeof length, text.data(), text.size());
    }
    Free();
    if (block == nullptr) {
        std::memcpy(bytes_, inPlace, kInline);
        // An in-place length is 0 to 8, so it can never be mistaken for the 0xff that marks a heap
        // text.
        bytes_[kInline] = static_cast<char>(text.size());
    } else {
        // The block address is copied bytewise because bytes_ has no alignment for a pointer; View
        // and Free read it back in the same way.
        std::memcpy(bytes_, &block, sizeof block);
        bytes_[kInline] = static_cast<char>(kOnHeap);
    }
}

void TStationText::Free()
{
    if (static_cast<unsigned char>(bytes_[kInline]) == kOnHeap) {
        char* block = nullptr;
        std::memcpy(&block, bytes_, sizeof block);
        delete[] block;
    }
    // All bytes zero is the empty in-place text, so a second Free finds no heap mark and does
    // nothing.
    std::memset(bytes_, 0, sizeof bytes_);
}

// Compares whole counties, not parts of the text. With "AB\nCD\n" the first pass looks at
// positions 0 to 1 and goes on at 3, the second looks at 3 to 4 and goes on at 6, the end. Since
// Add ends each county with a line feed, the find in the loop succeeds for as long as text is
// left.
bool TStationCounties::Contains(std::string_view county) const
{
    const std::string_view text = text_.View();
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        if (SameText(text.substr(at, end - at), county)) return true;
        at = end + 1;
    }
    return false;
}

static_assert(sizeof(TStationText) == 9, "a station text takes 9 bytes");
// 9 bytes of call, 9 of counties and 8 of packed counts and flags. The texts are plain char arrays
// with an alignment of 1, and the bit fields are packed, so no padding comes between them.
static_assert(sizeof(TStationStat) == 26, "a station record packs to 26 bytes");

int TStationCounties::Count() const
{
    const std::string_view text = text_.View();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Rebuilds the whole text and assigns it. Two counties of three letters take 4 bytes each with
// their line feeds and just fill the 8 in-place bytes; a third moves the text to the heap.
void TStationCounties::Add(std::string_view county)
{
    if (Contains(county)) return;
    std::string text(text_.View());
    text.append(county);
    text += '\n';
    text_ = text;
}

void TStationCounties::Clear()
{
    text_ = TStationText();
}

TStationStat::TStationStat(std::string_view call, bool sequence) : Call(cfw::Bounded(call, 26)), Sequence(sequence) {}

// Any mode code other than 1 or 2 counts as CW. The sum is capped before it is stored, as a 20-bit
// field would otherwise wrap to 0 after 1048575.
void TStationStat::AddQso(int modeCode, std::string_view county, int countyLimit)
{
    if (modeCode == 1) Ph = std::min<uint64_t>(Ph + 1, kMaxCount);
    else if (modeCode == 2) Ry = std::min<uint64_t>(Ry + 1, kMaxCount);
    else Cw = std::min<uint64_t>(Cw + 1, kMaxCount);
    if (!county.empty()) Counties.Add(county);
    // Set only above the limit, not at it: with a limit of 1, the second different county turns
    // the flag on. A repeated county leaves the count as it is.
    MultiCounty = Counties.Count() > countyLimit;
}

int TStationStat::MultiCountyBonus(int n, int p) const
{
    if (n <= 0 || p <= 0) return 0;
    // The division drops the remainder before the multiplication, so only full groups pay: 7
    // counties with n = 3 and p = 50 give 2 * 50 = 100.
    return Counties.Count() / n * p;
}

std::string TStationStat::BonusText(int n, int p) const
{
    if (Counties.Count() < n) return "";
    return "Bonus points for multi-county QSOs with " + Call + "=" + std::to_string(MultiCountyBonus(n, p));
}

void TStationStat::Reset()
{
    Ph = Cw = Ry = 0;
    Counties.Clear();
    MultiCounty = false;
}

namespace {
constexpr int kCountyBands[] = {2, 6, 10, 15, 20, 40, 80, 160};
bool ValidMode(int m) { return m >= 0 && m <= 2; }
}  // namespace

TCountyStat::TCountyStat(std::string_view name, std::string_view abbreviation, int initialCount, int toActivate,
                         int activationPoints)
    : Name(cfw::Bounded(name, 50)),
      Abbreviation(cfw::Bounded(abbreviation, 6)),
      QsoCount(initialCount),
      FirstTenMinutesCount(initialCount),
      ActivationPoints(activationPoints),
      QsosToActivate(toActivate)
{
    // The usual bands get zeroed counters at once, so BandCounter finds them even before a QSO;
    // CountMultQso appends one for any other band.
    for (int band : kCountyBands) bands_.push_back(TCountyQsoOnBand{band, {0, 0, 0}});
}

// The text is "abbreviation=name", so the value part becomes the name and the name part the
// abbreviation, in the argument order of the constructor it delegates to.
TCountyStat::TCountyStat(std::string_view abbreviationAndName, int initialCount, int toActivate, int activationPoints)
    : TCountyStat(cfw::ValuePart(std::string(abbreviationAndName)), cfw::NamePart(std::string(abbreviationAndName)),
                  initialCount, toActivate, activationPoints)
{
}

TCountyStat::TCountyStat(std::string_view name, std::string_view abbreviation, int initialCount, int toActivate,
                         int activationPoints, double firstQsoTime, std::string_view firstStation)
    : TCountyStat(name, abbreviation, initialCount, toActivate, activationPoints)
{
    FirstStation = cfw::Bounded(firstStation, 12);
    ReferenceTime = firstQsoTime;
    LastQsoTime = firstQsoTime;
    for (int i = 0; i < 3; ++i) {
        // Times are in days, hence the 1440 minutes: the windows end 10, 20 and 30 minutes after
        // the first QSO. Each count starts at 1 because that QSO is already inside all three.
        WindowEnd[i] = firstQsoTime + (i + 1) * 10.0 / 1440.0;
        InWindow[i] = BestInWindow[i] = 1;
    }
}

// A mode code outside 0 to 2 is dropped before anything is created, as it would index outside the
// Count arrays.
void TCountyStat::CountMultQso(std::string_view mult, int band, int modeCode)
{
    if (!ValidMode(modeCode)) return;
    const std::string key = UpperCase(cfw::Bounded(mult, 6));
    auto it = counterIndex_.find(key);
    if (it == counterIndex_.end()) {
        counters_.emplace_back(mult);
        // The index holds positions, not pointers, because counters_ moves its elements when it
        // grows. For the same reason a pointer from Counter or MutableCounter must not be kept
        // across a call that adds a multiplier.
        it = counterIndex_.emplace(key, counters_.size() - 1).first;
    }
    ++counters_[it->second].Count[modeCode];
    auto b = std::find_if(bands_.begin(), bands_.end(), [band](const TCountyQsoOnBand& c) { return c.Band == band; });
    if (b == bands_.end()) {
        bands_.push_back(TCountyQsoOnBand{band, {0, 0, 0}});
        b = bands_.end() - 1;
    }
    ++b->Count[modeCode];
}

const TMultsCounter* TCountyStat::Counter(std::string_view mult) const
{
    auto it = counterIndex_.find(UpperCase(cfw::Bounded(mult, 6)));
    return it == counterIndex_.end() ? nullptr : &counters_[it->second];
}

const TCountyQsoOnBand* TCountyStat::BandCounter(int band) const
{
    for (const auto& b : bands_)
        if (b.Band == band) return &b;
    return nullptr;
}

int TCountyStat::MultsWithQsos() const
{
    return static_cast<int>(std::count_if(counters_.begin(), counters_.end(), [](const TMultsCounter& c) { return c.HasQsos(); }));
}

int TCountyStat::MultCountOnMode(int modeCode) const
{
    const int m = modeCode == 0 ? 0 : 1;
    return static_cast<int>(std::count_if(counters_.begin(), counters_.end(), [m](const TMultsCounter& c) { return c.Count[m] > 0; }));
}

// The mode code indexes the array unchecked, so callers must pass 0, 1 or 2.
int TCountyStat::ModeQsos(int modeCode) const
{
    int sum = 0;
    for (const auto& c : counters_) sum += c.Count[modeCode];
    return sum;
}

// The activation bonus is added after the multiplication, so neither multipliers nor power raise
// it. With 3 multipliers, 10 CW QSOs at 3 points, 5 PH at 2 and a power multiplier of 2, the score
// is 3 * 40 * 2 = 240; a bonus of 100 makes it 340.
int TCountyStat::ComputeScore(int cwPoints, int phPoints, int ryPoints, int powerMult, bool withBonus) const
{
    const int points = cwPoints * ModeQsos(0) + phPoints * ModeQsos(1) + ryPoints * ModeQsos(2);
    return MultsWithQsos() * points * powerMult + (withBonus ? GetActivationBonus() : 0);
}

int TCountyStat::GetActivationBonus() const
{
    // The bonus is all or nothing: it is paid in full once the QSO count reaches the threshold,
    // and it does not grow with further QSOs.
    return ActivationPoints > 0 && QsoCount >= QsosToActivate ? ActivationPoints : 0;
}

// Reaching the threshold is not enough while QsoZerosBonusMult is set: a single QSO counted in
// QsosWhileCredited then takes the multiplier away again.
bool TCountyStat::EarnsBonusMult() const
{
    return QsoCount >= QsosForBonusMult && !(QsoZerosBonusMult && QsosWhileCredited > 0);
}

std::string TCountyStat::ActivationText() const
{
    // No activation points means no bonus is on offer, so there is nothing to report. Otherwise
    // the text switches at the same threshold as GetActivationBonus: with 10 QSOs needed and 7
    // made it asks for 3 more.
    if (ActivationPoints == 0) return "";
    const std::string who = Name + "(" + Abbreviation + ")";
    if (QsoCount < QsosToActivate)
        return "Need " + std::to_string(QsosToActivate - QsoCount) + " more Qs to earn bonus credit for activating " + who;
    return "Bonus points for activating " + who + " = " + std::to_string(ActivationPoints);
}

std::string TCountyStat::BonusMultText() const
{
    // 1000 is the default of QsosForBonusMult, so a county whose threshold was never lowered gives
    // no text.
    if (QsosForBonusMult >= 1000 || QsosWhileCredited > 0) return "";
    if (QsoCount < QsosForBonusMult)
        return "Need " + std::to_string(QsosForBonusMult - QsoCount) + " more QSOs from " + Abbreviation +
               " to earn mult credit";
    return "One mult earned for activating " + Abbreviation;
}

TMultsCounter* TCountyStat::MutableCounter(std::string_view mult)
{
    auto it = counterIndex_.find(UpperCase(cfw::Bounded(mult, 6)));
    return it == counterIndex_.end() ? nullptr : &counters_[it->second];
}

TMultsCounter::TMultsCounter(std::string_view name) : Name(cfw::Bounded(name, 6))
{
    Entries.SetSorted(true);
}

std::string TMultsCounter::Text() const
{
    std::string text = Name + ": ";
    for (const auto& entry : Entries) text += entry + " ";
    return text;
}

void TCountyStat::UpdateInitialRate(double qsoTime, bool changed)
{
    // A restart sets the count to 0 and relies on the test below to count this QSO as the first.
    // For example, QSOs at minutes 0 and 4, then one at 8 after a change of county, restart the
    // ten minutes at 8; a QSO at 12 makes the count 2, and one at 19 is past 18 and ends the
    // restarts for good.
    if (changed && !FirstTenMinutesOver) {
        ReferenceTime = qsoTime;
        FirstTenMinutesCount = 0;
    }
    if (qsoTime <= ReferenceTime + 10.0 / 1440.0) ++FirstTenMinutesCount;
    else FirstTenMinutesOver = true;
}

std::string TCountyStat::CountText() const { return Name + "(" + std::to_string(QsoCount) + ")"; }

// Six times a ten-minute count is an hourly rate: 12 QSOs show as 72.
std::string TCountyStat::RateText() const { return Name + "(" + std::to_string(6 * FirstTenMinutesCount) + ")"; }

namespace {
// The gap in whole seconds, held within a year either way: a log whose dates jump by centuries (or
// run backwards) still gives a number the gap sums can hold.
int WholeSeconds(double from, double to)
{
    constexpr double kYear = 366.0 * 86400.0;
    // The small addition keeps a gap that day fractions render as 59.9999999 seconds from being
    // cut to 59. Clamping comes before the cast because converting a double outside the range of
    // int is undefined.
    return static_cast<int>(std::clamp((to - from) * 86400.0 + 1e-6, -kYear, kYear));
}
}  // namespace

void TCountyStat::UpdatePassIntervals(double t, bool changed)
{
    if (changed) {
        ++Visits;
        LastQsoTime = t;
        for (int i = 0; i < 3; ++i) {
            // The finished pass is saved before its count is overwritten. The last pass has no
            // successor to do this, which is why FinishIntervals must run before the interval
            // counts are read.
            BestInWindow[i] = std::max(BestInWindow[i], InWindow[i]);
            InWindow[i] = 2;
            WindowEnd[i] = t + (i + 1) * 10.0 / 1440.0;
        }
        // The QSO that opens a pass is not measured, so the time spent away from the county does
        // not enter the gaps.
        return;
    }
    // The intervals overlap: a QSO 15 minutes into the pass is past the 10-minute window and marks
    // it overrun, yet it still counts in the 20 and 30-minute ones.
    for (int i = 0; i < 3; ++i) {
        if (t <= WindowEnd[i]) ++InWindow[i];
        else WindowOverrun[i] = true;
    }
    const int gap = WholeSeconds(LastQsoTime, t);
    // The sum is a long long because single gaps may be as long as a year; AverageGap divides it
    // by GapCount.
    TotalGap += gap;
    ShortestGap = std::min(ShortestGap, gap);
    ++GapCount;
}

void TCountyStat::UpdateLongestGap(double t, bool changed)
{
    if (changed) LastQsoTime = t;
    else LongestGap = std::max(LongestGap, WholeSeconds(LastQsoTime, t));
}

void TCountyStat::FinishIntervals()
{
    for (int i = 0; i < 3; ++i) InWindow[i] = std::max(InWindow[i], BestInWindow[i]);
}

std::string TCountyStat::BandText(int band) const
{
    const TCountyQsoOnBand* b = BandCounter(band);
    std::string text = std::to_string(band);
    for (int m = 0; m < 3; ++m) text += "," + std::to_string(b ? b->Count[m] : 0);
    return cfw::Bounded(text, 20);
}

// Sorted lists that ignore duplicates make Entries the number of distinct entries, so a repeated
// QSO earns nothing more.
TMobile::TMobile(std::string_view call) : Call(cfw::Bounded(call, 12))
{
    for (auto& list : Lists) {
        list.SetSorted(true);
        list.SetDuplicates(dupIgnore);
    }
}

// Starts without a call, which AddQsoFromLogLine fills in from the line.
TMobile TMobile::OfLogLine(std::string_view line)
{
    TMobile mobile("");
    mobile.AddQsoFromLogLine(line);
    return mobile;
}

// An entry "CALL_ABC_XY" with band "20" and a mode text containing "CW" puts "ABC_XY_20" in the CW
// list. With fewer than three parts, the record keeps only the call.
TMobile TMobile::OfFields(std::string_view entry, std::string_view band, std::string_view mode)
{
    const auto parts = cfw::SplitTokens(entry, "_");
    TMobile mobile(parts.empty() ? std::string() : parts[0]);
    if (parts.size() < 3) return mobile;
    const char* modeName = mode.find("CW") != std::string_view::npos   ? "CW"
                           : mode.find("PH") != std::string_view::npos ? "PH"
                           : mode.find("RY") != std::string_view::npos ? "RY"
                                                                       : "";
    mobile.AddQso(cfw::Bounded(parts[1], 6), parts[2], band, modeName);
    return mobile;
}

// The indexes here count from 0, so fields[3] is the frequency, fields[9] the sender's QTH,
// fields[10] the worked call and fields[12] the worked QTH. The mode is searched with blanks
// around it, so the same letters inside a call do not match. Without a known mode the call is
// still set but no entry is added.
void TMobile::AddQsoFromLogLine(std::string_view line)
{
    const auto fields = cfw::SplitTokens(line, " ");
    if (fields.size() < 13) return;
    const char* mode = line.find(" CW ") != std::string_view::npos   ? "CW"
                       : line.find(" PH ") != std::string_view::npos ? "PH"
                       : line.find(" RY ") != std::string_view::npos ? "RY"
                                                                     : "";
    Call = cfw::Bounded(fields[10], 12);
    const int band = cfw::BandOfFrequency(std::atoi(fields[3].c_str()));
    AddQso(cfw::Bounded(fields[9], 6), fields[12], std::to_string(band), mode);
}

void TMobile::AddQso(std::string_view own, std::string_view worked, std::string_view band, std::string_view mode)
{
    const int m = cfw::StrictModeCode(mode);
    // A negative code is an unknown mode and would index before the first list.
    if (m < 0) return;
    Lists[m].Add(cfw::Bounded(std::string(own) + "_" + std::string(worked) + "_" + std::string(band), 30));
}

void TMobileList::AddQso(std::string_view call, std::string_view own, std::string_view worked,
                         std::string_view frequency, std::string_view mode)
{
    // The key is cut to 12 like the stored call and put in upper case, so spellings that differ
    // only in case share one record.
    const std::string key = UpperCase(cfw::Bounded(call, 12));
    auto it = index_.find(key);
    if (it == index_.end()) {
        items_.emplace_back(call);
        it = index_.emplace(key, items_.size() - 1).first;
    }
    TMobile& mobile = items_[it->second];
    const int m = cfw::StrictModeCode(mode);
    // Whether the entry is new is seen from the list's count before and after, so a duplicate adds
    // 0 to entries_. This keeps the running total equal to the sum over all stations, without
    // walking them for every score.
    const int before = m >= 0 ? mobile.Entries(m) : 0;
    mobile.AddQso(own, worked, frequency, mode);
    if (m >= 0) entries_[m] += mobile.Entries(m) - before;
}

int TMobileList::Points(const int adders[3]) const
{
    return PointsOnMode(adders[0], 0) + PointsOnMode(adders[1], 1) + PointsOnMode(adders[2], 2);
}

// Items, index and running totals describe the same stations and must be emptied together; a
// leftover index position would point past the end of items_.
void TMobileList::Clear()
{
    items_.clear();
    index_.clear();
    entries_[0] = entries_[1] = entries_[2] = 0;
}

int FindMultQso(const std::vector<cfw::TMultQso>& list, std::string_view call)
{
    const std::string key = cfw::Bounded(call, 15);
    for (size_t i = 0; i < list.size(); ++i)
        if (SameText(cfw::Bounded(list[i].GetCall(), 15), key)) return static_cast<int>(i);
    return -1;
}

void SortCountiesByQsoCount(std::vector<TCountyStat>& list)
{
    // Counties with equal counts keep the order they had, as in the other sorts below.
    std::stable_sort(list.begin(), list.end(), [](const TCountyStat& a, const TCountyStat& b) { return a.QsoCount > b.QsoCount; });
}

void SortCountiesByRate(std::vector<TCountyStat>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const TCountyStat& a, const TCountyStat& b) {
        return a.FirstTenMinutesCount > b.FirstTenMinutesCount;
    });
}

// Only the pointers are reordered. The records stay at their places, which the station list's
// index refers to by number.
void SortStationsByQsoCount(std::vector<const TStationStat*>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const TStationStat* a, const TStationStat* b) { return a->QsoCount() > b->QsoCount(); });
}

void SortStationsByCountyCount(std::vector<const TStationStat*>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const TStationStat* a, const TStationStat* b) {
        return a->Counties.Count() > b->Counties.Count();
    });
}

// There is always one field more than there are separators: "a,,b" gives "a", "" and "b", a
// trailing separator gives a last empty field, and an empty text gives one empty field.
std::vector<std::string> SplitFields(std::string_view text, char separator)
{
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), separator)) + 1);
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

namespace {
std::vector<std::string> TrimmedFields(std::string_view text, char separator)
{
    auto fields = SplitFields(text, separator);
    for (auto& f : fields) f = Trim(f);
    return fields;
}
}  // namespace

// All or nothing: unless the first five fields are all present and not blank, the category becomes
// STANDARD with the default points of 3, 1 and 3. "MOB,M+MO,3,2,3" gives the name MOB, the aliases
// M and MO and points of 3 for CW, 2 for PH and 3 for RY. Fields after the fifth are ignored.
TCategory::TCategory(std::string_view value)
{
    const auto fields = TrimmedFields(value, ',');
    bool complete = fields.size() >= 5;
    for (size_t i = 0; complete && i < 5; ++i) complete = !fields[i].empty();
    if (!complete) {
        Name = "STANDARD";
        Aliases = {"STANDARD"};
        return;
    }
    Name = cfw::Bounded(fields[0], 10);
    for (const auto& alias : TrimmedFields(fields[1], '+'))
        if (!alias.empty()) Aliases.push_back(alias);
    // A points field that does not start with a number counts as 0, since atoi reports no error.
    for (int m = 0; m < 3; ++m) Points[m] = std::atoi(fields[2 + m].c_str());
}

// Only the alias list is searched, so the category's own name matches only if it is listed there
// too.
bool TCategory::HasAlias(std::string_view word) const
{
    const std::string w = Trim(word);
    for (const auto& a : Aliases)
        if (SameText(a, w)) return true;
    return false;
}

void TCategory::Count(int modeCode)
{
    if (modeCode >= 0 && modeCode <= 2) ++Counts[modeCode];
}

namespace {
// FNV-1a over the upper-case call, so that calls equal without case meet in one slot chain.
uint64_t CallHash(std::string_view call)
{
    uint64_t hash = 1469598103934665603ull;
    for (char c : call) {
        // The cast keeps a character above 127 from being sign-extended, so each one changes only
        // the low 8 bits before the multiplication.
        hash ^= static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The bits of a slot above the item number: the top bits of a product with another odd constant
// than the table's home place uses, so that the two are all but independent.
uint32_t SlotTag(uint64_t hash, unsigned itemBits)
{
    // The product's top 32 bits lose itemBits more, so the tag just fits above the item number:
    // with 7 item bits, 25 bits of tag remain.
    return static_cast<uint32_t>((hash * 0xff51afd7ed558ccdull) >> 32) >> itemBits;
}
}  // namespace

int TStationStatList::Find(std::string_view call) const
{
    if (slots_.empty()) return -1;
    // Cut to 26 as the record's constructor does, or a longer call would never match its own
    // record.
    const std::string key = cfw::Bounded(call, 26);
    const uint64_t hash = CallHash(key);
    const uint32_t tag = SlotTag(hash, itemBits_);
    const uint32_t itemMask = (1u << itemBits_) - 1;
    // The loop has no bound of its own. It ends because Add keeps at least a quarter of the slots
    // free, and a free slot on the probe path proves that the call is not there.
    for (size_t at = OpenTableHome(hash, slots_.size());; at = OpenTableNext(at, slots_.size())) {
        const uint32_t slot = slots_[at];
        if (slot == 0) return -1;
        if ((slot >> itemBits_) != tag) continue;
        const uint32_t item = (slot & itemMask) - 1;
        // Different calls can share a tag, so the call itself decides; on a mismatch the probe
        // goes on.
        if (SameText(items_[item].Call, key)) return static_cast<int>(item);
    }
}

// Does not look for an existing record, so callers check with Find first, as CountQso does. The
// returned reference stays good when more stations are added, because a deque does not move its
// elements when it grows at the end.
TStationStat& TStationStatList::Add(std::string_view call, bool sequence)
{
    items_.emplace_back(call, sequence);
    // Grows above three quarters: with 64 slots, 48 stations give 192 against 192 and still fit,
    // while the 49th gives 196 and rebuilds. An empty table is below any need, so the first
    // station builds it.
    if (items_.size() * 4 > slots_.size() * 3) {
        slots_.assign(OpenTableSize(items_.size(), 64, 3, 4), 0);
        // Item + 1 stays below the table's size, which is below 1 << itemBits_.
        itemBits_ = static_cast<unsigned>(std::bit_width(slots_.size()));
        // The width of the item number and the home places depend on the table's size, so every
        // slot is made anew. The newest station is left out here because it is indexed just below;
        // otherwise it would take two slots.
        for (uint32_t item = 0; item + 1 < items_.size(); ++item) IndexItem(item, CallHash(items_[item].Call));
    }
    const auto item = static_cast<uint32_t>(items_.size() - 1);
    IndexItem(item, CallHash(items_[item].Call));
    return items_.back();
}

// Expects a free slot and an itemBits_ that already fits the table. Storing the item number plus 1
// keeps item 0 from looking like a free slot.
void TStationStatList::IndexItem(uint32_t item, uint64_t hash)
{
    size_t at = OpenTableHome(hash, slots_.size());
    while (slots_[at] != 0) at = OpenTableNext(at, slots_.size());
    slots_[at] = SlotTag(hash, itemBits_) << itemBits_ | (item + 1);
}

// Only the change in this station's bonus is added to the total. With 3 counties per group and 50
// points, going from 2 to 3 counties adds 50 and going from 3 to 4 adds 0. QSOs added straight to
// a record, past this method, would leave bonusTotal_ behind.
TStationStat& TStationStatList::CountQso(std::string_view call, bool sequence, int modeCode, std::string_view county,
                                        int countyLimit)
{
    const int known = Find(call);
    TStationStat& station = known >= 0 ? items_[static_cast<size_t>(known)] : Add(call, sequence);
    const int before = station.MultiCountyBonus(countiesPerGroup_, pointsPerGroup_);
    station.AddQso(modeCode, county, countyLimit);
    bonusTotal_ += station.MultiCountyBonus(countiesPerGroup_, pointsPerGroup_) - before;
    return station;
}

// The total was built under the old rule, so it is summed anew over all stations; later QSOs then
// add their differences under the new one.
void TStationStatList::SetBonusRule(int countiesPerGroup, int pointsPerGroup)
{
    countiesPerGroup_ = countiesPerGroup;
    pointsPerGroup_ = pointsPerGroup;
    bonusTotal_ = 0;
    for (const auto& station : items_) bonusTotal_ += station.MultiCountyBonus(countiesPerGroup_, pointsPerGroup_);
}

// The calls and their positions do not change, so the index stays valid and is not rebuilt.
void TStationStatList::ResetCounts()
{
    for (auto& station : items_) station.Reset();
    bonusTotal_ = 0;
}

void TStationStatList::Clear()
{
    items_.clear();
    // The swap gives the table's memory back, which clear() would not do. With no slots, Find
    // answers -1 at once and the next Add builds a new table and sets itemBits_. The bonus rule
    // stays in force.
    std::vector<uint32_t>().swap(slots_);
    bonusTotal_ = 0;
}

// The result is a position in the list as it is now; sorting the list by count or rate makes it
// stale.
int FindCounty(const std::vector<TCountyStat>& list, std::string_view abbreviation)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (SameText(list[i].Abbreviation, abbreviation)) return static_cast<int>(i);
    return -1;
}

}  // namespace vindle

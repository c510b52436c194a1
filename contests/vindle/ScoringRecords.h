// Records of the stations worked, the counties operated from, the exchange categories, the per-QSO
// adders for out-of-state stations and the mobile and DX stations worked: the counts that QSO points,
// the score and the serial numbers are made from.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "contestframework/BonusRecords.h"
#include "platform/core/TStringList.h"

namespace vindle {

// A text of up to 8 characters held in place, a longer one on the heap, in 9 bytes: a station
// record holds its call and its counties in two of them, and a long log keeps thousands of records.
class TStationText {
public:
    TStationText() = default;
    TStationText(std::string_view text) { Assign(text); }
    TStationText(const TStationText& other) { Assign(other.View()); }
    TStationText(TStationText&& other) noexcept;
    TStationText& operator=(const TStationText& other);
    TStationText& operator=(TStationText&& other) noexcept;
    TStationText& operator=(std::string_view text)
    {
        Assign(text);
        return *this;
    }
    ~TStationText() { Free(); }

    std::string_view View() const;
    operator std::string_view() const { return View(); }
    operator std::string() const { return std::string(View()); }
    bool empty() const { return View().empty(); }
    size_t size() const { return View().size(); }

    friend bool operator==(const TStationText& a, std::string_view b) { return a.View() == b; }
    friend std::string operator+(const char* a, const TStationText& b) { return a + std::string(b.View()); }
    friend std::string operator+(const std::string& a, const TStationText& b) { return a + std::string(b.View()); }
    friend std::string operator+(const TStationText& a, const char* b) { return std::string(a.View()) + b; }

private:
    static constexpr size_t kInline = 8;
    static constexpr unsigned char kOnHeap = 0xff;
    void Assign(std::string_view text);
    void Free();
    // Bytes 0..7 the text and byte 8 its length; or, marked kOnHeap in byte 8, the address of a
    // heap block that holds the length (4 bytes) and then the text.
    char bytes_[kInline + 1] = {};
};

inline std::string_view TStationText::View() const
{
    const auto tag = static_cast<unsigned char>(bytes_[kInline]);
    if (tag != kOnHeap) return {bytes_, tag};
    const char* block = nullptr;
    std::memcpy(&block, bytes_, sizeof block);
    uint32_t length = 0;
    std::memcpy(&length, block, sizeof length);
    return {block + sizeof length, length};
}

// The counties a station was worked from, each once (compared without case). Held in one short
// text, each county ended by a line feed, so that a county or two of a few letters need no
// allocation of their own, nor a count beside them.
class TStationCounties {
public:
    int Count() const;
    bool Contains(std::string_view county) const;
    // Adds the county unless it is held already.
    void Add(std::string_view county);
    void Clear();

private:
    TStationText text_;
};

// One station worked; the call is the key (compared without case).
struct TStationStat {
    TStationStat(std::string_view call, bool sequence);
    // Counts one QSO on the mode code (0 CW, 1 PH, 2 RY) and notes the county when not empty.
    void AddQso(int modeCode, std::string_view county, int countyLimit);
    int QsoCount() const { return static_cast<int>(Cw + Ph + Ry); }
    // (counties in the list / n, whole part) times p; 0 when n or p is 0 or less.
    int MultiCountyBonus(int n, int p) const;
    // "" while the list holds fewer than n counties.
    std::string BonusText(int n, int p) const;
    // No QSOs and no counties; call and sequence flag stay.
    void Reset();

    // The texts are bytes, and the counts and flags share eight bytes packed behind them (each count
    // stops at kMaxCount, over a million QSOs with one station on one mode): a record takes 26 bytes
    // and a block of the list's deque holds nineteen.
    static constexpr int kMaxCount = (1 << 20) - 1;
    TStationText Call;  // 26
    TStationCounties Counties;
    [[gnu::packed]] uint64_t Ph : 20 = 0;
    [[gnu::packed]] uint64_t Cw : 20 = 0;
    [[gnu::packed]] uint64_t Ry : 20 = 0;
    [[gnu::packed]] uint64_t Sequence : 1 = 0;
    [[gnu::packed]] uint64_t MultiCounty : 1 = 0;
};

// One multiplier worked from a county.
struct TMultsCounter {
    explicit TMultsCounter(std::string_view name);
    std::string Name;  // 6
    int Count[3] = {0, 0, 0};
    TStringList Entries;  // "call-number", sorted (reports)
    bool HasQsos() const { return Count[0] + Count[1] + Count[2] > 0; }
    // The name, ": ", then each entry followed by a blank.
    std::string Text() const;
};

// The QSOs made from a county on one band.
struct TCountyQsoOnBand {
    int Band = 0;
    int Count[3] = {0, 0, 0};
};

// One county the station operated from; the abbreviation is the key.
class TCountyStat {
public:
    TCountyStat(std::string_view name, std::string_view abbreviation, int initialCount, int toActivate = 0,
                int activationPoints = 0);
    // From "abbreviation=name".
    TCountyStat(std::string_view abbreviationAndName, int initialCount, int toActivate, int activationPoints);
    // For the reports: with the time of the county's first QSO and the first call worked from it; the
    // first ten minutes and the three intervals open at once.
    TCountyStat(std::string_view name, std::string_view abbreviation, int initialCount, int toActivate,
                int activationPoints, double firstQsoTime, std::string_view firstStation);

    void AddQso() { ++QsoCount; }
    // Finds or makes the counter of the multiplier and the counter of the band, and counts the QSO on both.
    void CountMultQso(std::string_view mult, int band, int modeCode);
    // The counter of the multiplier (compared without case); nullptr when none.
    const TMultsCounter* Counter(std::string_view mult) const;
    const TCountyQsoOnBand* BandCounter(int band) const;
    const std::vector<TMultsCounter>& Counters() const { return counters_; }

    int MultsWithQsos() const;
    // Counters with QSOs on the mode: CW for "CW", PH for any other mode.
    int MultCountOnMode(int modeCode) const;
    // QSOs per mode summed over the multiplier counters.
    int ModeQsos(int modeCode) const;
    int ComputeScore(int cwPoints, int phPoints, int ryPoints, int powerMult, bool withBonus) const;
    int GetActivationBonus() const;
    bool EarnsBonusMult() const;
    std::string ActivationText() const;
    std::string BonusMultText() const;
    // "band,cw,ph,ry"; the band and ",0,0,0" without a counter of that band.
    std::string BandText(int band) const;
    // Mutable access to a counter for the reports, which add entries.
    TMultsCounter* MutableCounter(std::string_view mult);

    // ---- reports ----
    // The QSOs of a county's first ten minutes: with changed (the QSO comes from another county than
    // the one before) while they last, they start again at this QSO; a QSO past them ends them for good.
    void UpdateInitialRate(double qsoTime, bool changed);
    std::string CountText() const;  // name(QSO count)
    std::string RateText() const;   // name(six times the first-ten-minutes count)
    // A pass through the county: changed opens a new pass with its 10, 20 and 30 minute intervals;
    // otherwise the QSO counts in each interval it falls in (a later one completes that interval) and
    // the gap to the last QSO is measured for the shortest and average gap.
    void UpdatePassIntervals(double qsoTime, bool changed);
    // The longest gap between two QSOs of one pass.
    void UpdateLongestGap(double qsoTime, bool changed);
    // Each interval count becomes the best of the passes.
    void FinishIntervals();
    int AverageGap() const { return GapCount > 0 ? static_cast<int>(TotalGap / GapCount) : 0; }

    int Visits = 0;  // passes through the county
    double LastQsoTime = 0;
    double WindowEnd[3] = {0, 0, 0};
    int InWindow[3] = {0, 0, 0};
    int BestInWindow[3] = {0, 0, 0};
    bool WindowOverrun[3] = {false, false, false};  // the interval of some pass was completed
    int ShortestGap = 3600, LongestGap = 0, GapCount = 0;
    long long TotalGap = 0;

    std::string Name;          // 50
    std::string Abbreviation;  // 6
    std::string FirstStation;  // 12, the first call worked from the county
    int QsoCount = 0;
    int FirstTenMinutesCount = 0;
    bool FirstTenMinutesOver = false;
    double ReferenceTime = 0;
    int ActivationPoints = 0;
    int QsosToActivate = 0;
    int QsosForBonusMult = 1000;
    int QsosWhileCredited = 0;
    bool SeparateMult = false;
    bool QsoZerosBonusMult = true;

private:
    std::vector<TMultsCounter> counters_;
    std::unordered_map<std::string, size_t> counterIndex_;
    std::vector<TCountyQsoOnBand> bands_;
};

// One category of a "CALL+CAT+QTH" exchange: "name,alias+alias,cw,ph,ry".
struct TCategory {
    explicit TCategory(std::string_view value);
    bool HasAlias(std::string_view word) const;
    void Count(int modeCode);
    void ClearCounts() { Counts[0] = Counts[1] = Counts[2] = 0; }
    int ScoreShare() const { return Counts[0] * Points[0] + Counts[1] * Points[1] + Counts[2] * Points[2]; }

    std::string Name;  // 10
    std::vector<std::string> Aliases;
    int Points[3] = {3, 1, 3};
    int Counts[3] = {0, 0, 0};
};

// The points per QSO of an in-state station with out-of-state stations, and those QSOs per mode.
struct TInOutAdderAccum {
    int Adders[3] = {0, 0, 0};
    int Counts[3] = {0, 0, 0};
    void Count(int modeCode)
    {
        if (modeCode >= 0 && modeCode <= 2) ++Counts[modeCode];
    }
    int OnMode(int modeCode) const { return Adders[modeCode] * Counts[modeCode]; }
    int Total() const { return OnMode(0) + OnMode(1) + OnMode(2); }
    bool AnyAdder() const { return Adders[0] > 0 || Adders[1] > 0 || Adders[2] > 0; }
    void Reset() { Counts[0] = Counts[1] = Counts[2] = 0; }
};

// A mobile (or DX) station worked: per mode the distinct entries "sender's QTH_worked QTH_band in
// metres" (30), each worth one adder.
class TMobile {
public:
    explicit TMobile(std::string_view call);
    // From a "QSO:" log line as LOGQSO writes it (fields counted from 1: 4 the kHz, 10 the sender's
    // QTH, cut to 6, 11 the worked call, 13 the worked QTH); the mode is the first of " CW ",
    // " PH ", " RY " in the line. A line of fewer than 13 fields gives a record without call or entry.
    static TMobile OfLogLine(std::string_view line);
    // From the logged entry text "call_sender's QTH_worked QTH", a band text and a mode text holding
    // "CW", "PH" or "RY"; an entry text of fewer than three parts gives no entry.
    static TMobile OfFields(std::string_view entry, std::string_view band, std::string_view mode);

    // The entry of the line in the list of its mode; the call again from the line. Every form cuts the
    // sender's QTH to 6, so one QSO gives one entry however it arrives.
    void AddQsoFromLogLine(std::string_view line);
    // The entry own "_" worked "_" band (30) in the list of "CW", "PH" or "RY"; other modes add nothing.
    void AddQso(std::string_view own, std::string_view worked, std::string_view band, std::string_view mode);
    int Entries(int modeCode) const { return Lists[modeCode].Count(); }
    int GetCwPoints(int points) const { return Entries(0) * points; }
    int GetPhPoints(int points) const { return Entries(1) * points; }
    int GetRyPoints(int points) const { return Entries(2) * points; }

    std::string Call;  // 12
    TStringList Lists[3];
};

// The mobiles (or DX stations) worked, with an index by call.
class TMobileList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const TMobile& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
    void AddQso(std::string_view call, std::string_view own, std::string_view worked, std::string_view frequency,
                std::string_view mode);
    // Sum over the stations of adder times entries on each mode (kept as QSOs come, not summed).
    int Points(const int adders[3]) const;
    int PointsOnMode(int adder, int modeCode) const { return adder * entries_[modeCode]; }
    void Clear();

private:
    std::vector<TMobile> items_;
    int entries_[3] = {0, 0, 0};
    std::unordered_map<std::string, size_t> index_;
};

// The stations worked, with an index by call so that a look-up does not grow with the log.
class TStationStatList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TStationStat& operator[](int i) { return items_[static_cast<size_t>(i)]; }
    const TStationStat& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
    // Index of the station of that call (compared without case); -1 when none.
    int Find(std::string_view call) const;
    TStationStat& Add(std::string_view call, bool sequence);
    // Counts a QSO with the station of that call, made with the sequence flag when it is new.
    TStationStat& CountQso(std::string_view call, bool sequence, int modeCode, std::string_view county, int countyLimit);
    // The multi-county bonus rule (counties per group, points per group) and the sum of every
    // station's bonus, kept as QSOs are counted so that the score does not walk the stations.
    void SetBonusRule(int countiesPerGroup, int pointsPerGroup);
    int MultiCountyBonusTotal() const { return bonusTotal_; }
    // Every record keeps its call and sequence flag and loses its QSOs and counties.
    void ResetCounts();
    void Clear();

private:
    void IndexItem(uint32_t item, uint64_t hash);

    // A deque grows without moving its stations or keeping spare room for as many again; the index
    // is an open-addressed table hashed on the call without case, at most three quarters full. A
    // slot holds the item number + 1 (0 free) in its low itemBits_ bits and, above them, as many bits
    // of a second hash of the call as are left: a probe passes over another call's slot without
    // reading its record, so that the fuller table costs a look-up no extra reads of the stations.
    std::deque<TStationStat> items_;
    std::vector<uint32_t> slots_;
    unsigned itemBits_ = 0;
    int countiesPerGroup_ = 0, pointsPerGroup_ = 0;
    int bonusTotal_ = 0;
};
int FindCounty(const std::vector<TCountyStat>& list, std::string_view abbreviation);
// Index of the first multiplier QSO of that call (15 characters, without case); -1 when none.
int FindMultQso(const std::vector<cfw::TMultQso>& list, std::string_view call);

// Orders of the statistics reports, each descending.
void SortCountiesByQsoCount(std::vector<TCountyStat>& list);
void SortCountiesByRate(std::vector<TCountyStat>& list);
void SortStationsByQsoCount(std::vector<const TStationStat*>& list);
void SortStationsByCountyCount(std::vector<const TStationStat*>& list);
// Splits at every separator, keeping empty fields, so that a missing field is seen as missing.
std::vector<std::string> SplitFields(std::string_view text, char separator);

}  // namespace vindle

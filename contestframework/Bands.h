// The band plan of a contest: "BAND=" lines of the contest definition file, one TBand each, with
// their edges, points per QSO, QSO counts, worked entries and bonus points.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TStringList.h"

namespace cfw {

enum TModeCode { mcCW = 0, mcPH = 1, mcRY = 2 };
// "CW" 0, "RY" 2, anything else 1.
int ModeCodeOfText(std::string_view mode);
// "CW" 0, "PH" 1, "RY" 2 (any case); -1 for any other text.
int StrictModeCode(std::string_view mode);

// Distinct texts compared without case, each kept as first added: the texts one after the other in
// blocks, each behind its length, and an open-addressed table of where each begins, so that a long
// log's worked entries take little more than their characters and adding one is a hash and a probe.
// The blocks double from 64 bytes to 4 kB and then stay at that size, so that a filled block is
// never copied and the text keeps no room for as much again; the table grows by a quarter at a time
// (OpenTable.h).
class TWorkedEntries {
public:
    // False when an equal text is held already.
    bool Add(std::string_view entry);
    bool Contains(std::string_view entry) const;
    int Count() const { return static_cast<int>(count_); }
    void Clear();
    // In the order they were added.
    template <class F>
    void ForEach(F f) const {
        ForEachPlaced([&f](uint32_t, std::string_view entry) { f(entry); });
    }

private:
    // A length below kLongLength is one byte; a longer one is that byte and four more.
    static constexpr unsigned char kLongLength = 255;
    // A place is the block's number above kBlockBits bits of the offset in the block. An entry too
    // long for a block of kBlockSize has a block of its own, at offset 0.
    static constexpr unsigned kBlockBits = 12;
    static constexpr uint32_t kBlockSize = uint32_t{1} << kBlockBits;
    std::string_view EntryAt(uint32_t place) const;
    template <class F>
    void ForEachPlaced(F f) const {
        for (size_t block = 0; block < blocks_.size(); ++block) {
            const char* start = blocks_[block].get();
            for (uint32_t at = 0; at < used_[block];) {
                const uint32_t place = static_cast<uint32_t>(block << kBlockBits) | at;
                const std::string_view entry = EntryAt(place);
                f(place, entry);
                at = static_cast<uint32_t>(entry.data() - start + entry.size());
            }
        }
    }
    // The slot of the text's place, or the free slot where it would go.
    size_t SlotOf(std::string_view entry) const;
    void Grow(size_t count);
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<uint32_t> used_;   // bytes in use in each block
    uint32_t lastCapacity_ = 0;   // size of the last block
    std::vector<uint32_t> slots_;  // place + 1, 0 free; at most three quarters full
    uint32_t count_ = 0;
};

// The fields of one "BAND=" line.
struct TBandLine {
    std::string Name;   // at most 6 characters
    int LowKhz = 0;
    int HighKhz = 0;
    int PerQso[3] = {3, 2, 3};  // CW, PH, RY
};
// Reads a line that begins with "BAND=" (exact capitals); false for any other line.
bool ParseBandLine(std::string_view line, TBandLine& band);
// A line that holds "BAND=", exactly five commas before its last character, and an all-digit name,
// low edge, high edge, CW points and PH points.
bool IsValidBandLine(std::string_view line);
// The file can be read and holds at least one valid band line.
bool IsValidBandDefinitionFile(const std::string& path);

class TBand {
public:
    explicit TBand(std::string_view bandLine);
    explicit TBand(const TBandLine& line);

    const std::string& Name() const { return name_; }
    std::string GetName(int n) const;
    int LowKhz() const { return lowKhz_; }
    int HighKhz() const { return highKhz_; }
    int LowHz() const { return lowKhz_ * 1000; }
    int HighHz() const { return highKhz_ * 1000; }
    int PerQso(int modeCode) const { return ValidMode(modeCode) ? perQso_[modeCode] : 0; }
    int Count(int modeCode) const { return ValidMode(modeCode) ? count_[modeCode] : 0; }
    int Points(int modeCode) const { return ValidMode(modeCode) ? points_[modeCode] : 0; }

    void AddQso(int modeCode);
    // One QSO worth the module's own points (its category table), not the band line's.
    void AddQso(int modeCode, int points);
    void AddWorkedEntry(std::string_view mode, const std::string& entry);
    const TWorkedEntries& Worked(int modeCode) const { return worked_[modeCode]; }
    int GetPointsOnMode(std::string_view mode) const;
    // Modes whose points per QSO are above 0, as "CW,PH,RY"; answers how many.
    int GetModes(std::string& modes) const;

    void ClearScore();
    void SetBonusKeys(const TStringList& keys);
    const TStringList& BonusKeys() const { return bonusKeys_; }
    int BonusPoints() const { return bonusPoints_; }
    void AddBonusPoints(int points) { bonusPoints_ += points; }
    void ClearBonusPoints() { bonusPoints_ = 0; }

private:
    static bool ValidMode(int m) { return m >= 0 && m <= 2; }
    bool IsBonusEntry(const std::string& entry) const;
    void RecountBonusEntries();

    std::string name_;
    int lowKhz_ = 0, highKhz_ = 0;
    int perQso_[3] = {3, 2, 3};
    int count_[3] = {0, 0, 0};
    int points_[3] = {0, 0, 0};
    TWorkedEntries worked_[3];
    TStringList bonusKeys_;
    int bonusEntries_[3] = {0, 0, 0};  // worked entries whose third part is a bonus key
    int bonusPoints_ = 0;
};

// The module's band list and the operations the scoring code uses on it.
class TBandPlan {
public:
    // Builds the list from the file; on an invalid file sets ok to false, shows
    // "Band definition file: <path> is invalid" and leaves no list. Never sets ok to true.
    void LoadBandDefinitions(const std::string& path, bool& ok);
    void FreeBands();
    bool HasBandList() const { return exists_; }

    int NumBands() const { return static_cast<int>(bands_.size()); }
    const TBand* BandAt(int index) const;
    // Empty for a bad index or no list.
    std::string BandNameAtIndex(int index, int n) const;
    // Edges in Hz of the first band of that name; outputs untouched (and false) when none.
    bool FreqLimitsOfBand(std::string_view name, int& lowHz, int& highHz) const;
    // The last band of that name, -1 when none.
    int BandIndexOfName(std::string_view name) const;

    void CountQsoOnBand(int index, int modeCode);
    void CountQsoOnBand(int index, int modeCode, int points);
    void RecordWorkedOnBand(int index, std::string_view mode, std::string_view first, std::string_view second,
                            std::string_view third);
    // A module whose score reads the worked entries only through bonus keys, and that sets its keys
    // before its first QSO, keeps no worked entries on a band without keys: a long log's entries
    // would otherwise take memory that nothing reads. Kept by default; the setting outlasts a load.
    void KeepWorkedEntriesOnlyWithBonusKeys(bool only) { onlyWithBonusKeys_ = only; }
    void AddBandBonusPoints(int index, int points);
    void ClearBandScores();
    // For every band: the bonus keys become the values of the KEY=VALUE lines (text after the first
    // "=" up to a further "=", trimmed).
    void SetBandBonusKeys(const TStringList& lines);
    int TotalQsoPointsOnMode(std::string_view mode) const;
    int TotalBandBonusPoints() const;
    int ModesOfFirstBand(std::string& modes) const;
    int FirstBandCwPointsPerQso() const { return FirstBandPerQso(mcCW); }
    int FirstBandPhPointsPerQso() const { return FirstBandPerQso(mcPH); }
    int FirstBandRyPointsPerQso() const { return FirstBandPerQso(mcRY); }

private:
    bool ValidIndex(int index) const { return index >= 0 && index < NumBands(); }
    int FirstBandPerQso(int mode) const { return bands_.empty() ? 0 : bands_.front()->PerQso(mode); }

    bool exists_ = false;
    bool onlyWithBonusKeys_ = false;
    std::vector<std::unique_ptr<TBand>> bands_;
};

}  // namespace cfw

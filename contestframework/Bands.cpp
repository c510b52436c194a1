// The band plan of a contest (see Bands.h).
#include "contestframework/Bands.h"

#include <algorithm>
#include <cstring>

#include "contestframework/CallSigns.h"
#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "platform/core/OpenTable.h"
#include "platform/core/TextUtil.h"

namespace cfw {
namespace {
// The position in this list is the mode index that StrictModeCode returns and that the per-mode
// arrays of a band use.
const char* const kModeNames[3] = {"CW", "PH", "RY"};
const char* const kInvalidBandMessage = "ERROR:Attempting to log QSO on invalid band - check frequency";

int LeadingNumber(std::string_view s) { return LeadingDigitsValue(s); }

TStringList SortedList() {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(dupIgnore);
    return list;
}
}  // namespace

// Exact match only, and everything else counts as phone, even "cw" or an empty text. Use
// StrictModeCode where an unknown mode must be noticed.
int ModeCodeOfText(std::string_view mode) {
    if (mode == "CW") return mcCW;
    if (mode == "RY") return mcRY;
    return mcPH;
}

// Ignores case and answers -1 for an unknown mode, which callers must test before they index with
// it.
int StrictModeCode(std::string_view mode) {
    for (int m = 0; m < 3; ++m)
        if (SameText(mode, kModeNames[m])) return m;
    return -1;
}

// Fields missing at the end keep the defaults of TBandLine. When the line does not start with
// "BAND=", the band is left untouched.
bool ParseBandLine(std::string_view line, TBandLine& band) {
    if (line.substr(0, 5) != "BAND=") return false;
    auto fields = SplitTokens(line.substr(5), ",");
    band = TBandLine{};
    if (!fields.empty()) band.Name = Bounded(fields[0], 6);
    if (fields.size() > 1) band.LowKhz = LeadingNumber(fields[1]);
    if (fields.size() > 2) band.HighKhz = LeadingNumber(fields[2]);
    // The three fields after the limits are points per QSO in the order of kModeNames:
    // "BAND=20,14000,14350,1,2,3" gives 1 for CW, 2 for PH and 3 for RY.
    for (int m = 0; m < 3; ++m)
        if (fields.size() > static_cast<size_t>(3 + m)) band.PerQso[m] = LeadingNumber(fields[static_cast<size_t>(3 + m)]);
    return true;
}

bool IsValidBandLine(std::string_view line) {
    if (line.find("BAND=") == std::string_view::npos || line.empty()) return false;
    // Six fields need five commas. The count stops before the last character, so a comma at the
    // very end does not count; the test for an empty line above keeps end() - 1 within the text.
    if (std::count(line.begin(), line.end() - 1, ',') != 5) return false;
    auto tokens = SplitTokens(line.substr(line.find('=') + 1), ",");
    if (tokens.size() < 5) return false;
    return std::all_of(tokens.begin(), tokens.begin() + 5, [](const std::string& t) { return IsAllDigits(t); });
}

bool IsValidBandDefinitionFile(const std::string& path) {
    TStringList lines;
    if (!lines.LoadFromFile(path)) return false;
    // One valid line is enough to accept the file.
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return IsValidBandLine(l); });
}

namespace {
// An FNV-1a hash over the upper-case bytes. It has to ignore case just as SameText does in SlotOf:
// if equal entries hashed differently, their probes would start apart and a duplicate would be
// stored twice.
size_t HashWithoutCase(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    // The fold to upper case is written out: this runs for every byte of every QSO's entry.
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        hash = (hash ^ u) * 1099511628211ull;
    }
    return static_cast<size_t>(hash ^ (hash >> 29));
}
}  // namespace

// A place holds the block number in its high bits and the offset in the low kBlockBits. The view
// points into the block itself; adding more entries moves no block, but Clear ends the view's
// life.
std::string_view TWorkedEntries::EntryAt(uint32_t place) const {
    const char* at = blocks_[place >> kBlockBits].get() + (place & (kBlockSize - 1));
    const auto first = static_cast<unsigned char>(at[0]);
    // Short entries have their length in one byte. The value kLongLength is a mark saying that a
    // four-byte length follows, copied with memcpy because it may lie at an unaligned address.
    if (first != kLongLength) return std::string_view(at + 1, first);
    uint32_t length = 0;
    std::memcpy(&length, at + 1, sizeof length);
    return std::string_view(at + 1 + sizeof length, length);
}

// Gives the slot of the equal entry, or the free slot where it would go. The table must not be
// empty and needs a free slot, or the probe would never end; Add sees to both by growing in time.
size_t TWorkedEntries::SlotOf(std::string_view entry) const {
    size_t at = OpenTableHome(HashWithoutCase(entry), slots_.size());
    while (slots_[at] != 0 && !SameText(EntryAt(slots_[at] - 1), entry)) at = OpenTableNext(at, slots_.size());
    return at;
}

bool TWorkedEntries::Contains(std::string_view entry) const {
    return !slots_.empty() && slots_[SlotOf(entry)] != 0;
}

// Filed again in the order added: no two are equal, so each goes to the first free slot of its probe.
void TWorkedEntries::Grow(size_t count) {
    // Only the slots are rebuilt. The entries stay where they are in their blocks, so their places
    // remain valid.
    slots_.assign(OpenTableSize(count, 16, 3, 4), 0);
    ForEachPlaced([this](uint32_t place, std::string_view entry) {
        size_t at = OpenTableHome(HashWithoutCase(entry), slots_.size());
        while (slots_[at] != 0) at = OpenTableNext(at, slots_.size());
        // Places are stored plus one, because 0 marks a free slot while place 0 is the first entry
        // of the first block.
        slots_[at] = place + 1;
    });
}

bool TWorkedEntries::Add(std::string_view entry) {
    size_t slot = slots_.empty() ? 0 : SlotOf(entry);
    // A repeated entry leaves here, before growth and storage, so it costs no memory.
    if (!slots_.empty() && slots_[slot] != 0) return false;
    // Keeps the table at most three quarters full: with 16 slots a 12th entry fits (48 against
    // 48), a 13th makes it grow (52 against 48). An empty table always grows here.
    if ((count_ + 1) * 4 > slots_.size() * 3) {
        Grow(count_ + 1);
        // Growing moves the entries to other slots, so the slot found before is no longer valid.
        slot = SlotOf(entry);
    }
    const bool isLong = entry.size() >= kLongLength;
    const size_t needed = (isLong ? 5 : 1) + entry.size();
    // An entry is never split over two blocks; what is left at the end of the old one stays
    // unused.
    if (blocks_.empty() || used_.back() + needed > lastCapacity_) {
        // The next block doubles up to kBlockSize; a longer entry has one of its own, filled by it.
        const uint32_t size = blocks_.empty() ? 64 : std::min(kBlockSize, 2 * std::min(lastCapacity_, kBlockSize));
        // Block sizes start at 64 and double. An offset must fit in kBlockBits: common blocks stop
        // at kBlockSize, and an oversized entry starts at offset 0 and leaves no room behind it.
        lastCapacity_ = static_cast<uint32_t>(std::max<size_t>(size, needed));
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(lastCapacity_));
        used_.push_back(0);
    }
    const uint32_t offset = used_.back();
    char* at = blocks_.back().get() + offset;
    if (isLong) {
        const auto length = static_cast<uint32_t>(entry.size());
        *at++ = static_cast<char>(kLongLength);
        std::memcpy(at, &length, sizeof length);
        at += sizeof length;
    } else {
        *at++ = static_cast<char>(entry.size());
    }
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!entry.empty()) std::memcpy(at, entry.data(), entry.size());
    used_.back() = static_cast<uint32_t>(offset + needed);
    slots_[slot] = (static_cast<uint32_t>(blocks_.size() - 1) << kBlockBits | offset) + 1;
    ++count_;
    return true;
}

// Swapping with empty vectors gives the memory back, which clear() would not. Blocks, sizes and
// slots must go together, since the slots refer to the blocks.
void TWorkedEntries::Clear() {
    std::vector<std::unique_ptr<char[]>>().swap(blocks_);
    std::vector<uint32_t>().swap(used_);
    lastCapacity_ = 0;
    std::vector<uint32_t>().swap(slots_);
    count_ = 0;
}

// A text that is not a band line leaves the parsed defaults, giving a band without a usable
// definition instead of an error.
TBand::TBand(std::string_view bandLine) : TBand([&] {
        TBandLine parsed;
        ParseBandLine(bandLine, parsed);
        return parsed;
    }()) {}

TBand::TBand(const TBandLine& line)
    : name_(line.Name), lowKhz_(line.LowKhz), highKhz_(line.HighKhz), bonusKeys_(SortedList()) {
    for (int m = 0; m < 3; ++m) {
        perQso_[m] = line.PerQso[m];
    }
}

std::string TBand::GetName(int n) const { return Bounded(name_, n); }

void TBand::AddQso(int modeCode) {
    if (!ValidMode(modeCode)) return;
    ++count_[modeCode];
    // The points are set anew from the count, 5 QSOs at 2 making 10, which overwrites points added
    // through the other overload for this mode.
    points_[modeCode] = count_[modeCode] * perQso_[modeCode];
}

void TBand::AddQso(int modeCode, int points) {
    if (!ValidMode(modeCode)) return;
    ++count_[modeCode];
    points_[modeCode] += points;
}

// An entry has the form "first_second_third" as RecordWorkedOnBand joins it, and its last part is
// what is compared with the bonus keys.
bool TBand::IsBonusEntry(const std::string& entry) const {
    const std::string third = TokenAt(entry, "_", 2);
    int index = 0;
    return !third.empty() && bonusKeys_.Find(third, index);
}

void TBand::AddWorkedEntry(std::string_view mode, const std::string& entry) {
    const int m = StrictModeCode(mode);
    if (m < 0) return;
    // Add answers false for a repeat, so the bonus count covers distinct entries only, as
    // GetPointsOnMode needs.
    if (worked_[m].Add(entry) && IsBonusEntry(entry)) ++bonusEntries_[m];
}

int TBand::GetPointsOnMode(std::string_view mode) const {
    const int m = StrictModeCode(mode);
    if (m < 0) return 0;
    // The bonus keys decide which score counts: without them the points from AddQso, with them the
    // worked entries. Ten distinct entries, three of them bonus entries, make 13.
    if (bonusKeys_.Empty()) return points_[m];
    // With bonus keys every distinct worked entry is worth 1, and 2 when it is a bonus entry.
    return worked_[m].Count() + bonusEntries_[m];
}

int TBand::GetModes(std::string& modes) const {
    modes.clear();
    int count = 0;
    for (int m = 0; m < 3; ++m) {
        // A mode belongs to the band when its QSOs earn points: 1, 0 and 2 give "CW,RY" and a
        // count of 2.
        if (perQso_[m] <= 0) continue;
        if (!modes.empty()) modes += ",";
        modes += kModeNames[m];
        ++count;
    }
    modes = Bounded(modes, 9);
    return count;
}

// The bonus keys and the points per QSO stay, since they belong to the definition and not to the
// score.
void TBand::ClearScore() {
    for (int m = 0; m < 3; ++m) {
        count_[m] = points_[m] = bonusEntries_[m] = 0;
        worked_[m].Clear();
    }
    bonusPoints_ = 0;
}

void TBand::SetBonusKeys(const TStringList& keys) {
    bonusKeys_.Clear();
    for (const auto& k : keys) bonusKeys_.Add(k);
    // Entries already worked were judged by the old keys, so their bonus counts have to be made
    // again.
    RecountBonusEntries();
}

void TBand::RecountBonusEntries() {
    for (int m = 0; m < 3; ++m) {
        bonusEntries_[m] = 0;
        worked_[m].ForEach([this, m](std::string_view entry) {
            if (IsBonusEntry(std::string(entry))) ++bonusEntries_[m];
        });
    }
}

// On failure ok becomes false; on success it is not touched, so the caller has to set it to true
// beforehand. The old bands are gone in either case.
void TBandPlan::LoadBandDefinitions(const std::string& path, bool& ok) {
    FreeBands();
    exists_ = true;
    if (!IsValidBandDefinitionFile(path)) {
        ok = false;
        FreeBands();
        ShowFwMessage("Band definition file: " + path + " is invalid");
        return;
    }
    TStringList lines;
    lines.LoadFromFile(path);
    for (const auto& line : lines) {
        TBandLine parsed;
        // Lines of other kinds are skipped, and the order of the band lines in the file becomes
        // the band index.
        if (ParseBandLine(line, parsed)) bands_.push_back(std::make_unique<TBand>(parsed));
    }
}

void TBandPlan::FreeBands() {
    bands_.clear();
    exists_ = false;
}

const TBand* TBandPlan::BandAt(int index) const { return ValidIndex(index) ? bands_[static_cast<size_t>(index)].get() : nullptr; }

std::string TBandPlan::BandNameAtIndex(int index, int n) const {
    return ValidIndex(index) ? bands_[static_cast<size_t>(index)]->GetName(n) : std::string();
}

// The first band with this name counts. Without one, both limits keep the caller's values.
bool TBandPlan::FreqLimitsOfBand(std::string_view name, int& lowHz, int& highHz) const {
    for (const auto& band : bands_) {
        if (SameText(band->Name(), name)) {
            lowHz = band->LowHz();
            highHz = band->HighHz();
            return true;
        }
    }
    return false;
}

int TBandPlan::BandIndexOfName(std::string_view name) const {
    // Searches from the end, so of two bands with the same name the later one is found.
    for (int i = NumBands() - 1; i >= 0; --i)
        if (SameText(bands_[static_cast<size_t>(i)]->Name(), name)) return i;
    return -1;
}

void TBandPlan::CountQsoOnBand(int index, int modeCode) {
    if (!ValidIndex(index)) {
        ShowFwMessage(kInvalidBandMessage);
        return;
    }
    bands_[static_cast<size_t>(index)]->AddQso(modeCode);
}

// Unlike the overload without points, this one passes over an invalid index without a message.
void TBandPlan::CountQsoOnBand(int index, int modeCode, int points) {
    if (ValidIndex(index)) bands_[static_cast<size_t>(index)]->AddQso(modeCode, points);
}

void TBandPlan::RecordWorkedOnBand(int index, std::string_view mode, std::string_view first, std::string_view second,
                                   std::string_view third) {
    if (!ValidIndex(index)) {
        ShowFwMessage(kInvalidBandMessage);
        return;
    }
    TBand& band = *bands_[static_cast<size_t>(index)];
    if (onlyWithBonusKeys_ && band.BonusKeys().Empty()) return;
    // Entries are cut to 26 characters, so two that differ only beyond that count as one.
    const std::string entry = Bounded(std::string(first) + "_" + std::string(second) + "_" + std::string(third), 26);
    band.AddWorkedEntry(mode, entry);
}

void TBandPlan::AddBandBonusPoints(int index, int points) {
    if (ValidIndex(index)) bands_[static_cast<size_t>(index)]->AddBonusPoints(points);
}

void TBandPlan::ClearBandScores() {
    for (auto& band : bands_) band->ClearScore();
}

void TBandPlan::SetBandBonusKeys(const TStringList& lines) {
    TStringList keys;
    for (const auto& line : lines) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string value = line.substr(eq + 1);
        const size_t further = value.find('=');
        // The key is the text between the first and the second "=": "A=B=C" gives "B". Lines
        // without "=" or with a blank value add no key.
        if (further != std::string::npos) value.resize(further);
        value = Trim(value);
        if (!value.empty()) keys.Add(value);
    }
    // All bands share the same keys, and each one recounts its bonus entries as it receives them.
    for (auto& band : bands_) band->SetBonusKeys(keys);
}

int TBandPlan::TotalQsoPointsOnMode(std::string_view mode) const {
    int total = 0;
    for (const auto& band : bands_) total += band->GetPointsOnMode(mode);
    return total;
}

int TBandPlan::TotalBandBonusPoints() const {
    int total = 0;
    for (const auto& band : bands_) total += band->BonusPoints();
    return total;
}

int TBandPlan::ModesOfFirstBand(std::string& modes) const {
    modes.clear();
    // The first band stands for the whole plan here; without bands the text is empty and the count
    // 0.
    return bands_.empty() ? 0 : bands_.front()->GetModes(modes);
}

}  // namespace cfw

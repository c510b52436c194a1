// VFO memories, the memory selection logic and the frequency presets.
#include "serialframe/driver/Vfomemory.h"

#include <algorithm>

#include "platform/core/TextUtil.h"

namespace radiodriver {

namespace {

std::vector<std::string> NonEmptyFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        // The last field has no comma after it; taking the end of the text instead moves start
        // past the size, which ends the loop.
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

// Reading stops at the first character that is no digit, so "7040k" gives 7040 and "x1" gives 0.
// The limit is tested after each digit, before value can overflow; a number too large for int
// gives 0, not the limit.
int LeadingDecimal(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > 2147483647LL) return 0;
    }
    return static_cast<int>(value);
}

}  // namespace

// Skipped empty fields shift the later ones forward: ",14250" gives the label "1425" and 0 kHz.
TVFOMemory TVFOMemory::FromText(const std::string& text) {
    const std::vector<std::string> fields = NonEmptyFields(text);
    TVFOMemory memory;
    if (!fields.empty()) memory.label = fields[0].substr(0, 4);
    if (fields.size() > 1) memory.frequencyKhz = LeadingDecimal(fields[1]);
    return memory;
}

std::string TVFOMemory::Text() const { return label + "," + std::to_string(frequencyKhz); }

// The labels are cut here as well because the two-argument constructor keeps them at full length.
int CompareVfoMemories(const TVFOMemory& a, const TVFOMemory& b) {
    const int byLabel = CompareTextAscii(a.label.substr(0, 4), b.label.substr(0, 4));
    if (byLabel != 0) return byLabel < 0 ? -1 : 1;
    if (a.frequencyKhz != b.frequencyKhz) return a.frequencyKhz < b.frequencyKhz ? -1 : 1;
    return 0;
}

void TVFOMemoryList::Add(const TVFOMemory& memory) {
    // upper_bound finds the place behind all equal memories, which keeps them in order of arrival;
    // it needs items_ to be sorted already.
    auto at = std::upper_bound(items_.begin(), items_.end(), memory,
                               [](const TVFOMemory& a, const TVFOMemory& b) { return CompareVfoMemories(a, b) < 0; });
    items_.insert(at, memory);
}

// The rows are text copies, so later changes to the list don't reach them. chosenLabel and
// chosenKhz keep their old values and count only while chosen is true.
void TMemorySelection::Activate(const TVFOMemoryList* memories) {
    chosen = false;
    rows_.clear();
    if (!memories) return;
    for (int i = 0; i < memories->Count(); ++i)
        rows_.emplace_back(memories->At(i).label, std::to_string(memories->At(i).frequencyKhz));
}

// A row out of range leaves an earlier choice as it was.
bool TMemorySelection::Choose(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
    chosenLabel = rows_[static_cast<size_t>(row)].first.substr(0, 4);
    chosenKhz = LeadingDecimal(rows_[static_cast<size_t>(row)].second);
    chosen = true;
    return true;
}

TFrequencyPresets::TFrequencyPresets() {
    presets_.SetCaseSensitive(false);
    presets_.SetSorted(true);
    presets_.SetDuplicates(dupIgnore);
}

void TFrequencyPresets::Add(const std::string& preset) { presets_.Add(preset); }

bool TFrequencyPresets::LoadFromFile(const std::string& path) {
    // The file goes into a separate list first, so a failed read leaves presets_ untouched.
    TStringList loaded;
    loaded.SetCaseSensitive(false);
    loaded.SetSorted(true);
    loaded.SetDuplicates(dupIgnore);
    if (!loaded.LoadFromFile(path)) return false;
    presets_.Clear();
    for (int i = 0; i < loaded.Count(); ++i) presets_.Add(loaded[i]);
    return true;
}

bool TFrequencyPresets::SaveToFile(const std::string& path) const { return presets_.SaveToFile(path); }

}  // namespace radiodriver

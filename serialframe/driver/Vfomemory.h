// The driver's VFO memories (label and kilohertz), their sorted list, the logic of the memory
// selection dialog, and the frequency presets of the option dialog.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/TStringList.h"

namespace radiodriver {

struct TVFOMemory {
    TVFOMemory() = default;
    TVFOMemory(std::string label, int khz) : label(std::move(label)), frequencyKhz(khz) {}
    // "USB,14250": fields split at commas with empty ones skipped; the label cut to 4 characters,
    // the frequency the leading decimal number of the second field (0 without one).
    static TVFOMemory FromText(const std::string& text);
    std::string Text() const;  // label, a comma, the kilohertz

    std::string label;
    int frequencyKhz = 0;
};

// Labels without regard to case on their first 4 characters, then kilohertz ascending.
int CompareVfoMemories(const TVFOMemory& a, const TVFOMemory& b);

// Kept sorted after every addition; equal memories stay in the order they came.
class TVFOMemoryList {
public:
    void Add(const TVFOMemory& memory);
    int Count() const { return static_cast<int>(items_.size()); }
    const TVFOMemory& At(int index) const { return items_[static_cast<size_t>(index)]; }
    void Clear() { items_.clear(); }

private:
    std::vector<TVFOMemory> items_;
};

// The memory selection dialog without its window: the rows it shows and the choice it hands back.
class TMemorySelection {
public:
    // Activated: nothing chosen; one row (caption, kilohertz text) per memory in list order.
    void Activate(const TVFOMemoryList* memories);
    const std::vector<std::pair<std::string, std::string>>& Rows() const { return rows_; }
    // The row selected when the dialog shows: the first, or -1 without rows.
    int InitialRow() const { return rows_.empty() ? -1 : 0; }
    // Takes the row; false for no row (the apply buttons then show NoSelectionMessage).
    bool Choose(int row);

    static constexpr const char* NoSelectionMessage = "Please select a memory item";

    bool chosen = false;
    std::string chosenLabel;
    int chosenKhz = 0;

private:
    std::vector<std::pair<std::string, std::string>> rows_;
};

// Presets of the option dialog: sorted as text without regard to case, each kept once.
class TFrequencyPresets {
public:
    TFrequencyPresets();
    void Add(const std::string& preset);
    void Delete(int index) { presets_.Delete(index); }
    void Clear() { presets_.Clear(); }
    // Replaces the presets by the file's lines; false (presets kept) when it cannot be read.
    bool LoadFromFile(const std::string& path);
    bool SaveToFile(const std::string& path) const;
    int Count() const { return presets_.Count(); }
    std::string At(int index) const { return presets_[index]; }

private:
    TStringList presets_;
};

}  // namespace radiodriver

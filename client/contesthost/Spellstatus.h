// The spelling status of special-event contests: one TSpellStatus per character of the words to
// spell. A three-character call supplies the letter in its third place; each letter keeps its
// candidate calls per mode (CW and phone), the calls that supplied it and when it was first supplied.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

class TSpellStatus {
public:
    // Mode numbers: 0 CW, 1 phone. A mode given as text is CW for "CW" (any case), phone otherwise.
    static constexpr int ModeCw = 0, ModePhone = 1;
    static int ModeOfText(const std::string& mode);

    TSpellStatus(char letter, int wordIndex);

    char GetLetter() const { return Letter; }
    bool IsBlank() const { return Letter == ' '; }
    int GetWordIndex() const { return WordIndex; }
    bool IsFilled() const { return SuppliedCount > 0; }

    // Takes the call as a candidate of every mode when its third character is the letter (in either
    // case) and the call without trailing blanks has exactly three characters.
    void AddAvailableCall(const std::string& call);
    // In the CW (0) or phone (1) candidates; false for any other mode number.
    bool IsCandidate(const std::string& call, int mode) const;
    bool IsCandidateForModeText(const std::string& call, const std::string& mode) const;
    // CW for mode 0, phone for any other mode number.
    bool IsSuppliedInMode(int mode) const;
    bool IsSuppliedForModeText(const std::string& mode) const;
    // Counts one supply when the call is a candidate in the mode and the letter is still open there.
    void SupplyFromCall(const std::string& call, int mode);
    void SupplyFromCallForModeText(const std::string& call, const std::string& mode);
    void RemoveCandidate(const std::string& call, int mode);
    void RemoveCandidateForModeText(const std::string& call, const std::string& mode);
    // Counts, suppliers and the first-supply time go; the candidates stay.
    void Reset();

    // The candidate at an index of the any-mode list, of a mode's list, or of the CW and phone lists
    // merged (sorted, each call once); "---" past the end; at most three characters.
    std::string GetAnyCandidate(int index) const;
    std::string GetCandidate(int index, int mode) const;
    std::string GetCandidateUnion(int index) const;
    // True when the call supplied the letter in the view: 0 CW, 1 phone, 2 either.
    bool IsSupplierInView(const std::string& call, int view) const;

    char Letter;
    int WordIndex;
    TStringList CandidatesAll, CandidatesCw, CandidatesPhone;
    TStringList SuppliersCw, SuppliersPhone;
    int SuppliedCount = 0, SuppliedCwCount = 0, SuppliedPhoneCount = 0;
    TDateTime FirstSupplied;  // 0 while none
};

// The letters of the words in order; owns them.
class TSpellStatusList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TSpellStatus& Items(int index) { return *items_[static_cast<size_t>(index)]; }
    const TSpellStatus& Items(int index) const { return *items_[static_cast<size_t>(index)]; }
    void Add(char letter, int wordIndex) { items_.push_back(std::make_unique<TSpellStatus>(letter, wordIndex)); }
    void Clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

    // Marks the letters one logged call supplies. A letter that the call supplies takes the call out
    // of the later letters of its own word, so a call fills one letter of the word it first fills
    // and every open matching letter of later words. byMode: a letter is open while it has no
    // supply in this mode; otherwise while it has no supply at all. True when a letter was supplied.
    bool MarkCall(const std::string& call, int mode, bool byMode);

private:
    std::vector<std::unique_ptr<TSpellStatus>> items_;
};

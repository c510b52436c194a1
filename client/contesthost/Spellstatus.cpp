// Letters of the spelling words and how logged calls supply them.
#include "client/contesthost/Spellstatus.h"

#include "platform/core/TextUtil.h"

// The methods ending in ForModeText all go through here, so they hand on only 0 or 1 and never
// meet the unknown-mode case in which IsCandidate answers false.
int TSpellStatus::ModeOfText(const std::string& mode) { return SameText(mode, "CW") ? ModeCw : ModePhone; }

TSpellStatus::TSpellStatus(char letter, int wordIndex) : Letter(letter), WordIndex(wordIndex) {}

void TSpellStatus::AddAvailableCall(const std::string& call) {
    const std::string trimmed = TrimRight(call);
    // The size test comes first because the third character is read from the untrimmed call. "W1A"
    // feeds an 'A' or 'a'; "W1AW" is refused for its four characters. "W1 " matches a blank by its
    // third character but trims to two, so a blank between words never gets a candidate and can't
    // be supplied.
    if (call.size() < 3 || UpCaseAscii(call[2]) != UpCaseAscii(Letter) || trimmed.size() != 3) return;
    // RemoveCandidate leaves this list alone, so GetAnyCandidate still shows a call that has been
    // used up for a mode.
    CandidatesAll.Add(trimmed);
    CandidatesCw.Add(trimmed);
    CandidatesPhone.Add(trimmed);
}

bool TSpellStatus::IsCandidate(const std::string& call, int mode) const {
    if (mode == ModeCw) return CandidatesCw.IndexOf(call) >= 0;
    if (mode == ModePhone) return CandidatesPhone.IndexOf(call) >= 0;
    return false;
}

bool TSpellStatus::IsCandidateForModeText(const std::string& call, const std::string& mode) const {
    return IsCandidate(call, ModeOfText(mode));
}

bool TSpellStatus::IsSuppliedInMode(int mode) const {
    return mode == ModeCw ? SuppliedCwCount > 0 : SuppliedPhoneCount > 0;
}

bool TSpellStatus::IsSuppliedForModeText(const std::string& mode) const { return IsSuppliedInMode(ModeOfText(mode)); }

void TSpellStatus::SupplyFromCall(const std::string& call, int mode) {
    // Each mode takes one supply until Reset, which keeps the mode counts at 0 or 1 and
    // SuppliedCount at 2 at most. An unknown mode number fails the candidate test, so the else
    // branch below sees phone only.
    if (!IsCandidate(call, mode) || IsSuppliedInMode(mode)) return;
    ++SuppliedCount;
    if (mode == ModeCw) {
        ++SuppliedCwCount;
        SuppliersCw.Add(call);
    } else {
        ++SuppliedPhoneCount;
        SuppliersPhone.Add(call);
    }
    // A later supply in the other mode raises the count to 2 and leaves the time of the first one
    // standing.
    if (SuppliedCount == 1) FirstSupplied = NowLocal();
}

void TSpellStatus::SupplyFromCallForModeText(const std::string& call, const std::string& mode) {
    SupplyFromCall(call, ModeOfText(mode));
}

void TSpellStatus::RemoveCandidate(const std::string& call, int mode) {
    TStringList* list = mode == ModeCw ? &CandidatesCw : mode == ModePhone ? &CandidatesPhone : nullptr;
    if (!list) return;
    const int index = list->IndexOf(call);
    if (index >= 0) list->Delete(index);
}

void TSpellStatus::RemoveCandidateForModeText(const std::string& call, const std::string& mode) {
    RemoveCandidate(call, ModeOfText(mode));
}

void TSpellStatus::Reset() {
    SuppliedCount = SuppliedCwCount = SuppliedPhoneCount = 0;
    SuppliersCw.Clear();
    SuppliersPhone.Clear();
    FirstSupplied = TDateTime();
}

bool TSpellStatusList::MarkCall(const std::string& call, int mode, bool byMode) {
    // With byMode false, a letter filled in CW is closed to phone too. Open in either sense means
    // no supply in this mode, so SupplyFromCall does not turn down a letter that passed this test.
    auto open = [&](const TSpellStatus& letter) {
        return byMode ? !letter.IsSuppliedInMode(mode) : !letter.IsFilled();
    };
    bool supplied = false;
    for (size_t i = 0; i < items_.size(); ++i) {
        TSpellStatus& letter = *items_[i];
        // For the words "ALA BAA" and the call "W1A", the first A is supplied, the second A of
        // "ALA" loses the call, and both A's of "BAA" are supplied by the inner loop. The outer
        // loop then passes over those two because they are no longer open.
        if (!letter.IsCandidate(call, mode) || !open(letter)) continue;
        letter.SupplyFromCall(call, mode);
        supplied = true;
        for (size_t j = i + 1; j < items_.size(); ++j) {
            TSpellStatus& later = *items_[j];
            // The call is taken out whether or not the later letter is open, so working the same
            // call again in this mode can't fill a second letter of the word.
            if (later.WordIndex == letter.WordIndex)
                later.RemoveCandidate(call, mode);
            else if (later.IsCandidate(call, mode) && open(later))
                later.SupplyFromCall(call, mode);
        }
    }
    return supplied;
}

namespace {
std::string CandidateAt(const TStringList& list, int index) {
    // A negative index gives the dashes as well.
    return index >= 0 && index < list.Count() ? list[index].substr(0, 3) : std::string("---");
}
}  // namespace

std::string TSpellStatus::GetAnyCandidate(int index) const { return CandidateAt(CandidatesAll, index); }

std::string TSpellStatus::GetCandidate(int index, int mode) const {
    return CandidateAt(mode == ModeCw ? CandidatesCw : CandidatesPhone, index);
}

std::string TSpellStatus::GetCandidateUnion(int index) const {
    TStringList merged;
    // Sorting has to be on before the first Add, since a string list ignores duplicates only while
    // sorted. CW calls W1A and K2A with phone call W1A give K2A at index 0 and W1A at index 1.
    merged.SetSorted(true);
    merged.SetDuplicates(dupIgnore);
    for (const TStringList* list : {&CandidatesCw, &CandidatesPhone})
        for (const std::string& call : *list) merged.Add(call);
    return CandidateAt(merged, index);
}

bool TSpellStatus::IsSupplierInView(const std::string& call, int view) const {
    const bool cw = SuppliersCw.IndexOf(call) >= 0, phone = SuppliersPhone.IndexOf(call) >= 0;
    return view == 0 ? cw : view == 1 ? phone : cw || phone;
}

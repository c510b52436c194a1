// Credited multipliers of the log and the worked states.
#include "contestframework/MultAccumulator.h"

#include "contestframework/MultHelpers.h"
#include "contestframework/MultModel.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"


namespace cfw {

using multhelp::MakeSortedUnique;

namespace {
}  // namespace

// The lists must be sorted and free of duplicates: Count() relies on a repeated entry adding
// nothing, and HasMult() reads the position Find() gives in credited_.
TMultAccumulator::TMultAccumulator(const TMultModel& model, uint8_t multType, bool dxCounts, int maximumDx)
    : model_(model), multType_(multType), dxCounts_(dxCounts), maximumDx_(maximumDx)
{
    MakeSortedUnique(credited_);
    MakeSortedUnique(dxCredited_);
    MakeSortedUnique(states_);
}

// Builds the key under which a credit is unique. "OH" on band "20" in "CW" gives "OH_20", "OH_CW"
// or "OH_20_CW" by type; the remaining types keep the bare name. The limit of 14 characters covers
// the whole entry, suffix included.
std::string TMultAccumulator::EntryOf(std::string_view mult, std::string_view band, std::string_view mode) const
{
    std::string entry(mult);
    switch (multType_) {
    case mtPerBand: entry += "_" + std::string(band); break;
    case mtPerMode: entry += "_" + std::string(mode); break;
    case mtPerBandMode: entry += "_" + std::string(band) + "_" + std::string(mode); break;
    default: break;
    }
    if (entry.size() > 14) entry.resize(14);
    return entry;
}

void TMultAccumulator::Add(std::string_view multText, std::string_view band, std::string_view mode)
{
    const TPrimaryMult* mult = model_.ActiveMultList.Find(multText);
    if (!mult) return;
    std::string text(multText.substr(0, std::min<size_t>(multText.size(), MultNameLength())));
    const std::string stateTag = model_.StateTag();
    const bool dx = mult->IsOtherRegion(stateTag);
    const bool usArea = mult->IsUsAreaRegion();
    const bool regional = model_.GroupOfMultHasDash(text, true);

    if (dx && !dxCounts_) return;
    // The limit counts distinct names, not entries, since dxCredited_ takes the name without band
    // or mode. A maximum of 0 refuses them all.
    if (dx && dxCredited_.Count() >= maximumDx_) return;
    if (regional) {
        // A regional multiplier whose state cannot be told adds nothing to the states.
        const std::string state = StateOfMultiStateCounty(text);
        if (!state.empty()) states_.Add(state);
    }
    if (dx && dxCounts_) dxCredited_.Add(text);

    std::string second;
    // The credit rule can refuse an in-state multiplier, rename it or add a second entry. With
    // icEachCountyPlusSingleState each county gets its own entry, while the state's entry repeats
    // and is kept once per band or mode suffix.
    if (model_.InStateCountyText(model_.MultInsideFlag, text)) {
        switch (model_.Settings.IntrastateCredit) {
        case icNoCredit: return;
        case icSingleAsState: text = model_.StateAbbreviation(); break;
        case icSinglePerRegion: text = KeepStateTag(text, model_.Settings.StateTagOnLeft); break;
        case icEachCountyPlusSingleState: second = model_.StateAbbreviation(); break;
        default: break;
        }
    }
    const std::string entry = EntryOf(text, band, mode);
    credited_.Add(entry);
    if (usArea) states_.Add(entry);
    if (!second.empty()) {
        const std::string secondEntry = EntryOf(second, band, mode);
        credited_.Add(secondEntry);
        if (usArea && multType_ != mtNone && multType_ != mtExtractOnly) states_.Add(secondEntry);
    }
}

int TMultAccumulator::Count() const
{
    int count = credited_.Count();
    // In this mode the two flags each add one: 10 credited entries with both flags set count 12.
    if (interstateMode_ == 1) count += (usCallLogged_ ? 1 : 0) + (inStateCountyLogged_ ? 1 : 0);
    return count;
}

int TMultAccumulator::CountOnMode(std::string_view mode) const
{
    // Any mode other than "PH" is counted as CW. Only entries that end in the mode can match.
    const std::string suffix = SameText(mode, "PH") ? "_PH" : "_CW";
    int count = 0;
    for (const auto& e : credited_)
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) ++count;
    // No match gives -1 rather than 0, so a caller must check before summing modes.
    return count == 0 ? -1 : count;
}

void TMultAccumulator::Clear()
{
    credited_.Clear();
    dxCredited_.Clear();
    states_.Clear();
}

bool TMultAccumulator::HasMult(std::string_view mult) const
{
    // Entries of this type have no suffix, so the whole entry is compared.
    if (model_.CurrentMultType() == mtPerTest) return credited_.IndexOf(Trim(mult)) >= 0;
    // Entries of the other types are the name, "_" and the rest: compare the name part exactly.
    std::string key(mult.substr(0, std::min<size_t>(mult.size(), MultNameLength())));
    key += '_';
    int index = 0;
    // Find() leaves the insertion position in index even without an exact match, so the first
    // entry starting with the key stands there. The "_" in the key "OH_" keeps "OHX_20" from
    // matching; the bounds check covers a key sorting after the last entry.
    credited_.Find(key, index);
    return index < credited_.Count() && credited_[index].size() >= key.size() &&
           CompareTextAscii(std::string_view(credited_[index]).substr(0, key.size()), key) == 0;
}

// Once set, the flag skips further checks; Count() reads it.
void TMultAccumulator::NoteUsCall(std::string_view text)
{
    if (!usCallLogged_ && ExchangeCallIsUs(text)) usCallLogged_ = true;
}

void TMultAccumulator::NoteInStateCounty(std::string_view text)
{
    if (!inStateCountyLogged_ && model_.HasCountyWord(text)) inStateCountyLogged_ = true;
}

bool TMultAccumulator::SaveToFile(const std::string& path) const
{
    // Written whole through a temporary file, so the file holds either its old or its new list.
    std::string text;
    for (const auto& e : credited_) text += e + "\n";
    return WriteFileAtomic(NormalizePath(path), text);
}

}  // namespace cfw

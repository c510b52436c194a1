// The multiplier model of the modules on the module frame (see FrameMults.h).
#include "contestframework/FrameMults.h"

#include "contestframework/FwText.h"
#include "contestframework/MultMaps.h"
#include "contestframework/MultHelpers.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace cfw {

// Keeps the record of which multipliers a contest has worked and answers what is new. Open loads
// the multiplier and prefix models and has to come first. MarkMultWorked then writes each credit
// to the model's worked status, to the tally, or to both, as rule_ decides. StrHasNewMult and the
// count methods read the same two stores back under the same rule, so a change to how one rule
// records must be matched in them. TallyEntry gives the text form that marking, look-up and
// counting share.
std::string ContinentName(int code)
{
    static const char* const kNames[] = {"NA", "SA", "EU", "AS", "AF", "OC"};
    return code >= 1 && code <= 6 ? kNames[code - 1] : "??";
}

bool TFrameMults::Open(const std::string& definitionPath)
{
    // Starting from a closed state empties the tally, so a second Open carries over no entries
    // from the contest before.
    Close();
    // Both models are built so that every bad file is reported, whichever fails first.
    const bool mults = model_.OpenMultSources(definitionPath, true);
    const bool prefixes = prefixes_.OpenPrefixSources(definitionPath);
    // Only a failed multiplier load is undone here. When just the prefixes fail, the result is
    // false but the multiplier model stays loaded.
    if (!mults) model_.CloseMultSources();
    return mults && prefixes;
}

void TFrameMults::Close()
{
    model_.CloseMultSources();
    prefixes_.FreePrefixSources();
    tally_.Clear();
    // The constructor does not set up the tally's order; it happens here, and Open gets it through
    // Close.
    multhelp::MakeSortedUnique(tally_);
}

std::string TFrameMults::MultOfWord(std::string_view word) const
{
    return TMultModel::PrimaryMultNameAt(model_.ActiveMultList, model_.MultIndexFromAlias(word));
}

std::string TFrameMults::FindMultInText(std::string_view text) const
{
    // Only blanks separate words here, so a name joined to its neighbour by a comma or tab is
    // looked up as one word.
    const auto words = SplitTokens(Trim(text), " ");
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        std::string name = MultOfWord(*it);
        if (!name.empty()) return name;
    }
    return "";
}

// Builds the key under which a credit is stored: "ON" on 20 with mode 1 gives "ON_20_PH", and
// every mode other than 1 ends in "_CW". The limit of 11 keeps that suffix whole only for short
// names, up to 5 characters on a two-digit band and 4 on band 160.
std::string TFrameMults::TallyEntry(std::string_view name, int band, int mode) const
{
    if (rule_ == crStatusPerBandMode)
        return Bounded(std::string(name) + "_" + std::to_string(band) + (mode == 1 ? "_PH" : "_CW"), 11);
    // The name tallies leave the band out, so a name worked on a second band meets its first entry
    // and is not added again.
    return rule_ == crNameTally || rule_ == crStatusNameTally ? std::string(name)
                                                             : Bounded(std::string(name) + "_" + std::to_string(band), 22);
}

uint8_t TFrameMults::StrHasNewMult(std::string_view nameText, std::string_view mode, int band) const
{
    const std::string name = Trim(nameText);
    // A name of fewer than two characters is never shown as new, whatever the rule.
    if (name.size() < 2 || !IsContestBand(band) || !IsContestMode(mode)) return 0;
    // The answer agrees with what the score counts: a multiplier is new while its tally entry is missing.
    switch (rule_) {
    case crNothing: return model_.StrHasNewMult(name, mode, band);
    // Any name counts once (the calls of a contest that counts worked stations), so the tally answers.
    case crNameTally: return tally_.IndexOf(name) < 0;
    case crStatusPerBandMode: return model_.StrHasNewMult(name, mode, band);
    case crStatusPerBand:
    case crStatusNameTally: break;
    }
    // "DX" may stand in the active list, yet marking never puts it in the tally, so without this
    // test it would look new forever.
    if (!model_.ActiveMultList.Has(name) || SameText(name, "DX")) return 0;
    // The mode is left out because the rules that get here do not use it in their entries.
    return tally_.IndexOf(TallyEntry(name, band)) < 0;
}

bool TFrameMults::MarkMultWorked(int radio, std::string_view nameText, int mode, int band)
{
    const std::string name = Trim(nameText);
    static const char* const kModes[] = {"CW", "PH", "RY"};
    // A mode number outside 0 to 2 reaches the filter as an empty text; with no filter set it
    // passes.
    if (!IsContestBand(band) || !IsContestMode(mode >= 0 && mode <= 2 ? kModes[mode] : "")) return false;
    switch (rule_) {
    case crNothing: return false;
    case crNameTally: {
        // The bare name can be looked up because TallyEntry returns just the name under this rule.
        if (name.empty() || tally_.IndexOf(name) >= 0) return false;
        tally_.Add(TallyEntry(name, band));
        return true;
    }
    case crStatusPerBand:
    case crStatusPerBandMode:
    case crStatusNameTally: break;
    }
    TPrimaryMult* mult = model_.ActiveMultList.Find(name);
    if (!mult) return false;
    // Read before MarkWorked changes the status, so that the result describes the state before
    // this contact.
    const bool first = !mult->AnyWorked();
    mult->MarkWorked(radio, band, mode);
    // The tally is checked apart from the result: a multiplier already worked on 20 still adds its
    // entry for 40 under crStatusPerBand. "DX" gets its status marked but no entry.
    if (!SameText(name, "DX") && tally_.IndexOf(TallyEntry(name, band, mode)) < 0) tally_.Add(TallyEntry(name, band, mode));
    return first;
}

int TFrameMults::MultCountOnMode(std::string_view mode) const
{
    const std::string key = SameText(mode, "PH") ? "_PH" : "_CW";
    int count = 0;
    // With ON_20_CW, ON_40_PH and TX_20_PH in the tally, "PH" gives 2 and any other mode gives 1,
    // since TallyEntry files RY under "_CW" too.
    for (const auto& entry : tally_)
        if (entry.find(key) != std::string::npos) ++count;
    return count;
}

int TFrameMults::MultCountOnBandMode(int band, std::string_view mode) const
{
    if (MultType() == mtPerMode) return -1;
    // These cases go to the model because their tally cannot answer per band: it is empty, has no
    // band in its entries, or ends them with the mode.
    if (rule_ == crNothing || rule_ == crStatusPerBandMode || rule_ == crStatusNameTally ||
        (rule_ == crStatusPerBand && MultType() != mtPerBand))
        return model_.CountMultsOnBandMode(band, mode);
    if (MultType() != mtPerBand) return -1;
    // Per band the tally's entries of the band are the band's multipliers, whatever the mode.
    const std::string key = "_" + std::to_string(band);
    int count = 0;
    // The underscore belongs to the compared ending, so band 2 matches "TX_2" but not "TX_12". The
    // size test requires a name in front of it.
    for (const auto& entry : tally_)
        if (entry.size() > key.size() && entry.compare(entry.size() - key.size(), key.size(), key) == 0) ++count;
    // Entries of a name tally carry no band, so a zero there means that no count per band exists,
    // not that nothing was worked.
    return rule_ == crNameTally && count == 0 ? -1 : count;
}

void TFrameMults::ClearScore()
{
    // Status and tally are cleared together because new-multiplier answers and counts draw on
    // both. The loaded sources stay, unlike in Close.
    model_.ClearMultStatuses();
    tally_.Clear();
}

std::string TFrameMults::PrimaryMultNameAtIndexThisGroup(int group, int member) const
{
    std::string name;
    model_.PrimaryMultNameAtIndexThisGroup(group, member, name);
    return name;
}

uint8_t TFrameMults::PrimaryMultStatus(std::string_view name, std::string_view mode) const
{
    return model_.PrimaryMultStatus(name, mode);
}

uint8_t TFrameMults::MultBandNeedsOnMode(std::string_view name, std::string_view mode) const
{
    // Preset to 0, which is the answer whenever the model leaves the value untouched.
    uint8_t needs = 0;
    model_.MultBandNeedsOnMode(name, mode, needs);
    return needs;
}

bool TFrameMults::WriteMultDataToFile(const std::string& path) const
{
    // Without an open contest there is nothing to write, and the file is left as it is.
    if (!IsOpen()) return false;
    std::string text;
    // One entry per line in the tally's order; an open contest with no entries still writes, with
    // an empty text.
    for (const auto& entry : tally_) text += entry + "\n";
    return WriteFileAtomic(NormalizePath(path), text);
}

}  // namespace cfw

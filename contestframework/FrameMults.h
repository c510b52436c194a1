// The multiplier model of the modules on the module frame: the framework's multiplier model (sources,
// primary multipliers, groups, alias map, worked status) and prefix model, with the module's own rule
// for what a worked multiplier credits. The rules differ between modules only as options.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "contestframework/MultModel.h"
#include "contestframework/PrefixSources.h"
#include "platform/core/TStringList.h"

namespace cfw {

// What marking a worked multiplier records.
enum TMultCreditRule : uint8_t {
    // The worked status per radio, band and mode, credited by the mult type; the tally holds one entry
    // per multiplier and band ("TX_20"); "DX" is never counted.
    crStatusPerBand = 0,
    // Nothing is marked and nothing counted.
    crNothing = 1,
    // Only the tally, one entry per multiplier name ("DX" included); the status stays clear.
    crNameTally = 2,
    // The worked status per radio, band and mode, new by the mult type; the tally holds one entry per
    // multiplier, band and mode ("ON_20_CW", 11 characters), counted per mode.
    crStatusPerBandMode = 3,
    // The worked status per radio, band and mode as crStatusPerBand, but the tally holds each multiplier
    // once, whatever its band or mode (a multiplier that counts once in the whole contest).
    crStatusNameTally = 4,
};

class TFrameMults {
public:
    explicit TFrameMults(TMultCreditRule rule = crStatusPerBand) : rule_(rule) {}

    void SetCreditRule(TMultCreditRule rule) { rule_ = rule; }
    // The bands (in metres) the contest has: a QSO on any other band counts no multiplier and shows none
    // as new, as it scores no points. No filter: every band.
    void SetContestBands(std::function<bool(int band)> isContestBand) { isContestBand_ = std::move(isContestBand); }
    bool IsContestBand(int band) const { return !isContestBand_ || isContestBand_(band); }
    // The modes the contest counts ("CW", "PH", "RY"): a QSO on any other mode counts no multiplier and
    // shows none as new, as it scores no points. No filter: every mode.
    void SetContestModes(std::function<bool(std::string_view mode)> isContestMode)
    {
        isContestMode_ = std::move(isContestMode);
    }
    bool IsContestMode(std::string_view mode) const { return !isContestMode_ || isContestMode_(mode); }
    TMultCreditRule CreditRule() const { return rule_; }

    // Builds both models from the definition file; false when a multiplier or prefix source is missing
    // or invalid (each file reported once) or the definition cannot be read.
    bool Open(const std::string& definitionPath);
    void Close();
    bool IsOpen() const { return model_.IsOpen(); }

    uint8_t MultType() const { return model_.CurrentMultType(); }

    // The primary multiplier named by a word through the alias map; "" when none.
    std::string MultOfWord(std::string_view word) const;
    bool IsAlias(std::string_view word) const { return model_.IsKnownAlias(word); }
    // From the last word of the text to the first, the first that names a multiplier; "" when none.
    std::string FindMultInText(std::string_view text) const;

    uint8_t StrHasNewMult(std::string_view name, std::string_view mode, int band) const;
    // True when the multiplier was not worked before (by the credit rule). Radio 0 left, 1 right, -1 both;
    // mode 0 CW, 1 phone, 2 RY.
    bool MarkMultWorked(int radio, std::string_view name, int mode, int band);
    int MultCount() const { return tally_.Count(); }
    // The tally's entries of a mode ("PH", any other mode as CW), for the tally kept per band and mode.
    int MultCountOnMode(std::string_view mode) const;
    // The count the host shows for a band and mode: -1 for "PER_MODE" and when the rule keeps no count
    // per band.
    int MultCountOnBandMode(int band, std::string_view mode) const;
    // Entries of the tally in their sorted order; "" out of range.
    std::string MultWorkedAtIndex(int index) const { return tally_[index]; }
    void ClearScore();

    int NumMultGroups() const { return model_.NumMultGroups(); }
    std::string MultGroupNameAtIndex(int index) const { return model_.MultGroupNameAtIndex(index); }
    int NumPrimaryMultsThisGroup(int group) const { return model_.NumPrimaryMultsThisGroup(group); }
    std::string PrimaryMultNameAtIndexThisGroup(int group, int member) const;
    uint8_t PrimaryMultStatus(std::string_view name, std::string_view mode) const;
    uint8_t MultBandNeedsOnMode(std::string_view name, std::string_view mode) const;
    bool WriteMultDataToFile(const std::string& path) const;

    // Continent code (1 NA .. 6 OC, 0 unknown) of a call by the prefix sources.
    int ContinentOfCall(std::string_view call) const { return prefixes_.ContinentOfCall(call); }

    TMultModel& Model() { return model_; }
    const TMultModel& Model() const { return model_; }
    const TPrefixModel& Prefixes() const { return prefixes_; }
    // Before Open: prefix entries written with override marks are read without them.
    void SetKeepOverriddenPrefixes(bool keep) { prefixes_.SetKeepOverriddenEntries(keep); }
    // Before Open: only a prefix line beginning with "=" is refused as an alias line.
    void SetOnlyLeadingEqualsRefusesAlias(bool only) { prefixes_.SetOnlyLeadingEqualsRefusesAlias(only); }
    const TStringList& Tally() const { return tally_; }

private:
    std::string TallyEntry(std::string_view name, int band, int mode = 0) const;

    TMultCreditRule rule_;
    TMultModel model_;
    TPrefixModel prefixes_;
    TStringList tally_;
    std::function<bool(int)> isContestBand_;
    std::function<bool(std::string_view)> isContestMode_;
};

// "NA", "SA", "EU", "AS", "AF" or "OC" for 1 to 6, "??" for any other code.
std::string ContinentName(int code);

}  // namespace cfw

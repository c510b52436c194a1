// Resolution: whether an exchange gives a new multiplier, marking worked multipliers, and the counts.
#include "contestframework/MultMaps.h"
#include "contestframework/MultModel.h"
#include "contestframework/FwText.h"
#include "contestframework/MultHelpers.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"


namespace cfw {

using namespace multhelp;

namespace {
}  // namespace

bool TMultModel::ApplyIntrastateRule(std::string& text, bool& applied) const
{
    applied = false;
    if (!InStateCountyText(MultInsideFlag, text)) return true;
    applied = true;
    switch (Settings.IntrastateCredit) {
    case icNoCredit: return false;
    case icSingleAsState: text = StateTag().substr(0, 2); break;
    case icSinglePerRegion: text = KeepStateTag(text, Settings.StateTagOnLeft); break;
    default: break;
    }
    return true;
}

uint8_t TMultModel::StrHasNewMult(std::string_view multText, std::string_view mode, int band) const
{
    if (multText.size() < 2) return 0;
    std::string text(multText);
    bool applied = false;
    if (!ApplyIntrastateRule(text, applied)) return 0;
    if (!Settings.DxCountsAsMult && SameText(text, "DX")) return 0;
    const TPrimaryMult* m = ActiveMultList.Find(text);
    if (!m) return 0;
    const int modeIndex = ModeIndexOfText(mode);
    if (modeIndex == 0) return m->IsNewFor(band, 0) ? 1 : 0;
    // The score counts RY QSOs with the PH ones: a multiplier worked on either is not new on the other.
    return m->IsNewFor(band, 1) && m->IsNewFor(band, 2) ? 1 : 0;
}

void TMultModel::MarkOne(int radio, const std::string& text, int modeIndex, int band, const std::string& modeText,
                         bool& first)
{
    first = false;
    TPrimaryMult* m = ActiveMultList.Find(text);
    if (!m) return;
    first = !m->AnyWorked();
    m->MarkWorked(radio, band, modeIndex);
    if (MultAccumulator) MultAccumulator->Add(text, std::to_string(band), modeText);
}

bool TMultModel::MarkMultWorked(int radio, std::string& text, int modeIndex, int band)
{
    // The accumulator counts RY QSOs with the PH ones.
    const std::string modeText = modeIndex == 0 ? "CW" : "PH";
    const std::string bandText = std::to_string(band);
    if (Settings.AllNonUsVeLogAsDx && Settings.EachNonUsVeDxccIsMult && Contains(text, "_DX")) {
        text = text.substr(0, text.find('_'));
        if (MultAccumulator) MultAccumulator->Add(text, bandText, modeText);
    }
    if (!Settings.DxCountsAsMult && SameText(text, "DX")) return false;
    if (MapHasName(QsoOnlyAliasMap, text)) return false;
    if (MapHasName(QsoOnlyAfterOneAliasMap, text)) {
        for (auto& g : MultGroupList)
            if (g->HasMult(text) && g->CreditMult(text, show_)) {
                if (MultAccumulator) MultAccumulator->Add(text, bandText, modeText);
                return true;
            }
        return false;
    }
    bool applied = false;
    if (!ApplyIntrastateRule(text, applied)) return false;
    text = Trim(text);
    bool first = false;
    if (!ActiveMultList.Has(text)) return false;
    MarkOne(radio, text, modeIndex, band, modeText, first);
    if (applied && Settings.IntrastateCredit == icEachCountyPlusSingleState) {
        text = StateAbbreviation();
        bool firstState = false;
        MarkOne(radio, text, modeIndex, band, modeText, firstState);
        return first || firstState;
    }
    return first;
}

int TMultModel::CountMultsOnBandMode(int band, std::string_view mode) const
{
    const int modeIndex = ModeIndexOfText(mode);
    int count = 0;
    for (const auto& m : ActiveMultList)
        if (m->IsCreditedOnBand(band, modeIndex)) ++count;
    return count;
}

void TMultModel::ClearMultStatuses()
{
    for (const auto& m : ActiveMultList) m->ClearWorked();
}

int TMultModel::TotalAccumulatedMults(const std::string& totalsFile, bool write) const
{
    if (!MultAccumulator) return 0;
    if (write) MultAccumulator->SaveToFile(totalsFile);
    return MultAccumulator->Count();
}

int TMultModel::AccumulatedMultsOnMode(std::string_view mode) const
{
    return MultAccumulator ? MultAccumulator->CountOnMode(mode) : 0;
}

// ---- the operations behind the exports ----

namespace {
std::string LocationOf(const TMultHost& host, std::string_view text)
{
    return Bounded(host.ParseQsoLocation ? host.ParseQsoLocation(text) : std::string(), static_cast<int>(MultNameLength()));
}

// -1 no counter, 0 no QSO on the mode, 1 a QSO on the mode, for the station's own county.
int OwnCountyCounter(const TMultHost& host, std::string_view mult, int modeIndex)
{
    if (!host.CountyCounterQso) return -1;
    return host.CountyCounterQso(LocationOf(host, host.SentExchange), mult, modeIndex);
}
}  // namespace

uint8_t TMultModel::EntryHasNewMult(const TMultHost& host, std::string_view exchange, std::string_view mode,
                                    int band) const
{
    const std::string text = LocationOf(host, exchange);
    if (!(host.StationInside && Settings.MobilesCountMultsInEachCounty)) return StrHasNewMult(text, mode, band);
    return OwnCountyCounter(host, text, ModeIndexOfText(mode)) == 1 ? 0 : 1;
}

void TMultModel::UpdateEntryData(const TMultHost& host, std::string_view exchange)
{
    EntryCall = Bounded(host.FindCallInText ? host.FindCallInText(exchange) : std::string(), 12);
    EntryMult = LocationOf(host, exchange);
}

void TMultModel::MarkMultOfExchange(const TMultHost& host, std::string_view exchange, std::string_view mode, int band)
{
    std::string text = LocationOf(host, exchange);
    if (text.empty()) {
        ShowMessage("No valid mult found in exchange -- logging aborted");
        return;
    }
    MarkMultWorked(host.LogRadioSide, text, ModeIndexOfText(mode), band);
}

void TMultModel::MarkMultFromCsv(const TMultHost& host, std::string_view record)
{
    const auto fields = SplitWordViewsOn(record, ",");
    auto field = [&](size_t n) { return n <= fields.size() ? fields[n - 1] : std::string_view(); };
    const int radio = IntOrZero(field(1));
    const int band = IntOrZero(field(2));
    const int modeIndex = ModeIndexOfText(Trim(field(3)));
    std::string text;
    const std::string key(field(4));
    if (Settings.AllNonUsVeLogAsDx && Settings.EachNonUsVeDxccIsMult && Contains(key, "_DX"))
        text = Bounded(InsideAliasOfCallPrefix(key.substr(0, key.find('_'))) + "_DX", 9);
    else
        text = LocationOf(host, field(5));
    if (!text.empty()) {
        MarkMultWorked(radio, text, modeIndex, band);
        return;
    }
    if (host.MissingMultsFile.empty()) return;
    const std::string line = Bounded(host.ContestName + "," + "No mult found in exchange " + std::string(record), 200);
    AppendLine(NormalizeSlashes(host.MissingMultsFile), line);
}

int TMultModel::MultCountOnBandMode(const TMultHost& host, int band, std::string_view mode) const
{
    if (CurrentMultType() == mtPerMode || (host.StationInside && Settings.MobilesCountMultsInEachCounty)) return -1;
    return CountMultsOnBandMode(band, mode);
}

int TMultModel::MultCountOnMode(const TMultHost& host, std::string_view mode) const
{
    if (host.StationInside && Settings.MobilesCountMultsInEachCounty)
        return host.CountyMultCountOnMode ? host.CountyMultCountOnMode(ModeIndexOfText(mode)) : 0;
    return AccumulatedMultsOnMode(mode);
}

uint8_t TMultModel::EntryMultBandNeedsOnMode(const TMultHost& host, std::string_view name, std::string_view mode) const
{
    if (!(host.StationInside && Settings.MobilesCountMultsInEachCounty)) {
        uint8_t needs = 0;
        MultBandNeedsOnMode(name, mode, needs);
        return needs;
    }
    return OwnCountyCounter(host, name, ModeIndexOfText(mode)) == 1 ? 0 : 255;
}

// ---- accumulator operations ----

void TMultModel::ClearMultAccumulator()
{
    if (MultAccumulator) MultAccumulator->Clear();
}

bool TMultModel::AccumulatorHasMult(std::string_view mult) const
{
    return MultAccumulator && MultAccumulator->HasMult(mult);
}

int TMultModel::AccumulatorStatesCount() const { return MultAccumulator ? MultAccumulator->StatesCount() : 0; }

void TMultModel::AccumulatorNoteUsCall(std::string_view call)
{
    if (MultAccumulator) MultAccumulator->NoteUsCall(call);
}

void TMultModel::AccumulatorNoteInStateCounty(std::string_view location)
{
    if (MultAccumulator) MultAccumulator->NoteInStateCounty(location);
}

int TMultModel::CanadaMultTally() const
{
    int sum = 0;
    for (const auto& m : ActiveMultList)
        if (m->IsCanadaRegion()) sum += m->CwBandCount() + m->PhBandCount() + m->RyBandCount();
    return sum;
}

int TMultModel::DxMultTally(std::string_view stateTag) const
{
    int sum = 0;
    for (const auto& m : ActiveMultList)
        if (m->IsOtherRegion(stateTag)) sum += m->CwBandCount() + m->PhBandCount() + m->RyBandCount();
    return sum;
}

}  // namespace cfw

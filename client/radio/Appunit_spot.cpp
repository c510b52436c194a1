// The application core's spot operations: the spot feed's pool, spot lines for the band map, local
// and CQ-frequency spots, and the spot filter handed to the spot source module.
#include <fstream>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/radio/Radiolib.h"
#include "client/radio/Spotlib.h"
#include "client/core/Coretext.h"
#include "platform/core/DateTime.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"

namespace {
// Shown both for a call taken from typed text and for a CQ frequency spot. An empty sent call
// leads here, and that includes the case where no contest is open.
constexpr const char* kNoSentCall = "Local call not found -- define in CQ or SP message";
}

void TRadioFacade::ListSpotterModels(TStringList& list) const {
    list.Clear();
    for (const std::string& model : SpotterStartup->ModelNames) list.Add(model);
}

// The old pool is dropped before the new model is even looked up, so a false return leaves no spot
// feed at all. That happens when the model has no driver file, the driver path does not resolve to
// a module, or the connect is refused. SpotPool is thus non-null only after a successful connect,
// which is what the other spot methods test.
bool TRadioFacade::ConnectSpotFeed(const std::string& model, int32_t event, const std::string& settings) {
    if (SpotPool) {
        SpotPool->Disconnect();
        SpotPool.reset();
    }
    std::string driverFile;
    if (!SpotterStartup->GetSpotterDllFile(model, driverFile)) return false;
    const std::string path = RadioDriverPath(Core().files_.DevicesDir, driverFile);
    if (path.empty() || ResolveModulePath(path).empty()) return false;
    SpotPool = std::make_unique<TSpotPool>(path, Core().files_.ContestDefinitionFile, Core().files_.SpotRestartFile);
    // The binding's own answer: a module that did not load or cannot connect is no spot feed.
    if (!SpotPool->Connect(event, settings)) {
        SpotPool.reset();
        return false;
    }
    // A filter set while no feed was connected was only stored, so it has to be handed to the new
    // pool here.
    ApplySpotFilter();
    return true;
}

void TRadioFacade::DisconnectSpotFeed() {
    if (!SpotPool) return;
    SpotPool->Disconnect();
    SpotPool.reset();
}

std::string TRadioFacade::ReadLatestSpot(int length) { return SpotPool ? SpotPool->ReadLatestSpot(length) : ""; }

void TRadioFacade::AddSpotLine(const std::string& line) {
    if (SpotPool && !line.empty()) SpotPool->Lib.AddSpot(line);
}

namespace {
std::string UtcHourMinute() { return FormatDateTime("hhnn", NowUtc()) + "Z"; }
}  // namespace

// Builds one spot line from the sent call, the side's frequency and mode, the call found in the
// text and the UTC time. With invented calls it reads "SPOT:Local,X1AAA,14025000,CW,X2BBB,1534Z",
// which is 40 characters. Without a pool or a call in the text it returns silently; a missing sent
// call is reported.
void TRadioFacade::SpotLastCallInText(int side, const std::string& text) {
    if (text.empty() || !SpotPool) return;
    // Starts out empty, so the test below sees an empty string unless a call was written into it.
    char call[31] = "";
    strfcns::ExtractLastCallSign(text.c_str(), call);
    if (call[0] == '\0') return;
    const std::string sent = Core().Contest ? Core().GetSentCall() : std::string();
    if (sent.empty()) {
        ShowMessage(kNoSentCall);
        return;
    }
    const std::string line = "SPOT:Local," + sent + "," + std::to_string(RadioPair->GetFrequency(side)) + "," +
                             CutText(RadioPair->GetModeName(side), 4) + "," + call + "," + UtcHourMinute();
    // The time stands last, so it is the first thing a line over 49 characters loses.
    SpotPool->Lib.AddSpot(CutText(line, 49));
}

// A frequency is captured only when two calls in a row find the radio in nearly the same place.
// From 14025000 to 14025150 the step is 150, so 14025150 is captured. A next call at 14025400
// steps 250, so only PreviousQsoFrequency moves and the capture stays at 14025150.
void TRadioFacade::CaptureCQFrequency() {
    const int side = Core().GetLoggingRadio();
    // With no logging radio the value is -1; should that be captured, PostCQFrequencySpot refuses
    // it because it is not above zero.
    const int64_t hz = side == 0 ? -1 : RadioPair->GetFrequency(side);
    const int64_t step = hz - PreviousQsoFrequency;
    if (step >= 200 || step <= -200) {
        PreviousQsoFrequency = hz;
        return;
    }
    CapturedCqFrequency = static_cast<int>(hz);
    PreviousQsoFrequency = hz;
    CapturedCqMode = CutText(RadioPair->GetModeName(side), 4);
}

// Posts the last captured frequency and mode, not what the radio shows now. The fixed word CQFREQ
// takes the place of the spotted call in the line.
void TRadioFacade::PostCQFrequencySpot() {
    if (CapturedCqMode.empty() || CapturedCqFrequency <= 0 || !SpotPool) return;
    const std::string sent = Core().Contest ? Core().GetSentCall() : std::string();
    if (sent.empty()) {
        ShowMessage(kNoSentCall);
        return;
    }
    const std::string line = "SPOT:Local," + sent + "," + std::to_string(CapturedCqFrequency) + "," + CapturedCqMode +
                             ",CQFREQ," + UtcHourMinute();
    SpotPool->Lib.AddSpot(CutText(line, 49));
}

void TRadioFacade::GetSpotLinesOnBand(const std::string& band, TStringList& list) {
    list.Clear();
    if (SpotPool) SpotPool->Lib.GetSpotLinesOnBand(band, list);
}

// A radio already on the spot's band gets it, and side 1 wins when both are there. Otherwise the
// logging radio takes it, and 0 means there is neither. A frequency outside the known bands gives
// band 0, which must not match a radio whose own band is 0.
int TRadioFacade::SpotReceivingSide(int64_t hz) const {
    const int band = BandOfFrequency(hz);
    for (int side : {1, 2})
        if (band != 0 && RadioPair->GetBand(side) == band) return side;
    const int logging = Core().GetLoggingRadio();
    return logging == 1 || logging == 2 ? logging : 0;
}

// The list is cleared before the early return, so names from an earlier contest or switch setting
// do not linger.
void TRadioFacade::FillListedMultNames() {
    Core().SwitchPrimaryMults.Clear();
    if (!Core().Contest || !(Core().SectionStateSwitch || Core().RstNameSwitch || Core().RstSequenceSwitch)) return;
    for (const std::string& group : Core().SwitchMultGroups)
        Core().Contest->GetGroupPrimaryMults(group, Core().SwitchPrimaryMults);
}

int TRadioFacade::GetNumSpotsOnBand(const std::string& band) {
    return SpotPool ? SpotPool->Lib.NumSpotsOnBand(band) : 0;
}

void TRadioFacade::SetSpotSortingMethod(int method) {
    if (SpotPool) SpotPool->Lib.SetSpotSortingMethod(method);
}

void TRadioFacade::WriteSpotRestartData() {
    if (SpotPool) SpotPool->Lib.WriteSpotDataToRestartFile();
}

void TRadioFacade::WriteSpotDataToFile(const std::string& path) {
    if (!SpotPool) {
        MessageDlg("You should first connect to a spot interface", "Spot Pool is Empty", mbOK, mrOk, mtWarning);
        return;
    }
    SpotPool->Lib.WriteSpotDataToFile(path);
}

void TRadioFacade::LoadSpotDataFromFile(const std::string& path) {
    if (!SpotPool) {
        MessageDlg("You should first connect to a spot feed", "Spot Pool has not been instantiated", mbOK, mrOk, mtWarning);
        return;
    }
    SpotPool->Lib.LoadSpotDataFromFile(path);
}

// Both limits are zeroed first, so a false return leaves 0 and 0 rather than the caller's old
// values. The contest module may lack this function, hence the test before the call.
bool TRadioFacade::GetBandFrequencyLimits(const std::string& band, int64_t& low, int64_t& high) {
    low = high = 0;
    if (!Core().Contest) return false;
    TContestBinding& module = Core().Contest->Module();
    if (!module.Has(TContestBinding::kFREQLIMITSOFBAND)) return false;
    // The module writes through 32-bit pointers, so the caller's 64-bit variables cannot be passed
    // directly.
    int32_t lo = 0, hi = 0;
    module.FREQLIMITSOFBAND(band.c_str(), &lo, &hi);
    low = lo;
    high = hi;
    return true;
}

// The values are stored even without a pool, and ConnectSpotFeed applies them later. The age is
// kept as text because the caption shows it as it stands; ApplySpotFilter turns it back into a
// number.
void TRadioFacade::SetSpotFilter(int maxAgeMinutes, const std::string& spottedRegion, const std::string& spotterRegion,
                                 const std::string& source, const std::string& band, const std::string& modes) {
    SpotAgeFilter = CutText(std::to_string(maxAgeMinutes), 3);
    SpotStationsFilter = CutText(spottedRegion, 12);
    SpotRegionFilter = CutText(spotterRegion, 12);
    SpotSourceFilter = CutText(source, 8);
    SpotBandFilter = CutText(band, 3);
    SpotModeFilter = CutText(modes, 4);
    ApplySpotFilter();
}

// Without a pool neither the module nor the captions are touched, so the captions describe a
// filter that has been handed over.
void TRadioFacade::ApplySpotFilter() {
    if (!SpotPool) return;
    SpotPool->Lib.SetSpotFilterParms(LeadingInt(SpotAgeFilter), 0, 0, SpotStationsFilter, SpotRegionFilter,
                                     SpotSourceFilter, SpotBandFilter, SpotModeFilter);
    if (!ShowSpotFilterCaptions) return;
    // The caption names the spotter's region first and the spotted stations' region second, the
    // reverse of their order in the call above.
    ShowSpotFilterCaptions({"Max age: " + SpotAgeFilter + " mins",
                            CutText(RegionAbbreviation(SpotRegionFilter) + " spotting " +
                                        RegionAbbreviation(SpotStationsFilter),
                                    19),
                            SameText(SpotSourceFilter, "Both") ? "Local Op + Cluster" : SpotSourceFilter,
                            "Modes: " + SpotModeFilter});
}

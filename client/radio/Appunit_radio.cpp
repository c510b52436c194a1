// The application core's radio operations: connecting a side, the logging radio and its values, modes
// and band changes, the health check, the radio restart file with the band table, mode QSY, sending a
// CQ-type message, and the device lookups of the ports dialog.
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "client/core/Appunit.h"
#include "client/keyer/Keyerlib.h"
#include "client/radio/Radiolib.h"
#include "client/radio/Spotlib.h"
#include "client/core/Coretext.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/logging/LogText.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"

namespace {

// Opened in binary, so the "\r" of a CRLF file is still there and is taken off by hand; LF files
// pass through unchanged. A file that cannot be opened gives an empty list, which the callers
// treat like an empty file.
std::vector<std::string> ReadTextLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The text after the first "=" up to a second one.
std::string ValueBetweenEquals(const std::string& line) {
    const size_t first = line.find('=');
    if (first == std::string::npos) return {};
    const size_t second = line.find('=', first + 1);
    // For "QSY_DATA=20M,1=x" the signs stand at 8 and 14, so five characters from position 9 come
    // back: "20M,1".
    return line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// The buffer starts zeroed and the length passed is one less than its size. Callers compare the
// result with "CW" or check it for empty.
std::string DefaultMode(int64_t hz) {
    char mode[8] = "";
    DefaultModeForFrequency(hz, mode, 7);
    return mode;
}

// Both ends included.
struct TBandEdges {
    const char* Name;
    int64_t Lower, Upper;
};
// The constructor copies these rows into Bands in this order, which is also the order of the band
// lines in the radio restart file. The names must keep the form number plus "M", because
// CaptureModeQsyFrequency builds its lookup name that way.
constexpr TBandEdges BandEdges[] = {
    {"160M", 1800000, 2000000},     {"80M", 3500000, 4000000},   {"40M", 7000000, 7300000},
    {"30M", 10100000, 10150000},    {"20M", 14000000, 14350000}, {"17M", 18068000, 18168000},
    {"15M", 21000000, 21450000},    {"12M", 24890000, 24990000}, {"10M", 28000000, 29700000},
    {"6M", 50000000, 54000000},     {"2M", 144000000, 148000000}};

}  // namespace

TRadioFacade::TRadioFacade()
    : RadioPair(std::make_unique<TRadioPair>()),
      RadioPairStartup(std::make_unique<TRadioPairStartup>()),
      SpotterStartup(std::make_unique<TSpotterStartup>()) {
    for (const auto& band : BandEdges) Bands.emplace_back(band.Name, band.Lower, band.Upper);
}

TRadioFacade::~TRadioFacade() = default;

// The cast is unchecked: it holds only because the facade is a base part of a TTovraClientApp. A
// facade object created on its own must never reach this call.
TTovraClientApp& TRadioFacade::Core() { return static_cast<TTovraClientApp&>(*this); }
const TTovraClientApp& TRadioFacade::Core() const { return static_cast<const TTovraClientApp&>(*this); }

// ---- connecting

bool TRadioFacade::ConnectRadio(int side, const std::string& model, const std::string& baud, int32_t event,
                                const std::string& port, const std::string& lineCode) {
    // A side that is already connected is refused, not reconnected; the caller has to disconnect
    // it first.
    if (side != 1 && side != 2) return false;
    if (RadioPair->IsConnected(side)) return false;
    std::string driverFile;
    if (!RadioPairStartup->FindDriverFile(model, driverFile)) return false;
    std::string settings;
    if (!RadioPairStartup->BuildSettingsText(model, baud, settings, 59)) {
        ShowMessage("Did not find radio data ");
        return false;
    }
    // The line code goes last, so it is what the cut to 65 shortens. Settings text of the full 59
    // characters leaves room for the comma and five characters of line code.
    settings = CutText(settings + "," + lineCode, 65);
    const std::string driverPath = RadioDriverPath(Core().files_.DevicesDir, driverFile);
    {
        // The driver says when it cannot open its port but does not tell the host: the side is not
        // taken as connected to a radio it never reaches.
        TSeenMessages seen;
        // The message watcher must exist before this call, since a failed port open shows up only
        // as a message raised while connecting.
        RadioPair->Connect(side, model, driverPath, settings, event, port);
        if (seen.SawStart("Error opening comm port.")) {
            RadioPair->Disconnect(side);
            return false;
        }
    }
    RadioPair->SetLineCode(side, lineCode);
    TRadio* radio = RadioPair->Existing(side);
    if (radio == nullptr) return false;
    // The first radio to connect becomes the logging radio; 0 means there is none yet. A second
    // connect leaves the operator's choice alone.
    if (RadioPair->GetLoggingRadio() == 0) RadioPair->SetLoggingRadio(side);
    if (TRadioLib* lib = radio->Binding()) {
        RitSupported[side] = lib->SupportsRit();
        XitSupported[side] = lib->SupportsXit();
        SwrSupported[side] = lib->SupportsSwr();
        lib->ShowTitleBars(side);
    }
    RadioPair->SetBandLimitsPath(Core().files_.RadioRestartFile);
    int left = 0, right = 0, top = 0, bottom = 0;
    // The window bounds come through an optional callback; without one all four stay 0.
    if (Core().GetMainWindowBounds) Core().GetMainWindowBounds(left, right, top, bottom);
    RadioPair->SetCenteredFormsInfo(false, left, right, top, bottom);
    return true;
}

void TRadioFacade::DisconnectRadio(int side) { RadioPair->Disconnect(side); }

bool TRadioFacade::SetLoggingRadio(int side) { return RadioPair->SetLoggingRadio(side); }

// With no logging radio there is nothing to swap, and the answer is false. Otherwise the answer is
// that of SetLoggingRadio for the opposite side.
bool TRadioFacade::SwapLoggingRadio() {
    switch (Core().GetLoggingRadio()) {
        case 1: return SetLoggingRadio(2);
        case 2: return SetLoggingRadio(1);
        default: return false;
    }
}

// ---- the logging radio's values

std::string TRadioFacade::GetLoggingRadioBandText() const {
    const int band = Core().GetLoggingRadioBand();
    // Band -1 stands for no band and becomes empty text, so it is not shown as a number.
    return band == -1 ? std::string() : std::to_string(band);
}

std::string TRadioFacade::GetLoggingRadioBandAndMode() const {
    return std::to_string(Core().GetLoggingRadioBand()) + Core().GetLoggingRadioModeGroup();
}

// The mode under which dupes are checked: when the host definition counts RTTY dupes as CW, a
// radio in "RY" answers "CW". A side without a radio answers empty text.
std::string TRadioFacade::GetRadioDupeMode(int side) const {
    if (RadioPair->Existing(side) == nullptr) return {};
    std::string mode = RadioPair->GetModeGroup(side);
    if (SameText(mode, "RY") && Core().HostDefinition.RttyDupesAsCw) mode = "CW";
    return mode;
}

int TRadioFacade::RadioForSpotFrequency(int64_t hz) const {
    const int band = strfcns::FrequencyHzToBand(hz);
    // Side 1 is asked first, so it wins when both radios are on the spot's band. 0 means neither
    // radio is there.
    if (RadioPair->GetBand(1) == band) return 1;
    if (RadioPair->GetBand(2) == band) return 2;
    return 0;
}

// ---- modes

void TRadioFacade::SelectRadioMode(int side, const std::string& name) {
    // The position in the driver's mode list is the index ChangeMode takes. Only a whole-name
    // match counts here, unlike SetRadioModeByName, and a name the driver does not list changes
    // nothing.
    const std::vector<std::string> modes = RadioPair->GetModeNames(side);
    for (size_t i = 0; i < modes.size(); ++i)
        if (SameText(modes[i], name)) {
            RadioPair->ChangeMode(side, static_cast<int>(i));
            return;
        }
}

void TRadioFacade::SetRadioModeByName(int side, const std::string& name) {
    std::string mode = CutText(name, 3);
    if (SameText(name, "SSB")) {
        // Sideband by the band: upper on 20 m and shorter (and off the bands), lower below.
        const int band = RadioPair->GetBand(side);
        // Bands are numbered in metres, so a smaller number is a higher frequency: 20 gives "USB",
        // 40 gives "LSB".
        mode = band < 21 ? "USB" : "LSB";
    }
    // The driver's name equal to the three characters, else the first that begins with them ("RTT"
    // finds "RTTY").
    const std::vector<std::string> modes = RadioPair->GetModeNames(side);
    int index = -1;
    for (size_t i = 0; i < modes.size() && index < 0; ++i)
        if (SameText(modes[i], mode)) index = static_cast<int>(i);
    // This second pass runs only while index is still -1, so an exact name further down the list
    // beats an earlier name that merely begins with the same characters.
    for (size_t i = 0; i < modes.size() && index < 0; ++i)
        if (!mode.empty() && StartsTextAscii(mode, modes[i])) index = static_cast<int>(i);
    if (index >= 0) RadioPair->ChangeMode(side, index);
    // What follows tells the logging side about the new mode; a mode change on the other radio
    // must not touch it.
    if (side != Core().GetLoggingRadio()) return;
    const bool cw = SameText(mode, "CW") || SameText(mode, "CWR");
    const bool phone = SameText(mode, "USB") || SameText(mode, "LSB") || SameText(mode, "PH") || SameText(name, "SSB");
    // A mode that is neither CW nor phone skips this callback but still reaches the Enter key
    // processor below. "RTTY" is cut to "RTT", so both flags are false and the processor is set to
    // non-CW.
    if ((cw || phone) && LoggingModeChanged) LoggingModeChanged(side, cw);
    TEnterKeyProcessor* processor =
        side == 1 ? Core().LeftEnterKeyProcessor.get() : Core().RightEnterKeyProcessor.get();
    if (processor != nullptr) processor->SetNonCwMode(!cw);
}

bool TRadioFacade::SetRadioFrequencyText(int side, const std::string& text) {
    const auto hz = strfcns::ParseTypedFrequency(text.c_str());
    // Text that does not parse answers false before the radio is asked for anything.
    return hz && RadioPair->SetFrequency(side, *hz);
}

void TRadioFacade::ApplyEntryFrequencyCommand(int side, const std::string& text) {
    if (SameText(text, "L")) {
        QsyRadioToLowerLimit(side);
    } else if (SameText(text, "H")) {
        QsyRadioToUpperLimit(side);
    } else if (const auto hz = strfcns::ParseDottedFrequency(Trim(text).c_str()); hz && *hz > 0) {
        // The mode follows from the typed frequency and is selected before the radio is tuned. An
        // empty default mode leaves the radio's mode as it is, and text that is neither "L", "H"
        // nor a positive frequency does nothing.
        const std::string mode = DefaultMode(*hz);
        if (!mode.empty()) SelectRadioMode(side, mode);
        SetRadioFrequency(side, *hz);
    }
}

void TRadioFacade::ApplyEntryModeCommand(int side, const std::string& text) {
    SetRadioModeByName(side, text);
    // The mode is read back from the radio before the log parameters are set, which happens only
    // with a contest open and a logging radio chosen.
    ReadRadioMode(side);
    const int logging = Core().GetLoggingRadio();
    if (Core().IsContestOpen() && (logging == 1 || logging == 2)) Core().SetRadioLogParameters();
}

// ---- band changes

bool TRadioFacade::QsyRadioToBand(int side, int band) {
    bool answer = false;
    // With this option on, a band change goes to the band's stored QSY frequency and sets a
    // matching mode. A band with no stored frequency (0 or less) falls back to the plain band
    // change.
    if (WantsBandChgToQsyFreq) {
        char radioMode[8] = "";
        RadioModeForContestMode(band, RadioPair->GetModeGroup(side).c_str(), radioMode, 7);
        const int target = ModeQsyFrequencyForBand(band);
        if (target <= 0) {
            answer = RadioPair->ChangeBand(side, band);
        } else {
            SetRadioFrequency(side, target);
            SetRadioModeByName(side, radioMode);
            answer = true;
        }
    } else {
        answer = RadioPair->ChangeBand(side, band);
    }
    // The callback runs after a successful change on either side, not just the logging one, and is
    // skipped when the radio refused.
    if (answer && FollowLoggingBand) FollowLoggingBand();
    return answer;
}

bool TRadioFacade::QsyLoggingRadioToBand(int band) {
    const int side = Core().GetLoggingRadio();
    return (side == 1 || side == 2) && QsyRadioToBand(side, band);
}

namespace {

// Shared by StepBandUp and StepBandDown. The present band is worked out from the frequency box on
// screen when the window provides one, otherwise from the radio pair's text, so a side tracked by
// hand steps from what the operator sees.
bool StepBand(TTovraClientApp& app, int side, bool trackedByHand, bool up) {
    const std::string box =
        app.RadioFrequencyBoxText ? app.RadioFrequencyBoxText(side) : app.RadioPair->GetFrequencyText(side);
    if (box.find("Idle") != std::string::npos) return false;
    // Text that does not parse counts as 0 Hz.
    const int64_t hz = strfcns::ParseTypedFrequency(box.c_str()).value_or(0);
    const int next = NextContestBand(BandOfFrequency(hz), up);
    // Off the contest cycle there is no next band: nothing moves.
    if (next == 0) return false;
    if (trackedByHand) {
        // The offset within the band is carried over: from 14025000 with 15 m next, 21000000 +
        // 25000 gives 21025000. The upper edge caps it, because a large offset from a wide band
        // such as 10 m would land beyond the end of a narrow one.
        const int64_t target = std::min<int64_t>(BandLowEdgeHz(next) + OffsetInBand(hz), BandHighEdgeHz(next));
        char text[16] = "";
        strfcns::FormatFrequencyHz(target, text, 11);
        if (app.SetRadioFrequencyBox) app.SetRadioFrequencyBox(side, text);
        // No radio is tuned for a side tracked by hand; only the box and the stored frequency
        // move, and they have to move together.
        app.StoreRadioFrequency(side, target);
        return true;
    }
    app.QsyRadioToBand(side, next);
    return true;
}

}  // namespace

bool TRadioFacade::StepBandUp(int side, bool trackedByHand) { return StepBand(Core(), side, trackedByHand, true); }
bool TRadioFacade::StepBandDown(int side, bool trackedByHand) { return StepBand(Core(), side, trackedByHand, false); }

// ---- health check

void TRadioFacade::PollLoggingRadio() {
    const int side = Core().GetLoggingRadio();
    if (side == 1 || side == 2) RadioPair->PollFrequencyAndMode(side);
}

int TRadioFacade::LoggingRadioSilenceSeconds(int& side) {
    // The side is filled in even when the answer is 0, so the caller learns which radio was meant.
    // A side tracked by hand counts as 0 seconds, since no answers are expected from it.
    side = Core().GetLoggingRadio();
    if (side != 1 && side != 2) return 0;
    if (IsRadioTrackedByHand && IsRadioTrackedByHand(side)) return 0;
    return RadioPair->SecondsSinceLastResponse(side);
}

bool TRadioFacade::IsRadioSilent(int& side) {
    // While the operator is still being asked about a silent radio, no second question may start;
    // side is then left untouched. Otherwise 45 seconds is still fine and 46 counts as silent.
    if (SilenceQuestionOpen) return false;
    return LoggingRadioSilenceSeconds(side) > 45;
}

bool TRadioFacade::WriteRevisionLogLine(const std::string& text) {
    const std::string& path = Core().files_.RevisionLog;
    if (path.empty()) return false;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << text << '\n';
    // The flush makes a failed write show up in the answer instead of passing unnoticed when the
    // stream closes.
    return static_cast<bool>(out.flush());
}

// ---- radio restart file and band table

void TRadioFacade::WriteRadioRestartFile() {
    Core().WriteActivityLog("SAVING RADIO RESTART FILE");
    // The memories are fetched from the drivers first, because RadioRestartText writes only what
    // each radio object already holds.
    for (int side : {1, 2})
        if (TRadio* radio = RadioPair->Existing(side)) radio->LoadVfoMemories();
    // A side without a radio keeps what the file holds for it, for its next connect.
    std::string previous;
    // The old text has to be read before the save replaces the file, or the lines of a side
    // without a radio would be lost.
    ReadFileText(Core().files_.RadioRestartFile, previous);
    const std::string text = Core().RadioRestartText(&previous);
    // The remembered text is updated only after a successful save. After a failed one
    // WriteRadioRestartFileIfChanged still compares with the earlier text and can see the
    // difference.
    if (tovra::logging::SaveSettingsFile(Core().files_.RadioRestartFile, text)) Core().writtenRadioRestartText_ = text;
    RadioPair->UpdateBandLimits();
}

// Only while a radio is there: its connect read the band table and the quick-QSY data from the file.
// A side without a radio keeps its lines of the file for its next connect, and the radios' memories
// are those last read from their drivers: comparing asks no driver anything.
bool TTovraClientApp::WriteRadioRestartFileIfChanged() {
    if (RadioPair->Existing(1) == nullptr && RadioPair->Existing(2) == nullptr) return false;
    // This has to come first: the next lines dereference the remembered text.
    tovra::logging::RecallWrittenText(files_.RadioRestartFile, writtenRadioRestartText_);
    // The last written text also serves as the previous one, so the copied lines of a side without
    // a radio come out the same and do not count as a change.
    const std::string text = RadioRestartText(&*writtenRadioRestartText_);
    if (text == *writtenRadioRestartText_) return false;
    WriteActivityLog("SAVING RADIO RESTART FILE");
    // The save runs in the background, so true means that a save was started, not that it has
    // finished.
    tovra::logging::SaveTextInBackground(files_.RadioRestartFile, text, writtenRadioRestartText_);
    return true;
}

// Builds the whole restart file as one string. WriteRadioRestartFileIfChanged compares it
// character by character, so the same state must always give the same text: a value that varies by
// itself would cause a save at every check.
std::string TTovraClientApp::RadioRestartText(const std::string* previous) {
    std::ostringstream out;
    out << "RADIO_RIT_INCREMENT=" << RitIncrement << '\n';
    for (int side : {1, 2}) {
        TRadio* radio = RadioPair->Existing(side);
        const std::string p = side == 1 ? "LEFT_" : "RIGHT_";
        if (radio == nullptr) {
            if (previous == nullptr) continue;
            std::istringstream lines(*previous);
            // Only lines that begin with the side's own prefix are copied, in their old order. The
            // increment, band and end lines carry no such prefix and are written fresh, so they
            // are not doubled.
            for (std::string line; std::getline(lines, line);)
                if (line.rfind(p, 0) == 0) out << line << '\n';
            continue;
        }
        out << p << "RADIO_FREQUENCY=" << radio->Frequency() << '\n';
        out << p << "RADIO_TUNESTEP=" << radio->TuneStep << '\n';
        out << p << "RADIO_MODE=" << radio->ModeIndex() << '\n';
        out << p << "RADIO_RTSDTR=" << radio->LineCode << '\n';
        out << p << "RADIO_AUTOCQ_ON=" << YesNo(radio->AutoCQ) << '\n';
        out << p << "RADIO_AUTOCQ_DELAY=" << radio->AutoCQDelayMs << '\n';
        out << p << "RADIO_RESUME_AUTOCQ_ONQSO=" << YesNo(radio->ResumeAutoCQOnQso) << '\n';
        out << p << "RADIO_RESUME_AUTOCQ_ONCTYCHG=" << YesNo(radio->ResumeAutoCQOnCountyChange) << '\n';
        // The prefix and key take 16 characters on the left and 17 on the right, which leaves 23
        // or 22 of the 39 for the memory's text.
        for (const TVFOMemory& memory : radio->VfoMemories)
            out << CutText(p + "VFO_MEMORY=" + memory.Text(14), 39) << '\n';
    }
    for (const TRadioBand& band : Bands) {
        band.WriteBandLimitLine(out);
        out << '\n';
    }
    for (const TRadioBand& band : Bands) out << band.QsyDataLine(50) << '\n';
    out << "END_OF_RADIORESTART_FILE=YES";
    return out.str();
}

void TRadioFacade::LoadRadioRestartData(int side) {
    const std::string& path = Core().files_.RadioRestartFile;
    // Without a restart file everything keeps its present values, including the band table and
    // RitIncrement.
    if (!std::ifstream(path)) return;
    RadioPair->ReadRestartFile(side, path);
    RadioPair->SetBandLimitsPath(path);
    // The side's memories can be stored only after ReadRestartFile has run. Likewise the band
    // limits are updated last, once the lines of the file are in the band table.
    RadioPair->StoreVfoMemories(side);
    ReadBandLimitLines(path);
    ReadQsyDataLines(path);
    RadioPair->UpdateBandLimits();
}

void TRadioFacade::ReadBandLimitLines(const std::string& path) {
    const std::vector<std::string> lines = ReadTextLines(path);
    // Reset first, so a file without the increment line gives 0 and not the value of an earlier
    // load. The first such line wins.
    RitIncrement = 0;
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && SameText(line.substr(0, eq), "RADIO_RIT_INCREMENT")) {
            RitIncrement = LeadingInt(TrimRight(line.substr(eq + 1)));
            break;
        }
    }
    for (const std::string& line : lines) {
        if (line.rfind("BANDLIMIT=", 0) != 0) continue;
        const std::vector<std::string> f = SplitFields(ValueBetweenEquals(line), ",");
        // A usable line holds the band's name and eight limits. Shorter lines are skipped and
        // leave that band as it was; fields after the ninth are ignored.
        if (f.size() < 9) continue;
        SetBandLimits(f[0], std::vector<std::string>(f.begin() + 1, f.begin() + 9));
    }
}

void TRadioFacade::ReadQsyDataLines(const std::string& path) {
    for (const std::string& line : ReadTextLines(path)) {
        if (line.rfind("QSY_DATA=", 0) != 0) continue;
        const std::vector<std::string> f = SplitFields(ValueBetweenEquals(line), ",");
        // The five fields are the band's name, CW frequency, CW antenna, phone frequency and phone
        // antenna. A band that is not in the table is passed over silently.
        if (f.size() >= 5) SetBandQsyData(f[0], f[1], f[2], f[3], f[4]);
    }
}

// The table is handed to the radios after each call, even when no band matched. While a restart
// file loads, that happens once per usable BANDLIMIT line, and a later line for the same band
// replaces the earlier one.
bool TRadioFacade::SetBandLimits(const std::string& band, const std::vector<std::string>& limits) {
    bool found = false;
    for (TRadioBand& b : Bands)
        if (b.HasName(band)) {
            b.SetLimits(limits);
            found = true;
            break;
        }
    ApplyBandTableToRadios();
    return found;
}

void TRadioFacade::ApplyBandTableToRadios() {
    for (const TRadioBand& b : Bands) RadioPair->ApplyBandLimits(0, b);
}

// Changes only the table. Unlike SetBandLimits it passes nothing on to the radios, because the QSY
// data is looked up in Bands when a QSY is made.
bool TRadioFacade::SetBandQsyData(const std::string& band, const std::string& cwHz, const std::string& cwAntenna,
                                  const std::string& phHz, const std::string& phAntenna) {
    for (TRadioBand& b : Bands)
        if (b.HasName(band)) {
            b.SetQsy(cwHz, cwAntenna, phHz, phAntenna);
            return true;
        }
    return false;
}

std::string TRadioFacade::GetBandLimitsText(const std::string& band) const {
    for (const TRadioBand& b : Bands)
        if (b.HasName(band)) return b.LimitsText(99);
    return {};
}

// ---- mode QSY

void TRadioFacade::LoadModeQsyLine(const std::string& line) {
    const std::vector<std::string> f = SplitFields(line, ",");
    if (f.empty()) return;
    // Only the leading number of the first field selects the band; the whole line, that field
    // included, then goes to SetQsyFromText.
    const int band = LeadingInt(f[0]);
    for (TRadioBand& b : Bands)
        if (b.HasNumber(band)) {
            b.SetQsyFromText(line);
            return;
        }
}

// Gives the frequency of the opposite mode on the same band: where the default mode is CW the
// answer is the band's phone QSY frequency, anywhere else its CW one. 0 means no known band or
// nothing stored.
int TRadioFacade::ModeQsyTargetForFrequency(int64_t hz) const {
    const int band = BandOfFrequency(hz);
    if (band == 0) return 0;
    for (const TRadioBand& b : Bands)
        if (b.HasNumber(band)) return DefaultMode(hz) == "CW" ? b.PhQsyHz : b.CwQsyHz;
    return 0;
}

int TRadioFacade::ModeQsyFrequencyForBand(int band) const {
    char radioMode[8] = "";
    // The mode comes from the logging radio's scoring mode, translated for the band asked about.
    RadioModeForContestMode(band, Core().GetLoggingRadioScoringMode().c_str(), radioMode, 7);
    for (const TRadioBand& b : Bands)
        if (b.HasNumber(band)) return b.QsyFrequencyForMode(radioMode);
    return 0;
}

void TRadioFacade::QuickModeQsy() {
    const int side = Core().GetLoggingRadio();
    // Side 0 is settled before the radio pair is asked, so having no logging radio and having no
    // stored frequency both end in the same message.
    const int target = side == 0 ? 0 : ModeQsyTargetForFrequency(RadioPair->GetFrequency(side));
    if (target <= 0) {
        MessageDlg("Use Radio menu Configure Mode QSY to define QSY frequency", "Information", mbOK, mrOk, mtInformation);
        return;
    }
    // The mode is the default one at the target, not at the present frequency, so the radio really
    // changes mode along with the jump.
    SelectRadioMode(side, DefaultMode(target));
    SetRadioFrequency(side, target);
}

void TRadioFacade::CaptureModeQsyFrequency() {
    if (!WantsQsyFreqToTrackQsos) return;
    const int side = Core().GetLoggingRadio();
    if (side == 0) return;
    const int64_t hz = RadioPair->GetFrequency(side);
    // 14025000 Hz is band 20 and gives the name "20M". A frequency whose name is not in the table
    // stores nothing.
    const std::string name = std::to_string(strfcns::FrequencyHzToBand(hz)) + "M";
    const bool cw = DefaultMode(hz) == "CW";
    // The new value lives in the band table and reaches the restart file with the next write, as
    // part of the band's QSY line. The cast to int is enough for the table's highest edge,
    // 148000000.
    for (TRadioBand& b : Bands)
        if (b.HasName(name)) (cw ? b.CwQsyHz : b.PhQsyHz) = static_cast<int>(hz);
}

// ---- sending a CQ-type message

namespace {

// Chooses between the logging radio's own keyer and the active keyer, and then between resuming
// the automatic CQ and sending the message once. Of the two texts a single message uses only
// keyerText; force matters only on the way to SendKeyerText.
void SendThroughDevices(TTovraClientApp& app, const std::string& keyerText, const std::string& radioText, bool force,
                        bool countyChange) {
    const int side = app.GetLoggingRadio();
    const bool internal = side == 1 ? app.UseLeftRadioKeyer : side == 2 ? app.UseRightRadioKeyer : false;
    if (internal) {
        TRadio* radio = app.RadioPair->Existing(side);
        // A side set to key through its radio sends nothing without one. It does not fall back to
        // the other keyer, and the return comes before the callback, so no message is announced.
        if (radio == nullptr) return;
        if (!countyChange && app.MessageBeingSent) app.MessageBeingSent();
        // County changes and logged QSOs have separate resume settings; the automatic CQ must be
        // on as well for either to count.
        const bool resume = countyChange ? radio->ResumeAutoCQOnCountyChange : radio->ResumeAutoCQOnQso;
        if (radio->AutoCQ && resume) {
            radio->SendCQMessage(keyerText, radioText);
        } else {
            // A repeat still running is stopped before the single message goes out.
            app.RadioPair->StopAutoRepeat();
            radio->SendMorseMessage(keyerText);
        }
        return;
    }
    const int keyer = app.GetActiveKeyer();
    if (!countyChange && app.MessageBeingSent) app.MessageBeingSent();
    // Keyer 0 means none is active, and it must be ruled out before the settings are asked for by
    // keyer number.
    const bool resume = keyer != 0 && app.IsKeyerAutoCQOn(keyer) &&
                        (countyChange ? app.GetKeyerResumeAfterCountyChange(keyer) : app.GetKeyerResumeAfterQso(keyer));
    if (resume)
        app.SendCQMessage(TrimRight(keyerText), TrimRight(radioText));
    else
        app.SendKeyerText(keyerText, force);
}

}  // namespace

void TRadioFacade::SendMessageText(const std::string& keyerText, const std::string& radioText, bool force) {
    const int side = Core().GetLoggingRadio();
    // On phone the recorded "SendTU" message is played and both texts are ignored. The return
    // applies even without a radio object, so Morse is never sent in phone mode from here.
    // SendCountyChangeCQ does not make this check.
    if (side != 0 && RadioPair->GetModeGroup(side) == "PH") {
        if (TRadio* radio = RadioPair->Existing(side)) radio->SendVoiceMessage("SendTU");
        return;
    }
    SendThroughDevices(Core(), keyerText, radioText, force, false);
}

void TRadioFacade::SendCountyChangeCQ(const std::string& keyerText, const std::string& radioText, bool force) {
    SendThroughDevices(Core(), keyerText, radioText, force, true);
}

int TRadioFacade::GetRadioKeyerExchangeDelay(int side) const {
    const TRadio* radio = RadioPair->Existing(side);
    return radio ? radio->CallExchangeDelayTime() : 0;
}

void TRadioFacade::SetRadioReconnectData(int side, const std::string& port, const std::string& model,
                                         const std::string& baud) {
    if (side != 1 && side != 2) return;
    // Sides count from 1 and the array from 0, which is why the side is checked first. The texts
    // are cut to 7, 20 and 10 characters, so a longer value reads back shortened.
    RadioReconnect[side - 1] = {CutText(port, 7), CutText(model, 20), CutText(baud, 10)};
}

void TRadioFacade::GetRadioReconnectData(int side, std::string& port, std::string& model, std::string& baud) const {
    // The outputs are emptied before the side is checked, so an invalid side returns empty texts
    // and not the caller's old ones.
    port.clear();
    model.clear();
    baud.clear();
    if (side != 1 && side != 2) return;
    port = RadioReconnect[side - 1].Port;
    model = RadioReconnect[side - 1].Model;
    baud = RadioReconnect[side - 1].Baud;
}

// ---- device lookups

std::string TRadioFacade::GetStandardBaudRate(const std::string& model, int length) const {
    TStringList lines;
    for (const std::string& line : ReadTextLines(Core().files_.DevicesFile)) {
        const std::string t = Trim(line);
        const size_t eq = t.find('=');
        // The key before the "=" is dropped so that the model is looked up in the value alone. A
        // line "7=ABC,x,4800" becomes "ABC,x,4800", and its third field, 4800, is the rate.
        lines.Add(eq == std::string::npos ? t : t.substr(eq + 1));
    }
    const std::vector<std::string> f = SplitFields(FindModelLine(lines, model), ",");
    return f.size() > 2 ? CutText(f[2], length) : std::string();
}

void TRadioFacade::ListRtsDtrSettings(const std::string& model, TStringList& list) const {
    list.Clear();
    const std::string dir = Core().files_.DevicesFile.empty()
                                ? Core().files_.DevicesDir
                                : Core().files_.DevicesFile.substr(0, Core().files_.DevicesFile.find_last_of('/'));
    const std::vector<std::string> lines = ReadTextLines(ExistingPath(dir + "/DevicesRtsDtr.DAT"));
    // The line whose model field is the model comes first; containment is the fallback.
    const std::string* found = nullptr;
    // Each pass goes over all lines, so an exact model further down still beats an earlier line
    // that only contains the text.
    for (int pass = 0; pass < 2 && found == nullptr; ++pass)
        for (const std::string& line : lines) {
            if (line.find("RTSDTR:") == std::string::npos) continue;
            const std::vector<std::string> f = SplitFields(line, ":=,");
            const bool match = pass == 0 ? f.size() > 1 && SameText(Trim(f[1]), Trim(model))
                                         : !model.empty() && line.find(model) != std::string::npos;
            if (match) {
                // This points into lines, which must stay unchanged until the fields have been
                // split below.
                found = &line;
                break;
            }
        }
    if (found == nullptr) return;
    std::vector<std::string> f = SplitFields(*found, ":=,");
    std::vector<std::string> settings;
    // Fields 0 and 1 are the tag and the model, so the settings start at 2. "RTSDTR:ABC=B,A,B"
    // lists A and B: the repeat is dropped here and the order comes from the sort.
    for (size_t i = 2; i < f.size(); ++i)
        if (std::find(settings.begin(), settings.end(), f[i]) == settings.end()) settings.push_back(f[i]);
    std::sort(settings.begin(), settings.end(), [](const std::string& a, const std::string& b) {
        return CompareTextAscii(a, b) < 0;
    });
    for (const std::string& s : settings) list.Add(s);
}

// ---- device finding

std::vector<std::string> TRadioFacade::ConnectedRadioDrivers() const {
    std::vector<std::string> drivers;
    for (int side : {1, 2}) {
        const TRadio* radio = RadioPair->Existing(side);
        // The left side comes first, and a driver used by both sides is listed twice.
        if (radio != nullptr && radio->IsConnected()) drivers.push_back(radio->DriverPath());
    }
    return drivers;
}

// ---- the core's one-line radio forwards
std::string TTovraClientApp::GetLoggingRadioModeGroup() const { return RadioPair->GetLoggingRadioModeGroup(); }
int TTovraClientApp::GetLoggingRadio() const { return RadioPair->GetLoggingRadio(); }
bool TRadioFacade::IsRadioConnected(int side) const { return RadioPair->IsConnected(side); }
int TRadioFacade::GetRadioStatus(int side) const { return RadioPair->GetStatus(side); }
int64_t TRadioFacade::GetRadioFrequency(int side) const { return RadioPair->GetFrequency(side); }
std::string TRadioFacade::GetRadioFrequencyText(int side) const { return RadioPair->GetFrequencyText(side); }
std::string TRadioFacade::GetRadioModeName(int side) const { return RadioPair->GetModeName(side); }
bool TRadioFacade::SetRadioFrequency(int side, int64_t hz) { return RadioPair->SetFrequency(side, hz); }
// Changes the stored value without tuning, which is what StepBand needs for a side tracked by
// hand; SetRadioFrequency is the call that goes to the radio.
void TRadioFacade::StoreRadioFrequency(int side, int64_t hz) { RadioPair->SetStoredFrequency(side, hz); }
bool TRadioFacade::QsyRadioToUpperLimit(int side) { return RadioPair->GoToUpperLimit(side); }
bool TRadioFacade::ReadRadioFrequency(int side) { return RadioPair->ReadFrequency(side); }
bool TRadioFacade::ReadRadioMode(int side) { return RadioPair->ReadMode(side); }
void TRadioFacade::SetRadioPollingSuspended(int side, bool on) { RadioPair->SetPollingSuspended(side, on); }
bool TRadioFacade::QsyRadioToLowerLimit(int side) { return RadioPair->GoToLowerLimit(side); }

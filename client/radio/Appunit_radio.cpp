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
#include "client/core/Coretext.h"
#include "client/logging/Enterkeyprocess.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"

namespace {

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
    return line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::string DefaultMode(int64_t hz) {
    char mode[8] = "";
    DefaultModeForFrequency(hz, mode, 7);
    return mode;
}

}  // namespace

// ---- connecting

bool TTovraClientApp::ConnectRadio(int side, const std::string& model, const std::string& baud, int32_t event,
                                   const std::string& port, const std::string& lineCode) {
    if (side != 1 && side != 2) return false;
    if (RadioPair->IsConnected(side)) return false;
    std::string driverFile;
    if (!RadioPairStartup->FindDriverFile(model, driverFile)) return false;
    std::string settings;
    if (!RadioPairStartup->BuildSettingsText(model, baud, settings, 59)) {
        ShowMessage("Did not find radio data ");
        return false;
    }
    settings = CutText(settings + "," + lineCode, 65);
    const std::string driverPath = RadioDriverPath(files_.DevicesDir, driverFile);
    RadioPair->Connect(side, model, driverPath, settings, event, port);
    RadioPair->SetLineCode(side, lineCode);
    TRadio* radio = RadioPair->Existing(side);
    if (radio == nullptr) return false;
    if (RadioPair->GetLoggingRadio() == 0) RadioPair->SetLoggingRadio(side);
    if (TRadioLib* lib = radio->Binding()) {
        RitSupported[side] = lib->SupportsRit();
        XitSupported[side] = lib->SupportsXit();
        SwrSupported[side] = lib->SupportsSwr();
        lib->ShowTitleBars(side);
    }
    RadioPair->SetBandLimitsPath(files_.RadioRestartFile);
    int left = 0, right = 0, top = 0, bottom = 0;
    if (GetMainWindowBounds) GetMainWindowBounds(left, right, top, bottom);
    RadioPair->SetCenteredFormsInfo(false, left, right, top, bottom);
    return true;
}

void TTovraClientApp::DisconnectRadio(int side) { RadioPair->Disconnect(side); }

bool TTovraClientApp::SetLoggingRadio(int side) { return RadioPair->SetLoggingRadio(side); }

bool TTovraClientApp::SwapLoggingRadio() {
    switch (GetLoggingRadio()) {
        case 1: return SetLoggingRadio(2);
        case 2: return SetLoggingRadio(1);
        default: return false;
    }
}

// ---- the logging radio's values

std::string TTovraClientApp::GetLoggingRadioBandText() const {
    const int band = GetLoggingRadioBand();
    return band == -1 ? std::string() : std::to_string(band);
}

std::string TTovraClientApp::GetLoggingRadioBandAndMode() const {
    return std::to_string(GetLoggingRadioBand()) + GetLoggingRadioModeGroup();
}

std::string TTovraClientApp::GetRadioDupeMode(int side) const {
    if (RadioPair->Existing(side) == nullptr) return {};
    std::string mode = RadioPair->GetModeGroup(side);
    if (SameText(mode, "RY") && HostDefinition.RttyDupesAsCw) mode = "CW";
    return mode;
}

int TTovraClientApp::RadioForSpotFrequency(int64_t hz) const {
    const int band = strfcns::FrequencyHzToBand(hz);
    if (RadioPair->GetBand(1) == band) return 1;
    if (RadioPair->GetBand(2) == band) return 2;
    return 0;
}

// ---- modes

void TTovraClientApp::SelectRadioMode(int side, const std::string& name) {
    const std::vector<std::string> modes = RadioPair->GetModeNames(side);
    for (size_t i = 0; i < modes.size(); ++i)
        if (SameText(modes[i], name)) {
            RadioPair->ChangeMode(side, static_cast<int>(i));
            return;
        }
}

void TTovraClientApp::SetRadioModeByName(int side, const std::string& name) {
    std::string mode = CutText(name, 3);
    if (SameText(name, "SSB")) {
        // Sideband by the band: upper on 20 m and shorter (and off the bands), lower below.
        const int band = RadioPair->GetBand(side);
        mode = band < 21 ? "USB" : "LSB";
    }
    // The driver's name equal to the three characters, else the first that begins with them ("RTT"
    // finds "RTTY").
    const std::vector<std::string> modes = RadioPair->GetModeNames(side);
    int index = -1;
    for (size_t i = 0; i < modes.size() && index < 0; ++i)
        if (SameText(modes[i], mode)) index = static_cast<int>(i);
    for (size_t i = 0; i < modes.size() && index < 0; ++i)
        if (!mode.empty() && StartsTextAscii(mode, modes[i])) index = static_cast<int>(i);
    if (index >= 0) RadioPair->ChangeMode(side, index);
    if (side != GetLoggingRadio()) return;
    const bool cw = SameText(mode, "CW") || SameText(mode, "CWR");
    const bool phone = SameText(mode, "USB") || SameText(mode, "LSB") || SameText(mode, "PH") || SameText(name, "SSB");
    if ((cw || phone) && LoggingModeChanged) LoggingModeChanged(side, cw);
    TEnterKeyProcessor* processor = side == 1 ? LeftEnterKeyProcessor.get() : RightEnterKeyProcessor.get();
    if (processor != nullptr) processor->SetNonCwMode(!cw);
}

bool TTovraClientApp::SetRadioFrequencyText(int side, const std::string& text) {
    const auto hz = strfcns::ParseTypedFrequency(text.c_str());
    return hz && RadioPair->SetFrequency(side, *hz);
}

void TTovraClientApp::ApplyEntryFrequencyCommand(int side, const std::string& text) {
    if (SameText(text, "L")) {
        QsyRadioToLowerLimit(side);
    } else if (SameText(text, "H")) {
        QsyRadioToUpperLimit(side);
    } else if (const auto hz = strfcns::ParseDottedFrequency(Trim(text).c_str()); hz && *hz > 0) {
        const std::string mode = DefaultMode(*hz);
        if (!mode.empty()) SelectRadioMode(side, mode);
        SetRadioFrequency(side, *hz);
    }
}

void TTovraClientApp::ApplyEntryModeCommand(int side, const std::string& text) {
    SetRadioModeByName(side, text);
    ReadRadioMode(side);
    const int logging = GetLoggingRadio();
    if (IsContestOpen() && (logging == 1 || logging == 2)) SetRadioLogParameters();
}

// ---- band changes

bool TTovraClientApp::QsyRadioToBand(int side, int band) {
    bool answer = false;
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
    if (answer && FollowLoggingBand) FollowLoggingBand();
    return answer;
}

bool TTovraClientApp::QsyLoggingRadioToBand(int band) {
    const int side = GetLoggingRadio();
    return (side == 1 || side == 2) && QsyRadioToBand(side, band);
}

namespace {

bool StepBand(TTovraClientApp& app, int side, bool trackedByHand, bool up) {
    const std::string box =
        app.RadioFrequencyBoxText ? app.RadioFrequencyBoxText(side) : app.RadioPair->GetFrequencyText(side);
    if (box.find("Idle") != std::string::npos) return false;
    const int64_t hz = strfcns::ParseTypedFrequency(box.c_str()).value_or(0);
    const int next = NextContestBand(BandOfFrequency(hz), up);
    // Off the contest cycle there is no next band: nothing moves.
    if (next == 0) return false;
    if (trackedByHand) {
        const int64_t target = std::min<int64_t>(BandLowEdgeHz(next) + OffsetInBand(hz), BandHighEdgeHz(next));
        char text[16] = "";
        strfcns::FormatFrequencyHz(target, text, 11);
        if (app.SetRadioFrequencyBox) app.SetRadioFrequencyBox(side, text);
        app.StoreRadioFrequency(side, target);
        return true;
    }
    app.QsyRadioToBand(side, next);
    return true;
}

}  // namespace

bool TTovraClientApp::StepBandUp(int side, bool trackedByHand) { return StepBand(*this, side, trackedByHand, true); }
bool TTovraClientApp::StepBandDown(int side, bool trackedByHand) {
    return StepBand(*this, side, trackedByHand, false);
}

// ---- health check

void TTovraClientApp::PollLoggingRadio() {
    const int side = GetLoggingRadio();
    if (side == 1 || side == 2) RadioPair->PollFrequencyAndMode(side);
}

int TTovraClientApp::LoggingRadioSilenceSeconds(int& side) {
    side = GetLoggingRadio();
    if (side != 1 && side != 2) return 0;
    if (IsRadioTrackedByHand && IsRadioTrackedByHand(side)) return 0;
    return RadioPair->SecondsSinceLastResponse(side);
}

bool TTovraClientApp::IsRadioSilent(int& side) {
    if (SilenceQuestionOpen) return false;
    return LoggingRadioSilenceSeconds(side) > 45;
}

bool TTovraClientApp::WriteRevisionLogLine(const std::string& text) {
    const std::string& path = files_.RevisionLog;
    if (path.empty()) return false;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << text << '\n';
    return static_cast<bool>(out.flush());
}

// ---- radio restart file and band table

void TTovraClientApp::WriteRadioRestartFile() {
    WriteActivityLog("SAVING RADIO RESTART FILE");
    for (int side : {1, 2})
        if (TRadio* radio = RadioPair->Existing(side)) radio->LoadVfoMemories();
    // A side without a radio keeps what the file holds for it, for its next connect.
    std::string previous;
    ReadFileText(files_.RadioRestartFile, previous);
    const std::string text = RadioRestartText(&previous);
    if (WriteFileAtomic(files_.RadioRestartFile, text)) writtenRadioRestartText_ = text;
    RadioPair->UpdateBandLimits();
}

// Only while a radio is there: its connect read the band table and the quick-QSY data from the file.
// A side without a radio keeps its lines of the file for its next connect, and the radios' memories
// are those last read from their drivers: comparing asks no driver anything.
bool TTovraClientApp::WriteRadioRestartFileIfChanged() {
    if (RadioPair->Existing(1) == nullptr && RadioPair->Existing(2) == nullptr) return false;
    if (!writtenRadioRestartText_) {
        std::string onDisk;
        ReadFileText(files_.RadioRestartFile, onDisk);
        writtenRadioRestartText_ = onDisk;
    }
    const std::string text = RadioRestartText(&*writtenRadioRestartText_);
    if (text == *writtenRadioRestartText_) return false;
    WriteActivityLog("SAVING RADIO RESTART FILE");
    if (WriteFileAtomic(files_.RadioRestartFile, text)) writtenRadioRestartText_ = text;
    return true;
}

std::string TTovraClientApp::RadioRestartText(const std::string* previous) {
    std::ostringstream out;
    out << "RADIO_RIT_INCREMENT=" << RitIncrement << '\n';
    for (int side : {1, 2}) {
        TRadio* radio = RadioPair->Existing(side);
        const std::string p = side == 1 ? "LEFT_" : "RIGHT_";
        if (radio == nullptr) {
            if (previous == nullptr) continue;
            std::istringstream lines(*previous);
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

void TTovraClientApp::LoadRadioRestartData(int side) {
    const std::string& path = files_.RadioRestartFile;
    if (!std::ifstream(path)) return;
    RadioPair->ReadRestartFile(side, path);
    RadioPair->SetBandLimitsPath(path);
    RadioPair->StoreVfoMemories(side);
    ReadBandLimitLines(path);
    ReadQsyDataLines(path);
    RadioPair->UpdateBandLimits();
}

void TTovraClientApp::ReadBandLimitLines(const std::string& path) {
    const std::vector<std::string> lines = ReadTextLines(path);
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
        if (f.size() < 9) continue;
        SetBandLimits(f[0], std::vector<std::string>(f.begin() + 1, f.begin() + 9));
    }
}

void TTovraClientApp::ReadQsyDataLines(const std::string& path) {
    for (const std::string& line : ReadTextLines(path)) {
        if (line.rfind("QSY_DATA=", 0) != 0) continue;
        const std::vector<std::string> f = SplitFields(ValueBetweenEquals(line), ",");
        if (f.size() >= 5) SetBandQsyData(f[0], f[1], f[2], f[3], f[4]);
    }
}

bool TTovraClientApp::SetBandLimits(const std::string& band, const std::vector<std::string>& limits) {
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

void TTovraClientApp::ApplyBandTableToRadios() {
    for (const TRadioBand& b : Bands) RadioPair->ApplyBandLimits(0, b);
}

bool TTovraClientApp::SetBandQsyData(const std::string& band, const std::string& cwHz, const std::string& cwAntenna,
                                     const std::string& phHz, const std::string& phAntenna) {
    for (TRadioBand& b : Bands)
        if (b.HasName(band)) {
            b.SetQsy(cwHz, cwAntenna, phHz, phAntenna);
            return true;
        }
    return false;
}

std::string TTovraClientApp::GetBandLimitsText(const std::string& band) const {
    for (const TRadioBand& b : Bands)
        if (b.HasName(band)) return b.LimitsText(99);
    return {};
}

// ---- mode QSY

void TTovraClientApp::LoadModeQsyLine(const std::string& line) {
    const std::vector<std::string> f = SplitFields(line, ",");
    if (f.empty()) return;
    const int band = LeadingInt(f[0]);
    for (TRadioBand& b : Bands)
        if (b.HasNumber(band)) {
            b.SetQsyFromText(line);
            return;
        }
}

int TTovraClientApp::ModeQsyTargetForFrequency(int64_t hz) const {
    const int band = BandOfFrequency(hz);
    if (band == 0) return 0;
    for (const TRadioBand& b : Bands)
        if (b.HasNumber(band)) return DefaultMode(hz) == "CW" ? b.PhQsyHz : b.CwQsyHz;
    return 0;
}

int TTovraClientApp::ModeQsyFrequencyForBand(int band) const {
    char radioMode[8] = "";
    RadioModeForContestMode(band, GetLoggingRadioScoringMode().c_str(), radioMode, 7);
    for (const TRadioBand& b : Bands)
        if (b.HasNumber(band)) return b.QsyFrequencyForMode(radioMode);
    return 0;
}

void TTovraClientApp::QuickModeQsy() {
    const int side = GetLoggingRadio();
    const int target = side == 0 ? 0 : ModeQsyTargetForFrequency(RadioPair->GetFrequency(side));
    if (target <= 0) {
        MessageDlg("Use Radio menu Configure Mode QSY to define QSY frequency", "Information", mbOK, mrOk, mtInformation);
        return;
    }
    SelectRadioMode(side, DefaultMode(target));
    SetRadioFrequency(side, target);
}

void TTovraClientApp::CaptureModeQsyFrequency() {
    if (!WantsQsyFreqToTrackQsos) return;
    const int side = GetLoggingRadio();
    if (side == 0) return;
    const int64_t hz = RadioPair->GetFrequency(side);
    const std::string name = std::to_string(strfcns::FrequencyHzToBand(hz)) + "M";
    const bool cw = DefaultMode(hz) == "CW";
    for (TRadioBand& b : Bands)
        if (b.HasName(name)) (cw ? b.CwQsyHz : b.PhQsyHz) = static_cast<int>(hz);
}

// ---- sending a CQ-type message

namespace {

void SendThroughDevices(TTovraClientApp& app, const std::string& keyerText, const std::string& radioText, bool force,
                        bool countyChange) {
    const int side = app.GetLoggingRadio();
    const bool internal = side == 1 ? app.UseLeftRadioKeyer : side == 2 ? app.UseRightRadioKeyer : false;
    if (internal) {
        TRadio* radio = app.RadioPair->Existing(side);
        if (radio == nullptr) return;
        if (!countyChange && app.MessageBeingSent) app.MessageBeingSent();
        const bool resume = countyChange ? radio->ResumeAutoCQOnCountyChange : radio->ResumeAutoCQOnQso;
        if (radio->AutoCQ && resume) {
            radio->SendCQMessage(keyerText, radioText);
        } else {
            app.RadioPair->StopAutoRepeat();
            radio->SendMorseMessage(keyerText);
        }
        return;
    }
    const int keyer = app.GetActiveKeyer();
    if (!countyChange && app.MessageBeingSent) app.MessageBeingSent();
    const bool resume = keyer != 0 && app.IsKeyerAutoCQOn(keyer) &&
                        (countyChange ? app.GetKeyerResumeAfterCountyChange(keyer) : app.GetKeyerResumeAfterQso(keyer));
    if (resume)
        app.SendCQMessage(TrimRight(keyerText), TrimRight(radioText));
    else
        app.SendKeyerText(keyerText, force);
}

}  // namespace

void TTovraClientApp::SendMessageText(const std::string& keyerText, const std::string& radioText, bool force) {
    const int side = GetLoggingRadio();
    if (side != 0 && RadioPair->GetModeGroup(side) == "PH") {
        if (TRadio* radio = RadioPair->Existing(side)) radio->SendVoiceMessage("SendTU");
        return;
    }
    SendThroughDevices(*this, keyerText, radioText, force, false);
}

void TTovraClientApp::SendCountyChangeCQ(const std::string& keyerText, const std::string& radioText, bool force) {
    SendThroughDevices(*this, keyerText, radioText, force, true);
}

int TTovraClientApp::GetRadioKeyerExchangeDelay(int side) const {
    const TRadio* radio = RadioPair->Existing(side);
    return radio ? radio->CallExchangeDelayTime() : 0;
}

void TTovraClientApp::SetRadioReconnectData(int side, const std::string& port, const std::string& model,
                                            const std::string& baud) {
    if (side != 1 && side != 2) return;
    RadioReconnect[side - 1] = {CutText(port, 7), CutText(model, 20), CutText(baud, 10)};
}

void TTovraClientApp::GetRadioReconnectData(int side, std::string& port, std::string& model, std::string& baud) const {
    port.clear();
    model.clear();
    baud.clear();
    if (side != 1 && side != 2) return;
    port = RadioReconnect[side - 1].Port;
    model = RadioReconnect[side - 1].Model;
    baud = RadioReconnect[side - 1].Baud;
}

// ---- device lookups

std::string TTovraClientApp::GetStandardBaudRate(const std::string& model, int length) const {
    TStringList lines;
    for (const std::string& line : ReadTextLines(files_.DevicesFile)) {
        const std::string t = Trim(line);
        const size_t eq = t.find('=');
        lines.Add(eq == std::string::npos ? t : t.substr(eq + 1));
    }
    const std::vector<std::string> f = SplitFields(FindModelLine(lines, model), ",");
    return f.size() > 2 ? CutText(f[2], length) : std::string();
}

void TTovraClientApp::ListRtsDtrSettings(const std::string& model, TStringList& list) const {
    list.Clear();
    const std::string dir = files_.DevicesFile.empty() ? files_.DevicesDir
                                                        : files_.DevicesFile.substr(0, files_.DevicesFile.find_last_of('/'));
    const std::vector<std::string> lines = ReadTextLines(ExistingPath(dir + "/DevicesRtsDtr.DAT"));
    // The line whose model field is the model comes first; containment is the fallback.
    const std::string* found = nullptr;
    for (int pass = 0; pass < 2 && found == nullptr; ++pass)
        for (const std::string& line : lines) {
            if (line.find("RTSDTR:") == std::string::npos) continue;
            const std::vector<std::string> f = SplitFields(line, ":=,");
            const bool match = pass == 0 ? f.size() > 1 && SameText(Trim(f[1]), Trim(model))
                                         : !model.empty() && line.find(model) != std::string::npos;
            if (match) {
                found = &line;
                break;
            }
        }
    if (found == nullptr) return;
    std::vector<std::string> f = SplitFields(*found, ":=,");
    std::vector<std::string> settings;
    for (size_t i = 2; i < f.size(); ++i)
        if (std::find(settings.begin(), settings.end(), f[i]) == settings.end()) settings.push_back(f[i]);
    std::sort(settings.begin(), settings.end(), [](const std::string& a, const std::string& b) {
        return CompareTextAscii(a, b) < 0;
    });
    for (const std::string& s : settings) list.Add(s);
}

// ---- device finding

std::vector<std::string> TTovraClientApp::ConnectedRadioDrivers() const {
    std::vector<std::string> drivers;
    for (int side : {1, 2}) {
        const TRadio* radio = RadioPair->Existing(side);
        if (radio != nullptr && radio->IsConnected()) drivers.push_back(radio->DriverPath());
    }
    return drivers;
}

// ---- the core's one-line radio forwards
std::string TTovraClientApp::GetLoggingRadioModeGroup() const { return RadioPair->GetLoggingRadioModeGroup(); }
int TTovraClientApp::GetLoggingRadio() const { return RadioPair->GetLoggingRadio(); }
bool TTovraClientApp::IsRadioConnected(int side) const { return RadioPair->IsConnected(side); }
int TTovraClientApp::GetRadioStatus(int side) const { return RadioPair->GetStatus(side); }
int64_t TTovraClientApp::GetRadioFrequency(int side) const { return RadioPair->GetFrequency(side); }
std::string TTovraClientApp::GetRadioFrequencyText(int side) const { return RadioPair->GetFrequencyText(side); }
std::string TTovraClientApp::GetRadioModeName(int side) const { return RadioPair->GetModeName(side); }
bool TTovraClientApp::SetRadioFrequency(int side, int64_t hz) { return RadioPair->SetFrequency(side, hz); }
void TTovraClientApp::StoreRadioFrequency(int side, int64_t hz) { RadioPair->SetStoredFrequency(side, hz); }
bool TTovraClientApp::QsyRadioToUpperLimit(int side) { return RadioPair->GoToUpperLimit(side); }
bool TTovraClientApp::ReadRadioFrequency(int side) { return RadioPair->ReadFrequency(side); }
bool TTovraClientApp::ReadRadioMode(int side) { return RadioPair->ReadMode(side); }
void TTovraClientApp::SetRadioPollingSuspended(int side, bool on) { RadioPair->SetPollingSuspended(side, on); }
bool TTovraClientApp::QsyRadioToLowerLimit(int side) { return RadioPair->GoToLowerLimit(side); }

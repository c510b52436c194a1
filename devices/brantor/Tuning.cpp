// The Elecraft radio's services to the host: key speed, the tune carrier and the SWR check, transmit,
// the split set-up, the knob accessory's programming lines and the band limits of the host's file.
#include <algorithm>
#include <array>

#include "devices/brantor/Brantorutil.h"
#include "devices/brantor/Dialogs.h"
#include "devices/brantor/Elecraftradio.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Thread.h"

namespace brantor {

// ---- key speed ----

void TElecraftRadio::ChangePaddleSpeed(int wpm) {
    if (!PaddleTracksExternal) return;
    if (k3_.ebKeySpeed) k3_.ebKeySpeed->SetText(std::to_string(wpm));
    SetKeyerSpeedValue(wpm);
}

void TElecraftRadio::IncrementPaddleSpeed(int delta) {
    const int wpm = KeyerSpeed.load() + delta;
    if (k3_.ebKeySpeed) k3_.ebKeySpeed->SetText(std::to_string(wpm));
    SetKeyerSpeedValue(wpm);
}

// ---- tuning and the SWR check ----

void TElecraftRadio::SetTuneCarrierState(bool on) {
    TuneCarrierOn = on;
    if (on) {
        TuneStartTime = UtcNow();
        TuneTimeSpan = TuneTimeDays();
    }
}

void TElecraftRadio::SaveTuneState() {
    SavedPower = OutputPower.load();
    SavedAtu = AtuOn.load();
}

void TElecraftRadio::BypassAtu() {
    if (!AtuOn) return;
    Command("SWH19;", 0);
    AtuOn = false;
}

void TElecraftRadio::BeginTuneCarrier() {
    SetPower(std::clamp(TuneWatts, 0, 999));
    Command("SWH16;", 0);
}

void TElecraftRadio::EndTuneCarrier() { Command("SWH16;", 0); }

// The carrier off, the power and the tuner as the start found them.
void TElecraftRadio::RestoreRadioAfterTune() {
    EndTuneCarrier();
    SetPower(SavedPower);
    radiodriver::CommandPause(250);
    if (SavedAtu) {
        Command("SWH19;", 0);
        AtuOn = true;
    }
    SwrCheckActive = false;
}

void TElecraftRadio::TurnOnSwrTuning() {
    // With the full panel shown the panel times the carrier itself.
    SetTuneCarrierState(!MoreShown);
    SwrCheckActive = true;
    SaveTuneState();
    BypassAtu();
    BeginTuneCarrier();
}

void TElecraftRadio::StartSwrReading() {
    SetTuneCarrierState(false);
    SwrCheckActive = true;
    SaveTuneState();
    BypassAtu();
    BeginTuneCarrier();
}

void TElecraftRadio::ToggleSwrTune() {
    if (TuneCarrierOn) {
        RestoreRadioAfterTune();
        SetTuneCarrierState(false);
        return;
    }
    SetTuneCarrierState(true);
    SwrCheckActive = true;
    SaveTuneState();
    BypassAtu();
    radiodriver::CommandPause(250);
    BeginTuneCarrier();
}

void TElecraftRadio::TurnOffSwrTuning() {
    // "SWH16;" toggles the carrier: without one running it would key the radio.
    if (!SwrCheckActive && !TuneCarrierOn) return;
    RestoreRadioAfterTune();
    SetTuneCarrierState(false);
}

std::string TElecraftRadio::SwrText() const {
    if (DisplayText.find('-') == std::string::npos) return "...";
    return Trim(DisplayText);
}

void TElecraftRadio::StopSwrReading(char* buffer, int32_t length) {
    radiodriver::PutText(buffer, length, SwrText());
    if (!SwrCheckActive && !TuneCarrierOn) return;
    RestoreRadioAfterTune();
}

void TElecraftRadio::ToggleTransmitReceive() {
    if (ModeIndex.load() == 3) return;
    Command("SWT16;", 0);
}

void TElecraftRadio::RunSplitMacro() {
    static constexpr const char* commands[] = {"SWT13;", "SWT13;", "UPB4;",    "FT1;",   "DV0;",  "SB1;",   "RT0;",
                                               "XT0;",   "LK1;",   "BW0060;", "BW$0270;", "MN111;", "MP001;", "MN255;"};
    for (const char* command : commands) Command(command, 0);
}

// ---- the knob accessory ----

void TElecraftRadio::SendKnobLine(const std::string& line) {
    // Straight to the port, byte for byte (the command sender would stop at ";"), past the hold that
    // keeps the driver's own commands off the accessory's command line.
    SendThroughHold(line);
}

void TElecraftRadio::EnterKnobProgramming() {
    if (!HasReader()) return;
    SetTerminalMode(true);
    radiodriver::CommandPause(1000);
    // Replies to the radio's last commands came in during the pause: they are no accessory lines.
    ServicePendingHandovers();
    terminal_.Reset();
    SendKnobLine("$$$");
}

void TElecraftRadio::RequestKnobSettings() {
    if (!HasReader() || !terminalMode_) return;
    SendKnobLine("p\r\n");
}

void TElecraftRadio::ResetKnobToFactory() {
    if (!HasReader() || !terminalMode_) return;
    SendKnobLine("FRFR\r\n");
}

void TElecraftRadio::ProgramKnobButton(int button, const std::string& text) {
    if (!HasReader() || !terminalMode_ || button < 1 || button > 8) return;
    SendKnobLine("b" + std::to_string(button) + " " + text.substr(0, 100) + "\r\n");
}

void TElecraftRadio::ProgramKnobTurn(bool normal, bool clockwise, const std::string& text) {
    if (!HasReader() || !terminalMode_) return;
    SendKnobLine(std::string(normal ? "" : "f") + "c" + (clockwise ? "w" : "c") + " " + text.substr(0, 100) + "\r\n");
}

void TElecraftRadio::LeaveKnobProgramming() {
    if (!HasReader()) return;
    SendKnobLine("q\r\n");
    radiodriver::CommandPause(1000);
    SetTerminalMode(false);
    MarkReply();
}

// ---- band limits ----

void TElecraftRadio::ApplyBandLimitLine(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (fields.size() < 9) return;
    std::array<std::string, 8> limits;
    for (size_t i = 0; i < 8; ++i) limits[i] = fields[i + 1];
    for (TRadioBand& band : Bands)
        if (band.MatchesName(fields[0])) {
            band.SetLimits(limits);
            return;
        }
    std::array<std::string, 9> all;
    for (size_t i = 0; i < 9; ++i) all[i] = fields[i];
    Bands.emplace_back(all);
    Bands.back().SetLimits(limits);
}

namespace {

const TRadioBand* BandHolding(const TRadioBandList& bands, int64_t hz) {
    for (const TRadioBand& band : bands)
        if (band.Contains(hz)) return &band;
    return nullptr;
}

}  // namespace

int TElecraftRadio::BandLowEdgeKhz(int vfo) const {
    const TRadioBand* band = BandHolding(Bands, vfo == 1 ? VfoB.load() : VfoA.load());
    return band ? band->SegmentLowKhz(ModeIndex.load()) : 0;
}

int TElecraftRadio::BandHighEdgeKhz(int vfo) const {
    const TRadioBand* band = BandHolding(Bands, vfo == 1 ? VfoB.load() : VfoA.load());
    return band ? band->SegmentHighKhz(ModeIndex.load()) : 100;
}

}  // namespace brantor

namespace brantor {

void TElecraftRadio::OnDisplayReply() {
    const auto& r = reply_;
    ReadDisplayText();
    const auto icons = static_cast<unsigned char>(r.At(10));
    const auto second = static_cast<unsigned char>(r.At(11));
    XitOn = (icons & 0x01) != 0;
    RitOn = (icons & 0x02) != 0;
    Attenuator = (icons & 0x08) != 0;
    Preamp = (icons & 0x10) != 0;
    Antenna2 = (icons & 0x20) != 0;
    NoiseBlankerOn = (icons & 0x40) != 0;
    ManualNotch = (second & 0x01) != 0;
    NotchOn = (second & 0x02) != 0;
    NoiseReductionOn = (second & 0x04) != 0;
    CwTuneOn = (second & 0x08) != 0;
    AtuOn = (second & 0x10) != 0;
    ReceiveAntennaOn = (second & 0x20) != 0;
    SubOn = (second & 0x40) != 0;
    const bool panel = MoreShown || SmallMoreShown;
    if (SwrCheckActive && TuneCarrierOn) {
        if (!panel) {
            ShowSwrResult();
        } else if (MoreShown) {
            ShowSwrText();
            EndTimedTune(k3_.pnAntSwr);
        } else {
            EndTimedTune(SmallSwrButton);
        }
    } else if (SwrCheckActive && panel) {
        ShowSwrText();
    } else {
        ShowMenuDisplay();
    }
}

// The panel's tune has run its time: the radio as it was, and the panel's SWR button free again.
void TElecraftRadio::EndTimedTune(TPanelControl* button) {
    if (UtcNow() - TuneStartTime < TuneTimeSpan) return;
    RestoreRadioAfterTune();
    SetTuneCarrierState(false);
    if (!button) return;
    if (button == k3_.pnAntSwr) button->SetText("SWR");
    button->SetEnabled(true);
}

}  // namespace brantor

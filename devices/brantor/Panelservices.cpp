// The Elecraft radio's services to its panels and dialogs: tab stops, the S-meter and transmit
// indicators, microphone gain, the radio's menu, the decoded display text, paging, quick memories,
// preferred power, bandwidth and noise-reduction texts, layout codes and the county texts.
#include <charconv>
#include <cstdio>

#include "devices/brantor/Brantorutil.h"
#include "devices/brantor/Dialogs.h"
#include "devices/brantor/Elecraftradio.h"
#include "platform/core/TextUtil.h"
#include "strfcns/Strfcns.h"

namespace brantor {

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// ---- tab stops ----

void TElecraftRadio::SetDefaultTabStops() {
    if (Model != ModelK3) return;
    TabStops.clear();
    for (const char* line : {"TAB=ebK3MicGain,Mic Gain,-1", "TAB=ebK3RFGainSub,Sub RF Gain,-1",
                             "TAB=ebK3AFGainSub,Sub AF Gain,-1", "TAB=ebK3AFGain,Main AF Gain,0",
                             "TAB=ebK3RFGain,Main RF Gain,1", "TAB=ebK3KeySpeed,Key Speed,2", "TAB=ebK3Power,Power,3",
                             "TAB=pnK3FreqStep,Frequency Step,4", "TAB=ebK3FreqAKnob,VFO A Knob,5",
                             "TAB=ebK3RitOffset,RIT/XIT Knob,6"})
        TabStops.push_back(TTabStop::FromLine(line));
}

void TElecraftRadio::ApplyTabStops() {
    const std::pair<const char*, TPanelControl*> controls[] = {
        {"ebK3RFGainSub", k3_.ebRFGainSub}, {"ebK3RFGain", k3_.ebRFGain},       {"ebK3AFGainSub", k3_.ebAFGainSub},
        {"ebK3AFGain", k3_.ebAFGain},       {"ebK3Power", k3_.ebPower},         {"ebK3RitOffset", k3_.ebRit},
        {"ebK3KeySpeed", k3_.ebKeySpeed},   {"ebK3MicGain", k3_.ebMicGain},     {"pnK3FreqStep", k3_.pnFreqStep},
        {"ebK3FreqAKnob", k3_.ebFreqAKnob}};
    for (const TTabStop& tab : TabStops)
        for (const auto& [name, control] : controls)
            if (SameText(tab.ControlName.substr(0, 30), name)) {
                if (control) control->SetTabStop(tab.Order >= 0, tab.Order);
                break;
            }
}

// ---- S-meter, transmit and microphone gain ----

void TElecraftRadio::ReadTransmitState() {
    const bool on = reply_.At(2) == '1';
    if (Transmitting.load(std::memory_order_relaxed) != on) Transmitting = on;
}

void TElecraftRadio::MakeSMeterText() {
    static constexpr const char* over[] = {"S9+5",  "S9+10", "S9+15", "S9+20", "S9+25", "S9+30",
                                           "S9+35", "S9+40", "S9+45", "S9+50", "S9+55", "S9+60"};
    static constexpr const char* units[] = {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9"};
    const int level = SMeter;
    if (level == madeForLevel_) return;
    madeForLevel_ = level;
    if (level >= 1 && level <= 9) SMeterLevelText = units[level - 1];
    else if (level >= 10 && level <= 21) SMeterLevelText = over[level - 10];
    else SMeterLevelText = "S0";
}

// The meter's 21 bars: as many lit as the level.
void TElecraftRadio::ShowSMeterBars() {
    const int bars = std::clamp(SMeter.load(), 0, 21);
    if (k3_.pbMainSMValue) k3_.pbMainSMValue->SetValue(bars);
    if (k3_.pbSMValue) k3_.pbSMValue->SetValue(bars);
}

void TElecraftRadio::ShowSMeterText() {
    if (!k3_.pbSMValue || !k3_.pbMainSMValue) return;
    for (TPanelControl* box : {k3_.pbSMValue, k3_.pbMainSMValue}) {
        box->SetText(SMeterLevelText);
        box->Repaint();
        box->SetVisible(true);
    }
}

void TElecraftRadio::ShowTransmitIndicator() {
    if (!k3_.shTX) return;
    const TPanelColour colour = Transmitting && !TransmitIndicationOff ? PanelRed : PanelGray;
    if (k3_.shTX->Colour() != colour) k3_.shTX->SetColour(colour);
}

void TElecraftRadio::ShowTestModeIndicators() {
    if (!k3_.pbTX) return;
    if (!TransmitIndicationOff) k3_.pbTX->SetVisible(true);
    if (k3_.pbDualPB) k3_.pbDualPB->SetVisible(DualPassband);
}

void TElecraftRadio::ShowMicGain() {
    if (!k3_.ebMicGain) return;
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, MicGain.load()).ptr;
    k3_.ebMicGain->SetText(std::string(text, end));
}

void TElecraftRadio::SetMicGain(int value) {
    MicGain = value;
    Command("MG" + Padded(value, 3) + ";", 25);
}

void TElecraftRadio::ReadMicGain() {
    const int gain = Digits(reply_, 2, 4) ? Number(reply_, 2, 4) : 0;
    if (MicGain.load(std::memory_order_relaxed) != gain) MicGain = gain;
}

// ---- the radio's menu and display ----

void TElecraftRadio::SelectRadioMenu(const std::string& id) {
    std::string number = id.substr(0, 3);
    number.resize(3, '0');
    Command("MN" + number + ";", 0);
}

void TElecraftRadio::DismissRadioMenu() {
    Command("SWT14;", 0);
    MenuActive = false;
}

void TElecraftRadio::RequestOptionsAndRevisions() {
    for (const char* c : {"OM;", "RVM;", "RVD;", "RVA;", "RVR;", "RVF;"}) Command(c, 0);
}

void TElecraftRadio::ReadDisplayText() {
    const auto& r = reply_;
    DisplayText.clear();
    for (int k = 2; k < 10; ++k) {
        // A set top bit puts the display's decimal point before the character.
        const auto code = static_cast<unsigned char>(r.At(k));
        if (code & 0x80) DisplayText += '.';
        DisplayText += DisplayCharacter(code & 0x7F)[0];
    }
    static constexpr std::pair<const char*, int> bauds[] = {{"4800 b", 4800},   {"4800 B", 4800},   {"9600 b", 9600},
                                                            {"9600 B", 9600},   {"19200 b", 19200}, {"19200 B", 19200},
                                                            {"38400 b", 38400}, {"38400 B", 38400}};
    for (const auto& [pattern, baud] : bauds)
        if (Contains(DisplayText, pattern)) {
            ReportedBaud = baud;
            return;
        }
}

void TElecraftRadio::ShowMenuDisplay() {
    if (!k3_.ebTopMenu || DisplayText.empty()) return;
    k3_.ebTopMenu->SetText(MenuViewOn ? DisplayText : std::string());
}

void TElecraftRadio::ShowSwrText() {
    if (k3_.pnAntSwr && Contains(DisplayText, "-")) k3_.pnAntSwr->SetText(DisplayText);
}

// No panel times the carrier: the SWR the radio shows ends it (and the operator may ask for a tune).
void TElecraftRadio::ShowSwrResult() {
    if (!Contains(DisplayText, "-")) return;
    const std::string label = "SWR=" + Trim(DisplayText);
    const auto& readout = BrantorDialogs().SwrReadout;
    const bool tune = readout && readout(label);
    TurnOffSwrTuning();
    if (tune) Command("SWT19;", 0);
}

// ---- paging ----

int64_t TElecraftRadio::PageFrequency(bool up) const {
    const int64_t hz = VfoA.load();
    static constexpr std::pair<const char*, int> steps[] = {
        {"3 KHz", 3000}, {"5 KHz", 5000}, {"10 KHz", 10000}, {"15 KHz", 15000}, {"20 KHz", 20000}};
    for (const auto& [name, step] : steps)
        if (SameText(PageStep, name)) return hz + (up ? step : -step);
    if (!SameText(PageStep, "Next Band")) return hz;  // no step named: the frequency stays
    static constexpr int cycle[] = {160, 80, 40, 20, 15, 10, 6, 2};
    static constexpr int64_t starts[] = {1800000, 3500000, 7000000, 14000000, 21000000, 28000000, 50000000, 144000000};
    const int band = strfcns::BandOfFrequency(hz);
    for (int i = 0; i < 8; ++i)
        if (cycle[i] == band) {
            const int next = (i + (up ? 1 : 7)) % 8;
            return starts[next] + (hz - starts[i]);
        }
    return hz;  // 30, 17 and 12 m and outside the bands have no place in the cycle
}

// ---- quick memories and preferred power ----

void TElecraftRadio::SelectAntenna(char antenna) {
    Command(std::string("AN") + antenna + ";", 100);
    Command("MD;", 100);
}

void TElecraftRadio::SetModeDigit(char digit) {
    Command(std::string("MD") + digit + ";", 100);
    Command("MD;", 100);
}

bool TElecraftRadio::RecallQuickMemory(const std::string& number) {
    for (const TQuickMemory& memory : QuickMemories) {
        if (!memory.MatchesKey(number)) continue;
        SetOtherVfoFrequency(static_cast<int32_t>(memory.VfoBKhz * 1000LL));
        radiodriver::CommandPause(500);
        SetActiveVfoFrequency(static_cast<int32_t>(memory.VfoAKhz * 1000LL));
        radiodriver::CommandPause(500);
        SetModeDigit(memory.ModeDigit());
        SelectAntenna(memory.Antenna == 1 ? '1' : '2');
        return true;
    }
    return false;
}

void TElecraftRadio::ApplyPrefPower() {
    static constexpr const char* names[] = {"FM", "AM", "FSK", "CW", "LSB", "USB", "CW", "FSR"};
    const int mode = ModeIndex;
    if (mode < 0 || mode > 7) return;
    const int antenna = Antenna2 ? 2 : 1;
    for (const TPrefPower& power : PrefPowers)
        if (power.Matches(antenna, names[mode]) && power.Power != OutputPower) SetPower(power.Power);
}

// ---- texts for the panels ----

int TElecraftRadio::NoiseReductionSetting() const {
    const std::string& text = VfoBDisplayText;
    if (!Contains(text, "NR")) return 16;
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        const size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
    // Too few words to name a setting: the setting reads as off.
    if (words.size() < 3 || text.empty()) return 16;
    return digit(text.back()) + 4 * digit(words[2][0]) - 4;
}

std::string TElecraftRadio::BandwidthText() const {
    if (Model == ModelK3) return FilterBandwidth;
    return std::to_string(LeadingInteger(FilterBandwidth) / 10);
}

void TElecraftRadio::BandwidthDisplayText(char* buffer, int size) const {
    if (buffer && size >= 0) SafeStrCopy(buffer, BandwidthText().c_str(), size);
}

void TElecraftRadio::UpdateMessageLayoutCode() {
    MessageLayoutCode = static_cast<uint8_t>((KeyboardShown ? 2 : 0) + (MsgButtonsShown ? 1 : 0));
}

void TElecraftRadio::UpdateLogLayoutCode() {
    LogLayoutCode = static_cast<uint8_t>((KeyboardShown ? 2 : 0) + (LogGridShown ? 1 : 0));
    if (LogGridShown && k3_.sgLog && k3_.sgLog->Visible()) k3_.sgLog->SetEnabled(true);
}

void TElecraftRadio::CountyNameText(char* buffer, int size) const {
    if (buffer && size >= 0) SafeStrCopy(buffer, CountyName.c_str(), size);
}

std::vector<std::string> TElecraftRadio::CountyPhoneticsList() const {
    std::vector<std::string> words;
    size_t at = 0;
    while (at <= CountyPhonetics.size()) {
        const size_t comma = std::min(CountyPhonetics.find(',', at), CountyPhonetics.size());
        if (comma > at) words.push_back(CountyPhonetics.substr(at, comma - at));
        at = comma + 1;
    }
    return words;
}

}  // namespace brantor

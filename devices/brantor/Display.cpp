// The Elecraft radio's front panel as the driver mirrors it: the icon and indicator flags of the "DS"
// and "IC" replies, the VFO B display text ("DB"), the noise-blanker names ("NL"), the firmware
// revisions ("RV"), the panel's toggles, the information texts, and the refresh that writes all of it
// into the controls the open panel handed over.
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "devices/brantor/Brantorutil.h"
#include "devices/brantor/Elecraftradio.h"

namespace brantor {

namespace {

// A null control is one the open panel did not hand over, or no panel at all, so the reply
// handlers can call this without asking whether a panel is open.
void Show(TPanelControl* c, bool visible) {
    if (c) c->SetVisible(visible);
}

// The colour is compared first, so the repeated refresh does not set a colour the control already
// has.
void Colour(TPanelControl* c, TPanelColour colour) {
    if (c && c->Colour() != colour) c->SetColour(colour);
}

// A number as decimal text without going through the heap.
void ShowNumber(TPanelControl* c, int value) {
    if (!c) return;
    char text[16];
    // std::to_chars writes no terminating zero, so the end pointer marks the length; 16 characters
    // hold any 32-bit value with its sign.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    c->SetText(std::string(text, end));
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The poll brings the same icons again and again: a flag is written only when it changes.
void Keep(std::atomic<bool>& flag, bool value) {
    // The relaxed load only decides whether a store is needed; the store itself keeps the default
    // ordering.
    if (flag.load(std::memory_order_relaxed) != value) flag.store(value);
}

// The terminating zero may be written at position size, so the caller's buffer needs size + 1
// bytes.
void CopyCut(char* buffer, int size, const std::string& text) {
    if (buffer && size >= 0) SafeStrCopy(buffer, text.c_str(), size);
}

}  // namespace

// ---- bindings ----

void TElecraftRadio::BindK3Panel(const TK3PanelControls& controls) {
    // The control pointers are copied, not owned, so the panel has to call UnbindPanels before its
    // controls go away. The flag is shared with the KX3 panel and is what lets RefreshDisplays
    // run.
    k3_ = controls;
    panelBound_ = true;
}

void TElecraftRadio::BindKX3Panel(const TKX3PanelControls& controls) {
    kx3_ = controls;
    panelBound_ = true;
}

// Both sets go back to null pointers, which turns later Show and Colour calls from incoming
// replies into no-ops.
void TElecraftRadio::UnbindPanels() {
    k3_ = TK3PanelControls{};
    kx3_ = TKX3PanelControls{};
    panelBound_ = false;
}

// ---- replies ----

void TElecraftRadio::OnIconReply() {
    const auto& r = reply_;
    uint32_t bytes = 0;
    // The four icon bytes are packed into one number so that a single comparison tells whether
    // anything changed. The cast to unsigned char matters: a byte with bit 7 set would otherwise
    // be sign-extended and overwrite the bytes already shifted in.
    for (int k = 2; k < 6; ++k) bytes = bytes << 8 | static_cast<unsigned char>(r.At(k));
    // The poll asks ten times a second: the same icons again, with no panel to show them, are done.
    if (bytes == lastIcons_ && !panelBound_) return;
    // With a panel bound, unchanged icons are still worked through, so that a panel opened after
    // the last change gets its controls set.
    lastIcons_ = bytes;
    const auto first = static_cast<unsigned char>(r.At(2));
    // Leaving early keeps the remaining flags at their last values until a reply arrives with this
    // bit clear.
    if (first & 0x40) {
        // The radio is setting up VFO B: its other icons mean nothing meanwhile.
        Keep(BSet, true);
        Show(k3_.pnBSet, true);
        return;
    }
    Keep(BSet, false);
    Show(k3_.pnBSet, false);
    const auto second = static_cast<unsigned char>(r.At(3));
    const auto third = static_cast<unsigned char>(r.At(4));
    const auto fourth = static_cast<unsigned char>(r.At(5));
    // Each flag is one bit of its byte: a fourth character (the third icon byte) with bits 0x40
    // and 0x10 set but 0x20 clear turns Qsk and VoxA on and DualPassband off. The toggles below
    // change some of these flags locally, and the next icon reply worked through here overwrites
    // them.
    Keep(TransmitIndicationOff, (first & 0x20) != 0);
    Keep(VfosLinked, (second & 0x40) != 0);
    Keep(Qsk, (third & 0x40) != 0);
    Keep(DualPassband, (third & 0x20) != 0);
    Keep(VoxA, (third & 0x10) != 0);
    Keep(VoxB, (fourth & 0x40) != 0);
    // The link icon is updated right away; the Qsk and VoxB icons follow in RefreshDisplays.
    Show(k3_.pbLinkVfos, VfosLinked);
}

void TElecraftRadio::OnVfoBDisplayReply() {
    const auto& r = reply_;
    char text[10];
    int n = 0;
    // At most 9 characters are taken, fewer if the semicolon comes first. The text gets no
    // terminating zero, so its length n goes along in the comparison and the assignment.
    for (int k = 2; n < 9 && r.At(k) != ';'; ++k) text[n++] = r.At(k);
    // The same text as last time (as the poll mostly brings) means the same menu state.
    if (VfoBDisplayText.compare(0, std::string::npos, text, static_cast<size_t>(n)) != 0) {
        VfoBDisplayText.assign(text, static_cast<size_t>(n));
        MenuActive = Contains(VfoBDisplayText, "MAIN") || Contains(VfoBDisplayText, "CONFIG");
    }
    // The stored text and MenuActive are already up to date here, so this exit skips nothing but
    // the panel work: one of the three controls is missing, or the text contains "CW".
    if (!k3_.pnDelay || !k3_.pbDelay || !k3_.ebNotchHz || Contains(VfoBDisplayText, "CW")) return;
    Colour(k3_.pbDelay, PanelYellow);
    k3_.pbDelay->SetHint("Click to view semi QSK delay seconds");
    k3_.pbDelay->Repaint();
    if (NotchDisplayOn && Contains(VfoBDisplayText, "HZ")) k3_.ebNotchHz->SetText(VfoBDisplayText);
}

void TElecraftRadio::OnNoiseBlankerReply() {
    if (!MoreShown) return;
    const auto& r = reply_;
    // Both characters must be digits; anything else gives -1, which the naming step below ignores.
    auto code = [&](int at) {
        const char a = r.At(at), b = r.At(at + 1);
        if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
        return (a - '0') * 10 + (b - '0');
    };
    static constexpr const char* dsp[] = {"DSP T1-", "DSP T2-", "DSP T3-"};
    static constexpr const char* iff[] = {"IF NAR", "IF MED", "IF WID"};
    // Codes 1 to 21 are three groups of seven levels. For 9, (9 - 1) / 7 = 1 picks the second
    // group and (9 - 1) % 7 = 1 gives level 2, so "DSP T2-2" or "IF MED2"; 21 gives the third
    // group and level 7. A code outside 0 to 21 leaves the previous name standing.
    auto name = [](int value, const char* off, const char* const groups[3], std::string& out) {
        if (value == 0) {
            out = off;
        } else if (value >= 1 && value <= 21) {
            out = groups[(value - 1) / 7];
            out += static_cast<char>('1' + (value - 1) % 7);
        }
    };
    // The reply holds two codes side by side, the DSP one at positions 2 and 3 and the IF one at 4
    // and 5: "NL0900;" yields "DSP T2-2" and "IF OFF".
    name(code(2), "DSP OFF", dsp, DspBlankerName);
    name(code(4), "IF OFF", iff, IfBlankerName);
}

void TElecraftRadio::OnRevisionReply() {
    // The position of a letter here is its index in Revisions, and RevisionInfo uses the same
    // order for its labels, so the two tables must change together.
    static constexpr char components[] = {'M', 'D', 'A', 'R', 'F'};
    const auto& r = reply_;
    for (int i = 0; i < 5; ++i)
        if (r.At(2) == components[i]) {
            std::string text;
            // Up to five characters follow the letter: "RVM04.67;" stores "04.67" under index 0.
            // An unknown letter matches no entry and changes nothing.
            for (int k = 3; k < 8 && r.At(k) != ';'; ++k) text += r.At(k);
            Revisions[i] = text;
        }
}

// ---- toggles ----

void TElecraftRadio::ToggleXit() {
    // The Toggle methods flip the driver's own copy of the state and, where there is one, its
    // icon. They send nothing to the radio, so a caller that wants the radio to change must send
    // the command itself.
    XitOn = !XitOn;
    ShowXitDisplay();
}

void TElecraftRadio::ToggleRit() {
    RitOn = !RitOn;
    ShowRitDisplay();
}

void TElecraftRadio::ToggleNoiseBlanker() {
    NoiseBlankerOn = !NoiseBlankerOn;
    Show(k3_.pbNBicon, NoiseBlankerOn);
}

void TElecraftRadio::ToggleAntenna() {
    Antenna2 = !Antenna2;
    Show(k3_.pbANT2, Antenna2);
    Show(k3_.pbANT1, !Antenna2);
}

void TElecraftRadio::TogglePreamp() {
    Preamp = !Preamp;
    Show(k3_.pbPRE, Preamp);
}

void TElecraftRadio::ToggleAttenuator() {
    Attenuator = !Attenuator;
    Show(k3_.pbATT, Attenuator);
}

void TElecraftRadio::ToggleReceiveAntenna() {
    ReceiveAntennaOn = !ReceiveAntennaOn;
    Show(k3_.pbRXicon, ReceiveAntennaOn);
}

void TElecraftRadio::ToggleTuner() {
    AtuOn = !AtuOn;
    Show(k3_.pbAtuDisp, AtuOn);
}

void TElecraftRadio::ToggleCwTune() {
    CwTuneOn = !CwTuneOn;
    Show(k3_.imCWT, CwTuneOn);
}

void TElecraftRadio::ToggleNoiseReduction() {
    NoiseReductionOn = !NoiseReductionOn;
    Show(k3_.pbNRicon, NoiseReductionOn);
}

void TElecraftRadio::ToggleNotch() {
    NotchOn = !NotchOn;
    Show(k3_.imNTCH, NotchOn);
}

void TElecraftRadio::ToggleQsk() {
    Qsk = !Qsk;
    ShowQskDisplay();
}

// There is no icon to update here, because the VOX icon follows VoxB.
void TElecraftRadio::ToggleVoxA() { VoxA = !VoxA; }

void TElecraftRadio::ToggleAgc() {
    AgcOn = !AgcOn;
    ShowAgcDisplay();
}

// While AGC is off the icons do not change, but the choice is kept and decides between fast and
// slow when AGC comes back on.
void TElecraftRadio::ToggleAgcFast() {
    AgcFast = !AgcFast;
    ShowAgcDisplay();
}

void TElecraftRadio::SetVoxOff() {
    // SetVoxOn sends the very same command, so it acts as a toggle, and sending it while VOX is
    // already off would switch it on. The flag is updated at once, so a second call before the
    // next icon reply does not send it again.
    if (!VoxB) return;
    Command("SWH09;", 0);
    VoxB = false;
    ShowVoxDisplay();
}

void TElecraftRadio::SetVoxOn() {
    // This is the mirror of the check in SetVoxOff: the command goes out only when VoxB says the
    // state has to change.
    if (VoxB) return;
    Command("SWH09;", 0);
    VoxB = true;
    ShowVoxDisplay();
}

void TElecraftRadio::ToggleLock() {
    // The states pair up as 0 with 1 and 2 with 3, so a toggle flips the low bit and leaves the
    // rest of the state alone: 2 becomes 3 and never 0. Any other value stays as it is.
    switch (LockState.load()) {
    case 0: LockState = 1; break;
    case 1: LockState = 0; break;
    case 2: LockState = 3; break;
    case 3: LockState = 2; break;
    default: break;
    }
    ShowLockIcons();
}

// ---- information texts ----

std::string TElecraftRadio::OptionsInfo() const {
    const std::string options = OptionsText.substr(0, 21);
    std::string text = "Options:";
    // The letters are case-sensitive, as F and f name different filters. The names come out in
    // this table's order and not in the reply's: a text containing A, P and F gives
    // "Options:ATU-PA-Main BPF-".
    static constexpr std::pair<char, const char*> names[] = {{'A', "ATU-"}, {'P', "PA-"},        {'X', "XVTR-"},
                                                             {'S', "SUB-"}, {'D', "DVR-"},       {'F', "Main BPF-"},
                                                             {'f', "Sub BPF"}};
    for (const auto& [letter, name] : names)
        if (options.find(letter) != std::string::npos) text += name;
    return text;
}

std::string TElecraftRadio::RevisionInfo(char component) const {
    static constexpr std::pair<char, const char*> labels[] = {
        {'M', "MCU: Rev "}, {'D', "DSP: Rev "}, {'A', "AuxDSP: Rev "}, {'R', "DVR: Rev "}, {'F', "Front Panel: Rev "}};
    for (size_t i = 0; i < 5; ++i)
        if (labels[i].first == component) {
            const std::string& revision = Revisions[i];
            // Both a revision not yet reported and the value "99.99" are shown as "n/a".
            return std::string(labels[i].second) + (revision.empty() || revision == "99.99" ? "n/a" : revision);
        }
    return "";
}

std::string TElecraftRadio::AutoInfoText() const {
    // The mode is read once, so the range check and the text use the same value even if a reply
    // changes it meanwhile.
    const int mode = AutoInfoMode;
    return mode >= 0 && mode <= 3 ? "Auto-info mode: " + std::to_string(mode) : "";
}

void TElecraftRadio::GetOptionsText(char* buffer, int size) const { CopyCut(buffer, size, OptionsInfo()); }

void TElecraftRadio::GetRevisionText(char component, char* buffer, int size) const {
    const std::string text = RevisionInfo(component);
    // An unknown component leaves the caller's buffer untouched, without even a terminating zero;
    // GetAutoInfoText does the same for a mode outside 0 to 3.
    if (!text.empty()) CopyCut(buffer, size, text);
}

void TElecraftRadio::GetAutoInfoText(char* buffer, int size) const {
    const std::string text = AutoInfoText();
    if (!text.empty()) CopyCut(buffer, size, text);
}

// ---- the refresh ----

void TElecraftRadio::ShowModeIndicators() {
    TPanelControl* all[] = {k3_.pbLsb, k3_.pbUsb, k3_.pbCW, k3_.pbData, k3_.pbRev, k3_.pbAM, k3_.pbFM, k3_.pbText};
    // Everything is hidden first because modes share icons: 6 lights CW and Rev, 7 lights Data and
    // Rev. An unknown mode therefore leaves all of them dark, and pbText is not lit by any case.
    for (TPanelControl* c : all) Show(c, false);
    switch (VfoAMode.load()) {
    case 0: Show(k3_.pbFM, true); break;
    case 1: Show(k3_.pbAM, true); break;
    case 2: Show(k3_.pbData, true); break;
    case 3: Show(k3_.pbCW, true); break;
    case 4: Show(k3_.pbLsb, true); break;
    case 5: Show(k3_.pbUsb, true); break;
    case 6:
        Show(k3_.pbCW, true);
        Show(k3_.pbRev, true);
        break;
    case 7:
        Show(k3_.pbData, true);
        Show(k3_.pbRev, true);
        break;
    default: break;
    }
    // Repainting waits until the visibility is final, so that the hidden state in between is not
    // painted.
    for (TPanelControl* c : all)
        if (c) c->Repaint();
}

void TElecraftRadio::ShowIndicators() {
    Show(k3_.pbNBicon, NoiseBlankerOn);
    Show(k3_.pbANT2, Antenna2);
    Show(k3_.pbANT1, !Antenna2);
    Show(k3_.pbPRE, Preamp);
    Show(k3_.pbATT, Attenuator);
    Show(k3_.pbSubDisp, SubOn);
    Show(k3_.pbRXicon, ReceiveAntennaOn);
    Show(k3_.pbAtuDisp, AtuOn);
    Show(k3_.imCWT, CwTuneOn);
    Show(k3_.pbNRicon, NoiseReductionOn);
    Show(k3_.imNTCH, NotchOn);
    Show(k3_.imMANNOTCH, false);
}

void TElecraftRadio::ShowSplit() {
    // The four controls are used without further checks below, so if one is missing the whole
    // split display is skipped.
    if (!k3_.pbSplit || !k3_.imTXAIndicator || !k3_.imTXBIndicator || !k3_.shDeltaFreq) return;
    const bool split = Split;
    k3_.pbSplit->SetVisible(split);
    // In split VFO B transmits, so exactly one of the two transmit indicators is visible.
    k3_.imTXBIndicator->SetVisible(split);
    k3_.imTXAIndicator->SetVisible(!split);
    Colour(k3_.shDeltaFreq, split ? PanelYellow : PanelGray);
    k3_.pbSplit->Repaint();
    k3_.imTXBIndicator->Repaint();
    k3_.imTXAIndicator->Repaint();
}

void TElecraftRadio::ShowLockIcons() {
    if (!k3_.imLockVfoA || !k3_.imLockVfoB) return;
    k3_.imLockVfoA->SetVisible(VfoALocked());
    k3_.imLockVfoB->SetVisible(SubLock);
}

void TElecraftRadio::GreyOffsetShapes() {
    Colour(k3_.shRitXitPlus, PanelGray);
    Colour(k3_.shRitXitMinus, PanelGray);
    Colour(k3_.shRitGreen, PanelGray);
}

// An offset of -120 turns the minus shape yellow and the other two gray; 0 lights only the green
// one.
void TElecraftRadio::ShowOffsetShapes(int offset) {
    Colour(k3_.shRitXitPlus, offset > 0 ? PanelYellow : PanelGray);
    Colour(k3_.shRitXitMinus, offset < 0 ? PanelYellow : PanelGray);
    Colour(k3_.shRitGreen, offset == 0 ? PanelLime : PanelGray);
}

void TElecraftRadio::ShowRitDisplay() {
    if (!RitOn) {
        Show(k3_.pbRitDisp, false);
        // RIT and XIT share the offset box and the three shapes, so switching RIT off may gray
        // them only when XIT is not using them.
        if (!XitOn) {
            Colour(k3_.ebRit, PanelGray);
            GreyOffsetShapes();
        }
        return;
    }
    Show(k3_.pbRitDisp, true);
    Show(k3_.ebRit, true);
    Colour(k3_.ebRit, PanelWhite);
    ShowNumber(k3_.ebRit, RitOffset);
    ShowOffsetShapes(RitOffset);
}

void TElecraftRadio::ShowXitDisplay() {
    if (!XitOn) {
        Show(k3_.pbXitDisp, false);
        // The shared box is hidden here only if RIT is off as well; otherwise it goes on showing
        // the RIT offset.
        if (!RitOn) {
            Show(k3_.ebRit, false);
            GreyOffsetShapes();
        }
        return;
    }
    Show(k3_.pbXitDisp, true);
    Show(k3_.ebRit, true);
    Colour(k3_.ebRit, PanelWhite);
    ShowNumber(k3_.ebRit, XitOffset);
    ShowOffsetShapes(XitOffset);
}

void TElecraftRadio::ShowAgcDisplay() {
    const bool on = AgcOn, fast = AgcFast;
    // Exactly one of the three icons is visible, whatever the combination of the two flags.
    Show(k3_.pbAgcOff, !on);
    Show(k3_.pbAgcFast, on && fast);
    Show(k3_.pbAgcSlow, on && !fast);
}

void TElecraftRadio::ShowVoxDisplay() { Show(k3_.pbVox, VoxB); }

void TElecraftRadio::ShowQskDisplay() { Show(k3_.pbQsk, Qsk); }

void TElecraftRadio::ShowVfoBDisplay() {
    if (!k3_.pbFreqB) return;
    k3_.pbFreqB->SetText(VfoBDisplayText);
    k3_.pbFreqB->Repaint();
    k3_.pbFreqB->SetVisible(true);
}

void TElecraftRadio::ShowBandwidthDisplay() {
    if (!k3_.pbBandWidth) return;
    // The cut to 8 characters leaves five for the bandwidth after "BW-".
    k3_.pbBandWidth->SetText(("BW-" + FilterBandwidth).substr(0, 8));
    k3_.pbBandWidth->Repaint();
    k3_.pbBandWidth->SetVisible(true);
}

void TElecraftRadio::ShowValues() {
    auto value = [&](TValueBox box, TPanelControl* c, int v) {
        // A box whose refresh flag is off keeps its present text, so a value the operator is
        // working on can be held back from the refresh.
        if (ValueRefresh[box]) ShowNumber(c, v);
    };
    value(AfGainBox, k3_.ebAFGain, AfGainRaw);
    // The sub receiver's boxes are filled only when there is one, and they take percentages while
    // the main gains show the raw values.
    if (SubReceiver) value(SubAfGainBox, k3_.ebAFGainSub, SubAfGainPercent);
    value(RfGainBox, k3_.ebRFGain, RfGainRaw);
    if (SubReceiver) value(SubRfGainBox, k3_.ebRFGainSub, SubRfGainPercent);
    value(KeySpeedBox, k3_.ebKeySpeed, KeyerSpeed);
    value(PowerBox, k3_.ebPower, OutputPower);
    value(MonitorBox, k3_.ebMonitor, MonitorLevel);
    value(CompressionBox, k3_.ebCmp, Compression);
    if (ValueRefresh[MicGainBox]) ShowMicGain();
}

void TElecraftRadio::RefreshDisplays() {
    if (!panelBound_) return;
    // While the frequency box has the focus it is left alone, or the refresh would overwrite what
    // the operator is typing.
    if (k3_.ebFreqA && !k3_.ebFreqA->HasFocus()) k3_.ebFreqA->SetText(FormatFrequencyHz(Frequency));
    ShowSMeterBars();
    ShowSMeterText();
    ShowSplit();
    ShowTestModeIndicators();
    ShowTransmitIndicator();
    ShowModeIndicators();
    ShowIndicators();
    ShowAgcDisplay();
    ShowVoxDisplay();
    ShowQskDisplay();
    // XIT comes before RIT on purpose of the shared box: with both on, the RIT offset is written
    // last and is the one that stays visible. Swapping the two calls would show the XIT offset
    // instead.
    ShowXitDisplay();
    ShowRitDisplay();
    ShowLockIcons();
    ShowVfoBDisplay();
    ShowBandwidthDisplay();
    ShowValues();
}

}  // namespace brantor

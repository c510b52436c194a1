// The panel operations every driver shares.
#include "serialframe/driver/Morepanel.h"

#include <algorithm>
#include <utility>

#include "serialframe/driver/Radiodriver.h"
#include "serialframe/driver/Utilfcn.h"

namespace radiodriver {

void TPanelVfos::SetPanelFrequency(int vfo, int32_t hz) {
    const int32_t old = panelFrequency[vfo];
    panelFrequency[vfo] = hz;
    if (!VfoActive(vfo)) {
        SetOtherFrequency(hz);
    } else if (!SetActiveFrequency(hz)) {
        SetActiveFrequency(old);
    }
}

void TPanelVfos::SetPanelFrequencyFromText(int vfo, const std::string& text) {
    const auto hz = ParseFrequencyText(text);
    if (hz && *hz >= INT32_MIN && *hz <= INT32_MAX) SetPanelFrequency(vfo, static_cast<int32_t>(*hz));
}

void TPanelVfos::SetPanelMode(int vfo, int index) {
    if (!VfoActive(vfo)) {
        panelMode[vfo] = index;
    } else if (!SetVfoMode(vfo, index)) {
        SetVfoMode(vfo, panelMode[vfo]);
    }
}

void TPanelVfos::StepPanelFrequency(int vfo, int64_t step) {
    if (!view) return;
    const auto hz = ParseFrequencyText(view->FrequencyText(vfo));
    if (!hz) return;
    const int64_t sum = *hz + step;
    if (sum < INT32_MIN || sum > INT32_MAX) return;
    SetPanelFrequency(vfo, static_cast<int32_t>(sum));
    view->ShowFrequency(vfo, FormatFrequencyText(sum));
}

void TPanelVfos::StepPanelBand(int vfo, bool up) {
    if (!view) return;
    const auto hz = ParseFrequencyText(view->FrequencyText(vfo));
    if (!hz) return;
    const bool with2m = BandCycleWith2m();
    const int band = PanelBandOfFrequency(*hz, with2m);
    const int next = NextPanelBand(band, up, with2m);
    int64_t target = PanelBandStartHz(next, with2m) + (*hz - PanelBandStartHz(band, with2m));
    // A band change never leaves the band it goes to: a wide band's offset stops at the narrow one's top.
    if (next != 0) target = std::min(target, PanelBandEndHz(next, with2m));
    StepPanelFrequency(vfo, target - *hz);
}

void TPanelVfos::TuneActive(int vfo) {
    SetActiveFrequency(panelFrequency[vfo]);
    CommandPause(250);
    SetVfoMode(vfo, panelMode[vfo]);
}

void TPanelVfos::ShowVfo(int vfo, int32_t hz, int mode) {
    if (!view) return;
    view->ShowFrequency(vfo, FormatFrequencyText(hz));
    if (mode >= 0 && mode < view->ModeCount(vfo)) view->SelectMode(vfo, mode);
}

void TPanelVfos::ToggleSplitVfos(int vfo) {
    splitOn = !splitOn;
    transmitVfo = vfo;
    receiveVfo = splitOn ? 1 - vfo : vfo;
}

void TPanelVfos::CopyVfo(int from, int to) {
    panelFrequency[to] = panelFrequency[from];
    panelMode[to] = panelMode[from];
    if (VfoActive(to)) TuneActive(to);
    else ShowVfo(to);
}

void TPanelVfos::ExchangeVfos() {
    std::swap(panelFrequency[0], panelFrequency[1]);
    std::swap(panelMode[0], panelMode[1]);
    const int active = VfoActive(0) ? 0 : 1;
    TuneActive(active);
    ShowVfo(1 - active);
}

void TPanelVfos::ApplyMemory(int vfo, const std::string& modeText, int32_t hz) {
    panelFrequency[vfo] = hz;
    panelMode[vfo] = PanelModeFromName(modeText);
    if (VfoActive(vfo)) TuneActive(vfo);
    else ShowVfo(vfo);
}

void TPanelVfos::BindPanel(TMorePanelView* panel) {
    view = panel;
    if (!view) return;
    view->FillModes(PanelModeNames(), PanelModeSelected());
    view->EnableLocks(LocksEnabled());
}

void TPanelVfos::ShowVfoValues(int32_t hzA, int modeA, int32_t hzB, int modeB) {
    if (!view) return;
    const int32_t hz[2] = {hzA, hzB};
    const int mode[2] = {modeA, modeB};
    for (int vfo = 0; vfo < 2; ++vfo) {
        if (refreshEdit[vfo]) view->ShowFrequency(vfo, FormatFrequencyText(hz[vfo]));
        if (mode[vfo] >= 0 && mode[vfo] < view->ModeCount(vfo)) view->SelectMode(vfo, mode[vfo]);
    }
}

void TPanelVfos::ShowCurrentOnActiveVfo(int32_t hz, int mode) {
    const bool a = VfoActive(0);
    ShowVfoValues(a ? hz : panelFrequency[0], a ? mode : panelMode[0], a ? panelFrequency[1] : hz,
                  a ? panelMode[1] : mode);
}

void TPanelVfos::ShowSplitAndLocks(int receiveVfo, int transmitVfo) {
    if (!view) return;
    using C = TPanelColour;
    if (splitOn) {
        if (receiveVfo == 0 || receiveVfo == 1) {
            const int r = receiveVfo, t = 1 - receiveVfo;
            view->ShowSplit(r, "Split: On(R)", C::Red);
            view->ShowSplit(t, "Split: On(T)", C::Red);
            view->ShowLamps(r, C::Lime, C::Red);
            view->ShowLamps(t, C::Red, C::Lime);
        } else {
            view->ShowSplit(0, "", C::Red);
            view->ShowSplit(1, "", C::Red);
        }
    } else {
        const int on = receiveVfo == 0 && transmitVfo == 0 ? 0 : 1;
        view->ShowSplit(on, "Split: Off(TR)", C::Green);
        view->ShowSplit(1 - on, "Split: Off", C::Green);
        view->ShowLamps(on, C::Lime, C::Lime);
        view->ShowLamps(1 - on, C::Red, C::Red);
        view->CheckVfo(on);
    }
    const bool locked = lockA || lockB;
    view->ShowLock(0, locked);
    view->ShowLock(1, locked);
}

void TPanelVfos::PanelLockClicked(int vfo) {
    ToggleLock(vfo);
    if (!view) return;
    const bool locked = vfo == 0 ? lockA : lockB;
    if (OneLockForBothVfos()) {
        view->ShowLock(0, locked);
        view->ShowLock(1, locked);
    } else {
        view->ShowLock(vfo, locked);
    }
}

void TPanelVfos::ShowPlainSplit() {
    if (!view) return;
    for (int vfo = 0; vfo < 2; ++vfo)
        view->ShowSplit(vfo, splitOn ? "Split: On" : "Split: Off", splitOn ? TPanelColour::Red : TPanelColour::Green);
}

}  // namespace radiodriver

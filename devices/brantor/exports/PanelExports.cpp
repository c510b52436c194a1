// Brantor's panel exports: what the host asks of the side's panels, kept in the radio object for
// the display manager and the panels to act on.
#include "devices/brantor/Brantor.h"
#include "interfaces/RadioExports.h"

using brantor::TElecraftRadio;
using brantor::WithElecraft;

namespace brantor {

// The title-bar flags of the full and the compact K3 panel.
std::atomic<bool>& FullPanelTitleBar() {
    // The flag is a function-local static, so it exists from the first call on and starts as true.
    // Callers get a reference and both read and assign through it.
    static std::atomic<bool> flag{true};
    return flag;
}
std::atomic<bool>& SmallPanelTitleBar() {
    // This flag is separate from the full panel's, although the exports here always give both the
    // same value.
    static std::atomic<bool> flag{true};
    return flag;
}

}  // namespace brantor

namespace {

// The pointer to member lets one helper set whichever bool the caller names. Flags that affect the
// layout must go through SetLayoutFlag instead, or the layout codes would not follow them.
void SetFlag(int32_t side, bool TElecraftRadio::*flag, bool value) {
    WithElecraft(side, [&](TElecraftRadio& r) { r.*flag = value; });
}

void SetLayoutFlag(int32_t side, bool TElecraftRadio::*flag, bool value) {
    WithElecraft(side, [&](TElecraftRadio& r) {
        r.*flag = value;
        // The codes are worked out after the flag is set, so they take in the new value.
        r.UpdateLayoutCodes();
    });
}

void SetTitleBars(int32_t side, bool on) {
    brantor::FullPanelTitleBar() = on;
    brantor::SmallPanelTitleBar() = on;
    // The flags belong to both sides, but the change is announced to the given side only. They are
    // set first, so whoever reacts to TitleBarsChanged finds the new values.
    WithElecraft(side, [](TElecraftRadio& r) { r.TitleBarsChanged = true; });
}

}  // namespace

void SUPPORTSSMALLMORECONTROLS(uint8_t* supported) {
    if (!supported) return;
    TElecraftRadio* radio = brantor::ElecraftRadio(1);
    if (!radio) radio = brantor::ElecraftRadio(2);
    // With two radios side 1 decides. With none the host's variable is not written, so it keeps
    // the value it came with.
    if (radio) *supported = radio->Model == brantor::ModelK3 ? 1 : 0;
}

void SHOWSMALLMORECONTROLS(int32_t side) {
    WithElecraft(side, [](TElecraftRadio& r) { r.RequestSmallPanel(); });
}

// The field says hide, so showing the panel writes false and hiding it writes true.
void SHOWSMALLPANEL(int32_t side) { SetFlag(side, &TElecraftRadio::HideSmallPanel, false); }
void HIDESMALLPANEL(int32_t side) { SetFlag(side, &TElecraftRadio::HideSmallPanel, true); }
void HIDECONFIGPANEL(int32_t side) { SetFlag(side, &TElecraftRadio::HideConfigPanel, true); }
void HIDECLOSEPANEL(int32_t side) { SetFlag(side, &TElecraftRadio::HideClosePanel, true); }
void REMOVEMOREFORMCAPTION(int32_t side) { SetFlag(side, &TElecraftRadio::RemoveMoreCaption, true); }
// This field says enabled, so disabling the key writes false, unlike the hide flags above.
void DISABLEMOREFORMESCAPEKEY(int32_t side) { SetFlag(side, &TElecraftRadio::EscapeKeyEnabled, false); }
// The keyboard, log grid and message button exports use SetLayoutFlag, so each call also updates
// the layout codes.
void SHOWKEYBOARD(int32_t side) { SetLayoutFlag(side, &TElecraftRadio::KeyboardShown, true); }
void HIDEKEYBOARD(int32_t side) { SetLayoutFlag(side, &TElecraftRadio::KeyboardShown, false); }
void SHOWLOGGRID(int32_t side) { SetLayoutFlag(side, &TElecraftRadio::LogGridShown, true); }
void HIDELOGGRID(int32_t side) { SetLayoutFlag(side, &TElecraftRadio::LogGridShown, false); }
void SHOWMSGBUTTONS(int32_t side) { SetLayoutFlag(side, &TElecraftRadio::MsgButtonsShown, true); }
void HIDEMSGBUTTONS(int32_t side) { SetLayoutFlag(side, &TElecraftRadio::MsgButtonsShown, false); }

void INITTITLEBARFLAG(uint8_t flag) {
    // Both flags are set without marking any radio as changed, so the call needs no side and works
    // before a radio exists.
    brantor::FullPanelTitleBar() = flag != 0;
    brantor::SmallPanelTitleBar() = flag != 0;
}

void SHOWTITLEBARS(int32_t side) { SetTitleBars(side, true); }
void HIDETITLEBARS(int32_t side) { SetTitleBars(side, false); }

// Accepted and not used: the panels place themselves.
void SETCENTEREDFORMSINFO(uint8_t, int32_t, int32_t, int32_t, int32_t) {}

void RADIOISPAGING(int32_t side, uint8_t* paging) {
    // Paging is read with an atomic load, and 0 is the answer when no radio supplies one.
    brantor::BrantorModule().Get<uint8_t>(side, paging, 0, [](radiodriver::TDriverRadio& r) {
        return static_cast<uint8_t>(static_cast<TElecraftRadio&>(r).Paging.load() ? 1 : 0);
    });
}

void SETRADIOFOCUSTOPAGING(int32_t side) {
    WithElecraft(side, [](TElecraftRadio& r) {
        // FocusPagingKnob is a callback that may be unset, and calling an empty std::function
        // throws, so it is tested along with MoreShown.
        if (r.MoreShown && r.FocusPagingKnob) r.FocusPagingKnob();
    });
}

void FOCUSVFOKNOB(int32_t side, char letter) {
    WithElecraft(side, [&](TElecraftRadio& r) {
        // The same double test applies here; the letter is handed on unchanged, so its meaning is
        // left to the callback.
        if (r.MoreShown && r.FocusVfoDisplay) r.FocusVfoDisplay(letter);
    });
}

// The split set-up belongs to the full panel: it tunes in 100 Hz steps from then on.
void RUNSPLITMACRO(int32_t side) {
    WithElecraft(side, [](TElecraftRadio& r) {
        // With the panel closed neither the step nor the split is touched. Otherwise the step is
        // set before the macro runs.
        if (!r.MoreShown) return;
        r.SetTuningStep(100);
        r.RunSplitMacro();
    });
}

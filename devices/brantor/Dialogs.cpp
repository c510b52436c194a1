// The knob dialog's operations over the connected radios (see Dialogs.h).
#include "devices/brantor/Dialogs.h"

#include "devices/brantor/Brantor.h"

namespace brantor {

namespace {

// The radio of a side index, or none.
TElecraftRadio* RadioAt(int sideIndex) {
    // Index 0 is side 1 and index 1 is side 2; another index gives null without asking the module.
    return sideIndex == 0 || sideIndex == 1 ? ElecraftRadio(sideIndex + 1) : nullptr;
}

template <class Fn>
void OnSide(int sideIndex, Fn&& fn) {
    // The radio is looked up on every call and not kept, so an operation used after a disconnect
    // does nothing instead of reaching a radio that is gone.
    if (TElecraftRadio* radio = RadioAt(sideIndex)) fn(*radio);
}

}  // namespace

// The operations capture nothing and get the side as an argument, so one set serves both sides and
// stays valid across reconnects.
TKnobOperations RadioKnobOperations() {
    TKnobOperations ops;
    ops.EnterConfigMode = [](int side) { OnSide(side, [](TElecraftRadio& r) { r.EnterKnobProgramming(); }); };
    ops.LeaveConfigMode = [](int side) { OnSide(side, [](TElecraftRadio& r) { r.LeaveKnobProgramming(); }); };
    ops.FactoryReset = [](int side) { OnSide(side, [](TElecraftRadio& r) { r.ResetKnobToFactory(); }); };
    ops.RequestSettings = [](int side) { OnSide(side, [](TElecraftRadio& r) { r.RequestKnobSettings(); }); };
    ops.ApplyButton = [](int side, int button, const std::string& text) {
        OnSide(side, [&](TElecraftRadio& r) { r.ProgramKnobButton(button, text); });
    };
    ops.ApplyKnob = [](int side, bool normal, bool clockwise, const std::string& text) {
        OnSide(side, [&](TElecraftRadio& r) { r.ProgramKnobTurn(normal, clockwise, text); });
    };
    // Without a radio the caller's text stays as it was, so it should hold a sensible value
    // beforehand; the same goes for GetKnobData and GetBaud. Longer texts are cut to 100
    // characters.
    ops.GetButtonData = [](int side, int button, std::string& text) {
        OnSide(side, [&](TElecraftRadio& r) { text = r.Terminal().ButtonText(button).substr(0, 100); });
    };
    ops.GetKnobData = [](int side, bool normal, bool clockwise, std::string& text) {
        OnSide(side, [&](TElecraftRadio& r) { text = r.Terminal().KnobText(normal, clockwise).substr(0, 100); });
    };
    ops.GetBaud = [](int side, std::string& baud) {
        OnSide(side, [&](TElecraftRadio& r) { baud = r.Terminal().BaudText().substr(0, 5); });
    };
    return ops;
}

}  // namespace brantor

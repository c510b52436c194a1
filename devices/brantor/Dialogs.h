// The configuration dialogs of the Elecraft driver as the exports use them: what a dialog is given,
// what it hands back, and the one place that shows it (the driver's forms install themselves here;
// tests script it).
#pragma once

#include <array>
#include <functional>
#include <string>

namespace brantor {

class TElecraftRadio;

// The knob accessory's dialog: twelve texts (buttons 1 to 8, then normal clockwise, normal
// counter-clockwise, fast clockwise, fast counter-clockwise), the link's state, the side (0 left,
// 1 right) and the radio whose programming operations its buttons call.
struct TKnobConfigRequest {
    std::string Caption;
    std::array<std::string, 12> Texts;
    std::string Status;
    int SideIndex = 0;
    TElecraftRadio* Radio = nullptr;
};

// The antenna controller's dialog: ten button texts; Accepted when the operator confirmed them.
struct TAntennaConfigRequest {
    std::string Caption;
    std::array<std::string, 10> Texts;
    bool Accepted = false;
};

struct TBrantorDialogs {
    std::function<void(TKnobConfigRequest&)> KnobConfig;
    std::function<void(TAntennaConfigRequest&)> AntennaConfig;
};

// The dialogs in use; a dialog not installed shows nothing and changes nothing.
TBrantorDialogs& BrantorDialogs();

}  // namespace brantor

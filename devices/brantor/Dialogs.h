// The configuration dialogs of the Elecraft driver as the exports use them: what a dialog is given,
// what it hands back, and the one place that shows it (the driver's forms install themselves here;
// tests script it).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "serialframe/driver/Driverforms.h"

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

// The radio's settings dialog: what it shows, and what the operator left in it. A group without a
// selected item or a box left empty is "" and keeps the radio's value.
struct TConfigRequest {
    std::string HoldTime, RitIncrement, PageStep;
    bool MaintainMode = false, CwTune = false, PrefPowerEnabled = false;
    std::vector<std::pair<std::string, bool>> TabStops;  // caption, checked; in the list's order
    // Ten rows: key, label, VFO A kHz, VFO B kHz, mode, antenna.
    std::array<std::array<std::string, 6>, 10> QuickMemories;
    std::string TuneWatts, TuneTime;
    // Rows antenna 1 and 2, columns LSB, USB, AM, CW, CWR, FM, FSK, FSR; a blank cell is 0 watts.
    std::array<std::array<std::string, 8>, 2> PrefPowers;
    std::array<std::string, 4> VoiceIds;
    bool Confirmed = false;
    // Opened by the full K3 panel: the RIT step and the voice messages select only exact matches.
    bool PanelOpener = false;
    TElecraftRadio* Radio = nullptr;
};

// The column names of the preferred-power grid.
inline constexpr const char* PrefPowerModes[8] = {"LSB", "USB", "AM", "CW", "CWR", "FM", "FSK", "FSR"};

// The macro manager: it writes the macro file itself and says whether it changed it; Test sends a
// command list to the radio.
struct TMacroRequest {
    std::string Caption;
    std::string MacroFile;
    std::function<bool(const std::string& commands)> Test;
    bool Changed = false;
};

// The SWR readout after a timed tune without a panel: shows the label, answers true when the
// operator closed it asking for a tuner tune.
using TSwrReadout = std::function<bool(const std::string& label)>;

struct TBrantorDialogs {
    TSwrReadout SwrReadout;
    std::function<void(TMacroRequest&)> Macros;
    std::function<void(TConfigRequest&)> Config;
    std::function<void(TKnobConfigRequest&)> KnobConfig;
    std::function<void(TAntennaConfigRequest&)> AntennaConfig;
};

// The dialogs in use; a dialog not installed shows nothing and changes nothing.
TBrantorDialogs& BrantorDialogs();

// The driver's own windows filled into BrantorDialogs(), once the module's forms are installed; and
// where the module's about box differs from the frame's.
void InstallBrantorDialogs();
radiodriver::TDriverFormsDescription BrantorForms();

// What the knob dialog's buttons call, by side index (0 left, 1 right): each does nothing for another
// index or a side without a radio. A slot left empty is reported by the dialog where it is needed.
struct TKnobOperations {
    std::function<void(int side)> EnterConfigMode, LeaveConfigMode, FactoryReset, RequestSettings;
    std::function<void(int side, int button, const std::string& text)> ApplyButton;
    std::function<void(int side, bool normal, bool clockwise, const std::string& text)> ApplyKnob;
    std::function<void(int side, int button, std::string& text)> GetButtonData;
    std::function<void(int side, bool normal, bool clockwise, std::string& text)> GetKnobData;
    std::function<void(int side, std::string& baud)> GetBaud;
};

// The nine operations over the connected radios' knob programming and terminal replies.
TKnobOperations RadioKnobOperations();

}  // namespace brantor

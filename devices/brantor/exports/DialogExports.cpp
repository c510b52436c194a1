// Brantor's configuration dialogs for the knob accessory and the antenna controller, on the side
// the host's menu names.
#include <algorithm>

#include "devices/brantor/Brantor.h"
#include "devices/brantor/Dialogs.h"
#include "devices/brantor/panels/MoreK3.h"
#include "interfaces/RadioExports.h"
#include "platform/core/TextUtil.h"

using brantor::TElecraftRadio;
using brantor::WithElecraft;
using radiodriver::TRadioDriverModule;

namespace brantor {

// The dialog slots live in one object, made on first use and shared by the installer that fills
// them and the exports that call them. An export copies a radio's settings into a request, passes
// it to its slot and takes the answers back once the slot returns. Each export tests its slot
// first, so an empty one ends the call before a radio is changed.
TBrantorDialogs& BrantorDialogs() {
    static TBrantorDialogs dialogs;
    return dialogs;
}

}  // namespace brantor

namespace {

// The one connected radio; none with no radio or with both.
TElecraftRadio* OnlyRadio() {
    TElecraftRadio* left = brantor::ElecraftRadio(1);
    TElecraftRadio* right = brantor::ElecraftRadio(2);
    // Equal answers to the two null tests mean no radio or two. With just side 2 connected the
    // test is false == true, so right is returned.
    return (left != nullptr) == (right != nullptr) ? nullptr : (left ? left : right);
}

// Turns the radio's settings into the texts and checks the dialog edits. Tab stops are appended,
// so the request must be a fresh one: filling it twice would list each caption twice.
void FillConfig(TElecraftRadio& r, brantor::TConfigRequest& c) {
    c.HoldTime = std::to_string(r.HoldTimeMs);
    c.RitIncrement = std::to_string(r.RitIncrementHz);
    c.PageStep = r.PageStep;
    c.MaintainMode = r.MaintainMode;
    c.CwTune = r.CwTuneAlwaysOn;
    c.PrefPowerEnabled = r.PrefPowerEnabled;
    // An Order of zero or more means the control takes part in the tab sequence and shows as
    // checked; a negative one shows as unchecked.
    for (const auto& tab : r.TabStops) c.TabStops.emplace_back(tab.Caption, tab.Order >= 0);
    for (size_t row = 0; row < c.QuickMemories.size(); ++row) {
        auto& cells = c.QuickMemories[row];
        // The row number is also the memory's key. A row that matches no memory keeps these
        // defaults, with mode CW and antenna 1; if several memories match, the last one wins.
        cells = {std::to_string(row), "", "", "", "CW", "1"};
        for (const auto& memory : r.QuickMemories)
            if (memory.MatchesKey(cells[0]))
                cells = {cells[0], memory.Label, std::to_string(memory.VfoAKhz), std::to_string(memory.VfoBKhz),
                         memory.Mode, std::to_string(memory.Antenna)};
    }
    c.TuneWatts = std::to_string(r.TuneWatts);
    c.TuneTime = std::to_string(r.TuneSeconds);
    // Indexes 0 and 1 stand for antennas 1 and 2, and the columns follow the order of
    // PrefPowerModes. A cell without a matching power is left as the request had it.
    for (size_t antenna = 0; antenna < 2; ++antenna)
        for (size_t mode = 0; mode < 8; ++mode)
            for (const auto& power : r.PrefPowers)
                if (power.Matches(static_cast<int>(antenna) + 1, brantor::PrefPowerModes[mode]))
                    c.PrefPowers[antenna][mode] = std::to_string(power.Power);
    for (size_t i = 0; i < 4; ++i) c.VoiceIds[i] = r.VoiceMessageIds[i];
}

// What the operator left in the dialog; a group without a choice or an empty box keeps its value.
void StoreConfig(TElecraftRadio& r, const brantor::TConfigRequest& c) {
    if (!Trim(c.HoldTime).empty()) r.HoldTimeMs = brantor::LeadingInteger(Trim(c.HoldTime));
    if (!Trim(c.RitIncrement).empty()) r.RitIncrementHz = brantor::LeadingInteger(Trim(c.RitIncrement));
    // The step is kept as text, cut to 9 characters.
    if (!c.PageStep.empty()) r.PageStep = c.PageStep.substr(0, 9);
    r.MaintainMode = c.MaintainMode;
    r.CwTuneAlwaysOn = c.CwTune;
    r.PrefPowerEnabled = c.PrefPowerEnabled;
    // The loop below visits checked captions only, so the old orders must go first or an unchecked
    // control would keep its place. With the first and third of three captions checked, they get
    // orders 0 and 1.
    r.ClearTabOrders();
    int order = 0;
    for (const auto& [caption, checked] : c.TabStops)
        if (checked) r.SetTabOrderByCaption(caption, order++);
    // The list itself is put into tab order, and entries with equal orders keep their relative
    // places.
    std::stable_sort(r.TabStops.begin(), r.TabStops.end(), [](const auto& a, const auto& b) { return a.Order < b.Order; });
    for (const auto& row : c.QuickMemories) r.StoreQuickMemory(row);
    for (size_t antenna = 0; antenna < 2; ++antenna)
        for (size_t mode = 0; mode < 8; ++mode) {
            const std::string cell = Trim(c.PrefPowers[antenna][mode]);
            // Unlike the boxes above, an empty power cell is not skipped: it is passed on as 0, so
            // clearing a cell replaces the earlier power.
            r.StorePrefPower(static_cast<int>(antenna) + 1, brantor::PrefPowerModes[mode],
                             cell.empty() ? 0 : brantor::LeadingInteger(cell));
        }
    if (!Trim(c.TuneWatts).empty()) r.TuneWatts = brantor::LeadingInteger(Trim(c.TuneWatts));
    if (!Trim(c.TuneTime).empty()) r.TuneSeconds = brantor::LeadingInteger(Trim(c.TuneTime));
    // Each id is trimmed before it is cut to 10 characters, so leading blanks don't use up the
    // length.
    for (size_t i = 0; i < 4; ++i)
        if (!Trim(c.VoiceIds[i]).empty()) r.VoiceMessageIds[i] = Trim(c.VoiceIds[i]).substr(0, 10);
}

}  // namespace

// The full K3 panel's Config button stores through the same checks.
void brantor::FillConfigRequest(TElecraftRadio& radio, TConfigRequest& request) {
    FillConfig(radio, request);
    // The request holds a plain pointer, so it must not be used after the radio is gone.
    request.Radio = &radio;
}

void brantor::StoreConfigRequest(TElecraftRadio& radio, const TConfigRequest& request) {
    // The fields must be set before the file is written, and the read that follows reloads the
    // radio from what was just saved.
    StoreConfig(radio, request);
    radio.WriteRestartFile();
    radio.ReadRestartFile();
}

void SHOWCONFIG(void) {
    TRadioDriverModule::Guard([] {
        TElecraftRadio* radio = OnlyRadio();
        const auto& show = brantor::BrantorDialogs().Config;
        if (!radio || !show) return;
        // Reading the restart file before filling the request makes the dialog open on the saved
        // settings.
        radio->ReadRestartFile();
        brantor::TConfigRequest request;
        FillConfig(*radio, request);
        request.Radio = radio;
        show(request);
        // Without a confirmation nothing is stored or written; the radio stays as the read above
        // left it.
        if (!request.Confirmed) return;
        StoreConfig(*radio, request);
        radio->WriteRestartFile();
        radio->ReadRestartFile();
    });
}

void ADDMACROS(void) {
    TRadioDriverModule::Guard([] {
        TElecraftRadio* radio = OnlyRadio();
        const auto& show = brantor::BrantorDialogs().Macros;
        if (!radio || !show) return;
        brantor::TMacroRequest request;
        request.Caption = "Adding Macros";
        request.MacroFile = radio->MacroFile;
        request.Test = [](const std::string& commands) {
            // The radio is looked up at each test rather than captured, so a test made after a
            // disconnect finds none and returns false. Side 1 comes before side 2.
            TElecraftRadio* target = brantor::ElecraftRadio(1);
            if (!target) target = brantor::ElecraftRadio(2);
            return target && target->SendCommandList(commands);
        };
        show(request);
        if (!request.Changed) return;
        // The macro file has changed on disk, so both sides load it again, not just the radio
        // whose file name was shown.
        for (int side : {1, 2}) WithElecraft(side, [](TElecraftRadio& r) { r.LoadMacros(); });
    });
}

void SHOWPIGKNOBCONFIG(int32_t side) {
    WithElecraft(side, [&](TElecraftRadio& r) {
        const auto& show = brantor::BrantorDialogs().KnobConfig;
        if (!show) return;
        brantor::TKnobConfigRequest request;
        request.Caption = "Configuring the Pig Knob";
        // The file has to be set before it is read, because the texts shown in the dialog come
        // from that read.
        r.SetKnobFile(brantor::BrantorModule().Directory());
        r.ReadKnobFile();
        request.Texts = r.KnobTexts;
        r.EnterKnobProgramming();
        r.EnterKnobProgramming();
        radiodriver::CommandPause(1000);
        // The settings are asked for only after programming mode has been entered and the pause
        // has passed.
        r.RequestKnobSettings();
        request.Status = r.PortOpen() ? "Connected" : "Not Connected";
        // The host counts sides from 1 and the dialog from 0, so side 2 becomes index 1.
        request.SideIndex = side - 1;
        request.Radio = &r;
        show(request);
        // However the dialog was closed, its texts are kept.
        for (size_t i = 0; i < r.KnobTexts.size(); ++i) r.KnobTexts[i] = request.Texts[i].substr(0, 100);
        r.WriteKnobFile();
        // Programming mode is left only after the dialog has returned and the texts are written,
        // so it stays on while the operator edits.
        r.LeaveKnobProgramming();
    });
}

void SHOWANTCONTROLLERCONFIG(int32_t side) {
    WithElecraft(side, [&](TElecraftRadio& r) {
        const auto& show = brantor::BrantorDialogs().AntennaConfig;
        if (!show) return;
        brantor::TAntennaConfigRequest request;
        request.Caption = "Configuring the Antenna Controller Interface";
        r.SetAntennaFile(brantor::BrantorModule().Directory());
        r.ReadAntennaFile();
        // Six characters are just enough for a text such as "80m-PH". The radio's list sets the
        // loop's length, so the request needs at least as many entries.
        for (size_t i = 0; i < r.AntennaButtonTexts.size(); ++i) request.Texts[i] = r.AntennaButtonTexts[i].substr(0, 6);
        show(request);
        // A dialog closed without Apply ends here, before the texts or the file are changed.
        if (!request.Accepted) return;
        for (size_t i = 0; i < r.AntennaButtonTexts.size(); ++i) r.AntennaButtonTexts[i] = request.Texts[i].substr(0, 6);
        r.WriteAntennaFile();
    });
}

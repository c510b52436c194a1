// The more-controls panel as the drivers' radio objects see it: the view that the panel's form
// implements, and the VFO A and B state with the operations every driver's panel shares (frequency
// and mode of a VFO, steps, band steps, copies, exchange, memories, the refresh of both VFOs).
// A driver says what tuning means for it by overriding the few protocol hooks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "serialframe/driver/Vfomemory.h"

namespace radiodriver {

enum class TPanelColour { Red, Green, Lime };

// VFO numbers of the panel: 0 for VFO A, 1 for VFO B.
class TMorePanelView {
public:
    virtual ~TMorePanelView() = default;
    virtual std::string FrequencyText(int vfo) const = 0;
    virtual void ShowFrequency(int vfo, const std::string& text) = 0;
    // Both mode lists emptied and filled with the names, each selecting `selected`.
    virtual void FillModes(const std::vector<std::string>& names, int selected) = 0;
    virtual int ModeCount(int vfo) const = 0;
    virtual void SelectMode(int vfo, int index) = 0;
    // An empty text keeps the panel's text and changes only its colour.
    virtual void ShowSplit(int vfo, const std::string& text, TPanelColour colour) = 0;
    virtual void ShowLamps(int vfo, TPanelColour receive, TPanelColour transmit) = 0;
    // Turns the VFO's button on, as a click on it does, and the other one off.
    virtual void CheckVfo(int vfo) = 0;
    virtual void ShowLock(int vfo, bool locked) = 0;
    virtual void EnableLocks(bool enabled) = 0;
    virtual void ShowKeySpeed(int wpm) { (void)wpm; }
};

class TPanelVfos {
public:
    virtual ~TPanelVfos() = default;

    // ---- the operations behind the panel's handlers ----
    virtual void SetPanelFrequency(int vfo, int32_t hz);
    void SetPanelFrequencyFromText(int vfo, const std::string& text);
    void SetPanelMode(int vfo, int index);
    void SetPanelModeFromText(int vfo, const std::string& name) { SetPanelMode(vfo, PanelModeFromName(name)); }
    // The edit's frequency plus the step goes to the VFO; the edit then shows it.
    void StepPanelFrequency(int vfo, int64_t step);
    // To the same distance above the lower edge of the next band of the cycle, never past its top.
    void StepPanelBand(int vfo, bool up);
    void CopyVfo(int from, int to);
    void ExchangeVfos();
    void ApplyMemory(int vfo, const std::string& modeText, int32_t hz);
    void SetFilterText(const std::string& text) { filterText = text.substr(0, 9); }
    // Stores the panel's controls and fills both mode lists.
    void BindPanel(TMorePanelView* panel);

    // ---- the panel's buttons, as the driver's radio answers them ----
    // A VFO button turned on, by a click or from code.
    virtual void PanelVfoTurnedOn(int vfo) = 0;
    // The first VFO-button click after the panel was made or closed only arms the button.
    virtual bool SkipsFirstVfoClick() const { return true; }
    virtual void ToggleLock(int vfo) = 0;
    // The lock button, then the lock panels: a radio with one lock shows it on both.
    void PanelLockClicked(int vfo);
    virtual bool OneLockForBothVfos() const { return true; }
    // The split button of the VFO, then the split panels.
    virtual void PanelSplitClicked(int vfo) = 0;
    // The step buttons' size (0: the buttons do nothing).
    virtual int32_t PanelStepHz() const { return 0; }
    // Whether a preset button with no presets says so.
    virtual bool ReportsEmptyPresets() const { return false; }
    // The filter group's items (empty: the form's own) and a choice in it.
    virtual std::vector<std::string> PanelFilterNames() const { return {}; }
    virtual void PanelFilterChosen(const std::string& text) { SetFilterText(text); }
    // Around binding and showing the panel: the radio's threads hold and run again.
    virtual void BeforePanelBinding() {}
    virtual void AfterPanelShown() {}

    // The memories the panel's memory dialog lists and stores into.
    virtual TVFOMemoryList& PanelMemories() = 0;
    void AddMemory(const TVFOMemory& memory) { PanelMemories().Add(memory); }
    virtual std::string GetModelDisplayName() const = 0;
    // The mode index the radio works in, as the panel shows it on the active VFO.
    int CurrentPanelMode() const { return PanelModeSelected(); }

    // ---- panel state ----
    int32_t panelFrequency[2] = {14030000, 14030000};
    int panelMode[2] = {0, 0};
    bool refreshEdit[2] = {true, true};
    bool panelShown = false;
    bool lockA = false, lockB = false;
    bool splitOn = false;
    // Radios with a receive and a transmit VFO setting: 0 A, 1 B, 2 memory or a third setting.
    int receiveVfo = 0, transmitVfo = 0;
    std::string filterText;
    TMorePanelView* view = nullptr;

protected:
    // ---- what the driver tells ----
    virtual bool VfoActive(int vfo) const = 0;
    // Tunes the active VFO; false when refused (out of range, no link).
    virtual bool SetActiveFrequency(int32_t hz) = 0;
    // The VFO that is not active: most radios have no command for it.
    virtual void SetOtherFrequency(int32_t hz) { (void)hz; }
    virtual bool SetVfoMode(int vfo, int index) = 0;
    virtual int PanelModeFromName(const std::string& name) const = 0;
    virtual std::vector<std::string> PanelModeNames() const = 0;
    virtual int PanelModeSelected() const = 0;
    virtual bool LocksEnabled() const { return true; }
    virtual bool BandCycleWith2m() const { return true; }

    // The active VFO's frequency, 250 ms, its mode.
    void TuneActive(int vfo);
    // The VFO's edit and mode list show its panel values, or the given ones.
    void ShowVfo(int vfo) { ShowVfo(vfo, panelFrequency[vfo], panelMode[vfo]); }
    void ShowVfo(int vfo, int32_t hz, int mode);
    // The split button of the VFO: off makes it receive and transmit, on makes it transmit only.
    void ToggleSplitVfos(int vfo);
    // Both VFOs' edits (where the operator is not typing) and mode lists.
    void ShowVfoValues(int32_t hzA, int modeA, int32_t hzB, int modeB);
    // The active VFO shows the radio's frequency and mode, the other one its panel values.
    void ShowCurrentOnActiveVfo(int32_t hz, int mode);
    // Split, lamps, VFO buttons and locks of the radios with one receive and one transmit VFO
    // (0 A, 1 B, 2 memory or a third setting).
    void ShowSplitAndLocks(int receiveVfo, int transmitVfo);
    // "Split: On" or "Split: Off" on both panels.
    void ShowPlainSplit();
};

}  // namespace radiodriver

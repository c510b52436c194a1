// A more-controls panel without a window for driver tests: it keeps what the radio object shows.
#pragma once

#include <string>
#include <vector>

#include "serialframe/driver/Morepanel.h"

// Stores what the radio object shows in plain public members, so that a test can drive the radio
// and then compare the fields directly. The two-element arrays are indexed by the vfo argument as
// it comes, so it must be 0 or 1. No method takes a lock: a test that reads the fields while
// another thread shows values has to order the two itself.
class TFakePanelView : public radiodriver::TMorePanelView {
public:
    std::string FrequencyText(int vfo) const override { return frequency[vfo]; }
    void ShowFrequency(int vfo, const std::string& text) override { frequency[vfo] = text; }
    // One list serves both VFOs, so filling it also resets both selections, and ModeCount ignores
    // its argument.
    void FillModes(const std::vector<std::string>& names, int selected) override {
        modes = names;
        mode[0] = mode[1] = selected;
    }
    int ModeCount(int) const override { return static_cast<int>(modes.size()); }
    void SelectMode(int vfo, int index) override { mode[vfo] = index; }
    void ShowSplit(int vfo, const std::string& text, radiodriver::TPanelColour colour) override {
        // An empty text changes the colour alone: the caption shown before stays, as "Split: Off"
        // does at the start.
        if (!text.empty()) split[vfo] = text;
        splitColour[vfo] = colour;
    }
    void ShowLamps(int vfo, radiodriver::TPanelColour receive, radiodriver::TPanelColour transmit) override {
        receiveLamp[vfo] = receive;
        transmitLamp[vfo] = transmit;
    }
    void CheckVfo(int vfo) override { checkedVfo = vfo; }
    void ShowLock(int vfo, bool locked) override { lock[vfo] = locked; }
    void EnableLocks(bool enabled) override { locksEnabled = enabled; }
    void ShowKeySpeed(int wpm) override { keySpeed = wpm; }

    std::string frequency[2] = {"Idle ...", "Idle ..."};
    std::vector<std::string> modes;
    int mode[2] = {-1, -1};
    std::string split[2] = {"Split: Off", "Split: Off"};
    radiodriver::TPanelColour splitColour[2] = {radiodriver::TPanelColour::Green, radiodriver::TPanelColour::Green};
    radiodriver::TPanelColour receiveLamp[2] = {radiodriver::TPanelColour::Lime, radiodriver::TPanelColour::Lime};
    radiodriver::TPanelColour transmitLamp[2] = {radiodriver::TPanelColour::Red, radiodriver::TPanelColour::Red};
    int checkedVfo = 0;
    bool lock[2] = {false, false};
    bool locksEnabled = false;
    int keySpeed = 0;
};

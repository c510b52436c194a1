// The Icom radio object: CI-V frames to the model's address, the receive state machine that
// resynchronises on FE FE, frequency and mode replies with the guard against jumps, and the
// operations of the panel. Nothing is polled: values come when asked for and when the radio reports.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "serialframe/driver/Morepanel.h"
#include "serialframe/driver/Radiodriver.h"

namespace pavik {

using radiodriver::TDeviceSettings;

struct TIcomModel {
    const char* Name;
    int Address;  // -1: unknown model, no frames
    const char* Picture;
    const char* Manual;
};

const TIcomModel& IcomModelOf(const std::string& name);

// 14,025,000 Hz gives 00 50 02 14 00: two decimal digits a byte, lowest first.
std::array<uint8_t, 5> FrequencyBcd(int32_t hz);

class TIcomRadio : public radiodriver::TDriverRadio, public radiodriver::TPanelVfos {
public:
    static constexpr int32_t MaxFrequency = 450000000;
    static constexpr int DataAreaSize = 62;
    static constexpr uint8_t ControllerAddress = 0xE0;
    static int ModeFromName(const std::string& name);

    explicit TIcomRadio(const TDeviceSettings& settings);

    // ---- protocol ----
    void Receive(unsigned char* bytes, int count) override;
    void ChangeFrequency(int32_t hz) override { SetFrequency(hz); }
    void ReadFrequency() override { SendFrame(0x03, {}); }
    void ChangeMode(int32_t index) override { SetMode(index); }
    void ReadMode() override { SendFrame(0x04, {}); }
    void SetBaudRate(const char* baud) override;
    std::vector<std::string> ModeNames() const override;
    std::string PictureFile() const override { return model_.Picture; }
    std::string ManualFile() const override { return model_.Manual; }

    // The frame to the radio in frameBuffer; false for a model without address.
    bool BuildCommand(uint8_t command, const std::vector<uint8_t>& data);
    void SendCommand();
    bool SetFrequency(int32_t hz);
    bool SetMode(int index);
    // A frequency read to the model's address: yes only when the radio of that address answers it with
    // a frequency (the read coming back on the shared line, or from another address, is no answer).
    bool AnswersPortCheck() override;

    // ---- panel ----
    void SwapActiveVfo();
    void ToggleSplit();
    void ToggleLock(int vfo) override;
    // Every VFO button that turns on swaps; each lock has its own panel; one split for both; the
    // step buttons move 100 Hz.
    void PanelVfoTurnedOn(int) override { SwapActiveVfo(); }
    bool SkipsFirstVfoClick() const override { return false; }
    bool OneLockForBothVfos() const override { return false; }
    void PanelSplitClicked(int) override {
        ToggleSplit();
        ShowPlainSplit();
    }
    int32_t PanelStepHz() const override { return 100; }
    bool ReportsEmptyPresets() const override { return true; }
    std::string RigAddressText() const override { return AddressText(); }
    void RefreshPanel();
    std::string AddressText() const;
    radiodriver::TVFOMemoryList& PanelMemories() override { return Memories; }
    std::string GetModelDisplayName() const override { return model_.Address < 0 ? "Unrecognized" : model_.Name; }

    bool vfoAActive = true;
    uint8_t vfoSelectCode = 0;
    int frequencyJumpCount = 0;
    std::vector<uint8_t> frameBuffer;

protected:
    bool VfoActive(int vfo) const override { return (vfo == 0) == vfoAActive; }
    bool SetActiveFrequency(int32_t hz) override { return SetFrequency(hz); }
    bool SetVfoMode(int, int index) override { return SetMode(index); }
    int PanelModeFromName(const std::string& name) const override { return ModeFromName(name); }
    std::vector<std::string> PanelModeNames() const override { return ModeNames(); }
    int PanelModeSelected() const override { return ModeIndex.load(); }
    bool LocksEnabled() const override { return false; }

private:
    bool SendFrame(uint8_t command, const std::vector<uint8_t>& data);
    int NextReceiveState(uint8_t byte);
    void StartFrame();
    void HandleReply();
    void ParseFrequencyReply();
    void ParseModeReply();
    void ResetParser();

    const TIcomModel& model_;
    std::array<uint8_t, DataAreaSize> data_{};
    int dataCount_ = 0;
    uint8_t command_ = 0xFD;
    int state_ = 0;
};

}  // namespace pavik

// The radio object of the older Yaesu radios: five-byte command blocks, replies recognised by
// counting their bytes against the length the last request leads to expect, polling once a second
// behind a request gate, and the operations of the panel.
#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "devices/corvel/Binarymodels.h"
#include "serialframe/driver/Morepanel.h"
#include "serialframe/driver/Radiodriver.h"

namespace corvel {

using radiodriver::TDeviceSettings;

// Request kinds of BuildCommand.
enum TRequest : uint8_t { Split = 1, ReadEightSeven = 3, SelectVfo = 5, ModeEightSeven = 7, MainFrequency = 10,
                          Mode = 12, Status = 16, SubFrequency = 138, Filter = 140, FrequencyEightSeven = 145 };

// 14,025,000 Hz gives 00 25 40 01: packed decimal of whole tens of hertz, lowest digits first.
std::array<uint8_t, 4> FrequencyBytes(int32_t hz);

class TYaesuRadio : public radiodriver::TDriverRadio, public radiodriver::TPanelVfos {
public:
    // The data bits are field 4's number as it stands.
    static TDeviceSettings ReadSettings(const char* settings);
    explicit TYaesuRadio(const TDeviceSettings& settings);

    // ---- protocol ----
    void Receive(unsigned char* bytes, int count) override;
    void Poll() override { ReadStatus(); }
    void StartupQueries() override;
    // The status request of the current VFO: yes only to a reply of exactly the model's length whose
    // frequency, in the model's coding, lies inside its range (and, for the FT-8x7 family, whose mode
    // byte is one of its modes).
    bool AnswersPortCheck() override;
    void ChangeFrequency(int32_t hz) override { SetFrequency(hz); }
    void ReadFrequency() override { ReadStatus(); }
    void ChangeMode(int32_t index) override { SetMode(index); }
    void ReadMode() override { ReadStatus(); }
    std::vector<std::string> ModeNames() const override;
    std::string PictureFile() const override { return model_.Picture; }
    std::string ManualFile() const override { return model_.Manual; }

    bool BuildCommand(uint8_t request);
    void SendCommand();
    // Build and write under the command lock: a poll's request and a command never share the block.
    bool BuildAndSend(uint8_t request);
    void SendBlock(const std::array<uint8_t, 5>& block);
    bool ReadStatus();
    bool ReadBothVfos();
    bool SetFrequency(int32_t hz);
    bool SetSubFrequency(int32_t hz);
    bool SetMode(int index);
    void SendCatOn();
    int ModeFromName(const std::string& name) const;
    uint8_t ModeCode(int index) const;
    int ModeFromCode(uint8_t code) const;
    uint8_t FilterCode() const;

    // ---- panel ----
    void SetPanelFrequency(int vfo, int32_t hz) override;
    void ToggleLock(int vfo) override;
    void ToggleSplit();
    void SwitchVfo();
    // Every VFO button that turns on switches; each lock has its own panel; one split for both.
    void PanelVfoTurnedOn(int) override { SwitchVfo(); }
    bool SkipsFirstVfoClick() const override { return false; }
    bool OneLockForBothVfos() const override { return false; }
    void PanelSplitClicked(int) override {
        ToggleSplit();
        ShowPlainSplit();
    }
    std::vector<std::string> PanelFilterNames() const override { return FilterNames(); }
    void PanelFilterChosen(const std::string& text) override {
        SetFilterText(text);
        SendFilter();
    }
    void BeforePanelBinding() override { PauseThreads(); }
    void AfterPanelShown() override { ResumeThreads(); }
    void RefreshPanel();
    void SendFilter();
    void PauseThreads();
    void ResumeThreads();
    bool LockSupported() const { return model_.Code != FT100; }
    std::vector<std::string> FilterNames() const;
    radiodriver::TVFOMemoryList& PanelMemories() override { return Memories; }
    std::string GetModelDisplayName() const override { return model_.Name; }

    const TBinaryModel& Model() const { return model_; }
    int32_t vfoAValue = 14030000;
    std::atomic<int32_t> vfoBValue{14030000};
    int modeIndexA = 0, modeIndexB = 0;
    bool vfoASelected = true;
    int requestedModeIndex = 0;
    uint8_t statusSelector = 2;
    std::array<uint8_t, 5> commandBlock{};
    std::atomic<bool> requestAllowed{true};

protected:
    bool VfoActive(int vfo) const override { return (vfo == 0) == vfoASelected; }
    bool SetActiveFrequency(int32_t hz) override { return SetFrequency(hz); }
    bool SetVfoMode(int, int index) override { return SetMode(index); }
    int PanelModeFromName(const std::string& name) const override { return ModeFromName(name); }
    std::vector<std::string> PanelModeNames() const override { return ModeNames(); }
    int PanelModeSelected() const override { return requestedModeIndex; }
    bool LocksEnabled() const override { return LockSupported(); }
    bool BandCycleWith2m() const override { return false; }

private:
    bool EightSeven() const { return IsEightSeven(model_.Code); }
    bool InRange(int32_t hz) const { return hz >= 0 && hz <= model_.MaxHz; }
    // Receiver state: guarded by receiveLock_ (the polling thread resets it before a request).
    void ResetReceiver();
    void StoreByte(uint8_t byte);
    int ReceivedCount() const { return replyPosition_; }
    // Bytes past the buffer read as the reset value.
    uint8_t Byte(int k) const {
        return k >= 0 && k < static_cast<int>(replyBuffer_.size()) ? replyBuffer_[static_cast<size_t>(k)] : 0x3B;
    }
    void FeedByte(uint8_t byte);
    void HandleReply();
    // A complete reply not handled yet is handled before the receiver starts on the next one.
    void PrepareForRequest();
    bool SendRequest(uint8_t selector);

    const TBinaryModel& model_;
    std::recursive_mutex commandLock_;  // taken before receiveLock_
    std::mutex receiveLock_;
    std::vector<uint8_t> replyBuffer_;
    int replyPosition_ = 0;
    int parserState_ = 0;
    int expectedLength_ = 0;
    bool replyInProgress_ = false;
};

}  // namespace corvel

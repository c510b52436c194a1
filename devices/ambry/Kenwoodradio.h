// The Kenwood radio object: the TS-480 and TS-440 ASCII protocol, automatic information mode
// (the radio reports every change by itself, nothing polls), the internal CW keyer, and the
// operations of the more-controls panel.
#pragma once

#include <string>
#include <vector>

#include "serialframe/driver/Morepanel.h"
#include "serialframe/driver/Radiodriver.h"
#include "serialframe/driver/Textreplies.h"

namespace ambry {

using radiodriver::TDeviceSettings;

class TKenwoodRadio : public radiodriver::TDriverRadio, public radiodriver::TPanelVfos {
public:
    static constexpr int MinKeyerSpeed = 10;
    static constexpr int MaxKeyerSpeed = 60;
    static constexpr int MaxFrequency = 54000000;
    static constexpr size_t CwTextWidth = 24;

    // 4800 baud always runs with two stop bits.
    static TDeviceSettings ReadSettings(const char* settings);
    static int ModelOf(const std::string& name);  // 1 TS-480, 0 TS-440, -1 unrecognised
    explicit TKenwoodRadio(const TDeviceSettings& settings);

    // ---- protocol ----
    void Receive(unsigned char* bytes, int count) override;
    void StartupQueries() override;
    // "ID;": a TS-480 names itself "ID020;", a TS-440 "ID004;".
    bool AnswersPortCheck() override;
    void ChangeFrequency(int32_t hz) override { SetActiveVfoFrequency(hz); }
    void ReadFrequency() override { Command(vfoAActive ? "FA;" : "FB;", 0); }
    void ChangeMode(int32_t index) override { SetMode(index); }
    void ReadMode() override { Command("MD;", 250); }
    void SetRitStatus(bool on) override { Command(on ? "RT1;" : "RT0;", 250); }
    void SetXitStatus(bool on) override { Command(on ? "XT1;" : "XT0;", 250); }
    void ReadRitStatus() override { Command("RT;", 250); }
    void ReadXitStatus() override { Command("XT;", 250); }
    void ClearRitFreq() override;
    void MoveRitFreqUp() override { Command("RU;", 250); }
    void MoveRitFreqDown() override { Command("RD;", 250); }
    std::vector<std::string> ModeNames() const override;
    std::string PictureFile() const override;
    std::string ManualFile() const override;

    bool SetActiveVfoFrequency(int32_t hz);
    bool SetOtherVfoFrequency(int32_t hz);
    bool SetMode(int index);

    // ---- internal keyer ----
    void ChangePaddleSpeed(int wpm);
    void IncrementPaddleSpeed(int step) { ChangePaddleSpeed(KeyerSpeed.load() + step); }
    void SetKeyerSpeed(int wpm);
    // Sent as one "KY" command per 24 characters, never cut.
    void SendCwText(const std::string& text);
    void SendAutoRepeatMessage(const std::string& textNow, const std::string& message, int delayMs);
    void StopAutoRepeatMessage();
    void SetAutoRepeatDelay(const char* text);
    void SetAutoRepeatOn(bool on) { autoRepeatOn = on; }

    // ---- panel ----
    void ToggleLock(int vfo) override;
    void ToggleSplit(int vfo);
    void SelectVfo(int vfo);
    void RefreshPanel();
    void PanelVfoTurnedOn(int vfo) override { SelectVfo(vfo); }
    void PanelSplitClicked(int vfo) override;
    // Ambry holds nothing while the panel is bound; the reader runs on after the show.
    void AfterPanelShown() override;
    radiodriver::TVFOMemoryList& PanelMemories() override { return Memories; }
    std::string GetModelDisplayName() const override;

    bool vfoAActive = true;
    bool lockSecondDigit = false;
    std::string autoRepeatMessage;
    int autoRepeatDelay = 0;
    bool autoRepeatOn = false;

protected:
    bool VfoActive(int vfo) const override { return (vfo == 0) == vfoAActive; }
    bool SetActiveFrequency(int32_t hz) override { return SetActiveVfoFrequency(hz); }
    void SetOtherFrequency(int32_t hz) override { SetOtherVfoFrequency(hz); }
    bool SetVfoMode(int, int index) override { return SetMode(index); }
    int PanelModeFromName(const std::string& name) const override;
    std::vector<std::string> PanelModeNames() const override { return ModeNames(); }
    int PanelModeSelected() const override { return ModeIndex.load(); }

private:
    bool SendStopSequence();
    void HandleReply();
    // A mode code of the MD and IF replies ("8" and characters off the list keep the mode).
    void TakeModeCode(char code);
    bool SetVfoFrequency(bool vfoA, int32_t hz, bool readBack);

    radiodriver::TTextReplyRecogniser replies_;
    bool emptyAutoRepeatSeen_ = false;
};

}  // namespace ambry

// The Yaesu FT-2000/FT-9000 radio object: the ASCII protocol with fixed-width parameters, the
// reply recogniser, polling of both VFOs once a second, and the operations of the panel.
#pragma once

#include <string>
#include <vector>

#include "serialframe/driver/Morepanel.h"
#include "serialframe/driver/Radiodriver.h"
#include "serialframe/driver/Textreplies.h"

namespace merrin {

using radiodriver::TDeviceSettings;

class TYaesuRadio2K9K : public radiodriver::TDriverRadio, public radiodriver::TPanelVfos {
public:
    static constexpr int MaxFrequency = 60000000;
    static constexpr int RitStepHz = 50;

    // The port always opens with RTS off.
    static TDeviceSettings ReadSettings(const char* settings);
    static int ModelOf(const std::string& name);  // 0 FT-2000, 1 FT-9000, -1 unrecognised
    static int ModeFromName(const std::string& name);
    explicit TYaesuRadio2K9K(const TDeviceSettings& settings);

    // ---- protocol ----
    void Receive(unsigned char* bytes, int count) override;
    void Poll() override { PollRadio(); }
    void StartupQueries() override;
    // "ID;": an FT-2000 names itself "ID0251;" or "ID0252;", an FT-9000 "ID0101;" to "ID0103;".
    bool AnswersPortCheck() override;
    void ChangeFrequency(int32_t hz) override { SetSelectedVfoFrequency(hz); }
    void ReadFrequency() override { Command(vfoASelected ? "FA;" : "FB;", 0); }
    void ChangeMode(int32_t index) override { SetMode(0, index); }
    void ReadMode() override { ReadVfoMode(0); }
    void SetRitStatus(bool on) override { Command(on ? "RT1;" : "RT0;", 250); }
    void SetXitStatus(bool on) override { Command(on ? "XT1;" : "XT0;", 250); }
    void ReadRitStatus() override { Command("RT;", 250); }
    void ReadXitStatus() override { Command("XT;", 250); }
    void ClearRitFreq() override;
    void MoveRitFreqUp() override;
    void MoveRitFreqDown() override;
    void SetBaudRate(const char* baud) override;
    std::vector<std::string> ModeNames() const override;
    std::string PictureFile() const override;
    std::string ManualFile() const override;

    bool SetSelectedVfoFrequency(int32_t hz);
    bool SetOtherVfoFrequency(int32_t hz);
    bool SetMode(int vfo, int index);
    void ReadVfoMode(int vfo) { Command(vfo == 0 ? "MD0;" : "MD1;", 250); }
    void SelectReceiveVfo(int n);
    void SendLock(bool on) { Command(on ? "LK1;" : "LK0;", 250); }
    void PollRadio();

    // ---- panel ----
    void ToggleLock(int vfo) override;
    void ToggleSplit(int vfo);
    void SelectVfo(int vfo);
    void RefreshPanel();
    void PanelVfoTurnedOn(int vfo) override { SelectVfo(vfo); }
    void PanelSplitClicked(int vfo) override {
        ToggleSplit(vfo);
        ShowSplitAndLocks(receiveVfo, transmitVfo);
    }
    void BeforePanelBinding() override { PausePolling(); }
    void AfterPanelShown() override { ResumeThreads(); }
    // Around binding the panel: polling holds after its current cycle, and runs again afterwards
    // whenever the hold took effect.
    void PausePolling();
    void ResumeThreads();
    radiodriver::TVFOMemoryList& PanelMemories() override { return Memories; }
    std::string GetModelDisplayName() const override;

    int32_t vfoAValue = 14030000, vfoBValue = 14030000;
    std::string identityName, identityCode;
    bool vfoASelected = true;

protected:
    bool VfoActive(int vfo) const override { return (vfo == 0) == vfoASelected; }
    bool SetActiveFrequency(int32_t hz) override { return SetSelectedVfoFrequency(hz); }
    void SetOtherFrequency(int32_t hz) override { SetOtherVfoFrequency(hz); }
    bool SetVfoMode(int vfo, int index) override { return SetMode(vfo, index); }
    int PanelModeFromName(const std::string& name) const override { return ModeFromName(name); }
    std::vector<std::string> PanelModeNames() const override { return ModeNames(); }
    int PanelModeSelected() const override { return ModeIndex.load(); }

private:
    bool SetVfoFrequency(bool vfoA, int32_t hz, bool readBack);
    void HandleReply();

    radiodriver::TTextReplyRecogniser replies_;
};

}  // namespace merrin

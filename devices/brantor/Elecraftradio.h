// The Elecraft radio object: one per connected side of a K2, K3 or KX3. It reads the settings
// text, connects through the driver frame, sends the start-up queries and the poll, turns the
// radio's replies into its cached state and signals the host after the replies the host reads, and
// composes the CAT commands of the frequency, mode, clarifier, gain and keyer controls.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "devices/brantor/Records.h"
#include "devices/brantor/Replyreader.h"
#include "serialframe/driver/Radiodriver.h"

namespace brantor {

using radiodriver::TDeviceSettings;

// Driver mode numbers: 0 FM, 1 AM, 2 FSK (data), 3 CW, 4 LSB, 5 USB, 6 CW reverse, 7 FSK reverse.
enum TElecraftModel { ModelUnrecognized = -1, ModelK2 = 0, ModelK3 = 1, ModelKX3 = 2 };

class TElecraftRadio : public radiodriver::TDriverRadio {
public:
    static constexpr int32_t MaxFrequency = 54000000;
    // A pending mode is sent again at most this often before the driver lets it go.
    static constexpr int PendingModeTries = 3;

    // The model from field 1 (any case), 4800 baud always with two stop bits.
    static TDeviceSettings ReadSettings(const char* settings);
    static int ModelOf(const std::string& name);
    explicit TElecraftRadio(const TDeviceSettings& settings);

    // ---- frame ----
    void Receive(unsigned char* bytes, int count) override;
    void Poll() override;
    void StartupQueries() override;
    void ChangeFrequency(int32_t hz) override { SetActiveVfoFrequency(hz); }
    void ReadFrequency() override { Command("FA;", 100); }
    void ChangeMode(int32_t index) override { SetMode(index); }
    void ReadMode() override { Command("MD;", 100); }
    void SetRitStatus(bool on) override { Command(on ? "RT1;" : "RT0;", 100); }
    void SetXitStatus(bool on) override { Command(on ? "XT1;" : "XT0;", 100); }
    void ReadRitStatus() override { Command("RT;", 100); }
    void ReadXitStatus() override { Command("XT;", 100); }
    void ClearRitFreq() override;
    void MoveRitFreqUp() override { Command("RU;", 100); }
    void MoveRitFreqDown() override { Command("RD;", 100); }
    void SetBaudRate(const char* baud) override;
    // As SetBaudRate, opening the port again even when it was closed (the panels' baud choice).
    void ChangeBaudRate(const char* baud);
    // Each ";"-separated piece of the text as a command of its own, with its pause; a piece that
    // does not fit a command (39 characters and its ";") is left out. False when a piece was left out.
    bool SendCommandList(const std::string& text);
    std::vector<std::string> ModeNames() const override;
    std::string PictureFile() const override;
    std::string ManualFile() const override;
    std::string ModelName() const;

    // ---- connection ----
    // "RT0;", "XT0;", "FT0;", "LN0;" before the link closes.
    void BeforeDisconnect() override;
    // The poll runs only once the start-up queries are done (and never without the host's event).
    void SetPollingEnabled(bool on) { pollingEnabled_ = on; }
    void SetTerminalMode(bool on);
    bool TerminalMode() const { return terminalMode_; }

    // ---- reply handling (main thread) ----
    void DispatchReply();
    const TReplyReader& Replies() const { return reply_; }
    const TTerminalReader& Terminal() const { return terminal_; }

    // ---- VFO control ----
    static bool FrequencyInRange(int64_t hz) { return hz >= 0 && hz <= MaxFrequency; }
    static bool BandChanged(int64_t oldHz, int64_t newHz);
    static int SidebandForFrequency(int64_t hz) { return hz < 14000000 ? 4 : 5; }
    static int ModeFromText(const std::string& text);
    static char StepDigit(int stepHz);
    bool SetActiveVfoFrequency(int32_t hz);
    bool SetOtherVfoFrequency(int32_t hz);
    bool QueryActiveVfoFrequency() { return Command("FA;", 100); }
    void SetVfoAFromText(const std::string& text);
    void SetVfoBFromText(const std::string& text);
    void StepVfo(bool vfoB, bool up);
    void SetTuningStep(int hz) { TuningStep = hz; }

    // ---- CAT settings ----
    bool SetMode(int32_t index);
    void SetAfGain(int raw);
    void SetSubAfGain(int raw);
    void SetRfGain(int raw);
    void SetSubRfGain(int raw);
    void ChangeAfGain(bool up) { SetAfGain(AfGainRaw.load() + (up ? 1 : -1)); }
    void MoveRfGain(bool up) { SetRfGain(RfGainRaw.load() + (up ? 20 : -20)); }
    void SetPower(int watts);
    void SetCompression(int level);
    void SetMonitorLevel(int level);
    void SetKeyerSpeed(int wpm);       // "KS0nn;", 10..50, from the panels
    void SetKeyerSpeedValue(int wpm);  // "KSnnn;", stored as the keyer speed
    void SetRitOffset(int hz, bool plus);
    void SetSemiBreakInDelay(int ms);
    void RecallMemoryChannel(int channel);
    void SendSwitch(bool hold, const std::string& code);
    bool SendKeypadKey(const std::string& key);
    void AdvanceAgc();
    void TurnOff() { Command("PS0;", 0); }

    // ---- cached state (the host's listener reads single fields without a lock) ----
    std::atomic<int32_t> VfoA{0}, VfoB{0}, SecondVfoA{0}, SecondVfoB{0};
    std::atomic<int32_t> VfoAMode{0}, SubMode{0};
    std::atomic<bool> Split{false};
    std::atomic<int32_t> TransmitVfo{0};
    std::atomic<int32_t> AutoInfoMode{1};
    std::atomic<int32_t> LockState{0};
    std::atomic<bool> SubLock{false}, Antenna2{false}, Preamp{false}, SubPreamp{false}, Attenuator{false},
        SubAttenuator{false};
    std::atomic<int32_t> OutputPower{0}, Compression{0}, MonitorLevel{0}, SMeter{0}, SemiBreakInMs{0};
    std::atomic<int32_t> AfGainRaw{0}, AfGainPercent{0}, SubAfGainRaw{0}, SubAfGainPercent{0};
    std::atomic<int32_t> RfGainRaw{0}, RfGainPercent{0}, SubRfGainRaw{0}, SubRfGainPercent{0};
    std::atomic<bool> K3CommandSet{false}, AgcOn{false}, AgcFast{false};
    std::atomic<int32_t> TransmitBufferCount{0};
    std::atomic<bool> OptionsRead{false}, VoiceKeyerPresent{false}, SubReceiver{false};
    std::atomic<bool> PendingModeSet{false};
    std::atomic<int32_t> PendingMode{-1};
    std::atomic<int32_t> TuningStep{10};
    std::atomic<int32_t> PollCountdown{0};
    std::atomic<bool> MaintainMode{false};
    bool CwTuneAlwaysOn = false;
    bool CwTuneIndicator = false;
    // Written on the main thread by the replies; texts the panels read there.
    std::string RadioIdText;
    std::string OptionsText;
    std::string FilterBandwidth, SubFilterBandwidth;
    std::string Revisions[5];  // MCU, DSP, AuxDSP, DVR, front panel
    int ReportedBaud = 0;
    // The radio's own records (main thread).
    TTabStopList TabStops;
    TQuickMemoryList QuickMemories;
    TPrefPowerList PrefPowers;
    TRadioBandList Bands;
    TCircularKeyboardBuffer KeyboardRing;
    TOperatorList Operators;

private:
    void DecodeFrequency(bool& signal);
    void DecodeInformation(bool& signal);
    void DecodeMode();
    void SendPendingMode();
    static bool Digits(const TReplyReader& r, int from, int to);
    static int Number(const TReplyReader& r, int from, int to);
    static std::string Padded(int value, int width);

    TReplyReader reply_;
    TTerminalReader terminal_;
    std::atomic<bool> terminalMode_{false};
    std::atomic<bool> pollingEnabled_{false};
    std::atomic<bool> pollerStarted_{false};
    std::atomic<int> pendingTries_{0};
};

}  // namespace brantor

// The Elecraft radio object: one per connected side of a K2, K3 or KX3. It reads the settings
// text, connects through the driver frame, sends the start-up queries and the poll, turns the
// radio's replies into its cached state and signals the host after the replies the host reads, and
// composes the CAT commands of the frequency, mode, clarifier, gain and keyer controls.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "devices/brantor/PanelControls.h"
#include "devices/brantor/Records.h"
#include "devices/brantor/Replyreader.h"
#include "serialframe/driver/Radiodriver.h"
#include "serialframe/driver/Textreplies.h"

class TStringList;

namespace brantor {

using radiodriver::TDeviceSettings;

// Driver mode numbers: 0 FM, 1 AM, 2 FSK (data), 3 CW, 4 LSB, 5 USB, 6 CW reverse, 7 FSK reverse.
enum TElecraftModel { ModelUnrecognized = -1, ModelK2 = 0, ModelK3 = 1, ModelKX3 = 2 };

// A driver file in the folder, or in the module's own folder while the host has named none.
std::string DriverFileIn(const std::string& directory, const std::string& name);

// The baud of the last SETBAUDRATE or of the last radio that disconnected (main thread).
std::string& RememberedBaud();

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
    // "ID;": every Elecraft radio names itself "ID017;" (a Kenwood radio, which reads frequencies
    // alike, names another number).
    bool AnswersPortCheck() override { return ProbeIdentity("ID;", radiodriver::TextIdentityJudge({"ID017;"})); }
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
    // The full panel is the K3's alone.
    bool OffersMoreControls() const override { return Model == ModelK3; }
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
    // LSB and USB follow the frequency (LSB below 20 m); other modes stay as they are.
    static int SidebandForFrequency(int mode, int64_t hz) {
        return mode == 4 || mode == 5 ? SidebandForFrequency(hz) : mode;
    }
    static int ModeFromText(const std::string& text);
    static char StepDigit(int stepHz);
    bool SetActiveVfoFrequency(int32_t hz);
    bool SetOtherVfoFrequency(int32_t hz);
    bool QueryActiveVfoFrequency() { return Command("FA;", 100); }
    void SetVfoAFromText(const std::string& text);
    void SetVfoBFromText(const std::string& text);
    void StepVfo(bool vfoB, bool up);
    // The panel's up/down step, never above the ceiling; a lower ceiling lowers the step with it.
    void SetTuningStep(int hz) { TuningStep = std::min(hz, StepCeiling.load()); }
    void SetStepCeiling(int hz) {
        StepCeiling = hz;
        if (TuningStep > hz) TuningStep = hz;
    }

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

    // ---- CW and voice messages, macros ----
    static constexpr int MessageSlots = 6;
    static constexpr int DirectSlot = 6;  // the host's direct CW on a K2 or K3, reported as message 1
    void SetMessage(int slot, const std::string& text);
    std::string GetMessage(int slot) const;
    void StartMessage(int slot);
    void StopMessage();
    void StopCw();
    void SendMorseMessage(const std::string& text);
    void SendDirectText();
    void SendCwCharacter(char c);
    void SendKeyboardChunk();
    // False (nothing done) while the port is closed.
    bool StartAutoRepeat(const std::string& firstText, const std::string& repeatText, int delayMs);
    bool StopAutoRepeat();
    int32_t MessageId() const;
    // The count of a "TB" reply, in the reply dispatch.
    void OnTransmitBufferReply(int count);
    void SetVoiceMessageNames(const std::string names[4]);
    std::string GetVoiceMessageNames() const;
    void SendVoiceMessage(const std::string& list);
    void StopVoiceMessage();
    // The first macro line whose name matches (blanks around the name trimmed, any case).
    void RunMacro(const std::string& name);
    int MacroCount() const { return static_cast<int>(Macros.size()); }
    std::string MacroNameAt(int index) const;

    // ---- operator names and log files ----
    bool OpenNamesFile();
    bool ReadNamesFile();
    void AddOrUpdateOperator(const std::string& call, const std::string& name, const std::string& number,
                             const std::string& club);
    std::string OperatorText(const std::string& call, int size) const;
    // One line and its line end appended; false (and the operator told) when the file would not open.
    bool AppendDefaultLog(const std::string& line);
    bool AppendLog(const std::string& line);
    // The county the host reports, for the panels' messages.
    void SetCurrentCounty(const std::string& code, const std::string& name, const std::string& phonetics);

    // ---- display state: the radio's front panel mirrored, and the panels' controls ----
    // The controls of the panel shown for this radio; the panel binds them once it shows and the
    // display manager unbinds them before the panel goes, so no reply writes into a closed panel.
    void BindK3Panel(const TK3PanelControls& controls);
    void BindKX3Panel(const TKX3PanelControls& controls);
    void UnbindPanels();
    // The full panel closing: its controls let go at once (replies and panels share the main thread).
    void ForgetPanelControls() { UnbindPanels(); }
    const TK3PanelControls& K3Panel() const { return k3_; }
    const TKX3PanelControls& KX3Panel() const { return kx3_; }
    bool PanelBound() const { return panelBound_; }

    // The radio's display ("DS"): its text, the icons, and a timed tune ended once its time is up.
    void OnDisplayReply();
    void OnIconReply();          // "IC"
    void OnVfoBDisplayReply();   // "DB"
    void OnNoiseBlankerReply();  // "NL", while the full panel shows
    void OnRevisionReply();      // "RV"
    std::atomic<bool> NoiseBlankerOn{false}, ReceiveAntennaOn{false}, CwTuneOn{false}, NoiseReductionOn{false},
        NotchOn{false}, ManualNotch{false}, SubOn{false};
    std::atomic<bool> BSet{false}, TransmitIndicationOff{false}, DualPassband{false}, Qsk{false}, VoxA{false},
        VoxB{false}, VfosLinked{false}, Afx{false};

    // A panel button pressed: the flag inverted and its indicator shown; the radio's own state comes
    // back with its next reply.
    void ToggleXit();
    void ToggleRit();
    void ToggleNoiseBlanker();
    void ToggleAntenna();
    void TogglePreamp();
    void ToggleAttenuator();
    void ToggleReceiveAntenna();
    void ToggleTuner();
    void ToggleCwTune();
    void ToggleNoiseReduction();
    void ToggleNotch();
    void ToggleQsk();
    void ToggleVoxA();
    void ToggleAgc();
    void ToggleAgcFast();
    void ToggleAfx() { Afx = !Afx; }
    // Around a voice recording: VOX off (on) with "SWH09;" when it is on (off).
    void SetVoxOff();
    void SetVoxOn();
    // VFO A's lock turned over; VFO B's stays.
    void ToggleLock();
    bool VfoALocked() const { return LockState == 1 || LockState == 3; }
    bool VfoBLocked() const { return LockState == 2 || LockState == 3 || SubLock; }
    void SetMenuActive(bool on) { MenuActive = on; }

    // The K3 panel's information view, cut to the caller's buffer of size characters and its zero.
    std::string OptionsInfo() const;
    std::string RevisionInfo(char component) const;  // 'M', 'D', 'A', 'R', 'F'; "" for another letter
    std::string AutoInfoText() const;                 // "" outside modes 0..3
    void GetOptionsText(char* buffer, int size) const;
    void GetRevisionText(char component, char* buffer, int size) const;
    void GetAutoInfoText(char* buffer, int size) const;

    // The open panel's displays from the cache, after every dispatched reply (nothing without a panel).
    void RefreshDisplays();
    void ShowModeIndicators();
    void ShowIndicators();
    void ShowSplit();
    void ShowLockIcons();
    void ShowRitDisplay();
    void ShowXitDisplay();
    void ShowAgcDisplay();
    void ShowVoxDisplay();
    void ShowQskDisplay();
    void ShowVfoBDisplay();
    void ShowBandwidthDisplay();
    void ShowValues();
    // The value boxes the refresh writes; a panel clears one while the operator edits that value.
    enum TValueBox { AfGainBox, SubAfGainBox, RfGainBox, SubRfGainBox, KeySpeedBox, PowerBox, MonitorBox,
                     CompressionBox, MicGainBox, ValueBoxCount };
    std::array<bool, ValueBoxCount> ValueRefresh{true, true, true, true, true, true, true, true, true};
    std::atomic<int32_t> StepCeiling{1000000};
    bool MenuActive = false;
    std::string VfoBDisplayText;  // at most 9 characters
    std::string DspBlankerName, IfBlankerName;
    // Set by the K3 panel: its menu view shows the radio's display; its notch display shows the notch.
    bool MenuViewOn = false;
    bool NotchDisplayOn = false;

    // ---- panel support services ----
    void ApplyTabStops();
    void SetDefaultTabStops();
    void RequestSMeter() { Command("SM;", 0); }
    void RequestTransmitState() { Command("TQ;", 0); }
    void RequestBufferState() { Command("TB;", 0); }
    void RequestMicGain() { Command("MG;", 0); }
    void ReadTransmitState();
    void MakeSMeterText();
    void ShowSMeterBars();
    void ShowSMeterText();
    void ShowTransmitIndicator();
    void ShowTestModeIndicators();
    void ShowMicGain();
    void SetMicGain(int value);
    void ReadMicGain();
    void LeaveRadioMenu() { Command("MN255;", 0); }
    void SelectRadioMenu(const std::string& id);
    void RadioMenuUp() { Command("UP;", 0); }
    void RadioMenuDown() { Command("DN;", 0); }
    void DismissRadioMenu();
    void RequestOptionsAndRevisions();
    // "DS": the display's eight characters as text (16 at most), and a baud the display names.
    void ReadDisplayText();
    void ShowMenuDisplay();
    void ClearDisplayText() { DisplayText.clear(); }
    void ShowSwrText();
    void ShowSwrResult();
    // VFO A one paging step up or down (hertz); unchanged for a step or band outside the paging rules.
    int64_t PageFrequency(bool up) const;
    bool IsPaging() const { return Paging; }
    // The first quick memory of that number: VFO B, VFO A, mode and antenna.
    bool RecallQuickMemory(const std::string& number);
    void SelectAntenna(char antenna);
    void SetModeDigit(char digit);
    void ApplyPrefPower();
    void ApplyPrefPowerIfEnabled() {
        if (PrefPowerEnabled) ApplyPrefPower();
    }
    void SetMaintainMode(bool on) { MaintainMode = on; }
    double HoldTimeDays() const { return HoldTimeMs / 1000.0 / 86400.0; }
    int NoiseReductionSetting() const;
    std::string BandwidthText() const;
    void BandwidthDisplayText(char* buffer, int size) const;
    void RequestFullPanel() {
        if (!MoreShown) ShowMoreRequest = true;
    }
    void RequestMinimiseFullPanel() { MinimiseMoreRequest = true; }
    void RequestMinimiseSmallPanel() { MinimiseSmallMoreRequest = true; }
    void SetSmallSwrButton(TPanelControl* button) { SmallSwrButton = button; }
    void ForgetSmallPanelControls() {
        if (Model == ModelK3) SmallSwrButton = nullptr;
    }
    void UpdateMessageLayoutCode();
    void UpdateLogLayoutCode();
    void CountyNameText(char* buffer, int size) const;
    std::vector<std::string> CountyPhoneticsList() const;
    std::atomic<bool> Transmitting{false};
    std::atomic<int32_t> MicGain{0};
    std::string SMeterLevelText = "S0";
    std::atomic<bool> MinimiseMoreRequest{false}, MinimiseSmallMoreRequest{false};
    TPanelControl* SmallSwrButton = nullptr;

    // The antenna-controller button of VFO A's band and mode; a change is told to the operator.
    void CheckAntennaSwitch();
    int CurrentAntennaButton = 0;

    // ---- the settings dialog's store ----
    void ClearTabOrders();
    void SetTabOrderByCaption(const std::string& caption, int order);
    void StoreQuickMemory(const std::array<std::string, 6>& row);
    void StorePrefPower(int antenna, const std::string& mode, int watts);

    // ---- macros ----
    // The model's macro file in the folder, then its lines loaded (an empty file made when missing).
    void SetMacroFile(const std::string& directory);
    void LoadMacros();
    std::string MacroFile;

    // ---- restart files ----
    // The model's restart file in the folder (the module's own folder while the host has named none).
    void SetRestartFiles(const std::string& directory);
    // Every setting and record line, with or without a panel; a missing file is written with the
    // model's defaults first.
    void ReadRestartFile();
    bool WriteRestartFile();
    bool WriteDefaultRestartFile() const;
    void InstallDefaultTabStops() { SetDefaultTabStops(); }
    // The compact K3 panel's file: the settings, records and where the compact panel stood.
    void ReadSmallRestartFile();
    bool WriteSmallRestartFile();
    bool WriteDefaultSmallRestartFile() const;
    std::string SmallRestartFile;
    // Where a panel stood as it closed.
    void SetFullPanelBounds(int left, int top, int right, int bottom) { MoreBounds = TBounds{left, top, right, bottom}; }
    void SetSmallPanelPosition(int left, int top) {
        SmallMoreBounds.Left = left;
        SmallMoreBounds.Top = top;
    }
    // The files of a connect or of a new folder: restart file read, written back and read again,
    // knob and antenna-controller files read.
    void ReadFilesIn(const std::string& directory);
    std::string RestartFile;
    bool PrefPowerEnabled = false;
    int HoldTimeMs = 1000;
    int RitIncrementHz = 50;
    std::string PageStep = "5 KHz";
    struct TBounds {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
    };
    TBounds MoreBounds;

    // ---- knob and antenna-controller files ----
    // The files in the folder (the module's own folder while the host has named none).
    void SetKnobFile(const std::string& directory);
    void SetAntennaFile(const std::string& directory);
    void ReadKnobFile();
    bool WriteKnobFile() const;
    void ReadAntennaFile();
    bool WriteAntennaFile() const;

    // ---- key speed from the host ----
    // Only while the paddle follows the host's speed.
    void ChangePaddleSpeed(int wpm);
    void IncrementPaddleSpeed(int delta);

    // ---- tuning, SWR check, transmit and the split set-up ----
    void TurnOnSwrTuning();
    void TurnOffSwrTuning();
    void ToggleSwrTune();
    void StartSwrReading();
    // The SWR text, then the radio as it was before the check; a stop without a running check or
    // carrier sends nothing.
    void StopSwrReading(char* buffer, int32_t length);
    std::string SwrText() const;
    void ToggleTransmitReceive();
    void RunSplitMacro();
    // Tune time as a date-time span.
    double TuneTimeDays() const { return TuneSeconds / 86400.0; }

    // ---- the knob accessory on the radio's line ----
    void EnterKnobProgramming();
    void RequestKnobSettings();
    void ResetKnobToFactory();
    void ProgramKnobButton(int button, const std::string& text);
    void ProgramKnobTurn(bool normal, bool clockwise, const std::string& text);
    void LeaveKnobProgramming();

    // ---- band limits ----
    // "name,legal low,legal high,CW low,CW high,PH low,PH high,RY low,RY high" in kHz.
    void ApplyBandLimitLine(const std::string& text);
    int BandLowEdgeKhz(int vfo) const;
    int BandHighEdgeKhz(int vfo) const;
    int BandSpanKhz(int vfo) const { return BandHighEdgeKhz(vfo) - BandLowEdgeKhz(vfo); }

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
    bool PaddleTracksExternal = false;
    // The message engine (main thread; the host's listener reads the current message).
    std::string Messages[MessageSlots + 1];
    std::atomic<int32_t> CurrentMessage{-1};
    int NextPosition = 0;
    int PieceSize = 20;
    bool MessageRunning = false;
    int RepeatCountdown = -1;
    int RepeatDelay = 0;
    bool AutoRepeatOn = false;
    std::string RepeatText;
    std::string DirectText;
    bool KeyboardPending = false;
    bool KeyboardSendingOn = true;
    int32_t MessageStartEvent = -1, MessageEndEvent = -1;
    std::string VoiceMessageIds[4] = {"SendCQ", "SendCQ", "SendCQ", "SendCQ"};
    std::vector<std::string> Macros;
    // Names, logs and county from the host (main thread).
    std::string NamesFile, LogFile, DefaultLogFile;
    bool LogIsAdif = false;
    bool ShowFocMembers = false, ShowCwopMembers = false;
    int32_t LogRequestEvent = -1;
    std::string CountyCode, CountyName, CountyPhonetics;
    std::string KnobFile, AntennaFile;
    std::array<std::string, 12> KnobTexts;
    std::array<std::string, 10> AntennaButtonTexts;
    // Tuning and the SWR check (main thread).
    bool SwrCheckActive = false;
    bool TuneCarrierOn = false;
    double TuneStartTime = 0, TuneTimeSpan = 0;
    int SavedPower = 0;
    bool SavedAtu = false;
    std::atomic<bool> AtuOn{false};
    int TuneWatts = 30;
    int TuneSeconds = 5;
    // Panel state: the panels and the display manager read it, the host's exports set it.
    std::atomic<bool> MoreShown{false};
    std::atomic<bool> SmallMoreShown{false};
    std::atomic<bool> ShowMoreRequest{true}, ShowSmallMoreRequest{false};
    std::atomic<bool> TitleBarsChanged{false};
    // The clock box of the K2 and compact panels (off while the compact panel shows a tune's SWR).
    bool ClockShown = true;
    bool HideConfigPanel = false, HideClosePanel = true, HideSmallPanel = true, RemoveMoreCaption = false;
    bool EscapeKeyEnabled = false;
    bool KeyboardShown = false, LogGridShown = false, MsgButtonsShown = false;
    uint8_t MessageLayoutCode = 0, LogLayoutCode = 0;
    std::atomic<bool> Paging{false};
    // Set by the full panel while it is shown: the input focus to a VFO box ('A', 'B') or to the
    // paging knob.
    std::function<void(char letter)> FocusVfoDisplay;
    std::function<void()> FocusPagingKnob;
    void UpdateLayoutCodes() {
        UpdateMessageLayoutCode();
        UpdateLogLayoutCode();
    }
    void RequestSmallPanel() {
        if (!SmallMoreShown) ShowSmallMoreRequest = true;
    }
    std::string DisplayText;
    bool CwTuneIndicator = false;
    // Written on the main thread by the replies; texts the panels read there.
    std::string RadioIdText;
    std::string OptionsText;
    std::string FilterBandwidth, SubFilterBandwidth;
    std::string Revisions[5];  // MCU, DSP, AuxDSP, DVR, front panel
    int ReportedBaud = 0;
    // The radio's own records (main thread).
    TTabStopList TabStops;
    TBounds SmallMoreBounds;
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
    void SetTuneCarrierState(bool on);
    void SaveTuneState();
    void BypassAtu();
    void BeginTuneCarrier();
    void EndTuneCarrier();
    void RestoreRadioAfterTune();
    void SendKnobLine(const std::string& line);
    void MessageStep(int count);
    static bool Digits(const TReplyReader& r, int from, int to);
    static int Number(const TReplyReader& r, int from, int to);
    static std::string Padded(int value, int width);

    std::string K3SettingsText(bool voiceMessages);
    void ReadK3Records(const TStringList& lines);
    void ReadSmallEdges(const TStringList& lines);
    void ShowOffsetShapes(int offset);
    void GreyOffsetShapes();
    void EndTimedTune(TPanelControl* button);

    TReplyReader reply_;
    TTerminalReader terminal_;
    int madeForLevel_ = -1;
    uint32_t lastIcons_ = 0xFFFFFFFF;  // the four bytes of the last "IC" reply  // the S-meter level SMeterLevelText was made for
    TK3PanelControls k3_;
    TKX3PanelControls kx3_;
    bool panelBound_ = false;
    std::atomic<bool> terminalMode_{false};
    std::atomic<bool> pollingEnabled_{false};
    std::atomic<bool> pollerStarted_{false};
    std::atomic<int> pendingTries_{0};
    std::atomic<int> antennaNotice_{-1};
};

}  // namespace brantor

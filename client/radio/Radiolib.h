// The radio side as the application core owns it: the band table, the left and right radio, the
// radio models of the device list, and the binding of a side's radio driver file.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <ostream>
#include <string>
#include <vector>

#include "client/contesthost/BoundModule.h"
#include "platform/sys/Devicestartup.h"
#include "interfaces/RadioBinding.h"

// ---- bands ----

// The band (metres) whose edges hold hz, 0 outside the eleven amateur bands.
int BandOfFrequency(int64_t hz);
bool IsInAmateurBand(int64_t hz);
int BandLowEdgeHz(int band);
int BandHighEdgeHz(int band);
int BandStartKhz(int band);
// hz less its band's lower edge when that is at most 1 MHz, else 0.
int OffsetInBand(int64_t hz);
// The next band of the contest cycle 160, 80, 40, 20, 15, 10, 6, 2 (wrapping); 0 off the cycle.
int NextContestBand(int band, bool up);
// "CW" for the CW modes, "PH" for USB and LSB, "RY" for FSK, FSR and RTTY, else the name itself.
std::string ModeGroupOfName(const std::string& mode);

// One band's legal edges and operating limits in kHz (given in Hz at creation), with its quick-QSY
// frequencies (Hz) and the antennas that go with them.
struct TRadioBand {
    TRadioBand(std::string name, int64_t lowerHz, int64_t upperHz);
    std::string Name;  // "160M" .. "2M"
    int FccMin = 0, FccMax = 0;
    int OpMinCW = 0, OpMaxCW = 0;
    int OpMinPH = 0, OpMaxPH = 0;
    int OpMinRY = 0, OpMaxRY = 0;
    int CwQsyHz = 0, PhQsyHz = 0;
    int CwAntenna = 1, PhAntenna = 1;

    const std::string& GetName() const { return Name; }
    bool HasName(const std::string& name) const;
    bool HasNumber(int band) const;
    std::string LimitsText(int length = 99) const;
    // Up to eight comma-separated numbers in the order of LimitsText; missing ones keep their limit.
    void SetLimitsFromText(const std::string& text);
    // Eight decimal texts; the six operating limits are then clamped into the edges.
    void SetLimits(const std::vector<std::string>& limits);
    int LowerLimitForGroup(const std::string& group) const;  // Hz
    int UpperLimitForGroup(const std::string& group) const;
    // "band,cw freq,cw antenna,ph freq,ph antenna" with dotted frequencies.
    void SetQsyFromText(const std::string& text);
    void SetQsy(const std::string& cwHz, const std::string& cwAntenna, const std::string& phHz,
                const std::string& phAntenna);
    int QsyFrequencyForMode(const std::string& mode) const;
    int OtherModeQsyFrequency(int64_t hz) const;
    std::string QsyDataLine(int length = 50) const;  // "QSY_DATA=..."
    void WriteBandLimitLine(std::ostream& out) const;  // "BANDLIMIT=...", no line end
};

// The eleven bands with every limit at the band's edges.
std::vector<TRadioBand> StandardRadioBands();

// One VFO memory: up to 4 characters of label and a frequency.
struct TVFOMemory {
    explicit TVFOMemory(const std::string& text);
    std::string Label;
    int Frequency = 0;
    std::string Text(int length = 14) const;
};

class TRadioLib;

// One radio side as the main program sees it. The side's listener thread stores the driver's
// answers while the main thread reads them: each such value is one atomic.
class TRadio {
public:
    explicit TRadio(int side);
    ~TRadio();
    TRadio(const TRadio&) = delete;
    TRadio& operator=(const TRadio&) = delete;

    int Side() const { return side_; }
    // The commands that make a driver pause (tuning, mode, keyer speed, keying, read-backs) of a radio
    // connected with a listener's event go to the driver in order on the radio's own command thread,
    // never on the caller's; a radio without a listener (event -1) takes them at once. Waits until the
    // commands asked so far have gone to the driver (serving hand-overs to the main thread meanwhile).
    void WaitForCommands();
    // How the main thread waits for a radio's connect, its disconnect and its pending commands: the
    // window installs a wait that runs its loop (it keeps painting and taking keys) until done()
    // answers true. Without one the main thread waits serving hand-overs only.
    using TMainThreadWait = std::function<void(const std::function<bool()>& done)>;
    static void SetMainThreadWait(TMainThreadWait wait);
    // The waits that run the window's loop are those of the operator's own connects and disconnects
    // (the ports dialog, the reconnect of a lost radio), made inside one of these; every other connect
    // waits as before, so nothing of the window runs between a radio's making and its restored values.
    class TLoopWaitScope {
    public:
        TLoopWaitScope();
        ~TLoopWaitScope();
        TLoopWaitScope(const TLoopWaitScope&) = delete;
        TLoopWaitScope& operator=(const TLoopWaitScope&) = delete;
    };
    // Whether a connect of this radio is under way (its driver's start-up queries still running).
    bool Connecting() const { return connecting_.load(); }
    // Back to a new radio object of the model and driver: defaults, no binding (the old one is
    // disconnected first).
    void Recreate(const std::string& model, const std::string& driverPath);
    bool Exists() const { return exists_.load(); }

    // 0 connected, 1 no binding could be made, 2 the binding did not connect.
    int Connect(const std::string& settings, int32_t event, const std::string& port);
    void Disconnect();
    TRadioLib* Binding() const { return lib_.get(); }
    // The radio exists and its driver file is loaded.
    bool IsConnected() const { return connected_.load(); }
    void SetConnected(bool on) {
        connected_.store(on);
        if (on) exists_.store(true);
    }
    bool IsLogging() const { return logging_.load(); }
    void SetLogging(bool on) {
        logging_.store(on);
        if (on) exists_.store(true);
    }

    int64_t Frequency() const { return frequencyHz_.load(); }
    // Tunes the radio when bound; without a binding the value is only stored.
    void SetFrequency(int64_t hz);
    void SetStoredFrequency(int64_t hz) { frequencyHz_.store(hz); }
    int LowerModeLimit(int64_t hz) const { return ModeLimit(hz, false); }
    int UpperModeLimit(int64_t hz) const { return ModeLimit(hz, true); }
    int GetLowerLimit() const { return lowerLimit_.load(); }
    int GetUpperLimit() const { return upperLimit_.load(); }

    // Main thread: the driver's cached frequency and mode, taken now rather than when the listener
    // next reads them; true when either changed.
    bool TakeLastReport();
    // Listener thread: the driver's cached values.
    void Refresh();
    void RefreshMode();
    void RefreshKeyerSpeed();
    bool ReadFrequency();
    bool ReadMode();
    void PollFrequencyAndMode();
    int SecondsSinceLastResponse();

    // The mode name at the mode index ("None" off the list), at most 5 characters; a mode set by name
    // on a radio without a driver list is kept as that name.
    std::string Mode() const;
    std::string GetModeName() const { return Mode(); }
    void SetMode(const std::string& mode);
    std::string ModeGroup() const { return ModeGroupOfName(Mode()); }
    std::string GetModeGroup() const { return ModeGroup(); }
    int ModeIndex() const { return modeIndex_.load(); }
    void SetModeIndex(int index) { modeIndex_.store(index); }
    void ChangeMode(int index);
    // The RIT commands, which a driver may follow with a pause (as the TS-480 does): false without a
    // binding. They go on the command thread, so that what follows (the ending after a QSO) waits for
    // none of it.
    bool ClearRit();
    bool MoveRit(bool up);
    void SetBaudRate(const std::string& baud);
    std::vector<std::string> GetModeNames() const;
    int GetBand() const { return BandOfFrequency(Frequency()); }
    // "14.025.300"; "Too large" from 1 GHz on.
    std::string FormatFrequency() const;

    bool IsManuallyTracked() const { return manual_.load(); }
    void BeginManualTracking() { manual_.store(true); }
    void EndManualTracking() { manual_.store(false); }
    bool IsPollingSuspended() const { return pollingSuspended_.load(); }
    void SetPollingSuspended(bool on) { pollingSuspended_.store(on); }
    // The pause before each read of the radio (its read-backs and the health check's polls).
    int ReadDelayMs = 250;
    // Tests hold the pauses themselves: each pause of every radio calls pause(ms) instead of sleeping
    // (empty: real pauses again). Called on the thread that pauses.
    static void SetReadPauseForTests(std::function<void(int ms)> pause);

    bool RitOn() const { return ritOn_.load(); }
    bool XitOn() const { return xitOn_.load(); }
    int RitOffset() const { return ritOffset_.load(); }
    int XitOffset() const { return xitOffset_.load(); }
    bool SupportsRitAtConnect() const { return supportsRit_; }
    bool SupportsXitAtConnect() const { return supportsXit_; }
    bool SupportsSwrAtConnect() const { return supportsSwr_; }

    const std::string& Model() const { return model_; }
    const std::string& DriverPath() const { return driverPath_; }
    std::string LineCode = "NRND";
    int TuneStep = 100;

    // Internal keyer.
    int KeyerSpeed() const { return keyerSpeed_.load(); }
    void ChangePaddleSpeed(int wpm);
    uint64_t PaddleSpeedRequests() const { return paddleSpeedTicket_.load(); }  // how many speeds were asked
    void IncrementPaddleSpeed(int amount);
    // A driver without a keyer (or voice memories) of its own sends nothing: the first attempt of a
    // connection is told once through KeyerNotice (a status line), never a box per message.
    void SendMorseMessage(const std::string& text);
    bool HasMorseKeyer() const;
    std::function<void(int side, const std::string& text)> KeyerNotice;
    void SendVoiceMessage(const std::string& name);
    // Only the models that take text (K3, K2, KX3, TS-480): auto-repeat while auto-CQ is on.
    void SendCQMessage(const std::string& first, const std::string& second);
    void StopAutoRepeat();
    void SetPreviousMessage(const std::string& text);
    void ResendPreviousMessage();
    int CallExchangeDelayTime() const;

    bool AutoCQ = false;
    int AutoCQDelayMs = 5000;
    bool ResumeAutoCQOnQso = false, ResumeAutoCQOnCountyChange = false;
    double CallExchangeDelay = 0.5;
    void SetAutoCQDelaySeconds(double seconds) { AutoCQDelayMs = static_cast<int>(seconds * 1000); }

    std::vector<TVFOMemory> VfoMemories;
    void StoreVfoMemories();
    void LoadVfoMemories();

    std::vector<TRadioBand> Bands;
    // The application core's limits of the band with this number's name.
    void ApplyBandLimits(const TRadioBand& band);
    void SetBandLimitsPath(const std::string& path);
    // The side's keys of the radio restart file; false (after a message) on a bad number.
    bool ReadRestartFile(const std::string& path);

private:
    int ModeLimit(int64_t hz, bool upper) const;
    void RecomputeLimits(int64_t hz);
    // On the command thread when the radio has one, else here and now.
    void Run(std::function<void(TRadioLib&, int side)> command);
    class TCommandThread;
    std::unique_ptr<TCommandThread> commands_;
    std::unique_ptr<TCommandThread> polls_;  // the health check's polls, beside the commands
    std::atomic<bool> queued_{false};
    std::atomic<bool> pollQueued_{false};  // a poll waits on the command thread: no second one is asked
    std::atomic<bool> connecting_{false};
    int side_;
    std::atomic<bool> exists_{false};
    std::atomic<bool> connected_{false};
    std::atomic<bool> logging_{false};
    std::atomic<bool> manual_{false};
    std::atomic<bool> pollingSuspended_{true};
    std::atomic<bool> keyerNoticeGiven_{false}, voiceNoticeGiven_{false};
    std::atomic<int64_t> frequencyHz_{14030};
    std::atomic<int> ritOffset_{0}, xitOffset_{0};
    std::atomic<bool> ritOn_{false}, xitOn_{false};
    std::atomic<int> lowerLimit_{0}, upperLimit_{0};
    std::atomic<int> modeIndex_{0};
    std::atomic<int> keyerSpeed_{30};
    std::atomic<uint64_t> paddleSpeedTicket_{0};  // the newest speed asked of the radio's keyer
    bool supportsRit_ = false, supportsXit_ = false, supportsSwr_ = false;
    std::string model_, driverPath_, bandLimitsPath_, previousMessage_;
    mutable std::mutex modeLock_;
    std::vector<std::string> modeNames_;
    std::string typedMode_;
    // The listener and the poll read through the binding while the main thread connects or
    // disconnects it: the binding is published whole once connected and taken away under this lock,
    // which the readers share, so that a poll in a driver's pause holds up no listener.
    mutable std::shared_mutex libLock_;
    std::unique_ptr<TRadioLib> lib_;
};

// A call of the host into a driver that runs the driver's own windows (a dialog's loop, a panel, the
// about box): while one runs, the driver's code is on the main thread's stack, so no radio may be
// disconnected and no driver unloaded. Main thread only.
class TDriverWindowCall {
public:
    TDriverWindowCall();
    ~TDriverWindowCall();
    TDriverWindowCall(const TDriverWindowCall&) = delete;
    TDriverWindowCall& operator=(const TDriverWindowCall&) = delete;
    // Whether such a call is under way.
    static bool Running();
    // fn runs when the last such call has ended (at once when none runs); the caller queues what must
    // not run inside the ending call's frames.
    static void WhenEnded(std::function<void()> fn);
};

// The left (1) and right (2) radio, which of them is the logging radio, and the two-radio rule.
class TRadioPair {
public:
    TRadio Left{1};
    TRadio Right{2};
    TRadio* GetRadio(int side);
    const TRadio* GetRadio(int side) const;
    // A side's radio object when it exists.
    TRadio* Existing(int side);
    const TRadio* Existing(int side) const;

    int Connect(int side, const std::string& model, const std::string& driverPath, const std::string& settings,
                int32_t event, const std::string& port);
    void Disconnect(int side);
    // 0 none, 1 left, 2 right (3 only when both were marked from outside the pair).
    int GetLoggingRadio() const;
    bool SetLoggingRadio(int side);
    bool IsConnected(int side) const;
    int GetStatus(int side) const;
    // "PH"/"CW"/"RY"/name of the logging radio's mode; "None" when no radio is logging.
    std::string GetLoggingRadioModeGroup() const;

    // False when the other radio's last frequency is 100 kHz or less away, or the side has no radio.
    bool SetFrequency(int side, int64_t hz);
    // To the band keeping the offset; an offset that would leave the band is clamped to its edges.
    bool ChangeBand(int side, int band);
    bool GoToLowerLimit(int side);
    bool GoToUpperLimit(int side);
    bool SetStoredFrequency(int side, int64_t hz);

    int64_t GetFrequency(int side) const;
    std::string GetFrequencyText(int side) const;  // "Idle ..." without a radio
    int GetBand(int side) const;
    int GetLoggingRadioBand() const;
    int GetModeIndex(int side) const;
    std::string GetModeName(int side) const;
    std::string GetModeGroup(int side) const;
    std::vector<std::string> GetModeNames(int side) const;
    void ChangeMode(int side, int index);  // 3: both
    void SetBaudRate(int side, const std::string& baud);
    bool ReadFrequency(int side);
    bool ReadMode(int side);
    void PollFrequencyAndMode(int side);
    int SecondsSinceLastResponse(int side);
    void SetPollingSuspended(int side, bool on);
    void Refresh(int side);
    void RefreshMode(int side);
    bool TakeLastReport(int side);
    void RefreshKeyerSpeed(int side);
    void BeginManualTracking(int side);
    void EndManualTracking(int side);
    std::string GetLineCode(int side) const;
    void SetLineCode(int side, const std::string& code);

    void SendCQMessage(const std::string& first, const std::string& second);
    void StopAutoRepeat();
    void SetBandLimitsPath(const std::string& path);
    void UpdateBandLimits();
    void ApplyBandLimits(int side, const TRadioBand& band);  // other sides: both
    void SetCenteredFormsInfo(bool centered, int left, int right, int top, int bottom);
    void SetEndTimes(const std::string& first, const std::string& second);
    void SetStartTime(const std::string& start);
    void SetCurrentCounty(const std::string& code, const std::string& name, const std::string& text);
    void SetAutoCQ(int side, bool on);  // sides other than 1 and 2: both
    void SetAutoCQDelaySeconds(int side, double seconds);
    void SetCallExchangeDelay(int side, double wordSpaces);
    void SetResumeAutoCQOnQso(int side, bool on);
    void SetResumeAutoCQOnCountyChange(int side, bool on);
    bool ReadRestartFile(int side, const std::string& path);
    void StoreVfoMemories(int side);
    void LoadVfoMemories(int side);
    std::vector<TVFOMemory>* GetVfoMemories(int side);

    // The side's cached RIT and XIT, and the driver functions of a side (false, 0 or nothing without
    // a bound radio on that side).
    bool IsRitOn(int side) const;
    bool IsXitOn(int side) const;
    int GetRitOffset(int side) const;
    bool ClearRit(int side);
    bool ClearLoggingRadioRit() { return ClearRit(GetLoggingRadio()); }
    bool MoveRitUp(int side);
    bool MoveRitDown(int side);
    bool MoveRfGainUp(int side);
    bool MoveRfGainDown(int side);
    bool SetRitStatus(int side, bool on);
    bool ReadRitStatus(int side);
    bool SetXitStatus(int side, bool on);
    bool ReadXitStatus(int side);
    void ToggleSwrTune(int side);
    void ToggleXmitRcv(int side);
    void ChangeAfGain(int side, bool up);
    bool SupportsRit(int side);
    bool SupportsXit(int side);
    bool SupportsSwr(int side);
    bool ShowMoreControls(int side);
    bool ShowSmallMoreControls(int side);
    bool SupportsMoreControls(int side);
    bool SupportsSmallMoreControls(int side);
    bool StartSwrCheck(int side);
    std::string StopSwrCheck(int side, int length);
    bool RadioIsPaging(int side);
    bool SetRadioFocusToPaging(int side);
    bool ShowTitleBars(int side);
    bool ShowPigKnobConfig(int side);
    bool ShowAntControllerConfig(int side);
    int GetKeyerSpeed(int side) const;
    bool HasKeyerSpeed(int side);
    // The side's driver can send Morse text with the radio's own keyer.
    bool HasMorseKeyer(int side);
    bool SupportsVoiceKeyer(int side);
    bool HasPigKnobConfig(int side);
    bool HasAntControllerConfig(int side);
    void SetKeyerSpeed(int side, int wpm);
    void IncrementPaddleSpeed(int side, int amount);
    void SendMorseMessage(int side, const std::string& text);
    void SendVoiceMessage(int side, const std::string& name);
    void SetPreviousMessage(int side, const std::string& text);
    void ResendPreviousMessage(int side);
    bool IsAutoCQOn(int side) const;
    bool IsResumeAutoCQOnQso(int side) const;
    bool IsResumeAutoCQOnCountyChange(int side) const;
    int GetAutoCQDelay(int side) const;
    int GetCallExchangeDelayTime(int side) const;

private:
    template <class F>
    void Both(int side, F f);
    // The bound driver of a side's radio; nullptr without one.
    TRadioLib* Lib(int side);
};

// The line of a device model among a kind's lines: the line whose model field is the model (any
// case) first, else the first line that contains it. Empty when none.
std::string FindModelLine(const TStringList& lines, const std::string& model);
// A device line's driver file: its second field with ".dll" behind it when missing; "" without one.
std::string DriverFileOfLine(const std::string& line);

class TRadioStartup : public TDeviceStartup {
public:
    TRadioStartup() : TDeviceStartup("RADIO", "Could not open the radios file") {}
    std::string FindRadioLine(const std::string& model) const;
    // The driver file of the model's line (".dll" added when missing); false without a line.
    bool FindDriverFile(const std::string& model, std::string& file) const;
    // model,driver,baud,data bits,stop bits,parity,seventh field with the baud choice ("DEFAULT":
    // the line's own); false without a line of seven fields.
    bool BuildSettingsText(const std::string& model, const std::string& baudChoice, std::string& text,
                           int length = 59) const;
};

class TRadioPairStartup {
public:
    TRadioStartup Left;
    TRadioStartup Right;
    // Both sides read the list; the answer is the right side's.
    bool ReadDevicesFile(const std::string& path);
    void ScanSerialPorts();
    void WriteInfo(std::ostream& out) const;
    bool FindDriverFile(const std::string& model, std::string& file) const { return Left.FindDriverFile(model, file); }
    bool BuildSettingsText(const std::string& model, const std::string& baud, std::string& text, int length = 59) const {
        return Left.BuildSettingsText(model, baud, text, length);
    }
};

// ---- the radio driver binding of one side ----

struct TRadioLibTexts {
    static constexpr const char* LoadFailure = "Failure loading the RadioLib";
    static constexpr const char* NotLoaded = "Must first load DLL library";
};

// The driver file of a device list line, inside the Devices folder: "" for a name that is not a
// bare file name (a folder part, "..", an absolute path), which is never loaded.
std::string RadioDriverPath(const std::string& devicesFolder, const std::string& driverFile);

// One radio side's binding of its driver file. Every wrapper tests its entry first; a missing
// export shows its message (handed to the main thread when a listener thread asked) and answers
// neutrally. Getters that listener threads call only read the driver's cached values.
class TRadioLib : public TBoundModule<tovra::interfaces::TRadioBinding, TRadioLibTexts> {
public:
    using TRadioBinding = tovra::interfaces::TRadioBinding;
    static constexpr int VfoMemoryLength = 14;
    static constexpr int ModeNameLength = 9;
    static constexpr int AutoRepeatTextLength = 51;

    explicit TRadioLib(const std::string& driverPath);

    std::string BandLimitsPath;  // the radio restart file, for UPDATEBANDLIMITS

    // Loads, connects the side (CONNECTRADIO with the settings, the event and the port) and gives the
    // driver its directory. False, after its message, when the file did not load or has no
    // CONNECTRADIO; the model is not the driver's business.
    bool ConnectRadio(int radio, const std::string& model, const std::string& settings, int32_t event,
                      const std::string& port);
    void DisconnectRadio(int radio);
    // The driver path as loaded: ".dll" behind a path without one (any case).
    const std::string& DriverPath() const { return driverPath_; }
    // The folder part of the driver path: up to its last separator, the whole path without one.
    std::string DriverDirectory() const;

    void StoreVfoMemory(int radio, const std::string& memory);
    // The driver's memories as their texts ("USB,14250"); empty when either export is missing.
    std::vector<std::string> GetVfoMemories(int radio);
    std::vector<std::string> GetModeNames(int radio);

    void ChangeFrequency(int radio, int32_t hz);
    void ChangePaddleSpeed(int radio, int32_t wpm);
    void IncrementPaddleSpeed(int radio, int32_t amount);
    void SendMorseMessage(int radio, const std::string& text);
    void SendVoiceMessage(int radio, const std::string& message);
    void SendAutoRepeatMessage(int radio, const std::string& first, const std::string& second, int32_t delayMs);
    void StopAutoRepeatMessage(int radio);
    int32_t GetFrequency(int radio);
    bool ReadFrequency(int radio);
    int32_t GetRitFreq(int radio);
    int32_t GetXitFreq(int radio);
    bool GetRitIsOn(int radio);
    bool GetXitIsOn(int radio);
    bool ClearRitFreq(int radio);
    bool MoveRitFreqUp(int radio);
    bool MoveRitFreqDown(int radio);
    bool SetRitStatus(int radio, bool on);
    bool ReadRitStatus(int radio);
    bool SetXitStatus(int radio, bool on);
    bool ReadXitStatus(int radio);
    bool MoveRfGainUp(int radio);
    bool MoveRfGainDown(int radio);
    void ToggleSwrTune(int radio);
    void ToggleXmitRcv(int radio);
    void ChangeAfGain(int radio, bool up);
    void SetBaudRate(int radio, const std::string& baud);
    void ChangeMode(int radio, int32_t modeIndex);
    bool ReadMode(int radio);
    int32_t GetMode(int radio);
    int32_t GetKeyerSpeed(int radio);
    bool HasKeyerSpeed() const { return Has(TRadioBinding::kGETKEYERSPEED); }
    bool HasMorseMessage() const { return Has(TRadioBinding::kSENDMORSEMESSAGE); }
    bool HasVoiceMessage() const { return Has(TRadioBinding::kSENDVOICEMESSAGE); }
    // Voice memories: whether the driver has the query at all, and the text of its absence.
    bool HasVoiceKeyerQuery() const { return Has(TRadioBinding::kSUPPORTSVOICEKEYER); }
    void ShowMoreControls(int radio);
    void ShowSmallMoreControls(int radio);
    void StartSwrCheck(int radio);
    // The result text, at most length characters, into buffer (length + 1 bytes); empty first.
    void StopSwrCheck(int radio, char* buffer, int32_t length);
    bool SupportsMoreControls(int radio);
    bool SupportsSmallMoreControls();
    void SetEndTimes(const std::string& firstEnd, const std::string& secondEnd);
    void SetStartTime(const std::string& start);
    bool RadioIsPaging(int radio);
    void SetRadioFocusToPaging(int radio);
    bool PortConnectsToRadio();
    bool SupportsRit();
    bool SupportsSwr();
    bool SupportsXit();
    bool SupportsVoiceKeyer(int radio);
    void SetCurrentCounty(const std::string& code, const std::string& name, const std::string& text);
    void UpdateBandLimits();
    int32_t GetSecSinceLastResponse(int radio);
    void SetCenteredFormsInfo(bool centered, int32_t left, int32_t right, int32_t top, int32_t bottom);
    void ShowTitleBars(int radio);
    void ShowPigKnobConfig(int side);
    void ShowAntControllerConfig(int side);
    bool HasPigKnobConfig() const { return Has(TRadioBinding::kSHOWPIGKNOBCONFIG); }
    bool HasAntControllerConfig() const { return Has(TRadioBinding::kSHOWANTCONTROLLERCONFIG); }

private:
    bool Has(int index) const { return calls_.Has(index); }
    bool Command(void (TRadioBinding::*call)(int32_t), int index, int radio);
    template <class T>
    T Value(void (TRadioBinding::*call)(int32_t, T*), int radio, T start);
    bool Flag(void (TRadioBinding::*call)(uint8_t*));
    std::vector<std::string> List(void (TRadioBinding::*count)(int32_t, int32_t*),
                                  void (TRadioBinding::*item)(int32_t, int32_t, char*, int32_t), int countIndex,
                                  int itemIndex, int radio, int32_t length);
    std::string driverPath_;
    TRadioBinding& calls_;
};

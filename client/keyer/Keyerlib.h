// The keyer side as the application core owns it: the binding of a keyer driver module, the left and
// right keyer with their settings and restart file, the keyer pair that chooses the sending keyer, and
// the keyer models of the device list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/contesthost/BoundModule.h"
#include "platform/sys/Devicestartup.h"
#include "interfaces/KeyerBinding.h"
#include "platform/core/TStringList.h"

// ---- the binding of one keyer driver module ----

struct TKeyerLibTexts {
    static constexpr const char* LoadFailure = "Failure loading the KeyerLib";
    static constexpr const char* NotLoaded = "Must first load DLL library";
};

// The part of a path before its last separator ("\" or "/"); the whole path when it has none.
std::string DirectoryOfPath(const std::string& path);

// One loaded keyer driver module. Every wrapper tests its entry first; a missing function is reported
// with its message only when it is needed, and answers neutrally.
class TKeyerLib : public TBoundModule<tovra::interfaces::TKeyerBinding, TKeyerLibTexts> {
public:
    using TKeyerBinding = tovra::interfaces::TKeyerBinding;

    explicit TKeyerLib(const std::string& modulePath);

    // Loads the module and connects the keyer (CONNECTKEYER, then SETKEYERDIRECTORY with the module's
    // folder). False, after its message, when the module did not load or has no CONNECTKEYER; the
    // model is not the driver's business.
    bool Connect(int keyer, const std::string& model, const std::string& settings, int32_t event,
                 const std::string& port);
    // DISCONNECTKEYER and unloading; a module without DISCONNECTKEYER stays loaded.
    void Disconnect(int keyer);
    // The driver's description of the keyer's port, at most length characters (buffer: length + 1).
    void GetPortInfo(int keyer, char* buffer, int32_t length);
    void ChangeSpeed(int keyer, int speed);
    // Only sendable characters go out, each queued with APPENDCHARTOBUFFER; the whole text, however
    // long. A driver without SENDMSG sends no texts.
    void SendText(int keyer, const std::string& text);
    // Both texts pass the sendable-character filter; nothing happens without SENDAUTOREPEATMSG.
    void SendAutoRepeatText(int keyer, const std::string& leadText, const std::string& text, int delayMs);
    void StopMessage(int keyer);
    void StopAutoRepeat(int keyer);
    void AppendChar(int keyer, char character);
    int GetSpeed(int keyer);
    bool SupportsTune();
    bool SupportsAppendChar();
    bool SupportsAutoRepeat();
    void SetTuneSeconds(int seconds);
    void IssueTune(int keyer);
    void ShowMoreControls(int keyer);

    // The module's path as given, ".dll" behind a name without one (any case).
    const std::string& Path() const { return path_; }

private:
    bool Has(int index) { return Calls().Has(index); }
    bool Flag(void (TKeyerBinding::*call)(uint8_t*));
    static bool ValidKeyer(int keyer);
    std::string path_;
};

// ---- one keyer side ----

class TKeyer {
public:
    static constexpr int PreviousMessageLength = 100;
    static constexpr const char* DefaultRtsDtr = "PRND";

    TKeyer(int keyerNumber, const std::string& model, const std::string& modulePath);
    ~TKeyer();  // frees the binding without disconnecting it
    TKeyer(const TKeyer&) = delete;
    TKeyer& operator=(const TKeyer&) = delete;

    // 0 connected, 1 no binding could be made, 2 loading or connecting failed (the binding stays).
    int Connect(const std::string& settings, int32_t event, const std::string& port);
    void Disconnect();
    bool IsLoaded() const { return lib_ && lib_->Loaded(); }
    bool HasBinding() const { return lib_ != nullptr; }

    void SendText(const std::string& text);
    void SendCQ(const std::string& leadText, const std::string& text);
    void StopAutoRepeat();
    void StopMessage();
    void AppendChar(char character);
    void SetPreviousMessage(const std::string& text);
    void SendPreviousMessage();

    void SetSpeed(int speed);
    void SetToPresetSpeed() { SetSpeed(presetSpeed_); }
    void SetToMaxSpeed() { SetSpeed(maxSpeed_); }
    void SetToMinSpeed() { SetSpeed(minSpeed_); }
    void IncrementSpeed();
    void DecrementSpeed();
    int ReadSpeed();

    bool SupportsTune() { return lib_ && lib_->SupportsTune(); }
    bool SupportsAppendChar() { return lib_ && lib_->SupportsAppendChar(); }
    void SetTuneSeconds(int seconds);
    void IssueTune();
    void GetPortInfo(char* buffer, int32_t length);
    void ShowMoreControls();

    void SetAutoCQDelaySeconds(float seconds) { autoCQDelay_ = static_cast<int>(seconds * 1000.0f); }
    bool IsFarFromCQFrequency(int64_t hz) const;
    bool IsOffCQFrequency(int64_t hz) const;
    // The side's keys of the keyer restart file; a file that can't be read changes nothing.
    void ReadRestartSettings(const std::string& path);

    int KeyerNumber() const { return number_; }
    const std::string& Model() const { return model_; }
    const std::string& ModulePath() const { return modulePath_; }
    const std::string& PreviousMessage() const { return previousMessage_; }
    bool IsAutoRepeatRunning() const { return autoRepeatRunning_; }

    int GetSpeed() const { return speed_; }
    int GetPresetSpeed() const { return presetSpeed_; }
    int GetMaxSpeed() const { return maxSpeed_; }
    int GetMinSpeed() const { return minSpeed_; }
    int GetSpeedStep() const { return speedStep_; }
    int GetWeight() const { return weight_; }
    int GetMaxWeight() const { return maxWeight_; }
    int GetMinWeight() const { return minWeight_; }
    int GetWeightStep() const { return weightStep_; }
    bool IsAutoCQOn() const { return autoCQ_; }
    int GetAutoCQDelay() const { return autoCQDelay_; }
    bool GetResumeAutoCQAfterQso() const { return resumeAfterQso_; }
    bool GetResumeAutoCQAfterCountyChange() const { return resumeAfterCountyChange_; }
    bool IsCQFrequencyHeld() const { return cqFrequencyHeld_; }
    int64_t GetCQFrequency() const { return cqFrequency_; }
    const std::string& GetRtsDtr() const { return rtsDtr_; }

    void SetPresetSpeed(int v) { presetSpeed_ = v; }
    void SetMaxSpeed(int v) { maxSpeed_ = v; }
    void SetMinSpeed(int v) { minSpeed_ = v; }
    void SetSpeedStep(int v) { speedStep_ = v; }
    void SetWeight(int v) { weight_ = v; }
    void SetMaxWeight(int v) { maxWeight_ = v; }
    void SetMinWeight(int v) { minWeight_ = v; }
    void SetWeightStep(int v) { weightStep_ = v; }
    void SetAutoCQ(bool on) { autoCQ_ = on; }
    void SetAutoCQDelay(int ms) { autoCQDelay_ = ms; }
    void SetResumeAutoCQAfterQso(bool on) { resumeAfterQso_ = on; }
    void SetResumeAutoCQAfterCountyChange(bool on) { resumeAfterCountyChange_ = on; }
    void SetCQFrequencyHeld(bool on) { cqFrequencyHeld_ = on; }
    void SetCQFrequency(int64_t hz) { cqFrequency_ = hz; }
    void SetRtsDtr(const std::string& code);

    // The stored speed alone, as the restart file gives it; the driver is not told.
    void SetStoredSpeed(int v) { speed_ = v; }

private:
    // The speed within the keyer's range.
    int Clamped(int speed) const;
    void StepSpeed(int target);

    int number_;
    int speed_ = 30, presetSpeed_ = 30, maxSpeed_ = 40, minSpeed_ = 20, speedStep_ = 1;
    int weight_ = 0, maxWeight_ = 0, minWeight_ = 0, weightStep_ = 0;
    bool autoCQ_ = false;
    int autoCQDelay_ = 5000;
    bool autoRepeatRunning_ = false;
    bool resumeAfterQso_ = false, resumeAfterCountyChange_ = false;
    std::string modulePath_, model_, previousMessage_;
    bool cqFrequencyHeld_ = false;
    int64_t cqFrequency_ = 0;
    std::unique_ptr<TKeyerLib> lib_;
    std::string rtsDtr_ = DefaultRtsDtr;
};

// ---- the keyer restart file ----

// The whole keyer restart file for the two sides (nullptr: no keyer on that side this run). A side
// without a keyer keeps the values the previous file held for it, or the defaults when it had none.
std::string KeyerRestartText(const TKeyer* left, const TKeyer* right, const std::string& previousText);

// ---- the left and right keyer ----

class TKeyerPair {
public:
    TKeyerPair() = default;
    ~TKeyerPair();  // frees both keyers without disconnecting them
    TKeyerPair(const TKeyerPair&) = delete;
    TKeyerPair& operator=(const TKeyerPair&) = delete;

    // Side 1 or 2: disconnects and replaces the side's keyer, then connects the new one. The connect
    // result (0, 1 or 2 as TKeyer::Connect); -1 for other sides.
    int CreateKeyer(int side, const std::string& model, const std::string& modulePath, const std::string& settings,
                    int32_t event, const std::string& port);
    TKeyer* GetKeyer(int side) const;
    bool HasKeyer(int side) const { return GetKeyer(side) != nullptr; }
    bool IsKeyerConnected(int side) const;
    void DisconnectKeyer(int side);

    int GetActiveKeyer() const { return active_; }
    bool SetActiveKeyer(int side);
    bool ToggleActiveKeyer();

    void SetKeyingEnabledByServer(bool on) { enabledByServer_ = on; }
    void SetPortTestKeying(bool on) { portTestKeying_ = on; }
    bool KeyingAllowed() const { return enabledByServer_ || portTestKeying_; }

    void SendText(int side, const std::string& text);
    void SendCQ(const std::string& leadText, const std::string& text);
    void AppendChar(int side, char character);
    void SetPreviousMessage(int side, const std::string& text);
    void SendPreviousMessage(int side);
    void StopMessage();
    void StopAutoRepeat();

    // Side 1, 2, or 3 for both; other values do nothing.
    void SetSpeed(int side, int speed);
    void SetToPresetSpeed(int side);
    void SetToMaxSpeed(int side);
    void SetToMinSpeed(int side);
    void IncrementSpeed(int side);
    void DecrementSpeed(int side);
    void SetTuneSeconds(int side, int seconds);

    void IssueTune(int side);
    void ShowMoreControls(int side);
    void GetPortInfo(int side, char* buffer, int32_t length);
    void ReadRestartSettings(int side, const std::string& path);
    void GetRtsDtr(int side, char* buffer);  // 5 characters and a terminator

    // Getters: side 1 or 2 with a keyer, else the default.
    int ReadSpeed(int side);
    int GetSpeed(int side) const;
    int GetPresetSpeed(int side) const;
    int GetMaxSpeed(int side) const;
    int GetMinSpeed(int side) const;
    int GetSpeedStep(int side) const;
    int GetWeight(int side) const;
    int GetMaxWeight(int side) const;
    int GetMinWeight(int side) const;
    int GetWeightStep(int side) const;
    bool IsAutoCQOn(int side) const;
    int GetAutoCQDelay(int side) const;
    bool GetResumeAutoCQAfterQso(int side) const;
    bool GetResumeAutoCQAfterCountyChange(int side) const;
    bool SupportsTune(int side) const;
    bool SupportsAppendChar(int side) const;
    bool IsFarFromCQFrequency(int side, int64_t hz) const;
    bool IsOffCQFrequency(int side, int64_t hz) const;

    // Setters: side 1 or 2, any other value both sides (each where a keyer exists).
    void SetPresetSpeed(int side, int v);
    void SetMaxSpeed(int side, int v);
    void SetMinSpeed(int side, int v);
    void SetSpeedStep(int side, int v);
    void SetMaxWeight(int side, int v);
    void SetMinWeight(int side, int v);
    void SetWeightStep(int side, int v);
    void SetAutoCQ(int side, bool on);
    void SetAutoCQDelaySeconds(int side, float seconds);
    void SetResumeAutoCQAfterQso(int side, bool on);
    void SetResumeAutoCQAfterCountyChange(int side, bool on);
    void SetCQFrequencyHeld(int side, bool on);
    void SetCQFrequency(int side, int64_t hz);

private:
    // The keyers a speed action reaches (side 3: both) and a setter reaches (other values: both).
    template <class F>
    void ForAction(int side, F f);
    template <class F>
    void ForSetter(int side, F f);
    template <class T, class F>
    T Get(int side, T def, F f) const;
    bool CheckKeyingAllowed() const;

    std::unique_ptr<TKeyer> left_, right_;
    int active_ = 0;
    bool enabledByServer_ = true;
    bool portTestKeying_ = true;
};

// ---- the keyer models of the device list ----

class TKeyerStartup : public TDeviceStartup {
public:
    TKeyerStartup() : TDeviceStartup("KEYER", "Could not open the keyers file") {}

    void ListPorts(TStringList& list) const;
    void ListModels(TStringList& list) const;
    // The driver file of the KEYER line whose model field is the model (case ignored), with ".dll"
    // behind a name without one. False, leaving out untouched, when no line has that model or its
    // driver field is empty or not a bare file name.
    bool GetKeyerDllFile(const std::string& model, std::string& out) const;
    // That KEYER line, at most size characters.
    bool GetKeyerLine(const std::string& model, std::string& out, int size) const;

private:
    int IndexOfModel(const std::string& model) const;
};

class TKeyerPairStartup {
public:
    TKeyerStartup Left;
    TKeyerStartup Right;
    // Both sides read the list, each reporting a missing file; the answer is the right side's.
    bool ReadDevicesFile(const std::string& path) {
        Left.ReadDevicesFile(path);
        return Right.ReadDevicesFile(path);
    }
    int ScanSerialPorts() {
        Left.ScanSerialPorts();
        return Right.ScanSerialPorts();
    }
    void ListPorts(TStringList& list) const { Left.ListPorts(list); }
    void ListModels(TStringList& list) const { Left.ListModels(list); }
    bool GetKeyerDllFile(const std::string& model, std::string& out) const { return Left.GetKeyerDllFile(model, out); }
    bool GetKeyerLine(const std::string& model, std::string& out, int size) const {
        return Left.GetKeyerLine(model, out, size);
    }
};

// ---- what the keyer facade of the core needs from the radio side and the main window ----

// The radio pair's internal keyer and voice memories (installed by the radio side) and the main
// window's speed boxes and CQ-running mark. An empty entry does nothing (answers false).
struct TKeyerFacadeHooks {
    std::function<void(int side, const std::string& text)> SendMorseMessage;
    std::function<void(const std::string& leadText, const std::string& text)> SendRadioCQ;
    std::function<void(int side, const std::string& names)> PlayVoiceMessage;
    std::function<void(int side, const std::string& text)> SetRadioPreviousMessage;
    std::function<void(int side)> ResendRadioPreviousMessage;
    std::function<void()> StopRadioAutoRepeat;
    std::function<void(int side, int speed)> SetRadioKeyerSpeed;
    std::function<bool(int side)> IsRadioAutoCQOn;
    std::function<void(int side, int speed)> ShowKeyerSpeed;  // the side's speed box (0: "POT")
    std::function<bool()> IsCQRunning;
};

// TKeyerFacade: the core's keyer area. It owns the keyer pair, its models and the NA key emulator,
// holds the entry and keyer settings, and gives the rest of the program the keyers and the message
// engine's services (greetings, the CQT/QRZ schedule) under the core's name.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

class TTovraClientApp;
class TEnterKeyProcessor;
class TKeyEmulatorNA;
class TKeyerPair;
class TKeyerPairStartup;
struct TKeyerFacadeHooks;

class TKeyerFacade {
    // Held by pointer so that this header needs only its declaration; declared first, since the
    // reference KeyerHooks binds to it at construction.
    std::unique_ptr<TKeyerFacadeHooks> keyerHooks_;

public:
    // ==== keyer facade: every other part of the program reaches the keyers through these
    // ==== (defined in client/keyer/Appunit_keyer.cpp)
    // -- connecting and choosing the keyer
    // False for a connected side, an unknown model, a side other than 1 and 2, or a driver that did
    // not load or connect (its message was shown; the keyer object stays).
    bool ConnectKeyer(int side, const std::string& model, int32_t event, const std::string& port,
                      const std::string& rtsDtr);
    void DisconnectKeyer(int side);
    bool IsKeyerConnected(int side) const;
    // The keyer that sends: the logging side's radio internal keyer when that side uses it, else the
    // keyer pair's (0 none, 1 left, 2 right).
    int GetActiveKeyer() const;
    bool SetActiveKeyer(int side);
    bool ToggleActiveKeyer();
    void SetKeyingEnabledByServer(bool on);
    void AllowKeyingForPortTest(bool on);
    void ListKeyerModels(TStringList& list) const;
    void GetKeyerPortInfo(int side, char* buffer, int length);
    void ShowKeyerMoreControls(int side);
    void SetUseRadioKeyer(int side, bool on);
    void SetUseRadioVoiceKeyer(int side, bool on);
    bool UsesRadioKeyer(int side) const { return side == 1 ? UseLeftRadioKeyer : side == 2 && UseRightRadioKeyer; }
    // -- sending
    void SendKeyerTextOn(int side, const std::string& text, bool forced);
    void SendKeyerText(const std::string& text, bool forced);
    void SendCQMessage(const std::string& leadText, const std::string& text);
    void SendKeyerChar(int side, char character);
    void SendCurrentCall(int side);
    void PlayRadioVoiceMessage(int side, const std::string& names);
    void StorePreviousMessage(int side, const std::string& text);
    // A sent message as it is stored and logged: each word behind a blank, "5NN" (any case) as 599.
    static std::string StoredMessageForm(const std::string& text);
    void ResendPreviousMessage(int side);
    void StopMessage();
    void StopAutoCQ();
    void StopRadioAutoCQ();
    // -- speed
    void SetKeyerSpeed(int side, int speed);
    void SetLoggingKeyerSpeed(int speed);
    void SetKeyerToPresetSpeed(int side);
    void SetKeyerToMaxSpeed(int side);
    void SetKeyerToMinSpeed(int side);
    void IncrementKeyerSpeed(int side);
    void DecrementKeyerSpeed(int side);
    int ReadKeyerSpeed(int side);
    int GetKeyerSpeed(int side) const;
    int GetKeyerPresetSpeed(int side) const;
    int GetKeyerMaxSpeed(int side) const;
    int GetKeyerMinSpeed(int side) const;
    int GetKeyerSpeedStep(int side) const;
    int GetKeyerMaxWeight(int side) const;
    int GetKeyerMinWeight(int side) const;
    int GetKeyerWeightStep(int side) const;
    bool IsKeyerAutoCQOn(int side) const;
    int GetKeyerAutoCQDelay(int side) const;
    bool GetKeyerResumeAfterQso(int side) const;
    bool GetKeyerResumeAfterCountyChange(int side) const;
    void SetKeyerPresetSpeed(int side, int v);
    void SetKeyerMaxSpeed(int side, int v);
    void SetKeyerMinSpeed(int side, int v);
    void SetKeyerSpeedStep(int side, int v);
    void SetKeyerMaxWeight(int side, int v);
    void SetKeyerMinWeight(int side, int v);
    void SetKeyerWeightStep(int side, int v);
    void SetKeyerAutoCQ(int side, bool on);
    void SetKeyerAutoCQDelaySeconds(int side, float seconds);
    void SetKeyerResumeAfterQso(int side, bool on);
    void SetKeyerResumeAfterCountyChange(int side, bool on);
    void SetCQFrequencyHeld(int side, bool on);
    void SetCQFrequency(int side, int64_t hz);
    bool IsFarFromCQFrequency(int side, int64_t hz) const;
    bool IsOffCQFrequency(int side, int64_t hz) const;
    // -- tune
    bool KeyerSupportsTune(int side) const;
    bool KeyerSupportsAppendChar(int side) const;
    bool LoggingKeyerSupportsTune() const;
    bool LoggingKeyerSupportsAppendChar() const;
    void IssueKeyerTune(int side);
    void IssueLoggingKeyerTune();
    // -- the entry-key processors' settings that the message engine sets as it sends
    void SetEntryStateFromMessage(int side, const std::string& message);
    void SetSearchAndPounce(int side, bool on);
    void GetEntryCall(int side, char* buffer, int length) const;
    void SetFillField(int side, int column);
    void SetSendCallBeginChar(int side, int n);
    int GetSendCallBeginChar(int side) const { return side == 1 ? LeftKeyerSendCallBeginChar : RightKeyerSendCallBeginChar; }
    void SetRadioKeyerSpeedStep(int side, int n);
    int GetRadioKeyerSpeedStep(int side) const { return side == 1 ? LeftKeyerSpeedStep : RightKeyerSpeedStep; }
    void GetGreetingsFile(char* buffer) const;
    void SetGreetingsFile(const std::string& path);
    void SetGreetingsEnabled(bool on) { GreetingsEnabled = on; }
    int GetMinutesOnBand() const { return 0; }
    // -- the keyer restart file
    void WriteKeyerRestartFile();
    // Writes it only when its text differs from the one last written or found there; true when it wrote.
    bool WriteKeyerRestartFileIfChanged();
    void ReadKeyerRestartFile(int side);
    // What the radio side and the main window install for the keyer facade (an empty entry does nothing).
    TKeyerFacadeHooks& KeyerHooks;
    // Points the keyer facade's radio hooks at the radio pair (internal keyers and voice memories).
    void ConnectRadioKeyers();
    std::string KeyerSideModeGroup(int side) const;
    TEnterKeyProcessor* KeyerSideProcessor(int side) const;
    // ==== end of the keyer facade

    // ---- message engine services (client/keyer/Appunit_messages.cpp)
    // True: end the QSO with QRZ now (the CQT/QRZ schedule by the ten-minute rate).
    bool IsQRZScheduled();
    bool IsAutoQrzDue() { return IsQRZScheduled(); }
    void LoadGreetingsFile();
    // The name to greet the call with; "" when unknown or already greeted.
    std::string GetGreetingName(const std::string& call) const;
    void AddGreetedCall(const std::string& call);
    void ClearSentGreetings();
    bool AreGreetingsEnabled() const { return GreetingsEnabled; }
    void SetLastSentCheck(const std::string& check);
    std::string LastSentCheck;

    // ---- owned objects
    TKeyerPair& Keyers() const { return *KeyerPair; }
    std::unique_ptr<TKeyerPair> KeyerPair;
    std::unique_ptr<TKeyerPairStartup> KeyerPairStartup;
    std::unique_ptr<TKeyEmulatorNA> KeyEmulator;

    // ---- entry and keyer
    bool SendCallWhileEntering = false, SendCqWithEnter = false, UsePartialCallCorrection = false;
    std::string LastSentCall, LastSentCallSuffix;
    bool UseLeftRadioKeyer = true, UseRightRadioKeyer = true;
    bool UseLeftRadioVoiceKeyer = false, UseRightRadioVoiceKeyer = false;
    int LeftKeyerSendCallBeginChar = 2, RightKeyerSendCallBeginChar = 2;
    int LeftKeyerSpeedStep = 1, RightKeyerSpeedStep = 1;
    bool LeftKeyerUseDbTrigger = false, RightKeyerUseDbTrigger = false;
    bool WantsAutoQrz = false;
    int InitQrzRate = 100, TerminateQrzRate = 100, MaxQsoUsingQrz = 5, MaxMinsUsingQrz = 5;
    int AutoQrzCounter = 5;
    bool AutoQrzRunning = false;
    TDateTime AutoQrzLastReset;
    bool GreetingsEnabled = false;
    std::string GreetingsFile;
    std::string CountyStateSeparatorName, CountyStateSeparator;
    bool OneByOneEnabled = false, OneByOneAuto = false, IsUsingOneByOne = false;
    int OneByOneMinutes = 60;
    std::string OneByOneMessage;
    TDateTime TimeOfLastIdMessage;

protected:
    // Only the core is made of it; the core's constructor creates the owned objects in its order.
    TKeyerFacade();
    ~TKeyerFacade();
    TKeyerFacade(const TKeyerFacade&) = delete;
    TKeyerFacade& operator=(const TKeyerFacade&) = delete;

private:
    TTovraClientApp& Core();
    const TTovraClientApp& Core() const;
    // What the keyer restart file held when it was last written or first compared (nullopt: not yet known).
    std::optional<std::string> writtenKeyerRestartText_;
};

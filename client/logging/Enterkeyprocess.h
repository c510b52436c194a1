// The Enter-key state machine of one entry line, as the application core owns it (left and right):
// it recognises the short commands typed at the end of an entry and otherwise decides, from what was
// sent last and how complete the entry is, what the Enter key does next. It only decides; the caller
// sends, logs and tunes.
#pragma once

#include <cstdint>
#include <string>

// What the caller does after a step; the values are shared with the message engine and the commands.
enum TEnterKeyAction : uint8_t {
    ekpNOACT = 0, ekpNEWSPEED, ekpNEWFREQ, ekpNEWMODE, ekpTUNE, ekpCQ, ekpTOVRA, ekpCQNX, ekpSAVECQN, ekpSP,
    ekpSPX, ekpCALLAGN, ekpFILLREQ, ekpNIL, ekpCQTNOCALL, ekpCQTCALL, ekpAGN, ekpNEWMSG, ekpLOGWCALL,
    ekpLOGWOCALL, ekpQRZNOCALL, ekpQRZCALL
};

class TEnterKeyProcessor {
public:
    static constexpr int EntryTextLength = 99;
    static constexpr int MessageTextLength = 100;
    static constexpr int CallLength = 30;

    explicit TEnterKeyProcessor(bool isLeft) : isLeft_(isLeft) {}
    bool IsLeft() const { return isLeft_; }

    // State 0, texts and the held caller emptied, no action, nothing in the entry row.
    void Reset();
    // One Enter step on the entry text: a command typed at its end, or the state machine.
    void ProcessEnter();
    // ekpNOACT while the action is suppressed.
    uint8_t GetAction() const { return suppressAction_ ? uint8_t(ekpNOACT) : action_; }

    // A key sent this message ("CQ", "SP", "Tovra", "SPX", "CQT", "CQN", "QRZ", "QSL"); other names
    // change nothing.
    void SetStateFromMessage(const std::string& message);
    // The message being sent was stopped.
    void StepBack();
    // Holds a next caller (an empty call lets go of one).
    void SetPendingCall(const std::string& call);

    // ---- results, copied into the caller's buffer of n characters and a terminator
    void GetCurrentCall(char* buffer, int n) const;
    void GetSpeedText(char* buffer, int n) const;
    void GetFrequencyText(char* buffer, int n) const;
    void GetModeText(char* buffer, int n) const;
    void GetTuneText(char* buffer, int n) const;
    void GetEntryText(char* buffer, int n) const;
    void GetPendingCall(char* buffer) const;  // 30 characters
    const std::string& CurrentCall() const { return messageText_; }
    const std::string& SpeedText() const { return speedText_; }
    const std::string& FrequencyText() const { return frequencyText_; }
    const std::string& ModeText() const { return modeText_; }
    const std::string& TuneText() const { return tuneText_; }
    const std::string& EntryText() const { return entryText_; }
    const std::string& AnsweredCall() const { return answeredCall_; }
    const std::string& PendingCall() const { return pendingCall_; }

    // ---- setters
    void SetEntryText(const std::string& text);
    void SetState(int state) { state_ = static_cast<uint8_t>(state); }
    int State() const { return state_; }
    void SetSearchAndPounce(bool on) { searchAndPounce_ = on; }
    bool SearchAndPounce() const { return searchAndPounce_; }
    void SetCallSent(bool sent) { callSent_ = sent; }
    bool CallSent() const { return callSent_; }
    // The call the call-correction command puts aside ("" for none): held as the next caller in the
    // states that hold one, with the marks of SetPendingCall.
    void SetCorrectionCall(const std::string& call) { SetPendingCall(call); }
    bool PendingCallHeld() const { return pendingCallHeld_; }
    void SetAnsweredCall(const std::string& call);
    // -1 the entry row holds nothing, 0 every column filled, n the first column empty or holding "?".
    void SetFillField(int fillField) { fillField_ = fillField; }
    int FillField() const { return fillField_; }
    void SetSuppressAction(bool on) { suppressAction_ = on; }
    void SetNumericExchange(bool on) { numericExchange_ = on; }
    bool NumericExchange() const { return numericExchange_; }
    void SetFrequencyBase(int kHz) { frequencyBase_ = kHz; }
    void SetNonCwMode(bool on) { nonCwMode_ = on; }

private:
    bool TakeFrequencyCommand();
    bool TakeSpeedCommand();
    bool TakeModeCommand();
    bool TakeTuneCommand();
    void RunStateHandler();
    void Step(TEnterKeyAction action, int next) {
        action_ = action;
        state_ = static_cast<uint8_t>(next);
    }
    void SetMessage(const std::string& text);

    bool isLeft_;
    bool nonCwMode_ = false;
    bool searchAndPounce_ = false;
    uint8_t state_ = 0;
    bool callSent_ = false;
    bool pendingCallHeld_ = false;
    int fillField_ = -1;
    std::string entryText_, workText_, messageText_;
    uint8_t action_ = ekpNOACT;
    std::string speedText_, frequencyText_, modeText_, tuneText_;
    std::string answeredCall_, pendingCall_;
    int lastFillField_ = 0;
    bool suppressAction_ = false;
    bool numericExchange_ = false;
    int frequencyBase_ = 14000;
};

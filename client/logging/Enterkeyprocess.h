// The Enter-key state machine of one entry line, as the application core owns it (left and right).
// The QSO entry subsystem fills in the states.
#pragma once

#include <string>

#include "client/core/Coretext.h"

class TEnterKeyProcessor {
public:
    static constexpr int EntryTextLength = 30;

    explicit TEnterKeyProcessor(bool isLeft) : isLeft_(isLeft) {}
    bool IsLeft() const { return isLeft_; }
    // Copies the entry text kept during the last Enter handling.
    void GetEntryText(char* buffer, int n) const { CopyToBuffer(buffer, n, entryText_); }
    void SetEntryText(const std::string& text) { entryText_ = CutText(text, EntryTextLength); }
    void SetState(int state) { state_ = state; }
    int State() const { return state_; }
    void SetCallSent(bool sent) { callSent_ = sent; }
    bool CallSent() const { return callSent_; }
    // The call that the entry corrects ("" for none), as the call-correction command noted it.
    void SetCorrectionCall(const std::string& call) { correctionCall_ = CutText(call, EntryTextLength); }
    const std::string& CorrectionCall() const { return correctionCall_; }

private:
    bool isLeft_;
    std::string entryText_;
    int state_ = 0;
    bool callSent_ = false;
    std::string correctionCall_;
};

// The Enter-key state machine: the commands typed at the end of an entry (frequency, speed, mode, tune)
// and the states of a QSO that decide what the next Enter sends or logs.
#include "client/logging/Enterkeyprocess.h"

#include <algorithm>
#include <string_view>

#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"
#include "strfcns/Strfcns.h"

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of a digit text, held below the int range (a long text is simply large).
long long DigitValue(std::string_view digits) {
    long long value = 0;
    for (char c : digits) value = std::min<long long>(value * 10 + (c - '0'), 1'000'000'000'000LL);
    return value;
}

std::string AfterLast(const std::string& text, char c) {
    const size_t at = text.rfind(c);
    return at == std::string::npos ? std::string() : text.substr(at + 1);
}

std::string LastWord(const std::string& text) {
    const size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) return {};
    const size_t start = text.find_last_of(' ', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Cuts the entry at the last occurrence of the command's key, else at its last "=".
void CutCommand(std::string& entry, std::string_view key) {
    size_t at = entry.rfind(key);
    if (at == std::string::npos) at = entry.rfind('=');
    if (at != std::string::npos) entry.resize(at);
}

std::string LastCall(const std::string& entry) {
    char call[TEnterKeyProcessor::CallLength + 1] = "";
    strfcns::ExtractLastCallSign(entry.c_str(), call);
    return call;
}

bool HasQuery(const std::string& text) { return text.find('?') != std::string::npos; }

// The kHz ranges whose frequencies are given in kHz; anything else is taken as hertz already.
struct TKhzRange {
    long long Low, High;
};
constexpr TKhzRange kKhzRanges[] = {{1800, 2000},   {3500, 4000},   {7000, 7300},   {10100, 10150},
                                    {14000, 14350}, {18068, 18168}, {21000, 21450}, {24890, 24990},
                                    {28000, 29700}, {50000, 54000}, {144000, 148000}};
// The highest frequency the command takes in hertz: the top of the 2 m band, the contests' highest.
constexpr long long kHighestHz = 148000000;

constexpr std::string_view kModeEndings[] = {"M=L",  "M=LSB", "=LSB", "M=U",  "M=USB", "=USB", "M=SSB", "=SSB", "M=C",
                                             "M=CW", "=CW",   "M=CWR", "=CWR", "M=LCW", "=LCW", "M=UCW", "=UCW"};

}  // namespace

void TEnterKeyProcessor::Reset() {
    state_ = 0;
    entryText_.clear();
    workText_.clear();
    messageText_.clear();
    pendingCall_.clear();
    action_ = ekpNOACT;
    fillField_ = -1;
    callSent_ = pendingCallHeld_ = suppressAction_ = false;
}

void TEnterKeyProcessor::SetEntryText(const std::string& text) { entryText_ = CutText(text, EntryTextLength); }
void TEnterKeyProcessor::SetAnsweredCall(const std::string& call) { answeredCall_ = CutText(call, CallLength); }
void TEnterKeyProcessor::SetMessage(const std::string& text) { messageText_ = CutText(text, MessageTextLength); }

void TEnterKeyProcessor::GetCurrentCall(char* buffer, int n) const { CopyToBuffer(buffer, n, messageText_); }
void TEnterKeyProcessor::GetSpeedText(char* buffer, int n) const { CopyToBuffer(buffer, n, speedText_); }
void TEnterKeyProcessor::GetFrequencyText(char* buffer, int n) const { CopyToBuffer(buffer, n, frequencyText_); }
void TEnterKeyProcessor::GetModeText(char* buffer, int n) const { CopyToBuffer(buffer, n, modeText_); }
void TEnterKeyProcessor::GetTuneText(char* buffer, int n) const { CopyToBuffer(buffer, n, tuneText_); }
void TEnterKeyProcessor::GetEntryText(char* buffer, int n) const { CopyToBuffer(buffer, n, entryText_); }
void TEnterKeyProcessor::GetPendingCall(char* buffer) const { CopyToBuffer(buffer, CallLength, pendingCall_); }

void TEnterKeyProcessor::ProcessEnter() {
    if (TakeFrequencyCommand()) {
        action_ = ekpNEWFREQ;
    } else if (TakeSpeedCommand()) {
        action_ = ekpNEWSPEED;
    } else if (TakeModeCommand()) {
        action_ = ekpNEWMODE;
    } else if (TakeTuneCommand()) {
        action_ = ekpTUNE;
    } else {
        workText_ = entryText_;
        RunStateHandler();
    }
}

// ---- commands

// "F=L", "F=H", a frequency after "=" (1800 .. 148000000), or an entry that is one all-digit word
// while no exchange item can be a number. A number after a call ("W1AW 123") is always an exchange.
bool TEnterKeyProcessor::TakeFrequencyCommand() {
    const std::string& entry = entryText_;
    const bool limit = EndsWith(entry, "F=L") || EndsWith(entry, "F=H");
    const std::string afterEquals = AfterLast(entry, '=');
    const bool equalsForm = entry.find('=') != std::string::npos && AllDigits(afterEquals) &&
                            DigitValue(afterEquals) >= 1800 && DigitValue(afterEquals) <= kHighestHz;
    const std::string trimmed = Trim(entry);
    const bool bareNumber = !numericExchange_ && AllDigits(trimmed);
    if (!limit && !equalsForm && !bareNumber) return false;

    // The last piece separated by "=" or a blank.
    const size_t cut = entry.find_last_of("= ", entry.find_last_not_of(' '));
    std::string piece = Trim(cut == std::string::npos ? entry : entry.substr(cut + 1));
    if (piece.find('L') != std::string::npos) {
        frequencyText_ = "L";
    } else if (piece.find('H') != std::string::npos) {
        frequencyText_ = "H";
    } else if (AllDigits(piece)) {
        long long f = DigitValue(piece);
        // One to three digits are kHz above the band's lower edge.
        if (!(f > frequencyBase_ || piece.size() >= 4)) f += frequencyBase_;
        for (const TKhzRange& range : kKhzRanges)
            if (f >= range.Low && f <= range.High) {
                f *= 1000;
                break;
            }
        frequencyText_ = CutText(std::to_string(f), 11);
    }
    CutCommand(entryText_, "F=");  // a bare number holds neither key and stays
    return true;
}

// "K=L", "K=H", or a number 5 .. 100 after the last "=" (a tune request's number is not a speed).
bool TEnterKeyProcessor::TakeSpeedCommand() {
    const std::string& entry = entryText_;
    const bool limit = EndsWith(entry, "K=L") || EndsWith(entry, "K=H");
    const std::string value = AfterLast(entry, '=');
    const size_t equals = entry.rfind('=');
    const bool tune = equals != std::string::npos && EndsWith(std::string_view(entry).substr(0, equals), "TUNE");
    const bool number = equals != std::string::npos && !tune && AllDigits(value) && DigitValue(value) >= 5 &&
                        DigitValue(value) <= 100;
    if (!limit && !number) return false;
    if (value.find('L') != std::string::npos)
        speedText_ = "L";
    else if (value.find('H') != std::string::npos)
        speedText_ = "H";
    else
        speedText_ = std::to_string(std::clamp<long long>(DigitValue(value), 5, 99));
    CutCommand(entryText_, "K=");
    return true;
}

bool TEnterKeyProcessor::TakeModeCommand() {
    const std::string& entry = entryText_;
    if (entry.find('=') == std::string::npos) return false;
    if (std::none_of(std::begin(kModeEndings), std::end(kModeEndings),
                     [&](std::string_view ending) { return EndsWith(entry, ending); }))
        return false;
    std::string mode = AfterLast(entry, '=');
    if (mode.size() > 4) mode = mode.substr(mode.size() - 4);
    modeText_ = mode == "C" ? "CW" : mode;
    CutCommand(entryText_, "M=");
    return true;
}

bool TEnterKeyProcessor::TakeTuneCommand() {
    const size_t at = entryText_.rfind("TUNE=");
    if (at == std::string::npos) return false;
    const std::string digits = entryText_.substr(at + 5);
    if (digits.size() < 1 || digits.size() > 2 || !AllDigits(digits)) return false;
    tuneText_ = digits;
    entryText_.resize(at);
    return true;
}

// ---- states

void TEnterKeyProcessor::RunStateHandler() {
    const int f = fillField_;
    const std::string c = LastCall(workText_);
    const bool query = EndsWith(workText_, "?") || HasQuery(LastWord(workText_));
    switch (state_) {
        case 0:
            return Step(ekpTOVRA, 1);
        case 1:
            answeredCall_.clear();
            if (Trim(workText_) == "?") {
                SetMessage("AGN?");
                return Step(ekpNEWMSG, 1);
            }
            if (f == -1) return Step(ekpCQ, 1);
            if (f == 1) {
                SetAnsweredCall(c);
                SetMessage(HasQuery(c) ? c : c + "?");
                return Step(ekpNEWMSG, 1);
            }
            SetAnsweredCall(c);
            if (HasQuery(c)) {
                SetMessage(c);
                return f == 0 ? Step(ekpCALLAGN, 5) : Step(ekpNEWMSG, 1);
            }
            if (f == 0 && nonCwMode_) return Step(ekpCQTNOCALL, 8);
            return Step(ekpTOVRA, 2);
        case 2:
            if (f == -1) {
                SetMessage("NIL");
                return Step(ekpNIL, 1);
            }
            SetMessage(c + " ");
            if (f == 0) {
                const bool same = SameText(c, answeredCall_);
                if (pendingCallHeld_) return Step(ekpCQTNOCALL, 11);
                return same ? Step(ekpCQTNOCALL, 8) : Step(ekpCQTCALL, 9);
            }
            SetAnsweredCall(c);
            return Step(ekpFILLREQ, 6);
        case 3:
            return f >= 1 ? Step(ekpFILLREQ, 6) : Step(ekpSPX, 4);
        case 4:
            searchAndPounce_ = false;
            return Step(ekpNOACT, 1);
        case 5:
            if (f == -1) {
                if (query) {
                    SetMessage(LastWord(workText_));
                    return Step(ekpCALLAGN, 5);
                }
                return Step(ekpCQ, 1);
            }
            if (f == 1) {
                SetMessage("CALL?");
                return Step(ekpCALLAGN, 5);
            }
            if (query) {
                SetMessage(c);
                return Step(ekpNEWMSG, 1);
            }
            SetAnsweredCall(c);
            return Step(ekpTOVRA, 2);
        case 6:
            if (f == -1) {
                SetMessage("NIL");
                return Step(ekpNIL, 1);
            }
            SetMessage(c + " ");
            if (f == 0) {
                if (searchAndPounce_) return Step(ekpSPX, 4);
                return SameText(c, answeredCall_) ? Step(ekpCQTNOCALL, 8) : Step(ekpCQTCALL, 9);
            }
            // Still incomplete after a fill request: ask for the same item again, as state 7 would.
            lastFillField_ = f;
            return Step(ekpFILLREQ, 6);
        case 7:
            if (f == -1) {
                SetMessage("NIL");
                return Step(ekpNIL, 1);
            }
            SetMessage(c + " ");
            if (f == 0) return SameText(c, answeredCall_) ? Step(ekpCQTNOCALL, 8) : Step(ekpCQTCALL, 9);
            if (f == lastFillField_) return Step(ekpAGN, 7);
            lastFillField_ = f;
            return Step(ekpFILLREQ, 6);
        case 8:
            if (searchAndPounce_) return Step(ekpCQ, 1);
            [[fallthrough]];
        case 9:
        case 14:
            answeredCall_.clear();
            if (f == -1) return Step(ekpCQ, 1);
            if (f == 1) {
                SetMessage(c);
                searchAndPounce_ = false;
                return Step(ekpNEWMSG, 1);
            }
            SetAnsweredCall(c);
            if (HasQuery(c)) {
                SetMessage(c);
                return Step(ekpCALLAGN, 5);
            }
            return Step(ekpTOVRA, 2);
        case 10:
            return callSent_ && pendingCallHeld_ ? Step(ekpSAVECQN, 11) : Step(ekpTOVRA, 2);
        case 11:
            callSent_ = pendingCallHeld_ = false;
            pendingCall_.clear();
            return Step(ekpCQTNOCALL, 9);
        default:
            return;
    }
}

void TEnterKeyProcessor::SetStateFromMessage(const std::string& message) {
    struct TRow {
        const char* Name;
        int OnEmpty, OnComplete, OnCall, OnLater;
    };
    static constexpr TRow kRows[] = {{"CQ", 1, 1, 1, 1},  {"SP", 3, 3, 3, 3},  {"Tovra", 1, 9, 6, 2}, {"SPX", 1, 9, 6, 2},
                                     {"CQT", 1, 9, 6, 2}, {"CQN", 1, 8, 6, 6}, {"QRZ", 1, 14, 6, 2}, {"QSL", 1, 2, 6, 2}};
    for (const TRow& row : kRows) {
        if (!SameText(message, row.Name)) continue;
        const int f = fillField_;
        state_ = static_cast<uint8_t>(f == -1 ? row.OnEmpty : f == 0 ? row.OnComplete : f == 1 ? row.OnCall : row.OnLater);
        return;
    }
}

void TEnterKeyProcessor::StepBack() {
    if (state_ == 1 || state_ == 2)
        state_ = 1;
    else if (state_ == 4)
        state_ = 3;
    else
        state_ = 0;
}

void TEnterKeyProcessor::SetPendingCall(const std::string& call) {
    if (!call.empty() && state_ == 1) {
        pendingCall_ = CutText(call, CallLength);
        callSent_ = false;
        pendingCallHeld_ = true;
    } else if (!call.empty() && (state_ == 2 || state_ == 11)) {
        pendingCall_ = CutText(call, CallLength);
        callSent_ = true;
        pendingCallHeld_ = true;
    } else {
        pendingCall_.clear();
        callSent_ = pendingCallHeld_ = false;
    }
    answeredCall_ = pendingCall_;
}

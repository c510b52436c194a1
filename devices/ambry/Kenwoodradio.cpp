// The Kenwood protocol: commands with their pauses, the start-up sequence, the reply handling.
#include "devices/ambry/Kenwoodradio.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/core/TextUtil.h"

namespace ambry {

using radiodriver::CommandPause;

namespace {

struct TKenwoodMode {
    const char* Name;
    char Code;
};

constexpr TKenwoodMode Modes[] = {{"LSB", '1'}, {"USB", '2'}, {"CW", '3'}, {"FM", '4'},
                                  {"AM", '5'},  {"FSK", '6'}, {"CW", '7'}, {"FSR", '9'}};
constexpr int ModeCount = 8;

enum Kind { AI = 0, FA = 1, FB = 2, ID = 3, IF = 4, KS = 5, KY = 6, MD = 7, RS = 8, ST = 9, FR = 10, FT = 11,
            LK = 13, RT = 15, XT = 16 };

const std::vector<radiodriver::TTextReplyKind> ReplyKinds = {
    {'A', 'I', AI}, {'F', 'A', FA}, {'F', 'B', FB}, {'F', 'R', FR}, {'F', 'T', FT}, {'I', 'D', ID},
    {'I', 'F', IF}, {'K', 'S', KS}, {'K', 'Y', KY}, {'L', 'K', LK}, {'M', 'D', MD}, {'R', 'S', RS},
    {'R', 'T', RT}, {'S', 'T', ST}, {'X', 'T', XT}};

const std::string BlankCwText = "KY" + std::string(25, ' ') + ";";

}  // namespace

TDeviceSettings TKenwoodRadio::ReadSettings(const char* settings) {
    TDeviceSettings s = TDeviceSettings::Parse(settings);
    if (s.Baud == 4800) s.StopBits = 2;
    return s;
}

int TKenwoodRadio::ModelOf(const std::string& name) {
    return SameText(name, "TS-480") ? 1 : SameText(name, "TS-440") ? 0 : -1;
}

TKenwoodRadio::TKenwoodRadio(const TDeviceSettings& settings)
    : TDriverRadio(settings, ModelOf(settings.Model)), replies_(ReplyKinds) {
    Frequency = 14030000;
}

std::vector<std::string> TKenwoodRadio::ModeNames() const {
    std::vector<std::string> names;
    for (const auto& m : Modes) names.push_back(m.Name);
    return names;
}

std::string TKenwoodRadio::PictureFile() const { return Model == 1 ? "TS480.bmp" : Model == 0 ? "TS440.bmp" : ""; }

std::string TKenwoodRadio::ManualFile() const {
    return Model == 1 ? "TS-480_manual_E.pdf" : Model == 0 ? "TS-440.pdf" : "";
}

std::string TKenwoodRadio::GetModelDisplayName() const {
    return Model == 1 ? "TS-480" : Model == 0 ? "TS-44O" : "Unrecognized";
}

// ---- start-up and commands ----

void TKenwoodRadio::StartupQueries() {
    for (int i = 0; i < 4; ++i)
        if (!Command(";", 250)) return;
    // Settings keep their pause; a query goes on as soon as the radio has answered it.
    for (const char* c : {"PS1;", "ID;", "TY;", "RX;", "PS;", "AI2;", "AI;"}) {
        const std::string command = c;
        const bool query = command.size() == 3;
        if (!(query ? Query(command, 250) : Command(command, 250))) return;
    }
    if (!PortOpen()) return;
    StopAutoRepeatMessage();
    for (const char* c : {"MD;", "FA;", "FB;", "FR;", "LK;", "RT;", "XT;", "KS;"})
        if (!Query(c, 250)) return;
}

bool TKenwoodRadio::AnswersPortCheck() {
    const char* answer = Model == 1 ? "ID020;" : Model == 0 ? "ID004;" : nullptr;
    return answer != nullptr && ProbeIdentity("ID;", radiodriver::TextIdentityJudge({answer}));
}

bool TKenwoodRadio::SetVfoFrequency(bool vfoA, int32_t hz, bool readBack) {
    if (hz < 0 || hz > MaxFrequency || !HasReader()) return false;
    Command(radiodriver::TextFrequencyCommand(vfoA ? "FA" : "FB", hz, 11), 250);
    if (readBack) Command(vfoA ? "FA;" : "FB;", 0);
    return true;
}

bool TKenwoodRadio::SetActiveVfoFrequency(int32_t hz) { return SetVfoFrequency(vfoAActive, hz, true); }

bool TKenwoodRadio::SetOtherVfoFrequency(int32_t hz) { return SetVfoFrequency(!vfoAActive, hz, false); }

bool TKenwoodRadio::SetMode(int index) {
    if (index < 0 || index >= ModeCount || !HasReader()) return false;
    Command(std::string("MD") + Modes[index].Code + ";", 250);
    Command("MD;", 250);
    return true;
}

void TKenwoodRadio::ClearRitFreq() {
    Command("RC;", 0);
    RitOffset = 0;
    CommandPause(250);
}

// ---- internal keyer ----

void TKenwoodRadio::ChangePaddleSpeed(int wpm) {
    if (view) view->ShowKeySpeed(std::clamp(wpm, MinKeyerSpeed, MaxKeyerSpeed));
    SetKeyerSpeed(wpm);
}

void TKenwoodRadio::SetKeyerSpeed(int wpm) {
    if (!HasReader()) return;
    wpm = std::clamp(wpm, MinKeyerSpeed, MaxKeyerSpeed);
    char command[8];
    std::snprintf(command, sizeof command, "KS%03d;", wpm);
    Command(command, 250);
    Command("KS;", 250);
    KeyerSpeed = wpm;
    CommandPause(25);
}

void TKenwoodRadio::SendCwText(const std::string& text) {
    if (!HasReader()) return;
    Command(BlankCwText, 100);
    size_t at = 0;
    do {
        std::string part = text.substr(at, CwTextWidth);
        part.resize(CwTextWidth, ' ');
        Command("KY " + part + ";", 250);
        at += CwTextWidth;
    } while (at < text.size());
}

bool TKenwoodRadio::SendStopSequence() {
    if (!PortOpen()) return false;
    Send("RX;");
    Send(BlankCwText);
    Send("RX;");
    CommandPause(250);
    return true;
}

void TKenwoodRadio::SendAutoRepeatMessage(const std::string& textNow, const std::string& message, int delayMs) {
    const std::string now = TrimRight(textNow);
    if (!HasReader() || !PortOpen()) return;
    autoRepeatMessage = TrimRight(message).substr(0, 23);
    autoRepeatOn = true;
    if (!now.empty()) {
        SendCwText(now);
    } else {
        if (emptyAutoRepeatSeen_) SendStopSequence();
        emptyAutoRepeatSeen_ = true;
    }
    autoRepeatDelay = delayMs;
}

void TKenwoodRadio::StopAutoRepeatMessage() {
    if (PortOpen()) {
        autoRepeatMessage.clear();
        SendStopSequence();
        autoRepeatOn = false;
    }
    SendStopSequence();
}

void TKenwoodRadio::SetAutoRepeatDelay(const char* text) { autoRepeatDelay = std::atoi(text ? text : ""); }

// ---- replies ----
// Each reply is two letters, its fields and ";". Positions count from the first letter (0), as At()
// and Number() read them; fields this driver does not read are left out below.

void TKenwoodRadio::Receive(unsigned char* bytes, int count) {
    for (int i = 0; i < count; ++i)
        if (replies_.Feed(bytes[i])) HandleReply();
}

void TKenwoodRadio::HandleReply() {
    const auto& r = replies_;
    MarkReply();
    bool refresh = true;
    switch (r.Kind()) {
    // FA00014025000;  FB00021000000;
    //   2..12  the VFO's frequency in hertz, 11 digits
    case FA:
    case FB: {
        const bool a = r.Kind() == FA;
        const auto hz = static_cast<int32_t>(r.Number(2, 12));
        panelFrequency[a ? 0 : 1] = hz;
        if (a == vfoAActive) Frequency = hz;
        break;
    }
    // IF00014025000     -012011000020000000;  (38 bytes)
    //   2..12  frequency of the receiving VFO in hertz, 11 digits
    //  13..17  frequency step (blanks on the TS-440)
    //      18  clarifier sign, "-" below the dial frequency
    //  19..22  clarifier offset in hertz, 4 digits (the RIT and the XIT share it)
    //      23  RIT: "1" on, "0" off
    //      24  XIT: "1" on, "0" off
    //  25..28  memory channel and transmitting: not read
    //      29  mode code, as in MD below
    //      30  receiving VFO: "0" A, "1" B (a memory leaves the last one)
    //  31..36  scan, split, tone and shift: not read (FR and FT answer the split)
    //      37  ";"
    case IF: {
        Frequency = static_cast<int32_t>(r.Number(2, 12));
        if (r.At(30) == '0') vfoAActive = true;
        if (r.At(30) == '1') vfoAActive = false;
        panelFrequency[vfoAActive ? 0 : 1] = Frequency;
        radiodriver::ApplyClarifierField(r, 18, *this);
        TakeModeCode(r.At(29));
        break;
    }
    // KS025;  2..4  key speed in words per minute, 3 digits; anything else reads as 0
    case KS: {
        const bool digits = std::isdigit(static_cast<unsigned char>(r.At(2))) &&
                            std::isdigit(static_cast<unsigned char>(r.At(3))) &&
                            std::isdigit(static_cast<unsigned char>(r.At(4)));
        KeyerSpeed = digits ? static_cast<int32_t>(r.Number(2, 4)) : 0;
        refresh = false;
        break;
    }
    // MD3;  2  mode code: "1" LSB, "2" USB, "3" CW, "4" FM, "5" AM, "6" FSK, "7" CW reverse (named
    //          "CW" too), "9" FSK reverse, in the order of Modes; "8" and others keep the mode
    case MD:
        TakeModeCode(r.At(2));
        break;
    // FR0;  2  receiving VFO: "0" A, "1" B, "2" memory
    case FR: {
        const char c = r.At(2);
        if (c >= '0' && c <= '2') receiveVfo = c - '0';
        if (c == '0' || c == '1') vfoAActive = c == '0';
        splitOn = receiveVfo != transmitVfo;
        // Asked from the reply's dispatch, which runs on the program's main thread: no pause here, the
        // answer comes through the reader like any other.
        if (c == '0' || c == '1') Command(c == '0' ? "FA;" : "FB;", 0);
        break;
    }
    // FT1;  2  transmitting VFO: "0" A, "1" B, "2" memory
    case FT:
        if (r.At(2) >= '0' && r.At(2) <= '2') transmitVfo = r.At(2) - '0';
        splitOn = receiveVfo != transmitVfo;
        break;
    // LK10;  2  frequency lock, "1" locked (both VFOs); 3  the second lock, sent back as it came
    case LK:
        lockA = lockB = r.At(2) == '1';
        lockSecondDigit = r.At(3) == '1';
        break;
    // RT1;  XT0;  2  "1" on, anything else off
    case RT:
        RitOn = r.At(2) == '1';
        refresh = false;
        break;
    case XT:
        XitOn = r.At(2) == '1';
        refresh = false;
        break;
    default:
        refresh = false;
        break;
    }
    if (refresh) RefreshPanel();
    SignalHost();
    replies_.Reset();
}

void TKenwoodRadio::TakeModeCode(char c) {
    if (c >= '1' && c <= '7') ModeIndex = c - '1';
    if (c == '9') ModeIndex = 7;
    panelMode[vfoAActive ? 0 : 1] = ModeIndex;
}

// ---- panel ----

int TKenwoodRadio::PanelModeFromName(const std::string& name) const {
    static const char* const names[] = {"LSB", "USB", "CW", "FM", "AM"};
    const std::string key = Trim(name).substr(0, 4);
    for (int i = 0; i < 5; ++i)
        if (SameText(key, names[i])) return i;
    return 0;
}

void TKenwoodRadio::RefreshPanel() {
    ShowCurrentOnActiveVfo(Frequency, ModeIndex);
    ShowSplitAndLocks(receiveVfo, transmitVfo);
}

void TKenwoodRadio::ToggleLock(int vfo) {
    bool& lock = vfo == 0 ? lockA : lockB;
    Command(std::string("LK") + (lock ? "0" : "1") + (lockSecondDigit ? "1" : "0") + ";", 250);
    lock = !lock;
}

void TKenwoodRadio::ToggleSplit(int vfo) {
    ToggleSplitVfos(vfo);
    Command("FR" + std::to_string(receiveVfo) + ";", 500);
    Command("FT" + std::to_string(transmitVfo) + ";", 0);
}

void TKenwoodRadio::PanelSplitClicked(int vfo) {
    ToggleSplit(vfo);
    ShowSplitAndLocks(receiveVfo, transmitVfo);
}

void TKenwoodRadio::AfterPanelShown() {
    if (Reader()) Reader()->ResumeFromPause();
}

void TKenwoodRadio::SelectVfo(int vfo) {
    if (VfoActive(vfo)) return;
    Command(vfo == 0 ? "FR0;" : "FR1;", 250);
    vfoAActive = vfo == 0;
}

}  // namespace ambry

// The FT-2000/FT-9000 protocol: commands, start-up queries, polling and the reply dispatch.
#include "devices/merrin/Yaesutextradio.h"

#include <cstdio>

#include "platform/core/TextUtil.h"

namespace merrin {

using radiodriver::CommandPause;

namespace {

struct TModeRow {
    const char* Name;
    char Code;
};

constexpr TModeRow Modes[] = {{"LSB", '1'},   {"USB", '2'}, {"CW", '3'},     {"FM", '4'},
                              {"AM", '5'},    {"FSK", '6'}, {"CWR", '7'},    {"PKT-L", '8'},
                              {"FSR", '9'},   {"PKT-FM", 'A'}, {"FM-N", 'B'}, {"PKT-U", 'C'}};
constexpr int ModeCount = 12;

int ModeOfCode(char code) {
    for (int i = 0; i < ModeCount; ++i)
        if (Modes[i].Code == code) return i;
    return -1;
}

struct TIdentity {
    const char* Code;
    const char* Name;
};

constexpr TIdentity Identities[] = {{"0251", "FT-2000"},
                                    {"0252", "FT-2000D"},
                                    {"0101", "FTDX9000D"},
                                    {"0102", "FTDX9000Contest"},
                                    {"0103", "FTDX9000MP"}};

enum Kind { AI = 0, FA = 1, FB = 2, ID = 3, IF = 4, KS = 5, KY = 6, MD = 7, ST = 9, FR = 10, FT = 11, LK = 13,
            RT = 15, XT = 16, EX = 17, OI = 18, RS = 19 };

const std::vector<radiodriver::TTextReplyKind> ReplyKinds = {
    {'A', 'I', AI}, {'F', 'A', FA}, {'F', 'B', FB}, {'I', 'D', ID}, {'I', 'F', IF}, {'K', 'S', KS},
    {'K', 'Y', KY}, {'M', 'D', MD}, {'S', 'T', ST}, {'F', 'R', FR}, {'F', 'T', FT}, {'L', 'K', LK},
    {'R', 'T', RT}, {'X', 'T', XT}, {'E', 'X', EX}, {'O', 'I', OI}, {'R', 'S', RS}};

}  // namespace

bool TYaesuRadio2K9K::AnswersPortCheck() {
    // The identities of the model's family: "FT-2000" and "FT-2000D" for the FT-2000, the FTDX9000s.
    const std::string family = Model == 0 ? "FT-2000" : Model == 1 ? "FTDX9000" : "";
    std::vector<std::string> answers;
    for (const TIdentity& identity : Identities)
        if (!family.empty() && std::string(identity.Name).rfind(family, 0) == 0)
            answers.push_back(std::string("ID") + identity.Code + ";");
    return !answers.empty() && ProbeIdentity("ID;", radiodriver::TextIdentityJudge(answers));
}

TDeviceSettings TYaesuRadio2K9K::ReadSettings(const char* settings) {
    TDeviceSettings s = TDeviceSettings::Parse(settings);
    s.RtsOn = false;
    return s;
}

int TYaesuRadio2K9K::ModelOf(const std::string& name) {
    return SameText(name, "FT-2000") ? 0 : SameText(name, "FT-9000") ? 1 : -1;
}

int TYaesuRadio2K9K::ModeFromName(const std::string& name) {
    const std::string key = Trim(name).substr(0, 6);
    for (int i = 0; i < ModeCount; ++i)
        if (SameText(key, Modes[i].Name)) return i;
    return 0;
}

TYaesuRadio2K9K::TYaesuRadio2K9K(const TDeviceSettings& settings)
    : TDriverRadio(settings, ModelOf(settings.Model)), replies_(ReplyKinds) {
    Frequency = 14030000;
}

std::vector<std::string> TYaesuRadio2K9K::ModeNames() const {
    std::vector<std::string> names;
    for (const auto& m : Modes) names.push_back(m.Name);
    return names;
}

std::string TYaesuRadio2K9K::GetModelDisplayName() const {
    return Model == 0 ? "FT-2000" : Model == 1 ? "FT-9000" : "Unrecognized";
}

std::string TYaesuRadio2K9K::PictureFile() const { return Model == 0 ? "FT-2000.bmp" : Model == 1 ? "FT-9000.bmp" : ""; }

std::string TYaesuRadio2K9K::ManualFile() const { return Model == 0 ? "FT-2000.pdf" : Model == 1 ? "FT-9000.pdf" : ""; }

void TYaesuRadio2K9K::SetBaudRate(const char* baud) { Baud = std::atoi(baud); }

// ---- commands ----

void TYaesuRadio2K9K::StartupQueries() {
    CommandPause(250);
    for (const char* c : {"ID;", "PS;", "AI1;", "AI;", "MD0;", "FA;", "FB;", "FR;", "LK;", "RT;", "XT;"})
        if (!Command(c, 250)) return;
}

bool TYaesuRadio2K9K::SetVfoFrequency(bool vfoA, int32_t hz, bool readBack) {
    if (hz < 0 || hz > MaxFrequency || !PortOpen()) return false;
    (vfoA ? vfoAValue : vfoBValue) = hz;
    Command(radiodriver::TextFrequencyCommand(vfoA ? "FA" : "FB", hz, 8), 250);
    if (readBack) Command(vfoA ? "FA;" : "FB;", 0);
    return true;
}

bool TYaesuRadio2K9K::SetSelectedVfoFrequency(int32_t hz) { return SetVfoFrequency(vfoASelected, hz, true); }

bool TYaesuRadio2K9K::SetOtherVfoFrequency(int32_t hz) { return SetVfoFrequency(!vfoASelected, hz, false); }

bool TYaesuRadio2K9K::SetMode(int vfo, int index) {
    if (index < 0 || index >= ModeCount || !PortOpen()) return false;
    Command(std::string("MD") + (vfo == 0 ? '0' : '1') + Modes[index].Code + ";", 250);
    ReadVfoMode(vfo);
    return true;
}

void TYaesuRadio2K9K::SelectReceiveVfo(int n) {
    n = n < 0 ? 0 : n > 3 ? 1 : n;
    Command("FR" + std::to_string(n) + ";", 250);
}

void TYaesuRadio2K9K::PollRadio() {
    Command("IF;", 250);
    Command("OI;", 250);
}

void TYaesuRadio2K9K::ClearRitFreq() {
    Command("RC;", 0);
    RitOffset = 0;
    CommandPause(250);
}

void TYaesuRadio2K9K::MoveRitFreqUp() {
    char command[10];
    std::snprintf(command, sizeof command, "RU%04d;", RitStepHz);
    Command(command, 250);
}

void TYaesuRadio2K9K::MoveRitFreqDown() {
    char command[10];
    std::snprintf(command, sizeof command, "RD%04d;", RitStepHz);
    Command(command, 250);
}

// ---- replies ----

// Each reply is two letters, its fields and ";". Positions count from the first letter (0), as At()
// and Number() read them; fields this driver does not read are left out below.
void TYaesuRadio2K9K::Receive(unsigned char* bytes, int count) {
    for (int i = 0; i < count; ++i)
        if (replies_.Feed(bytes[i])) HandleReply();
}

void TYaesuRadio2K9K::HandleReply() {
    const auto& r = replies_;
    MarkReply();
    bool refresh = true;
    bool signal = true;
    switch (r.Kind()) {
    // FA14025000;  FB21000000;
    //   2..9  the VFO's frequency in hertz, 8 digits
    case FA:
    case FB: {
        const bool a = r.Kind() == FA;
        const auto hz = static_cast<int32_t>(r.Number(2, 9));
        panelFrequency[a ? 0 : 1] = hz;
        (a ? vfoAValue : vfoBValue) = hz;
        if (a == vfoASelected) Frequency = hz;
        break;
    }
    // ID0251;  2..5  the radio's identity, 4 digits (Identities)
    case ID: {
        const std::string code = {r.At(2), r.At(3), r.At(4), r.At(5)};
        identityCode = "Unkn";  // "Unknown" cut to the field's four characters
        for (const auto& id : Identities)
            if (code == id.Code) {
                identityCode = id.Code;
                identityName = id.Name;
            }
        refresh = false;
        break;
    }
    // IF00114025000-015010C000000;
    //   2..4   memory channel: not read
    //   5..12  frequency of VFO A (the main receiver) in hertz, 8 digits
    //     13   clarifier sign, "-" below the dial frequency
    //  14..17  clarifier offset in hertz, 4 digits (the RIT and the XIT share it)
    //     18   RX clarifier (RIT): "1" on, "0" off
    //     19   TX clarifier (XIT): "1" on, "0" off
    //     20   mode code, as in MD; an unknown code keeps the mode
    //  21 on   VFO or memory, tone and shift: not read
    case IF: {
        const auto hz = static_cast<int32_t>(r.Number(5, 12));
        Frequency = hz;
        vfoAValue = hz;
        panelFrequency[0] = hz;
        radiodriver::ApplyClarifierField(r, 13, *this);
        if (ModeOfCode(r.At(20)) >= 0) ModeIndex = ModeOfCode(r.At(20));
        break;
    }
    // MD0C;  2  receiver: "0" main (VFO A's panel), "1" sub (VFO B's)
    //        3  mode code: "1" LSB .. "9" FSK reverse, "A" packet FM, "B" narrow FM, "C" packet USB
    //           (the order of Modes); an unknown code keeps the mode
    case MD:
        if (ModeOfCode(r.At(3)) >= 0) ModeIndex = ModeOfCode(r.At(3));
        if (r.At(2) == '0') panelMode[0] = ModeIndex;
        if (r.At(2) == '1') panelMode[1] = ModeIndex;
        break;
    // FR3;  2  receiving: "0" VFO A, "3" VFO B (its frequency is asked next), "2" receive state 2,
    //          shown as split; others change nothing
    case FR: {
        const char c = r.At(2);
        if (c == '0' || c == '3') {
            receiveVfo = c == '0' ? 0 : 1;
            vfoASelected = c == '0';
            Command(c == '0' ? "FA;" : "FB;", 250);
        } else if (c == '2') {
            receiveVfo = 2;
        }
        splitOn = receiveVfo != transmitVfo;
        break;
    }
    // FT1;  2  transmitting VFO: "0" A, "1" B
    case FT:
        if (r.At(2) == '0' || r.At(2) == '1') transmitVfo = r.At(2) - '0';
        splitOn = receiveVfo != transmitVfo;
        break;
    // LK1;  2  dial lock, "1" locked (both VFOs)
    case LK:
        lockA = lockB = r.At(2) == '1';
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
    // OI00121200000+000000C000000;  laid out as IF, for VFO B (the sub receiver); only
    //   5..12  its frequency in hertz, 8 digits, is read
    case OI: {
        const auto hz = static_cast<int32_t>(r.Number(5, 12));
        vfoBValue = hz;
        panelFrequency[1] = hz;
        break;
    }
    case ST:
        refresh = signal = false;
        break;
    case KS:
    case EX:
        break;
    default:  // AI, KY, RS
        refresh = false;
        break;
    }
    if (refresh) RefreshPanel();
    if (signal) SignalHost();
    replies_.Reset();
}

// ---- panel ----

void TYaesuRadio2K9K::RefreshPanel() {
    ShowCurrentOnActiveVfo(Frequency, ModeIndex);
    ShowSplitAndLocks(receiveVfo, transmitVfo);
}

void TYaesuRadio2K9K::ToggleLock(int vfo) {
    bool& lock = vfo == 0 ? lockA : lockB;
    SendLock(!lock);
    lock = !lock;
}

void TYaesuRadio2K9K::ToggleSplit(int vfo) {
    ToggleSplitVfos(vfo);
    Command("FR" + std::to_string(receiveVfo) + ";", 500);
    Command("FT" + std::to_string(transmitVfo) + ";", 0);
}

void TYaesuRadio2K9K::SelectVfo(int vfo) {
    if (VfoActive(vfo)) return;
    SelectReceiveVfo(vfo == 0 ? 0 : 3);
    vfoASelected = vfo == 0;
}

void TYaesuRadio2K9K::PausePolling() {
    if (Poller()) Poller()->RequestPause();
    CommandPause(250);
}

void TYaesuRadio2K9K::ResumeThreads() {
    if (Reader()) Reader()->ResumeFromPause();
    CommandPause(250);
    if (Poller()) Poller()->ResumeFromPause();
}

}  // namespace merrin

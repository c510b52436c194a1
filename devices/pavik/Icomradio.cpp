// The CI-V protocol of the Icom driver.
#include "devices/pavik/Icomradio.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "serialframe/driver/Utilfcn.h"

namespace pavik {

using radiodriver::CommandPause;

namespace {

const TIcomModel Models[] = {
    {"IC-706MKIIG", 0x58, "IC706.bmp", "IC-706MKIIG.pdf"},   {"IC-746", 0x56, "IC746.bmp", "IC-746.pdf"},
    {"IC-746PRO", 0x66, "IC746.bmp", "IC-746PRO.pdf"},       {"IC-756", 0x50, "IC756.bmp", "IC-756.pdf"},
    {"IC-756PRO", 0x5C, "IC756.bmp", "IC-756PRO.pdf"},       {"IC-756PROII", 0x64, "IC756.bmp", "IC-756PROII.pdf"},
    {"IC-756PROIII", 0x6E, "IC756.bmp", "IC-756PROIII.pdf"}, {"IC-7000", 0x70, "IC7000.bmp", "IC-7000.pdf"},
    {"IC-718", 0x5E, "IC718.bmp", "IC-718.pdf"},             {"IC-706MKII", 0x4E, "IC706.bmp", "IC-706MKIIG.pdf"},
    {"IC-775DSP", 0x46, "IC775.bmp", "IC-775dsp.pdf"},       {"IC-735", 0x04, "", ""},
    {"IC-7600", 0x7A, "IC7600.bmp", "IC-7600.pdf"},          {"IC-7200", 0x76, "IC7200.bmp", "IC-7200.pdf"},
    {"IC-7300", 0x94, "IC7300.bmp", "IC-7300.pdf"},          {"IC-7100", 0x88, "IC7100.bmp", "IC-7100.pdf"},
};
const TIcomModel UnknownModel = {"", -1, "", ""};

const char* const Modes[] = {"LSB", "USB", "AM", "CW", "RTTY", "FM", "WFM"};
constexpr int ModeCount = 7;

bool IsBcd(uint8_t b) { return (b >> 4) <= 9 && (b & 0x0F) <= 9; }

bool IsKnownCommand(uint8_t c) { return c <= 0x11 || c == 0x15 || c == 0x16 || c == 0x19; }

bool HasSubCommand(uint8_t c) {
    return c == 0x06 || c == 0x07 || c == 0x0E || c == 0x0F || c == 0x10 || c == 0x11 || c == 0x15 || c == 0x16;
}

enum TState { Idle = 0, Preamble = 1, ToAddress = 2, FromAddress = 3, CommandByte = 4, FirstData = 5, Data = 7,
              Complete = 8, Echo = 15, EchoFrom = 16 };

}  // namespace

const TIcomModel& IcomModelOf(const std::string& name) {
    for (const auto& m : Models)
        if (SameText(name, m.Name)) return m;
    return UnknownModel;
}

std::array<uint8_t, 5> FrequencyBcd(int32_t hz) {
    std::array<uint8_t, 5> bytes{};
    long long rest = hz;
    for (auto& b : bytes) {
        const int low = static_cast<int>(rest % 10);
        rest /= 10;
        const int high = static_cast<int>(rest % 10);
        rest /= 10;
        b = static_cast<uint8_t>(high * 16 + low);
    }
    bytes[4] &= 0x0F;  // only the 100 MHz digit
    return bytes;
}

int TIcomRadio::ModeFromName(const std::string& name) {
    const std::string key = Trim(name).substr(0, 4);
    for (int i = 0; i < ModeCount; ++i)
        if (SameText(key, Modes[i])) return i;
    return 0;
}

TIcomRadio::TIcomRadio(const TDeviceSettings& settings)
    : TDriverRadio(settings, IcomModelOf(settings.Model).Address), model_(IcomModelOf(settings.Model)) {
    panelFrequency[0] = panelFrequency[1] = 0;
    ResetParser();
}

std::vector<std::string> TIcomRadio::ModeNames() const { return {std::begin(Modes), std::end(Modes)}; }

void TIcomRadio::SetBaudRate(const char* baud) {
    Baud = std::atoi(baud);
    if (Reader()) Reader()->SetBaudRate(Baud);
}

std::string TIcomRadio::AddressText() const {
    if (model_.Address < 0) return "Unknown";
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X (hex)", model_.Address);
    return text;
}

// ---- sending ----

bool TIcomRadio::BuildCommand(uint8_t command, const std::vector<uint8_t>& data) {
    if (model_.Address < 0) return false;
    frameBuffer = {0xFE, 0xFE, static_cast<uint8_t>(model_.Address), ControllerAddress, command};
    frameBuffer.insert(frameBuffer.end(), data.begin(), data.end());
    frameBuffer.push_back(0xFD);
    return true;
}

void TIcomRadio::SendCommand() {
    if (HasReader()) Send(frameBuffer.data(), static_cast<int>(frameBuffer.size()));
}

bool TIcomRadio::SendFrame(uint8_t command, const std::vector<uint8_t>& data) {
    if (!HasReader() || !BuildCommand(command, data)) return false;
    SendCommand();
    return true;
}

bool TIcomRadio::SetFrequency(int32_t hz) {
    if (hz < 0 || hz > MaxFrequency || !HasReader()) return false;
    const int32_t old = Frequency;
    Frequency = hz;
    const auto bcd = FrequencyBcd(hz);
    if (!SendFrame(0x05, {bcd.begin(), bcd.end()})) {
        Frequency = old;
        return false;
    }
    CommandPause(250);
    ReadFrequency();
    return true;
}

bool TIcomRadio::SetMode(int index) {
    if (index < 0 || index >= ModeCount || !HasReader()) return false;
    const int32_t old = ModeIndex;
    ModeIndex = index;
    if (!SendFrame(0x06, {static_cast<uint8_t>(index)})) {
        ModeIndex = old;
        return false;
    }
    CommandPause(250);
    ReadMode();
    return true;
}

bool TIcomRadio::AnswersPortCheck() {
    if (!BuildCommand(0x03, {})) return false;
    const std::string question(frameBuffer.begin(), frameBuffer.end());
    const auto radio = static_cast<uint8_t>(model_.Address);
    return ProbeIdentity(question, [radio](const std::string& received) {
        // Frames FE FE to from command data FD, wherever they begin; bytes between them are noise.
        for (size_t start = received.find("\xFE\xFE"); start != std::string::npos;
             start = received.find("\xFE\xFE", start + 1)) {
            size_t at = start;
            while (at < received.size() && static_cast<uint8_t>(received[at]) == 0xFE) ++at;
            const size_t end = received.find('\xFD', at);
            if (end == std::string::npos) break;
            const std::string frame = received.substr(at, end - at);  // to, from, command, data
            if (frame.size() < 3 || static_cast<uint8_t>(frame[0]) != ControllerAddress ||
                static_cast<uint8_t>(frame[1]) != radio)
                continue;
            const auto command = static_cast<uint8_t>(frame[2]);
            if (command == 0xFA) return radiodriver::TProbeVerdict::No;  // the radio refused the read
            if (command != 0x03) continue;
            const std::string data = frame.substr(3);
            const bool bcd = std::all_of(data.begin(), data.end(), [](char c) {
                const auto b = static_cast<uint8_t>(c);
                return (b >> 4) <= 9 && (b & 0x0F) <= 9;
            });
            return (data.size() == 4 || data.size() == 5) && bcd ? radiodriver::TProbeVerdict::Yes
                                                                  : radiodriver::TProbeVerdict::No;
        }
        return radiodriver::TProbeVerdict::Undecided;
    });
}

// ---- receiving ----
// A CI-V frame, in both directions:
//   FE FE  preamble (another FE FE starts a new frame wherever the last one broke off)
//   to     the controller (ControllerAddress), or 00 from a radio telling every listener
//   from   the radio's address (the model's, or 00)
//   cmd    the command byte; the reply to a read repeats the read's command (an unknown one drops
//          the frame)
//   data   BCD bytes only, at most DataAreaSize of them
//   FD     end of frame
// A frame addressed to the radio is our own command heard back on the shared line: it is passed
// over (only a following FB "good" or FA "no good" is told apart, and nothing reads it).

void TIcomRadio::Receive(unsigned char* bytes, int count) {
    for (int i = 0; i < count; ++i) {
        state_ = NextReceiveState(bytes[i]);
        if (state_ == Complete) HandleReply();
    }
}

void TIcomRadio::StartFrame() {
    data_.fill(0xFD);
    dataCount_ = 0;
    command_ = 0xFD;
}

int TIcomRadio::NextReceiveState(uint8_t byte) {
    const int radio = model_.Address;
    // FE FE starts a new frame wherever the last one broke off.
    if (byte == 0xFE) {
        if (state_ == Preamble || state_ == ToAddress) return ToAddress;
        StartFrame();
        return Preamble;
    }
    switch (state_) {
    case ToAddress:
        if (byte == ControllerAddress || byte == 0x00) return FromAddress;
        if (byte == radio) return Echo;
        return Idle;
    case FromAddress:
        return byte == radio || byte == 0x00 ? CommandByte : Idle;
    case CommandByte:
        if (!IsKnownCommand(byte)) return Idle;
        command_ = byte;
        return FirstData;
    case FirstData:
    case Data:
        if (byte == 0xFD && state_ == Data) return Complete;
        // A stream without FD never runs past the data area.
        if (!IsBcd(byte) || dataCount_ >= DataAreaSize) return Idle;
        data_[static_cast<size_t>(dataCount_++)] = byte;
        return Data;
    case Echo:
        return byte == ControllerAddress ? EchoFrom : Idle;
    case EchoFrom:
        return byte == 0xFB ? 17 : byte == 0xFA ? 18 : Idle;
    default:
        return Idle;
    }
}

void TIcomRadio::HandleReply() {
    if (!HasSubCommand(command_)) {
        MarkReply();
        switch (command_) {
        // FE FE E0 58 03 00 50 02 14 00 FD  (03 answers a read, 00 tells a change unasked)
        //   data 0..4  the frequency, ParseFrequencyReply
        case 0x00:
        case 0x03:
            ParseFrequencyReply();
            RefreshPanel();
            SignalHost();
            break;
        // FE FE E0 58 04 03 01 FD  (04 answers a read, 01 tells a change unasked)
        //   data 0  the mode, ParseModeReply; data 1  the filter: not read
        case 0x01:
        case 0x04:
            ParseModeReply();
            RefreshPanel();
            SignalHost();
            break;
        // 02 band edges, 0C offset, 19 the radio's address: only the host is told; a command with
        // a sub-command (06 07 0E 0F 10 11 15 16) is not read at all
        case 0x02:
        case 0x0C:
        case 0x19:
            SignalHost();
            break;
        default:
            break;
        }
    }
    ResetParser();
}

// The frequency as five BCD bytes, least significant first, two decimal digits in each:
//   data 0  10 Hz | 1 Hz      data 1  1 kHz | 100 Hz      data 2  100 kHz | 10 kHz
//   data 3  10 MHz | 1 MHz    data 4  1 GHz | 100 MHz
// 00 50 02 14 00 reads 14,025,000 Hz.
void TIcomRadio::ParseFrequencyReply() {
    long long hz = 0;
    for (int i = 4; i >= 0; --i) {
        const uint8_t b = data_[static_cast<size_t>(i)];
        if (!IsBcd(b)) return;
        hz = hz * 100 + (b >> 4) * 10 + (b & 0x0F);
    }
    if (hz > INT32_MAX) return;
    Frequency = static_cast<int32_t>(hz);
    int32_t& panel = panelFrequency[vfoAActive ? 0 : 1];
    if (std::llabs(hz - panel) < 1000000) {
        panel = static_cast<int32_t>(hz);
        frequencyJumpCount = 0;
    } else if (++frequencyJumpCount > 3) {
        panel = static_cast<int32_t>(hz);
        frequencyJumpCount = 0;
    } else {
        ReadFrequency();  // a jump of a megahertz or more is confirmed before the panel takes it
    }
}

// data 0  the mode: 00 LSB, 01 USB, 02 AM, 03 CW, 04 RTTY, 05 FM, 06 WFM (the order of Modes);
//         a higher code keeps the mode
void TIcomRadio::ParseModeReply() {
    if (data_[0] <= 6) ModeIndex = data_[0];
    panelMode[vfoAActive ? 0 : 1] = ModeIndex;
}

void TIcomRadio::ResetParser() {
    StartFrame();
    state_ = Idle;
}

// ---- panel ----

void TIcomRadio::SwapActiveVfo() {
    const int to = vfoAActive ? 1 : 0;
    const int32_t hz = panelFrequency[to];
    const int mode = panelMode[to];
    vfoAActive = to == 0;
    vfoSelectCode = static_cast<uint8_t>(to);
    SendFrame(0x07, {vfoSelectCode});
    CommandPause(250);
    SetFrequency(hz);
    CommandPause(250);
    SetMode(mode);
    ShowVfo(to, hz, mode);
}

void TIcomRadio::ToggleSplit() {
    splitOn = !splitOn;
    SendFrame(0x0F, {static_cast<uint8_t>(splitOn ? 1 : 0)});
}

void TIcomRadio::ToggleLock(int vfo) {
    bool& lock = vfo == 0 ? lockA : lockB;
    lock = !lock;
    ShowMessage(vfo == 0 ? "VFOA lock not PC-controllable in Icom radio" : "VFOB lock not PC-controllable in Icom radio");
}

void TIcomRadio::RefreshPanel() {
    ShowCurrentOnActiveVfo(Frequency, ModeIndex);
    ShowPlainSplit();
}

}  // namespace pavik

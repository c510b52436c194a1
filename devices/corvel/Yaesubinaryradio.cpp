// The binary Yaesu protocol: command blocks, the byte-counting reply recogniser, the replies of
// each model, polling behind the request gate, and the panel operations.
#include "devices/corvel/Yaesubinaryradio.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/TextUtil.h"
#include "serialframe/driver/Utilfcn.h"

namespace corvel {

using radiodriver::CommandPause;

// Packs tens of hertz as two decimal digits per byte, lowest pair first; the last digit of the
// frequency is dropped. 14025370 becomes 1402537 and gives 37 25 40 01 in hex.
std::array<uint8_t, 4> FrequencyBytes(int32_t hz) {
    long long tens = hz / 10;
    std::array<uint8_t, 4> bytes{};
    for (auto& b : bytes) {
        const int low = static_cast<int>(tens % 10);
        tens /= 10;
        const int high = static_cast<int>(tens % 10);
        tens /= 10;
        b = static_cast<uint8_t>(high * 16 + low);
    }
    return bytes;
}

TDeviceSettings TYaesuRadio::ReadSettings(const char* settings) {
    TDeviceSettings s = TDeviceSettings::Parse(settings);
    s.DataBits = static_cast<uint8_t>(s.Fields.size() >= 4 ? std::atoi(s.Fields[3].c_str()) : 0);
    return s;
}

// The name becomes a code for the base class, and the base's Model then picks the table row. The
// buffer has one byte more than the longest reply, so that StoreByte doesn't wrap replyPosition_
// to 0 on its last byte: with a Capacity of 32 it stops at 32.
TYaesuRadio::TYaesuRadio(const TDeviceSettings& settings)
    : TDriverRadio(settings, BinaryModelCode(settings.Model)),
      model_(BinaryModelOf(TDriverRadio::Model)),
      replyBuffer_(static_cast<size_t>(model_.Capacity + 1)) {
    filterText = "500 Hz";
    ResetReceiver();
}

std::vector<std::string> TYaesuRadio::ModeNames() const { return {model_.Modes.begin(), model_.Modes.end()}; }

std::vector<std::string> TYaesuRadio::FilterNames() const {
    std::vector<std::string> names;
    for (const auto& f : model_.Filters) names.push_back(f.Text);
    return names;
}

int TYaesuRadio::ModeFromName(const std::string& name) const {
    for (size_t i = 0; i < model_.Modes.size(); ++i)
        if (SameText(name, model_.Modes[i])) return static_cast<int>(i);
    return 0;
}

uint8_t TYaesuRadio::ModeCode(int index) const {
    // With VFO B selected on the FT-920, USB is 0x81 instead of 0x01; models without a second list
    // use the first for both VFOs.
    const bool vfoB = !vfoASelected && !model_.ModeCodesVfoB.empty();
    const auto& codes = vfoB ? model_.ModeCodesVfoB : model_.ModeCodes;
    if (index < 0 || index >= static_cast<int>(codes.size())) return vfoB ? 0x80 : 0;
    return codes[static_cast<size_t>(index)];
}

// Turns the mode byte of a reply into an index into Modes. The mapping is chosen by model, as a
// reply's code need not equal the set-mode code. Codes that fit nothing give 0, except on the
// FT-1000MP, where those above 5 give 6.
int TYaesuRadio::ModeFromCode(uint8_t code) const {
    const int n = code & 0x0F;
    switch (model_.Code) {
    case FT1000MP:
        return code <= 5 ? code : 6;
    case FT900:
        for (int i : {0, 1, 2, 3, 4})
            if (model_.ModeCodes[static_cast<size_t>(i)] == code) return i;
        return 0;
    // The low nibble picks the group, and bit 0x40 or 0x80 the variant: 0x41 is index 2, UCW, and
    // 0x01 is index 3, LCW.
    case FT920:
        switch (n) {
        case 0: return code & 0x40 ? 1 : 0;
        case 1: return code & 0x40 ? 2 : 3;
        case 2: return 4;
        case 3: return code & 0x80 ? 6 : 5;
        case 4: return 7;
        case 5: return 8;
        case 6: return 9;
        default: return 0;
        }
    case FT100:
        return n <= 7 ? n : 0;
    case Unrecognised:
        return 0;
    default:
        // 0x82 and 0x83 aren't in the code list, so they are mapped by hand to CW and CW-R; the
        // rest is looked up, 0x88 giving index 6, FMN.
        switch (code) {
        case 0x02: case 0x82: return 2;
        case 0x03: case 0x83: return 3;
        default:
            for (size_t i = 0; i < model_.ModeCodes.size(); ++i)
                if (model_.ModeCodes[i] == code) return static_cast<int>(i);
            return 0;
        }
    }
}

// 0 covers three cases: a model without filter codes, a name not in the list, and the FT-100's own
// code for 2.4 KHz.
uint8_t TYaesuRadio::FilterCode() const {
    if (model_.Code != FT1000MP && model_.Code != FT100) return 0;
    for (const auto& f : model_.Filters)
        if (SameText(filterText, f.Text)) return f.Code;
    return 0;
}

// ---- commands ----

bool TYaesuRadio::BuildCommand(uint8_t request) {
    // Four parameter bytes, then the opcode. The block is built aside and copied at the end, so an
    // unknown request leaves commandBlock untouched.
    std::array<uint8_t, 5> block{};
    // Reversed puts the highest pair first: 14025370 goes out as 01 40 25 37 for
    // FrequencyEightSeven and as 37 25 40 01 for the other two.
    auto putFrequency = [&block](int32_t hz, bool reversed) {
        const auto bytes = FrequencyBytes(hz);
        for (size_t i = 0; i < 4; ++i) block[i] = bytes[reversed ? 3 - i : i];
    };
    switch (request) {
    case Split: block = {0, 0, 0, static_cast<uint8_t>(splitOn ? 1 : 0), 0x01}; break;
    case ReadEightSeven: block = {0, 0, 0, 0, 0x03}; break;
    case SelectVfo: block = {0, 0, 0, static_cast<uint8_t>(vfoASelected ? 0 : model_.VfoBSelect), 0x05}; break;
    case ModeEightSeven: block = {ModeCode(requestedModeIndex), 0, 0, 0, 0x07}; break;
    case MainFrequency: putFrequency(vfoAValue, false); block[4] = 0x0A; break;
    case Mode: block = {0, 0, 0, ModeCode(requestedModeIndex), 0x0C}; break;
    // Also sets the length to wait for, so it must run after ResetReceiver, which puts back the
    // default: on the FT-100 selector 3 needs 32, not 16.
    case Status:
        block = {0, 0, 0, statusSelector, 0x10};
        expectedLength_ = statusSelector == 3 ? model_.BothLength : model_.CurrentLength;
        break;
    case SubFrequency: putFrequency(vfoBValue, false); block[4] = 0x8A; break;
    case Filter: block = {0, 0, 0, FilterCode(), 0x8C}; break;
    case FrequencyEightSeven: putFrequency(vfoAValue, true); block[4] = 0x01; break;
    default: return false;
    }
    commandBlock = block;
    return true;
}

// May take receiveLock_, which isn't recursive, so the caller must not hold it; SendRequest leaves
// its inner block first for that reason. Without a reader or an open port nothing is sent and the
// caller isn't told.
void TYaesuRadio::SendCommand() {
    if (!HasReader() || !PortOpen()) return;
    Send(commandBlock.data(), 5);
    if (EightSeven()) {
        std::lock_guard<std::mutex> g(receiveLock_);
        ResetReceiver();
    }
}

bool TYaesuRadio::BuildAndSend(uint8_t request) {
    // Held from building to sending, so another thread can't replace commandBlock in between. True
    // means that the request was known, not that the radio got it.
    std::lock_guard<std::recursive_mutex> g(commandLock_);
    if (!BuildCommand(request)) return false;
    SendCommand();
    return true;
}

void TYaesuRadio::SendBlock(const std::array<uint8_t, 5>& block) {
    std::lock_guard<std::recursive_mutex> g(commandLock_);
    commandBlock = block;
    SendCommand();
}

void TYaesuRadio::SendCatOn() { SendBlock({}); }

bool TYaesuRadio::SendRequest(uint8_t selector) {
    // Claims the gate in one atomic step: of two threads asking together, one goes on. It opens
    // again when a reply is complete or the reader times out. The reader is tested first so that a
    // missing one doesn't use up the gate.
    if (!HasReader() || !requestAllowed.exchange(false)) return false;
    std::lock_guard<std::recursive_mutex> command(commandLock_);
    {
        std::lock_guard<std::mutex> g(receiveLock_);
        // Comes before the reset, which would wipe a finished FT-100 reply still waiting in the
        // buffer.
        PrepareForRequest();
        ResetReceiver();
        if (EightSeven()) {
            BuildCommand(ReadEightSeven);
        } else {
            statusSelector = selector;
            BuildCommand(Status);
        }
    }
    SendCommand();
    return true;
}

bool TYaesuRadio::ReadStatus() { return SendRequest(2); }

bool TYaesuRadio::ReadBothVfos() { return !EightSeven() && SendRequest(3); }

bool TYaesuRadio::SetFrequency(int32_t hz) {
    if (!InRange(hz) || !HasReader()) return false;
    // Stored before the send because BuildCommand reads the frequency from vfoAValue.
    vfoAValue = hz;
    return BuildAndSend(EightSeven() ? FrequencyEightSeven : MainFrequency);
}

bool TYaesuRadio::SetSubFrequency(int32_t hz) {
    if (!InRange(hz) || !HasReader() || EightSeven()) return false;
    vfoBValue = hz;
    BuildAndSend(SubFrequency);
    CommandPause(250);
    // The result is ignored, so the call returns true even when the gate refuses this read-back.
    ReadBothVfos();
    return true;
}

bool TYaesuRadio::SetMode(int index) {
    const bool known = index >= 0 && index < static_cast<int>(model_.Modes.size());
    if ((!known && model_.Code != Unrecognised) || !HasReader()) return false;
    requestedModeIndex = index;
    BuildAndSend(EightSeven() ? ModeEightSeven : Mode);
    CommandPause(250);
    if (!EightSeven()) ReadStatus();
    return true;
}

void TYaesuRadio::StartupQueries() {
    // An empty receive takes the time-out path, which opens the request gate and clears the
    // receiver.
    Receive(nullptr, 0);
    if (model_.Code == FT847) SendCatOn();
}

// ---- receiving ----

void TYaesuRadio::ResetReceiver() {
    // Positions that a reply doesn't fill read as 0x3B, the value BigEndian also takes for
    // positions past the end.
    std::fill(replyBuffer_.begin(), replyBuffer_.end(), 0x3B);
    replyPosition_ = 0;
    parserState_ = 0;
    expectedLength_ = model_.DefaultLength;
    replyInProgress_ = false;
}

void TYaesuRadio::StoreByte(uint8_t byte) {
    replyBuffer_[static_cast<size_t>(replyPosition_)] = byte;
    if (++replyPosition_ >= static_cast<int>(replyBuffer_.size())) replyPosition_ = 0;
}

void TYaesuRadio::Receive(unsigned char* bytes, int count) {
    // Held while the bytes are parsed and the replies handled, so what HandleReply calls must not
    // lock receiveLock_ again. On a time-out bytes isn't read and may be null.
    std::lock_guard<std::mutex> g(receiveLock_);
    if (count <= 0) {
        // The reader's reply time-out: a half-received reply is dropped and polling goes on.
        requestAllowed = true;
        ResetReceiver();
        return;
    }
    for (int i = 0; i < count; ++i) FeedByte(bytes[i]);
}

void TYaesuRadio::FeedByte(uint8_t byte) {
    // These replies are told by length alone: with an expected length of 5, the fifth byte hands
    // the reply on, opens the gate and clears the buffer.
    if (model_.Code != FT100) {
        replyInProgress_ = true;
        StoreByte(byte);
        if (parserState_ == 0) {
            parserState_ = 1;
        } else if (ReceivedCount() >= expectedLength_) {
            replyInProgress_ = false;
            HandleReply();
            requestAllowed = true;
            ResetReceiver();
        }
        return;
    }
    // The FT-100's reply is taken as complete at the byte after it.
    switch (parserState_) {
    case 0:
        StoreByte(byte);
        parserState_ = 1;
        break;
    case 1:
        StoreByte(byte);
        // The gate opens at the last expected byte, but the reply waits in state 2 until another
        // byte comes or PrepareForRequest fetches it.
        if (ReceivedCount() == expectedLength_) {
            requestAllowed = true;
            parserState_ = 2;
        } else if (ReceivedCount() > expectedLength_) {
            requestAllowed = true;
            ResetReceiver();
            StoreByte(byte);
            parserState_ = 1;
        }
        break;
    default:
        if (requestAllowed) HandleReply();
        requestAllowed = true;
        ResetReceiver();
        // This byte already belongs to the next reply. State 0 simply adds the one after it, so
        // the count stays right.
        StoreByte(byte);
        parserState_ = 0;
        break;
    }
}

void TYaesuRadio::PrepareForRequest() {
    if (model_.Code == FT100 && parserState_ == 2) HandleReply();
}

namespace {

uint32_t BigEndian(const std::vector<uint8_t>& b, int at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(at + i);
        value = value * 256 + (k < b.size() ? b[k] : 0x3B);
    }
    return value;
}

// The raw value counts sixteenths of 10 Hz, and the shift drops the fraction: 0x01566840 becomes
// 0x156684, or 1402500, and so 14025000 Hz.
int32_t Sixteenths(const std::vector<uint8_t>& b, int at) { return static_cast<int32_t>((BigEndian(b, at, 4) >> 4) * 10); }

// Two decimal digits per byte, highest pair first, in tens of hertz: 01 40 25 37 gives 14025370.
// Unlike BigEndian it doesn't check the length, so the caller must provide four bytes from that
// position.
int32_t Bcd(const std::vector<uint8_t>& b, int at) {
    int32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const uint8_t byte = b[static_cast<size_t>(at + i)];
        value = value * 100 + (byte >> 4) * 10 + (byte & 0x0F);
    }
    return value * 10;
}

bool ValidEightSevenMode(uint8_t code) {
    for (uint8_t valid : {0x00, 0x01, 0x02, 0x03, 0x04, 0x06, 0x08, 0x0A, 0x0C, 0x82, 0x83, 0x88})
        if (code == valid) return true;
    return false;
}

}  // namespace

// Runs under receiveLock_ and picks the layout by model and length. A length the model doesn't
// know changes no value and doesn't signal the host, but the buffer is still cleared.
void TYaesuRadio::HandleReply() {
    MarkReply();
    const int n = ReceivedCount();
    const auto& b = replyBuffer_;
    bool handled = true, refresh = false;
    switch (model_.Code) {
    case FT1000MP:
    case Unrecognised:
        // The short reply carries the current frequency; the long one holds two records of 16
        // bytes, so VFO B's fields at 17 and 23 match VFO A's at 1 and 7.
        if (n == 16) {
            Frequency = Sixteenths(b, 1);
            ModeIndex = ModeFromCode(Byte(7));
            refresh = true;
        } else if (n == 32) {
            modeIndexA = ModeFromCode(Byte(7));
            modeIndexB = ModeFromCode(Byte(23));
            vfoAValue = Sixteenths(b, 1);
            vfoBValue = Sixteenths(b, 17);
        } else {
            handled = false;
        }
        break;
    case FT900:
        if (n == 19) {
            Frequency = static_cast<int32_t>(BigEndian(b, 2, 3) * 10);
            ModeIndex = ModeFromCode(Byte(7));
            refresh = true;
        } else if (n == 18) {
            modeIndexA = ModeFromCode(Byte(6));
            modeIndexB = ModeFromCode(Byte(22));
            vfoAValue = Sixteenths(b, 1);
            vfoBValue = Sixteenths(b, 10);
        } else {
            handled = false;
        }
        break;
    case FT920:
        handled = n == 28;
        if (handled) {
            Frequency = vfoAValue = static_cast<int32_t>(BigEndian(b, 1, 4));
            ModeIndex = ModeFromCode(Byte(7));
            refresh = true;
        }
        break;
    case FT100:
        if (n == 16) {
            // The raw unit is 1.25 Hz: 11220000 gives 14025000. The ULL makes the product 64 bits
            // wide, so multiplying by 5 can't overflow.
            Frequency = vfoAValue = static_cast<int32_t>(BigEndian(b, 1, 4) * 5ULL / 4);
            ModeIndex = modeIndexA = ModeFromCode(Byte(5));
            modeIndexB = ModeFromCode(Byte(21));
            splitOn = (Byte(9) & 0x80) != 0;
        } else if (n == 32) {
            vfoAValue = static_cast<int32_t>(BigEndian(b, 1, 4) * 5ULL / 4);
            vfoBValue = static_cast<int32_t>(BigEndian(b, 17, 4) * 5ULL / 4);
            modeIndexA = ModeFromCode(Byte(5));
            modeIndexB = ModeFromCode(Byte(21));
        } else {
            handled = false;
        }
        break;
    default:
        handled = n == 5;
        if (handled) {
            const bool zero = Byte(0) == 0 && Byte(1) == 0 && Byte(2) == 0 && Byte(3) == 0;
            // With an unknown mode byte or a frequency of zeros the last frequency stands.
            if (ValidEightSevenMode(Byte(4)) && !zero) Frequency = vfoAValue = Bcd(b, 0);
            ModeIndex = ModeFromCode(Byte(4));
        }
        break;
    }
    if (refresh) RefreshPanel();
    if (handled) SignalHost();
    ResetReceiver();
}

bool TYaesuRadio::AnswersPortCheck() {
    // The explicit length 5 is needed because the blocks begin with zero bytes, which would end a
    // C string.
    const std::string question = EightSeven() ? std::string("\0\0\0\0\x03", 5) : std::string("\0\0\0\x02\x10", 5);
    const size_t length = static_cast<size_t>(EightSeven() ? model_.DefaultLength : model_.CurrentLength);
    const TBinaryModel& model = model_;
    return ProbeIdentity(question, [&model, length](const std::string& received) {
        // Fewer bytes leave the question open; more than the expected number end in No, since
        // valid asks for the exact length.
        if (received.size() < length) return radiodriver::TProbeVerdict::Undecided;
        const std::vector<uint8_t> b(received.begin(), received.end());
        int32_t hz = -1;
        bool valid = b.size() == length;
        switch (model.Code) {
        case FT900: hz = static_cast<int32_t>(BigEndian(b, 2, 3) * 10); break;
        case FT920: hz = static_cast<int32_t>(BigEndian(b, 1, 4)); break;
        case FT100: hz = static_cast<int32_t>(BigEndian(b, 1, 4) * 5ULL / 4); break;
        case FT1000MP:
        case Unrecognised: hz = Sixteenths(b, 1); break;
        default:
            if (valid) {
                valid = ValidEightSevenMode(b[4]) &&
                        std::all_of(b.begin(), b.begin() + 4, [](uint8_t c) { return (c >> 4) <= 9 && (c & 0x0F) <= 9; });
                hz = valid ? Bcd(b, 0) : -1;
            }
            break;
        }
        // No radio rests below 100 kHz: a reply of zeros (a looped line's echo of the request) is none.
        return valid && hz >= 100000 && hz <= model.MaxHz ? radiodriver::TProbeVerdict::Yes
                                                          : radiodriver::TProbeVerdict::No;
    });
}

// ---- panel ----

void TYaesuRadio::SetPanelFrequency(int vfo, int32_t hz) {
    // The FT-1000MP's two VFOs and the FT-920's VFO B use this class's own setters; the FT-900,
    // the FT-100 and the FT-920's VFO A go through TPanelVfos. For the remaining models nothing
    // happens.
    const int code = model_.Code;
    if (vfo == 0 && code == FT1000MP) {
        SetFrequency(hz);
    } else if (vfo == 1 && (code == FT1000MP || code == FT920)) {
        SetSubFrequency(hz);
    } else if (code == FT900 || code == FT100 || (vfo == 0 && code == FT920)) {
        TPanelVfos::SetPanelFrequency(vfo, hz);
    }
}

void TYaesuRadio::ToggleLock(int vfo) {
    if (EightSeven()) return;
    bool& lock = vfo == 0 ? lockA : lockB;
    lock = !lock;
    uint8_t parameter;
    // Outside this pair of models the byte names VFO and state together: 0 and 1 for A locked and
    // unlocked, 2 and 3 for B.
    if (model_.Code == FT900 || model_.Code == FT920) parameter = lockA ? 1 : 0;
    else if (vfo == 0) parameter = lockA ? 0 : 1;
    else parameter = lockB ? 2 : 3;
    SendBlock({0, 0, 0, parameter, 0x04});
    CommandPause(250);
}

void TYaesuRadio::ToggleSplit() {
    if (EightSeven()) return;
    splitOn = !splitOn;
    BuildAndSend(Split);
    CommandPause(250);
}

void TYaesuRadio::SwitchVfo() {
    const int to = vfoASelected ? 1 : 0;
    const int32_t hz = panelFrequency[to];
    const int mode = panelMode[to];
    // Set before the sends, because the select block and, on the FT-920, the mode codes depend on
    // the selected VFO.
    vfoASelected = to == 0;
    // The EightSeven models get no select block; there the switch consists of sending the other
    // VFO's frequency and mode.
    if (!EightSeven()) BuildAndSend(SelectVfo);
    CommandPause(250);
    SetFrequency(hz);
    CommandPause(250);
    SetMode(mode);
    ShowVfo(to, hz, mode);
}

void TYaesuRadio::SendFilter() { BuildAndSend(Filter); }

void TYaesuRadio::RefreshPanel() {
    const int32_t b = vfoBValue;
    ShowVfoValues(vfoASelected ? vfoAValue : b, vfoASelected ? modeIndexA : modeIndexB, vfoASelected ? b : vfoAValue,
                  vfoASelected ? modeIndexB : modeIndexA);
    ShowPlainSplit();
}

void TYaesuRadio::PauseThreads() {
    // The poller is asked first, and the pause gives a reply still on its way time to arrive
    // before the reader stops.
    if (Poller()) Poller()->RequestPause();
    CommandPause(250);
    if (Reader()) Reader()->RequestPause();
}

void TYaesuRadio::ResumeThreads() {
    // The reverse order of PauseThreads: the reader is resumed before the poller can ask again.
    if (Reader()) Reader()->ResumeFromPause();
    CommandPause(250);
    if (Poller()) Poller()->ResumeFromPause();
}

}  // namespace corvel

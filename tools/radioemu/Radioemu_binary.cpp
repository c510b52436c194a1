// The Yaesu five-byte protocol (four parameter bytes and an opcode; the radio answers only status
// requests, with a fixed number of bytes) and Icom CI-V frames (FE FE, to, from, command, data, FD).
#include <cstring>

#include "tools/radioemu/Radioemu.h"

namespace radioemu {

namespace {

bool IsEightSeven(const std::string& model) {
    return model == "FT-817" || model == "FT-857" || model == "FT-897" || model == "FT-847";
}

int Digit(long long hz, int k) {
    for (int i = 0; i < k; ++i) hz /= 10;
    return static_cast<int>(hz % 10);
}

int FromBcd(uint8_t b) { return (b >> 4) * 10 + (b & 0x0F); }

void PutBigEndian(std::string& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((value >> (8 * (bytes - 1 - i))) & 0xFF);
}

// One VFO record of a status reply as the model lays it out.
struct TStatusLayout {
    const char* Model;
    int CurrentLength, BothLength;
    int FrequencyAt, ModeAt, SecondRecordAt;
};

constexpr TStatusLayout Layouts[] = {
    {"FT-1000MP", 16, 32, 1, 7, 16},
    {"FT-900", 19, 18, 2, 7, 9},
    {"FT-920", 28, 28, 1, 7, 0},
    {"FT-100", 16, 32, 1, 5, 16},
};

const TStatusLayout& LayoutOf(const std::string& model) {
    for (const auto& l : Layouts)
        if (model == l.Model) return l;
    return Layouts[0];
}

}  // namespace

// The frequency field of a status reply in the model's own coding.
static void PutStatusFrequency(std::string& out, const std::string& model, size_t at, int32_t hz) {
    if (model == "FT-900") {
        PutBigEndian(out, at, static_cast<uint32_t>(hz / 10), 3);
    } else if (model == "FT-920") {
        PutBigEndian(out, at, static_cast<uint32_t>(hz), 4);
    } else if (model == "FT-100") {
        PutBigEndian(out, at, static_cast<uint32_t>(hz * 4LL / 5), 4);
    } else {
        PutBigEndian(out, at, static_cast<uint32_t>(hz / 10) << 4, 4);  // steps of 0.625 Hz
    }
}

// The FT-1000MP reports its mode in status replies with codes of its own (0 LSB, 1 USB, 2 CW, 3 AM,
// 4 FM, 5 RTTY, 6 packet), not with the codes that set it (4 AM, 6 FM, 8 RTTY, 0A packet).
static char StatusModeByte(const std::string& model, int setCode) {
    if (model != "FT-1000MP") return static_cast<char>(setCode);
    switch (setCode) {
    case 3: return 2;
    case 4: case 5: return 3;
    case 6: case 7: return 4;
    case 8: case 9: return 5;
    case 0x0A: case 0x0B: return 6;
    default: return static_cast<char>(setCode);
    }
}

std::string TRadioEmulator::BinaryStatus(int selector) const {
    if (IsEightSeven(model_)) {
        const int32_t hz = state_.FrequencyA / 10;
        std::string out(5, '\0');
        for (int i = 0; i < 4; ++i)
            out[static_cast<size_t>(i)] = static_cast<char>((Digit(hz, 7 - 2 * i) << 4) | Digit(hz, 6 - 2 * i));
        out[4] = static_cast<char>(state_.ModeCode);
        return out;
    }
    const TStatusLayout& l = LayoutOf(model_);
    const bool both = selector == 3;
    std::string out(static_cast<size_t>(both ? l.BothLength : l.CurrentLength), '\0');
    const int32_t current = state_.VfoB ? state_.FrequencyB : state_.FrequencyA;
    PutStatusFrequency(out, model_, static_cast<size_t>(l.FrequencyAt), both ? state_.FrequencyA : current);
    out[static_cast<size_t>(l.ModeAt)] = StatusModeByte(model_, state_.ModeCode);
    const size_t second = static_cast<size_t>(l.SecondRecordAt);
    if (both && second > 0 && second + static_cast<size_t>(l.FrequencyAt) + 4 <= out.size())
        PutStatusFrequency(out, model_, second + static_cast<size_t>(l.FrequencyAt), state_.FrequencyB);
    return out;
}

void TRadioEmulator::HandleBinary(const uint8_t* b) {
    const uint8_t opcode = b[4];
    if (IsEightSeven(model_)) {
        if (opcode == 0x01)
            state_.FrequencyA =
                (FromBcd(b[0]) * 1000000 + FromBcd(b[1]) * 10000 + FromBcd(b[2]) * 100 + FromBcd(b[3])) * 10;
        else if (opcode == 0x07)
            state_.ModeCode = b[0];
        else if (opcode == 0x03)
            Reply(BinaryStatus(2));
        return;
    }
    switch (opcode) {
    case 0x0A:
    case 0x8A: {
        const int32_t hz = (FromBcd(b[3]) * 1000000 + FromBcd(b[2]) * 10000 + FromBcd(b[1]) * 100 + FromBcd(b[0])) * 10;
        (opcode == 0x0A ? state_.FrequencyA : state_.FrequencyB) = hz;
        break;
    }
    case 0x0C: state_.ModeCode = b[3]; break;
    case 0x05: state_.VfoB = b[3] != 0; break;
    case 0x01: state_.TransmitVfoB = (b[3] != 0) != state_.VfoB; break;
    case 0x04: state_.Locked = !state_.Locked; break;
    case 0x10: Reply(BinaryStatus(b[3])); break;
    default: break;
    }
}

std::string TRadioEmulator::IcomBcd(int32_t hz) const {
    std::string out(5, '\0');
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<char>((Digit(hz, 2 * i + 1) << 4) | Digit(hz, 2 * i));
    out[4] = static_cast<char>(Digit(hz, 8));
    return out;
}

std::string TRadioEmulator::IcomFrame(uint8_t to, uint8_t command, const std::string& data) const {
    std::string frame = "\xFE\xFE";
    frame += static_cast<char>(to);
    frame += static_cast<char>(icomAddress_);
    frame += static_cast<char>(command);
    return frame + data + "\xFD";
}

void TRadioEmulator::HandleIcom(const std::vector<uint8_t>& f) {
    // FE FE to from command [data] FD: only frames to this radio (or to all) are answered.
    if (f.size() < 6 || (f[2] != icomAddress_ && f[2] != 0x00)) return;
    const uint8_t from = f[3];
    const uint8_t command = f[4];
    const std::vector<uint8_t> data(f.begin() + 5, f.end() - 1);
    const std::string ok = IcomFrame(from, 0xFB, "");
    switch (command) {
    case 0x03:
        return Reply(IcomFrame(from, 0x03, IcomBcd(state_.VfoB ? state_.FrequencyB : state_.FrequencyA)));
    case 0x04:
        return Reply(IcomFrame(from, 0x04, std::string{static_cast<char>(state_.ModeCode), '\x01'}));
    case 0x05:
        if (data.size() < 5) break;
        {
            int32_t hz = 0;
            for (int i = 4; i >= 0; --i) hz = hz * 100 + FromBcd(data[static_cast<size_t>(i)]);
            (state_.VfoB ? state_.FrequencyB : state_.FrequencyA) = hz;
        }
        return Reply(ok);
    case 0x06:
        if (data.empty()) break;
        state_.ModeCode = data[0];
        return Reply(ok);
    case 0x07:
        if (!data.empty() && data[0] <= 1) state_.VfoB = data[0] == 1;
        return Reply(ok);
    case 0x0F:
        if (!data.empty()) state_.TransmitVfoB = (data[0] == 1) != state_.VfoB;
        return Reply(ok);
    default:
        break;
    }
    Reply(IcomFrame(from, 0xFA, ""));
}

}  // namespace radioemu

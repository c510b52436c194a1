// The driver's records and their text forms.
#include "devices/brantor/Records.h"

#include <algorithm>

#include "platform/core/TextUtil.h"

namespace brantor {

namespace {

// The pieces after the key: the line cut at every "=" and ",".
std::vector<std::string> PiecesAfterKey(const std::string& line) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : line) {
        if (c == '=' || c == ',') {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    pieces.push_back(piece);
    if (!pieces.empty()) pieces.erase(pieces.begin());
    return pieces;
}

std::string Cut(const std::string& text, size_t width) { return text.substr(0, width); }

}  // namespace

int LeadingInteger(const std::string& text) {
    long long value = 0;
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1000000000; ++i)
        value = value * 10 + (text[i] - '0');
    return static_cast<int>(negative ? -value : value);
}

// ---- TTabStop ----

TTabStop::TTabStop(std::string controlName, std::string caption, int order)
    : ControlName(Cut(controlName, 30)), Caption(Cut(caption, 30)), Order(order) {}

TTabStop TTabStop::FromLine(const std::string& line) {
    const auto p = PiecesAfterKey(line);
    if (p.size() < 3) return TTabStop();
    return TTabStop(p[0], p[1], LeadingInteger(p[2]));
}

std::string TTabStop::Text() const { return ControlName + "," + Caption + "," + std::to_string(Order); }

bool TTabStop::MatchesCaption(const std::string& caption) const { return SameText(Caption, caption); }

// ---- TQuickMemory ----

TQuickMemory TQuickMemory::FromLine(const std::string& line) {
    const auto p = PiecesAfterKey(line);
    TQuickMemory m;
    if (p.size() < 6) return m;
    m.Key = Cut(p[0], 2);
    m.Label = Cut(p[1], 5);
    m.VfoAKhz = LeadingInteger(p[2]);
    m.VfoBKhz = LeadingInteger(p[3]);
    m.Mode = Cut(p[4], 8);
    m.Antenna = LeadingInteger(p[5]);
    return m;
}

TQuickMemory TQuickMemory::FromControls(const std::array<std::string, 6>& t) {
    TQuickMemory m;
    m.Key = Cut(t[0], 2);
    m.Label = Cut(t[1], 5);
    m.VfoAKhz = Trim(t[2]).empty() ? 0 : LeadingInteger(Trim(t[2]));
    m.VfoBKhz = Trim(t[3]).empty() ? 0 : LeadingInteger(Trim(t[3]));
    m.Mode = Cut(t[4], 8);
    m.Antenna = t[5].empty() ? 1 : LeadingInteger(Trim(t[5]));
    return m;
}

std::string TQuickMemory::Text() const {
    return Key + "," + Label + "," + std::to_string(VfoAKhz) + "," + std::to_string(VfoBKhz) + "," + Mode + "," +
           std::to_string(Antenna);
}

bool TQuickMemory::MatchesKey(const std::string& key) const { return SameText(Key, key); }

std::string TQuickMemory::DisplayText() const {
    constexpr size_t width = 41;
    std::string text;
    for (const std::string& piece : {Label, std::string(" "), std::to_string(VfoAKhz), std::string(" "),
                                     std::to_string(VfoBKhz), std::string(" "), Mode, std::string(" Ant "),
                                     std::to_string(Antenna)})
        text += piece.substr(0, width - std::min(width, text.size()));
    return text;
}

char TQuickMemory::ModeDigit() const {
    static constexpr std::pair<const char*, char> digits[] = {{"LSB", '1'},  {"USB", '2'},    {"CW", '3'},
                                                              {"FM", '4'},   {"AM", '5'},     {"DATA", '6'},
                                                              {"CW-REV", '7'}, {"DATA-REV", '9'}};
    for (const auto& [name, digit] : digits)
        if (SameText(Mode, name)) return digit;
    return '3';
}

// ---- TPrefPower ----

TPrefPower TPrefPower::FromLine(const std::string& line) {
    const auto p = PiecesAfterKey(line);
    TPrefPower power;
    if (p.size() < 3) return power;
    power.Antenna = LeadingInteger(p[0]);
    power.Mode = Cut(p[1], 5);
    power.Power = LeadingInteger(p[2]);
    return power;
}

std::string TPrefPower::Text() const {
    return std::to_string(Antenna) + "," + Mode + "," + std::to_string(Power);
}

bool TPrefPower::Matches(int antenna, const std::string& mode) const {
    return Antenna == antenna && SameText(Mode, mode);
}

// ---- TRadioBand ----

TRadioBand::TRadioBand(const std::array<std::string, 9>& texts) : Name(Cut(texts[0], 4)) {
    for (size_t i = 0; i < 8; ++i) Khz[i] = LeadingInteger(Trim(texts[i + 1]));
    UpdateHz();
}

void TRadioBand::SetLimits(const std::array<std::string, 8>& texts) {
    for (size_t i = 0; i < 8; ++i) Khz[i] = LeadingInteger(Trim(texts[i]));
    for (size_t i = 2; i < 8; ++i) {
        if (Khz[i] < Khz[0]) Khz[i] = Khz[0];
        if (Khz[i] > Khz[1]) Khz[i] = Khz[1];
    }
    UpdateHz();
}

void TRadioBand::UpdateHz() {
    for (size_t i = 0; i < 8; ++i) Hz[i] = static_cast<int64_t>(Khz[i]) * 1000;
}

int TRadioBand::SegmentIndex(int mode) const {
    if (mode == 0 || mode == 1 || mode == 4 || mode == 5) return 4;
    if (mode == 3 || mode == 6) return 2;
    return 6;
}

int TRadioBand::SegmentLowKhz(int mode) const { return Khz[static_cast<size_t>(SegmentIndex(mode))]; }
int TRadioBand::SegmentHighKhz(int mode) const { return Khz[static_cast<size_t>(SegmentIndex(mode)) + 1]; }
bool TRadioBand::MatchesName(const std::string& name) const { return SameText(Name, name); }

// ---- TCircularKeyboardBuffer ----

void TCircularKeyboardBuffer::Reset() {
    ring_.fill(';');
    chunk_.fill(';');
    read_ = end_ = -1;
    count_ = 0;
}

bool TCircularKeyboardBuffer::Add(char c) {
    if (count_ >= RingSize) return false;
    end_ = (end_ + 1) % RingSize;
    if (read_ < 0) read_ = end_;
    ring_[static_cast<size_t>(end_)] = c;
    ++count_;
    return true;
}

bool TCircularKeyboardBuffer::HasPending() const { return read_ >= 0 && count_ > 0; }

void TCircularKeyboardBuffer::TakeChunk() {
    chunk_.fill(';');
    int taken = 0;
    while (HasPending() && taken < ChunkSize) {
        chunk_[static_cast<size_t>(taken++)] = ring_[static_cast<size_t>(read_)];
        read_ = (read_ + 1) % RingSize;
        --count_;
    }
    if (count_ == 0) read_ = end_ = -1;
}

int TCircularKeyboardBuffer::ChunkLength() const {
    for (int i = 0; i < ChunkSize; ++i)
        if (chunk_[static_cast<size_t>(i)] == ';') return i;
    return ChunkSize;  // a full chunk: all twenty characters go out
}

// ---- TOperator ----

TOperator::TOperator(const std::string& call, const std::string& name, const std::string& number,
                     const std::string& club)
    : Call(Cut(call, 30)), Name(Cut(name, 15)) {
    if (SameText(club, "FOC")) FocNumber = LeadingInteger(number);
    if (SameText(club, "CWOP")) CwopNumber = LeadingInteger(number);
}

void TOperator::Update(const std::string& name, const std::string& number, const std::string& club) {
    Name = Cut(name, 15);
    if (SameText(club, "FOC")) FocNumber = LeadingInteger(number);
    if (SameText(club, "CWOP")) CwopNumber = LeadingInteger(number);
}

bool TOperator::SameCall(const std::string& a, const std::string& b) { return SameText(a, b); }

std::string TOperator::MembershipText(int size, bool showFoc, bool showCwop) const {
    const bool foc = FocNumber > 0 && showFoc;
    const bool cwop = CwopNumber > 0 && showCwop;
    const std::string suffix = foc && cwop ? ",FOC+CWOP" : foc ? ",FOC" : cwop ? ",CWOP" : ",N/A";
    return (Name + suffix).substr(0, static_cast<size_t>(std::max(0, size)));
}

}  // namespace brantor

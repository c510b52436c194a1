// The shared text-reply recogniser.
#include "serialframe/driver/Textreplies.h"

#include <cstdio>

#include "serialframe/driver/Radiodriver.h"

namespace radiodriver {

TTextReplyRecogniser::TTextReplyRecogniser(std::vector<TTextReplyKind> kinds) : kinds_(std::move(kinds)) { Reset(); }

// Going back to position 0 makes the next byte fed reply byte 0 again, which the fixed positions
// passed to At() and Number() rely on.
void TTextReplyRecogniser::Reset() {
    buffer_.fill(';');
    position_ = 0;
    state_ = 0;
    first_ = 0;
    kind_ = NoReply;
}

// Each byte is stored before it is judged, and Reset() wipes a rejected one. After true the state
// stays 2, so the caller must call Reset() before the next reply, or its bytes are appended to
// this one.
bool TTextReplyRecogniser::Feed(unsigned char byte) {
    buffer_[static_cast<size_t>(position_)] = static_cast<char>(byte);
    position_ = (position_ + 1) % BufferSize;
    const char c = static_cast<char>(byte);
    switch (state_) {
    case 0:
        for (const auto& k : kinds_)
            if (k.First == c) {
                first_ = c;
                state_ = 1;
                return false;
            }
        Reset();
        return false;
    case 1:
        for (const auto& k : kinds_)
            if (k.First == first_ && k.Second == c) {
                kind_ = k.Kind;
                state_ = 2;
                return false;
            }
        Reset();  // the rejected byte is not taken again as a first letter
        return false;
    default:
        return c == ';';
    }
}

// Both ends are included: in "FA00014025000;" positions 2 to 12 give 14025000.
long long TTextReplyRecogniser::Number(int from, int to) const {
    long long value = 0;
    for (int k = from; k <= to; ++k) value = value * 10 + (At(k) - '0');
    return value;
}

// With "-012010" from signAt on, both offsets become -120, RIT goes on and XIT off.
void ApplyClarifierField(const TTextReplyRecogniser& r, int signAt, TDriverRadio& radio) {
    const auto offset = static_cast<int32_t>(r.Number(signAt + 1, signAt + 4)) * (r.At(signAt) == '-' ? -1 : 1);
    radio.RitOffset = offset;
    radio.XitOffset = offset;
    const char rit = r.At(signAt + 5), xit = r.At(signAt + 6);
    if (rit == '0' || rit == '1') radio.RitOn = rit == '1';
    if (xit == '0' || xit == '1') radio.XitOn = xit == '1';
}

TProbeJudge TextIdentityJudge(std::vector<std::string> answers) {
    return [answers = std::move(answers)](const std::string& received) {
        size_t start = 0;
        for (size_t end; (end = received.find(';', start)) != std::string::npos; start = end + 1) {
            const std::string reply = received.substr(start, end + 1 - start);
            // The last "ID" is taken so that noise in front drops out: "x?ID020;" is compared from
            // "ID020;" on.
            const size_t at = reply.rfind("ID");
            if (at == std::string::npos) continue;
            for (const std::string& answer : answers)
                if (reply.compare(at, std::string::npos, answer) == 0) return TProbeVerdict::Yes;
            return TProbeVerdict::No;
        }
        // A tail still without its ";" is not judged, so the verdict waits for more bytes.
        return TProbeVerdict::Undecided;
    };
}

// The width is a minimum filled with zeros: 7025000 in 11 digits gives "FA00007025000;", while a
// longer number keeps all its digits.
std::string TextFrequencyCommand(const char* letters, long long hz, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%0*lld;", letters, width, hz);
    return text;
}

}  // namespace radiodriver

// The recogniser of two-letter text replies ended by ";" that the Kenwood and Yaesu text drivers
// share: a 50-byte ring with reply byte k at position k, a table of the letter pairs a driver
// knows, and a reset to ";" after every reply or unexpected byte.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "serialframe/driver/Radiodriver.h"

namespace radiodriver {

struct TTextReplyKind {
    char First;
    char Second;
    int Kind;
};

class TTextReplyRecogniser {
public:
    static constexpr int BufferSize = 50;
    static constexpr int NoReply = 14;

    explicit TTextReplyRecogniser(std::vector<TTextReplyKind> kinds);

    // One received byte; true when it was the ";" of a recognised reply, which Kind() and At() then
    // describe until Reset().
    bool Feed(unsigned char byte);
    void Reset();

    int Kind() const { return kind_; }
    // The byte at position k of the reply (0 is its first letter); positions past 49 wrap.
    char At(int position) const { return buffer_[static_cast<size_t>(position % BufferSize)]; }
    // Positions from..to read as a decimal number, each digit as its value minus that of "0".
    long long Number(int from, int to) const;

private:
    std::vector<TTextReplyKind> kinds_;
    std::array<char, BufferSize> buffer_{};
    int position_ = 0;
    int state_ = 0;  // 0 first letter, 1 second letter, 2 collecting
    char first_ = 0;
    int kind_ = NoReply;
};

class TDriverRadio;

// The clarifier field that the Kenwood and Yaesu information replies share: a sign at signAt ("-"
// negative), four digits of hertz (both RIT and XIT offset), then the RIT and the XIT state ("1"
// on, "0" off, anything else keeps the state).
void ApplyClarifierField(const TTextReplyRecogniser& reply, int signAt, TDriverRadio& radio);

// The device finder's judge for a text radio that names itself to "ID;": Yes to exactly one of the
// model's answers ("ID020;"), No to any other identity reply (another model's number, or the question
// itself back from a looped line); replies of other kinds and noise before them are passed over.
TProbeJudge TextIdentityJudge(std::vector<std::string> answers);

// "FA" with the hertz in width decimal digits and ";" ("FA00014025000;").
std::string TextFrequencyCommand(const char* letters, long long hz, int width);

}  // namespace radiodriver

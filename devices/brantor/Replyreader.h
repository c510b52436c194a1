// The Elecraft reply readers: one byte at a time, the radio's replies (two code letters, an optional
// "$" for the sub receiver, parameters, ";") and, while the knob accessory is being configured, its
// terminal lines (ended by a line feed). Neither reader looks back at earlier bytes or allocates.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace brantor {

// The 55 replies the driver recognises; the "S" suffix is the sub receiver's "$" variant.
enum class TReplyKind : uint8_t {
    None,
    AG, AGS, AI, AN, BG, CP, DB, DM, DS, DT, DV,
    FA, FB, FI, FN, FR, FT, FW, FWS, GT, IC, ID, IF, IS,
    K2, K3, KS, KY, LK, LKS, MD, MDS, MG, ML, MP, NB, NL, OM,
    PA, PAS, PC, PS, RA, RAS, RG, RGS, RT, RV, SD, SM, SMS, SQ, TB, TQ, XT,
    Count
};

// "FA", "AG$", ...; "" for None.
const char* ReplyKindName(TReplyKind kind);

class TReplyReader {
public:
    static constexpr int BufferSize = 100;

    TReplyReader() { Reset(); }
    // One byte; true when it completed a reply, which Kind() and the buffer describe until Reset().
    // A reply that outgrows the buffer is dropped whole: the reader waits for its ";" and starts
    // afresh after it.
    bool Feed(unsigned char byte);
    void Reset();

    TReplyKind Kind() const { return kind_; }
    int State() const { return state_; }
    // Byte k of the reply (0 is the first code letter); past the reply's end the buffer holds ";".
    char At(int k) const { return k >= 0 && k < BufferSize ? buffer_[static_cast<size_t>(k)] : ';'; }
    // The reply as text, up to its ";" (for tests and diagnostics).
    std::string Text() const;

private:
    std::array<char, BufferSize> buffer_{};
    int position_ = 0;
    int state_ = 0;  // 0 first letter, 1 second letter, 2 body, 3 dropping an overlong reply
    char first_ = 0;
    TReplyKind kind_ = TReplyKind::None;
    TReplyKind body_ = TReplyKind::None;
};

// The knob accessory's terminal lines.
enum class TTerminalKind : uint8_t { None, Baud, Button, KnobClockwise, KnobCounter, KnobFastClockwise, KnobFastCounter };

class TTerminalReader {
public:
    static constexpr int LineSize = 100;
    static constexpr int SlotSize = 100;

    TTerminalReader();
    // One byte; a line feed ends a line, whose value (the word after its label) goes into its slot.
    // A line that outgrows 100 bytes is dropped up to its line feed. Zero bytes are ignored.
    void Feed(unsigned char byte);
    void Reset();

    const std::string& ButtonText(int n) const;  // 1..8; "" otherwise
    const std::string& KnobText(bool normalSpeed, bool clockwise) const;
    const std::string& BaudText() const { return baud_; }
    TTerminalKind LastKind() const { return lastKind_; }

private:
    void CompleteLine();

    std::array<char, LineSize> line_{};
    int position_ = 0;
    bool dropping_ = false;
    TTerminalKind lastKind_ = TTerminalKind::None;
    std::string baud_;
    std::array<std::string, 8> buttons_;
    std::array<std::string, 4> knobs_;  // clockwise, counter, fast clockwise, fast counter
};

}  // namespace brantor

// The Elecraft driver's small records with their one-line text forms (tab stops, quick memories,
// preferred powers, band limits), the CW keyboard ring and the operator-name record. Malformed
// lines never fail: they give the record's defaults.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brantor {

// The number at the start of a text (0 when it starts with no digit).
int LeadingInteger(const std::string& text);

struct TTabStop {
    std::string ControlName;  // at most 30 characters
    std::string Caption;      // at most 30 characters
    int Order = -1;           // -1: not in the tab sequence

    TTabStop() = default;
    TTabStop(std::string controlName, std::string caption, int order);
    static TTabStop FromLine(const std::string& line);  // "TAB=control,caption,order"
    std::string Text() const;                           // without the key
    bool MatchesCaption(const std::string& caption) const;
    void ClearOrder() { Order = -1; }
};

struct TQuickMemory {
    std::string Key = "0";    // at most 2 characters
    std::string Label = "N/A";  // at most 5
    int VfoAKhz = 0;
    int VfoBKhz = 0;
    std::string Mode = "CW";  // at most 8
    int Antenna = 1;

    static TQuickMemory FromLine(const std::string& line);  // "QMEM=key,label,vfoA,vfoB,mode,antenna"
    // The six texts of the panel's controls: key, label, VFO A, VFO B, mode, antenna.
    static TQuickMemory FromControls(const std::array<std::string, 6>& texts);
    std::string Text() const;
    bool MatchesKey(const std::string& key) const;
    std::string DisplayText() const;  // at most 41 characters
    char ModeDigit() const;
    char AntennaDigit() const { return Antenna == 1 ? '1' : '2'; }
};

struct TPrefPower {
    int Antenna = 1;
    std::string Mode = "LSB";  // at most 5
    int Power = 0;

    static TPrefPower FromLine(const std::string& line);  // "PREFPWR=antenna,mode,power"
    std::string Text() const;
    bool Matches(int antenna, const std::string& mode) const;
};

// The driver's band record: edges and segments in kHz, kept in step in hertz.
struct TRadioBand {
    std::string Name;  // at most 4 characters
    std::array<int, 8> Khz{};  // legal low, legal high, CW low, CW high, PH low, PH high, RY low, RY high
    std::array<int64_t, 8> Hz{};

    TRadioBand() = default;
    // Nine texts: name, then the eight numbers in kHz, taken as they are.
    explicit TRadioBand(const std::array<std::string, 9>& texts);
    // The eight numbers, every segment edge held within the legal edges.
    void SetLimits(const std::array<std::string, 8>& texts);
    bool Contains(int64_t hz) const { return hz >= Hz[0] && hz <= Hz[1]; }
    // The segment of a driver mode number: phone for FM, AM, LSB, USB; CW for both CW modes; RTTY else.
    int SegmentLowKhz(int mode) const;
    int SegmentHighKhz(int mode) const;
    bool MatchesName(const std::string& name) const;

private:
    int SegmentIndex(int mode) const;
    void UpdateHz();
};

// The typed CW characters waiting for their "KY" commands: a ring of 60, taken 20 at a time.
class TCircularKeyboardBuffer {
public:
    static constexpr int RingSize = 60;
    static constexpr int ChunkSize = 20;

    TCircularKeyboardBuffer() { Reset(); }
    void Reset();
    // Appends a typed character; false when the ring is full.
    bool Add(char c);
    bool HasPending() const;
    void TakeChunk();
    int ChunkLength() const;
    char ChunkAt(int position) const { return position >= 0 && position < ChunkSize ? chunk_[static_cast<size_t>(position)] : ' '; }
    void ClearChunk() { chunk_.fill(';'); }

private:
    std::array<char, RingSize> ring_{};
    std::array<char, ChunkSize> chunk_{};
    int read_ = -1;   // first character not taken; -1 empty
    int end_ = -1;    // last character that may be taken; -1 empty
    int count_ = 0;
};

// One entry of the operator-name history: a call with the operator's name and two club numbers.
struct TOperator {
    std::string Call;  // at most 30 characters
    std::string Name;  // at most 15
    int32_t FocNumber = 0;
    int32_t CwopNumber = 0;

    TOperator(const std::string& call, const std::string& name, const std::string& number, const std::string& club);
    void Update(const std::string& name, const std::string& number, const std::string& club);
    static bool SameCall(const std::string& a, const std::string& b);
    // The name and ",FOC+CWOP", ",FOC", ",CWOP" or ",N/A", at most size characters.
    std::string MembershipText(int size, bool showFoc, bool showCwop) const;
};

using TTabStopList = std::vector<TTabStop>;
using TQuickMemoryList = std::vector<TQuickMemory>;
using TPrefPowerList = std::vector<TPrefPower>;
using TRadioBandList = std::vector<TRadioBand>;
using TOperatorList = std::vector<TOperator>;

}  // namespace brantor

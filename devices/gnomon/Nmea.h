// The NMEA 0183 decoder of the GPS receiver module: received bytes become whole sentence lines, and
// the GGA and RMC sentences among them become the fix texts exactly as the receiver wrote them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gnomon {

enum class TSentenceKind { None, GGA, RMC };

// Longest line kept before its line feed; a longer one is no NMEA sentence and is dropped whole.
constexpr size_t kMaxLineLength = 205;
// Longest text kept of one field (a time with three decimals is 10 characters).
constexpr size_t kMaxFieldLength = 15;

// The kind of one whole line ("$GPGGA,...*hh" with or without its line end) and its comma fields,
// empty ones kept in place (field 0 is the address). The GP and GN talkers are both taken. None when
// the line is no GGA or RMC sentence, has too few fields for its kind, or carries a "*hh" checksum that does not match.
TSentenceKind SplitSentence(std::string_view line, std::vector<std::string>& fields);

// The latest fix as texts, each the receiver's own; the zero texts stand until a sentence brings a value.
struct TFixTexts {
    std::string Satellites, Time, Latitude, NorthSouth, Longitude, EastWest;  // from GGA
    std::string Speed, Course, Date;                                          // from RMC
};

// Today's computer date (UTC) as "ddmmyy".
std::string TodayDdMmYy();

class TNmeaDecoder {
public:
    TNmeaDecoder();

    // Every received byte, in order, in pieces of any size: the fuzzing and test entry as well as the
    // reader's. A sentence starts at "$" and ends at its line feed; a "$" inside a line starts afresh.
    void Feed(const unsigned char* bytes, size_t count);
    void Feed(std::string_view text) { Feed(reinterpret_cast<const unsigned char*>(text.data()), text.size()); }

    // A whole GGA or RMC line (with its line end) that passed its checksum, before it is decoded.
    std::function<void(std::string_view line, TSentenceKind kind)> OnSentenceLine;
    // Every whole line as it came from the receiver (any sentence, a failed checksum too): what a raw
    // recording keeps and a pass-through forwards.
    std::function<void(std::string_view line)> OnReceivedLine;
    // After a sentence was taken into the fix.
    std::function<void(TSentenceKind kind)> OnCommit;
    // A line longer than kMaxLineLength reached its line feed and was dropped whole.
    std::function<void()> OnOverlongLine;

    void ResetGGAFix();
    void ResetRMCFix();
    // The RMC part of the fix for receivers that send no RMC: speed "050.0", course "000.00", today.
    void ForceRMCFix();
    void InvalidateGGA() { ggaValid_ = false; }
    void SetRMCValid(bool valid) { rmcValid_ = valid; }

    const TFixTexts& Fix() const { return fix_; }
    int GGACount() const { return ggaCount_; }
    int RMCCount() const { return rmcCount_; }
    bool GGAValid() const { return ggaValid_; }
    bool RMCValid() const { return rmcValid_; }
    // The last GGA sentence had a fix (quality above 0) and so gave the position.
    bool HasPosition() const { return hasPosition_; }
    // A GGA sentence gave a time since the fix was last reset.
    bool HasTime() const { return hasTime_; }
    const std::string& LastGGALine() const { return lastGGALine_; }
    const std::string& LastRMCLine() const { return lastRMCLine_; }

    // Ready for the host: enough sentences of both kinds, a position from a fix and its time, and a
    // satellite count (when the receiver sends one) of at least 3.
    bool IsReady() const;

private:
    void EndLine();
    void CommitGGA(const std::vector<std::string>& fields);
    void CommitRMC(const std::vector<std::string>& fields);

    std::string line_;
    bool overflow_ = false;
    TFixTexts fix_;
    int ggaCount_ = 0, rmcCount_ = 0;
    bool ggaValid_ = false, rmcValid_ = false;
    bool hasPosition_ = false, hasTime_ = false, hasSatellitesField_ = false;
    std::string lastGGALine_, lastRMCLine_;
};

}  // namespace gnomon

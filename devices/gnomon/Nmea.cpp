// The NMEA decoder (see Nmea.h). Work is per byte and allocation-free once the line buffer has grown.
#include "devices/gnomon/Nmea.h"

#include <cstdlib>

#include "platform/core/DateTime.h"

namespace gnomon {

namespace {

// Turns a stream of receiver bytes into the latest fix. Feed collects a line, EndLine has
// SplitSentence check it and cut it into fields, and CommitGGA or CommitRMC stores them in the
// shared fix_. The callbacks run inside Feed, in the order raw line, accepted sentence, commit, so
// only the last one sees the updated fix. IsReady then judges the stored flags and counts.
constexpr int kCountLimit = 100;
// Validity needs more than this many sentences, so the fourth one of a kind sets it. The limit
// above only stops the counters from growing without end.
constexpr int kCountForValid = 3;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The field text kept in a slot; an empty field leaves the slot's zero text.
void Take(std::string& slot, const std::string& field, const char* zero) {
    slot = field.empty() ? std::string(zero) : field.substr(0, kMaxFieldLength);
}

// Returns a reference, so the empty text is static and outlives the call.
const std::string& FieldAt(const std::vector<std::string>& fields, size_t i) {
    static const std::string empty;
    return i < fields.size() ? fields[i] : empty;
}

}  // namespace

std::string TodayDdMmYy() { return FormatDateTime("ddmmyy", NowUtc()); }

TSentenceKind SplitSentence(std::string_view line, std::vector<std::string>& fields) {
    // The caller's vector is emptied first. It may be partly filled when None is returned, so it
    // has meaning only with a real kind.
    fields.clear();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // Seven characters are the shortest usable start, as in "$GPGGA,", and make the reads up to
    // line[6] valid. Only the talkers GP and GN pass.
    if (line.size() < 7 || line[0] != '$' || line[1] != 'G' || (line[2] != 'P' && line[2] != 'N')) {
        return TSentenceKind::None;
    }
    const std::string_view type = line.substr(3, 3);
    const TSentenceKind kind = type == "GGA" ? TSentenceKind::GGA : type == "RMC" ? TSentenceKind::RMC : TSentenceKind::None;
    if (kind == TSentenceKind::None || line[6] != ',') return TSentenceKind::None;
    std::string_view body = line.substr(1);
    const size_t star = body.find('*');
    // A sentence without a star is accepted unchecked. With one, the two hex digits must equal the
    // XOR of all characters between $ and *: "*47" requires 4 * 16 + 7 = 71.
    if (star != std::string_view::npos) {
        const std::string_view sum = body.substr(star + 1);
        unsigned char x = 0;
        for (char c : body.substr(0, star)) x ^= static_cast<unsigned char>(c);
        if (sum.size() < 2 || HexValue(sum[0]) < 0 || HexValue(sum[1]) < 0 ||
            HexValue(sum[0]) * 16 + HexValue(sum[1]) != x) {
            return TSentenceKind::None;
        }
        // Cut off here, or the checksum would stick to the last field.
        body = body.substr(0, star);
    }
    // Empty fields are kept, since the commits go by position: "GPGGA,,4807" gives three fields,
    // the middle one empty.
    size_t start = 0;
    for (;;) {
        const size_t comma = body.find(',', start);
        fields.emplace_back(body.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Up to the satellite count of a GGA, up to the date of an RMC.
    if (fields.size() < (kind == TSentenceKind::GGA ? 8u : 10u)) return TSentenceKind::None;
    return kind;
}

TNmeaDecoder::TNmeaDecoder() {
    // Feed never stores more than kMaxLineLength characters, so the buffer does not have to grow
    // later.
    line_.reserve(kMaxLineLength + 1);
    ResetGGAFix();
    ResetRMCFix();
}

// Clears the position and time flags, which makes IsReady false at once, but leaves ggaValid_ and
// the count alone.
void TNmeaDecoder::ResetGGAFix() {
    fix_.Satellites = "0";
    fix_.Time = "000000.00";
    fix_.Latitude = "0000.0000";
    fix_.NorthSouth = "N";
    fix_.Longitude = "00000.0000";
    fix_.EastWest = "W";
    hasPosition_ = false;
    hasTime_ = false;
    hasSatellitesField_ = false;
}

void TNmeaDecoder::ResetRMCFix() {
    fix_.Speed = "00.0";
    fix_.Course = "000.00";
    fix_.Date = TodayDdMmYy();
}

// Sets validity without waiting for the count. A later RMC with status A replaces the speed and
// course given here.
void TNmeaDecoder::ForceRMCFix() {
    rmcValid_ = true;
    fix_.Speed = "050.0";
    fix_.Course = "000.00";
    fix_.Date = TodayDdMmYy();
}

// The partial line is kept between calls, so a sentence may arrive in pieces of any size.
void TNmeaDecoder::Feed(const unsigned char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (c == '$') {
            // Whatever came before belongs to no sentence (a cut-off one or noise).
            line_.clear();
            overflow_ = false;
        }
        // Excess bytes are dropped but remembered, so that EndLine rejects the whole line instead
        // of parsing a shortened one.
        if (line_.size() < kMaxLineLength) line_.push_back(c);
        else overflow_ = true;
        if (c == '\n') EndLine();
    }
}

void TNmeaDecoder::EndLine() {
    if (!overflow_) {
        if (OnReceivedLine && !line_.empty()) OnReceivedLine(line_);
        std::vector<std::string> fields;
        const TSentenceKind kind = SplitSentence(line_, fields);
        if (kind != TSentenceKind::None) {
            if (OnSentenceLine) OnSentenceLine(line_, kind);
            if (kind == TSentenceKind::GGA) {
                lastGGALine_ = line_;
                CommitGGA(fields);
            } else {
                lastRMCLine_ = line_;
                CommitRMC(fields);
            }
            if (OnCommit) OnCommit(kind);
        }
    } else if (OnOverlongLine) {
        OnOverlongLine();
    }
    line_.clear();
    overflow_ = false;
}

// 0 address, 1 time, 2 latitude, 3 N/S, 4 longitude, 5 E/W, 6 fix quality, 7 satellites in use.
void TNmeaDecoder::CommitGGA(const std::vector<std::string>& fields) {
    const std::string& time = FieldAt(fields, 1);
    Take(fix_.Time, time, "000000.00");
    // Kept apart from the text, because the zero text of an empty field looks the same as a real
    // midnight.
    hasTime_ = !time.empty();
    Take(fix_.Satellites, FieldAt(fields, 7), "0");
    hasSatellitesField_ = !FieldAt(fields, 7).empty();
    const std::string& quality = FieldAt(fields, 6);
    // Quality 0 means no fix. The old coordinates then stay in fix_, and only this flag tells that
    // they are not current.
    hasPosition_ = !quality.empty() && std::atoi(quality.c_str()) > 0 && !FieldAt(fields, 2).empty() &&
                   !FieldAt(fields, 4).empty();
    if (hasPosition_) {
        Take(fix_.Latitude, FieldAt(fields, 2), "0000.0000");
        Take(fix_.NorthSouth, FieldAt(fields, 3), "N");
        Take(fix_.Longitude, FieldAt(fields, 4), "00000.0000");
        Take(fix_.EastWest, FieldAt(fields, 5), "W");
    }
    if (ggaCount_ < kCountLimit) ++ggaCount_;
    if (ggaCount_ > kCountForValid) ggaValid_ = true;
}

// 0 address, 1 time, 2 status, 3..6 position, 7 speed (knots), 8 course (degrees true), 9 date.
void TNmeaDecoder::CommitRMC(const std::vector<std::string>& fields) {
    // Any other status keeps the previous speed and course, though the date below is still taken
    // and the sentence still counts towards validity.
    if (FieldAt(fields, 2) == "A") {
        Take(fix_.Speed, FieldAt(fields, 7), "00.0");
        Take(fix_.Course, FieldAt(fields, 8), "000.00");
    }
    if (!FieldAt(fields, 9).empty()) Take(fix_.Date, FieldAt(fields, 9), "");
    if (rmcCount_ < kCountLimit) ++rmcCount_;
    if (rmcCount_ > kCountForValid) rmcValid_ = true;
}

bool TNmeaDecoder::IsReady() const {
    if (!ggaValid_ || !rmcValid_ || !hasPosition_ || !hasTime_) return false;
    // Receivers that leave the count empty still give a good fix.
    return !hasSatellitesField_ || std::atoi(fix_.Satellites.c_str()) >= 3;
}

}  // namespace gnomon

// DX-cluster lines (see ClusterLines.h).
#include "devices/harkline/ClusterLines.h"

#include <cstdlib>
#include <vector>

#include "strfcns/Strfcns.h"

namespace harkline {

namespace {

constexpr size_t kLineTextLength = 73;
constexpr size_t kTimeColumn = 64;
constexpr size_t kTimeLength = 5;
constexpr size_t kLongCsvLength = 75;
constexpr size_t kRecordLength = 100;
constexpr char kStart[] = "DX de ";

// The next token after at, separators skipped first; at moves past it.
std::string NextToken(std::string_view text, size_t& at, std::string_view separators) {
    while (at < text.size() && separators.find(text[at]) != std::string_view::npos) ++at;
    const size_t start = at;
    while (at < text.size() && separators.find(text[at]) == std::string_view::npos) ++at;
    return std::string(text.substr(start, at - start));
}

std::string TimeOfLine(std::string_view line) {
    return line.size() > kTimeColumn ? std::string(line.substr(kTimeColumn, kTimeLength)) : std::string();
}

// Hertz of "14030.25" read as kilohertz; the fraction's digits keep their places.
// At most nine digits of kilohertz count: no band lies above that.
int64_t HertzOfKhzText(std::string_view whole, std::string_view fraction) {
    int64_t hz = std::atoll(std::string(whole.substr(0, 9)).c_str()) * 1000;
    int64_t scale = 100;
    for (char c : fraction) {
        if (c < '0' || c > '9' || scale == 0) break;
        hz += (c - '0') * scale;
        scale /= 10;
    }
    return hz;
}

}  // namespace

void TClusterLineAssembler::Feed(const unsigned char* bytes, size_t count,
                                 const std::function<void(const std::string&)>& onLine) {
    for (size_t i = 0; i < count; ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (state_ < 6) {
            state_ = c == kStart[state_] ? state_ + 1 : 0;
            continue;
        }
        // A return right after the start is taken as text; any later one ends the line.
        const bool ends = state_ == 7 && c == '\r';
        if (!ends && line_.size() < kLineTextLength) line_.push_back(c);
        if (!ends) ++length_;
        state_ = 7;
        if (!ends) continue;
        line_.push_back('\r');
        const std::string line = std::move(line_);
        const bool refused = length_ > MaxLineLength;
        line_.clear();
        length_ = 0;
        state_ = 0;
        if (refused) ++refused_;
        else if (onLine) onLine(line);
    }
}

int TClusterLineAssembler::TakeRefusedCount() {
    const int count = refused_;
    refused_ = 0;
    return count;
}

std::string RemoteSpotRecord(std::string_view line, TDateTime now) {
    size_t at = 0;
    const std::string spotter = NextToken(line, at, ": .");
    const std::string khz = NextToken(line, at, ": .");
    // The fraction follows the point directly; without one the DX call comes next.
    std::string fraction;
    if (at < line.size() && line[at] == '.') fraction = NextToken(line, at, ": .");
    const std::string call = NextToken(line, at, ": \r");
    const int64_t hz = HertzOfKhzText(khz, fraction);
    const std::string record = "SPOT:Remote," + spotter + "," + std::to_string(hz) + "," +
                               strfcns::ModeClassOfFrequency(hz) + "," + call + "," + FormatDateTime("hhnn", now);
    return record.substr(0, kRecordLength);
}

std::string LongCsvOfLine(std::string_view line) {
    line = line.substr(0, std::min(line.size(), kLongCsvLength));
    const size_t colon = line.find(':');
    const std::string spotter(colon == std::string_view::npos ? std::string_view() : line.substr(0, colon));
    size_t at = colon == std::string_view::npos ? 0 : colon + 1;
    const std::string khz = NextToken(line, at, " \r");
    const size_t point = khz.find('.');
    const int64_t hz = HertzOfKhzText(khz.substr(0, point), point == std::string::npos ? "" : khz.substr(point + 1));
    const std::string call = NextToken(line, at, " \r");
    const std::string csv = spotter + "," + std::to_string(hz) + "," + strfcns::ModeClassOfFrequency(hz) + "," + call +
                            "," + TimeOfLine(line);
    return csv.substr(0, kLongCsvLength);
}

std::string ShortCsvOfLine(std::string_view line) {
    const size_t colon = line.find(':');
    const size_t start = colon == std::string_view::npos ? 0 : colon + 1;
    const size_t point = line.find('.', start);
    const std::string khz(line.substr(start, point == std::string_view::npos ? std::string_view::npos : point - start));
    size_t at = point == std::string_view::npos ? line.size() : point + 1;
    NextToken(line, at, " \r");
    const std::string call = NextToken(line, at, " \r");
    return khz + "," + call + "," + TimeOfLine(line);
}

}  // namespace harkline

// The team log on the disk and in memory (teamserver/ServerCore.h declares it).
#include "teamserver/ServerCore.h"

#include <algorithm>
#include <cstdio>

#include <strings.h>

#include <fcntl.h>
#include <unistd.h>

namespace tovra::teamserver {

// Both edges of a band belong to it, and a frequency between bands gives an empty string, which
// IsQsoLine takes as a refusal: 7050000 gives "40", 9000000 gives "".
std::string BandOfHz(long long hz) {
    struct TBand {
        long long Low, High;
        const char* Name;
    };
    static constexpr TBand bands[] = {
        {1800000, 2000000, "160"},    {3500000, 4000000, "80"},     {5330000, 5410000, "60"},
        {7000000, 7300000, "40"},     {10100000, 10150000, "30"},   {14000000, 14350000, "20"},
        {18068000, 18168000, "17"},   {21000000, 21450000, "15"},   {24890000, 24990000, "12"},
        {28000000, 29700000, "10"},   {50000000, 54000000, "6"},    {144000000, 148000000, "2"}};
    for (const TBand& b : bands)
        if (hz >= b.Low && hz <= b.High) return b.Name;
    return "";
}

namespace {

// The length limit matters as much as the digits: it keeps the later std::stoi or std::stoll from
// throwing on a number too large. An empty word is refused.
bool AllDigits(const std::string& word, size_t most) {
    return !word.empty() && word.size() <= most &&
           std::all_of(word.begin(), word.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}
// Call it only on characters already known to be digits, since std::stoi throws on anything else.
int Number(const std::string& word, size_t from, size_t count) {
    return std::stoi(word.substr(from, count));
}
bool SameText(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}
bool IsRadio(const std::string& word) { return SameText(word, "Left") || SameText(word, "Right"); }
// "yyyy-mm-dd"
bool IsDate(const std::string& w) {
    // The length is tested first, so the fixed positions after it can be read without running past
    // the word.
    if (w.size() != 10 || w[4] != '-' || w[7] != '-' || !AllDigits(w.substr(0, 4), 4) || !AllDigits(w.substr(5, 2), 2) ||
        !AllDigits(w.substr(8, 2), 2))
        return false;
    const int month = Number(w, 5, 2), day = Number(w, 8, 2);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}
// "hhnn" or "hhnnss"
bool IsTime(const std::string& w) {
    if ((w.size() != 4 && w.size() != 6) || !AllDigits(w, 6)) return false;
    return Number(w, 0, 2) < 24 && Number(w, 2, 2) < 60 && (w.size() == 4 || Number(w, 4, 2) < 60);
}
// A call sign: 3 to 10 letters, digits and "/", a letter followed by a digit somewhere, and no digit
// at its end unless it holds a "/" (K1ABC, K3AAA/M, 4X4AA).
bool IsCall(const std::string& w) {
    if (w.size() < 3 || w.size() > 10) return false;
    bool letterDigit = false;
    for (size_t k = 0; k < w.size(); ++k) {
        const char ch = w[k];
        const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        if (!letter && !(ch >= '0' && ch <= '9') && ch != '/') return false;
        // One such pair is enough. It keeps a report such as 599 or a place such as KEN from
        // passing as a call when a field is lost and the others move up.
        if (letter && k + 1 < w.size() && w[k + 1] >= '0' && w[k + 1] <= '9') letterDigit = true;
    }
    const bool endsInDigit = w.back() >= '0' && w.back() <= '9';
    return letterDigit && (!endsInDigit || w.find('/') != std::string::npos);
}

}  // namespace

// Checks the form of a record alone, without looking at what the log holds. The id must be a
// number above zero followed by capital letters only, so "D", "2" and "0A" all fail.
bool TTeamLog::IsWhole(const std::string& record) {
    const size_t colon = record.find(':');
    if (colon == std::string::npos) return false;
    const std::string keyword = record.substr(0, colon + 1);
    const std::vector<std::string> words = Words(record.substr(colon + 1));
    if (words.empty() || NumberOfId(words[0]) <= 0) return false;
    const std::string position = PositionOfId(words[0]);
    if (position.empty() || !std::all_of(position.begin(), position.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }))
        return false;
    // A removal needs no more than its id; words after it are not examined.
    if (keyword == "RMV_QSO:") return true;
    return (keyword == "LOG_QSO:" || keyword == "REV_QSO:") && IsQsoLine(words);
}

// Expects the id in w[0], already checked by IsWhole. In "1A K1AA Left 1820 CW 2026-12-28 232456
// W1AW 599 MA K3AAA 599 KEN" the radio is word 2, so the exchange starts at word 7 with 6 fields,
// and the calls are words 7 and 10.
bool TTeamLog::IsQsoLine(const std::vector<std::string>& w) {
    size_t k = 1;
    if (k < w.size() && !IsRadio(w[k])) ++k;  // the operator
    // Radio, frequency, mode, date and time must all be there. This also keeps the unsigned count
    // of exchange fields below from wrapping round.
    if (k + 5 > w.size() || !IsRadio(w[k])) return false;
    const std::string& khz = w[k + 1];
    // The frequency is in kHz, the band table in Hz: 1820 becomes 1820000, in band "160". Nine
    // digits times 1000 still fit a long long.
    if (!AllDigits(khz, 9) || BandOfHz(std::stoll(khz) * 1000).empty()) return false;
    const std::string& mode = w[k + 2];
    if (mode != "CW" && mode != "PH" && mode != "RY") return false;
    if (!IsDate(w[k + 3]) || !IsTime(w[k + 4])) return false;
    // The sent part and the received part: call, middle item, location, or call and location alone.
    const size_t exchange = k + 5, fields = w.size() - exchange;
    if (fields != 4 && fields != 6) return false;
    return IsCall(w[exchange]) && IsCall(w[exchange + fields / 2]);
}

bool TTeamLog::Open(const std::string& path) {
    path_ = path;
    if (path_.empty()) return true;
    std::string text;
    if (FILE* in = std::fopen(path_.c_str(), "rb")) {
        char buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
        std::fclose(in);
    }
    // Only text up to the last newline counts as records. What follows it was never finished, so
    // it is neither applied nor counted as skipped.
    const size_t whole = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
    for (size_t start = 0; start < whole;) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (IsWhole(line)) Apply(line);
        else ++skipped_;
        start = end + 1;
    }
    // Opened without O_APPEND, so the seek to the end below is what keeps new records from
    // overwriting old ones.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    // A torn last line goes; the next record starts on a line of its own.
    if (::ftruncate(fd_, static_cast<off_t>(whole)) != 0 || ::lseek(fd_, 0, SEEK_END) < 0) return false;
    return true;
}

// The result tells whether the log in memory accepted the record, and written whether it reached
// the disk; a failed write still returns true. Apply looks only at keyword and id, so a record
// should pass IsWhole beforehand, or the next Open will skip it.
bool TTeamLog::Take(const std::string& record, bool& written) {
    written = true;
    if (!Apply(record)) return false;
    if (fd_ >= 0) {
        const std::string line = record + "\n";
        written = ::write(fd_, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fdatasync(fd_) == 0;
    }
    return true;
}

bool TTeamLog::Conflicts(const std::string& record) const {
    if (record.rfind("LOG_QSO:", 0) != 0) return false;
    const std::string payload = record.substr(8);
    const auto known = index_.find(IdOf(payload));
    // Compares with the payload as first logged, not as revised, so repeating the original after a
    // revision is no conflict. Comparing words makes differences in spacing harmless.
    return known != index_.end() && Words(qsos_[known->second].Logged) != Words(payload);
}

long long TTeamLog::HighestNumber(const std::string& position) const {
    const auto it = highest_.find(position);
    return it == highest_.end() ? 0 : it->second;
}

std::string TTeamLog::IdOf(const std::string& payload) {
    const size_t start = payload.find_first_not_of(' ');
    if (start == std::string::npos) return "";
    // Without a blank or comma after the id the count becomes huge, and substr then stops at the
    // end of the payload.
    return payload.substr(start, payload.find_first_of(" ,", start) - start);
}

std::string TTeamLog::PositionOfId(const std::string& id) {
    size_t at = 0;
    while (at < id.size() && id[at] >= '0' && id[at] <= '9') ++at;
    // "12B" gives "B"; an id without a leading number, such as "D", gives an empty position.
    return at == 0 ? std::string() : id.substr(at);
}

long long TTeamLog::NumberOfId(const std::string& id) {
    long long number = 0;
    // The limit is tested before each digit is added, so the result stays below 10^13 and cannot
    // overflow. Further digits are left unread.
    for (size_t at = 0; at < id.size() && id[at] >= '0' && id[at] <= '9' && number < 1000000000000LL; ++at)
        number = number * 10 + (id[at] - '0');
    return number;
}

std::vector<std::string> TTeamLog::Words(const std::string& text) {
    std::vector<std::string> words;
    for (size_t at = 0; at < text.size();) {
        const size_t start = text.find_first_not_of(" \r\n", at);
        if (start == std::string::npos) break;
        // The last word has no separator after it; std::min turns npos into the end of the text.
        const size_t end = std::min(text.find_first_of(" \r\n", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// Open replays the file through this and Take adds new records through it, so both build the same
// state. A refused record changes nothing.
bool TTeamLog::Apply(const std::string& record) {
    const size_t colon = record.find(':');
    if (colon == std::string::npos) return false;
    const std::string keyword = record.substr(0, colon + 1), payload = record.substr(colon + 1);
    const std::string id = IdOf(payload);
    if (id.empty()) return false;
    const auto known = index_.find(id);
    if (keyword == "LOG_QSO:") {
        // An id is given once: a QSO the log holds, or held and saw removed, is not logged again.
        if (known != index_.end()) return false;
        // The payload is stored twice: a revision replaces Payload, while Logged keeps the first
        // text for Conflicts.
        const TQso qso{id, PositionOfId(id), payload, payload, false, false, TimeOf(payload)};
        long long& highest = highest_[qso.Position];
        // Only ever raised, so a removed QSO's number still counts in HighestNumber.
        highest = std::max(highest, NumberOfId(id));
        times_.insert(qso.Time);
        // Entries of qsos_ are marked as removed rather than erased, so the index stored here
        // stays valid.
        index_[id] = qsos_.size();
        qsos_.push_back(qso);
        return true;
    }
    if (known == index_.end() || qsos_[known->second].Removed) return false;
    TQso& qso = qsos_[known->second];
    if (keyword != "REV_QSO:" && keyword != "RMV_QSO:") return false;
    // The old time has to go before qso.Time changes, or it could not be found. Erasing by
    // iterator takes out a single entry, not every equal time.
    times_.erase(times_.find(qso.Time));
    if (keyword == "REV_QSO:") {
        qso.Payload = payload;
        qso.Revised = true;
        qso.Time = TimeOf(payload);
        times_.insert(qso.Time);
    } else {
        qso.Removed = true;
    }
    return true;
}

// Uses the first neighbouring pair of words that reads as date and time, taken as UTC. A payload
// without one gets the present time.
std::time_t TTeamLog::TimeOf(const std::string& payload) {
    const std::vector<std::string> words = Words(payload);
    auto digits = [](const std::string& w, size_t from, size_t count) {
        int value = 0;
        for (size_t k = from; k < from + count; ++k) {
            // The -1 marks a missing or non-digit character and ends up as a negative field, which
            // the check before timegm turns down.
            if (k >= w.size() || w[k] < '0' || w[k] > '9') return -1;
            value = value * 10 + (w[k] - '0');
        }
        return value;
    };
    for (size_t k = 0; k + 1 < words.size(); ++k) {
        const std::string& d = words[k];
        const std::string& t = words[k + 1];
        if (d.size() != 10 || d[4] != '-' || d[7] != '-' || (t.size() != 4 && t.size() != 6)) continue;
        std::tm tm{};
        tm.tm_year = digits(d, 0, 4) - 1900;
        tm.tm_mon = digits(d, 5, 2) - 1;
        tm.tm_mday = digits(d, 8, 2);
        tm.tm_hour = digits(t, 0, 2);
        tm.tm_min = digits(t, 2, 2);
        tm.tm_sec = t.size() == 6 ? digits(t, 4, 2) : 0;
        if (tm.tm_year < 0 || tm.tm_mon < 0 || tm.tm_mday < 1 || tm.tm_hour < 0 || tm.tm_min < 0 || tm.tm_sec < 0)
            continue;
        return timegm(&tm);
    }
    return std::time(nullptr);
}

}  // namespace tovra::teamserver

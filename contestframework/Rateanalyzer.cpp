// Log reading, best-window rate analysis and the one-minute tally of the statistics reports.
#include "contestframework/Rateanalyzer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

#include "platform/core/TextUtil.h"

namespace cfw {

namespace {

constexpr size_t kPieceLength = 199;

bool AllDigits(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int Number(std::string_view s)
{
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

}  // namespace

std::string PadLeft(std::string_view text, int width)
{
    const int missing = width - static_cast<int>(text.size());
    return missing > 0 ? std::string(missing, ' ') + std::string(text) : std::string(text);
}

bool TNoCaseLess::operator()(std::string_view a, std::string_view b) const
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = std::toupper(static_cast<unsigned char>(a[i]));
        const int y = std::toupper(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

bool TNoCaseCountSet::insert(std::string_view text)
{
    std::string key(text);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return keys_.insert(std::move(key)).second;
}

void TQsoLine::Assign(std::string_view line)
{
    text_.assign(line);
    words_.clear();
    const std::string_view t(text_);
    size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && t[i] == ' ') ++i;
        const size_t start = i;
        while (i < t.size() && t[i] != ' ') ++i;
        if (i > start) words_.push_back(t.substr(start, i - start));
    }
}

std::string_view TQsoLine::Word(int n, int width) const
{
    if (n < 1 || n > Count()) return {};
    return words_[n - 1].substr(0, width);
}

std::string_view TQsoLine::WordFromEnd(int n, int width) const { return Word(Count() - n + 1, width); }

void ForEachQsoLine(const std::string& path, const std::function<void(const TQsoLine&)>& fn)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    TQsoLine qso;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        for (size_t at = 0; at < line.size() || at == 0; at += kPieceLength) {
            const std::string_view piece = std::string_view(line).substr(at, kPieceLength);
            if (piece.find("QSO:") != std::string_view::npos) {
                qso.Assign(piece);
                fn(qso);
            }
            if (line.size() <= kPieceLength) break;
        }
    }
}

int LogFormOfLine(const TQsoLine& line)
{
    const std::string_view radio = line.Word(3);
    return SameText(radio, "LEFT") || SameText(radio, "RIGHT") ? slfLogView : slfCabrillo;
}

bool FirstQsoLine(const std::string& path, TQsoLine& qso)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        for (size_t at = 0; at < line.size(); at += kPieceLength) {
            const std::string_view piece = std::string_view(line).substr(at, kPieceLength);
            if (piece.find("QSO:") == std::string_view::npos) continue;
            qso.Assign(piece);
            return true;
        }
    }
    return false;
}

int DetectLogForm(const std::string& path)
{
    TQsoLine qso;
    return FirstQsoLine(path, qso) ? LogFormOfLine(qso) : slfNone;
}

bool LogMinute(std::string_view date, std::string_view time, int64_t& minute)
{
    date = date.substr(0, 10);
    time = time.substr(0, 4);
    const size_t d1 = date.find('-');
    const size_t d2 = d1 == std::string_view::npos ? d1 : date.find('-', d1 + 1);
    if (d2 == std::string_view::npos) return false;
    const std::string_view y = date.substr(0, d1), m = date.substr(d1 + 1, d2 - d1 - 1), d = date.substr(d2 + 1);
    if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d) || !AllDigits(time)) return false;
    std::string hhnn(time);
    hhnn.resize(4, '0');
    TDateTime day, clock;
    if (!TryEncodeDate(Number(y), Number(m), Number(d), day)) return false;
    if (!TryEncodeTime(Number(hhnn.substr(0, 2)), Number(hhnn.substr(2, 2)), 0, 0, clock)) return false;
    minute = static_cast<int64_t>(std::llround(day.Val)) * 1440 + Number(hhnn.substr(0, 2)) * 60 +
             Number(hhnn.substr(2, 2));
    return true;
}

TDateTime MinuteToDateTime(int64_t minute) { return TDateTime{static_cast<double>(minute) / 1440.0}; }

// ---- TRatePeriod ----

void TRatePeriod::Offer(int count, int64_t endMinute)
{
    if (count <= BestCount) return;
    BestCount = count;
    End = endMinute;
    Start = endMinute - Minutes;
    Rate = BestCount * 60 / Minutes;
}

std::string TRatePeriod::Line() const
{
    return "Best " + std::to_string(Minutes) + " minute period from: " +
           FormatDateTime("yyyy-mm-dd hhnn ", MinuteToDateTime(Start)) + " to " +
           FormatDateTime("yyyy-mm-dd hhnn ", MinuteToDateTime(End)) + std::to_string(Rate) + " QSOs/hr";
}

// ---- TRateAnalyzer ----

TRateAnalyzer::TRateAnalyzer(const std::string& logFile) : logFile_(logFile.substr(0, 260)), logForm_(DetectLogForm(logFile)) {}

bool TRateAnalyzer::AddQsoLine(const TQsoLine& line)
{
    if (logForm_ == slfNone) return false;
    const bool cabrillo = logForm_ == slfCabrillo;
    const int dateWord = cabrillo ? 4 : 6;
    if (line.Count() < dateWord + 1) return false;
    int64_t minute = 0;
    if (!LogMinute(line.Word(dateWord, 10), line.Word(dateWord + 1, 4), minute)) return false;
    times_.push_back(minute);
    return true;
}

void TRateAnalyzer::Analyze()
{
    FindBest(ten_);
    FindBest(thirty_);
    FindBest(sixty_);
}

// The window closing at entry i holds the entries i, i - 1, ... back to the nearest earlier entry whose
// time is before t(i) - L. That entry is found among the "low" entries, those no later entry up to i
// undercuts (a later entry at or before an earlier one's time is nearer and as early): their times rise
// from the oldest to the newest, so the ones before the start are a run at the front, whose end moves
// from one entry to the next like the back of a sliding window. In a log in time order it moves forward
// now and then; in any order it lies within L places of the newest low entry, as the ones at or after
// the start are distinct whole minutes below t(i).
void TRateAnalyzer::FindBest(TRatePeriod& period) const
{
    if (times_.empty()) return;
    const int64_t first = times_[0];
    std::vector<size_t> lows;
    size_t before = 0;  // lows[0 .. before) are before the start of the last window looked at
    for (size_t i = 0; i < times_.size(); ++i) {
        while (!lows.empty() && times_[lows.back()] >= times_[i]) lows.pop_back();
        const int64_t start = times_[i] - period.Minutes;
        if (start >= first) {
            before = std::min(before, lows.size());
            while (before < lows.size() && times_[lows[before]] < start) ++before;
            while (before > 0 && times_[lows[before - 1]] >= start) --before;
            const size_t from = before == 0 ? 0 : lows[before - 1] + 1;
            period.Offer(static_cast<int>(i - from + 1), times_[i]);
        }
        lows.push_back(i);
    }
}

void TRateAnalyzer::WriteResults(std::string& out) const
{
    for (const TRatePeriod* p : {&ten_, &thirty_, &sixty_}) out += p->Line() + kReportEol;
    out += kReportEol;
}

// ---- TOneMinRates ----

void TOneMinRates::TallyLog(const std::string& logFile, int minWords, int& skipped)
{
    std::string current;
    int count = 0;
    auto file = [&] {
        if (current.size() == 15) AddMinute(count, current);
        else if (count > 0) skipped += count;
    };
    ForEachQsoLine(logFile, [&](const TQsoLine& line) {
        if (line.Count() < minWords) {
            ++skipped;
            return;
        }
        std::string stamp = std::string(line.Word(6, 15)) + " " + std::string(line.Word(7));
        stamp.resize(std::min<size_t>(stamp.size(), 15));
        if (!current.empty() && SameText(stamp, current)) {
            ++count;
            return;
        }
        file();
        current = stamp;
        count = 1;
    });
    file();
}

void TOneMinRates::AddMinute(int count, const std::string& stamp)
{
    if (count >= 10) lists_[0].insert(stamp);
    else if (count >= 1) lists_[10 - count].insert(stamp);
}

int TOneMinRates::TotalMinutes() const
{
    int total = 0;
    for (const auto& list : lists_) total += static_cast<int>(list.size());
    return total;
}

void TOneMinRates::WriteRows(std::string& out) const
{
    for (int k = 0; k < 10; ++k) {
        const std::string label = (k == 0 ? "10" : " " + std::to_string(10 - k)) + " QSO's/min  ";
        out += label + PadLeft(std::to_string(lists_[k].size()), 4) + " times." + kReportEol;
    }
}

}  // namespace cfw

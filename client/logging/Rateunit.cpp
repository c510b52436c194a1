// The rate meter's counting and its restart file.
#include "client/logging/Rateunit.h"

#include <algorithm>

#include "client/core/Appunit.h"
#include "client/logging/LogText.h"
#include "client/logging/LogViewLine.h"
#include "client/logging/Revision.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"

namespace {
constexpr double OneHour = 1.0 / 24.0;

// The times are oldest first: each rate counts the times after its cut, found by halving, so a busy
// hour costs no more than a quiet one.
int CountAfter(const std::vector<TDateTime>& times, double cut) {
    return static_cast<int>(times.end() - std::upper_bound(times.begin(), times.end(), cut,
                                                           [](double c, const TDateTime& t) { return c < t.Val; }));
}
int CountAfter(const TRateTimes& times, double cut) { return static_cast<int>(times.CountAfter(cut)); }

template <class F>
void ForEachFrom(const std::vector<TDateTime>& times, double cut, F f) {
    for (const TDateTime& t : times)
        if (t.Val >= cut) f(t);
}
template <class F>
void ForEachFrom(const TRateTimes& times, double cut, F f) {
    times.ForEachFrom(cut, f);
}

template <class Times>
TRates RatesOf(const Times& times, TDateTime now) {
    int hh, nn, ss, ms;
    DecodeTime(now, hh, nn, ss, ms);
    const double topOfHour = DateOf(now).Val + hh * OneHour;
    const auto after = [&times](double cut) { return CountAfter(times, cut); };
    const int sixty = after(now.Val - OneHour);
    const int ten = after(std::max(now.Val - 10 * OneMinute, now.Val - OneHour));
    const int thisHour = after(std::max(topOfHour, now.Val - OneHour));
    TRates r;
    r.TenMinuteRate = 6 * ten;
    r.SixtyMinuteCount = sixty;
    // Projected over the time passed since the top of the hour, the fraction cut off; nothing to
    // project in the hour's first minute.
    const int64_t passedMs = (static_cast<int64_t>(nn) * 60 + ss) * 1000 + ms;
    r.ThisHourRate = passedMs >= 60000 ? static_cast<int>(static_cast<int64_t>(thisHour) * 3600000 / passedMs) : 0;
    return r;
}

template <class Times>
bool WriteRateFile(const std::string& path, const Times& times, TDateTime now) {
    const TRates r = RatesOf(times, now);
    std::vector<std::string> lines = {
        "HourlyRateLastSixtyMins = " + std::to_string(r.SixtyMinuteCount),
        "HourlyRateLastTenMins = " + std::to_string(r.TenMinuteRate),
        "HourlyRateThisHour = " + std::to_string(r.ThisHourRate)};
    ForEachFrom(times, now.Val - OneHour,
                [&lines](TDateTime t) { lines.push_back("LOGTIME=" + FormatDateTime("mm/dd/yyyy hh:nn:ss", t)); });
    return tovra::logging::RewriteLinesWhole(path, lines);
}

}  // namespace

void TRateTimes::clear() {
    std::vector<TBlock>().swap(blocks_);
    size_ = 0;
}

void TRateTimes::Append(double t) {
    if (size_ % kBlock == 0) {
        if (!blocks_.empty()) blocks_.back().Steps.shrink_to_fit();
        blocks_.push_back(TBlock{t, {}});
    } else {
        uint64_t step = rate_times_detail::KeyOf(t) - rate_times_detail::KeyOf(last_);
        std::vector<uint8_t>& steps = blocks_.back().Steps;
        if (steps.capacity() == 0) steps.reserve(3 * (kBlock - 1));
        do {
            steps.push_back(static_cast<uint8_t>((step & 0x7f) | (step > 0x7f ? 0x80 : 0)));
            step >>= 7;
        } while (step != 0);
    }
    last_ = t;
    ++size_;
}

void TRateTimes::Insert(TDateTime t) {
    const size_t later = CountAfter(t.Val);
    if (later == 0) {
        Append(t.Val);
        return;
    }
    // A time set back by the clock: the blocks from its place on are filed again.
    const size_t at = size_ - later, first = at / kBlock;
    std::vector<double> tail;
    for (size_t block = first; block < blocks_.size(); ++block) ForEachIn(block, [&tail](double v) { tail.push_back(v); });
    tail.insert(tail.begin() + static_cast<std::ptrdiff_t>(at - first * kBlock), t.Val);
    blocks_.resize(first);
    size_ = first * kBlock;
    for (const double v : tail) Append(v);
}

void TRateTimes::Assign(const std::vector<TDateTime>& times) {
    clear();
    blocks_.reserve((times.size() + kBlock - 1) / kBlock);
    for (const TDateTime& t : times) Append(t.Val);
    if (!blocks_.empty()) blocks_.back().Steps.shrink_to_fit();
}

size_t TRateTimes::BlockAfter(double cut, bool orEqual) const {
    return static_cast<size_t>(
        std::partition_point(blocks_.begin(), blocks_.end(),
                             [cut, orEqual](const TBlock& b) { return orEqual ? b.First < cut : b.First <= cut; }) -
        blocks_.begin());
}

size_t TRateTimes::CountAfter(double cut) const {
    const size_t block = BlockAfter(cut, false);
    if (block == 0) return size_;
    // The times of the block before that one up to the cut.
    size_t notLater = 0;
    ForEachIn(block - 1, [&](double t) { notLater += t <= cut ? 1 : 0; });
    return size_ - ((block - 1) * kBlock + notLater);
}

std::vector<TDateTime> TRateTimes::ToVector() const {
    std::vector<TDateTime> times;
    times.reserve(size_);
    for (size_t block = 0; block < blocks_.size(); ++block) ForEachIn(block, [&times](double t) { times.emplace_back(t); });
    return times;
}

TRates ComputeRates(const TRateTimes& times, TDateTime now) { return RatesOf(times, now); }
TRates ComputeRates(const std::vector<TDateTime>& times, TDateTime now) { return RatesOf(times, now); }
bool WriteRateRestartFile(const std::string& path, const TRateTimes& times, TDateTime now) {
    return WriteRateFile(path, times, now);
}
bool WriteRateRestartFile(const std::string& path, const std::vector<TDateTime>& times, TDateTime now) {
    return WriteRateFile(path, times, now);
}

std::vector<TDateTime> ReadRateRestartFile(const std::string& path, TDateTime now, int* unreadable) {
    if (unreadable != nullptr) *unreadable = 0;
    std::vector<TDateTime> times;
    std::vector<std::string> lines;
    if (!tovra::logging::ReadLines(path, lines)) return times;
    for (const std::string& line : lines) {
        const size_t at = line.find("LOGTIME=");
        if (at == std::string::npos) continue;
        TDateTime t;
        if (!TryParseStoredDateTime(Trim(std::string_view(line).substr(line.find('=', at) + 1)), t)) {
            if (unreadable != nullptr) ++*unreadable;
            continue;
        }
        if (t.Val >= now.Val - OneHour) times.push_back(t);
    }
    return times;
}

namespace {

// "yyyy-mm-dd" and "hhnn" or "hhnnss" as one time; false when either does not read.
bool LogLineTime(std::string_view date, std::string_view utc, TDateTime& t) {
    auto number = [](std::string_view text, size_t at, size_t n, int& value) {
        if (at + n > text.size()) return false;
        value = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int year, month, day, hour, minute, second = 0;
    if (date.size() != 10 || !number(date, 0, 4, year) || !number(date, 5, 2, month) || !number(date, 8, 2, day))
        return false;
    if ((utc.size() != 4 && utc.size() != 6) || !number(utc, 0, 2, hour) || !number(utc, 2, 2, minute) ||
        (utc.size() == 6 && !number(utc, 4, 2, second)))
        return false;
    TDateTime d, time;
    if (!TryEncodeDate(year, month, day, d) || !TryEncodeTime(hour, minute, second, 0, time)) return false;
    t.Val = d.Val + time.Val;
    return true;
}

}  // namespace

std::vector<TDateTime> RateTimesOfLogView(const std::string& path, const std::string& position, TDateTime now,
                                          double logMinusLocal, bool& hasTimes) {
    hasTimes = false;
    std::vector<TDateTime> times;
    int date = -1, utc = -1;  // sub-item indexes of the two columns
    tovra::logging::ForEachLine(path, [&](std::string_view line) {
        if (tovra::logging::IsHeaderLine(line)) {
            const std::vector<std::string> captions =
                tovra::logging::SplitWords(std::string_view(line).substr(line.find(':') + 1), " \t");
            date = utc = -1;
            for (size_t c = 1; c < captions.size(); ++c) {
                if (date < 0 && SameText(captions[c], "Date")) date = static_cast<int>(c) - 1;
                if (utc < 0 && SameText(captions[c], "UTC")) utc = static_cast<int>(c) - 1;
            }
            hasTimes = date >= 0 && utc >= 0;
            return;
        }
        const size_t marker = line.find("QSO:");
        if (date < 0 || utc < 0 || marker == std::string_view::npos) return;
        // The words of the QSO as the log list reads them (its id, then its values), seen in place.
        const TWordViews words = SplitWordViewsOn(line.substr(marker + 4), " \t");
        if (words.empty() || !tovra::logging::IsOwnQsoId(std::string(words.front()), position)) return;
        const size_t last = static_cast<size_t>(std::max(date, utc));
        TDateTime t;
        if (last + 1 >= words.size() || !LogLineTime(words[static_cast<size_t>(date) + 1], words[static_cast<size_t>(utc) + 1], t))
            return;
        t.Val -= logMinusLocal;
        if (t.Val >= now.Val - OneHour) times.push_back(t);
    });
    std::stable_sort(times.begin(), times.end(), [](TDateTime a, TDateTime b) { return a.Val < b.Val; });
    return times;
}

TRateTimesReading ReadRateTimes(const std::string& path, const std::string& position, double logMinusLocal) {
    TRateTimesReading reading;
    reading.Path = path;
    reading.Position = position;
    reading.LogMinusLocal = logMinusLocal;
    reading.Now = NowLocal();
    reading.Stamp = tovra::logging::FileStampOf(path);
    reading.Times = RateTimesOfLogView(path, position, reading.Now, logMinusLocal, reading.HasTimes);
    return reading;
}

bool TRateTimesReading::Holds(const std::string& path, const std::string& position, double logMinusLocal,
                              TDateTime now) const {
    return path == Path && position == Position && logMinusLocal == LogMinusLocal && now.Val >= Now.Val && Stamp &&
           tovra::logging::FileStampOf(path) == Stamp;
}

// The times are oldest first: those of the last hour before a later now are their tail.
std::vector<TDateTime> TRateTimesReading::TimesAt(TDateTime now) const {
    std::vector<TDateTime> times;
    for (const TDateTime t : Times)
        if (t.Val >= now.Val - OneHour) times.push_back(t);
    return times;
}

void TRateMeter::Reset() {
    times_.clear();
    rates_ = TRates();
    if (FileIsReadable(restartFileName_)) DeleteFileAt(restartFileName_);
}

void TTovraClientApp::UpdateRates() {
    if (RateMeter) RateMeter->Recompute();
}

void TTovraClientApp::GetRates(int& tenMinutes, int& sixtyMinutes, int& thisHour) const {
    tenMinutes = RateMeter ? RateMeter->TenMinuteRate() : 0;
    sixtyMinutes = RateMeter ? RateMeter->SixtyMinuteRate() : 0;
    thisHour = RateMeter ? RateMeter->ThisHourRate() : 0;
}

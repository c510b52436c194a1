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
    // upper_bound finds the first time strictly later than cut, so a time equal to cut is not
    // counted. The halving gives a meaningless count if the times are not sorted.
    return static_cast<int>(times.end() - std::upper_bound(times.begin(), times.end(), cut,
                                                           [](double c, const TDateTime& t) { return c < t.Val; }));
}
// Lets RatesOf take either container: this overload decodes one block where the vector one halves
// the whole list.
int CountAfter(const TRateTimes& times, double cut) { return static_cast<int>(times.CountAfter(cut)); }

template <class F>
void ForEachFrom(const std::vector<TDateTime>& times, double cut, F f) {
    // A time equal to cut is included here, where CountAfter leaves it out; the TRateTimes
    // overload follows the same rule.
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
    // Six ten-minute stretches make an hour, so 7 QSOs in the last ten minutes give a rate of 42.
    r.TenMinuteRate = 6 * ten;
    r.SixtyMinuteCount = sixty;
    // Projected over the time passed since the top of the hour, the fraction cut off; nothing to
    // project in the hour's first minute.
    const int64_t passedMs = (static_cast<int64_t>(nn) * 60 + ss) * 1000 + ms;
    // For example, 20 QSOs by a quarter past the hour: 20 * 3600000 / 900000 = 80. The product is
    // 64-bit because a 32-bit int would overflow from 597 QSOs on. The one-minute limit also keeps
    // the divisor from being 0 at the top of the hour.
    r.ThisHourRate = passedMs >= 60000 ? static_cast<int>(static_cast<int64_t>(thisHour) * 3600000 / passedMs) : 0;
    return r;
}

// Writes the three rates as information for a reader, then one LOGTIME= line for each time of the
// last hour. ReadRateRestartFile takes only the LOGTIME= lines, and the rates are computed again
// from them. The times are written to the second, so a reloaded time has lost its fraction of a
// second.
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
    // Swapping with an empty vector gives the memory back, which clear() on the vector would keep.
    // last_ may stay stale: Append reads it only when a block exists, and the first Append starts
    // a new one.
    std::vector<TBlock>().swap(blocks_);
    size_ = 0;
}

// Appends the step from one time to the next, lowest 7 bits first, with the high bit set on each
// byte that has another after it. A step of 300 becomes 0xAC (44 with the high bit) and 0x02. from
// must not be later than to.
void TRateTimes::AddStep(TBlock& block, double from, double to) {
    uint64_t step = rate_times_detail::KeyOf(to) - rate_times_detail::KeyOf(from);
    if (block.Steps.capacity() == 0) block.Steps.reserve(3 * (kBlock - 1));
    // The loop runs at least once, so two equal times still store a single 0 byte; without it
    // ForEachIn would read back one time fewer than Count.
    do {
        block.Steps.push_back(static_cast<uint8_t>((step & 0x7f) | (step > 0x7f ? 0x80 : 0)));
        step >>= 7;
    } while (step != 0);
    ++block.Count;
}

// Needs n of at least 1, since the first time is stored whole. Before is left as it was: the
// caller has to set it, because it depends on the blocks in front.
void TRateTimes::Fill(TBlock& block, const double* times, size_t n) {
    block.First = times[0];
    block.Count = 1;
    block.Steps.clear();
    for (size_t i = 1; i < n; ++i) AddStep(block, times[i - 1], times[i]);
    block.Steps.shrink_to_fit();
}

// t must not be earlier than last_, the newest time held; keeping that time here saves decoding
// the last block to find the step. Insert need not update last_ when it files a time among others,
// because a later time then still stands at the end.
void TRateTimes::Append(double t) {
    // A last block that Insert has grown past kBlock counts as full too, so the next time starts a
    // new block.
    if (blocks_.empty() || blocks_.back().Count >= kBlock) {
        if (!blocks_.empty()) blocks_.back().Steps.shrink_to_fit();
        blocks_.push_back(TBlock{t, static_cast<uint32_t>(size_), 1, {}});
    } else {
        AddStep(blocks_.back(), last_, t);
    }
    last_ = t;
    ++size_;
}

void TRateTimes::Insert(TDateTime t) {
    // No later time means t belongs at the end, the usual case, which costs one appended step
    // instead of a rebuilt block. An empty list also ends up here.
    const size_t later = CountAfter(t.Val);
    if (later == 0) {
        Append(t.Val);
        return;
    }
    // A time before later ones: it joins the block where it falls (the first, for a time before
    // every other), which splits in two once it holds twice its usual count.
    const size_t after = BlockAfter(t.Val, false);
    const size_t at = after > 0 ? after - 1 : 0;
    std::vector<double> times;
    times.reserve(blocks_[at].Count + 1);
    ForEachIn(at, [&times](double v) { times.push_back(v); });
    // The times not later than t, less those in the blocks before, give the place inside this
    // block. With 100 times, 10 of them later and 64 before the block, t goes to place 26, after
    // any times equal to it.
    const size_t place = size_ - later - blocks_[at].Before;
    times.insert(times.begin() + static_cast<std::ptrdiff_t>(place), t.Val);
    if (times.size() <= 2 * kBlock) {
        Fill(blocks_[at], times.data(), times.size());
    } else {
        // A split happens at 129 times: the first 64 stay and 65 move to the new block. The new
        // block's Before is set from the list that already holds t.
        const size_t half = times.size() / 2;
        TBlock second;
        second.Before = blocks_[at].Before + static_cast<uint32_t>(half);
        Fill(second, times.data() + half, times.size() - half);
        Fill(blocks_[at], times.data(), half);
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at) + 1, std::move(second));
    }
    // Each block behind the changed one now has one more time before it. After a split the new
    // block at at + 1 is passed over, because its Before already counts t; raising it again would
    // shift every count taken from it.
    for (size_t block = at + 1; block < blocks_.size(); ++block)
        if (block > at + 1 || times.size() <= 2 * kBlock) ++blocks_[block].Before;
    ++size_;
}

void TRateTimes::Assign(const std::vector<TDateTime>& times) {
    clear();
    // Rounded up to whole blocks: 100 times need (100 + 63) / 64 = 2.
    blocks_.reserve((times.size() + kBlock - 1) / kBlock);
    for (const TDateTime& t : times) Append(t.Val);
    if (!blocks_.empty()) blocks_.back().Steps.shrink_to_fit();
}

// Halves over the blocks' first times and answers blocks_.size() when no block qualifies. With
// first times 10, 20, 20, 30 and a cut of 20 it answers 3, or 1 with orEqual. ForEachFrom needs
// the latter, since times equal to the cut may already stand at the end of the block before.
size_t TRateTimes::BlockAfter(double cut, bool orEqual) const {
    return static_cast<size_t>(
        std::partition_point(blocks_.begin(), blocks_.end(),
                             [cut, orEqual](const TBlock& b) { return orEqual ? b.First < cut : b.First <= cut; }) -
        blocks_.begin());
}

size_t TRateTimes::CountAfter(double cut) const {
    const size_t block = BlockAfter(cut, false);
    // No block starts at or before cut, so every time is later; an empty list answers 0 this way.
    if (block == 0) return size_;
    // The times of the block before that one up to the cut.
    size_t notLater = blocks_[block - 1].Before;
    // Only this one block has to be decoded: the blocks before it hold no time later than its
    // first, and the blocks after it start later than cut.
    ForEachIn(block - 1, [&](double t) { notLater += t <= cut ? 1 : 0; });
    return size_ - notLater;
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

// The times come back in the order of the file, not sorted; TRateMeter::SetTimes sorts them before
// they are filed.
std::vector<TDateTime> ReadRateRestartFile(const std::string& path, TDateTime now, int* unreadable) {
    if (unreadable != nullptr) *unreadable = 0;
    std::vector<TDateTime> times;
    std::vector<std::string> lines;
    if (!tovra::logging::ReadLines(path, lines)) return times;
    for (const std::string& line : lines) {
        const size_t at = line.find("LOGTIME=");
        // The rate lines at the head of the file are passed over here and do not count as
        // unreadable.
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
    // Reads exactly n digits from position at; a short text or any other character fails. At most
    // four digits are asked for, so value can not overflow.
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
    // A time is whole days plus a fraction of a day, so "1800" adds 0.75 to the date. t is set
    // only when both parts are valid.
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
            // Each header line sets the columns anew, so the QSO lines after it are read by its
            // layout, and hasTimes ends up telling of the last header.
            date = utc = -1;
            // Caption 0 belongs to the id, so the sub-item index is the caption's index less one:
            // "Date" as caption 1 is sub-item 0. The first column of a name wins.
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
        // The words start with the id, hence the + 1 on each index. A line too short for the later
        // of the two columns is skipped.
        if (last + 1 >= words.size() || !LogLineTime(words[static_cast<size_t>(date) + 1], words[static_cast<size_t>(utc) + 1], t))
            return;
        // When the logging clock is two hours ahead, logMinusLocal is 2.0 / 24 and a logged 14:00
        // becomes 12:00 local, which can then be compared with now.
        t.Val -= logMinusLocal;
        if (t.Val >= now.Val - OneHour) times.push_back(t);
    });
    // The log need not be in time order, but the halving in CountAfter and the steps of the blocks
    // need the oldest first.
    std::stable_sort(times.begin(), times.end(), [](TDateTime a, TDateTime b) { return a.Val < b.Val; });
    return times;
}

TRateTimesReading ReadRateTimes(const std::string& path, const std::string& position, double logMinusLocal) {
    TRateTimesReading reading;
    reading.Path = path;
    reading.Position = position;
    reading.LogMinusLocal = logMinusLocal;
    reading.Now = NowLocal();
    // Taken before the file is read: if the file changes during the reading, its later stamp
    // differs and Holds turns the reading down.
    reading.Stamp = tovra::logging::FileStampOf(path);
    reading.Times = RateTimesOfLogView(path, position, reading.Now, logMinusLocal, reading.HasTimes);
    return reading;
}

bool TRateTimesReading::Holds(const std::string& path, const std::string& position, double logMinusLocal,
                              TDateTime now) const {
    // An earlier now is refused because the reading has already dropped times that would fall
    // within its hour. The file is asked for its stamp last, only when the other comparisons
    // agree.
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

// Answers the rates as last computed or set, without recomputing them for the present time;
// UpdateRates does that. Without a meter all three are 0.
void TTovraClientApp::GetRates(int& tenMinutes, int& sixtyMinutes, int& thisHour) const {
    tenMinutes = RateMeter ? RateMeter->TenMinuteRate() : 0;
    sixtyMinutes = RateMeter ? RateMeter->SixtyMinuteRate() : 0;
    thisHour = RateMeter ? RateMeter->ThisHourRate() : 0;
}

// County timer: elapsed time per county and its restart line.
#include "client/gps/Countytimer.h"

#include <cstdlib>

#include "client/core/Coretext.h"

// Measures the time spent in one county as a stored total plus, while the timer runs, the time
// since its last start. StartWith and Restart set the start moment and the running flag,
// GetElapsed adds the two parts, and the text methods format the sum or the stored total.
// RestartLine puts the state into one line whose five values the second constructor takes back.
TCountyTimer::TCountyTimer(std::string_view county)
    : county_(CutText(county, CountyLength)), created_(NowLocal()), started_(created_) {}

TCountyTimer::TCountyTimer(std::string_view county, std::string_view created, std::string_view started,
                           std::string_view accumulated, std::string_view count)
    : county_(CutText(county, CountyLength)) {
    TDateTime value;
    // A text that does not parse leaves its field at the default value, so one bad time does not
    // cost the others.
    if (TryParseStoredDateTime(created, value)) created_ = value;
    if (TryParseStoredDateTime(started, value)) started_ = value;
    if (TryParseStoredDateTime(accumulated, value)) accumulated_ = value;
    count_ = LeadingInt(count);
}

void TCountyTimer::GetCounty(char* buffer, int n) const { CopyToBuffer(buffer, n, county_); }

TDateTime TCountyTimer::GetElapsed() const {
    if (!running_) return accumulated_;
    // With 10 minutes accumulated and a start 5 minutes ago this gives 15 minutes; accumulated_
    // itself stays at 10.
    return TDateTime(accumulated_.Val + (NowLocal().Val - started_.Val));
}

void TCountyTimer::StartWith(std::string_view county, TDateTime accumulated) {
    county_ = CutText(county, CountyLength);
    accumulated_ = accumulated;
    Restart();
}

void TCountyTimer::Restart() {
    // The stretch in progress is not added to accumulated_; a caller that wants to keep it must
    // store GetElapsed through SetAccumulated first.
    started_ = NowLocal();
    running_ = true;
}

// The hours are left out: 1:02:03 reads "02:03" here.
std::string TCountyTimer::ElapsedText() const { return FormatDateTime("nn:ss", GetElapsed()); }
std::string TCountyTimer::ElapsedLongText() const { return FormatDateTime("hh:nn:ss", GetElapsed()); }
std::string TCountyTimer::ElapsedHoursText() const { return FormatDateTime("h", GetElapsed()); }
std::string TCountyTimer::AccumulatedText() const { return FormatDateTime("hh:nn:ss", accumulated_); }

void TCountyTimer::GetElapsedText(char* buffer, int n) const { CopyToBuffer(buffer, n, ElapsedText()); }
void TCountyTimer::GetElapsedLongText(char* buffer, int n) const { CopyToBuffer(buffer, n, ElapsedLongText()); }
void TCountyTimer::GetElapsedHoursText(char* buffer, int n) const { CopyToBuffer(buffer, n, ElapsedHoursText()); }
void TCountyTimer::GetAccumulatedText(char* buffer, int n) const { CopyToBuffer(buffer, n, AccumulatedText()); }

std::string TCountyTimer::RestartLine() const {
    // The running flag is not written, so a timer read back stands still until Restart or
    // StartWith.
    return "CTY_TIMER=" + county_ + "," + FormatStoredDateTime(created_) + "," + FormatStoredDateTime(started_) +
           "," + FormatStoredDateTime(accumulated_) + "," + std::to_string(count_);
}

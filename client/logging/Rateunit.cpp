// The rate meter's counting and its restart file.
#include "client/logging/Rateunit.h"

#include "client/core/Appunit.h"
#include "client/logging/LogText.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"

namespace {
constexpr double OneHour = 1.0 / 24.0;
}  // namespace

TRates ComputeRates(const std::vector<TDateTime>& times, TDateTime now) {
    int hh, nn, ss, ms;
    DecodeTime(now, hh, nn, ss, ms);
    const double topOfHour = DateOf(now).Val + hh * OneHour;
    int thisHour = 0, ten = 0, sixty = 0;
    for (auto it = times.rbegin(); it != times.rend(); ++it) {
        const double t = it->Val;
        if (t <= now.Val - OneHour) break;
        ++sixty;
        if (t > now.Val - 10 * OneMinute) ++ten;
        if (t > topOfHour) ++thisHour;
    }
    TRates r;
    r.TenMinuteRate = 6 * ten;
    r.SixtyMinuteCount = sixty;
    // Projected over the time passed since the top of the hour, the fraction cut off; nothing to
    // project in the hour's first minute.
    const int64_t passedMs = (static_cast<int64_t>(nn) * 60 + ss) * 1000 + ms;
    r.ThisHourRate = passedMs >= 60000 ? static_cast<int>(static_cast<int64_t>(thisHour) * 3600000 / passedMs) : 0;
    return r;
}

bool WriteRateRestartFile(const std::string& path, const std::vector<TDateTime>& times, TDateTime now) {
    const TRates r = ComputeRates(times, now);
    std::vector<std::string> lines = {
        "HourlyRateLastSixtyMins = " + std::to_string(r.SixtyMinuteCount),
        "HourlyRateLastTenMins = " + std::to_string(r.TenMinuteRate),
        "HourlyRateThisHour = " + std::to_string(r.ThisHourRate)};
    for (const TDateTime& t : times)
        if (t.Val >= now.Val - OneHour) lines.push_back("LOGTIME=" + FormatDateTime("mm/dd/yyyy hh:nn:ss", t));
    return tovra::logging::RewriteLinesWhole(path, lines);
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

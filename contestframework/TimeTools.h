// Time-zone, date and elapsed-time helpers of the contest framework: log dates and times, the
// strictly increasing QSO time of one station, entry-time minutes and the day-and-date text.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace cfw {

// The US zone names EST .. PDT (any case); any other name shifts nothing.
TDateTime LocalToUtc(TDateTime local, std::string_view zone);
TDateTime UtcToLocal(TDateTime utc, std::string_view zone);
TDateTime ConvertTimeZone(TDateTime t, std::string_view fromZone, std::string_view toZone);

// "mm/dd/yyyy hh:mm:ss" (time optional) read as month, day, year whatever the locale; 0 when the
// text names no date (use the Try form where that matters).
bool TryStrToDateTimeUS(std::string_view text, TDateTime& result);
TDateTime StrToDateTimeUS(std::string_view text);
// Date "yyyy-mm-dd" and time "hhmmss".
TDateTime ParseLogDateTime(std::string_view date, std::string_view time);
// "yyyy-mm-dd hhmmss"; the time may be missing (midnight).
TDateTime ParseIsoDateTime(std::string_view text);

// The time to log so that one station's QSO times strictly increase: dest receives the time text to
// log, the answer is the new "previous" time (the logged time plus one second).
TDateTime NextUniqueQsoTime(std::string_view timeText, std::string& dest, TDateTime previous, int n);

double HhmmToDayFraction(std::string_view hhmm);
// Minutes (plus one) from today's UTC date at the entry hour and minute to now.
int MinutesToEntryTime(std::string_view hourText, std::string_view minuteText);
// The same measure between two entry times, the first minus the second.
int MinutesBetweenEntries(std::string_view hour1, std::string_view minute1, std::string_view hour2,
                          std::string_view minute2);
double FractionOfText(std::string_view text);

// The current UTC date and time to the second.
TDateTime UtcNow();
// "Sat 28-Sep-2024" style text, bounded to n.
std::string FormatDayAndDate(TDateTime t, int n);
// Whole seconds of a date-time (rounded), so that repeated one-second steps never drift.
TDateTime RoundToSecond(TDateTime t);

}  // namespace cfw

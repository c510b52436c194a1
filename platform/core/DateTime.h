// TDateTime: days since 30 Dec 1899 with the time of day as the fraction (one minute = 1/1440),
// calendar conversions, locale-free formatting, the fixed stored form, and the injectable clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct TDateTime {
    double Val = 0;

    TDateTime() = default;
    constexpr TDateTime(double v) : Val(v) {}  // NOLINT: a date is a number, as the system treats it

    constexpr operator double() const { return Val; }
    TDateTime& operator+=(double d) { Val += d; return *this; }
    TDateTime& operator-=(double d) { Val -= d; return *this; }
};

constexpr double MinutesPerDay = 1440.0;
constexpr double SecondsPerDay = 86400.0;
constexpr double OneMinute = 1.0 / 1440.0;
constexpr double OneSecond = 1.0 / 86400.0;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result);
// An invalid date or time gives 0 (30 Dec 1899 / midnight); use the Try forms where input may be wrong.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
// Dates before 30 Dec 1899 are negative: the integer part is the day (counted back), the fraction
// is still the time of day measured forward (-1.25 is 29 Dec 1899 06:00).
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);
// Joins a date and a time of day, negative dates included.
TDateTime CombineDateTime(TDateTime date, TDateTime time);
TDateTime DateOf(TDateTime dt);
TDateTime TimeOf(TDateTime dt);
int DayOfWeek(TDateTime dt);  // 1 = Sunday .. 7 = Saturday

// Tokens (case-insensitive): yyyy yy m mm mmm mmmm d dd ddd dddd h hh n nn s ss z zzz am/pm a/p,
// "..." and '...' literals; every other character is written as it stands. "m" right after an
// h/hh token means minutes. English names, never the user's locale.
std::string FormatDateTime(std::string_view fmt, TDateTime dt);

// The fixed stored form "mm/dd/yyyy hh:nn:ss".
std::string FormatStoredDateTime(TDateTime dt);
// Reads "mm/dd/yyyy hh:nn:ss" ("-" accepted for "/"; the time may be left out, seconds too).
bool TryParseStoredDateTime(std::string_view text, TDateTime& result);

// Clock. Tests replace it with SetTestClock; ResetClock goes back to the system clock.
TDateTime NowUtc();
TDateTime NowLocal();
int LocalMinusUtcMinutes();
void SetTestClock(std::function<TDateTime()> utcNow, int localMinusUtcMinutes);
void ResetClock();

TDateTime FromUnixTime(int64_t secs);
int64_t ToUnixTime(TDateTime dt);  // rounded to the nearest second

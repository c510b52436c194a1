// Strfcns: the free functions on zero-terminated 8-bit texts in caller-owned buffers that the whole
// system shares (bounded copy, tokenizers, filters, frequencies and bands, dates, grid locators,
// GPS sentence tests, call signs and reports, message texts, log lines, small files, vocabularies).
//
// Buffer rules: where a function takes a length n for its output, n counts characters without the
// terminating zero and the destination holds n + 1 bytes. Where it takes none, the destination holds
// at least the source's length + 1 bytes; such a function never writes a longer text than its source
// unless its comment says otherwise. Destinations may be the source itself for the filters.
// Conversions that can fail on bad input answer std::optional (or a bool), never throw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

namespace strfcns {

// ---- Bounded copy, tokenizers, filters, tests ----

// Writes a zero at dest[n], then copies at most n characters of src, zero-filling the rest of the
// first n positions. Returns dest. A negative n counts as 0.
char* SafeStrCopy(char* dest, const char* src, int n);

// Splits at ":" and ","; the first non-empty piece is dropped, the others are added (list cleared first).
void SplitColonCommaFields(const char* text, TStringList& list);
// Splits at ";" and adds each non-empty piece that holds a ":" (list cleared first).
void SplitSemicolonRecords(const char* text, TStringList& list);

void RemoveWhitespace(const char* src, char* dest);   // drops blank, tab, CR, LF
void RemoveQueryMarks(const char* src, char* dest);   // drops "?"
void RemoveLineBreaks(const char* src, char* dest);   // drops CR, LF
void RemoveApostrophes(const char* src, char* dest, int n);
void ReplaceCharWithBlank(const char* src, char c, char* dest);
void ReplaceCharWithBlankN(const char* src, char* dest, char c, int n);  // only the first n characters
void BlankPunctuation(const char* src, char* dest);   // tab , ( ) : < = > become blanks
void KeepPlainChars(const char* src, char* dest, int n);  // letters, digits, blank, ":", "-", "/"
bool IsPlainChar(char c);                                  // a character KeepPlainChars keeps
void FilterSendableText(const char* src, char* dest);     // A-Z, digits, "/", "?", blank, "<", ">"
// The leading run of A-Z, digits, "/" and "?" followed by c. The result can be one character longer
// than the source, so this one takes the destination's length n as well.
void CopyLeadingCallChars(const char* src, char* dest, char c, int n);
void RemoveTrailingLetters(const char* src, char* dest);
void RemoveLeadingLetters(const char* src, char* dest);  // at most 30 characters
void RemoveTrailingR(const char* src, char* dest, int n);
void StripLeadingZeros(const char* src, char* dest, int n);
void SpaceAroundCarets(const char* src, char* dest, int n);

bool IsDigitChar(char c);
bool IsLetterChar(char c);
bool IsAllDigits(const char* text);   // false for an empty text
bool IsAllLetters(const char* text);  // true for an empty text
bool HasDigit(const char* text);
bool HasLetter(const char* text);
int CountCommas(const char* text);
bool DigitPartLongerThan(const char* text, int n);
// -1 when b is empty. Upper-cases b in place; then the longer text's length less the shorter one's
// when the shorter occurs in the longer (a counts as shorter when the lengths are equal), else -1.
int ContainedLengthDifference(const char* a, char* b);

// Rebuilds src word by word, replacing each word that is a name in list (name=value lines, names
// without case) by its value; words joined by one blank; at most n characters reach dest.
void SubstituteWordsFromList(const TStringList& list, const char* src, char* dest, int n);

// ---- Frequencies, bands, numbers, dates and times ----

int BandBit(int bandMetres);
int FrequencyKhzToBand(int64_t khz);
int FrequencyHzToBand(int64_t hz);
// Band in metres of a frequency in hertz inside an amateur band (exact band edges), else 0.
int BandOfFrequency(int64_t hz);
// The exact edges of the band in metres; false (edges untouched) for a band without edges.
bool BandEdgesHz(int bandMetres, int64_t& lowHz, int64_t& highHz);
// The lower edge in hertz of the band in metres; 0 for a band without edges.
int BandLowEdgeHz(int bandMetres);
// The next band of the contest cycle 160, 80, 40, 20, 15, 10, 6, 2 (up or down, wrapping); 0 for a
// band outside the cycle.
int NextContestBand(int bandMetres, bool up);
void FormatFrequencyHz(int64_t hz, char* dest, int n);  // 14025000 -> "14.025.000"
// The mode a frequency in hertz is used for: "CW" in the CW segments, "USB" or "LSB" in the phone
// segments (and "USB" above 148 MHz), "" elsewhere.
const char* ModeClassOfFrequency(int64_t hz);
// The whole number left when the dots are removed; 0 for an empty text; nullopt when not a number.
std::optional<int64_t> ParseDottedFrequency(const char* text);
std::optional<int> DottedFrequencyToBand(const char* text);
// A frequency as an operator types it into a frequency box: the box's own dotted hertz
// ("14.025.000", two dots or more), or a number with at most one decimal point read by its size:
// below 1000 megahertz ("14.025"), below 1000000 kilohertz ("14025", "14025.00"), else hertz
// ("14025000"). nullopt when it is none of these or is negative.
std::optional<int64_t> ParseTypedFrequency(const char* text);

int LeadingNumber(const char* text);  // up to four leading digits
int CompareSerialTexts(const char* a, const char* b);
int DelayUnitForSpeed(int wpm);
// "h:m:s" -> whole minutes as text; false (and an empty text) when the text has not three fields.
bool RoundedMinutesText(char* dest, const char* duration, int n);

// "mm/dd/yyyy hh:nn:ss" ("-" for "/", time or seconds may be left out); nullopt when not valid.
std::optional<TDateTime> ParseDateTime(const char* text);
TDateTime UtcNow();  // whole seconds
// Last-write time in local time, to two seconds; 0 when the file can not be opened.
TDateTime FileModifiedTime(const char* path);
// "yyyy-mm-dd" and "hhmm"; 0 when the date has fewer than three parts; nullopt when not valid.
std::optional<TDateTime> DateTimeOfLogFields(const char* date, const char* time);
std::optional<TDateTime> ParseCompactDateTime(const char* text);  // "mm/dd/yyyy hhnnss"
std::optional<TDateTime> ParseDateHhmm(const char* text);         // "yyyy-mm-dd hhmm"
bool IsDateTimeText(const char* text);
// The Saturdays and Sundays ("Sat 03-Jan-2026") of the named month ("Jan".."Dec") of this year.
void WeekendDaysOfMonth(const char* monthName, TStringList& list);
// Time of a ";SPOT:" line within the past 24 hours (local clock); 0 when it does not qualify.
TDateTime SpotTimeOfLine(const char* text);

enum : int { kClockSet = 0, kNotTimeServiceText = 1, kClockNotSet = 2 };
// Sets the computer clock (UTC) from a daytime-service text; kClockSet, kNotTimeServiceText when the
// text is not a valid service text, kClockNotSet when the system refused.
int SetClockFromNistText(const char* text);

// ---- Grid locators and GPS sentence tests ----

// Every letter/digit writer stores one character and a terminating zero (dest holds 2).
void GridSquareOfPosition(char* dest, long double latitude, long double longitude, bool withSubsquare);
void GridFieldOfPosition(char* dest, long double latitude, long double longitude);  // dest holds 3
double LongitudeFieldLetter(char* dest, long double longitude);  // returns the field's west edge
double LatitudeFieldLetter(char* dest, long double latitude);    // returns the field's south edge
// Arguments are the offset into the field; returns the remainder into the square.
double LongitudeSquareDigit(char* dest, double offsetInField);
double LatitudeSquareDigit(char* dest, double offsetInField);
// Arguments are the remainder into the square in degrees.
void LongitudeSubsquareLetter(char* dest, double remainder);
void LatitudeSubsquareLetter(char* dest, double remainder);
bool IsGridSquare(const char* text);
bool ContainsGridSquare(const char* text);
// Tag anywhere, exact comma count; a "*hh" checksum, when present, must match.
bool IsGgaSentence(const char* text);
bool IsRmcSentence(const char* text);
bool IsGpsDataSentence(const char* text);

// ---- Call signs, signal reports, message texts ----

bool IsCallSignForm(const char* word);
bool IsCallSign(const char* word);
bool HasCallSign(const char* text);
bool LastCallSignHasThreeChars(const char* text);
void ExtractLastCallSign(const char* text, char* dest);      // dest holds 31
void ExtractLastCallSignPart(const char* text, char* dest);  // dest holds 31; "/" separates too
void CollectCallSigns(const char* text, TStringList& list);
void ExtractMixedWord(const char* text, char* dest, int n);

// The one rule of what a call in the log may be: a call sign (IsCallSign) made only of the characters
// that the log's clean-up at a resume keeps inside a word (KeepPlainChars: the letters A-Z in either
// case, the digits, "/", "-" and ":"). The entry line refuses any other call, the log writer keeps it
// out of the log file and the resume check takes it out of a log, so a call the log holds reads back
// unchanged after a restart.
enum TLogCallFault : int {
    kLogCallOk = 0,
    kLogCallBadCharacter = 1,  // a character the clean-up would drop (a blank, "Å", a quote, a dot, ...)
    kLogCallNotACallSign = 2,  // too short, too long or without a call sign's letter and digit
};
int LogCallFault(const char* call);
bool IsLogCall(const char* call);

bool IsReversedReport(const char* reversedWord);
void RemoveReports(const char* src, char* dest, int n);
void DropWordAfterReport(const char* src, char* dest, int n);
void KeepCallsWordsAndReports(const char* src, char* dest, int n);

void StripMessageSymbols(const char* src, char* dest, int n);
// False when a signed speed symbol had no digits (that symbol is dropped); dest is filled either way.
bool ResolveSpeedSymbols(int speed, int maxSpeed, int minSpeed, const char* src, char* dest, int n);
bool IsAMessageCode(const char* text);

// ---- Log lines, small files, vocabularies ----

bool IsQsoIdForm(const char* word);
bool HasQsoId(const char* line);
void QsoIdSuffix(char* dest, const char* line);  // dest holds 2; empty when there is no identifier
int QsoIdNumber(const char* line, const char* suffix);
bool AddDefaultQsoId(char* line, int n);
void ModeOfText(const char* text, char* dest, int n);

int CountQsoLines(const char* path);
bool FirstAndLastQsoLines(const char* path, char* first, char* last);  // each holds 150
bool ContestNameOfFile(const char* path, char* dest, int n);

bool IsWebAddress(const char* text);
void ContinentAbbreviation(const char* text, char* dest, int n);
int ColorOfName(const char* name);
void NameOfColor(int color, char* dest, int n);
void SortComPortList(TStringList& list);
void RtsDtrTextToCode(const char* text, char* dest);  // dest holds 5
// Index of the last item holding the code's RTS and DTR marks; 0 when none or the code is unknown.
int RtsDtrCodeToItemIndex(const char* code, const TStringList& items);

}  // namespace strfcns

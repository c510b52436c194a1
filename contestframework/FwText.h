// Small text tools of the contest framework: bounded copies into callers' buffers, padding,
// character filters, token splitting, name words, hex digits and KEY=VALUE look-ups in files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

namespace cfw {

// Copies at most n characters of src into dest, which holds n + 1 characters; every position
// after the copied text up to and including n is zero. Nothing happens for a null dest or n < 0.
void SafeStrCopy(char* dest, std::string_view src, int n);

// The first n characters of text (all of it when shorter; nothing for n <= 0).
std::string Bounded(std::string_view text, int n);

// Splits at every character of seps; runs of separators count as one and empty tokens do not exist.
std::vector<std::string> SplitTokens(std::string_view text, std::string_view seps);
// The token at index (from 0) of SplitTokens, "" when there are fewer.
std::string TokenAt(std::string_view text, std::string_view seps, int index);

bool FileIsReadable(const std::string& path);

// Empties list, splits text at "=" and ",", drops the first token (the key) and appends the rest.
void SplitValuesToList(std::string_view text, TStringList& list);

// A field of width n followed by one blank (n + 1 characters in all).
std::string PadRight(std::string_view text, int n);
// The first n characters right-aligned in n + 1 characters.
std::string PadLeftTo(std::string_view text, int n);

std::string KeepLettersAndDots(std::string_view src);
std::string TabsToBlanks(std::string_view src);
std::string BlankSeparators(std::string_view src);
std::string StripLineBreaks(std::string_view src);
// Removes every "<...>" group with its brackets; an unclosed group drops the rest of the text and a
// stray ">" is dropped as well.
std::string StripAngleTags(std::string_view src);

// The path without its last "\" (or "/") and what follows; the whole path when it holds neither.
std::string ExtractDirectoryPart(std::string_view path, int n);
// "New", "North", "South" or "West" anywhere: the first two words; otherwise the first word.
std::string TwoWordPlaceName(std::string_view text, int n);

// Two or more letters with at least one of A E I O U Y; the word is upper-cased in place.
bool IsNameWord(std::string& word);
void CollectNameWords(std::string_view text, TStringList& list);
void FilterListedWords(std::string_view text, const TStringList& known, TStringList& target);

int HexDigitValue(char c);
int HexByteValue(std::string_view text);

// The file's last-write time at the resolution of the stored form (local time, even seconds);
// 0 when the file cannot be opened.
TDateTime FileDateTime(const std::string& path);

// The trimmed value of key in a KEY=VALUE file (keys without case), bounded to n; the key itself when
// the file is missing, the key is absent or its value is empty.
std::string LookupValueInFile(const std::string& path, std::string_view key, int n);

// Lines of generated web pages, each bounded to n characters.
std::string MakeJsAssignmentLine(std::string_view name, std::string_view value, int n);
std::string MakeCountyOptionLine(int number, std::string_view item, int n);
std::string MakeMarkerLine(std::string_view item, int n);

// The host's rectangle for a module's forms (SETCENTEREDFORMSINFO) and whether to use it.
struct TFormsRect {
    bool Flag = false;
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// Moves any form-like object (width(), height(), move(x, y)) to the middle of the given rectangle
// when flag is set; the halves are rounded toward zero.
template <class Form>
void CenterControl(Form& form, int left, int right, int top, int bottom, bool flag) {
    if (!flag) return;
    form.move(left + (right - left - form.width()) / 2, top + (bottom - top - form.height()) / 2);
}

// The value of the digits that lead s ("12abc" gives 12, "" or "x" give 0; beyond int, INT_MAX).
int LeadingDigitsValue(std::string_view s);

// The module's yes/no box with the caption "Warning" (message bounded to 199 characters).
bool AskYesNoWarning(std::string_view message);

}  // namespace cfw

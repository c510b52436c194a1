// Strfcns: call signs and signal reports in free text, and the rewriting of message texts (reports
// and exchange words dropped or kept, message symbols stripped, speed symbols made absolute).
#include <algorithm>
#include <cstring>

#include "strfcns/Strfcns.h"
#include "strfcns/Strfcns_internal.h"
#include "platform/core/TextUtil.h"

namespace strfcns {

using detail::View;

namespace {

bool IsCallSignView(std::string_view word) {
    // The length test comes first so that words which can not qualify cost no string copy. The
    // copy itself is needed because a view into a longer text has no terminator.
    return word.size() >= 3 && word.size() <= 10 && IsCallSign(std::string(word).c_str());
}

// A report as typed: the word written backwards passes IsReversedReport.
bool IsReport(std::string_view word) { return IsReversedReport(detail::Reversed(word).c_str()); }

// Finds the last call sign in text, searching from the end, after message symbols have been turned
// into blanks. Returns an empty string when no piece qualifies.
std::string LastCallSign(const char* text, const char* separators) {
    std::string_view s = View(text);
    std::string stripped(s.size() + 1, '\0');
    // StripMessageSymbols writes n + 1 bytes, which is why the buffer holds one more than the
    // text. Its output is never longer than its input, so nothing is cut off.
    StripMessageSymbols(text, stripped.data(), static_cast<int>(s.size()));
    // Drops the zero filling, which would otherwise stick to the last word and spoil its length.
    stripped.resize(strlen(stripped.c_str()));
    // The pieces are views into stripped, so the match has to be returned as a copy.
    std::vector<std::string_view> words = detail::SplitPieces(stripped, separators);
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (IsCallSignView(*it)) return std::string(it->substr(0, 30));
    return {};
}

size_t Limit(int n) { return n < 0 ? 0 : static_cast<size_t>(n); }

}  // namespace

// Meant for a word written backwards, as IsCallSign passes it. "AB1C" arrives as "C1BA", where the
// digit 1 is followed directly by the letter B, so it passes.
bool IsCallSignForm(const char* word) {
    std::string_view w = View(word);
    if (w.size() < 3 || w.size() > 10) return false;
    // w[0] is the last character of the word as typed. A word that ends in a digit counts only
    // when it holds a slash: "AB12" fails, "AB1C/2" passes.
    if (IsDigitChar(w[0]) && w.find('/') == std::string_view::npos) return false;
    for (size_t i = 0; i + 1 < w.size(); ++i)
        if (IsDigitChar(w[i]) && IsLetterChar(w[i + 1])) return true;
    return false;
}

bool IsCallSign(const char* word) { return IsCallSignForm(detail::Reversed(View(word)).c_str()); }

int LogCallFault(const char* call) {
    const std::string_view c = View(call);
    // The characters are checked before the form, so "A." is reported as a bad character although
    // it is also too short. An empty call passes this loop and is then refused for its length.
    for (const char ch : c)
        if (!(IsLetterChar(ch) || IsDigitChar(ch) || ch == '/' || ch == '-' || ch == ':')) return kLogCallBadCharacter;
    return IsCallSign(call) ? kLogCallOk : kLogCallNotACallSign;
}

bool IsLogCall(const char* call) { return LogCallFault(call) == kLogCallOk; }

bool HasCallSign(const char* text) {
    for (std::string_view word : detail::SplitWords(View(text)))
        if (IsCallSignView(word)) return true;
    return false;
}

bool LastCallSignHasThreeChars(const char* text) {
    std::vector<std::string_view> words = detail::SplitWords(View(text));
    // Only the last call sign decides; once it is found, earlier ones are not looked at. "X1Y
    // AB1C" therefore gives false.
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (IsCallSignView(*it)) return it->size() == 3;
    return false;
}

void ExtractLastCallSign(const char* text, char* dest) { SafeStrCopy(dest, LastCallSign(text, " ").c_str(), 30); }

void ExtractLastCallSignPart(const char* text, char* dest) {
    // With the slash as a separator "AB1C/P" falls into "AB1C" and "P". The P is too short, so
    // "AB1C" is the answer, where ExtractLastCallSign would give the whole "AB1C/P".
    SafeStrCopy(dest, LastCallSign(text, " /").c_str(), 30);
}

// Appends the call signs from the last to the first and does not clear the list, so a caller that
// wants only this text's calls clears it beforehand.
void CollectCallSigns(const char* text, TStringList& list) {
    std::vector<std::string_view> words = detail::SplitWords(View(text));
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (IsCallSignView(*it)) list.Add(std::string(*it));
}

void ExtractMixedWord(const char* text, char* dest, int n) {
    // dest is emptied before text is read, so the two must not share a buffer.
    SafeStrCopy(dest, "", n);
    std::string_view s = View(text);
    if (s.size() < 2) return;
    // Only a text that holds a zero digit is searched for a word; another one of two or more
    // characters is copied whole. "now AB10 ok" gives "AB10", the last word with both a digit and
    // a letter.
    if (s.find('0') == std::string_view::npos) {
        SafeStrCopy(dest, text, n);
        return;
    }
    std::vector<std::string_view> words = detail::SplitWords(s);
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        std::string word(*it);
        if (HasDigit(word.c_str()) && HasLetter(word.c_str())) {
            SafeStrCopy(dest, word.c_str(), n);
            return;
        }
    }
}

bool IsReversedReport(const char* reversedWord) {
    std::string_view w = View(reversedWord);
    if (w.size() != 3) return false;
    if (SameText(w, "NN5")) return true;
    if (!IsDigitChar(w[0]) || !IsDigitChar(w[1]) || !IsDigitChar(w[2])) return false;
    // The digits are still in reversed order, so the upper limit 995 stands for a typed "599". A
    // typed "579" arrives as 975 and passes; a typed "699" arrives as 996 and fails.
    int value = (w[0] - '0') * 100 + (w[1] - '0') * 10 + (w[2] - '0');
    return value >= 111 && value <= 995;
}

void RemoveReports(const char* src, char* dest, int n) {
    std::string result;
    size_t limit = Limit(n);
    bool first = true;
    for (std::string_view word : detail::SplitWords(View(src))) {
        // The blank goes in before the word is judged, so a dropped report leaves its blank
        // behind: "A 599 B" keeps two blanks between A and B.
        if (!first) detail::AppendBounded(result, " ", limit);
        if (!IsReport(word)) detail::AppendBounded(result, word, limit);
        first = false;
    }
    detail::CopyOut(dest, result, n);
}

void DropWordAfterReport(const char* src, char* dest, int n) {
    std::string result;
    size_t limit = Limit(n);
    bool dropNext = false;
    for (std::string_view word : detail::SplitWords(View(src))) {
        // The word after a report is dropped unseen, even if it is a report itself. "AB 599 12 TU"
        // becomes "AB 599 TU" with a blank after the last word.
        if (dropNext) {
            dropNext = false;
            continue;
        }
        if (IsReport(word)) dropNext = true;
        detail::AppendBounded(result, word, limit);
        detail::AppendBounded(result, " ", limit);
    }
    detail::CopyOut(dest, result, n);
}

// The first report is kept and the word after it dropped. The other words stay if they are all
// letters, a call sign, "599" or "5NN": "TU 599 123 579 AB1C" leaves TU, 599 and AB1C.
void KeepCallsWordsAndReports(const char* src, char* dest, int n) {
    std::string result;
    size_t limit = Limit(n);
    bool skipNext = false;
    bool firstReportSeen = false;
    auto keep = [&](std::string_view word) {
        detail::AppendBounded(result, word, limit);
        detail::AppendBounded(result, " ", limit);
    };
    for (std::string_view word : detail::SplitWords(View(src))) {
        if (skipNext) {
            skipNext = false;
            // Set only once the word after the report has been passed over. From here on a report
            // gets no special treatment and has to pass the general test below.
            firstReportSeen = true;
            continue;
        }
        if (IsReport(word) && !firstReportSeen) {
            keep(word);
            skipNext = true;
            continue;
        }
        std::string w(word);
        if (IsAllLetters(w.c_str()) || IsCallSign(w.c_str()) || SameText(word, "599") || SameText(word, "5NN"))
            keep(word);
    }
    detail::CopyOut(dest, result, n);
}

// Replaces each "<...>" by one blank, so "A<+5>B" becomes "A B" and the words around a symbol stay
// apart. A "<" that is never closed swallows the rest of the text, and a stray ">" is dropped.
void StripMessageSymbols(const char* src, char* dest, int n) {
    std::string result;
    bool inSymbol = false;
    for (char c : View(src)) {
        if (inSymbol) {
            if (c == '>') inSymbol = false;
        } else if (c == '<') {
            result += ' ';
            inSymbol = true;
        } else if (c != '>') {
            result += c;
        }
    }
    detail::CopyOut(dest, result, n);
}

// With speed 25, limits 15 and 40, "<+5>" becomes "<30>", "<-20>" becomes "<15>", "<50>" becomes
// "<40>" and "<>" becomes "<25>". Signed symbols count from the speed argument, not from an
// earlier symbol in the text.
bool ResolveSpeedSymbols(int speed, int maxSpeed, int minSpeed, const char* src, char* dest, int n) {
    enum class TState { Copying, AfterOpen, Plus, Minus, Absolute, Skipping };
    std::string result;
    size_t limit = Limit(n);
    bool ok = true;
    TState state = TState::Copying;
    int number = 0;
    int digits = 0;
    auto putSpeed = [&](int value) {
        detail::AppendBounded(result, "<" + std::to_string(value) + ">", limit);
    };
    for (char c : View(src)) {
        switch (state) {
            case TState::Copying:
                if (c == '<') state = TState::AfterOpen;
                else if (c != '>') detail::AppendBounded(result, std::string_view(&c, 1), limit);
                break;
            case TState::AfterOpen:
                number = 0;
                digits = 0;
                if (c == '>') {
                    putSpeed(speed);
                    state = TState::Copying;
                } else if (c == '+') {
                    state = TState::Plus;
                } else if (c == '-') {
                    state = TState::Minus;
                } else if (IsDigitChar(c)) {
                    // The first digit is consumed here, so digits starts at 1 and the limit of
                    // four holds for absolute speeds too.
                    number = c - '0';
                    digits = 1;
                    state = TState::Absolute;
                } else {
                    state = TState::Skipping;
                }
                break;
            case TState::Plus:
            case TState::Minus:
            case TState::Absolute:
                // Four digits keep number below 10000. A fifth digit, or any other character,
                // sends the whole symbol to Skipping, which drops it without changing the return
                // value.
                if (IsDigitChar(c) && digits < 4) {
                    number = number * 10 + (c - '0');
                    ++digits;
                } else if (c == '>') {
                    if (digits == 0) {
                        // A sign without a number is not a speed; the symbol goes, the caller learns of it.
                        ok = false;
                    } else if (state == TState::Plus) {
                        putSpeed(std::min(speed + number, maxSpeed));
                    } else if (state == TState::Minus) {
                        putSpeed(std::max(speed - number, minSpeed));
                    } else {
                        putSpeed(std::max(std::min(number, maxSpeed), minSpeed));
                    }
                    state = TState::Copying;
                } else {
                    state = TState::Skipping;
                }
                break;
            case TState::Skipping:
                if (c == '>') state = TState::Copying;
                break;
        }
    }
    detail::CopyOut(dest, result, n);
    return ok;
}

// The whole text has to match a code; a longer message that merely contains one does not count.
bool IsAMessageCode(const char* text) {
    static constexpr const char* kCodes[] = {"A1", "A2", "A3", "A4", "A5", "AA"};
    return std::any_of(std::begin(kCodes), std::end(kCodes), [&](const char* code) { return SameText(View(text), code); });
}

}  // namespace strfcns

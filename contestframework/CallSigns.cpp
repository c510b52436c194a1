// Call-sign classification of the contest framework (see CallSigns.h).
#include "contestframework/CallSigns.h"

#include <algorithm>
#include <cstring>

#include "contestframework/FwText.h"
#include "platform/core/TextUtil.h"

namespace cfw {
namespace {
// Classifies call signs and signal reports by their characters alone, without a country table.
// IsCallSign is the gate for most of the rest: it runs the shape test of IsCallSignForm on the
// reversed word, and the area tests look at prefix letters only after it has passed. That order
// also guarantees the three characters they index. Some tests convert to capitals first and others
// read the text as written, so the case of the input can change the answer.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Holds(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }
// strchr also finds the terminating zero of the set, so a zero character has to be refused first.
bool OneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// A three-digit value in low..high, exactly `digits` digits long.
bool ReportDigits(std::string_view text, size_t digits, int low, int high) {
    // Checked before the conversion, so std::stoi gets only the two or three digits its callers
    // ask for and cannot throw.
    if (text.size() != digits || !IsAllDigits(text)) return false;
    const int value = std::stoi(std::string(text));
    return value >= low && value <= high;
}
}  // namespace

bool IsCallSignForm(std::string_view text) {
    if (text.size() < 3 || text.size() > 10) return false;
    if (IsDigit(text[0]) && !Holds(text, "/")) return false;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (IsDigit(text[i]) && IsLetter(text[i + 1])) return true;
    return false;
}

// "K5ZD" is tested as "DZ5K", where the 5 is followed by K, so it passes. "599" becomes "995" and
// fails on its leading digit, while "K5ZD/4" may end in a digit because of the "/".
bool IsCallSign(std::string_view word) {
    std::string reversed(word.rbegin(), word.rend());
    return IsCallSignForm(reversed);
}

bool HasCallSign(std::string_view text) {
    for (auto& word : SplitTokens(text, " "))
        if (IsCallSign(word)) return true;
    return false;
}

int CallSignKind(std::string_view text) {
    if (!IsCallSign(text)) return 0;
    return Holds(text, "/") ? 2 : 1;
}

std::string PortablePrefixFirst(std::string_view call, int n) {
    if (CallSignKind(call) == 2) {
        auto parts = SplitTokens(call.substr(0, 12), "/");
        // Any shorter second part moves to the front, even a single character: "K5ZD/4" becomes
        // "4/K5ZD". Parts of equal length stay as they are, as in "W1A/VE3".
        if (parts.size() >= 2 && parts[1].size() < parts[0].size()) return Bounded(parts[1] + "/" + parts[0], n);
    }
    return Bounded(call, n);
}

std::string ReplaceLastDigit(std::string_view call, char replacement, int n) {
    std::string result(call);
    if (!IsAllLetters(call)) {
        // Searches from the end, so in "VE3/K5ZD" the 5 is replaced and the 3 stays; in "K5ZD/4"
        // it is the 4.
        for (size_t i = result.size(); i-- > 0;) {
            if (IsDigit(result[i])) {
                result[i] = replacement;
                break;
            }
        }
    }
    return Bounded(result, n);
}

bool IsSingleDigit(std::string_view text) { return text.size() == 1 && IsDigit(text[0]); }

bool IsAllLetters(std::string_view text) {
    // all_of is true for an empty range, so empty text is refused separately.
    return !text.empty() && std::all_of(text.begin(), text.end(), IsLetter);
}

bool IsAllDigits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit); }

bool IsMaritimeMobile(std::string_view call) { return Holds(call, "/MM"); }

bool IsUsCall(std::string_view call) {
    if (!IsCallSign(call)) return false;
    const std::string up = UpperCase(call);
    const std::string_view u(up);
    // The exceptions come before the general rule at the end, which would otherwise accept them by
    // their first letter.
    if (u.substr(0, 4) == "KH7K") return false;
    const std::string_view two = u.substr(0, 2);
    if (two == "KP" || two == "NP" || two == "WP") return false;
    // Decided by length alone: "KG4AB" is refused, "KG4ABC" accepted.
    if (u.substr(0, 3) == "KG4") return call.size() == 4 || call.size() == 6;
    if (two == "KH" || two == "AH" || two == "WH" || two == "NH") {
        // Of the digits after these prefixes, 7 is accepted here and 6 falls through to the last
        // rule, which wants capitals.
        if (OneOf(u[2], "01234589")) return false;
        if (u[2] == '7') return true;
    }
    // The last rule reads the call as written: only capital prefixes count.
    if (call[0] == 'K' || call[0] == 'N' || call[0] == 'W') return true;
    return call[0] == 'A' && call[1] >= 'A' && call[1] <= 'L';
}

bool IsCanadianCall(std::string_view call) {
    if (call.size() < 4 || !IsCallSign(call)) return false;
    const std::string up = UpperCase(call);
    // Maritime mobile is ruled out before "/VE" and the prefix are looked at, so neither can bring
    // such a call back in.
    if (Holds(up, "/MM")) return false;
    if (Holds(up, "/VE")) return true;
    const char c1 = up[1], c2 = up[2];
    auto secondOrThird = [&](const char* set) { return OneOf(c1, set) || OneOf(c2, set); };
    switch (up[0]) {
    case 'C':
        if (secondOrThird("FGHIJKZ")) return true;
        // CY counts except for CY0 and CY9.
        if (secondOrThird("Y")) return up.compare(0, 3, "CY0") != 0 && up.compare(0, 3, "CY9") != 0;
        return false;
    case 'V': return secondOrThird("ABCDEFGOXY");
    case 'X': return secondOrThird("JKLMNO");
    default: return false;
    }
}

bool IsLaToLnCall(std::string_view call) {
    if (!IsCallSign(call)) return false;
    const char second = UpCaseAscii(call[1]);
    return UpCaseAscii(call[0]) == 'L' && second >= 'A' && second <= 'N';
}

bool IsPaToPiCall(std::string_view call) {
    if (!IsCallSign(call)) return false;
    const char second = UpCaseAscii(call[1]);
    return UpCaseAscii(call[0]) == 'P' && second >= 'A' && second <= 'I';
}

bool IsHiCall(std::string_view call) { return IsCallSign(call) && StartsTextAscii("HI", call); }

std::string LastNonCallWord(std::string_view text, int n) {
    auto words = SplitTokens(text, " ");
    for (size_t i = words.size(); i-- > 0;) {
        const std::string& w = words[i];
        if (IsCallSign(w)) continue;
        std::string reversed(w.rbegin(), w.rend());
        // Needs its own test, since "995R" has no letter followed by a digit and so does not pass
        // as a call sign. "OH K5ZD 995R" therefore gives "OH".
        if (IsRPrefixedRst(reversed)) continue;
        return Bounded(w, n);
    }
    return {};
}

int PartyOfStateSuffix(std::string_view location, std::string& state) {
    // Cleared before the first return, so a caller never sees the state of an earlier location.
    state.clear();
    if (location.size() < 5) return -1;
    static const char* const seventhArea[] = {"-AZ", "-NV", "-ID", "-MT", "-OR", "-UT", "-WA", "-WY"};
    static const char* const newEngland[] = {"-MA", "-ME", "-CT", "-RI", "-NH", "-VT"};
    for (const char* suffix : seventhArea) {
        if (Holds(location, suffix)) {
            // Steps over the dash, leaving the two letters. The suffix may stand anywhere in the
            // location, and this list is searched first.
            state = suffix + 1;
            return 1;
        }
    }
    for (const char* suffix : newEngland) {
        if (Holds(location, suffix)) {
            state = suffix + 1;
            return 0;
        }
    }
    return -1;
}

// The limits apply to the whole number, not to each digit: "R590" passes although it holds a 0,
// and "R996" fails.
bool IsRPrefixedRst(std::string_view text) { return !text.empty() && text[0] == 'R' && ReportDigits(text.substr(1), 3, 111, 995); }
bool IsRstNumber(std::string_view text) { return ReportDigits(text, 3, 111, 995); }
bool IsRPrefixedRs(std::string_view text) { return !text.empty() && text[0] == 'R' && ReportDigits(text.substr(1), 2, 11, 95); }
bool IsRsNumber(std::string_view text) { return ReportDigits(text, 2, 11, 95); }

}  // namespace cfw

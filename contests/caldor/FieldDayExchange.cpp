// The Field Day exchange readers (see FieldDayExchange.h).
#include "contests/caldor/FieldDayExchange.h"

#include <cctype>
#include <vector>

#include "contestframework/CallSigns.h"
#include "contestframework/FwText.h"
#include "contestframework/NameAndLocation.h"
#include "platform/core/TextUtil.h"

namespace caldor {

namespace {

std::vector<std::string> Words(std::string_view text) { return cfw::SplitTokens(cfw::StripAngleTags(text), " "); }

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool IsClassLetter(char c) { return kClassLetters.find(c) != std::string_view::npos; }

// Leading digits of a word, as many as there are.
size_t LeadingDigits(std::string_view word)
{
    size_t n = 0;
    while (n < word.size() && IsDigit(word[n])) ++n;
    return n;
}

// One or more digits followed by one upper-case class letter ("2A", "12A").
bool IsDigitsAndClass(std::string_view word)
{
    const size_t digits = LeadingDigits(word);
    return digits > 0 && digits + 1 == word.size() && IsClassLetter(word.back());
}

// One or more digits followed by one letter of any case ("2A", "2z").
bool IsDigitsAndLetter(std::string_view word)
{
    const size_t digits = LeadingDigits(word);
    return digits > 0 && digits + 1 == word.size() && std::isalpha(static_cast<unsigned char>(word.back())) != 0;
}

std::string CountOrNothing(std::string count)
{
    return count == "0" || count == "00" || count == "000" ? std::string() : count;
}

}  // namespace

std::string ExtractFieldDayCall(std::string_view text, size_t length) { return cfw::ExtractCallFromExchange(text, length); }

std::string ExtractTransmitterCount(std::string_view text)
{
    const auto words = Words(text);
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        const std::string& w = *it;
        if (w.empty() || w.size() > 4) continue;
        if (cfw::IsAllDigits(w)) return CountOrNothing(w);
        // The count of a count and class word stands whether or not its letter is a class ("2Z" has
        // the count 2 and no class), so that a refusal names the class.
        if (IsDigitsAndLetter(w)) return CountOrNothing(w.substr(0, w.size() - 1));
    }
    // A count run together with what follows it ("2ACT", "12AB").
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        const std::string& w = *it;
        const size_t digits = LeadingDigits(w);
        if (digits >= 1 && digits <= 3 && w.size() >= digits + 2) return CountOrNothing(w.substr(0, digits));
    }
    return "";
}

std::string ExtractFieldDayClass(std::string_view text)
{
    const auto words = Words(text);
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        const std::string& w = *it;
        if ((w.size() == 1 && IsClassLetter(w[0])) || IsDigitsAndClass(w)) return std::string(1, w.back());
    }
    // A class run together with what follows it ("2ACT").
    for (const auto& w : words)
        for (size_t n : {2, 3, 4})
            if (w.size() >= n && IsDigitsAndClass(std::string_view(w).substr(0, n))) return std::string(1, w[n - 1]);
    return "";
}

std::string ExtractSection(std::string_view text, const TSectionOfWord& sectionOf)
{
    std::string rest = cfw::StripAngleTags(text);
    // The section is never read from inside the call: its first occurrence is cut out.
    const std::string call = ExtractFieldDayCall(rest, 100);
    if (!call.empty())
        if (const size_t at = rest.find(call); at != std::string::npos) rest.erase(at, call.size());
    const auto words = cfw::SplitTokens(rest, " ");
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (std::string section = sectionOf(*it); !section.empty()) return section;
    // A section run together with what comes before it ("2ACT").
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        const std::string& w = *it;
        for (size_t n : {2, 3})
            if (w.size() >= 2 && w.size() >= n)
                if (std::string section = sectionOf(std::string_view(w).substr(w.size() - n)); !section.empty())
                    return section;
    }
    return "";
}

bool HasTransmitterCount(std::string_view text) { return !ExtractTransmitterCount(text).empty(); }

// Only a class the reader finds counts, so that no QSO is logged with an empty class and every item of
// the log line stays in its place.
bool HasFieldDayClass(std::string_view text) { return !ExtractFieldDayClass(text).empty(); }

bool HasSection(std::string_view text, const TSectionOfWord& sectionOf) { return !ExtractSection(text, sectionOf).empty(); }

namespace {

TNormalised Refused(std::string message) { return {false, "", std::move(message)}; }

// The items after the call, or the message naming the first one missing.
TNormalised Normalise(const std::string& call, std::string_view text, const TSectionOfWord& sectionOf,
                      const std::string& aborted, const char* side)
{
    const std::string count = ExtractTransmitterCount(text);
    if (count.empty())
        return Refused((std::string(side) == "sent" ? "LOGGING ERROR" : "LOGGING ABORTED") +
                       std::string(": No transmitter number in ") + side + " exchange");
    const std::string fdClass = ExtractFieldDayClass(text);
    if (fdClass.empty()) return Refused(aborted + "No Field Day class in " + side + " exchange");
    const std::string section = ExtractSection(text, sectionOf);
    if (section.empty()) return Refused(aborted + "No ARRL section in " + side + " exchange");
    return {true, call + " " + cfw::Bounded(count, 4) + " " + fdClass + " " + cfw::Bounded(section, 3), ""};
}

}  // namespace

TNormalised NormaliseSentExchange(std::string_view ownCall, std::string_view text, const TSectionOfWord& sectionOf)
{
    const std::string call = cfw::Bounded(Trim(ownCall), 10);
    if (call.empty()) return Refused("LOGGING ABORTED: No call in sent exchange");
    return Normalise(call, text, sectionOf, "LOGGING ABORTED: ", "sent");
}

TNormalised NormaliseReceivedExchange(std::string_view text, const TSectionOfWord& sectionOf)
{
    const std::string call = ExtractFieldDayCall(text, 12);
    if (call.empty()) return Refused("LOGGING ABORTED: No call in received exchange");
    return Normalise(call, text, sectionOf, "LOGGING ABORTED: ", "received");
}

std::string SentExchangeFault(std::string_view text, const TSectionOfWord& sectionOf)
{
    const std::string prefix = "DEBUG:abuf=" + std::string(text);
    if (!HasTransmitterCount(text)) return prefix + " does not contain number of transmitters";
    if (!HasFieldDayClass(text)) return prefix + " does not contain a class indicator A,B,C,D,E,F";
    if (!HasSection(text, sectionOf)) return prefix + " does not contain an ARRL section";
    return "";
}

}  // namespace caldor

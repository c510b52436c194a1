// Name and location reading of a free-text exchange (see NameAndLocation.h).
#include "contestframework/NameAndLocation.h"

#include <algorithm>

#include "contestframework/CallSigns.h"
#include "contestframework/FwText.h"
#include "platform/core/TextUtil.h"

namespace cfw {

namespace {

// What a word does to the reading: the state it leads to and what it writes.
struct TStep {
    int next;
    // 0 keeps, 1 "AL", 2 the word, 3 a blank
    int name;
    int location;
};

// Rows: states 0..7 (nothing, AL, a name, a location, AL and a location, a name and AL, AL and AL, a
// name and a location); columns: the word AL, a multiplier word, another word.
constexpr TStep kSteps[8][3] = {
    {{1, 1, 3}, {3, 3, 2}, {2, 2, 3}},
    {{6, 1, 1}, {4, 1, 2}, {2, 2, 3}},
    {{5, 0, 1}, {7, 0, 2}, {2, 2, 3}},
    {{4, 1, 0}, {3, 3, 2}, {7, 2, 0}},
    {{6, 1, 1}, {4, 1, 2}, {7, 2, 0}},
    {{6, 1, 1}, {7, 0, 2}, {5, 2, 0}},
    {{6, 1, 1}, {4, 1, 2}, {5, 2, 1}},
    {{5, 0, 1}, {7, 0, 2}, {7, 2, 0}},
};

std::string Written(int what, const std::string& word, const std::string& kept)
{
    switch (what) {
    case 1: return "AL";
    case 2: return word;
    case 3: return " ";
    default: return kept;
    }
}

}  // namespace

bool IsLetterWord(std::string_view text)
{
    return text.size() >= 2 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

void SplitLetterWords(std::string_view text, TStringList& list)
{
    list.Clear();
    for (const auto& word : SplitTokens(text, " "))
        if (IsLetterWord(word)) list.Add(Trim(word));
}

std::string LastCallInText(std::string_view text, size_t length)
{
    auto words = SplitTokens(text, " ");
    if (!words.empty()) {
        // The last word also ends at "-" ("W1AW-2" names W1AW).
        std::string& last = words.back();
        const size_t dash = last.find('-');
        if (dash != std::string::npos) last.resize(dash);
    }
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (IsCallSign(*it)) return Bounded(*it, static_cast<int>(length));
    return "";
}

bool IsUSStation(std::string_view text) { return IsUsCall(LastCallInText(text, 12)); }

std::string ExtractCallFromExchange(std::string_view text, size_t length)
{
    const auto words = SplitTokens(StripAngleTags(text), " ");
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (IsCallSign(*it)) return Bounded(*it, static_cast<int>(length));
    return "";
}

std::string ExtractMemberNumber(std::string_view text)
{
    const auto words = SplitTokens(StripAngleTags(text), " ");
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (it->size() <= 4 && IsAllDigits(*it)) return *it == "000" ? std::string() : *it;
    return "";
}

TNameAndLocationReader::TNameAndLocationReader(std::function<bool(std::string_view)> isMultWord,
                                               TNameReadingOptions options)
    : isMultWord_(std::move(isMultWord)), options_(std::move(options))
{
}

bool TNameAndLocationReader::IsNameCandidate(std::string_view word) const
{
    if (!IsLetterWord(word)) return false;
    for (const auto& refused : options_.NotNames)
        if (SameText(word, refused)) return false;
    if (!options_.NameNeedsVowel) return true;
    std::string copy(word);
    return IsNameWord(copy);
}

TExchangeTokenClass TNameAndLocationReader::ClassifyExchangeToken(std::string_view word) const
{
    if (SameText(word, "AL")) return etAl;
    if (isMultWord_ && isMultWord_(word)) return etMult;
    if (IsNameCandidate(word)) return etWord;
    return etNone;
}

void TNameAndLocationReader::SplitNameAndQth(std::string_view text, std::string& name, size_t nameLength,
                                             std::string& location, size_t locationLength) const
{
    name.clear();
    location.clear();
    TStringList words;
    SplitLetterWords(text, words);
    for (int i = words.Count() - 1; i >= 0; --i)
        if (!IsNameCandidate(words[i])) words.Delete(i);
    if (words.Count() == 0) return;
    if (!IsUSStation(text) && SameText(words[words.Count() - 1], "AL")) {
        name = Bounded("AL", static_cast<int>(nameLength));
        return;
    }
    int state = 0;
    for (const auto& word : words) {
        const TExchangeTokenClass cls = ClassifyExchangeToken(word);
        if (cls == etNone) continue;
        const TStep& step = kSteps[state][cls - 1];
        name = Bounded(Written(step.name, word, name), static_cast<int>(nameLength));
        location = Bounded(Written(step.location, word, location), static_cast<int>(locationLength));
        state = step.next;
    }
}

}  // namespace cfw

// Exchange analysis: calls, prefixes, DX and star tags, and the multiplier a text stands for.
#include "contestframework/MultMaps.h"
#include "contestframework/MultModel.h"
#include "contestframework/CallSigns.h"
#include "contestframework/FwText.h"
#include "contestframework/MultHelpers.h"
#include "platform/core/TextUtil.h"

#include <algorithm>

namespace cfw {

using namespace multhelp;

namespace {


bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Returns the last word of the text that is a call sign, or an empty string when there is none.
// The reversal lets a forward scan meet the last word first, and each word is turned round again
// before it is tested.
std::string RightmostCall(std::string_view text)
{
    // The text is read backwards; only the first token (the end of the last word) also ends at "-".
    const std::string reversed(text.rbegin(), text.rend());
    size_t i = 0;
    bool firstToken = true;
    while (i < reversed.size()) {
        const std::string_view separators = firstToken ? " -" : " ";
        while (i < reversed.size() && separators.find(reversed[i]) != std::string_view::npos) ++i;
        if (i >= reversed.size()) break;
        size_t j = i;
        while (j < reversed.size() && separators.find(reversed[j]) == std::string_view::npos) ++j;
        std::string word = reversed.substr(i, j - i);
        std::reverse(word.begin(), word.end());
        if (IsCallSign(word)) return word;
        // Steps over the separator that ended the word. With "K1ABC-7" the first token is "7"; if
        // that is no call sign, the scan goes on behind the "-" and takes "K1ABC" as the next
        // token. From here on a "-" belongs to the word.
        i = j + 1;
        firstToken = false;
    }
    return "";
}

// Writes the prefix and returns true, or leaves it empty and returns false when the text has no
// call sign form. A plain call is cut after its last character that is no letter, so W1AW gives
// W1. For a call with a slash, the part after the slash decides which side supplies the prefix.
bool GetCallPrefix(std::string_view callText, std::string& prefix)
{
    prefix.clear();
    const std::string call = Bounded(std::string(callText), 12);
    const int kind = CallSignKind(call);
    if (kind == 0) return false;
    // A plain call's prefix runs up to its last character that is no letter.
    auto plainPrefix = [](const std::string& plain) {
        size_t last = std::string::npos;
        for (size_t i = 0; i < plain.size(); ++i)
            if (!IsLetter(plain[i])) last = i;
        // A text of letters alone has no place to cut and is kept whole.
        return last == std::string::npos ? plain : plain.substr(0, last + 1);
    };
    if (kind == 1) {
        prefix = plainPrefix(call);
    } else {
        const auto parts = SplitTokens(call, "/");
        if (parts.size() < 2) return false;
        const std::string& first = parts[0];
        const std::string& second = parts[1];
        // Portable, mobile, maritime, aeronautical and low-power marks say nothing of the country.
        const bool operatingMark = SameText(second, "P") || SameText(second, "M") || SameText(second, "MM") ||
                                   SameText(second, "AM") || SameText(second, "QRP");
        // The order of these tests matters: an operating mark is ruled out first, so that it never
        // reaches the last branch and becomes the prefix itself.
        if (operatingMark) prefix = plainPrefix(first);
        else if (IsCallSign(second)) prefix = first;
        // A call area after the call replaces the call's own digit: W1AW/4 is W4.
        else if (second.size() == 1 && IsDigit(second[0])) prefix = plainPrefix(ReplaceLastDigit(first, second[0], 12));
        else prefix = second;
    }
    // A prefix of letters alone gets a digit, so PA becomes PA0. Callers that want only the
    // letters remove the last character with DropLastChar, which would otherwise eat a letter.
    if (IsAllLetters(prefix)) prefix += '0';
    return true;
}

std::string DropLastChar(std::string_view text)
{
    return text.empty() ? std::string() : std::string(text.substr(0, text.size() - 1));
}

bool ExchangeCallIsUs(std::string_view text) { return IsUsCall(RightmostCall(text)); }
// Texts shorter than four characters are turned down before any search for a call.
bool ExchangeCallIsCanadian(std::string_view text) { return text.size() >= 4 && IsCanadianCall(RightmostCall(text)); }
bool ExchangeCallIsLaToLn(std::string_view text) { return IsLaToLnCall(RightmostCall(text)); }
bool ExchangeCallIsHi(std::string_view text) { return IsHiCall(RightmostCall(text)); }
bool ExchangeCallIsPaToPi(std::string_view text) { return IsPaToPiCall(RightmostCall(text)); }

bool ExchangeCallIsDx(std::string_view text)
{
    const std::string call = RightmostCall(text);
    return !IsCanadianCall(call) && !IsUsCall(call);
}

// False, with an empty prefix, when the text holds no call sign or when its rightmost call yields
// no prefix.
bool PrefixOfCallInExchange(std::string_view text, std::string& prefix)
{
    prefix.clear();
    if (!HasCallSign(text)) return false;
    return GetCallPrefix(RightmostCall(text), prefix);
}

// For W1AW the prefix is W1, and dropping the last character leaves W. Exactly one character goes,
// whatever the length of the prefix.
std::string CallPrefixLettersOfExchange(std::string_view text)
{
    std::string prefix;
    if (!PrefixOfCallInExchange(text, prefix)) return "";
    return DropLastChar(prefix);
}

// Looks for the tags anywhere in the text, case counting, and takes the first row that matches in
// table order, not in text order. The tag returned is the second column, so "UTDX" is reported as
// "UR".
bool DxTagOfExchange(std::string_view text, std::string& tag)
{
    static const char* const kTags[][2] = {{"CTDX", "CTDX"}, {"PADX", "PADX"}, {"TNDX", "TNDX"},
                                           {"LADX", "LADX"}, {"OHDX", "OHDX"}, {"OKDX", "OKDX"},
                                           {"ONDX", "ONDX"}, {"UTDX", "UR"},   {"CODX", "CODX"}};
    tag.clear();
    // A text of letters without "DX" cannot hold any tag of the table, so the search is skipped.
    if (IsAllLetters(text) && !Contains(text, "DX")) return false;
    for (const auto& row : kTags)
        if (Contains(text, row[0])) {
            tag = row[1];
            return true;
        }
    return false;
}

// Finds the rightmost word that contains one of the two-letter codes and is no call sign. With the
// star directly after the code, the starred form is returned; without it, the DX tag of the same
// row. So "OH*" gives "OH*", while "OH" gives "OHDX".
bool StarMultOfExchange(std::string_view text, std::string& tag)
{
    static const char* const kStars[][3] = {{"CT", "CT*", "CTDX"}, {"PA", "PA*", "PADX"}, {"TN", "TN*", "TNDX"},
                                            {"LA", "LA*", "LADX"}, {"OH", "OH*", "OHDX"}, {"OK", "OK*", "OKDX"},
                                            {"ON", "ON*", "ONDX"}, {"UT", "UT*", "UR"},   {"CO", "CO*", "CODX"}};
    tag.clear();
    const std::string whole = Trim(text);
    // Only a text of one word can be "itself a call sign": the shape tests know nothing of blanks.
    if (whole.find(' ') == std::string::npos && (IsCallSign(whole) || IsCallSignForm(whole))) return false;
    // Call signs are left out, as their letters could hold one of the codes by chance.
    std::vector<std::string_view> words;
    for (const std::string_view w : Words(whole))
        if (!IsCallSign(w)) words.push_back(w);
    // Words are tried from the right and, for each word, the rows in table order, so a later word
    // wins over an earlier one whatever codes they hold.
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        for (const auto& row : kStars)
            if (Contains(*it, row[0])) {
                tag = Contains(*it, row[1]) ? row[1] : row[2];
                return true;
            }
    return false;
}

// Only a word of exactly four characters, two letters and then two digits, is taken: FN31 matches,
// but the longer FN31pr does not. The letters may be in either case and are returned as typed.
std::string RightmostGridSquare(std::string_view text)
{
    const auto words = Words(text);
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        const std::string_view w = *it;
        if (w.size() == 4 && IsLetter(w[0]) && IsLetter(w[1]) && IsDigit(w[2]) && IsDigit(w[3])) return std::string(w);
    }
    return "";
}

// Works only on names of five characters, with the state in the first two or the last two. "ORABC"
// gives OR and "ABCCT" gives CT. The leading states are tried first, so "IDXMA" gives ID. The
// comparison depends on case, and an empty string means that no listed state was found.
std::string StateOfMultiStateCounty(std::string_view county)
{
    if (county.size() != 5) return "";
    static const char* const kLeading[] = {"AZ", "NV", "ID", "MT", "OR", "UT", "WA", "WY"};
    static const char* const kTrailing[] = {"MA", "CT", "RI", "ME", "NH", "VT"};
    for (const char* s : kLeading)
        if (county.substr(0, 2) == s) return s;
    for (const char* s : kTrailing)
        if (county.substr(3, 2) == s) return s;
    return "";
}

// Cuts a longer text to the two characters at the chosen end; a text of two or fewer is returned
// whole.
std::string KeepStateTag(std::string_view text, bool tagOnLeft)
{
    if (text.size() <= 2) return std::string(text);
    return std::string(tagOnLeft ? text.substr(0, 2) : text.substr(text.size() - 2));
}

std::string StripStars(std::string_view text)
{
    std::string r;
    for (char c : text)
        if (c != '*') r += c;
    return r;
}

std::string FirstCallInText(std::string_view text)
{
    for (const std::string_view w : Words(text))
        if (IsCallSign(w)) return std::string(w);
    return "";
}

// ---- analysis over the model ----

bool TMultModel::FirstWordMult(std::string_view text, const TStringList& map, const TPrimaryMultList& list,
                               const TStringList* requiredNames, std::string& mult) const
{
    mult.clear();
    const std::string trimmed = Trim(text);
    const auto words = Words(trimmed);
    // Words are tried from the right, so the last usable word of the text wins. A word is passed
    // over when it is no alias, when its multiplier is not in the list, or when the name is not
    // among the required ones; the search then goes on with the word to its left.
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        // The map gives the alias's multiplier name, which must still be found in the list; the
        // name returned is the list's own spelling, not the word typed.
        const int aliasIndex = MapIndexOfName(map, *it);
        if (aliasIndex < 0) continue;
        const TPrimaryMult* m = list.Find(ValuePart(map[aliasIndex]));
        if (!m) continue;
        if (requiredNames && requiredNames->IndexOf(m->Name()) < 0) continue;
        mult = m->Name();
        return true;
    }
    return false;
}

bool TMultModel::InsideMultOfExchange(std::string_view text, std::string& mult) const
{
    std::string candidate;
    mult.clear();
    // The result is held in candidate until the call has been checked, so mult stays empty
    // whenever false is returned.
    if (!FirstWordMult(text, InsideAliasMap, InsideMultList, nullptr, candidate)) return false;
    if (!HasCallSign(text)) {
        mult = candidate;
        return true;
    }
    // The candidate is weighed against the first call in the text. A US call turns down names
    // shorter than two characters, and a Canadian call accepts only names in CanadianMultNames.
    // Calls of other countries put no condition on the candidate.
    const std::string call = FirstCallInText(text);
    if ((IsUsCall(call) && !IsAcceptableUsMult(candidate, false)) ||
        (IsCanadianCall(call) && !IsCanadianMultName(candidate)))
        return false;
    mult = candidate;
    return true;
}

bool TMultModel::OutsideMultOfExchange(std::string_view text, std::string& mult) const
{
    return FirstWordMult(text, OutsideAliasMap, OutsideMultList, nullptr, mult);
}

// Searches the active list, unlike the inside and outside variants, and skips words whose
// multiplier is not Canadian, so a Canadian one further left can still be found.
bool TMultModel::CanadianMultOfExchange(std::string_view text, std::string& mult) const
{
    return FirstWordMult(text, AliasMap, ActiveMultList, &CanadianMultNames, mult);
}

bool TMultModel::HasCountyWord(std::string_view text) const
{
    for (const auto& w : Words(text))
        if (CountyNames.IndexOf(w) >= 0) return true;
    return false;
}

bool TMultModel::EitherHasCountyWord(std::string_view text1, std::string_view text2) const
{
    return HasCountyWord(text1) || HasCountyWord(text2);
}

bool TMultModel::InStateCountyText(bool insideFlag, std::string_view text) const
{
    return insideFlag && HasCountyWord(text);
}

// A county name passes in either case. Other names of two characters or more must stand in
// UsAreaMultNames only when requireListed is set.
bool TMultModel::IsAcceptableUsMult(std::string_view name, bool requireListed) const
{
    if (name.size() < 2) return false;
    if (HasCountyWord(name)) return true;
    return requireListed ? UsAreaMultNames.IndexOf(name) >= 0 : true;
}

bool TMultModel::IsCanadianMultName(std::string_view name) const
{
    return name.size() >= 2 && CanadianMultNames.IndexOf(name) >= 0;
}

bool TMultModel::GroupOfMultHasDash(std::string_view name, bool enabled) const
{
    return enabled && Contains(GroupNameOfMult(name), "-");
}

bool TMultModel::IsKnownAlias(std::string_view word) const { return MapHasName(AliasMap, word); }

// Returns a position in ActiveMultList, not in the alias map; an unknown word gives -1. The inside
// and outside variants below work the same way on their own maps and lists.
int TMultModel::MultIndexFromAlias(std::string_view word) const
{
    const int i = MapIndexOfName(AliasMap, word);
    return i < 0 ? -1 : ActiveMultList.IndexOf(ValuePart(AliasMap[i]));
}

int TMultModel::InsideMultIndexOfAlias(std::string_view word) const
{
    const int i = MapIndexOfName(InsideAliasMap, word);
    return i < 0 ? -1 : InsideMultList.IndexOf(ValuePart(InsideAliasMap[i]));
}

int TMultModel::OutsideMultIndexOfAlias(std::string_view word) const
{
    const int i = MapIndexOfName(OutsideAliasMap, word);
    return i < 0 ? -1 : OutsideMultList.IndexOf(ValuePart(OutsideAliasMap[i]));
}

// The ambiguous list is asked first, so a word that is also an alias or a name still counts as
// ambiguous. Only in that case is copy written; otherwise it keeps its former content.
int TMultModel::ClassifyExchangeWord(std::string_view word, const TStringList& ambiguousNames, std::string& copy) const
{
    if (ambiguousNames.IndexOf(word) >= 0) {
        copy = Bounded(std::string(word), 20);
        return ewAmbiguous;
    }
    if (IsKnownAlias(word)) return ewAlias;
    std::string w(word);
    if (IsNameWord(w)) return ewName;
    return ewOther;
}

// Sorts the words of an exchange into a name and a location, both cut to the given lengths. How it
// decides depends on how many ambiguous words, those that could be either, the text holds: two or
// more, one, or none. Both results stay empty when the text has no name words.
void TMultModel::SplitNameAndLocation(std::string_view text, std::string& name, std::string& location,
                                      size_t nameLength, size_t locationLength,
                                      const TStringList& ambiguousNames) const
{
    name.clear();
    location.clear();
    TStringList nameList;
    CollectNameWords(text, nameList);
    if (nameList.Count() == 0) return;
    const std::vector<std::string> nameWords(nameList.begin(), nameList.end());
    auto setName = [&](const std::string& s) { name = Bounded(s, nameLength); };
    auto setLocation = [&](const std::string& s) { location = Bounded(s, locationLength); };

    // Without a US call or an "@", the letters of the call's prefix serve as a first location,
    // which the steps below may replace.
    if (!IsUsCall(RightmostCall(text)) && !Contains(text, "@")) {
        setLocation(CallPrefixLettersOfExchange(text));
        // A closing "AL" is taken as the name at once, and the location keeps the prefix letters.
        if (nameWords.back() == "AL") {
            setName("AL");
            return;
        }
    }
    TStringList foundList;
    FilterListedWords(text, ambiguousNames, foundList);
    const std::vector<std::string> found(foundList.begin(), foundList.end());
    std::string scratch;
    // With several ambiguous words, position decides: the last is the location and the one before
    // it the name.
    if (found.size() >= 2) {
        setLocation(found.back());
        setName(found[found.size() - 2]);
        return;
    }
    if (found.size() == 1) {
        const std::string only = found[0];
        // A single ambiguous word fills both places until another word settles which one it is. An
        // alias elsewhere takes the location and leaves this word as the name; a name word takes
        // the name and leaves this one as the location. If neither turns up, both keep it.
        setName(only);
        setLocation(only);
        for (auto it = nameWords.rbegin(); it != nameWords.rend(); ++it) {
            if (SameText(*it, only)) continue;
            const int cls = ClassifyExchangeWord(*it, ambiguousNames, scratch);
            if (cls == ewAlias) {
                setLocation(*it);
                return;
            }
            if (cls == ewName) {
                setName(*it);
                setLocation(only);
                return;
            }
        }
        return;
    }
    // With no ambiguous words, the rightmost alias becomes the location and the rightmost name
    // word the name. locationSet starts false even if the prefix letters were stored above, so an
    // alias still replaces them.
    bool nameSet = false, locationSet = false;
    for (auto it = nameWords.rbegin(); it != nameWords.rend(); ++it) {
        const int cls = ClassifyExchangeWord(*it, ambiguousNames, scratch);
        if (cls == ewAlias && !locationSet) {
            setLocation(*it);
            locationSet = true;
        } else if (cls == ewName && !nameSet) {
            setName(*it);
            nameSet = true;
        }
    }
}

}  // namespace cfw

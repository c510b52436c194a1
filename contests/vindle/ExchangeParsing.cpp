// Exchange item parsers, location rules and the sent and received exchange checks (see
// ExchangeParsing.h). Texts are read from their end: the last qualifying word wins.
#include "contests/vindle/ExchangeParsing.h"

#include <algorithm>
#include <vector>

#include "contestframework/Bands.h"
#include "contestframework/CallSigns.h"
#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/MultMaps.h"
#include "contests/vindle/VindleState.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/TextUtil.h"

namespace vindle {

using cfw::Bounded;

namespace {

std::vector<std::string> Words(std::string_view text) { return cfw::SplitTokens(text, " "); }

// The report tests take the word back to front, so each candidate is turned round here before it
// is checked.
std::string Reversed(std::string_view w) { return std::string(w.rbegin(), w.rend()); }

bool AllDigits(std::string_view w) { return !w.empty() && cfw::IsAllDigits(w); }

// The report rule: three digits (111..995) for RST, two (11..95) for RS; a word written backwards
// with its "R" is read as well.
std::string ReportRule(std::string_view text, bool rst, int n)
{
    const auto words = Words(text);
    const size_t digits = rst ? 3 : 2;
    // The first pass looks only at words one character longer than a report. For RST, "995R" turns
    // round to "R599", and cutting the leading R leaves "599". This pass covers the whole text
    // before plain numbers are considered, so such a word beats a plain report typed after it.
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        if (it->size() != digits + 1) continue;
        const std::string rev = Reversed(*it);
        if (rst ? cfw::IsRPrefixedRst(rev) : cfw::IsRPrefixedRs(rev)) return Bounded(rev.substr(1), n);
    }
    // Here the reversed word is only tested and the word as typed is returned: "599" is checked as
    // "995" and comes back as "599".
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        if (it->size() != digits) continue;
        const std::string rev = Reversed(*it);
        if (rst ? cfw::IsRstNumber(rev) : cfw::IsRsNumber(rev)) return Bounded(*it, n);
    }
    // A text without a report still yields one, so callers cannot tell a missing report from the
    // default. The blank after 59 makes both defaults three characters wide.
    return Bounded(rst ? "599" : "59 ", n);
}

// The second parameter has to stay a reference. Callers pass the string that the lookup in the
// first argument fills, and a copy could be taken before the lookup has run. When nothing was
// found, whatever the lookup left in the string is dropped.
std::string MultOrEmpty(bool found, const std::string& mult) { return found ? Bounded(mult, 6) : std::string(); }

std::string InsideMult(std::string_view text)
{
    std::string mult;
    return MultOrEmpty(State().Mults.InsideMultOfExchange(text, mult), mult);
}

std::string OutsideMult(std::string_view text)
{
    std::string mult;
    return MultOrEmpty(State().Mults.OutsideMultOfExchange(text, mult), mult);
}

// Sets result only when it answers true, so a caller can pass a string it already uses and go on
// with another rule after false. When all DX maps to DX, the three call ranges share the plain
// "DX"; otherwise each has its own tag.
bool DxCallRule(std::string_view text, std::string& result)
{
    const bool allDx = State().Mults.AllDxMapsToDx();
    if (cfw::ExchangeCallIsLaToLn(text)) result = allDx ? "DX" : "LADX";
    else if (cfw::ExchangeCallIsPaToPi(text)) result = allDx ? "DX" : "PADX";
    else if (cfw::ExchangeCallIsHi(text)) result = allDx ? "DX" : "HIDX";
    else return false;
    return true;
}

}  // namespace

bool IsCanadianQsoParty() { return State().Kind.CanadianParty; }

// Angle tags are removed before the words are split, so a call inside a tag is not picked up. The
// answer is empty when no word passes as a call, and both logging checks rely on that to refuse an
// exchange.
std::string FindCallInText(std::string_view text, int n)
{
    const auto words = Words(cfw::StripAngleTags(text));
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (cfw::IsCallSign(*it)) return Bounded(*it, n);
    return "";
}

// CW mode alone asks for the three-digit report; every other log mode reads two digits.
std::string ParseReport(std::string_view text, int n) { return ReportRule(text, State().LogMode == cfw::mcCW, n); }

// Because the scan starts at the end, "599 123" gives 123. With no number behind it the report
// itself is the answer, and "5NN" is then turned into 599.
std::string ParseSerialNumber(std::string_view text, int n)
{
    const auto words = Words(text);
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        if (AllDigits(*it)) return Bounded(*it, n);
        if (*it == "5NN") return Bounded("599", n);
    }
    return "";
}

// The split needs both halves to tell a name from a location, but only the name is used here. It
// is at most 10 characters long even when the caller allows more.
std::string ParseName(std::string_view text, int n)
{
    std::string name, location;
    State().Mults.SplitNameAndLocation(text, name, location, 10, 6, State().Def.AmbiguousNames);
    return Bounded(name, std::min(n, 10));
}

std::string ParseCategory(std::string_view text, int n)
{
    const TVindleState& s = State();
    if (!s.HasCategories) return "";
    const auto words = Words(cfw::StripAngleTags(text));
    // Words form the outer loop, so the last word that matches wins whatever the order of the
    // categories. That order matters only when two categories share an alias. The category's name
    // is returned, not the alias that was typed.
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        for (const auto& category : s.Categories)
            if (category.HasAlias(*it)) return Bounded(category.Name, std::min(n, 10));
    return "";
}

// An explicit DX tag in the text goes before the location rules, which are asked without tags.
std::string ParseQsoLocation(std::string_view text, int n)
{
    std::string tag;
    if (cfw::DxTagOfExchange(text, tag)) return Bounded(tag, n);
    return ResolveReceivedQth(text, false, n);
}

std::string FindInStateCounty(std::string_view text) { return OutsideMult(cfw::StripAngleTags(text)); }

std::string FindSentLocation(std::string_view text) { return InsideMult(cfw::StripAngleTags(text)); }

// The order of the tests is the rule: the first one that applies decides, and its empty answer is
// final. A Canadian call without a usable multiplier, for example, does not fall through to the
// lookup for other calls.
std::string FindReceivedQth(std::string_view text, bool dxTags)
{
    const TVindleState& s = State();
    const cfw::TMultModel& mults = s.Mults;
    if (Trim(text).empty()) return "";
    // With a state select file set, no multiplier table is asked. The last word that is not a call
    // is taken as typed, up to 6 characters.
    if (s.StateSelectSet) return cfw::LastNonCallWord(text, 6);
    if (cfw::ExchangeCallIsCanadian(text)) {
        std::string mult;
        if (mults.CanadianMultOfExchange(text, mult)) return Bounded(mult, 6);
        // In a Canadian party a Canadian call may also come with an inside multiplier, but only
        // one that passes as a US multiplier.
        if (IsCanadianQsoParty()) {
            const std::string inside = InsideMult(text);
            return mults.IsAcceptableUsMult(inside, true) ? inside : std::string();
        }
        return "";
    }
    if (cfw::ExchangeCallIsUs(text)) {
        const std::string inside = InsideMult(text);
        return mults.IsAcceptableUsMult(inside, true) || mults.GroupOfMultHasDash(inside, true) ? inside : std::string();
    }
    if (cfw::ExchangeCallIsLaToLn(text) || cfw::ExchangeCallIsPaToPi(text) || cfw::ExchangeCallIsHi(text))
        return InsideMult(text);
    if (cfw::HasCallSign(text)) {
        std::string result;
        std::string tag;
        if (dxTags && (cfw::DxTagOfExchange(text, tag) || cfw::StarMultOfExchange(text, tag))) result = Bounded(tag, 6);
        else result = InsideMult(text);
        // This comes after the tag lookup on purpose: when either setting is on, "DX" replaces a
        // tag or multiplier found above.
        if (mults.AllDxMapsToDx() || mults.AllNonUsVeLogAsDx()) result = "DX";
        return result;
    }
    // A text without any call ends here, and its multiplier is replaced by the value its alias
    // stands for.
    const std::string inside = InsideMult(text);
    return Bounded(mults.InsideAliasValue(inside), 6);
}

bool IsCountyAbbrev(std::string_view text)
{
    return !text.empty() && cfw::MapIndexOfName(State().Mults.SortedCountyAbbrevToFullMap, text) >= 0;
}

// An outside operator gets the county lookup only; dxTags has no effect there. For an inside
// operator the DX call ranges are settled first, so the matching branch of FindReceivedQth is
// reached only by callers that go to it directly, as ResolveReceivedCounties does.
std::string ResolveReceivedQth(std::string_view text, bool dxTags, int n)
{
    if (!State().Inside) return Bounded(FindInStateCounty(text), n);
    std::string result;
    if (DxCallRule(text, result)) return Bounded(result, n);
    return Bounded(FindReceivedQth(text, dxTags), n);
}

void ResolveReceivedCounties(std::string_view text, TStringList& list, bool multiCounty)
{
    const TVindleState& s = State();
    // The list belongs to the caller and may hold an earlier answer. Sorting and duplicate
    // handling are set before the first Add because both act as entries go in.
    list.Clear();
    list.SetSorted(true);
    list.SetDuplicates(dupIgnore);
    if (!multiCounty) {
        std::string county;
        if (!s.Inside) county = FindInStateCounty(text);
        else if (cfw::ExchangeCallIsDx(text) && s.Mults.AllNonUsVeLogAsDx()) county = "DX";
        else {
            county = FindReceivedQth(text, true);
            // The DX call rule writes into county when it applies, and the lookup without tags is
            // then skipped. That last lookup runs only when both earlier ones gave nothing.
            if (county.empty() && !DxCallRule(text, county)) county = FindReceivedQth(text, false);
        }
        list.Add(county);
        return;
    }
    auto lookup = [&](std::string_view word) { return s.Inside ? InsideMult(word) : OutsideMult(word); };

    // The state tag rule of the counties named, from the last word that resolves.
    TStringList longWords;
    longWords.SetSorted(true);
    longWords.SetDuplicates(dupIgnore);
    // Counties joined by "/" are words of their own here too, so that the first of them gives the rule.
    for (const auto& w : cfw::SplitTokens(text, "/ "))
        if ((w.size() == 5 || w.size() == 6) && w != "599") longWords.Add(w);
    // -1 means that no state tag is to be added, 0 that the tag stands behind the county, 1 that
    // it stands in front. The loop has no break, so among the resolving words the one that sorts
    // last sets both rule and state.
    int rule = -1;
    std::string state;
    for (const auto& w : longWords) {
        if (cfw::IsCallSign(w)) continue;
        const std::string mult = lookup(w);
        if (mult.empty()) continue;
        std::string st;
        rule = cfw::PartyOfStateSuffix(s.Mults.GroupNameOfMult(mult), st);
        state = st;
    }

    TStringList taken;
    taken.SetSorted(true);
    taken.SetDuplicates(dupIgnore);
    for (const auto& part : cfw::SplitTokens(text, "/ ")) {
        // A call or a report of three to six characters gets through here as well; it drops out
        // below when the lookup finds no multiplier for it.
        if (part.size() < 3 || part.size() > 6) continue;
        // With state XX, "ABC" becomes "XXABC" under rule 1 and "ABCXX" under rule 0. A part that
        // already carries the tag is kept as it is, so a line naming one county in full and the
        // next in short form resolves both.
        if (rule == 1) taken.Add(StartsTextAscii(state, part) ? part : Bounded(state + part, 6));
        else if (rule == 0)
            taken.Add(part.size() >= 2 && SameText(part.substr(part.size() - 2), state) ? part : Bounded(part + state, 6));
        else taken.Add(part);
    }
    for (const auto& part : taken)
        if (const std::string mult = lookup(part); !mult.empty()) list.Add(mult);
}

// sentPart and the state's SentQth are written only after every test has passed, so a refused
// exchange leaves both as they were.
bool CheckSentExchange(bool inside, std::string_view sentText, std::string& sentPart)
{
    TVindleState& s = State();
    // Anything from the first "/" on is cut off before the call is looked for. Without a slash,
    // find gives npos and substr keeps the whole text.
    const std::string ownCall = FindCallInText(s.SentCall.substr(0, s.SentCall.find('/')), 13);
    if (ownCall.empty()) {
        cfw::ShowFwMessage("LOGGING ABORTED: No call in sent exchange");
        return false;
    }
    std::string location;
    const std::string text = cfw::StripAngleTags(sentText);
    if (s.Def.AllowsFourCharGrid && inside) {
        location = cfw::RightmostGridSquare(text);
        if (location.empty()) {
            cfw::ShowFwMessage("LOGGING ABORTED: QTH in sent exchange is not 4 char grid");
            return false;
        }
    } else {
        // The sides are swapped against the received lookups: an inside operator sends what an
        // outside one receives, and the other way round.
        location = inside ? OutsideMult(text) : InsideMult(text);
        if (location.empty()) {
            cfw::ShowFwMessage("LOGGING ABORTED: QTH in sent exchange is not valid");
            return false;
        }
    }
    if (Trim(location).empty()) {
        cfw::ShowFwMessage("LOGGING ABORTED: No QTH in sent exchange");
        return false;
    }
    // Under CALL+QTH the middle item is the own location found above: the received-location rule of the
    // template check would look for an in-state county, which an out-of-state station never sends.
    const bool locationOnly = s.Routines.Code() == cfw::etCallQth;
    if (!locationOnly && !s.Routines.CheckExchangeText(sentText)) return false;
    const std::string middle =
        locationOnly ? Bounded(location, s.Routines.MiddleItemLength())
                     : s.Routines.ParseMiddleItem(sentText, s.Routines.MiddleItemLength());
    // Only the grid case stores the location just found. Otherwise SentQth stays as it stands in
    // the state, and that value goes into the part below.
    if (s.Def.AllowsFourCharGrid && inside) s.SentQth = Bounded(location, 6);
    sentPart = ownCall + " " + middle + " ";
    // Under CALL+QTH the middle item already is the location, so adding SentQth would give it
    // twice.
    if (s.Routines.Code() != cfw::etCallQth) sentPart += s.SentQth;
    sentPart = Bounded(sentPart, 30);
    return true;
}

// The tests run in the order call, template, counties, and the caller's list is touched only after
// the last of them, so a refusal keeps its old content.
bool CheckReceivedExchange(std::string_view rcvdText, TStringList& list, bool multiCounty)
{
    const TVindleState& s = State();
    const std::string call = FindCallInText(rcvdText, 13);
    if (call.empty()) {
        cfw::ShowFwMessage("LOGGING ABORTED: No call in received exchange");
        return false;
    }
    if (!s.Routines.CheckExchangeText(rcvdText)) {
        WriteDiagnostic("DEBUG:Could not validate check one");  // the check has told the operator
        return false;
    }
    const std::string middle = s.Routines.ParseMiddleItem(rcvdText, 30);
    TStringList counties;
    ResolveReceivedCounties(rcvdText, counties, multiCounty);
    if (counties.Count() == 0) {
        cfw::ShowFwMessage("LOGGING ABORTED: No QTH in received exchange");
        return false;
    }
    list.Clear();
    list.SetSorted(true);
    list.SetDuplicates(dupIgnore);
    for (const auto& county : counties) {
        // Under CALL+QTH the parts of all counties are equal, and the list keeps one of them.
        // Otherwise a 13-character call, a 9-character middle item and a 6-character county with
        // two blanks fill the 30 exactly.
        std::string part = call + " " + middle + " ";
        if (s.Routines.Code() != cfw::etCallQth) part += county;
        list.Add(Bounded(part, 30));
    }
    return true;
}

// The lambdas capture nothing and the parsers read State() on each call, so a new log mode or
// definition takes effect without installing them again.
void InstallMiddleItemParsers()
{
    cfw::TMiddleItemParsers parsers;
    parsers.ParseReport = [](std::string_view t, int n) { return ParseReport(t, n); };
    parsers.ParseName = [](std::string_view t, int n) { return ParseName(t, n); };
    parsers.ParseSerialNumber = [](std::string_view t, int n) { return ParseSerialNumber(t, n); };
    parsers.ParseQsoLocation = [](std::string_view t, int n) { return ParseQsoLocation(t, n); };
    parsers.ParseCategory = [](std::string_view t, int n) { return ParseCategory(t, n); };
    State().Routines.SetParsers(std::move(parsers));
}

}  // namespace vindle

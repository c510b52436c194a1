// The call, report and sequence-number contests on the module frame (see SerialExchange.h).
#include "contestframework/SerialExchange.h"

#include <algorithm>

#include "contestframework/CallSigns.h"
#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contestframework/MultMaps.h"
#include "contestframework/MultModel.h"
#include "contestframework/NameAndLocation.h"
#include "contestframework/NameExchange.h"
#include "platform/core/TextUtil.h"

namespace cfw {

namespace {

// Upper limit for the length that Put passes on, whatever larger size the caller names.
constexpr int32_t kLogTextLength = 200;

// Interface arguments may be null; a null text is handled as an empty one.
std::string Arg(const char* text) { return text ? std::string(text) : std::string(); }

void Put(char* buffer, int32_t length, std::string_view text)
{
    // The length is forced into 0 to 200 first: 512 is passed on as 200 and -1 as 0.
    tovra::interfaces::PutText(buffer, std::clamp<int32_t>(length, 0, kLogTextLength), text);
}

// Writes an output only when the caller supplied a target. T is deduced from both arguments, so
// byte flags need the explicit Set<uint8_t>: a plain 0 or 1 would deduce int and not compile.
template <class T>
void Set(T* target, T value)
{
    if (target) *target = value;
}

std::string WithoutWhitespace(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    return out;
}

bool AllDigits(std::string_view word)
{
    // all_of is true for an empty range, so the empty word has to be refused separately.
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A report's three digits read from right to left lie between 111 and 995.
bool IsReportDigits(std::string_view digits)
{
    if (digits.size() != 3 || !AllDigits(digits)) return false;
    // "599" reads as 995 and passes, just at the upper end; "100" reads as 1 and "999" as 999, and
    // both fail.
    const int reversed = (digits[2] - '0') * 100 + (digits[1] - '0') * 10 + (digits[0] - '0');
    return reversed >= 111 && reversed <= 995;
}

// The log line's words after "QSO" (split at ":" and blanks): 0 id and position, 1 operator, 2 side,
// 3 kHz, 4 mode, 5 date, 6 time, 7 sent call, 8 sent report, 9 sent number, 10 received call,
// 11 received report, 12 received number. Calls and numbers are never cut: a column only widens.
const TSerialLogField kLogFields[] = {
    {"Id", 0, false},        {"Op", 0, false},      {"Radio", 0, false},    {"KHz", 5, true},
    {"Mode", 0, false},      {"Date", 0, false},    {"UTC", 0, false},      {"SentCall", 10, false},
    {"SentRST", 3, true},    {"SentNo.", 4, true},  {"RcvdCall", 10, false}, {"RcvdRST.", 3, true},
    {"RcvdNo.", 5, true},
};
// Taken from the table, so the loop in CabrilloLineOf follows when a row is added.
constexpr size_t kFieldCount = sizeof(kLogFields) / sizeof(kLogFields[0]);

// Turns the table's numbering into that of TLogWords: field 0 is w(2) and field 12 is w(14).
std::string LogField(const TLogWords& w, size_t field) { return w(field + 2); }

std::string Column(std::string word, const TSerialLogField& f)
{
    // Besides leaving long words whole, this return keeps the unsigned subtraction below from
    // wrapping. A width of 0 always ends here; "7005" in the kHz column of width 5 gets one blank
    // in front.
    if (static_cast<int>(word.size()) >= f.CabrilloWidth) return word;
    const std::string pad(static_cast<size_t>(f.CabrilloWidth) - word.size(), ' ');
    return f.RightAligned ? pad + word : word + pad;
}

std::string CabrilloReport(const std::string& word, bool received)
{
    // A missing received report becomes "599", while a missing sent report stays empty and is
    // later padded to a blank column.
    if (word.empty()) return received ? "599" : "";
    return SameText(word, "5NN") ? std::string("599") : word;
}

}  // namespace

// ---- exchange items ----

std::string SerialCallItem(std::string_view text) { return ExtractCallFromExchange(text, 12); }

std::string SerialRstItem(std::string_view text)
{
    const auto words = SplitTokens(StripAngleTags(text), " ");
    // The first pass accepts only reports marked with R, so "579R 123" gives 579 although 123
    // stands further right and would also pass as a report. Bare three-digit words are tried only
    // when no marked one exists.
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        const std::string& w = *it;
        if (w.size() == 4 && (w[3] == 'R' || w[3] == 'r') && IsReportDigits(w.substr(0, 3))) return w.substr(0, 3);
    }
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (IsReportDigits(*it)) return *it;
    return "599";
}

std::string SerialNumberItem(std::string_view text)
{
    const auto words = SplitTokens(StripAngleTags(text), " ");
    // The first fitting word from the right decides. "000" ends the search with an empty result,
    // so "599 000" does not fall back to 599. Leading zeros are kept, and a word of six digits is
    // passed over.
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (it->size() <= 5 && AllDigits(*it)) return *it == "000" ? std::string() : *it;
    return "";
}

namespace {

// A received word the exchange may hold: a call, a report ("579", "579R", "5NN") or a number.
bool IsReceivedExchangeWord(std::string_view word)
{
    // Covers sequence numbers and bare reports alike, with no range check: both "00123" and "599"
    // pass here.
    if (word.size() <= 5 && AllDigits(word)) return true;
    if (word.size() == 4 && (word[3] == 'R' || word[3] == 'r') && IsReportDigits(word.substr(0, 3))) return true;
    // Takes reports keyed with N for nine, such as "5NN" or "57N".
    if (word.size() == 3 &&
        std::all_of(word.begin(), word.end(), [](char c) { return (c >= '0' && c <= '9') || c == 'N' || c == 'n'; }))
        return true;
    return IsCallSign(word);
}

}  // namespace

std::string ReceivedNumberItem(std::string_view text)
{
    const auto words = SplitTokens(StripAngleTags(text), " ");
    // One foreign word rejects the whole text, so a garbled number cannot make the report beside
    // it count as the number. A text without words passes this test and then yields no number
    // anyway.
    if (!std::all_of(words.begin(), words.end(), [](const std::string& w) { return IsReceivedExchangeWord(w); }))
        return "";
    return SerialNumberItem(text);
}

bool HasSerialNumber(std::string_view text)
{
    // The caret is looked for in the raw text, while the number is looked for after the markup is
    // removed.
    return text.find('^') != std::string_view::npos || !SerialNumberItem(text).empty();
}

std::string PrefixItem(std::string_view text, int length)
{
    const std::string clean = StripAngleTags(text);
    // Three cases end in an empty prefix: no call in the text, a call from which GetCallPrefix
    // gets nothing, and an empty result itself. Callers test for the empty string.
    if (!HasCallSign(clean)) return "";
    std::string prefix;
    if (!GetCallPrefix(LastCallInText(clean, 12), prefix)) return "";
    return Bounded(UpperCase(prefix), length);
}

// ---- the module ----

TSerialExchangeModule::TSerialExchangeModule(TModuleFrameOptions frame, TSerialExchangeOptions rules)
    : TModuleFrame(std::move(frame)), rules_(std::move(rules))
{
    // Both settings read rules_ rather than the rules parameter, which has been moved from.
    Mults().SetCreditRule(crNameTally);
    Mults().SetKeepOverriddenPrefixes(rules_.KeepOverriddenPrefixes);
}

bool TSerialExchangeModule::OpenRules(const std::string&)
{
    // A new opening may show each kind of debug text once more. This step has nothing that can
    // fail, so it answers true.
    debugShown_.clear();
    return true;
}

void TSerialExchangeModule::ShowDebugOnce(const std::string& kind, const std::string& text)
{
    // The kind is the key, not the text: a second "sent-seq" message with a different exchange is
    // held back until OpenRules clears the set.
    if (debugShown_.insert(kind).second) ShowFwMessage(text);
}

bool TSerialExchangeModule::FindPrimaryPrefix(std::string_view call, std::string& primary) const
{
    primary.clear();
    const TPrefixMap& map = Mults().Prefixes().PrefixMap;
    // Cutting to 12 characters bounds the search to 12 lookups. The call loses one character from
    // its end per round, so if the map holds both "K" and "KH6", "KH6ABC" stops at "KH6" and never
    // reaches the shorter entry.
    std::string part = Bounded(UpperCase(call), 12);
    while (!part.empty()) {
        const int i = MapIndexOfName(map, part);
        if (i >= 0) {
            primary = ValuePart(map[i]);
            return true;
        }
        part.pop_back();
    }
    return false;
}

int TSerialExchangeModule::ContinentOfPrimary(std::string_view primary) const
{
    const TPrefixModel& p = Mults().Prefixes();
    // A name without a record gives a negative index, which must be caught before the cast to
    // size_t turns it into a huge one.
    const int i = p.PrimaryPrefixIndex(primary);
    return i < 0 ? 0 : p.PrimaryPrefixList[static_cast<size_t>(i)]->Continent();
}

bool TSerialExchangeModule::MarkPrefix(const std::string& prefix, std::string_view mode)
{
    // Without valid multiplier sources there is no prefix multiplier set; a mode the contest does not
    // count marks none.
    if (prefix.empty() || !Mults().IsOpen() || !CountsMode(mode)) return false;
    // Radio and band come from the current definition, so the set is marked for the state the
    // module is in, not for a band handed in by a caller.
    return Mults().MarkMultWorked(Def().LogRadio, UpperCase(prefix), 0, Def().Band);
}

// ---- checks and exchange ----

void TSerialExchangeModule::NUMCHECKS(int32_t* count) { Set(count, 3); }

void TSerialExchangeModule::CHECKNAMEATINDEX(int32_t index, char* buffer, int32_t length)
{
    static const char* const names[] = {"Call", "RST", "Seq.No.", "Prefix"};
    // An index outside the table leaves the buffer as the caller passed it.
    if (index >= 0 && index < 4) Put(buffer, length, names[index]);
}

void TSerialExchangeModule::MULTCHECKINDEX(int32_t* index) { Set(index, -1); }

void TSerialExchangeModule::PARSESTRTOCHECKATINDEX(int32_t check, char* text, char* buffer, int32_t length, uint8_t)
{
    const std::string t = Arg(text);
    // Emptying the buffer first gives an unknown check number an empty answer.
    Put(buffer, length, "");
    switch (check) {
    case 0: Put(buffer, length, SerialCallItem(t)); break;
    case 1: Put(buffer, length, SerialRstItem(t)); break;
    case 2: Put(buffer, length, ReceivedNumberItem(t)); break;
    case 3: Put(buffer, length, PrefixItem(t, rules_.PrefixLength)); break;
    default: break;
    }
}

void TSerialExchangeModule::PARSESTRTODUPECHECKCALL(char* text, char* buffer, int32_t length)
{
    const std::string call = SerialCallItem(Arg(text));
    // The key joins call and band, so "F5BAD" on band 3 becomes "F5BAD_3". FORMDUPECHECKCALL, the
    // CSV line and the restart line build the same form; if one of them changes alone, keys for
    // the same contact no longer match.
    Put(buffer, length, Bounded(call + "_" + Bounded(std::to_string(Def().Band), 3), 28));
}

void TSerialExchangeModule::FORMDUPECHECKCALL(char* call, char*, char* buffer, int32_t length)
{
    // Takes the call as given, without searching a text for it, and ignores the second argument.
    Put(buffer, length, Bounded(Arg(call) + "_" + Bounded(std::to_string(Def().Band), 3), 28));
}

void TSerialExchangeModule::NUMMSGSYMBOLS(int32_t* count) { Set(count, 2); }

void TSerialExchangeModule::MSGSYMBOLATINDEX(int32_t index, char* buffer, int32_t length)
{
    Put(buffer, length, index == 0 ? "Rcvd Call" : (index == 1 ? "Sent Number" : ""));
}

void TSerialExchangeModule::NUMMODES(int32_t* count) { Set(count, 1); }
void TSerialExchangeModule::MODEATINDEX(int32_t, char* buffer, int32_t length) { Put(buffer, length, "CW"); }
// Agrees with the dupe key, which carries the band.
void TSerialExchangeModule::GETDUPETYPE(char* buffer, int32_t length) { Put(buffer, length, "PERBAND"); }
void TSerialExchangeModule::GETMULTTYPE(char* buffer, int32_t length) { Put(buffer, length, "PERTEST"); }

void TSerialExchangeModule::GETURL(char* kind, char* mode, char* buffer, int32_t length)
{
    const std::string k = Arg(kind);
    // The kind picks a pair of entries and the mode one of the two: "Tips" with "SSB" gives 4 + 1
    // = 5, "Records" with another mode gives 2. An unknown kind uses the first pair, so Urls needs
    // six entries.
    const int base = SameText(k, "Records") ? 2 : (SameText(k, "Tips") ? 4 : 0);
    const int index = base + (SameText(Arg(mode), "SSB") ? 1 : 0);
    // Goes past Put because the limit here is 100 rather than 200.
    tovra::interfaces::PutText(buffer, std::clamp<int32_t>(length, 0, 100), Def().Urls[index]);
}

void TSerialExchangeModule::UPDATESENTCALL(char* call)
{
    // The base class must take in the new call first, so that an override of OwnCallChanged works
    // with it.
    TModuleFrame::UPDATESENTCALL(call);
    OwnCallChanged();
}

// The interface passes no buffer length, so callers must provide room for the fixed 13. Blanks
// inside the stored call are dropped.
void TSerialExchangeModule::GETSENTCALL(char* buffer) { tovra::interfaces::PutText(buffer, 13, WithoutWhitespace(Def().SentCall)); }

void TSerialExchangeModule::VALIDATESENTEXCHANGE(char* exchange, uint8_t* ok)
{
    const std::string text = Arg(exchange);
    Set<uint8_t>(ok, HasSerialNumber(text) ? 1 : 0);
    // The flag is set at each call, but the message appears once per opening.
    if (!HasSerialNumber(text)) ShowDebugOnce("sent-seq", "DEBUG:abuf=" + text + " does not contain a seq");
}

// ---- serial numbers ----

void TSerialExchangeModule::GETNEXTSERIALNUMBER(uint8_t, char*, int32_t* number)
{
    // The host's number counts only when the option is on and the number is positive; a fresh 0
    // gives 1. The other two arguments are unused, which is why LOGQSO can pass a null text.
    Set(number, rules_.SerialFromQsoNumber && Def().QsoNumber > 0 ? Def().QsoNumber : 1);
}

// ---- logging ----

void TSerialExchangeModule::LOGQSO(char* stamp, char* entry, char* logLine, char* csvLine, char* networkMessage,
                                   uint8_t dupe, uint8_t* ok, int32_t length, uint8_t, int32_t* count, int32_t)
{
    // All outputs start in the failed state, so each early return below leaves ok and count at 0
    // and the three texts empty.
    Set<uint8_t>(ok, 0);
    Set(count, 0);
    for (char* b : {logLine, csvLine, networkMessage}) Put(b, length, "");

    const std::string sentText = Arg(stamp);
    // The stamp holds the sent exchange, a colon and then date and time. Without a colon the whole
    // text is the exchange and the date and time stay empty.
    const size_t colon = sentText.find(':');
    const std::string sent = Bounded(sentText.substr(0, colon), 100) + " ";
    const std::string when = colon == std::string::npos ? std::string() : Bounded(sentText.substr(colon + 1), 15);

    const TContestDefinition& d = Def();
    // The own call comes from the definition, not from the sent text in the stamp.
    const std::string sentCall = SerialCallItem(d.SentCall);
    if (sentCall.empty()) return ShowFwMessage("LOGGING ABORTED: No call in sent exchange");
    if (!HasSerialNumber(sent)) return ShowFwMessage("LOGGING ERROR: No sequence number in sent exchange");
    std::string sentNumber = SerialNumberItem(sent);
    // "^" goes out as the number it stands for, so the log keeps that number (never an empty word, nor
    // the report of a "599 ^" message).
    if (sent.find('^') != std::string::npos) {
        // Asks the virtual method, so a derived module with its own numbering logs the number it
        // offered. With the option on and QsoNumber 7, "599 ^" is logged as 7, not 599.
        int32_t next = 1;
        GETNEXTSERIALNUMBER(0, nullptr, &next);
        sentNumber = std::to_string(next);
    }

    const std::string received = Arg(entry);
    const std::string call = SerialCallItem(received);
    if (call.empty()) return ShowFwMessage("LOGGING ABORTED: No call in received exchange");
    // "^" stands only for the number this station sends: a received exchange needs its number.
    const std::string number = ReceivedNumberItem(received);
    if (number.empty()) return ShowFwMessage("LOGGING ABORTED: No sequence number in received exchange");

    // A dupe needs no valid prefix and marks none. This block is also the last that can refuse the
    // QSO, so an aborted one leaves no multiplier marked; a new check belongs above it.
    if (!dupe) {
        const std::string prefix = PrefixItem(received, rules_.PrefixLength);
        if (prefix.empty()) return ShowFwMessage("No valid mult found in exchange -- logging aborted");
        MarkPrefix(prefix, Def().LogMode);
    }

    // The line below writes its words in the order kLogFields numbers them, with the counter and
    // operator position joined as field 0. RestartLineOf and CabrilloLineOf read it back by those
    // numbers, so a word added or moved here shifts what they find.
    const std::string khz = std::to_string(d.FrequencyKhz);
    const std::string mode = d.PhoneFlag ? "PH" : (SameText(d.LogMode, "RY") ? "RY" : "CW");
    std::string line = "QSO:" + std::to_string(d.QsoIdCounter) + d.OperatorPosition + " " + d.OperatorId +
                       (d.LogRadio == 0 ? " Left " : " Right ") + (khz.size() == 4 ? " " : "") + khz + " " + mode +
                       " " + when + " " + sentCall + " 599 " + sentNumber + " " + " " + call + " 599 " + number + " ";
    line = UpperCase(line);
    const std::string band = std::to_string(d.Band);
    Put(logLine, length, line);
    Put(networkMessage, length, ";LOG_" + line);
    // The CSV text ends with the report and carries no sequence number, unlike the log line.
    Put(csvLine, length, UpperCase(band + "," + mode + "," + call + "_" + band + ",599 "));

    // Advanced only after the line is built, so the line carries the old value and a refused QSO
    // uses up no id.
    ++Def().QsoIdCounter;
    // The QSO used the number offered before it (1 after a fresh start), so the next one is offered
    // from here on without a push from the host.
    Def().QsoNumber = rules_.SerialFromQsoNumber ? std::max(Def().QsoNumber, 1) + 1 : Def().QsoNumber + 1;
    Def().LastLoggedNumber = Def().QsoNumber;
    Set<uint8_t>(ok, 1);
    Set(count, 1);
}

// ---- the log's lines ----

std::string TSerialExchangeModule::RestartLineOf(std::string_view logLine)
{
    if (logLine.find("QSO:") == std::string_view::npos) return "";
    const TLogWords w(logLine);
    // The band is worked out from the frequency in the line, so a line from another band keeps its
    // own band whatever the module is set to now.
    const std::string band = std::to_string(BandOfFrequency(LeadingDigitsValue(LogField(w, 3))));
    const std::string call = Bounded(LogField(w, 10), 12);
    // Gives five comma-separated parts: radio, band, mode, call with band, and the exchange, for
    // example "F5BAD 599 012". MARKMULTFROMCSV reads its mode and exchange at these positions.
    return LogField(w, 2) + "," + band + "," + Bounded(LogField(w, 4), 2) + "," + call + "_" + Bounded(band, 3) + "," +
           call + " " + Bounded(LogField(w, 11), 3) + " " + Bounded(LogField(w, 12), 5);
}

void TSerialExchangeModule::LOGVIEWTORESTARTLINE(char* logLine, char* buffer, int32_t length)
{
    const std::string line = Arg(logLine);
    Put(buffer, length, RestartLineOf(line));
    if (line.find("QSO:") == std::string::npos) return;
    // The module's radio, mode and frequency become the converted line's, as after SETRADIOLOGPARMS.
    const TLogWords w(line);
    // SETRADIOLOGPARMS takes a writable char pointer, so the mode needs a local string that
    // outlives the call.
    std::string mode = Bounded(LogField(w, 4), 2);
    // Any side other than LEFT counts as radio 1. The log holds kHz and the call is given a
    // thousand times that: 7005 becomes 7005000.
    SETRADIOLOGPARMS(SameText(LogField(w, 2), "LEFT") ? 0 : 1, mode.data(), LeadingDigitsValue(LogField(w, 3)) * 1000);
}

std::string TSerialExchangeModule::CabrilloLineOf(std::string_view logLine)
{
    if (logLine.find("QSO:") == std::string_view::npos) return "";
    const TLogWords w(logLine);
    std::string out = "QSO: ";
    // Starting at field 3 leaves out the id, the operator and the side, which the Cabrillo line
    // does not carry.
    for (size_t f = 3; f < kFieldCount; ++f) {
        std::string word = LogField(w, f);
        // Fields 8 and 11 are the sent and the received report; the second argument tells them
        // apart, because only a missing received one is filled in.
        if (f == 8 || f == 11) word = CabrilloReport(word, f == 11);
        out += Column(word, kLogFields[f]) + " ";
    }
    return out;
}

void TSerialExchangeModule::LOGVIEWTOCABRILLOLINE(char* logLine, char* buffer, int32_t length)
{
    Put(buffer, length, CabrilloLineOf(Arg(logLine)));
}

void TSerialExchangeModule::PARSELOGSTRTODUPEINFO(char* logLine, char* buffer, int32_t length)
{
    Put(buffer, length, "");
    const std::string line = Arg(logLine);
    // The blank after the colon is required. Lines from CabrilloLineOf have it; the log line of
    // LOGQSO puts the id straight after the colon and so gets an empty answer.
    if (line.find("QSO: ") == std::string::npos) return;
    // Cutting off what stands before "QSO: " keeps the word numbers fixed: 1 kHz, 2 mode, 8
    // received call, 10 received number.
    const auto words = SplitTokens(line.substr(line.find("QSO: ")), " ");
    // A line that is too short gives empty words instead of an access past the end.
    auto word = [&](size_t n) { return n < words.size() ? words[n] : std::string(); };
    const std::string band = std::to_string(BandOfFrequency(LeadingDigitsValue(word(1))));
    Put(buffer, length, word(1) + "," + word(2) + "," + word(8) + "_" + band + "," + word(10));
}

// ---- the prefix multiplier ----

void TSerialExchangeModule::MARKMULTWORKED(char* exchange, char* mode, int32_t)
{
    // The band argument is ignored, since MarkPrefix takes the band from the definition.
    const std::string prefix = PrefixItem(Arg(exchange), rules_.PrefixLength);
    if (prefix.empty()) return ShowFwMessage("No valid mult found in exchange -- logging aborted");
    MarkPrefix(prefix, Arg(mode));
}

void TSerialExchangeModule::MARKMULTFROMCSV(char* record)
{
    const std::string text = Arg(record);
    const auto fields = ReadWorkedRecord(text).Fields;
    // A record with fewer than five fields has no exchange and is passed over without a message,
    // whereas an exchange without a prefix is reported below.
    if (fields.size() < 5) return;
    const std::string prefix = PrefixItem(fields[4], rules_.PrefixLength);
    if (prefix.empty()) return ShowFwMessage("No mult found in exchange " + fields[4]);
    // The mode is the record's own, so a record in a mode the contest does not count marks
    // nothing.
    MarkPrefix(prefix, Trim(fields[2]));
}

void TSerialExchangeModule::GETMULTCOUNTONBANDMODE(int32_t, char*, int32_t* count)
{
    // Prefixes count once for the whole contest; no primary multiplier is marked per band.
    Set(count, Mults().MultType() == 2 ? -1 : 0);
}

}  // namespace cfw

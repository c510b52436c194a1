// Sweepstakes: the CW and the phone running of the contest in which every station counts once and the
// sections of the exchange are the multipliers. The exchange is call, serial number, precedence, check
// and section, typed in any order; the short name of the definition ("SS-CW" or "SS-SSB") picks the
// contest whose mode scores. QSO points come from the definition's BAND= lines.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "contestframework/Bands.h"
#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contestframework/ModuleFrame.h"
#include "contestframework/NameAndLocation.h"
#include "contestframework/NameExchange.h"
#include "platform/core/TextUtil.h"

namespace {

using cfw::ShowFwMessage;

constexpr int32_t kLogTextLength = 200;
constexpr std::string_view kPrecedences = "QABUMS";

std::string Arg(const char* text) { return text ? std::string(text) : std::string(); }

void Put(char* buffer, int32_t length, std::string_view text)
{
    tovra::interfaces::PutText(buffer, std::clamp<int32_t>(length, 0, kLogTextLength), text);
}

template <class T>
void Set(T* target, T value)
{
    if (target) *target = value;
}

bool AllDigits(std::string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The precedence letter of a character, upper case; 0 when it is none (case ignored).
char PrecedenceLetter(char c)
{
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return kPrecedences.find(up) != std::string_view::npos ? up : 0;
}

bool IsPrecedenceWord(std::string_view word) { return word.size() == 1 && PrecedenceLetter(word[0]); }

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Digits with one precedence letter attached ("143B").
bool IsNumberWithPrecedence(std::string_view word)
{
    return word.size() >= 2 && PrecedenceLetter(word.back()) && AllDigits(word.substr(0, word.size() - 1));
}

// Digits with one letter attached, a precedence or not ("143B", "143Z").
bool IsNumberWithLetter(std::string_view word)
{
    return word.size() >= 2 && IsLetter(word.back()) && AllDigits(word.substr(0, word.size() - 1));
}

std::vector<std::string> Words(std::string_view text) { return cfw::SplitTokens(cfw::StripAngleTags(text), " "); }

// ---- the items of an exchange (markup removed; the rightmost word of an item's form wins) ----

std::string SsCallItem(std::string_view text, size_t length) { return cfw::ExtractCallFromExchange(text, length); }

std::string SsSerialItem(std::string_view text)
{
    const auto words = Words(text);
    std::string found;
    for (auto it = words.rbegin(); it != words.rend() && found.empty(); ++it) {
        const std::string& w = *it;
        if (w.size() >= 3 && w.size() <= 5 && AllDigits(w)) found = w;
        else if (w.size() <= 5 && IsNumberWithLetter(w)) found = w.substr(0, w.size() - 1);
    }
    // A number of one or two digits is a serial only with a precedence right after it. The number of a
    // number and letter stands whether or not the letter is a precedence ("12 Z" is serial 12 and no
    // precedence), so that a refusal names the precedence.
    for (size_t i = words.size(); found.empty() && i-- > 0;)
        if (words[i].size() <= 4 && AllDigits(words[i]) && i + 1 < words.size() && words[i + 1].size() == 1 &&
            IsLetter(words[i + 1][0]))
            found = words[i];
    return found == "000" ? std::string() : found;
}

std::string SsPrecedenceItem(std::string_view text)
{
    const auto words = Words(text);
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (IsPrecedenceWord(*it) || IsNumberWithPrecedence(*it)) return std::string(1, PrecedenceLetter(it->back()));
    return "";
}

std::string SsCheckItem(std::string_view text)
{
    const auto words = Words(text);
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (it->size() == 2 && AllDigits(*it)) return *it;
    return "";
}

cfw::TModuleFrameOptions FrameOptions()
{
    cfw::TModuleFrameOptions o;
    o.MenuTitle = "SS Tools";
    o.StatisticsMessage = "Prepare Statistics not yet implemented";
    o.LogItems = {"Op", "Radio", "Band", "Mode", "Date", "UTC", "MyNr", "His Call", "His Nr", "His Prec", "His Check", "His Sec"};
    o.FullLogItems = {"Op",      "Radio",   "KHz",    "Mode",     "Date",     "UTC",      "SentCall", "SentNo.",
                      "SentPrec", "SentCK",  "SentSec", "RcvdCall", "RcvdNo.", "RcvdPrec", "RcvdCK",   "RcvdSec"};
    o.FixLogItems = 7;
    o.FixFullLogItems = 11;
    o.CreditRule = cfw::crStatusNameTally;
    return o;
}

// The five items of one side of a QSO.
struct TSsItems {
    std::string Call, Serial, Precedence, Check, Section;
    std::string Joined() const { return Call + " " + Serial + " " + Precedence + " " + Check + " " + Section; }
};

// The log line's words (split at ":" and blanks, counted from 1): 4 side, 5 kHz, 6 mode, 7 date, 8 time,
// 9-13 the sent items, 14-18 the received ones.
std::string RightAligned(std::string word, size_t width)
{
    return word.size() >= width ? word : std::string(width - word.size(), ' ') + word;
}

// One station's columns: call, serial number, precedence, check and section; a longer serial pushes
// the rest of the line to the right.
std::string CabrilloSide(const cfw::TLogWords& w, size_t first, size_t callLength)
{
    return cfw::CabrilloColumn(w(first), callLength, 10) + " " + RightAligned(cfw::Bounded(w(first + 1), 5), 4) + " " +
           cfw::Bounded(w(first + 2), 1) + " " + cfw::Bounded(w(first + 3), 2) + " " +
           cfw::CabrilloColumn(w(first + 4), 3, 3) + " ";
}

class TSweepstakes : public cfw::TModuleFrame {
public:
    TSweepstakes() : TModuleFrame(FrameOptions()) {}

    // The contest the short name names: one test, case ignored.
    bool IsCwContest() const { return UpperCase(Def().ContestShortName).find("SS-CW") != std::string::npos; }
    bool IsPhoneContest() const
    {
        return !IsCwContest() && UpperCase(Def().ContestShortName).find("SS-SSB") != std::string::npos;
    }

    // The section of a text, by its name or an alias; "" when none.
    std::string MultOfExchange(std::string_view exchange) const override
    {
        return cfw::Bounded(Mults().FindMultInText(cfw::StripAngleTags(exchange)), 6);
    }

    // ---- checks and exchange ----

    void NUMCHECKS(int32_t* count) override { Set(count, 5); }

    void CHECKNAMEATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        static const char* const names[] = {"Call", "Seq.Nr.", "Prec.", "Check", "Section"};
        Put(buffer, length, index >= 0 && index < 5 ? names[index] : "");
    }

    void MULTCHECKINDEX(int32_t* index) override { Set(index, 4); }

    void PARSESTRTOCHECKATINDEX(int32_t check, char* text, char* buffer, int32_t length, uint8_t) override
    {
        const std::string t = Arg(text);
        Put(buffer, length, "");
        switch (check) {
        case 0: Put(buffer, length, SsCallItem(t, 12)); break;
        case 1: Put(buffer, length, SsSerialItem(t)); break;
        case 2: Put(buffer, length, SsPrecedenceItem(t)); break;
        case 3: Put(buffer, length, SsCheckItem(t)); break;
        case 4: Put(buffer, length, MultOfExchange(t)); break;
        default: break;
        }
    }

    void PARSESTRTODUPECHECKCALL(char* text, char* buffer, int32_t length) override
    {
        Put(buffer, length, SsCallItem(Arg(text), 12));
    }

    void FORMDUPECHECKCALL(char* call, char*, char* buffer, int32_t length) override { Put(buffer, length, Arg(call)); }

    void NUMMSGSYMBOLS(int32_t* count) override { Set(count, 2); }

    void MSGSYMBOLATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        Put(buffer, length, index == 0 ? "Rcvd Call" : (index == 1 ? "Sent Number" : ""));
    }

    void NUMMODES(int32_t* count) override { Set(count, 1); }
    void MODEATINDEX(int32_t, char* buffer, int32_t length) override { Put(buffer, length, IsCwContest() ? "CW" : "PH"); }
    void GETDUPETYPE(char* buffer, int32_t length) override { Put(buffer, length, "PERTEST"); }
    void GETMULTTYPE(char* buffer, int32_t length) override { Put(buffer, length, "PERTEST"); }
    void SETDUPETYPE(char*) override {}
    void UPDATESENTEXCHANGE(char*) override {}

    void GETSENTCALL(char* buffer) override
    {
        std::string call;
        for (char c : Def().SentCall)
            if (c != ' ') call += c;
        tovra::interfaces::PutText(buffer, 13, call);
    }

    // ---- presence tests: "^" stands for the serial sent, "^A" for it with precedence A ----

    static bool HasSentSerial(std::string_view text)
    {
        return text.find('^') != std::string_view::npos || !SsSerialItem(text).empty();
    }

    static char CaretPrecedence(std::string_view text)
    {
        for (size_t at = text.find('^'); at != std::string_view::npos; at = text.find('^', at + 1))
            if (at + 1 < text.size() && std::isupper(static_cast<unsigned char>(text[at + 1])) && PrecedenceLetter(text[at + 1]))
                return text[at + 1];
        return 0;
    }

    static bool HasSentPrecedence(std::string_view text) { return CaretPrecedence(text) || !SsPrecedenceItem(text).empty(); }

    void VALIDATESENTEXCHANGE(char* exchange, uint8_t* ok) override
    {
        Set<uint8_t>(ok, 0);
        const std::string text = Arg(exchange);
        const char* reason = nullptr;
        if (!HasSentSerial(text)) reason = " does not contain a seq";
        else if (!HasSentPrecedence(text)) reason = " does not contain a prec";
        else if (text.find(Def().OwnCall) == std::string::npos) reason = " does not contain your call sign";
        else if (SsCheckItem(text).empty()) reason = " does not contain a check year";
        else if (MultOfExchange(text).empty()) reason = " does not contain an ARRL section";
        if (reason) return ShowFwMessage("DEBUG:abuf=" + text + reason);
        Set<uint8_t>(ok, 1);
    }

    // ---- serial numbers ----

    int NextSerial() const { return Def().QsoNumber > 0 ? Def().QsoNumber : 1; }
    void GETNEXTSERIALNUMBER(uint8_t, char*, int32_t* number) override { Set(number, NextSerial()); }

    // ---- logging ----

    void LOGQSO(char* stamp, char* entry, char* logLine, char* csvLine, char* networkMessage, uint8_t dupe, uint8_t* ok,
                int32_t length, uint8_t, int32_t* count, int32_t) override
    {
        Set<uint8_t>(ok, 0);
        Set(count, 0);
        for (char* b : {logLine, csvLine, networkMessage}) Put(b, length, "");

        const std::string sentText = Arg(stamp);
        const size_t colon = sentText.find(':');
        const std::string sent = cfw::Bounded(sentText.substr(0, colon), 100) + " ";
        const std::string when = colon == std::string::npos ? std::string() : cfw::Bounded(sentText.substr(colon + 1), 15);

        TSsItems mine;
        mine.Call = SsCallItem(Def().SentCall, 10);
        if (mine.Call.empty()) return ShowFwMessage("LOGGING ABORTED: No call in sent exchange");
        if (!HasSentSerial(sent)) return ShowFwMessage("LOGGING ERROR: No sequence number in sent exchange");
        if (!HasSentPrecedence(sent)) return ShowFwMessage("LOGGING ABORTED: No precedence in sent exchange");
        mine.Check = SsCheckItem(sent);
        if (mine.Check.empty()) return ShowFwMessage("LOGGING ABORTED: No check year in sent exchange");
        mine.Section = cfw::Bounded(MultOfExchange(sent), 3);
        if (mine.Section.empty()) return ShowFwMessage("LOGGING ABORTED: No ARRL section in sent exchange");
        // "^" went out as the number it stands for, so the log keeps that number.
        mine.Serial = sent.find('^') != std::string::npos ? std::to_string(NextSerial()) : SsSerialItem(sent);
        mine.Precedence = SsPrecedenceItem(sent);
        if (mine.Precedence.empty()) mine.Precedence = std::string(1, CaretPrecedence(sent));

        // "^" stands only for what this station sends: a received exchange needs its own items.
        const std::string received = Arg(entry);
        TSsItems his;
        his.Call = SsCallItem(received, 12);
        if (his.Call.empty()) return ShowFwMessage("LOGGING ABORTED: No call in received exchange");
        his.Serial = SsSerialItem(received);
        if (his.Serial.empty()) return ShowFwMessage("LOGGING ABORTED: No sequence number in received exchange");
        his.Precedence = SsPrecedenceItem(received);
        if (his.Precedence.empty()) return ShowFwMessage("LOGGING ABORTED: No precedence in received exchange");
        his.Check = SsCheckItem(received);
        if (his.Check.empty()) return ShowFwMessage("LOGGING ABORTED: No check year in received exchange");
        const std::string section = MultOfExchange(received);
        his.Section = cfw::Bounded(section, 3);
        if (his.Section.empty()) return ShowFwMessage("LOGGING ABORTED: No ARRL section in received exchange");

        const cfw::TContestDefinition& d = Def();
        // An RTTY QSO says so in the log; it scores nothing and counts no section, live and when the
        // log is replayed. A dupe is logged without touching the multipliers.
        const std::string mode = d.PhoneFlag ? "PH" : SameText(d.LogMode, "RY") ? "RY" : "CW";
        if (!dupe && CountsMode(mode)) MarkSection(d.LogRadio, section, d.PhoneFlag ? 1 : 0, d.Band);

        const std::string khz = std::to_string(d.FrequencyKhz);
        const std::string line =
            UpperCase("QSO:" + std::to_string(d.QsoIdCounter) + d.OperatorPosition + " " + d.OperatorId +
                      (d.LogRadio == 0 ? " Left " : " Right ") + (khz.size() == 4 ? " " : "") + khz + " " + mode + " " +
                      when + " " + mine.Joined() + " " + his.Joined());
        Put(logLine, length, line);
        Put(networkMessage, length, ";LOG_" + line);
        Put(csvLine, length,
            UpperCase(std::to_string(d.Band) + "," + mode + "," + his.Call + "," + his.Serial + " " + his.Precedence +
                      " " + his.Check + " " + his.Section));

        ++Def().QsoIdCounter;
        // The QSO used the number offered before it (1 after a fresh start), so the next is offered
        // from here on without a push from the host.
        Def().QsoNumber = NextSerial() + 1;
        Def().LastLoggedNumber = Def().QsoNumber;
        Set<uint8_t>(ok, 1);
        Set(count, 1);
    }

    // ---- the log's lines ----

    static std::string RestartLineOf(std::string_view logLine)
    {
        if (logLine.find("QSO:") == std::string_view::npos) return "";
        const cfw::TLogWords w(logLine);
        const std::string band = std::to_string(cfw::BandOfFrequency(cfw::LeadingDigitsValue(w(5))));
        return w(4) + "," + band + "," + w(6) + "," + cfw::Bounded(w(14), 12) + "," + cfw::Bounded(w(15), 5) + " " +
               cfw::Bounded(w(16), 1) + " " + cfw::Bounded(w(17), 2) + " " + cfw::Bounded(Trim(w(18)), 3);
    }

    static std::string CabrilloLineOf(std::string_view logLine)
    {
        if (logLine.find("QSO:") == std::string_view::npos) return "";
        const cfw::TLogWords w(logLine);
        return "QSO: " + cfw::CabrilloFrequency(w(5)) + " " + w(6) + " " + w(7) + " " + w(8) + " " +
               CabrilloSide(w, 9, 12) + CabrilloSide(w, 14, 10);
    }

    void LOGVIEWTORESTARTLINE(char* logLine, char* buffer, int32_t length) override
    {
        Put(buffer, length, RestartLineOf(Arg(logLine)));
    }

    void LOGVIEWTOCABRILLOLINE(char* logLine, char* buffer, int32_t length) override
    {
        Put(buffer, length, CabrilloLineOf(Arg(logLine)));
    }

    // No caller derives dupe information from a log line in this contest.
    void PARSELOGSTRTODUPEINFO(char*, char* buffer, int32_t length) override { Put(buffer, length, ""); }

    // ---- sections: each counts once in the whole contest ----

    // A band the contest has no line for counts no section, and neither does a mode it does not run
    // (the frame's multipliers know both): each contest counts its own mode only, RTTY in neither.
    void MarkSection(int radio, const std::string& section, int mode, int band)
    {
        Mults().MarkMultWorked(radio, section, mode, band);
    }

    void MARKMULTWORKED(char* exchange, char* mode, int32_t band) override
    {
        const std::string section = MultOfExchange(Arg(exchange));
        if (section.empty()) return ShowFwMessage("No valid mult found in exchange -- logging aborted");
        if (!CountsMode(Arg(mode))) return;
        MarkSection(Def().LogRadio, section, SameText(Trim(Arg(mode)), "PH") ? 1 : 0, band);
    }

    // A worked-station record as the host replays it: "LEFT,20,CW,W1AW,143 B 61 CT".
    void MARKMULTFROMCSV(char* record) override
    {
        const cfw::TWorkedRecord r = cfw::ReadWorkedRecord(Arg(record));
        const std::string section = MultOfExchange(r.Field(4));
        if (section.empty() || !CountsMode(r.Field(2))) return;
        MarkSection(r.Radio == 1 ? 1 : 0, section, r.PhoneFlag ? 1 : 0, r.Band);
    }

    void GETMULTCOUNT(int32_t* count) override
    {
        Set(count, IsCwContest() || IsPhoneContest() ? Mults().MultCount() : 0);
    }

    // ---- points and score ----

    void ADDQSOPOINTS(char*, char* band, char* mode, uint8_t dupe) override
    {
        if (dupe) return;
        const int index = Bands().BandIndexOfName(Trim(Arg(band)));
        if (index < 0) {
            // Once per opening: a resume over such lines stacks no message boxes.
            if (!invalidBandShown_) ShowFwMessage("DEBUG:Attempting to log QSO on invalid band - check frequency");
            invalidBandShown_ = true;
            return;
        }
        if (!CountsMode(Arg(mode))) return;
        Bands().CountQsoOnBand(index, SameText(Trim(Arg(mode)), "PH") ? 1 : 0);
    }

    void GETTOTALSCORE(int32_t* score) override
    {
        int32_t mults = 0;
        GETMULTCOUNT(&mults);
        const int points = IsCwContest() ? Bands().TotalQsoPointsOnMode("CW")
                                         : (IsPhoneContest() ? Bands().TotalQsoPointsOnMode("PH") : 0);
        Set(score, mults * points);
    }

protected:
    bool OpenRules(const std::string&) override
    {
        invalidBandShown_ = false;
        return true;
    }

private:
    bool invalidBandShown_ = false;
};

}  // namespace

TOVRA_CONTEST_MODULE(TSweepstakes)

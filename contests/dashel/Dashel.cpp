// Dashel: the North American Sprint, its club variants and the Rookie Roundup on CW. The exchange is the
// call, a number (the serial number; in the Rookie Roundup the year first licensed), the name and the
// QTH, which is the multiplier. The contest's short name picks the mode, the dupe rule, the points of
// the score, whether DX counts and the menu title; in the Rookie Roundup a QTH counts only when one of
// the two stations was first licensed this year or in the two years before.
#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "contestframework/AdifExport.h"
#include "contestframework/ContestStart.h"
#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contestframework/ModuleFolders.h"
#include "contestframework/ModuleForms.h"
#include "contestframework/ModuleFrame.h"
#include "contestframework/MultStatus.h"
#include "contestframework/NameAndLocation.h"
#include "contestframework/NameExchange.h"
#include "contestframework/Selectstats.h"
#include "contests/dashel/DashelStatistics.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace {

// The older build serves the earlier contest-module interface: no Rookie Roundup, its daylight-saving
// rules from the client settings file.
#ifdef DASHEL_OLDER_BUILD
constexpr bool kOlderBuild = true;
#else
constexpr bool kOlderBuild = false;
#endif

std::string Arg(const char* text) { return text ? std::string(text) : std::string(); }

void Put(char* buffer, int32_t length, std::string_view text)
{
    tovra::interfaces::PutText(buffer, std::clamp<int32_t>(length, 0, 200), text);
}

template <class T>
void Set(T* target, T value)
{
    if (target) *target = value;
}

bool ContainsText(std::string_view text, std::string_view part)
{
    return UpperCase(text).find(UpperCase(part)) != std::string::npos;
}

// The rules each short name stands for.
struct TSprintContest {
    const char* ShortName;
    const char* Mode;
    const char* DupeType;
    const char* PointsMode;  // the mode whose points make the score; "" scores nothing
    bool DxCounts;
    const char* MenuTitle;
    bool Rookie;
};

constexpr TSprintContest kContests[] = {
    {"NA-SPRINT-CW", "CW", "PERBAND", "CW", false, "NA Sprint Tools", false},
    {"NCCC-SPRINT-CW", "CW", "PERBAND", "CW", true, "NCCC Sprint Tools", false},
    {"ONE-DUPE-SPRINT-CW", "CW", "ALLOW_AFTER_ONEQ", "CW", true, "NA Sprint Tools", false},
    {"TWO-DUPE-SPRINT-CW", "CW", "ALLOW_AFTER_TWOQ", "CW", true, "NA Sprint Tools", false},
    {"NCCC-INTERNET-SPRINT-CW", "CW", "ALLOW_AFTER_THREEQ", "CW", true, "NA Sprint Tools", false},
    {"ARRL-RR-CW", "CW", "PERBAND", "CW", false, "Rookie Roundup Tools", true},
    {"NA-SPRINT-SSB", "PH", "PERBAND", "PH", false, "NA Sprint Tools", false},
};
constexpr TSprintContest kOtherContest = {"", "PH", "PERBAND", "", false, "NA Sprint Tools", false};

// The first contest whose short name the given one contains, without regard to case.
const TSprintContest& ContestOfShortName(std::string_view shortName)
{
    for (const auto& c : kContests)
        if (!(kOlderBuild && c.Rookie) && ContainsText(shortName, c.ShortName)) return c;
    return kOtherContest;
}

std::string TwoDigitYear(int year)
{
    const int yy = ((year % 100) + 100) % 100;
    return std::string(1, static_cast<char>('0' + yy / 10)) + static_cast<char>('0' + yy % 10);
}

// A licence year is a rookie year in a year when it is that year or one of the two before.
bool IsRookieYear(std::string_view number, int year)
{
    if (number.size() != 2) return false;
    for (int back = 0; back < 3; ++back)
        if (number == TwoDigitYear(year - back)) return true;
    return false;
}

int YearOf(TDateTime when)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(when, y, m, d);
    return y;
}

// The year of a log line's date ("yyyy-mm-dd"); the clock's when the text holds none.
int YearOfDateText(std::string_view date)
{
    const int year = cfw::LeadingDigitsValue(date.substr(0, std::min<size_t>(4, date.size())));
    return year >= 1900 ? year : YearOf(NowLocal());
}

cfw::TModuleFrameOptions FrameOptions()
{
    cfw::TModuleFrameOptions o;
    o.MenuTitle = "NA Sprint Tools";
    o.LogItems = {"Op", "Radio", "Band", "Mode", "Date", "UTC", "MyNr", "His Call", "HisNr", "His Name", "His QTH"};
    o.FullLogItems = {"Op",       "Radio",  "KHz",      "Mode",    "Date",     "UTC",    "SentCall",
                      "SentNr",   "SentName", "SentSPC", "RcvdCall", "RcvdNr",  "RcvdName", "RcvdSPC"};
    o.FixLogItems = 7;
    o.FixFullLogItems = 10;
    o.MultiOperatorColumn = false;
    // The worked status is marked here; the multiplier keys are this module's own.
    o.CreditRule = cfw::crNothing;
    return o;
}

class TDashel : public cfw::TModuleFrame {
public:
    TDashel() : TModuleFrame(FrameOptions())
    {
        cfw::RegisterStatistics(
            dashel::StatisticsOptions([this](std::string_view call) { return Mults().ContinentOfCall(call); }, kOlderBuild));
    }

    const TSprintContest& Contest() const { return ContestOfShortName(Def().ContestShortName); }
    bool IsRookieContest() const { return Contest().Rookie; }

    // The rookie rule for a received number in a year: the sender or the received station is a rookie.
    bool RookieRuleAllows(std::string_view receivedNumber, int year) const
    {
        return senderIsRookie_ || IsRookieYear(receivedNumber, year);
    }
    void SetSenderStatus(std::string_view sentText, int year)
    {
        senderIsRookie_ = IsRookieContest() && IsRookieYear(cfw::ExtractMemberNumber(sentText), year);
    }

    // ---- items ----

    static std::string CallItem(std::string_view text) { return cfw::ExtractCallFromExchange(text, 12); }
    static std::string NumberItem(std::string_view text) { return cfw::ExtractMemberNumber(text); }
    std::string NameItem(std::string_view text) const { return ExtractName(text); }
    std::string QthItem(std::string_view text) const { return ExtractQth(text); }

    std::string MenuTitle() const override
    {
        if (!kOlderBuild) return Contest().MenuTitle;
        return SameText(Trim(Def().ContestShortName), "NCCC-SPRINT-CW") ? "NCCC Sprint Tools" : "NA Sprint Tools";
    }

    bool OpenRules(const std::string&) override
    {
        keys_.clear();
        debugShown_.clear();
        scoringLoggedQso_ = false;
        if (kOlderBuild) dst_ = cfw::ReadDstRules(cfw::ClientSettingsPath());
        // The tag file gives a number item the exchange-text fields; the sprints' number is a serial
        // number (ADIF's STX and SRX), while the Rookie Roundup's, the year first licensed, stays text.
        if (!IsRookieContest()) {
            auto& tags = Def().AdifTags;
            for (auto [item, tag] : {std::pair{kSentNumberTag, "STX"}, std::pair{kReceivedNumberTag, "SRX"}})
                if (item < tags.size()) tags[item].SetName(tag);
        }
        return true;
    }
    void CloseRules() override { keys_.clear(); }
    void ClearRuleScore() override
    {
        keys_.clear();
        scoringLoggedQso_ = false;
    }

    // ---- checks ----

    void NUMCHECKS(int32_t* count) override { Set(count, 4); }
    void CHECKNAMEATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        static const char* const names[] = {"Call", "Number", "Name", "QTH"};
        if (index >= 0 && index < 4) Put(buffer, length, names[index]);
    }
    void MULTCHECKINDEX(int32_t* index) override { Set(index, 3); }
    void PARSESTRTOCHECKATINDEX(int32_t check, char* text, char* buffer, int32_t length, uint8_t) override
    {
        const std::string t = Arg(text);
        switch (check) {
        case 0: Put(buffer, length, CallItem(t)); break;
        case 1: Put(buffer, length, NumberItem(t)); break;
        case 2: Put(buffer, length, NameItem(t)); break;
        case 3: Put(buffer, length, QthItem(t)); break;
        default: break;
        }
    }
    void PARSESTRTODUPECHECKCALL(char* text, char* buffer, int32_t length) override { Put(buffer, length, CallItem(Arg(text))); }
    void FORMDUPECHECKCALL(char* call, char*, char* buffer, int32_t length) override { Put(buffer, length, Arg(call)); }
    void PARSELOGSTRTODUPEINFO(char*, char* buffer, int32_t length) override { Put(buffer, length, ""); }

    void NUMMSGSYMBOLS(int32_t* count) override { Set(count, 2); }
    void MSGSYMBOLATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        Put(buffer, length, index == 0 ? "Rcvd Call" : (index == 1 ? "Sent Number" : ""));
    }
    void NUMMODES(int32_t* count) override { Set(count, 1); }
    void MODEATINDEX(int32_t, char* buffer, int32_t length) override { Put(buffer, length, Contest().Mode); }
    // Phone counts as phone; every other mode (RTTY too) is logged and counted as CW.
    int CountingModeCode(std::string_view mode) const override { return SameText(Trim(mode), "PH") ? cfw::mcPH : cfw::mcCW; }
    void GETDUPETYPE(char* buffer, int32_t length) override { Put(buffer, length, Contest().DupeType); }
    void SETDUPETYPE(char*) override {}
    void GETMULTTYPE(char* buffer, int32_t length) override { Put(buffer, length, "PERBAND"); }
    void GETSENTCALL(char* buffer) override
    {
        std::string call = Def().SentCall;
        std::erase(call, ' ');
        tovra::interfaces::PutText(buffer, 13, call);
    }

    // ---- sent exchange and serial numbers ----

    void UPDATESENTEXCHANGE(char* exchange) override { SetSenderStatus(Arg(exchange), YearOf(NowLocal())); }

    void VALIDATESENTEXCHANGE(char* exchange, uint8_t* ok) override
    {
        const std::string text = Arg(exchange);
        Set<uint8_t>(ok, 0);
        SetSenderStatus(text, YearOf(NowLocal()));
        if (NumberItem(text).empty() && text.find('^') == std::string::npos)
            return SayOnce("sent-number", "DEBUG:abuf=" + text + " does not contain a sequence number");
        if (NameItem(text).empty()) return SayOnce("sent-name", "DEBUG:abuf=" + text + " does not contain a name");
        if (QthItem(text).empty()) return SayOnce("sent-qth", "DEBUG:abuf=" + text + " does not contain a QTH");
        Set<uint8_t>(ok, 1);
    }

    // The number the next QSO sends: the host's push, else the one after the last logged.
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
        const std::string when =
            colon == std::string::npos ? std::string() : cfw::Bounded(cfw::TokenAt(sentText.substr(colon + 1), ":", 0), 15);
        const int year = YearOfDateText(when);

        const cfw::TContestDefinition& d = Def();
        const std::string ownCall = cfw::ExtractCallFromExchange(d.SentCall, 10);
        if (ownCall.empty()) return cfw::ShowFwMessage("LOGGING ABORTED: No call in sent exchange");
        std::string sentNumber = NumberItem(sent);
        if (sentNumber.empty() && sent.find('^') == std::string::npos)
            return cfw::ShowFwMessage("LOGGING ABORTED: No sequence in sent exchange");
        // "^" goes out as the serial number it stands for, and the log keeps that number.
        if (sentNumber.empty()) sentNumber = std::to_string(NextSerial());
        const std::string sentName = NameItem(sent);
        if (sentName.empty()) return cfw::ShowFwMessage("LOGGING ABORTED: No Name in sent exchange");
        const std::string sentQth = QthItem(sent);
        if (sentQth.empty()) return cfw::ShowFwMessage("LOGGING ABORTED: No QTH in sent exchange");
        senderIsRookie_ = IsRookieContest() && IsRookieYear(sentNumber, year);

        const std::string received = Arg(entry);
        const std::string call = CallItem(received);
        if (call.empty()) return cfw::ShowFwMessage("LOGGING ABORTED: No call in received exchange");
        // "^" stands only for the number this station sends: a received exchange needs its number.
        const std::string number = NumberItem(received);
        if (number.empty()) return cfw::ShowFwMessage("LOGGING ABORTED: No sequence in received exchange");
        const std::string name = NameItem(received);
        if (name.empty()) return cfw::ShowFwMessage("LOGGING ABORTED: No Name in received exchange");
        const std::string qth = QthItem(received);
        if (qth.empty()) return cfw::ShowFwMessage("LOGGING ABORTED: No QTH in received exchange");

        if (!dupe && (!IsRookieContest() || RookieRuleAllows(number, year)))
            MarkMult(d.LogRadio, qth, d.PhoneFlag, d.Band);

        const std::string khz = std::to_string(d.FrequencyKhz);
        const std::string line = UpperCase("QSO:" + std::to_string(d.QsoIdCounter) + d.OperatorPosition + " " +
                                           d.OperatorId + (d.LogRadio == 0 ? " Left " : " Right ") +
                                           (khz.size() == 4 ? " " : "") + khz + (d.PhoneFlag ? " PH " : " CW ") + when +
                                           " " + ownCall + " " + sentNumber + " " + sentName + " " + sentQth + " " + call +
                                           " " + number + " " + name + " " + qth);
        Put(logLine, length, line);
        Put(networkMessage, length, ";LOG_" + line);
        Put(csvLine, length,
            UpperCase(std::to_string(d.Band) + (d.PhoneFlag ? ",PH," : ",CW,") + call + "," + number + " " + name + " " + qth));

        ++Def().QsoIdCounter;
        // This QSO sent the number offered before it, so the next one is offered without a push.
        Def().QsoNumber = NextSerial() + 1;
        Def().LastLoggedNumber = Def().QsoNumber;
        scoringLoggedQso_ = true;
        Set<uint8_t>(ok, 1);
        Set(count, 1);
    }

    // ---- the log's lines ----

    void LOGVIEWTORESTARTLINE(char* logLine, char* buffer, int32_t length) override
    {
        Put(buffer, length, "");
        const std::string line = Arg(logLine);
        if (line.find("QSO:") == std::string::npos) return;
        const cfw::TLogWords w(line);
        const std::string band = std::to_string(cfw::BandOfFrequency(cfw::LeadingDigitsValue(w(5))));
        Put(buffer, length,
            w(4) + "," + band + "," + w(6) + "," + cfw::Bounded(w(13), 12) + "," + cfw::Bounded(w(14), 4) + " " +
                cfw::Bounded(w(15), 20) + " " + cfw::Bounded(Trim(w(16)), 7));
        // The record's multiplier is marked next under the rookie status of this line's own QSO.
        replayYear_ = YearOfDateText(w(7));
        senderIsRookie_ = IsRookieContest() && IsRookieYear(w(10), replayYear_);
    }

    static std::string RightAligned(std::string word, size_t width)
    {
        word = word.substr(0, std::min(word.size(), width));
        return std::string(width - word.size(), ' ') + word;
    }

    void LOGVIEWTOCABRILLOLINE(char* logLine, char* buffer, int32_t length) override
    {
        Put(buffer, length, "");
        const std::string line = Arg(logLine);
        if (line.find("QSO:") == std::string::npos) return;
        const cfw::TLogWords w(line);
        using cfw::CabrilloColumn;
        Put(buffer, length,
            "QSO: " + cfw::CabrilloFrequency(w(5)) + " " + w(6) + " " + w(7) + " " + w(8) + " " + CabrilloColumn(w(9), 10, 10) +
                RightAligned(w(10), 5) + " " + CabrilloColumn(w(11), 20, 10) + " " + CabrilloColumn(w(12), 3, 3) + " " +
                CabrilloColumn(w(13), 10, 10) + RightAligned(w(14), 5) + " " + CabrilloColumn(w(15), 20, 10) + " " +
                CabrilloColumn(w(16), 7, 7) + " ");
    }

    // ---- multipliers ----

    void MarkMult(int radio, const std::string& qth, int phone, int band)
    {
        // A band or mode the contest lacks counts no multiplier, as it scores no points.
        if (!Mults().IsOpen() || !Mults().IsContestBand(band) || !Mults().IsContestMode(phone ? "PH" : "CW")) return;
        const std::string name = Trim(qth);
        cfw::TPrimaryMult* mult = Mults().Model().ActiveMultList.Find(name);
        if (!mult) return;
        mult->MarkWorked(radio, band, phone);
        if (SameText(name, "DX") && !Contest().DxCounts) return;
        std::string key = cfw::Bounded(name, 12);
        if (Mults().MultType() == cfw::mtPerBand) key = cfw::Bounded(key + "_" + std::to_string(band), 12);
        keys_.insert(UpperCase(key));
    }

    void STRHASNEWMULT(char* text, char* mode, int32_t band, uint8_t* isNew) override
    {
        const std::string t = Arg(text);
        Set<uint8_t>(isNew, 0);
        if (IsRookieContest() && !RookieRuleAllows(NumberItem(t), YearOf(NowLocal()))) return;
        const std::string qth = QthItem(t);
        if (qth.size() > 1 && Mults().IsOpen() && Mults().IsContestBand(band) && CountsMode(Arg(mode)))
            Set<uint8_t>(isNew, Mults().Model().StrHasNewMult(qth, Arg(mode), band));
    }

    void MARKMULTWORKED(char* text, char* mode, int32_t band) override
    {
        const std::string t = Arg(text);
        if (IsRookieContest() && !RookieRuleAllows(NumberItem(t), YearOf(NowLocal()))) return;
        const std::string qth = QthItem(t);
        if (qth.empty()) return cfw::ShowFwMessage("No valid mult found in exchange -- logging aborted");
        MarkMult(Def().LogRadio, qth, CountingModeCode(Arg(mode)) == cfw::mcPH ? 1 : 0, band);
    }

    void MARKMULTFROMCSV(char* record) override
    {
        const std::string text = Arg(record);
        const cfw::TWorkedRecord r = cfw::ReadWorkedRecord(text);
        const std::string qth = QthItem(r.Field(4));
        if (qth.empty()) return cfw::ShowFwMessage("No mult found in exchange " + text);
        const int year = replayYear_ > 0 ? replayYear_ : YearOf(NowLocal());
        if (IsRookieContest() && !RookieRuleAllows(NumberItem(r.Field(4)), year)) return;
        MarkMult(r.Radio, qth, CountingModeCode(r.Field(2)) == cfw::mcPH ? 1 : 0, r.Band);
    }

    int KeyCount() const { return static_cast<int>(keys_.size()); }

    void GETMULTCOUNT(int32_t* count) override { Set(count, *Contest().ShortName ? KeyCount() : 0); }
    void GETMULTCOUNTONMODE(char*, int32_t* count) override { Set(count, KeyCount()); }
    void GETMULTCOUNTONBANDMODE(int32_t band, char*, int32_t* count) override
    {
        if (Mults().MultType() != cfw::mtPerBand) return Set(count, -1);
        const std::string key = "_" + std::to_string(band);
        int n = 0;
        for (const auto& k : keys_)
            if (k.find(key) != std::string::npos) ++n;
        Set(count, n == 0 ? -1 : n);
    }
    void GETMULTWORKEDATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        auto it = keys_.begin();
        if (index < 0 || index >= KeyCount()) return Put(buffer, length, "");
        std::advance(it, index);
        Put(buffer, length, *it);
    }

    // ---- scoring ----

    void ADDQSOPOINTS(char*, char* band, char* mode, uint8_t dupe) override
    {
        // Points that follow a QSO just logged are live; any others replay the log, which says nothing.
        const bool live = std::exchange(scoringLoggedQso_, false);
        if (dupe || !CountsMode(Arg(mode))) return;
        const int index = Bands().BandIndexOfName(Trim(Arg(band)));
        if (index < 0) {
            if (live) SayOnce("band", "DEBUG:Attempting to log QSO on invalid band - check frequency");
            return;
        }
        Bands().CountQsoOnBand(index, SameText(Arg(mode), "PH") ? 1 : 0);
    }

    void GETTOTALSCORE(int32_t* score) override
    {
        int32_t mults = 0;
        GETMULTCOUNT(&mults);
        const std::string mode = Contest().PointsMode;
        const int points = mode.empty() ? 0 : Bands().TotalQsoPointsOnMode(mode);
        Set(score, static_cast<int32_t>(static_cast<int64_t>(mults) * points));
    }

    // ---- ADIF ----

    // STATE and MY_STATE hold a US state or a Canadian province; a DX or other country's QTH is no
    // such subdivision and is left out.
    void PROCESSADIFEXPORT(void) override
    {
        cfw::ProcessAdifExport(NormalizePath(Def().LogFile), Def().AdifTags,
                               [](std::string_view tag, std::string_view value) -> std::optional<cfw::TAdifField> {
                                   if ((SameText(tag, "STATE") || SameText(tag, "MY_STATE")) && !cfw::IsAdifStateCode(value))
                                       return cfw::TAdifField{"", std::string(value)};
                                   return std::nullopt;
                               });
    }

    // ---- countdown ----

    // The start the countdown counts to, with the framework's daylight-saving correction: the newer
    // build holds no rules, so the start is never moved; the older one corrects it by the rules of the
    // client settings file. 0 without a start rule.
    TDateTime CountdownTarget() const
    {
        const std::string rule = Trim(Def().ContestStart);
        if (rule.empty()) return TDateTime{};
        const cfw::TContestStart start(rule);
        return start.HasDate() ? start.NextCountdownRunning(NowUtc(), dst_) : TDateTime{};
    }

    void SHOWCOUNTDOWN(void) override { cfw::ShowCountdownTo(CountdownTarget(), Def().CenteredForms); }

    // The About box's right click counts down to the same corrected start as the countdown.
    void PROCESSMENUITEM(char* caption, char* buffer1, char* buffer2, char* buffer3, char* buffer4, char* buffer5,
                         int32_t* code) override
    {
        if (Arg(caption).find("About") == std::string::npos)
            return TModuleFrame::PROCESSMENUITEM(caption, buffer1, buffer2, buffer3, buffer4, buffer5, code);
        for (char* b : {buffer1, buffer2, buffer3, buffer4, buffer5}) Put(b, 11, "");
        Set(code, 0);
        const cfw::TContestDefinition& d = Def();
        cfw::TAboutContent content;
        content.ContestName = d.ContestName;
        content.ModuleFile = d.ModuleFile;
        content.Sponsor = d.Sponsor;
        content.SponsorLogoFile = d.SponsorLogoFile;
        content.RulesLink = d.Urls[0];
        content.NextRunning = CountdownTarget();
        content.Rect = d.CenteredForms;
        cfw::ShowAboutForm(content);
    }

private:
    // The full log items after "KHz" that hold the sent and the received number.
    static constexpr size_t kSentNumberTag = 5, kReceivedNumberTag = 9;

    // Each kind of developer text once per opening.
    void SayOnce(const std::string& kind, const std::string& text)
    {
        if (debugShown_.insert(kind).second) cfw::ShowFwMessage(text);
    }

    std::set<std::string> debugShown_;
    bool scoringLoggedQso_ = false;
    cfw::TDstRules dst_;  // none in the newer build
    std::set<std::string> keys_;
    bool senderIsRookie_ = false;
    int replayYear_ = 0;
};

}  // namespace

TOVRA_CONTEST_MODULE(TDashel)

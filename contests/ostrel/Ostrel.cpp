// Ostrel: the IARU HF championship. The exchange is a report and the ITU zone, a member society's
// headquarters abbreviation, or "AC", "R1", "R2", "R3" for the officials; zones, societies and officials
// count once per band whatever the mode, dupes per band and mode. A QSO with an HQ or official station,
// or within the own zone, is worth 1 point, else 3 on the own continent and 5 between continents; the
// score is the multipliers times the points of both modes.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contestframework/NameAndLocation.h"
#include "contestframework/NameExchange.h"
#include "contestframework/Selectstats.h"
#include "contestframework/SerialExchange.h"
#include "contests/ostrel/OstrelStatistics.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace {

constexpr int kClassLength = 10;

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

bool AllDigits(std::string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digits of a report read from right to left (579 reads 975).
int Reversed(std::string_view digits)
{
    int n = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) n = n * 10 + (*it - '0');
    return n;
}

// "579R" on CW, "59R" on phone: the digits read backwards lie in 111..995 or 11..95.
bool IsReportWord(std::string_view word, bool phone)
{
    const size_t digits = phone ? 2 : 3;
    if (word.size() != digits + 1 || (word.back() != 'R' && word.back() != 'r')) return false;
    const std::string_view d = word.substr(0, digits);
    if (!AllDigits(d)) return false;
    const int n = Reversed(d);
    return phone ? (n >= 11 && n <= 95) : (n >= 111 && n <= 995);
}

bool IsAdminCode(std::string_view word) { return SameText(word, "AC"); }
bool IsRegionCode(std::string_view word) { return SameText(word, "R1") || SameText(word, "R2") || SameText(word, "R3"); }
bool IsOfficialCode(std::string_view word) { return IsAdminCode(word) || IsRegionCode(word); }

using ostrel::IsZoneNumber;

// The six society abbreviations that two headquarters stations share, told apart by the call.
struct TSharedSociety {
    const char* Word;
    const char* FirstStart;
    const char* FirstName;
    const char* SecondStart;
    const char* SecondName;
};
constexpr std::array<TSharedSociety, 6> kSharedSocieties{{
    {"ARM", "3", "ARM-3A", "E", "ARM-ER"},
    {"CARS", "ZF", "CARS-ZF", "5B", "CARS-5B"},
    {"GARS", "Z", "GARS-ZB", "9", "GARS-9G"},
    {"MARS", "3", "MARS-3B", "V", "MARS-VP"},
    {"RCH", "HH", "RCH-HH", "HR", "RCH-HR"},
    {"RCP", "ZP", "RCP-ZP", "OA", "RCP-OA"},
}};

std::string ResolveSharedSociety(const std::string& word, const std::string& call)
{
    for (const auto& s : kSharedSocieties) {
        if (!SameText(word, s.Word)) continue;
        if (call.rfind(s.FirstStart, 0) == 0) return s.FirstName;
        if (call.rfind(s.SecondStart, 0) == 0) return s.SecondName;
        return word;
    }
    return word;
}

cfw::TModuleFrameOptions FrameOptions()
{
    cfw::TModuleFrameOptions o;
    o.MenuTitle = "IARU Tools";
    o.LogItems = {"Op", "Radio", "Band", "Mode", "Date", "UTC", "MyNr", "His Call", "His RST", "His Exch"};
    o.FullLogItems = {"Op",       "Radio",   "KHz",      "Mode",     "Date",    "UTC",
                      "SentCall", "SentRST", "SentExch", "RcvdCall", "RcvdRST", "RcvdExch"};
    o.FixLogItems = 7;
    o.FixFullLogItems = 9;
    o.CreditRule = cfw::crStatusPerBand;
    o.MultNameLength = kClassLength;
    return o;
}

cfw::TSerialExchangeOptions OstrelRules()
{
    cfw::TSerialExchangeOptions r;
    r.OwnContinentBeforeCall = -1;
    return r;
}

class TOstrel : public cfw::TSerialExchangeModule {
public:
    TOstrel() : TSerialExchangeModule(FrameOptions(), OstrelRules())
    {
        Mults().SetCreditRule(cfw::crStatusPerBand);
        Mults().SetOnlyLeadingEqualsRefusesAlias(true);
        cfw::RegisterStatistics(ostrel::StatisticsOptions([this](std::string_view call) { return ContinentOfCall(call); }));
    }

    // ---- exchange words ----

    bool IsHqName(std::string_view word) const
    {
        for (const auto& entry : hq_)
            if (SameText(entry, word)) return true;
        return false;
    }

    std::vector<std::string> Words(std::string_view text) const { return cfw::SplitTokens(cfw::StripAngleTags(text), " "); }

    // The report of a text: the received form without its "R", the sent form with it; the default
    // "599", or "59 " on phone.
    std::string ReportOf(std::string_view text, bool keepR) const
    {
        const bool phone = Def().PhoneFlag != 0;
        const auto words = Words(text);
        for (auto it = words.rbegin(); it != words.rend(); ++it)
            if (IsReportWord(*it, phone)) return keepR ? UpperCase(*it) : it->substr(0, it->size() - 1);
        return phone ? "59 " : "599";
    }

    // The last society, official designator or zone of the text in its logged form: shared society
    // names resolved by the call of the same text, a zone of one digit with a leading 0.
    std::string ExchangeOf(std::string_view text) const
    {
        const auto words = Words(text);
        for (auto it = words.rbegin(); it != words.rend(); ++it) {
            const std::string& w = *it;
            if (IsHqName(w)) return cfw::Bounded(ResolveSharedSociety(w, cfw::ExtractCallFromExchange(text, 12)), kClassLength);
            if (IsOfficialCode(w)) return w;
            if (IsZoneNumber(w)) return w.size() == 1 ? "0" + w : cfw::Bounded(w, kClassLength);
        }
        return "";
    }

    // The same word kinds as written, for a worked-station record that already holds the logged form.
    std::string FindExchangeWord(std::string_view text) const
    {
        const auto words = Words(text);
        for (auto it = words.rbegin(); it != words.rend(); ++it)
            if (IsHqName(*it) || IsOfficialCode(*it) || IsZoneNumber(*it)) return cfw::Bounded(*it, kClassLength);
        return "";
    }

    std::string ClassOf(const std::string& exchange) const
    {
        return IsHqName(exchange) ? std::string("HQ") : cfw::Bounded(exchange, kClassLength);
    }

    // ---- opening and closing ----

    bool OpenRules(const std::string& definitionFile) override
    {
        TSerialExchangeModule::OpenRules(definitionFile);
        sentClass_.clear();
        receivedClass_.clear();
        scoringLoggedQso_ = false;
        hq_.Clear();
        hq_.SetSorted(true);
        hq_.SetDuplicates(dupIgnore);
        TStringList lines;
        if (!lines.LoadFromFile(definitionFile)) return false;
        std::string value;
        for (const auto& line : lines)
            if (UpperCase(line).rfind("IARU_HQ_FILE", 0) == 0) {
                value = cfw::TokenAt(line, "=", 1);
                break;
            }
        const std::string written = ProgramFolder() + value;
        const std::string path = value.empty() ? std::string() : ConfinePath(ProgramFolder(), ProgramFolder() + "/" + value);
        if (path.empty() || !FileIsReadable(path) || !hq_.LoadFromFile(path)) {
            cfw::ShowFwMessage("HQ file is missing:" + written);
            return false;
        }
        return true;
    }

    // A replay after CLEARSCORE begins with no QSO just logged.
    void ClearRuleScore() override { scoringLoggedQso_ = false; }

    void CloseRules() override
    {
        hq_.Clear();
        sentClass_.clear();
        receivedClass_.clear();
    }

    // ---- checks ----

    void NUMCHECKS(int32_t* count) override { Set(count, 3); }

    void CHECKNAMEATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        static const char* const names[] = {"Call", "RS(T)", "Exchange"};
        if (index >= 0 && index < 3) Put(buffer, length, names[index]);
    }

    void MULTCHECKINDEX(int32_t* index) override { Set(index, 2); }

    void PARSESTRTOCHECKATINDEX(int32_t check, char* text, char* buffer, int32_t length, uint8_t) override
    {
        const std::string t = Arg(text);
        Put(buffer, length, "");
        switch (check) {
        case 0: Put(buffer, length, cfw::ExtractCallFromExchange(t, 12)); break;
        case 1: Put(buffer, length, ReportOf(t, true)); break;
        case 2: Put(buffer, length, ExchangeOf(t)); break;
        default: break;
        }
    }

    void PARSESTRTODUPECHECKCALL(char* text, char* buffer, int32_t length) override
    {
        Put(buffer, length, cfw::ExtractCallFromExchange(Arg(text), 12));
    }

    void FORMDUPECHECKCALL(char* call, char*, char* buffer, int32_t length) override { Put(buffer, length, Arg(call)); }

    void NUMMSGSYMBOLS(int32_t* count) override { Set(count, 1); }
    void MSGSYMBOLATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        Put(buffer, length, index == 0 ? "Rcvd Call" : "");
    }

    void NUMMODES(int32_t* count) override { Set(count, Def().OperatorClass.find("-ONLY") != std::string::npos ? 1 : 2); }
    void MODEATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        const std::string& c = Def().OperatorClass;
        if (c.find("CW-ONLY") != std::string::npos) return Put(buffer, length, "CW");
        if (c.find("PH-ONLY") != std::string::npos) return Put(buffer, length, "PH");
        Put(buffer, length, index == 1 ? "PH" : "CW");
    }

    void GETDUPETYPE(char* buffer, int32_t length) override { Put(buffer, length, "PERBANDMODE"); }
    void SETDUPETYPE(char*) override {}
    void GETMULTTYPE(char* buffer, int32_t length) override { Put(buffer, length, "PERBAND"); }

    // ---- sent exchange and serial numbers ----

    void UPDATESENTEXCHANGE(char* exchange) override { sentClass_ = ClassOf(ExchangeOf(Arg(exchange))); }

    void VALIDATESENTEXCHANGE(char* exchange, uint8_t* ok) override
    {
        const bool has = !ExchangeOf(Arg(exchange)).empty();
        Set<uint8_t>(ok, has ? 1 : 0);
        if (!has) cfw::ShowFwMessage("String does not contain Society, or Admin, or Region, or Zone");
    }

    void GETNEXTSERIALNUMBER(uint8_t, char*, int32_t* number) override
    {
        if (Def().QsoIdCounter < 1) Def().QsoIdCounter = 1;
        Set(number, 0);
    }

    void UPDATEQSONUM(int32_t) override { Def().QsoNumber = 0; }

    // ---- logging ----

    void LOGQSO(char* stamp, char* entry, char* logLine, char* csvLine, char* networkMessage, uint8_t noMark,
                uint8_t* ok, int32_t length, uint8_t, int32_t* count, int32_t) override
    {
        Set<uint8_t>(ok, 0);
        Set(count, 0);
        for (char* b : {logLine, csvLine, networkMessage}) Put(b, length, "");

        const std::string sentText = Arg(stamp);
        const size_t colon = sentText.find(':');
        const std::string sent = cfw::Bounded(sentText.substr(0, colon), 100) + " ";
        const std::string when = colon == std::string::npos ? std::string() : cfw::Bounded(sentText.substr(colon + 1), 15);

        const cfw::TContestDefinition& d = Def();
        const std::string sentCall = cfw::ExtractCallFromExchange(d.SentCall, 10);
        if (sentCall.empty()) return cfw::ShowFwMessage("LOGGING ABORTED: No call in sent exchange");
        const std::string sentExchange = ExchangeOf(sent);
        if (sentExchange.empty()) return cfw::ShowFwMessage("LOGGING ABORTED: No valid exchange info in sent exchange");
        const std::string sentPart = sentCall + " " + ReportOf(sent, true) + " " + sentExchange + " ";

        const std::string received = Arg(entry);
        const std::string call = cfw::ExtractCallFromExchange(received, 12);
        if (call.empty()) return cfw::ShowFwMessage("LOGGING ABORTED: No call in received exchange");
        const std::string exchange = ExchangeOf(received);
        if (exchange.empty()) return cfw::ShowFwMessage("LOGGING ABORTED: No valid exchange info in received exchange");
        const std::string report = ReportOf(received, false);
        const std::string receivedPart = call + " " + report + " " + exchange + " ";

        sentClass_ = ClassOf(sentExchange);
        receivedClass_ = ClassOf(exchange);
        // An RTTY QSO says RY, so the replay of its line scores it as it was scored live: no points,
        // and no zone or society, since the championship runs on CW and phone only.
        const std::string mode = LoggedMode();
        if (!noMark && CountsMode(mode)) Mults().MarkMultWorked(d.LogRadio, exchange, d.PhoneFlag, d.Band);
        const std::string khz = std::to_string(d.FrequencyKhz);
        const std::string line = UpperCase("QSO:" + std::to_string(d.QsoIdCounter) + d.OperatorPosition + " " +
                                           d.OperatorId + (d.LogRadio == 0 ? " Left " : " Right ") +
                                           (khz.size() == 4 ? " " : "") + khz + " " + mode + " " + when + " " +
                                           sentPart + " " + receivedPart);
        Put(logLine, length, line);
        Put(networkMessage, length, ";LOG_" + line);
        Put(csvLine, length,
            UpperCase(std::to_string(d.Band) + "," + mode + "," + call + "," + report + " " + exchange + " "));

        ++Def().QsoIdCounter;
        ++Def().QsoNumber;
        Def().LastLoggedNumber = Def().QsoNumber;
        scoringLoggedQso_ = true;
        Set<uint8_t>(ok, 1);
        Set(count, 1);
    }

    // The mode word of the log line: "PH", "RY" for RTTY, "CW" for any other mode.

    std::string LoggedMode() const
    {
        if (Def().PhoneFlag) return "PH";
        return SameText(Def().LogMode, "RY") ? "RY" : "CW";
    }

    // ---- the log's lines ----

    void LOGVIEWTORESTARTLINE(char* logLine, char* buffer, int32_t length) override
    {
        Put(buffer, length, "");
        std::string line = Arg(logLine);
        if (line.find("QSO:") == std::string::npos) return;
        std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
        const cfw::TLogWords w(line);
        const std::string band = std::to_string(cfw::BandOfFrequency(cfw::LeadingDigitsValue(w(5))));
        Put(buffer, length,
            w(4) + "," + band + "," + w(6) + "," + cfw::Bounded(w(12), 12) + "," + cfw::Bounded(w(13), 4) + " " +
                cfw::Bounded(w(14), kClassLength));
        // The host scores the QSO right after this, with the line's own classes.
        receivedClass_ = ClassOf(w(14));
        if (!w(11).empty()) sentClass_ = ClassOf(w(11));
    }

    void LOGVIEWTOCABRILLOLINE(char* logLine, char* buffer, int32_t length) override
    {
        Put(buffer, length, "");
        std::string line = Arg(logLine);
        if (line.find("QSO:") == std::string::npos) return;
        std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
        const cfw::TLogWords w(line);
        const std::string received = w(14).substr(0, w(14).find('-'));
        using cfw::CabrilloColumn;
        Put(buffer, length,
            "QSO: " + cfw::CabrilloFrequency(w(5)) + " " + w(6) + " " + w(7) + " " + w(8) + " " +
                CabrilloColumn(w(9), 12, 13) + " " + CabrilloColumn(w(10), 3, 3) + " " + CabrilloColumn(w(11), 6, 6) +
                " " + CabrilloColumn(w(12), 10, 13) + " " + CabrilloColumn(w(13), 3, 3) + " " +
                CabrilloColumn(received, 6, 6));
    }

    void PARSELOGSTRTODUPEINFO(char* logLine, char* buffer, int32_t length) override
    {
        Put(buffer, length, "");
        const std::string line = Arg(logLine);
        const size_t at = line.find("QSO: ");
        if (at == std::string::npos) return;
        const auto words = cfw::SplitTokens(line.substr(at), " ");
        auto word = [&](size_t n) { return n < words.size() ? words[n] : std::string(); };
        Put(buffer, length, word(1) + "," + word(2) + "," + word(8) + "," + word(10));
    }

    // ---- multipliers ----

    void STRHASNEWMULT(char* exchange, char* mode, int32_t band, uint8_t* isNew) override
    {
        const std::string mult = ExchangeOf(Arg(exchange));
        Set<uint8_t>(isNew, mult.empty() || !CountsMode(Arg(mode)) ? 0 : Mults().StrHasNewMult(mult, Arg(mode), band));
    }

    void MARKMULTWORKED(char* exchange, char* mode, int32_t band) override
    {
        const std::string mult = ExchangeOf(Arg(exchange));
        if (!mult.empty() && CountsMode(Arg(mode)))
            Mults().MarkMultWorked(Def().LogRadio, mult, SameText(Arg(mode), "CW") ? 0 : 1, band);
    }

    void MARKMULTFROMCSV(char* record) override
    {
        std::string text = Arg(record);
        std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
        const cfw::TWorkedRecord r = cfw::ReadWorkedRecord(text);
        const std::string mult = FindExchangeWord(r.Field(4));
        // Marked on the mode the live QSO was marked on: phone only for a phone QSO.
        if (!mult.empty() && CountsMode(r.Field(2)))
            Mults().MarkMultWorked(r.Radio, mult, SameText(r.Field(2), "PH") ? 1 : 0, r.Band);
    }

    // The multipliers count per band whatever the mode: a band's multipliers for each of its modes, and
    // every multiplier for each mode's total (the frame's answer).
    void GETMULTCOUNTONBANDMODE(int32_t band, char* mode, int32_t* count) override
    {
        Set(count, Mults().MultCountOnBandMode(band, Arg(mode)));
    }

    // ---- scoring ----

    // The continent code of a call: that of its prefix (-1 for a prefix on no known continent), 0 when
    // no prefix matches.
    int ContinentOfCall(std::string_view call) const
    {
        std::string primary;
        if (!FindPrimaryPrefix(call, primary)) return 0;
        const int code = ContinentOfPrimary(primary);
        return code >= 1 && code <= 6 ? code : -1;
    }

    static bool IsOfficialClass(const std::string& c) { return SameText(c, "HQ") || IsOfficialCode(c); }

    // 0 with an HQ or official station, 1 in the same zone, 2 on the own continent, 3 between
    // continents; 4 more on phone.
    int PointCategory(std::string_view call, bool phone) const
    {
        int category = 3;
        if (IsOfficialClass(sentClass_) || IsOfficialClass(receivedClass_)) category = 0;
        else if (SameText(sentClass_, receivedClass_)) category = 1;
        else if (ContinentOfCall(call) == ContinentOfCall(Def().OwnCall)) category = 2;
        return phone ? category + 4 : category;
    }

    static int PointsOfCategory(int category)
    {
        static const int points[] = {1, 1, 3, 5};
        return category >= 0 && category < 8 ? points[category % 4] : 0;
    }

    void ADDQSOPOINTS(char* entry, char* band, char* mode, uint8_t dupe) override
    {
        const bool live = std::exchange(scoringLoggedQso_, false);
        const std::string m = Arg(mode);
        if (dupe || !CountsMode(m)) return;
        const int index = Bands().BandIndexOfName(Trim(Arg(band)));
        const int category = PointCategory(Trim(Arg(entry)), SameText(m, "PH"));
        if (index < 0) {
            // Only the points of a QSO just logged tell it; the replay of the log says nothing.
            if (live) ShowDebugOnce("band", "DEBUG:Attempting to log QSO on invalid band - check frequency");
            return;
        }
        Bands().CountQsoOnBand(index, category >= 4 ? 1 : 0, PointsOfCategory(category));
    }

    void GETTOTALSCORE(int32_t* score) override
    {
        int32_t mults = 0, cw = 0, ph = 0;
        GETMULTCOUNT(&mults);
        GETCWPOINTS(&cw);
        GETPHPOINTS(&ph);
        Set(score, static_cast<int32_t>(static_cast<int64_t>(mults) * (cw + ph)));
    }

private:
    TStringList hq_;
    std::string sentClass_, receivedClass_;
    bool scoringLoggedQso_ = false;  // the next points are those of the QSO just logged
};

}  // namespace

TOVRA_CONTEST_MODULE(TOstrel)

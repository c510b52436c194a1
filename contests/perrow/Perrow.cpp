// Perrow: the CWops tests. The exchange is a name and a member number, or a location from a
// non-member, or CWA; the open variant (a contest name holding "Open") takes a serial number instead.
// Every worked call is one multiplier for the whole contest; the score is calls times CW points.
#include <algorithm>

#include "contestframework/CallSigns.h"
#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/NameAndLocation.h"
#include "contestframework/NameExchange.h"
#include "contestframework/Selectstats.h"
#include "platform/core/TextUtil.h"

namespace {

constexpr size_t kNpos = std::string::npos;

cfw::TModuleFrameOptions FrameOptions()
{
    cfw::TModuleFrameOptions o;
    o.MenuTitle = "CWOps Tools";
    o.LogItems = {"Op", "Radio", "Band", "Mode", "Date", "UTC", "MyNr", "His Call", "HisNr", "His Name", "His QTH"};
    o.FullLogItems = {"Op",       "Radio",    "KHz",      "Mode",     "Date",     "UTC",
                      "SentCall", "SentName", "SentExch", "RcvdCall", "RcvdName", "RcvdExch"};
    o.FixLogItems = 7;
    o.FixFullLogItems = 9;
    o.MultiOperatorColumn = false;
    o.CreditRule = cfw::crNameTally;
    o.NameReading.NameNeedsVowel = true;
    o.NameReading.NotNames = {"CWA"};
    o.AboutOpensCountdown = false;
    o.AboutSponsorFontHeight = 24;
    return o;
}

cfw::TNameExchangeOptions RuleOptions()
{
    cfw::TNameExchangeOptions r;
    r.ThirdCheck = "MEM/SPC";
    r.NameText = "Name";
    r.ThirdText = "member number or SPC";
    r.NameLength = 10;
    r.ThirdLength = 10;
    r.RecordNameLength = 10;
    r.RecordThirdLength = 10;
    r.CaretIsSerial = true;
    r.CsvTrailingBlank = true;
    r.MessageSymbols = {"Rcvd Call", "Rcvd Name", "Sent Number"};
    return r;
}

std::vector<std::string> Words(std::string_view text) { return cfw::SplitTokens(cfw::StripAngleTags(text), " "); }

bool HasCwaMarker(std::string_view text) { return text.find(" CWA") != std::string_view::npos; }

class TPerrow : public cfw::TNameExchangeModule {
public:
    TPerrow() : TNameExchangeModule(FrameOptions(), RuleOptions())
    {
        // Worked calls are the multipliers; the bands of the report follow the contest name ("Open").
        cfw::RegisterStatistics(cfw::CallMultStatisticsOptions());
    }

    bool IsOpenVariant() const { return Def().ContestName.find("Open") != kNpos; }

    // The last word of one to four digits; "0" and "000" are no serial number.
    static std::string ExtractSerialNumber(std::string_view text)
    {
        const auto words = Words(text);
        for (auto it = words.rbegin(); it != words.rend(); ++it)
            if (it->size() <= 4 && cfw::IsAllDigits(*it)) return *it == "0" || *it == "000" ? std::string() : *it;
        return "";
    }

    // The last member number (digits, no leading zero), else the location the text names.
    std::string ExtractMemberOrSpc(std::string_view text) const
    {
        const auto words = Words(text);
        for (auto it = words.rbegin(); it != words.rend(); ++it)
            if (it->size() <= 10 && cfw::IsAllDigits(*it) && (*it)[0] != '0') return *it;
        return cfw::Bounded(Mults().FindMultInText(cfw::StripAngleTags(text)), 10);
    }

    std::string ReadName(std::string_view text) const override
    {
        if (!IsOpenVariant()) {
            const std::string name = TNameExchangeModule::ReadName(text);
            return name.empty() ? NameByTheOrder(text) : name;
        }
        const auto words = Words(text);
        for (auto it = words.rbegin(); it != words.rend(); ++it)
            if (cfw::IsAllLetters(*it) && !SameText(*it, "CWA")) return cfw::Bounded(*it, 10);
        return "";
    }

    // The exchange is the name and then the member number or location: a name word that another item
    // follows is the name even where it also names a location ("ED MA": ED is a country prefix too).
    std::string NameByTheOrder(std::string_view text) const
    {
        const std::string call = cfw::ExtractCallFromExchange(text, 12);
        const auto words = Words(text);
        for (size_t i = 0; i + 1 < words.size(); ++i) {
            if (SameText(words[i], call)) continue;
            std::string word = words[i];
            if (!cfw::IsAllLetters(word) || SameText(word, "CWA") || !cfw::IsNameWord(word)) return "";
            return ExtractMemberOrSpc(text).empty() ? "" : cfw::Bounded(word, 10);
        }
        return "";
    }

    // The sent number is read as the check reads it: in the open variant the serial number.
    std::string ReadThird(std::string_view text, bool sent) const override
    {
        if (sent && HasCwaMarker(text)) return "CWA";
        if (IsOpenVariant()) return cfw::Bounded(ExtractSerialNumber(text), 10);
        if (HasCwaMarker(text)) return "CWA";
        return ExtractMemberOrSpc(text);
    }

    // The multiplier of an exchange is its call, kept as long as logging keeps it.
    std::string MultOfExchange(std::string_view exchange) const override { return cfw::ExtractCallFromExchange(exchange, 12); }

    void CHECKNAMEATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        if (index == 2) tovra::interfaces::PutText(buffer, length, IsOpenVariant() ? "SEQNR" : "MEM/SPC");
        else TNameExchangeModule::CHECKNAMEATINDEX(index, buffer, length);
    }
    void LEADCHARONCHECKONE(char* buffer) override { tovra::interfaces::PutText(buffer, 1, " "); }
    void MODEATINDEX(int32_t, char* buffer, int32_t length) override { tovra::interfaces::PutText(buffer, length, "CW"); }

    void GETDUPETYPE(char* buffer, int32_t length) override
    {
        const std::string& name = Def().ContestShortName;
        const char* rule = SameText(name, "NCCC-SPRINT-CW")            ? "ALLOW_AFTER_ONEQ"
                           : SameText(name, "NCCC-INTERNET-SPRINT-CW") ? "ALLOW_AFTER_THREEQ"
                                                                        : "PERBAND";
        tovra::interfaces::PutText(buffer, length, rule);
    }
    void GETMULTTYPE(char* buffer, int32_t length) override { tovra::interfaces::PutText(buffer, length, "PERCALL"); }

    void STRHASNEWMULT(char* exchange, char* mode, int32_t band, uint8_t* isNew) override
    {
        if (!isNew) return;
        *isNew = 0;
        *isNew = Mults().StrHasNewMult(MultOfExchange(exchange ? exchange : ""), mode ? mode : "", band);
    }

    void MARKMULTFROMCSV(char* record) override
    {
        const std::string text = record ? record : "";
        const cfw::TWorkedRecord r = cfw::ReadWorkedRecord(text);
        if (r.Fields.size() < 4) return;
        const std::string call = cfw::ExtractCallFromExchange(r.Field(3), 12);
        if (call.empty()) {
            cfw::ShowFwMessage("No mult(call) found in exchange " + text);
            return;
        }
        MarkMult(r.Radio, call, r.PhoneFlag, r.Band);
    }

    void GETPHPOINTS(int32_t* points) override
    {
        if (points) *points = 0;
    }
    void GETTOTALSCORE(int32_t* score) override
    {
        int32_t points = 0;
        GETCWPOINTS(&points);
        if (score) *score = Mults().MultCount() * points;
    }

    // The host keeps the QSO number at the next QSO's number.
    void GETNEXTSERIALNUMBER(uint8_t, char*, int32_t* number) override
    {
        if (number) *number = Def().QsoNumber >= 1 ? Def().QsoNumber : 1;
    }

    void SHOWCOUNTDOWN(void) override
    {
        if (!IsOpenVariant()) {
            cfw::ShowFwMessage("Countdown is not yet available for this contest");
            return;
        }
        TNameExchangeModule::SHOWCOUNTDOWN();
    }

    void PARSELOGSTRTODUPEINFO(char* logLine, char* buffer, int32_t length) override
    {
        tovra::interfaces::PutText(buffer, std::min(length, 200), "");
        const std::string line = logLine ? logLine : "";
        if (line.find("QSO: ") == kNpos) return;
        // Frequency, mode, the received call, then its number and name as the Cabrillo line has them.
        const auto words = cfw::SplitTokens(line, " ");
        std::string info;
        for (size_t n : {2, 3, 9, 10, 11}) {
            if (n > words.size()) break;
            info += words[n - 1] + (n < 10 ? "," : " ");
        }
        tovra::interfaces::PutText(buffer, std::min(length, 200), info);
    }

protected:
    // The number follows the call's ten columns and comes before the name; a call that fills its
    // columns keeps one blank before the number, and numbers are never cut.
    std::string CabrilloLine(const cfw::TLogWords& w) const override
    {
        auto callColumn = [](const std::string& call) {
            return cfw::CabrilloColumn(call, 10, 10) + (call.size() >= 10 ? " " : "");
        };
        return "QSO: " + cfw::CabrilloFrequency(w(5)) + " " + w(6) + " " + w(7) + " " + w(8) + " " + callColumn(w(9)) +
               cfw::CabrilloColumn(w(11), kNpos, 4) + " " + cfw::CabrilloColumn(w(10), 10, 10) + " " +
               callColumn(w(12)) + cfw::CabrilloColumn(TrimRight(w(14)), kNpos, 4) + " " +
               cfw::CabrilloColumn(w(13), 10, 10);
    }
};

}  // namespace

TOVRA_CONTEST_MODULE(TPerrow)

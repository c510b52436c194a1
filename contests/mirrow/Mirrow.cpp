// Mirrow: the FOC QSO party. The exchange is a name and a member number; the module keeps no
// multipliers and tallies member QSOs (a call holding "FOC" or one of the member list) for its report.
// The party's rules count every station, member or not, once a band: the score is the CW QSO points.
#include <unordered_set>

#include "contestframework/FwMessages.h"
#include "contestframework/NameAndLocation.h"
#include "contestframework/NameExchange.h"
#include "contestframework/Selectstats.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace {

cfw::TModuleFrameOptions FrameOptions()
{
    cfw::TModuleFrameOptions o;
    o.MenuTitle = "Mirrow Tools";
    o.MenuItems = {"Prepare Statistics", "Prepare Mirrow Report"};
    // The member numbers stand where the locations are.
    o.FullLogItems[8] = "SentNR";
    o.FullLogItems[11] = "RcvdNR";
    o.CreditRule = cfw::crNothing;
    o.ReportInvalidBand = false;
    o.NameReading.NameNeedsVowel = true;
    return o;
}

cfw::TNameExchangeOptions RuleOptions()
{
    cfw::TNameExchangeOptions r;
    r.ThirdCheck = "RcvdNr";
    r.ThirdText = "number";
    r.ThirdLength = 4;
    r.CaretIsSerial = true;
    r.MarksMultipliers = false;
    return r;
}

class TMirrow : public cfw::TNameExchangeModule {
public:
    TMirrow() : TNameExchangeModule(FrameOptions(), RuleOptions())
    {
        cfw::TStatisticsOptions statistics = cfw::PartyStatisticsOptions();
        statistics.CallContinent = [this](std::string_view call) { return Mults().ContinentOfCall(call); };
        cfw::RegisterStatistics(std::move(statistics));
    }

    std::string ReadThird(std::string_view text, bool) const override { return cfw::ExtractMemberNumber(text); }

    bool OpenRules(const std::string& definitionFile) override
    {
        members_.clear();
        TStringList lines;
        lines.LoadFromFile(definitionFile);
        const std::string value = lines.Values("FOC_MEMBER_LIST_FILE");
        // The list is a file of the installation; a name leading elsewhere is treated as missing.
        const std::string path = ConfinePath(ProgramFolder(), ProgramFolder() + "/" + value);
        TStringList members;
        if (value.empty() || path.empty() || !members.LoadFromFile(path)) {
            WriteDiagnostic("DEBUG:MemberListFile does not exist");
            return true;
        }
        for (const auto& line : members) {
            const size_t start = line.find_first_not_of(',');
            if (start == std::string::npos) continue;
            const std::string call = Trim(line.substr(start, line.find(',', start) - start));
            if (!call.empty()) members_.insert(UpperCase(call));
        }
        return true;
    }

    void CloseRules() override { members_.clear(); }
    void ClearRuleScore() override { memberQsos_ = otherQsos_ = 0; }

    bool ProcessOwnMenuItem(const std::string& caption) override
    {
        if (caption.find("Prepare Mirrow Report") == std::string::npos) return false;
        cfw::ShowFwMessage("Mirrow Report TotalQSOs/Member QSOs=" + std::to_string(memberQsos_ + otherQsos_) + "/" +
                           std::to_string(memberQsos_));
        return true;
    }

    void MODEATINDEX(int32_t, char* buffer, int32_t length) override
    {
        tovra::interfaces::PutText(buffer, length, SameText(Def().ContestShortName, "Mirrow") ? "CW" : "PH");
    }
    void GETDUPETYPE(char* buffer, int32_t length) override { tovra::interfaces::PutText(buffer, length, "PERBAND"); }
    void GETMULTTYPE(char* buffer, int32_t length) override { tovra::interfaces::PutText(buffer, length, "PERBAND"); }

    // The contest counts QSOs on CW; anything but phone is counted there.
    void ADDQSOPOINTS(char* entry, char* band, char* mode, uint8_t dupe) override
    {
        if (dupe) return;
        char phone[] = "PH", cw[] = "CW";
        TNameExchangeModule::ADDQSOPOINTS(entry, band, SameText(mode ? mode : "", "PH") ? phone : cw, 0);
        const std::string call = entry ? entry : "";
        if (call.find("FOC") != std::string::npos || members_.count(UpperCase(call))) ++memberQsos_;
        else ++otherQsos_;
    }

    // No multipliers: the records are read and nothing is marked.
    void MARKMULTFROMCSV(char*) override {}

    // One point a CW QSO (the dupe rule keeps a station to once a band); there are no multipliers.
    void GETTOTALSCORE(int32_t* score) override
    {
        int32_t points = 0;
        GETCWPOINTS(&points);
        if (score) *score = points;
    }

private:
    std::unordered_set<std::string> members_;
    int memberQsos_ = 0;
    int otherQsos_ = 0;
};

}  // namespace

TOVRA_CONTEST_MODULE(TMirrow)

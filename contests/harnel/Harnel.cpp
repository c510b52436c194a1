// Harnel: the North American QSO Party. The exchange is a name and a location (state, province or
// country); each location counts once per band, and the score is the multipliers times the QSO points
// of the running the contest's short name names (HARNEL-CW or HARNEL-SSB).
#include "contestframework/FwMessages.h"
#include "contestframework/NameExchange.h"
#include "contestframework/Selectstats.h"
#include "platform/core/TextUtil.h"

namespace {

cfw::TModuleFrameOptions FrameOptions()
{
    cfw::TModuleFrameOptions o;
    o.MenuTitle = "Harnel Tools";
    o.CreditRule = cfw::crStatusPerBand;
    return o;
}

// Both running tests read the short name afresh on each call, so a changed contest name switches
// the mode, the multiplier count and the score at once; a name that fits neither running scores 0.
class THarnel : public cfw::TNameExchangeModule {
public:
    THarnel() : TNameExchangeModule(FrameOptions(), cfw::TNameExchangeOptions{})
    {
        cfw::TStatisticsOptions statistics = cfw::PartyStatisticsOptions();
        // The callback captures this and reads the module's own multiplier data, so it can only be
        // called while the module exists.
        statistics.CallContinent = [this](std::string_view call) { return Mults().ContinentOfCall(call); };
        cfw::RegisterStatistics(std::move(statistics));
    }

    std::string ReadThird(std::string_view text, bool) const override { return ExtractQth(text); }

    bool IsCwRunning() const { return Def().ContestShortName.find("HARNEL-CW") != std::string::npos; }
    bool IsPhoneRunning() const { return Def().ContestShortName.find("HARNEL-SSB") != std::string::npos; }

    // The index is ignored because a running has one mode; a name other than HARNEL-CW gives PH.
    void MODEATINDEX(int32_t, char* buffer, int32_t length) override
    {
        tovra::interfaces::PutText(buffer, length, SameText(Def().ContestShortName, "HARNEL-CW") ? "CW" : "PH");
    }
    void GETDUPETYPE(char* buffer, int32_t length) override { tovra::interfaces::PutText(buffer, length, "PERBAND"); }
    void GETMULTTYPE(char* buffer, int32_t length) override { tovra::interfaces::PutText(buffer, length, "PERBAND"); }

    void MARKMULTFROMCSV(char* record) override
    {
        const std::string text = record ? record : "";
        const cfw::TWorkedRecord r = cfw::ReadWorkedRecord(text);
        // Field 4 holds the name and location together: "RIGHT,20,CW,VE3XYZ,AL ON" has "AL ON"
        // there, which gives ON.
        const std::string qth = ExtractQth(r.Field(4));
        if (qth.empty()) {
            cfw::ShowFwMessage("No mult found in exchange " + text);
            return;
        }
        MarkMult(r.Radio, qth, r.PhoneFlag, r.Band);
    }

    void GETMULTCOUNT(int32_t* count) override
    {
        if (count) *count = IsCwRunning() || IsPhoneRunning() ? Mults().MultCount() : 0;
    }

    // Only the points of the running's own mode enter the product: 6 multipliers and 7 CW points
    // give 42. With neither running, both factors stay 0.
    void GETTOTALSCORE(int32_t* score) override
    {
        int32_t mults = 0, points = 0;
        GETMULTCOUNT(&mults);
        if (IsCwRunning()) GETCWPOINTS(&points);
        else if (IsPhoneRunning()) GETPHPOINTS(&points);
        if (score) *score = mults * points;
    }
};

}  // namespace

TOVRA_CONTEST_MODULE(THarnel)

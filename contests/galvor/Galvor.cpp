// Galvor: the memorial CW contest scored by prefixes. Call, RST and sequence number both ways, dupes
// per band; the QSO points follow the countries and continents of both stations and the band, and the
// score is the number of call prefixes worked times the CW QSO points.
#include <algorithm>
#include <string>

#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/SerialExchange.h"
#include "platform/core/TextUtil.h"

namespace {

std::string Arg(const char* text) { return text ? std::string(text) : std::string(); }

cfw::TModuleFrameOptions FrameOptions()
{
    cfw::TModuleFrameOptions o;
    o.MenuTitle = "WPX Tools";
    o.StatisticsMessage = "Prepare Statistics not yet implemented";
    o.LogItems = {"Op", "Radio", "Band", "Mode", "Date", "UTC", "MyRST", "MyNr", "His Call", "HisRST", "His Nr", "His Pfx"};
    o.FullLogItems = {"Op",       "Radio",   "KHz",     "Mode",     "Date",     "UTC", "SentCall", "SentRST",
                      "SentNo.",  "RcvdCall", "RcvdRST.", "RcvdNo.", "",         "",    "",         ""};
    o.FixLogItems = 8;
    o.FixFullLogItems = 12;
    o.CreditRule = cfw::crNameTally;
    return o;
}

cfw::TSerialExchangeOptions GalvorRules()
{
    cfw::TSerialExchangeOptions r;
    r.KeepOverriddenPrefixes = true;
    r.OwnContinentBeforeCall = -1;
    r.SerialFromQsoNumber = true;
    return r;
}

class TGalvor : public cfw::TSerialExchangeModule {
public:
    TGalvor() : TSerialExchangeModule(FrameOptions(), GalvorRules()) {}

    // The multiplier of an exchange is the prefix of its call; a prefix not yet worked is new.
    std::string MultOfExchange(std::string_view exchange) const override { return cfw::PrefixItem(exchange, 6); }

    // ---- the own station ----

    void OwnCallChanged() override
    {
        if (!PrefixDataLoaded()) return;
        std::string primary;
        const bool found = FindPrimaryPrefix(Def().OwnCall, primary);
        ownContinent_ = found ? ContinentOfPrimary(primary) : 0;
        ownPrimary_ = found ? cfw::Bounded(primary, 6) : std::string();
        if (!found) ShowDebugOnce("own-primary", "DEBUG:User's Primary prefix not found");
    }

    int OwnContinent() const { return ownContinent_; }

    // ---- scoring ----

    // 1 in the own country; else 2 both in North America, 1 on the same continent, 3 between
    // continents, doubled on every band but 10, 15 and 20 m.
    int QsoPoints(std::string_view call, std::string_view band) const
    {
        std::string primary;
        const bool found = FindPrimaryPrefix(call, primary);
        if (found && !ownPrimary_.empty() && SameText(primary, ownPrimary_)) return 1;
        const int continent = found ? ContinentOfPrimary(primary) : 0;
        const bool single = SameText(band, "10") || SameText(band, "15") || SameText(band, "20");
        const int points = continent == 1 && ownContinent_ == 1 ? 2 : (continent == ownContinent_ ? 1 : 3);
        return single ? points : 2 * points;
    }

    void ADDQSOPOINTS(char* entry, char* band, char* mode, uint8_t dupe) override
    {
        if (dupe || !CountsMode(Arg(mode))) return;
        const std::string text = Arg(entry);
        const std::string call = text.substr(0, text.find('_'));
        const std::string bandText = Trim(Arg(band));
        const int index = Bands().BandIndexOfName(bandText);
        if (index < 0) {
            ShowDebugOnce("band", "DEBUG:Attempting to log QSO on invalid band - check frequency");
            return;
        }
        const int points = QsoPoints(call, bandText);
        if (SameText(Arg(mode), "CW")) Bands().CountQsoOnBand(index, 0, points);
        else if (SameText(Arg(mode), "PH")) Bands().CountQsoOnBand(index, 1, points);
    }

    void GETTOTALSCORE(int32_t* score) override
    {
        int32_t mults = 0, points = 0;
        GETMULTCOUNT(&mults);
        GETCWPOINTS(&points);
        if (score) *score = mults * points;
    }

private:
    std::string ownPrimary_;
    int ownContinent_ = GalvorRules().OwnContinentBeforeCall;
};

}  // namespace

TOVRA_CONTEST_MODULE(TGalvor)

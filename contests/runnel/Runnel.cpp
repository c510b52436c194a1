// Runnel: the FOC marathon. Call, RST and sequence number both ways, dupes per band; the score is the
// QSO points (2 with the club station), 5 for every continent and 2 for every country worked, and a
// bonus for every station worked on five and on six or more bands. The call prefixes are counted and
// shown but take no part in the score.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contestframework/SerialExchange.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace {

// Compared as a whole call without regard to case, so a call with anything added to it does not
// count as the club station.
constexpr const char* kClubCall = "G4FOC";
// The report looks these names up in continents_, so they must be spelled as ContinentName spells
// them; otherwise a worked continent would still be listed as available. Their order is the order
// in the report.
constexpr const char* kContinentOrder[] = {"AF", "AS", "EU", "NA", "OC", "SA"};

// Turns a null pointer from the host into an empty text, since a std::string must not be built
// from null.
std::string Arg(const char* text) { return text ? std::string(text) : std::string(); }

// A negative length becomes 0, and one above 500 is cut to 500.
void Put(char* buffer, int32_t length, std::string_view text)
{
    tovra::interfaces::PutText(buffer, std::clamp<int32_t>(length, 0, 500), text);
}

cfw::TModuleFrameOptions FrameOptions()
{
    cfw::TModuleFrameOptions o;
    o.MenuTitle = "FOC Tools";
    o.StatisticsMessage = "Prepare Statistics not yet implemented";
    o.LogItems = {"Op", "Radio", "Band", "Mode", "Date", "UTC", "MyRST", "MyNr", "His Call", "HisRST", "His Nr", "His Pfx"};
    // The list has sixteen titles, of which the last four are blank; FixFullLogItems equals the
    // twelve named ones.
    o.FullLogItems = {"Op",       "Radio",   "KHz",     "Mode",     "Date",     "UTC", "SentCall", "SentRST",
                      "SentNo.",  "RcvdCall", "RcvdRST.", "RcvdNo.", "",         "",    "",         ""};
    o.FixLogItems = 8;
    o.FixFullLogItems = 12;
    o.CreditRule = cfw::crNameTally;
    return o;
}

// A station worked and the bands (metres) it was worked on.
struct TStationStat {
    // Spelled as in the first QSO; lookups go through the upper-case key in stationIndex_.
    std::string Call;
    // A set, so a second QSO on the same band adds nothing to the bonus.
    std::set<std::string> Bands;
};

// ADDQSOPOINTS fills the module's own sets and station records, GETTOTALSCORE adds them up, and
// NUMSCOREADJUSTMENTS turns them into report lines.
class TRunnel : public cfw::TSerialExchangeModule {
public:
    TRunnel() : TSerialExchangeModule(FrameOptions(), cfw::TSerialExchangeOptions{}) {}

    bool IsClub(std::string_view call) const { return SameText(call, kClubCall); }

    // The country of a call (its primary prefix with a record); "" with one message when not found.
    std::string CallPrimaryPrefix(std::string_view call)
    {
        std::string primary;
        if (!FindPrimaryPrefix(call, primary)) {
            ShowDebugOnce("prefix", "DEBUG:Prefix not found for " + std::string(call));
            return "";
        }
        // A prefix that is found but has no record also gives "", this time without a message from
        // here. The upper case matches countries_, so both sets can be compared.
        return Mults().Prefixes().PrimaryPrefixIndex(primary) < 0 ? std::string() : UpperCase(primary);
    }

    // ---- opening and closing ----

    bool OpenRules(const std::string& definitionFile) override
    {
        TSerialExchangeModule::OpenRules(definitionFile);
        ClearRuleScore();
        // Cleared here because ClearRuleScore leaves it alone: the members belong to the
        // definition, not to the score.
        members_.clear();
        return ReadMemberCountries(definitionFile);
    }

    // Reads the member calls but keeps just their countries, since the report names countries
    // still to be worked. Returns false when the member file cannot be found or read.
    bool ReadMemberCountries(const std::string& definitionFile)
    {
        TStringList lines;
        if (!lines.LoadFromFile(definitionFile)) return false;
        std::string value;
        for (const auto& line : lines)
            if (UpperCase(line).rfind("FOC_MEMBER_FILE", 0) == 0) {
                // The first matching line decides; later ones are not looked at.
                value = cfw::TokenAt(line, "=", 1);
                break;
            }
        // A missing entry, an empty value and an empty result of ConfinePath all end in the same
        // message below.
        const std::string path = value.empty() ? std::string() : ConfinePath(ProgramFolder(), ProgramFolder() + "/" + value);
        if (path.empty() || !FileIsReadable(path)) {
            cfw::ShowFwMessage("DEBUG:Can't find FOC Member File =" + ProgramFolder() + value);
            return false;
        }
        TStringList members;
        members.SetSorted(true);
        members.SetDuplicates(dupIgnore);
        members.LoadFromFile(path);
        for (const auto& line : members) {
            // Takes the text before the first comma: "K1ABC,BOB" gives "K1ABC". Without a comma
            // find returns npos, and min then picks the length of the line, so the whole line is
            // the call.
            const std::string call = Trim(cfw::Bounded(line, 30).substr(0, std::min(line.size(), line.find(','))));
            if (call.empty()) continue;
            const std::string country = CallPrimaryPrefix(call);
            if (!country.empty()) members_.insert(country);
        }
        return true;
    }

    void CloseRules() override
    {
        ClearRuleScore();
        members_.clear();
    }

    // These must be emptied together: stationIndex_ and nearBonus_ hold positions in stations_,
    // and bandBonus_ is the sum over its records.
    void ClearRuleScore() override
    {
        stations_.clear();
        stationIndex_.clear();
        nearBonus_.clear();
        continents_.clear();
        countries_.clear();
        bandBonus_ = 0;
    }

    // ---- the station records ----

    // The bonus a station's band count brings: 5 bands 10, 6 or more 15 (the club station double).
    int StationBonus(const TStationStat& s) const
    {
        // This is the station's whole bonus and not the gain of its last band, so callers must
        // take off the old value before adding the new one.
        const size_t n = s.Bands.size();
        const int bonus = n >= 6 ? 15 : (n == 5 ? 10 : 0);
        return IsClub(s.Call) ? 2 * bonus : bonus;
    }

    // Band texts are metres before they enter a station's list ("14025" kHz is "20").
    static std::string BandInMetres(std::string_view band)
    {
        // Numbers up to 160, the longest band in metres, are taken as metres already; larger ones
        // are kHz. "40" stays "40".
        const int n = cfw::LeadingDigitsValue(Trim(band));
        return std::to_string(n <= 160 ? n : cfw::BandOfFrequency(n));
    }

    // Keeps bandBonus_ current by replacing the station's old bonus with its new one. The fifth
    // band changes it by -0 +10, the sixth by -10 +15, and a seventh or a repeated band leaves it
    // as it was.
    void AddStationBand(const std::string& call, const std::string& band)
    {
        const std::string key = UpperCase(call);
        auto it = stationIndex_.find(key);
        if (it == stationIndex_.end()) {
            // The size before push_back is the position the new record is about to get, so this
            // line must stay ahead of the next.
            it = stationIndex_.emplace(key, stations_.size()).first;
            stations_.push_back({call, {}});
        }
        // The reference is taken after push_back, which may move the records and would leave an
        // earlier reference dangling.
        TStationStat& s = stations_[it->second];
        bandBonus_ -= StationBonus(s);
        s.Bands.insert(BandInMetres(band));
        bandBonus_ += StationBonus(s);
        // The report names only stations with four or more bands: kept aside, so that it never walks
        // every station worked.
        if (s.Bands.size() >= 4) nearBonus_.insert(it->second);
    }

    // Rebuilds the station records from the log file. Counting the same QSOs again through
    // ADDQSOPOINTS does not raise the band bonus, because the bands are sets.
    void SETLOGFILENAME(char* path, uint8_t* ok) override
    {
        TModuleFrame::SETLOGFILENAME(path, ok);
        // Emptied before the early return below, so a missing or unreadable log leaves no stations
        // of an earlier one behind.
        stations_.clear();
        stationIndex_.clear();
        nearBonus_.clear();
        bandBonus_ = 0;
        TStringList lines;
        if (Def().LogFile.empty() || !lines.LoadFromFile(NormalizePath(Def().LogFile))) return;
        for (const auto& line : lines) {
            if (line.find("QSO:") == std::string::npos) continue;
            // Colon and blank both separate, so a line starting "QSO:1A" yields two words there.
            // Counted from 0, the frequency is then word 4 and the received call word 11, which is
            // why shorter lines are skipped.
            const auto words = cfw::SplitTokens(line, ": ");
            if (words.size() < 12) continue;
            const std::string call = cfw::Bounded(words[11], 12);
            AddStationBand(call, std::to_string(cfw::BandOfFrequency(cfw::LeadingDigitsValue(cfw::Bounded(words[4], 7)))));
        }
    }

    // ---- own call and multiplier ----

    void OwnCallChanged() override
    {
        // Without prefix data or an own call there is nothing to look up, and no message is due.
        // The prefix found below is not stored; the lookup serves just to warn.
        if (!PrefixDataLoaded() || Def().OwnCall.empty()) return;
        std::string primary;
        if (FindPrimaryPrefix(Def().OwnCall, primary)) return;
        ShowDebugOnce("own-prefix", "DEBUG:Prefix not found for " + Def().OwnCall);
        ShowDebugOnce("own-primary", "DEBUG:User's Primary prefix not found");
    }

    void STRHASNEWMULT(char* exchange, char* mode, int32_t band, uint8_t* isNew) override
    {
        // The entry line's new-multiplier colour follows the definition's primary multipliers only.
        const std::string prefix = cfw::PrefixItem(Arg(exchange), 6);
        // The condition covers both tests: an empty prefix or a mode that does not count gives 0.
        if (isNew) *isNew = prefix.empty() || !CountsMode(Arg(mode)) ? 0 : Mults().Model().StrHasNewMult(prefix, Arg(mode), band);
    }

    // ---- scoring ----

    void ADDQSOPOINTS(char* entry, char* band, char* mode, uint8_t dupe) override
    {
        // A mode the marathon does not run counts no points, continent, country or band bonus.
        if (dupe || !CountsMode(Arg(mode))) return;
        const std::string text = Arg(entry);
        // The call is the part before the first underscore: "K1ABC_5" gives "K1ABC". Without one,
        // find returns npos and the whole text is taken.
        const std::string call = text.substr(0, text.find('_'));
        const int points = IsClub(call) ? 2 : 1;
        std::string primary;
        if (FindPrimaryPrefix(call, primary)) {
            const int continent = ContinentOfPrimary(primary);
            // Numbers outside 1 to 6 name no continent that scores. The set holds each continent
            // once, however many QSOs are made with it.
            if (continent >= 1 && continent <= 6) continents_.insert(cfw::ContinentName(continent));
            if (Mults().Prefixes().PrimaryPrefixIndex(primary) >= 0) countries_.insert(UpperCase(primary));
        } else {
            ShowDebugOnce("prefix", "DEBUG:Prefix not found for " + call);
        }
        AddStationBand(call, Arg(band));
        const int index = Bands().BandIndexOfName(Arg(band));
        if (index < 0) {
            ShowDebugOnce("band", "DEBUG:Attempting to log QSO on invalid band - check frequency");
            return;
        }
        // Slot 0 holds CW and slot 1 phone.
        if (SameText(Arg(mode), "CW")) Bands().CountQsoOnBand(index, 0, points);
        else if (SameText(Arg(mode), "PH")) Bands().CountQsoOnBand(index, 1, points);
    }

    // Phone points are left out of the score, in line with the 0 that GETPHPOINTS reports.
    int QsoPoints() { return Bands().TotalQsoPointsOnMode("CW"); }

    void GETTOTALSCORE(int32_t* score) override
    {
        // For example, 100 QSO points, 3 continents, 10 countries and one ordinary station on five
        // bands give 100 + 15 + 20 + 10 = 145. With no contest open the score is 0.
        if (score)
            *score = IsOpen() ? QsoPoints() + 5 * static_cast<int>(continents_.size()) +
                                    2 * static_cast<int>(countries_.size()) + bandBonus_
                              : 0;
    }

    void GETPHPOINTS(int32_t* points) override
    {
        if (points) *points = 0;
    }

    // Builds the whole report, and SCOREADJUSTMENTATINDEX just reads it back. The host must
    // therefore ask for the count first, and again after a QSO to see fresh lines.
    void NUMSCOREADJUSTMENTS(int32_t* count) override
    {
        report_.clear();
        report_.push_back("Continent Bonus = 5*NumContinentsWorked=" + std::to_string(5 * continents_.size()));
        report_.push_back("Country Bonus = 2*NumCountrysWorked=" + std::to_string(2 * countries_.size()));
        // Stations with exactly four bands are in this set too, but have earned nothing yet and
        // get no line in this pass.
        for (size_t i : nearBonus_) {
            const TStationStat& s = stations_[i];
            const bool club = IsClub(s.Call);
            if (s.Bands.size() == 5)
                report_.push_back(cfw::Bounded("Bonus points for five bander with " + s.Call + (club ? " = 20" : " = 10"), 60));
            else if (s.Bands.size() >= 6)
                report_.push_back(
                    cfw::Bounded("Bonus points for six bander with " + s.Call + (club ? " = 20(+10)" : " = 10(+5)"), 60));
        }
        std::string missing;
        for (const char* c : kContinentOrder)
            if (!continents_.count(c)) missing += (missing.empty() ? "" : ", ") + std::string(c);
        // Once all six continents are worked the text is empty and the line is left out.
        if (!missing.empty())
            report_.push_back(cfw::Bounded("Available continent bonus on next QSO with " + missing + " = 5", 80));
        // Lists the member countries not worked yet, in sorted order because members_ is a set.
        // With members in DL, G and K and only G worked, the text is "DL, K".
        std::string countries;
        for (const auto& m : members_)
            if (!countries_.count(m)) countries += (countries.empty() ? "" : ", ") + m;
        if (!countries.empty())
            report_.push_back(cfw::Bounded("Available country bonus on next QSO with " + countries + " = 2", 500));
        // Shows what one more band would bring: 10 on going from four to five, 5 on going from
        // five to six, double for the club station. Six or more bands have nothing left to gain. A
        // five-band station thus appears in both passes.
        for (size_t i : nearBonus_) {
            const TStationStat& s = stations_[i];
            const bool club = IsClub(s.Call);
            if (s.Bands.size() == 4)
                report_.push_back(
                    cfw::Bounded("Available bonus points for next QSO with " + s.Call + (club ? " = 20" : " = 10"), 60));
            else if (s.Bands.size() == 5)
                report_.push_back(
                    cfw::Bounded("Available bonus points for next QSO with " + s.Call + (club ? " = 10" : " = 5"), 60));
        }
        if (count) *count = static_cast<int32_t>(report_.size());
    }

    void SCOREADJUSTMENTATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        // An index out of range gives an empty text, as does any index before the report has been
        // built.
        Put(buffer, length, index >= 0 && static_cast<size_t>(index) < report_.size() ? report_[static_cast<size_t>(index)] : "");
    }

private:
    // Records are appended and not removed one by one, so positions stay valid until the whole
    // list is cleared.
    std::vector<TStationStat> stations_;
    std::unordered_map<std::string, size_t> stationIndex_;
    std::set<size_t> nearBonus_;  // stations with four or more bands, in the order of their first QSO
    std::set<std::string> continents_, countries_, members_;
    std::vector<std::string> report_;
    // The running sum of StationBonus over stations_. Changing a station's bands anywhere but in
    // AddStationBand would put it out of step.
    int bandBonus_ = 0;
};

}  // namespace

TOVRA_CONTEST_MODULE(TRunnel)

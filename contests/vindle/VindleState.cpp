// The single module-wide state (see VindleState.h).
#include "contests/vindle/VindleState.h"

#include "contests/vindle/ExchangeParsing.h"
#include "platform/core/TextUtil.h"

namespace vindle {

namespace {

// Works out from a contest's names which special rules apply, and owns the module's single state
// together with the host record for the multiplier model. DecideContestKind mixes exact,
// case-blind and substring tests, so the spelling of a name matters differently for each flag.
// State and MultHost hand out references to statics built on first use, and MultHost refreshes its
// settings from State at every call.
bool Holds(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

// The comparison is case-sensitive: "ME-QSO-PARTY" gives Maine, but "me-qso-party" gives Other.
TNamedParty NamedParty(std::string_view shortName)
{
    static constexpr struct {
        std::string_view ShortName;
        TNamedParty Party;
    } parties[] = {
        {"ME-QSO-PARTY", TNamedParty::Maine},
        {"GRID-CHASE", TNamedParty::GridChase},
        {"KS-OH-HI-QSOPARTY", TNamedParty::KansasOhioHawaii},
        {"PA-AZ-QSOPARTY", TNamedParty::PennsylvaniaArizona},
        {"MI-SD-ON-QSO-PARTY", TNamedParty::MichiganSouthDakotaOntario},
    };
    for (const auto& p : parties)
        if (shortName == p.ShortName) return p.Party;
    return TNamedParty::Other;
}

bool SeveralStatesCountyParty(std::string_view shortName)
{
    return SameText(shortName, "7QP-QSO-PARTY") || SameText(shortName, "USCounties-QSO-PARTY");
}

// A case-sensitive substring test, unlike the one above. "7QP-QSO-PARTY" therefore counts as a
// party of several states but is not matched here.
bool WithoutCountyPolygons(std::string_view shortName)
{
    return Holds(shortName, "USCounties") || Holds(shortName, "GRID-CHASE");
}

}  // namespace

TContestKind DecideContestKind(std::string_view hostShortName, const TContestDefinition& def)
{
    TContestKind kind;
    kind.Party = NamedParty(hostShortName);
    kind.CanadianParty = SameText(hostShortName, "MAR-QSO-PARTY") || SameText(hostShortName, "BC-QSO-PARTY") ||
                         SameText(hostShortName, "ON-QSO-PARTY");
    kind.SeveralStatesCounties = SeveralStatesCountyParty(hostShortName);
    kind.WithoutPolygonFiles = WithoutCountyPolygons(hostShortName);

    kind.GridChaseLogs = SameText(def.ContestShortName, "GRID-CHASE");
    kind.UsCountyLogs = SeveralStatesCountyParty(def.ContestShortName);
    kind.RouteWithoutPolygonCheck = WithoutCountyPolygons(def.ContestShortName);

    const std::string& name = def.ContestName;
    // Case separates these flags. "US Counties QSO Party" sets UsCountiesParty,
    // UsCountiesActivityMap and CrossCountry, whereas "US Counties QSO PARTY" sets only
    // UsCountiesActivityMap.
    kind.UsCountiesParty = name == "US Counties QSO Party";
    kind.UsCountiesActivityMap = SameText(name, "US Counties QSO PARTY");
    kind.NebraskaParty = name == "Nebraska QSO Party";
    kind.CrossCountry = Holds(name, "GRID-CHASE") || Holds(name, "US Counties QSO Party") || Holds(name, "Cross");
    return kind;
}

TVindleState& State()
{
    static TVindleState state;
    return state;
}

const cfw::TMultHost& MultHost()
{
    // The callbacks are made once; the settings are copied in at every call, into strings that keep
    // their room, so that a replay's look-up per QSO makes and frees nothing.
    static cfw::TMultHost host = [] {
        cfw::TMultHost made;
        made.ParseQsoLocation = [](std::string_view t) { return ParseQsoLocation(t, 6); };
        made.FindCallInText = [](std::string_view t) { return FindCallInText(t, 12); };
        // Gives -1 when the county is not in the list or has no counter for the multiplier, 1 when
        // that mode has a count, and otherwise 0. With counts 0, 3, 0, mode 1 gives 1 and mode 0
        // gives 0; mode 5 also gives 0, as the range check keeps it from indexing the array.
        made.CountyCounterQso = [](std::string_view county, std::string_view mult, int mode) {
            const TVindleState& st = State();
            const int i = FindCounty(st.Counties, county);
            const TMultsCounter* counter = i >= 0 ? st.Counties[static_cast<size_t>(i)].Counter(mult) : nullptr;
            if (!counter || mode < 0 || mode > 2) return counter ? 0 : -1;
            return counter->Count[mode] > 0 ? 1 : 0;
        };
        made.CountyMultCountOnMode = [](int mode) {
            int sum = 0;
            for (const auto& county : State().Counties) sum += county.MultCountOnMode(mode);
            return sum;
        };
        return made;
    }();
    // Settings changed in the state reach the host record only at the next MultHost call, and
    // references from earlier calls see that update too. The county callbacks read State when they
    // run, so they need no refresh.
    const TVindleState& s = State();
    host.StationInside = s.Inside;
    host.LogRadioSide = s.LogRadioSide;
    host.SentExchange = s.SentExchangeText;
    host.ContestName = s.ContestShortName;
    host.MissingMultsFile = s.Def.MissingMultsFile;
    return host;
}

}  // namespace vindle

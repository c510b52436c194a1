// The single module-wide state (see VindleState.h).
#include "contests/vindle/VindleState.h"

#include "contests/vindle/ExchangeParsing.h"

namespace vindle {

TVindleState& State()
{
    static TVindleState state;
    return state;
}

cfw::TMultHost MultHost()
{
    const TVindleState& s = State();
    cfw::TMultHost host;
    host.StationInside = s.Inside;
    host.LogRadioSide = s.LogRadioSide;
    host.SentExchange = s.SentExchangeText;
    host.ContestName = s.ContestShortName;
    host.MissingMultsFile = s.Def.MissingMultsFile;
    host.ParseQsoLocation = [](std::string_view t) { return ParseQsoLocation(t, 6); };
    host.FindCallInText = [](std::string_view t) { return FindCallInText(t, 12); };
    host.CountyCounterQso = [](std::string_view county, std::string_view mult, int mode) {
        const TVindleState& st = State();
        const int i = FindCounty(st.Counties, county);
        const TMultsCounter* counter = i >= 0 ? st.Counties[static_cast<size_t>(i)].Counter(mult) : nullptr;
        if (!counter || mode < 0 || mode > 2) return counter ? 0 : -1;
        return counter->Count[mode] > 0 ? 1 : 0;
    };
    host.CountyMultCountOnMode = [](int mode) {
        int sum = 0;
        for (const auto& county : State().Counties) sum += county.MultCountOnMode(mode);
        return sum;
    };
    return host;
}

}  // namespace vindle

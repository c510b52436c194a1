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
    return host;
}

}  // namespace vindle

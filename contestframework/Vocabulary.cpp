// Vocabulary tables of the contest framework (see Vocabulary.h).
#include "contestframework/Vocabulary.h"

#include "contestframework/FwText.h"
#include "platform/core/TextUtil.h"

namespace cfw {
namespace {
struct StateRow { const char* abbreviation; const char* name; };
// The order in which the abbreviations are tried.
constexpr StateRow kStates[] = {
    {"CT", "Connecticut"}, {"NY", "New York"}, {"PA", "Pennsylvania"}, {"AL", "Alabama"}, {"AR", "Arkansas"},
    {"CA", "California"}, {"AZ", "Arizona"}, {"MI", "Michigan"}, {"IL", "Illinois"}, {"CO", "Colorado"},
    {"MA", "Massachusetts"}, {"ME", "Maine"}, {"NH", "New Hampshire"}, {"RI", "Rhode Island"}, {"VT", "Vermont"},
    {"HI", "Hawaii"}, {"NJ", "New Jersey"}, {"WA", "Washington"}, {"ID", "Idaho"}, {"MT", "Montana"},
    {"NV", "Nevada"}, {"OR", "Oregon"}, {"DE", "Delaware"}, {"UT", "Utah"}, {"MD", "Maryland"},
    {"WY", "Wyoming"}, {"AK", "Alaska"}, {"GA", "Georgia"}, {"OH", "Ohio"}, {"KY", "Kentucky"},
    {"WV", "West Virginia"}, {"NC", "North Carolina"}, {"FL", "Florida"}, {"SC", "South Carolina"}, {"IN", "Indiana"},
    {"TN", "Tennessee"}, {"WI", "Wisconsin"}, {"VA", "Virginia"}, {"IA", "Iowa"}, {"KS", "Kansas"},
    {"LA", "Louisiana"}, {"MN", "Minnesota"}, {"MS", "Mississippi"}, {"MO", "Missouri"}, {"NM", "New Mexico"},
    {"NE", "Nebraska"}, {"TX", "Texas"}, {"ND", "North Dakota"}, {"OK", "Oklahoma"}, {"SD", "South Dakota"},
    {"SK", "Saskatchewan"}, {"NF", "Newfoundland"}, {"AB", "Alberta"}, {"PQ", "Quebec"}, {"BC", "British Columbia"},
    {"ON", "Ontario"}, {"NT", "Northwest Territories"}, {"NB", "New Brunswick"}, {"MB", "Manitoba"},
    {"NS", "Nova Scotia"}, {"YT", "Yukon"}, {"PE", "Prince Edward Island"}, {"NU", "Nunavut"},
};

struct StyleRow { const char* name; const char* color; const char* faintColor; bool filled; };
constexpr StyleRow kStyles[] = {
    {"outlinePoly", "50000000", "50000000", false},    {"transRedPoly", "7d0000ff", "10000000", true},
    {"transBluePoly", "7dff0000", "10000000", true},   {"transGreenPoly", "7d00ff00", "10000000", true},
    {"transYellowPoly", "7d00ffff", "10000000", true}, {"transGrayPoly", "7dc0c0c0", "10000000", true},
    {"transWhitePoly", "7dffffff", "10000000", true},  {"transBrownPoly", "7d008cff", "10000000", true},
};
}  // namespace

bool ColorNameOfIndex(int index, std::string& dest, int n) {
    static const char* const names[] = {"Red", "Blue", "Green", "Yellow"};
    const int remainder = index % 4;  // takes the sign of the index
    if (remainder < 0) return false;
    dest = Bounded(names[remainder], n);
    return true;
}

bool ColorNameOfStyle(int kind, std::string& dest, int n) {
    static const char* const names[] = {"White", "Red", "Yellow", "Green", "Blue", "Brown"};
    if (kind < 0) return false;
    dest = Bounded(names[kind > 5 ? 5 : kind], n);
    return true;
}

bool StateNameOfAbbrev(std::string& dest, std::string_view abbreviation, int n) {
    for (const auto& row : kStates) {
        if (SameText(abbreviation, row.abbreviation)) {
            dest = Bounded(row.name, n);
            return true;
        }
    }
    return false;
}

bool IsMultiStateQsoParty(std::string_view partyName) {
    static const char* const parties[] = {"7th Call Area QSO Party", "New England QSO Party", "Maritime QSO Party",
                                          "US Counties QSO Party"};
    for (const char* p : parties)
        if (SameText(partyName, p)) return true;
    return false;
}

void AddCountyPolyStyles(std::vector<TPolyStyle>& list) {
    for (const auto& s : kStyles) list.push_back({s.name, s.color, s.filled ? "1.5" : "1.0", s.filled});
}

void AddFaintPolyStyles(std::vector<TPolyStyle>& list) {
    for (const auto& s : kStyles) list.push_back({s.name, s.faintColor, "1.0", s.filled});
}

}  // namespace cfw

// The hand-made county fixture's county list (polygons/tests/data/counties): A | B side by side, C above
// both with the enclave E, a gap between B and D, G above D, the neighbour state's Y east of D and G,
// F without plane file.
#pragma once

#include <string>

#include "contests/vindle/Statemethods.h"

inline vindle::TCountyGeography CountyFixture(const std::string& dir)
{
    vindle::TCountyGeography g;
    g.SetCounties({{"XSA", "XsaCounty", {"XSB", "XSC"}},
                   {"XSB", "XsbCounty", {"XSA", "XSC"}},
                   {"XSC", "XscCounty", {"XSA", "XSB", "XSE"}},
                   {"XSD", "XsdCounty", {"XSG", "YSA"}},
                   {"XSE", "XseCounty", {"XSC"}},
                   {"XSF", "XsfCounty", {"XSA"}},
                   {"XSG", "XsgCounty", {"XSD", "YSA"}},
                   {"YSA", "YsaCounty", {"XSD", "XSG"}}});
    g.PolygonDirectory = dir;
    g.MaxWest = -75.61f;
    g.MaxEast = -74.79f;
    g.MaxSouth = 38.79f;
    g.MaxNorth = 39.41f;
    return g;
}

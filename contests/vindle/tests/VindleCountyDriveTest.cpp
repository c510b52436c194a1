// Drives across the demo party's Delaware borders, fix by fix through the vicinity export as the host
// asks on each GPS record: the county marked "IN" must be the county whose outline holds the fix, and
// where no outline holds it (the neighbour state inside the state box, the bay) the last county found.
// The expected county comes from the latitude/longitude rings of the kit's files, read here on their
// own, not from the module's plane files.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "VindleHost.h"
#include "platform/core/Paths.h"

namespace vindletest {
namespace {

struct TLatLon {
    double Lat, Lon;
};

// The rings of one county's lon/lat file.
std::vector<std::vector<TLatLon>> ReadRings(const std::string& path)
{
    std::vector<std::vector<TLatLon>> rings;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        double lon = 0, lat = 0;
        if (std::sscanf(line.c_str(), "%lf,%lf", &lon, &lat) != 2) continue;
        if (lon == 0 && lat == 0) {
            rings.emplace_back();
            continue;
        }
        if (!rings.empty()) rings.back().push_back({lat, lon});
    }
    return rings;
}

// Crossings of a ray to the east, in degrees.
bool RingHolds(const std::vector<TLatLon>& ring, double lat, double lon)
{
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const TLatLon& a = ring[i];
        const TLatLon& b = ring[j];
        if ((a.Lat > lat) != (b.Lat > lat) && lon < (b.Lon - a.Lon) * (lat - a.Lat) / (b.Lat - a.Lat) + a.Lon)
            inside = !inside;
    }
    return inside;
}

struct TLeg {
    TLatLon To;
    int Steps;  // fixes on the way; 1 is a jump
};

struct TDrive {
    const char* What;
    TLatLon From;
    std::vector<TLeg> Legs;
    std::vector<std::string> Visits;  // the counties the drive passes through, in order ("" for none)
};

class TCountyDrive : public TVindleHost {
public:
    void SetUp() override
    {
        TVindleHost::SetUp();
        bin = HomeFile("demo");
        std::filesystem::create_directories(bin);
        std::filesystem::copy(std::string(std::getenv("TOVRA_BIN_DIR")) + "/ContestDefns", bin + "/ContestDefns",
                              std::filesystem::copy_options::recursive);
        SetProgramFolderForTests(bin + "/");
        for (const char* code : {"KEN", "NCC", "SUS"})
            counties.emplace_back(code, ReadRings(bin + "/ContestDefns/DE_QSOParty/Polygons/" + code + "_Poly.txt"));
    }

    bool OpenParty()
    {
        uint8_t ok = 0;
        contest.SETRESTARTFILENAME(HomeFile("Outside.rst").c_str(), &ok);
        contest.OPENCONTESTDATA((bin + "/ContestDefns/DE_QSOParty.def").c_str(), &ok);
        return ok == 1;
    }

    std::string OutlineHolding(double lat, double lon) const
    {
        for (const auto& [code, rings] : counties)
            for (const auto& ring : rings)
                if (RingHolds(ring, lat, lon)) return code;
        return "";
    }

    // The county of the "IN" line the module gives for the fix.
    std::string ModuleCounty(float lat, float lon)
    {
        int32_t count = 0;
        contest.NUMCOUNTIESINVICINITY(lat, lon, &count);
        char text[80];
        for (int k = 0; k < count; ++k) {
            contest.CTYINVICINITYATINDEX(k, text, 71);
            const std::string line = text;
            if (line.size() > 3 && line.substr(line.size() - 3) == ",IN") return line.substr(0, line.find(','));
        }
        return "";
    }

    std::string bin;
    std::vector<std::pair<std::string, std::vector<std::vector<TLatLon>>>> counties;
};

TEST_F(TCountyDrive, TheCountyAtEveryFixAcrossTheBorders)
{
    const TDrive drives[] = {
        {"Sussex, out on the bay, north past Kent, west into New Castle (no neighbour of Sussex) inside Kent's ball",
         {38.80, -75.45},
         {{{38.85, -75.05}, 60}, {{39.20, -75.25}, 150}, {{39.40, -75.45}, 100}, {{39.40, -75.65}, 100}},
         {"SUS", "", "NCC"}},
        {"Sussex, west into Maryland, north beside Kent, east into New Castle",
         {38.80, -75.45},
         {{{38.80, -75.77}, 80}, {{39.45, -75.795}, 200}, {{39.45, -75.60}, 60}, {{39.55, -75.62}, 40}},
         {"SUS", "", "NCC"}},
        {"From the bay, nothing found before, into Kent and across its line into New Castle",
         {39.05, -75.25},
         {{{39.10, -75.50}, 120}, {{39.30, -75.62}, 200}, {{39.40, -75.66}, 150}},
         {"", "KEN", "NCC"}},
        {"Jumps of many miles: Sussex to New Castle, to Kent, back to Sussex",
         {38.70, -75.40},
         {{{38.72, -75.42}, 5}, {{39.65, -75.70}, 1}, {{39.66, -75.69}, 5}, {{39.10, -75.55}, 1}, {{38.60, -75.30}, 1}},
         {"SUS", "NCC", "KEN", "SUS"}},
        {"Kent into Sussex and back along the line and over it again",
         {39.00, -75.60},
         {{{38.80, -75.55}, 300}, {{38.90, -75.40}, 150}, {{38.95, -75.45}, 100}},
         {"KEN", "SUS", "KEN"}},
        {"New Castle over the Maryland line and back in",
         {39.60, -75.70},
         {{{39.60, -75.80}, 100}, {{39.62, -75.70}, 100}},
         {"NCC", "", "NCC"}},
    };
    for (const TDrive& drive : drives) {
        SCOPED_TRACE(drive.What);
        ASSERT_TRUE(OpenParty());
        std::vector<TLatLon> fixes = {drive.From};
        for (const TLeg& leg : drive.Legs) {
            const TLatLon from = fixes.back();
            for (int k = 1; k <= leg.Steps; ++k)
                fixes.push_back({from.Lat + (leg.To.Lat - from.Lat) * k / leg.Steps,
                                 from.Lon + (leg.To.Lon - from.Lon) * k / leg.Steps});
        }
        std::string expected;  // the last county whose outline held a fix
        std::vector<std::string> visits;
        int wrong = 0;
        for (const TLatLon& fix : fixes) {
            // The host hands over single precision: the expected county is that of the same position.
            const float lat = static_cast<float>(fix.Lat), lon = static_cast<float>(fix.Lon);
            const std::string holding = OutlineHolding(lat, lon);
            if (!holding.empty()) expected = holding;
            if (visits.empty() || visits.back() != holding) visits.push_back(holding);
            const std::string answered = ModuleCounty(lat, lon);
            if (answered != expected && ++wrong <= 5)
                ADD_FAILURE() << "at " << lat << "," << lon << " the module says \"" << answered << "\", expected \""
                              << expected << "\"";
        }
        EXPECT_EQ(wrong, 0) << "of " << fixes.size() << " fixes";
        EXPECT_EQ(visits, drive.Visits) << "the drive goes where it says";
        Close();
    }
}

}  // namespace
}  // namespace vindletest

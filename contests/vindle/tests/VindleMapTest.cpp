// The map commands on the demo party's Delaware: the county activity KML by its dialog's choices, the
// activity source check, the grid overlay and map tracker through the tools menu with their dialogs
// answered, and the overlay commands' messages. Every KML is read back by expat.
#include <gtest/gtest.h>

#include <expat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "vindle_demo_party.h"
#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/VindleState.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

namespace fs = std::filesystem;
using namespace vindle;

using vindletest::ReadFile;
using vindletest::WriteFile;

// Names, style references and placemark count of a KML document; empty names when it is not well formed.
struct TKml {
    bool ok = false;
    int placemarks = 0, legends = 0, coordinates = 0;
    std::vector<std::string> names, styles;
};

TKml ReadKml(const std::string& text)
{
    struct TState {
        TKml kml;
        std::string chars;
    } state;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char**) {
            auto* s = static_cast<TState*>(data);
            const std::string n = name;
            s->kml.placemarks += n == "Placemark";
            s->kml.legends += n == "ScreenOverlay";
            s->chars.clear();
        },
        [](void* data, const XML_Char* name) {
            auto* s = static_cast<TState*>(data);
            const std::string n = name;
            if (n == "name") s->kml.names.push_back(s->chars);
            if (n == "styleUrl") s->kml.styles.push_back(s->chars);
            if (n == "coordinates") s->kml.coordinates += !s->chars.empty();
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int len) {
        static_cast<TState*>(data)->chars.append(s, static_cast<size_t>(len));
    });
    state.kml.ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return state.kml;
}

class TVindleMaps : public vindletest::TVindleDemoParty {
protected:
    void SetUp() override
    {
        TVindleDemoParty::SetUp();
        counties = CountyAbbrevList();
        ASSERT_EQ(counties.size(), 3u);
    }
    void TearDown() override
    {
        SetMapDialogs({});
        TVindleDemoParty::TearDown();
    }
    void Menu(const char* caption)
    {
        char b[5][12] = {};
        int32_t code = 0;
        TMenuCall call{b[0], b[1], b[2], b[3], b[4], &code};
        ProcessMenuItem(caption, call);
    }
    std::vector<std::string> counties;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

TEST_F(TVindleMaps, CountyActivityKmlFollowsTheDialogsChoices)
{
    // Stations per county as the dialog counts them: the first none, the second seven.
    const std::map<std::string, int> stations = {{counties[0].substr(0, counties[0].find('=')), 0},
                                                 {counties[1].substr(0, counties[1].find('=')), 7},
                                                 {counties[2].substr(0, counties[2].find('=')), 1}};
    TActivityKmlValues values;
    values.fileName = "Activity.kml";
    values.countyBalloon = [&](const std::string& name, bool borders, std::string& balloon, std::string& snippet) {
        balloon = std::string("  <description><![CDATA[<TABLE BORDER=\"") + (borders ? "1" : "0") + "\"></TABLE>]]></description>";
        snippet = "Stns:";
        return stations.at(name);
    };
    struct Case {
        bool active, onlyInactive;
        int legends;
        std::vector<std::string> styles;
        const char* namePrefix;
    };
    const Case cases[] = {
        {false, false, 0, {"#transRedPoly", "#transBluePoly", "#transGreenPoly"}, "County "},
        {true, false, 1, {"#transWhitePoly", "#transBrownPoly", "#transRedPoly"}, nullptr},
        {true, true, 1, {"#transWhitePoly"}, "No Stn County "},
    };
    for (const Case& c : cases) {
        values.activeStations = c.active;
        values.onlyInactive = c.onlyInactive;
        cfw::TMapReport report;
        TVindleCountySource source(State().Geography.PolygonDirectory);
        std::string path;
        ASSERT_TRUE(WriteCountyActivityKml(values, State().Def.MapsFolder, counties, source, false, report, &path));
        const TKml kml = ReadKml(ReadFile(path));
        ASSERT_TRUE(kml.ok);
        EXPECT_EQ(kml.legends, c.legends);
        std::vector<std::string> placemarkStyles;
        for (const std::string& style : kml.styles)
            if (placemarkStyles.empty() || placemarkStyles.back() != style) placemarkStyles.push_back(style);
        EXPECT_EQ(placemarkStyles, c.styles);
        EXPECT_GE(kml.coordinates, static_cast<int>(c.styles.size()));
        if (c.namePrefix)
            for (size_t i = 1 + c.legends; i < kml.names.size(); ++i) EXPECT_EQ(kml.names[i].rfind(c.namePrefix, 0), 0u) << kml.names[i];
    }
    // A file name that leaves the maps folder is refused and reported.
    values.fileName = "../escape.kml";
    cfw::TMapReport report;
    TVindleCountySource source(State().Geography.PolygonDirectory);
    EXPECT_FALSE(WriteCountyActivityKml(values, State().Def.MapsFolder, counties, source, false, report));
    EXPECT_EQ(report, std::vector<std::string>{"File name not used: ../escape.kml"});
}

TEST_F(TVindleMaps, ActivitySourceCheckNamesEachUnknownCounty)
{
    const std::string first = counties[0].substr(0, counties[0].find('='));
    WriteFile(home + "/activity.txt", "N1CALL/m(SAT-CW)=" + UpperCase(first) + "\nK2CALL(SUN-SSB)=Nowhere," + first + ",Elsewhere\n");
    EXPECT_FALSE(CheckActivitySource(home + "/activity.txt", counties));
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Entry(0).Request.Text, "K2CALL(SUN-SSB) has unknown county Nowhere");
    EXPECT_EQ(messages.Entry(0).Request.Caption, "Data Error please correct");
    EXPECT_EQ(messages.Entry(1).Request.Text, "K2CALL(SUN-SSB) has unknown county Elsewhere");
    WriteFile(home + "/activity.txt", "N1CALL/m(SAT-CW)=" + UpperCase(first) + "\n");
    EXPECT_TRUE(CheckActivitySource(home + "/activity.txt", counties));
    EXPECT_FALSE(CheckActivitySource(home + "/none.txt", counties));
    EXPECT_EQ(messages.Entry(2).Request.Text, "ERROR:Specified source file could not be found");
}

TEST_F(TVindleMaps, MenuCommandsRunTheirDialogsValues)
{
    // Without a dialog, or when it is not confirmed, nothing is written.
    Menu("Generate Grid Overlay for Google Maps");
    std::string settings;
    SetMapDialogs({.gridOverlay = [&](const std::string& file) -> std::optional<TGridOverlayValues> {
        settings = file;
        return TGridOverlayValues{-76, -74, 38, 40, home + "/Grid.kml", true, home + "/Grids.txt"};
    }});
    Menu("Generate Grid Overlay for Google Maps");
    EXPECT_EQ(settings, NormalizePath(home + "/ContestDefns/GridSquare_Overlay.rst"));
    const TKml grid = ReadKml(ReadFile(home + "/Grid.kml"));
    ASSERT_TRUE(grid.ok);
    EXPECT_EQ(grid.placemarks, 2);
    EXPECT_EQ(grid.names, (std::vector<std::string>{"Grid.kml", "FM28", "FM29"}));
    EXPECT_EQ(ReadFile(home + "/Grids.txt"), "FM28:4:2:\tGRID: 100:100:-5:FM28:\n  FM28;\nFM29:4:2:\tGRID: 100:100:-5:FM29:\n  FM29;\n");

    // The map tracker: one KML per day and mode with the county outlines, and the county centres.
    const std::string first = counties[0].substr(0, counties[0].find('='));
    WriteFile(home + "/activity.txt", "N1CALL/m(SAT-CW)=" + first + "\n");
    fs::create_directories(home + "/out");
    SetMapDialogs({.mapTracker = [&](const TActivitySiteSetup& setup) -> std::optional<TActivitySiteValues> {
        TActivitySiteValues v;
        v.activityFile = home + "/activity.txt";
        v.saturdaySchedule = setup.saturdaySchedule;
        v.sundaySchedule = setup.sundaySchedule;
        v.outputDirectory = home + "/out";
        v.baseKmlName = "DE-2026-<Day>";
        v.saturday = true;
        v.revision = 2;
        return v;
    }});
    Menu("Prepare Map Tracker KML Files");
    for (const char* mode : {"ALL", "CW", "SSB"}) {
        const TKml kml = ReadKml(ReadFile(home + "/out/DE-2026-Activity-SAT-" + mode + "-2.kml"));
        ASSERT_TRUE(kml.ok) << mode;
        EXPECT_GE(kml.placemarks, 6) << mode;  // the coloured counties and their outlines
    }
    const std::string centres = ReadFile(home + "/out/CountyCenters.csv");
    EXPECT_EQ(std::count(centres.begin(), centres.end(), '\n'), 3);
    EXPECT_EQ(centres.find("0.00000000"), std::string::npos);

    // The overlay says where it was written only after writing it.
    SetMapDialogs({.mapServiceOverlay = [&](const TCountyOverlaySetup&) -> std::optional<TCountyOverlayValues> {
        TCountyOverlayValues v;
        v.stateName = "Delaware";
        v.outputPath = home + "/missing-folder/Overlay.kml";
        return v;
    }});
    const size_t before = messages.Count();
    Menu("Generate a County Overlay for Google Maps");
    ASSERT_EQ(messages.Count(), before + 1);
    EXPECT_EQ(messages.Entry(before).Request.Text, "Could not write " + home + "/missing-folder/Overlay.kml");
}

}  // namespace

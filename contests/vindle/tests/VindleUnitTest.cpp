// The module's rules seen from inside: which multipliers a logged QSO marks, the item parsers, county
// names, the serial-number question and the route readiness checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <QApplication>

#include "VindleHome.h"
#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/ExchangeParsing.h"
#include "contests/vindle/MissingPolyForm.h"
#include "contests/vindle/RouteChecks.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

namespace fs = std::filesystem;
using namespace vindle;

class TVindleUnit : public vindletest::TVindleHome {
protected:
    bool Open(const std::string& def, const std::string& restart)
    {
        uint8_t ok = 0;
        SETRESTARTFILENAME(const_cast<char*>((home + "/" + restart).c_str()), &ok);
        OPENCONTESTDATA(const_cast<char*>((home + "/ContestDefns/" + def).c_str()), &ok);
        return ok == 1;
    }
    void Own(const char* call, const char* exchange)
    {
        UPDATESENTCALL(const_cast<char*>(call));
        SETOPERATORID(const_cast<char*>("OP1"));
        UPDATESENTEXCHANGE(const_cast<char*>(exchange));
        SETRADIOLOGPARMS(0, const_cast<char*>("CW"), 7040000);
    }
    int Log(const std::string& sent, const std::string& received, bool multiCounty, bool dupe = false)
    {
        std::vector<char> stamp(sent.begin(), sent.end()), entry(received.begin(), received.end());
        stamp.push_back(0);
        entry.push_back(0);
        char line[201], csv[201], net[201];
        uint8_t ok = 0;
        int32_t count = 0;
        LOGQSO(stamp.data(), entry.data(), line, csv, net, dupe, &ok, 200, multiCounty, &count, 0);
        return ok ? count : -1;
    }
    std::vector<std::string> Worked()
    {
        std::vector<std::string> names;
        for (const auto& m : State().Mults.ActiveMultList)
            if (m->AnyWorked()) names.push_back(m->Name());
        return names;
    }
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

TEST_F(TVindleUnit, EachLoggedLineCreditsItsOwnCounty)
{
    messages.ExpectMessage("QSOs between out of state stations do not count");
    messages.ExpectMessage("No valid mult found in exchange -- logging aborted");
    struct TCase {
        const char* restart;
        const char* own;
        const char* sent;
        const char* received;
        bool multiCounty, dupe;
        int lines;
        std::vector<std::string> worked;
    };
    const TCase cases[] = {
        {"Outside.rst", "599 NY", "599 NY:2026-09-12 180000 ", "W3XYZ 599 ALD/CED", true, false, 2, {"ALD", "CED"}},
        {"Outside.rst", "599 NY", "599 NY:2026-09-12 180000 ", "W3XYZ 599 BIR", false, false, 1, {"BIR"}},
        {"Outside.rst", "599 NY", "599 NY:2026-09-12 180000 ", "W3XYZ 599 BIR", false, true, 1, {}},
        {"Outside.rst", "599 NY", "599 NY:2026-09-12 180000 ", "W3XYZ 599 OH", false, false, -1, {}},
        {"Inside.rst", "599 ALD", "599 ALD:2026-09-12 180000 ", "K2ABC 599 NY", false, false, 1, {"NY"}},
        {"Inside.rst", "599 ALD", "599 ALD:2026-09-12 180000 ", "K2ABC 599 QQ", false, false, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        ASSERT_TRUE(Open("Rst.def", c.restart));
        Own(c.restart == std::string("Inside.rst") ? "W3XYZ" : "K2ABC", c.own);
        EXPECT_EQ(Log(c.sent, c.received, c.multiCounty, c.dupe), c.lines);
        EXPECT_EQ(Worked(), c.worked);
        CLOSECONTESTDATA();
    }
}

TEST_F(TVindleUnit, ItemParsers)
{
    ASSERT_TRUE(Open("Rst.def", "Outside.rst"));
    struct TCase {
        int mode;
        const char* text;
        const char* report;
    };
    const TCase reports[] = {
        {0, "K2ABC 599 ALD", "599"}, {0, "K2ABC 579", "579"}, {0, "K2ABC 995R", "599"}, {0, "K2ABC", "599"},
        {0, "K2ABC 1234 ALD", "599"}, {0, "579 K2ABC 559", "559"}, {1, "K2ABC 57", "57"}, {1, "K2ABC ALD", "59 "},
        {2, "K2ABC 599", "59 "},
    };
    for (const auto& r : reports) {
        State().LogMode = r.mode;
        EXPECT_EQ(ParseReport(r.text, 4), r.report) << r.text;
    }
    EXPECT_EQ(ParseSerialNumber("K2ABC 5NN ALD", 5), "599");
    EXPECT_EQ(ParseSerialNumber("K2ABC 12 34 ALD", 5), "34");
    EXPECT_EQ(ParseSerialNumber("K2ABC ALD", 5), "");
    EXPECT_EQ(FindCallInText("<CALL> W3XYZ 599 K2ABC <ALD>", 12), "K2ABC");
    EXPECT_EQ(FindCallInText("599 ALD", 12), "");
    EXPECT_EQ(ParseQsoLocation("K2ABC 599 cedar", 6), "CED");
}

TEST_F(TVindleUnit, CountyNamesAndPairs)
{
    ASSERT_TRUE(Open("Rst.def", "Outside.rst"));
    EXPECT_TRUE(IsCountyFullName("alder county"));
    EXPECT_FALSE(IsCountyFullName("ALD"));
    EXPECT_EQ(ClassifyCountyNamePair("Alder County", "Birch County"), 0);
    EXPECT_EQ(ClassifyCountyNamePair("ALD", "Birch County"), 1);
    EXPECT_EQ(ClassifyCountyNamePair("Alder County", "BIR"), 2);
    EXPECT_EQ(ClassifyCountyNamePair("ALD", "BIR"), 3);
}

TEST_F(TVindleUnit, MissingPolygonFiles)
{
    ASSERT_TRUE(Open("Rst.def", "Outside.rst"));
    const auto missing = ListMissingPolygonFiles(home + "/Polygons/");
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(missing[0], home + "/Polygons/ALD_PolyXY.txt");
    std::ofstream(home + "/Polygons/BIR_PolyXY.txt") << "0,0\n";
    EXPECT_EQ(ListMissingPolygonFiles(home + "/Polygons/").size(), 2u);
    SETCONTESTNAME(const_cast<char*>("USCounties-QSO-PARTY"));
    EXPECT_TRUE(ListMissingPolygonFiles(home + "/Polygons/").empty());
}

TEST(ContestKind, DecidedFromTheNamesAsEachRuleReadsThem)
{
    // The exact names, the names in any case and the names holding a part each stay what they were.
    struct TCase {
        const char* HostShortName;
        const char* DefShortName;
        const char* ContestName;
        TNamedParty Party;
        bool Canadian, SeveralStates, WithoutPolygons, GridChaseLogs, UsCountyLogs, RouteUnchecked;
        bool UsCounties, UsCountiesMap, Nebraska, CrossCountry;
    };
    const TCase cases[] = {
        {"DE-QSO-PARTY", "DE-QSO-PARTY", "Delaware QSO Party", TNamedParty::Other,
         false, false, false, false, false, false, false, false, false, false},
        {"ME-QSO-PARTY", "ME-QSO-PARTY", "Maine QSO Party", TNamedParty::Maine,
         false, false, false, false, false, false, false, false, false, false},
        {"me-qso-party", "me-qso-party", "", TNamedParty::Other,
         false, false, false, false, false, false, false, false, false, false},
        {"GRID-CHASE", "grid-chase", "GRID-CHASE Cross Country", TNamedParty::GridChase,
         false, false, true, true, false, false, false, false, false, true},
        {"bc-qso-party", "BC-QSO-PARTY", "", TNamedParty::Other,
         true, false, false, false, false, false, false, false, false, false},
        {"USCounties-QSO-PARTY", "usCOUNTIES-qso-party", "US Counties QSO Party", TNamedParty::Other,
         false, true, true, false, true, false, true, true, false, true},
        {"MI-SD-ON-QSO-PARTY", "XX-USCounties-2", "US Counties QSO PARTY", TNamedParty::MichiganSouthDakotaOntario,
         false, false, false, false, false, true, false, true, false, false},
        {"", "", "Nebraska QSO Party", TNamedParty::Other,
         false, false, false, false, false, false, false, false, true, false},
    };
    for (const TCase& c : cases) {
        TContestDefinition def;
        def.ContestShortName = c.DefShortName;
        def.ContestName = c.ContestName;
        const TContestKind kind = DecideContestKind(c.HostShortName, def);
        const std::vector<bool> got = {kind.CanadianParty, kind.SeveralStatesCounties, kind.WithoutPolygonFiles,
                                       kind.GridChaseLogs, kind.UsCountyLogs, kind.RouteWithoutPolygonCheck,
                                       kind.UsCountiesParty, kind.UsCountiesActivityMap, kind.NebraskaParty,
                                       kind.CrossCountry};
        const std::vector<bool> expected = {c.Canadian, c.SeveralStates, c.WithoutPolygons, c.GridChaseLogs,
                                            c.UsCountyLogs, c.RouteUnchecked, c.UsCounties, c.UsCountiesMap,
                                            c.Nebraska, c.CrossCountry};
        EXPECT_EQ(kind.Party, c.Party) << c.HostShortName;
        EXPECT_EQ(got, expected) << c.HostShortName << " / " << c.DefShortName << " / " << c.ContestName;
    }
}

TEST_F(TVindleUnit, CountyLocationOfTheOpenContest)
{
    // The demo party's Delaware: its county list, polygon folder and state box come from the definition.
    fs::copy(fs::path(TOVRA_DEMO_DIR) / "ContestDefns", home + "/ContestDefns",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Open("DE_QSOParty.def", "Outside.rst"));
    int count = 0;
    std::string name;
    CountyLocationOfPoint(39.1f, -75.5f, count, name);
    EXPECT_EQ(name, "KentCounty");
    CountyLocationOfPoint(39.6f, -75.65f, count, name);
    EXPECT_EQ(name, "NewCastleCounty");
    EXPECT_EQ(State().Geography.Pool.size(), static_cast<size_t>(count));
    CountyLocationOfPoint(40.5f, -75.5f, count, name);
    EXPECT_EQ(name, "Unknown");
    ClearCountyLocationLines();
    CountyLocationOfPoint(38.7f, -75.3f, count, name);
    EXPECT_EQ(name, "SussexCounty");
    CLOSECONTESTDATA();
    EXPECT_TRUE(State().Geography.Pool.empty());
}

TEST_F(TVindleUnit, SerialNumberQuestionAtTheSecondCounty)
{
    std::vector<int> asked;
    SetSerialNumberOptionHookForTests([&](int preselected) {
        asked.push_back(preselected);
        return 0;
    });
    State().Counties = {TCountyStat{"Alder County", "ALD", 3}};
    State().AllowsSeparateSerials = false;
    AskSerialNumberOption();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(SecondCountyAsked());

    State().AllowsSeparateSerials = true;
    State().PrefersSeparateSerials = false;
    AskSerialNumberOption();
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_TRUE(State().PrefersSeparateSerials);
    uint8_t first = 9;
    ISFIRSTCOUNTYCHANGE(const_cast<char*>("W3XYZ BIRCH"), &first);
    State().Counties.push_back(TCountyStat{"Birch County", "BIR", 1});
    ISFIRSTCOUNTYCHANGE(const_cast<char*>("W3XYZ BIRCH"), &first);
    EXPECT_EQ(first, 0);
    SetSerialNumberOptionHookForTests(nullptr);
    State().Counties.clear();
}

TEST_F(TVindleUnit, ScheduleReadinessAndWaypointOrder)
{
    EXPECT_FALSE(CheckCrossingScheduleReady(false));
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_FALSE(CheckPathScheduleReady(true));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Entry(0).Request.Caption, "Information");
    EXPECT_EQ(messages.Entry(0).Request.Text,
              "To use scheduling you must first create the crossings using menu item Build Plan Using Google Map Data");

    EXPECT_EQ(ComparePathWaypointsByMile(4.0f, 4.0f), 0);
    std::vector<float> miles = {12.5f, 3.0f, 7.0f};
    std::sort(miles.begin(), miles.end(), [](float a, float b) { return ComparePathWaypointsByMile(a, b) < 0; });
    EXPECT_EQ(miles, (std::vector<float>{3.0f, 7.0f, 12.5f}));
}

TEST_F(TVindleUnit, DefinitionKeysAndTheirDefaults)
{
    std::ofstream(home + "/ContestDefns/Rst.def", std::ios::app)
        << "QSO_ZEROS_BONUS_MULT=false\nEXCHANGE_CAT=FIXED,FIX,2,1,2\nBONUS_WORKING_ALL_SPECIAL_STNS=25,x\n"
        << "SPECIAL_COUNTY=Alder County,5,10\nSPECIAL_COUNTY=Birch County,5\nPOWER_MULT_QRP=3\n";
    ASSERT_TRUE(Open("Rst.def", "Outside.rst"));
    const TContestDefinition& d = State().Def;
    EXPECT_EQ(d.ContestName, "Test State QSO Party");  // trailing blanks removed, first line wins
    EXPECT_EQ(d.SpecialStations.size(), 1u);            // the line with two numbers adds none
    EXPECT_EQ(d.AmbiguousNames.Count(), 2);             // AL once, and DE
    EXPECT_EQ(d.SpecialCounties.size(), 1u);
    EXPECT_EQ(d.SpecialCounties[0]->Abbreviation(), "");  // full names are kept without blanks
    EXPECT_EQ(d.BonusAllSpecialStations, 25);
    EXPECT_EQ(d.PowerMultQrp, 3);
    EXPECT_EQ(d.PowerMultHp, 1);
    EXPECT_TRUE(State().Carried.QsoZerosBonusMult);
    EXPECT_FALSE(State().HasCategories);
    EXPECT_TRUE(State().Categories.empty());
    EXPECT_EQ(d.LogsFolder, home + "/Logs/");
    CLOSECONTESTDATA();

    std::ofstream(home + "/ContestDefns/Rst.def", std::ios::app) << "QSO_ZEROS_BONUS_MULT=No\n";
    ASSERT_TRUE(Open("Rst.def", "Outside.rst"));
    EXPECT_FALSE(State().Carried.QsoZerosBonusMult);
}

TEST_F(TVindleUnit, CategoriesKeepFileOrder)
{
    ASSERT_TRUE(Open("Cat.def", "Inside.rst"));
    const auto& categories = State().Categories;
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0].Name, "FIXED");
    EXPECT_EQ(categories[1].Name, "MOBILE");
    EXPECT_EQ(categories[2].Name, "STANDARD");  // a line without its five fields
    EXPECT_EQ(categories[1].Points[0], 4);
    Own("W3XYZ", "FIX ALD");
    ASSERT_EQ(Log("FIX ALD:2026-09-12 180000 ", "K2ABC MOB NY", false), 1);
    EXPECT_EQ(categories[1].Counts[0], 1);

    // The category counts of a log file, read again from the start each time.
    std::ofstream(home + "/Log.log") << "QSO:1A OP1 Left  7040 CW 2026-09-12 180000 W3XYZ FIXED ALD K2ABC MOBILE NY\n"
                                     << "QSO:2A OP1 Left  7040 PH 2026-09-12 180100 W3XYZ FIXED ALD K2ABD F NY\n";
    INITCATPOINTSFROMLOGVIEWFILE(const_cast<char*>((home + "/Log.log").c_str()));
    INITCATPOINTSFROMLOGVIEWFILE(const_cast<char*>((home + "/Log.log").c_str()));
    EXPECT_EQ(categories[1].Counts[0], 1);
    EXPECT_EQ(categories[0].Counts[1], 1);
}

TEST_F(TVindleUnit, StationWorkedInTwoCountiesHasBoth)
{
    ASSERT_TRUE(Open("Rst.def", "Outside.rst"));
    std::ofstream(home + "/Log.log") << "QSO:1A OP1 Left  7040 CW 2026-09-12 180000 K2ABC 599 NY W3XYZ 599 ALD\n"
                                     << "QSO:2A OP1 Left  7040 CW 2026-09-12 181000 K2ABC 599 NY W3XYZ 599 BIR\n"
                                     << "QSO:3A OP1 Left  7040 PH 2026-09-12 182000 K2ABC 59  NY w3xyz 59 BIR\n"
                                     << "QSO:4A OP1 Left  7040 RY 2026-09-12 183000 K2ABC 599 NY K9ZZZ 599 QQQ\n";
    uint8_t ok = 0;
    SETLOGFILENAME(const_cast<char*>((home + "/Log.log").c_str()), &ok);
    ASSERT_EQ(ok, 1);
    const auto& stations = State().Stations;
    ASSERT_EQ(stations.Count(), 2);
    const TStationStat& w3 = stations[stations.Find("W3XYZ")];
    EXPECT_EQ(w3.Counties.Count(), 2);
    EXPECT_EQ(w3.Cw, 2);
    EXPECT_EQ(w3.Ph, 1);
    const TStationStat& k9 = stations[stations.Find("k9zzz")];
    EXPECT_EQ(k9.Counties.Count(), 0);
    EXPECT_EQ(k9.Ry, 1);
}

// With windows at hand an in-state station sees the polygon files that are missing; the open waits
// for the window to close.
TEST_F(TVindleUnit, MissingPolygonWindowAtOpening)
{
    int argc = 1;
    char name[] = "vindle_unit_test";
    char* argv[] = {name, nullptr};
    auto app = std::make_unique<QApplication>(argc, argv);
    std::vector<std::string> shown;
    std::string caption;
    SetShowModalHookForTests([&](TForm* form) {
        auto* window = dynamic_cast<TfmMissingPoly*>(form);
        if (window == nullptr) return UnexpectedForm(form);
        caption = form->windowTitle().toStdString();
        for (const QString& line : window->moMissing->toPlainText().split('\n')) shown.push_back(line.toStdString());
        return static_cast<int>(mrOk);
    });
    EXPECT_TRUE(Open("Rst.def", "Outside.rst"));
    EXPECT_TRUE(shown.empty());
    CLOSECONTESTDATA();
    EXPECT_TRUE(Open("Rst.def", "Inside.rst"));
    EXPECT_EQ(caption, "Warning: There are missing county polygon files.");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], home + "/Polygons/CED_PolyXY.txt");
    SetShowModalHookForTests(nullptr);
    CLOSECONTESTDATA();
    app.reset();
}

// Counties of the multi-state party carry their state in front; a county after "/" may leave it out.
TEST_F(TVindleUnit, CountyLineWithTheStateTagInFront)
{
    ASSERT_TRUE(Open("Seven.def", "Outside.rst"));
    Own("K2ABC", "599 NY");
    EXPECT_EQ(Log("599 NY:2026-09-12 180000 ", "K7ABC 599 AZMAR/PIM", true), 2);
    for (size_t i = 0; i < messages.Count(); ++i) ADD_FAILURE() << messages.Entry(i).Request.Text;
    EXPECT_EQ(Worked(), (std::vector<std::string>{"AZMAR", "AZPIM"}));
}

// Later tools join the dispatch through services and entries of their own.
TEST_F(TVindleUnit, MenuDispatchTakesNewServicesAndEntries)
{
    std::vector<std::string> ran;
    SetMenuService("NextCounty", [&](TMenuCall& call) {
        ran.push_back("next");
        std::snprintf(call.b3, 12, "%s", "BIR");
        *call.code = 1;
    });
    AddMenuEntry("Plan Route From a Crossing File", [&](TMenuCall&) { ran.push_back("plan"); });
    AddMenuEntry("About the route", [&](TMenuCall&) { ran.push_back("about route"); });
    char b1[12] = "x", b2[12] = "x", b3[12] = "x", b4[12] = "x", b5[12] = "five";
    int32_t code = -1;
    TMenuCall call{b1, b2, b3, b4, b5, &code};
    ProcessMenuItem("Next County", call);
    EXPECT_EQ(code, 1);
    EXPECT_STREQ(b3, "BIR");
    ProcessMenuItem("plan route from a crossing file", call);
    EXPECT_STREQ(b5, "");  // b5 was emptied by the item before
    ProcessMenuItem("About the route", call);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"next", "plan", "about route"}));
    SetMenuService("NextCounty", nullptr);
    AddMenuEntry("Plan Route From a Crossing File", nullptr);
    AddMenuEntry("About the route", nullptr);
}

}  // namespace

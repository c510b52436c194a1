// The contest menu: its entries and the codes and buffers of PROCESSMENUITEM.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "VindleHost.h"
#include "platform/sys/Shell.h"

namespace vindletest {
namespace {

using B = TContestBinding;

TEST_F(TVindleHost, MenuListNamesTheContest)
{
    ASSERT_TRUE(Open("Rst.def"));
    EXPECT_EQ(Count(&B::NUMCONTESTMENUITEMS), 24);
    EXPECT_EQ(Text(&B::MENUITEMATINDEX, 0, 500), "QP Tools");
    EXPECT_EQ(Text(&B::MENUITEMATINDEX, 2, 500), "-");
    EXPECT_EQ(Text(&B::MENUITEMATINDEX, 9, 500), "Manually Change County:Next County:Previous County:Select a County");
    const std::string last = Text(&B::MENUITEMATINDEX, 23, 500);
    EXPECT_EQ(last.substr(last.size() - 26), "About Test State QSO Party");
    EXPECT_EQ(Text(&B::MENUITEMATINDEX, 24, 500), "");
    EXPECT_EQ(Text(&B::MENUITEMATINDEX, -1, 500), "");
}

struct TMenuCase {
    const char* item;
    int code;
    bool b5Kept;
    std::vector<std::string> messages;
    std::vector<std::string> opened;  // file names the shell was asked to open
};

TEST_F(TVindleHost, ProcessMenuItemCodes)
{
    std::vector<std::string> opened;
    std::string handed;
    bool programThere = true;
    SetShellOpenHookForTests([&](const std::string& target) {
        handed = target;
        opened.push_back(target.substr(target.find_last_of('/') + 1));
        return programThere;
    });
    const std::vector<TMenuCase> cases = {
        {"", 0, false, {}, {}},
        {"Init County", 0, false, {}, {}},
        {"Terminate Multi-County Operation", 4, false, {}, {}},
        {"terminate multi-county operation", 4, false, {}, {}},
        {"Setup Multi-County Operation", 2, false, {}, {}},
        {"Initiate Multi-County Operation", 0, false,
         {"No Multi-County Ops were found", "Use the following dialog to define a list of multi-county operations."},
         {}},
        {"Plan Route From a Crossing File", 0, false, {}, {}},
        {"Show County Line Crossings", 0, false, {"There are no crossings to view"}, {}},
        {"Post Notice of Planned Trip to County Hunter Site", 0, false, {"You should first define/plan a route"}, {}},
        {"View Maps", 0, false, {"You must first define/plan a route"}, {}},
        {"Show Schedule Status", 0, false,
         {"No schedule has been defined. Use the QPTools menu items to create and import a schedule"}, {}},
        {"Import Crossing Data From a Text File", 0, true, {}, {}},
        {"Define Route Using a Crossing File", 0, true, {}, {}},
        {"Build Plan Using a Google Map", 0, true, {}, {}},
        {"Build Grid Crossings Using a Google Map", 0, true,
         {"If your route goes outside the state of the current party you should select US Counties QSO Party - change?"},
         {}},
        {"Prepare Route Tabular Webpage", 0, false, {"ERROR:Route has not been defined"}, {}},
        {"Select a County", 0, false, {}, {}},
        // The after-party dialogs need a window; none of them says it is not available.
        {"Prepare Statistics", 0, false, {}, {}},
        // The test party names no upload county-name file: both commands stop before their dialog.
        {"Prepare County Logs", 0, false, {"ERROR:Cannot open the upload county-name file " + Home()}, {}},
        {"Prepare Grid Chase Logs", 0, false, {"ERROR:Cannot open the upload county-name file " + Home()}, {}},
        {"Manage GPS Logs", 0, false, {}, {}},
        {"Prepare Log On A Map", 0, false, {}, {}},
        {"Sample Crossing/Waypoint Files", 0, false, {}, {}},
        // The test state is not in the state list: the page of all states.
        {"Show Current State County Outline Map", 0, false, {"Click on the desired state link on the following page"},
         {"TovraCountyOverlays.php"}},
        // The test party names no summary template: its path is the installation's folder.
        {"prepare summary sheet", 0, false, {"Cannot find template file " + Home(), "Failure opening TheSummaryData"}, {}},
        {"Notes on Crossing File Development", 0, false, {}, {"NotesOnCrossingFileDevelopment.pdf"}},
        {"Notes on Preparing a Log on a Map", 0, false, {}, {"CreateLogsOnAMapPage.pdf"}},
        {"Show Abbreviations", 0, false, {}, {"TSAbbrevs.pdf"}},
        {"About Test State QSO Party", 0, false, {}, {}},
        {"Plan Route as a Simple Sequence", 0, true,
         {"If you want to assign latitudes and longitudes to  the crossings for use with a GPS you should use menu "
          "option Route Planning Using Google Maps -- View How To now?"},
         {}},
    };
    ASSERT_TRUE(Open("Rst.def"));
    for (const TMenuCase& c : cases) {
        SCOPED_TRACE(c.item);
        messages->Clear();
        opened.clear();
        TModuleBuffer<11> b1("one"), b2("two"), b3("three"), b4("four"), b5("five");
        int32_t code = -7;
        contest.PROCESSMENUITEM(c.item, b1, b2, b3, b4, b5, &code);
        EXPECT_EQ(code, c.code);
        for (auto* b : {&b1, &b2, &b3, &b4}) EXPECT_EQ(b->Text(), "");
        EXPECT_EQ(b5.Text(), c.b5Kept ? "five" : "");
        EXPECT_EQ(messages->Texts(), c.messages);
        EXPECT_EQ(opened, c.opened);
    }
    // A move along the route answers the route position, here without a route.
    {
        TModuleBuffer<11> b1("one"), b2("two"), b3("three"), b4("four"), b5("five");
        int32_t code = -7;
        contest.PROCESSMENUITEM("next county", b1, b2, b3, b4, b5, &code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(b1.Text() + b2.Text() + b3.Text() + b4.Text() + b5.Text(), "#!");
    }
    // Yes on the question opens the how-to document.
    messages->Clear();
    opened.clear();
    messages->ExpectMessage("If you want to assign latitudes and longitudes to", mrYes, 1, true);
    TModuleBuffer<11> b1, b2, b3, b4, b5;
    int32_t code = -7;
    contest.PROCESSMENUITEM("Plan Route as a Simple Sequence", b1, b2, b3, b4, b5, &code);
    EXPECT_EQ(opened, std::vector<std::string>{"DevelopingCrossingFileUsingGoogleMap.pdf"});
    ASSERT_EQ(messages->Count(), 1u);
    EXPECT_EQ(messages->Entry(0).Request.Caption, "Option to Use Google Maps Method");
    // A document that is there but that no program opens is named with why, once.
    programThere = false;
    for (const char* item : {"Show Abbreviations", "Notes on Crossing File Development"}) {
        SCOPED_TRACE(item);
        messages->Clear();
        opened.clear();
        contest.PROCESSMENUITEM(item, b1, b2, b3, b4, b5, &code);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(messages->Texts(), std::vector<std::string>{NoProgramOpensText(handed)});
    }
    SetShellOpenHookForTests(nullptr);
}

TEST_F(TVindleHost, SummarySheetWithoutTemplateStillAppendsTheCounts)
{
    ASSERT_TRUE(Open("Rst.def"));
    TModuleBuffer<11> b1, b2, b3, b4, b5;
    int32_t code = -7;
    contest.PROCESSMENUITEM("Prepare Summary Sheet", b1, b2, b3, b4, b5, &code);
    EXPECT_EQ(messages->Texts(),
              (std::vector<std::string>{"Cannot find template file " + Home(), "Failure opening TheSummaryData"}));
    std::string data;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Home()))
        if (entry.path().filename() == "zzzTallet.txt") {
            std::ifstream in(entry.path());
            data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    size_t at = 0;
    for (const char* key : {"CONTEST_YEAR=", "NUM_MULTS_STATES=", "NUM_MULTS_CANADA=", "NUM_MULTS_DX="}) {
        at = data.find(key, at);
        EXPECT_NE(at, std::string::npos) << key << " in " << data;
    }
}

TEST_F(TVindleHost, GridChaseCountyLogsOnlyAdvise)
{
    ASSERT_TRUE(Open("Grid.def"));
    TModuleBuffer<11> b1, b2, b3, b4, b5;
    int32_t code = -7;
    contest.PROCESSMENUITEM("Prepare County Logs", b1, b2, b3, b4, b5, &code);
    ASSERT_EQ(messages->Count(), 1u);
    EXPECT_EQ(messages->Entry(0).Request.Text, "For GRID-CHASE use menu Prepare Grid Chase Logs");
    EXPECT_EQ(messages->Entry(0).Request.Caption, "Advisory");
}

TEST_F(TVindleHost, MultiCountySetupNeedsCountyLineCredit)
{
    ASSERT_TRUE(Open("Variable.def"));
    TModuleBuffer<11> b1, b2, b3, b4, b5;
    int32_t code = -7;
    contest.PROCESSMENUITEM("Setup Multi-County Operation", b1, b2, b3, b4, b5, &code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(messages->Count(), 1u);
    EXPECT_EQ(messages->Entry(0).Request.Text, "Multi-county operation not allowed in this contest");
    EXPECT_EQ(messages->Entry(0).Request.Caption, "Multi-county operation");
}

}  // namespace
}  // namespace vindletest

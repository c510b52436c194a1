// Configuration file: keys that replace file-table entries, switches and values, and the merge of
// new message templates.
#include "client/core/tests/appcore_fixture.h"
#include "client/logging/Rateunit.h"

namespace {

TEST_F(AppcoreTest, FileTableDerivesFromTheProgramFolder) {
    TTovraClientApp app;
    app.BuildFileTable();
    const TFileTable& f = app.Files();
    EXPECT_EQ(f.HomeDir, home_);
    EXPECT_EQ(f.IniFile, home_ + "/TovraClient.ini");
    EXPECT_EQ(f.DevicesFile, home_ + "/Devices/Devices.dat");
    EXPECT_EQ(f.ContestListFile, home_ + "/ContestDefns/Contests.dat");
    EXPECT_EQ(f.GPSSimulatorProgram, home_ + "/Devices/GPS_Simulator/Roamer.exe");
    EXPECT_EQ(f.MaracPolygonDir, home_ + "/ContestDefns/MARAC_QSOParty/MARAC_Polygons/");
    EXPECT_NE(f.UserHelpFile, f.HelpFile);
    // The missed server messages log is created when missing; the GPS simulator folder is not.
    EXPECT_TRUE(Exists("TovraMissedSvrMsg.log"));
    EXPECT_FALSE(Exists("Devices/GPS_Simulator"));
}

TEST_F(AppcoreTest, FileTableCreatesGpsLogFolderOnlyUnderAnExistingParent) {
    {
        TTovraClientApp app;
        app.BuildFileTable();
        EXPECT_FALSE(Exists("Devices/GPS/GPS_Logs"));
    }
    std::filesystem::create_directories(Path("Devices/GPS"));
    Write("TovraMissedSvrMsg.log", "kept\n");
    TTovraClientApp app;
    app.BuildFileTable();
    EXPECT_TRUE(Exists("Devices/GPS/GPS_Logs"));
    EXPECT_EQ(Read("TovraMissedSvrMsg.log"), "kept\n");
}

TEST_F(AppcoreTest, LongHomeCutsOnlyTheBufferEntries) {
    std::string deep = home_ + "/" + std::string(120, 'a') + "/" + std::string(120, 'b');
    std::filesystem::create_directories(deep);
    SetProgramFolderForTests(deep);
    TTovraClientApp app;
    app.BuildFileTable();
    EXPECT_EQ(app.Files().GPSSimulatorProgram.size(), 260u);
    EXPECT_GT(app.Files().ClientCabrilloFile.size(), 260u);
}

struct IniCase {
    const char* Name;
    const char* Ini;
    std::function<void(const TTovraClientApp&, const std::string& home)> Check;
    const char* Box = nullptr;  // the box the line shows, if any
};

class IniSettingTest : public AppcoreTest, public ::testing::WithParamInterface<IniCase> {};

TEST_P(IniSettingTest, AppliesTheLine) {
    Write("TovraClient.ini", GetParam().Ini);
    if (GetParam().Box) messages_.ExpectMessage(GetParam().Box);
    TTovraClientApp app;
    app.BuildFileTable();
    ASSERT_TRUE(app.LoadConfiguration());
    GetParam().Check(app, home_);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, IniSettingTest,
    ::testing::Values(
        IniCase{"DebugOnInSmallLetters", "DEBUG_ON_OFF=on\n", [](auto& a, auto&) { EXPECT_TRUE(a.IsDebugOn()); }},
        IniCase{"DebugYesIsOff", "DEBUG_ON_OFF=YES\n", [](auto& a, auto&) { EXPECT_FALSE(a.IsDebugOn()); }},
        IniCase{"WebAddressKeepsItsQuery", "CONTEST_CALENDAR_URL=https://example.org/cal?a=1&b=2\n",
                [](auto& a, auto&) { EXPECT_EQ(a.Files().ContestCalendarUrl, "https://example.org/cal?a=1&b=2"); }},
        IniCase{"EmptyDevicesFileKeepsDefault", "DEVICES_FILE=\n",
                [](auto& a, auto& h) { EXPECT_EQ(a.Files().DevicesFile, h + "/Devices/Devices.dat"); }},
        IniCase{"SecondContestListWins", "CONTEST_LIST_FILE=One.dat\nCONTEST_LIST_FILE=Two.dat\n",
                [](auto& a, auto& h) { EXPECT_EQ(a.Files().ContestListFile, h + "/ContestDefns/Two.dat"); }},
        IniCase{"ClimbingFileNamesKeepTheInstallationsFile", "CONTEST_LIST_FILE=..\\..\\etc\\passwd\nDEVICES_FILE=..\\Devices.dat\n",
                [](auto& a, auto& h) {
                    EXPECT_EQ(a.Files().ContestListFile, h + "/ContestDefns/Contests.dat");
                    EXPECT_EQ(a.Files().DevicesFile, h + "/Devices.dat");  // still inside the installation
                },
                "File outside the installation folder refused: CONTEST_LIST_FILE=..\\..\\etc\\passwd"},
        IniCase{"MixedCaseKey", "dupinG_dll=Dupestore.dll\n",
                [](auto& a, auto& h) { EXPECT_EQ(a.Files().DupingDll, h + "/Dupestore/Dupestore.dll"); }},
        IniCase{"BlankBeforeEqualsMatchesNothing", "RESTART_FILE =Other.rst\n",
                [](auto& a, auto& h) { EXPECT_EQ(a.Files().RestartFile, h + "/TovraClient.rst"); }},
        IniCase{"RestartFileInHome", "RESTART_FILE=Other.rst\n",
                [](auto& a, auto& h) { EXPECT_EQ(a.Files().RestartFile, h + "/Other.rst"); }},
        IniCase{"ClubFileUnchanged", "CLUB_FILE=/data/clubs.txt\n",
                [](auto& a, auto&) {
                    EXPECT_EQ(a.Files().ClubFile, "/data/clubs.txt");
                    EXPECT_EQ(a.Files().ClubFile2, "/data/clubs.txt");
                }},
        IniCase{"ThresholdNotANumberIsZero", "PLANAR_POLYGON_THOLD=abc\nPLANAR_POLYGON_TYPE=variable\n",
                [](auto& a, auto&) {
                    EXPECT_EQ(a.PlanarPolygonThreshold, 0.0f);
                    EXPECT_TRUE(a.PlanarPolygonVariable);
                }},
        IniCase{"ThresholdNumber", "PLANAR_POLYGON_THOLD=12.5\n",
                [](auto& a, auto&) { EXPECT_EQ(a.PlanarPolygonThreshold, 12.5f); }},
        IniCase{"TwoRateMeterFilesMakeOneMeter", "RATEMETER_RESTART_FILE=a.rst\nRATEMETER_RESTART_FILE=b.rst\n",
                [](auto& a, auto&) {
                    ASSERT_TRUE(a.RateMeter);
                    EXPECT_EQ(a.RateMeter->RestartFileName(), "b.rst");
                }},
        IniCase{"NoRateMeterWithoutKey", "DEBUG_ON_OFF=OFF\n", [](auto& a, auto&) { EXPECT_FALSE(a.RateMeter); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// An entry whose file would lie outside the installation is refused with its key and value, one box,
// and the installation's own file stays (a message template: the installation's own, which the next
// contest start lays with its default messages); an entry that stays inside says nothing.
TEST_F(AppcoreTest, ClimbingFileEntriesAreRefusedByKeyAndValue) {
    struct TCase {
        const char* Line;
        std::function<std::string(const TTovraClientApp&)> Entry;
        // The file used in its place, inside the installation (none: the entry stays as built).
        const char* KeptIn = nullptr;
    };
    const TCase cases[] = {
        {"MESSAGE_TEMPLATE_FILE=..\\..\\x.msg", [](auto& a) { return a.Files().MessageTemplateFile; },
         "ContestDefns/TovraMessages.msg"},
        {"message_taskdefn_file=../../TovraMsgDefs.dat", [](auto& a) { return a.Files().MessageTaskDefnFile; }},
        {"CONTEST_LIST_FILE=..\\..\\etc\\passwd", [](auto& a) { return a.Files().ContestListFile; }},
        {"RESTART_FILE=..\\Other.rst", [](auto& a) { return a.Files().RestartFile; }},
        {"USER_MANUAL_FILE=/etc/TovraClient.pdf", [](auto& a) { return a.Files().UserManualFile; }},
        {"DEVICES_FILE=..\\..\\Devices.dat", [](auto& a) { return a.Files().DevicesFile; }},
        {"DUPING_DLL=..\\..\\Dupestore.dll", [](auto& a) { return a.Files().DupingDll; }},
        {"RATEMETER_RESTART_FILE=../../TovraRate.rst",
         [](auto& a) { return a.RateMeter ? a.RateMeter->RestartFileName() : std::string(); }},
    };
    TTovraClientApp defaults;
    defaults.BuildFileTable();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Line);
        Write("TovraClient.ini", std::string(c.Line) + "\nPHONETICS_FILE=CallData\\..\\Phon.txt\n");
        messages_.Clear();
        TTovraClientApp app;
        app.BuildFileTable();
        ASSERT_TRUE(app.LoadConfiguration());
        const std::string refused = "File outside the installation folder refused: " + std::string(c.Line);
        const std::string kept = c.KeptIn != nullptr ? home_ + "/" + c.KeptIn : c.Entry(defaults);
        EXPECT_EQ(messages_.Texts(),
                  std::vector<std::string>{c.KeptIn != nullptr
                                               ? refused + "\nThe contest's default messages are used, kept in " + kept
                                               : refused});
        EXPECT_EQ(c.Entry(app), kept);
        EXPECT_EQ(app.MessageTemplateRefused, c.KeptIn != nullptr);
        EXPECT_EQ(app.Files().PhoneticsFile, home_ + "/Phon.txt");  // still inside the installation
    }
}

TEST_F(AppcoreTest, PhoneticsAndWaypointsLoadWhenTheirFilesExist) {
    Write("Phon.txt", "ALFA\nBRAVO\n");
    Write("WP.dat", "WP1,30.1,-97.1\n");
    Write("TovraClient.ini", "PHONETICS_FILE=Phon.txt\nTEMP_WAYPOINT_FILE=WP.dat\n");
    TTovraClientApp app;
    app.BuildFileTable();
    ASSERT_TRUE(app.LoadConfiguration());
    EXPECT_EQ(app.Phonetics.Count(), 2);
    EXPECT_EQ(app.TempWaypoints.Count(), 1);
}

TEST_F(AppcoreTest, ActivityLogOnlyWhenSwitchedOn) {
    Write("TovraClient.ini", "ACTIVITYLOGS_ON_OFF=Off\n");
    TTovraClientApp app;
    app.BuildFileTable();
    ASSERT_TRUE(app.LoadConfiguration());
    app.WriteActivityLog("ANYTHING");
    EXPECT_FALSE(Exists("TovraClient.act"));

    Write("TovraClient.ini", "ACTIVITYLOGS_ON_OFF=on\n");
    ASSERT_TRUE(app.LoadConfiguration());
    EXPECT_EQ(Lines("TovraClient.act"), std::vector<std::string>{"Sat Oct 12 14:05:09 2024: OPEN_INI"});
}

struct MergeCase {
    const char* Name;
    const char* Templates;
    const char* NewMessages;
    const char* Expected;
};

class MessageMergeTest : public AppcoreTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MessageMergeTest, AddsOnlyMessagesWhoseFirstFieldIsNew) {
    Write("ContestDefns/Templates.txt", GetParam().Templates);
    Write("ContestDefns/New.txt", GetParam().NewMessages);
    Write("TovraClient.ini", "MESSAGE_TEMPLATE_FILE=Templates.txt\nNEW_MESSAGE_FILE=New.txt\n");
    TTovraClientApp app;
    app.BuildFileTable();
    ASSERT_TRUE(app.LoadConfiguration());
    EXPECT_EQ(Read("ContestDefns/Templates.txt"), GetParam().Expected);
    EXPECT_FALSE(Exists("ContestDefns/New.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageMergeTest,
    ::testing::Values(
        MergeCase{"NewFirstField", "CQ,CQ TEST\n", "QRZ,QRZ?\n", "CQ,CQ TEST\nQRZ,QRZ?\n"},
        MergeCase{"ExistingFirstField", "CQ,CQ TEST\n", "CQ,CQ CQ\n", "CQ,CQ TEST\n"},
        MergeCase{"PrefixIsNotAMatch", "CQ-ALT,CQ ALT\n", "CQ,CQ TEST\n", "CQ-ALT,CQ ALT\nCQ,CQ TEST\n"},
        MergeCase{"CaseMatters", "cq,cq test\n", "CQ,CQ TEST\n", "cq,cq test\nCQ,CQ TEST\n"},
        MergeCase{"LeadingCommasAndEmptyLines", "CQ,CQ TEST\n", ",,TU,TU\n,,,\n\n", "CQ,CQ TEST\n,,TU,TU\n"},
        MergeCase{"AddedInOrderWithoutRepeats", "", "A,1\nB,2\nA,3\n", "A,1\nB,2\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AppcoreTest, MergeWaitsWhileTheTemplatesCannotBeRead) {
    Write("ContestDefns/New.txt", "CQ,CQ TEST\n");
    Write("TovraClient.ini", "MESSAGE_TEMPLATE_FILE=Missing.txt\nNEW_MESSAGE_FILE=New.txt\n");
    TTovraClientApp app;
    app.BuildFileTable();
    ASSERT_TRUE(app.LoadConfiguration());
    EXPECT_TRUE(Exists("ContestDefns/New.txt"));
    EXPECT_FALSE(Exists("ContestDefns/Missing.txt"));
}

}  // namespace

namespace {

TEST_F(AppcoreTest, NewMessagesAreKeptWhenTheTemplatesCannotBeSaved) {
    // A name so long that no temporary file can be made beside it: the save fails, even for root.
    std::string templates(250, 'T');
    templates += ".txt";
    Write("ContestDefns/" + templates, "CQ,CQ TEST\n");
    Write("ContestDefns/New.txt", "QRZ,QRZ?\n");
    Write("TovraClient.ini", "MESSAGE_TEMPLATE_FILE=" + templates + "\nNEW_MESSAGE_FILE=New.txt\n");
    TTovraClientApp app;
    app.BuildFileTable();
    ASSERT_TRUE(app.LoadConfiguration());
    EXPECT_EQ(Read("ContestDefns/" + templates), "CQ,CQ TEST\n");
    EXPECT_TRUE(Exists("ContestDefns/New.txt"));
}

}  // namespace

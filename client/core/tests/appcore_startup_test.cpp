// Start-up check over small installations: which messages appear, in which order, and what the
// core holds afterwards.
#include "client/core/tests/appcore_fixture.h"
#include "client/contesthost/Contestlib.h"
#include "client/gps/Gpslib.h"
#include "client/keyer/Keyerlib.h"
#include "client/radio/Radiolib.h"
#include "client/radio/Spotlib.h"

namespace {

struct StartupCase {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Files;
    bool Answer;
    std::vector<std::string> Messages;
};

const std::pair<std::string, std::string> Ini{"TovraClient.ini", "ACTIVITYLOGS_ON_OFF=ON\n"};
const std::pair<std::string, std::string> ContestList{"ContestDefns/Contests.dat",
                                                      "CONTEST=NA-SPRINT-CW,Sprint.dll,Sprint.def\n"};
const std::pair<std::string, std::string> Module{"ContestDefns/Sprint.dll", ""};
const std::pair<std::string, std::string> Definition{"ContestDefns/Sprint.def", ""};
const std::pair<std::string, std::string> Devices{"Devices/Devices.dat", "RADIO=RigA,RigA.dll,38400\n"};

class StartupCheckTest : public AppcoreTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupCheckTest, ShowsItsMessagesInOrder) {
    const StartupCase& c = GetParam();
    for (const auto& [name, text] : c.Files) Write(name, text);
    TTovraClientApp app;
    EXPECT_EQ(app.RunStartupCheck(), c.Answer);
    EXPECT_EQ(messages_.Texts(), c.Messages);
}

INSTANTIATE_TEST_SUITE_P(
    Installations, StartupCheckTest,
    ::testing::Values(
        StartupCase{"NoConfiguration", {ContestList, Module, Definition, Devices}, false, {"Ini file is missing"}},
        StartupCase{"NoContestList",
                    {Ini, Devices},
                    false,
                    {"Could not open the contests file", "Supported contests file is missing"}},
        StartupCase{"NoDeviceList",
                    {Ini, ContestList, Module, Definition},
                    false,
                    {"Could not open the keyers file", "Could not open the keyers file",
                     "Supported devices file is missing"}},
        StartupCase{"DeviceListNamedByConfigurationMissing",
                    {{"TovraClient.ini", "DEVICES_FILE=Other.dat\n"}, ContestList, Module, Definition, Devices},
                    false,
                    {"Could not open the keyers file", "Could not open the keyers file",
                     "Supported devices file is missing"}},
        StartupCase{"CompleteWithoutRestartFiles", {Ini, ContestList, Module, Definition, Devices}, true, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AppcoreTest, StartupWithoutConfigurationWritesNoActivityLine) {
    messages_.ExpectMessage("Ini file is missing");
    TTovraClientApp app;
    EXPECT_FALSE(app.RunStartupCheck());
    EXPECT_FALSE(Exists("TovraClient.act"));
    // The exit steps still run: the local activity log is opened (created empty), no dump.
    app.WriteInformationDump();
    app.FlushLocalActivityLog();
    EXPECT_TRUE(Exists("TovraClientLocalActivity.log"));
    EXPECT_EQ(Read("TovraClientLocalActivity.log"), "");
    EXPECT_FALSE(Exists("TovraClient.dbg"));
}

TEST_F(AppcoreTest, FailedCheckWritesDumpOnlyWhenConfigurationSwitchedDebuggingOn) {
    Write("TovraClient.ini", "DEBUG_ON_OFF=on\n");
    messages_.ExpectMessage("Could not open the contests file");
    messages_.ExpectMessage("Supported contests file is missing");
    TTovraClientApp app;
    EXPECT_FALSE(app.RunStartupCheck());
    app.WriteInformationDump();
    ASSERT_TRUE(Exists("TovraClient.dbg"));
    EXPECT_EQ(Lines("TovraClient.dbg").front(), "---------INFORMATION ON THE APPLICATION FOLLOWS --------");
}

TEST_F(AppcoreTest, DeviceListWithOnlyRadiosPassesAndLeavesOtherKindsEmpty) {
    WriteMinimalInstallation("ACTIVITYLOGS_ON_OFF=ON\n");
    Write("Devices/Devices.dat", "RADIO=RigA,RigA.dll,38400\nradio=RigB,RigB.dll,4800\n");
    TTovraClientApp app;
    ASSERT_TRUE(app.RunStartupCheck());
    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_EQ(app.RadioPairStartup->Left.ModelNames.Count(), 2);
    EXPECT_EQ(app.RadioPairStartup->Right.Entries[0], "RigA,RigA.dll,38400");
    EXPECT_EQ(app.KeyerPairStartup->Left.ModelNames.Count(), 0);
    EXPECT_EQ(app.SpotterStartup->ModelNames.Count(), 0);
    EXPECT_EQ(app.GPSStartup->ModelNames.Count(), 0);
    EXPECT_EQ(app.ContestStartup->Names.Count(), 1);
    // Built-in settings where no restart file exists; the notes and help file are reported.
    EXPECT_EQ(app.Network.NetworkPort, 49201);
    EXPECT_EQ(app.Network.OperatorId, "N/A");
    std::string activity = Read("TovraClient.act");
    EXPECT_NE(activity.find("OPEN_INI"), std::string::npos);
    EXPECT_NE(activity.find("COULD NOT OPEN RESTART FILE--USING BACKUP"), std::string::npos);
    EXPECT_NE(activity.find("COULD NOT OPEN USER HELP FILE"), std::string::npos);
    EXPECT_NE(activity.find("COULD NOT OPEN OPERATOR NOTES FILE"), std::string::npos);
}

TEST_F(AppcoreTest, StartupReadsRestartFileAndOperatorNotes) {
    WriteMinimalInstallation();
    Write("TovraClient.rst", "CONTEST_NAME=NA-SPRINT-CW\nOPERATOR_ID=K1ABC\nEND_OF_RESTART_FILE=YES");
    Write("TovraOperNotes.dat", "one\ntwo\nthree\n");
    TTovraClientApp app;
    ASSERT_TRUE(app.RunStartupCheck());
    EXPECT_EQ(app.GetContestName(), "NA-SPRINT-CW");
    EXPECT_TRUE(app.IsSprint);
    EXPECT_EQ(app.Network.OperatorId, "K1ABC");
    EXPECT_EQ(app.OperatorNotes.Count(), 3);
    EXPECT_EQ(app.PanelOrder.Count(), 7);
    // A note received later is kept when the window closes.
    app.OperatorNotes.Add("four");
    app.SaveOperatorNotes();
    EXPECT_EQ(Lines("TovraOperNotes.dat"), (std::vector<std::string>{"one", "two", "three", "four"}));
}

TEST_F(AppcoreTest, ContestListKeepsOnlyLinesWhoseFilesArePresent) {
    WriteMinimalInstallation();
    Write("ContestDefns/Contests.dat",
          "contest=B-TEST,,B.dll,B.def\n"
          "CONTEST =C-TEST,C.dll,C.def\n"
          "CONTEST=D-TEST,D.dll,Missing.def\n"
          "CONTEST=A-TEST,A.dll\n"
          "CONTEST=B-TEST,B2.dll,B.def\n"
          "REMARK=anything\n");
    for (const char* f : {"B.dll", "B.def", "C.dll", "C.def", "D.dll", "B2.so"}) Write(std::string("ContestDefns/") + f, "");
    TTovraClientApp app;
    ASSERT_TRUE(app.RunStartupCheck());
    TStringList names;
    app.ContestStartup->GetContestNames(names);
    ASSERT_EQ(names.Count(), 1);
    EXPECT_EQ(names[0], "B-TEST");
    EXPECT_EQ(app.ContestStartup->Entries.Count(), 2);
}

}  // namespace

namespace {

TEST_F(AppcoreTest, InstallationFilesAreFoundWhateverTheirCase) {
    Write("tovraclient.ini", "ACTIVITYLOGS_ON_OFF=OFF\n");
    Write("contestdefns/contests.dat", "CONTEST=NA-SPRINT-CW,Sprint.dll,Sprint.def\n");
    Write("contestdefns/sprint.so", "");
    Write("contestdefns/SPRINT.DEF", "");
    Write("devices/devices.dat", "KEYER=KeyerA,KeyerA.dll,1200\n");
    TTovraClientApp app;
    EXPECT_TRUE(app.RunStartupCheck());
    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_EQ(app.ContestStartup->Names.Count(), 1);
    EXPECT_EQ(app.KeyerPairStartup->Right.ModelNames[0], "KeyerA");
}

}  // namespace

// Main restart file: the written form, reading it back, the backup fallbacks and the reader's rules.
#include "client/core/tests/appcore_fixture.h"

#include <map>
#include <set>

#include "client/core/Coretext.h"
#include "strfcns/Strfcns.h"
#include "client/commands/Keyemulation.h"
#include "client/gps/Countytimer.h"
#include "client/radio/Radiolib.h"

namespace {

// Every setting of the restart file away from its built-in value.
void SetEverySetting(TTovraClientApp& a) {
    a.SetContestName("NA-SPRINT-CW");
    a.User.Inside = true;
    a.Backup.Enabled = true;
    a.Backup.MinutesBetween = 15;
    a.Backup.QsosBetween = 30;
    a.Backup.Location = "/media/usb/mylog.bkp";
    a.Network.OperatorPosition = "C";
    a.Network.OperatorId = "K1ABC";
    a.Network.NetworkPort = 50000;
    a.Network.ServerAddress = "logserver.example.org";
    a.Network.IsNetworked = true;
    a.Network.DriverPort = 778;
    a.ExchangeInfoFiles.Add("Prev2023.csv");
    a.ExchangeInfoFiles.Add("Prev2022.csv");
    a.Window.SimCallsTrig = 3;
    a.Window.TopRightActivePage = 2;
    a.Window.TopLeftActivePage = 1;
    a.UtcOffset = 5;
    a.UtcWest = true;
    a.StationLatitude = 30.2672;
    a.StationLongitude = -97.7431;
    a.UserZipCode = "78701";
    a.QsoNumber = 42;
    a.User.CallUsed = "K1ABC";
    a.User.Qth = "TX";
    a.User.Class = "SO";
    a.User.Mobile = true;
    a.User.Mode = "CW";
    a.User.Bands = "ALL";
    a.User.Power = "LOW";
    a.User.StationType = "Mobile";
    a.User.Rookie = a.User.BandLimited = a.User.TbWires = true;
    a.User.Ops = "K1ABC K1DEF";
    a.User.StnCall = "W1AW";
    a.User.SubName = "Pat Doe";
    a.User.Addr1 = "1 Main St";
    a.User.Addr2 = "Apt 2";
    a.User.AddrCity = "Austin";
    a.User.AddrState = "TX";
    a.User.AddrPostal = "78701";
    a.User.EmailAddr = "pat@example.org";
    a.User.EmailSrvr = "mail.example.org";
    a.User.Section = "STX";
    a.User.StationNumber = "4321";
    a.User.County = "TRAV";
    a.User.Island = "NA-001";
    a.User.TimeCat = "24";
    a.User.InStateClubChecked = a.User.HasClub = true;
    a.User.Club = "Texas DX Society";
    a.User.Assisted = a.User.DXpedition = a.User.Over50 = a.User.Under21 = a.User.IsYL = a.User.IsHQStation = true;
    a.BuildUserInformationLines();
    a.PanelOrder.Add("Radios");
    a.PanelOrder.Add("Scoring");
    a.PortAssignments.Add("COM3,Left Radio,K3,38400,PRND");
    a.PortAssignments.Add("COM4,,,,");
    for (bool* b : {&a.Window.DisableAltF4, &a.Window.AutoFillFromPrevInfo, &a.Window.AutoSpaceAfterCallSP,
                    &a.Window.WantCenteredForms, &a.SendCallWhileEntering, &a.SendCqWithEnter,
                    &a.UsePartialCallCorrection, &a.UseLeftRadioVoiceKeyer, &a.UseRightRadioVoiceKeyer,
                    &a.LeftKeyerUseDbTrigger, &a.RightKeyerUseDbTrigger, &a.Window.WantScoreOnLeft,
                    &a.Window.WantNotesOnRight, &a.UseFullCountyName, &a.GreetingsEnabled, &a.Window.WantExtendedLog, &a.Window.UseRightRadioAreaForPrevInfo,
                    &a.UseSeparateSerialNumbers, &a.ApplyStnBonusToQpts, &a.GpsInUse, &a.TrackMultipleWaypoints,
                    &a.Window.HasMobileRoute, &a.ShowSimilarCalls, &a.ApplyUserHelp, &a.ApplyStateSelection,
                    &a.MultiCtyExchangeIsSingle, &a.WantsAutoQrz, &a.UseGpsTimeForLogging, &a.IsUsingOneByOne,
                    &a.OneByOneEnabled, &a.OneByOneAuto, &a.WantsQsyFreqToTrackQsos, &a.WantsBandChgToQsyFreq})
        *b = true;
    a.UseLeftRadioKeyer = a.UseRightRadioKeyer = a.BandmapFollowsRadio = false;
    a.LeftKeyerSendCallBeginChar = 3;
    a.RightKeyerSendCallBeginChar = 4;
    a.LeftKeyerSpeedStep = 2;
    a.RightKeyerSpeedStep = 3;
    a.GreetingsFile = "/tmp/greetings-none.txt";
    a.SetCountyStateSeparator("1 comma");
    a.Window.ExtendedLogFile = "/tmp/extended.log";
    for (int i = 0; i < TKeyEmulatorNA::SwitchCount; ++i) a.KeyEmulator->SetSwitch(i, true);
    a.ContestDupeType = "PERBANDMODE";
    a.SetSpecialStationCountType("ONCE");
    a.SetSpecialStationCall("W1AW/5");
    a.CountyTimers.push_back(std::make_unique<TCountyTimer>("TRAV", "04/18/2009 14:05:10", "04/18/2009 14:05:10",
                                                            "12/30/1899 00:45:12", "2"));
    a.Window.MainWinHeight = 700;
    a.Window.MainWinWidth = 900;
    a.Window.MainWinLeft = 10;
    a.Window.MainWinTop = 20;
    a.Window.MainWinHScroll = 5;
    a.Window.MainWinVScroll = 6;
    a.Window.CuesWinLeft = 30;
    a.Window.CuesWinTop = 40;
    for (TFontSetting* f : {&a.Window.QsoEntryFont, &a.Window.LogDisplayFont, &a.Window.SimCallFont}) {
        f->Size = 12;
        f->Bold = f->Underline = f->Italic = true;
        f->Name = "DejaVu Sans";
    }
    a.Window.QsoEntryFont.Color = strfcns::ColorOfName("RED");
    a.Window.LogDisplayFont.Color = strfcns::ColorOfName("GREEN");
    a.Window.SimCallFont.Color = strfcns::ColorOfName("WHITE");
    a.LogDisplayColumns.Add("Call,80");
    a.LogDisplayColumns.Add("Freq,60");
    a.MultiCtyCqMsg = "CQ TEST";
    a.MultiCtyCqtMsg = "CQ LINE";
    a.MultiCtyQrzMsg = "QRZ";
    a.MultiCtyDesc = "On the line";
    a.MultiCtyLat = "30.5";
    a.MultiCtyLong = "-97.5";
    a.InitQrzRate = 120;
    a.TerminateQrzRate = 80;
    a.MaxQsoUsingQrz = 7;
    a.MaxMinsUsingQrz = 9;
    a.BandmapHalfWidth = 250;
    a.SpotBandFilter = "20";
    a.SpotModeFilter = "CW";
    a.SpotAgeFilter = "60";
    a.SpotSourceFilter = "Local";
    a.SpotRegionFilter = "NA";
    a.SpotStationsFilter = "Mine";
    a.LogTimestampOffset = -1;
    a.WaypointSetupMinutes = 3;
    a.OneByOneMinutes = 30;
    a.OneByOneMessage = "DE K1ABC";
    a.TimeOfLastIdMessage = EncodeDate(2024, 3, 4) + EncodeTime(5, 6, 7, 0);
    a.Window.WizardLoadPrevSkip = true;
}

std::map<std::string, std::vector<std::string>> ByKey(const std::vector<std::string>& lines) {
    std::map<std::string, std::vector<std::string>> m;
    for (const std::string& line : lines) {
        size_t eq = line.find('=');
        m[eq == std::string::npos ? line : line.substr(0, eq)].push_back(line);
    }
    return m;
}

TEST_F(AppcoreTest, RestartFileRoundTripsEverySetting) {
    TTovraClientApp defaults;
    defaults.BuildFileTable();
    defaults.BuildUserInformationLines();
    defaults.WriteRestartFile();
    auto defaultLines = ByKey(Lines("TovraClient.rst"));

    TTovraClientApp first;
    first.BuildFileTable();
    SetEverySetting(first);
    first.WriteRestartFile();
    std::string written = Read("TovraClient.rst");
    ASSERT_GE(written.size(), 23u);
    EXPECT_EQ(written.substr(written.size() - 23), "END_OF_RESTART_FILE=YES");
    auto firstLines = ByKey(Lines("TovraClient.rst"));

    // Every written entry differs from the built-in one, so reading it back proves something.
    const std::set<std::string> same = {"LOGGING_MODE", "", "END_OF_RESTART_FILE",
                                        "---------INFORMATION ON THE NA Emulator FOLLOWS --------"};
    for (const auto& [key, lines] : firstLines)
        if (!same.count(key)) {
            EXPECT_NE(lines, defaultLines[key]) << key;
        }

    TTovraClientApp second;
    second.BuildFileTable();
    ASSERT_TRUE(second.OpenRestartFile());
    second.LoadCountyTimers();
    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_EQ(second.TimeOfLastIdMessage.Val, first.TimeOfLastIdMessage.Val);
    second.Window.HasMobileRoute = first.Window.HasMobileRoute;      // written from the window, never read back
    second.IsUsingOneByOne = first.IsUsingOneByOne;    // likewise
    second.WriteRestartFile();
    auto secondLines = ByKey(Lines("TovraClient.rst"));
    for (const auto& [key, lines] : firstLines) EXPECT_EQ(secondLines[key], lines) << key;
    EXPECT_EQ(secondLines.size(), firstLines.size());

    // The user block and the spot checks of values that are cut or derived.
    EXPECT_EQ(second.UserInformationLines.Text(), first.UserInformationLines.Text());
    EXPECT_EQ(second.UserInformationLines.Count(), 36);
    EXPECT_EQ(second.User.OverlayText, "ROOKIE BAND-LIMITED TB-WIRES OVER-50 HQ");
    EXPECT_EQ(second.CountyStateSeparator, ",");
    EXPECT_TRUE(second.Window.NAKeyEmulatorIsEnabled);
    EXPECT_TRUE(second.KeyEmulator->Switch(5));
    EXPECT_EQ(second.BandmapHalfWidth, 250);
    ASSERT_EQ(second.CountyTimers.size(), 1u);
    EXPECT_EQ(second.CountyTimers[0]->RestartLine(),
              "CTY_TIMER=TRAV,04/18/2009 14:05:10,04/18/2009 14:05:10,12/30/1899 00:45:12,2");
}

TEST_F(AppcoreTest, RestartReaderRules) {
    Write("TovraClient.rst",
          "USER_INSIDE_OUTSIDE=inside\n"
          "USER_MOBILE_FIXED=MOBILE\n"
          "UTC_DIRECTION=east\n"
          "BANDMAP_BW=401\n"
          "QSO_ENTRY_FONT_SIZE=20\n"
          "BACKUP_FILE=\n"
          "ONE_BY_ONE_MESSAGE=DE=K1ABC\n"
          "NW_SERVER_ADDR=a-very-long-logging-server-name.example.org\n"
          "OPERATOR_ID=K1ABCDEFGHIJ\n"
          "OPERATOR_POS=BC\n"
          "SPOT_BAND_FILTER=ABCDEF\n"
          "WIZARD_BEHAVIOR=LOAD_PREV_SKIP\n"
          "NETWORK_PORT=  7000 \n"
          "PANELORDER=Radios\n"
          "panelorder=Notes\n"
          "QSO_NUMBER=x12\n"
          "BACKUP_DIR_INDEX=3\n"
          "UNKNOWN_KEY=1\n"
          "end_of_restart_file=yes");
    TTovraClientApp app;
    app.BuildFileTable();
    ASSERT_TRUE(app.OpenRestartFile());
    EXPECT_TRUE(app.User.Inside);
    EXPECT_TRUE(app.User.Mobile);
    EXPECT_TRUE(app.UtcWest);  // only "EAST" in capitals means east
    EXPECT_EQ(app.BandmapHalfWidth, 200);
    EXPECT_EQ(app.Window.QsoEntryFont.Size, 14);
    EXPECT_EQ(app.Backup.Location, "a:\\mylog.bkp");
    EXPECT_EQ(app.OneByOneMessage, "DE=K1ABC");  // a value holding "=" comes back whole
    EXPECT_EQ(app.Network.ServerAddress, "a-very-long-logging-server-name.example.org");
    EXPECT_EQ(app.Network.OperatorId, "K1ABCDEFGH");
    EXPECT_EQ(app.Network.OperatorPosition, "B");
    EXPECT_EQ(app.SpotBandFilter, "ABC");
    EXPECT_TRUE(app.Window.WizardLoadPrevSkip);
    EXPECT_TRUE(app.Window.WizardContinue);
    EXPECT_EQ(app.Network.NetworkPort, 7000);
    EXPECT_EQ(app.PanelOrder.Count(), 2);
    EXPECT_EQ(app.QsoNumber, 0);
    EXPECT_EQ(app.Backup.DirIndex, 3);
    EXPECT_EQ(app.Network.DriverPort, 777);
    app.WriteRestartFile();
    auto lines = ByKey(Lines("TovraClient.rst"));
    EXPECT_EQ(lines["BANDMAP_BW"], std::vector<std::string>{"BANDMAP_BW=400"});
    EXPECT_EQ(lines["QSO_ENTRY_FONT_SIZE"], std::vector<std::string>{"QSO_ENTRY_FONT_SIZE=14"});
    EXPECT_EQ(lines["ONE_BY_ONE_MESSAGE"], std::vector<std::string>{"ONE_BY_ONE_MESSAGE=DE=K1ABC"});
    EXPECT_EQ(lines.count("BACKUP_DIR_INDEX"), 0u);
}

TEST_F(AppcoreTest, ValuesCutToTheirLengthReadBackAsWritten) {
    const struct {
        const char* Key;
        const char* Value;
        const char* Kept;
    } cases[] = {
        {"OPERATOR_ID", "K1ABCDEFG\x19XYZ", "K1ABCDEFG"},
        {"OPERATOR_ID", "K1ABC     XY", "K1ABC"},
        {"ONE_BY_ONE_MESSAGE", "DE=K1CONTEST_NAME=VINDU\x05\x05" "DE=3ATOR", "DE=K1CONTEST_NAME=VINDU"},
    };
    for (const auto& c : cases) {
        const std::string line = std::string(c.Key) + "=" + c.Kept;
        Write("TovraClient.rst", std::string(c.Key) + "=" + c.Value + "\nEND_OF_RESTART_FILE=YES");
        for (int round = 0; round < 2; ++round) {
            TTovraClientApp app;
            app.BuildFileTable();
            ASSERT_TRUE(app.OpenRestartFile());
            app.WriteRestartFile();
            EXPECT_EQ(ByKey(Lines("TovraClient.rst"))[c.Key], std::vector<std::string>{line}) << c.Value << round;
        }
    }
}

struct CompletenessCase {
    const char* Name;
    const char* Text;
    bool Complete;
};

class RestartCompletenessTest : public AppcoreTest, public ::testing::WithParamInterface<CompletenessCase> {};

TEST_P(RestartCompletenessTest, OnlyAFileEndingInTheEndLineIsComplete) {
    Write("TovraClient.rst", std::string("CONTEST_NAME=MAIN\n") + GetParam().Text);
    Write("TovraClient_B.RST", "CONTEST_NAME=BACKUP\nEND_OF_RESTART_FILE=YES");
    if (!GetParam().Complete) messages_.ExpectMessage("Invalid restart file -- using backup");
    TTovraClientApp app;
    app.BuildFileTable();
    ASSERT_TRUE(app.OpenRestartFile());
    EXPECT_EQ(app.GetContestName(), GetParam().Complete ? "MAIN" : "BACKUP");
    messages_.VerifyExpectedShown();
}

INSTANTIATE_TEST_SUITE_P(Ends, RestartCompletenessTest,
                         ::testing::Values(CompletenessCase{"Exact", "END_OF_RESTART_FILE=YES", true},
                                           CompletenessCase{"SmallLetters", "end_of_restart_file=yes", true},
                                           CompletenessCase{"WithLineEnd", "END_OF_RESTART_FILE=YES\r\n", true},
                                           CompletenessCase{"TrailingBlank", "END_OF_RESTART_FILE=YES ", false},
                                           CompletenessCase{"NotLast", "END_OF_RESTART_FILE=YES\nX=1", false},
                                           CompletenessCase{"Missing", "", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct BackupCase {
    const char* Name;
    const char* Main;    // nullptr: no main file
    const char* Backup;  // nullptr: no backup
    bool Answer;
    std::vector<std::string> Messages;
    const char* ContestName;
};

class RestartBackupTest : public AppcoreTest, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(RestartBackupTest, FallsBackOnTheBackup) {
    const BackupCase& c = GetParam();
    if (c.Main) Write("TovraClient.rst", c.Main);
    if (c.Backup) Write("TovraClient_B.RST", c.Backup);
    TTovraClientApp app;
    app.BuildFileTable();
    EXPECT_EQ(app.OpenRestartFile(), c.Answer);
    EXPECT_EQ(messages_.Texts(), c.Messages);
    EXPECT_EQ(app.GetContestName(), c.ContestName);
    if (!c.Answer) {
        EXPECT_TRUE(app.PanelOrder.Empty());
        EXPECT_TRUE(app.UserInformationLines.Empty());
    }
    if (c.Backup) {
        EXPECT_EQ(Read("TovraClient_B.RST"), c.Backup);  // the backup is never written
    }
}

const char* const Incomplete = "CONTEST_NAME=HALF\n";
const char* const CompleteBackup = "CONTEST_NAME=BACKUP\nEND_OF_RESTART_FILE=YES";
const char* const IncompleteBackup = "CONTEST_NAME=BACKUP\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, RestartBackupTest,
    ::testing::Values(
        BackupCase{"MissingWithBackup", nullptr, CompleteBackup, true,
                   {"Could not open restart file -- using backup"}, "BACKUP"},
        BackupCase{"MissingWithoutBackup", nullptr, nullptr, false, {}, ""},
        BackupCase{"IncompleteWithBackup", Incomplete, CompleteBackup, true,
                   {"Invalid restart file -- using backup"}, "BACKUP"},
        BackupCase{"IncompleteWithoutBackup", Incomplete, nullptr, false, {}, ""},
        BackupCase{"MissingAndBackupIncomplete", nullptr, IncompleteBackup, true,
                   {"Could not open restart file -- using backup", "Invalid restart file -- using backup"},
                   "BACKUP"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AppcoreTest, IncompleteMainFileIsKeptAsideNotOverwritten) {
    Write("TovraClient.rst", Incomplete);
    Write("TovraClient_B.RST", CompleteBackup);
    messages_.ExpectMessage("Invalid restart file -- using backup");
    TTovraClientApp app;
    app.BuildFileTable();
    ASSERT_TRUE(app.OpenRestartFile());
    EXPECT_EQ(Read("TovraClient.rst.invalid"), Incomplete);
    EXPECT_EQ(Read("TovraClient.rst"), CompleteBackup);
}

TEST_F(AppcoreTest, BackupIsTakenFromTheProgramFolderNotTheWorkingFolder) {
    std::filesystem::path previous = std::filesystem::current_path();
    std::string other = Path("elsewhere");
    std::filesystem::create_directories(other);
    std::ofstream(other + "/TovraClient_B.RST") << "CONTEST_NAME=WRONG\nEND_OF_RESTART_FILE=YES";
    Write("TovraClient_B.RST", CompleteBackup);
    messages_.ExpectMessage("Could not open restart file -- using backup");
    std::filesystem::current_path(other);
    TTovraClientApp app;
    app.BuildFileTable();
    bool opened = app.OpenRestartFile();
    std::filesystem::current_path(previous);
    ASSERT_TRUE(opened);
    EXPECT_EQ(app.GetContestName(), "BACKUP");
}

TEST_F(AppcoreTest, UnwritableRestartFileLeavesThePreviousOne) {
    // A name so long that no temporary file can be made beside it: the write fails, even for root.
    std::string name(250, 'R');
    name += ".rst";
    Write(name, "OLD");
    TTovraClientApp app;
    app.BuildFileTable();
    app.ApplyIniSetting("RESTART_FILE", name);
    app.WriteRestartFile();
    EXPECT_EQ(Read(name), "OLD");
}

TEST_F(AppcoreTest, ExchangeInfoFilesAndUserHelpEntriesComeFromTheirFiles) {
    Write("TovraClient.rst",
          "CONTEST_NAME=TX-QSO-PARTY\n"
          "EXCH_INFO_FILE=b.csv\n"
          "EXCH_INFO_FILE=a.csv\n"
          "EXCH_INFO_FILE=A.CSV\n"
          "EXCH_INFO_FILE=\n"
          "NW_SERVER_ADDR=K_PORT=  7EXCH_INFO_FILE000 \n"
          "ONE_BY_ONE_MESSAGE=EXCH_INFO_FILE=c.csv\n"
          "END_OF_RESTART_FILE=YES");
    Write("TovraUserHelp.txt",
          "TX-QSO-PARTY,Rules,rules.pdf\n"
          "tx-qso-party,Wrong,case.pdf\n"
          "TX-QSO-PARTY,OnlyLabel\n"
          "OTHER,Map,map.jpg\n"
          "X TX-QSO-PARTY X,Map,map.jpg,extra\n");
    TTovraClientApp app;
    app.BuildFileTable();
    ASSERT_TRUE(app.OpenRestartFile());
    EXPECT_EQ(app.ExchangeInfoFiles.Text(), "a.csv\nb.csv\n");
    // Only rows whose whole first field is the contest's name; a name merely containing it is another's.
    EXPECT_EQ(app.UserHelpEntries.Text(), "Rules,rules.pdf\n");
}

TEST_F(AppcoreTest, WriterStoresTheLastSerialNumberAndTheCurrentCountyTime) {
    TTovraClientApp app;
    app.BuildFileTable();
    app.FindLastSerialNumber = [] { return 57; };
    app.StartCountyTimers("ANDE");
    Advance(45);
    app.WriteRestartFile();
    EXPECT_EQ(app.QsoNumber, 57);
    auto lines = ByKey(Lines("TovraClient.rst"));
    EXPECT_EQ(lines["QSO_NUMBER"], std::vector<std::string>{"QSO_NUMBER=57"});
    EXPECT_TRUE(lines["NEXT_QSO_ID"].empty()) << "no contest has given an id yet";
    ASSERT_EQ(lines["CTY_TIMER"].size(), 1u);
    EXPECT_EQ(lines["CTY_TIMER"][0], "CTY_TIMER=ANDE,10/12/2024 14:05:09,10/12/2024 14:05:09,12/30/1899 00:45:00,1");
}

// The next QSO id the position gives is kept, and read back for the resume.
TEST_F(AppcoreTest, TheNextQsoIdIsKeptAndReadBack) {
  TTovraClientApp app;
  app.BuildFileTable();
  app.KeptQsoIdNumber = 23;
  app.WriteRestartFile();
  EXPECT_EQ(ByKey(Lines("TovraClient.rst"))["NEXT_QSO_ID"], std::vector<std::string>{"NEXT_QSO_ID=23"});
  TTovraClientApp again;
  again.BuildFileTable();
  ASSERT_TRUE(again.ReadRestartFile());
  EXPECT_EQ(again.KeptQsoIdNumber, 23);
}

// The check that runs while the operator works writes the file only for a changed setting (a file
// that was never written counts as changed), and leaves the core's own serial number as it is.
TEST_F(AppcoreTest, TheRestartFileIsWrittenWhenASettingChangesAndOnlyThen) {
    TTovraClientApp app;
    app.BuildFileTable();
    app.FindLastSerialNumber = [] { return 57; };
    app.QsoNumber = 58;
    EXPECT_TRUE(app.WriteRestartFileIfChanged());
    EXPECT_EQ(ByKey(Lines("TovraClient.rst"))["QSO_NUMBER"], std::vector<std::string>{"QSO_NUMBER=57"});
    EXPECT_EQ(app.QsoNumber, 58);
    EXPECT_FALSE(app.WriteRestartFileIfChanged());

    app.UseLeftRadioKeyer = !app.UseLeftRadioKeyer;
    EXPECT_TRUE(app.WriteRestartFileIfChanged());
    EXPECT_EQ(ByKey(Lines("TovraClient.rst"))["USE_LEFT_RADIO_KEYER"],
              std::vector<std::string>{std::string("USE_LEFT_RADIO_KEYER=") + (app.UseLeftRadioKeyer ? "YES" : "NO")});
    EXPECT_FALSE(app.WriteRestartFileIfChanged());
}

}  // namespace

namespace {

TEST_F(AppcoreTest, GreetingsListsAreRebuiltFromTheirFiles) {
    Write("Greet.txt", " k1abc \nW1AW\nK1ABC\n\n");
    Write("GreetingsSent.rst", "N5XX\n");
    Write("TovraClient.rst", "GREETINGS_FILE=" + Path("Greet.txt") + "\nEND_OF_RESTART_FILE=YES");
    TTovraClientApp app;
    app.BuildFileTable();
    ASSERT_TRUE(app.OpenRestartFile());
    EXPECT_EQ(app.Greetings.Text(), "\nK1ABC\nW1AW\n");
    EXPECT_EQ(app.GreetingsSent.Text(), "N5XX\n");
    app.GreetingsSent.Add("K5YY");
    app.WriteRestartFile();
    EXPECT_EQ(Read("GreetingsSent.rst"), "N5XX\nK5YY\n");
}

}  // namespace

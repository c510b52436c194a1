// The logging classes over a real application core: its file table, settings and host answers.
#include "client/logging/CoreWiring.h"

#include "client/core/Appunit.h"
#include "client/logging/LogServices.h"
#include "client/logging/tests/LoggingTestSupport.h"
#include "platform/core/Paths.h"

namespace logging_test {
namespace {

class CoreWiringTest : public TLoggingTest {
protected:
    void SetUp() override {
        TLoggingTest::SetUp();
        SetProgramFolderForTests(home_);
        app_.BuildFileTable();
    }
    void TearDown() override {
        SetProgramFolderForTests("");
        TLoggingTest::TearDown();
    }
    TTovraClientApp app_;
};

TEST_F(CoreWiringTest, FilesComeFromTheCoresFileTable) {
    const TLogFilePaths paths = LogFilesFromCore(app_);
    EXPECT_EQ(paths.LogViewFile, app_.Files().LogViewFile);
    EXPECT_EQ(ExtractFileName(paths.LogViewFile), "TovraClientLogView.log");
    EXPECT_EQ(ExtractFileName(paths.WorkCopy), "zzLogView.log");
    EXPECT_EQ(ExtractFileName(paths.MsgForSvrReconLog), "TovraMsgForSvrRecon.log");
    EXPECT_EQ(ExtractFileName(paths.NetworkRestartFile), "TovraNetwork.rst");
    EXPECT_EQ(ExtractFileName(paths.CabrilloInfoFile), "zzTovraCabrilloInfo.dat");
    EXPECT_TRUE(IsPathInside(app_.Files().HomeDir, paths.LogErrorsFile));
}

TEST_F(CoreWiringTest, HostAnswersFromTheCoreAndItsHooks) {
    app_.SetContestName("VINDLE-QSO-PARTY");
    app_.Network.OperatorPosition = "C";
    TCoreLogHost host(app_);
    std::vector<std::string> replayed;
    host.ReplayLine = [&](const std::string& line) { replayed.push_back(line); };
    EXPECT_EQ(host.ContestName(), "VINDLE-QSO-PARTY");
    EXPECT_EQ(host.OperatorPosition(), "C");
    EXPECT_TRUE(host.FullLogItems().empty());  // no module loaded
    EXPECT_EQ(host.GetTotalScore(), 0);
    EXPECT_FALSE(host.GpsInUse());
    std::string text;
    EXPECT_FALSE(host.GetGPSDateTime(text));

    Write(app_.Files().LogViewFile, "HDR:ID Radio \nQSO:4C Left\nQSO:5C Left\n");
    TLogViewCore core(LogFilesFromCore(app_), host);
    ASSERT_TRUE(core.RestoreDupeDataFromLogViewLogs());
    EXPECT_EQ(replayed, (std::vector<std::string>{"QSO:4C Left", "QSO:5C Left"}));
}

TEST_F(CoreWiringTest, CabrilloHeaderImportReachesTheCoresSettings) {
    app_.User.Addr1 = "Old Street 1";
    ASSERT_TRUE(ImportCabrilloHeader(DataFile("cabrillo_import.log"), app_.User));
    EXPECT_EQ(app_.User.StnCall, "W1AW");
    EXPECT_EQ(app_.User.CallUsed, "W1AW");
    EXPECT_EQ(app_.User.Addr1, "Old Street 1");
    EXPECT_EQ(app_.User.Addr2, "ignored third line goes to the second");
    EXPECT_TRUE(app_.User.Assisted);
    EXPECT_EQ(app_.User.Club, "Radio Club");
}

TEST_F(CoreWiringTest, CabrilloHeaderFromTheCoresSettingsAndDefinition) {
    // The CONTEST line takes the definition's short name, CREATED-BY the program's version.
    app_.SetContestName("Vindle QSO Party");
    app_.ContestShortName = "VINDLE-QSO-PARTY";
    app_.User.StnCall = "W1AW";
    app_.User.County = "HARTFORD";
    app_.HostDefinition.RequiresYlIndicator = app_.HostDefinition.RequiresCountyOfQth = true;
    app_.DXpeditionCategories.Add("DXPEDITION");
    TLogServices services(app_);
    ASSERT_TRUE(services.WriteCabrilloHeader(""));
    const std::vector<std::string> lines = Lines(app_.Files().ClientCabrilloFile);
    for (const char* line : {"START-OF-LOG: 3.0", "OP_IS_YL: NO", "COUNTY:HARTFORD", "CALLSIGN: W1AW",
                             "CATEGORY-DXPEDITION: NON-DXPEDITION", "CONTEST: VINDLE-QSO-PARTY", "CLAIMED-SCORE: 0",
                             "CREATED-BY: Tovra de Dervo Version 1.7.3"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("LOCATION:", 0) == 0; }),
              0);
    // Without the information file the header from it writes nothing.
    EXPECT_FALSE(services.WriteCabrilloHeaderFromInfo());
    EXPECT_EQ(Lines(app_.Files().ClientCabrilloFile), lines);

    ASSERT_TRUE(services.ImportCabrilloHeader(DataFile("cabrillo_import.log")));
    EXPECT_EQ(app_.User.SubName, "Hiram Percy");
    EXPECT_EQ(app_.User.Bands, "20M");
}

TEST_F(CoreWiringTest, RateMeterSurvivesARestartAndANewContestEmptiesIt) {
    TLogServices services(app_);
    services.Rates.AddQsoTime(EncodeDate(2026, 5, 2) + EncodeTime(10, 55, 0, 0));
    for (int minute : {40, 55, 58}) services.Rates.AddQsoTime(EncodeDate(2026, 5, 2) + EncodeTime(11, minute, 0, 0));
    ASSERT_TRUE(services.SaveRateMeter());  // at 12:00: the QSO of 10:55 is older than an hour

    now_ = EncodeDate(2026, 5, 2) + EncodeTime(12, 45, 0, 0);
    TLogServices restarted(app_);
    restarted.ReloadRateMeter();  // at 12:45 only the QSOs after 11:45 count
    EXPECT_EQ(restarted.Rates.Times().size(), 2u);
    EXPECT_EQ(restarted.GetRates().SixtyMinuteCount, 2);
    EXPECT_EQ(restarted.GetRates().TenMinuteRate, 0);

    restarted.LogView.ReloadLogIntoContest();
    EXPECT_TRUE(restarted.Rates.Times().empty());
    EXPECT_FALSE(FileExists(app_.Files().RateRestartFile));
}

TEST_F(CoreWiringTest, NetworkAndBackupSettingsRoundTripThroughTheCore) {
    TNetworkSettings network;
    network.OperatorPosition = "D";
    network.OperatorId = "OP7";
    network.NetworkPort = 6000;
    network.ServerAddress = "10.0.0.2";
    for (const char* op : {"OP7", "OP8"}) network.Operators.Add(op);
    for (const char* position : {"A", "D"}) network.OperatingPositions.Add(position);
    app_.Network = network;
    const TNetworkSettings back = app_.Network;
    const auto items = [](const TStringList& list) { return std::vector<std::string>(list.begin(), list.end()); };
    EXPECT_EQ(back.OperatorPosition, "D");
    EXPECT_EQ(back.NetworkPort, 6000);
    EXPECT_EQ(back.ServerAddress, "10.0.0.2");
    EXPECT_EQ(items(back.Operators), items(network.Operators));
    EXPECT_EQ(items(back.OperatingPositions), items(network.OperatingPositions));

    TBackupSettings backup = app_.Backup;
    EXPECT_FALSE(backup.Enabled);
    EXPECT_EQ(backup.MinutesBetween, 10);
    EXPECT_EQ(backup.QsosBetween, 20);
    EXPECT_EQ(backup.Location, "a:\\mylog.bkp");
    backup.Enabled = true;
    backup.Location = home_;
    app_.Backup = backup;
    EXPECT_TRUE(app_.Backup.Enabled);
    EXPECT_EQ(app_.Backup.Location, home_);
}

TEST_F(CoreWiringTest, ServicesOverTheCoreLogAndReloadAQso) {
    app_.SetContestName("VINDLE-QSO-PARTY");
    app_.Backup.Enabled = true;
    app_.Backup.Location = home_;
    TLogServices services(app_);
    EXPECT_TRUE(services.Backup.Settings.Enabled);
    services.LogView.ReloadLogIntoContest();  // no module: a header without items
    services.MainLogFile.LoadLogViewFile(&services.Host);
    services.MainLog.SetCaptions({"ID", "Radio"});
    services.MainLog.Items.push_back({"1A", {"Left"}});
    ASSERT_TRUE(services.MainLogFile.AppendLastLogEntry());
    EXPECT_EQ(Lines(app_.Files().LogViewFile), (std::vector<std::string>{"HDR:ID", "QSO:1A Left"}));
    services.MainLog.Items.clear();
    ASSERT_TRUE(services.MainLogFile.SaveLogViewFile(false));
    EXPECT_EQ(Lines(app_.Files().LogViewFile), (std::vector<std::string>{"HDR:ID Radio "}));
}

}  // namespace
}  // namespace logging_test

// The GPS objects through the core: the receiver module bound from the device list and fed NMEA on a
// pseudo-terminal, the facade with none, local, remote and both, the server's GPS records with their
// pass-through, and the GPS restart file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "client/core/tests/appcore_fixture.h"
#include "platform/sys/Event.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/sys/Thread.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "client/gps/Gpslib.h"

namespace {

std::string Sentence(const std::string& body) {
    unsigned char x = 0;
    for (char c : body) x ^= static_cast<unsigned char>(c);
    char sum[4];
    snprintf(sum, sizeof sum, "%02X", x);
    return "$" + body + "*" + sum + "\r\n";
}

class GpsObjectsTest : public AppcoreTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AppcoreTest::SetUp());
        ResetClock();  // the receiver paces itself on the running clock
        WriteMinimalInstallation();
        Write("Devices/Devices.dat",
              "RADIO=RigA,RigA.dll,38400\nGPS=Generic NMEA Plus,Other.dll,4800,8,1,NONE\n"
              "GPS=Generic NMEA,Gnomon.dll,4800,8,1,NONE\n");
        std::filesystem::copy_file(GNOMON_MODULE, Path("Devices/Gnomon.so"));
        app_ = std::make_unique<TTovraClientApp>();
        ASSERT_TRUE(app_->RunStartupCheck());
    }
    // The local receiver on COM3, paced to hand over every fix.
    void ConnectLocal() {
        ASSERT_TRUE(receiver_.Ok());
        ports_.Map(3, receiver_.SlavePath());
        Write("SerialPorts.dat", "COM3=" + receiver_.SlavePath() + "\n");
        ASSERT_TRUE(app_->ConnectLocalGPS("Generic NMEA", localEvent_.Fd(), "COM3", "PRND"));
        app_->SetUpdateSeconds(0);
    }
    void Feed(const std::string& time, const std::string& lat, const std::string& lon, const std::string& course) {
        // The receiver trusts a fix only after a few sentences of each kind.
        const std::string gga = Sentence("GPGGA," + time + "," + lat + "," + lon + ",1,07,0.9,200.0,M,0.0,M,,");
        const std::string rmc = "GPRMC," + time + ",A," + lat + "," + lon + ",010.0," + course + ",150624,,";
        // The last RMC carries the mode field too: once the module names it as its last RMC sentence,
        // the whole feed is decoded, the earlier feeds' sentences long before it.
        const std::string last = Sentence(rmc + ",A");
        const std::string pair = gga + Sentence(rmc);
        ASSERT_TRUE(receiver_.Send(pair + pair + pair + gga + last));
        ASSERT_TRUE(DecodedUpTo(last));
        app_->RefreshLocalFix();
    }
    // The receiver's bytes are decoded in hand-overs to this thread: served while the module's last RMC
    // sentence (its export for the team server's relay) is not the one looked for.
    bool DecodedUpTo(const std::string& rmc) {
        using TLastLine = void (*)(char*, int32_t);
        if (!module_.Loaded() && !module_.Load(Path("Devices/Gnomon.so"))) return false;
        const auto lastRmc = reinterpret_cast<TLastLine>(module_.GetProc("GETGPRMCSERVERDATA"));
        if (lastRmc == nullptr) return false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangBoundMs);
        for (;;) {
            ServicePendingHandovers();
            char line[200] = {};
            lastRmc(line, sizeof line - 1);
            if (line == rmc) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            localEvent_.Wait(20);  // a look after each signal or pause; the state decides
        }
    }
    // One row of the facade's answers.
    std::vector<std::string> Answers() const {
        std::string dateTime;
        const bool hasDate = app_->GetGPSDateTime(dateTime);
        return {app_->GetLatitudeText(),  app_->GetLongitudeText(), app_->GetLatitudeDecimalText(),
                app_->GetSpeedText(),     app_->GetHeadingText(),   dateTime + (hasDate ? " true" : " false"),
                app_->GetLatitudeForCW(), std::to_string(app_->GetAlertRange()),
                std::to_string(app_->GetSpeedLimit()), std::to_string(app_->GetUpdateSeconds()),
                std::to_string(app_->GetAlertUpdateSeconds())};
    }

    std::unique_ptr<TTovraClientApp> app_;
    TComPortMap ports_;
    TPtyPair receiver_;
    TEvent localEvent_, remoteEvent_;
    // The receiver module the core loaded, held a second time to read its state.
    TModuleHandle module_;
};

TEST_F(GpsObjectsTest, LocalReceiverFromTheDeviceListGivesItsFixTexts) {
    ASSERT_NO_FATAL_FAILURE(ConnectLocal());
    EXPECT_EQ(app_->GetGPSType(), 1);
    EXPECT_TRUE(app_->IsLocalGPSModuleLoaded());
    // The exact model field wins over an earlier line that merely contains the name.
    EXPECT_EQ(app_->LocalGPS->MissingFunctions().Text(),
              Path("Devices/Gnomon.dll") + "\nSHOWABOUT\nSHOWMORE\n");
    ASSERT_NO_FATAL_FAILURE(Feed("123519.00", "3015.12345,N", "09730.0000,W", "270.0"));
    EXPECT_EQ(app_->GetSatellitesText(), "07");
    EXPECT_EQ(app_->GetGPSTimeText(), "12:35:19");
    // Five decimals of minutes survive: 30 + 15.12345 / 60.
    EXPECT_EQ(app_->GetLatitudeDecimalText(), "30.25205750");
    EXPECT_EQ(app_->GetLongitudeDecimalText(), "-97.50000000");
    EXPECT_EQ(app_->GetLatitudeText(), "30.2521N");
    EXPECT_EQ(app_->GetLongitudeText(), "97.5000W");
    EXPECT_EQ(app_->GetSpeedText(), "11.5");
    EXPECT_EQ(app_->GetHeadingText(), "0 (N)");  // no heading before the fourth read
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(Feed("12352" + std::to_string(i) + ".00",
                                                              "3015.12345,N", "09730.0000,W", "270.0"));
    EXPECT_EQ(app_->GetHeadingText(), "270 (W)");
    std::string dateTime;
    EXPECT_TRUE(app_->GetGPSDateTime(dateTime));
    EXPECT_EQ(dateTime, "06/15/2024 12:35:22");
    EXPECT_TRUE(app_->IsLocalGPSUpdating());
    const TDateTime later = NowUtc().Val + 31.0 / 86400;
    SetTestClock([later] { return later; }, 0);
    EXPECT_FALSE(app_->IsLocalGPSUpdating());

    // A second connect while the module runs changes nothing; a disconnect unloads it.
    EXPECT_FALSE(app_->ConnectLocalGPS("Generic NMEA", localEvent_.Fd(), "COM3", "PRND"));
    app_->DisconnectLocalGPS();
    EXPECT_EQ(app_->GetGPSType(), 0);
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(GpsObjectsTest, ConnectRefusesUnknownModelsAndMissingModules) {
    EXPECT_FALSE(app_->ConnectLocalGPS("No Such GPS", localEvent_.Fd(), "COM3", ""));
    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_FALSE(app_->ConnectLocalGPS("Generic NMEA Plus", localEvent_.Fd(), "COM3", ""));
    EXPECT_EQ(messages_.LastText(), "Cannot access the DLL file");
    EXPECT_EQ(app_->GetGPSType(), 0);
}

TEST_F(GpsObjectsTest, FacadeAnswersFromTheGpsInUse) {
    const std::vector<std::string> none = {"0.0", "0.0", "0.0", "0.0", "", "01/01/2000 00:00:00 false", "",
                                           "5", "0", "10", "0"};
    EXPECT_EQ(Answers(), none);

    ASSERT_TRUE(app_->CreateRemoteGPS(remoteEvent_.Fd()));
    app_->SetUpdateSeconds(30);
    app_->HandleServerGPSRecord("GPS:$GPSDATA:7,123519,3015.000,N,09730.000,W,150624,52.0,270.0");
    EXPECT_TRUE(remoteEvent_.Wait(0));
    const std::vector<std::string> remote = {"30.2500N", "97.5000W", "30.2500", "59.8", "0 (N)",
                                             "06/15/2024 12:35:19 true", "30R2500N", "5", "45", "30", "10"};
    EXPECT_EQ(Answers(), remote);
    int ms = 0;
    EXPECT_TRUE(app_->IsShorterThanUpdateInterval("0.25", ms));  // 15 s against the stored 30
    EXPECT_EQ(ms, 15000);

    // With both, the local one answers.
    ASSERT_NO_FATAL_FAILURE(ConnectLocal());
    ASSERT_NO_FATAL_FAILURE(Feed("101010.00", "4807.0380,N", "01131.0000,E", "084.4"));
    EXPECT_EQ(app_->GetGPSType(), 1);
    EXPECT_EQ(Answers()[0], "48.1173N");
    EXPECT_EQ(Answers()[1], "11.5167E");
    app_->DisconnectLocalGPS();
    EXPECT_EQ(app_->GetGPSType(), 2);
    app_->DeleteRemoteGPS();
    EXPECT_EQ(Answers(), none);
}

TEST_F(GpsObjectsTest, ServerRecordsOfTheWrongShapeChangeNothing) {
    ASSERT_TRUE(app_->CreateRemoteGPS(remoteEvent_.Fd()));
    const std::string gga = "GPS:$GPGGA,123519,3015.000,N,09730.000,W,1,07,0.9,200.0,M,0.0,M,,";
    const struct {
        std::string Record;
        bool Taken;
    } cases[] = {
        {"GPS:$GPSDATA:7,123519,3015.000,N,09730.000,W,150624,52.0,270.0,", false},  // a ninth comma
        {gga.substr(0, gga.size() - 1), false},                                     // 13 commas
        {gga, true},
        {"GPS:$GNGGA,123519,3015.000,N,09730.000,W,1,07,0.9,200.0,M,0.0,M,,", true},
        {"GPS:$GPRMC,123519,A,3015.000,N,09730.000,W,052.0,270.0,150624,,,A", true},  // no magnetic variation
        {"GPS:$GPRMC,123519,V,3015.000,N,09730.000,W,052.0,270.0,150624,,,A", false},  // no fix
        {"GPS:$GPRMC,123519,A,3015.000,N,,W,052.0,270.0,150624,,", false},
    };
    for (const auto& c : cases) {
        app_->HandleServerGPSRecord(c.Record);
        EXPECT_EQ(remoteEvent_.Wait(0), c.Taken) << c.Record;
    }
    EXPECT_FALSE(app_->RemoteGPS->HasGpsData());
    EXPECT_EQ(app_->GetLatitudeText(), "0.0000N");
}

TEST_F(GpsObjectsTest, RemoteHeadingComesFromTwoPositions) {
    ASSERT_TRUE(app_->CreateRemoteGPS(remoteEvent_.Fd()));
    app_->HandleServerGPSRecord("GPS:$GPSDATA:7,120000,0000.000,N,01000.000,E,150624,10.0,90.0");
    EXPECT_EQ(app_->GetHeadingText(), "0 (N)");
    app_->HandleServerGPSRecord("GPS:$GPSDATA:7,120010,0000.000,N,01001.000,E,150624,10.0,90.0");
    EXPECT_EQ(app_->GetHeadingText(), "90 (E)");
}

TEST_F(GpsObjectsTest, RemotePassThroughCopiesTheRelayedSentences) {
    TPtyPair listener;
    ASSERT_TRUE(listener.Ok());
    ports_.Map(5, listener.SlavePath());
    ASSERT_TRUE(app_->CreateRemoteGPS(remoteEvent_.Fd()));
    app_->SetGPSPassThrough(true, "COM5");
    app_->SetGPSPassThrough(true, "com5");  // the same port: kept open
    EXPECT_TRUE(app_->RemoteGPS->IsPassThroughOpen());
    const std::string gga = "$GPGGA,123519,3015.000,N,09730.000,W,1,07,0.9,200.0,M,0.0,M,,\r\n";
    app_->HandleServerGPSRecord("GPS:" + gga);
    EXPECT_EQ(listener.Receive(gga.size(), kHangBoundMs), gga);
    app_->SetGPSPassThrough(false, "");
    EXPECT_FALSE(app_->RemoteGPS->IsPassThroughOpen());
}

TEST(GpsTexts, CompassSuffixes) {
    const struct {
        double Heading;
        const char* Suffix;
    } cases[] = {{10, " (N)"},  {80, " (NE)"}, {-100, " (SW)"}, {270, " (W)"}, {185, " (S)"},
                 {355, " (N)"}, {350, " (NW)"}, {190, " (S)"}, {-180, ""}};
    for (const auto& c : cases) EXPECT_EQ(CompassSuffix(c.Heading), c.Suffix) << c.Heading;
}

TEST_F(GpsObjectsTest, RestartFileRoundTripAndCutFileRefused) {
    EXPECT_FALSE(app_->WriteGPSOnClosureFile());  // no GPS: nothing written
    EXPECT_FALSE(Exists("TovraGPS-OnClosure.rst"));
    ASSERT_NO_FATAL_FAILURE(ConnectLocal());
    app_->SetAlertRange(7);
    app_->SetUpdateSeconds(20);
    app_->SetAlertUpdateSeconds(4);
    app_->GpsAdvisoryMode = 2;
    app_->GpsAutoAnnounce = true;
    ASSERT_TRUE(app_->WriteGPSRestartFile());
    const std::string written = Read("TovraGPS.rst");
    EXPECT_EQ(written.substr(0, 30), "START_OF_GPSRESTART_FILE=YES\r\n");
    // The check while the operator works writes only a changed setting.
    EXPECT_FALSE(app_->WriteGPSRestartFileIfChanged());
    app_->GpsAutoAnnounce = false;
    EXPECT_TRUE(app_->WriteGPSRestartFileIfChanged());
    EXPECT_NE(Read("TovraGPS.rst").find("GPS_AUTO_ANNOUNCE=NO\r\n"), std::string::npos);
    app_->GpsAutoAnnounce = true;
    EXPECT_TRUE(app_->WriteGPSRestartFileIfChanged());
    EXPECT_EQ(Read("TovraGPS.rst"), written);
    EXPECT_NE(written.find("GPS_TYPE=LOCAL\r\nGPS_ALERT_RANGE=7\r\nSECS_BETW_UPDATES=20\r\n"
                           "ALERT_SECS_BETW_UPDATES=4\r\nSAVE_RAW_GPS_DATA=NO\r\nPASS_GPS_THRU=NO\r\n"
                           "GPS_RTSDTR=PRND\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(written.substr(written.size() - 26), "END_OF_GPSRESTART_FILE=YES");

    app_->SetAlertRange(1);
    app_->GpsAdvisoryMode = 0;
    app_->GpsAutoAnnounce = false;
    ASSERT_TRUE(app_->ReadGPSRestartFile());
    EXPECT_EQ(app_->GetAlertRange(), 7);
    EXPECT_EQ(app_->GpsAdvisoryMode, 2);
    EXPECT_TRUE(app_->GpsAutoAnnounce);
    EXPECT_EQ(app_->GetUpdateSeconds(), 20u);

    // Cut before its end marker: refused, nothing applied, not even the pass-through.
    std::string cut = written;
    cut.replace(cut.find("PASS_GPS_THRU=NO"), 16, "PASS_GPS_THRU=YES\r\nGPS_PASS_PORTNAME=COM9");
    Write("TovraGPS.rst", cut.substr(0, cut.find("END_OF")));
    app_->SetAlertRange(3);
    EXPECT_FALSE(app_->ReadGPSRestartFile());
    EXPECT_EQ(messages_.LastText(), "Invalid GPS Restart File");
    EXPECT_EQ(app_->GetAlertRange(), 3);
    EXPECT_FALSE(app_->IsPassThroughOn());

    // A file without the alert range keeps the current one.
    Write("TovraGPS.rst", "START_OF_GPSRESTART_FILE=YES\r\nend_of_gpsrestart_file=yes");
    EXPECT_TRUE(app_->ReadGPSRestartFile());
    EXPECT_EQ(app_->GetAlertRange(), 3);
    EXPECT_EQ(app_->GetUpdateSeconds(), 20u);
}

}  // namespace

namespace {

TEST_F(GpsObjectsTest, TrackLogGoesOnFromTheRestartFileWhenTheOperatorAgrees) {
    ASSERT_NO_FATAL_FAILURE(ConnectLocal());
    const std::string track = Path("Devices/GPS/GPS_Logs/drive.txt");
    std::filesystem::create_directories(Path("Devices/GPS/GPS_Logs"));
    ASSERT_TRUE(app_->OpenGPSLog(TGPSLog::EACHQMILES, 90, 3, track));
    app_->LocalGPS->TrackLog->SetColumn(TGPSLog::Speed, false);
    app_->LocalGPS->TrackLog->LogRecord("a,b,1.0N,2.0W,", "", true);
    app_->SetContestName("QSO PARTY");
    app_->MakeDefaultGPSLogName();
    ASSERT_TRUE(app_->OpenDefaultGPSLog());
    const std::string pointLog = app_->GetDefaultGPSLogName().substr(Path("").size());
    EXPECT_EQ(Read(pointLog), "Name,Address1,Address2,Latitude,Longitude\r\n");
    app_->User.CallUsed = "K0MOB";
    app_->OpenDefaultGPSLog();  // the station call reaches the logs as they open
    app_->NoteQsoInGPSLogs("1", "K1ABC", "ADA", "14025", "CW");
    app_->LogGPSPointRecord("02/14/2026 15:04:05,15:04:05Z,00.0000N,00.0000E,");
    EXPECT_NE(Read(pointLog).find(",02/14/2026 15:04:05,From: K0MOB ADA (II99),To: K1ABC 14025KHz CW,"
                                  "00.0000N,00.0000E\r\n"),
              std::string::npos);
    ASSERT_TRUE(app_->WriteGPSRestartFile());
    ASSERT_TRUE(app_->WriteGPSOnClosureFile());
    const std::string written = Read("TovraGPS.rst");
    EXPECT_LT(written.find("\r\nGPS_LOG_FILE=" + track), written.find("\r\nDEFAULT_GPS_LOG_FILE="));
    std::string name;
    ASSERT_TRUE(app_->ReadOnClosureGPSLogName(name));
    EXPECT_EQ(name, track);

    app_->CloseGPSLogs();
    EXPECT_EQ(app_->LocalGPS->TrackLog, nullptr);
    for (TMsgResult answer : {mrNo, mrYes}) {
        messages_.ExpectMessage("Continue with (non-default) GPS log from previous session?", answer);
        ASSERT_TRUE(app_->ReadGPSRestartFile());
        EXPECT_EQ(messages_.LastText(), "Continue with (non-default) GPS log from previous session?");
        EXPECT_EQ(app_->ContinueGPSLogRequested, answer == mrYes);
    }
    app_->ContinuePreviousGPSLog();
    ASSERT_NE(app_->LocalGPS->TrackLog, nullptr);
    const TGPSLog& log = *app_->LocalGPS->TrackLog;
    EXPECT_EQ(log.GetLogType(), TGPSLog::EACHQMILES);
    EXPECT_EQ(log.GetMiles(), 3);
    EXPECT_EQ(log.GetPeriodSecs(), 90);
    EXPECT_FALSE(log.GetColumn(TGPSLog::Speed));
    EXPECT_TRUE(log.GetColumn(TGPSLog::ClName));
    EXPECT_FALSE(app_->ContinueGPSLogRequested);
}

}  // namespace

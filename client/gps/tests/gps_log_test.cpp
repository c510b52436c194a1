// The GPS track and point logs: golden lines per log type on an injected clock, QSOs noted between
// records, a log file that refuses its lines, and the restart block.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/gps/Gpslog.h"

namespace {

namespace fs = std::filesystem;

const std::string kRecord =
    "02/14/2026 15:04:05,15:04:05Z,40.1000N,88.2000W,54.0,45 (NE),N/A,Closing MPH,No County Line Found,";
const std::string kLine =
    "02/14/2026 15:04:05,15:04:05Z,40.1000N,88.2000W,54.0,45 (NE),N/A,Closing MPH,No County Line Found,";

std::string RecordAt(const std::string& latitude, const std::string& longitude) {
    return "02/14/2026 15:04:05,15:04:05Z," + latitude + "," + longitude + ",54.0,45 (NE),N/A,C,L,";
}

class GpsLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs of other build trees, run at the same time, apart.
        dir_ = fs::path(::testing::TempDir()) /
               ("gpslog_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::unique_ptr<TGPSLog> Make(uint8_t type, int period, int miles, const std::string& name = "log.txt") {
        auto log = std::make_unique<TGPSLog>(type, period, miles, (dir_ / name).string());
        log->Clock = [this] { return now_; };
        return log;
    }
    std::string Read(const std::string& name = "log.txt") const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Advance(int seconds) { now_ += seconds / 86400.0; }

    fs::path dir_;
    TDateTime now_ = 46000.5;
};

TEST_F(GpsLogTest, EachQsoLogWritesEveryRecordAndEveryQsoAtOnce) {
    auto log = Make(TGPSLog::EACHQSEPFILE, 60, 1);
    log->LogRecord(
        "CPU Date/Time,SatTime,Latitude,Longitude,Speed,Heading,Distance,Closing Speed,Next County Line, QSO Id,"
        "Rcvd Call",
        "", true);
    log->LogRecord(kRecord, "", false);
    log->NoteQso("12", "K1ABC", "ADA", "14025", "CW");
    log->NoteQso("12", "K1ABC", "BOI", "14025", "CW");  // the same QSO in a second county
    log->LogRecord("02/14/2026 15:04:05,,40.1000N,88.2000W,54.0,45 (NE),N/A,Closing MPH,No County Line Found,", "",
                   false);
    EXPECT_EQ(Read(),
              "CPU Date/Time,SatTime,Latitude,Longitude,Speed,Heading,Distance,Closing Speed,Next County Line, "
              "QSO IdQSO ID,Rcvd Call\r\n" +
                  kLine + "SAP,SAP\r\n" + kLine + "SAP,SAP,12,K1ABC\r\n" + kLine + "SAP,SAP,12,K1ABC\r\n" +
                  // an empty item keeps its column
                  "02/14/2026 15:04:05,,40.1000N,88.2000W,54.0,45 (NE),N/A,Closing MPH,No County Line Found,SAP,SAP\r\n");
}

TEST_F(GpsLogTest, PeriodicAndMilesLogsWriteWhenDueAndEveryQsoWithTheNextRecord) {
    auto periodic = Make(TGPSLog::PERIODIC, 60, 1, "periodic.txt");
    periodic->SetColumn(TGPSLog::Speed, false);
    periodic->SetColumn(TGPSLog::CalcHeading, false);
    const std::string line = "02/14/2026 15:04:05,15:04:05Z,40.1000N,88.2000W,N/A,Closing MPH,No County Line Found,";
    periodic->LogRecord(kRecord, "", false);  // first: "QSO ID" still waits
    Advance(60);
    periodic->LogRecord(kRecord, "", false);  // not more than the period
    Advance(1);
    periodic->LogRecord(kRecord, "", false);
    Advance(5);
    periodic->NoteQso("13", "W2XYZ", "ADA", "7025", "CW");
    periodic->NoteQso("14", "N3Q", "ADA", "7030", "CW");
    periodic->LogRecord(kRecord, "", false);
    EXPECT_EQ(Read("periodic.txt"), line + "QSO ID,Rcvd Call\r\n" + line + "SAP,SAP\r\n" + line + "13,W2XYZ\r\n" +
                                        line + "14,N3Q\r\n");

    auto miles = Make(TGPSLog::EACHQMILES, 60, 5, "miles.txt");
    miles->SetColumn(TGPSLog::CpuDateTime, false);
    miles->SetColumn(TGPSLog::QsoIdColumn, false);
    const struct {
        std::string Latitude, Longitude;
        bool Written;
    } steps[] = {{"40.0000N", "88.0000W", true},   // first line
                 {"40.0500N", "88.0000W", false},  // 3.5 miles from the last line
                 {"40.0800N", "88.0000W", true},   // 5.5 miles
                 {"0.0100S", "0.0100W", true}};    // far, across both zero lines
    int written = 0;
    for (const auto& s : steps) {
        miles->LogRecord(RecordAt(s.Latitude, s.Longitude), "", false);
        written += s.Written;
        const std::string text = Read("miles.txt");
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), written) << s.Latitude;
    }
    // South and west count negative: the last line lies about a mile from the zero point.
    EXPECT_EQ(miles->MilesSinceLastEntry(), 0.0f);
    miles->LogRecord(RecordAt("0.0000N", "0.0000E"), "", false);
    EXPECT_NEAR(miles->MilesSinceLastEntry(), 0.98, 0.02);
}

TEST_F(GpsLogTest, PointLogWritesOneLinePerCountyOfEachQso) {
    auto log = Make(TGPSLog::QSLREADY, 60, 1);
    log->LogRecord("Name,Address1,Address2,Latitude,Longitude", "", true);
    log->SetStationCall("K0MOB");
    log->SetGridSquare("EN50");
    log->SetGridColumn(true);
    const std::string record = "02/14/2026 15:04:05,15:04:05Z,40.1000N,88.2000W,";
    log->LogRecord(record, "QS26", false);  // no QSO yet
    log->NoteQso("20", "K1ABC", "ADA", "14025", "CW");
    log->NoteQso("20", "K1ABC", "BOI", "14025", "CW");
    log->LogRecord(record, "QS26", false);
    log->LogRecord(record, "QS26", false);  // nothing waits
    EXPECT_EQ(Read(),
              "Name,Address1,Address2,Latitude,Longitude\r\n"
              "QS26,02/14/2026 15:04:05,From: K0MOB ADA (EN50),To: K1ABC 14025KHz CW,40.1000N,88.2000W\r\n"
              "QS26,02/14/2026 15:04:05,From: K0MOB BOI (EN50),To: K1ABC 14025KHz CW,40.1000N,88.2000W\r\n");
}

TEST_F(GpsLogTest, UnwritableLogKeepsItsLinesAndReportsOnce) {
    auto log = Make(TGPSLog::EACHQSEPFILE, 60, 1, "later/log.txt");
    int reports = 0;
    log->ReportFailure = [&reports](const std::string&) { ++reports; };
    log->LogRecord(kRecord, "", false);
    log->NoteQso("12", "K1ABC", "ADA", "14025", "CW");
    EXPECT_EQ(reports, 1);
    fs::create_directories(dir_ / "later");
    log->LogRecord(kRecord, "", false);
    EXPECT_EQ(Read("later/log.txt"), kLine + "QSO ID,Rcvd Call\r\n" + kLine + "QSO ID,Rcvd Call,12,K1ABC\r\n" + kLine +
                                         "12,K1ABC\r\n");
    EXPECT_EQ(reports, 1);
}

TEST_F(GpsLogTest, RestartBlockNamesTheFileByItsRole) {
    auto log = Make(TGPSLog::EACHQMILES, 30, 5);
    log->SetColumn(TGPSLog::ClName, false);
    log->SetGridColumn(true);
    std::ostringstream out;
    out << *log;
    const std::string file = (dir_ / "log.txt").string();
    EXPECT_EQ(out.str(), "GPS_LOG_FILE=" + file +
                             "\r\nGPS_LOG_TYPE=EACHQMILES\r\nGPS_LOG_MILES=5\r\nGPS_LOG_PERIODSECS=30\r\n"
                             "GPS_LOG_CPUDATETIME=YES\r\nGPS_LOG_ZULUTIME=YES\r\nGPS_LOG_LATLONG=YES\r\n"
                             "GPS_LOG_SPEED=YES\r\nGPS_LOG_CALCHEADING=YES\r\nGPS_LOG_CLDISTANCE=YES\r\n"
                             "GPS_LOG_COUNTYCHANGE=YES\r\nGPS_LOG_CLCLOSINGSPEED=YES\r\nGPS_LOG_CLNAME=NO\r\n"
                             "GPS_LOG_QSOID=YES\r\nGPS_LOG_RCVDCALL=YES\r\nGPS_LOG_GRIDSQUARE=YES\r\n");
    log->SetDefaultLog(true);
    std::ostringstream point;
    point << *log;
    EXPECT_EQ(point.str().rfind("DEFAULT_GPS_LOG_FILE=" + file + "\r\n", 0), 0u);
}

}  // namespace

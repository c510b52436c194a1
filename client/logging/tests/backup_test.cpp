// Log backups into the operator's folder and the rate restart file.
#include <fstream>

#include "client/logging/LogBackup.h"

#include "client/logging/tests/LoggingTestSupport.h"

namespace logging_test {
namespace {

class BackupTest : public TLoggingTest {
protected:
    void SetUp() override {
        TLoggingTest::SetUp();
        backup_ = TLogBackup(paths_);
        folder_ = Home("bk");
        std::filesystem::create_directories(folder_);
        Write(paths_.LogViewFile, "HDR:ID Radio \nQSO:1A Left\n");
        Write(paths_.RevisionLog, "TovraCLIENT_REV_LOG CREATED: x\n");
        backup_.Settings.Enabled = true;
        backup_.Settings.Location = backup_.Settings.RevisionLocation = backup_.Settings.LogViewLocation = folder_;
    }
    std::string folder_;
    TLogBackup backup_{TLogFilePaths()};
};

TEST_F(BackupTest, DueRule) {
    // The first check finds the time condition met (last backup at day 0) and the file changed.
    EXPECT_TRUE(backup_.IsBackupDue());
    ASSERT_TRUE(backup_.BackupLogView());
    EXPECT_FALSE(backup_.IsBackupDue());
    now_ += 11 * OneMinute;
    EXPECT_FALSE(backup_.IsBackupDue()) << "time alone, the file unchanged";
    for (int i = 0; i < 20; ++i) backup_.NoteLoggedQso();
    EXPECT_FALSE(backup_.IsBackupDue()) << "20 QSOs with the default of 20";
    backup_.NoteLoggedQso();
    EXPECT_TRUE(backup_.IsBackupDue()) << "21 QSOs, whatever the time";
    backup_.Settings.Enabled = false;
    EXPECT_FALSE(backup_.IsBackupDue());
}

TEST_F(BackupTest, CopiesNeverReplaceEarlierOnes) {
    ASSERT_TRUE(backup_.BackupLogView());
    Write(paths_.LogViewFile, "HDR:ID Radio \nQSO:1A Left\nQSO:2A Left\n");
    ASSERT_TRUE(backup_.BackupLogView());
    ASSERT_TRUE(backup_.BackupRevisionLog());
    EXPECT_EQ(FilesIn(folder_), (std::vector<std::string>{"TovraClientLogView (2).log", "TovraClientLogView.log",
                                                          "TovraClientRevLog.log"}));
    EXPECT_EQ(Lines(folder_ + "/TovraClientLogView.log").size(), 2u);
    EXPECT_EQ(Lines(folder_ + "/TovraClientLogView (2).log").size(), 3u);
}

TEST_F(BackupTest, TimedStepAppendsTheQueueToAFileInsideTheFolder) {
    backup_.QueueLineForBackup("QSO:1A Left");
    backup_.QueueLineForBackup("QSO:2A Left");
    backup_.NoteLoggedQso();
    ASSERT_TRUE(backup_.BackupPendingLines(false));
    backup_.QueueLineForBackup("QSO:3A Left");
    ASSERT_TRUE(backup_.BackupPendingLines(false));
    EXPECT_EQ(backup_.PendingLinesFile(), folder_ + "/TovraClientLogView.bkp");
    EXPECT_EQ(Lines(backup_.PendingLinesFile()),
              (std::vector<std::string>{"QSO:1A Left", "QSO:2A Left", "QSO:3A Left"}));
    EXPECT_TRUE(backup_.Queue().empty());
    EXPECT_EQ(backup_.QsosSinceBackup(), 0);
    EXPECT_EQ(backup_.LastBackupTime().Val, now_.Val);
}

TEST_F(BackupTest, FailedCopyKeepsCountersAndQueueAndSaysSo) {
    const struct {
        const char* Name;
        bool Copy;
        bool MissingFolder;
    } cases[] = {{"copy refused", true, false}, {"append, folder gone", false, true}, {"copy, folder gone", true, true}};
    for (const auto& c : cases) {
        TLogBackup backup(paths_);
        backup.Settings = backup_.Settings;
        if (c.MissingFolder) backup.Settings.Location = Home("no-such-folder");
        SetCopyFaultForTests([](const std::string&, const std::string&) { return false; });
        backup.QueueLineForBackup("QSO:1A Left");
        backup.NoteLoggedQso();
        EXPECT_FALSE(backup.BackupPendingLines(c.Copy)) << c.Name;
        EXPECT_EQ(backup.StatusText(), "Copy process unsuccessful") << c.Name;
        EXPECT_EQ(backup.QsosSinceBackup(), 1) << c.Name;
        EXPECT_EQ(backup.Queue().size(), 1u) << c.Name;
        EXPECT_EQ(backup.LastBackupTime().Val, 0.0) << c.Name;
        EXPECT_FALSE(backup.BackupLogView()) << c.Name;
        EXPECT_EQ(backup.QsosSinceBackup(), 1) << c.Name;
        EXPECT_TRUE(backup.BackupPathFailed()) << c.Name;
        SetCopyFaultForTests(nullptr);
    }
    EXPECT_TRUE(FilesIn(folder_).empty());
}

TEST_F(BackupTest, ClosingBackupsCopyAllThreeFiles) {
    std::filesystem::create_directories(Home("rev"));
    backup_.Settings.RevisionLocation = Home("rev");
    ASSERT_TRUE(backup_.BackupAtClose());
    EXPECT_EQ(FilesIn(folder_), (std::vector<std::string>{"TovraClientLogView (2).log", "TovraClientLogView.log"}));
    EXPECT_EQ(FilesIn(Home("rev")), (std::vector<std::string>{"TovraClientRevLog.log"}));
    backup_.Settings.Enabled = false;
    EXPECT_TRUE(backup_.BackupAtClose());
    EXPECT_EQ(FilesIn(folder_).size(), 2u);
}

TEST_F(BackupTest, RateRestartFileKeepsTheLastHour) {
    const TDateTime at1230 = EncodeDate(2026, 5, 2) + EncodeTime(12, 30, 0, 0);
    std::vector<TDateTime> times;
    for (int minute : {0, 5, 11, 15, 25, 29, 30}) times.push_back(EncodeDate(2026, 5, 2) + EncodeTime(12, minute, 0, 0));
    times.insert(times.begin(), EncodeDate(2026, 5, 2) + EncodeTime(11, 20, 0, 0));  // older than an hour
    ASSERT_TRUE(WriteRateRestartFile(paths_.RateRestartFile, times, at1230));
    const std::vector<std::string> lines = Lines(paths_.RateRestartFile);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "HourlyRateLastSixtyMins = 7");
    EXPECT_EQ(lines[1], "HourlyRateLastTenMins = 18");  // 12:25, 12:29, 12:30
    EXPECT_EQ(lines[2], "HourlyRateThisHour = 12");     // 6 after 12:00 in 30 minutes
    EXPECT_EQ(lines[3], "LOGTIME=05/02/2026 12:00:00");
    EXPECT_EQ(lines[9], "LOGTIME=05/02/2026 12:30:00");

    const TDateTime at1310 = EncodeDate(2026, 5, 2) + EncodeTime(13, 10, 0, 0);
    const std::vector<TDateTime> read = ReadRateRestartFile(paths_.RateRestartFile, at1310);
    ASSERT_EQ(read.size(), 5u);  // only the times after 12:10
    EXPECT_EQ(FormatDateTime("hh:nn", read.front()), "12:11");
    EXPECT_TRUE(ReadRateRestartFile(Home("missing.rst"), at1310).empty());
    // A time that can not be read is skipped and counted; the lines after it still load.
    std::ofstream(paths_.RateRestartFile, std::ios::trunc)
        << "LOGTIME=13/45/2026 12:50:00\nLOGTIME=05/02/2026 12:55:00\n";
    int unreadable = 0;
    EXPECT_EQ(ReadRateRestartFile(paths_.RateRestartFile, at1310, &unreadable).size(), 1u);
    EXPECT_EQ(unreadable, 1);
}

}  // namespace
}  // namespace logging_test

// Backup and extended-log status, the backup dialog and timer, rate times and the small menu checks.
#include "client/logging/LogStatus.h"

#include "client/logging/tests/LoggingTestSupport.h"

namespace logging_test {
namespace {

class LogStatusTest : public TLoggingTest {
protected:
    void SetUp() override {
        TLoggingTest::SetUp();
        backup_ = TLogBackup(paths_);
        Write(paths_.LogViewFile, "HDR:ID Radio \n");
        std::filesystem::create_directories(Home("bk"));
    }
    TLogBackup backup_{TLogFilePaths()};
};

TEST_F(LogStatusTest, BackupPanelAfterStartUp) {
    TStatusView v = BackupStatusAfterStartup(backup_);
    EXPECT_EQ(v.PanelCaption, "Backup Disabled");
    EXPECT_EQ(v.PanelColour, TPanelColour::Red);

    backup_.Settings.Enabled = true;  // the default location does not exist here
    v = BackupStatusAfterStartup(backup_);
    EXPECT_EQ(v.PanelCaption, "Backup path failed");
    EXPECT_EQ(v.StatusBarText, "Backup path failed -- check drive");

    backup_.Settings.Location = Home("bk");
    v = BackupStatusAfterStartup(backup_);
    EXPECT_EQ(v.StatusBarText, "Backup path " + Home("bk") + " verified");
    EXPECT_EQ(v.PanelCaption, "Backup 10 mins 20 Qs");
    EXPECT_EQ(v.PanelColour, TPanelColour::Green);
    EXPECT_EQ(v.PanelHint, "Click or Use File/Setup Backup Log to modify");
}

TEST_F(LogStatusTest, BackupDialogOutcomes) {
    std::string info;
    TBackupDialogChoice choice{true, true, "15", "5", 2, Home("bk")};
    TStatusView v = ApplyBackupDialog(backup_, choice, info);
    EXPECT_EQ(info, "Backup directory=" + Home("bk"));
    EXPECT_EQ(backup_.Settings.Location, Home("bk"));
    EXPECT_EQ(backup_.Settings.RevisionLocation, Home("bk"));
    EXPECT_EQ(backup_.Settings.MinutesBetween, 15);
    EXPECT_DOUBLE_EQ(backup_.GetBackupInterval(), 15 / 1440.0);
    EXPECT_EQ(backup_.Settings.QsosBetween, 5);
    EXPECT_EQ(v.PanelCaption, "Backup 15 mins 5 Qs");
    EXPECT_EQ(v.StatusBarText, "Backup path " + Home("bk") + " verified");

    choice = {false, false, "", "", -1, ""};  // cancelled with the box off
    v = ApplyBackupDialog(backup_, choice, info);
    EXPECT_EQ(v.PanelCaption, "Backup disabled");
    EXPECT_EQ(v.StatusBarText, "Backup disabled");
    EXPECT_EQ(v.PanelHint, "Click or Use File/Setup Backup Log to enable");
    EXPECT_EQ(backup_.Settings.MinutesBetween, 15) << "a cancelled dialog changes nothing";

    choice = {true, true, "10", "20", 3, Home("nowhere")};
    v = ApplyBackupDialog(backup_, choice, info);
    EXPECT_EQ(v.StatusBarText, "Backup path failed -- check drive");
}

TEST_F(LogStatusTest, DialogBoxEntries) {
    EXPECT_EQ(BackupMinutesIndex(5), 0);
    EXPECT_EQ(BackupMinutesIndex(40), 6);
    EXPECT_EQ(BackupMinutesIndex(35), -1);
    EXPECT_EQ(BackupQsosIndex(1), 0);
    EXPECT_EQ(BackupQsosIndex(20), 4);
    EXPECT_EQ(BackupQsosIndex(21), -1);
}

TEST_F(LogStatusTest, TimerStep) {
    backup_.Settings.Enabled = true;
    backup_.Settings.Location = Home("bk");
    int restartWrites = 0;
    auto write = [&] { ++restartWrites; };
    const struct {
        bool Closing, Periodic, Wizard, Due;
        bool BackedUp, Restart;
    } cases[] = {{true, true, false, true, false, false},
                 {false, true, true, true, true, false},   // wizard open: due backups still run
                 {false, true, false, false, false, true},
                 {false, false, false, true, true, false}};
    for (const auto& c : cases) {
        backup_ = TLogBackup(paths_);
        backup_.Settings.Enabled = true;
        backup_.Settings.Location = Home("bk");
        if (!c.Due) backup_.BackupLogView();
        restartWrites = 0;
        const TBackupTick tick = BackupTimerStep(backup_, c.Closing, c.Periodic, c.Wizard, write);
        EXPECT_EQ(tick.BackedUp, c.BackedUp);
        EXPECT_FALSE(tick.Failed);
        EXPECT_EQ(restartWrites, c.Restart ? 1 : 0);
    }
    backup_.Settings.Location = Home("gone");
    for (int i = 0; i < 25; ++i) backup_.NoteLoggedQso();
    EXPECT_TRUE(BackupTimerStep(backup_, false, false, false, write).Failed);
}

TEST_F(LogStatusTest, RateLogSurvivesARestart) {
    TRateLog rates(paths_.RateRestartFile);
    rates.AddQsoTime(now_.Val - 70 * OneMinute);
    rates.AddQsoTime(now_.Val - 5 * OneMinute);
    rates.AddQsoTime(now_.Val - 1 * OneMinute);
    EXPECT_EQ(rates.Recompute(now_).TenMinuteRate, 12);
    ASSERT_TRUE(rates.WriteRestartFile(now_));
    TRateLog reloaded(paths_.RateRestartFile);
    reloaded.ReadRestartFile(now_);
    EXPECT_EQ(reloaded.Times().size(), 2u);
    reloaded.Reset();
    EXPECT_TRUE(reloaded.Times().empty());
    EXPECT_FALSE(FileExists(paths_.RateRestartFile));
}

TEST_F(LogStatusTest, ExtendedLogAndTimeStampTexts) {
    EXPECT_TRUE(PrepareExtendedLogFile(Home("ext.log")));
    EXPECT_EQ(ReadText(Home("ext.log")), "");
    Write(Home("ext.log"), "kept\n");
    EXPECT_TRUE(PrepareExtendedLogFile(Home("ext.log")));
    EXPECT_EQ(ReadText(Home("ext.log")), "kept\n");
    EXPECT_FALSE(PrepareExtendedLogFile(Home("no/such/folder/ext.log")));
    EXPECT_FALSE(PrepareExtendedLogFile(""));

    TStatusView on = ExtendedLogStatus(true, "/x/ext.log");
    EXPECT_EQ(on.PanelCaption, "Extended Log ON");
    EXPECT_EQ(on.PanelHint, "ExLog File=/x/ext.log");
    EXPECT_EQ(on.PanelColour, TPanelColour::Green);
    TStatusView off = ExtendedLogStatus(false, "/x/ext.log");
    EXPECT_EQ(off.PanelCaption, "Extended Log OFF");
    EXPECT_EQ(off.PanelHint, "");
}

TEST_F(LogStatusTest, CabrilloImportChecks) {
    EXPECT_FALSE(LogViewHasQsoLines(paths_.LogViewFile));
    Write(paths_.LogViewFile, "HDR:ID Radio \nQSO:1A Left\n");
    EXPECT_TRUE(LogViewHasQsoLines(paths_.LogViewFile));
    EXPECT_FALSE(LogViewHasQsoLines(Home("none.log")));
    Write(paths_.RestartFile, "START_OF_RESTART_FILE=YES\ncontest_name=VINDLE-QSO-PARTY\n");
    EXPECT_EQ(ContestNameOfRestartFile(paths_.RestartFile), "VINDLE-QSO-PARTY");
    EXPECT_EQ(ContestNameOfRestartFile(Home("none.rst")), "");
}

TEST_F(LogStatusTest, CallToCorrect) {
    // The module's parse of check column 0: the first word with a digit.
    auto parse = [](const std::string& text) {
        for (const std::string& word : SplitWords(text))
            if (word.find_first_of("0123456789") != std::string::npos) return word;
        return std::string();
    };
    const struct {
        const char* Entry;
        const char* Call;
    } cases[] = {{"k1abc k1abd 599", "K1ABC"}, {"k1abc 599", "K1ABC"}, {"K1ABC k1abc", ""},
                 {"", ""},                       {"nothing", ""}};
    for (const auto& c : cases) {
        // "599" counts as a call for this parse, so a lone call with a report is a correction too.
        EXPECT_EQ(CallToCorrect(c.Entry, parse), c.Call) << c.Entry;
    }
    EXPECT_EQ(CallToCorrect("w1aw k2xy", [](const std::string&) { return std::string("NOTINTEXT"); }), "");
}

}  // namespace
}  // namespace logging_test

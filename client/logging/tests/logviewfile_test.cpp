// The main window's log view file: rewriting, appending, loading, old-form lines and interrupted rewrites.
#include "client/logging/LogViewFile.h"
#include "platform/core/Files.h"

#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "client/logging/LogBackup.h"
#include "client/logging/tests/LoggingTestSupport.h"

namespace logging_test {
namespace {

class LogViewFileTest : public TLoggingTest {
protected:
    void SetUp() override {
        TLoggingTest::SetUp();
        list_.SetCaptions({"ID", "Radio", "KHz", "Mode"});
        list_.Items = {{"1A", {"Left", "14025", "CW"}}, {"2A", {"Right", "7040", "CW"}}};
    }
    TLogList list_;
};

TEST_F(LogViewFileTest, RewriteWritesHeaderAndEveryItem) {
    TLogViewFile file(paths_.LogViewFile, list_);
    ASSERT_TRUE(file.SaveLogViewFile(false));
    EXPECT_EQ(ReadText(paths_.LogViewFile), "HDR:ID Radio KHz Mode \nQSO:1A Left 14025 CW\nQSO:2A Right 7040 CW\n");
}

TEST_F(LogViewFileTest, ThrottledRevisionsAndDeletionsReachTheFileAtOnce) {
    TLogViewFile file(paths_.LogViewFile, list_);
    ASSERT_TRUE(file.SaveLogViewFile(false));
    for (int i = 0; i < 3; ++i) {
        list_.Items.erase(list_.Items.begin());
        if (list_.Items.empty()) break;
        ASSERT_TRUE(file.SaveLogViewFile(true));
        EXPECT_EQ(Lines(paths_.LogViewFile).size(), list_.Items.size() + 1) << "after deletion " << i;
    }
    // A crash now must not bring the deleted QSO back.
    EXPECT_EQ(Lines(paths_.LogViewFile), (std::vector<std::string>{"HDR:ID Radio KHz Mode ", "QSO:2A Right 7040 CW"}));
}

// A revision's rewrite goes on in the background: the QSO logged right after it is in the file with
// the revision, and what reads the file meanwhile reads the revised log.
TEST_F(LogViewFileTest, AQsoLoggedWhileARevisionIsWrittenIsKeptWithIt) {
    TLogViewFile file(paths_.LogViewFile, list_);
    ASSERT_TRUE(file.SaveLogViewFile(false));
    for (int i = 0; i < 2000; ++i) list_.Items.push_back({std::to_string(i + 3) + "A", {"Left", "14025", "CW"}});
    list_.Items[0].SubItems.Set(1, "14026");
    ASSERT_TRUE(file.SaveLogViewFile(true));
    // Read by another name of the same file, it is the revised log already.
    const std::filesystem::path named(paths_.LogViewFile);
    std::string text;
    ASSERT_TRUE(ReadFileText((named.parent_path() / "." / named.filename()).string(), text));
    EXPECT_NE(text.find("QSO:1A Left 14026 CW\n"), std::string::npos);
    list_.Items.push_back({"9999A", {"Left", "21030", "CW"}});
    ASSERT_TRUE(file.AppendLastLogEntry());
    const std::vector<std::string> lines = Lines(paths_.LogViewFile);
    ASSERT_EQ(lines.size(), list_.Items.size() + 1);
    EXPECT_EQ(lines[1], "QSO:1A Left 14026 CW");
    EXPECT_EQ(lines.back(), "QSO:9999A Left 21030 CW");
    ASSERT_TRUE(WaitForLogSync());
    EXPECT_EQ(Lines(paths_.LogViewFile), lines);
}

TEST_F(LogViewFileTest, AppendAddsOnlyTheLastItem) {
    TLogViewFile file(paths_.LogViewFile, list_);
    ASSERT_TRUE(file.SaveLogViewFile(false));
    list_.Items.push_back({"3A", {"Left", "21030", "CW"}});
    ASSERT_TRUE(file.AppendLastLogEntry());
    EXPECT_EQ(Lines(paths_.LogViewFile).back(), "QSO:3A Left 21030 CW");
    EXPECT_EQ(Lines(paths_.LogViewFile).size(), 4u);
}

TEST_F(LogViewFileTest, TheClosingRewriteNeverTakesQsosOutOfTheFile) {
    TLogViewFile file(paths_.LogViewFile, list_);
    ASSERT_TRUE(file.SaveLogViewFile(false));
    // A QSO reached the file past the list: the list must not replace the file.
    std::ofstream(paths_.LogViewFile, std::ios::binary | std::ios::app) << "QSO:3A Left 21030 CW\n";
    const std::string withThird = ReadText(paths_.LogViewFile);
    EXPECT_EQ(file.SaveLogViewFileAtClose(), TLogViewFile::TClosingSave::LeftAsItWas);
    EXPECT_EQ(ReadText(paths_.LogViewFile), withThird);
    // A list that holds every QSO of the file writes it (here with a revision of the first QSO).
    list_.Items.push_back({"3A", {"Left", "21030", "CW"}});
    list_.Items[0].SubItems.Set(1, "14026");
    EXPECT_EQ(file.SaveLogViewFileAtClose(), TLogViewFile::TClosingSave::Written);
    EXPECT_EQ(Lines(paths_.LogViewFile)[1], "QSO:1A Left 14026 CW");
    EXPECT_EQ(Lines(paths_.LogViewFile).size(), 4u);
}

TEST_F(LogViewFileTest, InterruptedRewriteLeavesTheOldOrTheNewLogWhole) {
    TLogViewFile file(paths_.LogViewFile, list_);
    ASSERT_TRUE(file.SaveLogViewFile(false));
    const std::string oldText = ReadText(paths_.LogViewFile);
    list_.Items.erase(list_.Items.begin());
    const std::string newText = "HDR:ID Radio KHz Mode \nQSO:2A Right 7040 CW\n";

    const struct {
        TRewriteStage Stage;
        bool NewExpected;
    } cases[] = {{TRewriteStage::BeforeReplace, false}, {TRewriteStage::AfterReplace, true}};
    for (const auto& c : cases) {
        Write(paths_.LogViewFile, oldText);
        SetRewriteFaultForTests([&](TRewriteStage stage) { return stage != c.Stage; });
        EXPECT_EQ(file.SaveLogViewFile(false), c.NewExpected) << static_cast<int>(c.Stage);
        SetRewriteFaultForTests(nullptr);
        EXPECT_EQ(ReadText(paths_.LogViewFile), c.NewExpected ? newText : oldText) << static_cast<int>(c.Stage);
    }
}

// A program that dies in the middle of writing the log: the child process may write only part of the
// new log's size, and the system ends it at the limit as a crash would.
TEST_F(LogViewFileTest, AProgramKilledWhileRewritingLeavesTheOldOrTheNewLogWhole) {
    TLogList old, revised;
    old.SetCaptions(list_.Captions);
    revised.SetCaptions(list_.Captions);
    for (int i = 0; i < 3000; ++i) old.Items.push_back({std::to_string(i + 1) + "A", {"Left", "14025", "CW"}});
    for (int i = 0; i < 2000; ++i) revised.Items.push_back({std::to_string(i + 1) + "B", {"Right", "7040", "CW"}});
    TLogViewFile(Home("old.log"), old).SaveLogViewFile(false);
    TLogViewFile(Home("new.log"), revised).SaveLogViewFile(false);
    const std::string oldText = ReadText(Home("old.log")), newText = ReadText(Home("new.log"));

    for (const double share : {0.0, 0.25, 0.5, 0.99, 2.0}) {
        ASSERT_TRUE(WriteFileAtomic(paths_.LogViewFile, oldText));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlim_t limit = static_cast<rlim_t>(share * static_cast<double>(newText.size()));
            const rlimit size{limit, limit}, noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::setrlimit(RLIMIT_FSIZE, &size);
            TLogViewFile(paths_.LogViewFile, revised).SaveLogViewFile(false);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status);
        EXPECT_EQ(killed, share < 1.0) << share;
        const std::string text = ReadText(paths_.LogViewFile);
        EXPECT_TRUE(text == (killed ? oldText : newText)) << share << ": a log of " << text.size() << " bytes";
        TLogList reloaded;
        TLogViewFile(paths_.LogViewFile, reloaded).LoadLogViewFile();
        EXPECT_EQ(reloaded.Items.size(), killed ? 3000u : 2000u) << share;
    }
}

TEST_F(LogViewFileTest, LoadReadsColumnsRolesAndItems) {
    Write(paths_.LogViewFile,
          "HDR:ID Radio KHz Mode RcvdCall \r\nQSO:1A Left  14025 CW K1ABC\r\n\r\nnoise\r\nQSO:2B Right 7040 CW W1AW\r\n");
    TLogList loaded;
    const auto result = TLogViewFile(paths_.LogViewFile, loaded).LoadLogViewFile();
    EXPECT_TRUE(result.Opened);
    EXPECT_EQ(loaded.Captions, (std::vector<std::string>{"ID", "Radio", "KHz", "Mode", "RcvdCall"}));
    EXPECT_EQ(loaded.Roles.RcvdCallColumn, 4);
    ASSERT_EQ(loaded.Items.size(), 2u);
    EXPECT_EQ(loaded.Items[0].SubItems, (std::vector<std::string>{"Left", "14025", "CW", "K1ABC"}));
    EXPECT_EQ(loaded.Items[1].Id(), "2B");
    EXPECT_EQ(result.Converted, 0);
}

TEST_F(LogViewFileTest, HeaderOnlyFileGivesColumnsWithoutItems) {
    Write(paths_.LogViewFile, "HDR:ID Radio KHz\n");
    TLogList loaded;
    loaded.Items = {{"9A", {}}};
    TLogViewFile(paths_.LogViewFile, loaded).LoadLogViewFile();
    EXPECT_TRUE(loaded.Items.empty());
    EXPECT_EQ(loaded.Captions.size(), 3u);
}

TEST_F(LogViewFileTest, OldFormLinesGetUniqueIdsAndAreWrittenBack) {
    messages_.ExpectMessage("QSO lines without an id were left out of the log list: 1");
    Write(paths_.LogViewFile,
          "HDR:ID Radio KHz Mode \nQSO: Left 14025 CW\nQSO:1Z Right 7040 CW\nQSO:Right 3530 CW\nQSO:\n");
    TLogList loaded;
    const auto result = TLogViewFile(paths_.LogViewFile, loaded).LoadLogViewFile(&host_);
    EXPECT_EQ(result.Converted, 2);
    EXPECT_EQ(result.Skipped, 1);
    ASSERT_EQ(loaded.Items.size(), 3u);
    EXPECT_EQ(loaded.Items[0].Id(), "2Z");  // 1Z is taken by a line of the file
    EXPECT_EQ(loaded.Items[0].SubItems, (std::vector<std::string>{"Left", "14025", "CW"}));
    EXPECT_EQ(loaded.Items[2].Id(), "3Z");
    EXPECT_EQ(Lines(paths_.LogViewFile), (std::vector<std::string>{"HDR:ID Radio KHz Mode ", "QSO:2Z Left 14025 CW",
                                                                   "QSO:1Z Right 7040 CW", "QSO:3Z Right 3530 CW"}));
    EXPECT_EQ(messages_.Count(), 1u);  // the line without an id is reported
}

TEST_F(LogViewFileTest, UnreadableFileKeepsTheList) {
    TLogViewFile file(Home("missing.log"), list_);
    EXPECT_FALSE(file.LoadLogViewFile().Opened);
    EXPECT_EQ(list_.Items.size(), 2u);
    EXPECT_EQ(messages_.LastText(), "Can not access the logview file");
}

TEST_F(LogViewFileTest, ThrottleSpacesOutOnlyTheBackupCopy) {
    const std::string folder = Home("backup");
    std::filesystem::create_directories(folder);
    TLogBackup backup(paths_);
    backup.Settings.Enabled = true;
    backup.Settings.Location = folder;
    backup.Settings.QsosBetween = 0;
    TLogViewFile file(paths_.LogViewFile, list_);
    file.SetBackup(&backup);

    auto copies = [&] { return FilesIn(folder).size(); };
    backup.NoteLoggedQso();
    ASSERT_TRUE(file.SaveLogViewFile(false));  // unthrottled: writes and copies
    EXPECT_EQ(copies(), 1u);
    for (int call = 1; call <= 21; ++call) {
        backup.NoteLoggedQso();
        ASSERT_TRUE(file.SaveLogViewFile(true));
        EXPECT_EQ(copies(), 1u) << "throttled call " << call;
    }
    backup.NoteLoggedQso();
    file.SaveLogViewFile(true);  // the 22nd throttled call copies
    EXPECT_EQ(copies(), 2u);
    file.SaveLogViewFile(true);
    backup.NoteLoggedQso();
    file.SaveLogViewFile(false);  // an unthrottled call in between copies and restarts the count
    EXPECT_EQ(copies(), 3u);
    EXPECT_EQ(file.ThrottleCounter(), 0);
}

}  // namespace
}  // namespace logging_test

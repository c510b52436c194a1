// The log archive, the server queue files and the score and last-id answers.
#include "client/logging/LogArchive.h"

#include "client/logging/tests/LoggingTestSupport.h"

namespace logging_test {
namespace {

class ArchiveTest : public TLoggingTest {
protected:
    void SetUp() override {
        TLoggingTest::SetUp();
        Write(paths_.ActivityFile, "activity\n");
        Write(paths_.LogViewFile, "HDR:ID Radio \nQSO:1A Left\nQSO:2B Right\nQSO:3A Left\n");
        Write(paths_.RevisionLog, "REV_QSO:1A Left \n");
        Write(paths_.MsgForSvrReconLog, ";RECON:QSO:3A Left\n");
        Write(paths_.MissedServerMsgLog, "missed\n");
        Write(paths_.LocalActivityLog, "local activity\n");
        host_.Items = {"Radio"};
    }
    std::string ArchiveFolder() const { return home_ + "/SavedLogs/VINDLE-QSO-PARTY_2026"; }
    std::map<std::string, std::string> Originals() const {
        std::map<std::string, std::string> texts;
        for (const std::string& name : FilesIn(home_)) texts[name] = ReadText(home_ + "/" + name);
        return texts;
    }
};

TEST_F(ArchiveTest, ClearLogsRequestArchivesAndStartsNewLogs) {
    TLogViewCore logView(paths_, host_);
    TLogArchive archive(paths_, host_, logView);
    const TArchiveResult result = archive.ArchiveLogs("CLEARLOGS:Day1");
    ASSERT_TRUE(result.Archived) << result.Failure;
    EXPECT_EQ(result.Folder, ArchiveFolder());
    EXPECT_EQ(FilesIn(ArchiveFolder()),
              (std::vector<std::string>{"Day1_TovraClient.act", "Day1_TovraClientLocalActivity.log",
                                        "Day1_TovraClientLogView.log", "Day1_TovraClientRevLog.log",
                                        "Day1_TovraMsgForSvrRecon.log"}));
    EXPECT_EQ(ReadText(ArchiveFolder() + "/Day1_TovraClientLogView.log"),
              "HDR:ID Radio \nQSO:1A Left\nQSO:2B Right\nQSO:3A Left\n");
    // The local activity log starts empty, its lines kept in the archive.
    EXPECT_EQ(ReadText(ArchiveFolder() + "/Day1_TovraClientLocalActivity.log"), "local activity\n");
    EXPECT_EQ(ReadText(paths_.LocalActivityLog), "");

    EXPECT_EQ(ReadText(paths_.LogViewFile), "HDR:ID Radio\n");
    EXPECT_EQ(Lines(paths_.ActivityFile), (std::vector<std::string>{
        "05/02/2026 120000:Client:TovraClient activity log created for VINDLE-QSO-PARTY on May-02-2026 120000"}));
    EXPECT_EQ(Lines(paths_.RevisionLog), (std::vector<std::string>{
        "05/02/2026 120000:Client:TovraClient log revision file created for VINDLE-QSO-PARTY on May-02-2026 120000"}));
    // Records not yet forwarded to the server stay queued.
    EXPECT_EQ(ReadText(paths_.MsgForSvrReconLog), ";RECON:QSO:3A Left\n");
    EXPECT_EQ(ReadText(paths_.MissedServerMsgLog), "");
    EXPECT_EQ(host_.Calls, (std::vector<std::string>{"RESETRATEMETER|", "SETLOGFILENAME|" + paths_.LogViewFile,
                                                    "INITCATPOINTSFROMLOGVIEWFILE|" + paths_.LogViewFile,
                                                    "OPENDUPEDATA|", "QSONUMBER|0", "RECALC|"}));
}

TEST_F(ArchiveTest, ASecondArchiveWithTheSameTagKeepsTheFirst) {
    TLogViewCore logView(paths_, host_);
    TLogArchive archive(paths_, host_, logView);
    ASSERT_TRUE(archive.ArchiveLogs("CLEARLOGS:Day1").Archived);
    Write(paths_.LogViewFile, "HDR:ID Radio \nQSO:9A Left\n");
    ASSERT_TRUE(archive.ArchiveLogs("CLEARLOGS:Day1").Archived);
    EXPECT_EQ(Lines(ArchiveFolder() + "/Day1_TovraClientLogView.log").size(), 4u);
    EXPECT_EQ(Lines(ArchiveFolder() + "/Day1_TovraClientLogView (2).log"),
              (std::vector<std::string>{"HDR:ID Radio ", "QSO:9A Left"}));
}

TEST_F(ArchiveTest, HostileTagsStayInsideTheArchiveFolder) {
    const struct {
        const char* Message;
        const char* Tag;
    } cases[] = {{"CLEARLOGS:../../../tmp/evil", "tmpevil"},
                 {"CLEARLOGS:..\\..\\x", "x"},
                 {"CLEARLOGS:Day 1;rm -rf *", "Day1rm-rf"},
                 {"CLEARLOGS:", "Untagged"},
                 {"CLEARLOGS", "Untagged"},
                 {"CLEARLOGS:/..", "Untagged"},
                 {"05/02/2026 120000:Pre-merge", "Pre-merge"}};
    for (const auto& c : cases) {
        Write(paths_.LogViewFile, "HDR:ID Radio \nQSO:1A Left\n");
        TLogViewCore logView(paths_, host_);
        TLogArchive archive(paths_, host_, logView);
        const TArchiveResult result = archive.ArchiveLogs(c.Message);
        ASSERT_TRUE(result.Archived) << c.Message;
        EXPECT_EQ(result.Tag, c.Tag) << c.Message;
        for (const std::string& copy : result.Copies) {
            EXPECT_EQ(copy.rfind(ArchiveFolder() + "/" + c.Tag + "_", 0), 0u) << copy;
            EXPECT_TRUE(FileExists(copy)) << copy;
        }
    }
    EXPECT_EQ(SafeArchiveTag("A_b-9.~/\\ :"), "A_b-9");
}

TEST_F(ArchiveTest, ContestNamesWithSeparatorsStayOneFolder) {
    const struct {
        const char* Contest;
        const char* Folder;
    } cases[] = {{"NA SPRINT", "NA SPRINT_2026"}, {"../up", ".._up_2026"}, {"..", "Contest_2026"}, {"", "Contest_2026"}};
    for (const auto& c : cases) {
        host_.Contest = c.Contest;
        Write(paths_.LogViewFile, "HDR:ID Radio \nQSO:1A Left\n");
        TLogViewCore logView(paths_, host_);
        TLogArchive archive(paths_, host_, logView);
        const TArchiveResult result = archive.ArchiveLogs("CLEARLOGS:T");
        ASSERT_TRUE(result.Archived) << c.Contest;
        EXPECT_EQ(result.Folder, home_ + "/SavedLogs/" + c.Folder) << c.Contest;
    }
}

TEST_F(ArchiveTest, AFailingCopyDeletesNothing) {
    for (const char* failing : {"TovraClient.act", "TovraClientLogView.log", "TovraMsgForSvrRecon.log"}) {
        auto before = Originals();
        before.erase("SavedLogs");
        SetCopyFaultForTests([&](const std::string& source, const std::string&) {
            return ExtractFileName(source) != failing;
        });
        TFakeLogHost host;
        TLogViewCore logView(paths_, host);
        TLogArchive archive(paths_, host, logView);
        const TArchiveResult result = archive.ArchiveLogs("CLEARLOGS:Day1");
        EXPECT_FALSE(result.Archived) << failing;
        EXPECT_NE(result.Failure.find(failing), std::string::npos) << result.Failure;
        EXPECT_TRUE(host.Calls.empty()) << failing;
        std::map<std::string, std::string> after = Originals();
        after.erase("SavedLogs");
        EXPECT_EQ(after, before) << failing;
        EXPECT_TRUE(FilesIn(ArchiveFolder()).empty()) << "copies of a failed archive are taken back";
        SetCopyFaultForTests(nullptr);
    }
}

TEST_F(ArchiveTest, QueueFiles) {
    TLogViewCore logView(paths_, host_);
    TLogArchive archive(paths_, host_, logView);
    ASSERT_TRUE(archive.CreateServerReconQueue());
    EXPECT_TRUE(archive.AppendServerReconQueue(""));
    EXPECT_TRUE(archive.AppendServerReconQueue(";RECON:a"));
    EXPECT_TRUE(archive.AppendServerReconMessage(";RECON:b"));
    EXPECT_EQ(ReadText(paths_.MsgForSvrReconLog), ";RECON:a\n");
    EXPECT_EQ(ReadText(paths_.ReconMsgFromSvrLog), ";RECON:b\n");
    EXPECT_TRUE(archive.DeleteServerReconQueue());
    EXPECT_FALSE(archive.DeleteServerReconQueue());
    EXPECT_TRUE(archive.DeleteServerReconMessages());
    EXPECT_TRUE(archive.DeleteMissedServerMessages());
    EXPECT_FALSE(FileExists(paths_.MissedServerMsgLog));
}

TEST_F(ArchiveTest, ScoreMessage) {
    TLogViewCore logView(paths_, host_);
    TLogArchive archive(paths_, host_, logView);
    EXPECT_EQ(archive.FormatScoreMessage(), "SCORE:0 0 0");
    host_.Mults = 12;
    host_.Score = 3456;
    EXPECT_EQ(archive.FormatScoreMessage(), "SCORE:0 12 3456");
    EXPECT_EQ(archive.FormatScoreMessage(9), "SCORE:0 1");
}

TEST_F(ArchiveTest, LastQsoIdMessage) {
    TLogViewCore logView(paths_, host_);
    TLogArchive archive(paths_, host_, logView);
    const struct {
        const char* Request;
        bool Answered;
        const char* Answer;
    } cases[] = {{"LAST_QSOID:A", true, "LAST_QSOID:3A"},
                 {"LAST_QSOID:B", true, "LAST_QSOID:2B"},
                 {"LAST_QSOID:C", true, "LAST_QSOID:C"},
                 {"LAST_QSOID:", false, ""},
                 {"LAST_QSOID: ", false, ""},
                 {"LAST_QSOID:2", false, ""},
                 {"LAST_QSOID::", false, ""},
                 {"SCORE:", false, ""}};
    for (const auto& c : cases) {
        std::string answer = "stale";
        EXPECT_EQ(archive.FormatLastQsoIdMessage(c.Request, answer), c.Answered) << c.Request;
        EXPECT_EQ(answer, c.Answer) << c.Request;
    }
}

}  // namespace
}  // namespace logging_test

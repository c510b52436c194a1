// Resume of a contest: the clean-up and validation of the log view file, the log error file and the
// replay of the kept QSO lines into the contest.
#include "client/logging/LogViewFile.h"
#include "client/logging/Rateunit.h"

#include "client/logging/tests/LoggingTestSupport.h"

namespace logging_test {
namespace {

class ResumeTest : public TLoggingTest {};

TEST_F(ResumeTest, CleanedFileErrorFileBackupAndCounts) {
    Write(paths_.LogViewFile, ReadText(DataFile("resume_input.log")));
    Write(paths_.LogErrorsFile, ReadText(DataFile("resume_errors_before.txt")));
    TLogViewCore core(paths_, host_);

    const TResumeReport report = core.RunResumeCleanup();

    EXPECT_EQ(ReadText(paths_.LogViewFile), ReadText(DataFile("resume_expected.log")));
    EXPECT_EQ(ReadText(paths_.LogErrorsFile), ReadText(DataFile("resume_errors_expected.txt")));
    // The original, byte for byte, kept under a dated name.
    EXPECT_EQ(report.BackupFile, Home("TovraClientLogView-20260502-120000.bak"));
    EXPECT_EQ(ReadText(report.BackupFile), ReadText(DataFile("resume_input.log")));
    EXPECT_TRUE(report.Rewritten);
    EXPECT_EQ(report.HeaderLines, 1);
    EXPECT_EQ(report.QsoLinesKept, 5);
    EXPECT_EQ(report.QsoLinesRemoved, 5);
    EXPECT_EQ(report.LinesChanged, 3);
    EXPECT_EQ(report.OtherLinesDropped, 2);
    EXPECT_EQ(report.Codes, (std::map<int, int>{{1, 1}, {2, 1}, {7, 1}, {10, 1}, {13, 1}}));
    ASSERT_EQ(messages_.Count(), 1u);
    EXPECT_EQ(messages_.LastText().rfind("Logging errors have been written to " + paths_.LogErrorsFile + "\n", 0), 0u);
    EXPECT_NE(messages_.LastText().find("5 QSO lines removed, 5 kept"), std::string::npos);
    EXPECT_NE(messages_.LastText().find(report.BackupFile), std::string::npos);
    EXPECT_EQ(core.StoredHeader(), "HDR:ID Radio KHz Mode Date UTC SentCall SentRST SentQTH RcvdCall RcvdRST RcvdQTH");
    EXPECT_EQ(core.GetLogViewColumnCaptions().front(), "Radio");
    EXPECT_EQ(core.GetLogViewColumnCaptions().size(), 11u);
    // The error review re-checks a corrected line against the same header.
    EXPECT_EQ(core.CheckCorrectedLine("QSO:4A L 14025 CW 2026-05-02 1507 W1AW 599 ALB N4QQ 599 BRO"), 2);
    EXPECT_EQ(core.CheckCorrectedLine("QSO:4A Left 14025 CW 2026-05-02 1507 W1AW 599 ALB N4QQ 599 BRO "), 0);
}

TEST_F(ResumeTest, ReplayAfterTheCleanUpSeesOnlyTheKeptLines) {
    messages_.ExpectMessage("Logging errors have been written to ", mrOk, 1, true);
    Write(paths_.LogViewFile, ReadText(DataFile("resume_input.log")));
    TLogViewCore core(paths_, host_);
    core.RunResumeCleanup();
    ASSERT_TRUE(core.RestoreDupeDataFromLogViewLogs());
    std::vector<std::string> expected = Lines(DataFile("resume_expected.log"));
    expected.erase(expected.begin());
    EXPECT_EQ(host_.CallsNamed("REPLAY"), expected);
    EXPECT_EQ(host_.CallsNamed("SETQSOIDNUMBER"), (std::vector<std::string>{"10"}));
}

TEST_F(ResumeTest, ACleanLogIsNeitherRewrittenNorCopied) {
    Write(paths_.LogViewFile, ReadText(DataFile("resume_expected.log")));
    TLogViewCore core(paths_, host_);
    const TResumeReport report = core.RunResumeCleanup();
    EXPECT_FALSE(report.Rewritten);
    EXPECT_TRUE(report.BackupFile.empty());
    EXPECT_EQ(report.QsoLinesKept, 5);
    EXPECT_EQ(messages_.Count(), 0u);
    EXPECT_EQ(Lines(paths_.LogErrorsFile), (std::vector<std::string>{"VINDLE-QSO-PARTY-2026,Opened 2026-05-02 1200"}));
    EXPECT_EQ(FilesIn(home_), (std::vector<std::string>{"TovraClientLogView.log", "TovraLogErrors.txt"}));
}

// The check started beside the contest's opening leaves the clean-up's outcome as it is without it:
// the files, the report, the header noted and the messages, for a log that needs no change and for
// every kind of change; also when the log changes after the check was started.
TEST_F(ResumeTest, TheCheckStartedAheadLeavesTheCleanUpAsItIs) {
    const std::string clean = ReadText(DataFile("resume_expected.log"));
    const struct {
        const char* Case;
        std::string Log;
        std::string WrittenAfterStart;  // "" for none
    } cases[] = {
        {"clean", clean, ""},
        {"every kind of fault", ReadText(DataFile("resume_input.log")), ""},
        {"a tab", clean + "QSO:6A Left\t14025 CW 2026-05-02 1508 W1AW 599 ALB K1ABC 599 SMI\n", ""},
        {"a dot", clean + "QSO:6A Left 14025. CW 2026-05-02 1508 W1AW 599 ALB K1ABC 599 SMI\n", ""},
        {"a blank line", clean + "\n", ""},
        {"an oversize line", clean + "QSO:" + std::string(5000, '1') + "\n", ""},
        {"header only", "HDR:ID Radio KHz\n", ""},
        {"no header", "QSO:1A Left 14025 CW 2026-05-02 1508 W1AW 599 ALB K1ABC 599 SMI\n", ""},
        {"changed after the start", clean, ReadText(DataFile("resume_input.log"))},
        {"cleaned after the start", ReadText(DataFile("resume_input.log")), clean},
    };
    struct TOutcome {
        std::string Log, Errors, Header;
        std::vector<std::string> Files, Messages;
        TResumeReport Report;
    };
    const auto run = [&](const std::string& log, const std::string& later, bool ahead) {
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        Write(paths_.LogViewFile, log);
        Write(paths_.LogErrorsFile, ReadText(DataFile("resume_errors_before.txt")));
        messages_.Clear();
        TLogViewCore core(paths_, host_);
        if (ahead) core.StartCleanupCheck();
        if (!later.empty()) Write(paths_.LogViewFile, later);
        TOutcome o;
        o.Report = core.RunResumeCleanup();
        o.Log = ReadText(paths_.LogViewFile);
        o.Errors = ReadText(paths_.LogErrorsFile);
        o.Header = core.StoredHeader();
        o.Files = FilesIn(home_);
        o.Messages = messages_.Texts();
        return o;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const TOutcome plain = run(c.Log, c.WrittenAfterStart, false);
        const TOutcome checked = run(c.Log, c.WrittenAfterStart, true);
        EXPECT_EQ(checked.Log, plain.Log);
        EXPECT_EQ(checked.Errors, plain.Errors);
        EXPECT_EQ(checked.Header, plain.Header);
        EXPECT_EQ(checked.Files, plain.Files);
        EXPECT_EQ(checked.Messages, plain.Messages);
        const TResumeReport &a = checked.Report, &b = plain.Report;
        EXPECT_EQ(std::tie(a.Readable, a.Rewritten, a.RewriteFailed, a.BackupFile, a.HeaderLines, a.QsoLinesKept,
                           a.QsoLinesRemoved, a.LinesChanged, a.OtherLinesDropped, a.Codes),
                  std::tie(b.Readable, b.Rewritten, b.RewriteFailed, b.BackupFile, b.HeaderLines, b.QsoLinesKept,
                           b.QsoLinesRemoved, b.LinesChanged, b.OtherLinesDropped, b.Codes));
    }
    messages_.Clear();
    // The check itself: a log needing no change gives the counts and the header validation notes.
    Write(paths_.LogViewFile, clean);
    const TLogViewCore::TCleanupCheck check = TLogViewCore::CheckForCleanup(paths_.LogViewFile, host_.Contest);
    EXPECT_TRUE(check.NothingToChange);
    EXPECT_EQ(check.HeaderLines, 1);
    EXPECT_EQ(check.QsoLinesKept, 5);
    EXPECT_EQ(check.StoredHeader, Lines(DataFile("resume_expected.log")).front());
}

TEST_F(ResumeTest, CleanedCharactersAloneAreReportedWithTheKeptOriginal) {
    const std::string original = "HDR:ID Radio KHz\nQSO:1A\tLeft 14025.\nQSO:2A Right 7040\n";
    Write(paths_.LogViewFile, original);
    TLogViewCore core(paths_, host_);
    const TResumeReport report = core.RunResumeCleanup();
    EXPECT_EQ(report.QsoLinesRemoved, 0);
    EXPECT_EQ(report.LinesChanged, 2);  // the tab, then the dot
    EXPECT_EQ(Lines(paths_.LogViewFile),
              (std::vector<std::string>{"HDR:ID Radio KHz", "QSO:1A Left 14025", "QSO:2A Right 7040"}));
    EXPECT_EQ(ReadText(report.BackupFile), original);
    ASSERT_EQ(messages_.Count(), 1u);
    EXPECT_EQ(messages_.LastText().rfind("2 changes of tabs or characters", 0), 0u) << messages_.LastText();
    EXPECT_NE(messages_.LastText().find("The original log is kept as " + report.BackupFile), std::string::npos);
}

// Every header the host writes is kept as it is, dots in the module's captions included, in both forms
// (made at a new contest, written back from the log list): a clean log of such a module is never
// rewritten and no copy is made. A QSO line under the same header is still cleaned.
TEST_F(ResumeTest, HeadersAsTheHostWritesThemAreKeptAndOnlyQsoLinesAreCleaned) {
    const struct {
        const char* Module;
        std::vector<std::string> Items;
        const char* Qso;  // as the module's LOGQSO writes it
    } cases[] = {
        {"marathon and memorial",
         {"Op", "Radio", "KHz", "Mode", "Date", "UTC", "SentCall", "SentRST", "SentNo.", "RcvdCall", "RcvdRST.",
          "RcvdNo."},
         "QSO:1A N0CALL LEFT  7025 CW 2026-05-02 1200 N0CALL 599 7  G4FOC 599 13 "},
        {"sweepstakes",
         {"Op", "Radio", "KHz", "Mode", "Date", "UTC", "SentCall", "SentNo.", "SentPrec", "SentCK", "SentSec",
          "RcvdCall", "RcvdNo.", "RcvdPrec", "RcvdCK", "RcvdSec"},
         "QSO:1A N0CALL LEFT  7025 CW 2026-05-02 1200 N0CALL 12 A 95 STX W1AW 143 B 61 CT"},
        {"canadian", {"Op", "Radio", "KHz", "Mode", "Date", "UTC", "SentCall", "SentRST", "SentExch", "RcvdCall",
                      "RcvdRST", "RcvdExch"},
         "QSO:1A N0CALL LEFT 14025 CW 2026-05-02 1200 VE3XYZ 599 ON K1ABC 599 CT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Module);
        host_.Items = c.Items;
        std::string listForm = "HDR:ID ";
        for (const std::string& item : c.Items) listForm += item + " ";
        TLogViewCore created(paths_, host_);
        ASSERT_TRUE(created.CreateLogViewFile());
        const std::string newForm = Lines(paths_.LogViewFile).at(0);
        for (const std::string& header : {newForm, listForm}) {
            SCOPED_TRACE(header);
            std::filesystem::remove_all(home_);
            std::filesystem::create_directories(home_);
            const std::string clean = header + "\n" + c.Qso + "\n";
            Write(paths_.LogViewFile, clean);
            TLogViewCore core(paths_, host_);
            const TResumeReport report = core.RunResumeCleanup();
            EXPECT_EQ(ReadText(paths_.LogViewFile), clean);
            EXPECT_FALSE(report.Rewritten);
            EXPECT_TRUE(report.BackupFile.empty());
            EXPECT_EQ(report.LinesChanged, 0);
            EXPECT_EQ(report.QsoLinesKept, 1);
            EXPECT_EQ(messages_.Count(), 0u) << messages_.LastText();
            EXPECT_EQ(FilesIn(home_), (std::vector<std::string>{"TovraClientLogView.log", "TovraLogErrors.txt"}));

            // A tab and a dot in the QSO line are still cleaned; the header stays as it was.
            std::string dirty = c.Qso;
            dirty.replace(dirty.find(' '), 1, "\t");
            dirty.replace(dirty.find("CW"), 2, "C.W");
            Write(paths_.LogViewFile, header + "\n" + dirty + "\n");
            TLogViewCore again(paths_, host_);
            const TResumeReport cleaned = again.RunResumeCleanup();
            EXPECT_EQ(Lines(paths_.LogViewFile), (std::vector<std::string>{header, c.Qso}));
            EXPECT_EQ(cleaned.LinesChanged, 2);
            EXPECT_FALSE(cleaned.BackupFile.empty());
            ASSERT_EQ(messages_.Count(), 1u);
            EXPECT_EQ(messages_.LastText().rfind("2 changes of tabs or characters", 0), 0u) << messages_.LastText();
            messages_.Clear();
        }
    }
}

// A write cut short leaves NUL bytes: each is dropped where it stands, and the rest of its line stays.
TEST_F(ResumeTest, NulBytesAreDroppedAndEveryQsoLineIsKept) {
    messages_.ExpectMessage("1 changes of tabs or characters other than letters, digits, \":\", \"-\" and \"/\" in the log\nThe original log is kept as ", mrOk, 7, true);
    const std::vector<std::string> clean = Lines(DataFile("resume_expected.log"));
    struct TCase {
        const char* name;
        size_t line;     // the line of the clean log that gets NULs
        size_t offset;   // where in it (npos: at its end)
        size_t count;
    };
    const TCase cases[] = {
        {"in the header", 0, 4, 1},
        {"at the start of the header", 0, 0, 3},
        {"inside a QSO line", 2, 10, 1},
        {"between two values", 3, 6, 2},
        {"inside the QSO marker", 4, 2, 1},
        {"at the end of a QSO line", 5, std::string::npos, 1},
        {"at the end of the header", 0, std::string::npos, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = clean;
        std::string& target = lines[c.line];
        target.insert(std::min(c.offset, target.size()), std::string(c.count, '\0'));
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        Write(paths_.LogViewFile, text);
        std::filesystem::remove(paths_.LogErrorsFile);

        TLogViewCore core(paths_, host_);
        const TResumeReport report = core.RunResumeCleanup();
        EXPECT_EQ(Lines(paths_.LogViewFile), clean);
        EXPECT_EQ(report.QsoLinesKept, 5);
        EXPECT_EQ(report.QsoLinesRemoved, 0);
        EXPECT_EQ(ReadText(report.BackupFile), text);  // the original, NULs and all
        std::filesystem::remove(report.BackupFile);
    }
}

// A NUL inside the header's marker still leaves a header, whose dotted captions stay as they were.
TEST_F(ResumeTest, ANulInTheHeaderMarkerKeepsTheCaptionsDots) {
    messages_.ExpectMessage("1 changes of tabs or characters other than letters, digits, \":\", \"-\" and \"/\" in the log\nThe original log is kept as ", mrOk, 1, true);
    const std::string header = "HDR:ID Radio KHz Mode Date UTC SentCall SentRST SentNo. RcvdCall RcvdRST RcvdNo.";
    const std::string qso = "QSO:1A Left 14025 CW 2026-05-02 1504 W1AW 599 7 K1ABC 599 13";
    Write(paths_.LogViewFile, "HDR" + std::string(3, '\0') + header.substr(3) + "\n" + qso + "\n");
    TLogViewCore core(paths_, host_);
    const TResumeReport report = core.RunResumeCleanup();
    EXPECT_EQ(Lines(paths_.LogViewFile), (std::vector<std::string>{header, qso}));
    EXPECT_EQ(report.QsoLinesKept, 1);
    EXPECT_EQ(report.HeaderLines, 1);
}

// A line far longer than any QSO (a runaway field) is refused whole: it goes to the error file with its
// reason, the other QSOs stay, and the original log keeps it in full.
TEST_F(ResumeTest, AnOversizeLineIsRefusedAndTheOtherQsosStay) {
    std::vector<std::string> lines = Lines(DataFile("resume_expected.log"));
    const std::string huge = "QSO:7A Left 14025 CW 2026-05-02 1504 W1AW 599 ALB K7ABC 599 " +
                             std::string(MaxLogLineLength, 'X');
    lines.insert(lines.begin() + 2, huge);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    Write(paths_.LogViewFile, text);

    TLogViewCore core(paths_, host_);
    const TResumeReport report = core.RunResumeCleanup();
    EXPECT_EQ(Lines(paths_.LogViewFile), Lines(DataFile("resume_expected.log")));
    EXPECT_EQ(report.QsoLinesKept, 5);
    EXPECT_EQ(report.QsoLinesRemoved, 1);
    EXPECT_EQ(report.Codes, (std::map<int, int>{{llTooLong, 1}}));
    const std::vector<std::string> errors = Lines(paths_.LogErrorsFile);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].rfind("QSO:7A Left 14025", 0), 0u);
    EXPECT_LE(errors[1].size(), 230u);
    EXPECT_NE(errors[1].find(",LINE TOO LONG"), std::string::npos);
    EXPECT_EQ(ReadText(report.BackupFile), text);
    ASSERT_EQ(messages_.Count(), 1u);
    EXPECT_NE(messages_.LastText().find("1 x LINE TOO LONG (code 14)"), std::string::npos) << messages_.LastText();

    // Not checked first (a file from elsewhere): the list and the replay leave it out and say so.
    Write(paths_.LogViewFile, text);
    TLogList list;
    TLogViewFile file(paths_.LogViewFile, list);
    const TLogViewFile::TLoadResult loaded = file.LoadLogViewFile(&host_);
    EXPECT_EQ(loaded.TooLong, 1);
    EXPECT_EQ(list.Items.size(), 5u);
    EXPECT_NE(messages_.LastText().find("were left out of the log list: 1"), std::string::npos);
    ASSERT_TRUE(core.RestoreDupeDataFromLogViewLogs());
    EXPECT_EQ(host_.CallsNamed("REPLAY").size(), 5u);
    EXPECT_NE(messages_.LastText().find("were not replayed: 1"), std::string::npos);
}

TEST_F(ResumeTest, HeaderOnlyLogKeepsItsHeaderAndGetsAnOpenedMarkerOnly) {
    Write(paths_.LogViewFile, "HDR:ID Radio KHz\n");
    TLogViewCore core(paths_, host_);
    core.RunResumeCleanup();
    EXPECT_EQ(ReadText(paths_.LogViewFile), "HDR:ID Radio KHz\n");
    EXPECT_EQ(Lines(paths_.LogErrorsFile).size(), 1u);
}

TEST_F(ResumeTest, NothingIsRemovedWhenTheErrorFileCannotBeWritten) {
    messages_.ExpectMessage("The log error file could not be written: ", mrOk, 1, true);
    Write(paths_.LogViewFile, ReadText(DataFile("resume_input.log")));
    std::filesystem::create_directories(paths_.LogErrorsFile);  // a folder where the file should be
    TLogViewCore core(paths_, host_);
    core.ValidateLogViewFile();
    EXPECT_EQ(Lines(paths_.LogViewFile).size(), Lines(DataFile("resume_input.log")).size());
}

TEST_F(ResumeTest, WithoutABackupCopyTheLogIsLeftAsItWasAndSaysSo) {
    const std::string original = ReadText(DataFile("resume_input.log"));
    Write(paths_.LogViewFile, original);
    SetCopyFaultForTests([](const std::string&, const std::string&) { return false; });
    TLogViewCore core(paths_, host_);
    const TResumeReport report = core.RunResumeCleanup();
    EXPECT_EQ(ReadText(paths_.LogViewFile), original);
    EXPECT_TRUE(report.RewriteFailed);
    EXPECT_FALSE(report.Rewritten);
    EXPECT_EQ(report.QsoLinesRemoved, 0);
    EXPECT_EQ(report.LinesChanged, 0);
    ASSERT_EQ(messages_.Count(), 1u);
    EXPECT_NE(messages_.LastText().find(" invalid QSO lines found"), std::string::npos) << messages_.LastText();
    EXPECT_NE(messages_.LastText().find("it was left as it was"), std::string::npos);
}

TEST_F(ResumeTest, ReplayScoresEveryQsoLineAndSetsTheNextId) {
    messages_.ExpectMessage("QSO lines without an id were not replayed: 1");
    Write(paths_.LogViewFile, ReadText(DataFile("replay_log.log")) + "QSO:13A " + std::string(150, 'X') + "\n");
    TLogViewCore core(paths_, host_);
    ASSERT_TRUE(core.RestoreDupeDataFromLogViewLogs());

    const std::vector<std::string> replayed = host_.CallsNamed("REPLAY");
    ASSERT_EQ(replayed.size(), 6u);
    EXPECT_EQ(replayed[0], "QSO:1A Left 14025 CW 2026-05-02 1504 W1AW 599 ALB K1ABC 599 SMI");
    EXPECT_EQ(replayed[3], "QSO:2B  Right 7040 CW 2026-05-02 1507 W1AW 599 ALB N4QQ 599 BRO");  // trimmed
    EXPECT_EQ(replayed[5].size(), 158u);  // a long line is replayed whole
    EXPECT_EQ(host_.CallsNamed("SETQSOIDNUMBER"), (std::vector<std::string>{"14"}));
    EXPECT_EQ(core.ReplaySkippedLines(), 1);
    EXPECT_EQ(host_.Progress, 6);
    EXPECT_EQ(host_.Calls.front(), "STARTSTATUS|1");
    EXPECT_EQ(host_.Calls[host_.Calls.size() - 3], "STARTSTATUS|2");
    EXPECT_EQ(host_.Calls[host_.Calls.size() - 2], "FILLWORKEDCALLS|");
    EXPECT_EQ(host_.Activity.front(), "START OF RESTOREDUPEDATAFROMLOGVIEWLOGS");
    EXPECT_EQ(host_.Activity.back(), "END OF RESTOREDUPEDATAFROMLOGVIEWLOGS");
}

// The next id follows this position's own ids alone: the team's QSOs between and after them leave no
// gap in its numbers (15A, then two QSOs of B, then 16A).
TEST_F(ResumeTest, NextIdNumberFollowsThePositionLetter) {
    messages_.ExpectMessage("QSO lines without an id were not replayed: 1", mrOk, 8);  // once a case
    const struct {
        const char* Position;
        const char* More;
        const char* Expected;
        int Kept = 0;  // the restart file's next id
    } cases[] = {{"A", "", "14"},
                 {"B", "", "3"},
                 {"Z", "", "13"},
                 {"C", "", "1"},
                 {"A", "QSO:3B Left\nQSO:4B Left\n", "14"},
                 {"B", "QSO:3B Left\nQSO:14A Left\nQSO:15A Left\n", "4"},
                 // The restart file kept a higher count (QSOs whose lines the log lacks): it stands.
                 {"A", "", "20", 20},
                 {"A", "", "14", 9}};
    // Lines: 1A 1B 7A 2B 12Z 13A (the "QSO:" line without id is skipped)
    for (const auto& c : cases) {
        TFakeLogHost host;
        host.Position = c.Position;
        host.KeptId = c.Kept;
        Write(paths_.LogViewFile, ReadText(DataFile("replay_log.log")) + "QSO:13A Left\n" + c.More);
        TLogViewCore core(paths_, host);
        core.RestoreDupeDataFromLogViewLogs();
        EXPECT_EQ(host.CallsNamed("SETQSOIDNUMBER"), (std::vector<std::string>{c.Expected})) << c.Position << c.More;
    }
}

// An id given out and then removed (its "RMV_QSO:" line stands in the revision log) stays spent: the
// team server keys revisions by id. Other positions' ids and other lines hold nothing back.
TEST_F(ResumeTest, TheNextIdPassesEveryIdThisPositionGaveOut) {
    messages_.ExpectMessage("QSO lines without an id were not replayed: 1", mrOk, 7);
    const struct {
        const char* Position;
        const char* Revisions;
        const char* Expected;
    } cases[] = {
        {"A", "", "14"},
        {"A", "RMV_QSO:21A N/A Left 14025 CW\n", "22"},
        {"A", "RMV_QSO:3A N/A Left\nREV_QSO:13A N/A Left\n", "14"},  // behind the log's own ids
        {"A", "REV_QSO:30A N/A Left\nRMV_QSO:9B N/A Left\n", "31"},
        {"B", "RMV_QSO:21A N/A Left\n", "3"},
        {"B", "RMV_QSO:9B N/A Left\n", "10"},
        {"A", "TovraCLIENT_REV_LOG CREATED: 05/02/2026 12:00:00\nQSO:40A N/A Left\nRMV_QSO:\n", "14"},
    };
    for (const auto& c : cases) {
        TFakeLogHost host;
        host.Position = c.Position;
        Write(paths_.LogViewFile, ReadText(DataFile("replay_log.log")) + "QSO:13A Left\n");
        Write(paths_.RevisionLog, c.Revisions);
        TLogViewCore core(paths_, host);
        core.RestoreDupeDataFromLogViewLogs();
        EXPECT_EQ(host.CallsNamed("SETQSOIDNUMBER"), (std::vector<std::string>{c.Expected})) << c.Revisions;
    }
}

// The rate meter's times rebuilt from the log: this position's QSOs of the last hour, moved onto the
// local clock, oldest first, whichever form the time has; team QSOs, older QSOs and unreadable times
// stay out.
TEST_F(ResumeTest, TheRateMeterIsRebuiltFromTheLogsOwnTimes) {
    const std::string header = "HDR:ID Op Radio KHz Mode Date UTC SentCall SentRST SentQTH RcvdCall RcvdRST RcvdQTH\n";
    auto line = [](const char* id, const char* date, const char* utc) {
        return std::string("QSO:") + id + " N/A Left 14025 CW " + date + " " + utc + " W1AW 599 ALB K1ABC 599 SMI\n";
    };
    Write(paths_.LogViewFile, header + line("1A", "2026-05-02", "0955") + line("2A", "2026-05-02", "095930") +
                                  line("1B", "2026-05-02", "0958") + line("3A", "2026-05-02", "0859") +
                                  line("4A", "2026-05-02", "9:59") + line("5A", "2026-05-01", "0959") +
                                  line("6A", "2026-05-02", "0950") + "QSO:7A N/A Left\n");
    bool hasTimes = false;
    // The log's clock (UTC) stands two hours behind the local one; now is 12:00 local.
    const std::vector<TDateTime> times = RateTimesOfLogView(paths_.LogViewFile, "A", now_, -2.0 / 24, hasTimes);
    EXPECT_TRUE(hasTimes);
    std::vector<std::string> shown;
    for (const TDateTime& t : times) shown.push_back(FormatDateTime("yyyy-mm-dd hh:nn:ss", t));
    EXPECT_EQ(shown, (std::vector<std::string>{"2026-05-02 11:50:00", "2026-05-02 11:55:00", "2026-05-02 11:59:30"}));

    Write(paths_.LogViewFile, "HDR:ID Op Radio KHz Mode RcvdCall\nQSO:1A N/A Left 14025 CW K1ABC\n");
    EXPECT_TRUE(RateTimesOfLogView(paths_.LogViewFile, "A", now_, 0, hasTimes).empty());
    EXPECT_FALSE(hasTimes) << "a log without times leaves the rates to the rate restart file";
}

TEST_F(ResumeTest, ReplayOfAMissingLogReportsAndChangesNothing) {
    messages_.ExpectMessage("LogView Log file not found ", mrOk, 2, true);
    TLogViewCore core(paths_, host_);
    EXPECT_FALSE(core.RestoreDupeDataFromLogViewLogs());
    EXPECT_EQ(messages_.LastText(), "LogView Log file not found " + paths_.LogViewFile);
    EXPECT_TRUE(host_.CallsNamed("SETQSOIDNUMBER").empty());
    EXPECT_EQ(host_.Activity.back(), "FAILEDSTART OF RESTOREDUPEDATAFROMLOGVIEWLOGS");
    core.InitCategoryPoints();
    EXPECT_TRUE(host_.CallsNamed("INITCATPOINTSFROMLOGVIEWFILE").empty());
}

TEST_F(ResumeTest, NewContestCreatesTheFilesAndTellsTheModule) {
    Write(paths_.LocalActivityLog, "old activity\n");
    TLogViewCore core(paths_, host_);
    core.ReloadLogIntoContest();
    EXPECT_EQ(ReadText(paths_.LogViewFile),
              "HDR:ID Radio KHz Mode Date UTC SentCall SentRST SentQTH RcvdCall RcvdRST RcvdQTH\n");
    EXPECT_EQ(ReadText(paths_.LocalActivityLog), "");
    EXPECT_EQ(ReadText(paths_.RevisionLog), "TovraCLIENT_REV_LOG CREATED: 05/02/2026 12:00:00\n");
    EXPECT_EQ(host_.Calls, (std::vector<std::string>{"RESETRATEMETER|", "SETLOGFILENAME|" + paths_.LogViewFile,
                                                    "INITCATPOINTSFROMLOGVIEWFILE|" + paths_.LogViewFile}));
}

TEST_F(ResumeTest, ErrorLogServices) {
    Write(paths_.LogErrorsFile, ReadText(DataFile("resume_errors_expected.txt")));
    TLogViewCore core(paths_, host_);
    EXPECT_TRUE(core.ErrorLogHasQsoLines());

    // Only the lines between this contest's markers are reviewed.
    const auto rows = core.FillErrorLogReview();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].first, "QSO:4A L 14025 CW 2026-05-02 1507 W1AW 599 ALB N4QQ 599 BRO");
    EXPECT_EQ(rows[0].second, "BAD RADIO");

    core.WriteErrorLogClosedMarker();
    EXPECT_EQ(Lines(paths_.LogErrorsFile).back(), "VINDLE-QSO-PARTY-2026,Closed 2026-05-02 1200");
    ASSERT_TRUE(core.CopyLogErrorsFile(Home("copy.txt")));
    EXPECT_EQ(ReadText(Home("copy.txt")), ReadText(paths_.LogErrorsFile));

    core.InitializeErrorLog();
    EXPECT_EQ(ReadText(paths_.LogErrorsFile), "Error log initialized 2026-05-02 1200\n");
    EXPECT_FALSE(core.ErrorLogHasQsoLines());
}

}  // namespace
}  // namespace logging_test

// Earlier logs into the exchange store, the logging time stamp, the extended log and the log's positions.
#include "client/logging/PreviousLogs.h"

#include <fstream>

#include "client/logging/tests/LoggingTestSupport.h"

namespace logging_test {
namespace {

class PreviousLogsTest : public TLoggingTest {};

TEST_F(PreviousLogsTest, RecordsOfSingleLines) {
    const struct {
        const char* Line;
        bool Exchange;
        const char* Record;  // "" = no record
    } cases[] = {
        {"QSO: 14025 CW 2026-05-02 1504 K1ABC 599 SMI W1AW 599 CT", true, "0,20,CW,W1AW,W1AW 599 CT"},
        {"QSO: 14025 CW 2026-05-02 1504 K1ABC 599 SMI W1AW 599 CT", false, "0,20,CW,W1AW,"},
        {"QSO: 14025 CW 2026-05-02 1504 K1ABC 599 SMI W1AW 599 CONNECTICUT-NORTH", true,
         "0,20,CW,W1AW,99 CONNECTICUT-NORTH"},
        {"<call:5>K4ABC <rst_rcvd:3>599 <state:2>GA <EOR> <call:4>N0XX", true, "0,20,CW,K4ABC,cvd 3 599 state 2 GA"},
        {"<call:5>K4ABC <state:2>GA <APP_X_PTS:1>1", true, "0,20,CW,K4ABC,K4ABC state 2 GA 1 1"},
        {"CALLSIGN: W1AW", true, ""},
        {"OPERATORS: W1AW K1ABC", true, ""},
        {"QSO: 7040 CW 2026-05-02 1506 W1AW 599 ALB N3QQ 599 BRO (dupe?)", true, ""},
        {"W1AW@example.org", true, ""},
        {"<call:4>w1aw <app_x:1>y", true, ""},  // no call of capital letters
        {"   ", true, ""},
        {"no call here", true, ""},
        {"QSO:3A Left 14025 CW 2026-05-02 150400 W1AW 599 ALB K1ABC 599 SMI", true, "0,20,CW,K1ABC,K1ABC 599 SMI"},
        // The exchange starts where the call first appears, inside another word too; blanks run together.
        {"QSO: W1AWX 599 W1AW 599 CT", true, "0,20,CW,W1AW,1AWX 599 W1AW 599 CT"},
        {"QSO:  K1ABC   599  SMI", true, "0,20,CW,K1ABC,K1ABC 599 SMI"},
    };
    for (const auto& c : cases) {
        const auto record = PreviousLogRecord(c.Line, c.Exchange);
        EXPECT_EQ(record.value_or(""), c.Record) << c.Line;
    }
}

TEST_F(PreviousLogsTest, ImportFeedsTheExchangeStore) {
    const auto result = ImportPreviousLog(DataFile("previous_log.txt"), true, host_);
    EXPECT_TRUE(result.Readable);
    EXPECT_EQ(host_.CallsNamed("EXCHANGE"),
              (std::vector<std::string>{"0,20,CW,K1ABC,K1ABC 599 SMI", "0,20,CW,K2XY,K2XY 599 BRO",
                                        "0,20,CW,K4ABC,9 state 2 GA 1 Y 1 1"}));
    EXPECT_EQ(host_.Calls.back(), "FILLWORKEDCALLS|");
    EXPECT_EQ(result.Records, 3);
}

// A reading made ahead, on another thread, is filed as the file's own reading would be while the
// file is as it was read; a file changed since is read again. The worked-calls list is made again
// unless it is what that would make.
TEST_F(PreviousLogsTest, AReadingMadeAheadFilesWhatTheFileHolds) {
    const std::string log = Home("ahead.log");
    Write(log, ReadText(DataFile("previous_log.txt")));
    const TPreviousLogImport direct = ImportPreviousLog(log, true, host_);
    const std::vector<std::string> calls = host_.Calls, activity = host_.Activity;

    const struct {
        const char* Case;
        bool ChangedAfterReading;
        bool ListCurrent;
    } cases[] = {{"unchanged", false, false}, {"changed since", true, false}, {"list current", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Write(log, ReadText(DataFile("previous_log.txt")));
        const TPreviousLogReading ahead = ReadPreviousLog(log, true);
        std::vector<std::string> expected = calls;
        if (c.ChangedAfterReading) {
            Write(log, "QSO: 14025 CW 2026-05-02 1504 W1AW 599 ALB K9ZZ 599 SMI\n");
            expected = {"EXCHANGE|0,20,CW,K9ZZ,K9ZZ 599 SMI", "FILLWORKEDCALLS|"};
        }
        if (c.ListCurrent) expected.pop_back();
        host_.Calls.clear();
        host_.Activity.clear();
        host_.ListCurrent = c.ListCurrent;
        const TPreviousLogImport result = ImportPreviousLog(log, true, host_, {.ReadAhead = &ahead});
        EXPECT_EQ(host_.Calls, expected);
        EXPECT_EQ(result.Readable, true);
        EXPECT_EQ(result.Records, c.ChangedAfterReading ? 1 : direct.Records);
        if (!c.ChangedAfterReading) EXPECT_EQ(host_.Activity, activity);
        // A later reading of the same files knows this one as read last and unchanged.
        EXPECT_TRUE(ReadLastAndUnchanged({log}, 0));
    }
    host_.ListCurrent = false;
    // A reading of a file gone by its filing is not filed: the file is reported as unreadable.
    const TPreviousLogReading gone = ReadPreviousLog(log, true);
    std::filesystem::remove(log);
    host_.Calls.clear();
    EXPECT_FALSE(ImportPreviousLog(log, true, host_, {.ReadAhead = &gone}).Readable);
    EXPECT_TRUE(host_.Calls.empty());
    EXPECT_EQ(messages_.LastText(), " Could not find requested file " + log);
    messages_.Clear();
}

TEST_F(PreviousLogsTest, LongLinesAreReadWhole) {
    const std::string line = "QSO: " + std::string(130, '1') + " 14025 CW 2026-05-02 1504 W1AW 599 ALB K1ABC 599 SMI";
    Write(Home("long.log"), line + "\n");
    ImportPreviousLog(Home("long.log"), true, host_);
    EXPECT_EQ(host_.CallsNamed("EXCHANGE"), (std::vector<std::string>{"0,20,CW,K1ABC,K1ABC 599 SMI"}));
}

// A closing that would read the same files again, in the order they were just read and unchanged,
// can leave them: anything else (another order, a file read in between, a file grown) reads them.
TEST_F(PreviousLogsTest, FilesReadLastAndUnchangedAreKnownAsSuch) {
    const std::string earlier = Home("earlier.log"), log = Home("log.log");
    Write(earlier, "QSO: 14025 CW 2026-05-02 1504 K1ABC 599 SMI W1AW 599 CT\n");
    Write(log, "QSO: 14025 CW 2026-05-02 1504 K1ABC 599 SMI K2XY 599 BRO\n");
    const uint64_t before = PreviousLogReadings();
    ImportPreviousLog(earlier, true, host_);
    ImportPreviousLog(log, true, host_);
    ImportPreviousLog(Home("gone.log"), true, host_);  // unreadable: no reading
    EXPECT_EQ(PreviousLogReadings(), before + 2);
    const struct {
        std::vector<std::string> Files;
        uint64_t Since;
        bool ReadLast;
    } cases[] = {
        {{earlier, log}, before, true},
        {{log}, before, true},
        {{log}, before + 1, true},
        {{earlier, log}, before + 1, false},  // the earlier log was read before
        {{earlier}, before, false},
        {{log, earlier}, before, false},
        {{}, before, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadLastAndUnchanged(c.Files, c.Since), c.ReadLast) << c.Files.size() << " since " << c.Since - before;
    EXPECT_EQ(messages_.LastText(), " Could not find requested file " + Home("gone.log"));

    std::ofstream(log, std::ios::app) << "QSO: 14025 CW 2026-05-02 1505 K1ABC 599 SMI K3QQ 599 KEN\n";
    EXPECT_FALSE(ReadLastAndUnchanged({log}, before)) << "the log grew";
    ImportPreviousLog(log, true, host_);
    EXPECT_TRUE(ReadLastAndUnchanged({log}, before));
    ImportPreviousLog(earlier, true, host_);
    EXPECT_FALSE(ReadLastAndUnchanged({log}, before)) << "another file was read after it";
}

TEST_F(PreviousLogsTest, UnreadableFileIsReported) {
    const auto result = ImportPreviousLog(Home("gone.log"), true, host_);
    EXPECT_FALSE(result.Readable);
    EXPECT_EQ(messages_.LastText(), " Could not find requested file " + Home("gone.log"));
    EXPECT_TRUE(host_.Calls.empty());
}

TEST_F(PreviousLogsTest, TimeStampSources) {
    now_ = EncodeDate(2026, 5, 2) + EncodeTime(12, 30, 15, 0);
    const struct {
        bool GpsChosen;
        bool GpsInUse;
        const char* GpsText;
        int Offset;
        const char* Stamp;
        bool Warned;
    } cases[] = {
        {false, false, "", 0, "2026-05-02 123015 ", false},
        {false, true, "05/02/2026 09:00:00", -1, "2026-05-02 113015 ", false},
        {true, false, "", 2, "2026-05-02 143015 ", false},
        {true, true, "05/02/2026 12:29:59", 5, "2026-05-02 122959 ", false},
        // Unreadable GPS time: the PC clock, never a made-up time.
        {true, true, "", 0, "2026-05-02 123015 ", true},
        {true, true, "garbage", 0, "2026-05-02 123015 ", true},
    };
    for (const auto& c : cases) {
        TFakeLogHost host;
        host.Gps = c.GpsInUse;
        host.GpsText = c.GpsText;
        const TLoggingTimeStamp stamp = FormatLoggingTimeStamp(c.GpsChosen, c.Offset, host);
        EXPECT_EQ(stamp.Text, c.Stamp) << c.GpsText << " offset " << c.Offset;
        EXPECT_EQ(!stamp.Warning.empty(), c.Warned) << c.GpsText;
        EXPECT_EQ(stamp.Text.find("0000-01-01"), std::string::npos);
    }
    EXPECT_EQ(FormatLoggingTimeStamp(false, 0, host_, 10).Text, "2026-05-02");
}

TEST_F(PreviousLogsTest, ExtendedLogLine) {
    const std::string line =
        FormatExtendedLogLine("2026-05-02 123015 ", 20, "CW", "599 ALB", "599", "k1abc 599 smi");
    EXPECT_EQ(line, "QSO:2026-05-02 123015  20CW <SENT-FROM-RST>599 ALB-599 <QSO-ENTRY>k1abc 599 smi");
    EXPECT_EQ(FormatExtendedLogLine("t", 20, "CW", "", "", std::string(300, 'x')).size(), 200u);
    ASSERT_TRUE(AppendExtendedLogLine(Home("ext.log"), line));
    ASSERT_TRUE(AppendExtendedLogLine(Home("ext.log"), "REV_QSO:1A Left "));
    EXPECT_EQ(Lines(Home("ext.log")), (std::vector<std::string>{line, "REV_QSO:1A Left "}));
}

TEST_F(PreviousLogsTest, ReportOfTheLastSentMessage) {
    const struct {
        const char* Message;
        const char* Report;
    } cases[] = {
        {"K2OUT TU 5NN NY", "599"}, {"K2OUT 599 NY", "599"}, {"K2OUT 59 NY", "59"},   {"k2out tu 5nn", "599"},
        {"K2OUT 001 NY", ""},       {"K2OUT 699 NY", ""},    {"K2OUT 5999", ""},      {"", ""},
        {"K2OUT NY 579 123", "579"}, {"K2OUT:599", "599"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReportOfMessage(c.Message), c.Report) << c.Message;
}

TEST_F(PreviousLogsTest, PositionsOfTheLog) {
    Write(paths_.LogViewFile, "HDR:ID Radio \nQSO:1B Left\nQSO:1A Left\nQSO:2B Left\nQSO:\nQSO: Left\nQSO:3c Left\n");
    EXPECT_EQ(ListLogPositions(paths_.LogViewFile), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(ListLogPositions(Home("none.log")).empty());
}

}  // namespace
}  // namespace logging_test

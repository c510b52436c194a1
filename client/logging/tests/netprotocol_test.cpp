// Records between client and server: framing of reads, the outgoing form, ownership and in-use tests,
// and the reconciliation queue, its server records, their order and the merge.
#include "client/logging/Netprotocol.h"
#include "client/logging/Netrecon.h"
#include "client/logging/tests/LoggingTestSupport.h"

namespace logging_test {
namespace {

std::vector<std::string> Assemble(const std::vector<std::string>& reads, bool flushAtEnd) {
    TRecordAssembler assembler;
    std::vector<std::string> records;
    for (const std::string& read : reads) assembler.Feed(read, records);
    if (flushAtEnd && assembler.HasHeld())
        if (std::string held = assembler.TakeHeld(); !held.empty()) records.push_back(held);
    return records;
}

TEST(NetFramingTest, ReadsBecomeWholeRecordsInOrder) {
    struct TCase {
        const char* name;
        std::vector<std::string> reads;
        std::vector<std::string> records;
    };
    const TCase cases[] = {
        {"joined", {";SRVR_ALIVE:;UPDATE_BANDOPS:20,K1AA,14025000"}, {"SRVR_ALIVE:", "UPDATE_BANDOPS:20,K1AA,14025000"}},
        {"split in a record", {";LOG_QSO:1A Left 140", "25 CW;SRVR_ALIVE:"}, {"LOG_QSO:1A Left 14025 CW", "SRVR_ALIVE:"}},
        {"split at the separator", {";CALL_FREE:", ";POSITION_FREE:"}, {"CALL_FREE:", "POSITION_FREE:"}},
        {"no leading separator", {"SRVR_ALIVE:;CALL_BUSY:"}, {"SRVR_ALIVE:", "CALL_BUSY:"}},
        {"pieces without a colon dropped", {";;garbage;CALL_FREE:"}, {"CALL_FREE:"}},
        {"no colon at all", {"hello"}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Assemble(c.reads, true), c.records);
    }
    // The last record of a read waits for its end: nothing is acted on in part.
    EXPECT_EQ(Assemble({";SRVR_ALIVE:;LOG_QSO:1A Left 140"}, false), std::vector<std::string>{"SRVR_ALIVE:"});
}

// A server that sends a runaway record (one read or many, ended or not) costs it that record only.
TEST(NetFramingTest, ARecordLongerThanTheBoundIsRefusedWhole) {
    const std::string huge = ";LOG_QSO:9B Left " + std::string(TRecordAssembler::MaxRecord, 'X');
    const std::string next = ";LOG_QSO:1C Right 3540 CW";
    struct TCase {
        const char* name;
        std::vector<std::string> reads;
        bool flushAtEnd;
        std::vector<std::string> records;
        int refused;
    };
    const TCase cases[] = {
        {"in one read", {huge + next + ";"}, false, {"LOG_QSO:1C Right 3540 CW"}, 1},
        {"across reads", {huge.substr(0, 1000), huge.substr(1000, 40000), huge.substr(41000) + next + ";"}, false,
         {"LOG_QSO:1C Right 3540 CW"}, 1},
        {"ended by silence", {";SRVR_ALIVE:" + huge}, true, {"SRVR_ALIVE:"}, 1},
        {"at the bound itself", {";" + std::string(TRecordAssembler::MaxRecord - 7, 'Y') + "CALL_X:;"}, false,
         {std::string(TRecordAssembler::MaxRecord - 7, 'Y') + "CALL_X:"}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordAssembler assembler;
        std::vector<std::string> records;
        for (const std::string& read : c.reads) assembler.Feed(read, records);
        if (c.flushAtEnd)
            if (std::string held = assembler.TakeHeld(); !held.empty()) records.push_back(held);
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(assembler.TakeRefusedCount(), c.refused);
        // After silence the next record starts afresh.
        assembler.Feed(";SRVR_ALIVE:;", records);
        EXPECT_EQ(records.back(), "SRVR_ALIVE:");
    }
}

TEST(NetFramingTest, KeywordsCompareWhole) {
    EXPECT_EQ(ClassifyRecord("SPOTS_ENABLED:"), TInbound::SpotsEnabled);
    EXPECT_EQ(ClassifyRecord("SPOT:14025.0 K1AA"), TInbound::Spot);
    EXPECT_EQ(ClassifyRecord("POS_IN_USE:A,B"), TInbound::PosInUse);
    EXPECT_EQ(ClassifyRecord("LOG_QSOX:1A"), TInbound::Unknown);
    EXPECT_EQ(ClassifyRecord("log_qso:1A"), TInbound::Unknown);
    EXPECT_EQ(ClassifyRecord("LOG_QSO"), TInbound::Unknown);
}

TEST(NetOutboundTest, OneLeadingSeparatorAndNoneInside) {
    const std::pair<const char*, const char*> cases[] = {
        {"REV_QSO:12A Left 14025 ", ";REV_QSO:12A Left 14025 "},
        {";LOG_QSO:1A Left 14025", ";LOG_QSO:1A Left 14025"},
        {";SENDNOTE:TOALL,K1AA,hi;CLR_LOGS:gone", ";SENDNOTE:TOALL,K1AA,hi,CLR_LOGS:gone"},
        {";RECON:12/16/2026 051500:LOG_QSO:1A\r\n", ";RECON:12/16/2026 051500:LOG_QSO:1A"},
        {";CALL:K1\nAA", ";CALL:K1 AA"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(OutboundRecord(in), out) << in;

    EXPECT_EQ(SendNoteRecord("", "K1AA", "hi, there;CLR_LOGS:x"), ";SENDNOTE:TOALL,K1AA,hi  there CLR_LOGS:x");
    EXPECT_EQ(SendNoteRecord("K2BB", "K1AA", std::string(200, 'n')).size(), 99u);
}

TEST(NetTeamRecordTest, OwnershipIdsAndInUseLists) {
    EXPECT_TRUE(IsOwnQsoRecord("LOG_QSO:12A Left 14025", "A"));
    EXPECT_FALSE(IsOwnQsoRecord("LOG_QSO:12B Left 14025", "A"));
    EXPECT_TRUE(IsOwnQsoRecord("LOG_QSO:", "A"));  // no id: nothing to add
    EXPECT_EQ(TeamRecordLogLine("LOG_QSO:12B Left 14025 CW"), "QSO:12B Left 14025 CW");
    EXPECT_EQ(TeamRecordColumns("REV_QSO:12B Left 7040 CW"), (std::vector<std::string>{"Left", "7040", "CW"}));

    EXPECT_TRUE(InUseListHas(":A,B", "A"));
    EXPECT_FALSE(InUseListHas(":AB,C", "A"));
    EXPECT_FALSE(InUseListHas(":K1AAA,W2XY", "K1AA"));
    EXPECT_TRUE(InUseListHas(":K1AAA,w2xy", "W2XY"));
    EXPECT_FALSE(InUseListHas(":", "A"));

    int seconds = 0;
    EXPECT_TRUE(ParseTimeoutSeconds("NET_TIMEOUT:30", seconds));
    EXPECT_EQ(seconds, 30);
    EXPECT_FALSE(ParseTimeoutSeconds("NET_TIMEOUT:", seconds));
    EXPECT_FALSE(ParseTimeoutSeconds("NET_TIMEOUT:3x", seconds));
    // The server's time-out is held to a sane range.
    EXPECT_TRUE(ParseTimeoutSeconds("NET_TIMEOUT:999999", seconds));
    EXPECT_EQ(seconds, MaxServerTimeoutSeconds);
    EXPECT_TRUE(ParseTimeoutSeconds("NET_TIMEOUT:0", seconds));
    EXPECT_EQ(seconds, MinServerTimeoutSeconds);
}

TEST(NetTeamRecordTest, BandOperatorsAndNotes) {
    struct TCase {
        const char* record;
        bool ok;
        TBandOperator expected;
    };
    const TCase cases[] = {
        {"UPDATE_BANDOPS:20,K1AA,14025000", true, {"20", "K1AA", 14025000}},
        {"UPDATE_BANDOPS: 40 , K2BB , 0", true, {"40", "K2BB", 0}},
        {"UPDATE_BANDOPS:20,K1AA", false, {}},
        {"UPDATE_BANDOPS:20,K1AA,14.025", false, {}},
        {"UPDATE_BANDOPS:20,K1AA,1234567890123", false, {}},  // more digits than any frequency
        {"UPDATE_BANDOPS:20,K1AA,", false, {}},
    };
    for (const TCase& c : cases) {
        TBandOperator got;
        EXPECT_EQ(ParseBandOperatorRecord(c.record, got), c.ok) << c.record;
        if (c.ok) EXPECT_EQ(std::tie(got.Band, got.Operator, got.Hz),
                            std::tie(c.expected.Band, c.expected.Operator, c.expected.Hz)) << c.record;
    }
    EXPECT_EQ(FieldsAfterKeyword("CLEAR_BANDOPS:"), std::vector<std::string>{""});
    EXPECT_TRUE(FieldsAfterKeyword("CLEAR_BANDOPS").empty());

    std::string line;
    EXPECT_TRUE(NoteLineOfRecord("SENDNOTE:TOALL,K1AA,QSY to 40", "16-Dec-26 05:00", line));
    EXPECT_EQ(line, "16-Dec-26 05:00<K1AA>QSY to 40");
    EXPECT_TRUE(NoteLineOfRecord("SENDNOTE:TOALL,K1AA", "s", line));
    EXPECT_EQ(line, "s<K1AA>");
    EXPECT_FALSE(NoteLineOfRecord("SENDNOTE:TOALL", "s", line));
    EXPECT_TRUE(NoteLineOfRecord("SENDNOTE:TOALL,K1AA," + std::string(200, 'n'), "s", line));
    EXPECT_EQ(line.size(), 99u);
}

class NetReconTest : public TLoggingTest {};

TEST_F(NetReconTest, QueueLinesAndServerRecords) {
    now_ = EncodeDate(2026, 12, 16) + EncodeTime(5, 15, 0, 0);
    EXPECT_EQ(ReconQueueLine(NowLocal(), ";LOG_QSO:1A Left"), ";RECON:12/16/2026 051500:LOG_QSO:1A Left");
    EXPECT_EQ(ReconQueueLine(NowLocal(), "REV_QSO:1A Right"), ";RECON:12/16/2026 051500:REV_QSO:1A Right");
    EXPECT_EQ(ReconQueueLine(NowLocal(), ";LOG_QSO:" + std::string(400, 'X')).size(), kReconLineLength);

    Write(paths_.MsgForSvrReconLog, "junk\n;RECON:12/16/2026 051500:LOG_QSO:1A\n");
    EXPECT_EQ(ReconQueueRecords(paths_.MsgForSvrReconLog),
              std::vector<std::string>{";RECON:12/16/2026 051500:LOG_QSO:1A"});
    EXPECT_TRUE(ReconQueueRecords(Home("missing.log")).empty());

    std::string line;
    ASSERT_TRUE(ServerReconLine("SAVE_RECON_MSG:10.0.0.2:12/16/2026 051500:LOG_QSO:1B Left 14025", line));
    EXPECT_EQ(line, "10.0.0.2:12/16/2026 051500:LOG_QSO:1B Left 14025");
    EXPECT_FALSE(ServerReconLine("SAVE_RECON_MSG:10.0.0.2:12/16/2026", line));
}

TEST_F(NetReconTest, OrderOfRecordsAndQsos) {
    TSortQso a, b;
    ASSERT_TRUE(ParseSortQso("host-b:12/16/2026 051500:LOG_QSO:1B Left 14025 CW 2026-12-16 0515", a));
    ASSERT_TRUE(ParseSortQso("HOST-A:12/16/2026 051500:LOG_QSO:2C Left 14025 CW 2026-12-16 0514", b));
    EXPECT_GT(CompareReconRecordsByTime(a, b), 0);  // same time: by source without case
    EXPECT_LT(CompareSortQsoByQsoTime(b, a), 0);    // by the QSO's own time
    EXPECT_FALSE(ParseSortQso("no fields here", a));

    auto key = [](const char* k) {
        TSortQso q;
        q.QsoTime = "2026-12-16 051500";
        q.QsoKey = k;
        return q;
    };
    EXPECT_LT(CompareSortQsoByQsoTime(key("9A"), key("10A")), 0);
    EXPECT_LT(CompareSortQsoByQsoTime(key("9A"), key("9B")), 0);
    EXPECT_EQ(CompareSortQsoByQsoTime(key("9a"), key("9A")), 0);
}

TEST_F(NetReconTest, MergePutsTeamQsosInTimeOrderOnce) {
    Write(paths_.LogViewFile,
          "HDR:ID Radio KHz Mode Date UTC\n"
          "QSO:1A Left 14025 CW 2026-12-16 0500\n"
          "QSO:2A Left 14025 CW 2026-12-16 0530\n");
    std::vector<TSortQso> team(2);
    ASSERT_TRUE(ParseSortQso("x:12/16/2026 051500:LOG_QSO:1B Left 7040 CW 2026-12-16 0515", team[0]));
    ASSERT_TRUE(ParseSortQso("x:12/16/2026 051500:LOG_QSO:2A Left 14025 CW 2026-12-16 0530", team[1]));
    std::stable_sort(team.begin(), team.end(),
                     [](const TSortQso& a, const TSortQso& b) { return CompareSortQsoByQsoTime(a, b) < 0; });
    TMergeQsos merge(paths_.LogViewFile, Home("merge.log"), team, "DE-QSO-PARTY", TMergeTarget::LogView);
    ASSERT_TRUE(merge.Merge());
    EXPECT_EQ(Lines(Home("merge.log")), (std::vector<std::string>{
                                            "HDR:ID Radio KHz Mode Date UTC",
                                            "QSO:1A Left 14025 CW 2026-12-16 0500",
                                            "QSO:1B Left 7040 CW 2026-12-16 0515",
                                            "QSO:2A Left 14025 CW 2026-12-16 0530",
                                        }));
    // A record sent twice is placed once; one earlier than the log's QSOs follows the header line.
    std::vector<TSortQso> again(3);
    ASSERT_TRUE(ParseSortQso("x:12/16/2026 045000:LOG_QSO:3B Left 7040 CW 2026-12-16 0450", again[0]));
    ASSERT_TRUE(ParseSortQso("x:12/16/2026 051500:LOG_QSO:4B Left 7040 CW 2026-12-16 0516", again[1]));
    again[2] = again[1];
    TMergeQsos twice(paths_.LogViewFile, Home("merge2.log"), again, "DE-QSO-PARTY", TMergeTarget::LogView);
    ASSERT_TRUE(twice.Merge());
    EXPECT_EQ(Lines(Home("merge2.log")), (std::vector<std::string>{
                                             "HDR:ID Radio KHz Mode Date UTC",
                                             "QSO:3B Left 7040 CW 2026-12-16 0450",
                                             "QSO:1A Left 14025 CW 2026-12-16 0500",
                                             "QSO:4B Left 7040 CW 2026-12-16 0516",
                                             "QSO:2A Left 14025 CW 2026-12-16 0530",
                                         }));
}

// A team QSO with a call this log can not hold is left out of the merge, as a resume would leave it.
TEST_F(NetReconTest, MergeLeavesOutAQsoWithACallTheLogCanNotHold) {
    Write(paths_.LogViewFile, "HDR:ID Radio KHz Mode Date UTC RcvdCall\nQSO:1A Left 14025 CW 2026-12-16 0500 K1ABC\n");
    std::vector<TSortQso> team(2);
    ASSERT_TRUE(ParseSortQso("x:12/16/2026 051500:LOG_QSO:1B Left 7040 CW 2026-12-16 0515 K1\"Q\"", team[0]));
    ASSERT_TRUE(ParseSortQso("x:12/16/2026 052000:LOG_QSO:2B Left 7040 CW 2026-12-16 0520 K2XY", team[1]));
    TMergeQsos merge(paths_.LogViewFile, Home("merge.log"), team, "DE-QSO-PARTY", TMergeTarget::LogView);
    ASSERT_TRUE(merge.Merge());
    EXPECT_EQ(Lines(Home("merge.log")), (std::vector<std::string>{
                                            "HDR:ID Radio KHz Mode Date UTC RcvdCall",
                                            "QSO:1A Left 14025 CW 2026-12-16 0500 K1ABC",
                                            "QSO:2B Left 7040 CW 2026-12-16 0520 K2XY",
                                        }));
}

}  // namespace
}  // namespace logging_test

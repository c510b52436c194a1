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
    ASSERT_TRUE(MergeReconQsos(paths_.LogViewFile, Home("merge.log"), team));
    EXPECT_EQ(Lines(Home("merge.log")), (std::vector<std::string>{
                                            "HDR:ID Radio KHz Mode Date UTC",
                                            "QSO:1A Left 14025 CW 2026-12-16 0500",
                                            "QSO:1B Left 7040 CW 2026-12-16 0515",
                                            "QSO:2A Left 14025 CW 2026-12-16 0530",
                                        }));
}

// A team QSO with a call this log can not hold is left out of the merge, as a resume would leave it.
TEST_F(NetReconTest, MergeLeavesOutAQsoWithACallTheLogCanNotHold) {
    Write(paths_.LogViewFile, "HDR:ID Radio KHz Mode Date UTC RcvdCall\nQSO:1A Left 14025 CW 2026-12-16 0500 K1ABC\n");
    std::vector<TSortQso> team(2);
    ASSERT_TRUE(ParseSortQso("x:12/16/2026 051500:LOG_QSO:1B Left 7040 CW 2026-12-16 0515 K1\"Q\"", team[0]));
    ASSERT_TRUE(ParseSortQso("x:12/16/2026 052000:LOG_QSO:2B Left 7040 CW 2026-12-16 0520 K2XY", team[1]));
    ASSERT_TRUE(MergeReconQsos(paths_.LogViewFile, Home("merge.log"), team));
    EXPECT_EQ(Lines(Home("merge.log")), (std::vector<std::string>{
                                            "HDR:ID Radio KHz Mode Date UTC RcvdCall",
                                            "QSO:1A Left 14025 CW 2026-12-16 0500 K1ABC",
                                            "QSO:2B Left 7040 CW 2026-12-16 0520 K2XY",
                                        }));
}

}  // namespace
}  // namespace logging_test

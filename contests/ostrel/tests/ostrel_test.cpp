// Ostrel loaded as the program loads it, on the demo's IARU HF championship definition.
#include <filesystem>

#include "AdifTestReader.h"
#include "CabrilloReadBack.h"
#include "NameModuleHost.h"
#include "contestframework/ModuleForms.h"
#include "platform/core/TextUtil.h"

namespace {

using namehost::TQso;
using namehost::TScore;
using namehost::TText;

constexpr const char* kDefinition = "IARU_HF.def";

class TOstrel : public namehost::TNameModuleHost {
public:
    void SetUp() override
    {
        TNameModuleHost::SetUp();
        ASSERT_TRUE(Load("Ostrel")) << module.LastError();
    }
    // The definition with its SESSION lines replaced.
    void SetSessions(const std::vector<std::string>& sessions)
    {
        std::string text;
        for (const auto& line : cfw::SplitTokens(namehost::ReadText(File(std::string("ContestDefns/") + kDefinition)), "\n"))
            if (line.rfind("SESSION", 0) != 0) text += line + "\n";
        for (const auto& s : sessions) text += "SESSION=" + s + "\n";
        Write(std::string("ContestDefns/") + kDefinition, text);
    }
    std::string RemainingTime()
    {
        TText remain(79);
        contest.GETREMAINTIMEINSESSION(remain, 79);
        return remain.Text();
    }
    int CwPoints()
    {
        int32_t points = 0;
        contest.GETCWPOINTS(&points);
        return points;
    }
};

TEST_F(TOstrel, OpensTheDemoContestQuietly)
{
    ASSERT_TRUE(Open(kDefinition, "N0CALL")) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(Menu(), (std::vector<std::string>{"IARU Tools", "Prepare Statistics", "About IARU HF World Championship"}));
    TText dupe(20), mult(20);
    contest.GETDUPETYPE(dupe, 20);
    contest.GETMULTTYPE(mult, 20);
    EXPECT_EQ(dupe.Text(), "PERBANDMODE");
    EXPECT_EQ(mult.Text(), "PERBAND");
    int32_t modes = 0, multCheck = 0;
    contest.NUMMODES(&modes);
    contest.MULTCHECKINDEX(&multCheck);
    EXPECT_EQ(modes, 2);
    EXPECT_EQ(multCheck, 2);
    contest.SETOPERATORCLASS("SINGLE-OP-CW-ONLY");
    contest.NUMMODES(&modes);
    TText mode(5);
    contest.MODEATINDEX(1, mode, 5);
    EXPECT_EQ(modes, 1);
    EXPECT_EQ(mode.Text(), "CW");
}

TEST_F(TOstrel, AMissingHqFileOrMultiplierSourceFailsTheOpening)
{
    std::filesystem::remove(File("ContestDefns/IARU/HQ.txt"));
    EXPECT_FALSE(Open(kDefinition, "N0CALL"));
    const std::vector<std::string> hq = messages->Texts();  // every box the opening showed
    ASSERT_EQ(hq.size(), 1u) << ::testing::PrintToString(hq);
    EXPECT_EQ(hq[0].rfind("HQ file is missing:", 0), 0u) << hq[0];
    EXPECT_NE(hq[0].find("HQ.txt"), std::string::npos);
    contest.CLOSECONTESTDATA();

    Write("ContestDefns/IARU/HQ.txt", "ARRL\n");
    std::filesystem::remove(File("ContestDefns/IARU/Officials.txt"));
    messages->Clear();
    EXPECT_FALSE(Open(kDefinition, "N0CALL"));
    const std::vector<std::string> sources = messages->Texts();
    ASSERT_EQ(sources.size(), 1u) << ::testing::PrintToString(sources);
    EXPECT_EQ(sources[0].rfind("Multiplier source file is missing:", 0), 0u) << sources[0];
}

// The exchange as the entry window's check columns read it: zones padded, shared societies told apart
// by the call, officials as typed, reports with their "R".
TEST_F(TOstrel, ReadsZonesSocietiesOfficialsAndReports)
{
    ASSERT_TRUE(Open(kDefinition, "N0CALL"));
    contest.SETRADIOLOGPARMS(0, "CW", 14025000);
    const struct {
        const char* text;
        const char* exchange;
    } cases[] = {
        {"K1ZZ 599 8", "08"},         {"K1ZZ 08", "08"},          {"K1ZZ 008", "008"},       {"K1ZZ 91", ""},
        {"K1ZZ 0", ""},               {"K1ZZ 599", ""},           {"K1ZZ 28 ARRL", "ARRL"},  {"K1ZZ ARRL 28", "28"},
        {"W1AW arrl", "arrl"},        {"K1ZZ ac", "ac"},          {"K1ZZ R2", "R2"},         {"K1ZZ R4", ""},
        {"3A2B ARM", "ARM-3A"},       {"ER1A arm", "ARM-ER"},     {"K1ZZ ARM", "ARM"},       {"ZF1A CARS", "CARS-ZF"},
        {"5B4AA CARS", "CARS-5B"},    {"ZB2X GARS", "GARS-ZB"},   {"9G1AA GARS", "GARS-9G"}, {"3B8CF MARS", "MARS-3B"},
        {"VP2MAA MARS", "MARS-VP"},   {"HH2AA RCH", "RCH-HH"},    {"HR1AA RCH", "RCH-HR"},   {"ZP5AA RCP", "RCP-ZP"},
        {"OA4O RCP", "RCP-OA"},       {"oa4o RCP", "RCP"},        {"<B>OA4O</B> RCP", "RCP-OA"},
    };
    for (const auto& c : cases) EXPECT_EQ(Check(2, c.text), c.exchange) << c.text;
    EXPECT_EQ(Check(0, "K1ZZ 599 8"), "K1ZZ");
    EXPECT_EQ(Check(1, "K1ZZ 579R 8"), "579R");
    EXPECT_EQ(Check(1, "K1ZZ 579 8"), "599");
    EXPECT_EQ(Check(1, "K1ZZ 59R 8"), "599");
    contest.SETRADIOLOGPARMS(1, "PH", 14250000);
    EXPECT_EQ(Check(1, "K1ZZ 57R 8"), "57R");
    EXPECT_EQ(Check(1, "K1ZZ 59"), "59 ");
    EXPECT_EQ(Check(2, "K1ZZ 59"), "59");  // on phone a bare 59 is the zone

    uint8_t ok = 9;
    contest.VALIDATESENTEXCHANGE("599 R3", &ok);
    EXPECT_EQ(ok, 1);
    messages->Clear();
    contest.VALIDATESENTEXCHANGE("599", &ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"String does not contain Society, or Admin, or Region, or Zone"}));
}

// 1 point with an HQ or official station or in the own zone, 3 on the own continent, 5 elsewhere; on
// either mode; nothing for a dupe, RTTY or an unknown band.
TEST_F(TOstrel, PointsFollowTheClassesAndContinents)
{
    const struct {
        const char* sent;
        const char* received;
        int points;
    } cases[] = {
        {"599 08", "DL1ABC 599 28", 5},  {"599 08", "VE3AB 599 04", 3},  {"599 08", "JA1XYZ 599 8", 1},
        {"599 08", "W1AW 599 ARRL", 1}, {"599 08", "5B4AA 599 CARS", 1}, {"599 ARRL", "DL1ABC 599 28", 1},
        {"599 r2", "DL1ABC 599 28", 1},  {"599 08", "DL1ABC 599 AC", 1},  {"599 08", "K1ZZ 599 08", 1},
        {"599 08", "XX9XX 599 28", 5},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Open(kDefinition, "N0CALL"));
        const std::string line = Log({0, 14025, "CW", c.sent, "2026-07-11 1200", c.received, false});
        ASSERT_FALSE(line.empty()) << c.received << ::testing::PrintToString(messages->Texts());
        EXPECT_EQ(CwPoints(), c.points) << c.sent << " / " << c.received;
        contest.CLOSECONTESTDATA();
    }
    ASSERT_TRUE(Open(kDefinition, "N0CALL"));
    contest.UPDATESENTEXCHANGE("599 CARS-5B");
    EXPECT_EQ(Record("QSO:1A N0CALL LEFT 14025 CW 2026-07-11 1200 N0CALL 599 CARS-5B  DL1ABC 599 28 "),
              "LEFT,20,CW,DL1ABC,599 28");
    contest.ADDQSOPOINTS("DL1ABC", "20", "CW", 0);
    contest.ADDQSOPOINTS("DL1ABC", "20", "CW", 1);
    contest.ADDQSOPOINTS("DL1ABC", "20", "RY", 0);
    contest.ADDQSOPOINTS("DL1ABC", "6", "CW", 0);
    EXPECT_EQ(Scores(), (TScore{0, 0, 1, 0}));
}

// A prefix line that begins with "=" names no prefixes; one with "=" further on does. A prefix whose
// continent is none of the six is on no own continent but its own.
TEST_F(TOstrel, PrefixLinesAndUnknownContinents)
{
    std::ofstream(File("ContestDefns/IARU/Prefixes.txt"), std::ios::app)
        << "Testland:01:01:NA:0.00:0.00:0.0:T9:\n    =T9A,T9B;\n    T9C,T9=D;\n"
        << "Nowhere:01:01:ZZ:0.00:0.00:0.0:T8:\n    T8;\n";
    ASSERT_TRUE(Open(kDefinition, "N0CALL")) << ::testing::PrintToString(messages->Texts());
    const struct {
        const char* own;
        const char* call;
        int points;
    } cases[] = {{"N0CALL", "T9A", 5}, {"N0CALL", "T9C", 3}, {"N0CALL", "K1ZZ", 3}, {"N0CALL", "T8A", 5},
                 {"T8A", "T8B", 3},    {"T8A", "XX1XX", 5}, {"T8A", "K1ZZ", 5}};
    for (const auto& c : cases) {
        contest.UPDATESENTCALL(c.own);
        contest.CLEARSCORE();
        contest.UPDATESENTEXCHANGE("599 08");
        Record(std::string("QSO:1A N0CALL LEFT 14025 CW 2026-07-11 1200 N0CALL 599 08  ") + c.call + " 599 28 ");
        contest.ADDQSOPOINTS(c.call, "20", "CW", 0);
        EXPECT_EQ(CwPoints(), c.points) << c.own << " works " << c.call;
    }
}

TEST_F(TOstrel, MultipliersCountOncePerBandWhateverTheMode)
{
    ASSERT_TRUE(Open(kDefinition, "N0CALL"));
    uint8_t isNew = 0;
    contest.STRHASNEWMULT("DL1ABC 599 28", "CW", 20, &isNew);
    EXPECT_EQ(isNew, 1);
    ASSERT_FALSE(Log({0, 14025, "CW", "599 08", "2026-07-11 1200", "DL1ABC 599 28", false}).empty());
    contest.STRHASNEWMULT("DL2AA 599 28", "PH", 20, &isNew);
    EXPECT_EQ(isNew, 0);
    ASSERT_FALSE(Log({1, 14250, "PH", "59 08", "2026-07-11 1201", "DL2AA 59 28", false}).empty());
    ASSERT_FALSE(Log({0, 7025, "CW", "599 08", "2026-07-11 1202", "DL1ABC 599 28", false}).empty());
    ASSERT_FALSE(Log({0, 7030, "CW", "599 08", "2026-07-11 1203", "5B4AA 599 cars", false}).empty());
    ASSERT_FALSE(Log({0, 7035, "CW", "599 08", "2026-07-11 1204", "XX1XX 599 XYZ 12", true}).empty());
    int32_t mults = 0;
    contest.GETMULTCOUNT(&mults);
    EXPECT_EQ(mults, 3);  // 28 on 20 and 40 m, CARS-5B on 40 m; the dupe marks nothing
    // The score panel's cells: a band's multipliers on each of its modes, all of them for each mode.
    const struct {
        int band;
        const char* mode;
        int mults;
    } cells[] = {{20, "CW", 1}, {20, "PH", 1}, {40, "CW", 2}, {40, "PH", 2}, {80, "CW", 0}};
    for (const auto& c : cells) {
        int32_t onBand = 9;
        contest.GETMULTCOUNTONBANDMODE(c.band, c.mode, &onBand);
        EXPECT_EQ(onBand, c.mults) << c.band << c.mode;
    }
    for (const char* mode : {"CW", "PH"}) {
        int32_t onMode = 9;
        contest.GETMULTCOUNTONMODE(mode, &onMode);
        EXPECT_EQ(onMode, 3) << mode;
    }
    // A record marks its exchange as logged; a record with only a report marks nothing.
    contest.MARKMULTFROMCSV("RIGHT,15,PH,OA4O,59 RCP-OA\r\n");
    contest.MARKMULTFROMCSV("LEFT,15,CW,K1ZZ,599");
    contest.GETMULTCOUNT(&mults);
    EXPECT_EQ(mults, 4);
}

// A small IARU log worked out by hand from the public rules: a zone, a member society's HQ station or
// an official ("AC", "R1".."R3") is a multiplier once per band whatever the mode; a QSO is 1 point with
// an HQ or official station or within the own zone, 3 on the own continent, 5 between continents, on
// CW and phone alike; IARU HF has no RTTY, so an RY QSO is logged as RY and earns nothing. K1ABC is in
// ITU zone 8 in North America. The same score live, after CLEARSCORE and the replay, and after the
// contest was opened again on its log.
TEST_F(TOstrel, ASmallLogScoresByHandLiveReplayedAndReopened)
{
    ASSERT_TRUE(Open(kDefinition, "K1ABC"));
    const struct {
        TQso qso;
        const char* logged;  // the mode word and the parts of the log line, or the refusal
    } rows[] = {
        // DL, zone 28, Europe: 5 points; 28 on 20 m is new.
        {{0, 14025, "CW", "599 08", "2026-07-11 1200", "DL1ABC 599 28", false}, "CW 2026-07-11 1200 K1ABC 599 08  DL1ABC 599 28"},
        // The own zone: 1 point; 08 on 20 m.
        {{0, 14030, "CW", "599 08", "2026-07-11 1201", "K1ZZ 599 8", false}, "K1ZZ 599 08"},
        // VE, zone 4, North America: 3 points; 04 on 20 m.
        {{0, 14035, "CW", "599 08", "2026-07-11 1202", "VE3AB 599 4", false}, "VE3AB 599 04"},
        // An HQ station: 1 point; ARRL on 20 m.
        {{0, 14040, "CW", "599 08", "2026-07-11 1203", "W1AW 599 ARRL", false}, "W1AW 599 ARRL"},
        // Phone, Europe: 5 phone points; 28 was credited on 20 m on CW already.
        {{1, 14200, "PH", "59 08", "2026-07-11 1204", "DL2AA 59 28", false}, "PH 2026-07-11 1204 K1ABC 59  08  DL2AA 59  28"},
        // An official on phone: 1 phone point; R1 on 20 m.
        {{1, 14210, "PH", "59 08", "2026-07-11 1205", "OH2R 59R r1", false}, "OH2R 59 R1"},
        // 40 m: 5 points; 28 on 40 m is new.
        {{0, 7025, "CW", "599 08", "2026-07-11 1206", "DL1ABC 579R 28", false}, "DL1ABC 579 28"},
        // RTTY: logged as RY, no points; 28 on 40 m counted already.
        {{0, 7035, "RY", "599 08", "2026-07-11 1207", "DL3XX 599 28", false}, " RY 2026-07-11 1207 K1ABC 599 08  DL3XX 599 28"},
        // RTTY with a zone not worked on 40 m: no points, and no multiplier either.
        {{0, 7040, "RY", "599 08", "2026-07-11 1207", "UA9AA 599 17", false}, " RY 2026-07-11 1207 K1ABC 599 08  UA9AA 599 17"},
        // A dupe on 20 m CW: logged, nothing counted.
        {{0, 14050, "CW", "599 08", "2026-07-11 1208", "K1ZZ 599 08", true}, "K1ZZ 599 08"},
        // Moldova's shared society: the HQ station, 1 point; ARM-ER on 15 m.
        {{0, 21025, "CW", "599 08", "2026-07-11 1209", "ER1A 599 ARM", false}, "ER1A 599 ARM-ER"},
        {{0, 21030, "CW", "599 08", "2026-07-11 1210", "JA1XYZ 599", false},
         "LOGGING ABORTED: No valid exchange info in received exchange"},
        {{0, 21030, "CW", "599 08", "2026-07-11 1210", "599 45", false}, "LOGGING ABORTED: No call in received exchange"},
        {{0, 21030, "CW", "599", "2026-07-11 1210", "JA1XYZ 599 45", false},
         "LOGGING ABORTED: No valid exchange info in sent exchange"},
        // Sent as the Administrative Council: 1 point; 27 on 10 m.
        {{0, 28025, "CW", "599 AC", "2026-07-11 1211", "G4ABC 599 27", false}, "K1ABC 599 AC  G4ABC 599 27"},
    };
    for (const auto& r : rows) {
        const std::string line = LogTableRow(r.qso, r.logged);
        if (!line.empty()) EXPECT_NE(line.find(r.logged), std::string::npos) << line;
    }
    // CW 5 + 1 + 3 + 1 + 5 + 1 + 1 = 17, phone 5 + 1 = 6; multipliers 28, 08, 04, ARRL and R1 on 20 m,
    // 28 on 40 m, ARM-ER on 15 m, 27 on 10 m: 8 x 23.
    const TScore expected{8 * 23, 8, 17, 6};
    CheckLiveReplayedAndReopened(kDefinition, "K1ABC", [&](const char* when) { EXPECT_EQ(Scores(), expected) << when; });
    int32_t onBand = 9;
    contest.GETMULTCOUNTONBANDMODE(20, "PH", &onBand);
    EXPECT_EQ(onBand, 5);
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(diagnostics.empty()) << ::testing::PrintToString(diagnostics);
}

// QSOs on a band the definition lacks (6 m) are logged and earn no points; the developer's note says so
// once in an opening, and a replay or a resume repeats nothing.
TEST_F(TOstrel, AnUnknownBandIsToldOncePerOpeningAndNeverByTheReplay)
{
    const std::string note = "DEBUG:Attempting to log QSO on invalid band - check frequency";
    ASSERT_TRUE(Open(kDefinition, "K1ABC"));
    ASSERT_FALSE(Log({0, 14025, "CW", "599 08", "2026-07-11 1200", "DL1ABC 599 28", false}).empty());
    ASSERT_FALSE(Log({0, 50100, "CW", "599 08", "2026-07-11 1201", "DL2AA 599 28", false}).empty());
    ASSERT_FALSE(Log({0, 50110, "CW", "599 08", "2026-07-11 1202", "UA9AA 599 17", false}).empty());
    EXPECT_EQ(diagnostics, std::vector<std::string>{note});
    const TScore live = Scores();
    EXPECT_EQ(live.Cw, 5);
    EXPECT_EQ(live.Mults, 1) << "zones 28 and 17 on 6 m count nothing";
    diagnostics.clear();
    Replay();
    EXPECT_EQ(Scores(), live);
    ASSERT_TRUE(Reopen(kDefinition, "K1ABC"));
    EXPECT_EQ(Scores(), live);
    EXPECT_TRUE(diagnostics.empty()) << ::testing::PrintToString(diagnostics);
    // The new opening tells it again for the next such QSO.
    ASSERT_FALSE(Log({0, 50120, "CW", "599 08", "2026-07-11 1203", "DL4AA 599 28", false}).empty());
    EXPECT_EQ(diagnostics, std::vector<std::string>{note});
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

TEST_F(TOstrel, RefusesAQsoWithoutCallOrExchange)
{
    ASSERT_TRUE(Open(kDefinition, "N0CALL"));
    const std::string out = LogFixture({
        {0, 14025, "CW", "599", "2026-07-11 1200", "DL1ABC 599 28", false},
        {0, 14025, "CW", "599 08", "2026-07-11 1200", "599 28", false},
        {0, 14025, "CW", "599 08", "2026-07-11 1200", "DL1ABC 599 R5", false},
    });
    EXPECT_EQ(out, "REFUSED: LOGGING ABORTED: No valid exchange info in sent exchange\n"
                   "REFUSED: LOGGING ABORTED: No call in received exchange\n"
                   "REFUSED: LOGGING ABORTED: No valid exchange info in received exchange\n");
    EXPECT_EQ(Scores(), (TScore{0, 0, 0, 0}));
    contest.UPDATESENTCALL("");
    EXPECT_EQ(LogFixture({{0, 14025, "CW", "599 08", "2026-07-11 1200", "DL1ABC 599 28", false}}),
              "REFUSED: LOGGING ABORTED: No call in sent exchange\n");
}

// The fixture's log, CSV and Cabrillo lines against the golden file; the same score live and after
// CLEARSCORE and the replay of the log.
TEST_F(TOstrel, LogsTheFixtureAsTheGoldenLogAndReplaysTheSameScore)
{
    ASSERT_TRUE(Open(kDefinition, "N0CALL"));
    const std::string out = LogFixture(namehost::ReadQsos(std::string(TEST_DATA) + "/qsos.txt"));
    EXPECT_EQ(out, namehost::ReadText(std::string(TEST_DATA) + "/golden.txt"));
    std::string records;
    for (const auto& l : logged) records += Record(l.Line) + "\n";
    EXPECT_EQ(records, namehost::ReadText(std::string(TEST_DATA) + "/records.txt"));
    // CW 5+1+3+1+1+5+1+1+1+5+1, phone 5+1; eleven zone, society and official multipliers by band.
    const TScore live = Scores();
    EXPECT_EQ(live, (TScore{11 * 30, 11, 24, 6}));
    Replay();
    EXPECT_EQ(Scores(), live);
    int32_t last = 0;
    contest.GETLASTLOGGEDSERIALNUMBER(&last);
    int32_t next = 9;
    contest.GETNEXTSERIALNUMBER(0, nullptr, &next);
    EXPECT_EQ(next, 0);
    EXPECT_EQ(DupeInfo("QSO: 14025 CW 2026-07-11 1200 N0CALL 599 08 DL1ABC 599 28"), "14025,CW,DL1ABC,28");
}

TEST_F(TOstrel, ExportsTheLogAsAdif)
{
    ASSERT_TRUE(Open(kDefinition, "N0CALL"));
    ASSERT_FALSE(Log({0, 7025, "CW", "599 08", "2026-07-11 1200", "OA4O 579R RCP", false}).empty());
    ASSERT_FALSE(Log({1, 14250, "PH", "59 08", "2026-07-11 1201", "DL1ABC 59 28", false}).empty());
    std::vector<std::string> tags;
    std::string header;
    const auto records = adiftest::ParseAdif(ExportAdif(&tags), header);
    EXPECT_EQ(tags.size(), 10u);
    ASSERT_EQ(records.size(), 2u) << header;
    const adiftest::TAdifRecord first = {{"FREQ", "7.025"},     {"BAND", "40m"}, {"MODE", "CW"},     {"QSO_DATE", "20260711"},
                                         {"TIME_ON", "1200"},   {"STATION_CALLSIGN", "N0CALL"}, {"RST_SENT", "599"},
                                         {"STX_STRING", "08"}, {"CALL", "OA4O"},   {"RST_RCVD", "579"},
                                         {"SRX_STRING", "RCP-OA"}};
    EXPECT_EQ(records[0], first);
    EXPECT_EQ(records[1].back(), (std::pair<std::string, std::string>{"SRX_STRING", "28"}));
}

TEST_F(TOstrel, CabrilloLinesReadBackByAnotherReader)
{
    messages->ExpectMessage("LOGGING ABORTED: No valid exchange info in received exchange");
    cabrillo::TReader reader(home + "/tqsl");
    if (!reader.Available()) GTEST_SKIP() << "trustedqsl's library is not installed (scripts/setup installs it)";
    ASSERT_TRUE(Open(kDefinition, "N0CALL"));
    std::string file = "START-OF-LOG: 3.0\nCONTEST: IARU-HF\nCALLSIGN: N0CALL\n";
    std::vector<TQso> logged;
    for (const auto& q : namehost::ReadQsos(std::string(TEST_DATA) + "/qsos.txt")) {
        const std::string line = Log(q);
        if (line.empty()) continue;
        logged.push_back(q);
        file += Cabrillo(line) + "\n";
    }
    file += "END-OF-LOG:\n";
    Write("Logs/Test.cbr", file);
    std::vector<cabrillo::TRecord> records;
    ASSERT_TRUE(reader.Read(File("Logs/Test.cbr"), records));
    ASSERT_EQ(records.size(), logged.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const TQso& q = logged[i];
        EXPECT_EQ(records[i]["CALL"], UpperCase(cfw::SplitTokens(q.Received, " ")[0])) << i;
        EXPECT_EQ(records[i]["MODE"], q.Mode == "PH" ? "SSB" : "CW") << i;
        EXPECT_EQ(records[i]["QSO_DATE"], q.When.substr(0, 10)) << i;
        EXPECT_EQ(records[i]["TIME_ON"], q.When.substr(11, 4)) << i;
        EXPECT_EQ(records[i]["MYCALL"], "N0CALL") << i;
        EXPECT_EQ(std::stod(records[i]["FREQ"]), q.Khz / 1000.0) << i;
    }
}

// The time left by the number of sessions, at the test clock (12 Jan 2026, before this year's running).
TEST_F(TOstrel, RemainingTimeWithNoneOneAndTwoSessions)
{
    SetSessions({});
    ASSERT_TRUE(Open(kDefinition, "N0CALL"));
    EXPECT_EQ(RemainingTime(), "               Remaining time this session = HH:MM:SS");
    contest.CLOSECONTESTDATA();

    SetSessions({"1200,1,1159,2,FULL"});
    ASSERT_TRUE(Open(kDefinition, "N0CALL"));
    EXPECT_EQ(RemainingTime(), "                Remaining time = 24:59:00");
    contest.CLOSECONTESTDATA();

    SetSessions({"1200,1,1800,1,FULL", "1800,1,1159,2,FULL"});
    ASSERT_TRUE(Open(kDefinition, "N0CALL"));
    EXPECT_EQ(RemainingTime(), "                Remaining time this session = 07:00:00");
}

// The About box and the ADIF export dialog as the operator sees them, saved beside the build's other
// test pictures.
TEST_F(TOstrel, ShowsItsFormsFromTheMenu)
{
    ASSERT_TRUE(Open(kDefinition, "N0CALL"));
    namehost::ExpectFormsFromTheMenu(contest, *messages, "IARU HF World Championship", std::string(MODULE_DIR) + "/../../tests/ostrel-");
}

}  // namespace

// Logging QSOs through LOGQSO as the host does: single and county-line QSOs, refusals with their
// messages, ids and times, and the CSV and network texts of every line.
#include <fstream>

#include "VindleHost.h"

namespace vindletest {
namespace {

using B = TContestBinding;

const std::string kHead = "QSO:1A OP1 Left  7040 CW 2026-09-12 180000 ";

struct TLogCase {
    const char* name;
    const char* definition;
    const char* restart;
    const char* ownCall;
    const char* ownExchange;
    const char* sent;  // exchange text, ":" and the time
    const char* received;
    bool multiCounty;
    bool dupe;
    const char* mode;
    int hertz;
    int side;
    std::vector<std::string> lines;
    std::vector<std::string> csv;
    std::vector<std::string> messages;
};

const std::vector<TLogCase>& Cases()
{
    static const std::vector<TLogCase> cases = {
        {"outside station, one county", "Rst.def", "Outside.rst", "K2ABC", "599 NY", "599 NY:2026-09-12 180000 ",
         "w3xyz 579 alder", false, false, "CW", 7040500, 0,
         {kHead + "K2ABC 599 NY W3XYZ 579 ALD"}, {"40,CW,W3XYZ_NY_ALD,579 ALD"}, {}},
        {"county line joined by a slash", "Rst.def", "Outside.rst", "K2ABC", "599 NY", "599 NY:2026-09-12 180000 ",
         "W3XYZ 599 BIR/ALD", true, false, "CW", 7040500, 0,
         {kHead + "K2ABC 599 NY W3XYZ 599 ALD", "QSO:2A OP1 Left  7040 CW 2026-09-12 180001 K2ABC 599 NY W3XYZ 599 BIR"},
         {"40,CW,W3XYZ_NY_ALD,599 ALD", "40,CW,W3XYZ_NY_BIR,599 BIR"}, {}},
        {"county line separated by blanks", "Rst.def", "Outside.rst", "K2ABC", "599 NY", "599 NY:2026-09-12 180000 ",
         "W3XYZ 599 CEDAR BIR", true, false, "CW", 7040500, 0,
         {kHead + "K2ABC 599 NY W3XYZ 599 BIR", "QSO:2A OP1 Left  7040 CW 2026-09-12 180001 K2ABC 599 NY W3XYZ 599 CED"},
         {"40,CW,W3XYZ_NY_BIR,599 BIR", "40,CW,W3XYZ_NY_CED,599 CED"}, {}},
        {"multi-county flag with one county", "Rst.def", "Outside.rst", "K2ABC", "599 NY", "599 NY:2026-09-12 180000 ",
         "W3XYZ 599 ALD", true, false, "CW", 7040500, 0, {kHead + "K2ABC 599 NY W3XYZ 599 ALD"},
         {"40,CW,W3XYZ_NY_ALD,599 ALD"}, {}},
        {"two out-of-state stations", "Rst.def", "Outside.rst", "K2ABC", "599 NY", "599 NY:2026-09-12 180000 ",
         "W3XYZ 599 OH", false, false, "CW", 7040500, 0, {}, {}, {"QSOs between out of state stations do not count"}},
        {"no call received", "Rst.def", "Outside.rst", "K2ABC", "599 NY", "599 NY:2026-09-12 180000 ", "599 ALD", false,
         false, "CW", 7040500, 0, {}, {}, {"LOGGING ABORTED: No call in received exchange"}},
        {"no own call", "Rst.def", "Outside.rst", "", "599 NY", "599 NY:2026-09-12 180000 ", "W3XYZ 599 ALD", false,
         false, "CW", 7040500, 0, {}, {}, {"LOGGING ABORTED: No call in sent exchange"}},
        {"sent location unknown", "Rst.def", "Outside.rst", "K2ABC", "599 NY", "599 QQ:2026-09-12 180000 ",
         "W3XYZ 599 ALD", false, false, "CW", 7040500, 0, {}, {}, {"LOGGING ABORTED: QTH in sent exchange is not valid"}},
        {"county line without a county", "Rst.def", "Outside.rst", "K2ABC", "599 NY", "599 NY:2026-09-12 180000 ",
         "W3XYZ 599 QQQ", true, false, "CW", 7040500, 0, {}, {}, {"LOGGING ABORTED: No QTH in received exchange"}},
        {"inside station works a state", "Rst.def", "Inside.rst", "W3XYZ", "599 ALD", "599 ALD:2026-09-12 180000 ",
         "K2ABC 599 NY", false, false, "CW", 7040500, 0, {kHead + "W3XYZ 599 ALD K2ABC 599 NY"},
         {"40,CW,K2ABC_ALD_NY,599 NY"}, {}},
        {"inside station, no multiplier", "Rst.def", "Inside.rst", "W3XYZ", "599 ALD", "599 ALD:2026-09-12 180000 ",
         "K2ABC 599 XYZ", false, false, "CW", 7040500, 0, {}, {},
         {"No valid mult found in exchange -- logging aborted"}},
        {"a dupe is logged without the multiplier step", "Rst.def", "Inside.rst", "W3XYZ", "599 ALD",
         "599 ALD:2026-09-12 180000 ", "K2ABC 599 XYZ", false, true, "CW", 7040500, 0,
         {kHead + "W3XYZ 599 ALD K2ABC 599 "}, {"40,CW,K2ABC_ALD_,599 "}, {}},
        {"phone without a report", "Rst.def", "Inside.rst", "W3XYZ", "59 ALD", "59 ALD:2026-09-12 180000 ", "K2ABC NY",
         false, false, "PH", 14040000, 0, {"QSO:1A OP1 Left 14040 PH 2026-09-12 180000 W3XYZ 59 ALD K2ABC 59  NY"},
         {"20,PH,K2ABC_ALD_NY,59 NY"}, {}},
        {"right radio without a frequency", "Rst.def", "Inside.rst", "W3XYZ", "599 ALD", "599 ALD:2026-09-12 180000 ",
         "K2ABC 599 NY", false, false, "RY", 0, 1, {"QSO:1A OP1 Right 0 RY 2026-09-12 180000 W3XYZ 59  ALD K2ABC 59  NY"},
         {"160,RY,K2ABC_ALD_NY,59 NY"}, {}},
        {"location alone", "Qth.def", "Inside.rst", "W3XYZ", "ALD", "ALD:2026-09-12 180000 ", "K2ABC NY", false, false,
         "CW", 7040500, 0, {kHead + "W3XYZ ALD  K2ABC NY "}, {"40,CW,K2ABC_ALD_NY,NY"}, {}},
        {"names", "Name.def", "Inside.rst", "W3XYZ", "JOHN ALD", "JOHN ALD:2026-09-12 180000 ", "K2ABC BOB NY", false,
         false, "CW", 7040500, 0, {kHead + "W3XYZ JOHN ALD K2ABC BOB NY"}, {"40,CW,K2ABC_ALD_NY,BOB NY"}, {}},
        {"name missing", "Name.def", "Inside.rst", "W3XYZ", "JOHN ALD", "JOHN ALD:2026-09-12 180000 ", "K2ABC 599 NY",
         false, false, "CW", 7040500, 0, {}, {},
         {"INVALID MESSAGING(NAME): Use Keyer|Edit Message Template to correct"}},
        {"location alone from out of state", "Qth.def", "Outside.rst", "K2ABC", "NY", "NY:2026-09-12 180000 ",
         "W3XYZ CEDAR", false, false, "CW", 7040500, 0, {kHead + "K2ABC NY  W3XYZ CED "}, {"40,CW,W3XYZ_NY_CED,CED"},
         {}},
        {"serial numbers", "Seq.def", "Inside.rst", "W3XYZ", "1 ALD", "12 ALD:2026-09-12 180000 ", "K2ABC 5NN NY", false,
         false, "CW", 7040500, 0, {kHead + "W3XYZ 12 ALD K2ABC 599 NY"}, {"40,CW,K2ABC_ALD_NY,599 NY"}, {}},
        {"serial number missing", "Seq.def", "Inside.rst", "W3XYZ", "1 ALD", "12 ALD:2026-09-12 180000 ", "K2ABC NY",
         false, false, "CW", 7040500, 0, {}, {},
         {"INVALID MESSAGING(SEQ): Use Keyer|Edit Message Template to correct"}},
        {"categories", "Cat.def", "Inside.rst", "W3XYZ", "FIX ALD", "FIX ALD:2026-09-12 180000 ", "K2ABC M NY", false,
         false, "CW", 7040500, 0, {kHead + "W3XYZ FIXED ALD K2ABC MOBILE NY"}, {"40,CW,K2ABC_ALD_NY,MOBILE NY"}, {}},
        {"category missing", "Cat.def", "Inside.rst", "W3XYZ", "FIX ALD", "FIX ALD:2026-09-12 180000 ", "K2ABC NY", false,
         false, "CW", 7040500, 0, {}, {},
         {"INVALID MESSAGING(CAT): Use Keyer|Edit Message Template to correct"}},
        {"grid exchange", "Grid.def", "Inside.rst", "W3XYZ", "599 FM29", "599 FM29:2026-09-12 180000 ", "K2ABC 599 NY",
         false, false, "CW", 7040500, 0, {kHead + "W3XYZ 599 FM29 K2ABC 599 NY"}, {"40,CW,K2ABC_FM29_NY,599 NY"}, {}},
        {"grid missing", "Grid.def", "Inside.rst", "W3XYZ", "599 FM29", "599 ALD:2026-09-12 180000 ", "K2ABC 599 NY",
         false, false, "CW", 7040500, 0, {}, {}, {"LOGGING ABORTED: QTH in sent exchange is not 4 char grid"}},
    };
    return cases;
}

TEST_F(TVindleHost, LogQsoTable)
{
    for (const TLogCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open(c.definition, c.restart));
        contest.INITQSOIDNUMBER();
        OwnStation(c.ownCall, c.ownExchange);
        messages->Clear();
        const TLogged logged = Log(c.sent, c.received, c.multiCounty, c.dupe, c.mode, c.hertz, c.side);
        EXPECT_EQ(logged.Ok, !c.lines.empty());
        EXPECT_EQ(logged.Count, static_cast<int>(c.lines.size()));
        EXPECT_EQ(logged.Lines, c.lines);
        EXPECT_EQ(logged.Csv, c.csv);
        EXPECT_EQ(messages->Texts(), c.messages);
        for (size_t i = 0; i < logged.Lines.size(); ++i) {
            EXPECT_EQ(logged.Net[i], ";LOG_" + logged.Lines[i]);
            // The worked-station record of the line is the radio and the line's CSV text.
            char record[201];
            contest.LOGVIEWTORESTARTLINE(logged.Lines[i].c_str(), record, 200);
            EXPECT_EQ(std::string(record), (c.side == 0 ? "Left," : "Right,") + logged.Csv[i]);
        }
        Close();
    }
}

TEST_F(TVindleHost, IdsAndTimesStrictlyIncrease)
{
    messages->ExpectMessage("QSOs between out of state stations do not count");
    ASSERT_TRUE(Open("Rst.def", "Outside.rst"));
    contest.INITQSOIDNUMBER();
    OwnStation("K2ABC", "599 NY");
    struct TStep {
        const char* sent;
        const char* received;
        bool multiCounty;
        std::vector<std::string> heads;  // id and time of each line
    };
    const TStep steps[] = {
        {"599 NY:2026-09-12 180000 ", "W3XYZ ALD", false, {"QSO:1A 2026-09-12 180000"}},
        {"599 NY:2026-09-12 180000 ", "W3XYA ALD", false, {"QSO:2A 2026-09-12 180001"}},
        {"599 NY:2026-09-12 190000 ", "W3XYB OH", false, {}},  // refused: the last time stays
        {"599 NY:2026-09-12 175959 ", "W3XYC ALD", false, {"QSO:3A 2026-09-12 180002"}},
        {"599 NY:2026-09-12 180058 ", "W3XYD ALD/CED", true, {"QSO:4A 2026-09-12 180058", "QSO:5A 2026-09-12 180059"}},
        {"599 NY:2026-09-12 180100 ", "W3XYE BIR", false, {"QSO:6A 2026-09-12 180100"}},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.received);
        const TLogged logged = Log(step.sent, step.received, step.multiCounty);
        std::vector<std::string> heads;
        for (const auto& line : logged.Lines) {
            const auto words = line.substr(0, line.find(" K2ABC"));
            heads.push_back(words.substr(0, words.find(' ')) + " " + words.substr(words.size() - 17));
        }
        EXPECT_EQ(heads, step.heads);
    }
    contest.SETQSOIDNUMBER(100);
    contest.SETOPERATORPOSITION("C");
    const TLogged later = Log("599 NY:2026-09-12 180200 ", "W3XYF ALD");
    ASSERT_EQ(later.Lines.size(), 1u);
    EXPECT_EQ(later.Lines[0].substr(0, 9), "QSO:100C ");
    // Without a time text the line carries no time.
    const TLogged untimed = Log("599 NY", "W3XYG ALD");
    ASSERT_EQ(untimed.Lines.size(), 1u);
    EXPECT_EQ(untimed.Lines[0], "QSO:101C OP1 Left  7040 CW  K2ABC 599 NY W3XYG 599 ALD");
}

TEST_F(TVindleHost, FurtherLinesBelongToThisQsoOnly)
{
    messages->ExpectMessage("LOGGING ABORTED: No QTH in received exchange");
    ASSERT_TRUE(Open("Rst.def", "Outside.rst"));
    OwnStation("K2ABC", "599 NY");
    ASSERT_EQ(Log("599 NY:2026-09-12 180000 ", "W3XYZ ALD/BIR", true).Count, 2);

    // A refused QSO clears what index 0 hands out, and a further line has nothing to give.
    TModuleBuffer<200> stamp("599 NY:2026-09-12 180100 "), entry("W3XYZ OH"), line("old"), csv("old"), net("old");
    uint8_t ok = 9;
    int32_t count = 9;
    contest.LOGQSO(stamp.Data(), entry.Data(), line, csv, net, 0, &ok, 200, 1, &count, 0);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(line.Text(), "");
    contest.LOGQSO(stamp.Data(), entry.Data(), line, csv, net, 0, &ok, 200, 1, &count, 1);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(line.Text(), "");

    // Line 1 after a single-county QSO copies nothing and still answers ok and count 1.
    ASSERT_EQ(Log("599 NY:2026-09-12 180200 ", "W3XYZ CED").Count, 1);
    TModuleBuffer<200> kept("kept");
    contest.LOGQSO(stamp.Data(), entry.Data(), kept, csv, net, 0, &ok, 200, 0, &count, 1);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(kept.Text(), "kept");
    // The received text is the host's, read-only.
    EXPECT_EQ(entry.Text(), "W3XYZ OH");
}

TEST_F(TVindleHost, DupeInformationOfALogLine)
{
    ASSERT_TRUE(Open("Rst.def", "Outside.rst"));
    struct TCase {
        const char* line;
        const char* expected;
    };
    const TCase cases[] = {
        {"QSO: 7040 CW 2026-09-12 1800 K2ABC 599 NY W3XYZ 599 ALD", "7040,CW,,W3XYZ_NY_ALD,ALD"},
        {"QSO: 14070 RY 2026-09-12 1800 K2ABC 599 NY W3XYZ 599 BIR", "14070,RY,,W3XYZ_NY_BIR,BIR"},
        {"QSO:1A OP1 Left  7040 CW 2026-09-12 180000 K2ABC 599 NY W3XYZ 599 ALD", ""},
    };
    auto info = Export<void(char*, char*, int32_t)>("PARSELOGSTRTODUPEINFO");
    ASSERT_NE(info, nullptr);
    for (const auto& c : cases) {
        char buffer[101] = "old";
        info(const_cast<char*>(c.line), buffer, 100);
        EXPECT_STREQ(buffer, c.expected) << c.line;
    }
}

TEST_F(TVindleHost, OutputsStayWithinTheHostsLength)
{
    ASSERT_TRUE(Open("Rst.def", "Outside.rst"));
    OwnStation("K2ABC", "599 NY");
    for (int length : {0, 10, 40}) {
        TModuleBuffer<200> stamp("599 NY:2026-09-12 180000 "), entry("w3xyz 599 ald"), line, csv, net;
        uint8_t ok = 0;
        int32_t count = 0;
        contest.LOGQSO(stamp.Data(), entry.Data(), line, csv, net, 0, &ok, length, 0, &count, 0);
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(static_cast<int>(line.Text().size()), length);
        EXPECT_LE(static_cast<int>(csv.Text().size()), length);
        EXPECT_EQ(entry.Text(), "w3xyz 599 ald");
    }
}

TEST_F(TVindleHost, SerialNumbersAndOwnCall)
{
    ASSERT_TRUE(Open("Seq.def", "Outside.rst"));
    contest.INITQSOIDNUMBER();
    int32_t number = -1;
    contest.GETNEXTSERIALNUMBER(0, "", &number);
    EXPECT_EQ(number, 1);
    contest.UPDATEQSONUM(7);
    contest.GETNEXTSERIALNUMBER(0, "", &number);
    EXPECT_EQ(number, 7);
    OwnStation("K2ABC", "7 NY");
    ASSERT_TRUE(Log("7 NY:2026-09-12 180000 ", "W3XYZ 3 ALD").Ok);
    contest.GETLASTLOGGEDSERIALNUMBER(&number);
    EXPECT_EQ(number, 7);

    struct TCall {
        const char* typed;
        const char* sent;
    };
    for (const TCall& c : {TCall{"VE3/K2ABC", "K2ABC"}, TCall{"K2ABC/VE3", "K2ABC"}, TCall{"k2abc  ", "k2abc"},
                           TCall{"599", ""}}) {
        contest.UPDATESENTCALL(c.typed);
        TModuleBuffer<13> call;
        contest.GETSENTCALL(call);
        EXPECT_EQ(call.Text(), c.sent) << c.typed;
    }
    contest.SETDUPETYPE("PER_BAND_MODE");
    char dupe[40];
    contest.GETDUPETYPE(dupe, 39);
    EXPECT_STREQ(dupe, "PER_BAND_MODE");
    contest.GETMULTTYPE(dupe, 39);
    EXPECT_STREQ(dupe, "PERBANDMODE");

    uint8_t ok = 9;
    messages->Clear();
    contest.VALIDATESENTEXCHANGE("7 NY", &ok);
    EXPECT_EQ(ok, 1);
    contest.VALIDATESENTEXCHANGE("7 QQ", &ok);
    EXPECT_EQ(ok, 0);
    contest.VALIDATESENTEXCHANGE("NY", &ok);
    EXPECT_EQ(ok, 0);
    Close();
    ASSERT_TRUE(Open("Qth.def", "Outside.rst"));
    contest.VALIDATESENTEXCHANGE("NY", &ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(messages->Texts(),
              (std::vector<std::string>{
                  "INVALID MESSAGING(QTH): Missing or invalid QTH use Keyer|Edit Message Template to correct",
                  "INVALID MESSAGING(SEQ): Use Keyer|Edit Message Template to correct"}));
}

TEST_F(TVindleHost, RadioSideOperatorAndRecordOfALine)
{
    ASSERT_TRUE(Open("Rst.def", "Outside.rst"));
    OwnStation("K2ABC", "599 NY");
    contest.SETOPERATORID("   ");
    const TLogged logged = Log("599 NY:2026-09-12 180000 ", "W3XYZ ALD", false, false, "CW", 7040500, 2);
    ASSERT_EQ(logged.Lines.size(), 1u);
    EXPECT_EQ(logged.Lines[0], "QSO:1A Unknown Left  7040 CW 2026-09-12 180000 K2ABC 599 NY W3XYZ 599 ALD");

    char record[201];
    contest.LOGVIEWTORESTARTLINE("QSO:7B OP2 Right 14070 RY 2026-09-12 181000 K2ABC 59  NY W3XYZ 57 BIR", record, 200);
    EXPECT_STREQ(record, "Right,20,RY,W3XYZ_NY_BIR,57 BIR");
    contest.LOGVIEWTORESTARTLINE("HDR: ID Op Radio KHz Mode Date UTC", record, 200);
    EXPECT_STREQ(record, "");
    contest.LOGVIEWTORESTARTLINE("QSO:7B OP2 Right 14070 RY 2026-09-12 181000 K2ABC 59  NY W3XYZ 57 BIR", record, 8);
    EXPECT_STREQ(record, "Right,20");
}

TEST_F(TVindleHost, LookAlikeCallsOfAnInStateLogAreDx)
{
    ASSERT_TRUE(Open("Rst.def", "Inside.rst"));
    struct TCase {
        const char *text, *location;
    };
    const TCase cases[] = {{"LA1ABC 599", "LADX"}, {"PA3ABC 599 OH", "PADX"}, {"HI8ABC 599", "HIDX"},
                           {"K2ABC 599 OH", "OH"}, {"VE3ABC 599 ONT", "ON"}, {"W3XYZ 599 BIRCH", "BIR"}};
    for (const auto& c : cases) {
        char buffer[10];
        contest.PARSESTRTOCHECKATINDEX(2, c.text, buffer, 9, 0);
        EXPECT_STREQ(buffer, c.location) << c.text;
    }
}

TEST_F(TVindleHost, MissingLogFileKeepsTheStationRecords)
{
    ASSERT_TRUE(Open("Rst.def", "Outside.rst"));
    std::ofstream(HomeFile("Log.log")) << "QSO:1A OP1 Left  7040 CW 2026-09-12 180000 K2ABC 599 NY W3XYZ 599 ALD\n";
    uint8_t ok = 0, found = 0;
    contest.SETLOGFILENAME(HomeFile("Log.log").c_str(), &ok);
    contest.SETLOGFILENAME(HomeFile("Gone.log").c_str(), &ok);
    EXPECT_EQ(ok, 0);
    contest.HAVECALLINSTATIONSTATS("W3XYZ", &found);
    EXPECT_EQ(found, 1);
}

// The loaded module scores what the host logs: points, multipliers and a special county's bonus.
TEST_F(TVindleHost, LoadedModuleScoresTheLoggedQsos)
{
    ASSERT_TRUE(Open("Score.def", "Inside.rst"));
    OwnStation("W3ABC", "599 ALD");
    const struct {
        const char *sent, *received, *mode;
        int hertz;
    } qsos[] = {{"599 ALD:2026-09-12 180000 ", "K2NY 599 NY", "CW", 7040000},
                {"59 ALD:2026-09-12 180100 ", "W3XX 59 BIR", "PH", 7200000}};
    for (const auto& q : qsos) {
        ASSERT_TRUE(Log(q.sent, q.received, false, false, q.mode, q.hertz).Ok);
        TModuleBuffer<200> key;
        contest.PARSESTRTODUPECHECKCALL(q.received, key.Data(), 200);
        contest.ADDQSOPOINTS(key.Text().c_str(), "40", q.mode, 0);
    }
    // CW 2 + PH 1 + out of state 1 = 4 points, times low power 2, times NY and BIR, plus Birch 3.
    int32_t score = 0;
    contest.GETTOTALSCORE(&score);
    EXPECT_EQ(score, 19);
    TModuleBuffer<200> details;
    contest.GETSCOREDETAILSCSV(details.Data(), 200);
    EXPECT_EQ(details.Text(), "3,1,2,3,19");
}

}  // namespace
}  // namespace vindletest

// Harnel loaded as the program loads it, on the demo's North American QSO Party definitions.
#include "platform/core/Diagnostics.h"
#include "NameModuleHost.h"
#include "contestframework/NameExchange.h"

namespace {

using namehost::TQso;
using namehost::TScore;

// A failed ASSERT in SetUp keeps the test body from running, so the tests can count on a loaded
// module. Each one still has to open a definition file before it uses the contest.
class THarnel : public namehost::TNameModuleHost {
public:
    void SetUp() override
    {
        TNameModuleHost::SetUp();
        ASSERT_TRUE(Load("Harnel")) << module.LastError();
    }
};

TEST_F(THarnel, ExportsTheFrameListOnly)
{
    for (const char* name : {"LOGQSO", "MARKMULTFROMCSV", "PARSELOGSTRTODUPEINFO", "ISNEWSPOT", "SETCONTESTMODE"})
        EXPECT_TRUE(Exports(name)) << name;
    // These names must stay absent: an export that slips into the module fails here just as a lost
    // one fails above.
    for (const char* name : {"GETMULTWORKEDATINDEX", "LEADCHARONCHECKONE", "SETWPLOADREQUEST", "GETRYPOINTS", "UPDATEENTRYDATA"})
        EXPECT_FALSE(Exports(name)) << name;
    ASSERT_TRUE(Open("NAQP_CW.def")) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    // The whole list is compared, so order counts too. The first entry is the MenuTitle set in the
    // module's FrameOptions.
    EXPECT_EQ(Menu(), (std::vector<std::string>{"Harnel Tools", "Prepare Statistics", "About North American QSO Party CW"}));
    int32_t index = 0;
    contest.MULTCHECKINDEX(&index);
    // Index 2 is the check that returns the location, the item that counts as multiplier; the next
    // test reads it with Check(2, ...).
    EXPECT_EQ(index, 2);
}

// Check 0 gives the call, 1 the name and 2 the location. The loop compares calls and locations,
// and the names follow one by one below it.
TEST_F(THarnel, ReadsCallNameAndLocation)
{
    ASSERT_TRUE(Open("NAQP_CW.def"));
    struct TCase {
        const char* text;
        const char* call;
        const char* name;
        const char* qth;
    } cases[] = {
        {"K1ABC JIM MA", "K1ABC", "JIM", "MA"},
        {"K1ABC AL TX", "K1ABC", "AL", "TX"},      // AL before a location is the name
        {"VE3ABC BOB AL", "VE3ABC", "", "AL"},      // a non-US station ending in AL: the splitter takes AL as name
        {"K1ABC BOB AL", "K1ABC", "BOB", "AL"},     // a US station: Alabama
        {"W1AW NY MA", "W1AW", "", "MA"},            // two locations: no name
        {"w1aw jim massachusetts", "w1aw", "JIM", "MA"},
        {"<i>W1AW</i> JIM MA 599", "W1AW", "JIM", "MA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Check(0, c.text), c.call) << c.text;
        EXPECT_EQ(Check(2, c.text), c.qth) << c.text;
    }
    EXPECT_EQ(Check(1, "K1ABC JIM MA"), "JIM");
    EXPECT_EQ(Check(1, "K1ABC AL TX"), "AL");
    EXPECT_EQ(Check(1, "W1AW NY MA"), "");
    // With a non-US call the same word serves twice: AL is returned here as the name and in the
    // loop above as the location.
    EXPECT_EQ(Check(1, "VE3ABC BOB AL"), "AL");
    EXPECT_EQ(Check(7, "K1ABC JIM MA"), "") << "any other check leaves the buffer as it was";
}

TEST_F(THarnel, SentCallAndSentExchange)
{
    ASSERT_TRUE(Open("NAQP_CW.def"));
    // A prefix or suffix around the slash is dropped and blanks are trimmed, while a text that
    // holds no call, such as AB/CD, leaves the sent call empty.
    struct TCase {
        const char* typed;
        const char* sent;
    } cases[] = {{"W5XYZ", "W5XYZ"}, {"DL/W5XYZ", "W5XYZ"}, {"W5XYZ/7", "W5XYZ"}, {"AB/CD", ""}, {"  N0XX  ", "N0XX"}};
    for (const auto& c : cases) {
        contest.UPDATESENTCALL(c.typed);
        namehost::TModuleBuffer<13> sent;
        contest.GETSENTCALL(sent);
        EXPECT_EQ(sent.Text(), c.sent) << c.typed;
    }
    std::vector<std::string> noted;
    // The writer keeps a reference to the local list, so the previous writer must be back in place
    // before this test ends.
    auto previous = SetDiagnosticWriter([&noted](const std::string& text) { noted.push_back(text); });
    // 9 is neither answer, so the first check also proves that the call writes its result.
    uint8_t ok = 9;
    contest.VALIDATESENTEXCHANGE("BOB TX", &ok);
    EXPECT_EQ(ok, 1);
    contest.VALIDATESENTEXCHANGE("TX", &ok);
    EXPECT_EQ(ok, 0);
    contest.VALIDATESENTEXCHANGE("BOB", &ok);
    EXPECT_EQ(ok, 0);
    SetDiagnosticWriter(previous);
    // A refused sent exchange is reported through the diagnostic writer only; the message list
    // stays empty until a QSO is really logged.
    EXPECT_TRUE(messages->Texts().empty());
    EXPECT_EQ(noted, (std::vector<std::string>{"DEBUG:abuf=TX does not contain a name",
                                               "DEBUG:abuf=BOB does not contain a QTH"}));

    // AB/CD empties the sent call again, so the QSO below is refused for that reason although its
    // exchanges are complete.
    contest.UPDATESENTCALL("AB/CD");
    messages->Clear();
    EXPECT_EQ(Log({0, 14025, "CW", "BOB TX", "2026-01-10 180000", "K1ABC JIM MA", false}), "");
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"LOGGING ABORTED: No call in sent exchange"});
}

// The fixture logged live, then replayed after CLEARSCORE as a resume does: the same score, the
// golden log, CSV and Cabrillo lines.
TEST_F(THarnel, FixtureLogReplayAndCabrillo)
{
    ASSERT_TRUE(Open("NAQP_CW.def"));
    const std::string out = LogFixture(namehost::ReadQsos(std::string(TEST_DATA) + "/qsos.txt"));
    EXPECT_EQ(out, namehost::ReadText(std::string(TEST_DATA) + "/golden.txt"));
    // Taken before the replay, so that the replayed score can be compared with it. The fields are
    // total, multipliers, CW points and phone points: 6 times 7 is 42.
    const TScore live = Scores();
    EXPECT_EQ(live, (TScore{42, 6, 7, 0}));
    int32_t on20 = 0;
    contest.GETMULTCOUNTONBANDMODE(20, "CW", &on20);
    EXPECT_EQ(on20, 3);  // MA, ON and PA

    Replay();
    EXPECT_EQ(Scores(), live);
    uint8_t status = 0;
    contest.PRIMARYMULTSTATUS("MA", "CW", &status);
    EXPECT_EQ(status, 16 + 32);

    // A record names its radio by word; RIGHT comes back as the right radio.
    EXPECT_EQ(cfw::ReadWorkedRecord("RIGHT,20,CW,VE3XYZ,AL ON").Radio, 1);
    EXPECT_EQ(cfw::ReadWorkedRecord("LEFT,40,PH,K1ABC,JIM MA").PhoneFlag, 1);
    EXPECT_EQ(Record(logged[2].Line), "RIGHT,20,CW,VE3XYZ,AL ON");

    // Cabrillo lines read back into dupe information; log-view lines give none.
    EXPECT_EQ(DupeInfo(Cabrillo(logged[0].Line)), "14025,CW,K1ABC,JIM,MA");
    EXPECT_EQ(DupeInfo(logged[0].Line), "");

    // Earlier messages are cleared so that the list compared below holds just the one for this
    // record, where JOE is no location.
    messages->Clear();
    contest.MARKMULTFROMCSV("LEFT,20,CW,K9XX,JOE");
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"No mult found in exchange LEFT,20,CW,K9XX,JOE"});
}

TEST_F(THarnel, PhoneRunningAndOtherShortNames)
{
    ASSERT_TRUE(Open("NAQP_SSB.def"));
    namehost::TText mode(10);
    contest.MODEATINDEX(0, mode, 10);
    EXPECT_EQ(mode.Text(), "PH");
    Log({0, 14250, "PH", "BOB TX", "2026-01-10 180000", "K1ABC JIM MA", false});
    // NH would be a second multiplier if the CW QSO counted, so the unchanged 1 shows that both
    // its points and its location are left out.
    Log({0, 14255, "CW", "BOB TX", "2026-01-10 180100", "K1ABD JIM NH", false});
    EXPECT_EQ(Scores(), (TScore{1, 1, 0, 1})) << "a CW QSO in the phone running scores nothing and counts no multiplier";

    // Renaming the open contest is enough to drop the total to 0, with the logged QSO still there.
    // The mode stays PH, the answer for any name but HARNEL-CW.
    contest.SETCONTESTNAME("QSO-PARTY");
    EXPECT_EQ(Scores().Total, 0);
    contest.MODEATINDEX(0, mode, 10);
    EXPECT_EQ(mode.Text(), "PH");
}

TEST_F(THarnel, AdifExportReadBack)
{
    ASSERT_TRUE(Open("NAQP_CW.def"));
    Log({0, 14025, "CW", "BOB TX", "2026-01-10 180512", "K1ABC JIM MA", false});
    Log({1, 7025, "CW", "BOB TX", "2026-01-10 181000", "VE3XYZ AL ON", false});
    std::vector<std::string> tags;
    // The number in each tag is the length of its value, so 14.025 has 6 and 7.025 has 5. The kHz
    // are written as MHz, the time is cut from 180512 to 1805, and the province ON goes into STATE
    // like a US state.
    EXPECT_EQ(ExportAdif(&tags),
              "Prepared using Tovra de Dervo version 1.7.3\n<ADIF_VER:5>3.1.4\n<PROGRAMID:14>Tovra de Dervo\n"
              "<PROGRAMVERSION:5>1.7.3\n<eoh>\n\n"
              "<FREQ:6>14.025<BAND:3>20m<MODE:2>CW<QSO_DATE:8>20260110<TIME_ON:4>1805<STATION_CALLSIGN:5>W5XYZ<MY_NAME:3>BOB"
              "<MY_STATE:2>TX<CALL:5>K1ABC<NAME:3>JIM<STATE:2>MA<eor>\n\n"
              "<FREQ:5>7.025<BAND:3>40m<MODE:2>CW<QSO_DATE:8>20260110<TIME_ON:4>1810<STATION_CALLSIGN:5>W5XYZ<MY_NAME:3>BOB"
              "<MY_STATE:2>TX<CALL:6>VE3XYZ<NAME:2>AL<STATE:2>ON<eor>\n\n");
    EXPECT_EQ(tags.size(), 10u);
}

TEST_F(THarnel, PrepareStatisticsOpensTheStatisticsDialog)
{
    namehost::App();
    ASSERT_TRUE(Open("NAQP_CW.def"));
    // Comparing the whole list means that a second dialog, or none, fails the test as well.
    EXPECT_EQ(DialogsOfMenuItem("Prepare Statistics"), std::vector<std::string>{"Statistics Selection Dialog"});
}

}  // namespace

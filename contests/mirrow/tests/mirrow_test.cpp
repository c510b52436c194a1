// Mirrow loaded as the program loads it, on the demo's FOC QSO party definition.
#include "platform/core/Diagnostics.h"
#include "NameModuleHost.h"

namespace {

using namehost::TQso;
using namehost::TScore;

class TMirrow : public namehost::TNameModuleHost {
public:
    void SetUp() override
    {
        TNameModuleHost::SetUp();
        ASSERT_TRUE(Load("Mirrow")) << module.LastError();
    }
    std::string Report()
    {
        messages->Clear();
        namehost::TModuleBuffer<11> b1, b2, b3, b4, b5;
        int32_t code = 0;
        contest.PROCESSMENUITEM("Prepare Mirrow Report", b1, b2, b3, b4, b5, &code);
        const auto texts = messages->Texts();
        return texts.empty() ? "" : texts.back();
    }
};

TEST_F(TMirrow, ExportsMenuAndChecks)
{
    EXPECT_TRUE(Exports("SETWPLOADREQUEST"));
    for (const char* name : {"GETMULTWORKEDATINDEX", "LEADCHARONCHECKONE", "GETRYPOINTS"}) EXPECT_FALSE(Exports(name)) << name;
    ASSERT_TRUE(Open("FOC_QSOParty.def")) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(Menu(), (std::vector<std::string>{"Mirrow Tools", "Prepare Statistics", "Prepare Mirrow Report",
                                                "About FOC QSO Party"}));
    int32_t index = 0;
    contest.MULTCHECKINDEX(&index);
    EXPECT_EQ(index, -1);
    namehost::TText text(20);
    contest.CHECKNAMEATINDEX(2, text, 20);
    EXPECT_EQ(text.Text(), "RcvdNr");
    contest.FULLLOGITEMATINDEX(11, text, 20);
    EXPECT_EQ(text.Text(), "RcvdNR");
    contest.MODEATINDEX(0, text, 20);
    EXPECT_EQ(text.Text(), "CW");
    contest.SETCONTESTNAME("mirrow");
    contest.MODEATINDEX(0, text, 20);
    EXPECT_EQ(text.Text(), "CW");
    contest.SETCONTESTNAME("FOC-MARATHON");
    contest.MODEATINDEX(0, text, 20);
    EXPECT_EQ(text.Text(), "PH");
    contest.SETWPLOADREQUEST("Waypoints.txt", 1);

    struct TCase {
        const char* text;
        const char* name;
        const char* number;
    } cases[] = {{"G3ABC BOB 1234", "BOB", "1234"}, {"G3ABC BOB 12345", "BOB", ""}, {"G3ABC BOB 000", "BOB", ""},
                 {"G3ABC BOB 0", "BOB", "0"},       {"G3ABC BOB 599 1234", "BOB", "1234"},
                 {"G3ABC BOB 1234 599", "BOB", "599"}, {"G3ABC SPR 12", "", "12"}, {"G3ABC BOB ^", "BOB", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Check(1, c.text), c.name) << c.text;
        EXPECT_EQ(Check(2, c.text), c.number) << c.text;
    }
    std::vector<std::string> noted;
    auto previous = SetDiagnosticWriter([&noted](const std::string& text) { noted.push_back(text); });
    uint8_t ok = 9;
    messages->Clear();
    contest.VALIDATESENTEXCHANGE("BOB ^", &ok);
    EXPECT_EQ(ok, 1) << "the own serial stands for the number";
    contest.VALIDATESENTEXCHANGE("BOB", &ok);
    EXPECT_EQ(ok, 0);
    contest.VALIDATESENTEXCHANGE("SPR 12", &ok);
    EXPECT_EQ(ok, 0);
    SetDiagnosticWriter(previous);
    EXPECT_TRUE(messages->Texts().empty());
    EXPECT_EQ(noted, (std::vector<std::string>{"DEBUG:abuf=BOB does not contain a number",
                                               "DEBUG:abuf=SPR 12 does not contain a name"}));
}

// The fixture logged live, then replayed after CLEARSCORE: the same points, score and member tally.
TEST_F(TMirrow, FixtureLogReplayAndMemberReport)
{
    ASSERT_TRUE(Open("FOC_QSOParty.def"));
    const std::string out = LogFixture(namehost::ReadQsos(std::string(TEST_DATA) + "/qsos.txt"));
    EXPECT_EQ(out, namehost::ReadText(std::string(TEST_DATA) + "/golden.txt"));
    const TScore live = Scores();
    EXPECT_EQ(live, (TScore{7, 0, 7, 0})) << "a point a CW QSO, no multipliers; the phone QSO counts nothing";
    EXPECT_EQ(Report(), "Mirrow Report TotalQSOs/Member QSOs=8/3");

    contest.CLEARSCORE();
    EXPECT_EQ(Report(), "Mirrow Report TotalQSOs/Member QSOs=0/0");
    Replay();
    EXPECT_EQ(Scores(), live);
    EXPECT_EQ(Report(), "Mirrow Report TotalQSOs/Member QSOs=8/3");
    EXPECT_EQ(DupeInfo(Cabrillo(logged[0].Line)), "14025,CW,G3ABC,TOM,1001");
}

TEST_F(TMirrow, MissingMemberListStillOpens)
{
    std::filesystem::remove(File("ContestDefns/FOC/Members.txt"));
    std::vector<std::string> noted;
    auto previous = SetDiagnosticWriter([&noted](const std::string& text) { noted.push_back(text); });
    ASSERT_TRUE(Open("FOC_QSOParty.def"));
    SetDiagnosticWriter(previous);
    EXPECT_TRUE(messages->Texts().empty());
    EXPECT_EQ(noted, std::vector<std::string>{"DEBUG:MemberListFile does not exist"});
    Log({0, 14025, "CW", "BOB 1234", "2026-05-02 000512", "G3ABC TOM 1001", false});
    Log({0, 14030, "CW", "BOB 1234", "2026-05-02 001000", "G4FOC JIM 55", false});
    EXPECT_EQ(Report(), "Mirrow Report TotalQSOs/Member QSOs=2/1");
}

TEST_F(TMirrow, AdifExportReadBack)
{
    ASSERT_TRUE(Open("FOC_QSOParty.def"));
    Log({0, 14025, "CW", "BOB 1234", "2026-05-02 000512", "G3ABC TOM 1001", false});
    EXPECT_EQ(ExportAdif(),
              "Prepared using Tovra de Dervo version 1.7.3\n<ADIF_VER:5>3.1.4\n<PROGRAMID:14>Tovra de Dervo\n"
              "<PROGRAMVERSION:5>1.7.3\n<eoh>\n\n"
              "<FREQ:6>14.025<BAND:3>20m<MODE:2>CW<QSO_DATE:8>20260502<TIME_ON:4>0005<STATION_CALLSIGN:5>W5XYZ<MY_NAME:3>BOB"
              "<STX_STRING:4>1234<CALL:5>G3ABC<NAME:3>TOM<SRX_STRING:4>1001<eor>\n\n");
}

TEST_F(TMirrow, PrepareStatisticsOpensTheStatisticsDialog)
{
    namehost::App();
    ASSERT_TRUE(Open("FOC_QSOParty.def"));
    EXPECT_EQ(DialogsOfMenuItem("Prepare Statistics"), std::vector<std::string>{"Statistics Selection Dialog"});
}

}  // namespace

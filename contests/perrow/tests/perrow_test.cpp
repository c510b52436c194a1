// Perrow loaded as the program loads it, on the demo's CWops test and CWops open definitions.
#include "platform/core/Diagnostics.h"
#include "NameModuleHost.h"
#include "contestframework/ModuleForms.h"

namespace {

using namehost::TQso;
using namehost::TScore;
using namehost::TText;

// The fixture loads the module before each test but opens no definition. Each test calls Open
// itself, because the contest name in the definition decides which variant the module plays.
class TPerrow : public namehost::TNameModuleHost {
public:
    void SetUp() override
    {
        // The base set-up runs before Load. A failed ASSERT here is fatal, so googletest skips the
        // test body instead of calling into a module that is not there.
        TNameModuleHost::SetUp();
        ASSERT_TRUE(Load("Perrow")) << module.LastError();
    }
    // Takes a pointer to the binding's member, so that any query with a buffer and a length is
    // read the same way; the 40 passed is the size of the buffer.
    std::string Text(void (namehost::TContestBinding::*query)(char*, int32_t))
    {
        TText text(40);
        (contest.*query)(text, 40);
        return text.Text();
    }
    // The calls come back in the module's own index order, so comparing the result with a list
    // checks the order as well as the content.
    std::vector<std::string> WorkedCalls()
    {
        int32_t count = 0;
        contest.GETMULTCOUNT(&count);
        std::vector<std::string> calls;
        for (int i = 0; i < count; ++i) {
            TText call(25);
            contest.GETMULTWORKEDATINDEX(i, call, 25);
            calls.push_back(call.Text());
        }
        return calls;
    }
};

TEST_F(TPerrow, ExportsChecksAndRules)
{
    for (const char* name : {"LEADCHARONCHECKONE", "GETMULTWORKEDATINDEX"}) EXPECT_TRUE(Exports(name)) << name;
    for (const char* name : {"SETWPLOADREQUEST", "GETRYPOINTS"}) EXPECT_FALSE(Exports(name)) << name;
    ASSERT_TRUE(Open("CWops_CWT.def")) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(Menu(), (std::vector<std::string>{"CWOps Tools", "Prepare Statistics", "About CWops Test"}));
    // The query has no length parameter: the module writes one character, and the buffer is
    // declared for one.
    namehost::TModuleBuffer<1> lead;
    contest.LEADCHARONCHECKONE(lead);
    EXPECT_EQ(lead.Text(), " ");
    TText text(20);
    contest.CHECKNAMEATINDEX(2, text, 20);
    EXPECT_EQ(text.Text(), "MEM/SPC");
    int32_t count = 0;
    // The multi-operator class is set before the columns are counted, because the count must stay
    // at the module's own eleven even then.
    contest.SETOPERATORCLASS("MULTI-OP");
    contest.NUMLOGITEMS(&count);
    EXPECT_EQ(count, 11) << "no MULTI column";
    // Indexes start at 0, so 8 is the ninth title.
    contest.LOGITEMATINDEX(8, text, 20);
    EXPECT_EQ(text.Text(), "HisNr");
    contest.NUMMSGSYMBOLS(&count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Text(&namehost::TContestBinding::GETMULTTYPE), "PERCALL");

    // The lower-case name shows that letter case does not matter, and the last entry shows the
    // rule for a name that matches neither sprint.
    struct TDupeRule {
        const char* shortName;
        const char* rule;
    } rules[] = {{"nccc-sprint-cw", "ALLOW_AFTER_ONEQ"},
                 {"NCCC-INTERNET-SPRINT-CW", "ALLOW_AFTER_THREEQ"},
                 {"CWOPS-CWT", "PERBAND"}};
    for (const auto& r : rules) {
        // The dupe rule is worked out from the short name at every query, so the name can change
        // between queries without opening the definition again.
        contest.SETCONTESTNAME(r.shortName);
        EXPECT_EQ(Text(&namehost::TContestBinding::GETDUPETYPE), r.rule) << r.shortName;
    }

    // The host keeps the QSO number at the coming QSO's number.
    int32_t serial = 0;
    // A number below 1 is raised to 1, while 17 comes back as 17 and not as 18.
    contest.UPDATEQSONUM(0);
    contest.GETNEXTSERIALNUMBER(0, "", &serial);
    EXPECT_EQ(serial, 1);
    contest.UPDATEQSONUM(17);
    contest.GETNEXTSERIALNUMBER(0, "", &serial);
    EXPECT_EQ(serial, 17);

    // Each entry is a text with the expected name and number. 0123 fails as a member number for
    // its leading zero, so the search falls back to a location: MA where one is given, else
    // nothing. In "CWA 12" the marker wins over the digits. SPR has no vowel and so is no name,
    // yet 12 is still read.
    struct TCase {
        const char* text;
        const char* name;
        const char* number;
    } cases[] = {{"K1ABC JOE 1234", "JOE", "1234"}, {"K1ABC JOE 0123", "JOE", ""},   {"K1ABC JOE 0123 MA", "JOE", "MA"},
                 {"K1ABC JOE CWA", "JOE", "CWA"},   {"K1ABC CWA 12", "", "CWA"},     {"K1ABC TX", "", "TX"},
                 {"K1ABC SPR 12", "", "12"},        {"K1ABC JOE DL", "JOE", "DL"},
                 {"W1NEW ED MA", "ED", "MA"},       // ED is also a prefix, but a name stands first
                 {"W1NEW ED 1234", "ED", "1234"},   {"W1NEW MA", "", "MA"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Check(1, c.text), c.name) << c.text;
        EXPECT_EQ(Check(2, c.text), c.number) << c.text;
    }
    // Starts at 9, which is neither answer, so the 1 below proves that the module wrote the
    // result.
    uint8_t ok = 9;
    contest.VALIDATESENTEXCHANGE("JOE ^", &ok);
    EXPECT_EQ(ok, 1);
    messages->Clear();
    std::vector<std::string> noted;
    // The writer captures the local list by reference, so the previous writer goes back in place
    // as soon as the call is done. The refusal is expected as a diagnostic and not as a message to
    // the operator.
    auto previous = SetDiagnosticWriter([&noted](const std::string& text) { noted.push_back(text); });
    contest.VALIDATESENTEXCHANGE("JOE 0123", &ok);
    SetDiagnosticWriter(previous);
    EXPECT_EQ(ok, 0);
    EXPECT_TRUE(messages->Texts().empty());
    EXPECT_EQ(noted, std::vector<std::string>{"DEBUG:abuf=JOE 0123 does not contain a member number or SPC"});
}

// The fixture logged live, then replayed after CLEARSCORE: the same worked calls and score.
TEST_F(TPerrow, FixtureLogReplayAndCabrillo)
{
    ASSERT_TRUE(Open("CWops_CWT.def"));
    uint8_t isNew = 9;
    // Asked before the fixture is logged, because the fixture itself works K1ABC. The same
    // question on another band afterwards must give 0.
    contest.STRHASNEWMULT("K1ABC BOB 567", "CW", 20, &isNew);
    EXPECT_EQ(isNew, 1) << "a call not worked yet is a new multiplier";
    const std::string out = LogFixture(namehost::ReadQsos(std::string(TEST_DATA) + "/qsos.txt"));
    EXPECT_EQ(out, namehost::ReadText(std::string(TEST_DATA) + "/golden.txt"));
    contest.STRHASNEWMULT("K1ABC BOB 567", "CW", 40, &isNew);
    EXPECT_EQ(isNew, 0) << "once worked, on any band";
    // JA1XX worked on phone, which the contest does not run: logged as a phone QSO, no call counted.
    const std::vector<std::string> calls = {"DL1AA", "G4XYZ", "K1ABC", "VE3ABCDEFG", "W2XYZ", "W3AAB", "W5BB"};
    EXPECT_EQ(WorkedCalls(), calls);
    const TScore live = Scores();
    // 56 is 7 worked calls times 8 CW points.
    EXPECT_EQ(live, (TScore{56, 7, 8, 0}));
    contest.ADDQSOPOINTS("W9XX", "20", "PH", 0);
    EXPECT_EQ(Scores(), live) << "phone points never reach the score";

    Replay();
    EXPECT_EQ(Scores(), live);
    EXPECT_EQ(WorkedCalls(), calls);
    // These lines depend on the order of qsos.txt: entry 5 is the QSO with DL1AA and entry 0 the
    // one with K1ABC on 14025.
    EXPECT_EQ(Record(logged[5].Line), "LEFT,20,CW,DL1AA,KLAUS DL");
    // Words 2, 3 and 9 of the Cabrillo line each get a comma and words 10 and 11 a blank, hence
    // the blank at the end.
    EXPECT_EQ(DupeInfo(Cabrillo(logged[0].Line)), "14025,CW,K1ABC,567 BOB ");

    messages->Clear();
    // Three fields are too few to hold an exchange, so this record is dropped silently. The next
    // one has a fourth field, 599, which holds no call, and that brings the one message.
    contest.MARKMULTFROMCSV("LEFT,20,CW");
    contest.MARKMULTFROMCSV("LEFT,20,CW,599,JOE 12");
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"No mult(call) found in exchange LEFT,20,CW,599,JOE 12"});
}

TEST_F(TPerrow, OpenVariantReadsSerialNumbers)
{
    ASSERT_TRUE(Open("CWops_Open.def"));
    TText text(20);
    contest.CHECKNAMEATINDEX(2, text, 20);
    EXPECT_EQ(text.Text(), "SEQNR");
    EXPECT_EQ(Check(2, "K1ABC BOB 5"), "5");
    EXPECT_EQ(Check(2, "K1ABC BOB 0"), "");
    EXPECT_EQ(Check(2, "K1ABC BOB 000"), "");
    // Words are tried from the end: 5 is not made of letters, TX is, so BOB is not reached. The
    // other variant reads TX as a location.
    EXPECT_EQ(Check(1, "K1ABC BOB TX 5"), "TX") << "the last word of letters";
    // The caret in the sent exchange becomes serial number 1 in the logged line, and the time
    // loses its seconds: 000500 becomes 0005.
    EXPECT_EQ(Log({0, 14025, "CW", "JOE ^", "2026-09-05 000500", "K1ABC BOB 5", false}),
              "QSO:1A W5XYZ LEFT 14025 CW 2026-09-05 0005 W5XYZ JOE 1 K1ABC BOB 5");
    messages->Clear();
    // A refused QSO gives an empty line. The messages were cleared just before, so the comparison
    // sees those of this QSO alone.
    EXPECT_EQ(Log({0, 14025, "CW", "JOE ^", "2026-09-05 000600", "K2ABC BOB 0", false}), "");
    EXPECT_EQ(messages->Texts(),
              std::vector<std::string>{"LOGGING ABORTED: No member number or SPC in received exchange"});
}

TEST_F(TPerrow, CountdownOnlyForTheOpenVariantAndAboutWithoutIt)
{
    // Qt needs an application object before any widget is made, so this comes before the first
    // dialog.
    namehost::App();
    ASSERT_TRUE(Open("CWops_CWT.def"));
    std::vector<std::string> shown;
    int sponsorHeight = 0;
    // The hook stands in for the modal loop, so no dialog waits for a user. It notes each title,
    // and a countdown opened by the right click would add one more.
    SetShowModalHookForTests([&](TForm* form) {
        shown.push_back(form->windowTitle().toStdString());
        if (auto* about = dynamic_cast<cfw::TfmAbout*>(form)) {
            sponsorHeight = about->pnSponsor->font().pixelSize();
            about->pnSponsorMouseDown(Qt::RightButton);
        }
        return static_cast<int>(mrOk);
    });
    contest.SHOWCOUNTDOWN();
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Countdown is not yet available for this contest"});
    ASSERT_TRUE(Open("CWops_Open.def"));
    contest.SHOWCOUNTDOWN();
    namehost::TModuleBuffer<11> b1, b2, b3, b4, b5;
    int32_t code = 0;
    contest.PROCESSMENUITEM("About CWops Open", b1, b2, b3, b4, b5, &code);
    // The hook refers to locals of this test and must be gone before they are.
    SetShowModalHookForTests(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"Next running: 0000 05-Sep-26", "About the CWops Open"}))
        << "a right click on the sponsor opens no countdown";
    // The height starts at 0, so 24 also proves that the About form reached the hook.
    EXPECT_EQ(sponsorHeight, 24);
}

TEST_F(TPerrow, AdifExportReadBack)
{
    ASSERT_TRUE(Open("CWops_CWT.def"));
    Log({0, 7025, "CW", "JOE 1234", "2026-01-14 130012", "G4XYZ ALF CWA", false});
    // The number in each tag is the length of its value, so a changed value needs a changed tag.
    // 7025 kHz is written as 7.025 MHz.
    EXPECT_EQ(ExportAdif(),
              "Prepared using Tovra de Dervo version 1.7.3\n<ADIF_VER:5>3.1.4\n<PROGRAMID:14>Tovra de Dervo\n"
              "<PROGRAMVERSION:5>1.7.3\n<eoh>\n\n"
              "<FREQ:5>7.025<BAND:3>40m<MODE:2>CW<QSO_DATE:8>20260114<TIME_ON:4>1300<STATION_CALLSIGN:5>W5XYZ<MY_NAME:3>JOE"
              "<STX_STRING:4>1234<CALL:5>G4XYZ<NAME:3>ALF<SRX_STRING:3>CWA<eor>\n\n");
}

TEST_F(TPerrow, PrepareStatisticsOpensTheStatisticsDialog)
{
    namehost::App();
    ASSERT_TRUE(Open("CWops_CWT.def"));
    // The dialog is available because the module registers its statistics in its constructor.
    EXPECT_EQ(DialogsOfMenuItem("Prepare Statistics"), std::vector<std::string>{"Statistics Selection Dialog"});
}

}  // namespace

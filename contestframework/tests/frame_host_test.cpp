// A test host that loads a module built on the frame through the platform loader and the host binding,
// and sees the frame's answers as the program would.
#include <unistd.h>

#include <QListWidget>

#include <filesystem>
#include <fstream>

#include "FrameTestSupport.h"
#include "contestframework/AdifExport.h"
#include "contestframework/FwMessages.h"
#include "contestframework/LogLines.h"
#include "contestframework/ModuleForms.h"
#include "interfaces/ContestBinding.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/sys/Shell.h"
#include "platform/ui/FileDialogs.h"

namespace frametest {
namespace {

using tovra::interfaces::TContestBinding;
using tovra::interfaces::TModuleBuffer;

// Fixture that plays the host: it loads the test module, binds its exports and talks to the
// contest only through that binding. Open comes before the other contest calls, and Log repeats
// the host's steps for one QSO.
class TFrameHost : public TFrameHome {
public:
    void SetUp() override
    {
        TFrameHome::SetUp();
        // A fatal failure here leaves SetUp before Bind and skips the test body, but TearDown
        // still runs.
        ASSERT_TRUE(module.Load(std::string(FRAME_TEST_MODULE_DIR) + "/FrameTestModule.dll")) << module.LastError();
        contest.Bind(module);
    }
    void TearDown() override
    {
        // The contest is closed while the module's code is still loaded, since the binding calls
        // into it. The check covers a SetUp that could not load the module.
        if (module.Loaded()) contest.CLOSECONTESTDATA();
        module.Free();
        TFrameHome::TearDown();
    }

    bool Open(const std::string& definition)
    {
        uint8_t ok = 9;
        // The restart file is named before the contest opens. Its answer in ok is not looked at;
        // the result is that of OPENCONTESTDATA.
        contest.SETRESTARTFILENAME(File("Test.rst").c_str(), &ok);
        contest.OPENCONTESTDATA(definition.c_str(), &ok);
        return ok == 1;
    }
    std::string At(void (TContestBinding::*query)(int32_t, char*, int32_t), int index, int length = 60)
    {
        // The buffer is full of 'x' and one char longer than the length passed, for the
        // terminator. An export that writes nothing gives back a row of x, so an empty result
        // means that the module really wrote an empty text.
        std::string buffer(static_cast<size_t>(length) + 1, 'x');
        (contest.*query)(index, buffer.data(), length);
        return buffer.c_str();
    }
    int Count(void (TContestBinding::*query)(int32_t*))
    {
        // No count is negative, so -7 shows an export that did not answer.
        int32_t n = -7;
        (contest.*query)(&n);
        return n;
    }
    // One QSO as the host logs it: radio parameters, LOGQSO, the points; the line goes to the log file.
    std::string Log(const std::string& entry, const std::string& mode, int hertz, bool dupe = false)
    {
        // LOGQSO gets neither frequency nor mode as an argument. Both words of the log line come
        // from this call, 14025000 Hz as 14025, so it has to come first.
        contest.SETRADIOLOGPARMS(0, mode.c_str(), hertz);
        TModuleBuffer<200> line, csv, net;
        uint8_t ok = 0;
        int32_t count = 0;
        contest.LOGQSO("2026-01-10 1931", entry.c_str(), line, csv, net, dupe, &ok, 200, 0, &count, 0);
        // A refused QSO ends here: it gets no points and no line in the file, and the caller sees
        // an empty string.
        if (!ok) return "";
        // The band is passed by name: 14025000 Hz is 14025 kHz, which gives "20".
        contest.ADDQSOPOINTS(entry.c_str(), std::to_string(cfw::BandOfFrequency(hertz / 1000)).c_str(), mode.c_str(), dupe);
        // LOGQSO only hands the line back. The host writes it to the file, and the ADIF export
        // later reads it from there.
        Append("Logs/Test.log", line.Text() + "\n");
        return line.Text();
    }

    TModuleHandle module;
    TContestBinding contest;
};

TEST_F(TFrameHost, ModuleExportsWhatItDeclaresAndOpensItsContest)
{
    // The module declares its exports; the others are missing for the host and answer neutrally.
    const auto missing = contest.MissingNames();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "GETMULTTYPE"), missing.end());
    EXPECT_EQ(std::find(missing.begin(), missing.end(), "OPENCONTESTDATA"), missing.end());
    // The start values 0 and 9 both differ from the expected 1 and 0, so each of the two must be
    // written.
    int16_t major = 0, minor = 9;
    contest.VERSIONNO(&major, &minor);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 0);

    ASSERT_TRUE(Open(Definition())) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());

    EXPECT_EQ(Count(&TContestBinding::NUMOPCLASSES), 2);
    EXPECT_EQ(At(&TContestBinding::OPCLASSATINDEX, 1), "MULTI-TWO");
    // Two classes have the indexes 0 and 1; one past the end gives an empty name.
    EXPECT_EQ(At(&TContestBinding::OPCLASSATINDEX, 2), "");
    EXPECT_EQ(At(&TContestBinding::POWERCLASSATINDEX, 1), "HIGH");
    EXPECT_EQ(Count(&TContestBinding::NUMLOGITEMS), 10);
    // The operator class changes the layout of the log line: MULTI-TWO raises the count from 10 to
    // 11, so a host has to ask again after setting it.
    contest.SETOPERATORCLASS("MULTI-TWO");
    EXPECT_EQ(Count(&TContestBinding::NUMLOGITEMS), 11);
    EXPECT_EQ(Count(&TContestBinding::NUMFULLLOGITEMS), 13);
    // Index 10 is the last of the 11 items, and its name is empty although it lies within the
    // count.
    EXPECT_EQ(At(&TContestBinding::LOGITEMATINDEX, 10), "");
    EXPECT_EQ(At(&TContestBinding::FULLLOGITEMATINDEX, 11), "RcvdSPC");
    EXPECT_EQ(Count(&TContestBinding::NUMFIXFULLLOGITEMS), 9);

    struct TUrl {
        const char* kind;
        const char* mode;
        const char* link;
    } urls[] = {{"Rules", "CW", "https://example.org/rules-cw"},
                {"Rules", "SSB", ""},  // NOT_AVAILABLE
                {"Records", "CW", "https://example.org/records-cw"},
                {"Tips", "SSB", "https://example.org/tips-ssb"},
                {"Tips", "CW", ""}};
    // A link is looked up by kind and mode together, so the same kind can have one for CW and none
    // for SSB. No link is an empty text.
    for (const auto& u : urls) {
        TModuleBuffer<100> link;
        contest.GETURL(u.kind, u.mode, link, 100);
        EXPECT_EQ(link.Text(), u.link) << u.kind << " " << u.mode;
    }
    TModuleBuffer<260> calls;
    contest.GETCALLDATAFILENAME(calls);
    EXPECT_EQ(calls.Text(), "\\Parties\\Calls.dat");

    // The menu's title counts as an item: it stands at index 0, and the About entry comes last.
    EXPECT_EQ(Count(&TContestBinding::NUMCONTESTMENUITEMS), 3);
    EXPECT_EQ(At(&TContestBinding::MENUITEMATINDEX, 0), "Test Tools");
    EXPECT_EQ(At(&TContestBinding::MENUITEMATINDEX, 2), "About Test Name Party");

    EXPECT_EQ(Count(&TContestBinding::NUMBANDS), 6);
    EXPECT_EQ(At(&TContestBinding::BANDNAMEATINDEX, 3), "20");
    int32_t low = 0, high = 0;
    contest.FREQLIMITSOFBAND("20", &low, &high);
    EXPECT_EQ(low, 14000000);
    EXPECT_EQ(high, 14350000);

    // Two sessions, both honoured (the second a half session).
    EXPECT_EQ(Count(&TContestBinding::NUMCONTESTSESSIONS), 2);
    // Both buffers hold 40 chars for a length of 39, which leaves room for the terminator.
    char day[40] = "", spec[40] = "";
    contest.GETSESSIONATINDEX(1, day, spec, 39, 39);
    EXPECT_STREQ(spec, "1800,1,1759,1,HALF");
    // On 12 Jan the running of 10 Jan is over: the sessions are those of next year's.
    EXPECT_STREQ(day, "Sat 09-Jan-2027");

    // The mobile exports answer as a contest without counties.
    char line[10] = "", miles[10] = "";
    contest.GETNEARESTCTYLINE("41.0", "-72.0", line, miles, 9, 9);
    EXPECT_STREQ(line, "N/A");
    EXPECT_STREQ(miles, "N/A");
}

TEST_F(TFrameHost, LoggingScoresPointsAndMultipliers)
{
    ASSERT_TRUE(Open(Definition()));
    // Starts the numbering, so the QSOs below become 1A, 2A and 3A.
    contest.INITQSOIDNUMBER();
    contest.UPDATESENTCALL("TNX W5XYZ");
    contest.UPDATESENTEXCHANGE("TOM TX");
    TModuleBuffer<13> sent;
    contest.GETSENTCALL(sent);
    // The call is picked out of the words around it and padded with blanks to 10 characters.
    EXPECT_EQ(sent.Text(), "W5XYZ     ");

    uint8_t isNew = 9;
    // Nothing is logged yet, so a text that names a multiplier must be new. A 0 can only mean that
    // no multiplier was recognised in it.
    contest.STRHASNEWMULT("K1ABC BOB TEXAS", "CW", 20, &isNew);
    EXPECT_EQ(isNew, 0) << "an excluded alias names no multiplier";
    contest.STRHASNEWMULT("K1ABC BOB LONESTAR", "CW", 20, &isNew);
    EXPECT_EQ(isNew, 1) << "an added alias does";

    // The number and position letter come first, then the operator, the radio, kHz and mode, the
    // time, the sent call and exchange, and last the received items. No operator identifier is set
    // in this test, and the own call stands in its place.
    EXPECT_EQ(Log("K1ABC BOB TX", "CW", 14025000),
              "QSO:1A W5XYZ Left 14025 CW 2026-01-10 1931 W5XYZ TOM TX K1ABC BOB TX");
    EXPECT_EQ(Log("K2DEF AL TX", "CW", 7025000), "QSO:2A W5XYZ Left 7025 CW 2026-01-10 1931 W5XYZ TOM TX K2DEF AL TX");
    // The received JR is logged as DX, the multiplier it stands for, not as it was typed.
    EXPECT_EQ(Log("G4ABC JIM JR", "PH", 14250000), "QSO:3A W5XYZ Left 14250 PH 2026-01-10 1931 W5XYZ TOM TX G4ABC JIM DX");
    EXPECT_EQ(Log("K1ABC BOB NOWHERE", "CW", 21025000), "") << "a missing item is refused, never logged as an empty word";

    int32_t score = 0, cw = 0, ph = 0, mults = 0, id = 0;
    contest.GETCWPOINTS(&cw);
    contest.GETPHPOINTS(&ph);
    contest.GETMULTCOUNT(&mults);
    contest.GETTOTALSCORE(&score);
    EXPECT_EQ(cw, 1 + 3);  // 20 m gives 1 point on CW, 40 m the default 3
    EXPECT_EQ(ph, 1);
    EXPECT_EQ(mults, 2) << "TX on 20 and on 40; DX is never counted";
    // The 5 is the sum of 4 CW points and 1 phone point, multiplied by the 2 multipliers.
    EXPECT_EQ(score, 5 * 2);
    contest.GETLASTLOGGEDSERIALNUMBER(&id);
    // The refused fourth QSO used up no number.
    EXPECT_EQ(id, 3);
    contest.STRHASNEWMULT("K1ABC TX", "CW", 20, &isNew);
    EXPECT_EQ(isNew, 0) << "per band: already credited on 20";
    contest.STRHASNEWMULT("K1ABC TX", "CW", 15, &isNew);
    EXPECT_EQ(isNew, 1);

    uint8_t status = 0;
    contest.PRIMARYMULTSTATUS("TX", "CW", &status);
    // The status is a set of bits, one for each band where the multiplier is worked, so the two
    // bands add up to 48.
    EXPECT_EQ(status, 16 + 32);  // 20 m and 40 m

    contest.CLEARSCORE();
    contest.GETTOTALSCORE(&score);
    EXPECT_EQ(score, 0);
}

TEST_F(TFrameHost, OpenAnswersOkOnlyWhenEveryModelStepSucceeded)
{
    // Each step below breaks one thing and expects exactly one message, so a failed open must not
    // go on to report further errors.
    fs::remove(File("Mults/Dx.txt"));
    EXPECT_FALSE(Open(Definition()));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Multiplier source file is missing:" + File("Mults/Dx.txt")});

    // Messages pile up in the list. Without clearing it the next comparison would also see the
    // text of the step before.
    messages->Clear();
    // The file is back but has no header line, so the answer changes from missing to invalid.
    Write("Mults/Dx.txt", "no header line here\n");
    EXPECT_FALSE(Open(Definition()));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Multiplier source file is invalid:" + File("Mults/Dx.txt")});

    messages->Clear();
    // The only BAND line has no points. The same kind of file with points after the limits opens,
    // as NoStart.def does further down.
    Write("Other.def", "CONTEST_NAME=No bands\nBAND=20,14000,14350\n");
    EXPECT_FALSE(Open(File("Other.def")));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Band definition file: " + File("Other.def") + " is invalid"});

    messages->Clear();
    EXPECT_FALSE(Open(File("Missing.def")));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Can not open definition file " + File("Missing.def")});
}

TEST_F(TFrameHost, OperatorIdentifierIsOneWordOfTheLogLine)
{
    ASSERT_TRUE(Open(Definition()));
    contest.UPDATESENTCALL("W5XYZ");
    contest.UPDATESENTEXCHANGE("TOM TX");
    // The order of the cases matters, since a refused identifier leaves the one before in force.
    // Blanks and tabs are dropped, an empty text becomes "Unknown", a text with ; or : is refused
    // and OP2 stays, and 16 letters are cut to the first 12.
    struct TCase {
        const char* given;
        const char* kept;
    } cases[] = {{" K1 ABC\t", "K1ABC"}, {"", "Unknown"}, {"OP2", "OP2"}, {"A;B", "OP2"}, {"X:Y", "OP2"}, {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"}};
    for (const auto& c : cases) {
        contest.SETOPERATORID(c.given);
        // Each case logs one QSO, so the six cases use up the numbers 1 to 6 and the line after
        // the loop gets 7.
        const std::string line = Log("K1ABC BOB TX", "CW", 14025000);
        ASSERT_FALSE(line.empty());
        // Words count from 0, so 1 is the word right after the QSO number.
        EXPECT_EQ(cfw::TokenAt(line, " ", 1), c.kept) << "'" << c.given << "'";
    }
    // The position letter joins the first word; a blank or separator is not taken.
    for (const char* position : {"C", " ", ";", ""}) contest.SETOPERATORPOSITION(position);
    EXPECT_EQ(Log("K1ABC BOB TX", "CW", 14025000).substr(0, 6), "QSO:7C");
}

TEST_F(TFrameHost, AdifExportThroughItsDialog)
{
    // The export opens a real dialog, and Qt needs an application object before any widget is
    // made.
    App();
    ASSERT_TRUE(Open(Definition()));
    contest.UPDATESENTCALL("W5XYZ");
    contest.UPDATESENTEXCHANGE("TOM TX");
    uint8_t ok = 0;
    // Creates an empty log, so the export finds only the lines written below.
    Write("Logs/Test.log", "");
    contest.SETLOGFILENAME(File("Logs/Test.log").c_str(), &ok);
    ASSERT_EQ(ok, 1);
    Log("K1ABC BOB TX", "CW", 14025000);
    Log("G4ABC JIM JR", "PH", 14250000);
    Append("Logs/Test.log", "QSO:9A OP Left 7030 RY\n");  // a short line still closes its record

    std::vector<std::string> tags;
    auto exportTo = [&](const std::string& out) {
        // The hook stands in for the modal loop and runs inside PROCESSADIFEXPORT. It reads the
        // tags before it changes anything, then works the dialog as a user would. It holds out by
        // reference, so it is removed before this lambda returns.
        SetShowModalHookForTests([&](TForm* form) {
            auto* dialog = dynamic_cast<cfw::TfmAdifExport*>(form);
            EXPECT_NE(dialog, nullptr);
            if (dialog == nullptr) return UnexpectedForm(form);
            tags.clear();
            for (int i = 0; i < dialog->clbTagList->count(); ++i) tags.push_back(dialog->clbTagList->item(i)->text().toStdString());
            dialog->ebExportTo->setText(QString::fromStdString(out));
            // Item 3 is TIME_ON, which is why the expected records break after the time.
            dialog->clbTagList->item(3)->setCheckState(Qt::Checked);  // a line end after the time
            dialog->bnExportClick();
            return static_cast<int>(mrNone);
        });
        contest.PROCESSADIFEXPORT();
        SetShowModalHookForTests(nullptr);
    };
    exportTo(File("Export.adi"));
    // One entry for each of the 10 log items, in their order. An empty one marks an item without
    // an ADIF field, such as the names, and it is left out of the records.
    EXPECT_EQ(tags, (std::vector<std::string>{"FREQ", "MODE", "QSO_DATE", "TIME_ON", "STATION_CALLSIGN", "", "", "CALL",
                                              "", "STATE"}));
    // The number in each tag is the length of its value: 14025 kHz becomes 14.025, 6 characters.
    // BAND is derived from the frequency and is not in the tag list. The modes are translated, PH
    // to SSB and RY to RTTY. The short line has no time, so its record has no break either.
    EXPECT_EQ(Read("Export.adi"),
              "Prepared using Tovra de Dervo version 1.7.3\n<ADIF_VER:5>3.1.4\n<PROGRAMID:14>Tovra de Dervo\n"
              "<PROGRAMVERSION:5>1.7.3\n<eoh>\n\n"
              "<FREQ:6>14.025<BAND:3>20m<MODE:2>CW<QSO_DATE:8>20260110<TIME_ON:4>1931\n<STATION_CALLSIGN:5>W5XYZ"
              "<CALL:5>K1ABC<STATE:2>TX<eor>\n\n"
              "<FREQ:6>14.250<BAND:3>20m<MODE:3>SSB<QSO_DATE:8>20260110<TIME_ON:4>1931\n<STATION_CALLSIGN:5>W5XYZ"
              "<CALL:5>G4ABC<STATE:2>DX<eor>\n\n"
              "<FREQ:5>7.030<BAND:3>40m<MODE:4>RTTY<eor>\n\n");
    EXPECT_TRUE(messages->Texts().empty());

    // The folder does not exist, so the file cannot be created and the operator gets a message
    // with the full path.
    exportTo(File("NoSuchFolder/Export.adi"));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Could not create the ADIF file " + File("NoSuchFolder/Export.adi")});
}

TEST_F(TFrameHost, CountdownAndAboutFromTheMenu)
{
    App();
    ASSERT_TRUE(Open(Definition()));
    contest.SETCENTEREDFORMSINFO(1, 100, 900, 50, 650);
    std::vector<std::string> captions, opened;
    // Takes the place of the system's opener, so no browser starts. The true tells the caller that
    // the target was opened.
    SetShellOpenHookForTests([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    // Both dialogs pass through this one hook. The casts pick the checks that fit, and the
    // captions keep the order in which the dialogs were shown.
    SetShowModalHookForTests([&](TForm* form) {
        captions.push_back(form->windowTitle().toStdString());
        if (auto* countdown = dynamic_cast<cfw::TfmTimeNext*>(form)) {
            // Calls the timer's handler directly, so the test need not wait for a tick.
            countdown->tmNextTimer();
            // The clock stands at 12 Jan 12:00 and the start was 10 Jan 18:30, 1 day and 17:30
            // hours ago. The days are rounded down and the rest counts forward: -2 days plus 06:30
            // hours is the same moment.
            EXPECT_EQ(countdown->pnTime->text().toStdString(), "-2:06:30:00");  // 1.7 days after the start
        }
        if (auto* about = dynamic_cast<cfw::TfmAbout*>(form)) {
            EXPECT_EQ(about->pnSponsor->text().toStdString(), "Test Radio Club");
            about->pnSponsorClick();
        }
        return static_cast<int>(mrOk);
    });
    contest.SHOWCOUNTDOWN();
    TModuleBuffer<11> b1, b2, b3, b4, b5;
    // Starts at 5 so that the 0 must come from the module.
    int32_t code = 5;
    contest.PROCESSMENUITEM("About Test Name Party", b1, b2, b3, b4, b5, &code);
    EXPECT_EQ(code, 0);
    SetShowModalHookForTests(nullptr);
    SetShellOpenHookForTests(nullptr);
    EXPECT_EQ(captions, (std::vector<std::string>{"Next running: 1830 10-Jan-26", "About the Test Name Party"}));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/rules-cw"});

    // Without a start rule there is nothing to count down to.
    Write("NoStart.def", "CONTEST_NAME=No start\nBAND=20,14000,14350,1,1,2\n");
    ASSERT_TRUE(Open(File("NoStart.def")));
    // Leaves only the countdown's own message to compare.
    messages->Clear();
    contest.SHOWCOUNTDOWN();
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"No general rule is available for the start of this contest"});
}

// Browse for the export file asks the platform's chooser in the folder of the file named now, offering
// its name; the chosen path becomes the export file.
TEST(AdifExportForm, BrowseAsksThePlatformChooserWhereTheExportGoesNow)
{
    cfw::TfmAdifExport form({});
    form.ebExportTo->setText("/data/logs/party.adi");
    std::vector<TFileDialogRequest> asked;
    // Answers in place of the platform's dialog: the chosen path goes out through the reference,
    // and true means that the user confirmed.
    SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& chosen) {
        asked.push_back(request);
        chosen = "/data/logs/party-2.adi";
        return true;
    });
    form.bnBrowse->click();
    SetFileDialogHookForTests({});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Kind, TFileDialogKind::Save);
    EXPECT_EQ(asked[0].Title, "Export to");
    // The path in the edit is split at its last separator: the folder starts the chooser and the
    // file name is offered in it.
    EXPECT_EQ(asked[0].StartFolder, "/data/logs");
    EXPECT_EQ(asked[0].FileName, "party.adi");
    EXPECT_TRUE(asked[0].AskBeforeOverwrite);
    EXPECT_EQ(form.ebExportTo->text().toStdString(), "/data/logs/party-2.adi");
}

// A document of a contest's tools menu that the installation lacks is named; one that is there opens.
TEST(ModuleDocuments, AMissingDocumentIsNamedAndAPresentOneOpens)
{
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tovra-documents-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string present = (folder / "Notes.pdf").string(), missing = (folder / "Packet.pdf").string();
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // opened below.
    std::ofstream(present) << "%PDF";
    std::vector<std::string> said, opened;
    cfw::SetFwMessageHookForTests([&](const std::string& text, const std::string&) { said.push_back(text); });
    SetShellOpenHookForTests([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    EXPECT_TRUE(cfw::OpenInstalledDocument(present));
    EXPECT_FALSE(cfw::OpenInstalledDocument(missing));
    // An empty name also fails, but without a message: the list below holds only the text for the
    // missing file.
    EXPECT_FALSE(cfw::OpenInstalledDocument(""));
    SetShellOpenHookForTests({});
    cfw::SetFwMessageHookForTests({});
    EXPECT_EQ(opened, std::vector<std::string>{present});
    EXPECT_EQ(said, std::vector<std::string>{"The document " + missing + " is missing"});
    // The checks above do not end the test when they fail, so the folder is removed in that case
    // too.
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace frametest

// Caldor loaded as the program loads it, on the demo's Field Day definition: the exchange readers, the
// log, CSV, network, worked-station and Cabrillo lines, the score with its power multiplier and bonus
// points, the shared files, the tools menu, the bonus point tracker and the ADIF export.
#include <QApplication>
#include <QCheckBox>
#include <QInputDevice>
#include <QKeyEvent>
#include <QSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QComboBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QImage>
#include <QTableWidget>

#include <cstring>
#include <ctime>

#include "AdifTestReader.h"
#include "NameModuleHost.h"
#include "platform/sys/Event.h"
#include "platform/sys/Shell.h"
#include "platform/ui/FileDialogs.h"
#include "strfcns/Strfcns.h"

namespace {

using namehost::TQso;
using namehost::TText;
using TStrings = std::vector<std::string>;

// The base fixture supplies the host, its files and messages; this class adds the module and a way
// to open its contest. GoogleTest builds a new fixture for each test, so a test that alters the
// definition files or the log sets up its own state through OpenFieldDay.
class TCaldor : public namehost::TNameModuleHost {
public:
    void SetUp() override
    {
        // The base is set up first because Load and the module handle come from it. A failed load
        // is fatal here, and GoogleTest then skips the test body.
        TNameModuleHost::SetUp();
        ASSERT_TRUE(Load("Caldor")) << module.LastError();
    }

    // As the program opens the contest: the restart file holds the station's power class.
    bool OpenFieldDay(const std::string& userPower = "LOW", const std::string& ownCall = "W1AW")
    {
        // 9 is neither yes nor no, so the final comparison with 1 passes only if the module really
        // wrote its answer. The same variable serves three calls, and the result is what the last
        // of them left.
        uint8_t ok = 9;
        // The files are written before the calls that name them, since the power class has to be
        // in place when the contest opens. The log starts empty on each opening.
        Write("Logs/Test.rst", "USER_CLASS=SINGLE-OP\nUSER_POWER=" + userPower + "\n");
        Write("Logs/Test.log", "");
        contest.SETRESTARTFILENAME(File("Logs/Test.rst").c_str(), &ok);
        contest.SETLOGFILENAME(File("Logs/Test.log").c_str(), &ok);
        contest.OPENCONTESTDATA(File("ContestDefns/ARRLFieldDay.def").c_str(), &ok);
        contest.INITQSOIDNUMBER();
        contest.UPDATESENTCALL(ownCall.c_str());
        // Lines remembered from an earlier opening in the same test are dropped, so positions in
        // the list, such as logged[5], count from this opening.
        logged.clear();
        return ok == 1;
    }
    std::string FieldDayFile(const std::string& name) const { return File("ContestDefns/ARRLFieldDay/" + name); }
    int Total()
    {
        // Starts at -1 so that a call which writes nothing cannot pass for a score of 0.
        int32_t score = -1;
        contest.GETTOTALSCORE(&score);
        return score;
    }
    TStrings Messages() const { return messages->Texts(); }
};

TEST_F(TCaldor, OpensTheDemoDefinitionAndAnswersItsLists)
{
    // The optional entry points are checked both ways: these must be exported, and the three in
    // the next loop must not be, because a host can tell from an export's presence what a module
    // offers.
    for (const char* name : {"SETCONTESTDLLEVENTHANDLES", "GETFDBONUSFILE", "GETFDGOTAFILE", "REQUESTBONUSUPDATE",
                             "PARSELOGSTRTODUPEINFO", "MARKMULTFROMCSV"})
        EXPECT_TRUE(Exports(name)) << name;
    for (const char* name : {"GETMULTWORKEDATINDEX", "LEADCHARONCHECKONE", "GETRYPOINTS"}) EXPECT_FALSE(Exports(name)) << name;
    ASSERT_TRUE(OpenFieldDay()) << ::testing::PrintToString(Messages());
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());

    // Sixteen entries, separators included. The failed opening at the end of this test compares
    // against the same number.
    const TStrings menu = Menu();
    EXPECT_EQ(menu, (TStrings{"Field Day Tools", "Track Bonus Points", "Enter W1AW Bulletin", "Record GOTA Operators", "-",
                              "Prepare Dupe Sheet", "Prepare Statistics", "-", "Brenmoor CW Operator Notes",
                              "Brenmoor SSB Operator Notes", "Brenmoor StartUp Notes", "-",
                              "Brenmoor Keyboard Template", "-", "View Packet", "About ARRL Field Day"}));

    // Reads a list through its pair of exports: the count first, then each index. With extra at 1
    // it also asks for the index just past the end, which must answer an empty text and so adds ""
    // to the expected list.
    auto texts = [this](void (namehost::TContestBinding::*count)(int32_t*),
                        void (namehost::TContestBinding::*at)(int32_t, char*, int32_t), int extra) {
        int32_t n = 0;
        (contest.*count)(&n);
        TStrings items;
        for (int i = 0; i < n + extra; ++i) {
            TText item(30);
            (contest.*at)(i, item, 30);
            items.push_back(item.Text());
        }
        return items;
    };
    using B = namehost::TContestBinding;
    EXPECT_EQ(texts(&B::NUMCHECKS, &B::CHECKNAMEATINDEX, 0), (TStrings{"Call", "Xmtrs", "Class", "Section"}));
    EXPECT_EQ(texts(&B::NUMMODES, &B::MODEATINDEX, 0), (TStrings{"CW", "PH"}));
    // Ten titles, then the blank from one index too far.
    EXPECT_EQ(texts(&B::NUMLOGITEMS, &B::LOGITEMATINDEX, 1),
              (TStrings{"Op", "Radio", "Band", "Mode", "Date", "UTC", "HisCall", "HisNum", "HisClass", "His Sec", ""}));
    EXPECT_EQ(texts(&B::NUMFULLLOGITEMS, &B::FULLLOGITEMATINDEX, 1),
              (TStrings{"Op", "Radio", "KHz", "Mode", "Date", "UTC", "SCall", "SNum", "SClass", "SSec", "RcvdCall", "RNum",
                        "RClass", "RSec", ""}));
    EXPECT_EQ(texts(&B::NUMMSGSYMBOLS, &B::MSGSYMBOLATINDEX, 0), (TStrings{"Rcvd Call"}));
    EXPECT_EQ(texts(&B::NUMPOWERCLASSES, &B::POWERCLASSATINDEX, 0), (TStrings{"HIGH", "LOW", "QRP"}));

    int32_t count = 0;
    // The multi-operator class adds one column to both lists: 10 becomes 11 and 14 becomes 15. The
    // added one sits at index 10 and comes back without a title.
    contest.SETOPERATORCLASS("MULTI-OP");
    contest.NUMLOGITEMS(&count);
    EXPECT_EQ(count, 11);
    contest.NUMFULLLOGITEMS(&count);
    EXPECT_EQ(count, 15);
    TText item(30);
    contest.LOGITEMATINDEX(10, item, 30);
    EXPECT_EQ(item.Text(), "") << "the MULTI column has no name of the module's";
    // The fixed items are those ahead of the received exchange: six titles stand before HisCall in
    // the short list and ten before RcvdCall in the full one.
    contest.NUMFIXLOGITEMS(&count);
    EXPECT_EQ(count, 6);
    contest.NUMFIXFULLLOGITEMS(&count);
    EXPECT_EQ(count, 10);
    // Index 3, counted from 0, is "Section" in the check list above: the multiplier is the
    // section.
    contest.MULTCHECKINDEX(&count);
    EXPECT_EQ(count, 3);
    contest.GETMULTCOUNT(&count);
    EXPECT_EQ(count, 0) << "no section worked yet";
    TText rule(20);
    contest.GETDUPETYPE(rule, 20);
    EXPECT_EQ(rule.Text(), "PERBANDMODE");
    contest.GETMULTTYPE(rule, 20);
    EXPECT_EQ(rule.Text(), "PERTEST");
    // A complete log line still gives an empty answer here, although the export exists.
    EXPECT_EQ(DupeInfo("QSO:1A W1AW LEFT 14040 CW 2024-06-22 1805 W1AW 2 A CT K1ABC 1 B EMA"), "");

    // Without its section list the contest does not open, whatever the later steps read.
    contest.CLOSECONTESTDATA();
    // The contest is closed before the file goes, so the next opening has to read the definition
    // again and meets the gap.
    std::filesystem::remove(FieldDayFile("Sections.txt"));
    messages->Clear();
    EXPECT_FALSE(OpenFieldDay());
    EXPECT_FALSE(Messages().empty());
    // The menu does not depend on a successful opening: all sixteen entries are still there.
    EXPECT_EQ(Menu().size(), 16u);
}

// Every reader over one table: the call, transmitter count, class and section found in a typed text.
TEST_F(TCaldor, ExchangeItemsAreFoundInAnyOrder)
{
    ASSERT_TRUE(OpenFieldDay());
    // The rows pin the edges of the readers. A count of 0 or 000 is no count, and a small "a" is
    // no class. "12AEMA" splits into 12, A and EMA. The CT ending K1ABCT is part of the call and
    // no section. EMASS and NYC are other spellings that come back as EMA and NLI.
    struct TCase {
        const char* text;
        const char* call;
        const char* count;
        const char* fdClass;
        const char* section;
    } cases[] = {
        {"W1AW 2A CT", "W1AW", "2", "A", "CT"},
        {"2A CT W1AW", "W1AW", "2", "A", "CT"},
        {"CT 2 A W1AW", "W1AW", "2", "A", "CT"},
        {"K1ABC 12A EMA", "K1ABC", "12", "A", "EMA"},
        {"K1ABC 0A EMA", "K1ABC", "", "A", "EMA"},
        {"K1ABC 000 F EMA", "K1ABC", "", "F", "EMA"},
        {"W1AW 2ACT", "W1AW", "2", "A", "CT"},
        {"W1AW 12AEMA", "W1AW", "12", "A", "EMA"},
        {"W1AW 2a CT", "W1AW", "2", "", "CT"},
        {"K1ABCT 3A", "K1ABCT", "3", "A", ""},
        {"W1AW 1 B XX", "W1AW", "1", "B", ""},
        {"W2BAD 2Z XX", "W2BAD", "2", "", ""},
        {"<RCALL> VE3XYZ 5E EMASS", "VE3XYZ", "5", "E", "EMA"},
        {"K2OUT 1D NYC", "K2OUT", "1", "D", "NLI"},
        {"", "", "", "", ""},
    };
    // Each item is asked for on its own, so one that is absent gives an empty text without
    // spoiling the others: "W1AW 1 B XX" still yields its call, count and class.
    for (const auto& c : cases) {
        EXPECT_EQ(Check(0, c.text), c.call) << c.text;
        EXPECT_EQ(Check(1, c.text), c.count) << c.text;
        EXPECT_EQ(Check(2, c.text), c.fdClass) << c.text;
        EXPECT_EQ(Check(3, c.text), c.section) << c.text;
        // There are four checks, 0 to 3, so index 4 lies past the end and must answer empty.
        EXPECT_EQ(Check(4, c.text), "") << c.text;
    }
    TText call(20);
    // The dupe check uses an export of its own, which also has to find the call when it comes
    // last.
    contest.PARSESTRTODUPECHECKCALL("2A CT W1AW", call, 20);
    EXPECT_EQ(call.Text(), "W1AW");

    // The sent exchange's check before the contest names the first item it lacks; the call is not needed.
    struct TSent {
        const char* exchange;
        const char* message;
    } sent[] = {{"2A CT", ""},
                {"A CT", "DEBUG:abuf=A CT does not contain number of transmitters"},
                {"2a CT", "DEBUG:abuf=2a CT does not contain a class indicator A,B,C,D,E,F"},
                {"2A XX", "DEBUG:abuf=2A XX does not contain an ARRL section"}};
    // Both lists are emptied for each case, so what is compared afterwards belongs to this
    // exchange alone.
    for (const auto& s : sent) {
        messages->Clear();
        diagnostics.clear();
        uint8_t ok = 9;
        contest.VALIDATESENTEXCHANGE(s.exchange, &ok);
        // An empty expected message stands for an accepted exchange, so ok must be 1 there and 0
        // in the other cases.
        EXPECT_EQ(ok, s.message[0] == '\0' ? 1 : 0) << s.exchange;
        // The reason for a refusal goes to the diagnostics; no message box may appear.
        EXPECT_EQ(Messages(), TStrings{}) << s.exchange;
        EXPECT_EQ(diagnostics, frametest::AsDiagnostic(s.message)) << s.exchange;
    }
}

TEST_F(TCaldor, AnExchangeMissingAnItemIsNotLogged)
{
    ASSERT_TRUE(OpenFieldDay());
    // Four rows spoil the received exchange and three the sent one, each lacking a different item.
    // In the third row the count and class are good, so the section is what gets named.
    struct TCase {
        const char* sent;
        const char* received;
        const char* message;
    } cases[] = {
        {"2A CT", "W1AW 2a CT", "LOGGING ABORTED: No Field Day class in received exchange"},
        {"2A CT", "K1ABC 0A EMA", "LOGGING ABORTED: No transmitter number in received exchange"},
        {"2A CT", "W1AW 1 B XX", "LOGGING ABORTED: No ARRL section in received exchange"},
        {"2A CT", "  ", "LOGGING ABORTED: No call in received exchange"},
        {"", "K1ABC 1B EMA", "LOGGING ERROR: No transmitter number in sent exchange"},
        {"2 CT", "K1ABC 1B EMA", "LOGGING ABORTED: No Field Day class in sent exchange"},
        {"2A", "K1ABC 1B EMA", "LOGGING ABORTED: No ARRL section in sent exchange"},
    };
    for (const auto& c : cases) {
        messages->Clear();
        // A refusal shows in two ways: the logged line is empty, and exactly one message names the
        // item.
        EXPECT_EQ(Log({0, 14040, "CW", c.sent, "2024-06-22 180500", c.received, false}), "") << c.received;
        EXPECT_EQ(Messages(), TStrings{c.message}) << c.received;
    }
    // Nothing of a refused QSO counted: the next one takes the first id.
    EXPECT_EQ(Log({0, 14040, "CW", "2A CT", "2024-06-22 180500", "K1ABC 1B EMA", false}).substr(0, 7), "QSO:1A ");

    // Opened again with an empty own call. The exchange itself is complete, so the sent call is
    // the only item left to fail.
    OpenFieldDay("LOW", "");
    messages->Clear();
    EXPECT_EQ(Log({0, 14040, "CW", "2A CT", "2024-06-22 180500", "K1ABC 1B EMA", false}), "");
    EXPECT_EQ(Messages(), TStrings{"LOGGING ABORTED: No call in sent exchange"});
}

// The lines of one QSO as logged and as read back for a resume and for the Cabrillo log.
TEST_F(TCaldor, LogCsvNetworkRecordAndCabrilloLines)
{
    ASSERT_TRUE(OpenFieldDay());
    contest.SETOPERATORID("OPER");
    // The next QSO takes this number: 12 becomes "12A" in the line, and the two QSOs logged
    // further down become 13A and 14A.
    contest.SETQSOIDNUMBER(12);
    std::string csv, network;
    // The sent exchange carries the own call and the time has a trailing blank. Neither may show:
    // W1AW appears once in the line, and 180500 is cut to 1805.
    const std::string line = Log({0, 7040, "CW", "W1AW 2A CT", "2024-06-22 180500 ", "N0CALL 12A EMA", false}, &csv, &network);
    EXPECT_EQ(line, "QSO:12A OPER LEFT  7040 CW 2024-06-22 1805 W1AW 2 A CT N0CALL 12 A EMA");
    // The CSV record names the band, 40 for 7040 kHz, and has no radio side. The record read back
    // from the log line below is the same with "LEFT," in front.
    EXPECT_EQ(csv, "40,CW,N0CALL,12 A EMA");
    // The network record is the log line itself behind a ";LOG_" prefix, so a change to the line's
    // layout changes both.
    EXPECT_EQ(network, ";LOG_" + line);
    EXPECT_EQ(Record(line), "LEFT,40,CW,N0CALL,12 A EMA");
    // The Cabrillo line drops the id, the operator and the radio side, and joins count and class,
    // so "12 A" becomes "12A".
    EXPECT_EQ(Cabrillo(line), "QSO:  7040 CW 2024-06-22 1805 W1AW          2A CT  N0CALL       12A EMA ");
    int32_t serial = 0;
    contest.GETLASTLOGGEDSERIALNUMBER(&serial);
    // The serial number counts QSOs logged, so it is 1 although the id was set to 12.
    EXPECT_EQ(serial, 1);

    // 14 MHz has one blank less before the frequency; phone and digital keep their mode word.
    struct TCase {
        int radio, khz;
        const char* mode;
        const char* line;
        const char* record;
        const char* cabrillo;
    } cases[] = {
        {1, 14040, "PH", "QSO:13A OPER RIGHT 14040 PH 2024-06-22 1806 W1AW 2 A CT K1ABC 1 B EMA", "RIGHT,20,PH,K1ABC,1 B EMA",
         "QSO: 14040 PH 2024-06-22 1806 W1AW          2A CT  K1ABC         1B EMA "},
        {0, 14080, "RY", "QSO:14A OPER LEFT 14080 RY 2024-06-22 1806 W1AW 2 A CT VE3XYZ 3 F ONE", "LEFT,20,RY,VE3XYZ,3 F ONE",
         "QSO: 14080 RY 2024-06-22 1806 W1AW          2A CT  VE3XYZ        3F ONE "},
    };
    const char* received[] = {"K1ABC 1B EMA", "VE3XYZ 3F ONE"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // The sent text starts with "@" this time, and the expected lines show W1AW in the call's
        // place and no "@". Radio 1 gives RIGHT where radio 0 gives LEFT.
        const std::string logged = Log({c.radio, c.khz, c.mode, "@ 2A CT", "2024-06-22 180600", received[i], false});
        EXPECT_EQ(logged, c.line);
        EXPECT_EQ(Record(logged), c.record);
        EXPECT_EQ(Cabrillo(logged), c.cabrillo);
    }
    // Text that is not a log line gives an empty result from both readers.
    EXPECT_EQ(Record("no line here"), "");
    EXPECT_EQ(Cabrillo("no line here"), "");
}

class TCaldorScore : public TCaldor {
public:
    // Returns void because the ASSERT macros need that. A failure ends this helper but not the
    // test that called it.
    void LogBand(int n, const char* mode, int khz = 7040)
    {
        // The calls run K0ABC, K1ABC and so on, all in EMA, so a batch adds points for each QSO
        // but a single section. K1ABC and K0ABC are used again by the tests below.
        for (int i = 0; i < n; ++i)
            ASSERT_NE(Log({0, khz, mode, "2A CT", "2024-06-22 180500", "K" + std::to_string(i) + "ABC 1B EMA", false}), "");
    }
};

TEST_F(TCaldorScore, PointsTimesPowerPlusBonus)
{
    // The file must exist before the opening, which reads it. The amounts are 100, 50 and a blank
    // that counts as nothing, hence 150.
    Write("ContestDefns/ARRLFieldDay/zzTempFDBonus.txt", "Media Publicity,100,Bob\nPublic Location,50,\nSafety Officer, ,Al\n");
    // The power class is in small letters on purpose: it must still find the multiplier of 2.
    ASSERT_TRUE(OpenFieldDay("low"));
    EXPECT_EQ(Total(), 150) << "the bonus total is read at the open";
    uint8_t isNew = 9;
    contest.STRHASNEWMULT("K1ABC 1B EMA", "CW", 40, &isNew);
    EXPECT_EQ(isNew, 1) << "a section not worked yet is new for the displays";
    LogBand(10, "CW");
    contest.STRHASNEWMULT("K1ABC 1B EMA", "CW", 40, &isNew);
    EXPECT_EQ(isNew, 0);
    // Phone on the same band with the same calls: 5 QSOs at 1 point join 10 at 2 points. That is
    // 25, doubled to 50, and with the bonus 200.
    LogBand(5, "PH");
    EXPECT_EQ(Total(), 200) << "(10 x 2 + 5 x 1) x 2 + 150";
    // The last field marks the QSO as a dupe. It is still written to the log, so the line is not
    // empty, but the score may not move.
    ASSERT_NE(Log({0, 7040, "CW", "2A CT", "2024-06-22 180500", "K0ABC 1B EMA", true}), "");
    EXPECT_EQ(Total(), 200) << "a dupe adds nothing";
    // Two more points in the CW column make 22. With 5 for phone that is 27, times 2 is 54, plus
    // 150 is 204.
    ASSERT_NE(Log({0, 7080, "RY", "2A CT", "2024-06-22 180500", "K9RTY 1B EMA", false}), "");
    int32_t cw = 0, ph = 0;
    contest.GETCWPOINTS(&cw);
    contest.GETPHPOINTS(&ph);
    EXPECT_EQ(cw, 22) << "a digital QSO earns CW points";
    EXPECT_EQ(ph, 5);
    EXPECT_EQ(Total(), 204);

    // The resume replays the log through the same calls: the same score, the bonus kept.
    Replay();
    EXPECT_EQ(Total(), 204);
    contest.STRHASNEWMULT("K1ABC 1B EMA", "CW", 40, &isNew);
    EXPECT_EQ(isNew, 0) << "the replay marks the sections again";
    messages->Clear();
    // XX is no section. The message repeats the whole record, so the line at fault can be found in
    // the log.
    contest.MARKMULTFROMCSV("LEFT,40,CW,K1ABC,1 B XX");
    EXPECT_EQ(Messages(), TStrings{"No mult found in exchange LEFT,40,CW,K1ABC,1 B XX"});

    // Another position's bonus file arrives: the next score follows the file, lines removed included.
    Write("ContestDefns/ARRLFieldDay/zzTempFDBonus.txt", "Media Publicity,100,Bob\nGOTA Bonus,x,\n");
    EXPECT_EQ(Total(), 204) << "no update asked for yet";
    // The new file is read after this request and not when it is written, which the unchanged 204
    // above shows. The amount "x" counts as nothing, so the result is 54 + 100 = 154.
    contest.REQUESTBONUSUPDATE();
    EXPECT_EQ(Total(), 154);
    std::filesystem::remove(FieldDayFile("zzTempFDBonus.txt"));
    // With the file gone the bonus falls to 0 and the bare QSO score of 54 is left.
    contest.REQUESTBONUSUPDATE();
    EXPECT_EQ(Total(), 54);

    messages->Clear();
    // 30 m is not among the contest's bands, so the points are dropped and the score stays at 54.
    contest.ADDQSOPOINTS("K1ZZ", "30", "CW", 0);
    EXPECT_EQ(Total(), 54) << "a band the contest lacks counts nothing";
    EXPECT_TRUE(Messages().empty()) << "an unknown band is a note for the diagnostics, never a box";
}

// A small log of the demo Field Day worked by W1AW (2A CT, low power: times 2; no bonus claimed), with
// the points, sections and score worked out by hand from the demo's bands (CW and digital 2 points a
// QSO, phone 1) and the rules, checked live, after a recalculation and after opening the log again.
// The program tells the module no QSO number: the ids are the module's own.
TEST_F(TCaldorScore, ASmallLogScoresLiveAfterRecalculationAndReopening)
{
    ASSERT_TRUE(OpenFieldDay("LOW"));
    // Off, so the ids come from the module's own counter, which is what the id check in the loop
    // relies on.
    PushQsoNumber = false;
    // Each row pairs a QSO with its outcome: the record read back from its line, or "REFUSED: "
    // followed by the message expected.
    struct TRow {
        TQso qso;
        const char* outcome;  // the worked-station record of the line, or the refusal shown
    } rows[] = {
        // 40 m CW, 2 points each; EMA and ENY new sections.
        {{0, 7040, "CW", "2A CT", "2024-06-22 180100", "K1ABC 1B EMA"}, "LEFT,40,CW,K1ABC,1 B EMA"},
        {{0, 7041, "CW", "2A CT", "2024-06-22 180200", "N0CALL 12A ENY"}, "LEFT,40,CW,N0CALL,12 A ENY"},
        // The host's dupe: logged, nothing counted.
        {{0, 7042, "CW", "2A CT", "2024-06-22 180300", "K1ABC 1B EMA", true}, "LEFT,40,CW,K1ABC,1 B EMA"},
        // The same station on 20 m phone is a new QSO: 1 point; EMA worked again on 20 m PH.
        {{1, 14200, "PH", "2A CT", "2024-06-22 180400", "K1ABC 1B EMA"}, "RIGHT,20,PH,K1ABC,1 B EMA"},
        // Digital: logged as RY, 2 points as on CW; ONE new.
        {{0, 14080, "RY", "2A CT", "2024-06-22 180500", "VE3XYZ 3F ONE"}, "LEFT,20,RY,VE3XYZ,3 F ONE"},
        // 2 m phone, as the program names its band: 1 point; NNJ new.
        {{0, 146520, "PH", "2A CT", "2024-06-22 180600", "W2VHF 1A NNJ"}, "LEFT,2,PH,W2VHF,1 A NNJ"},
        // 30 m is no Field Day band: logged on 30 m, counted neither live nor at a replay.
        {{0, 10110, "CW", "2A CT", "2024-06-22 180700", "K7WRC 1A STX"}, "LEFT,30,CW,K7WRC,1 A STX"},
        // Refused, naming the first item that fails: Z is no class; XX no section.
        {{0, 7043, "CW", "2A CT", "2024-06-22 180800", "W2BAD 2Z XX"},
         "REFUSED: LOGGING ABORTED: No Field Day class in received exchange"},
        {{0, 7043, "CW", "2A CT", "2024-06-22 180800", "K4BAD 1A XX"},
         "REFUSED: LOGGING ABORTED: No ARRL section in received exchange"},
        // 40 m CW STX (its 30 m QSO did not count) and 15 m CW SV: 2 points each, two new sections.
        {{0, 7045, "CW", "2A CT", "2024-06-22 180900", "K5NEW 1D STX"}, "LEFT,40,CW,K5NEW,1 D STX"},
        {{0, 21040, "CW", "2A CT", "2024-06-22 181000", "K6AAA 5A SV"}, "LEFT,15,CW,K6AAA,5 A SV"},
    };
    // Counts accepted lines only. The dupe and the 30 m QSO take an id although they score
    // nothing; the two refusals take none, so the rows use ids 1 to 9.
    int id = 1;
    for (const TRow& row : rows) {
        const std::string outcome = row.outcome;
        // The prefix is nine characters long, which is why substr(9) below leaves just the
        // message.
        const bool refused = outcome.rfind("REFUSED: ", 0) == 0;
        const std::string line = LogTableRow(row.qso, refused ? outcome.substr(9) : "");
        if (refused) {
            EXPECT_EQ(line, "") << row.qso.Received;
            continue;
        }
        EXPECT_EQ(line.substr(0, line.find(' ')), "QSO:" + std::to_string(id++) + "A") << line;
        // The record is read back from the line just logged, so this checks writer and reader
        // together.
        EXPECT_EQ(Record(line), row.outcome) << line;
        // The record's band is the one the program scores the QSO on live: the band of its frequency.
        EXPECT_EQ(cfw::SplitTokens(Record(line), ",").at(1), std::to_string(strfcns::BandOfFrequency(row.qso.Khz * 1000LL)))
            << line;
    }
    // Index 5 is the sixth accepted row, the 2 m QSO; the refusals come later in the table and do
    // not shift it. Its six digits must stay whole, with a blank on both sides.
    EXPECT_NE(logged[5].Line.find(" 146520 PH "), std::string::npos) << logged[5].Line;

    // CW: 40 m 3 x 2, 20 m RY 2, 15 m 2 = 10; phone: 20 m 1 + 2 m 1 = 2; (10 + 2) x 2 = 24.
    // Sections: EMA ENY ONE NNJ STX SV = 6; on CW EMA ENY ONE STX SV = 5, on phone EMA NNJ = 2.
    auto expectTheScore = [this](const char* when) {
        SCOPED_TRACE(when);
        // The four figures are the total, the sections, the CW points and the phone points.
        EXPECT_EQ(Scores(), (namehost::TScore{24, 6, 10, 2}));
        int32_t n = -1;
        char cw[] = "CW", ph[] = "PH";
        contest.GETMULTCOUNTONMODE(cw, &n);
        EXPECT_EQ(n, 5);
        contest.GETMULTCOUNTONMODE(ph, &n);
        EXPECT_EQ(n, 2);
        // EMA, ENY and STX make 3 on 40 m CW. The digital QSO puts ONE under 20 m CW, while EMA on
        // 20 m belongs to phone. The last two cells were never worked and must be 0.
        const struct {
            int band;
            char* mode;
            int sections;
        } cells[] = {{40, cw, 3}, {20, cw, 1}, {20, ph, 1}, {2, ph, 1}, {15, cw, 1}, {40, ph, 0}, {80, cw, 0}};
        for (const auto& c : cells) {
            contest.GETMULTCOUNTONBANDMODE(c.band, c.mode, &n);
            EXPECT_EQ(n, c.sections) << c.band << c.mode;
        }
    };
    CheckLiveReplayedAndReopened("ARRLFieldDay.def", "W1AW", expectTheScore);
    // Clearing and then replaying has to bring back both the score and the id counter, which the
    // next QSO checks.
    contest.CLEARSCORE();
    EXPECT_EQ(Scores(), (namehost::TScore{0, 0, 0, 0})) << "CLEARSCORE empties the score";
    Replay();
    const std::string next = Log({0, 7046, "CW", "2A CT", "2024-06-22 181100", "K8NEW 1A OH"});
    EXPECT_EQ(next.substr(0, next.find(' ')), "QSO:10A") << "nine lines were logged";
    // One more CW QSO is 2 points, doubled to 4: 24 + 4 = 28. The new section adds nothing, since
    // sections do not multiply the score.
    EXPECT_EQ(Total(), 28);
}

TEST_F(TCaldorScore, PowerMultiplierFollowsTheStationsPower)
{
    // The class is matched without regard to case. BATTERY and an empty class both get 5.
    struct TCase {
        const char* power;
        int multiplier;
    } cases[] = {{"HIGH", 1}, {"low", 2}, {"QRP", 2}, {"BATTERY", 5}, {"", 5}};
    for (const auto& c : cases) {
        // The contest of the previous round is closed before the next power class is opened.
        contest.CLOSECONTESTDATA();
        ASSERT_TRUE(OpenFieldDay(c.power)) << c.power;
        // Three CW QSOs are 6 points, so the totals are 6, 12, 12, 30 and 30.
        LogBand(3, "CW", 14040);
        EXPECT_EQ(Total(), 6 * c.multiplier) << c.power;
    }
    // Without any of the keys the multiplier is 1.
    std::string def = Read("ContestDefns/ARRLFieldDay.def");
    // Puts "#" before each line that starts with POWER_MULT_, which turns the key into a comment.
    // The position found is that of the line break, so the insertion goes one further, and the
    // search carries on behind it.
    for (size_t at = 0; (at = def.find("\nPOWER_MULT_", at)) != std::string::npos; at += 2) def.insert(at + 1, "#");
    Write("ContestDefns/ARRLFieldDay.def", def);
    contest.CLOSECONTESTDATA();
    ASSERT_TRUE(OpenFieldDay("BATTERY"));
    LogBand(3, "CW", 14040);
    // The same BATTERY station that scored 30 above now scores its bare 6 points.
    EXPECT_EQ(Total(), 6);
}

TEST_F(TCaldor, SharedFilesAnswerTheirPathAndSize)
{
    ASSERT_TRUE(OpenFieldDay());
    namehost::TModuleBuffer<261> path;
    int32_t size = -1;
    // The path is answered even when no file exists; a size of 0 is what says so.
    contest.GETFDBONUSFILE(path, &size);
    EXPECT_EQ(path.Text(), FieldDayFile("zzTempFDBonus.txt"));
    EXPECT_EQ(size, 0) << "no file yet";
    // Ten and twenty digits with a line end each: 11 + 21 = 32.
    Write("ContestDefns/ARRLFieldDay/zzTempFDBonus.txt", "0123456789\n01234567890123456789\n");
    contest.GETFDBONUSFILE(path, &size);
    EXPECT_EQ(size, 32);
    // The file has nine bytes, but the size expected is 8: seven characters and one for the line
    // end, so the pair CR LF counts once.
    Write("ContestDefns/ARRLFieldDay/zzTempGotaOp.txt", "K1ABC,5\r\n");
    contest.GETFDGOTAFILE(path, &size);
    EXPECT_EQ(path.Text(), FieldDayFile("zzTempGotaOp.txt"));
    EXPECT_EQ(size, 8);
}

TEST_F(TCaldor, ToolsMenuDispatch)
{
    messages->ExpectMessage("The document ", mrOk, 1, true);
    frametest::App();
    ASSERT_TRUE(OpenFieldDay());
    // The packet's name carries the current local year. tm_year counts from 1900, so 124 gives
    // fd-2024-packet.pdf.
    const std::string packet = FieldDayFile("fd-" + std::to_string(1900 + [] {
                                                const std::time_t now = std::time(nullptr);
                                                std::tm local{};
                                                localtime_r(&now, &local);
                                                return local.tm_year;
                                            }()) + "-packet.pdf");
    // Write takes a path inside the test's folder, so just the part after the last slash is used.
    // The content hardly matters, since the hook below opens nothing.
    Write("ContestDefns/ARRLFieldDay/" + packet.substr(packet.rfind('/') + 1), "%PDF");
    Write("ContestDefns/ARRLFieldDay/BrenmoorKeyboardTemplate.pdf", "%PDF");
    TStrings opened;
    // The hook records the target and reports success through the comma operator. It refers to a
    // local list, so it is taken out again once the three captions have run.
    SetShellOpenHookForTests([&](const std::string& target) { return opened.push_back(target), true; });
    // Three captions, but two targets are expected: the operator notes are the one document this
    // test does not write.
    for (const char* caption : {"View Packet", "Brenmoor Keyboard Template", "Brenmoor CW Operator Notes"})
        EXPECT_EQ(DialogsOfMenuItem(caption), TStrings{}) << caption;
    SetShellOpenHookForTests(nullptr);
    EXPECT_EQ(opened, (TStrings{packet, FieldDayFile("BrenmoorKeyboardTemplate.pdf")}))
        << "a missing document is left to the shell, which refuses it";

    EXPECT_EQ(DialogsOfMenuItem("Track Bonus Points"), TStrings{"Bonus Point Tracker"});
    EXPECT_EQ(DialogsOfMenuItem("About ARRL Field Day").size(), 1u);
    // This caption holds the words of two entries. The About box must win, so the order in which
    // the module tests captions matters.
    EXPECT_EQ(DialogsOfMenuItem("Track Bonus Points - About"), DialogsOfMenuItem("About ARRL Field Day"))
        << "About is looked for first";
    EXPECT_EQ(DialogsOfMenuItem("Record GOTA Operators"), TStrings{"Entering GOTA Operator Information"});
    EXPECT_EQ(DialogsOfMenuItem("Enter W1AW Bulletin"), TStrings{"Entering the W1AW Field Day Bulletin"});
    EXPECT_EQ(DialogsOfMenuItem("Prepare Dupe Sheet"), TStrings{"Preparing Dupe Sheet"});
    EXPECT_EQ(DialogsOfMenuItem("Prepare Statistics"), TStrings{"Statistics Selection Dialog"});
    for (const char* caption : {"-", "Nothing at all"})
        EXPECT_EQ(DialogsOfMenuItem(caption), TStrings{}) << caption;

    // Two buffers and the code start with something in them, so the checks below can tell that an
    // unknown entry clears them and does not merely leave them alone.
    namehost::TModuleBuffer<11> b1, b2, b3, b4, b5;
    b1.Set("x");
    b5.Set("y");
    int32_t code = 7;
    contest.PROCESSMENUITEM("Nothing at all", b1, b2, b3, b4, b5, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(b1.Text() + b5.Text(), "");
}

// Opens the contest and hands the module two events, one for each shared file, so a test can see
// whether a change was announced. The forms run through hooks in place of a real modal loop.
class TCaldorBonus : public TCaldor {
public:
    void SetUp() override
    {
        TCaldor::SetUp();
        frametest::App();
        ASSERT_TRUE(OpenFieldDay());
        contest.SETCONTESTDLLEVENTHANDLES(bonus_.Fd(), gota_.Fd());
    }
    // Hooks outlive a test unless removed, and theirs refer to the test's own variables, so they
    // go before the base fixture is taken down.
    void TearDown() override
    {
        SetShowModalHookForTests(nullptr);
        SetFileDialogHookForTests(nullptr);
        TCaldor::TearDown();
    }

    // Finds a control by type and object name, so renaming a control in a form breaks the tests
    // that use it. EXPECT is used because the function returns a value, where ASSERT cannot.
    template <class T>
    static T* Child(QWidget* form, const char* name)
    {
        T* child = form->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Saves the form's look as a PNG in the output folder. Nothing is compared with it.
    static void Picture(QWidget* form, const std::string& name)
    {
        form->resize(form->size());
        form->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/" + name + ".png"));
    }
    // Runs "Track Bonus Points" with the operator's actions on the tracker.
    void Track(const std::function<void(QWidget*)>& act)
    {
        // The hook is called where the form would wait for the operator: it runs the actions and
        // then answers as if the window had been closed. A form with another title is reported as
        // unexpected.
        SetShowModalHookForTests([&](TForm* form) {
            if (form->windowTitle() != "Bonus Point Tracker") return UnexpectedForm(form);
            act(form);
            return static_cast<int>(mrCancel);
        });
        namehost::TModuleBuffer<11> b1, b2, b3, b4, b5;
        int32_t code = 0;
        contest.PROCESSMENUITEM("Track Bonus Points", b1, b2, b3, b4, b5, &code);
        // The hook holds a reference to act, which ends with this call, so it is removed.
        SetShowModalHookForTests(nullptr);
    }
    // A cell never given an item reads as an empty text.
    std::string Cell(QTableWidget* table, int row, int column) const
    {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? item->text().toStdString() : std::string();
    }
    std::string Earned() const { return Read("ContestDefns/ARRLFieldDay/zzTempFDBonus.txt"); }

    TEvent bonus_, gota_;
};

TEST_F(TCaldorBonus, AnEditIsWrittenThenSignalledOnce)
{
    // The first name is in small letters and the second matches no item. The first must fill its
    // row; the second must neither add to the total nor be written back.
    Write("ContestDefns/ARRLFieldDay/zzTempFDBonus.txt", "media publicity,100,Bob\nNo Such Item,500,X\n");
    std::string total;
    Track([&](QWidget* tracker) {
        auto* table = Child<QTableWidget>(tracker, "sgBonus");
        // Row and note counts come from the demo's description file, so editing that file changes
        // these numbers and the row indexes below.
        ASSERT_EQ(table->rowCount(), 17);
        EXPECT_EQ(Child<QTableWidget>(tracker, "sgNotes")->rowCount(), 5);
        EXPECT_EQ(Cell(table, 1, 0), "Media Publicity");
        EXPECT_EQ(Cell(table, 1, 3), "100") << "matched without letter case";
        EXPECT_EQ(Cell(table, 1, 4), "Bob");
        EXPECT_EQ(Cell(table, 12, 1), "100 max/operator");
        // 100 and not 600: the amount of the unknown item is left out.
        EXPECT_EQ(Child<QLineEdit>(tracker, "ebTotal")->text().toStdString(), "100");
        Picture(tracker, "TfmBonusPoints");

        // The safety officer earns 100 points, assigned to Al; a separator of the shared file is refused.
        table->setCurrentCell(16, 0);
        table->selectRow(16);
        // Replaces the tracker's hook, because the next form to open is the edit dialog.
        SetShowModalHookForTests([&](TForm* form) {
            EXPECT_EQ(form->windowTitle().toStdString(), "Editing Bonus Information");
            EXPECT_EQ(Child<QLineEdit>(form, "ebDescription")->text().toStdString(), "Safety Officer");
            auto* earned = Child<QLineEdit>(form, "ebEarned");
            auto* assigned = Child<QLineEdit>(form, "ebAssigned");
            earned->setText("100");
            assigned->setText("");
            // insert() is judged by the validator as typing is, while setText() is not. One
            // character at a time, the colon, the dollar sign and the comma are refused one by one
            // and "Al 12" is left.
            for (char c : std::string("Al: $1,2")) assigned->insert(QString(QChar(c)));
            EXPECT_EQ(assigned->text().toStdString(), "Al 12");
            Picture(form, "TfmEditBonus");
            Child<QPushButton>(form, "bnApply")->click();
            // The click on Apply has already done the work; the value returned here does not
            // decide it.
            return static_cast<int>(mrNone);
        });
        // The signal is emitted directly and its slot runs before the call returns, so the cells
        // can be checked at once.
        emit table->cellDoubleClicked(16, 0);
        EXPECT_EQ(Cell(table, 16, 3), "100");
        EXPECT_EQ(Cell(table, 16, 4), "Al 12");
        total = Child<QLineEdit>(tracker, "ebTotal")->text().toStdString();
    });
    EXPECT_EQ(total, "200");
    EXPECT_NE(Earned().find("Media Publicity,100,Bob\n"), std::string::npos);
    EXPECT_NE(Earned().find("Safety Officer,100,Al 12\n"), std::string::npos);
    EXPECT_EQ(Earned().find("No Such Item"), std::string::npos);
    // Wait(0) does not block, and a successful wait uses the signal up. The first check therefore
    // proves one signal and the second that there was no other.
    EXPECT_TRUE(bonus_.Wait(0)) << "the change is signalled after the file is written";
    EXPECT_FALSE(bonus_.Wait(0)) << "exactly once";
    EXPECT_FALSE(gota_.Wait(0));
    // No QSO has been logged, so the score is the bonus alone: 100 from the file and 100 entered.
    EXPECT_EQ(Total(), 200) << "the tracker's total is the module's bonus at once";

    // Closing without a change rewrites the file and signals nothing.
    Track([](QWidget*) {});
    EXPECT_FALSE(bonus_.Wait(0));
    EXPECT_NE(Earned().find("Safety Officer,100,Al 12\n"), std::string::npos);
}

TEST_F(TCaldorBonus, ClearingAndLoadingAreSharedToo)
{
    // The second line has no third field. It must be skipped, which leaves its item at 0 in row
    // 15.
    Write("Logs/Saved.txt", "GOTA Bonus,40,Ann\nSocial Media,100\n");
    Track([&](QWidget* tracker) {
        // The file hook stands in for the operator's choice: it sets the path and returns true for
        // a file chosen.
        SetFileDialogHookForTests([&](const TFileDialogRequest&, std::string& path) { return path = File("Logs/Saved.txt"), true; });
        Child<QPushButton>(tracker, "bnLoadFromFile")->click();
        auto* table = Child<QTableWidget>(tracker, "sgBonus");
        EXPECT_EQ(Cell(table, 12, 3), "40");
        EXPECT_EQ(Cell(table, 15, 3), "0") << "a line without its assignee is not loaded";
    });
    EXPECT_TRUE(bonus_.Wait(0)) << "loaded values reach the other positions";
    EXPECT_NE(Earned().find("GOTA Bonus,40,Ann\n"), std::string::npos);

    Track([&](QWidget* tracker) {
        SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& path) {
            EXPECT_EQ(request.Title, "Saving Bonus Information to a File");
            return path = File("Logs/Copy.txt"), true;
        });
        // Saved before the two clearing clicks, so the copy keeps the 40 points and the name while
        // the shared file ends with 0 and a blank.
        Child<QPushButton>(tracker, "bnSaveToFile")->click();
        Child<QPushButton>(tracker, "bnClearPoints")->click();
        Child<QPushButton>(tracker, "bnClearAssignments")->click();
    });
    EXPECT_NE(Read("Logs/Copy.txt").find("GOTA Bonus,40,Ann\n"), std::string::npos);
    // A cleared assignment is written as one blank, which keeps the third field in place: a line
    // without it would be skipped when read back.
    EXPECT_NE(Earned().find("GOTA Bonus,0, \n"), std::string::npos);
    EXPECT_TRUE(bonus_.Wait(0));
    EXPECT_EQ(Total(), 0);

    // Without the description file nothing is shown and the earned file stays as it was.
    std::filesystem::remove(FieldDayFile("FD_Bonus_Items.txt"));
    messages->Clear();
    Track([](QWidget*) {});
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_NE(Earned().find("GOTA Bonus,0, \n"), std::string::npos);
    EXPECT_FALSE(bonus_.Wait(0));
}

// ---- the GOTA operator list

class TCaldorGota : public TCaldorBonus {
public:
    // Runs "Record GOTA Operators" with the operator's actions on the list.
    void Record(const std::function<void(QWidget*)>& act)
    {
        // This Record takes the operator's actions and hides the inherited one that reads a log
        // line; tests of this fixture get the form version.
        SetShowModalHookForTests([&](TForm* form) {
            if (form->windowTitle() != "Entering GOTA Operator Information") return UnexpectedForm(form);
            act(form);
            // The answer is a cancel, yet the list is still stored, since ShowGotaOperators calls
            // FormClose whatever the modal result.
            return static_cast<int>(mrCancel);
        });
        namehost::TModuleBuffer<11> b1, b2, b3, b4, b5;
        int32_t code = 0;
        contest.PROCESSMENUITEM("Record GOTA Operators", b1, b2, b3, b4, b5, &code);
        SetShowModalHookForTests(nullptr);
    }
    // The entry dialog's answer to an add or an edit: the operator's typing, then Apply.
    static void Answer(const std::function<void(QWidget*)>& type)
    {
        // The typing is captured by value because Answer returns before the dialog opens. The hook
        // then stays in place until another replaces it.
        SetShowModalHookForTests([type](TForm* form) {
            EXPECT_EQ(form->windowTitle().toStdString(), "Recording GOTA Operator Information");
            type(form);
            // The click runs bnApplyClick, which sets ApplyFlag. RunEntry reads that flag, so the
            // mrNone returned below does not matter.
            Child<QPushButton>(form, "bnApply")->click();
            return static_cast<int>(mrNone);
        });
    }
    // Joins a row's cells with bars, so one comparison covers all five columns and an empty last
    // cell still shows: "Carl|N/A|Phone 555||".
    static std::string Row(QTableWidget* table, int row)
    {
        std::string text;
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* item = table->item(row, c);
            text += (c ? "|" : "") + (item ? item->text().toStdString() : std::string());
        }
        return text;
    }
    std::string Operators() const { return Read("ContestDefns/ARRLFieldDay/zzTempGotaOp.txt"); }
};

TEST_F(TCaldorGota, AddEditAndDeleteAreWrittenThenSignalled)
{
    std::filesystem::remove(FieldDayFile("zzTempGotaOp.txt"));
    Record([&](QWidget* list) {
        auto* table = Child<QTableWidget>(list, "sgGota");
        EXPECT_EQ(table->rowCount(), 0) << "no file is an empty list";
        // Added with every box empty.
        Answer([](QWidget*) {});
        // Empty boxes are stored as "N/A", the unchecked box as "N" and the untouched count as 0.
        Child<QPushButton>(list, "bnAdd")->click();
        // Added with the separators of the shared file typed in, the youth box and the count pushed past 100.
        Answer([](QWidget* entry) {
            EXPECT_EQ(entry->focusWidget(), Child<QLineEdit>(entry, "ebName")) << "it opens in the name box";
            auto* contact = Child<QLineEdit>(entry, "ebContact");
            // Typed one by one so the validator sees each character: the colon, the dollar sign
            // and the comma drop out, the blank stays.
            for (char c : std::string("ann@x.org: $1,2")) contact->insert(QString(QChar(c)));
            Child<QLineEdit>(entry, "ebName")->setText("Ann");
            Child<QLineEdit>(entry, "ebCall")->setText("KD2XYZ");
            Child<QCheckBox>(entry, "cbYouth")->setChecked(true);
            auto* count = Child<QSpinBox>(entry, "udContacts");
            // 105 steps from 0 must stop at 100. With wrapping the count would have ended at 4.
            for (int i = 0; i < 105; ++i) count->stepUp();
            Picture(entry, "TfmGotaEntry");
        });
        // One row exists by now but none is selected, so sgGotaDblClick takes its add branch.
        emit table->cellDoubleClicked(0, 0);  // no row selected: an add
        ASSERT_EQ(table->rowCount(), 2);
        EXPECT_EQ(Row(table, 0), "N/A|N/A|N/A|N|0");
        EXPECT_EQ(Row(table, 1), "Ann|KD2XYZ|ann@x.org 12|Y|100");

        // Editing the second row: the dialog opens filled from it; a cleared name is stored as "N/A".
        table->setCurrentCell(1, 0);
        table->selectRow(1);
        Answer([](QWidget* entry) {
            EXPECT_EQ(Child<QLineEdit>(entry, "ebName")->text().toStdString(), "Ann");
            EXPECT_TRUE(Child<QCheckBox>(entry, "cbYouth")->isChecked());
            EXPECT_EQ(Child<QSpinBox>(entry, "udContacts")->value(), 100);
            // Two blanks count as an empty name and come back as "N/A". The call and contact are
            // not touched and must survive the edit.
            Child<QLineEdit>(entry, "ebName")->setText("  ");
            Child<QSpinBox>(entry, "udContacts")->setValue(12);
        });
        emit table->cellDoubleClicked(1, 0);
        EXPECT_EQ(Row(table, 1), "N/A|KD2XYZ|ann@x.org 12|Y|12");

        // Closed without Apply: nothing changes.
        SetShowModalHookForTests([](TForm* form) {
            if (form->windowTitle() != "Recording GOTA Operator Information") return UnexpectedForm(form);
            return static_cast<int>(mrCancel);
        });
        // The hook leaves without a click on Apply, so ApplyFlag stays false and the row count
        // stays at 2.
        Child<QPushButton>(list, "bnAdd")->click();
        EXPECT_EQ(table->rowCount(), 2);
        Picture(list, "TfmGota");
    });
    // Read after the list has closed: five fields a line, in column order, with the count changed
    // to 12 by the edit.
    EXPECT_EQ(Operators(), "N/A,N/A,N/A,N,0\nN/A,KD2XYZ,ann@x.org 12,Y,12\n");
    EXPECT_TRUE(gota_.Wait(0)) << "the change is signalled after the file is written";
    EXPECT_FALSE(gota_.Wait(0)) << "exactly once";
    EXPECT_FALSE(bonus_.Wait(0));

    // Opened again and closed untouched: the same file, no event.
    Record([&](QWidget* list) { EXPECT_EQ(Child<QTableWidget>(list, "sgGota")->rowCount(), 2); });
    EXPECT_EQ(Operators(), "N/A,N/A,N/A,N,0\nN/A,KD2XYZ,ann@x.org 12,Y,12\n");
    // The file was written again on closing, but without a change there is no signal.
    EXPECT_FALSE(gota_.Wait(0));

    // Delete removes the focused row at once, and the other positions learn of it.
    Record([&](QWidget* list) {
        auto* table = Child<QTableWidget>(list, "sgGota");
        // The key reaches the list's filter of the table directly, on a keyboard of the test's own: Qt's
        // primary one would outlive this program's application.
        QInputDevice keyboard("test keyboard", 1, QInputDevice::DeviceType::Keyboard);
        // Row 0 twice: after the first deletion the second row has moved up to 0.
        for (int row : {0, 0}) {
            table->setCurrentCell(row, 0);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, 0, 0, 0, QString(), false, 1, &keyboard);
            // Called through QObject, where eventFilter is public, because TfmGota overrides it as
            // protected. True means the key was consumed.
            EXPECT_TRUE(static_cast<QObject*>(list)->eventFilter(table, &press));
        }
        EXPECT_EQ(table->rowCount(), 0);
    });
    EXPECT_EQ(Operators(), "") << "an empty list is an empty file";
    // Two deletions in one showing still end in one signal, since the event is sent on closing and
    // not for each row.
    EXPECT_TRUE(gota_.Wait(0));
    namehost::TModuleBuffer<261> path;
    int32_t size = -1;
    contest.GETFDGOTAFILE(path, &size);
    EXPECT_EQ(size, 0);
}

TEST_F(TCaldorGota, FilesLoadedAndSavedAndEntriesOfStoredRows)
{
    // Three kinds of irregular line: runs of commas, fields left off the end, and a count that is
    // no number.
    Write("Logs/Gota.txt", "Bob,,K1BOB,,,yes\nCarl,N/A,Phone 555\nDee,KC1DEE,N/A,Yes,abc\n");
    Record([&](QWidget* list) {
        SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& chosen) {
            EXPECT_EQ(request.Title, "Selecting GOTA Operator File");
            return chosen = File("Logs/Gota.txt"), true;
        });
        Child<QPushButton>(list, "bnLoadFromFile")->click();
        auto* table = Child<QTableWidget>(list, "sgGota");
        ASSERT_EQ(table->rowCount(), 3);
        // Because the runs collapse, "yes" lands in the contact column and the youth column stays
        // empty, so the dialog of this row opens with the box unchecked.
        EXPECT_EQ(Row(table, 0), "Bob|K1BOB|yes||") << "a run of commas is one separator";
        EXPECT_EQ(Row(table, 1), "Carl|N/A|Phone 555||") << "missing fields are empty";

        // The entry dialog of a stored row: youth for a flag beginning with "Y"; a count that is no
        // number starts at 0.
        struct TCase {
            int Row;
            bool Youth;
            int Count;
        };
        // The second case has "Yes" in its youth column, so the box is checked; its count "abc"
        // shows as 0.
        for (const TCase& c : {TCase{0, false, 0}, TCase{2, true, 0}}) {
            table->setCurrentCell(c.Row, 0);
            table->selectRow(c.Row);
            SetShowModalHookForTests([&](TForm* entry) {
                if (entry->findChild<QCheckBox*>("cbYouth") == nullptr) return UnexpectedForm(entry);
                EXPECT_EQ(Child<QCheckBox>(entry, "cbYouth")->isChecked(), c.Youth) << c.Row;
                EXPECT_EQ(Child<QSpinBox>(entry, "udContacts")->value(), c.Count) << c.Row;
                // Cancelled, so the stored row is left as loaded. That is why "abc" is still in
                // the files expected below and has not become 0.
                return static_cast<int>(mrCancel);
            });
            emit table->cellDoubleClicked(c.Row, 0);
        }
        SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& chosen) {
            EXPECT_EQ(request.Title, "Saving GOTA Information");
            EXPECT_TRUE(request.AskBeforeOverwrite);
            return chosen = File("Logs/GotaCopy.txt"), true;
        });
        Child<QPushButton>(list, "bnSaveToFile")->click();
    });
    // Short rows are written with all five fields, so their lines end in commas, and the names in
    // the first line now have single commas between them.
    const std::string expected = "Bob,K1BOB,yes,,\nCarl,N/A,Phone 555,,\nDee,KC1DEE,N/A,Yes,abc\n";
    EXPECT_EQ(Read("Logs/GotaCopy.txt"), expected);
    EXPECT_EQ(Operators(), expected) << "the closing writes the list whole";
    EXPECT_FALSE(gota_.Wait(0)) << "loading is no change of this position's";
}

// ---- the W1AW bulletin

TEST_F(TCaldorBonus, BulletinIsKeptBetweenOpeningsWithItsSchedule)
{
    std::filesystem::remove(FieldDayFile("zzTempFDBull.txt"));
    // A schedule larger than any screen.
    QImage picture(2600, 1900, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(QString::fromStdString(FieldDayFile("W1AW_Bulletin_Sked.bmp")), "BMP"));
    // Opens the pad, runs the actions on it and closes it, for the three openings of this test.
    auto enter = [&](const std::function<void(QWidget*)>& act) {
        SetShowModalHookForTests([&](TForm* form) {
            if (form->windowTitle() != "Entering the W1AW Field Day Bulletin") return UnexpectedForm(form);
            act(form);
            return static_cast<int>(mrCancel);
        });
        namehost::TModuleBuffer<11> b1, b2, b3, b4, b5;
        int32_t code = 0;
        contest.PROCESSMENUITEM("Enter W1AW Bulletin", b1, b2, b3, b4, b5, &code);
        SetShowModalHookForTests(nullptr);
    };
    enter([&](QWidget* pad) {
        auto* text = Child<QPlainTextEdit>(pad, "mmBulletin");
        EXPECT_EQ(text->toPlainText().toStdString(), "") << "no file is an empty pad";
        EXPECT_EQ(text->font().pixelSize(), 16);
        text->setPlainText("QST DE W1AW\nFIELD DAY BULLETIN NR 1");
        Picture(pad, "TfmBulletin");
        // Set inside the hook. Without it the checks in the hook could pass unseen because the
        // schedule never opened.
        bool scheduled = false;
        SetShowModalHookForTests([&](TForm* form) {
            EXPECT_EQ(form->windowTitle().toStdString(), "W1AW Bulletin Schedule");
            scheduled = true;
            auto* area = Child<QScrollArea>(form, "sbSchedule");
            EXPECT_EQ(Child<QLabel>(form, "imSchedule")->size(), QSize(2600, 1900));
            // Far smaller than the 2600 x 1900 picture, so both scroll bars must get a range.
            // Posted events are sent first, because the layout follows a resize through them.
            form->resize(640, 480);
            QApplication::sendPostedEvents();
            EXPECT_GT(area->horizontalScrollBar()->maximum(), 0) << "the picture scrolls across";
            EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << "and down";
            Picture(form, "TfmBullSked");
            return static_cast<int>(mrCancel);
        });
        Child<QPushButton>(pad, "bnViewSchedule")->click();
        EXPECT_TRUE(scheduled);
        SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& chosen) {
            EXPECT_EQ(request.Title, "Saving Bulletin to a File");
            return chosen = File("Logs/Bulletin.txt"), true;
        });
        Child<QPushButton>(pad, "bnSaveToFile")->click();
    });
    // The pad's text has no line end after its last line; the file gets one.
    EXPECT_EQ(Read("ContestDefns/ARRLFieldDay/zzTempFDBull.txt"), "QST DE W1AW\nFIELD DAY BULLETIN NR 1\n");
    EXPECT_EQ(Read("Logs/Bulletin.txt"), "QST DE W1AW\nFIELD DAY BULLETIN NR 1\n");

    // Opened again: the same text is back; a file loaded replaces it, a cancelled choice changes nothing.
    Write("Logs/Other.txt", "NR 2\r\nTEXT\r\n");
    enter([&](QWidget* pad) {
        auto* text = Child<QPlainTextEdit>(pad, "mmBulletin");
        EXPECT_EQ(text->toPlainText().toStdString(), "QST DE W1AW\nFIELD DAY BULLETIN NR 1");
        // False stands for a cancelled file dialog, which must leave the text as it was.
        SetFileDialogHookForTests([](const TFileDialogRequest&, std::string&) { return false; });
        Child<QPushButton>(pad, "bnLoadFromFile")->click();
        EXPECT_EQ(text->toPlainText().toStdString(), "QST DE W1AW\nFIELD DAY BULLETIN NR 1");
        SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& chosen) {
            EXPECT_EQ(request.Title, "Loading Bulletin from a File");
            return chosen = File("Logs/Other.txt"), true;
        });
        Child<QPushButton>(pad, "bnLoadFromFile")->click();
        EXPECT_EQ(text->toPlainText().toStdString(), "NR 2\nTEXT");
    });
    EXPECT_EQ(Read("ContestDefns/ARRLFieldDay/zzTempFDBull.txt"), "NR 2\nTEXT\n");

    // Emptied: an empty file; a missing picture gives an empty schedule window.
    std::filesystem::remove(FieldDayFile("W1AW_Bulletin_Sked.bmp"));
    enter([&](QWidget* pad) {
        // An empty pad gives a file of no bytes, not a file with one empty line.
        Child<QPlainTextEdit>(pad, "mmBulletin")->clear();
        SetShowModalHookForTests([&](TForm* form) {
            if (form->findChild<QLabel*>("imSchedule") == nullptr) return UnexpectedForm(form);
            // The schedule form still opens, with a label that has no picture, and no message is
            // raised.
            EXPECT_TRUE(Child<QLabel>(form, "imSchedule")->pixmap().isNull());
            return static_cast<int>(mrCancel);
        });
        Child<QPushButton>(pad, "bnViewSchedule")->click();
    });
    EXPECT_EQ(Read("ContestDefns/ARRLFieldDay/zzTempFDBull.txt"), "");
    EXPECT_TRUE(Messages().empty());
}

// ---- the dupe sheet

TEST_F(TCaldorBonus, DupeSheetOfTheOwnLogOrAnotherAndTheRememberedSource)
{
    // N0CALL is worked twice on 40 m CW and once on 20 m phone, so the sheet must list it once in
    // each of those columns.
    Write("Logs/Test.log", "QSO:1A OPER LEFT 7040 CW 2024-06-22 1805 W1AW 2 A CT N0CALL 12 A EMA\n"
                           "QSO:2A OPER LEFT 7041 CW 2024-06-22 1806 W1AW 2 A CT K1ABC 1 B EMA\n"
                           "QSO:3A OPER LEFT 7042 CW 2024-06-22 1807 W1AW 2 A CT N0CALL 12 A EMA\n"
                           "QSO:4A OPER LEFT 14200 PH 2024-06-22 1808 W1AW 2 A CT N0CALL 12 A EMA\n");
    // Runs the menu entry with actions on the dialog. It is used three times because the last two
    // openings check what the dialog remembers.
    auto prepare = [&](const std::function<void(QWidget*)>& act) {
        SetShowModalHookForTests([&](TForm* form) {
            if (form->windowTitle() != "Preparing Dupe Sheet") return UnexpectedForm(form);
            act(form);
            return static_cast<int>(mrCancel);
        });
        namehost::TModuleBuffer<11> b1, b2, b3, b4, b5;
        int32_t code = 0;
        contest.PROCESSMENUITEM("Prepare Dupe Sheet", b1, b2, b3, b4, b5, &code);
        SetShowModalHookForTests(nullptr);
    };
    auto headers = [](QTableWidget* table) {
        TStrings texts;
        for (int c = 0; c < table->columnCount(); ++c) texts.push_back(table->horizontalHeaderItem(c)->text().toStdString());
        return texts;
    };
    prepare([&](QWidget* dialog) {
        auto* bands = Child<QComboBox>(dialog, "cbBands");
        auto* modes = Child<QComboBox>(dialog, "cbModes");
        ASSERT_EQ(bands->count(), 9) << "All Bands and the demo's eight bands";
        EXPECT_EQ(bands->currentText().toStdString(), "All Bands");
        EXPECT_EQ(bands->itemText(8).toStdString(), "2");
        EXPECT_EQ(modes->currentText().toStdString(), "All Modes");
        EXPECT_TRUE(Child<QRadioButton>(dialog, "rbInternal")->isChecked());
        EXPECT_FALSE(Child<QPushButton>(dialog, "bnBrowse")->isEnabled());
        EXPECT_EQ(Child<QLineEdit>(dialog, "ebSource")->text().toStdString(), File("Logs/Test.log"));

        Child<QPushButton>(dialog, "bnProcess")->click();
        auto* table = Child<QTableWidget>(dialog, "sgDupeSheet");
        // Column 0 is "Item", and each band takes three columns after it: 1 + 8 x 3 = 25. Column 7
        // is the first mode of the third band, 40-CW; column 12 is the last mode of the fourth,
        // 20-PH.
        ASSERT_EQ(table->columnCount(), 25) << "Item and eight bands of three modes";
        EXPECT_EQ(headers(table)[7], "40-CW");
        ASSERT_EQ(table->rowCount(), 2);
        // The calls are in order of the alphabet, not of the log, where N0CALL came first.
        EXPECT_EQ(Cell(table, 0, 7), "K1ABC");
        EXPECT_EQ(Cell(table, 1, 7), "N0CALL");
        EXPECT_EQ(Cell(table, 1, 10), " ") << "beyond its column's list a cell is a blank";
        EXPECT_EQ(Cell(table, 0, 12), "N0CALL") << "20-PH";
        Picture(dialog, "TfmPrepareDupeSheet");

        // Choosing one band and one mode leaves a single column beside "Item".
        bands->setCurrentText("40");
        modes->setCurrentText("CW");
        Child<QPushButton>(dialog, "bnProcess")->click();
        EXPECT_EQ(headers(table), (TStrings{"Item", "40-CW"}));
        SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& chosen) {
            EXPECT_EQ(request.Title, "Printing Dupe Sheet to a File");
            EXPECT_EQ(request.DefaultExtension, "txt");
            return chosen = File("Logs/Dupes.txt"), true;
        });
        Child<QPushButton>(dialog, "bnPrintToFile")->click();

        // The external choice empties the source: Process then finds no log.
        Child<QRadioButton>(dialog, "rbExternal")->click();
        EXPECT_TRUE(Child<QPushButton>(dialog, "bnBrowse")->isEnabled());
        Child<QPushButton>(dialog, "bnProcess")->click();
        EXPECT_EQ(table->rowCount(), 0);
        EXPECT_EQ(headers(table), (TStrings{"Item", "40-CW"})) << "the headings stay";
        SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& chosen) {
            EXPECT_EQ(request.Title, "Selecting Source Log to Dupe");
            return chosen = File("Logs/Other.log"), true;
        });
        Child<QPushButton>(dialog, "bnBrowse")->click();
    });
    EXPECT_EQ(Messages(), TStrings{"File does not appear to be a valid log file"});
    // Each cell is padded to ten characters. All three modes get a heading, but with CW chosen the
    // digital and phone lists have no column and no calls.
    EXPECT_EQ(Read("Logs/Dupes.txt"), " \n \nDupe list for CW\n \nItem      40-CW     \nCW-1      K1ABC     \nCW-2      N0CALL    \n"
                                      " \n \nDupe list for DG\n \nItem      \n \n \nDupe list for PH\n \nItem      \n");

    // The next opening remembers the external log and its path.
    prepare([&](QWidget* dialog) {
        EXPECT_TRUE(Child<QRadioButton>(dialog, "rbExternal")->isChecked());
        EXPECT_EQ(Child<QLineEdit>(dialog, "ebSource")->text().toStdString(), File("Logs/Other.log"));
        // Switching back here is what the third opening finds: the dialog again names the
        // contest's own log.
        Child<QRadioButton>(dialog, "rbInternal")->click();
    });
    prepare([&](QWidget* dialog) {
        EXPECT_TRUE(Child<QRadioButton>(dialog, "rbInternal")->isChecked());
        EXPECT_EQ(Child<QLineEdit>(dialog, "ebSource")->text().toStdString(), File("Logs/Test.log"));
    });
}

// ---- the statistics reports

TEST_F(TCaldorBonus, StatisticsOfTheOwnLogWithThePowerMultiplier)
{
    // The fixture opened the contest with low power, so it is closed and opened again for the
    // class under test.
    contest.CLOSECONTESTDATA();
    ASSERT_TRUE(OpenFieldDay("QRP"));  // the demo's QRP multiplier is 2
    // Written after the opening, because OpenFieldDay empties the log file.
    Write("Logs/Test.log", "QSO:1A OPER LEFT 7040 CW 2024-06-22 1805 W1AW 2 A CT N0CALL 12 A EMA\n"
                           "QSO:2A OPER LEFT 14080 RY 2024-06-22 1806 W1AW 2 A CT K1ABC 1 B EMA\n");
    std::string title;
    SetShowModalHookForTests([&](TForm* form) {
        title = form->windowTitle().toStdString();
        if (title != "Statistics Selection Dialog") return UnexpectedForm(form);
        Picture(form, "TfmSelectStatistics-FieldDay");
        // Everything is switched off first, so the report holds the band score alone whatever the
        // dialog has ticked at the start.
        Child<QPushButton>(form, "bnClearAll")->click();
        Child<QCheckBox>(form, "ckbBandScore")->setChecked(true);
        Child<QCheckBox>(form, "ckbViewOnCompletion")->setChecked(false);
        Child<QLineEdit>(form, "ebSaveTo")->setText(QString::fromStdString(File("Logs/Stats.txt")));
        Child<QPushButton>(form, "bnProcess")->click();
        return static_cast<int>(mrCancel);
    });
    namehost::TModuleBuffer<11> b1, b2, b3, b4, b5;
    int32_t code = 0;
    contest.PROCESSMENUITEM("Prepare Statistics", b1, b2, b3, b4, b5, &code);
    SetShowModalHookForTests(nullptr);
    EXPECT_EQ(title, "Statistics Selection Dialog");
    const std::string report = Read("Logs/Stats.txt");
    // One QSO on 40 m in the CW row earns 2 points and one section.
    EXPECT_NE(report.find("   40CW         1         1         2            1\n"), std::string::npos) << report;
    EXPECT_NE(report.find("   20CW         1         1         2            1\n"), std::string::npos)
        << "the digital QSO on the CW row, its section counted again on another band\n" << report;
    // Two QSOs at 2 points make 4, and the multiplier of 2 gives 8.
    EXPECT_NE(report.find("    Final Score = 8\n"), std::string::npos) << "four points times two";
}

TEST_F(TCaldor, AdifExportReadsBack)
{
    ASSERT_TRUE(OpenFieldDay());
    ASSERT_NE(Log({0, 7040, "CW", "2A CT", "2024-06-22 180500", "N0CALL 12A EMA", false}), "");
    // A digital QSO from the second radio, logged as RY, to check that the export renames the
    // mode.
    ASSERT_NE(Log({1, 14080, "RY", "2A CT", "2024-06-22 181000", "VE3XYZ 3F ONE", false}), "");
    TStrings tags;
    const std::string text = ExportAdif(&tags);
    // The twelve items from the frequency on, named by the installation's tag file: a class is one field
    // with its transmitter count, so neither class letter nor received count has a tag of its own.
    EXPECT_EQ(tags, (TStrings{"FREQ", "MODE", "QSO_DATE", "TIME_ON", "STATION_CALLSIGN", "STX_STRING", "", "MY_ARRL_SECT",
                              "CALL", "", "CLASS", "ARRL_SECT"}));
    std::string header;
    const auto records = adiftest::ParseAdif(text, header);
    ASSERT_EQ(records.size(), 2u);
    // "(none)" tells a tag that is absent from one that is present but empty.
    auto field = [](const adiftest::TAdifRecord& r, const std::string& tag) {
        for (const auto& [t, v] : r)
            if (t == tag) return v;
        return std::string("(none)");
    };
    EXPECT_EQ(field(records[0], "CALL"), "N0CALL");
    EXPECT_EQ(field(records[0], "CLASS"), "12A");
    EXPECT_EQ(field(records[0], "STX_STRING"), "2A") << "the class sent";
    // The exchange has no serial number, so none of these three tags may be written.
    for (const char* serial : {"SRX_STRING", "SRX", "STX"}) EXPECT_EQ(field(records[0], serial), "(none)") << serial;
    EXPECT_EQ(field(records[0], "ARRL_SECT"), "EMA");
    EXPECT_EQ(field(records[0], "MY_ARRL_SECT"), "CT");
    EXPECT_EQ(field(records[0], "STATION_CALLSIGN"), "W1AW");
    // RY in the log is exported as RTTY, the mode name ADIF uses.
    EXPECT_EQ(field(records[1], "MODE"), "RTTY");
    EXPECT_EQ(field(records[1], "ARRL_SECT"), "ONE");
    EXPECT_EQ(field(records[1], "CLASS"), "3F");
}

}  // namespace

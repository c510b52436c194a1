// The Elecraft driver's CW message engine (pieces paced by the radio's "TB" replies, with or without
// a panel), direct CW, auto-repeat, voice messages, macros, operator names, the log files the host
// names and the panel and session exports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "devices/brantor/Brantor.h"
#include "interfaces/RadioExports.h"
#include "platform/sys/Event.h"
#include "serialframe/driver/tests/DriverTestSupport.h"
#include "platform/core/tests/HangBound.h"

namespace {
// Files of this run only: another run of the same tests (a second build tree) may share the folder.
std::string ProcessTempPrefix() { return ::testing::TempDir() + "p" + std::to_string(::getpid()) + "_"; }
}  // namespace

namespace {

using brantor::TElecraftRadio;

// Runs the driver through its exported calls, with a pseudo-terminal standing in for the serial
// port and a hand-driven clock for the radio's threads. Most tests call Connect first, then feed
// replies and read back what was sent.
class BrantorMessagesTest : public ::testing::Test, public TDriverTestBase {
protected:
    void SetUp() override { brantor::BrantorModule().ThreadClock = &clock; }
    void TearDown() override {
        // Both radios are disconnected before the clock is taken away, since their threads sleep
        // on it. The clock is a member of the fixture, so the module must not keep its address
        // after the test.
        DISCONNECTRADIO(1);
        DISCONNECTRADIO(2);
        brantor::BrantorModule().ThreadClock = nullptr;
    }
    void Connect(const char* settings = "K3,Brantor,38400,8,1,NONE,X,NRND") {
        ports.Map(5, pty.SlavePath());
        CONNECTRADIO(1, const_cast<char*>(settings), event.Fd(), const_cast<char*>("COM5"));
        // Two sleepers on the manual clock mean that the radio's threads have started and come to
        // rest, so the start-up queries can be drained before a test looks at the output.
        EXPECT_TRUE(clock.WaitForSleepers(2, kHangBoundMs));
        SentBeforeMarker(Radio(), pty);  // the start-up queries
        SETMSGEVENTHANDLES(1, started.Fd(), ended.Fd());
    }
    TElecraftRadio& Radio() { return *brantor::ElecraftRadio(1); }
    // One "TB" reply, and what the radio was sent for it.
    std::string Tb(int count) {
        Feed(Radio(), "TB" + std::to_string(count) + ";");
        return SentBeforeMarker(Radio(), pty);
    }
    int32_t MessageId() {
        // Starts at 7, which is neither a message slot nor the -1 for "nothing being sent", so a
        // call that leaves the variable alone shows up in the checks.
        int32_t id = 7;
        GETMSGID(1, &id);
        return id;
    }

    TManualFrameClock clock;
    TPtyPair pty;
    TEvent started, ended;
};

TEST_F(BrantorMessagesTest, StoredMessagesGoOutInPiecesAsTheBufferEmpties) {
    Connect();
    EXPECT_FALSE(Radio().MoreShown);  // no panel: the engine runs all the same
    struct TCase {
        const char* Name;
        std::string Text;
        std::vector<std::string> Pieces;
    };
    // Up to 20 characters go out whole. A longer text is cut into pieces of at most 19, at a blank
    // if there is one, and that blank is dropped. "CQ CQ TEST DE N0CALL" would already be 20, so
    // the first piece ends at DE, and 25 letters without a blank split into 19 and 6.
    const TCase cases[] = {
        {"two pieces at a word", "CQ CQ TEST DE N0CALL N0CALL TEST", {"KY CQ CQ TEST DE;", "KY N0CALL N0CALL TEST;"}},
        {"twenty characters in one", "CQ TEST N0CALL N0CAL", {"KY CQ TEST N0CALL N0CAL;"}},
        {"a long last word in pieces of 19", "TU ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         {"KY TU;", "KY ABCDEFGHIJKLMNOPQRS;", "KY TUVWXYZ;"}},
        {"no blank at all", std::string(25, 'E'), {"KY " + std::string(19, 'E') + ";", "KY EEEEEE;"}},
    };
    for (const auto& c : cases) {
        SETMSGATINDEX(1, 2, const_cast<char*>(c.Text.c_str()));
        SENDMSGATINDEX(1, 2);
        EXPECT_EQ(MessageId(), 2) << c.Name;
        EXPECT_EQ(Tb(3), "") << c.Name;  // a busy buffer waits
        for (const std::string& piece : c.Pieces) {
            EXPECT_EQ(Tb(0), piece) << c.Name;
            // Each piece signals the start event again, and a successful wait consumes the signal,
            // so this checks one signal per piece.
            EXPECT_TRUE(started.Wait(0)) << c.Name;
        }
        // The message id is cleared as soon as the last piece has been handed over, one empty
        // buffer before the end event.
        EXPECT_EQ(MessageId(), -1) << c.Name;
        EXPECT_FALSE(ended.Wait(0)) << c.Name;
        // The end follows the first empty buffer after the last piece, once.
        EXPECT_EQ(Tb(0), "") << c.Name;
        EXPECT_TRUE(ended.Wait(0)) << c.Name;
        EXPECT_EQ(Tb(0), "") << c.Name;
        EXPECT_FALSE(ended.Wait(0)) << c.Name;
    }
    // Starting another message while one is out stops the radio's CW first.
    SENDMSGATINDEX(1, 2);
    Tb(0);
    SENDMSGATINDEX(1, 3);
    EXPECT_EQ(pty.Receive(3, kHangBoundMs), "RX;");
    // This call also drops a plain stored message, not just a repeating one: the id goes back to
    // -1 and the end event is signalled.
    STOPAUTOREPEATMESSAGE(1);
    EXPECT_EQ(MessageId(), -1);
    EXPECT_TRUE(ended.Wait(0));
    // Slots outside 0 to 5.
    SETMSGATINDEX(1, 6, const_cast<char*>("X"));
    EXPECT_EQ(messages.LastText(), "ERROR:Message index out of bounds=6");
}

TEST_F(BrantorMessagesTest, DirectCwKeepsTheOperatorsMessageOne) {
    Connect();
    SETMSGATINDEX(1, 1, const_cast<char*>("5NN DE"));
    // Direct text is sent under id 1 with its trailing blanks removed, yet slot 1 keeps the text
    // stored by the operator.
    SENDMORSEMESSAGE(1, const_cast<char*>("TU   "));
    EXPECT_EQ(MessageId(), 1);
    EXPECT_EQ(Tb(0), "KY TU;");
    EXPECT_EQ(Radio().GetMessage(1), "5NN DE");
}

TEST_F(BrantorMessagesTest, Kx3DirectTextInPiecesOfThirtySix) {
    Connect("KX3,Brantor,38400,8,1,NONE,X,NRND");
    const std::string text = "CQ CQ CQ DE N0CALL N0CALL N0CALL TEST K";  // 39 characters
    SENDMORSEMESSAGE(1, const_cast<char*>(text.c_str()));
    ASSERT_EQ(text.size(), 39u);
    // The cut is made by length alone, in the middle of a word: the first piece ends in "TES" and
    // the second is "T K". Both go out at once, without waiting for a "TB" reply.
    const std::string pieces = "KY " + text.substr(0, 36) + ";KY " + text.substr(36) + ";";
    EXPECT_EQ(pty.Receive(pieces.size(), kHangBoundMs), pieces);
    EXPECT_EQ(SentBeforeMarker(Radio(), pty), "");
    // On this path "eot" is a command: it stops the sending with "RX;" and is not keyed as text.
    SENDMORSEMESSAGE(1, const_cast<char*>("eot"));
    EXPECT_EQ(pty.Receive(3, kHangBoundMs), "RX;");
}

TEST_F(BrantorMessagesTest, AutoRepeatStartsSlotZeroAgainAfterItsDelay) {
    Connect();
    SENDAUTOREPEATMESSAGE(1, const_cast<char*>(""), const_cast<char*>("CQ TEST  "), 5000);
    // The delay of 5000 is held as 10 counts, one for each 500.
    EXPECT_EQ(Radio().RepeatDelay, 10);
    EXPECT_EQ(Tb(0), "KY CQ TEST;");
    // The ninth empty buffer after the last piece starts it again; the first also ends it.
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Tb(0), "") << i;
    EXPECT_TRUE(ended.Wait(0));
    EXPECT_EQ(Tb(0), "KY CQ TEST;");
    STOPAUTOREPEATMESSAGE(1);
    EXPECT_EQ(pty.Receive(6, kHangBoundMs), "RX;RX;");
    EXPECT_FALSE(Radio().AutoRepeatOn);
    EXPECT_EQ(MessageId(), -1);
    // A K2 takes the first text as a plain message.
    DISCONNECTRADIO(1);
    ports.Map(5, pty.SlavePath());
    CONNECTRADIO(1, const_cast<char*>("K2,Brantor,38400,8,1,NONE,X,NRND"), event.Fd(), const_cast<char*>("COM5"));
    EXPECT_TRUE(clock.WaitForSleepers(2, kHangBoundMs));
    SentBeforeMarker(Radio(), pty);  // the start-up queries
    SENDAUTOREPEATMESSAGE(1, const_cast<char*>("TEST"), const_cast<char*>("CQ"), 5000);
    EXPECT_FALSE(Radio().AutoRepeatOn);
    EXPECT_EQ(Tb(0), "KY TEST;");
}

TEST_F(BrantorMessagesTest, VoiceMessagesAndMacros) {
    Connect();
    // "SendCQ" works before any names are set. The names given below are matched by position and
    // without regard to case: "call" is the third and "THANKS" the fourth.
    SENDVOICEMESSAGE(1, const_cast<char*>("SendCQ"));
    EXPECT_EQ(pty.Receive(6, kHangBoundMs), "SWT21;");
    const std::string names[4] = {"CQ", "Exchange", "Call", "Thanks"};
    Radio().SetVoiceMessageNames(names);
    SENDVOICEMESSAGE(1, const_cast<char*>("call,THANKS,nothing"));
    EXPECT_EQ(pty.Receive(12, kHangBoundMs), "SWT35;SWT39;");
    // An unknown name in the list is reported and skipped; the two before it have already been
    // sent.
    EXPECT_EQ(LastDiagnostic(), "DEBUG:Requested VoiceMsgID=nothing not recognized");
    STOPVOICEMESSAGE(1);
    EXPECT_EQ(pty.Receive(12, kHangBoundMs), "SWH09;SWH09;");
    Radio().Macros = {"MACRO=CQ,KY CQ TEST;", "MACRO=Split,SWT13;FT1;", "broken"};
    int32_t count = -1;
    GETNUMMACROS(1, &count);
    // The count takes in every entry, even "broken", which lacks the MACRO= form.
    EXPECT_EQ(count, 3);
    char name[20] = "x";
    GETMACRONAMEATINDEX(1, 0, name, 19);
    EXPECT_EQ(std::string(name), "CQ");
    // Index 3 is one past the last entry. The name is emptied, so the "CQ" from the call before
    // does not linger.
    GETMACRONAMEATINDEX(1, 3, name, 19);
    EXPECT_EQ(std::string(name), "");
    // The name is found despite the blanks around it and the different case, and everything after
    // the macro's first comma is sent.
    RUNMACRO(1, const_cast<char*>(" split "));
    EXPECT_EQ(pty.Receive(10, kHangBoundMs), "SWT13;FT1;");
    RUNMACRO(1, const_cast<char*>("none"));
    EXPECT_EQ(SentBeforeMarker(Radio(), pty), "");
}

TEST_F(BrantorMessagesTest, NamesAndLogLines) {
    messages.ExpectMessage("Could not write to the log file ", mrOk, 1, true);
    Connect();
    // Despite its name this is a prefix for file names, not a folder: the process id keeps
    // parallel runs apart.
    const std::string dir = ProcessTempPrefix();
    const std::string names = dir + "brantor_names.txt", log = dir + "brantor_log.txt", def = dir + "brantor_default.txt";
    // The logs are appended to, so leftovers from an earlier run would show up in the comparisons
    // at the end.
    std::remove(log.c_str());
    std::remove(def.c_str());
    {
        // The block closes the stream, and so flushes the file, before the radio is told to read
        // it.
        std::ofstream file(names);
        // The entries mix line endings and field counts. Two fields give a name without a
        // membership, and the entry with three fields is not used at all, hence "N/A,N/A" for
        // N0XYZ.
        file << "W1AW,Al,1234,foc\r\nW1AW,Al,99,CWOP\nK1ABC,Bob\nN0XYZ,Three,Fields\n";
    }
    SETNAMESHISTORYFILE(1, const_cast<char*>(names.c_str()));
    SETSHOWMEMBERS(1, 1, 0);
    EXPECT_EQ(Radio().OperatorText("w1aw", 30), "Al,FOC");
    EXPECT_EQ(Radio().OperatorText("K1ABC", 30), "Bob,N/A");
    EXPECT_EQ(Radio().OperatorText("N0XYZ", 30), "N/A,N/A");
    SETNAMESHISTORYFILE(1, const_cast<char*>((dir + "missing.txt").c_str()));
    EXPECT_EQ(LastDiagnostic(), "DEBUG:NamesHistoryFile not found " + dir + "missing.txt");

    SETDEFAULTLOGFILE(1, const_cast<char*>(def.c_str()));
    SETLOGFILE(1, const_cast<char*>(log.c_str()), 0);
    EXPECT_TRUE(Radio().AppendDefaultLog("14025 CW W1AW"));
    EXPECT_TRUE(Radio().AppendLog("14025 CW W1AW"));
    // An ADIF log takes no such line: it stays in the default log, and the operator is told.
    SETLOGFILE(1, const_cast<char*>(log.c_str()), 1);
    EXPECT_TRUE(Radio().AppendDefaultLog("7025 CW K1ABC"));
    EXPECT_FALSE(Radio().AppendLog("7025 CW K1ABC"));
    EXPECT_NE(messages.LastText().find("ADIF"), std::string::npos);
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(read(def), "14025 CW W1AW\n7025 CW K1ABC\n");
    EXPECT_EQ(read(log), "14025 CW W1AW\n");
    // A log that does not open is reported, and the next line tries again.
    SETLOGFILE(1, const_cast<char*>((dir + "no/such/folder/log.txt").c_str()), 0);
    // Empties the recorded messages so that the count below covers the failed open alone.
    messages.Clear();
    EXPECT_FALSE(Radio().AppendLog("x"));
    EXPECT_EQ(messages.Count(), 1u);
    SETLOGFILE(1, const_cast<char*>(log.c_str()), 0);
    EXPECT_TRUE(Radio().AppendLog("3525 CW N0XYZ"));
    std::remove(names.c_str());
    std::remove(log.c_str());
    std::remove(def.c_str());
}

// The full panel and the compact one are the K3's: the host offers them for it only.
TEST_F(BrantorMessagesTest, OnlyTheK3OffersItsPanels) {
    const struct {
        const char* Settings;
        uint8_t More, Small;
    } cases[] = {{"K3,Brantor,38400,8,1,NONE,X,NRND", 1, 1},
                 {"K2,Brantor,4800,8,2,NONE,X,NRND", 0, 0},
                 {"KX3,Brantor,38400,8,1,NONE,X,NRND", 0, 0}};
    for (const auto& c : cases) {
        Connect(c.Settings);
        // Both start at 9, so an answer of 0 can be told from a call that wrote nothing.
        uint8_t more = 9, small = 9;
        SUPPORTSMORECONTROLS(1, &more);
        SUPPORTSSMALLMORECONTROLS(&small);
        EXPECT_EQ(more, c.More) << c.Settings;
        EXPECT_EQ(small, c.Small) << c.Settings;
        uint8_t right = 9;
        SUPPORTSMORECONTROLS(2, &right);
        EXPECT_EQ(right, 0) << "no radio on the right";
        DISCONNECTRADIO(1);
    }
}

TEST_F(BrantorMessagesTest, PanelAndSessionExports) {
    uint8_t supported = 9;
    SUPPORTSSMALLMORECONTROLS(&supported);
    // With no radio connected the call leaves the caller's value alone; the same call after
    // Connect answers 1.
    EXPECT_EQ(supported, 9);
    Connect();
    SUPPORTSSMALLMORECONTROLS(&supported);
    EXPECT_EQ(supported, 1);
    TElecraftRadio& r = Radio();
    SHOWKEYBOARD(1);
    SHOWMSGBUTTONS(1);
    // The codes depend on which parts show together: keyboard and buttons give 3 and 2, and
    // buttons with the log grid give 1 and 1.
    EXPECT_EQ(r.MessageLayoutCode, 3);
    EXPECT_EQ(r.LogLayoutCode, 2);
    HIDEKEYBOARD(1);
    SHOWLOGGRID(1);
    EXPECT_EQ(r.MessageLayoutCode, 1);
    EXPECT_EQ(r.LogLayoutCode, 1);
    SHOWSMALLPANEL(1);
    EXPECT_FALSE(r.HideSmallPanel);
    HIDETITLEBARS(1);
    EXPECT_TRUE(r.TitleBarsChanged);
    EXPECT_FALSE(brantor::FullPanelTitleBar());
    SHOWSMALLMORECONTROLS(1);
    EXPECT_TRUE(r.ShowSmallMoreRequest);
    SETCURRENTCOUNTY(const_cast<char*>("NCCKEE"), const_cast<char*>("New Castle"), const_cast<char*>("November"));
    EXPECT_EQ(r.CountyCode, "NCCKEE");
    EXPECT_EQ(r.CountyName, "New Castle");
    // Month first whatever the locale; a text that does not read keeps the time.
    SETSTARTTIME(const_cast<char*>("10/02/2026 16:00:00"));
    const double start = brantor::SessionTimes().Start;
    SETSTARTTIME(const_cast<char*>("not a time"));
    EXPECT_EQ(static_cast<double>(brantor::SessionTimes().Start), start);
    SETENDTIMES(const_cast<char*>("10/03/2026 16:00:00"), const_cast<char*>("10/04/2026 04:00:00"));
    // Times count in days: the first end is 24 hours after the start, 1.0, and the second 36
    // hours, 1.5.
    EXPECT_NEAR(brantor::SessionTimes().FirstEnd - start, 1.0, 1e-9);
    EXPECT_NEAR(brantor::SessionTimes().SecondEnd - start, 1.5, 1e-9);
    uint8_t voice = 7;
    // 3 names no radio side, so the value stays at 7. Side 2 is valid but has no radio, and the
    // answer is 0.
    SUPPORTSVOICEKEYER(3, &voice);
    EXPECT_EQ(voice, 7);
    SUPPORTSVOICEKEYER(2, &voice);
    EXPECT_EQ(voice, 0);
}

}  // namespace

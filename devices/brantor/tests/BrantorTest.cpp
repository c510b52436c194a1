// The Elecraft driver: settings, the start-up queries and the poll, the reply readers and the
// dispatch into the cached state, the bytes of the CAT commands, the utilities and the records (the
// driver against the emulated radio: tools/radioemu/tests).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <set>

#include "devices/brantor/Brantor.h"
#include "devices/brantor/Brantorutil.h"
#include "interfaces/RadioExports.h"
#include "serialframe/Commport.h"
#include "serialframe/driver/tests/DriverTestSupport.h"
#include "strfcns/Strfcns.h"
#include "platform/core/tests/HangBound.h"

// Counts the allocations of the whole program while a test looks.
namespace {
// Gate for the counter below. It is up only around the measured loop of one test, so allocations
// elsewhere in the program are not counted. Both are atomic because operator new can be entered
// from any thread.
std::atomic<bool> countingAllocations{false};
std::atomic<long> allocations{0};
}  // namespace

// Replaces the global operator for the whole test program. A request for zero bytes is turned into
// one byte, since malloc(0) may return null, which would then be taken for exhausted memory and
// thrown as bad_alloc.
void* operator new(std::size_t size) {
    if (countingAllocations) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The memory comes from malloc, so both the plain and the sized form have to hand it back with
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using brantor::TElecraftRadio;
using brantor::TReplyKind;

// Builds a radio from its settings text alone, without CONNECTRADIO, for tests that need no port.
std::unique_ptr<TElecraftRadio> MakeRadio(const char* settings) {
    return std::make_unique<TElecraftRadio>(TElecraftRadio::ReadSettings(settings));
}

// Tests of a connected driver. The still clock is installed before a test can connect. TearDown
// disconnects both sides before it takes the clock away, because the driver's threads wait on that
// clock and it dies with the fixture.
class BrantorTest : public ::testing::Test, public TDriverTestBase {
protected:
    void SetUp() override { brantor::BrantorModule().ThreadClock = &clock; }
    void TearDown() override {
        DISCONNECTRADIO(1);
        DISCONNECTRADIO(2);
        brantor::BrantorModule().ThreadClock = nullptr;
    }
    // A side on a pseudo-terminal; the threads' clock stands still, so only what the test calls goes out.
    std::string Connect(int side, int32_t eventFd, const char* settings = "K3,Brantor,38400,8,1,NONE,X,NRND") {
        // COM5 must lead to the pseudo-terminal before CONNECTRADIO opens it.
        ports.Map(5, pty.SlavePath());
        CONNECTRADIO(side, const_cast<char*>(settings), eventFd, const_cast<char*>("COM5"));
        // Both threads wait on the still clock: the poller's call as it started is behind us.
        EXPECT_TRUE(clock.WaitForSleepers(2, kHangBoundMs));
        // Returning the start-up bytes also drains them, so the next Sent() of a test begins with
        // what the test itself caused.
        return Sent(side);
    }
    // Dereferences the module's entry for the side, so the side has to be connected first.
    TElecraftRadio& Radio(int side = 1) { return static_cast<TElecraftRadio&>(*brantor::BrantorModule().Radio(side)); }
    // What the side's driver wrote up to now ("" is nothing written).
    std::string Sent(int side = 1) { return SentBeforeMarker(Radio(side), pty); }

    TManualFrameClock clock;
    TPtyPair pty;
};

// ---- settings ----

TEST(BrantorSettings, ModelPortAndLineControlFromTheSettingsText) {
    struct TCase {
        const char* Settings;
        int Model;
        std::string Name, Picture, Manual;
        int Baud;
        uint8_t StopBits, Parity;
        bool Rts, Dtr;
    };
    // The stop bits are codes: 1 reads as 0, 1.5 as 1 and 2 as 2. The first row expects code 2 at
    // 4800 baud although its text says 1. Parity runs NONE 0, ODD 1, EVEN 2, MARK 3. In the last
    // field P before R or D turns that line off and N leaves it on, in either letter case; without
    // the field both are on.
    const TCase cases[] = {
        {"K3,driver,4800,8,1,NONE", 1, "K3", "K3_Large.bmp", "K3.pdf", 4800, 2, 0, true, true},
        {"kx3,Brantor.dll,38400,8,1,ODD,0,NRPD", 2, "KX3", "KX3_Large.bmp", "KX3.pdf", 38400, 0, 1, true, false},
        {"K2,Brantor.dll,9600,8,2,EVEN,0,prpd", 0, "K2", "K2.bmp", "K2.pdf", 9600, 2, 2, false, false},
        {"K4,Brantor.dll,9600,8,1.5,MARK,0,PRND", -1, "Unrecognized", "", "", 9600, 1, 3, false, true},
    };
    for (const TCase& c : cases) {
        auto radio = MakeRadio(c.Settings);
        EXPECT_EQ(radio->Model, c.Model) << c.Settings;
        EXPECT_EQ(radio->ModelName(), c.Name) << c.Settings;
        EXPECT_EQ(radio->PictureFile(), c.Picture) << c.Settings;
        EXPECT_EQ(radio->ManualFile(), c.Manual) << c.Settings;
        EXPECT_EQ(radio->Baud, c.Baud) << c.Settings;
        EXPECT_EQ(radio->StopBits, c.StopBits) << c.Settings;
        EXPECT_EQ(radio->Parity, c.Parity) << c.Settings;
        EXPECT_EQ(radio->RtsOn, c.Rts) << c.Settings;
        EXPECT_EQ(radio->DtrOn, c.Dtr) << c.Settings;
        EXPECT_EQ(radio->ModeIndex.load(), 4) << "LSB until the radio reports";
    }
}

TEST(BrantorSettings, EveryDemoRadioLineNamesAKnownModel) {
    const auto lines = DemoRadioSettings("Brantor.dll");
    EXPECT_EQ(lines.size(), 3u);
    for (const std::string& settings : lines) EXPECT_NE(MakeRadio(settings.c_str())->ModelName(), "Unrecognized");
}

// ---- connecting, start-up queries, poll ----

TEST_F(BrantorTest, ConnectBytesOfEachModelInFakeTime) {
    // Compared with the right radio's string further down, the part from ID; to IC; is what the
    // host's event adds; MN255; closes both. The three models get the same bytes.
    const std::string withEvent = "\rPS;AI1;AI;MD;FA;OM;RVM;RVD;RVA;RVR;RVF;ID;RX;FB;FR;RT;XT;K31;K3;LK0;SWT11;LK0;SWT11;"
                                  "DS;IC;MN255;";
    for (const char* model : {"K2", "K3", "KX3"}) {
        // Pauses pile up over connections, so they are cleared to let front, back and the count
        // speak of this model's start-up only.
        ClearPauses();
        const std::string settings = std::string(model) + ",Brantor.dll,38400,8,1,NONE,0,NRND";
        EXPECT_EQ(Connect(1, event.Fd(), settings.c_str()), withEvent) << model;
        const auto p = Pauses();
        // Asserted rather than expected, because front() and back() of an empty list are
        // undefined.
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(p.front(), 2000) << "the left radio's wait";
        EXPECT_EQ(p.back(), 0);
        EXPECT_EQ(std::count(p.begin(), p.end(), 500), 1);
        EXPECT_EQ(Radio().LockState.load(), 0);
        DISCONNECTRADIO(1);
        const std::string closing = "RT0;XT0;FT0;LN0;";  // the last a closed port takes
        // Read by length, as Sent() goes through the side's radio, which has just been
        // disconnected. It also empties the terminal, or these bytes would stand before the next
        // model's start-up queries.
        EXPECT_EQ(pty.Receive(closing.size(), kHangBoundMs), closing) << model;
    }
    // The right radio waits a second; without the host's event only the first two groups go out.
    ClearPauses();
    EXPECT_EQ(Connect(2, -1), "\rPS;AI1;AI;MD;FA;OM;RVM;RVD;RVA;RVR;RVF;MN255;");
    EXPECT_EQ(Pauses().front(), 1000);
    Radio(2).Poll();
    EXPECT_EQ(Sent(2), "") << "no poll without the host's event";
}

TEST_F(BrantorTest, PollGroupsPerTick) {
    Connect(1, event.Fd());
    const std::string fast = "IF;FB;DB;IC;TQ;TB;CP;RT;XT;";
    const std::string slow = "DS;LK;MD;FW;AG;RG;KS;PC;SM;MG;NL;ML;OM;";
    // Runs one poll on the test's own thread and waits for exactly the expected number of bytes. A
    // surplus is not lost: it would turn up at the head of the next tick and fail that comparison.
    auto tick = [&](size_t bytes) {
        Radio().Poll();
        return pty.Receive(bytes, kHangBoundMs);
    };
    EXPECT_EQ(tick(fast.size() + slow.size()), fast + slow) << "the first tick sends both groups";
    // Ticks 2 to 21 carry the fast group alone, so the slow group, sent on tick 1, is due again on
    // tick 22, the one checked after the options arrive.
    for (int n = 2; n <= 21; ++n) EXPECT_EQ(tick(fast.size()), fast) << "tick " << n;
    // Options with a sub receiver: its gains are polled; options known: no more "OM;".
    Feed(Radio(), "OM AP---S----D-;");
    EXPECT_TRUE(Radio().SubReceiver.load());
    EXPECT_TRUE(Radio().VoiceKeyerPresent.load());
    // The fast group still leads. In the slow group AG$; and RG$; are put in between AG; and RG;,
    // and the closing OM; is gone.
    const std::string withSub = fast + "DS;LK;MD;FW;AG;AG$;RG$;RG;KS;PC;SM;MG;NL;ML;";
    EXPECT_EQ(tick(withSub.size()), withSub);
    // Terminal mode: the poll is silent.
    Radio().SetTerminalMode(true);
    Radio().Poll();
    EXPECT_EQ(Sent(), "");
}

TEST_F(BrantorTest, AHeldPortShowsTheMessageAndCommandsGoNowhere) {
    TCommPort holder;
    ports.Map(5, pty.SlavePath());
    holder.SetPort("COM5");
    holder.SetBaudRate(38400);
    holder.SetByteSize(8);
    // The holder has to own the port before CONNECTRADIO tries it, which is what makes the
    // driver's open fail.
    holder.Open();
    CONNECTRADIO(1, const_cast<char*>("K3,Brantor.dll,38400,8,1,NONE,0,NRND"), event.Fd(), const_cast<char*>("COM5"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Error opening comm port. Port already in use?"});
    CHANGEMODE(1, 3);
    // The marker is written through the holder, whose port is the open one. Bytes of the refused
    // driver would appear in front of it.
    EXPECT_EQ(SentBeforeMarker(holder, pty), "");
    char info[40];
    // The text is cut at the length passed in: "COM5, 38400 Baud, 8 " is exactly 20 characters,
    // and the larger buffer leaves room for the terminator.
    PORTINFO(1, info, 20);
    EXPECT_STREQ(info, "COM5, 38400 Baud, 8 ");
}

// ---- reply reader and dispatch ----

TEST(BrantorReplies, ReplyStreamTable) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Chunks;
        std::vector<std::string> Replies;  // dispatched replies, as their text
    };
    // 123 characters with code and semicolon, more than the reader takes for one reply.
    const std::string overlong = "DS" + std::string(120, '1') + ";";
    // Each row shows how the reader finds its place again. In "AXFA00007000000;" the unknown AX is
    // dropped and FA is still recognised straight after it, without a semicolon between them. In
    // "DS$AB;" the dollar counts as ordinary data, because DS has no sub receiver kind as AG has.
    const TCase cases[] = {
        {"one reply", {"FA00014025000;"}, {"FA00014025000;"}},
        {"sub receiver variant", {"AG$050;"}, {"AG$050;"}},
        {"split across chunks", {"FA000140", "25000;"}, {"FA00014025000;"}},
        {"unknown code dropped", {"XX;"}, {}},
        {"unknown then known", {"AXFA00007000000;"}, {"FA00007000000;"}},
        {"dollar without a variant", {"DS$AB;"}, {"DS$AB;"}},
        {"overlong dropped, the next one read", {overlong, "MD3;"}, {"MD3;"}},
        {"garbage between replies", {"\x01\xff" "KY;", "\r\nRT1;"}, {"KY;", "RT1;"}},
        {"knob line in normal mode", {"B1: FA00014025000;"}, {"FA00014025000;"}},
        {"several in one chunk", {"MD3;FA00007030000;FT1;"}, {"MD3;", "FA00007030000;", "FT1;"}},
    };
    for (const TCase& c : cases) {
        // One reader serves all chunks of a case, so a reply cut in two is put together from its
        // kept state.
        brantor::TReplyReader reader;
        std::vector<std::string> got;
        for (const std::string& chunk : c.Chunks)
            for (unsigned char b : chunk)
                if (reader.Feed(b)) {
                    // Feed returns true on the byte that completes a reply. The text has to be
                    // taken before Reset, which makes the reader ready for the next one.
                    got.push_back(reader.Text());
                    reader.Reset();
                }
        EXPECT_EQ(got, c.Replies) << c.Name;
    }
    // This reader is left without a Reset, so that the kind and the characters of the finished
    // reply can still be examined.
    brantor::TReplyReader reader;
    for (unsigned char b : std::string("AG$050;"))
        if (reader.Feed(b)) break;
    EXPECT_EQ(reader.Kind(), TReplyKind::AGS);
    EXPECT_EQ(reader.At(2), '$');
    EXPECT_EQ(reader.At(60), ';') << "past the reply the buffer holds ';'";
}

TEST(BrantorReplies, TerminalLinesFillTheKnobSlots) {
    brantor::TTerminalReader t;
    // A line feed ends each line, and the label before the colon chooses the slot. Of "two words"
    // only the first word is kept. FCW is fetched with (false, true) and CC with (true, false).
    for (unsigned char b : std::string("B3: FA00014025000;\r\nB4: two words\nFCW: UP5;\nCC: DN1;\nBaud: 38400\n"))
        t.Feed(b);
    EXPECT_EQ(t.ButtonText(3), "FA00014025000;\r") << "a return before the line feed stays";
    EXPECT_EQ(t.ButtonText(4), "two");
    EXPECT_EQ(t.KnobText(false, true), "UP5;");
    EXPECT_EQ(t.KnobText(true, false), "DN1;");
    EXPECT_EQ(t.BaudText(), "38400");
    // The line feed also ends the discarding: slot 5 stays empty, and the B6 line right behind the
    // overlong one is read normally.
    for (unsigned char b : "B5: " + std::string(150, 'x') + "\nB6: ok\n") t.Feed(b);
    EXPECT_EQ(t.ButtonText(5), "") << "an overlong line is dropped";
    EXPECT_EQ(t.ButtonText(6), "ok");
}

// Tests of the decoding alone: no port is opened and replies are fed straight into the radio. The
// host's event is therefore set by hand, since no CONNECTRADIO passes it in.
class BrantorDispatchTest : public ::testing::Test, public TDriverTestBase {
protected:
    void SetUp() override {
        radio = MakeRadio("K3,Brantor.dll,38400,8,1,NONE,0");
        radio->Event = event.Fd();
    }
    // Does not block, and takes the signal with it: a second call returns false until another
    // reply signals. Tests use this to clear an old signal before they look for a new one.
    bool Signalled() { return event.Wait(0); }
    std::unique_ptr<TElecraftRadio> radio;
};

TEST_F(BrantorDispatchTest, DecodedValuesOfTheMainReplies) {
    // After the 11 digit frequency and five blanks come the sign and four digits of the offset
    // (-0100), then RIT on (1) and XIT off (0). RIT and XIT share the one offset, so both read
    // -100.
    Feed(*radio, "IF00014025000     -010010 00030000001 ;");
    EXPECT_TRUE(Signalled());
    EXPECT_EQ(radio->Frequency.load(), 14025000);
    EXPECT_EQ(radio->VfoA.load(), 14025000);
    EXPECT_EQ(radio->RitOffset.load(), -100);
    EXPECT_EQ(radio->XitOffset.load(), -100);
    EXPECT_TRUE(radio->RitOn.load());
    EXPECT_FALSE(radio->XitOn.load());
    EXPECT_FALSE(radio->Split.load());
    EXPECT_EQ(radio->ModeIndex.load(), 3) << "the mode digit of the IF report";
    // The digit of the reply is not the cached index: digit 5 becomes index 1. This also moves the
    // mode away from 3, so that the MD3; below has something to change.
    Feed(*radio, "MD5;");
    EXPECT_EQ(radio->ModeIndex.load(), 1);
    Feed(*radio, "MD3;");
    EXPECT_TRUE(Signalled());
    EXPECT_EQ(radio->ModeIndex.load(), 3);
    EXPECT_EQ(radio->VfoAMode.load(), 3);
    // An unknown digit still signals the host, although the cached mode stays as it was.
    Feed(*radio, "MD8;");
    EXPECT_TRUE(Signalled());
    EXPECT_EQ(radio->ModeIndex.load(), 3) << "an unknown mode digit leaves the mode";
    // Frequency follows VFO A here: an FB report changes VfoB alone, the FA report after it moves
    // Frequency.
    Feed(*radio, "FB00007030000;");
    EXPECT_EQ(radio->VfoB.load(), 7030000);
    EXPECT_EQ(radio->Frequency.load(), 14025000);
    Feed(*radio, "FA00021025000;");
    EXPECT_EQ(radio->Frequency.load(), 21025000);
    Feed(*radio, "ID017;");
    EXPECT_EQ(radio->RadioIdText, "K3");
    Feed(*radio, "ID018;");
    EXPECT_EQ(radio->RadioIdText, "Unknown");
    // Fields that are no numbers: only the time of the reply.
    (void)Signalled();
    // FA has ten digits instead of eleven, FB has a letter among its digits, and IF has one in its
    // offset. The frequency inside that IF is well formed, yet Frequency keeps 21025000: a reply
    // with one bad field is refused as a whole.
    for (const char* bad : {"FA0001402500;", "FB0000703x000;", "IF00014025000     -01x010 00030000001 ;"}) {
        Feed(*radio, bad);
        EXPECT_FALSE(Signalled()) << bad;
    }
    EXPECT_EQ(radio->Frequency.load(), 21025000);
    EXPECT_EQ(radio->VfoB.load(), 7030000);
    // Gains, clamped percentages, delay, bandwidth.
    struct TValue {
        const char* Reply;
        std::function<int()> Read;
        int Expected;
    };
    // The percentages fit a full scale of 250: 128 gives 51, and 255 would give 102 and is held at
    // 100. A bad gain text sets the raw value to 0, unlike a bad frequency, which leaves the old
    // one. The semi break-in delay counts in steps of 50 ms, so 0003 is 150.
    const TValue values[] = {
        {"AG255;", [&] { return radio->AfGainPercent.load(); }, 100},
        {"AG128;", [&] { return radio->AfGainPercent.load(); }, 51},
        {"AG2x5;", [&] { return radio->AfGainRaw.load(); }, 0},
        {"RG250;", [&] { return radio->RfGainPercent.load(); }, 100},
        {"SD0003;", [&] { return radio->SemiBreakInMs.load(); }, 150},
        {"KS028;", [&] { return radio->KeyerSpeed.load(); }, 28},
        {"PC050;", [&] { return radio->OutputPower.load(); }, 50},
        {"FT1;", [&] { return int(radio->Split.load()); }, 1},
        {"LK1;", [&] { return radio->LockState.load(); }, 1},
        {"AI2;", [&] { return radio->AutoInfoMode.load(); }, 2},
    };
    for (const TValue& v : values) {
        Feed(*radio, v.Reply);
        EXPECT_EQ(v.Read(), v.Expected) << v.Reply;
    }
    // The reply counts in tens of hertz: 0240 becomes the text 2400.
    Feed(*radio, "FW0240;");
    EXPECT_EQ(radio->FilterBandwidth, "2400");
}

TEST_F(BrantorDispatchTest, TheEventFollowsExactlyTwelveKinds) {
    const std::set<std::string> signalling = {"AI", "CP", "FA", "FB", "FT", "ID", "IF", "KS", "KY", "MD", "RT", "XT"};
    int kinds = 0;
    // Kind 0 is skipped and Count is the end mark, so a kind added to the enumeration is tried
    // here without further work.
    for (int k = 1; k < static_cast<int>(TReplyKind::Count); ++k) {
        const std::string name = brantor::ReplyKindName(static_cast<TReplyKind>(k));
        // IF needs its whole layout, because a malformed report raises no signal. Eleven zeros
        // will do for the others, FA and FB among them.
        std::string reply = name + (name == "IF" ? "00014025000     +000000 00030000001 " : "00000000000") + ";";
        (void)Signalled();
        Feed(*radio, reply);
        EXPECT_EQ(Signalled(), signalling.count(name) == 1) << reply;
        ++kinds;
    }
    // Fails when a kind is added or removed, so that somebody decides whether it belongs in the
    // signalling set.
    EXPECT_EQ(kinds, 55);
}

TEST_F(BrantorDispatchTest, TheFrequentRepliesAllocateNothing) {
    std::string stream = "FA00014025000;FB00007030000;IF00014025000     -010010 00030000001 ;MD3;TB000;SM0012;";
    Feed(*radio, stream);  // the first round settles what the cache holds
    // The gate goes up before the counter is zeroed, so whatever slips in between is wiped out.
    countingAllocations = true;
    allocations = 0;
    // Passes the string's own buffer to Receive, so the loop itself allocates nothing that would
    // be counted.
    for (int i = 0; i < 100; ++i) radio->Receive(reinterpret_cast<unsigned char*>(stream.data()), static_cast<int>(stream.size()));
    // Lowered before the checks, as the test framework may allocate in them.
    countingAllocations = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(radio->Frequency.load(), 14025000);
}

// The silence is counted from the very moment of connecting or of leaving the accessory's terminal,
// never from the whole second before it: a count never runs ahead of the time that passed.
TEST_F(BrantorDispatchTest, SilenceCountsFromTheMomentItBegan) {
    const TDateTime before = NowUtc();
    auto fresh = MakeRadio("K3,Brantor.dll,38400,8,1,NONE,0");
    EXPECT_GE(fresh->LastReply.load(), before);
    fresh->SetTerminalMode(true);
    const TDateTime released = NowUtc();
    fresh->SetTerminalMode(false);
    EXPECT_GE(fresh->LastReply.load(), released);
}

TEST_F(BrantorDispatchTest, SecondsSinceTheLastReplyCountFullDays) {
    // One unit of TDateTime is a day, so a difference of 1.0 must give 86400 seconds and not wrap
    // round to 0.
    radio->LastReply = NowUtc() - 1.0;
    EXPECT_EQ(radio->SecondsSinceLastReply(), 86400);
    Feed(*radio, "BG05;");
    EXPECT_EQ(radio->SecondsSinceLastReply(), 0);
}

// ---- CAT commands ----

TEST_F(BrantorTest, CommandBytes) {
    Connect(1, event.Fd());
    struct TCase {
        const char* Name;
        std::function<void()> Call;
        std::string Bytes;
    };
    // The rows run in order on one radio. A refused value sends nothing, so the read behind it
    // supplies the only bytes. SetRitOffset takes the size and a flag for plus: (120, false) gives
    // -0120. A delay of 150 ms is sent as 150 / 50 = 3. In the command list the empty piece
    // between two semicolons is skipped, the 43 character KY piece is left out, and the last MD3
    // gets the semicolon it lacks.
    const TCase cases[] = {
        {"frequency at the top", [] { CHANGEFREQUENCY(1, 54000000); }, "FA00054000000;FA;"},
        {"refused frequencies, then a read", [] { CHANGEFREQUENCY(1, 54000001); CHANGEFREQUENCY(1, -1); READFREQUENCY(1); }, "FA;"},
        {"mode DATA", [] { CHANGEMODE(1, 2); }, "MD6;MD;"},
        {"mode FSR", [] { CHANGEMODE(1, 7); }, "MD9;MD;"},
        {"mode past the list, then a read", [] { CHANGEMODE(1, 8); READMODE(1); }, "MD;"},
        {"RIT", [] { SETRITSTATUS(1, 1); READRITSTATUS(1); MOVERITFREQUP(1); MOVERITFREQDOWN(1); }, "RT1;RT;RU;RD;"},
        {"XIT", [] { SETXITSTATUS(1, 0); READXITSTATUS(1); }, "XT0;XT;"},
        {"RF gain clamped up", [this] { Radio().RfGainRaw = 250; MOVERFGAINUP(1); }, "RG255;"},
        {"RF gain clamped down", [this] { Radio().RfGainRaw = 10; MOVERFGAINDOWN(1); }, "RG000;"},
        {"AF gain at the top", [this] { Radio().AfGainRaw = 255; CHANGEAFGAIN(1, 1); }, "AG255;"},
        {"AF gain down", [this] { Radio().AfGainRaw = 0; CHANGEAFGAIN(1, 0); }, "AG000;"},
        {"keyer speed clamps", [this] { Radio().SetKeyerSpeed(5); Radio().SetKeyerSpeed(60); }, "KS010;KS050;"},
        {"keyer speed value", [this] { Radio().SetKeyerSpeedValue(28); }, "KS028;"},
        {"RIT offset", [this] { Radio().SetRitOffset(120, false); Radio().SetRitOffset(35, true); }, "RO-0120;RO+0035;"},
        {"semi break-in", [this] { Radio().SetSemiBreakInDelay(150); }, "SD0003;"},
        {"memory channel", [this] { Radio().RecallMemoryChannel(5); }, "MC005;"},
        {"power, negative as zeros", [this] { Radio().SetPower(100); Radio().SetPower(-5); }, "PC100;PC000;"},
        {"keypad", [this] { Radio().SendKeypadKey("."); Radio().SendKeypadKey("9"); Radio().SendKeypadKey("x"); }, "SWT44;SWT34;"},
        {"switches", [this] { Radio().SendSwitch(false, "40"); Radio().SendSwitch(true, "27"); }, "SWT40;SWH27;"},
        {"other VFO", [this] { Radio().SetOtherVfoFrequency(7025000); }, "FB00007025000;"},
        {"turn off", [] { TURNOFFRADIO(1); }, "PS0;"},
        {"command list, an overlong piece left out",
         [this] { Radio().SendCommandList("SWT11;;FA00007025000;KY " + std::string(40, 'E') + ";MD3"); },
         "SWT11;FA00007025000;MD3;"},
        {"AGC from slow", [this] { Radio().AgcOn = true; Radio().AgcFast = false; Radio().AdvanceAgc(); }, "K22;GT0021;K31;K3;"},
        {"AGC from fast", [this] { Radio().AgcOn = true; Radio().AgcFast = true; Radio().AdvanceAgc(); }, "K22;GT004;SWH27;K31;K3;"},
    };
    for (const auto& c : cases) {
        c.Call();
        // Sent() takes the bytes out, so each row is compared with its own output only.
        EXPECT_EQ(Sent(), c.Bytes) << c.Name;
    }
    // Clearing the RIT offset needs RIT on.
    Radio().RitOn = false;
    CLEARRITFREQ(1);
    EXPECT_EQ(Sent(), "");
    Radio().RitOn = true;
    Radio().RitOffset = 50;
    CLEARRITFREQ(1);
    EXPECT_EQ(Sent(), "RC;");
    // The cached offset goes to 0 with the command itself; no reply has been fed.
    EXPECT_EQ(Radio().RitOffset.load(), 0);
}

TEST_F(BrantorTest, TuningStepsAndFrequencyTexts) {
    Connect(1, event.Fd());
    struct TStep {
        int Step;
        bool VfoB, Up;
        std::string Bytes;
    };
    Radio().VfoA = 14000000;
    Radio().VfoB = 7000000;
    // The digit sent is a code for the step and does not rise with its size: 200 Hz is 9 while
    // 5000 Hz is 7. A B before the digit addresses VFO B.
    for (const TStep& s : {TStep{1000, false, true, "UP4;"}, TStep{150, false, true, "UP8;"}, TStep{1, false, false, "DN0;"},
                           TStep{200, true, true, "UPB9;"}, TStep{5000, true, false, "DNB7;"}}) {
        Radio().SetTuningStep(s.Step);
        Radio().StepVfo(s.VfoB, s.Up);
        EXPECT_EQ(pty.Receive(s.Bytes.size(), kHangBoundMs), s.Bytes) << s.Step;
    }
    // StepVfo moves the cached frequency at once, without waiting for a report: A ends at 14001149
    // and B at 6995200.
    EXPECT_EQ(Radio().VfoA.load(), 14000000 + 1000 + 150 - 1);
    EXPECT_EQ(Radio().VfoB.load(), 7000000 + 200 - 5000);
    Radio().SetVfoAFromText("14.025.500");
    EXPECT_EQ(Sent(), "FA00014025500;FA;");
    Radio().SetVfoAFromText("14025");
    EXPECT_EQ(Sent(), "FA00014025000;FA;");
    Radio().SetVfoAFromText("70.5");  // 70.5 MHz is beyond the radio: the previous request again
    EXPECT_EQ(Sent(), "FA00014025000;FA;");
    // Setting VFO B sends no read behind it, unlike VFO A, which is asked back with FA;.
    Radio().SetVfoBFromText("7.025");
    EXPECT_EQ(Sent(), "FB00007025000;");
}

TEST_F(BrantorTest, AModeTheRadioRefusesIsSentAtMostThreeTimesMore) {
    Connect(1, event.Fd());
    // The mode is looked after only on request, so this has to be on before the band changes
    // below.
    Radio().MaintainMode = true;
    Feed(Radio(), "FA00007030000;MD2;");  // 40 m in USB
    // Throws away whatever the two replies made the driver send, so the next comparison holds the
    // frequency change alone.
    Sent();
    EXPECT_TRUE(Radio().SetActiveVfoFrequency(3550000));
    EXPECT_EQ(Sent(), "FA00003550000;FA;");
    EXPECT_TRUE(Radio().PendingModeSet.load());
    EXPECT_EQ(Radio().PendingMode.load(), 4) << "LSB below 20 m";
    // The radio reports the new frequency six times but never the wanted mode. Three rounds of
    // MD1;MD; go out, then the pending flag drops; the surplus reports show that no fourth
    // follows.
    for (int i = 0; i < 6; ++i) Feed(Radio(), "FA00003550000;");
    EXPECT_EQ(Sent(), "MD1;MD;MD1;MD;MD1;MD;");
    EXPECT_FALSE(Radio().PendingModeSet.load());
    // Within the band nothing is pending; a mode that arrives settles it.
    EXPECT_TRUE(Radio().SetActiveVfoFrequency(3560000));
    EXPECT_FALSE(Radio().PendingModeSet.load());
    Feed(Radio(), "MD3;");
    // From 80 m to 20 m is a change of band, so a mode becomes pending again, this time the CW
    // just reported.
    EXPECT_TRUE(Radio().SetActiveVfoFrequency(14200000));
    EXPECT_EQ(Radio().PendingMode.load(), 3) << "CW stays CW";
    Feed(Radio(), "MD3;");
    EXPECT_FALSE(Radio().PendingModeSet.load());
    // Blanks and letter case are ignored. DATA gives 4, the index of LSB, and not the index 2 that
    // CHANGEMODE uses for it.
    EXPECT_EQ(TElecraftRadio::ModeFromText(" usb "), 5);
    EXPECT_EQ(TElecraftRadio::ModeFromText("DATA"), 4);
}

// ---- utilities ----

TEST(BrantorUtilities, TextsAndNumbers) {
    struct TFreq {
        const char* Text;
        std::optional<int64_t> Hz;
    };
    // The dots and the size decide the unit. Two dots mean hertz; without a dot 7025 is read as
    // kilohertz and 14025000 as hertz, with leading zeros left out of account. With one dot
    // 14.0255 is megahertz and 14025.5 kilohertz. Text without a number gives nullopt, not 0.
    for (const TFreq& f : {TFreq{"14.045.000", 14045000}, TFreq{"7025", 7025000}, TFreq{"0014045", 14045000},
                           TFreq{"1.8", 1800000}, TFreq{"14.0255", 14025500}, TFreq{"14025.5", 14025500},
                           TFreq{"14025000", 14025000}, TFreq{"abc", std::nullopt}, TFreq{"", std::nullopt}})
        EXPECT_EQ(brantor::FrequencyTextToHz(f.Text), f.Hz) << f.Text;
    EXPECT_EQ(brantor::FormatFrequencyHz(7025000), "7.025.000");
    EXPECT_EQ(brantor::FormatFrequencyHz(14000050), "14.000.050");
    EXPECT_EQ(brantor::BandOffset(14025000), 25000);
    // A frequency outside the bands has no lower edge to subtract and comes back unchanged.
    EXPECT_EQ(brantor::BandOffset(15000000), 15000000);
    // The high bit stands for a decimal point, shown in front of the character, and W is drawn as
    // I.
    EXPECT_EQ(brantor::DisplayCharacter('W' | 0x80), ".I");
    EXPECT_EQ(brantor::DisplayCharacter('@'), " ");
    EXPECT_EQ(brantor::DisplayCharacter('A'), "A");
    int last = 0;
    EXPECT_EQ(brantor::SplitLastDigit(1234, last), 123);
    EXPECT_EQ(last, 4);
    // Five characters and the terminator: the length given to SafeStrCopy does not count the
    // terminator.
    char buffer[6];
    brantor::SafeStrCopy(buffer, "ABCDEFGH", 5);
    EXPECT_STREQ(buffer, "ABCDE");
    // After 2 m the list wraps round to 160 m; 30 m is not in it and gives 0.
    EXPECT_EQ(strfcns::NextContestBand(2, true), 160);
    EXPECT_EQ(strfcns::NextContestBand(30, true), 0);
    EXPECT_EQ(strfcns::BandLowEdgeHz(20), 14000000);
    // The replacement clock holds for the whole program, so it has to be removed again or later
    // tests would see a fixed time.
    brantor::SetUtcClockForTests([] { return TDateTime(46000.25); });
    EXPECT_EQ(static_cast<double>(brantor::UtcNow()), 46000.25);
    brantor::SetUtcClockForTests(nullptr);
}

// ---- records ----

TEST(BrantorRecords, TextFormsAndDefaults) {
    // With its third field missing the line is dropped as a whole: even the control name that was
    // there stays empty.
    const auto tab = brantor::TTabStop::FromLine("TAB=ebK3Power,Power");
    EXPECT_EQ(tab.ControlName, "");
    EXPECT_EQ(tab.Order, -1);
    const auto full = brantor::TTabStop::FromLine("TAB=ebK3AFGain,Main AF Gain,3");
    EXPECT_EQ(full.Text(), "ebK3AFGain,Main AF Gain,3");
    EXPECT_TRUE(full.MatchesCaption("main af gain"));

    auto memory = brantor::TQuickMemory::FromLine("QMEM=01,40m,7025,7030,cw,2");
    EXPECT_EQ(memory.ModeDigit(), '3');
    EXPECT_EQ(memory.AntennaDigit(), '2');
    EXPECT_EQ(memory.Text(), "01,40m,7025,7030,cw,2");
    EXPECT_EQ(memory.DisplayText(), "40m 7025 7030 cw Ant 2");
    memory.Mode = "RTTY";
    EXPECT_EQ(memory.ModeDigit(), '3');
    memory.Mode = "data-rev";
    EXPECT_EQ(memory.ModeDigit(), '9');
    const auto fallback = brantor::TQuickMemory::FromLine("QMEM=01,40m");
    EXPECT_EQ(fallback.Text(), "0,N/A,0,0,CW,1");
    // Typed fields are cut to size, the number to 2 characters and the label to 5. A blank
    // frequency becomes 0 and an empty antenna 1.
    const auto typed = brantor::TQuickMemory::FromControls({"123", "LONGLABEL", " ", "7030", "USB", ""});
    EXPECT_EQ(typed.Text(), "12,LONGL,0,7030,USB,1");

    const auto power = brantor::TPrefPower::FromLine("PREFPWR=2,cw,75");
    EXPECT_TRUE(power.Matches(2, "CW"));
    EXPECT_FALSE(power.Matches(1, "CW"));
    EXPECT_EQ(brantor::TPrefPower::FromLine("PREFPWR=2").Text(), "1,LSB,0");

    // After the name come the legal edges and then three pairs of low and high. SetLimits takes
    // the same order without the name and pulls each pair inside the legal edges. Segments are
    // asked for by mode index, and 3 and 6 both lead to the CW pair.
    brantor::TRadioBand band({"40M", "7000", "7300", "7000", "7125", "7125", "7300", "7040", "7100"});
    band.SetLimits({"7000", "7300", "6900", "7400", "7125", "7300", "x", "7100"});
    EXPECT_EQ(band.SegmentLowKhz(3), 7000) << "CW low raised to the legal edge";
    EXPECT_EQ(band.SegmentHighKhz(6), 7300) << "CW high lowered to it";
    EXPECT_EQ(band.SegmentLowKhz(2), 7000) << "a text that is no number reads 0, then clamps";
    EXPECT_EQ(band.SegmentLowKhz(5), 7125);
    // The upper edge itself belongs to the band; one hertz more does not.
    EXPECT_TRUE(band.Contains(7300000));
    EXPECT_FALSE(band.Contains(7300001));

    brantor::TCircularKeyboardBuffer ring;
    EXPECT_FALSE(ring.HasPending());
    EXPECT_EQ(ring.ChunkLength(), 0);
    // 26 characters in all: the first chunk takes 20, the second the other 6, five E and then the
    // T at index 5. Reading past a chunk gives a blank.
    for (char c : std::string(25, 'E')) ring.Add(c);
    ring.Add('T');
    ring.TakeChunk();
    EXPECT_EQ(ring.ChunkLength(), 20);
    ring.TakeChunk();
    EXPECT_EQ(ring.ChunkLength(), 6);
    EXPECT_EQ(ring.ChunkAt(5), 'T');
    EXPECT_EQ(ring.ChunkAt(25), ' ');
    EXPECT_FALSE(ring.HasPending());
}

TEST(BrantorRecords, OperatorMemberships) {
    brantor::TOperator op("W1AW", "Hiram", "1234", "foc");
    EXPECT_EQ(op.FocNumber, 1234);
    EXPECT_EQ(op.CwopNumber, 0);
    EXPECT_EQ(op.MembershipText(40, true, true), "Hiram,FOC");
    // An update for another club adds its number and leaves the FOC number alone.
    op.Update("Hiram", "56", "CWOP");
    EXPECT_EQ(op.FocNumber, 1234);
    EXPECT_EQ(op.MembershipText(40, true, true), "Hiram,FOC+CWOP");
    // The two flags choose which clubs are shown, FOC first and CWOP second; the first argument is
    // the greatest length, so 7 cuts the text to "Hiram,F".
    EXPECT_EQ(op.MembershipText(40, false, true), "Hiram,CWOP");
    EXPECT_EQ(op.MembershipText(7, true, true), "Hiram,F");
    // Leading digits are enough for a number. With none at all there is no membership, and the
    // text says N/A.
    EXPECT_EQ(brantor::TOperator("K1AB", "Al", "12ab", "FOC").FocNumber, 12);
    EXPECT_EQ(brantor::TOperator("K1AB", "Al", "abc", "FOC").MembershipText(40, true, true), "Al,N/A");
    EXPECT_EQ(brantor::TOperator("K1AB", "Abcdefghijklmnopqrst", "", "").Name, "Abcdefghijklmno");
    EXPECT_TRUE(brantor::TOperator::SameCall("w1aw", "W1AW"));
}

}  // namespace

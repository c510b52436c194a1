// The message engine over the core and a fake keyer on the left side: the sending paths down to the
// characters the driver receives, the QSO endings, the checks and the 1x1 identification.
#include <gmock/gmock.h>

#include "client/keyer/Messageengine.h"
#include "client/keyer/tests/keyer_fixture.h"
#include "platform/core/DateTime.h"
#include "client/keyer/Keyerlib.h"
#include "client/radio/Radiolib.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The engine over the core and a fake keyer on the left side: what reaches the driver.
class EngineTest : public KeyerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(KeyerTest::SetUp());
        app_.BuildFileTable();
        ASSERT_TRUE(app_.KeyerPairStartup->ReadDevicesFile(Path("Devices/Devices.dat")));
        ASSERT_TRUE(app_.ConnectKeyer(1, "Fake Keyer", -1, "COM1", "PRND"));
        app_.UseLeftRadioKeyer = app_.UseRightRadioKeyer = false;
        app_.RadioPair->Left.SetMode("CW");
        app_.RadioPair->Left.SetLogging(true);
        TMessageAssignments list;
        for (const char* line : {"MSG_DEF=CQ,<SEND_CQ>", "MSG_DEF=SP,<SEND_SP>", "MSG_DEF=CQT,<SEND_CQT>",
                                 "MSG_DEF=QRL,<SEND_QRL>", "MSG_DEF=QS0,<SEND_QS0>", "MSG_DEF=Q2,<SEND_Q2>",
                                 "MSG_DEF=Tovra,<SEND_TOVRA>"})
            engine_.Assignments.emplace_back(line);
        engine_.Panel.Build(engine_.Assignments);
        auto set = [&](const char* name, const char* text) { engine_.Panel.Find(name)->Text = text; };
        set("CQ", "CQ <+5>W1AW");
        set("SP", "W1AW");
        set("CQT", "TU @ W1AW");
        set("QRL", "QRL? @ %");
        set("QS0", "TU");
        set("Q2", "NR?");
        set("Tovra", "5NN MA");
        engine_.Assignments[2].Key = "F3";
        engine_.Assignments[2].Text = "TU @ W1AW";
        engine_.Assignments[3].Key = "F4";
        TMessageWindow& w = engine_.Window;
        w.GridCell = [this](int, TGridRole role) -> std::optional<std::string> {
            if (role == TGridRole::Call) return call_;
            if (role == TGridRole::Name) return std::string("");
            return std::nullopt;
        };
        w.UserMessageCaption = [] { return std::string("DUPE"); };
        w.FindFillField = [this](int) { return fill_; };
        w.LogQso = [this](int) {
            steps_.push_back("log:" + Keyed());
            return true;
        };
        w.ClearEntry = [this](int side) { steps_.push_back("clear" + std::to_string(side)); };
        w.EntryText = [this](int side) { return side == 1 ? entry_ : std::string(); };
        TakeJournal();
    }
    // The characters keyed by the left side's fake driver since the last look.
    std::string Keyed() {
        std::string text;
        for (const std::string& call : TakeJournal())
            if (call.rfind("APPENDCHARTOBUFFER", 0) == 0) text += call.back();
        return text;
    }
    TTovraClientApp app_;
    TMessageEngine engine_{app_};
    std::string call_ = "K1ABC", entry_;
    int fill_ = 0;
    std::vector<std::string> steps_;
};

TEST_F(EngineTest, SendingPathsReachTheDriver) {
    app_.SetKeyerSpeed(1, 30);
    TakeJournal();
    engine_.SendMessageByName("CQ");
    EXPECT_TRUE(engine_.CqRunning);
    EXPECT_EQ(Keyed(), "CQ <35>W1AW");

    engine_.SendMessageByName("QRL");  // "@" expanded, "%" a blank after a dupe
    EXPECT_EQ(Keyed(), "QRL? K1ABC  ");
    EXPECT_EQ(app_.GreetingsSent.IndexOf("K1ABC"), 0);

    app_.SendCallWhileEntering = true;  // the call went out while entering: "@" stays for the driver to drop
    engine_.SendMessageByName("QRL");
    EXPECT_EQ(Keyed(), "QRL?   ");
    app_.SendCallWhileEntering = false;

    engine_.AnsweredCall = "K1ABC";
    entry_ = "K1ABD 5NN";
    app_.UsePartialCallCorrection = true;
    engine_.SendMessageByName("QS0");
    EXPECT_EQ(Keyed(), "1ABD TU");

    engine_.SendKeyMessage("F9");  // nothing assigned
    EXPECT_EQ(Keyed(), "");
    engine_.SendMessageByName("Tovra");  // no contest accepts the exchange
    EXPECT_EQ(Keyed(), "");
    EXPECT_THAT(messages_.Texts(), ElementsAre("Message Tovra is invalid"));
}

TEST_F(EngineTest, ExchangeSetsTheAnsweredCallAndThePreviousMessage) {
    app_.SetContestName("GRID-CHASE");  // the exchange holds the grid symbol: no module is asked
    engine_.Panel.Find("Tovra")->Text = "5NN $";
    entry_ = "W2XYZ";
    engine_.SendMessageByName("Tovra");
    EXPECT_EQ(Keyed(), "5NN ");  // the driver takes no "$"
    EXPECT_EQ(engine_.AnsweredCall, "W2XYZ");
    EXPECT_EQ(app_.LastSentMessage, app_.User.CallUsed + "  599 $");  // stored with 599
    entry_ = "W2XYA 5NN";
    engine_.SendMessageByName("QS0");
    EXPECT_EQ(Keyed(), "W2XYA TU");  // partial correction off: the whole call
}

TEST_F(EngineTest, CqtByKeyLogsFirstOrAsksForFills) {
    engine_.SendKeyMessage("F3");
    EXPECT_THAT(steps_, ElementsAre("log:", "clear1"));
    EXPECT_EQ(Keyed(), "TU K1ABC W1AW");
    steps_.clear();
    fill_ = 2;
    engine_.SendKeyMessage("F3");
    EXPECT_THAT(steps_, IsEmpty());
    EXPECT_EQ(Keyed(), "NR?");
    fill_ = -1;  // an empty row sends nothing
    engine_.SendKeyMessage("F3");
    EXPECT_EQ(Keyed(), "");
}

TEST_F(EngineTest, CqtEndingSendsOnlyAfterLogging) {
    engine_.Window.LogQso = [this](int) {
        steps_.push_back("refused");
        return false;
    };
    engine_.EndWithCQT(1);
    EXPECT_THAT(steps_, ElementsAre("refused"));
    EXPECT_EQ(Keyed(), "");
    engine_.Window.LogQso = [](int) { return true; };
    engine_.EndWithCQT(1);
    EXPECT_EQ(Keyed(), "TU K1ABC W1AW");
}

TEST_F(EngineTest, ChecksAndIdentification) {
    engine_.Panel.Find("CQ")->Text = "CQ TEST K1A/M";
    engine_.Panel.Find("SP")->Text = "K1A";
    EXPECT_TRUE(engine_.CheckCQMessage());
    EXPECT_TRUE(engine_.CqOneByOne);
    EXPECT_TRUE(engine_.CheckCallsConsistent());
    engine_.Panel.Find("SP")->Text = "W1AW";
    EXPECT_FALSE(engine_.CheckCallsConsistent());
    EXPECT_EQ(engine_.Panel.Find("CQ")->Colour, TMessageColour::Yellow);
    engine_.Panel.Find("CQ")->Text = "CQ TEST";
    EXPECT_FALSE(engine_.CheckAllMessages());
    EXPECT_THAT(messages_.Texts(), ElementsAre("Calls contained in the CQ and SP messages are inconsistent",
                                               "CQ message needs to include a call."));

    // A due identification goes out once both entries are blank; on phone it stays due.
    std::vector<std::string> status;
    engine_.Window.ShowIdStatus = [&](const std::string& t) { status.push_back(t); };
    engine_.Id.Settings = {true, true, 15, "DE W1AW"};
    engine_.Id.Last = TDateTime(NowLocal().Val - 16.0 / 1440);
    entry_ = "K1A";
    engine_.CheckPeriodicID();
    EXPECT_EQ(Keyed(), "");
    app_.RadioPair->Left.SetMode("USB");
    entry_.clear();
    engine_.CheckPeriodicID();
    EXPECT_EQ(Keyed(), "");
    EXPECT_TRUE(engine_.Id.IsDue(NowLocal()));
    app_.RadioPair->Left.SetMode("CW");
    engine_.CheckPeriodicID();
    EXPECT_EQ(Keyed(), "DE W1AW");
    EXPECT_FALSE(engine_.Id.IsDue(NowLocal()));
    EXPECT_EQ(app_.TimeOfLastIdMessage.Val, engine_.Id.Last.Val);
}

// A refused message is told in one box, whichever way it is sent: by name the box says the message is
// invalid with the check's own words under it; by key it says the check's words alone.
TEST_F(EngineTest, ARefusedMessageIsToldInOneBox) {
    engine_.Assignments[0].Key = "F1";
    engine_.Assignments[0].Text = "CQ TEST";
    engine_.Assignments[6].Key = "F2";
    engine_.Assignments[6].Text = "5NN MA";
    struct TCase {
        const char* What;
        const char* Contest;
        const char* Cq;
        const char* Sp;
        const char* Tovra;
        std::function<void(TMessageEngine&)> Send;
        const char* Told;
    };
    const TCase cases[] = {
        {"CQ by name", "", "CQ TEST", "W1AW", "5NN MA", [](TMessageEngine& e) { e.SendMessageByName("CQ"); },
         "Message CQ is invalid\nCQ message needs to include a call."},
        {"SP by name", "", "CQ W1AW", "TEST", "5NN MA", [](TMessageEngine& e) { e.SendMessageByName("SP"); },
         "Message SP is invalid\nSP message needs to include a call."},
        {"CQ by key", "", "CQ TEST", "W1AW", "5NN MA", [](TMessageEngine& e) { e.SendKeyMessage("F1"); },
         "CQ message needs to include a call."},
        // No contest is open: nobody accepts the exchange, and nobody has said why.
        {"exchange by name", "", "CQ W1AW", "W1AW", "5NN MA", [](TMessageEngine& e) { e.SendMessageByName("Tovra"); },
         "Message Tovra is invalid"},
        {"exchange by key", "", "CQ W1AW", "W1AW", "5NN MA", [](TMessageEngine& e) { e.SendKeyMessage("F2"); },
         "Message Tovra is invalid"},
        {"grid chase without a grid", "GRID-CHASE", "CQ W1AW", "W1AW", "5NN MA",
         [](TMessageEngine& e) { e.SendMessageByName("Tovra"); }, "Message Tovra is invalid"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        app_.SetContestName(c.Contest);
        engine_.Panel.Find("CQ")->Text = c.Cq;
        engine_.Panel.Find("SP")->Text = c.Sp;
        engine_.Panel.Find("Tovra")->Text = c.Tovra;
        messages_.Clear();
        TakeJournal();
        c.Send(engine_);
        EXPECT_EQ(Keyed(), "");
        EXPECT_THAT(messages_.Texts(), ElementsAre(c.Told));
    }
}

TEST_F(EngineTest, UnresolvedCountySymbolStopsTheMessageByName) {
    struct TCase {
        const char* Message;  // the message that holds "#"
        const char* Name;     // the message asked for
        const char* Refusal;
    };
    const TCase cases[] = {
        {"CQ", "CQ", "Message CQ contains unresolved county symbol #  -- wait for GPS to resolve or define route first."},
        {"Tovra", "CQ", "Message Tovra contains unresolved county symbol #  -- wait for GPS to resolve or define route first."},
        {"Tovra", "Tovra", "Message Tovra contains unresolved county symbol #  -- define route first."},
        {"SP", "SP", "Message SP contains unresolved county symbol #  -- define route first."},
        {"SPX", "SP", ""},  // the SP message itself is tested, not SPX
        {"CQ", "QRL", ""},
    };
    app_.SetContestName("GRID-CHASE");  // no module is asked whether the exchange is valid
    engine_.Assignments.emplace_back("MSG_DEF=SPX,<SEND_SPX>");
    engine_.Panel.Build(engine_.Assignments);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Message) + " for " + c.Name);
        engine_.Panel.Find("CQ")->Text = "CQ TEST W1AW";
        engine_.Panel.Find("SP")->Text = "W1AW";
        engine_.Panel.Find("Tovra")->Text = engine_.Panel.Find("SPX")->Text = "5NN $";
        engine_.Panel.Find(c.Message)->Text += " #";
        EXPECT_EQ(engine_.CheckMessageBeforeSending(c.Name), c.Refusal);
    }
}

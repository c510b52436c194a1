// The message engine: message files, symbols, sent numbers, the sending paths down to the fake
// keyer driver, the CQT/QRZ schedule and the 1x1 identification.
#include <gmock/gmock.h>

#include "client/keyer/Messages.h"
#include "client/keyer/tests/keyer_fixture.h"
#include "platform/core/DateTime.h"

using ::testing::ElementsAre;

class MessagesTest : public KeyerTest {};

TEST_F(MessagesTest, TemplateLines) {
    struct Case {
        const char* Line;
        const char* Name;
        const char* Key;
        const char* Text;
        bool HasKey;
    } cases[] = {
        {"MSG=CQ, ,CQ TEST #", "CQ", " ", "CQ TEST #", true},
        {"MSG=CQ,,CQ TEST", "", "", "", false},  // the empty key field vanishes
        {"msg=LONGNAME,F1,123456789012345678901234567890XYZ", "LONGNA", "F1", "123456789012345678901234567890", true},
        {"MSG=QRZ,F3,QRZ=TEST,MORE", "QRZ", "F3", "QRZ", true},  // a text ends at "=" or ","
        {"CMD=F5,<SEND_CQ>", "", "", "", false},
    };
    for (const Case& c : cases) {
        TTovraMessage m(c.Line);
        EXPECT_EQ(m.Name, c.Name) << c.Line;
        EXPECT_EQ(m.Key, c.Key) << c.Line;
        EXPECT_EQ(m.Text, c.Text) << c.Line;
        EXPECT_EQ(m.HasKey, c.HasKey) << c.Line;
    }
    TTovraMessage county("MSG=MCQ, ,CQ # ! # $");
    EXPECT_EQ(county.ReplaceCountySymbols("WAS#", 30), "CQ WAS# ! WAS# $");  // inserted text not searched again
    EXPECT_EQ(county.ReplaceNextCountySymbol("KIT", 30), "CQ # KIT # $");
    EXPECT_EQ(county.ReplaceGridSymbols("FN20", 8), "CQ # ! #");

    Write("t.msg", "MSG=MCQ, ,CQ OLD\nMSG=MTU,F1,TU\nMSG=MCQ, ,CQ NEW\n");
    std::string cq, thanks;
    ReadMultiCountyMessages(Path("t.msg"), cq, thanks);
    EXPECT_EQ(cq, "CQ NEW");
    EXPECT_EQ(thanks, "TU");
}

TEST_F(MessagesTest, AssignmentFilesRoundTrip) {
    Write("defs.dat",
          "MSG_DEF=CQ,<SEND_CQ>\nMSG_DEF=CQ2,<SEND_CQ>\nMSG_DEF=SP,<SEND_SP>\nMSG_DEF=QRZ,<SEND_QRZ>\nMSG_DEF=BAD\n");
    Write("assigns.dat",
          "MSG_ASSIGN=CQ,<SEND_CQ>,F1,CQ TEST W1AW\n"
          "MSG_ASSIGN=SP,<SEND_SP>,,W1AW\n"  // an old key-less line: skipped
          "MSG_ASSIGN=QRZ,<SEND_QRZ>,F3,1234567890123456789012345678901234567890\n");
    TMessageAssignments list;
    ASSERT_TRUE(LoadMessageDefinitions(list, Path("defs.dat")));
    LoadMessageAssignments(list, Path("assigns.dat"));
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].Key, "F1");
    EXPECT_EQ(list[0].Text, "CQ TEST W1AW");
    EXPECT_EQ(list[1].Key, "F1");  // the same task
    EXPECT_EQ(list[2].Text, "");
    EXPECT_EQ(list[3].Text.size(), 30u);
    EXPECT_EQ(list[4].Name, "UNK");
    EXPECT_EQ(list[4].Task, "<NA>");

    std::string name = "none", text;
    EXPECT_TRUE(FindAssignmentByKey(list, "f1", name, text));
    EXPECT_EQ(name, "CQ");  // the first of two
    name = "kept";
    EXPECT_FALSE(FindAssignmentByKey(list, "F9", name, text));
    EXPECT_EQ(name, "kept");

    // A key-less assignment keeps its text across a restart.
    list[2].Text = "TU W1AW";
    list[0].ClearKey();
    list[1].ClearKey();
    ASSERT_TRUE(SaveMessageAssignments(list, Path("saved.dat")));
    EXPECT_EQ(Lines("saved.dat")[0], "MSG_ASSIGN=CQ,<SEND_CQ>, ,CQ TEST W1AW");
    TMessageAssignments back;
    LoadMessageDefinitions(back, Path("defs.dat"));
    LoadMessageAssignments(back, Path("saved.dat"));
    EXPECT_EQ(back[0].Key, "");
    EXPECT_EQ(back[0].Text, "CQ TEST W1AW");
    EXPECT_EQ(back[2].Text, "TU W1AW");

    Write("keys.dat", "ASSIGN_KEY=Cntl+F2,<send_sp>,x\nASSIGN_KEY=F7\n");
    ClearAssignedKeys(back);
    LoadKeyAssignments(back, Path("keys.dat"));
    EXPECT_EQ(back[2].Key, "Cntl+F2");
    EXPECT_EQ(back[0].Key, "");

    TMessageAssignments kept = back;
    EXPECT_FALSE(LoadMessageDefinitions(kept, Path("missing.dat")));
    EXPECT_EQ(kept.size(), back.size());
    EXPECT_THAT(messages_.Texts(),
                ElementsAre("FATAL ERROR:Can not find message definition file " + Path("missing.dat")));
}

TEST_F(MessagesTest, MessageFilesAndPanels) {
    messages_.ExpectMessage("Cannot open file ", mrOk, 1, true);
    TMessageAssignments list;
    for (const char* line : {"MSG_DEF=CQ,<SEND_CQ>", "MSG_DEF=QS0,<SEND_QS0>", "MSG_DEF=Tovra,<SEND_TOVRA>"})
        list.emplace_back(line);
    Write("TovraCmdMsg.dat", "// commands\nCMD,F5,Send CQ\nCMD,F6\nMSG,x\n");
    TMessagePanel panel;
    std::vector<std::string> changes;
    panel.TextChanged = [&](const std::string& n, const std::string& t) { changes.push_back(n + ":" + t); };
    panel.Build(list);
    ASSERT_TRUE(panel.LoadCommandRows(Path("TovraCmdMsg.dat")));
    ASSERT_EQ(panel.Commands.size(), 2u);
    EXPECT_EQ(panel.Messages[1].Key, "[");

    Write("a.msg", "CMD=F5,<SEND_CQ>\nCMD=F6,\nMSG=CQ,F1,CQ @ TEST\nMSG=Tovra, ,5NN #\n");
    ASSERT_TRUE(panel.LoadMessagesAndCommands(Path("a.msg")));
    EXPECT_TRUE(panel.Commands[0].Enabled);
    EXPECT_FALSE(panel.Commands[1].Enabled);
    EXPECT_EQ(panel.FindCommandKey("<SEND_CQ>"), "F5");
    EXPECT_EQ(panel.TextOf("tovra"), "5NN #");
    EXPECT_TRUE(panel.UsesCountySymbol());
    EXPECT_THAT(changes, ElementsAre("CQ:", "QS0:", "Tovra:", "CQ:CQ @ TEST", "Tovra:5NN #"));

    // Written and read back: a key-less row keeps a blank key field.
    ASSERT_TRUE(panel.SaveMessagesAndCommands(Path("b.msg")));
    EXPECT_THAT(Lines("b.msg"), ElementsAre("CMD=F5,<SEND_CQ>", "CMD=F6,", "MSG=CQ,F1,CQ @ TEST", "MSG=QS0,[,",
                                            "MSG=Tovra, ,5NN #"));
    Write("c.msg", "MSG=CQ, \n");
    ASSERT_TRUE(panel.LoadMessagesAndCommands(Path("c.msg")));
    EXPECT_EQ(panel.TextOf("CQ"), "");
    ASSERT_TRUE(panel.LoadMessagesAndCommands(Path("b.msg")));
    EXPECT_EQ(panel.TextOf("CQ"), "CQ @ TEST");

    // An unreadable file leaves the panel as it was.
    EXPECT_FALSE(panel.LoadMessagesAndCommands(Path("missing.msg")));
    EXPECT_EQ(panel.TextOf("CQ"), "CQ @ TEST");

    EXPECT_TRUE(IsStorableMessageText("CQ TEST"));
    EXPECT_FALSE(IsStorableMessageText("5NN, MA"));
    EXPECT_FALSE(IsStorableMessageText("A=B"));
}

TEST_F(MessagesTest, RebuildTemplateKeys) {
    Write("template.msg", "MSG=CQ, ,CQ TEST\nMSG=CQ-ALT, ,CQ CQ\nMSG=QSY-M, ,QSY\nCMD=F1,<SEND_CQ>\nMSG=SP,F9,W1AW\n");
    Write("panels.msg", "CMD=F1,<SEND_CQ>\nCMD=F2,<SEND_CQ-ALT>\nCMD=F4,<SEND_QSY>\n");
    ASSERT_TRUE(RebuildTemplateKeys(Path("template.msg"), Path("panels.msg")));
    EXPECT_THAT(Lines("template.msg"),
                ElementsAre("MSG=CQ,F1,CQ TEST", "MSG=CQ-ALT,F2,CQ CQ", "MSG=QSY-M,F4,QSY", "MSG=SP, ,W1AW"));
    EXPECT_FALSE(RebuildTemplateKeys(Path("template.msg"), Path("missing.msg")));
}

TEST(MessageSymbols, SentNumbers) {
    struct Case {
        int N;
        bool Cut, Zeros;
        const char* Text;
    } cases[] = {{7, true, true, "TT7"},  {42, true, true, "T42"},   {123, true, true, "123"}, {7, false, true, "007"},
                 {42, false, true, "042"}, {7, false, false, "7"},  {599, true, true, "5NN"}, {599, false, false, "5NN"},
                 {0, false, false, "1"},   {-4, false, true, "001"}};
    for (const Case& c : cases) EXPECT_EQ(FormatSentNumber(c.N, c.Cut, c.Zeros), c.Text) << c.N;
}

TEST(MessageSymbols, ExpansionFetchesEachValueOnce) {
    int calls = 0, names = 0, greeted = 0;
    TSymbolValues v;
    v.Call = [&]() -> std::optional<std::string> {
        ++calls;
        return std::string("K1ABC");
    };
    v.Name = [&] {
        ++names;
        return std::string("BOB");
    };
    v.Number = [] { return std::string("T42"); };
    v.WaypointTime = [] { return std::string("N/A"); };
    v.Report = [] { return std::string("579"); };
    v.NameUsed = [&] { ++greeted; };
    EXPECT_EQ(ExpandForSending("@ % @ ^ ~ * # ! $", v, true), "K1ABC BOB K1ABC T42 N/A 579 # ! $");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(names, 1);
    EXPECT_EQ(greeted, 1);
    EXPECT_EQ(ExpandForSending("@ TU", v, false), "@ TU");  // expand-call off keeps the symbol
    v.Call = [] { return std::nullopt; };                   // no call column
    EXPECT_EQ(ExpandForSending("@ TU", v, true), "@ TU");
    EXPECT_EQ(ExpandForSending(std::string(120, 'E'), v, true).size(), 100u);

    TRecordValues r{std::string("K1ABC"), std::string("BOB"), [] { return std::string("42"); }, "MIDDLESEX"};
    EXPECT_EQ(ExpandRecordForm("TU@5NN^#%", r), "TU K1ABC 5NN 42MIDDLESEX BOB ");
}

TEST(MessageSymbols, NameRules) {
    auto greeting = [](const std::string& call) { return call == "K1ABC" ? std::string("JIM") : std::string(); };
    struct Case {
        const char* What;
        TNameSources S;
        const char* Name;
    } cases[] = {
        {"no column, greetings off", {false, false, "", "", "", greeting, "K1ABC"}, ""},
        {"no column, greeting of the last logged call", {false, true, "", "", "", greeting, "K1ABC"}, "JIM"},
        {"name cell", {true, true, "BOB", "K1ABC", "", greeting, ""}, "BOB"},
        {"greeting of the call cell", {true, true, "", "K1ABC", "", greeting, ""}, "JIM"},
        {"first word of the user message", {true, false, "", "K1ABC", "FRED in MA", greeting, ""}, "FRED"},
        {"second word after a number", {true, false, "", "", "123 SAM", greeting, ""}, "SAM"},
        {"a dupe gives a blank", {true, false, "", "", "DUPE K1ABC", greeting, ""}, " "},
        {"no words", {true, false, "", "", "", greeting, ""}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NameForMessage(c.S), c.Name) << c.What;
}

TEST(MessageSymbols, SwitchedRewrites) {
    TStringList calls, map;
    calls.Add("HEADER");
    calls.Add("K1ABC");
    map.Add("MA=MASSACHUSETTS");
    std::vector<std::string> heard;
    TSwitchedRewrites r;
    r.SectionState = true;
    r.Calls = &calls;
    r.WordMap = &map;
    r.CallCell = "W9XYZ";
    r.QthCell = "EMASS";
    EXPECT_EQ(ApplySwitchedRewrites("5NN MA", r, [&](const std::string& t) { heard.push_back(t); }), "5NN MASSACHUSETTS");
    r.CallCell = "K1ABC";  // a listed call keeps the text
    EXPECT_EQ(ApplySwitchedRewrites("5NN MA", r), "5NN MA");
    r.QthCell = "MA";  // a short QTH too
    r.CallCell = "W9XYZ";
    EXPECT_EQ(ApplySwitchedRewrites("5NN MA", r), "5NN MA");
    EXPECT_THAT(heard, ElementsAre("5NN MASSACHUSETTS"));
}

TEST(MessageSymbols, CallCorrections) {
    struct Case {
        const char* Answered;
        const char* Call;
        bool Partial;
        const char* Correction;
    } cases[] = {
        {"K1ABC", "k1abc", true, ""},       {"K1ABC", "K1ABD", true, "1ABD"},    {"K1ABC", "W1ABC", true, "W1"},
        {"K1ABC", "W2XYZ", true, "W2XYZ"},  {"K1ABC", "K1ABD", false, "K1ABD"}, {"K1ABC", "K1ABC/M", true, "K1ABC/M"},
    };
    for (const Case& c : cases) EXPECT_EQ(CallCorrection(c.Answered, c.Call, c.Partial), c.Correction) << c.Call;
}

TEST(QrzSchedule, RunsBetweenTheRates) {
    TQrzScheduleSettings s;
    s.Enabled = true;
    s.InitiateRate = 120;
    s.TerminateRate = 80;
    TQrzSchedule q;
    TDateTime now(46000.5);
    const double minute = 1.0 / 1440;
    EXPECT_FALSE(q.Decide(s, now, 150));  // the first ending after start-up is a CQT
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(q.Decide(s, now, i == 0 ? 150 : 90)) << i;  // started, kept at 90
    EXPECT_FALSE(q.Decide(s, now, 90));  // a single CQT after five QRZ endings
    EXPECT_TRUE(q.Decide(s, now, 90));   // the run goes on
    EXPECT_FALSE(q.Decide(s, now, 70));  // below the terminate rate: over
    EXPECT_FALSE(q.Decide(s, now, 100));  // between the rates without a run: CQT
    EXPECT_TRUE(q.Decide(s, now, 130));
    now += 5 * minute;
    EXPECT_TRUE(q.Decide(s, now, 130));  // exactly five minutes is within the limit
    now += 0.5 * minute;
    EXPECT_FALSE(q.Decide(s, now, 130));  // more than five minutes since the last CQT
    s.Enabled = false;
    EXPECT_FALSE(q.Decide(s, now, 300));
}

TEST(PeriodicId, StatusAndTiming) {
    TPeriodicId id;
    id.Settings = {true, true, 15, "DE W1AW"};
    id.Last = TDateTime(46000.5);  // 12:00
    EXPECT_TRUE(id.SettingsComplete());
    EXPECT_EQ(id.StatusText(true), "1x1 ID Every 15 mins: Next msg DE W1AW. AUTO at 1215");
    EXPECT_EQ(id.StatusText(false), "1x1 ID is Disabled");
    EXPECT_FALSE(id.IsDue(TDateTime(46000.5 + 15.0 / 1440)));
    EXPECT_TRUE(id.IsDue(TDateTime(46000.5 + 15.1 / 1440)));
    id.Settings.Minutes = 90;
    EXPECT_FALSE(id.SettingsComplete());
    id.Settings = {true, false, 60, "DE"};
    EXPECT_FALSE(id.SettingsComplete());  // no call in the message
}


TEST_F(MessagesTest, GreetingsAndSeparator) {
    TTovraClientApp app;
    app.BuildFileTable();
    app.SetGreetingsFile(Path("greet.txt"));
    app.LoadGreetingsFile();
    EXPECT_THAT(messages_.Texts(), ElementsAre("NOTICE:To use greetings please create a Greetings File"));
    Write("greet.txt", " k1abc=bob \nK1ABC=BOB\nW2XYZ=ann\n");
    app.LoadGreetingsFile();
    EXPECT_EQ(app.Greetings.Count(), 2);  // duplicates once
    EXPECT_EQ(app.GetGreetingName("k1abc"), "BOB");
    app.AddGreetedCall("K1ABC");
    EXPECT_EQ(app.GetGreetingName("K1ABC"), "");
    app.ClearSentGreetings();
    EXPECT_EQ(app.GetGreetingName("K1ABC"), "BOB");

    char text[4] = {};
    app.SetCountyStateSeparator("Space-Slash-Space");
    app.GetCountyStateSeparator(text);
    EXPECT_STREQ(text, " / ");
    app.SetCountyStateSeparator("2 spaces");  // misspelt: stored, the text kept
    app.GetCountyStateSeparator(text);
    EXPECT_STREQ(text, " / ");
    char name[21] = {};
    app.GetCountyStateSeparatorName(name);
    EXPECT_STREQ(name, "2 spaces");
}

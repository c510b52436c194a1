// County-line texts, key table and one contact without a window: what is keyed, which rows are
// marked, logged and focused, and which task a key reaches.
#include <gmock/gmock.h>

#include <map>

#include "client/gps/Countyline.h"
#include "client/gps/Countylinecontact.h"

using namespace countyline;
using ::testing::ElementsAre;

TEST(CountyLineTexts, TemplateMessagesAndCounties) {
  EXPECT_EQ(ExchangeTemplateOfLines({"MSG=CQ,F1,CQ TEST", "MSG=tovra,F2,5NN # ^", "MSG=Tovra,F3,other"}), "5NN # ^");
  EXPECT_EQ(ExchangeTemplateOfLines({"MSG=Tovra,F2"}), "");
  EXPECT_EQ(ExchangeTemplateOfLines({"MSG=Tovra2,F2,x"}), "");
  const std::vector<std::string> counties{"AAA", "BBB"};
  EXPECT_THAT(BuildCountyMessages("5NN # ^", counties), ElementsAre("5NN AAA ^", "RR 5NN BBB ^"));
  EXPECT_THAT(BuildCountyMessages("", counties), ElementsAre("", "RR "));
  EXPECT_EQ(BuildSingleExchange("5NN # ^", counties), "5NN AAA BBB ^");
  EXPECT_TRUE(SavedMessagesMatch({"5NN AAA 1", "RR BBB"}, counties));
  EXPECT_FALSE(SavedMessagesMatch({"5NN AAA 1", "RR CCC"}, counties));
  EXPECT_FALSE(SavedMessagesMatch({"5NN AAA 1"}, counties));
  EXPECT_EQ(ApplyCounties("CQ QP DE XX1XX/#/#/#", counties), "CQ QP DE XX1XX/AAA/BBB");
  EXPECT_EQ(ApplyCounties("TU XX1XX/#", counties), "TU XX1XX/AAA");  // fewer "#": later counties not named
  EXPECT_EQ(ApplyCounties("CQ/#/#", {"AAA"}), "CQ/AAA/#");          // one county cuts nothing
  EXPECT_EQ(FormExchange("5nn aaa ^ @", "k1abc", "007"), "5NN AAA 007 K1ABC");
  EXPECT_EQ(RepeatExchangeText("K1ABC", counties), "K1ABC 5NN AAA /BBB");
}

TEST(CountyLineTexts, RequestsQueriesAndFrequencies) {
  int requests = 0;
  EXPECT_EQ(QsyRequestText("7.230.000", "LSB", requests), "PSE QSY TO SSB 230");
  EXPECT_EQ(QsyRequestText("7.230.000", "LSB", requests), "QRG 230 230");
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(QsyRequestText("7.030.000", "CW", requests), "");
  EXPECT_EQ(QsyRequestText("0", "LSB", requests), "");
  EXPECT_EQ(OwnCallOfThanks("tu <+5>xx1xx/aaa"), "XX1XX");
  EXPECT_EQ(CallQueryText("XX1XX 5"), "5?");
  EXPECT_EQ(CallQueryText("   "), "?");
  EXPECT_EQ(MessageWarningText("5NN ^", "AAA"),
            "The message [5NN ^] does not contain the proper abbreviation [AAA] for this county");
  EXPECT_EQ(MessageWarningCaption("Alpha County"), "Invalid message for county: Alpha County");
  const std::map<std::string, int64_t> entries{{"7030", 7030000}, {"1800", 1800000}, {"14025", 14025000},
                                               {"3530000", 3530000}};
  for (const auto& [entry, hz] : entries) {
    EXPECT_TRUE(IsFrequencyEntry(entry)) << entry;
    EXPECT_EQ(TypedFrequencyHz(entry), hz) << entry;
  }
  for (const char* entry : {"1799", "K1ABC", "70 30", ""}) EXPECT_FALSE(IsFrequencyEntry(entry)) << entry;
}

TEST(CountyLineKeys, TableNamesAndDispatch) {
  const TCommandRows rows{{"F1", "<SEND_CQ-ALT>"}, {"F2", "<SEND_CQ>"}, {"Shft+F3", "<SEND_TOVRA>"},
                          {"F5", "<INCREMENT_BAND>"}, {"F6", "Move Band Up"}, {"Alt+F4", "<ACCESS_LOGS>"},
                          {"F12", "<INCREMENT_SPEED>"}};
  EXPECT_EQ(FindKeyForCommand(rows, "SEND_CQ"), "F2");  // the longer token does not fill the slot
  EXPECT_EQ(FindKeyForCommand(rows, "SEND_SP"), "");
  TCountyKeyTable table;
  table.Fill([&](std::string_view token) { return FindKeyForCommand(rows, token); });
  EXPECT_EQ(table.Slots[ctSendCQ], "F2");
  EXPECT_EQ(table.Slots[ctSendExchange], "Shft+F3");
  EXPECT_EQ(table.Slots[ctBandUp], "F6");  // the later command of the slot wins
  EXPECT_EQ(table.Slots[ctReviseQso], "Alt+F4");

  struct TName {
    TShiftState Shift;
    uint16_t Key;
    bool Valid;
    const char* Name;
  };
  for (const TName& n : {TName{0, vkF1, true, "F1"}, TName{ssShift, vkF12, true, "Shft+F12"},
                         TName{ssAlt, vkF1 + 1, true, "Alt+F2"}, TName{ssCtrl, vkF1, true, "Ctrl+F1"},
                         TName{ssShift | ssCtrl, vkF1, false, ""}, TName{0, 'A', true, ""},
                         TName{ssAlt, 'A', true, "Alt+"}}) {
    std::string name;
    EXPECT_EQ(TCountyKeyTable::KeyName(n.Shift, n.Key, name), n.Valid) << n.Name;
    EXPECT_EQ(name, n.Name);
  }

  // Every slot given its own key: the dispatch reaches each task; a plain letter reaches none and
  // stops the auto-CQ; Shift+Ctrl+F1 neither runs a task nor stops it.
  TCountyKeyTable full;
  for (int t = 0; t < CountyTaskCount; ++t) full.Slots[t] = "Shft+F" + std::to_string(t % 12 + 1);
  full.Slots[ctRepeatExchange] = "Alt+F1";
  full.Slots[ctRequestQsy] = "Alt+F2";
  EXPECT_EQ(full.KeyUp(vkF1 + 3, ssShift, true).Task, ctSendCQ);
  EXPECT_EQ(full.KeyUp(vkF1, ssAlt, true).Task, ctRepeatExchange);
  // Two slots with one key: the dispatch order decides (End QSOs before Resume MCty).
  EXPECT_EQ(full.KeyUp(vkF1 + 10, ssShift, true).Task, ctEndQsos);
  const TKeyOutcome letter = full.KeyUp('A', 0, true);
  EXPECT_FALSE(letter.Consumed);
  EXPECT_TRUE(letter.StopAutoCQ);
  const TKeyOutcome both = full.KeyUp(vkF1, ssShift | ssCtrl, true);
  EXPECT_EQ(both.Task, -1);
  EXPECT_FALSE(both.StopAutoCQ);
  EXPECT_EQ(full.KeyUp(vkSpace, ssShift, true).Task, ctSendCQ);
  EXPECT_EQ(full.KeyUp('W', ssCtrl, true).Extra, TKeyOutcome::WipeEntry);
  EXPECT_EQ(full.KeyUp(vkReturn, ssShift, true).Extra, TKeyOutcome::CallQuery);
  EXPECT_EQ(full.KeyUp(vkPrior, 0, true).Extra, TKeyOutcome::SpeedUp);
  // With empty slots a plain key ends at the first empty slot, not consumed; the auto-CQ keeps running.
  const TKeyOutcome empty = TCountyKeyTable().KeyUp('A', 0, true);
  EXPECT_FALSE(empty.Consumed);
  EXPECT_FALSE(empty.StopAutoCQ);
  const TKeyOutcome escape = TCountyKeyTable().KeyUp(vkEscape, 0, true);
  EXPECT_TRUE(escape.Consumed && escape.StopMessage);
  const auto grid = TCountyKeyTable().GridRows();
  ASSERT_EQ(grid.size(), 19u);
  EXPECT_EQ(grid[0], (std::pair<std::string, std::string>{"Wipe Entry", "Ctrl+W"}));
  EXPECT_EQ(grid[9], (std::pair<std::string, std::string>{"Exit MCty", "F4"}));
  EXPECT_EQ(grid[18].first, "Request QSY");
}

// A contact over three counties with a host that records what it is asked.
class CountyLineContactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c_.SetCounties({"Alpha", "Bravo", "Charlie"}, {"AAA", "BBB", "CCC"});
    const auto messages = BuildCountyMessages("5NN # ^", c_.Abbreviations());
    for (size_t i = 0; i < messages.size(); ++i) c_.Rows[i].Message = messages[i];
    c_.SingleExchange = BuildSingleExchange("5NN # ^", c_.Abbreviations());
    c_.ThanksText = "TU XX1XX/AAA/BBB/CCC";
    c_.CQText = "cq qp de xx1xx";
    TContactHost& h = c_.Host;
    h.Key = [this](const std::string& t) { keyed_.push_back(t); };
    h.SendCQ = [this](const std::string& t) { keyed_.push_back("CQ:" + t); };
    h.IsDupe = [this](const std::string& call, const std::string& message, const std::string&) {
      return message.find(dupe_) != std::string::npos && call == "K1ABC";
    };
    h.FillsNeeded = [this] { return fills_; };
    h.SentNumber = [this](const std::string&) { return std::to_string(number_); };
    h.QsoNumber = [this] { return number_; };
    h.RestoreQsoNumber = [this](int n) { number_ = n; };
    h.LogCounty = [this](int row) {
      logged_.push_back(c_.Rows[row].Abbreviation + "#" + std::to_string(number_++));
      return true;
    };
  }
  void Type(const std::string& entry, const std::string& call, const std::string& mult) {
    c_.Entry = entry;
    c_.EntryChanged(call, mult);
  }
  TCountyLineContact c_;
  std::vector<std::string> keyed_, logged_;
  std::string dupe_ = "BBB";
  bool fills_ = false;
  int number_ = 7;
};

TEST_F(CountyLineContactTest, MultipleExchangesSkipTheDupeAndCloseWithThanks) {
  Type("K1ABC", "K1ABC", "");
  EXPECT_FALSE(c_.Rows[1].Marked);  // no multiplier typed yet
  Type("K1ABC OH", "K1ABC", "OH");
  EXPECT_TRUE(c_.Rows[1].Marked);
  EXPECT_TRUE(c_.Rows[1].Sent && c_.Rows[1].Logged);
  EXPECT_EQ(c_.LastToWork, 2);
  ASSERT_TRUE(c_.EnterPressed());
  EXPECT_THAT(keyed_, ElementsAre("5NN AAA 7"));
  EXPECT_TRUE(c_.ExchangeStarted);
  ASSERT_TRUE(c_.EnterPressed());  // exchange complete: focus to the first Log button
  EXPECT_EQ(c_.FocusedLogRow(), 0);
  c_.LogRowPressed(0);
  // No exchange goes to the marked row; its Log button skips it and sends the third county's.
  EXPECT_THAT(keyed_, ElementsAre("5NN AAA 7"));
  EXPECT_EQ(c_.FocusedLogRow(), 1);
  c_.LogRowPressed(1);
  EXPECT_THAT(keyed_, ElementsAre("5NN AAA 7", "RR 5NN CCC 8"));
  EXPECT_EQ(c_.FocusedLogRow(), 2);
  c_.LogRowPressed(2);
  EXPECT_THAT(logged_, ElementsAre("AAA#7", "CCC#8"));
  EXPECT_EQ(keyed_.back(), "TU XX1XX/AAA/BBB/CCC");
  EXPECT_TRUE(c_.Entry.empty());
  EXPECT_EQ(c_.Focus, TFocus::Entry);
  EXPECT_FALSE(c_.ExchangeStarted);
}

TEST_F(CountyLineContactTest, SingleExchangeLogsEveryCountyWithOneNumber) {
  c_.ExchangeType = 1;
  dupe_ = "none";
  Type("K1ABC OH", "K1ABC", "OH");
  c_.EnterPressed();
  EXPECT_THAT(keyed_, ElementsAre("5NN AAA BBB CCC 7"));
  c_.EnterPressed();
  EXPECT_EQ(c_.Focus, TFocus::LogSingle);
  EXPECT_EQ(c_.SavedQsoNumber, 7);
  c_.LogSinglePressed();
  EXPECT_THAT(logged_, ElementsAre("AAA#7", "BBB#7", "CCC#7"));
  EXPECT_EQ(keyed_.back(), "TU XX1XX/AAA/BBB/CCC");
  c_.LogSinglePressed();  // the second press closes the contact without logging again
  EXPECT_EQ(logged_.size(), 3u);
}

TEST_F(CountyLineContactTest, EnterWithoutCallFillsAndWithoutRows) {
  c_.Entry = "  ";
  c_.EnterPressed();
  c_.Entry = "5";
  c_.EnterPressed();
  c_.CW = false;
  c_.Entry = "";
  c_.EnterPressed();
  EXPECT_THAT(keyed_, ElementsAre("CQ:CQ QP DE XX1XX", "5?"));
  c_.CW = true;
  c_.Entry = "7030";
  EXPECT_FALSE(c_.EnterPressed());  // a frequency: the dialog moves the radio
  c_.Entry = "K1ABC";
  c_.EnterPressed();
  fills_ = true;
  c_.EnterPressed();
  EXPECT_TRUE(c_.NeedFillsShown);
  EXPECT_EQ(c_.Focus, TFocus::Entry);
  // The first county is worked even when it is a dupe.
  dupe_ = "AAA";
  Type("K", "", "");
  Type("K1ABC OH", "K1ABC", "OH");
  EXPECT_FALSE(c_.Rows[0].Marked);
  // With no county rows nothing is sent and the focus steps do nothing.
  TCountyLineContact empty;
  empty.Entry = "K1ABC";
  empty.FocusNextLog();
  empty.FocusNextSend();
  EXPECT_FALSE(empty.SendCountyExchange(0));
  EXPECT_EQ(empty.Focus, TFocus::Entry);
}

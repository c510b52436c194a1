// The message, logging and announcement commands on the running window over the demo party: what
// reaches the fake keyers and the radio's keyer and voice, by logging radio and mode.
// (The Qt application is the endings tests' environment, one per program.)
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include "client/commands/tests/CommandsWindowFixture.h"
#include "client/keyer/Messages.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/Enterkeyprocess.h"

namespace {


using TStrings = std::vector<std::string>;

// Runs commands on the main window and checks what the fake keyers and radios received. SetUp
// connects both keyers, fills in message rows and empties the journal, so a later Keyed() shows
// only what came after it. Keyed text gives the side before each character; the side follows from
// the logging radio, the active keyer or the focused line. Several tests set the CQ-running mark
// first to see whether a command clears it. Announcement texts, minutes and CW segments are tested
// without a window.
class MessagesWindowTest : public CommandsWindowTest {
 protected:
  // A fatal failure in a called function returns only from that function, so the base set-up and
  // the two keyer connections are wrapped to stop here as well.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CommandsWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ConnectKeyer(1));
    ASSERT_NO_FATAL_FAILURE(ConnectKeyer(2));
    // The text of these rows equals the name, so the keyed characters tell which row was sent.
    for (const char* name : {"QRL", "QRU", "CQD", "Q1", "QA", "A1", "A3", "AA", })
      Message(name, name);
    Message("QSY-40", "UP 40");
    Message("QSY-160", "UP 160");
    Message("QSY-2", "UP 2");
    Message("QSY-M", "SSB");
    Message("CQ", "CQ K2OUT");
    Message("CQ-ALT", "TEST K2OUT");
    TakeJournal();
  }
};

// The family of named messages: the logging-radio check, the mode, and the CQ-running mark they leave.
TEST_F(MessagesWindowTest, TheMessageFamilyByLoggingRadioAndMode) {
  // A case is one command with the radio set-up it runs under. In keyed, "1C1Q1 1K121O1U1T" reads
  // as 1C, 1Q, 1 and a blank, 1K, 12, 1O, 1U, 1T: side 1 sent CQ K2OUT. A logging value of 0 or 3
  // names no single radio and is refused with a message.
  struct Case {
    const char* token;
    int logging;
    // For <SEND_QSY> the frequency picks the row by band: 1830000 takes QSY-160 and keys UP 160,
    // 146520000 takes QSY-2 and keys UP 2.
    int64_t hz;
    const char* mode;
    const char* keyed;  // side and character of each keyed character
    TStrings radio;     // voice memories
    int cq;             // -1 unchanged
  } cases[] = {
      {"<SEND_CQ>", 1, 7030000, "CW", "1C1Q1 1K121O1U1T", {}, 1},
      {"<SEND_CQ>", 1, 7200000, "USB", "", {"voice1:SendCQ"}, 1},
      {"<SEND_CQ>", 1, 7080000, "FSK", "", {}, 1},
      {"<SEND_CQ-ALT>", 1, 7030000, "CW", "1T1E1S1T1 1K121O1U1T", {}, 1},
      {"<SEND_A3>", 1, 7200000, "LSB", "", {"voice1:SendCTY1"}, 0},
      {"<SEND_A3>", 1, 7030000, "CW", "1A13", {}, 0},
      {"<SEND_QRL>", 1, 7030000, "CW", "1Q1R1L", {}, -1},
      {"<SEND_QRL>", 0, 7030000, "CW", "", {}, -1},
      {"<SEND_QRU>", 3, 7030000, "CW", "", {}, -1},
      {"<SEND_CQD>", 1, 7030000, "CW", "1C1Q1D", {}, 0},
      {"<SEND_Q1>", 1, 7030000, "CW", "1Q11", {}, 0},
      {"<SEND_QA>", 1, 7030000, "CW", "1Q1A", {}, 0},
      {"<SEND_A1>", 1, 7030000, "CW", "1A11", {}, 0},
      {"<SEND_AA>", 1, 7030000, "CW", "1A1A", {}, 0},
      {"<SEND_QSY>", 1, 7030000, "CW", "1U1P1 1410", {}, -1},
      {"<SEND_QSY>", 1, 1830000, "CW", "1U1P1 111610", {}, -1},
      {"<SEND_QSY>", 1, 146520000, "CW", "1U1P1 12", {}, -1},
      {"<SEND_QRL>", 2, 14030000, "CW", "2Q2R2L", {}, -1},
  };
  // With the voice keyer on, the USB and LSB cases start a voice memory of the radio and key
  // nothing.
  core_->SetUseRadioVoiceKeyer(1, true);
  for (const Case& c : cases) {
    Logging(c.logging, c.hz, c.mode);
    core_->SetActiveKeyer(c.logging == 2 ? 2 : 1);
    // The mark is set before the command, so a case with 0 must clear it and the others must leave
    // it standing.
    window_->Messages->CqRunning = true;
    TakeJournal();
    TakeRadio();
    messages_.ForgetSeen();
    if (c.logging == 0 || c.logging == 3)
      messages_.ExpectMessage("Use the Radio menu to choose a radio or to manually specify a band and mode");
    Command(c.token);
    const std::string what = std::string(c.token) + " radio " + std::to_string(c.logging) + " " + c.mode;
    EXPECT_EQ(Keyed(), c.keyed) << what;
    EXPECT_EQ(TakeRadio(), c.radio) << what;
    EXPECT_EQ(CqRunning(), c.cq != 0) << what;
    if (c.logging == 0 || c.logging == 3) {
      EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Use the Radio menu to choose a radio or to manually specify a band and mode"}) << what;
    } else {
      EXPECT_EQ(messages_.Texts(), std::vector<std::string>{}) << what;
    }
  }
  // The Radio menu's request for the other mode, and the request command that does the same.
  Logging(1, 7030000, "CW");
  core_->SetActiveKeyer(1);
  CmdSendModeQsyRequest();
  EXPECT_EQ(Keyed(), "1S1S1B");
}

TEST_F(MessagesWindowTest, WordQueriesSerialNumbersAndPreviousMessages) {
  // The trailing blanks do not count as a word, and the word is keyed in capitals, as TX and a
  // question mark.
  Type(window_->ebLeftQSOEntry, "599 tx  ");
  Command("<SEND_LASTWORD_QUERY>");
  EXPECT_EQ(Keyed(), "1T1X1?");
  Command("<SEND_FIRSTWORD_QUERY>");
  EXPECT_EQ(Keyed(), "1519191?");
  core_->RadioPair->Right.SetMode("CW");
  // The focused entry line picks both the word and the side, so the keyed characters now come with
  // a 2.
  window_->ebRightQSOEntry->setFocus();
  window_->ebRightQSOEntry->setText("w1aw");
  Command("<SEND_LASTWORD_NOQUERY>");
  EXPECT_EQ(Keyed(), "2W212A2W");
  window_->ebLeftSpotQSO->show();
  window_->ebLeftSpotQSO->setFocus();
  window_->Messages->CqRunning = true;
  Command("<SEND_LASTWORD_QUERY>");  // the focus outside the entry lines: nothing
  EXPECT_EQ(Keyed(), "");
  EXPECT_TRUE(CqRunning());

  Command("<SEND_LAST_SEQNRIN_LOG>");
  // The log is empty, so the number is 0, keyed as NR0; with the option for leading zeros it
  // becomes NR000.
  EXPECT_EQ(Keyed(), "1N1R10");
  Option("SendLeadingZerosonSequenceNumbers1")->setChecked(true);
  Command("<SEND_LAST_SEQNRIN_LOG>");
  EXPECT_EQ(Keyed(), "1N1R101010");

  core_->StorePreviousMessage(1, "5nn");
  core_->StorePreviousMessage(2, "tu");
  Command("<SEND_PREV_MSG_LEFT_RADIO>");
  // The stored text goes out after a blank, and its n is keyed as 9: blank, 5, 9, with side 1 in
  // front of each.
  EXPECT_EQ(Keyed().substr(0, 6), "1 1519");
  Command("<SEND_PREV_MSG_NONLOG_RADIO>");
  EXPECT_EQ(Keyed().substr(0, 2), "2 ");
  Logging(3, 7030000, "CW");
  window_->Messages->CqRunning = true;
  Command("<SEND_PREV_MSG_NONLOG_RADIO>");  // both logging: nothing, the mark stays
  EXPECT_EQ(Keyed(), "");
  EXPECT_TRUE(CqRunning());
  Command("<SEND_PREV_MSG_LOG_RADIO>");  // both logging: the left side
  EXPECT_EQ(Keyed().substr(0, 6), "1 1519");
}

// The emulation's +/-2 wpm steps stop at the keyer's bounds; the radio's own keyer takes the step as
// it is. The auto-CQ toggle inverts both switches.
TEST_F(MessagesWindowTest, SpeedStepsAndTheAutoCqToggle) {
  core_->SetActiveKeyer(1);
  core_->SetKeyerMaxSpeed(1, 40);
  core_->SetKeyerMinSpeed(1, 20);
  const struct {
    int from;
    void (*step)();
    int to;
  } cases[] = {{30, CmdIncrementSpeedByTwo, 32}, {39, CmdIncrementSpeedByTwo, 40}, {40, CmdIncrementSpeedByTwo, 40},
               {21, CmdDecrementSpeedByTwo, 20}, {30, CmdDecrementSpeedByTwo, 28}};
  for (const auto& c : cases) {
    // From 39 a step of 2 would give 41 and stops at the maximum, 40; from 21 down it would give
    // 19 and stops at the minimum, 20.
    core_->SetKeyerSpeed(1, c.from);
    c.step();
    EXPECT_EQ(core_->GetKeyerSpeed(1), c.to) << c.from;
  }
  EXPECT_FALSE(core_->IsKeyerAutoCQOn(1));
  Command("<TOGGLE_AUTOCQ>");
  EXPECT_TRUE(core_->IsKeyerAutoCQOn(1));
  Command("<TOGGLE_AUTOCQ>");
  EXPECT_FALSE(core_->IsKeyerAutoCQOn(1));

  ASSERT_NO_FATAL_FAILURE(ConnectRadio(1));
  Logging(1, 7030000, "CW");
  core_->UseLeftRadioKeyer = true;
  core_->SetKeyerSpeed(1, 30);
  TakeJournal();
  CmdIncrementSpeedByTwo();
  EXPECT_EQ(Calls("INCREMENTPADDLESPEED"), TStrings{"INCREMENTPADDLESPEED|side=1|step=2"});
  // The step went to the radio as a command, so the speed kept for the program's own keyer is
  // unchanged.
  EXPECT_EQ(core_->GetKeyerSpeed(1), 30);
  Command("<TOGGLE_AUTOCQ>");
  EXPECT_TRUE(core_->RadioPair->IsAutoCQOn(1));
  EXPECT_TRUE(core_->IsKeyerAutoCQOn(1));
}

TEST_F(MessagesWindowTest, TheExchangeMessageTakesTheCallAndKeepsTheSendCallSwitch) {
  Message("Tovra", "TU");
  // "TU" holds no QTH: the party refuses it, in one box with its own words under the refusal.
  messages_.ExpectMessage("Message Tovra is invalid\nINVALID MESSAGING(QTH): Missing or invalid QTH use "
                          "Keyer|Edit Message Template to correct");
  // Set beforehand so the test can see that the command leaves the switch as the operator had it.
  QAction* sendCall = Option("SendCallWhileEntering1");
  sendCall->setChecked(true);
  window_->Messages->CqRunning = true;
  Type(window_->ebLeftQSOEntry, "k3bbb");
  Command("<REPEAT_EXCHANGE>");
  EXPECT_TRUE(sendCall->isChecked());
  EXPECT_FALSE(CqRunning());
  EXPECT_EQ(window_->CurrentCall, "k3bbb");
  // The refused message does not stop the command: the call is taken, the mark is cleared and the
  // entry moves on to state 2, with a blank added after the call.
  EXPECT_EQ(core_->EnterKeyProcessor(1)->State(), 2);
  EXPECT_EQ(window_->ebLeftQSOEntry->text().left(6).toStdString(), "k3bbb ");
}

// A silent log keeps the SPX message it would have sent as the side's previous message; without an
// SPX row the previous message is empty. Nothing is keyed.
TEST_F(MessagesWindowTest, SilentLogsStoreTheExchangeAsThePreviousMessage) {
  Message("SPX", "5NN NY");
  Type(window_->ebLeftQSOEntry, "K3BBB 599 NCC");
  Command("<SILENTLY_LOG_QSO>");
  ASSERT_EQ(window_->lvMainLog->RowCount(), 1) << messages_.LastText();
  EXPECT_EQ(Keyed(), "");
  Command("<SEND_PREV_MSG_LEFT_RADIO>");
  // The SPX text 5NN NY comes back on side 1 as a blank, 5, 9, 9, a blank, N and Y.
  EXPECT_EQ(Keyed(), "1 1519191 1N1Y");
  // With the row gone, the next silent log stores an empty text over the old one, so the message
  // of the first QSO is not sent again.
  std::erase_if(window_->Messages->Panel.Messages, [](const TMessageRow& r) { return r.Name == "SPX"; });
  Type(window_->ebLeftQSOEntry, "K3CCC 599 KEN");
  Command("<SILENTLY_LOG_QSO>");
  Command("<SEND_PREV_MSG_LEFT_RADIO>");
  EXPECT_EQ(Keyed(), "");
}

TEST_F(MessagesWindowTest, RemovingAndRevisingTheLastQso) {
  messages_.ExpectMessage("No QSO in log to remove");
  messages_.ExpectMessage("No QSO in log to revise");
  Command("<REMOVE_LAST_QSO>");
  Command("<REVISE_LAST_QSO>");
  EXPECT_EQ(messages_.Texts(), (TStrings{"No QSO in log to remove", "No QSO in log to revise"}));
  Type(window_->ebLeftQSOEntry, "K3BBB 599 NCC");
  Command("<SILENTLY_LOG_QSO>");
  ASSERT_EQ(window_->lvMainLog->RowCount(), 1);
  // A long row: the removal record is cut at 199 characters.
  tovra::logging::TLogItem& item = window_->Logs().MainLog.Items.back();
  // Makes the last column 180 characters long; with the 8 of RMV_QSO: and the other columns the
  // record would pass 199, so the cut shows.
  item.SubItems.Set(item.SubItems.size() - 1, std::string(180, 'X'));

  messages_.ForgetSeen();
  const std::string question = "You are about to delete the most recently logged QSO. Continue?";
  messages_.ExpectMessage(question, mrNo);
  Command("<REMOVE_LAST_QSO>");
  EXPECT_EQ(window_->lvMainLog->RowCount(), 1);

  std::vector<std::string> records;
  window_->EntryWork.SendToServer = [&records](const std::string& r) { records.push_back(r); };
  messages_.ExpectMessage(question, mrYes);
  Command("<REMOVE_LAST_QSO>");
  EXPECT_EQ(window_->lvMainLog->RowCount(), 0);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].rfind("RMV_QSO:", 0), 0u);
  EXPECT_EQ(records[0].size(), 199u);
  // Path() starts with the home folder and Read() takes a path relative to it, so the folder and
  // its slash are cut off. The QSO must be gone from the file as well as from the list.
  EXPECT_EQ(Read(window_->Logs().MainLogFile.Path().substr(home_.size() + 1)).find("K3BBB"), std::string::npos);
}

TEST_F(MessagesWindowTest, SecondCallGoesAsideOnTheFocusedSide) {
  Type(window_->ebRightQSOEntry, "K3BBB 599 W1AW");
  core_->SetEntryState(2, 2);
  Command("<BUFFER_SECOND_CALL>");
  EXPECT_EQ(core_->EnterKeyProcessor(2)->State(), 10);
  // Zeroed and one byte longer than the limit passed below, so the text ends in a null even when
  // 30 characters are filled in.
  char held[31] = {};
  core_->GetEntryProcessorText(2, held, 30);
  if (held[0] != 0) {
    EXPECT_FALSE(window_->ebRightQSOEntry->text().contains(held));
  }
  window_->ebLeftSpotQSO->show();
  window_->ebLeftSpotQSO->setFocus();
  const QString right = window_->ebRightQSOEntry->text();
  Command("<BUFFER_SECOND_CALL>");  // no entry line has the focus: nothing
  EXPECT_EQ(window_->ebRightQSOEntry->text(), right);
}

// Announcements read the GPS page's displays; the displays not built yet are stood in by labels of
// their names.
TEST_F(MessagesWindowTest, CountyAndWaypointAnnouncements) {
  // The command finds this display by its object name, so a plain label with that name is enough.
  // The page is its parent and deletes it.
  auto* crossing = new QLabel("No County Line Found", window_->tsGPS);
  crossing->setObjectName("pnNextCross");
  auto* minutes = window_->findChild<QLabel*>("lblMinsToCty");
  if (minutes == nullptr) {
    minutes = new QLabel(window_->tsGPS);
    minutes->setObjectName("lblMinsToCty");
  }
  minutes->setText("NA/NA");
  messages_.ExpectMessage("No county detected -- feature requires county crossings");
  Command("<SEND_NEXTCTYMSG>");
  EXPECT_EQ(messages_.LastText(), "No county detected -- feature requires county crossings");
  messages_.ForgetSeen();
  crossing->setText("KEN-SUS");
  Command("<SEND_NEXTCTYMSG>");  // no time to the line yet: nothing, silently
  EXPECT_EQ(Keyed(), "");
  EXPECT_TRUE(messages_.Texts().empty());
  minutes->setText("34/12");
  window_->Messages->CqRunning = true;
  Command("<SEND_NEXTCTYMSG>");
  // From KEN-SUS the part after the dash is announced, so the text is NEXT SUS N NA.
  EXPECT_EQ(Keyed(), "1N1E1X1T1 1S1U1S1 1N1 1N1A");  // the core has no time without a GPS
  EXPECT_FALSE(CqRunning());
  Command("<SEND_SHORTNEXTCTYMSG>");  // no GPS: nothing
  EXPECT_EQ(Keyed(), "");

  messages_.ExpectMessage("No waypoint detected -- feature requires a waypoint");
  Command("<SEND_NEXTWPMSG>");
  EXPECT_EQ(messages_.LastText(), "No waypoint detected -- feature requires a waypoint");
  Message("NWP", "NEXT STOP");
  window_->cbWayPoint->addItem("Water Tower");
  window_->cbWayPoint->setCurrentIndex(0);
  Command("<SEND_NEXTWPMSG>");
  EXPECT_EQ(Keyed(), "1N1E1X1T1 1S1T1O1P");
}

TEST_F(MessagesWindowTest, GridChaseAnnouncesNothingWhileStopped) {
  core_->SetContestName("GRID-CHASE TEST");
  for (const char* name : {"lblMilesToWP", "pnWPCalc", "ebGridSquare", "pnNextCross"}) {
    auto* label = new QLabel(window_->tsGPS);
    label->setObjectName(name);
  }
  window_->findChild<QLabel*>("lblMilesToWP")->setText("6.0");
  window_->findChild<QLabel*>("pnWPCalc")->setText("K");
  window_->findChild<QLabel*>("ebGridSquare")->setText("fm29");
  window_->findChild<QLabel*>("pnNextCross")->setText("KEN-SUS");
  window_->cbWayPoint->addItem("FM29-FM28");
  window_->cbWayPoint->setCurrentIndex(0);
  // A known speed, to see that a command that sends nothing does not leave the keyer at another
  // one.
  core_->SetKeyerSpeed(1, 30);
  core_->SetActiveKeyer(1);
  Command("<SEND_NEXTCTYMSG>");  // speed 0.0 without a GPS: nothing sent, the speed stays
  EXPECT_EQ(Keyed(), "");
  EXPECT_EQ(core_->GetKeyerSpeed(1), 30);
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST(Announcements, TextsAndGridChaseMinutes) {
  EXPECT_EQ(NextCountyText("SUS", "12"), "NEXT SUS N 12");
  EXPECT_EQ(NextCountyText("", "12"), "NEXT  N 12");
  // The text is cut at 29 characters: NEXT and a blank take 5, which leaves 24 letters, up to X.
  EXPECT_EQ(NextCountyText("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "5"), "NEXT ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(GridChaseText("FN20", "10"), "NEXT FN20 N  10 MINS  10 MINS");
  EXPECT_EQ(GridChaseText("FN20", "10").size(), 29u);
  // With 10 the text fits its 29 characters exactly. With 100 it would need 31, so the last two
  // are lost and the second MINS ends as MI.
  EXPECT_EQ(GridChaseText("FN20", "100"), "NEXT FN20 N  100 MINS  100 MI");
  // Minutes are miles divided by speed times 60, rounded: 6.0 at 36.0 gives 10, and 1.0 at 40.0
  // gives 1.5 and so 2. A zero or empty speed, or miles that are no number, give false.
  const struct {
    const char *miles, *speed;
    bool ok;
    const char* minutes;
  } cases[] = {{"6.0", "36.0", true, "10"}, {"6.0", "0.0", false, ""}, {"6.0", "", false, ""},
               {"abc", "36.0", false, ""}, {"1.0", "40.0", true, "2"}, {"100", "30", true, "200"}};
  for (const auto& c : cases) {
    std::string minutes;
    EXPECT_EQ(GridChaseMinutes(c.miles, c.speed, minutes), c.ok) << c.miles << " " << c.speed;
    if (c.ok) {
      EXPECT_EQ(minutes, c.minutes) << c.miles;
    }
  }
}

TEST(IsInCWSegment, BothEdgesCount) {
  // The limits are whole kHz: 3600 is in and 3601 is out, and 144000 to 144100 is in while 143999
  // and 144101 are out.
  const struct {
    int khz;
    bool in;
  } cases[] = {{1800, true},   {2000, true},   {1799, false},   {2001, false}, {3600, true},   {3601, false},
               {7125, true},   {10100, true},  {10151, false},  {14150, true}, {18068, true},  {21200, true},
               {24930, true},  {28300, true},  {50100, true},   {50101, false}, {144000, true}, {144100, true},
               {143999, false}, {144101, false}, {0, false},     {14200, false}};
  for (const auto& c : cases) EXPECT_EQ(IsInCWSegment(c.khz), c.in) << c.khz;
}

// A MODIFY command whose edit is not applied puts the panels back as they were and leaves the
// advisory mode and the editing switch as before.
TEST_F(MessagesWindowTest, AModifyNotAppliedRestoresThePanels) {
  Message("CQ", "CQ K2OUT TEST");
  core_->GpsAdvisoryMode = 2;
  std::string editedFile, key;
  int advisoryWhileEditing = -1;
  bool editingWhileEditing = false;
  // Takes the place of the editor. It notes the state during the edit and changes the CQ text, so
  // that there is something to put back.
  window_->WizardActions.EditMessages = [&](const std::string& file) {
    editedFile = file;
    key = window_->ModifyMessageKey;
    advisoryWhileEditing = core_->GpsAdvisoryMode;
    editingWhileEditing = window_->EditingMessages;
    window_->Messages->Panel.SetText(*window_->Messages->Panel.Find("CQ"), "CHANGED");
  };
  // Reports that the edit was not applied, which makes the command restore the panels.
  window_->WizardActions.TakeMessagesEdited = [] { return false; };
  Command("<MODIFY_F3_MSG>");
  EXPECT_EQ(editedFile, core_->GetMessageTemplateFile());
  EXPECT_EQ(key, "F3");
  // The advisory mode is 0 only for the time of the edit and must come back as 2, the value set
  // above.
  EXPECT_EQ(advisoryWhileEditing, 0);
  EXPECT_TRUE(editingWhileEditing);
  EXPECT_EQ(window_->pcRight->currentWidget(), window_->tsMessages);
  EXPECT_EQ(window_->Messages->Panel.TextOf("CQ"), "CQ K2OUT TEST");
  EXPECT_EQ(core_->GpsAdvisoryMode, 2);
  EXPECT_FALSE(window_->EditingMessages);
}

// Commands from assigned keys: released in the left entry line, as the operator presses them.
TEST_F(MessagesWindowTest, AssignedKeysRunTheCommands) {
  AssignCommandToKey(fmAssignCmd->Table, "Alt+F1", "<SEND_CQ>");
  AssignCommandToKey(fmAssignCmd->Table, "Alt+F2", "<HOME_KEY>");
  AssignCommandToKey(fmAssignCmd->Table, "Alt+F3", "<CLEAR_ENTRY_WINDOW>");
  core_->SetActiveKeyer(1);
  Type(window_->ebLeftQSOEntry, "K3BBB");
  Press(window_->ebLeftQSOEntry, Qt::Key_F1, Qt::AltModifier);
  EXPECT_EQ(Keyed(), "1C1Q1 1K121O1U1T");
  EXPECT_TRUE(CqRunning());
  window_->ebRightQSOEntry->setFocus();
  Press(window_->ebRightQSOEntry, Qt::Key_F2, Qt::AltModifier);
  EXPECT_TRUE(window_->ebLeftQSOEntry->hasFocus());
  Press(window_->ebLeftQSOEntry, Qt::Key_F3, Qt::AltModifier);
  EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), "");
}

}  // namespace

namespace {

TEST_F(MessagesWindowTest, CallSearchBandMapSpotAndTheLoggingRadioToggle) {
  Type(window_->ebLeftQSOEntry, "K3BBB");
  Command("<PERFORM_CALL_SEARCH>");
  EXPECT_TRUE(window_->Entry.LeftSpotWindowInUse);
  EXPECT_TRUE(window_->ebLeftSpotQSO->isVisible());
  EXPECT_EQ(window_->ebLeftSpotQSO->text().toStdString(), "K3BBB");
  EXPECT_TRUE(window_->ebLeftSpotQSO->hasFocus());
  EXPECT_TRUE(window_->UseSpotWindowforCallSearch1->isChecked());
  window_->ebLeftQSOEntry->clear();
  // With the entry line empty the command switches the option off and returns the focus, yet the
  // spot line remains marked as in use.
  Command("<PERFORM_CALL_SEARCH>");
  EXPECT_FALSE(window_->UseSpotWindowforCallSearch1->isChecked());
  EXPECT_TRUE(window_->ebLeftQSOEntry->hasFocus());
  EXPECT_TRUE(window_->Entry.LeftSpotWindowInUse);

  window_->ebLeftSpotQSO->hide();
  Type(window_->ebLeftQSOEntry, "K3BBB");
  // Adding the call to the band map empties the entry line, brings the band map page to the front
  // and shows the hidden spot line again.
  Command("<ADD_CALL_TO_BANDMAP>");
  EXPECT_TRUE(window_->ebLeftQSOEntry->text().isEmpty());
  EXPECT_EQ(window_->pcStatusMap->currentWidget(), window_->tsBandMap);
  EXPECT_TRUE(window_->ebLeftSpotQSO->isVisible());

  // The other radio not connected: the logging radio stays, its entry gets the focus back.
  window_->Entry.LeftSpotWindowInUse = false;
  window_->ebRightQSOEntry->setFocus();
  Command("<TOGGLE_LOGGING_RADIO>");
  EXPECT_EQ(core_->GetLoggingRadio(), 1);
  EXPECT_TRUE(window_->ebLeftQSOEntry->hasFocus());
  ASSERT_NO_FATAL_FAILURE(ConnectRadio(1));
  ASSERT_NO_FATAL_FAILURE(ConnectRadio(2));
  Logging(1, 7030000, "CW");
  // Marked as in use, so the toggle to radio 2 puts the focus in the spot line and not in the
  // entry line. The left mark was cleared above, so the way back ends in the left entry line.
  window_->Entry.RightSpotWindowInUse = true;
  window_->ebRightSpotQSO->show();
  Command("<TOGGLE_LOGGING_RADIO>");
  EXPECT_EQ(core_->GetLoggingRadio(), 2);
  EXPECT_TRUE(window_->ebRightSpotQSO->hasFocus());
  Command("<TOGGLE_LOGGING_RADIO>");
  EXPECT_EQ(core_->GetLoggingRadio(), 1);
  EXPECT_TRUE(window_->ebLeftQSOEntry->hasFocus());
}

}  // namespace

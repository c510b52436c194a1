// The Network menu on its own, without the main window: its items before the Options menu and what
// they call, a received note in both memos until the reply, the reply addressed to the last sender, and
// the network messages page shown and hidden with its menu item.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>

#include "client/logging/Networkmenu.h"
#include "platform/ui/Look.h"

namespace {

// Matches the plain word in what Look returns for the memo, case-sensitively, so the tests read
// the highlight as text and draw nothing.
bool Yellow(const QPlainTextEdit* memo) { return Look(memo).contains("yellow"); }

// Each test gets a fresh window built by hand. The three callbacks do no work but append a word to
// calls_, so a test checks which one ran, in what order and for whom.
class NetworkMenuTest : public testing::Test {
 protected:
  NetworkMenuTest() : window_(new QWidget) {
    bar_ = new QMenuBar(window_);
    options_ = bar_->addMenu("Options");
    pages_ = new QTabWidget(window_);
    // The tab widget takes ownership of a page added without a parent. The tabs stand at 0
    // Messages, 1 Net and 2 Notes.
    pages_->addTab(new QWidget, "Messages");
    messages_ = new QWidget;
    pages_->addTab(messages_, "Net");
    notesPage_ = new QWidget;
    new QVBoxLayout(notesPage_);
    pages_->addTab(notesPage_, "Notes");
    notes_ = new QPlainTextEdit(window_);
    notesRight_ = new QPlainTextEdit(notesPage_);
    reply_ = new QPushButton("Reply", window_);
    showMessages_ = new QAction("Show Network Messages", window_);
    showMessages_->setCheckable(true);
    // Built last, since it is handed the bar, pages, memos, button and action made above. The
    // callbacks capture this, so they must not run once the fixture is gone.
    menu_ = new TNetworkMenu(window_, {.MenuBar = bar_,
                                       .Before = options_,
                                       .RightPages = pages_,
                                       .MessagesPage = messages_,
                                       .NotesPage = notesPage_,
                                       .Notes = notes_,
                                       .NotesRight = notesRight_,
                                       .NoteButtons = {reply_, nullptr},
                                       .ShowMessages = showMessages_,
                                       .OpenAccess = [this] { calls_.push_back("access"); },
                                       .ModifyPosition = [this] { calls_.push_back("position"); },
                                       .OpenNote = [this](const std::string& to) { calls_.push_back("note " + to); }});
  }
  // Deleting the window deletes its Qt children with it, which is why the raw pointers below are
  // not deleted one by one. It runs before calls_ is destroyed.
  ~NetworkMenuTest() override { delete window_; }

  QWidget* window_;
  QMenuBar* bar_;
  QMenu* options_;
  QTabWidget* pages_;
  QWidget *messages_, *notesPage_;
  QPlainTextEdit *notes_, *notesRight_;
  QPushButton* reply_;
  QAction* showMessages_;
  TNetworkMenu* menu_;
  std::vector<std::string> calls_;
};

TEST_F(NetworkMenuTest, StandsBeforeOptionsAndCallsTheWindow) {
  // The fixture added Options first, so finding Network at index 0 shows it was inserted ahead and
  // not appended.
  const QList<QAction*> menus = bar_->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0], menu_->MenuNetwork->menuAction());
  EXPECT_EQ(menus[0]->text(), "Network");
  std::vector<std::string> items;
  for (QAction* item : menu_->MenuNetwork->actions())
    if (!item->isSeparator()) items.push_back(item->text().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"Network Access", "Modify Position", "Modify Operator",
                                             "Clear Operator Notes", "Let Server Set Computer Clock"}));
  EXPECT_FALSE(menu_->ModifyPosition1->isEnabled()) << "until signed in";
  EXPECT_TRUE(menu_->AllowServerClockSync1->isCheckable());
  // ModifyPosition1 is left out because a disabled action ignores trigger(). Modify Operator
  // arrives through the ModifyPosition callback, hence "position".
  menu_->NetworkServer1->trigger();
  menu_->ModifyOperator1->trigger();
  EXPECT_EQ(calls_, (std::vector<std::string>{"access", "position"}));
}

TEST_F(NetworkMenuTest, ANoteStaysYellowUntilTheReplyToItsSender) {
  menu_->AddReceivedNote("TOALL");  // no sender: nothing shown
  EXPECT_TRUE(notes_->toPlainText().isEmpty());
  EXPECT_FALSE(Yellow(notes_));
  // The fields are addressee, sender and text, parted by commas; the memo shows the sender in
  // angle brackets before the text.
  menu_->AddReceivedNote("TOALL,K2BB,QRV on 40");
  EXPECT_TRUE(notesRight_->toPlainText().contains("<K2BB>QRV on 40"));
  EXPECT_TRUE(Yellow(notes_));
  EXPECT_TRUE(Yellow(notesRight_));
  // The reply takes away the highlight but not the sender: the click on the right-hand button
  // below still addresses K2BB.
  reply_->click();
  EXPECT_FALSE(Yellow(notes_));
  EXPECT_FALSE(Yellow(notesRight_));
  ASSERT_NE(menu_->bnReplyNoteRight, nullptr);
  menu_->bnReplyNoteRight->click();
  EXPECT_EQ(calls_, (std::vector<std::string>{"note K2BB", "note K2BB"}));

  // Clearing empties both memos and forgets the sender too, so the next click adds no third call.
  menu_->ClearOperatorNotes1->trigger();
  EXPECT_TRUE(notes_->toPlainText().isEmpty());
  EXPECT_TRUE(notesRight_->toPlainText().isEmpty());
  reply_->click();
  EXPECT_EQ(calls_.size(), 2u) << "no note, no reply";
}

TEST_F(NetworkMenuTest, MessagesPageFollowsItsMenuItem) {
  // The index stays good throughout, as a hidden tab keeps its place.
  const int page = pages_->indexOf(messages_);
  // setChecked does not emit triggered, while trigger() flips the check first and then emits it.
  // The first trigger therefore hides the page and the second shows it and brings it to the front.
  showMessages_->setChecked(true);
  showMessages_->trigger();  // unchecks
  EXPECT_FALSE(pages_->isTabVisible(page));
  showMessages_->trigger();
  EXPECT_TRUE(pages_->isTabVisible(page));
  EXPECT_EQ(pages_->currentIndex(), page);

  // Counting from 0 through 100 appends 101 lines. The trim then empties the memo altogether
  // instead of dropping the oldest lines, while a single line survives it.
  for (int i = 0; i <= 100; ++i) menu_->moRcvdCmds->appendPlainText("line");
  menu_->TrimNetMessages();
  EXPECT_TRUE(menu_->moRcvdCmds->toPlainText().isEmpty());
  menu_->moRcvdCmds->appendPlainText("SPOT");
  menu_->TrimNetMessages();
  EXPECT_EQ(menu_->moRcvdCmds->toPlainText(), "SPOT");
  menu_->bnClearRcvdCmdsMemo->click();
  EXPECT_TRUE(menu_->moRcvdCmds->toPlainText().isEmpty());
}

}  // namespace

// The Network menu, the network messages page and the operator notes of the main window.
#include "client/logging/Networkmenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include "client/core/Appunit.h"
#include "client/logging/Netprotocol.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {

// Builds the Network menu, the received-commands page and the note buttons into widgets handed
// over by the window, and handles their clicks. Notes are held in parallel: a received one goes to
// the core's list and to both memos, and clearing empties all three and deletes the notes file.
// The yellow background is the only unread mark; receiving sets it and replying removes it. Steps
// that belong to the window run through the callbacks in `controls_`, which may be empty. Work on
// the core is skipped while there is none.
constexpr int kMemoLineLimit = 100;

// Looks the global up at each use instead of keeping a copy, so a handler sees the core as it is
// at that moment; callers test for null.
TTovraClientApp* Core() { return TovraClientApp; }

void SetMemoColour(QPlainTextEdit* memo, bool unread) {
  SetLook(memo, unread ? "QPlainTextEdit { background-color: yellow; }" : QString());
}

}  // namespace

// The menu bar, both pages and the right-hand tabs must be set, as they are used untested;
// `Before`, `ShowMessages` and the note buttons may be null. The messages page must not have a
// layout yet, since Qt does not install a second one.
TNetworkMenu::TNetworkMenu(QObject* owner, const TNetworkMenuControls& controls)
    : QObject(owner), controls_(controls) {
  MenuNetwork = NewNamed<QMenu>(controls.MenuBar, "MenuNetwork", "Network");
  // With a null action Qt appends the menu at the end of the bar.
  controls.MenuBar->insertMenu(controls.Before != nullptr ? controls.Before->menuAction() : nullptr, MenuNetwork);
  NetworkServer1 = Named(MenuNetwork->addAction("Network Access"), "NetworkServer1");
  ModifyPosition1 = Named(MenuNetwork->addAction("Modify Position"), "ModifyPosition1");
  ModifyOperator1 = Named(MenuNetwork->addAction("Modify Operator"), "ModifyOperator1");
  MenuNetwork->addSeparator();
  ClearOperatorNotes1 = Named(MenuNetwork->addAction("Clear Operator Notes"), "ClearOperatorNotes1");
  AllowServerClockSync1 = Named(MenuNetwork->addAction("Let Server Set Computer Clock"), "AllowServerClockSync1");
  AllowServerClockSync1->setCheckable(true);
  ModifyPosition1->setEnabled(false);
  auto run = [](const std::function<void()>& work) {
    if (work) work();
  };
  // The handlers read the member copy when triggered; the `controls` parameter may be gone by
  // then.
  connect(NetworkServer1, &QAction::triggered, this, [this, run] { run(controls_.OpenAccess); });
  connect(ModifyPosition1, &QAction::triggered, this, [this, run] { run(controls_.ModifyPosition); });
  // Shares the callback of Modify Position: one step serves both items.
  connect(ModifyOperator1, &QAction::triggered, this, [this, run] { run(controls_.ModifyPosition); });
  connect(ClearOperatorNotes1, &QAction::triggered, this, [this] { ClearOperatorNotes1Click(); });
  if (controls.ShowMessages != nullptr)
    connect(controls.ShowMessages, &QAction::triggered, this, [this] { ShowNetworkMessages1Click(); });

  // The network messages page and the right-hand notes page's buttons.
  auto* netPage = new QVBoxLayout(controls.MessagesPage);
  moRcvdCmds = NewNamed<QPlainTextEdit>(controls.MessagesPage, "moRcvdCmds");
  moRcvdCmds->setReadOnly(true);
  bnClearRcvdCmdsMemo = NewNamed<QPushButton>(controls.MessagesPage, "bnClearRcvdCmdsMemo", "Clear");
  netPage->addWidget(moRcvdCmds);
  netPage->addWidget(bnClearRcvdCmdsMemo);
  connect(bnClearRcvdCmdsMemo, &QPushButton::clicked, this, [this] { bnClearRcvdCmdsMemoClick(); });
  // Without a vertical box layout on the notes page the two buttons are not made and their
  // pointers stay null.
  if (auto* notesPage = qobject_cast<QVBoxLayout*>(controls.NotesPage->layout())) {
    bnReplyNoteRight = NewNamed<QPushButton>(controls.NotesPage, "bnReplyNoteRight", "Reply");
    bnNewNoteRight = NewNamed<QPushButton>(controls.NotesPage, "bnNewNoteRight", "New Note");
    notesPage->addWidget(bnReplyNoteRight);
    notesPage->addWidget(bnNewNoteRight);
    connect(bnReplyNoteRight, &QPushButton::clicked, this, [this] { ReplyToNote(); });
  }
  for (QPushButton* button : controls.NoteButtons)
    if (button != nullptr) connect(button, &QPushButton::clicked, this, [this] { ReplyToNote(); });
  connect(controls.RightPages, &QTabWidget::currentChanged, this, [this] { pcRightTopChange(); });
}

// ---- notes

void TNetworkMenu::AddReceivedNote(const std::string& record) {
  std::string line;
  // A record that yields no note line changes neither the list nor the memos.
  if (!tovra::logging::NoteLineOfRecord(record, FormatDateTime("dd-mmm-yy hh:nn", NowLocal()), line)) return;
  if (Core() != nullptr) Core()->GetOperatorNotes().Add(line);
  for (QPlainTextEdit* memo : {controls_.Notes, controls_.NotesRight}) {
    memo->appendPlainText(ToQString(line));
    SetMemoColour(memo, true);
  }
}

// Answers the last line of the centre memo: the name between its first '<' and the next '>'
// becomes the target, so "<OP2> QSY now" addresses "OP2". Without such a pair the target stays
// empty, which means a note to everybody. The colours are reset before the empty check, so the
// unread mark goes even when there is nothing to answer.
void TNetworkMenu::ReplyToNote() {
  SetMemoColour(controls_.Notes, false);
  SetMemoColour(controls_.NotesRight, false);
  if (controls_.Notes->toPlainText().isEmpty()) return;
  const std::string last = FromQString(controls_.Notes->document()->lastBlock().text());
  std::string target;
  const size_t open = last.find('<');
  const size_t close = open == std::string::npos ? std::string::npos : last.find('>', open + 1);
  if (close != std::string::npos) target = last.substr(open + 1, close - open - 1);
  if (controls_.OpenNote) controls_.OpenNote(target);
}

void TNetworkMenu::ClearOperatorNotes1Click() {
  controls_.Notes->clear();
  controls_.NotesRight->clear();
  if (Core() == nullptr) return;
  Core()->GetOperatorNotes().Clear();
  const std::string& file = Core()->Files().OperatorNotesFile;
  if (FileIsReadable(file)) DeleteFileAt(file);
}

// ---- the network messages page

void TNetworkMenu::ShowNetworkMessages1Click() {
  // Qt switches a checkable action before it emits triggered, so this is already the new state.
  const bool shown = controls_.ShowMessages->isChecked();
  QTabWidget* pages = controls_.RightPages;
  const int index = pages->indexOf(controls_.MessagesPage);
  pages->setTabVisible(index, shown);
  // A change of page also emits currentChanged, through which pcRightTopChange stores the new
  // index in the core.
  if (shown) pages->setCurrentIndex(index);
  if (Core() != nullptr) Core()->ShowNetworkMsgs = shown;
}

void TNetworkMenu::bnClearRcvdCmdsMemoClick() { moRcvdCmds->clear(); }

void TNetworkMenu::pcRightTopChange() {
  if (Core() != nullptr) Core()->Window.TopRightActivePage = controls_.RightPages->currentIndex();
}

void TNetworkMenu::TrimNetMessages() {
  // Drops everything, the newest line included, rather than just the oldest: 100 lines stay, the
  // 101st empties the memo.
  if (moRcvdCmds->blockCount() > kMemoLineLimit) moRcvdCmds->clear();
}

// TfmMultiCtyOper: the county-line dialog's controls and handlers; the contact's steps are
// countyline::TCountyLineContact's, the main window's services are reached through the window.
#include "client/gps/Multictyoper.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "client/commands/Commandactions.h"
#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Countylineoperation.h"
#include "client/logging/LogListView.h"
#include "client/contesthost/Contestlib.h"
#include "client/keyer/Keyercommands.h"
#include "client/keyer/Messageengine.h"
#include "client/keyer/Messages.h"
#include "client/logging/LogServices.h"
#include "client/radio/Radiolib.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keyevents.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"
#include "platform/ui/Look.h"

using countyline::TFocus;

namespace {

// Height of one county row in pixels; AddCountyRow uses it both for the row's panel and for
// working out how tall the scroll area must be, so the two stay in step.
constexpr int kRowHeight = 26;

// Sets a background colour, or removes it when the colour is an empty string. The sheet is
// compared first, because ShowContact repaints on nearly every step and setting an unchanged style
// would make Qt restyle the widget for nothing. A null widget is allowed, a null colour is not.
void Paint(QWidget* w, const char* colour) {
  if (w == nullptr) return;
  const QString sheet = colour[0] == '\0' ? QString() : QString("background-color: %1;").arg(colour);
  if (Look(w) != sheet) SetLook(w, sheet);
}

std::string Upper(const QLineEdit* e) { return UpperCase(FromQString(e->text())); }

TTovraClientApp* Core() { return TovraClientApp; }
TfmTovraClientMain* Window() { return fmTovraClientMain; }

// Side 2 gives the right entry and every other value the left one, so callers need no range check;
// the result is null while there is no main window.
QLineEdit* MainEntry(int side) {
  TfmTovraClientMain* w = Window();
  if (w == nullptr) return nullptr;
  return side == 2 ? w->ebRightQSOEntry : w->ebLeftQSOEntry;
}

}  // namespace

// Builds the controls first, then connects their signals, so the captions and colours set here
// start no handlers. County rows are not made here; AddCountyRow adds them later.
TfmMultiCtyOper::TfmMultiCtyOper(QWidget* owner) : TForm(owner) {
  setObjectName("fmMultiCtyOper");
  setWindowTitle("Multi-County Messaging and Logging");
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  auto* top = new QGridLayout(this);

  auto* messages = NewNamed<QGroupBox>(this, "gbMessages", "  Messages  ");
  auto* ml = new QGridLayout(messages);
  ml->addWidget(new QLabel("CQ", messages), 0, 0);
  ebCQMsg = NewNamed<QLineEdit>(messages, "ebCQMsg");
  ml->addWidget(ebCQMsg, 0, 1, 1, 3);
  ml->addWidget(new QLabel("TU", messages), 1, 0);
  ebCQTMsg = NewNamed<QLineEdit>(messages, "ebCQTMsg");
  ebCQTMsg->setToolTip("Sent after all exchanges are completed");
  ml->addWidget(ebCQTMsg, 1, 1, 1, 3);
  ml->addWidget(new QLabel("Exchange", messages), 2, 0);
  ebRcvdExchange = NewNamed<QLineEdit>(messages, "ebRcvdExchange");
  ml->addWidget(ebRcvdExchange, 2, 1);
  pnMsg = NewNamed<QLabel>(messages, "pnMsg", "Msg @ = ");
  ml->addWidget(pnMsg, 2, 2);
  pnNeedFills = NewNamed<QLabel>(messages, "pnNeedFills", "Need fills");
  Paint(pnNeedFills, "yellow");
  pnNeedFills->hide();
  ml->addWidget(pnNeedFills, 2, 3);
  pnOpMsg = NewNamed<QLabel>(messages, "pnOpMsg");
  ml->addWidget(pnOpMsg, 3, 0, 1, 4);
  ckbWorkDupes = NewNamed<QCheckBox>(messages, "ckbWorkDupes", "Work all dupes, not just the first one in the multi-county");
  ml->addWidget(ckbWorkDupes, 4, 0, 1, 3);
  bnEditTemplate = NewNamed<QPushButton>(messages, "bnEditTemplate", "Edit Template");
  ml->addWidget(bnEditTemplate, 4, 3);
  top->addWidget(messages, 0, 0);

  sbMultiExchange = NewNamed<QScrollArea>(this, "sbMultiExchange");
  rowsBox_ = new QWidget();
  rowsBox_->setObjectName("pnMultiExchangeRows");
  auto* rowsLayout = new QVBoxLayout(rowsBox_);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->setSpacing(2);
  // The stretch stays the last item of the layout and pushes the rows to the top; AddCountyRow
  // relies on it when it inserts at count() - 1.
  rowsLayout->addStretch(1);
  sbMultiExchange->setWidget(rowsBox_);
  sbMultiExchange->setWidgetResizable(true);
  top->addWidget(sbMultiExchange, 1, 0);

  auto* single = NewNamed<QGroupBox>(this, "gbSingleExchange", "  Single Exchange  ");
  auto* sl = new QHBoxLayout(single);
  shSendSingle = NewNamed<QLabel>(single, "shSendSingle");
  shLogSingle = NewNamed<QLabel>(single, "shLogSingle");
  // The two labels serve as lamps: red at the start, turned lime by ShowContact.
  for (QLabel* l : {shSendSingle, shLogSingle}) {
    l->setFixedSize(12, 12);
    Paint(l, "red");
  }
  ebSingleExchange = NewNamed<QLineEdit>(single, "ebSingleExchange");
  bnSendSingle = NewNamed<QPushButton>(single, "bnSendSingle", "Send");
  bnLogSingle = NewNamed<QPushButton>(single, "bnLogSingle", "Log");
  sl->addWidget(shSendSingle);
  sl->addWidget(shLogSingle);
  sl->addWidget(ebSingleExchange, 1);
  sl->addWidget(bnSendSingle);
  sl->addWidget(bnLogSingle);
  top->addWidget(single, 2, 0);

  auto* qsos = NewNamed<QGroupBox>(this, "gbQsosToLog", "  QSOs to Log  ");
  auto* ql = new QGridLayout(qsos);
  lvQsoToLog = NewNamed<QTreeWidget>(qsos, "lvQsoToLog");
  lvQsoToLog->setRootIsDecorated(false);
  ql->addWidget(lvQsoToLog, 0, 0, 1, 3);
  ql->addWidget(new QLabel("Edit QSOs", qsos), 1, 0);
  ebEditQsos = NewNamed<QLineEdit>(qsos, "ebEditQsos");
  ql->addWidget(ebEditQsos, 1, 1);
  lblSaveQsos = NewNamed<QLabel>(qsos, "lblSaveQsos");
  lblSaveQsos->hide();
  ql->addWidget(lblSaveQsos, 1, 2);
  top->addWidget(qsos, 3, 0);

  auto* radio = NewNamed<QGroupBox>(this, "gbRadio", "  Radio  ");
  auto* rl = new QGridLayout(radio);
  ebFreq = NewNamed<QLineEdit>(radio, "ebFreq");
  ebMode = NewNamed<QLineEdit>(radio, "ebMode");
  ebQsyFreq = NewNamed<QLineEdit>(radio, "ebQsyFreq");
  ebQsyMode = NewNamed<QLineEdit>(radio, "ebQsyMode");
  // Only code writes to these boxes, but setText still emits textChanged, and that is how a new
  // frequency or mode reaches ebFreqChange and ebModeChange.
  for (QLineEdit* e : {ebFreq, ebMode, ebQsyFreq, ebQsyMode}) e->setReadOnly(true);
  rl->addWidget(ebFreq, 0, 0);
  rl->addWidget(ebMode, 0, 1);
  rl->addWidget(ebQsyFreq, 1, 0);
  rl->addWidget(ebQsyMode, 1, 1);
  bbToggleMode = NewNamed<QPushButton>(radio, "bbToggleMode", "Toggle Mode On Band");
  rl->addWidget(bbToggleMode, 2, 0, 1, 2);
  pnNewStatus = NewNamed<QLabel>(radio, "pnNewStatus", "New Mult on SSB");
  SetLook(pnNewStatus, "background-color: red; color: white;");
  pnNewStatus->hide();
  rl->addWidget(pnNewStatus, 3, 0, 1, 2);
  bnBandDown = NewNamed<QPushButton>(radio, "bnBandDown", "Band Dn");
  bnBandUp = NewNamed<QPushButton>(radio, "bnBandUp", "Band Up");
  rl->addWidget(bnBandDown, 4, 0);
  rl->addWidget(bnBandUp, 4, 1);
  pnCheckSwr = NewNamed<QGroupBox>(radio, "pnCheckSwr", "Check SWR");
  auto* swr = new QHBoxLayout(pnCheckSwr);
  bnStartSwr = NewNamed<QPushButton>(pnCheckSwr, "bnStartSwr", "Start");
  bnStartSwr->setToolTip("Click to start and after 3-5 seconds click stop.");
  bnStopSwr = NewNamed<QPushButton>(pnCheckSwr, "bnStopSwr", "Stop");
  ebSWR = NewNamed<QLineEdit>(pnCheckSwr, "ebSWR");
  swr->addWidget(bnStartSwr);
  swr->addWidget(bnStopSwr);
  swr->addWidget(ebSWR);
  pnCheckSwr->hide();
  rl->addWidget(pnCheckSwr, 5, 0, 1, 2);
  top->addWidget(radio, 0, 1);

  auto* keys = NewNamed<QGroupBox>(this, "gbKeys", "  Key Assignments  ");
  auto* kl = new QVBoxLayout(keys);
  sgKeys = NewNamed<QTableWidget>(keys, "sgKeys");
  // One caption row and room for 19 tasks below it.
  sgKeys->setRowCount(20);
  sgKeys->setColumnCount(2);
  sgKeys->verticalHeader()->hide();
  sgKeys->horizontalHeader()->hide();
  sgKeys->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A click on the grid must not take the keyboard focus away from the contact being worked.
  sgKeys->setFocusPolicy(Qt::NoFocus);
  kl->addWidget(sgKeys);
  top->addWidget(keys, 1, 1, 3, 1);

  // The grid's captions; the key column waits for the first activation ("Page Up"/"Page Down" for the speeds).
  auto cell = [this](int row, int column, const std::string& text) {
    auto* item = new QTableWidgetItem(ToQString(text));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
    // Grey bands group related tasks: the caption row and rows 1-6, 10-14 and 17-18 are grey,
    // while 7-9, 15-16 and 19 take the button colour.
    const bool silver = row == 0 || (row >= 1 && row <= 6) || (row >= 10 && row <= 14) || (row >= 17 && row <= 18);
    item->setBackground(silver ? QColor(Qt::lightGray) : palette().button().color());
    item->setForeground(Qt::black);
    sgKeys->setItem(row, column, item);
  };
  cell(0, 0, "Task");
  cell(0, 1, "Key");
  const auto rows = Keys.GridRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    // Task i stands in row i + 1 because row 0 holds the captions; ShowKeyAssignments counts the
    // same way.
    const int row = static_cast<int>(i) + 1;
    cell(row, 0, rows[i].first);
    cell(row, 1, rows[i].first == "Incr WPM" ? "Page Up" : rows[i].first == "Decr WPM" ? "Page Down" : rows[i].second);
  }

  // textChanged also fires when the program sets the text; ebRcvdExchangeChange tells the two
  // apart by showing_.
  connect(ebRcvdExchange, &QLineEdit::textChanged, this, [this] { ebRcvdExchangeChange(); });
  connect(bnSendSingle, &QPushButton::clicked, this, [this] {
    // The focus is recorded before the contact's step runs, so the step can move it on and
    // ShowContact then puts the keyboard focus where the contact wants it.
    Contact.Focus = TFocus::SendSingle;
    Contact.SendSingleExchange();
    ShowContact();
  });
  connect(bnLogSingle, &QPushButton::clicked, this, [this] {
    Contact.Focus = TFocus::LogSingle;
    Contact.LogSinglePressed();
    ShowContact();
  });
  connect(bnEditTemplate, &QPushButton::clicked, this, [this] {
    TfmTovraClientMain* w = Window();
    if (w == nullptr || Core() == nullptr) return;
    w->EditMessages(Core()->GetMessageTemplateFile());
    std::string cq, thanks;
    // The template is read again after the editor call, and the raw texts replace those in the
    // boxes, so the counties have to be put in once more afterwards.
    ReadMultiCountyMessages(Core()->GetMessageTemplateFile(), cq, thanks);
    ebCQMsg->setText(ToQString(cq));
    ebCQTMsg->setText(ToQString(thanks));
    ApplyCountiesToCQMessages();
  });
  connect(ebFreq, &QLineEdit::textChanged, this, [this] { ebFreqChange(); });
  connect(ebMode, &QLineEdit::textChanged, this, [this] { ebModeChange(); });
  connect(ebQsyMode, &QLineEdit::textChanged, this, [this] { ebModeChange(); });
  // The second argument is false for a button and true for a key; StepBand looks at manual radio
  // tracking and refits the score grid only for the buttons.
  connect(bnBandUp, &QPushButton::clicked, this, [this] { StepBand(true, false); });
  connect(bnBandDown, &QPushButton::clicked, this, [this] { StepBand(false, false); });
  connect(bbToggleMode, &QPushButton::clicked, this, [this] { ModeQsy(); });
  connect(bnStartSwr, &QPushButton::clicked, this, [] {
    if (Core() != nullptr) Core()->RadioPair->StartSwrCheck(Core()->GetLoggingRadio());
  });
  connect(bnStopSwr, &QPushButton::clicked, this, [this] {
    if (Core() != nullptr) ebSWR->setText(ToQString(Core()->RadioPair->StopSwrCheck(Core()->GetLoggingRadio(), 10)));
  });
  connect(ckbWorkDupes, &QCheckBox::toggled, this, [this](bool on) { Contact.WorkAllDupes = on; });
  // Puts the event filter on the widgets that exist by now. Rows made later are not covered by
  // this loop, so AddCountyRow calls Preview for its own widgets.
  for (QWidget* w : findChildren<QWidget*>()) Preview(w);
  ConnectContactHost();
  resize(980, 620);
}

// Fills the window's hooks with functions that look up CountyLine and the dialog when they are
// called, not now, so the hooks can be installed before either exists. They hold the window by
// reference and must not be called after it is gone.
void TfmMultiCtyOper::InstallWindowHooks(TfmTovraClientMain& w) {
  // <RESUME_MULTI_COUNTY> starts the operation once, then shows the dialog again. The dialog is
  // made the first time one of these needs it.
  w.StartMultiCountyOperation = [&w] { w.CountyLine->InitiateMultiCountyOperation(); };
  w.ShowMultiCountyOperation = [] {
    if (TfmMultiCtyOper* d = fmMultiCtyOper) d->ShowModal();
  };
  // Ending the operation only switches off the frequency echo, which FormActivate switches on
  // again at the next activation.
  w.EndMultiCountyOperation = [&w] { w.CountyLine->CountyLineFrequencyEcho = false; };
  w.OpenMultiCountyDialog = [] {
    TfmMultiCtyOper* d = fmMultiCtyOper;
    if (d == nullptr) return;
    // The speed and auto CQ keys act through these hooks. They are set before ShowModal because
    // RunTask skips a hook that is empty.
    d->SpeedUpHook = CmdIncrementSpeed;
    d->SpeedDownHook = CmdDecrementSpeed;
    d->AutoCQHook = CmdToggleAutoCQ;
    d->ShowModal();
  };
}

void TfmMultiCtyOper::Preview(QWidget* widget) { widget->installEventFilter(this); }

// Gives Contact its way to the keyer, the log and the dialog, so its steps need no knowledge of
// widgets. The callbacks that use the application look it up on each call and do nothing, or
// return false, zero or an empty string, when it is missing.
void TfmMultiCtyOper::ConnectContactHost() {
  countyline::TContactHost& h = Contact.Host;
  h.Key = [](const std::string& text) {
    if (Core() != nullptr) Core()->SendKeyerText(text, true);
  };
  h.SendCQ = [](const std::string& text) {
    if (Core() != nullptr) Core()->SendCQMessage("", text);
  };
  h.IsDupe = [this](const std::string& call, const std::string& message, const std::string& mult) {
    TTovraClientApp* core = Core();
    if (core == nullptr || !core->Contest) return false;
    // The sent county is part of the dupe key, so the same station counts separately for each
    // county sent to it. With the call "w1xx", a sent field of "ABC" and the mult "ny", the key is
    // "W1XX_ABC_NY", cut at 30 characters.
    const std::string sent = core->ParseStrToCheckAtIndex(core->GetMultCheckIndex(), UpperCase(message), 25, false);
    const std::string key = CutText(UpperCase(call + "_" + sent + "_" + mult), 30);
    return core->IsDupeOnBandMode(EntrySide, key, core->GetLoggingRadioBand(), core->GetRadioDupeMode(EntrySide));
  };
  h.FillsNeeded = [] {
    TTovraClientApp* core = Core();
    // This asks about the side of the active keyer, while RequestFill below works with the logging
    // radio. Without the application the side is 0 and the answer is false.
    const int side = core != nullptr ? core->GetActiveKeyer() : 0;
    return Window() != nullptr && (side == 1 || side == 2) && Window()->FindFillField(side) != 0;
  };
  h.RequestFill = [] {
    TTovraClientApp* core = Core();
    const int side = core != nullptr ? core->GetLoggingRadio() : 0;
    // This test also covers a missing application, which gives side 0, so core can be used below
    // without a check of its own.
    if (side != 1 && side != 2) return;
    core->SetFillField(side, 1);
    if (Window() != nullptr && Window()->Messages) Window()->Messages->SendFillRequest(side);
  };
  h.SentNumber = [this](const std::string& text) {
    TTovraClientApp* core = Core();
    return core != nullptr && core->Contest ? FormatSentNumber(core->GetNextSerialNumber(text), false, LeadingZeros)
                                            : std::string();
  };
  h.QsoNumber = [] { return Core() != nullptr ? Core()->QsoNumber : 0; };
  h.RestoreQsoNumber = [](int number) {
    if (Core() == nullptr) return;
    Core()->QsoNumber = number;
    Core()->UpdateQsoNumber();
  };
  // The order matters: AddQsoToList takes the QSO's id from the last row of the main log, so the
  // QSO must be logged first. If logging fails, nothing is added to the list.
  h.LogCounty = [this](int row) { return LogCountyQso(row) && AddQsoToList(row); };
  h.ShowMessage = [](const std::string& text) { ShowMessage(text); };
  // The list holds the QSOs of one contact only, since a revision is written to every row in it; a
  // new contact therefore starts with an empty list.
  h.QsoStarted = [this] {
    ebEditQsos->clear();
    lvQsoToLog->clear();
  };
}

// ---- rows

void TfmMultiCtyOper::ClearCountyRows() {
  // Deleting the panel also deletes the row's labels, fields and buttons, which are its children,
  // and their connections. For that reason this must not run from a signal of one of those
  // buttons, which would be deleted while still in use.
  for (TCountyRowControls& r : CountyRows) delete r.Panel;
  CountyRows.clear();
  // CountyRows and Contact.Rows are read with the same index, so they are emptied together.
  Contact.Rows.clear();
  sbMultiExchange->setMinimumHeight(0);
}

// Adds one county as a row of widgets and as an entry in Contact.Rows, both at the same position.
// The index parameter only goes into the panel's object name; the handlers use the position
// captured in row, so a single row can't be removed without breaking those after it.
void TfmMultiCtyOper::AddCountyRow(const std::string& name, const std::string& abbreviation,
                                   const std::string& message, int index) {
  TCountyRowControls r;
  r.Panel = new QWidget(rowsBox_);
  r.Panel->setObjectName(QString("pnsbMsgExchange%1").arg(index));
  r.Panel->setFixedHeight(kRowHeight);
  auto* layout = new QHBoxLayout(r.Panel);
  layout->setContentsMargins(2, 0, 2, 0);
  r.Send = new QLabel(r.Panel);
  r.Log = new QLabel(r.Panel);
  for (QLabel* l : {r.Send, r.Log}) {
    l->setFixedSize(12, 12);
    Paint(l, "red");
  }
  r.County = new QLineEdit(ToQString(name), r.Panel);
  r.Abbreviation = new QLineEdit(ToQString(abbreviation), r.Panel);
  r.Message = new QLineEdit(ToQString(message), r.Panel);
  for (QLineEdit* e : {r.County, r.Abbreviation}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  r.Abbreviation->setFixedWidth(70);
  // The message can be clicked into but is left out of the Tab order, so Tab moves straight
  // between the Send and Log buttons.
  r.Message->setFocusPolicy(Qt::ClickFocus);
  r.SendButton = new QPushButton("Send", r.Panel);
  r.LogButton = new QPushButton("Log", r.Panel);
  for (QWidget* w : std::initializer_list<QWidget*>{r.Send, r.Log, r.County, r.Abbreviation, r.Message, r.SendButton,
                                                    r.LogButton})
    layout->addWidget(w, w == r.County || w == r.Message ? 1 : 0);
  auto* rows = static_cast<QVBoxLayout*>(rowsBox_->layout());
  // Inserted in front of the closing stretch, which keeps the rows in the order they were added.
  rows->insertWidget(rows->count() - 1, r.Panel);
  // Taken before the push_back below, so it is the index this row is about to get.
  const int row = static_cast<int>(CountyRows.size());
  connect(r.SendButton, &QPushButton::clicked, this, [this, row] {
    Contact.SendRowPressed(row);
    ShowContact();
  });
  connect(r.LogButton, &QPushButton::clicked, this, [this, row] {
    Contact.LogRowPressed(row);
    ShowContact();
  });
  // textEdited comes only from the user's typing, so the setText in ShowContact does not lead back
  // here.
  connect(r.Message, &QLineEdit::textEdited, this, [this, row] {
    Contact.Rows[row].Message = FromQString(CountyRows[row].Message->text());
    Contact.MessageEdited(row);
    ShowContact();
  });
  connect(r.Message, &QLineEdit::editingFinished, this, [this, row] {
    // When ShowContact moves the focus away from this field, Qt reports the editing as finished;
    // without this test the message would be checked and a warning could open in the middle of the
    // redraw.
    if (showing_) return;
    Contact.Rows[row].Message = FromQString(CountyRows[row].Message->text());
    if (!Contact.MessageLeft(row)) {
      // The rows are brought up to date before the warning opens, so they show the contact's state
      // while the user reads it.
      ShowContact();
      MessageDlg(countyline::MessageWarningText(Contact.Rows[row].Message, Contact.Rows[row].Abbreviation),
                 countyline::MessageWarningCaption(Contact.Rows[row].Name), mbOK, mrOk, mtWarning);
      return;
    }
    ShowContact();
  });
  for (QWidget* w : std::initializer_list<QWidget*>{r.Message, r.SendButton, r.LogButton}) Preview(w);
  CountyRows.push_back(r);
  Contact.Rows.push_back({name, abbreviation, message});
  // A newly added row becomes the last one to work, so the range covers all rows until something
  // narrows it.
  Contact.LastToWork = static_cast<int>(Contact.Rows.size()) - 1;
  // The area grows with the rows up to six and scrolls beyond that: one row gives 1 * 28 + 4 = 32
  // pixels, three give 88, and six or more give 172.
  sbMultiExchange->setMinimumHeight(std::min(6, row + 1) * (kRowHeight + 2) + 4);
  // Tab order: row by row, Send before Log.
  QWidget* previous = row == 0 ? static_cast<QWidget*>(ebRcvdExchange) : CountyRows[row - 1].LogButton;
  setTabOrder(previous, r.SendButton);
  setTabOrder(r.SendButton, r.LogButton);
}

// ---- texts

void TfmMultiCtyOper::ApplyCountiesToCQMessages() {
  // The texts are rewritten in place, so a second activation works on the result of the first
  // unless the boxes were given new texts in between.
  const std::vector<std::string> counties = Contact.Abbreviations();
  ebCQMsg->setText(ToQString(countyline::ApplyCounties(FromQString(ebCQMsg->text()), counties)));
  ebCQTMsg->setText(ToQString(countyline::ApplyCounties(FromQString(ebCQTMsg->text()), counties)));
}

void TfmMultiCtyOper::BuildCountyMessages() {
  const std::vector<std::string> counties = Contact.Abbreviations();
  // Messages kept from the last closing are used again only if they still fit the present
  // counties; otherwise they are dropped and built anew from the exchange template.
  if (!countyline::SavedMessagesMatch(SavedMessages, counties)) SavedMessages.clear();
  const std::vector<std::string> built =
      SavedMessages.empty() ? countyline::BuildCountyMessages(ExchangeTemplate, counties) : SavedMessages;
  // Only Contact.Rows is changed here. The fields show the new messages once ShowContact runs,
  // which FormActivate does at its end.
  for (size_t i = 0; i < CountyRows.size() && i < built.size(); ++i) Contact.Rows[i].Message = built[i];
  ebSingleExchange->setText(ToQString(countyline::BuildSingleExchange(ExchangeTemplate, counties)));
  Contact.SingleExchange = FromQString(ebSingleExchange->text());
}

void TfmMultiCtyOper::StoreMultiCountyMessages() {
  if (Core() == nullptr) return;
  // The CQ text is stored in upper case; the thanks text is stored as typed and passed twice,
  // filling two of the message slots.
  const std::string thanks = FromQString(ebCQTMsg->text());
  Core()->SetMultiCountyMessages(Upper(ebCQMsg), thanks, thanks, countyline::kTextLength);
}

// ---- the contact

void TfmMultiCtyOper::ShowContact() {
  // Copies the contact's state to the widgets. While showing_ is set, the text, focus and
  // editing-finished handlers return at once, so the redraw can't change the contact it is
  // showing. There must be no early return before the flag is cleared at the end.
  showing_ = true;
  for (size_t i = 0; i < CountyRows.size() && i < Contact.Rows.size(); ++i) {
    const countyline::TCountyRow& c = Contact.Rows[i];
    TCountyRowControls& r = CountyRows[i];
    Paint(r.Send, c.Sent ? "lime" : "red");
    Paint(r.Log, c.Logged ? "lime" : "red");
    Paint(r.Message, c.Marked ? "red" : "");
    // Setting the text only when it differs keeps the cursor in place while the user types in the
    // middle of a message.
    if (FromQString(r.Message->text()) != c.Message) r.Message->setText(ToQString(c.Message));
  }
  Paint(shSendSingle, Contact.SingleSent ? "lime" : "red");
  Paint(shLogSingle, Contact.SingleSent ? "lime" : "red");
  if (FromQString(ebRcvdExchange->text()) != Contact.Entry) {
    ebRcvdExchange->setText(ToQString(Contact.Entry));
    ebRcvdExchange->setCursorPosition(ebRcvdExchange->text().size());
  }
  if (Contact.Entry.empty()) Paint(ebRcvdExchange, "");
  // With no worked call the label keeps the previous one.
  if (!Contact.WorkedCall.empty()) pnMsg->setText(ToQString("Msg @ = " + Contact.WorkedCall));
  pnNeedFills->setVisible(Contact.NeedFillsShown);
  // The new mult notice goes only when the contact is idle: nothing sent, nothing typed and the
  // focus back in the entry field.
  if (!Contact.ExchangeStarted && Contact.Entry.empty() && Contact.Focus == TFocus::Entry) pnNewStatus->hide();
  QWidget* target = nullptr;
  const int row = Contact.FocusRow;
  // FocusRow is -1 when no row is meant, and may be out of range after the rows were cleared; the
  // target is then null and the focus stays where it is.
  const bool hasRow = row >= 0 && row < static_cast<int>(CountyRows.size());
  switch (Contact.Focus) {
    case TFocus::Entry: target = ebRcvdExchange; break;
    case TFocus::Send: target = hasRow ? CountyRows[row].SendButton : nullptr; break;
    case TFocus::Log: target = hasRow ? CountyRows[row].LogButton : nullptr; break;
    case TFocus::SendSingle: target = bnSendSingle; break;
    case TFocus::LogSingle: target = bnLogSingle; break;
    case TFocus::Other: break;
  }
  if (target != nullptr && focusWidget() != target) target->setFocus();
  showing_ = false;
}

// The reverse of the focus step in ShowContact: when the user clicks or tabs to a widget, the
// contact learns of it, so the next redraw does not pull the focus back.
void TfmMultiCtyOper::FocusFromWidget(QWidget* widget) {
  if (showing_) return;
  Contact.FocusRow = -1;
  if (widget == ebRcvdExchange) {
    Contact.Focus = TFocus::Entry;
    return;
  }
  if (widget == bnSendSingle) {
    Contact.Focus = TFocus::SendSingle;
    return;
  }
  if (widget == bnLogSingle) {
    Contact.Focus = TFocus::LogSingle;
    return;
  }
  for (size_t i = 0; i < CountyRows.size(); ++i) {
    if (widget == CountyRows[i].SendButton || widget == CountyRows[i].LogButton) {
      Contact.Focus = widget == CountyRows[i].SendButton ? TFocus::Send : TFocus::Log;
      Contact.FocusRow = static_cast<int>(i);
      return;
    }
  }
  // Message fields and the edit box end up here. Other makes ShowContact leave the focus alone, so
  // typing there is not interrupted.
  Contact.Focus = TFocus::Other;
}

// Runs on each change the user makes to the received exchange. It parses the call and the mult,
// mirrors them in the main window, and then passes both to Contact, which decides how the contact
// goes on.
void TfmMultiCtyOper::ebRcvdExchangeChange() {
  if (showing_) return;
  Contact.Entry = FromQString(ebRcvdExchange->text());
  TTovraClientApp* core = Core();
  TfmTovraClientMain* w = Window();
  const int side = core != nullptr && core->GetLoggingRadio() == 2 ? 2 : 1;
  const std::string entry = UpperCase(Contact.Entry);
  std::string call, mult;
  if (core != nullptr && core->Contest) {
    call = core->ParseStrToCheckAtIndex(0, entry, 30, true);
    mult = core->ParseStrToCheckAtIndex(core->GetMultCheckIndex(), entry, 25, true);
  }
  // Shorter calls are not looked up. A call of this length also proves that core is not null,
  // because it was parsed by it, so the block uses core without a check.
  if (call.size() >= 3 && w != nullptr) {
    if (QLineEdit* main = MainEntry(side)) main->setText(ToQString(call));
    for (int c = 1; c < w->sgCheck->columnCount(); ++c) {
      // Grid column c shows field c - 1, because column 0 is left as it is; the row number is the
      // side, 1 or 2.
      const QString value = ToQString(core->ParseStrToCheckAtIndex(c - 1, entry, 20, true));
      if (w->sgCheck->item(side, c) == nullptr) w->sgCheck->setItem(side, c, new QTableWidgetItem());
      w->sgCheck->item(side, c)->setText(value);
    }
    const bool newMult = core->StrHasNewMult(entry, core->GetRadioDupeMode(side), core->GetLoggingRadioBand());
    Paint(ebRcvdExchange, newMult ? "yellow" : "");
    if (w->AutoFillPreviousExchangeInfo1->isChecked()) w->AutoFillFromPreviousExchange(side == 1);
  }
  // Called even when the call is short or the main window is missing, so the contact does not miss
  // a change such as the field being emptied.
  const bool multTyped = Contact.EntryChanged(call, mult);
  if (multTyped && w != nullptr) {
    pnOpMsg->setText((side == 2 ? w->pnRightUserMsg : w->pnLeftUserMsg)->text());
    ShowNewMultOnQsyMode(mult);
  }
  ShowContact();
}

void TfmMultiCtyOper::EnterInEntry() {
  Contact.Entry = FromQString(ebRcvdExchange->text());
  // When the contact has no use for the entry, the text is tried as a frequency. It is cleared
  // either way, also when QsyToTypedFrequency turns it down.
  if (!Contact.EnterPressed()) {
    QsyToTypedFrequency(Contact.Entry);
    Contact.Entry.clear();
  }
  if (Contact.NeedFillsShown) pnNeedFills->setText("Need fills");
  ShowContact();
}

// Logs the contact for one county by way of the main window's own entry field and check grid, as
// if it had been typed there. A false result means that this county was not logged; the main entry
// then keeps whatever was put into it.
bool TfmMultiCtyOper::LogCountyQso(int row) {
  TfmTovraClientMain* w = Window();
  TTovraClientApp* core = Core();
  if (w == nullptr || core == nullptr || row < 0 || row >= static_cast<int>(Contact.Rows.size())) return false;
  if (Contact.Rows[row].Message.empty()) return false;
  if (w->Messages) LoadMessageTemplates(w->Messages->Templates, core->GetMessageTemplateFile());
  // The county has to be current before the entry is parsed and logged, so that the QSO is entered
  // under this row's county and not the one before it.
  w->CountyLine->MakeCountyCurrent(Contact.Rows[row].Abbreviation);
  QLineEdit* main = MainEntry(EntrySide);
  main->setText(ToQString(UpperCase(Contact.Entry)));
  // setText clears the field's modified flag, so it is set by hand to make the text count as
  // typed.
  main->setModified(true);
  w->ParseEntryIntoGrid(EntrySide, false);
  // Checked after parsing because the check grid is what shows which fields are missing; nothing
  // has been logged at this point.
  if (w->FindFillField(EntrySide) != 0) {
    ShowMessage("Fills are needed -- see Check Grid");
    return false;
  }
  const std::string expanded =
      w->Messages ? CutText(w->Messages->ExpandMessageSymbols(Contact.LastExchangeSent, false), 29) : Contact.LastExchangeSent;
  // The message as really sent, with its symbols expanded, is kept for this side before LogQso
  // runs.
  core->StorePreviousMessage(EntrySide, expanded);
  if (!w->LogQso(EntrySide, false)) return false;
  main->clear();
  Paint(main, "");
  return true;
}

// Adds the QSO just logged as a line in the dialog's list. Call it straight after logging, while
// the QSO is still the last row of the main log; with an empty main log the id stays blank.
bool TfmMultiCtyOper::AddQsoToList(int row) {
  TfmTovraClientMain* w = Window();
  TTovraClientApp* core = Core();
  if (w == nullptr || core == nullptr || row < 0 || row >= static_cast<int>(Contact.Rows.size())) return false;
  if (Contact.Rows[row].Abbreviation.empty()) return false;
  const int count = w->lvMainLog->RowCount();
  const std::string id = count > 0 ? CutText(FromQString(w->lvMainLog->Text(count - 1, 0)), 5) : "";
  // One reading of the clock serves both the date and the time, so they can't fall on different
  // sides of midnight.
  const TDateTime now = w->GetLoggingDateTime(w->UseGpsTimeForLogging, std::to_string(w->LogTimestampOffset));
  // These ten values take columns 0 to 9, from the id to the county, and the exchange fields
  // follow from column 10. The revision methods read and write at 10 + f, so a column added here
  // must be matched there.
  QStringList values{ToQString(id), ToQString(OperatorId), ToQString(SideName), ToQString(FrequencyKhz),
                     ToQString(Mode), ToQString(FormatDateTime("yyyy-mm-dd", now)),
                     ToQString(FormatDateTime("hhnnss", now)), ToQString(SentCall),
                     Contact.CW ? "599" : "59", ToQString(Contact.Rows[row].Abbreviation)};
  const std::string entry = UpperCase(Contact.Entry);
  for (int f = 0; f < ExchangeFieldCount; ++f)
    values << ToQString(core->ParseStrToCheckAtIndex(f, entry, 20, false));
  auto* item = new QTreeWidgetItem(values);
  for (int c = 0; c < values.size(); ++c)
    item->setBackground(c, c == 0 || c < ShadedColumns ? QColor(Qt::lightGray) : QColor(Qt::yellow));
  lvQsoToLog->addTopLevelItem(item);
  return true;
}

// ---- keys

void TfmMultiCtyOper::ShowKeyAssignments() {
  const auto rows = Keys.GridRows();
  // Fills only the key column; the captions and tasks were set in the constructor. Speed keys
  // shown as page keys until now are replaced by their assigned ones.
  for (size_t i = 0; i < rows.size(); ++i)
    if (QTableWidgetItem* item = sgKeys->item(static_cast<int>(i) + 1, 1)) item->setText(ToQString(rows[i].second));
  bbToggleMode->setToolTip(ToQString("You can also use " + Keys.Slots[countyline::ctModeQsy]));
  bnBandUp->setToolTip(ToQString("You can also use " + Keys.Slots[countyline::ctBandUp]));
  bnBandDown->setToolTip(ToQString("You can also use " + Keys.Slots[countyline::ctBandDown]));
}

bool TfmMultiCtyOper::KeyDown(uint16_t key, TShiftState shift) {
  shiftHeld_ = HasShift(shift);
  // Escape counts as handled even without the application, so the press does not go on to the
  // focused widget.
  if (key == vkEscape) {
    if (Core() != nullptr) Core()->StopMessage();
    return true;
  }
  return false;
}

// Carries out the task that Keys found for a key release. The contact's steps only change its
// state, so the closing ShowContact is what makes the result and the new focus visible.
void TfmMultiCtyOper::RunTask(int task) {
  using namespace countyline;
  switch (task) {
    case ctModeQsy: ModeQsy(); break;
    case ctBandDown: StepBand(false, true); break;
    case ctBandUp: StepBand(true, true); break;
    case ctSendCQ: Contact.SendCQKey(); break;
    case ctSendExchange: Contact.SendExchangeKey(); break;
    case ctSendCall:
      if (Core() != nullptr) Core()->SendKeyerText(OwnCallOfThanks(FromQString(ebCQTMsg->text())), true);
      break;
    case ctAutoCQ: if (AutoCQHook) AutoCQHook(); break;
    case ctIncrWpm: if (SpeedUpHook) SpeedUpHook(); break;
    case ctDecrWpm: if (SpeedDownHook) SpeedDownHook(); break;
    case ctReviseQso:
      // One key does both halves of a revision: the first press opens the edit box, and a press
      // while the box has the focus writes the changes to the log.
      if (ebEditQsos->hasFocus()) ApplyQsoRevision(); else BeginQsoRevision();
      break;
    case ctEndQsos: Contact.EndQsos(); break;
    case ctResumeMCty:
      // Goes back to the entry field without logging a revision; the list and the typed text stay
      // as they are.
      if (ebEditQsos->hasFocus()) Contact.Focus = TFocus::Entry;
      break;
    case ctRepeatExchange:
      Contact.RepeatExchange();
      Paint(ebRcvdExchange, "");
      break;
    case ctRequestQsy: {
      const std::string text = QsyRequestText(FromQString(ebQsyFreq->text()), FromQString(ebQsyMode->text()),
                                              Contact.QsyRequests);
      // A request to change frequency is keyed only in CW, and only when there is text for it.
      if (!text.empty() && Contact.CW && Core() != nullptr) Core()->SendKeyerText(text, true);
      break;
    }
    default: break;
  }
  ShowContact();
}

// Keys decides first, and its stops are carried out before the task so that a new message is not
// cut off by its own key. A true result keeps the event from the widget.
bool TfmMultiCtyOper::KeyUp(QObject* target, uint16_t key, TShiftState shift) {
  const countyline::TKeyOutcome out = Keys.KeyUp(key, shift, ebRcvdExchange->hasFocus());
  if (out.StopMessage && Core() != nullptr) Core()->StopMessage();
  if (out.StopAutoCQ && Core() != nullptr) Core()->StopAutoCQ();
  if (out.Task >= 0) RunTask(out.Task);
  switch (out.Extra) {
    case countyline::TKeyOutcome::WipeEntry:
      Contact.Entry.clear();
      // If there was text, this fires ebRcvdExchangeChange, which passes the empty entry on to the
      // contact and redraws.
      ebRcvdExchange->clear();
      break;
    case countyline::TKeyOutcome::CallQuery:
      if (Core() != nullptr) Core()->SendKeyerText(countyline::CallQueryText(FromQString(ebRcvdExchange->text())), true);
      break;
    case countyline::TKeyOutcome::SpeedUp: SpeedUp(); break;
    case countyline::TKeyOutcome::SpeedDown: SpeedDown(); break;
    case countyline::TKeyOutcome::None: break;
  }
  if (out.Consumed) return true;
  // Keys without an assignment still have a meaning in the entry field: Page Up and Page Down
  // change the speed, and F4 (vkF1 + 3) closes the dialog.
  if (target == ebRcvdExchange) {
    if (key == vkPrior) SpeedUp();
    else if (key == vkNext) SpeedDown();
    else if (key == vkF1 + 3) close();
    else return false;
    return true;
  }
  return false;
}

// The page keys step the speed as the main program's speed commands do.
void TfmMultiCtyOper::SpeedUp() {
  if (Core() != nullptr) CmdIncrementSpeed();
}

void TfmMultiCtyOper::SpeedDown() {
  if (Core() != nullptr) CmdDecrementSpeed();
}

bool TfmMultiCtyOper::eventFilter(QObject* watched, QEvent* event) {
  // Only noted, never swallowed, since the widget needs the event to show its cursor or focus
  // frame.
  if (event->type() == QEvent::FocusIn) {
    FocusFromWidget(qobject_cast<QWidget*>(watched));
    return false;
  }
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // A key held down sends repeated releases. Only the real one counts, otherwise a task would run
  // again and again.
  if (key->isAutoRepeat() && event->type() == QEvent::KeyRelease) return false;
  const uint16_t code = VirtualKeyOf(key->key(), key->modifiers());
  const TShiftState shift = ShiftStateOf(key->modifiers());
  if (event->type() == QEvent::KeyRelease) return KeyUp(watched, code, shift);
  if (KeyDown(code, shift)) return true;
  // Tasks run on release, but plain Enter is handled on the press, before the widget can act on
  // it. Returning true below keeps a focused button from being clicked as well.
  if (code != vkReturn || HasShift(shift)) return false;
  if (watched == ebRcvdExchange) {
    EnterInEntry();
    return true;
  }
  for (const TCountyRowControls& r : CountyRows) {
    if (watched == r.SendButton) {
      // Enter on a row's button takes a path of its own in the contact, different from
      // SendRowPressed, which a mouse click calls.
      Contact.SendRowEnter();
      ShowContact();
      return true;
    }
    if (watched == r.LogButton) {
      Contact.LogRowEnter();
      ShowContact();
      return true;
    }
  }
  if (watched == ebEditQsos) {
    ebEditQsosEnter();
    return true;
  }
  return false;
}

// ---- activation and closing

void TfmMultiCtyOper::FormActivate() {
  TTovraClientApp* core = Core();
  TfmTovraClientMain* w = Window();
  // Activation takes over the radio, operator and contest settings of the moment. The order
  // counts: the counties go into the CQ and thanks texts before Contact copies them, and
  // ShowContact comes last because it brings the built messages into the rows.
  if (core == nullptr || w == nullptr) return;
  const int side = core->GetLoggingRadio();
  if (core->Contest) SentCall = CutText(core->GetSentCall(), 30);
  OperatorId = core->GetOperatorId();
  Position = core->GetOperatorPosition(2);
  SideName = side == 1 ? "Left" : "Right";
  TStringList names;
  if (core->Contest) core->GetCheckNames(names);
  // Without a contest there are no names and the count is 0, so the list lines have just their ten
  // fixed columns.
  ExchangeFieldCount = names.Count();
  Contact.QsyRequests = 0;
  w->CountyLine->CountyLineFrequencyEcho = true;
  ShowKeyAssignments();
  Contact.Focus = TFocus::Entry;
  ApplyCountiesToCQMessages();
  Contact.CQText = FromQString(ebCQMsg->text());
  Contact.ThanksText = FromQString(ebCQTMsg->text());
  // If this changes the text, ebModeChange runs and sets the contact's CW flag from it.
  ebMode->setText(ToQString(CutText(core->GetRadioModeName(side), 5)));
  bnSendSingle->setEnabled(false);
  bnLogSingle->setEnabled(false);
  BuildCountyMessages();
  // The single exchange can be sent and logged only with exchange type 1; with the other types
  // both buttons stay disabled.
  const bool single = Contact.ExchangeType == 1;
  bnSendSingle->setEnabled(single);
  bnLogSingle->setEnabled(single);
  // The QSO list repeats the main log list's captions and font.
  lvQsoToLog->setFont(w->lvMainLog->font());
  QStringList captions;
  for (int c = 0; c < w->lvMainLog->ColumnCount(); ++c) captions << w->lvMainLog->Caption(c);
  if (!captions.isEmpty()) lvQsoToLog->setHeaderLabels(captions);
  // AddQsoToList uses this as the border between grey and yellow: the columns before the received
  // call are grey, and the rest are yellow.
  ShadedColumns = w->Logs().MainLog.Roles.RcvdCallColumn;
  ShowContact();
}

void TfmMultiCtyOper::closeEvent(QCloseEvent* event) {
  // The messages, including the user's edits, are kept for the next activation, where
  // BuildCountyMessages uses them if the counties still match. Contact.Rows is up to date because
  // each edit is copied there as it is typed.
  SavedMessages.clear();
  for (const countyline::TCountyRow& r : Contact.Rows) SavedMessages.push_back(r.Message);
  Contact.CQText = FromQString(ebCQMsg->text());
  Contact.ThanksText = FromQString(ebCQTMsg->text());
  StoreMultiCountyMessages();
  TForm::closeEvent(event);
}

// ---- radio panel

void TfmMultiCtyOper::ebFreqChange() {
  const std::string text = FromQString(ebFreq->text());
  const std::optional<int64_t> hz = strfcns::ParseDottedFrequency(text.c_str());
  TTovraClientApp* core = Core();
  // A text that can't be parsed, or a missing application, gives 0, and the QSY frequency and mode
  // are then worked out from 0.
  const int64_t qsy = hz && core != nullptr ? core->ModeQsyTargetForFrequency(*hz) : 0;
  char buffer[16] = {};
  strfcns::FormatFrequencyHz(qsy, buffer, 11);
  ebQsyFreq->setText(buffer);
  char mode[8] = {};
  DefaultModeForFrequency(qsy, mode, 4);
  ebQsyMode->setText(mode);
  // Turns the dotted text into kHz for the QSO list by joining the first two groups and dropping
  // the third: "14.025.30" becomes "14025", and "7.030" with a single dot becomes "7030". A text
  // without a dot is used as it is, up to 8 characters.
  const size_t first = text.find('.');
  const size_t second = first == std::string::npos ? std::string::npos : text.find('.', first + 1);
  FrequencyKhz = first == std::string::npos
                     ? CutText(text, 8)
                     : CutText(text.substr(0, first) + text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1), 8);
}

void TfmMultiCtyOper::ebModeChange() {
  // A change in either mode box leads here, but only ebMode decides. Whatever is not CW is listed
  // as "PH", so "USB" and "RTTY" both give "PH".
  Contact.CW = SameText(Trim(FromQString(ebMode->text())), "CW");
  Mode = Contact.CW ? "CW" : "PH";
}

void TfmMultiCtyOper::QsyToTypedFrequency(const std::string& entry) {
  TTovraClientApp* core = Core();
  if (core == nullptr || !countyline::IsFrequencyEntry(entry)) return;
  const int side = core->GetLoggingRadio();
  // The logging radio must be one of the two sides; otherwise the typed frequency is ignored and
  // no radio is touched.
  if (side != 1 && side != 2) return;
  const int64_t hz = countyline::TypedFrequencyHz(entry);
  char mode[8] = {};
  DefaultModeForFrequency(hz, mode, 4);
  core->SetRadioFrequency(side, hz);
  core->SetRadioModeByName(side, mode);
  // Shows the mode just set on the radio; the change signal brings Contact.CW and the list's mode
  // into line with it.
  ebMode->setText(mode);
}

void TfmMultiCtyOper::ShowNewMultOnQsyMode(const std::string& mult) {
  TTovraClientApp* core = Core();
  if (core == nullptr || !core->Contest) return;
  const std::string mode = FromQString(ebQsyMode->text()).find("CW") != std::string::npos ? "PH" : "CW";
  if (core->Contest->MultBandNeedsOnMode(mult, mode) == 255) {
    pnNewStatus->setText("Mult is new on " + ebQsyMode->text());
    pnNewStatus->show();
  }
}

void TfmMultiCtyOper::StepBand(bool up, bool byKey) {
  TTovraClientApp* core = Core();
  TfmTovraClientMain* w = Window();
  if (core == nullptr) return;
  const int side = core->GetLoggingRadio();
  bool byHand = false;
  if (!byKey && w != nullptr) {
    // The menu item is found by its object name, so renaming it there would silently turn manual
    // tracking off here; an item that is not found counts as unchecked.
    const auto* track = w->findChild<QAction*>(side == 2 ? "TrackRightRadioManually1" : "TrackLeftRadioManually1");
    byHand = track != nullptr && track->isChecked();
  }
  if (up)
    core->StepBandUp(side, byHand);
  else
    core->StepBandDown(side, byHand);
  if (!byKey && w != nullptr) {
    const int band = core->GetLoggingRadioBand();
    // A band of 0 or less is passed as an empty string instead of a number.
    w->FitScoreGridToBand(band > 0 ? std::to_string(band) : std::string());
  }
  // The mode is read back because a change of band can bring another mode with it.
  ebMode->setText(ToQString(CutText(core->GetRadioModeName(side), 5)));
}

void TfmMultiCtyOper::ModeQsy() {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  core->QuickModeQsy();
  ebMode->setText(ToQString(CutText(core->GetRadioModeName(core->GetLoggingRadio()), 5)));
}

// ---- QSO list and revision

void TfmMultiCtyOper::BeginQsoRevision() {
  // Puts the first QSO's exchange into the edit box, with a blank after each field, so the fields
  // A, B and C give "A B C ". The first row can stand for the others because they come from the
  // same contact. With an empty list nothing happens and the focus stays.
  QTreeWidgetItem* first = lvQsoToLog->topLevelItem(0);
  if (first == nullptr) return;
  std::string text;
  for (int f = 0; f < ExchangeFieldCount; ++f) text += FromQString(first->text(10 + f)) + " ";
  ebEditQsos->setText(ToQString(text));
  ebEditQsos->setFocus();
  ebEditQsos->setCursorPosition(ebEditQsos->text().size());
  // RunTask calls ShowContact next; without this it would move the focus back to the entry field.
  Contact.Focus = TFocus::Other;
}

void TfmMultiCtyOper::ebEditQsosEnter() {
  TTovraClientApp* core = Core();
  if (core == nullptr || lvQsoToLog->topLevelItemCount() == 0) return;
  // Enter writes the typed exchange into every row of the list, as the rows differ only in the
  // county sent. The log itself is not changed until the revise key is pressed again.
  const std::string text = Upper(ebEditQsos);
  for (int i = 0; i < lvQsoToLog->topLevelItemCount(); ++i)
    for (int f = 0; f < ExchangeFieldCount; ++f)
      lvQsoToLog->topLevelItem(i)->setText(10 + f, ToQString(core->ParseStrToCheckAtIndex(f, text, 20, false)));
  lblSaveQsos->setText(ToQString("Press " + Keys.Slots[countyline::ctReviseQso] + " again to log changes"));
  lblSaveQsos->show();
}

void TfmMultiCtyOper::ApplyQsoRevision() {
  TfmTovraClientMain* w = Window();
  QTreeWidgetItem* first = lvQsoToLog->topLevelItem(0);
  if (w != nullptr && first != nullptr) {
    std::vector<std::string> received;
    // The new values come from the list and not from the edit box, so only text confirmed with
    // Enter, which ebEditQsosEnter has put there, reaches the log. The id in column 0 tells
    // ReviseCountyQso which QSO to change.
    for (int f = 0; f < ExchangeFieldCount; ++f) received.push_back(FromQString(first->text(10 + f)));
    for (int i = 0; i < lvQsoToLog->topLevelItemCount(); ++i)
      w->CountyLine->ReviseCountyQso(FromQString(lvQsoToLog->topLevelItem(i)->text(0)), received);
  }
  ebEditQsos->clear();
  // Once revised, the QSOs leave the list, so another press of the key finds nothing to edit until
  // a further QSO is logged.
  lvQsoToLog->clear();
  lblSaveQsos->hide();
  Contact.Focus = TFocus::Entry;
}

// TfmTovraClientMain: the QSO entry lines. Each change is analysed at once into the check grid (dupe,
// new multiplier, the station's earlier exchange); Enter goes through the side's Enter-key processor;
// a logged QSO goes to the log list, the log view file, the score and the server.
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/logging/Entryoptions.h"
#include "client/core/Coretext.h"
#include "client/core/Tovraclientmain.h"
#include "client/keyer/Optionalrequest.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/PreviousLogs.h"
#include "client/logging/PreviousQsoList.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/DateTime.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"

namespace {

constexpr int kCheckTextLength = 20;
constexpr int kExchangeLength = 100;
constexpr int kSentTextLength = 119;
constexpr int kCallLength = 30;

TTovraClientApp& Core() { return *TovraClientApp; }

const QColor kDupeColour(Qt::red), kNewMultColour(Qt::yellow), kLime(0, 255, 0);

QColor NormalWindowColour() { return QApplication::palette().color(QPalette::Base); }

void SetBaseColour(QWidget* control, const QColor& colour) {
  if (control == nullptr) return;
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base, colour);
  palette.setColor(QPalette::Window, colour);
  control->setAutoFillBackground(true);
  control->setPalette(palette);
}

std::string Text(const QLineEdit* edit) { return edit != nullptr ? FromQString(edit->text()) : std::string(); }

// A word of the text that has the shape of a call sign, the last one; "" when there is none.
std::string LastCallSign(const std::string& text) {
  char call[kCallLength + 1] = "";
  strfcns::ExtractLastCallSign(text.c_str(), call);
  return call;
}

// Characters that reach the right entry line; every other character is dropped.
bool RightEntryTakes(QChar c) {
  return c.isLetterOrNumber() || QString("/\\ =#;'[]?").contains(c);
}

// The check grid's drawing: captions on the fixed colour, the logging radio's row yellow on green,
// right-aligned black text elsewhere on white.
class TCheckGridPainter : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int row = index.row(), column = index.column();
    const int logging = TovraClientApp != nullptr ? TovraClientApp->GetLoggingRadio() : 0;
    QColor back = Qt::white, text = Qt::black;
    if (row == 0 || column == 0)
      back = option.palette.color(QPalette::Button);
    else if (row == logging)
      back = Qt::green, text = Qt::yellow;
    painter->fillRect(option.rect, back);
    painter->setPen(text);
    const QRect area = option.rect.adjusted(2, 2, -2, 0);
    painter->drawText(area, Qt::AlignRight | Qt::AlignTop, index.data().toString());
  }
};

// Enter and the other keys of the two entry lines.
class TEntryKeys : public QObject {
 public:
  explicit TEntryKeys(TfmTovraClientMain* window) : QObject(window), window_(window) {}

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    const int side = target == window_->ebLeftQSOEntry ? 1 : target == window_->ebRightQSOEntry ? 2 : 0;
    if (side == 0 || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyRelease) {
      // Shift and the space bar stop a running auto-CQ.
      if (key->key() == Qt::Key_Space && (key->modifiers() & Qt::ShiftModifier)) {
        if (window_->EntryWork.StopAutoCQ) window_->EntryWork.StopAutoCQ();
      }
      return false;
    }
    // Enter is the main window's key dispatch's, on its release.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
    if (side == 2 && !key->text().isEmpty() && key->text()[0].isPrint() && !RightEntryTakes(key->text()[0]))
      return true;
    return false;
  }

 private:
  TfmTovraClientMain* window_;
};

QLabel* NewPanel(QWidget* owner, const char* name, const char* caption) {
  auto* panel = NewNamed<QLabel>(owner, name, caption);
  panel->setAlignment(Qt::AlignCenter);
  panel->setFrameShape(QFrame::StyledPanel);
  return panel;
}

bool Checked(const QObject* window, const char* name, bool fallback) {
  const auto* item = window->findChild<QAction*>(name);
  return item != nullptr ? item->isChecked() : fallback;
}

}  // namespace

// ---- controls

void TfmTovraClientMain::CreateEntryControls() {
  for (int side : {1, 2}) {
    QWidget* panel = side == 1 ? pnLeftQSOEntry : pnRightQSOEntry;
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());
    QLabel*& mode = side == 1 ? pnLeftMode : pnRightMode;
    QLabel*& needs = side == 1 ? pnLeftMultNeeds : pnRightMultNeeds;
    QLabel*& altMode = side == 1 ? pnLeftDupeAltMode : pnRightDupeAltMode;
    mode = NewPanel(panel, side == 1 ? "pnLeftMode" : "pnRightMode", "Mode");
    needs = NewPanel(panel, side == 1 ? "pnLeftMultNeeds" : "pnRightMultNeeds", "");
    altMode = NewPanel(panel, side == 1 ? "pnLeftDupeAltMode" : "pnRightDupeAltMode", "Alt");
    if (grid != nullptr) {
      grid->addWidget(mode, 0, 2);
      grid->addWidget(altMode, 1, 2);
      grid->addWidget(needs, 2, 2);
    }
    QLineEdit* freq = side == 1 ? ebLeftFreq : ebRightFreq;
    freq->setText("Idle ...");
    SetBaseColour(altMode, kLime);
  }
  shLeftExchangeReady = NewPanel(pnLeftQSOEntry, "shLeftExchangeReady", "");
  shLeftExchangeReady->setFixedSize(12, 12);
  shLeftExchangeReady->hide();
  if (auto* grid = qobject_cast<QGridLayout*>(pnLeftQSOEntry->layout())) grid->addWidget(shLeftExchangeReady, 0, 3);
  ebRightQSOEntry->setMaxLength(30);

  auto* keys = new TEntryKeys(this);
  ebLeftQSOEntry->installEventFilter(keys);
  ebRightQSOEntry->installEventFilter(keys);
  connect(ebLeftQSOEntry, &QLineEdit::textChanged, this, [this] { ebLeftQSOEntryChange(); });
  connect(ebRightQSOEntry, &QLineEdit::textChanged, this, [this] { ebRightQSOEntryChange(); });

  // The similar calls by their difference in length: large bold yellow on navy.
  lvDistanceSim->setHeaderLabels({"D=0", "D=1", "D=2", "D>2"});
  lvDistanceSim->setStyleSheet("QTreeWidget { background: navy; color: yellow; font-weight: bold; }");
  lvDistanceSim->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

  // Three rows: the item names, the left entry, the right entry.
  pnValidate->setFixedHeight(66);
  sgCheck->setRowCount(3);
  sgCheck->setItemDelegate(new TCheckGridPainter(sgCheck));
  const char* rowCaptions[] = {"Logging on", "Left Radio", "Right Radio"};
  for (int row = 0; row < 3; ++row) sgCheck->setItem(row, 0, new QTableWidgetItem(rowCaptions[row]));

  // Entry options and the Edit menu.
  EntryOptions = new TEntryOptionsMenu(
      this, {.MenuBar = MainMenu1,
             .Options = MenuOptions,
             .After = SetupExtendedLog1,
             .AutoFill = AutoFillPreviousExchangeInfo1,
             .SpotEntries = {ebLeftSpotQSO, ebRightSpotQSO},
             .ChoosePreviousExchangeFiles =
                 [this] {
                   if (EntryWork.ChoosePreviousExchangeFiles) EntryWork.ChoosePreviousExchangeFiles();
                 },
             .LoadExchangeInfoFromFiles =
                 [this] {
                   if (EntryWork.LoadExchangeInfoFromFiles) EntryWork.LoadExchangeInfoFromFiles();
                 },
             .EndManualTracking =
                 [this](int side) {
                   if (EndManualTracking) EndManualTracking(side);
                 },
             .SilentlyLog = [this] { SilentlyLogQso(false); }});
  MenuEdit = EntryOptions->MenuEdit;
  UseSpotWindowforCallSearch1 = EntryOptions->UseSpotWindowforCallSearch1;
  PrevQsoList = new TPreviousQsoList(
      this, {.List = lvPrevQso,
             .RightEntry = pnRightQSOEntry,
             .UseRightArea = UseRightRadioAreaforPreviousQSOInfo1,
             .Find = [this](const std::string& key, bool byQth) {
               tovra::logging::TPreviousQsos& earlier = Logs().PreviousQsos;
               return byQth ? earlier.FindByQth(Logs().MainLog, key) : earlier.Find(Logs().MainLog, key);
             },
             .Wanted =
                 [this](bool wanted) {
                   if (wanted) Core().Window.UseRightRadioAreaForPrevInfo = true;
                   PrevQsoWanted = wanted;
                 },
             .SetRadioFrequency =
                 [this](int side, const std::string& frequency) {
                   if (EntryWork.SetRadioFrequency) EntryWork.SetRadioFrequency(side, frequency);
                 },
             .SetRadioMode =
                 [this](int side, const std::string& mode) {
                   if (EntryWork.SetRadioMode) EntryWork.SetRadioMode(side, mode);
                 },
             .FocusEntry = [this] { FocusLoggingEntry(); }});

  // The network client sends while connected and keeps the record for reconciliation otherwise; without
  // a network client the record goes straight to the reconciliation queue.
  EntryWork.SendToServer = [this](const std::string& record) {
    if (TovraClientApp != nullptr && TovraClientApp->ServerSender)
      TovraClientApp->SendToServer(record);
    else
      Logs().Archive.AppendServerReconQueue(tovra::logging::FormatReconQueueLine(record, NowLocal()));
  };
  ContestWork.SetupCheckGrid = [this] { SetupCheckGrid(); };
  // A new contest's log list finds its received-exchange column again when it is next loaded.
  ContestWork.ForgetReceivedExchangeColumn = [this] { Logs().MainLog.Roles.RcvdExchange = -1; };
  CaptionChanged = [this, previous = CaptionChanged] {
    if (previous) previous();
    InitExchangeReadyIndicator();
  };
  if (!WizardActions.RemindMobileLogging) WizardActions.RemindMobileLogging = [this] { ShowMobileLoggingReminder(); };
  ContestWork.ShowLastLogEntry = [this] { ShowLastLogEntry(); };
}

// ---- the check grid

namespace {

QString CellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item != nullptr ? item->text() : QString();
}

void SetCell(QTableWidget* grid, int row, int column, const std::string& text) {
  if (column >= grid->columnCount()) return;
  QTableWidgetItem* item = grid->item(row, column);
  if (item == nullptr) grid->setItem(row, column, item = new QTableWidgetItem);
  const QString value = ToQString(text);
  if (item->text() != value) item->setText(value);
}

}  // namespace

void TfmTovraClientMain::SetupCheckGrid() {
  TStringList names;
  if (Core().IsContestOpen()) Core().GetCheckNames(names);
  Entry.CallColumn = Entry.NameColumn = Entry.LocationColumn = Entry.RstColumn = Entry.NumberColumn = -1;
  sgCheck->setColumnCount(names.Count() + 1);
  struct TRole {
    int TEntryState::*Column;
    std::vector<const char*> Names;
  };
  static const TRole roles[] = {
      {&TEntryState::CallColumn, {"Call"}},
      {&TEntryState::NameColumn, {"Name"}},
      {&TEntryState::LocationColumn, {"QTH", "MEM/SPC", "Section", "Exchange"}},
      {&TEntryState::RstColumn, {"RS(T)"}},
      {&TEntryState::NumberColumn,
       {"MEM/SPC", "SeqNo.", "Number", "SEQNR", "Seq.No.", "Seq.Nr.", "Exchange", "RcvdNr", "FOC Num"}},
  };
  for (int c = 1; c <= names.Count(); ++c) {
    const std::string& name = names[c - 1];
    SetCell(sgCheck, 0, c, name);
    for (int row : {1, 2}) SetCell(sgCheck, row, c, "");
    for (const TRole& role : roles)
      for (const char* word : role.Names)
        if (name.find(word) != std::string::npos) Entry.*role.Column = c;
  }
  const char* rowCaptions[] = {"Logging on", "Left Radio", "Right Radio"};
  for (int row = 0; row < 3; ++row) SetCell(sgCheck, row, 0, rowCaptions[row]);
  // A number typed alone is then an exchange item, not a frequency for the Enter key.
  Core().SetExchangeHasNumber(Entry.NumberColumn >= 0);
}

void TfmTovraClientMain::ParseEntryIntoGrid(int side, bool multiCounty) {
  QLineEdit* entry = side == 1 ? ebLeftQSOEntry : ebRightQSOEntry;
  const std::string text = UpperCase(Text(entry));
  for (int i = 0; i + 1 < sgCheck->columnCount(); ++i)
    SetCell(sgCheck, side, i + 1, Core().ParseStrToCheckAtIndex(i, text, kCheckTextLength, multiCounty));
  if (Entry.LocationColumn > 0)
    UpdateExchangeReadyIndicator(GetEntryCall(side, kCallLength), GetEntryLocation(side, 25), side == 1);
}

std::string TfmTovraClientMain::GetEntryCall(int side, int length) const {
  return CutText(FromQString(CellText(sgCheck, side, 1)), length);
}

std::string TfmTovraClientMain::GetEntryLocation(int side, int length) const {
  if (Entry.LocationColumn < 0) return {};
  return CutText(Trim(FromQString(CellText(sgCheck, side, Entry.LocationColumn))), length);
}

bool TfmTovraClientMain::FormDupeCheckCall(int side, std::string& call) {
  const int multColumn = Core().GetMultCheckIndex() + 1;
  const std::string mult = multColumn > 0 ? FromQString(CellText(sgCheck, side, multColumn)) : std::string();
  call = Core().FormDupeCheckCall(GetEntryCall(side, kCallLength), mult, kCallLength);
  return !call.empty() && call[0] != '_';
}

int TfmTovraClientMain::EntryFillField(int side) const {
  bool any = false;
  int firstMissing = 0;
  for (int c = 1; c < sgCheck->columnCount(); ++c) {
    const QString cell = CellText(sgCheck, side, c).trimmed();
    any = any || !cell.isEmpty();
    if (firstMissing == 0 && (cell.isEmpty() || cell.contains('?'))) firstMissing = c;
  }
  return any ? firstMissing : -1;
}

namespace {
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
    const size_t end = text.find(' ', at);
    words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end;
  }
  return words;
}
}  // namespace

std::string TfmTovraClientMain::EntryRefusalReason(int side) const {
  const int fill = EntryFillField(side);
  if (fill <= 0) return {};
  std::string caption = Trim(FromQString(CellText(sgCheck, 0, fill)));
  if (caption.empty()) caption = "item " + std::to_string(fill);
  const std::string cell = Trim(FromQString(CellText(sgCheck, side, fill)));
  if (!cell.empty()) return "Not logged: " + caption + " " + cell + " is not complete";
  // A word typed but taken by no column is what the contest refused for the missing one.
  std::vector<std::string> taken;
  for (int c = 1; c < sgCheck->columnCount(); ++c)
    for (const std::string& word : SplitWords(UpperCase(FromQString(CellText(sgCheck, side, c))))) taken.push_back(word);
  std::string refused;
  for (const std::string& word : SplitWords(UpperCase(Text(side == 1 ? ebLeftQSOEntry : ebRightQSOEntry))))
    if (std::find(taken.begin(), taken.end(), word) == taken.end()) refused = word;
  if (!refused.empty()) return "Not logged: " + CutText(refused, 20) + " is not a valid " + caption;
  return "Not logged: " + caption + " is missing";
}

void TfmTovraClientMain::ShowEntryRefusal(int side) {
  const std::string reason = EntryRefusalReason(side);
  if (!reason.empty()) ShowStatus(2, reason);
}

void TfmTovraClientMain::InitExchangeReadyIndicator() {
  if (TovraClientApp == nullptr) return;
  const std::string name = Core().GetContestName();
  const bool shown = name.find("PA-AZ-QSO") != std::string::npos || name.find("KS-OH-HI-QSO") != std::string::npos;
  shLeftExchangeReady->setVisible(shown);
  if (!shown) return;
  SetBaseColour(shLeftExchangeReady, Qt::red);
  shLeftExchangeReady->setToolTip("Insufficient data to select exchange");
}

void TfmTovraClientMain::UpdateExchangeReadyIndicator(const std::string& callItem, const std::string& locationItem,
                                                      bool isLeft) {
  if (!isLeft || !shLeftExchangeReady->isVisibleTo(this)) return;
  const bool ready = Core().IsExchangeSelectable(callItem, locationItem);
  SetBaseColour(shLeftExchangeReady, ready ? kLime : QColor(Qt::red));
  shLeftExchangeReady->setToolTip(ready ? "Sufficient data to select exchange" : "Insufficient data to select exchange");
}

// ---- entry analysis

void TfmTovraClientMain::ebLeftQSOEntryChange() {
  Entry.LastEntryChange = NowLocal();
  AnalyseEntry(true);
  if (ebLeftQSOEntry->text().isEmpty()) SetBaseColour(pnLeftDupeAltMode, kLime);
}

void TfmTovraClientMain::ebRightQSOEntryChange() {
  Entry.LastEntryChange = NowLocal();
  AnalyseEntry(false);
  if (ebRightQSOEntry->text().isEmpty()) SetBaseColour(pnRightDupeAltMode, kLime);
}

bool TfmTovraClientMain::IsRadioReady(int side) const {
  if (side != 1 && side != 2) return false;
  const QString mode = (side == 1 ? pnLeftMode : pnRightMode)->text();
  const QString freq = (side == 1 ? ebLeftFreq : ebRightFreq)->text();
  return !mode.isEmpty() && !mode.contains("Mode") && !freq.contains("Idle");
}

void TfmTovraClientMain::AnalyseEntry(bool isLeft) {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = Core();
  const int side = isLeft ? 1 : 2;
  QLineEdit* entry = isLeft ? ebLeftQSOEntry : ebRightQSOEntry;
  QLabel* userMessage = isLeft ? pnLeftUserMsg : pnRightUserMsg;
  QLabel* altMode = isLeft ? pnLeftDupeAltMode : pnRightDupeAltMode;
  if (entry->text().isEmpty()) core.ResetStationPositionCapture();
  if (HandleEntrySpecialCharacters(entry)) {
    Entry.CallAlreadySent = true;
    core.ClearLastSentCall();
    return;
  }
  if (!IsRadioReady(side) || !core.IsContestOpen()) return;
  if (!Entry.MessageTemplateMode && EntryWork.MessagesUseCountySymbol && EntryWork.MessagesUseCountySymbol()) {
    WarnCountySymbols();
    return;
  }
  Entry.MessageTemplateMode = false;
  if (entry->text().isEmpty()) core.SetEntryState(side, 1);
  ParseEntryIntoGrid(side, false);
  if (EntryOptions->ShowSimilarCallsDuringEntry1->isChecked()) ShowSimilarCalls(entry);
  if (Checked(this, "SendCallWhileEntering1", core.SendCallWhileEntering)) SendCallWhileEntering(entry);

  const std::string call = GetEntryCall(side, kCallLength);
  // Typing never opens a question: a box that came up between two keys would take the next ones
  // (a space answers it) and they would be missing from the call. The list follows the call while it
  // is in the right entry area (the menu item or a previous-QSO command puts it there).
  if (call.size() > 2 && isLeft && PrevQsoList->InUse && !lvPrevQso->isHidden() && !SameText(call, LastPrevQsoCall)) {
    if (EntryWork.ShowPreviousQsos)
      EntryWork.ShowPreviousQsos();
    else
      FillPreviousQsoList(call);
    LastPrevQsoCall = call;
  }
  std::string dupeCall;
  if (!FormDupeCheckCall(side, dupeCall)) return;
  const int band = core.GetRadioBand(side);
  const std::string mode = core.GetRadioModeGroup(side);
  const std::string location = GetEntryLocation(side, 25);
  core.UpdateEntryData(call, location, 0, 0);  // the module reads only the text
  Entry.EntryHasNewMult = core.StrHasNewMult(location, mode, band);
  if (Entry.EntryHasNewMult) SetBaseColour(entry, kNewMultColour);
  if (dupeCall.empty()) return;

  const bool dupe = core.IsDupeOnBandMode(side, dupeCall, band, mode);
  auto colourAltMode = [&] { SetBaseColour(altMode, core.IsDupeOnOtherMode(side, dupeCall, band, mode) ? QColor(Qt::red) : kLime); };
  colourAltMode();
  Entry.EntryIsDupe = dupe;
  char stored[kCheckTextLength + 1] = "";
  core.GetStationExchange(call, stored, kCheckTextLength);
  if (dupe) {
    SetBaseColour(entry, kDupeColour);
    userMessage->setText(ToQString(stored));
    // The row shows the exchange the station gave before.
    const std::vector<std::string> words = SplitFields(CutText(call + " " + stored, 20), " ");
    for (size_t w = 0; w < words.size() && static_cast<int>(w) + 1 < sgCheck->columnCount(); ++w)
      SetCell(sgCheck, side, static_cast<int>(w) + 1, Trim(words[w]));
    return;
  }
  if (!Entry.EntryHasNewMult) SetBaseColour(entry, NormalWindowColour());
  userMessage->setText(stored[0] != '\0' ? ToQString(stored) : QString("NEW"));
  if (location.size() > 1) SetBaseColour(entry, Entry.EntryHasNewMult ? kNewMultColour : NormalWindowColour());
  if (AutoFillPreviousExchangeInfo1->isChecked()) {
    AutoFillFromPreviousExchange(isLeft);
    colourAltMode();
  }
  if (EntryWork.RefreshNeedsPanels) EntryWork.RefreshNeedsPanels(side);
}

bool TfmTovraClientMain::HandleEntrySpecialCharacters(QLineEdit* entry) {
  const QString text = entry->text();
  if (text.isEmpty()) return false;
  // The cleaned text is a change of its own: it is analysed as typed.
  auto replaceText = [entry](QString changed) {
    entry->setText(changed);
    entry->setCursorPosition(static_cast<int>(changed.size()));
  };
  if (text.contains('#')) {
    if (EntryWork.PrepareCountyChange) EntryWork.PrepareCountyChange();
    replaceText(QString(text).replace('#', ' '));
    entry->setFocus();
    return true;
  }
  struct TSpecial {
    char Last;
    int Choice;  // -1 keeps the QSL message choice
    char Emulator;
  };
  static constexpr TSpecial specials[] = {{'+', -1, '+'}, {'[', 0, '['}, {']', 1, ']'}, {'\\', 2, '\\'}, {';', 0, '\\'}};
  const char last = text.back().toLatin1();
  for (const TSpecial& special : specials) {
    if (last != special.Last) continue;
    if (special.Last != '+') replaceText(QString(text).replace(QChar(special.Last), ' '));
    if (special.Choice >= 0) Entry.QslMessageChoice = special.Choice;
    if (EntryWork.KeyEmulatorCharacter) EntryWork.KeyEmulatorCharacter(special.Emulator);
    return true;
  }
  if (text.contains('\'')) {
    replaceText(text.left(49).remove('\''));
    if (EntryWork.SendTovra) EntryWork.SendTovra(ebRightQSOEntry == entry ? 2 : 1);
    return true;
  }
  return false;
}

void TfmTovraClientMain::WarnCountySymbols() {
  if (Entry.CountySymbolWarningsOff) return;
  if (EntryWork.WarnCountySymbols) EntryWork.WarnCountySymbols();
}

void TfmTovraClientMain::ShowSimilarCalls(QLineEdit* entry) {
  TTovraClientApp& core = Core();
  const std::string text = Text(entry);
  std::string key = LastCallSign(text);
  if (key.empty()) key = CutText(Trim(text.substr(text.find_last_of(' ') == std::string::npos ? 0 : text.find_last_of(' ') + 1)), kCallLength);
  std::vector<TTovraClientApp::TSimilarCallRow> rows;
  if (static_cast<int>(key.size()) > SimCallsTrigger && core.FillSimilarCalls(key, rows)) {
    lvDistanceSim->clear();
    for (const auto& row : rows)
      lvDistanceSim->addTopLevelItem(new QTreeWidgetItem(
          {ToQString(row[0]), ToQString(row[1]), ToQString(row[2]), ToQString(row[3])}));
  }
  Entry.DatabaseTriggerSend = false;
  const int logging = core.GetLoggingRadio();
  const bool trigger = logging == 1 ? core.LeftKeyerUseDbTrigger : logging == 2 ? core.RightKeyerUseDbTrigger : true;
  if (!core.SendCallWhileEntering || Entry.CallAlreadySent || !trigger || lvDistanceSim->topLevelItemCount() != 1 ||
      key.size() <= 1)
    return;
  const QTreeWidgetItem* row = lvDistanceSim->topLevelItem(0);
  auto has = [row](int c) { return row->text(c) != "..." && !row->text(c).isEmpty(); };
  QString chosen;
  if (has(0) && !has(1) && !has(2) && !has(3))
    chosen = row->text(0);
  else if (has(1) && !has(0) && !has(2) && !has(3))
    chosen = row->text(1);
  else if (has(0) && has(1) && !has(2) && !has(3) && row->text(1).size() < row->text(0).size())
    chosen = row->text(0);
  else
    return;
  Entry.CallAlreadySent = true;
  entry->setText(entry->text() + " " + chosen);
  Entry.SendWhileEnteringArmed = false;
  if (EntryWork.SendTovra) EntryWork.SendTovra(logging == 2 ? 2 : 1);
  Entry.DatabaseTriggerSend = true;
}

void TfmTovraClientMain::SendCallWhileEntering(QLineEdit* entry) {
  TTovraClientApp& core = Core();
  Entry.SendWhileEnteringArmed = false;
  if (!core.SendCallWhileEntering) return;
  const int side = core.GetLoggingRadio() == 2 ? 2 : 1;
  if (side == 1 ? core.LeftKeyerUseDbTrigger : core.RightKeyerUseDbTrigger) return;
  const std::string call = LastCallSign(Text(entry));
  Entry.CallAndMessageText = CutText(call + " ", kExchangeLength);
  const int begin = side == 1 ? core.LeftKeyerSendCallBeginChar : core.RightKeyerSendCallBeginChar;
  if (strfcns::DigitPartLongerThan(call.c_str(), begin) && !core.IsCallSent(side)) {
    Entry.SendWhileEnteringArmed = true;
    core.SetEntryCall(side, call);
  }
}

void TfmTovraClientMain::SelectLeftRadioMode(const std::string& mode) {
  if (ContestWork.RadioModeClick) ContestWork.RadioModeClick(1, CutText(mode, 5));
  FitScoreGridColumns(CutText(mode, 5));
  for (int i = 0; i + 1 < sgCheck->columnCount(); ++i)
    SetCell(sgCheck, 1, i + 1, Core().ParseStrToCheckAtIndex(i, Text(ebLeftQSOEntry), kCheckTextLength, false));
  pnLeftMode->setText(ToQString(Core().GetRadioModeGroup(1)));
}

void TfmTovraClientMain::SelectRightRadioMode(const std::string& mode) {
  if (ContestWork.RadioModeClick) ContestWork.RadioModeClick(2, CutText(mode, 5));
  FitScoreGridColumns(CutText(mode, 5));
  for (int i = 0; i + 1 < sgCheck->columnCount(); ++i)
    SetCell(sgCheck, 2, i + 1, Core().ParseStrToCheckAtIndex(i, Text(ebRightQSOEntry), kCheckTextLength, false));
  pnRightMode->setText(ToQString(Core().GetRadioModeGroup(2)));
}

// ---- previous exchange and entry options

void TfmTovraClientMain::AutoFillFromPreviousExchange(bool isLeft) {
  const int side = isLeft ? 1 : 2;
  const std::string stored = Trim(FromQString((isLeft ? pnLeftUserMsg : pnRightUserMsg)->text()));
  const std::string typedText = Text(isLeft ? ebLeftQSOEntry : ebRightQSOEntry);
  for (int c = 1; c < sgCheck->columnCount(); ++c) {
    const std::string name = FromQString(CellText(sgCheck, 0, c));
    if (SameText(name, "SeqNo.") || SameText(name, "Seq.No.") || SameText(name, "Number") || SameText(name, "SEQNR"))
      continue;
    const std::string before = Core().ParseStrToCheckAtIndex(c - 1, stored, kCheckTextLength, false);
    const std::string typed = Core().ParseStrToCheckAtIndex(c - 1, typedText, kCheckTextLength, false);
    if (SameText(name, "Exchange") && (strfcns::IsAllDigits(before.c_str()) || strfcns::IsAllDigits(typed.c_str())))
      continue;
    if (SameText(typed, before) || (!typed.empty() && before.empty()))
      SetCell(sgCheck, side, c, typed);
    else if (!before.empty() && Trim(typed).empty())
      SetCell(sgCheck, side, c, before);
  }
}

void TfmTovraClientMain::FillPreviousQsoList(const std::string& key, bool byQth) {
  PrevQsoList->FillPreviousQsoList(key, byQth);
}

// ---- logging a QSO

bool TfmTovraClientMain::LogQso(int side, bool isDupe) {
  TTovraClientApp& core = Core();
  const int row = side;
  std::string exchange = CutText(FromQString(CellText(sgCheck, row, 1)), kExchangeLength);
  int length = static_cast<int>(exchange.size());
  for (int c = 2; c < sgCheck->columnCount(); ++c) {
    const std::string cell = FromQString(CellText(sgCheck, row, c));
    // A column named "Prec" joins the item before it (a serial number and its precedence letter).
    if (FromQString(CellText(sgCheck, 0, c)).find("Prec") == std::string::npos) exchange += ' ';
    exchange = CutText(exchange + cell, kExchangeLength);
    length += static_cast<int>(cell.size());
  }
  QLineEdit* entry = side == 1 ? ebLeftQSOEntry : ebRightQSOEntry;
  if (core.IsMultiCountyLogging()) {
    exchange = CutText(exchange + " " + Text(entry), kExchangeLength);
    length = static_cast<int>(exchange.size());
  }
  if (length <= 0) return false;
  // Only a call that the log keeps unchanged through a restart is logged: live and resumed logs agree.
  // (An entry without a call is the module's to refuse.)
  const std::string call = FromQString(CellText(sgCheck, row, 1));
  if (const std::string refusal = tovra::logging::CallRefusalMessage(call); !call.empty() && !refusal.empty()) {
    ShowMessage(refusal);
    return false;
  }

  // Before any message was sent, the sent text is the station's call and the exchange it sends.
  std::string sentMessage = core.GetLastSentMessage();
  if (sentMessage.empty())
    sentMessage = core.User.CallUsed + " " + (ContestWork.SentExchangeText ? ContestWork.SentExchangeText() : "");
  const tovra::logging::TLoggingTimeStamp stamp =
      tovra::logging::FormatLoggingTimeStamp(UseGpsTimeForLogging, LogTimestampOffset, Logs().Host);
  if (!stamp.Warning.empty()) ShowStatus(1, stamp.Warning);
  const std::string sent = CutText(CutText(sentMessage, 100) + ":" + stamp.Text, kSentTextLength);

  TModuleBuffer<200> logLine, csvLine, networkText;
  bool ok = false;
  int count = 0;
  core.LogQso(sent, exchange, logLine, csvLine, networkText, isDupe, ok, count, 0);
  SetBaseColour(entry, NormalWindowColour());
  if (!ok) {
    // The core or the contest has already told the operator why.
    WriteDiagnostic("DEBUG:LogOk is false - returning without logging");
    return false;
  }
  if (SetupExtendedLog1->isChecked())
    AppendExtendedLogLine(tovra::logging::FormatExtendedLogLine(
        stamp.Text, core.GetLoggingRadioBand(), core.GetLoggingRadioModeGroup(),
        core.ParseStrToCheckAtIndex(2, sent, kCallLength, false), core.GetLastSentRst(), Text(entry)));
  std::vector<std::string> logLines{logLine.Text()}, networkTexts{networkText.Text()};
  for (int index = 1; index < count; ++index) {
    bool more = false;
    int ignored = 0;
    core.LogQso(sent, exchange, logLine, csvLine, networkText, isDupe, more, ignored, index);
    logLines.push_back(logLine.Text());
    networkTexts.push_back(networkText.Text());
  }

  bool written = true;
  const bool phone = !(side == 1 ? pnLeftMode : pnRightMode)->text().contains("CW");
  for (size_t k = 0; k < logLines.size(); ++k) {
    Logs().Backup.QueueLineForBackup(logLines[k]);
    core.WriteLocalActivityLog(networkTexts[k]);
    core.AddWorkedCall(call, phone ? 1 : 0);
    Entry.LastLoggedCall = CutText(UpperCase(call), 15);
    if (EntryWork.RefreshSpellingStatus) EntryWork.RefreshSpellingStatus();
    // The line is on the disk before anything leaves for the server.
    if (!AddQsoToLog(logLines[k])) {
      written = false;
      ShowMessage("The QSO could not be written to the log file " + Logs().MainLogFile.Path() +
                  " -- it was not sent to the server");
      continue;
    }
    if (EntryWork.SendToServer) EntryWork.SendToServer(networkTexts[k]);
    if (Entry.EntryHasNewMult && EnableAudioAlerts1->isChecked()) PlayNewMultSound();
    // The next serial number follows the newest number the log holds.
    core.QsoNumber = std::max(core.QsoNumber, FindLastSerialNumber());
    core.UpdateQsoNumber();
  }
  if (!written) return false;

  // The spot window the QSO came through is cleaned up, the left one first.
  if (Entry.LeftSpotWindowInUse || Entry.RightSpotWindowInUse) {
    const bool left = Entry.LeftSpotWindowInUse;
    QLineEdit* spot = left ? ebLeftSpotQSO : ebRightSpotQSO;
    QLineEdit* qso = left ? ebLeftQSOEntry : ebRightQSOEntry;
    spot->clear();
    if (UseSpotWindowforCallSearch1->isChecked()) {
      spot->setFocus();
    } else {
      qso->clear();
      qso->setFocus();
    }
  }
  Entry.CallAlreadySent = false;
  if (auto* item = findChild<QAction*>("SendCallWhileEntering1")) item->setChecked(Entry.SendCallWhileEnteringSetting);
  if (EntryWork.HideExchangeWarning) EntryWork.HideExchangeWarning();
  core.SetCallSent(side, false);
  if (EntryWork.ClearLoggingRadioRit) EntryWork.ClearLoggingRadioRit();
  if (EntryWork.WriteGpsTrackLogEntry) EntryWork.WriteGpsTrackLogEntry();
  if (EntryWork.WriteGpsPositionLogEntry) EntryWork.WriteGpsPositionLogEntry();
  SetBaseColour(side == 1 ? pnLeftMultNeeds : pnRightMultNeeds, palette().color(QPalette::Button));
  if (EntryWork.RememberModeQsyFrequency) EntryWork.RememberModeQsyFrequency();
  return true;
}

bool TfmTovraClientMain::AddQsoToLog(const std::string& logLine) {
  TTovraClientApp& core = Core();
  const bool written = AddLogLineToList(logLine);
  if (EntryWork.RefreshPrimaryMultColours) EntryWork.RefreshPrimaryMultColours();
  if (ContestWork.RefreshScoreGrid) ContestWork.RefreshScoreGrid();
  const std::string record = core.GetRestartLine(logLine);
  if (!record.empty()) core.UpdateExchangeFromRecord(record);
  core.IncrementQsoCount();

  const tovra::logging::TLogList& list = Logs().MainLog;
  if (list.Items.empty() || !EntryWork.LogQsoToGps) return written;
  const tovra::logging::TLogColumnRoles& roles = list.Roles;
  if (roles.RcvdCall <= 0 || roles.SentQth <= 0 || roles.Frequency <= 0 || roles.Mode <= 0) return written;
  const tovra::logging::TLogItem& item = list.Items.back();
  auto sub = [&item](int index) {
    return index < static_cast<int>(item.SubItems.size()) ? item.SubItems[index] : std::string();
  };
  // A grid chase names the grid the station is in as the GPS advisory last accepted it ("#": none yet).
  std::string sentLocation = sub(roles.SentQth);
  if (core.GetContestName().find("GRID-CHASE") != std::string::npos && !CurrentCounty.empty() && CurrentCounty != "#")
    sentLocation = CutText(CurrentCounty, 7);
  EntryWork.LogQsoToGps(item.Id, sub(roles.RcvdCall), sentLocation, sub(roles.Frequency), sub(roles.Mode));
  return written;
}

bool TfmTovraClientMain::AddLogLineToList(const std::string& logLine) {
  const std::string line = CutText(logLine, 200);
  if (line.find("QSO:") == std::string::npos) return true;
  tovra::logging::TLogList& list = Logs().MainLog;
  // A new contest's list takes its columns from the header of its new log view file.
  if (list.Captions.empty() || lvMainLog->ColumnCount() == 0) {
    LoadLogViewFile();
    ApplyLogColumnWidths();
    Logs().PreviousQsos.Invalidate();
  }
  tovra::logging::TLogItem item;
  if (!tovra::logging::TLogList::ParseQsoLine(line, item)) return true;
  // At most one value per column after the id; further words are dropped.
  const size_t columns = list.Captions.size();
  if (columns > 0 && item.SubItems.size() + 1 > columns) item.SubItems.resize(columns - 1);
  const std::string shownPosition = ViewLocalLog1->isChecked() ? Core().GetOperatorPosition(6) : std::string();
  if (lvMainLog->Model()->List() != &list || lvMainLog->Model()->OnlyPosition() != shownPosition) RefillLogList();
  lvMainLog->Model()->Append(std::move(item));
  ShowLastLogEntry();
  return Logs().MainLogFile.AppendLastLogEntry();
}

void TfmTovraClientMain::ShowLastLogEntry() {
  const int count = lvMainLog->RowCount();
  if (count > 0) lvMainLog->SelectRow(count - 1);
}

int TfmTovraClientMain::LogColumnWidth(const std::string& caption) const {
  if (SameText(caption, "ID") || SameText(caption, "Op") || SameText(caption, "Radio")) return 1;
  struct TSample {
    const char* Caption;
    const char* Text;
  };
  // The widest value each column holds, so that neither the value nor the caption is cut.
  static constexpr TSample samples[] = {{"KHz", "14025.0"},      {"Mode", "CW"},      {"Date", "2000-00-00"},
                                        {"UTC", "000000"},         {"SentCall", "XX5XXX/M"}, {"SentRST", "599"},
                                        {"SentQTH", "WWWWW"},    {"RcvdCall", "XX5XXX/M"}, {"RcvdRST", "599"},
                                        {"RcvdQTH", "WWWWW"}};
  const QFontMetrics metrics(lvMainLog->font());
  const int captionWidth = metrics.horizontalAdvance(ToQString(caption));
  for (const TSample& sample : samples)
    if (SameText(caption, sample.Caption)) return std::max(metrics.horizontalAdvance(sample.Text), captionWidth) + 15;
  return std::max(10, captionWidth) + 15;
}

int TfmTovraClientMain::FindLastSerialNumber() {
  const tovra::logging::TLogList& list = Logs().MainLog;
  const int number = list.Roles.SentNumber, received = list.Roles.RcvdExchange;
  if (number <= 0 || list.Items.empty()) return 0;
  for (auto it = list.Items.rbegin(); it != list.Items.rend(); ++it) {
    if (number >= static_cast<int>(it->SubItems.size())) continue;
    const std::string& sent = it->SubItems[number];
    if (!strfcns::IsAllDigits(sent.c_str()) || SameText(CutText(sent, 5), "599")) continue;
    if (received > 0 && received < static_cast<int>(it->SubItems.size()) &&
        !Core().IsIncrementingMult(Trim(it->SubItems[received])))
      continue;
    return LeadingInt(sent);
  }
  return 0;
}

void TfmTovraClientMain::AppendExtendedLogLine(const std::string& text) {
  ShowStatus(2, " Updating Extended Log to " + ExtendedLogFile);
  if (!tovra::logging::AppendExtendedLogLine(ExtendedLogFile, text))
    ShowStatus(2, "Could not write the extended log " + ExtendedLogFile);
}

void TfmTovraClientMain::ShowMobileLoggingReminder() {
  if (!Core().HasMobileAdders()) return;
  ShowOptionalAdvisory("Mobile Logging Reminder",
                       std::string("To receive the extra points that this ") + "contest scores for QSOs with mobiles " +
                           "be sure to log mobiles using /M",
                       false, false, [this](QWidget* dialog) { CenterForm(dialog); });
}

// ---- the Enter key

void TfmTovraClientMain::EntryEnterKey(int side) {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = Core();
  TEnterKeyProcessor* processor = core.EnterKeyProcessor(side);
  QLineEdit* entry = side == 1 ? ebLeftQSOEntry : ebRightQSOEntry;
  auto send = [this, side](const std::string& name) {
    if (EntryWork.SendMessage) EntryWork.SendMessage(side, name);
  };
  auto sendText = [this, side](const std::string& text) {
    if (EntryWork.SendCwText) EntryWork.SendCwText(side, text);
  };
  auto stopAutoCq = [this] {
    if (EntryWork.StopAutoCQ) EntryWork.StopAutoCQ();
  };
  auto putBack = [entry, processor] {
    entry->setText(ToQString(processor->EntryText()));
    entry->setCursorPosition(entry->text().size());
  };
  if (processor == nullptr) return;
  if (entry->text().trimmed().isEmpty()) {
    if (Checked(this, "SendCQWithEnterKey1", core.SendCqWithEnter))
      send("CQ");
    else
      sendText("?");
    return;
  }
  const int fill = EntryFillField(side);
  processor->SetFillField(fill);
  uint8_t action = 0;
  if (KeyWork.EnterStep) {
    const int scripted = KeyWork.EnterStep(side, Text(entry));
    if (scripted < 0) return;
    action = static_cast<uint8_t>(scripted);
  } else {
    if (!core.ProcessEntryEnter(side, Text(entry))) return;
    action = processor->GetAction();
  }
  if (SpotPickupMark[side - 1]) action = ekpNOACT;
  if (action == ekpCQTNOCALL && core.IsAutoQrzDue()) action = ekpQRZNOCALL;
  auto requestFills = [&] {
    ShowEntryRefusal(side);
    send("Q" + std::to_string(fill));
  };
  auto logged = [&] { return LogQso(side, Entry.EntryIsDupe); };
  if (Messages) {  // the message engine ends QSOs with CQT or QRZ
    switch (action) {
      case ekpCQTNOCALL: EndWithCQT(side); return;
      case ekpCQTCALL: EndWithCQTAndCall(side); return;
      case ekpQRZNOCALL: EndWithQRZ(side); return;
      case ekpQRZCALL: EndWithQRZAndCall(side); return;
      default: break;
    }
  }
  switch (action) {
    case ekpNOACT: stopAutoCq(); break;
    case ekpNEWSPEED:
      if (EntryWork.SetKeyerSpeed) EntryWork.SetKeyerSpeed(side, processor->SpeedText());
      putBack();
      stopAutoCq();
      break;
    case ekpNEWFREQ:
      if (EntryWork.SetRadioFrequency) EntryWork.SetRadioFrequency(side, processor->FrequencyText());
      entry->clear();
      break;
    case ekpNEWMODE:
      if (EntryWork.SetRadioMode) EntryWork.SetRadioMode(side, processor->ModeText());
      putBack();
      break;
    case ekpTUNE:
      if (EntryWork.Tune)
        EntryWork.Tune(side, processor->TuneText());
      else
        ShowMessage("The keyer in use does not support tune");
      putBack();
      break;
    case ekpCQ: send("CQ"); break;
    case ekpTOVRA:
      stopAutoCq();
      if (EntryWork.SendTovra) {
        EntryWork.SendTovra(side);
      } else {
        send("Tovra");
        core.SetEntryState(side, 2);
        core.SetEntryCall(side, GetEntryCall(side, kCallLength));
      }
      break;
    case ekpCQNX: stopAutoCq(); send("CQN"); break;
    case ekpSAVECQN:
      if (fill != 0) {
        requestFills();
      } else if (logged()) {
        entry->setText(ToQString(processor->PendingCall() + " "));
        send("CQN");
      }
      break;
    case ekpSP: stopAutoCq(); send("SP"); break;
    case ekpSPX:
      stopAutoCq();
      send("SPX");
      if (logged()) {
        entry->clear();
        processor->SetFillField(EntryFillField(side));
        processor->SetStateFromMessage("CQ");
      }
      break;
    case ekpAGN: ShowEntryRefusal(side); [[fallthrough]];
    case ekpCALLAGN:
    case ekpNEWMSG: stopAutoCq(); sendText(processor->CurrentCall()); break;
    case ekpNIL: sendText(processor->CurrentCall()); break;
    case ekpFILLREQ: requestFills(); break;
    case ekpCQTNOCALL:
      if (fill != 0) {
        requestFills();
      } else if (logged()) {
        entry->clear();
        send("CQT");
      }
      break;
    case ekpCQTCALL:
      if (logged()) {
        entry->clear();
        (side == 1 ? ebLeftSpotQSO : ebRightSpotQSO)->clear();
        sendText(processor->CurrentCall());
        send("CQT");
      }
      break;
    case ekpQRZNOCALL:
      if (fill != 0) {
        requestFills();
      } else {
        send("QRZ");
        if (logged()) entry->clear();
      }
      break;
    case ekpQRZCALL:
      sendText(processor->CurrentCall());
      send("QRZ");
      if (logged()) {
        entry->clear();
        (side == 1 ? ebLeftSpotQSO : ebRightSpotQSO)->clear();
      }
      break;
    default: break;
  }
}

bool TfmTovraClientMain::SilentlyLogQso(bool keepCall) {
  const int side = Core().GetLoggingRadio() == 2 ? 2 : 1;
  if (EntryFillField(side) != 0) {
    ShowEntryRefusal(side);
    ShowMessage("Fills are needed -- see Check Grid");
    return false;
  }
  QLineEdit* entry = side == 1 ? ebLeftQSOEntry : ebRightQSOEntry;
  const std::string call = GetEntryCall(side, kCallLength);
  if (!LogQso(side, Entry.EntryIsDupe)) return false;
  entry->setText(keepCall ? ToQString(call + " ") : QString());
  return true;
}

bool TfmTovraClientMain::SilentlyLogMultiQso() {
  TTovraClientApp& core = Core();
  const int side = core.GetLoggingRadio() == 2 ? 2 : 1;
  core.MultiCountyLogging = true;
  ParseEntryIntoGrid(side, true);
  const bool logged = LogQso(side, Entry.EntryIsDupe);
  core.MultiCountyLogging = false;
  if (logged) (side == 1 ? ebLeftQSOEntry : ebRightQSOEntry)->clear();
  return logged;
}

// The QSO entry lines of the main window: their side panels, their keys and the analysis of each change.
#include "client/logging/Entrylines.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <vector>

#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "client/logging/Checkgrid.h"
#include "client/logging/EntryState.h"
#include "client/logging/Entrywork.h"
#include "client/logging/PreviousQsoList.h"
#include "client/logging/Scorecells.h"
#include "platform/core/DateTime.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"
#include "platform/ui/Look.h"

namespace {

constexpr int kCheckTextLength = 20;
constexpr int kExchangeLength = 100;
constexpr int kCallLength = 30;

TTovraClientApp& Core() { return *TovraClientApp; }

const QColor kDupeColour(Qt::red), kNewMultColour(Qt::yellow), kLime(0, 255, 0);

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

// Enter and the other keys of the two entry lines.
class TEntryKeys : public QObject {
 public:
  TEntryKeys(QObject* owner, QLineEdit* const (&entries)[2], const TEntryWork& work)
      : QObject(owner), entries_{entries[0], entries[1]}, work_(work) {}

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    const int side = target == entries_[0] ? 1 : target == entries_[1] ? 2 : 0;
    if (side == 0 || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyRelease) {
      // Shift and the space bar stop a running auto-CQ.
      if (key->key() == Qt::Key_Space && (key->modifiers() & Qt::ShiftModifier)) {
        if (work_.StopAutoCQ) work_.StopAutoCQ();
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
  QLineEdit* entries_[2];
  const TEntryWork& work_;
};

QLabel* NewPanel(QWidget* owner, const char* name, const char* caption) {
  auto* panel = NewNamed<QLabel>(owner, name, caption);
  panel->setAlignment(Qt::AlignCenter);
  panel->setFrameShape(QFrame::StyledPanel);
  return panel;
}

}  // namespace

void TEntryLines::SetColour(QWidget* control, const QColor& colour) {
  if (control != nullptr) SetBase(control, colour);
}

QColor TEntryLines::NormalColour() { return QApplication::palette().color(QPalette::Base); }

TEntryLines::TEntryLines(QObject* owner, const TEntryLinesControls& controls) : QObject(owner), controls_(controls) {
  for (int side : {1, 2}) {
    QWidget* panel = controls.EntryPanels[side - 1];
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
    controls.Frequencies[side - 1]->setText("Idle ...");
    SetColour(altMode, kLime);
  }
  QWidget* leftPanel = controls.EntryPanels[0];
  shLeftExchangeReady = NewPanel(leftPanel, "shLeftExchangeReady", "");
  shLeftExchangeReady->setFixedSize(12, 12);
  shLeftExchangeReady->hide();
  if (auto* grid = qobject_cast<QGridLayout*>(leftPanel->layout())) grid->addWidget(shLeftExchangeReady, 0, 3);
  controls.Entries[1]->setMaxLength(30);

  auto* keys = new TEntryKeys(this, controls.Entries, *controls.Work);
  for (int side : {1, 2}) {
    controls.Entries[side - 1]->installEventFilter(keys);
    connect(controls.Entries[side - 1], &QLineEdit::textChanged, this, [this, side] { EntryChange(side); });
  }

  // The similar calls by their difference in length: large bold yellow on navy.
  QTreeWidget* similar = controls.SimilarCalls;
  similar->setHeaderLabels({"D=0", "D=1", "D=2", "D>2"});
  SetLook(similar, "QTreeView { background: navy; color: yellow; font-weight: bold; }");
  similar->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

// ---- the exchange-ready indicator

void TEntryLines::InitExchangeReadyIndicator() {
  if (TovraClientApp == nullptr) return;
  const std::string name = Core().GetContestName();
  const bool shown = name.find("PA-AZ-QSO") != std::string::npos || name.find("KS-OH-HI-QSO") != std::string::npos;
  shLeftExchangeReady->setVisible(shown);
  if (!shown) return;
  SetColour(shLeftExchangeReady, Qt::red);
  shLeftExchangeReady->setToolTip("Insufficient data to select exchange");
}

void TEntryLines::UpdateExchangeReadyIndicator(const std::string& callItem, const std::string& locationItem,
                                               bool isLeft) {
  if (!isLeft || !shLeftExchangeReady->isVisibleTo(controls_.EntryPanels[0]->window())) return;
  const bool ready = Core().IsExchangeSelectable(callItem, locationItem);
  SetColour(shLeftExchangeReady, ready ? kLime : QColor(Qt::red));
  shLeftExchangeReady->setToolTip(ready ? "Sufficient data to select exchange" : "Insufficient data to select exchange");
}

void TEntryLines::ParseEntryIntoGrid(int side, bool multiCounty) {
  controls_.Grid->FillRow(side, UpperCase(Text(controls_.Entries[side - 1])), multiCounty);
  if (controls_.Entry->LocationColumn > 0)
    UpdateExchangeReadyIndicator(controls_.Grid->GetEntryCall(side, kCallLength),
                                 controls_.Grid->GetEntryLocation(side, 25), side == 1);
}

// ---- entry analysis

void TEntryLines::EntryChange(int side) {
  controls_.Entry->LastEntryChange = NowLocal();
  AnalyseEntry(side == 1);
  if (controls_.Entries[side - 1]->text().isEmpty()) SetColour(side == 1 ? pnLeftDupeAltMode : pnRightDupeAltMode, kLime);
}

bool TEntryLines::IsRadioReady(int side) const {
  if (side != 1 && side != 2) return false;
  const QString mode = (side == 1 ? pnLeftMode : pnRightMode)->text();
  const QString freq = controls_.Frequencies[side - 1]->text();
  return !mode.isEmpty() && !mode.contains("Mode") && !freq.contains("Idle");
}

void TEntryLines::AnalyseEntryTypedWithoutRadio(int side) {
  if ((side != 1 && side != 2) || !waitingForRadio_[side - 1] || TovraClientApp == nullptr) return;
  if (IsRadioReady(side) && Core().IsContestOpen()) AnalyseEntry(side == 1);
}

void TEntryLines::AnalyseEntry(bool isLeft) {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = Core();
  TEntryState& state = *controls_.Entry;
  const TEntryWork& work = *controls_.Work;
  TCheckGrid& grid = *controls_.Grid;
  const int side = isLeft ? 1 : 2;
  QLineEdit* entry = controls_.Entries[side - 1];
  QLabel* userMessage = controls_.UserMessages[side - 1];
  QLabel* altMode = isLeft ? pnLeftDupeAltMode : pnRightDupeAltMode;
  waitingForRadio_[side - 1] = false;
  if (entry->text().isEmpty()) core.ResetStationPositionCapture();
  if (HandleEntrySpecialCharacters(entry)) {
    state.CallAlreadySent = true;
    core.ClearLastSentCall();
    return;
  }
  if (!IsRadioReady(side) || !core.IsContestOpen()) {
    waitingForRadio_[side - 1] = !entry->text().isEmpty();
    return;
  }
  if (!state.MessageTemplateMode && work.MessagesUseCountySymbol && work.MessagesUseCountySymbol()) {
    WarnCountySymbols();
    return;
  }
  state.MessageTemplateMode = false;
  if (entry->text().isEmpty()) core.SetEntryState(side, 1);
  ParseEntryIntoGrid(side, false);
  if (controls_.ShowSimilarCalls->isChecked()) ShowSimilarCalls(entry);
  if (controls_.Checked("SendCallWhileEntering1", core.SendCallWhileEntering)) SendCallWhileEntering(entry);

  const std::string call = grid.GetEntryCall(side, kCallLength);
  // Typing never opens a question: a box that came up between two keys would take the next ones
  // (a space answers it) and they would be missing from the call. The list follows the call while it
  // is in the right entry area (the menu item or a previous-QSO command puts it there).
  std::string& lastPrevQsoCall = *controls_.LastPrevQsoCall;
  if (call.size() > 2 && isLeft && controls_.PrevQsoList->InUse && !controls_.PrevQsos->isHidden() &&
      !SameText(call, lastPrevQsoCall)) {
    if (work.ShowPreviousQsos)
      work.ShowPreviousQsos();
    else
      controls_.PrevQsoList->FillPreviousQsoList(call, false);
    lastPrevQsoCall = call;
  }
  std::string dupeCall;
  if (!grid.FormDupeCheckCall(side, dupeCall)) return;
  const int band = core.GetRadioBand(side);
  const std::string mode = core.GetRadioModeGroup(side);
  const std::string location = grid.GetEntryLocation(side, 25);
  core.UpdateEntryData(call, location, 0, 0);  // the module reads only the text
  state.EntryHasNewMult = core.StrHasNewMult(location, mode, band);
  if (state.EntryHasNewMult) SetColour(entry, kNewMultColour);
  if (dupeCall.empty()) return;

  const bool dupe = core.IsDupeOnBandMode(side, dupeCall, band, mode);
  auto colourAltMode = [&] { SetColour(altMode, core.IsDupeOnOtherMode(side, dupeCall, band, mode) ? QColor(Qt::red) : kLime); };
  colourAltMode();
  state.EntryIsDupe = dupe;
  char stored[kCheckTextLength + 1] = "";
  core.GetStationExchange(call, stored, kCheckTextLength);
  if (dupe) {
    SetColour(entry, kDupeColour);
    userMessage->setText(ToQString(stored));
    grid.ShowEarlierExchange(side, call, stored);
    return;
  }
  if (!state.EntryHasNewMult) SetColour(entry, NormalColour());
  userMessage->setText(stored[0] != '\0' ? ToQString(stored) : QString("NEW"));
  if (location.size() > 1) SetColour(entry, state.EntryHasNewMult ? kNewMultColour : NormalColour());
  if (controls_.AutoFill->isChecked()) {
    AutoFillFromPreviousExchange(isLeft);
    colourAltMode();
  }
  if (work.RefreshNeedsPanels) work.RefreshNeedsPanels(side);
}

void TEntryLines::AutoFillFromPreviousExchange(bool isLeft) {
  const int side = isLeft ? 1 : 2;
  controls_.Grid->AutoFillFromPreviousExchange(side, Trim(FromQString(controls_.UserMessages[side - 1]->text())));
}

bool TEntryLines::HandleEntrySpecialCharacters(QLineEdit* entry) {
  const TEntryWork& work = *controls_.Work;
  const QString text = entry->text();
  if (text.isEmpty()) return false;
  // The cleaned text is a change of its own: it is analysed as typed.
  auto replaceText = [entry](QString changed) {
    entry->setText(changed);
    entry->setCursorPosition(static_cast<int>(changed.size()));
  };
  if (text.contains('#')) {
    if (work.PrepareCountyChange) work.PrepareCountyChange();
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
    if (special.Choice >= 0) controls_.Entry->QslMessageChoice = special.Choice;
    if (work.KeyEmulatorCharacter) work.KeyEmulatorCharacter(special.Emulator);
    return true;
  }
  if (text.contains('\'')) {
    replaceText(text.left(49).remove('\''));
    if (work.SendTovra) work.SendTovra(controls_.Entries[1] == entry ? 2 : 1);
    return true;
  }
  return false;
}

void TEntryLines::WarnCountySymbols() {
  if (controls_.Entry->CountySymbolWarningsOff) return;
  if (controls_.Work->WarnCountySymbols) controls_.Work->WarnCountySymbols();
}

void TEntryLines::ShowSimilarCalls(QLineEdit* entry) {
  TTovraClientApp& core = Core();
  TEntryState& state = *controls_.Entry;
  QTreeWidget* similar = controls_.SimilarCalls;
  const std::string text = Text(entry);
  std::string key = LastCallSign(text);
  if (key.empty()) key = CutText(Trim(text.substr(text.find_last_of(' ') == std::string::npos ? 0 : text.find_last_of(' ') + 1)), kCallLength);
  std::vector<TTovraClientApp::TSimilarCallRow> rows;
  if (static_cast<int>(key.size()) > *controls_.SimCallsTrigger && core.FillSimilarCalls(key, rows)) {
    similar->clear();
    for (const auto& row : rows)
      similar->addTopLevelItem(new QTreeWidgetItem(
          {ToQString(row[0]), ToQString(row[1]), ToQString(row[2]), ToQString(row[3])}));
  }
  state.DatabaseTriggerSend = false;
  const int logging = core.GetLoggingRadio();
  const bool trigger = logging == 1 ? core.LeftKeyerUseDbTrigger : logging == 2 ? core.RightKeyerUseDbTrigger : true;
  if (!core.SendCallWhileEntering || state.CallAlreadySent || !trigger || similar->topLevelItemCount() != 1 ||
      key.size() <= 1)
    return;
  const QTreeWidgetItem* row = similar->topLevelItem(0);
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
  state.CallAlreadySent = true;
  entry->setText(entry->text() + " " + chosen);
  state.SendWhileEnteringArmed = false;
  if (controls_.Work->SendTovra) controls_.Work->SendTovra(logging == 2 ? 2 : 1);
  state.DatabaseTriggerSend = true;
}

void TEntryLines::SendCallWhileEntering(QLineEdit* entry) {
  TTovraClientApp& core = Core();
  TEntryState& state = *controls_.Entry;
  state.SendWhileEnteringArmed = false;
  if (!core.SendCallWhileEntering) return;
  const int side = core.GetLoggingRadio() == 2 ? 2 : 1;
  if (side == 1 ? core.LeftKeyerUseDbTrigger : core.RightKeyerUseDbTrigger) return;
  const std::string call = LastCallSign(Text(entry));
  state.CallAndMessageText = CutText(call + " ", kExchangeLength);
  const int begin = side == 1 ? core.LeftKeyerSendCallBeginChar : core.RightKeyerSendCallBeginChar;
  if (strfcns::DigitPartLongerThan(call.c_str(), begin) && !core.IsCallSent(side)) {
    state.SendWhileEnteringArmed = true;
    core.SetEntryCall(side, call);
  }
}

// TfmQSYRequest: the rows of band and mode buttons of the QSY request dialog.
#include "client/core/Qsyrequest.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

// Builds the band-and-mode rows of a dialog and turns a click on one of its send buttons into text
// for a radio or a note for the team. A row's position in BandRows is its identity: the click
// handlers and chosenRow_ both hold that index, so rows are only appended or all removed together.
// A rebuild therefore drops the chosen row and the typed frequencies. Sending passes through Way,
// which picks the route, and Send, which hands the text to a callback set from outside.
constexpr int kRowHeight = 25;
constexpr int kRowGap = 1;

// A row like the template: a band-and-mode button and an edit field.
QWidget* NewRow(QWidget* parent, const char* panel, const char* button, const char* edit, QPushButton** buttonOut,
                QLineEdit** editOut) {
  auto* row = NewNamed<QWidget>(parent, panel);
  row->setFixedHeight(kRowHeight);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* b = NewNamed<QPushButton>(row, button);
  b->setFixedWidth(70);
  auto* e = NewNamed<QLineEdit>(row, edit);
  layout->addWidget(b);
  layout->addWidget(e);
  // Either out pointer may be null; AddBandRow keeps only the button and finds the edit later with
  // findChild.
  if (buttonOut != nullptr) *buttonOut = b;
  if (editOut != nullptr) *editOut = e;
  return row;
}

}  // namespace

TfmQSYRequest::TfmQSYRequest(QWidget* owner) : TForm(owner) {
  setObjectName("fmQSYRequest");
  setWindowTitle("QSY Request");
  auto* column = new QVBoxLayout(this);
  // The template must exist before the first ScrollBoxHeightFor or AddBandRow call, which read its
  // height and font. It stays hidden and never enters BandRows.
  pnsbQsyBands = NewRow(this, "pnsbQsyBands", "bnsbQsyBands", "ebsbQsyBands", &bnsbQsyBands, &ebsbQsyBands);
  pnsbQsyBands->hide();
  sbQsyBands = NewNamed<QScrollArea>(this, "sbQsyBands");
  sbQsyBands->setWidgetResizable(true);
  sbQsyBands->setFrameShape(QFrame::NoFrame);
  sbQsyBands->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_ = new QWidget(sbQsyBands);
  rows_ = new QVBoxLayout(content_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(kRowGap);
  // The stretch stays the last layout item and takes the spare height, so the rows stay packed at
  // the top.
  rows_->addStretch();
  sbQsyBands->setWidget(content_);
  sbQsyBands->setFixedHeight(ScrollBoxHeightFor(1));
  column->addWidget(sbQsyBands);

  rgQsyUsing = NewNamed<QGroupBox>(this, "rgQsyUsing", "  QSY Using  ");
  auto* ways = new QHBoxLayout(rgQsyUsing);
  rbLeftRadio = NewNamed<QRadioButton>(rgQsyUsing, "rbLeftRadio", "Left Radio");
  rbRightRadio = NewNamed<QRadioButton>(rgQsyUsing, "rbRightRadio", "Right Radio");
  rbTeamMember = NewNamed<QRadioButton>(rgQsyUsing, "rbTeamMember", "Team Member");
  for (QRadioButton* way : {rbLeftRadio, rbRightRadio, rbTeamMember}) ways->addWidget(way);
  column->addWidget(rgQsyUsing);
  auto* buttons = new QHBoxLayout;
  bnSendFrequency = NewNamed<QPushButton>(this, "bnSendFrequency", "Send Frequency");
  bnSendExchange = NewNamed<QPushButton>(this, "bnSendExchange", "Send Exchange");
  bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
  for (QPushButton* button : {bnSendFrequency, bnSendExchange, bnClose}) {
    // Keeps a dialog from choosing one of these three as the button that Enter presses while a
    // frequency is being typed.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  column->addLayout(buttons);
  connect(bnSendFrequency, &QPushButton::clicked, this, [this] { bnSendFrequencyClick(); });
  connect(bnSendExchange, &QPushButton::clicked, this, [this] { bnSendExchangeClick(); });
  connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
  RebuildBandRows();
}

// Modes form the outer loop: bands 80 and 40 with modes CW and PH give 80CW, 40CW, 80PH, 40PH.
// Without an open contest both lists stay empty, so the old rows go and the box shrinks to height
// 0.
void TfmQSYRequest::RebuildBandRows() {
  TStringList bands, modes;
  if (TovraClientApp != nullptr && TovraClientApp->Contest != nullptr) {
    TovraClientApp->GetBandNames(bands);
    TovraClientApp->GetModeNames(modes);
  }
  ClearBandRows();
  for (const std::string& mode : modes)
    for (const std::string& band : bands) AddBandRow(band + mode, "");
  sbQsyBands->setFixedHeight(ScrollBoxHeightFor(BandRowCount()));
}

void TfmQSYRequest::FormActivate() {
  // The first way that can be used is chosen when the chosen one can not.
  for (QRadioButton* way : {rbLeftRadio, rbRightRadio, rbTeamMember})
    if (way->isChecked() && way->isEnabled()) return;
  for (QRadioButton* way : {rbLeftRadio, rbRightRadio, rbTeamMember})
    if (way->isEnabled()) {
      // Radio buttons under one parent exclude each other, so this also unchecks a chosen way that
      // has become disabled. If none is enabled, nothing changes here and Way returns -1.
      way->setChecked(true);
      return;
    }
}

// An index out of range leaves the earlier choice alone. Exactly one button is held down to mark
// the row; setDown emits no clicked signal, so this does not call itself again.
void TfmQSYRequest::ChooseRow(int index) {
  if (index < 0 || index >= BandRowCount()) return;
  chosenRow_ = index;
  for (int i = 0; i < BandRowCount(); ++i)
    if (auto* button = BandRows[i]->findChild<QPushButton*>()) button->setDown(i == index);
  if (auto* edit = BandRows[index]->findChild<QLineEdit*>()) edit->setFocus();
}

// A bad index and a blank edit both give an empty string, so the caller has one case to test.
std::string TfmQSYRequest::BandRowFrequency(int index) const {
  if (index < 0 || index >= BandRowCount()) return std::string();
  const auto* edit = BandRows[index]->findChild<QLineEdit*>();
  return edit != nullptr ? Trim(FromQString(edit->text())) : std::string();
}

// A checked button counts only while enabled, since a way can be disabled after it was chosen.
// Team member is 0, so "no way" must be tested as below zero, not as false.
int TfmQSYRequest::Way() const {
  if (rbLeftRadio->isChecked() && rbLeftRadio->isEnabled()) return 1;
  if (rbRightRadio->isChecked() && rbRightRadio->isEnabled()) return 2;
  if (rbTeamMember->isChecked() && rbTeamMember->isEnabled()) return 0;
  return -1;
}

// Ways 1 and 2 are passed on unchanged as the radio's side. An unset callback means nothing is
// sent and no message appears.
void TfmQSYRequest::Send(const std::string& radioText, const std::string& teamNote) {
  const int way = Way();
  if (way < 0) {
    ShowMessage("Neither radio is connected and the station is not networked -- nothing to send with");
  } else if (way == 0) {
    if (SendToTeam) SendToTeam(teamNote);
  } else if (SendOnRadio) {
    SendOnRadio(way, radioText);
  }
}

void TfmQSYRequest::bnSendFrequencyClick() {
  if (chosenRow_ < 0) {
    ShowMessage("Please choose the band of the QSY");
    return;
  }
  const std::string frequency = BandRowFrequency(chosenRow_);
  if (frequency.empty()) {
    ShowMessage("Please enter the frequency for " + BandRowLabel(chosenRow_));
    return;
  }
  const std::string call = WorkedCall ? WorkedCall() : std::string();
  // With call K1ABC, row 20CW and frequency 14025, the radio gets "QSY 14025" and the team "QSY
  // K1ABC 20CW 14025". Without a call, its separating space is left out too.
  Send(CutText("QSY " + frequency, 19),
       CutText("QSY " + (call.empty() ? std::string() : call + " ") + BandRowLabel(chosenRow_) + " " + frequency, 80));
}

// Needs neither a chosen row nor a frequency. An unset callback counts as empty text.
void TfmQSYRequest::bnSendExchangeClick() {
  const std::string exchange = SentExchange ? Trim(SentExchange()) : std::string();
  const std::string entry = WorkedEntry ? Trim(WorkedEntry()) : std::string();
  Send(CutText(exchange, 30), CutText("QSY EXCH " + entry, 80));
}

void TfmQSYRequest::AddBandRow(const std::string& label, const std::string& hint) {
  QPushButton* button = nullptr;
  QWidget* row = NewRow(content_, "", "", "", &button, nullptr);
  row->setFont(pnsbQsyBands->font());
  button->setText(ToQString(label));
  button->setToolTip(ToQString(hint));
  // Taken before push_back, so it is the index the new row is about to get.
  const int index = BandRowCount();
  connect(button, &QPushButton::clicked, this, [this, index] { ChooseRow(index); });
  // Inserts just before the trailing stretch: with two rows the layout counts 3 items, and the new
  // row goes in at 2.
  rows_->insertWidget(rows_->count() - 1, row);
  BandRows.push_back(row);
}

// Deleting a row also takes it out of the layout and ends its button's connection. The deletion is
// immediate, so do not call this from a row button's own click.
void TfmQSYRequest::ClearBandRows() {
  for (QWidget* row : BandRows) delete row;
  BandRows.clear();
  chosenRow_ = -1;
}

std::string TfmQSYRequest::BandRowLabel(int index) const {
  if (index < 0 || index >= BandRowCount()) return std::string();
  const auto* button = BandRows[index]->findChild<QPushButton*>();
  return button != nullptr ? FromQString(button->text()) : std::string();
}

// Three rows give 25 * 3 + 2 = 77 pixels; ten are held to six, 25 * 6 + 5 = 155. The n - 1 term
// counts gaps as pixels, which matches the layout only while kRowGap is 1.
int TfmQSYRequest::ScrollBoxHeightFor(int rows) const {
  const int n = std::clamp(rows, 0, kVisibleRows);
  return n == 0 ? 0 : pnsbQsyBands->height() * n + (n - 1);
}

// The county dialogs of a mobile station (see Countyforms.h).
#include "client/gps/Countyforms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "client/core/Wizardcontrols.h"
#include "client/gps/Countyadvisory.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {
// Builds the dialogs in which a mobile station's operator sets the advisory mode, picks a county,
// resolves county symbols, and reads phonetic cues and bonus lines. Each constructor lays out its
// widgets and wires the buttons; the dialogs that ask a question store a code in Result before
// closing, and the caller acts on it. Lists and phonetics are supplied from outside, so they must
// be loaded before the form is activated or the cues are shown.
QPushButton* Button(QWidget* owner, const char* name, const char* caption) {
  auto* b = new QPushButton(caption, owner);
  b->setObjectName(name);
  return b;
}
QFont BoldFont(int points) {
  QFont f;
  f.setBold(true);
  f.setPointSize(points);
  return f;
}
}  // namespace

// ---- TfmGPSAdvisory

TfmGPSAdvisory::TfmGPSAdvisory(QWidget* owner) : TForm(owner) {
  setObjectName("fmGPSAdvisory");
  setWindowTitle("Setting up GPS Advisory for County/Grid Change");
  auto* group = new QGroupBox("  GPS County/Grid Change Options  ", this);
  rbAdvisoryOff = new QRadioButton("Do not issue change advisory", group);
  rbAdvisoryOptionalChange = new QRadioButton("Issue change advisory with option to decline", group);
  rbAdvisoryAuto = new QRadioButton("Change automatically on detecting new one", group);
  // No button is checked until the dialog is first shown with a mode.
  for (QRadioButton* b : {rbAdvisoryOff, rbAdvisoryOptionalChange, rbAdvisoryAuto}) b->setAutoExclusive(false);
  ckbOnDecline = new QCheckBox("On declining alert me again in", group);
  // The re-alert controls start disabled because no mode is chosen yet; ModeClicked enables them
  // for the optional mode.
  ckbOnDecline->setEnabled(false);
  cbOnDecline = new QComboBox(group);
  for (const char* m : {"1", "2", "3", "4", "5", "10", "15", "20"}) cbOnDecline->addItem(m);
  cbOnDecline->setCurrentIndex(0);
  cbOnDecline->setEnabled(false);
  auto* minutes = new QLabel("minutes", group);
  ckbAutoAnnounceNew = new QCheckBox("Include announcement of new county/grid", group);
  auto* declineRow = new QHBoxLayout;
  declineRow->addWidget(ckbOnDecline);
  declineRow->addWidget(cbOnDecline);
  declineRow->addWidget(minutes);
  declineRow->addStretch();
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(rbAdvisoryOff);
  inner->addWidget(rbAdvisoryOptionalChange);
  inner->addWidget(rbAdvisoryAuto);
  inner->addLayout(declineRow);
  inner->addWidget(ckbAutoAnnounceNew);
  bnApply = Button(this, "bnApply", "Apply");
  bnCancel = Button(this, "bnCancel", "Cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnApply);
  buttons->addWidget(bnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
  for (QRadioButton* b : {rbAdvisoryOff, rbAdvisoryOptionalChange, rbAdvisoryAuto})
    connect(b, &QRadioButton::clicked, this, [this, b] {
      // With auto-exclusion off, Qt no longer unchecks the other buttons, and a second click on
      // the chosen one would uncheck it. Setting all three from the clicked button keeps exactly
      // one checked.
      for (QRadioButton* other : {rbAdvisoryOff, rbAdvisoryOptionalChange, rbAdvisoryAuto}) other->setChecked(other == b);
      ModeClicked();
    });
  connect(bnApply, &QPushButton::clicked, this, [this] {
    Result = 1;
    CloseWithResult(mrOk);
  });
  connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

// Any mode other than 0 or 1 shows as automatic, so 2 and 7 look alike. setChecked does not emit
// clicked, so ModeClicked does not run from here.
void TfmGPSAdvisory::ShowMode(int mode) {
  rbAdvisoryOff->setChecked(mode == 0);
  rbAdvisoryOptionalChange->setChecked(mode == 1);
  rbAdvisoryAuto->setChecked(mode != 0 && mode != 1);
}

void TfmGPSAdvisory::ModeClicked() {
  const bool optional = rbAdvisoryOptionalChange->isChecked();
  ckbOnDecline->setEnabled(optional);
  cbOnDecline->setEnabled(optional);
  // The tick is dropped when the mode is not the optional one, so the box is not left checked
  // while disabled; the chosen minutes are kept.
  if (!optional) ckbOnDecline->setChecked(false);
}

void TfmGPSAdvisory::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter toggles whichever of the two boxes has the focus. The release is swallowed even when
    // neither has it, so the base class does not see it.
    for (QCheckBox* box : {ckbOnDecline, ckbAutoAnnounceNew})
      if (box->hasFocus()) box->toggle();
    return;
  }
  TForm::keyReleaseEvent(event);
}

// ---- TfmPhoneticCues

TfmPhoneticCues::TfmPhoneticCues(QWidget* owner) : TForm(owner) {
  setObjectName("fmPhoneticCues");
  setWindowTitle("Location Cues");
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  QPalette navy = palette();
  navy.setColor(QPalette::Window, QColor("navy"));
  setPalette(navy);
  setAutoFillBackground(true);
  pnFullName = new QLabel(this);
  pnFullName->setObjectName("pnFullName");
  pnFullName->setFont(BoldFont(24));
  pnFullName->setAlignment(Qt::AlignCenter);
  SetLook(pnFullName, "color: white;");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pnFullName);
  const char* names[kLetters] = {"lblFirstLtr", "lblSecondLtr", "lblThirdLtr", "lblFourthLtr", "lblFifthLtr", "lblSixthLtr"};
  for (int i = 0; i < kLetters; ++i) {
    Letters[i] = new QLabel(this);
    Letters[i]->setObjectName(names[i]);
    Letters[i]->setFont(BoldFont(24));
    SetLook(Letters[i], "color: yellow;");
    layout->addWidget(Letters[i]);
  }
}

void TfmPhoneticCues::LoadPhonetics(const std::string& file) {
  // Cleared first, so an empty file name leaves no phonetics and ShowCues then shows blank letters
  // instead of the earlier set.
  Phonetics.Clear();
  if (!file.empty()) Phonetics.LoadFromFile(file);
}

void TfmPhoneticCues::ShowCues(const std::string& abbreviation, const std::string& fullName) {
  pnFullName->setText(ToQString(fullName));
  for (int i = 0; i < kLetters; ++i) {
    // Starting from an empty line blanks a label whose letter is past the end of the abbreviation
    // or has no entry. "BAY" fills at most the first three labels and clears the rest, so nothing
    // remains from a longer county.
    std::string line;
    if (static_cast<size_t>(i) < abbreviation.size()) {
      const int at = Phonetics.IndexOfName(std::string(1, abbreviation[static_cast<size_t>(i)]));
      // The whole entry is shown, letter and all, not only the part after its name.
      if (at >= 0) line = Phonetics[at];
    }
    Letters[i]->setText(ToQString(line));
  }
}

void TfmPhoneticCues::closeEvent(QCloseEvent* event) {
  // The callback is optional, and runs before the base class handles the close.
  if (Closed) Closed();
  TForm::closeEvent(event);
}

// ---- TfmCountyChange

TfmCountyChange::TfmCountyChange(QWidget* owner) : TForm(owner) {
  setObjectName("fmCountyChange");
  setWindowTitle("Direct County Entry");
  // Both lists sort themselves and drop repeated counties. Route is left out, so its counties are
  // not sorted here.
  for (TStringList* list : {&InState, &Vicinity}) {
    list->SetSorted(true);
    list->SetDuplicates(dupIgnore);
  }
  auto* group = new QGroupBox("  Select Counties From Counties", this);
  rgCtysToShow = new QButtonGroup(this);
  auto* row = new QHBoxLayout(group);
  // The ids run 0, 1, 2 in caption order, and Fill picks its list by them, so a change of order
  // here must be made there too.
  int id = 0;
  for (const char* caption : {"In state", "On route", "In GPS vicinity"}) {
    auto* b = new QRadioButton(caption, group);
    rgCtysToShow->addButton(b, id++);
    row->addWidget(b);
  }
  rgCtysToShow->button(0)->setChecked(true);
  cbCounty = new QComboBox(this);
  cbCounty->setObjectName("cbCounty");
  cbCounty->setFont(BoldFont(19));
  ebGPSNote = new QLineEdit("Note: GPS Advisory will be disabled.", this);
  ebGPSNote->setReadOnly(true);
  SetLook(ebGPSNote, "background-color: yellow;");
  bnApply = Button(this, "bnApply", "Apply");
  bnClose = Button(this, "bnClose", "Cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnApply);
  buttons->addWidget(bnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(new QLabel("Select Current County", this));
  layout->addWidget(cbCounty);
  layout->addWidget(ebGPSNote);
  layout->addLayout(buttons);
  // idClicked comes only from a user's click, so the default choice set above does not fill the
  // box; FormActivate does that.
  connect(rgCtysToShow, &QButtonGroup::idClicked, this, [this](int) { rgCtysToShowClick(); });
  connect(bnApply, &QPushButton::clicked, this, [this] {
    Result = 1;
    CloseWithResult(mrOk);
  });
  connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

void TfmCountyChange::Fill() {
  const int chosen = rgCtysToShow->checkedId();
  // Id 1 is the route and 2 the vicinity; anything else, including -1 for no checked button, falls
  // back to the state's counties.
  const TStringList& list = chosen == 1 ? Route : chosen == 2 ? Vicinity : InState;
  cbCounty->clear();
  for (const std::string& county : list) cbCounty->addItem(ToQString(county));
  // An empty list leaves the box without a selection.
  if (cbCounty->count() > 0) cbCounty->setCurrentIndex(0);
}

void TfmCountyChange::FormActivate() {
  // Refilling on activation picks up lists changed since the last showing, at the cost of
  // returning the selection to the first county. Result goes back to 0 so an earlier Apply is not
  // mistaken for a new one.
  Fill();
  Result = 0;
  cbCounty->setFocus();
}

void TfmCountyChange::rgCtysToShowClick() { Fill(); }

void TfmCountyChange::keyPressEvent(QKeyEvent* event) {
  // Enter in the county box does the same as Apply. The early return keeps the base class from
  // handling the same key again.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && cbCounty->hasFocus()) {
    Result = 1;
    CloseWithResult(mrOk);
    return;
  }
  TForm::keyPressEvent(event);
}

// ---- TfmWarnMsg

TfmWarnMsg::TfmWarnMsg(QWidget* owner) : TForm(owner) {
  setObjectName("fmWarnMsg");
  setWindowTitle("Warning: Need to resolve county symbols");
  moWarnMsg = new QPlainTextEdit(this);
  moWarnMsg->setReadOnly(true);
  SetLook(moWarnMsg, "background-color: yellow;");
  moWarnMsg->setPlainText(JoinContinuedLines(
      "You are receiving this message for one of two reasons:\n"
      "Your messages contain county symbols (# and !) that must be resolved before a QSO \n"
      "can be processed., or, the QTH in your messages is inconsistent with your \n"
      "Inside/Outside declaration. .\n"
      "\n"
      "Mobile Operation: The presence of these symbols suggest that you plan to operate as \n"
      "an instate mobile. If that is the case use any of the following methods to resolve these \n"
      "symbols. \n"
      "\n"
      "1. Set the GPS Advisory mode to AUTO to allow the GPS to resolve the symbols\n"
      "2. Go to your county crossings and select the starting county\n"
      "3. If neither of the above are applicable select the starting county from your route plan\n"
      "\n"
      "Fixed Operation: If you are operating as a fixed station you should remove the next \n"
      "county symbol (!) from all messages and replace the county symbol (#) with either a \n"
      "blank or the appropriate abbreviation for your QTH.\n"
      "\n"
      "Note: Be sure you have correctly specified Inside/Outside when defining the contest. \n"
      "If necessary, use the Change In/Out side button below to modify this."));
  moWarnMsg->setMinimumWidth(620);
  FitNoteToText(moWarnMsg);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  bnGPSAuto = Button(this, "bnGPSAuto", "1. Apply GPS Auto");
  bnApplyCrossings = Button(this, "bnApplyCrossings", "2. Apply Crossings");
  bnApplyRoute = Button(this, "bnApplyRoute", "3. Apply Route Plan");
  bnChangeInOut = Button(this, "bnChangeInOut", "Change In/Out side");
  bnLater = Button(this, "bnLater", "Resolve Later");
  auto* buttons = new QHBoxLayout;
  // The codes do not follow the numbers in the captions: "1. Apply GPS Auto" answers 3 and "3.
  // Apply Route Plan" answers 1, so code that reads Result must go by this table.
  const std::pair<QPushButton*, int> answers[] = {
      {bnGPSAuto, 3}, {bnApplyCrossings, 2}, {bnApplyRoute, 1}, {bnChangeInOut, 4}, {bnLater, 0}};
  for (const auto& [button, result] : answers) {
    buttons->addWidget(button);
    // result is copied into the lambda because the table lives only as long as the constructor
    // runs, while the button can be clicked much later.
    connect(button, &QPushButton::clicked, this, [this, result = result] {
      Result = result;
      // Only Resolve Later has code 0, and it closes as a cancel.
      CloseWithResult(result == 0 ? mrCancel : mrOk);
    });
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(moWarnMsg);
  layout->addWidget(Label1);
  layout->addLayout(buttons);
}

// ---- TfmMoreScore

TfmMoreScore::TfmMoreScore(QWidget* owner) : TForm(owner) {
  setObjectName("fmMoreScore");
  setWindowTitle("Bonus Point Information");
  lbMoreInfo = new QListWidget(this);
  moAvailableInfo = new QPlainTextEdit(this);
  moAvailableInfo->setReadOnly(true);
  bnClose = Button(this, "bnClose", "Close");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("The following bonus points have been included in your score", this));
  layout->addWidget(lbMoreInfo);
  layout->addWidget(new QLabel("The following bonus points are available", this));
  layout->addWidget(moAvailableInfo);
  layout->addWidget(bnClose, 0, Qt::AlignRight);
  connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

void TfmMoreScore::FormActivate() {
  std::vector<std::string> included, available;
  SplitBonusLines(Adjustments, included, available);
  // Both boxes are emptied before refilling, so showing the form again does not repeat the earlier
  // lines.
  lbMoreInfo->clear();
  moAvailableInfo->clear();
  for (const std::string& line : included) lbMoreInfo->addItem(ToQString(line));
  for (const std::string& line : available) moAvailableInfo->appendPlainText(ToQString(line));
}

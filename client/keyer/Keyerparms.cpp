// The keyer parameter dialogs of the keyer modules and of the radios' internal keyers.
#include "client/keyer/Keyerparms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "client/core/Appunit.h"
#include "client/core/Shelldialogs.h"
#include "client/logging/Netforms.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {

// Builds two two-sided keyer settings dialogs from one shared set of automatic-CQ and
// send-while-entering controls. On activation each form copies its `Values` entries, and some
// settings held by the core, into the lists, so `Values` has to be filled before `FormActivate`
// runs. The closing handlers here write nothing back: the outcome is left in the controls, in
// `CallExchangeDelay` and in flags, the checked `LeftValid`/`RightValid` in one form and the
// button-driven `LeftApplied`/`RightApplied` in the other. Activation clears those flags, so they
// describe the current showing only. The converse line and the greetings view act on the core at
// once, without waiting for a closing button.
const char* const kCallExchangeDelays[] = {"1/4 word space at keying speed", "1/2 word space at keying speed",
                                           "3/4 word space at keying speed", "1 word space at keying speed"};

// Qt selects the first item when an empty combo box is filled, so the selection is taken away
// again. A blank list then means that no value was stored or chosen, and `CheckParameters` relies
// on that index of -1.
QComboBox* NewList(QWidget* owner, const std::string& name, const QStringList& items) {
  auto* list = NewNamed<QComboBox>(owner, name.c_str());
  list->addItems(items);
  list->setCurrentIndex(-1);
  return list;
}

QStringList Numbers(std::initializer_list<int> values) {
  QStringList items;
  for (int v : values) items << QString::number(v);
  return items;
}

QStringList Range(int from, int to) {
  QStringList items;
  for (int v = from; v <= to; ++v) items << QString::number(v);
  return items;
}

// 5, 10 and 15, then every speed from 20 to 40, then 45 and 50. `SelectNumber` matches the text
// exactly, so a stored speed between the items, such as 17, leaves the list blank.
QStringList SpeedItems() {
  QStringList items = Numbers({5, 10, 15});
  items << Range(20, 40) << Numbers({45, 50});
  return items;
}

// "1.00" to "10.00", in seconds; `SelectDelayItem` turns the text back into milliseconds to find
// the stored delay.
QStringList DelayItems() {
  QStringList items;
  for (int s = 1; s <= 10; ++s) items << QString::number(s) + ".00";
  return items;
}

// A list shows the stored number: the item that reads it in decimal, or nothing.
void SelectNumber(QComboBox* list, int value) { list->setCurrentIndex(list->findText(QString::number(value))); }

// A blank list reads as 0, which is also a real weight, so callers test `currentIndex()` before
// they compare numbers.
int NumberOf(const QComboBox* list) { return std::atoi(FromQString(list->currentText()).c_str()); }

// The empty style takes the red off again.
void Colour(QComboBox* list, bool red) { SetLook(list, red ? "QComboBox { background-color: red; }" : ""); }

// The automatic CQ, send-while-entering and call-exchange controls of one side in its group; the side
// letter prefixes every control name.
TKeyerSideControls BuildSideControls(QWidget* owner, QGridLayout* grid, int row, char letter, bool rightBeginList,
                               double& exchangeDelay) {
  // The two groups take grid rows `row` and `row + 1` and span four columns, so the caller must
  // keep its own widgets out of those rows. The parameter dialog passes 3, below its three rows of
  // lists; the radio dialog passes 1, below the speed step, and puts its buttons in row 3.
  TKeyerSideControls c;
  const std::string p(1, letter);
  auto* autoCq = new QGroupBox("  Auto CQ  ", owner);
  auto* a = new QGridLayout(autoCq);
  c.AutoCQ = NewNamed<QCheckBox>(autoCq, ("ckb" + p + "KeyAutoCQ").c_str(), "Auto CQ Enabled");
  c.AutoCQDelay = NewList(autoCq, "cb" + p + "KeyAutoCQDelay", DelayItems());
  c.ResumeQso = NewNamed<QCheckBox>(autoCq, ("ckb" + p + "KeyAutoCQResumeQso").c_str(),
                                    "Automatically resume Auto CQ following a QSO");
  c.ResumeQso->setToolTip("Resumes Auto CQ following CQT");
  c.ResumeCtyChg = NewNamed<QCheckBox>(autoCq, ("ckb" + p + "KeyAutoCQResumeCtyChg").c_str(),
                                       "Automatically resume Auto CQ following a County Change");
  c.ResumeCtyChg->setToolTip("Resumes Auto CQ after any new county announcement");
  a->addWidget(c.AutoCQ, 0, 0);
  a->addWidget(new QLabel("Auto CQ Delay (sec)", autoCq), 0, 1);
  a->addWidget(c.AutoCQDelay, 0, 2);
  a->addWidget(c.ResumeQso, 1, 0, 1, 3);
  a->addWidget(c.ResumeCtyChg, 2, 0, 1, 3);
  grid->addWidget(autoCq, row, 0, 1, 4);

  auto* sending = new QGroupBox("  Send Tovra While Entering  ", owner);
  auto* s = new QGridLayout(sending);
  // With `rightBeginList` the first character is not offered: the list runs from 2 to 5 instead of
  // 1 to 5.
  c.Begin = NewList(sending, "cb" + p + "KeyBegin", rightBeginList ? Range(2, 5) : Range(1, 5));
  c.DatabaseTrigger = NewNamed<QRadioButton>(sending, ("rb" + p + "KeyDatabaseTrigger").c_str(), "Trigger on Database Hit");
  // Both sides arm the same way: after the chosen number of characters that follow the call's digit.
  c.TimeTrigger = NewNamed<QRadioButton>(sending, ("rb" + p + "KeyTimeTrigger").c_str(), "Trigger on Chars After Number");
  c.CallExchangeDelay = NewNamed<QComboBox>(sending, ("cb" + p + "CallExchangeDelay").c_str());
  for (const char* text : kCallExchangeDelays) c.CallExchangeDelay->addItem(text);
  // Filling the list has selected the first delay; this clears it, as `NewList` does for the other
  // lists.
  c.CallExchangeDelay->setCurrentIndex(-1);
  s->addWidget(new QLabel("Begin sending on this character", sending), 0, 0);
  s->addWidget(c.Begin, 0, 1);
  s->addWidget(c.DatabaseTrigger, 1, 0, 1, 2);
  s->addWidget(c.TimeTrigger, 2, 0, 1, 2);
  s->addWidget(new QLabel("Call-Exchange Time Delay", sending), 3, 0);
  s->addWidget(c.CallExchangeDelay, 3, 1);
  grid->addWidget(sending, row + 1, 0, 1, 4);
  // Connected only after the list is filled, since selecting the first item would otherwise store
  // 0.25 during construction. The lambda keeps a reference to the caller's number, so that number
  // must outlive the controls; both forms pass an element of their own `CallExchangeDelay`. The
  // number changes as soon as the text does, and a cleared list gives 0 and leaves it alone.
  QObject::connect(c.CallExchangeDelay, &QComboBox::currentTextChanged, owner, [&exchangeDelay](const QString& text) {
    const double fraction = CallExchangeDelayOfText(FromQString(text));
    if (fraction > 0) exchangeDelay = fraction;
  });
  return c;
}

// The activation's part that both dialogs share: the check boxes, the delay, and the application
// core's begin character and trigger of the side.
void ShowSideValues(const TKeyerSideControls& c, int side, bool autoCq, int delayMs, bool resumeQso, bool resumeCty) {
  c.AutoCQ->setChecked(autoCq);
  SelectDelayItem(c.AutoCQDelay, delayMs);
  c.ResumeQso->setChecked(resumeQso);
  c.ResumeCtyChg->setChecked(resumeCty);
  // Without a core the begin character and the trigger keep whatever they showed before.
  if (TTovraClientApp* core = TovraClientApp) {
    SelectNumber(c.Begin, core->GetSendCallBeginChar(side));
    // Checking one trigger is enough: the two radio buttons share a parent, so Qt unchecks the
    // other.
    const bool database = side == 1 ? core->LeftKeyerUseDbTrigger : core->RightKeyerUseDbTrigger;
    (database ? c.DatabaseTrigger : c.TimeTrigger)->setChecked(true);
  }
}

}  // namespace

// Selects the first item whose seconds match the stored milliseconds, or nothing. The product is
// cut to a whole number, so an item one millisecond short is accepted too: for 3000 the item may
// come out as 2999 or 3000, and "3.00" is selected. A delay of 2500 matches no item and leaves the
// list blank.
void SelectDelayItem(QComboBox* list, int milliseconds) {
  list->setCurrentIndex(-1);
  for (int i = 0; i < list->count(); ++i) {
    const auto ms = static_cast<long>(std::atof(FromQString(list->itemText(i)).c_str()) * 1000.0);
    if (ms >= milliseconds - 1 && ms < milliseconds + 1) {
      list->setCurrentIndex(i);
      return;
    }
  }
}

// Gives the delay as a fraction of a word space, found by the part of the text that tells the
// items apart. "1 word" cannot match "1/4 word space", where a slash follows the 1. A result of 0
// means that the text was not recognised, and the caller then keeps its old value.
double CallExchangeDelayOfText(const std::string& text) {
  if (text.find("1/4") != std::string::npos) return 0.25;
  if (text.find("1/2") != std::string::npos) return 0.5;
  if (text.find("3/4") != std::string::npos) return 0.75;
  if (text.find("1 word") != std::string::npos) return 1.0;
  return 0;
}

// ---- TfmKeyerParms

TfmKeyerParms::TfmKeyerParms(QWidget* owner) : TForm(owner) {
  // Both sides are built by one loop, and the side letter makes the control names: 'L' with
  // "KeyMinSpeed" gives "cbLKeyMinSpeed". The loop counts sides from 0, while `Lists`,
  // `CheckParameters` and the core take 1 and 2.
  setObjectName("fmKeyerParms");
  setWindowTitle("Keyer Parameters");
  auto* column = new QVBoxLayout(this);
  auto* sides = new QHBoxLayout;
  column->addLayout(sides);
  for (int side = 0; side < 2; ++side) {
    const char letter = side == 0 ? 'L' : 'R';
    const std::string p(1, letter);
    auto* group = NewNamed<QGroupBox>(this, side == 0 ? "gbLeftKeyerParms" : "gbRightKeyerParms",
                                      side == 0 ? "  Left Keyer Parameters  " : "  Right Keyer Parameters  ");
    auto* grid = new QGridLayout(group);
    struct TListRow {
      const char* Suffix;
      const char* Label;
      QStringList Items;
    };
    const QStringList weights = Numbers({-15, -10, -5, 0, 5, 10, 15});
    // The order of the rows is fixed by the assignments after the loop, which take `lists[0]` to
    // `lists[5]` by position; a row moved here must be moved there as well.
    const TListRow rows[] = {{"KeyMinSpeed", "Minimum Speed", SpeedItems()},
                             {"KeyMaxSpeed", "Maximum Speed", SpeedItems()},
                             {"KeySpeedInc", "Speed Increment", Numbers({1, 2, 3, 4, 5, 10, 15})},
                             {"KeyMinWt", "Minimum Weight", weights},
                             {"KeyMaxWt", "Maximum Weight", weights},
                             {"KeyWtInc", "Weight Increment", Range(0, 5)}};
    QComboBox* lists[6] = {};
    // Three rows in two pairs of columns, speeds on the left and weights on the right. For `i` =
    // 4, the maximum weight, the label lands in row 1, column 2 and the list in column 3.
    for (int i = 0; i < 6; ++i) {
      lists[i] = NewList(group, "cb" + p + rows[i].Suffix, rows[i].Items);
      grid->addWidget(new QLabel(rows[i].Label, group), i % 3, (i / 3) * 2);
      grid->addWidget(lists[i], i % 3, (i / 3) * 2 + 1);
    }
    (side == 0 ? cbLKeyMinSpeed : cbRKeyMinSpeed) = lists[0];
    (side == 0 ? cbLKeyMaxSpeed : cbRKeyMaxSpeed) = lists[1];
    (side == 0 ? cbLKeySpeedInc : cbRKeySpeedInc) = lists[2];
    (side == 0 ? cbLKeyMinWt : cbRKeyMinWt) = lists[3];
    (side == 0 ? cbLKeyMaxWt : cbRKeyMaxWt) = lists[4];
    (side == 0 ? cbLKeyWtInc : cbRKeyWtInc) = lists[5];
    (side == 0 ? Left : Right) = BuildSideControls(group, grid, 3, letter, false, CallExchangeDelay[side]);
    (side == 0 ? Left : Right).Group = group;
    (side == 0 ? gbLeftKeyerParms : gbRightKeyerParms) = group;
    sides->addWidget(group);
  }

  auto* converse = new QGroupBox("  Converse  ", this);
  auto* c = new QHBoxLayout(converse);
  ebConverse = NewNamed<QLineEdit>(converse, "ebConverse");
  bnClear = NewNamed<QPushButton>(converse, "bnClear", "Clear");
  rbLeftKeyer = NewNamed<QRadioButton>(converse, "rbLeftKeyer", "Left Keyer");
  rbRightKeyer = NewNamed<QRadioButton>(converse, "rbRightKeyer", "Right Keyer");
  c->addWidget(ebConverse, 1);
  c->addWidget(bnClear);
  c->addWidget(rbLeftKeyer);
  c->addWidget(rbRightKeyer);
  // The converse controls stay off until `FormActivate` finds an active keyer to send to.
  ebConverse->setEnabled(false);
  rbLeftKeyer->setEnabled(false);
  rbRightKeyer->setEnabled(false);
  column->addWidget(converse);

  auto* greetings = new QGroupBox("  Setup Greetings  ", this);
  auto* g = new QHBoxLayout(greetings);
  ckbEnableGreetings = NewNamed<QCheckBox>(greetings, "ckbEnableGreetings", "&Enable Greetings Using Name Data From ");
  ebGreetingsFile = NewNamed<QLineEdit>(greetings, "ebGreetingsFile");
  // The path is not typed here; in this form it comes from the Browse button.
  ebGreetingsFile->setReadOnly(true);
  ebGreetingsFile->setToolTip("File should be a list of the form CALL=NAME");
  bnNameBrowse = NewNamed<QPushButton>(greetings, "bnNameBrowse", "Browse");
  bnView = NewNamed<QPushButton>(greetings, "bnView", "View");
  g->addWidget(ckbEnableGreetings);
  g->addWidget(ebGreetingsFile, 1);
  g->addWidget(bnNameBrowse);
  g->addWidget(bnView);
  column->addWidget(greetings);

  auto* buttons = new QHBoxLayout;
  bnClose = NewNamed<QPushButton>(this, "bnClose", "Save and Close");
  bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
  buttons->addStretch();
  buttons->addWidget(bnClose);
  buttons->addWidget(bnCancel);
  column->addLayout(buttons);

  connect(ebConverse, &QLineEdit::textChanged, this, [this] { ebConverseChange(); });
  // Clearing also fires `textChanged`, but `ebConverseChange` returns on an empty text, so nothing
  // is sent.
  connect(bnClear, &QPushButton::clicked, ebConverse, &QLineEdit::clear);
  connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
  connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
  connect(bnNameBrowse, &QPushButton::clicked, this, [this] { bnNameBrowseClick(); });
  connect(bnView, &QPushButton::clicked, this, [this] { bnViewClick(); });
}

// The values fill `TSpeedLists` by position, so their order must stay that of its members, and be
// the same for both sides. Any side other than 1 gives the right lists.
TfmKeyerParms::TSpeedLists TfmKeyerParms::Lists(int side) const {
  if (side == 1) return {cbLKeyMinSpeed, cbLKeyMaxSpeed, cbLKeySpeedInc, cbLKeyMinWt, cbLKeyMaxWt, cbLKeyWtInc};
  return {cbRKeyMinSpeed, cbRKeyMaxSpeed, cbRKeySpeedInc, cbRKeyMinWt, cbRKeyMaxWt, cbRKeyWtInc};
}

void TfmKeyerParms::FormActivate() {
  bnClose->setFocus();
  // Neither side counts as valid until `bnCloseClick` has checked it in this showing.
  LeftValid = RightValid = false;
  for (int side = 1; side <= 2; ++side) {
    const TKeyerSideValues& v = Values[side - 1];
    const TSpeedLists l = Lists(side);
    SelectNumber(l.MinSpeed, v.MinSpeed);
    SelectNumber(l.MaxSpeed, v.MaxSpeed);
    SelectNumber(l.SpeedStep, v.SpeedStep);
    SelectNumber(l.MinWeight, v.MinWeight);
    SelectNumber(l.MaxWeight, v.MaxWeight);
    SelectNumber(l.WeightStep, v.WeightStep);
    const TKeyerSideControls& c = side == 1 ? Left : Right;
    ShowSideValues(c, side, v.AutoCQ, v.AutoCQDelayMs, v.ResumeQso, v.ResumeCtyChg);
    // A side that is not connected is greyed out as a whole. `bnCloseClick` then skips its check,
    // so its valid flag stays false.
    c.Group->setEnabled(v.Connected);
  }
  // Without a core this is 0, which is treated like having no active keyer.
  const int active = TovraClientApp != nullptr ? TovraClientApp->GetActiveKeyer() : 0;
  if (active != 1 && active != 2) return;
  ebConverse->setEnabled(true);
  // Both buttons go off first because the active side may have changed since the last showing;
  // only the active keyer's button is then enabled and checked.
  rbLeftKeyer->setEnabled(false);
  rbRightKeyer->setEnabled(false);
  QRadioButton* button = active == 1 ? rbLeftKeyer : rbRightKeyer;
  button->setEnabled(true);
  button->setChecked(true);
  // Takes the focus from the close button, which got it at the start of the activation.
  if (ConverseFocus) ebConverse->setFocus();
}

void TfmKeyerParms::ebConverseChange() {
  TTovraClientApp* core = TovraClientApp;
  const QString text = ebConverse->text();
  if (core == nullptr || text.isEmpty()) return;
  const int active = core->GetActiveKeyer();
  // Sends the last character of the line to the active keyer. The keyer is asked for at each
  // change, so the radio buttons do not decide where the text goes.
  if (active == 1 || active == 2) core->SendKeyerChar(active, text.back().toLatin1());
}

// Checks one side's lists and leaves the result in its valid flag as well as in the return value.
// The flag goes false first and turns true only at the end, so every early return leaves it false.
// The first failure colours the lists concerned, shows its message and ends the check, so one
// message appears per side and call. The speeds are checked before the weights.
bool TfmKeyerParms::CheckParameters(int side) {
  bool& valid = side == 1 ? LeftValid : RightValid;
  valid = false;
  const TSpeedLists l = Lists(side);
  auto fail = [](const char* text, std::initializer_list<QComboBox*> red) {
    for (QComboBox* list : red) Colour(list, true);
    ShowMessage(text);
    return false;
  };
  Colour(l.MinSpeed, false);
  Colour(l.MaxSpeed, false);
  if (l.MinSpeed->currentIndex() < 0) return fail("Please specify a minimum speed", {l.MinSpeed});
  if (l.MaxSpeed->currentIndex() < 0) return fail("Please specify a maximum speed", {l.MaxSpeed});
  // Equal limits pass here, but the step must fit into the span between them. From 20 to 30 a step
  // of 10 passes, as 10 is not less than 10, while 15 fails; with equal limits every offered speed
  // step fails.
  if (NumberOf(l.MaxSpeed) < NumberOf(l.MinSpeed))
    return fail("Minimum speed cannot be greater than maximum speed", {l.MinSpeed, l.MaxSpeed});
  // A step list without a selection has no step to compare: it is reported as the step's error.
  if (l.SpeedStep->currentIndex() < 0 || NumberOf(l.MaxSpeed) - NumberOf(l.MinSpeed) < NumberOf(l.SpeedStep))
    return fail("Speed increment should be less than MaxSpeed - MinSpeed", {l.SpeedStep});
  // The speeds are in order by now, so their red goes, and the weights start afresh before their
  // own checks.
  for (QComboBox* list : {l.MinSpeed, l.MaxSpeed, l.MinWeight, l.MaxWeight}) Colour(list, false);
  if (l.MinWeight->currentIndex() < 0) return fail("Please specify a minimum weight", {l.MinWeight});
  if (l.MaxWeight->currentIndex() < 0) return fail("Please specify a maximum weight", {l.MaxWeight});
  if (NumberOf(l.MaxWeight) < NumberOf(l.MinWeight))
    return fail("Minimum weight cannot be greater than maximum weight", {l.MinWeight, l.MaxWeight});
  // Same rule as for the speed step, except that the weight list offers 0, which fits even when
  // both limits are equal.
  if (l.WeightStep->currentIndex() < 0 || NumberOf(l.MaxWeight) - NumberOf(l.MinWeight) < NumberOf(l.WeightStep))
    return fail("Weight increment should be less than MaxWeight - MinWeight", {l.WeightStep});
  Colour(l.MinWeight, false);
  Colour(l.MaxWeight, false);
  // The step lists lose their red only here, once the whole side has passed.
  Colour(l.SpeedStep, false);
  Colour(l.WeightStep, false);
  valid = true;
  return true;
}

bool TfmKeyerParms::CheckLeftParameters() { return CheckParameters(1); }
bool TfmKeyerParms::CheckRightParameters() { return CheckParameters(2); }

// Checks only the enabled sides, then closes with `mrOk` whatever the checks found. The caller
// therefore has to look at `LeftValid` and `RightValid` before it takes a side's values.
void TfmKeyerParms::bnCloseClick() {
  if (gbLeftKeyerParms->isEnabled()) CheckLeftParameters();
  if (gbRightKeyerParms->isEnabled()) CheckRightParameters();
  CloseWithResult(mrOk);
}

void TfmKeyerParms::bnNameBrowseClick() {
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::Open;
  // The folder of the greetings file in use, else the installation's.
  request.StartFolder = ExtractFilePath(FromQString(ebGreetingsFile->text()));
  std::string path;
  // The shown path changes only when the prompt reports a choice; otherwise the old one stays.
  if (PromptForFile(this, request, path)) ebGreetingsFile->setText(ToQString(path));
}

// Does nothing for an empty path or a file that does not exist. After the editor call the core is
// given the file's name and loads it; the name goes first because the load call takes no argument.
void TfmKeyerParms::bnViewClick() {
  const std::string file = FromQString(ebGreetingsFile->text());
  if (file.empty() || !FileExists(file)) return;
  TfmViewOps view(this);
  view.EditFile(file);
  if (TTovraClientApp* core = TovraClientApp) {
    core->SetGreetingsFile(file);
    core->LoadGreetingsFile();
  }
}

// ---- TfmRadioKeyerParms

TfmRadioKeyerParms::TfmRadioKeyerParms(QWidget* owner) : TForm(owner) {
  // Each side gets a speed step list, the shared controls and its own Apply and Cancel buttons,
  // while a single Close button ends the dialog for both.
  setObjectName("fmRadioKeyerParms");
  setWindowTitle("Radio Keyer Parameters");
  auto* column = new QVBoxLayout(this);
  auto* sides = new QHBoxLayout;
  column->addLayout(sides);
  for (int side = 0; side < 2; ++side) {
    const char letter = side == 0 ? 'L' : 'R';
    auto* group = new QGroupBox(side == 0 ? "  Left Radio Keyer Parameters  " : "  Right Radio Keyer Parameters  ", this);
    auto* grid = new QGridLayout(group);
    QComboBox* step = NewList(group, side == 0 ? "cbLeftSpeedStep" : "cbRightSpeedStep", Range(1, 10));
    grid->addWidget(new QLabel("Keyer Speed Change Step", group), 0, 0);
    grid->addWidget(step, 0, 1);
    // Only the right side asks for the shorter begin list.
    TKeyerSideControls c = BuildSideControls(group, grid, 1, letter, side == 1, CallExchangeDelay[side]);
    c.Group = group;
    const std::string p(1, letter);
    auto* apply = NewNamed<QPushButton>(group, ("bn" + p + "KeyApply").c_str(), "Apply");
    auto* cancel = NewNamed<QPushButton>(group, ("bn" + p + "KeyCancel").c_str(), "Cancel");
    grid->addWidget(apply, 3, 2);
    grid->addWidget(cancel, 3, 3);
    // Bound to a member of the form, so the button handlers can still use it after this pass of
    // the loop has ended.
    bool& applied = side == 0 ? LeftApplied : RightApplied;
    // Apply and Cancel only set the side's flag; they neither close the dialog nor read the lists.
    // The last one pressed counts: Apply followed by Cancel leaves the side not applied.
    connect(apply, &QPushButton::clicked, this, [&applied] { applied = true; });
    connect(cancel, &QPushButton::clicked, this, [&applied] { applied = false; });
    if (side == 0) {
      // Copies the struct of control pointers; the widgets themselves belong to the group.
      Left = c;
      cbLeftSpeedStep = step;
      bnLKeyApply = apply;
      bnLKeyCancel = cancel;
    } else {
      Right = c;
      cbRightSpeedStep = step;
      bnRKeyApply = apply;
      bnRKeyCancel = cancel;
    }
    sides->addWidget(group);
  }
  auto* buttons = new QHBoxLayout;
  bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
  buttons->addStretch();
  buttons->addWidget(bnClose);
  column->addLayout(buttons);
  // The result is `mrOk` even when nothing was applied, so the applied flags alone tell which
  // side's settings were accepted.
  connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });
}

void TfmRadioKeyerParms::FormActivate() {
  bnClose->setFocus();
  // An Apply from an earlier showing must not count for this one.
  LeftApplied = RightApplied = false;
  for (int side = 1; side <= 2; ++side) {
    const TValues& v = Values[side - 1];
    const TKeyerSideControls& c = side == 1 ? Left : Right;
    ShowSideValues(c, side, v.AutoCQ, v.AutoCQDelayMs, v.ResumeQso, v.ResumeCtyChg);
    c.Group->setEnabled(v.Enabled);
    // The step comes from the core, not from `Values`; without a core the list keeps its
    // selection.
    if (TovraClientApp != nullptr)
      SelectNumber(side == 1 ? cbLeftSpeedStep : cbRightSpeedStep, TovraClientApp->GetRadioKeyerSpeedStep(side));
  }
}

// TRadioStrip: the radio strip's panels and frequency boxes, the health check and its reconnect, the
// radio menus and pop-ups with manual tracking, and the band map's controls.
#include "client/radio/Radiostrip.h"
#include "client/radio/Radiotracking.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <limits>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "client/commands/Commandactions.h"
#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/core/Shelldialogs.h"
#include "client/core/Standingforms.h"
#include "client/core/Windowthreads.h"
#include "client/radio/Radiodriverwindows.h"
#include "client/radio/Radiolib.h"
#include "client/radio/Spotlib.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Paths.h"
#include "platform/sys/PortList.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Event.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"
#include "platform/ui/Look.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Caption and pattern pairs parted by bars, used for both the save and the load dialog of the band
// map's spots.
const char* const kSpotFileFilter = "Spot files (*.spt)|*.spt|All files (*.*)|*.*";
const char* const kNoRadioInUse = "No radio is in use -- connect a radio using Radio menu";

// A frequency box's text in hertz: its own dotted form or what the operator typed (kHz, MHz, Hz).
int64_t BoxHz(const std::string& text) {
  // Text that does not parse gives 0, the same result as a typed zero. A caller that must tell the
  // two apart has to ask the parser itself first, as ApplyFrequencyEntry does before it tunes
  // anything.
  const std::optional<int64_t> hz = strfcns::ParseTypedFrequency(text.c_str());
  return hz ? *hz : 0;
}

// The frequency box's colours: yellow figures on the dark warnings (red, black), dark figures on the
// light grey of an idle or ordinary box, where yellow could not be read.
void Colour(QWidget* box, const char* background) {
  // The test is on the exact word "lightgray". A light background spelt any other way would get
  // yellow figures.
  const char* text = QString(background) == "lightgray" ? "black" : "yellow";
  SetLook(box, QString("background: %1; color: %2; font-weight: bold;").arg(background, text));
}

// Calls a handler when its widget is pressed with the mouse (any button, or only the right one).
class TPressFilter : public QObject {
 public:
  // The filter does not install itself: the caller passes the new object to installEventFilter. In
  // this file the owner is the watched widget, so the filter is deleted together with it.
  TPressFilter(QObject* owner, bool rightOnly, std::function<void(QWidget*)> pressed)
      : QObject(owner), rightOnly_(rightOnly), pressed_(std::move(pressed)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!rightOnly_ || mouse->button() == Qt::RightButton) {
        pressed_(qobject_cast<QWidget*>(watched));
        // A right-button filter swallows the press it handled, so the widget does not act on it as
        // well. An any-button filter lets the press through, and the widget still sees its own
        // mouse event afterwards.
        return rightOnly_;
      }
    }
    return false;
  }

 private:
  bool rightOnly_;
  std::function<void(QWidget*)> pressed_;
};

// The frequency box's focus: entering holds the radio's readings, leaving lets them in again.
class TFocusFilter : public QObject {
 public:
  TFocusFilter(QObject* owner, std::function<void(bool in)> changed) : QObject(owner), changed_(std::move(changed)) {}

 protected:
  // Both events are passed on (the result is false), because the box still needs them for its
  // cursor and for its own focus handling.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) changed_(true);
    if (event->type() == QEvent::FocusOut) changed_(false);
    return false;
  }

 private:
  std::function<void(bool)> changed_;
};

// popup() returns at once, before anything is chosen. That is why the callers leave the side in
// the menu's "tag" property: the item's handler runs later and has no other way to learn which
// side the menu was opened for.
void PopUp(QMenu* menu, QWidget* at) {
  if (menu == nullptr || at == nullptr || menu->isEmpty()) return;
  menu->popup(at->mapToGlobal(QPoint(0, at->height())));
}

// Atomic and outside the object, so that another thread can ask whether a side is tracked by hand
// without touching the menu item that holds the same state for the window. Index 0 is the left
// side (1), index 1 the right side (2).
std::atomic<bool> g_trackedByHand[2];
// One waiting poll per side: set by RequestRadioPoll, read and cleared by TakeRadioPollRequest.
std::atomic<bool> g_pollRequested[2];

void SetTrackedByHand(int side, bool on) {
  if (side == 1 || side == 2) g_trackedByHand[side - 1].store(on);
}

}  // namespace

// Reads the atomic flag, where TRadioStrip::IsTrackedByHand reads the menu item's check mark. The
// two differ for a moment during a click: Qt has already switched the mark when
// StartManualTracking or StopManualTracking sets the flag.
bool RadioSideTrackedByHand(int side) { return (side == 1 || side == 2) && g_trackedByHand[side - 1].load(); }

// The two flags live outside the object and would keep the values of an earlier strip, so they are
// reset before anything is built.
TRadioStrip::TRadioStrip(QObject* owner, const TRadioStripControls& controls) : QObject(owner), controls_(controls) {
  setObjectName("RadioStrip");
  SetTrackedByHand(1, false);
  SetTrackedByHand(2, false);
  Build();
}

// Fetched anew on each call and null while there is no client core, which is why the methods test
// the result before using it.
TTovraClientApp* TRadioStrip::Core() const { return TovraClientApp; }

// The order matters: BuildMenus ends in UpdateRadioMenus, which sets the "More" buttons made one
// step before, and ConnectHooks comes after BuildBandMap because its handler writes to the band
// map's panels. Handlers connected in BuildPanels may name menus that are made later, since they
// first run on a press.
void TRadioStrip::Build() {
  BuildPanels();
  BuildMoreButtons();
  BuildMenus();
  BuildBandMap();
  ConnectHooks();
  auto* watch = new QTimer(this);
  watch->setObjectName("tmRadioWatch");
  // One check a second matches the unit of the limits in WatchLoggingRadio, which are compared
  // with whole seconds since the radio's last answer.
  watch->setInterval(1000);
  connect(watch, &QTimer::timeout, this, [this] { WatchLoggingRadio(); });
  watch->start();
}

// ---- panels

void TRadioStrip::BuildPanels() {
  // Arrays are indexed by i (0 left, 1 right), while the core, the handlers and the menu tags use
  // side = i + 1. Mixing the two up by one would address the other radio.
  for (int i = 0; i < 2; ++i) {
    const bool left = i == 0;
    QWidget* panel = controls_.EntryPanels[i];
    // Null when the panel has another kind of layout. The labels and the button are then still
    // made as children of the panel, but not placed in a grid.
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());
    auto newPanel = [&](const char* name, const char* caption) {
      auto* label = NewNamed<QLabel>(panel, name, caption);
      label->setAlignment(Qt::AlignCenter);
      label->setFrameShape(QFrame::StyledPanel);
      return label;
    };
    RadioStatus[i] = newPanel(left ? "pnLeftRadioStatus" : "pnRightRadioStatus", "Radio idle");
    RitXit[i] = newPanel(left ? "pnLeftRitXit" : "pnRightRitXit", "");
    ModeQsyFreq[i] = newPanel(left ? "pnLeftModeQsyFreq" : "pnRightModeQsyFreq", "");
    // The entry line's "Spot" button puts the call being entered on the band map as a local spot.
    LocalSpot[i] = NewNamed<QPushButton>(panel, left ? "bnEnterLeftLocalSpot" : "bnEnterRightLocalSpot", "Spot");
    LocalSpot[i]->setToolTip("Add the call to local spots");
    // A click must not take the keyboard focus away from the entry line whose call is being
    // spotted.
    LocalSpot[i]->setFocusPolicy(Qt::NoFocus);
    connect(LocalSpot[i], &QPushButton::clicked, this, [this, i] { AddLocalSpot(i + 1); });
    if (grid != nullptr) {
      grid->addWidget(RadioStatus[i], 3, 0);
      grid->addWidget(RitXit[i], 3, 1);
      grid->addWidget(ModeQsyFreq[i], 3, 2);
      grid->addWidget(LocalSpot[i], 1, 2);
    }
    QLineEdit* box = controls_.FrequencyBoxes[i];
    // Eleven characters: a 2 m frequency ("144.100.000") is one longer than the others.
    box->setMaxLength(11);
    Colour(box, "lightgray");
    // Wide enough for the longest frequency in the box's bold figures.
    QFont bold = box->font();
    bold.setBold(true);
    box->setMinimumWidth(QFontMetrics(bold).horizontalAdvance("144.100.000") + 16);
    const int side = i + 1;
    // The radio's values stop following it while the operator types a frequency, and follow again
    // when the box loses the focus; a box that only holds the focus keeps showing the radio.
    box->installEventFilter(new TFocusFilter(box, [this, side](bool in) {
      if (TTovraClientApp* core = Core(); core != nullptr && !in) core->RadioPair->EndManualTracking(side);
    }));
    // textEdited comes from the operator's typing alone, not from setText. Showing a reading in
    // the box therefore does not start the hold that would stop the readings.
    connect(box, &QLineEdit::textEdited, this, [this, side] {
      if (TTovraClientApp* core = Core()) core->RadioPair->BeginManualTracking(side);
    });
    // Unlike textEdited this also fires on setText, so a frequency reported by the radio goes
    // through the same follow-up work as one typed by the operator.
    connect(box, &QLineEdit::textChanged, this, [this, side] { FrequencyBoxChanged(side); });
    connect(box, &QLineEdit::returnPressed, this, [this, side] { ApplyFrequencyEntry(side); });
    // The band pop-up opens with the right button only, and it is the box's only menu.
    box->setContextMenuPolicy(Qt::PreventContextMenu);
    box->installEventFilter(new TPressFilter(box, true, [this, side](QWidget* at) {
      // The menu is shared by both sides, so the side is written on it just before it opens.
      controls_.Bands->setProperty("tag", side);
      PopUp(controls_.Bands, at);
    }));
    QLabel* mode = controls_.ModePanels[i];
    for (QWidget* target : {static_cast<QWidget*>(mode), static_cast<QWidget*>(RadioStatus[i])})
      target->installEventFilter(new TPressFilter(target, false, [this, side](QWidget* at) {
        // The list is made afresh at each press because the modes depend on the side. The rebuild
        // leaves the tag at -1, so the side has to be set after it; the other way round a chosen
        // mode would be ignored.
        RebuildModePopup(side);
        puModes->setProperty("tag", side);
        PopUp(puModes, at);
      }));
    RitXit[i]->installEventFilter(new TPressFilter(RitXit[i], true, [this, side](QWidget* at) {
      puRitXit->setProperty("tag", side);
      PopUp(puRitXit, at);
    }));
  }
}

// The "More" buttons head each side's column of status panels; a press opens the side's radio-and-keyer
// pop-up, a click without the mouse (the keyboard) shows the radio's extra controls.
void TRadioStrip::BuildMoreButtons() {
  // The button goes to the top of the side's column where there is one. Without a column it goes
  // into the entry panel, and there into row 2, column 2 if that panel has a grid.
  for (int i = 0; i < 2; ++i) {
    const bool left = i == 0;
    const int side = i + 1;
    QWidget* column = controls_.MoreColumns[i];
    QWidget* parent = column != nullptr ? column : controls_.EntryPanels[i];
    More[i] = NewNamed<QPushButton>(parent, left ? "bnLeftMore" : "bnRightMore", "More");
    if (auto* stack = qobject_cast<QBoxLayout*>(parent->layout()))
      stack->insertWidget(0, More[i]);
    else if (auto* grid = qobject_cast<QGridLayout*>(parent->layout()))
      grid->addWidget(More[i], 2, 2);
    RadioKeyer[i] = NewNamed<QMenu>(controls_.Window, left ? "puLeftRadioKeyer" : "puRightRadioKeyer");
    // -1 stands for "no side chosen". The items made in RebuildRadioKeyerPopups do nothing while
    // it is set.
    RadioKeyer[i]->setProperty("tag", -1);
    More[i]->installEventFilter(new TPressFilter(More[i], false, [this, i](QWidget*) { PopUpMore(i + 1); }));
    connect(More[i], &QPushButton::clicked, this, [side] { ShowRadioMoreControls(side); });
  }
  RebuildRadioKeyerPopups();
}

QPoint TRadioStrip::MorePoint(int side) const { return controls_.MorePoint(side); }

// The tag is set before the menu opens, as its items check it when they are triggered. An empty
// menu is not shown.
void TRadioStrip::PopUpMore(int side) {
  if (side != 1 && side != 2) return;
  QMenu* menu = RadioKeyer[side - 1];
  menu->setProperty("tag", side);
  if (!menu->isEmpty()) menu->popup(MorePoint(side));
}

// A side tracked by hand gets no radio item, only the keyer's, so the menus have to be rebuilt
// whenever manual tracking starts or stops; AfterRadioChange does that. The strip's first call
// comes before the tracking items exist, which IsTrackedByHand answers with false.
void TRadioStrip::RebuildRadioKeyerPopups() {
  for (int i = 0; i < 2; ++i) {
    const int side = i + 1;
    const bool left = i == 0;
    QMenu* menu = RadioKeyer[i];
    if (menu == nullptr) continue;
    menu->clear();
    std::vector<std::string> captions;
    if (!IsTrackedByHand(side)) captions.push_back(left ? "Left Radio" : "Right Radio");
    captions.push_back(left ? "Left Keyer" : "Right Keyer");
    for (const std::string& caption : captions)
      connect(menu->addAction(Q(caption)), &QAction::triggered, this, [this, side, caption] {
        // The rebuild resets the tag to -1, so an item acts only in a menu that PopUpMore has
        // opened since.
        if (RadioKeyer[side - 1]->property("tag").toInt() < 0) return;
        RadioKeyerSelect(side, caption);
      });
    menu->setProperty("tag", -1);
  }
}

// The caption decides the branch: one that contains "Radio" opens the radio's controls, any other
// is taken as the keyer's. The texts in RebuildRadioKeyerPopups are thus part of the logic, and
// rewording or translating them would change what the items do.
void TRadioStrip::RadioKeyerSelect(int side, const std::string& caption) {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  const bool left = side == 1;
  if (caption.find("Radio") != std::string::npos) {
    ShowRadioMoreControls(side);
    return;
  }
  if (!core->IsKeyerConnected(side)) {
    ShowMessage(left ? "Left Keyer is not connected" : "Right keyer is not connected");
    return;
  }
  core->ShowKeyerMoreControls(side);
  const int speed = core->ReadKeyerSpeed(side);
  QComboBox* box = controls_.SpeedBoxes[left ? 0 : 1];
  // A speed of 0 or less selects the first entry. Otherwise the entry with the same digits is
  // looked up, 28 finding "28"; a speed that is not in the list gives -1, which leaves the box
  // with nothing selected.
  box->setCurrentIndex(speed <= 0 ? 0 : box->findText(QString::number(speed)));
  controls_.UpdateDeviceStatus(false);
}

// Shows the core's present values for one side in the strip and, for the logging radio, passes the
// mode on to the server and the score grid. It asks the radio nothing, so it shows what has been
// read so far.
void TRadioStrip::UpdateRadioDisplay(int side) {
  TTovraClientApp* core = Core();
  if (core == nullptr || (side != 1 && side != 2)) return;
  TRadio* radio = core->RadioPair->Existing(side);
  // A side keyed by its radio's own keyer shows the speed the radio reports, however it changed.
  QComboBox* speedBox = controls_.SpeedBoxes[side == 1 ? 0 : 1];
  if (radio != nullptr && core->UsesRadioKeyer(side) && core->IsRadioConnected(side) && speedBox != nullptr &&
      radio->KeyerSpeed() > 0 && speedBox->currentText() != QString::number(radio->KeyerSpeed()) &&
      controls_.UpdateDeviceStatus)
    controls_.UpdateDeviceStatus(false);
  QLineEdit* box = Box(side);
  // What the operator is typing stays; a box that only holds the focus shows the radio.
  if (box->hasFocus() && box->isModified()) return;
  // Read before the connection test because the logging branch at the end needs the mode group
  // too.
  const std::string group = core->GetRadioModeGroup(side);
  // A side without a radio shows no values in its box: they would be ones no radio reported (a
  // listener started for a connect that failed, or is still under way, wakes once all the same).
  if (core->IsRadioConnected(side) || IsTrackedByHand(side)) {
    const std::string text = core->GetRadioFrequencyText(side);
    if (text.find("0.000.000") == std::string::npos) {
      box->setText(Q(text));
      ColourFrequencyBox(side);
    }
    controls_.ModePanels[side == 1 ? 0 : 1]->setText(Q(group));
    UpdateRitXitPanel(side);
  }
  if (radio != nullptr && radio->IsLogging()) {
    // Reports are held back while manual tracking is being set up, so the server does not get the
    // values in between.
    if (fmNetwork != nullptr && fmNetwork->Connected() && !holdServerReports_)
      fmNetwork->Client()->SendMode(CutText(group, 10));
    TrackLoggingBandInScore();
  }
}

// Handles both sides in spite of its name. A connected side just gets its box enabled and keeps
// its text; a side without a radio is disabled, greyed and set to "Idle ...". Writing that text
// fires textChanged, so FrequencyBoxChanged runs for the idle side as well.
void TRadioStrip::ShowRadioIdleState() {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  for (int side : {1, 2}) {
    QLineEdit* box = Box(side);
    const bool connected = core->IsRadioConnected(side);
    box->setEnabled(connected);
    if (connected) continue;
    box->setText("Idle ...");
    Colour(box, "lightgray");
    controls_.ModePanels[side == 1 ? 0 : 1]->setText("Mode");
  }
  PaintRadioStatus();
  if (fmNetwork != nullptr && fmNetwork->Connected() && !holdServerReports_) {
    const std::string group = core->GetLoggingRadioModeGroup();
    fmNetwork->Client()->SendMode(group.empty() ? "None" : CutText(group, 5));
  }
}

void TRadioStrip::PaintRadioStatus() {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  // The first case that fits wins, so the order is the rule: manual tracking comes before the
  // connection state, and silence before logging. A logging radio that has stopped answering shows
  // "Radio silent" in red, not "Logging" in lime.
  for (int side : {1, 2}) {
    QLabel* panel = RadioStatus[side - 1];
    TRadio* radio = core->RadioPair->Existing(side);
    if (IsTrackedByHand(side)) {
      panel->setText("Manual tracking");
      SetLook(panel, "background: lightgray;");
    } else if (!core->IsRadioConnected(side)) {
      panel->setText("Radio idle");
      SetLook(panel, "background: red;");
    } else if (shownSilent_[side - 1]) {
      panel->setText("Radio silent");
      SetLook(panel, "background: red;");
    } else if (radio != nullptr && radio->IsLogging()) {
      panel->setText("Logging");
      SetLook(panel, "background: lime;");
    } else {
      panel->setText("Enabled");
      SetLook(panel, "background: yellow;");
    }
  }
}

void TRadioStrip::UpdateRitXitPanel(int side) {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  // These two arrays are indexed by the side itself (1 or 2), not by side - 1 as the strip's own
  // arrays are.
  const bool rit = core->RitSupported[side], xit = core->XitSupported[side];
  // A radio with neither function leaves the panel as it is.
  if (!rit && !xit) return;
  std::string text;
  // The parts are joined in a fixed order. With both functions, RIT on, XIT off and an offset of
  // 120 the panel reads "RIT: On XIT: Off   120 Hz".
  if (rit) text = core->RadioPair->IsRitOn(side) ? "RIT: On" : "RIT: Off";
  if (xit) text += core->RadioPair->IsXitOn(side) ? " XIT: On" : " XIT: Off";
  text += "   " + std::to_string(core->RadioPair->GetRitOffset(side)) + " Hz";
  RitXit[side - 1]->setText(Q(text));
}

void TRadioStrip::ColourFrequencyBox(int side) {
  TTovraClientApp* core = Core();
  QLineEdit* box = Box(side);
  if (core == nullptr || !core->IsRadioConnected(side)) return Colour(box, "lightgray");
  // Band 0 means the frequency lies in no band the core knows. This warning comes ahead of the QSY
  // rule, so it shows whether or not the rule is switched on.
  if (core->GetRadioBand(side) == 0) return Colour(box, "red");
  if (ImposeQsyRule == nullptr || !ImposeQsyRule->isChecked()) return Colour(box, "lightgray");
  const int64_t hz = BoxHz(S(box->text()));
  // With the rule on, the distance from the CQ frequency picks the colour: far and off is the
  // ordinary grey, neither far nor off is red, and off but not far is black. For the remaining
  // pair, far yet not off, the box keeps the colour it had.
  const bool far = core->IsFarFromCQFrequency(side, hz), off = core->IsOffCQFrequency(side, hz);
  if (far && off) Colour(box, "lightgray");
  else if (!far && !off) Colour(box, "red");
  else if (!far && off) Colour(box, "black");
}

void TRadioStrip::UpdateModeQsyPanels() {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  const int logging = core->GetLoggingRadio();
  // Hertz become whole kilohertz here, 14250000 giving 14250, and the segment test below takes
  // kilohertz as well. Any logging radio other than 1 is treated as the right side.
  const int target = core->ModeQsyTargetForFrequency(core->GetRadioFrequency(logging == 1 ? 1 : 2)) / 1000;
  QLabel* panel = ModeQsyFreq[logging == 1 ? 0 : 1];
  // No target is defined for this frequency, so the panel is emptied rather than left with an old
  // one.
  if (target <= 0) return panel->clear();
  panel->setText(Q((IsInCWSegment(target) ? "CW: " : "SSB: ") + std::to_string(target)));
}

void TRadioStrip::TrackLoggingBandInScore() {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  const std::string band = std::to_string(core->GetLoggingRadioBand());
  const std::string mode = core->GetLoggingRadioModeGroup();
  // Band and mode are joined into one key, for example "20CW", and kept as a property of the
  // window. As long as the key stays the same the method returns early, so it can be called on
  // each reading without redrawing the score grid.
  const std::string now = CutText(band + mode, 9);
  if (now == controls_.Window->property("loggingBandMode").toString().toStdString()) return;
  controls_.Window->setProperty("loggingBandMode", Q(now));
  controls_.SetScoreHighlight(band, mode);
  controls_.FitScoreGridToBand(band);
  // The band map follows at a change of band or mode only. A band the operator picks there by hand
  // stays until the logging radio moves again.
  if (FollowLoggingRadio1 != nullptr && FollowLoggingRadio1->isChecked()) FollowLoggingBand();
}

void TRadioStrip::SendFrequencyToServer() {
  TTovraClientApp* core = Core();
  if (core == nullptr || fmNetwork == nullptr || !fmNetwork->Connected() || holdServerReports_) return;
  fmNetwork->Client()->SendFrequency(core->GetLoggingRadioFrequency());
}

void TRadioStrip::SendModeAndFrequencyToServer() {
  TTovraClientApp* core = Core();
  if (core == nullptr || fmNetwork == nullptr || !fmNetwork->Connected() || holdServerReports_) return;
  const std::string group = core->GetLoggingRadioModeGroup();
  // An empty mode group is sent as "None", so that the server hears of a logging side without a
  // mode too.
  fmNetwork->Client()->SendMode(group.empty() ? "None" : CutText(group, 5));
  fmNetwork->Client()->SendFrequency(core->GetLoggingRadioFrequency());
}

// Ends the hold that typing in a frequency box begins, on both sides. It does not touch the "Track
// ... Radio Manually" items: a side tracked by hand stays so, and AfterRadioChange even calls this
// while such tracking is being started.
void TRadioStrip::ResumeRadioTracking() {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  controls_.CheckGrid->viewport()->update();
  core->RadioPair->EndManualTracking(1);
  core->RadioPair->EndManualTracking(2);
}

void TRadioStrip::RefreshNeeds(int side) {
  controls_.RefreshNeeds(side);
}

// Runs at each change of the box's text, typed or shown. The side's needs, colour and Enter-key
// processor are brought in line with the text; what concerns the log and the server is done for
// the logging side alone. Half-typed or idle text that does not parse counts as 0 Hz here.
void TRadioStrip::FrequencyBoxChanged(int side) {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  RefreshNeeds(side);
  QLineEdit* box = Box(side);
  const int64_t hz = BoxHz(S(box->text()));
  if (ImposeQsyRule != nullptr && ImposeQsyRule->isChecked()) ColourFrequencyBox(side);
  if (TEnterKeyProcessor* processor = core->EnterKeyProcessor(side))
    processor->SetFrequencyBase(BandStartKhz(BandOfFrequency(hz)));
  if (core->GetLoggingRadio() == side) {
    if (core->Contest) core->SetRadioLogParameters();
    UpdateModeQsyPanels();
    SendFrequencyToServer();
  }
}

void TRadioStrip::ApplyFrequencyEntry(int side) {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  const std::string text = S(Box(side)->text());
  if (!strfcns::ParseTypedFrequency(text.c_str())) {
    // Not a frequency: nothing is tuned, the operator is told, and the box shows the radio again.
    ShowMessage("'" + text + "' is not a valid integer value");
    // The box still has the focus, and UpdateRadioDisplay leaves a focused, modified box alone.
    // Without clearing the mark the rejected text would stay.
    Box(side)->setModified(false);
    UpdateRadioDisplay(side);
    return;
  }
  if (core->GetLoggingRadio() == side)
    ApplyLoggingFrequencyText(text);
  else
    core->SetRadioFrequencyText(side, text);
  // A side tracked by hand has no radio that would report the new frequency, so its tracking is
  // woken here to take up the typed value.
  if (IsTrackedByHand(side) && core->WakeRadioTracking) core->WakeRadioTracking(side);
  RefreshNeeds(side);
  QLineEdit* own = controls_.Entries[side == 1 ? 0 : 1];
  QLineEdit* other = controls_.Entries[side == 1 ? 1 : 0];
  const int logging = core->GetLoggingRadio();
  // The focus goes to the entry line of the logging radio, which need not be the side whose
  // frequency was typed. Without a logging radio this is null, matches neither entry, and the
  // focus stays where it is.
  QLineEdit* loggingEntry = logging == 1 ? controls_.Entries[0] : logging == 2 ? controls_.Entries[1] : nullptr;
  for (QLineEdit* entry : {own, other})
    if (entry == loggingEntry && entry->isEnabled()) return entry->setFocus();
}

void TRadioStrip::ApplyLoggingFrequencyText(const std::string& text) {
  TTovraClientApp* core = Core();
  const int logging = core != nullptr ? core->GetLoggingRadio() : 0;
  if (logging != 1 && logging != 2) return ShowMessage(kNoRadioInUse);
  const int64_t hz = BoxHz(text);
  // Anything below 3.5 MHz counts as 160 m, without asking the band table; 1850000 Hz gives 160,
  // for instance.
  const int band = hz < 3500000 ? 160 : BandOfFrequency(hz);
  // Within the band the radio is simply tuned to the text. A frequency on another band is stored
  // first and the change then goes through ChangeLoggingBand, which is given only the band and
  // also sees to the server and the minutes-on-band panel.
  if (band == core->GetRadioBand(logging)) {
    core->SetRadioFrequencyText(logging, text);
    return;
  }
  core->StoreRadioFrequency(logging, hz);
  ChangeLoggingBand(band);
}

void TRadioStrip::ChangeLoggingBand(int band) {
  TTovraClientApp* core = Core();
  const int logging = core != nullptr ? core->GetLoggingRadio() : 0;
  if (logging != 1 && logging != 2) return ShowMessage(kNoRadioInUse);
  // Taken before the change, because afterwards the core would answer with the new band, and the
  // server message has to name the one being left.
  const int before = core->GetRadioBand(logging);
  // If the core refuses the change, neither the server nor the panel is told anything.
  if (!core->QsyLoggingRadioToBand(band)) return;
  if (fmNetwork != nullptr && fmNetwork->Connected() && before > 0)
    fmNetwork->Client()->SendDirect(";CLEAR_BANDOPS:" + std::to_string(before));
  if (QLabel* minutes = controls_.Window->findChild<QLabel*>("pnMinsOnBand"))
    minutes->setText(Q("Mins On Band: " + std::to_string(core->GetMinutesOnBand())));
}

// True means the operator has been warned and the caller should stop. False also guarantees that
// the core exists, which the "Request Mode QSY" handler relies on.
bool TRadioStrip::WarnNoLoggingRadio() {
  TTovraClientApp* core = Core();
  const int logging = core != nullptr ? core->GetLoggingRadio() : 0;
  if (logging == 1 || logging == 2) return false;
  MessageDlg("Use the Radio menu to choose a radio or to manually specify a band and mode",
             "Need to specify a band and mode", mbOK, mrOk, mtInformation);
  return true;
}

void TRadioStrip::AskForRadio(int side) {
  if (fmWarnNoFreq == nullptr) return;
  fmWarnNoFreq->ShowModal();
  if (fmWarnNoFreq->ConnectionRequested) {
    ShowMessage(side == 2 ? "Connect the right hand radio to the appropriate port"
                          : "Connect the left radio to the appropriate port");
    ShowPortsDialog();
    if (controls_.Entries[0]->isEnabled()) controls_.Entries[0]->setFocus();
  } else if (fmWarnNoFreq->ManualTrackingRequested) {
    // setChecked does not fire the item's triggered signal, so the tracking has to be started by
    // its own call.
    TrackManually[0]->setChecked(true);
    StartManualTracking(1);
  }
}

// ---- health check

void RequestRadioPoll(int side) {
  // Only leaves a note; nothing is asked of the radio until a listener takes the request. Several
  // requests made before that become a single poll.
  if (side == 1 || side == 2) g_pollRequested[side - 1].store(true);
}

// The exchange reads and clears the flag in one step. A request is taken once, and one set by the
// window just after it stays for the next round.
bool TakeRadioPollRequest(int side) { return (side == 1 || side == 2) && g_pollRequested[side - 1].exchange(false); }

void TRadioStrip::HealthCheck() {
  TTovraClientApp* core = Core();
  // The closing journal fills from the moment the window starts to close.
  if (core == nullptr || controls_.Closing()) return;
  // The logging radio is polled by its listener, never here: the radio's pauses would hold the window.
  const int logging = core->GetLoggingRadio();
  if ((logging == 1 || logging == 2) && controls_.Threads->RadioListener[logging - 1] != nullptr &&
      controls_.Threads->RadioEvent[logging - 1] != nullptr) {
    // The request is set before the event is signalled. In the other order the listener could
    // wake, find no request and go back to waiting.
    RequestRadioPoll(logging);
    controls_.Threads->RadioEvent[logging - 1]->Signal();
  }
  KeepRadioKeyerInStep();
  bool waiting = false;
  for (int pending : {1, 2})
    if (reconnectPending_[pending - 1]) {
      RunPendingReconnect(pending);
      waiting = waiting || reconnectPending_[pending - 1];
    }
  // While a reconnect is still put off, the operator is not asked about the silence again: the
  // answer has been given and merely waits for a dialog to close.
  if (waiting) return;
  // IsRadioSilent fills in the side that has gone silent; the 0 is just the starting value.
  int side = 0;
  if (core->IsRadioSilent(side)) {
    // The flag covers the question and also the reconnect that may follow it, and is cleared when
    // both are over.
    core->SilenceQuestionOpen = true;
    if (AskYesNo("Communication with radio has timed out -- try to reconnect now?", "Warning", mtWarning))
      ReconnectToLoggingRadio(side);
    core->SilenceQuestionOpen = false;
  }
}

// The active keyer's radio follows the keyer's speed also when the radio came later or was turned by
// hand. A speed just asked of the radio is not reported back before its command has run, so only a
// difference that two checks in a row find alike, with no speed asked of the radio in between, is set.
void TRadioStrip::KeepRadioKeyerInStep() {
  // The core is not tested here because HealthCheck, the caller, has already done so.
  TTovraClientApp* core = Core();
  const int keyer = core->GetActiveKeyer();
  for (int side : {1, 2}) {
    TRadio* radio = core->RadioPair->Existing(side);
    const bool follows = radio != nullptr && side == keyer && !core->UsesRadioKeyer(side) &&
                         core->IsRadioConnected(side) && core->IsKeyerConnected(side);
    // A side that does not follow gets three zeros and so falls into the first branch below, which
    // forgets any difference seen earlier.
    const TRadioKeyerOff now{follows ? core->GetKeyerSpeed(side) : 0, follows ? radio->KeyerSpeed() : 0,
                             follows ? radio->PaddleSpeedRequests() : 0};
    TRadioKeyerOff& seen = radioKeyerOff_[side - 1];
    if (now.Speed <= 0 || now.Reported <= 0 || now.Reported == now.Speed) {
      // Speeds that agree, or are unknown on one side, break the run; the count of two checks
      // starts afresh.
      seen = {};
    } else if (seen.Speed == now.Speed && seen.Reported == now.Reported && seen.Requests == now.Requests) {
      // Example: keyer at 28, radio at 25. The first check notes the pair, the second finds the
      // same pair with the same request count and sets the radio to 28. The note is cleared, so
      // the radio again has two checks' time to report before it would be set once more.
      core->RadioPair->SetKeyerSpeed(side, now.Speed);
      seen = {};
    } else {
      seen = now;
    }
  }
}

// Returns at once without waiting for an answer. False means the side has no listener thread or no
// event, and the caller must then read the radio itself or do without, as ModeSelect and
// WatchLoggingRadio show.
bool TRadioStrip::AskRadioOnItsThread(int side) {
  TWindowThreads& threads = *controls_.Threads;
  if ((side != 1 && side != 2) || threads.RadioListener[side - 1] == nullptr || threads.RadioEvent[side - 1] == nullptr)
    return false;
  RequestRadioPoll(side);
  threads.RadioEvent[side - 1]->Signal();
  return true;
}

void TRadioStrip::WatchLoggingRadio() {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  bool changed = false;
  for (int side : {1, 2}) {
    int quiet = 0;
    // Only the logging radio is watched. For any other side the quiet time stays 0, so a "silent"
    // mark is taken back as soon as the radio stops logging, is disconnected or is tracked by
    // hand.
    const bool watched = core->IsRadioConnected(side) && !IsTrackedByHand(side) && core->GetLoggingRadio() == side;
    if (watched) quiet = core->RadioPair->SecondsSinceLastResponse(side);
    // The driver asks the radio on the listener's thread, never here.
    if (watched && quiet >= PollQuietSeconds) AskRadioOnItsThread(side);
    const bool silent = watched && quiet >= SilentSeconds;
    // The panels are repainted only when the state flips, not each second.
    if (silent != shownSilent_[side - 1]) {
      shownSilent_[side - 1] = silent;
      changed = true;
    }
  }
  if (changed) PaintRadioStatus();
}

// Reached from two places, the health check and the end of a driver's dialog. Whichever comes
// first clears the mark, and the other one finds nothing pending. If a dialog is still open,
// ReconnectToLoggingRadio sets the mark again.
void TRadioStrip::RunPendingReconnect(int side) {
  TTovraClientApp* core = Core();
  if (!ReconnectPending(side)) return;
  // A radio the operator disconnected meanwhile stays disconnected.
  if (core == nullptr || controls_.Closing() || !core->IsRadioConnected(side)) {
    reconnectPending_[side - 1] = false;
    return;
  }
  ReconnectToLoggingRadio(side);
}

void TRadioStrip::ReconnectToLoggingRadio(int side) {
  TTovraClientApp* core = Core();
  if (core == nullptr || (side != 1 && side != 2)) return;
  // The disconnect frees the radio and unloads its driver, whose code a running dialog still uses.
  const bool driverWindow = TDriverWindowCall::Running();
  // Any modal window postpones the reconnect, not just a driver's. Only a driver's dialog gets a
  // callback for its end; for the others the next HealthCheck tries again.
  if (driverWindow || QApplication::activeModalWidget() != nullptr) {
    // Just the first postponement registers a callback, otherwise each health check during a long
    // dialog would add another one.
    const bool first = !reconnectPending_[side - 1];
    reconnectPending_[side - 1] = true;
    if (first && driverWindow) {
      // The dialog may outlast the strip. The guarded pointer turns null when the strip is
      // destroyed, and the inner test then drops the call.
      QPointer<TRadioStrip> self(this);
      TDriverWindowCall::WhenEnded([self, side] {
        // Run from the main loop, once the driver's frames have left the stack.
        QTimer::singleShot(0, self, [self, side] {
          if (self) self->RunPendingReconnect(side);
        });
      });
    }
    return;
  }
  // Cleared before the work starts, so a reconnect that fails is not repeated by the next health
  // check; the operator has to connect the radio again.
  reconnectPending_[side - 1] = false;
  // The disconnect hands the logging over to the other radio; the reconnected radio takes it back.
  const bool wasLogging = core->GetLoggingRadio() == side;
  // Written before the disconnect, while the radio's values are still there, and loaded again once
  // the connect has succeeded.
  core->WriteRadioRestartFile();
  core->DisconnectRadio(side);
  // The listener is started ahead of the connect because ConnectRadio is handed the descriptor of
  // its event; without an event it gets -1.
  controls_.StartRadioListener(side - 1);
  std::string port, model, baud;
  core->GetRadioReconnectData(side, port, model, baud);
  TEvent* event = controls_.Threads->RadioEvent[side - 1];
  // The side keeps the line-control code it was connected with.
  const std::string code = core->RadioPair->GetLineCode(side);
  // A device that is gone (an unplugged adapter) is not opened at all: the driver would take the
  // side as connected to a port it could not open.
  const std::string name = CutText(port, 7);
  // With an error code passed in, exists() answers false on a failure instead of throwing, so an
  // unreadable path counts as a missing device.
  std::error_code ignored;
  const std::string device = DevicePathForComPort(name);
  // The port "NONE" has no device to look for and counts as present. For a real port both steps
  // must succeed: the name has to map to a device path, and that path has to exist.
  const bool present = SameText(name, "NONE") || (!device.empty() && std::filesystem::exists(device, ignored));
  bool connected = false;
  if (present) {
    const TRadio::TLoopWaitScope windowRuns;
    connected = core->ConnectRadio(side, model, baud, event == nullptr ? -1 : event->Fd(), name, code);
  }
  if (!connected) {
    WriteDiagnostic("DEBUG:Radio not opened");
    // Nothing of the old connection stays: the strip and the ports dialog show the side idle, and a QSO
    // is no longer logged with the radio's last frequency.
    core->DisconnectRadio(side);
    if (fmPorts != nullptr) fmPorts->RadioLost(side);
    ShowRadioIdleState();
    ShowMessage("Radio not reconnected: " + name + (present ? " did not open" : " is not present") +
                " -- the radio is disconnected");
    return;
  }
  core->RadioPair->SetBaudRate(side, baud);
  core->LoadRadioRestartData(side);
  // Logging is taken back only if this side had it before; otherwise the reconnect would pull it
  // away from the other radio.
  if (wasLogging) core->SetLoggingRadio(side);
  // Followed again as after a connect from the ports dialog: the strip shows the radio, not the idle
  // side of the disconnect, and the radio is asked where it is.
  shownSilent_[side - 1] = false;
  core->ReadRadioMode(side);
  core->ReadRadioFrequency(side);
  // First the idle pass, which enables the box and repaints the status, then the values just read.
  ShowRadioIdleState();
  UpdateRadioDisplay(side);
  controls_.FocusLoggingEntry();
}

// ---- menus

void TRadioStrip::BuildMenus() {
  QMenu* radio = controls_.RadioMenu;
  // Opening the menu counts as leaving the frequency boxes: a reading held back by half-finished
  // typing is let in again.
  connect(radio, &QMenu::aboutToShow, this, [this] { ResumeRadioTracking(); });
  // Every item also gets an object name, by which it can be looked up in the window, as the band
  // map does with "FollowLoggingRadio1".
  auto add = [&](QMenu* menu, const char* name, const char* caption, std::function<void()> handler) {
    QAction* item = Named(menu->addAction(caption), name);
    connect(item, &QAction::triggered, this, std::move(handler));
    return item;
  };
  ConnectDisconnect = add(radio, "PortAssignments1", "Connect/Disconnect", [this] { StartDevices(); });
  radio->addSeparator();
  // The handler is empty because the item is just a switch: ColourFrequencyBox and
  // FrequencyBoxChanged read its check mark when they run.
  ImposeQsyRule = add(radio, "ImposeQSYRule1", "Impose QSY Rule", [] {});
  ImposeQsyRule->setCheckable(true);
  QAction* requestModeQsy = add(radio, "RequestModeQSYCWtoSSB1", "Request Mode QSY CW to SSB", [this] {
    // The function is reached through a pointer and looked up at the click, so it may be set after
    // the strip has been built. While it is empty the item does nothing.
    if (WarnNoLoggingRadio() || !*controls_.SendMessage) return;
    (*controls_.SendMessage)(Core()->GetLoggingRadio(), "QSY-M");
    controls_.FocusLoggingEntry();
  });
  requestModeQsy->setShortcut(QKeySequence("Ctrl+M"));
  SendSsbFrequency = add(radio, "SendSSBFrequency1", "Send SSB Frequency", [this] { SendSsbFrequencyClick(); });
  SendSsbFrequency->setShortcut(QKeySequence("Ctrl+F"));
  // The same as the key command: the entry's QSO is logged first, then the radio changes mode.
  QAction* otherMode = add(radio, "QSYtoSSBFrequency1", "QSY to Other Mode", [] { CmdQuickModeQsy(); });
  otherMode->setShortcut(QKeySequence("Ctrl+Q"));
  // The QSY request and its dialog are the team operation's (client/logging/Tovraclientmain_network.cpp).
  RequestQsy = add(radio, "RequestQSY1", "Request QSY", [this] { controls_.RequestQsy(); });
  RequestQsy->setShortcut(QKeySequence("Ctrl+Y"));
  ToggleAlternate = add(radio, "ToggletoAlternateRadio1", "Toggle to Alternate Radio", [this] {
    // The display, the server and the score follow only if the core really swapped the radios.
    if (TTovraClientApp* core = Core(); core != nullptr && core->SwapLoggingRadio()) {
      PaintRadioStatus();
      SendFrequencyToServer();
      ResumeRadioTracking();
      TrackLoggingBandInScore();
      controls_.FocusLoggingEntry();
    }
  });
  ToggleAlternate->setShortcut(QKeySequence("Ctrl+R"));
  radio->addSeparator();
  for (int i = 0; i < 2; ++i) {
    const int side = i + 1;
    const bool left = i == 0;
    TrackManually[i] = add(radio, left ? "TrackLeftRadioManually1" : "TrackRightRadioManually1",
                           left ? "Track Left Radio Manually" : "Track Right Radio Manually",
                           [this, side] { TrackManuallyClick(side); });
    TrackManually[i]->setCheckable(true);
  }
  for (int i = 0; i < 2; ++i) {
    const bool left = i == 0;
    ChangeMode[i] = NewNamed<QMenu>(radio, left ? "ChangeModeofLeftRadio1" : "ChangeModeofRightRadio1",
                                    left ? "Change Mode of Left Radio" : "Change Mode of Right Radio");
    radio->addMenu(ChangeMode[i]);
  }
  radio->addSeparator();
  for (int i = 0; i < 2; ++i) {
    const int side = i + 1;
    const bool left = i == 0;
    BandUp[i] = add(radio, left ? "BandUpLeftRadio1" : "BandUpRightRadio1",
                    left ? "Band Up Left Radio" : "Band Up Right Radio", [this, side] { StepBand(side, true); });
    BandDown[i] = add(radio, left ? "BandDownLeftRadio1" : "BandDownRightRadio1",
                      left ? "Band Down Left Radio" : "Band Down Right Radio", [this, side] { StepBand(side, false); });
  }
  // The logging radio is asked for at the click, not when the menu is built. If there is none,
  // StepBand receives a side that is neither 1 nor 2 and returns.
  BandUpLogging = add(radio, "BandUpLoggingRadio1", "Band Up Logging Radio", [this] {
    if (TTovraClientApp* core = Core()) StepBand(core->GetLoggingRadio(), true);
  });
  BandDownLogging = add(radio, "BandDownLoggingRadio1", "Band Down Logging Radio", [this] {
    if (TTovraClientApp* core = Core()) StepBand(core->GetLoggingRadio(), false);
  });
  TuneLogging = add(radio, "TuneLoggingRadio1", "Tune Logging Radio", [this] {
    if (TTovraClientApp* core = Core()) core->IssueLoggingKeyerTune();
  });

  if (controls_.EditMenu != nullptr)
    add(controls_.EditMenu, "ClearLoggingSpotEntry1", "Clear Logging Spot Entry ", [this] { ClearLoggingSpotEntry(); });

  puModes = NewNamed<QMenu>(controls_.Window, "puModes");
  puRitXit = NewNamed<QMenu>(controls_.Window, "puRitXit");
  // Wraps each action with the lookup of its side: the menu is common to both radios, so the side
  // is read from the tag at the click, and a tag of -1 makes the item do nothing.
  auto ritItem = [&](const char* name, const char* caption, std::function<void(TRadioPair&, int)> act) {
    add(puRitXit, name, caption, [this, act] {
      const int side = puRitXit->property("tag").toInt();
      TTovraClientApp* core = Core();
      if (core != nullptr && (side == 1 || side == 2)) act(*core->RadioPair, side);
    });
  };
  ritItem("ToggleRITStatus1", "Toggle RIT Status", [](TRadioPair& pair, int side) {
    // The status is set to the opposite of the last known one and then read back, so the program
    // goes by what the radio reports rather than by what it was asked to do.
    pair.SetRitStatus(side, !pair.IsRitOn(side));
    pair.ReadRitStatus(side);
  });
  ritItem("ToggleXITStatus1", "Toggle XIT Status", [](TRadioPair& pair, int side) {
    pair.SetXitStatus(side, !pair.IsXitOn(side));
    pair.ReadXitStatus(side);
  });
  ritItem("ClearRITFrequency1", "Clear RIT Frequency", [](TRadioPair& pair, int side) { pair.ClearRit(side); });
  ritItem("IncrementRITFrequency1", "Increment RIT Frequency",
          [](TRadioPair& pair, int side) { pair.MoveRitUp(side); });
  ritItem("DecrementRITFrequency1", "Decrement RIT Frequency",
          [](TRadioPair& pair, int side) { pair.MoveRitDown(side); });
  puRitXit->setProperty("tag", -1);
  // Comes last because it enables and disables the items made above and uses several of them
  // without testing for null.
  UpdateRadioMenus();
}

void TRadioStrip::UpdateRadioMenus() {
  TTovraClientApp* core = Core();
  const bool l = core != nullptr && core->IsRadioConnected(1), r = core != nullptr && core->IsRadioConnected(2);
  for (int i = 0; i < 2; ++i) {
    const bool connected = i == 0 ? l : r;
    if (connected) controls_.RebuildModeMenu(i + 1);
    // Manual tracking can be ended over a connected radio, never started.
    TrackManually[i]->setEnabled(!connected || TrackManually[i]->isChecked());
    // A side can be tuned if it has a radio or is tracked by hand. The second part keeps the band
    // and mode items usable for manual tracking even when its connect failed.
    const bool reachable = connected || TrackManually[i]->isChecked();
    BandUp[i]->setEnabled(reachable);
    BandDown[i]->setEnabled(reachable);
    ChangeMode[i]->setEnabled(reachable);
  }
  for (int i = 0; i < 2; ++i)
    if (More[i] != nullptr) More[i]->setEnabled((i == 0 ? l : r) || (core != nullptr && core->IsKeyerConnected(i + 1)));
  ToggleAlternate->setEnabled(l && r);
  if (controls_.SetParameters != nullptr) controls_.SetParameters->setEnabled(l || r);
  TuneLogging->setEnabled(core != nullptr && core->LoggingKeyerSupportsTune());
}

bool TRadioStrip::IsTrackedByHand(int side) const {
  // The item is null until BuildMenus has run, and RebuildRadioKeyerPopups already asks before
  // that.
  return (side == 1 || side == 2) && TrackManually[side - 1] != nullptr && TrackManually[side - 1]->isChecked();
}

void TRadioStrip::TrackManuallyClick(int side) {
  // Qt switches the check mark before it fires triggered, so a checked item here means that
  // tracking has just been asked for.
  if (IsTrackedByHand(side))
    StartManualTracking(side);
  else
    StopManualTracking(side);
}

void TRadioStrip::StartManualTracking(int side) {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  const int i = side - 1;
  QLineEdit* box = Box(side);
  // From here on the server gets nothing until the method ends. The guard's destructor lifts the
  // hold on each way out, including the returns around the dialog, and then sends mode and
  // frequency once in their final state.
  holdServerReports_ = true;
  struct TRelease {
    TRadioStrip& strip;
    ~TRelease() {
      strip.holdServerReports_ = false;
      strip.SendModeAndFrequencyToServer();
    }
  } release{*this};
  SetTrackedByHand(side, true);
  // The event must exist before the next line, which takes its descriptor without a test for null.
  if (controls_.Threads->RadioEvent[i] == nullptr) controls_.StartRadioListener(i);
  core->ConnectRadio(side, "IC-706MKIIG", "9600", controls_.Threads->RadioEvent[i]->Fd(), "NONE", "PRPD");
  // This side takes the logging unless the other one has it. For side 1 that means a logging radio
  // of 0 or 1 leads to SetLoggingRadio(1), while 2 is left alone.
  if (core->GetLoggingRadio() != (side == 1 ? 2 : 1)) core->SetLoggingRadio(side);
  controls_.RebuildModeMenu(side);
  core->LoadRadioRestartData(side);
  // Runs before the box is enabled below: its idle pass disables the box of any side that is not
  // connected and would undo the setting.
  AfterRadioChange();
  // Typed frequencies are the radio's only source now, even when its connect failed.
  box->setEnabled(true);
  if (fmManFreqMode == nullptr) return;
  TStringList bands;
  core->GetBandNames(bands);
  // If the core knows no band names, the dialog keeps the list it already has.
  if (bands.Count() > 0) {
    fmManFreqMode->cbBand->clear();
    for (const std::string& band : bands) fmManFreqMode->cbBand->addItem(Q(band));
  }
  fmManFreqMode->ShowModal();
  if (!fmManFreqMode->Applied) return;
  core->QsyToBandDefault(side, LeadingInt(S(fmManFreqMode->cbBand->currentText())),
                         S(fmManFreqMode->cbMode->currentText()));
  // Nothing else would bring the new frequency into the box at once. Setting the text also runs
  // FrequencyBoxChanged, and with it the needs and the log's parameters.
  box->setText(Q(core->GetRadioFrequencyText(side)));
  controls_.ModePanels[side == 1 ? 0 : 1]->setText(Q(core->GetRadioModeGroup(side)));
  TrackLoggingBandInScore();
  QLineEdit* entry = controls_.Entries[side == 1 ? 0 : 1];
  if (entry->isEnabled()) entry->setFocus();
}

// The common refresh after a side gained or lost its radio. Menus and pop-ups are rebuilt from the
// present connections and check marks, so the core must already be in its new state when this is
// called.
void TRadioStrip::AfterRadioChange() {
  RebuildRadioKeyerPopups();
  UpdateRadioMenus();
  controls_.UpdateKeyerMenus();
  ShowRadioIdleState();
  ResumeRadioTracking();
  TrackLoggingBandInScore();
}

void TRadioStrip::StopManualTracking(int side) {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  // The flag goes down before the disconnect, so other threads stop treating the side as tracked
  // by hand before its radio is gone.
  SetTrackedByHand(side, false);
  Box(side)->setEnabled(false);
  core->WriteRadioRestartFile();
  core->DisconnectRadio(side);
  AfterRadioChange();
}

void TRadioStrip::StepBand(int side, bool up) {
  TTovraClientApp* core = Core();
  if (core == nullptr || (side != 1 && side != 2)) return;
  // The core is told whether the side is tracked by hand, since no radio will then report the new
  // frequency.
  const bool byHand = IsTrackedByHand(side);
  if (up)
    core->StepBandUp(side, byHand);
  else
    core->StepBandDown(side, byHand);
  TrackLoggingBandInScore();
  UpdateModeQsyPanels();
}

void TRadioStrip::SelectBand(int side, int band) {
  TTovraClientApp* core = Core();
  if (core == nullptr || (side != 1 && side != 2)) return;
  // The logging radio takes the longer way through ChangeLoggingBand, which also informs the
  // server; the other radio is just moved.
  if (core->GetLoggingRadio() == side)
    ChangeLoggingBand(band);
  else
    core->QsyRadioToBand(side, band);
  if (IsTrackedByHand(side))
    Box(side)->setText(Q(core->GetRadioFrequencyText(side)));
  RefreshNeeds(side);
  UpdateModeQsyPanels();
}

void TRadioStrip::RebuildModePopup(int side) {
  puModes->clear();
  TStringList modes;
  modes.SetSorted(true);
  // The list is sorted as it is filled. While no function for the names is set, the menu stays
  // empty and PopUp does not show it.
  if (*controls_.RadioModeNames) (*controls_.RadioModeNames)(side, modes);
  for (const std::string& mode : modes)
    connect(puModes->addAction(Q(mode)), &QAction::triggered, this, [this, mode] {
      // The side is read when the item is chosen. The tag is left at -1 below, so whoever opens
      // the menu has to set it after this rebuild.
      const int tag = puModes->property("tag").toInt();
      if (tag == 1 || tag == 2) controls_.SelectRadioMode(tag, mode);
    });
  puModes->setProperty("tag", -1);
}

void TRadioStrip::ModeSelect(int side, const std::string& mode) {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  core->SetRadioModeByName(side, mode);
  // The read-back and its pause run on the radio's own thread where it has one.
  if (IsTrackedByHand(side) || !AskRadioOnItsThread(side)) core->ReadRadioMode(side);
  if (IsTrackedByHand(side) && core->WakeRadioTracking) core->WakeRadioTracking(side);
  if (core->Contest) core->SetRadioLogParameters();
}

// ---- ports dialog

void TRadioStrip::PreparePortsDialog() {
  if (fmPorts == nullptr) return;
  TWindowThreads* threads = controls_.Threads;
  // The listener has to be running before the dialog connects a radio, because the descriptor
  // asked for by the next hook belongs to the event that comes with it.
  fmPorts->BeforeRadioConnect = [this](int side) { controls_.StartRadioListener(side - 1); };
  fmPorts->RadioEventFd = [threads](int side) {
    // Looked up at each call, since the event may be made only after this hook was set, by the
    // listener's start. -1 tells the dialog that there is none.
    TEvent* event = threads->RadioEvent[side - 1];
    return event == nullptr ? int32_t{-1} : event->Fd();
  };
  fmPorts->AfterRadioConnect = [this](int side) { UpdateRadioDisplay(side); };
  fmPorts->AfterRadioDisconnect = [this](int) { ShowRadioIdleState(); };
  fmPorts->KeyerEventFd = [threads](int side) {
    TEvent* event = side == 1 || side == 2 ? threads->KeyerEvent[side - 1] : nullptr;
    return event == nullptr ? int32_t{-1} : event->Fd();
  };
  fmPorts->AfterKeyerConnect = [this](int side) { controls_.KeyerConnected(side); };
  // The spot source module signals the window's spot event for every line; the refresh thread redraws.
  fmPorts->SpotEventFd = [threads] { return threads->SpotEvent == nullptr ? int32_t{-1} : threads->SpotEvent->Fd(); };
  fmPorts->StartSpotDisplay = [this] { controls_.StartSpotsRefresh(); };
  fmPorts->GpsEventFd = [threads] {
    return threads->LocalGPSEvent == nullptr ? int32_t{-1} : threads->LocalGPSEvent->Fd();
  };
  fmPorts->AfterGpsChange = [this] { controls_.AfterGpsChange(); };
}

// The hooks are set again before each showing. ShowModal returns when the dialog closes, and only
// then is the window brought in line with what was connected or disconnected in it.
void TRadioStrip::ShowPortsDialog() {
  if (fmPorts == nullptr) return;
  PreparePortsDialog();
  controls_.CenterForm(fmPorts);
  fmPorts->ShowModal();
  RefreshAfterPortChange();
}

void TRadioStrip::StartDevices() {
  ShowPortsDialog();
  // If a frequency box had the focus, its text is applied now that a radio may have been connected
  // for it. Afterwards the focus goes to the logging entry in any case.
  if (controls_.FrequencyBoxes[0]->hasFocus())
    ApplyFrequencyEntry(1);
  else if (controls_.FrequencyBoxes[1]->hasFocus())
    ApplyFrequencyEntry(2);
  controls_.FocusLoggingEntry();
}

void TRadioStrip::RefreshAfterPortChange() {
  TTovraClientApp* core = Core();
  if (core == nullptr || fmPorts == nullptr) return;
  for (int side = 1; side <= 2; ++side) {
    // Both have to agree: the dialog's own mark for the side and the core's view of the
    // connection.
    if (!(side == 1 ? fmPorts->LeftRadioConnected : fmPorts->RightRadioConnected)) continue;
    if (!core->IsRadioConnected(side)) continue;
    core->SetRadioPollingSuspended(side, false);
    const int logging = core->GetLoggingRadio();
    if (logging == side || logging == 0) core->SilenceQuestionOpen = false;
    if (!AskRadioOnItsThread(side)) {
      core->ReadRadioFrequency(side);
      core->ReadRadioMode(side);
    }
  }
  controls_.UpdateDeviceStatus(true);
  controls_.ShowKeyerAndRadioStatus();
  AfterRadioChange();
  controls_.UpdateVoiceKeyerMenu();
  ReloadTempWaypoints();
  // The values are shown after AfterRadioChange, which first sets both sides to idle or enabled.
  // The box would otherwise wait for the radio's next change to show its frequency.
  for (int side : {1, 2})
    if (core->IsRadioConnected(side)) UpdateRadioDisplay(side);
  if (fmPorts->SpotsConnectedThisShowing) EnableSpots();
  const int logging = core->GetLoggingRadio();
  QLineEdit* entry = logging == 1 ? controls_.Entries[0] : controls_.Entries[1];
  if (entry->isEnabled() && entry->isVisible()) entry->setFocus();
  controls_.SpotEntries[0]->setVisible(SpotsEnabled);
  controls_.SpotEntries[1]->setVisible(SpotsEnabled);
}

void TRadioStrip::ReloadTempWaypoints() {
  TTovraClientApp* core = Core();
  const std::string file = core != nullptr ? core->GetTempWaypointFileName() : std::string();
  // Without a file the waypoint box and the GPS objects keep what they have.
  if (file.empty() || !FileExists(file)) return;
  // The GPS objects (local and from the server) and the waypoint box take the file again.
  core->LoadWaypointFile(file);
  core->TempWaypoints.LoadFromFile(file);
  TStringList names;
  core->ListWaypointNames(names);
  QComboBox* box = controls_.Waypoints;
  box->clear();
  for (const std::string& name : names) box->addItem(Q(name));
  core->WriteGPSRestartFile();
  box->setToolTip(QString());
  // An empty list ends here, with the old tooltip already removed and no waypoint selected.
  // Otherwise the first name is chosen in the box and in the core together.
  if (box->count() == 0) return;
  box->setCurrentIndex(0);
  box->setToolTip(box->currentText());
  core->SelectWaypoint(S(box->currentText()));
}

void TRadioStrip::SendSsbFrequencyClick() {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  const int logging = core->GetLoggingRadio();
  // The target is sent as whole kilohertz: 14250000 Hz goes out as the text "14250". A result of 0
  // means no target is defined, and the operator is told where to set one.
  const int target = core->ModeQsyTargetForFrequency(core->GetRadioFrequency(logging)) / 1000;
  if (target > 0) {
    if (*controls_.SendCwText) (*controls_.SendCwText)(logging == 1 ? 1 : 2, std::to_string(target));
    return;
  }
  MessageDlg("Use Radio menu Configure Mode QSY to define QSY frequency", "Information", mbOK, mrOk, mtInformation);
}

// ---- band map

void TRadioStrip::BuildBandMap() {
  QWidget* page = controls_.BandMapPage;
  auto* column = qobject_cast<QVBoxLayout*>(page->layout());
  auto newPanel = [&](const char* name, const char* caption) {
    auto* label = NewNamed<QLabel>(page, name, caption);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(20);
    return label;
  };
  // Names and captions belong together by index, and the index also gives the place in the
  // two-column grid: panel 2 goes to row 1, column 0. The handlers below single out panels 2 and 3
  // by number, so the order must not change on its own.
  const char* const names[] = {"pnMaxFilterAge", "pnFilterRegions", "pnSpotSources", "pnSpotFilterModes"};
  const char* const captions[] = {"Max spot age: mins", "Spotting Regions", "Local Op + Cluster", "Modes: ALL"};
  auto* filters = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    FilterCaptions[i] = newPanel(names[i], captions[i]);
    filters->addWidget(FilterCaptions[i], i / 2, i % 2);
    const int openOn = i == 2 ? 2 : 0;
    FilterCaptions[i]->installEventFilter(new TPressFilter(FilterCaptions[i], false, [this, openOn, i](QWidget* at) {
      // The menu is looked up by name at the press because it is made further down in this method.
      if (i == 3) return PopUp(controls_.Window->findChild<QMenu*>("puSpotModes"), at);
      ShowSpotFilterDialog(openOn);
    }));
  }
  pnBandMax = newPanel("pnBandMax", "");
  pnSpotsOnBand = newPanel("pnSpotsOnBand", "Num Spots");
  pnBandMin = newPanel("pnBandMin", "");
  bnSortSpots = NewNamed<QPushButton>(page, "bnSortSpots", "Sort");
  auto* top = new QHBoxLayout;
  top->addWidget(pnBandMax);
  top->addWidget(pnSpotsOnBand);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(pnBandMin);
  bottom->addWidget(bnSortSpots);
  if (column != nullptr) {
    // Both layouts are inserted at the spots' old index, so the second lands above the first. With
    // the spots at 0 the result is filters 0, top 1, spots 2; the index is then fetched again to
    // put the bottom row at 3.
    const int spots = column->indexOf(controls_.Spots);
    column->insertLayout(spots, top);
    column->insertLayout(spots, filters);
    column->insertLayout(column->indexOf(controls_.Spots) + 1, bottom);
  }
  // A child of the spots area, so its position is relative to that area, like the rows'. It stays
  // hidden until MoveHighlightTo places it.
  pnHiLiteSpot = NewNamed<QLabel>(controls_.Spots, "pnHiLiteSpot");
  pnHiLiteSpot->setFixedSize(13, 13);
  SetLook(pnHiLiteSpot, "background: white;");
  pnHiLiteSpot->hide();
  // The rule names the widget, so the navy background is not inherited by the rows inside it. A
  // plain QWidget paints a style sheet's background only with the attribute set below.
  SetLook(controls_.Spots, "#pnSpots { background: navy; }");
  controls_.Spots->setAttribute(Qt::WA_StyledBackground);

  puSpotRanges = NewNamed<QMenu>(controls_.Window, "puSpotRanges");
  for (QWidget* target : {static_cast<QWidget*>(pnBandMin), static_cast<QWidget*>(pnBandMax), controls_.Spots})
    target->installEventFilter(new TPressFilter(target, true, [this](QWidget* at) {
      RebuildRangePopup();
      PopUp(puSpotRanges, at);
    }));
  puSortSpots = NewNamed<QMenu>(controls_.Window, "puSortSpots");
  // The position in this table is the method number handed to SortSpots, whose captions are in the
  // same order. Entries may be moved only in both places at once.
  const char* const sortItems[][2] = {{"AscendingbyFrequency1", "Ascending by Frequency"},
                                      {"DescendingbyFrequency1", "Descending by Frequency"},
                                      {"AscendingbyAge1", "Ascending by Age"},
                                      {"DescendingbyAge1", "Descending by Age"}};
  for (int method = 0; method < 4; ++method)
    connect(Named(puSortSpots->addAction(sortItems[method][1]), sortItems[method][0]), &QAction::triggered, this,
            [this, method] { SortSpots(method); });
  bnSortSpots->installEventFilter(
      new TPressFilter(bnSortSpots, false, [this](QWidget* at) { PopUp(puSortSpots, at); }));
  auto* modes = NewNamed<QMenu>(controls_.Window, "puSpotModes");
  for (const char* mode : {"ALL", "CW", "SSB"})
    connect(Named(modes->addAction(mode), (std::string(mode) + "1").c_str()), &QAction::triggered, this, [this, mode] {
      TTovraClientApp* core = Core();
      if (core == nullptr) return;
      // Only the mode changes; the other filters are passed back as they are. The age is kept as
      // text, so its leading number is taken out first.
      core->SetSpotFilter(LeadingInt(core->SpotAgeFilter), core->SpotStationsFilter, core->SpotRegionFilter,
                          core->SpotSourceFilter, core->SpotBandFilter, mode);
      RefreshBandMap();
    });

  // The Spots menu.
  Spots1 = NewNamed<QMenu>(controls_.MenuBar, "Spots1", "Spots");
  controls_.MenuBar->insertMenu(controls_.Before->menuAction(), Spots1);
  connect(Spots1, &QMenu::aboutToShow, this, [this] { ResumeRadioTracking(); });
  connect(Named(Spots1->addAction("Via Serial Link"), "ConnectDisconnectPort1"), &QAction::triggered, this,
          [this] { ShowPortsDialog(); });
  connect(Named(Spots1->addAction("Filtering"), "Filtering1"), &QAction::triggered, this,
          [this] { ShowSpotFilterDialog(0); });
  // The window may already own this action, in which case it is put into the menu as well, so that
  // both places share one check mark.
  FollowLoggingRadio1 = controls_.Window->findChild<QAction*>("FollowLoggingRadio1");
  if (FollowLoggingRadio1 == nullptr)
    FollowLoggingRadio1 = Named(new QAction("Follow Logging Radio", controls_.Window), "FollowLoggingRadio1");
  Spots1->addAction(FollowLoggingRadio1);
  FollowLoggingRadio1->setCheckable(true);
  // Checking it in code does not fire triggered, so the map does not jump to the logging band
  // while it is being built.
  FollowLoggingRadio1->setChecked(true);
  connect(FollowLoggingRadio1, &QAction::triggered, this, [this](bool on) {
    if (on) FollowLoggingBand();
  });
  Bandwidth = NewNamed<QMenu>(Spots1, "Bandwidth1", "Bandwidth");
  Spots1->addMenu(Bandwidth);
  // Nine items from 200 to 1000 Hz. The core works with half the width, so "500 Hz" passes 250.
  for (int hz = 200; hz <= 1000; hz += 100) {
    const std::string name = "N" + std::to_string(hz) + "Hz1";
    QAction* item = Named(Bandwidth->addAction(Q(std::to_string(hz) + " Hz")), name.c_str());
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, hz] { SetBandMapBandwidth(hz / 2); });
  }
  connect(Named(Spots1->addAction("Save Spots to a File"), "SaveSpotstoaFile1"), &QAction::triggered, this, [this] {
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Save Spots to a File";
    request.Filter = kSpotFileFilter;
    request.DefaultExtension = "spt";
    request.AskBeforeOverwrite = true;
    std::string path;
    if (PromptForFile(controls_.Window, request, path) && Core() != nullptr) Core()->WriteSpotDataToFile(path);
  });
  connect(Named(Spots1->addAction("Load Spots from a File"), "LoadSpotsfromaFile1"), &QAction::triggered, this,
          [this] {
            TFileDialogRequest request;
            request.Title = "Load Spots from a File";
            request.Filter = kSpotFileFilter;
            std::string path;
            if (PromptForFile(controls_.Window, request, path) && Core() != nullptr) {
              Core()->LoadSpotDataFromFile(path);
              RefreshBandMap();
            }
          });
  // Applies the initial width, which also ticks its item in the menu just built.
  SetBandMapBandwidth(HalfWidth);
}

void TRadioStrip::SelectBandMapBand() {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  const std::string band = S(controls_.BandMapBand->currentText());
  int64_t low = 0, high = 0;
  core->GetBandFrequencyLimits(band, low, high);
  // The band's edges go into the two panels as whole kilohertz, 14000000 Hz becoming "14000".
  // RefreshBandMap reads its range back from these texts, so they must be set before it is called.
  pnBandMin->setText(Q(std::to_string(low / 1000)));
  pnBandMax->setText(Q(std::to_string(high / 1000)));
  pnSpotsOnBand->setText(Q(std::to_string(core->GetNumSpotsOnBand(band)) + " Spots"));
  RefreshBandMap();
}

void TRadioStrip::HookSpotRows() {
  // The window makes its rows after the strip; each row's click is hooked once.
  for (size_t i = hookedRows_; i < (*controls_.SpotPanels).size(); ++i) {
    QLabel* row = (*controls_.SpotPanels)[i];
    // The tag is read once, at hooking time, and kept in the handler; a row must have its tag
    // before it gets here.
    const int tag = row->property("tag").toInt();
    row->installEventFilter(new TPressFilter(row, false, [this, tag](QWidget*) { SpotRowClicked(tag); }));
  }
  // Remembering the count lets each refresh call this method: rows hooked before are skipped and
  // do not get a second filter, which would handle one click twice.
  hookedRows_ = (*controls_.SpotPanels).size();
}

void TRadioStrip::RefreshBandMap() {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  HookSpotRows();
  TStringList lines;
  core->GetSpotLinesOnBand(S(controls_.BandMapBand->currentText()), lines);
  // The panels are the range's only store. Reading them back in kilohertz means that a range
  // picked in the pop-up and a whole band work alike.
  const int64_t low = LeadingInt(S(pnBandMin->text())) * int64_t{1000};
  int64_t high = LeadingInt(S(pnBandMax->text())) * int64_t{1000};
  // Before a band's edges are known every spot of the band is shown.
  if (high <= 0) high = std::numeric_limits<int64_t>::max();
  const std::vector<QLabel*>& panels = (*controls_.SpotPanels);
  std::vector<TBandMapRow> rows;
  std::string count;
  // The number of panels is passed along, as there is one panel for each row that can be shown.
  BuildBandMapRows(lines, low, high, static_cast<int>(panels.size()), rows, count);
  ShownRows = static_cast<int>(rows.size());
  static const char* const colours[] = {"white", "lime", "yellow", "red"};
  for (size_t i = 0; i < panels.size(); ++i) {
    // Panels beyond the last row are hidden but keep their old text, which a search through the
    // panels still finds.
    if (i >= rows.size()) {
      panels[i]->hide();
      continue;
    }
    panels[i]->setText(Q(rows[i].Text));
    panels[i]->setToolTip(Q(rows[i].Hint));
    // The row's colour is used as an index without a check, so BuildBandMapRows has to stay within
    // 0 to 3.
    SetLook(panels[i], QString("background: %1;").arg(colours[rows[i].Colour]));
    panels[i]->show();
  }
  pnSpotsOnBand->setText(Q(count));
  if (pnHiLiteSpot->isVisible() && ShownRows == 0) pnHiLiteSpot->hide();
  // Selection is the row's tag plus 2. With 5 rows the valid values run from 2 to 6; a 7 left over
  // from a longer list falls back to 2, the first row.
  if (Selection > ShownRows + 1 && ShownRows > 0) {
    Selection = 2;
    MoveHighlightTo(0);
  }
}

void TRadioStrip::MoveHighlightTo(int tag) {
  if (tag < 0 || tag >= static_cast<int>((*controls_.SpotPanels).size())) return;
  QLabel* row = (*controls_.SpotPanels)[tag];
  // The marker sits one pixel from the right edge, level with the row. It is raised because the
  // rows are its siblings and could cover it.
  pnHiLiteSpot->move(controls_.Spots->width() - pnHiLiteSpot->width() - 1, row->y());
  pnHiLiteSpot->show();
  pnHiLiteSpot->raise();
}

void TRadioStrip::FollowLoggingBand() {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  const int index = controls_.BandMapBand->findText(Q(std::to_string(core->GetLoggingRadioBand())));
  // A band that the box does not offer leaves the map as it is.
  if (index < 0) return;
  controls_.BandMapBand->setCurrentIndex(index);
  // Needed when the index was already right, since currentIndexChanged does not fire then, and the
  // edges would stay at a range picked earlier.
  SelectBandMapBand();
}

void TRadioStrip::RebuildRangePopup() {
  puSpotRanges->clear();
  TTovraClientApp* core = Core();
  int64_t low = 0, high = 0;
  if (core != nullptr) core->GetBandFrequencyLimits(S(controls_.BandMapBand->currentText()), low, high);
  const int64_t lo = low / 1000, hi = high / 1000;
  auto item = [&](int64_t a, int64_t b) {
    const std::string caption = std::to_string(a) + "-" + std::to_string(b);
    connect(puSpotRanges->addAction(Q(caption)), &QAction::triggered, this, [this, caption] { RangeSelect(caption); });
  };
  item(lo, hi);
  puSpotRanges->addSeparator();
  // After the whole band come slices of 50 kHz: 14000 to 14350 gives seven, from 14000-14050 to
  // 14300-14350. A remainder of less than 50 kHz at the upper end gets no item of its own.
  for (int64_t a = lo; a + 50 <= hi; a += 50) item(a, a + 50);
}

void TRadioStrip::RangeSelect(const std::string& caption) {
  // Undoes the caption made in RebuildRangePopup: "14050-14100" is split at the dash into 14050
  // and 14100. The panels take these numbers and the refresh reads them from there.
  const std::string text = CutText(Trim(caption), 19);
  const size_t dash = text.find('-');
  if (dash == std::string::npos) return;
  pnBandMin->setText(Q(std::to_string(LeadingInt(text.substr(0, dash)))));
  pnBandMax->setText(Q(std::to_string(LeadingInt(text.substr(dash + 1)))));
  RefreshBandMap();
}

// The call is the text before the first colon; a row without a colon is compared whole. The result
// is already a Selection value (tag plus 2), or -1. Hidden panels are searched too, so the caller
// must check the result against ShownRows.
int TRadioStrip::FindSpotRow(const std::string& call) const {
  for (QLabel* row : (*controls_.SpotPanels)) {
    const std::string text = S(row->text());
    if (SameText(text.substr(0, text.find(':')), call)) return row->property("tag").toInt() + 2;
  }
  return -1;
}

void TRadioStrip::SortSpots(int method) {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  std::string call;
  if (Selection > 1 && Selection - 2 < static_cast<int>((*controls_.SpotPanels).size())) {
    // The call is noted before the sort, because the refresh writes other spots into the same
    // panels. Afterwards the selection follows the spot to its new row rather than staying at the
    // old position.
    const std::string text = S((*controls_.SpotPanels)[Selection - 2]->text());
    call = CutText(text.substr(0, text.find(':')), 14);
  }
  core->SetSpotSortingMethod(method);
  static const char* const captions[] = {"Sort: Ascending Frequency", "Sort: Descending Frequency",
                                         "Sort: Ascending Age", "Sort: Descending Age"};
  bnSortSpots->setText(captions[method]);
  RefreshBandMap();
  if (pnHiLiteSpot->isVisible()) {
    const int found = call.empty() ? -1 : FindSpotRow(call);
    if (found >= 2 && found - 2 < ShownRows) {
      Selection = found;
      MoveHighlightTo(found - 2);
    } else {
      // 1 lies below the first row's value of 2 and so stands for no selected row.
      Selection = 1;
      pnHiLiteSpot->hide();
    }
  }
  if (controls_.SpotEntries[0]->isVisible()) controls_.SpotEntries[0]->setFocus();
  // The left spot entry gets the focus first; the right one takes it over if it is visible and the
  // right radio is logging.
  if (core->GetLoggingRadio() == 2 && controls_.SpotEntries[1]->isVisible()) controls_.SpotEntries[1]->setFocus();
}

void TRadioStrip::SpotRowClicked(int tag) {
  if (tag < 0 || tag >= static_cast<int>((*controls_.SpotPanels).size())) return;
  Selection = tag + 2;
  SendSpotRowToRadio(tag, false);
}

void TRadioStrip::SelectSpotRow() {
  // The window counts its selection in the same way as this class, from 2 for the first row.
  // Values below that, or an empty map, select nothing.
  const int tag = *controls_.BandMapSelection - 2;
  if (ShownRows == 0 || tag < 0 || tag >= static_cast<int>((*controls_.SpotPanels).size())) return;
  Selection = *controls_.BandMapSelection;
  SendSpotRowToRadio(tag, true);
}

// The radio on the spot's band (the left first, else the logging radio) takes its frequency and mode;
// the side's spot entry gets the row. A key step marks the pick-up where a click shows the entry.
void TRadioStrip::SendSpotRowToRadio(int tag, bool byKey) {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  MoveHighlightTo(tag);
  const std::string row = S((*controls_.SpotPanels)[tag]->text());
  const int64_t hz = SpotRowFrequency(row);
  const int side = core->SpotReceivingSide(hz);
  // Without a receiving side the row goes to the left spot entry, so the spot is still kept even
  // though no radio was tuned.
  QLineEdit* entry = controls_.SpotEntries[side == 2 ? 1 : 0];
  if (side == 1 || side == 2) {
    core->SetRadioFrequency(side, hz);
    core->SelectRadioMode(side, SpotRowMode(row));
    if (byKey)
      controls_.SpotPickupMark[side - 1] = true;
    else
      entry->show();
  } else {
    controls_.ShowUserMessage("No radio is active to receive spot", 3);
  }
  entry->setText(Q(row));
  // An entry that is hidden does not get the focus; this can be so after a key step, which does
  // not show it.
  if (entry->isVisible()) entry->setFocus();
}

// Enter in a spot entry: the key dispatch takes the line itself when the key comes up (TakeSpotLine);
// here the entry's Enter-key processor learns whether that Enter is a spot pick-up.
void TRadioStrip::TakeSpotIntoEntry(int side) {
  TTovraClientApp* core = Core();
  if (core == nullptr || (side != 1 && side != 2)) return;
  if (*controls_.StopAutoCQ) (*controls_.StopAutoCQ)();
  QLineEdit* spot = controls_.SpotEntries[side == 1 ? 0 : 1];
  TEnterKeyProcessor* processor = core->EnterKeyProcessor(side);
  // A row from the band map carries a colon after its call, the same sign FindSpotRow splits at.
  // It tells a spot line apart from other text.
  const bool spotLine = S(spot->text()).find(':') != std::string::npos;
  controls_.SpotPickupMark[side - 1] = !spotLine;
  if (processor != nullptr) processor->SetSuppressAction(spotLine);
}

void TRadioStrip::ShowSpotFilterDialog(int openOn) {
  TTovraClientApp* core = Core();
  if (core == nullptr || fmSpotCon == nullptr) return;
  controls_.CenterForm(fmSpotCon);
  fmSpotCon->OpenOn = openOn;
  fmSpotCon->ShowValues(core->SpotBandFilter, core->SpotModeFilter, core->SpotAgeFilter, core->SpotSourceFilter,
                        core->SpotRegionFilter, core->SpotStationsFilter);
  fmSpotCon->ShowModal();
  if (!fmSpotCon->Applied) return;
  // The values go in here in another order than in ShowValues above: age, spotted regions, spotter
  // regions, source, band, mode. The second argument matches the stations filter and the third the
  // region filter. Nearly all are text, so the compiler would not notice a swap.
  core->SetSpotFilter(LeadingInt(S(fmSpotCon->cbMaxAge->currentText())),
                      CutText(S(fmSpotCon->cbSpottedRegions->currentText()), 14),
                      CutText(S(fmSpotCon->cbSpotterRegions->currentText()), 14),
                      CutText(S(fmSpotCon->cbSource->currentText()), 9),
                      CutText(Trim(S(fmSpotCon->cbBands->currentText())), 5),
                      CutText(Trim(S(fmSpotCon->cbModes->currentText())), 5));
  RefreshBandMap();
}

void TRadioStrip::SetBandMapBandwidth(int halfWidth) {
  HalfWidth = halfWidth;
  if (TTovraClientApp* core = Core()) core->BandmapHalfWidth = halfWidth;
  // One bandwidth is chosen at a time.
  for (QAction* item : Bandwidth->actions()) item->setChecked(item->text() == Q(std::to_string(2 * halfWidth) + " Hz"));
}

void TRadioStrip::EnableSpots() {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  if (QWidget* tab = controls_.MessagesPage) {
    QTabWidget* pages = controls_.RightPages;
    pages->setTabVisible(pages->indexOf(tab), true);
  }
  controls_.StartSpotsRefresh();
  // The filter is applied before the map is drawn, so the first picture already leaves out the
  // filtered spots.
  core->ApplySpotFilter();
  RefreshBandMap();
  SpotsEnabled = true;
  *controls_.BandMapRefreshOn = true;
  controls_.SpotStatus->setText("Spots enabled");
  SetLook(controls_.SpotStatus, "background: lime;");
  if (fmNetwork != nullptr && fmNetwork->Connected()) fmNetwork->Client()->SendDirect(";ENABLE_SPOTS:");
}

// Changes just the status panel's look. Whether spots are enabled is kept in SpotsEnabled, which
// EnableSpots sets.
void TRadioStrip::ShowSpotStatus(bool enabled) {
  controls_.SpotStatus->setText(enabled ? "Spots: enabled" : "Spots disabled");
  SetLook(controls_.SpotStatus, enabled ? "background: lime;" : "background: red;");
  controls_.SpotStatus->setToolTip(enabled ? "" : "Click or use Options/Spotting to enable");
}

void TRadioStrip::AddLocalSpot(int side) {
  TTovraClientApp* core = Core();
  if (core == nullptr || (side != 1 && side != 2)) return;
  QLineEdit* entry = controls_.Entries[side == 1 ? 0 : 1];
  // The entry is read before it is cleared further down, and the map is refreshed in between so
  // the new spot is there when its page comes to the front.
  core->SpotLastCallInText(side, S(entry->text()));
  RefreshBandMap();
  entry->clear();
  controls_.LeftPages->setCurrentWidget(controls_.BandMapPage);
  controls_.SpotEntries[side == 1 ? 0 : 1]->show();
}

void TRadioStrip::ClearLoggingSpotEntry() {
  TTovraClientApp* core = Core();
  (core != nullptr && core->GetLoggingRadio() == 2 ? controls_.SpotEntries[1] : controls_.SpotEntries[0])->clear();
}

// ---- what the rest of the program asks of the radio side

void TRadioStrip::AddServerSpot(const std::string& record) {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  // The line must be in the core before the refresh, which fetches the band's spots from there.
  core->AddSpotLine(record);
  RefreshBandMap();
}

void TRadioStrip::AddRemoteSpotLine() {
  TTovraClientApp* core = Core();
  QPlainTextEdit* memo = controls_.ReceivedCommands;
  if (core == nullptr || memo == nullptr) return;
  const std::string spot = core->ReadLatestSpot(79);
  if (spot.empty()) return;
  // Keeps the memo small: once it holds more than 100 lines it is emptied whole, and the new spot
  // becomes its first line.
  if (memo->document()->blockCount() > 100) memo->clear();
  memo->appendPlainText(Q(RemoteSpotMemoLine(spot)));
}

void TRadioStrip::ConnectHooks() {
  // Connected at the end of the build, so filling the box earlier does not reach SelectBandMapBand
  // before its panels exist.
  connect(controls_.BandMapBand, &QComboBox::currentIndexChanged, this, [this] { SelectBandMapBand(); });
}

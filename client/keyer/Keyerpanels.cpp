// The keyer side's panels: status panels, their popup and the speed boxes.
#include "client/keyer/Keyerpanels.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <cstdlib>
#include <string_view>

#include "client/core/Appunit.h"
#include "client/keyer/Keyerlib.h"
#include "client/radio/Radiolib.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {

// Runs a handler for the events of one kind that reach a control.
class TEventHook : public QObject {
 public:
  TEventHook(QObject* target, QEvent::Type type, std::function<void(QEvent*)> run)
      : QObject(target), type_(type), run_(std::move(run)) {
    target->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) run_(event);
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<void(QEvent*)> run_;
};

void Paint(QLabel* panel, const char* colour, const char* text) {
  if (panel == nullptr) return;
  SetLook(panel, QString("QLabel { background-color: %1; color: white; }").arg(colour));
  panel->setText(text);
}

// The box's speed: 0 for "POT", else its number; nothing for an empty box, which keeps the speed.
bool BoxSpeed(const QComboBox* box, int& speed) {
  const std::string text = Trim(FromQString(box->currentText()));
  if (text.empty()) return false;
  speed = SameText(text, "POT") ? 0 : std::atoi(text.c_str());
  return true;
}

}  // namespace

TKeyerPanels::TKeyerPanels(const TKeyerPanelControls& controls) : QObject(controls.Window), controls_(controls) {
  for (int side = 1; side <= 2; ++side) {
    const bool left = side == 1;
    QWidget* more = controls.More[side - 1];
    auto* status = NewNamed<QLabel>(more, left ? "pnLeftKeyStatus" : "pnRightKeyStatus", "Keyer Off");
    status->setAlignment(Qt::AlignCenter);
    status->setFixedHeight(29);
    if (auto* stack = qobject_cast<QBoxLayout*>(more->layout())) stack->addWidget(status);
    (left ? pnLeftKeyStatus : pnRightKeyStatus) = status;
    new TEventHook(status, QEvent::MouseButtonPress, [this, left](QEvent* e) {
      const int button = static_cast<QMouseEvent*>(e)->button();
      if (left)
        pnLeftKeyStatusMouseDown(button);
      else
        pnRightKeyStatusMouseDown(button);
    });
  }

  // Every item of the popup runs one handler; the popup's tag holds the side.
  puKeyCon = NewNamed<QMenu>(controls.Window, "puKeyCon");
  puKeyCon->setProperty("tag", -1);
  for (const char* caption : {"Send QRL", "Send CQ", "Send Tovra", "Send SP", "Send SPX", "-", "Test", "Port Information",
                              "-", "Increment Speed", "Decrement Speed", "Maximum Speed", "Minimum Speed", "-",
                              "Set Parameters"}) {
    if (std::string_view(caption) == "-")
      puKeyCon->addSeparator();
    else
      puKeyCon->addAction(caption);
  }
  connect(puKeyCon, &QMenu::triggered, this, [this](QAction* item) {
    if (controls_.PopupChosen) controls_.PopupChosen(item);
  });

  QComboBox* left = controls.Speed[0];
  QComboBox* right = controls.Speed[1];
  connect(left, &QComboBox::activated, this, [this] { cbLeftSpeedChange(); });
  connect(right, &QComboBox::activated, this, [this] { cbRightSpeedChange(); });
  new TEventHook(left, QEvent::FocusOut, [this](QEvent*) { cbLeftSpeedExit(); });
  new TEventHook(right, QEvent::FocusOut, [this](QEvent*) { cbRightSpeedExit(); });
}

int TKeyerPanels::PopupSide() const { return puKeyCon->property("tag").toInt(); }

void TKeyerPanels::FillSpeedBox(QComboBox* box) {
  box->clear();
  box->addItem("POT");
  for (int wpm = 10; wpm <= 50; ++wpm) box->addItem(QString::number(wpm));
}

void TKeyerPanels::SelectSpeed(QComboBox* box, int speed) {
  if (box != nullptr) box->setCurrentIndex(box->findText(speed == 0 ? QString("POT") : QString::number(speed)));
}

// ---- displays

void TKeyerPanels::UpdateSpeedDisplay(int side) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || (side != 1 && side != 2) || core->UsesRadioKeyer(side)) return;
  // Every speed the program sets went to the radio's keyer as it was set; the keyer reports those
  // too, and a second copy would queue behind the radio's later speeds. Only a speed the keyer took
  // by itself (a speed tag in the text, its own control, a read-back kept in range) is handed on.
  QLabel* panel = side == 1 ? pnLeftKeyStatus : pnRightKeyStatus;
  // A listener's report may come when no keyer is connected (after a resume): the side stays off.
  if (!core->IsKeyerConnected(side)) {
    if (panel != nullptr) panel->setText("Keyer Off");
    return;
  }
  const int known = core->GetKeyerSpeed(side);
  const int speed = core->ReadKeyerSpeed(side);
  // The panel reads as the device status writes it ("On 30 wpm"), whoever changed the speed.
  if (panel != nullptr) panel->setText(ToQString(speed > 0 ? "On " + std::to_string(speed) + " wpm" : "On POT wpm"));
  QComboBox* box = controls_.Speed[side - 1];
  box->setCurrentIndex(speed == 0 ? -1 : box->findText(QString::number(speed)));
  if (speed != known && core->KeyerHooks.SetRadioKeyerSpeed) core->KeyerHooks.SetRadioKeyerSpeed(side, speed);
}

void TKeyerPanels::ShowKeyerAndRadioStatus() {
  TTovraClientApp* core = TovraClientApp;
  const int active = core != nullptr ? core->GetActiveKeyer() : 0;
  if (active == 1) {
    Paint(pnLeftKeyStatus, "green", "Keyer On");
    Paint(pnRightKeyStatus, "red", "Keyer Off");
  } else if (active == 2) {
    Paint(pnLeftKeyStatus, "red", "Not Keying");
    pnLeftKeyStatus->setToolTip("Use Keyer menu to connect/enable");
    Paint(pnRightKeyStatus, "green", "Keying");
    pnRightKeyStatus->setToolTip("");
  } else {
    Paint(pnLeftKeyStatus, "red", "Keyer Off");
    Paint(pnRightKeyStatus, "red", "Keyer Off");
  }
  if (core == nullptr) return;
  QWidget* window = controls_.Window;
  for (int side = 1; side <= 2; ++side) {
    auto* status = window->findChild<QLabel*>(side == 1 ? "pnLeftRadioStatus" : "pnRightRadioStatus");
    auto* ritXit = window->findChild<QLabel*>(side == 1 ? "pnLeftRitXit" : "pnRightRitXit");
    if (status == nullptr) continue;
    switch (core->GetRadioStatus(side)) {
      case 1: Paint(status, "red", "Idle"); break;
      case 2: Paint(status, "blue", "Enabled"); break;
      case 3: Paint(status, "green", "Logging"); break;
      default: break;
    }
    const bool rit = core->IsRadioConnected(side) && core->RadioPair->SupportsRit(side);
    status->setFixedHeight(rit ? 17 : 29);
    if (ritXit != nullptr) ritXit->setVisible(rit);
    if (QLabel* keyer = side == 1 ? pnLeftKeyStatus : pnRightKeyStatus) keyer->setFixedHeight(status->height());
  }
  pnLeftKeyStatus->update();
  pnRightKeyStatus->update();
}

void TKeyerPanels::UpdateDeviceStatus(bool statusTexts) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  for (int side = 1; side <= 2; ++side) {
    QComboBox* box = controls_.Speed[side - 1];
    QLabel* panel = side == 1 ? pnLeftKeyStatus : pnRightKeyStatus;
    // The internal-keyer items mirror the core's switches; a radio's own keyer keys only while that radio
    // is connected (the switch alone, on at a first start, is a choice waiting for a radio).
    const bool radioKeyer = core->UsesRadioKeyer(side) && core->IsRadioConnected(side);
    if (!core->IsKeyerConnected(side) && !radioKeyer) {
      box->setEnabled(false);
      if (panel != nullptr) {
        panel->setEnabled(false);
        panel->setText("Keyer Off");
      }
      continue;
    }
    box->setEnabled(true);
    const int speed = radioKeyer ? core->RadioPair->GetKeyerSpeed(side) : core->GetKeyerSpeed(side);
    std::string text;
    if (speed > 0) {
      SelectSpeed(box, speed);
      text = "On " + std::to_string(speed) + " wpm";
    } else {
      box->setCurrentIndex(0);
      text = radioKeyer ? "On 0wpm" : "On POT wpm";
    }
    if (panel != nullptr) {
      panel->setText(ToQString(text));
      panel->setEnabled(true);
      panel->update();
    }
  }
  if (!statusTexts || !controls_.ShowAutoCqStatus) return;
  auto pair = [](bool left, bool right) {
    return std::string(left ? "ON" : "OFF") + "/" + (right ? "ON" : "OFF");
  };
  controls_.ShowAutoCqStatus(CutText("AutoCQ: L/R Radio " + pair(core->RadioPair->IsAutoCQOn(1), core->RadioPair->IsAutoCQOn(2)) +
                                         " L/R Keyer " + pair(core->IsKeyerAutoCQOn(1), core->IsKeyerAutoCQOn(2)),
                                     100));
}

// ---- the keyer status popup

void TKeyerPanels::OpenPopup(int side) {
  QWidget* window = controls_.Window;
  puKeyCon->setProperty("tag", side);
  QWidget* radio = controls_.RadioArea;
  QWidget* more = controls_.More[side - 1];
  const QPoint at = radio != nullptr ? radio->mapTo(window, QPoint(0, 0)) : QPoint();
  puKeyCon->popup(QPoint(window->x() + at.x() + (more ? more->x() : 0) - 50,
                         window->y() + at.y() + (radio ? radio->height() : 0) - 72));
}

void TKeyerPanels::pnLeftKeyStatusMouseDown(int button) {
  if (button == Qt::RightButton) OpenPopup(1);
}

void TKeyerPanels::pnRightKeyStatusMouseDown(int button) {
  if (button == Qt::RightButton) OpenPopup(2);
}

// ---- the speed boxes

void TKeyerPanels::SpeedChosen(int side) {
  int speed = 0;
  if (TovraClientApp == nullptr || !BoxSpeed(controls_.Speed[side - 1], speed)) return;
  TovraClientApp->SetKeyerSpeed(side, speed);
  UpdateDeviceStatus(false);
}

void TKeyerPanels::SpeedLeft(int side) {
  int speed = 0;
  QComboBox* box = controls_.Speed[side - 1];
  if (TovraClientApp != nullptr && box->currentIndex() >= 0 && BoxSpeed(box, speed))
    TovraClientApp->SetKeyerPresetSpeed(side, speed);
}

void TKeyerPanels::cbLeftSpeedChange() { SpeedChosen(1); }
void TKeyerPanels::cbRightSpeedChange() { SpeedChosen(2); }
void TKeyerPanels::cbLeftSpeedExit() { SpeedLeft(1); }
void TKeyerPanels::cbRightSpeedExit() { SpeedLeft(2); }

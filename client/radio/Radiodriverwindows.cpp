// The radio drivers' own windows from the main window (see Radiodriverwindows.h).
#include "client/radio/Radiodriverwindows.h"

#include <QAction>
#include <QMenu>

#include "client/core/Appunit.h"
#include "client/radio/Radiolib.h"
#include "client/core/Tovraclientmain.h"
#include "platform/ui/Messages.h"

namespace {

// Opens the windows that a radio driver brings along (control panels, about box, accessory setup)
// from items in the main window's Radio menu. Each menu action carries a side, 1 for left and 2
// for right, to one of the functions here. That function checks that the side is connected, shows
// a message if it is not, and otherwise passes the call on to the radio pair or the driver
// binding. The two panel functions share a stricter check that also refuses a side under manual
// tracking. The accessory items are enabled afresh each time the submenu opens.
const char* NotConnected(int side) { return side == 1 ? "Left radio is not connected" : "Right radio is not connected"; }

// The core when a side's panel may be shown: not under manual tracking, the side connected.
TTovraClientApp* PanelCore(int side) {
  // The global core pointer is copied once and tested before use. A missing core or a side other
  // than 1 and 2 ends quietly, without a message.
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || (side != 1 && side != 2)) return nullptr;
  // The tracking query is a callable that may be unset, so it is tested before it is called.
  if (core->IsRadioTrackedByHand && core->IsRadioTrackedByHand(side)) {
    MessageDlg("More is not available under manual tracking", "Advisory", mbOK, mrOk, mtInformation);
    return nullptr;
  }
  if (!core->IsRadioConnected(side)) {
    ShowMessage(NotConnected(side));
    return nullptr;
  }
  return core;
}

}  // namespace

void ShowRadioMoreControls(int side) {
  TTovraClientApp* core = PanelCore(side);
  if (core == nullptr) return;
  if (core->RadioPair->SupportsMoreControls(side)) core->RadioPair->ShowMoreControls(side);
  else ShowMessage("More info not available for this radio");
}

void ShowRadioSmallMoreControls(int side) {
  TTovraClientApp* core = PanelCore(side);
  if (core == nullptr) return;
  if (core->RadioPair->SupportsSmallMoreControls(side)) core->RadioPair->ShowSmallMoreControls(side);
  else ShowMessage("More info not available for this radio");
}

// Manual tracking is not asked about here, unlike for the panels: a connected side is enough.
void ConfigureRadioPigKnob(int side) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || (side != 1 && side != 2)) return;
  if (!core->IsRadioConnected(side)) ShowMessage(NotConnected(side));
  else core->RadioPair->ShowPigKnobConfig(side);
}

void ConfigureRadioAntController(int side) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || (side != 1 && side != 2)) return;
  if (!core->IsRadioConnected(side)) ShowMessage(NotConnected(side));
  else core->RadioPair->ShowAntControllerConfig(side);
}

void ShowRadioDriverAbout(int side) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || (side != 1 && side != 2)) return;
  TRadio* radio = core->IsRadioConnected(side) ? core->RadioPair->Existing(side) : nullptr;
  if (radio == nullptr || radio->Binding() == nullptr) {
    ShowMessage(NotConnected(side));
    return;
  }
  // The about call goes straight to the driver, past the pair's Show methods that hold this marker
  // themselves. It must live until the call returns, since its end runs the work queued through
  // WhenEnded.
  const TDriverWindowCall running;
  radio->Binding()->Calls().SHOWABOUT();
}

void AddRadioDriverWindowItems(TfmTovraClientMain* window) {
  // The submenu's object name marks it as already built, so a second call for the same window adds
  // nothing.
  if (window == nullptr || window->MenuRadio == nullptr || window->findChild<QMenu*>("MoreRadio1") != nullptr) return;
  QMenu* more = window->MenuRadio->addMenu("More");
  more->setObjectName("MoreRadio1");
  const struct {
    const char* Name;
    const char* Caption;
    void (*Show)(int);
    int Side;
    bool (TRadioPair::*Offered)(int);  // the item is enabled while the side's driver offers it
  } items[] = {{"MoreLeftRadio1", "Left Radio", ShowRadioMoreControls, 1, nullptr},
               {"MoreRightRadio1", "Right Radio", ShowRadioMoreControls, 2, nullptr},
               {"SmallMoreLeftRadio1", "Small Left Radio", ShowRadioSmallMoreControls, 1, nullptr},
               {"SmallMoreRightRadio1", "Small Right Radio", ShowRadioSmallMoreControls, 2, nullptr},
               {"AboutLeftRadio1", "About Left Radio", ShowRadioDriverAbout, 1, nullptr},
               {"AboutRightRadio1", "About Right Radio", ShowRadioDriverAbout, 2, nullptr},
               {"PigKnobLeftRadio1", "Configure Left Radio Pig Knob", ConfigureRadioPigKnob, 1,
                &TRadioPair::HasPigKnobConfig},
               {"PigKnobRightRadio1", "Configure Right Radio Pig Knob", ConfigureRadioPigKnob, 2,
                &TRadioPair::HasPigKnobConfig},
               {"AntControllerLeftRadio1", "Configure Left Radio Antenna Controller", ConfigureRadioAntController, 1,
                &TRadioPair::HasAntControllerConfig},
               {"AntControllerRightRadio1", "Configure Right Radio Antenna Controller", ConfigureRadioAntController, 2,
                &TRadioPair::HasAntControllerConfig}};
  for (const auto& item : items) {
    QAction* action = more->addAction(item.Caption);
    action->setObjectName(item.Name);
    // The handlers run long after this local table is gone, so they capture copies of the function
    // and the side.
    const auto show = item.Show;
    const int side = item.Side;
    QObject::connect(action, &QAction::triggered, window, [show, side] { show(side); });
    if (item.Offered == nullptr) continue;
    const auto offered = item.Offered;
    // Whether a driver offers the dialog can change with each connect, so it is asked whenever the
    // menu is about to show.
    QObject::connect(more, &QMenu::aboutToShow, action, [action, offered, side] {
      TTovraClientApp* core = TovraClientApp;
      action->setEnabled(core != nullptr && core->IsRadioConnected(side) && (core->RadioPair.get()->*offered)(side));
    });
  }
}

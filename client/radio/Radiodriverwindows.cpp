// The radio drivers' own windows from the main window (see Radiodriverwindows.h).
#include "client/radio/Radiodriverwindows.h"

#include <QAction>
#include <QMenu>

#include "client/core/Appunit.h"
#include "client/core/Tovraclientmain.h"
#include "platform/ui/Messages.h"

namespace {

const char* NotConnected(int side) { return side == 1 ? "Left radio is not connected" : "Right radio is not connected"; }

}  // namespace

void ShowRadioMoreControls(int side) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || (side != 1 && side != 2)) return;
  if (core->IsRadioTrackedByHand && core->IsRadioTrackedByHand(side)) {
    MessageDlg("More is not available under manual tracking", "Advisory", mbOK, mrOk, mtInformation);
    return;
  }
  if (!core->IsRadioConnected(side)) {
    ShowMessage(NotConnected(side));
    return;
  }
  if (core->RadioPair->SupportsMoreControls(side)) core->RadioPair->ShowMoreControls(side);
  else ShowMessage("More info not available for this radio");
}

void ShowRadioDriverAbout(int side) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || (side != 1 && side != 2)) return;
  TRadio* radio = core->IsRadioConnected(side) ? core->RadioPair->Existing(side) : nullptr;
  if (radio == nullptr || radio->Binding() == nullptr) {
    ShowMessage(NotConnected(side));
    return;
  }
  radio->Binding()->Calls().SHOWABOUT();
}

void AddRadioDriverWindowItems(TfmTovraClientMain* window) {
  if (window == nullptr || window->MenuRadio == nullptr || window->findChild<QMenu*>("MoreRadio1") != nullptr) return;
  QMenu* more = window->MenuRadio->addMenu("More");
  more->setObjectName("MoreRadio1");
  const struct {
    const char* Name;
    const char* Caption;
    void (*Show)(int);
    int Side;
  } items[] = {{"MoreLeftRadio1", "Left Radio", ShowRadioMoreControls, 1},
               {"MoreRightRadio1", "Right Radio", ShowRadioMoreControls, 2},
               {"AboutLeftRadio1", "About Left Radio", ShowRadioDriverAbout, 1},
               {"AboutRightRadio1", "About Right Radio", ShowRadioDriverAbout, 2}};
  for (const auto& item : items) {
    QAction* action = more->addAction(item.Caption);
    action->setObjectName(item.Name);
    const auto show = item.Show;
    const int side = item.Side;
    QObject::connect(action, &QAction::triggered, window, [show, side] { show(side); });
  }
}

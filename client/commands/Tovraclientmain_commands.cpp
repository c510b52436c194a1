// TfmTovraClientMain: the keyboard command layer's part of the main window: the wake-up of a manually
// tracked radio's listener and the connections the window makes at its creation.
#include "client/commands/Assigncmd.h"
#include "client/commands/Keyassignfiles.h"
#include "client/core/Appunit.h"
#include "client/core/Tovraclientmain.h"
#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"

namespace {

// Goes through the event object, never through a descriptor kept from it: once the side's listener
// is stopped or restarted the old descriptor may already be closed or belong to something else.
bool WakeRadioListener(TEvent* event, const TThread* listener) {
  if (event == nullptr || event->Fd() < 0 || listener == nullptr) return false;
  event->Signal();
  return true;
}

}  // namespace

bool TfmTovraClientMain::WakeLeftRadioTracking() { return WakeRadioListener(RadioEvent[0], RadioListener[0]); }

bool TfmTovraClientMain::WakeRightRadioTracking() { return WakeRadioListener(RadioEvent[1], RadioListener[1]); }

void TfmTovraClientMain::ConnectCommandLayer() {
  if (TovraClientApp != nullptr) {
    // Through the window of the moment, so the core never calls a window that has gone.
    TovraClientApp->WakeRadioTracking = [](int side) {
      TfmTovraClientMain* window = fmTovraClientMain;
      if (window == nullptr) return false;
      if (side == 1) return window->WakeLeftRadioTracking();
      return side == 2 && window->WakeRightRadioTracking();
    };
  }
  // The command panel holds the command lines of the message and command file; the contest set-up
  // applies them to the command key table.
  if (!ContestWork.RegisterCommandButtons) {
    ContestWork.RegisterCommandButtons = [] {
      std::vector<TKeyAssignLine> rows;
      if (TovraClientApp != nullptr) ReadCommandLines(TovraClientApp->GetCmdMsgFile(), rows);
      ApplyCommandPanel(rows);
    };
  }
  RegisterNAEmulationHandlers();
}

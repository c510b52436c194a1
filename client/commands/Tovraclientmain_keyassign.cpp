// TfmTovraClientMain: the key assignment panel's object made with the window's controls, and its hooks
// for the message panels and the contest set-up.
#include "client/commands/Keyassignpanel.h"
#include "client/core/Appunit.h"
#include "client/core/Tovraclientmain.h"
#include "client/keyer/Messagepanels.h"

void TfmTovraClientMain::ConnectKeyAssignment() {
  KeyAssignPanel = new TKeyAssignPanel(this, {.StatusPage = tsGenStatus,
                                              .RadioMenu = MenuRadio,
                                              .Panels = MessagePanels,
                                              .Messages = [this] { return Messages.get(); },
                                              .CenterForm = [this](QWidget* form) { CenterForm(form); }});
  ContestWork.ApplyKeyEmulation = [this] { KeyAssignPanel->ShowNAKeyCaptions(); };
  MessagePanels->RunKeyAssignDialog = [this] { return KeyAssignPanel->RunKeyAssignDialog(); };
}

void TfmTovraClientMain::ShowKeyEmulationStatus() { KeyAssignPanel->ShowKeyEmulationStatus(); }

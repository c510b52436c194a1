// TfmTovraClientMain: the key assignment panel's object made with the window's controls, and its hooks
// for the message panels and the contest set-up.
#include "client/commands/Keyassignpanel.h"
#include "client/core/Appunit.h"
#include "client/core/Tovraclientmain.h"

void TfmTovraClientMain::ConnectKeyAssignment() {
  KeyAssignPanel = new TKeyAssignPanel(this, {.StatusPage = tsGenStatus,
                                              .RadioMenu = MenuRadio,
                                              .Messages = [this] { return Messages.get(); },
                                              .ShowMessagePanels = [this] { ShowMessagePanels(); },
                                              .ShowAssignedKeys = [this] { ShowAssignedKeys(); },
                                              .CenterForm = [this](QWidget* form) { CenterForm(form); }});
  ContestWork.ApplyKeyEmulation = [this] { KeyAssignPanel->ShowNAKeyCaptions(); };
}

bool TfmTovraClientMain::RunKeyAssignDialog() { return KeyAssignPanel != nullptr && KeyAssignPanel->RunKeyAssignDialog(); }

void TfmTovraClientMain::ShowKeyEmulationStatus() { KeyAssignPanel->ShowKeyEmulationStatus(); }

// TCommandsWindowSection: the key assignment panel's object made with the window's controls, and its
// hooks for the message panels and the contest set-up.
#include "client/commands/Keyassignpanel.h"
#include "client/core/Appunit.h"
#include "client/core/Tovraclientmain.h"

void TCommandsWindowSection::ConnectKeyAssignment() {
  TfmTovraClientMain& w = Window();
  KeyAssignPanel = new TKeyAssignPanel(&w, {.StatusPage = w.tsGenStatus,
                                            .RadioMenu = w.MenuRadio,
                                            .Messages = [this] { return Window().Messages.get(); },
                                            .ShowMessagePanels = [this] { Window().ShowMessagePanels(); },
                                            .ShowAssignedKeys = [this] { Window().ShowAssignedKeys(); },
                                            .CenterForm = [this](QWidget* form) { Window().CenterForm(form); }});
  w.ContestWork.ApplyKeyEmulation = [this] { KeyAssignPanel->ShowNAKeyCaptions(); };
}

bool TCommandsWindowSection::RunKeyAssignDialog() { return KeyAssignPanel != nullptr && KeyAssignPanel->RunKeyAssignDialog(); }

void TCommandsWindowSection::ShowKeyEmulationStatus() { KeyAssignPanel->ShowKeyEmulationStatus(); }

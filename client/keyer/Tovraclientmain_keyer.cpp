// TKeyerWindowSection: the keyer side of the main window: the radio area's keyer panels
// (`KeyerPanels`, client/keyer/Keyerpanels.h), the Keyer, Voice Keyer and Recorders menus with their
// dialogs (`KeyerMenus`, client/keyer/Keyermenus.h), the keyer hooks of the listeners and the entry
// line.
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include <cstdlib>

#include "client/commands/Commandactions.h"
#include "client/commands/Keyassignfiles.h"
#include "client/core/Appunit.h"
#include "client/keyer/Keyerlib.h"
#include "client/core/Coretext.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/Tovraclientmain_threads.h"
#include "client/keyer/Keyercommands.h"
#include "client/keyer/Keyermenus.h"
#include "client/keyer/Keyerpanels.h"
#include "client/keyer/Messagepanels.h"
#include "client/gps/Countyadvisory.h"
#include "client/keyer/Messageengine.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

// A panel of the window found by its name, or made in the parent when nobody made it yet.
template <class T>
T* FindOrMake(QWidget* window, QWidget* parent, const char* name) {
  if (T* found = window->findChild<T*>(name)) return found;
  return NewNamed<T>(parent, name);
}

void AssignKeys(const TKeyWork& work) {
  if (work.AssignKeys) work.AssignKeys();
}

// Makes the window's MessagePanels with the message template items and "Assign Function Keys" of the
// Keyer menu (and the Options menu's): the keyer menus ask for them while the window is built; the
// panels follow at its creation.
void AddMessageMenuItems(TfmTovraClientMain& w, QMenu* keyer) {
  w.MessagePanels = new TMessagePanels(
      {.Window = &w,
       .Pages = w.pcRight,
       .MessagesPage = w.tsMessages,
       .FileMenu = w.SaveMsg,
       .Exit = w.Exit1,
       .Options = w.MenuOptions,
       .Messages = [&w] { return w.Messages.get(); },
       .CenterForm = [&w](QWidget* form) { w.CenterForm(form); },
       // The key-assignment items and button run the key dispatch's assignment, as its own keys do.
       .AssignFunctionKeys = [&w] { AssignKeys(w.KeyWork); },
       .AssignCommands = [&w] { AssignKeys(w.KeyWork); },
       .AssignKeysClicked = [&w] { AssignKeys(w.KeyWork); },
       .CommandKeyClicked = [&w](QObject* key) { w.bnsbCmdClick(key); },
       .UpdateCountyMessages =
           [&w] {
             if (w.CurrentCounty == "#") return false;
             std::string next = w.NextCounty;
             w.UpdateCountyMessages(w.CurrentCounty, next);
             return true;
           },
       .ResolveCountySymbols = [&w] { w.ResolveCountySymbols(); },
       // While the texts are open the automatic advisory changes nothing; the end of the edit puts the
       // advisory mode of now back.
       .MessageEditingBegins =
           [&w] {
             if (w.Advisory != nullptr && TovraClientApp != nullptr) {
               w.Advisory->SavedMode = TovraClientApp->GpsAdvisoryMode;
               w.Advisory->MessageEditing = true;
             }
           },
       // Not yet put back by the template reload (the editor closed without an update): put back now.
       .MessageEditingEnds =
           [&w] {
             if (w.Advisory != nullptr && w.Advisory->MessageEditing && w.WizardActions.RestoreGpsAdvisoryMode)
               w.WizardActions.RestoreGpsAdvisoryMode();
           }});
  w.MessagePanels->AddMenuItems(keyer);
}

}  // namespace

// ---- the speed displays after a change the window makes

namespace {
void RefreshSpeeds() {
  if (fmTovraClientMain != nullptr) fmTovraClientMain->UpdateDeviceStatus(false);
}
}  // namespace

// ---- the section is the window's keyer side

TfmTovraClientMain& TKeyerWindowSection::Window() { return static_cast<TfmTovraClientMain&>(*this); }
const TfmTovraClientMain& TKeyerWindowSection::Window() const { return static_cast<const TfmTovraClientMain&>(*this); }

// ---- creation

void TKeyerWindowSection::CreateKeyerControls() {
  TfmTovraClientMain& window = Window();
  // The radio area under the entry lines: a side's radio status, RIT/XIT and keyer status one above the
  // other. The radio side may have made its panels already; the keyer side adds what is missing.
  QWidget* column = window.pnQSO->parentWidget();
  auto* radio = FindOrMake<QWidget>(&window, column, "pnRadio");
  auto* row = qobject_cast<QHBoxLayout*>(radio->layout());
  if (row == nullptr && radio->layout() == nullptr) {
    row = new QHBoxLayout(radio);
    row->setContentsMargins(0, 0, 0, 0);
  }
  for (int side = 1; side <= 2; ++side) {
    const bool left = side == 1;
    auto* more = FindOrMake<QWidget>(&window, radio, left ? "pnLeftMore" : "pnRightMore");
    if (more->layout() == nullptr) {
      auto* stack = new QVBoxLayout(more);
      stack->setContentsMargins(0, 0, 0, 0);
      stack->setSpacing(1);
    }
    if (row != nullptr && row->indexOf(more) < 0) row->addWidget(more);
    auto* stack = qobject_cast<QBoxLayout*>(more->layout());
    for (const char* name : {left ? "pnLeftRadioStatus" : "pnRightRadioStatus", left ? "pnLeftRitXit" : "pnRightRitXit"}) {
      if (window.findChild<QLabel*>(name) != nullptr) continue;
      auto* panel = NewNamed<QLabel>(more, name);
      panel->setAlignment(Qt::AlignCenter);
      panel->setFixedHeight(29);
      if (stack != nullptr) stack->addWidget(panel);
    }
  }
  if (auto* columnLayout = qobject_cast<QBoxLayout*>(column->layout()); columnLayout && columnLayout->indexOf(radio) < 0)
    columnLayout->addWidget(radio);
  window.BuildCenterPanelList();
  window.StackRightPanels();

  // The keyer status panels under the radio's, their popup and the speed boxes.
  KeyerPanels = new TKeyerPanels({.Window = &window,
                                  .RadioArea = radio,
                                  .More = {window.findChild<QWidget*>("pnLeftMore"), window.findChild<QWidget*>("pnRightMore")},
                                  .Speed = {window.cbLeftSpeed, window.cbRightSpeed},
                                  .ShowAutoCqStatus = [this](const std::string& text) { Window().ShowStatus(1, text); },
                                  .PopupChosen = [this](QAction* item) { KeyerMenus->SendQRL1Click(item); }});

  // The Keyer, Voice Keyer and Recorders menus stand before "Options"; the message template items
  // are the message panels'.
  KeyerMenus = new TKeyerMenus(
      {.Window = &window,
       .MenuBar = window.MainMenu1,
       .Options = window.MenuOptions,
       .Panels = KeyerPanels,
       .Speed = {window.cbLeftSpeed, window.cbRightSpeed},
       .Entry = {window.ebLeftQSOEntry, window.ebRightQSOEntry},
       .CenterForm = [this](QWidget* form) { Window().CenterForm(form); },
       .ShowStatus = [this](int panel, const std::string& text) { Window().ShowStatus(panel, text); },
       .ConnectDevices =
           [this] {
             if (Window().WizardActions.StartDevices)
               Window().WizardActions.StartDevices();
             else
               Window().ShowPortsDialog();
           },
       .ShowPortsDialog = [this] { Window().ShowPortsDialog(); },
       .AddMessageItems = [this](QMenu* keyer) { AddMessageMenuItems(Window(), keyer); },
       .EndManualTracking =
           [this] {
             if (Window().EndManualTracking) {
               Window().EndManualTracking(1);
               Window().EndManualTracking(2);
             }
           },
       .Messages = [this] { return Messages.get(); },
       .SendTovra =
           [this](int side) {
             if (Window().EntryWork.SendTovra) Window().EntryWork.SendTovra(side);
           },
       .SendCallWhileEnteringChanged = [this](bool on) { Window().Entry.SendCallWhileEnteringSetting = on; },
       .PeriodicIdApplied =
           [this](const TPeriodicIdSettings& s) {
             OneByOneEnabled = s.Enabled;
             OneByOneAuto = s.Automatic;
             OneByOneInterval = s.Minutes / 1440.0;
             OneByOneMessage = s.Message;
             if (Messages) NextIdTime = Messages->Id.Next();
           }});
  UseInternalKeyerOfLeftRadio1 = KeyerMenus->UseInternalKeyerOfLeftRadio1;

  // The listeners' display work, through the window of the moment.
  TWindowThreadWork& work = TfmTovraClientMain::ThreadWork();
  for (int side = 1; side <= 2; ++side)
    if (!work.KeyerStatus[side - 1])
      work.KeyerStatus[side - 1] = [side] {
        if (fmTovraClientMain != nullptr && fmTovraClientMain->KeyerPanels != nullptr)
          fmTovraClientMain->KeyerPanels->UpdateSpeedDisplay(side);
      };

  if (TTovraClientApp* core = TovraClientApp) {
    core->KeyerHooks.ShowKeyerSpeed = [](int side, int speed) {
      if (TfmTovraClientMain* w = fmTovraClientMain) TKeyerPanels::SelectSpeed(side == 2 ? w->cbRightSpeed : w->cbLeftSpeed, speed);
    };
  }
  // The entry line's speed command: "L" the minimum, "H" the maximum, else the number; an empty
  // number keeps the speed.
  window.EntryWork.SetKeyerSpeed = [](int side, const std::string& speed) {
    TTovraClientApp* core = TovraClientApp;
    if (core == nullptr || (side != 1 && side != 2)) return;
    const std::string text = Trim(speed);
    if (SameText(text, "L"))
      core->SetKeyerToMinSpeed(side);
    else if (SameText(text, "H"))
      core->SetKeyerToMaxSpeed(side);
    else if (!text.empty())
      core->SetKeyerSpeed(side, std::atoi(text.c_str()));
    RefreshSpeeds();
  };
  window.WizardActions.SetKeyerParameters = [this] { KeyerMenus->ShowKeyerParameters(); };
}

// ---- displays

void TKeyerWindowSection::ShowKeyerAndRadioStatus() { KeyerPanels->ShowKeyerAndRadioStatus(); }
void TKeyerWindowSection::UpdateDeviceStatus(bool statusTexts) { KeyerPanels->UpdateDeviceStatus(statusTexts); }

void TKeyerWindowSection::UpdateKeyerMenus() { KeyerMenus->UpdateKeyerMenus(); }
void TKeyerWindowSection::KeyerConnected(int side) { KeyerMenus->KeyerConnected(side); }
void TKeyerWindowSection::UpdateVoiceKeyerMenu() { KeyerMenus->UpdateVoiceKeyerMenu(); }

int TKeyerWindowSection::FindFillField(int side) { return Window().EntryFillField(side); }

bool TKeyerWindowSection::CQRunning() const { return Messages && Messages->CqRunning; }

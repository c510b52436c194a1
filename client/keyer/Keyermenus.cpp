// The keyer side's menus: Keyer, Voice Keyer and Recorders, and the keyer parameter dialogs.
#include "client/keyer/Keyermenus.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

#include <cstdlib>

#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "client/core/Standingforms.h"
#include "client/keyer/Keyercommands.h"
#include "client/keyer/Keyerpanels.h"
#include "client/keyer/Messageengine.h"
#include "client/keyer/Setidparameters.h"
#include "client/radio/Radiolib.h"
#include "client/radio/Radiotracking.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

// Reads the number at the start of the selected text; a text that does not begin with one gives 0.
// kept is returned only when nothing is selected, so callers choose between 0 and the present
// value as their fallback.
int ListNumber(const QComboBox* list, int kept) {
  return list->currentIndex() < 0 ? kept : std::atoi(FromQString(list->currentText()).c_str());
}

}  // namespace

// The window is the QObject parent, so Qt deletes this object together with it.
TKeyerMenus::TKeyerMenus(const TKeyerMenuControls& controls) : QObject(controls.Window), controls_(controls) {
  setObjectName("KeyerMenus");
  Build();
}

// Creates the three menus and wires their items, then sets the checks from the application's
// flags. The menu bar has to exist, whereas the Options menu, the hooks and the application itself
// may be absent.
void TKeyerMenus::Build() {
  QMenuBar* bar = controls_.MenuBar;
  // For items served by a member function. The lambda drops the checked state that triggered
  // carries, so the handlers of checkable items read it from their action. A null handler leaves
  // the item unconnected.
  auto item = [this](QMenu* menu, const char* name, const char* caption, void (TKeyerMenus::*handler)(),
                     bool checkable = false) {
    QAction* action = Named(menu->addAction(caption), name);
    action->setCheckable(checkable);
    if (handler != nullptr) connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
  };
  // For items that run a plain command function and need nothing from this object.
  auto run = [this](QMenu* menu, const char* name, const char* caption, void (*command)()) {
    QAction* action = Named(menu->addAction(caption), name);
    connect(action, &QAction::triggered, this, [command] { command(); });
    return action;
  };
  // All three menus go in front of this same action, so they end up in the order of their
  // insertion. With a null action insertMenu appends at the end of the bar.
  QAction* before = controls_.Options != nullptr ? controls_.Options->menuAction() : nullptr;
  MenuKeyer = NewNamed<QMenu>(bar, "MenuKeyer", "Keyer");
  bar->insertMenu(before, MenuKeyer);
  PortAssignments2 = Named(MenuKeyer->addAction("Connect/Disconnect"), "PortAssignments2");
  connect(PortAssignments2, &QAction::triggered, this, [this] {
    // The hook runs first, so the panels are refreshed with whatever it connected or disconnected.
    if (controls_.ConnectDevices) controls_.ConnectDevices();
    UpdateDeviceStatus(false);
  });
  SetParameters1 = item(MenuKeyer, "SetParameters1", "Set Parameters", &TKeyerMenus::ShowKeyerParameters);
  UseInternalKeyerOfLeftRadio1 = Named(MenuKeyer->addAction("Use Internal Keyer Of Left Radio"), "UseInternalKeyerOfLeftRadio1");
  UseInternalKeyerOfRightRadio1 =
      Named(MenuKeyer->addAction("Use Internal Keyer Of Right Radio"), "UseInternalKeyerOfRightRadio1");
  for (int side = 1; side <= 2; ++side) {
    QAction* use = side == 1 ? UseInternalKeyerOfLeftRadio1 : UseInternalKeyerOfRightRadio1;
    use->setCheckable(true);
    // The side is captured by value, as the loop variable is gone by the time the item is clicked.
    connect(use, &QAction::triggered, this, [this, side] { UseInternalKeyerClick(side); });
  }
  SetRadioInternalKeyerParms1 = item(MenuKeyer, "SetRadioInternalKeyerParms1", "Set Radio Internal Keyer Parameters",
                                     &TKeyerMenus::SetRadioInternalKeyerParms1Click);
  MenuKeyer->addSeparator();
  // The hook adds its items at the current end of the menu, so this call has to stay between the
  // two separators.
  if (controls_.AddMessageItems) controls_.AddMessageItems(MenuKeyer);
  MenuKeyer->addSeparator();
  run(MenuKeyer, "SendPreviousMsgLeftRadio1", "Send Previous Msg Left Radio", CmdSendPrevMsgLeftRadio);
  run(MenuKeyer, "SendPreviousMsgRightRadio1", "Send Previous Msg Right Radio", CmdSendPrevMsgRightRadio);
  run(MenuKeyer, "SendPreviousMsgLoggingRadio1", "Send Previous Msg Logging Radio", CmdSendPrevMsgLoggingRadio);
  run(MenuKeyer, "SendPreviousMsgNonLoggingRadio1", "Send Previous Msg Non-Logging Radio",
      CmdSendPrevMsgNonLoggingRadio);
  MenuKeyer->addSeparator();
  run(MenuKeyer, "IncrementSpeed1", "Increment Speed", CmdIncrementSpeed);
  run(MenuKeyer, "DecrementSpeed1", "Decrement Speed", CmdDecrementSpeed);
  run(MenuKeyer, "ToggleMaxMinSpeed1", "Toggle Max/Min Speed", CmdToggleMaxMinSpeed);
  run(MenuKeyer, "TogglePresetMinSpeed1", "Toggle Preset/Min Speed", CmdTogglePresetMinSpeed);
  run(MenuKeyer, "TogglePresetMaxSpeed1", "Toggle Preset/Max Speed", CmdTogglePresetMaxSpeed);
  MenuKeyer->addSeparator();
  Converse1 = item(MenuKeyer, "Converse1", "Converse", &TKeyerMenus::Converse1Click);
  ToggletoAlternateKeyer1 =
      item(MenuKeyer, "ToggletoAlternateKeyer1", "Toggle to Alternate Keyer", &TKeyerMenus::ToggletoAlternateKeyer1Click);
  SendCallWhileEntering1 = item(MenuKeyer, "SendCallWhileEntering1", "Send Call While Entering",
                                &TKeyerMenus::SendCallWhileEntering1Click, true);
  // The sent number's leading zeros ("007", or "TT7" with cut numbers) for every expansion.
  SendLeadingZerosonSequenceNumbers1 =
      item(MenuKeyer, "SendLeadingZerosonSequenceNumbers1", "Send Leading Zeros on Sequence Numbers", nullptr, true);
  // toggled also fires when code changes the check, so a restored choice reaches the engine just
  // as a click does. The engine is asked for on each change because there may be none; in that
  // case only the check changes.
  connect(SendLeadingZerosonSequenceNumbers1, &QAction::toggled, this, [this](bool on) {
    if (TMessageEngine* engine = controls_.Messages ? controls_.Messages() : nullptr) engine->LeadingZeros = on;
  });
  // Enter in an empty entry line sends the CQ message instead of "?"; kept in the main restart file.
  SendCQWithEnterKey1 = item(MenuKeyer, "SendCQWithEnterKey1", "Send CQ With Enter Key", nullptr, true);
  // triggered fires for the operator's click only, so the setChecked calls that show the stored
  // choice do not write it back.
  connect(SendCQWithEnterKey1, &QAction::triggered, this, [](bool on) {
    if (TovraClientApp != nullptr) TovraClientApp->SendCqWithEnter = on;
  });
  SetCQTQRZSchedule1 = item(MenuKeyer, "SetCQTQRZSchedule1", "Set CQT/QRZ Schedule", &TKeyerMenus::SetCQTQRZSchedule1Click);
  SetOneByOneOperatorID1 = Named(MenuKeyer->addAction("Set One By One Operator ID"), "SetOneByOneOperatorID1");
  connect(SetOneByOneOperatorID1, &QAction::triggered, this, [this] {
    // False skips the attempt to start from stored settings, so the item always leads to the
    // dialog.
    SetupPeriodicID(false);
  });
  MenuKeyer->addSeparator();
  SendGreetings1 = item(MenuKeyer, "SendGreetings1", "Enable Greetings", &TKeyerMenus::SendGreetings1Click, true);
  ClearOpsSentGreeetings1 = Named(MenuKeyer->addAction("Clear Ops Sent Greeetings"), "ClearOpsSentGreeetings1");
  connect(ClearOpsSentGreeetings1, &QAction::triggered, this, [this] {
    if (TovraClientApp == nullptr) return;
    TovraClientApp->ClearSentGreetings();
    // Every known operator can be greeted by name again; the status bar says so.
    if (controls_.ShowStatus) controls_.ShowStatus(2, "Greetings: every operator can be greeted again");
  });
  // Runs each time the menu opens, before an item is chosen.
  connect(MenuKeyer, &QMenu::aboutToShow, this, [this] { MenuKeyerClick(); });

  VoiceKeyer1 = NewNamed<QMenu>(bar, "VoiceKeyer1", "Voice Keyer");
  bar->insertMenu(before, VoiceKeyer1);
  // The form keeps this menu off the menu bar; its items still act through their keys and commands.
  VoiceKeyer1->menuAction()->setVisible(false);
  OpenClose1 = item(VoiceKeyer1, "OpenClose1", "Open/Close", &TKeyerMenus::OpenClose1Click);
  UseInternalVoiceKeyerofLeftRadio1 =
      Named(VoiceKeyer1->addAction("Use Internal Voice Keyer Of Left Radio"), "UseInternalVoiceKeyerofLeftRadio1");
  UseInternalVoiceKeyerofRightRadio1 =
      Named(VoiceKeyer1->addAction("Use Internal Voice Keyer of Right Radio"), "UseInternalVoiceKeyerofRightRadio1");
  for (int side = 1; side <= 2; ++side) {
    QAction* use = side == 1 ? UseInternalVoiceKeyerofLeftRadio1 : UseInternalVoiceKeyerofRightRadio1;
    use->setCheckable(true);
    connect(use, &QAction::triggered, this, [this, side] { UseInternalVoiceKeyerClick(side); });
  }
  item(VoiceKeyer1, "ChainingTestLeftRadio1", "Chaining Test Left Radio", &TKeyerMenus::ChainingTestLeftRadio1Click);
  connect(VoiceKeyer1, &QMenu::aboutToShow, this, [this] { UpdateVoiceKeyerMenu(); });

  MenuRecorder = NewNamed<QMenu>(bar, "MenuRecorder", "Recorders");
  bar->insertMenu(before, MenuRecorder);
  AudioRecorder1 = item(MenuRecorder, "AudioRecorder1", "QSO Audio Recorder", &TKeyerMenus::AudioRecorder1Click);
  QSOAudioPlayback1 = item(MenuRecorder, "QSOAudioPlayback1", "QSO Audio Playback", nullptr);
  // Opening the Recorders menu, too, ends manual tracking.
  connect(MenuRecorder, &QMenu::aboutToShow, this, [this] { MenuKeyerClick(); });

  // The items start with the application's restored choices. setChecked does not fire triggered,
  // so the handlers that open parameter dialogs stay quiet here.
  if (TTovraClientApp* core = TovraClientApp) {
    UseInternalKeyerOfLeftRadio1->setChecked(core->UseLeftRadioKeyer);
    UseInternalKeyerOfRightRadio1->setChecked(core->UseRightRadioKeyer);
    UseInternalVoiceKeyerofLeftRadio1->setChecked(core->UseLeftRadioVoiceKeyer);
    UseInternalVoiceKeyerofRightRadio1->setChecked(core->UseRightRadioVoiceKeyer);
    SetRadioInternalKeyerParms1->setEnabled(core->UseLeftRadioKeyer || core->UseRightRadioKeyer);
    SendGreetings1->setChecked(core->AreGreetingsEnabled());
    SendCallWhileEntering1->setChecked(core->SendCallWhileEntering);
    SendCQWithEnterKey1->setChecked(core->SendCqWithEnter);
  }
}

// Looks at the checks of the two items and not at the application's flags. Code that changes a
// flag has to bring the check in line before it relies on this answer.
bool TKeyerMenus::AnyInternalKeyer() const {
  return UseInternalKeyerOfLeftRadio1->isChecked() || UseInternalKeyerOfRightRadio1->isChecked();
}

void TKeyerMenus::UpdateDeviceStatus(bool statusTexts) {
  if (controls_.Panels != nullptr) controls_.Panels->UpdateDeviceStatus(statusTexts);
}

// ---- the menus' state

void TKeyerMenus::UpdateKeyerMenus() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  // Switching to the other keyer needs both sides connected, while the speed and parameter items
  // need just one.
  const bool left = core->IsKeyerConnected(1), right = core->IsKeyerConnected(2);
  ToggletoAlternateKeyer1->setEnabled(left && right);
  const bool any = left || right;
  // The speed items are not kept as members, so they are found by object name. The names must
  // match those given in Build; one that is not found is passed over.
  for (const char* name : {"SetParameters1", "IncrementSpeed1", "DecrementSpeed1"})
    if (auto* item = MenuKeyer->findChild<QAction*>(name)) item->setEnabled(any);
  // The logging keyer is asked only when some keyer is connected. Converse and Send Call While
  // Entering send character by character, so they depend on this answer.
  const bool append = any && core->LoggingKeyerSupportsAppendChar();
  Converse1->setEnabled(append);
  SendCallWhileEntering1->setEnabled(append);
  // A radio that keys Morse itself offers its keyer; a side without one loses the choice, except the
  // first time, when the restored choice waits for a radio not connected yet. A connected radio that
  // cannot send Morse text, or one whose frequency is typed by hand, never keeps it.
  bool internal = false;
  bool cleared = false;
  for (int side = 1; side <= 2; ++side) {
    QAction* item = side == 1 ? UseInternalKeyerOfLeftRadio1 : UseInternalKeyerOfRightRadio1;
    // A reference, so clearing use below changes the application's own flag and not a copy.
    bool& use = side == 1 ? core->UseLeftRadioKeyer : core->UseRightRadioKeyer;
    const bool byHand = RadioSideTrackedByHand(side);
    // A radio followed by hand counts as connected here but never as having a keyer, so its choice
    // is cleared even on the first pass.
    const bool connected = core->IsRadioConnected(side) || byHand;
    const bool has = connected && !byHand && core->RadioPair->HasKeyerSpeed(side) &&
                     core->RadioPair->HasMorseKeyer(side);
    // With setUp_ still true and the radio not connected, a restored choice survives: has is
    // false, but so is the bracket. On the next pass setUp_ is false, the bracket is true and the
    // choice goes, unless the radio has connected with a keyer by then.
    if (!has && (!setUp_ || connected) && use) {
      use = false;
      cleared = true;
    }
    // On the first pass an item can be checked and disabled at once, which shows a choice that
    // still waits for its radio.
    item->setEnabled(has);
    item->setChecked(use);
    internal = internal || has;
  }
  // The parameters of a radio's own keyer open while that keyer is in use, as the two items' clicks keep it.
  SetRadioInternalKeyerParms1->setEnabled(AnyInternalKeyer());
  // A radio's keyer given up shows on the panels at once.
  if (cleared) UpdateDeviceStatus(false);
  // Overrides the state set from append above: a radio with its own Morse keyer also makes the
  // item available, even if that keyer is not the one chosen.
  if (internal) SendCallWhileEntering1->setEnabled(true);
  SendGreetings1->setChecked(core->AreGreetingsEnabled());
  SendCQWithEnterKey1->setChecked(core->SendCqWithEnter);
  // The operator's choice stands in the check even while no keyer can take it; the entry logic keeps it.
  SendCallWhileEntering1->setChecked(core->SendCallWhileEntering);
  if (controls_.SendCallWhileEnteringChanged) controls_.SendCallWhileEnteringChanged(core->SendCallWhileEntering);
  // This item belongs to another menu, so it is looked up by name in the whole window and skipped
  // when it is not there.
  if (auto* partial = controls_.Window->findChild<QAction*>("UsePartialCallCorrection1"))
    partial->setChecked(core->UsePartialCallCorrection);
  // Ends the first pass only when the method got this far; a call made without the application
  // returns earlier and leaves the restored choices protected.
  setUp_ = false;
}

// A keyer connected on a side takes that side away from the radio's internal keyer. setChecked
// does not fire triggered, so the application is told directly as well.
void TKeyerMenus::KeyerConnected(int side) {
  if (TovraClientApp != nullptr) TovraClientApp->SetUseRadioKeyer(side, false);
  (side == 1 ? UseInternalKeyerOfLeftRadio1 : UseInternalKeyerOfRightRadio1)->setChecked(false);
  // Has to follow the setChecked above, because AnyInternalKeyer reads the checks.
  SetRadioInternalKeyerParms1->setEnabled(AnyInternalKeyer());
  UpdateDeviceStatus(false);
  if (controls_.Panels != nullptr) controls_.Panels->ShowKeyerAndRadioStatus();
}

void TKeyerMenus::UpdateVoiceKeyerMenu() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  // The first call after start-up keeps the restored choices of radios not connected yet.
  const bool first = !VoiceKeyer1->property("updated").toBool();
  VoiceKeyer1->setProperty("updated", true);
  for (int side = 1; side <= 2; ++side) {
    QAction* item = side == 1 ? UseInternalVoiceKeyerofLeftRadio1 : UseInternalVoiceKeyerofRightRadio1;
    const bool supports = core->IsRadioConnected(side) && core->RadioPair->SupportsVoiceKeyer(side);
    bool& flag = side == 1 ? core->UseLeftRadioVoiceKeyer : core->UseRightRadioVoiceKeyer;
    // From the second call on, a side whose radio is not connected or has no voice keyer loses the
    // choice for good; it does not come back when the radio does.
    if (!supports && !first) flag = false;
    item->setEnabled(supports);
    item->setChecked(flag);
  }
}

// ---- the keyer status popup

void TKeyerMenus::SendQRL1Click(QAction* item) {
  TTovraClientApp* core = TovraClientApp;
  // The popup belongs to one side's panel, and that side directs the texts and the speed limits
  // below. Without panels there is no side and nothing is done.
  const int side = controls_.Panels != nullptr ? controls_.Panels->PopupSide() : -1;
  if (core == nullptr || item == nullptr || side < 0) return;
  // One handler serves the whole popup and tells its items apart by caption, so rewording a
  // caption means changing the test here as well.
  const std::string caption = FromQString(item->text());
  auto has = [&caption](const char* part) { return caption.find(part) != std::string::npos; };
  if (has("QRL")) {
    core->SendKeyerTextOn(side, "QRL?", false);
  } else if (has("Test")) {
    core->SendKeyerTextOn(side, "VVV", true);
  } else if (SameText(caption, "Send CQ")) {
    CmdSendCQ();
  } else if (SameText(caption, "Send Tovra")) {
    if (controls_.SendTovra) controls_.SendTovra(core->GetLoggingRadio() == 2 ? 2 : 1);
  } else if (SameText(caption, "Send SP")) {
    // The whole caption is compared. A search for part of it, as for QRL and Test, would take
    // "Send SPX" for "Send SP" and never reach the next branch.
    CmdSendSP();
  } else if (SameText(caption, "Send SPX")) {
    CmdSendSPX();
  }
  // A second, separate chain: a caption that matched above still passes through it and ends in the
  // last branch, which clears the mark. The panels are therefore refreshed for the four speed
  // items only. Minimum and maximum act on the popup's side, while the increment and decrement
  // commands are given no side.
  bool speedChanged = true;
  if (has("Increment"))
    CmdIncrementSpeed();
  else if (has("Decrement"))
    CmdDecrementSpeed();
  else if (has("Minimum"))
    core->SetKeyerToMinSpeed(side);
  else if (has("Maximum"))
    core->SetKeyerToMaxSpeed(side);
  else
    speedChanged = false;
  if (speedChanged) UpdateDeviceStatus(false);
  if (has("Set Parameters")) {
    // The checks decide which dialog opens: the radio's parameters as soon as one side uses a
    // radio's keyer, otherwise those of the external keyers.
    if (AnyInternalKeyer())
      ShowRadioKeyerParameters();
    else
      ShowKeyerParameters();
  }
  if (has("Port Info")) {
    if (UseInternalKeyerOfLeftRadio1->isChecked()) {
      ShowMessage("Using keyer internal to radio");
    } else {
      // The array starts zeroed, so a call that writes nothing leaves an empty text behind the
      // caption. The length given is one less than the size because TKeyerLib::GetPortInfo puts
      // its terminator at buffer[length].
      char buffer[64] = {};
      core->GetKeyerPortInfo(side, buffer, 63);
      ShowMessage(std::string("Keyer connected to: ") + buffer);
    }
  }
}

// ---- keyer parameter dialogs

void TKeyerMenus::ShowKeyerParameters() {
  TTovraClientApp* core = TovraClientApp;
  TfmKeyerParms* dialog = fmKeyerParms;
  if (core == nullptr || dialog == nullptr) return;
  if (controls_.CenterForm) controls_.CenterForm(dialog);
  dialog->ebConverse->clear();
  // Cleared here because Converse1Click opens this same dialog with it set.
  dialog->ConverseFocus = false;
  for (int side = 1; side <= 2; ++side) {
    // Sides count from 1 and the array from 0. The dialog gets its values before it is shown; the
    // controls are read back only after ShowModal has returned.
    TKeyerSideValues& v = dialog->Values[side - 1];
    v.MinSpeed = core->GetKeyerMinSpeed(side);
    v.MaxSpeed = core->GetKeyerMaxSpeed(side);
    v.SpeedStep = core->GetKeyerSpeedStep(side);
    v.MinWeight = core->GetKeyerMinWeight(side);
    v.MaxWeight = core->GetKeyerMaxWeight(side);
    v.WeightStep = core->GetKeyerWeightStep(side);
    v.Connected = core->IsKeyerConnected(side);
    v.AutoCQ = core->IsKeyerAutoCQOn(side);
    v.AutoCQDelayMs = core->GetKeyerAutoCQDelay(side);
    v.ResumeQso = core->GetKeyerResumeAfterQso(side);
    v.ResumeCtyChg = core->GetKeyerResumeAfterCountyChange(side);
  }
  dialog->ckbEnableGreetings->setChecked(core->AreGreetingsEnabled());
  char file[TTovraClientApp::MaxPath + 1] = {};
  core->GetGreetingsFile(file);
  // The file name is offered only while the file exists. The field's text goes back to the
  // application below, so a name that was not shown is replaced by whatever the field holds on
  // closing.
  dialog->ebGreetingsFile->setText(file[0] != '\0' && FileExists(file) ? ToQString(file) : QString());
  if (controls_.CenterForm) controls_.CenterForm(dialog);
  dialog->ShowModal();

  for (int side : {2, 1}) {
    // Only a side the dialog marks as valid is read back; the other keeps all its settings.
    if (!(side == 2 ? dialog->RightValid : dialog->LeftValid)) continue;
    const bool right = side == 2;
    const TKeyerSideControls& c = right ? dialog->Right : dialog->Left;
    // In this block an empty list stores 0, except for the begin character, where the
    // application's present value is passed in and so kept.
    core->SetKeyerMaxSpeed(side, ListNumber(right ? dialog->cbRKeyMaxSpeed : dialog->cbLKeyMaxSpeed, 0));
    core->SetKeyerMinSpeed(side, ListNumber(right ? dialog->cbRKeyMinSpeed : dialog->cbLKeyMinSpeed, 0));
    core->SetKeyerSpeedStep(side, ListNumber(right ? dialog->cbRKeySpeedInc : dialog->cbLKeySpeedInc, 0));
    core->SetKeyerMaxWeight(side, ListNumber(right ? dialog->cbRKeyMaxWt : dialog->cbLKeyMaxWt, 0));
    core->SetKeyerMinWeight(side, ListNumber(right ? dialog->cbRKeyMinWt : dialog->cbLKeyMinWt, 0));
    core->SetKeyerWeightStep(side, ListNumber(right ? dialog->cbRKeyWtInc : dialog->cbLKeyWtInc, 0));
    core->SetSendCallBeginChar(side, ListNumber(c.Begin, core->GetSendCallBeginChar(side)));
    (right ? core->RightKeyerUseDbTrigger : core->LeftKeyerUseDbTrigger) = c.DatabaseTrigger->isChecked();
    TKeyerPanels::FillSpeedBox(controls_.Speed[side - 1]);
    core->SetKeyerAutoCQ(side, c.AutoCQ->isChecked());
    core->SetKeyerResumeAfterQso(side, c.ResumeQso->isChecked());
    core->SetKeyerResumeAfterCountyChange(side, c.ResumeCtyChg->isChecked());
    // The list holds seconds, while the dialog was filled with milliseconds. atof keeps a
    // fraction, so "2.5" is passed on as 2.5 seconds. With nothing selected the old delay stays.
    if (c.AutoCQDelay->currentIndex() >= 0)
      core->SetKeyerAutoCQDelaySeconds(side, static_cast<float>(std::atof(FromQString(c.AutoCQDelay->currentText()).c_str())));
    // A repeating driver is handed its texts and delay when the CQ starts, so a running auto CQ
    // would go on with the old ones.
    core->StopAutoCQ();
  }
  // Outside the loop, so the greeting settings are taken over whichever sides were valid. The file
  // name is set before LoadGreetingsFile is called further down.
  core->SetGreetingsFile(FromQString(dialog->ebGreetingsFile->text()));
  core->SetGreetingsEnabled(dialog->ckbEnableGreetings->isChecked());
  SendGreetings1->setChecked(dialog->ckbEnableGreetings->isChecked());
  if (SendGreetings1->isChecked()) core->LoadGreetingsFile();
  UpdateDeviceStatus(true);
}

void TKeyerMenus::ShowRadioKeyerParameters() {
  TTovraClientApp* core = TovraClientApp;
  TfmRadioKeyerParms* dialog = fmRadioKeyerParms;
  if (core == nullptr || dialog == nullptr) return;
  for (int side = 1; side <= 2; ++side) {
    TfmRadioKeyerParms::TValues& v = dialog->Values[side - 1];
    // Taken from the menu check, so a handler that opens this dialog has to have the check right
    // beforehand.
    v.Enabled = (side == 1 ? UseInternalKeyerOfLeftRadio1 : UseInternalKeyerOfRightRadio1)->isChecked();
    // The auto CQ values come from the radio pair here, whereas ShowKeyerParameters gets them from
    // the application's keyer side. The two dialogs therefore edit separate settings, apart from
    // the begin character and the database trigger, which both store in the application.
    v.AutoCQ = core->RadioPair->IsAutoCQOn(side);
    v.AutoCQDelayMs = core->RadioPair->GetAutoCQDelay(side);
    v.ResumeQso = core->RadioPair->IsResumeAutoCQOnQso(side);
    v.ResumeCtyChg = core->RadioPair->IsResumeAutoCQOnCountyChange(side);
  }
  if (controls_.CenterForm) controls_.CenterForm(dialog);
  dialog->ShowModal();
  for (int side = 1; side <= 2; ++side) {
    // Each side has its own mark, so one side can be applied while the other stays as it was.
    if (!(side == 1 ? dialog->LeftApplied : dialog->RightApplied)) continue;
    const TKeyerSideControls& c = side == 1 ? dialog->Left : dialog->Right;
    core->RadioPair->SetAutoCQ(side, c.AutoCQ->isChecked());
    core->RadioPair->SetResumeAutoCQOnQso(side, c.ResumeQso->isChecked());
    core->RadioPair->SetResumeAutoCQOnCountyChange(side, c.ResumeCtyChg->isChecked());
    core->SetSendCallBeginChar(side, ListNumber(c.Begin, core->GetSendCallBeginChar(side)));
    (side == 1 ? core->LeftKeyerUseDbTrigger : core->RightKeyerUseDbTrigger) = c.DatabaseTrigger->isChecked();
    // The present step is the fallback, so an empty list changes nothing.
    core->SetRadioKeyerSpeedStep(side, ListNumber(side == 1 ? dialog->cbLeftSpeedStep : dialog->cbRightSpeedStep,
                                                  core->GetRadioKeyerSpeedStep(side)));
    if (c.AutoCQDelay->currentIndex() >= 0)
      core->RadioPair->SetAutoCQDelaySeconds(side, std::atof(FromQString(c.AutoCQDelay->currentText()).c_str()));
    // Comes from the dialog's own array and not from a control, so it has no empty-selection case.
    core->RadioPair->SetCallExchangeDelay(side, dialog->CallExchangeDelay[side - 1]);
    // Stops the radio's auto CQ, where ShowKeyerParameters stops the keyer's.
    core->StopRadioAutoCQ();
  }
  UpdateDeviceStatus(true);
}

// ---- Keyer and Voice Keyer menus

void TKeyerMenus::Converse1Click() {
  TTovraClientApp* core = TovraClientApp;
  TfmKeyerParms* dialog = fmKeyerParms;
  if (core == nullptr || dialog == nullptr) return;
  const int active = core->GetActiveKeyer();
  // Only 1 and 2 name a keyer; TKeyerPair, for one, starts with 0 as its active side. Without this
  // test any other value would select the right keyer's button below.
  if (active != 1 && active != 2) {
    ShowMessage("No keyer is instantiated -- use Keyer/Connect menu");
    return;
  }
  dialog->ebConverse->setEnabled(true);
  QRadioButton* button = active == 1 ? dialog->rbLeftKeyer : dialog->rbRightKeyer;
  // The button is enabled first, so the operator sees the active keyer as a live choice even if
  // the dialog had it disabled.
  button->setEnabled(true);
  button->setChecked(true);
  dialog->CenterOnMainWindow();
  dialog->ebConverse->clear();
  // Has to be set before ShowModal, which returns only when the dialog closes. It is cleared again
  // afterwards so that the mark does not outlast this use. Unlike ShowKeyerParameters, nothing is
  // read back here, so this way of opening the dialog applies no parameters.
  dialog->ConverseFocus = true;
  if (controls_.CenterForm) controls_.CenterForm(dialog);
  dialog->ShowModal();
  dialog->ConverseFocus = false;
}

void TKeyerMenus::ToggletoAlternateKeyer1Click() {
  if (TovraClientApp == nullptr) return;
  // ToggleActiveKeyer does the switch and reports whether it happened, so the panels are redrawn
  // only after a real change.
  if (TovraClientApp->ToggleActiveKeyer()) {
    if (controls_.Panels != nullptr) controls_.Panels->ShowKeyerAndRadioStatus();
  } else {
    ShowMessage("Alternate keyer not connected - toggle ignored");
  }
}

// Both the Keyer and the Recorders menu call this when they open, so work added here would run for
// both.
void TKeyerMenus::MenuKeyerClick() {
  if (controls_.EndManualTracking) controls_.EndManualTracking();
}

void TKeyerMenus::SendCallWhileEntering1Click() {
  // Qt has already flipped the check when triggered arrives, so this is the new state.
  const bool on = SendCallWhileEntering1->isChecked();
  if (TovraClientApp != nullptr) TovraClientApp->SendCallWhileEntering = on;
  if (controls_.SendCallWhileEnteringChanged) controls_.SendCallWhileEnteringChanged(on);
  // Switching off ends here. Switching on goes on to the parameter dialog, since both dialogs hold
  // the begin character and the database trigger of each side.
  if (!on) return;
  if (AnyInternalKeyer())
    ShowRadioKeyerParameters();
  else
    ShowKeyerParameters();
}

void TKeyerMenus::UseInternalKeyerClick(int side) {
  QAction* item = side == 1 ? UseInternalKeyerOfLeftRadio1 : UseInternalKeyerOfRightRadio1;
  if (TovraClientApp != nullptr) TovraClientApp->SetUseRadioKeyer(side, item->isChecked());
  // Follows the click at once: giving up the last internal keyer disables the parameter item, and
  // choosing the first enables it. The dialog below opens only when the choice is switched on.
  SetRadioInternalKeyerParms1->setEnabled(AnyInternalKeyer());
  if (item->isChecked()) ShowRadioKeyerParameters();
}

void TKeyerMenus::SetRadioInternalKeyerParms1Click() {
  // Tests again although the item is normally disabled in this case, so a call made without the
  // menu opens no dialog either.
  if (AnyInternalKeyer())
    ShowRadioKeyerParameters();
}

void TKeyerMenus::UseInternalVoiceKeyerClick(int side) {
  QAction* item = side == 1 ? UseInternalVoiceKeyerofLeftRadio1 : UseInternalVoiceKeyerofRightRadio1;
  // The voice keyer has no parameter dialog, so the choice is only passed on. UpdateVoiceKeyerMenu
  // may take it back the next time the menu opens.
  if (TovraClientApp != nullptr) TovraClientApp->SetUseRadioVoiceKeyer(side, item->isChecked());
}

void TKeyerMenus::ChainingTestLeftRadio1Click() {
  MessageDlg(CutText(std::string("This test should send the CQ message ") + "followed immediately by the CTY1 message", 100),
             "Test Information", mbOK, mrOk, mtInformation);
  // Both message names go in a single call, separated by a comma, because the test is about how
  // one follows the other. The side is fixed at 1, the left radio.
  if (TovraClientApp != nullptr) TovraClientApp->PlayRadioVoiceMessage(1, "SendCQ,SendCTY1");
}

void TKeyerMenus::SendGreetings1Click() {
  // The application is told first because ShowKeyerParameters fills its greetings check from there
  // and stores the dialog's check on closing; the other order would show and keep the old state.
  if (TovraClientApp != nullptr) TovraClientApp->SetGreetingsEnabled(SendGreetings1->isChecked());
  if (SendGreetings1->isChecked()) ShowKeyerParameters();
}

void TKeyerMenus::OpenClose1Click() {
  if (controls_.ShowPortsDialog) controls_.ShowPortsDialog();
  UpdateDeviceStatus(false);
  if (TovraClientApp == nullptr) return;
  // Logging radio 1 has the first entry line, and any other answer takes the second. The focus
  // moves only to a line that is enabled and visible, so after the ports dialog the operator can
  // go on typing there.
  QLineEdit* entry = controls_.Entry[TovraClientApp->GetLoggingRadio() == 1 ? 0 : 1];
  if (entry != nullptr && entry->isEnabled() && entry->isVisible()) entry->setFocus();
}

void TKeyerMenus::AudioRecorder1Click() {
  if (fmAudioRecorder == nullptr) return;
  fmAudioRecorder->ShowModal();
  // Applied is read after the dialog has closed, so leaving it without applying writes no line.
  if (fmAudioRecorder->Applied) WriteDiagnostic("DEBUG:Audio recorder enabled");
}

// ---- CQT/QRZ schedule

void TKeyerMenus::SetCQTQRZSchedule1Click() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || fmCQTQRZSchedule == nullptr) return;
  // The values are matched by position, so they must stay in the order in which
  // TQrzScheduleSettings declares its fields.
  TQrzScheduleSettings s{core->WantsAutoQrz, core->InitQrzRate, core->TerminateQrzRate, core->MaxQsoUsingQrz,
                         core->MaxMinsUsingQrz};
  s = fmCQTQRZSchedule->Edit(s);
  // Edit's result is kept in s only, so a dialog closed without applying leaves the application's
  // schedule as it was.
  if (!fmCQTQRZSchedule->Applied) return;
  core->WantsAutoQrz = s.Enabled;
  core->InitQrzRate = s.InitiateRate;
  core->TerminateQrzRate = s.TerminateRate;
  core->MaxQsoUsingQrz = s.MaxQrzEndings;
  core->MaxMinsUsingQrz = s.MaxMinutes;
}

// ---- periodic identification

void TKeyerMenus::SetupPeriodicID(bool tryStored) {
  TMessageEngine* messages = controls_.Messages ? controls_.Messages() : nullptr;
  if (messages == nullptr) return;
  TMessageEngine& engine = *messages;
  // With tryStored set, settings that can start the identification by themselves end the matter
  // here without a dialog; otherwise the operator is asked.
  if (tryStored && engine.StartPeriodicIDFromSettings()) return;
  TfmSetIDParameters dialog(controls_.Window);
  dialog.Show(engine.Id.Settings);
  if (controls_.CenterForm) controls_.CenterForm(&dialog);
  dialog.ShowModal();
  if (!dialog.Applied) return;
  // The present minutes are passed in before the assignment replaces the settings they come from.
  engine.Id.Settings = dialog.Settings(engine.Id.Settings.Minutes);
  // A reference to the engine's own settings, so the hooks and the application below all receive
  // the values just applied.
  const TPeriodicIdSettings& s = engine.Id.Settings;
  if (controls_.PeriodicIdApplied) controls_.PeriodicIdApplied(s);
  if (engine.Window.ShowIdStatus) engine.Window.ShowIdStatus(engine.Id.StatusText(s.Enabled));
  if (TTovraClientApp* core = TovraClientApp) {
    // The application gets its own copy of the four values, field by field; a setting added to the
    // dialog needs a line here to reach it.
    core->OneByOneEnabled = s.Enabled;
    core->OneByOneAuto = s.Automatic;
    core->OneByOneMinutes = s.Minutes;
    core->OneByOneMessage = s.Message;
  }
}

void TKeyerMenus::ShowIDNotice() {
  // Only one notice exists at a time: a call made while one is open does nothing, and the callback
  // below clears the pointer to allow the next.
  if (fmOneByOneIDNotice != nullptr) return;
  auto* notice = new TfmOneByOneIDNotice([this] {
    if (TMessageEngine* messages = controls_.Messages ? controls_.Messages() : nullptr) messages->ConfirmIdNotice();
    // The callback is run by the notice itself, so deleting it on the spot would destroy an object
    // still in use. deleteLater waits until control is back in the event loop.
    if (fmOneByOneIDNotice != nullptr) fmOneByOneIDNotice->deleteLater();
    fmOneByOneIDNotice = nullptr;
  });
  // Stored before the notice is shown, so that a second call or an early confirmation already
  // finds it.
  fmOneByOneIDNotice = notice;
  notice->show();
}

// TfmTovraClientMain: the keyer side of the main window: the keyer and voice keyer menus, the keyer
// status panels (`KeyerPanels`, client/keyer/Keyerpanels.h) with the popup's items, the keyer parameter
// dialogs, the CQT/QRZ schedule, the 1x1 identification dialogs and the audio recorder.
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <cstdlib>

#include "client/commands/Assigncmd.h"
#include "client/commands/Commandactions.h"
#include "client/commands/Keyassignfiles.h"
#include "client/core/Appunit.h"
#include "client/keyer/Keyerlib.h"
#include "client/core/Coretext.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/Tovraclientmain_threads.h"
#include "client/keyer/Keyercommands.h"
#include "client/keyer/Keyerpanels.h"
#include "client/keyer/Messageengine.h"
#include "client/keyer/Setidparameters.h"
#include "client/radio/Radiolib.h"
#include "client/radio/Radiostrip.h"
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

int ListNumber(const QComboBox* list, int kept) {
  return list->currentIndex() < 0 ? kept : std::atoi(FromQString(list->currentText()).c_str());
}

}  // namespace

// ---- the speed displays after a change the window makes

namespace {
void RefreshSpeeds() {
  if (fmTovraClientMain != nullptr) fmTovraClientMain->UpdateDeviceStatus(false);
}
}  // namespace

// ---- creation

void TfmTovraClientMain::CreateKeyerControls() {
  // The radio area under the entry lines: a side's radio status, RIT/XIT and keyer status one above the
  // other. The radio side may have made its panels already; the keyer side adds what is missing.
  QWidget* column = pnQSO->parentWidget();
  auto* radio = FindOrMake<QWidget>(this, column, "pnRadio");
  auto* row = qobject_cast<QHBoxLayout*>(radio->layout());
  if (row == nullptr && radio->layout() == nullptr) {
    row = new QHBoxLayout(radio);
    row->setContentsMargins(0, 0, 0, 0);
  }
  for (int side = 1; side <= 2; ++side) {
    const bool left = side == 1;
    auto* more = FindOrMake<QWidget>(this, radio, left ? "pnLeftMore" : "pnRightMore");
    if (more->layout() == nullptr) {
      auto* stack = new QVBoxLayout(more);
      stack->setContentsMargins(0, 0, 0, 0);
      stack->setSpacing(1);
    }
    if (row != nullptr && row->indexOf(more) < 0) row->addWidget(more);
    auto* stack = qobject_cast<QBoxLayout*>(more->layout());
    for (const char* name : {left ? "pnLeftRadioStatus" : "pnRightRadioStatus", left ? "pnLeftRitXit" : "pnRightRitXit"}) {
      if (findChild<QLabel*>(name) != nullptr) continue;
      auto* panel = NewNamed<QLabel>(more, name);
      panel->setAlignment(Qt::AlignCenter);
      panel->setFixedHeight(29);
      if (stack != nullptr) stack->addWidget(panel);
    }
  }
  if (auto* columnLayout = qobject_cast<QBoxLayout*>(column->layout()); columnLayout && columnLayout->indexOf(radio) < 0)
    columnLayout->addWidget(radio);
  BuildCenterPanelList();
  StackRightPanels();

  // The keyer status panels under the radio's, their popup and the speed boxes.
  KeyerPanels = new TKeyerPanels({.Window = this,
                                  .RadioArea = radio,
                                  .More = {findChild<QWidget*>("pnLeftMore"), findChild<QWidget*>("pnRightMore")},
                                  .Speed = {cbLeftSpeed, cbRightSpeed},
                                  .ShowAutoCqStatus = [this](const std::string& text) { ShowStatus(1, text); },
                                  .PopupChosen = [this](QAction* item) { SendQRL1Click(item); }});

  // The Keyer, Voice Keyer and Recorders menus stand before "Options".
  auto item = [this](QMenu* menu, const char* name, const char* caption, void (TfmTovraClientMain::*handler)(),
                     bool checkable = false) {
    QAction* action = Named(menu->addAction(caption), name);
    action->setCheckable(checkable);
    if (handler != nullptr) connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
  };
  auto run = [this](QMenu* menu, const char* name, const char* caption, void (*command)()) {
    QAction* action = Named(menu->addAction(caption), name);
    connect(action, &QAction::triggered, this, [command] { command(); });
    return action;
  };
  QAction* before = MenuOptions != nullptr ? MenuOptions->menuAction() : nullptr;
  MenuKeyer = NewNamed<QMenu>(MainMenu1, "MenuKeyer", "Keyer");
  MainMenu1->insertMenu(before, MenuKeyer);
  PortAssignments2 = Named(MenuKeyer->addAction("Connect/Disconnect"), "PortAssignments2");
  connect(PortAssignments2, &QAction::triggered, this, [this] {
    if (WizardActions.StartDevices)
      WizardActions.StartDevices();
    else
      ShowPortsDialog();
    UpdateDeviceStatus(false);
  });
  SetParameters1 = item(MenuKeyer, "SetParameters1", "Set Parameters", &TfmTovraClientMain::ShowKeyerParameters);
  UseInternalKeyerOfLeftRadio1 = item(MenuKeyer, "UseInternalKeyerOfLeftRadio1", "Use Internal Keyer Of Left Radio",
                                      &TfmTovraClientMain::UseInternalKeyerOfLeftRadio1Click, true);
  UseInternalKeyerOfRightRadio1 = item(MenuKeyer, "UseInternalKeyerOfRightRadio1", "Use Internal Keyer Of Right Radio",
                                       &TfmTovraClientMain::UseInternalKeyerOfRightRadio1Click, true);
  SetRadioInternalKeyerParms1 = item(MenuKeyer, "SetRadioInternalKeyerParms1", "Set Radio Internal Keyer Parameters",
                                     &TfmTovraClientMain::SetRadioInternalKeyerParms1Click);
  MenuKeyer->addSeparator();
  EditMessageTemplate1 = item(MenuKeyer, "EditMessageTemplate1", "Edit Message Template",
                              &TfmTovraClientMain::EditMessageTemplate1Click);
  LoadMessageTemplateFrom1 = item(MenuKeyer, "LoadMessageTemplateFrom1", "Load Message Template From",
                                  &TfmTovraClientMain::LoadMessageTemplateFrom1Click);
  SaveMessageTemplateAs1 = item(MenuKeyer, "SaveMessageTemplateAs1", "Save Message Template As",
                                &TfmTovraClientMain::SaveMessageTemplateAs1Click);
  LoadDefaultMessages1 = item(MenuKeyer, "LoadDefaultMessages1", "Load Default Messages",
                              &TfmTovraClientMain::LoadDefaultMessages1Click);
  AssignFunctionKeys1 = item(MenuKeyer, "AssignFunctionKeys1", "Assign Function Keys",
                             &TfmTovraClientMain::AssignFunctionKeys1Click);
  // The Options menu offers the same key assignment dialog.
  if (MenuOptions != nullptr) item(MenuOptions, "AssignCommands1", "Assign Function Keys", &TfmTovraClientMain::AssignCommands1Click);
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
  Converse1 = item(MenuKeyer, "Converse1", "Converse", &TfmTovraClientMain::Converse1Click);
  item(MenuKeyer, "ToggletoAlternateKeyer1", "Toggle to Alternate Keyer", &TfmTovraClientMain::ToggletoAlternateKeyer1Click);
  SendCallWhileEntering1 = item(MenuKeyer, "SendCallWhileEntering1", "Send Call While Entering",
                                &TfmTovraClientMain::SendCallWhileEntering1Click, true);
  // The sent number's leading zeros ("007", or "TT7" with cut numbers) for every expansion.
  SendLeadingZerosonSequenceNumbers1 =
      item(MenuKeyer, "SendLeadingZerosonSequenceNumbers1", "Send Leading Zeros on Sequence Numbers", nullptr, true);
  connect(SendLeadingZerosonSequenceNumbers1, &QAction::toggled, this, [this](bool on) {
    if (Messages) Messages->LeadingZeros = on;
  });
  // Enter in an empty entry line sends the CQ message instead of "?"; kept in the main restart file.
  SendCQWithEnterKey1 = item(MenuKeyer, "SendCQWithEnterKey1", "Send CQ With Enter Key", nullptr, true);
  connect(SendCQWithEnterKey1, &QAction::triggered, this, [](bool on) {
    if (TovraClientApp != nullptr) TovraClientApp->SendCqWithEnter = on;
  });
  SetCQTQRZSchedule1 = item(MenuKeyer, "SetCQTQRZSchedule1", "Set CQT/QRZ Schedule",
                            &TfmTovraClientMain::SetCQTQRZSchedule1Click);
  SetOneByOneOperatorID1 = item(MenuKeyer, "SetOneByOneOperatorID1", "Set One By One Operator ID",
                                &TfmTovraClientMain::SetOneByOneOperatorID1Click);
  MenuKeyer->addSeparator();
  SendGreetings1 = item(MenuKeyer, "SendGreetings1", "Enable Greetings", &TfmTovraClientMain::SendGreetings1Click, true);
  ClearOpsSentGreeetings1 = Named(MenuKeyer->addAction("Clear Ops Sent Greeetings"), "ClearOpsSentGreeetings1");
  connect(ClearOpsSentGreeetings1, &QAction::triggered, this, [this] {
    if (TovraClientApp == nullptr) return;
    TovraClientApp->ClearSentGreetings();
    // Every known operator can be greeted by name again; the status bar says so.
    ShowStatus(2, "Greetings: every operator can be greeted again");
  });
  connect(MenuKeyer, &QMenu::aboutToShow, this, [this] { MenuKeyerClick(); });

  VoiceKeyer1 = NewNamed<QMenu>(MainMenu1, "VoiceKeyer1", "Voice Keyer");
  MainMenu1->insertMenu(before, VoiceKeyer1);
  OpenClose1 = item(VoiceKeyer1, "OpenClose1", "Open/Close", &TfmTovraClientMain::OpenClose1Click);
  UseInternalVoiceKeyerofLeftRadio1 =
      item(VoiceKeyer1, "UseInternalVoiceKeyerofLeftRadio1", "Use Internal Voice Keyer Of Left Radio",
           &TfmTovraClientMain::UseInternalVoiceKeyerofLeftRadio1Click, true);
  UseInternalVoiceKeyerofRightRadio1 =
      item(VoiceKeyer1, "UseInternalVoiceKeyerofRightRadio1", "Use Internal Voice Keyer of Right Radio",
           &TfmTovraClientMain::UseInternalVoiceKeyerofRightRadio1Click, true);
  item(VoiceKeyer1, "ChainingTestLeftRadio1", "Chaining Test Left Radio", &TfmTovraClientMain::ChainingTestLeftRadio1Click);
  connect(VoiceKeyer1, &QMenu::aboutToShow, this, [this] { VoiceKeyer1Click(); });

  MenuRecorder = NewNamed<QMenu>(MainMenu1, "MenuRecorder", "Recorders");
  MainMenu1->insertMenu(before, MenuRecorder);
  AudioRecorder1 = item(MenuRecorder, "AudioRecorder1", "QSO Audio Recorder", &TfmTovraClientMain::AudioRecorder1Click);
  QSOAudioPlayback1 = item(MenuRecorder, "QSOAudioPlayback1", "QSO Audio Playback", nullptr);

  // The listeners' display work, through the window of the moment.
  TWindowThreadWork& work = ThreadWork();
  for (int side = 1; side <= 2; ++side)
    if (!work.KeyerStatus[side - 1])
      work.KeyerStatus[side - 1] = [side] {
        if (fmTovraClientMain != nullptr) fmTovraClientMain->UpdateSpeedDisplay(side);
      };

  if (TTovraClientApp* core = TovraClientApp) {
    core->KeyerHooks.ShowKeyerSpeed = [](int side, int speed) {
      if (TfmTovraClientMain* w = fmTovraClientMain) TKeyerPanels::SelectSpeed(side == 2 ? w->cbRightSpeed : w->cbLeftSpeed, speed);
    };
    UseInternalKeyerOfLeftRadio1->setChecked(core->UseLeftRadioKeyer);
    UseInternalKeyerOfRightRadio1->setChecked(core->UseRightRadioKeyer);
    UseInternalVoiceKeyerofLeftRadio1->setChecked(core->UseLeftRadioVoiceKeyer);
    UseInternalVoiceKeyerofRightRadio1->setChecked(core->UseRightRadioVoiceKeyer);
    SetRadioInternalKeyerParms1->setEnabled(core->UseLeftRadioKeyer || core->UseRightRadioKeyer);
    SendGreetings1->setChecked(core->AreGreetingsEnabled());
    SendCallWhileEntering1->setChecked(core->SendCallWhileEntering);
    SendCQWithEnterKey1->setChecked(core->SendCqWithEnter);
  }
  // The entry line's speed command: "L" the minimum, "H" the maximum, else the number; an empty
  // number keeps the speed.
  EntryWork.SetKeyerSpeed = [](int side, const std::string& speed) {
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
  WizardActions.SetKeyerParameters = [this] { ShowKeyerParameters(); };
}

// ---- displays

void TfmTovraClientMain::UpdateSpeedDisplay(int side) { KeyerPanels->UpdateSpeedDisplay(side); }
void TfmTovraClientMain::ShowKeyerAndRadioStatus() { KeyerPanels->ShowKeyerAndRadioStatus(); }
void TfmTovraClientMain::UpdateDeviceStatus(bool statusTexts) { KeyerPanels->UpdateDeviceStatus(statusTexts); }

void TfmTovraClientMain::UpdateKeyerMenus() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  const bool left = core->IsKeyerConnected(1), right = core->IsKeyerConnected(2);
  if (auto* toggle = findChild<QAction*>("ToggletoAlternateKeyer1")) toggle->setEnabled(left && right);
  const bool any = left || right;
  for (const char* name : {"SetParameters1", "IncrementSpeed1", "DecrementSpeed1"})
    if (auto* item = findChild<QAction*>(name)) item->setEnabled(any);
  const bool append = any && core->LoggingKeyerSupportsAppendChar();
  Converse1->setEnabled(append);
  SendCallWhileEntering1->setEnabled(append);
  // A radio that keys Morse itself offers its keyer; a side without one loses the choice, except the
  // first time, when the restored choice waits for a radio not connected yet. A connected radio that
  // cannot send Morse text, or one whose frequency is typed by hand, never keeps it.
  bool internal = false;
  for (int side = 1; side <= 2; ++side) {
    QAction* item = side == 1 ? UseInternalKeyerOfLeftRadio1 : UseInternalKeyerOfRightRadio1;
    bool& use = side == 1 ? core->UseLeftRadioKeyer : core->UseRightRadioKeyer;
    const bool byHand = RadioSideTrackedByHand(side);
    const bool connected = core->IsRadioConnected(side) || byHand;
    const bool has = connected && !byHand && core->RadioPair->HasKeyerSpeed(side) &&
                     core->RadioPair->HasMorseKeyer(side);
    if (!has && (!KeyerMenusSetUp || connected)) use = false;
    item->setEnabled(has);
    item->setChecked(use);
    internal = internal || has;
  }
  // The parameters of a radio's own keyer open while that keyer is in use, as the two items' clicks keep it.
  SetRadioInternalKeyerParms1->setEnabled(UseInternalKeyerOfLeftRadio1->isChecked() ||
                                          UseInternalKeyerOfRightRadio1->isChecked());
  if (internal) SendCallWhileEntering1->setEnabled(true);
  SendGreetings1->setChecked(core->AreGreetingsEnabled());
  if (SendCQWithEnterKey1 != nullptr) SendCQWithEnterKey1->setChecked(core->SendCqWithEnter);
  // The operator's choice stands in the check even while no keyer can take it; the entry logic keeps it.
  SendCallWhileEntering1->setChecked(core->SendCallWhileEntering);
  SendCallWhileEnteringSetting = core->SendCallWhileEntering;
  if (auto* partial = findChild<QAction*>("UsePartialCallCorrection1")) partial->setChecked(core->UsePartialCallCorrection);
  KeyerMenusSetUp = false;
}

void TfmTovraClientMain::KeyerConnected(int side) {
  if (TovraClientApp != nullptr) TovraClientApp->SetUseRadioKeyer(side, false);
  (side == 1 ? UseInternalKeyerOfLeftRadio1 : UseInternalKeyerOfRightRadio1)->setChecked(false);
  SetRadioInternalKeyerParms1->setEnabled(UseInternalKeyerOfLeftRadio1->isChecked() ||
                                          UseInternalKeyerOfRightRadio1->isChecked());
  UpdateDeviceStatus(false);
  ShowKeyerAndRadioStatus();
}

void TfmTovraClientMain::UpdateVoiceKeyerMenu() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  // The first call after start-up keeps the restored choices of radios not connected yet.
  const bool first = !VoiceKeyer1->property("updated").toBool();
  VoiceKeyer1->setProperty("updated", true);
  for (int side = 1; side <= 2; ++side) {
    QAction* item = side == 1 ? UseInternalVoiceKeyerofLeftRadio1 : UseInternalVoiceKeyerofRightRadio1;
    const bool supports = core->IsRadioConnected(side) && core->RadioPair->SupportsVoiceKeyer(side);
    bool& flag = side == 1 ? core->UseLeftRadioVoiceKeyer : core->UseRightRadioVoiceKeyer;
    if (!supports && !first) flag = false;
    item->setEnabled(supports);
    item->setChecked(flag);
  }
}

int TfmTovraClientMain::FindFillField(int side) { return EntryFillField(side); }

void TfmTovraClientMain::RebuildCommandKeyTable() {
  std::vector<TKeyAssignLine> rows;
  for (const TCommandRowControls& r : CommandRows)
    rows.push_back({FromQString(r.Key->text()), FromQString(r.Command->text()), FromQString(r.Key->toolTip())});
  ApplyCommandPanel(rows);
}

bool TfmTovraClientMain::CQRunning() const { return Messages && Messages->CqRunning; }

// ---- the keyer status popup

void TfmTovraClientMain::SendQRL1Click(QAction* item) {
  TTovraClientApp* core = TovraClientApp;
  const int side = KeyerPanels->PopupSide();
  if (core == nullptr || item == nullptr || side < 0) return;
  const std::string caption = FromQString(item->text());
  auto has = [&caption](const char* part) { return caption.find(part) != std::string::npos; };
  if (has("QRL")) {
    core->SendKeyerTextOn(side, "QRL?", false);
  } else if (has("Test")) {
    core->SendKeyerTextOn(side, "VVV", true);
  } else if (SameText(caption, "Send CQ")) {
    CmdSendCQ();
  } else if (SameText(caption, "Send Tovra")) {
    if (EntryWork.SendTovra) EntryWork.SendTovra(core->GetLoggingRadio() == 2 ? 2 : 1);
  } else if (SameText(caption, "Send SP")) {
    CmdSendSP();
  } else if (SameText(caption, "Send SPX")) {
    CmdSendSPX();
  }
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
    if (UseInternalKeyerOfLeftRadio1->isChecked() || UseInternalKeyerOfRightRadio1->isChecked())
      ShowRadioKeyerParameters();
    else
      ShowKeyerParameters();
  }
  if (has("Port Info")) {
    if (UseInternalKeyerOfLeftRadio1->isChecked()) {
      ShowMessage("Using keyer internal to radio");
    } else {
      char buffer[64] = {};
      core->GetKeyerPortInfo(side, buffer, 63);
      ShowMessage(std::string("Keyer connected to: ") + buffer);
    }
  }
}

// ---- keyer parameter dialogs

void TfmTovraClientMain::ShowKeyerParameters() {
  TTovraClientApp* core = TovraClientApp;
  TfmKeyerParms* dialog = fmKeyerParms;
  if (core == nullptr || dialog == nullptr) return;
  CenterForm(dialog);
  dialog->ebConverse->clear();
  dialog->ConverseFocus = false;
  for (int side = 1; side <= 2; ++side) {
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
  dialog->ebGreetingsFile->setText(file[0] != '\0' && FileExists(file) ? ToQString(file) : QString());
  CenterForm(dialog);
  dialog->ShowModal();

  for (int side : {2, 1}) {
    if (!(side == 2 ? dialog->RightValid : dialog->LeftValid)) continue;
    const bool right = side == 2;
    const TKeyerSideControls& c = right ? dialog->Right : dialog->Left;
    core->SetKeyerMaxSpeed(side, ListNumber(right ? dialog->cbRKeyMaxSpeed : dialog->cbLKeyMaxSpeed, 0));
    core->SetKeyerMinSpeed(side, ListNumber(right ? dialog->cbRKeyMinSpeed : dialog->cbLKeyMinSpeed, 0));
    core->SetKeyerSpeedStep(side, ListNumber(right ? dialog->cbRKeySpeedInc : dialog->cbLKeySpeedInc, 0));
    core->SetKeyerMaxWeight(side, ListNumber(right ? dialog->cbRKeyMaxWt : dialog->cbLKeyMaxWt, 0));
    core->SetKeyerMinWeight(side, ListNumber(right ? dialog->cbRKeyMinWt : dialog->cbLKeyMinWt, 0));
    core->SetKeyerWeightStep(side, ListNumber(right ? dialog->cbRKeyWtInc : dialog->cbLKeyWtInc, 0));
    core->SetSendCallBeginChar(side, ListNumber(c.Begin, core->GetSendCallBeginChar(side)));
    (right ? core->RightKeyerUseDbTrigger : core->LeftKeyerUseDbTrigger) = c.DatabaseTrigger->isChecked();
    TKeyerPanels::FillSpeedBox(right ? cbRightSpeed : cbLeftSpeed);
    core->SetKeyerAutoCQ(side, c.AutoCQ->isChecked());
    core->SetKeyerResumeAfterQso(side, c.ResumeQso->isChecked());
    core->SetKeyerResumeAfterCountyChange(side, c.ResumeCtyChg->isChecked());
    if (c.AutoCQDelay->currentIndex() >= 0)
      core->SetKeyerAutoCQDelaySeconds(side, static_cast<float>(std::atof(FromQString(c.AutoCQDelay->currentText()).c_str())));
    core->StopAutoCQ();
  }
  core->SetGreetingsFile(FromQString(dialog->ebGreetingsFile->text()));
  core->SetGreetingsEnabled(dialog->ckbEnableGreetings->isChecked());
  SendGreetings1->setChecked(dialog->ckbEnableGreetings->isChecked());
  if (SendGreetings1->isChecked()) core->LoadGreetingsFile();
  UpdateDeviceStatus(true);
}

void TfmTovraClientMain::ShowRadioKeyerParameters() {
  TTovraClientApp* core = TovraClientApp;
  TfmRadioKeyerParms* dialog = fmRadioKeyerParms;
  if (core == nullptr || dialog == nullptr) return;
  for (int side = 1; side <= 2; ++side) {
    TfmRadioKeyerParms::TValues& v = dialog->Values[side - 1];
    v.Enabled = (side == 1 ? UseInternalKeyerOfLeftRadio1 : UseInternalKeyerOfRightRadio1)->isChecked();
    v.AutoCQ = core->RadioPair->IsAutoCQOn(side);
    v.AutoCQDelayMs = core->RadioPair->GetAutoCQDelay(side);
    v.ResumeQso = core->RadioPair->IsResumeAutoCQOnQso(side);
    v.ResumeCtyChg = core->RadioPair->IsResumeAutoCQOnCountyChange(side);
  }
  CenterForm(dialog);
  dialog->ShowModal();
  for (int side = 1; side <= 2; ++side) {
    if (!(side == 1 ? dialog->LeftApplied : dialog->RightApplied)) continue;
    const TKeyerSideControls& c = side == 1 ? dialog->Left : dialog->Right;
    core->RadioPair->SetAutoCQ(side, c.AutoCQ->isChecked());
    core->RadioPair->SetResumeAutoCQOnQso(side, c.ResumeQso->isChecked());
    core->RadioPair->SetResumeAutoCQOnCountyChange(side, c.ResumeCtyChg->isChecked());
    core->SetSendCallBeginChar(side, ListNumber(c.Begin, core->GetSendCallBeginChar(side)));
    (side == 1 ? core->LeftKeyerUseDbTrigger : core->RightKeyerUseDbTrigger) = c.DatabaseTrigger->isChecked();
    core->SetRadioKeyerSpeedStep(side, ListNumber(side == 1 ? dialog->cbLeftSpeedStep : dialog->cbRightSpeedStep,
                                                  core->GetRadioKeyerSpeedStep(side)));
    if (c.AutoCQDelay->currentIndex() >= 0)
      core->RadioPair->SetAutoCQDelaySeconds(side, std::atof(FromQString(c.AutoCQDelay->currentText()).c_str()));
    core->RadioPair->SetCallExchangeDelay(side, dialog->CallExchangeDelay[side - 1]);
    core->StopRadioAutoCQ();
  }
  UpdateDeviceStatus(true);
}

// ---- Keyer and Voice Keyer menus

void TfmTovraClientMain::Converse1Click() {
  TTovraClientApp* core = TovraClientApp;
  TfmKeyerParms* dialog = fmKeyerParms;
  if (core == nullptr || dialog == nullptr) return;
  const int active = core->GetActiveKeyer();
  if (active != 1 && active != 2) {
    ShowMessage("No keyer is instantiated -- use Keyer/Connect menu");
    return;
  }
  dialog->ebConverse->setEnabled(true);
  QRadioButton* button = active == 1 ? dialog->rbLeftKeyer : dialog->rbRightKeyer;
  button->setEnabled(true);
  button->setChecked(true);
  dialog->CenterOnMainWindow();
  dialog->ebConverse->clear();
  dialog->ConverseFocus = true;
  CenterForm(dialog);
  dialog->ShowModal();
  dialog->ConverseFocus = false;
}

void TfmTovraClientMain::ToggletoAlternateKeyer1Click() {
  if (TovraClientApp == nullptr) return;
  if (TovraClientApp->ToggleActiveKeyer())
    ShowKeyerAndRadioStatus();
  else
    ShowMessage("Alternate keyer not connected - toggle ignored");
}

void TfmTovraClientMain::MenuKeyerClick() {
  if (EndManualTracking) {
    EndManualTracking(1);
    EndManualTracking(2);
  }
}

void TfmTovraClientMain::SendCallWhileEntering1Click() {
  const bool on = SendCallWhileEntering1->isChecked();
  if (TovraClientApp != nullptr) TovraClientApp->SendCallWhileEntering = on;
  SendCallWhileEnteringSetting = on;
  if (!on) return;
  if (UseInternalKeyerOfLeftRadio1->isChecked() || UseInternalKeyerOfRightRadio1->isChecked())
    ShowRadioKeyerParameters();
  else
    ShowKeyerParameters();
}

namespace {
void UseInternalKeyer(TfmTovraClientMain& w, int side) {
  QAction* item = side == 1 ? w.UseInternalKeyerOfLeftRadio1 : w.UseInternalKeyerOfRightRadio1;
  if (TovraClientApp != nullptr) TovraClientApp->SetUseRadioKeyer(side, item->isChecked());
  w.SetRadioInternalKeyerParms1->setEnabled(w.UseInternalKeyerOfLeftRadio1->isChecked() ||
                                            w.UseInternalKeyerOfRightRadio1->isChecked());
  if (item->isChecked()) w.ShowRadioKeyerParameters();
}
}  // namespace

void TfmTovraClientMain::UseInternalKeyerOfLeftRadio1Click() { UseInternalKeyer(*this, 1); }
void TfmTovraClientMain::UseInternalKeyerOfRightRadio1Click() { UseInternalKeyer(*this, 2); }

void TfmTovraClientMain::SetRadioInternalKeyerParms1Click() {
  if (UseInternalKeyerOfLeftRadio1->isChecked() || UseInternalKeyerOfRightRadio1->isChecked())
    ShowRadioKeyerParameters();
}

void TfmTovraClientMain::UseInternalVoiceKeyerofLeftRadio1Click() {
  if (TovraClientApp != nullptr) TovraClientApp->SetUseRadioVoiceKeyer(1, UseInternalVoiceKeyerofLeftRadio1->isChecked());
}

void TfmTovraClientMain::UseInternalVoiceKeyerofRightRadio1Click() {
  if (TovraClientApp != nullptr)
    TovraClientApp->SetUseRadioVoiceKeyer(2, UseInternalVoiceKeyerofRightRadio1->isChecked());
}

void TfmTovraClientMain::ChainingTestLeftRadio1Click() {
  MessageDlg(CutText(std::string("This test should send the CQ message ") + "followed immediately by the CTY1 message", 100),
             "Test Information", mbOK, mrOk, mtInformation);
  if (TovraClientApp != nullptr) TovraClientApp->PlayRadioVoiceMessage(1, "SendCQ,SendCTY1");
}

void TfmTovraClientMain::VoiceKeyer1Click() { UpdateVoiceKeyerMenu(); }

void TfmTovraClientMain::SendGreetings1Click() {
  if (TovraClientApp != nullptr) TovraClientApp->SetGreetingsEnabled(SendGreetings1->isChecked());
  if (SendGreetings1->isChecked()) ShowKeyerParameters();
}

void TfmTovraClientMain::OpenClose1Click() {
  ShowPortsDialog();
  UpdateDeviceStatus(false);
  if (TovraClientApp == nullptr) return;
  QLineEdit* entry = TovraClientApp->GetLoggingRadio() == 1 ? ebLeftQSOEntry : ebRightQSOEntry;
  if (entry->isEnabled() && entry->isVisible()) entry->setFocus();
}

void TfmTovraClientMain::AudioRecorder1Click() {
  if (fmAudioRecorder == nullptr) return;
  fmAudioRecorder->ShowModal();
  if (fmAudioRecorder->Applied) WriteDiagnostic("DEBUG:Audio recorder enabled");
}

// ---- CQT/QRZ schedule and periodic identification

void TfmTovraClientMain::SetCQTQRZSchedule1Click() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || fmCQTQRZSchedule == nullptr) return;
  TQrzScheduleSettings s{core->WantsAutoQrz, core->InitQrzRate, core->TerminateQrzRate, core->MaxQsoUsingQrz,
                         core->MaxMinsUsingQrz};
  s = fmCQTQRZSchedule->Edit(s);
  if (!fmCQTQRZSchedule->Applied) return;
  core->WantsAutoQrz = s.Enabled;
  core->InitQrzRate = s.InitiateRate;
  core->TerminateQrzRate = s.TerminateRate;
  core->MaxQsoUsingQrz = s.MaxQrzEndings;
  core->MaxMinsUsingQrz = s.MaxMinutes;
}

void TfmTovraClientMain::SetOneByOneOperatorID1Click() { SetupPeriodicID(false); }

void TfmTovraClientMain::SetupPeriodicID(bool tryStored) {
  if (!Messages) return;
  TMessageEngine& engine = *Messages;
  if (tryStored && engine.StartPeriodicIDFromSettings()) return;
  TfmSetIDParameters dialog(this);
  dialog.Show(engine.Id.Settings);
  CenterForm(&dialog);
  dialog.ShowModal();
  if (!dialog.Applied) return;
  engine.Id.Settings = dialog.Settings(engine.Id.Settings.Minutes);
  const TPeriodicIdSettings& s = engine.Id.Settings;
  OneByOneEnabled = s.Enabled;
  OneByOneAuto = s.Automatic;
  OneByOneInterval = s.Minutes / 1440.0;
  OneByOneMessage = s.Message;
  NextIdTime = engine.Id.Next();
  if (engine.Window.ShowIdStatus) engine.Window.ShowIdStatus(engine.Id.StatusText(s.Enabled));
  if (TTovraClientApp* core = TovraClientApp) {
    core->OneByOneEnabled = s.Enabled;
    core->OneByOneAuto = s.Automatic;
    core->OneByOneMinutes = s.Minutes;
    core->OneByOneMessage = s.Message;
  }
}

void TfmTovraClientMain::ShowIDNotice() {
  if (fmOneByOneIDNotice != nullptr) return;
  auto* notice = new TfmOneByOneIDNotice([this] {
    if (Messages) Messages->ConfirmIdNotice();
    if (fmOneByOneIDNotice != nullptr) fmOneByOneIDNotice->deleteLater();
    fmOneByOneIDNotice = nullptr;
  });
  fmOneByOneIDNotice = notice;
  notice->show();
}

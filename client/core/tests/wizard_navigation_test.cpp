// The configuration wizard over a real core with the stub contest module: the Start page (resume or
// new, stand-alone or networked, continue, skip, or reconnect the previous devices and skip), the
// walk through the set-up pages, the close query, the menu entry, and pictures of two pages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "client/core/Sessionclock.h"
#include "client/core/Wizard.h"
#include "client/core/Wizardcontrols.h"
#include "client/core/Setupactions.h"
#include "client/core/tests/wizard_fixture.h"
#include "platform/sys/Shell.h"
#include "client/keyer/Keyerlib.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Look.h"

namespace {

// Drives the configuration wizard by calling its button handlers directly and then reads the page
// shown, the tab row, the core's settings and the main window. What the wizard hands on to the
// main window goes through the callbacks in WizardActions, which the tests replace with recorders,
// so the order of the hand-overs can be checked. Modal showings are caught by a hook that plays
// the operator and returns a result at once. Much of the wizard's state is taken from the core
// when it is made or shown, so a test lays files and core settings first and makes or shows the
// wizard after that. The wizard may be freed after a modal showing, and the next use of fmWizard
// makes it again.
class WizardPagesTest : public WizardTest {
 protected:
  // The tab captions the wizard's tab row shows, in order.
  std::vector<std::string> Tabs() const {
    std::vector<std::string> tabs;
    // The row is found by its object name, so the wizard's tab bar must keep the name "tabRow".
    // count() includes tabs that are merely invisible, which means a tab these tests expect to be
    // gone has to be taken out of the row.
    auto* row = fmWizard->findChild<QTabBar*>("tabRow");
    for (int i = 0; i < row->count(); ++i) tabs.push_back(row->tabText(i).toStdString());
    return tabs;
  }
  // Compared by pointer with the wizard's own page members. Like every use of fmWizard, this makes
  // a wizard if none exists at that moment, so the answer can come from a new one.
  QWidget* Page() const { return fmWizard->pcWizard->currentWidget(); }
  // The installation as the previous session left it, to resume: the call database the configuration
  // names, a module whose contest has a multiplier group, and the contest's log.
  void LayPreviousSession() {
    core_->ContestName = "VINDLE-QSO-PARTY";
    // Appending keeps the settings the installation already has. The unnamed stream is destroyed
    // at the end of this statement, which flushes and closes the file before ReadIniFile reads it
    // on the next line.
    std::ofstream(Path("TovraClient.ini"), std::ios::app) << "DUPING_DLL=Dupestore.dll\n";
    core_->ReadIniFile();
    std::filesystem::create_directories(Path("Dupestore"));
    // copy_file throws when the target exists, so this helper can run once per installation. The
    // library goes into a folder of its own name below the installation, which is why the folder
    // is created first.
    std::filesystem::copy_file(std::string(TOVRA_DOUBLES_DIR) + "/StubCallDatabase.so", Path("Dupestore/Dupestore.so"));
    Answers("NUMMULTGROUPS.count=1\nMULTGROUPNAMEATINDEX.buffer=Counties\n");
    Write("TovraClientLogView.log", "HDR:Time Op Call Band Mode Exch\n");
  }
  // Records the hand-overs of the wizard by name.
  std::function<void()> Note(const std::string& name) {
    // The name is captured by copy because the argument is usually a temporary made from a
    // literal, while the callback lives on in WizardActions. Capturing this is sound since
    // TearDown destroys the window, and the callbacks with it, before the fixture goes.
    return [this, name] { handedOver.push_back(name); };
  }
  // Keeps the names in the order of the calls. Nothing empties it between passes, so a test that
  // loops over cases clears it itself or expects the sum of all passes.
  std::vector<std::string> handedOver;
};

// ---- Start page

TEST_F(WizardPagesTest, ActivationOffersResumeOnlyForAListedContest) {
  // One stored contest name and operating type, with the answer to whether that contest can be
  // resumed.
  struct TCase {
    const char* previous;
    bool networked;
    bool resumable;
  };
  // The second name differs from a listed contest in case alone and is still resumable, so the
  // comparison ignores case. The third is not in the list, and then "start new" must be
  // preselected in place of resume.
  for (const TCase& c : {TCase{"VINDLE-QSO-PARTY", false, true}, TCase{"vindle-qso-party", true, true},
                         TCase{"OLD-CONTEST", false, false}}) {
    SCOPED_TRACE(c.previous);
    core_->ContestName = c.previous;
    core_->Network.IsNetworked = c.networked;
    core_->Network.OperatorId = "K8OPERATOR12345678";
    // The same wizard serves all three cases. Enabling the button beforehand proves that the
    // showing itself disables it for the unlisted contest, and that it does not merely keep an
    // earlier state.
    fmWizard->rbResume->setEnabled(true);
    fmWizard->show();
    EXPECT_TRUE(window->WizardOpen);
    EXPECT_EQ(fmWizard->ebResume->text(), QString(c.previous));
    EXPECT_EQ(fmWizard->rbResume->isEnabled(), c.resumable);
    EXPECT_EQ(fmWizard->rbStartNew->isChecked(), !c.resumable);
    // Checked at each showing, so the list must still have two entries the second and third time:
    // it may not grow when the wizard is activated again. The other entry, at index 1, is
    // VINDLE-QSO-PARTY.
    ASSERT_EQ(fmWizard->cbStartNew->count(), 2);
    EXPECT_EQ(fmWizard->cbStartNew->currentText(), QString("NA-SPRINT-CW"));
    EXPECT_EQ(fmWizard->rgOpType->ItemIndex(), c.networked ? 1 : 0);
    // The field holds 15 characters: the 18 of K8OPERATOR12345678 are cut to K8OPERATOR12345.
    EXPECT_EQ(fmWizard->ebOpID->text(), QString("K8OPERATOR12345"));
    // The Session tab follows the session page switch from the first showing on.
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Start", "Session"}));
    // Without hiding, the next show() would do nothing on a visible wizard and the new core
    // settings would not be taken up.
    fmWizard->hide();
  }
}

TEST_F(WizardPagesTest, StoredBehaviourIsPreselectedAndAutoConnectNeedsPreviousPorts) {
  // A restart file's content and whether COM3 is present, with the button expected to be checked.
  // The button is given by object name, so it has to match the name set in the wizard.
  struct TCase {
    const char* restart;  // behaviour and ports of the previous session
    bool portPresent;
    const char* checked;
    bool autoConnectOffered;
    const char* why = "";  // what the choice's hint says
  };
  const char* const none = "Auto-connect is not offered: the previous session connected no device";
  // AUTO_CONNECT is honoured only if at least one stored port is present, otherwise the choice
  // falls back to "continue"; LOAD_PREV_SKIP needs no port. The hint is built from the first four
  // fields of a PORTASSIGN line: COM3,Left Radio,K3,38400 gives "Left Radio (K3) connects to COM3
  // at 38400". With COM3 present and COM7 absent, auto-connect stays offered and the hint names
  // just the device left out.
  const TCase cases[] = {
      {"WIZARD_BEHAVIOR=CONTINUE\n", false, "rbContinueWizard", false, none},
      {"", false, "rbContinueWizard", false, none},
      {"WIZARD_BEHAVIOR=LOAD_PREV_SKIP\n", false, "rbLoadPrevNoWizard", false, none},
      {"WIZARD_BEHAVIOR=AUTO_CONNECT\n", false, "rbContinueWizard", false, none},
      {"WIZARD_BEHAVIOR=AUTO_CONNECT\nPORTASSIGN=COM3,Left Radio,K3,38400,PRND\n", true, "rbLoadPrevAutoSkip", true},
      {"WIZARD_BEHAVIOR=AUTO_CONNECT\nPORTASSIGN=COM3,Left Radio,K3,38400,PRND\n", false, "rbContinueWizard", false,
       "Auto-connect is not offered: no device's port is present (Left Radio (K3) connects to COM3 at 38400)"},
      // A device whose port is gone does not keep the others from being reconnected.
      {"WIZARD_BEHAVIOR=AUTO_CONNECT\nPORTASSIGN=COM3,Left Radio,K3,38400,PRND\nPORTASSIGN=COM7,Right Radio,TS-480,9600,"
       "PRND\n",
       true, "rbLoadPrevAutoSkip", true, "Not present, not reconnected: Right Radio (TS-480) connects to COM7 at 9600"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.restart);
    Write("TovraClient.rst", std::string(c.restart) + "END_OF_RESTART_FILE=YES\n");
    // The core lives through all passes, so the three flags go back to "continue" before each
    // read. The second case has no behaviour line and relies on this starting state.
    core_->Window.WizardContinue = true;
    core_->Window.WizardAutoConnect = core_->Window.WizardLoadPrevSkip = false;
    ASSERT_TRUE(core_->ReadRestartFile());
    // This list stands for the ports present on the machine. It is emptied each time because an
    // earlier case may have added COM3; COM7 is never added, which makes the last case's second
    // device the missing one.
    core_->KeyerPairStartup->Left.SerialPorts.Clear();
    if (c.portPresent) core_->KeyerPairStartup->Left.SerialPorts.Add("COM3");
    // A new wizard for each case, made after the restart file and the ports are in place. It is
    // never shown, so the checks below prove that the preselection and the hint are settled in the
    // constructor.
    TfmWizard wizard;
    EXPECT_TRUE(wizard.findChild<QRadioButton*>(c.checked)->isChecked());
    EXPECT_EQ(wizard.rbLoadPrevAutoSkip->isEnabled(), c.autoConnectOffered);
    EXPECT_EQ(wizard.rbLoadPrevAutoSkip->toolTip().toStdString(), c.why);
  }
}

TEST_F(WizardPagesTest, ANewContestContinuesToTheDevicesPageUnlessTheDialogWasCancelled) {
  // Returned by the dialog callback below: false plays a cancelled dialog, true an accepted one.
  // The callback captures it by reference, so changing it later changes the next answer.
  bool start = false;
  std::string opened, operatorId;
  window->WizardActions.ShowNewContestDialog = [&](bool changeable) {
    EXPECT_TRUE(changeable);
    // Read inside the callback to prove the order: the chosen contest and the operator identifier
    // must already be in the core when the dialog opens, not written after it returns.
    opened = core_->GetContestName();
    operatorId = core_->Network.OperatorId;
    return start;
  };
  core_->Network.OperatorId = "N/A";
  fmWizard->show();
  // The identifier typed on the Start page is the one the new contest starts with.
  fmWizard->ebOpID->setText(" K8AB ");
  fmWizard->rbStartNew->setChecked(true);
  fmWizard->cbStartNew->setCurrentIndex(1);
  fmWizard->rbContinueWizard->setChecked(true);
  fmWizard->bnStartNextClick();
  EXPECT_EQ(opened, "VINDLE-QSO-PARTY");
  // " K8AB " was typed with blanks on both sides, so the wizard trims the identifier before
  // storing it.
  EXPECT_EQ(operatorId, "K8AB");
  EXPECT_EQ(Page(), fmWizard->tsStart) << "a cancelled dialog leaves every choice open";
  EXPECT_TRUE(fmWizard->rbStartNew->isEnabled());
  // isVisibleTo asks whether the panel would show if the main window did. The main window is not
  // shown in this test, so isVisible would be false here and after the second click alike.
  EXPECT_FALSE(window->sgCheck->isVisibleTo(window.get())) << "the panels wait for the new contest";

  start = true;
  fmWizard->bnStartNextClick();
  EXPECT_EQ(Page(), fmWizard->tsDevices);
  EXPECT_EQ(Tabs(), std::vector<std::string>{"Session"}) << "the Start tab goes and the Devices tab is never shown";
  EXPECT_TRUE(fmWizard->isVisible());
  EXPECT_TRUE(window->sgCheck->isVisibleTo(window.get()));
  // The choice made on the Start page is stored in the core as three flags of which one is set.
  // "Continue" must therefore also leave the other two off.
  EXPECT_TRUE(core_->Window.WizardContinue);
  EXPECT_FALSE(core_->Window.WizardAutoConnect || core_->Window.WizardLoadPrevSkip);
}

TEST_F(WizardPagesTest, ResumingOpensTheContestStandAloneOrNetworked) {
  // What is chosen and typed on the Start page, then the operator identifier the core must end
  // with and the hand-over expected in addition, null for none.
  struct TCase {
    int opType;
    const char* opId;
    const char* operatorId;
    const char* handOver;
  };
  // A blank identifier leaves "N/A" in place and " K8AB " is trimmed. In the networked case the
  // typed K8AB is not taken over: the identifier stays "N/A" and the network dialog is opened
  // instead.
  for (const TCase& c : {TCase{0, "  ", "N/A", nullptr}, TCase{0, " K8AB ", "K8AB", nullptr},
                         TCase{1, "K8AB", "N/A", "ShowNetworkDialog"}}) {
    SCOPED_TRACE(c.opId);
    // Each case needs a new wizard, since resuming disables the Next button of the Start page for
    // good and closes the wizard.
    FreeStandingForms();
    CreateStandingForms();
    core_->ContestName = "VINDLE-QSO-PARTY";
    core_->Network.OperatorId = "N/A";
    // The operating type chosen on the start page, as the operator clicks it.
    core_->Network.IsNetworked = false;
    handedOver.clear();
    window->WizardActions.ShowNetworkDialog = Note("ShowNetworkDialog");
    window->WizardActions.ResumePreviousContest = Note("ResumePreviousContest");
    window->WizardActions.AfterContestLoad = Note("AfterContestLoad");
    fmWizard->show();
    // Set after show(), because showing preselects the operating type from the core's IsNetworked
    // and would overwrite an earlier choice.
    fmWizard->rgOpType->SetItemIndex(c.opType);
    fmWizard->ebOpID->setText(c.opId);
    fmWizard->rbLoadPrevNoWizard->setChecked(true);
    fmWizard->bnStartNextClick();
    EXPECT_TRUE(core_->IsContestOpen());
    EXPECT_EQ(core_->Network.OperatorId, c.operatorId);
    if (c.opType == 0) {
      // Stand-alone operation always runs as position A, and the title must carry the position and
      // the identifier the core ended with.
      EXPECT_EQ(core_->Network.OperatorPosition, "A");
      EXPECT_NE(window->windowTitle().toStdString().find("[Position=A Operator=" + std::string(c.operatorId) + "]"),
                std::string::npos);
    }
    std::vector<std::string> expected = {"ResumePreviousContest", "AfterContestLoad"};
    // The network dialog has to come first: the connection is settled before the contest is
    // resumed and its after-load work runs.
    if (c.handOver != nullptr) expected.insert(expected.begin(), c.handOver);
    EXPECT_EQ(handedOver, expected);
    EXPECT_EQ(window->StatusPanelText(2), QString("Resuming VINDLE-QSO-PARTY"));
    EXPECT_FALSE(fmWizard->bnStartNext->isEnabled()) << "a resumed contest can not be chosen again";
    EXPECT_FALSE(fmWizard->isVisible()) << "skip closes the wizard";
    EXPECT_TRUE(core_->Window.WizardLoadPrevSkip);
    EXPECT_TRUE(window->CountyValidationDone);
    EXPECT_EQ(core_->Network.IsNetworked, c.opType == 1) << "the closing takes the operating type";
    // The core is shared by all passes, so the contest is closed here and the next case's
    // IsContestOpen check proves a fresh opening.
    core_->CloseContest();
  }
  // Skipping after the wizard never asks about port assignments at closing.
  window->DialogPortAssignments = [](TStringList& list) {
    // A device is put into the list so that there would be something to ask about. The close query
    // must still agree without a message.
    list.Add("COM9,Left Radio,K3,38400,PRND");
    return true;
  };
  EXPECT_TRUE(window->FormCloseQuery());
  EXPECT_TRUE(messages_.Texts().empty());
}

// The start-up's status texts stay only while their work runs: the start timer's wizard resumes the
// contest and connects the devices; once it is closed "Resuming ..." leaves, and so does "Initializing
// GPS" when no GPS was connected.
TEST_F(WizardPagesTest, StartupStatusTextsLeaveWhenTheWizardIsDone) {
  window->StatusPanels[0]->setText("Initializing GPS");
  window->StatusPanels[1]->setText("Keyer Off");
  // Runs in place of the modal showing, while the start timer's handler waits for the result. The
  // "Resuming" text set here is thus in panel 2 during the showing, and its removal can be
  // credited to what follows.
  SetShowModalHookForTests([&](TForm* form) {
    EXPECT_EQ(form, fmWizard);
    core_->ShowContestStatus("Resuming VINDLE-QSO-PARTY");
    return static_cast<int>(mrOk);
  });
  // The fixture stopped the real timer, so its handler is called directly and has finished when
  // the call returns.
  window->tmStartTimer();
  SetShowModalHookForTests({});
  EXPECT_EQ(window->StatusPanelText(2), QString());
  EXPECT_EQ(window->StatusPanelText(0), QString());
  EXPECT_EQ(window->StatusPanelText(1), QString("Keyer Off")) << "other texts stay";
}

TEST_F(WizardPagesTest, AContestThatFailsToResumeClosesTheWizard) {
  // The fixture writes OPENCONTESTDATA.ok=1 before these lines, so the file holds the key twice.
  // The test rests on the later line winning.
  Answers("OPENCONTESTDATA.ok=0\n");
  core_->ContestName = "VINDLE-QSO-PARTY";
  fmWizard->show();
  // The module's refusal says why, then the wizard says the resume failed.
  messages_.ExpectMessage("Failure opening contest definition data -- closing contest");
  messages_.ExpectMessage("Failure opening contest multiplier file(s)");
  messages_.ExpectMessage("Unable to resume this contest");
  // No choice is set before this click. The contest is a listed one, so the showing has already
  // preselected resume.
  fmWizard->bnStartNextClick();
  EXPECT_FALSE(core_->IsContestOpen());
  EXPECT_EQ(messages_.LastText(), "Unable to resume this contest");
  EXPECT_FALSE(fmWizard->isVisible());
  EXPECT_TRUE(fmWizard->ClosedOnce());
}

TEST_F(WizardPagesTest, AutoConnectStoresThePreviousPortsAndReconnectsAfterTheWizard) {
  // COM4 has four empty fields behind it: a port that was known but had no device. It must appear
  // as unassigned in the list below, not as a connection.
  Write("TovraClient.rst",
        "WIZARD_BEHAVIOR=AUTO_CONNECT\nPORTASSIGN=COM3,Left Radio,K3,38400,PRND\nPORTASSIGN=COM4,,,,\n"
        "END_OF_RESTART_FILE=YES\n");
  ASSERT_TRUE(core_->ReadRestartFile());
  core_->KeyerPairStartup->Left.SerialPorts.Add("COM3");
  core_->KeyerPairStartup->Left.SerialPorts.Add("COM4");
  // The forms are made again because the wizard settles its preselection when it is made, and the
  // restart file and the ports were not there for the earlier one.
  FreeStandingForms();
  CreateStandingForms();
  ASSERT_TRUE(fmWizard->rbLoadPrevAutoSkip->isChecked());
  // The right mouse button on the choice lists the previous session's ports.
  std::string listed;
  SetShowModalHookForTests([&](TForm* form) {
    auto* memo = form->findChild<QPlainTextEdit*>("moConnections");
    if (memo == nullptr) return UnexpectedForm(form);
    listed = memo->toPlainText().toStdString();
    return int(mrOk);
  });
  QMouseEvent right(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  // sendEvent delivers the click at once and the hook answers the dialog without waiting, so the
  // text is complete before the next line compares it.
  QApplication::sendEvent(fmWizard->rbLoadPrevAutoSkip, &right);
  EXPECT_EQ(listed,
            "Previous Session Assigned Ports\nLeft Radio (K3) connects to COM3 at 38400\n \nAvailable Unassigned "
            "Ports\nCOM4");
  LayPreviousSession();
  TStringList pending;
  window->WizardActions.SetPendingPortLines = [&](const TStringList& lines) { pending = lines; };
  window->WizardActions.ReconnectPreviousDevices = Note("ReconnectPreviousDevices");
  // The main window must be on screen here, because the test observes that it is minimised while
  // the devices connect.
  window->show();
  bool minimized = false;
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmWizard) return UnexpectedForm(form);
    // Next is pressed from inside the showing, as an operator would do it. The wizard's request to
    // reconnect is then still to be carried out by the opener after this hook returns.
    if (form == fmWizard) fmWizard->bnStartNextClick();
    // Minimised while the devices connect; the activation after the wizard restores it.
    minimized = window->windowState() & Qt::WindowMinimized;
    return int(mrNone);
  });
  window->tmStartTimer();
  // The opener read the wizard's request to reconnect before the wizard was freed.
  EXPECT_EQ(handedOver, (std::vector<std::string>{"ReconnectPreviousDevices"}));
  const std::vector<std::string> lines(pending.begin(), pending.end());
  // Both ports are handed on, the unassigned COM4 too. Its empty last field has been filled with
  // PRND, the same value the COM3 line carries.
  EXPECT_EQ(lines, (std::vector<std::string>{"COM3,Left Radio,K3,38400,PRND", "COM4,,,,PRND"}));
  EXPECT_EQ(core_->PortAssignments.Count(), 2);
  // The choice is written back to the restart file, so the next session finds auto-connect
  // preselected again.
  EXPECT_NE(Read("TovraClient.rst").find("WIZARD_BEHAVIOR=AUTO_CONNECT"), std::string::npos);
  // The contest gives the GPS a role: the main window minimises while the devices connect, which
  // the wizard's status bar says without a box.
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
  EXPECT_EQ(fmWizard->StartStatus(), QString("Main window will minimize during initialization"));
  EXPECT_TRUE(minimized);
  core_->CloseContest();
}

// ---- set-up pages

TEST_F(WizardPagesTest, TheSetupPagesRunTheirActionsAndMoveOn) {
  // Each recorder below adds its name to one common list. PlanRouteAsSequence is recorded although
  // it is not expected, so that a wrong turn on the route page would show up in the comparison at
  // the end.
  TWizardActions& a = window->WizardActions;
  a.ShowPortsDialog = Note("ShowPortsDialog");
  a.PlanRouteAsSequence = Note("PlanRouteAsSequence");
  a.DefineRouteFromCrossingFile = Note("DefineRouteFromCrossingFile");
  std::string templateFile;
  a.EditMessages = [&](const std::string& file) {
    templateFile = file;
    handedOver.push_back("EditMessages");
  };
  a.SetKeyerParameters = Note("SetKeyerParameters");
  a.SetRadioParameters = Note("SetRadioParameters");
  fmWizard->show();
  // Jumps past the Start page without choosing a contest, which is why the Start tab is still in
  // the row at the end of this test.
  fmWizard->GoTo(fmWizard->tsDevices);

  fmWizard->bnDevicesNextClick();
  EXPECT_EQ(Page(), fmWizard->tsGPSParms);
  EXPECT_FALSE(fmWizard->bnSkipGPS->isHidden());
  // A fixed station that skips the GPS goes on to the messages; Previous there leads to Devices.
  fmWizard->bnSkipGPSClick();
  EXPECT_EQ(Page(), fmWizard->tsMsgTemplate);
  {
    auto* row = fmWizard->findChild<QTabBar*>("tabRow");
    EXPECT_EQ(row->tabText(row->currentIndex()).toStdString(), "Msg") << "the template page's tab is the marked one";
  }
  EXPECT_FALSE(fmWizard->rbCrossingPlan->isEnabled());
  fmWizard->bnMsgPreviousClick();
  EXPECT_EQ(Page(), fmWizard->tsDevices);
  // A mobile station goes to the route; the map data plan defines the route from a crossing file.
  core_->SetMobile(true);
  fmWizard->bnSkipGPSClick();
  EXPECT_EQ(Page(), fmWizard->tsRoutePlan);
  fmWizard->rbGoogleMapDataPlan->setChecked(true);
  fmWizard->bnRouteNextClick();
  EXPECT_EQ(Page(), fmWizard->tsTrackingMap);
  fmWizard->bnTrackingMapNextClick();
  EXPECT_EQ(Page(), fmWizard->tsMsgTemplate);
  fmWizard->bnMsgPreviousClick();
  EXPECT_EQ(Page(), fmWizard->tsTrackingMap) << "a mobile station goes back to the map";
  fmWizard->bnTrackingMapNextClick();
  fmWizard->bnMsgNextClick();
  EXPECT_EQ(Page(), fmWizard->tsKeyer);
  // The template's path is taken from the core and passed to the editor, not chosen on the page.
  EXPECT_EQ(templateFile, core_->GetMessageTemplateFile());
  fmWizard->bnKeyerNextClick();
  EXPECT_EQ(Page(), fmWizard->tsRadio);
  fmWizard->bnRadioNextClick();
  EXPECT_EQ(Page(), fmWizard->tsDisplay);
  // Going back, skipping the GPS and leaving the map page hand nothing over. EditMessages appears
  // once though the message page was reached three times, because its own Next was pressed once.
  EXPECT_EQ(handedOver, (std::vector<std::string>{"ShowPortsDialog", "DefineRouteFromCrossingFile", "EditMessages",
                                                  "SetKeyerParameters", "SetRadioParameters"}));
  EXPECT_EQ(Tabs(),
            (std::vector<std::string>{"Start", "Set GPS", "Route", "Map", "Msg", "Keyer", "Radio", "Display", "Session"}));
}

TEST_F(WizardPagesTest, TheGpsPageGoesOnOnlyWithAGpsInUse) {
  // The answer of the GPS type selection and the message box that must follow it, empty for none.
  struct TCase {
    int choice;
    const char* message;
  };
  for (const TCase& c : {TCase{0, ""}, TCase{2, "After completing the wizard start the server GPS from the GPS menu"},
                         TCase{1, ""}}) {  // the GPS menu items open for it; no box
    SCOPED_TRACE(c.choice);
    // Without this the message of the case with choice 2 would still be the last one seen in the
    // silent case after it.
    messages_.ForgetSeen();
    handedOver.clear();
    window->WizardActions.SelectGpsType = [&] { return c.choice; };
    window->WizardActions.StartDevices = Note("StartDevices");
    window->WizardActions.EnableGpsMenuItems = Note("EnableGpsMenuItems");
    fmWizard->show();
    fmWizard->GoTo(fmWizard->tsGPSParms);
    if (*c.message) messages_.ExpectMessage(c.message);
    fmWizard->bnGPSNextClick();
    EXPECT_EQ(Page(), fmWizard->tsGPSParms);
    EXPECT_EQ(messages_.LastText(), c.message);
    // Choice 1 alone hands anything over, and the devices must be started before the GPS menu
    // items are enabled. All three choices leave the GPS page showing.
    const std::vector<std::string> expected =
        c.choice == 1 ? std::vector<std::string>{"StartDevices", "EnableGpsMenuItems"} : std::vector<std::string>{};
    EXPECT_EQ(handedOver, expected);
  }
}

TEST_F(WizardPagesTest, TheDisplayPageAppliesItsBoxesInOrder) {
  TWizardActions& a = window->WizardActions;
  std::vector<bool> similar;
  a.SetSimilarCallDisplay = [&](bool on) { similar.push_back(on); };
  a.ModifyQsoEntryFonts = Note("ModifyQsoEntryFonts");
  a.ModifyLogDisplayFonts = Note("ModifyLogDisplayFonts");
  a.ConfigureUserHelp = Note("ConfigureUserHelp");
  a.AssignKeys = Note("AssignKeys");
  a.SetupLoggingTimeStamp = Note("SetupLoggingTimeStamp");
  // The menu mark and the core's switch are both turned on first, so that an unchecked box is seen
  // to clear them rather than to leave them as they were.
  window->DisableAltF41->setChecked(true);
  core_->Window.DisableAltF4 = true;
  fmWizard->show();
  fmWizard->SessionPageEnabled = false;
  fmWizard->GoTo(fmWizard->tsDisplay);
  // All unchecked: the marks and the switches go off, no dialog runs, and without a session page the
  // wizard closes.
  fmWizard->bnDisplayNextClick();
  EXPECT_FALSE(window->DisableAltF41->isChecked());
  EXPECT_FALSE(core_->Window.DisableAltF4);
  // The similar-call display is told its state even when the box is unchecked. The dialogs differ:
  // they run only for a checked box.
  EXPECT_EQ(similar, std::vector<bool>{false});
  EXPECT_TRUE(handedOver.empty());
  EXPECT_FALSE(fmWizard->isVisible());

  // "Check All" leaves the log fonts and the time stamp boxes alone.
  fmWizard->ckbSetupTimeStamp->setChecked(true);
  fmWizard->bnCheckAllClick();
  EXPECT_FALSE(fmWizard->ckbModifyLogFonts->isChecked());
  EXPECT_TRUE(fmWizard->ckbSetupTimeStamp->isChecked());
  fmWizard->bnUncheckAllClick();
  // "Uncheck All" spares the time stamp box as well, while an ordinary box such as ckbRecalc is
  // cleared.
  EXPECT_TRUE(fmWizard->ckbSetupTimeStamp->isChecked());
  EXPECT_FALSE(fmWizard->ckbRecalc->isChecked());
  fmWizard->bnCheckAllClick();
  // "Check All" skips this box, so it is checked by hand. Together with the time stamp box left on
  // above, all five dialogs are then due.
  fmWizard->ckbModifyLogFonts->setChecked(true);
  // With a session page the same Next button moves on to it and the wizard stays open, where
  // before it closed.
  fmWizard->SessionPageEnabled = true;
  fmWizard->show();
  fmWizard->GoTo(fmWizard->tsDisplay);
  fmWizard->bnDisplayNextClick();
  EXPECT_TRUE(window->DisableAltF41->isChecked());
  EXPECT_EQ(handedOver, (std::vector<std::string>{"ModifyQsoEntryFonts", "ModifyLogDisplayFonts", "ConfigureUserHelp",
                                                  "AssignKeys", "SetupLoggingTimeStamp"}));
  EXPECT_EQ(Page(), fmWizard->tsSession);
  EXPECT_TRUE(fmWizard->isVisible());
}

// ---- closing and the menu

// Browse on the Map page asks the platform's file chooser, starting in the Maps folder.
TEST_F(WizardPagesTest, BrowseForTheTrackingMapAsksThePlatformChooserInTheMapsFolder) {
  std::vector<TFileDialogRequest> asked;
  // Answers in place of the platform's chooser: returning true plays an accepted dialog with the
  // path given in chosen. The file does not have to exist, as Browse merely puts the path into the
  // field.
  SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& chosen) {
    asked.push_back(request);
    chosen = core_->GetMapsDir() + "Route.kml";
    return true;
  });
  fmWizard->bnBrowseMapClick();
  // The hook captures locals of this test by reference, so it must be removed before they go out
  // of scope.
  SetFileDialogHookForTests({});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Title, "Specifying the tracking map file");
  EXPECT_EQ(asked[0].StartFolder, core_->GetMapsDir());
  EXPECT_EQ(fmWizard->ebTrackingMap->text().toStdString(), core_->GetMapsDir() + "Route.kml");
}

TEST_F(WizardPagesTest, AStartMapWithoutAReadableFileKeepsTheWizardOpen) {
  std::vector<std::string> opened;
  SetShellOpenHookForTests([&](const std::string& target) {
    opened.push_back(target);
    return true;
  });
  fmWizard->show();
  // This box asks for the map to be opened when the wizard closes, which makes a readable file a
  // condition for closing.
  fmWizard->ckbStartMap->setChecked(true);
  fmWizard->ebTrackingMap->setText(QString::fromStdString(Path("Maps/none.map")));
  // Escape goes through the same close query as the buttons.
  messages_.ExpectMessage("Please define a tracking map file");
  fmWizard->reject();
  EXPECT_TRUE(fmWizard->isVisible());
  EXPECT_EQ(messages_.LastText(), "Please define a tracking map file");
  // The refused closing also brings up the page where the file can be corrected, and does not
  // count as a closing in ClosedOnce.
  EXPECT_EQ(Page(), fmWizard->tsTrackingMap);
  EXPECT_FALSE(fmWizard->ClosedOnce());

  Write("Maps/route.map", "map");
  fmWizard->ebTrackingMap->setText(QString::fromStdString(Path("Maps/route.map")));
  fmWizard->bnMapCloseWizardClick();
  EXPECT_FALSE(fmWizard->isVisible());
  EXPECT_TRUE(fmWizard->ClosedOnce());
  EXPECT_FALSE(window->WizardOpen);
  // One call in all: the refused closing must not have opened anything, and the successful one
  // opens the map once.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("route.map"), std::string::npos);
  SetShellOpenHookForTests({});
}

// What the wizard shows, control by named control: checks, texts, lists, enabled and hidden states, and
// its tab row and page.
std::vector<std::string> Shown(const TfmWizard* wizard) {
  std::vector<std::string> shown;
  for (const QWidget* w : wizard->findChildren<QWidget*>()) {
    // Leaves out what does not belong to the wizard's own state: widgets in other windows such as
    // drop-down lists, unnamed ones, and the parts Qt makes for itself, whose names begin with
    // "qt_".
    if (w->window() != wizard || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
    if (qobject_cast<const QTabBar*>(w->parentWidget()) != nullptr) continue;  // the tab row's own buttons
    // isHidden tells whether the control itself was hidden, not whether it can be seen now. A
    // wizard that has been closed and a new one not yet shown can therefore be compared line by
    // line.
    std::string line = w->parentWidget()->objectName().toStdString() + "/" + w->objectName().toStdString() +
                       (w->isEnabled() ? " enabled" : " disabled") +
                       (w->isHidden() ? " hidden" : "") + " " + Look(w).toStdString();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b != nullptr && b->isCheckable())
      line += b->isChecked() ? " checked" : " unchecked";
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) line += " [" + e->text().toStdString() + "]";
    if (const auto* bar = qobject_cast<const QStatusBar*>(w)) line += " [" + bar->currentMessage().toStdString() + "]";
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) line += " [" + text->toPlainText().toStdString() + "]";
    if (const auto* c = qobject_cast<const QComboBox*>(w))
      line += " [" + c->currentText().toStdString() + "] of " + std::to_string(c->count());
    shown.push_back(line);
  }
  // In no particular order: the page shown last comes first among its siblings.
  std::sort(shown.begin(), shown.end());
  // Added after the sorting on purpose: the order of the tabs is part of what must be restored.
  const auto* row = wizard->findChild<QTabBar*>("tabRow");
  for (int i = 0; i < row->count(); ++i) shown.push_back("tab " + row->tabText(i).toStdString());
  // An index into the row, or -1 for no marked tab, as the wizard keeps it in a dynamic property.
  shown.push_back("marked " + row->property("markedTab").toString().toStdString());
  shown.push_back("page " + wizard->pcWizard->currentWidget()->objectName().toStdString());
  return shown;
}

// The wizard is freed once a showing has ended; the one made again for the menu shows what the operator
// left in it: the resumed Start page, the set-up pages' choices, the tab row.
TEST_F(WizardPagesTest, TheWizardMadeAgainShowsWhatItShowedWhenItClosed) {
  LayPreviousSession();
  std::vector<std::string> atClose;
  int showings = 0;
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmWizard) return UnexpectedForm(form);
    // The first showing plays the operator and records the state; the second, opened from the
    // menu, checks what came back.
    if (++showings == 1) {
      TfmWizard& w = *fmWizard;
      // The choices below cover different kinds of state on purpose: checks, text, colour, a
      // disabled and a hidden control, an added tab and the session panel. Each kind has to be
      // carried over separately when the wizard is made again.
      w.ckbRecalc->setChecked(true);
      w.ckbShowSimCalls->setChecked(true);
      w.rbSequencePlan->setChecked(true);
      w.rbCrossingPlan->setEnabled(false);
      w.ebTrackingMap->setText("route.map");
      SetLook(w.ebTrackingMap, "background-color: yellow;");
      w.bnSkipGPS->hide();
      w.ShowTab(w.tsDisplay, true);
      w.SessionPanel->cbSessionUpdate->setCurrentText("30");
      // click() is used since setChecked would not emit clicked(), and whatever the panel connects
      // to that signal would not run.
      w.SessionPanel->ckbHalfHour->click();
      w.SessionPanel->rbToday->click();
      w.GoTo(w.tsDevices);  // the page shown last stands first among the pages from now on
      w.GoTo(w.tsStart);
      w.rbLoadPrevNoWizard->setChecked(true);
      w.bnStartNextClick();  // resumes the contest and closes
      // Taken after the closing but before the hook returns, the last moment at which this wizard
      // is sure to exist.
      atClose = Shown(&w);
    } else {
      EXPECT_EQ(Page(), fmWizard->tsDevices);
      EXPECT_EQ(fmWizard->tsDevices->findChild<QPlainTextEdit*>("moNote")->toPlainText().left(22), "Connect the radios, ke");
      EXPECT_FALSE(fmWizard->bnStartNext->isEnabled()) << "the resumed contest can not be chosen again";
      EXPECT_TRUE(fmWizard->ckbRecalc->isChecked());
      EXPECT_EQ(fmWizard->ebTrackingMap->text(), "route.map");
      EXPECT_EQ(fmWizard->SessionPanel->cbSessionUpdate->currentText(), "30");
      EXPECT_EQ(fmWizard->StartStatus(), "Please standby: Loading data for VINDLE-QSO-PARTY");
    }
    return int(mrNone);
  });
  window->tmStartTimer();
  ASSERT_EQ(showings, 1);
  // Made() looks without making a wizard. It has to come before the next lines, because using
  // fmWizard there makes a new one.
  EXPECT_EQ(fmWizard.Made(), nullptr) << "freed once closed";
  // The answer is kept outside the wizard and outlives it; the new wizard reports the same through
  // ClosedOnce.
  EXPECT_TRUE(WizardClosedOnce());
  EXPECT_EQ(Shown(fmWizard), atClose);
  EXPECT_TRUE(fmWizard->ClosedOnce());
  window->tmStartTimer();
  EXPECT_EQ(showings, 1) << "once closed, only the menu opens it";
  window->SetupActions->ConfigurationWizard1->trigger();
  EXPECT_EQ(showings, 2);
  core_->CloseContest();
}

// The tab row marks the active page's tab, and none while the page shown has no tab of its own (the
// Devices page), though other tabs are shown beside it.
TEST_F(WizardPagesTest, TheMenuOpensTheDevicesPageAfterTheStartTimersShowing) {
  std::vector<std::string> pages;
  std::vector<std::string> marked;
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmWizard) return UnexpectedForm(form);
    // The wizard is made again for each showing: its page and tab row are those of this one.
    pages.push_back(Page()->objectName().toStdString());
    const auto* row = fmWizard->findChild<QTabBar*>("tabRow");
    // QTabBar keeps a current tab as long as it has any, so it can not say "none" by itself. The
    // markedTab property does, with -1.
    const int tab = row->property("markedTab").toInt();
    marked.push_back(tab < 0 ? "(none)" : row->tabText(tab).toStdString());
    return int(mrCancel);
  });
  window->tmStartTimer();
  window->tmStartTimer();
  window->SetupActions->ConfigurationWizard1->trigger();
  // Three requests but two showings: one for the first timer call and one for the menu, with the
  // second timer call ignored.
  ASSERT_EQ(pages.size(), 2u) << "the start timer shows the wizard once";
  EXPECT_EQ(pages, (std::vector<std::string>{"tsStart", "tsDevices"}));
  EXPECT_EQ(marked, (std::vector<std::string>{"Start", "(none)"}));
  const std::vector<std::string> tabs = Tabs();
  EXPECT_NE(std::find(tabs.begin(), tabs.end(), "Session"), tabs.end()) << "the Session tab is shown beside Devices";
  // Going on by Next marks the page reached.
  fmWizard->show();
  // Looked up again because the row seen inside the hook belonged to a wizard that has since been
  // freed.
  auto* row = fmWizard->findChild<QTabBar*>("tabRow");
  fmWizard->GoTo(fmWizard->tsDevices);
  EXPECT_EQ(row->property("markedTab").toInt(), -1);
  fmWizard->GoTo(fmWizard->tsSession);
  ASSERT_GE(row->property("markedTab").toInt(), 0);
  EXPECT_EQ(row->tabText(row->property("markedTab").toInt()).toStdString(), "Session");
  EXPECT_EQ(row->currentIndex(), row->property("markedTab").toInt());
  fmWizard->hide();
}

TEST_F(WizardPagesTest, ClosingImportsTheLogsRunsTheRemindersAndTakesTheStoredGeometry) {
  TWizardActions& a = window->WizardActions;
  std::vector<std::string> imported;
  a.ImportPreviousLog = [&](const std::string& file) { imported.push_back(file); };
  bool similar = true;
  a.IsSimilarCallDisplayOn = [&] { return similar; };
  int gpsReminders = 0, countyRequests = 0;
  a.RemindGPSLog = [&] {
    ++gpsReminders;
    // True settles the reminder, so the second closing does not show it again. The county request
    // below answers false and is therefore repeated.
    return true;
  };
  a.RequestCountyValidation = [&] {
    ++countyRequests;
    return false;
  };
  a.RemindMobileLogging = Note("RemindMobileLogging");
  Write("previous.log", "QSO:");
  core_->ExchangeInfoFiles.Clear();
  core_->ExchangeInfoFiles.Add(Path("previous.log"));
  // Never written to disk: a listed file that does not exist must be passed over without an
  // import.
  core_->ExchangeInfoFiles.Add(Path("missing.log"));
  core_->Window.MainWinGeometryStored = true;  // as read from the main restart file
  core_->Window.MainWinWidth = 640;
  core_->Window.MainWinHeight = 480;
  window->pcRight->setCurrentWidget(window->tsNotesRight);
  // Previous logs are imported only while the similar-call display is on, whereas the contest's
  // own log is read at both closings and after them. The counters and handedOver are not reset, so
  // the checks after the loop cover both closings.
  for (bool similarOn : {true, false}) {
    SCOPED_TRACE(similarOn);
    similar = similarOn;
    imported.clear();
    fmWizard->show();
    fmWizard->close();
    std::vector<std::string> expected;
    if (similarOn) expected.push_back(Path("previous.log"));
    expected.push_back(core_->GetLogViewFileName());
    EXPECT_EQ(imported, expected);
  }
  EXPECT_EQ(gpsReminders, 1) << "the GPS log reminder is shown once";
  EXPECT_EQ(countyRequests, 2) << "the county validation request comes back until it is declined for good";
  EXPECT_EQ(window->pcRight->currentWidget(), window->tsMessages);
  EXPECT_EQ(handedOver, (std::vector<std::string>{"RemindMobileLogging", "RemindMobileLogging"}));
  // The stored 640 by 480 is applied by the closing, not when the values are set above.
  EXPECT_EQ(window->size(), QSize(640, 480));
}

TEST_F(WizardPagesTest, EditedMessagesWithTheCountySymbolAreSettled) {
  // Whether the messages use the county symbol, whether the GPS advisory is automatic, the answer
  // to the warning, and the calls expected in order.
  struct TCase {
    bool usesSymbol, gpsAuto;
    const char* inOut;  // the vicinity table's mark for county "WASHTNW"
    int answer;         // of the county-symbol warning
    std::vector<std::string> calls;
  };
  // Loading the messages and restoring the advisory mode come first in every case. The county is
  // changed silently only if the advisory is automatic and the mark is "in", in either case of
  // letters; WASHTNW is then cut to WASHTN. Otherwise the warning says "Outside", even for "IN"
  // without automatic advisory. Its answers 1 to 4 each start one action and 0 starts none.
  const TCase cases[] = {
      {false, true, "IN", 0, {"LoadMessagesAndCommands", "RestoreGpsAdvisoryMode"}},
      {true, true, "in", 0, {"LoadMessagesAndCommands", "RestoreGpsAdvisoryMode", "ChangeCounty WASHTN"}},
      {true, false, "IN", 1, {"LoadMessagesAndCommands", "RestoreGpsAdvisoryMode", "Warn Outside", "PlanRouteAsSequence"}},
      {true, true, "OUT", 2,
       {"LoadMessagesAndCommands", "RestoreGpsAdvisoryMode", "Warn Outside", "DefineRouteFromCrossingFile"}},
      {true, false, "IN", 3, {"LoadMessagesAndCommands", "RestoreGpsAdvisoryMode", "Warn Outside", "ActivateAutoGPSAdvisory"}},
      {true, false, "IN", 4, {"LoadMessagesAndCommands", "RestoreGpsAdvisoryMode", "Warn Outside", "ShowNewContestDialog"}},
      {true, false, "IN", 0, {"LoadMessagesAndCommands", "RestoreGpsAdvisoryMode", "Warn Outside"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.answer);
    std::vector<std::string> calls;
    TWizardActions& a = window->WizardActions;
    a.TakeMessagesEdited = [] { return true; };
    a.LoadMessagesAndCommands = [&](const std::string& file) {
      EXPECT_EQ(file, core_->GetMessageTemplateFile());
      calls.push_back("LoadMessagesAndCommands");
    };
    a.RestoreGpsAdvisoryMode = [&] { calls.push_back("RestoreGpsAdvisoryMode"); };
    a.MessagesUseCountySymbol = [&] { return c.usesSymbol; };
    a.IsGpsAdvisoryAuto = [&] { return c.gpsAuto; };
    a.ChangeCounty = [&](const std::string& county) { calls.push_back("ChangeCounty " + county); };
    a.WarnCountySymbol = [&](const std::string& label) {
      // Keeps the last word of the label. Without a blank rfind gives npos, and npos + 1 wraps to
      // 0, so the whole label would be kept.
      calls.push_back("Warn " + label.substr(label.rfind(' ') + 1));
      return c.answer;
    };
    a.PlanRouteAsSequence = [&] { calls.push_back("PlanRouteAsSequence"); };
    a.DefineRouteFromCrossingFile = [&] { calls.push_back("DefineRouteFromCrossingFile"); };
    a.ActivateAutoGPSAdvisory = [&] {
      // K8AB is put into the entry field before the menu is used, so this proves the field is
      // emptied before the automatic advisory is activated.
      EXPECT_TRUE(window->ebLeftQSOEntry->text().isEmpty());
      calls.push_back("ActivateAutoGPSAdvisory");
    };
    a.ShowNewContestDialog = [&](bool changeable) {
      EXPECT_TRUE(changeable);
      calls.push_back("ShowNewContestDialog");
      return true;
    };
    // The table owns its items and deletes the one it replaces, so each pass has to hand over
    // newly made ones.
    window->sgYouAreIn->setItem(1, 0, new QTableWidgetItem("WASHTNW"));
    window->sgYouAreIn->setItem(1, 1, new QTableWidgetItem(c.inOut));
    window->ebLeftQSOEntry->setText("K8AB");
    // The menu entry settles them after the wizard, as the wizard's own closing does.
    SetShowModalHookForTests([](TForm* form) { return form == fmWizard ? int(mrCancel) : UnexpectedForm(form); });
    window->SetupActions->ConfigurationWizard1Click();
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(WizardPagesTest, TheSessionClockMenuShowsTheContestsSessions) {
  // Describes one session, at index 0. The first value of the specification, 1600, is the first
  // hour the dialog must show.
  Answers("NUMCONTESTSESSIONS.count=1\nGETSESSIONATINDEX.spec@0=1600,1,2100,1\n");
  OpenStubContest();
  std::string firstHour;
  SetShowModalHookForTests([&](TForm* form) {
    // Any other form is reported as unexpected, so the test can not pass on a different dialog
    // being opened.
    if (dynamic_cast<TfmSetSession*>(form) == nullptr) return UnexpectedForm(form);
    auto* dialog = dynamic_cast<TfmSetSession*>(form);
    if (dialog != nullptr) firstHour = dialog->Panel->cbFirstHourSession1->currentText().toStdString();
    return int(mrOk);
  });
  window->SetupActions->SetSessionClock1Click();
  EXPECT_EQ(firstHour, "1600");
  core_->CloseContest();
}

// ---- pictures

TEST_F(WizardPagesTest, PicturesOfTheStartPageAndTheDisplayPageGoToTheBuildFolder) {
  core_->ContestName = "VINDLE-QSO-PARTY";
  fmWizard->show();
  struct TShot {
    QWidget* page;
    const char* file;
  };
  // The pictures are not compared with anything. The test asks that each page can be drawn and its
  // file written.
  for (const TShot& shot : {TShot{fmWizard->tsStart, "TfmWizard_start.png"}, TShot{fmWizard->tsDisplay, "TfmWizard_display.png"},
                            TShot{fmWizard->tsSession, "TfmWizard_session.png"}}) {
    // The tab has to be in the row before the page is entered, so that the picture shows the page
    // with its own tab marked.
    fmWizard->ShowTab(shot.page, true);
    fmWizard->GoTo(shot.page);
    // Lets the pending layout and paint events run, so the page has its final arrangement when it
    // is grabbed.
    QApplication::processEvents();
    const QPixmap picture = fmWizard->grab();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.save(QString(TOVRA_TEST_OUTPUT_DIR) + "/" + shot.file, "PNG"));
  }
}

}  // namespace

// The main window inside this process on the offscreen platform: caption, shell, activation, centring
// of dialogs, bringing forward, the central display panels, the start state, the start timer, the close
// query and closing sequence, the exception handler, its threads, and a picture of it in the build folder.
#include "client/core/Tovraclientmain.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>

#include "client/core/Shellmenus.h"
#include "client/core/Splashunit.h"
#include "client/core/Standingforms.h"
#include "client/logging/LogListView.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/logging/Rateunit.h"
#include "platform/core/tests/HangBound.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

class MainWindowTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    CoreInstallationTest::SetUp();
    window = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window.get());
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    window.reset();
    SetMainWindow(nullptr);
    CoreInstallationTest::TearDown();
  }
  // The log list shows these columns, as a contest's log header would give them.
  void ShowLogCaptions(const std::vector<std::string>& captions) {
    captionList.SetCaptions(captions);
    window->lvMainLog->Model()->Show(&captionList, "");
  }
  tovra::logging::TLogList captionList;
  std::unique_ptr<TfmTovraClientMain> window;
};

TEST_F(MainWindowTest, CarriesTheApplicationTitleAndTheFileMenu) {
  EXPECT_EQ(window->windowTitle(), QString("Tovra Client de Dervo"));
  EXPECT_EQ(fmTovraClientMain, window.get());
  EXPECT_EQ(window->SaveMsg->title(), QString("&File"));
  // The shell adds its items to the File menu; "E&xit" is one of them.
  EXPECT_TRUE(window->SaveMsg->actions().contains(window->Exit1));
  EXPECT_EQ(window->Exit1->text(), QString("E&xit"));
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
  window->show();
  ASSERT_TRUE(window->isVisible());
  window->Exit1->trigger();
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, ActivatesWhenShownAndAfterEachModalDialog) {
  window->show();
  EXPECT_EQ(window->ActivationCount(), 1);
  TForm dialog;
  SetShowModalHookForTests([&dialog](TForm* form) { return form == &dialog ? int(mrOk) : UnexpectedForm(form); });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(window->ActivationCount(), 2);
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(window->ActivationCount(), 3);
}

// The first start (no stored size) opens on most of the screen, centred; a stored size is taken back,
// kept on the screen. Pictures of the first start at two operator screen sizes go to the build.
TEST_F(MainWindowTest, TheFirstStartOpensAtAUsableSizeAndLaterTheStoredOne) {
  const QRect area = window->screen()->availableGeometry();
  core_->Window.MainWinGeometryStored = false;
  window->TakeStartGeometry();
  EXPECT_EQ(window->width(), area.width() * 9 / 10);
  EXPECT_EQ(window->height(), area.height() * 9 / 10);
  EXPECT_GE(window->width(), std::min(area.width() * 9 / 10, 700)) << "not the 457-pixel dialog size";

  core_->Window.MainWinGeometryStored = true;
  core_->Window.MainWinWidth = 520;
  core_->Window.MainWinHeight = 400;
  core_->Window.MainWinLeft = 5000;  // off the screen it was stored on
  core_->Window.MainWinTop = 10;
  window->TakeStartGeometry();
  EXPECT_EQ(window->size(), QSize(520, 400));
  EXPECT_LE(window->x() + window->width(), area.right() + 1);

  window->show();
  std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
  for (QSize size : {QSize(1600, 1000), QSize(1280, 800)}) {
    window->resize(size);
    QApplication::processEvents();
    window->grab().save(QString(TOVRA_TEST_OUTPUT_DIR "/main_first_start_%1x%2.png").arg(size.width()).arg(size.height()));
  }
}

// A Help document that is not installed is named instead of opening nothing.
TEST_F(MainWindowTest, AMissingHelpDocumentIsNamed) {
  const std::string document = core_->Files().HelpFile;
  ASSERT_FALSE(document.empty());
  std::filesystem::remove(document);
  messages_.ExpectMessage("The document " + document + " is missing");
  window->ShellMenus->ProgramUse1->trigger();
  EXPECT_EQ(messages_.LastText(), "The document " + document + " is missing");
}

TEST_F(MainWindowTest, ActivationTakesTheCoreSwitchesAndKeepsTheWindowState) {
  window->show();
  core_->Window.DisableAltF4 = true;
  core_->Window.WantCenteredForms = true;
  core_->Window.UseRightRadioAreaForPrevInfo = true;
  core_->Window.SimCallsTrig = 4;
  window->showMaximized();
  TForm dialog;
  SetShowModalHookForTests([&dialog](TForm* form) { return form == &dialog ? int(mrOk) : UnexpectedForm(form); });
  dialog.ShowModal();
  EXPECT_TRUE(window->isMaximized()) << "a dialog leaves the window as the operator put it";
  EXPECT_TRUE(window->DisableAltF41->isChecked());
  EXPECT_TRUE(window->FormsAppearInCenterOfMain->isChecked());
  EXPECT_TRUE(window->UseRightRadioAreaforPreviousQSOInfo1->isChecked());
  EXPECT_FALSE(window->AutoFillPreviousExchangeInfo1->isChecked());
  EXPECT_EQ(window->SimCallsTrigger, 4);
}

TEST_F(MainWindowTest, CentresDialogsOnlyWhenTheOptionIsChecked) {
  window->setGeometry(10, 20, 1013, 712);
  TForm dialog;
  dialog.resize(300, 201);
  dialog.move(5, 6);
  window->CenterForm(&dialog);
  EXPECT_EQ(dialog.pos(), QPoint(5, 6));
  window->FormsAppearInCenterOfMain->setChecked(true);
  window->CenterForm(&dialog);
  EXPECT_EQ(dialog.pos(), QPoint(10 + 713 / 2, 20 + (window->frameGeometry().height() - 201) / 2));
}

// A contest started without a logging radio puts the cursor in the left entry field.
TEST_F(MainWindowTest, WithoutALoggingRadioTheLeftEntryTakesTheFocus) {
  window->show();
  window->activateWindow();
  QApplication::setActiveWindow(window.get());
  window->ShowCentralDisplayPanels();
  window->ebRightQSOEntry->setFocus();
  ASSERT_EQ(core_->RadioPair->GetLoggingRadio(), 0);
  ASSERT_TRUE(window->ebLeftQSOEntry->isVisible() && window->ebLeftQSOEntry->isEnabled());
  window->FocusLoggingEntry();
  EXPECT_TRUE(window->ebLeftQSOEntry->hasFocus());
}

TEST_F(MainWindowTest, BringForwardRestoresAMinimisedWindow) {
  window->show();
  window->showMinimized();
  ASSERT_TRUE(window->isMinimized());
  window->BringForward();
  EXPECT_FALSE(window->isMinimized());
  EXPECT_TRUE(window->isVisible());
}

// ---- central display panels

TEST_F(MainWindowTest, HidingLeavesThePreviousQsoListTheLeftBonusButtonAndTheMultiplierGroup) {
  window->show();
  window->ShowCentralDisplayPanels();
  window->lvPrevQso->show();
  window->HideCentralDisplayPanels();
  for (QWidget* w : {static_cast<QWidget*>(window->sgCheck), static_cast<QWidget*>(window->lvMainLog),
                     static_cast<QWidget*>(window->bbLogMaxDown), static_cast<QWidget*>(window->bbLogMaxUp),
                     static_cast<QWidget*>(window->sgScore), static_cast<QWidget*>(window->sgTotals),
                     static_cast<QWidget*>(window->sgPosRate), static_cast<QWidget*>(window->sgTeamRate),
                     window->pnLeftQSOEntry, window->pnRightQSOEntry, static_cast<QWidget*>(window->moNotes),
                     static_cast<QWidget*>(window->bnNote), static_cast<QWidget*>(window->bnReplyNote),
                     static_cast<QWidget*>(window->bnMoreScore)})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_FALSE(window->lvPrevQso->isHidden());
  EXPECT_FALSE(window->sbMultGroup->isHidden());
}

TEST_F(MainWindowTest, ShowingFollowsTheOptionsAndTheContestFlags) {
  struct TCase {
    bool rightAreaForPrev, notesRight, scoreLeft, bonus, county;
    bool prevShown, notesShown, scoreShown, moreShown;
    const char* leftCaption;
  };
  const TCase cases[] = {
      {false, false, false, false, false, false, true, true, false, "Bonus"},
      {true, false, false, true, false, true, true, true, true, "Included Bonus"},
      {false, true, true, false, true, false, false, false, true, "County Details"},
      {false, false, false, true, true, false, true, true, true, "County Details"},
  };
  window->show();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.leftCaption);
    window->bnMoreScoreLeft->setText("Bonus");
    window->UseRightRadioAreaforPreviousQSOInfo1->setChecked(c.rightAreaForPrev);
    window->MoveNotestoRightPanel1->setChecked(c.notesRight);
    window->MoveScoretoLeftPanel1->setChecked(c.scoreLeft);
    core_->HostDefinition.ContestHasBonusPoints = c.bonus;
    core_->HostDefinition.ContestHasCountyDetails = c.county;
    window->HideCentralDisplayPanels();
    window->ShowCentralDisplayPanels();
    EXPECT_TRUE(window->pnLeftQSOEntry->isVisible());
    EXPECT_TRUE(window->lvMainLog->isVisible());
    EXPECT_EQ(window->lvPrevQso->isVisible(), c.prevShown);
    EXPECT_EQ(window->pnRightQSOEntry->isVisible(), !c.prevShown);
    EXPECT_EQ(window->pnNotes->isVisible(), c.notesShown);
    EXPECT_EQ(window->pnScore->isHidden(), !c.scoreShown);
    EXPECT_EQ(window->bnMoreScore->isHidden(), !c.moreShown);
    EXPECT_EQ(window->bnMoreScoreLeft->isHidden(), !c.moreShown);
    EXPECT_EQ(window->bnMoreScoreLeft->text(), QString(c.leftCaption));
    EXPECT_FALSE(window->sbMultGroup->isHidden());
  }
  const std::string activity = Read("TovraClient.act");
  const size_t start = activity.rfind("START OF SHOWCENTRALDISPLAYPANELS");
  ASSERT_NE(start, std::string::npos);
  EXPECT_NE(activity.find("END OF SHOWCENTRALDISPLAYPANELS", start), std::string::npos);
}

TEST_F(MainWindowTest, LogColumnWidthsComeFromTheCoreListByCaption) {
  struct TCase {
    const char* name;
    std::vector<std::string> entries;
    std::vector<int> widths;  // Id, Freq, Mode; 0: the caption's own width, as a new log list has it
  };
  const TCase cases[] = {
      {"empty list", {}, {0, 0, 0}},
      {"caption without case", {"freq,120", "ID,40"}, {40, 120, 0}},
      {"entry without a comma is ignored", {"Mode", "Mode,"}, {0, 0, 0}},
      {"the last match wins", {"Mode,30", "Id,9", "mode,55"}, {9, 0, 55}},
      {"further parts do not matter", {"Freq,77,x"}, {0, 77, 0}},
  };
  const char* captions[] = {"Id", "Freq", "Mode"};
  ShowLogCaptions({"Id", "Freq", "Mode"});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int col = 0; col < 3; ++col) window->lvMainLog->setColumnWidth(col, 200);
    core_->LogDisplayColumns.Clear();
    for (const std::string& e : c.entries) core_->LogDisplayColumns.Add(e);
    window->ApplyLogColumnWidths();
    for (int col = 0; col < 3; ++col)
      EXPECT_EQ(window->lvMainLog->columnWidth(col), c.widths[col] ? c.widths[col] : window->LogColumnWidth(captions[col]))
          << col;
  }
}

TEST_F(MainWindowTest, TheBandMapPageWithoutALoggingRadioAsksForOne) {
  window->show();
  window->pcStatusMap->setCurrentWidget(window->tsGenStatus);
  EXPECT_EQ(core_->Window.TopLeftActivePage, window->pcStatusMap->indexOf(window->tsGenStatus));
  window->ebLeftSpotQSO->setText("K1AB");
  window->pcStatusMap->setCurrentWidget(window->tsBandMap);
  EXPECT_EQ(core_->Window.TopLeftActivePage, 0);
  EXPECT_EQ(window->pnLeftUserMsg->text(), QString("No radio is active to receive spot"));
  EXPECT_EQ(window->pnRightUserMsg->text(), QString("No radio is active to receive spot"));
  EXPECT_TRUE(window->ebLeftSpotQSO->text().isEmpty());
}

TEST_F(MainWindowTest, TheCaptionNamesContestBuildPositionAndOperator) {
  struct TCase {
    const char* contest;
    const char* position;
    const char* op;
    bool gridChase;
  };
  const TCase cases[] = {
      {"VINDLE-QSO-PARTY", "A", "N/A", false},
      {"MI-GRID-CHASE", "B", "K8XYZ", true},
      {"A-VERY-LONG-CONTEST-NAME-THAT-GOES-ON-AND-ON-FOR-QUITE-A-WHILE-INDEED", "C", "OPERATOR", false},
  };
  int notified = 0;
  window->CaptionChanged = [&] { ++notified; };
  const QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.contest);
    core_->ContestName = c.contest;
    core_->Network.OperatorPosition = c.position;
    core_->Network.OperatorId = c.op;
    window->UpdateCaption();
    const std::string expected = std::string("Tovra Client de Dervo: ") + c.contest + " [Built: " +
                                 QLocale::c().toString(built, "dd-MMM-yy hh:mm").toStdString() + "] [Position=" +
                                 c.position + " Operator=" + c.op + "]";
    EXPECT_EQ(window->windowTitle().toStdString(), expected);
    EXPECT_EQ(window->CaptionText, expected.substr(0, 99));
    EXPECT_EQ(window->IsGridChase, c.gridChase);
  }
  EXPECT_EQ(notified, 3);
}

// ---- creation and start state

TEST_F(MainWindowTest, CreationLabelsTheGridsAndStartsTheStartTimer) {
  EXPECT_EQ(window->sgPosRate->item(0, 0)->text(), QString("Source"));
  EXPECT_EQ(window->sgPosRate->item(1, 0)->text(), QString("This Pos."));
  EXPECT_EQ(window->sgTeamRate->item(1, 0)->text(), QString("Team"));
  EXPECT_EQ(window->sgTeamRate->item(0, 3)->text(), QString("This Hr."));
  EXPECT_EQ(window->sgBandOps->item(0, 2)->text(), QString("KHz"));
  EXPECT_EQ(window->sgBandOps->item(6, 0)->text(), QString("10"));
  EXPECT_EQ(window->sgYouAreIn->item(0, 1)->text(), QString("In/Out"));
  EXPECT_EQ(window->sgYouAreIn->toolTip(), QString("Ratio is MilesToRef/Radius"));
  EXPECT_EQ(window->cbSelBandMap->currentText(), QString("40"));
  EXPECT_TRUE(window->ViewLocalLog1->isChecked());
  EXPECT_TRUE(window->tmStart->isActive());
  EXPECT_EQ(window->tmStart->interval(), 4121);
  EXPECT_TRUE(window->tmStart->isSingleShot());
  EXPECT_FALSE(window->tmServerCheck->isActive());
  EXPECT_EQ(window->CurrentCounty, "#");
  EXPECT_EQ(window->NextCounty, "!");
  EXPECT_FALSE(window->SpotPanels.empty());
  EXPECT_EQ(window->puBands->property("tag").toInt(), -1);
  // The entry panels wait for a contest.
  EXPECT_TRUE(window->pnLeftQSOEntry->isHidden());
  EXPECT_TRUE(window->sbMultGroup->isHidden());
}

TEST_F(MainWindowTest, StartStateOffersTheKeyerSpeedsAndTheOperatorNotes) {
  const QComboBox* lists[] = {window->cbLeftSpeed, window->cbRightSpeed};
  for (const QComboBox* speeds : lists) {
    ASSERT_EQ(speeds->count(), 42);
    EXPECT_EQ(speeds->itemText(0), QString("POT"));
    EXPECT_EQ(speeds->itemText(1), QString("10"));
    EXPECT_EQ(speeds->itemText(2), QString("11"));
    EXPECT_EQ(speeds->itemText(41), QString("50"));
  }
  core_->GetOperatorNotes().Clear();
  core_->GetOperatorNotes().Add("first note");
  core_->GetOperatorNotes().Add("second note");
  core_->ShowNetworkMsgs = false;
  window->pcRight->setCurrentWidget(window->tsNetMsg);
  window->InitWindowState();
  EXPECT_EQ(window->moNotes->toPlainText(), QString("first note\nsecond note"));
  EXPECT_EQ(window->moNotesRight->toPlainText(), QString("first note\nsecond note"));
  EXPECT_FALSE(window->pcRight->isTabVisible(window->pcRight->indexOf(window->tsNetMsg)));
  EXPECT_EQ(window->pcRight->currentWidget(), window->tsMessages);
  EXPECT_EQ(core_->Window.TopRightActivePage, window->pcRight->indexOf(window->tsMessages));
  EXPECT_EQ(core_->LeftEnterKeyProcessor->State(), 8);
  EXPECT_EQ(core_->RightEnterKeyProcessor->State(), 8);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(window->StatusPanelText(i).isEmpty());

  core_->ShowNetworkMsgs = true;
  window->InitWindowState();
  EXPECT_TRUE(window->pcRight->isTabVisible(window->pcRight->indexOf(window->tsNetMsg)));
}

TEST_F(MainWindowTest, OneByOneSettingsComeFromTheCore) {
  core_->OneByOneEnabled = true;
  core_->OneByOneMinutes = 30;
  core_->OneByOneMessage = "THIS IS A VERY LONG IDENTIFICATION MESSAGE";
  core_->TimeOfLastIdMessage = EncodeDate(2024, 10, 12);
  window->InitWindowState();
  EXPECT_TRUE(window->tmOneSecond->isActive());
  EXPECT_DOUBLE_EQ(window->OneByOneInterval, 30.0 / 1440.0);
  EXPECT_EQ(window->OneByOneMessage.size(), 25u);
  EXPECT_DOUBLE_EQ(double(window->NextIdTime), double(EncodeDate(2024, 10, 12)) + 30.0 / 1440.0);
  core_->OneByOneEnabled = false;
  window->InitWindowState();
  EXPECT_FALSE(window->tmOneSecond->isActive());
}

// ---- the start timer and the wizard

class StandingFormsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    CreateStandingForms();
  }
  void TearDown() override {
    FreeStandingForms();
    MainWindowTest::TearDown();
  }
};

TEST_F(StandingFormsTest, TheStartTimerOpensTheWizardOnce) {
  int shown = 0;
  bool splashOverWizard = true;
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmWizard) return UnexpectedForm(form);
    if (form == fmWizard) {
      ++shown;
      splashOverWizard = fmSplash != nullptr && fmSplash->isVisible();
    }
    return int(mrOk);
  });
  window->show();
  (new TfmSplash(nullptr))->show();
  // The real one-shot timer, about four seconds after creation.
  ASSERT_TRUE(ServeUntil([&] { return shown == 1; }, kHangBoundMs));
  EXPECT_FALSE(window->tmStart->isActive());
  EXPECT_TRUE(fmWizard->ClosedOnce());
  EXPECT_FALSE(window->WizardOpen);
  EXPECT_FALSE(splashOverWizard) << "the splash closes before the wizard shows";
  window->tmStartTimer();
  EXPECT_EQ(shown, 1) << "a wizard closed once in this run is not opened again by the timer";
  delete fmSplash;  // nullptr once the splash closed itself
}

TEST_F(StandingFormsTest, TheOperatorIdentifierDialogChangesTheCoreOnlyThroughApply) {
  TovraClientApp->SetOperatorId("OLD");
  for (const bool apply : {false, true}) {
    SetShowModalHookForTests([&](TForm* form) {
      if (form != fmSetUserID) return UnexpectedForm(form);
      fmSetUserID->ebOpID->setText("K1ABC");
      (apply ? fmSetUserID->bnApply : fmSetUserID->bnCancel)->click();
      return int(mrNone);
    });
    TovraClientApp->EditOperatorIdFromCore();
    EXPECT_EQ(TovraClientApp->Network.OperatorId, apply ? "K1ABC" : "OLD");
  }
}

TEST_F(StandingFormsTest, AWizardOpenedBeforeTheTimerIsNotOpenedAgain) {
  int shown = 0;
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmWizard) return UnexpectedForm(form);
    if (form == fmWizard) ++shown;
    return int(mrCancel);
  });
  fmWizard->ShowModal();
  window->tmStartTimer();
  EXPECT_EQ(shown, 1);
}

TEST_F(StandingFormsTest, TheWizardOfAGridChaseHasNoSessionPage) {
  struct TCase {
    const char* contest;
    bool sessionPage;
  };
  for (const TCase& c : {TCase{"VINDLE-QSO-PARTY", true}, TCase{"MI-GRID-CHASE", false}}) {
    SCOPED_TRACE(c.contest);
    core_->ContestName = c.contest;
    bool seen = !c.sessionPage;
    SetShowModalHookForTests([&](TForm* form) {
      if (form != fmWizard) return UnexpectedForm(form);
      seen = fmWizard->SessionPageEnabled;
      return int(mrOk);
    });
    FreeStandingForms();
    CreateStandingForms();
    window->tmStartTimer();
    EXPECT_EQ(seen, c.sessionPage);
  }
}

// ---- closing

TEST_F(StandingFormsTest, ClosingRunsTheSequenceInOrderAndWritesTheRestartFiles) {
  std::filesystem::remove(Path("TovraClient.rst"));
  core_->GetOperatorNotes().Clear();
  core_->GetOperatorNotes().Add("remember the antenna");
  ShowLogCaptions({"Id", "Freq"});
  window->lvMainLog->setColumnWidth(1, 66);
  window->show();
  window->setGeometry(30, 40, 600, 500);
  window->close();
  EXPECT_FALSE(window->isVisible());
  const std::vector<std::string> expected = {
      "StopDriverServer", "WriteGPSOnClosureFile", "DisconnectAllDevices", "StoreWindowGeometry", "StoreLogColumns", "WriteLogViewFile",
      "StopGps", "DisconnectRadiosAndKeyers", "WriteRestartFile", "SaveOperatorNotes", "WriteRateRestartFile",
      "SaveMessagesAndCommands", "CloseContest", "SaveMessageAssignments"};
  std::vector<std::string> journal(window->ClosingJournal().begin(), window->ClosingJournal().end());
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(core_->Window.MainWinWidth, 600);
  EXPECT_EQ(core_->Window.MainWinHeight, 500);
  EXPECT_EQ(core_->Window.CuesWinLeft, 100);
  EXPECT_EQ(core_->Window.CuesWinTop, 100);
  ASSERT_EQ(core_->LogDisplayColumns.Count(), 2);
  EXPECT_EQ(core_->LogDisplayColumns[1], "Freq,66");
  EXPECT_TRUE(std::filesystem::exists(Path("TovraClient.rst")));
  EXPECT_NE(Read("TovraClient.rst").find("Freq,66"), std::string::npos);
  EXPECT_NE(Read("TovraKeyer.rst").find("END_OF_KEYERRESTART_FILE=YES"), std::string::npos);
  EXPECT_NE(Read("TovraOperNotes.dat").find("remember the antenna"), std::string::npos);
  EXPECT_EQ(window->StatusPanelText(2), QString("Closing contest: ") + QString::fromStdString(core_->GetContestName()));
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();

  window.reset();
  EXPECT_EQ(core_->FindLastSerialNumber, nullptr);
}

TEST_F(MainWindowTest, TheRestartFileNamesEveryFontColourWhole) {
  // Font colours are stored by name; the longest name must not lose its last letter.
  const auto rgb = [](int r, int g, int b) { return r + 256 * g + 65536 * b; };
  core_->Window.QsoEntryFont.Color = rgb(128, 128, 0);
  core_->Window.LogDisplayFont.Color = rgb(192, 192, 192);
  core_->Window.SimCallFont.Color = rgb(1, 2, 3);
  window->close();
  const std::string restart = Read("TovraClient.rst");
  for (const char* line : {"QSO_ENTRY_FONT_COLOR=OLIVEGREEN\n", "LOG_DISPLAY_FONT_COLOR=LIGHTGRAY\n",
                           "SIMCALL_FONT_COLOR=BLACK\n"})
    EXPECT_NE(restart.find(line), std::string::npos) << line;
}

TEST_F(MainWindowTest, TheCloseQueryAsksAboutChangedPortAssignments) {
  struct TCase {
    const char* name;
    std::vector<std::string> dialog;
    bool autoConnect, skip;
    TMsgResult answer;
    bool asked, closes;
    std::vector<std::string> coreAfter;
  };
  const std::vector<std::string> saved = {"LEFTRADIO=COM1", "LEFTKEYER=COM2"};
  const TCase cases[] = {
      {"only letter case differs", {"leftradio=com1", "LEFTKEYER=com2"}, false, false, mrNone, false, true, saved},
      {"yes takes the new ones", {"LEFTRADIO=COM3", "LEFTKEYER=COM2"}, false, false, mrYes, true, true,
       {"LEFTRADIO=COM3", "LEFTKEYER=COM2"}},
      {"no keeps the saved ones", {"LEFTRADIO=COM3"}, false, false, mrNo, true, true, saved},
      {"cancel keeps the program running", {"LEFTRADIO=COM3"}, false, false, mrCancel, true, false, saved},
      {"after auto-connect nothing is asked", {"LEFTRADIO=COM3"}, true, false, mrNone, false, true, saved},
      {"after skipping the wizard nothing is asked", {"LEFTRADIO=COM3"}, false, true, mrNone, false, true, saved},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.ForgetSeen();
    core_->PortAssignments.Clear();
    for (const std::string& s : saved) core_->PortAssignments.Add(s);
    core_->Window.WizardAutoConnect = c.autoConnect;
    core_->Window.WizardLoadPrevSkip = c.skip;
    window->DialogPortAssignments = [&](TStringList& list) {
      for (const std::string& s : c.dialog) list.Add(s);
      return true;
    };
    if (c.asked) messages_.ExpectMessage("Save new port assignments?", c.answer);
    EXPECT_EQ(window->FormCloseQuery(), c.closes);
    ASSERT_EQ(messages_.Count(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(messages_.Box(0).Text, "Save new port assignments?");
      EXPECT_EQ(messages_.Box(0).Caption, "Warning");
      EXPECT_EQ(messages_.Box(0).Buttons, mbYesNoCancel);
      EXPECT_EQ(messages_.Box(0).Type, mtWarning);
    }
    std::vector<std::string> after(core_->PortAssignments.begin(), core_->PortAssignments.end());
    EXPECT_EQ(after, c.coreAfter);
  }
}

TEST_F(MainWindowTest, CancelInThePortQuestionRunsNoneOfTheClosingSequence) {
  window->DialogPortAssignments = [](TStringList& list) {
    list.Add("LEFTRADIO=COM9");
    return true;
  };
  messages_.ExpectMessage("Save new port assignments?", mrCancel);
  window->show();
  window->close();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->ClosingJournal().Count(), 0);
}

// (The pause after a disconnect request that reached the server is shown by the network tests.)
TEST_F(MainWindowTest, WithoutAConnectionTheCloseQuerySendsNothingAndDoesNotPause) {
  std::vector<std::string> order;
  window->IsConnectedToServer = true;
  window->PauseMainThread = [&](int ms) { order.push_back("pause " + std::to_string(ms)); };
  window->DialogPortAssignments = [&](TStringList& list) {
    order.push_back("compare");
    list.Add("X=1");
    return true;
  };
  messages_.ExpectMessage("Save new port assignments?", mrNo);
  EXPECT_TRUE(window->FormCloseQuery());
  EXPECT_EQ(order, (std::vector<std::string>{"compare"}));
}

// ---- exceptions in the main loop

TEST_F(MainWindowTest, ExceptionsInTheLoopAreLoggedAndShown) {
  struct TCase {
    const char* message;
    const char* caption;
  };
  const TCase cases[] = {
      {"list index out of bounds", "Tovra Client de Dervo"},
      {"socket error 10061", "Warning: Error encountered in attempting to connect to TovraServer"},
      {"Socket closed", "Tovra Client de Dervo"},  // the test for a network error is case-sensitive
  };
  // A network error opens the advice form instead of a message.
  std::string advice;
  SetShowModalHookForTests([&](TForm* form) {
    advice = form->objectName().toStdString() + "|" + form->windowTitle().toStdString();
    return int(mrOk);
  });
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.message);
    messages_.ForgetSeen();
    advice.clear();
    if (std::string(c.message).find("socket") == std::string::npos)
      messages_.ExpectMessage(std::string("An unexpected error occurred and was logged; the program goes on.\n") + c.message);
    // An exception that escapes an event handler reaches the application's handler.
    QTimer::singleShot(0, [&] { throw std::runtime_error(c.message); });
    ASSERT_TRUE(ServeUntil([&] { return messages_.Count() > 0 || !advice.empty(); }));
    EXPECT_EQ(advice.empty(), std::string(c.message).find("socket") == std::string::npos);
    if (!advice.empty()) {
      EXPECT_EQ(advice, std::string("fmNetError|") + c.caption);
    } else {
      EXPECT_EQ(messages_.Box(0).Caption, c.caption);
      EXPECT_NE(messages_.Box(0).Text.find(c.message), std::string::npos);
    }
    EXPECT_NE(Read("TovraLogErrors.txt").find(c.message), std::string::npos);
    EXPECT_NE(Read("TovraClient.act").find(std::string("UNHANDLED EXCEPTION: ") + c.message), std::string::npos);
  }
  window.reset();
  messages_.ForgetSeen();
  // Without the window the application's own display takes over again.
  messages_.ExpectMessage("late");
  QTimer::singleShot(0, [] { throw std::runtime_error("late"); });
  ASSERT_TRUE(ServeUntil([&] { return messages_.Count() > 0; }));
  EXPECT_EQ(messages_.LastText(), "late");
}

// ---- threads

class WindowThreadsTest : public CoreInstallationTest {
 protected:
  void TearDown() override {
    TfmTovraClientMain::ThreadWork() = TWindowThreadWork();
    CoreInstallationTest::TearDown();
  }
};

TEST_F(WindowThreadsTest, ListenersHandTheirWorkToTheMainThreadAndStopWhenTheWindowGoes) {
  std::atomic<int> keyer[2] = {0, 0};
  std::atomic<int> spots{0}, bonus{0}, radio{0}, radioReads{0}, rates{0};
  std::atomic<bool> onMain{true};
  TWindowThreadWork& work = TfmTovraClientMain::ThreadWork();
  auto count = [&](std::atomic<int>& n) {
    return [&] {
      if (!IsMainThread()) onMain = false;
      ++n;
    };
  };
  work.KeyerStatus[0] = count(keyer[0]);
  work.KeyerStatus[1] = count(keyer[1]);
  work.NewSpots = count(spots);
  work.FieldDayBonus = count(bonus);
  work.RadioDisplay[0] = count(radio);
  work.RadioRead[0] = [&] { ++radioReads; };
  work.RatesRefresh = count(rates);
  auto window = std::make_unique<TfmTovraClientMain>();
  // The keyer and spot events start signalled: one pass each right after the start.
  ASSERT_TRUE(ServeUntil([&] { return keyer[0] >= 1 && keyer[1] >= 1 && spots >= 1 && rates >= 1; }));
  EXPECT_EQ(bonus, 0) << "the Field Day events start reset";
  SignalEventFd(window->Threads->FDBonusEvent->Fd());
  ASSERT_TRUE(ServeUntil([&] { return bonus == 1; }));

  window->StartRadioListener(0);
  ASSERT_NE(window->Threads->RadioEvent[0], nullptr);
  ASSERT_TRUE(ServeUntil([&] { return radio == 1; }));
  EXPECT_EQ(radioReads, 1);
  TEvent* radioEvent = window->Threads->RadioEvent[0];
  window->StopRadioListeners();
  EXPECT_EQ(window->Threads->RadioListener[0], nullptr);
  EXPECT_EQ(window->Threads->RadioEvent[0], radioEvent) << "the radio events stay open until the window goes";
  EXPECT_NE(radioEvent->Fd(), -1);
  EXPECT_TRUE(onMain);

  std::atomic<int> gps{0};
  TfmTovraClientMain::ThreadWork().GpsDisplay = count(gps);
  window->StartGpsListener();
  SignalEventFd(window->Threads->LocalGPSEvent->Fd());
  ASSERT_TRUE(ServeUntil([&] { return gps == 1; }));
  window->StopGpsListener();
  EXPECT_EQ(window->Threads->GPSListener, nullptr);
  EXPECT_FALSE(window->Threads->RemoteGPSEvent->Wait(0)) << "stopping leaves no stray signal on the other GPS event";

  // The periodic threads are in their pauses (30 s, 500 ms): destruction ends them; a stop cuts a pause
  // short (thread_tests: TerminateCutsAPauseShort), and the threads make no pass after it.
  const int ratesBefore = rates;
  window.reset();
  EXPECT_EQ(rates, ratesBefore);
}

TEST_F(WindowThreadsTest, AThreadCaughtInItsHandOverStillStops) {
  // A radio listener that has read its radio and is handing its display to the main thread while the
  // window goes: the stop procedure serves that hand-over, so the thread can end.
  std::atomic<int> passes{0};
  TEvent reading;
  TfmTovraClientMain::ThreadWork().RadioRead[0] = [&] { reading.Signal(); };
  TfmTovraClientMain::ThreadWork().RadioDisplay[0] = [&] { ++passes; };
  auto window = std::make_unique<TfmTovraClientMain>();
  window->StartRadioListener(0);
  ASSERT_TRUE(reading.Wait(kHangBoundMs));
  EXPECT_EQ(passes, 0) << "nothing served the main loop yet";
  window.reset();
  EXPECT_EQ(passes, 1);
}

// ---- picture

TEST_F(MainWindowTest, PictureOfTheWindowGoesToTheBuildFolder) {
  ShowLogCaptions({"Id", "Time", "Freq", "Mode", "Call", "Exch"});
  window->show();
  window->ShowCentralDisplayPanels();
  QApplication::processEvents();
  const QPixmap picture = window->grab();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), window->size());
  const QString path = QString(TOVRA_TEST_OUTPUT_DIR) + "/TfmTovraClientMain.png";
  ASSERT_TRUE(picture.save(path, "PNG"));
  EXPECT_FALSE(QImage(path).isNull());
  // And the whole client area as the panels lay it out, for a look at every panel.
  const QPixmap all = window->centralWidget()->findChild<QWidget*>("pnCenter")->parentWidget()->grab();
  ASSERT_TRUE(all.save(QString(TOVRA_TEST_OUTPUT_DIR) + "/TfmTovraClientMain_panels.png", "PNG"));
}

}  // namespace

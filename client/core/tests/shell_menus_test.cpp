// The main window's shell: documents and pages opened through the shell (recorded, not opened), the
// About box, the error log tools, the new-multiplier alert and the layout options.
#include <QAction>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTreeWidget>

#include <memory>

#include "client/core/Aboutunit.h"
#include "client/core/Audioalerts.h"
#include "client/core/Errorlogtools.h"
#include "client/core/Shellmenus.h"
#include "client/core/Shelldialogs.h"
#include "client/core/tests/shell_fixture.h"
#include "platform/sys/Shell.h"
#include "platform/sys/Sound.h"
#include "client/radio/Radiolib.h"
#include "platform/ui/Keycodes.h"

namespace {

// Triggers the main window's menu actions by name and checks what reaches the shell, the message
// boxes, the installation's files and the core's settings. Hooks stand in for opening a document
// and for the file and font dialogs, so a test decides their outcome and reads back what was
// asked. A window test calls Open first, which writes the configuration and builds the window, and
// only then fetches actions or replaces callbacks. Message texts are announced to messages_ before
// the step that raises them and compared afterwards.
class ShellWindowTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    CoreInstallationTest::SetUp();
    // Returning true reports a successful open to the caller. The hook captures this fixture, so
    // it must not outlive the test; TearDown replaces it.
    SetShellOpenHookForTests([this](const std::string& target) {
      opened_.push_back(target);
      return true;
    });
  }
  void TearDown() override {
    // The hooks hold references to the fixture or to a test's locals, so they are emptied first.
    // The window then goes before the base class takes down the installation it was built over.
    SetShellOpenHookForTests({});
    SetFileDialogHookForTests({});
    SetFontDialogHookForTests({});
    window_.reset();
    SetMainWindow(nullptr);
    CoreInstallationTest::TearDown();
  }
  // The window over the installation, after the configuration file got these lines.
  void Open(const std::string& iniLines = "") {
    // The lines must be on disk before the startup check and the window's constructor run, so a
    // test that needs another setting calls Open again rather than editing the file later.
    Write("TovraClient.ini", "ACTIVITYLOGS_ON_OFF=ON\n" + iniLines);
    ASSERT_TRUE(core_->RunStartupCheck());
    window_ = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window_.get());
  }
  // The lookup goes by Qt object name and gives null when no action has that name. Callers
  // dereference the result at once, so the names in the test tables must match exactly.
  QAction* Item(const char* name) const { return window_->findChild<QAction*>(name); }
  void AnswerFileDialog(bool ok, const std::string& path) {
    // The answer and the path are captured by value because the hook runs long after this call has
    // returned.
    SetFileDialogHookForTests([this, ok, path](const TFileDialogRequest& request, std::string& chosen) {
      fileDialogs_.push_back(request.Title);
      // The path is filled in even when the answer is a cancel, so code that used it without
      // looking at the result would show up in the test.
      chosen = path;
      return ok;
    });
  }

  std::unique_ptr<TfmTovraClientMain> window_;
  std::vector<std::string> opened_, fileDialogs_;
};

TEST_F(ShellWindowTest, HelpAndFileItemsOpenTheirDocumentsAndPages) {
  struct TCase {
    const char* Item;
    const char* Ini;
    const char* Existing;  // file made in the installation, "" for none
    const char* Opened;    // what the shell gets ("" nothing; a relative path is inside the installation)
  } cases[] = {
      {"UserManual1", "", "Documents/TovraClient.pdf", "Documents/TovraClient.pdf"},
      {"UserManual1", "USER_MANUAL_FILE=Mine.pdf\n", "Documents/Mine.pdf", "Documents/Mine.pdf"},
      {"UserManual1", "", "", ""},
      {"HardwareYouNeed1", "", "Documents/HardwareYouNeed.pdf", "Documents/HardwareYouNeed.pdf"},
      {"ProgramUse1", "", "TovraClient.hlp", "TovraClient.hlp"},
      {"ContestCalendar1", "", "", ""},
      {"ContestCalendar1", "CONTEST_CALENDAR_URL=https://calendar.example/\n", "", "https://calendar.example/"},
      {"TovraWebsite1", "TOVRA_URL=http://tovra.example\n", "", "http://tovra.example"},
      {"Postto3830Reflector1", "POST_3830_URL=https://post.example/\n", "", "https://post.example/"},
  };
  // Announced once for the whole table: only the third row asks for the standard manual without
  // having made it. The calendar row without an address must stay silent as well as open nothing.
  messages_.ExpectMessage("The document " + Path("Documents/TovraClient.pdf") + " is missing");
  for (const TCase& c : cases) {
    if (*c.Existing) Write(c.Existing, "doc");
    Open(c.Ini);
    // Cleared after Open, so that only what the menu item itself opens is compared.
    opened_.clear();
    Item(c.Item)->trigger();
    const std::string expected = !*c.Opened ? "" : std::string(c.Opened).find("://") != std::string::npos
                                                       ? std::string(c.Opened)
                                                       : Path(c.Opened);
    EXPECT_EQ(opened_, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected})
        << c.Item << " " << c.Ini;
    // Without this the manual made for the first row would still be there in the third, which
    // needs it to be missing.
    if (*c.Existing) std::filesystem::remove(Path(c.Existing));
    // Dropped here because Open builds the new window before its assignment releases the old one;
    // otherwise two main windows would exist at once.
    window_.reset();
  }
  // Only the manual that is not installed is named; the others opened.
  EXPECT_EQ(messages_.Texts(),
            std::vector<std::string>{"The document " + Path("Documents/TovraClient.pdf") + " is missing"});
}

TEST_F(ShellWindowTest, RulesWithoutAnOpenContestSayTheWebsiteIsNotAvailable) {
  Open();
  // The count of 2 covers both items triggered below, each of which must raise its own message.
  messages_.ExpectMessage("Website information not available", mrOk, 2);
  Item("RulesviaSponsorWebsite1")->trigger();
  Item("ContestspecificTips1")->trigger();
  EXPECT_EQ(messages_.Texts(),
            (std::vector<std::string>{"Website information not available", "Website information not available"}));
  EXPECT_TRUE(opened_.empty());
}

TEST_F(ShellWindowTest, OpeningAMenuEndsManualTrackingAndTheCountyItemFollowsTheCountyGrid) {
  Open();
  std::vector<int> sides;
  window_->EndManualTracking = [&](int side) { sides.push_back(side); };
  window_->ShellMenus->Display2Click();
  EXPECT_EQ(sides, (std::vector<int>{1, 2}));
  EXPECT_FALSE(window_->ShellMenus->ShowCountyResults1->isEnabled());
  EXPECT_FALSE(window_->ShellMenus->ShowCountyResults1->isChecked());
  // An item in row 1, column 0 of the grid is all that changes between the two calls, so it is
  // what enables the county item.
  window_->sgYouAreIn->setItem(1, 0, new QTableWidgetItem("LAKE"));
  window_->ShellMenus->Display2Click();
  EXPECT_TRUE(window_->ShellMenus->ShowCountyResults1->isEnabled());
  // No menu is really popped up; emitting the signal by hand runs what is connected to it.
  for (QMenu* menu : {window_->SaveMsg, window_->MenuOptions, window_->Help1}) emit menu->aboutToShow();
  // Two direct calls and three menus make five openings, each ending tracking on sides 1 and 2: 5
  // x 2 = 10.
  EXPECT_EQ(sides.size(), 10u);
}

TEST(AboutBoxTest, VersionHintPadsAOneCharacterPatchLevel) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.7.6.10", "Version 1.7.6 patched through Patch 176-10"},
      {"1.7.6.5", "Version 1.7.6 patched through Patch 176-05"},
      {"2.0.1.123", "Version 2.0.1 patched through Patch 201-123"},
  };
  for (const auto& [version, hint] : cases) EXPECT_EQ(VersionHintText(version), hint) << version;
}

TEST_F(ShellWindowTest, TheAboutBoxShowsTheVersionOfTheCabrilloInformationFile) {
  Write("zzTovraCabrilloInfo.dat", "TovraVERSION=1.7.6.5\n");
  Open();
  std::string caption, hint;
  // Runs in place of the modal loop. The texts are copied out here because the form need not exist
  // any more once the menu action has returned.
  SetShowModalHookForTests([&](TForm* form) -> int {
    if (dynamic_cast<TfmAbout*>(form) == nullptr) return UnexpectedForm(form);
    auto* about = static_cast<TfmAbout*>(form);
    EXPECT_EQ(about->windowTitle(), "About Tovra de Dervo");
    caption = about->pnVersion->text().toStdString();
    hint = about->pnVersion->toolTip().toStdString();
    EXPECT_TRUE(GrabPicture(*about, "shell_about.png"));
    return mrOk;
  });
  Item("About1")->trigger();
  EXPECT_EQ(caption, "Version 1.7.6.5");
  EXPECT_EQ(hint, "Version 1.7.6 patched through Patch 176-05");
}

// ---- error log tools

TEST_F(ShellWindowTest, ClearingTheErrorLogOffersACopyAndKeepsTheLogWhenTheCopyFailed) {
  // The QSO line is what makes the log worth keeping: the first case has only the Opened and
  // Closed markers and must be cleared without a question.
  const std::string withQsos = "VINDLE Opened\nQSO: 7000 CW 2026-01-01 1200 K1ABC,bad county\nVINDLE Closed\n";
  struct TCase {
    const char* Name;
    std::string Log;
    // mrNone means that no question may appear at all, unlike mrNo, where it appears and the copy
    // is declined.
    TMsgResult Answer;
    bool DialogOk;
    const char* Copy;  // relative path of the copy
    bool Cleared;
    const char* Message;
  } cases[] = {
      {"markers only", "VINDLE Opened\nVINDLE Closed\n", mrNone, true, "", true, ""},
      {"no copy", withQsos, mrNo, true, "", true, ""},
      {"copy cancelled", withQsos, mrYes, false, "", false, ""},
      {"copied", withQsos, mrYes, true, "copy.txt", true, ""},
      {"copy failed", withQsos, mrYes, true, "missing/copy.txt", false,
       ", so it was not cleared"},
  };
  Open();
  for (const TCase& c : cases) {
    Write("TovraLogErrors.txt", c.Log);
    messages_.ForgetSeen();
    fileDialogs_.clear();
    if (c.Answer != mrNone) messages_.ExpectMessage("Save the existing error log before clearing?", c.Answer);
    if (*c.Message) messages_.ExpectMessage("The error log could not be saved to " + Path(c.Copy) + c.Message);
    AnswerFileDialog(c.DialogOk, Path(c.Copy));
    Item("ClearErrorLog1")->trigger();
    const std::string after = Read("TovraLogErrors.txt");
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test. It must agree with Cleared in both directions.
    EXPECT_EQ(after.rfind("Error log initialized ", 0) == 0, c.Cleared) << c.Name;
    if (!c.Cleared) {
      EXPECT_EQ(after, c.Log) << c.Name;
    } else {
      // A single line end shows that the old entries are gone and not merely preceded by the new
      // first line.
      EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 1) << c.Name;
    }
    if (c.Answer == mrNone) {
      EXPECT_EQ(messages_.Count(), 0u) << c.Name;
    } else {
      // Box 0 is the question even in the failed copy case, where the failure message follows it
      // as a second box.
      EXPECT_EQ(messages_.Box(0).Caption, "Confirm clearing of Error Log") << c.Name;
    }
    if (c.Answer == mrYes) {
      EXPECT_EQ(fileDialogs_, std::vector<std::string>{"Saving Error Log"}) << c.Name;
    }
    if (std::string(c.Copy) == "copy.txt") {
      EXPECT_EQ(Read("copy.txt"), c.Log);
    }
    if (*c.Message) {
      EXPECT_NE(messages_.LastText().find(c.Message), std::string::npos) << c.Name;
    }
  }
}

TEST_F(ShellWindowTest, ReviewedCorrectionsGoToAFileOrTheLog) {
  Open();
  core_->SetContestName("VINDLE");
  Write("TovraLogErrors.txt", "VINDLE Opened\nQSO: 7000 CW K1ABC,bad county\nVINDLE Closed\n");
  int reloads = 0, refreshes = 0;
  window_->ContestWork.LoadLogViewFile = [&] { ++reloads; };
  window_->ContestWork.RefreshScoreGrid = [&] { ++refreshes; };
  TErrorReviewOutcome next;
  std::vector<std::pair<std::string, std::string>> shown;
  // Stands in for the review dialog: it records the rows offered and hands back next, which is
  // captured by reference so that each case below can set a different outcome.
  window_->ReviewErrors = [&](const std::vector<std::pair<std::string, std::string>>& rows, TErrorReviewOutcome& out) {
    shown = rows;
    out = next;
  };
  const std::string logView = core_->GetLogViewFileName();
  Write(ExtractFileName(logView), "QSO: first\n");
  struct TCase {
    TErrorReviewOutcome::THow How;
    std::vector<std::string> Corrected;
    std::string File, Before, After;
  } cases[] = {
      {TErrorReviewOutcome::AppendToFile, {"QSO: a", "QSO: b"}, "new.txt", "", "QSO: a\nQSO: b\n"},
      {TErrorReviewOutcome::AppendToFile, {"QSO: c"}, "old.txt", "QSO: x\n", "QSO: x\nQSO: c\n"},
      {TErrorReviewOutcome::AppendToLog, {}, ExtractFileName(logView), "", "QSO: first\n"},
      {TErrorReviewOutcome::AppendToLog, {"QSO: d"}, ExtractFileName(logView), "", "QSO: first\nQSO: d\n"},
  };
  for (const TCase& c : cases) {
    // An empty Before leaves the file alone. The last case relies on this, because it appends to
    // the log view that still holds "QSO: first" from the case before.
    if (!c.Before.empty()) Write(c.File, c.Before);
    next = {c.How, Path(c.File), c.Corrected};
    Item("ReviewErrorLog1")->trigger();
    EXPECT_EQ(Read(c.File), c.After);
  }
  // The marker lines are not offered, and the error line is split at its comma into the QSO text
  // and the reason.
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"QSO: 7000 CW K1ABC", "bad county"}}));
  // Four reviews but two reloads and two refreshes, which matches the two AppendToLog cases,
  // including the one with no corrected lines.
  EXPECT_EQ(reloads, 2);
  EXPECT_EQ(refreshes, 2);
}

// ---- the new-multiplier alert

TEST_F(ShellWindowTest, TheAlertPlaysItsFileAndReportsAMissingDeviceOnce) {
  Open();
  // Playing counts as successful or failed by the player's exit status, so two tiny scripts
  // replace real sound tools. They need the execute permission given below.
  Write("okplayer", "#!/bin/sh\nexit 0\n");
  Write("badplayer", "#!/bin/sh\nexit 1\n");
  for (const char* tool : {"okplayer", "badplayer"}) std::filesystem::permissions(Path(tool), std::filesystem::perms::owner_all);
  // The explicit length of 16 keeps the zero bytes, at the first of which a plain literal would
  // end. With 28 more bytes the file has 44, and the size field holds 0x24 = 36, the 8 bytes
  // before WAVE not being counted.
  std::ofstream(Path("TovraNewMult.wav"), std::ios::binary)
      << std::string("RIFF\x24\0\0\0WAVEfmt ", 16) << std::string(28, '\0');
  EXPECT_FALSE(window_->ShellMenus->EnableAudioAlerts1->isChecked());
  // Replaced so that the outcome does not depend on whether the test machine has a sound device.
  window_->ShellMenus->NewMultAlert->DeviceAvailable = [] { return true; };
  Item("EnableAudioAlerts1")->trigger();
  EXPECT_TRUE(window_->ShellMenus->EnableAudioAlerts1->isChecked());

  SetSoundToolsForTests(Path("okplayer"), Path("okplayer"));
  Item("TestAudioAlerts1")->trigger();
  EXPECT_EQ(messages_.Count(), 0u);
  SetSoundToolsForTests(Path("badplayer"), Path("badplayer"));
  messages_.ExpectMessage("Error in playing new mult wave file");
  Item("TestAudioAlerts1")->trigger();
  EXPECT_EQ(messages_.LastText(), "Error in playing new mult wave file");
  SetSoundToolsForTests("", "");

  messages_.ForgetSeen();
  TNewMultAlert alert;
  alert.DeviceAvailable = [] { return false; };
  messages_.ExpectMessage("No sound device open");  // once, however often it is played
  EXPECT_FALSE(alert.Play(Path("TovraNewMult.wav")));
  EXPECT_FALSE(alert.Play(Path("TovraNewMult.wav")));
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"No sound device open"});

  // Without a device: switching the alerts on says so at once, and the test item says so every time.
  messages_.ForgetSeen();
  // A new alert has not reported anything yet, so the messages counted below start from a clean
  // state.
  window_->ShellMenus->NewMultAlert = std::make_shared<TNewMultAlert>();
  window_->ShellMenus->NewMultAlert->DeviceAvailable = [] { return false; };
  Item("EnableAudioAlerts1")->trigger();  // off
  messages_.ExpectMessage("No sound device open");
  Item("EnableAudioAlerts1")->trigger();  // on
  EXPECT_TRUE(window_->ShellMenus->EnableAudioAlerts1->isChecked());
  for (int i = 0; i < 2; ++i) {
    messages_.ExpectMessage("No sound device open");
    Item("TestAudioAlerts1")->trigger();
  }
  // One message comes from switching the alerts on and two from the test item; switching them off
  // adds none.
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>(3, "No sound device open"));
}

// ---- layout options

TEST_F(ShellWindowTest, PreviousQsoAreaIsRefusedWhileTheRightRadioIsConnected) {
  Open();
  QAction* item = Item("UseRightRadioAreaforPreviousQSOInfo1");
  core_->RadioPair->Right.SetConnected(true);
  messages_.ExpectMessage("Right radio is in use -- must disconnect it first");
  item->trigger();
  // Qt flips a checkable action before its handler runs, so a refusal has to take the check mark
  // back as well as leave the layout alone.
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Right radio is in use -- must disconnect it first"});
  core_->RadioPair->Right.SetConnected(false);
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(window_->PrevQsoWanted && core_->Window.UseRightRadioAreaForPrevInfo);
  // isHidden tells whether the panel itself was hidden, whereas isVisible would also be false when
  // merely its window is not shown.
  EXPECT_TRUE(window_->pnRightQSOEntry->isHidden());
  // Turning it off is always allowed.
  core_->RadioPair->Right.SetConnected(true);
  item->trigger();
  EXPECT_FALSE(item->isChecked() || core_->Window.UseRightRadioAreaForPrevInfo);
}

TEST_F(ShellWindowTest, ToggledOptionsFollowTheirCheckMarksIntoTheCore) {
  Open();
  struct TCase {
    const char* Item;
    // A pointer to member lets one loop read a different setting for each row, through
    // core_->Window.*c.Flag.
    bool TWindowSettings::*Flag;
  } cases[] = {{"FormsAppearInCenterOfMain", &TWindowSettings::WantCenteredForms},
               {"MoveScoretoLeftPanel1", &TWindowSettings::WantScoreOnLeft},
               {"MoveNotestoRightPanel1", &TWindowSettings::WantNotesOnRight},
               {"DisableAltF41", &TWindowSettings::DisableAltF4}};
  for (const TCase& c : cases) {
    // The first trigger must switch the option on and the second off, so each option has to start
    // off and is left off again.
    for (bool expected : {true, false}) {
      Item(c.Item)->trigger();
      EXPECT_EQ(Item(c.Item)->isChecked(), expected) << c.Item;
      EXPECT_EQ(core_->Window.*c.Flag, expected) << c.Item;
    }
  }
  // The loop left this option off, so a third trigger turns it on to check the layout: the panel
  // disappears and the score tab comes to the front.
  Item("MoveScoretoLeftPanel1")->trigger();
  EXPECT_TRUE(window_->pnScore->isHidden());
  EXPECT_EQ(window_->pcStatusMap->currentWidget(), window_->tsScore);
}

TEST_F(ShellWindowTest, AltSpaceIsAlwaysSwallowedAndAltF4OnlyWhenDisabled) {
  Open();
  QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
  QKeyEvent altSpace(QEvent::KeyPress, Qt::Key_Space, Qt::AltModifier);
  QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
  // True means the key is swallowed. The events go straight to the filter, so nothing acts on a
  // key that is let through, and a plain F4 must pass even while Alt+F4 is disabled.
  EXPECT_TRUE(window_->ShellMenus->FilterApplicationMessage(window_.get(), &altSpace));
  EXPECT_FALSE(window_->ShellMenus->FilterApplicationMessage(window_.get(), &altF4));
  Item("DisableAltF41")->trigger();
  EXPECT_TRUE(window_->ShellMenus->FilterApplicationMessage(window_.get(), &altF4));
  EXPECT_FALSE(window_->ShellMenus->FilterApplicationMessage(window_.get(), &f4));
}

TEST_F(ShellWindowTest, AnEntryFontReachesEveryEntryFieldAndTheCoreAndCancelChangesNothing) {
  Open();
  bool ok = true;
  std::vector<QString> statuses;
  // The status text is read inside the hook because it is shown only while the dialog is open. The
  // font is changed whatever ok says, so a cancelled choice that was applied anyway would be
  // noticed.
  SetFontDialogHookForTests([&](QFont& font) {
    statuses.push_back(window_->StatusPanelText(2));
    font.setPointSize(20);
    font.setBold(true);
    return ok;
  });
  Item("Display1")->trigger();
  for (QLineEdit* field : {window_->ebLeftQSOEntry, window_->ebRightQSOEntry, window_->ebLeftSpotQSO,
                           window_->ebRightSpotQSO})
    EXPECT_EQ(field->font().pointSize(), 20);
  EXPECT_EQ(core_->Window.QsoEntryFont.Size, 20);
  EXPECT_TRUE(core_->Window.QsoEntryFont.Bold);
  EXPECT_EQ(window_->StatusPanelText(2), "");
  ok = false;
  // Taken before the cancelled dialog, whose hook still sets 20 points, so that the comparison
  // shows the list kept its own size.
  const int simSize = window_->lvDistanceSim->font().pointSize();
  Item("SimilarCallFonts1")->trigger();
  EXPECT_EQ(window_->lvDistanceSim->font().pointSize(), simSize);
  EXPECT_EQ(statuses, (std::vector<QString>{"Modifying QSO Entry fonts", "Modifying Similar Call fonts"}));
  EXPECT_EQ(window_->StatusPanelText(2), "");
}

}  // namespace

// The logging tools reached from the running window's menus, over a copy of the demo installation with
// the real party module and call database: finishing the Cabrillo log, operator notes, backups, the
// split, importing, the overwrite warning and scoring a folder of logs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/contesthost/Newcontest.h"
#include "client/core/Appunit.h"
#include "client/core/Shelldialogs.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/tests/installation_fixture.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/Addnote.h"
#include "client/logging/Contestant.h"
#include "client/logging/Entryoptions.h"
#include "client/logging/Importcabrillo.h"
#include "client/logging/LogServices.h"
#include "client/logging/Logtools.h"
#include "client/logging/Logdialogs.h"
#include "client/logging/Mergeunit.h"
#include "client/logging/Splitlog.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Form.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "strfcns/Strfcns.h"
#include "platform/ui/Messages.h"

namespace {

// Registered while the program's globals are set up, so that it is in place before the tests run;
// the variable is there to make that call happen. googletest takes ownership of the object, so
// nothing here may delete it.
const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = std::vector<std::string>;

// Adds the steps that the tests below share: logging QSOs through the entry field, reading back
// QSO lines, checking a finished Cabrillo log and saving a picture of a form.
class LogToolsWindowTest : public DemoPartyWindowTest {
 public:
  LogToolsWindowTest() : DemoPartyWindowTest("logtoolswindow") {}

 protected:
  // Logs the entries in order through the left entry field, so they pass through the window as
  // typed ones would. A failed ASSERT leaves this helper but not the calling test, which goes on
  // with fewer QSOs in its log.
  void LogQsos(const TStrings& entries) {
    for (const std::string& entry : entries) {
      window_->ebLeftQSOEntry->setText(QString::fromStdString(entry));
      ASSERT_TRUE(window_->SilentlyLogQso(false)) << entry;
    }
  }
  // rfind with position 0 can match at the start of the line alone, so this is a prefix test: the
  // HDR line, header lines and text that merely contains "QSO:" are left out.
  TStrings QsoLines(const std::string& relative) const {
    TStrings out;
    for (const std::string& line : Lines(relative))
      if (line.rfind("QSO:", 0) == 0) out.push_back(line);
    return out;
  }
  // The program's Cabrillo file as a whole finished log of `qsos` QSO lines; answers its lines.
  TStrings WholeCabrilloLog(size_t qsos) const {
    // googletest's ASSERT macros need a function returning void, so this one uses EXPECT and
    // leaves by itself when the file is empty. Without that return, front() and back() would be
    // called on an empty vector.
    const TStrings lines = Lines("TovraClientCabrillo.log");
    EXPECT_FALSE(lines.empty());
    if (lines.empty()) return lines;
    EXPECT_EQ(lines.front(), "START-OF-LOG: 3.0");
    EXPECT_EQ(lines.back(), "END-OF-LOG:");
    EXPECT_EQ(QsoLines("TovraClientCabrillo.log").size(), qsos);
    return lines;
  }
  static void Save(QWidget* form, const char* name) {
    // Lets pending layout and paint events run first, so that the picture shows the form in its
    // current state.
    QApplication::processEvents();
    form->grab().save(QString(TOVRA_TEST_OUTPUT_DIR) + "/" + name);
  }

};

TEST_F(LogToolsWindowTest, FinishingTheCabrilloLogWritesEveryQsoOnce) {
  LogQsos({"K3AAA 599 KEN", "K3BBB 599 NCC", "K3CCC 599 SUS"});
  Write("TovraSoapBox.txt", "Fun party\n");
  // The menu command is triggered twice. The first showing is cancelled and the second saves, both
  // on the same standing form, so whatever the first left behind would show up in the second.
  int finalizeShowings = 0;
  SetShowModalHookForTests([&](TForm* form) {
    if (form == fmFinalizeLog) {
      ++finalizeShowings;
      TfmFinalizeLog& d = *fmFinalizeLog;
      // Three QSOs are logged, so three sample lines must show in both showings. Samples added to
      // those of the first would make six.
      EXPECT_EQ(d.moSample->toPlainText().count("QSO:"), 3);
      EXPECT_EQ(d.ebFileName->text().toStdString(), core_->Files().ClientCabrilloFile);
      // Typed into the dialog, not taken from the settings: the finished file must contain it,
      // which shows that the edited header is the one written.
      d.moHeader->appendPlainText("CLUB: Edited Club");
      if (finalizeShowings == 1) return static_cast<int>(mrCancel);  // a second showing must not add samples
      Save(&d, "logtools_finalize.png");
      // With this ticked, saving leads on to the viewer, which arrives at this same hook as a
      // second form and is handled below.
      d.ckbViewCabrillo->setChecked(true);
      d.bnSave->click();
      return static_cast<int>(mrNone);
    }
    // The viewer has just loaded the saved file, so it counts as unmodified, and cancelling it
    // raises no question about changes.
    if (form == fmViewCabrillo) {
      EXPECT_EQ(fmViewCabrillo->windowTitle().toStdString(), core_->Files().ClientCabrilloFile);
      EXPECT_FALSE(fmViewCabrillo->modified);
      return static_cast<int>(mrCancel);
    }
    return UnexpectedForm(form);
  });
  window_->LogTools->FinalizeLog1->trigger();
  window_->LogTools->FinalizeLog1->trigger();
  ASSERT_EQ(finalizeShowings, 2);
  const TStrings lines = WholeCabrilloLog(3);
  // The comment comes from TovraSoapBox.txt and gets its tag when the log is finished.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "SOAPBOX: Fun party"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CLUB: Edited Club"), lines.end());
  // No call used was given: the header takes the one call the QSO lines are sent as.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CALLSIGN: K2OUT"), lines.end());
}

// The finished log is written only after every question is answered: a Cancel at the question of the
// sent calls (back to the header) leaves a log finalized earlier as it was, byte for byte, and so does
// the dialog's Cancel; a Save answered then writes the whole log.
TEST_F(LogToolsWindowTest, ACancelledFinishLeavesAnEarlierCabrilloLogAsItWas) {
  LogQsos({"K3AAA 599 KEN", "K3BBB 599 NCC"});
  // The QSO with K3ZZZ is not in the current log, and the lines end in CR LF. If the file were
  // written again, even with the same header, its bytes would differ.
  const std::string earlier =
      "START-OF-LOG: 3.0\r\nCALLSIGN: K2OUT\r\nSOAPBOX: finalized earlier\r\n"
      "QSO:  7025 CW 2026-10-17 1700 K2OUT         599 NCC    K3ZZZ         599 KEN\r\nEND-OF-LOG:\r\n";
  Write("TovraClientCabrillo.log", earlier);
  core_->SetUserStationCall("N3IAR");  // the header's call differs from the call the QSOs were sent as
  // Built with the program's own function, so the test follows its wording. Both logged QSOs were
  // sent as K2OUT, hence the count of 2.
  const std::string question = tovra::logging::SentCallsQuestion("N3IAR", {{"K2OUT", 2}});
  int showings = 0;
  // Three showings, each going a step further. The first is cancelled at once. The second presses
  // Save, answers the question with Cancel and then cancels the dialog. The third does the same up
  // to the question, then presses Save again and answers Yes.
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmFinalizeLog) return UnexpectedForm(form);
    ++showings;
    EXPECT_EQ(Read("TovraClientCabrillo.log"), earlier) << "showing the dialog wrote the Cabrillo log";
    if (showings == 1) return static_cast<int>(mrCancel);
    // The answer has to be arranged before the click, because the question is asked and answered
    // while click() is still running.
    messages_.ExpectMessage(question, mrCancel);
    fmFinalizeLog->bnSave->click();
    EXPECT_FALSE(fmFinalizeLog->saved) << "back to the header";
    EXPECT_EQ(Read("TovraClientCabrillo.log"), earlier) << "a Cancel at the question wrote the Cabrillo log";
    if (showings == 2) return static_cast<int>(mrCancel);
    messages_.ExpectMessage(question, mrYes);
    fmFinalizeLog->bnSave->click();
    return static_cast<int>(mrNone);
  });
  // Covers the first two showings, which must both end with the earlier file in place. The third
  // is triggered on its own below, since it does write.
  for (int finish = 1; finish <= 2; ++finish) {
    window_->LogTools->FinalizeLog1->trigger();
    EXPECT_EQ(Read("TovraClientCabrillo.log"), earlier) << "finish " << finish;
  }
  window_->LogTools->FinalizeLog1->trigger();
  ASSERT_EQ(showings, 3);
  // Two QSO lines, not three: the earlier log is replaced and its K3ZZZ line is gone. Yes kept the
  // header's call, so CALLSIGN is N3IAR.
  const TStrings lines = WholeCabrilloLog(2);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CALLSIGN: N3IAR"), lines.end());
}

TEST_F(LogToolsWindowTest, SoapBoxCommentsAreWrittenWhenTheEditorCloses) {
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmSoapBox) return UnexpectedForm(form);
    // With the time stamp off, the stored line is exactly the typed text and can be compared
    // whole.
    fmSoapBox->ckbTimeStamp->setChecked(false);
    fmSoapBox->moNewComment->setPlainText("Great conditions");
    fmSoapBox->bnAdd->click();
    // Even a cancelled editor keeps what was added: closing it is what writes the file, whatever
    // the result.
    return static_cast<int>(mrCancel);
  });
  window_->LogTools->SoapBox1->trigger();
  EXPECT_EQ(Lines("TovraSoapBox.txt"), TStrings{"Great conditions"});
  // A function key sends its message through the hook the command gives the dialog; without one the
  // dialog says so.
  ASSERT_TRUE(fmSoapBox->SendKeyMessage);
  fmSoapBox->SendKeyMessage = {};
  QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
  // With no function set, the key press must end in a message instead of a call through an empty
  // hook.
  fmSoapBox->SendKeyMessage = nullptr;
  messages_.ExpectMessage("Function pFindAndSendMsg not available");
  // sendEvent delivers the key directly and returns when it has been handled, so the dialog needs
  // no focus and the message can be checked on the next line.
  QApplication::sendEvent(fmSoapBox, &f3);
  EXPECT_EQ(messages_.Texts(), TStrings{"Function pFindAndSendMsg not available"});
  std::string sentKey;
  fmSoapBox->SendKeyMessage = [&](const std::string& key) { sentKey = key; };
  QApplication::sendEvent(fmSoapBox, &f3);
  EXPECT_EQ(sentKey, "F3");
}

TEST_F(LogToolsWindowTest, OperatorNotesKeepTheirWholeTextAndLinesThatAreNoNote) {
  // The first line is a note with a semicolon in its text, the second can't be read as a note. The
  // second must not appear in the list but has to survive when the file is written again.
  Write("TovraOperNotes.dat", "10/05/2018 14:32:00;20;CW;W1AW wants sked on 40; after 2200\nscribbled line\n");
  SetShowModalHookForTests([this](TForm* form) {
    auto* notes = dynamic_cast<TfmAddNote*>(form);
    if (notes == nullptr) return UnexpectedForm(form);
    EXPECT_EQ(notes->lvNotes->topLevelItemCount(), 1);
    EXPECT_EQ(notes->cbCalls->itemText(0).toStdString(), "W1AW");
    // The semicolon would otherwise act as a field separator in the stored line. It is expected as
    // a comma in the file below.
    notes->moCompose->setPlainText("K3AAA QSY 7025; then 3525");
    notes->bnAdd->click();
    EXPECT_EQ(notes->lvNotes->topLevelItemCount(), 2);
    Save(notes, "logtools_notes.png");
    return static_cast<int>(mrCancel);
  });
  window_->LogTools->OperatorNotes1->trigger();
  const TStrings lines = Lines("TovraOperNotes.dat");
  // The old note, the new note and the unreadable line. The old one has been written anew, with
  // its semicolon turned into a comma.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "10/05/2018 14:32:00;20;CW;W1AW wants sked on 40, after 2200"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "scribbled line"), lines.end());
  // The line starts with the current time, which is not known here, so the search begins at the
  // separator before the band. Band and mode were not typed into the note: they are filled in as
  // 20 and CW.
  EXPECT_NE(lines[0].find(";20;CW;K3AAA QSY 7025, then 3525"), std::string::npos) << "the newest first";
  EXPECT_NE(window_->moNotes->toPlainText().toStdString().find("K3AAA QSY"), std::string::npos);
}

TEST_F(LogToolsWindowTest, BackupDialogPanelAndTimer) {
  const std::string folder = Path("backups");
  std::filesystem::create_directory(folder);
  SetShowModalHookForTests([&](TForm* form) {
    auto* backup = dynamic_cast<TfmBackUp*>(form);
    if (backup == nullptr) return UnexpectedForm(form);
    // The messages for both clicks are arranged before the dialog is opened, further down. This
    // first click must use up the one asking for a path and leave the dialog open.
    backup->bnAccept->click();  // no folder yet: the dialog stays
    EXPECT_FALSE(backup->accepted);
    backup->ckEnableBackUp->setChecked(true);
    backup->SelectDirectory(folder);
    backup->bnAccept->click();
    return static_cast<int>(mrNone);
  });
  messages_.ExpectMessage("Please specify a backup path");
  messages_.ExpectMessage("Backup directory=" + folder);
  window_->LogTools->SetupBackupLog1->trigger();
  EXPECT_EQ(messages_.Texts(), (TStrings{"Please specify a backup path", "Backup directory=" + folder}));
  EXPECT_EQ(window_->LogTools->pnBackupStatus->text().toStdString(), "Backup 10 mins 20 Qs");
  EXPECT_TRUE(core_->Backup.Enabled);
  EXPECT_EQ(core_->Backup.Location, folder);
  // 21 QSOs after the last backup make one due at the next tick; the queued lines go to the folder.
  for (int i = 0; i < 21; ++i) window_->Logs().Backup.NoteLoggedQso();
  // The calls of NoteLoggedQso above raise the counter without logging anything. This real QSO
  // provides a line that the backup can write.
  LogQsos({"K3AAA 599 KEN"});
  window_->LogTools->PeriodicallyBackupRestartFiles1->setChecked(true);
  // Removed so that finding the file afterwards proves the timer step wrote it. It makes no
  // difference whether it existed before.
  std::filesystem::remove(Path("TovraClient.rst"));
  // Calls the timer's handler directly, so the test need not wait for the ten minutes shown in the
  // panel. One tick does both jobs: the backup that is due and the restart files.
  window_->LogTools->tmBackUpTimer();
  // Back to 0 because the backup was made; a tick that found nothing due would have left the count
  // above 20.
  EXPECT_EQ(window_->Logs().Backup.QsosSinceBackup(), 0);
  EXPECT_TRUE(std::filesystem::exists(window_->Logs().Backup.PendingLinesFile()));
  EXPECT_TRUE(Exists("TovraClient.rst")) << "the restart files are written periodically";
  window_->LogTools->DisableAutoBackup1->trigger();
  EXPECT_EQ(window_->LogTools->pnBackupStatus->text().toStdString(), "Backup Disabled");
  EXPECT_FALSE(core_->Backup.Enabled);
}

TEST_F(LogToolsWindowTest, SplitWritesTheChosenContestsLogAndFinishesIt) {
  LogQsos({"K3AAA 599 KEN", "K3BBB 599 NCC"});
  // KEN is the eighth field and so the one multiplier of this contest. K3AAA, logged with KEN,
  // belongs to it; K3BBB with NCC does not.
  Write("ContestDefns/kent.txt", "a:b:c:d:e:f:g:KEN:\n");
  core_->MultiContestContests.Add("Kent Party,kent.txt,NONE");
  // A disabled action ignores trigger(), so the command is switched on here by hand.
  window_->LogTools->SplitMultiContestLog1->setEnabled(true);
  bool finalizeShown = false;
  TStrings opened;
  // Takes the place of opening a document: the target is noted, and true reports success.
  SetShellOpenHookForTests([&](const std::string& target) {
    opened.push_back(target);
    return true;
  });
  SetShowModalHookForTests([&](TForm* form) {
    if (auto* split = dynamic_cast<TfmSplitLog*>(form)) {
      EXPECT_EQ(split->cbAvailableContests->currentText().toStdString(), "Kent Party");
      // "Notes": the document on splitting a multi-contest log; one the installation lacks is reported.
      const std::string notes = core_->Files().MultiQPNotes;
      messages_.ExpectMessage("The document " + notes + " is missing");
      split->bnNotes->click();
      EXPECT_TRUE(opened.empty());
      EXPECT_EQ(messages_.LastText(), "The document " + notes + " is missing");
      // An output stream creates the file but not its folder, so the folder has to come first. The
      // temporary stream on the next line is closed at the end of its statement, so the file
      // exists before the second click.
      std::filesystem::create_directories(std::filesystem::path(notes).parent_path());
      std::ofstream(notes) << "%PDF";
      split->bnNotes->click();
      EXPECT_EQ(opened.size(), 1u);
      // Asks for the split log to be finished as well, which brings up the finalize dialog as the
      // next form at this hook.
      split->bnFinalize->click();
      return static_cast<int>(mrOk);
    }
    if (form == fmFinalizeLog) {
      finalizeShown = true;
      EXPECT_EQ(fmFinalizeLog->windowTitle().toStdString(), "Finalizing Cabrillo Log for Kent Party");
      // A split contest gets no suggested file name, unlike the ordinary finish, which fills in
      // the program's own Cabrillo file. The Save without a name must therefore be refused and
      // leave the dialog unsaved.
      EXPECT_TRUE(fmFinalizeLog->ebFileName->text().isEmpty());
      EXPECT_FALSE(fmFinalizeLog->bnPrepareStatistics->isVisible());
      messages_.ExpectMessage("Please choose the file to save the Cabrillo log to (Browse)");
      fmFinalizeLog->bnSave->click();  // no file chosen: refused
      EXPECT_FALSE(fmFinalizeLog->saved);
      fmFinalizeLog->ebFileName->setText(QString::fromStdString(Path("kent.cbr")));
      fmFinalizeLog->bnSave->click();
      return static_cast<int>(mrNone);
    }
    return UnexpectedForm(form);
  });
  window_->LogTools->SplitMultiContestLog1->trigger();
  SetShellOpenHookForTests({});
  EXPECT_TRUE(finalizeShown);
  const TStrings split = Lines("Dupestore/LV_Kent Party.log");
  // The HDR line and the one QSO with KEN; the QSO with NCC was left out.
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[0].rfind("HDR:", 0), 0u);
  EXPECT_NE(split[1].find("K3AAA"), std::string::npos);
  EXPECT_EQ(QsoLines("kent.cbr").size(), 1u);
  const TStrings cabrillo = Lines("kent.cbr");
  // The header names the contest that was split off, not the one the log was kept in.
  EXPECT_NE(std::find(cabrillo.begin(), cabrillo.end(), "CONTEST: Kent Party"), cabrillo.end());
}

TEST_F(LogToolsWindowTest, ImportNeedsTheOpenContestAndWarnsBeforeOverwriting) {
  LogQsos({"K3AAA 599 KEN"});
  Write("nocontest.log", "START-OF-LOG: 3.0\nQSO: 14025 CW 2026-05-02 1504 K2OUT 599 NY W1AW 599 KEN\n");
  // Takes the contest name from the running core, so the file fits whichever party the demo
  // installation has open.
  Write("party.log", "START-OF-LOG: 3.0\nCONTEST: " + core_->GetContestName() +
                         "\nQSO: 14025 CW 2026-05-02 1504 K2OUT 599 NY K3ZZZ 599 KEN\n");
  // The hook reads this variable when the dialog is shown, so changing it between the triggers
  // changes the file to import.
  std::string file = Path("nocontest.log");
  int warnings = 0;
  SetShowModalHookForTests([&](TForm* form) {
    if (auto* import = dynamic_cast<TfmImportCabrillo*>(form)) {
      import->ebFileToImport->setText(QString::fromStdString(file));
      import->rgImportFilters->button(TfmImportCabrillo::QsosOnly)->setChecked(true);
      import->ebOperator->setText("K3OP");
      import->bnImport->click();
      return static_cast<int>(import->accepted ? mrOk : mrCancel);
    }
    if (form == fmWarn) {
      ++warnings;
      EXPECT_NE(fmWarn->moReview->toPlainText().toStdString().find("K3AAA"), std::string::npos);
      // The command runs three times. The file without a contest is refused before any warning, so
      // the count is still 0 then. The second run's warning is cancelled here, and the third's
      // goes on to overwrite.
      if (warnings == 1) return static_cast<int>(mrCancel);
      fmWarn->bnOverWrite->click();
      return static_cast<int>(mrNone);
    }
    return UnexpectedForm(form);
  });
  messages_.ExpectMessage("The file " + file + " does not name its contest (no CONTEST line)");
  window_->LogTools->ImportCabrilloLog1->trigger();
  EXPECT_EQ(messages_.Texts(), TStrings{"The file " + file + " does not name its contest (no CONTEST line)"});
  // Forgets the refusal above, so that the next check of Texts() sees the messages of the second
  // run alone.
  messages_.ForgetSeen();
  file = Path("party.log");
  messages_.ExpectMessage("Import cancelled");
  window_->LogTools->ImportCabrilloLog1->trigger();
  EXPECT_EQ(messages_.Texts(), TStrings{"Import cancelled"});
  // After the cancelled import the log still holds its own QSO.
  EXPECT_NE(QsoLines("TovraClientLogView.log")[0].find("K3AAA"), std::string::npos);
  window_->LogTools->ImportCabrilloLog1->trigger();
  const TStrings imported = QsoLines("TovraClientLogView.log");
  ASSERT_EQ(imported.size(), 1u);
  // The imported QSO replaces the log and is numbered from 0A. It takes the operator from the
  // dialog, and the time 1504 gets seconds and becomes 150400. Calls and exchanges are carried
  // over as they were.
  EXPECT_EQ(imported[0], "QSO:0A K3OP Left 14025 CW 2026-05-02 150400 K2OUT 599 NY K3ZZZ 599 KEN");
}

TEST_F(LogToolsWindowTest, OverwriteWarningSaveAsCopiesTheLogElsewhere) {
  LogQsos({"K3AAA 599 KEN"});
  const std::string log = core_->GetLogViewFileName();
  SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& path) {
    EXPECT_EQ(request.Title, "Save Log As");
    path = Path("kept.log");
    return true;
  });
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmWarn) return UnexpectedForm(form);
    // Saving a copy does not answer the warning. The dialog is still there afterwards, and its
    // Cancel is what makes WarnLogOverwrite return false below.
    fmWarn->bnSave->click();
    fmWarn->bnCancel->click();
    return static_cast<int>(mrNone);
  });
  EXPECT_FALSE(window_->WarnLogOverwrite(log, home_, "will be overwritten"));
  EXPECT_EQ(Read("kept.log"), Read("TovraClientLogView.log"));
  EXPECT_EQ(fmWarn->moWarn->toPlainText().toStdString(), "will be overwritten");
}

TEST_F(LogToolsWindowTest, ScoringAFolderLeavesEveryOriginalUntouched) {
  LogQsos({"K3AAA 599 KEN", "K3BBB 599 NCC"});
  // Text and score of the own log are kept from before the run. Scoring other logs works on the
  // same core, so both must be found again unchanged at the end.
  const std::string ownLog = Read("TovraClientLogView.log");
  const int ownScore = core_->GetTotalScore();
  const std::string header = Lines("TovraClientLogView.log")[0];
  const TStrings own = QsoLines("TovraClientLogView.log");
  // Each entrant has something to be cleaned before scoring: a comment behind a comma in the first
  // log, an <eor> mark in the second. The originals must keep both, which the comparisons below
  // check byte for byte.
  Write("entrants/a.log", header + "\n" + own[0] + ", comment\nCLUB: Club A\n");
  Write("entrants/sub/b.log", header + "\n" + own[0] + "\n" + own[1] + "<eor>\n");
  const std::string a = Read("entrants/a.log"), b = Read("entrants/sub/b.log");
  SetShowModalHookForTests([this](TForm* form) {
    auto* scoring = dynamic_cast<TfmScoreVindleLogs*>(form);
    if (scoring == nullptr) return UnexpectedForm(form);
    scoring->ebRootDir->setText(QString::fromStdString(Path("entrants")));
    scoring->ebOutput->setText(QString::fromStdString(Path("results.csv")));
    scoring->bnScore->click();
    EXPECT_EQ(scoring->ebPercent->text().toStdString(), "100.00");
    return static_cast<int>(mrOk);
  });
  window_->ContestMenuItemClick("Score QP Logs");
  const TStrings results = Lines("results.csv");
  ASSERT_EQ(results.size(), 2u);
  // The fields are call, category and club. The call comes from the file name, the club from the
  // CLUB line, and the category is empty because the log has none. The numbers behind them are
  // left open.
  EXPECT_EQ(results[0].rfind("a,,Club A,", 0), 0u);
  EXPECT_EQ(results[1].rfind("b,,,", 0), 0u);
  EXPECT_EQ(Read("entrants/a.log"), a);
  EXPECT_EQ(Read("entrants/sub/b.log"), b);
  EXPECT_EQ(Read("TovraClientLogView.log"), ownLog);
  EXPECT_EQ(core_->GetTotalScore(), ownScore) << "the own log is scored again at the end";
}

TEST_F(LogToolsWindowTest, ValidateLogListsThePositionsAndTheirGaps) {
  LogQsos({"K3AAA 599 KEN", "K3BBB 599 NCC", "K3CCC 599 SUS"});
  // The middle QSO goes missing from this machine's log.
  TStrings lines = Lines("TovraClientLogView.log");
  // Index 0 is the HDR line, so index 2 is the second QSO. Its number stands between "QSO:" and
  // the first blank: in "QSO:1A Left" the blank is at 6, so 6 - 4 = 2 characters from position 4
  // give "1A".
  const std::string missing = lines[2].substr(4, lines[2].find(' ') - 4);
  lines.erase(lines.begin() + 2);
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  Write("TovraClientLogView.log", text);
  SetShowModalHookForTests([missing](TForm* form) {
    auto* validate = dynamic_cast<TfmValidateLog*>(form);
    if (validate == nullptr) return UnexpectedForm(form);
    EXPECT_EQ(validate->cbPositionID->currentText().toStdString(), "A");
    validate->bnValidateAll->click();
    const std::string results = validate->moResults->toPlainText().toStdString();
    EXPECT_NE(results.find("Possible missing items for Position:A"), std::string::npos);
    // The line break in front makes sure that the number starts a line of its own and is not found
    // inside other text.
    EXPECT_NE(results.find("\n" + missing), std::string::npos) << results;
    return static_cast<int>(mrOk);
  });
  window_->LogTools->ValidateLog1->trigger();
}

}  // namespace

namespace {

// The extended log's line carries the report of the last message sent; "Load Exchange Info" takes
// several files at once; a new note is stamped with the logging time stamp's clock and offset.
TEST_F(LogToolsWindowTest, ExtendedLogReportSeveralEarlierLogsAndTheNoteStamp) {
  SetFileDialogHookForTests([this](const TFileDialogRequest&, std::string& path) {
    path = Path("extended.txt");
    return true;
  });
  window_->SetupExtendedLog1->trigger();
  ASSERT_TRUE(window_->SetupExtendedLog1->isChecked());
  core_->LastSentMessage = "K2OUT TU 5NN NY";  // as the keyer keeps it
  LogQsos({"K3AAA 599 KEN"});
  const TStrings extended = Lines("extended.txt");
  ASSERT_EQ(extended.size(), 1u);
  // The sent message says 5NN, the keyed short form of 599, and the extended log must show the
  // report in digits in front of the entry.
  EXPECT_NE(extended[0].find("-599 <QSO-ENTRY>K3AAA 599 KEN"), std::string::npos) << extended[0];
  EXPECT_NE(extended[0].find(" 20CW <SENT-FROM-RST>"), std::string::npos) << extended[0];

  Write("old1.log", "QSO: 14025 CW 2025-10-13 1405 K2OUT 599 NY W3ABC 599 KEN\n");
  Write("old2.log", "QSO: 14025 CW 2025-10-13 1406 K2OUT 599 NY W3XYZ 599 SUS\n");
  // Starts from an empty list, so the count of 2 below comes from this one load.
  core_->ExchangeInfoFiles.Clear();
  TStrings titles;
  SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& answer) {
    titles.push_back(request.Title);
    EXPECT_TRUE(request.Multiple);
    // Several chosen files come back in one string, one path to a line.
    answer = Path("old1.log") + "\n" + Path("old2.log");
    return true;
  });
  window_->EntryOptions->LoadExchangeInfo1->trigger();
  EXPECT_EQ(titles, TStrings{"Loading Exchange Info from a File"});
  ASSERT_EQ(core_->ExchangeInfoFiles.Count(), 2);
  EXPECT_EQ(core_->ExchangeInfoFiles[1], Path("old2.log"));
  for (const char* call : {"W3ABC", "W3XYZ"}) {
    // The buffer is one longer than the 20 passed as its limit and starts out zeroed, so the text
    // in it is always terminated.
    char stored[21] = {};
    core_->GetStationExchange(call, stored, 20);
    EXPECT_NE(std::string(stored), "") << call << " was read from its earlier log";
  }
  // "Add Files" of the earlier-logs dialog takes several files at once, each ticked.
  SetShowModalHookForTests([&](TForm* form) {
    auto* files = dynamic_cast<TfmPrevExchFiles*>(form);
    if (files == nullptr) return UnexpectedForm(form);
    // The dialog already lists files at this point, so the new ones are counted as a difference.
    const int before = files->cklPrevFiles->count();
    files->bnAddFiles->click();
    EXPECT_EQ(files->cklPrevFiles->count(), before + 2);
    EXPECT_EQ(files->CheckedFiles().size(), static_cast<size_t>(before + 2));
    return static_cast<int>(mrCancel);
  });
  window_->EntryWork.ChoosePreviousExchangeFiles();
  EXPECT_EQ(titles.back(), "Adding a file to the list");
  SetFileDialogHookForTests({});

  window_->UseGpsTimeForLogging = true;  // no GPS in use: the computer's clock with the offset
  window_->LogTimestampOffset = -2;
  // Times are in days, so two hours are 2 / 24. The clock runs on between this line and the stamp,
  // hence the tolerance of 2 / 1440, two minutes.
  const double expected = strfcns::UtcNow().Val - 2.0 / 24;
  SetShowModalHookForTests([&](TForm* form) {
    auto* notes = dynamic_cast<TfmAddNote*>(form);
    if (notes == nullptr) return UnexpectedForm(form);
    notes->moCompose->setPlainText("stamped");
    notes->bnAdd->click();
    EXPECT_NEAR(notes->Notes.back().time.Val, expected, 2.0 / 1440);
    return static_cast<int>(mrCancel);
  });
  window_->LogTools->OperatorNotes1->trigger();
  // The offset given in the call is used instead of the window's: with "3" the result is three
  // hours ahead, although LogTimestampOffset is still -2.
  EXPECT_NEAR(window_->GetLoggingDateTime(false, "3").Val, strfcns::UtcNow().Val + 3.0 / 24, 2.0 / 1440);
}

TEST(OperatorNotes, CompareByTheirTime) {
  // A quarter and a half of a day are exact in binary, so the comparison is not disturbed by
  // rounding. Descending swaps the sign, and equal times give 0 in both directions.
  const tovra::logging::TNote early(TDateTime{100.25}, "20", "CW", "a"), late(TDateTime{100.5}, "40", "PH", "b");
  EXPECT_EQ(tovra::logging::CompareNotesAscending(early, late), -1);
  EXPECT_EQ(tovra::logging::CompareNotesAscending(late, early), 1);
  EXPECT_EQ(tovra::logging::CompareNotesAscending(early, early), 0);
  EXPECT_EQ(tovra::logging::CompareNotesDescending(early, late), 1);
  EXPECT_EQ(tovra::logging::CompareNotesDescending(late, late), 0);
}

TEST_F(LogToolsWindowTest, ExtendedLogEarlierLogsRatesAndClearingTheEntry) {
  // "Setup Extended Log": a new file is made and the panel says so; the second click switches it off.
  SetFileDialogHookForTests([this](const TFileDialogRequest&, std::string& path) {
    path = Path("extended.txt");
    return true;
  });
  // The command works as a switch. This first trigger asks for a file and turns the extended log
  // on, and the second one below turns it off again.
  window_->SetupExtendedLog1->trigger();
  EXPECT_TRUE(Exists("extended.txt"));
  EXPECT_TRUE(core_->Window.WantExtendedLog);
  EXPECT_EQ(window_->LogTools->pnExtendedLogStatus->text().toStdString(), "Extended Log ON");
  EXPECT_EQ(window_->LogTools->pnExtendedLogStatus->toolTip().toStdString(), "ExLog File=" + Path("extended.txt"));
  window_->SetupExtendedLog1->trigger();
  EXPECT_FALSE(core_->Window.WantExtendedLog);
  EXPECT_EQ(window_->LogTools->pnExtendedLogStatus->text().toStdString(), "Extended Log OFF");

  // Earlier logs: only the ticked files stay in the list, and the trigger length is taken.
  Write("old1.log", "QSO: 14025 CW 2025-10-13 1405 K2OUT 599 NY W3ABC 599 KEN\n");
  Write("old2.log", "QSO: 14025 CW 2025-10-13 1406 K2OUT 599 NY W3XYZ 599 SUS\n");
  core_->ExchangeInfoFiles.Clear();
  core_->ExchangeInfoFiles.Add(Path("old1.log"));
  core_->ExchangeInfoFiles.Add(Path("old2.log"));
  SetShowModalHookForTests([](TForm* form) {
    auto* files = dynamic_cast<TfmPrevExchFiles*>(form);
    if (files == nullptr) return UnexpectedForm(form);
    EXPECT_EQ(files->CheckedFiles().size(), 2u);
    // The files of the list start out ticked. Taking the tick from the second leaves old1.log as
    // the one to be kept.
    files->cklPrevFiles->item(1)->setCheckState(Qt::Unchecked);
    files->SetTrigger(3);
    files->bnLoadFiles->click();
    return static_cast<int>(mrNone);
  });
  window_->EntryWork.ChoosePreviousExchangeFiles();
  EXPECT_EQ(core_->ExchangeInfoFiles.Count(), 1);
  EXPECT_EQ(core_->ExchangeInfoFiles[0], Path("old1.log"));
  // SetTrigger(3) arrives in the window as 4, one more than the number passed.
  EXPECT_EQ(window_->SimCallsTrigger, 4);

  // Each logged QSO reaches the core's rate meter, whose getters the automatic QRZ rule reads.
  core_->SetRateMeterRestartFile(Path("TovraRate.rst"));
  LogQsos({"K3AAA 599 KEN", "K3BBB 599 NCC"});
  EXPECT_EQ(core_->RateMeter->GetLastSixtyMinutes(), 2);
  // Two QSOs just now, projected from ten minutes to the hour: 2 * 6 = 12.
  EXPECT_EQ(core_->RateMeter->GetLastTenMinutes(), 12);

  window_->ebLeftQSOEntry->setText("K3AAA");  // a dupe: the entry turns red
  window_->LogTools->ClearLoggingQSOEntry1->trigger();
  EXPECT_TRUE(window_->ebLeftQSOEntry->text().isEmpty());
  // Clearing must also take back the red of the dupe. The field's background is compared with the
  // application's palette, so the check holds for any color scheme.
  EXPECT_EQ(window_->ebLeftQSOEntry->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

}  // namespace

namespace {

TEST_F(LogToolsWindowTest, PickListOfCallsStartsTheQsoWithTheChosenCall) {
  std::vector<std::string> sent;
  // Records what would be sent, with the side in front: side 1 and "K3ABC?" give "1K3ABC?".
  window_->EntryWork.SendCwText = [&](int side, const std::string& text) { sent.push_back(std::to_string(side) + text); };
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmCallsWorked) return UnexpectedForm(form);
    TfmCallsWorked& list = *fmCallsWorked;
    EXPECT_EQ(list.ebCalls->text().toStdString(), "K3AAA");
    // Everything behind the first character is selected, so typing goes on from the K and replaces
    // the rest.
    EXPECT_EQ(list.ebCalls->selectedText().toStdString(), "3AAA");
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(list.lbCalls, &down);
    EXPECT_EQ(list.ebCalls->text().toStdString(), "K3ABC");  // the call part of "K3ABC (2)"
    // Shift with Enter must not accept the choice; the plain Enter after it does.
    QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::sendEvent(list.lbCalls, &shiftEnter);
    EXPECT_FALSE(list.accepted);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(list.lbCalls, &enter);
    return static_cast<int>(mrNone);
  });
  EXPECT_TRUE(window_->LogTools->ChooseCallFromList(1, {"K3AAA", "K3ABC (2)"}));
  EXPECT_EQ(sent, std::vector<std::string>{"1K3ABC?"});
  // Five characters are compared because the entry may go on behind the call.
  EXPECT_EQ(window_->ebLeftQSOEntry->text().left(5).toStdString(), "K3ABC");

  // The spot field's request: the same list under its caption, the call handed back; Escape keeps none.
  std::string title;
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmCallsWorked) return UnexpectedForm(form);
    title = form->windowTitle().toStdString();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(fmCallsWorked->lbCalls, &enter);
    return static_cast<int>(mrNone);
  });
  TStringList calls;
  calls.Add("W1AW");
  calls.Add("W1AX (3)");
  std::string call;
  // The window must have set this hook, otherwise the call on the next line would have nothing to
  // run.
  ASSERT_TRUE(window_->KeyWork.ChooseWorkedCall);
  EXPECT_TRUE(window_->KeyWork.ChooseWorkedCall("W1A calls", calls, call));
  EXPECT_EQ(title, "W1A calls");
  EXPECT_EQ(call, "W1AW");
  messages_.WatchForms();
  // Still holds W1AW from the choice above. It is emptied so that the last check shows that the
  // cancelled list put nothing into it.
  call.clear();
  messages_.OnForm("fmCallsWorked", [](TForm*) { return static_cast<int>(mrCancel); });
  EXPECT_FALSE(window_->KeyWork.ChooseWorkedCall("W1A calls", calls, call));
  messages_.ForgetForm("fmCallsWorked");
  EXPECT_TRUE(call.empty());
}

}  // namespace

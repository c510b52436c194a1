// The demo's ARRL Field Day in the running window: opened through "&New Contest", the Field Day
// messages loaded from the Keyer menu, a QSO typed into the entry line and logged with Enter, and the
// contest's tools menu reaching the bonus point tracker, whose points enter the score.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <filesystem>
#include <string>
#include <vector>

#include "client/contesthost/tests/DemoStationValues.h"
#include "client/core/Setuserid.h"
#include "client/core/Wizard.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/keyer/Editmsg.h"
#include "client/logging/LogListView.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/keyer/Messagepanels.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = std::vector<std::string>;

class FieldDayWindowTest : public InstallationTest {
 public:
  FieldDayWindowTest() : InstallationTest("fielddaywindow") {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
    InstallDemoParty(home_);
    std::filesystem::copy_file(CALDOR_MODULE, home_ + "/ContestDefns/Caldor.so",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_NO_FATAL_FAILURE(StartCoreAndWindow(core_, window_));
  }
  void TearDown() override {
    messages_.WatchForms();
    SetFileDialogHookForTests({});
    CloseCoreAndWindow(core_, window_);
    messages_.VerifyExpectedShown();
    InstallationTest::TearDown();
  }

  // "&New Contest": the operator K2OUT picks Field Day from the demo's list. Over a log that holds QSOs
  // the opening warns that the log will be overwritten; `overwrite` is the operator's Over Write there.
  void OpenFieldDay(bool overwrite = false) {
    messages_.OnForm("fmNewContest", [](TForm*) {
      TfmNewContest& d = *fmNewContest;
      const int index = d.cbContests->findText("ARRL Field Day");
      EXPECT_GE(index, 0) << "the demo's contest list offers Field Day";
      d.cbContests->setCurrentIndex(index);
      d.cbContestsChange();
      d.ebCallUsed->setText("K2OUT");
      GiveDemoStationValues(d);
      d.bnOpen->click();
      return static_cast<int>(mrNone);
    });
    bool warned = false;
    if (overwrite)
      messages_.OnForm("fmWarn", [&warned](TForm* form) {
        warned = true;
        const std::string text = form->findChild<QPlainTextEdit*>("moWarn")->toPlainText().toStdString();
        EXPECT_EQ(text.rfind("Log file ", 0), 0u) << text;
        EXPECT_NE(text.find(" for contest ARRL Field Day last modified "), std::string::npos) << text;
        form->findChild<QPushButton*>("bnOverWrite")->click();
        return static_cast<int>(mrNone);
      });
    // The opening asks for the operator's identifier; the operator closes that dialog.
    messages_.OnForm("fmSetUserID", [](TForm*) { return static_cast<int>(mrCancel); });
    messages_.ExpectMessage(kWizardQuestion, mrNo);
    window_->NewContest1->trigger();
    for (const char* form : {"fmNewContest", "fmWarn", "fmSetUserID"}) messages_.ForgetForm(form);
    EXPECT_EQ(warned, overwrite);
  }
  // A form that a step of a test did not name fails the test with its name and caption, as the
  // watcher's own forms do.
  static int Unexpected(TForm* form) {
    ADD_FAILURE() << "a form the test did not expect: " << form->objectName().toStdString() << " "
                  << form->windowTitle().toStdString();
    return static_cast<int>(mrCancel);
  }
  void Tune(int64_t hz, const char* mode) {
    core_->RadioPair->Right.SetLogging(false);
    core_->RadioPair->Left.SetLogging(true);
    core_->RadioPair->Left.SetFrequency(hz);
    core_->RadioPair->Left.SetMode(mode);
    window_->ebLeftFreq->setText(QString::number(hz / 1000.0, 'f', 2));
    window_->pnLeftMode->setText(mode);
  }
  void Type(const std::string& text) {
    for (char c : text) window_->ebLeftQSOEntry->insert(QString(QChar(c)));
  }
  void Enter() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window_->ebLeftQSOEntry, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window_->ebLeftQSOEntry, &release);
  }
  TStrings CheckRow() const {
    TStrings cells;
    for (int c = 1; c < window_->sgCheck->columnCount(); ++c) {
      const QTableWidgetItem* item = window_->sgCheck->item(1, c);
      cells.push_back(item != nullptr ? item->text().toStdString() : "");
    }
    return cells;
  }
  // The menu bar's item by its menu's title and its caption.
  QAction* MenuItem(const QString& menu, const QString& caption) const {
    for (QAction* top : window_->menuBar()->actions())
      if (top->menu() != nullptr && top->text().remove('&') == menu)
        for (QAction* item : top->menu()->actions())
          if (item->text() == caption) return item;
    return nullptr;
  }
  // A cell's text; "" for an empty cell.
  static std::string Cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text().toStdString() : std::string();
  }
  // The score grid's column of a header; -1 when none.
  int ScoreColumn(const std::string& header) const {
    for (int c = 0; c < window_->sgScore->columnCount(); ++c)
      if (Cell(window_->sgScore, 0, c) == header) return c;
    return -1;
  }
  TStrings QsoLines() const {
    TStrings lines;
    for (const std::string& line : Lines("TovraClientLogView.log"))
      if (line.find("QSO:") != std::string::npos) lines.push_back(line);
    return lines;
  }

  TBoxWatcher messages_;
  TTovraClientApp* core_ = nullptr;
  TfmTovraClientMain* window_ = nullptr;
};

// Opened from the list and nothing more: the template held another contest's exchange, so Field Day
// starts with its own default messages and the first QSO goes in with Field Day's sent exchange. A
// second opening leaves the operator's edit of those messages alone.
TEST_F(FieldDayWindowTest, ANewFieldDayStartsWithItsOwnExchangeMessages) {
  ASSERT_NE(Read("ContestDefns/TovraMessages.msg").find("MSG=Tovra,F2,@ 5NN NY"), std::string::npos);
  OpenFieldDay();
  ASSERT_TRUE(core_->IsContestOpen()) << messages_.LastText();
  EXPECT_EQ(messages_.Texts(), TStrings{"Use Wizard to review/edit configuration?"});
  messages_.ForgetSeen();
  const std::string templ = Read("ContestDefns/TovraMessages.msg");
  EXPECT_NE(templ.find("MSG=Tovra,F2,@ 2A ENY"), std::string::npos) << templ;
  EXPECT_NE(templ.find("MSG=SPX,F5,2A ENY"), std::string::npos) << templ;
  EXPECT_EQ(templ.find("5NN NY"), std::string::npos) << templ;
  EXPECT_NE(templ.find("CMD=F1,"), std::string::npos) << "the template's command lines stay";
  ASSERT_NE(window_->MessagePanels->MessageTextEdit("Tovra"), nullptr);
  EXPECT_EQ(window_->MessagePanels->MessageTextEdit("Tovra")->text().toStdString(), "@ 2A ENY");

  Tune(7040000, "CW");
  core_->LeftEnterKeyProcessor->SetState(1);
  Type("2A CT W1AW");
  Enter();
  Enter();
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
  ASSERT_EQ(window_->lvMainLog->RowCount(), 1);
  const TStrings logged = QsoLines();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find(" K2OUT 2 A ENY W1AW 2 A CT"), std::string::npos) << logged[0];

  // The operator's own Field Day exchange stays through the next opening.
  std::string edited = Read("ContestDefns/TovraMessages.msg");
  for (size_t at = edited.find("2A ENY"); at != std::string::npos; at = edited.find("2A ENY", at)) edited[at] = '3';
  Write("ContestDefns/TovraMessages.msg", edited);
  OpenFieldDay(true);  // over the QSO just logged
  ASSERT_TRUE(core_->IsContestOpen()) << messages_.LastText();
  EXPECT_NE(Read("ContestDefns/TovraMessages.msg").find("MSG=Tovra,F2,@ 3A ENY"), std::string::npos);
  EXPECT_EQ(window_->MessagePanels->MessageTextEdit("Tovra")->text().toStdString(), "@ 3A ENY");
}

TEST_F(FieldDayWindowTest, OpenedFromTheListLoggedFromTheEntryLineAndItsToolsAnswer) {
  OpenFieldDay();
  ASSERT_TRUE(core_->IsContestOpen()) << messages_.LastText();
  EXPECT_EQ(messages_.Texts(), TStrings{"Use Wizard to review/edit configuration?"});
  messages_.ForgetSeen();
  Tune(7040000, "CW");

  // The Field Day messages the demo names for the contest, loaded from the Keyer menu and saved.
  QAction* load = MenuItem("Keyer", "Load Default Messages");
  ASSERT_NE(load, nullptr);
  messages_.OnForm("fmEditMsg", [](TForm*) {
    fmEditMsg->bnSave->click();
    return static_cast<int>(mrOk);
  });
  load->trigger();
  messages_.ForgetForm("fmEditMsg");
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();

  // The check grid shows the items as typed in any order; Enter answers, Enter logs.
  EXPECT_EQ(window_->sgCheck->item(0, 4)->text().toStdString(), "Section");
  core_->LeftEnterKeyProcessor->SetState(1);
  Type("2A CT W1AW");
  EXPECT_EQ(CheckRow(), (TStrings{"W1AW", "2", "A", "CT"}));
  Enter();
  Enter();
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
  ASSERT_EQ(window_->lvMainLog->RowCount(), 1);
  const TStrings logged = QsoLines();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find(" LEFT "), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find(" 7040 CW "), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find(" K2OUT 2 A ENY W1AW 2 A CT"), std::string::npos) << logged[0];
  const int points = core_->GetTotalScore();
  EXPECT_EQ(points, 10) << "a CW QSO is 2 points, times 5 for a station that named no power class";

  // An exchange without its class is not complete: Enter logs nothing.
  core_->LeftEnterKeyProcessor->SetState(1);
  Type("K1ABC 1 EMA");
  EXPECT_EQ(CheckRow(), (TStrings{"K1ABC", "1", "", "EMA"}));
  Enter();
  Enter();
  EXPECT_EQ(window_->lvMainLog->RowCount(), 1);
  window_->ebLeftQSOEntry->clear();

  // The tools menu: the bonus point tracker records 100 points for the safety officer.
  QAction* track = MenuItem("Field Day Tools", "Track Bonus Points");
  ASSERT_NE(track, nullptr);
  bool shown = false;
  SetShowModalHookForTests([&](TForm* form) {
    if (form->windowTitle() == "Editing Bonus Information") {
      form->findChild<QLineEdit*>("ebEarned")->setText("100");
      form->findChild<QPushButton*>("bnApply")->click();
      return static_cast<int>(mrNone);
    }
    if (form->windowTitle() != "Bonus Point Tracker") return Unexpected(form);
    shown = true;
    auto* table = form->findChild<QTableWidget*>("sgBonus");
    table->setCurrentCell(16, 0);
    table->selectRow(16);
    emit table->cellDoubleClicked(16, 0);
    return static_cast<int>(mrCancel);
  });
  track->trigger();
  messages_.WatchForms();
  EXPECT_TRUE(shown);
  EXPECT_NE(Read("ContestDefns/ARRLFieldDay/zzTempFDBonus.txt").find("Safety Officer,100, \n"), std::string::npos);
  EXPECT_EQ(core_->GetTotalScore(), points + 100);
}

// The score panel shows what Field Day counts: the sections worked on each band and mode, on each mode
// and in the whole contest, beside the QSOs and the score (sections do not multiply it). An entry the
// contest refuses names on the status bar the first item that fails.
TEST_F(FieldDayWindowTest, TheScorePanelShowsTheSectionsWorkedAndARefusalNamesItsItem) {
  OpenFieldDay();
  ASSERT_TRUE(core_->IsContestOpen()) << messages_.LastText();
  messages_.ForgetSeen();
  Tune(7040000, "CW");
  for (const char* qso : {"W1AW 2A CT", "K1ABC 1B EMA", "W5XYZ 3A STX", "K1ABC 1B EMA"}) {
    core_->LeftEnterKeyProcessor->SetState(1);
    Type(qso);
    Enter();
    Enter();
  }
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
  ASSERT_EQ(window_->lvMainLog->RowCount(), 4) << "the dupe is logged too";
  window_->RefreshScoreDisplays();
  const struct {
    const char* header;
    const char* qsos;
    const char* sections;
  } cells[] = {{"40CW", "3", "3"}, {"20CW", "0", "0"}, {"40PH", "0", "0"}, {"TotalCW", "3", "3"}, {"TotalPH", "0", "0"}};
  for (const auto& c : cells) {
    const int k = ScoreColumn(c.header);
    ASSERT_GE(k, 0) << c.header;
    EXPECT_EQ(Cell(window_->sgScore, 1, k), c.qsos) << c.header;
    EXPECT_EQ(Cell(window_->sgScore, 2, k), c.sections) << c.header;
  }
  EXPECT_EQ(Cell(window_->sgTotals, 2, 0), "3") << "CT, EMA and STX";
  EXPECT_EQ(Cell(window_->sgTotals, 3, 0), "30") << "3 CW QSOs x 2 points, times 5 for a station that named no power";

  // A refused entry names the first item that fails, and the word that failed it.
  const struct {
    const char* typed;
    const char* reason;
  } refused[] = {{"W2BAD 2Z XX", "Not logged: 2Z is not a valid Class"},
                 {"K4BAD 1A XX", "Not logged: XX is not a valid Section"},
                 {"K5BAD 0A CT", "Not logged: 0A is not a valid Xmtrs"}};
  for (const auto& r : refused) {
    window_->ebLeftQSOEntry->clear();
    core_->LeftEnterKeyProcessor->SetState(1);
    Type(r.typed);
    Enter();
    Enter();
    EXPECT_EQ(window_->StatusPanelText(2).toStdString(), r.reason) << r.typed;
  }
  EXPECT_EQ(window_->lvMainLog->RowCount(), 4);
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
}

// The Field Day tools of the contest's menu, each reached from the running window.
TEST_F(FieldDayWindowTest, ToolsMenuReachesTheFieldDayTools) {
  OpenFieldDay();
  ASSERT_TRUE(core_->IsContestOpen()) << messages_.LastText();
  messages_.ForgetSeen();

  // "Record GOTA Operators": an operator added in the list is in the shared file when it closes.
  QAction* gota = MenuItem("Field Day Tools", "Record GOTA Operators");
  ASSERT_NE(gota, nullptr);
  bool listed = false;
  SetShowModalHookForTests([&](TForm* form) {
    if (form->windowTitle() == "Recording GOTA Operator Information") {
      form->findChild<QLineEdit*>("ebName")->setText("Ann");
      form->findChild<QPushButton*>("bnApply")->click();
      return static_cast<int>(mrNone);
    }
    if (form->windowTitle() != "Entering GOTA Operator Information") return Unexpected(form);
    listed = true;
    form->findChild<QPushButton*>("bnAdd")->click();
    EXPECT_EQ(form->findChild<QTableWidget*>("sgGota")->rowCount(), 1);
    return static_cast<int>(mrCancel);
  });
  gota->trigger();
  messages_.WatchForms();
  EXPECT_TRUE(listed);
  EXPECT_EQ(Read("ContestDefns/ARRLFieldDay/zzTempGotaOp.txt"), "Ann,N/A,N/A,N,0\n");

  // "Enter W1AW Bulletin": the typed bulletin is kept in its file.
  QAction* bulletin = MenuItem("Field Day Tools", "Enter W1AW Bulletin");
  ASSERT_NE(bulletin, nullptr);
  SetShowModalHookForTests([](TForm* form) {
    if (form->windowTitle() != "Entering the W1AW Field Day Bulletin") return Unexpected(form);
    form->findChild<QPlainTextEdit*>("mmBulletin")->setPlainText("QST DE W1AW");
    return static_cast<int>(mrCancel);
  });
  bulletin->trigger();
  messages_.WatchForms();
  EXPECT_EQ(Read("ContestDefns/ARRLFieldDay/zzTempFDBull.txt"), "QST DE W1AW\n");

  // "Prepare Dupe Sheet" on the log of a QSO logged from the entry line, with the demo's messages.
  Tune(7040000, "CW");
  messages_.OnForm("fmEditMsg", [](TForm*) {
    fmEditMsg->bnSave->click();
    return static_cast<int>(mrOk);
  });
  MenuItem("Keyer", "Load Default Messages")->trigger();
  messages_.ForgetForm("fmEditMsg");
  core_->LeftEnterKeyProcessor->SetState(1);
  Type("2A CT W1AW");
  Enter();
  Enter();
  ASSERT_EQ(window_->lvMainLog->RowCount(), 1) << messages_.LastText();
  QAction* dupes = MenuItem("Field Day Tools", "Prepare Dupe Sheet");
  ASSERT_NE(dupes, nullptr);
  std::string cell;
  SetShowModalHookForTests([&](TForm* form) {
    if (form->windowTitle() != "Preparing Dupe Sheet") return Unexpected(form);
    form->findChild<QPushButton*>("bnProcess")->click();
    const QTableWidget* table = form->findChild<QTableWidget*>("sgDupeSheet");
    for (int c = 0; c < table->columnCount(); ++c)
      if (table->horizontalHeaderItem(c)->text() == "40-CW" && table->rowCount() > 0) cell = table->item(0, c)->text().toStdString();
    return static_cast<int>(mrCancel);
  });
  dupes->trigger();
  messages_.WatchForms();
  EXPECT_EQ(cell, "W1AW");

  // "Prepare Statistics": the band score summary of the same log, previewed in the dialog.
  QAction* statistics = MenuItem("Field Day Tools", "Prepare Statistics");
  ASSERT_NE(statistics, nullptr);
  std::string preview;
  SetShowModalHookForTests([&](TForm* form) {
    if (form->windowTitle() != "Statistics Selection Dialog") return Unexpected(form);
    form->findChild<QToolButton*>("bbBSPreview")->click();
    preview = form->findChild<QPlainTextEdit*>("moPreview")->toPlainText().toStdString();
    return static_cast<int>(mrCancel);
  });
  statistics->trigger();
  messages_.WatchForms();
  EXPECT_NE(preview.find("   40CW         1         1         2            1"), std::string::npos) << preview;
  EXPECT_NE(preview.find("    Final Score = 10"), std::string::npos) << "times 5 for a station that named no power class";
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
}

// The start-up wizard's Start page offers the demo's Field Day too; its defaults open the contest.
TEST_F(FieldDayWindowTest, TheStartUpWizardStartsFieldDay) {
  TStrings forms;
  SetShowModalHookForTests([&forms](TForm* form) {
    forms.push_back(form->objectName().toStdString());
    if (form == fmWizard) {
      TfmWizard& w = *fmWizard;
      w.rbStartNew->setChecked(true);
      const int index = w.cbStartNew->findText("ARRL Field Day");
      EXPECT_GE(index, 0) << "the wizard lists the demo's Field Day";
      w.cbStartNew->setCurrentIndex(index);
      w.ebOpID->setText("OP1");
      w.bnStartNext->click();
      w.bnDevicesNext->click();
      w.bnGPSNext->click();
      w.bnSkipGPS->click();
      w.bnMsgNext->click();
      w.bnKeyerNext->click();
      w.bnRadioNext->click();
      w.bnDisplayNext->click();
      w.bnDone->click();
      return static_cast<int>(mrNone);
    }
    if (form == fmNewContest) {
      TfmNewContest& d = *fmNewContest;
      EXPECT_EQ(d.cbContests->currentText().toStdString(), "ARRL Field Day");
      d.ebCallUsed->setText("K2OUT");
      d.ebStnCall->setText("K2OUT");
      GiveDemoStationValues(d);
      d.bnOpen->click();
      return static_cast<int>(mrNone);
    }
    if (form == fmSetUserID) {
      fmSetUserID->bnApply->click();
      return static_cast<int>(mrNone);
    }
    if (form == fmEditMsg) {
      fmEditMsg->bnSave->click();
      return static_cast<int>(mrNone);
    }
    // The set-up forms of the wizard's pages, closed as shipped: no device, no GPS, the keyer's and the
    // radio's parameters.
    for (const char* page : {"fmPorts", "fmSelectGPS", "fmKeyerParms", "fmRadioParms"})
      if (form->objectName() == page) return static_cast<int>(mrCancel);
    return Unexpected(form);
  });
  window_->ShowWizard(false);
  messages_.WatchForms();
  ASSERT_TRUE(core_->IsContestOpen()) << testing::PrintToString(forms) << testing::PrintToString(messages_.Texts());
  EXPECT_EQ(core_->GetContestName(), "ARRL Field Day");
  EXPECT_NE(MenuItem("Field Day Tools", "Track Bonus Points"), nullptr);
}

}  // namespace

namespace {

// An RTTY QSO scores as CW in Field Day and stands in the CW cell of its band, live and after the
// score is recalculated from the log: every QSO the score counts is in a cell, and the QSO cells add
// up to the QSOs logged.
TEST_F(FieldDayWindowTest, AnRttyQsoIsInTheCwCellOfItsBand) {
  OpenFieldDay();
  ASSERT_TRUE(core_->IsContestOpen()) << messages_.LastText();
  messages_.ForgetSeen();
  const struct {
    int64_t Hz;
    const char* Mode;
    const char* Entry;
  } qsos[] = {{7040000, "CW", "W1AW 2A CT"}, {7090000, "RTTY", "K1ABC 1B EMA"}, {7200000, "LSB", "W5XYZ 3A STX"}};
  for (const auto& q : qsos) {
    Tune(q.Hz, q.Mode);
    window_->ebLeftQSOEntry->clear();
    core_->LeftEnterKeyProcessor->SetState(1);
    Type(q.Entry);
    Enter();
    Enter();
  }
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
  ASSERT_EQ(window_->lvMainLog->RowCount(), 3);
  for (const char* when : {"live", "recalculated"}) {
    SCOPED_TRACE(when);
    if (std::string(when) == "recalculated") window_->RefreshScoreDisplays();
    const struct {
      const char* header;
      const char* qsos;
    } cells[] = {{"40CW", "2"}, {"40PH", "1"}, {"TotalCW", "2"}, {"TotalPH", "1"}};
    for (const auto& c : cells) EXPECT_EQ(Cell(window_->sgScore, 1, ScoreColumn(c.header)), c.qsos) << c.header;
    EXPECT_EQ(Cell(window_->sgTotals, 1, 0), "3") << "every QSO logged is in a cell";
    EXPECT_EQ(Cell(window_->sgTotals, 3, 0), "25") << "(2 x 2 CW and RTTY points + 1 phone point) x 5";
  }
  for (const std::string& line : QsoLines())
    EXPECT_EQ(line.find(" RY "), std::string::npos) << "the RTTY QSO is logged as CW: " << line;
}

}  // namespace

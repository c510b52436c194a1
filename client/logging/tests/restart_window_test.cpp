// The running window over the demo party, stopped hard and started again: what a kill leaves on the
// disk (the files as they stand at that moment, without the window's closing) is resumed through the
// wizard, and the log, its ids, the rates and the settings changed during the session are those of
// the run that was killed. Calls that a resume would refuse or rewrite never enter the log.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "client/core/Setupactions.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogText.h"
#include "client/logging/Logrevisions.h"
#include "client/core/Wizard.h"
#include "client/logging/Editqso.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/LogServices.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "client/radio/Manfreqmode.h"
#include "client/radio/Radiostrip.h"
#include "platform/ui/tests/EventWait.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

// "Remove Last Log Entry" asks before it takes the QSO.
constexpr const char* kRemoveLastQuestion = "You are about to delete the most recently logged QSO. Continue?";

using TStrings = std::vector<std::string>;

class RestartWindowTest : public DemoPartyWindowTest {
 public:
  RestartWindowTest() : DemoPartyWindowTest("restartwindow") {}

 protected:
  void Tune(int64_t hz, const char* mode) {
    core_->RadioPair->Right.SetLogging(false);
    core_->RadioPair->Left.SetLogging(true);
    core_->RadioPair->Left.SetFrequency(hz);
    core_->RadioPair->Left.SetMode(mode);
    window_->ebLeftFreq->setText(QString::number(hz / 1000.0, 'f', 2));
    window_->pnLeftMode->setText(mode);
  }
  // Types the text into the left entry line one character at a time.
  void Type(const QString& text) {
    window_->ebLeftQSOEntry->clear();
    for (QChar c : text) window_->ebLeftQSOEntry->insert(QString(c));
  }
  // Edit > "Silently Log QSO" on what was typed; true when the log list grew.
  bool Log(const QString& text) {
    Type(text);
    const int before = LogRows();
    window_->findChild<QAction*>("SilentlyLogQSO1")->trigger();
    return LogRows() == before + 1;
  }
  int LogRows() const { return window_->lvMainLog->RowCount(); }
  std::string LastId() const {
    return LogRows() > 0 ? window_->lvMainLog->Text(LogRows() - 1, 0).toStdString() : "";
  }
  TStrings QsoLines() const {
    TStrings lines;
    for (const std::string& line : Lines("TovraClientLogView.log"))
      if (line.find("QSO:") != std::string::npos) lines.push_back(line);
    return lines;
  }
  // Serves the event loop until the condition holds, five seconds at most.
  static bool ServeUntil(const std::function<bool()>& done) { return ServeEventsUntil(done, 60000); }

  // The process ends without its closing: only what is on the disk now is there at the next start.
  // The window of the killed run is taken down into a folder the kill throws away; then the program
  // starts over the folder as the kill left it and the wizard's start page resumes the contest.
  void KillAndResume(const std::function<void()>& beforeNext = {}) {
    // What the program's writer thread has under way (the settings saved once a second) is finished
    // first: a copy of a folder while a file is being replaced in it is no picture of any moment.
    tovra::logging::WaitForLogSync();
    ResumeFrom(Snapshot("killed"), beforeNext);
  }
  // The installation as a kill at this moment leaves it, in a folder of its own; the caller makes
  // sure that no file is being written meanwhile.
  std::string Snapshot(const std::string& tag) {
    namespace fs = std::filesystem;
    const std::string left = home_ + "_" + tag;
    fs::remove_all(left);
    fs::copy(home_, left, fs::copy_options::recursive);
    return left;
  }
  // The program started over the snapshot as the kill left it; the wizard's start page resumes.
  void ResumeFrom(const std::string& left, const std::function<void()>& beforeNext = {}) {
    namespace fs = std::filesystem;
    CloseCoreAndWindow(core_, window_);
    fs::remove_all(home_);
    fs::rename(left, home_);

    ASSERT_NO_FATAL_FAILURE(StartCoreAndWindow(core_, window_));
    SetShowModalHookForTests([&beforeNext](TForm* form) {
      if (form != fmWizard) return UnexpectedForm(form);
      EXPECT_TRUE(fmWizard->rbResume->isChecked());
      if (beforeNext) beforeNext();
      fmWizard->rbLoadPrevNoWizard->setChecked(true);
      fmWizard->bnStartNextClick();
      return static_cast<int>(mrNone);
    });
    window_->tmStartTimer();
    messages_.WatchForms();
    ASSERT_TRUE(core_->IsContestOpen()) << (messages_.Count() ? messages_.LastText() : "");
    // As the demo party's fixture gives the first run its exchange and its radio.
    window_->ContestWork.SentExchangeText = [] { return std::string("599 NY"); };
    core_->UpdateSentExchange("599 NY");
    Tune(14025000, "CW");
  }
  // The radio drivers as the build lays them out beside the demo installation.
  void InstallRadioDrivers() {
    namespace fs = std::filesystem;
    for (const auto& file : fs::directory_iterator(fs::path(DUPESTORE_MODULE).parent_path() / "Devices"))
      if (file.path().extension() == ".so")
        fs::copy_file(file.path(), Path("Devices/" + file.path().filename().string()),
                      fs::copy_options::overwrite_existing);
  }
};

// A call the resume would take out of the log (W3 and two letters outside A-Z) or rewrite (the
// quotes dropped) is refused at entry, so the log read back after a kill is the log the run had.
TEST_F(RestartWindowTest, ACallTheLogCanNotKeepIsRefusedAtEntryAndLiveEqualsTheRestart) {
  ASSERT_TRUE(Log("K3AAA 599 KEN")) << messages_.LastText();
  messages_.ForgetSeen();
  const struct {
    QString typed;
    std::string message;
  } refused[] = {
      {QString::fromUtf8("W3ÅÖ 599 NCC"),
       "LOGGING ABORTED: the call W3ÅÖ holds characters a call can not have -- use only the letters A-Z, digits and /"},
      {"K3\"Q\" 599 SUS",
       "LOGGING ABORTED: the call K3\"Q\" holds characters a call can not have -- use only the letters A-Z, digits and /"},
  };
  // The refusal is said on the status bar, as every other refusal of an entry, without a box.
  for (const auto& entry : refused) {
    EXPECT_FALSE(Log(entry.typed)) << entry.message;
    EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
    EXPECT_EQ(window_->StatusPanelText(2).toStdString(), entry.message);
  }
  ASSERT_TRUE(Log("K3BBB 599 NCC")) << messages_.LastText();
  const TStrings logged = QsoLines();
  ASSERT_EQ(logged.size(), 2u);
  const int score = core_->GetTotalScore(), mults = core_->GetMultCount();

  // A revision that would give the QSO such a call is refused the same way.
  SetShowModalHookForTests([](TForm* form) {
    auto* dialog = dynamic_cast<TfmEditQso*>(form);
    if (dialog == nullptr) return UnexpectedForm(form);
    dialog->ebRevQso->setText(QString::fromUtf8("W3ÅÖ 599 NCC"));
    dialog->bnSaveClick();
    return static_cast<int>(mrOk);
  });
  messages_.ExpectMessage(refused[0].message);
  window_->LogRevisions->ReviseLastLogEntry1->trigger();
  messages_.WatchForms();
  EXPECT_EQ(messages_.Texts(), TStrings{refused[0].message});
  EXPECT_EQ(QsoLines(), logged);
  EXPECT_EQ(window_->lvMainLog->Text(1, 10).toStdString(), "K3BBB");

  KillAndResume();
  EXPECT_EQ(QsoLines(), logged) << "the resume check had nothing to take out or change";
  EXPECT_EQ(LogRows(), 2);
  EXPECT_EQ(core_->GetTotalScore(), score);
  EXPECT_EQ(core_->GetMultCount(), mults);
  for (const std::string& line : Lines("TovraLogErrors.txt")) EXPECT_EQ(line.find("QSO:"), std::string::npos) << line;
}

// Counts what the log-loading indicator draws.
class TPaintCounter : public QObject {
 public:
  int Paints = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return QObject::eventFilter(watched, event);
  }
};

// A resume of a few hundred QSOs, with the wizard on the screen: its indicator is drawn a few times,
// not once per QSO, and the score, the multipliers and the log list are those of the run that was killed.
TEST_F(RestartWindowTest, AResumeDrawsItsLoadIndicatorByTimeAndRestoresTheScoreAndTheList) {
  const int64_t bands[] = {14025000, 7025000, 3525000};
  const char* counties[] = {"KEN", "NCC", "SUS"};
  constexpr int kQsos = 300;
  for (int i = 0; i < kQsos; ++i) {
    Tune(bands[i % 3], "CW");
    const QString call = QString("K%1%2%3").arg(i % 10).arg(QChar('A' + i / 10 % 26)).arg(QChar('A' + i / 260));
    ASSERT_TRUE(Log(call + " 599 " + counties[i % 3])) << i << " " << messages_.LastText();
  }
  const int score = core_->GetTotalScore(), mults = core_->GetMultCount();
  std::vector<TStrings> rows;
  for (int r = 0; r < LogRows(); ++r) {
    rows.emplace_back();
    for (int c = 0; c < window_->lvMainLog->ColumnCount(); ++c)
      rows.back().push_back(window_->lvMainLog->Text(r, c).toStdString());
  }
  ASSERT_EQ(rows.size(), static_cast<size_t>(kQsos));

  TPaintCounter counter;
  KillAndResume([&counter] {
    fmWizard->show();
    QApplication::processEvents();
    fmWizard->shLoadLog->installEventFilter(&counter);
  });
  EXPECT_GE(counter.Paints, 1) << "the indicator shows the load";
  EXPECT_LE(counter.Paints, kQsos / 20);
  EXPECT_FALSE(fmWizard->shLoadLog->isVisible());
  EXPECT_EQ(core_->GetTotalScore(), score);
  EXPECT_EQ(core_->GetMultCount(), mults);
  ASSERT_EQ(LogRows(), kQsos);
  for (int r = 0; r < LogRows(); ++r)
    for (int c = 0; c < window_->lvMainLog->ColumnCount(); ++c)
      ASSERT_EQ(window_->lvMainLog->Text(r, c).toStdString(), rows[r][c]) << r << "," << c;
  // The resume makes no dialog it does not show: neither the New Contest dialog nor the editor.
  EXPECT_EQ(fmNewContest.Made(), nullptr);
  EXPECT_EQ(fmEditQso.Made(), nullptr);

  // Closed, the wizard keeps no picture of its window once the focus has left it; the menu opens it
  // again as it was.
  EXPECT_TRUE(ServeUntil([] { return fmWizard->backingStore() == nullptr; }));
  bool shown = false;
  SetShowModalHookForTests([&shown](TForm* form) {
    if (form != fmWizard) return UnexpectedForm(form);
    shown = fmWizard->isVisible() && fmWizard->pcWizard->count() > 0 && fmWizard->rbLoadPrevNoWizard->isChecked();
    QApplication::processEvents();
    return static_cast<int>(mrCancel);
  });
  window_->SetupActions->ConfigurationWizard1->trigger();
  messages_.WatchForms();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(ServeUntil([] { return fmWizard->backingStore() == nullptr; }));
}

// "Remove Last Log Entry" takes the QSO, never its id: the next QSO gets a new one, in this run and
// after a kill.
TEST_F(RestartWindowTest, ARemovedQsosIdIsNeverGivenAgain) {
  for (const char* entry : {"K3AAA 599 KEN", "K3BBB 599 NCC", "K3CCC 599 SUS"}) ASSERT_TRUE(Log(entry)) << messages_.LastText();
  EXPECT_EQ(LastId(), "3A");
  messages_.ExpectMessage(kRemoveLastQuestion, mrYes);
  window_->LogRevisions->RemoveLastLogEntry1->trigger();
  ASSERT_EQ(LogRows(), 2);
  ASSERT_TRUE(Log("K3DDD 599 KEN"));
  EXPECT_EQ(LastId(), "4A");
  messages_.ExpectMessage(kRemoveLastQuestion, mrYes);
  window_->LogRevisions->RemoveLastLogEntry1->trigger();
  ASSERT_EQ(LogRows(), 2);
  EXPECT_EQ(LastId(), "2A");

  KillAndResume();
  ASSERT_EQ(LogRows(), 2);
  ASSERT_TRUE(Log("K3EEE 599 NCC")) << testing::PrintToString(messages_.Texts());
  EXPECT_EQ(LastId(), "5A") << "4A went to the server before it was removed";
}

// A revision and a removal killed at every step: with the revise dialog open, after Save while the
// log files' thread has not begun the file (held there), with the new file in place but its mark not
// yet written, and when all is done; the removal before and after its rewrite. Every resume finds
// the file whole, with the change made once or (killed before Save) not at all, and a second resume
// changes nothing more.
TEST_F(RestartWindowTest, ARevisionOrRemovalKilledAtAnyStepIsMadeOnceOrNotAtAll) {
  for (const char* entry : {"K3AAA 599 KEN", "K3BBB 599 NCC", "K3CCC 599 SUS"}) ASSERT_TRUE(Log(entry)) << messages_.LastText();
  tovra::logging::WaitForLogSync();
  const TStrings before = QsoLines();
  ASSERT_EQ(before.size(), 3u);
  ASSERT_NE(before[1].find(" NCC"), std::string::npos);

  struct TKill {
    std::string Folder;
    bool Saved;  // what the operator saved was saved when the kill came
  };
  std::vector<TKill> kills;
  int taken = 0;
  // The pictures a failed step leaves are thrown away with the test.
  struct TRemoveLeft {
    std::string Stem;
    int* Taken;
    ~TRemoveLeft() {
      for (int k = 1; k <= *Taken; ++k) std::filesystem::remove_all(Stem + std::to_string(k));
    }
  } removeLeft{home_ + "_kill", &taken};
  auto take = [&](bool saved) { kills.push_back({Snapshot("kill" + std::to_string(++taken)), saved}); };
  SetShowModalHookForTests([&](TForm* form) {
    auto* dialog = dynamic_cast<TfmEditQso*>(form);
    if (dialog == nullptr) return UnexpectedForm(form);
    dialog->ebRevQso->setText("K3BBB 599 SUS");
    tovra::logging::WaitForLogSync();
    take(false);
    dialog->bnSaveClick();
    return static_cast<int>(mrOk);
  });
  // The log files' thread stops at each of its steps while the kill is pictured (nothing else
  // writes meanwhile: the window waits for that thread).
  tovra::logging::SetRewriteFaultForTests([&](tovra::logging::TRewriteStage stage) {
    if (stage == tovra::logging::TRewriteStage::InBackground || stage == tovra::logging::TRewriteStage::BeforeFollowUp)
      take(true);
    return true;
  });
  window_->lvMainLog->SelectRow(1);
  window_->LogRevisions->ReviseLogEntry(1);
  tovra::logging::WaitForLogSync();
  tovra::logging::SetRewriteFaultForTests({});
  take(true);
  messages_.WatchForms();
  TStrings revised = before;
  revised[1].replace(revised[1].find(" NCC"), 4, " SUS");
  ASSERT_EQ(QsoLines(), revised);
  ASSERT_GE(kills.size(), 4u) << "the dialog, the thread before the file and before its mark, the end";

  for (const TKill& kill : kills) {
    SCOPED_TRACE(kill.Folder);
    ASSERT_NO_FATAL_FAILURE(ResumeFrom(kill.Folder));
    EXPECT_EQ(QsoLines(), kill.Saved ? revised : before);
    EXPECT_EQ(LogRows(), 3);
    tovra::logging::WaitForLogSync();
    ASSERT_NO_FATAL_FAILURE(KillAndResume());
    EXPECT_EQ(QsoLines(), kill.Saved ? revised : before) << "the second resume makes nothing again";
  }

  // The removal of the last QSO rewrites the file at once; killed before and after that rewrite.
  kills.clear();
  tovra::logging::SetRewriteFaultForTests([&](tovra::logging::TRewriteStage stage) {
    if (stage == tovra::logging::TRewriteStage::BeforeReplace || stage == tovra::logging::TRewriteStage::AfterReplace)
      take(true);
    return true;
  });
  messages_.ExpectMessage(kRemoveLastQuestion, mrYes);
  window_->LogRevisions->RemoveLastLogEntry1->trigger();
  tovra::logging::SetRewriteFaultForTests({});
  messages_.VerifyExpectedShown();
  const TStrings removed(revised.begin(), revised.begin() + 2);
  ASSERT_EQ(QsoLines(), removed);
  ASSERT_GE(kills.size(), 2u);
  for (const TKill& kill : kills) {
    SCOPED_TRACE(kill.Folder);
    ASSERT_NO_FATAL_FAILURE(ResumeFrom(kill.Folder));
    EXPECT_EQ(QsoLines(), removed);
    EXPECT_EQ(LogRows(), 2);
    ASSERT_TRUE(Log("K3DDD 599 KEN"));
    EXPECT_EQ(LastId(), "4A") << "the removed QSO's id stays spent";
  }
}

// The rates go on from the log's times after a kill, which left no rate restart file behind.
TEST_F(RestartWindowTest, TheRatesAreRebuiltFromTheLogAtResume) {
  for (const char* entry : {"K3AAA 599 KEN", "K3BBB 599 NCC", "K3CCC 599 SUS"}) ASSERT_TRUE(Log(entry)) << messages_.LastText();
  window_->RefreshPositionRates();
  const TStrings before{window_->sgPosRate->item(1, 1)->text().toStdString(),
                        window_->sgPosRate->item(1, 2)->text().toStdString()};
  EXPECT_EQ(before, (TStrings{"18", "3"}));
  ASSERT_FALSE(Exists("TovraRate.rst"));

  KillAndResume();
  EXPECT_EQ(window_->Logs().Rates.Times().size(), 3u);
  EXPECT_EQ((TStrings{window_->sgPosRate->item(1, 1)->text().toStdString(),
                      window_->sgPosRate->item(1, 2)->text().toStdString()}),
            before);
  ASSERT_TRUE(Log("K3DDD 599 KEN"));
  window_->RefreshPositionRates();
  EXPECT_EQ(window_->sgPosRate->item(1, 2)->text().toStdString(), "4");

  // A removed QSO counts no more, now and after the next kill.
  messages_.ExpectMessage(kRemoveLastQuestion, mrYes);
  window_->LogRevisions->RemoveLastLogEntry1->trigger();
  EXPECT_EQ(window_->sgPosRate->item(1, 2)->text().toStdString(), "3");
  KillAndResume();
  EXPECT_EQ(window_->sgPosRate->item(1, 2)->text().toStdString(), "3");
}

// A setting changed from a menu reaches its restart file at once, and a radio tracked by hand keeps
// the band the operator gave it: the kill right after keeps both.
TEST_F(RestartWindowTest, SettingsChangedDuringTheSessionSurviveAKill) {
  InstallRadioDrivers();
  ASSERT_TRUE(core_->UseLeftRadioKeyer);
  window_->UseInternalKeyerOfLeftRadio1->trigger();
  ASSERT_FALSE(core_->UseLeftRadioKeyer);
  EXPECT_TRUE(ServeUntil([&] { return Read("TovraClient.rst").find("USE_LEFT_RADIO_KEYER=NO") != std::string::npos; }));

  SetShowModalHookForTests([](TForm* form) {
    if (form != fmManFreqMode) return UnexpectedForm(form);
    fmManFreqMode->cbBand->setCurrentText("20");
    fmManFreqMode->cbMode->setCurrentText("CW");
    fmManFreqMode->moApply->click();
    return static_cast<int>(mrNone);
  });
  window_->findChild<QAction*>("TrackLeftRadioManually1")->trigger();
  messages_.WatchForms();
  ASSERT_TRUE(core_->IsRadioConnected(1));
  window_->puBands->setProperty("tag", 1);
  window_->BandSelect1Click("40");
  ASSERT_EQ(core_->GetRadioBand(1), 40);
  const std::string frequency = "LEFT_RADIO_FREQUENCY=" + std::to_string(core_->GetRadioFrequency(1));
  EXPECT_TRUE(ServeUntil([&] { return Read("TovraRadio.rst").find(frequency) != std::string::npos; }))
      << Read("TovraRadio.rst");
  // Tracking ends: the side's lines stay in the file for its next start, whatever is written later.
  window_->findChild<QAction*>("TrackLeftRadioManually1")->trigger();
  ASSERT_FALSE(core_->IsRadioConnected(1));
  window_->SaveChangedSettings();
  EXPECT_NE(Read("TovraRadio.rst").find(frequency), std::string::npos);

  KillAndResume();
  EXPECT_FALSE(core_->UseLeftRadioKeyer);
  EXPECT_FALSE(window_->UseInternalKeyerOfLeftRadio1->isChecked());
  // Tracking the radio by hand again starts from the band it had; the operator closes the dialog.
  messages_.OnForm("fmManFreqMode", [](TForm*) { return static_cast<int>(mrCancel); });
  window_->findChild<QAction*>("TrackLeftRadioManually1")->trigger();
  messages_.ForgetForm("fmManFreqMode");
  EXPECT_EQ(core_->GetRadioBand(1), 40);
}

}  // namespace

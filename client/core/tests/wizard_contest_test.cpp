// The wizard's road to a new contest over a copy of the demo installation with the real Field Day
// module: the Start page's "Start a New Contest" opens the contest through the New Contest dialog and
// starts it as the File menu does, so the contest's own messages, with the call used, are in the
// template, the panels and the Msg page's editor before anything is sent. Every box and form the
// operator meets is expected by the test; any other fails it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "client/contesthost/tests/DemoStationValues.h"
#include "client/contesthost/Newcontest.h"
#include "client/core/Appunit.h"
#include "client/core/Setuserid.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/Wizard.h"
#include "client/core/Wizardcontrols.h"
#include "client/core/tests/box_watcher.h"
#include "client/core/tests/installation_fixture.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/keyer/Editmsg.h"
#include "client/keyer/Messagepanels.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/logging/LogListView.h"
#include "client/radio/Radiolib.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

#if defined(TOVRA_DEMO_DIR) && defined(CALDOR_MODULE) && defined(DUPESTORE_MODULE)

namespace {

using TStrings = std::vector<std::string>;

constexpr const char kFieldDay[] = "ARRL Field Day";
constexpr const char kWizardQuestion[] = "Use Wizard to review/edit configuration?";

class WizardContestTest : public InstallationTest {
 public:
  WizardContestTest() : InstallationTest("wizardcontest") {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
    std::filesystem::copy(TOVRA_DEMO_DIR, home_, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(CALDOR_MODULE, Path("ContestDefns/Caldor.so"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(DUPESTORE_MODULE, Path("Dupestore/Dupestore.so"),
                               std::filesystem::copy_options::overwrite_existing);
    Start();
  }
  void TearDown() override {
    Stop();
    InstallationTest::TearDown();
  }

  // As the program starts and ends: the core and its start-up check, the window, the standing dialogs.
  void Start() {
    core_ = new TTovraClientApp();
    TovraClientApp = core_;
    ASSERT_TRUE(core_->RunStartupCheck());
    window_ = new TfmTovraClientMain();
    window_->tmStart->stop();  // the test opens the wizard itself
    SetMainWindow(window_);
    CreateStandingForms();
    window_->show();
  }
  void Stop() {
    if (window_ == nullptr) return;
    window_->close();
    FreeStandingForms();
    delete window_;
    window_ = nullptr;
    SetMainWindow(nullptr);
    delete core_;
    core_ = nullptr;
    TovraClientApp = nullptr;
  }

  // The New Contest dialog as the operator fills it: the contest the road chose, the call used and QTH.
  void ScriptNewContestDialog(const std::string& callUsed) {
    watcher_->OnForm("fmNewContest", [callUsed](TForm*) {
      TfmNewContest& d = *fmNewContest;
      EXPECT_EQ(d.cbContests->currentText().toStdString(), kFieldDay) << "the contest chosen on the road";
      d.ebCallUsed->setText(QString::fromStdString(callUsed));
      d.ebQTH->setText("PA");
      d.rbOutside->setChecked(true);
      GiveDemoStationValues(d);
      d.bnOpen->click();
      return static_cast<int>(mrNone);
    });
    // The operator identifier request after the dialog, left as it is.
    watcher_->OnForm("fmSetUserID", [](TForm*) { return static_cast<int>(mrOk); });
  }
  // The wizard's Start page: "Start a New Contest" with Field Day, "Continue the wizard", Next.
  void StartFieldDayFromTheWizard() {
    fmWizard->show();
    fmWizard->rbStartNew->setChecked(true);
    fmWizard->cbStartNew->setCurrentIndex(fmWizard->cbStartNew->findText(kFieldDay));
    ASSERT_EQ(fmWizard->cbStartNew->currentText().toStdString(), kFieldDay);
    fmWizard->rbContinueWizard->setChecked(true);
    fmWizard->bnStartNextClick();
    ASSERT_TRUE(core_->IsContestOpen());
    EXPECT_EQ(fmWizard->pcWizard->currentWidget(), fmWizard->tsDevices);
  }

  // The message lines of the template file, by name: "key,text".
  std::string TemplateMessage(const std::string& name) const {
    std::string found;
    for (const std::string& line : Lines("ContestDefns/TovraMessages.msg")) {
      std::string n, key, text;
      if (ReadEditorMessageLine(line, n, key, text) && n == name) found = key + "," + text;
    }
    return found;
  }
  std::string Panel(const std::string& name) const {
    const QLineEdit* edit = window_->MessagePanels->MessageTextEdit(name);
    return edit != nullptr ? edit->text().toStdString() : "<no row>";
  }
  void Enter() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window_->ebLeftQSOEntry, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window_->ebLeftQSOEntry, &release);
  }
  // A caller worked on 40 m CW: his call and exchange typed key by key, Enter sends ours, Enter logs.
  void Work(const std::string& entry) {
    core_->RadioPair->Right.SetLogging(false);
    core_->RadioPair->Left.SetLogging(true);
    core_->RadioPair->Left.SetFrequency(7040000);
    core_->RadioPair->Left.SetMode("CW");
    window_->ebLeftFreq->setText("7040.00");
    window_->pnLeftMode->setText("CW");
    core_->LeftEnterKeyProcessor->SetState(1);
    window_->ebLeftQSOEntry->clear();
    for (char c : entry) window_->ebLeftQSOEntry->insert(QString(QChar(c)));
    Enter();
    Enter();
  }
  TStrings QsoLines() const {
    TStrings lines;
    for (const std::string& line : Lines("TovraClientLogView.log"))
      if (line.find("QSO:") != std::string::npos) lines.push_back(line);
    return lines;
  }

  std::unique_ptr<TBoxWatcher> watcher_ = std::make_unique<TBoxWatcher>();
  TTovraClientApp* core_ = nullptr;
  TfmTovraClientMain* window_ = nullptr;
};

// The first start of a new operator: the template holds another contest's exchange ("@ 5NN NY") and
// the demo station's call. Field Day started on the wizard's road sends its own exchange with the call
// used, the Msg page's editor shows those messages, and the first QSO logs with them.
TEST_F(WizardContestTest, FieldDayStartedOnTheStartPageSendsItsOwnMessagesWithTheCallUsed) {
  ASSERT_EQ(TemplateMessage("Tovra"), "F2,@ 5NN NY");
  ScriptNewContestDialog("N3DRV");
  watcher_->ExpectMessage("The messages send K2OUT but the call used is N3DRV. Put N3DRV into the messages?", mrYes);
  ASSERT_NO_FATAL_FAILURE(StartFieldDayFromTheWizard());
  watcher_->VerifyExpectedShown();

  const TStrings expected[] = {{"Tovra", "F2,@ 2A ENY"}, {"SPX", "F5,2A ENY"},
                               {"CQ", "F1,CQ FD N3DRV N3DRV FD"}, {"SP", "F4,N3DRV"},
                               {"CQD", "Alt+F11,CQ DE FD N3DRV"}, {"CQT", "F3,TU N3DRV FD"}};
  for (const TStrings& m : expected) {
    EXPECT_EQ(TemplateMessage(m[0]), m[1]) << m[0];
    EXPECT_EQ(Panel(m[0]), m[1].substr(m[1].find(',') + 1)) << m[0];
  }

  // The Msg page's editor opens on the contest's messages.
  std::string editedExchange, editedCq;
  watcher_->OnForm("fmEditMsg", [&](TForm*) {
    editedExchange = fmEditMsg->FindRow("Tovra")->Text->text().toStdString();
    editedCq = fmEditMsg->FindRow("CQ")->Text->text().toStdString();
    return static_cast<int>(mrCancel);
  });
  fmWizard->GoTo(fmWizard->tsMsgTemplate);
  fmWizard->bnMsgNextClick();
  EXPECT_EQ(editedExchange, "@ 2A ENY");
  EXPECT_EQ(editedCq, "CQ FD N3DRV N3DRV FD");
  fmWizard->close();

  Work("2A CT W1AW");
  ASSERT_EQ(window_->lvMainLog->RowCount(), 1);
  const TStrings logged = QsoLines();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find(" N3DRV 2 A ENY W1AW 2 A CT"), std::string::npos) << logged[0];
  EXPECT_TRUE(watcher_->Unexpected().empty());
}

// A No keeps the messages' call for this contest: kept over a restart, not asked again when the same
// contest is started anew from the File menu, asked again for another call used and when the default
// messages are loaded again. Load Defaults in the editor keeps every message's key, so Update Template
// writes them.
TEST_F(WizardContestTest, ANoKeepsTheMessagesCallForTheContestAndLoadDefaultsKeepsTheKeys) {
  ScriptNewContestDialog("N3DRV");
  watcher_->ExpectMessage("The messages send K2OUT but the call used is N3DRV. Put N3DRV into the messages?", mrNo);
  ASSERT_NO_FATAL_FAILURE(StartFieldDayFromTheWizard());
  watcher_->VerifyExpectedShown();
  fmWizard->close();
  EXPECT_EQ(TemplateMessage("Tovra"), "F2,@ 2A ENY") << "the contest's exchange comes whatever the call";
  EXPECT_EQ(TemplateMessage("CQ"), "F1,CQ FD K2OUT K2OUT FD");

  // The next run: the choice is read back; the same contest and call used start without the question.
  Stop();
  watcher_.reset();  // one watcher at a time: the next one takes the boxes from the start
  watcher_ = std::make_unique<TBoxWatcher>();
  ASSERT_NO_FATAL_FAILURE(Start());
  ScriptNewContestDialog("N3DRV");
  watcher_->ExpectMessage(kWizardQuestion, mrNo);
  core_->SetContestName(kFieldDay);
  window_->NewContest1->trigger();
  ASSERT_TRUE(core_->IsContestOpen());
  watcher_->VerifyExpectedShown();
  EXPECT_EQ(TemplateMessage("SP"), "F4,K2OUT");

  // Load Defaults over the template's messages, then Update Template: no message loses its key.
  watcher_->OnForm("fmEditMsg", [](TForm*) {
    fmEditMsg->bnDefaults->click();
    EXPECT_EQ(fmEditMsg->FindRow("QRL")->Key->text().toStdString(), "Ctrl+F6");
    fmEditMsg->bnSave->click();
    return static_cast<int>(mrNone);
  });
  window_->MessagePanels->EditMessageTemplate1->trigger();
  const TStrings keys[] = {{"CQ", "F1"},  {"SP", "F4"},  {"Tovra", "F2"}, {"SPX", "F5"},       {"CQT", "F3"},
                           {"QRZ", "F6"}, {"QSL", "F7"}, {"Q1", "F9"},    {"QRL", "Ctrl+F6"}, {"QRU", "Ctrl+F7"}};
  for (const TStrings& k : keys) {
    const std::string message = TemplateMessage(k[0]);
    EXPECT_EQ(message.substr(0, message.find(',')), k[1]) << k[0];
  }

  // Another call used is another question.
  ScriptNewContestDialog("W3ZZ");
  watcher_->ExpectMessage("The messages send K2OUT but the call used is W3ZZ. Put W3ZZ into the messages?", mrYes);
  watcher_->ExpectMessage(kWizardQuestion, mrNo);
  window_->NewContest1->trigger();
  watcher_->VerifyExpectedShown();
  EXPECT_EQ(TemplateMessage("SP"), "F4,W3ZZ");

  // Keyer > "Load Default Messages" brings the demo station's call back: saved, it is asked for again.
  watcher_->OnForm("fmEditMsg", [](TForm*) {
    fmEditMsg->bnSave->click();
    return static_cast<int>(mrNone);
  });
  watcher_->ExpectMessage("The messages send K2OUT but the call used is W3ZZ. Put W3ZZ into the messages?", mrYes);
  window_->MessagePanels->LoadDefaultMessages1->trigger();
  watcher_->VerifyExpectedShown();
  EXPECT_EQ(TemplateMessage("CQ"), "F1,CQ FD W3ZZ W3ZZ FD");
  EXPECT_EQ(Panel("SP"), "W3ZZ");
  EXPECT_TRUE(watcher_->Unexpected().empty());
}

}  // namespace

#endif

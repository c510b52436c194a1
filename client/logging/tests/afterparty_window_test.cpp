// The party's after-party commands and information pages reached from the running window's tools
// menu over the demo party: each opens its dialog (answered through the modal hook), its page or its
// message, and none of them says it is not available.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "platform/sys/Shell.h"
#include "platform/ui/FileDialogs.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

class AfterPartyWindowTest : public DemoPartyWindowTest {
 public:
  AfterPartyWindowTest() : DemoPartyWindowTest("afterpartywindow") {}

 protected:
  void SetUp() override {
    DemoPartyWindowTest::SetUp();
    SetShellOpenHookForTests([this](const std::string& target) {
      opened_.push_back(target);
      return true;
    });
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    SetShellOpenHookForTests({});
    DemoPartyWindowTest::TearDown();
  }
  QAction* ToolsItem(const std::string& caption) {
    auto* menu = window_->findChild<QMenu*>("ContestMenu");
    if (menu == nullptr) return nullptr;
    for (QMenu* submenu : menu->findChildren<QMenu*>())
      for (QAction* action : submenu->actions())
        if (action->data().toString().toStdString() == caption) return action;
    return nullptr;
  }
  void Run(const std::string& caption) {
    QAction* item = ToolsItem(caption);
    ASSERT_NE(item, nullptr) << caption;
    item->trigger();
  }
  // Every modal form goes to the step named for it (object name, else the start of its caption); a
  // step that closes nothing leaves the form as the operator closes it. A form no step names fails the
  // test with its name and caption.
  void Script(std::map<std::string, std::function<void(TForm*)>> steps) {
    SetShowModalHookForTests([this, steps](TForm* form) {
      const std::string name = form->objectName().toStdString();
      shown_.push_back(name.empty() ? form->windowTitle().toStdString() : name);
      for (const auto& [key, step] : steps)
        if (shown_.back().rfind(key, 0) == 0) {
          step(form);
          return static_cast<int>(mrNone);
        }
      ADD_FAILURE() << "a form the test did not expect: " << name << " " << form->windowTitle().toStdString();
      return static_cast<int>(mrCancel);
    });
  }
  static void Picture(TForm* form, const std::string& name) {
    form->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/" + name + ".png"));
  }
  void Log(const std::string& text) {
    window_->ebLeftQSOEntry->clear();
    for (char c : text) window_->ebLeftQSOEntry->insert(QString(QChar(c)));
    ASSERT_TRUE(window_->SilentlyLogQso(false)) << messages_.LastText();
  }
  std::vector<std::string> shown_, opened_;
};

TEST_F(AfterPartyWindowTest, PrepareCountyLogsSplitsTheContestLog) {
  Log("K3AAA 599 KEN");
  Log("K3BBB 599 SUS");
  std::vector<std::string> results;
  Script({{"fmCountyLogs", [&results](TForm* form) {
             auto* counties = form->findChild<QComboBox*>("cbCounties");
             ASSERT_NE(counties, nullptr);
             ASSERT_GE(counties->count(), 2);
             EXPECT_EQ(counties->itemText(0).toStdString(), "All");
             form->findChild<QPushButton*>("bnStart")->click();
             auto* list = form->findChild<QListWidget*>("lbCtyFiles");
             for (int i = 0; i < list->count(); ++i) results.push_back(list->item(i)->text().toStdString());
             Picture(form, "TfmCountyLogs");
             // A double click views the file.
             list->setCurrentRow(0);
             emit list->itemDoubleClicked(list->item(0));
           }},
          {"Viewing County Log File", [](TForm*) {}}});  // viewed and closed
  Run("Prepare County Logs");
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
  ASSERT_FALSE(results.empty());
  for (const std::string& path : results) {
    std::ifstream file(path);
    std::string first;
    std::getline(file, first);
    EXPECT_EQ(first.rfind("QSO:", 0), 0u) << path;
  }
  EXPECT_EQ(shown_, (std::vector<std::string>{"fmCountyLogs", "Viewing County Log File"}));
}

TEST_F(AfterPartyWindowTest, CountyLogsUploadSetAfterTheTagChoice) {
  Log("K3AAA 599 KEN");
  std::vector<std::string> results;
  Script({{"fmCountyLogs",
           [&results](TForm* form) {
             for (QRadioButton* kind : form->findChildren<QRadioButton*>())
               if (kind->text().startsWith("Files for LoTW upload")) kind->click();
             form->findChild<QComboBox*>("cbCQZ")->setCurrentText("5");
             form->findChild<QComboBox*>("cbITUZ")->setCurrentText("8");
             form->findChild<QPushButton*>("bnStart")->click();
             auto* list = form->findChild<QListWidget*>("lbCtyFiles");
             for (int i = 0; i < list->count(); ++i) results.push_back(list->item(i)->text().toStdString());
           }},
          {"fmAdifExport", [](TForm* form) {
             EXPECT_FALSE(form->findChild<QLineEdit*>()->isVisible());  // the export-to box is hidden
             for (QPushButton* button : form->findChildren<QPushButton*>())
               if (button->text() == "Export") button->click();
           }}});
  Run("Prepare County Logs");
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
  EXPECT_EQ(shown_, (std::vector<std::string>{"fmCountyLogs", "fmAdifExport"}));
  ASSERT_FALSE(results.empty());
  for (const std::string& path : results) EXPECT_TRUE(std::filesystem::exists(path)) << path;
  const std::string folder = results[0].substr(0, results[0].rfind('/') + 1);
  for (const char* name : {"station_data.txt", "TQSLBatch.txt"})
    EXPECT_TRUE(std::filesystem::exists(folder + name)) << name;
}

TEST_F(AfterPartyWindowTest, CountyLogsBrowseTellsTheLogKind) {
  const std::string cabrillo = home_ + "/Dupestore/trip.cbr", other = home_ + "/Dupestore/notes.txt";
  std::ofstream(cabrillo, std::ios::binary)
      << "START-OF-LOG: 3.0\nQSO:  7025 CW 2026-10-03 1700 K2OUT         599       KEN     K1ABC          599       "
         "MA     \nQSO: 14025 CW 2026-10-03 1701 K2OUT         599       SUS     K1DEF          599       NY     \n";
  std::ofstream(other, std::ios::binary) << "no QSO lines here\n";
  std::deque<std::string> answers = {other, cabrillo};
  SetFileDialogHookForTests([&answers](const TFileDialogRequest&, std::string& answer) {
    answer = answers.front();
    answers.pop_front();
    return true;
  });
  std::vector<std::string> counties;
  Script({{"fmCountyLogs", [&counties](TForm* form) {
             auto* browse = form->findChild<QPushButton*>("bnBrowse");
             browse->click();  // neither kind
             browse->click();  // Cabrillo
             auto* box = form->findChild<QComboBox*>("cbCounties");
             for (int i = 0; i < box->count(); ++i) counties.push_back(box->itemText(i).toStdString());
           }}});
  messages_.ExpectMessage("ERROR:Selected log file does not have proper format");
  Run("Prepare County Logs");
  SetFileDialogHookForTests({});
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"ERROR:Selected log file does not have proper format"});
  EXPECT_EQ(counties, (std::vector<std::string>{"ALL Counties", "KEN", "SUS"}));
}

TEST_F(AfterPartyWindowTest, PrepareGridChaseLogsWritesTheUploadSet) {
  const std::string gpsLog = home_ + "/Devices/GPS/GPS_Logs/trip.txt";
  std::ofstream(gpsLog, std::ios::binary)
      << "Name,Address1,Address2,Latitude,Longitude\r\n"
         "DE26,10/03/2026 17:00:05,From: K2OUT KEN (FM29),To: K1ABC 14025KHz CW,39.1N,75.5W\r\n"
         "DE26,10/03/2026 17:30:00,From: K2OUT SUS (FM28),To: K1DEF 7025KHz CW,38.7N,75.4W\r\n";
  std::string status;
  Script({{"fmGridChaseLogs",
           [&](TForm* form) {
             form->findChild<QLineEdit*>("ebStnCall")->setText("K2OUT");
             form->findChild<QLineEdit*>("ebLog")->setText(QString::fromStdString(gpsLog));
             form->findChild<QComboBox*>("cbCQZ")->setCurrentText("5");
             form->findChild<QComboBox*>("cbITUZ")->setCurrentText("8");
             form->findChild<QPushButton*>("bnView")->click();
             form->findChild<QPushButton*>("bnNewProcess")->click();
             status = form->findChild<QStatusBar*>("StatusBar1")->currentMessage().toStdString();
             Picture(form, "TfmGridChaseLogs");
           }},
          {"fmViewGPSLog", [](TForm* form) { Picture(form, "TfmViewGPSLog"); }}});
  Run("Prepare Grid Chase Logs");
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
  EXPECT_EQ(shown_, (std::vector<std::string>{"fmGridChaseLogs", "fmViewGPSLog"}));
  EXPECT_EQ(status, "2 log files, a locations file (station_data.txt) and a batch file (TQSLBatch.txt) were created.");
  const std::string folder = home_ + "/Devices/GPS/GPS_Logs/";
  for (const char* name : {"station_data.txt", "TQSLBatch.txt", "GridChaseQso.txt", "DE-KEN-FM29.adi", "DE-SUS-FM28.adi"})
    EXPECT_TRUE(std::filesystem::exists(folder + name)) << name;
  std::ifstream stations(folder + "station_data.txt");
  const std::string text((std::istreambuf_iterator<char>(stations)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<US_COUNTY>Kent</US_COUNTY>"), std::string::npos) << text;
}

TEST_F(AfterPartyWindowTest, EveryToolsCommandOpensItsDialog) {
  struct TCase {
    const char* caption;
    const char* dialog;  // object name or the start of the caption
  };
  const std::vector<TCase> cases = {
      {"Prepare Statistics", "Preparing Statistics for Delaware QSO Party"},
      {"Manage GPS Logs", "Managing QSO Party GPS Log"},
      {"Prepare Log On A Map", "fmPrepareLogOnMap"},
      {"Sample Crossing/Waypoint Files", "fmSample"},
      {"Prepare County Logs", "fmCountyLogs"},
      {"Prepare Grid Chase Logs", "fmGridChaseLogs"},
      {"Add Polygon Region", "Add Polygon Region"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.caption);
    shown_.clear();
    messages_.ForgetSeen();
    Script({{c.dialog, [&c](TForm* form) { Picture(form, std::string("afterparty-") + c.dialog); }}});
    Run(c.caption);
    EXPECT_EQ(shown_, std::vector<std::string>{c.dialog});
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
  }
}

TEST_F(AfterPartyWindowTest, OutlinePagesAndAbbreviations) {
  Run("Show Current State County Outline Map");
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_NE(opened_[0].find("DelawareStateOverlay.php"), std::string::npos) << opened_[0];
  // Left without a choice, the chosen-state page opens nothing.
  Script({{"fmSelectState", [](TForm*) {}}});
  Run("Show Selected State County Outline Map");
  EXPECT_EQ(opened_.size(), 1u);
  std::string chosen;
  Script({{"fmSelectState", [&chosen](TForm* form) {
             auto* states = form->findChild<QComboBox*>();
             ASSERT_NE(states, nullptr);
             ASSERT_GT(states->count(), 0);
             states->setCurrentIndex(0);
             chosen = states->currentText().remove(' ').toStdString();
             for (QPushButton* button : form->findChildren<QPushButton*>())
               if (button->text() == "Select") button->click();
           }}});
  Run("Show Selected State County Outline Map");
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_NE(opened_[1].find(chosen + "StateOverlay.php"), std::string::npos) << opened_[1];
  // The demo ships no abbreviations document: the command says where it looked.
  messages_.ForgetSeen();
  messages_.ExpectMessage("ERROR:Can't find abbrev pdf file ", mrOk, 1, true);
  Run("Show Abbreviations");
  ASSERT_EQ(messages_.Texts().size(), 1u);
  EXPECT_EQ(messages_.Texts()[0].rfind("ERROR:Can't find abbrev pdf file ", 0), 0u) << messages_.Texts()[0];
  EXPECT_EQ(opened_.size(), 2u);
}

}  // namespace

namespace {

TEST_F(AfterPartyWindowTest, GridChaseSubfolder) {
  Script({{"fmGridChaseLogs", [](TForm* form) {
             auto* create = form->findChild<QPushButton*>("bnCreateSubDir");
             form->findChild<QLineEdit*>("ebCreateSubDir")->setText("   ");
             create->click();
             form->findChild<QLineEdit*>("ebCreateSubDir")->setText("Trip 1");
             create->click();
             create->click();  // already there: left alone
           }}});
  messages_.ExpectMessage("Nothing to create - No subdirectory was defined");
  Run("Prepare Grid Chase Logs");
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Nothing to create - No subdirectory was defined"});
  EXPECT_TRUE(std::filesystem::is_directory(home_ + "/Devices/GPS/GPS_Logs/Trip 1"));
}

}  // namespace

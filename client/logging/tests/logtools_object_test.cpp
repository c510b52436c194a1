// The log tools on their own, without the main window: their File menu items before Exit, the backup
// and extended-log panels after the network panels, and the pick list of calls feeding the entry side
// it was opened for.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>

#include "client/core/Standingforms.h"
#include "client/logging/Logtools.h"
#include "platform/ui/Form.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

using TStrings = std::vector<std::string>;

class LogToolsTest : public testing::Test {
 protected:
  LogToolsTest() : window_(new QWidget) {
    file_ = new QMenu("&File", window_);
    file_->addAction("Open");
    QAction* exit = file_->addAction("E&xit");
    extendedLog_ = new QAction("Setup Extended Log", window_);
    extendedLog_->setCheckable(true);
    status_ = new QWidget(window_);
    auto* panels = new QVBoxLayout(status_);
    panels->addWidget(new QLabel("Network", status_));
    panels->addWidget(new QLabel("Server", status_));
    panels->addStretch();
    for (QLineEdit*& entry : entries_) entry = new QLineEdit(window_);
    tools_ = new TLogTools(window_, {.Window = window_,
                                     .FileMenu = file_,
                                     .Exit = exit,
                                     .ExtendedLog = extendedLog_,
                                     .BackupTimer = new QTimer(window_),
                                     .StatusPage = status_,
                                     .Entries = {entries_[0], entries_[1]},
                                     .Notes = {new QPlainTextEdit(window_), new QPlainTextEdit(window_)},
                                     .ExtendedLogFile = &extendedLogFile_,
                                     .EnterKey =
                                         [this](int side) { calls_.push_back("enter " + std::to_string(side)); },
                                     .SendCwText =
                                         [this](int side, const std::string& text) {
                                           calls_.push_back("cw " + std::to_string(side) + " " + text);
                                         }});
  }
  ~LogToolsTest() override {
    SetShowModalHookForTests(nullptr);
    delete window_;
  }

  QWidget* window_;
  QMenu* file_;
  QAction* extendedLog_;
  QWidget* status_;
  QLineEdit* entries_[2] = {};
  std::string extendedLogFile_;
  TLogTools* tools_;
  TStrings calls_;
};

TEST_F(LogToolsTest, FileMenuToolsStandBeforeExit) {
  TStrings items;
  for (QAction* item : file_->actions())
    items.push_back(item->isSeparator() ? "-" : item->objectName().toStdString() + "=" + item->text().toStdString());
  EXPECT_EQ(items, (TStrings{"=Open",
                             "-",
                             "SetupBackupLog1=Setup Backup Log",
                             "DisableAutoBackup1=Disable Auto Backup",
                             "PeriodicallyBackupRestartFiles1=Periodically Backup Restart Files",
                             "-",
                             "FinalizeLog1=Finalize Cabrillo Log",
                             "SoapBox1=Prepare Soap Box",
                             "ImportCabrilloLog1=Import Cabrillo Log",
                             "ValidateLog1=Validate Log",
                             "ExportLogAsADIFFile1=Export Log As ADIF File",
                             "SplitMultiContestLog1=Split Multi-Contest Log",
                             "ClearLoggingQSOEntry1=Clear Logging QSO Entry",
                             "OperatorNotes1=Operator Notes",
                             "-",
                             "=E&xit"}));
  EXPECT_TRUE(tools_->PeriodicallyBackupRestartFiles1->isCheckable());
  // The contest's settings reach the items by name from the window.
  EXPECT_EQ(window_->findChild<QAction*>("SplitMultiContestLog1"), tools_->SplitMultiContestLog1);
  EXPECT_FALSE(tools_->SplitMultiContestLog1->isEnabled()) << "until a multi-contest definition";
}

TEST_F(LogToolsTest, PanelsFollowTheNetworkPanelsAndShowTheExtendedLog) {
  auto* panels = static_cast<QVBoxLayout*>(status_->layout());
  ASSERT_EQ(panels->count(), 5);
  EXPECT_EQ(panels->itemAt(2)->widget(), tools_->pnBackupStatus);
  EXPECT_EQ(panels->itemAt(3)->widget(), tools_->pnExtendedLogStatus);
  EXPECT_EQ(tools_->pnBackupStatus->text(), "Backup Disabled");
  EXPECT_EQ(tools_->pnBackupStatus->property("panelColour").toString(), "red");

  struct Case {
    bool on;
    std::string file, caption, colour, hint;
  };
  for (const Case& c : {Case{true, "/home/op/ex.log", "Extended Log ON", "lime", "ExLog File=/home/op/ex.log"},
                        Case{false, "/home/op/ex.log", "Extended Log OFF", "red", ""},
                        Case{true, "", "Extended Log ON", "lime", "ExLog File="}}) {
    extendedLog_->setChecked(c.on);
    extendedLogFile_ = c.file;
    tools_->ShowExtendedLogStatus();
    EXPECT_EQ(tools_->pnExtendedLogStatus->text().toStdString(), c.caption);
    EXPECT_EQ(tools_->pnExtendedLogStatus->property("panelColour").toString().toStdString(), c.colour);
    EXPECT_EQ(tools_->pnExtendedLogStatus->toolTip().toStdString(), c.hint);
  }
}

TEST_F(LogToolsTest, PickListFeedsTheEntrySideItWasOpenedFor) {
  TfmCallsWorked list;
  fmCallsWorked = &list;
  auto press = [&list](Qt::KeyboardModifiers modifiers) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, modifiers);
    QApplication::sendEvent(list.lbCalls, &enter);
  };
  for (int side : {1, 2}) {
    calls_.clear();
    entries_[0]->clear();
    entries_[1]->clear();
    SetShowModalHookForTests([&](TForm* form) {
      if (form != &list) return UnexpectedForm(form);
      press(Qt::ShiftModifier);
      press(Qt::NoModifier);
      return static_cast<int>(mrNone);
    });
    EXPECT_TRUE(tools_->ChooseCallFromList(side, {"K3AAA", "K3ABC (2)"}));
    const std::string s = std::to_string(side);
    EXPECT_EQ(calls_, (TStrings{"cw " + s + " K3AAA?", "enter " + s}));
    EXPECT_EQ(entries_[side - 1]->text(), "K3AAA");
    EXPECT_TRUE(entries_[2 - side]->text().isEmpty());

    SetShowModalHookForTests([&list](TForm* form) { return form == &list ? static_cast<int>(mrCancel) : UnexpectedForm(form); });
    calls_.clear();
    EXPECT_FALSE(tools_->ChooseCallFromList(side, {"W1AW"}));
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(entries_[side - 1]->text(), "K3AAA");
  }
  fmCallsWorked = nullptr;
}

}  // namespace

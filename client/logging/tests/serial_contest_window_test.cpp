// The FOC Marathon and the memorial prefix contest opened from the demo installation's contest list and
// logged through the running window: the call, report and number typed into the entry line, Enter
// twice, the QSO in the log list and the log view file, the score shown; the log resumed gives it back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "client/contesthost/Newcontest.h"
#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/keyer/Editmsg.h"
#include "client/core/tests/installation_fixture.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/LogListView.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = std::vector<std::string>;

struct TSerialContest {
    const char* Name;
    const char* Module;
};

class SerialContestWindowTest : public InstallationTest, public testing::WithParamInterface<TSerialContest> {
public:
    SerialContestWindowTest() : InstallationTest("serialcontest") {}

protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
        InstallDemoParty(home_);
        const std::string module = GetParam().Module;
        std::filesystem::copy_file(std::string(CONTEST_MODULE_DIR) + "/" + module + ".so",
                                   Path("ContestDefns/" + module + ".so"),
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_NO_FATAL_FAILURE(StartCoreAndWindow(core_, window_));
        OpenContest();
        SetShowModalHookForTests([](TForm*) { return static_cast<int>(mrCancel); });
    }
    void TearDown() override
    {
        SetShowModalHookForTests({});
        CloseCoreAndWindow(core_, window_);
        InstallationTest::TearDown();
    }

    // "&New Contest" as the operator K2OUT picks the contest; the wizard question is declined.
    void OpenContest()
    {
        const std::string name = GetParam().Name;
        SetShowModalHookForTests([name](TForm* form) {
            if (form != fmNewContest) return static_cast<int>(mrCancel);
            TfmNewContest& d = *fmNewContest;
            d.cbContests->setCurrentIndex(d.cbContests->findText(QString::fromStdString(name)));
            d.cbContestsChange();
            d.ebCallUsed->setText("K2OUT");
            d.rbOutside->setChecked(true);
            d.bnOpen->click();
            return static_cast<int>(mrNone);
        });
        messages_.QueueAnswer(mrNo);
        window_->NewContest1->trigger();
        SetShowModalHookForTests({});
        ASSERT_TRUE(core_->IsContestOpen()) << name << ": " << testing::PrintToString(messages_.Texts());
        messages_.Clear();
        core_->RadioPair->Right.SetLogging(false);
        core_->RadioPair->Left.SetLogging(true);
        core_->RadioPair->Left.SetFrequency(7025000);
        core_->RadioPair->Left.SetMode("CW");
        window_->ebLeftFreq->setText("7025.00");
        window_->pnLeftMode->setText("CW");
        // The contest's own messages send the serial number: "Load Default Messages", then Save.
        SetShowModalHookForTests([](TForm* form) {
            if (form == fmEditMsg) fmEditMsg->bnSave->click();
            return static_cast<int>(mrNone);
        });
        window_->LoadDefaultMessages1->trigger();
        SetShowModalHookForTests({});
        ASSERT_TRUE(messages_.Texts().empty()) << testing::PrintToString(messages_.Texts());
    }

    void Type(const std::string& text)
    {
        window_->ebLeftQSOEntry->clear();
        for (char c : text) window_->ebLeftQSOEntry->insert(QString(QChar(c)));
    }
    void Enter()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(window_->ebLeftQSOEntry, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(window_->ebLeftQSOEntry, &release);
    }
    // Answers a caller: his call and exchange typed, Enter sends ours, Enter logs.
    void Work(const std::string& entry)
    {
        core_->LeftEnterKeyProcessor->SetState(1);
        Type(entry);
        Enter();
        Enter();
    }
    TStrings CheckRow() const
    {
        TStrings cells;
        for (int c = 1; c < window_->sgCheck->columnCount(); ++c) {
            const QTableWidgetItem* item = window_->sgCheck->item(1, c);
            cells.push_back(item != nullptr ? item->text().toStdString() : "");
        }
        return cells;
    }
    TStrings QsoLines() const
    {
        TStrings lines;
        for (const std::string& line : Lines("TovraClientLogView.log"))
            if (line.find("QSO:") != std::string::npos) lines.push_back(line);
        return lines;
    }

    TMessageRecorder messages_;
    TTovraClientApp* core_ = nullptr;
    TfmTovraClientMain* window_ = nullptr;
};

TEST_P(SerialContestWindowTest, LogsCallReportAndNumberThroughTheEntryLine)
{
    EXPECT_EQ(window_->sgCheck->item(0, 1)->text().toStdString(), "Call");
    Type("G4FOC 579R 13");
    EXPECT_EQ(CheckRow(), (TStrings{"G4FOC", "579", "13"}));

    Work("G4FOC 579R 13");
    Work("DL1AA 599 21");
    EXPECT_TRUE(messages_.Texts().empty()) << testing::PrintToString(messages_.Texts());
    ASSERT_EQ(window_->lvMainLog->RowCount(), 2);
    const TStrings logged = QsoLines();
    ASSERT_EQ(logged.size(), 2u);
    // The report is always logged as 599; the number sent is the one "^" stood for.
    EXPECT_NE(logged[0].find(" CW "), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("K2OUT 599 "), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(" G4FOC 599 13"), std::string::npos) << logged[0];
    EXPECT_EQ(logged[0].find("^"), std::string::npos) << logged[0];
    // The marathon keeps no serial ("^" is 1); the memorial contest counts 1, 2.
    const bool counts = std::string(GetParam().Module) == "Galvor";
    EXPECT_NE(logged[1].find(counts ? "K2OUT 599 2 DL1AA 599 21" : "K2OUT 599 1 DL1AA 599 21"), std::string::npos)
        << logged[1];
    const int score = core_->GetTotalScore();
    EXPECT_GT(score, 0);

    std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
    window_->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/" + GetParam().Module +
                                                "_logged_qsos.png"));

    // "Recalculate Score" replays the log file: the same score.
    window_->RefreshScoreDisplays();
    EXPECT_EQ(core_->GetTotalScore(), score);
}

const TSerialContest kContests[] = {{"FOC Marathon", "Runnel"}, {"Memorial Prefix Contest CW", "Galvor"}};
INSTANTIATE_TEST_SUITE_P(DemoContests, SerialContestWindowTest, testing::ValuesIn(kContests),
                         [](const testing::TestParamInfo<TSerialContest>& info) { return std::string(info.param.Module); });

}  // namespace

// The IARU HF championship, the North American Sprint and the Rookie Roundup opened from the demo
// installation's contest list and logged through the running window: the exchange typed into the entry
// line, Enter twice, the QSO in the log list and the log view file, the score shown and given back by
// the replay of the log.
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

struct TIaruSprintContest {
    const char* Name;
    const char* Module;
    const char* Slug;
    const char* CheckTitle;   // the entry line's last check column
    const char* Entry;        // a caller's call and exchange
    TStrings Checks;          // the check row of that entry
    const char* Logged;       // the own and the received part of its log line
};

class IaruSprintWindowTest : public InstallationTest, public testing::WithParamInterface<TIaruSprintContest> {
public:
    IaruSprintWindowTest() : InstallationTest("iarusprint") {}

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

TEST_P(IaruSprintWindowTest, LogsTheExchangeThroughTheEntryLine)
{
    const TIaruSprintContest& c = GetParam();
    EXPECT_EQ(window_->sgCheck->item(0, 1)->text().toStdString(), "Call");
    EXPECT_EQ(window_->sgCheck->item(0, window_->sgCheck->columnCount() - 1)->text().toStdString(), c.CheckTitle);
    Type(c.Entry);
    EXPECT_EQ(CheckRow(), c.Checks);

    Work(c.Entry);
    EXPECT_TRUE(messages_.Texts().empty()) << testing::PrintToString(messages_.Texts());
    ASSERT_EQ(window_->lvMainLog->RowCount(), 1);
    const TStrings logged = QsoLines();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(c.Logged), std::string::npos) << logged[0];
    const int score = core_->GetTotalScore();
    EXPECT_GT(score, 0);

    std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
    window_->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/" + c.Slug + "_logged_qsos.png"));

    // "Recalculate Score" replays the log file: the same score.
    window_->RefreshScoreDisplays();
    EXPECT_EQ(core_->GetTotalScore(), score);
}

const TIaruSprintContest kContests[] = {
    {"IARU HF World Championship", "Ostrel", "IaruHf", "Exchange", "OA4O 579R RCP", {"OA4O", "579R", "RCP-OA"},
     "K2OUT 599 08 OA4O 579 RCP-OA"},
    {"North American Sprint CW", "Dashel", "NaSprintCw", "QTH", "K1ZZ 3 BOB ME", {"K1ZZ", "3", "BOB", "ME"},
     "K2OUT 1 DAVE NY K1ZZ 3 BOB ME"},
    {"ARRL Rookie Roundup CW", "Dashel", "RookieRoundupCw", "QTH", "K1ZZ 25 BOB ME", {"K1ZZ", "25", "BOB", "ME"},
     "K2OUT 24 DAVE NY K1ZZ 25 BOB ME"},
};
INSTANTIATE_TEST_SUITE_P(DemoContests, IaruSprintWindowTest, testing::ValuesIn(kContests),
                         [](const testing::TestParamInfo<TIaruSprintContest>& info) { return std::string(info.param.Slug); });

}  // namespace

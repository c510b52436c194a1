// The Canadian winter contest and the Ten Meter Contest opened from the demo installation's contest list
// and logged through the running window: the call and exchange typed into the entry line, Enter twice,
// the QSO in the log list and the log view file, the score shown; "Recalculate Score" gives it back.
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

struct TLindorContest {
    const char* Name;
    const char* Module;
};

class LindorWindowTest : public InstallationTest, public testing::WithParamInterface<TLindorContest> {
public:
    LindorWindowTest() : InstallationTest("lindorcontest") {}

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

TEST_P(LindorWindowTest, LogsCallAndExchangeThroughTheEntryLine)
{
    const bool tenMeter = std::string(GetParam().Name) == "ARRL Ten Meter Contest";
    if (tenMeter) {
        core_->RadioPair->Left.SetFrequency(28025000);
        window_->ebLeftFreq->setText("28025.00");
    }
    EXPECT_EQ(window_->sgCheck->item(0, 1)->text().toStdString(), "Call");
    Type("VE3ABC 579R ON");
    EXPECT_EQ(CheckRow(), (TStrings{"VE3ABC", "579", "ON"}));

    Work("VE3ABC 579R ON");
    Work("VE1RAC NS");
    Work(tenMeter ? "K1ZZ CT" : "K1ZZ 5");
    EXPECT_TRUE(messages_.Texts().empty()) << testing::PrintToString(messages_.Texts());
    ASSERT_EQ(window_->lvMainLog->RowCount(), 3);
    const TStrings logged = QsoLines();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].find("^"), std::string::npos) << logged[0];
    // Outside Canada the number "^" stood for is sent; a US station sends its state to the Ten Meter Contest.
    EXPECT_NE(logged[0].find(tenMeter ? "K2OUT 599 NJ VE3ABC 599 ON" : "K2OUT 599 1 VE3ABC 599 ON"), std::string::npos)
        << logged[0];
    EXPECT_NE(logged[1].find(tenMeter ? "K2OUT 599 NJ VE1RAC 599 NS" : "K2OUT 599 2 VE1RAC 599 NS"), std::string::npos)
        << logged[1];
    // Canadian rules: 10 + 20 + 2 points, multipliers ON and NS on 40 m CW.
    // Ten Meter rules: 3 x 4 points, multipliers ON, NS and CT.
    const int score = core_->GetTotalScore();
    EXPECT_EQ(score, tenMeter ? 3 * 12 : 2 * 32);

    std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
    window_->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/Lindor_" +
                                                (tenMeter ? "10m" : "rac") + "_logged_qsos.png"));

    // "Recalculate Score" replays the log file: the same score.
    window_->RefreshScoreDisplays();
    EXPECT_EQ(core_->GetTotalScore(), score);
}

const TLindorContest kContests[] = {{"RAC Canada Winter Contest", "Lindor"}, {"ARRL Ten Meter Contest", "Lindor"}};
INSTANTIATE_TEST_SUITE_P(DemoContests, LindorWindowTest, testing::ValuesIn(kContests),
                         [](const testing::TestParamInfo<TLindorContest>& info) {
                             return std::string(info.param.Name[0] == 'R' ? "RacWinter" : "TenMeter");
                         });

}  // namespace

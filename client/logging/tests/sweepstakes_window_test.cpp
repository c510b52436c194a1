// The demo's CW and phone Sweepstakes opened from the installation's contest list and logged through the
// running window: the exchange typed in any order into the entry line, Enter twice, the QSO in the log
// list and the log view file, the score shown and given back by a recalculation.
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

struct TSweepstakesContest {
    const char* Name;
    const char* Slug;
    int Hz;
    const char* Mode;
};

class SweepstakesWindowTest : public InstallationTest, public testing::WithParamInterface<TSweepstakesContest> {
public:
    SweepstakesWindowTest() : InstallationTest("sweepstakes") {}

protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
        InstallDemoParty(home_);
        std::filesystem::copy_file(std::string(CONTEST_MODULE_DIR) + "/Sweepstakes.so",
                                   Path("ContestDefns/Sweepstakes.so"),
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
        core_->RadioPair->Left.SetFrequency(GetParam().Hz);
        core_->RadioPair->Left.SetMode(GetParam().Mode);
        window_->ebLeftFreq->setText(QString::number(GetParam().Hz / 1000) + ".00");
        window_->pnLeftMode->setText(GetParam().Mode);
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

TEST_P(SweepstakesWindowTest, LogsTheExchangeTypedInAnyOrder)
{
    EXPECT_EQ(window_->sgCheck->item(0, 1)->text().toStdString(), "Call");
    Type("143 B W1AW 61 CT");
    EXPECT_EQ(CheckRow(), (TStrings{"W1AW", "143", "B", "61", "CT"}));

    Work("143 B W1AW 61 CT");
    Work("K1ZZ 12A 88 CT");
    Work("7 Q N5XX 01 STEX");
    EXPECT_TRUE(messages_.Texts().empty()) << testing::PrintToString(messages_.Texts());
    ASSERT_EQ(window_->lvMainLog->RowCount(), 3);
    const TStrings logged = QsoLines();
    ASSERT_EQ(logged.size(), 3u);
    // "^A" of the contest's message goes into the log as the serial it stood for and precedence A.
    const std::string mode = std::string(" ") + (std::string(GetParam().Mode) == "CW" ? "CW" : "PH") + " ";
    EXPECT_NE(logged[0].find(mode), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("K2OUT 1 A 95 ENY W1AW 143 B 61 CT"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("K2OUT 2 A 95 ENY K1ZZ 12 A 88 CT"), std::string::npos) << logged[1];
    EXPECT_NE(logged[2].find("K2OUT 3 A 95 ENY N5XX 7 Q 01 STX"), std::string::npos) << logged[2];
    // Sections CT and STX; three QSOs of 2 points.
    EXPECT_EQ(core_->GetTotalScore(), 2 * 6);

    std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
    window_->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/Sweepstakes_" + GetParam().Slug +
                                                "_logged_qsos.png"));

    // "Recalculate Score" replays the log file: the same score.
    window_->RefreshScoreDisplays();
    EXPECT_EQ(core_->GetTotalScore(), 2 * 6);
}

const TSweepstakesContest kContests[] = {{"ARRL Sweepstakes CW", "Cw", 7025000, "CW"},
                                         {"ARRL Sweepstakes SSB", "Ssb", 14250000, "PH"}};
INSTANTIATE_TEST_SUITE_P(DemoContests, SweepstakesWindowTest, testing::ValuesIn(kContests),
                         [](const testing::TestParamInfo<TSweepstakesContest>& info) { return std::string(info.param.Slug); });

}  // namespace

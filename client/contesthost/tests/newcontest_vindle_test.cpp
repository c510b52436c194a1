// The contest start over a copy of the demo installation with the real state QSO party module: the
// dialog offers the definition's categories, Ok opens the contest, the window builds the module's own
// menu and the QSY rows from its bands and modes; a later resume replays the logged QSOs.
#include <QAction>
#include <QMenu>

#include "client/contesthost/tests/DemoStationValues.h"
#include "client/contesthost/tests/newcontest_fixture.h"
#include "client/core/Qsyrequest.h"

namespace {

#ifdef VINDLE_MODULE

class VindleStartTest : public NewContestTest {
 protected:
  void SetUp() override {
    NewContestTest::SetUp();
    std::filesystem::copy(TOVRA_DEMO_DIR, home_, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(VINDLE_MODULE, Path("ContestDefns/Vindle.so"));
    StartProgram();
  }
};

TEST_F(VindleStartTest, ResumeReplaysTheLoggedQsosIntoTheScore) {
  ScriptNewContestDialog([](TfmNewContest& d) {
    Select(d.cbContests, "Delaware QSO Party");
    d.cbContestsChange();
    d.ebCallUsed->setText("W3DEL");
    d.rbOutside->setChecked(true);
    GiveDemoStationValues(d);
    d.bnOpen->click();
  });
  ASSERT_TRUE(window_->ShowNewContestDialog(true));
  ASSERT_TRUE(core_->IsContestOpen());
  EXPECT_EQ(core_->GetTotalScore(), 0);
  const std::string header = Lines("TovraClientLogView.log").at(0);
  ASSERT_EQ(header, "HDR:ID Op Radio KHz Mode Date UTC SentCall SentRST SentQTH RcvdCall RcvdRST RcvdQTH");
  Write("TovraClientLogView.log", header + "\n" +
                                      "QSO:1A N/A Left 14025 CW 2026-10-17 1701 W3DEL 599 PA K3AAA 599 KEN\n"
                                      "QSO:2A N/A Left 7040 CW 2026-10-17 1702 W3DEL 599 PA K3BBB 599 NCC\n");

  // The next run: the wizard's resume opens the contest again, then the window resumes it.
  core_->CloseContest();
  ASSERT_TRUE(core_->OpenContest());
  window_->ResumePreviousContest();
  EXPECT_GT(core_->GetTotalScore(), 0);
  EXPECT_EQ(core_->GetMultCount(), 2);
  EXPECT_EQ(Lines("TovraClientLogView.log").size(), 3u);  // clean lines stay as they are
}

TEST_F(VindleStartTest, NewContestOpensTheDemoPartyAndBuildsItsMenuAndRows) {
  std::vector<std::string> classes;
  ScriptNewContestDialog([&](TfmNewContest& d) {
    Select(d.cbContests, "Delaware QSO Party");
    d.cbContestsChange();
    for (int i = 0; i < d.cbOpClass->count(); ++i) classes.push_back(d.cbOpClass->itemText(i).toStdString());
    d.ebCallUsed->setText("W3DEL");
    Select(d.cbOpClass, "SINGLE-OP");
    Select(d.cbPower, "LOW");
    d.rbOutside->setChecked(true);
    GiveDemoStationValues(d);
    d.bnOpen->click();
  });
  ASSERT_TRUE(window_->ShowNewContestDialog(true)) << (messages_.Count() ? messages_.LastText() : "");
  EXPECT_EQ(classes, (std::vector<std::string>{"SINGLE-OP", "SINGLE-OP-CW-ONLY", "SINGLE-OP-PH-ONLY", "MULTI-OP"}));
  ASSERT_TRUE(core_->IsContestOpen()) << (messages_.Count() ? messages_.LastText() : "");
  EXPECT_EQ(core_->GetContestName(), "Delaware QSO Party");
  EXPECT_EQ(core_->User.Power, "LOW");
  EXPECT_FALSE(core_->IsInside());

  ASSERT_NE(window_->ContestMenus->Menu, nullptr);
  EXPECT_EQ(window_->ContestMenus->Menu->title().toStdString(), "QP Tools");
  // The first submenu keeps the module's separators between its commands.
  const QMenu* routes = window_->ContestMenus->Menu->actions().front()->menu();
  ASSERT_NE(routes, nullptr);
  EXPECT_EQ(routes->title().toStdString(), "Route Planning Using Google Maps");
  EXPECT_TRUE(routes->actions()[1]->isSeparator());

  TStringList bands, modes;
  core_->GetBandNames(bands);
  core_->GetModeNames(modes);
  ASSERT_GT(bands.Count(), 0);
  EXPECT_EQ(fmQSYRequest->BandRowCount(), bands.Count() * modes.Count());
  EXPECT_EQ(fmQSYRequest->BandRowLabel(0), bands[0] + modes[0]);
  EXPECT_EQ(window_->cbSelBandMap->currentText().toStdString(), "40");
}

#endif

}  // namespace

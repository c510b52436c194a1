// The network client's part of the main window on its own, without the window, the access dialog or a
// server: the local and team views of the log switching each other off, the status panels following the
// connection, the Field Day hand-overs, a team QSO that cannot be written, and the commands that need
// the access dialog doing nothing without it.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/Networkstatus.h"
#include "client/logging/Teamnetwork.h"

namespace {

using TStrings = std::vector<std::string>;

class TeamNetworkTest : public testing::Test {
 protected:
  TeamNetworkTest() : window_(new QWidget), logs_(app_) {
    local_ = NewView("View Local Log");
    local_->setChecked(true);
    team_ = NewView("View Team Log");
    serverCheck_ = new QTimer(window_);
    auto* page = new QWidget(window_);
    new QVBoxLayout(page);
    bandOps_ = new QTableWidget(6, 3, window_);
    status_ = new TNetworkStatus(window_, {.StatusPage = page, .BandOps = bandOps_});
    network_ = new TTeamNetwork(
        window_, {.LogList = new TLogListView(window_),
                  .ViewLocalLog = local_,
                  .ViewTeamLog = team_,
                  .ServerCheck = serverCheck_,
                  .BandOps = bandOps_,
                  .Status = status_,
                  .Connected = &connected_,
                  .Logs = [this]() -> tovra::logging::TLogServices& { return logs_; },
                  .ShowStatus = [this](int panel, const std::string& text) {
                    calls_.push_back("status " + std::to_string(panel) + " " + text);
                  },
                  .RefreshScore = [this] { calls_.push_back("score"); },
                  .AddQsoToLog = [this](const std::string& line) {
                    calls_.push_back("log " + line);
                    return written_;
                  }});
  }
  ~TeamNetworkTest() override { delete window_; }

  QAction* NewView(const char* caption) {
    auto* item = new QAction(caption, window_);
    item->setCheckable(true);
    return item;
  }

  TTovraClientApp app_;
  QWidget* window_;
  tovra::logging::TLogServices logs_;
  QAction *local_, *team_;
  QTimer* serverCheck_;
  QTableWidget* bandOps_;
  TNetworkStatus* status_;
  TTeamNetwork* network_;
  bool connected_ = false, written_ = true;
  TStrings calls_;
};

TEST_F(TeamNetworkTest, TheLocalAndTeamViewsSwitchEachOtherOff) {
  struct Step {
    bool teamTriggered;  // else the local view's item
    bool local, team;    // checked afterwards
  };
  const Step steps[] = {{true, false, true}, {true, false, true}, {false, true, false}, {true, false, true}};
  for (const Step& step : steps) {
    (step.teamTriggered ? team_ : local_)->trigger();
    EXPECT_EQ(local_->isChecked(), step.local);
    EXPECT_EQ(team_->isChecked(), step.team);
  }
}

TEST_F(TeamNetworkTest, TheStatusPanelsFollowTheConnection) {
  connected_ = true;
  network_->ShowNetworkStatus();
  EXPECT_EQ(status_->pnNetworkStatus->text(), "In Network");
  connected_ = false;
  network_->ShowNetworkStatus();
  EXPECT_EQ(status_->pnNetworkStatus->text(), "Not in Network");
  // Without a core nobody is networked: the position and operator panels stay hidden.
  network_->ShowOperatorIdStatus();
  EXPECT_TRUE(status_->pnPosStatus->isHidden());
  EXPECT_TRUE(status_->pnOpIDStatus->isHidden());
}

TEST_F(TeamNetworkTest, WithoutTheAccessDialogTheServerIsNotAsked) {
  EXPECT_EQ(network_->NetworkDialog(), nullptr);
  network_->NetworkServer1Click();
  EXPECT_FALSE(network_->RequestServerDisconnect());
  network_->CloseNetwork();
  const QString before = status_->pnNetworkStatus->text();
  network_->tmServerCheckTimer();
  EXPECT_EQ(status_->pnNetworkStatus->text(), before);
  // A Field Day bonus still scores anew; a GOTA hand-over outside the network is nothing to do.
  network_->OnFieldDayBonusEvent();
  network_->OnFieldDayGotaEvent();
  EXPECT_EQ(calls_, (TStrings{"score"}));
}

TEST_F(TeamNetworkTest, ATeamQsoThatCannotBeWrittenIsSaid) {
  network_->AddTeamQsoToLog("QSO:1B");
  written_ = false;
  network_->AddTeamQsoToLog("QSO:2B");
  EXPECT_EQ(calls_,
            (TStrings{"log QSO:1B", "log QSO:2B", "status 2 The team QSO could not be written to the log file"}));
}

}  // namespace

// The navigation queries against the contest interface double: what the module is asked and when,
// and how its answers become the display texts.
#include <memory>

#include "client/contesthost/tests/contesthost_fixture.h"
#include "platform/sys/Event.h"

namespace {

class GpsNavigationTest : public ContestHostTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ContestHostTest::SetUp());
        WriteContestInstallation();
        app_ = std::make_unique<TTovraClientApp>();
        ASSERT_TRUE(app_->RunStartupCheck());
        app_->SetContestName("OH-QP");
    }
    void Open(std::vector<std::string> answers) {
        for (const std::string& a : OpeningAnswers()) answers.push_back(a);
        WriteAnswers(answers);
        ASSERT_TRUE(app_->OpenContest());
        ClearJournal();
    }
    // The remote GPS at a speed in knots.
    void Drive(const std::string& knots) {
        if (app_->RemoteGPS == nullptr) app_->CreateRemoteGPS(event_.Fd());
        app_->HandleServerGPSRecord("GPS:$GPSDATA:7,123519,3015.000,N,09730.000,W,150624," + knots + ",90.0");
    }
    std::unique_ptr<TTovraClientApp> app_;
    TEvent event_;
};

TEST_F(GpsNavigationTest, TimeToNextCountyIsAskedFromThirtyMphAndRoundedToMinutes) {
    EXPECT_EQ(app_->GetTimeToNextCountyText(), "NA");  // no contest, no GPS
    const struct {
        const char* Answer;
        const char* Minutes;
    } cases[] = {{"00:12:31", "13"}, {"00:12:30", "12"}, {"01:00:00", "60"}, {"NC", "NC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        Open({std::string("GETMINUTESTONEXTCTY.buffer=") + c.Answer});
        Drive("26.0");  // 29.9 mph
        EXPECT_EQ(app_->GetMinutesToNextCounty(), "NA");
        EXPECT_TRUE(CallsOf("GETMINUTESTONEXTCTY").empty());
        Drive("26.1");  // 30.0 mph
        EXPECT_EQ(app_->GetMinutesToNextCounty(), c.Minutes);
        ASSERT_EQ(CallsOf("GETMINUTESTONEXTCTY").size(), 1u);
        EXPECT_NE(CallsOf("GETMINUTESTONEXTCTY")[0].find("30.2500"), std::string::npos);
        app_->CloseContest();
    }
}

TEST_F(GpsNavigationTest, ClosingSpeedClassesAndVicinityOnlyWhenMobile) {
    Open({"GETCLOSINGSPEEDTONEXTCTY.closingSpeed=-3.5", "NUMCOUNTIESINVICINITY.count=2",
          "CTYINVICINITYATINDEX.buffer=KENT,IN"});
    Drive("40.0");
    EXPECT_EQ(app_->GetClosingSpeedText(), "-3.5");
    EXPECT_EQ(app_->GetClosingSpeedClass(), 2);
    TStringList near;
    app_->ListCountiesInVicinity(near);
    EXPECT_EQ(near.Count(), 0);
    EXPECT_TRUE(CallsOf("NUMCOUNTIESINVICINITY").empty());
    app_->SetMobile(true);
    app_->ListCountiesInVicinity(near);
    EXPECT_EQ(near.Text(), "KENT,IN\nKENT,IN\n");
}

TEST_F(GpsNavigationTest, DrivePathDistanceFromOneThousandMilesIsTheRadialOne) {
    Write("zzTovraWPoint.dat", "HOME 30.25 -97.0\n");
    Open({"GETDISTANCETOWAYPOINT.miles=1000", "GETDISTANCETOWAYPOINT.status=2"});
    Drive("10.0");
    app_->TempWaypoints.Add("HOME 30.25 -97.0");
    app_->SelectWaypoint("HOME");
    EXPECT_EQ(app_->GetDistanceToWaypointText(), "29.8");
    EXPECT_EQ(app_->WaypointDistanceStatus, 1);
    app_->CloseContest();
    Open({"GETDISTANCETOWAYPOINT.miles=12.345", "GETDISTANCETOWAYPOINT.status=2"});
    EXPECT_EQ(app_->GetDistanceToWaypointText(), "12.35");
    EXPECT_EQ(app_->WaypointDistanceStatus, 2);
}

}  // namespace

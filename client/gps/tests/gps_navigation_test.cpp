// The navigation queries against the contest interface double: what the module is asked and when,
// and how its answers become the display texts.
#include <memory>

#include "client/contesthost/tests/contesthost_fixture.h"
#include "platform/sys/Event.h"
#include "client/gps/Gpslib.h"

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

TEST_F(GpsNavigationTest, CrossingAndRouteListsComeFromTheModule) {
    TStringList list;
    app_->ListCrossingsFromCounty("KENT", list);  // no contest: nothing asked
    EXPECT_EQ(list.Count(), 0);
    Open({"GETCTYCROSSINGSFROMCTY.buffer=KENT-SUSS-1,KENT-SUSS-2,KENT-NEWC-1", "NUMBEROFCROSSINGS.count=2",
          "CROSSINGDISTTOREFATINDEX.buffer@1=KENT-SUSS-2 4.5", "GETNUMCOUNTIESONROUTE.count=3",
          "GETCOUNTYONROUTEATINDEX.buffer@2=SUSS", "GETNUMWAYPOINTS.nextCount=4",
          "GETNUMWAYPOINTS.inRangeCount=1", "GETWAYPOINTATINDEX.buffer@0=HOME=3.2"});
    app_->ListCrossingsFromCounty("KENT", list);
    EXPECT_EQ(list.Text(), "KENT-SUSS-1\nKENT-SUSS-2\nKENT-NEWC-1\n");
    app_->ListCrossingDistances(list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], "KENT-SUSS-2 4.5");
    app_->ListCountiesOnRoute(list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[2], "SUSS");
    int next = 0, inRange = 0;
    app_->GetPathWaypointCounts(next, inRange);
    EXPECT_EQ(next * 10 + inRange, 41);
    EXPECT_EQ(app_->GetPathWaypointText(0, true, 70), "HOME=3.2");
    app_->SetNextCountyCrossing("KENT-SUSS-2");
    app_->RestartCountyDetection();
    EXPECT_EQ(CallsOf("SETNEXTCTYCROSSINGINDEX").size(), 1u);
    EXPECT_EQ(CallsOf("RESTARTCOUNTYDETECTION").size(), 1u);
    app_->CloseContest();

    // The route's last county lists no crossing.
    Open({"GETCTYCROSSINGSFROMCTY.buffer=last county"});
    app_->ListCrossingsFromCounty("SUSS", list);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(GpsNavigationTest, RouteQuestionOnlyToAMobileInsideWithoutAPreviousGps) {
    int planned = 0;
    app_->PlanRouteAsSequence = [&] { ++planned; };
    const struct {
        bool Inside, Mobile, GpsBefore;
        TMsgResult Answer;
        int Boxes, Planned;
    } cases[] = {{false, false, false, mrOk, 0, 0}, {true, true, true, mrOk, 0, 0}, {true, true, false, mrOk, 1, 1},
                 {true, true, false, mrCancel, 2, 0},
                 {true, false, false, mrOk, 0, 0}};  // a fixed station inside has no route
    for (const auto& c : cases) {
        messages_.Clear();
        planned = 0;
        app_->SetInsideOutside(c.Inside ? "Inside" : "Outside");
        app_->User.Mobile = c.Mobile;
        app_->GpsInUse = c.GpsBefore;
        if (c.Boxes > 0)
            messages_.ExpectMessage("If operating mobile press OK to re-establish and restart your route", c.Answer);
        if (c.Boxes == 2) messages_.ExpectMessage("Route plan not re-established");
        app_->OfferRouteReestablish();
        messages_.VerifyExpectedShown();
        EXPECT_EQ(messages_.Count(), c.Boxes);
        EXPECT_EQ(planned, c.Planned);
        if (c.Boxes > 0) {
            EXPECT_EQ(messages_.Entry(0).Request.Caption, "Request to re-establish route");
            EXPECT_EQ(messages_.Entry(0).Request.Text, "If operating mobile press OK to re-establish and restart your route");
        }
        if (c.Boxes == 2) EXPECT_EQ(messages_.LastText(), "Route plan not re-established");
    }
}

}  // namespace

// County timers: switching counties, the stored times, the texts and the restart lines.
#include "client/core/tests/appcore_fixture.h"
#include "client/gps/Countytimer.h"

namespace {

std::string EntryTime(const TTovraClientApp& app, const std::string& county) {
    char c[8], t[10];
    app.GetCountyTimerAt(app.IndexOfCountyTimer(county), c, t, 7, 9);
    return t;
}

std::string Long(const TTovraClientApp& app) {
    char t[10];
    app.GetCountyTimeLong(t, 9);
    return t;
}

TEST_F(AppcoreTest, CountyChangeStoresTimeAndResumesStoredTime) {
    TTovraClientApp app;
    app.CountyChanged(app.GetCurrentTimerCounty(), "A");  // first fix: nothing saved, A gets an entry
    ASSERT_EQ(app.GetCountyTimerCount(), 1);
    EXPECT_EQ(app.GetCurrentTimerCounty(), "A");
    Advance(10);
    app.CountyChanged("A", "B");
    EXPECT_EQ(EntryTime(app, "A"), "00:10:00");
    EXPECT_EQ(Long(app), "00:00:00");  // B is new
    Advance(5);
    app.CountyChanged("B", "A");
    EXPECT_EQ(Long(app), "00:10:00");
    Advance(20);
    app.CountyChanged("A", "b");  // B's entry is found without case
    EXPECT_EQ(EntryTime(app, "A"), "00:30:00");
    EXPECT_EQ(app.GetCountyTimerCount(), 2);
    EXPECT_EQ(Long(app), "00:05:00");
    Advance(1);
    app.CountyChanged("A", "A");  // still B's timer: the same county changes nothing
    app.CountyChanged("b", "B");
    EXPECT_EQ(Long(app), "00:06:00");
}

TEST_F(AppcoreTest, SwitchCountyTimerDoesNotSave) {
    TTovraClientApp app;
    app.StartCountyTimers("A");
    Advance(7);
    app.SwitchCountyTimer("a");  // same county: keeps running
    EXPECT_EQ(Long(app), "00:07:00");
    app.SwitchCountyTimer("C");
    EXPECT_EQ(Long(app), "00:00:00");
    EXPECT_EQ(EntryTime(app, "A"), "00:00:00");
    EXPECT_EQ(app.IndexOfCountyTimer("C"), -1);
}

TEST_F(AppcoreTest, CountyTimeTextsWrapAfterADay) {
    TTovraClientApp app;
    char text[10];
    app.GetCountyTimeHours(text, 9);
    EXPECT_STREQ(text, "0");  // empty list
    app.StartCountyTimers("A");
    Advance(25 * 60 + 2.5);
    EXPECT_EQ(Long(app), "01:02:30");
    app.GetCountyTimeHours(text, 9);
    EXPECT_STREQ(text, "1");
    app.GetCountyTimeText(text, 9);
    EXPECT_STREQ(text, "02:30");
    app.SaveCountyTime("A");
    EXPECT_EQ(app.CountyTimers[0]->RestartLine(),
              "CTY_TIMER=A,10/12/2024 14:05:09,10/12/2024 14:05:09,12/31/1899 01:02:30,1");
}

TEST_F(AppcoreTest, StartCountyTimersStartsAfresh) {
    TTovraClientApp app;
    app.CountyChanged("", "A");
    app.CountyChanged("A", "B");
    app.StartCountyTimers("C");
    ASSERT_EQ(app.GetCountyTimerCount(), 1);
    EXPECT_EQ(app.CountyTimers[0]->County(), "C");
    EXPECT_TRUE(app.CurrentCountyTimer->Running());
    Advance(3);
    EXPECT_EQ(Long(app), "00:03:00");
}

TEST_F(AppcoreTest, IndexOutsideTheListGivesEmptyTexts) {
    TTovraClientApp app;
    app.StartCountyTimers("A");
    char c[8] = "x", t[10] = "y";
    for (int index : {-1, 1, 5}) {
        app.GetCountyTimerAt(index, c, t, 7, 9);
        EXPECT_STREQ(c, "");
        EXPECT_STREQ(t, "");
    }
}

TEST_F(AppcoreTest, LoadCountyTimersTakesCompleteLinesOnly) {
    Write("TovraClient.rst",
          "CTY_TIMER=ANDE,04/18/2009 14:05:10,04/18/2009 14:05:10,12/30/1899 00:45:12,2\n"
          "CTY_TIMER=BEXA,04/18/2009 15:00:00,04/18/2009 15:00:00,12/30/1899 00:10:00\n"
          "CTY_TIMER=TRAVISCOUNTY,04/18/2009 16:00:00,04/18/2009 16:00:00,12/31/1899 01:00:00,1\n"
          "END_OF_RESTART_FILE=YES");
    TTovraClientApp app;
    app.BuildFileTable();
    app.StartCountyTimers("X");
    app.LoadCountyTimers();
    ASSERT_EQ(app.GetCountyTimerCount(), 2);
    EXPECT_EQ(app.CountyTimers[0]->RestartLine(),
              "CTY_TIMER=ANDE,04/18/2009 14:05:10,04/18/2009 14:05:10,12/30/1899 00:45:12,2");
    EXPECT_EQ(app.CountyTimers[1]->County(), "TRAVISC");
    EXPECT_EQ(EntryTime(app, "TRAVISC"), "01:00:00");
    EXPECT_EQ(app.GetCurrentTimerCounty(), "X");  // the current timer is not touched
    EXPECT_FALSE(app.CountyTimers[0]->Running());
}

}  // namespace

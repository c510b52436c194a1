// The decisions of the GPS displays as tables: the next-crossing blink, the crossing alert, the
// next-county times, the vicinity grid and its trends, the county results with the goal pace, and the
// search summary.
#include <gtest/gtest.h>

#include "client/gps/Gpsdisplay.h"

namespace {

TEST(GpsDisplay, NextCrossingBlinkSequences) {
  // Several crossings waiting: yellow with black text, then red with white, and again.
  TPanelPaint paint{"green", "white"};
  std::vector<std::string> seen;
  for (int step = 0; step < 4; ++step) {
    paint = NextCrossingBlink(true, "Multiple Crossings", paint.Background);
    seen.push_back(paint.Background + "/" + paint.Text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"yellow/black", "red/white", "yellow/black", "red/white"}));
  // One crossing with the alarm on: green and red in turn.
  EXPECT_EQ(NextCrossingBlink(true, "KENT-SUSS", "green"), (TPanelPaint{"red", "white"}));
  EXPECT_EQ(NextCrossingBlink(true, "KENT-SUSS", "red"), (TPanelPaint{"green", "white"}));
  // Alarm off: red only for no crossing at all.
  EXPECT_EQ(NextCrossingBlink(false, "no crossing found", "green"), (TPanelPaint{"red", "white"}));
  EXPECT_EQ(NextCrossingBlink(false, "KENT-SUSS", "red"), (TPanelPaint{"green", "white"}));
}

TEST(GpsDisplay, CrossAlertAndNextCountyTimes) {
  const struct {
    const char* Miles;
    bool Visible, Alert;
  } alerts[] = {{"3.2", true, true}, {"5.0", true, false}, {"12.9", true, false}, {"N/A", false, false},
                {"n/a", false, false}};
  for (const auto& a : alerts) {
    const TCrossAlert alert = CrossAlertFor(a.Miles, 5);
    EXPECT_EQ(alert.Visible, a.Visible) << a.Miles;
    EXPECT_EQ(alert.Alert, a.Alert) << a.Miles;  // "N/A" is no alert and keeps the normal update rate
  }
  const struct {
    double Closing;
    const char* MinsToCty;
    const char* TimeToNext;
  } times[] = {{-2.0, "12:30/NC", ""},
               {0.0, "12:30/NC", ""},
               {45.0, "12:30/NC", "Time to Next: NC"},  // at the threshold: not closing fast enough
               {45.1, "12:30/00:04:10", "Time to Next: 00:04:10"}};
  for (const auto& t : times) {
    const TNextCountyTimes texts = NextCountyTimeTexts("12:30", t.Closing, 45, "00:04:10");
    EXPECT_EQ(texts.MinsToCty, t.MinsToCty) << t.Closing;
    EXPECT_EQ(texts.TimeToNext, t.TimeToNext) << t.Closing;
  }
  EXPECT_EQ(HoursInCountyText("0"), "");
  EXPECT_EQ(HoursInCountyText("12"), "12H");
  EXPECT_EQ(HoursInCountyText("100"), "100");
  EXPECT_EQ(NextCountyOfCrossing("KENT-SUSS-2"), "SUSS");
  EXPECT_EQ(NextCountyOfCrossing("No Crossing Found"), "");
  EXPECT_EQ(NewCountyAnnouncement("ABCD"), "NEW ABCD NEW ABCD");
  EXPECT_EQ(NewCountyAnnouncement("ABCDEFGHIJ").size(), 21u);
}

TEST(GpsDisplay, VicinityRowsAndTrends) {
  std::vector<TVicinityEntry> entries;
  for (const char* line : {"SUSS,Sussex,10,7.5,OUT", "KENT,Kent,12,6,IN", "NEWC,New Castle,0,3,OUT",
                           "CECI,Cecil,10,9,OUT", "QUEE,Queen Annes,10,8.3333,OUT", "TALB,Talbot,10,11,OUT"})
    entries.push_back(ParseVicinityEntry(line));
  const auto rows = YouAreInRows(entries);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"KENT", "IN", "0.50"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"SUSS", "OUT", "0.75"}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"NEWC", "OUT", "1.50"}));  // radius 0
  EXPECT_EQ(rows[4][0], "QUEE");                                         // a fifth nearby county is left out

  std::vector<std::pair<std::string, double>> previous;
  EXPECT_TRUE(VicinityTrends(entries, previous).empty());  // first sight: no trend
  entries[0].Ratio = 0.80;  // SUSS grew
  entries[1].Ratio = 0.45;  // KENT fell
  const auto trends = VicinityTrends(entries, previous);
  // QUEE stays at 0.83333: unchanged against its unrounded ratio, not against the shown 0.83.
  EXPECT_EQ(trends, (std::vector<std::string>{"SUSS,1", "KENT,2", "NEWC,0", "CECI,0", "QUEE,0", "TALB,0"}));
}

TEST(GpsDisplay, CountyResultsAndGoalPace) {
  // 5 QSOs in 25 minutes, goal 30: 300 s a QSO, 12 an hour, 125 minutes to the goal.
  TCountyResults r = ComputeCountyResults("00:25:00", 5, 30, "25:00/60", "60", "50.0");
  EXPECT_EQ(r.Rows[2], "12");
  EXPECT_EQ(r.Rows[4], "125");
  EXPECT_EQ(r.Rows[5], "60");
  EXPECT_EQ(r.Rows[7], "24");  // 60/125 of 50 mph
  EXPECT_TRUE(r.Pace);
  r = ComputeCountyResults("00:25:00", 30, 30, "25:00/60", "60", "50.0");
  EXPECT_EQ(r.Rows[4], "0");
  EXPECT_EQ(r.Rows[7], "S-Limit");
  r = ComputeCountyResults("00:25:00", 0, 30, "25:00/NC", "NC", "50.0");
  EXPECT_EQ(r.Rows[2], "0");
  EXPECT_EQ(r.Rows[4], "N/A");
  EXPECT_EQ(r.Rows[5], "N/C");
  r = ComputeCountyResults("00:25:00", 5, 30, "25:00/NA", "NA", "50.0");
  EXPECT_FALSE(r.Pace);
  EXPECT_EQ(r.Rows[7], "");  // the shown value stays

  EXPECT_EQ(GoalPaceColour(65, 60), "red");     // T+5
  EXPECT_EQ(GoalPaceColour(55, 60), "yellow");  // T-5
  EXPECT_EQ(GoalPaceColour(54, 60), "lime");    // T-6
}

TEST(GpsDisplay, SearchSummary) {
  EXPECT_EQ(SearchSummaryText("KENT", "12:30/4", "3.2", "KENT-SUSS"), "[KENT 12:30][3.2 4 SUSS]");
  EXPECT_EQ(SearchSummaryText("KENT", "12:30/NA", "N/A", "No Crossing Found"), "[KENT 12:30][N/A NA NA]");
  EXPECT_EQ(SearchSummaryText("KENT", "", "N/A", "KENT-SUSS"), "[KENT ");
}

}  // namespace

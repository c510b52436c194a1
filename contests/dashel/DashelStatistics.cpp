// Dashel's statistics options.
#include "contests/dashel/DashelStatistics.h"

namespace dashel {

cfw::TStatisticsOptions StatisticsOptions(cfw::TCallContinent continent, bool olderBuild)
{
    cfw::TStatisticsOptions o;
    o.DialogCaption = olderBuild ? "Statistics Selection Dialog" : "Select Statistics";
    o.DialogWidth = 612;
    o.DialogHeight = 400;
    o.LogWords = 15;
    o.CallWord = 12;
    o.CallWordFromEnd = 4;
    o.MultWord = 15;
    o.BandScoreRows = {"80CW", "40CW", "20CW", "80PH", "40PH", "20PH"};
    o.PointsColumn = true;
    o.ScoreMults = cfw::smAllRowMults;
    o.UnrowedMultOnFirstRow = true;
    o.CallContinent = std::move(continent);
    o.Hours = 4;
    o.HourlyHeader = "  HR       80       40       20       HR  ";
    o.HourBands = {80, 40, 20};
    o.HourRowFirstWidth = 9;
    o.TotalsFirstWidth = 7;
    o.HourlySumColumn = false;
    o.HourlyDayLines = false;
    o.HourlyStartDay = 1;
    o.HourlyStartHour = 0;
    o.HourlyNextDayToo = false;
    o.ContestMinutes = 240;
    return o;
}

}  // namespace dashel

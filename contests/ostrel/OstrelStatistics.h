// Ostrel's statistics: the component's reports with the IARU HF points (1 with an HQ or official
// station or in the own zone, else 3 on the own continent and 5 between continents), the HQ and zone
// multiplier columns, twelve band rows, the hourly table of points from Saturday 12:00, and the
// module's own multiplier breakdown and points breakdown.
#pragma once

#include <string_view>

#include "contestframework/StatReports.h"

namespace ostrel {

// A zone as the log holds it: digits only, 1 to 90.
bool IsZoneNumber(std::string_view word);

// The point categories of a logged QSO.
enum TPointCategory { pcHQ, pcSZ, pcSZDC, pcDZSC, pcDZDC };
// The category of a log line from its own sent (word 10) and received (word 13) exchange, its own call
// (8) and the worked call (11); the continents by the module's prefixes.
TPointCategory PointCategoryOfLine(const cfw::TQsoLine& line, const cfw::TCallContinent& continent);
int PointsOfCategory(TPointCategory category);

// "Breakdown of Zone and HQ mults" and "Band Points Summary".
std::string ZoneAndHqBreakdown(cfw::TStatisticsReports& reports);
std::string PointsBreakdown(cfw::TStatisticsReports& reports, const cfw::TCallContinent& continent);

cfw::TStatisticsOptions StatisticsOptions(cfw::TCallContinent continent);

}  // namespace ostrel

// Dashel's statistics: the component's eight reports over the sprint's 15-word log line (received call
// 12, QTH 15), six band rows of 80, 40 and 20 m, every QTH a multiplier once in the log, the hourly
// table of the four hours from Sunday 00:00 and a 240-minute contest.
#pragma once

#include "contestframework/StatReports.h"

namespace dashel {

// The options of the newer build; the older one differs only by the dialog's caption.
cfw::TStatisticsOptions StatisticsOptions(cfw::TCallContinent continent, bool olderBuild = false);

}  // namespace dashel

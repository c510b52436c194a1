// The team log's records: which lines are whole QSO records, as the positions' modules write them and
// as a cut or torn record leaves them, and a team log that an older server left with torn lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "teamserver/ServerCore.h"

namespace {

using tovra::teamserver::TTeamLog;

TEST(TeamLogTest, OnlyAWholeQsoRecordIsWhole) {
  const struct {
    const char* record;
    bool whole;
  } cases[] = {
      // The party's line: operator, radio, a four-digit frequency with its extra blank, seconds.
      {"LOG_QSO:1A K1AA Left  1820 CW 2026-12-28 232456 W1AW 599 MA K3AAA 599 KEN", true},
      {"LOG_QSO:12B K2BB Right 14025 PH 2026-12-28 2324 W1AW 59 MA K3AAA/M 59 KEN ", true},
      {"LOG_QSO:3C Left 7040 RY 2026-12-16 0500 W1AW 599 ALB K9ZZZ 599 SMI", true},  // no operator
      {"LOG_QSO:4D K4DD left 50100 CW 2026-12-16 0500 W1AW DE  4X4AA NCC ", true},    // call and place only
      {"REV_QSO:1A K1AA Left 1820 CW 2026-12-28 232456 W1AW 599 MA K3REV 599 KEN ", true},
      {"RMV_QSO:1A ", true},
      {"RMV_QSO:1A K1AA Left 1820 ", true},
      {"LOG_QSO:2D K4DD Left 7050 CW 2026-12-28 215200", false},                  // cut after the time
      {"LOG_QSO:2D K4DD Left 7050 CW 2026-12-28 215200 W1AW 599 MA K3AAA 599", false},  // one field short
      {"LOG_QSO:2D K4DD Left 7050 CW 2026-12-28 215200 W1AW 599 MA 599 KEN", false},    // no received call
      {"LOG_QSO:2D K4DD Left 7050 CW 2026-12-28 21520 W1AW 599 MA K3AAA 599 KEN", false},
      {"LOG_QSO:2D K4DD Left 7050 CW 2026-02-30 2552 W1AW 599 MA K3AAA 599 KEN", false},
      {"LOG_QSO:2D K4DD Left 9000 CW 2026-12-28 215200 W1AW 599 MA K3AAA 599 KEN", false},  // no band
      {"LOG_QSO:2D K4DD Left 7050 FM 2026-12-28 215200 W1AW 599 MA K3AAA 599 KEN", false},
      {"LOG_QSO:2D K4DD Centre 7050 CW 2026-12-28 215200 W1AW 599 MA K3AAA 599 KEN", false},
      {"LOG_QSO:D K4DD Left 7050 CW 2026-12-28 215200 W1AW 599 MA K3AAA 599 KEN", false},  // no number
      {"LOG_QSO:2 K4DD Left 7050 CW 2026-12-28 215200 W1AW 599 MA K3AAA 599 KEN", false},  // no letter
      {"REV_QSO:1A K1AA Left 1820 CW", false},
      {"RMV_QSO:", false},
      {"LOG_QSO", false},
      {"FREQ:7050000", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TTeamLog::IsWhole(c.record), c.whole) << c.record;
}

// A team log with a torn record taken by an older server: the whole ones are served, the torn one is
// left in the file and counted, and nothing of the file is written over.
TEST(TeamLogTest, ATornLineOfAnOlderTeamLogIsNotServedAndStaysInTheFile) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tovra_teamlog_" + std::to_string(::getpid()) + ".log")).string();
  struct TRemove {
    std::string Path;
    ~TRemove() { std::remove(Path.c_str()); }
  } remove{path};
  const std::string text =
      "LOG_QSO:1A K1AA Left 7050 CW 2026-12-28 215000 W1AW 599 MA K3AAA 599 KEN\n"
      "LOG_QSO:2D K4DD Left 7050 CW 2026-12-28 215200\n"
      "LOG_QSO:3A K1AA Left 7050 CW 2026-12-28 215300 W1AW 599 MA K3AAB 599 NCC\n";
  std::ofstream(path, std::ios::binary) << text;
  {
    TTeamLog log;
    ASSERT_TRUE(log.Open(path));
    EXPECT_EQ(log.Skipped(), 1u);
    ASSERT_EQ(log.Qsos().size(), 2u);
    EXPECT_EQ(log.Qsos()[1].Id, "3A");
    EXPECT_FALSE(log.Holds("2D"));
    EXPECT_EQ(log.HighestNumber("D"), 0);
  }
  std::ostringstream kept;
  kept << std::ifstream(path, std::ios::binary).rdbuf();
  EXPECT_EQ(kept.str(), text);
}

}  // namespace

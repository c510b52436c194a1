// Sound-alike distances between characters and calls, and the search over the logged calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dupestore/SoundAlike.h"

using namespace dupestore;

TEST(SoundAlikeTest, CharacterDistances) {
  struct TCase {
    char a, b;
    int forward, reversed, least;
  };
  const TCase cases[] = {
      {'E', 'T', 3, 3, 3},   {'A', 'N', 6, 6, 6},  {'E', 'I', 1, 1, 1},  {'I', 'E', 1, 1, 1},
      {'B', 'D', 1, 5, 1},   {'D', 'B', 1, 5, 1},  {'4', 'V', 5, 1, 1},  {'/', 'F', 10, 2, 2},
      {'E', 'E', 0, 0, 0},   {'0', '0', 0, 0, 0},  {'W', 'V', 8, 4, 4},  {'K', 'W', 6, 6, 6},
      {'E', '?', 0, 0, 0},   {'?', '0', 0, 0, 0},  {'a', 'E', 1, 1, 1},  {'E', 'a', 1, 1, 1},
      {'a', '0', 10, 10, 10}, {' ', 'Q', 7, 7, 7}, {'a', 'b', 0, 0, 0},  {' ', '?', 0, 0, 0},
      {':', 'E', 2, 2, 2},   {'E', ':', 2, 2, 2},  {':', ';', 0, 0, 0},  {'@', 'T', 2, 2, 2},
  };
  for (const TCase& c : cases) {
    const auto a = static_cast<unsigned char>(c.a), b = static_cast<unsigned char>(c.b);
    EXPECT_EQ(CharDistance(a, b, false), c.forward) << c.a << " " << c.b;
    EXPECT_EQ(CharDistance(a, b, true), c.reversed) << c.a << " " << c.b;
    EXPECT_EQ(MinCharDistance(a, b), c.least) << c.a << " " << c.b;
  }
}

TEST(SoundAlikeTest, CallDistancesComparePositionByPosition) {
  struct TCase {
    const char* s;
    const char* t;
    int distance;
  };
  const TCase cases[] = {
      {"W1AW", "W1AW", 0},  {"W1AW", "W1AWX", 6}, {"W1AWX", "W1AW", 6}, {"W1AW", "W1AV", 4},
      {"W1AW", "K1AW", 6},  {"W1AW", "W4AW", 9},  {"W1AW", "W1AW ", 0}, {"W1AW", "W1A?", 0},
      {"W1AW", "", 22},     {"", "", 0},          {"W1AW", "1AW", 17},  // no character is skipped: 4 + 6 + 2 + 5
  };
  for (const TCase& c : cases) EXPECT_EQ(CallDistance(c.s, c.t), c.distance) << c.s << " / " << c.t;
  EXPECT_TRUE(IsWithinRadius("W1AV", "W1AW", 4));
  EXPECT_FALSE(IsWithinRadius("W1AV", "W1AW", 3));
}

TEST(SoundAlikeTest, SearchWithinTheMorseLengthWindowInLoggingOrder) {
  TDupeData logged;
  for (const char* call : {"W1AW", "K1AW", "W1AV", "W1AWX", "N1AW", "EE"}) logged.AddStation(call, "", "NOMODE", 0);
  struct TCase {
    int radius;
    const char* target;
    std::vector<std::string> found;
  };
  const TCase cases[] = {
      {4, "W1AW", {"N1AW", "W1AW", "W1AV"}},  // N1AW (length 20) files in an earlier bucket
      {6, "W1AW", {"N1AW", "W1AW", "K1AW", "W1AV", "W1AWX"}},
      {0, "W1AW", {"W1AW"}},
      {0, "w1aw", {"W1AW"}},
      {-1, "W1AW", {}},
      {5, "W1A?", {"N1AW", "W1AW", "W1AV"}},  // K1AW is at 6
      {0, "W1A?", {}},                // length 22 lies outside the window 17..17
      {9, "W1A?", {"N1AW", "W1AW", "K1AW", "W1AV"}},  // W1AWX (28) lies outside 8..26
      {0, "", {}},
      {2, "I", {"EE"}},
      {3, "N1AW", {"N1AW", "K1AW"}},
      {3, "W1AZ", {}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CallsWithinRadius(logged, c.radius, c.target), c.found) << c.radius << " " << c.target;
}

TEST(SoundAlikeTest, AHugeRadiusSearchesEveryBucket) {
  TDupeData logged;
  logged.AddStation("E", "", "NOMODE", 0);
  logged.AddStation(std::string(12, '0'), "", "NOMODE", 0);
  EXPECT_EQ(CallsWithinRadius(logged, 2147483647, "W1AW").size(), 2u);
}

TEST(SoundAlikeTest, TheThreeLoggedCallsOfTheExample) {
  TDupeData logged;
  for (const char* call : {"W1AW", "K1AW", "W1AV"}) logged.AddStation(call, "", "NOMODE", 0);
  EXPECT_EQ(CallsWithinRadius(logged, 4, "W1AW"), (std::vector<std::string>{"W1AW", "W1AV"}));
  EXPECT_EQ(CallsWithinRadius(logged, 6, "W1AW"), (std::vector<std::string>{"W1AW", "K1AW", "W1AV"}));
  EXPECT_EQ(CallsWithinRadius(logged, 5, "W1A?"), (std::vector<std::string>{"W1AW", "W1AV"}));
  EXPECT_TRUE(CallsWithinRadius(logged, 0, "W1A?").empty());
}

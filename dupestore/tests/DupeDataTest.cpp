// The station store: marking by band and mode, the dupe rules, the needs per band, worked counts,
// the recent QSO keys of the ALLOW_AFTER rules, clearing, and the exchange kept per station.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "dupestore/DupeData.h"

using namespace dupestore;

namespace {
// Allocations made while counting is on (the questions below must make none).
bool countAllocations = false;
int allocations = 0;
}  // namespace

// Counts and allocates as the library's own operator new does (malloc), so the library's operator
// delete still frees what it returns.
void* operator new(size_t size) {
  if (countAllocations) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

namespace {

struct TMark {
  const char* call;
  int band;
  const char* mode;
};

void MarkAll(TDupeData& store, const std::vector<TMark>& marks) {
  for (const TMark& m : marks) {
    store.MarkStation(m.call, "", m.mode, m.band);
    store.RecordQSOKey(m.call, m.band, m.mode);
  }
}

uint8_t TypeOf(const char* text) {
  uint8_t type = 255;
  EXPECT_TRUE(DupeTypeOfText(text, type)) << text;
  return type;
}

}  // namespace

TEST(DupeDataTest, BandBitsModeCodesAndDupeTypeTexts) {
  const std::pair<int, uint8_t> bands[] = {{2, 1},    {6, 2},   {10, 4}, {15, 8}, {20, 16}, {40, 32}, {80, 64},
                                           {160, 128}, {30, 0}, {17, 0}, {12, 0}, {0, 0},   {-20, 0}, {1600, 0}};
  for (const auto& [band, bit] : bands) EXPECT_EQ(BandBit(band), bit) << band;

  const std::pair<const char*, int> modes[] = {{"ANY", 1}, {"any", 1}, {"CW", 2},  {"cw", 2},     {"PH", 3},
                                               {"SSB", 3}, {"lsb", 3}, {"USB", 3}, {"RY", 4},     {"Rtty", 4},
                                               {"FM", 0},  {"", 0},    {"NOMODE", 0}, {"CW ", 0}};
  for (const auto& [mode, code] : modes) EXPECT_EQ(ModeCode(mode), code) << mode;

  const std::pair<const char*, uint8_t> types[] = {{"PERTEST", 0},          {"permode", 1},
                                                   {"PerBand", 2},          {"PERBANDMODE", 3},
                                                   {"ALLOW_AFTER_ONEQ", 4}, {"allow_after_twoq", 5},
                                                   {"ALLOW_AFTER_THREEQ", 6}};
  for (const auto& [text, value] : types) EXPECT_EQ(TypeOf(text), value) << text;
  uint8_t unchanged = 3;
  EXPECT_FALSE(DupeTypeOfText("PER_BAND", unchanged));
  EXPECT_FALSE(DupeTypeOfText("", unchanged));
  EXPECT_EQ(unchanged, 3);
}

TEST(DupeDataTest, MarkingSetsTheBandBitInTheByteOfTheMode) {
  struct TCase {
    const char* mode;
    int band;
    uint8_t cw, ph, ry;
  };
  const TCase cases[] = {{"CW", 20, 16, 0, 0},    {"cw", 160, 128, 0, 0}, {"SSB", 20, 0, 16, 0},
                         {"USB", 2, 0, 1, 0},     {"PH", 6, 0, 2, 0},     {"RTTY", 40, 0, 0, 32},
                         {"RY", 80, 0, 0, 64},    {"ANY", 20, 0, 0, 0},   {"NOMODE", 20, 0, 0, 0},
                         {"FT8", 20, 0, 0, 0},    {"CW", 30, 0, 0, 0},    {"CW", 0, 0, 0, 0}};
  for (const TCase& c : cases) {
    TDupeData store;
    TStation& station = store.MarkStation("W1AW", "5NN CT", c.mode, c.band);
    EXPECT_EQ(station.BandsWorkedOnCW, c.cw) << c.mode << " " << c.band;
    EXPECT_EQ(station.BandsWorkedOnPH, c.ph) << c.mode << " " << c.band;
    EXPECT_EQ(station.BandsWorkedOnRY, c.ry) << c.mode << " " << c.band;
    EXPECT_EQ(store.TotalStations(), 1);
    EXPECT_EQ(store.WorkedStations(), c.cw | c.ph | c.ry ? 1 : 0) << c.mode << " " << c.band;
  }
}

TEST(DupeDataTest, MarksAccumulateOnOneStationFoundWithoutCase) {
  TDupeData store;
  store.LoadCalls({"K1ABC", "W1AW"});
  store.MarkStation("w1aw", "", "CW", 20);
  store.MarkStation("W1Aw", "", "CW", 40);
  store.MarkStation("W1AW", "", "PH", 20);
  const TStation* station = store.Find("W1AW");
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(station->Call(), "W1AW");
  EXPECT_EQ(station->BandsWorkedOnCW, 48);
  EXPECT_EQ(station->BandsWorkedOnPH, 16);
  EXPECT_EQ(store.TotalStations(), 2);
  EXPECT_EQ(store.WorkedStations(), 1);
  EXPECT_EQ(store.Find("k1abc"), store.Find("K1ABC"));
  EXPECT_EQ(store.Find("N0CALL"), nullptr);
  EXPECT_EQ(store.IndexOfCall("N0CALL"), -1);
}

TEST(DupeDataTest, CallsOfEveryLengthAreFoundWithoutCaseAndNeverTakenForANeighbour) {
  // Calls of 1 to 30 characters, and the pairs of characters 32 apart that are not letters (which an
  // upper-casing must leave apart), and bytes above 127, which have no case here.
  std::vector<std::string> calls;
  for (size_t length = 1; length <= 30; ++length) {
    std::string call;
    for (size_t i = 0; i < length; ++i) call += static_cast<char>(i % 3 == 1 ? '0' + i % 10 : 'A' + (i * 7) % 26);
    calls.push_back(call);
  }
  for (const char* call : {"W1@W", "W1`W", "W1[W", "W1{W", "W1^W", "W1~W", "K9\\Z", "K9|Z", "K1\xc9" "B", "K1\xe9" "B"})
    calls.emplace_back(call);
  TDupeData store;
  for (const std::string& call : calls) store.MarkStation(call, "", "CW", 20);
  ASSERT_EQ(store.TotalStations(), static_cast<int>(calls.size()));

  std::string lower;
  for (const std::string& call : calls) {
    lower = call;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const TStation* station = store.Find(lower);
    ASSERT_NE(station, nullptr) << call;
    EXPECT_EQ(station->Call(), call);
    EXPECT_TRUE(store.IsDupe(lower, 20, "CW") || !station->HasMorse()) << call;
    // One character more, one less (when that is no other call of the list), or the last one changed.
    for (const std::string& other : {call + "A", call.substr(0, call.size() - 1), call.substr(0, call.size() - 1) + "#"}) {
      const TStation* found = store.Find(other);
      EXPECT_TRUE(found == nullptr || found->Call() == std::string_view(other).substr(0, kCallLength))
          << call << " asked as " << other;
    }
  }
  // A longer text is asked for by its first 30 characters.
  EXPECT_EQ(store.Find(calls[29] + "XYZ"), store.Find(calls[29]));
  EXPECT_EQ(store.Find(calls[28] + "XYZ"), nullptr);
}

TEST(DupeDataTest, DupeAndNeedsAnswersFollowMarksThroughGrowthAndClearing) {
  TDupeData store;
  store.DupeType = dtPerBandMode;
  store.LoadCalls({"K1ABC", "W1AW"});
  store.MarkStation("W1AW", "", "CW", 20);
  // Enough stations to move the whole index several times.
  std::vector<std::string> more;
  for (int i = 0; i < 5000; ++i) {
    std::string call = "N0AA";
    call[1] = static_cast<char>('0' + i % 10);
    call[2] = static_cast<char>('A' + i / 10 % 26);
    call[3] = static_cast<char>('A' + i / 260);
    more.push_back(call);
  }
  store.LoadCalls(more);
  store.MarkStation("K1ABC", "", "PH", 40);
  store.MarkStation(more[4321], "", "RY", 80);
  EXPECT_TRUE(store.IsDupe("W1AW", 20, "CW"));
  EXPECT_FALSE(store.IsDupe("W1AW", 20, "PH"));
  EXPECT_TRUE(store.IsDupe("k1abc", 40, "SSB"));
  EXPECT_TRUE(store.IsDupe(more[4321], 80, "RTTY"));
  EXPECT_FALSE(store.IsDupe(more[4320], 80, "RTTY"));
  EXPECT_EQ(store.QsoNeeds("W1AW", "CW"), 255 - 16);
  EXPECT_EQ(store.QsoNeeds("K1ABC", "PH"), 255 - 32);
  store.ClearDupes();
  for (const char* call : {"W1AW", "K1ABC"}) {
    EXPECT_FALSE(store.IsDupe(call, 20, "CW")) << call;
    EXPECT_FALSE(store.IsDupe(call, 40, "PH")) << call;
    EXPECT_EQ(store.QsoNeeds(call, "CW"), 255) << call;
  }
  EXPECT_FALSE(store.IsDupe(more[4321], 80, "RY"));
  store.MarkStation("W1AW", "", "CW", 40);
  EXPECT_TRUE(store.IsDupe("W1AW", 40, "CW"));
  EXPECT_FALSE(store.IsDupe("W1AW", 20, "CW"));
}

TEST(DupeDataTest, DupeAndNeedsQuestionsAllocateNothingUnderAnyRule) {
  const std::string longCall = "WA3ABC/VE3/M";  // its QSO keys are longer than a string keeps in place
  TDupeData store;
  store.LoadCalls({"K1ABC", longCall});
  for (uint8_t type = dtPerTest; type <= dtAllowAfterThreeQ; ++type) {
    store.DupeType = type;
    MarkAll(store, {{"K1ABC", 20, "CW"}, {longCall.c_str(), 160, "RTTY"}});
    const std::string calls[] = {longCall, "k1abc", "N0CALL/MM/ABCDEFGHIJKLMNOPQRSTUVW"};
    allocations = 0;
    countAllocations = true;
    bool dupe = false;
    for (const char* mode : {"RTTY", "CW", "SSB"})
      for (const std::string& call : calls) {
        dupe = store.IsDupe(call, 160, mode) || dupe;
        dupe = store.QsoNeeds(call, mode) == 0 || dupe;
      }
    countAllocations = false;
    EXPECT_EQ(allocations, 0) << "rule " << int(type);
    EXPECT_TRUE(dupe) << "rule " << int(type);
  }
}

TEST(DupeDataTest, StationsKeepTheirInsertionOrderWithinTheBucketOfTheirMorseLength) {
  TDupeData store;
  // W1AW, K1AW and W1AV all have Morse length 22; N1AW has 20; a lower-case call files by its upper case.
  store.LoadCalls({"W1AW", "N1AW"});
  store.MarkStation("K1AW", "", "CW", 20);
  store.MarkStation("w1av", "", "CW", 20);
  const auto calls = [&store](int bucket) {
    std::vector<std::string> calls;
    const TDupeData::TBuckets buckets = store.Buckets();
    for (const uint32_t number : buckets.Of(bucket)) calls.emplace_back(store.Station(number).Call());
    return calls;
  };
  EXPECT_EQ(calls(21), (std::vector<std::string>{"W1AW", "K1AW", "w1av"}));
  EXPECT_EQ(calls(19), (std::vector<std::string>{"N1AW"}));
  EXPECT_EQ(store.IndexOfCall("W1AV"), 2);
  EXPECT_EQ(store.IndexOfCall("k1aw"), 1);
}

TEST(DupeDataTest, DupeRulesOnBandAndMode) {
  TDupeData store;
  store.LoadCalls({"K1ABC", "W1AW"});
  store.MarkStation("W1AW", "", "CW", 20);
  // Calls of Morse length 0 and the placeholder calls are never dupes, even when marked.
  store.MarkStation("_", "", "CW", 20);
  store.MarkStation("??", "", "CW", 20);
  struct TCase {
    const char* call;
    int band;
    const char* mode;
    bool perTest, perMode, perBand, perBandMode;
  };
  const TCase cases[] = {
      {"W1AW", 20, "CW", true, true, true, true},       {"W1AW", 20, "PH", true, false, true, false},
      {"W1AW", 40, "CW", true, true, false, false},     {"W1AW", 40, "PH", true, false, false, false},
      {"W1AW", 20, "ANY", true, true, true, true},      {"W1AW", 40, "ANY", true, true, false, false},
      {"W1AW", 20, "NOMODE", true, false, true, false}, {"W1AW", 20, "SSB", true, false, true, false},
      {"W1AW", 30, "CW", true, true, false, false},     {"w1aw", 20, "cw", true, true, true, true},
      {"K1ABC", 20, "CW", false, false, false, false},  {"N0CALL", 20, "CW", false, false, false, false},
      {"_", 20, "CW", false, false, false, false},      {"__", 20, "CW", false, false, false, false},
      {"??", 20, "CW", false, false, false, false},     {"", 20, "CW", false, false, false, false},
  };
  for (const TCase& c : cases) {
    const bool expected[] = {c.perTest, c.perMode, c.perBand, c.perBandMode};
    for (uint8_t type = 0; type <= 3; ++type) {
      store.DupeType = type;
      EXPECT_EQ(store.IsDupe(c.call, c.band, c.mode), expected[type])
          << c.call << " " << c.band << " " << c.mode << " type " << int(type);
    }
  }
}

TEST(DupeDataTest, AllowAfterRulesLookOnlyAtTheLastQsoKeys) {
  struct TCase {
    const char* type;
    std::vector<TMark> marks;
    TMark query;
    bool dupe;
  };
  const TMark w20cw{"W1AW", 20, "CW"}, k20cw{"K1ABC", 20, "CW"}, n20cw{"N2XYZ", 20, "CW"}, a20cw{"AA1A", 20, "CW"};
  // A key is cut to 30 characters: with a call of 27 the mode is cut off, with 28 the band's last digit.
  const std::string call27(27, 'K'), call28(28, 'K');
  const TCase cases[] = {
      {"ALLOW_AFTER_ONEQ", {{call27.c_str(), 20, "CW"}}, {call27.c_str(), 20, "PH"}, true},
      {"ALLOW_AFTER_ONEQ", {{call28.c_str(), 160, "CW"}}, {call28.c_str(), 15, "PH"}, true},
      {"ALLOW_AFTER_ONEQ", {{call28.c_str(), 160, "CW"}}, {call28.c_str(), 20, "CW"}, false},
      {"ALLOW_AFTER_ONEQ", {w20cw}, {"W1AW", 200, "CW"}, false},
      {"ALLOW_AFTER_ONEQ", {w20cw}, {"W1AW", 2, "CW"}, false},
      {"ALLOW_AFTER_ONEQ", {w20cw}, {"W1AW", 20, "CWX"}, false},
      {"ALLOW_AFTER_ONEQ", {{"W1AW", 20, "CWX"}}, w20cw, false},
      {"ALLOW_AFTER_ONEQ", {{"W1AW", -20, "cw"}}, {"w1aw", -20, "CW"}, true},
      {"ALLOW_AFTER_ONEQ", {}, w20cw, false},
      {"ALLOW_AFTER_ONEQ", {w20cw}, w20cw, true},
      {"ALLOW_AFTER_ONEQ", {w20cw}, {"w1aw", 20, "cw"}, true},
      {"ALLOW_AFTER_ONEQ", {w20cw}, {"W1AW", 40, "CW"}, false},
      {"ALLOW_AFTER_ONEQ", {w20cw}, {"W1AW", 20, "PH"}, false},
      {"ALLOW_AFTER_ONEQ", {w20cw, k20cw}, w20cw, false},
      {"ALLOW_AFTER_ONEQ", {w20cw, {"W1AW", 40, "CW"}}, w20cw, false},
      {"ALLOW_AFTER_TWOQ", {w20cw, k20cw}, w20cw, true},
      {"ALLOW_AFTER_TWOQ", {w20cw, k20cw, n20cw}, w20cw, false},
      // The third mark repeats a key among the last two, so it is not recorded and W1AW drops out after N2XYZ.
      {"ALLOW_AFTER_TWOQ", {w20cw, k20cw, w20cw, n20cw}, w20cw, false},
      {"ALLOW_AFTER_THREEQ", {w20cw, k20cw, n20cw}, w20cw, true},
      {"ALLOW_AFTER_THREEQ", {w20cw, k20cw, n20cw, a20cw}, w20cw, false},
      {"ALLOW_AFTER_THREEQ", {w20cw, w20cw, w20cw, k20cw, n20cw}, w20cw, true},
  };
  for (const TCase& c : cases) {
    TDupeData store;
    store.DupeType = TypeOf(c.type);
    MarkAll(store, c.marks);
    EXPECT_EQ(store.IsDupe(c.query.call, c.query.band, c.query.mode), c.dupe)
        << c.type << " after " << c.marks.size() << " marks: " << c.query.call << " " << c.query.band;
  }
}

TEST(DupeDataTest, QsoKeysAreRecordedOnlyUnderAllowAfterRulesAndNotRepeatedWithinTheWindow) {
  TDupeData store;
  store.DupeType = dtPerBandMode;
  MarkAll(store, {{"W1AW", 20, "CW"}});
  EXPECT_TRUE(store.RecentKeys.empty());

  store.DupeType = dtAllowAfterOneQ;
  MarkAll(store, {{"W1AW", 20, "CW"}, {"w1aw", 20, "cw"}, {"K1ABC", 40, "PH"}, {"W1AW", 20, "CW"}});
  EXPECT_EQ(store.RecentKeys, (std::vector<std::string>{"W1AW_20_CW", "K1ABC_40_PH", "W1AW_20_CW"}));

  store.DupeType = dtAllowAfterThreeQ;
  MarkAll(store, {{"K1ABC", 40, "PH"}, {"N2XYZ", 20, "CW"}});
  EXPECT_EQ(store.RecentKeys.size(), 4u);

  EXPECT_EQ(QsoKey("W1AW", 20, "CW"), "W1AW_20_CW");
  EXPECT_EQ(QsoKey("W1AW", -1, "RTTY"), "W1AW_-1_RTTY");
  EXPECT_EQ(QsoKey(std::string(28, 'K'), 160, "CW"), std::string(28, 'K') + "_1");
}

TEST(DupeDataTest, NeedsPerBandUnderEachRule) {
  TDupeData store;
  store.AllowedBands = 252;
  store.LoadCalls({"K1ABC"});
  store.MarkStation("W1AW", "", "CW", 20);
  store.MarkStation("W1AW", "", "PH", 40);
  struct TCase {
    const char* type;
    const char* call;
    const char* mode;
    uint8_t needs;
  };
  const TCase cases[] = {
      {"PERTEST", "W1AW", "CW", 0},              {"PERTEST", "K1ABC", "CW", 252},
      {"PERTEST", "N0CALL", "CW", 252},          {"PERMODE", "W1AW", "CW", 0},
      {"PERMODE", "W1AW", "SSB", 0},             {"PERMODE", "W1AW", "RY", 252},
      {"PERMODE", "W1AW", "ANY", 0},             {"PERMODE", "W1AW", "NOMODE", 252},
      {"PERMODE", "K1ABC", "CW", 252},           {"PERBAND", "W1AW", "CW", 255 - 48},
      {"PERBAND", "W1AW", "NOMODE", 255 - 48},   {"PERBAND", "K1ABC", "CW", 255},
      {"PERBAND", "N0CALL", "CW", 252},          {"PERBANDMODE", "W1AW", "CW", 255 - 16},
      {"PERBANDMODE", "w1aw", "cw", 255 - 16},   {"PERBANDMODE", "W1AW", "PH", 255 - 32},
      {"PERBANDMODE", "W1AW", "RY", 255},        {"PERBANDMODE", "W1AW", "SSB", 0},
      {"PERBANDMODE", "K1ABC", "CW", 255},       {"PERBANDMODE", "K1ABC", "PH", 255},
      {"PERBANDMODE", "K1ABC", "RY", 255},       {"PERBANDMODE", "K1ABC", "SSB", 0},
      {"ALLOW_AFTER_ONEQ", "W1AW", "ANY", 255 - 48}, {"ALLOW_AFTER_ONEQ", "W1AW", "CW", 255 - 16},
      {"ALLOW_AFTER_TWOQ", "W1AW", "SSB", 255 - 32}, {"ALLOW_AFTER_TWOQ", "W1AW", "RTTY", 255},
      {"ALLOW_AFTER_THREEQ", "W1AW", "NOMODE", 0},   {"ALLOW_AFTER_THREEQ", "K1ABC", "USB", 255},
      {"ALLOW_AFTER_THREEQ", "K1ABC", "NOMODE", 0},  {"ALLOW_AFTER_ONEQ", "N0CALL", "NOMODE", 252},
  };
  for (const TCase& c : cases) {
    store.DupeType = TypeOf(c.type);
    EXPECT_EQ(store.QsoNeeds(c.call, c.mode), c.needs) << c.type << " " << c.call << " " << c.mode;
  }
}

TEST(DupeDataTest, WorkedCountOnBandAndMode) {
  const std::vector<TMark> marks = {{"W1AW", 20, "CW"},   {"W1AW", 20, "PH"},   {"K1ABC", 20, "CW"},
                                    {"K1ABC", 40, "RY"},  {"N2XYZ", 160, "SSB"}, {"W1AW", 20, "CW"},
                                    {"AA1A", 30, "CW"}};
  struct TCase {
    int band;
    const char* mode;
    int perBandMode;  // stations marked there (any rule but ALLOW_AFTER)
    int allowAfter;   // recent keys holding "_band_mode"
  };
  const TCase cases[] = {{20, "CW", 2, 3},   {20, "cw", 2, 3},   {20, "PH", 1, 1},   {20, "ANY", 2, 0},
                         {40, "RY", 1, 1},   {40, "RTTY", 1, 0}, {160, "LSB", 1, 0}, {160, "SSB", 1, 1},
                         {20, "NOMODE", 0, 0}, {30, "CW", 0, 1}, {40, "CW", 0, 0},   {80, "ANY", 0, 0},
                         {0, "CW", -1, -1},  {-20, "CW", -1, -1}};
  for (const char* type : {"PERTEST", "PERBANDMODE", "ALLOW_AFTER_ONEQ"}) {
    TDupeData store;
    store.DupeType = TypeOf(type);
    MarkAll(store, marks);
    for (const TCase& c : cases) {
      const int expected = store.DupeType >= dtAllowAfterOneQ ? c.allowAfter : c.perBandMode;
      EXPECT_EQ(store.WorkedCountOnBandMode(c.band, c.mode), expected) << type << " " << c.band << " " << c.mode;
    }
  }
}

TEST(DupeDataTest, AllowAfterWorkedCountFollowsNewKeysAndClearing) {
  TDupeData store;
  store.DupeType = dtAllowAfterOneQ;
  MarkAll(store, {{"W1AW", 20, "CW"}});
  EXPECT_EQ(store.WorkedCountOnBandMode(20, "CW"), 1);
  MarkAll(store, {{"K1ABC", 20, "CW"}, {"N2XYZ", 40, "CW"}, {"AA1A", 20, "CW"}});
  EXPECT_EQ(store.WorkedCountOnBandMode(20, "CW"), 3);
  EXPECT_EQ(store.WorkedCountOnBandMode(40, "CW"), 1);
  store.ClearDupes();
  EXPECT_EQ(store.WorkedCountOnBandMode(20, "CW"), 0);
  MarkAll(store, {{"W1AW", 20, "CW"}});
  EXPECT_EQ(store.WorkedCountOnBandMode(20, "CW"), 1);
}

TEST(DupeDataTest, ClearDupesKeepsTheStationsAndForgetsEveryMark) {
  TDupeData store;
  store.LoadCalls({"K1ABC", "W1AW"});
  store.DupeType = dtPerBandMode;
  MarkAll(store, {{"W1AW", 20, "CW"}, {"N2XYZ", 40, "PH"}});
  store.MarkStation("W1AW", "5NN CT", "CW", 40);
  ASSERT_EQ(store.WorkedStations(), 2);
  store.ClearDupes();
  EXPECT_EQ(store.TotalStations(), 3);
  EXPECT_EQ(store.WorkedStations(), 0);
  EXPECT_FALSE(store.IsDupe("W1AW", 20, "CW"));
  EXPECT_EQ(store.WorkedCountOnBandMode(20, "CW"), 0);
  EXPECT_EQ(store.WorkedCountOnBandMode(40, "ANY"), 0);
  EXPECT_EQ(store.ExchangeInfo(*store.Find("W1AW")), "5NN CT");
  // Counting starts again from nothing.
  MarkAll(store, {{"W1AW", 20, "CW"}});
  EXPECT_EQ(store.WorkedStations(), 1);
  EXPECT_EQ(store.WorkedCountOnBandMode(20, "ANY"), 1);
}

TEST(DupeDataTest, ExchangeWithoutTheStationsOwnCall) {
  struct TCase {
    const char* call;
    const char* exchange;
    const char* kept;
  };
  const TCase cases[] = {
      {"W1AW", "W1AW 5NN CT", " 5NN CT"},
      {"W1AW", "  W1AW   5NN  w1aw CT ", " 5NN CT"},
      {"W1AW", "5NN W1AW/M CT", " 5NN W1AW/M CT"},  // holds the call, so rebuilt; the portable word stays
      {"W1AW", "5NN  CT", "5NN  CT"},               // no call: kept as given
      {"W1AW", "w1aw 5NN", "w1aw 5NN"},             // the holding test minds case
      {"W1AW", "W1AW", ""},
      {"W1AW", "", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(ExchangeWithoutCall(c.call, c.exchange), c.kept) << c.exchange;
}

TEST(DupeDataTest, NewStationsKeepTheExchangeAsGivenUpdatesDropTheCallAndTextsAreCut) {
  TDupeData store;
  TStation& added = store.MarkStation("W1AW", "W1AW 5NN CT", "CW", 20);
  EXPECT_EQ(store.ExchangeInfo(added), "W1AW 5NN CT");
  store.MarkStation("W1AW", "W1AW 5NN MA", "CW", 20);
  EXPECT_EQ(store.ExchangeInfo(added), " 5NN MA");
  store.MarkStation("W1AW", std::string(50, 'X'), "CW", 20);
  EXPECT_EQ(store.ExchangeInfo(added), std::string(40, 'X'));

  const std::string longCall = "K" + std::string(34, 'A') + "1";
  TStation& cut = store.MarkStation(longCall, std::string(45, 'Y'), "CW", 20);
  EXPECT_EQ(cut.Call(), longCall.substr(0, 30));
  EXPECT_EQ(store.ExchangeInfo(cut), std::string(40, 'Y'));
  // The same long call finds the station it made.
  EXPECT_EQ(&store.MarkStation(longCall, "", "PH", 20), &cut);
  EXPECT_EQ(store.TotalStations(), 2);
}

// Exchanges growing and shrinking across many stations: a room given up by one station and taken by
// another never changes a text that is still held, and every station finds its own call.
TEST(DupeDataTest, ExchangesThatChangeLengthKeepEachStationsOwnText) {
  TDupeData store;
  std::vector<std::string> calls, expected;
  for (int i = 0; i < 3000; ++i) calls.push_back("K" + std::to_string(i) + "X");
  expected.assign(calls.size(), "");
  uint32_t seed = 7;
  for (int round = 0; round < 20000; ++round) {
    seed = seed * 1103515245u + 12345u;
    const size_t which = (seed >> 8) % calls.size();
    const size_t length = (seed >> 20) % 45;
    const std::string exchange(length, static_cast<char>('A' + round % 26));
    store.MarkStation(calls[which], exchange, "CW", 20);
    expected[which] = exchange.substr(0, 40);
  }
  for (size_t i = 0; i < calls.size(); ++i) {
    const TStation* station = store.Find(calls[i]);
    if (expected[i].empty() && station == nullptr) continue;
    ASSERT_NE(station, nullptr) << calls[i];
    EXPECT_EQ(station->Call(), calls[i]);
    EXPECT_EQ(store.ExchangeInfo(*station), expected[i]) << calls[i];
  }
}

// Stations with calls of 5 to 30 characters over many blocks, their exchanges shared by hundreds of
// stations, then each its own, then shared again: every station keeps its call, its own exchange and
// its place in its bucket's filing order, through the index's and the texts' growth.
TEST(DupeDataTest, CallsAndSharedExchangesStayEachStationsOwnAcrossGrowthAndRelease) {
  TDupeData store;
  std::vector<std::string> calls;
  for (int i = 0; i < 6000; ++i) {
    std::string call = "K" + std::to_string(i) + "A";
    while (call.size() < 5 + static_cast<size_t>(i % 26)) call += static_cast<char>('B' + i % 7);
    calls.push_back(call);
  }
  std::vector<std::string> expected(calls.size());
  uint32_t seed = 11;
  // Three exchanges for all (hundreds of holders each), then mostly distinct ones, then seven.
  for (const uint32_t distinct : {3u, 1000000u, 7u}) {
    for (int round = 0; round < 24000; ++round) {
      seed = seed * 1103515245u + 12345u;
      const size_t which = (seed >> 4) % calls.size();
      const std::string exchange = "5NN " + std::to_string((seed >> 9) % distinct) + std::string(seed % 3, 'Z');
      store.MarkStation(calls[which], exchange, "CW", 20);
      expected[which] = exchange;
    }
    for (size_t i = 0; i < calls.size(); ++i) {
      const TStation* station = store.Find(calls[i]);
      if (expected[i].empty()) {
        ASSERT_EQ(station, nullptr) << calls[i];
        continue;
      }
      ASSERT_NE(station, nullptr) << calls[i];
      EXPECT_EQ(station->Call(), calls[i]);
      EXPECT_EQ(store.ExchangeInfo(*station), expected[i]) << calls[i] << " after " << distinct;
    }
    // Filing order within each bucket, as the dumps read it.
    std::vector<std::vector<std::string>> filed(kBucketCount);
    store.ForEachStation([&](uint32_t, const TStation& station) {
      filed[static_cast<size_t>(BucketOfCall(station.Call()))].emplace_back(station.Call());
    });
    const TDupeData::TBuckets buckets = store.Buckets();
    for (int bucket = 0; bucket < kBucketCount; ++bucket) {
      std::vector<std::string> listed;
      for (const uint32_t number : buckets.Of(bucket)) listed.emplace_back(store.Station(number).Call());
      EXPECT_EQ(listed, filed[static_cast<size_t>(bucket)]) << bucket;
    }
  }
}

// Calls with a part from their first "_" on, as the county-line keys give them, over many blocks:
// a station that refers to an earlier station's tail reads back its own call, is found by it in any
// case and never by a neighbour, keeps its marks and its place in the filing order, also when the
// earlier station lies in another block or the tail is too short or too long to be shared.
TEST(DupeDataTest, CallsSharingATailReadBackAndFindTheirOwnStationAcrossBlocks) {
  struct TShape {
    const char* tail;
    const char* note;
  };
  const TShape shapes[] = {
      {"_NY_KEN", "a county-line key"},
      {"_NY_NCC", "another county of the same state"},
      {"_2", "too short to share"},
      {"_AB", "the shortest shared tail"},
      {"_nY_kEn", "the same tail in another case: a tail of its own"},
      {"_NY_KEN_X", "a longer tail beginning with a shared one"},
      {"_", "a lone underscore"},
      {"__NY", "a tail beginning with two underscores"},
      {"_VERY_LONG_COUNTY_NAME_PAST_30", "a tail cut with the call at 30 characters"},
  };
  TDupeData store;
  std::vector<std::string> calls;
  // Enough stations for the stations' blocks of 16 KB to be begun many times, and the index's
  // numbers to need more than 16 bits.
  for (int i = 0; i < 9000; ++i) {
    const TShape& shape = shapes[static_cast<size_t>(i) % std::size(shapes)];
    std::string call = "W" + std::to_string(i % 10) + static_cast<char>('A' + i / 10 % 26) +
                       static_cast<char>('A' + i / 260 % 26) + static_cast<char>('A' + i / 6760) + shape.tail;
    calls.push_back(call.substr(0, kCallLength));
    store.MarkStation(call, "599 " + std::to_string(i % 5), i % 2 ? "CW" : "PH", i % 3 ? 20 : 40);
  }
  // Calls made only of an underscore part, or that begin with one.
  for (const char* call : {"_NY_KEN", "__NY_KEN", "N_NY_KEN", "NY_KEN"}) {
    calls.emplace_back(call);
    store.MarkStation(call, "", "CW", 80);
  }
  ASSERT_EQ(store.TotalStations(), static_cast<int>(calls.size()));
  for (size_t i = 0; i < calls.size(); ++i) {
    const std::string& call = calls[i];
    std::string lower = call;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const TStation* station = store.Find(lower);
    ASSERT_NE(station, nullptr) << call;
    EXPECT_EQ(station->Call(), call);
    EXPECT_EQ(station, store.Find(call)) << call;
    if (i < 9000) {
      EXPECT_EQ(store.ExchangeInfo(*station), "599 " + std::to_string(i % 5)) << call;
      EXPECT_TRUE(store.IsDupe(call, i % 3 ? 20 : 40, i % 2 ? "CW" : "PH")) << call;
      EXPECT_FALSE(store.IsDupe(call, i % 3 ? 20 : 40, i % 2 ? "PH" : "CW")) << call;
    }
    // The same part before the tail with a tail one character longer, shorter or changed.
    for (const std::string& other : {call + "N", call.substr(0, call.size() - 1), call.substr(0, call.size() - 1) + "#"}) {
      const TStation* found = store.Find(other);
      EXPECT_TRUE(found == nullptr || found->Call() == std::string_view(other).substr(0, kCallLength))
          << call << " asked as " << other;
    }
  }
  // Filing order, each bucket in it.
  std::vector<std::vector<std::string>> filed(kBucketCount);
  for (const std::string& call : calls) filed[static_cast<size_t>(BucketOfCall(call))].push_back(call);
  const TDupeData::TBuckets buckets = store.Buckets();
  for (int bucket = 0; bucket < kBucketCount; ++bucket) {
    std::vector<std::string> listed;
    for (const uint32_t number : buckets.Of(bucket)) listed.emplace_back(store.Station(number).Call().View());
    EXPECT_EQ(listed, filed[static_cast<size_t>(bucket)]) << bucket;
  }
  // Cleared and marked again: the same stations, found as before.
  store.ClearDupes();
  EXPECT_EQ(store.WorkedStations(), 0);
  for (const std::string& call : calls) store.MarkStation(call, "", "RY", 160);
  EXPECT_EQ(store.TotalStations(), static_cast<int>(calls.size()));
  EXPECT_EQ(store.WorkedStations(), static_cast<int>(calls.size()));
  EXPECT_EQ(store.WorkedCountOnBandMode(160, "RY"), static_cast<int>(calls.size()));
  for (const std::string& call : calls) {
    const TStation* station = store.Find(call);
    ASSERT_NE(station, nullptr) << call;
    EXPECT_EQ(station->Call(), call);
    EXPECT_EQ(station->BandsWorkedOnRY, 128) << call;
    EXPECT_EQ(station->BandsWorkedOnCW | station->BandsWorkedOnPH, 0) << call;
  }
}

// The index through its growth steps and the widening of its station numbers: stations loaded in
// batches (reserved ahead) and one by one, each found after every step, none found before it is filed.
TEST(DupeDataTest, TheIndexFindsEveryStationThroughItsSizesAndNumberWidths) {
  struct TStep {
    size_t loaded;  // filed by one LoadCalls (reserved ahead)
    size_t marked;  // then filed one by one
  };
  const TStep steps[] = {{0, 1}, {1, 15}, {40, 0}, {0, 200}, {3000, 5}, {0, 7000}, {70000, 1}};
  TDupeData store;
  std::vector<std::string> calls;
  const auto next = [&calls] {
    const size_t i = calls.size();
    std::string call = "K" + std::to_string(i);
    if (i % 4 == 0) call += "_CT_HAR";  // some share a tail
    if (i % 7 == 0) call = std::string(30 - std::min<size_t>(call.size(), 29), 'X') + call;  // long ones
    return call.substr(0, kCallLength);
  };
  for (const TStep& step : steps) {
    std::vector<std::string> batch;
    for (size_t i = 0; i < step.loaded; ++i) {
      batch.push_back(next());
      calls.push_back(batch.back());
    }
    EXPECT_EQ(store.Find(batch.empty() ? "K0X" : batch.back()), nullptr);
    store.LoadCalls(batch);
    for (size_t i = 0; i < step.marked; ++i) {
      calls.push_back(next());
      EXPECT_EQ(store.Find(calls.back()), nullptr) << calls.back();
      store.MarkStation(calls.back(), "", "CW", 20);
    }
    ASSERT_EQ(store.TotalStations(), static_cast<int>(calls.size()));
    for (const std::string& call : calls) {
      const TStation* station = store.Find(call);
      ASSERT_NE(station, nullptr) << call << " after " << calls.size();
      ASSERT_EQ(station->Call(), call);
    }
  }
}

// A store of more than 16 MB of distinct exchange texts, past what a station's 24-bit number holds:
// the later texts are kept aside, and every station keeps reading its own through changes that move
// it between the two.
TEST(DupeDataTest, ExchangesPastTheNumbersOfTwentyFourBitsStayEachStationsOwn) {
  TDupeData store;
  const auto exchange = [](size_t i, char fill) {
    std::string text = std::to_string(i);
    return text + std::string(kExchangeLength - text.size(), fill);
  };
  // 48 texts of 40 characters (42 bytes with their count and length) to a block of 2 KB.
  const size_t count = 8192 * 48 + 500;
  std::vector<std::string> calls;
  for (size_t i = 0; i < count; ++i) {
    calls.push_back("K" + std::to_string(i));
    store.MarkStation(calls.back(), exchange(i, 'A'), "CW", 20);
  }
  const auto check = [&](const char* when, const auto& expected) {
    for (size_t i = 0; i < count; i += 1 + i % 97) {
      const TStation* station = store.Find(calls[i]);
      ASSERT_NE(station, nullptr) << calls[i];
      ASSERT_EQ(store.ExchangeInfo(*station), expected(i)) << calls[i] << " " << when;
    }
    for (size_t i = count - 600; i < count; ++i)
      ASSERT_EQ(store.ExchangeInfo(*store.Find(calls[i])), expected(i)) << calls[i] << " " << when;
  };
  check("filed", [&](size_t i) { return exchange(i, 'A'); });
  // The last stations give up their texts kept aside for shared ones, then take texts of their own
  // again, which the rooms the first stations give up now hold.
  for (size_t i = count - 600; i < count; ++i) store.MarkStation(calls[i], "5NN CT", "CW", 20);
  check("shared", [&](size_t i) { return i >= count - 600 ? std::string("5NN CT") : exchange(i, 'A'); });
  for (size_t i = 0; i < 300; ++i) store.MarkStation(calls[i], "", "CW", 20);
  for (size_t i = count - 600; i < count; ++i) store.MarkStation(calls[i], exchange(i, 'B'), "CW", 20);
  for (size_t i = count - 600; i < count - 300; ++i) store.MarkStation(calls[i], exchange(i, 'C'), "CW", 20);
  check("moved", [&](size_t i) {
    if (i < 300) return std::string();
    if (i >= count - 600) return exchange(i, i < count - 300 ? 'C' : 'B');
    return exchange(i, 'A');
  });
}

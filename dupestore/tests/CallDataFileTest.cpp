// The call tokens of a call data file and the text of the output files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dupestore/CallDataFile.h"
#include "dupestore/tests/TestFolder.h"

using namespace dupestore;
using dupestore::testing::ReadAll;

// Runs of capitals, digits and slashes are candidates, and a run counts only once another byte
// closes it: W1AW at the very end of the text is dropped, W1AW before a line break is kept. A run
// is cut after 15 characters, so fifteen A's followed by K1ABC give one rejected piece and the
// call K1ABC.
TEST(CallDataFileTest, TokensKeptFromTheBytes) {
  using TCalls = std::vector<std::string>;
  struct TCase {
    const char* name;
    // Held as a std::string because the bytes may include a zero; the row with other bytes passes
    // its length of 12, as a plain literal would end at its leading zero.
    std::string bytes;
    TCalls calls;
  };
  const TCase cases[] = {
      {"words", "xx W1AW, W1AW/M 12345 AB\n", {"W1AW", "W1AW/M"}},
      {"separated by commas", "xx,W1AW,W1AW/M,12345,AB,", {"W1AW", "W1AW/M"}},
      {"token open at the end", "W1AW", {}},
      {"token closed by the last byte", "W1AW\n", {"W1AW"}},
      {"last token open", "K1ABC W1AW", {"K1ABC"}},
      {"20 characters: 15 rejected, 5 kept", "AAAAAAAAAAAAAAAK1ABC ", {"K1ABC"}},
      {"call-shaped 15 characters are too long", "W1AWW1AWW1AWW1AN2XYZ ", {"N2XYZ"}},
      {"exactly 15 then a separator", "W1AWW1AWW1AWW1A ", {}},
      {"35 characters: pieces of 15, 15 and 5", std::string(30, 'Q') + "K1ABC ", {"K1ABC"}},
      {"lower case ends a run", "w1AWk1abc xW1AWx ", {"W1AW"}},
      {"duplicates once", "W1AW W1AW;W1AW\tW1AW\r\n", {"W1AW"}},
      {"ends in a digit", "W1AW1 ", {}},
      {"ends in a digit with a slash", "W1AW/1 ", {"W1AW/1"}},
      {"no letter before a digit", "1AW 12A ", {}},
      {"three characters", "K1A ", {"K1A"}},
      {"ten characters", "K1ABCDEFGH ", {"K1ABCDEFGH"}},
      {"eleven characters", "K1ABCDEFGHI ", {}},
      {"other bytes", std::string("\0W1AW\xFFK1ABC\x80", 12), {"K1ABC", "W1AW"}},
      {"ascending order", "W1AW K1ABC 9A1A N0/W1AW AA1A/P ", {"9A1A", "AA1A/P", "K1ABC", "N0/W1AW", "W1AW"}},
      {"slash sorts before digits and letters", "K1AAB K1A0B K1A/B ", {"K1A/B", "K1A0B", "K1AAB"}},
      {"empty", "", {}},
  };
  for (const TCase& c : cases) EXPECT_EQ(ScanCallTokens(c.bytes), c.calls) << c.name;
}

TEST(CallDataFileTest, ReadingAFile) {
  dupestore::testing::TTestFolder folder;
  // The stale entry proves that a failed read empties the list rather than leaving the previous
  // calls in it.
  std::vector<std::string> calls = {"stale"};
  EXPECT_FALSE(ReadCallDataFile(folder.File("missing.dat"), calls));
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(ReadCallDataFile(folder.Path(), calls));
  EXPECT_TRUE(ReadCallDataFile(std::string(DUPESTORE_TEST_DATA) + "/calls.dat", calls));
  EXPECT_EQ(calls, (std::vector<std::string>{"K1ABC", "VE3XYZ/P", "W1AW"}));
}

TEST(CallDataFileTest, CallListAndEmptyStoreDump) {
  EXPECT_EQ(CallListText({"K1ABC", "W1AW"}), "K1ABC\r\nW1AW\r\n");
  EXPECT_EQ(CallListText({}), "");
  const TDupeData empty;
  const std::string dump = StoreDumpText(empty);
  EXPECT_EQ(dump, ReadAll(std::string(DUPESTORE_TEST_DATA) + "/Empty-expected.dat"));
  // A length without stations still gets its heading, with a count of 0.
  EXPECT_NE(dump.find("\r\nStations with calls of Length 120:0\r\n"), std::string::npos);
}

// Both calls fall under one length: with a dot as 1 and a dash as 2, W1AW and K1AW each come to 5
// + 9 + 3 + 5 = 22.
TEST(CallDataFileTest, StationDumpLines) {
  TDupeData store;
  store.MarkStation("W1AW", "5NN CT", "CW", 20);
  store.MarkStation("W1AW", "5NN CT", "CW", 40);
  store.MarkStation("K1AW", "", "RY", 160);
  const std::string dump = StoreDumpText(store);
  // 20 m is bit 16 and 40 m bit 32, so the two CW marks give 48 on a single station. Stations
  // stand in the order they were filed, W1AW before K1AW, and an empty exchange still leaves the
  // blank after its colon.
  const std::string expected =
      "Stations with calls of Length 22:2\r\n"
      "  Station call: W1AW\r\n"
      "    BandsWorkedOnCW: 48\r\n"
      "    BandsWorkedOnPH: 0\r\n"
      "    BandsWorkedOnRY: 0\r\n"
      "    Exchange Info: 5NN CT\r\n"
      "\r\n"
      "  Station call: K1AW\r\n"
      "    BandsWorkedOnCW: 0\r\n"
      "    BandsWorkedOnPH: 0\r\n"
      "    BandsWorkedOnRY: 128\r\n"
      "    Exchange Info: \r\n"
      "\r\n"
      "Stations with calls of Length 23:0\r\n";
  EXPECT_NE(dump.find(expected), std::string::npos) << dump;
}

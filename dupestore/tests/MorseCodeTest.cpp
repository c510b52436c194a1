// Morse pattern bytes, Morse lengths and the bucket of a call.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dupestore/DupeData.h"
#include "dupestore/MorseCode.h"

using namespace dupestore;

namespace {

// Elements of a pattern byte below its leading bit, first element first.
std::string Elements(uint8_t byte) {
  std::string elements;
  if (byte == 0) return elements;
  int top = 7;
  while (((byte >> top) & 1) == 0) --top;
  for (int bit = top - 1; bit >= 0; --bit) elements += ((byte >> bit) & 1) ? '-' : '.';
  return elements;
}

}  // namespace

TEST(MorseCodeTest, PatternBytesSpellTheInternationalCode) {
  struct TCase {
    char c;
    const char* spelling;
  };
  const TCase cases[] = {{'A', ".-"},     {'B', "-..."},   {'C', "-.-."},  {'E', "."},     {'F', "..-."},
                         {'K', "-.-"},    {'Q', "--.-"},   {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},
                         {'Y', "-.--"},   {'Z', "--.."},   {'0', "-----"}, {'1', ".----"}, {'4', "....-"},
                         {'6', "-...."},  {'9', "----."},  {'/', "-..-."}, {':', ""},      {'?', ""},
                         {'@', ""},       {'a', ""},       {' ', ""},      {'[', ""}};
  for (const TCase& c : cases) {
    EXPECT_EQ(Elements(ForwardPattern(c.c)), c.spelling) << c.c;
    const std::string spelling = c.spelling;
    EXPECT_EQ(Elements(ReversedPattern(c.c)), std::string(spelling.rbegin(), spelling.rend())) << c.c;
  }
  EXPECT_EQ(ForwardPattern('A'), 0b101);
  EXPECT_EQ(ForwardPattern('0'), 0b111111);
  EXPECT_EQ(ReversedPattern('1'), 0b111110);
  EXPECT_EQ(ReversedPattern('/'), 0b101001);
}

TEST(MorseCodeTest, EveryLetterAndDigitHasItsOwnPatternAndALengthThatMatchesIt) {
  std::set<std::string> seen;
  for (unsigned char c = kFirstMorseChar; c <= kLastMorseChar; ++c) {
    const std::string elements = Elements(ForwardPattern(c));
    int length = 0;
    for (char e : elements) length += e == '-' ? 2 : 1;
    EXPECT_EQ(MorseLengthOfChar(c), length) << c;
    if (c >= ':' && c <= '@') {
      EXPECT_TRUE(elements.empty()) << c;
    } else {
      EXPECT_TRUE(seen.insert(elements).second) << "pattern of " << c << " repeats";
    }
  }
  EXPECT_EQ(seen.size(), 37u);
}

TEST(MorseCodeTest, MorseLengthOfText) {
  const std::pair<const char*, int> cases[] = {
      {"W1AW", 22}, {"E", 1}, {"T", 2}, {"0", 10}, {"/", 7}, {"?", 0}, {"w1aw", 9}, {"", 0}, {"W1AW ", 22}};
  for (const auto& [text, length] : cases) EXPECT_EQ(MorseLengthOfText(text), length) << text;
}

TEST(MorseCodeTest, BucketIsTheUpperCaseMorseLengthMinusOneHeldToTheRange) {
  const std::pair<std::string, int> cases[] = {
      {"W1AW", 21}, {"w1aw", 21}, {"W1aW", 21}, {"E", 0},   {"T", 1},
      {"", 0},      {"?", 0},     {"_", 0},     {std::string(12, '0'), 119}, {std::string(13, '0'), 119}};
  for (const auto& [call, bucket] : cases) EXPECT_EQ(BucketOfCall(call), bucket) << call;
}

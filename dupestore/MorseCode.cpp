// Morse pattern tables, built once from the dot-and-dash spelling of each character.
#include "dupestore/MorseCode.h"

#include <array>

namespace dupestore {

namespace {

// Derives a forward pattern, a reversed pattern and a weighted length for each character from a
// single spelling table, all at compile time. MakeTables runs each spelling through PatternByte in
// both directions and sums its length, and the lookups below merely index the result.
constexpr int kSlots = kLastMorseChar - kFirstMorseChar + 1;

// Spelling of every slot from "/" to "Z"; "" for the seven characters between "9" and "A".
constexpr std::array<std::string_view, kSlots> kSpelling = {
    "-..-.",                                                       // /
    "-----", ".----", "..---", "...--", "....-",                   // 0-4
    ".....", "-....", "--...", "---..", "----.",                   // 5-9
    "", "", "", "", "", "", "",                                    // : ; < = > ? @
    ".-", "-...", "-.-.", "-..", ".", "..-.", "--.", "....", "..",  // A-I
    ".---", "-.-", ".-..", "--", "-.", "---", ".--.", "--.-", ".-.",  // J-R
    "...", "-", "..-", "...-", ".--", "-..-", "-.--", "--.."};     // S-Z

// The patterns are indexed by distance from kFirstMorseChar, but length by the character code
// itself, so its 256 entries cover every unsigned char without a range test.
struct TTables {
  std::array<uint8_t, kSlots> forward{};
  std::array<uint8_t, kSlots> reversed{};
  std::array<uint8_t, 256> length{};
};

constexpr uint8_t PatternByte(std::string_view elements, bool reverse) {
  if (elements.empty()) return 0;
  // The leading 1 keeps spellings of different length apart: "." gives binary 10, ".." gives 100.
  // For "A", ".-" becomes 101 (5) forward and 110 (6) reversed. A byte has room for seven elements
  // after it.
  uint8_t byte = 1;
  for (size_t i = 0; i < elements.size(); ++i) {
    const char e = reverse ? elements[elements.size() - 1 - i] : elements[i];
    byte = static_cast<uint8_t>((byte << 1) | (e == '-' ? 1 : 0));
  }
  return byte;
}

constexpr TTables MakeTables() {
  TTables t;
  for (int i = 0; i < kSlots; ++i) {
    t.forward[i] = PatternByte(kSpelling[i], false);
    t.reversed[i] = PatternByte(kSpelling[i], true);
    int length = 0;
    for (char e : kSpelling[i]) length += e == '-' ? 2 : 1;
    t.length[kFirstMorseChar + i] = static_cast<uint8_t>(length);
  }
  return t;
}

constexpr TTables kTables = MakeTables();

}  // namespace

bool InMorseRange(unsigned char c) { return c >= kFirstMorseChar && c <= kLastMorseChar; }

// The range test guards the subtraction, which would give an index outside the table for other
// characters.
uint8_t ForwardPattern(unsigned char c) { return InMorseRange(c) ? kTables.forward[c - kFirstMorseChar] : 0; }

uint8_t ReversedPattern(unsigned char c) { return InMorseRange(c) ? kTables.reversed[c - kFirstMorseChar] : 0; }

int MorseLengthOfChar(unsigned char c) { return kTables.length[c]; }

int MorseLengthOfText(std::string_view text) {
  int length = 0;
  // Reading as unsigned char keeps codes above 127 from becoming negative indexes. "W1AW" gives 5
  // + 9 + 3 + 5 = 22.
  for (unsigned char c : text) length += kTables.length[c];
  return length;
}

}  // namespace dupestore

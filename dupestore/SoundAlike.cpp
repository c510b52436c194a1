// Sound-alike distance on the pattern bytes: two patterns are lined up at their first element
// (forward table) or their last (reversed table); differing elements cost 3, surplus elements of
// the longer pattern 1 for a dot and 2 for a dash.
#include "dupestore/SoundAlike.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "dupestore/MorseCode.h"
#include "platform/core/TextUtil.h"

namespace dupestore {

namespace {

int BitLength(unsigned value) { return value == 0 ? 0 : std::bit_width(value); }

}  // namespace

int CharDistance(unsigned char a, unsigned char b, bool reversed) {
  const bool aIn = InMorseRange(a);
  const bool bIn = InMorseRange(b);
  if (!aIn && !bIn) return 0;
  if (a == '?' || b == '?') return 0;
  if (!aIn) return MorseLengthOfChar(b);
  if (!bIn) return MorseLengthOfChar(a);
  unsigned patternA = reversed ? ReversedPattern(a) : ForwardPattern(a);
  unsigned patternB = reversed ? ReversedPattern(b) : ForwardPattern(b);
  if (BitLength(patternB) < BitLength(patternA)) std::swap(patternA, patternB);
  const int surplus = BitLength(patternB) - BitLength(patternA);
  patternA = (patternA << surplus) & 0xFFu;
  const unsigned leading = patternA == 0 ? 1u : std::bit_floor(patternA);
  const unsigned differences = (patternA ^ patternB) | leading;
  int distance = 0;
  int counter = surplus;
  for (int bit = 0; bit < BitLength(differences) - 1; ++bit, --counter) {
    const int value = static_cast<int>((differences >> bit) & 1u);
    distance += counter > 0 ? 1 + value : 3 * value;
  }
  return distance;
}

namespace {

// Every pair of bytes once, so that a search compares calls by table look-ups alone.
struct TDistanceTable {
  TDistanceTable() {
    for (int a = 0; a < 256; ++a)
      for (int b = 0; b < 256; ++b) {
        const auto ca = static_cast<unsigned char>(a), cb = static_cast<unsigned char>(b);
        least[a][b] = static_cast<uint8_t>(std::min(CharDistance(ca, cb, false), CharDistance(ca, cb, true)));
      }
  }
  uint8_t least[256][256];
};

const TDistanceTable& Distances() {
  static const TDistanceTable table;
  return table;
}

// Call distance with both texts read in upper case.
int CallDistanceUpper(std::string_view s, std::string_view t) {
  const TDistanceTable& table = Distances();
  const size_t common = std::min(s.size(), t.size());
  int distance = 0;
  for (size_t i = 0; i < common; ++i)
    distance += table.least[static_cast<unsigned char>(UpCaseAscii(s[i]))][static_cast<unsigned char>(UpCaseAscii(t[i]))];
  for (char c : s.size() > t.size() ? s.substr(common) : t.substr(common))
    distance += MorseLengthOfChar(static_cast<unsigned char>(UpCaseAscii(c)));
  return distance;
}

}  // namespace

int MinCharDistance(unsigned char a, unsigned char b) { return Distances().least[a][b]; }

int CallDistance(std::string_view s, std::string_view t) {
  const TDistanceTable& table = Distances();
  const size_t common = std::min(s.size(), t.size());
  int distance = 0;
  for (size_t i = 0; i < common; ++i)
    distance += table.least[static_cast<unsigned char>(s[i])][static_cast<unsigned char>(t[i])];
  std::string_view rest = s.size() > t.size() ? s.substr(common) : t.substr(common);
  return distance + MorseLengthOfText(rest);
}

bool IsWithinRadius(std::string_view call, std::string_view target, int radius) {
  return CallDistance(call, target) <= radius;
}

std::vector<std::string> CallsWithinRadius(const TDupeData& store, int radius, std::string_view target) {
  std::vector<std::string> found;
  if (radius < 0) return found;
  const int64_t length = MorseLengthOfText(UpperCase(target));
  const int64_t first = radius >= length ? 0 : length - radius - 1;
  const int64_t last = std::min<int64_t>(length + radius - 1, kBucketCount - 1);
  // One walk over the stations in their order, then the few found put in bucket order: within a
  // bucket they stay in the order they were filed.
  std::vector<std::pair<int, uint32_t>> matches;
  store.ForEachStation([&](uint32_t number, const TStation& station) {
    char buffer[kCallLength];
    const std::string_view call = station.CallView(buffer);
    const int bucket = BucketOfCall(call);
    if (bucket < first || bucket > last) return;
    if (CallDistanceUpper(call, target) <= radius) matches.emplace_back(bucket, number);
  });
  std::stable_sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  found.reserve(matches.size());
  for (const auto& [bucket, number] : matches) found.emplace_back(store.Station(number).Call().View());
  return found;
}

}  // namespace dupestore

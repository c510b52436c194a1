// Calls that sound alike in Morse: a cost between dot-and-dash patterns, and the search of the
// logged calls within a cost of a target.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dupestore/DupeData.h"

namespace dupestore {

// Distance of two characters through one pattern table (forward or reversed).
int CharDistance(unsigned char a, unsigned char b, bool reversed);
// The smaller of the forward and the reversed distance.
int MinCharDistance(unsigned char a, unsigned char b);
// Position by position; a position only the longer text has costs its character's Morse length.
int CallDistance(std::string_view s, std::string_view t);
bool IsWithinRadius(std::string_view call, std::string_view target, int radius);
// The calls of the store within the radius of the target, in bucket order, only from the buckets
// whose Morse length can qualify. Calls compare in upper case.
std::vector<std::string> CallsWithinRadius(const TDupeData& store, int radius, std::string_view target);

}  // namespace dupestore

// Morse patterns of the call-sign characters: the pattern bytes (forward and reversed) that the
// sound-alike search compares, and the Morse lengths that file stations into buckets.
#pragma once

#include <cstdint>
#include <string_view>

namespace dupestore {

// First and last character that has a pattern slot ("/" .. "Z"); codes 58..64 have the byte 0.
constexpr unsigned char kFirstMorseChar = '/';
constexpr unsigned char kLastMorseChar = 'Z';

bool InMorseRange(unsigned char c);
// A leading 1 bit, then one bit per element, first element highest: dash 1, dot 0. 0 outside "/".."Z".
uint8_t ForwardPattern(unsigned char c);
// The same with the elements in reverse order (the leading 1 bit stays in front).
uint8_t ReversedPattern(unsigned char c);
// 1 per dot and 2 per dash; 0 for every character without a pattern (lower case included).
int MorseLengthOfChar(unsigned char c);
int MorseLengthOfText(std::string_view text);

}  // namespace dupestore

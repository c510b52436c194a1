// The Elecraft driver's small utilities: bounded copies, digits from the right, the frequency text
// typed into a panel, the band offset, the radio's display characters and the UTC clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace brantor {

// Copies at most n characters and always writes the terminating zero at position n or before.
void SafeStrCopy(char* buffer, const char* text, int n);

// value / 10, with value % 10 in lastDigit (the number senders write digits from the right).
int SplitLastDigit(int value, int& lastDigit);

// A frequency typed into a panel: two dots read MHz.kHz.Hz; one dot is decimal MHz below 100, else
// decimal kHz; no dot is a whole number, kHz below 1800000. nullopt for anything that is no number.
std::optional<int64_t> FrequencyTextToHz(const std::string& text);

// "14.025.000": MHz, kHz and Hz parts, at most 11 characters.
std::string FormatFrequencyHz(int64_t hz);

// hz less the lower edge of its amateur band; hz itself outside the bands.
int64_t BandOffset(int64_t hz);

// One character of the radio's display text: bit 7 puts a decimal point before it, and a few codes
// stand for the segments the display draws ("W" is "I", "@" a blank).
std::string DisplayCharacter(unsigned char code);

// Now in UTC. Tests replace the clock; empty: the system's again.
TDateTime UtcNow();
void SetUtcClockForTests(std::function<TDateTime()> clock);

}  // namespace brantor

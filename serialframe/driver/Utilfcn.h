// The small utility functions every radio driver module uses beside its protocol: digit values,
// the dotted frequency text and its parser, the band functions of the more-controls panel, the
// file date of the about box, and the texts the about box opens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace radiodriver {

// "1" .. "9" give 1 .. 9; every other character 0.
int DigitValue(char c);

// 14,025,000 Hz gives "14.025.000"; at most 11 characters.
std::string FormatFrequencyText(int64_t hz);
// Points removed, the rest read as a whole number ("" or "." give 0); nullopt when it is none.
std::optional<int64_t> ParseFrequencyText(const std::string& text);

// The panel's bands: 160, 80, 40, 20, 15, 10 and 6 m (no 30, 17, 12), and 2 m where the driver's
// panel goes that far (with2m); 0 outside them.
int PanelBandOfFrequency(int64_t hz, bool with2m = false);
int64_t PanelBandStartHz(int band, bool with2m = false);
int64_t PanelBandEndHz(int band, bool with2m = false);
// The next band of the cycle 160, 80, 40, 20, 15, 10, 6 (, 2), wrapping; 0 for a band outside it.
int NextPanelBand(int band, bool up, bool with2m = false);

// The file's last-write local date and time in two-second steps; 0 when it cannot be read.
TDateTime FileDateTime(const std::string& path);

// What the about box opens: the web address (at most 99 characters) and the manual in the
// driver directory (joined as every path is, at most 260 characters, the directory possibly empty).
std::string AboutWebAddress(const std::string& text);
std::string AboutManualPath(const std::string& directory, const std::string& manualFile);

}  // namespace radiodriver

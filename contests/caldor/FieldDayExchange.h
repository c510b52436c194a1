// The Field Day exchange: a call, the number of transmitters, the class letter and the ARRL section,
// typed in any order. The readers find each item in a free text; the normalised exchange is the four
// items in that order, which the log line carries.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace caldor {

// The section a word names through the alias map ("" when none); the multiplier model answers it.
using TSectionOfWord = std::function<std::string(std::string_view word)>;

// The class letters of Field Day.
constexpr std::string_view kClassLetters = "ABCDEF";

// Check columns of the host's grid, in order; the section is the multiplier check.
constexpr const char* kCheckNames[4] = {"Call", "Xmtrs", "Class", "Section"};
constexpr int kSectionCheck = 3;

std::string ExtractFieldDayCall(std::string_view text, size_t length);
// 1 to 4 digits, never "0", "00" or "000".
std::string ExtractTransmitterCount(std::string_view text);
// One upper-case letter of A to F.
std::string ExtractFieldDayClass(std::string_view text);
// The primary multiplier of the section, never read from inside the call.
std::string ExtractSection(std::string_view text, const TSectionOfWord& sectionOf);

bool HasTransmitterCount(std::string_view text);
bool HasFieldDayClass(std::string_view text);
bool HasSection(std::string_view text, const TSectionOfWord& sectionOf);

// The normalised exchange ("W1AW 2 A CT") or, when an item is missing, false with the operator's message.
struct TNormalised {
    bool Ok = false;
    std::string Exchange;
    std::string Message;
};
// The sent exchange takes its call from the station's own call.
TNormalised NormaliseSentExchange(std::string_view ownCall, std::string_view text, const TSectionOfWord& sectionOf);
TNormalised NormaliseReceivedExchange(std::string_view text, const TSectionOfWord& sectionOf);

// The check of the sent exchange before a contest starts: "" when it holds every item but the call,
// else the message that names the first missing one.
std::string SentExchangeFault(std::string_view text, const TSectionOfWord& sectionOf);

}  // namespace caldor

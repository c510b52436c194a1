// Call-sign shape tests, call-area classification (United States, Canada, look-alike prefixes),
// signal-report shapes and the state-suffix test of the multi-state parties.
#pragma once

#include <string>
#include <string_view>

namespace cfw {

// The shape test read forwards: 3..10 characters, no leading digit unless the text holds "/", and a
// digit directly followed by a letter somewhere.
bool IsCallSignForm(std::string_view text);
// The shape test on the reversed word: a letter directly followed by a digit, and no final digit
// unless the word holds "/".
bool IsCallSign(std::string_view word);
bool HasCallSign(std::string_view text);
// 0 not a call sign, 1 plain call, 2 portable call (holds "/").
int CallSignKind(std::string_view text);
// "K5ZD/VE3" becomes "VE3/K5ZD"; a prefix that already comes first stays where it is.
std::string PortablePrefixFirst(std::string_view call, int n);
std::string ReplaceLastDigit(std::string_view call, char replacement, int n);

bool IsSingleDigit(std::string_view text);
bool IsAllLetters(std::string_view text);
bool IsAllDigits(std::string_view text);
bool IsMaritimeMobile(std::string_view call);

bool IsUsCall(std::string_view call);
bool IsCanadianCall(std::string_view call);
bool IsLaToLnCall(std::string_view call);
bool IsPaToPiCall(std::string_view call);
bool IsHiCall(std::string_view call);

// The last word of the text that is neither a call sign nor a report written backwards ("995R").
std::string LastNonCallWord(std::string_view text, int n);

// Multi-state party of a location with a state suffix: 1 the seventh call area party ("-AZ" ...),
// 0 the New England party ("-MA" ...), -1 none. state receives the suffix's two letters (or "").
int PartyOfStateSuffix(std::string_view location, std::string& state);

bool IsRPrefixedRst(std::string_view text);
bool IsRstNumber(std::string_view text);
bool IsRPrefixedRs(std::string_view text);
bool IsRsNumber(std::string_view text);

}  // namespace cfw

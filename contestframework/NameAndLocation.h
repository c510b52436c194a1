// Reading a name and a location out of a free-text exchange ("BOB TX", "TX AL", "AL BOB"): the last
// call of a text, the multiplier it names, and the split into name and location in which the word AL
// may be a name or a location.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TStringList.h"

namespace cfw {

// Differences between the modules that read names.
struct TNameReadingOptions {
    bool NameNeedsVowel = false;          // a name word holds one of A E I O U Y
    std::vector<std::string> NotNames;    // words never taken as names (any case)
};

enum TExchangeTokenClass { etNone = 0, etAl = 1, etMult = 2, etWord = 3 };

class TNameAndLocationReader {
public:
    // isMultWord tells whether a word is in the alias map of the multiplier model.
    TNameAndLocationReader(std::function<bool(std::string_view)> isMultWord, TNameReadingOptions options = {});

    TExchangeTokenClass ClassifyExchangeToken(std::string_view word) const;
    // The name and location candidates; a blank (" ") stands for a place the text left open.
    void SplitNameAndQth(std::string_view text, std::string& name, size_t nameLength, std::string& location,
                         size_t locationLength) const;

private:
    bool IsNameCandidate(std::string_view word) const;

    std::function<bool(std::string_view)> isMultWord_;
    TNameReadingOptions options_;
};

// The last word of the text that has the shape of a call (IsCallSign): the last word ends at a blank
// or "-", the earlier ones at blanks.
std::string LastCallInText(std::string_view text, size_t length);
// The last call of the text is a US call.
bool IsUSStation(std::string_view text);
// The last word of the text, markup ("<...>") removed, that has the shape of a call; "" when none.
std::string ExtractCallFromExchange(std::string_view text, size_t length);
// The last word, markup removed, of one to four digits; "000" and none give "".
std::string ExtractMemberNumber(std::string_view text);

// Two or more characters, all letters.
bool IsLetterWord(std::string_view text);
void SplitLetterWords(std::string_view text, TStringList& list);

}  // namespace cfw

// Vocabulary tables of the contest framework: colour names, state and province names, the
// multi-state parties and the two sets of map polygon styles.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cfw {

// Red, Blue, Green, Yellow by index modulo 4; false (dest untouched) for a negative remainder.
bool ColorNameOfIndex(int index, std::string& dest, int n);
// White, Red, Yellow, Green, Blue, then Brown; false (dest untouched) for a negative kind.
bool ColorNameOfStyle(int kind, std::string& dest, int n);
// Full name of a US state or Canadian province (abbreviation in any case); false (dest untouched)
// for an abbreviation not in the table.
bool StateNameOfAbbrev(std::string& dest, std::string_view abbreviation, int n);
bool IsMultiStateQsoParty(std::string_view partyName);

// One polygon style of a map file: colour in aabbggrr hexadecimal form.
struct TPolyStyle {
    std::string Name;
    std::string Color;
    std::string Width;
    bool Filled = false;
};
void AddCountyPolyStyles(std::vector<TPolyStyle>& list);
void AddFaintPolyStyles(std::vector<TPolyStyle>& list);

}  // namespace cfw

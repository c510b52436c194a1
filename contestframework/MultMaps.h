// Lookups in the name=value maps of the multiplier model. The maps are TStringLists ordered without
// regard to case; a name lookup takes the first line (in list order) whose text before "=" is the name.
#pragma once

#include "platform/core/TStringList.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace cfw {

// Index of the first line whose name part equals name without regard to case; -1 when none.
// A sorted map is searched by halving (lines of one name lie together in the sorted order).
int MapIndexOfName(const TStringList& map, std::string_view name);
// Value of that line; "" when none.
std::string MapValueOf(const TStringList& map, std::string_view name);
bool MapHasName(const TStringList& map, std::string_view name);
// Text after the first "=" of a line.
std::string ValuePart(const std::string& line);
std::string NamePart(const std::string& line);

// Upper-cased key for hash indexes that compare without regard to case.
std::string FoldKey(std::string_view text);

// A hash index over an unsorted map: name -> first line of that name, for maps that are looked up
// many times while they stay unchanged.
class TFirstNameIndex {
public:
    void Build(const TStringList& map);
    // Value of the first line of the name; "" when none. found tells whether there was one.
    std::string ValueOf(std::string_view name, bool* found = nullptr) const;

private:
    std::unordered_map<std::string, std::string> values_;
};

}  // namespace cfw

// Name=value map lookups of the multiplier model.
#include "contestframework/MultMaps.h"

#include "platform/core/TextUtil.h"

namespace cfw {

// A line without "=" is all name and has no value. Only the first "=" divides, so "A=B=C" has the
// name "A" and the value "B=C".
std::string NamePart(const std::string& line)
{
    const size_t eq = line.find('=');
    return eq == std::string::npos ? line : line.substr(0, eq);
}

std::string ValuePart(const std::string& line)
{
    const size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

int MapIndexOfName(const TStringList& map, std::string_view name)
{
    std::string key(name);
    // The "=" belongs to the key, so that a search for "AL" does not stop at a line such as
    // "ALA=x".
    key += '=';
    if (map.Sorted()) {
        int index = 0;
        // The result of Find is not used, because the bare key is seldom a whole line. What counts
        // is the index, the place where the key would be inserted: the first line that starts with
        // it stands there, if there is one. The test below confirms this.
        map.Find(key, index);
        if (index < map.Count() && map[index].size() >= key.size() &&
            CompareTextAscii(std::string_view(map[index]).substr(0, key.size()), key) == 0)
            return index;
        return -1;
    }
    for (int i = 0; i < map.Count(); ++i) {
        const std::string& line = map[i];
        if (line.size() >= key.size() && CompareTextAscii(std::string_view(line).substr(0, key.size()), key) == 0)
            return i;
    }
    return -1;
}

std::string MapValueOf(const TStringList& map, std::string_view name)
{
    const int i = MapIndexOfName(map, name);
    return i < 0 ? std::string() : ValuePart(map[i]);
}

bool MapHasName(const TStringList& map, std::string_view name) { return MapIndexOfName(map, name) >= 0; }

std::string FoldKey(std::string_view text) { return UpperCase(text); }

void TFirstNameIndex::Build(const TStringList& map)
{
    values_.clear();
    // emplace leaves an existing entry alone, so the first line of a name wins. The values are
    // copies, and the index must be built again after the map changes.
    for (const auto& line : map) values_.emplace(FoldKey(NamePart(line)), ValuePart(line));
}

std::string TFirstNameIndex::ValueOf(std::string_view name, bool* found) const
{
    auto it = values_.find(FoldKey(name));
    if (found) *found = it != values_.end();
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace cfw

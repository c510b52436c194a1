// Station, county and category records (see ScoringRecords.h).
#include "contests/vindle/ScoringRecords.h"

#include "contestframework/FwText.h"
#include "platform/core/TextUtil.h"

namespace vindle {

TStationStat::TStationStat(std::string_view call, bool sequence) : Call(cfw::Bounded(call, 26)), Sequence(sequence)
{
    Counties.SetSorted(true);
    Counties.SetDuplicates(dupIgnore);
}

void TStationStat::AddQso(int modeCode, std::string_view county, int countyLimit)
{
    if (modeCode == 1) ++Ph;
    else if (modeCode == 2) ++Ry;
    else ++Cw;
    if (!county.empty()) Counties.Add(std::string(county));
    MultiCounty = Counties.Count() > countyLimit;
}

namespace {
// Splits at "," keeping empty fields, so that a missing field is seen as missing.
std::vector<std::string> Fields(std::string_view text, char sep)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        out.emplace_back(Trim(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}
}  // namespace

TCategory::TCategory(std::string_view value)
{
    const auto fields = Fields(value, ',');
    bool complete = fields.size() >= 5;
    for (size_t i = 0; complete && i < 5; ++i) complete = !fields[i].empty();
    if (!complete) {
        Name = "STANDARD";
        Aliases = {"STANDARD"};
        return;
    }
    Name = cfw::Bounded(fields[0], 10);
    for (const auto& alias : Fields(fields[1], '+'))
        if (!alias.empty()) Aliases.push_back(alias);
    for (int m = 0; m < 3; ++m) Points[m] = std::atoi(fields[2 + m].c_str());
}

bool TCategory::HasAlias(std::string_view word) const
{
    const std::string w = Trim(word);
    for (const auto& a : Aliases)
        if (SameText(a, w)) return true;
    return false;
}

void TCategory::Count(int modeCode)
{
    if (modeCode >= 0 && modeCode <= 2) ++Counts[modeCode];
}

int TStationStatList::Find(std::string_view call) const
{
    auto it = index_.find(UpperCase(cfw::Bounded(call, 26)));
    return it == index_.end() ? -1 : it->second;
}

TStationStat& TStationStatList::Add(std::string_view call, bool sequence)
{
    items_.emplace_back(call, sequence);
    index_.emplace(UpperCase(items_.back().Call), Count() - 1);
    return items_.back();
}

void TStationStatList::Clear()
{
    items_.clear();
    index_.clear();
}

int FindCounty(const std::vector<TCountyStat>& list, std::string_view abbreviation)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (SameText(list[i].Abbreviation, abbreviation)) return static_cast<int>(i);
    return -1;
}

}  // namespace vindle

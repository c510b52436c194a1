// County names (abbreviation <-> full name) and county vicinity (adjacent counties, kept in the
// adjacency file by abbreviation so that later opens need not resolve names again).
#include "contestframework/MultMaps.h"
#include "contestframework/MultModel.h"
#include "contestframework/FwText.h"
#include "contestframework/MultHelpers.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"

#include <unordered_map>

namespace cfw {

using namespace multhelp;

namespace {

const char kAdjacencyKey[] = "ADJ_CTY:";

}  // namespace

std::string TMultModel::AdjacencyLineOf(const TPrimaryMult& county)
{
    // The line starts with the key and the county's own abbreviation, then a comma before each
    // neighbour: county ABC with neighbours DEF and GHI gives "ADJ_CTY:ABC,DEF,GHI".
    // BuildCountyAdjacency reads this same form back, so the two must change together.
    std::string line = kAdjacencyKey + county.Name();
    for (const auto& a : county.AdjacentCounties()) line += "," + a;
    return line;
}

// Fills each county's neighbour list in one of two ways. An adjacency file that exists is taken as
// it stands and nothing is resolved or written; otherwise the neighbours are resolved from full
// names and the file is created. A change to the county data therefore has no effect here while an
// old file remains.
void TMultModel::BuildCountyAdjacency()
{
    const std::string existing = adjacencyFile_.empty() ? std::string() : ResolveExistingFile(adjacencyFile_);
    if (!existing.empty()) {
        std::vector<std::string> lines;
        ReadLines(existing, lines);
        // The first line of each abbreviation; the key is matched whole, so that the line of a county
        // whose abbreviation begins with another's never stands in for it.
        std::unordered_map<std::string, std::vector<std::string>> byCounty;
        for (const auto& line : lines) {
            const size_t at = line.find(kAdjacencyKey);
            if (at == std::string::npos) continue;
            // sizeof counts the closing zero of the key, so one is taken off: the text after the
            // eight characters of "ADJ_CTY:" is what gets split.
            auto parts = SplitTokens(std::string_view(line).substr(at + sizeof(kAdjacencyKey) - 1), ",");
            if (parts.empty()) continue;
            // The county's own abbreviation is taken before it is erased from the front, which
            // leaves the neighbours alone in parts.
            const std::string key = FoldKey(Trim(parts[0]));
            parts.erase(parts.begin());
            byCounty.emplace(key, std::move(parts));
        }
        for (const auto& county : CountyMultList) {
            TStringList& adjacent = county->AdjacentCountiesForUpdate();
            // The list is emptied before the lookup, so a county with no line in the file ends
            // with no neighbours rather than with those it had before.
            adjacent.Clear();
            MakeSortedUnique(adjacent);
            auto it = byCounty.find(FoldKey(county->Name()));
            if (it == byCounty.end()) continue;
            for (const auto& a : it->second) {
                const std::string name = Trim(a);
                if (!name.empty()) adjacent.Add(name);
            }
        }
        return;
    }
    // A local index is needed because fullToAbbrevIndex_ is built by BuildCountyNameMaps only
    // after this method has returned.
    TFirstNameIndex index;
    index.Build(CountyFullToAbbrevMap);
    std::string contents;
    for (const auto& county : CountyMultList) {
        std::vector<std::string> missing;
        county->ResolveAdjacentCounties(index, &missing);
        // A neighbour that cannot be resolved is noted and the work goes on with the next one.
        for (const auto& m : missing) Note("Adjacent county not found for " + county->Name() + ": " + m);
        contents += AdjacencyLineOf(*county) + "\n";
    }
    // A failed write is only noted; the neighbours resolved above stay in memory.
    if (!adjacencyFile_.empty() && !WriteFileAtomic(NormalizeSlashes(adjacencyFile_), contents))
        Note("Could not write the county adjacency file " + adjacencyFile_);
}

void TMultModel::BuildCountyNameMaps()
{
    CountyFullToAbbrevMap.Clear();
    CountyAbbrevToFullMap.Clear();
    SortedCountyFullToAbbrevMap.Clear();
    SortedCountyAbbrevToFullMap.Clear();
    MakeSortedUnique(SortedCountyFullToAbbrevMap);
    MakeSortedUnique(SortedCountyAbbrevToFullMap);
    for (const auto& county : CountyMultList) {
        CountyFullToAbbrevMap.Add(county->Location().LongName + "=" + county->Name());
        CountyAbbrevToFullMap.Add(county->Name() + "=" + county->Location().LongName);
    }
    // This must follow the loop above, because resolving the neighbours looks their full names up
    // in CountyFullToAbbrevMap.
    BuildCountyAdjacency();
    SortedCountyFullToAbbrevMap.AddStrings(CountyFullToAbbrevMap);
    SortedCountyAbbrevToFullMap.AddStrings(CountyAbbrevToFullMap);
    fullToAbbrevIndex_.Build(CountyFullToAbbrevMap);
    CountyNameMapsBuilt = true;
}

void TMultModel::AdjacentCountiesOf(std::string_view county, TStringList& list) const
{
    const TPrimaryMult* c = CountyMultList.Find(county);
    if (!c) return;
    for (const auto& a : c->AdjacentCounties()) list.Add(Trim(a));
}

std::string TMultModel::CountyAbbrevOfFullName(std::string_view fullName) const
{
    const int i = MapIndexOfName(SortedCountyFullToAbbrevMap, fullName);
    if (i >= 0) return ValuePart(SortedCountyFullToAbbrevMap[i]);
    const int j = MapIndexOfName(SortedCountyFullToAbbrevMap, RemoveWhitespace(fullName));
    return j >= 0 ? ValuePart(SortedCountyFullToAbbrevMap[j]) : std::string();
}

void TMultModel::ListAdjacentCounties(std::string_view county, TStringList& list, int tiers) const
{
    TStringList working;
    MakeSortedUnique(working);
    const TPrimaryMult* start = CountyMultList.Find(county);
    // The first tier is the start county's own neighbours, by full name. An unknown county leaves
    // the working list empty, and the loops below then add nothing.
    if (start) working.AddStrings(start->AdjacentCountyNames());
    for (int tier = 2; tier <= tiers; ++tier) {
        // New names are gathered apart and added after the walk, since an insertion into the
        // sorted working list would disturb the loop over it. With tiers 1 this loop does not run;
        // with 2 the neighbours of the neighbours are added once.
        std::vector<std::string> gathered;
        for (const auto& name : working) {
            const TPrimaryMult* c = CountyMultList.Find(CountyAbbrevOfFullName(name));
            // The start county is passed over because its neighbours are in the list already.
            if (!c || c == start) continue;
            for (const auto& n : c->AdjacentCountyNames()) gathered.push_back(n);
        }
        for (const auto& g : gathered) working.Add(g);
    }
    list.AddStrings(working);
}

std::string TMultModel::GetCtyFullNameFromAbbrev(std::string_view abbreviation) const
{
    // An abbreviation that is not found, or a call before the maps are built, gives the text back
    // with "?" added, so "XYZ" becomes "XYZ?".
    const int i = CountyNameMapsBuilt ? MapIndexOfName(SortedCountyAbbrevToFullMap, abbreviation) : -1;
    return i >= 0 ? ValuePart(SortedCountyAbbrevToFullMap[i]) : std::string(abbreviation) + "?";
}

std::string TMultModel::GetCtyAbbrevNameFromFull(std::string_view fullName) const
{
    if (!CountyNameMapsBuilt) {
        WriteDiagnostic("DEBUG:CountyAbbrevList is null");
        return std::string(fullName) + "?";
    }
    bool found = false;
    const std::string abbreviation = fullToAbbrevIndex_.ValueOf(fullName, &found);
    return found ? abbreviation : std::string(fullName) + "?";
}

}  // namespace cfw

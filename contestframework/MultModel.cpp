// Building and freeing the multiplier model, and the lookups over its lists and groups.
#include "contestframework/MultModel.h"

#include "contestframework/FwMessages.h"
#include "contestframework/MultMaps.h"
#include "contestframework/FwText.h"
#include "contestframework/MultHelpers.h"
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <iostream>

namespace cfw {

using namespace multhelp;

namespace {
}  // namespace

TMultModel::TMultModel() { ResetLists(); }

TMultModel::~TMultModel() = default;

void TMultModel::ShowMessage(const std::string& text) const
{
    if (show_) show_(text);
    else ShowFwMessage(text);
}

void TMultModel::Note(const std::string& text) const
{
    if (note_) note_(text);
    else std::cerr << text << '\n';
}

void TMultModel::SetPolygonDirectory(const std::string& path) { polygonDirectory_ = Bounded(path, 260); }
void TMultModel::SetAdjacencyFile(const std::string& path) { adjacencyFile_ = Bounded(path, 260); }
void TMultModel::SetStateSelectFile(const std::string& path) { stateSelectFile_ = Bounded(path, 260); }

// The west and east limits must be given as negative longitudes and the south and north limits as
// positive latitudes, because IsOutsideStateBox turns each point to those signs before comparing.
void TMultModel::SetStateBox(float west, float east, float south, float north)
{
    boxWest_ = west;
    boxEast_ = east;
    boxSouth_ = south;
    boxNorth_ = north;
}

bool TMultModel::IsOutsideStateBox(double latitude, double longitude) const
{
    // The sign of the input is ignored: longitude 85.5 and -85.5 are both tested as -85.5. A point
    // exactly on a limit counts as inside.
    const double west = longitude > 0 ? -longitude : longitude;
    const double north = latitude < 0 ? -latitude : latitude;
    return west < boxWest_ || west > boxEast_ || north < boxSouth_ || north > boxNorth_;
}

std::string TMultModel::StateAbbreviation() const
{
    std::string tag = StateTag();
    tag.erase(std::remove(tag.begin(), tag.end(), '-'), tag.end());
    return tag;
}

// Brings the model to its empty state, for the constructor, for closing and for a failed open. The
// groups hold plain pointers to multipliers owned by the inside and outside lists, so they are
// cleared before those lists.
void TMultModel::ResetLists()
{
    Sources.reset();
    MultAccumulator.reset();
    MultGroupList.clear();
    CountyMultList.Clear();
    OutsideMultList.Clear();
    InsideMultList.Clear();
    ActiveMultList.Clear();
    for (TStringList* list : {&SelectedStateGroups, &OutsideAliasMap, &InsideAliasMap, &AliasMap, &QsoOnlyAliasMap,
                              &QsoOnlyAfterOneAliasMap, &CanadianMultNames, &UsAreaMultNames, &CountyNames,
                              &SortedCountyFullToAbbrevMap, &SortedCountyAbbrevToFullMap}) {
        list->Clear();
        MakeSortedUnique(*list);
    }
    // The selected groups are the exception to the loop above: they keep the order of the file,
    // and repeated entries stay.
    SelectedStateGroups.SetSorted(false);
    SelectedStateGroups.SetDuplicates(dupAccept);
    CountyFullToAbbrevMap.Clear();
    CountyAbbrevToFullMap.Clear();
    CountyNameMapsBuilt = false;
    // Building from the map just emptied clears the index too, so no names of the former contest
    // can be found through it.
    fullToAbbrevIndex_.Build(CountyFullToAbbrevMap);
}

void TMultModel::ReadStateSelection()
{
    SelectedStateGroups.Clear();
    std::vector<std::string> lines;
    if (stateSelectFile_.empty() || !ReadLines(stateSelectFile_, lines)) return;
    for (const auto& line : lines) {
        // A line such as "IN-7,Y" splits into IN, 7 and Y. The third part selects the group, and
        // the first gives its name, here "MARAC-IN". Lines with fewer than three parts are
        // skipped.
        const auto parts = SplitTokens(line, "-,");
        if (parts.size() < 3) continue;
        if (SameText(parts[2], "Y")) SelectedStateGroups.Add("MARAC-" + parts[0]);
    }
}

// The active list gets its own copy of each multiplier, so its entries are different objects from
// those in the inside and outside lists that the groups point to.
void TMultModel::BuildActiveList(const TPrimaryMultList& list)
{
    ActiveMultList.Clear();
    for (const auto& m : list) ActiveMultList.Add(std::make_unique<TPrimaryMult>(*m));
}

// Makes one empty group for each distinct region, compared without regard to case, in the order
// the regions first appear. FillMultGroups adds the members later.
void TMultModel::BuildMultGroups(bool insideFlag)
{
    const TPrimaryMultList& list = insideFlag ? InsideMultList : OutsideMultList;
    const std::string tag = UpperCase(StateTag());
    for (const auto& m : list) {
        const bool known = std::any_of(MultGroupList.begin(), MultGroupList.end(),
                                       [&](const auto& g) { return SameText(g->Name(), m->Region()); });
        if (!known) MultGroupList.push_back(std::make_unique<TMultGroup>(m->Region(), tag));
    }
}

void TMultModel::FillMultGroups(bool insideFlag)
{
    const TPrimaryMultList& list = insideFlag ? InsideMultList : OutsideMultList;
    for (const auto& m : list)
        for (auto& g : MultGroupList)
            if (SameText(g->Name(), m->Region())) {
                // The group keeps a bare pointer into the inside or outside list, so those entries
                // must live as long as the groups do.
                g->AddMember(m.get());
                break;
            }
    static const char* const kCanadianRegions[] = {"Canada", "MR-NB",  "MR-NS",  "MR-PE", "BC-West", "BC-East",
                                                   "BC-Van", "ON-NO",  "ON-SW",  "ON-EA", "ON-CEN"};
    for (const auto& m : ActiveMultList) {
        // A Canadian region must match a whole name of the table, while the US areas below are
        // recognised by a part of the region name. A region in the table is never tested as a US
        // area.
        const bool canadian = std::any_of(std::begin(kCanadianRegions), std::end(kCanadianRegions),
                                          [&](const char* r) { return SameText(m->Region(), r); });
        if (canadian) CanadianMultNames.Add(m->Name());
        else if (Contains(m->Region(), "USArea") || Contains(m->Region(), "US Area") || Contains(m->Region(), "USA-"))
            UsAreaMultNames.Add(m->Name());
    }
    // Members are sorted once, after all of them have been added.
    for (auto& g : MultGroupList) g->SortMembers();
}

void TMultModel::BuildAliasMaps(bool insideFlag)
{
    Sources->BuildOutsideAliasMap(OutsideAliasMap);
    Sources->BuildInsideAliasMap(InsideAliasMap);
    AliasMap.Clear();
    AliasMap.AddStrings(insideFlag ? InsideAliasMap : OutsideAliasMap);
}

// Closes the former contest, loads the definition and then builds lists, groups, aliases, limits
// and accumulator, each step using the ones before. On failure it returns false with the lists
// empty.
bool TMultModel::OpenMultSources(const std::string& definitionPath, bool insideFlag)
{
    CloseMultSources();
    // The settings go back to their defaults before the new sources receive them, so nothing
    // carries over from the former contest.
    Settings = TMultSettings{};
    Sources = std::make_unique<TMultSources>(definitionPath, Settings, &SelectedStateGroups,
                                             [this](const std::string& t) { ShowMessage(t); },
                                             [this](const std::string& t) { Note(t); });
    ReadStateSelection();
    // The checks run in this order and stop at the first failure. The reset then removes whatever
    // had been loaded.
    if (!Sources->LoadDefinition() || !Sources->CheckSourceFilesExist() || !Sources->CheckSourceFilesValid()) {
        ResetLists();
        return false;
    }
    Sources->BuildMultLists(CountyMultList, OutsideMultList, InsideMultList);
    BuildActiveList(insideFlag ? InsideMultList : OutsideMultList);
    for (TPrimaryMultList* list : {&ActiveMultList, &CountyMultList, &OutsideMultList, &InsideMultList})
        list->SortByName();

    BuildMultGroups(insideFlag);
    // Names are compared on their first 20 characters only, without regard to case; groups equal
    // that far keep the order in which they were made.
    std::stable_sort(MultGroupList.begin(), MultGroupList.end(), [](const auto& a, const auto& b) {
        return CompareTextAscii(std::string_view(a->Name()).substr(0, std::min<size_t>(a->Name().size(), 20)),
                                std::string_view(b->Name()).substr(0, std::min<size_t>(b->Name().size(), 20))) < 0;
    });
    FillMultGroups(insideFlag);

    BuildAliasMaps(insideFlag);
    // The extra aliases come after BuildAliasMaps, which clears AliasMap and would otherwise drop
    // them.
    Sources->BuildExtraAliases(AliasMap, OutsideAliasMap, InsideAliasMap);
    Sources->BuildQsoOnlyAliasMap(QsoOnlyAliasMap);
    Sources->BuildQsoOnlyAfterOneAliasMap(QsoOnlyAfterOneAliasMap);

    // The first source that knows the group in either role sets its limit and ends the search: 0
    // for QSO-only, 1 for QSO-only after one. Within one source the QSO-only test comes first.
    // Groups that no source names keep their limit.
    for (auto& g : MultGroupList)
        for (auto& s : Sources->Sources()) {
            if (s->IsQsoOnlyGroup(g->Name())) {
                g->SetLimit(0);
                break;
            }
            if (s->IsQsoOnlyAfterOneGroup(g->Name())) {
                g->SetLimit(1);
                break;
            }
        }

    ListCountyNames(CountyNames);
    // The accumulator receives the settings as values when it is made, so this has to wait until
    // the definition has been loaded.
    MultAccumulator = std::make_unique<TMultAccumulator>(
        *this, CurrentMultType(), Settings.DxCountsAsMult || Settings.EachNonUsVeDxccIsMult, Settings.MaxMultsFromDxcc);
    MultAccumulator->SetInterstateMode(Settings.InterstateCredit);
    return true;
}

void TMultModel::CloseMultSources()
{
    ResetLists();
    // ResetLists does not touch the entry's call and multiplier, so they are cleared here. As
    // OpenMultSources begins with this method, they have to be set after opening.
    EntryCall.clear();
    EntryMult.clear();
}

// ---- lookups ----

std::string TMultModel::GroupNameOfMult(std::string_view name) const
{
    for (const auto& g : MultGroupList)
        if (g->HasMult(name)) return Bounded(g->Name(), 20);
    return "";
}

std::string TMultModel::PrimaryMultNameAt(const TPrimaryMultList& list, int index)
{
    const TPrimaryMult* m = list.At(index);
    return m ? m->Name() : std::string();
}

bool TMultModel::IncrementsSequence(std::string_view countyName) const
{
    const TPrimaryMult* m = CountyMultList.Find(countyName);
    return m && m->IncrementsSequence();
}

int TMultModel::MapIndexOfNameIn(const TStringList& map, std::string_view name) { return MapIndexOfName(map, name); }

std::string TMultModel::InsideAliasValue(std::string_view name) const { return MapValueOf(InsideAliasMap, name); }

// For a text with W1AW the prefix W1 is shortened to W, and that is looked up as an inside alias.
// An empty string means no call, no prefix or no such alias.
std::string TMultModel::InsideAliasOfCallPrefix(std::string_view text) const
{
    std::string prefix;
    if (!PrefixOfCallInExchange(text, prefix)) return "";
    return InsideAliasValue(DropLastChar(prefix));
}

void TMultModel::ListPrimaryMultNames(TStringList& list) const
{
    for (const auto& m : ActiveMultList) list.Add(m->Name());
}

void TMultModel::ListCountyNames(TStringList& list) const
{
    for (const auto& m : CountyMultList) list.Add(m->Name());
}

// Each entry has the form name=long name, with the long name cut to 50 characters. Entries are
// added to whatever the list already holds.
void TMultModel::ListAreaMultNames(TStringList& list) const
{
    for (const auto& g : MultGroupList)
        if (g->AreaFlag())
            for (const TPrimaryMult* m : g->Members()) list.Add(m->Name() + "=" + Bounded(m->Location().LongName, 50));
}

void TMultModel::ListCanadaMultNames(TStringList& list) const
{
    for (const auto& g : MultGroupList)
        if (g->CanadaFlag())
            for (const TPrimaryMult* m : g->Members()) list.Add(m->Name() + "=" + Bounded(m->Location().LongName, 50));
}

// ---- group exports ----

std::vector<const TMultGroup*> TMultModel::VisibleGroups() const
{
    std::vector<const TMultGroup*> groups;
    for (const auto& g : MultGroupList)
        if (MultInsideFlag || g->InStateFlag()) groups.push_back(g.get());
    return groups;
}

int TMultModel::NumMultGroups() const { return static_cast<int>(VisibleGroups().size()); }

std::string TMultModel::MultGroupNameAtIndex(int index) const
{
    const auto groups = VisibleGroups();
    return index >= 0 && index < static_cast<int>(groups.size()) ? groups[index]->Name() : std::string("???");
}

int TMultModel::NumPrimaryMultsThisGroup(int group) const
{
    const auto groups = VisibleGroups();
    return group >= 0 && group < static_cast<int>(groups.size()) ? static_cast<int>(groups[group]->Members().size()) : 0;
}

// Both numbers are checked against their ranges, and name is left untouched when false is
// returned.
bool TMultModel::PrimaryMultNameAtIndexThisGroup(int group, int member, std::string& name) const
{
    const auto groups = VisibleGroups();
    if (group < 0 || group >= static_cast<int>(groups.size())) return false;
    const auto& members = groups[group]->Members();
    if (member < 0 || member >= static_cast<int>(members.size())) return false;
    name = members[member]->Name();
    return true;
}

// The status is read from the active list's copy. A result of 0 also stands for an unknown
// multiplier or a mode other than CW and PH.
uint8_t TMultModel::PrimaryMultStatus(std::string_view name, std::string_view mode) const
{
    const TPrimaryMult* m = ActiveMultList.Find(name);
    if (!m) return 0;
    if (SameText(mode, "CW")) return m->CwBands(-1);
    if (SameText(mode, "PH")) return m->PhBands(-1);
    return 0;
}

bool TMultModel::WriteMultDataToFile(const std::string& path) const
{
    // Without an open contest there is nothing to write, and the file is left as it is.
    return MultAccumulator && MultAccumulator->SaveToFile(path);
}

// Returns 0 when the multiplier is known and -1 when it is not. Since needs is 0 in the second
// case, the return value must be checked to tell it from a multiplier with no needs.
int TMultModel::MultBandNeedsOnMode(std::string_view name, std::string_view mode, uint8_t& needs) const
{
    needs = 0;
    const TPrimaryMult* m = ActiveMultList.Find(name);
    if (!m) return -1;
    needs = m->NeedsOnMode(ModeIndexOfText(mode));
    return 0;
}

}  // namespace cfw

// The planned county sequence's rules and files (see RoutePlanning.h).
#include "contests/vindle/RoutePlanning.h"

#include <algorithm>

#include "contestframework/FwText.h"
#include "contests/vindle/Addpolyregion.h"
#include "contests/vindle/DefinitionFile.h"
#include "contests/vindle/Polyunit.h"
#include "contests/vindle/VindleState.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace vindle {

namespace {

// The key a county name is found by: white space gone, upper case.
std::string NameKey(std::string_view name)
{
    std::string key;
    key.reserve(name.size());
    for (char c : name)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') key += UpCaseAscii(c);
    return key;
}

// Three-way text comparison turned into the strict "less than" that std::sort requires; equal
// names must answer false in both directions.
bool NameBefore(const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; }

void SortUnique(std::vector<std::string>& names)
{
    // The sort has to come first: std::unique drops only neighbouring duplicates, so equal names
    // must already stand side by side.
    std::sort(names.begin(), names.end(), NameBefore);
    names.erase(std::unique(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
                    return SameText(a, b);
                }),
                names.end());
}

}  // namespace

// The lambda captures nothing and looks up State() on each call, so a plan built earlier asks the
// multiplier model that State() holds at the time of the question.
TAdjacencyLister ContestAdjacency()
{
    return [](std::string_view abbreviation, TStringList& names, int tiers) {
        State().Mults.ListAdjacentCounties(abbreviation, names, tiers);
    };
}

// Splits each line at its first "=": "Adair=ADR" gives name "Adair" and abbreviation "ADR". A line
// without "=" is all name with an empty abbreviation. lines_, names_ and abbreviations_ stay
// parallel, and byName_ holds the index common to all three.
TRoutePlan::TRoutePlan(std::vector<std::string> countyNames, TAdjacencyLister adjacency)
    : lines_(std::move(countyNames)), adjacency_(std::move(adjacency))
{
    names_.reserve(lines_.size());
    abbreviations_.reserve(lines_.size());
    for (const auto& line : lines_) {
        const auto eq = line.find('=');
        names_.push_back(line.substr(0, eq));
        abbreviations_.push_back(eq == std::string::npos ? std::string() : line.substr(eq + 1));
        // emplace keeps an existing key, so when two lines reduce to the same key the first in
        // table order is the one IndexOf finds.
        byName_.emplace(NameKey(names_.back()), static_cast<int>(names_.size()) - 1);
    }
    sortedNames_ = names_;
    SortUnique(sortedNames_);
}

// Both sides go through NameKey, so "de kalb" finds "DeKalb"; -1 means the table has no such name.
int TRoutePlan::IndexOf(std::string_view name) const
{
    const auto it = byName_.find(NameKey(name));
    return it == byName_.end() ? -1 : it->second;
}

std::string TRoutePlan::AbbreviationOf(std::string_view name) const
{
    const int i = IndexOf(name);
    return i < 0 ? std::string() : abbreviations_[static_cast<size_t>(i)];
}

std::string TRoutePlan::TableNameOf(std::string_view name) const
{
    const int i = IndexOf(name);
    return i < 0 ? std::string() : names_[static_cast<size_t>(i)];
}

// Works from the county's abbreviation through the adjacency lister, then maps each answer back to
// the table. A county without an abbreviation gets no candidates, even when all counties are
// allowed.
std::vector<std::string> TRoutePlan::ListCandidateCounties(std::string_view county, bool allowNonAdjacent,
                                                           int tiers) const
{
    std::vector<std::string> candidates;
    const std::string abbreviation = AbbreviationOf(county);
    if (abbreviation.empty()) return candidates;
    // The full list needs no lister and includes the county itself.
    if (allowNonAdjacent && tiers == kAllTiers) return sortedNames_;
    {
        TStringList found;
        // Tiers count only when non-adjacent counties are allowed: 3 stays 3, 7 becomes 5, and
        // with allowNonAdjacent false any value becomes 1.
        if (adjacency_) adjacency_(abbreviation, found, allowNonAdjacent ? std::clamp(tiers, 1, 5) : 1);
        candidates.reserve(static_cast<size_t>(found.Count()));
        // The adjacency data may spell a name with its blanks, or keep the ";" that ends a source line;
        // the route keeps the table's spelling.
        for (int i = 0; i < found.Count(); ++i) {
            // The name is tried as given first, since a table name may hold characters the
            // reduction would remove; "Adair;" fails here and is found as "Adair" on the second
            // try. Names unknown both ways are dropped.
            int at = IndexOf(found[i]);
            if (at < 0) at = IndexOf(cfw::KeepLettersAndDots(found[i]));
            if (at >= 0) candidates.push_back(names_[static_cast<size_t>(at)]);
        }
    }
    // Different spellings can resolve to one table name, so duplicates are removed only after the
    // mapping.
    SortUnique(candidates);
    return candidates;
}

// The direction matters: the candidates are those of other, and county is looked for among them.
bool TRoutePlan::IsAdjacentTo(std::string_view county, std::string_view other) const
{
    for (const auto& name : ListCandidateCounties(other, false, 1))
        if (SameText(name, county) || NameKey(name) == NameKey(county)) return true;
    return false;
}

// Stops at the first bad name. For A, B, C it checks that B is a candidate of A, then C of B; the
// first name is checked only against the table.
bool TRoutePlan::ValidateRouteNames(const std::vector<std::string>& names, bool allowNonAdjacent,
                                    std::string& message) const
{
    message.clear();
    if (names.empty()) return false;
    std::string previous;
    for (char c : names.front())
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') previous += c;
    previous = cfw::Bounded(previous, 50);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string name = cfw::KeepLettersAndDots(Trim(names[i]));
        if (name.empty() || IndexOf(name) < 0) {
            message = name + " not a valid county name";
            return false;
        }
        // With non-adjacent counties allowed, previous is neither read nor moved on, and only the
        // table check applies.
        if (!allowNonAdjacent && i > 0) {
            if (!IsAdjacentTo(name, previous)) {
                message = previous + " is not adjacent to " + name;
                return false;
            }
            previous = name;
        }
    }
    return true;
}

// Sorts an upper-cased copy, so the caller's rows keep their order: "Adair", "ADAIR", "Boone"
// count as 2.
int CountUniqueCounties(const std::vector<std::string>& rows)
{
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const auto& row : rows) keys.push_back(UpperCase(row));
    std::sort(keys.begin(), keys.end());
    return static_cast<int>(std::unique(keys.begin(), keys.end()) - keys.begin());
}

// Counts steps between rows, repeated counties included; the empty case is split off because it
// would otherwise give -1.
int CountCountyChanges(const std::vector<std::string>& rows)
{
    return rows.empty() ? 0 : static_cast<int>(rows.size()) - 1;
}

bool WriteRouteFile(const std::string& path, const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& name : names) text += name + "\n";
    return WriteFileAtomic(path, text);
}

// When the file can't be read, names keeps its former content. Blank lines in the middle stay as
// empty names, which ValidateRouteNames then rejects; only those at the end are removed.
bool ReadRouteFile(const std::string& path, std::vector<std::string>& names)
{
    std::vector<std::string> lines;
    if (!ReadFileLines(path, lines)) return false;
    names.clear();
    for (const auto& line : lines) names.push_back(cfw::KeepLettersAndDots(line));
    // A file's last line end leaves no county behind it.
    while (!names.empty() && names.back().empty()) names.pop_back();
    return true;
}

// Both outputs are cleared before plannedRoute is read, so plannedRoute must not be the same
// vector as moduleRoute.
void ApplyPlannedRoute(const std::vector<std::string>& plannedRoute, const TRoutePlan& plan,
                       std::vector<std::string>& moduleRoute, std::vector<TCountyCrossing>& moduleCrossings)
{
    moduleRoute.clear();
    moduleCrossings.clear();
    for (const auto& name : plannedRoute) moduleRoute.push_back(NameKey(name));
    // Three counties give two crossings, numbered 0 and 1. Writing the test as i + 1 < size keeps
    // an empty route from wrapping the unsigned size around.
    for (size_t i = 0; i + 1 < moduleRoute.size(); ++i) {
        const std::string from = UpperCase(cfw::Bounded(plan.AbbreviationOf(moduleRoute[i]), 50));
        const std::string to = UpperCase(cfw::Bounded(plan.AbbreviationOf(moduleRoute[i + 1]), 50));
        moduleCrossings.emplace_back(from + "-" + to, from, to, "", static_cast<int>(i), "", "", "", "");
    }
}

TPolygonSequence WritePolygonSequence(const std::string& folder, const std::string& prefix,
                                      const std::string& polygonDirectory,
                                      const std::vector<std::string>& abbreviations)
{
    TPolygonSequence sequence;
    // File names are appended directly to the folder, hence the trailing delimiter;
    // polygonDirectory is used as given and must already end in one.
    sequence.Folder = IncludeTrailingPathDelimiter(NormalizePath(folder));
    sequence.FolderReady = ClearOrCreateFolder(sequence.Folder, prefix);
    if (!sequence.FolderReady) return sequence;
    const std::string work = sequence.Folder + "TempLatLong.txt";
    for (size_t i = 0; i < abbreviations.size(); ++i) {
        const std::string& abbreviation = abbreviations[i];
        // The number is the place in the route, not the count of files written: if the second of
        // three counties is missing, the files are numbered 1 and 3.
        const std::string target = sequence.Folder + prefix + std::to_string(i + 1) + "_" + abbreviation + ".txt";
        // The work file is reused for each county. The second copy runs only after the first
        // succeeds, so a previous county's outline can't end up under this county's name.
        if (CopyWithoutSeparators(polygonDirectory + abbreviation + "_Poly.txt", work) && CopyFileTo(work, target, false))
            sequence.Files.push_back(target);
        else
            sequence.Missing.push_back(abbreviation);
    }
    return sequence;
}

std::string MissingPolygonsMessage(const std::vector<std::string>& missing)
{
    if (missing.empty()) return "";
    std::string text = "No polygon file was found for these counties, which were left out: ";
    for (size_t i = 0; i < missing.size(); ++i) text += (i ? ", " : "") + missing[i];
    return text;
}

}  // namespace vindle

// Multiplier sources: the multiplier keys of a contest definition, one TMultSource per source file with
// the readers that turn it into primary multipliers and alias lines, and the multiplier groups.
#pragma once

#include "contestframework/MultStatus.h"
#include "platform/core/TStringList.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cfw {

// Messages shown to the user ("Multiplier source file is missing:...") and notes about lines that were
// ignored. Both are plain sinks so that a test can record them.
using TMultMessageSink = std::function<void(const std::string&)>;

// An owning list of primary multipliers with a name index (names compare without regard to case).
class TPrimaryMultList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TPrimaryMult* operator[](int index) const { return items_[index].get(); }
    TPrimaryMult* At(int index) const;  // nullptr out of range
    void Add(std::unique_ptr<TPrimaryMult> mult);
    void Clear();
    // Orders by the first 6 characters of the names, without regard to case (stable).
    void SortByName();
    // Index of the first multiplier of that name; -1 when none.
    int IndexOf(std::string_view name) const;
    bool Has(std::string_view name) const { return IndexOf(name) >= 0; }
    TPrimaryMult* Find(std::string_view name) const { return At(IndexOf(name)); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<TPrimaryMult>> items_;
    mutable std::unordered_map<std::string, int> index_;
    mutable bool indexValid_ = false;
};

enum TMultSourceKind : uint8_t { skEveryStation = 0, skInsideOnly = 1, skOutsideOnly = 2 };

// Intrastate credit mode codes.
enum TIntrastateCredit : uint8_t {
    icNoCredit = 0,
    icSingleAsState = 1,
    icEachCounty = 2,
    icSinglePerRegion = 3,
    icEachCountyPlusSingleState = 4,
};

// Contest-wide multiplier settings of the definition.
struct TMultSettings {
    bool AllDxMapsToDx = false;
    bool AllNonUsVeLogAsDx = false;
    bool EachNonUsVeDxccIsMult = false;
    bool MobilesCountMultsInEachCounty = false;
    bool DxCountsAsMult = true;
    int MaxMultsFromDxcc = 0;
    uint8_t IntrastateCredit = icEachCounty;
    uint8_t InterstateCredit = 0;
    bool MultipleCreditOnCountyLine = false;
    bool StateTagOnLeft = false;
};

class TMultSource {
public:
    TMultSource(std::string path, uint8_t kind, const TStringList* selectedStateGroups);

    void SetMultType(std::string_view text);
    bool IncludesGroup(std::string_view group) const;
    bool ExcludesMult(std::string_view name) const { return excludedMults.IndexOf(name) >= 0; }
    bool MarksMultAsDx(std::string_view name) const { return dxMarkedMults.IndexOf(name) >= 0; }
    bool ExcludesAlias(std::string_view alias) const { return excludedAliases.IndexOf(alias) >= 0; }
    bool IsQsoOnlyGroup(std::string_view group) const { return qsoOnlyGroups.IndexOf(group) >= 0; }
    bool IsQsoOnlyAfterOneGroup(std::string_view group) const { return qsoOnlyAfterOneGroups.IndexOf(group) >= 0; }

    void ReadCountyMults(TPrimaryMultList& countyList, bool incrementsSequence);
    void ReadOutsideMults(TPrimaryMultList& outsideList, bool incrementsSequence);
    void ReadInsideMults(TPrimaryMultList& insideList, bool incrementsSequence);

    void AddOutsideAliases(TStringList& outsideMap);
    void AddInsideAliases(TStringList& insideMap);
    void AddExtraAliases(TStringList& aliasMap, TStringList& outsideMap, TStringList& insideMap) const;
    void AddQsoOnlyAliases(TStringList& qsoOnlyMap);
    void AddQsoOnlyAfterOneAliases(TStringList& qsoOnlyAfterOneMap);

    // One line of the file, classified and (for a header) split once for the several passes of the build.
    struct TSourceLine {
        enum TKind : uint8_t { lkOther, lkHeader, lkAlias, lkAdjacency, lkRadius };
        std::string text;
        TKind kind = lkOther;
        std::string header;  // a header without its white space
        std::string longName, group, name, rawName;
    };
    // The file's lines, read once; nullptr when the file cannot be read.
    const std::vector<TSourceLine>* Lines();

    std::string path;
    uint8_t kind;
    bool countySource = false;
    bool mapToDx = false;
    uint8_t multType = mtNone;
    bool incrementsSequence = false;
    bool excludeStarMults = false;
    TStringList includedGroups;
    TStringList excludedMults;
    TStringList extraAliases;
    TStringList qsoOnlyGroups;
    TStringList qsoOnlyAfterOneGroups;
    TStringList dxMarkedMults;
    TStringList excludedAliases;

private:
    void ReadInto(TPrimaryMultList& list, bool incrementsSequence, bool insideReader);
    void AddGroupAliases(TStringList& map, bool (TMultSource::*isGroup)(std::string_view) const);

    const TStringList* selectedStateGroups_;
    std::vector<TSourceLine> lines_;
    bool linesRead_ = false;
    bool readable_ = false;
};

uint8_t MultTypeOfText(std::string_view text);

class TMultGroup {
public:
    TMultGroup(std::string name, std::string stateTag);

    bool HasMult(std::string_view name) const;
    // Whether this QSO credits the multiplier within the group (the limit of QSO-only groups applies).
    bool CreditMult(std::string_view name, const TMultMessageSink& show);
    void AddMember(TPrimaryMult* mult);
    void SortMembers();

    const std::string& Name() const { return name_; }
    bool AreaFlag() const { return areaFlag_; }
    bool CanadaFlag() const { return canadaFlag_; }
    bool InStateFlag() const { return inStateFlag_; }
    const std::vector<TPrimaryMult*>& Members() const { return members_; }
    int Limit() const { return limit_; }
    void SetLimit(int limit) { limit_ = limit; }
    const TStringList& Credited() const { return credited_; }
    void ClearCredited() { credited_.Clear(); }

private:
    std::string name_;
    std::string stateTag_;
    bool areaFlag_;
    bool canadaFlag_;
    bool inStateFlag_;
    std::vector<TPrimaryMult*> members_;
    std::unordered_set<std::string> memberKeys_;
    int limit_ = -1;
    TStringList credited_;
};

class TMultSources {
public:
    TMultSources(const std::string& definitionPath, TMultSettings& settings, const TStringList* selectedStateGroups,
                 TMultMessageSink show, TMultMessageSink note);

    bool LoadDefinition();
    bool CheckSourceFilesExist();
    bool CheckSourceFilesValid();
    void BuildMultLists(TPrimaryMultList& countyList, TPrimaryMultList& outsideList, TPrimaryMultList& insideList);
    // One pass of an alias-map builder over every source, in definition order.
    void BuildOutsideAliasMap(TStringList& outsideMap);
    void BuildInsideAliasMap(TStringList& insideMap);
    void BuildExtraAliases(TStringList& aliasMap, TStringList& outsideMap, TStringList& insideMap);
    void BuildQsoOnlyAliasMap(TStringList& qsoOnlyMap);
    void BuildQsoOnlyAfterOneAliasMap(TStringList& qsoOnlyAfterOneMap);

    uint8_t GetMultType() const { return sources_.empty() ? static_cast<uint8_t>(mtNone) : sources_.front()->multType; }
    const std::string& GetStateAbbreviation() const { return stateTag_; }
    bool AllowsMultipleCreditOnCountyLine() const { return settings_.MultipleCreditOnCountyLine; }
    const std::string& BaseFolder() const { return baseFolder_; }
    const TStringList& SourcePaths() const { return sourcePaths_; }
    const std::vector<std::unique_ptr<TMultSource>>& Sources() const { return sources_; }

private:
    std::string definitionPath_;
    std::string baseFolder_;
    TStringList sourcePaths_;
    std::vector<std::unique_ptr<TMultSource>> sources_;
    std::string stateTag_;
    TMultSettings& settings_;
    const TStringList* selectedStateGroups_;
    TMultMessageSink show_;
    TMultMessageSink note_;
};

// Folder that holds the definition file's folder, with a trailing separator.
std::string BaseFolderOfDefinition(std::string_view definitionPath);
// STATE_ABBREVIATION followed by "-" while it fits in three characters.
std::string StateTagOfAbbreviation(std::string_view abbreviation);
// True when some valid header line is in the file.
bool IsValidMultSourceFile(const std::string& path);

}  // namespace cfw

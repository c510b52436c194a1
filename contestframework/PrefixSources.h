// Prefix sources: country lists in the layout of the multiplier source files, read into primary
// prefixes with their continents and a map from every call prefix to its primary prefix, so that the
// continent of a call is found by its longest known prefix.
#pragma once

#include "contestframework/MultSources.h"
#include "platform/core/TStringList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cfw {

class TPrimaryPrefix {
public:
    // From a header line (white space may still be in it).
    explicit TPrimaryPrefix(std::string_view headerLine);
    std::string GetName() const { return name_; }
    int Continent() const { return continent_; }

private:
    std::string name_;
    int continent_ = 0;
};

// The map from every call prefix to its primary prefix: lines "PREFIX=PRIMARY" in case-blind order, a
// line equal to one added before it (case-blind) left out, as a sorted text list with ignored duplicates
// holds them. A country file gives thousands of lines that stay for the whole contest, so they lie in
// one text with the start of each line: a few bytes a line instead of a string and a list item each.
class TPrefixMap {
public:
    // Lines are added in any order; Finish sorts them and drops the repeats, before any reading.
    void Add(std::string_view line);
    void Finish();
    void Clear();

    int Count() const { return static_cast<int>(starts_.size()); }
    std::string_view Line(int i) const;
    std::string operator[](int i) const { return std::string(Line(i)); }
    // The first line "NAME=..." (case-blind), or -1.
    int IndexOfName(std::string_view name) const;

private:
    std::string text_;
    std::vector<uint32_t> starts_;                       // line i runs to the next line's start
    std::vector<std::pair<uint32_t, uint32_t>> added_;   // start and length of each line added
};

int MapIndexOfName(const TPrefixMap& map, std::string_view name);

struct TPrefixSource {
    std::string path;
};

class TPrefixSources {
public:
    TPrefixSources(const std::string& definitionPath, TMultMessageSink show);

    bool LoadDefinition();
    bool CheckSourceFilesExist();
    bool CheckSourceFilesValid();
    void ReadPrimaryPrefixes(std::vector<std::unique_ptr<TPrimaryPrefix>>& list);
    // keepOverridden: an entry written with cty.dat's override marks ("KH6(31)[61]", "=W1AW<..>") enters
    // the map without them; otherwise such an entry is no alias.
    void ReadPrefixAliases(TPrefixMap& prefixMap, bool keepOverridden = false, bool onlyLeadingEqualsRefuses = false);
    const TStringList& SourcePaths() const { return sourcePaths_; }

private:
    std::string definitionPath_;
    std::string baseFolder_;
    TStringList sourcePaths_;
    std::vector<TPrefixSource> sources_;
    TMultMessageSink show_;
};

// The prefix lists of an open contest.
class TPrefixModel {
public:
    void SetMessageSink(TMultMessageSink show) { show_ = std::move(show); }
    // Entries with override marks are kept, without the marks (see TPrefixSources::ReadPrefixAliases).
    void SetKeepOverriddenEntries(bool keep) { keepOverridden_ = keep; }
    // An alias line is refused only when it begins with "=" (else any "=" after a word refuses it).
    void SetOnlyLeadingEqualsRefusesAlias(bool only) { onlyLeadingEquals_ = only; }

    // False (with one message per bad file) when the definition or a prefix source file is missing or invalid.
    bool OpenPrefixSources(const std::string& definitionPath);
    void FreePrefixSources();
    bool IsOpen() const { return sources_ != nullptr; }

    int PrimaryPrefixIndex(std::string_view name) const;
    // Continent code (1 NA .. 6 OC) of the call by its longest prefix in the map; 0 when unknown.
    int ContinentOfCall(std::string_view text) const;
    // The same for a prefix key already made from a call: the key, then shorter and shorter.
    int ContinentOfPrefix(std::string prefix) const;

    std::vector<std::unique_ptr<TPrimaryPrefix>> PrimaryPrefixList;
    TPrefixMap PrefixMap;

private:
    void ShowMessage(const std::string& text) const;

    std::unique_ptr<TPrefixSources> sources_;
    std::unordered_map<std::string, int> primaryIndex_;
    TMultMessageSink show_;
    bool keepOverridden_ = false;
    bool onlyLeadingEquals_ = false;
};

// The entries of an alias line with cty.dat's override marks ((), [], {}, <>, ~~) and a leading "=" dropped.
std::vector<std::string> AliasEntriesWithoutOverrides(std::string_view line);

}  // namespace cfw

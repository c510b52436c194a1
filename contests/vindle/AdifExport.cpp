// The party's ADIF export (see AdifExport.h).
#include "contests/vindle/AdifExport.h"

#include <memory>

#include "contestframework/FwText.h"
#include "contestframework/MultMaps.h"
#include "contests/vindle/ExportSupport.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/TextUtil.h"

namespace vindle {

namespace {

// A missing list counts as one without the name.
bool Listed(const TStringList* list, const std::string& name)
{
    return list != nullptr && cfw::MapIndexOfName(*list, name) >= 0;
}

// The county's ADIF spelling: the expansion file's, else the county list's full name.
std::string CountyValue(const std::string& v, const TAdifCounties& c, const TStringList& expansions)
{
    const int i = c.AbbrevToFull ? cfw::MapIndexOfName(*c.AbbrevToFull, v) : -1;
    // A value that is not in the list, or any value when there is no list, comes back unchanged.
    if (i < 0) return v;
    std::string full = cfw::ValuePart((*c.AbbrevToFull)[i]);
    // A name that the expansion file lacks, or gives only blanks for, keeps its own spelling;
    // either result is bounded to 50.
    auto expand = [&expansions](const std::string& name) {
        const std::string value = Trim(expansions.Values(name));
        return cfw::Bounded(value.empty() ? name : value, 50);
    };
    // A short abbreviation carries no state of its own, so the party's state goes in front. The
    // return also guarantees at least five characters for the substr calls below.
    if (v.size() <= 4) return c.State + "," + expand(full);
    // A fixed answer that must come before the general rule; the expansion file is not consulted
    // for it.
    if (c.MultiState && SameText(v, "AZLAPAZ")) return "AZ,LAPAZ";
    // With several states the state leads the abbreviation, otherwise it ends it: "AZPIMA" and
    // "PIMAAZ" both give "AZ". A full name "PimaAZ" then loses its last two letters, and the
    // result is "AZ,Pima" unless the expansion file respells it.
    const std::string state = c.MultiState ? v.substr(0, 2) : v.substr(v.size() - 2);
    if (full.size() >= 2 && SameText(full.substr(full.size() - 2), state)) full.resize(full.size() - 2);
    return state + "," + expand(full);
}

bool IsLocationTag(std::string_view tag)
{
    for (const char* name : {"CNTY", "MY_CNTY", "STATE", "MY_STATE"})
        if (SameText(tag, name)) return true;
    return false;
}

}  // namespace

// The hook keeps a reference to counties, which must outlive it. The expansion list is shared, so
// copies of the hook use the one that was loaded.
cfw::TAdifValueHook CountyHook(const TAdifCounties& counties)
{
    // The expansion file is read once for the whole export.
    auto expansions = std::make_shared<TStringList>();
    if (!counties.ExpandFile.empty()) expansions->LoadFromFile(counties.ExpandFile);
    return [&counties, expansions](std::string_view tag, std::string_view value) -> std::optional<cfw::TAdifField> {
        if (!IsLocationTag(tag)) return std::nullopt;
        // Only the "MY_" prefix of the tag matters from here on; the value decides between county
        // and state. A listed county under "MY_STATE" goes out as "MY_CNTY".
        const bool own = StartsTextAscii("MY_", std::string(tag));
        const std::string v = Trim(value);
        // Counties are tried before state codes, so an abbreviation that is both counts as a
        // county.
        if (Listed(counties.AbbrevToFull, v))
            return cfw::TAdifField{own ? "MY_CNTY" : "CNTY", CountyValue(v, counties, *expansions)};
        if (cfw::IsAdifStateCode(v)) return cfw::TAdifField{own ? "MY_STATE" : "STATE", v};
        // The party's lists name every station outside the USA and Canada "DX": no subdivision at all.
        if (SameText(v, "DX")) return cfw::TAdifField{};
        return cfw::TAdifField{std::string(tag), v};
    };
}

// Builds a new hook, and so reads the expansion file, at each call; WriteAdifFile uses a single
// hook for the whole log.
std::string AdifFieldValue(std::string_view tag, std::string_view value, const TAdifCounties& counties)
{
    return cfw::AdifFieldValue(tag, value, CountyHook(counties));
}

std::string FormatAdifField(std::string_view tag, std::string_view value, const TAdifCounties& counties,
                            size_t capacity)
{
    return cfw::FormatAdifField(tag, value, CountyHook(counties), capacity);
}

bool WriteAdifFile(const std::string& logFile, const std::string& outFile, const std::vector<cfw::TADIFTag>& tags,
                   const TAdifCounties& counties)
{
    return cfw::WriteAdifFile(logFile, outFile, tags, CountyHook(counties));
}

// The hook refers to the local counties, which in turn points into the contest's state, so both
// must remain in place while the framework's export runs.
void ProcessAdifExport()
{
    const TVindleState& s = State();
    TAdifCounties counties;
    counties.AbbrevToFull = &s.Mults.SortedCountyAbbrevToFullMap;
    counties.State = s.Mults.StateAbbreviation();
    counties.MultiState = s.Kind.SeveralStatesCounties;
    counties.ExpandFile = s.Def.CtyNameExpandFile;
    cfw::ProcessAdifExport(s.LogFile, s.AdifTags.AdifTagList(), CountyHook(counties));
}

}  // namespace vindle

using namespace vindle;

void DLLSUPPORTSADIF(uint8_t* yes) { PutFlag(yes, true); }

void PROCESSADIFEXPORT(void) { ProcessAdifExport(); }

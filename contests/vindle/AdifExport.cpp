// The party's ADIF export (see AdifExport.h).
#include "contests/vindle/AdifExport.h"

#include "contestframework/FwText.h"
#include "contestframework/MultMaps.h"
#include "contests/vindle/ExportSupport.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/TextUtil.h"

namespace vindle {

namespace {

std::string CountyValue(std::string_view value, const TAdifCounties& c)
{
    const std::string v = Trim(value);
    const int i = c.AbbrevToFull ? cfw::MapIndexOfName(*c.AbbrevToFull, v) : -1;
    if (i < 0) return v;
    std::string full = cfw::ValuePart((*c.AbbrevToFull)[i]);
    auto expand = [&c](const std::string& name) { return cfw::LookupValueInFile(c.ExpandFile, name, 50); };
    if (v.size() <= 4) return c.State + "," + expand(full);
    if (c.MultiState && SameText(v, "AZLAPAZ")) return "AZ,LAPAZ";
    const std::string state = c.MultiState ? v.substr(0, 2) : v.substr(v.size() - 2);
    if (full.size() >= 2 && SameText(full.substr(full.size() - 2), state)) full.resize(full.size() - 2);
    return state + "," + expand(full);
}

}  // namespace

cfw::TAdifValueHook CountyHook(const TAdifCounties& counties)
{
    return [&counties](std::string_view tag, std::string_view value) -> std::optional<std::string> {
        if (!SameText(tag, "CNTY")) return std::nullopt;
        return CountyValue(value, counties);
    };
}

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

void ProcessAdifExport()
{
    const TVindleState& s = State();
    TAdifCounties counties;
    counties.AbbrevToFull = &s.Mults.SortedCountyAbbrevToFullMap;
    counties.State = s.Mults.StateAbbreviation();
    counties.MultiState = SameText(s.ContestShortName, "7QP-QSO-PARTY") || SameText(s.ContestShortName, "USCounties-QSO-PARTY");
    counties.ExpandFile = s.Def.CtyNameExpandFile;
    cfw::ProcessAdifExport(s.LogFile, s.AdifTags.AdifTagList(), CountyHook(counties));
}

}  // namespace vindle

using namespace vindle;

void DLLSUPPORTSADIF(uint8_t* yes) { PutFlag(yes, true); }

void PROCESSADIFEXPORT(void) { ProcessAdifExport(); }

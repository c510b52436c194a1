// The party's ADIF export: the framework's export with the county field written as ADIF wants it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contestframework/AdifExport.h"
#include "platform/core/TStringList.h"

namespace vindle {

using cfw::TfmAdifExport;

// What the location fields need besides their values.
struct TAdifCounties {
    const TStringList* AbbrevToFull = nullptr;  // sorted "abbreviation=full name" lines
    std::string State;                          // the party's state abbreviation
    bool MultiState = false;
    std::string ExpandFile;  // KEY=VALUE lines: full name -> the spelling wanted
};

// The framework's conversions with the locations of the party. A sent or received QTH is a county of
// the party ("CNTY", "MY_CNTY": "state,county") or a state or province ("STATE", "MY_STATE"), whatever
// the tag file names its item; "DX" is neither and is left out, any other value keeps its tag.
cfw::TAdifValueHook CountyHook(const TAdifCounties& counties);
std::string AdifFieldValue(std::string_view tag, std::string_view value, const TAdifCounties& counties);
std::string FormatAdifField(std::string_view tag, std::string_view value, const TAdifCounties& counties,
                            size_t capacity = 50);
bool WriteAdifFile(const std::string& logFile, const std::string& outFile, const std::vector<cfw::TADIFTag>& tags,
                   const TAdifCounties& counties);

// The export of the open contest: the dialog, then the file.
void ProcessAdifExport();

}  // namespace vindle

// ADIF tags of a contest: the tag file that maps full log items to ADIF field names, and the list of
// tags a module builds when its contest is opened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TStringList.h"

namespace cfw {

class TExchangeTypeRoutines;

constexpr const char* kAdifTagFileName = "TovraAdifTags.txt";

class TADIFTag {
public:
    // The name is the item's value in the tag file lines (first 20 characters; "" without a line).
    TADIFTag(std::string_view logItemName, const TStringList& tagFileLines);
    TADIFTag(std::string_view adifName, bool newLineAfter, bool endsRecord);

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name);
    bool NewLineAfter() const { return newLineAfter_; }
    void SetNewLineAfter(bool on) { newLineAfter_ = on; }
    bool EndsRecord() const { return endsRecord_; }
    void SetEndsRecord(bool on) { endsRecord_ = on; }

private:
    std::string name_;
    bool newLineAfter_ = false;
    bool endsRecord_ = false;
};

// AdifTagFileLines and AdifTagList of an open contest.
class TAdifTagSet {
public:
    // Reads the tag file whole (missing file: no lines) and builds the ten tags of full log items
    // 2..11; the last ends the record and is "CNTY" for a station outside the state or the
    // "USCounties-QSO-PARTY" contest.
    void Build(const std::string& tagFilePath, const TExchangeTypeRoutines& routines, bool insideState,
               std::string_view contestShortName);
    void Clear();
    const TStringList& AdifTagFileLines() const { return lines_; }
    const std::vector<TADIFTag>& AdifTagList() const { return tags_; }

private:
    TStringList lines_;
    std::vector<TADIFTag> tags_;
};

}  // namespace cfw

// The summary sheet's plain parts: the template filler `TFormatString` and the log counters that the
// summary item writers call (worked areas, activated counties, multi-county stations, special station
// credits, received QTHs, hours on the air).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/DateTime.h"

namespace tallet {

// The lines of a text file without their line ends (CR LF or LF); false when it cannot be read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);
// Upper-cased copy (ASCII), for names and abbreviations that compare without case.
std::string UpperKey(std::string_view text);

// The summary data as keys: each key once with the value of its last line; names without case.
class TSummaryKeys {
public:
    void Clear() { values_.clear(); }
    void AddLine(std::string_view line);
    bool LoadFile(const std::string& path);
    // The value of a key; "" when the key is missing.
    const std::string& Value(std::string_view key) const;
    bool Has(std::string_view key) const;
    size_t Count() const { return values_.size(); }

private:
    std::unordered_map<std::string, std::string> values_;
};

// Fills the template's marked lines ("<KEY1,KEY2>text ^___ more ^") with the summary data's values.
class TFormatString {
public:
    explicit TFormatString(const std::string& summaryDataPath);
    void Reload(const std::string& summaryDataPath);
    // Stores one template line as read (its line end included) and prepares the underline.
    void SetLine(std::string_view templateLine);
    void Fill();
    const std::string& FilledLine() const { return filled_; }
    const std::string& Underline() const { return underline_; }
    const TSummaryKeys& Keys() const { return keys_; }

private:
    TSummaryKeys keys_;
    std::string line_, filled_, underline_;
};

// One county and the QSOs made from it.
struct TCountyQso {
    std::string Abbrev;
    int Count = 1;
};

// A station worked in the state's counties and the counties it was worked in.
struct TVindleMobile {
    std::string Call;
    std::vector<std::string> Counties;  // sorted, upper case, no duplicates
    void AddCounty(std::string_view abbrev);
};

// The fields of a "QSO:" line after "QSO", split at blanks (and ":" when colons is set); empty when the
// line holds no "QSO:".
std::vector<std::string_view> QsoFields(std::string_view line, bool colons);

int ListWorkedCounties(const std::string& log, const std::vector<std::string>& areaLines,
                       std::vector<std::string>& out);
int ListWorkedProvinces(const std::string& log, const std::vector<std::string>& areaLines,
                        std::vector<std::string>& out);
int ListWorkedStates(const std::string& log, const std::vector<std::string>& areaLines,
                     std::vector<std::string>& out);
int CountActivatedCounties(const std::string& log, int threshold, const std::vector<std::string>& areaLines,
                           std::vector<std::string>& out);
int CountMultiCountyStations(const std::string& log, int threshold, const std::vector<std::string>& areaLines);
int CountSpecialStationCredits(const std::string& log, std::string_view specialCall, std::string_view rule);
void FindSpecialStationModes(const std::string& log, std::string_view specialCall, int& cw, int& phone);
int CountListedQth(const std::string& log, const std::vector<std::string>& values);
int ListUnlistedQth(const std::string& log, const std::vector<std::string>& known, std::vector<std::string>& out);
void ReadSummaryAbbreviations(const std::string& summaryDataPath, std::vector<std::string>& out);
float OperatingHours(const std::string& log);
std::optional<TDateTime> QsoLineTime(std::string_view line);

}  // namespace tallet

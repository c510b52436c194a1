// The Field Day dupe sheet as data: per band and mode, every station of a log once, in alphabetical
// order, and the sheet printed to a text file one section per mode.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace caldor {

// A band of the contest's band list, with its edges.
struct TDupeBand {
    std::string Name;
    int LowKhz = 0;
    int HighKhz = 0;
};

inline constexpr const char* kAllBands = "All Bands";
inline constexpr const char* kAllModes = "All Modes";
// The mode list of the dialog after "All Modes".
inline const std::vector<std::string> kDupeModes = {"CW", "Digital", "Phone"};

// "-CW", "-DG" or "-PH" of a mode of the list; "" for any other text.
std::string DupeModeSuffix(std::string_view mode);
// The column keys of a choice of band ("All Bands" or a band name) and mode ("All Modes" or a mode of
// the list): band by band in list order, within a band mode by mode. The band name is kept whole.
std::vector<std::string> DupeColumnKeys(const std::vector<TDupeBand>& bands, std::string_view band,
                                        std::string_view mode);

// The columns of a log's first "QSO:" line, from 0; -1 where not found.
struct TLogColumns {
    int Frequency = -1;
    int Mode = -1;
    int Call = -1;
    bool Valid() const { return Mode >= 0 && Call >= 0 && Frequency >= 0; }
};
// The mode column is the last word "CW", "PH", "DG" or "RY" (any case), the frequency the word before
// it; the call column is the last word of call-sign shape, when the line holds two such words (the
// first is the station's own call).
TLogColumns FindLogColumns(std::string_view qsoLine);

// The band of the list whose edges hold the frequency (whole kHz); nullptr for none.
const TDupeBand* BandOfKhz(const std::vector<TDupeBand>& bands, long long khz);
// A log line's column key: its band, "-" and its mode's suffix ("RY" and "DG" lines are digital);
// "" when the band or the mode is none of the sheet's.
std::string LineKey(const std::vector<TDupeBand>& bands, std::string_view frequency, std::string_view mode);

class TDupeSheet {
public:
    explicit TDupeSheet(std::vector<std::string> keys);

    const std::vector<std::string>& Keys() const { return keys_; }
    // A column's calls, sorted, without repeats.
    const std::set<std::string>& Calls(size_t column) const { return calls_[column]; }
    // The rows of the sheet: as many as the longest column.
    size_t RowCount() const;
    // Files a call (its first 11 characters) under the column of the key; false when no column has it.
    bool Add(std::string_view key, std::string_view call);
    // Each column's calls in order, a blank cell " " beyond a column's end.
    std::vector<std::vector<std::string>> Cells() const;

private:
    std::vector<std::string> keys_;
    std::vector<std::set<std::string>> calls_;
    std::unordered_map<std::string, size_t> columnOfKey_;  // upper-case key
};

// Reads the log into the sheet: every "QSO:" line by the columns of the first. False (the sheet left
// empty) when the file cannot be read or its columns are not found.
bool FillDupeSheet(const std::string& logFile, const std::vector<TDupeBand>& bands, TDupeSheet& sheet);

// The printed sheet: for "CW", "DG" and "PH" in turn the title lines, the header of that mode's columns
// and the rows that hold a call of the mode, in fields of 10 characters.
std::vector<std::string> PrintedDupeSheet(const TDupeSheet& sheet);

}  // namespace caldor

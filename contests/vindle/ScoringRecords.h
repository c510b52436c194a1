// Records of the stations worked, the counties operated from and the exchange categories, as far as
// logging, the log-view reader and the serial numbers need them.
#pragma once

#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "platform/core/TStringList.h"

namespace vindle {

// One station worked; the call is the key (compared without case).
struct TStationStat {
    TStationStat(std::string_view call, bool sequence);
    // Counts one QSO on the mode code (0 CW, 1 PH, 2 RY) and notes the county when not empty.
    void AddQso(int modeCode, std::string_view county, int countyLimit);
    int QsoCount() const { return Cw + Ph + Ry; }

    std::string Call;  // 26
    int Ph = 0, Cw = 0, Ry = 0;
    TStringList Counties;  // sorted, each once
    bool Sequence = false;
    bool MultiCounty = false;
};

// One county the station operated from; the abbreviation is the key.
struct TCountyStat {
    std::string Name;          // 50
    std::string Abbreviation;  // 6
    int QsoCount = 0;
};

// One category of a "CALL+CAT+QTH" exchange: "name,alias+alias,cw,ph,ry".
struct TCategory {
    explicit TCategory(std::string_view value);
    bool HasAlias(std::string_view word) const;
    void Count(int modeCode);
    void ClearCounts() { Counts[0] = Counts[1] = Counts[2] = 0; }

    std::string Name;  // 10
    std::vector<std::string> Aliases;
    int Points[3] = {3, 1, 3};
    int Counts[3] = {0, 0, 0};
};

// The stations worked, with an index by call so that a look-up does not grow with the log.
class TStationStatList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TStationStat& operator[](int i) { return items_[static_cast<size_t>(i)]; }
    const TStationStat& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
    // Index of the station of that call (compared without case); -1 when none.
    int Find(std::string_view call) const;
    TStationStat& Add(std::string_view call, bool sequence);
    void Clear();

private:
    std::vector<TStationStat> items_;
    std::unordered_map<std::string, int> index_;
};
int FindCounty(const std::vector<TCountyStat>& list, std::string_view abbreviation);

}  // namespace vindle

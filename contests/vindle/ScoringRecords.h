// Records of the stations worked, the counties operated from and the exchange categories, as far as
// logging, the log-view reader and the serial numbers need them.
#pragma once

#include <string>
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

    std::string Name;  // 10
    std::vector<std::string> Aliases;
    int Points[3] = {3, 1, 3};
    int Counts[3] = {0, 0, 0};
};

int FindStation(const std::vector<TStationStat>& list, std::string_view call);
int FindCounty(const std::vector<TCountyStat>& list, std::string_view abbreviation);

}  // namespace vindle

// Records behind a contest's bonus rules (special stations, club stations, bonus counties, per-QSO
// bonus counties) with their need and bonus texts, and one QSO of the county statistics.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TStringList.h"

namespace cfw {

class TBonusStation {
public:
    // The seven numbers are decimal texts (leading digits read, else 0).
    TBonusStation(std::string_view call, std::string_view cwPoints, std::string_view phPoints,
                  std::string_view ryPoints, std::string_view cwMax, std::string_view phMax, std::string_view ryMax,
                  std::string_view totalMax);

    const std::string& Call() const { return call_; }
    void CountQso(std::string_view call, std::string_view mode);
    void ClearCounts();
    bool HasQsos() const;
    int Count(int modeCode) const { return count_[modeCode]; }
    int GetBonus() const;
    bool IsMaxed() const { return GetBonus() >= totalMax_; }
    void AddNeedTexts(std::vector<std::string>& list) const;
    void AddEarnedTexts(std::vector<std::string>& list) const;

private:
    std::string call_;
    int count_[3] = {0, 0, 0};
    int points_[3] = {0, 0, 0};
    int max_[3] = {0, 0, 0};
    int totalMax_ = 0;
};

class TClubStationBonus {
public:
    // "call,club,points": the call only when all three are present; points only for the club "ARRL".
    explicit TClubStationBonus(std::string_view value);
    const std::string& Call() const { return call_; }
    void CountQso(std::string_view call);
    void ClearCount() { count_ = 0; }
    int Count() const { return count_; }
    int GetPoints() const { return points_; }
    int GetBonus() const { return count_ * points_; }
    std::string GetText(int n) const;

private:
    std::string call_;
    int count_ = 0;
    int points_ = 0;
};

class TBonusCounty {
public:
    // Points and maximum as decimal texts; a negative maximum means no limit.
    TBonusCounty(std::string_view fullName, std::string_view points, std::string_view maximum);
    // The abbreviation is the full name's value in the map of full names to abbreviations.
    void SetAbbreviation(const TStringList& countyNameMap);
    const std::string& FullName() const { return fullName_; }
    const std::string& Abbreviation() const { return abbreviation_; }
    void CountQso(std::string_view abbreviation);
    void ClearCount() { count_ = 0; }
    int Count() const { return count_; }
    int GetPoints() const { return points_; }
    int GetBonus() const;
    std::string GetText(int n) const;

private:
    std::string fullName_;
    std::string abbreviation_;
    int count_ = 0;
    int points_ = 0;
    int maximum_ = 0;
};

class TPerQsoBonusCounty {
public:
    // "county,cw,ph,ry": all four must be present, else the record stays empty.
    explicit TPerQsoBonusCounty(std::string_view value);
    const std::string& County() const { return county_; }
    void CountQso(std::string_view county, std::string_view mode);
    void ClearCounts();
    int Count(int modeCode) const { return count_[modeCode]; }
    int GetBonus() const;
    std::string GetText(int n) const;

private:
    std::string county_;
    int points_[3] = {0, 0, 0};
    int count_[3] = {0, 0, 0};
};

class TMultQso {
public:
    TMultQso(std::string_view call, std::string_view date, std::string_view time, std::string_view location);
    std::string GetCall() const { return call_; }
    const std::string& Date() const { return date_; }
    const std::string& Time() const { return time_; }
    const std::string& Location() const { return location_; }

private:
    std::string call_, date_, time_, location_;
};

std::string FormatMultQso(const TMultQso& record, int n);

}  // namespace cfw

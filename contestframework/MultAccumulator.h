// The multipliers a log has credited, in the form the contest's mult type counts (per test, band, mode
// or band and mode), with the contest's DX limit, its in-state credit rule and the worked states.
#pragma once

#include "platform/core/TStringList.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cfw {

class TMultModel;

class TMultAccumulator {
public:
    TMultAccumulator(const TMultModel& model, uint8_t multType, bool dxCounts, int maximumDx);

    void SetInterstateMode(uint8_t code) { interstateMode_ = code; }
    // Notes one QSO's multiplier; a multiplier the active list does not hold is ignored.
    void Add(std::string_view mult, std::string_view band, std::string_view mode);
    int Count() const;
    int CountOnMode(std::string_view mode) const;
    void Clear();
    bool HasMult(std::string_view mult) const;
    void NoteUsCall(std::string_view text);
    void NoteInStateCounty(std::string_view text);
    bool SaveToFile(const std::string& path) const;
    int StatesCount() const { return states_.Count(); }

    const TStringList& Credited() const { return credited_; }
    const TStringList& DxCredited() const { return dxCredited_; }
    const TStringList& States() const { return states_; }
    bool UsCallLogged() const { return usCallLogged_; }
    bool InStateCountyLogged() const { return inStateCountyLogged_; }

private:
    std::string EntryOf(std::string_view mult, std::string_view band, std::string_view mode) const;

    const TMultModel& model_;
    TStringList credited_;
    TStringList dxCredited_;
    TStringList states_;
    uint8_t multType_;
    bool dxCounts_;
    int maximumDx_;
    uint8_t interstateMode_ = 0;
    bool usCallLogged_ = false;
    bool inStateCountyLogged_ = false;
};

}  // namespace cfw

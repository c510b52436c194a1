// Spot records ("SPOT:" lines) of the spot source module, the spot built from one, and the spots of one
// band with their sort order and display filter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

namespace harkline {

enum TSpotSourceKind { skLocal = 1, skRemote = 2 };

struct TSpot {
    std::string DXCall;
    std::string Spotter;
    std::string Mode;
    int Frequency = 0;  // hertz
    TDateTime SpotTime = 0;
    int DXContinent = 0;
    int SpotterContinent = 0;
    int Source = skRemote;
};

// The continent number (1 NA .. 6 OC, 0 unknown) of a call.
using TContinentOf = std::function<int(const std::string& call)>;

// The frequency in hertz of a record: its third field when that is digits only, else 0.
int RecordFrequency(std::string_view record);
// A live record "SPOT:Remote,spotter,hertz,mode,DX call,hhnn" (fields kept in place, a skimmer's "-#"
// cut from the spotter); the defaults when it holds no "SPOT:".
TSpot SpotOfLiveRecord(std::string_view record, TDateTime now);
// The same record with the spot's time given (the spotter kept whole, the frequency's leading digits).
TSpot SpotOfTimeStampedRecord(std::string_view record, TDateTime time);
// "SPOT:Remote,W1AW,14030000,CW,G4FOC,12/16/2026 1234Z".
std::string FileFormOf(const TSpot& spot);
// The time of a file-form line; 0 for a line without "SPOT:" or without a readable date and time.
TDateTime FileLineTime(std::string_view line);
// The live record of a file-form line ("...,G4FOC,1234Z"); "" for a line without "SPOT:".
std::string LiveRecordOfFileLine(std::string_view line);

// The UTC clock with the seconds dropped: the "now" of spot ages and times.
TDateTime UtcNowToMinute();
// Whole minutes since the spot, rounded.
int SpotAgeMinutes(const TSpot& spot, TDateTime now);

struct TSpotFilter {
    int MaxAgeMinutes = 60;
    int WindowLowKHz = 0, WindowHighKHz = 0;
    int DXContinent = 0, SpotterContinent = 0;  // 0 any
    int Source = 0;                              // 0 any, 1 local, 2 remote
    int Band = 0;                                // 0 any, 1 (160 m) .. 8 (2 m)
    int Mode = 0;                                // 0 any, 1 CW, 2 sideband
};

class TSpotBand {
public:
    static constexpr int kMaxSpots = 30;

    TSpotBand(std::string name, int lowKHz, int highKHz);

    const std::string& Name() const { return name_; }
    int LowKHz() const { return lowKHz_; }
    int HighKHz() const { return highKHz_; }
    bool Holds(int64_t hz) const { return hz >= int64_t{lowKHz_} * 1000 && hz <= int64_t{highKHz_} * 1000; }

    // Makes room when the band is full, then adds the spot or refreshes the held spot of its DX call
    // with a later report. False when the frequency lies outside the band or the report is not newer.
    bool File(TSpot spot, const TContinentOf& continentOf, TDateTime now);

    void SetSortMethod(int method, TDateTime now);
    void SetFilter(int maxAgeMinutes, int highKHz, int lowKHz, std::string_view dxContinent,
                   std::string_view spotterContinent, std::string_view source, std::string_view band,
                   std::string_view mode);
    const TSpotFilter& Filter() const { return filter_; }

    int Count() const { return static_cast<int>(spots_.size()); }
    const TSpot* At(int index) const;
    bool Passes(const TSpot& spot, TDateTime now) const;
    // "G4FOC:14030000:CW:W1AW:5" when the spot passes the filter, else "".
    std::string DisplayTextAt(int index, TDateTime now) const;
    std::string RecordAt(int index) const;
    const TStringList& Calls() const { return calls_; }

private:
    void MakeRoom(TDateTime now);
    void Sort(TDateTime now);

    std::string name_;
    int lowKHz_, highKHz_;
    std::vector<TSpot> spots_;
    TStringList calls_;
    int sortMethod_ = 0;
    TSpotFilter filter_;
};

}  // namespace harkline

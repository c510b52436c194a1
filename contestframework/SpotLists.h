// Spots of one band ("SPOT:" lines of the operator or a spotting network): each call held once with
// its latest report, sorted by frequency or age, and read back through the band's display filter.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

namespace cfw {

enum TSpotSource { ssLocal = 1, ssCluster = 2 };
enum TSpotSort { spFrequencyUp = 0, spFrequencyDown = 1, spNewestFirst = 2, spOldestFirst = 3 };

// The continent code (1 NA .. 6 OC, 0 unknown) of a call; the band's owner supplies it.
using TContinentOfCall = std::function<int(std::string_view call)>;

// The comma-separated fields after "SPOT:" (the source word first), empty ones kept in place; none
// without "SPOT:".
std::vector<std::string> SpotRecordFields(std::string_view line);
// A spot's time from its UTC hour and minute: today, or the day before when that is not before now;
// a time more than 1430 minutes back counts as now.
TDateTime SpotTimeOfHhmm(int hour, int minute, TDateTime now);

// The frequency in kHz of a spot line (the third field after "SPOT:", digits only); 0 otherwise.
int ParseSpotFrequency(std::string_view line);
// The time of a spot line (hhmm of its last field, today by the UTC clock, the day before when that is
// not before now; a spot more than 1430 minutes old counts as received now); 0 without "SPOT:".
TDateTime ParseSpotTime(std::string_view line, TDateTime now);

class TSpot {
public:
    // From a spot line (only its first 65 characters are read).
    TSpot(std::string_view line, TDateTime now);

    const std::string& Call() const { return call_; }
    const std::string& Spotter() const { return spotter_; }
    int FrequencyKhz() const { return frequency_; }
    TDateTime Time() const { return time_; }
    int Source() const { return source_; }
    int CallContinent() const { return callContinent_; }
    int SpotterContinent() const { return spotterContinent_; }

    // Rounded minutes since the spot, at most 1440 (negative for a spot in the future).
    int GetAgeMinutes(TDateTime now) const;
    bool IsYoungerThan(int minutes, TDateTime now) const;
    void ComputeContinents(const TContinentOfCall& continentOf);
    // A newer report of the same call: its time, frequency and spotter.
    void Refresh(const TSpot& newer, const TContinentOfCall& continentOf);
    // "SPOT:Local|Remote,spotter,kHz,call,mm/dd/yyyy hhnnZ".
    std::string FormatLine() const;

private:
    std::string call_;
    std::string spotter_;
    int frequency_ = 0;
    TDateTime time_;
    int source_ = ssCluster;
    int callContinent_ = 0;
    int spotterContinent_ = 0;
};

struct TSpotFilter {
    int AgeLimitMinutes = 60;
    int LowKhz = 0, HighKhz = 0;
    int CallContinent = 0;     // 0 any
    int SpotterContinent = 0;  // 0 any
    int Source = 0;            // 0 any, 1 local, 2 cluster
};

// Continent filter of a display text: "N. Am" 1, "S. Am" 2, "Eur" 3, "Asia" 4, "Afr" 5, "Ocea" 6, else 0.
int ContinentFilterOfText(std::string_view text);
// Source filter of a display text: "Local" 1, "Clus" 2, else 0.
int SourceFilterOfText(std::string_view text);

class TBandSpots {
public:
    TBandSpots(int lowKhz, int highKhz);

    // Adds a spot inside the band's edges, or refreshes the call's spot with a later report.
    bool AddSpot(const TSpot& spot, const TContinentOfCall& continentOf, TDateTime now);
    int Count() const { return static_cast<int>(spots_.size()); }
    const TSpot* At(int index) const;

    void SetSortMethod(int method, TDateTime now);
    int SortMethod() const { return sortMethod_; }
    // The window falls back to the band's edges when it reaches beyond them.
    void SetFilter(int ageLimitMinutes, int highKhz, int lowKhz, std::string_view callContinent,
                   std::string_view spotterContinent, std::string_view source);
    const TSpotFilter& Filter() const { return filter_; }
    bool Passes(const TSpot& spot, TDateTime now) const;

    // "call:kHz:spotter:age" of a spot that passes the filter; "" otherwise.
    std::string FilteredSpotDataAtIndex(int index, TDateTime now) const;
    std::string SpotLineAtIndex(int index) const;

private:
    void Sort(TDateTime now);

    int lowKhz_, highKhz_;
    std::vector<std::unique_ptr<TSpot>> spots_;
    TStringList calls_;
    int sortMethod_ = spFrequencyUp;
    TSpotFilter filter_;
};

}  // namespace cfw

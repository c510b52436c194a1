// Primary multipliers: where each multiplier is (its location), on which bands and modes it was worked
// and credited (its status), and the county values (radius, adjacent counties) that go with it.
#pragma once

#include "platform/core/TStringList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cfw {

class TFirstNameIndex;

enum TMultType : uint8_t {
    mtPerTest = 0,
    mtPerBand = 1,
    mtPerMode = 2,
    mtPerBandMode = 3,
    mtNone = 4,
    mtExtractOnly = 5,
};

// One bit per band of the multiplier model (2 m 1 .. 160 m 128); 0 for a band without a bit.
uint8_t BandBit(int bandMetres);
// "CW" 0, "RY" 2, any other text 1 (without regard to case).
int ModeIndexOfText(std::string_view mode);

class TMultLocation {
public:
    TMultLocation() = default;
    explicit TMultLocation(std::string_view headerLine);
    TMultLocation(std::string longName, int cqZone, int ituZone, std::string region, float latitude,
                  float longitude);

    bool IsUsAreaRegion() const;
    bool IsCanadaRegion() const;
    bool IsOtherRegion(std::string_view text) const;

    std::string LongName;     // without its blanks ("KentCounty"): the key the name maps are read by
    std::string DisplayName;  // as the header writes it ("Kent County"), for what the operator reads
    int CQZone = 0;
    int ITUZone = 0;
    std::string Region;
    float Latitude = 0;
    float Longitude = 0;
};

class TMultStatus {
public:
    explicit TMultStatus(uint8_t multType) : multType_(multType) {}

    void MarkWorked(int radio, int band, int mode);
    bool IsWorkedOnBand(int radio, int band, int mode) const;
    uint8_t BandsOnMode(int radio, int mode) const;
    uint8_t CwBands(int radio) const { return BandsOnMode(radio, 0); }
    uint8_t PhBands(int radio) const { return BandsOnMode(radio, 1); }
    bool AnyWorked() const;
    bool IsCreditedOnBand(int band, int mode) const;
    int CwBandCount() const { return BandCount(0); }
    int PhBandCount() const { return BandCount(1); }
    int RyBandCount() const { return BandCount(2); }
    uint8_t NeedsOnMode(int mode) const;
    void ClearWorked();

    uint8_t MultType() const { return multType_; }
    uint8_t CreditedOnMode(int mode) const { return credited_[mode == 0 ? 0 : (mode == 1 ? 1 : 2)]; }

private:
    int BandCount(int mode) const;

    uint8_t multType_;
    uint8_t workedLeft_[3] = {0, 0, 0};
    uint8_t workedRight_[3] = {0, 0, 0};
    uint8_t credited_[3] = {0, 0, 0};
};

class TPrimaryMult {
public:
    TPrimaryMult(std::string_view headerLine, uint8_t multType);
    // A copy for the active list: values only; a fresh status, no adjacent counties, no sequence mark.
    TPrimaryMult(const TPrimaryMult& other);
    TPrimaryMult& operator=(const TPrimaryMult&) = delete;

    const std::string& Name() const { return name_; }
    const TMultLocation& Location() const { return location_; }
    const TMultStatus& Status() const { return status_; }
    const TStringList& AdjacentCountyNames() const { return adjacentCountyNames_; }
    const TStringList& AdjacentCounties() const { return adjacentCounties_; }
    TStringList& AdjacentCountiesForUpdate() { return adjacentCounties_; }
    float Radius() const { return radius_; }
    float InnerRadius() const { return innerRadius_; }
    uint8_t MultType() const { return multType_; }
    bool IncrementsSequence() const { return incrementsSequence_; }

    // The name as its source line writes it, blanks and all.
    void SetDisplayName(std::string_view name) { location_.DisplayName = std::string(name.substr(0, 50)); }
    void AddAdjacentNames(std::string_view line);
    void SetRadius(std::string_view line);
    // Fills the adjacent counties (short names) from the full names through a "full=short" map.
    void ResolveAdjacentCounties(const TStringList& nameMap);
    // The same through an index of the map; names the map lacks are left out and returned in missing.
    void ResolveAdjacentCounties(const TFirstNameIndex& nameIndex, std::vector<std::string>* missing);
    void SetIncrementsSequence(bool flag) { incrementsSequence_ = flag; }
    void MarkAsDx();
    bool IsNewFor(int band, int mode) const;
    float DistanceBeyondRadius(double latitude, double longitude) const;

    void MarkWorked(int radio, int band, int mode) { status_.MarkWorked(radio, band, mode); }
    bool IsWorkedOnBand(int radio, int band, int mode) const { return status_.IsWorkedOnBand(radio, band, mode); }
    uint8_t BandsOnMode(int radio, int mode) const { return status_.BandsOnMode(radio, mode); }
    bool AnyWorked() const { return status_.AnyWorked(); }
    uint8_t CwBands(int radio) const { return status_.CwBands(radio); }
    uint8_t PhBands(int radio) const { return status_.PhBands(radio); }
    bool IsCreditedOnBand(int band, int mode) const { return status_.IsCreditedOnBand(band, mode); }
    int CwBandCount() const { return status_.CwBandCount(); }
    int PhBandCount() const { return status_.PhBandCount(); }
    int RyBandCount() const { return status_.RyBandCount(); }
    uint8_t NeedsOnMode(int mode) const { return status_.NeedsOnMode(mode); }
    void ClearWorked() { status_.ClearWorked(); }
    bool IsUsAreaRegion() const { return location_.IsUsAreaRegion(); }
    bool IsCanadaRegion() const { return location_.IsCanadaRegion(); }
    bool IsOtherRegion(std::string_view text) const { return location_.IsOtherRegion(text); }
    const std::string& Region() const { return location_.Region; }
    float Latitude() const { return location_.Latitude; }
    float Longitude() const { return location_.Longitude; }

private:
    std::string name_;
    TMultLocation location_;
    TMultStatus status_;
    TStringList adjacentCountyNames_;
    TStringList adjacentCounties_;
    float radius_ = 35.0f;
    float innerRadius_ = 1.0f;
    uint8_t multType_;
    bool incrementsSequence_ = false;
};

// Header line helpers shared by the multiplier and prefix sources.
bool IsMultDefinitionLine(std::string_view line);
bool IsSourceAliasLine(std::string_view line);
bool IsAdjacencyLine(std::string_view line);
bool IsRadiusLine(std::string_view line);
std::string MultNameOfHeader(std::string_view line);  // field 8 without "*", its last 6 characters
std::string RawNameOfHeader(std::string_view line);   // field 8 as written
std::string GroupOfHeader(std::string_view line);     // field 4
int ContinentCodeOfHeader(std::string_view line);     // field 4 as a continent code, 0 when none
// Entries of an alias line, white space removed; empty entries and zone overrides dropped.
std::vector<std::string> AliasEntriesOfLine(std::string_view line);

inline constexpr const char* kAllDxHeader = "AllDX:1:1:DX:0:0:0:DX:";
inline constexpr size_t kMultNameLength = 6;
// The characters a multiplier name keeps (kMultNameLength unless the module asks for more, as for
// society names with a suffix); one setting per loaded module.
size_t MultNameLength();
void SetMultNameLength(size_t length);

}  // namespace cfw

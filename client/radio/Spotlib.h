// The spot side as the application core owns it: the spot source models of the device list, the
// binding of the spot source driver file, and the pool that holds the one live binding.
#pragma once

#include <memory>
#include <string>

#include "client/contesthost/BoundModule.h"
#include "platform/sys/Devicestartup.h"
#include "interfaces/SpotBinding.h"
#include "platform/core/TStringList.h"

class TSpotterStartup : public TDeviceStartup {
public:
    TSpotterStartup() : TDeviceStartup("SPOTTER", "Could not open the spotters file") {}
    // The model's driver file (".dll" added when missing; empty when its line has no second field);
    // false when no line matches.
    bool GetSpotterDllFile(const std::string& model, std::string& driverFile) const;
};

struct TSpotLibTexts {
    static constexpr const char* LoadFailure = "Failure loading the SpotLib";
    static constexpr const char* NotLoaded = "Must first load DLL library";
};

// One spot source driver file and its entry points; a missing entry answers neutrally.
class TSpotLib : public TBoundModule<tovra::interfaces::TSpotBinding, TSpotLibTexts> {
public:
    using TSpotBinding = tovra::interfaces::TSpotBinding;
    static constexpr int SpotLineLength = 49;

    TSpotLib(const std::string& driverPath, std::string bandFile, std::string restartFile);
    // True when CONNECTSPOTS was called, whatever it answered.
    bool Connect(int32_t event, const std::string& settings);
    void Disconnect();
    std::string GetLongSpotAsCsv(int length);
    void AddSpot(const std::string& line);
    int NumSpotsOnBand(const std::string& band);
    void GetSpotLinesOnBand(const std::string& band, TStringList& list);
    void SetSpotSortingMethod(int method);
    void SetSpotFilterParms(int maxAge, int high, int low, const std::string& spotted, const std::string& spotter,
                            const std::string& source, const std::string& band, const std::string& modes);
    void WriteSpotDataToRestartFile();
    void WriteSpotDataToFile(const std::string& path);
    void LoadSpotDataFromFile(const std::string& path);

private:
    std::string bandFile_, restartFile_;
};

// The one live spot binding.
class TSpotPool {
public:
    TSpotPool(const std::string& driverPath, const std::string& bandFile, const std::string& restartFile)
        : Lib(driverPath, bandFile, restartFile) {}
    bool Connect(int32_t event, const std::string& settings) { return Lib.Connect(event, settings); }
    void Disconnect() { Lib.Disconnect(); }
    std::string ReadLatestSpot(int length) { return CutText(Lib.GetLongSpotAsCsv(79), length); }
    TSpotLib Lib;
};

// The band map's model: which rows one band shows for a range, their texts, hints and colours.
struct TBandMapRow {
    std::string Text;  // call:frequency to 100 Hz:mode
    std::string Hint;
    enum TColour { White, Lime, Yellow, Red } Colour = Lime;
};

// Rows of the spot lines (call:hz:mode:spotter:age) whose frequency lies in [lowHz, highHz], at most
// rowCount, in list order; count is the caption of the spot count.
void BuildBandMapRows(const TStringList& lines, int64_t lowHz, int64_t highHz, int rowCount,
                      std::vector<TBandMapRow>& rows, std::string& count);
// A row's frequency in Hz (its second field with "00" behind it); 0 without one.
int64_t SpotRowFrequency(const std::string& row);
// "CW", "LSB", "USB" or "" from a row's third field.
std::string SpotRowMode(const std::string& row);
// The memo line of a newest spot: "SPOT:Remote," and the text without blanks, at most 65 characters.
std::string RemoteSpotMemoLine(const std::string& spot);
// The region abbreviation of the spot filter's caption ("N. America" -> "NA").
std::string RegionAbbreviation(const std::string& region);

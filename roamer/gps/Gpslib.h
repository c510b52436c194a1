// The simulator's side of a GPS receiver module: the supported GPS models of its devices file, the
// module bound by name, the recorded GPS (connect, readiness, raw-data file, pass-through), the
// waypoints that place playback's loop, and the NMEA coordinate helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "interfaces/GpsBinding.h"
#include "platform/core/TStringList.h"
#include "platform/sys/Devicestartup.h"
#include "platform/sys/ModuleLoader.h"

namespace roamer {

// The GPS lines of the supported-devices file, sorted, duplicates ignored. Reading the file ("Could not
// open the supported GPS file" when it can't be read) is the device list's start-up object.
class TGPSStartup : public TDeviceStartup {
public:
    TGPSStartup();
    // The first entry (sorted order) holding the model text; its module file with ".dll" added when
    // the field lacks it. False when no entry holds the model or it names no module.
    bool GetGPSDllFile(const std::string& model, std::string& file) const;
    // The whole entry, at most 59 characters.
    bool GetGPSSettings(const std::string& model, std::string& settings) const;

private:
    const std::string* FindEntry(const std::string& model) const;
};

// One loaded receiver module; its missing exports are reported when a call needs them.
class TGPSLib {
public:
    TGPSLib(const std::string& modulePath, const std::string& port);
    ~TGPSLib();
    TGPSLib(const TGPSLib&) = delete;
    TGPSLib& operator=(const TGPSLib&) = delete;

    bool Connect(const std::string& settings, int32_t event, const std::string& port);
    void Disconnect();
    bool IsReady();
    void SetRawData(bool on, const std::string& fileName);
    void SetPassThru(bool on, const std::string& port);
    bool Loaded() const { return loaded_; }
    const std::string& ModulePath() const { return modulePath_; }
    tovra::interfaces::TGpsBinding& Binding() { return binding_; }

private:
    bool LoadModule();
    void BindEntryPoints();
    void UnloadModule();

    std::string modulePath_;
    std::string port_;
    bool loaded_ = false;
    TModuleHandle module_;
    tovra::interfaces::TGpsBinding binding_;
};

// The recorded GPS: 0 connected, 1 no binding could be made, 2 the module did not load or connect.
class TGPS {
public:
    TGPS(const std::string& model, const std::string& modulePath);
    ~TGPS();
    int Connect(const std::string& settings, int32_t event, const std::string& port);
    void Disconnect();
    bool IsReady();
    void SetRawData(bool on, const std::string& fileName);
    void SetPassThru(bool on, const std::string& port);
    // The object's lines of the GPS restart block.
    void WriteRestartBody(std::ostream& out) const;

    bool RawData() const { return rawData_; }
    const std::string& RawDataFile() const { return rawDataFile_; }
    bool HasBinding() const { return lib_ != nullptr; }
    TGPSLib* Lib() { return lib_.get(); }

private:
    std::string model_;
    std::string modulePath_;
    bool rawData_ = false;
    std::string rawDataFile_;
    bool passThru_ = false;
    std::string passPort_;
    std::unique_ptr<TGPSLib> lib_;
};

// A named waypoint. A line's name is its first word; its last three words are latitude, longitude and
// factor when all three are numbers (and a name stands before them), else its last two are latitude
// and longitude. A line of fewer than three words sets nothing (Valid stays false).
class TWayPoint {
public:
    TWayPoint() = default;
    explicit TWayPoint(const std::string& line);
    float MilesFrom(float latitude, float longitude) const;

    std::string Name;
    float Latitude = 0;
    float Longitude = 0;
    float Factor = 1.0f;
    bool Valid = false;
};
using TWayPointList = std::vector<TWayPoint>;

// The fields of a sentence at their places (empty ones kept), without the checksum.
std::vector<std::string> NmeaFields(const std::string& sentence);
// A $GPGGA or $GPRMC sentence whose fix is valid (GGA quality above 0, RMC status A) and whose
// position fields are all present; the position in signed degrees.
bool NmeaFixPosition(const std::string& sentence, float& latitude, float& longitude);

double DegToRad(double degrees);
double NmeaLatitudeToDegrees(const std::string& text);
double NmeaLongitudeToDegrees(const std::string& text);
// Haversine miles on a sphere of 3956 miles.
float MilesBetween(float lat1, float lon1, float lat2, float lon2);
// Miles from the waypoint to the sentence's fix; -1 for a line without a valid fix.
float MilesFromNmeaLine(const TWayPoint& waypoint, const std::string& sentence);
// A $GPGGA fix as "longitude,latitude" with five decimals. A $GPRMC line gives true and an empty
// text; other lines and GGA lines without a valid fix give false.
bool NmeaToPointText(const std::string& sentence, std::string& out);
bool PointsAtLeastMilesApart(const std::string& a, const std::string& b, const std::string& minimum);

}  // namespace roamer

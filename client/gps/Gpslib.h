// The GPS objects the application core owns: the receiver models of the device list, the binding of a
// GPS receiver module, the local receiver read through it and the remote GPS relayed by the logging server.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sys/Devicestartup.h"
#include "client/gps/Gpslog.h"
#include "client/gps/Waypoint.h"
#include "interfaces/GpsBinding.h"
#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"
#include "platform/sys/ModuleLoader.h"

class TGPSStartup : public TDeviceStartup {
public:
    TGPSStartup() : TDeviceStartup("GPS", "Could not open the supported GPS file") {}
    void ListGPSModels(TStringList& list) const { list = ModelNames; }
    // The module file of a model, ".dll" added when the name lacks it; false for an unknown model.
    bool GetGPSDllFile(const std::string& model, std::string& file) const;
    // The whole GPS line of a model, cut to size characters.
    bool GetGPSDeviceLine(const std::string& model, std::string& text, int size) const;

private:
    // The line whose model field is the model; else the first line holding the model text anywhere.
    const std::string* FindLine(const std::string& model) const;
};

// One GPS receiver module, loaded by path on the first connect and unloaded when disconnected or when
// the binding goes. A missing export gives its message and leaves the caller's text as it was.
class TGPSLib {
public:
    TGPSLib(const std::string& modulePath, const std::string& portName);
    ~TGPSLib();
    TGPSLib(const TGPSLib&) = delete;
    TGPSLib& operator=(const TGPSLib&) = delete;

    bool Connect(const std::string& settings, int32_t event, const std::string& port);
    void Disconnect();
    bool IsLoaded() const { return loaded_; }
    const std::string& ModulePath() const { return modulePath_; }
    void ListMissingFunctions(TStringList& list) const;

    bool GetIsReady();
    void ResetGPS() { binding_.RESETGPS(); }
    void ForceRMCStatus(bool on) { binding_.FORCERMCSTATUS(on ? 1 : 0); }
    void RequestImmediateUpdate() { binding_.REQUESTIMMEDIATEUPDATE(); }
    void SetTimeBetweenUpdates(int seconds) { binding_.SETTIMEBETWEENUPDATES(seconds); }
    void SetTimeBetweenUpdatesInAR(int seconds) { binding_.SETTIMEBETWEENUPDATESINAR(seconds); }
    int GetTimeBetweenUpdates();
    int GetTimeBetweenUpdatesInAR();
    void SetStatusOfRawData(bool on, const std::string& file) { binding_.SETSTATUSOFRAWDATA(on ? 1 : 0, file.c_str()); }
    void SetStatusOfPassThru(bool on, const std::string& port) { binding_.SETSTATUSOFPASSTHRU(on ? 1 : 0, port.c_str()); }

    // Each getter starts from the text given and answers what the module wrote, at most size characters.
    std::string GetSatsInView(const std::string& start, int size);
    std::string GetGPSGMTDate(const std::string& start, int size);
    std::string GetGPSTime(const std::string& start, int size);
    std::string GetGPSLatitude(const std::string& start, int size);
    std::string GetGPSLongitude(const std::string& start, int size);
    std::string GetGPSSpeedKnots(const std::string& start, int size);
    std::string GetGPSBearing(const std::string& start, int size);

private:
    bool Load();
    void Unload();

    std::string modulePath_, portName_;
    bool loaded_ = false;
    TModuleHandle module_;
    tovra::interfaces::TGpsBinding binding_;
};

// The last fix of a GPS as its displays read it. The local listener thread replaces it whole under the
// GPS's lock, so a display never sees half of one fix and half of the next.
struct TGPSFix {
    std::string Satellites = "0";
    std::string Date;                  // ddmmyy
    std::string Time = "000000.00";    // hhmmss...
    std::string LatitudeText = "00.000,N", LongitudeText = "00.000,W";  // ddmm.mmmm,N / dddmm.mmmm,W
    std::string SpeedKnots, Course;
    double Latitude = 0, Longitude = 0, PreviousLatitude = 0, PreviousLongitude = 0;
    double Heading = 0;
    int Reads = 0;                     // reads of the local receiver, counted up to 10
    TDateTime LastFix = 0;
    bool Valid = false;                // a position has come
};

// Degrees of an NMEA position text "ddmm.mmmm,N" (degreeDigits 2) or "dddmm.mmmm,W" (3): every decimal
// of the minutes kept, south and west negative.
double NmeaDegrees(const std::string& text, int degreeDigits);
// " (N)", " (NE)" ... for a heading in degrees; one above 180 counts as heading - 360; "" outside.
std::string CompassSuffix(double heading);
std::string HeadingText(double heading);
// "hh:mm:ss" of an hhmmss time, "00:00:00" when empty.
std::string GpsClockText(const std::string& time);
// "mm/dd/20yy hh:mm:ss" of an all-digit ddmmyy date and a time; false for any other date.
bool GpsDateTimeText(const std::string& date, const std::string& time, std::string& text);
// Degrees with four decimals and the hemisphere letter ("30.2500N", "97.5000W").
std::string HemisphereText(double degrees, char positive, char negative);
constexpr double kKnotsToMph = 1.15;
// Whole minutes of an "hh:mm:ss" time, one more past 30 seconds; any other text as it stands ("NA").
std::string MinutesOfTimeText(const std::string& text);

// What both kinds of GPS keep alike: the fix under its lock, the settings the core reads and sets, and
// the waypoints measured from the fix.
class TGPSBase {
public:
    virtual ~TGPSBase() = default;
    TGPSFix Fix() const {
        std::lock_guard<std::mutex> hold(lock_);
        return fix_;
    }
    void SetFix(const TGPSFix& fix) {
        std::lock_guard<std::mutex> hold(lock_);
        fix_ = fix;
    }

    // At most one track log and one point log; replacing one deletes the object, the file stays.
    std::unique_ptr<TGPSLog> TrackLog, PointLog;

    int AlertRange = 5;
    int SpeedLimit = 45;
    int SecsBetweenUpdates = 10;
    int AlertSecsBetweenUpdates = 10;
    bool RawDataOn = false;
    std::string RawDataFile;
    bool PassThroughOn = false;
    std::string PassThroughPort;

    // Display texts of the last fix.
    std::string GetSatellitesText() const { return Fix().Satellites; }
    std::string GetTimeText() const;
    bool GetDateTimeText(std::string& text) const;
    std::string GetLatitudeText() const;
    std::string GetLongitudeText() const;
    std::string GetSpeedText() const;
    double GetSpeedMph() const;
    virtual double GetHeading() const = 0;
    std::string GetHeadingText() const { return HeadingText(GetHeading()); }
    bool IsFresh() const;

    // Waypoints: names compared ignoring case; the selection follows its waypoint when the list is sorted.
    void ClearWaypoints() { waypoints_.Clear(); }
    bool AddWaypoint(std::unique_ptr<TWayPoint> waypoint);
    void LoadWaypointFile(const std::string& path);
    void SelectWaypoint(const std::string& name);
    int GetSelectedWaypointIndex() const { return selected_; }
    std::string GetSelectedWaypointName() const;
    int WaypointCount() const { return waypoints_.Count(); }
    void UpdateWaypointDistances(double latitude, double longitude);
    std::string GetDistanceToWaypointText() const;
    bool GetMinutesToWaypointText(std::string& text) const;
    void ListWaypointNames(TStringList& list) const;
    void ListWaypointDistances(TStringList& list) const;
    void ListNearestWaypoints(TStringList& list, int n) const;
    void ListWaypointsWithin(TStringList& list, double miles) const;
    // One "WAYPOINT=" line per waypoint, in list order: the name, the latitude and the longitude in
    // general notation with six significant digits.
    void WriteWaypointLines(std::ostream& out) const;

protected:
    // The fix has enough reads for headings and waypoint figures.
    virtual bool Settled() const = 0;
    virtual double FreshSeconds() const = 0;
    virtual double WaypointHeading() const = 0;
    void WriteRestartLines(std::ostream& out) const;

private:
    mutable std::mutex lock_;
    TGPSFix fix_;
    TWayPointList waypoints_;
    int selected_ = -1;
};

// The receiver on one of the computer's serial ports, read through its module.
class TGPS : public TGPSBase {
public:
    TGPS(const std::string& modelName = "Model ???", const std::string& driverPath = "");
    ~TGPS() override;

    // 0 connected, 1 the binding was not made, 2 the module did not connect.
    int ConnectDriver(const std::string& settings, int32_t event, const std::string& port);
    void DisconnectDriver();
    bool IsDriverLoaded() const { return driver_ != nullptr && driver_->IsLoaded(); }
    bool IsReady();
    void ResetGPS();
    void ForceRMCStatus(bool on);
    void RequestImmediateUpdate();
    const TStringList& MissingFunctions() const { return missingFunctions_; }

    void SetSecsBetweenUpdates(int seconds);
    void SetAlertSecsBetweenUpdates(int seconds);
    void UseAlertInterval(bool insideAlertRange);
    int GetSecsBetweenUpdates();
    int GetAlertSecsBetweenUpdates();
    void SetRawData(bool on, const std::string& file);
    void SetPassThrough(bool on, const std::string& port);
    void SetRtsDtr(const std::string& code) { rtsDtrCode_ = code.substr(0, 5); }
    const std::string& RtsDtr() const { return rtsDtrCode_; }
    void WriteRestartData(std::ostream& out) const;

    // Reads one fix from the module; runs on the listener thread.
    void ReadFix();
    double GetHeading() const override;
    std::string GetLatitudeDecimalText() const;
    std::string GetLongitudeDecimalText() const;

protected:
    bool Settled() const override { return Fix().Reads > 3; }
    double FreshSeconds() const override { return 30; }
    double WaypointHeading() const override { return GetHeading(); }

private:
    std::string modelName_, driverPath_, rtsDtrCode_, settingsText_, portName_;
    int32_t event_ = -1;
    TStringList missingFunctions_;
    std::unique_ptr<TGPSLib> driver_;
};

// The GPS of the logging server, relayed in "GPS:" records; the pass-through copies the relayed
// sentences to a serial port.
class TRemoteGPS : public TGPSBase {
public:
    TRemoteGPS();
    ~TRemoteGPS() override;

    void SetEventHandle(int32_t event) { event_ = event; }
    void SignalEvent() const;
    // True when the record was taken (GGA, RMC or GPS data of the accepted shapes).
    bool TakeSentence(const std::string& record);
    void PassSentencesThrough();
    // Starts, keeps or stops the pass-through port; true when it is open afterwards.
    bool SetPassThrough(bool on, const std::string& port);
    bool IsPassThroughOpen() const { return passPort_ != nullptr; }
    bool IsUpdating() const { return IsFresh(); }
    bool HasGpsData() const { return Fix().Valid; }
    double GetHeading() const override;
    bool GetRemoteDateTime(std::string& text) const;  // false leaves text as it was
    std::string GetLatitudeDecimalText() const;
    std::string GetLongitudeDecimalText() const;
    void WriteRestartKeys(std::ostream& out) const;

protected:
    bool Settled() const override { return Fix().Valid; }
    double FreshSeconds() const override { return 15; }
    double WaypointHeading() const override { return Fix().Heading; }

private:
    void ParseGpsData(const std::string& record);
    struct TPassPort;

    int32_t event_ = -1;
    std::string gga_, rmc_, gpsData_;
    TDateTime lastSentence_ = 0;
    std::unique_ptr<TPassPort> passPort_;
};

// Accepted record shapes of the server link ("$GP" or "$GN" talker): a GGA with its 14 commas; an RMC
// with its 12 commas, status A and no empty field but the magnetic variation; a GPS data record.
bool IsRemoteGgaRecord(const std::string& record);
bool IsRemoteRmcRecord(const std::string& record);
bool IsRemoteGpsDataRecord(const std::string& record);

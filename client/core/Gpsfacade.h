// TGpsFacade: the core's GPS area: the local and remote GPS, their logs and restart file, the
// navigation queries joined with the contest module, and the GPS and mobile operation settings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/TStringList.h"

namespace tovra::interfaces {
class TContestBinding;
}
using tovra::interfaces::TContestBinding;

class TTovraClientApp;
class TGPS;
class TGPSBase;
class TGPSLog;
class TGPSStartup;
class TRemoteGPS;

class TGpsFacade {
public:
    bool HasGPS() const { return LocalGPS != nullptr || RemoteGPS != nullptr; }
    void NoteGpsInUse() { GpsInUse = HasGPS(); }

    // ---- the GPS facade (client/gps/Appunit_gps.cpp): every GPS question goes through the GPS in
    // use, local before remote, or answers a fixed default without one.
    int GetGPSType() const { return LocalGPS != nullptr ? 1 : RemoteGPS != nullptr ? 2 : 0; }
    void ListGPSModels(TStringList& list) const;
    bool ConnectLocalGPS(const std::string& model, int32_t event, const std::string& port,
                         const std::string& rtsDtrCode);
    void DisconnectLocalGPS();
    bool CreateRemoteGPS(int32_t event);
    void DeleteRemoteGPS();
    void SetRemoteGPSEventHandle(int32_t event);
    void HandleServerGPSRecord(const std::string& record);
    bool IsLocalGPSModuleLoaded() const;
    bool HasRemoteGPS() const { return RemoteGPS != nullptr; }
    bool IsLocalGPSReady();
    void ForceRMCStatus(bool on);
    void RefreshLocalFix();
    bool IsLocalGPSUpdating() const;
    bool IsRemoteGPSUpdating() const;
    void ResetLocalGPS();
    void RequestGPSUpdate();
    std::string GetGPSTimeText() const;
    bool GetGPSDateTime(std::string& text) const;
    std::string GetSatellitesText() const;
    std::string GetLatitudeText() const;
    std::string GetLongitudeText() const;
    std::string GetLatitudeDecimalText() const;
    std::string GetLongitudeDecimalText() const;
    double GetLatitudeDecimal() const;
    double GetLongitudeDecimal() const;
    std::string GetSpeedText() const;
    double GetSpeed() const;
    double GetHeading() const;
    std::string GetHeadingText() const;
    std::string GetLatitudeForCW() const;
    std::string GetLongitudeForCW() const;
    void SetUpdateSeconds(int seconds);
    void SetAlertUpdateSeconds(int seconds);
    void UseAlertUpdateRate(bool inRange);
    unsigned GetUpdateSeconds() const;
    int GetAlertUpdateSeconds() const;
    void SetAlertRange(int miles);
    int GetAlertRange() const;
    void SetSpeedLimit(int mph);
    int GetSpeedLimit() const;
    void SetRawGPSRecording(bool on, const std::string& file);
    std::string GetPassThroughPort() const;
    void SetGPSPassThrough(bool on, const std::string& port);
    bool GetGPSPassThrough(std::string& port) const { port = passThroughPort_; return passThroughOn_; }
    bool IsPassThroughOn() const;
    bool IsShorterThanUpdateInterval(const std::string& minutesText, int& ms) const;
    void SelectWaypoint(const std::string& name);
    int GetCurrentWaypointIndex() const;
    void AddWaypoint(const std::string& line);
    void LoadWaypointFile(const std::string& file);
    void ListWaypointNames(TStringList& list) const;
    // The GPS restart file and its on-closure copy; the window's advisory state rides along.
    bool WriteGPSRestartFile();
    bool WriteGPSOnClosureFile();
    bool ReadGPSRestartFile();
    // The GPS logs of the GPS in use (client/gps/Appunit_gps.cpp); false without a GPS.
    bool OpenGPSLog(uint8_t type, int periodSeconds, int miles, const std::string& file);
    TGPSLog* GetGPSLog() const;  // the track log of the GPS in use; nullptr without one
    bool OpenPointLog(uint8_t type, int periodSeconds, int miles, const std::string& file);
    void CloseGPSLogs();
    void LogGPSTrackRecord(const std::string& record, bool force);
    void LogGPSPointRecord(const std::string& record);
    void NoteQsoInGPSLogs(const std::string& qsoId, const std::string& call, const std::string& county,
                          const std::string& frequency, const std::string& mode);
    bool ReadOnClosureGPSLogName(std::string& name);
    void ReadGPSLogParameters();
    // The operator asked to go on with the previous session's track log: done once, at the next GPS record.
    bool ContinueGPSLogRequested = false;
    void ContinuePreviousGPSLog();
    void MakeDefaultGPSLogName();
    std::string GetDefaultGPSLogName() const { return defaultGpsLogName_; }
    bool OpenDefaultGPSLog();
    bool DefaultGPSLogOpen = false;
    bool DefaultGPSLogWanted = false;  // set by a local connect; the display refresh retries until it opens
    bool SimulatorStarted = false;     // the track simulator runs: every readiness check forces the RMC status
    void SetGPSLogGridSquare(const std::string& grid);
    void SetGPSLogCounty(const std::string& county);  // the station's county, to both GPS logs
    std::function<void(const std::string&)> ReportGPSLogFailure;
    // The summary data file the summary sheet reads (client/gps/Appunit_summary.cpp); false when unwritten.
    bool WriteSummaryData();
    std::string GetSummaryDataFileName() const;
    // Navigation queries (client/gps/Appunit_navigation.cpp): the fix joined with the contest module.
    std::string GetDistanceToNextCountyText();
    double GetClosingSpeed();
    std::string GetClosingSpeedText();
    int GetClosingSpeedClass();  // 2 moving away, 1 below the speed limit, 0 otherwise
    std::string GetTimeToNextCountyText();
    std::string GetMinutesToNextCounty();
    bool CheckNextCountyLineCrossed();
    void ListCountiesInVicinity(TStringList& list);
    std::string GetDistanceToWaypointText();
    bool GetMinutesToWaypointText(std::string& text);
    bool HasWaypoints() const;
    void UpdateWaypointDistances(double latitude, double longitude);
    void ListWaypointDistances(TStringList& list) const;
    void ListNearestWaypoints(TStringList& list, int n);
    void ListWaypointsWithinRange(TStringList& list, double miles);
    int ListPathWaypoints(TStringList& list, int n, bool inRange);
    void SetWaypointLoadRequest(const std::string& file);
    void ClearWaypoints();
    int NextCountyStatus = 0;
    int WaypointDistanceStatus = 0;
    int GpsAdvisoryMode = 0;  // 0 off, 1 manual, 2 automatic
    bool GpsAutoAnnounce = false;
    std::string TrackingMapFile;
    int CurrentWaypointLine = -1;
    std::function<void(bool remote)> StartGpsListener;  // the window's listener of that kind
    std::function<void()> StopGpsListener;
    std::function<void()> GpsRestartApplied;  // the window shows the advisory mode read back
    // Crossings, route and waypoint bookkeeping of the module (client/gps/Appunit_navigation.cpp).
    void SetNextCountyCrossing(const std::string& crossing);
    void ListCrossingsFromCounty(const std::string& county, TStringList& list);
    std::string UpdateSkedStatusAtCrossing(const std::string& crossing, const std::string& latitude,
                                           const std::string& longitude, int length);
    void SetCrossingRefPos(double latitude, double longitude);
    void ListCrossingDistances(TStringList& list);
    void RestartCountyDetection();
    void ListMultiCountyItems(TStringList& list);
    void ListCountiesOnRoute(TStringList& list);
    void GetPathWaypointCounts(int& next, int& inRange);
    std::string GetPathWaypointText(int index, bool nextList, int length);
    void ClearPathWaypoints();
    bool SaveWaypointFile(const TStringList& lines);
    void DeleteWaypointFile();
    void SetWaypointTrackingOnPath(int maxWaypoints, double rangeMiles);
    // Asked when a contest resumes inside the state with no GPS in the previous run.
    void OfferRouteReestablish();
    std::function<void()> PlanRouteAsSequence;
    // Position reports in CW on the active keyer (client/gps/Appunit_gps.cpp).
    void ReportPosition();
    void ReportLatitude();
    void ReportLongitude();
    // Set by the first display refresh with a fix; a later connect then says it is reconnecting.
    bool GpsSeen = false;
    // The connect's standby texts: the ports dialog's while it shows, else the window's (empty on a
    // first connect); the window decides where they go.
    std::function<void(const std::string& portsText, const std::string& windowText)> ShowGpsConnectStatus;

    // ---- owned objects
    TGPSBase* Gps() const { return ActiveGPS(); }  // the GPS in use, local before remote; nullptr without
    std::unique_ptr<TGPSStartup> GPSStartup;
    std::unique_ptr<TGPS> LocalGPS;
    std::unique_ptr<TRemoteGPS> RemoteGPS;

    // ---- GPS and mobile operation
    bool GpsInUse = false, TrackMultipleWaypoints = false, StationPositionFromGps = false;
    int WaypointSetupMinutes = 0, SelectedWaypointIndex = 0;
    std::string SelectedWaypointName;
    std::string MultiCtyDesc = "Multi-Cty Description", MultiCtyLat = "0.0", MultiCtyLong = "0.0";
    bool MultiCtyExchangeIsSingle = false;
    std::string MultiCtyCqMsg, MultiCtyCqtMsg, MultiCtyQrzMsg;
    bool PlanarPolygonVariable = false;
    float PlanarPolygonThreshold = 50.0f;
    double StationLatitude = 0, StationLongitude = 0;
    std::string UserZipCode;

protected:
    TGpsFacade();  // only the core is made of it
    ~TGpsFacade();
    // The core's restart writer compares with the text last written.
    std::optional<std::string> writtenGpsRestartText_;
    std::string GPSRestartText();  // with a GPS only

private:
    TTovraClientApp& Core();  // *this as the core
    const TTovraClientApp& Core() const;
    TGPSBase* ActiveGPS() const;
    TContestBinding* NavigationModule() const;
    bool WriteGPSRestartTo(const std::string& path);
    std::string defaultGpsLogName_, gpsPointLabel_;
    bool passThroughOn_ = false;
    std::string passThroughPort_;
};

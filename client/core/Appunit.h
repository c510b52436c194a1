// TTovraClientApp: the application core of TovraClient. It owns everything that is not a form (the
// file table, the settings of the configuration and restart files, the contest, the device sides,
// the county timers, the diagnostic logs and the core's string lists) for the whole run.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "client/core/Backupsettings.h"
#include "client/core/Coretext.h"
#include "client/core/Entryfacade.h"
#include "client/core/Filetable.h"
#include "client/core/Keyerfacade.h"
#include "client/core/Networksettings.h"
#include "client/core/Userinformation.h"
#include "client/core/Windowsettings.h"
#include "interfaces/InterfaceBinding.h"
#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

namespace tovra::interfaces {
class TContestBinding;
}
using tovra::interfaces::TContestBinding;
using tovra::interfaces::TModuleBuffer;

// The subsystem objects the core owns; each subsystem's header declares them.
class TContest;
class TContestStartup;
class TCountyTimer;
class TDupeData;
class TGPS;
class TGPSBase;
class TGPSLog;
class TGPSStartup;
class TKeyEmulatorNA;
class TRadioPair;
class TRadioPairStartup;
class TRateMeter;
class TRemoteGPS;
class TSimilarCallIndex;
class TSpellStatusList;
class TSpotPool;
class TSpotterStartup;
struct TRadioBand;

// Display intervals that the GPS restart reader falls back on.
constexpr double TwelveSeconds = 12.0 / 86400.0;
constexpr double OneMinuteInterval = 1.0 / 1440.0;

// Writes the radio mode that the frequency's segment implies ("CW", "USB", "LSB"); leaves the buffer
// unchanged outside every segment. The buffer holds n characters and a terminator.
void DefaultModeForFrequency(int64_t frequencyHz, char* buffer, int n);
// "CW" -> "CW"; "PH" -> "USB" on 20 m and shorter, "LSB" on longer bands; other modes leave the buffer.
void RadioModeForContestMode(int bandMetres, const char* contestMode, char* buffer, int n);

class TTovraClientApp
    : public TKeyerFacade
    , public TEntryFacade {
    // Held by pointer so that this header needs only its declaration; declared first, since the
    // reference WorkedCalls binds to it at construction.
    std::unique_ptr<TSimilarCallIndex> workedCalls_;

public:
    static constexpr int MaxPath = 260;
    // The longest entry text an Enter-key processor holds.
    static constexpr int EntryTextLength = 99;

    TTovraClientApp();
    ~TTovraClientApp();
    TTovraClientApp(const TTovraClientApp&) = delete;
    TTovraClientApp& operator=(const TTovraClientApp&) = delete;

    // ---- start-up check
    // True when the program may create its windows. Shows its own messages on failure.
    bool RunStartupCheck();

    // ---- directory and file table
    void BuildFileTable();
    const TFileTable& Files() const { return files_; }
    bool ContestFileExists(const std::string& name) const;
    std::string GetLogViewFileName() const { return files_.LogViewFile; }
    std::string GetTempWaypointFileName() const { return files_.TempWaypointFile; }
    std::string GetMessageTemplateFile() const { return files_.MessageTemplateFile; }
    // The soap box comment file in the home directory.
    std::string GetSoapBoxFile() const { return files_.SoapBoxFile; }
    std::string GetCommandMessageRestartFile() const { return files_.CmdMsgRestartFile; }
    void GetMessageTaskDefinitionFile(char* buffer, int n = MaxPath) const;
    void GetMessageAssignsFile(char* buffer, int n = MaxPath) const;
    std::string GetMapsDir() const { return files_.MapsDir; }
    std::string GetGridChaseOverviewFile() const { return files_.GridChaseOverview; }
    // The backup of the main restart file: TovraClient_B.RST in the program folder.
    std::string GetRestartBackupFileName() const;

    // ---- keyboard commands: the key assignment files and the NA key emulator
    std::string GetKeyAssignsFile() const { return files_.KeyAssignFile; }          // the key list file
    std::string GetTempKeyAssignsFile() const { return files_.TempKeyAssignFile; }  // the work copy
    std::string GetCommandsFile() const { return files_.CommandFile; }
    std::string GetCmdMsgFile() const { return files_.CmdMsgFile; }
    // The contest's default key file for the declared kind of station: inside and mobile, inside and
    // fixed, or any other; empty before a contest was opened.
    std::string GetDefaultKeyFile() const {
        return files_.DefaultMessageFiles[User.Inside ? (User.Mobile ? 3 : 4) : 5];
    }
    // The contest's default message file for the same declaration.
    std::string GetDefaultMessageFile() const {
        return files_.DefaultMessageFiles[User.Inside ? (User.Mobile ? 0 : 1) : 2];
    }
    TKeyEmulatorNA& GetKeyEmulator() { return *KeyEmulator; }
    // Wakes the radio listener of a manually tracked side (1 left, 2 right); false when that side has
    // no open event. The main window installs it.
    std::function<bool(int side)> WakeRadioTracking;

    // ---- configuration file
    bool LoadConfiguration();
    void ReadIniFile();
    // The settings of the configuration file's lines, as ReadIniFile reads them.
    void ApplyIniLines(const TStringList& lines);
    void ApplyIniSetting(const std::string& key, const std::string& value);
    void MergeNewMessageTemplates();

    // ---- diagnostic logs
    void WriteActivityLog(const std::string& text);
    void WriteLocalActivityLog(const std::string& text);
    void FlushLocalActivityLog();
    void WriteInformationDump();
    void WriteInfo(std::ostream& out) const;
    bool IsDebugOn() const { return DebugOn; }
    std::string GetDebugFileName() const { return files_.DebugFile; }
    // "ddd mmm dd hh:nn:ss yyyy: " of the local time.
    static std::string ActivityTimeStamp();

    // ---- main restart file
    bool OpenRestartFile();
    bool ReadRestartFile();
    // The settings of a complete restart file's lines and the values derived from them.
    void ApplyRestartLines(const TStringList& lines);
    void ApplyRestartSetting(const std::string& key, const std::string& value);
    void WriteRestartFile();
    // ---- the restart files kept up to date while the operator works, so that a crash or a kill
    // keeps every setting: each writes its file (whole and atomically, as at the close) only when
    // the text it would write differs from the one it last wrote or found there; true when it wrote.
    bool WriteRestartFileIfChanged();
    bool WriteRadioRestartFileIfChanged();
    bool WriteGPSRestartFileIfChanged();
    void BuildUserInformationLines();
    void LoadUserHelpList();
    void LoadExchangeInfoFiles();
    void GetSpecialStationCall(char* buffer, int n) const;
    void SetSpecialStationCall(const std::string& text, int n = 30);
    void SetSpecialStationCountType(const std::string& text);
    void EditOperatorIdFromCore();
    void BuildOverlayCategoryText();
    void SetCrossCountryMode(bool on);
    void SetCountyStateSeparator(const std::string& name);
    void GetCountyStateSeparatorName(char* buffer, int n = 20) const;
    void GetCountyStateSeparator(char* buffer, int n = 3) const { CopyToBuffer(buffer, n, CountyStateSeparator); }

    // ---- previous-session port assignments
    bool ReadPreviousPortAssignments(TStringList& report, int& count);
    bool ReadPreviousPortLines(TStringList& lines);
    void ListSerialPorts(TStringList& ports) const;

    // ---- operator notes and operator settings
    bool LoadOperatorNotes();
    void SaveOperatorNotes();
    TStringList& GetOperatorNotes() { return OperatorNotes; }
    void SetOperatorPosition(const std::string& text);
    void SetOperatorId(const std::string& text);
    void SetServerAddress(const std::string& text);
    bool IsServerSilent() const;
    void NoteServerMessage(TDateTime when) { Network.LastServerMessage = when; }
    void SetServerSilenceSeconds(int seconds) { Network.ServerSilenceAllowed = seconds / 86400.0; }
    void SetRateMeterRestartFile(const std::string& name);

    // ---- county timers
    void LoadCountyTimers();
    void StartCountyTimers(const std::string& county);
    void CountyChanged(const std::string& oldCounty, const std::string& newCounty);
    void SwitchCountyTimer(const std::string& county);
    void SaveCountyTime(const std::string& county);
    int IndexOfCountyTimer(const std::string& county) const;
    int GetCountyTimerCount() const { return static_cast<int>(CountyTimers.size()); }
    void GetCurrentTimerCounty(char* buffer, int n) const;
    std::string GetCurrentTimerCounty() const;
    void GetCountyTimeText(char* buffer, int n) const;
    void GetCountyTimeLong(char* buffer, int n) const;
    void GetCountyTimeHours(char* buffer, int n) const;
    void GetCountyTimerAt(int index, char* county, char* time, int countyLength, int timeLength) const;
    // The same operations under the names the mobile operation code uses.
    void ChangeTimerCounty(const std::string& oldCounty, const std::string& newCounty) { CountyChanged(oldCounty, newCounty); }
    void ResumeCountyTimer(const std::string& county) { SwitchCountyTimer(county); }
    void GetCountyTimerEntry(int index, char* county, char* time, int countyLength, int timeLength) const {
        GetCountyTimerAt(index, county, time, countyLength, timeLength);
    }

    // ---- small operations of the core
    void SetContestName(const std::string& name);
    std::string GetContestName() const { return ContestName; }
    void SetInsideOutside(const std::string& text);
    void SetMobileFixed(const std::string& text);
    void SetMobile(bool mobile) { User.Mobile = mobile; }
    bool IsMobile() const { return User.Mobile; }
    bool IsInsideMobile() const { return User.Inside && User.Mobile; }
    bool IsInsideFixed() const { return User.Inside && !User.Mobile; }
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
    bool WriteGPSRestartFile() { return WriteGPSRestartTo(files_.GPSRestartFile); }
    bool WriteGPSOnClosureFile() { return WriteGPSRestartTo(files_.GPSOnClosureFile); }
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
    std::string GetSummaryDataFileName() const { return files_.SummaryDataFile.substr(0, 260); }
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
    void ResetPanelOrder();
    void GetEntryProcessorText(int side, char* buffer, int n = EntryTextLength) const;
    // ---- the backup switch, the logging radio, the client switch and the window's place
    bool IsBackupEnabled() const { return Backup.Enabled; }
    std::string GetLoggingRadioModeGroup() const;
    int GetLoggingRadio() const;
    void SetClientEnabled(bool enabled);
    void SetMainWinHeight(int v) { Window.MainWinHeight = v; }
    void SetMainWinWidth(int v) { Window.MainWinWidth = v; }
    void SetMainWinLeft(int v) { Window.MainWinLeft = v; }
    void SetMainWinTop(int v) { Window.MainWinTop = v; }
    void SetMainWinHScroll(int v) { Window.MainWinHScroll = v; }
    void SetMainWinVScroll(int v) { Window.MainWinVScroll = v; }
    void SetCuesWinLeft(int v) { Window.CuesWinLeft = v; }
    void SetCuesWinTop(int v) { Window.CuesWinTop = v; }

    // ==== contest host: host-side contest definition, opening a contest, and the contest services
    // ==== of the core. Defined in client/contesthost/Appunit_contest.cpp. The rest of the program
    // ==== reaches the contest module only through these operations.

    // The keys of the contest definition file that the host reads itself.
    struct THostContestDefinition {
        bool RequiresArrlSection = false, RequiresYlIndicator = false, RequiresUnder21Indicator = false;
        bool RequiresCountyOfQth = false, RequiresCabrillo = false, RequiresIslandName = false;
        bool RequiresBandClass = false, RequiresModeClass = false, RequiresPowerClass = false;
        bool RequiresStationTypes = false, GpsHasRole = true, MultArrayHasRole = true;
        bool HasInsideOutside = false, HasOutsideOnly = false, IsMultiContest = false;
        bool ContestHasBonusPoints = false, ContestHasCountyDetails = false, SpellingOn = false;
        bool AllowsSeparateSerial = false, RttyDupesAsCw = false;  // kept from the previous read
    };

    // -- host-side definition
    bool ReadHostContestDefinition(const std::string& definitionFileName);
    void GetCountyList(TStringList& list, const std::string& definitionFileName);
    void GetOperatorClasses(TStringList& list) const { CopyList(OperatorClasses, list); }
    void GetModeClasses(TStringList& list) const { CopyList(ModeClasses, list); }
    void GetBandClasses(TStringList& list) const { CopyList(BandClasses, list); }
    void GetPowerClasses(TStringList& list) const { CopyList(PowerClasses, list); }
    void GetStationTypes(TStringList& list) const { CopyList(StationTypes, list); }
    void GetTimeCategories(TStringList& list) const { CopyList(TimeCategories, list); }
    void GetDXpeditionCategories(TStringList& list) const { CopyList(DXpeditionCategories, list); }
    void GetAssistedCategories(TStringList& list) const { CopyList(AssistedCategories, list); }
    void GetMultiContestNames(TStringList& list) const;
    void GetSectionNames(TStringList& list) const;
    void GetContestNames(TStringList& list) const;
    bool GpsHasRole() const { return HostDefinition.GpsHasRole; }
    bool MultArrayHasRole() const { return HostDefinition.MultArrayHasRole; }

    // -- opening and closing
    bool OpenContest();
    void SetContestFilePaths();
    void CloseContest();
    bool IsContestOpen() const { return ContestOpen; }
    bool WasContestOpened() const { return ContestWasOpened; }
    void SetContestEventHandles();
    void SetCenteredFormsInfo(bool centered, int left, int right, int top, int bottom);
    void GetMultiCountyLocation();
    void SetMultiCountyLocation();
    void ApplyOperatorClass();
    void ApplyDupeType();
    void ApplyQsoPointsDivisor();
    void ApplyQsoPointAdders();
    void ApplyOperatorLocation();
    void ApplyRecordVertexLoadActivity();
    void ApplyAllowsSeparateSerialNumbers();
    void ApplyPrefersSeparateSerialNumbers();
    void ApplySentCall();
    void SetPlanarPolygonTypeIsVariable();
    void SetPlanarModelThreshold();
    void ReadMultiplierType();
    bool MultipliersPerMode() const { return MultsPerMode; }
    bool MultGroupsRequired() const { return MultGroupsNeeded; }
    bool MultTypeHasCall() const { return MultiplierType.find("CALL") != std::string::npos; }
    void GetMultGroupNames(TStringList& list);

    // -- user category choices: each becomes true exactly for "YES" (any case)
    void SetRookie(const std::string& text);
    void SetBandLimited(const std::string& text);
    void SetTbWires(const std::string& text);
    void SetHasClub(const std::string& text);
    void SetInStateClubChecked(const std::string& text);
    void SetAssisted(const std::string& text);
    void SetDXpedition(const std::string& text);
    void SetOver50(const std::string& text);
    void SetUnder21(const std::string& text);
    void SetIsYL(const std::string& text);
    void SetIsHQStation(const std::string& text);
    void SetAssistedFromCategory(const std::string& category);
    void SetDXpeditionFromCategory(const std::string& category);
    void SetPrefersSeparateSerialNumbers(bool prefer) { UseSeparateSerialNumbers = prefer; }
    void SetVaryingSpecialStationCall(const std::string& call);

    // -- lists from the module (the caller's list is cleared first)
    void GetBandNames(TStringList& list);
    void GetModeNames(TStringList& list);
    void GetCheckNames(TStringList& list);
    void GetFullLogItems(TStringList& list);
    void GetContestMenuItems(TStringList& list);
    void GetMultsWorked(TStringList& list);
    void GetMessageSymbols(TStringList& list);
    void GetPrimaryMultNames(const std::string& groupName, TStringList& list);
    void GetScoreAdjustments(TStringList& list);
    void GetSessionList(TStringList& list, char* day, int dayLength);
    void GetCountyQsoCountsOnBands(const std::string& county, TStringList& list);

    // -- scoring and multipliers
    int GetTotalScore();
    int GetMultCount();
    int GetMultCountOnMode(const std::string& mode);
    int GetMultCountOnBandMode(int band, const std::string& mode);
    int GetCwPoints();
    int GetPhPoints();
    int GetRyPoints();
    void GetScoreDetails(char* buffer, int length);
    void ClearScore();
    int GetMultCheckIndex();
    int IndexOfMultGroup(const std::string& name) const;
    void GetMultGroupNameAt(int index, char* buffer, int length) const;
    uint8_t GetPrimaryMultStatus(const std::string& mult, const std::string& mode);
    bool StrHasNewMult(const std::string& exchange, const std::string& mode, int band);
    void UpdateEntryData(const std::string& first, const std::string& second, int a, int b);
    bool IsIncrementingMult(const std::string& mult);
    bool HaveCallInStationStats(const std::string& call);
    void MarkMultFromRecord(const std::string& record);
    bool ContestSupportsAdif();
    void ExportAdif();
    std::string GetContestWebsite(const std::string& kind, const std::string& mode);
    // The rules or tips page of the contest, opened only when it is an http or https address.
    bool OpenContestWebsite(const std::string& kind);

    // -- sessions
    void ApplySessionDefinition(int number, const std::string& date, const std::string& definition);
    void SetPreviewSession(int number, const std::string& date, const std::string& definition);
    void GetPreviewSession(int number, char* duration, char* start, char* end, int durationLength, int timeLength);
    void GetRemainingSessionTime(char* buffer, int length);
    void GetSessionEndTime(char* buffer, int length);
    void GetSessionStartTime(char* buffer, int length);

    // -- counties, crossings and mobile operation
    void GetNextCountyCrossing(char* buffer, int length);
    void GetCountyFullName(const std::string& abbreviation, char* buffer, int length);
    void GetCountyAbbrev(const std::string& fullName, char* buffer, int length);
    int GetQsoCountAtCounty(const std::string& county);
    std::string GetQsoCountOnBandAtCounty(int band, const std::string& county);
    int ReadMultiCountyExchangeType();
    bool GetPrefersMultiCountyOperation();
    void GetMapsDirectory(char* buffer);  // 260 characters plus terminator; unchanged without the export
    bool GetDockMapRequest(std::string& mapFile);
    // The state ranges file to the contest module (its map builds read it); false without a contest.
    bool SendStateRangesFile();
    void ShowCountyDetails();
    void ShowCountdown();
    void PerformCountyLineSearch();
    void GetFieldDayBonusFile(std::string& path, int& size);
    void GetFieldDayGotaFile(std::string& path, int& size);
    void RequestBonusUpdate();

    // -- QSO numbering, sent call and exchange
    void UpdateQsoNumber();
    void InitQsoIdNumber();
    void SetQsoIdNumber(int id);
    // The id number the contest gives this position's next QSO, as the core last handed it over or saw
    // it pass in a logged line; 0 before either.
    int NextQsoIdNumber() const { return nextQsoIdNumber_; }
    void ReadPrefersSeparateSerialNumbers();
    int GetNextSerialNumber(const std::string& text);
    std::string GetSentCall();
    void UpdateSentCall(const std::string& call);
    void UpdateSentExchange(const std::string& exchange);
    bool ValidateSentExchange(const std::string& exchange);

    // -- contest menu and small services
    using TContestMenuBuffers = std::array<TModuleBuffer<11>, 5>;
    void ProcessContestMenuItem(const std::string& command, TContestMenuBuffers& buffers, int& code);
    void GetWpmCommandNames(TStringList& list) const;
    bool HasMobileAdders() const;
    void SetLogLoadIndicator(std::function<void(int)> indicator) { LogLoadIndicator = std::move(indicator); }
    // An entry that names two different calls corrects the first: that side's Enter-key processor
    // (1 left, 2 right) takes it as the call to correct; otherwise it takes none.
    void NoteCallCorrection(const std::string& entryText, int side);
    // The replayed QSO lines so far (0 when the replay starts); LogLoadDone when it has ended.
    void SetLogLoadCount(int count);
    static constexpr int LogLoadDone = -1;
    static constexpr std::chrono::milliseconds LogLoadShowInterval{100};
    bool PortAssignmentsChanged(const TStringList& current) const;
    // The band's default frequency for the mode text ("CW" first, then "SB" anywhere); 0 when none.
    static int64_t BandDefaultFrequency(int bandMetres, const std::string& mode);
    void QsyToBandDefault(int side, int bandMetres, const std::string& mode);
    void SendCountyToRadios(const std::string& code, const std::string& fullName, const std::string& phonetic);
    void SpellPhonetically(const std::string& text, char* buffer, int length) const;

    // -- what the main window and the device sides install for the contest host
    std::function<void(const std::string&)> ShowContestStatus;        // third status bar panel
    std::function<void()> PrepareWindowForOpenContest;                // band map, spot panel, spot QSO edit
    std::function<void(int& left, int& right, int& top, int& bottom)> GetMainWindowBounds;
    std::function<void()> ConvertGpxToKml;
    std::function<bool()> ConfirmGpsAdvisory;                         // false: the user declined
    std::function<void()> NextCountyCommandDone;                      // next-crossing panel turns green
    std::function<void(const std::string& mapFile)> ShowMapImage;
    std::function<void()> OpenCountyChangeDialog;
    std::function<void(bool on)> SpellingStateChanged;                // menu items and spelling status
    std::function<void(int side, const std::string& mode)> ChangeRadioMode;
    std::function<void(int side, int64_t hz)> ChangeRadioFrequency;
    std::function<void(int side, const std::string&, const std::string&, const std::string&)> SendCountyToRadio;
    std::function<void(int)> LogLoadIndicator;

    // -- state of the contest host
    THostContestDefinition HostDefinition;
    std::string ContestShortName;  // CONTEST_SHORTNAME of the definition: the contest in its Cabrillo log
    TStringList SectionList, SwitchMultGroups, SectionStateMap, SwitchPrimaryMults;
    std::string SpellingCallsFile, SecondSpellingFile;
    int SpecialStationPointsForQso = 0, QsosToActivateCounty = 0, PointsPerActivatedCounty = 0;
    int CountiesWorkedWithMobile = 0, PointsPerMultiCountyWithMobile = 0;
    bool ContestOpen = false, ContestWasOpened = false;
    std::string MultiplierType;
    bool MultsPerMode = false, MultGroupsNeeded = true, MultiCountyExchange = false;
    int32_t BonusEventFd = -1, GotaEventFd = -1;  // Field Day events the main window creates
    int LogLoadCount = 0;

private:
    static void CopyList(const TStringList& from, TStringList& to);
    std::chrono::steady_clock::time_point logLoadShown_{};
    // The path of a file a definition names (value), inside the installation folder; "" (after a
    // message) when it escapes.
    std::string DefinitionFilePath(const std::string& path, const std::string& value);
    void ReadDefinitionSwitch(const std::vector<std::string>& fields, int which);
    void ReadDefinitionSpelling(const std::vector<std::string>& fields);
    void PushOpenedContestSettings();

public:
    // ==== end of the contest host

    // ==== call database, logging a QSO, the scoring sequence of a log line and the spelling status.
    // ==== Defined in client/contesthost/Appunit_dupe.cpp, Scoring.cpp and Spellstatus_app.cpp.

    // -- call database: opened after the contest with the module's call data file
    bool OpenDupeData();
    void CloseDupeData();
    bool IsDupeOnBandMode(int side, const std::string& call, int band, const std::string& mode);
    // The dupe question on the other mode ("PH" for "CW", else "CW"); always false for "RY".
    bool IsDupeOnOtherMode(int side, const std::string& call, int band, const std::string& mode);
    int GetWorkedStationCountOnBandMode(int band, const std::string& mode);
    // Empties the buffer (length characters plus terminator), then the exchange the call sent before.
    void GetStationExchange(const std::string& call, char* buffer, int length);
    void ClearDupes();
    void MarkWorkedFromRecord(const std::string& record);
    void UpdateExchangeFromRecord(const std::string& record);
    uint8_t StationNeedsOnMode(const std::string& call, const std::string& mode);
    // The core's worked-calls list: rebuilt from the call database after a replay; a call with a
    // portable part keeps its longer part (the first of two equally long ones).
    void FillWorkedCallsList();
    void AddWorkedCall(const std::string& call, int modeFlag);
    void FindWorkedCalls(TStringList& list, const std::string& text) const;
    // The worked calls near a typed pattern in four columns by length difference (0, 1, 2, 3 or
    // more), one row per index, "..." where a column has no entry. False, rows untouched, when the
    // pattern has at most one character.
    using TSimilarCallRow = std::array<std::string, 4>;
    bool FillSimilarCalls(const std::string& text, std::vector<TSimilarCallRow>& rows) const;
    // The worked-calls list, held once: each call by its pieces, for the similar-calls search and
    // the spot field's call search; read in sorted order (`Calls`, `Containing`).
    TSimilarCallIndex& WorkedCalls;
    // Band names to the call database's band mask; mode names to its modes text (at most 9 characters).
    static uint8_t BandMaskOfNames(const TStringList& bands);
    static std::string ModesTextOfNames(const TStringList& modes);

    // -- logging a QSO from the logging radio
    bool SetRadioLogParameters();
    // The logging radio's mode group, "RY" given as "CW" when the contest counts RTTY dupes as CW.
    std::string GetLoggingRadioScoringMode() const;
    int64_t GetLoggingRadioFrequency() const;
    // The band (metres) of the logging radio's frequency by the band edges, the one band of the dupe
    // question, the points and the worked mark; 0 outside every band, -1 without a logging radio.
    int GetLoggingRadioBand() const;
    // Logs one line of the QSO (index 0, then 1 .. count-1 for further county lines): module, points
    // with the dupe answer, worked mark and exchange in the call database, rate meter.
    void LogQso(const std::string& stamp, const std::string& entry, TModuleBuffer<200>& logLine,
                TModuleBuffer<200>& csvLine, TModuleBuffer<200>& networkMessage, bool dupe, bool& ok, int& count,
                int index);
    void ClearLastSentCall() { LastSentCall.clear(); }
    bool SendAndLogRunning = false;                           // the send-exchange-and-log command runs
    // Set only while the multi-QSO silent logging command logs: a county-line entry then gives one line
    // per county (the module's multi-county flag of LOGQSO).
    bool MultiCountyLogging = false;
    bool IsMultiCountyLogging() const { return MultiCountyLogging; }
    std::function<void(int radioSide, int64_t hz)> PostLocalSpot;  // local spot and band map of the radio side
    std::function<void()> CountQsoInRateMeter;                // the rate meter counts one QSO

    // -- scoring sequence of a log view line, and the walks over the log view file
    void PerformScoringSequenceOnLogLine(const std::string& line);
    // Points of a worked-station record with the call database's dupe answer; true for a dupe.
    bool AddQsoPointsFromLogLine(const std::string& record);
    std::string GetRestartLine(const std::string& line);
    std::string GetCabrilloLine(const std::string& line);
    // Appends the Cabrillo QSO lines (all for a negative limit); the number written.
    int WriteCabrilloQsoLines(const std::string& outputFile, const std::string& logViewFile, int limit);
    void ListPositions(TStringList& list) const;
    // The ids of the position missing from the log view file; for this position also those it gave
    // out after the last one the file holds.
    void ListSerialNumberGaps(TStringList& list, const std::string& position) const;

    // -- spelling status (words from SpellingWords, window settings in SecondSpellingFile)
    void BuildSpellingStatus();
    void AddAvailableSpellingCall(const std::string& call);
    bool MarkSpellingCall(const std::string& call, int mode);
    void RebuildSpellingStatusFromLog();
    void ClearSpellingStatus();
    void SaveSpellingWindowPosition();
    void ReadSpellingWindowPosition();
    bool IsListedMultName(const std::string& text) const { return SwitchPrimaryMults.IndexOf(text) >= 0; }
    std::unique_ptr<TSpellStatusList> SpellingByMode, SpellingMixed;
    int SpellingWindowTop = 0, SpellingWindowLeft = 0, SpellingWindowWidth = 0, SpellingWindowHeight = 0;
    int SpellingView = 0;  // the spelling window's last view: 0 CW, 1 phone, 2 both
    // ==== end of the call database block

    // ---- contest start, resume and contest menu
    // The user information as the new-contest dialog stores it: texts whole, flags as given.
    void SetUserCallUsed(const std::string& v) { User.CallUsed = v; }
    void SetUserQth(const std::string& v) { User.Qth = v; }
    void SetUserOperatorClass(const std::string& v) { User.Class = v; }
    void SetUserModeClass(const std::string& v) { User.Mode = v; }
    void SetUserBandClass(const std::string& v) { User.Bands = v; }
    void SetUserPowerClass(const std::string& v) { User.Power = v; }
    void SetUserStationType(const std::string& v) { User.StationType = v; }
    void SetUserRookie(bool v) { User.Rookie = v; }
    void SetUserBandLimited(bool v) { User.BandLimited = v; }
    void SetUserTbWires(bool v) { User.TbWires = v; }
    void SetUserHasClub(bool v) { User.HasClub = v; }
    void SetUserInStateClubs(bool v) { User.InStateClubChecked = v; }
    void SetUserOver50(bool v) { User.Over50 = v; }
    void SetUserUnder21(bool v) { User.Under21 = v; }
    void SetUserIsYl(bool v) { User.IsYL = v; }
    void SetUserHqStation(bool v) { User.IsHQStation = v; }
    void SetUserOperators(const std::string& v) { User.Ops = v; }
    void SetUserStationCall(const std::string& v) { User.StnCall = v; }
    void SetUserName(const std::string& v) { User.SubName = v; }
    void SetUserAddress1(const std::string& v) { User.Addr1 = v; }
    void SetUserAddress2(const std::string& v) { User.Addr2 = v; }
    void SetUserCity(const std::string& v) { User.AddrCity = v; }
    void SetUserStateProvince(const std::string& v) { User.AddrState = v; }
    void SetUserPostalCode(const std::string& v) { User.AddrPostal = v; }
    void SetUserEmailAddress(const std::string& v) { User.EmailAddr = v; }
    void SetUserMailServer(const std::string& v) { User.EmailSrvr = v; }
    void SetUserClub(const std::string& v) { User.Club = v; }
    void SetUserSection(const std::string& v) { User.Section = v; }
    void SetUserCounty(const std::string& v) { User.County = v; }
    void SetUserIsland(const std::string& v) { User.Island = v; }
    void SetUserTimeCategory(const std::string& v) { User.TimeCat = v; }
    bool IsInside() const { return User.Inside; }
    const TStringList& GetExchangeInfoFiles() const { return ExchangeInfoFiles; }
    // What the contest user interface shows of the stored settings.
    bool BandMapFollowsRadio() const { return BandmapFollowsRadio; }
    int GetBandMapBandwidth() const { return BandmapHalfWidth; }  // half the filter width, in hertz
    bool ShowsSimilarCalls() const { return ShowSimilarCalls; }
    // What the call database, the scoring sequence and the rate meter do for a start or a resume;
    // their subsystems install them (an empty entry does nothing).
    struct TContestStartServices {
        std::function<void()> OpenDupeData;                              // call database for the contest
        std::function<void(const std::string& line)> ScoreLogLine;       // one "QSO:" line, as a new QSO
        std::function<void(const std::string& record)> UpdateExchangeInfo;  // exchange store of the calls
        std::function<void()> ReloadRateMeter;                           // from its restart file
    } ContestStartServices;
    // ---- end of contest start, resume and contest menu

    // ---- radio control and spots (defined in client/radio)
    // Connects a side with its model's settings text and line-control code; the caller reads the
    // restart data next. False when the side is connected already or the model has no usable line.
    bool ConnectRadio(int side, const std::string& model, const std::string& baud, int32_t event,
                      const std::string& port, const std::string& lineCode);
    void DisconnectRadio(int side);
    // The radio restart file, written whole; read per side after a connect.
    void WriteRadioRestartFile();
    void LoadRadioRestartData(int side);
    void ReadBandLimitLines(const std::string& path);
    void ReadQsyDataLines(const std::string& path);
    // Sets a band of the band table by name (limits clamped to its edges) and hands the table to both radios.
    bool SetBandLimits(const std::string& band, const std::vector<std::string>& limits);
    bool SetBandQsyData(const std::string& band, const std::string& cwHz, const std::string& cwAntenna,
                        const std::string& phHz, const std::string& phAntenna);
    std::string GetBandLimitsText(const std::string& band) const;
    void ApplyBandTableToRadios();
    bool SetLoggingRadio(int side);
    bool SwapLoggingRadio();
    bool IsRadioConnected(int side) const;
    int GetRadioStatus(int side) const;
    int64_t GetRadioFrequency(int side) const;
    std::string GetRadioFrequencyText(int side) const;
    std::string GetRadioModeName(int side) const;
    bool SetRadioFrequency(int side, int64_t hz);
    void StoreRadioFrequency(int side, int64_t hz);
    bool QsyRadioToUpperLimit(int side);
    bool ReadRadioFrequency(int side);
    bool ReadRadioMode(int side);
    void SetRadioPollingSuspended(int side, bool on);
    bool QsyRadioToLowerLimit(int side);
    std::string GetLoggingRadioBandText() const;
    std::string GetLoggingRadioBandAndMode() const;
    std::string GetRadioDupeMode(int side) const;
    int RadioForSpotFrequency(int64_t hz) const;
    // The driver's mode of exactly that name (any case); nothing when it has none.
    void SelectRadioMode(int side, const std::string& name);
    // The operator's name: three characters, "SSB" as USB or LSB by the band.
    void SetRadioModeByName(int side, const std::string& name);
    // A frequency box's text as the operator typed it (dotted hertz, kHz, MHz or Hz).
    bool SetRadioFrequencyText(int side, const std::string& text);
    // The entry line's frequency command: "L" or "H" (the band and mode's operating limits) or hertz,
    // with the frequency's default mode chosen first; and its mode command, read back from the radio.
    void ApplyEntryFrequencyCommand(int side, const std::string& text);
    void ApplyEntryModeCommand(int side, const std::string& text);
    bool QsyRadioToBand(int side, int band);
    bool QsyLoggingRadioToBand(int band);
    bool StepBandUp(int side, bool trackedByHand);
    bool StepBandDown(int side, bool trackedByHand);
    void PollLoggingRadio();
    int LoggingRadioSilenceSeconds(int& side);
    bool IsRadioSilent(int& side);
    bool WriteRevisionLogLine(const std::string& text);
    // Mode QSY (the band table's quick-QSY frequencies).
    void LoadModeQsyLine(const std::string& line);
    int ModeQsyTargetForFrequency(int64_t hz) const;
    int ModeQsyFrequencyForBand(int band) const;
    void QuickModeQsy();
    void CaptureModeQsyFrequency();
    // A CQ-type message on the logging side: voice on phone, else the radio's internal keyer or the
    // active external keyer.
    void SendMessageText(const std::string& keyerText, const std::string& radioText, bool force);
    void SendCountyChangeCQ(const std::string& keyerText, const std::string& radioText, bool force);
    int GetRadioKeyerExchangeDelay(int side) const;
    void SetRadioReconnectData(int side, const std::string& port, const std::string& model, const std::string& baud);
    void GetRadioReconnectData(int side, std::string& port, std::string& model, std::string& baud) const;
    // Device lookups of the ports dialog.
    std::string GetStandardBaudRate(const std::string& model, int length = 9) const;
    void ListRtsDtrSettings(const std::string& model, TStringList& list) const;
    // The driver files of the connected radios (the device search leaves their modules alone).
    std::vector<std::string> ConnectedRadioDrivers() const;
    // Spots.
    void ListSpotterModels(TStringList& list) const;
    bool ConnectSpotFeed(const std::string& model, int32_t event, const std::string& settings);
    void DisconnectSpotFeed();
    std::string ReadLatestSpot(int length = 79);
    void AddSpotLine(const std::string& line);
    void SpotLastCallInText(int side, const std::string& text);
    void CaptureCQFrequency();
    void PostCQFrequencySpot();
    void GetSpotLinesOnBand(const std::string& band, TStringList& list);
    // The side a clicked spot goes to: the radio on the spot's band (left first), else the logging radio.
    int SpotReceivingSide(int64_t hz) const;
    // The listed multiplier names: the primary multipliers of every switch group while a message
    // switch of the definition is on; empty otherwise.
    void FillListedMultNames();
    int GetNumSpotsOnBand(const std::string& band);
    void SetSpotSortingMethod(int method);
    void WriteSpotRestartData();
    void WriteSpotDataToFile(const std::string& path);
    void LoadSpotDataFromFile(const std::string& path);
    bool GetBandFrequencyLimits(const std::string& band, int64_t& low, int64_t& high);
    void SetSpotFilter(int maxAgeMinutes, const std::string& spottedRegion, const std::string& spotterRegion,
                       const std::string& source, const std::string& band, const std::string& modes);
    void ApplySpotFilter();

    // What the radio side asks of the main window; each may be empty.
    std::function<std::string(int side)> RadioFrequencyBoxText;             // "Idle ..." while idle
    std::function<void(int side, const std::string& text)> SetRadioFrequencyBox;
    std::function<void()> FollowLoggingBand;                                // the band map follows
    std::function<bool(int side)> IsRadioTrackedByHand;                     // the side's manual-tracking item
    std::function<void(int side, bool cw)> LoggingModeChanged;              // location cues and entry focus
    std::function<void()> MessageBeingSent;
    // The band map's four filter captions (age, regions, source, modes); empty while it has none.
    std::function<void(const std::vector<std::string>& captions)> ShowSpotFilterCaptions;
    bool SilenceQuestionOpen = false;
    bool RitSupported[3] = {}, XitSupported[3] = {}, SwrSupported[3] = {};
    int CapturedCqFrequency = 0;
    int64_t PreviousQsoFrequency = 0;
    std::string CapturedCqMode;
    struct TRadioReconnect {
        std::string Port, Model, Baud;
    } RadioReconnect[2];

    // ---- hooks the main window installs
    // QSO_NUMBER is written from the last serial number of the main log when this is set.
    std::function<int()> FindLastSerialNumber;
    // Shows the main window's operator-id dialog.
    std::function<void()> EditOperatorId;
    // Every record for the logging server (a logged QSO's network text, a revision, ...) goes through
    // SendToServer: the network client installs the sender, which sends while connected and keeps the
    // record for reconciliation otherwise. Without a network client nothing happens.
    std::function<void(const std::string& record)> ServerSender;
    void SendToServer(const std::string& record) {
        if (ServerSender) ServerSender(record);
    }

    // ---- owned objects
    // The subsystem objects as the rest of the program takes them.
    TRadioPair& Radios() const { return *RadioPair; }
    TGPSBase* Gps() const { return ActiveGPS(); }  // the GPS in use, local before remote; nullptr without

    std::unique_ptr<TRadioPair> RadioPair;
    std::unique_ptr<TRadioPairStartup> RadioPairStartup;
    std::vector<TRadioBand> Bands;
    std::unique_ptr<TContest> Contest;
    std::unique_ptr<TContestStartup> ContestStartup;
    std::unique_ptr<TDupeData> DupeData;
    std::unique_ptr<TSpotterStartup> SpotterStartup;
    std::unique_ptr<TGPSStartup> GPSStartup;
    std::unique_ptr<TCountyTimer> CurrentCountyTimer;
    std::vector<std::unique_ptr<TCountyTimer>> CountyTimers;
    std::unique_ptr<TSpotPool> SpotPool;
    std::unique_ptr<TGPS> LocalGPS;
    std::unique_ptr<TRemoteGPS> RemoteGPS;
    std::unique_ptr<TRateMeter> RateMeter;
    // The rate meter recomputes; its three rates (0, 0, 0 without a meter). Defined beside the meter.
    void UpdateRates();
    void GetRates(int& tenMinutes, int& sixtyMinutes, int& thisHour) const;

    // ---- string lists
    TStringList LocalActivityBuffer, OperatorNotes, TempWaypoints;
    TStringList ExchangeInfoFiles, UserInformationLines;
    TStringList OperatorClasses, ModeClasses, BandClasses, PowerClasses, StationTypes, OverlayClasses;
    TStringList TimeCategories, DXpeditionCategories, AssistedCategories, MultiContestContests, SwitchData;
    std::array<TStringList, 6> SwitchLists;
    TStringList SpellingWords, Phonetics, PanelOrder, PortAssignments, ContestMenuItems, UserHelpEntries;
    TStringList LoggedLines, LogDisplayColumns, Greetings, GreetingsSent, SwitchCalls;

    // ---- diagnostics
    bool ActivityLogsOn = false, DebugOn = false, ShowNetworkMsgs = false, RecordVertexLoadActivity = false;

    // ---- window
    TWindowSettings Window;

    // ---- network
    TNetworkSettings Network;

    // ---- log services: core values the network client and the logging tools take
    std::string GetOperatorPosition(int length) const { return CutText(Network.OperatorPosition, length); }
    std::string GetOperatorId() const { return CutText(Network.OperatorId, 15); }
    std::string GetServerAddress(int length) const { return CutText(Network.ServerAddress, length); }
    std::string GetSimulatorProgram(int length) const { return CutText(files_.GPSSimulatorProgram, length); }
    std::string GetSimulatorDirectory(int length) const { return CutText(files_.GPSSimulatorDir, length); }
    const std::string& GetActivityLogFileName() const { return files_.ActivityFile; }
    const std::string& GetRestartFileName() const { return files_.RestartFile; }
    const std::string& GetRevisionLogFileName() const { return files_.RevisionLog; }
    const std::string& GetCabrilloLogFileName() const { return files_.ClientCabrilloFile; }
    const std::string& GetCabrilloSectionFile() const { return files_.ArrlSecForCabrillo; }
    const std::string& GetDupestoreDirectory() const { return files_.DupestoreDir; }
    const std::string& GetContestDefinitionDirectory() const { return files_.ContestDefnsDir; }
    void SetExtendedLogFile(const std::string& path) { Window.ExtendedLogFile = CutText(path, MaxPath); }
    void SetWantExtendedLog(bool on) { Window.WantExtendedLog = on; }
    // The three texts of the multi-county operation dialog, each cut to the length.
    void SetMultiCountyMessages(const std::string& cq, const std::string& firstCqt, const std::string& secondCqt,
                                int length) {
        MultiCountyCqMessage = CutText(cq, length);
        MultiCountyFirstCqtMessage = CutText(firstCqt, length);
        MultiCountySecondCqtMessage = CutText(secondCqt, length);
    }
    std::string MultiCountyCqMessage, MultiCountyFirstCqtMessage, MultiCountySecondCqtMessage;
    // ---- end of the log services

    // ---- logging
    int QsoNumber = 1, LogTimestampOffset = 0;
    bool UseGpsTimeForLogging = false;
    TBackupSettings Backup;
    int QsosSinceBackup = 0;
    TDateTime LastBackupTime;
    int LogViewDeferThreshold = 20, LogViewDeferCounter = 0;
    int RequiredMinutesOnBand = 10;
    int UtcOffset = 0;
    bool UtcWest = false;

    // ---- radio and spots
    int RitIncrement = 50;
    bool BandmapFollowsRadio = true;
    int BandmapHalfWidth = 200;
    bool WantsQsyFreqToTrackQsos = false, WantsBandChgToQsyFreq = false;
    std::string SpotBandFilter = "ALL", SpotModeFilter = "ALL", SpotAgeFilter = "180";
    std::string SpotSourceFilter = "Both", SpotRegionFilter = "ALL", SpotStationsFilter = "ALL";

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

    // ---- contest
    std::string ContestName;
    bool IsSprint = false;
    int QsoPointsDivisor = 1;
    std::array<int, 13> QsoPointAdders{};
    bool SectionStateSwitch = false, RstNameSwitch = false, RstSequenceSwitch = false;
    bool SpecialStationCallVaries = false;
    std::string DefinitionSpecialStationCall, OperatorSpecialStationCall;
    std::string SpecialStationCountType, ContestDupeType;
    bool ApplyStnBonusToQpts = false, UseSeparateSerialNumbers = false, UseFullCountyName = false;
    bool ShowSimilarCalls = false, ApplyUserHelp = false, ApplyStateSelection = false;

    // ---- user information
    TUserInformation User;

private:
    void ApplyDerivedRestartValues();
    bool RestoreRestartFromBackup();
    void LoadPhoneticsIfPresent();
    bool AppendLocalActivityLines();
    TStringList ReadMainRestartLines() const;
    std::string RestartText();
    // previous: the file's text, whose lines of a side without a radio are kept.
    std::string RadioRestartText(const std::string* previous = nullptr);
    // What each restart file held when it was last written or first compared (nullopt: not yet known).
    std::optional<std::string> writtenRestartText_, writtenRadioRestartText_;
    std::optional<std::string> writtenGpsRestartText_;
    std::string GPSRestartText();  // with a GPS only
    TGPSBase* ActiveGPS() const;
    TContestBinding* NavigationModule() const;
    bool WriteGPSRestartTo(const std::string& path);
    std::string defaultGpsLogName_, gpsPointLabel_;

    TFileTable files_;
    int nextQsoIdNumber_ = 0;
    bool passThroughOn_ = false;
    std::string passThroughPort_;
};

// The one core of the process; set by the program entry right after construction.
extern TTovraClientApp* TovraClientApp;

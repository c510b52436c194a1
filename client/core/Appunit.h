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
#include "client/core/Calldatabasefacade.h"
#include "client/core/Contesthost.h"
#include "client/core/Coretext.h"
#include "client/core/Filetable.h"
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
class TCountyTimer;
class TEnterKeyProcessor;
class TGPS;
class TGPSBase;
class TGPSLog;
class TGPSStartup;
class TKeyEmulatorNA;
class TKeyerPair;
class TKeyerPairStartup;
class TRadioPair;
class TRadioPairStartup;
class TRateMeter;
class TRemoteGPS;
class TSpotPool;
class TSpotterStartup;
struct TKeyerFacadeHooks;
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
    : public TContestHost
    , public TCallDatabaseFacade {
    // The areas read and write the core's file table.
    friend class TContestHost;
    friend class TCallDatabaseFacade;

    // Held by pointer so that this header needs only its declaration; declared first, since the
    // reference KeyerHooks binds to it at construction.
    std::unique_ptr<TKeyerFacadeHooks> keyerHooks_;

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
    bool WriteKeyerRestartFileIfChanged();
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
    bool IsAutoQrzDue() { return IsQRZScheduled(); }
    // ---- message engine services (client/keyer/Appunit_messages.cpp)
    // True: end the QSO with QRZ now (the CQT/QRZ schedule by the ten-minute rate).
    bool IsQRZScheduled();
    void LoadGreetingsFile();
    // The name to greet the call with; "" when unknown or already greeted.
    std::string GetGreetingName(const std::string& call) const;
    void AddGreetedCall(const std::string& call);
    void ClearSentGreetings();
    bool AreGreetingsEnabled() const { return GreetingsEnabled; }
    void SetLastSentCheck(const std::string& check);
    std::string LastSentCheck;
    bool IsBackupEnabled() const { return Backup.Enabled; }
    std::string GetLoggingRadioModeGroup() const;
    void SetClientEnabled(bool enabled);
    void SetMainWinHeight(int v) { Window.MainWinHeight = v; }
    void SetMainWinWidth(int v) { Window.MainWinWidth = v; }
    void SetMainWinLeft(int v) { Window.MainWinLeft = v; }
    void SetMainWinTop(int v) { Window.MainWinTop = v; }
    void SetMainWinHScroll(int v) { Window.MainWinHScroll = v; }
    void SetMainWinVScroll(int v) { Window.MainWinVScroll = v; }
    void SetCuesWinLeft(int v) { Window.CuesWinLeft = v; }
    void SetCuesWinTop(int v) { Window.CuesWinTop = v; }

    // ---- QSO entry: the Enter key of an entry line and the core's side of logging from it
    // (defined in client/logging/Appunit_entry.cpp)
    TEnterKeyProcessor* EnterKeyProcessor(int side) const;
    // The Enter key on side 1 or 2: checks the logging radio, then hands the upper-cased text to the
    // side's processor and runs its step. False when the step did not run.
    bool ProcessEntryEnter(int side, const std::string& text);
    void SetEntryState(int side, int state);
    void SetEntryCall(int side, const std::string& call);
    void SetCallSent(int side, bool sent);
    bool IsCallSent(int side) const;
    void SetExchangeHasNumber(bool hasNumber);
    // The side's radio band (metres, 0 outside the bands) and mode group ("CW", "PH", "RY", ...).
    int GetRadioBand(int side) const;
    std::string GetRadioModeGroup(int side) const;
    int GetLoggingRadio() const;
    // Upper-cases the entry and asks the module for check item `check`; "" without a contest.
    std::string ParseStrToCheckAtIndex(int check, const std::string& entry, int length, bool multiCounty);
    // "" without a contest.
    std::string FormDupeCheckCall(const std::string& call, const std::string& mult, int length);
    bool IsExchangeSelectable(const std::string& callItem, const std::string& locationItem);
    void IncrementQsoCount() { ++QsoCount; }
    void ResetStationPositionCapture() { StationPositionCaptured = false; }
    // The station's call, a blank and the words of the last message sent; the keyer fills it.
    std::string GetLastSentMessage() const { return CutText(LastSentMessage, 100); }
    // The signal report of the last sent message (3 characters), "" when it held none.
    std::string GetLastSentRst() const;
    std::string LastSentMessage;
    int QsoCount = 0;  // QSOs added to the log list in this run
    bool StationPositionCaptured = false;
    // What a side without a logging radio shows (the radio side installs its no-frequency dialog).
    std::function<void(int side)> WarnNoLoggingRadio;

    // ==== keyer facade: every other part of the program reaches the keyers through these
    // ==== (defined in client/keyer/Appunit_keyer.cpp)
    // -- connecting and choosing the keyer
    // False for a connected side, an unknown model, a side other than 1 and 2, or a driver that did
    // not load or connect (its message was shown; the keyer object stays).
    bool ConnectKeyer(int side, const std::string& model, int32_t event, const std::string& port,
                      const std::string& rtsDtr);
    void DisconnectKeyer(int side);
    bool IsKeyerConnected(int side) const;
    // The keyer that sends: the logging side's radio internal keyer when that side uses it, else the
    // keyer pair's (0 none, 1 left, 2 right).
    int GetActiveKeyer() const;
    bool SetActiveKeyer(int side);
    bool ToggleActiveKeyer();
    void SetKeyingEnabledByServer(bool on);
    void AllowKeyingForPortTest(bool on);
    void ListKeyerModels(TStringList& list) const;
    void GetKeyerPortInfo(int side, char* buffer, int length);
    void ShowKeyerMoreControls(int side);
    void SetUseRadioKeyer(int side, bool on);
    void SetUseRadioVoiceKeyer(int side, bool on);
    bool UsesRadioKeyer(int side) const { return side == 1 ? UseLeftRadioKeyer : side == 2 && UseRightRadioKeyer; }
    // -- sending
    void SendKeyerTextOn(int side, const std::string& text, bool forced);
    void SendKeyerText(const std::string& text, bool forced);
    void SendCQMessage(const std::string& leadText, const std::string& text);
    void SendKeyerChar(int side, char character);
    void SendCurrentCall(int side);
    void PlayRadioVoiceMessage(int side, const std::string& names);
    void StorePreviousMessage(int side, const std::string& text);
    void ResendPreviousMessage(int side);
    void StopMessage();
    void StopAutoCQ();
    void StopRadioAutoCQ();
    // -- speed
    void SetKeyerSpeed(int side, int speed);
    void SetLoggingKeyerSpeed(int speed);
    void SetKeyerToPresetSpeed(int side);
    void SetKeyerToMaxSpeed(int side);
    void SetKeyerToMinSpeed(int side);
    void IncrementKeyerSpeed(int side);
    void DecrementKeyerSpeed(int side);
    int ReadKeyerSpeed(int side);
    int GetKeyerSpeed(int side) const;
    int GetKeyerPresetSpeed(int side) const;
    int GetKeyerMaxSpeed(int side) const;
    int GetKeyerMinSpeed(int side) const;
    int GetKeyerSpeedStep(int side) const;
    int GetKeyerMaxWeight(int side) const;
    int GetKeyerMinWeight(int side) const;
    int GetKeyerWeightStep(int side) const;
    bool IsKeyerAutoCQOn(int side) const;
    int GetKeyerAutoCQDelay(int side) const;
    bool GetKeyerResumeAfterQso(int side) const;
    bool GetKeyerResumeAfterCountyChange(int side) const;
    void SetKeyerPresetSpeed(int side, int v);
    void SetKeyerMaxSpeed(int side, int v);
    void SetKeyerMinSpeed(int side, int v);
    void SetKeyerSpeedStep(int side, int v);
    void SetKeyerMaxWeight(int side, int v);
    void SetKeyerMinWeight(int side, int v);
    void SetKeyerWeightStep(int side, int v);
    void SetKeyerAutoCQ(int side, bool on);
    void SetKeyerAutoCQDelaySeconds(int side, float seconds);
    void SetKeyerResumeAfterQso(int side, bool on);
    void SetKeyerResumeAfterCountyChange(int side, bool on);
    void SetCQFrequencyHeld(int side, bool on);
    void SetCQFrequency(int side, int64_t hz);
    bool IsFarFromCQFrequency(int side, int64_t hz) const;
    bool IsOffCQFrequency(int side, int64_t hz) const;
    // -- tune
    bool KeyerSupportsTune(int side) const;
    bool KeyerSupportsAppendChar(int side) const;
    bool LoggingKeyerSupportsTune() const;
    bool LoggingKeyerSupportsAppendChar() const;
    void IssueKeyerTune(int side);
    void IssueLoggingKeyerTune();
    // -- the entry-key processors' settings that the message engine sets as it sends
    void SetEntryStateFromMessage(int side, const std::string& message);
    void SetSearchAndPounce(int side, bool on);
    void GetEntryCall(int side, char* buffer, int length) const;
    void SetFillField(int side, int column);
    void SetSendCallBeginChar(int side, int n);
    int GetSendCallBeginChar(int side) const { return side == 1 ? LeftKeyerSendCallBeginChar : RightKeyerSendCallBeginChar; }
    void SetRadioKeyerSpeedStep(int side, int n);
    int GetRadioKeyerSpeedStep(int side) const { return side == 1 ? LeftKeyerSpeedStep : RightKeyerSpeedStep; }
    void GetGreetingsFile(char* buffer) const { CopyToBuffer(buffer, MaxPath, GreetingsFile); }
    void SetGreetingsFile(const std::string& path) { GreetingsFile = CutText(path, MaxPath); }
    void SetGreetingsEnabled(bool on) { GreetingsEnabled = on; }
    int GetMinutesOnBand() const { return 0; }
    // -- the keyer restart file
    void WriteKeyerRestartFile();
    void ReadKeyerRestartFile(int side);
    // What the radio side and the main window install for the keyer facade (an empty entry does nothing).
    TKeyerFacadeHooks& KeyerHooks;
    // Points the keyer facade's radio hooks at the radio pair (internal keyers and voice memories).
    void ConnectRadioKeyers();
    std::string KeyerSideModeGroup(int side) const;
    TEnterKeyProcessor* KeyerSideProcessor(int side) const;
    // ==== end of the keyer facade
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
    TKeyerPair& Keyers() const { return *KeyerPair; }
    TRadioPair& Radios() const { return *RadioPair; }
    TGPSBase* Gps() const { return ActiveGPS(); }  // the GPS in use, local before remote; nullptr without

    std::unique_ptr<TKeyerPair> KeyerPair;
    std::unique_ptr<TKeyerPairStartup> KeyerPairStartup;
    std::unique_ptr<TRadioPair> RadioPair;
    std::unique_ptr<TRadioPairStartup> RadioPairStartup;
    std::vector<TRadioBand> Bands;
    std::unique_ptr<TSpotterStartup> SpotterStartup;
    std::unique_ptr<TGPSStartup> GPSStartup;
    std::unique_ptr<TEnterKeyProcessor> LeftEnterKeyProcessor;
    std::unique_ptr<TEnterKeyProcessor> RightEnterKeyProcessor;
    std::unique_ptr<TKeyEmulatorNA> KeyEmulator;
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
    TStringList SwitchData;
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

    // ---- entry and keyer
    bool SendCallWhileEntering = false, SendCqWithEnter = false, UsePartialCallCorrection = false;
    std::string LastSentCall, LastSentCallSuffix;
    bool UseLeftRadioKeyer = true, UseRightRadioKeyer = true;
    bool UseLeftRadioVoiceKeyer = false, UseRightRadioVoiceKeyer = false;
    int LeftKeyerSendCallBeginChar = 2, RightKeyerSendCallBeginChar = 2;
    int LeftKeyerSpeedStep = 1, RightKeyerSpeedStep = 1;
    bool LeftKeyerUseDbTrigger = false, RightKeyerUseDbTrigger = false;
    bool WantsAutoQrz = false;
    int InitQrzRate = 100, TerminateQrzRate = 100, MaxQsoUsingQrz = 5, MaxMinsUsingQrz = 5;
    int AutoQrzCounter = 5;
    bool AutoQrzRunning = false;
    TDateTime AutoQrzLastReset;
    bool GreetingsEnabled = false;
    std::string GreetingsFile;
    std::string CountyStateSeparatorName, CountyStateSeparator;
    bool OneByOneEnabled = false, OneByOneAuto = false, IsUsingOneByOne = false;
    int OneByOneMinutes = 60;
    std::string OneByOneMessage;
    TDateTime TimeOfLastIdMessage;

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
    std::optional<std::string> writtenRestartText_, writtenKeyerRestartText_, writtenRadioRestartText_;
    std::optional<std::string> writtenGpsRestartText_;
    std::string GPSRestartText();  // with a GPS only
    TGPSBase* ActiveGPS() const;
    TContestBinding* NavigationModule() const;
    bool WriteGPSRestartTo(const std::string& path);
    std::string defaultGpsLogName_, gpsPointLabel_;

    TFileTable files_;
    bool passThroughOn_ = false;
    std::string passThroughPort_;
};

// The one core of the process; set by the program entry right after construction.
extern TTovraClientApp* TovraClientApp;

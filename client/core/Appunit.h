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
#include "client/core/Entryfacade.h"
#include "client/core/Filetable.h"
#include "client/core/Gpsfacade.h"
#include "client/core/Keyerfacade.h"
#include "client/core/Networksettings.h"
#include "client/core/Radiofacade.h"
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
class TKeyEmulatorNA;
class TRateMeter;

// Display intervals that the GPS restart reader falls back on.
constexpr double TwelveSeconds = 12.0 / 86400.0;
constexpr double OneMinuteInterval = 1.0 / 1440.0;

// Writes the radio mode that the frequency's segment implies ("CW", "USB", "LSB"); leaves the buffer
// unchanged outside every segment. The buffer holds n characters and a terminator.
void DefaultModeForFrequency(int64_t frequencyHz, char* buffer, int n);
// "CW" -> "CW"; "PH" -> "USB" on 20 m and shorter, "LSB" on longer bands; other modes leave the buffer.
void RadioModeForContestMode(int bandMetres, const char* contestMode, char* buffer, int n);

class TTovraClientApp
    : public TGpsFacade
    , public TRadioFacade
    , public TContestHost
    , public TCallDatabaseFacade
    , public TKeyerFacade
    , public TEntryFacade {
    // The areas reach the file table and the core's private state through Core().
    friend class TGpsFacade;
    friend class TRadioFacade;
    friend class TContestHost;
    friend class TCallDatabaseFacade;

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
    // The template file the installation ships, in the contest definitions folder.
    static constexpr const char* DefaultMessageTemplateFile = "TovraMessages.msg";
    // The configuration named a template outside the installation: the installation's own template is
    // used, and the next contest start lays that contest's default messages into it.
    bool MessageTemplateRefused = false;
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
    // The write is made on the log files' thread (SaveTextInBackground), so that the window does not
    // wait for the disk once a second after each QSO; a write of the same file made later, the
    // close's included, waits for it.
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
    // What the report adds to the line of a device whose port is not present now.
    static constexpr const char* PortNotAvailable = " <----- port not available";
    bool ReadPreviousPortAssignments(TStringList& report, int& count);
    // The previous session's port lines, those of ports not present now too; false when one is not.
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

    std::unique_ptr<TCountyTimer> CurrentCountyTimer;
    std::vector<std::unique_ptr<TCountyTimer>> CountyTimers;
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

    // ---- user information
    TUserInformation User;

private:
    void ApplyDerivedRestartValues();
    bool RestoreRestartFromBackup();
    void LoadPhoneticsIfPresent();
    bool AppendLocalActivityLines();
    TStringList ReadMainRestartLines() const;
    std::string RestartText();
    void WriteRestartFiles(bool inBackground);
    // previous: the file's text, whose lines of a side without a radio are kept.
    std::string RadioRestartText(const std::string* previous = nullptr);
    // What each restart file held when it was last written or first compared (nullopt: not yet known).
    std::optional<std::string> writtenRestartText_, writtenRadioRestartText_;

    TFileTable files_;
};

// The one core of the process; set by the program entry right after construction.
extern TTovraClientApp* TovraClientApp;

// The application core's GPS facade: the local and remote GPS objects, the answers of the GPS in use
// with their defaults, the server's GPS records and the GPS restart file.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/core/Appunit.h"
#include "client/gps/Gpslib.h"
#include "client/logging/LogText.h"
#include "client/radio/Radiolib.h"
#include "client/core/Coretext.h"
#include "contestframework/Geodesy.h"
#include "platform/core/Files.h"
#include "strfcns/Strfcns.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace {

bool IsYes(const std::string& value) { return UpperCase(Trim(value)) == "YES"; }

// The restart file's lines by key (the first line of a key, ignoring case); absent keys are not held.
class TRestartKeys {
public:
    explicit TRestartKeys(std::istream& in) {
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = UpperCase(line.substr(0, eq));
            bool seen = false;
            for (const auto& [k, v] : lines_) seen = seen || k == key;
            if (!seen) lines_.emplace_back(key, line.substr(eq + 1));
        }
    }
    bool Has(const std::string& key) const { return Find(key) != nullptr; }
    std::string Value(const std::string& key) const {
        const std::string* v = Find(key);
        return v != nullptr ? *v : "";
    }
    // A number only when the key is present and holds one: a missing key keeps the current value.
    bool Number(const std::string& key, int& out) const {
        const std::string* v = Find(key);
        if (v == nullptr) return false;
        try {
            size_t used = 0;
            const int n = std::stoi(Trim(*v), &used);
            out = n;
            return true;
        } catch (...) {
            return false;
        }
    }

private:
    const std::string* Find(const std::string& key) const {
        for (const auto& [k, v] : lines_)
            if (k == key) return &v;
        return nullptr;
    }
    std::vector<std::pair<std::string, std::string>> lines_;
};

// The keys of a restart file whose markers both read YES; a file cut short is refused whole, so that
// nothing of it is applied.
std::unique_ptr<TRestartKeys> ReadCheckedRestartFile(const std::string& path, const std::function<void()>& notOpened) {
    std::ifstream in(path);
    if (!in) {
        notOpened();
        return nullptr;
    }
    auto keys = std::make_unique<TRestartKeys>(in);
    if (!IsYes(keys->Value("START_OF_GPSRESTART_FILE")) || !IsYes(keys->Value("END_OF_GPSRESTART_FILE"))) {
        ShowMessage("Invalid GPS Restart File");
        return nullptr;
    }
    return keys;
}

}  // namespace

TGpsFacade::TGpsFacade() : GPSStartup(std::make_unique<TGPSStartup>()) {}

TGpsFacade::~TGpsFacade() = default;

TTovraClientApp& TGpsFacade::Core() { return static_cast<TTovraClientApp&>(*this); }
const TTovraClientApp& TGpsFacade::Core() const { return static_cast<const TTovraClientApp&>(*this); }

bool TGpsFacade::WriteGPSRestartFile() { return WriteGPSRestartTo(Core().files_.GPSRestartFile); }
bool TGpsFacade::WriteGPSOnClosureFile() { return WriteGPSRestartTo(Core().files_.GPSOnClosureFile); }

TGPSBase* TGpsFacade::ActiveGPS() const {
    if (LocalGPS != nullptr) return LocalGPS.get();
    return RemoteGPS.get();
}

bool TGpsFacade::ConnectLocalGPS(const std::string& model, int32_t event, const std::string& port,
                                 const std::string& rtsDtrCode) {
    if (IsLocalGPSModuleLoaded()) return false;
    if (LocalGPS != nullptr) DisconnectLocalGPS();
    if (ShowGpsConnectStatus) {
        const std::string stamp = FormatDateTime("yyyy-mm-dd hh:nn:ss", NowLocal());
        ShowGpsConnectStatus(stamp + " GPS starting - Please standby",
                             GpsSeen ? stamp + " GPS not updating -- attempting connect/reconnect - Please standby"
                                     : "");
    }
    if (StopGpsListener) StopGpsListener();
    std::string file, line;
    if (!GPSStartup->GetGPSDllFile(model, file) || !GPSStartup->GetGPSDeviceLine(model, line, 59)) return false;
    const std::string settings = (line + "," + rtsDtrCode).substr(0, 65);
    const std::string path = (Core().files_.DevicesDir + "/" + file).substr(0, 260);
    if (ResolveModulePath(path).empty()) {
        ShowMessage("Cannot access the DLL file");
        return false;
    }
    if (StartGpsListener) StartGpsListener(false);
    LocalGPS = std::make_unique<TGPS>("Model ???", path);
    LocalGPS->SetRtsDtr(rtsDtrCode);
    const bool connected = LocalGPS->ConnectDriver(settings, event, port) == 0;
    LocalGPS->ClearWaypoints();
    LocalGPS->LoadWaypointFile(Core().files_.TempWaypointFile);
    if (Core().TempWaypoints.Count() == 0)
        SelectedWaypointName.clear();
    else if (SelectedWaypointName.empty())
        SelectedWaypointName = Core().TempWaypoints[0];
    LocalGPS->SelectWaypoint(SelectedWaypointName);
    NoteGpsInUse();
    if (connected) {
        MakeDefaultGPSLogName();
        DefaultGPSLogWanted = true;
        OpenDefaultGPSLog();
    }
    return connected;
}

void TGpsFacade::DisconnectLocalGPS() {
    if (LocalGPS == nullptr) return;
    LocalGPS->DisconnectDriver();
    LocalGPS.reset();
    NoteGpsInUse();
}

bool TGpsFacade::CreateRemoteGPS(int32_t event) {
    RemoteGPS.reset();
    if (StopGpsListener) StopGpsListener();
    RemoteGPS = std::make_unique<TRemoteGPS>();
    if (StartGpsListener) StartGpsListener(true);
    RemoteGPS->SetEventHandle(event);
    RemoteGPS->ClearWaypoints();
    RemoteGPS->LoadWaypointFile(Core().files_.TempWaypointFile);
    if (SelectedWaypointName.empty() && Core().TempWaypoints.Count() > 0)
        SelectedWaypointName = Core().TempWaypoints[0];
    RemoteGPS->SelectWaypoint(SelectedWaypointName);
    NoteGpsInUse();
    return true;
}

void TGpsFacade::SetRemoteGPSEventHandle(int32_t event) {
    if (RemoteGPS != nullptr) RemoteGPS->SetEventHandle(event);
}

void TGpsFacade::HandleServerGPSRecord(const std::string& record) {
    if (RemoteGPS == nullptr || !RemoteGPS->TakeSentence(record)) return;
    RemoteGPS->SignalEvent();
    RemoteGPS->PassSentencesThrough();
}

bool TGpsFacade::IsLocalGPSReady() {
    if (LocalGPS == nullptr) return false;
    if (SimulatorStarted) ForceRMCStatus(true);
    return LocalGPS->IsReady();
}

void TGpsFacade::ForceRMCStatus(bool on) {
    if (LocalGPS != nullptr) LocalGPS->ForceRMCStatus(on);
}

void TGpsFacade::RefreshLocalFix() {
    if (LocalGPS != nullptr && IsLocalGPSReady()) LocalGPS->ReadFix();
}

void TGpsFacade::ResetLocalGPS() {
    if (LocalGPS != nullptr) LocalGPS->ResetGPS();
}

void TGpsFacade::RequestGPSUpdate() {
    if (LocalGPS != nullptr) LocalGPS->RequestImmediateUpdate();
}

// ---- fix answers

std::string TGpsFacade::GetGPSTimeText() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr && (LocalGPS != nullptr || RemoteGPS->HasGpsData()) ? gps->GetTimeText() : "00:00:00";
}

bool TGpsFacade::GetGPSDateTime(std::string& text) const {
    text = "01/01/2000 00:00:00";
    if (LocalGPS != nullptr) return LocalGPS->GetDateTimeText(text);
    if (RemoteGPS != nullptr) return RemoteGPS->GetRemoteDateTime(text);
    return false;
}

std::string TGpsFacade::GetSatellitesText() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr ? gps->GetSatellitesText() : "0";
}

std::string TGpsFacade::GetLatitudeText() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr ? gps->GetLatitudeText() : "0.0";
}

std::string TGpsFacade::GetLongitudeText() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr ? gps->GetLongitudeText() : "0.0";
}

std::string TGpsFacade::GetLatitudeDecimalText() const {
    if (LocalGPS != nullptr) return LocalGPS->GetLatitudeDecimalText();
    if (RemoteGPS != nullptr) return RemoteGPS->GetLatitudeDecimalText();
    return "0.0";
}

std::string TGpsFacade::GetLongitudeDecimalText() const {
    if (LocalGPS != nullptr) return LocalGPS->GetLongitudeDecimalText();
    if (RemoteGPS != nullptr) return RemoteGPS->GetLongitudeDecimalText();
    return "0.0";
}

double TGpsFacade::GetLatitudeDecimal() const { return std::atof(GetLatitudeDecimalText().c_str()); }
double TGpsFacade::GetLongitudeDecimal() const { return std::atof(GetLongitudeDecimalText().c_str()); }

std::string TGpsFacade::GetSpeedText() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr ? gps->GetSpeedText() : "0.0";
}

double TGpsFacade::GetSpeed() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr ? gps->GetSpeedMph() : 0;
}

double TGpsFacade::GetHeading() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr ? gps->GetHeading() : 0;
}

std::string TGpsFacade::GetHeadingText() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr ? gps->GetHeadingText() : "";
}

namespace {
std::string ForCW(std::string text) {
    for (char& c : text)
        if (c == '.') c = 'R';
    return text;
}
}  // namespace

// Without a GPS there is no position to report: never the "0.0" stand-in sent as if it were one.
std::string TGpsFacade::GetLatitudeForCW() const {
    return ActiveGPS() != nullptr ? ForCW(GetLatitudeText().substr(0, 12)) : std::string();
}
std::string TGpsFacade::GetLongitudeForCW() const {
    return ActiveGPS() != nullptr ? ForCW(GetLongitudeText().substr(0, 10)) : std::string();
}

// ---- position reports

void TGpsFacade::ReportPosition() {
    const std::string latitude = GetLatitudeForCW().substr(0, 9), longitude = GetLongitudeForCW().substr(0, 11);
    if (latitude.empty() || longitude.empty()) {
        ShowMessage("GPS is OFF - no position to report");
        return;
    }
    Core().SendKeyerText(("LAT " + latitude + " LONG " + longitude).substr(0, 29), false);
}

void TGpsFacade::ReportLatitude() {
    const std::string latitude = GetLatitudeForCW();
    if (latitude.empty()) return ShowMessage("GPS is OFF - no position to report");
    Core().SendKeyerText(("LAT " + latitude).substr(0, 29), false);
}

void TGpsFacade::ReportLongitude() {
    const std::string longitude = GetLongitudeForCW();
    if (longitude.empty()) return ShowMessage("GPS is OFF - no longitude to report");
    Core().SendKeyerText(("LONG " + longitude).substr(0, 29), false);
}

// ---- settings of the GPS in use

void TGpsFacade::SetUpdateSeconds(int seconds) {
    if (LocalGPS != nullptr)
        LocalGPS->SetSecsBetweenUpdates(seconds);
    else if (RemoteGPS != nullptr)
        RemoteGPS->SecsBetweenUpdates = seconds;
}

void TGpsFacade::SetAlertUpdateSeconds(int seconds) {
    if (LocalGPS != nullptr) LocalGPS->SetAlertSecsBetweenUpdates(seconds);
}

void TGpsFacade::UseAlertUpdateRate(bool inRange) {
    if (LocalGPS != nullptr) LocalGPS->UseAlertInterval(inRange);
}

unsigned TGpsFacade::GetUpdateSeconds() const {
    if (LocalGPS != nullptr) return static_cast<unsigned>(LocalGPS->GetSecsBetweenUpdates());
    if (RemoteGPS != nullptr) return static_cast<unsigned>(RemoteGPS->SecsBetweenUpdates);  // what the setter keeps
    return 10;
}

int TGpsFacade::GetAlertUpdateSeconds() const {
    if (LocalGPS != nullptr) return LocalGPS->GetAlertSecsBetweenUpdates();
    return RemoteGPS != nullptr ? 10 : 0;
}

void TGpsFacade::SetAlertRange(int miles) {
    if (TGPSBase* gps = ActiveGPS()) gps->AlertRange = miles;
}

int TGpsFacade::GetAlertRange() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr ? gps->AlertRange : 5;
}

void TGpsFacade::SetSpeedLimit(int mph) {
    if (TGPSBase* gps = ActiveGPS()) gps->SpeedLimit = mph;
}

int TGpsFacade::GetSpeedLimit() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr ? gps->SpeedLimit : 0;
}

void TGpsFacade::SetRawGPSRecording(bool on, const std::string& file) {
    if (LocalGPS != nullptr) {
        LocalGPS->SetRawData(on, file);
    } else if (RemoteGPS != nullptr) {
        RemoteGPS->RawDataOn = on;
        RemoteGPS->RawDataFile = file.substr(0, 260);
    }
}

std::string TGpsFacade::GetPassThroughPort() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr ? gps->PassThroughPort : "";
}

void TGpsFacade::SetGPSPassThrough(bool on, const std::string& port) {
    passThroughOn_ = on;
    passThroughPort_ = port.substr(0, 6);
    if (LocalGPS != nullptr)
        LocalGPS->SetPassThrough(on, port);
    else if (RemoteGPS != nullptr)
        RemoteGPS->SetPassThrough(on, port);
}

bool TGpsFacade::IsPassThroughOn() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr && gps->PassThroughOn;
}

bool TGpsFacade::IsShorterThanUpdateInterval(const std::string& minutesText, int& ms) const {
    const TGPSBase* gps = ActiveGPS();
    if (gps == nullptr) return false;
    const int seconds = static_cast<int>(std::atof(minutesText.c_str()) * 60);
    ms = seconds * 1000;
    const int update = LocalGPS != nullptr ? LocalGPS->GetSecsBetweenUpdates() : RemoteGPS->SecsBetweenUpdates;
    return seconds < update;
}

// ---- waypoints

void TGpsFacade::SelectWaypoint(const std::string& name) {
    CurrentWaypointLine = -1;
    for (int i = 0; i < Core().TempWaypoints.Count(); ++i)
        if (Core().TempWaypoints[i].rfind(name, 0) == 0) {
            CurrentWaypointLine = i;
            break;
        }
    SelectedWaypointName = name.substr(0, 50);
    if (TGPSBase* gps = ActiveGPS()) gps->SelectWaypoint(name);
}

int TGpsFacade::GetCurrentWaypointIndex() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr ? gps->GetSelectedWaypointIndex() : CurrentWaypointLine;
}

void TGpsFacade::AddWaypoint(const std::string& line) {
    if (Core().TempWaypoints.IndexOf(line) < 0) Core().TempWaypoints.Add(line);
    if (TGPSBase* gps = ActiveGPS()) gps->AddWaypoint(std::make_unique<TWayPoint>(line));
}

void TGpsFacade::LoadWaypointFile(const std::string& file) {
    if (LocalGPS != nullptr) LocalGPS->LoadWaypointFile(file);
    if (RemoteGPS != nullptr) RemoteGPS->LoadWaypointFile(file);
}

void TGpsFacade::ListWaypointNames(TStringList& list) const {
    list.Clear();
    for (const std::string& line : Core().TempWaypoints) {
        const std::vector<std::string> words = SplitFields(line, " \t");
        if (!words.empty() && list.IndexOf(words[0]) < 0) list.Add(words[0]);
    }
}

// ---- restart file

bool TGpsFacade::WriteGPSRestartTo(const std::string& path) {
    if (GetGPSType() == 0) return false;
    Core().WriteActivityLog("SAVING GPS RESTART FILE");
    const std::string text = GPSRestartText();
    // Written beside the old file and moved over it, so a crash never leaves half a file in its place;
    // a save of it still under way on the log files' thread lands first.
    if (!tovra::logging::SaveSettingsFile(path, text)) return false;
    if (path == Core().files_.GPSRestartFile) writtenGpsRestartText_ = text;
    return true;
}

bool TTovraClientApp::WriteGPSRestartFileIfChanged() {
    if (GetGPSType() == 0 || files_.GPSRestartFile.empty()) return false;
    tovra::logging::RecallWrittenText(files_.GPSRestartFile, writtenGpsRestartText_);
    const std::string text = GPSRestartText();
    if (text == *writtenGpsRestartText_) return false;
    // Saved on the log files' thread, as the radio's and the keyer's: a key never waits for the disk.
    WriteActivityLog("SAVING GPS RESTART FILE");
    tovra::logging::SaveTextInBackground(files_.GPSRestartFile, text, writtenGpsRestartText_);
    return true;
}

std::string TGpsFacade::GPSRestartText() {
    std::ostringstream out;
    out << "START_OF_GPSRESTART_FILE=YES\r\n";
    out << "CONTESTNAME=" << Core().ContestName << "\r\n";
    static const char* const kModes[] = {"NONE", "MANUAL", "AUTO"};
    if (GpsAdvisoryMode >= 0 && GpsAdvisoryMode <= 2) out << "GPS_ADVISORY_MODE=" << kModes[GpsAdvisoryMode] << "\r\n";
    out << "GPS_AUTO_ANNOUNCE=" << (GpsAutoAnnounce ? "YES" : "NO") << "\r\n";
    // The GPS's group: its logs (each followed by an empty line), its waypoints, then its settings.
    std::ostringstream group;
    TGPSBase& gps = *ActiveGPS();
    out << (LocalGPS != nullptr ? "GPS_TYPE=LOCAL\r\n" : "GPS_TYPE=REMOTE\r\n");
    if (gps.TrackLog != nullptr) group << *gps.TrackLog << "\n";
    if (gps.PointLog != nullptr) group << *gps.PointLog << "\n";
    gps.WriteWaypointLines(group);
    if (LocalGPS != nullptr)
        LocalGPS->WriteRestartData(group);
    else
        RemoteGPS->WriteRestartKeys(group);
    std::istringstream lines(group.str());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out << line << "\r\n";
    }
    out << "\r\n";
    out << "GPS_TRACKING_MAP=" << TrackingMapFile.substr(0, 260) << "\r\n";
    out << "END_OF_GPSRESTART_FILE=YES";
    return out.str();
}

bool TGpsFacade::ReadGPSRestartFile() {
    TGPSBase* gps = ActiveGPS();
    if (gps == nullptr) return false;
    Core().WriteActivityLog("READING GPS RESTART FILE");
    const std::unique_ptr<TRestartKeys> checked = ReadCheckedRestartFile(
        Core().files_.GPSRestartFile, [this] { Core().WriteActivityLog("COULD NOT OPEN GPS RESTART FILE"); });
    if (checked == nullptr) return false;
    const TRestartKeys& keys = *checked;
    const bool pass = keys.Value("PASS_GPS_THRU").find("YES") != std::string::npos;
    SetGPSPassThrough(pass, pass ? keys.Value("GPS_PASS_PORTNAME").substr(0, 5) : "");
    if (LocalGPS != nullptr && keys.Has("GPS_RTSDTR")) LocalGPS->SetRtsDtr(keys.Value("GPS_RTSDTR"));
    const std::string mode = UpperCase(Trim(keys.Value("GPS_ADVISORY_MODE")));
    GpsAdvisoryMode = mode == "MANUAL" ? 1 : mode == "AUTO" ? 2 : 0;
    GpsAutoAnnounce = IsYes(keys.Value("GPS_AUTO_ANNOUNCE"));
    int n = 0;
    if (keys.Number("GPS_ALERT_RANGE", n) && n > 0) SetAlertRange(n);
    if (keys.Number("SECS_BETW_UPDATES", n) && n > 0) SetUpdateSeconds(n);
    if (keys.Number("ALERT_SECS_BETW_UPDATES", n) && n > 0) SetAlertUpdateSeconds(n);
    if (GpsRestartApplied) GpsRestartApplied();
    std::string previous;
    if (ReadOnClosureGPSLogName(previous) && previous.find("DefaultGPSLOG") == std::string::npos)
        ContinueGPSLogRequested = AskYesNo("Continue with (non-default) GPS log from previous session?",
                                           "Previous GPS Log Detected", mtInformation);
    return true;
}

// ---- GPS logs

namespace {
void GiveLog(std::unique_ptr<TGPSLog>& slot, uint8_t type, int period, int miles, const std::string& file,
             const std::function<void(const std::string&)>& report) {
    slot = std::make_unique<TGPSLog>(type, period, miles, file);
    slot->ReportFailure = [report](const std::string& message) {
        if (report) report(message);
    };
}
}  // namespace

bool TGpsFacade::OpenGPSLog(uint8_t type, int periodSeconds, int miles, const std::string& file) {
    TGPSBase* gps = ActiveGPS();
    if (gps == nullptr) return false;
    GiveLog(gps->TrackLog, type, periodSeconds, miles, file, ReportGPSLogFailure);
    gps->TrackLog->SetStationCall(Core().User.CallUsed);
    return true;
}

TGPSLog* TGpsFacade::GetGPSLog() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr ? gps->TrackLog.get() : nullptr;
}

bool TGpsFacade::OpenPointLog(uint8_t type, int periodSeconds, int miles, const std::string& file) {
    TGPSBase* gps = ActiveGPS();
    if (gps == nullptr) return false;
    GiveLog(gps->PointLog, type, periodSeconds, miles, file, ReportGPSLogFailure);
    TGPSLog& log = *gps->PointLog;
    // A new or empty point file starts with the column captions that map programs expect.
    if (!log.LogFileHasLines()) log.LogRecord("Name,Address1,Address2,Latitude,Longitude", "", true);
    // The call sign in use goes to both logs.
    log.SetStationCall(Core().User.CallUsed);
    if (gps->TrackLog != nullptr) gps->TrackLog->SetStationCall(Core().User.CallUsed);
    return true;
}

void TGpsFacade::CloseGPSLogs() {
    for (TGPSBase* gps : {static_cast<TGPSBase*>(LocalGPS.get()), static_cast<TGPSBase*>(RemoteGPS.get())}) {
        if (gps == nullptr) continue;
        gps->TrackLog.reset();
        gps->PointLog.reset();
    }
    DefaultGPSLogOpen = false;
}

void TGpsFacade::LogGPSTrackRecord(const std::string& record, bool force) {
    TGPSBase* gps = ActiveGPS();
    if (gps != nullptr && gps->TrackLog != nullptr) gps->TrackLog->LogRecord(record, "", force);
}

void TGpsFacade::LogGPSPointRecord(const std::string& record) {
    TGPSBase* gps = ActiveGPS();
    if (gps == nullptr || gps->PointLog == nullptr) return;
    // The point is where the station stood when the QSO was logged, not where the GPS is now.
    const bool captured = Core().StationPositionCaptured;
    gps->PointLog->SetGridSquare(cfw::GridSquareOfLatLon(captured ? StationLatitude : GetLatitudeDecimal(),
                                                         captured ? StationLongitude : GetLongitudeDecimal()));
    gps->PointLog->LogRecord(record, gpsPointLabel_, false);
    Core().ResetStationPositionCapture();
}

void TGpsFacade::SetGPSLogCounty(const std::string& county) {
    TGPSBase* gps = ActiveGPS();
    if (gps == nullptr) return;
    for (TGPSLog* log : {gps->TrackLog.get(), gps->PointLog.get()})
        if (log != nullptr) log->SetCounty(county);
}

void TGpsFacade::SetGPSLogGridSquare(const std::string& grid) {
    TGPSBase* gps = ActiveGPS();
    if (gps == nullptr) return;
    for (TGPSLog* log : {gps->TrackLog.get(), gps->PointLog.get()})
        if (log != nullptr) log->SetGridSquare(grid);
}

void TGpsFacade::NoteQsoInGPSLogs(const std::string& qsoId, const std::string& call, const std::string& county,
                                  const std::string& frequency, const std::string& mode) {
    TGPSBase* gps = ActiveGPS();
    if (gps == nullptr) return;
    const int side = Core().GetLoggingRadio();
    const int band =
        side == 1 || side == 2
            ? strfcns::BandOfFrequency((side == 1 ? Core().RadioPair->Left : Core().RadioPair->Right).Frequency())
            : 0;
    for (TGPSLog* log : {gps->TrackLog.get(), gps->PointLog.get()}) {
        if (log == nullptr) continue;
        log->SetBandAndMode(band > 0 ? std::to_string(band) : std::string(), mode);
        log->NoteQso(qsoId, call, county, frequency, mode);
    }
}

void TGpsFacade::ContinuePreviousGPSLog() {
    if (!ContinueGPSLogRequested) return;
    ContinueGPSLogRequested = false;
    ReadGPSLogParameters();
}

bool TGpsFacade::ReadOnClosureGPSLogName(std::string& name) {
    name.clear();
    const std::unique_ptr<TRestartKeys> keys = ReadCheckedRestartFile(
        Core().files_.GPSOnClosureFile, [this] { Core().WriteActivityLog("COULD NOT OPEN GPS ONCLOSURE FILE"); });
    if (keys == nullptr) return false;
    const std::string file = keys->Value("GPS_LOG_FILE").substr(0, 260);
    if (file.empty() || !std::ifstream(file)) return false;
    name = file;
    return true;
}

void TGpsFacade::ReadGPSLogParameters() {
    const std::string path = std::filesystem::exists(Core().files_.GPSOnClosureFile) ? Core().files_.GPSOnClosureFile
                                                                                     : Core().files_.GPSRestartFile;
    std::ifstream in(path);
    if (!in) {
        ShowMessage("No continuation data: Use Set GPS Parameters menu.");
        return;
    }
    const TRestartKeys keys(in);
    const bool pass = keys.Value("PASS_GPS_THRU").find("YES") != std::string::npos;
    SetGPSPassThrough(pass, pass ? keys.Value("GPS_PASS_PORTNAME").substr(0, 5) : "");
    static const char* const kTypes[] = {"NONE", "EACHQSEPFILE", "EACHQMILES", "PERIODIC", "QSLREADY"};
    const std::string typeText = UpperCase(Trim(keys.Value("GPS_LOG_TYPE").substr(0, 19)));
    // An unknown or missing type continues as a log of each QSO, the plainest track.
    uint8_t type = TGPSLog::EACHQSEPFILE;
    for (uint8_t i = 0; i < 5; ++i)
        if (typeText == kTypes[i]) type = i;
    int miles = 1, period = 60;
    keys.Number("GPS_LOG_MILES", miles);
    keys.Number("GPS_LOG_PERIODSECS", period);
    const std::string file = keys.Value("GPS_LOG_FILE").substr(0, 260);
    if (file.empty() || !std::ifstream(file)) return;
    if (!OpenGPSLog(type, period, miles, file)) {
        ShowMessage("Could not open the GPS log -- use GPS menu item");
    } else {
        TGPSLog& log = *ActiveGPS()->TrackLog;
        static const char* const kKeys[] = {"CPUDATETIME",    "ZULUTIME", "LATLONG", "SPEED",
                                            "CALCHEADING",    "CLDISTANCE", "COUNTYCHANGE",
                                            "CLCLOSINGSPEED", "CLNAME",   "QSOID",   "RCVDCALL"};
        for (int i = 0; i < TGPSLog::ColumnCount; ++i)
            log.SetColumn(static_cast<TGPSLog::TColumn>(i),
                          keys.Value(std::string("GPS_LOG_") + kKeys[i]).find("YES") != std::string::npos);
        log.SetGridColumn(keys.Value("GPS_LOG_GRIDSQUARE").find("YES") != std::string::npos);
    }
    SetRawGPSRecording(false, "");
}

void TGpsFacade::MakeDefaultGPSLogName() {
    defaultGpsLogName_.clear();
    if (!std::filesystem::is_directory(Core().files_.GPSLogDir)) return;
    const std::string year = FormatDateTime("yyyy", NowLocal());
    // Named by the definition's short name, as the party module's after-party tools look for it.
    const std::string& contest = Core().ContestShortName;
    defaultGpsLogName_ = (Core().files_.GPSLogDir + "/DefaultGPSLOG-" + year + "-" + contest + ".txt").substr(0, 260);
    gpsPointLabel_ = contest.substr(0, 2) + year.substr(2, 2);
}

bool TGpsFacade::OpenDefaultGPSLog() {
    DefaultGPSLogOpen = false;
    if (LocalGPS == nullptr || defaultGpsLogName_.empty()) return false;
    if (!OpenPointLog(TGPSLog::QSLREADY, 60, 1, defaultGpsLogName_)) return false;
    TGPSLog& log = *LocalGPS->PointLog;
    for (int i = 0; i < TGPSLog::ColumnCount; ++i) log.SetColumn(static_cast<TGPSLog::TColumn>(i), false);
    for (TGPSLog::TColumn on : {TGPSLog::ZuluTime, TGPSLog::LatLong, TGPSLog::RcvdCallColumn, TGPSLog::CountyChange})
        log.SetColumn(on, true);
    log.SetGridColumn(true);
    log.SetDefaultLog(true);
    DefaultGPSLogOpen = true;
    DefaultGPSLogWanted = false;
    return true;
}

// ---- the core's one-line GPS forwards
void TGpsFacade::DeleteRemoteGPS() { RemoteGPS.reset(); }
void TGpsFacade::ListGPSModels(TStringList& list) const { GPSStartup->ListGPSModels(list); }
bool TGpsFacade::IsLocalGPSModuleLoaded() const { return LocalGPS != nullptr && LocalGPS->IsDriverLoaded(); }
bool TGpsFacade::IsLocalGPSUpdating() const { return IsLocalGPSModuleLoaded() && LocalGPS->IsFresh(); }
bool TGpsFacade::IsRemoteGPSUpdating() const { return RemoteGPS != nullptr && RemoteGPS->IsUpdating(); }

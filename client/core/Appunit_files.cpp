// The application core's directory and file table and the configuration file that fills it.
#include <cstdlib>
#include <string_view>

#include "client/core/Appunit.h"
#include "client/keyer/Keyerlib.h"
#include "client/core/Coretext.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace {

constexpr int MaxPath = TTovraClientApp::MaxPath;
// The user help dialog rewrites its file whole, so it gets a file that nothing else uses.
constexpr const char* DefaultUserHelpFile = "TovraUserHelp.txt";

std::string Join(const std::string& base, std::string_view name) { return PathJoin(base, name); }
std::string Bounded(const std::string& path) { return CutText(path, MaxPath); }

enum class TBase { Home, Documents, ContestDefns, Devices, CallDatabase, Unchanged };

struct TPathKey {
    const char* Key;
    TBase Base;
    std::string TFileTable::*Entry;
    bool Buffer;  // a 260-character entry
};

constexpr TPathKey PathKeys[] = {
    {"LOG_REVISIONS_FILE", TBase::Home, &TFileTable::RevisionLog, false},
    {"TEMP_WAYPOINT_FILE", TBase::Home, &TFileTable::TempWaypointFile, false},
    {"RESTART_FILE", TBase::Home, &TFileTable::RestartFile, false},
    {"USER_HELP_FILE", TBase::Home, &TFileTable::UserHelpFile, false},
    {"MSGDEFNS_HELP_FILE", TBase::Home, &TFileTable::MsgDefnsHelpFile, true},
    {"SIMILAR_CALLS_FILE", TBase::Home, &TFileTable::SimilarCallsFile, true},
    {"PHONETICS_FILE", TBase::Home, &TFileTable::PhoneticsFile, false},
    {"NA_KEY_EMULATION_FILE", TBase::Home, &TFileTable::KeyEmulationFile, false},
    {"NEWMULT_WAVE_FILE", TBase::Home, &TFileTable::NewMultWaveFile, false},
    {"FREQ_ALLOCATION_FILE", TBase::Home, &TFileTable::FreqAllocationFile, false},
    {"CABRILLO_DEF", TBase::Home, &TFileTable::CabrilloDefFile, false},
    {"USER_MANUAL_FILE", TBase::Documents, &TFileTable::UserManualFile, false},
    {"USER_NOTES_MOBILE_OPS_FILE", TBase::Documents, &TFileTable::UserNotesMobileOpsFile, false},
    {"USE_TOVRA_GRID_CHASE", TBase::Documents, &TFileTable::GridChaseOverview, false},
    {"POST_GMAP_DOC", TBase::Documents, &TFileTable::RoutePostingNotes, false},
    {"HOWTO_SPLITLOG_DOC", TBase::Documents, &TFileTable::MultiQPNotes, false},
    {"USE_GMAP_FOR_CROSSINGS", TBase::Documents, &TFileTable::GmapCrossingsDoc, false},
    {"USE_GMAP_FOR_ACTIVITY", TBase::Documents, &TFileTable::GmapActivityDoc, false},
    {"USE_GMAP_TO_DEFINE_ROUTE", TBase::Documents, &TFileTable::GmapRouteDoc, false},
    {"CONFIG_DECISIONS_DOC", TBase::Documents, &TFileTable::ConfigDecisionsDoc, false},
    {"TROUBLE_NOTES_FILE", TBase::Documents, &TFileTable::TroubleNotesFile, false},
    {"QUICKREF_NOGPS_FILE", TBase::Documents, &TFileTable::QuickRefNoGPSFile, false},
    {"QUICKREF_WITHGPS_FILE", TBase::Documents, &TFileTable::QuickRefWithGPSFile, false},
    {"HARDWARE_NEEDS_FILE", TBase::Documents, &TFileTable::HardwareNeedsFile, false},
    {"ROUTE_INFO_GPS_OPTIONS_FILE", TBase::Documents, &TFileTable::RouteInfoGPSOptionsFile, false},
    {"EXPLORING_TOVRA_FILE", TBase::Documents, &TFileTable::ExploringTovraFile, false},
    {"NETWORK_SETUP_FILE", TBase::Documents, &TFileTable::NetworkSetupFile, false},
    {"VSP_SETUP_FILE", TBase::Documents, &TFileTable::VspSetupFile, false},
    {"TOVRA_TUTORIAL", TBase::Documents, &TFileTable::TutorialFile, false},
    {"TOVRA_TUTORIAL_SMALL", TBase::Documents, &TFileTable::TutorialSmallFile, false},
    {"TOVRA_CROSSING_TUTORIAL", TBase::Documents, &TFileTable::CrossingTutorialFile, false},
    {"CONTEST_LIST_FILE", TBase::ContestDefns, &TFileTable::ContestListFile, false},
    {"MESSAGE_TEMPLATE_FILE", TBase::ContestDefns, &TFileTable::MessageTemplateFile, false},
    {"NEW_MESSAGE_FILE", TBase::ContestDefns, &TFileTable::NewMessageFile, false},
    {"MESSAGE_TASKDEFN_FILE", TBase::ContestDefns, &TFileTable::MessageTaskDefnFile, false},
    {"MESSAGE_ASSIGNS_FILE", TBase::ContestDefns, &TFileTable::MessageAssignsFile, false},
    {"ARRL_SEC_FILE", TBase::ContestDefns, &TFileTable::ArrlSecFile, false},
    {"ARRL_SEC_FOR_CABRILLO", TBase::ContestDefns, &TFileTable::ArrlSecForCabrillo, false},
    {"CROSS_COUNTRY_STATES_FILE", TBase::ContestDefns, &TFileTable::CrossCountryStatesFile, false},
    {"STATE_LATLON_RANGES_FILE", TBase::ContestDefns, &TFileTable::StateLatLonRangesFile, false},
    {"STATE_FULLTOABBREV_FILE", TBase::ContestDefns, &TFileTable::StateFullToAbbrevFile, false},
    {"SEC_TO_STATE_FILE", TBase::ContestDefns, &TFileTable::SecToStateFile, false},
    {"DEVICES_FILE", TBase::Devices, &TFileTable::DevicesFile, false},
    {"DUPING_DLL", TBase::CallDatabase, &TFileTable::DupingDll, false},
    {"GPS_RECORDPLAY_EXE", TBase::Unchanged, &TFileTable::GPSSimulatorProgram, true},
    {"CONTEST_CALENDAR_URL", TBase::Unchanged, &TFileTable::ContestCalendarUrl, false},
    {"STATE_QP_CALENDAR_URL", TBase::Unchanged, &TFileTable::StateQPCalendarUrl, false},
    {"COUNTY_HUNTER_URL", TBase::Unchanged, &TFileTable::CountyHunterUrl, false},
    {"PROPAGATION_CONDITIONS_URL", TBase::Unchanged, &TFileTable::PropagationConditionsUrl, false},
    {"CABRILLO_URL", TBase::Unchanged, &TFileTable::CabrilloUrl, false},
    {"CHECK_REVISIONS_URL", TBase::Unchanged, &TFileTable::CheckRevisionsUrl, false},
    {"TOVRA_URL", TBase::Unchanged, &TFileTable::TovraUrl, false},
    {"POST_3830_URL", TBase::Unchanged, &TFileTable::Post3830Url, false},
};

const std::string& BaseDir(const TFileTable& f, TBase base) {
    static const std::string none;
    switch (base) {
        case TBase::Home: return f.HomeDir;
        case TBase::Documents: return f.DocumentsDir;
        case TBase::ContestDefns: return f.ContestDefnsDir;
        case TBase::Devices: return f.DevicesDir;
        case TBase::CallDatabase: return f.DupestoreDir;
        case TBase::Unchanged: return none;
    }
    return none;
}

// A number only when the whole text is one; anything else is 0.
float StrictFloat(const std::string& text) {
    std::string t = Trim(text);
    if (t.empty()) return 0.0f;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str() || *end != '\0') return 0.0f;
    return static_cast<float>(v);
}

// An entry whose file lies outside the installation is refused out loud, naming the entry as the file
// gives it, in the words every refused file name gets.
void RefuseIniEntry(const std::string& key, const std::string& value) {
    ShowMessage("File outside the installation folder refused: " + key + "=" + value);
}

// First comma-separated field, leading commas skipped; "" when the line has none.
std::string FirstField(const std::string& line) {
    std::vector<std::string> fields = SplitFields(line, ",");
    return fields.empty() ? std::string() : fields.front();
}

}  // namespace

std::string TTovraClientApp::GetRestartBackupFileName() const {
    return ExistingPath(Join(files_.HomeDir.empty() ? ExcludeTrailingPathDelimiter(ProgramFolder()) : files_.HomeDir,
                             "TovraClient_B.RST"));
}

bool TTovraClientApp::ContestFileExists(const std::string& name) const {
    return FileIsReadable(ExistingPath(Join(files_.ContestDefnsDir, name)));
}

void TTovraClientApp::BuildFileTable() {
    TFileTable& f = files_;
    const std::string& home = f.HomeDir = ExcludeTrailingPathDelimiter(ProgramFolder());
    f.CallDataDir = Join(home, "CallData");
    f.ContestDefnsDir = Join(home, "ContestDefns");
    f.DevicesDir = Join(home, "Devices");
    f.DocumentsDir = Join(home, "Documents");
    f.ImagesDir = Join(home, "Images");
    f.DupestoreDir = Join(home, "Dupestore");
    f.MapsDir = Join(home, "Maps");
    f.HelpFile = Join(home, "TovraClient.hlp");

    const std::string& defs = f.ContestDefnsDir;
    const std::string& docs = f.DocumentsDir;
    f.IniFile = Join(home, "TovraClient.ini");
    f.ContestListFile = Join(defs, "Contests.dat");
    f.MaracPolygonDir = IncludeTrailingPathDelimiter(Join(defs, "MARAC_QSOParty/MARAC_Polygons"));
    f.MaracMultFile = Join(defs, "MARAC_QSOParty/MARAC_Cty.mlt");
    f.ActivityFile = Join(home, "TovraClient.act");
    f.DebugFile = Join(home, "TovraClient.dbg");
    f.RestartFile = Join(home, "TovraClient.rst");
    f.KeyerRestartFile = Join(home, "TovraKeyer.rst");
    f.RadioRestartFile = Join(home, "TovraRadio.rst");
    f.GPSRestartFile = Join(home, "TovraGPS.rst");
    f.NetworkRestartFile = Join(home, "TovraNetwork.rst");
    f.GPSOnClosureFile = Join(home, "TovraGPS-OnClosure.rst");
    f.RateRestartFile = Join(home, "TovraRate.rst");
    f.SpotRestartFile = Join(home, "TovraSpots_RESTART.rst");
    f.RevisionLog = Join(home, "TovraClientRevLog.log");
    f.LogViewFile = Join(home, "TovraClientLogView.log");
    f.LogErrorsFile = Join(home, "TovraLogErrors.txt");
    f.LocalActivityLog = Join(home, "TovraClientLocalActivity.log");
    f.MergedServerLog = Join(home, "TovraMergeDest.log");
    f.ClientCabrilloFile = Join(home, "TovraClientCabrillo.log");
    f.MissedServerMsgLog = Join(home, "TovraMissedSvrMsg.log");
    f.MsgForSvrReconLog = Join(home, "TovraMsgForSvrRecon.log");
    f.ReconMsgFromSvrLog = Join(home, "TovraReconMsgFromSvr.log");
    f.GreetingsSentFile = Bounded(Join(home, "GreetingsSent.rst"));
    f.TempWaypointFile = Join(home, "zzTovraWPoint.dat");
    f.TempKeyAssignFile = Join(home, "zzTovraKeyAssigns.dat");
    f.CabrilloInfoFile = Join(home, "zzTovraCabrilloInfo.dat");
    f.UserHelpFile = Join(home, DefaultUserHelpFile);
    f.UserManualFile = Join(docs, "TovraClient.pdf");
    f.UserNotesMobileOpsFile = Join(docs, "UserNotesForMobileOps.pdf");
    f.CountyOutlineNotes = Join(docs, "UsingCountyOutlineFiles.pdf");
    f.GridChaseOverview = Join(docs, "GridChase-Overview.pdf");
    f.GridChaseStateQP = Join(docs, "GridChase-UseInStateQP.pdf");
    f.GridChaseCrossCty = Join(docs, "GridChase-UseInCrossCty.pdf");
    f.GridChasePlanningNotes = Join(docs, "Tovra-GridChasePlanningNotes.pdf");
    f.ExampleGridChaseTrips = Join(docs, "UsingTheExampleGridChaseTrips.pdf");
    f.DrivePathNotes = Join(docs, "DevelopPathKml.pdf");
    f.RoutePostingNotes = Join(docs, "PostingRoutesOnGoogle.pdf");
    f.MultiQPNotes = Join(docs, "OperatingTheMulti-QPContests.pdf");
    f.ConfigDecisionsDoc = Join(docs, "ConfigurationDecisions.pdf");
    f.TroubleNotesFile = Join(docs, "TroubleNotes.pdf");
    f.QuickRefNoGPSFile = Join(docs, "QuickRefWithoutGPS.pdf");
    f.QuickRefWithGPSFile = Join(docs, "QuickRefWithGPS.pdf");
    f.HardwareNeedsFile = Join(docs, "HardwareYouNeed.pdf");
    f.RouteInfoGPSOptionsFile = Join(docs, "Tovra-GPS-And-RouteInfo-Options.pdf");
    f.ExploringTovraFile = Join(docs, "ExploringTovra.pdf");
    f.NetworkSetupFile = Join(docs, "NetworkSetup.pdf");
    f.DevicesFile = Join(f.DevicesDir, "Devices.dat");
    f.OperatorNotesFile = Join(home, "TovraOperNotes.dat");
    f.LocalNotesFile = Join(home, "TovraLocalNotes.txt");
    f.NewMultWaveFile = Join(home, "TovraNewMult.wav");
    f.SoapBoxFile = Join(home, "TovraSoapBox.txt");
    f.SummaryDataFile = Join(f.DupestoreDir, "zzzTallet.txt");
    f.CmdMsgFile = Join(home, "TovraCmdMsg.dat");
    f.KeyAssignFile = Join(home, "TovraKeyAssigns.dat");
    f.CommandFile = Join(home, "TovraCommands.dat");
    f.CmdMsgRestartFile = Join(home, "TovraCmdMsg.rst");
    // The configuration names the template; without a name the installation's own one is used.
    f.MessageTemplateFile = Join(defs, DefaultMessageTemplateFile);
    f.ArrlSecFile = Join(defs, "ARRL_SEC.dat");
    f.SecToStateFile = Join(defs, "SectionToStateProvinceMap.txt");
    f.ClubFile = f.ClubFile2 = Join(defs, "ClubList.txt");
    f.StateSelectionFile.clear();
    f.GPSSimulatorProgram = Bounded(Join(f.DevicesDir, "GPS_Simulator/Roamer.exe"));
    f.GPSSimulatorDir = Bounded(Join(f.DevicesDir, "GPS_Simulator"));
    f.GPSLogDir = Bounded(Join(f.DevicesDir, "GPS/GPS_Logs"));
    f.VoiceKeyerModule = Join(f.DevicesDir, "Keyers/VoiceKeyer.DLL");
    f.MissingMultsFile = Bounded(Join(f.DupestoreDir, "MissingMults.txt"));

    // One level only: the GPS folder under the devices folder must already be there.
    if (!DirectoryExists(f.GPSLogDir) && DirectoryExists(ExtractFilePath(f.GPSLogDir)))
        ForceDirectories(f.GPSLogDir);
    if (!FileIsReadable(f.MissedServerMsgLog)) WriteFileAtomic(f.MissedServerMsgLog, "");
}

// ---- configuration file

bool TTovraClientApp::LoadConfiguration() {
    if (!FileIsReadable(ExistingPath(files_.IniFile))) return false;
    ReadIniFile();
    MergeNewMessageTemplates();
    WriteActivityLog("OPEN_INI");
    return true;
}

void TTovraClientApp::ReadIniFile() {
    TStringList lines;
    if (lines.LoadFromFile(ExistingPath(files_.IniFile))) ApplyIniLines(lines);
}

void TTovraClientApp::ApplyIniLines(const TStringList& lines) {
    std::string key, value;
    for (const std::string& line : lines)
        if (SplitSettingLine(line, key, value)) ApplyIniSetting(key, value);
}

void TTovraClientApp::LoadPhoneticsIfPresent() {
    std::string path = ExistingPath(files_.PhoneticsFile);
    if (!path.empty() && FileExists(path)) Phonetics.LoadFromFile(path);
}

void TTovraClientApp::ApplyIniSetting(const std::string& key, const std::string& value) {
    if (value.empty()) return;
    for (const TPathKey& pk : PathKeys) {
        if (!SameText(key, pk.Key)) continue;
        // A file named below an installation folder stays inside the installation; a refused entry is
        // said with its key and value and leaves the installation's own file in place.
        std::string path =
            pk.Base == TBase::Unchanged ? value : ConfinePath(files_.HomeDir, Join(BaseDir(files_, pk.Base), value));
        if (pk.Base != TBase::Unchanged && path.empty()) {
            if (pk.Entry == &TFileTable::MessageTemplateFile) {
                // The messages still need a template: the installation's own, laid with the contest's
                // default messages at the contest's start.
                MessageTemplateRefused = true;
                ShowMessage("File outside the installation folder refused: " + key + "=" + value +
                            "\nThe contest's default messages are used, kept in " + files_.MessageTemplateFile);
                return;
            }
            RefuseIniEntry(key, value);
            return;
        }
        files_.*pk.Entry = pk.Buffer ? Bounded(path) : path;
        if (pk.Entry == &TFileTable::PhoneticsFile) LoadPhoneticsIfPresent();
        if (pk.Entry == &TFileTable::TempWaypointFile) {
            std::string found = ExistingPath(files_.TempWaypointFile);
            if (FileExists(found)) TempWaypoints.LoadFromFile(found);
        }
        return;
    }
    if (SameText(key, "ACTIVITYLOGS_ON_OFF")) {
        ActivityLogsOn = SameText(value, "ON");
    } else if (SameText(key, "DEBUG_ON_OFF")) {
        DebugOn = SameText(value, "ON");
    } else if (SameText(key, "SHOW_NETWORK_MSGS")) {
        ShowNetworkMsgs = SameText(value, "ON");
    } else if (SameText(key, "RECORD_VERTEX_LOAD_ACTIVITY")) {
        RecordVertexLoadActivity = IsYes(value);
    } else if (SameText(key, "RATEMETER_RESTART_FILE")) {
        // The name is kept as written; the rate meter writes and deletes that file, so it must lie inside.
        if (ConfinePath(files_.HomeDir, Join(files_.HomeDir, value)).empty())
            RefuseIniEntry(key, value);
        else
            SetRateMeterRestartFile(value);
    } else if (SameText(key, "CLUB_FILE")) {
        files_.ClubFile = files_.ClubFile2 = value;
    } else if (SameText(key, "PLANAR_POLYGON_TYPE")) {
        PlanarPolygonVariable = SameText(value, "VARIABLE");
    } else if (SameText(key, "PLANAR_POLYGON_THOLD")) {
        PlanarPolygonThreshold = StrictFloat(value);
    }
}

void TTovraClientApp::MergeNewMessageTemplates() {
    std::string newPath = ExistingPath(files_.NewMessageFile);
    if (newPath.empty() || !FileExists(newPath)) return;
    // Both files are needed; without the templates the new messages wait for a later start.
    std::string templatePath = ExistingPath(files_.MessageTemplateFile);
    TStringList templates, additions;
    if (templatePath.empty() || !templates.LoadFromFile(templatePath) || !additions.LoadFromFile(newPath)) return;

    std::vector<std::string> heads;
    for (const std::string& line : templates) heads.push_back(FirstField(line));
    for (const std::string& line : additions) {
        std::string head = FirstField(line);
        if (head.empty()) continue;
        bool present = false;
        for (const std::string& h : heads)
            if (h == head) present = true;
        if (present) continue;
        templates.Add(line);
        heads.push_back(head);
    }
    if (WriteFileAtomic(templatePath, templates.Text())) DeleteFileAt(newPath);
}

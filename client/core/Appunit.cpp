// The application core object: construction, destruction and the small operations of the core.
#include "client/core/Appunit.h"

#include <cmath>

#include "client/commands/Keyemulation.h"
#include "client/contesthost/Contestlib.h"
#include "client/contesthost/Dupelib.h"
#include "client/contesthost/Spellstatus.h"
#include "client/core/Coretext.h"
#include "client/gps/Countytimer.h"
#include "client/gps/Gpslib.h"
#include "client/keyer/Keyerlib.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/logging/LogText.h"
#include "client/logging/Rateunit.h"
#include "client/logging/SimilarCalls.h"
#include "client/radio/Radiolib.h"
#include "client/radio/Spotlib.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"

TTovraClientApp* TovraClientApp = nullptr;

static_assert(TTovraClientApp::EntryTextLength == TEnterKeyProcessor::EntryTextLength);

void DefaultModeForFrequency(int64_t f, char* buffer, int n) {
    const char* mode = strfcns::ModeClassOfFrequency(f);
    if (*mode) CopyToBuffer(buffer, n, mode);
}

void RadioModeForContestMode(int bandMetres, const char* contestMode, char* buffer, int n) {
    std::string_view mode = contestMode ? contestMode : "";
    if (SameText(mode, "CW"))
        CopyToBuffer(buffer, n, "CW");
    else if (SameText(mode, "PH"))
        CopyToBuffer(buffer, n, bandMetres <= 20 ? "USB" : "LSB");
}

TTovraClientApp::TTovraClientApp() {
    Network.OperatingPositions.SetSorted(true);
    ExchangeInfoFiles.SetSorted(true);
    for (TStringList& list : SwitchLists) list.SetSorted(true);
    Greetings.SetSorted(true);

    KeyerPair = std::make_unique<TKeyerPair>();
    KeyerPairStartup = std::make_unique<TKeyerPairStartup>();
    ConnectRadioKeyers();
    Contest = std::make_unique<TContest>();
    ContestStartup = std::make_unique<TContestStartup>();
    DupeData = std::make_unique<TDupeData>();
    LeftEnterKeyProcessor = std::make_unique<TEnterKeyProcessor>(true);
    RightEnterKeyProcessor = std::make_unique<TEnterKeyProcessor>(false);
    LeftEnterKeyProcessor->Reset();
    RightEnterKeyProcessor->Reset();
    KeyEmulator = std::make_unique<TKeyEmulatorNA>();
    CurrentCountyTimer = std::make_unique<TCountyTimer>("");

    Window.LogDisplayFont.Size = 8;
    files_.GPSSimulatorProgram = "Roamer.exe";  // the file table gives it its full path
    // ---- contest start, resume and contest menu: the call database and the scoring sequence
    ContestStartServices.OpenDupeData = [this] { OpenDupeData(); };
    ContestStartServices.ScoreLogLine = [this](const std::string& line) { PerformScoringSequenceOnLogLine(line); };
    ContestStartServices.UpdateExchangeInfo = [this](const std::string& record) { UpdateExchangeFromRecord(record); };
    // ---- end of contest start, resume and contest menu
}

// Frees in the order the rest of the program expects; no file is written here.
TTovraClientApp::~TTovraClientApp() {
    KeyerPair.reset();
    KeyerPairStartup.reset();
    RadioPair.reset();
    RadioPairStartup.reset();
    Bands.clear();
    ContestStartup.reset();
    Contest.reset();
    DupeData.reset();
    SpotPool.reset();
    SpotterStartup.reset();
    GPSStartup.reset();
    RemoteGPS.reset();
    LocalGPS.reset();
    LeftEnterKeyProcessor.reset();
    RightEnterKeyProcessor.reset();
    RateMeter.reset();
    CurrentCountyTimer.reset();
    CountyTimers.clear();
    KeyEmulator.reset();
}

void TTovraClientApp::SetInsideOutside(const std::string& text) { User.Inside = SameText(text, "Inside"); }

void TTovraClientApp::SetMobileFixed(const std::string& text) { User.Mobile = SameText(text, "Mobile"); }

void TTovraClientApp::ResetPanelOrder() {
    PanelOrder.Clear();
    for (const char* panel : {"Scoring", "Logging", "Check", "QSO Entry", "Rates", "Notes", "Radios"})
        PanelOrder.Add(panel);
}

void TTovraClientApp::GetEntryProcessorText(int side, char* buffer, int n) const {
    // The call put aside by the second-call command, held by the side's processor.
    const TEnterKeyProcessor* processor = side == 1 ? LeftEnterKeyProcessor.get() : side == 2 ? RightEnterKeyProcessor.get() : nullptr;
    CopyToBuffer(buffer, n, processor != nullptr ? processor->PendingCall() : std::string());
}

void TTovraClientApp::SetClientEnabled(bool enabled) {
    Network.ClientEnabled = enabled;
    SetKeyingEnabledByServer(enabled);
}

void TTovraClientApp::GetMessageTaskDefinitionFile(char* buffer, int n) const {
    CopyToBuffer(buffer, n, CutText(files_.MessageTaskDefnFile, MaxPath));
}

void TTovraClientApp::GetMessageAssignsFile(char* buffer, int n) const {
    CopyToBuffer(buffer, n, CutText(files_.MessageAssignsFile, MaxPath));
}

void TTovraClientApp::ListSerialPorts(TStringList& ports) const {
    ports.Clear();
    for (const std::string& port : KeyerPairStartup->Left.SerialPorts) ports.Add(port);
}

// ---- operator notes and operator settings

bool TTovraClientApp::LoadOperatorNotes() {
    OperatorNotes.Clear();
    std::string path = ExistingPath(files_.OperatorNotesFile);
    if (FileIsReadable(path) && OperatorNotes.LoadFromFile(path)) {
        WriteActivityLog("OPEN OPERATOR NOTES FILE");
        return true;
    }
    OperatorNotes.Clear();
    WriteActivityLog("COULD NOT OPEN OPERATOR NOTES FILE");
    return false;
}

void TTovraClientApp::SaveOperatorNotes() {
    if (!files_.OperatorNotesFile.empty()) tovra::logging::SaveSettingsFile(files_.OperatorNotesFile, OperatorNotes.Text());
}

void TTovraClientApp::SetOperatorPosition(const std::string& text) {
    Network.OperatorPosition = CutText(text, 1);
    Contest->SetOperatorPosition(Network.OperatorPosition);
}

void TTovraClientApp::SetOperatorId(const std::string& text) {
    Network.OperatorId = CutText(text, 10);
    Contest->SetOperatorId(Network.OperatorId);
}

void TTovraClientApp::SetServerAddress(const std::string& text) { Network.ServerAddress = CutText(text, 255); }

bool TTovraClientApp::IsServerSilent() const {
    // Compared in whole milliseconds, so that exactly the allowed silence is not yet silent.
    double silentMs = std::round((NowLocal().Val - Network.LastServerMessage.Val) * 86400000.0);
    return silentMs > std::round(Network.ServerSilenceAllowed.Val * 86400000.0);
}

void TTovraClientApp::SetRateMeterRestartFile(const std::string& name) {
    if (RateMeter)
        RateMeter->SetRestartFileName(name);
    else
        RateMeter = std::make_unique<TRateMeter>(name);
}

void TTovraClientApp::EditOperatorIdFromCore() {
    if (EditOperatorId) EditOperatorId();
}

// ---- start-up check

bool TTovraClientApp::RunStartupCheck() {
    BuildFileTable();
    ContestStartup->SetContestDirectory(files_.ContestDefnsDir);
    files_.Post3830Url.clear();
    files_.VspSetupFile.clear();

    if (!LoadConfiguration()) {
        ShowMessage("Ini file is missing");
        return false;
    }
    if (!ContestStartup->ReadContestsFile(files_.ContestListFile)) {
        ShowMessage("Supported contests file is missing");
        return false;
    }
    if (!KeyerPairStartup->ReadDevicesFile(files_.DevicesFile)) {
        ShowMessage("Supported devices file is missing");
        return false;
    }
    KeyerPairStartup->ScanSerialPorts();
    if (!RadioPairStartup->ReadDevicesFile(files_.DevicesFile)) {
        ShowMessage("Supported devices file is missing");
        return false;
    }
    RadioPairStartup->ScanSerialPorts();
    for (TDeviceStartup* single : {static_cast<TDeviceStartup*>(SpotterStartup.get()),
                                   static_cast<TDeviceStartup*>(GPSStartup.get())}) {
        if (!single->ReadDevicesFile(files_.DevicesFile)) {
            ShowMessage("Supported devices file is missing");
            return false;
        }
        single->ScanSerialPorts();
    }

    OpenRestartFile();
    if (!FileIsReadable(ExistingPath(files_.UserHelpFile))) WriteActivityLog("COULD NOT OPEN USER HELP FILE");
    LoadOperatorNotes();
    return true;
}

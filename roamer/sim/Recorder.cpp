#include "roamer/sim/Recorder.h"

#include <fstream>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace roamer {

void TGPSListenerThread::Execute() {
    while (!Terminated()) {
        WaitEventFd(eventFd_, -1);
        if (Terminated()) return;
        Synchronize(onSignal_);
    }
}

TRecorder::TRecorder(const std::string& programFolder, TRoamerClock& clock)
    : programFolder_(programFolder), restartFile_(PathJoin(programFolder, "GPSRestart.txt").substr(0, 260)),
      clock_(clock) {
    const std::string devices = PathJoin(programFolder, "Devices.dat");
    if (!startup_.ReadDevicesFile(devices)) ShowMessage("ERROR:Missing supported devices file " + devices);
}

TRecorder::~TRecorder() {
    StopListener();
    if (gps_) gps_->Disconnect();
}

std::string TRecorder::TimeText() const { return FormatDateTime("dd-mmm-yy hh:nn:ss", clock_.LocalNow()); }

bool TRecorder::OpenGPS(const std::string& model, const std::string& port) {
    StopListener();
    if (gps_) {
        gps_->Disconnect();
        gps_.reset();
    }
    std::string moduleFile, settings;
    if (!startup_.GetGPSDllFile(model, moduleFile)) {
        ShowMessage("ERROR:Failed to FindGPSDLLName for " + model);
        return false;
    }
    if (!startup_.GetGPSSettings(model, settings)) {
        ShowMessage("ERROR:Failed to FindGPSData for port information");
        return false;
    }
    const std::string modulePath = PathJoin(programFolder_, moduleFile).substr(0, 260);
    if (ResolveModulePath(modulePath).empty()) {
        ShowMessage("Cannot access the DLL file");
        return false;
    }
    StartListener();
    gps_ = std::make_unique<TGPS>("Model ???", modulePath);
    gps_->Connect(settings, event_.Fd(), port);
    return true;
}

void TRecorder::CloseGPS() {
    StopListener();
    if (!gps_) return;
    WriteGPSRestartFile();
    gps_->Disconnect();
    gps_.reset();
    recording_ = false;
}

bool TRecorder::StartRecording(const std::string& recordFile) {
    {
        std::ofstream out;
        if (!recordFile.empty()) out.open(NormalizePath(recordFile), std::ios::binary | std::ios::trunc);
        if (recordFile.empty() || !out) {
            ShowMessage("Please specify a file to hold the captured data");
            return false;
        }
    }
    recordFile_ = recordFile;
    gps_->SetRawData(true, NormalizePath(recordFile));
    recording_ = true;
    startTime_ = "Start: " + TimeText();
    lastUpdate_ = "End: " + TimeText();
    return true;
}

void TRecorder::StopRecording() {
    if (!recording_) return;
    if (gps_) gps_->SetRawData(false, NormalizePath(recordFile_));
    recording_ = false;
}

bool TRecorder::WriteGPSRestartFile() {
    if (!gps_) {
        ShowMessage("No GPS: ATTEMPT TO WRITE GPS RESTART FILE FAILED");
        return false;
    }
    std::ostringstream body;
    body << "START_OF_GPSRESTART_FILE=YES\n";
    gps_->WriteRestartBody(body);
    body << "\nEND_OF_GPSRESTART_FILE=YES";
    return WriteFileAtomic(restartFile_, body.str());
}

bool TRecorder::ReadGPSRestartFile() {
    if (!gps_) {
        ShowMessage("No GPS: ATTEMPT TO READ GPS RESTART FILE FAILED");
        return false;
    }
    TStringList lines;
    const std::string found = FindFileCaseInsensitive(restartFile_);
    if (found.empty() || !lines.LoadFromFile(found)) {
        ShowMessage("COULD NOT OPEN GPS RESTART FILE");
        return false;
    }
    auto value = [&lines](const char* key) {
        for (const std::string& line : lines) {
            const size_t eq = line.find('=');
            if (eq != std::string::npos && SameText(line.substr(0, eq), key)) return line.substr(eq + 1);
        }
        return std::string();
    };
    if (!SameText(Trim(value("START_OF_GPSRESTART_FILE")), "YES") ||
        !SameText(Trim(value("END_OF_GPSRESTART_FILE")), "YES")) {
        ShowMessage("ERROR:Invalid GPS Restart File");
        return false;
    }
    // A drive disconnected while recording does not start writing its old file again: only Start does.
    gps_->SetRawData(false, "");
    gps_->SetPassThru(false, "");
    return true;
}

void TRecorder::StartListener() {
    StopListener();
    listener_ = std::make_unique<TGPSListenerThread>(event_.Fd(), [this] { ShowLastUpdate(); });
    listener_->Start();
}

void TRecorder::StopListener() {
    if (!listener_) return;
    TThread* thread = listener_.release();
    StopThread(thread, &event_);
}

void TRecorder::ShowLastUpdate() {
    if (!gps_ || !gps_->IsReady()) return;
    lastUpdate_ = "End: " + TimeText();
    if (OnLastUpdate) OnLastUpdate();
}

}  // namespace roamer

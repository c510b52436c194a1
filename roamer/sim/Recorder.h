// Recording a live GPS receiver: the General-NMEA receiver module is bound by name from the devices
// file and writes what it receives into the record file (its raw-data saving); the simulator connects
// it, follows its fix signal with a listener thread, and keeps its GPS restart file.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"
#include "roamer/gps/Gpslib.h"
#include "roamer/sim/Clock.h"

namespace roamer {

class TGPSListenerThread : public TThread {
public:
    TGPSListenerThread(int32_t eventFd, std::function<void()> onSignal)
        : eventFd_(eventFd), onSignal_(std::move(onSignal)) {}
    ~TGPSListenerThread() override { StopAndWait(); }

protected:
    void Execute() override;

private:
    int32_t eventFd_;
    std::function<void()> onSignal_;
};

class TRecorder {
public:
    static constexpr const char* kModel = "General-NMEA";

    // Reads programFolder/Devices.dat; its failure is shown and leaves no models.
    TRecorder(const std::string& programFolder, TRoamerClock& clock = SystemRoamerClock());
    ~TRecorder();

    // Connect/Record's open: binds and connects the model's module on the port. False after its
    // message when the module can't be found; a connect the module refuses still counts as open.
    bool OpenGPS(const std::string& model, const std::string& port);
    // Stops the listener, writes the restart file, disconnects and frees the GPS.
    void CloseGPS();
    // Creates or empties the record file and switches the module's raw-data saving on.
    bool StartRecording(const std::string& recordFile);
    void StopRecording();
    bool Recording() const { return recording_; }
    bool HasGPS() const { return gps_ != nullptr; }
    TGPS* GPS() { return gps_.get(); }

    bool WriteGPSRestartFile();
    // Checks the restart file; raw-data saving and pass-through are switched off (only Start records).
    bool ReadGPSRestartFile();

    void StartListener();
    void StopListener();
    // On the window thread after the module's signal: the end time moves while the GPS is ready.
    void ShowLastUpdate();

    const std::string& StartTimeText() const { return startTime_; }
    const std::string& LastUpdateText() const { return lastUpdate_; }
    const std::string& RestartFile() const { return restartFile_; }
    TGPSStartup& Startup() { return startup_; }
    int32_t EventFd() const { return event_.Fd(); }
    // Told after each change of the end time (on the window thread).
    std::function<void()> OnLastUpdate;

private:
    std::string TimeText() const;

    std::string programFolder_;
    std::string restartFile_;
    TRoamerClock& clock_;
    TEvent event_;
    TGPSStartup startup_;
    std::unique_ptr<TGPS> gps_;
    std::unique_ptr<TGPSListenerThread> listener_;
    bool recording_ = false;
    std::string recordFile_;
    std::string startTime_;
    std::string lastUpdate_;
};

}  // namespace roamer

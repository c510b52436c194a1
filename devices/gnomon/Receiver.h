// TNMEA, the GPS receiver object of the module: its serial settings and reader, the decoder and the
// paced signal to the host, the raw recording and the pass-through to a second port.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "devices/gnomon/Nmea.h"
#include "platform/core/DateTime.h"
#include "serialframe/Siothrd.h"

namespace gnomon {

class TNMEA {
public:
    // From the settings text "model,module file,baud,data bits,stop bits,parity[,line code]".
    TNMEA(const char* settingsText, const char* portName);
    ~TNMEA();
    TNMEA(const TNMEA&) = delete;
    TNMEA& operator=(const TNMEA&) = delete;

    // The host's event and a (re)started reader on port; a Tripmate is woken on a worker thread.
    void Connect(int32_t event, const char* port);
    // Both readers and the wake-up stopped; the object can then be deleted.
    void Disconnect();

    // The reader's hand-over, on the main thread.
    void OnGPSBytes(const unsigned char* bytes, int count);

    void ResetGPS();
    void ForceRMCStatus(bool on);
    void RequestImmediateUpdate() { immediateUpdate_ = true; }
    void SetTimeBetweenUpdates(int seconds);
    int TimeBetweenUpdates() const { return secsBetweenUpdates_; }
    void SetTimeBetweenUpdatesInAR(int seconds) { secsBetweenUpdatesInAR_ = seconds; }
    int TimeBetweenUpdatesInAR() const { return secsBetweenUpdatesInAR_; }
    void SetRawData(bool on, const char* fileName);
    void SetPassThrough(bool on, const char* port);

    // Copies of the fix under the decoder's lock (the host's listener thread reads while bytes arrive).
    TFixTexts Fix() const;
    bool IsReady() const;
    bool GGAValid() const;
    bool RMCValid() const;
    std::string LastGGALine() const;
    std::string LastRMCLine() const;
    std::string PortInfo() const;

    const std::string& ModelName() const { return modelName_; }
    const std::string& PortName() const { return portName_; }
    const std::string& PassThroughPort() const { return passThroughPort_; }
    bool PassThroughOpen() const { return passThroughOpen_; }
    bool GPSPortOpen() const { return gpsPortOpen_; }
    int BaudRate() const { return baudRate_; }
    uint8_t DataBits() const { return dataBits_; }
    uint8_t StopBits() const { return stopBits_; }
    uint8_t Parity() const { return parity_; }
    bool RtsOn() const { return rtsOn_; }
    bool DtrOn() const { return dtrOn_; }

    // Tests wait for the wake-up to end instead of sleeping.
    void WaitForWakeUp();

private:
    bool IsUpdateDue();
    void AfterCommit();
    void OnSentenceLine(std::string_view line);
    void AppendRawLine(std::string_view line);
    void StartGPSThread(const std::string& port);
    void StopGPSThread();
    void StartPassThrough(const std::string& port);
    void StopPassThrough();  // also from Disconnect, without the lock
    void StartWakeUp();
    void StopWakeUp();
    void NoteValidity();

    std::string modelName_;
    std::string portName_ = "COM1";
    int baudRate_ = 4800;
    uint8_t dataBits_ = 8, stopBits_ = 0, parity_ = 2;
    bool rtsOn_ = true, dtrOn_ = true;

    int32_t eventHandle_ = -1;
    bool immediateUpdate_ = false;
    int secsBetweenUpdates_ = 4;
    int secsBetweenUpdatesInAR_ = 4;
    double updateInterval_ = 4 / SecondsPerDay;
    double lastUpdate_ = 0;

    bool rawEnabled_ = false;
    std::string rawFileName_;
    bool rawFailureShown_ = false;

    bool passThroughEnabled_ = false;
    std::string passThroughPort_;
    bool passThroughOpen_ = false;
    bool gpsPortOpen_ = false;

    mutable std::mutex decoderLock_;
    TNmeaDecoder decoder_;
    std::atomic<bool> bothValid_{false};

    // Declared last: they go first, while everything they call into still exists.
    std::unique_ptr<TThread> wakeUp_;
    std::unique_ptr<TSIOThread> passThroughThread_;
    std::unique_ptr<TSIOThread> gpsThread_;
};

}  // namespace gnomon

// The GPS receiver object (see Receiver.h).
#include "devices/gnomon/Receiver.h"

#include <cstdio>
#include <fstream>

#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Event.h"
#include "platform/ui/Messages.h"
#include "serialframe/driver/Radiodriver.h"

namespace gnomon {

namespace {

constexpr size_t kPortNameLength = 6;
constexpr size_t kModelNameLength = 29;
constexpr size_t kPathLength = 260;
constexpr int kWakeUpTries = 10;
constexpr int kWakeUpPauseMs = 1000;

const TSerialVariant& Variant() { return SerialVariantOf(TSerialDeliverable::Gnomon); }

std::string Cut(const char* text, size_t n) {
    std::string s = text ? text : "";
    return s.substr(0, n);
}

}  // namespace

TNMEA::TNMEA(const char* settingsText, const char* portName) {
    const radiodriver::TDeviceSettings s = radiodriver::TDeviceSettings::Parse(settingsText, 7);
    modelName_ = s.Model.substr(0, kModelNameLength);
    if (s.Baud > 0) baudRate_ = s.Baud;
    dataBits_ = s.DataBits;
    stopBits_ = s.StopBits;
    parity_ = s.Parity;
    rtsOn_ = s.RtsOn;
    dtrOn_ = s.DtrOn;
    if (portName) portName_ = Cut(portName, kPortNameLength);
    // The recording and the pass-through keep what the receiver sent, as it sent it; only the fix is
    // limited to sentences whose checksum holds.
    decoder_.OnReceivedLine = [this](std::string_view line) { OnSentenceLine(line); };
    decoder_.OnCommit = [this](TSentenceKind) { AfterCommit(); };
    // No receiver sends such a line: one diagnostic line each, never a box from the reader thread.
    decoder_.OnOverlongLine = [] {
        std::fprintf(stderr, "Gnomon: NMEA line longer than %zu characters dropped\n", kMaxLineLength);
    };
}

TNMEA::~TNMEA() { Disconnect(); }

void TNMEA::Connect(int32_t event, const char* port) {
    eventHandle_ = event;
    StopWakeUp();
    StartGPSThread(Cut(port, kPortNameLength));
    if (modelName_.find("Tripmate") != std::string::npos) StartWakeUp();
}

void TNMEA::Disconnect() {
    StopWakeUp();
    StopGPSThread();
    StopPassThrough();
}

// ---- reading and pacing ----

void TNMEA::OnGPSBytes(const unsigned char* bytes, int count) {
    if (!bytes || count <= 0) return;
    std::lock_guard<std::mutex> g(decoderLock_);
    decoder_.Feed(bytes, static_cast<size_t>(count));
}

bool TNMEA::IsUpdateDue() {
    const double now = NowUtc().Val;
    if (immediateUpdate_) {
        immediateUpdate_ = false;
        lastUpdate_ = now;
        return true;
    }
    if (now - lastUpdate_ < updateInterval_) return false;
    lastUpdate_ = now;
    return true;
}

// The interval restarts with every due update, even when the fix is not valid enough to signal.
void TNMEA::AfterCommit() {
    NoteValidity();
    if (IsUpdateDue() && decoder_.RMCValid() && decoder_.GGAValid()) SignalEventFd(eventHandle_);
}

void TNMEA::NoteValidity() { bothValid_ = decoder_.GGAValid() && decoder_.RMCValid(); }

void TNMEA::SetTimeBetweenUpdates(int seconds) {
    secsBetweenUpdates_ = seconds;
    updateInterval_ = seconds / SecondsPerDay;
}

void TNMEA::ResetGPS() {
    std::lock_guard<std::mutex> g(decoderLock_);
    decoder_.InvalidateGGA();
    decoder_.SetRMCValid(false);
    decoder_.ResetGGAFix();
    decoder_.ResetRMCFix();
    NoteValidity();
}

void TNMEA::ForceRMCStatus(bool on) {
    std::lock_guard<std::mutex> g(decoderLock_);
    if (on) decoder_.ForceRMCFix();
    else decoder_.SetRMCValid(false);
    NoteValidity();
}

TFixTexts TNMEA::Fix() const {
    std::lock_guard<std::mutex> g(decoderLock_);
    return decoder_.Fix();
}

bool TNMEA::IsReady() const {
    std::lock_guard<std::mutex> g(decoderLock_);
    return decoder_.IsReady();
}

bool TNMEA::GGAValid() const {
    std::lock_guard<std::mutex> g(decoderLock_);
    return decoder_.GGAValid();
}

bool TNMEA::RMCValid() const {
    std::lock_guard<std::mutex> g(decoderLock_);
    return decoder_.RMCValid();
}

std::string TNMEA::LastGGALine() const {
    std::lock_guard<std::mutex> g(decoderLock_);
    return decoder_.LastGGALine();
}

std::string TNMEA::LastRMCLine() const {
    std::lock_guard<std::mutex> g(decoderLock_);
    return decoder_.LastRMCLine();
}

std::string TNMEA::PortInfo() const {
    return radiodriver::PortDescription(portName_, baudRate_, dataBits_, stopBits_, parity_);
}

// ---- the receiver's reader ----

void TNMEA::StartGPSThread(const std::string& port) {
    portName_ = port;
    StopGPSThread();
    gpsThread_ = std::make_unique<TSIOThread>(
        portName_, [this](unsigned char* bytes, int count) { OnGPSBytes(bytes, count); }, Variant());
    gpsThread_->SetParameters(portName_, baudRate_, dataBits_, stopBits_, parity_, rtsOn_, dtrOn_);
    gpsPortOpen_ = gpsThread_->Start();
}

void TNMEA::StopGPSThread() {
    if (gpsThread_ && gpsThread_->IsOpen()) gpsThread_->Stop();
    gpsThread_.reset();
    gpsPortOpen_ = false;
}

// ---- raw recording and pass-through ----

void TNMEA::OnSentenceLine(std::string_view line) {
    if (passThroughEnabled_ && passThroughThread_) {
        // A failed write loses this line on the second port only; reading the receiver goes on.
        passThroughThread_->Write(line.data(), static_cast<int>(line.size()));
    }
    if (rawEnabled_) AppendRawLine(line);
}

void TNMEA::AppendRawLine(std::string_view line) {
    std::ofstream out(NormalizePath(rawFileName_), std::ios::binary | std::ios::app);
    if (out) out.write(line.data(), static_cast<std::streamsize>(line.size()));
    if (out) return;
    if (!rawFailureShown_) {
        rawFailureShown_ = true;
        ShowMessage("Could not open the raw GPS data file " + rawFileName_);
    }
}

void TNMEA::SetRawData(bool on, const char* fileName) {
    std::lock_guard<std::mutex> g(decoderLock_);
    rawFileName_.clear();
    rawEnabled_ = on;
    rawFailureShown_ = false;
    if (on) rawFileName_ = Cut(fileName, kPathLength);
}

// Under the decoder's lock: a host without a main loop decodes on the reader's thread, which
// forwards through the pass-through reader.
void TNMEA::SetPassThrough(bool on, const char* port) {
    std::lock_guard<std::mutex> g(decoderLock_);
    const std::string name = Cut(port, kPortNameLength);
    if (!on) {
        if (passThroughOpen_) StopPassThrough();
        passThroughEnabled_ = false;
        return;
    }
    if (passThroughOpen_ && SameText(name, passThroughPort_)) return;
    if (passThroughOpen_) StopPassThrough();
    StartPassThrough(name);
    passThroughEnabled_ = true;
}

// What the other program sends on the second port is read and dropped.
void TNMEA::StartPassThrough(const std::string& port) {
    StopPassThrough();
    passThroughPort_ = port;
    passThroughThread_ = std::make_unique<TSIOThread>(passThroughPort_, nullptr, Variant());
    passThroughThread_->SetParameters(passThroughPort_, baudRate_, dataBits_, stopBits_, parity_, false, false);
    passThroughOpen_ = passThroughThread_->Start();
}

void TNMEA::StopPassThrough() {
    if (passThroughThread_ && passThroughThread_->IsOpen()) passThroughThread_->Stop();
    passThroughThread_.reset();
    passThroughOpen_ = false;
    passThroughPort_.clear();
}

// ---- Tripmate wake-up ----

// The receiver needs its wake-up word until it talks; the tries run on a worker of their own so that
// the host's main thread never waits for them.
void TNMEA::StartWakeUp() {
    TSIOThread* reader = gpsThread_.get();
    wakeUp_ = std::make_unique<TFunctionThread>([this, reader](TFunctionThread& self) {
        for (int i = 0; i < kWakeUpTries && !bothValid_; ++i) {
            if (reader) reader->WriteText("ASTRAL", 29);
            if (!self.PauseFor(kWakeUpPauseMs)) return;
        }
        if (bothValid_) return;
        MessageDlg("Ten power up (ASTRAL) instructions sent to Tripmate. Receipt of GPS data should begin as soon as "
                   "GPS acquires satellites--please standby.",
                   "Delorme Tripmate power up requested", mbOK, mrOk, mtInformation);
    });
    wakeUp_->Start();
}

void TNMEA::StopWakeUp() {
    if (!wakeUp_) return;
    wakeUp_->Terminate();
    wakeUp_->WaitFor();
    wakeUp_.reset();
}

void TNMEA::WaitForWakeUp() {
    if (wakeUp_) wakeUp_->WaitFor();
}

}  // namespace gnomon

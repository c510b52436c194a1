// Rellick: a keyer driver that keys through the cwdaemon keyer daemon on this computer. One
// TDaemonKeyer per keyer side talks to its daemon over UDP on the loopback address; a worker thread
// sends the queued requests and repeats an automatic CQ when the daemon reports the end of each call.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/Event.h"

namespace rellick {

constexpr int kDefaultPort = 6789;
constexpr int kMinSpeed = 5, kMaxSpeed = 60;  // what the daemon accepts
constexpr int kMaxTuneSeconds = 10;
constexpr char kEscape = 27;

// The UDP port named by the settings text ("<model>,<driver>,<port>,...,<line code>"): its third
// field when that is a port a user may bind (1024-65535), else the daemon's default.
int DaemonPortOfSettings(const std::string& settings);

// The daemon requests for a sendable text: runs of plain text, and "<n>" speed symbols turned into
// speed requests (clamped to the daemon's range). A "<" whose symbol is not complete yet stays in
// rest for the next call; any other "<...>" is dropped, as is a ">" on its own.
std::vector<std::string> DaemonRequests(const std::string& text, std::string* rest, int* lastSpeed);

class TDaemonKeyer {
public:
    TDaemonKeyer() = default;
    ~TDaemonKeyer() { Disconnect(); }
    TDaemonKeyer(const TDaemonKeyer&) = delete;
    TDaemonKeyer& operator=(const TDaemonKeyer&) = delete;

    // Opens the UDP socket towards 127.0.0.1 and the port of the settings and starts the worker;
    // the event is signalled whenever the speed that Speed answers changes.
    bool Connect(const std::string& settings, int32_t event);
    void Disconnect();
    bool Connected() const { return socket_ >= 0; }
    int Port() const { return port_; }

    void AppendChar(char c);
    void SetSpeed(int wpm);  // 0 (the keyer's own control) leaves the speed as it is
    int Speed();
    void SetWeight(int weight);
    void Tune(int seconds);
    void SendAutoRepeat(const std::string& lead, const std::string& text, int delayMs);
    void StopAutoRepeat();
    void Stop();

private:
    using TClock = std::chrono::steady_clock;
    void Run();
    void TakeReplies();               // holds lock_
    void Queue(std::string request);  // holds lock_
    void SignalSpeedChange();         // holds lock_
    void QueueText(const std::string& text);  // holds lock_

    int socket_ = -1;
    int port_ = kDefaultPort;
    int32_t event_ = -1;
    std::thread worker_;
    std::mutex lock_;
    TEvent wake_;  // new requests or the stop
    bool stopping_ = false;
    std::deque<std::string> requests_;
    std::string pendingText_;  // characters appended but not yet sent
    int speed_ = 24;
    // Automatic repetition: the text, the pause after each call ends, and when the next call is due.
    bool repeating_ = false, awaitingEnd_ = false;
    std::string repeatText_;
    int repeatDelayMs_ = 0;
    TClock::time_point nextRepeat_;
};

}  // namespace rellick

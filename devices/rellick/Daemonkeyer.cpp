// The Rellick keyer side: requests to the cwdaemon keyer daemon and its automatic repetition.
#include "devices/rellick/Daemonkeyer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>


namespace rellick {

namespace {
// Turns keyer calls into datagrams for cwdaemon and repeats an automatic call. Public methods put
// requests in requests_ under lock_ and signal wake_; a worker thread, started by Connect and
// joined by Disconnect, sends them and reads the replies. Text first passes through
// DaemonRequests, which splits out the speed symbols. Two flags drive the repetition: repeating_
// with awaitingEnd_ means a call is out and its end is awaited, repeating_ alone means the pause
// before the next call is running.
constexpr size_t kMaxRequestText = 200;  // the daemon takes one request per datagram
constexpr const char* kRepeatEndTag = "rellick-repeat";
}  // namespace

int DaemonPortOfSettings(const std::string& settings) {
    size_t start = 0;
    for (int field = 0; field < 2; ++field) {
        start = settings.find(',', start);
        if (start == std::string::npos) return kDefaultPort;
        ++start;
    }
    // Without a third comma the length wraps to a huge value, and substr then stops at the end of
    // the text.
    const std::string field = settings.substr(start, settings.find(',', start) - start);
    // At most five digits reach std::stoi, so it cannot overflow: 99999 still parses and then
    // fails the range check.
    if (field.empty() || field.size() > 5 || !std::all_of(field.begin(), field.end(), ::isdigit)) return kDefaultPort;
    const int port = std::stoi(field);
    return port >= 1024 && port <= 65535 ? port : kDefaultPort;
}

std::vector<std::string> DaemonRequests(const std::string& text, std::string* rest, int* lastSpeed) {
    std::vector<std::string> requests;
    std::string run;
    // Ends the current run of plain text, cut to the request limit: 300 characters give requests
    // of 200 and 100. It has to run before a speed request is added, or the new speed would
    // overtake the text in front of it.
    auto flush = [&] {
        for (size_t i = 0; i < run.size(); i += kMaxRequestText) requests.push_back(run.substr(i, kMaxRequestText));
        run.clear();
    };
    // The piece kept from the last call goes in front, so "<3" followed by "5>" gives one request
    // for speed 35.
    const std::string all = (rest != nullptr ? *rest : std::string()) + text;
    if (rest != nullptr) rest->clear();
    for (size_t i = 0; i < all.size(); ++i) {
        const char c = all[i];
        if (c == '>') continue;
        if (c != '<') {
            run += c;
            continue;
        }
        const size_t close = all.find('>', i + 1);
        if (close == std::string::npos) {
            if (rest != nullptr && all.size() - i <= 4) *rest = all.substr(i);  // "<" and up to 3 digits
            break;
        }
        const std::string digits = all.substr(i + 1, close - i - 1);
        if (!digits.empty() && digits.size() <= 3 && std::all_of(digits.begin(), digits.end(), ::isdigit)) {
            flush();
            // The clamped value is both sent and reported: "<99>" gives 60 in the request and in
            // lastSpeed.
            const int wpm = std::clamp(std::stoi(digits), kMinSpeed, kMaxSpeed);
            requests.push_back(std::string(1, kEscape) + "2" + std::to_string(wpm));
            if (lastSpeed != nullptr) *lastSpeed = wpm;
        }
        i = close;
    }
    flush();
    return requests;
}

bool TDaemonKeyer::Connect(const std::string& settings, int32_t event) {
    // An earlier worker must be joined first, because assigning to a std::thread that is still
    // joinable terminates the program.
    Disconnect();
    port_ = DaemonPortOfSettings(settings);
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in daemon{};
    daemon.sin_family = AF_INET;
    daemon.sin_port = htons(static_cast<uint16_t>(port_));
    daemon.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A connected socket takes replies from the daemon's address and port only.
    if (connect(fd, reinterpret_cast<sockaddr*>(&daemon), sizeof daemon) != 0) {
        close(fd);
        return false;
    }
    std::lock_guard<std::mutex> hold(lock_);
    socket_ = fd;
    event_ = event;
    stopping_ = false;
    requests_.clear();
    pendingText_.clear();
    repeating_ = awaitingEnd_ = false;
    // speed_ outlives a disconnect and can change while closed, so the daemon is told it before
    // any text.
    Queue(std::string(1, kEscape) + "2" + std::to_string(speed_));
    SignalSpeedChange();
    // The new thread waits for lock_ in Run until this method returns.
    worker_ = std::thread([this] { Run(); });
    return true;
}

// The lock is released before the join because Run needs it to see stopping_, and the socket is
// closed after the join because the worker uses it until then. Requests still queued when the
// worker sees stopping_ are not sent.
void TDaemonKeyer::Disconnect() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (socket_ < 0) return;
        stopping_ = true;
    }
    wake_.Signal();
    if (worker_.joinable()) worker_.join();
    close(socket_);
    socket_ = -1;
    event_ = -1;
}

void TDaemonKeyer::Queue(std::string request) {
    requests_.push_back(std::move(request));
    wake_.Signal();
}

void TDaemonKeyer::SignalSpeedChange() { SignalEventFd(event_); }

// Only the speed after the whole text counts for the signal: at 24, "<28>5NN<24>" sends both speed
// requests but signals no change.
void TDaemonKeyer::QueueText(const std::string& text) {
    int speed = speed_;
    for (std::string& request : DaemonRequests(text, &pendingText_, &speed)) Queue(std::move(request));
    if (speed != speed_) {
        speed_ = speed;
        SignalSpeedChange();
    }
}

void TDaemonKeyer::AppendChar(char c) {
    std::lock_guard<std::mutex> hold(lock_);
    if (socket_ >= 0) QueueText(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c)))));
}

// While closed, the speed is only stored, for the next Connect to send.
void TDaemonKeyer::SetSpeed(int wpm) {
    if (wpm <= 0) return;
    std::lock_guard<std::mutex> hold(lock_);
    const int clamped = std::clamp(wpm, kMinSpeed, kMaxSpeed);
    if (socket_ >= 0) Queue(std::string(1, kEscape) + "2" + std::to_string(clamped));
    if (clamped != speed_) {
        speed_ = clamped;
        SignalSpeedChange();
    }
}

int TDaemonKeyer::Speed() {
    std::lock_guard<std::mutex> hold(lock_);
    return speed_;
}

void TDaemonKeyer::SetWeight(int weight) {
    std::lock_guard<std::mutex> hold(lock_);
    if (socket_ >= 0) Queue(std::string(1, kEscape) + "7" + std::to_string(std::clamp(weight, -50, 50)));
}

void TDaemonKeyer::Tune(int seconds) {
    std::lock_guard<std::mutex> hold(lock_);
    if (socket_ >= 0) Queue(std::string(1, kEscape) + "c" + std::to_string(std::clamp(seconds, 1, kMaxTuneSeconds)));
}

// The lead goes once, then the text; the daemon's end-of-call reply starts the pause before the next.
void TDaemonKeyer::SendAutoRepeat(const std::string& lead, const std::string& text, int delayMs) {
    std::lock_guard<std::mutex> hold(lock_);
    if (socket_ < 0) return;
    QueueText(lead + (lead.empty() ? "" : " "));
    repeatText_ = text;
    repeatDelayMs_ = std::max(delayMs, 0);
    repeating_ = awaitingEnd_ = true;
    // The end-of-call request goes between lead and text, so the reply belongs to the repeated
    // text and not to the lead.
    Queue(std::string(1, kEscape) + "h" + kRepeatEndTag);
    QueueText(repeatText_);
}

// Requests already queued still go out, so the current call is keyed to its end; Stop is the one
// that cuts it off.
void TDaemonKeyer::StopAutoRepeat() {
    std::lock_guard<std::mutex> hold(lock_);
    repeating_ = awaitingEnd_ = false;
}

// Stopping the message also ends a repetition: nothing keys after the operator stopped it.
void TDaemonKeyer::Stop() {
    std::lock_guard<std::mutex> hold(lock_);
    repeating_ = awaitingEnd_ = false;
    // Emptied before the abort is queued, so no waiting text follows it. A batch the worker has
    // already taken out is sent ahead of the abort.
    requests_.clear();
    pendingText_.clear();
    if (socket_ >= 0) Queue(std::string(1, kEscape) + "4");
}

void TDaemonKeyer::TakeReplies() {
    char reply[64];
    ssize_t n;
    while ((n = recv(socket_, reply, sizeof reply, MSG_DONTWAIT)) > 0) {
        // The tag is searched for within the reply, since the daemon adds characters around it. A
        // reply that comes after the repetition stopped changes nothing.
        if (repeating_ && awaitingEnd_ && std::string(reply, n).find(kRepeatEndTag) != std::string::npos) {
            awaitingEnd_ = false;
            nextRepeat_ = TClock::now() + std::chrono::milliseconds(repeatDelayMs_);
        }
    }
}

// Sends what is queued, then waits on the socket (the daemon's replies) and the wake-up event, with
// a time-out only while a repeated call is due.
void TDaemonKeyer::Run() {
    std::unique_lock<std::mutex> hold(lock_);
    while (!stopping_) {
        // Replies are read before anything is sent, so a call they make due is queued behind the
        // requests already waiting.
        TakeReplies();
        if (repeating_ && !awaitingEnd_ && TClock::now() >= nextRepeat_) {
            awaitingEnd_ = true;
            Queue(std::string(1, kEscape) + "h" + kRepeatEndTag);
            QueueText(repeatText_);
        }
        std::deque<std::string> outgoing;
        // Taking the whole queue lets the sends and the poll run without lock_, so callers are not
        // held up.
        outgoing.swap(requests_);
        int timeoutMs = -1;
        if (repeating_ && !awaitingEnd_) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nextRepeat_ - TClock::now());
            timeoutMs = static_cast<int>(std::max<int64_t>(left.count(), 0));
        }
        const int fd = socket_;
        hold.unlock();
        for (const std::string& request : outgoing) send(fd, request.data(), request.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        // After sending, the loop goes round again without waiting, to pick up what was queued
        // meanwhile.
        if (outgoing.empty()) {
            pollfd waits[2] = {{fd, POLLIN, 0}, {wake_.Fd(), POLLIN, 0}};
            poll(waits, 2, timeoutMs);
            if (waits[1].revents & POLLIN) wake_.Wait(0);
        }
        hold.lock();
    }
}

}  // namespace rellick

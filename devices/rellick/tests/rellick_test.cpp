// Rellick: the daemon requests a text becomes, and the module keying a message through a cwdaemon
// keyer daemon that the test starts on the loopback address.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "devices/rellick/Daemonkeyer.h"
#include "interfaces/KeyerBinding.h"
#include "platform/sys/ChildProcess.h"
#include "platform/sys/Event.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/core/tests/HangBound.h"

using rellick::DaemonRequests;

TEST(RellickRequests, SpeedSymbolsBecomeSpeedRequests) {
    const std::string esc(1, rellick::kEscape);
    struct Case {
        const char* Text;
        std::vector<std::string> Requests;
        const char* Rest;
        int Speed;
    };
    for (const Case& c : {Case{"CQ TEST", {"CQ TEST"}, "", 24}, Case{"TU <28>5NN<24> K", {"TU ", esc + "228", "5NN", esc + "224", " K"}, "", 24},
                          Case{"<99>A<2>B", {esc + "260", "A", esc + "25", "B"}, "", 5}, Case{"A<>B>C<X1>D", {"ABCD"}, "", 24},
                          Case{"DE W1AW <3", {"DE W1AW "}, "<3", 24}}) {
        std::string rest;
        int speed = 24;
        EXPECT_EQ(DaemonRequests(c.Text, &rest, &speed), c.Requests) << c.Text;
        EXPECT_EQ(rest, c.Rest) << c.Text;
        EXPECT_EQ(speed, c.Speed) << c.Text;
    }
    // A symbol split over two calls, as characters arrive one by one.
    std::string rest;
    int speed = 24;
    EXPECT_TRUE(DaemonRequests("<3", &rest, &speed).empty());
    EXPECT_EQ(DaemonRequests("5>", &rest, &speed), std::vector<std::string>{esc + "235"});
    EXPECT_EQ(std::string(300, 'E').size(), 300u);
    EXPECT_EQ(DaemonRequests(std::string(300, 'E'), nullptr, nullptr).size(), 2u);  // one datagram each
}

TEST(RellickRequests, PortComesFromTheDeviceLine) {
    EXPECT_EQ(rellick::DaemonPortOfSettings("cwdaemon Keyer,Rellick.dll,7000,PRND"), 7000);
    EXPECT_EQ(rellick::DaemonPortOfSettings("cwdaemon Keyer,Rellick.dll,PRND"), 6789);
    EXPECT_EQ(rellick::DaemonPortOfSettings("cwdaemon Keyer,Rellick.dll,80,PRND"), 6789);
    EXPECT_EQ(rellick::DaemonPortOfSettings("cwdaemon Keyer"), 6789);
}

namespace {

// A cwdaemon on a free loopback port with its debug output in a file; the test's own socket asks
// it to reply when what it queued so far has been keyed.
class Daemon {
public:
    bool Start(const std::string& log) {
        log_ = log;
        const int probe = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            getsockname(probe, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return false;
        port_ = ntohs(a.sin_port);
        close(probe);
        pid_ = tovra_sys::SpawnChild("cwdaemon", {"-n", "-d", "null", "-x", "n", "-p", std::to_string(port_), "-y", "i",
                                                  "-f", log_},
                                     true);
        socket_ = socket(AF_INET, SOCK_DGRAM, 0);
        connect(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        return pid_ > 0 && Drained();
    }
    ~Daemon() {
        if (socket_ >= 0) {
            const std::string quit = std::string(1, rellick::kEscape) + "5";
            send(socket_, quit.data(), quit.size(), MSG_NOSIGNAL);
            close(socket_);
        }
        int status = 0;
        if (pid_ > 0 && !tovra_sys::WaitChild(pid_, 5000, status)) {
            kill(pid_, SIGKILL);
            tovra_sys::WaitChild(pid_, -1, status);
        }
    }
    int Port() const { return port_; }
    // Queues the marker "I" behind everything and waits for its reply, however long the daemon takes.
    // A request sent before the daemon listens is lost, so the marker goes again after each pause;
    // only the hang bound ends the wait.
    bool Drained() {
        const std::string ask = std::string(1, rellick::kEscape) + "hdrained";
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangBoundMs);
        while (std::chrono::steady_clock::now() < end) {
            send(socket_, ask.data(), ask.size(), MSG_NOSIGNAL);
            send(socket_, "I", 1, MSG_NOSIGNAL);
            pollfd p{socket_, POLLIN, 0};
            char reply[32];
            if (poll(&p, 1, kResendMs) == 1 && recv(socket_, reply, sizeof reply, 0) > 0) return true;
        }
        return false;
    }
    // What the daemon keyed, in order: "<n>" for a speed request, then each character (markers left out).
    std::string Keyed() const {
        std::ifstream in(log_);
        std::string line, keyed;
        const std::regex speed("requested morse speed \\[wpm\\]: \"([0-9]+)\"");
        const std::regex character("Morse character \"(.)\" to be queued");
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_search(line, m, speed)) keyed += "<" + m[1].str() + ">";
            else if (std::regex_search(line, m, character) && m[1] != "I") keyed += m[1].str();
        }
        return keyed;
    }

private:
    static constexpr int kResendMs = 1500;  // how long a marker may take before it goes again
    std::string log_;
    int port_ = 0;
    pid_t pid_ = -1;
    int socket_ = -1;
};

}  // namespace

TEST(RellickDaemon, KeysAMessageThroughCwdaemon) {
    if (!tovra_sys::ProgramAvailable("cwdaemon")) GTEST_SKIP() << "cwdaemon is not installed (scripts/setup installs it)";
    const std::string folder = std::filesystem::temp_directory_path() / ("rellick_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        Daemon daemon;
        ASSERT_TRUE(daemon.Start(folder + "/cwdaemon.log"));

        TModuleHandle module;
        ASSERT_TRUE(module.Load(RELLICK_MODULE)) << module.LastError();
        tovra::interfaces::TKeyerBinding keyer;
        keyer.Bind(module);
        EXPECT_EQ(keyer.MissingNames(), (std::vector<std::string>{"SHOWABOUT", "SHOWMORECONTROLS", "PORTCONNECTSTOKEYER"}));
        TEvent speedChanged;
        const std::string settings = "cwdaemon Keyer,Rellick.dll," + std::to_string(daemon.Port()) + ",PRND";
        keyer.CONNECTKEYER(1, settings.c_str(), speedChanged.Fd(), "COM1");
        EXPECT_TRUE(speedChanged.Wait(kHangBoundMs));
        keyer.CHANGESPEED(1, 32);
        EXPECT_TRUE(speedChanged.Wait(kHangBoundMs));
        int32_t speed = 0;
        keyer.GETSPEED(1, &speed);
        EXPECT_EQ(speed, 32);
        char info[60] = {};
        keyer.PORTINFO(1, info, 59);
        EXPECT_EQ(std::string(info), "cwdaemon on UDP port " + std::to_string(daemon.Port()));

        for (char c : std::string("CQ <40>TEST")) keyer.APPENDCHARTOBUFFER(1, c);
        EXPECT_TRUE(speedChanged.Wait(kHangBoundMs));  // the speed symbol changed the keyer's speed
        keyer.GETSPEED(1, &speed);
        EXPECT_EQ(speed, 40);
        // The module's socket is not the test's: the marker may overtake the last characters, so the
        // round trip goes again until the text is keyed.
        std::string keyed;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangBoundMs);
        while (keyed.find("TEST") == std::string::npos && std::chrono::steady_clock::now() < end) {
            ASSERT_TRUE(daemon.Drained());
            keyed = daemon.Keyed();
        }
        EXPECT_EQ(keyed, "<24><32>CQ <40>TEST");
        keyer.DISCONNECTKEYER(1);
    }
    std::filesystem::remove_all(folder);
}

namespace {

// A stand-in daemon on a free loopback port: hands out what it receives and answers an end-of-call
// request when asked.
class FakeDaemon {
public:
    FakeDaemon() {
        socket_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
    }
    ~FakeDaemon() { close(socket_); }
    int Port() const { return port_; }
    // The next request, however long it takes ("" only when none came within the hang bound);
    // remembers who sent it.
    std::string Next() {
        pollfd p{socket_, POLLIN, 0};
        if (poll(&p, 1, kHangBoundMs) != 1) return "";
        char buffer[300];
        socklen_t n = sizeof client_;
        const ssize_t got = recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&client_), &n);
        return got > 0 ? std::string(buffer, got) : "";
    }
    void Reply(const std::string& text) {
        sendto(socket_, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&client_), sizeof client_);
    }

private:
    int socket_ = -1;
    int port_ = 0;
    sockaddr_in client_{};
};

}  // namespace

// The lead goes once; the CQ comes again after each end-of-call reply until the repetition stops.
TEST(RellickDaemon, AutomaticCQRepeatsOnTheDaemonsEndOfCall) {
    const std::string esc(1, rellick::kEscape);
    FakeDaemon daemon;
    rellick::TDaemonKeyer keyer;
    ASSERT_TRUE(keyer.Connect("cwdaemon Keyer,Rellick.dll," + std::to_string(daemon.Port()), -1));
    EXPECT_EQ(daemon.Next(), esc + "224");
    keyer.SendAutoRepeat("TU", "CQ", 0);
    EXPECT_EQ(daemon.Next(), "TU ");
    const std::string ask = daemon.Next();
    EXPECT_EQ(ask.substr(0, 2), esc + "h");
    EXPECT_EQ(daemon.Next(), "CQ");
    daemon.Reply(ask.substr(1) + "\r\n");
    EXPECT_EQ(daemon.Next(), ask);
    EXPECT_EQ(daemon.Next(), "CQ");
    keyer.StopAutoRepeat();
    daemon.Reply(ask.substr(1) + "\r\n");
    // No further call: the reply lies on the keyer's loopback socket once it is sent, and the keyer's
    // worker takes the replies waiting there before it sends what is queued. So once the tune request
    // queued after the reply has come, a call that reply started is on its way ahead of the stop.
    keyer.Tune(1);
    EXPECT_EQ(daemon.Next(), esc + "c1");
    keyer.Stop();
    EXPECT_EQ(daemon.Next(), esc + "4");
    keyer.Disconnect();
}

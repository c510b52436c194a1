// The byte trace of a driver over a pseudo-terminal: silent unless switched on when the module is
// made, and then every byte sent and received on a diagnostic line, text as text and the rest as hex.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Diagnostics.h"
#include "platform/sys/Event.h"
#include "serialframe/driver/Radiodriver.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "platform/core/tests/HangBound.h"

namespace {

using namespace radiodriver;

// Counts the ";" that end its replies and tells the host after each.
class TCountingRadio : public TDriverRadio {
public:
    explicit TCountingRadio(const TDeviceSettings& s) : TDriverRadio(s, 1) {}
    void Receive(unsigned char* bytes, int count) override {
        for (int i = 0; i < count; ++i)
            if (bytes[i] == ';') {
                ++Replies;
                MarkReply();
                SignalHost();
            }
    }
    // A text query and a binary frame with a "<" in it.
    void StartupQueries() override {
        Send("ID;");
        Send(std::string("\xFE\xFE\x58<\x03\xFD", 6));
    }
    std::vector<std::string> ModeNames() const override { return {"CW"}; }
    std::atomic<int> Replies{0};
};

TDriverDescription CountingRadioDescription() {
    return {.Serial = TSerialDeliverable::Ambry,
            .WebSiteUrl = "",
            .SupportsRit = false,
            .SupportsXit = false,
            .SupportsMoreControls = false,
            .ResetDirectoryAtConnect = false,
            .WaitAfterConnectMs = 0,
            .PollingPeriod = 0,
            .ReplyTimeoutSeconds = -1,
            .CreateRadio = [](const char* settings) -> std::unique_ptr<TDriverRadio> {
                return std::make_unique<TCountingRadio>(TDeviceSettings::Parse(settings));
            }};
}

class RadioTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.Ok());
        ports.Map(6, pty.SlavePath());
        previous = SetDiagnosticWriter([this](const std::string& text) {
            std::lock_guard<std::mutex> hold(lock);
            lines.push_back(text);
        });
    }
    void TearDown() override {
        SetDiagnosticWriter(previous);
        unsetenv(RadioTraceVariable);
    }

    // Connects side 2 of a module made with the switch as given, answers the start-up queries with
    // two replies in one write and waits until the radio has read both.
    std::vector<std::string> Exchange(const char* switchValue) {
        if (switchValue) setenv(RadioTraceVariable, switchValue, 1);
        else unsetenv(RadioTraceVariable);
        TRadioDriverModule module(CountingRadioDescription());
        module.ConnectRadio(2, "TEST,Trace,9600,8,1,NONE,X,NRND", event.Fd(), "COM6");
        EXPECT_EQ(pty.Receive(10, kHangBoundMs), std::string("\rID;\xFE\xFE\x58<\x03\xFD", 10));
        EXPECT_TRUE(pty.Send(Reply));
        auto& radio = static_cast<TCountingRadio&>(*module.Radio(2));
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangBoundMs);
        while (radio.Replies < 2 && std::chrono::steady_clock::now() < end) event.Wait(100);
        EXPECT_EQ(radio.Replies, 2);
        module.DisconnectRadio(2);
        std::lock_guard<std::mutex> hold(lock);
        return lines;
    }

    const std::string Reply = std::string("ID020;\x01\xFE\x7F;", 10);
    TComPortMap ports;
    TPtyPair pty;
    TEvent event;
    std::mutex lock;
    std::vector<std::string> lines;
    std::function<void(const std::string&)> previous;
};

TEST_F(RadioTraceTest, SilentUnlessSwitchedOn) {
    for (const char* off : {static_cast<const char*>(nullptr), "", "0"}) {
        EXPECT_TRUE(Exchange(off).empty()) << (off ? off : "unset");
    }
}

TEST_F(RadioTraceTest, SwitchedOnEverySendAndEveryByteReceivedIsTraced) {
    const std::vector<std::string> traced = Exchange("1");
    ASSERT_GE(traced.size(), 4u);
    EXPECT_EQ(traced[0], "RADIO 2 sent: <0D>");  // the port's wake-up as it opens
    EXPECT_EQ(traced[1], "RADIO 2 sent: ID;");
    EXPECT_EQ(traced[2], "RADIO 2 sent: <FE><FE>X<3C><03><FD>");
    // The reader may hand the replies over in pieces: together they are every byte, in order.
    std::string received;
    for (size_t i = 3; i < traced.size(); ++i) {
        const std::string prefix = "RADIO 2 received: ";
        ASSERT_EQ(traced[i].rfind(prefix, 0), 0u) << traced[i];
        received += traced[i].substr(prefix.size());
    }
    EXPECT_EQ(received, "ID020;<01><FE><7F>;");
}

}  // namespace

// What the driver modules' tests share: the driver's exports called in-process with the command
// pauses recorded instead of waited, a pseudo-terminal or an emulated radio on a COM port, and a
// bounded wait for the host's event until a cached value has followed.
#pragma once

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <memory>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "interfaces/RadioExports.h"
#include "platform/core/tests/HangBound.h"
#include "platform/core/Diagnostics.h"
#include "platform/sys/Event.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "serialframe/Commport.h"
#include "serialframe/driver/Radiodriver.h"
#include "serialframe/tests/PtyTestSupport.h"

// The settings texts of the demo installation's RADIO= lines that name the driver file.
inline std::vector<std::string> DemoRadioSettings(const std::string& driverFile) {
    std::ifstream list(std::string(TOVRA_SOURCE_DIR) + "/data/demo/Devices/Devices.dat");
    std::vector<std::string> settings;
    for (std::string line; std::getline(list, line);)
        if (line.rfind("RADIO=", 0) == 0 && line.find("," + driverFile + ",") != std::string::npos)
            settings.push_back(line.substr(6) + ",NRND");
    return settings;
}

// Every RADIO= line of the driver file names a model the driver knows.
template <class TMakeRadio>
void ExpectDemoModelsKnown(const std::string& driverFile, size_t count, TMakeRadio make) {
    const auto lines = DemoRadioSettings(driverFile);
    EXPECT_EQ(lines.size(), count);
    for (const std::string& settings : lines) EXPECT_NE(make(settings)->GetModelDisplayName(), "Unrecognized") << settings;
}

class TDriverTestBase {
public:
    TDriverTestBase() {
        radiodriver::SetCommandPauseForTests([this](int ms) {
            std::lock_guard<std::mutex> g(pauseLock);
            pauses.push_back(ms);
        });
        previousWriter_ = SetDiagnosticWriter([this](const std::string& text) {
            std::lock_guard<std::mutex> g(diagnosticLock_);
            diagnostics_.push_back(text);
        });
    }
    ~TDriverTestBase() {
        SetDiagnosticWriter(previousWriter_);
        radiodriver::SetCommandPauseForTests(nullptr);
    }

    // The lines written to the diagnostics (the developer texts that are no box), oldest first.
    std::vector<std::string> Diagnostics() {
        std::lock_guard<std::mutex> g(diagnosticLock_);
        return diagnostics_;
    }
    std::string LastDiagnostic() {
        std::lock_guard<std::mutex> g(diagnosticLock_);
        return diagnostics_.empty() ? std::string() : diagnostics_.back();
    }

    // Waits on the event until the condition holds (at most timeoutMs).
    // Bounded generously: on a machine running every test at once the emulator and the driver's threads
    // may wait seconds for a turn; a condition that holds ends the wait at once.
    bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 60000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!condition()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0) return false;
            event.Wait(static_cast<int>(std::min<long long>(left, 100)));
        }
        return true;
    }

    // What the side's driver wrote up to now, "" for nothing: a marker written through the driver's
    // port after the step comes last on the line, so what came before it is all the step wrote, however
    // long the line took. No driver sends the marker, so none of its bytes end the read early.
    static constexpr const char* kMarker = "#marker#";
    static std::string SentBeforeMarker(radiodriver::TDriverRadio& radio, TPtyPair& pty) {
        if (!radio.SendThroughHold(kMarker)) {
            ADD_FAILURE() << "the marker could not be written";
            return "";
        }
        return pty.ReceiveBefore(kMarker);
    }
    // The same where another program holds the port the driver wanted: the marker goes through the holder.
    static std::string SentBeforeMarker(TCommPort& holder, TPtyPair& pty) {
        holder.WriteText(kMarker);
        return pty.ReceiveBefore(kMarker);
    }

    // Bytes handed over as the reader hands them.
    static void Feed(radiodriver::TDriverRadio& radio, const std::string& bytes) {
        std::string copy = bytes;
        radio.Receive(reinterpret_cast<unsigned char*>(copy.data()), static_cast<int>(copy.size()));
    }
    // The side's cached frequency through the driver's export.
    static int32_t Frequency(int side = 1) {
        int32_t hz = -1;
        GETFREQUENCY(side, &hz);
        return hz;
    }

    struct TClarifier {
        int32_t Rit = 0, Xit = 0;
        uint8_t RitOn = 0, XitOn = 0;
    };
    static TClarifier Clarifier(int side = 1) {
        TClarifier c;
        GETRITFREQ(side, &c.Rit);
        GETXITFREQ(side, &c.Xit);
        GETRITISON(side, &c.RitOn);
        GETXITISON(side, &c.XitOn);
        return c;
    }

    // Bytes as "00 25 40 01 0A".
    static std::string Hex(const std::string& bytes) {
        std::string text;
        char part[4];
        for (size_t i = 0; i < bytes.size(); ++i) {
            std::snprintf(part, sizeof part, i ? " %02X" : "%02X", static_cast<unsigned char>(bytes[i]));
            text += part;
        }
        return text;
    }
    static std::string Bytes(std::initializer_list<int> values) {
        std::string text;
        for (int v : values) text += static_cast<char>(v);
        return text;
    }

    std::vector<int> Pauses() {
        std::lock_guard<std::mutex> g(pauseLock);
        return pauses;
    }
    void ClearPauses() {
        std::lock_guard<std::mutex> g(pauseLock);
        pauses.clear();
    }

    std::mutex pauseLock;
    std::vector<int> pauses;
    TEvent event;
    TComPortMap ports;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};

private:
    std::mutex diagnosticLock_;
    std::vector<std::string> diagnostics_;
    std::function<void(const std::string&)> previousWriter_;
};

// What the driver modules' tests share: the driver's exports called in-process with the command
// pauses recorded instead of waited, a pseudo-terminal or an emulated radio on a COM port, and a
// bounded wait for the host's event until a cached value has followed.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sys/Event.h"
#include "platform/ui/Messages.h"
#include "serialframe/driver/Radiodriver.h"
#include "serialframe/tests/PtyTestSupport.h"

class TDriverTestBase {
public:
    TDriverTestBase() {
        radiodriver::SetCommandPauseForTests([this](int ms) {
            std::lock_guard<std::mutex> g(pauseLock);
            pauses.push_back(ms);
        });
    }
    ~TDriverTestBase() { radiodriver::SetCommandPauseForTests(nullptr); }

    // Waits on the event until the condition holds (at most timeoutMs).
    bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!condition()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0) return false;
            event.Wait(static_cast<int>(std::min<long long>(left, 100)));
        }
        return true;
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
    TMessageRecorder messages;
};

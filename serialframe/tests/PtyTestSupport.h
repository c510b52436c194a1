// Pseudo-terminal pairs under COMn names for serial tests: the slave end is what the port opens,
// the master end plays the device.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "platform/core/tests/HangBound.h"

#include "platform/sys/PortList.h"
#include "platform/sys/Thread.h"

// Points the serial device folder at a temporary folder whose ttyS(n-1) links lead to given devices,
// so that "COMn" opens them. One per test; the folder goes back to /dev afterwards.
class TComPortMap {
public:
    TComPortMap() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tovra-com-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        SetSerialDeviceFolderForTests(folder_);
    }
    ~TComPortMap() {
        SetSerialDeviceFolderForTests("");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // "COMn" leads to device from now on.
    void Map(int n, const std::string& device) {
        const auto link = std::filesystem::path(folder_) / ("ttyS" + std::to_string(n - 1));
        std::error_code ec;
        std::filesystem::remove(link, ec);
        std::filesystem::create_symlink(device, link);
    }
    // "COMn" leads nowhere from now on: the adapter was pulled.
    void Unmap(int n) {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(folder_) / ("ttyS" + std::to_string(n - 1)), ec);
    }

private:
    std::string folder_;
};

class TPtyPair {
public:
    TPtyPair() {
        char name[128] = {};
        int slave = -1;
        if (openpty(&master_, &slave, name, nullptr, nullptr) == 0) {
            slavePath_ = name;
            close(slave);  // the port under test opens it by its path
            fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        }
    }
    ~TPtyPair() {
        if (master_ >= 0) close(master_);
    }
    TPtyPair(const TPtyPair&) = delete;
    TPtyPair& operator=(const TPtyPair&) = delete;

    bool Ok() const { return master_ >= 0; }
    const std::string& SlavePath() const { return slavePath_; }
    int Master() const { return master_; }

    // Plays the device: writes every byte (waiting while the line is full).
    bool Send(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<size_t>(n);
                continue;
            }
            // The line is full until the port's reader takes from it, and a reader may be waiting for a
            // hand-over to the main thread, which may be this one: those are served while waiting.
            pollfd p{master_, POLLOUT, 0};
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangBoundMs);
            int ready = 0;
            while ((ready = poll(&p, 1, 10)) == 0 && std::chrono::steady_clock::now() < end) ServicePendingHandovers();
            if (ready <= 0) return false;
        }
        return true;
    }
    // What the port wrote: bytes until count have come or timeoutMs passed.
    std::string Receive(size_t count, int timeoutMs) {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (got.size() < count) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0) break;
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
            char buf[4096];
            ssize_t n = read(master_, buf, std::min(sizeof buf, count - got.size()));
            if (n > 0) got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }

    // What the port wrote before the marker, read up to it however long the line takes ("" when
    // nothing came first); a failure when the marker never came.
    std::string ReceiveBefore(const std::string& marker) {
        std::string got;
        while (got.size() < marker.size() || got.compare(got.size() - marker.size(), marker.size(), marker) != 0) {
            const std::string more = Receive(1, kHangBoundMs);
            if (more.empty()) {
                ADD_FAILURE() << "the marker never came after " << got;
                return got;
            }
            got += more;
        }
        return got.substr(0, got.size() - marker.size());
    }

private:
    int master_ = -1;
    std::string slavePath_;
};

// Small helpers of the simulator's tests: a temporary folder, the boxes shown, waiting with a bound.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/Thread.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

class TTempFolder {
public:
    TTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "roamer-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
    }
    ~TTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::string& Folder() const { return folder_; }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }
    std::string Read(const std::string& name) const { return ReadAll(Path(name)); }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string folder_;
};

// Records every box shown while it lives.
using TMessageCapture = TBoxWatcher;

// Looks at done (serving the main thread's hand-overs) until it holds, however long a busy machine takes;
// between looks the thread leaves the processors to others. The one outer bound only stops a hang.
inline bool WaitUntil(const std::function<bool()>& done) {
    constexpr auto kHang = std::chrono::minutes(3);
    const auto end = std::chrono::steady_clock::now() + kHang;
    while (std::chrono::steady_clock::now() < end) {
        ServicePendingHandovers();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ServicePendingHandovers();
    return done();
}

#include <cstdio>

#include "roamer/paths/Utilities.h"

// A clock that moves only when the test says so.
#include "roamer/sim/Clock.h"
class TFakeRoamerClock : public roamer::TRoamerClock {
public:
    int64_t NowMs() const override { return now_; }
    TDateTime LocalNow() const override { return local_; }
    void Advance(int64_t ms) { now_ += ms; }
    void SetLocal(TDateTime t) { local_ = t; }

private:
    int64_t now_ = 1000000;
    TDateTime local_ = 0;
};

// A GGA and an RMC sentence with valid fixes at a position, stamped with a second count.
inline std::string FixSentences(float latitude, float longitude, int second) {
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "12%02d%02d", second / 60 % 60, second % 60);
    const std::string position = roamer::NmeaLatitudeText(latitude) + "," + roamer::NmeaLongitudeText(longitude);
    const std::string gga = std::string("$GPGGA,") + stamp + "," + position + ",1,08,0.9,10.0,M,0.0,M,,*";
    const std::string rmc = std::string("$GPRMC,") + stamp + ",A," + position + ",52.1,0.0,161226,020.3,E,*";
    return gga + roamer::NmeaChecksum(gga) + "\r\n" + rmc + roamer::NmeaChecksum(rmc) + "\r\n";
}

// A drive due north from 32.0, -97.0, one GGA/RMC pair each mile (3956-mile sphere: 1/69.04 degree).
inline std::string NorthboundTrack(int pairs) {
    std::string text;
    for (int i = 0; i < pairs; ++i) text += FixSentences(32.0f + static_cast<float>(i) / 69.0449f, -97.0f, i);
    return text;
}

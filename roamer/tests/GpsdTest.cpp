// A trip made from a drive path, played into a pseudo-terminal that a gpsd (started here, read-only,
// on a loopback port of its own) reads: gpspipe reports fixes along the track.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <future>
#include <regex>
#include <set>

#include "platform/sys/ChildProcess.h"
#include "roamer/paths/PathMethods.h"
#include "roamer/sim/Simulator.h"
#include "roamer/tests/RoamerTestSupport.h"
#include "serialframe/tests/PtyTestSupport.h"

using namespace roamer;

namespace {
// True once something accepts connections on the loopback port (gpsd needs a moment to listen).
bool Listening(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

int FreeLoopbackPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

std::string RunAndRead(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}
}  // namespace

TEST(RoamerGpsd, PlayedTripGivesFixesAlongTheTrack) {
    if (!tovra_sys::ProgramAvailable("gpsd") || !tovra_sys::ProgramAvailable("gpspipe"))
        GTEST_SKIP() << "gpsd and gpspipe are installed by scripts/setup";
    TTempFolder folder;
    ASSERT_TRUE(CreateTrip(std::string(ROAMER_TEST_DATA) + "/drive.kml", folder.Path("refined.txt"),
                           folder.Path("trip.txt"), {"16-Dec-2026", "1400", 10, 60}));

    TComPortMap ports;
    TPtyPair playPty, gpsdPty;
    ASSERT_TRUE(playPty.Ok() && gpsdPty.Ok());
    ports.Map(5, playPty.SlavePath());
    const int port = FreeLoopbackPort();
    ASSERT_GT(port, 0);
    const pid_t gpsd = tovra_sys::SpawnChild(
        "gpsd", {"-N", "-n", "-b", "-S", std::to_string(port), "-F", folder.Path("gpsd.sock"), gpsdPty.SlavePath()},
        true);
    ASSERT_GT(gpsd, 0);
    ASSERT_TRUE(WaitUntil([&] { return Listening(port); })) << "gpsd did not listen";

    TSimulator simulator(folder.Folder());
    ASSERT_TRUE(simulator.ConnectPlayback({"COM5", "4800", "8", "1", "None"}));
    simulator.Playback().SetPeriodMs(100);
    ASSERT_TRUE(simulator.Play(folder.Path("trip.txt"), TSentenceType::All, {}));

    // gpspipe runs aside while the playback goes on; it ends after its lines or its time-out.
    auto report = std::async(std::launch::async, [port] {
        return RunAndRead("timeout 40 gpspipe -w -n 40 127.0.0.1:" + std::to_string(port) + " 2>/dev/null");
    });
    char buffer[4096];
    const bool ended = WaitUntil(
        [&] {
            simulator.RunDueTicks();
            for (ssize_t n; (n = read(playPty.Master(), buffer, sizeof buffer)) > 0;)
                gpsdPty.Send(std::string(buffer, static_cast<size_t>(n)));
            return report.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
        });
    simulator.Disconnect();
    kill(gpsd, SIGTERM);
    int status = 0;
    tovra_sys::WaitChild(gpsd, 5000, status);
    ASSERT_TRUE(ended);

    const std::string json = report.get();
    const std::regex fix(R"("class":"TPV".*?"lat":([-0-9.]+),"lon":([-0-9.]+))");
    std::set<std::string> latitudes;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), fix); it != std::sregex_iterator(); ++it) {
        const double lat = std::stod((*it)[1]), lon = std::stod((*it)[2]);
        EXPECT_GE(lat, 31.9999);
        EXPECT_LE(lat, 32.3001);
        EXPECT_GE(lon, -97.0101);
        EXPECT_LE(lon, -96.9999);
        latitudes.insert((*it)[1]);
    }
    EXPECT_GE(latitudes.size(), 3u) << json;
}

// Roamer, the GPS track simulator. The logging program starts it without arguments from its folder,
// and it opens its main window. Its jobs can also run from a terminal without any window:
//   Roamer play <file> <port> [seconds]          plays a file of NMEA sentences out of a port
//   Roamer record <port> <file>                  records the receiver on a port through the GPS module
//   Roamer thin <source> <destination> [miles]   turns a recording into path data
//   Roamer pathcalc <kml> <output> [waypoints] [crossings]
//   Roamer createtrip <kml> <output> [dd-mmm-yyyy] [hh00] [seconds] [mph]
// For the tests only: "--quit-after-start" opens the windows, writes "started: <main caption>" once
// the main loop runs, and closes the main window as the operator would.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "platform/sys/Thread.h"
#include "roamer/paths/PathMethods.h"
#include "roamer/sim/Simulator.h"
#include "roamer/sim/Thinning.h"
#include "roamer/ui/Roamerwindows.h"

namespace {
std::atomic<bool> stopRequested{false};
void RequestStop(int) { stopRequested = true; }

// Runs the main thread's hand-overs and the simulator's due ticks until told to stop.
void RunUntilStopped(roamer::TSimulator& simulator) {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    while (!stopRequested) {
        ServicePendingHandovers();
        simulator.RunDueTicks();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string Arg(const std::vector<std::string>& args, size_t i, const std::string& fallback = "") {
    return i < args.size() ? args[i] : fallback;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return roamer::RunWindows(argc, argv, false);
    if (std::string(argv[1]) == "--quit-after-start") return roamer::RunWindows(argc, argv, true);
    SetMainThreadToCurrent();
    RegisterMainLoop([] {});  // the loop below serves the hand-overs
    const std::vector<std::string> args(argv + 1, argv + argc);
    roamer::TSimulator simulator(ProgramFolder());
    const std::string job = Arg(args, 0);
    if (job == "play" && args.size() >= 3) {
        roamer::TPortSettings port;
        port.Port = args[2];
        if (!simulator.ConnectPlayback(port)) return 1;
        simulator.SetUpdatePeriodSeconds(std::atoi(Arg(args, 3, "1").c_str()));
        if (!simulator.Play(args[1], roamer::TSentenceType::All, roamer::TPlaybackRange{})) return 1;
        RunUntilStopped(simulator);
        simulator.Disconnect();
        return 0;
    }
    if (job == "record" && args.size() >= 3) {
        if (!simulator.ConnectRecord(args[1]) || !simulator.StartRecording(args[2])) return 1;
        RunUntilStopped(simulator);
        simulator.StopRecording();
        simulator.Disconnect();
        return 0;
    }
    if (job == "thin" && args.size() >= 3) return roamer::ThinRecording(args[1], args[2], Arg(args, 3), "") ? 0 : 1;
    if (job == "pathcalc" && args.size() >= 3)
        return roamer::PerformPathCalculation(args[1], Arg(args, 3), Arg(args, 4), args[2]) ? 0 : 1;
    if (job == "createtrip" && args.size() >= 3) {
        roamer::TTripSettings trip;
        trip.StartDate = Arg(args, 3, FormatDateTime("dd-mmm-yyyy", NowLocal()));
        trip.StartHour = Arg(args, 4, FormatDateTime("hh", NowLocal()) + "00");
        trip.PeriodSeconds = std::atoi(Arg(args, 5, "10").c_str());
        trip.SpeedMph = std::atoi(Arg(args, 6, "60").c_str());
        return roamer::CreateTrip(args[1], simulator.RefinedPathFile(), args[2], trip) ? 0 : 1;
    }
    std::fprintf(stderr, "GPS Simulator: unknown job or missing arguments\n");
    return 2;
}

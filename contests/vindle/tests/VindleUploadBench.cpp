// County logs over a mobile's log view file of 50,000 QSOs across 60 counties: the Cabrillo files,
// the short-form files and the upload set (station data, batch file and one ADIF file per county),
// every county file written once per run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "contests/vindle/results/Countylogs.h"

namespace {

namespace fs = std::filesystem;
using namespace vindle;

constexpr int kCounties = 60;

// Owns the scratch folder of one benchmark run: the constructor writes the log into it, and the
// destructor deletes it with everything the runs left there. The process id in the name keeps two
// benchmark processes apart.
struct TFixture {
    std::string dir, log;
    std::vector<std::string> counties;
    explicit TFixture(int qsos)
    {
        dir = (fs::temp_directory_path() / ("vindle_upload_bench_" + std::to_string(::getpid()))).string();
        fs::create_directories(dir + "/out");
        log = dir + "/log.lvf";
        std::ofstream out(log, std::ios::binary);
        for (int i = 0; i < qsos; ++i) {
            char time[8];
            std::snprintf(time, sizeof time, "%02d%02d", i / 60 % 24, i % 60);
            // The county changes every 100 QSOs and comes round again after 6000, so i = 6000 is
            // back at C100. With 10000 QSOs every county appears, and C100 to C139 come up twice.
            const std::string county = "C" + std::to_string(100 + (i / 100) % kCounties);
            out << "QSO:" << i + 1 << "A OP1 Left 14025 CW 2026-09-12 " << time << " K0MOB 599 " << county << " K"
                << i % 3000 << "AB 599 MA\r\n";
        }
        for (int c = 0; c < kCounties; ++c) counties.push_back("C" + std::to_string(100 + c));
    }
    ~TFixture() { fs::remove_all(dir); }
};

void CountyLogs(benchmark::State& state, TCountyLogKind kind)
{
    // Built before the loop, so writing the log is not part of the measured time.
    const TFixture fixture(static_cast<int>(state.range(0)));
    std::vector<std::string> paths;
    std::string error;
    for (auto _ : state)
        if (!WriteCountyLogs(fixture.log, 0, fixture.counties, fixture.dir + "/out", kind, paths, error))
            state.SkipWithError(error.c_str());
}

void BM_CabrilloCountyLogs(benchmark::State& state) { CountyLogs(state, TCountyLogKind::Cabrillo); }
void BM_ShortFormCountyLogs(benchmark::State& state) { CountyLogs(state, TCountyLogKind::ShortForm); }

void BM_CountyUploadSet(benchmark::State& state)
{
    const TFixture fixture(static_cast<int>(state.range(0)));
    TCountyUploadSetup setup;
    setup.ContestShortName = "DE-QSO-PARTY";
    // Both zones have to be set, since an upload set with an unset zone is refused.
    setup.Station.CqZone = 5;
    setup.Station.ItuZone = 8;
    // The names follow the log's columns from the frequency on: 14025, CW, date, time, K0MOB, 599,
    // the sent county, the other call and 599. STATE comes last, for the received MA.
    for (const char* name : {"FREQ", "MODE", "QSO_DATE", "TIME_ON", "STATION_CALLSIGN", "RST_SENT", "MY_STATE", "CALL",
                             "RST_RCVD"})
        setup.Tags.emplace_back(name, false, false);
    setup.Tags.emplace_back("STATE", true, true);
    std::vector<std::string> paths;
    std::string error;
    for (auto _ : state)
        if (!WriteCountyUploadSet(fixture.log, 0, fixture.dir + "/out", setup, paths, error))
            state.SkipWithError(error.c_str());
}

BENCHMARK(BM_CabrilloCountyLogs)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortFormCountyLogs)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountyUploadSet)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace


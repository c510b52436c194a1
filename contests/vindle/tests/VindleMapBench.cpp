// A whole activity web site run (nine day-and-mode passes, CSV files, mobiles' KML files and both
// pages) over a state from the county kit: TOVRA_COUNTY_BENCH_DIR names the kit's output folder
// (its Polygons folder with the XY files and its county source). Reports the bytes written.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "contests/vindle/MapCommands.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> KitCounties(const std::string& dir)
{
    std::vector<std::string> counties;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find("_Counties.txt") != std::string::npos) {
            std::ifstream file(entry.path());
            const std::regex header(R"(^(.*) County:.*:([A-Z0-9]+):$)");
            std::smatch m;
            for (std::string line; std::getline(file, line);)
                if (std::regex_match(line, m, header)) {
                    std::string name = m[1];
                    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                    counties.push_back(name + "=" + m[2].str());
                }
        }
    return counties;
}

void BM_ActivitySiteRun(benchmark::State& state)
{
    const char* dir = std::getenv("TOVRA_COUNTY_BENCH_DIR");
    if (!dir) {
        state.SkipWithError("TOVRA_COUNTY_BENCH_DIR is not set (the county kit's output folder)");
        return;
    }
    const auto counties = KitCounties(dir);
    const std::string out = std::string(dir) + "/site/";
    fs::create_directories(out);
    // Forty mobiles of eight counties a day and 300 fixed stations over the counties and modes.
    std::ofstream source(out + "activity.txt");
    static const char* const modes[] = {"CW", "SSB", "MIX"};
    for (int m = 0; m < 40; ++m)
        for (const char* day : {"SAT", "SUN"}) {
            source << "M" << m << "OB/m(" << day << "-" << modes[m % 3] << ")=";
            for (int c = 0; c < 8; ++c) source << (c ? "," : "") << counties[(m * 7 + c + (day[1] == 'U') * 3) % counties.size()].substr(0, counties[(m * 7 + c) % counties.size()].find('='));
            source << "\n";
        }
    for (int f = 0; f < 300; ++f) {
        const std::string& county = counties[(f * 13) % counties.size()];
        source << "F" << f << "X(" << (f % 2 ? "SAT-" : "SUN-") << modes[f % 3] << ")=" << county.substr(0, county.find('=')) << "\n";
    }
    source.close();

    cfw::TActivitySiteRun run;
    run.options.activitySource = out + "activity.txt";
    run.options.outputDirectory = out;
    run.options.baseKmlName = "BENCH-2026-<Day>";
    run.options.contestShortName = "BENCH";
    run.options.phpPage = out + "map.php";
    run.options.htmlPage = out + "index.html";
    run.options.title = "Activity";
    run.saturday = run.sunday = true;
    run.serverAddress = "site.example.org";
    run.stateName = "Bench";
    run.polygonDirectory = std::string(dir) + "/Polygons/";
    run.countyList = counties;
    for (auto _ : state) {
        vindle::TVindleCountySource outlines(run.polygonDirectory);
        cfw::TMapReport report;
        cfw::WriteActivitySite(run, outlines, report);
    }
    uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(out)) bytes += entry.file_size();
    state.counters["counties"] = static_cast<double>(counties.size());
    state.counters["bytes_written"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ActivitySiteRun)->Unit(benchmark::kMillisecond);

}  // namespace

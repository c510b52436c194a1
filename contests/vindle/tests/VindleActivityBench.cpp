// The activity web site's own work at size: the revision scan of an output folder of 1,000 files (what
// the web-site and map-tracker dialogs do at every "Prepare Files" and folder choice), the county
// stations file of a 5,000-line active-stations file over 100 counties, and the map-tracker run (nine
// views with the county outlines, and the county centres) over a state from the county kit
// (TOVRA_COUNTY_BENCH_DIR names the kit's output folder, as for vindle_map_bench), each county's
// polygon files read once per run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "contests/vindle/MapCommands.h"
#include "contests/vindle/maps/Activitysource.h"

namespace {

namespace fs = std::filesystem;

void BM_RevisionScanOf1000Files(benchmark::State& state)
{
    const std::string folder = (fs::temp_directory_path() / "tovra_activity_revisions").string();
    fs::remove_all(folder);
    fs::create_directories(folder + "/sub");
    static const char* const views[] = {"WKD-ALL", "WKD-CW", "WKD-SSB", "SAT-ALL", "SAT-CW",
                                        "SAT-SSB", "SUN-ALL", "SUN-CW",  "SUN-SSB"};
    int written = 0;
    for (int revision = 0; written < 900; ++revision)
        for (const char* view : views) {
            std::ofstream(folder + "/BENCH-2026-Activity-" + view + "-" + std::to_string(revision) + ".kml") << "x";
            ++written;
        }
    for (int other = 0; other < 100; ++other) std::ofstream(folder + "/notes" + std::to_string(other) + ".txt") << "x";
    for (auto _ : state) {
        const auto files = vindle::CollectOutputFiles(folder);
        benchmark::DoNotOptimize(vindle::NextRevision(files, "BENCH-2026-"));
        // Retention of all: the scan's whole cost without deleting anything.
        benchmark::DoNotOptimize(vindle::RemoveOldRevisions(files, "BENCH-2026-", 0));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RevisionScanOf1000Files)->Unit(benchmark::kMillisecond);

void BM_CountyStationFile(benchmark::State& state)
{
    std::vector<std::string> counties;
    for (int c = 0; c < 100; ++c) counties.push_back("County" + std::to_string(c));
    const std::string folder = (fs::temp_directory_path() / "tovra_activity_needs").string();
    fs::create_directories(folder);
    const std::string input = folder + "/stations.txt", output = folder + "/zzTempNeeds.txt";
    {
        std::ofstream file(input);
        for (int s = 0; s < 5000; ++s) {
            file << "K" << s << "ABC(info)=";
            for (int c = 0; c < 4; ++c) file << (c ? "," : "") << "county" << (s * 7 + c) % 100;
            file << "\n";
        }
    }
    for (auto _ : state) {
        fs::remove(output);
        vindle::BuildCountyStationFile(counties, input, output, false);
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_CountyStationFile)->Unit(benchmark::kMillisecond);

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

void BM_MapTrackerRun(benchmark::State& state)
{
    const char* dir = std::getenv("TOVRA_COUNTY_BENCH_DIR");
    if (!dir) {
        state.SkipWithError("TOVRA_COUNTY_BENCH_DIR is not set (the county kit's output folder)");
        return;
    }
    const auto counties = KitCounties(dir);
    const std::string out = std::string(dir) + "/tracker/";
    fs::remove_all(out);
    fs::create_directories(out);
    // Forty mobiles of eight counties a day and 300 fixed stations over the counties and modes.
    std::ofstream source(out + "activity.txt");
    static const char* const modes[] = {"CW", "SSB", "MIX"};
    auto name = [&counties](size_t i) {
        const std::string& entry = counties[i % counties.size()];
        return entry.substr(0, entry.find('='));
    };
    for (int m = 0; m < 40; ++m)
        for (const char* day : {"SAT", "SUN"}) {
            source << "M" << m << "OB/m(" << day << "-" << modes[m % 3] << ")=";
            for (int c = 0; c < 8; ++c) source << (c ? "," : "") << name(m * 7 + c);
            source << "\n";
        }
    for (int f = 0; f < 300; ++f)
        source << "F" << f << "X(" << (f % 2 ? "SAT-" : "SUN-") << modes[f % 3] << ")=" << name(f * 13) << "\n";
    source.close();
    vindle::TActivitySiteValues values;
    values.activityFile = out + "activity.txt";
    values.outputDirectory = out;
    values.baseKmlName = "BENCH-2026-<Day>-<Mode>-<RevNum>.KML";
    values.saturday = values.sunday = true;
    const std::string polygons = std::string(dir) + "/Polygons/";
    for (auto _ : state) {
        // One county source a run: each county's polygon files are read once for the nine views.
        vindle::TVindleCountySource outlines(polygons);
        cfw::TMapReport report;
        vindle::PrepareMapTrackerKml(values, counties, outlines, report);
        cfw::WriteCountyCenters(out + "CountyCenters.csv", counties, outlines, report);
    }
    uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(out)) bytes += entry.file_size();
    state.counters["counties"] = static_cast<double>(counties.size());
    state.counters["bytes_written"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MapTrackerRun)->Unit(benchmark::kMillisecond);

}  // namespace

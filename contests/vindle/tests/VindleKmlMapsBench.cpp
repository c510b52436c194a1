// The log on a map at size: the QSO count the dialog runs at every activation and every edit of the
// GPS log box, over a 20,000-line log and 100 counties; and the whole KML with "Overlay all counties"
// streamed to its file over a state from the county kit (TOVRA_COUNTY_BENCH_DIR names the kit's
// output folder, as for vindle_map_bench). Reports the lines and bytes handled.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "contests/vindle/MapCommands.h"
#include "contests/vindle/maps/Logonmap.h"

namespace {

namespace fs = std::filesystem;

// "Name=ABBR" of the kit's counties, or 100 made-up ones without a kit.
std::vector<std::string> Counties(const char* kit)
{
    std::vector<std::string> counties;
    if (kit)
        for (const auto& entry : fs::directory_iterator(kit))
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
    for (int i = 0; counties.empty() && i < 100; ++i) counties.push_back("County" + std::to_string(i) + "=C" + std::to_string(i));
    return counties;
}

std::string WriteLog(const std::string& folder, const std::vector<std::string>& counties, int lines)
{
    fs::create_directories(folder);
    const std::string path = folder + "/gpslog.txt";
    std::ofstream log(path, std::ios::binary);
    log << "Name,Address1,Address2,Latitude,Longitude\r\n";
    for (int i = 0; i < lines; ++i) {
        const std::string& county = counties[static_cast<size_t>(i * 7) % counties.size()];
        log << "BE26,02/14/2026 15:04:05,From: K3MOB " << county.substr(county.find('=') + 1)
            << " (FM28),To: K" << i << "ABC 14025KHz CW,35." << (i % 9000) << "N,79." << (i % 7000) << "W\r\n";
    }
    return path;
}

void BM_CountQsosOfTheLog(benchmark::State& state)
{
    const auto counties = Counties(nullptr);
    const std::string log = WriteLog(fs::temp_directory_path().string() + "/tovra_kmlmaps_bench", counties, 20000);
    vindle::TLogOnMapCounties records;
    for (auto _ : state) {
        const auto count = vindle::CountLogQsos(log, counties, 2, records);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_CountQsosOfTheLog)->Unit(benchmark::kMillisecond);

void BM_OverlayAllCountiesKml(benchmark::State& state)
{
    const char* kit = std::getenv("TOVRA_COUNTY_BENCH_DIR");
    if (!kit) {
        state.SkipWithError("TOVRA_COUNTY_BENCH_DIR is not set (the county kit's output folder)");
        return;
    }
    const auto counties = Counties(kit);
    const std::string folder = std::string(kit) + "/logonmap";
    vindle::TLogOnMapValues values;
    values.FileName = "LogOnMap_bench.KML";
    values.GpsFile = WriteLog(folder, counties, 20000);
    values.OverlayChoice = 2;
    values.FolderChoice = 1;
    vindle::TLogOnMapCounties records;
    vindle::CountLogQsos(values.GpsFile, counties, 2, records);
    vindle::TOverlayStyleList styles;
    for (const char* name : vindle::kColorClassStyles)
        styles.push_back(std::make_unique<vindle::TOverlayStyle>(name, 0x0000FF, 40, 1.5));
    const vindle::TQsoBalloonStyle balloon("qso_balloon_style", 0xFFFFFF, 0);
    const std::string out = folder + "/" + values.FileName;
    for (auto _ : state) {
        vindle::TVindleCountySource outlines(std::string(kit) + "/Polygons/");
        vindle::WriteStreamedFile(out, [&](std::ostream& stream) {
            vindle::WriteLogOnMapKml(stream, values, balloon, styles, records, outlines);
        });
    }
    state.counters["counties"] = static_cast<double>(counties.size());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(out)));
}
BENCHMARK(BM_OverlayAllCountiesKml)->Unit(benchmark::kMillisecond);

}  // namespace


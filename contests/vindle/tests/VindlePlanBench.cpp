// The route planner's candidate lists and route-file check on a nationwide county list: 3,000
// counties on a 60 by 50 grid, each bordering the counties beside, above and below it, in the
// framework's multiplier model as a contest source would build it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "contestframework/MultModel.h"
#include "contests/vindle/RoutePlanning.h"

namespace {

using namespace vindle;

constexpr int kColumns = 60, kRows = 50;

// Route files keep only the letters of a name, so the names are spelled in letters.
std::string Letters(int i)
{
    std::string text;
    for (int k = 0; k < 3; ++k, i /= 26) text.insert(text.begin(), char('A' + i % 26));
    return text;
}
std::string FullName(int i) { return "County " + Letters(i); }
std::string Abbreviation(int i) { return "C" + std::to_string(i); }

struct TNation {
    cfw::TMultModel model;
    std::unique_ptr<TRoutePlan> plan;

    TNation()
    {
        std::vector<std::string> table;
        for (int i = 0; i < kColumns * kRows; ++i) {
            auto county = std::make_unique<cfw::TPrimaryMult>(
                FullName(i) + ":4:7:USA-Counties:40.0:-100.0:0:" + Abbreviation(i) + ":", cfw::mtPerTest);
            const int x = i % kColumns, y = i / kColumns;
            std::string adjacent = "=adj=";
            const int around[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            bool first = true;
            for (const auto& d : around) {
                const int nx = x + d[0], ny = y + d[1];
                if (nx < 0 || ny < 0 || nx >= kColumns || ny >= kRows) continue;
                adjacent += (first ? "" : ", ") + FullName(ny * kColumns + nx);
                first = false;
            }
            county->AddAdjacentNames(adjacent + ";");
            model.CountyMultList.Add(std::move(county));
            std::string name = FullName(i);
            std::erase(name, ' ');
            table.push_back(name + "=" + Abbreviation(i));
        }
        model.BuildCountyNameMaps();
        plan = std::make_unique<TRoutePlan>(table, [this](std::string_view abbreviation, TStringList& names, int tiers) {
            model.ListAdjacentCounties(abbreviation, names, tiers);
        });
    }
};

TNation& Nation()
{
    static TNation nation;
    return nation;
}

const std::string kMiddle = "County" + Letters(25 * kColumns + 30);

void BM_CandidatesAll(benchmark::State& state)
{
    TNation& n = Nation();
    size_t count = 0;
    for (auto _ : state) count = n.plan->ListCandidateCounties(kMiddle, true, kAllTiers).size();
    state.counters["candidates"] = static_cast<double>(count);
}
BENCHMARK(BM_CandidatesAll)->Unit(benchmark::kMicrosecond);

void BM_CandidatesFiveTiers(benchmark::State& state)
{
    TNation& n = Nation();
    size_t count = 0;
    for (auto _ : state) count = n.plan->ListCandidateCounties(kMiddle, true, 5).size();
    state.counters["candidates"] = static_cast<double>(count);
}
BENCHMARK(BM_CandidatesFiveTiers)->Unit(benchmark::kMicrosecond);

// A 100-county route file snaking along the grid's rows, read and checked county by county.
void BM_ValidateRouteFile(benchmark::State& state)
{
    TNation& n = Nation();
    const std::string path = "/tmp/vindle_plan_bench_" + std::to_string(::getpid()) + ".rte";
    {
        std::ofstream file(path);
        for (int k = 0; k < 100; ++k) {
            const int y = k / kColumns, x = y % 2 ? kColumns - 1 - k % kColumns : k % kColumns;
            file << FullName(y * kColumns + x) << "\r\n";
        }
    }
    bool valid = false;
    for (auto _ : state) {
        std::vector<std::string> names;
        std::string message;
        valid = ReadRouteFile(path, names) && n.plan->ValidateRouteNames(names, false, message);
    }
    std::remove(path.c_str());
    if (!valid) state.SkipWithError("the route was refused");
}
BENCHMARK(BM_ValidateRouteFile)->Unit(benchmark::kMicrosecond);

}  // namespace



// Sorted string list growth, lookups and whole-file loading as lists reach tens of thousands of lines.
#include "platform/core/TStringList.h"

#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

namespace {

std::string CallOf(int i)
{
    // Spread the calls so that insertions land all over the list.
    const unsigned v = static_cast<unsigned>(i) * 2654435761u;
    return "K" + std::to_string(v % 10) + "X" + std::to_string(v % 1000003);
}

// The time of one add, and at the larger sizes its ratio to an add to a list of 1,024
// (per_add_ratio_to_1k: 1 when an add costs the same at any length).
void BM_SortedAdd(benchmark::State& state)
{
    static double perAddAt1k = 0;
    const int n = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TStringList list;
        list.SetSorted(true);
        for (int i = 0; i < n; ++i) list.Add(CallOf(i));
        benchmark::DoNotOptimize(list.Count());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetComplexityN(n);
    const double perAdd = state.iterations() ? seconds / static_cast<double>(state.iterations()) / n : 0;
    state.counters["per_add_ns"] = perAdd * 1e9;
    if (n == 1024) perAddAt1k = perAdd;
    else if (perAddAt1k > 0) state.counters["per_add_ratio_to_1k"] = perAdd / perAddAt1k;
}
BENCHMARK(BM_SortedAdd)->Range(1 << 10, 1 << 16)->Complexity();

void BM_SortedFind(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TStringList list;
    list.SetSorted(true);
    for (int i = 0; i < n; ++i) list.Add(CallOf(i));
    int i = 0;
    for (auto _ : state) {
        int index = 0;
        benchmark::DoNotOptimize(list.Find(CallOf(i++ % n), index));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SortedFind)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oLogN);

void BM_SetTextSorted(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < n; ++i) text += CallOf(i) + "\r\n";
    for (auto _ : state) {
        TStringList list;
        list.SetSorted(true);
        list.SetText(text);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SetTextSorted)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oNLogN);

}  // namespace

// Sorted string list growth, lookups and whole-file loading as lists reach tens of thousands of lines.
#include "platform/core/TStringList.h"

#include <string>

#include <benchmark/benchmark.h>

namespace {

std::string CallOf(int i)
{
    // Spread the calls so that insertions land all over the list.
    const unsigned v = static_cast<unsigned>(i) * 2654435761u;
    return "K" + std::to_string(v % 10) + "X" + std::to_string(v % 1000003);
}

void BM_SortedAdd(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TStringList list;
        list.SetSorted(true);
        for (int i = 0; i < n; ++i) list.Add(CallOf(i));
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetComplexityN(n);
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

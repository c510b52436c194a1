// Cost of the previous-QSO fills: the earlier QSOs of one station (newest first) and of one received
// QTH (oldest first) from a log of 1k, 10k and 50k QSOs, each answered from the indexes kept as QSOs
// are logged; and one QSO logged between two lookups.
#include <benchmark/benchmark.h>

#include <string>

#include "client/logging/PreviousQsos.h"

namespace {

// A log of n QSOs with n / 5 stations in 100 counties: five QSOs per station.
tovra::logging::TLogList MakeLog(int n) {
  tovra::logging::TLogList list;
  list.SetCaptions({"ID", "Time", "Freq", "Mode", "Sent Qth", "Rcvd Call", "Rcvd Qth"});
  list.Roles.Frequency = 1;
  list.Roles.Mode = 2;
  list.Roles.SentQth = 3;
  list.Roles.RcvdCall = 4;
  list.Roles.RcvdExchange = 5;
  for (int i = 0; i < n; ++i)
    list.Items.push_back({"A" + std::to_string(i),
                          {"1200", std::to_string(7000 + i % 300), "CW", "NY", "K" + std::to_string(i % (n / 5)) + "AA",
                           "C" + std::to_string(i % 100)}});
  return list;
}

void BM_StationQsos(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  tovra::logging::TLogList list = MakeLog(n);
  tovra::logging::TPreviousQsos earlier;
  earlier.Find(list, "K1AA");
  for (auto _ : state) benchmark::DoNotOptimize(earlier.Find(list, "k7AA"));
}
BENCHMARK(BM_StationQsos)->Arg(1000)->Arg(10000)->Arg(50000);

void BM_MultQsos(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  tovra::logging::TLogList list = MakeLog(n);
  tovra::logging::TPreviousQsos earlier;
  earlier.FindByQth(list, "C1");
  for (auto _ : state) benchmark::DoNotOptimize(earlier.FindByQth(list, "c7"));
  state.counters["rows"] = static_cast<double>(n / 100);
}
BENCHMARK(BM_MultQsos)->Arg(1000)->Arg(10000)->Arg(50000);

// A QSO logged, then the next keystroke's lookup: the indexes take the one new item.
void BM_LookupAfterLoggedQso(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  tovra::logging::TLogList list = MakeLog(n);
  tovra::logging::TPreviousQsos earlier;
  earlier.Find(list, "K1AA");
  int next = n;
  for (auto _ : state) {
    const std::string call = "N" + std::to_string(next);
    list.Items.push_back({"A" + std::to_string(next), {"1200", "7030", "CW", "NY", call, "C3"}});
    ++next;
    benchmark::DoNotOptimize(earlier.Find(list, call));
  }
}
BENCHMARK(BM_LookupAfterLoggedQso)->Arg(1000)->Arg(10000)->Arg(50000);

}  // namespace

BENCHMARK_MAIN();

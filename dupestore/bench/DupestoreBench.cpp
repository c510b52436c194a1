// Costs of the call database: the per-keystroke questions against a full call list, the
// sound-alike search over a contest's log, loading a large call data file, and replaying a log.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <unordered_set>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

#include "dupestore/CallDatabase.h"

using namespace dupestore;

namespace {

// Distinct call-shaped texts: one or two prefix letters, a digit, one to three suffix letters.
std::vector<std::string> MakeCalls(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  const auto letter = [&] { return static_cast<char>('A' + random() % 26); };
  std::vector<std::string> calls;
  std::unordered_set<std::string> seen;
  while (calls.size() < count) {
    std::string call(1, letter());
    if (random() % 2) call += letter();
    call += static_cast<char>('0' + random() % 10);
    const int suffix = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < suffix; ++i) call += letter();
    if (seen.insert(call).second) calls.push_back(call);
  }
  return calls;
}

std::string ScratchFolder(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() / ("dupestore-bench-" + std::to_string(getpid()) + name);
  std::filesystem::create_directories(folder);
  return folder.string();
}

// A call data file of about the given size: one line per station with other words between the calls.
std::string WriteCallDataFile(const std::string& folder, const std::vector<std::string>& calls, size_t bytes) {
  const std::string path = folder + "/calls.dat";
  std::ofstream out(path, std::ios::binary);
  size_t written = 0;
  for (size_t i = 0; written < bytes; ++i) {
    const std::string line = calls[i % calls.size()] + ",Operator name,State,County,Section 12," +
                             std::to_string(i) + "\r\n";
    out << line;
    written += line.size();
  }
  return path;
}

std::string EmptyCallDataFile(const std::string& folder) {
  const std::string path = folder + "/empty.dat";
  std::ofstream(path, std::ios::binary).flush();
  return path;
}

std::string EntryOf(const std::string& call, size_t i) { return call + " 5NN " + std::to_string(i % 3000); }

// 100,000 calls from the call data file, 5,000 of them worked.
struct TLoadedDatabase {
  TLoadedDatabase() {
    calls = MakeCalls(100000, 1);
    folder = ScratchFolder("-questions");
    db.Open(WriteCallDataFile(folder, calls, 5 * 1024 * 1024));
    db.SetDupeType("PERBANDMODE");
    for (size_t i = 0; i < 5000; ++i) {
      std::string entry = EntryOf(calls[i * 20], i);
      db.MarkAsWorked(calls[i * 20], entry.data(), i % 2 ? "CW" : "PH", i % 3 ? 20 : 40);
    }
  }
  ~TLoadedDatabase() {
    db.Close();
    std::filesystem::remove_all(folder);
  }
  std::vector<std::string> calls;
  std::string folder;
  TCallDatabase db;
};

TLoadedDatabase& Loaded() {
  static TLoadedDatabase loaded;
  return loaded;
}

void BM_StnIsDupeOnBandMode(benchmark::State& state) {
  TLoadedDatabase& l = Loaded();
  size_t i = 0;
  for (auto _ : state) {
    bool dupe = false;
    l.db.IsDupe(l.calls[(i++ * 7) % l.calls.size()], 20, "CW", dupe);
    benchmark::DoNotOptimize(dupe);
  }
}
BENCHMARK(BM_StnIsDupeOnBandMode);

// The yardstick of the two questions above: one probe of a set of the same 100,000 calls.
void BM_UnorderedSetProbe(benchmark::State& state) {
  TLoadedDatabase& l = Loaded();
  static const std::unordered_set<std::string> set(l.calls.begin(), l.calls.end());
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(set.find(l.calls[(i++ * 7) % l.calls.size()]));
}
BENCHMARK(BM_UnorderedSetProbe);

// The dupe question as the host asks it, through the built module's STNISDUPEONBANDMODE, and one
// probe of a std::unordered_set of the same 100,000 calls, interleaved in batches of the same calls
// in the same random order, so that the machine's load falls on both alike. Each batch's time per
// question (less the clock's own cost) is one sample; the counters give both medians and 99th
// percentiles and their ratios.
class TModuleDatabase {
 public:
  using TIsDupe = void (*)(int32_t, char*, int32_t, char*, uint8_t*);
  TModuleDatabase() {
    // DUPESTORE_BENCH_MODULE names another build of the module to compare with.
    const char* other = std::getenv("DUPESTORE_BENCH_MODULE");
    handle_ = dlopen(other != nullptr ? other : DUPESTORE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) return;
    const auto open = reinterpret_cast<void (*)(char*, uint8_t*)>(dlsym(handle_, "OPENDUPEDATA"));
    const auto setType = reinterpret_cast<void (*)(char*)>(dlsym(handle_, "SETDUPETYPE"));
    const auto mark = reinterpret_cast<void (*)(int32_t, char*, char*, char*, int32_t)>(
        dlsym(handle_, "MARKASWORKEDONBANDMODE"));
    close_ = reinterpret_cast<void (*)()>(dlsym(handle_, "CLOSEDUPEDATA"));
    IsDupe = reinterpret_cast<TIsDupe>(dlsym(handle_, "STNISDUPEONBANDMODE"));
    if (open == nullptr || setType == nullptr || mark == nullptr || close_ == nullptr || IsDupe == nullptr) return;
    calls = MakeCalls(100000, 1);
    folder_ = ScratchFolder("-module");
    std::string path = WriteCallDataFile(folder_, calls, 5 * 1024 * 1024);
    uint8_t ok = 0;
    open(path.data(), &ok);
    std::string perBandMode = "PERBANDMODE";
    setType(perBandMode.data());
    for (size_t i = 0; i < 5000; ++i) {
      std::string entry = EntryOf(calls[i * 20], i);
      std::string mode = i % 2 ? "CW" : "PH";
      mark(1, calls[i * 20].data(), entry.data(), mode.data(), i % 3 ? 20 : 40);
    }
  }
  ~TModuleDatabase() {
    if (close_ != nullptr && IsDupe != nullptr) close_();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
    if (handle_ != nullptr) dlclose(handle_);
  }
  bool Ready() const { return !calls.empty(); }
  TIsDupe IsDupe = nullptr;
  std::vector<std::string> calls;

 private:
  void* handle_ = nullptr;
  void (*close_)() = nullptr;
  std::string folder_;
};

double Percentile(std::vector<double>& samples, double fraction) {
  const size_t at = std::min(samples.size() - 1, static_cast<size_t>(fraction * static_cast<double>(samples.size())));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
  return samples[at];
}

void BM_DupeQuestionAgainstSetProbe(benchmark::State& state) {
  static TModuleDatabase module;
  if (!module.Ready()) {
    state.SkipWithError("the call database module does not load");
    return;
  }
  static const std::unordered_set<std::string> set(module.calls.begin(), module.calls.end());
  // Both ask with the texts of one list, so that neither reads its question from elsewhere in memory:
  // the first argument's number of the stations (all of them, or the few being worked), in a random
  // order, or (second argument 0) every 7th in the order of the call data file, the order in which
  // the set's nodes were made, which favours the set as its nodes then lie nearly in turn in memory.
  std::vector<std::string> order;
  const size_t count = static_cast<size_t>(state.range(0));
  for (size_t i = 0; i < count; ++i) order.push_back(module.calls[state.range(1) != 0 ? i : i * 7 % count]);
  if (state.range(1) != 0) std::shuffle(order.begin(), order.end(), std::mt19937(5));

  using TClock = std::chrono::steady_clock;
  constexpr size_t kBatch = 16;
  const auto nanoseconds = [](TClock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); };
  std::vector<double> clockCost;
  for (int i = 0; i < 1000; ++i) {
    const auto start = TClock::now();
    clockCost.push_back(nanoseconds(TClock::now() - start));
  }
  const double clock = Percentile(clockCost, 0.5);

  char mode[] = "CW";
  std::vector<double> dupeSamples, setSamples;
  size_t next = 0;
  unsigned dupes = 0;
  for (auto _ : state) {
    if (next + kBatch > order.size()) next = 0;
    auto start = TClock::now();
    for (size_t i = next; i < next + kBatch; ++i) {
      uint8_t dupe = 0;
      module.IsDupe(1, order[i].data(), 20, mode, &dupe);
      dupes += dupe;
    }
    dupeSamples.push_back((nanoseconds(TClock::now() - start) - clock) / kBatch);
    start = TClock::now();
    for (size_t i = next; i < next + kBatch; ++i) benchmark::DoNotOptimize(set.find(order[i]));
    setSamples.push_back((nanoseconds(TClock::now() - start) - clock) / kBatch);
    next += kBatch;
  }
  benchmark::DoNotOptimize(dupes);
  const double dupeMedian = Percentile(dupeSamples, 0.5), setMedian = Percentile(setSamples, 0.5);
  const double dupeP99 = Percentile(dupeSamples, 0.99), setP99 = Percentile(setSamples, 0.99);
  state.counters["dupe_median_ns"] = dupeMedian;
  state.counters["set_median_ns"] = setMedian;
  state.counters["ratio_median"] = dupeMedian / setMedian;
  state.counters["dupe_p99_ns"] = dupeP99;
  state.counters["set_p99_ns"] = setP99;
  state.counters["ratio_p99"] = dupeP99 / setP99;
}
BENCHMARK(BM_DupeQuestionAgainstSetProbe)
    ->ArgNames({"calls", "random"})
    ->Args({100000, 1})
    ->Args({2000, 1})
    ->Args({100000, 0})
    ->Iterations(200000);

void BM_StnQsoNeedsOnMode(benchmark::State& state) {
  TLoadedDatabase& l = Loaded();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(l.db.QsoNeeds(l.calls[(i++ * 7) % l.calls.size()], "CW"));
}
BENCHMARK(BM_StnQsoNeedsOnMode);

void BM_StnExchangeInfo(benchmark::State& state) {
  TLoadedDatabase& l = Loaded();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(l.db.ExchangeOf(l.calls[(i++ * 10) % l.calls.size()]));
}
BENCHMARK(BM_StnExchangeInfo);

void BM_WorkedStnCountOnBandMode(benchmark::State& state) {
  TLoadedDatabase& l = Loaded();
  for (auto _ : state) benchmark::DoNotOptimize(l.db.WorkedCountOnBandMode(20, "CW"));
}
BENCHMARK(BM_WorkedStnCountOnBandMode);

// 5,000 logged calls in the exchange store, as after a long contest.
struct TLoggedDatabase {
  TLoggedDatabase() {
    calls = MakeCalls(5000, 2);
    folder = ScratchFolder("-alike");
    db.Open(EmptyCallDataFile(folder));
    for (size_t i = 0; i < calls.size(); ++i) {
      std::string entry = EntryOf(calls[i], i);
      db.MarkAsWorked(calls[i], entry.data(), "CW", 20);
    }
  }
  ~TLoggedDatabase() {
    db.Close();
    std::filesystem::remove_all(folder);
  }
  std::vector<std::string> calls;
  std::string folder;
  TCallDatabase db;
};

// The search with the radius of the argument around each logged call in turn.
void BM_SoundAlikeSearch(benchmark::State& state) {
  static TLoggedDatabase logged;
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        logged.db.SearchWithinRadius(static_cast<int>(state.range(0)), logged.calls[i++ % logged.calls.size()]));
  state.counters["found"] = static_cast<double>(logged.db.RadiusCalls.size());
}
BENCHMARK(BM_SoundAlikeSearch)->Arg(2)->Arg(4)->Arg(8);

void BM_LoadCallDataFile5MB(benchmark::State& state) {
  const std::string folder = ScratchFolder("-load");
  const std::string path = WriteCallDataFile(folder, MakeCalls(100000, 3), 5 * 1024 * 1024);
  TCallDatabase db;
  for (auto _ : state) {
    db.Open(path);
    state.PauseTiming();
    benchmark::DoNotOptimize(db.TotalStations());
    db.Close();
    state.ResumeTiming();
  }
  state.counters["stations"] = 100000;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadCallDataFile5MB)->Unit(benchmark::kMillisecond);

// A restart's replay: every record asked, marked and filed, then the worked calls read back.
void BM_Replay20000Records(benchmark::State& state) {
  const std::string folder = ScratchFolder("-replay");
  const std::vector<std::string> calls = MakeCalls(8000, 4);
  std::vector<std::string> records;
  const char* modes[] = {"CW", "PH"};
  const int bands[] = {20, 40, 80, 15};
  for (size_t i = 0; i < 20000; ++i)
    records.push_back("1," + std::to_string(bands[i % 4]) + "," + modes[(i / 4) % 2] + "," + calls[i % calls.size()] +
                      ",5NN " + std::to_string(i % 3000));
  TCallDatabase db;
  db.Open(EmptyCallDataFile(folder));
  db.SetDupeType("PERBANDMODE");
  for (auto _ : state) {
    db.ClearDupes();
    for (const std::string& record : records) {
      const TRecordFields fields = RecordFields(record);
      bool dupe = false;
      db.IsDupe(fields[3], std::stoi(std::string(fields[1])), fields[2], dupe);
      db.MarkAsWorkedFromRecord(record);
      db.UpdateExchangeFromRecord(record);
    }
    for (int i = 0; i < db.TotalWorkedCalls(); ++i) benchmark::DoNotOptimize(db.WorkedCallAt(i));
  }
  db.Close();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Replay20000Records)->Unit(benchmark::kMillisecond);

}  // namespace

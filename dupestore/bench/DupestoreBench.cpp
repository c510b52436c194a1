// Costs of the call database: the per-keystroke questions against a full call list, the
// sound-alike search over a contest's log, loading a large call data file, and replaying a log.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <unordered_set>
#include <string>
#include <vector>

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
      const std::vector<std::string_view> fields = RecordFields(record);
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

// The resume of a 20,000-QSO demo party through the running window: the program started over the
// installation, the wizard's start page resuming the previous contest, from its "Next" to the entry
// line ready for typing (the window's posted layout and paint done). The resident memory of the
// process with the log loaded and the time from the core's creation to ready are reported beside it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/Wizard.h"
#include "client/logging/LogListView.h"
#include "client/logging/tests/DemoParty.h"
#include "client/logging/tests/DemoPartyFirstRun.h"
#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

int Qsos() { return getenv("RESUME_BENCH_QSOS") != nullptr ? atoi(getenv("RESUME_BENCH_QSOS")) : 20000; }

// Resident memory of this process in megabytes.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// Where the resident memory sits, for a profile: RESUME_BENCH_SMAPS names a file that receives the
// process's memory map with each mapping's resident size.
void CopyMemoryMap() {
  const char* to = getenv("RESUME_BENCH_SMAPS");
  if (to == nullptr || *to == '\0') return;
  std::ifstream from("/proc/self/smaps");
  std::ofstream copy(to, std::ios::binary);
  copy << from.rdbuf();
}

// The reference logger's anonymous memory, the same with an empty log as with 20,000 or 50,000 QSOs
// (its tables are fixed in size).
constexpr double kReferenceAnonymousMegabytes = 13.5;

// The process's memory as /proc/self/smaps_rollup sums it, in megabytes: the anonymous pages (heap,
// stacks, the libraries' written pages) and the file pages as the proportional set size, which
// shares each page of a library among the processes that map it.
void AddMemoryCounters(benchmark::State& state) {
  double anonymous = 0, pssFile = 0;
  std::ifstream rollup("/proc/self/smaps_rollup");
  for (std::string line; std::getline(rollup, line);) {
    if (line.rfind("Anonymous:", 0) == 0) anonymous = std::atof(line.c_str() + 10) / 1024.0;
    if (line.rfind("Pss_File:", 0) == 0) pssFile = std::atof(line.c_str() + 9) / 1024.0;
  }
  state.counters["anon_MB"] = anonymous;
  state.counters["pss_file_MB"] = pssFile;
  state.counters["anon_ratio_to_reference"] = anonymous / kReferenceAnonymousMegabytes;
}

struct TResumeBench {
  TResumeBench() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    home = InstallDemoPartyInTemporaryFolder("resumebench");
    LogTheFirstRun(home, Qsos());
    app = new TApplication(argc, argv);
    SetProgramFolderForTests(home);
  }

  // Starts the program over the installation and resumes through the wizard's start page; returns
  // the seconds from "Next" to the entry line ready. StartToReady keeps the seconds from the core's
  // creation to the same moment, less the start timer's wait (the timer is fired at once).
  double Resume() {
    const auto created = std::chrono::steady_clock::now();
    if (window != nullptr) {
      window->close();
      FreeStandingForms();
      delete window;
      SetMainWindow(nullptr);
      delete core;
      TovraClientApp = nullptr;
    }
    core = new TTovraClientApp();
    TovraClientApp = core;
    core->RunStartupCheck();
    window = new TfmTovraClientMain();
    SetMainWindow(window);
    CreateStandingForms();
    window->resize(1100, 760);
    window->show();
    QApplication::processEvents();
    std::chrono::steady_clock::time_point start;
    SetShowModalHookForTests([&start](TForm* form) {
      if (form != fmWizard) return UnexpectedForm(form);
      // Shown as the operator sees it, so that what it draws during the resume is drawn.
      fmWizard->show();
      QApplication::processEvents();
      fmWizard->rbLoadPrevNoWizard->setChecked(true);
      start = std::chrono::steady_clock::now();
      fmWizard->bnStartNext->click();
      return static_cast<int>(mrNone);
    });
    window->tmStartTimer();
    QApplication::processEvents();
    const auto ready = std::chrono::steady_clock::now();
    // What the main loop does next, which processEvents leaves (outside the time): the dialogs given
    // up are deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double seconds = std::chrono::duration<double>(ready - start).count();
    StartToReady = std::chrono::duration<double>(ready - created).count();
    SetShowModalHookForTests({});
    return seconds;
  }

  double StartToReady = 0;
  int argc = 1;
  char name[16] = "resumebench";
  char* argv[2] = {name, nullptr};
  TApplication* app = nullptr;
  TBoxWatcher messages;
  std::string home;
  TTovraClientApp* core = nullptr;
  TfmTovraClientMain* window = nullptr;
};

TResumeBench& Bench() {
  static TResumeBench bench;
  return bench;
}

// The goal a resume is held to, in seconds: 0.3 s for 20,000 QSOs and 0.5 s for 50,000, on the line
// through the two for other sizes (never below a tenth of a second).
double GoalSeconds(int qsos) { return std::max(0.1, 0.3 + (qsos - 20000) * (0.2 / 30000.0)); }

// The value below which the given share of the times lie (nearest rank).
double Percentile(std::vector<double> times, double share) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(times.size())));
  return times[std::min(times.size(), std::max<size_t>(rank, 1)) - 1];
}

void BM_ResumeThroughTheWizard(benchmark::State& state) {
  TResumeBench& b = Bench();
  double startToReady = 0;
  double firstResident = 0;
  std::vector<double> times;
  for (auto _ : state) {
    times.push_back(b.Resume());
    state.SetIterationTime(times.back());
    startToReady += b.StartToReady;
    // The program resumes once per run; later iterations also carry what the earlier windows and
    // cores, deleted by the benchmark, left scattered in the heap.
    if (firstResident == 0) firstResident = ResidentMegabytes();
  }
  // Each resume's own time: the median, the 90th percentile and the latter's ratio to the goal (below
  // 1 meets it), beside the median per QSO.
  const double median = Percentile(times, 0.5), p90 = Percentile(times, 0.9);
  state.counters["median_ms"] = 1000.0 * median;
  state.counters["p90_ms"] = 1000.0 * p90;
  state.counters["goal_ms"] = 1000.0 * GoalSeconds(Qsos());
  state.counters["p90_to_goal"] = p90 / GoalSeconds(Qsos());
  state.counters["median_us_per_qso"] = 1e6 * median / std::max(1, Qsos());
  state.counters["start_to_ready_ms"] = 1000.0 * startToReady / static_cast<double>(state.iterations());
  state.counters["qsos"] = static_cast<double>(b.window->lvMainLog->RowCount());
  state.counters["score"] = static_cast<double>(b.core->GetTotalScore());
  state.counters["mults"] = static_cast<double>(b.core->GetMultCount());
  state.counters["serial"] = static_cast<double>(b.core->QsoNumber);
  state.counters["rss_MB"] = ResidentMegabytes();
  state.counters["rss_first_MB"] = firstResident;
  // The heap's blocks in use and those free but still held by the process (every arena).
  const struct mallinfo2 heap = mallinfo2();
  state.counters["heap_used_MB"] = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
  state.counters["heap_free_MB"] = static_cast<double>(heap.fordblks) / (1024.0 * 1024.0);
  AddMemoryCounters(state);
  CopyMemoryMap();
  state.counters["entry_ready"] = b.window->ebLeftQSOEntry->isEnabled() && b.window->ebLeftQSOEntry->isVisible();
}
BENCHMARK(BM_ResumeThroughTheWizard)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(getenv("RESUME_BENCH_RUNS") ? atoi(getenv("RESUME_BENCH_RUNS")) : 3);

}  // namespace

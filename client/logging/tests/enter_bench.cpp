// One QSO logged with Enter in the main window's entry line, as the operator does it: the demo party
// over a copy of the demo installation with the real contest module and call database, a CQ answered
// and the caller's exchange typed, then the timed Enter that logs the QSO (module, score, call
// database, log list, log view file on the disk, server queue, thanks sent) and the window's posted
// layout and paint that follow it, until the window is idle again. Run at 1,000, 10,000 and 50,000
// QSOs in the log; the 50,000 run reports its median against the 1,000 run's (ratio_to_1k).
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/logging/LogListView.h"
#include "client/logging/tests/DemoParty.h"
#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

off_t FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// One program run: the application, a copy of the demo installation, the core and the main window
// shown, the party started as an outside station.
struct TEnterBench {
  TEnterBench() {
    // Offscreen unless the caller names a platform (a screen of the operator's size, for one).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new TApplication(argc, argv);
    home = InstallDemoPartyInTemporaryFolder("enterbench");
    SetProgramFolderForTests(home);

    core = new TTovraClientApp();
    TovraClientApp = core;
    core->RunStartupCheck();
    window = new TfmTovraClientMain();
    SetMainWindow(window);
    CreateStandingForms();
    // The size of an operator's screen, so that the log list and the panels draw as many rows and
    // cells as they do in a contest.
    window->resize(1280, 760);
    window->show();
    // The start timer's wizard comes first, as the operator meets it on starting; he closes it and
    // opens the party from the File menu.
    messages.OnForm("fmWizard", [](TForm*) { return static_cast<int>(mrCancel); });
    if (window->tmStart->isActive()) window->tmStartTimer();
    messages.ForgetForm("fmWizard");
    StartDemoPartyAsOutside(*core, *window, messages);
    // No one is at the screen: a modal form or box the logging opens goes to the watcher, which notes
    // and closes it, and ends the run.
    Idle();
  }

  // Grows the log to n QSOs: the missing ones logged through the core (module, points, call
  // database) and appended to the log view file, then the list filled from the file, as a resume
  // leaves the window.
  void GrowLogTo(int n) {
    const int64_t bands[] = {14025000, 7025000, 3525000};
    const int have = window->lvMainLog->RowCount();
    if (have >= n) return;
    std::ofstream log(core->GetLogViewFileName(), std::ios::app | std::ios::binary);
    for (int i = have; i < n; ++i, ++nextCall) {
      core->RadioPair->Left.SetFrequency(bands[i % 3]);
      TModuleBuffer<200> line, csv, network;
      bool ok = false;
      int count = 0;
      core->LogQso("K2OUT 599 NY:2026-10-17 170000 ", DemoPartyCall(nextCall) + " 599 " + kDemoPartyCounties[i % 3], line, csv,
                   network, false, ok, count, 0);
      if (ok) log << line.Text() << "\n";
    }
    log.close();
    core->RadioPair->Left.SetFrequency(14025000);
    core->FillWorkedCallsList();
    window->LoadLogViewFile();
    Idle();
  }

  // What the window posted (layout, paint, deferred work) is done.
  void Idle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
  }

  void Enter() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window->ebLeftQSOEntry, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window->ebLeftQSOEntry, &release);
  }

  int argc = 1;
  char name[16] = "enterbench";
  char* argv[2] = {name, nullptr};
  TApplication* app = nullptr;
  TBoxWatcher messages;
  std::string home;
  TTovraClientApp* core = nullptr;
  TfmTovraClientMain* window = nullptr;
  int nextCall = 0;
};

TEnterBench& Bench() {
  static TEnterBench bench;
  return bench;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

std::map<int64_t, double>& Medians() {
  static std::map<int64_t, double> medians;
  return medians;
}

// Enter to the line on the disk and the window idle again, with range(0) QSOs in the log. The CQ is
// answered and the caller's exchange typed untimed; the timed Enter logs the QSO and thanks him.
// to_disk_us is Enter alone (it returns with the line on the disk); the time reported is the whole
// road, Enter and the window's layout and paint.
// What a screen reader does when it reads the window once: every accessible object, each cell of the
// log list included, asked for its name.
int ReadAccessibleTree(QAccessibleInterface* node, int depth = 0) {
  if (node == nullptr || depth > 64) return 0;
  int read = 1;
  (void)node->text(QAccessible::Name);
  for (int i = 0; i < node->childCount(); ++i) read += ReadAccessibleTree(node->child(i), depth + 1);
  return read;
}

void EnterLogsOneQso(benchmark::State& state, bool readByScreenReader) {
  TEnterBench& b = Bench();
  b.GrowLogTo(static_cast<int>(state.range(0)));
  if (readByScreenReader) {
    QAccessible::setActive(true);
    state.counters["objects_read"] = ReadAccessibleTree(QAccessible::queryAccessibleInterface(b.window));
  }
  b.messages.Clear();
  const std::string path = b.core->GetLogViewFileName();
  TEnterKeyProcessor& processor = *b.core->LeftEnterKeyProcessor;
  std::vector<double> whole, toDisk;
  int i = 0;
  for (auto _ : state) {
    const std::string entry = DemoPartyCall(b.nextCall++) + " 599 " + kDemoPartyCounties[i++ % 3];
    b.window->ebLeftQSOEntry->clear();
    processor.SetState(1);  // a CQ went out
    for (char c : entry) b.window->ebLeftQSOEntry->insert(QString(QChar(c)));
    b.Enter();  // the caller is answered with the exchange
    b.Idle();
    const off_t before = FileSize(path);

    const auto start = std::chrono::steady_clock::now();
    b.Enter();  // his exchange is complete: logged, thanked
    const auto logged = std::chrono::steady_clock::now();
    b.Idle();
    const auto idle = std::chrono::steady_clock::now();

    if (FileSize(path) <= before || !b.window->ebLeftQSOEntry->text().isEmpty()) {
      state.SkipWithError(("the QSO was not logged: " + entry + " [" + b.window->ebLeftQSOEntry->text().toStdString() + "] " + std::to_string(FileSize(path) - before)).c_str());
      break;
    }
    if (!b.messages.Unexpected().empty()) {
      state.SkipWithError(("shown to nobody: " + b.messages.Unexpected().front()).c_str());
      break;
    }
    const double road = std::chrono::duration<double>(idle - start).count();
    state.SetIterationTime(road);
    whole.push_back(road * 1e6);
    toDisk.push_back(std::chrono::duration<double, std::micro>(logged - start).count());
  }
  const double median = Percentile(whole, 0.5);
  Medians()[state.range(0)] = median;
  state.counters["logged"] = static_cast<double>(b.window->lvMainLog->RowCount());
  state.counters["median_us"] = median;
  state.counters["p99_us"] = Percentile(whole, 0.99);
  state.counters["to_disk_us"] = Percentile(toDisk, 0.5);
  state.counters["to_disk_p99_us"] = Percentile(toDisk, 0.99);
  if (Medians().count(1000) && state.range(0) != 1000 && Medians()[1000] > 0 && !readByScreenReader)
    state.counters["ratio_to_1k"] = median / Medians()[1000];
}

void BM_EnterLogsOneQso(benchmark::State& state) { EnterLogsOneQso(state, false); }
// The same after a screen reader read the whole window once: the cost of a QSO must not grow.
void BM_EnterAfterAScreenReaderReadTheWindow(benchmark::State& state) { EnterLogsOneQso(state, true); }

BENCHMARK(BM_EnterLogsOneQso)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(getenv("ENTER_BENCH_QSOS") != nullptr ? atoi(getenv("ENTER_BENCH_QSOS")) : 300);

BENCHMARK(BM_EnterAfterAScreenReaderReadTheWindow)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(getenv("ENTER_BENCH_QSOS") != nullptr ? atoi(getenv("ENTER_BENCH_QSOS")) : 300);

}  // namespace

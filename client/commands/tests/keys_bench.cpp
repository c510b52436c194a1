// Cost of a key in the main window: the key-up logic over a mix of keys (emulation, command key
// table, fixed steps, message keys), and one release going through the application key filter to a
// key slot that does nothing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/commands/Windowkeys.h"
#include "client/commands/Assigncmd.h"
#include "client/commands/Commandactions.h"
#include "client/commands/Keydispatch.h"
#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/tests/DemoParty.h"
#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace {

// Sets up the whole client once, offscreen and over a demo party in a temporary folder, and then
// times key handling in its main window. The order counts: the platform is chosen before the
// application object is built, the program folder before the core, and the standing forms before
// keys are assigned in their table. Four keys get an empty command, and some keyer and radio
// actions of the key-up logic are replaced by stubs, so their work is not measured. argc and argv
// are members because Qt keeps referring to them.
struct TKeysBench {
  TKeysBench() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new TApplication(argc, argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "keysbench_XXXXXX").string();
    home = mkdtemp(pattern.data());
    InstallDemoParty(home);
    SetProgramFolderForTests(home);
    core = new TTovraClientApp();
    TovraClientApp = core;
    core->RunStartupCheck();
    window = new TfmTovraClientMain();
    SetMainWindow(window);
    CreateStandingForms();
    for (const char* key : {"F3", "Alt+F2", "Insert", "PageUp"}) AssignCommandToKey(fmAssignCmd->Table, key, "");
    window->KeyWork.SendKeyMessage = [](std::string_view) {};
    window->KeyWork.MessageOfKey = [](int) { return std::string("X"); };
    window->KeyWork.MoveRfGainUp = [] {};
    window->KeyWork.MoveRitUp = [](int, int) {};
  }
  int argc = 1;
  char name[16] = "keysbench";
  char* argv[2] = {name, nullptr};
  TApplication* app = nullptr;
  std::string home;
  TTovraClientApp* core = nullptr;
  TfmTovraClientMain* window = nullptr;
};

// Built on the first call and shared by both benchmarks, which call it before their loops, so the
// set-up is not timed.
TKeysBench& Bench() {
  static TKeysBench bench;
  return bench;
}

struct TKey {
  uint16_t Code;
  TShiftState Shift;
};
constexpr std::array<TKey, 12> kMix = {{{vkF1, 0}, {vkF1 + 2, 0}, {vkF1 + 1, ssAlt}, {vkF1 + 4, ssCtrl},
                                        {vkF1 + 6, ssShift}, {vkInsert, ssShift}, {vkPrior, 0}, {vkNext, ssShift},
                                        {vkNumpad0 + 3, 0}, {'K', 0}, {vkRight, ssAlt}, {vkUp, 0}}};

void BM_KeyUpMix(benchmark::State& state) {
  TfmTovraClientMain& window = *Bench().window;
  size_t i = 0;
  for (auto _ : state) {
    const TKey& key = kMix[i++ % kMix.size()];
    // A copy in a variable, since the mix is constant and the benchmark reads the code back after
    // the call.
    uint16_t code = key.Code;
    window.Keys->FormKeyUp(window.ebLeftQSOEntry, code, key.Shift);
    benchmark::DoNotOptimize(code);
  }
}
BENCHMARK(BM_KeyUpMix);

void BM_ReleaseThroughFilter(benchmark::State& state) {
  TfmTovraClientMain& window = *Bench().window;
  QLineEdit* entry = window.ebLeftQSOEntry;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_F3, Qt::NoModifier);
  for (auto _ : state) {
    // The release needs its press before it; that press is sent with the clock stopped, so only
    // the release is timed.
    state.PauseTiming();
    QApplication::sendEvent(entry, &press);
    state.ResumeTiming();
    QApplication::sendEvent(entry, &release);
  }
}
BENCHMARK(BM_ReleaseThroughFilter);

}  // namespace

BENCHMARK_MAIN();

// Costs of the QSO entry over the demo party with the real contest module and call database: the
// analysis of one keystroke, one QSO logged, the score displays after it and one revision, each with
// 1,000 and then 50,000 QSOs logged (100,000 calls in the call database; the 50,000 run prints its
// time against the 1,000 run's, ratio_to_1k); the resume of a 20,000-QSO log (clean-up, replay, log
// list filled), and one line appended to the log list of 1,000 to 50,000 rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "client/contesthost/Newcontest.h"
#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/Loglines.h"
#include "client/logging/Scoregrids.h"
#include "client/logging/Editqso.h"
#include "client/logging/Entryoptions.h"
#include "client/logging/Logrevisions.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/LogText.h"
#include "client/logging/tests/DemoParty.h"
#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

// One program run: the application, a copy of the demo installation with a call data file of 100,000
// stations, the core and the main window with the party started as an outside station.
struct TEntryBench {
    TEntryBench() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new TApplication(argc, argv);
        home = InstallDemoPartyInTemporaryFolder("entrybench");
        std::ofstream calls(home + "/Dupestore/DECalls.dat", std::ios::binary);
        for (int i = 0; i < 100000; ++i) calls << DemoPartyCall(i) << ",Operator,DE,KEN\r\n";
        calls.close();
        SetProgramFolderForTests(home);

        core = new TTovraClientApp();
        TovraClientApp = core;
        core->RunStartupCheck();
        window = new TfmTovraClientMain();
        SetMainWindow(window);
        CreateStandingForms();
        window->show();
        StartDemoPartyAsOutside(*core, *window, messages);
    }

    // Grows the log to n QSOs through the core (module, points, call database), appended to the log
    // view file, then fills the log list from it as a resume does. QSO i is with call i / 2.
    void GrowLogTo(int n) {
        if (logged >= n) return;
        const int64_t bands[] = {14025000, 7025000, 3525000};
        std::ofstream log(core->GetLogViewFileName(), std::ios::app | std::ios::binary);
        for (int i = logged; i < n; ++i) {
            core->RadioPair->Left.SetFrequency(bands[i % 3]);
            TModuleBuffer<200> line, csv, network;
            bool ok = false;
            int count = 0;
            core->LogQso("K2OUT 599 NY:2026-10-17 170000 ", DemoPartyCall(i / 2) + " 599 " + kDemoPartyCounties[i % 3], line, csv,
                         network, false, ok, count, 0);
            if (ok) log << line.Text() << "\n";
        }
        logged = n;
        log.close();
        core->RadioPair->Left.SetFrequency(14025000);
        core->FillWorkedCallsList();
        window->LoadLogViewFile();
    }

    int logged = 0;

    int argc = 1;
    char name[16] = "entrybench";
    char* argv[2] = {name, nullptr};
    TApplication* app = nullptr;
    TBoxWatcher messages;
    std::string home;
    TTovraClientApp* core = nullptr;
    TfmTovraClientMain* window = nullptr;
};

TEntryBench& Bench() {
    static TEntryBench bench;
    return bench;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Each benchmark's mean at 1,000 QSOs, and beside the 50,000 run its mean against it.
void NoteAgainstReference(benchmark::State& state, const std::string& name, double seconds) {
    static std::map<std::string, double> reference;
    const double mean = seconds / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (state.range(0) == 1000) reference[name] = mean;
    else if (reference.count(name) && reference[name] > 0) state.counters["ratio_to_1k"] = mean / reference[name];
    state.counters["logged"] = static_cast<double>(Bench().window->lvMainLog->RowCount());
}

// The call typed in the i-th keystroke: two of three are calls of the log (most of them dupes on the
// band), one of three a call of the call database never worked, the same mix at any log size.
std::string TypedEntry(int i, int logged) {
    const int call = i % 3 == 0 ? 60000 + (i * 7919) % 30000 : (i * 7919) % std::max(1, logged / 2);
    return DemoPartyCall(call) + " 599 " + kDemoPartyCounties[i % 3];
}

// One keystroke: the last character of a complete entry typed, so the whole analysis runs (grid,
// multiplier, dupe, stored exchange, previous QSOs). The first keystroke after the log grew builds
// what the entry looks up once per load; it is timed apart (first_key_us).
void EntryAnalysis(benchmark::State& state, const std::string& name) {
    TEntryBench& b = Bench();
    b.GrowLogTo(static_cast<int>(state.range(0)));
    const int logged = b.logged;
    b.window->ebLeftQSOEntry->setText(QString::fromStdString(TypedEntry(1, logged).substr(0, 5)));
    const auto first = Clock::now();
    b.window->ebLeftQSOEntry->setText(QString::fromStdString(TypedEntry(1, logged)));
    state.counters["first_key_us"] = 1e6 * Seconds(first);
    int i = 0;
    double total = 0;
    for (auto _ : state) {
        const std::string entry = TypedEntry(i++, logged);
        b.window->ebLeftQSOEntry->setText(QString::fromStdString(entry.substr(0, entry.size() - 1)));
        const auto start = Clock::now();
        b.window->ebLeftQSOEntry->setText(QString::fromStdString(entry));
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    NoteAgainstReference(state, name, total);
}

void BM_EntryAnalysisPerKeystroke(benchmark::State& state) { EntryAnalysis(state, "BM_EntryAnalysisPerKeystroke"); }

// The same with the stored exchange filled into the grid and the similar calls shown.
void BM_EntryAnalysisWithAutoFillAndSimilarCalls(benchmark::State& state) {
    TEntryBench& b = Bench();
    b.window->AutoFillPreviousExchangeInfo1->setChecked(true);
    b.window->EntryOptions->ShowSimilarCallsDuringEntry1->setChecked(true);
    EntryAnalysis(state, "BM_EntryAnalysisWithAutoFillAndSimilarCalls");
    b.window->AutoFillPreviousExchangeInfo1->setChecked(false);
    b.window->EntryOptions->ShowSimilarCallsDuringEntry1->setChecked(false);
}

// One QSO logged from the entry line through the window: module, score, call database, log list,
// log view file (written through to the disk) and the server queue.
void BM_LogQsoFromTheEntryLine(benchmark::State& state) {
    TEntryBench& b = Bench();
    b.GrowLogTo(static_cast<int>(state.range(0)));
    static int i = 200000;
    double total = 0;
    for (auto _ : state) {
        b.window->ebLeftQSOEntry->setText(QString::fromStdString(DemoPartyCall(i++) + " 599 NCC"));
        const auto start = Clock::now();
        b.window->SilentlyLogQso(false);
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    NoteAgainstReference(state, "BM_LogQsoFromTheEntryLine", total);
}

// The displays after one logged QSO: score grid, totals and left page, the primary multipliers' bands,
// and the needs cells of the entry side.
void BM_ScoreDisplaysAfterOneQso(benchmark::State& state) {
    TEntryBench& b = Bench();
    b.GrowLogTo(static_cast<int>(state.range(0)));
    b.window->ebLeftQSOEntry->setText("W1AAA 599 NCC");
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        b.window->ScoreGrids->RefreshScoreGrid();
        b.window->ScoreGrids->RefreshPrimaryMultColours();
        b.window->RefreshNeedsPanels(1);
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    NoteAgainstReference(state, "BM_ScoreDisplaysAfterOneQso", total);
}

// One QSO in the middle of the log revised to another band and saved: the list, the revision and
// activity logs, the log view file's change handed to the log files' own thread, the server queue.
// Timed until the window is free again (its cost does not grow with the log: ratio_to_1k); that
// thread then finishes the file (to_disk_ms, the revision until the replaced file and its mark are
// on the disk) before the next revision.
void BM_ReviseOneQso(benchmark::State& state) {
    TEntryBench& b = Bench();
    b.GrowLogTo(static_cast<int>(state.range(0)));
    b.window->RecalcScoreOnEachLogRevision1->setChecked(false);
    int k = 0;
    SetShowModalHookForTests([&k](TForm* form) {
        auto* dialog = dynamic_cast<TfmEditQso*>(form);
        if (dialog == nullptr) return UnexpectedForm(form);
        dialog->cbNewBand->setCurrentText(++k % 2 ? "40" : "20");
        dialog->bnSaveClick();
        return static_cast<int>(mrOk);
    });
    const int row = b.window->lvMainLog->RowCount() / 2;
    double toDisk = 0, total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        b.window->LogRevisions->ReviseLogEntry(row);
        const double seconds = Seconds(start);
        tovra::logging::WaitForLogSync();
        toDisk += 1000.0 * Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    SetShowModalHookForTests({});
    state.counters["to_disk_ms"] = toDisk / static_cast<double>(state.iterations());
    NoteAgainstReference(state, "BM_ReviseOneQso", total);
}

// Every step with 1,000 QSOs logged first, then the log grown to 50,000 for all of them again.
const bool kRegistered = [] {
    const int keys = getenv("ENTRY_BENCH_KEYS") != nullptr ? atoi(getenv("ENTRY_BENCH_KEYS")) : 2000;
    for (const int64_t size : {1000, 50000}) {
        benchmark::RegisterBenchmark("BM_EntryAnalysisPerKeystroke", BM_EntryAnalysisPerKeystroke)
            ->Arg(size)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(keys);
        benchmark::RegisterBenchmark("BM_EntryAnalysisWithAutoFillAndSimilarCalls", BM_EntryAnalysisWithAutoFillAndSimilarCalls)
            ->Arg(size)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(keys);
        benchmark::RegisterBenchmark("BM_LogQsoFromTheEntryLine", BM_LogQsoFromTheEntryLine)
            ->Arg(size)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
        benchmark::RegisterBenchmark("BM_ScoreDisplaysAfterOneQso", BM_ScoreDisplaysAfterOneQso)
            ->Arg(size)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
        benchmark::RegisterBenchmark("BM_ReviseOneQso", BM_ReviseOneQso)
            ->Arg(size)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
    }
    return true;
}();

// The resume of a 20,000-QSO log: the contest opened again, the log's clean-up check, its replay
// through the module and the call database, and the log list filled.
void BM_ResumeDemoParty20000(benchmark::State& state) {
    TEntryBench& b = Bench();
    b.GrowLogTo(20000);
    const std::string path = b.core->GetLogViewFileName();
    std::vector<std::string> lines;
    {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line) && lines.size() < 20001;) lines.push_back(line);
    }
    for (auto _ : state) {
        state.PauseTiming();
        b.core->CloseDupeData();
        b.core->CloseContest();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << "\n";
        out.close();
        state.ResumeTiming();
        b.core->SetContestName("Delaware QSO Party");
        b.core->OpenContest();
        b.window->ResumePreviousContest();
    }
    state.counters["qsos"] = static_cast<double>(b.window->lvMainLog->RowCount());
}
BENCHMARK(BM_ResumeDemoParty20000)->Unit(benchmark::kMillisecond)->Iterations(getenv("ENTRY_BENCH_RESUMES") ? atoi(getenv("ENTRY_BENCH_RESUMES")) : 3);

// One QSO line appended to a log list of N rows: the row added and shown, the log view file, and the
// window's posted layout and paint done before the next QSO. The demo party's own list comes back
// afterwards.
void BM_AppendOneQsoToMainLog(benchmark::State& state) {
    TEntryBench& b = Bench();
    tovra::logging::TLogList& list = b.window->Logs().MainLog;
    const auto kept = list.Items;
    tovra::logging::TLogItem qso = kept.back();
    // The rows keep the position letters of the party's own ids, so the local view shows them all.
    const std::string id = qso.Id();
    const std::string position = id.substr(id.find_first_not_of("0123456789"));
    list.Items.clear();
    for (int i = 0; i < state.range(0); ++i) {
        qso.SetId(std::to_string(i + 1) + position);
        list.Items.push_back(qso);
    }
    b.window->RefillLogList();
    QCoreApplication::sendPostedEvents();
    int i = static_cast<int>(state.range(0));
    for (auto _ : state) {
        qso.SetId(std::to_string(++i) + position);
        b.window->LogLines->AddLogLineToList(tovra::logging::TLogList::QsoLine(qso));
        QCoreApplication::sendPostedEvents();
    }
    state.counters["rows"] = static_cast<double>(b.window->lvMainLog->RowCount());
    list.Items = kept;
    b.window->RefillLogList();
}
BENCHMARK(BM_AppendOneQsoToMainLog)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

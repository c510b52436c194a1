// Costs of the QSO entry over the demo party with the real contest module and call database: the
// analysis of one keystroke with 50,000 QSOs logged and 100,000 calls in the call database, and the
// resume of a 20,000-QSO log (clean-up, replay, log list filled), and one line appended to the log list
// of 1,000 to 50,000 rows.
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
        LogQsos(getenv("ENTRY_BENCH_QSOS") != nullptr ? atoi(getenv("ENTRY_BENCH_QSOS")) : 50000);
    }

    // Logs n QSOs through the core (module, points, call database) and writes them as the log view
    // file, then fills the log list from it.
    void LogQsos(int n) {
        const int64_t bands[] = {14025000, 7025000, 3525000};
        std::ofstream log(core->GetLogViewFileName(), std::ios::app | std::ios::binary);
        for (int i = 0; i < n; ++i) {
            core->RadioPair->Left.SetFrequency(bands[i % 3]);
            TModuleBuffer<200> line, csv, network;
            bool ok = false;
            int count = 0;
            core->LogQso("K2OUT 599 NY:2026-10-17 170000 ", DemoPartyCall(i / 2) + " 599 " + kDemoPartyCounties[i % 3], line, csv,
                         network, false, ok, count, 0);
            if (ok) log << line.Text() << "\n";
        }
        log.close();
        core->RadioPair->Left.SetFrequency(14025000);
        core->FillWorkedCallsList();
        window->LoadLogViewFile();
    }

    int argc = 1;
    char name[16] = "entrybench";
    char* argv[2] = {name, nullptr};
    TApplication* app = nullptr;
    TMessageRecorder messages;
    std::string home;
    TTovraClientApp* core = nullptr;
    TfmTovraClientMain* window = nullptr;
};

TEntryBench& Bench() {
    static TEntryBench bench;
    return bench;
}

// One keystroke: the last character of a complete entry typed, so the whole analysis runs (grid,
// multiplier, dupe, stored exchange, previous QSOs). Every third call is a dupe.
void BM_EntryAnalysisPerKeystroke(benchmark::State& state) {
    TEntryBench& b = Bench();
    state.counters["logged"] = static_cast<double>(b.window->lvMainLog->RowCount());
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string entry = DemoPartyCall((i * 7919) % 30000) + " 599 " + kDemoPartyCounties[i % 3];
        ++i;
        b.window->ebLeftQSOEntry->setText(QString::fromStdString(entry.substr(0, entry.size() - 1)));
        state.ResumeTiming();
        b.window->ebLeftQSOEntry->setText(QString::fromStdString(entry));
    }
}
BENCHMARK(BM_EntryAnalysisPerKeystroke)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The same with the stored exchange filled into the grid and the similar calls shown.
void BM_EntryAnalysisWithAutoFillAndSimilarCalls(benchmark::State& state) {
    TEntryBench& b = Bench();
    b.window->AutoFillPreviousExchangeInfo1->setChecked(true);
    b.window->EntryOptions->ShowSimilarCallsDuringEntry1->setChecked(true);
    BM_EntryAnalysisPerKeystroke(state);
    b.window->AutoFillPreviousExchangeInfo1->setChecked(false);
    b.window->EntryOptions->ShowSimilarCallsDuringEntry1->setChecked(false);
}
BENCHMARK(BM_EntryAnalysisWithAutoFillAndSimilarCalls)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// One QSO logged from the entry line through the window: module, score, call database, log list,
// log view file (written through to the disk) and the server queue.
void BM_LogQsoFromTheEntryLine(benchmark::State& state) {
    TEntryBench& b = Bench();
    int i = 200000;
    for (auto _ : state) {
        state.PauseTiming();
        b.window->ebLeftQSOEntry->setText(QString::fromStdString(DemoPartyCall(i++) + " 599 NCC"));
        state.ResumeTiming();
        b.window->SilentlyLogQso(false);
    }
    state.counters["logged"] = static_cast<double>(b.window->lvMainLog->RowCount());
}
BENCHMARK(BM_LogQsoFromTheEntryLine)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The displays after one logged QSO: score grid, totals and left page, the primary multipliers' bands,
// and the needs cells of the entry side (ENTRY_BENCH_QSOS sets the log size).
void BM_ScoreDisplaysAfterOneQso(benchmark::State& state) {
    TEntryBench& b = Bench();
    b.window->ebLeftQSOEntry->setText("W1AAA 599 NCC");
    for (auto _ : state) {
        b.window->ScoreGrids->RefreshScoreGrid();
        b.window->ScoreGrids->RefreshPrimaryMultColours();
        b.window->RefreshNeedsPanels(1);
    }
    state.counters["logged"] = static_cast<double>(b.window->lvMainLog->RowCount());
}
BENCHMARK(BM_ScoreDisplaysAfterOneQso)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// One QSO in the middle of the log revised to another band and saved: the list, the revision and
// activity logs, the whole log view file rewritten, the server queue. Timed until the window is free
// again; the log files' own thread then finishes the file (to_disk_ms, the revision until the
// replaced file is on the disk) before the next revision.
void BM_ReviseOneQso(benchmark::State& state) {
    TEntryBench& b = Bench();
    b.window->RecalcScoreOnEachLogRevision1->setChecked(false);
    int k = 0;
    SetShowModalHookForTests([&k](TForm* form) {
        auto* dialog = dynamic_cast<TfmEditQso*>(form);
        if (dialog == nullptr) return static_cast<int>(mrCancel);
        dialog->cbNewBand->setCurrentText(++k % 2 ? "40" : "20");
        dialog->bnSaveClick();
        return static_cast<int>(mrOk);
    });
    const int row = b.window->lvMainLog->RowCount() / 2;
    double toDisk = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        b.window->LogRevisions->ReviseLogEntry(row);
        const auto free = std::chrono::steady_clock::now();
        tovra::logging::WaitForLogSync();
        toDisk += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(std::chrono::duration<double>(free - start).count());
    }
    SetShowModalHookForTests({});
    state.counters["logged"] = static_cast<double>(b.window->lvMainLog->RowCount());
    state.counters["to_disk_ms"] = toDisk / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReviseOneQso)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// The resume of a 20,000-QSO log: the contest opened again, the log's clean-up check, its replay
// through the module and the call database, and the log list filled.
void BM_ResumeDemoParty20000(benchmark::State& state) {
    TEntryBench& b = Bench();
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
    const std::string position = qso.Id.substr(qso.Id.find_first_not_of("0123456789"));
    list.Items.clear();
    for (int i = 0; i < state.range(0); ++i) {
        qso.Id = std::to_string(i + 1) + position;
        list.Items.push_back(qso);
    }
    b.window->RefillLogList();
    QCoreApplication::sendPostedEvents();
    int i = static_cast<int>(state.range(0));
    for (auto _ : state) {
        qso.Id = std::to_string(++i) + position;
        b.window->LogLines->AddLogLineToList(tovra::logging::TLogList::QsoLine(qso));
        QCoreApplication::sendPostedEvents();
    }
    state.counters["rows"] = static_cast<double>(b.window->lvMainLog->RowCount());
    list.Items = kept;
    b.window->RefillLogList();
}
BENCHMARK(BM_AppendOneQsoToMainLog)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

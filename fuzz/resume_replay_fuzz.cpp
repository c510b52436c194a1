// A resumed log replayed into the open demo party: the resume check, then every kept QSO line through
// the scoring sequence (the module's record of the line, the dupe question, points, worked and
// multiplier marks, the exchange store) and the category points, as a resume and a score
// recalculation run them. The score and the call database are cleared before each input.
#include "client/logging/LogText.h"
#include "fuzz/DemoContest.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::DemoContest();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::TDemoContest& demo = fuzz::DemoContest();
    demo.App.ClearScore();
    demo.App.ClearDupes();
    fuzz::WriteFile(demo.App.GetLogViewFileName(), data, size);
    std::filesystem::remove(demo.Logs->Paths.LogErrorsFile);
    demo.Logs->LogView.RunResumeCleanup();
    if (!demo.Logs->LogView.RestoreDupeDataFromLogViewLogs()) __builtin_trap();
    demo.Logs->LogView.InitCategoryPoints();
    demo.App.GetTotalScore();
    // What the replay kept is what the main window's list loads.
    demo.Logs->MainLogFile.LoadLogViewFile(&demo.Logs->Host);
    return 0;
}

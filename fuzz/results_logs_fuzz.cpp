// The readers of the after-party results: a contest log with its "HDR:" line read as the inside and the
// outside results report with every section, and a "QSLREADY" GPS log read for its calls and the lines
// of each call with their saved form, and as a GPS log moved to another file.
#include "contests/vindle/results/Gpslogmove.h"
#include "contests/vindle/results/Qsllog.h"
#include "contests/vindle/results/Resultsreport.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::Text(data, size));
    vindle::TResultsSetup setup;
    setup.Counties = {{"KEN", "Kent"}, {"NCC", "New Castle"}, {"SUS", "Sussex"}};
    setup.PrimaryMultNames = {"KEN", "NCC", "SUS", "MA", "NY"};
    for (int form = 0; form < 3; ++form) {
        vindle::TResultsOptions options;
        options.Inside = form != 1;
        options.TableForm = form;
        options.InsideSections = {true, true, true, true, true, true, true, true};
        options.OutsideSections = {true, true, true, true, true, true, true, true};
        setup.MultType = form;
        vindle::BuildResultsReportOfText(text, setup, options);
    }
    for (const std::string& call : vindle::QslCallsOfText(text)) {
        vindle::TQslExtract extract;
        vindle::ExtractQslText(text, call, extract);
        vindle::QslSaveText(extract, "CST", "UTC", "");
    }
    vindle::CabrilloQsoList(text);
    return 0;
}

// Contest definition files (they come with the contest modules, and operators edit them) through the
// module frame's open: header, sessions, bands, multiplier and prefix sources, URLs, class lists, paths.
// The definition sits in a copy of a small installation whose source files it may name.
#include <filesystem>

#include "contestframework/ModuleFrame.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"

namespace {

struct TFuzzFrame : cfw::TModuleFrame {
    TFuzzFrame() : TModuleFrame(cfw::TModuleFrameOptions{}) {}
};

void CountAndList(cfw::TModuleFrame& frame, void (cfw::TModuleFrame::*count)(int32_t*),
                  void (cfw::TModuleFrame::*at)(int32_t, char*, int32_t)) {
    int32_t n = 0;
    (frame.*count)(&n);
    char buffer[64];
    for (int32_t i = -1; i <= n; ++i) (frame.*at)(i, buffer, sizeof buffer - 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietMessages();
    std::filesystem::copy(FUZZ_FRAME_HOME, fuzz::Scratch(), std::filesystem::copy_options::recursive);
    SetProgramFolderForTests(fuzz::Scratch() + "/");
    SetTestClock([] { return TDateTime{EncodeDate(2026, 1, 12).Val + 0.5}; }, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::InScratch("ContestDefns/Fuzz.def");
    fuzz::WriteFile(path, data, size);
    TFuzzFrame frame;
    uint8_t ok = 0;
    frame.OPENCONTESTDATA(const_cast<char*>(path.c_str()), &ok);
    CountAndList(frame, &cfw::TModuleFrame::NUMCONTESTMENUITEMS, &cfw::TModuleFrame::MENUITEMATINDEX);
    CountAndList(frame, &cfw::TModuleFrame::NUMOPCLASSES, &cfw::TModuleFrame::OPCLASSATINDEX);
    CountAndList(frame, &cfw::TModuleFrame::NUMPOWERCLASSES, &cfw::TModuleFrame::POWERCLASSATINDEX);
    frame.CLOSECONTESTDATA();
    return 0;
}

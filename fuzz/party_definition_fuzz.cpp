// The state QSO party module's definition readers through its open (main keys, folders and files,
// bands, multiplier and prefix sources, classes, bonuses, limits), in a copy of the demo installation
// whose data files a definition may name. Every path a definition names stays inside the installation:
// nothing may appear beside it.
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "interfaces/ContestExports.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"

namespace {

std::string Installation() { return fuzz::Scratch() + "/inst"; }

size_t EntriesBeside() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(fuzz::Scratch())) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietMessages();
    std::filesystem::copy(FUZZ_DEMO_DIR, Installation(), std::filesystem::copy_options::recursive);
    fuzz::WriteFile(Installation() + "/Inside.rst", "USER_INSIDE_OUTSIDE=INSIDE\nUSER_MOBILE_FIXED=MOBILE\n");
    fuzz::WriteFile(Installation() + "/Outside.rst", "USER_INSIDE_OUTSIDE=OUTSIDE\nUSER_MOBILE_FIXED=FIXED\n");
    SetProgramFolderForTests(Installation() + "/");
    SetTestClock([] { return TDateTime{EncodeDate(2026, 9, 12).Val + 0.5}; }, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte chooses an inside or an outside station.
    const bool inside = fuzz::TakeByte(data, size) & 1;
    const std::string path = Installation() + "/ContestDefns/Fuzz.def";
    fuzz::WriteFile(path, data, size);
    const size_t before = EntriesBeside();

    uint8_t ok = 0;
    std::string restart = Installation() + (inside ? "/Inside.rst" : "/Outside.rst");
    SETRESTARTFILENAME(restart.data(), &ok);
    OPENCONTESTDATA(const_cast<char*>(path.c_str()), &ok);
    char buffer[300];
    int32_t n = 0;
    NUMBANDS(&n);
    for (int32_t i = 0; i < n && i < 64; ++i) BANDNAMEATINDEX(i, buffer, 30);
    NUMOPCLASSES(&n);
    for (int32_t i = 0; i < n && i < 64; ++i) OPCLASSATINDEX(i, buffer, 30);
    GETCALLDATAFILENAME(buffer);
    GETMAPSDIRECTORY(buffer);
    CLOSECONTESTDATA();
    if (EntriesBeside() != before) __builtin_trap();  // a file was written outside the installation
    return 0;
}

// The host's readers of a contest definition (the program's own keys, the county list of the start
// dialog, the club files of the contest start), in a copy of the demo installation. A file the
// definition names outside the installation is refused, never read.
#include <filesystem>

#include "client/contesthost/Startcontest.h"
#include "client/core/Appunit.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Paths.h"

namespace {
std::string Installation() { return fuzz::Scratch() + "/inst"; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietMessages();
    std::filesystem::copy(FUZZ_DEMO_DIR, Installation(), std::filesystem::copy_options::recursive);
    SetProgramFolderForTests(Installation() + "/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(Installation() + "/ContestDefns/Fuzz.def", data, size);
    TTovraClientApp app;
    app.BuildFileTable();
    app.ReadHostContestDefinition("Fuzz.def");
    TStringList counties;
    app.GetCountyList(counties, "Fuzz.def");
    std::string stateClub, club;
    BuildClubFilePaths(app, "Fuzz.def", stateClub, club);
    for (const std::string& path : {stateClub, club})
        if (!path.empty() && !IsPathInside(Installation(), path)) __builtin_trap();
    return 0;
}

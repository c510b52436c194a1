// The contest list (Contests.dat, "CONTEST=<name>,<module>,<definition>" lines) through the host's
// reader, in a copy of the demo installation: every listed module and definition lies inside it.
#include <filesystem>

#include "client/contesthost/Contestlib.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Paths.h"

namespace {
std::string Definitions() { return fuzz::Scratch() + "/inst/ContestDefns"; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietMessages();
    std::filesystem::copy(FUZZ_DEMO_DIR, fuzz::Scratch() + "/inst", std::filesystem::copy_options::recursive);
    // Module files as the build lays them beside the definitions.
    for (const char* module : {"Vindle.so", "Harnel.so", "Mirrow.so", "Perrow.so"})
        fuzz::WriteFile(Definitions() + "/" + module, "");
    fuzz::WriteFile(fuzz::Scratch() + "/outside.def", "CONTEST_NAME=elsewhere\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::Scratch() + "/Contests.dat";
    fuzz::WriteFile(path, data, size);
    TContestStartup startup;
    startup.SetContestDirectory(Definitions());
    startup.ReadContestsFile(path);
    TStringList names;
    startup.GetContestNames(names);
    for (const std::string& name : names) {
        std::string module, definition;
        if (startup.GetModuleFileName(name, module) &&
            !IsPathInside(Definitions(), PathJoin(Definitions(), module)))
            __builtin_trap();
        if (startup.GetDefinitionFileName(name, definition) &&
            !IsPathInside(Definitions(), PathJoin(Definitions(), definition)))
            __builtin_trap();
    }
    return 0;
}

// Prefix files (country lists) through the framework's prefix reader, then the continent of calls
// made from the file's own words.
#include "contestframework/PrefixSources.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/TextUtil.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietMessages();
    fuzz::WriteFile(fuzz::InScratch("Contests/Fuzz.def"), "CONTEST_NAME=FUZZ\nPREFIXSOURCE=Prefixes\\Input.txt\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(fuzz::InScratch("Prefixes/Input.txt"), data, size);
    cfw::TPrefixModel model;
    model.SetMessageSink([](const std::string&) {});
    if (!model.OpenPrefixSources(fuzz::InScratch("Contests/Fuzz.def"))) return 0;
    for (int i = 0; i < model.PrefixMap.Count() && i < 32; ++i) {
        const std::string& entry = model.PrefixMap[i];
        model.ContinentOfCall(entry);
        model.ContinentOfCall(entry + "1ABC");
        model.PrimaryPrefixIndex(entry);
    }
    model.ContinentOfCall("");
    model.FreePrefixSources();
    return 0;
}

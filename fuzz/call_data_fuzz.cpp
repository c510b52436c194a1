// The call data file of a contest (any text; the call-shaped tokens become the stations the entry
// line checks) through the call database's reader, then loaded into the store and asked about.
#include "dupestore/CallDataFile.h"
#include "dupestore/DupeData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    const std::string path = fuzz::InScratch("CallData.dat");
    fuzz::WriteFile(path, data, size);
    std::vector<std::string> calls;
    if (!dupestore::ReadCallDataFile(path, calls)) __builtin_trap();
    dupestore::TDupeData store;
    store.LoadCalls(calls);
    if (store.TotalStations() > static_cast<int>(calls.size())) __builtin_trap();
    for (const std::string& call : calls) {
        if (!store.Find(call)) __builtin_trap();  // every call read is a station of the store
        store.IsDupe(call, 20, "CW");
        store.QsoNeeds(call, "PH");
    }
    return 0;
}

// An earlier log (Cabrillo, ADIF or a log view file of another contest) imported as previous
// exchanges: every record handed on is a worked-station record with a call.
#include "client/logging/PreviousLogs.h"
#include "fuzz/FuzzSupport.h"

using namespace tovra::logging;

namespace {
class THost : public ILogHost {
public:
    void UpdateExchangeInfoFromCSV(const std::string& record) override {
        if (record.rfind("0,20,CW,", 0) != 0 || record.size() <= 8 || record[8] == ',') __builtin_trap();
        ++records;
    }
    int records = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    const bool exchange = fuzz::TakeByte(data, size) & 1;
    const std::string path = fuzz::InScratch("Previous.log");
    fuzz::WriteFile(path, data, size);
    THost host;
    const TPreviousLogImport result = ImportPreviousLog(path, exchange, host);
    if (!result.Readable || result.Records != host.records) __builtin_trap();
    return 0;
}

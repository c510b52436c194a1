// Records from the logging server through the network client as its socket read handler hands them
// over, cut and joined as the input's first byte chooses, with a log of a few team QSOs to revise.
// Each input gets a fresh client and log files in the scratch folder.
#include <QCoreApplication>

#include "client/logging/LogArchive.h"
#include "client/logging/LogViewFile.h"
#include "client/logging/LogViewLine.h"
#include "client/logging/Netclient.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace tovra::logging;

class THost : public ILogHost {
public:
    std::string ContestName() const override { return "VINDLE-QSO-PARTY"; }
    std::vector<std::string> FullLogItems() override {
        return {"Radio", "KHz", "Mode", "Date", "UTC", "SentCall", "SentRST", "RcvdCall", "RcvdRST"};
    }
};

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "fuzz_net_records";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureApplication();
    fuzz::QuietMessages();
    fuzz::ClearScratch();
    const std::string home = fuzz::Scratch();
    THost host;
    TLogFilePaths paths = TLogFilePaths::InFolder(home);
    TLogViewCore view(paths, host);
    TLogArchive archive(paths, host, view);
    TLogList list;
    view.CreateLogViewFile();
    fuzz::WriteFile(paths.LogViewFile,
                    std::string_view("ID Radio KHz Mode Date UTC SentCall SentRST RcvdCall RcvdRST\n"
                                     "1A Left 14025 CW 2026-12-16 0500 W1AW 599 K1ABC 599\n"
                                     "2B Right 7040 CW 2026-12-16 0501 W1AW 599 K2ABC 599\n"));
    TLogViewFile file(paths.LogViewFile, list);
    file.LoadLogViewFile();
    archive.CreateServerReconQueue();
    archive.CreateServerReconMessages();
    {
        TNetClient client(host, archive, paths, home + "/TovraMergeDest.log");
        client.SetLog(&list, &file);
        client.Events.SelectedPosition = [] { return std::string("A"); };
        client.Events.SelectedOperatorId = [] { return std::string("OP1"); };
        client.Events.RecalcOnRevision = [] { return true; };
        client.Events.ClockSyncAllowed = [] { return false; };  // the fuzzer must never set the clock
        client.Events.FieldDayFile = [&home](bool bonus, int& recordSize) {
            recordSize = bonus ? 40 : 20;
            return home + (bonus ? "/FDBonus.dat" : "/FDGota.dat");
        };
        fuzz::InReads(data, size, [&](const uint8_t* bytes, size_t count) {
            client.Receive(std::string(fuzz::Text(bytes, count)));
        });
        // The sender went quiet: a cut record is taken as it stands.
        client.FlushHeldRecord();
    }
    return 0;
}

// Records from the logging server through the network client as its socket read handler hands them
// over, cut and joined as the input's first byte chooses, and on past the client: team QSOs, revisions
// and removals through the open demo party's scoring sequence, list and log file, and the GPS records
// the server relays through the core's reader, band operator records and notes through the readers
// the main window shows them with. Each input gets a fresh client, a new log and a cleared
// score and call database.
#include <QCoreApplication>

#include "client/logging/Netclient.h"
#include "fuzz/DemoContest.h"

namespace {

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "fuzz_net_records";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnsureApplication();
    fuzz::DemoContest();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovra::logging;
    fuzz::TDemoContest& demo = fuzz::DemoContest();
    TLogServices& logs = *demo.Logs;
    demo.App.ClearScore();
    demo.App.ClearDupes();
    logs.LogView.CreateLogViewFile();
    logs.MainLogFile.LoadLogViewFile();
    logs.Archive.CreateServerReconQueue();
    logs.Archive.CreateServerReconMessages();
    const std::string home = fuzz::DemoHome();
    {
        TNetClient client(logs.Host, logs.Archive, logs.Paths, home + "/TovraMergeDest.log");
        client.SetLog(&logs.MainLog, &logs.MainLogFile);
        client.Events.SelectedPosition = [] { return std::string("A"); };
        client.Events.SelectedOperatorId = [] { return std::string("OP1"); };
        client.Events.RecalcOnRevision = [] { return true; };
        client.Events.ClockSyncAllowed = [] { return false; };  // the fuzzer must never set the clock
        client.Events.FieldDayFile = [&home](bool bonus, int& recordSize) {
            recordSize = bonus ? 40 : 20;
            return home + (bonus ? "/FDBonus.dat" : "/FDGota.dat");
        };
        client.Events.Gps = [&demo](const std::string& record) { demo.App.HandleServerGPSRecord(record); };
        // The main window shows these two through the same readers.
        client.Events.UpdateBandOps = [](const std::string& record) {
            TBandOperator bandOperator;
            ParseBandOperatorRecord(record, bandOperator);
        };
        client.Events.ClearBandOps = [](const std::string& record) { FieldsAfterKeyword(record); };
        client.Events.NoteReceived = [](const std::string& record) {
            std::string line;
            NoteLineOfRecord(record, "18-Dec-26 07:45", line);
        };
        fuzz::InReads(data, size, [&](const uint8_t* bytes, size_t count) {
            client.Receive(std::string(fuzz::Text(bytes, count)));
        });
        // The sender went quiet: a cut record is taken as it stands.
        client.FlushHeldRecord();
    }
    return 0;
}

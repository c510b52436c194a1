// RadioBench: the radio driver test bench.
//   RadioBench [--driver Brantor.dll] [--folder DIR] [--directory DIR] [--settings TEXT] [--port COMn]
// loads the driver from the folder (the installation's bin beside tools by default) and shows one row
// per export of the radio interface; "radioemu" gives a radio to map to the port.
#include <QString>

#include <string>

#include "platform/ui/Application.h"
#include "tools/radiobench/RadioBench.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    app.SetTitle("RadioBench");
    radiobench::TfmRadioBench bench;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (option == "--driver") bench.ebDriver->setText(value);
        else if (option == "--folder") bench.ebFolder->setText(value);
        else if (option == "--directory") bench.ebDirectory->setText(value);
        else if (option == "--settings") bench.ebSettings->setText(value);
        else if (option == "--port") bench.ebPort->setText(value);
    }
    bench.show();
    return app.Run();
}

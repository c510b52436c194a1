// The radio driver test bench: loads a radio driver module by name through the platform loader, binds
// every export of the radio interface, and calls each from a row of its window with the arguments
// typed there, showing what the export wrote back. The exports that no host calls are reached here.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

#include "interfaces/RadioBinding.h"
#include "platform/sys/Event.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/ui/Form.h"

// The whole radio table: the exports the host binds, then the drivers' further exports.
#define RADIOBENCH_TABLE_EXPORTS(X) TOVRA_RADIO_EXPORTS(X) TOVRA_RADIO_MODULE_EXPORTS(X)
#define RADIOBENCH_TABLE_LISTED_AS(Y) TOVRA_RADIO_LISTED_AS(Y)
#define RADIOBENCH_TABLE_MISSING_MESSAGES(Y) TOVRA_RADIO_MISSING_MESSAGES(Y)

namespace radiobench {

TOVRA_DEFINE_BINDING(TBenchBinding, RADIOBENCH_TABLE);

// One call's arguments: the row's typed values (separated by "|") taken in parameter order, the
// side, the bench's event, and what the export wrote into its out arguments and buffers.
class TBenchArgs {
public:
    TBenchArgs(const std::string& typed, int32_t side, int32_t event);
    int32_t Int(const char* name);
    float Float(const char* name);
    char Char(const char* name);
    std::string Text(const char* name);
    std::vector<char> Chars(const char* name);
    void Out(const char* name, const std::string& value);
    const int32_t Side;
    const int32_t Event;
    std::string Answer;

private:
    std::string Next();
    std::vector<std::string> tokens_;
    size_t next_ = 0;
};

// The calls of the radio table: its name, its parameters as the table lists them, and the call.
struct TBenchExport {
    const char* Name;
    const char* Parameters;
    std::function<void(TBenchBinding&, TBenchArgs&)> Call;
};
const std::vector<TBenchExport>& BenchExports();
// The values a row starts with (the settings, port and folder of the bench's fields where a row
// needs them).
std::string DefaultArguments(const std::string& name, const std::string& settings, const std::string& port,
                             const std::string& directory);

class TfmRadioBench : public TForm {
public:
    explicit TfmRadioBench(QWidget* owner = nullptr);
    ~TfmRadioBench() override;

    // Loads the driver named in ebDriver from ebFolder and binds the table; false with the loader's
    // message in lbStatus.
    bool bnLoadClick();
    // Calls the row's export with the row's arguments; the answer goes to the row's last column.
    void CallRow(int row);
    // Every bound export once: CONNECTRADIO and SETRADIODIRECTORY first, DISCONNECTRADIO last.
    void bnCallAllClick();
    int RowOf(const std::string& name) const;
    std::string AnswerOf(const std::string& name) const;
    const TBenchBinding& Binding() const { return binding_; }
    int CallCount() const { return calls_; }

    // The driver's name and folder, the settings and port of CONNECTRADIO, the folder of
    // SETRADIODIRECTORY (the driver's files).
    QLineEdit *ebDriver, *ebFolder, *ebDirectory, *ebSettings, *ebPort;
    QSpinBox* seSide;
    QPushButton *bnLoad, *bnCallAll;
    QLabel* lbStatus;
    QTableWidget* sgExports;

private:
    void FillRows();

    TModuleHandle module_;
    TBenchBinding binding_;
    TEvent event_;
    int calls_ = 0;
};

}  // namespace radiobench

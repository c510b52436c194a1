// The test bench on the offscreen application: the built Brantor module loaded by name, every export
// of the radio table bound and called once from the window against the emulated K3.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <map>

#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radiobench/RadioBench.h"
#include "tools/radioemu/Radioemu.h"
#include "platform/ui/tests/EventWait.h"
#include "platform/core/tests/HangBound.h"

namespace {

class RadioBenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory = std::filesystem::temp_directory_path() / ("radiobench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        // A window a call opens (about box, dialogs) goes to the watcher: each test names the ones it
        // opens; any other fails it.
    }
    void TearDown() override {
        SetShowModalHookForTests(nullptr);
        std::filesystem::remove_all(directory);
    }
    static bool ServeUntil(const std::function<bool()>& done, int timeoutMs = kHangBoundMs) {
        return ServeEventsUntil(done, timeoutMs);
    }

    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
    TComPortMap ports;
    std::filesystem::path directory;
};

TEST_F(RadioBenchTest, EveryExportOfTheTableIsCalledOnceAgainstTheEmulatedK3) {
    // The bench's picture of the radio is not installed beside the copied module.
    messages.ExpectMessage("/tmp/radiobench_", mrOk, 1, true);
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ASSERT_TRUE(emu.Ok());
    ports.Map(6, emu.DevicePath());
    radiobench::TfmRadioBench bench;
    // A copy of the built module: the driver writes its files beside itself until it is told a folder.
    std::filesystem::copy_file(std::string(TOVRA_BIN_DIR) + "/Brantor.so", directory / "Brantor.so");
    bench.ebFolder->setText(QString::fromStdString(directory.string()));
    bench.ebDirectory->setText(QString::fromStdString(directory.string()));
    bench.ebPort->setText("COM6");
    bench.show();
    ASSERT_TRUE(bench.bnLoadClick()) << bench.lbStatus->text().toStdString();
    const auto& binding = bench.Binding();
    EXPECT_EQ(bench.sgExports->rowCount(), binding.Count());
    // The bench tells which names the driver lacks; the common ones are all there.
    EXPECT_NE(bench.lbStatus->text().toStdString().find("Bound " + std::to_string(binding.BoundCount())), std::string::npos);
    for (const char* name : {"CONNECTRADIO", "DISCONNECTRADIO", "GETFREQUENCY", "SHOWSMALLMORECONTROLS", "RUNMACRO", "TURNOFFRADIO"})
        EXPECT_TRUE(binding.Has(name)) << name << " " << bench.lbStatus->text().toStdString();

    // One export from its row: the radio connected, its frequency read back through the row's answer.
    static_cast<QPushButton*>(bench.sgExports->cellWidget(bench.RowOf("CONNECTRADIO"), 2))->click();
    ASSERT_TRUE(emu.WaitForCommand("MN255;", kHangBoundMs));
    EXPECT_TRUE(ServeUntil([&] {
        bench.CallRow(bench.RowOf("GETFREQUENCY"));
        return bench.AnswerOf("GETFREQUENCY") == "frequency=14030000";
    }));

    // Every bound export once, the radio connected first and let go last.
    // The exports that show the driver's own windows show each once; the operator closes them.
    std::map<std::string, int> windows;
    for (const char* name : {"fmAbout", "fmPigConfig", "fmAntControllerConfig", "fmSetTabs", "fmMacMgr"})
        messages.OnForm(name, [&windows](TForm* form) {
            ++windows[form->objectName().toStdString()];
            return int(mrCancel);
        });
    const int before = bench.CallCount();
    bench.bnCallAll->click();
    EXPECT_EQ(bench.CallCount() - before, binding.BoundCount());
    EXPECT_EQ(windows, (std::map<std::string, int>{
                           {"fmAbout", 1}, {"fmAntControllerConfig", 1}, {"fmMacMgr", 1}, {"fmPigConfig", 1}, {"fmSetTabs", 1}}));
    for (int row = 0; row < binding.Count(); ++row)
        if (binding.Has(row)) EXPECT_FALSE(bench.sgExports->item(row, 3)->text().isEmpty()) << binding.Name(row);
    // The calls reached the radio: a frequency, a mode, a message and the disconnect's last word.
    EXPECT_TRUE(emu.WaitForCommand("FA00014025000;", kHangBoundMs));
    EXPECT_TRUE(emu.WaitForCommand("LN0;", kHangBoundMs));
    EXPECT_EQ(bench.AnswerOf("GETNUMMODES"), "count=8");
    EXPECT_EQ(bench.AnswerOf("VERSIONNO").rfind("major=", 0), 0u);
    std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
    EXPECT_TRUE(bench.grab().save(QString(TOVRA_TEST_OUTPUT_DIR) + "/radiobench.png"));
}

TEST_F(RadioBenchTest, AMissingDriverIsReportedAndNothingIsCallable) {
    radiobench::TfmRadioBench bench;
    bench.ebFolder->setText(QString::fromStdString(directory.string()));
    bench.ebDriver->setText("Nowhere.dll");
    EXPECT_FALSE(bench.bnLoadClick());
    EXPECT_EQ(bench.lbStatus->text().toStdString().rfind("Failure loading the RadioLib", 0), 0u);
    bench.bnCallAll->click();
    EXPECT_EQ(bench.CallCount(), 0);
}

}  // namespace

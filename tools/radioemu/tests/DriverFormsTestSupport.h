// What the driver modules' window tests share: the driver's exports in-process on the offscreen Qt
// application, the emulated radio on COM6, modal windows scripted, the main loop served while waiting
// (replies reach the panel through the main-thread hand-over), and pictures into the tests folder.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Paths.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "serialframe/driver/Driverdialogs.h"
#include "serialframe/driver/Driverforms.h"
#include "serialframe/driver/Moreunit.h"
#include "serialframe/driver/tests/DriverTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "platform/ui/tests/EventWait.h"
#include "platform/core/tests/HangBound.h"

class TDriverFormsTest : public ::testing::Test, public TDriverTestBase {
protected:
    void SetUp() override {
        directory = std::filesystem::temp_directory_path() / ("driverforms_" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override {
        DISCONNECTRADIO(1);
        DISCONNECTRADIO(2);
        SetShowModalHookForTests(nullptr);
        std::filesystem::remove_all(directory);
    }

    // Serves the main loop until the condition holds (at most timeoutMs).
    static bool ServeUntil(const std::function<bool()>& done, int timeoutMs = kHangBoundMs) {
        return ServeEventsUntil(done, timeoutMs);
    }
    // Waits for the command on the emulator while the replies are handed over.
    static bool Heard(radioemu::TRadioEmulator& emu, const std::string& command, int count = 1) {
        return ServeUntil([&] {
            int n = 0;
            for (const std::string& c : emu.Commands()) n += c == command;
            return n >= count;
        });
    }

    void Connect(radioemu::TRadioEmulator& emu, const char* settings) {
        ports.Map(6, emu.DevicePath());
        CONNECTRADIO(1, const_cast<char*>(settings), event.Fd(), const_cast<char*>("COM6"));
        SETRADIODIRECTORY(const_cast<char*>(directory.string().c_str()));
    }

    // The option dialog answers with the display option, the hide box and a closing button
    // ("bnOk", "bnCancel" or "bnClose"); every showing is counted.
    void ScriptOptions(int option, const char* closeWith, bool hide = false) {
        SetShowModalHookForTests([=, this](TForm* form) {
            if (dynamic_cast<radiodriver::TfmOptMsg*>(form) == nullptr && dynamic_cast<radiodriver::TfmAbout*>(form) == nullptr) return UnexpectedForm(form);
            if (auto* options = dynamic_cast<radiodriver::TfmOptMsg*>(form)) {
                ++optionShowings;
                options->rgOption->SetItemIndex(option);
                options->ckbHide->setChecked(hide);
                if (onOptions) onOptions(*options);
                options->findChild<QPushButton*>(closeWith)->click();
                return int(mrNone);
            }
            if (auto* about = dynamic_cast<radiodriver::TfmAbout*>(form)) {
                if (onAbout) onAbout(*about);
                return int(mrOk);
            }
            return int(mrCancel);
        });
    }

    radiodriver::TfmMoreControls* ShowPanel(const radiodriver::TRadioDriverModule& module) {
        SHOWMORECONTROLS(1);
        return radiodriver::MorePanelOf(module, 1);
    }

    // A small picture of the radio in the driver directory.
    void MakePicture(const std::string& name) {
        QImage image(240, 80, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(QString::fromStdString((directory / name).string()), "BMP"));
    }
    static void Picture(QWidget* widget, const std::string& name) {
        std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
        EXPECT_TRUE(widget->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/" + name)));
    }
    std::string Messages() const {
        std::string all;
        for (const std::string& text : messages.Texts()) all += text + "\n";
        return all;
    }

    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
    std::filesystem::path directory;
    int optionShowings = 0;
    std::function<void(radiodriver::TfmOptMsg&)> onOptions;
    std::function<void(radiodriver::TfmAbout&)> onAbout;
};

// The radio driver's own windows as the program reaches them: Merrin connected to the emulated
// FT-2000 over a pseudo-terminal, its more-controls panel from the Radio menu's "More" items (the
// option dialog first, Cancel leaving the panel unshown), the panel's split, lock and VFO buttons
// reaching the radio, and the driver's about box.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "client/radio/Radiodriverwindows.h"
#include "client/radio/tests/radio_window_fixture.h"
#include "platform/sys/Event.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "client/radio/Radiolib.h"
#include "platform/core/tests/HangBound.h"

namespace {

// The module's windows are its own classes: the program finds them by their names.
QWidget* ShownWindow(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

template <class T>
T* Child(QWidget* window, const char* name) {
  return window == nullptr ? nullptr : window->findChild<T*>(name);
}

class RadioDriverFormsTest : public RadioWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RadioWindowTest::SetUp());
    Write("Devices/Devices.dat", "RADIO=FT-2000,Merrin.dll,4800,8,2,NONE,X\n");
    std::filesystem::create_symlink(std::string(TOVRA_TEST_OUTPUT_DIR) + "/../bin/Merrin.so",
                                    Path("Devices/Merrin.so"));
    ASSERT_TRUE(core_->RadioPairStartup->ReadDevicesFile(Path("Devices/Devices.dat")));
  }
  void TearDown() override {
    SetShowModalHookForTests(nullptr);
    RadioWindowTest::TearDown();
  }
  // The option dialog takes the display option and closes with the button; the about box is kept.
  void ScriptDialogs(int option, const char* closeWith) {
    SetShowModalHookForTests([=, this](TForm* form) {
      if (form->objectName() != "fmOptMsg" && form->objectName() != "fmAbout") return UnexpectedForm(form);
      if (form->objectName() == "fmOptMsg") {
        ++optionShowings;
        auto buttons = Child<QGroupBox>(form, "rgOption")->findChildren<QRadioButton*>();
        buttons[option]->click();
        Child<QPushButton>(form, closeWith)->click();
      } else if (form->objectName() == "fmAbout") {
        aboutFile = Child<QLineEdit>(form, "ebDLLFile")->text().toStdString();
        aboutDate = Child<QLineEdit>(form, "ebDLLDate")->text().toStdString();
        std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
        form->grab().save(QString(TOVRA_TEST_OUTPUT_DIR) + "/TfmAbout_program.png");
      }
      return int(mrNone);
    });
  }
  int optionShowings = 0;
  std::string aboutFile, aboutDate;
};

TEST_F(RadioDriverFormsTest, TheRadioMenuShowsThePanelOverTheEmulatedRadio) {
  QAction* more = window->findChild<QAction*>("MoreLeftRadio1");
  ASSERT_NE(more, nullptr);
  messages_.ExpectMessage("Left radio is not connected");
  more->trigger();
  EXPECT_EQ(messages_.LastText(), "Left radio is not connected");

  radioemu::TRadioEmulator emu(radioemu::TProtocol::YaesuText, "FT-2000");
  ASSERT_TRUE(emu.Ok());
  TComPortMap ports;
  ports.Map(6, emu.DevicePath());
  window->StartRadioListener(0);
  ASSERT_TRUE(core_->ConnectRadio(1, "FT-2000", "4800", window->Threads->RadioEvent[0]->Fd(), "COM6", "NRND"));
  EXPECT_TRUE(ServeUntil([&] { return core_->GetRadioFrequency(1) == 14030000; }));

  // Cancel: the panel stays unshown.
  ScriptDialogs(2, "bnCancel");
  more->trigger();
  EXPECT_EQ(optionShowings, 1);
  EXPECT_EQ(ShownWindow("fmMoreControls"), nullptr);

  ScriptDialogs(2, "bnOk");
  more->trigger();
  QWidget* panel = ShownWindow("fmMoreControls");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->windowTitle().toStdString(), "More Controls for FT-2000");
  EXPECT_TRUE(ServeUntil([&] { return Child<QLineEdit>(panel, "ebFreqA")->text() == "14.030.000"; }));

  emu.ClearCommands();
  Child<QPushButton>(panel, "bnSplitA")->click();
  EXPECT_TRUE(emu.WaitForCommand("FR1;", kHangBoundMs));
  EXPECT_TRUE(emu.WaitForCommand("FT0;", kHangBoundMs));
  EXPECT_EQ(Child<QLabel>(panel, "pnSplitA")->text().toStdString(), "Split: On(T)");
  Child<QPushButton>(panel, "bnLockA")->click();
  EXPECT_TRUE(emu.WaitForCommand("LK1;", kHangBoundMs));
  EXPECT_EQ(Child<QLabel>(panel, "pnLockB")->text().toStdString(), "Locked");
  // The first VFO click after the panel was made only arms the buttons.
  Child<QRadioButton>(panel, "rbVFOB")->click();
  Child<QRadioButton>(panel, "rbVFOA")->click();
  Child<QRadioButton>(panel, "rbVFOB")->click();
  EXPECT_TRUE(emu.WaitForCommand("FR3;", kHangBoundMs));
  EXPECT_TRUE(ServeUntil([&] { return emu.State().Locked && emu.State().VfoB; }));
  std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
  panel->grab().save(QString(TOVRA_TEST_OUTPUT_DIR) + "/TfmMoreControls_program.png");

  // The driver's about box names its file, dated from the installation's Devices folder; the
  // installation has no picture of the radio: the box shows without it, and no message comes.
  window->findChild<QAction*>("AboutLeftRadio1")->trigger();
  EXPECT_EQ(aboutFile, "Merrin.dll");
  EXPECT_FALSE(aboutDate.empty());
  EXPECT_NE(aboutDate, "30-Dec-1899 00:00:00");

  core_->DisconnectRadio(1);
  EXPECT_EQ(ShownWindow("fmMoreControls"), nullptr);
}

}  // namespace

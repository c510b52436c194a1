// Pavik's windows over the emulated IC-7300: step buttons of 100 Hz, the empty-presets notice,
// locks the computer cannot set, the VFO swap and split frames, and the about box's bus address.
#include "tools/radioemu/tests/DriverFormsTestSupport.h"

#include "devices/pavik/Pavik.h"

namespace {

class PavikFormsTest : public TDriverFormsTest {
protected:
    const char* settings = "IC-7300,Pavik,9600,8,1,NONE,X,NRND";
};

TEST_F(PavikFormsTest, ThePanelStepsSwapsAndSplits) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Icom, "IC-7300");
    ASSERT_TRUE(emu.Ok());
    Connect(emu, settings);
    READFREQUENCY(1);
    // The driver must hold the radio's frequency before the panel opens, because the step below is
    // checked against it.
    ASSERT_TRUE(ServeUntil([&] { return Frequency() == 14030000; }));
    ScriptOptions(0, "bnOk");
    radiodriver::TfmMoreControls* panel = ShowPanel(pavik::PavikModule());
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_FALSE(panel->bnLockA->isEnabled());
    EXPECT_EQ(panel->bbStepDownA->toolTip().toStdString(), "Down one frequency step");

    // One step is 100 Hz: 14,030,000 - 100 = 14,029,900. The panel's text is checked straight
    // after the click, without waiting for the radio, whose own state is then waited for.
    panel->bbStepDownA->click();
    EXPECT_EQ(panel->ebFreqA->text().toStdString(), "14.029.900");
    EXPECT_TRUE(ServeUntil([&] { return emu.State().FrequencyA == 14029900; }));
    panel->bbPresetsUpA->click();
    EXPECT_EQ(Messages(), "No presets have been defined\n");

    emu.ClearCommands();
    panel->rbVFOB->click();
    // FE FE opens the frame, 94 is the radio's address, E0 the computer's, 07 01 selects VFO B and
    // FD ends the frame. The first click already switches here.
    EXPECT_TRUE(Heard(emu, "FE FE 94 E0 07 01 FD"));
    panel->bnSplitA->click();
    EXPECT_TRUE(Heard(emu, "FE FE 94 E0 0F 01 FD"));
    EXPECT_EQ(panel->pnSplitB->text().toStdString(), "Split: On");
    Picture(panel, "TfmMoreControls_Pavik.png");
}

TEST_F(PavikFormsTest, TheAboutBoxShowsTheBusAddress) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Icom, "IC-7300");
    ASSERT_TRUE(emu.Ok());
    Connect(emu, settings);
    MakePicture("IC7300.bmp");
    bool shown = false;
    // Has to be set before SHOWABOUT, which runs it. The flag proves that it ran; without it, a
    // box that never opened would pass with none of these checks made.
    onAbout = [&](radiodriver::TfmAbout& about) {
        shown = true;
        EXPECT_EQ(about.ebRadioModel->text().toStdString(), "IC-7300");
        EXPECT_EQ(about.ebDLLFile->text().toStdString(), "Pavik.dll");
        EXPECT_EQ(about.ebRigAddr->text().toStdString(), "0x94 (hex)");
        Picture(&about, "TfmAbout_Pavik.png");
    };
    ScriptOptions(0, "bnOk");
    SHOWABOUT();
    EXPECT_TRUE(shown);
}

}  // namespace

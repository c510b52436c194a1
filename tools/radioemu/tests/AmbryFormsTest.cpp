// Ambry's windows over the emulated TS-480: the panel with its one lock for both VFOs, the option
// choice kept while the module is loaded, and the about box.
#include "tools/radioemu/tests/DriverFormsTestSupport.h"

#include "devices/ambry/Ambry.h"

namespace {

class AmbryFormsTest : public TDriverFormsTest {
protected:
    const char* settings = "TS-480,Ambry,9600,8,1,NONE,X,NRND";
};

TEST_F(AmbryFormsTest, ThePanelKeepsTheOptionChoiceAcrossConnects) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Kenwood, "TS-480");
    ASSERT_TRUE(emu.Ok());
    Connect(emu, settings);
    // The keyer speed is the answer to the last start-up query: once the driver has it, no older
    // answer ("LK00;") is left to undo a click.
    ASSERT_TRUE(ServeUntil([] {
        int32_t wpm = 0;
        GETKEYERSPEED(1, &wpm);
        return wpm == 25;
    }));
    ScriptOptions(3, "bnOk", true);
    radiodriver::TfmMoreControls* panel = ShowPanel(ambry::AmbryModule());
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_EQ(panel->windowTitle().toStdString(), "More Controls for TS-480");
    EXPECT_TRUE(panel->pnVFOB->isVisible());

    emu.ClearCommands();
    panel->bnLockB->click();
    EXPECT_TRUE(Heard(emu, "LK10;"));
    EXPECT_EQ(panel->pnLockA->text().toStdString(), "Locked");
    EXPECT_EQ(panel->pnLockB->text().toStdString(), "Locked");
    panel->bnSplitB->click();
    EXPECT_TRUE(Heard(emu, "FR0;"));
    EXPECT_TRUE(Heard(emu, "FT1;"));
    EXPECT_TRUE(ServeUntil([&] { return panel->pnSplitB->text() == "Split: On(T)"; }));
    Picture(panel, "TfmMoreControls_Ambry.png");

    DISCONNECTRADIO(1);
    EXPECT_EQ(radiodriver::MorePanelOf(ambry::AmbryModule(), 1), nullptr);
    Connect(emu, settings);
    panel = ShowPanel(ambry::AmbryModule());
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_EQ(optionShowings, 1);  // the choice outlives the connect while the module stays loaded
}

TEST_F(AmbryFormsTest, TheAboutBox) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Kenwood, "TS-480");
    ASSERT_TRUE(emu.Ok());
    Connect(emu, settings);
    MakePicture("TS480.bmp");
    bool shown = false;
    onAbout = [&](radiodriver::TfmAbout& about) {
        shown = true;
        EXPECT_EQ(about.ebRadioModel->text().toStdString(), "TS-480");
        EXPECT_EQ(about.ebDLLFile->text().toStdString(), "Ambry.dll");
        EXPECT_EQ(about.ebBaudRate->text().toStdString(), "9600");
        EXPECT_EQ(about.ebStop->text().toStdString(), "1");
        EXPECT_EQ(about.ebRigAddr->text().toStdString(), "Unknown");
        EXPECT_EQ(about.cbModes->count(), 8);
        Picture(&about, "TfmAbout_Ambry.png");
    };
    ScriptOptions(0, "bnOk");
    SHOWABOUT();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Messages(), "");
}

}  // namespace

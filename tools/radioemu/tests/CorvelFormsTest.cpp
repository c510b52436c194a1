// Corvel's windows over the emulated FT-900: a panel shown however its option dialog closes, VFO
// buttons that switch at once, a lock per VFO, one split, and the about box's seven test modes.
#include "tools/radioemu/tests/DriverFormsTestSupport.h"

#include "devices/corvel/Corvel.h"

namespace {

class CorvelFormsTest : public TDriverFormsTest {};

TEST_F(CorvelFormsTest, ThePanelSwitchesVfosAtOnce) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::YaesuBinary, "FT-900");
    ASSERT_TRUE(emu.Ok());
    Connect(emu, "FT-900,Corvel,4800,8,2,NONE,X,NRND");
    ASSERT_TRUE(ServeUntil([&] { return Frequency() == 14030000; }));
    // Must precede ShowPanel: the hook installed here answers the option dialog with option 2 and
    // clicks bnClose, and the panel is still expected to be visible.
    ScriptOptions(2, "bnClose");
    radiodriver::TfmMoreControls* panel = ShowPanel(corvel::CorvelModule());
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_EQ(panel->findChild<QPushButton*>("bnOk"), nullptr);

    // Heard counts matches in the whole command record, so the record is emptied first; otherwise
    // a command sent while connecting could satisfy a check below.
    emu.ClearCommands();
    panel->rbVFOB->click();
    EXPECT_TRUE(Heard(emu, "00 00 00 01 05"));
    panel->bnLockB->click();
    EXPECT_TRUE(Heard(emu, "00 00 00 00 04"));
    // Locking B must leave A's label alone, since each VFO keeps its own lock.
    EXPECT_EQ(panel->pnLockB->text().toStdString(), "Locked");
    EXPECT_EQ(panel->pnLockA->text().toStdString(), "Unlocked");
    panel->bnSplitA->click();
    EXPECT_TRUE(Heard(emu, "00 00 00 01 01"));
    // One click on A's button turns both labels on, because the two VFOs share a single split.
    EXPECT_EQ(panel->pnSplitA->text().toStdString(), "Split: On");
    EXPECT_EQ(panel->pnSplitB->text().toStdString(), "Split: On");
    Picture(panel, "TfmMoreControls_Corvel.png");
}

TEST_F(CorvelFormsTest, TheAboutBoxListsSevenModesAndStaysSilentWithoutPicture) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::YaesuBinary, "FT-900");
    ASSERT_TRUE(emu.Ok());
    Connect(emu, "FT-900,Corvel,4800,8,2,NONE,X,NRND");
    bool shown = false;
    onAbout = [&](radiodriver::TfmAbout& about) {
        // Set before the checks, since a failing ASSERT leaves only this lambda and the test body
        // carries on.
        shown = true;
        EXPECT_EQ(about.ebDLLFile->text().toStdString(), "Corvel.dll");
        EXPECT_EQ(about.ebRigAddr, nullptr);
        // Fatal so that itemText is not asked for entries 4 and 6 of a shorter list; the blank
        // last entry counts towards the seven.
        ASSERT_EQ(about.cbModes->count(), 7);
        EXPECT_EQ(about.cbModes->itemText(4).toStdString(), "FM");
        EXPECT_EQ(about.cbModes->itemText(6).toStdString(), "");
        // No MakePicture call was made, so the picture area collapses to zero height, and the
        // missing picture must raise no message box either.
        EXPECT_EQ(about.sbAboutRadio->height(), 0);
        Picture(&about, "TfmAbout_Corvel.png");
    };
    ScriptOptions(0, "bnClose");
    SHOWABOUT();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Messages(), "");
}

}  // namespace

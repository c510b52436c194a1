// Merrin's windows over the emulated FT-2000: the option dialog before the panel, the panel's split,
// lock and VFO buttons reaching the radio, the four layouts, and the about box.
#include "tools/radioemu/tests/DriverFormsTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>

#include "devices/merrin/Merrin.h"

namespace {

using radiodriver::TfmMoreControls;

class MerrinFormsTest : public TDriverFormsTest {
protected:
    const radiodriver::TRadioDriverModule& Module() { return merrin::MerrinModule(); }
    merrin::TYaesuRadio2K9K& Radio() { return static_cast<merrin::TYaesuRadio2K9K&>(*merrin::MerrinModule().Radio(1)); }

    // Connects and serves the main loop until the driver has taken the radio's answers to every
    // start-up query, which a click must not race: an old "FR0;" or "LK0;" handed over after it
    // undoes what the click showed. The radio's XIT is on, and the driver learns that only from
    // the answer to its last query ("XT;").
    bool ConnectAndTakeStartUp(radioemu::TRadioEmulator& emu) {
        radioemu::TRadioState state = emu.State();
        state.XitOn = true;
        emu.SetState(state);
        Connect(emu, "FT-2000,Merrin,4800,8,2,NONE,X,NRND");
        return ServeUntil([] { return Clarifier().XitOn == 1; });
    }
};

TEST_F(MerrinFormsTest, ThePanelsButtonsReachTheRadio) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::YaesuText, "FT-2000");
    ASSERT_TRUE(emu.Ok());
    ASSERT_TRUE(ConnectAndTakeStartUp(emu));

    ScriptOptions(0, "bnOk");
    TfmMoreControls* panel = ShowPanel(Module());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(optionShowings, 1);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(Radio().panelShown);
    EXPECT_EQ(panel->windowTitle().toStdString(), "More Controls for FT-2000");
    EXPECT_EQ(panel->ebFreqA->text().toStdString(), "14.030.000");
    EXPECT_EQ(panel->lbModesA->count(), 12);
    SHOWMORECONTROLS(1);  // already shown: nothing, no second dialog
    EXPECT_EQ(optionShowings, 1);

    emu.ClearCommands();
    panel->bnSplitA->click();
    EXPECT_TRUE(Heard(emu, "FR1;"));
    EXPECT_TRUE(Heard(emu, "FT0;"));
    EXPECT_EQ(panel->pnSplitA->text().toStdString(), "Split: On(T)");
    EXPECT_EQ(panel->pnSplitB->text().toStdString(), "Split: On(R)");
    EXPECT_TRUE(emu.State().VfoB);

    panel->bnLockA->click();
    EXPECT_TRUE(Heard(emu, "LK1;"));
    EXPECT_EQ(panel->pnLockA->text().toStdString(), "Locked");
    EXPECT_EQ(panel->pnLockB->text().toStdString(), "Locked");
    EXPECT_TRUE(ServeUntil([&] { return emu.State().Locked; }));

    emu.ClearCommands();
    panel->bnSplitA->click();  // split off again: receive and transmit on VFO A
    EXPECT_EQ(panel->pnSplitA->text().toStdString(), "Split: Off(TR)");
    EXPECT_TRUE(Heard(emu, "FR0;"));
    // The radio's reports of the first split may still come in before those of this one; the driver
    // reads VFO A back once the radio reports receiving on it, and the panel then shows the split off.
    EXPECT_TRUE(Heard(emu, "FA;"));
    EXPECT_EQ(panel->pnSplitA->text().toStdString(), "Split: Off(TR)");
    EXPECT_TRUE(panel->rbVFOA->isChecked());

    // The first VFO click after the panel was made only arms the buttons; the next one switches.
    emu.ClearCommands();
    panel->rbVFOB->click();
    EXPECT_TRUE(Radio().vfoASelected);
    panel->rbVFOA->click();
    panel->rbVFOB->click();
    EXPECT_TRUE(Heard(emu, "FR3;"));
    EXPECT_FALSE(Radio().vfoASelected);
    Picture(panel, "TfmMoreControls_Merrin.png");

    panel->close();
    EXPECT_FALSE(Radio().panelShown);
    DISCONNECTRADIO(1);
    EXPECT_EQ(radiodriver::MorePanelOf(Module(), 1), nullptr);
}

TEST_F(MerrinFormsTest, CancelLeavesThePanelUnshownAndTheHideChoiceEndsAtTheNextConnect) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::YaesuText, "FT-2000");
    ASSERT_TRUE(emu.Ok());
    Connect(emu, "FT-2000,Merrin,4800,8,2,NONE,X,NRND");
    onOptions = [](radiodriver::TfmOptMsg& options) {
        for (const char* khz : {"7040", "14048", "7040"}) {
            options.ebPreset->setText(khz);
            options.bbAddPresetClick();
        }
    };
    ScriptOptions(3, "bnCancel");
    TfmMoreControls* panel = ShowPanel(Module());
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(Radio().panelShown);
    // The dialog's values are kept all the same.
    EXPECT_EQ(panel->displayOption, 3);
    ASSERT_EQ(panel->presets.Count(), 2);
    EXPECT_EQ(panel->presets.At(0), "14048");
    EXPECT_EQ(panel->presets.At(1), "7040");

    onOptions = nullptr;
    ScriptOptions(2, "bnOk", true);
    panel = ShowPanel(Module());
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->lbFreqA->count(), 2);
    panel->close();
    SHOWMORECONTROLS(1);
    EXPECT_EQ(optionShowings, 2);  // remembered: shown at once
    EXPECT_TRUE(panel->isVisible());
    panel->close();
    CONNECTRADIO(1, const_cast<char*>("FT-2000,Merrin,4800,8,2,NONE,X,NRND"), event.Fd(), const_cast<char*>("COM6"));
    SHOWMORECONTROLS(1);
    EXPECT_EQ(optionShowings, 3);  // a connect forgets the choice
}

TEST_F(MerrinFormsTest, MemoriesAndPresetsGoBetweenTheVfosAndTheirLists) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::YaesuText, "FT-2000");
    ASSERT_TRUE(emu.Ok());
    ASSERT_TRUE(ConnectAndTakeStartUp(emu));
    STOREVFOMEMORY(1, const_cast<char*>("USB,14250"));
    STOREVFOMEMORY(1, const_cast<char*>("CW,7005"));
    const std::string presetsFile = (directory / "presets.txt").string();
    onOptions = [&](radiodriver::TfmOptMsg& options) {
        options.PickFile = [&](bool, const std::string& start) {
            EXPECT_EQ(start, directory.string());
            return presetsFile;
        };
        for (const char* khz : {"7040", "21020"}) {
            options.ebPreset->setText(khz);
            options.bbAddPresetClick();
        }
        options.bnSaveClick();
        options.Button1Click();
        EXPECT_EQ(options.lbPresets->count(), 0);
        options.bnLoadClick();
    };
    ScriptOptions(0, "bnOk");
    radiodriver::TfmMoreControls* panel = ShowPanel(Module());
    ASSERT_TRUE(panel && panel->isVisible());
    ASSERT_EQ(panel->lbFreqA->count(), 2);
    EXPECT_EQ(panel->lbFreqA->item(0)->text().toStdString(), "21020");

    // Up from the first preset wraps to the last and tunes VFO A to it.
    emu.ClearCommands();
    panel->bbPresetsUpA->click();
    EXPECT_EQ(panel->ebFreqA->text().toStdString(), "7.040.000");
    EXPECT_TRUE(Heard(emu, "FA07040000;"));

    // The memory list: no row chosen asks for one; a chosen row tunes VFO A to it.
    int selections = 0;
    SetShowModalHookForTests([&](TForm* form) {
        auto* dialog = dynamic_cast<radiodriver::TfmMemorySelection*>(form);
        if (dialog == nullptr) return UnexpectedForm(form);
        ++selections;
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Memory to VFOA");
        EXPECT_EQ(dialog->lvMemory->topLevelItemCount(), 2);
        dialog->lvMemory->clearSelection();
        dialog->bbApplyMA->click();
        EXPECT_EQ(messages.LastText(), "Please select a memory item");
        dialog->lvMemory->setCurrentItem(dialog->lvMemory->topLevelItem(1));
        dialog->bbApplyMA->click();
        return int(mrNone);
    });
    emu.ClearCommands();
    panel->bbCopyMA->click();
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(Radio().panelFrequency[0], 14250000);
    EXPECT_TRUE(Heard(emu, "FA14250000;"));

    // Storing VFO A takes the selected mode's first four letters and the whole kilohertz.
    panel->lbModesA->setCurrentRow(1);
    panel->bbCopyAM->click();
    int32_t count = 0;
    GETNUMVFOMEMORIES(1, &count);
    EXPECT_EQ(count, 3);
}

TEST_F(MerrinFormsTest, TheFourLayouts) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::YaesuText, "FT-2000");
    ASSERT_TRUE(emu.Ok());
    Connect(emu, "FT-2000,Merrin,4800,8,2,NONE,X,NRND");
    for (int option = 0; option < 4; ++option) {
        ScriptOptions(option, "bnOk");
        TfmMoreControls* panel = ShowPanel(Module());
        ASSERT_TRUE(panel && panel->isVisible());
        const QRect a = panel->pnVFOA->geometry(), b = panel->pnVFOB->geometry();
        const QRect filter = panel->rgFilterSelection->geometry();
        SCOPED_TRACE(option);
        EXPECT_EQ(filter.height() == 0 || filter.width() == 0, true);  // the group stays hidden here
        switch (option) {
        case 0:
            EXPECT_TRUE(panel->pnVFOA->isVisible());
            EXPECT_FALSE(panel->pnVFOB->isVisible());
            EXPECT_EQ(panel->width(), a.width() + 6);
            EXPECT_EQ(panel->height(), filter.top() + filter.height() + 4);
            break;
        case 1:
            EXPECT_FALSE(panel->pnVFOA->isVisible());
            EXPECT_TRUE(panel->pnVFOB->isVisible());
            EXPECT_EQ(b.topLeft(), a.topLeft());
            EXPECT_EQ(panel->width(), b.width() + 6);
            break;
        case 2:
            EXPECT_TRUE(panel->pnVFOA->isVisible() && panel->pnVFOB->isVisible());
            EXPECT_EQ(b.left(), a.left() + a.width());  // directly right of VFO A without the filter group
            EXPECT_EQ(b.top(), a.top());
            EXPECT_EQ(panel->width(), b.left() + b.width() + 6);
            EXPECT_EQ(panel->height(), a.top() + a.height() + 4);
            break;
        case 3:
            EXPECT_TRUE(panel->pnVFOA->isVisible() && panel->pnVFOB->isVisible());
            EXPECT_EQ(b.left(), a.left());
            EXPECT_EQ(b.top(), filter.top() + filter.height() + 4);
            EXPECT_EQ(panel->height(), b.top() + b.height() + 4);
            break;
        }
        Picture(panel, "TfmMoreControls_layout" + std::to_string(option) + ".png");
        panel->close();
    }
    // With the filter group shown, the horizontal layout puts it between the VFOs.
    TfmMoreControls* panel = radiodriver::MorePanelOf(Module(), 1);
    panel->rgFilterSelection->show();
    panel->displayOption = 2;
    panel->ArrangeLayout();
    EXPECT_EQ(panel->rgFilterSelection->width(), 100);
    EXPECT_EQ(panel->pnVFOB->x(), panel->pnVFOA->x() + panel->pnVFOA->width() + 100);
    panel->displayOption = 0;
    panel->ArrangeLayout();
    EXPECT_EQ(panel->rgFilterSelection->height(), 40);
    EXPECT_EQ(panel->rgFilterSelection->width(), panel->pnVFOA->width() - 2);
}

TEST_F(MerrinFormsTest, TheAboutBox) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::YaesuText, "FT-2000");
    ASSERT_TRUE(emu.Ok());
    SHOWABOUT();  // no side connected: nothing
    Connect(emu, "FT-2000,Merrin,4800,8,2,NONE,X,NRND");
    MakePicture("FT-2000.bmp");
    bool shown = false;
    onAbout = [&](radiodriver::TfmAbout& about) {
        shown = true;
        EXPECT_EQ(about.windowTitle().toStdString(), "About the Radio");
        EXPECT_EQ(about.ebRadioModel->text().toStdString(), "FT-2000");
        EXPECT_EQ(about.ebDLLFile->text().toStdString(), "Merrin.dll");
        EXPECT_EQ(about.ebDLLVersion->text().toStdString(), "1.0");
        EXPECT_EQ(about.ebBaudRate->text().toStdString(), "4800");
        EXPECT_EQ(about.ebData->text().toStdString(), "8");
        EXPECT_EQ(about.ebStop->text().toStdString(), "2");
        EXPECT_EQ(about.ebParity->text().toStdString(), "NONE");
        EXPECT_EQ(about.ebRigAddr->text().toStdString(), "Unknown");
        EXPECT_EQ(about.ebManual->text().toStdString(), "FT-2000.pdf");
        EXPECT_EQ(about.cbModes->count(), 12);
        EXPECT_EQ(about.sbAboutRadio->width(), 244);
        EXPECT_EQ(about.sbAboutRadio->x(), (557 - 240) / 2);
        EXPECT_EQ(about.height(), about.sbAboutRadio->y() + about.sbAboutRadio->height() + 20);
        Picture(&about, "TfmAbout_Merrin.png");
        emu.ClearCommands();
        about.cbModes->setCurrentIndex(1);
        about.bnTestModesClick();
    };
    ScriptOptions(0, "bnOk");
    SHOWABOUT();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Heard(emu, "MD02;") || !emu.Commands().empty());
    EXPECT_EQ(Messages(), "");

    // Without its picture the box still shows, the picture's place empty, and no message.
    std::filesystem::remove(directory / "FT-2000.bmp");
    shown = false;
    onAbout = [&](radiodriver::TfmAbout& about) {
        shown = true;
        EXPECT_EQ(about.sbAboutRadio->height(), 0);
        EXPECT_EQ(about.ebManual->text().toStdString(), "FT-2000.pdf");
    };
    ScriptOptions(0, "bnOk");
    SHOWABOUT();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Messages(), "");
}

}  // namespace

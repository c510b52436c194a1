// Brantor's dialogs as the running module shows them, over the emulated K3: Configure with the voice
// recorder, the quick-memory keypad, the SWR readout, the knob accessory's dialog, the antenna
// controller's squares, the macro manager and the about box; pictures into the tests folder.
#include "tools/radioemu/tests/DriverFormsTestSupport.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableWidget>
#include <fstream>
#include <sstream>

#include "devices/brantor/Brantor.h"
#include "devices/brantor/Dialogs.h"
#include "devices/brantor/panels/AntControllerConfig.h"
#include "devices/brantor/panels/MacMgr.h"
#include "devices/brantor/panels/MoreK3.h"
#include "devices/brantor/panels/MoreK3Logic.h"
#include "devices/brantor/panels/NumPad.h"
#include "devices/brantor/panels/PigConfig.h"
#include "devices/brantor/panels/SetTabs.h"
#include "devices/brantor/panels/SwrReadout.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "serialframe/driver/Driverdialogs.h"
#include "platform/core/tests/HangBound.h"

namespace {

using brantor::TElecraftRadio;

// Each test connects radio 1 to an emulator on this fixture, arms a script for the next modal
// window, then calls the module's exported entry point. The script runs inside that call, so the
// values it captures by reference are ready to check when the call returns.
class BrantorDialogsTest : public TDriverFormsTest {
protected:
    void SetUp() override {
        TDriverFormsTest::SetUp();
        brantor::BrantorModule();  // the module's windows installed
    }
    // An ASSERT that fails in here ends only this helper; the calling test carries on. The wait
    // for "MN255;" keeps the test from clearing or counting commands while those sent on
    // connecting are still arriving.
    void ConnectK3(radioemu::TRadioEmulator& emu) {
        ASSERT_TRUE(emu.Ok());
        Connect(emu, "K3,Brantor.dll,38400,8,1,NONE,0,NRND");
        ASSERT_TRUE(emu.WaitForCommand("MN255;", kHangBoundMs));
    }
    // The radio is looked up on every call and the pointer is dereferenced unchecked, so call this
    // only after ConnectK3.
    TElecraftRadio& Radio() { return *brantor::ElecraftRadio(1); }
    // A file that does not exist reads as an empty string, the same as an empty file, so a
    // comparison with "" does not prove that the file is there.
    std::string File(const std::string& name) {
        std::ifstream in(directory / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Each modal window of the given class is handed to the script, which answers its result.
    template <class Form>
    void Script(std::function<int(Form&)> script) {
        // The hook keeps its own copy of the script, but whatever the script captured by reference
        // must outlive the hook. A new call replaces the previous script, and a window of another
        // class goes to UnexpectedForm.
        SetShowModalHookForTests([script](TForm* form) {
            auto* f = dynamic_cast<Form*>(form);
            return f ? script(*f) : UnexpectedForm(form);
        });
    }
    // Both events go straight to the widget through sendEvent, so no keyboard focus is needed and
    // the handlers have run before this returns. sendEvent takes no ownership, which is why the
    // events can live on the stack.
    static void Release(QWidget* w, Qt::KeyboardModifiers modifiers) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, modifiers);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, modifiers);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
    // Only the button press is sent, with no release, so this works on widgets that act on the
    // press itself. The point is 5,5 inside the widget, mapped to the screen for the global
    // position.
    static void Press(QWidget* w) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
};

// Configure shows what the restart file holds and stores what the operator applied; a hold time of
// 300 ms, which the list lacks, stays as it was.
TEST_F(BrantorDialogsTest, ConfigureRoundTripKeepsAHoldTimeTheListLacks) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ConnectK3(emu);
    // The value has to reach the restart file before the dialog opens, because the dialog fills
    // itself from there. With no entry for 300 the group shows index -1, and Apply must then leave
    // 300 alone instead of storing a missing choice.
    Radio().HoldTimeMs = 300;
    Radio().WriteRestartFile();
    // If no Configure window came up, none of the expectations in the script would run and they
    // could not fail; this flag turns that case into a failure.
    bool shown = false;
    Script<brantor::TfmSetTabs>([&](brantor::TfmSetTabs& f) {
        shown = true;
        EXPECT_EQ(f.windowTitle().toStdString(), "Configure");
        EXPECT_EQ(f.rgHoldTime->ItemIndex(), -1);
        EXPECT_EQ(f.rgRitIncrement->ItemText(f.rgRitIncrement->ItemIndex()), "50");
        EXPECT_EQ(f.cbPage->currentText().toStdString(), "5 KHz");
        EXPECT_EQ(f.cklbTabs->count(), 10);
        f.rgRitIncrement->Button(6)->click();  // 100
        f.cbPage->setCurrentIndex(f.cbPage->findText("Next Band"));
        f.cbWatts->setCurrentIndex(f.cbWatts->findText("50"));
        f.ckbEnablePrefPower->setChecked(true);
        // The row is the antenna and the column the mode: cell (1, 4) is stored as PREFPWR=1,CW,75
        // and cell (2, 1) as PREFPWR=2,LSB,0. The spaces around 75 must be dropped on the way.
        f.sgPrefPower->item(1, 4)->setText(" 75 ");  // antenna 1, CW
        f.sgPrefPower->item(2, 1)->setText("   ");   // blanks are 0 watts
        // Row 3 is stored as QMEM=3,Run,14025,14030,USB,1. The script does not touch the last
        // field, the antenna, so its 1 is what the row already held.
        f.QMemRows[3].Label->setText("Run");
        f.QMemRows[3].FreqA->setText("14025");
        f.QMemRows[3].FreqB->setText("14030");
        f.QMemRows[3].Mode->setCurrentIndex(f.QMemRows[3].Mode->findText("USB"));
        // An unticked line is still written to the file, with -1 as its last field.
        f.cklbTabs->item(0)->setCheckState(Qt::Unchecked);
        // The array counts from 0 and the file from 1, so index 1 is stored as VOICEMSG2_ID.
        f.cbVoiceMsg[1]->setCurrentIndex(f.cbVoiceMsg[1]->findText("SendTU"));
        Picture(&f, "TfmSetTabs.png");
        f.bnApply->click();
        return int(mrNone);
    });
    SHOWCONFIG();
    ASSERT_TRUE(shown);
    EXPECT_EQ(Radio().HoldTimeMs, 300);
    EXPECT_EQ(Radio().RitIncrementHz, 100);
    EXPECT_EQ(Radio().PageStep, "Next Band");
    EXPECT_EQ(Radio().TuneWatts, 50);
    EXPECT_TRUE(Radio().PrefPowerEnabled);
    const std::string file = File("K3_Restart.rst");
    // The newline closing each text makes the value match to its end; without it HOLD=300 would
    // also be found in HOLD=3000.
    for (const char* stored : {"HOLD=300\n", "RIT_INC_HZ=100\n", "TUNE_WATTS=50\n", "QMEM=3,Run,14025,14030,USB,1\n",
                               "PREFPWR=1,CW,75\n", "PREFPWR=2,LSB,0\n", "VOICEMSG2_ID=SendTU\n",
                               "TAB=ebK3AFGain,Main AF Gain,-1\n"})
        EXPECT_NE(file.find(stored), std::string::npos) << stored << file;

    // Cancel stores nothing.
    Script<brantor::TfmSetTabs>([](brantor::TfmSetTabs& f) {
        // Button 0 is another choice than the 100 applied above with button 6, so a Cancel that
        // stored it would show in RitIncrementHz.
        f.rgRitIncrement->Button(0)->click();
        f.bnCancel->click();
        return int(mrNone);
    });
    SHOWCONFIG();
    EXPECT_EQ(Radio().RitIncrementHz, 100);
}

// Record, play and stop drive the radio's recorder keys; Stop clears both marks, so Play works again;
// a radio whose display says "NO DVR" records nothing.
TEST_F(BrantorDialogsTest, ConfigureVoiceRecorderKeys) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ConnectK3(emu);
    // This is set before the dialog opens because the dialog shows it as "HAS DVR" or "NO DVR" and
    // enables the recorder keys by it.
    Radio().VoiceKeyerPresent = true;
    // The phonetics are one string separated by commas, which the dialog splits into one list line
    // per word, three here.
    Radio().SetCurrentCounty("NCC", "New Castle", "November,Charlie,Charlie");
    Script<brantor::TfmSetTabs>([&](brantor::TfmSetTabs& f) {
        EXPECT_EQ(f.ebVoiceMsgStatus->text().toStdString(), "HAS DVR");
        EXPECT_EQ(f.pnCountyName->text().toStdString(), "New Castle");
        EXPECT_EQ(f.lbPhonetics->count(), 3);
        // The counts of 2 further down depend on this: the first sending of each switch belongs to
        // Record and the second to Stop.
        emu.ClearCommands();
        Radio().VfoBDisplayText = "";
        Radio().VoxB = true;  // VOX is off while recording and back on after it
        // Index 1 is message 2: SWH09 turns VOX off, SWT37 starts the recorder and SWT31 is the M2
        // key. While it records, only its own Stop key is enabled and no Play key is.
        f.bbRecord[1]->click();
        EXPECT_TRUE(Heard(emu, "SWH09;"));
        EXPECT_TRUE(Heard(emu, "SWT37;"));
        EXPECT_TRUE(Heard(emu, "SWT31;"));
        EXPECT_TRUE(f.Recording);
        EXPECT_EQ(f.ebVoiceMsgStatus->text().toStdString(), "Rec M2");
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(f.bbStop[i]->isEnabled(), i == 1) << i;
            EXPECT_FALSE(f.bbPlay[i]->isEnabled()) << i;
        }
        f.bbStop[1]->click();
        // SWT37 and SWH09 are toggles, so stopping sends the same two commands again; a second
        // occurrence is the only sign that recording ended and VOX came back.
        EXPECT_TRUE(Heard(emu, "SWT37;", 2));
        EXPECT_TRUE(Heard(emu, "SWH09;", 2));
        EXPECT_FALSE(f.Recording);
        EXPECT_TRUE(f.bbPlay[0]->isEnabled());
        // Play sends just the message's own key, SWT21 for message 1. Playing stays set until Stop
        // clears it.
        f.bbPlay[0]->click();
        EXPECT_TRUE(Heard(emu, "SWT21;"));
        EXPECT_TRUE(f.Playing);
        EXPECT_EQ(f.ebVoiceMsgStatus->text().toStdString(), "Play M1");
        f.bbStop[0]->click();
        EXPECT_FALSE(f.Playing);
        f.bbPlay[3]->click();  // refused no longer after a Stop
        EXPECT_TRUE(Heard(emu, "SWT39;"));
        f.bbStop[3]->click();

        // The text is put in directly, as if the radio had answered the record key with it. The
        // dialog must then take back the recording state, so the other record keys stay enabled.
        Radio().VfoBDisplayText = "NO DVR";
        f.bbRecord[1]->click();
        EXPECT_FALSE(f.Recording);
        EXPECT_EQ(f.ebVoiceMsgStatus->text().toStdString(), "NO DVR");
        EXPECT_TRUE(f.bbRecord[2]->isEnabled());
        f.bnCancel->click();
        return int(mrNone);
    });
    SHOWCONFIG();
    // Without the recorder option its twelve keys are off.
    Radio().VoiceKeyerPresent = false;
    Script<brantor::TfmSetTabs>([&](brantor::TfmSetTabs& f) {
        EXPECT_EQ(f.ebVoiceMsgStatus->text().toStdString(), "NO DVR");
        EXPECT_FALSE(f.bbRecord[0]->isEnabled());
        // No button was clicked to close the dialog, so the script answers mrCancel itself.
        return int(mrCancel);
    });
    SHOWCONFIG();
}

// The line is taken out first and then put in at the target index: moving 0 to 2 in ABC leaves BC
// and gives BCA, and 2 to 0 gives CAB. A target of 3 is past the last line and changes nothing.
TEST_F(BrantorDialogsTest, TabStopLinesMoveOntoTheLineDroppedOn) {
    struct TCase {
        int From, To;
        const char* Lines;
    } cases[] = {{0, 2, "BCA"}, {2, 0, "CAB"}, {1, 1, "ABC"}, {0, 3, "ABC"}};
    for (const TCase& c : cases) {
        brantor::TTabStopListBox list(nullptr);
        for (const char* line : {"A", "B", "C"}) {
            auto* item = new QListWidgetItem(line, &list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Only A is ticked, so the last check shows that the tick travels with its line and
            // does not stay at the old position.
            item->setCheckState(std::string(line) == "A" ? Qt::Checked : Qt::Unchecked);
        }
        list.MoveLine(c.From, c.To);
        std::string lines;
        for (int i = 0; i < list.count(); ++i) lines += list.item(i)->text().toStdString();
        EXPECT_EQ(lines, c.Lines) << c.From << "->" << c.To;
        EXPECT_EQ(list.findItems("A", Qt::MatchExactly)[0]->checkState(), Qt::Checked);
    }
}

// Keys show for memories with both frequencies; a press recalls its key and closes the keypad.
TEST_F(BrantorDialogsTest, KeypadShowsFilledMemoriesAndRecallsAPressedKey) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ConnectK3(emu);
    brantor::TQuickMemoryList& memories = Radio().QuickMemories;
    // The keypad has ten keys, so the list gets ten memories, each keyed by its own index as text.
    memories.assign(10, brantor::TQuickMemory());
    for (size_t i = 0; i < memories.size(); ++i) memories[i].Key = std::to_string(i);
    memories[0].VfoAKhz = memories[0].VfoBKhz = 7025;
    // The fields are key, label, VFO A, VFO B, mode and antenna; the key's hint, "Run 14025 14030
    // USB Ant 2", is built from the last five.
    memories[3] = brantor::TQuickMemory::FromControls({"3", "Run", "14025", "14030", "USB", "2"});
    memories[5].VfoAKhz = 21025;  // VFO B empty: hidden
    std::vector<int> shown;
    std::string hint;
    // The keypad's state is copied out while the script runs, because the keypad is gone once the
    // panel's key has been handled.
    QPoint padTop;
    brantor::TfmMoreK3 panel(Radio());
    // A position away from the origin tells a keypad placed over the panel from one left at 0,0.
    panel.move(100, 50);
    Script<brantor::TfmNumPad>([&](brantor::TfmNumPad& pad) {
        for (int d = 0; d < 10; ++d)
            if (pad.Keys[d]->isVisible()) shown.push_back(d);
        hint = pad.pbNum03->toolTip().toStdString();
        padTop = pad.pos();
        Picture(&pad, "TfmNumPad.png");
        Press(pad.pbNum03);
        return int(mrNone);
    });
    // The panel's M>V key opens the keypad centred over the panel.
    const int key = brantor::k3panel::K3ButtonIndex("pbMemToVfo");
    // A negative index means the name was not found; the test stops here, before passing it on as
    // a button number.
    ASSERT_GE(key, 0);
    panel.ButtonPress(key, brantor::k3panel::TMouseButton::Left);
    panel.ButtonRelease(key, brantor::k3panel::TMouseButton::Left);
    // 201 is the keypad's width. It is centred only sideways, its top level with the panel's: over
    // a panel 401 wide it would start 100 to the right.
    EXPECT_EQ(padTop, panel.pos() + QPoint((panel.width() - 201) / 2, 0));
    EXPECT_EQ(shown, (std::vector<int>{0, 3}));
    EXPECT_EQ(hint, "Run 14025 14030 USB Ant 2");
    // The memory holds kHz and the command takes Hz in eleven digits, so 14030 becomes
    // 00014030000.
    EXPECT_TRUE(Heard(emu, "FB00014030000;"));
    EXPECT_TRUE(Heard(emu, "FA00014025000;"));
}

// After a timed check the readout shows the SWR; Escape closes it, Shift+Escape also taps the tune key.
TEST_F(BrantorDialogsTest, SwrReadoutShiftEscapeTunes) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ConnectK3(emu);
    for (const bool shift : {false, true}) {
        std::string label;
        Script<brantor::TfmSWR>([&](brantor::TfmSWR& f) {
            label = f.lblSWR->text().toStdString();
            if (shift) Picture(&f, "TfmSWR.png");
            Release(&f, shift ? Qt::ShiftModifier : Qt::NoModifier);
            return int(mrNone);
        });
        emu.ClearCommands();
        TURNONSWRTUNING(1);
        // The display replies are fed by hand: first the tune text, then the reading, each padded
        // to eight characters. The readout opens and is answered before the label is checked, and
        // it drops the padding: "1.5-1   " becomes "SWR=1.5-1".
        Feed(Radio(), std::string("DS") + " TUNE   " + "\x80\x90;");
        Feed(Radio(), std::string("DS") + "1.5-1   " + "\x80\x80;");
        EXPECT_EQ(label, "SWR=1.5-1");
        // The tune switch is a toggle, so it is expected twice, once to start the carrier and once
        // to end it.
        EXPECT_TRUE(Heard(emu, "SWH16;", 2));
        // Waiting for the tap before the commands are copied keeps the count below from being
        // taken too early.
        if (shift) EXPECT_TRUE(Heard(emu, "SWT19;"));
        const auto commands = emu.Commands();
        EXPECT_EQ(std::count(commands.begin(), commands.end(), "SWT19;"), shift ? 1 : 0) << shift;
    }
}

// The knob dialog reads the accessory, tests one button (leaving its configuration mode), refuses to
// program while running, and programs every text once configuring again; the texts are kept.
TEST_F(BrantorDialogsTest, KnobDialogGetTestAndApplyOnTheEmulator) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    radioemu::TRadioState state;
    // The emulated accessory gets this text before the radio connects; Get must later bring it
    // back in the second field, as index 1.
    state.KnobButtons[1] = "SWT11;";
    emu.SetState(state);
    ConnectK3(emu);
    bool shown = false;
    Script<brantor::TfmPigConfig>([&](brantor::TfmPigConfig& f) {
        shown = true;
        // The dialog's own pauses are replaced. Those of two seconds or more serve the emulator
        // until the terminal is back at 38400 baud, and shorter ones return without waiting, so
        // the test does not spend the real delays.
        f.Wait = [&](int ms) {
            if (ms >= 2000) ServeUntil([&] { return Radio().Terminal().BaudText() == "38400"; }, kHangBoundMs);
            else ServeUntil([] { return false; }, 0);
        };
        EXPECT_EQ(f.windowTitle().toStdString(), "Configuring the Pig Knob");
        EXPECT_EQ(f.ebRadioStatus->text().toStdString(), "Connected");
        EXPECT_EQ(f.ebStatus->text().toStdString(), "Configuring");
        f.bnGetBtnData->click();
        EXPECT_EQ(f.ebBaud->text().toStdString(), "38400");
        EXPECT_EQ(f.ebCurButton[1]->text().toStdString(), "SWT11;");
        EXPECT_EQ(messages.LastText(), "Some data is incomplete - retry to correct");  // seven buttons empty

        f.ebNewButton[2]->setText("FA00014025000;");
        // Testing a button programs it first and then sends "q" to leave configuration mode, which
        // is why the status turns to "Running" and the next two operations are refused.
        f.bnTestBtn[2]->click();
        EXPECT_TRUE(ServeUntil([&] { return emu.State().KnobButtons[2] == "FA00014025000;"; }));
        EXPECT_TRUE(emu.WaitForCommand("q", kHangBoundMs));
        EXPECT_EQ(f.ebStatus->text().toStdString(), "Running");
        EXPECT_EQ(messages.LastText(), "Exiting config mode. After test use Configure button to return");

        // The list is emptied so that it can be compared whole: exactly one refusal from Apply and
        // one from the knob test.
        messages.Clear();
        f.bnApplyAll->click();
        f.bnTestKnob[0]->click();
        EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Pig knob must be in Configuring mode to update device",
                                                               "Pig knob must be in configuring mode to test"}));

        f.bnConfigure->click();
        EXPECT_EQ(f.ebStatus->text().toStdString(), "Configuring");
        // The operations by side index: no radio on the right or at index 2; index 0 is the left radio.
        const brantor::TKnobOperations ops = brantor::RadioKnobOperations();
        // These two calls must send nothing. That is checked near the end of the script, when
        // later commands have already reached the emulator.
        ops.ApplyKnob(1, false, true, "RIGHT;");
        ops.ApplyKnob(2, false, true, "NONE;");
        ops.ApplyKnob(0, false, true, "UP9;");
        EXPECT_TRUE(ServeUntil([&] {  // the line may follow the second "$$$" directly
            // Only the last eight characters are compared, the length of "fcw UP9;". The size test
            // comes first because size() - 8 would wrap around on a shorter command.
            for (const std::string& c : emu.Commands())
                if (c.size() >= 8 && c.compare(c.size() - 8, 8, "fcw UP9;") == 0) return true;
            return false;
        }));
        // Each button gets a different text, SWT20; to SWT27;, so a text that landed on the wrong
        // button would show.
        for (int i = 0; i < 8; ++i) f.ebNewButton[i]->setText(QString("SWT%1;").arg(20 + i));
        f.ebNewKnob[1]->setText("UP5;");
        f.bnApplyAll->click();
        // Button 7 is the one waited for; button 0 is then checked without a wait, which relies on
        // the buttons being programmed in ascending order.
        EXPECT_TRUE(ServeUntil([&] { return emu.State().KnobButtons[7] == "SWT27;"; }));
        EXPECT_EQ(emu.State().KnobButtons[0], "SWT20;");
        EXPECT_EQ(f.sbarPigConfig->currentMessage().toStdString(), "Pig Knob update completed");
        // The commands were not cleared in this test, so this search covers everything sent since
        // the connection.
        for (const std::string& c : emu.Commands())
            EXPECT_TRUE(c.find("RIGHT;") == std::string::npos && c.find("NONE;") == std::string::npos) << c;
        Picture(&f, "TfmPigConfig.png");
        return int(mrCancel);
    });
    SHOWPIGKNOBCONFIG(1);
    ASSERT_TRUE(shown);
    // The dialog ended with mrCancel, yet the texts are kept: applying them to the accessory is
    // what stores them. Index 7 here is the eighth button, while the file counts from 1, so
    // PIGKNOB_BTN1 is index 0.
    EXPECT_EQ(Radio().KnobTexts[7], "SWT27;");
    EXPECT_EQ(Radio().KnobTexts[10], "UP5;");  // fast clockwise
    EXPECT_NE(File("PigKnob_Restart.rst").find("PIGKNOB_BTN1=SWT20;"), std::string::npos);
    // The accessory is reached through the radio's terminal mode, which must be off again once the
    // dialog has closed.
    EXPECT_FALSE(Radio().TerminalMode());
}

// A button holding a band the list lacks shows no choice; a choice after a click on square 7 changes
// button 7 only, and only an applied dialog is kept.
TEST_F(BrantorDialogsTest, AntennaSquaresTakeTheChosenBandAndMode) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ConnectK3(emu);
    {
        // The inner block closes the stream, so both lines are on disk before the dialog reads
        // them.
        std::ofstream file(directory / "AntController_Restart.rst");
        file << "ANTCONTROL_BTN1=12m-CW\nANTCONTROL_BTN2=40m-PH\n";
    }
    // The cancelled round has to come first: after an applied one, button 7 would already hold
    // "20m-CW" and the check for an empty text would fail.
    for (const bool apply : {false, true}) {
        Script<brantor::TfmAntControllerConfig>([&](brantor::TfmAntControllerConfig& f) {
            EXPECT_EQ(f.cbAntBtn1->currentIndex(), -1);
            EXPECT_EQ(f.lblConfig->text().toStdString(), "Configuring Button 1");
            Press(f.pbAntBtn[6]);
            EXPECT_EQ(f.lblConfig->text().toStdString(), "Configuring Button 7");
            const int index = f.cbAntBtn1->findText("20m-CW");
            f.cbAntBtn1->setCurrentIndex(index);
            // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
            // the signal is sent by hand to reach the dialog's handler.
            emit f.cbAntBtn1->activated(index);
            // This is the dialog's own copy; the radio's texts change only through Apply, as the
            // checks after the dialog show.
            EXPECT_EQ(f.ButtonTexts[6], "20m-CW");
            if (apply) Picture(&f, "TfmAntControllerConfig.png");
            (apply ? f.bnApply : f.bnCancel)->click();
            return int(mrNone);
        });
        SHOWANTCONTROLLERCONFIG(1);
        EXPECT_EQ(Radio().AntennaButtonTexts[6], apply ? "20m-CW" : "") << apply;
        // "12m-CW" is not in the list, but it survives both rounds because the dialog keeps the
        // text itself and not the list index.
        EXPECT_EQ(Radio().AntennaButtonTexts[0], "12m-CW");
        EXPECT_EQ(Radio().AntennaButtonTexts[1], "40m-PH");
    }
}

// A line counts when it starts with MACRO, whatever stands before the "=", and has both a name and
// commands. The commands end at the next comma: "FA00007025000;FR0,FT1;" keeps only
// "FA00007025000;FR0".
TEST(BrantorMacroList, LinesOfTheMacroFile) {
    struct TCase {
        const char* Line;
        bool Row;
        const char* Name;
        const char* Commands;
    } cases[] = {{"MACRO=Split,FT1;", true, "Split", "FT1;"},
                 {"MACROx=A,B", true, "A", "B"},
                 {"MACRO=OnlyName", false, "", ""},
                 {"MACRO=X,FA00007025000;FR0,FT1;", true, "X", "FA00007025000;FR0"},
                 {"NOTE=A,B", false, "", ""}};
    for (const TCase& c : cases) {
        brantor::TMacroRow row;
        EXPECT_EQ(brantor::TMacroList::ReadRow(c.Line, row), c.Row) << c.Line;
        // A refused line promises nothing about the row's contents, so they are not compared.
        if (!c.Row) continue;
        EXPECT_EQ(row.Name, c.Name) << c.Line;
        EXPECT_EQ(row.Commands, c.Commands) << c.Line;
    }
}

// The macro manager adds, asks before replacing a name (without case), refuses "," and "=", tries a
// macro on the radio, and the saved file is what the radio runs from then on.
TEST_F(BrantorDialogsTest, MacroManagerAddReplaceRefuseTestAndSave) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ConnectK3(emu);
    {
        std::ofstream file(directory / "K3_MACROS.txt");
        // The second line has no commands and is skipped on loading, so the manager opens with one
        // row.
        file << "MACRO=Split,FT1;\nMACRO=OnlyName\n";
    }
    SETRADIODIRECTORY(const_cast<char*>(directory.string().c_str()));
    Script<brantor::TfmMacMgr>([&](brantor::TfmMacMgr& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Adding Macros");
        EXPECT_EQ(f.lvMacros->topLevelItemCount(), 1);
        f.ebMacroName->setText("split");
        f.ebMacroCommands->setText("FR0;FT1;");
        // The answer has to be registered before the click, because the question is asked and
        // answered inside it.
        messages.ExpectMessage("split already exists. Do you want to replace?", mrYes);
        f.bnAdd->click();
        EXPECT_EQ(messages.LastText(), "split already exists. Do you want to replace?");
        EXPECT_EQ(f.lvMacros->topLevelItemCount(), 1);
        // The row is replaced in place, and the name takes its new spelling too: the saved file
        // says "split", not "Split".
        EXPECT_EQ(f.lvMacros->topLevelItem(0)->text(1).toStdString(), "FR0;FT1;");
        for (const char* bad : {"Bad,Name", "Bad=Name"}) {
            f.ebMacroName->setText(bad);
            f.bnAdd->click();
            EXPECT_EQ(messages.LastText(), "A macro name or its commands may not contain \",\" or \"=\"");
        }
        f.ebMacroName->setText("Run");
        // The last command has no closing ";". The file keeps the text as typed, while the test
        // run sends it to the radio with the ";" added.
        f.ebMacroCommands->setText("SWT11;FA00007025000");
        f.bnAdd->click();
        EXPECT_EQ(f.lvMacros->topLevelItemCount(), 2);
        emu.ClearCommands();
        f.bnTest->click();
        EXPECT_TRUE(Heard(emu, "FA00007025000;"));
        f.bnRemove->click();
        EXPECT_EQ(messages.LastText(), "Please select an item to remove");
        Picture(&f, "TfmMacMgr.png");
        f.bnSave->click();
        return int(mrNone);
    });
    ADDMACROS();
    EXPECT_EQ(File("K3_MACROS.txt"), "MACRO=split,FR0;FT1;\nMACRO=Run,SWT11;FA00007025000\n");
    int32_t count = 0;
    // The count comes from the radio's own list, so 2 shows that saving also reloaded it.
    GETNUMMACROS(1, &count);
    EXPECT_EQ(count, 2);
}

// Save As writes the chosen file and leaves the radio's own macros as they were; a change left unsaved
// is offered for saving at Close.
TEST_F(BrantorDialogsTest, MacroManagerSaveAsAndCloseWithChanges) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ConnectK3(emu);
    {
        std::ofstream file(directory / "K3_MACROS.txt");
        file << "MACRO=Split,FT1;\n";
    }
    SETRADIODIRECTORY(const_cast<char*>(directory.string().c_str()));
    const std::string copy = (directory / "copy.txt").string();
    TFileDialogRequest asked;
    // The hook stands in for the system's file dialog: it keeps the request for the checks below,
    // supplies the path and returns true for a confirmed choice.
    SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& path) {
        asked = request;
        path = copy;
        return true;
    });
    Script<brantor::TfmMacMgr>([&](brantor::TfmMacMgr& f) {
        f.ebMacroName->setText("Run");
        f.ebMacroCommands->setText("SWT11;");
        f.bnAdd->click();
        f.bnSaveAs->click();
        return int(mrNone);
    });
    ADDMACROS();
    // The hook refers to local variables of this test, so it is removed as soon as it has served.
    SetFileDialogHookForTests(nullptr);
    EXPECT_EQ(asked.Title, "Saving macros to a file");
    EXPECT_EQ(asked.DefaultExtension, "txt");
    EXPECT_TRUE(asked.AskBeforeOverwrite);
    EXPECT_EQ(File("copy.txt"), "MACRO=Split,FT1;\nMACRO=Run,SWT11;\n");
    EXPECT_EQ(File("K3_MACROS.txt"), "MACRO=Split,FT1;\n");
    int32_t count = 0;
    GETNUMMACROS(1, &count);
    EXPECT_EQ(count, 1);

    Script<brantor::TfmMacMgr>([&](brantor::TfmMacMgr& f) {
        // The manager opens again on the unchanged file, so its only row is Split. Removing it and
        // answering yes at Close leaves an empty file and a count of 0.
        f.lvMacros->setCurrentItem(f.lvMacros->topLevelItem(0));
        f.bnRemove->click();
        messages.ExpectMessage("Save changes before closing?", mrYes);
        f.bnClose->click();
        return int(mrNone);
    });
    ADDMACROS();
    EXPECT_EQ(messages.LastText(), "Save changes before closing?");
    EXPECT_EQ(File("K3_MACROS.txt"), "");
    GETNUMMACROS(1, &count);
    EXPECT_EQ(count, 0);
}

// The about box names the radio's model and the driver's stored file name, without a rig address.
TEST_F(BrantorDialogsTest, AboutBoxShowsTheElecraftContents) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ConnectK3(emu);
    // The picture is created before the box opens, since the box looks for its files while it is
    // being built.
    MakePicture("K3_Large.bmp");
    bool shown = false;
    ScriptOptions(0, "bnOk");
    onAbout = [&](radiodriver::TfmAbout& about) {
        shown = true;
        EXPECT_EQ(about.ebRadioModel->text().toStdString(), "K3");
        EXPECT_EQ(about.ebDLLFile->text().toStdString(), "Brantor.dll");
        EXPECT_EQ(about.ebBaudRate->text().toStdString(), "38400");
        EXPECT_EQ(about.ebManual->text().toStdString(), "K3.pdf");
        EXPECT_EQ(about.ebWebSite->text().toStdString(), "http://www.elecraft.com");
        // For this driver the address field is not created at all, so the pointer itself is
        // checked and must not be used.
        EXPECT_EQ(about.ebRigAddr, nullptr);
        Picture(&about, "TfmAbout_Brantor.png");
    };
    SHOWABOUT();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Messages(), "");
}

}  // namespace

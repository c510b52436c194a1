// The full K3 panel over an emulated K3 on a pseudo-terminal: the 37 front-panel buttons as taps and
// holds in fake time, hover frames, value boxes and knob step widening, the direct entry, the menu
// browser over the demo's menus and help files with the RS232 baud following, the overlays, the SWR
// tune cycle beside a host's check, key and wheel handling, and pictures of the panel's strips.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "devices/brantor/Brantor.h"
#include "devices/brantor/panels/DisplayManager.h"
#include "devices/brantor/panels/MoreK3.h"
#include "devices/brantor/panels/MoreK3Logic.h"
#include "devices/brantor/panels/MoreK3Widgets.h"
#include "devices/brantor/panels/SetTabs.h"
#include "tools/radioemu/tests/DriverFormsTestSupport.h"
#include "devices/brantor/Brantorutil.h"
#include "platform/sys/Event.h"

namespace {

using brantor::TElecraftRadio;
using brantor::TfmMoreK3;
using namespace brantor::k3panel;

// ---- the rules without a window ----

TEST(K3PanelRules, HoldIsStrictlyLongerThanTheHoldTimeAndTheRightButtonAlwaysHolds) {
    struct TCase {
        TMouseButton Button;
        int64_t HeldMs;
        int HoldMs;
        bool Hold;
    } cases[] = {{TMouseButton::Left, 1000, 1000, false}, {TMouseButton::Left, 1001, 1000, true},
                 {TMouseButton::Left, 300, 250, true},    {TMouseButton::Left, 0, 250, false},
                 {TMouseButton::Right, 0, 1000, true},    {TMouseButton::Middle, 5000, 1000, false}};
    for (const auto& c : cases) EXPECT_EQ(IsHold(c.Button, c.HeldMs, c.HoldMs), c.Hold) << c.HeldMs << " " << c.HoldMs;
}

TEST(K3PanelRules, ValueBoxesStepWithinTheirRangesAndSendTheirCommands) {
    struct TCase {
        const char* Box;
        const char* Text;
        TStepKey Key;
        const char* Text2;
        const char* Command;
    } cases[] = {
        {"ebRFGainSub", "99", TStepKey::Up, "100", "RG$250;"}, {"ebRFGainSub", "2", TStepKey::Down, "1", "RG$002;"},
        {"ebAFGain", "255", TStepKey::Up, "255", "AG255;"},    {"ebAFGainSub", "0", TStepKey::Down, "0", "AG$000;"},
        {"ebKeySpeed", "30", TStepKey::Other, "30", "KS030;"}, {"ebKeySpeed", "8", TStepKey::Down, "8", "KS008;"},
        {"ebPower", "120", TStepKey::Up, "120", "PC120;"},     {"ebMicGain", "59", TStepKey::Up, "60", "MG060;"},
        {"ebMonitor", "0", TStepKey::Up, "1", "ML001;"},       {"ebCmp", "40", TStepKey::Up, "40", "CP040;"},
        {"ebRFGain", "250", TStepKey::Up, "250", "RG250;"},
    };
    for (const auto& c : cases) {
        const TValueBox& box = ValueBoxes[ValueBoxIndex(c.Box)];
        const auto value = StepValueBox(box, c.Text, c.Key);
        ASSERT_TRUE(value) << c.Box;
        EXPECT_EQ(std::to_string(*value), c.Text2) << c.Box;
        EXPECT_EQ(ValueBoxCommand(box, *value), c.Command) << c.Box;
    }
    EXPECT_FALSE(StepValueBox(ValueBoxes[0], "1x", TStepKey::Up));
    EXPECT_EQ(PercentText(ValueBoxes[0], "255"), "100");
    EXPECT_EQ(PercentText(ValueBoxes[2], "250"), "100");
    EXPECT_EQ(PercentText(ValueBoxes[2], "99"), "39");
    EXPECT_EQ(RitArrowCommand("-20", 50, false), "RO-0070;");
    EXPECT_EQ(RitArrowCommand("-20", 50, true), "RO+0030;");
    EXPECT_EQ(RitArrowCommand("abc", 10, true), "RO+0010;");
}

TEST(K3PanelRules, DirectEntryReadsKilohertzBelowTheLowestBand) {
    EXPECT_EQ(DirectEntryHz("14.045"), 14045000);
    EXPECT_EQ(DirectEntryHz("1.825.000"), 1825000);
    EXPECT_EQ(FrequencyCommand('A', *DirectEntryHz("1.825.000")), "FA00001825000;");
    EXPECT_FALSE(DirectEntryHz("14.0x5"));
}

TEST(K3PanelRules, AKnobWidensItsStepWhenTurnedFastAndReturnsAfterAPause) {
    TKnobStepper knob;
    knob.Enter(10);
    int selected = 10;
    int64_t now = 0;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(knob.CountStep(selected, now += 10), 0) << i;
    EXPECT_EQ(knob.CountStep(selected, now += 10), 100);  // the 101st step
    selected = 100;
    EXPECT_EQ(knob.EscalationLimit, 200);
    EXPECT_EQ(knob.Release(now + 250), 0);  // a quarter second is not yet a pause
    EXPECT_EQ(knob.Release(now + 251), 10);
    EXPECT_EQ(knob.Release(now + 900), 0);  // released once

    struct TCase {
        int Entry, Selected, Widened;
    } cases[] = {{1, 1, 10}, {1, 10, 0}, {100, 100, 1000}, {1000, 100, 1000}, {1000, 1000, 0}};
    for (const auto& c : cases) {
        TKnobStepper k;
        k.Enter(c.Entry);
        int got = 0;
        for (int i = 0; i <= k.EscalationLimit; ++i) got = k.CountStep(c.Selected, i);
        EXPECT_EQ(got, c.Widened) << c.Entry << " " << c.Selected;
    }
}

TEST(K3PanelRules, MenuLinesHelpAndBaudSteps) {
    EXPECT_EQ(SplitMenuFields("059,RS232,General,4800"), (std::vector<std::string>{"059", "RS232", "General", "4800"}));
    // An empty name shifts the later fields: the type becomes "OFF".
    EXPECT_EQ(SplitMenuFields("060,,General,OFF"), (std::vector<std::string>{"060", "General", "OFF"}));
    const auto dir = std::filesystem::temp_directory_path() / ("k3menus_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "m.txt") << "059,RS232,General,4800\r\n060,,General,OFF\n---------------\n061,TIME,general\n";
    std::ofstream(dir / "h.txt") << "RS232=Baud rate of the port.\n";
    std::vector<TMenuEntry> entries;
    ASSERT_TRUE(LoadMenuEntries((dir / "m.txt").string(), "General", entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Name, "RS232");
    EXPECT_EQ(entries[0].Default, "4800");
    EXPECT_EQ(entries[1].Default, " ");
    ASSERT_TRUE(LoadMenuEntries((dir / "m.txt").string(), "---------------", entries));
    EXPECT_TRUE(entries.empty());
    entries.push_back({"1", "kept", ""});
    EXPECT_FALSE(LoadMenuEntries((dir / "missing.txt").string(), "General", entries));
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_EQ(MenuHelpText((dir / "h.txt").string(), "RS232", "4800"), "(Default=4800) Baud rate of the port.");
    EXPECT_EQ(MenuHelpText((dir / "none.txt").string(), "RS232", "4800"), "(Default=4800) ");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(NextBaud(4800, true), "9600");
    EXPECT_EQ(NextBaud(38400, true), "38400");
    EXPECT_EQ(NextBaud(9600, false), "4800");
    EXPECT_EQ(NextBaud(4800, false), "4800");
    EXPECT_EQ(NextBaud(1200, true), "");
}

TEST(K3PanelRules, SentTextKeepsItsLastTwoWordsAndTheGridWritesTheGoldenLine) {
    const std::string long81 = std::string(69, 'X') + " ABC DEF GHI";
    ASSERT_EQ(long81.size(), 81u);
    EXPECT_EQ(TrimSentText(long81, 80), "DEF GHI");
    EXPECT_EQ(TrimSentText(long81, 81), long81);
    EXPECT_EQ(TrimSentText(std::string(81, 'X'), 80), "");
    EXPECT_FALSE(LooksLikeCall("123"));
    EXPECT_TRUE(LooksLikeCall("W1AW/4"));
    std::array<std::string, LogColumns> row{};
    row[5] = "W1aw";
    const TDateTime at = EncodeDate(2024, 3, 1) + (14 * 60 + 5) / 1440.0;
    EXPECT_EQ(LogLineFromGrid(row, at), "2024-03-01::::1405:W1AW:599:599:1405:N/A:N/A:N/A");
    row[5] = "123";
    EXPECT_FALSE(LogLineFromGrid(row, at));
}

// ---- the panel over the emulated K3 ----

class BrantorMoreK3Test : public TDriverFormsTest {
protected:
    void SetUp() override {
        TDriverFormsTest::SetUp();
        // The keypad and the other dialogs a key opens are answered at once.
        SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
        for (const char* name : {"K3_MENUS.txt", "K3MenuHelp.txt"})
            std::filesystem::copy_file(std::filesystem::path(TOVRA_SOURCE_DIR) / "data/demo/Devices" / name,
                                       directory / name);
        // Dialogs the panel opens are seen and cancelled.
        SetShowModalHookForTests([this](TForm* form) {
            modals.push_back(form->objectName().toStdString());
            return int(mrCancel);
        });
        radioemu::TRadioState state;
        state.FrequencyA = 14025000;
        state.FrequencyB = 14030000;
        emu.SetState(state);
        Connect(emu, "K3,Brantor.dll,38400,8,1,NONE,0,NRND");
        ASSERT_TRUE(Heard(emu, "MN255;"));
        panel = std::make_unique<TfmMoreK3>(Radio());
        panel->Clock = [this] { return now; };
        panel->After = [](int, std::function<void()> then) { then(); };
        // As the display manager does: the radio writes into the panel's controls.
        Radio().BindK3Panel(panel->PanelControls());
        panel->show();
        ActivateForm(panel.get());
        QApplication::processEvents();
    }
    void TearDown() override {
        panel.reset();
        TDriverFormsTest::TearDown();
    }
    TElecraftRadio& Radio() { return static_cast<TElecraftRadio&>(*brantor::BrantorModule().Radio(1)); }

    // The commands the panel sent since the last call, the poll's queries left out. A query the poll
    // sends too counts once, only when expected, and only after the panel's commands expected before
    // it: on a busy machine the poll's own query can come first. Waits until the expected commands
    // are there (at most the wait's bound), then takes what was sent.
    std::vector<std::string> Sent(const std::vector<std::string>& expected) {
        const auto query = [](const std::string& c) {
            return c.size() >= 3 && c.back() == ';' &&
                   std::all_of(c.begin(), c.end() - 1, [](char ch) { return std::isupper(static_cast<unsigned char>(ch)) || ch == '$'; });
        };
        const auto sent = [&] {
            std::vector<std::string> out;
            std::ptrdiff_t commands = 0;  // the panel's own commands in out
            for (const std::string& c : emu.Commands()) {
                if (!query(c)) {
                    out.push_back(c);
                    ++commands;
                    continue;
                }
                const auto at = std::find(expected.begin(), expected.end(), c);
                if (at == expected.end() || std::count(out.begin(), out.end(), c) != 0) continue;
                if (commands >= std::count_if(expected.begin(), at, [&](const std::string& e) { return !query(e); }))
                    out.push_back(c);
            }
            return out;
        };
        if (!expected.empty()) ServeUntil([&] { return sent() == expected; });
        std::vector<std::string> out = sent();
        emu.ClearCommands();
        return out;
    }
    void Click(const char* button, TMouseButton mouse, int64_t heldMs) {
        const int index = K3ButtonIndex(button);
        panel->ButtonPress(index, mouse);
        now += heldMs;
        panel->ButtonRelease(index, mouse);
        now += 5000;
    }
    void Key(QWidget* target, int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }

    radioemu::TRadioEmulator emu{radioemu::TProtocol::Elecraft, "K3"};
    std::unique_ptr<TfmMoreK3> panel;
    std::vector<std::string> modals;
    int64_t now = 1000000;
};

TEST_F(BrantorMoreK3Test, EachButtonTapsAndHoldsAsTheRadioDoes) {
    using V = std::vector<std::string>;
    struct TRow {
        const char* Button;
        V Tap, Hold, Right;
    };
    const TRow rows[] = {
        {"pbBandDown", {"SWT09;"}, {"SWH09;"}, {"SWH09;"}},
        {"pbBandUp", {"SWT10;"}, {"SWH10;"}, {"SWH10;"}},
        {"pbFreqEnt", {}, {}, {}},
        {"pbVfoA2B", {"SWT13;"}, {"SWH13;"}, {"SWH13;"}},
        {"pbVfoRev", {"SWT11;", "SWT11;"}, {"SWT11;", "SWT11;"}, {"SWT11;", "SWT11;"}},
        {"pbVfoAXB", {"SWT11;"}, {"SWH11;"}, {"SWH11;"}},
        {"pbFineCoarse", {"SWT49;"}, {"SWH49;"}, {"SWH49;"}},
        {"pbRate", {"SWT50;"}, {"SWH50;"}, {"SWH50;"}},
        {"pbPreAtt", {"SWT24;"}, {"SWH24;"}, {"SWH24;"}},
        {"pbAGC", {"SWT27;"}, {"SWH27;"}, {"SWH27;"}},
        {"pbXFil", {"SWT29;"}, {"SWH29;"}, {"SWH29;"}},
        {"pbNB", {"SWT33;"}, {"SWH33;", "NL;"}, {"SWH33;", "NL;"}},
        {"pbNR", {"SWT34;"}, {"SWH34;", "DB;"}, {"SWT34;"}},
        {"pbNotch", {"SWT32;"}, {"SWH32;"}, {"SWH32;"}},
        {"pbSpot", {"SWT42;"}, {"SWH42;"}, {"SWH42;"}},
        {"pbCWTune", {"SWT40;"}, {"SWH40;"}, {"SWH40;"}},
        {"pbAFX", {"SWT43;"}, {"SWH43;"}, {"SWH43;"}},
        {"pbRit", {"SWT45;"}, {"SWH45;"}, {"SWH45;"}},
        {"pbXit", {"SWT47;"}, {"SWH47;"}, {"SWH47;"}},
        {"pbClr", {"SWT53;", "RC;"}, {"SWT53;", "RC;"}, {}},
        {"pbVfoToMem", {"SWT15;"}, {"SWH15;"}, {"SWH15;"}},
        {"pbMemToVfo", {}, {"SWH23;"}, {"SWH23;"}},
        {"pbSub", {"SWT48;"}, {"SWT48;"}, {"SWH48;"}},
        {"pbMenu", {"SWT14;", "DB;", "DS;", "MN070;"}, {"SWH14;"}, {"SWH14;", "DB;", "DS;", "MN070;"}},
        {"pbDisp", {"SWT08;"}, {"SWH08;"}, {"SWH08;"}},
        {"pbXmit", {"SWT16;"}, {"SWH16;"}, {"SWH16;"}},
        {"pbAtuTune", {"SWT19;"}, {"SWH19;"}, {"SWH19;"}},
        {"pbRxAnt", {"SWT25;"}, {"SWT25;"}, {}},
        {"pbAnt", {"SWT26;"}, {"SWT26;"}, {"SWH26;"}},
        {"pbModeDown", {"SWT17;", "MD;"}, {"SWH17;", "MD;"}, {"SWH17;", "MD;"}},
        {"pbModeUp", {"SWT18;", "MD;"}, {"SWH18;", "MD;"}, {"SWH18;", "MD;"}},
        {"pbPowerOff", {}, {}, {}},
        {"pbMsg1", {"SWT21;"}, {"SWH21;"}, {"SWH21;"}},
        {"pbMsg2", {"SWT31;"}, {"SWH31;"}, {"SWH31;"}},
        {"pbMsg3", {"SWT35;"}, {"SWH35;"}, {"SWH35;"}},
        {"pbMsg4", {"SWT39;"}, {"SWH39;"}, {"SWH39;"}},
        {"pbRec", {"SWT37;"}, {"SWH37;"}, {"SWH37;"}},
    };
    ASSERT_EQ(std::size(rows), size_t(K3ButtonCount));
    // The hold time of the restart file (1000 ms by default): exactly that long is a tap, 1 ms more a hold.
    const int hold = Radio().HoldTimeMs;
    ASSERT_GT(hold, 0);
    Radio().VfoA = 14025000;
    Radio().VfoB = 14030000;
    Sent({});
    for (const TRow& row : rows) {
        Click(row.Button, TMouseButton::Left, hold);
        EXPECT_EQ(Sent(row.Tap), row.Tap) << row.Button << " tap";
        Click(row.Button, TMouseButton::Left, hold + 1);
        EXPECT_EQ(Sent(row.Hold), row.Hold) << row.Button << " hold";
        Click(row.Button, TMouseButton::Right, 1);
        EXPECT_EQ(Sent(row.Right), row.Right) << row.Button << " right";
    }
    EXPECT_TRUE(panel->pnWarning->isVisibleTo(panel->Panel1));  // the power-off question
    // M>V's tap opened the quick-memory keypad, once.
    EXPECT_EQ(modals, std::vector<std::string>{"fmNumPad"});
}

TEST_F(BrantorMoreK3Test, AShortHoldTimeMakesA300MsPressOfPreAttTheAttenuator) {
    Radio().HoldTimeMs = 250;
    ASSERT_TRUE(Radio().WriteRestartFile());
    ActivateForm(panel.get());
    Sent({});
    const bool attenuator = Radio().Attenuator, preamp = Radio().Preamp;
    Click("pbPreAtt", TMouseButton::Left, 300);
    EXPECT_EQ(Sent({"SWH24;"}), std::vector<std::string>{"SWH24;"});
    EXPECT_NE(Radio().Attenuator.load(), attenuator);
    EXPECT_EQ(Radio().Preamp.load(), preamp);
    EXPECT_EQ(panel->pbATT->isVisibleTo(panel->pnFPanel), Radio().Attenuator.load());
}

TEST_F(BrantorMoreK3Test, HoverFramesRepaintOnlyTheirBoxAndAreWipedOnePerMoveOverThePicture) {
    auto* front = panel->Panel1;
    const int a = K3ButtonIndex("pbBandDown"), b = K3ButtonIndex("pbPowerOff");
    front->HoverUpdates = 0;
    front->MoveTo(front->ButtonRect(a).center());
    EXPECT_TRUE(front->HoverMark(a));
    EXPECT_EQ(front->LastHoverUpdate, front->ButtonRect(a));
    front->MoveTo(front->ButtonRect(b).center());
    EXPECT_TRUE(front->HoverMark(a));
    EXPECT_TRUE(front->HoverMark(b));
    EXPECT_EQ(front->HoverUpdates, 2);
    front->MoveTo(front->ButtonRect(b).center());  // staying on a framed box repaints nothing
    EXPECT_EQ(front->HoverUpdates, 2);
    // Over the picture: one frame per move, in the hover list's order (pbBandDown before pbPowerOff).
    const QPoint picture(5, 290);
    ASSERT_EQ(front->ButtonAt(picture), -1);
    front->MoveTo(picture);
    EXPECT_FALSE(front->HoverMark(a));
    EXPECT_TRUE(front->HoverMark(b));
    EXPECT_EQ(front->LastHoverUpdate, front->ButtonRect(a));
    front->MoveTo(picture);
    EXPECT_FALSE(front->HoverMark(b));
    EXPECT_EQ(front->HoverUpdates, 4);
    // The frame drawn is lime, and red for the power button.
    front->MoveTo(front->ButtonRect(a).center());
    front->MoveTo(front->ButtonRect(b).center());
    const QImage image = front->grab().toImage();
    EXPECT_EQ(image.pixelColor(front->ButtonRect(a).topLeft() + QPoint(5, 0)), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(front->ButtonRect(b).topLeft() + QPoint(5, 0)), QColor(255, 0, 0));
}

TEST_F(BrantorMoreK3Test, APaintBoxRepaintsOnlyWhenItsTextOrColourChanges) {
    brantor::TPanelControl* box = panel->PanelControls().pbFreqB;
    ASSERT_EQ(box, panel->pbFreqB);
    box->SetText("14.030.00");
    const int before = panel->pbFreqB->UpdateRequests();
    for (int i = 0; i < 50; ++i) {
        box->SetText("14.030.00");
        box->Repaint();
    }
    EXPECT_EQ(panel->pbFreqB->UpdateRequests(), before);
    box->SetText("14.031.00");
    box->SetColour(brantor::PanelRed);
    EXPECT_EQ(panel->pbFreqB->UpdateRequests(), before + 2);
    // The RIT box paints only while RIT is on: a change of that state is a change of what it shows.
    const int rit = panel->pbRitDisp->UpdateRequests();
    panel->pbRitDisp->Repaint();
    EXPECT_EQ(panel->pbRitDisp->UpdateRequests(), rit);
    Radio().RitOn = !Radio().RitOn.load();
    panel->pbRitDisp->Repaint();
    EXPECT_EQ(panel->pbRitDisp->UpdateRequests(), rit + 1);
}

TEST_F(BrantorMoreK3Test, ValueBoxesKnobsAndTheDirectEntryDriveTheRadio) {
    Sent({});
    panel->ebAFGain->setText("255");
    Key(panel->ebAFGain, Qt::Key_Up);
    EXPECT_EQ(panel->ebAFGain->text(), "255");
    EXPECT_EQ(Sent({"AG255;"}), std::vector<std::string>{"AG255;"});
    panel->ebKeySpeed->setText("30");
    Key(panel->ebKeySpeed, Qt::Key_5, "5");
    EXPECT_EQ(Sent({"KS030;"}), std::vector<std::string>{"KS030;"});
    EXPECT_EQ(panel->ebKeySpeed->text(), "305");  // the typed digit goes into the box, unsent

    // The VFO A knob entered at 10 Hz: the 101st step widens to 100 Hz, a pause brings 10 Hz back.
    panel->SelectStep(10);
    QApplication::setActiveWindow(panel.get());
    panel->ebFreqAKnob->setFocus();
    if (!ServeUntil([&] { return panel->ebFreqAKnob->hasFocus(); }, 2000)) panel->KnobFocusIn(false);
    EXPECT_TRUE(panel->pbFreqAKnobOutline->isVisibleTo(panel->Panel1));
    emu.ClearCommands();
    for (int i = 0; i < 100; ++i) {
        now += 10;
        panel->KnobKeyDown(false, Qt::Key_Up);
    }
    EXPECT_TRUE(panel->rb10Hz->isChecked());
    now += 10;
    panel->KnobKeyDown(false, Qt::Key_Up);
    EXPECT_TRUE(panel->rb100Hz->isChecked());
    EXPECT_EQ(Radio().TuningStep.load(), 100);
    now += 10;
    panel->KnobKeyDown(false, Qt::Key_Up);
    now += 250;
    panel->UpDownReleaseTimer();
    EXPECT_TRUE(panel->rb100Hz->isChecked());
    now += 1;
    panel->UpDownReleaseTimer();
    EXPECT_TRUE(panel->rb10Hz->isChecked());
    EXPECT_TRUE(Heard(emu, std::string("UP") + TElecraftRadio::StepDigit(10) + ";", 100));
    EXPECT_TRUE(Heard(emu, std::string("UP") + TElecraftRadio::StepDigit(100) + ";"));

    // Direct entry: "1.825.000" and Enter.
    Click("pbFreqEnt", TMouseButton::Left, 10);
    EXPECT_TRUE(panel->ebFreqA->isVisibleTo(panel->pnFPanel));
    panel->ebFreqA->setText("1.825.000");
    Key(panel->ebFreqA, Qt::Key_Return);
    EXPECT_FALSE(panel->ebFreqA->isVisibleTo(panel->pnFPanel));
    EXPECT_TRUE(Heard(emu, "FA00001825000;"));
    panel->ebFreqA->setText("14.0x5");
    Key(panel->ebFreqA, Qt::Key_Return);
    EXPECT_NE(Messages().find("not a valid integer value"), std::string::npos);
    // A frequency typed into either VFO's knob box and Enter tunes that VFO.
    const struct {
        QLineEdit* Box;
        const char* Typed;
        const char* Command;
    } typed[] = {{panel->ebFreqAKnob, "7.040.000", "FA00007040000;"}, {panel->ebFreqBKnob, "14035", "FB00014035000;"}};
    for (const auto& t : typed) {
        t.Box->setText(t.Typed);
        Key(t.Box, Qt::Key_Return);
        EXPECT_TRUE(Heard(emu, t.Command)) << t.Typed;
    }

    // RIT box arrows.
    panel->ebRit->setText("-20");
    Radio().RitIncrementHz = 50;
    Key(panel->ebRit, Qt::Key_Left);
    EXPECT_TRUE(Heard(emu, "RO-0070;"));
}

// The operator types a frequency into a knob box a key every 200 ms while the radio keeps reporting
// its VFOs: each key lands after a reply, the box keeps what was typed, and Enter sends exactly that.
// A frequency beyond the radio's range is refused with the reason and never goes out.
TEST_F(BrantorMoreK3Test, AKnobBoxBeingTypedIntoKeepsItsTextWhileTheRadioReplies) {
    const struct {
        QLineEdit* Box;
        const char* Reply;  // the report that would rewrite the box
        std::atomic<int32_t>* Vfo;
        const char* Command;
    } boxes[] = {{panel->ebFreqBKnob, "FB", &Radio().VfoB, "FB00021025000;"},
                 {panel->ebFreqAKnob, "FA", &Radio().VfoA, "FA00021025000;"}};
    // This panel is the one shown: the display manager makes no panel of its own meanwhile.
    Radio().MoreShown = true;
    QApplication::setActiveWindow(panel.get());
    int32_t reported = 14030000;
    // The radio's VFO moves (its poll answers say so too) and it reports at once.
    const auto Report = [&](const char* reply, int32_t hz) {
        radioemu::TRadioState state = emu.State();
        (reply[1] == 'B' ? state.FrequencyB : state.FrequencyA) = hz;
        emu.SetState(state);
        emu.Inject(std::string(reply) + "000" + std::to_string(hz) + ";");
    };
    // One key, then the radio's next report of that VFO, handled before the next key comes.
    const auto typeAfterReply = [&](QLineEdit* box, const char* reply, std::atomic<int32_t>& vfo, int key,
                                    const QString& text) {
        now += 200;
        Key(box, key, text);
        Report(reply, reported += 10);
        return ServeUntil([&] { return vfo.load() == reported; });
    };
    for (const auto& b : boxes) {
        b.Box->setFocus();
        ASSERT_TRUE(ServeUntil([&] { return b.Box->hasFocus(); })) << b.Reply;
        b.Box->selectAll();
        for (const char c : std::string("21025"))
            ASSERT_TRUE(typeAfterReply(b.Box, b.Reply, *b.Vfo, Qt::Key_0 + (c - '0'), QString(QChar(c)))) << b.Reply;
        EXPECT_EQ(b.Box->text().toStdString(), "21025") << b.Reply;
        emu.ClearCommands();
        Key(b.Box, Qt::Key_Return);
        EXPECT_TRUE(Heard(emu, b.Command)) << b.Reply;
        // Entered: the radio's reports show in the box again.
        Report(b.Reply, reported += 10);
        EXPECT_TRUE(ServeUntil([&] { return b.Box->text().toStdString() == brantor::FormatFrequencyHz(reported); })) << b.Reply << ": " << b.Box->text().toStdString();
    }

    panel->ebFreqBKnob->setFocus();
    panel->ebFreqBKnob->selectAll();
    for (const char c : std::string("99999999999"))
        ASSERT_TRUE(typeAfterReply(panel->ebFreqBKnob, "FB", Radio().VfoB, Qt::Key_9, QString(QChar(c))));
    emu.ClearCommands();
    Key(panel->ebFreqBKnob, Qt::Key_Return);
    EXPECT_NE(Messages().find("'99999999999' is outside the radio's range"), std::string::npos) << Messages();
    // A frequency that may go follows; the refused one was never on the line before it.
    panel->ebFreqBKnob->setText("7.030.000");
    Key(panel->ebFreqBKnob, Qt::Key_Return);
    ASSERT_TRUE(Heard(emu, "FB00007030000;"));
    for (const std::string& c : emu.Commands()) EXPECT_NE(c.substr(0, 3), "FB9") << c;
}

TEST_F(BrantorMoreK3Test, TheMenuBrowserListsTheDemoMenusShowsHelpAndFollowsTheRs232Baud) {
    Click("pbMenu", TMouseButton::Left, 10);
    ASSERT_TRUE(panel->MenuShown);
    EXPECT_TRUE(panel->pnMenu->isVisibleTo(panel->Panel1));
    EXPECT_FALSE(panel->pnFPanel->isVisibleTo(panel->Panel1));
    EXPECT_EQ(panel->lbMenuType->currentItem()->text(), "Accessory");
    EXPECT_EQ(panel->ebBotMenu->text(), "KIO2");
    // The radio's display text shows as the entry's value.
    EXPECT_TRUE(ServeUntil([&] {
        return !Radio().DisplayText.empty() && panel->ebTopMenu->text().toStdString() == Radio().DisplayText;
    }));

    panel->lbMenuType->setCurrentRow(5);  // General
    panel->LoadMenuType();
    ASSERT_EQ(panel->MenuNames, (std::vector<std::string>{"RS232", "TIME", "AUTOINF"}));
    EXPECT_TRUE(Heard(emu, "MN059;"));
    panel->bnHelp->click();
    EXPECT_TRUE(panel->moMenuHelp->isVisibleTo(panel->Panel1));
    EXPECT_EQ(panel->moMenuHelp->toPlainText().toStdString(),
              "(Default=4800) Baud rate of the serial port. The panel follows a change of it.");
    panel->udBotMenuUp->click();
    EXPECT_EQ(panel->ebBotMenu->text(), "TIME");
    EXPECT_TRUE(panel->moMenuHelp->toPlainText().startsWith("(Default=00.00.00) The real-time clock."));
    EXPECT_TRUE(Heard(emu, "MN060;"));
    panel->udBotMenuDown->click();
    panel->udBotMenuDown->click();  // stays on the first entry
    EXPECT_EQ(panel->ebBotMenu->text(), "RS232");

    // RS232 at 38400 and the up arrow: "UP;" goes out and the port stays.
    ASSERT_EQ(Radio().Baud, 38400);
    emu.ClearCommands();
    panel->udTopMenuUp->click();
    EXPECT_TRUE(Heard(emu, "UP;"));
    EXPECT_EQ(Radio().Baud, 38400);
    panel->udTopMenuDown->click();
    EXPECT_TRUE(Heard(emu, "DN;"));
    EXPECT_EQ(Radio().Baud, 19200);

    // The separator shows empty lists and sends nothing.
    emu.ClearCommands();
    panel->lbMenuType->setCurrentRow(11);
    panel->LoadMenuType();
    EXPECT_TRUE(panel->MenuNames.empty());
    EXPECT_TRUE(panel->ebBotMenu->text().isEmpty());
    panel->udBotMenuUp->click();
    for (const std::string& c : emu.Commands()) EXPECT_NE(c.rfind("MN", 0), 0u) << c;

    // An unreadable menus file is reported and the lists stay.
    std::filesystem::remove(directory / "K3_MENUS.txt");
    panel->lbMenuType->setCurrentRow(5);
    panel->LoadMenuType();
    EXPECT_NE(Messages().find("K3_MENUS.txt"), std::string::npos);

    Click("pbMenu", TMouseButton::Left, 10);
    EXPECT_FALSE(panel->MenuShown);
    EXPECT_TRUE(panel->pnFPanel->isVisibleTo(panel->Panel1));
    EXPECT_FALSE(panel->moMenuHelp->isVisibleTo(panel->Panel1));
    Picture(panel.get(), "brantor_morek3_menu.png");
}

TEST_F(BrantorMoreK3Test, TheInfoOverlayShowsTheRadiosOptionsAndRevisions) {
    panel->After = [](int ms, std::function<void()> then) { QTimer::singleShot(ms, std::move(then)); };
    panel->InfoClick();
    EXPECT_TRUE(Heard(emu, "RVF;"));
    ASSERT_TRUE(ServeUntil([&] { return panel->pnInfo->isVisibleTo(panel->Panel1); }));
    EXPECT_EQ(panel->lblCmdMode->text().left(12), "K3 Cmd Mode:");
    EXPECT_TRUE(panel->lblAutoInfo->text().startsWith("Auto-info mode: "));
    EXPECT_EQ(panel->lblOptions->text().toStdString(), Radio().OptionsInfo().substr(0, 50));
    EXPECT_EQ(panel->lblMCUFW->text().toStdString(), Radio().RevisionInfo('M'));
    Picture(panel.get(), "brantor_morek3_info.png");
    panel->InfoClick();
    EXPECT_FALSE(panel->pnInfo->isVisibleTo(panel->Panel1));
}

TEST_F(BrantorMoreK3Test, TestModeShowsTheWarningBarAndBlinksTx) {
    QWidget* tx = panel->pbTX;
    EXPECT_FALSE(panel->pnWarn->isVisibleTo(panel->Panel1));
    Radio().TransmitIndicationOff = true;  // the icon status's test-mode bit
    std::vector<bool> shown;
    for (int tick = 0; tick < 4; ++tick) {
        panel->TestModeTimer();
        EXPECT_TRUE(panel->pnWarn->isVisibleTo(panel->Panel1));
        shown.push_back(tx->isVisibleTo(tx->parentWidget()));
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(shown[0], shown[2]);
    EXPECT_NE(shown[2], shown[3]);
    Radio().TransmitIndicationOff = false;
    panel->TestModeTimer();
    EXPECT_FALSE(panel->pnWarn->isVisibleTo(panel->Panel1));
}

TEST_F(BrantorMoreK3Test, PowerOffAsksEachTimeEvenAfterTheNotRespondingView) {
    emu.SetSilent(true);
    QApplication::processEvents();
    Radio().LastReply = Radio().LastReply.load() - 16.0 / 86400;  // silent for 16 seconds
    panel->TestModeTimer();
    ASSERT_TRUE(panel->pnRadioTimedOut->isVisibleTo(panel->Panel1));
    Picture(panel.get(), "brantor_morek3_not_responding.png");
    panel->bnRetry->click();
    EXPECT_TRUE(panel->pnFPanel->isVisibleTo(panel->Panel1));
    Click("pbPowerOff", TMouseButton::Left, 10);
    EXPECT_TRUE(panel->lblWarnMsg->isVisibleTo(panel->pnWarning));
    EXPECT_EQ(panel->lblWarnMsg->text(), "Action will power off radio -- continue?");
    EXPECT_TRUE(panel->bnWarningContinue->isVisibleTo(panel->pnWarning));
    panel->bnWarningCancel->click();
    EXPECT_FALSE(panel->pnWarning->isVisibleTo(panel->Panel1));
    EXPECT_TRUE(panel->pnFPanel->isVisibleTo(panel->Panel1));
    emu.SetSilent(false);
    Click("pbPowerOff", TMouseButton::Left, 10);
    panel->bnWarningContinue->click();
    EXPECT_TRUE(Heard(emu, "PS0;"));
    EXPECT_EQ(panel->lblWarnMsg->text(), "Radio is powered off");
    EXPECT_FALSE(panel->bnWarningCancel->isVisibleTo(panel->pnWarning));
}

TEST_F(BrantorMoreK3Test, TheTuneTimerEndsOnlyTheCycleThePanelStarted) {
    // A check the host started runs until the host stops it.
    Radio().StartSwrReading();
    ASSERT_TRUE(Heard(emu, "SWH16;"));
    emu.ClearCommands();
    now += 3600000;
    panel->TuneTimer();
    EXPECT_TRUE(Radio().SwrCheckActive);
    QApplication::processEvents();
    for (const std::string& c : emu.Commands()) EXPECT_NE(c, "SWH16;");
    char swr[32] = {};
    Radio().StopSwrReading(swr, 31);
    EXPECT_FALSE(Radio().SwrCheckActive);

    // The panel's own cycle: power to the tune watts, the carrier, and its end after the tune time.
    Radio().TuneSeconds = 2;
    emu.ClearCommands();
    panel->AntSwrClick();
    EXPECT_FALSE(panel->pnAntSwr->isEnabled());
    EXPECT_TRUE(panel->pnAntSwr->text().isEmpty());
    EXPECT_TRUE(Heard(emu, "SWH16;"));
    now += 1999;
    panel->TuneTimer();
    EXPECT_TRUE(Radio().SwrCheckActive);
    now += 1;
    panel->TuneTimer();
    EXPECT_FALSE(Radio().SwrCheckActive);
    EXPECT_TRUE(Heard(emu, "SWH16;", 2));
    EXPECT_EQ(panel->pnAntSwr->text(), "SWR");
    EXPECT_TRUE(panel->pnAntSwr->isEnabled());
    EXPECT_FALSE(panel->tmTune->isActive());
}

TEST_F(BrantorMoreK3Test, WheelEventsStillReachOtherWindowsAndTypingEndsAMessage) {
    struct TWheelCounter : QWidget {
        int Wheels = 0;
        void wheelEvent(QWheelEvent* e) override {
            ++Wheels;
            e->accept();
        }
    } host;
    host.resize(100, 100);
    host.show();
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&host, &wheel);
    EXPECT_EQ(host.Wheels, 1);
    QWheelEvent onPanel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel->ebAFGain, &onPanel);
    EXPECT_EQ(Messages().find("DEBUG:"), std::string::npos);

    Radio().MessageRunning = true;
    Radio().CurrentMessage = 1;
    Key(panel->ebFreqBKnob, Qt::Key_A, "a");
    EXPECT_FALSE(Radio().MessageRunning);
    EXPECT_TRUE(Heard(emu, "RX;"));
}

TEST_F(BrantorMoreK3Test, CloseRequestsAreRefusedAndClosePanelSavesAndLetsGo) {
    // A close request is refused: the timers run on and nothing is saved. Escape and the "X" strip
    // leave the panel as it is.
    Key(panel->ebAFGain, Qt::Key_Escape);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, QPointF(3, 3), panel->pnClose->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel->pnClose, &click);
    }
    EXPECT_TRUE(panel->isVisible());
    QCloseEvent request;
    QApplication::sendEvent(panel.get(), &request);
    EXPECT_FALSE(request.isAccepted());
    EXPECT_TRUE(panel->tmTestMode->isActive());
    // The driver's own request (on the way to the compact panel) only hides it.
    EXPECT_FALSE(panel->isVisible());
    Radio().MoreShown = true;
    std::filesystem::remove(Radio().RestartFile);
    panel->move(40, 30);
    panel->ClosePanel();
    EXPECT_TRUE(std::filesystem::exists(Radio().RestartFile));
    EXPECT_FALSE(Radio().MoreShown);
    EXPECT_FALSE(panel->tmTestMode->isActive());
    EXPECT_FALSE(panel->tmTune->isActive());
    EXPECT_EQ(panel->PanelControls().ebFreqA, nullptr);
}

TEST_F(BrantorMoreK3Test, TheTypeAheadSendsOneCharacterATickAndPausesForEditing) {
    auto type = [&](const QString& text) {
        for (QChar c : text) Key(panel->ebTypeAhead, c.unicode(), QString(c));
    };
    Radio().TransmitBufferCount = 0;
    type("CQ CQ TEST");  // ten characters wait
    EXPECT_EQ(panel->ebTypeAhead->text(), "CQ CQ TEST");
    EXPECT_FALSE(panel->TypeAheadSending);
    type("K");  // the eleventh starts sending
    EXPECT_TRUE(panel->TypeAheadSending);
    emu.ClearCommands();
    panel->TypeAheadTimer();
    EXPECT_TRUE(Heard(emu, "KY C;"));
    EXPECT_EQ(panel->ebKeyboard->text(), "C");
    EXPECT_EQ(panel->ebTypeAhead->text(), "Q CQ TESTK");
    // The radio's own buffer holding three characters holds the type-ahead back.
    Radio().TransmitBufferCount = 3;
    panel->TypeAheadTimer();
    EXPECT_EQ(panel->ebKeyboard->text(), "C");
    Radio().TransmitBufferCount = 0;
    // Backspace deletes nothing: it pauses, and typed characters are not taken.
    Key(panel->ebTypeAhead, Qt::Key_Backspace);
    EXPECT_EQ(panel->ebTypeAhead->text(), "Q CQ TESTK");
    EXPECT_TRUE(panel->TypeAheadEditing);
    type("X");
    EXPECT_EQ(panel->ebTypeAhead->text(), "Q CQ TESTK");
    panel->TypeAheadTimer();
    EXPECT_EQ(panel->ebKeyboard->text(), "C");
    // Escape opens the edit copy; Enter in it sends again.
    Key(panel->ebTypeAhead, Qt::Key_Escape);
    EXPECT_TRUE(panel->ebTypeAheadEdit->isVisibleTo(panel->pnKeyboard));
    EXPECT_EQ(panel->ebTypeAheadEdit->text(), "Q CQ TESTK");
    panel->ebTypeAheadEdit->setText("Q TEST");
    Key(panel->ebTypeAheadEdit, Qt::Key_Return);
    EXPECT_EQ(panel->ebTypeAhead->text(), "Q TEST");
    EXPECT_TRUE(panel->TypeAheadSending);
    EXPECT_FALSE(panel->TypeAheadEditing);
    EXPECT_FALSE(panel->ebTypeAheadEdit->isVisibleTo(panel->pnKeyboard));
    // The sent text keeps its last two words past its limit; Ctrl+W empties it.
    panel->SentTextLimit = 80;
    panel->ebKeyboard->setText(QString(69, 'X') + " ABC DEF GHI");
    EXPECT_EQ(panel->ebKeyboard->text(), "DEF GHI");
    QKeyEvent ctrlW(QEvent::KeyRelease, Qt::Key_W, Qt::ControlModifier, "w");
    QApplication::sendEvent(panel->ebKeyboard, &ctrlW);
    EXPECT_TRUE(panel->ebKeyboard->text().isEmpty());
}

TEST_F(BrantorMoreK3Test, TheMessageStripStartsMessagesAndLogsTheGridsLine) {
    const std::string log = (directory / "panel.log").string(), defaultLog = (directory / "default.log").string();
    SETLOGFILE(1, const_cast<char*>(log.c_str()), 0);
    SETDEFAULTLOGFILE(1, const_cast<char*>(defaultLog.c_str()));
    TEvent request;
    SETLOGREQUESTEVENTHANDLE(1, request.Fd());
    Radio().LogGridShown = true;
    Radio().MsgButtonsShown = true;
    Radio().UpdateLayoutCodes();
    panel->TestModeTimer();
    auto button = [&](const char* name) { return panel->pnMsg->findChild<QPushButton*>(name); };
    button("bbMsg2_Green")->click();
    EXPECT_EQ(Radio().CurrentMessage.load(), 2);
    EXPECT_FALSE(button("bbMsg2_Green")->isVisibleTo(panel->pnMsg));
    EXPECT_TRUE(button("bbMsg2_Red")->isVisibleTo(panel->pnMsg));
    // The grid's line: only the call filled, at 14:05 UTC on 1 March 2024.
    brantor::SetUtcClockForTests([] { return EncodeDate(2024, 3, 1) + (14 * 60 + 5) / 1440.0; });
    panel->sgLog->item(1, 5)->setText("W1AW");
    button("bbLog_Green")->click();
    brantor::SetUtcClockForTests(nullptr);
    const std::string golden = "2024-03-01::::1405:W1AW:599:599:1405:N/A:N/A:N/A\n";
    for (const std::string& file : {log, defaultLog}) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), golden) << file;
    }
    EXPECT_TRUE(panel->sgLog->item(1, 5)->text().isEmpty());
    EXPECT_TRUE(button("bbMsg2_Green")->isVisibleTo(panel->pnMsg));
    // A call that fails the look is not logged and stays.
    panel->sgLog->item(1, 5)->setText("123");
    panel->LogQsoFromGrid();
    EXPECT_EQ(panel->sgLog->item(1, 5)->text(), "123");
    Picture(panel.get(), "brantor_morek3_log_and_messages.png");
}

TEST_F(BrantorMoreK3Test, ConfigOpensTheSettingsDialogAndStoresWhatItApplies) {
    // A RIT step the dialog does not list: the panel's opener leaves the group without a choice, and
    // the store keeps the radio's step.
    Radio().RitIncrementHz = 37;
    ASSERT_TRUE(Radio().WriteRestartFile());
    int ritChoice = 99;
    SetShowModalHookForTests([this, &ritChoice](TForm* form) {
        modals.push_back(form->objectName().toStdString());
        if (auto* tabs = dynamic_cast<brantor::TfmSetTabs*>(form)) {
            ritChoice = tabs->rgRitIncrement->ItemIndex();
            tabs->rgHoldTime->SetItemIndex(1);  // 500 ms
            tabs->bnApply->click();
        }
        return int(mrOk);
    });
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, QPointF(3, 3), panel->pnTabs->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel->pnTabs, &click);
    }
    EXPECT_EQ(modals, std::vector<std::string>{"fmSetTabs"});
    EXPECT_EQ(Radio().HoldTimeMs, 500);
    // The new hold time counts at once, the panel not shown again: 600 ms on PRE is now a hold.
    Sent({});
    Click("pbPreAtt", TMouseButton::Left, 600);
    EXPECT_EQ(Sent({"SWH24;"}), std::vector<std::string>{"SWH24;"});
    EXPECT_EQ(ritChoice, -1);
    EXPECT_EQ(Radio().RitIncrementHz, 37);
    std::ifstream in(Radio().RestartFile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("HOLD=500\n"), std::string::npos);
    // The ticked tab stops (all, by default) come back on the boxes and knobs.
    EXPECT_EQ(panel->ebAFGain->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(panel->ebFreqAKnob->focusPolicy(), Qt::StrongFocus);
}

TEST_F(BrantorMoreK3Test, APanelMadeAfterHideTitleBarsHasNoCaption) {
    HIDETITLEBARS(1);
    TfmMoreK3 bare(Radio());
    EXPECT_TRUE(bare.windowFlags() & Qt::FramelessWindowHint);
    SHOWTITLEBARS(1);
    TfmMoreK3 titled(Radio());
    EXPECT_FALSE(titled.windowFlags() & Qt::FramelessWindowHint);
    Radio().BindK3Panel(panel->PanelControls());
}

TEST_F(BrantorMoreK3Test, TheDisplayManagersPanelRunsItsCloseStepsAtDisconnect) {
    panel.reset();
    Radio().MoreShown = false;
    brantor::ShowMorePanel(1);
    QPointer<TfmMoreK3> shown = brantor::fmMoreLeftK3;
    ASSERT_TRUE(shown && shown->isVisible());
    // The radio writes into the shown panel.
    EXPECT_EQ(Radio().K3Panel().ebFreqA, shown->PanelControls().ebFreqA);
    EXPECT_TRUE(ServeUntil([&] { return shown->ebFreqA->text() == "14.025.000"; }));
    shown->move(150, 120);
    const int left = shown->geometry().x();
    const std::string restart = Radio().RestartFile;
    DISCONNECTRADIO(1);
    EXPECT_FALSE(shown);
    std::ifstream in(restart);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("MORE_FORM_LEFT=" + std::to_string(left) + "\n"), std::string::npos) << text.str();
}

TEST_F(BrantorMoreK3Test, TheStatusTimerArrangesTheStripsAndPicturesShowEach) {
    struct TCase {
        bool Keyboard, Log, Msg;
        int Width, Height, Limit;
        const char* Picture;
    } cases[] = {
        {false, false, false, 801, 299, 80, "brantor_morek3.png"},
        {false, false, true, 900, 299, 80, "brantor_morek3_messages.png"},
        {false, true, false, 801, 350, 80, "brantor_morek3_log.png"},
        {true, false, false, 801, 348, 75, "brantor_morek3_keyboard.png"},
        {true, true, true, 900, 399, 80, "brantor_morek3_all_strips.png"},
    };
    for (const auto& c : cases) {
        Radio().KeyboardShown = c.Keyboard;
        Radio().LogGridShown = c.Log;
        Radio().MsgButtonsShown = c.Msg;
        Radio().UpdateLayoutCodes();
        panel->TestModeTimer();
        QApplication::processEvents();
        EXPECT_EQ(panel->width(), c.Width) << c.Picture;
        EXPECT_EQ(panel->height(), c.Height) << c.Picture;
        EXPECT_EQ(panel->SentTextLimit, c.Limit) << c.Picture;
        EXPECT_EQ(panel->pnMsg->isVisibleTo(panel.get()), c.Msg) << c.Picture;
        EXPECT_EQ(panel->pnLog->isVisibleTo(panel.get()), c.Log) << c.Picture;
        EXPECT_EQ(panel->pnKeyboard->isVisibleTo(panel.get()), c.Keyboard) << c.Picture;
        Picture(panel.get(), c.Picture);
    }
    panel->MetersPress();
    EXPECT_TRUE(panel->MetersShown);
    Picture(panel.get(), "brantor_morek3_meters.png");
    panel->MetersPress();
    EXPECT_FALSE(panel->MetersShown);
}

}  // namespace

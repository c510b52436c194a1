// The compact K3 panel and the K2 panel on the offscreen Qt application over an emulated radio on a
// pseudo-terminal: the bytes each button sends, the slider's moves, typed frequencies, the key map,
// the timed SWR check, and pictures of both panels in the tests folder.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

#include "devices/brantor/Brantor.h"
#include "devices/brantor/Brantorutil.h"
#include "devices/brantor/panels/DisplayManager.h"
#include "devices/brantor/panels/MoreK2.h"
#include "devices/brantor/panels/SmallMoreK3.h"
#include "tools/radioemu/tests/DriverFormsTestSupport.h"

namespace {

using brantor::SliderTarget;
using brantor::TElecraftRadio;
using brantor::TfmMoreK2;
using brantor::TfmSmallMoreK3;

class BrantorCompactPanelsTest : public TDriverFormsTest {
protected:
    // The radio on 20 m in CW at 14 025 370 Hz, its band 14000..14350 kHz for every mode.
    TElecraftRadio& ConnectModel(radioemu::TRadioEmulator& emu, const std::string& model) {
        radioemu::TRadioState state;
        state.FrequencyA = 14025370;
        state.FrequencyB = 14030000;
        state.ModeCode = 3;
        state.KeyerSpeed = 24;
        emu.SetState(state);
        const std::string settings = model + ",Brantor.dll,38400,8,1,NONE,0,NRND";
        Connect(emu, settings.c_str());
        TElecraftRadio& radio = *brantor::ElecraftRadio(1);
        EXPECT_TRUE(ServeUntil([&] {
            return radio.SecondVfoA.load() == 14025370 && radio.VfoB.load() == 14030000 && radio.KeyerSpeed.load() == 24;
        }));
        radio.ApplyBandLimitLine("20M,14000,14350,14000,14350,14000,14350,14000,14350");
        return radio;
    }
    // Every command the emulator heard after the mark.
    static std::vector<std::string> HeardSince(radioemu::TRadioEmulator& emu, size_t mark) {
        std::vector<std::string> all = emu.Commands();
        return {all.begin() + static_cast<long>(std::min(mark, all.size())), all.end()};
    }
    static bool HeardAfter(radioemu::TRadioEmulator& emu, size_t mark, const std::string& command) {
        return ServeUntil([&] {
            for (const std::string& c : HeardSince(emu, mark))
                if (c == command) return true;
            return false;
        });
    }
    // What the radio heard since the mark before `command`, once `command` came (the radio hears the
    // panel's commands in the order they were sent).
    static std::vector<std::string> HeardBefore(radioemu::TRadioEmulator& emu, size_t mark, const std::string& command) {
        EXPECT_TRUE(HeardAfter(emu, mark, command)) << command;
        std::vector<std::string> heard = HeardSince(emu, mark);
        heard.erase(std::find(heard.begin(), heard.end(), command), heard.end());
        return heard;
    }
    static void Key(QWidget* to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(to, &release);
    }
    static void Type(QWidget* to, const std::string& text) {
        for (char c : text) Key(to, 0, Qt::NoModifier, QString(QChar(c)));
    }
    template <typename Panel>
    std::unique_ptr<Panel> Show(TElecraftRadio& radio) {
        auto panel = std::make_unique<Panel>(radio);
        panel->show();
        // The focus checks need the panel active, which a busy machine's window system grants later;
        // the request is repeated every second (a pace, not a bound) in case a window closing meanwhile
        // took it back, until the hang bound.
        constexpr int kRequestPaceMs = 1000;
        bool active = false;
        for (int tries = 0; tries < kHangBoundMs / kRequestPaceMs && !active; ++tries) {
            panel->activateWindow();
            active = ServeUntil([&] { return panel->isVisible() && panel->isActiveWindow(); }, kRequestPaceMs);
        }
        EXPECT_TRUE(active);
        return panel;
    }
};

TEST_F(BrantorCompactPanelsTest, CompactK3ButtonsSendTheirSwitches) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ASSERT_TRUE(emu.Ok());
    TElecraftRadio& radio = ConnectModel(emu, "K3");
    auto panel = Show<TfmSmallMoreK3>(radio);
    EXPECT_EQ(panel->size(), QSize(367, 269));
    EXPECT_EQ(panel->windowTitle(), "Small K3 Control Subset");
    EXPECT_EQ(panel->ebFreq->text(), "14.025.370");
    struct TCase {
        QPushButton* Button;
        const char* Command;
    };
    const TCase cases[] = {
        {panel->bbCopyA2B, "SWT13;"}, {panel->bbExchAB, "SWT11;"}, {panel->bnBandUp, "SWT10;"},
        {panel->bnBandDown, "SWT09;"}, {panel->bnM1, "SWT21;"},    {panel->bnM2, "SWT31;"},
        {panel->bnM3, "SWT35;"},      {panel->bnM4, "SWT39;"},     {panel->bbPreOff, "SWT24;"},
        {panel->bbAttOff, "SWH24;"},  {panel->bbNBOff, "SWT33;"},  {panel->bbNROff, "SWT34;"},
        {panel->bnCLR, "SWT53;"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Button->objectName().toStdString());
        const size_t mark = emu.Commands().size();
        c.Button->click();
        EXPECT_TRUE(HeardAfter(emu, mark, c.Command));
    }
    // The glyph pairs show the flipped states at once.
    EXPECT_TRUE(panel->bbPreOn->isVisible());
    EXPECT_TRUE(panel->bbAttOn->isVisible());
    EXPECT_TRUE(radio.Preamp.load());
    // A/B swaps a single VFO lock.
    radio.LockState = 1;
    panel->bbExchAB->click();
    EXPECT_EQ(radio.LockState.load(), 2);
    std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
    brantor::RefreshTickedPanel(*panel, radio, false);
    Picture(panel.get(), "brantor_small_k3_panel.png");
}

TEST_F(BrantorCompactPanelsTest, CompactK3TypedFrequencyWaitsForEnterAndTheSliderTunes) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ASSERT_TRUE(emu.Ok());
    TElecraftRadio& radio = ConnectModel(emu, "K3");
    auto panel = Show<TfmSmallMoreK3>(radio);

    // "14025" typed into VFO A goes nowhere until Enter.
    panel->ebFreq->setFocus();
    panel->ebFreq->clear();
    size_t mark = emu.Commands().size();
    Type(panel->ebFreq, "14025");
    EXPECT_EQ(panel->ebFreq->text(), "14025");
    Key(panel->ebFreq, Qt::Key_Return);
    for (const std::string& c : HeardBefore(emu, mark, "FA00014025000;")) EXPECT_NE(c.rfind("FA0", 0), 0u) << c;
    EXPECT_TRUE(panel->ebRIT->hasFocus());
    EXPECT_EQ(panel->PendingVfoA(), 14025000);
    EXPECT_TRUE(ServeUntil([&] { return emu.State().FrequencyA == 14025000; }));
    EXPECT_TRUE(ServeUntil([&] {
        brantor::RefreshTickedPanel(*panel, radio, false);
        return panel->PendingVfoA() == -1 && panel->ebFreq->text() == "14.025.000";
    }));

    // VFO A on the slider: its band in 1 kHz steps; a move tunes the radio.
    emu.TurnDial(14025370);
    ASSERT_TRUE(ServeUntil([&] { return radio.SecondVfoA.load() == 14025370; }));
    panel->bbFreq->click();
    EXPECT_EQ(panel->Target(), SliderTarget::VfoA);
    EXPECT_EQ(panel->tbAdjust->maximum(), 350);
    EXPECT_EQ(panel->tbAdjust->value(), 25);
    EXPECT_EQ(panel->bbSliderMin->text(), "14000");
    EXPECT_EQ(panel->bbSliderMax->text(), "14350");
    EXPECT_EQ(panel->bnRelease->text(), "Release-VFOA");
    mark = emu.Commands().size();
    panel->tbAdjust->setValue(26);
    EXPECT_EQ(panel->ebFreq->text(), "14.026.000");
    EXPECT_TRUE(HeardAfter(emu, mark, "FA00014026000;"));
    // 100 Hz re-ranges the slider and sends nothing.
    ASSERT_TRUE(ServeUntil([&] { return radio.SecondVfoA.load() == 14026000; }));
    mark = emu.Commands().size();
    panel->rb100Hz->click();
    EXPECT_EQ(panel->tbAdjust->maximum(), 3500);
    EXPECT_EQ(panel->tbAdjust->value(), 260);
    // The next move is the first thing sent, in 100 Hz steps.
    panel->tbAdjust->setValue(261);
    for (const std::string& c : HeardBefore(emu, mark, "FA00014026100;")) EXPECT_NE(c.rfind("FA0", 0), 0u) << c;
    panel->bnRelease->click();
    EXPECT_EQ(panel->bnRelease->text(), "Release");
    EXPECT_EQ(panel->Target(), SliderTarget::None);
}

TEST_F(BrantorCompactPanelsTest, CompactK3KeyMapAndTheTimedSwrCheck) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ASSERT_TRUE(emu.Ok());
    TElecraftRadio& radio = ConnectModel(emu, "K3");
    auto panel = Show<TfmSmallMoreK3>(radio);
    // F3 puts the keyer speed on the slider; a move sends it; F3 again releases it.
    Key(panel.get(), Qt::Key_F3);
    EXPECT_EQ(panel->Target(), SliderTarget::Speed);
    EXPECT_EQ(panel->tbAdjust->value(), 24);
    size_t mark = emu.Commands().size();
    panel->tbAdjust->setValue(30);
    EXPECT_TRUE(HeardAfter(emu, mark, "KS030;"));
    Key(panel.get(), Qt::Key_F3);
    EXPECT_EQ(panel->Target(), SliderTarget::None);
    // F7 steps 1 kHz -> 10 Hz; F10, F11, F9 send their switches.
    Key(panel.get(), Qt::Key_F7);
    EXPECT_TRUE(panel->rb10Hz->isChecked());
    struct TCase {
        int Key;
        const char* Command;
    };
    for (const TCase& c : {TCase{Qt::Key_F10, "SWT33;"}, TCase{Qt::Key_F11, "SWT34;"}, TCase{Qt::Key_F9, "SWT53;"}}) {
        mark = emu.Commands().size();
        Key(panel.get(), c.Key);
        EXPECT_TRUE(HeardAfter(emu, mark, c.Command)) << c.Command;
    }
    // Escape leaves the panel open.
    Key(panel.get(), Qt::Key_Escape);
    EXPECT_TRUE(panel->isVisible());

    // Shift+F7: the tune carrier for TuneSeconds, then the radio as it was.
    radio.TuneSeconds = 1;
    mark = emu.Commands().size();
    Key(panel.get(), Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_FALSE(panel->bnSWR->isEnabled());
    EXPECT_TRUE(HeardAfter(emu, mark, "SWH16;"));
    EXPECT_TRUE(radio.SwrCheckActive);
    // A second Shift+F7 while it runs does nothing.
    Key(panel.get(), Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_TRUE(ServeUntil([&] { return panel->bnSWR->isEnabled(); }));
    EXPECT_FALSE(radio.SwrCheckActive);
    // The carrier's "off" may reach the radio just after the button comes back.
    int carrierSwitches = 0;
    ServeUntil([&] {
        carrierSwitches = 0;
        for (const std::string& c : HeardSince(emu, mark)) carrierSwitches += c == "SWH16;";
        return carrierSwitches >= 2;
    });
    EXPECT_EQ(carrierSwitches, 2) << "carrier on once, off once";
}

// The step and the clock are two choices of their own on both forms: each opens on its default and
// picking one leaves the other as it was.
TEST_F(BrantorCompactPanelsTest, StepAndClockAreSeparateChoices) {
    for (const char* model : {"K3", "K2"}) {
        SCOPED_TRACE(model);
        radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, model);
        ASSERT_TRUE(emu.Ok());
        TElecraftRadio& radio = ConnectModel(emu, model);
        std::unique_ptr<brantor::TSliderPanelForm> panel;
        if (std::string(model) == "K3") panel = Show<TfmSmallMoreK3>(radio);
        else panel = Show<TfmMoreK2>(radio);
        EXPECT_TRUE(panel->rbOneKHz->isChecked());
        EXPECT_TRUE(panel->rbNormClock->isChecked());
        panel->rb100Hz->click();
        EXPECT_TRUE(panel->rb100Hz->isChecked());
        EXPECT_FALSE(panel->rbOneKHz->isChecked());
        EXPECT_TRUE(panel->rbNormClock->isChecked());
        panel->rbSessionClock->click();
        EXPECT_TRUE(panel->rbSessionClock->isChecked());
        EXPECT_FALSE(panel->rbNormClock->isChecked());
        EXPECT_TRUE(panel->rb100Hz->isChecked());
        panel.reset();
        DISCONNECTRADIO(1);
    }
}

TEST_F(BrantorCompactPanelsTest, K2ButtonsSendK2Switches) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K2");
    ASSERT_TRUE(emu.Ok());
    TElecraftRadio& radio = ConnectModel(emu, "K2");
    auto panel = Show<TfmMoreK2>(radio);
    EXPECT_EQ(panel->size(), QSize(343, 229));
    EXPECT_EQ(panel->windowTitle(), "K2 More Controls");
    struct TCase {
        QPushButton* Button;
        std::vector<std::string> Commands;
    };
    const std::vector<TCase> cases = {
        {panel->bbCopyA2B, {"SW10;"}},       {panel->bbExchAB, {"SW09;"}},        {panel->bnBandUp, {"SW01;"}},
        {panel->bnBandDown, {"SW03;"}},      {panel->bnLock, {"SW23;"}},          {panel->bnXfil, {"SW13;"}},
        {panel->bbPreOff, {"SW11;"}},        {panel->bbAttOff, {"SW11;"}},        {panel->bbNBOff, {"SW06;"}},
        {panel->bnCLR, {"SW14;"}},           {panel->bnM1, {"SW16;", "SW08;"}},   {panel->bnM3, {"SW16;", "SW10;"}},
        {panel->bnM8, {"SW16;", "SW15;"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Button->objectName().toStdString());
        const size_t mark = emu.Commands().size();
        c.Button->click();
        EXPECT_TRUE(ServeUntil([&] {
            std::vector<std::string> sw;
            for (const std::string& h : HeardSince(emu, mark))
                if (h.rfind("SW", 0) == 0) sw.push_back(h);
            return sw == c.Commands;
        }));
    }
    // Preamp and attenuator share a switch but flip only their own state.
    EXPECT_TRUE(radio.Preamp.load());
    EXPECT_TRUE(radio.Attenuator.load());
    // The AGC-off glyph advances AGC as the other two do.
    size_t mark = emu.Commands().size();
    panel->bbAGC_Off->click();
    EXPECT_TRUE(HeardAfter(emu, mark, "K22;"));

    // Speed on the slider while it stands at a VFO's 200 sends nothing; the first move does.
    panel->bbFreq->click();
    panel->tbAdjust->setValue(200);
    mark = emu.Commands().size();
    panel->bnSpeed->click();
    EXPECT_EQ(panel->Target(), SliderTarget::Speed);
    panel->tbAdjust->setValue(31);
    for (const std::string& c : HeardBefore(emu, mark, "KS031;"))
        if (c != "KS;") EXPECT_NE(c.rfind("KS", 0), 0u) << c;  // the poll's question is no setting

    // Both VFOs locked: the boxes turn red and "A" does nothing.
    radio.LockState = 3;
    panel->bnRelease->click();
    brantor::RefreshTickedPanel(*panel, radio, true);
    EXPECT_EQ(panel->ebFreq->toolTip(), "VFO-A is Locked");
    panel->bbFreq->click();
    EXPECT_EQ(panel->Target(), SliderTarget::None);
    radio.LockState = 0;
    brantor::RefreshTickedPanel(*panel, radio, true);
    EXPECT_EQ(panel->ebFreq->toolTip(), "Click to Adjust VFO-A");
    // "!" typed into a frequency box is dropped and the slider takes the focus.
    panel->ebFreq->setFocus();
    const QString before = panel->ebFreq->text();
    Key(panel->ebFreq, 0, Qt::NoModifier, "!");
    EXPECT_EQ(panel->ebFreq->text(), before);
    EXPECT_TRUE(panel->tbAdjust->hasFocus());

    Picture(panel.get(), "brantor_k2_panel.png");

    // Escape closes the K2 panel, which stores its place.
    radio.MoreShown = true;
    Key(panel.get(), Qt::Key_Escape);
    EXPECT_TRUE(ServeUntil([&] { return !panel->isVisible(); }));
    EXPECT_FALSE(radio.MoreShown);
}

TEST_F(BrantorCompactPanelsTest, SessionClock) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ASSERT_TRUE(emu.Ok());
    TElecraftRadio& radio = ConnectModel(emu, "K3");
    auto panel = Show<TfmSmallMoreK3>(radio);
    const double now = 46000.5;  // noon of a day
    brantor::SetUtcClockForTests([&] { return TDateTime(now); });
    const double minute = 1.0 / 1440;
    struct TCase {
        double Start, End1, End2;
        const char* Text;
        QColor Colour;
    };
    const QColor face = QApplication::palette().color(QPalette::Button);
    const TCase cases[] = {
        {0, 0, 0, "00:00:00", Qt::red},
        {now - 60 * minute, now + 9 * minute, 0, "00:09:00", Qt::yellow},
        {now - 60 * minute, now + 0.5 * minute, now + 30 * minute, "00:00:30", Qt::red},
        {now - 60 * minute, now + 45 * minute, now + 30 * minute, "00:30:00", face},
        // Before the start: the full length up to the nearer end.
        {now + 60 * minute, now + 180 * minute, 0, "02:00:00", face},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        panel->ShowSessionClock(c.Start, c.End1, c.End2, 10 * minute, minute);
        EXPECT_EQ(panel->ebClock->text().toStdString(), c.Text);
        EXPECT_EQ(panel->ebClock->palette().color(QPalette::Base).rgb(), c.Colour.rgb());
    }
    panel->ShowUtcClock();
    EXPECT_EQ(panel->ebClock->text(), "12:00:00");
    brantor::SetUtcClockForTests({});
}

}  // namespace

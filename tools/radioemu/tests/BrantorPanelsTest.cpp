// Brantor's display manager and KX3 panel on the offscreen application: the tick's refresh rules on a
// recording panel, the panels each model shows at the first tick over the emulated radio, the
// requests the tick serves, the K3 panels' drag by their bare surface (Config's Apply leaves the full
// panel where it was), a disconnect with open panels, and the KX3 panel's switches, frequency entry,
// scan set-up and slider.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

#include <map>

#include "devices/brantor/Brantor.h"
#include "devices/brantor/panels/DisplayManager.h"
#include "devices/brantor/panels/MoreK2.h"
#include "devices/brantor/panels/MoreK3.h"
#include "devices/brantor/panels/MoreKX3.h"
#include "devices/brantor/panels/MoreK3Widgets.h"
#include "devices/brantor/panels/SetTabs.h"
#include "devices/brantor/panels/SmallMoreK3.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "tools/radioemu/tests/DriverFormsTestSupport.h"
#include "tools/radioemu/tests/MarkerRoundTrip.h"

namespace {

using brantor::TElecraftRadio;

// ---- the refresh rules on a recording panel ----

class TRecordingControl : public brantor::TPanelControl {
public:
    void SetVisible(bool visible) override { visible_ = visible; }
    bool Visible() const override { return visible_; }
    void SetEnabled(bool) override {}
    void SetText(const std::string& text) override {
        text_ = text;
        ++writes;
    }
    std::string Text() const override { return text_; }
    void SetColour(brantor::TPanelColour colour) override { colour_ = colour; }
    brantor::TPanelColour Colour() const override { return colour_; }
    void SetHint(const std::string& hint) override { hint_ = hint; }
    void Repaint() override {}
    std::string Hint() const { return hint_; }
    int writes = 0;

private:
    bool visible_ = true;
    std::string text_, hint_;
    brantor::TPanelColour colour_ = brantor::PanelSilver;
};

class TRecordingPanel : public brantor::TTickedPanel {
public:
    TRecordingPanel() {
        auto& c = controls_;
        for (auto* field : {&c.ebFreq, &c.ebFreqB, &c.ebSpeed, &c.ebRIT, &c.ebFilterBW, &c.ebAFG, &c.ebRFG, &c.ebClock,
                            &c.bbPreOn, &c.bbPreOff, &c.bbAttOn, &c.bbAttOff, &c.bbNBOn, &c.bbNBOff, &c.bbNROn,
                            &c.bbNROff, &c.bbAGC_Off, &c.bbAGC_Slow, &c.bbAGC_Fast, &c.bbRitOn, &c.bbRitOff})
            *field = &boxes_[field];
    }
    brantor::TTickMarks& Marks() override { return marks; }
    const brantor::TTickControls& TickControls() override { return controls_; }
    bool FrequencyBoxFocused(bool vfoB) const override { return vfoB ? focusB : focusA; }
    bool SessionClockChosen() const override { return sessionClock; }
    void ShowUtcClock() override { ++utcClocks; }
    void ShowSessionClock(TDateTime, TDateTime, TDateTime, double span, double lastSpan) override {
        ++sessionClocks;
        spans = {span, lastSpan};
    }
    TRecordingControl& Box(brantor::TPanelControl* brantor::TTickControls::*field) {
        return static_cast<TRecordingControl&>(*(controls_.*field));
    }

    brantor::TTickMarks marks;
    bool focusA = false, focusB = false, sessionClock = false;
    int utcClocks = 0, sessionClocks = 0;
    std::pair<double, double> spans;

private:
    brantor::TTickControls controls_;
    std::map<void*, TRecordingControl> boxes_;
};

std::unique_ptr<TElecraftRadio> MakeRadio(const char* model) {
    return std::make_unique<TElecraftRadio>(
        TElecraftRadio::ReadSettings((std::string(model) + ",Brantor.dll,38400,8,1,NONE,0,NRND").c_str()));
}

using brantor::TTickControls;

TEST(BrantorTickRules, ATypedFrequencyStaysUntilTheRadioReportsExactlyIt) {
    auto radio = MakeRadio("K2");
    TRecordingPanel panel;
    radio->VfoA = 14030000;
    panel.Box(&TTickControls::ebFreq).SetText("14025");
    panel.marks.PendingVfoA = 14025000;
    brantor::RefreshTickedPanel(panel, *radio, true);
    EXPECT_EQ(panel.Box(&TTickControls::ebFreq).Text(), "14025") << "another frequency leaves the typed one";
    radio->VfoA = 14025000;
    brantor::RefreshTickedPanel(panel, *radio, true);
    EXPECT_EQ(panel.Box(&TTickControls::ebFreq).Text(), "14.025.000");
    EXPECT_EQ(panel.marks.PendingVfoA, -1);
    // A box with the keyboard focus, or one the operator drives, is left alone; an unchanged value
    // is not written again.
    radio->VfoA = 7000000;
    panel.focusA = true;
    panel.marks.VfoBActive = true;
    radio->VfoB = 3500000;
    const int writes = panel.Box(&TTickControls::ebFreq).writes;
    brantor::RefreshTickedPanel(panel, *radio, true);
    EXPECT_EQ(panel.Box(&TTickControls::ebFreq).Text(), "14.025.000");
    EXPECT_EQ(panel.Box(&TTickControls::ebFreqB).Text(), "0.000.000");
    panel.focusA = false;
    brantor::RefreshTickedPanel(panel, *radio, true);
    brantor::RefreshTickedPanel(panel, *radio, true);
    EXPECT_EQ(panel.Box(&TTickControls::ebFreq).writes, writes + 1);
}

TEST(BrantorTickRules, TheK2LockPaintsBothBoxesRedAndTheNextTickRestoresThem) {
    auto radio = MakeRadio("K2");
    TRecordingPanel panel;
    radio->LockState = 3;
    brantor::RefreshTickedPanel(panel, *radio, true);
    EXPECT_EQ(panel.Box(&TTickControls::ebFreq).Colour(), brantor::PanelRed);
    EXPECT_EQ(panel.Box(&TTickControls::ebFreqB).Colour(), brantor::PanelRed);
    EXPECT_EQ(panel.Box(&TTickControls::ebFreq).Hint(), "VFO-A is Locked");
    EXPECT_EQ(panel.Box(&TTickControls::ebFreqB).Hint(), "VFO-B is Locked");
    radio->LockState = 0;
    brantor::RefreshTickedPanel(panel, *radio, true);
    EXPECT_EQ(panel.Box(&TTickControls::ebFreq).Colour(), brantor::PanelWhite);
    EXPECT_EQ(panel.Box(&TTickControls::ebFreq).Hint(), "Click to Adjust VFO-A");
    EXPECT_EQ(panel.Box(&TTickControls::ebFreqB).Hint(), "Click to Adjust VFO-B");
    // The compact panel's boxes keep their colour.
    auto k3 = MakeRadio("K3");
    TRecordingPanel compact;
    k3->LockState = 3;
    brantor::RefreshTickedPanel(compact, *k3, false);
    EXPECT_EQ(compact.Box(&TTickControls::ebFreq).Colour(), brantor::PanelSilver);
}

TEST(BrantorTickRules, SwitchPicturesBoxesAndClock) {
    struct TCase {
        const char* model;
        bool agcOn, agcFast;
        const char* bandwidth;
        const char* shownBandwidth;
        bool offShown, slowShown, fastShown;
    };
    const TCase cases[] = {
        {"K2", false, false, "2700", "270", true, false, false},
        {"K2", true, true, "0500 narrow", "50", false, false, true},
        {"K3", true, false, "2.70", "2.70", false, true, false},
    };
    for (const TCase& c : cases) {
        auto radio = MakeRadio(c.model);
        const bool k2 = std::string(c.model) == "K2";
        TRecordingPanel panel;
        radio->AgcOn = c.agcOn;
        radio->AgcFast = c.agcFast;
        radio->FilterBandwidth = c.bandwidth;
        radio->Preamp = true;
        radio->NoiseReductionOn = true;
        radio->KeyerSpeed = 28;
        radio->RitOffset = -120;
        radio->AfGainRaw = 150;
        brantor::RefreshTickedPanel(panel, *radio, k2);
        EXPECT_EQ(panel.Box(&TTickControls::ebFilterBW).Text(), c.shownBandwidth) << c.bandwidth;
        EXPECT_EQ(panel.Box(&TTickControls::bbAGC_Off).Visible(), c.offShown) << c.bandwidth;
        EXPECT_EQ(panel.Box(&TTickControls::bbAGC_Slow).Visible(), c.slowShown) << c.bandwidth;
        EXPECT_EQ(panel.Box(&TTickControls::bbAGC_Fast).Visible(), c.fastShown) << c.bandwidth;
        EXPECT_TRUE(panel.Box(&TTickControls::bbPreOn).Visible());
        EXPECT_FALSE(panel.Box(&TTickControls::bbPreOff).Visible());
        EXPECT_EQ(panel.Box(&TTickControls::ebSpeed).Text(), "28");
        EXPECT_EQ(panel.Box(&TTickControls::ebRIT).Text(), "-120");
        // Gains and noise reduction are the compact panel's alone.
        EXPECT_EQ(panel.Box(&TTickControls::ebAFG).Text(), k2 ? "" : "150");
        EXPECT_EQ(panel.Box(&TTickControls::bbNROff).Visible(), k2);
        EXPECT_EQ(panel.utcClocks, 1);
    }
    // The session clock when chosen; the compact panel's clock box shows a running check's SWR.
    auto radio = MakeRadio("K3");
    TRecordingPanel panel;
    panel.sessionClock = true;
    brantor::RefreshTickedPanel(panel, *radio, false);
    EXPECT_EQ(panel.sessionClocks, 1);
    EXPECT_DOUBLE_EQ(panel.spans.first, 10 * OneMinute);
    EXPECT_DOUBLE_EQ(panel.spans.second, OneMinute);
    radio->ClockShown = false;
    radio->SwrCheckActive = true;
    brantor::RefreshTickedPanel(panel, *radio, false);
    EXPECT_EQ(panel.sessionClocks, 1);
    EXPECT_EQ(panel.Box(&TTickControls::ebClock).Text(), radio->SwrText().substr(0, 10));
}

// ---- the panels over the emulated radio ----

class BrantorDisplayTest : public TDriverFormsTest {
protected:
    void SetUp() override {
        TDriverFormsTest::SetUp();
        ScriptOptions(0, "bnOk");
    }
    void ConnectModel(radioemu::TRadioEmulator& emu, const std::string& model, int side = 1) {
        const std::string settings = model + ",Brantor.dll,38400,8,1,NONE,0,NRND";
        ports.Map(5 + side, emu.DevicePath());
        const std::string port = "COM" + std::to_string(5 + side);
        CONNECTRADIO(side, const_cast<char*>(settings.c_str()), event.Fd(), const_cast<char*>(port.c_str()));
        SETRADIODIRECTORY(const_cast<char*>(directory.string().c_str()));
    }
    static TElecraftRadio& Radio(int side = 1) { return *brantor::ElecraftRadio(side); }
    // Waits for the next ticks (the tick runs once a second).
    static bool Ticked(const std::function<bool()>& done) { return ServeUntil(done); }
};

TEST_F(BrantorDisplayTest, EachModelShowsItsPanelAtTheFirstTick) {
    struct TCase {
        const char* model;
        std::function<QWidget*()> panel;
    };
    const TCase cases[] = {
        {"K2", [] { return static_cast<QWidget*>(brantor::fmMoreLeftK2.data()); }},
        {"K3", [] { return static_cast<QWidget*>(brantor::fmMoreLeftK3.data()); }},
        {"KX3", [] { return static_cast<QWidget*>(brantor::fmMoreLeftKX3.data()); }},
    };
    for (const TCase& c : cases) {
        radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, c.model);
        ASSERT_TRUE(emu.Ok());
        ConnectModel(emu, c.model);
        ASSERT_TRUE(Ticked([&] { return brantor::DisplayManager() != nullptr; })) << c.model;
        EXPECT_EQ(brantor::DisplayManager()->PeriodMs, 1000);
        EXPECT_TRUE(Ticked([&] { return c.panel() && c.panel()->isVisible(); })) << c.model;
        EXPECT_FALSE(Radio().ShowMoreRequest);
        // The KX3 panel is shown without the shown mark, as the K3's compact one is not involved.
        EXPECT_EQ(Radio().MoreShown.load(), std::string(c.model) != "KX3") << c.model;
        if (std::string(c.model) == "K3") {
            // The opener gives the radio its focus services for the host.
            EXPECT_TRUE(Radio().FocusVfoDisplay);
            EXPECT_TRUE(Radio().FocusPagingKnob);
        }
        if (std::string(c.model) == "KX3") {
            EXPECT_TRUE(ServeUntil([&] { return brantor::fmMoreLeftKX3->ebFreq->text() == "14.030.000"; }));
            Picture(c.panel(), "brantor_kx3_panel.png");
        }
        DISCONNECTRADIO(1);
        EXPECT_EQ(c.panel(), nullptr) << c.model;
        EXPECT_EQ(brantor::DisplayManager(), nullptr) << c.model;
    }
}

TEST_F(BrantorDisplayTest, TheK3SwitchesBetweenItsPanelsAndServesItsRequests) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ASSERT_TRUE(emu.Ok());
    ConnectModel(emu, "K3");
    ASSERT_TRUE(Ticked([] { return brantor::fmMoreLeftK3 && brantor::fmMoreLeftK3->isVisible(); }));
    uint8_t supported = 0;
    SUPPORTSSMALLMORECONTROLS(&supported);
    EXPECT_EQ(supported, 1);
    SHOWSMALLMORECONTROLS(1);
    ASSERT_TRUE(Ticked([] { return brantor::fmSmallMoreLeftK3 && brantor::fmSmallMoreLeftK3->isVisible(); }));
    EXPECT_TRUE(Radio().SmallMoreShown);
    EXPECT_FALSE(brantor::fmMoreLeftK3->isVisible()) << "the full panel was asked to close";
    // The compact panel's "Full": the full panel again, and the compact one closed.
    Radio().SmallMoreShown = false;
    brantor::fmSmallMoreLeftK3->close();
    Radio().ShowMoreRequest = true;
    ASSERT_TRUE(Ticked([] { return brantor::fmMoreLeftK3 && brantor::fmMoreLeftK3->isVisible(); }));
    // Minimise, then SHOWMORECONTROLS restores it.
    Radio().MinimiseMoreRequest = true;
    ASSERT_TRUE(Ticked([] { return brantor::fmMoreLeftK3->isMinimized(); }));
    SHOWMORECONTROLS(1);
    EXPECT_FALSE(brantor::fmMoreLeftK3->isMinimized());
    // New title bars: the full panel is made anew.
    QPointer<brantor::TfmMoreK3> before = brantor::fmMoreLeftK3;
    HIDETITLEBARS(1);
    ASSERT_TRUE(Ticked([&] { return !before && brantor::fmMoreLeftK3 && brantor::fmMoreLeftK3->isVisible(); }));
    // The host's title-bar choice reaches the new window.
    EXPECT_TRUE(brantor::fmMoreLeftK3->windowFlags() & Qt::FramelessWindowHint);
    // A saved place: the full panel takes the saved bounds.
    brantor::fmMoreLeftK3->ClosePanel();
    EXPECT_FALSE(Radio().MoreShown);
    Radio().MoreBounds = {120, 90, 720, 490};
    ASSERT_TRUE(Radio().WriteRestartFile());
    brantor::ShowMorePanel(1);
    // The place the restart file keeps.
    EXPECT_EQ(brantor::fmMoreLeftK3->pos(), QPoint(120, 90));
    // The other models have no compact panel.
    EXPECT_EQ(brantor::fmSmallMoreRightK3, nullptr);
}

// A press as the window system delivers it: to the widget under the pointer, passed on to its parents
// while none takes it.
void Press(QWidget* target, QPoint at, QEvent::Type type = QEvent::MouseButtonPress) {
    QMouseEvent press(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// A point of the surface that neither a control nor (on the K3's face) a button box covers.
QPoint BarePoint(QWidget* surface, const std::function<bool(QPoint)>& free = [](QPoint) { return true; }) {
    for (int y = 2; y < surface->height(); y += 3)
        for (int x = 2; x < surface->width(); x += 3)
            if (!surface->childAt(x, y) && free({x, y})) return {x, y};
    return {-1, -1};
}

TEST_F(BrantorDisplayTest, ConfigApplyLeavesTheFullK3PanelWhereItWasAndAPanelComesUpWholeOnTheScreen) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ASSERT_TRUE(emu.Ok());
    ConnectModel(emu, "K3");
    ASSERT_TRUE(Ticked([] { return brantor::fmMoreLeftK3 && brantor::fmMoreLeftK3->isVisible(); }));
    QPointer<brantor::TfmMoreK3> panel = brantor::fmMoreLeftK3;
    const QRect screen = panel->screen()->availableGeometry();
    panel->move(240, 181);
    const QRect placed = panel->geometry();
    ASSERT_TRUE(screen.contains(placed));
    // The window manager's part: a move it is asked to begin takes the window along with the pointer
    // until the next click, here the one on Apply.
    int movesBegun = 0;
    panel->Panel1->Drag.Begin = [&](QWindow*) { ++movesBegun; };
    const QPoint config = panel->pnTabs->rect().center();
    std::vector<std::string> forms;
    bool applyInView = false;
    SetShowModalHookForTests([&](TForm* form) {
        forms.push_back(form->objectName().toStdString());
        auto* tabs = dynamic_cast<brantor::TfmSetTabs*>(form);
        if (!tabs) return UnexpectedForm(form);
        // The dialog is higher than this screen with all its settings: they scroll, Apply in view.
        applyInView = screen.contains(tabs->frameGeometry()) &&
                      screen.contains(QRect(tabs->bnApply->mapToGlobal(QPoint(0, 0)), tabs->bnApply->size()));
        if (movesBegun > 0)
            panel->move(panel->pos() + tabs->bnApply->mapToGlobal(tabs->bnApply->rect().center()) -
                        panel->pnTabs->mapToGlobal(config));
        tabs->bnApply->click();
        return int(mrOk);
    });
    Press(panel->pnTabs, config);
    Press(panel->pnTabs, config, QEvent::MouseButtonRelease);
    EXPECT_EQ(forms, std::vector<std::string>{"fmSetTabs"});
    EXPECT_TRUE(applyInView);
    EXPECT_EQ(movesBegun, 0) << "a click on Config moved the window";
    QApplication::processEvents();
    EXPECT_EQ(panel->geometry(), placed) << "now at " << panel->x() << "," << panel->y();
    // The other controls of the face are theirs too; its bare parts drag the window.
    Press(panel->shMeters, panel->shMeters->rect().center());
    Press(panel->shMeters, panel->shMeters->rect().center(), QEvent::MouseButtonRelease);
    EXPECT_EQ(movesBegun, 0) << "a press on the meters lamp moved the window";
    const QPoint bare = BarePoint(panel->Panel1, [&](QPoint p) { return panel->Panel1->ButtonAt(p) < 0; });
    ASSERT_NE(bare, QPoint(-1, -1));
    Press(panel->Panel1, bare);
    Press(panel->Panel1, bare, QEvent::MouseButtonRelease);
    EXPECT_EQ(movesBegun, 1);

    // The compact panel's minimise tab is its own as well.
    brantor::TfmSmallMoreK3 small(Radio());
    small.show();
    int smallMoves = 0;
    small.Drag.Begin = [&](QWindow*) { ++smallMoves; };
    Press(small.pnMinimizeSmall, small.pnMinimizeSmall->rect().center());
    EXPECT_EQ(smallMoves, 0) << "a press on the minimise tab moved the window";
    Press(&small, BarePoint(&small));
    EXPECT_EQ(smallMoves, 1);
    small.hide();

    // A saved place partly off the screen, as a move by the pointer can leave it: the panel comes up
    // whole on the screen.
    panel->ClosePanel();
    Radio().MoreBounds = {-186, 747, -186 + 917, 747 + 438};
    ASSERT_TRUE(Radio().WriteRestartFile());
    brantor::ShowMorePanel(1);
    ASSERT_TRUE(brantor::fmMoreLeftK3 && brantor::fmMoreLeftK3->isVisible());
    EXPECT_TRUE(screen.contains(brantor::fmMoreLeftK3->frameGeometry())) << brantor::fmMoreLeftK3->frameGeometry().x()
                                                                        << "," << brantor::fmMoreLeftK3->frameGeometry().y();
}

TEST_F(BrantorDisplayTest, DisconnectClosesTheSidesPanelsBeforeTheRadioGoes) {
    radioemu::TRadioEmulator left(radioemu::TProtocol::Elecraft, "K2");
    radioemu::TRadioEmulator right(radioemu::TProtocol::Elecraft, "KX3");
    ASSERT_TRUE(left.Ok() && right.Ok());
    ConnectModel(left, "K2", 1);
    ConnectModel(right, "KX3", 2);
    ASSERT_TRUE(Ticked([] { return brantor::fmMoreLeftK2 && brantor::fmMoreRightKX3 && brantor::fmMoreRightKX3->isVisible(); }));
    brantor::TDisplayManager* manager = brantor::DisplayManager();
    // Replies keep coming while the left side goes.
    left.TurnDial(7031500);
    DISCONNECTRADIO(1);
    EXPECT_EQ(brantor::fmMoreLeftK2, nullptr);
    EXPECT_EQ(brantor::DisplayManager(), manager) << "one manager serves the other side on";
    right.TurnDial(21025000);
    EXPECT_TRUE(Ticked([] { return brantor::fmMoreRightKX3->ebFreq->text() == "21.025.000"; }));
    DISCONNECTRADIO(2);
    EXPECT_EQ(brantor::fmMoreRightKX3, nullptr);
    EXPECT_EQ(brantor::DisplayManager(), nullptr);
    // The tick ended with the last radio; what was still queued for the main loop finds nothing to read.
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

TEST_F(BrantorDisplayTest, TheKX3PanelSendsItsSwitchesEntryAndScan) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "KX3");
    ASSERT_TRUE(emu.Ok());
    ConnectModel(emu, "KX3");
    ASSERT_TRUE(Ticked([] { return brantor::fmMoreLeftKX3 && brantor::fmMoreLeftKX3->isVisible(); }));
    brantor::TfmMoreKX3& panel = *brantor::fmMoreLeftKX3;
    struct TCase {
        QPushButton* button;
        const char* command;
    };
    const TCase cases[] = {{panel.bnBandUp, "SWT08;"}, {panel.bnBandDown, "SWT41;"}, {panel.bnAnt, "SWH44;"},
                           {panel.bnAtu, "SWT44;"},    {panel.bbCopyA2B, "SWT25;"},  {panel.bbExchAB, "SWT24;"},
                           {panel.bnPf2, "SWH26;"},    {panel.bnMode, "SWT14;"}};
    for (const TCase& c : cases) {
        c.button->click();
        EXPECT_TRUE(Heard(emu, c.command)) << c.command;
    }
    // F-ENT: its tap, the seven digits in list order, and half a second later the closing tap.
    const char* digits[] = {"1", "4", ".", "0", "2", "5", "0"};
    for (int i = 0; i < 7; ++i) panel.cbKB[i]->setCurrentText(digits[i]);
    emu.ClearCommands();
    panel.bnFreqEnt->click();
    ASSERT_TRUE(Heard(emu, "SWT11;"));
    std::vector<std::string> sent;
    for (const std::string& c : emu.Commands())
        if (c.rfind("SWT", 0) == 0) sent.push_back(c);
    const std::vector<std::string> expected = {"SWT10;", "SWT19;", "SWT28;", "SWT44;", "SWT16;",
                                               "SWT27;", "SWT21;", "SWT16;", "SWT11;"};
    EXPECT_EQ(sent, expected);
    // SCAN: both VFOs, the mode, the memory channel, then the scan hold.
    panel.ebScanStart->setText("14000000");
    panel.ebScanEnd->setText("14100000");
    panel.cbScanMode->setCurrentText("CW");
    panel.cbScanMemory->setCurrentText("05");
    emu.ClearCommands();
    panel.bnScanClick();
    ASSERT_TRUE(Heard(emu, "SWH10;"));
    std::vector<std::string> scan;
    for (const std::string& c : emu.Commands())
        if (c == "FA00014000000;" || c == "FB00014100000;" || c == "MD3;" || c == "MC005;" || c == "SWH10;")
            scan.push_back(c);
    EXPECT_EQ(scan, (std::vector<std::string>{"FA00014000000;", "FB00014100000;", "MD3;", "MC005;", "SWH10;"}));
    // A start that is no number stops the set-up there, with the toolkit's message.
    panel.ebScanStart->setText("14 MHz");
    emu.ClearCommands();
    panel.bnScanClick();
    EXPECT_NE(Messages().find("'14 MHz' is not a valid integer value"), std::string::npos);
    EXPECT_EQ(radioemu::Times(radioemu::HeardBeforeMarker(Radio(), emu), "FB00014100000;"), 0);
}

TEST_F(BrantorDisplayTest, TheKX3SliderShowsItsGroupAndTunesTheVfoOnIt) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "KX3");
    ASSERT_TRUE(emu.Ok());
    radioemu::TRadioState state;
    state.FrequencyA = 14025000;
    state.FrequencyB = 14030000;
    emu.SetState(state);
    ConnectModel(emu, "KX3");
    ASSERT_TRUE(Ticked([] { return brantor::fmMoreLeftKX3 && brantor::fmMoreLeftKX3->isVisible(); }));
    ASSERT_TRUE(WaitUntil([] { return Radio().VfoA.load() == 14025000; }));
    Radio().ApplyBandLimitLine("20M,14000,14350,14000,14350,14000,14350,14000,14350");
    brantor::TfmMoreKX3& panel = *brantor::fmMoreLeftKX3;
    EXPECT_FALSE(panel.GroupBox1->isVisibleTo(&panel));
    emu.ClearCommands();
    panel.bbFreq->click();
    EXPECT_TRUE(panel.GroupBox1->isVisibleTo(&panel));
    EXPECT_EQ(panel.tbAdjust->maximum(), 350);
    EXPECT_EQ(panel.tbAdjust->value(), 25);
    EXPECT_EQ(panel.bbSliderMin->text(), "14000");
    EXPECT_EQ(panel.bbSliderMax->text(), "14350");
    EXPECT_EQ(panel.bnRelease->text(), "Release-VFOA");
    EXPECT_EQ(panel.SliderTarget, brantor::TfmMoreKX3::VfoATag);
    EXPECT_EQ(radioemu::Times(radioemu::HeardBeforeMarker(Radio(), emu), "FA00014025000;"), 0)
        << "putting a VFO on the slider sends nothing";
    panel.tbAdjust->setValue(100);
    EXPECT_EQ(panel.ebFreq->text(), "14.100.000");
    EXPECT_TRUE(Heard(emu, "FA00014100000;"));
    // VFO B on the slider: the boxes change colours.
    panel.bbFreqB->click();
    EXPECT_EQ(panel.SliderTarget, brantor::TfmMoreKX3::VfoBTag);
    EXPECT_EQ(panel.ebFreqB->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(panel.ebFreq->palette().color(QPalette::Base), QColor(Qt::white));
    // A finer step re-ranges the slider around the VFO on it, and sends nothing.
    emu.ClearCommands();
    panel.rb10Hz->setChecked(true);
    EXPECT_EQ(panel.tbAdjust->maximum(), 35000);
    EXPECT_EQ(panel.tbAdjust->value(), 3000);
    EXPECT_EQ(radioemu::Times(radioemu::HeardBeforeMarker(Radio(), emu), "FB00014030000;"), 0);
    Picture(&panel, "brantor_kx3_slider.png");
    // Closing keeps the place, lets go of the radio's references and clears the shown mark.
    panel.move(200, 150);
    panel.close();
    EXPECT_FALSE(Radio().MoreShown);
    EXPECT_EQ(Radio().MoreBounds.Left, panel.geometry().left());
    // The host's "More" brings a closed panel back at the next tick.
    SHOWMORECONTROLS(1);
    EXPECT_TRUE(Ticked([] { return brantor::fmMoreLeftKX3 && brantor::fmMoreLeftKX3->isVisible(); }));
}

}  // namespace

// The shared slider of the compact K3, K2 and KX3 panels: ranges, captions, the Active flags, the
// latched keys, moves and what reaches the radio.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/brantor/panels/PanelSlider.h"

namespace {

using namespace brantor;

// Records every send as its wire-like name, and the boxes as the panel would show them.
class TRecordingActions : public TSliderActions {
public:
    // Keeps just the latest text of a box, indexed by the enum's value, so a test that must see a
    // fresh write empties the entry first.
    void WriteBox(SliderBox box, const std::string& text) override { boxes[static_cast<int>(box)] = text; }
    void PaintBox(SliderBox box, TPanelColour colour) override { colours[static_cast<int>(box)] = colour; }
    void SliderChanged() override { ++changes; }
    void FocusSlider() override { ++focus; }
    void SendSpeed(int wpm) override { sent.push_back("speed " + std::to_string(wpm)); }
    void SendRitOffset(int hz) override { sent.push_back("rit " + std::to_string(hz)); }
    void SendAfGain(int value) override { sent.push_back("afg " + std::to_string(value)); }
    void SendRfGain(int value) override { sent.push_back("rfg " + std::to_string(value)); }
    void SendFilterBandwidth(int tens) override { sent.push_back("bw " + std::to_string(tens)); }
    void SendVfoA(int32_t hz) override { sent.push_back("vfoa " + std::to_string(hz)); }
    // VFO A can be set by number or by text, and the two prefixes tell the routes apart: a slider
    // move gives "vfoa 14026000", Enter in the box gives "vfoa text 14025".
    void SendVfoAText(const std::string& text) override { sent.push_back("vfoa text " + text); }
    void SendVfoB(const std::string& text) override { sent.push_back("vfob text " + text); }
    void RitOn() override { sent.push_back("rit on"); }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }

    std::string Box(SliderBox box) const { return boxes[static_cast<int>(box)]; }
    TPanelColour Colour(SliderBox box) const { return colours[static_cast<int>(box)]; }

    std::string boxes[SliderBoxCount];
    TPanelColour colours[SliderBoxCount]{};
    std::vector<std::string> sent, messages;
    int changes = 0, focus = 0;
};

// Lower edge, upper edge and width in kHz: 14350 - 14000 = 350, which is also the slider's maximum
// at the 1000 Hz step.
const TBandSegment k20m{14000, 14350, 350};
constexpr int64_t kVfoHz = 14025370;

// Googletest builds a new fixture for each test, so step, latches and recorded sends don't carry
// over between tests; between the rows of a test's loop they do.
struct PanelSlider : ::testing::Test {
    // Must stay above slider: members are built in order of declaration and destroyed in reverse,
    // so the recorder exists for as long as the slider that was given it.
    TRecordingActions actions;
    TPanelSlider slider{SliderPanel::SmallK3, actions};
    // Hides that a VFO is selected with a band and a frequency and the others with a value. For
    // the VFOs the value is ignored, which is why their table rows can leave it empty.
    void Select(SliderTarget target, std::optional<int> value = 0) {
        if (target == SliderTarget::VfoA || target == SliderTarget::VfoB) slider.SelectVfo(target, k20m, kVfoHz);
        else slider.SelectValue(target, value);
    }
};

TEST_F(PanelSlider, EachTargetTakesItsRangeCaptionsAndActiveFlags) {
    struct TCase {
        SliderTarget Target;
        std::optional<int> Value;
        int Min, Max, Page, Line, Position;
        const char *MinCaption, *MaxCaption, *Release;
        std::vector<SliderBox> Active;
        std::vector<std::string> Sent;
    };
    slider.SetRitLine(20);
    // Out-of-range values are pulled to the nearest end: AF gain 300 becomes 255 and speed 5
    // becomes 10. Selecting RIT switches it on, recorded twice, but sends no offset for the 150.
    // The filter flags the VFO B box as well as its own.
    const std::vector<TCase> cases = {
        {SliderTarget::VfoA, {}, 0, 350, 5, 1, 25, "14000", "14350", "Release-VFOA", {SliderBox::VfoA}, {}},
        {SliderTarget::VfoB, {}, 0, 350, 5, 1, 25, "14000", "14350", "Release-VFOB", {SliderBox::VfoB}, {}},
        {SliderTarget::Rit, 150, -1000, 1000, 100, 20, 150, "-1000", "1000", "Release-RIT", {SliderBox::Rit},
         {"rit on", "rit on"}},
        {SliderTarget::AFGain, 300, 0, 255, 20, 5, 255, "0", "255", "Release-AFG", {SliderBox::AFGain}, {}},
        {SliderTarget::RFGain, 200, 0, 255, 20, 5, 200, "0", "255", "Release-RFG", {SliderBox::RFGain}, {}},
        {SliderTarget::Speed, 5, 10, 50, 5, 1, 10, "10", "50", "Release-SPD", {SliderBox::Speed}, {}},
        {SliderTarget::Filter, 2400, 0, 2800, 100, 50, 2400, "0", "2800", "Release-XFIL",
         {SliderBox::Bandwidth, SliderBox::VfoB}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TPanelSlider::ShortName(c.Target));
        actions.sent.clear();
        Select(c.Target, c.Value);
        EXPECT_EQ(slider.Target(), c.Target);
        EXPECT_EQ(slider.Min(), c.Min);
        EXPECT_EQ(slider.Max(), c.Max);
        EXPECT_EQ(slider.PageSize(), c.Page);
        EXPECT_EQ(slider.LineSize(), c.Line);
        EXPECT_EQ(slider.Position(), c.Position);
        EXPECT_EQ(slider.MinCaption(), c.MinCaption);
        EXPECT_EQ(slider.MaxCaption(), c.MaxCaption);
        EXPECT_EQ(slider.ReleaseCaption(), c.Release);
        EXPECT_EQ(actions.Colour(TPanelSlider::BoxOf(c.Target)), PanelYellow);
        // Goes through the boxes one by one, so that a flag left over from the row before fails
        // too, not just a missing one.
        for (int b = 0; b < SliderBoxCount; ++b) {
            const bool expected = std::find(c.Active.begin(), c.Active.end(), static_cast<SliderBox>(b)) != c.Active.end();
            EXPECT_EQ(slider.Active(static_cast<SliderBox>(b)), expected) << "box " << b;
        }
        // Putting a control on the slider never drives it, nor the one before it.
        EXPECT_EQ(actions.sent, c.Sent);
        slider.Release();
        EXPECT_EQ(slider.Target(), SliderTarget::None);
        EXPECT_EQ(slider.ReleaseCaption(), "Release");
        EXPECT_EQ(slider.MinCaption(), "");
        for (int b = 0; b < SliderBoxCount; ++b) EXPECT_FALSE(slider.Active(static_cast<SliderBox>(b)));
        EXPECT_EQ(slider.Max(), c.Max) << "Release keeps range and position";
    }
}

TEST_F(PanelSlider, VfoOnTheSliderAtEachStepAndItsMoves) {
    // 14 025 370 Hz in 14000..14350 kHz: whole kHz against the band, one step per position.
    struct TCase {
        int Step, Max, Position, MoveTo;
        const char* Text;
        int32_t Hz;
    };
    // 14025 - 14000 = 25 kHz, times 1000 / step, gives 25, 250 and 2500. The 370 Hz are left out
    // of the position, so at 10 Hz it is 2500 and not 2537. A move adds position times step to the
    // lower edge: 14000000 + 2537 * 10 = 14025370.
    for (const TCase& c : std::vector<TCase>{{1000, 350, 25, 26, "14.026.000", 14026000},
                                             {100, 3500, 250, 251, "14.025.100", 14025100},
                                             {10, 35000, 2500, 2537, "14.025.370", 14025370}}) {
        SCOPED_TRACE(c.Step);
        actions.sent.clear();
        // The step comes first because the selection derives the range from it: 350 kHz in steps
        // of 100 Hz are 3500 positions.
        slider.SetTuneStep(c.Step);
        slider.SelectVfo(SliderTarget::VfoA, k20m, kVfoHz);
        EXPECT_EQ(slider.Max(), c.Max);
        EXPECT_EQ(slider.Position(), c.Position);
        slider.Move(c.MoveTo);
        EXPECT_EQ(actions.Box(SliderBox::VfoA), c.Text);
        EXPECT_EQ(actions.sent, std::vector<std::string>{"vfoa " + std::to_string(c.Hz)});
    }
}

TEST_F(PanelSlider, StepButtonsReRangeOnlyAVfoAndNeverSend) {
    slider.SelectVfo(SliderTarget::VfoA, k20m, kVfoHz);
    // Planted by hand in entry 0, which Box(SliderBox::VfoA) reads back below: if re-ranging wrote
    // the box, the position's 14.025.000 would stand there instead.
    actions.boxes[0] = "14.025.370";
    // 100 Hz re-ranges to 0..3500 at 250; the radio stays at 14 025 370 Hz.
    EXPECT_TRUE(slider.StepChanged(100, k20m, kVfoHz));
    EXPECT_EQ(slider.Max(), 3500);
    EXPECT_EQ(slider.Position(), 250);
    EXPECT_EQ(slider.TuneStep(), 100);
    EXPECT_TRUE(actions.sent.empty());
    EXPECT_EQ(actions.Box(SliderBox::VfoA), "14.025.370");
    EXPECT_TRUE(slider.Active(SliderBox::VfoA));
    EXPECT_EQ(actions.Colour(SliderBox::VfoA), PanelYellow);
    // The next move goes out in 100 Hz steps.
    slider.Move(251);
    EXPECT_EQ(actions.sent, std::vector<std::string>{"vfoa 14025100"});

    // With AF gain on the slider a step button keeps the gain's range: moves still reach AF gain.
    actions.sent.clear();
    slider.SelectValue(SliderTarget::AFGain, 100);
    // False reports that the range was not redone; the step is stored all the same, as the check
    // of TuneStep shows.
    EXPECT_FALSE(slider.StepChanged(10, k20m, kVfoHz));
    EXPECT_EQ(slider.Max(), 255);
    EXPECT_EQ(slider.Position(), 100);
    EXPECT_EQ(slider.TuneStep(), 10);
    slider.Move(101);
    EXPECT_EQ(actions.sent, std::vector<std::string>{"afg 101"});

    // Nothing on the slider: the step only changes the step.
    slider.Release();
    actions.sent.clear();
    EXPECT_FALSE(slider.StepChanged(1000, k20m, kVfoHz));
    EXPECT_EQ(slider.Max(), 255);
    slider.Move(5);
    EXPECT_TRUE(actions.sent.empty());
    // A band of no width leaves the slider as it is.
    slider.SelectVfo(SliderTarget::VfoB, k20m, kVfoHz);
    // The step was 1000 Hz when VFO B was selected, hence the 350 below. Equal band edges leave no
    // range to spread the steps over, so the call returns false.
    EXPECT_FALSE(slider.StepChanged(100, TBandSegment{14000, 14000, 0}, kVfoHz));
    EXPECT_EQ(slider.Max(), 350);
    EXPECT_EQ(TPanelSlider::NextTuneStep(10), 100);
    EXPECT_EQ(TPanelSlider::NextTuneStep(100), 1000);
    EXPECT_EQ(TPanelSlider::NextTuneStep(1000), 10);
}

TEST_F(PanelSlider, MovesPerTargetAndAfterTheFocusIsLost) {
    // Active is what a move sends while the slider has the focus, AfterFocusLost what the same
    // move sends afterwards; an empty list means that just the box changes.
    struct TCase {
        SliderTarget Target;
        int MoveTo;
        SliderBox Box;
        const char* Text;
        std::vector<std::string> Active, AfterFocusLost;
    };
    // The box shows hertz while the send may use another unit or form: filter 1850 goes out as
    // 185, and VFO B at position 100 is 14000 + 100 kHz, sent as dotted text where VFO A goes out
    // as a number.
    const std::vector<TCase> cases = {
        {SliderTarget::Speed, 32, SliderBox::Speed, "32", {"speed 32"}, {"speed 32"}},
        {SliderTarget::Rit, -40, SliderBox::Rit, "-40", {"rit -40"}, {"rit -40"}},
        {SliderTarget::AFGain, 120, SliderBox::AFGain, "120", {"afg 120"}, {}},
        {SliderTarget::RFGain, 90, SliderBox::RFGain, "90", {"rfg 90"}, {}},
        {SliderTarget::Filter, 1850, SliderBox::Bandwidth, "1850", {"bw 185"}, {}},
        {SliderTarget::VfoB, 100, SliderBox::VfoB, "14.100.000", {"vfob text 14.100.000"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TPanelSlider::ShortName(c.Target));
        Select(c.Target, 0);
        // Drops what the selection itself sent, such as RIT's "rit on".
        actions.sent.clear();
        slider.Move(c.MoveTo);
        EXPECT_EQ(actions.Box(c.Box), c.Text);
        EXPECT_EQ(actions.sent, c.Active);
        // The focus leaves the slider: the target stays, speed and RIT still go out, the rest only
        // change the box.
        slider.FocusLost();
        EXPECT_EQ(slider.Target(), c.Target);
        EXPECT_EQ(actions.Colour(c.Box), PanelWhite);
        actions.sent.clear();
        // The second move goes to the position the slider already has. With the box emptied, the
        // text comes back only if Move writes it again for an unchanged position.
        actions.boxes[static_cast<int>(c.Box)].clear();
        slider.Move(c.MoveTo);
        EXPECT_EQ(actions.Box(c.Box), c.Text);
        EXPECT_EQ(actions.sent, c.AfterFocusLost);
    }
}

TEST_F(PanelSlider, EndButtonsDriveTheTarget) {
    slider.SelectValue(SliderTarget::AFGain, 100);
    actions.sent.clear();
    slider.MoveToMax();
    EXPECT_EQ(slider.Position(), 255);
    EXPECT_EQ(actions.Box(SliderBox::AFGain), "255");
    slider.MoveToMin();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(actions.sent, (std::vector<std::string>{"afg 255", "afg 0"}));
    slider.SelectVfo(SliderTarget::VfoA, k20m, kVfoHz);
    actions.sent.clear();
    slider.MoveToMax();
    EXPECT_EQ(actions.Box(SliderBox::VfoA), "14.350.000");
    EXPECT_EQ(actions.sent, std::vector<std::string>{"vfoa 14350000"});
}

TEST_F(PanelSlider, LatchedKeysSelectThenReleaseWhatTheReleaseCaptionNames) {
    // Plays the panel's part: PressLatchedKey answers true when the key's target is to be put on
    // the slider, and the caller then selects it. On false the slider has been released and
    // nothing is selected.
    auto press = [&](SliderKey key) {
        if (slider.PressLatchedKey(key)) Select(TPanelSlider::KeyTarget(key), 50);
    };
    // F1 with VFO A on the slider takes AF gain without sending a frequency.
    press(SliderKey::F5);
    actions.sent.clear();
    press(SliderKey::F1);
    EXPECT_EQ(slider.Target(), SliderTarget::AFGain);
    EXPECT_FALSE(slider.Active(SliderBox::VfoA));
    EXPECT_EQ(actions.Colour(SliderBox::VfoA), PanelWhite);
    EXPECT_TRUE(actions.sent.empty());
    press(SliderKey::F1);
    EXPECT_EQ(slider.Target(), SliderTarget::None);
    EXPECT_FALSE(slider.Latched(SliderKey::F1));
    EXPECT_FALSE(slider.Active(SliderBox::AFGain));

    // F1, F2, F1: the second F1 releases RF gain; F2 stays latched.
    press(SliderKey::F1);
    press(SliderKey::F2);
    EXPECT_EQ(slider.Target(), SliderTarget::RFGain);
    // F1 is still latched from before, so this press unlatches it and releases whatever is on the
    // slider, here RF gain. A latch therefore doesn't say which control the slider holds.
    press(SliderKey::F1);
    EXPECT_EQ(slider.Target(), SliderTarget::None);
    EXPECT_FALSE(slider.Active(SliderBox::RFGain));
    EXPECT_FALSE(slider.Latched(SliderKey::F1));
    EXPECT_TRUE(slider.Latched(SliderKey::F2));
    // Nothing was cleared since the first F1, so this covers the whole sequence of presses.
    EXPECT_TRUE(actions.sent.empty());
}

TEST_F(PanelSlider, BoxesTypedAndEntered) {
    // A VFO box sends nothing while typed; Enter does, and the typed frequency is pending.
    slider.BoxEntered(SliderBox::VfoA);
    EXPECT_TRUE(slider.Active(SliderBox::VfoA));
    for (const char* partial : {"1", "14", "140", "1402", "14025"}) slider.BoxTyped(SliderBox::VfoA, partial);
    EXPECT_TRUE(actions.sent.empty());
    EXPECT_TRUE(slider.BoxEnter(SliderBox::VfoA, "14025"));
    EXPECT_EQ(actions.sent, std::vector<std::string>{"vfoa text 14025"});
    // Text without dots was read as kHz: 14025 becomes 14025000 Hz.
    EXPECT_EQ(slider.PendingVfoA(), 14025000);
    EXPECT_FALSE(slider.Active(SliderBox::VfoA));
    // The tick keeps the typed frequency until the radio reports it.
    EXPECT_EQ(slider.VfoTextForTick(SliderTarget::VfoA, 14000000), std::nullopt);
    EXPECT_EQ(slider.VfoTextForTick(SliderTarget::VfoA, 14025000), "14.025.000");
    // The matching report ended the wait; -1 stands for nothing pending, so the next report is
    // shown although it differs from the typed frequency.
    EXPECT_EQ(slider.PendingVfoA(), -1);
    EXPECT_EQ(slider.VfoTextForTick(SliderTarget::VfoA, 14000000), "14.000.000");
    slider.BoxEntered(SliderBox::VfoB);
    // Nothing is pending for VFO B yet; here it is the Active flag set by entering the box that
    // keeps the tick from overwriting the typing.
    EXPECT_EQ(slider.VfoTextForTick(SliderTarget::VfoB, 14000000), std::nullopt);
    EXPECT_TRUE(slider.BoxEnter(SliderBox::VfoB, "14.025.500"));
    EXPECT_EQ(slider.PendingVfoB(), 14025500);

    // Gains and speed go out as typed while Active; Enter checks the text.
    struct TCase {
        SliderBox Box;
        const char *Typed, *Entered;
        std::vector<std::string> Sent;
        const char* Message;
    };
    // Digits go out at both stages, so 250 typed and entered appears twice. The box doesn't apply
    // the slider's range: speed 6 goes out although the slider starts at 10. A blank is accepted
    // but sends nothing, and a sign or a letter is refused at Enter with the message.
    const std::vector<TCase> cases = {
        {SliderBox::Speed, "2x", "2x", {}, "Invalid Speed entry"},
        {SliderBox::Speed, "6", "60", {"speed 6", "speed 60"}, nullptr},
        {SliderBox::AFGain, " ", " ", {}, nullptr},
        {SliderBox::AFGain, "12", "-12", {"afg 12"}, "Invalid AFGain entry"},
        {SliderBox::RFGain, "250", "250", {"rfg 250", "rfg 250"}, nullptr},
        {SliderBox::RFGain, "9", "9a", {"rfg 9"}, "Invalid RF Gain entry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entered);
        actions.sent.clear();
        actions.messages.clear();
        slider.BoxEntered(c.Box);
        slider.BoxTyped(c.Box, c.Typed);
        const bool accepted = slider.BoxEnter(c.Box, c.Entered);
        EXPECT_EQ(actions.sent, c.Sent);
        EXPECT_EQ(accepted, c.Message == nullptr);
        // An accepted number ends the editing; a refused entry and a blank leave the box Active.
        EXPECT_EQ(slider.Active(c.Box), c.Message != nullptr || std::string(c.Entered) == " ");
        EXPECT_EQ(actions.messages, c.Message ? std::vector<std::string>{c.Message} : std::vector<std::string>{});
        slider.SetActive(c.Box, false);
    }
    // Not Active: typing sends nothing.
    actions.sent.clear();
    slider.BoxTyped(SliderBox::Speed, "30");
    EXPECT_TRUE(actions.sent.empty());
}

TEST(PanelSliderPanels, K2AndKX3) {
    TRecordingActions actions;
    TPanelSlider k2(SliderPanel::K2, actions);
    // The K2 has speed and RIT besides the VFOs, RIT in steps of 25 Hz.
    k2.SelectValue(SliderTarget::AFGain, 10);
    EXPECT_EQ(k2.Target(), SliderTarget::None);
    k2.SelectValue(SliderTarget::Rit, 0);
    EXPECT_EQ(k2.LineSize(), 25);
    // Speed while the slider stands at 200 sends nothing; the first move does.
    k2.SelectVfo(SliderTarget::VfoA, k20m, kVfoHz);
    // 200 lies above the speed range of 10..50, so selecting speed has to bring the slider down by
    // itself; that change must not reach the radio.
    k2.Move(200);
    actions.sent.clear();
    k2.SelectValue(SliderTarget::Speed, 22);
    EXPECT_TRUE(actions.sent.empty());
    k2.Move(23);
    EXPECT_EQ(actions.sent, std::vector<std::string>{"speed 23"});

    TRecordingActions kx3Actions;
    TPanelSlider kx3(SliderPanel::KX3, kx3Actions);
    kx3.SelectVfo(SliderTarget::VfoA, k20m, 14025000);
    EXPECT_EQ(kx3.ReleaseCaption(), "Release-VFOA");
    kx3.Move(100);
    EXPECT_EQ(kx3Actions.Box(SliderBox::VfoA), "14.100.000");
    EXPECT_TRUE(kx3Actions.sent.empty()) << "the KX3 slider only shows the frequency";
    kx3.SelectVfo(SliderTarget::VfoB, k20m, 14025000);
    // Selecting VFO B takes the slider from VFO A without a Release in between, and the old box
    // must lose its yellow.
    EXPECT_EQ(kx3Actions.Colour(SliderBox::VfoA), PanelWhite);
    EXPECT_EQ(kx3Actions.Colour(SliderBox::VfoB), PanelYellow);
}

}  // namespace

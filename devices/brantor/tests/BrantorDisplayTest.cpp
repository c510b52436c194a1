// The Elecraft radio's front panel as the driver mirrors it: the display, icon, VFO B, blanker and
// revision replies, the toggles and info texts, and the refresh into the controls a panel binds.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "devices/brantor/Brantorutil.h"
#include "devices/brantor/Elecraftradio.h"
#include "serialframe/driver/tests/DriverTestSupport.h"

namespace {

using brantor::TElecraftRadio;
using brantor::TPanelColour;

// A control that keeps what the radio wrote into it.
class TRecordingControl : public brantor::TPanelControl {
public:
    // Each setter that counts stores its value and raises writes in one comma expression, so a
    // test can tell "written again with the same value" from "not written". SetTabStop and Repaint
    // stay out of that count.
    void SetVisible(bool v) override { visible = v, ++writes; }
    bool Visible() const override { return visible; }
    void SetEnabled(bool e) override { enabled = e, ++writes; }
    void SetText(const std::string& t) override { text = t, ++writes; }
    std::string Text() const override { return text; }
    void SetColour(TPanelColour c) override { colour = c, ++writes; }
    TPanelColour Colour() const override { return colour; }
    void SetHint(const std::string& h) override { hint = h, ++writes; }
    void SetValue(int v) override { value = v, ++writes; }
    bool HasFocus() const override { return focus; }
    void SetTabStop(bool stop, int order) override { tabStop = stop, tabOrder = order; }
    void Repaint() override { ++repaints; }
    void SetCell(int column, int row, const std::string& t) override { cells[{column, row}] = t, ++writes; }

    // The flags start false, so a control that a test finds visible, enabled or in the tab order
    // was made so by the radio or by the test itself.
    bool visible = false, enabled = false, focus = false, tabStop = false;
    std::string text, hint;
    std::map<std::pair<int, int>, std::string> cells;
    TPanelColour colour = brantor::PanelSilver;
    // The tab order starts at -2 because -1 is a real value in the default tab stops; an untouched
    // control therefore stays distinguishable from one that was set to -1.
    int value = 0, repaints = 0, writes = 0, tabOrder = -2;
};

// A K3 panel of recording controls, every reference bound.
struct TFakeK3Panel {
    // The count comes from the size of the control struct, so a pointer added there gets its own
    // fake without a change here. This holds only while the struct consists of nothing but control
    // pointers, which the copy in the constructor relies on.
    static constexpr size_t Count = sizeof(brantor::TK3PanelControls) / sizeof(brantor::TPanelControl*);
    // Fails the build when the size is not a whole number of pointers, since the constructor's
    // copy would then read past the end of the pointer array.
    static_assert(sizeof(brantor::TK3PanelControls) == Count * sizeof(brantor::TPanelControl*));
    TFakeK3Panel() {
        std::array<brantor::TPanelControl*, Count> pointers{};
        for (size_t i = 0; i < Count; ++i) pointers[i] = &fakes[i];
        // Fills the members in declaration order as if the struct were an array: the first pointer
        // refers to fakes[0], the next to fakes[1], and so on. No member names are needed, and
        // none is left null.
        std::memcpy(static_cast<void*>(&controls), pointers.data(), sizeof controls);
    }
    // Takes a pointer to member such as &K3::pbCW and returns the fake behind it. The downcast is
    // valid because the constructor pointed every member at a TRecordingControl; a test that
    // rebinds a member must keep to that type.
    TRecordingControl& operator()(brantor::TPanelControl* brantor::TK3PanelControls::*member) {
        return static_cast<TRecordingControl&>(*(controls.*member));
    }
    // Sums the counted writes over all the fakes, so comparing the sum before and after a reply
    // shows whether the radio wrote to any bound control, whichever one it was.
    int Writes() const {
        int n = 0;
        for (const auto& f : fakes) n += f.writes;
        return n;
    }
    // The pointers in controls refer to elements of this array. A copy of the panel would still
    // point at the fakes of the original, so the struct is to be used in place.
    std::array<TRecordingControl, Count> fakes;
    brantor::TK3PanelControls controls;
};

using K3 = brantor::TK3PanelControls;

// Each test gets a fresh radio built from settings alone and is handed reply text through Feed.
// Binding the panel is a separate step, so a test can also look at the radio's state with no
// controls attached.
class BrantorDisplayTest : public ::testing::Test, public TDriverTestBase {
protected:
    void SetUp() override { radio = std::make_unique<TElecraftRadio>(TElecraftRadio::ReadSettings("K3,Brantor.dll,38400,8,1,NONE,0")); }
    void Bind() { radio->BindK3Panel(panel.controls); }
    TElecraftRadio& R() { return *radio; }
    std::unique_ptr<TElecraftRadio> radio;
    TFakeK3Panel panel;
};

// Builds a display reply from the text and two icon bytes. The callers pass exactly eight
// characters, padded with blanks, because the icon bytes follow the text with no separator. The
// casts keep values above 0x7F, such as 0x80, as single bytes.
std::string Icons(const char* text, unsigned char icons, unsigned char second) {
    return std::string("DS") + text + static_cast<char>(icons) + static_cast<char>(second) + ";";
}

TEST_F(BrantorDisplayTest, RepliesSetTheFlagsNamesAndTexts) {
    Bind();
    struct TCase {
        const char* Name;
        std::function<void()> Arrange;
        std::string Reply;
        std::function<void()> Check;
    };
    // Sets ten flags beforehand. Nine of them must then be cleared by the reply, which proves that
    // it writes absent icons as off and does not merely set the present ones. RIT, XIT and noise
    // reduction are not preset, so the reply has to turn them on.
    auto allOn = [this] {
        for (auto* f : {&R().NoiseBlankerOn, &R().ReceiveAntennaOn, &R().CwTuneOn, &R().NotchOn, &R().ManualNotch,
                        &R().SubOn, &R().Antenna2, &R().Preamp, &R().Attenuator, &R().AtuOn})
            *f = true;
    };
    // The cases share one radio and one panel and run in this order, and several check what an
    // earlier one left behind. Moving, removing or inserting a case can therefore break those
    // after it.
    const TCase cases[] = {
        {"DS 0x43/0x04: blanker, RIT, XIT and noise reduction, nothing else", allOn, Icons("@@@@@@@@", 0x43, 0x04),
         [this] {
             EXPECT_TRUE(R().NoiseBlankerOn && R().RitOn && R().XitOn && R().NoiseReductionOn);
             EXPECT_FALSE(R().ReceiveAntennaOn || R().CwTuneOn || R().NotchOn || R().ManualNotch || R().SubOn ||
                          R().Antenna2 || R().Preamp || R().Attenuator || R().AtuOn);
             EXPECT_TRUE(panel(&K3::pbNBicon).visible);
             EXPECT_FALSE(panel(&K3::pbANT2).visible);
             EXPECT_TRUE(panel(&K3::pbANT1).visible);
         }},
        {"IC without B set: each bit its flag",
         [] {}, std::string("IC") + "\x80\xC0\xF0\xC0;",
         [this] {
             EXPECT_FALSE(R().BSet || R().TransmitIndicationOff);
             EXPECT_TRUE(R().VfosLinked && R().Qsk && R().DualPassband && R().VoxA && R().VoxB);
             EXPECT_FALSE(panel(&K3::pnBSet).visible);
             EXPECT_TRUE(panel(&K3::pbLinkVfos).visible);
         }},
        {"IC with B set shows it and leaves the rest", [] {}, std::string("IC") + "\xE0\x80\x80\x80;",
         [this] {
             // The last three bytes are \x80 here, where the case before sent \xC0, \xF0 and \xC0.
             // The flags from that case still hold, so these bytes must not be taken as switching
             // them off while B set is on.
             EXPECT_TRUE(R().BSet);
             EXPECT_FALSE(R().TransmitIndicationOff);
             EXPECT_TRUE(R().VfosLinked && R().Qsk && R().VoxA && R().VoxB);
             EXPECT_TRUE(panel(&K3::pnBSet).visible);
         }},
        {"NL 1503 while the panel shows", [this] { R().MoreShown = true; }, "NL1503;",
         [this] {
             // The four digits are two numbers: 15 picks the DSP blanker's name and 03 the IF
             // blanker's.
             EXPECT_EQ(R().DspBlankerName, "DSP T3-1");
             EXPECT_EQ(R().IfBlankerName, "IF NAR3");
         }},
        {"NL out of the table keeps that name", [] {}, "NL2200;",
         [this] {
             // 22 has no name, so the DSP name from the case before stays, while 00 is still
             // applied and gives "IF OFF". The two halves are handled independently.
             EXPECT_EQ(R().DspBlankerName, "DSP T3-1");
             EXPECT_EQ(R().IfBlankerName, "IF OFF");
         }},
        {"NL without the full panel changes nothing", [this] { R().MoreShown = false; }, "NL0814;",
         [this] { EXPECT_EQ(R().IfBlankerName, "IF OFF"); }},
        {"DB MAIN: a menu, the delay box invites a click", [] {}, "DBMAIN SEL;",
         [this] {
             EXPECT_EQ(R().VfoBDisplayText, "MAIN SEL");
             EXPECT_TRUE(R().MenuActive);
             EXPECT_EQ(panel(&K3::pbDelay).colour, brantor::PanelYellow);
             EXPECT_EQ(panel(&K3::pbDelay).hint, "Click to view semi QSK delay seconds");
         }},
        {"DB with CW leaves the delay box", [this] { panel(&K3::pbDelay).colour = brantor::PanelLime; },
         "DBCW 0.30 ;",
         [this] {
             // The earlier case left a menu active and the box yellow. This reply must end the
             // menu, yet keep the lime that Arrange put directly into the fake.
             EXPECT_FALSE(R().MenuActive);
             EXPECT_EQ(panel(&K3::pbDelay).colour, brantor::PanelLime);
         }},
        {"DB with HZ fills the notch box while it shows the notch", [this] { R().NotchDisplayOn = true; },
         "DB1200 HZ  XYZ;", [this] { EXPECT_EQ(panel(&K3::ebNotchHz).text, "1200 HZ  "); }},
        {"RV of each component", [] {}, "RVR99.99;RVM05.10;",
         [this] {
             // Both replies arrive in one feed. 99.99 reads as "n/a", the same as F, for which no
             // reply came, while an unknown component letter gives an empty text.
             EXPECT_EQ(R().RevisionInfo('R'), "DVR: Rev n/a");
             EXPECT_EQ(R().RevisionInfo('M'), "MCU: Rev 05.10");
             EXPECT_EQ(R().RevisionInfo('F'), "Front Panel: Rev n/a");
             EXPECT_EQ(R().RevisionInfo('Q'), "");
         }},
        {"OM with A, S and f", [] {}, "OMA---S------f--;",
         [this] {
             EXPECT_EQ(R().OptionsInfo(), "Options:ATU-SUB-Sub BPF");
             char cut[12] = "";
             // "Options:ATU" is 11 characters, so the limit of 11 plus the terminating null fills
             // the 12-byte buffer exactly. The limit passed to such calls excludes the null.
             R().GetOptionsText(cut, 11);
             EXPECT_STREQ(cut, "Options:ATU");
         }},
        {"AI2", [] {}, "AI2;", [this] { EXPECT_EQ(R().AutoInfoText(), "Auto-info mode: 2"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Arrange();
        Feed(R(), c.Reply);
        c.Check();
    }
}

TEST_F(BrantorDisplayTest, LockStepInfoAndToggles) {
    struct TLock {
        int From, To;
    };
    // The toggle exchanges 0 with 1 and 2 with 3, so it changes VFO A's lock and keeps VFO B's.
    // State 2 below is B locked with A free.
    for (const TLock l : {TLock{0, 1}, {1, 0}, {2, 3}, {3, 2}}) {
        R().LockState = l.From;
        R().ToggleLock();
        EXPECT_EQ(R().LockState.load(), l.To) << l.From;
    }
    R().LockState = 2;
    EXPECT_FALSE(R().VfoALocked());
    EXPECT_TRUE(R().VfoBLocked());
    R().LockState = 0;
    // The sub receiver's own lock also counts as a lock on VFO B, even when LockState is 0.
    R().SubLock = true;
    EXPECT_TRUE(R().VfoBLocked());

    // The ceiling works both ways: a step set above it is cut down, 1000 to 100, and lowering it
    // pulls down a step already set, 500 to 200. It is raised to 1000 in between so that 500 can
    // be accepted at all.
    R().SetStepCeiling(100);
    R().SetTuningStep(1000);
    EXPECT_EQ(R().TuningStep.load(), 100);
    R().SetStepCeiling(1000);
    R().SetTuningStep(500);
    R().SetStepCeiling(200);
    EXPECT_EQ(R().TuningStep.load(), 200);

    // Auto-info outside 0..3 leaves the caller's buffer; an unknown component too.
    char buffer[40] = "kept";
    R().AutoInfoMode = 7;
    R().GetAutoInfoText(buffer, 39);
    R().GetRevisionText('Z', buffer, 39);
    EXPECT_STREQ(buffer, "kept");
    R().AutoInfoMode = 0;
    R().GetAutoInfoText(buffer, 39);
    EXPECT_STREQ(buffer, "Auto-info mode: 0");

    // A toggle inverts its flag and shows it at once; the host's key speed shows in its box.
    Bind();
    // Without tracking, the host's speed must not reach the box. The same call with tracking on
    // then writes it, which shows that the flag alone makes the difference.
    R().PaddleTracksExternal = false;
    R().ChangePaddleSpeed(33);
    EXPECT_EQ(panel(&K3::ebKeySpeed).text, "");
    R().PaddleTracksExternal = true;
    R().ChangePaddleSpeed(33);
    EXPECT_EQ(panel(&K3::ebKeySpeed).text, "33");
    // The increment starts from KeyerSpeed and not from the 33 shown in the box: 30 - 2 gives 28,
    // where the box's value would have given 31.
    R().KeyerSpeed = 30;
    R().IncrementPaddleSpeed(-2);
    EXPECT_EQ(panel(&K3::ebKeySpeed).text, "28");
    R().TogglePreamp();
    EXPECT_TRUE(R().Preamp);
    EXPECT_TRUE(panel(&K3::pbPRE).visible);
    R().ToggleRit();
    EXPECT_TRUE(panel(&K3::pbRitDisp).visible);
    R().ToggleRit();
    EXPECT_FALSE(panel(&K3::pbRitDisp).visible);
    EXPECT_EQ(panel(&K3::ebRit).colour, brantor::PanelGray);
    R().ToggleAntenna();
    EXPECT_TRUE(panel(&K3::pbANT2).visible);
    EXPECT_FALSE(panel(&K3::pbANT1).visible);
}

TEST_F(BrantorDisplayTest, EveryReplyRefreshesTheBoundPanel) {
    Bind();
    R().SubReceiver = true;
    Feed(R(), "MD7;");
    // Mode 7 lights the CW and reverse marks together, so every other mode mark is checked to be
    // dark.
    for (auto m : {&K3::pbLsb, &K3::pbUsb, &K3::pbData, &K3::pbAM, &K3::pbFM, &K3::pbText})
        EXPECT_FALSE(panel(m).visible);
    EXPECT_TRUE(panel(&K3::pbCW).visible);
    EXPECT_TRUE(panel(&K3::pbRev).visible);
    EXPECT_GT(panel(&K3::pbCW).repaints, 0);

    Feed(R(), "FT1;");
    EXPECT_TRUE(panel(&K3::pbSplit).visible);
    EXPECT_TRUE(panel(&K3::imTXBIndicator).visible);
    EXPECT_FALSE(panel(&K3::imTXAIndicator).visible);
    EXPECT_EQ(panel(&K3::shDeltaFreq).colour, brantor::PanelYellow);

    // RIT on at -100 Hz: the minus shape; then XIT alone at 0: the green one.
    Feed(R(), "IF00014025000     -010010 00030000001 ;");
    // After the padding the reply holds the signed offset, then one digit each for RIT and XIT.
    // "-010010" is -0100 with RIT 1 and XIT 0, and the box shows it without the leading zero as
    // "-100".
    EXPECT_EQ(panel(&K3::ebFreqA).text, "14.025.000");
    EXPECT_EQ(panel(&K3::ebRit).text, "-100");
    EXPECT_EQ(panel(&K3::shRitXitMinus).colour, brantor::PanelYellow);
    EXPECT_EQ(panel(&K3::shRitGreen).colour, brantor::PanelGray);
    EXPECT_EQ(panel(&K3::pnRitXit).text, "RIT");
    Feed(R(), "IF00014025000     +000001 00030000001 ;");
    EXPECT_FALSE(panel(&K3::pbRitDisp).visible);
    EXPECT_TRUE(panel(&K3::pbXitDisp).visible);
    EXPECT_EQ(panel(&K3::shRitGreen).colour, brantor::PanelLime);
    // With both digits 0 neither RIT nor XIT is on, so the offset box is hidden altogether.
    Feed(R(), "IF00014025000     +000000 00030000001 ;");
    EXPECT_FALSE(panel(&K3::ebRit).visible);

    // AGC, VOX, QSK, locks, VFO B and bandwidth texts.
    Feed(R(), "GT0021;");
    EXPECT_TRUE(panel(&K3::pbAgcFast).visible);
    EXPECT_FALSE(panel(&K3::pbAgcOff).visible || panel(&K3::pbAgcSlow).visible);
    Feed(R(), "GT0040;");
    EXPECT_TRUE(panel(&K3::pbAgcOff).visible);
    Feed(R(), std::string("IC") + "\x80\x80\xC0\xC0;LK1;DB7.030.00;FW0240;");
    EXPECT_TRUE(panel(&K3::pbVox).visible);
    EXPECT_TRUE(panel(&K3::pbQsk).visible);
    EXPECT_TRUE(panel(&K3::imLockVfoA).visible);
    // The display text after "DB" is shown as it came, while FW0240 counts in tens of hertz: 240 *
    // 10 gives "BW-2400".
    EXPECT_EQ(panel(&K3::pbFreqB).text, "7.030.00");
    EXPECT_EQ(panel(&K3::pbBandWidth).text, "BW-2400");

    // Values, each only while its box is not being edited; the sub boxes with a sub receiver.
    R().ValueRefresh[TElecraftRadio::RfGainBox] = false;
    panel(&K3::ebRFGain).text = "typing";
    Feed(R(), "AG100;AG$255;RG200;KS025;PC050;MG030;CP010;");
    EXPECT_EQ(panel(&K3::ebAFGain).text, "100");
    EXPECT_EQ(panel(&K3::ebAFGainSub).text, "100");
    EXPECT_EQ(panel(&K3::ebRFGain).text, "typing");
    EXPECT_EQ(panel(&K3::ebKeySpeed).text, "25");
    EXPECT_EQ(panel(&K3::ebPower).text, "50");
    EXPECT_EQ(panel(&K3::ebMicGain).text, "30");
    EXPECT_EQ(panel(&K3::ebCmp).text, "10");

    // S-meter, transmit and the knob boxes.
    Feed(R(), "SM0012;TQ1;FA00021025000;FB00007030000;");
    // Above S9 each meter step is worth 5 dB, so level 12 reads (12 - 9) * 5 = 15 over S9, while
    // the bar takes the raw 12.
    EXPECT_EQ(panel(&K3::pbSMValue).text, "S9+15");
    EXPECT_EQ(panel(&K3::pbMainSMValue).value, 12);
    EXPECT_EQ(panel(&K3::shTX).colour, brantor::PanelRed);
    EXPECT_EQ(panel(&K3::ebFreqAKnob).text, "21.025.000");
    EXPECT_EQ(panel(&K3::ebFreqBKnob).text, "7.030.000");
    // The log grid's QSO line follows frequency, mode and power while the full panel shows.
    Feed(R(), "PC050;");
    // MoreShown is still false, so the power reply leaves the grid alone. This check has to come
    // before the lookups below, because operator[] on the map adds an empty cell for a missing
    // key.
    EXPECT_TRUE(panel(&K3::sgLog).cells.empty());
    R().MoreShown = true;
    Feed(R(), "FA00014025000;MD9;PC100;");
    // The cells are keyed by column and then row. The frequency is shown in whole kilohertz, so
    // 14025000 Hz becomes "14025".
    EXPECT_EQ(panel(&K3::sgLog).cells[std::pair(1, 1)], "14025");
    EXPECT_EQ(panel(&K3::sgLog).cells[std::pair(2, 1)], "FSR");
    EXPECT_EQ(panel(&K3::sgLog).cells[std::pair(3, 1)], "100");
    R().MoreShown = false;

    // The operator typing in VFO A keeps the text; once unbound nothing is written at all.
    panel(&K3::ebFreqA).focus = true;
    panel(&K3::ebFreqA).text = "14.0";
    Feed(R(), "FA00014000000;");
    EXPECT_EQ(panel(&K3::ebFreqA).text, "14.0");
    R().UnbindPanels();
    const int writes = panel.Writes();
    // Mixes frequency, mode, split, display, icon, VFO B and AGC replies, which wrote to the
    // controls while they were bound, so an equal count covers several refresh paths at once.
    Feed(R(), "FA00007000000;MD3;FT0;DS@@@@@@@@\x43\x04;IC\x80\x80\x80\x80;DBMAIN;GT0021;");
    EXPECT_EQ(panel.Writes(), writes);
}

// A tune the panel times: the display's SWR on the panel's button while it runs, then the button
// free again once the time is up; the compact panel's button likewise.
TEST_F(BrantorDisplayTest, ThePanelsTimedTuneEndsOnTheirButtons) {
    Bind();
    brantor::SetUtcClockForTests([] { return TDateTime(46000.5); });
    // The radio writes to this local through the address it is given next, and the fixture's radio
    // outlives it. No reply may be fed once the test body has ended.
    TRecordingControl small;
    R().SetSmallSwrButton(&small);
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full panel" : "compact panel");
        R().MoreShown = full;
        R().SmallMoreShown = !full;
        R().SwrCheckActive = true;
        R().TuneCarrierOn = true;
        R().TuneStartTime = 46000.5;
        // Times are in days, so 5 / 86400.0 is a span of five seconds. The first reply arrives at
        // the start time and must leave the tune running.
        R().TuneTimeSpan = 5 / 86400.0;
        TRecordingControl& button = full ? panel(&K3::pnAntSwr) : small;
        button.enabled = false;
        Feed(R(), Icons("1.5-1   ", 0x80, 0x80));
        EXPECT_TRUE(R().TuneCarrierOn);
        // The compact pass expects the full panel's button to stay empty, since the SWR text goes
        // there only while the full panel shows.
        EXPECT_EQ(panel(&K3::pnAntSwr).text, full ? "1.5-1   " : "");
        // Six seconds after the start is past the five-second span. It takes another reply to
        // notice this, as the check runs when a display reply arrives.
        brantor::SetUtcClockForTests([] { return TDateTime(46000.5 + 6 / 86400.0); });
        Feed(R(), Icons("1.5-1   ", 0x80, 0x80));
        EXPECT_FALSE(R().TuneCarrierOn || R().SwrCheckActive);
        EXPECT_TRUE(button.enabled);
        if (full) EXPECT_EQ(button.text, "SWR");
        // Puts the clock back to the start time and empties the button's text, so that the second
        // pass starts under the same conditions as the first.
        brantor::SetUtcClockForTests([] { return TDateTime(46000.5); });
        panel(&K3::pnAntSwr).text.clear();
    }
    // No tune: the display goes to the menu box while the panel's menu view is on.
    R().MenuViewOn = true;
    Feed(R(), Icons("BAND 12 ", 0x80, 0x80));
    EXPECT_EQ(panel(&K3::ebTopMenu).text, "BAND 12 ");
    // The test clock is shared by the whole process and would otherwise stay in force for later
    // tests. The checks above are EXPECTs, which do not leave the test on failure, so this line is
    // still reached.
    brantor::SetUtcClockForTests(nullptr);
}

}  // namespace

namespace {

// The panels' texts and numbers from the radio's state.
TEST_F(BrantorDisplayTest, PanelServiceTextsAndNumbers) {
    struct TMeter {
        int Level;
        const char* Text;
    };
    Bind();
    // Level 21 is the top of the scale, S9+60. Level 22 falls outside it: the text drops to "S0"
    // while the bar stays at 21.
    for (const TMeter m : {TMeter{0, "S0"}, {1, "S1"}, {9, "S9"}, {10, "S9+5"}, {21, "S9+60"}, {22, "S0"}}) {
        Feed(R(), "SM00" + std::string(1, static_cast<char>('0' + m.Level / 10)) +
                      static_cast<char>('0' + m.Level % 10) + ";");
        EXPECT_EQ(R().SMeterLevelText, m.Text) << m.Level;
        EXPECT_EQ(panel(&K3::pbMainSMValue).value, std::min(m.Level, 21)) << m.Level;
    }

    struct TPage {
        const char* Step;
        int64_t From;
        bool Up;
        int64_t To;
    };
    // A band change keeps the distance from the band's lower edge, so 14025000 goes to 21025000,
    // and it wraps at both ends: 1825000 down gives 144025000. 18100000 lies in none of the listed
    // bands and stays, as does any frequency with an empty step. Case in the step's name does not
    // matter.
    for (const TPage p : {TPage{"Next Band", 14025000, true, 21025000}, {"Next Band", 1825000, false, 144025000},
                          {"next band", 144100000, true, 1900000}, {"Next Band", 18100000, true, 18100000},
                          {"5 KHz", 7010000, false, 7005000}, {"20 khz", 7010000, true, 7030000},
                          {"", 7010000, true, 7010000}}) {
        R().PageStep = p.Step;
        R().VfoA = static_cast<int32_t>(p.From);
        EXPECT_EQ(R().PageFrequency(p.Up), p.To) << p.Step << " " << p.From;
    }

    // Codes 4 and 5 are exchanged by frequency, 4 at 7.1 MHz and 5 at 14.2 MHz. Another mode, here
    // 3, passes through unchanged.
    EXPECT_EQ(TElecraftRadio::SidebandForFrequency(5, 7100000), 4);
    EXPECT_EQ(TElecraftRadio::SidebandForFrequency(4, 14200000), 5);
    EXPECT_EQ(TElecraftRadio::SidebandForFrequency(3, 7100000), 3);

    struct TNoise {
        const char* Text;
        int Setting;
    };
    // Only a text that names a numbered step gives a setting of its own: "NR F2- 2" comes to 2 + 4
    // * 2 - 4 = 6. The others, the empty one included, give 16.
    for (const TNoise n : {TNoise{"NB 1 ON", 16}, {"NR F2- 2", 2 + 4 * 2 - 4}, {"NR ON", 16}, {"", 16}}) {
        R().VfoBDisplayText = n.Text;
        EXPECT_EQ(R().NoiseReductionSetting(), n.Setting) << n.Text;
    }

    // The baud the display names; any other text leaves it.
    struct TBaud {
        const char* Display;
        int Baud;
    };
    // The rows run in order from a baud that none of them expects. "BAUD 12 " must keep the 4800
    // of the row before, while "b", "B" and "bd" after the number are all accepted.
    R().ReportedBaud = 1200;
    for (const TBaud b : {TBaud{"4800 b  ", 4800}, {"BAUD 12 ", 4800}, {"38400 B ", 38400}, {"9600 bd ", 9600}}) {
        Feed(R(), Icons(b.Display, 0x80, 0x80));
        EXPECT_EQ(R().ReportedBaud, b.Baud) << b.Display;
    }

    char text[8] = "";
    R().FilterBandwidth = "2400";
    R().BandwidthDisplayText(text, 7);
    EXPECT_STREQ(text, "2400");
    TElecraftRadio k2(TElecraftRadio::ReadSettings("K2,Brantor.dll,4800,8,2,NONE,0"));
    k2.FilterBandwidth = "2400";
    EXPECT_EQ(k2.BandwidthText(), "240");

    // The doubled comma would make an empty word; the list drops it and keeps two.
    R().SetCurrentCounty("MDANN", "Anne Arundel", "Anne,,Arundel");
    EXPECT_EQ(R().CountyPhoneticsList(), (std::vector<std::string>{"Anne", "Arundel"}));
    R().CountyNameText(text, 4);
    EXPECT_STREQ(text, "Anne");
    R().HoldTimeMs = 1500;
    EXPECT_DOUBLE_EQ(R().HoldTimeDays(), 1.5 / 86400);

    // Tab stops laid on the bound controls by their names; the K3's defaults.
    R().SetDefaultTabStops();
    // An ASSERT, because entries 0 and 9 are read next and a shorter list would be indexed past
    // its end.
    ASSERT_EQ(R().TabStops.size(), 10u);
    EXPECT_EQ(R().TabStops[0].Text(), "ebK3MicGain,Mic Gain,-1");
    EXPECT_EQ(R().TabStops[9].Text(), "ebK3RitOffset,RIT/XIT Knob,6");
    R().ApplyTabStops();
    // An order of -1 takes the control out of the tab sequence; the others are laid on with the
    // order from their entry, such as 6 for the RIT box.
    EXPECT_FALSE(panel(&K3::ebMicGain).tabStop);
    EXPECT_TRUE(panel(&K3::ebAFGain).tabStop);
    EXPECT_EQ(panel(&K3::ebRit).tabOrder, 6);
    EXPECT_EQ(panel(&K3::pnFreqStep).tabOrder, 4);

    // Layout codes, the log grid enabled while it shows; panel requests only for a panel not shown.
    panel(&K3::sgLog).visible = true;
    R().KeyboardShown = true;
    R().LogGridShown = true;
    R().UpdateLayoutCodes();
    EXPECT_EQ(R().MessageLayoutCode, 2);
    EXPECT_EQ(R().LogLayoutCode, 3);
    EXPECT_TRUE(panel(&K3::sgLog).enabled);
    R().ShowMoreRequest = false;
    R().MoreShown = true;
    R().RequestFullPanel();
    // A request for a panel that is already on screen is dropped, so the flag stays false here and
    // is raised only once MoreShown is false again.
    EXPECT_FALSE(R().ShowMoreRequest);
    R().MoreShown = false;
    R().RequestFullPanel();
    R().RequestMinimiseSmallPanel();
    EXPECT_TRUE(R().ShowMoreRequest && R().MinimiseSmallMoreRequest);
    EXPECT_FALSE(R().MinimiseMoreRequest);
}

}  // namespace

// The full K3 panel's front panel: its buttons, each a tap or a hold as on the radio, and the caption
// panels along its edges.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "devices/brantor/Brantorutil.h"
#include "devices/brantor/Dialogs.h"
#include "devices/brantor/Elecraftradio.h"
#include "devices/brantor/panels/MoreK3.h"

#include <cmath>
#include "devices/brantor/panels/MoreK3Widgets.h"
#include "strfcns/Strfcns.h"

namespace brantor {

using k3panel::K3Buttons;
using k3panel::TActsOn;
using k3panel::TMouseButton;

namespace {

const QString EdgeStyle = "background: gray; color: white; font-weight: bold;";
const QString RedStyle = "background: red; color: white; font-weight: bold;";

}  // namespace

// Has to run before the other build methods, because Panel1 is the parent of everything they
// create. Its 801 by 299 pixels are also the base from which ArrangeAreas works out the window
// size.
void TfmMoreK3::BuildFrontPanel() {
    Panel1 = new TK3FrontPanel(this);
    Panel1->setGeometry(0, 0, 801, 299);
    // The index passed by both callbacks is the button's place in K3Buttons, where the handlers
    // look up its name, its switch code and the moment it acts on.
    Panel1->ButtonPressed = [this](int i, TMouseButton b) { ButtonPress(i, b); };
    Panel1->ButtonReleased = [this](int i, TMouseButton b) { ButtonRelease(i, b); };

    pnTabs = Caption(Panel1, "pnTabs", "Config", QRect(700, 8, 44, 16), EdgeStyle);
    pnTabs->setToolTip("Click to set/order tabs");
    pnMore = Caption(Panel1, "pnMore", "Info", QRect(700, 262, 44, 16), EdgeStyle);
    pnAntSwr = Caption(Panel1, "pnAntSwr", "SWR", QRect(650, 262, 44, 16), EdgeStyle);
    pnAntSwr->setToolTip("Click to read Antenna SWR");
    pnSmall = Caption(Panel1, "pnSmall", "Small", QRect(600, 262, 44, 16), EdgeStyle);
    pnSmall->setToolTip("Closes this display and calls the small control display");
    pnMinimize = Caption(Panel1, "pnMinimize", "-", QRect(750, 8, 18, 16), RedStyle);
    pnMinimize->setToolTip("Minimize the K3 Soft Panel");
    pnClose = Caption(Panel1, "pnClose", "X", QRect(772, 8, 18, 16), RedStyle);
    pnClose->setToolTip("Close the K3 Soft Panel");
    pnWarn = Caption(Panel1, "pnWarn", "Warning: K3 Test Mode - No RF", QRect(222, 230, 361, 18), RedStyle);
    pnWarn->hide();
    pnBSet = Caption(Panel1, "pnBSet", "B Set", QRect(700, 200, 44, 16), RedStyle);
    pnBSet->hide();
    pnRitXit = Caption(Panel1, "pnRitXit", "RIT", QRect(700, 194, 44, 16), "background: lime; font-weight: bold;");
    pnRitXit->hide();
    pnDelay = Caption(Panel1, "pnDelay", "2000", QRect(132, 194, 40, 20), EdgeStyle);
    pnDelay->setToolTip("Semi QSK delay in seconds");
    pnDelay->hide();
    pbDelay = Box(Panel1, "pbDelay", "", 6, QRect(176, 194, 12, 20));
    pbDelay->SetColour(PanelSilver);
    // Empty captions serve as lamps. A corner radius of half the side turns the square into a
    // circle, as with 6 on 12 pixels; those without a radius stay square.
    shTX = Caption(Panel1, "shTX", "", QRect(190, 22, 12, 12), "background: gray; border-radius: 6px;");
    shDeltaFreq = Caption(Panel1, "shDeltaFreq", "", QRect(190, 40, 12, 12), "background: gray; border-radius: 6px;");
    shRitGreen = Caption(Panel1, "shRitGreen", "", QRect(705, 115, 8, 8), "background: gray; border-radius: 4px;");
    shRitXitPlus = Caption(Panel1, "shRitXitPlus", "", QRect(717, 115, 8, 8), "background: gray;");
    shRitXitMinus = Caption(Panel1, "shRitXitMinus", "", QRect(729, 115, 8, 8), "background: gray;");
    shMeters = Caption(Panel1, "shMeters", "", QRect(590, 22, 14, 14), "background: yellow; border-radius: 7px;");
    shMeters->setToolTip("Toggle separate meters display ");
}

// The hold time is stored in days, so it is multiplied by the 86,400,000 milliseconds of a day:
// half a second, about 0.000005787 days, gives 500. It is rounded because a fraction of a day is
// rarely exact in binary and truncation could give 499.
bool TfmMoreK3::IsHold(TMouseButton button) const {
    // The radio's hold time as it is now: the panel's own Config may have changed it since the panel
    // was shown.
    const int holdMs = static_cast<int>(std::llround(radio_.HoldTimeDays() * 86400000.0));
    return k3panel::IsHold(button, Clock() - pressTime_, holdMs);
}

// The time is noted before any return, because the buttons that act on release measure their hold
// from it. The rest of the method serves just those buttons that act on the press.
void TfmMoreK3::ButtonPress(int index, TMouseButton button) {
    pressTime_ = Clock();
    const auto& b = K3Buttons[index];
    const std::string name = b.Name;
    const bool left = button == TMouseButton::Left;
    if (b.ActsOn == TActsOn::PressAndRelease) {  // pbVfoRev: exchanged while held
        // The same code is sent here and again by ButtonRelease, so the second undoes the first
        // and the exchange lasts as long as the button is down.
        Switch(false, b.Code);
        ebFreqAKnob->setFocus();
        return;
    }
    if (b.ActsOn == TActsOn::PressLeft && !left) return;
    if (name == "pbFreqEnt") {
        // The editor is laid exactly over the readout, with its text selected so that the first
        // key typed replaces it. FreqEntryKeyDown hides it again on Enter.
        ebFreqA->setGeometry(pbFreqA->geometry());
        ebFreqA->show();
        ebFreqA->setFocus();
        ebFreqA->selectAll();
    } else if (name == "pbClr") {
        Switch(false, b.Code);
        if (radio_.RitOn) radio_.ClearRitFreq();
    } else if (name == "pbRxAnt") {
        Switch(false, b.Code);
        radio_.ToggleReceiveAntenna();
    } else if (name == "pbSub") {
        if (button == TMouseButton::Middle) return;
        // On these press buttons the left mouse button stands for a tap and the right for a hold,
        // with the middle one ignored.
        Switch(!left, b.Code);
    } else if (name == "pbAnt") {
        if (button == TMouseButton::Middle) return;
        Switch(!left, b.Code);
        if (left) radio_.ToggleAntenna();
    }
}

// Buttons that act on the press were dealt with in ButtonPress and leave early. The special cases
// come next, each sending its own switch codes and returning. What remains sends one code at the
// common Switch call and then brings the panel's own state into line.
void TfmMoreK3::ButtonRelease(int index, TMouseButton button) {
    const auto& b = K3Buttons[index];
    const std::string name = b.Name;
    if (b.ActsOn == TActsOn::PressAndRelease) return Switch(false, b.Code);
    if (b.ActsOn == TActsOn::Press || b.ActsOn == TActsOn::PressLeft) return;
    if (b.ActsOn == TActsOn::ReleaseLeft) {
        // The power button sends no switch code; it only opens the question.
        if (button == TMouseButton::Left) PowerOffRequest();
        return;
    }
    const bool hold = IsHold(button);
    const bool left = button == TMouseButton::Left;

    if (name == "pbNB") {
        if (hold) {
            Switch(true, b.Code);
            Send("NL;", 100);
            for (auto [list, name] : {std::pair{cbNbDsp, &radio_.DspBlankerName}, std::pair{cbNbIf, &radio_.IfBlankerName}}) {
                // Eight characters cover the longest list entry, such as "DSP T1-1". A name that
                // is not in the list leaves the selection as it was.
                const int at = list->findText(QString::fromStdString(name->substr(0, 8)));
                if (at < 0) continue;
                // Signals are blocked because a change of index sends an NL command, which would
                // write the level just read straight back to the radio.
                list->blockSignals(true);
                list->setCurrentIndex(at);
                list->blockSignals(false);
            }
            cbNbDsp->show();
            cbNbIf->show();
        } else {
            // A tap while the lists are open means "done adjusting": the hold code goes out again,
            // the lists close and the blanker is not toggled.
            const bool adjusting = cbNbDsp->isVisibleTo(Panel1);
            Switch(adjusting, b.Code);
            if (!adjusting) radio_.ToggleNoiseBlanker();
            cbNbDsp->hide();
            cbNbIf->hide();
        }
        return;
    }
    if (name == "pbNR") {
        if (hold) {
            if (udNR->isVisibleTo(Panel1)) {
                udNR->hide();
                Switch(false, b.Code);
                return;
            }
            Switch(true, b.Code);
            Send("DB;", 100);
            // The wait gives the reply to DB; time to arrive before the setting is read.
            After(500, [this] {
                udNR->blockSignals(true);
                udNR->setValue(radio_.NoiseReductionSetting());
                // The arrow handler that normally updates this property is blocked here, so it is
                // set by hand. Otherwise, with 1 remembered and 10 set, a step down to 9 would
                // count as above 1 and send the "up" command.
                udNR->setProperty("shown", udNR->value());
                udNR->blockSignals(false);
                udNR->show();
            });
        } else {
            const bool adjusting = udNR->isVisibleTo(Panel1);
            Switch(adjusting, b.Code);
            if (!adjusting) radio_.ToggleNoiseReduction();
            udNR->hide();
        }
        return;
    }
    if (name == "pbNotch") {
        if (button == TMouseButton::Middle) return;
        // Only a short left click takes the automatic notch and drops the manual one. A hold or a
        // right click opens the manual notch instead.
        if (left && !hold) {
            Switch(false, b.Code);
            radio_.ManualNotch = false;
            radio_.NotchDisplayOn = false;
            radio_.ToggleNotch();
            ebFreqBKnob->show();
            ebNotchHz->hide();
            udNotchHz->hide();
        } else {
            Switch(true, b.Code);
            // The notch box occupies the same rectangle as the VFO B knob box, so one must be
            // hidden when the other appears. ManualNotch, set below, also keeps the knob code from
            // writing a VFO B frequency there.
            ebFreqBKnob->hide();
            ebNotchHz->show();
            udNotchHz->show();
            radio_.ManualNotch = true;
            radio_.NotchDisplayOn = true;
            udNotchHz->setFocus();
        }
        return;
    }
    if (name == "pbMemToVfo" && !hold) {
        // The keypad comes from an opener that may not be set, in which case the tap does nothing.
        // No switch code is sent in either case.
        if (K3NumPadOpener()) K3NumPadOpener()(radio_, this);
        return;
    }
    if (name == "pbVfoA2B" && hold) {
        // When the VFOs are on different bands the button's tap code goes out ahead of the hold
        // code; on the same band the hold code is enough.
        if (strfcns::BandOfFrequency(radio_.VfoA.load()) != strfcns::BandOfFrequency(radio_.VfoB.load()))
            Switch(false, b.Code);
        Switch(true, b.Code);
        radio_.Split = !radio_.Split.load();
        radio_.ShowSplit();
        return;
    }
    Switch(hold, b.Code);
    if (name == "pbBandDown" && hold) radio_.ToggleVoxA();
    else if (name == "pbBandUp" && hold) radio_.ToggleQsk();
    else if (name == "pbVfoAXB" && !hold) {
        const int lock = radio_.LockState.load();
        // Exchanging the VFOs moves a lock with its frequency, so 1 becomes 2 and 2 becomes 1.
        // Other values are the same after the exchange and are kept.
        radio_.LockState = lock == 1 ? 2 : lock == 2 ? 1 : lock;
    } else if (name == "pbFineCoarse") {
        const int step = SelectedStepHz();
        // A hold moves between 10 and 100 Hz and a tap between 1 and 10 Hz. From a step outside
        // the pair it falls to the lower one: at 1000 Hz a hold selects 10 and a tap selects 1.
        SelectStep(hold ? (step == 10 ? 100 : 10) : (step == 1 ? 10 : 1));
    } else if (name == "pbRate") {
        if (!hold) {
            SelectStep(SelectedStepHz() == 1000 ? 10 : 1000);
        } else {
            radio_.ToggleLock();
        }
    } else if (name == "pbPreAtt") {
        hold ? radio_.ToggleAttenuator() : radio_.TogglePreamp();
    } else if (name == "pbAGC") {
        hold ? radio_.ToggleAgc() : radio_.ToggleAgcFast();
    } else if (name == "pbAFX" && !hold) {
        radio_.ToggleAfx();
    } else if (name == "pbCWTune" && !hold) {
        radio_.ToggleCwTune();
    } else if ((name == "pbRit" || name == "pbXit") && !hold) {
        const bool rit = name == "pbRit";
        rit ? radio_.ToggleRit() : radio_.ToggleXit();
        // The flag is read back after the toggle, and the icon needs a repaint because it looks at
        // the flag only while painting.
        const bool on = rit ? radio_.RitOn.load() : radio_.XitOn.load();
        (rit ? pbRitDisp : pbXitDisp)->Repaint();
        if (on) {
            pnRitXit->setText(rit ? "RIT" : "XIT");
            pnRitXit->show();
            ebRit->show();
            ebRit->setFocus();
        } else {
            pnRitXit->hide();
        }
    } else if (name == "pbMenu") {
        ToggleMenu();
    } else if (name == "pbAtuTune" && hold) {
        radio_.ToggleTuner();
    } else if (name == "pbModeDown") {
        Send("MD;", 100);
    } else if (name == "pbModeUp") {
        Send("MD;", 100);
        radio_.ShowModeIndicators();
    }
}

}  // namespace brantor

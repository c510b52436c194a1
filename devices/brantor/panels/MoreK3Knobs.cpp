// The full K3 panel's value boxes and knobs: gains, levels, power and keyer speed stepped with the
// arrow keys, the RIT box, the two VFO knob boxes with their step buttons and the step widening of a
// fast turn, the direct frequency entry, and the noise blanker, noise reduction and notch adjusters.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdlib>

#include "devices/brantor/Brantorutil.h"
#include "devices/brantor/Elecraftradio.h"
#include "devices/brantor/panels/MoreK3.h"
#include "devices/brantor/panels/MoreK3Widgets.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace brantor {

namespace {

// Makes a focus frame 2 pixels larger on each side than the box it surrounds, so a 34 by 18 box
// gets 38 by 22. It is lowered behind its siblings and lets mouse events through, so it cannot
// cover the box or take its clicks, and it stays hidden until shown.
QWidget* Outline(QWidget* parent, const char* name, QRect around) {
    auto* outline = new QLabel(parent);
    outline->setObjectName(name);
    outline->setGeometry(around.adjusted(-2, -2, 2, 2));
    SetLook(outline, "border: 1px solid lime; background: transparent;");
    outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    outline->lower();
    outline->hide();
    return outline;
}

}  // namespace

// Needs Panel1 and the two hidden frequency editors, so BuildFrontPanel and BuildDisplay must have
// run.
void TfmMoreK3::BuildValueBoxes() {
    // The rectangles follow the order of k3panel::ValueBoxes. The named pointers assigned after
    // the loop and the RefreshOf table use the same order, so a box added or moved must change in
    // all four.
    static constexpr QRect places[k3panel::ValueBoxCount] = {
        QRect(24, 232, 34, 18),  QRect(64, 232, 34, 18),  QRect(24, 262, 34, 18), QRect(64, 262, 34, 18),
        QRect(132, 232, 34, 18), QRect(132, 262, 34, 18), QRect(176, 262, 34, 18), QRect(222, 262, 34, 18),
        QRect(262, 262, 34, 18)};
    for (int i = 0; i < k3panel::ValueBoxCount; ++i) {
        const auto& spec = k3panel::ValueBoxes[i];
        auto* box = new QLineEdit(spec.Initial, Panel1);
        box->setObjectName(spec.Name);
        box->setToolTip(spec.Hint);
        box->setGeometry(places[i]);
        box->setFrame(false);
        SetLook(box, "background: gray; color: white; font-weight: bold; font-size: 13px;");
        ValueBoxes[i] = box;
        // The first two letters of the name are replaced, so "ebPower" yields "pbPowerOutline".
        ValueOutlines[i] = Outline(Panel1, (std::string(spec.Name).replace(0, 2, "pb") + "Outline").c_str(), places[i]);
        if (spec.PercentKind) {
            auto* label = new QLabel(QString::fromStdString(k3panel::PercentText(spec, spec.Initial)), Panel1);
            label->setObjectName(QString("pnPercent") + (spec.Name + 2));
            label->setGeometry(places[i].x(), places[i].bottom() + 2, places[i].width(), 10);
            SetLook(label, "background: gray; color: white; font-size: 9px;");
            label->setAlignment(Qt::AlignCenter);
            PercentLabels[i] = label;
            // The spec is a reference to a table entry, not to a loop variable, so capturing it by
            // reference stays valid after the loop. The label is the connection's context object,
            // so the link ends when the label is destroyed.
            connect(box, &QLineEdit::textChanged, label,
                    [label, &spec](const QString& t) { label->setText(QString::fromStdString(k3panel::PercentText(spec, t.toStdString()))); });
        }
    }
    // These are second names for the boxes made in the loop, not new widgets; a change through
    // either pointer reaches the same box.
    ebAFGain = ValueBoxes[0], ebAFGainSub = ValueBoxes[1], ebRFGain = ValueBoxes[2], ebRFGainSub = ValueBoxes[3];
    ebKeySpeed = ValueBoxes[4], ebPower = ValueBoxes[5], ebMicGain = ValueBoxes[6], ebMonitor = ValueBoxes[7];
    ebCmp = ValueBoxes[8];
    shMonitor = Caption(Panel1, "shMonitor", "", QRect(222, 284, 10, 10), "background: lime; border-radius: 5px;");
    shMonitor->hide();

    ebRit = new QLineEdit("-9995", Panel1);
    ebRit->setObjectName("ebRit");
    ebRit->setGeometry(700, 220, 89, 20);
    ebRit->hide();
    pbRitOutline = Outline(Panel1, "pbRitOutline", ebRit->geometry());

    ebFreqAKnob = new QLineEdit("14.045.000", Panel1);
    ebFreqAKnob->setObjectName("ebFreqAKnob");
    ebFreqAKnob->setToolTip("Use cursor up/down to change");
    QFont big = ebFreqAKnob->font();
    big.setPixelSize(24);
    big.setBold(true);
    ebFreqAKnob->setFont(big);
    ebFreqAKnob->setGeometry(600, 40, 150, 32);
    pbFreqAKnobOutline = Outline(Panel1, "pbFreqAKnobOutline", ebFreqAKnob->geometry());
    ebFreqBKnob = new QLineEdit(Panel1);
    ebFreqBKnob->setObjectName("ebFreqBKnob");
    ebFreqBKnob->setToolTip("Use cursor up/down keys to change");
    ebFreqBKnob->setGeometry(600, 236, 100, 20);
    pbFreqBKnobOutline = Outline(Panel1, "pbFreqBKnobOutline", ebFreqBKnob->geometry());
    ebNotchHz = new QLineEdit(Panel1);
    ebNotchHz->setObjectName("ebNotchHz");
    // Shares the rectangle of the VFO B knob box; the notch button shows one and hides the other.
    ebNotchHz->setGeometry(ebFreqBKnob->geometry());
    ebNotchHz->hide();
    udNotchHz = new QSpinBox(Panel1);
    udNotchHz->setObjectName("udNotchHz");
    udNotchHz->setRange(200, 4000);
    // The starting value is set before the arrow handler is connected, so building the panel sends
    // no command.
    udNotchHz->setValue(2000);
    udNotchHz->setGeometry(ebFreqBKnob->x() + 102, ebFreqBKnob->y(), 18, 20);
    udNotchHz->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    udNotchHz->hide();
    // An up-down's arrow: up or down from the position it last showed.
    auto arrows = [this](QSpinBox* box, const char* up, const char* down) {
        box->setProperty("shown", box->value());
        connect(box, &QSpinBox::valueChanged, this, [this, box, up, down](int value) {
            // The radio takes steps, not positions, so the new value is only compared with the
            // last one: from 2000, 2001 sends the "up" command and 1999 the "down" one. Each
            // change sends a single command, however far the value jumped.
            Send(value > box->property("shown").toInt() ? up : down);
            box->setProperty("shown", value);
        });
    };
    arrows(udNotchHz, "UPB2;", "DNB2;");

    pnFreqStep = new QWidget(Panel1);
    pnFreqStep->setObjectName("pnFreqStep");
    pnFreqStep->setFocusPolicy(Qt::TabFocus);
    pnFreqStep->setGeometry(600, 80, 190, 20);
    SetLook(pnFreqStep, "background: gray;");
    pnFreqStep->setAttribute(Qt::WA_StyledBackground, true);
    pbFreqIncrOutline = Outline(Panel1, "pbFreqIncrOutline", pnFreqStep->geometry());
    // This frame is shown from the start, whereas the other outlines begin hidden.
    pbFreqIncrOutline->show();
    int x = 2;
    for (auto [field, text, hz] : {std::tuple{&rb1Hz, "1 Hz", 1}, std::tuple{&rb10Hz, "10 Hz", 10},
                                   std::tuple{&rb100Hz, "100 Hz", 100}, std::tuple{&rb1KHz, "1 KHz", 1000}}) {
        *field = new QRadioButton(text, pnFreqStep);
        (*field)->setObjectName(QString("rb") + QString(text).remove(' '));
        (*field)->setGeometry(x, 1, 46, 18);
        // toggled also fires for the button being switched off, so the handler acts on the one
        // coming on; otherwise a change of step would be applied twice. The hz copy in the capture
        // is needed because hz is a structured binding.
        connect(*field, &QRadioButton::toggled, this, [this, hz = hz](bool on) {
            if (on) StepButtonClicked(hz);
        });
        x += 47;
    }

    cbNbDsp = new QComboBox(Panel1);
    cbNbDsp->setObjectName("cbNbDsp");
    cbNbIf = new QComboBox(Panel1);
    cbNbIf->setObjectName("cbNbIf");
    // The "off" entry must stay first, because an entry's index is the level sent to the radio:
    // "DSP T2-3" is index 10 and "IF MED1" is index 8. Both lists are filled before their handlers
    // are connected, so filling them sends nothing.
    cbNbDsp->addItem("DSP OFF");
    cbNbIf->addItem("IF OFF");
    for (const char* t : {"T1", "T2", "T3"})
        for (int i = 1; i <= 7; ++i) cbNbDsp->addItem(QString("DSP %1-%2").arg(t).arg(i));
    for (const char* w : {"NAR", "MED", "WID"})
        for (int i = 1; i <= 7; ++i) cbNbIf->addItem(QString("IF %1%2").arg(w).arg(i));
    cbNbDsp->setGeometry(24, 100, 90, 20);
    cbNbIf->setGeometry(118, 100, 90, 20);
    cbNbDsp->hide();
    cbNbIf->hide();
    connect(cbNbDsp, &QComboBox::currentIndexChanged, this, [this] { SendNoiseBlankerLevels(); });
    connect(cbNbIf, &QComboBox::currentIndexChanged, this, [this] { SendNoiseBlankerLevels(); });

    udNR = new QSpinBox(Panel1);
    udNR->setObjectName("udNR");
    udNR->setRange(1, 32);
    udNR->setValue(1);
    udNR->setGeometry(78, 100, 40, 20);
    udNR->hide();
    arrows(udNR, "UPB;", "DNB;");

    // The hidden editor works as a hub: text written to it goes on to the readout and to the knob
    // box. The knob box is left out while the user is editing it, so an incoming frequency does
    // not wipe out half-typed digits.
    connect(ebFreqA, &QLineEdit::textChanged, this, [this](const QString& t) {
        pbFreqA->SetText(t.toStdString());
        if (!BeingEdited(ebFreqAKnob) && ebFreqAKnob->text() != t) ebFreqAKnob->setText(t);
    });
    connect(ebFreqB, &QLineEdit::textChanged, this, [this](const QString& t) {
        pbFreqB->SetText(t.toStdString());
        if (BeingEdited(ebFreqBKnob)) return;
        // While the manual notch is on, the VFO B box takes the radio's VFO B display text in
        // place of the frequency.
        ebFreqBKnob->setText(radio_.ManualNotch ? QString::fromStdString(radio_.VfoBDisplayText.substr(0, 20)) : t);
    });
}

// ---- value boxes ----

namespace {

// The radio's refresh permission of each value box, in the panel's order of the boxes.
constexpr TElecraftRadio::TValueBox RefreshOf[k3panel::ValueBoxCount] = {
    TElecraftRadio::AfGainBox,   TElecraftRadio::SubAfGainBox, TElecraftRadio::RfGainBox,
    TElecraftRadio::SubRfGainBox, TElecraftRadio::KeySpeedBox, TElecraftRadio::PowerBox,
    TElecraftRadio::MicGainBox,  TElecraftRadio::MonitorBox,  TElecraftRadio::CompressionBox};

}  // namespace

// Refresh of this box is turned off while the key is down, so a reply from the radio cannot
// overwrite the value being changed; ValueBoxKeyUp turns it on again, also after a bad value.
// Returns true for the two arrows, which are then used up, and false for other keys, which the
// editor still has to handle.
bool TfmMoreK3::ValueBoxKeyDown(int index, int key) {
    const auto& spec = k3panel::ValueBoxes[index];
    radio_.ValueRefresh[RefreshOf[index]] = false;
    QLineEdit* box = this->ValueBoxes[index];
    const auto step = key == Qt::Key_Up ? k3panel::TStepKey::Up
                      : key == Qt::Key_Down ? k3panel::TStepKey::Down
                                            : k3panel::TStepKey::Other;
    const auto value = k3panel::StepValueBox(spec, box->text().toStdString(), step);
    // Text that is not a number is reported and left in the box for correction, and nothing is
    // sent.
    if (!value) {
        ShowMessage("'" + box->text().toStdString() + "' is not a valid integer value");
        return step != k3panel::TStepKey::Other;
    }
    box->setText(QString::number(*value));
    Send(k3panel::ValueBoxCommand(spec, *value), 25);
    return step != k3panel::TStepKey::Other;
}

void TfmMoreK3::ValueBoxKeyUp(int index) { radio_.ValueRefresh[RefreshOf[index]] = true; }

// Up and down send the radio's own step commands. Left and right build a command from the offset
// in the box and the RIT increment. Any other key returns false and is left to the editor.
bool TfmMoreK3::RitKeyDown(int key) {
    switch (key) {
    case Qt::Key_Up: Send("RU;", 100); return true;
    case Qt::Key_Down: Send("RD;", 100); return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        Send(k3panel::RitArrowCommand(ebRit->text().toStdString(), radio_.RitIncrementHz, key == Qt::Key_Right), 0);
        return true;
    default: return false;
    }
}

// ---- knobs and steps ----

int TfmMoreK3::SelectedStepHz() const {
    // Zero means that no step is selected; KnobFocusIn tests for it.
    if (rb1Hz->isChecked()) return 1;
    if (rb10Hz->isChecked()) return 10;
    if (rb100Hz->isChecked()) return 100;
    if (rb1KHz->isChecked()) return 1000;
    return 0;
}

// Checking a button that is already checked emits no signal, so in that case the step is applied
// directly and still reaches the radio. Values other than 1, 10 and 100 select the 1 KHz button.
void TfmMoreK3::SelectStep(int stepHz) {
    QRadioButton* button = stepHz == 1 ? rb1Hz : stepHz == 10 ? rb10Hz : stepHz == 100 ? rb100Hz : rb1KHz;
    if (button->isChecked()) StepButtonClicked(stepHz);
    else button->setChecked(true);
}

void TfmMoreK3::StepButtonClicked(int stepHz) {
    // The ceiling limits the step in use but not the button shown: with a ceiling of 100, choosing
    // 1 KHz tunes in 100 Hz steps. The step count restarts so that earlier key presses do not
    // count towards widening the new step.
    radio_.SetTuningStep(std::min(radio_.StepCeiling.load(), stepHz));
    Knob.KnobStepCount = 0;
}

void TfmMoreK3::KnobFocusIn(bool vfoB) {
    (vfoB ? pbFreqBKnobOutline : pbFreqAKnobOutline)->show();
    const int selected = SelectedStepHz();
    if (selected == 0) return;
    // Enter must come before the ceiling is set, as the bound is read from the knob afterwards.
    // Only the VFO A knob changes the ceiling.
    Knob.Enter(selected);
    if (!vfoB) radio_.SetStepCeiling(Knob.KnobBound);
}

void TfmMoreK3::KnobFocusOut(bool vfoB) {
    // Text typed and left without Enter is given up: the next reply shows the radio's frequency again.
    (vfoB ? ebFreqBKnob : ebFreqAKnob)->setModified(false);
    (vfoB ? pbFreqBKnobOutline : pbFreqAKnobOutline)->hide();
    // Leaving the box ends the paging that KnobPage started.
    radio_.Paging = false;
}

void TfmMoreK3::KnobPage(bool vfoB, bool up) {
    const int64_t hz = radio_.PageFrequency(up);
    // A page step that would reach zero or pass the radio's top frequency is dropped, leaving text
    // and radio as they were.
    if (hz <= 0 || hz > TElecraftRadio::MaxFrequency) return;
    radio_.Paging = true;
    const QString text = QString::fromStdString(FormatFrequencyHz(hz));
    if (!vfoB) ebFreqAKnob->setText(text);
    else if (!radio_.ManualNotch) ebFreqBKnob->setText(text);
    if (radio_.HasReader()) Send(k3panel::FrequencyCommand(vfoB ? 'B' : 'A', hz), 100);
}

// Returns true when the key has been dealt with and false when the editor should have it. Without
// a reader the arrows are swallowed: nothing moves, and the cursor does not wander either.
bool TfmMoreK3::KnobKeyDown(bool vfoB, int key) {
    QLineEdit* box = vfoB ? ebFreqBKnob : ebFreqAKnob;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!radio_.HasReader()) return true;
        radio_.StepVfo(vfoB, key == Qt::Key_Up);
        // StepVfo has already run, so this reads the stored frequency after the step and the box
        // can show it without waiting for a reply.
        const int32_t hz = vfoB ? radio_.VfoB.load() : radio_.VfoA.load();
        if (!vfoB || !radio_.ManualNotch) box->setText(QString::fromStdString(FormatFrequencyHz(hz)));
        // CountStep returns zero while the step should stay as it is. A fast run of key presses
        // yields a larger step, which is selected through the buttons so that they show it.
        if (const int widened = Knob.CountStep(SelectedStepHz(), Clock())) SelectStep(widened);
        break;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: KnobPage(vfoB, key == Qt::Key_PageUp); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A frequency typed into the box tunes its VFO, read as the direct entry reads it.
        box->setModified(false);
        SendEnteredFrequency(vfoB ? 'B' : 'A', box->text().toStdString());
        break;
    }
    default: return false;
    }
    // Focus is put back so that the next key press still reaches the same knob box.
    box->setFocus();
    return true;
}

void TfmMoreK3::UpDownReleaseTimer() {
    // The counterpart of the widening in KnobKeyDown: once the knob has rested, Release gives the
    // step to go back to, or zero when there is nothing to change.
    if (const int step = Knob.Release(Clock())) SelectStep(step);
}

// ---- direct entry ----

bool TfmMoreK3::FreqEntryKeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // Hiding the editor uncovers the readout, which is then repainted. The hidden editor keeps its
    // text, so it can still be read for the command.
    ebFreqA->hide();
    pbFreqA->Repaint();
    SendEnteredFrequency('A', ebFreqA->text().toStdString());
    return true;
}

// A typed frequency goes to the radio only when it is a number within the radio's range.
void TfmMoreK3::SendEnteredFrequency(char vfo, const std::string& text) {
    // An empty result means the text is not a number. A number is then checked against the radio's
    // range, and each failure shows its own message, quoting what was typed.
    const auto hz = k3panel::DirectEntryHz(text);
    if (!hz) ShowMessage("'" + text + "' is not a valid integer value");
    else if (!TElecraftRadio::FrequencyInRange(*hz))
        ShowMessage("'" + text + "' is outside the radio's range of 0 to " +
                    FormatFrequencyHz(TElecraftRadio::MaxFrequency) + " Hz: not sent");
    else Send(k3panel::FrequencyCommand(vfo, *hz), 100);
}

// ---- noise blanker ----

void TfmMoreK3::SendNoiseBlankerLevels() {
    // Gives a list's level as two digits: "00" for an "off" entry or an empty list, otherwise the
    // index padded with a zero. The lists end at index 21, so two digits are enough.
    auto level = [](QComboBox* list) {
        const QString t = list->currentText();
        if (t.isEmpty() || t.contains("OFF")) return QString("00");
        return QString("%1").arg(list->currentIndex(), 2, 10, QChar('0'));
    };
    // One command carries both levels, so a change in either list sends the pair: "DSP T1-3" with
    // "IF MED1" becomes "NL0308;".
    Send("NL" + (level(cbNbDsp) + level(cbNbIf)).toStdString() + ";", 100);
}

}  // namespace brantor

/*
 * Ties one radio, the Qt controls of a small tuning panel and the slider logic in slider_
 * together. Slider moves, typed text, clicks and focus changes go into slider_, which was given
 * this form as its partner and works back through methods such as WriteBox, PaintBox,
 * SliderChanged and the Send group, and these update the window or command the radio.
 * BuildSharedControls has to run before WatchChildren, which covers only controls that exist by
 * then. A periodic display update works through Marks and TickControls, and Marks reconciles the
 * pending frequencies held on both sides.
 */
#include "devices/brantor/panels/SliderPanelForm.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

#include "devices/brantor/Brantorutil.h"
#include "devices/brantor/Elecraftradio.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace brantor {

// slider_ receives the form while the form is still under construction. No control exists until
// BuildSharedControls has run, so nothing that touches a box or the slider may be called on it
// before that.
TSliderPanelForm::TSliderPanelForm(TElecraftRadio& radio, SliderPanel kind, QWidget* owner)
    : TForm(owner), radio_(radio), slider_(kind, *this) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Set on the form before any child is made, so the controls inherit 8 points; the bold
    // captions are made from copies of that font.
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
}

TSliderPanelForm::~TSliderPanelForm() = default;

QPushButton* TSliderPanelForm::Button(const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(hint);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setAutoDefault(false);
    // A click on a button must not take the focus from the slider: eventFilter reports a lost
    // focus to slider_.FocusLost.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The caption colour follows the lamp's lightness so that it stays readable: the green of the lit
// glyphs has lightness 100 and gets white text, the gray of the unlit ones has 160 and gets black.
QPushButton* TSliderPanelForm::Glyph(const char* name, const QString& caption, const QColor& lamp, const QString& hint) {
    QPushButton* button = Button(name, caption, hint);
    SetLook(button, QString("QPushButton { background-color: %1; color: %2; border: 1px solid gray; }")
                        .arg(lamp.name(), lamp.lightness() > 128 ? "black" : "white"));
    return button;
}

QLineEdit* TSliderPanelForm::Box(const char* name, const QString& text) {
    auto* box = new QLineEdit(text, this);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// Creates the controls the panels have in common and wires them to slider_ and the radio. The
// boxes ebAFG and ebRFG are not made here and may be null, which is why later code checks them.
void TSliderPanelForm::BuildSharedControls() {
    const QColor on(0, 200, 0), off(160, 160, 160);
    bbCopyA2B = Glyph("bbCopyA2B", "A>B", QColor(230, 230, 230));
    bbExchAB = Glyph("bbExchAB", "A/B", QColor(230, 230, 230));
    bbFreq = Button("bbFreq", "A", "Click to adjust VFO A");
    bbFreqB = Button("bbFreqB", "B", "Click to adjust VFO B");
    ebFreq = Box("ebFreq");
    ebFreqB = Box("ebFreqB");
    rb10Hz = new QRadioButton("10 Hz", this);
    rb10Hz->setObjectName("rb10Hz");
    rb100Hz = new QRadioButton("100Hz", this);
    rb100Hz->setObjectName("rb100Hz");
    rbOneKHz = new QRadioButton("1KHz", this);
    rbOneKHz->setObjectName("rbOneKHz");
    for (QRadioButton* rb : {rb10Hz, rb100Hz, rbOneKHz}) {
        QFont bold = rb->font();
        bold.setBold(true);
        rb->setFont(bold);
        rb->setFocusPolicy(Qt::NoFocus);
    }
    bnBandUp = Button("bnBandUp", "Up", "Move up one band");
    bnBandDown = Button("bnBandDown", "Dn", "Move down one band");
    // A switch with two states is a pair of buttons, one per state, of which ShowPair shows one.
    // The visible one tells the state, and a click on it asks for the other.
    bbRitOn = Glyph("bbRitOn", "RIT", on);
    bbRitOff = Glyph("bbRitOff", "RIT", off);
    ebRIT = Box("ebRIT");
    bnCLR = Button("bnCLR", "CLR");
    bbSliderMin = Button("bbSliderMin", "");
    bnRelease = Button("bnRelease", "Release");
    bbSliderMax = Button("bbSliderMax", "");
    tbAdjust = new QSlider(Qt::Horizontal, this);
    tbAdjust->setObjectName("tbAdjust");
    tbAdjust->setFocusPolicy(Qt::StrongFocus);
    tbAdjust->setTickPosition(QSlider::TicksBelow);
    bnSpeed = Button("bnSpeed", "SPD");
    ebSpeed = Box("ebSpeed");
    bnXfil = Button("bnXfil", "XFIL");
    ebFilterBW = Box("ebFilterBW");
    bbPreOn = Glyph("bbPreOn", "PRE", on);
    bbPreOff = Glyph("bbPreOff", "PRE", off);
    bbAttOn = Glyph("bbAttOn", "ATT", on);
    bbAttOff = Glyph("bbAttOff", "ATT", off);
    bbNBOn = Glyph("bbNBOn", "NB", on);
    bbNBOff = Glyph("bbNBOff", "NB", off);
    bbAGC_Off = Glyph("bbAGC_Off", "AGC-", off);
    bbAGC_Slow = Glyph("bbAGC_Slow", "AGC-S", on);
    bbAGC_Fast = Glyph("bbAGC_Fast", "AGC-F", QColor(255, 200, 0));
    ebClock = Box("ebClock", "12:55:56");
    ebClock->setReadOnly(true);
    ebClock->setFocusPolicy(Qt::NoFocus);
    rbNormClock = new QRadioButton("UTC", this);
    rbNormClock->setObjectName("rbNormClock");
    rbSessionClock = new QRadioButton("Session", this);
    rbSessionClock->setObjectName("rbSessionClock");
    for (QRadioButton* rb : {rbNormClock, rbSessionClock}) rb->setFocusPolicy(Qt::NoFocus);
    // Two choices of their own: the buttons share the form as parent, where Qt would make all five
    // one exclusive group.
    auto* steps = new QButtonGroup(this);
    for (QRadioButton* rb : {rb10Hz, rb100Hz, rbOneKHz}) steps->addButton(rb);
    auto* clocks = new QButtonGroup(this);
    for (QRadioButton* rb : {rbNormClock, rbSessionClock}) clocks->addButton(rb);
    // Programmatic checking does not emit clicked, so StepClicked is not called here. The choice
    // agrees with CheckedStep, which returns 1000 when neither smaller step is checked.
    rbOneKHz->setChecked(true);
    rbNormClock->setChecked(true);
    // Sizes of a small window: narrow selectors and keys, VFO boxes wide enough for "14.025.370".
    for (QPushButton* narrow : {bbCopyA2B, bbExchAB}) narrow->setFixedWidth(30);
    for (QPushButton* narrow : {bbFreq, bbFreqB}) narrow->setFixedWidth(24);
    for (QPushButton* key : {bnBandUp, bnBandDown, bnCLR}) key->setFixedWidth(40);
    for (QLineEdit* vfo : {ebFreq, ebFreqB}) vfo->setMinimumWidth(92);
    ebRIT->setFixedWidth(52);
    ebClock->setMinimumWidth(62);
    ebFilterBW->setMinimumWidth(46);
    ebSpeed->setFixedWidth(34);
    ShowPair(bbPreOn, bbPreOff, false);
    ShowPair(bbAttOn, bbAttOff, false);
    ShowPair(bbNBOn, bbNBOff, false);
    ShowPair(bbRitOn, bbRitOff, false);
    // Hiding these two leaves bbAGC_Off as the one AGC glyph in view until ShowAgcGlyphs reads the
    // radio.
    bbAGC_Slow->hide();
    bbAGC_Fast->hide();

    // The slider: a move by the operator drives the target; the panel's own changes do not.
    connect(tbAdjust, &QSlider::valueChanged, this, [this](int value) {
        // showingSlider_ is true while SliderChanged writes the slider's range and position;
        // without the test those writes would come back as moves by the operator and be sent to
        // the radio.
        if (!showingSlider_) slider_.Move(value);
    });
    connect(bbSliderMin, &QPushButton::clicked, this, [this] { slider_.MoveToMin(); });
    connect(bbSliderMax, &QPushButton::clicked, this, [this] { slider_.MoveToMax(); });
    connect(bnRelease, &QPushButton::clicked, this, [this] { slider_.Release(); });
    connect(rb10Hz, &QRadioButton::clicked, this, [this] { StepClicked(10); });
    connect(rb100Hz, &QRadioButton::clicked, this, [this] { StepClicked(100); });
    connect(rbOneKHz, &QRadioButton::clicked, this, [this] { StepClicked(1000); });
    // Qt emits pressed before clicked, so each selector first releases the old target and then,
    // when the button comes up, selects the new one.
    connect(bbFreq, &QPushButton::clicked, this, [this] { Select(SliderTarget::VfoA); });
    connect(bbFreqB, &QPushButton::clicked, this, [this] { Select(SliderTarget::VfoB); });
    // The unlit glyph is the one that starts RIT adjustment; the lit one, wired below, turns RIT
    // off.
    connect(bbRitOff, &QPushButton::clicked, this, [this] { Select(SliderTarget::Rit); });
    connect(bnSpeed, &QPushButton::clicked, this, [this] { Select(SliderTarget::Speed); });
    // A press on a selector drops the slider's target at once, so nothing is driven while it is down.
    for (QPushButton* selector : {bbFreq, bbFreqB, bbRitOff, bnSpeed})
        connect(selector, &QPushButton::pressed, this, [this] { slider_.Release(); });
    connect(bbRitOn, &QPushButton::clicked, this, [this] {
        for (SliderBox box : {SliderBox::RFGain, SliderBox::Rit, SliderBox::AFGain, SliderBox::VfoA, SliderBox::VfoB,
                              SliderBox::Bandwidth})
            PaintBox(box, PanelWhite);
        // Drops the active mark, which Marks copies into RitActive for the display update.
        slider_.SetActive(SliderBox::Rit, false);
        radio_.SetXitStatus(false);
        radio_.SetRitStatus(false);
    });
    // textEdited fires for typing but not for setText, so texts the panel writes into these boxes
    // are not mistaken for the operator's input.
    for (QLineEdit* box : {ebFreq, ebFreqB, ebSpeed})
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) {
            slider_.BoxTyped(box == ebFreq ? SliderBox::VfoA : box == ebFreqB ? SliderBox::VfoB : SliderBox::Speed,
                             text.toStdString());
        });
}

// Call this after all controls have been made: a control added later gets no filter, and its keys
// and focus changes would go unseen.
void TSliderPanelForm::WatchChildren() {
    // The window opens with the slider focused, so no box counts as driven by the operator.
    tbAdjust->setFocus(Qt::OtherFocusReason);
    // The form sees every key first, its own and its controls'.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Keys go to HandleKey first, and a true result ends the matter there. What remains is the
// slider's loss of focus and the entry and Enter handling of the boxes. Everything not consumed
// continues to the base class.
bool TSliderPanelForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        // A key that is declined here and ignored by the control travels on to its parent, as Qt
        // does with keys, and so can pass this filter again on the way to the form.
        if (HandleKey(static_cast<QKeyEvent*>(event))) return true;
    }
    if (watched == tbAdjust && type == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup also takes the focus, but the operator
        // has not left the slider for another control, so those two reasons do not count.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) slider_.FocusLost();
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    SliderBox box{};
    const bool sliderBox = edit && (edit == ebFreq || edit == ebFreqB || edit == ebSpeed ||
                                    (edit == ebAFG && ebAFG) || (edit == ebRFG && ebRFG));
    if (sliderBox) {
        box = edit == ebFreq ? SliderBox::VfoA
              : edit == ebFreqB ? SliderBox::VfoB
              : edit == ebSpeed ? SliderBox::Speed
              : edit == ebAFG   ? SliderBox::AFGain
                                : SliderBox::RFGain;
        // Both events are needed: Tab gives only FocusIn, and a click into a box that already has
        // the focus gives only the mouse press. A first click gives both, so BoxEntered can be
        // called twice for one entry.
        if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress) {
            slider_.BoxEntered(box);
        } else if (type == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter acts when the key is released. If slider_ accepts the VFO A entry, the
                // focus moves on to the RIT box; the release is consumed whether the entry was
                // accepted or not.
                if (slider_.BoxEnter(box, edit->text().toStdString()) && box == SliderBox::VfoA) ebRIT->setFocus();
                return true;
            }
        }
    }
    return TForm::eventFilter(watched, event);
}

// Makes a value the slider's target, if MaySelect allows it, and hands slider_ the present value
// to start from. For RIT, AF gain and filter that value is read from the box, for the others from
// the radio.
void TSliderPanelForm::Select(SliderTarget target) {
    if (!MaySelect(target)) return;
    switch (target) {
    case SliderTarget::VfoA:
    case SliderTarget::VfoB: {
        // The step goes in ahead of SelectVfo, so the slider is set up for the VFO with the step
        // now checked.
        slider_.SetTuneStep(CheckedStep());
        const int64_t hz = target == SliderTarget::VfoA ? radio_.SecondVfoA.load() : radio_.SecondVfoB.load();
        slider_.SelectVfo(target, BandOf(target), hz);
        break;
    }
    case SliderTarget::Rit: {
        bool ok = false;
        const int value = ebRIT->text().trimmed().toInt(&ok);
        slider_.SetRitLine(radio_.RitIncrementHz);
        // A box that does not hold a whole number passes nullopt and not zero: "-50" gives -50,
        // while an empty box means no known value.
        slider_.SelectValue(target, ok ? std::optional<int>(value) : std::nullopt);
        break;
    }
    case SliderTarget::AFGain: {
        bool ok = false;
        // On a panel without this box ok stays false, so the target is selected without a starting
        // value.
        const int value = ebAFG ? ebAFG->text().trimmed().toInt(&ok) : 0;
        slider_.SelectValue(target, ok ? std::optional<int>(value) : std::nullopt);
        break;
    }
    case SliderTarget::RFGain: slider_.SelectValue(target, radio_.RfGainRaw.load()); break;
    case SliderTarget::Speed: slider_.SelectValue(target, radio_.KeyerSpeed.load()); break;
    case SliderTarget::Filter: {
        // The box is refreshed from the radio first, so the number parsed below is the current
        // bandwidth and not an old display.
        SetBoxText(ebFilterBW, BandwidthText());
        bool ok = false;
        const int value = ebFilterBW->text().trimmed().toInt(&ok);
        slider_.SelectValue(target, ok ? std::optional<int>(value) : std::nullopt);
        break;
    }
    case SliderTarget::None: break;
    }
}

int TSliderPanelForm::CheckedStep() const { return rb100Hz->isChecked() ? 100 : rb10Hz->isChecked() ? 10 : 1000; }

// The new step applies to VFO B only when B is the slider's target; with any other target, such as
// keyer speed, the band and frequency of VFO A are passed.
void TSliderPanelForm::StepClicked(int stepHz) {
    const SliderTarget vfo = slider_.Target() == SliderTarget::VfoB ? SliderTarget::VfoB : SliderTarget::VfoA;
    const int64_t hz = vfo == SliderTarget::VfoA ? radio_.SecondVfoA.load() : radio_.SecondVfoB.load();
    slider_.StepChanged(stepHz, BandOf(vfo), hz);
}

// Goes from 10 to 100 to 1000 Hz and back to 10. It uses click() because setChecked would move the
// mark without emitting clicked, and StepClicked would not run.
void TSliderPanelForm::CycleTuneStep() {
    QRadioButton* next = rb10Hz->isChecked() ? rb100Hz : rb100Hz->isChecked() ? rbOneKHz : rb10Hz;
    next->click();
}

// The radio numbers the VFOs 0 for A and 1 for B; every target other than VfoB is treated as A.
TBandSegment TSliderPanelForm::BandOf(SliderTarget vfo) const {
    const int which = vfo == SliderTarget::VfoB ? 1 : 0;
    return TBandSegment{radio_.BandLowEdgeKhz(which), radio_.BandHighEdgeKhz(which), radio_.BandSpanKhz(which)};
}

// Calls setVisible only when something changes, so repeated calls with the same state cost no
// layout work. isHidden is asked and not isVisible, because isVisible is false for every child
// until the window itself is shown.
void TSliderPanelForm::ShowPair(QWidget* on, QWidget* off, bool isOn) {
    if (on->isHidden() == isOn) on->setVisible(isOn);
    if (off->isHidden() != isOn) off->setVisible(!isOn);
}

// Exactly one of the three glyphs is left showing. The fast flag counts only while AGC is on: off
// with fast still set shows bbAGC_Off alone.
void TSliderPanelForm::ShowAgcGlyphs() {
    const bool agcOn = radio_.AgcOn.load(), fast = radio_.AgcFast.load();
    if (bbAGC_Off->isHidden() == !agcOn) bbAGC_Off->setVisible(!agcOn);
    if (bbAGC_Fast->isHidden() == (agcOn && fast)) bbAGC_Fast->setVisible(agcOn && fast);
    if (bbAGC_Slow->isHidden() == (agcOn && !fast)) bbAGC_Slow->setVisible(agcOn && !fast);
}

// Makes the wrapper for a widget on first use and returns the same one afterwards. The map owns it
// through a unique_ptr, so the pointers kept in tickControls_ stay valid as more are added. A null
// widget gives null.
TQtPanelControl* TSliderPanelForm::Control(QWidget* widget) {
    if (!widget) return nullptr;
    auto& control = controls_[widget];
    if (!control) {
        control = std::make_unique<TQtPanelControl>(widget);
        // A text box starts with a definite colour, so BoxColour has a value to report before
        // anything is painted.
        if (qobject_cast<QLineEdit*>(widget)) control->SetColour(PanelWhite);
    }
    return control.get();
}

void TSliderPanelForm::SetBoxText(QLineEdit* box, const std::string& text) {
    if (box) Control(box)->SetText(text);
}

void TSliderPanelForm::SetBoxColour(QLineEdit* box, TPanelColour colour) {
    if (box) Control(box)->SetColour(colour);
}

TPanelColour TSliderPanelForm::BoxColour(QLineEdit* box) { return box ? Control(box)->Colour() : PanelWhite; }

// The tick clears a pending frequency once the radio reports it; the panel's own Enter sets one.
TTickMarks& TSliderPanelForm::Marks() {
    // A difference counts as a change by the tick only if slider_ still holds what was there at
    // the last call. If both held one frequency and the tick cleared its copy, the clearing is
    // passed to slider_. If the operator entered a new frequency meanwhile, slider_ differs from
    // the last value, nothing is passed, and the new entry is copied to the marks below.
    if (marks_.PendingVfoA != slider_.PendingVfoA() && slider_.PendingVfoA() == lastPendingA_)
        slider_.SetPending(SliderTarget::VfoA, marks_.PendingVfoA);
    if (marks_.PendingVfoB != slider_.PendingVfoB() && slider_.PendingVfoB() == lastPendingB_)
        slider_.SetPending(SliderTarget::VfoB, marks_.PendingVfoB);
    // The active flags go one way, from slider_ to the marks; a change made to them by the caller
    // is overwritten on the next call.
    marks_.VfoAActive = slider_.Active(SliderBox::VfoA);
    marks_.VfoBActive = slider_.Active(SliderBox::VfoB);
    marks_.SpeedActive = slider_.Active(SliderBox::Speed);
    marks_.RitActive = slider_.Active(SliderBox::Rit);
    marks_.AFGainActive = slider_.Active(SliderBox::AFGain);
    marks_.RFGainActive = slider_.Active(SliderBox::RFGain);
    marks_.FilterActive = slider_.Active(SliderBox::Bandwidth);
    // Marks, slider_ and the remembered value are equal from here on, which is what lets the next
    // call tell which side has changed.
    marks_.PendingVfoA = lastPendingA_ = slider_.PendingVfoA();
    marks_.PendingVfoB = lastPendingB_ = slider_.PendingVfoB();
    return marks_;
}

// The set is filled on the first call and then reused, so the first call must come after all
// controls exist. Controls a panel does not have stay null in it.
const TTickControls& TSliderPanelForm::TickControls() {
    if (!tickControlsMade_) {
        tickControlsMade_ = true;
        TTickControls& c = tickControls_;
        c.ebFreq = Control(ebFreq);
        c.ebFreqB = Control(ebFreqB);
        c.ebSpeed = Control(ebSpeed);
        c.ebRIT = Control(ebRIT);
        c.ebFilterBW = Control(ebFilterBW);
        c.ebAFG = Control(ebAFG);
        c.ebRFG = Control(ebRFG);
        c.ebClock = Control(ebClock);
        c.bbPreOn = Control(bbPreOn);
        c.bbPreOff = Control(bbPreOff);
        c.bbAttOn = Control(bbAttOn);
        c.bbAttOff = Control(bbAttOff);
        c.bbNBOn = Control(bbNBOn);
        c.bbNBOff = Control(bbNBOff);
        // These two are looked up by object name because they are not among the shared controls.
        // On a panel without them the result is null, and the test below then leaves the RIT
        // glyphs out as well.
        c.bbNROn = Control(findChild<QPushButton*>("bbNROn"));
        c.bbNROff = Control(findChild<QPushButton*>("bbNROff"));
        c.bbAGC_Off = Control(bbAGC_Off);
        c.bbAGC_Slow = Control(bbAGC_Slow);
        c.bbAGC_Fast = Control(bbAGC_Fast);
        // The K2 panel's RIT glyph follows only its own buttons.
        if (c.bbNROn) {
            c.bbRitOn = Control(bbRitOn);
            c.bbRitOff = Control(bbRitOff);
        }
    }
    return tickControls_;
}

bool TSliderPanelForm::FrequencyBoxFocused(bool vfoB) const { return (vfoB ? ebFreqB : ebFreq)->hasFocus(); }

bool TSliderPanelForm::SessionClockChosen() const { return rbSessionClock->isChecked(); }

// May return null, for a gain box the panel lacks. WriteBox and PaintBox pass that on unharmed,
// since SetBoxText and SetBoxColour skip a null box.
QLineEdit* TSliderPanelForm::BoxWidget(SliderBox box) const {
    switch (box) {
    case SliderBox::VfoA: return ebFreq;
    case SliderBox::VfoB: return ebFreqB;
    case SliderBox::Rit: return ebRIT;
    case SliderBox::AFGain: return ebAFG;
    case SliderBox::RFGain: return ebRFG;
    case SliderBox::Speed: return ebSpeed;
    case SliderBox::Bandwidth: return ebFilterBW;
    }
    return nullptr;
}

std::string TSliderPanelForm::FrequencyText() const { return FormatFrequencyHz(radio_.Frequency.load()); }
std::string TSliderPanelForm::SecondVfoBText() const { return FormatFrequencyHz(radio_.SecondVfoB.load()); }
std::string TSliderPanelForm::BandwidthText() const { return radio_.BandwidthText().substr(0, 11); }

void TSliderPanelForm::ShowUtcClock() {
    // The session clock may have left the box yellow, red or button-coloured, so the colour is
    // reset along with the text.
    SetBoxColour(ebClock, PanelWhite);
    SetBoxText(ebClock, FormatDateTime("hh:nn:ss", UtcNow()));
}

// Shows the time left to the nearest end still ahead. Times are in days, and so are warn and
// alarm. At 12:00 with ends at 14:00 and 16:00 it shows 02:00:00; if the start is still to come at
// 13:00, it shows the length from start to end, 01:00:00.
void TSliderPanelForm::ShowSessionClock(TDateTime start, TDateTime end1, TDateTime end2, double warn,
                                        double alarm) {
    const double now = UtcNow().Val;
    const double r1 = end1.Val - now, r2 = end2.Val - now;
    // Both ends have passed: the clock stays at zero in red and does not go negative.
    if (r1 <= 0 && r2 <= 0) {
        SetBoxText(ebClock, "00:00:00");
        SetBoxColour(ebClock, PanelRed);
        return;
    }
    double span = 0, end = 0;
    if (r1 > 0 && r2 > 0) {
        span = r2 < r1 ? r2 : r1;
        end = r2 < r1 ? end2.Val : end1.Val;
    } else if (r2 > 0) {
        span = r2;
        end = end2.Val;
    } else {
        span = r1;
        end = end1.Val;
    }
    // Before the start the countdown does not run yet; the display holds the full length, and the
    // colour below is chosen from that length too.
    if (start.Val > now) span = end - start.Val;
    // A span is written as a time of day: the hours count modulo 24.
    const double seconds = std::floor(span * 86400.0 + 1e-6);
    SetBoxText(ebClock, FormatDateTime("hh:nn:ss", TDateTime(seconds / 86400.0)));
    // rgb() carries the opacity in its top byte; the mask leaves the plain red, green and blue
    // value.
    const TPanelColour face = QApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFF;
    // Reaching a limit exactly already counts as the next stage. With warn at ten minutes and
    // alarm at five, seven minutes left is yellow and exactly five is red.
    SetBoxColour(ebClock, span > warn ? face : span > alarm ? PanelYellow : PanelRed);
}

// ---- the slider's actions ----

void TSliderPanelForm::WriteBox(SliderBox box, const std::string& text) { SetBoxText(BoxWidget(box), text); }

void TSliderPanelForm::PaintBox(SliderBox box, TPanelColour colour) { SetBoxColour(BoxWidget(box), colour); }


// Copies the whole state of slider_ to the Qt slider and the three captions. The flag and the
// signal blocker both keep these writes from reaching slider_.Move.
void TSliderPanelForm::SliderChanged() {
    showingSlider_ = true;
    {
        const QSignalBlocker quiet(tbAdjust);
        // The range is set before the position because QSlider forces a value into the range it
        // has at that moment; in the other order a new position could be cut to the old limits.
        tbAdjust->setRange(slider_.Min(), slider_.Max());
        tbAdjust->setPageStep(slider_.PageSize());
        tbAdjust->setSingleStep(slider_.LineSize());
        tbAdjust->setValue(slider_.Position());
    }
    showingSlider_ = false;
    bbSliderMin->setText(QString::fromStdString(slider_.MinCaption()));
    bbSliderMax->setText(QString::fromStdString(slider_.MaxCaption()));
    bnRelease->setText(QString::fromStdString(slider_.ReleaseCaption()));
}

void TSliderPanelForm::FocusSlider() { tbAdjust->setFocus(Qt::OtherFocusReason); }

void TSliderPanelForm::SendSpeed(int wpm) { radio_.SetKeyerSpeed(wpm); }

// The second argument is true for a positive offset only; zero and negative offsets both pass
// false.
void TSliderPanelForm::SendRitOffset(int hz) { radio_.SetRitOffset(hz, hz > 0); }

void TSliderPanelForm::SendAfGain(int value) { radio_.SetAfGain(value); }

void TSliderPanelForm::SendRfGain(int value) { radio_.SetRfGain(value); }

// Sends nothing without a reader. The number is held to 0 to 9999 so that it always fills exactly
// four digits: 270 becomes "FW0270;" and 12000 becomes "FW9999;".
void TSliderPanelForm::SendFilterBandwidth(int tensOfHz) {
    if (!radio_.HasReader()) return;
    const int value = std::clamp(tensOfHz, 0, 9999);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", value);
    radio_.Command(std::string("FW") + digits + ";", 0);
}

void TSliderPanelForm::SendVfoA(int32_t hz) { radio_.SetActiveVfoFrequency(hz); }

void TSliderPanelForm::SendVfoAText(const std::string& text) { radio_.SetVfoAFromText(text); }

void TSliderPanelForm::SendVfoB(const std::string& text) { radio_.SetVfoBFromText(text); }

// XIT is switched off before RIT goes on. The lit RIT glyph's click handler is the counterpart and
// turns both off.
void TSliderPanelForm::RitOn() {
    radio_.SetXitStatus(false);
    radio_.SetRitStatus(true);
}

// The leading colons are needed: without them the name would mean this method, and it would call
// itself without end.
void TSliderPanelForm::ShowMessage(const std::string& text) { ::ShowMessage(text); }

}  // namespace brantor

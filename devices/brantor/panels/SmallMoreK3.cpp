#include "devices/brantor/panels/SmallMoreK3.h"

#include <QHideEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include "devices/brantor/Brantor.h"
#include "devices/brantor/Brantorutil.h"
#include "devices/brantor/Elecraftradio.h"
#include "platform/core/Paths.h"
#include "platform/ui/Look.h"

namespace brantor {

namespace {

// The panel's own icon when the module folder has none: "K3" red on black.
QIcon BuiltInIcon() {
    QPixmap picture(32, 32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(Qt::red);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(16);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, "K3");
    return QIcon(picture);
}

QLabel* StatusBar(QWidget* parent, const char* name, const char* text) {
    auto* bar = new QLabel(text, parent);
    bar->setObjectName(name);
    bar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->setFixedHeight(17);
    QFont font = bar->font();
    font.setPointSize(7);
    bar->setFont(font);
    return bar;
}

}  // namespace

void TfmSmallMoreK3::SetSmallMoreTitleBar(bool on) { SmallPanelTitleBar() = on; }

TfmSmallMoreK3::TfmSmallMoreK3(TElecraftRadio& radio, QWidget* owner)
    : TSliderPanelForm(radio, SliderPanel::SmallK3, owner) {
    setObjectName("fmSmallMoreK3");
    setWindowTitle("Small K3 Control Subset");
    if (!SmallPanelTitleBar()) setWindowFlag(Qt::FramelessWindowHint, true);
    Build();
    setFixedSize(designWidth_, designHeight_);
    slider_.Reset();
    WatchChildren();
}

TfmSmallMoreK3::~TfmSmallMoreK3() = default;

void TfmSmallMoreK3::Build() {
    BuildSharedControls();
    bnAFG = Button("bnAFG", "AFG");
    ebAFG = Box("ebAFG");
    bnRFG = Button("bnRFG", "RFG");
    ebRFG = Box("ebRFG");
    bbNROn = Glyph("bbNROn", "NR", QColor(0, 200, 0));
    bbNROff = Glyph("bbNROff", "NR", QColor(160, 160, 160));
    ShowPair(bbNROn, bbNROff, false);
    bnM1 = Button("bnM1", "M1");
    bnM2 = Button("bnM2", "M2");
    bnM3 = Button("bnM3", "M3");
    bnM4 = Button("bnM4", "M4");
    bnSWR = Button("bnSWR", "SWR");
    bnFull = Button("bnFull", "Full");
    for (QLineEdit* gain : {ebAFG, ebRFG}) gain->setFixedWidth(34);
    ebFilterBW->setText("99990");
    Label1 = new QLabel("BW", this);
    Label1->setObjectName("Label1");
    pnMinimizeSmall = new QLabel("-", this);
    pnMinimizeSmall->setObjectName("pnMinimizeSmall");
    pnMinimizeSmall->setAlignment(Qt::AlignCenter);
    pnMinimizeSmall->setToolTip("Minimize the Small Controls Panel");
    SetLook(pnMinimizeSmall, "QLabel { background-color: red; color: white; font-weight: bold; }");
    pnMinimizeSmall->setFixedSize(14, 14);
    sbarKeys = StatusBar(this, "sbarKeys", "F1-AFG, F2-RFG, F3-SPD, F4-BW, F5-VFOA,  F6-VFOB, SHF+F7-SWR");
    sbarKeys2 = StatusBar(this, "sbarKeys2", "       F7-Tune Step,  F8-RIT,  F9-CLR,  F10-NB,  F11-NR,  F12-AGC");
    tmTune = new QTimer(this);
    tmTune->setInterval(250);
    connect(tmTune, &QTimer::timeout, this, [this] { TuneTick(); });

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 1);
    root->setSpacing(2);
    // The frequency strip.
    auto* strip = new QGridLayout;
    strip->setSpacing(2);
    strip->addWidget(bbCopyA2B, 0, 0);
    strip->addWidget(bbFreq, 0, 1);
    strip->addWidget(ebFreq, 0, 2);
    strip->addWidget(rb10Hz, 0, 3);
    strip->addWidget(bnBandUp, 0, 4);
    strip->addWidget(bbRitOn, 0, 5);
    strip->addWidget(bbRitOff, 0, 5);
    strip->addWidget(pnMinimizeSmall, 0, 7, Qt::AlignRight | Qt::AlignTop);
    strip->addWidget(bbExchAB, 1, 0);
    strip->addWidget(bbFreqB, 1, 1);
    strip->addWidget(ebFreqB, 1, 2);
    strip->addWidget(rb100Hz, 1, 3);
    strip->addWidget(bnBandDown, 1, 4);
    strip->addWidget(ebRIT, 1, 5, 1, 2);
    strip->addWidget(rbOneKHz, 2, 3);
    strip->addWidget(bnCLR, 2, 5);
    strip->setColumnStretch(2, 3);
    root->addLayout(strip);
    // The slider with its end buttons and Release.
    auto* ends = new QHBoxLayout;
    ends->addWidget(bbSliderMin);
    ends->addStretch();
    ends->addWidget(bnRelease);
    ends->addStretch();
    ends->addWidget(bbSliderMax);
    root->addLayout(ends);
    root->addWidget(tbAdjust);
    // Two rows of buttons and boxes.
    auto* rows = new QGridLayout;
    rows->setSpacing(2);
    rows->addWidget(bnAFG, 0, 0);
    rows->addWidget(ebAFG, 0, 1);
    rows->addWidget(bnRFG, 0, 2);
    rows->addWidget(ebRFG, 0, 3);
    rows->addWidget(bnXfil, 0, 4);
    rows->addWidget(bnSpeed, 0, 5);
    rows->addWidget(ebSpeed, 0, 6);
    rows->addWidget(bbPreOn, 1, 0);
    rows->addWidget(bbPreOff, 1, 0);
    rows->addWidget(bbAttOn, 1, 1);
    rows->addWidget(bbAttOff, 1, 1);
    rows->addWidget(bbNBOn, 1, 2);
    rows->addWidget(bbNBOff, 1, 2);
    rows->addWidget(bbNROn, 1, 3);
    rows->addWidget(bbNROff, 1, 3);
    rows->addWidget(bbAGC_Off, 1, 4);
    rows->addWidget(bbAGC_Slow, 1, 4);
    rows->addWidget(bbAGC_Fast, 1, 4);
    auto* messages = new QHBoxLayout;
    for (QPushButton* m : {bnM1, bnM2, bnM3, bnM4}) messages->addWidget(m);
    rows->addLayout(messages, 1, 5, 1, 2);
    root->addLayout(rows);
    // The bottom strip.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bnSWR);
    bottom->addWidget(Label1);
    bottom->addWidget(ebFilterBW);
    bottom->addWidget(ebClock);
    bottom->addWidget(rbNormClock);
    bottom->addWidget(rbSessionClock);
    bottom->addWidget(bnFull);
    root->addLayout(bottom);
    root->addWidget(sbarKeys);
    root->addWidget(sbarKeys2);

    auto tap = [this](QPushButton* button, const char* code) {
        connect(button, &QPushButton::clicked, this, [this, code] { radio_.SendSwitch(false, code); });
    };
    tap(bbCopyA2B, "13");
    tap(bnBandUp, "10");
    tap(bnBandDown, "09");
    tap(bnM1, "21");
    tap(bnM2, "31");
    tap(bnM3, "35");
    tap(bnM4, "39");
    connect(bbExchAB, &QPushButton::clicked, this, [this] {
        radio_.SendSwitch(false, "11");
        const int lock = radio_.LockState.load();
        if (lock == 1 || lock == 2) radio_.LockState = 3 - lock;
    });
    Flip(bbPreOn, bbPreOff, false, "24", &TElecraftRadio::TogglePreamp, &TElecraftRadio::Preamp);
    Flip(bbAttOn, bbAttOff, true, "24", &TElecraftRadio::ToggleAttenuator, &TElecraftRadio::Attenuator);
    for (QPushButton* nb : {bbNBOn, bbNBOff}) connect(nb, &QPushButton::clicked, this, [this] { ToggleNB(); });
    for (QPushButton* nr : {bbNROn, bbNROff}) connect(nr, &QPushButton::clicked, this, [this] { ToggleNR(); });
    for (QPushButton* agc : {bbAGC_Off, bbAGC_Slow, bbAGC_Fast})
        connect(agc, &QPushButton::clicked, this, [this] { radio_.AdvanceAgc(); });
    connect(bnCLR, &QPushButton::clicked, this, [this] { ClearRit(); });
    connect(bnSWR, &QPushButton::clicked, this, [this] { StartSwrCheck(); });
    connect(bnAFG, &QPushButton::clicked, this, [this] { Select(SliderTarget::AFGain); });
    connect(bnRFG, &QPushButton::clicked, this, [this] { Select(SliderTarget::RFGain); });
    connect(bnXfil, &QPushButton::clicked, this, [this] { Select(SliderTarget::Filter); });
    for (QPushButton* selector : {bnAFG, bnRFG})
        connect(selector, &QPushButton::pressed, this, [this] { slider_.Release(); });
    connect(ebAFG, &QLineEdit::textEdited, this,
            [this](const QString& text) { slider_.BoxTyped(SliderBox::AFGain, text.toStdString()); });
    connect(ebRFG, &QLineEdit::textEdited, this,
            [this](const QString& text) { slider_.BoxTyped(SliderBox::RFGain, text.toStdString()); });
    connect(ebFilterBW, &QLineEdit::textEdited, this,
            [this](const QString& text) { slider_.BoxTyped(SliderBox::Bandwidth, text.toStdString()); });
    connect(bnFull, &QPushButton::clicked, this, [this] {
        radio_.RequestFullPanel();
        radio_.SmallMoreShown = false;
        close();
    });
    pnMinimizeSmall->installEventFilter(this);
}

void TfmSmallMoreK3::Flip(QPushButton* on, QPushButton* off, bool hold, const char* code,
                          void (TElecraftRadio::*toggle)(), std::atomic<bool> TElecraftRadio::*state) {
    for (QPushButton* glyph : {on, off})
        connect(glyph, &QPushButton::clicked, this, [this, on, off, hold, code, toggle, state] {
            radio_.SendSwitch(hold, code);
            // Through std::invoke, not (radio_.*toggle)(): GCC 12 with -fsanitize=vptr loads the captured
            // this only on the virtual-function branch of that call and reads it unset on the other.
            std::invoke(toggle, radio_);
            ShowGlyph(on, off, std::invoke(state, radio_).load());
        });
}

void TfmSmallMoreK3::ShowGlyph(QPushButton* on, QPushButton* off, bool isOn) {
    Control(on)->SetVisible(isOn);
    Control(off)->SetVisible(!isOn);
}

TPanelControl* TfmSmallMoreK3::SwrButton() { return Control(bnSWR); }

bool TfmSmallMoreK3::SwrCheckRunning() const { return radio_.SwrCheckActive; }

void TfmSmallMoreK3::ShowGlyphsFromRadio() {
    ShowGlyph(bbPreOn, bbPreOff, radio_.Preamp.load());
    ShowGlyph(bbAttOn, bbAttOff, radio_.Attenuator.load());
    ShowGlyph(bbNBOn, bbNBOff, radio_.NoiseBlankerOn.load());
    ShowGlyph(bbNROn, bbNROff, radio_.NoiseReductionOn.load());
    const bool agcOn = radio_.AgcOn.load(), fast = radio_.AgcFast.load();
    Control(bbAGC_Off)->SetVisible(!agcOn);
    Control(bbAGC_Fast)->SetVisible(agcOn && fast);
    Control(bbAGC_Slow)->SetVisible(agcOn && !fast);
    ShowGlyph(bbRitOn, bbRitOff, radio_.RitOn.load());
}

void TfmSmallMoreK3::FormActivate() {
    // The compact settings and the panel's place, as the radio keeps them.
    radio_.ReadSmallRestartFile();
    if (radio_.SmallMoreBounds.Top >= 0)
        setGeometry(radio_.SmallMoreBounds.Left, radio_.SmallMoreBounds.Top, designWidth_, designHeight_);
    if (ModuleDir.empty()) ModuleDir = property("ModuleDir").toString().toStdString();
    QPixmap iconPicture;
    if (ModuleDir.empty() ||
        !iconPicture.load(QString::fromStdString(FindFileCaseInsensitive(PathJoin(ModuleDir, "K3_RedOnBlack.ico")))))
        setWindowIcon(BuiltInIcon());
    else
        setWindowIcon(QIcon(iconPicture));
    slider_.ClearEndCaptions();
    for (SliderBox box : {SliderBox::RFGain, SliderBox::Rit, SliderBox::AFGain, SliderBox::VfoA, SliderBox::VfoB,
                          SliderBox::Bandwidth})
        PaintBox(box, PanelWhite);
    SetBoxText(ebFilterBW, BandwidthText());
    SetBoxText(ebSpeed, std::to_string(radio_.KeyerSpeed.load()));
    SetBoxText(ebAFG, std::to_string(radio_.AfGainRaw.load()));
    SetBoxText(ebRFG, std::to_string(radio_.RfGainRaw.load()));
    SetBoxText(ebFreq, FrequencyText());
    SetBoxText(ebFreqB, SecondVfoBText());
    SetBoxText(ebRIT, std::to_string(radio_.RitOffset.load()));
    ShowGlyphsFromRadio();
    FocusSlider();
}

void TfmSmallMoreK3::Closing() {
    if (closing_) return;
    closing_ = true;
    radio_.SetSmallPanelPosition(geometry().left(), geometry().top());
    radio_.WriteSmallRestartFile();
    radio_.SmallMoreShown = false;
    radio_.ForgetSmallPanelControls();
    closing_ = false;
}

void TfmSmallMoreK3::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) Closing();
    TSliderPanelForm::hideEvent(event);
}

void TfmSmallMoreK3::mousePressEvent(QMouseEvent* event) {
    if (Drag.Press(this, event)) {
        event->accept();
        return;
    }
    TSliderPanelForm::mousePressEvent(event);
}

bool TfmSmallMoreK3::eventFilter(QObject* watched, QEvent* event) {
    // The red tab asks the tick to minimise the panel.
    if (watched == pnMinimizeSmall && event->type() == QEvent::MouseButtonRelease) {
        radio_.RequestMinimiseSmallPanel();
        return true;
    }
    return TSliderPanelForm::eventFilter(watched, event);
}

bool TfmSmallMoreK3::HandleKey(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape) return true;
    if (key < Qt::Key_F1 || key > Qt::Key_F12) return false;
    // Every key acts once, when it is let go; holding it does not repeat it.
    if (event->type() != QEvent::KeyRelease || event->isAutoRepeat()) return true;
    const Qt::KeyboardModifiers mods = event->modifiers();
    auto latched = [this](SliderKey k) {
        if (slider_.PressLatchedKey(k)) Select(TPanelSlider::KeyTarget(k));
    };
    switch (key) {
    case Qt::Key_F1: latched(SliderKey::F1); break;
    case Qt::Key_F2: latched(SliderKey::F2); break;
    case Qt::Key_F3: latched(SliderKey::F3); break;
    case Qt::Key_F4: latched(SliderKey::F4); break;
    case Qt::Key_F5: latched(SliderKey::F5); break;
    case Qt::Key_F6: latched(SliderKey::F6); break;
    case Qt::Key_F7:
        if (mods & Qt::ShiftModifier) {
            if (!SwrCheckRunning()) StartSwrCheck();
        } else if (!(mods & (Qt::AltModifier | Qt::ControlModifier))) {
            CycleTuneStep();
        }
        break;
    case Qt::Key_F8: latched(SliderKey::F8); break;
    case Qt::Key_F9: ClearRit(); break;
    case Qt::Key_F10: ToggleNB(); break;
    case Qt::Key_F11: ToggleNR(); break;
    case Qt::Key_F12: radio_.AdvanceAgc(); break;
    default: break;
    }
    return true;
}

void TfmSmallMoreK3::ClearRit() {
    radio_.SendSwitch(false, "53");
    radio_.ClearRitFreq();
    radio_.RitOffset = 0;
    radio_.SetRitStatus(false);
    ShowGlyph(bbRitOn, bbRitOff, false);
}

void TfmSmallMoreK3::ToggleNB() {
    radio_.SendSwitch(false, "33");
    radio_.ToggleNoiseBlanker();
    ShowGlyph(bbNBOn, bbNBOff, radio_.NoiseBlankerOn.load());
}

void TfmSmallMoreK3::ToggleNR() {
    radio_.SendSwitch(false, "34");
    radio_.ToggleNoiseReduction();
    ShowGlyph(bbNROn, bbNROff, radio_.NoiseReductionOn.load());
}

void TfmSmallMoreK3::StartSwrCheck() {
    radio_.ClockShown = false;
    Control(bnSWR)->SetEnabled(false);
    radio_.StartSwrReading();
    tuneStart_ = UtcNow();
    tuneSpan_ = radio_.TuneTimeDays();
    tmTune->start();
}

void TfmSmallMoreK3::TuneTick() {
    if (!radio_.SwrCheckActive) return;
    if (UtcNow().Val - tuneStart_.Val < tuneSpan_) return;
    radio_.TurnOffSwrTuning();
    Control(bnSWR)->SetEnabled(true);
    tmTune->stop();
    radio_.ClockShown = true;
}

}  // namespace brantor

#include "devices/brantor/panels/MoreK3.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>

#include "devices/brantor/Brantor.h"
#include "devices/brantor/Elecraftradio.h"
#include "devices/brantor/panels/MoreK3Widgets.h"
#include "platform/ui/Look.h"

namespace brantor {

std::function<void(TElecraftRadio&, QWidget*)>& K3NumPadOpener() {
    static std::function<void(TElecraftRadio&, QWidget*)> opener;
    return opener;
}

// The exports' title-bar flag of the full panels (INITTITLEBARFLAG, SHOWTITLEBARS, HIDETITLEBARS).
bool MoreTitleBar() { return FullPanelTitleBar(); }
void SetMoreTitleBar(bool on) { FullPanelTitleBar() = on; }

TfmMoreK3::TfmMoreK3(TElecraftRadio& radio, QWidget* owner) : TForm(owner), radio_(radio) {
    setObjectName("fmMoreK3");
    setWindowTitle("Brantor Remote by Dervo");
    Qt::WindowFlags flags = Qt::Window | Qt::WindowMinimizeButtonHint;
    flags |= MoreTitleBar() ? (Qt::WindowTitleHint | Qt::CustomizeWindowHint) : Qt::FramelessWindowHint;
    setWindowFlags(flags);
    QFont f("MS Sans Serif");
    f.setPointSize(8);
    setFont(f);
    resize(917, 438);

    Clock = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    After = [this](int ms, std::function<void()> then) { QTimer::singleShot(ms, this, std::move(then)); };

    BuildFrontPanel();
    BuildDisplay();
    BuildOverlays();
    BuildValueBoxes();
    BuildMenu();
    BuildStrips();
    BindControls();

    auto timer = [this](int ms, void (TfmMoreK3::*tick)()) {
        auto* t = new QTimer(this);
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, [this, tick] { (this->*tick)(); });
        t->start();
        return t;
    };
    tmTestMode = timer(500, &TfmMoreK3::TestModeTimer);
    tmTune = timer(250, &TfmMoreK3::TuneTimer);
    tmUpDownRelease = timer(500, &TfmMoreK3::UpDownReleaseTimer);
    tmKeyboard = timer(250, &TfmMoreK3::TypeAheadTimer);

    // Panel-wide keys reach the panel through its own filter only: every child reports to it.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    pnFPanel->show();
}

TfmMoreK3::~TfmMoreK3() {
    // A panel made anew replaces this one without the close steps; the radio must not keep writing here.
    if (!closed_ && controls_.ebFreqA && radio_.K3Panel().ebFreqA == controls_.ebFreqA) radio_.ForgetPanelControls();
}

void TfmMoreK3::Send(const std::string& command, int pauseMs) { radio_.Command(command, pauseMs); }

void TfmMoreK3::Switch(bool hold, const char* code) { radio_.SendSwitch(hold, code); }

TPanelControl* TfmMoreK3::Control(QWidget* widget) {
    if (auto* box = dynamic_cast<TK3PaintBox*>(widget)) return box;
    qtControls_.push_back(std::make_unique<TQtPanelControl>(widget));
    return qtControls_.back().get();
}

TK3PaintBox* TfmMoreK3::Box(QWidget* parent, const char* name, const char* text, int px, QRect at, bool framed) {
    auto* box = new TK3PaintBox(parent, name, text, px, QPoint(framed ? 2 : 0, framed ? 2 : 0), framed);
    box->setGeometry(at);
    return box;
}

QLabel* TfmMoreK3::Caption(QWidget* parent, const char* name, const char* text, QRect at, const QString& style) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(at);
    label->setAlignment(Qt::AlignCenter);
    SetLook(label, style);
    return label;
}

void TfmMoreK3::BindControls() {
    TK3PanelControls& c = controls_;
    c.ebFreqA = Control(ebFreqA), c.ebFreqB = Control(ebFreqB), c.ebNotchHz = Control(ebNotchHz);
    c.ebRit = Control(ebRit), c.pnRitXit = Control(pnRitXit), c.pbSplit = pbSplit;
    c.imTXAIndicator = Control(imTXAIndicator), c.imTXBIndicator = Control(imTXBIndicator);
    c.imLockVfoA = Control(imLockVfoA), c.imLockVfoB = Control(imLockVfoB);
    c.pbLsb = pbLsb, c.pbUsb = pbUsb, c.pbCW = pbCW, c.pbData = pbData, c.pbRev = pbRev, c.pbAM = pbAM;
    c.pbFM = pbFM, c.pbText = pbText;
    c.pbSubDisp = pbSubDisp, c.pbXitDisp = pbXitDisp, c.pbRitDisp = pbRitDisp, c.shDeltaFreq = Control(shDeltaFreq);
    c.shTX = Control(shTX), c.pbAtuDisp = pbAtuDisp, c.pbNBicon = pbNBicon, c.pbANT1 = pbANT1, c.pbANT2 = pbANT2;
    c.pbPRE = pbPRE, c.pbATT = pbATT, c.pbRXicon = pbRXicon, c.pbNRicon = pbNRicon, c.pbTX = pbTX;
    c.imCWT = Control(imCWT), c.imNTCH = Control(imNTCH), c.imMANNOTCH = Control(imMANNOTCH);
    c.pbAgcOff = pbAgcOff, c.pbAgcFast = pbAgcFast, c.pbAgcSlow = pbAgcSlow, c.pbVox = pbVox, c.pbQsk = pbQsk;
    c.pbFreqB = pbFreqB, c.pbBandWidth = pbBandWidth;
    c.shRitGreen = Control(shRitGreen), c.shRitXitPlus = Control(shRitXitPlus);
    c.shRitXitMinus = Control(shRitXitMinus);
    c.ebAFGain = Control(ebAFGain), c.ebAFGainSub = Control(ebAFGainSub), c.ebRFGain = Control(ebRFGain);
    c.ebRFGainSub = Control(ebRFGainSub), c.ebKeySpeed = Control(ebKeySpeed), c.ebPower = Control(ebPower);
    c.ebMonitor = Control(ebMonitor), c.ebCmp = Control(ebCmp), c.ebTopMenu = Control(ebTopMenu);
    c.ebFreqAKnob = Control(ebFreqAKnob), c.ebFreqBKnob = Control(ebFreqBKnob), c.pnFreqStep = Control(pnFreqStep);
    c.pbDualPB = pbDualPB, c.pbSMValue = pbSMValue, c.pbMainSMValue = pbMainSMValue;
    c.ebMicGain = Control(ebMicGain), c.pnAntSwr = Control(pnAntSwr), c.pnSmall = Control(pnSmall);
    c.sgLog = Control(sgLog), c.pnBSet = Control(pnBSet), c.pbLinkVfos = pbLinkVfos, c.pnDelay = Control(pnDelay);
    c.pbDelay = pbDelay;
}

// ---- life cycle ----

void TfmMoreK3::FormActivate() {
    if (closed_) return;
    radio_.ReadRestartFile();
    Panel1->ClearHoverMarks();
    if (const int step = radio_.TuningStep.load(); step == 1 || step == 10 || step == 100 || step == 1000)
        SelectStep(step);
    Send("FR;", 100);
    pbTX->show();
    for (TK3PaintBox* box : {pbSplit, pbVfoA, pbVfoB, pbTX, pbLsb, pbUsb, pbCW, pbData, pbRev, pbAM, pbFM, pbText,
                             pbSubDisp, pbXitDisp, pbRitDisp, pbAtuDisp})
        box->Repaint();
    imLockVfoA->setVisible(radio_.VfoALocked());
    imLockVfoB->setVisible(radio_.VfoBLocked());
    const bool sub = radio_.OptionsText.substr(0, 21).find('S') != std::string::npos;
    for (QWidget* w : {static_cast<QWidget*>(ebAFGainSub), static_cast<QWidget*>(ebRFGainSub),
                       static_cast<QWidget*>(PercentLabels[1]), static_cast<QWidget*>(PercentLabels[3])})
        w->setVisible(sub);
    ebAFGain->setText(QString::number(radio_.AfGainRaw.load()));
    tmTestMode->start();
    tmTune->start();
    pbLinkVfos->setGeometry(pbVfoA->x() - 5, pbVfoA->y() + pbVfoA->height() / 2, 4, 40);
    radio_.SetTuningStep(std::min(radio_.StepCeiling.load(), 10));
    radio_.SetStepCeiling(Knob.KnobBound);
}

void TfmMoreK3::reject() {}  // Escape and the close keys leave the panel open

void TfmMoreK3::closeEvent(QCloseEvent* event) {
    // Refused: the panel stays until the display manager frees it. Asked by the driver itself (the way
    // to the compact panel, as the "Small" strip promises) it steps aside; the window system's close
    // keys leave it where it is.
    event->ignore();
    if (!event->spontaneous()) hide();
}

void TfmMoreK3::ClosePanel() {
    if (closed_) return;
    closed_ = true;
    const QRect g = geometry();
    radio_.MoreBounds = {g.left(), g.top(), g.right() + 1, g.bottom() + 1};
    radio_.WriteRestartFile();
    for (QTimer* t : {tmTune, tmTestMode, tmUpDownRelease, tmKeyboard})
        if (t) t->stop();
    radio_.MoreShown = false;
    radio_.MenuViewOn = false;
    radio_.ForgetPanelControls();
    if (radio_.FocusVfoDisplay) radio_.FocusVfoDisplay = nullptr;
    if (radio_.FocusPagingKnob) radio_.FocusPagingKnob = nullptr;
    controls_ = TK3PanelControls{};
}

// ---- keys ----

bool TfmMoreK3::CharacterKeyEndsMessage(QKeyEvent* event) {
    const QString text = event->text();
    const bool character = !text.isEmpty() && text[0].isPrint();
    if (!character && event->key() != Qt::Key_Escape) return false;
    // A key typed anywhere on the panel ends a running CW message.
    radio_.StopMessage();
    return false;
}

void TfmMoreK3::keyReleaseEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_A) return ebFreqAKnob->setFocus();
        if (event->key() == Qt::Key_B) return ebFreqBKnob->setFocus();
    }
    TForm::keyReleaseEvent(event);
}

bool TfmMoreK3::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        CharacterKeyEndsMessage(key);
        if (watched == ebKeyboard && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) return true;
        if (watched == ebTypeAhead) return TypeAheadKeyPress(key);
        for (int i = 0; i < k3panel::ValueBoxCount; ++i)
            if (watched == ValueBoxes[i]) return ValueBoxKeyDown(i, key->key());
        if (watched == ebRit) return RitKeyDown(key->key());
        if (watched == ebFreqAKnob) return KnobKeyDown(false, key->key());
        if (watched == ebFreqBKnob) return KnobKeyDown(true, key->key());
        if (watched == ebFreqA) return FreqEntryKeyDown(key->key());
        if (watched == ebNotchHz && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Send(key->key() == Qt::Key_Up ? "UPB2;" : "DNB2;");
            return true;
        }
    } else if (type == QEvent::KeyRelease) {
        // (The keyboard strip's boxes act on releases of their own.)
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == ebKeyboard && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) return true;
        if (watched == ebKeyboard) return SentTextKeyRelease(key);
        if (watched == ebTypeAhead) return TypeAheadKeyRelease(key);
        if (watched == ebTypeAheadEdit) return TypeAheadEditKeyRelease(key);
        for (int i = 0; i < k3panel::ValueBoxCount; ++i)
            if (watched == ValueBoxes[i]) ValueBoxKeyUp(i);
        if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_A || key->key() == Qt::Key_B)) {
            (key->key() == Qt::Key_A ? ebFreqAKnob : ebFreqBKnob)->setFocus();
            return true;
        }
    } else if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const bool in = type == QEvent::FocusIn;
        for (int i = 0; i < k3panel::ValueBoxCount; ++i)
            if (watched == ValueBoxes[i]) {
                ValueOutlines[i]->setVisible(in);
                if (in && ValueBoxes[i] == ebMonitor) {
                    Switch(true, "56");
                    shMonitor->show();
                }
                if (in && ValueBoxes[i] == ebCmp) Switch(false, "56");
            }
        if (watched == ebFreqAKnob || watched == ebFreqBKnob) {
            const bool b = watched == ebFreqBKnob;
            in ? KnobFocusIn(b) : KnobFocusOut(b);
        }
        if (watched == ebRit) pbRitOutline->setVisible(in);
        if (watched == ebNotchHz) pbFreqBKnobOutline->setVisible(in);
        if (watched == pnFreqStep) {
            SetLook(pnFreqStep, in ? "background: lime;" : "background: gray;");
            pbFreqIncrOutline->setVisible(in);
        }
    } else if (type == QEvent::MouseButtonPress) {
        if (watched == shMeters) MetersPress();
        else if (watched == shMonitor) {
            Switch(true, "56");
            shMonitor->hide();
        } else if (watched == pbDelay) Switch(true, "57");
    } else if (type == QEvent::MouseButtonRelease) {
        if (watched == pnMore) InfoClick();
        else if (watched == pnAntSwr && pnAntSwr->isEnabled()) AntSwrClick();
        else if (watched == pnSmall) SmallClick();
        else if (watched == pnMinimize) MinimizeClick();
        else if (watched == pnDelay) DelayClick();
        else if (watched == pnTabs) ConfigClick();
    }
    // Wheel events and everything else go on to their receivers.
    return TForm::eventFilter(watched, event);
}

}  // namespace brantor

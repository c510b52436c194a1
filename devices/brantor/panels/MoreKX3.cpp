#include "devices/brantor/panels/MoreKX3.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

#include "devices/brantor/Brantorutil.h"
#include "devices/brantor/Elecraftradio.h"
#include "devices/brantor/panels/DisplayManager.h"
#include "platform/ui/Messages.h"

namespace brantor {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus);
    if (hint) button->setToolTip(hint);
    return button;
}

QLineEdit* Edit(QWidget* parent, const char* name, const char* text = "") {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

QComboBox* List(QWidget* parent, const char* name, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    return list;
}

std::string NotANumber(const QString& text) {
    return (QString("'") + text + QString("' is not a valid integer value")).toStdString();
}

// A whole number as the toolkit reads one, or the toolkit's conversion message.
bool WholeNumber(QLineEdit* box, int64_t& value) {
    bool ok = false;
    value = box->text().trimmed().toLongLong(&ok);
    if (!ok) ShowMessage(NotANumber(box->text()));
    return ok;
}

}  // namespace

TfmMoreKX3::TfmMoreKX3(TElecraftRadio& radio, QWidget* owner) : TForm(owner), radio_(radio) {
    setObjectName("fmMoreKX3");
    setWindowTitle("KX3 Control Panel");
    resize(546, 349);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(8);
    setFont(bold);

    auto* layout = new QVBoxLayout(this);
    // Top strip: the VFOs, the slider steps and the band keys.
    auto* pnFreq = new QFrame(this);
    pnFreq->setObjectName("pnFreq");
    pnFreq->setFrameShape(QFrame::Panel);
    pnFreq->setFrameShadow(QFrame::Sunken);
    auto* top = new QGridLayout(pnFreq);
    bbCopyA2B = Button(pnFreq, "bbCopyA2B", "A\u2192B", "Copy VFO A to VFO B");
    bbExchAB = Button(pnFreq, "bbExchAB", "A\u2194B", "Exchange VFO A and VFO B");
    bbFreq = Button(pnFreq, "bbFreq", "A", "Click to adjust VFO A");
    bbFreqB = Button(pnFreq, "bbFreqB", "B", "Click to adjust VFO B");
    ebFreq = Edit(pnFreq, "ebFreq");
    QFont large = bold;
    large.setPointSize(14);
    ebFreq->setFont(large);
    ebFreq->setReadOnly(true);
    ebFreqB = Edit(pnFreq, "ebFreqB");
    ebFreqB->setReadOnly(true);
    rb10Hz = new QRadioButton("10 Hz", pnFreq);
    rb10Hz->setObjectName("rb10Hz");
    rb100Hz = new QRadioButton("100Hz", pnFreq);
    rb100Hz->setObjectName("rb100Hz");
    rbOneKHz = new QRadioButton("1KHz", pnFreq);
    rbOneKHz->setObjectName("rbOneKHz");
    rbOneKHz->setChecked(true);
    bnBandUp = Button(pnFreq, "bnBandUp", "BAND+", "Move up one band");
    bnBandDown = Button(pnFreq, "bnBandDown", "BAND-", "Move down one band");
    bnMode = Button(pnFreq, "bnMode", "MODE");
    bnAlt = Button(pnFreq, "bnAlt", "ALT");
    bnRate = Button(pnFreq, "bnRate", "RATE");
    bnKhz = Button(pnFreq, "bnKhz", "KHZ");
    bnRit = Button(pnFreq, "bnRit", "RIT");
    bnPf1 = Button(pnFreq, "bnPf1", "PF1");
    bnXit = Button(pnFreq, "bnXit", "XIT");
    bnPf2 = Button(pnFreq, "bnPf2", "PF2");
    top->addWidget(bbCopyA2B, 0, 0);
    top->addWidget(bbExchAB, 1, 0);
    top->addWidget(bbFreq, 0, 1);
    top->addWidget(ebFreq, 0, 2, 1, 3);
    top->addWidget(bbFreqB, 1, 1);
    top->addWidget(ebFreqB, 1, 2, 1, 3);
    top->addWidget(rb10Hz, 2, 2);
    top->addWidget(rb100Hz, 2, 3);
    top->addWidget(rbOneKHz, 2, 4);
    top->addWidget(bnBandUp, 0, 5);
    top->addWidget(bnBandDown, 1, 5);
    int column = 6;
    for (auto [upper, lower] : {std::pair{bnMode, bnAlt}, {bnRate, bnKhz}, {bnRit, bnPf1}, {bnXit, bnPf2}}) {
        top->addWidget(upper, 0, column);
        top->addWidget(lower, 1, column++);
    }
    layout->addWidget(pnFreq);

    // Body: the switch pairs, tap above and hold below.
    auto* body = new QGridLayout;
    bnAtu = Button(this, "bnAtu", "ATU");
    bnAnt = Button(this, "bnAnt", "ANT");
    bnXmit = Button(this, "bnXmit", "XMIT");
    bnTune = Button(this, "bnTune", "TUNE");
    bnPre = Button(this, "bnPre", "PRE");
    bnNr = Button(this, "bnNr", "NR");
    bnAttn = Button(this, "bnAttn", "ATTN");
    bnNb = Button(this, "bnNb", "NB");
    bnApf = Button(this, "bnApf", "APF");
    bnNtch = Button(this, "bnNtch", "NTCH");
    bnSpot = Button(this, "bnSpot", "SPOT");
    bnCwt = Button(this, "bnCwt", "CWT");
    bnCmp = Button(this, "bnCmp", "CMP");
    bnPitch = Button(this, "bnPitch", "PITCH");
    bnDly = Button(this, "bnDly", "DLY");
    bnVox = Button(this, "bnVox", "VOX");
    column = 0;
    for (auto [upper, lower] : {std::pair{bnAtu, bnAnt}, {bnXmit, bnTune}, {bnPre, bnNr}, {bnAttn, bnNb},
                                {bnApf, bnNtch}, {bnSpot, bnCwt}, {bnCmp, bnPitch}, {bnDly, bnVox}}) {
        body->addWidget(upper, 0, column);
        body->addWidget(lower, 1, column++);
    }
    layout->addLayout(body);

    // Frequency entry: seven digit lists keyed in order.
    auto* entry = new QHBoxLayout;
    bnFreqEnt = Button(this, "bnFreqEnt", "F-ENT");
    entry->addWidget(bnFreqEnt);
    const QStringList digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int i = 0; i < 7; ++i) {
        cbKB[i] = List(this, ("cbKB" + std::to_string(i)).c_str(), i == 0 ? digits : QStringList{"."} + digits);
        cbKB[i]->setCurrentIndex(-1);
        entry->addWidget(cbKB[i]);
    }
    entry->addStretch();
    layout->addLayout(entry);

    // Scan set-up.
    auto* scan = new QHBoxLayout;
    bnScan = Button(this, "bnScan", "SCAN");
    ebScanStart = Edit(this, "ebScanStart");
    ebScanEnd = Edit(this, "ebScanEnd");
    cbScanMode = List(this, "cbScanMode", {"CW", "AM", "FM", "USB", "LSB"});
    cbScanRate = List(this, "cbScanRate", {"10", "100", "1000"});
    QStringList memories;
    for (int i = 0; i <= 10; ++i) memories << QString("%1").arg(i, 2, 10, QChar('0'));
    cbScanMemory = List(this, "cbScanMemory", memories);
    for (QWidget* w : std::initializer_list<QWidget*>{bnScan, ebScanStart, ebScanEnd, cbScanMode, cbScanRate, cbScanMemory})
        scan->addWidget(w);
    layout->addLayout(scan);

    // The slider set.
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName("GroupBox1");
    auto* group = new QGridLayout(GroupBox1);
    tbAdjust = new QSlider(Qt::Horizontal, GroupBox1);
    tbAdjust->setObjectName("tbAdjust");
    tbAdjust->setTickPosition(QSlider::TicksBelow);
    tbAdjust->setPageStep(5);
    tbAdjust->setSingleStep(1);
    bbSliderMin = Button(GroupBox1, "bbSliderMin", "");
    bbSliderMax = Button(GroupBox1, "bbSliderMax", "");
    bnRelease = Button(GroupBox1, "bnRelease", "Release");
    bnLock = Button(GroupBox1, "bnLock", "Lck");
    bnSpeed = Button(GroupBox1, "bnSpeed", "SPD");
    ebSpeed = Edit(GroupBox1, "ebSpeed");
    bnXfil = Button(GroupBox1, "bnXfil", "XFIL");
    ebFilterBW = Edit(GroupBox1, "ebFilterBW", "1500");
    bbRitOn = Button(GroupBox1, "bbRitOn", "RIT On");
    bbRitOff = Button(GroupBox1, "bbRitOff", "RIT Off");
    ebRIT = Edit(GroupBox1, "ebRIT");
    bnCLR = Button(GroupBox1, "bnCLR", "CLR");
    group->addWidget(bbSliderMin, 0, 0);
    group->addWidget(tbAdjust, 0, 1, 1, 6);
    group->addWidget(bbSliderMax, 0, 7);
    int at = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{bnRelease, bnLock, bnSpeed, ebSpeed, bnXfil, ebFilterBW, bbRitOn,
                                                      bbRitOff, ebRIT, bnCLR})
        group->addWidget(w, 1, at++);
    GroupBox1->setVisible(false);
    layout->addWidget(GroupBox1);

    // The switches.
    const auto tap = [this](QPushButton* button, const char* code) {
        QObject::connect(button, &QPushButton::clicked, this, [this, code] { Tap(code); });
    };
    const auto hold = [this](QPushButton* button, const char* code) {
        QObject::connect(button, &QPushButton::clicked, this, [this, code] { Hold(code); });
    };
    tap(bbCopyA2B, "25");
    tap(bbExchAB, "24");
    tap(bnBandUp, "08");
    tap(bnBandDown, "41");
    for (auto [upper, lower, code] :
         {std::tuple{bnAtu, bnAnt, "44"}, {bnXmit, bnTune, "16"}, {bnPre, bnNr, "19"}, {bnAttn, bnNb, "27"},
          {bnApf, bnNtch, "20"}, {bnSpot, bnCwt, "28"}, {bnCmp, bnPitch, "21"}, {bnDly, bnVox, "29"},
          {bnMode, bnAlt, "14"}, {bnRate, bnKhz, "12"}, {bnRit, bnPf1, "18"}, {bnXit, bnPf2, "26"}}) {
        tap(upper, code);
        hold(lower, code);
    }
    QObject::connect(bnFreqEnt, &QPushButton::clicked, this, [this] { bnFreqEntClick(); });
    QObject::connect(bnScan, &QPushButton::clicked, this, [this] { bnScanClick(); });
    QObject::connect(bbFreq, &QPushButton::clicked, this, [this] { bbFreqClick(); });
    QObject::connect(bbFreqB, &QPushButton::clicked, this, [this] { bbFreqBClick(); });
    QObject::connect(tbAdjust, &QSlider::valueChanged, this, [this](int position) { tbAdjustChange(position); });
    // A drag tunes once, where it is let go.
    QObject::connect(tbAdjust, &QSlider::sliderReleased, this, [this] { tbAdjustChange(tbAdjust->value()); });
    for (auto [button, step] : {std::pair{rb10Hz, 10}, {rb100Hz, 100}, {rbOneKHz, 1000}})
        QObject::connect(button, &QRadioButton::toggled, this, [this, step](bool on) {
            if (on) StepChosen(step);
        });
}

TfmMoreKX3::~TfmMoreKX3() = default;

TKX3PanelControls TfmMoreKX3::PanelControls() {
    QWidget* const widgets[24] = {ebFreq,  ebFreqB,   rb10Hz,  rb100Hz,     rbOneKHz,  bbFreq,      bbFreqB,  bbCopyA2B,
                                  bbExchAB, bnBandUp, bnBandDown, ebRIT,    bnCLR,     bbRitOn,     bbRitOff, bnLock,
                                  bbSliderMin, bnRelease, bbSliderMax, tbAdjust, ebFilterBW, bnSpeed, ebSpeed, bnXfil};
    for (size_t i = 0; i < controls_.size(); ++i) controls_[i].Attach(widgets[i]);
    TKX3PanelControls c;
    TPanelControl** fields[24] = {&c.ebFreq,    &c.ebFreqB,    &c.rb10Hz,   &c.rb100Hz,  &c.rbOneKHz,   &c.bbFreq,
                                  &c.bbFreqB,   &c.bbCopyA2B,  &c.bbExchAB, &c.bnBandUp, &c.bnBandDown, &c.ebRIT,
                                  &c.bnCLR,     &c.bbRitOn,    &c.bbRitOff, &c.bnLock,   &c.bbSliderMin, &c.bnRelease,
                                  &c.bbSliderMax, &c.tbAdjust, &c.ebFilterBW, &c.bnSpeed, &c.ebSpeed,   &c.bnXfil};
    for (size_t i = 0; i < controls_.size(); ++i) *fields[i] = &controls_[i];
    return c;
}

void TfmMoreKX3::Switch(bool hold, const char* code) { radio_.SendSwitch(hold, code); }

void TfmMoreKX3::RefreshVfoBoxes() {
    for (auto [box, tag, hz] : {std::tuple{ebFreq, VfoATag, radio_.VfoA.load()}, {ebFreqB, VfoBTag, radio_.VfoB.load()}}) {
        if (SliderTarget == tag || box->hasFocus()) continue;
        const QString text = QString::fromStdString(FormatFrequencyHz(hz));
        if (box->text() != text) box->setText(text);
    }
}

TBandSegment TfmMoreKX3::BandOf(bool vfoB) const {
    const int vfo = vfoB ? 1 : 0;
    TBandSegment band;
    band.LowKhz = radio_.BandLowEdgeKhz(vfo);
    band.HighKhz = radio_.BandHighEdgeKhz(vfo);
    band.SpanKhz = radio_.BandSpanKhz(vfo);
    return band;
}

void TfmMoreKX3::PutVfoOnSlider(bool vfoB) {
    // A locked VFO is painted red by the radio.
    if (controls_[vfoB ? 1 : 0].Colour() == PanelRed) return;
    slider_.SetTuneStep(rb100Hz->isChecked() ? 100 : rb10Hz->isChecked() ? 10 : 1000);
    for (int plain : {11, 20}) controls_[plain].SetColour(PanelWhite);  // ebRIT, ebFilterBW
    slider_.SelectVfo(vfoB ? brantor::SliderTarget::VfoB : brantor::SliderTarget::VfoA, BandOf(vfoB),
                      vfoB ? radio_.VfoB.load() : radio_.VfoA.load());
    TuneStep = slider_.TuneStep();
    SliderTarget = vfoB ? VfoBTag : VfoATag;
}

// A step button re-ranges the slider while a VFO is on it; it sends nothing.
void TfmMoreKX3::StepChosen(int stepHz) {
    const bool vfoB = slider_.Target() == brantor::SliderTarget::VfoB;
    slider_.StepChanged(stepHz, BandOf(vfoB), vfoB ? radio_.VfoB.load() : radio_.VfoA.load());
    TuneStep = slider_.TuneStep();
}

void TfmMoreKX3::WriteBox(SliderBox box, const std::string& text) {
    if (box == SliderBox::VfoA) ebFreq->setText(QString::fromStdString(text));
    else if (box == SliderBox::VfoB) ebFreqB->setText(QString::fromStdString(text));
}

void TfmMoreKX3::PaintBox(SliderBox box, TPanelColour colour) {
    if (box == SliderBox::VfoA) controls_[0].SetColour(colour);
    else if (box == SliderBox::VfoB) controls_[1].SetColour(colour);
    else if (box == SliderBox::Rit) controls_[11].SetColour(colour);
    else if (box == SliderBox::Bandwidth) controls_[20].SetColour(colour);
}

void TfmMoreKX3::SliderChanged() {
    const QSignalBlocker quiet(tbAdjust);
    tbAdjust->setRange(slider_.Min(), slider_.Max());
    tbAdjust->setPageStep(slider_.PageSize());
    tbAdjust->setSingleStep(slider_.LineSize());
    tbAdjust->setValue(slider_.Position());
    bbSliderMin->setText(QString::fromStdString(slider_.MinCaption()));
    bbSliderMax->setText(QString::fromStdString(slider_.MaxCaption()));
    bnRelease->setText(QString::fromStdString(slider_.ReleaseCaption()));
}

void TfmMoreKX3::FocusSlider() {
    GroupBox1->setVisible(true);
    tbAdjust->setFocus(Qt::OtherFocusReason);
}

void TfmMoreKX3::ShowMessage(const std::string& text) { ::ShowMessage(text); }

void TfmMoreKX3::tbAdjustChange(int position) {
    if (SliderTarget != VfoATag && SliderTarget != VfoBTag) return;
    slider_.Move(position);
    // The VFO on the slider moves with it, where the slider comes to rest after a drag: a box that
    // showed a frequency the radio is not on would mislead.
    if (tbAdjust->isSliderDown()) return;
    const bool vfoB = SliderTarget == VfoBTag;
    const auto hz = FrequencyTextToHz((vfoB ? ebFreqB : ebFreq)->text().toStdString());
    if (!hz || !TElecraftRadio::FrequencyInRange(*hz)) return;
    if (vfoB) radio_.SetOtherVfoFrequency(static_cast<int32_t>(*hz));
    else radio_.SetActiveVfoFrequency(static_cast<int32_t>(*hz));
}

void TfmMoreKX3::bnFreqEntClick() {
    Tap("10");
    for (QComboBox* digit : cbKB) radio_.SendKeypadKey(digit->currentText().toStdString());
    QTimer::singleShot(500, this, [this] { Tap("11"); });
}

void TfmMoreKX3::bnScanClick() {
    int64_t start = 0, end = 0, memory = 0;
    if (!WholeNumber(ebScanStart, start)) return;
    radio_.SetActiveVfoFrequency(static_cast<int32_t>(std::clamp<int64_t>(start, -1, INT32_MAX)));
    if (!WholeNumber(ebScanEnd, end)) return;
    radio_.SetOtherVfoFrequency(static_cast<int32_t>(std::clamp<int64_t>(end, -1, INT32_MAX)));
    radio_.SetMode(TElecraftRadio::ModeFromText(cbScanMode->currentText().toStdString()));
    bool ok = false;
    memory = cbScanMemory->currentText().toInt(&ok);
    if (!ok) {
        ShowMessage(NotANumber(cbScanMemory->currentText()));
        return;
    }
    radio_.RecallMemoryChannel(static_cast<int>(memory));
    Hold("10");
}

void TfmMoreKX3::done(int result) {
    if (isVisible() && !Closed) {
        const QRect frame = geometry();
        radio_.MoreBounds = {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
        radio_.WriteRestartFile();
        radio_.MoreShown = false;
        ForgetPanelReferences(radio_);
        Closed = true;
    }
    TForm::done(result);
}

}  // namespace brantor

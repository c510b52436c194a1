#include "devices/brantor/panels/MoreK2.h"

#include <QHideEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <functional>

#include "devices/brantor/Brantor.h"
#include "devices/brantor/Brantorutil.h"
#include "devices/brantor/Elecraftradio.h"

namespace brantor {

TfmMoreK2::TfmMoreK2(TElecraftRadio& radio, QWidget* owner) : TSliderPanelForm(radio, SliderPanel::K2, owner) {
    setObjectName("fmMoreK2");
    setWindowTitle("K2 More Controls");
    Build();
    setFixedSize(343, 229);
    slider_.Reset();
    WatchChildren();
}

TfmMoreK2::~TfmMoreK2() = default;

// The K2's switch command: "SW" and the two-digit switch number.
void TfmMoreK2::SendK2Switch(const char* code) { radio_.Command(std::string("SW") + code + ";", 0); }

void TfmMoreK2::Build() {
    BuildSharedControls();
    ebFreq->setFocusPolicy(Qt::ClickFocus);
    ebFreqB->setFocusPolicy(Qt::ClickFocus);
    ebFilterBW->setText("1500");
    bnLock = Button("bnLock", "Lck");
    QPushButton** keys[] = {&bnM1, &bnM2, &bnM3, &bnM4, &bnM5, &bnM6, &bnM7, &bnM8};
    for (int i = 0; i < 8; ++i) {
        const QString caption = QString("M%1").arg(i + 1);
        *keys[i] = Button(("bn" + caption).toUtf8().constData(), caption);
    }

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 1);
    root->setSpacing(2);
    auto* strip = new QGridLayout;
    strip->setSpacing(2);
    strip->addWidget(bbCopyA2B, 0, 0);
    strip->addWidget(bbFreq, 0, 1);
    strip->addWidget(ebFreq, 0, 2);
    strip->addWidget(rb10Hz, 0, 3);
    strip->addWidget(bnBandUp, 0, 4);
    strip->addWidget(bbRitOn, 0, 5);
    strip->addWidget(bbRitOff, 0, 5);
    strip->addWidget(bbExchAB, 1, 0);
    strip->addWidget(bbFreqB, 1, 1);
    strip->addWidget(ebFreqB, 1, 2);
    strip->addWidget(rb100Hz, 1, 3);
    strip->addWidget(bnLock, 1, 4);
    strip->addWidget(ebRIT, 1, 5);
    strip->addWidget(rbOneKHz, 2, 3);
    strip->addWidget(bnBandDown, 2, 4);
    strip->addWidget(bnCLR, 2, 5);
    strip->setColumnStretch(2, 3);
    root->addLayout(strip);
    auto* ends = new QHBoxLayout;
    ends->addWidget(bbSliderMin);
    ends->addStretch();
    ends->addWidget(bnRelease);
    ends->addStretch();
    ends->addWidget(bbSliderMax);
    root->addLayout(ends);
    root->addWidget(tbAdjust);
    auto* row = new QGridLayout;
    row->setSpacing(2);
    row->addWidget(bnSpeed, 0, 0);
    row->addWidget(ebSpeed, 0, 1);
    row->addWidget(bnXfil, 0, 2);
    row->addWidget(ebFilterBW, 0, 3);
    row->addWidget(bbPreOn, 0, 4);
    row->addWidget(bbPreOff, 0, 4);
    row->addWidget(bbAttOn, 0, 5);
    row->addWidget(bbAttOff, 0, 5);
    row->addWidget(bbNBOn, 0, 6);
    row->addWidget(bbNBOff, 0, 6);
    row->addWidget(bbAGC_Off, 0, 7);
    row->addWidget(bbAGC_Slow, 0, 7);
    row->addWidget(bbAGC_Fast, 0, 7);
    root->addLayout(row);
    auto* messages = new QHBoxLayout;
    messages->setSpacing(2);
    for (QPushButton** key : keys) messages->addWidget(*key);
    root->addLayout(messages);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ebClock);
    bottom->addWidget(rbNormClock);
    bottom->addWidget(rbSessionClock);
    bottom->addStretch();
    root->addLayout(bottom);

    auto tap = [this](QPushButton* button, const char* code) {
        connect(button, &QPushButton::clicked, this, [this, code] { SendK2Switch(code); });
    };
    tap(bbCopyA2B, "10");
    tap(bbExchAB, "09");
    tap(bnBandUp, "01");
    tap(bnBandDown, "03");
    tap(bnLock, "23");
    tap(bnXfil, "13");
    Flip(bbPreOn, bbPreOff, "11", &TElecraftRadio::TogglePreamp, &TElecraftRadio::Preamp);
    Flip(bbAttOn, bbAttOff, "11", &TElecraftRadio::ToggleAttenuator, &TElecraftRadio::Attenuator);
    Flip(bbNBOn, bbNBOff, "06", &TElecraftRadio::ToggleNoiseBlanker, &TElecraftRadio::NoiseBlankerOn);
    // All three AGC glyphs advance AGC; the glyphs follow at the next tick.
    for (QPushButton* agc : {bbAGC_Off, bbAGC_Slow, bbAGC_Fast})
        connect(agc, &QPushButton::clicked, this, [this] { radio_.AdvanceAgc(); });
    connect(bnCLR, &QPushButton::clicked, this, [this] {
        SendK2Switch("14");
        radio_.ClearRitFreq();
        radio_.RitOffset = 0;
        radio_.SetRitStatus(false);
        ShowPair(bbRitOn, bbRitOff, false);
    });
    static constexpr const char* second[] = {"08", "09", "10", "11", "12", "13", "14", "15"};
    for (int i = 0; i < 8; ++i)
        connect(*keys[i], &QPushButton::clicked, this, [this, i] {
            SendK2Switch("16");
            radiodriver::CommandPause(200);
            SendK2Switch(second[i]);
        });
    connect(bbRitOn, &QPushButton::clicked, this, [this] { PaintBox(SliderBox::Bandwidth, PanelWhite); });
}

void TfmMoreK2::Flip(QPushButton* on, QPushButton* off, const char* code, void (TElecraftRadio::*toggle)(),
                     std::atomic<bool> TElecraftRadio::*state) {
    for (QPushButton* glyph : {on, off})
        connect(glyph, &QPushButton::clicked, this, [this, on, off, code, toggle, state] {
            SendK2Switch(code);
            // std::invoke: see the compact K3 panel's Flip (GCC 12's vptr sanitizer and member pointers).
            std::invoke(toggle, radio_);
            const bool now = std::invoke(state, radio_).load();
            Control(on)->SetVisible(now);
            Control(off)->SetVisible(!now);
        });
}

bool TfmMoreK2::MaySelect(SliderTarget target) const {
    // A red VFO box is a locked VFO: it is not put on the slider.
    if (target == SliderTarget::VfoA) return const_cast<TfmMoreK2*>(this)->BoxColour(ebFreq) != PanelRed;
    if (target == SliderTarget::VfoB) return const_cast<TfmMoreK2*>(this)->BoxColour(ebFreqB) != PanelRed;
    return target == SliderTarget::Rit || target == SliderTarget::Speed;
}

void TfmMoreK2::ShowGlyphsFromRadio() {
    ShowPair(bbPreOn, bbPreOff, radio_.Preamp.load());
    ShowPair(bbAttOn, bbAttOff, radio_.Attenuator.load());
    ShowPair(bbNBOn, bbNBOff, radio_.NoiseBlankerOn.load());
    ShowAgcGlyphs();
}

void TfmMoreK2::FormActivate() {
    slider_.ClearEndCaptions();
    for (SliderBox box : {SliderBox::Rit, SliderBox::VfoA, SliderBox::VfoB, SliderBox::Bandwidth})
        PaintBox(box, PanelWhite);
    SetBoxText(ebFilterBW, BandwidthText());
    SetBoxText(ebSpeed, std::to_string(radio_.KeyerSpeed.load()));
    SetBoxText(ebFreq, FrequencyText());
    SetBoxText(ebFreqB, SecondVfoBText());
    SetBoxText(ebRIT, std::to_string(radio_.RitOffset.load()));
    ShowGlyphsFromRadio();
    ShowPair(bbRitOn, bbRitOff, radio_.RitOn.load());
    FocusSlider();
    slider_.SetActive(SliderBox::VfoA, false);
    PaintBox(SliderBox::VfoA, PanelWhite);
}

// Closing (the window's close or Escape): the radio keeps the panel's place in its settings file.
void TfmMoreK2::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {
        const QRect place = geometry();
        radio_.SetFullPanelBounds(place.left(), place.top(), place.right() + 1, place.bottom() + 1);
        radio_.WriteRestartFile();
        radio_.MoreShown = false;
    }
    TSliderPanelForm::hideEvent(event);
}

bool TfmMoreK2::HandleKey(QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    // These characters never reach a box: they put the focus on the slider.
    const QString text = event->text();
    if (text == "!" || text == "\"" || text == "%" || text == "'") {
        FocusSlider();
        return true;
    }
    return false;
}

}  // namespace brantor

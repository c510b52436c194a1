// What the compact K3 panel and the K2 panel share: the frequency strip with both VFO boxes, the tune
// step buttons, the RIT glyphs, the shared slider with its end and Release buttons, the speed box, the
// switch glyphs and the clock. The slider's logic is TPanelSlider; this form shows it and carries its
// actions to the radio.
#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <unordered_map>

#include "devices/brantor/panels/DisplayManager.h"
#include "devices/brantor/panels/PanelSlider.h"
#include "devices/brantor/panels/QtPanelControl.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Form.h"

class QAbstractButton;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace brantor {

class TElecraftRadio;

class TSliderPanelForm : public TForm, public TTickedPanel, protected TSliderActions {
public:
    TSliderPanelForm(TElecraftRadio& radio, SliderPanel kind, QWidget* owner);
    ~TSliderPanelForm() override;

    TElecraftRadio& Radio() const { return radio_; }
    TPanelSlider& Slider() { return slider_; }

    // What the display tick reads and writes (the boxes the operator drives are left alone).
    TTickMarks& Marks() override;
    const TTickControls& TickControls() override;
    bool FrequencyBoxFocused(bool vfoB) const override;
    bool SessionClockChosen() const override;
    void ShowUtcClock() override;
    // start, end times 1 and 2, the warning and alarm spans: the time left to the nearer end.
    void ShowSessionClock(TDateTime start, TDateTime end1, TDateTime end2, double warn, double alarm) override;

    bool VfoAActive() const { return slider_.Active(SliderBox::VfoA); }
    bool VfoBActive() const { return slider_.Active(SliderBox::VfoB); }
    bool RitActive() const { return slider_.Active(SliderBox::Rit); }
    bool SpeedActive() const { return slider_.Active(SliderBox::Speed); }
    int64_t PendingVfoA() const { return slider_.PendingVfoA(); }
    int64_t PendingVfoB() const { return slider_.PendingVfoB(); }
    SliderTarget Target() const { return slider_.Target(); }

    // The controls, by their names.
    QPushButton *bbCopyA2B = nullptr, *bbExchAB = nullptr, *bbFreq = nullptr, *bbFreqB = nullptr;
    QLineEdit *ebFreq = nullptr, *ebFreqB = nullptr;
    QRadioButton *rb10Hz = nullptr, *rb100Hz = nullptr, *rbOneKHz = nullptr;
    QPushButton *bnBandUp = nullptr, *bnBandDown = nullptr;
    QPushButton *bbRitOn = nullptr, *bbRitOff = nullptr, *bnCLR = nullptr;
    QLineEdit* ebRIT = nullptr;
    QPushButton *bbSliderMin = nullptr, *bnRelease = nullptr, *bbSliderMax = nullptr;
    QSlider* tbAdjust = nullptr;
    QPushButton *bnSpeed = nullptr, *bnXfil = nullptr;
    QLineEdit *ebSpeed = nullptr, *ebFilterBW = nullptr;
    // The compact K3 panel's gain boxes (none on the K2 panel).
    QLineEdit *ebAFG = nullptr, *ebRFG = nullptr;
    QPushButton *bbPreOn = nullptr, *bbPreOff = nullptr, *bbAttOn = nullptr, *bbAttOff = nullptr, *bbNBOn = nullptr,
                *bbNBOff = nullptr;
    QPushButton *bbAGC_Off = nullptr, *bbAGC_Slow = nullptr, *bbAGC_Fast = nullptr;
    QLineEdit* ebClock = nullptr;
    QRadioButton *rbNormClock = nullptr, *rbSessionClock = nullptr;

protected:
    // Builds the shared controls (the subclass lays them out).
    void BuildSharedControls();
    // A glyph button: a small picture of a switch state (caption, colour of its lamp).
    QPushButton* Glyph(const char* name, const QString& caption, const QColor& lamp, const QString& hint = {});
    QPushButton* Button(const char* name, const QString& caption, const QString& hint = {});
    QLineEdit* Box(const char* name, const QString& text = {});
    // Routes the form's keys and the boxes' focus, clicks and Enter through eventFilter.
    void WatchChildren();
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual bool HandleKey(QKeyEvent* event) = 0;

    // Putting a control on the slider with the radio's current value (not when the panel refuses it).
    void Select(SliderTarget target);
    virtual bool MaySelect(SliderTarget target) const { return target != SliderTarget::None; }
    void StepClicked(int stepHz);
    void CycleTuneStep();
    int CheckedStep() const;
    static void ShowPair(QWidget* on, QWidget* off, bool isOn);
    void ShowAgcGlyphs();
    // Every write to a box or glyph goes through its one panel control, as the tick's do.
    TQtPanelControl* Control(QWidget* widget);
    void SetBoxText(QLineEdit* box, const std::string& text);
    void SetBoxColour(QLineEdit* box, TPanelColour colour);
    TPanelColour BoxColour(QLineEdit* box);
    QLineEdit* BoxWidget(SliderBox box) const;
    std::string FrequencyText() const;
    std::string SecondVfoBText() const;
    std::string BandwidthText() const;
    TBandSegment BandOf(SliderTarget vfo) const;

    // TSliderActions
    void WriteBox(SliderBox box, const std::string& text) override;
    void PaintBox(SliderBox box, TPanelColour colour) override;
    void SliderChanged() override;
    void FocusSlider() override;
    void SendSpeed(int wpm) override;
    void SendRitOffset(int hz) override;
    void SendAfGain(int value) override;
    void SendRfGain(int value) override;
    void SendFilterBandwidth(int tensOfHz) override;
    void SendVfoA(int32_t hz) override;
    void SendVfoAText(const std::string& text) override;
    void SendVfoB(const std::string& text) override;
    void RitOn() override;
    void ShowMessage(const std::string& text) override;

    TElecraftRadio& radio_;
    TPanelSlider slider_;
    bool showingSlider_ = false;

private:
    std::unordered_map<QWidget*, std::unique_ptr<TQtPanelControl>> controls_;
    TTickControls tickControls_;
    bool tickControlsMade_ = false;
    TTickMarks marks_;
    int64_t lastPendingA_ = -1, lastPendingB_ = -1;
};

}  // namespace brantor

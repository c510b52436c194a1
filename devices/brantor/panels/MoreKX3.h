// The KX3 panel: the KX3's front-panel switches (tap above, hold below), two VFO boxes, the
// frequency entry, the scan set-up and the slider set that drives the VFO put on it.
#pragma once

#include <array>
#include <cstdint>

#include "devices/brantor/PanelControls.h"
#include "devices/brantor/panels/PanelSlider.h"
#include "devices/brantor/panels/QtPanelControl.h"
#include "platform/ui/Form.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace brantor {

class TElecraftRadio;

class TfmMoreKX3 : public TForm, private TSliderActions {
public:
    // The tags of the two VFO buttons, as the slider's target.
    static constexpr int VfoATag = 24, VfoBTag = 34;

    explicit TfmMoreKX3(TElecraftRadio& radio, QWidget* owner = nullptr);
    ~TfmMoreKX3() override;

    TElecraftRadio& Radio() const { return radio_; }
    // The controls the radio keeps up to date, for the binding.
    TKX3PanelControls PanelControls();
    // The tick's work: each VFO box follows the radio unless its VFO is on the slider or the box has
    // the keyboard focus.
    void RefreshVfoBoxes();

    void bbFreqClick() { PutVfoOnSlider(false); }
    void bbFreqBClick() { PutVfoOnSlider(true); }
    void tbAdjustChange(int position);
    void bnFreqEntClick();
    void bnScanClick();
    void done(int result) override;

    // Top strip.
    QPushButton *bbCopyA2B, *bbExchAB, *bbFreq, *bbFreqB;
    QLineEdit *ebFreq, *ebFreqB;
    QRadioButton *rb10Hz, *rb100Hz, *rbOneKHz;
    QPushButton *bnBandUp, *bnBandDown, *bnMode, *bnAlt, *bnRate, *bnKhz, *bnRit, *bnPf1, *bnXit, *bnPf2;
    // Body.
    QPushButton *bnAtu, *bnAnt, *bnXmit, *bnTune, *bnPre, *bnNr, *bnAttn, *bnNb, *bnApf, *bnNtch, *bnSpot, *bnCwt,
        *bnCmp, *bnPitch, *bnDly, *bnVox;
    QPushButton* bnFreqEnt;
    std::array<QComboBox*, 7> cbKB{};  // cbKB0 .. cbKB6
    QPushButton* bnScan;
    QLineEdit *ebScanStart, *ebScanEnd;
    QComboBox *cbScanMode, *cbScanRate, *cbScanMemory;
    // The slider set, shown once a VFO is put on the slider.
    QGroupBox* GroupBox1;
    QSlider* tbAdjust;
    QPushButton *bbSliderMin, *bbSliderMax, *bnRelease, *bnLock, *bnSpeed, *bnXfil, *bbRitOn, *bbRitOff, *bnCLR;
    QLineEdit *ebSpeed, *ebFilterBW, *ebRIT;

    // The tag of the VFO button whose VFO is on the slider (0: none), and the slider's step in Hz.
    int SliderTarget = 0;
    int TuneStep = 1000;
    bool Closed = false;
    const TPanelSlider& Slider() const { return slider_; }

private:
    // What the slider model does to this panel: only the VFO boxes, their colours and the slider.
    void WriteBox(SliderBox box, const std::string& text) override;
    void PaintBox(SliderBox box, TPanelColour colour) override;
    void SliderChanged() override;
    void FocusSlider() override;
    void SendSpeed(int) override {}
    void SendRitOffset(int) override {}
    void SendAfGain(int) override {}
    void SendRfGain(int) override {}
    void SendFilterBandwidth(int) override {}
    void SendVfoA(int32_t) override {}
    void SendVfoAText(const std::string&) override {}
    void SendVfoB(const std::string&) override {}
    void RitOn() override {}
    void ShowMessage(const std::string& text) override;
    TBandSegment BandOf(bool vfoB) const;
    void StepChosen(int stepHz);

    void PutVfoOnSlider(bool vfoB);
    void Tap(const char* code) { Switch(false, code); }
    void Hold(const char* code) { Switch(true, code); }
    void Switch(bool hold, const char* code);

    TElecraftRadio& radio_;
    // The radio's view of the 24 controls it is handed, in the binding's order.
    std::array<TQtPanelControl, 24> controls_;
    TPanelSlider slider_{SliderPanel::KX3, *this};
};

}  // namespace brantor

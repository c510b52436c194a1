// The compact K3 panel: a subset of a K3's front panel around one shared slider, the key map F1 to
// F12, the four message keys, a timed SWR check and a clock (UTC or the time left in the session).
#pragma once

#include "devices/brantor/panels/SliderPanelForm.h"

class QLabel;
class QTimer;

namespace brantor {

class TfmSmallMoreK3 : public TSliderPanelForm {
public:
    explicit TfmSmallMoreK3(TElecraftRadio& radio, QWidget* owner = nullptr);
    ~TfmSmallMoreK3() override;

    // The SWR button, which the radio enables again when a timed tune of its own ends.
    TPanelControl* SwrButton();
    bool AFGainActive() const { return slider_.Active(SliderBox::AFGain); }
    bool RFGainActive() const { return slider_.Active(SliderBox::RFGain); }
    bool FilterActive() const { return slider_.Active(SliderBox::Bandwidth); }
    bool SwrCheckRunning() const;
    // Whether compact panels are made with a title bar (read when a panel is created).
    static void SetSmallMoreTitleBar(bool on);

    // The folder of the driver module (the icon file), copied in by whoever shows the panel.
    std::string ModuleDir;

    QPushButton *bnAFG = nullptr, *bnRFG = nullptr;
    QPushButton *bbNROn = nullptr, *bbNROff = nullptr;
    QPushButton *bnM1 = nullptr, *bnM2 = nullptr, *bnM3 = nullptr, *bnM4 = nullptr;
    QPushButton *bnSWR = nullptr, *bnFull = nullptr;
    QLabel *pnMinimizeSmall = nullptr, *Label1 = nullptr, *sbarKeys = nullptr, *sbarKeys2 = nullptr;
    QTimer* tmTune = nullptr;
    // The window's drag by the parts of its body no control covers.
    TSurfaceDrag Drag;

    void StartSwrCheck();
    void ClearRit();
    void ToggleNB();
    void ToggleNR();

protected:
    void FormActivate() override;
    void hideEvent(QHideEvent* event) override;
    // Dragged by any point of its body between its controls (it may have no title bar).
    void mousePressEvent(QMouseEvent* event) override;
    bool HandleKey(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void TuneTick();
    void ShowGlyphsFromRadio();
    void ShowGlyph(QPushButton* on, QPushButton* off, bool isOn);
    void Flip(QPushButton* on, QPushButton* off, bool hold, const char* code, void (TElecraftRadio::*toggle)(),
              std::atomic<bool> TElecraftRadio::*state);
    void Closing();

    TDateTime tuneStart_ = 0;
    double tuneSpan_ = 0;
    int designWidth_ = 367, designHeight_ = 269;
    bool closing_ = false;
};

}  // namespace brantor

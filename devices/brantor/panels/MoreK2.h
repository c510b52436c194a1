// The K2 panel: both VFOs, band, lock, RIT, preamp, attenuator, noise blanker, XFIL, AGC, keyer speed,
// the keys M1 to M8, the filter bandwidth and a clock, around one shared slider. Every front-panel
// key goes to the K2 as "SW" and its two-digit switch number.
#pragma once

#include "devices/brantor/panels/SliderPanelForm.h"

namespace brantor {

class TfmMoreK2 : public TSliderPanelForm {
public:
    explicit TfmMoreK2(TElecraftRadio& radio, QWidget* owner = nullptr);
    ~TfmMoreK2() override;

    QPushButton* bnLock = nullptr;
    QPushButton *bnM1 = nullptr, *bnM2 = nullptr, *bnM3 = nullptr, *bnM4 = nullptr, *bnM5 = nullptr, *bnM6 = nullptr,
                *bnM7 = nullptr, *bnM8 = nullptr;

protected:
    void FormActivate() override;
    void hideEvent(QHideEvent* event) override;
    bool HandleKey(QKeyEvent* event) override;
    bool MaySelect(SliderTarget target) const override;

private:
    void Build();
    void SendK2Switch(const char* code);
    void ShowGlyphsFromRadio();
    // Every glyph flip as the radio keeps it, then the pair shown by the new state.
    void Flip(QPushButton* on, QPushButton* off, const char* code, void (TElecraftRadio::*toggle)(),
              std::atomic<bool> TElecraftRadio::*state);
};

}  // namespace brantor

// The more-controls panel of a radio side: both VFOs of the radio with their frequency, mode, lock,
// split, steps, presets, copies and memories. One window serves every driver; what a button does to
// the radio is the radio object's (TPanelVfos), and replies refresh the panel through its view.
#pragma once

#include <string>

#include "platform/ui/Form.h"
#include "serialframe/driver/Morepanel.h"
#include "serialframe/driver/Vfomemory.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace radiodriver {

class TDriverRadio;
class TRadioGroupBox;

// A label drawn upwards along its box, as the VFO groups' side labels are.
class TVerticalLabel : public QWidget {
public:
    TVerticalLabel(const QString& text, QWidget* parent);
    QString text;
    QColor colour;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TfmMoreControls : public TForm, public TMorePanelView {
public:
    explicit TfmMoreControls(QWidget* parent = nullptr);
    ~TfmMoreControls() override;

    // Controls of VFO A, then of VFO B.
    QFrame *pnVFOA, *pnVFOB;
    TVerticalLabel *pbVFOA, *pbVFOB, *pbRcvXmitA, *pbRcvXmitB;
    QFrame *shXmitA, *shXmitB, *shRcvA, *shRcvB;
    QRadioButton *rbVFOA, *rbVFOB;
    QFrame *pnFreqA, *pnFreqB;
    QLineEdit *ebFreqA, *ebFreqB;
    QPushButton *bnLockA, *bnLockB;
    QLabel *pnLockA, *pnLockB;
    QPushButton *bnSplitA, *bnSplitB;
    QLabel *pnSplitA, *pnSplitB;
    QPushButton *bbCopyAB, *bbEqualizeABB, *bbCopyBAA, *bbCopyBA, *bbExchangeAB, *bbExchangeABB;
    QPushButton *bbCopyAM, *bbCopyBM, *bbCopyMA, *bbCopyMB;
    QFrame *pnModeA, *pnModeB;
    QListWidget *lbModesA, *lbModesB;
    QPushButton *bbUpA, *bbDownA, *bbUpB, *bbDownB;
    QPushButton *bbMHzUpA, *bbMHzDownA, *bbMHzUpB, *bbMHzDownB;
    QPushButton *bbBandUpA, *bbBandDownA, *bbBandUpB, *bbBandDownB;
    QPushButton *bbStepUpA, *bbStepDownA, *bbStepUpB, *bbStepDownB;
    QListWidget *lbFreqA, *lbFreqB;
    QPushButton *bbPresetsUpA, *bbPresetsDownA, *bbPresetsUpB, *bbPresetsDownB;
    QLineEdit* ebKeySpeed;  // shown once the radio reports a keyer speed
    TRadioGroupBox* rgFilterSelection;

    TPanelVfos* panelRadio = nullptr;
    TDriverRadio* driverRadio = nullptr;
    QColor labelColour;
    int displayOption = 0;  // 0 VFO A, 1 VFO B, 2 side by side, 3 one above the other
    TFrequencyPresets presets;
    bool skipNextVfoClick = true;

    // Binds the panel to the side's radio (the radio keeps the panel as its view).
    void Bind(TPanelVfos* vfos, TDriverRadio* radio);
    // The panel lets go of its radio, which may be gone next.
    void Detach();
    // Arranges the VFOs and the filter group by displayOption.
    void ArrangeLayout();

    // ---- TMorePanelView ----
    std::string FrequencyText(int vfo) const override;
    void ShowFrequency(int vfo, const std::string& text) override;
    void FillModes(const std::vector<std::string>& names, int selected) override;
    int ModeCount(int vfo) const override;
    void SelectMode(int vfo, int index) override;
    void ShowSplit(int vfo, const std::string& text, TPanelColour colour) override;
    void ShowLamps(int vfo, TPanelColour receive, TPanelColour transmit) override;
    void CheckVfo(int vfo) override;
    void ShowLock(int vfo, bool locked) override;
    void EnableLocks(bool enabled) override;
    void ShowKeySpeed(int wpm) override;

    // ---- handlers (the VFO's number where A and B share one) ----
    void ebFreqEnter(int vfo);
    void ebFreqClick(int vfo);
    void ebFreqExit(int vfo);
    void bbStepClick(int vfo, int64_t step);
    void bbBandClick(int vfo, bool up);
    void lbModesClick(int vfo);
    void lbFreqClick(int vfo);
    void bbPresetsClick(int vfo, bool up);
    void bbCopyToMemoryClick(int vfo);
    void bbCopyFromMemoryClick(int vfo);
    void bnLockClick(int vfo);
    void bnSplitClick(int vfo);
    void rbVFOClick(int vfo);
    void rgFilterSelectionClick();

protected:
    void FormShow() override;
    void FormActivate() override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildVfo(int vfo);
    QLineEdit* Edit(int vfo) const { return vfo == 0 ? ebFreqA : ebFreqB; }
    QListWidget* Modes(int vfo) const { return vfo == 0 ? lbModesA : lbModesB; }
    QListWidget* Presets(int vfo) const { return vfo == 0 ? lbFreqA : lbFreqB; }
    QButtonGroup* vfoButtons_;
};

}  // namespace radiodriver

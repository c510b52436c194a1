// The panel controls the radio object writes to: the full K3 panel and the KX3 panel hand their radio
// a reference to each control it keeps up to date (shown or hidden, colour, text, value, hint). The
// forms implement `TPanelControl` over their widgets; tests use a recording one. Every reference may be
// empty, and the radio does nothing for an empty one. The panels clear the binding before they close,
// so a closed panel's controls are never touched.
#pragma once

#include <cstdint>
#include <string>

namespace brantor {

// Colours as the panels paint them (0xRRGGBB).
using TPanelColour = uint32_t;
inline constexpr TPanelColour PanelBlack = 0x000000;
inline constexpr TPanelColour PanelWhite = 0xFFFFFF;
inline constexpr TPanelColour PanelGray = 0x808080;
inline constexpr TPanelColour PanelSilver = 0xC0C0C0;
inline constexpr TPanelColour PanelYellow = 0xFFFF00;
inline constexpr TPanelColour PanelLime = 0x00FF00;
inline constexpr TPanelColour PanelGreen = 0x008000;
inline constexpr TPanelColour PanelRed = 0xFF0000;

class TPanelControl {
public:
    virtual ~TPanelControl() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Edits, labels and buttons show it; a paint box keeps it as its text buffer.
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    // The fill of a shape, the background of an edit or paint box.
    virtual void SetColour(TPanelColour colour) = 0;
    virtual TPanelColour Colour() const = 0;
    virtual void SetHint(const std::string& hint) = 0;
    // A bar or meter's value (S-meter, power bars).
    virtual void SetValue(int value) { (void)value; }
    // While the operator types in it, the refresh leaves its text alone.
    virtual bool HasFocus() const { return false; }
    // An edit the operator has typed into since it was last written, and still in: a reply leaves it
    // alone until the operator enters it or leaves it.
    virtual bool BeingEdited() const { return false; }
    // In the panel's tab sequence at that place (stop), or out of it.
    virtual void SetTabStop(bool stop, int order) { (void)stop, (void)order; }
    // One cell of a grid (the log grid's frequency and mode of the QSO being entered).
    virtual void SetCell(int column, int row, const std::string& text) { (void)column, (void)row, (void)text; }
    virtual void Repaint() = 0;
};

// The controls of the full K3 panel that its radio writes to.
struct TK3PanelControls {
    TPanelControl *ebFreqA = nullptr, *ebFreqB = nullptr, *ebNotchHz = nullptr, *ebRit = nullptr,
                  *pnRitXit = nullptr, *pbSplit = nullptr, *imTXAIndicator = nullptr, *imTXBIndicator = nullptr,
                  *imLockVfoA = nullptr, *imLockVfoB = nullptr;
    // The eight mode indicators.
    TPanelControl *pbLsb = nullptr, *pbUsb = nullptr, *pbCW = nullptr, *pbData = nullptr, *pbRev = nullptr,
                  *pbAM = nullptr, *pbFM = nullptr, *pbText = nullptr;
    TPanelControl *pbSubDisp = nullptr, *pbXitDisp = nullptr, *pbRitDisp = nullptr, *shDeltaFreq = nullptr,
                  *shTX = nullptr, *pbAtuDisp = nullptr, *pbNBicon = nullptr, *pbANT1 = nullptr, *pbANT2 = nullptr,
                  *pbPRE = nullptr, *pbATT = nullptr, *pbRXicon = nullptr, *pbNRicon = nullptr, *pbTX = nullptr,
                  *imCWT = nullptr, *imNTCH = nullptr, *imMANNOTCH = nullptr, *pbAgcOff = nullptr,
                  *pbAgcFast = nullptr, *pbAgcSlow = nullptr, *pbVox = nullptr, *pbQsk = nullptr;
    // Paint boxes with a text buffer.
    TPanelControl *pbFreqB = nullptr, *pbBandWidth = nullptr;
    TPanelControl *shRitGreen = nullptr, *shRitXitPlus = nullptr, *shRitXitMinus = nullptr;
    TPanelControl *ebAFGain = nullptr, *ebAFGainSub = nullptr, *ebRFGain = nullptr, *ebRFGainSub = nullptr,
                  *ebKeySpeed = nullptr, *ebPower = nullptr, *ebMonitor = nullptr, *ebCmp = nullptr,
                  *ebTopMenu = nullptr, *ebFreqAKnob = nullptr, *ebFreqBKnob = nullptr, *pnFreqStep = nullptr,
                  *pbDualPB = nullptr;
    // The S-meter: the sub and main paint boxes.
    TPanelControl *pbSMValue = nullptr, *pbMainSMValue = nullptr;
    TPanelControl *ebMicGain = nullptr, *pnAntSwr = nullptr, *pnSmall = nullptr, *sgLog = nullptr,
                  *pnBSet = nullptr, *pbLinkVfos = nullptr, *pnDelay = nullptr, *pbDelay = nullptr;
};

// The controls of the KX3 panel that its radio writes to.
struct TKX3PanelControls {
    TPanelControl *ebFreq = nullptr, *ebFreqB = nullptr, *rb10Hz = nullptr, *rb100Hz = nullptr,
                  *rbOneKHz = nullptr, *bbFreq = nullptr, *bbFreqB = nullptr, *bbCopyA2B = nullptr,
                  *bbExchAB = nullptr, *bnBandUp = nullptr, *bnBandDown = nullptr, *ebRIT = nullptr,
                  *bnCLR = nullptr, *bbRitOn = nullptr, *bbRitOff = nullptr, *bnLock = nullptr,
                  *bbSliderMin = nullptr, *bnRelease = nullptr, *bbSliderMax = nullptr, *tbAdjust = nullptr,
                  *ebFilterBW = nullptr, *bnSpeed = nullptr, *ebSpeed = nullptr, *bnXfil = nullptr;
};

}  // namespace brantor

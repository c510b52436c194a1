// The full K3 panel: the radio's front panel on the operator's screen. Our own drawing of the front
// panel with its 37 buttons (tap and hold as on the radio), the display the radio writes into, the
// meters, info, warning and menu overlays, the value boxes and the two VFO knobs, and the strips of
// message buttons, log grid and CW keyboard that the status timer arranges.
#pragma once

#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devices/brantor/PanelControls.h"
#include "devices/brantor/panels/MoreK3Logic.h"
#include "devices/brantor/panels/QtPanelControl.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QComboBox;
class QKeyEvent;
class QTableWidget;
class QTimer;

namespace brantor {

class TElecraftRadio;
class TK3FrontPanel;
class TK3PaintBox;

// Whether full K3 panels get a caption bar (read when a panel is made).
bool MoreTitleBar();
// Opens the quick-memory keypad for the radio, placed over the panel (the dialogs' forms set it).
std::function<void(TElecraftRadio& radio, QWidget* panel)>& K3NumPadOpener();
void SetMoreTitleBar(bool on);

struct TConfigRequest;
// The settings dialog's request filled from the radio and stored back through the checking store of
// the driver's exports (stored settings are written to the restart file and read again).
void FillConfigRequest(TElecraftRadio& radio, TConfigRequest& request);
void StoreConfigRequest(TElecraftRadio& radio, const TConfigRequest& request);

class TfmMoreK3 : public TForm {
public:
    explicit TfmMoreK3(TElecraftRadio& radio, QWidget* owner = nullptr);
    ~TfmMoreK3() override;

    TElecraftRadio& Radio() const { return radio_; }

    // The controls the radio keeps up to date.
    const TK3PanelControls& PanelControls() const { return controls_; }

    // The steps of a closing panel (the display manager frees it after them): the window's bounds into
    // the radio's panel rectangle, the restart file written, the timers stopped, the panel-open mark
    // cleared and the radio's references to the controls dropped. Close requests themselves are refused.
    void ClosePanel();

    // Milliseconds of a steady clock; tests replace it.
    std::function<int64_t()> Clock;
    // A pause on the main loop before the rest of a step (the info overlay's wait, the NR level, a baud
    // change); tests may run the rest at once.
    std::function<void(int ms, std::function<void()> then)> After;

    // ---- front panel (buttons by their hover-list index) ----
    TK3FrontPanel* Panel1 = nullptr;
    void ButtonPress(int index, k3panel::TMouseButton button);
    void ButtonRelease(int index, k3panel::TMouseButton button);
    bool IsHold(k3panel::TMouseButton button) const;

    // ---- display ----
    QWidget* pnFPanel = nullptr;
    QLineEdit *ebFreqA = nullptr, *ebFreqB = nullptr;
    TK3PaintBox *pbFreqA = nullptr, *pbFreqB = nullptr, *pbVfoA = nullptr, *pbVfoB = nullptr, *pbTX = nullptr;
    TK3PaintBox *pbLsb = nullptr, *pbUsb = nullptr, *pbCW = nullptr, *pbData = nullptr, *pbRev = nullptr,
                *pbAM = nullptr, *pbFM = nullptr, *pbText = nullptr;
    TK3PaintBox *pbSubDisp = nullptr, *pbSplit = nullptr, *pbXitDisp = nullptr, *pbRitDisp = nullptr,
                *pbAtuDisp = nullptr, *pbRXicon = nullptr, *pbANT1 = nullptr, *pbANT2 = nullptr, *pbPRE = nullptr,
                *pbATT = nullptr, *pbNBicon = nullptr, *pbNRicon = nullptr, *pbAgcOff = nullptr,
                *pbAgcFast = nullptr, *pbAgcSlow = nullptr, *pbVox = nullptr, *pbQsk = nullptr, *pbDualPB = nullptr,
                *pbBandWidth = nullptr, *pbMainSMValue = nullptr, *pbLinkVfos = nullptr, *pbSMValue = nullptr,
                *pbSMtrNums = nullptr, *pbDelay = nullptr;
    QLabel *imTXAIndicator = nullptr, *imTXBIndicator = nullptr, *imLockVfoA = nullptr, *imLockVfoB = nullptr,
           *imCWT = nullptr, *imNTCH = nullptr, *imMANNOTCH = nullptr;
    QLabel *shTX = nullptr, *shDeltaFreq = nullptr, *shRitGreen = nullptr, *shRitXitPlus = nullptr,
           *shRitXitMinus = nullptr, *shMeters = nullptr, *shMonitor = nullptr;
    QLabel *pnBSet = nullptr, *pnRitXit = nullptr, *pnDelay = nullptr, *pnWarn = nullptr;
    QLabel *pnTabs = nullptr, *pnMore = nullptr, *pnAntSwr = nullptr, *pnSmall = nullptr, *pnMinimize = nullptr,
           *pnClose = nullptr;
    // Meters overlay.
    QWidget* pnMeters = nullptr;
    std::vector<QLabel*> MeterBars;
    // Info overlay.
    QWidget* pnInfo = nullptr;
    QLabel *lblAutoInfo = nullptr, *lblCmdMode = nullptr, *lblOptions = nullptr, *lblMCUFW = nullptr,
           *lblDSPFW = nullptr, *lblAuxDSPFW = nullptr, *lblDVRFW = nullptr, *lblFPanFW = nullptr;
    QPushButton* bnHideInfo = nullptr;
    // Warning overlay and the not-responding panel.
    QWidget* pnWarning = nullptr;
    QLabel *lblWarnMsg = nullptr, *lblWarnMsg2 = nullptr;
    QPushButton *bnWarningContinue = nullptr, *bnWarningCancel = nullptr, *bnRetry = nullptr;
    QWidget* pnRadioTimedOut = nullptr;

    void TestModeTimer();  // tmTestMode
    void TuneTimer();      // tmTune
    void ArrangeAreas(int widthCode, int heightCode);
    void UpdateMessageHints();
    void FillInfoPanel();
    void InfoClick();      // pnMore
    void MetersPress();    // shMeters
    void PowerOffRequest();
    void WarningContinue();
    void WarningCancel();
    void RetryClick();
    void AntSwrClick();    // pnAntSwr
    void SmallClick();     // pnSmall
    void MinimizeClick();  // pnMinimize
    void DelayClick();     // pnDelay
    bool TuneCycleRunning() const { return tuneCycle_; }
    int SentTextLimit = 80;

    // ---- value boxes and knobs ----
    std::array<QLineEdit*, k3panel::ValueBoxCount> ValueBoxes{};
    std::array<QWidget*, k3panel::ValueBoxCount> ValueOutlines{};
    std::array<QLabel*, k3panel::ValueBoxCount> PercentLabels{};
    QLineEdit *ebAFGain = nullptr, *ebAFGainSub = nullptr, *ebRFGain = nullptr, *ebRFGainSub = nullptr,
              *ebKeySpeed = nullptr, *ebPower = nullptr, *ebMicGain = nullptr, *ebMonitor = nullptr,
              *ebCmp = nullptr, *ebRit = nullptr, *ebFreqAKnob = nullptr, *ebFreqBKnob = nullptr,
              *ebNotchHz = nullptr;
    QWidget *pnFreqStep = nullptr, *pbFreqAKnobOutline = nullptr, *pbFreqBKnobOutline = nullptr,
            *pbFreqIncrOutline = nullptr, *pbRitOutline = nullptr;
    QRadioButton *rb1Hz = nullptr, *rb10Hz = nullptr, *rb100Hz = nullptr, *rb1KHz = nullptr;
    QComboBox *cbNbDsp = nullptr, *cbNbIf = nullptr;
    QSpinBox *udNR = nullptr, *udNotchHz = nullptr;
    k3panel::TKnobStepper Knob;

    // Key handling of the boxes; true when the key was consumed.
    bool ValueBoxKeyDown(int box, int key);
    void ValueBoxKeyUp(int box);
    bool RitKeyDown(int key);
    bool KnobKeyDown(bool vfoB, int key);
    void KnobFocusIn(bool vfoB);
    void KnobFocusOut(bool vfoB);
    bool FreqEntryKeyDown(int key);
    void SendEnteredFrequency(char vfo, const std::string& text);
    void StepButtonClicked(int stepHz);
    int SelectedStepHz() const;
    void SelectStep(int stepHz);
    void UpDownReleaseTimer();  // tmUpDownRelease
    void SendNoiseBlankerLevels();

    // ---- menu browser and Configure ----
    QWidget* pnMenu = nullptr;
    QLineEdit *ebTopMenu = nullptr, *ebBotMenu = nullptr;
    QPushButton *udTopMenuUp = nullptr, *udTopMenuDown = nullptr, *udBotMenuUp = nullptr,
                *udBotMenuDown = nullptr, *bnHelp = nullptr;
    QListWidget* lbMenuType = nullptr;
    QPlainTextEdit* moMenuHelp = nullptr;
    bool MenuShown = false;
    std::vector<std::string> MenuNames, MenuIds, MenuDefaults;
    void ToggleMenu();
    void LoadMenuType();
    void ShowMenuHelp(int index);
    void MenuEntryStep(bool up);   // udBotMenu
    void MenuValueStep(bool up);   // udTopMenu
    void HelpClick();
    void ConfigClick();            // pnTabs
    // The menus and help files (the K3's beside the driver's settings).
    std::string MenusFile() const;
    std::string MenuHelpFile() const;

    // ---- strips ----
    QWidget *pnMsg = nullptr, *pnLog = nullptr, *pnKeyboard = nullptr;
    QTableWidget* sgLog = nullptr;
    QLineEdit *ebKeyboard = nullptr, *ebTypeAhead = nullptr, *ebTypeAheadEdit = nullptr;
    QPushButton* bnClear = nullptr;
    bool TypeAheadSending = false, TypeAheadEditing = false;
    void MessageButtonClicked(const QString& name);
    void LogQsoFromGrid();
    void ClearLogRow();
    void LogCellSelected(int row, int column);
    void LogCellEdited(int row, int column);
    // Key handling of the keyboard strip's boxes; true when the key was consumed.
    bool TypeAheadKeyPress(QKeyEvent* key);
    bool TypeAheadKeyRelease(QKeyEvent* key);
    bool TypeAheadEditKeyRelease(QKeyEvent* key);
    bool SentTextKeyRelease(QKeyEvent* key);
    void TypeAheadTimer();  // tmKeyboard

    // Timers (enabled at creation).
    QTimer *tmTestMode = nullptr, *tmTune = nullptr, *tmUpDownRelease = nullptr, *tmKeyboard = nullptr;

    bool SavedDisplayVisible = false, SavedInfoVisible = false, MetersShown = false;

protected:
    void FormActivate() override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void BuildFrontPanel();
    void BuildDisplay();
    void BuildOverlays();
    void BuildValueBoxes();
    void BuildMenu();
    void BuildStrips();
    void BindControls();
    TK3PaintBox* Box(QWidget* parent, const char* name, const char* text, int px, QRect at, bool framed = false);
    QLabel* Caption(QWidget* parent, const char* name, const char* text, QRect at, const QString& style);
    TPanelControl* Control(QWidget* widget);
    void Send(const std::string& command, int pauseMs = 0);
    void Switch(bool hold, const char* code);
    void ShowDisplayOnly();
    bool CharacterKeyEndsMessage(QKeyEvent* event);
    void KnobPage(bool vfoB, bool up);

    TElecraftRadio& radio_;
    TK3PanelControls controls_;
    std::vector<std::unique_ptr<TQtPanelControl>> qtControls_;
    int64_t pressTime_ = 0;
    bool tuneCycle_ = false;
    int64_t tuneStart_ = 0, tuneSpanMs_ = 0;
    bool closed_ = false;
};

}  // namespace brantor

// The Configure dialog: the K3 panels' hold time, RIT and page steps, the order of the panel's tab
// stops, the ten quick memories, tune power and time-out, preferred powers, the voice messages with
// the radio's voice recorder, and the county's phonetics. It shows and hands back a TConfigRequest;
// the opener stores it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <QListWidget>

#include "devices/brantor/Dialogs.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace radiodriver {
class TRadioGroupBox;
}

namespace brantor {

// The tab-stop list: a line dragged onto another line takes that line's place; a drop below the last
// line, or a drag from elsewhere, changes nothing.
class TTabStopListBox : public QListWidget {
public:
    explicit TTabStopListBox(QWidget* parent);
    // Moves the line at `from` to `to` (both lines of the list); the check mark goes with it.
    void MoveLine(int from, int to);
    int DragIndex = -1;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

class TfmSetTabs : public TForm {
public:
    explicit TfmSetTabs(QWidget* parent = nullptr);

    radiodriver::TRadioGroupBox* rgHoldTime;
    QGroupBox* gbPageFreq;
    QComboBox* cbPage;
    radiodriver::TRadioGroupBox* rgRitIncrement;
    QGroupBox* gbVoiceKeyer;
    std::array<QComboBox*, 4> cbVoiceMsg{};
    std::array<QPushButton*, 4> bbRecord{}, bbStop{}, bbPlay{};
    QLineEdit* ebVoiceMsgStatus;
    QGroupBox* gbCountyPhonetics;
    QLabel* pnCountyName;
    QListWidget* lbPhonetics;
    QGroupBox* gbMisc;
    QCheckBox* ckbMaintainMode;
    QCheckBox* ckbCWTune;
    QComboBox* cbWatts;
    QComboBox* cbTimeOut;
    QGroupBox* gbPreferredPower;
    QTableWidget* sgPrefPower;
    QCheckBox* ckbEnablePrefPower;
    QGroupBox* gbQMems;
    QLabel* lblHeader;
    QScrollArea* sbQMems;
    QGroupBox* gbSetTabs;
    TTabStopListBox* cklbTabs;
    QPushButton* bnApply;
    QPushButton* bnCancel;

    // One row per key "0" to "9": key, label, VFO A, VFO B, mode, antenna.
    struct TQMemRow {
        QWidget* Panel;
        QLineEdit *Key, *Label, *FreqA, *FreqB;
        QComboBox *Mode, *Antenna;
    };
    std::vector<TQMemRow> QMemRows;

    bool Applied = false;
    bool Recording = false, Playing = false, VoxWasOn = false;
    TElecraftRadio* Radio = nullptr;

    // The request's values into the controls, and the controls back into it (a group without a
    // choice or an empty box leaves "").
    void Fill(const TConfigRequest& request);
    void Store(TConfigRequest& request) const;

    void bnApplyClick();
    void bbRecordClick(int message);  // 1..4
    void bbPlayClick(int message);
    void bbStopClick();

protected:
    void FormActivate() override;

private:
    void EnableRecorderButtons(bool on);
    bool DisplaySaysNoRecorder();
    void TapSwitch(const std::string& code);
};

}  // namespace brantor

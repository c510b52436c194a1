// The small windows every radio driver module carries: the VFO memory selection, the option dialog
// of the more-controls panel (display option and frequency presets) and the about box of the radio.
// They run on the host's Qt application and are made for one use by their caller.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QGroupBox>

#include "platform/ui/Form.h"
#include "serialframe/driver/Vfomemory.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTreeWidget;

namespace radiodriver {

class TDriverRadio;

// A captioned group of exclusive choices in columns; a click on one calls OnClick.
class TRadioGroupBox : public QGroupBox {
public:
    TRadioGroupBox(const QString& caption, const std::vector<std::string>& items, int columns, QWidget* parent);
    void SetItems(const std::vector<std::string>& items);
    void SetColumns(int columns);
    int ItemIndex() const;
    void SetItemIndex(int index);  // -1: none chosen
    std::string ItemText(int index) const;
    int Count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* Button(int index) const { return buttons_[static_cast<size_t>(index)]; }
    std::function<void()> OnClick;

private:
    void Arrange();
    std::vector<QRadioButton*> buttons_;
    int columns_;
};

// Lists the memories; the caller shows one of the apply buttons and reads the choice afterwards.
class TfmMemorySelection : public TForm {
public:
    explicit TfmMemorySelection(QWidget* parent = nullptr);

    QTreeWidget* lvMemory;
    QPushButton* bbApplyMA;
    QPushButton* bbApplyMB;
    QPushButton* bnClose;

    const TVFOMemoryList* memories = nullptr;  // the caller's list
    TMemorySelection selection;                // chosen, chosenLabel, chosenKhz

    void bbApplyClick();
    void lvMemoryDblClick();

protected:
    void FormActivate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool ChooseSelectedRow();
};

// The display option and presets of the more-controls panel. With confirmation (every driver but
// one) "Ok" accepts; "Cancel", "Close", Escape and the close box leave it unconfirmed.
class TfmOptMsg : public TForm {
public:
    explicit TfmOptMsg(bool withConfirmation, QWidget* parent = nullptr);

    TRadioGroupBox* rgOption;
    QGroupBox* gbFreqPresets;
    QLabel* Label1;
    QLineEdit* ebPreset;
    QPushButton* bbAddPreset;
    QListWidget* lbPresets;
    QPushButton* bnDelete;
    QPushButton* Button1;
    QPushButton* bnLoad;
    QPushButton* bnSave;
    QCheckBox* ckbHide;
    QPushButton* bnClose;
    QPushButton* bnOk = nullptr;
    QPushButton* bnCancel = nullptr;

    TFrequencyPresets presets;
    std::string directory;
    bool confirmed = false;
    // The file the operator picks for loading or saving ("" for none); starts in the directory.
    std::function<std::string(bool save, const std::string& directory)> PickFile;

    void SetPresets(const TFrequencyPresets& list);
    void RefillPresets();
    void bbAddPresetClick();
    void bnDeleteClick();
    void Button1Click();
    void bnLoadClick();
    void bnSaveClick();
};

// What a driver fills into its about box.
struct TAboutContent {
    std::string Model, DllFile, DllVersion, DllDate, Baud, Data, Stop, Parity, WebSite, Manual;
    bool HasRigAddress = true;
    std::string RigAddress;
    std::vector<std::string> Modes;
    std::string Directory;
    std::string PicturePath;           // the picture file in the driver directory
};

class TfmAbout : public TForm {
public:
    TfmAbout(const TAboutContent& content, TDriverRadio* radio, QWidget* parent = nullptr);

    QLabel* lblRadioModel;
    QLabel* lblBaud;
    QLabel* lblRadioDLL;
    QLabel* lblData;
    QLabel* lblDLLVersion;
    QLabel* lblStopBits;
    QLabel* lblDLLDate;
    QLabel* lblParity;
    QLabel* bnRigAddr = nullptr;
    QLineEdit* ebRadioModel;
    QLineEdit* ebBaudRate;
    QLineEdit* ebDLLFile;
    QLineEdit* ebData;
    QLineEdit* ebDLLVersion;
    QLineEdit* ebStop;
    QLineEdit* ebDLLDate;
    QLineEdit* ebParity;
    QLineEdit* ebWebSite;
    QLineEdit* ebManual;
    QLineEdit* ebRigAddr = nullptr;
    QPushButton* bnViewWeb;
    QPushButton* bnViewMan;
    QPushButton* bnTestModes;
    QComboBox* cbModes;
    QScrollArea* sbAboutRadio;
    QLabel* imAboutRadio;

    TDriverRadio* radio;
    std::string directory;

    void bnViewWebClick();
    void bnViewManClick();
    void bnTestModesClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace radiodriver

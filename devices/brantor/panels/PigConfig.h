// The knob accessory's dialog: what each of its eight buttons and four turns sends, as the accessory
// reports it and as it is to be programmed, with tests of single texts and the programming of all.
// It acts on the radio only through the operations its caller hands in.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "devices/brantor/Dialogs.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QStatusBar;

namespace brantor {

class TfmPigConfig : public TForm {
public:
    explicit TfmPigConfig(QWidget* parent = nullptr);

    int Side = 0;
    TKnobOperations Ops;
    // The waits before reading the accessory's answers and between programming steps. By default the
    // main loop is served meanwhile, so the accessory's answers are read as they arrive.
    std::function<void(int ms)> Wait;
    static void ServeMainLoopFor(int ms);

    std::array<QLineEdit*, 8> ebCurButton{}, ebNewButton{};
    std::array<QPushButton*, 8> bbCopyBtn{}, bnTestBtn{};
    // Directions 1 normal clockwise, 2 fast clockwise, 3 normal counter-clockwise, 4 fast counter-clockwise.
    std::array<QLineEdit*, 4> ebCurKnob{}, ebNewKnob{};
    std::array<QPushButton*, 4> bbCopyKnob{}, bnTestKnob{};
    QLineEdit* ebStatus;
    QLineEdit* ebBaud;
    QLineEdit* ebRadioStatus;
    QPushButton* bnConfigure;
    QPushButton* bnRunPig;
    QPushButton* bnGetBtnData;
    QPushButton* bnCopyAllBtn;
    QPushButton* bnGetKnobData;
    QPushButton* bnCopyAllKnobs;
    QPushButton* bnResetToDefault;
    QPushButton* bnApplyAll;
    QStatusBar* sbarPigConfig;

    // The request's texts (buttons 1 to 8, then normal clockwise, normal counter-clockwise, fast
    // clockwise, fast counter-clockwise) into the new texts, and back.
    void SetNewTexts(const std::array<std::string, 12>& texts);
    std::array<std::string, 12> NewTexts() const;

    void bnConfigureClick();
    void bnRunPigClick();
    void bnGetBtnDataClick();
    void bnGetKnobDataClick();
    void bnResetToDefaultClick();
    void bnApplyAllClick();
    void bnTestBtnClick(int button);     // 1..8
    void bnTestKnobClick(int direction);  // 1..4

private:
    bool Configuring() const;
    void TestDone();
};

}  // namespace brantor

// The antenna controller's dialog: a band and mode for each of the controller's ten buttons, chosen
// on a drawing of its front panel.
#pragma once

#include <array>
#include <string>

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace brantor {

class TfmAntControllerConfig : public TForm {
public:
    explicit TfmAntControllerConfig(QWidget* parent = nullptr);

    QPlainTextEdit* moInstruct;
    QLabel* Image1;
    std::array<QWidget*, 10> pbAntBtn{};
    QLabel* lblConfig;
    QComboBox* cbAntBtn1;
    QPushButton* bnApply;
    QPushButton* bnCancel;

    std::array<std::string, 10> ButtonTexts;  // "80m-PH"; at most 6 characters each
    bool Applied = false;
    int CurrentButton = 1;

    void SquareClick(int button);  // 1..10
    void cbAntBtn1Change();
    void bnApplyClick();

protected:
    void FormShow() override;

private:
    bool shownBefore_ = false;
};

}  // namespace brantor

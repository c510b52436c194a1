// TfmWarnSerialNum: the last chance, before the second county, to choose separate serial-number
// sequences per county or one sequence for the whole contest.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace vindle {

class TfmWarnSerialNum : public TForm {
public:
    explicit TfmWarnSerialNum(QWidget* parent = nullptr);

    QPlainTextEdit* moInstruct;
    QGroupBox* rgOptions;
    QButtonGroup* rgOptionsButtons;
    QPushButton* bnClose;

    // 0 separate sequences per county, 1 one sequence.
    int ItemIndex() const { return rgOptionsButtons->checkedId(); }
    void SetItemIndex(int index);
    void bnCloseClick();
};

// Shows the dialog preset to the choice (0 separate, 1 continuous); answers the choice when it closes,
// however it is closed.
int AskSerialNumberSequencing(int preselected);

}  // namespace vindle

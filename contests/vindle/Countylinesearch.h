// The county-line search panel: explains the off-road search and offers its ranges.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QTextEdit>
#include <QWidget>

#include "platform/ui/Form.h"

namespace vindle {

class TfmCountyLineSearch : public TForm {
public:
    explicit TfmCountyLineSearch(QWidget* parent = nullptr);

    QTextEdit* moExplain;
    QGroupBox* rgSearchRange;
    QButtonGroup* rangeButtons;
    QWidget* pbResults;
};

}  // namespace vindle

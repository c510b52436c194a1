// The SWR readout after a timed SWR check: Escape closes it, Shift+Escape closes it asking for a
// tune.
#pragma once

#include "platform/ui/Form.h"

class QLabel;

namespace brantor {

class TfmSWR : public TForm {
public:
    explicit TfmSWR(QWidget* parent = nullptr);

    QLabel* lblSWR;
    QLabel* pnEscapeInstruct;
    QLabel* pnTouchUpSWR;
    bool TuneOnClose = false;

    // Shows the text modally; true when the operator closed it with Shift+Escape.
    bool ShowReading(const std::string& text);

protected:
    void FormActivate() override { TuneOnClose = false; }
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace brantor

// The SWR readout (see SwrReadout.h).
#include "devices/brantor/panels/SwrReadout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace brantor {

// Shows one SWR text in a small modal window and tells the caller how the operator dismissed it.
// ShowReading sets the text and stays in ShowModal until the form closes. The release of Escape
// stores the state of Shift in TuneOnClose and closes the form, and ShowReading then returns that
// flag.
TfmSWR::TfmSWR(QWidget* parent) : TForm(parent) {
    setObjectName("fmSWR");
    setWindowTitle("SWR Readout");
    setFixedSize(271, 100);
    setAutoFillBackground(true);
    QPalette navy = palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(navy);
    lblSWR = new QLabel("SWR = 1.5-1", this);
    lblSWR->setObjectName("lblSWR");
    lblSWR->setAlignment(Qt::AlignCenter);
    QFont large = lblSWR->font();
    large.setBold(true);
    large.setPixelSize(32);
    lblSWR->setFont(large);
    SetLook(lblSWR, "color: yellow;");
    pnEscapeInstruct = new QLabel("Escape Terminates", this);
    pnEscapeInstruct->setObjectName("pnEscapeInstruct");
    pnTouchUpSWR = new QLabel("Shift+Escape Terminates and Tunes", this);
    pnTouchUpSWR->setObjectName("pnTouchUpSWR");
    for (QLabel* strip : {pnEscapeInstruct, pnTouchUpSWR}) {
        strip->setAlignment(Qt::AlignCenter);
        SetLook(strip, "color: white;");
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 2);
    layout->setSpacing(0);
    layout->addWidget(lblSWR, 1);
    layout->addWidget(pnEscapeInstruct);
    layout->addWidget(pnTouchUpSWR);
}

bool TfmSWR::ShowReading(const std::string& text) {
    lblSWR->setText(ToQString(text));
    ShowModal();
    return TuneOnClose;
}

// Escape acts on its release, when Shift is known; its press must not close the window first.
void TfmSWR::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TForm::keyPressEvent(event);
}

void TfmSWR::keyReleaseEvent(QKeyEvent* event) {
    // While Escape is held down Qt also delivers releases marked as auto-repeat. They go to the
    // base form, so only the real release closes the window.
    if (event->key() != Qt::Key_Escape || event->isAutoRepeat()) {
        TForm::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // The flag is set before the close because ShowReading reads it as soon as the modal loop
    // ends. Letting go of Shift before Escape gives false.
    TuneOnClose = (event->modifiers() & Qt::ShiftModifier) != 0;
    CloseWithResult(mrOk);
}

}  // namespace brantor

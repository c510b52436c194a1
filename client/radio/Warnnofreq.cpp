// TfmWarnNoFreq: the no-frequency warning of the entry lines.
#include "client/radio/Warnnofreq.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/core/Wizardcontrols.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

// Builds a read-only yellow note above three buttons and turns the button clicked into a modal
// result and, for the two offers, a flag. Both offers close with mrOk, so only the flags tell them
// apart; Cancel closes with mrCancel and sets neither. The flags hold the answer until the next
// activation clears them.
TfmWarnNoFreq::TfmWarnNoFreq(QWidget* owner) : TForm(owner) {
  setObjectName("fmWarnNoFreq");
  setWindowTitle("Warning: Radio mode and frequency not defined.");
  auto* column = new QVBoxLayout(this);
  moWarning = NewNamed<QPlainTextEdit>(this, "moWarning");
  moWarning->setReadOnly(true);
  SetLook(moWarning, "background: yellow;");
  moWarning->setPlainText(JoinContinuedLines(
      "No frequency and/or mode found for this radio. Please either setup a connection \n"
      "or select manual tracking under the Radio menu and enter a frequency and mode \n"
      "in the radio windows."));
  FitNoteToText(moWarning);
  column->addWidget(moWarning);
  auto* buttons = new QHBoxLayout;
  bnConnect = NewNamed<QPushButton>(this, "bnConnect", "Setup Radio Connection");
  bnManual = NewNamed<QPushButton>(this, "bnManual", "Perform Manual Tracking");
  bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
  for (QPushButton* button : {bnConnect, bnManual, bnCancel}) buttons->addWidget(button);
  column->addLayout(buttons);
  connect(bnConnect, &QPushButton::clicked, this, [this] {
    // Set before the close, so the choice is already in place when the caller gets mrOk.
    ConnectionRequested = true;
    CloseWithResult(mrOk);
  });
  connect(bnManual, &QPushButton::clicked, this, [this] {
    ManualTrackingRequested = true;
    CloseWithResult(mrOk);
  });
  connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

void TfmWarnNoFreq::FormActivate() {
  // Without this reset a form shown twice could carry both choices: connect the first time, manual
  // tracking the second, and both flags would be true.
  ConnectionRequested = false;
  ManualTrackingRequested = false;
}

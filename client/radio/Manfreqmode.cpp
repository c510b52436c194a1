// TfmManFreqMode: the manual tracking dialog.
#include "client/radio/Manfreqmode.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/core/Wizardcontrols.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

// Builds the dialog's widgets once and leaves it to FormActivate to set the starting choices. The
// dialog sends nothing to a radio: it closes with the choice standing in cbBand and cbMode, and
// Applied tells whether Apply was pressed.
TfmManFreqMode::TfmManFreqMode(QWidget* owner) : TForm(owner) {
  setObjectName("fmManFreqMode");
  setWindowTitle("Manual Radio Tracking");
  auto* column = new QVBoxLayout(this);
  moInstructions = NewNamed<QPlainTextEdit>(this, "moInstructions");
  moInstructions->setReadOnly(true);
  SetLook(moInstructions, "background: yellow;");
  moInstructions->setPlainText(JoinContinuedLines(
      "Select band and mode from combo boxes below\n"
      "\n"
      "Note: You can also enter frequency as Hz in the \n"
      "QSO Entry window\n"
      "e.g. F=14040000 followed by Enter\n"
      "also M=C followed by Enter will change the mode \n"
      "to CW, M=U for USB, M=L for LSB\n"
      "\n"
      "You can also enter frequency directly in the radio \n"
      "frequency window and click on the mode panel to \n"
      "change the mode"));
  // The fitting works from the text, so it has to come after the text is set.
  FitNoteToText(moInstructions);
  column->addWidget(moInstructions);
  auto* choices = new QGridLayout;
  cbBand = NewNamed<QComboBox>(this, "cbBand");
  for (const char* band : {"160", "80", "40", "20", "15", "10", "6"}) cbBand->addItem(band);
  cbMode = NewNamed<QComboBox>(this, "cbMode");
  for (const char* mode : {"CW", "LSB", "USB", "RTTY"}) cbMode->addItem(mode);
  choices->addWidget(new QLabel("Band", this), 0, 0);
  choices->addWidget(cbBand, 0, 1);
  choices->addWidget(new QLabel("Mode", this), 1, 0);
  choices->addWidget(cbMode, 1, 1);
  column->addLayout(choices);
  auto* buttons = new QHBoxLayout;
  moApply = NewNamed<QPushButton>(this, "moApply", "Apply");
  bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
  buttons->addWidget(moApply);
  buttons->addWidget(bnCancel);
  column->addLayout(buttons);
  // Applied is set before closing, so it already holds when the result is delivered. Cancel leaves
  // it at the false that FormActivate gave it.
  connect(moApply, &QPushButton::clicked, this, [this] {
    Applied = true;
    CloseWithResult(mrOk);
  });
  connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

// Clears the outcome of an earlier use, so an old Apply cannot be taken for a new one, and puts
// the choices back to 160 and CW.
void TfmManFreqMode::FormActivate() {
  Applied = false;
  // An index of -1 means no selection, which covers a band list that has been emptied.
  cbBand->setCurrentIndex(cbBand->count() > 0 ? 0 : -1);
  cbMode->setCurrentIndex(0);
  cbBand->setFocus();
}

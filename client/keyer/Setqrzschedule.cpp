// TfmCQTQRZSchedule: the CQT/QRZ schedule dialog.
#include "client/keyer/Setqrzschedule.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "client/keyer/Dialogparts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

namespace {
// Edits the schedule that decides between CQT and QRZ endings, using only pick lists. Edit loads
// the stored settings through Select, runs the dialog modally and, if Applied is set, collects the
// answer through Number. The two helpers work as a pair: a value missing from its list is shown as
// no selection and comes back unchanged. The terminate list depends on the initiate rate and is
// rebuilt when the operator changes that rate, with showing_ holding the rebuild off while Edit
// loads values.
void Select(QComboBox* list, int value) { list->setCurrentIndex(list->findText(QString::number(value))); }
// A list without a selection keeps the stored number: the lists offer no free text.
int Number(const QComboBox* list, int stored) { return list->currentIndex() < 0 ? stored : list->currentText().toInt(); }
}  // namespace

TfmCQTQRZSchedule::TfmCQTQRZSchedule(QWidget* owner) : TForm(owner) {
  setObjectName("fmCQTQRZSchedule");
  setWindowTitle("Setting CQT/QRZ Schedule");
  auto* column = new QVBoxLayout(this);
  moInstruct = NewInstructionMemo(
      this,
      "Use this form to set the schedule to be observed between ending a QSO with CQT and QRZ. \n"
      "CQT and QRZ both will log the QSO but will use different ending messages. Typically, you would \n"
      "want CQTto be a verbose ending and QRZ to be shorter but that is not a requirement. ",
      70);
  column->addWidget(moInstruct);

  auto* initiating = new QGroupBox("  Initiating/Terminating QRZ  ", this);
  auto* g = new QGridLayout(initiating);
  rbDontUseQRZ = NewNamed<QRadioButton>(initiating, "rbDontUseQRZ", "Do not auto-schedule QRZ");
  rbInitiateQRZ = NewNamed<QRadioButton>(initiating, "rbInitiateQRZ", "Auto-schedule QRZ ");
  cbInitQRZ = NewNamed<QComboBox>(initiating, "cbInitQRZ");
  for (int rate = 50; rate <= 300; rate += 10) cbInitQRZ->addItem(QString::number(rate));
  cbTerminateQRZ = NewNamed<QComboBox>(initiating, "cbTerminateQRZ");
  g->addWidget(rbDontUseQRZ, 0, 0, 1, 2);
  g->addWidget(rbInitiateQRZ, 1, 0, 1, 2);
  g->addWidget(new QLabel("Initiate QRZ when rate exceeds ", initiating), 2, 0);
  g->addWidget(cbInitQRZ, 2, 1);
  g->addWidget(new QLabel("Terminate QRZ when rate  falls below ", initiating), 3, 0);
  g->addWidget(cbTerminateQRZ, 3, 1);
  column->addWidget(initiating);

  auto* single = new QGroupBox("  Schedule a Single CQT  ", this);
  auto* s = new QGridLayout(single);
  cbMaxQso = NewNamed<QComboBox>(single, "cbMaxQso");
  for (int n : {5, 10, 15, 20, 25, 30}) cbMaxQso->addItem(QString::number(n));
  cbMaxMins = NewNamed<QComboBox>(single, "cbMaxMins");
  for (int n = 1; n <= 10; ++n) cbMaxMins->addItem(QString::number(n));
  s->addWidget(new QLabel("After at most this many QSOs", single), 0, 0);
  s->addWidget(cbMaxQso, 0, 1);
  s->addWidget(new QLabel("After at most this many minutes", single), 1, 0);
  s->addWidget(cbMaxMins, 1, 1);
  column->addWidget(single);

  AddApplyCancel(this, column, Applied, bnApply, bnCancel);

  rbDontUseQRZ->setChecked(true);
  Select(cbMaxQso, 5);
  Select(cbMaxMins, 5);
  Select(cbInitQRZ, 100);
  // Called directly because the change signal is connected only below, so selecting 100 above
  // triggers no rebuild.
  BuildTerminateList(100);
  // This signal also fires for selections made by code, not just by the operator, so the handler
  // has to check showing_.
  connect(cbInitQRZ, &QComboBox::currentIndexChanged, this, [this] {
    if (!showing_) cbInitQRZChange();
  });
}

// The upper end is the initiate rate itself, so no offered terminate rate exceeds it: 100 gives
// ten entries, 10 to 100, with 100 selected. Below 10 the list stays empty and nothing is
// selected.
void TfmCQTQRZSchedule::BuildTerminateList(int initiate) {
  cbTerminateQRZ->clear();
  for (int rate = 10; rate <= initiate; rate += 10) cbTerminateQRZ->addItem(QString::number(rate));
  Select(cbTerminateQRZ, initiate);
}

void TfmCQTQRZSchedule::cbInitQRZChange() {
  // Read before the rebuild, which clears the list and its selection.
  const QString kept = cbTerminateQRZ->currentText();
  const int initiate = cbInitQRZ->currentText().toInt();
  BuildTerminateList(initiate);
  // With 80 chosen, raising the initiate rate from 100 to 150 keeps 80. Lowering it to 60 drops 80
  // from the list, so the rebuild's choice of 60 stands.
  const int index = kept.isEmpty() ? -1 : cbTerminateQRZ->findText(kept);
  if (index >= 0) cbTerminateQRZ->setCurrentIndex(index);
}

TQrzScheduleSettings TfmCQTQRZSchedule::Edit(const TQrzScheduleSettings& settings) {
  showing_ = true;
  (settings.Enabled ? rbInitiateQRZ : rbDontUseQRZ)->setChecked(true);
  Select(cbInitQRZ, settings.InitiateRate);
  // Searches the list as last built, since showing_ blocks a rebuild. With a list up to 100, a
  // stored 120 leaves no selection, and Number returns 120 unless the operator picks a rate or
  // changes the initiate rate.
  Select(cbTerminateQRZ, settings.TerminateRate);
  Select(cbMaxQso, settings.MaxQrzEndings);
  Select(cbMaxMins, settings.MaxMinutes);
  showing_ = false;
  ShowModal();
  // Without Apply the caller gets its own settings back, whatever was selected in the dialog.
  if (!Applied) return settings;
  TQrzScheduleSettings result;
  result.Enabled = rbInitiateQRZ->isChecked();
  result.InitiateRate = Number(cbInitQRZ, settings.InitiateRate);
  result.TerminateRate = Number(cbTerminateQRZ, settings.TerminateRate);
  // A stored count that is not offered, such as 12, survives an Apply as 12 when the operator
  // leaves the box alone.
  result.MaxQrzEndings = Number(cbMaxQso, settings.MaxQrzEndings);
  result.MaxMinutes = Number(cbMaxMins, settings.MaxMinutes);
  return result;
}

// TfmReportPosition (see Reportposition.h).
#include "client/gps/Reportposition.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

// Composes a latitude and a longitude message and hands one of them, or both joined, to the
// SendText callback. SetPosition fills the two edits, the operator may change them, and
// bnSendClick reads whatever they hold at that moment. The button ids 0 to 2 given here are the
// values SelectReport takes and bnSendClick switches on, so the captions and the switch must keep
// the same order. Both callbacks are optional: with one unset, its action does nothing.
TfmReportPosition::TfmReportPosition(QWidget* owner) : TForm(owner) {
  setObjectName("fmReportPosition");
  setWindowTitle("Reporting GPS Position");
  auto* group = NewNamed<QGroupBox>(this, "rgSelectReport", "  Select Components to Send  ");
  auto* groupLayout = new QVBoxLayout(group);
  rgSelectReport = new QButtonGroup(this);
  const char* const items[] = {"Send Latitude and Longitude", "Send Latitude Only", "Send Longitude Only"};
  for (int i = 0; i < 3; ++i) {
    auto* item = new QRadioButton(items[i], group);
    rgSelectReport->addButton(item, i);
    groupLayout->addWidget(item);
  }
  ebLatMsg = NewNamed<QLineEdit>(this, "ebLatMsg");
  ebLongMsg = NewNamed<QLineEdit>(this, "ebLongMsg");
  cbSpeed = NewNamed<QComboBox>(this, "cbSpeed");
  // Eleven entries, 20 to 40. Each text must stay a plain number, since cbSpeedChange turns it
  // back with toInt.
  for (int wpm = 20; wpm <= 40; wpm += 2) cbSpeed->addItem(QString::number(wpm));
  auto* send = NewNamed<QPushButton>(this, "bnSend", "Send");
  auto* close = NewNamed<QPushButton>(this, "bnClose", "Close");
  send->setAutoDefault(false);
  close->setAutoDefault(false);
  connect(send, &QPushButton::clicked, this, [this] { bnSendClick(); });
  connect(close, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
  // The activated signal comes only from the operator's own pick, not from an index set in code,
  // which is why FormActivate calls cbSpeedChange itself.
  connect(cbSpeed, &QComboBox::activated, this, [this] { cbSpeedChange(); });
  auto* form = new QFormLayout;
  form->addRow("Latitude Message", ebLatMsg);
  form->addRow("Longitude Message", ebLongMsg);
  form->addRow("Keying speed:", cbSpeed);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(send);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(form);
  layout->addLayout(buttons);
  SelectReport(0);
}

void TfmReportPosition::SetPosition(const std::string& latitude, const std::string& longitude) {
  // The limit of 29 characters counts the prefix: 25 remain for the latitude and 23 for the
  // longitude, and the rest is cut. The leading space of " LONG " keeps the two parts apart when
  // they are sent joined.
  ebLatMsg->setText(ToQString(("LAT " + latitude).substr(0, 29)));
  ebLongMsg->setText(ToQString((" LONG " + longitude).substr(0, 29)));
}

int TfmReportPosition::SelectedReport() const { return rgSelectReport->checkedId(); }

void TfmReportPosition::SelectReport(int index) {
  // An index without a button gives null and leaves the selection as it was.
  if (QAbstractButton* item = rgSelectReport->button(index)) item->setChecked(true);
}

void TfmReportPosition::FormActivate() {
  SelectReport(0);
  cbSpeedChange();
}

void TfmReportPosition::cbSpeedChange() {
  if (SetSpeed) SetSpeed(cbSpeed->currentText().toInt());
}

void TfmReportPosition::bnSendClick() {
  const std::string latitude = FromQString(ebLatMsg->text()), longitude = FromQString(ebLongMsg->text());
  std::string text;
  switch (SelectedReport()) {
    case 0: text = latitude + longitude; break;
    case 1: text = latitude; break;
    case 2: text = longitude; break;
    // With no button checked the id is -1, and nothing is sent.
    default: return;
  }
  // The dialog stays open, so that a message can be repeated.
  if (SendText) SendText(text);
}

void TfmReportPosition::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    bnSendClick();
    return;
  }
  TForm::keyPressEvent(event);
}

// The periodic identification dialog and its notice.
#include "client/keyer/Setidparameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "client/core/Coretext.h"
#include "client/keyer/Dialogparts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

// Builds and serves two windows around a station's periodic identification. The settings dialog is
// filled by Show from a settings record and read back by Settings, while Applied tells a caller
// whether the edit counts. The notice is a separate top-level window: a mouse release on its panel
// and the Escape key both end in Confirm, which records the answer, hides the window and runs the
// callback given at construction.
TfmSetIDParameters::TfmSetIDParameters(QWidget* owner) : TForm(owner) {
  setObjectName("fmSetIDParameters");
  setWindowTitle("Setting Station ID Parameters");
  auto* column = new QVBoxLayout(this);
  moInstruct = NewInstructionMemo(
      this,
      "Operating with a 1x1 call requires that you identify using your normal station call at \n"
      "least once every hour. Use this form to set various parameters associated with the \nidentification.",
      70);
  column->addWidget(moInstruct);
  auto* period = new QHBoxLayout;
  ckbEnableID = NewNamed<QCheckBox>(this, "ckbEnableID", "Enable Periodic Identification to Occur Every ");
  cbIDPeriod = NewNamed<QComboBox>(this, "cbIDPeriod");
  cbIDPeriod->addItems({"15", "30", "45", "60"});
  period->addWidget(ckbEnableID);
  period->addWidget(cbIDPeriod);
  period->addWidget(new QLabel("Minutes", this));
  column->addLayout(period);
  auto* mode = NewNamed<QGroupBox>(this, "rgAutoID", "  Message Initiation Mode  ");
  auto* modes = new QHBoxLayout(mode);
  rbAutomatic = NewNamed<QRadioButton>(mode, "rbAutomatic", "Automatic");
  rbManual = NewNamed<QRadioButton>(mode, "rbManual", "Manual with Operator Alert");
  modes->addWidget(rbAutomatic);
  modes->addWidget(rbManual);
  column->addWidget(mode);
  auto* message = new QHBoxLayout;
  ebIDMessage = NewNamed<QLineEdit>(this, "ebIDMessage");
  message->addWidget(new QLabel("Identification Message", this));
  message->addWidget(ebIDMessage);
  column->addLayout(message);
  AddApplyCancel(this, column, Applied, bnApply, bnCancel);
  cbIDPeriod->setCurrentIndex(0);
  rbAutomatic->setChecked(true);
}

void TfmSetIDParameters::Show(const TPeriodicIdSettings& settings) {
  ckbEnableID->setChecked(settings.Enabled);
  // An interval outside the list, such as 20, gives index -1 and leaves the box without a
  // selection; Settings(20) then hands back 20 instead of reading an empty text as 0.
  cbIDPeriod->setCurrentIndex(cbIDPeriod->findText(QString::number(settings.Minutes)));
  (settings.Automatic ? rbAutomatic : rbManual)->setChecked(true);
  ebIDMessage->setText(ToQString(settings.Message));
}

TPeriodicIdSettings TfmSetIDParameters::Settings(int minutes) const {
  TPeriodicIdSettings s;
  s.Enabled = ckbEnableID->isChecked();
  s.Minutes = cbIDPeriod->currentIndex() < 0 ? minutes : cbIDPeriod->currentText().toInt();
  s.Automatic = rbAutomatic->isChecked();
  // The length limit of 25 is applied on reading, so the field can show more text than the
  // returned record holds.
  s.Message = CutText(FromQString(ebIDMessage->text()), 25);
  return s;
}

// Takes no parent, so Qt deletes it with no other widget and its creator owns it. The callback may
// be empty.
TfmOneByOneIDNotice::TfmOneByOneIDNotice(std::function<void()> confirmed) : confirmed_(std::move(confirmed)) {
  setObjectName("fmOneByOneIDNotice");
  setWindowTitle("Notice to Send 1x1 ID Message");
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  Panel1 = NewNamed<QLabel>(this, "Panel1", "Click here or press Escape to send ID message");
  Panel1->setAlignment(Qt::AlignCenter);
  SetLook(Panel1, "background-color: red; color: white; font-weight: bold; font-size: 18pt; padding: 16px;");
  // Mouse events over the label go to the label first; the filter lets the notice see them without
  // a label subclass.
  Panel1->installEventFilter(this);
  column->addWidget(Panel1);
  // Comes after the panel is in the layout, because the size hint is computed from the layout's
  // contents.
  setFixedSize(sizeHint());
}

// The flag is set and the window hidden before the callback runs, so the callback already finds
// both done. Nothing in this class sets the flag back to false.
void TfmOneByOneIDNotice::Confirm() {
  Confirmed = true;
  hide();
  // Calling an empty std::function throws, hence the test.
  if (confirmed_) confirmed_();
}

void TfmOneByOneIDNotice::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Confirm();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool TfmOneByOneIDNotice::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel1 && event->type() == QEvent::MouseButtonRelease) {
    Confirm();
    // True ends the handling here, so the label does not get the release; other events take the
    // base class's path.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// TfmAbout: the About box.
#include "client/core/Aboutunit.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "client/core/Coretext.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Look.h"

std::string VersionHintText(const std::string& version) {
  std::vector<std::string> parts = SplitFields(version, ".");
  parts.resize(4);
  std::string patch = parts[3];
  // Pads by text length, not by value: "4" becomes "04", while "12" or an empty part stays
  // unchanged.
  if (patch.size() == 1) patch = "0" + patch;
  return "Version " + parts[0] + "." + parts[1] + "." + parts[2] + " patched through Patch " + parts[0] + parts[1] +
         parts[2] + "-" + patch;
}

// Builds the fixed layout from top to bottom; pnVersion gets no text here and is filled in by
// FormActivate.
TfmAbout::TfmAbout(QWidget* owner) : TForm(owner) {
  setObjectName("fmAbout");
  setWindowTitle("About Tovra de Dervo");
  auto* column = new QVBoxLayout(this);

  pnImage = NewNamed<QWidget>(this, "pnImage");
  pnImage->setMinimumSize(360, 160);
  auto* image = new QVBoxLayout(pnImage);
  // Without the zero margins a border would show between the gradient and the panel's edge.
  image->setContentsMargins(0, 0, 0, 0);
  // The artwork: the program's name on a night-sky ground, filling the panel.
  imAbout = NewNamed<QLabel>(pnImage, "imAbout", "Tovra");
  imAbout->setAlignment(Qt::AlignCenter);
  SetLook(imAbout,
      "QLabel { color: #ffd24a; font: bold italic 44pt; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
      "stop:0 #0b1d4a, stop:1 #2b5fa8); }");
  image->addWidget(imAbout);
  // Stretch 1 gives the artwork the spare height when the box grows, as the rows below are added
  // with stretch 0.
  column->addWidget(pnImage, 1);

  pnVersion = NewNamed<QLabel>(this, "pnVersion");
  pnVersion->setAlignment(Qt::AlignCenter);
  // font() gives a value to copy, so the changes reach the label only through setFont.
  QFont big = pnVersion->font();
  big.setPointSize(16);
  big.setBold(true);
  big.setItalic(true);
  pnVersion->setFont(big);
  pnVersion->setFrameShape(QFrame::Panel);
  pnVersion->setFrameShadow(QFrame::Raised);
  column->addWidget(pnVersion);

  gbProgramInfo = NewNamed<QGroupBox>(this, "gbProgramInfo");
  auto* info = new QVBoxLayout(gbProgramInfo);
  lbRight1 = NewNamed<QLabel>(gbProgramInfo, "lbRight1", "Tovra contest logging, written and maintained by Dervo");
  lbRight1->setAlignment(Qt::AlignCenter);
  info->addWidget(lbRight1);
  column->addWidget(gbProgramInfo);
}

// Reads VersionText on each call, so the label and its tooltip are set from the same value.
void TfmAbout::FormActivate() {
  pnVersion->setText(QString::fromStdString("Version " + VersionText));
  pnVersion->setToolTip(QString::fromStdString(VersionHintText(VersionText)));
}

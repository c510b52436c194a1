// TfmSelectGPS: the GPS selection dialog (see Selectgps.h).
#include "client/gps/Selectgps.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/Controls.h"

// Offers three GPS choices as radio buttons whose ids, 0 to 2, are the index that ItemIndex
// returns and SetItemIndex takes. "No GPS" is checked from the start. Apply only closes the dialog
// and reports nothing itself, so the choice is read through ItemIndex afterwards.
TfmSelectGPS::TfmSelectGPS(QWidget* owner) : TForm(owner) {
  setObjectName("fmSelectGPS");
  setWindowTitle("GPS Selection");
  rgSelectGPS = NewNamed<QGroupBox>(this, "rgSelectGPS", "  Select GPS Type  ");
  auto* columns = new QGridLayout(rgSelectGPS);
  Items = new QButtonGroup(this);
  const char* const captions[] = {"No GPS", "Local GPS", "Remote GPS"};
  for (int i = 0; i < 3; ++i) {
    auto* item = new QRadioButton(captions[i], rgSelectGPS);
    Items->addButton(item, i);
    columns->addWidget(item, 0, i);
  }
  SetItemIndex(0);
  bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
  connect(bnApply, &QPushButton::clicked, this, [this] { close(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(rgSelectGPS);
  layout->addWidget(bnApply, 0, Qt::AlignHCenter);
}

int TfmSelectGPS::ItemIndex() const { return Items->checkedId(); }

void TfmSelectGPS::SetItemIndex(int index) {
  // An index outside 0 to 2 finds no button and keeps the present choice.
  if (QAbstractButton* item = Items->button(index)) item->setChecked(true);
}

// TfmSpotCon: the spot filter dialog.
#include "client/radio/Spotcon.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

#include "client/core/Wizardcontrols.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace {

// Builds the spot filter dialog and carries its choices between caller and user. The constructor
// fills the boxes with fixed item lists, ShowValues then selects the stored values, and
// FormActivate clears Applied and puts the focus on the field that OpenOn names. Apply and Cancel
// only close the form with a result; nothing here stores the filter, so the choices stay in the
// boxes. OpenOn must be set before the form is activated.
QComboBox* NewList(QWidget* owner, const char* name, int tag, std::initializer_list<const char*> items) {
  auto* box = NewNamed<QComboBox>(owner, name);
  for (const char* item : items) box->addItem(item);
  box->setProperty("tag", tag);
  return box;
}

// The match covers the whole text but ignores case, so "europe" selects "Europe". A miss gives
// index -1, which clears the box instead of keeping its previous item.
void Choose(QComboBox* box, const std::string& value) {
  box->setCurrentIndex(box->findText(QString::fromStdString(value), Qt::MatchFixedString));
}

}  // namespace

TfmSpotCon::TfmSpotCon(QWidget* owner) : TForm(owner) {
  setObjectName("fmSpotCon");
  setWindowTitle("Spot Filtering");
  auto* column = new QVBoxLayout(this);
  lbNote = NewNamed<QLabel>(this, "lbNote",
                            JoinContinuedLines("Note: To check that spots are being received by \nthe program use the "
                                               "Network Msgs tab."));
  lbNote->setWordWrap(true);
  SetLook(lbNote, "background: yellow;");
  column->addWidget(lbNote);
  const auto regions = {"ALL", "N. America", "S. America", "Europe", "Asia", "Oceana", "Africa"};
  // The tags follow the numbering of OpenOn and of the array in FormActivate; the mode box shares
  // 0 with the bands, having no number of its own.
  cbBands = NewList(this, "cbBands", 0, {"ALL", "160", "80", "40", "20", "15", "10", "6", "2"});
  cbModes = NewList(this, "cbModes", 0, {"ALL", "CW", "SSB"});
  cbMaxAge = NewList(this, "cbMaxAge", 1, {"15", "30", "45", "60", "90", "120", "150", "180"});
  cbSource = NewList(this, "cbSource", 2, {"Local Op", "Cluster", "Both"});
  cbSpotterRegions = NewList(this, "cbSpotterRegions", 3, regions);
  cbSpottedRegions = NewList(this, "cbSpottedRegions", 4, regions);
  cbBands->setCurrentIndex(0);
  // Qt selects the first item added to an empty box, so -1 is needed to start this one blank.
  cbModes->setCurrentIndex(-1);
  cbMaxAge->setCurrentIndex(cbMaxAge->count() - 1);
  cbSource->setCurrentText("Both");
  cbSpotterRegions->setCurrentIndex(0);
  cbSpottedRegions->setCurrentIndex(0);
  auto* fields = new QFormLayout;
  fields->addRow("Bands to Pass", cbBands);
  fields->addRow("Modes to Pass", cbModes);
  fields->addRow("Max Spot Age (mins)", cbMaxAge);
  fields->addRow("Spot Sources to Pass", cbSource);
  fields->addRow("Spotting Regions to Pass", cbSpotterRegions);
  fields->addRow("Spotted Stns. to Pass", cbSpottedRegions);
  column->addLayout(fields);
  auto* buttons = new QHBoxLayout;
  bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
  bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
  buttons->addWidget(bnApply);
  buttons->addWidget(bnCancel);
  column->addLayout(buttons);
  connect(bnApply, &QPushButton::clicked, this, [this] {
    // Set before closing, so the flag already holds when the caller gets control back.
    Applied = true;
    CloseWithResult(mrOk);
  });
  connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

void TfmSpotCon::ShowValues(const std::string& band, const std::string& modes, const std::string& maxAge,
                            const std::string& source, const std::string& spotterRegion,
                            const std::string& spottedRegion) {
  Choose(cbBands, band);
  Choose(cbModes, modes);
  Choose(cbMaxAge, maxAge);
  Choose(cbSource, source);
  Choose(cbSpotterRegions, spotterRegion);
  Choose(cbSpottedRegions, spottedRegion);
}

void TfmSpotCon::FormActivate() {
  Applied = false;
  // The order is the meaning of OpenOn: 3 picks cbSpotterRegions. Any number outside 0 to 4 falls
  // back to the bands box.
  QComboBox* const fields[] = {cbBands, cbMaxAge, cbSource, cbSpotterRegions, cbSpottedRegions};
  QComboBox* field = fields[OpenOn >= 0 && OpenOn < 5 ? OpenOn : 0];
  field->setFocus();
  // The chosen field opens its list once the dialog stands (the bands box stays closed).
  if (OpenOn > 0 && OpenOn < 5 && isVisible()) QTimer::singleShot(0, field, [field] {
      // Checked again because the dialog may have closed before the timer fires; with the field as
      // the timer's context, a destroyed box cancels the call.
      if (field->isVisible()) field->showPopup();
    });
}

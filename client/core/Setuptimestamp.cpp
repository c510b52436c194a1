// The logging time stamp dialog and the offset arithmetic behind it.
#include "client/core/Setuptimestamp.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

#include "strfcns/Strfcns.h"
#include "client/core/Wizardcontrols.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {
// A TDateTime counts in days, so one hour is 1/24 and a stamp moves by adding multiples of it.
constexpr double kOneHour = 1.0 / 24.0;
constexpr int kChoicesBefore = 12;
constexpr int kChoiceCount = 24;
}  // namespace

std::string TimeStampText(TDateTime when) { return FormatDateTime("yyyy-mm-dd hhnn", when); }

// The loop index less 12 gives the hours to add: index 0 is twelve hours earlier, index 12 the
// shown stamp itself and index 23 eleven hours later. For 1430 the list therefore runs from 0230
// of the same day to 0130 of the next.
void TimeStampChoices(TDateTime shown, TStringList& list) {
  list.Clear();
  for (int i = 0; i < kChoiceCount; ++i) list.Add(TimeStampText(shown + (i - kChoicesBefore) * kOneHour));
}

// With 1400 shown and 1100 selected the difference is 0.125 day, which makes 180 minutes and 3
// hours, so an offset of 0 becomes -3. Whole days drop out: a stamp 25 hours earlier also lowers
// the offset by just 1. Equal stamps leave it alone.
int OffsetAfterSelection(int offset, TDateTime shown, TDateTime selected) {
  const double difference = std::fabs(double(selected) - double(shown));
  // Whole minutes of the day part, so that the representation of the stamps adds no stray hour.
  const long minutes = std::lround((difference - std::floor(difference)) * MinutesPerDay) % 1440;
  const int hours = static_cast<int>(minutes / 60);
  if (double(selected) < double(shown)) return offset - hours;
  if (double(selected) > double(shown)) return offset + hours;
  return offset;
}

std::string OffsetCaption(int offset) { return "Current time stamp offset is:" + std::to_string(offset) + " hour"; }

TfmSetupTimeStamp::TfmSetupTimeStamp(QWidget* owner) : TForm(owner) {
  setObjectName("fmSetupTimeStamp");
  setWindowTitle("Setting Up Logging Time Stamp");
  auto* column = new QVBoxLayout(this);
  rgTimeStampSource = new TRadioGroup("  Time Stamp Source  ",
                                      {"Use GPS time when available. Otherwise use CPU time", "Always use CPU time"}, 1,
                                      this);
  rgTimeStampSource->setObjectName("rgTimeStampSource");
  auto* calibrate = new QGroupBox("  Calibrate CPU Time  ", this);
  auto* grid = new QGridLayout(calibrate);
  lblOffset = NewNamed<QLabel>(calibrate, "lblOffset");
  SetLook(lblOffset, "background-color: yellow;");
  ebTimeStamp = NewNamed<QLineEdit>(calibrate, "ebTimeStamp");
  ebTimeStamp->setReadOnly(true);
  cbSelTimeStamp = NewNamed<QComboBox>(calibrate, "cbSelTimeStamp");
  grid->addWidget(lblOffset, 0, 0, 1, 3);
  grid->addWidget(new QLabel("Time stamp for current time including offset", calibrate), 1, 0);
  grid->addWidget(ebTimeStamp, 1, 1);
  grid->addWidget(new QLabel("GMT", calibrate), 1, 2);
  grid->addWidget(new QLabel("Select correct time stamp for current time", calibrate), 2, 0);
  grid->addWidget(cbSelTimeStamp, 2, 1);
  auto* buttons = new QHBoxLayout;
  bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
  bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
  buttons->addStretch();
  buttons->addWidget(bnApply);
  buttons->addWidget(bnCancel);
  column->addWidget(rgTimeStampSource);
  column->addWidget(calibrate);
  column->addLayout(buttons);
  connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
  connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
  // Only the operator's pick changes the offset, not the filling of the list.
  connect(cbSelTimeStamp, qOverload<int>(&QComboBox::activated), this, [this](int) { cbSelTimeStampChange(); });
}

void TfmSetupTimeStamp::ShowTimeStamp() {
  ebTimeStamp->setText(ToQString(TimeStampText(strfcns::UtcNow() + Offset * kOneHour)));
}

void TfmSetupTimeStamp::FormActivate() {
  Applied = false;
  // Must come before the list is searched below, because the entry to preselect is found by the
  // text this puts into ebTimeStamp.
  ShowTimeStamp();
  TStringList choices;
  // The choices centre on the stamp with the offset already applied, so a pick is a correction to
  // the running offset and not a new offset counted from UTC.
  TimeStampChoices(strfcns::UtcNow() + Offset * kOneHour, choices);
  cbSelTimeStamp->clear();
  for (const std::string& choice : choices) cbSelTimeStamp->addItem(ToQString(choice));
  cbSelTimeStamp->setCurrentIndex(cbSelTimeStamp->findText(ebTimeStamp->text()));
}

void TfmSetupTimeStamp::cbSelTimeStampChange() {
  const auto shown = strfcns::ParseDateHhmm(FromQString(ebTimeStamp->text()).c_str());
  const auto selected = strfcns::ParseDateHhmm(FromQString(cbSelTimeStamp->currentText()).c_str());
  // A text that does not parse as a stamp, on either side, leaves the offset and the caption as
  // they were.
  if (!shown || !selected) return;
  Offset = OffsetAfterSelection(Offset, *shown, *selected);
  // The box must follow the new offset at once, since the next pick is measured from the stamp it
  // shows.
  ShowTimeStamp();
  lblOffset->setText(ToQString(OffsetCaption(Offset)));
}

void TfmSetupTimeStamp::bnApplyClick() {
  // Offset already holds the last pick whichever button closes the dialog, so this flag alone
  // tells the caller whether to use it.
  Applied = true;
  close();
}

void TfmSetupTimeStamp::bnCancelClick() { close(); }

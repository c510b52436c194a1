// The GPS data page: its panel of labels on the GPS tab and what one refresh writes into them.
#include "client/gps/Gpsdatapage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <initializer_list>

#include "client/gps/Gpsdisplay.h"
#include "client/gps/Gpspaint.h"
#include "contestframework/Geodesy.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"

namespace {

// The text goes in at once, so a label shows its placeholder before the first reading arrives.
QLabel* NewLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = NewNamed<QLabel>(parent, name);
  label->setText(text);
  return label;
}

}  // namespace

// The tab is the Qt parent, so the page is deleted with it. The controls are made first, then laid
// out, and the finished panel goes into the tab's column last. Most of the placeholder texts are
// written again by Reset, so a change to one belongs in both places.
TGpsDataPage::TGpsDataPage(const TGpsDataControls& controls) : QObject(controls.Tab) {
  pnGPSData = NewNamed<QWidget>(controls.Tab, "pnGPSData");
  auto* grid = new QGridLayout(pnGPSData);
  pnGPSStatus = NewLabel(pnGPSData, "pnGPSStatus", "GPS: OFF");
  pnGPSStatus->setToolTip("Use  GPS menu item to enable");
  pnGPSStatus->setAlignment(Qt::AlignCenter);
  lblSatsView = NewLabel(pnGPSData, "lblSatsView", "Satellites In View: _");
  lblSatTime = NewLabel(pnGPSData, "lblSatTime", "GPS Time: __:__:__Z");
  lblLat = NewLabel(pnGPSData, "lblLat", "Latitude: __.____");
  lblLong = NewLabel(pnGPSData, "lblLong", "Longitude: ___.____");
  lblGridSquare = NewLabel(pnGPSData, "lblGridSquare", "Grid Square: ");
  ebGridSquare = NewNamed<QLineEdit>(pnGPSData, "ebGridSquare");
  // Calling an empty std::function throws, so nothing is connected without a callback. The lambda
  // keeps its own copy, and the controls struct may go away after construction. textChanged also
  // fires for setText, so a new grid from ShowPositionAndGrid reaches the callback just as typing
  // does.
  if (controls.GridSquareChanged)
    connect(ebGridSquare, &QLineEdit::textChanged, this, [changed = controls.GridSquareChanged] { changed(); });
  lblGPSSpeed = NewLabel(pnGPSData, "lblGPSSpeed", "Speed: ___ mph");
  lblGPSHeading = NewLabel(pnGPSData, "lblGPSHeading", "Heading: ___");
  lblUpdateRate = NewLabel(pnGPSData, "lblUpdateRate", "Update Rate: ___ secs");
  lblAlertRange = NewLabel(pnGPSData, "lblAlertRange", "Alert Range: ___ miles");
  lblMilesToWP = NewLabel(pnGPSData, "lblMilesToWP", "N/A");
  lblMilesToWP->setAlignment(Qt::AlignCenter);
  pnWPCalc = NewLabel(pnGPSData, "pnWPCalc", "");
  // Stays hidden until ShowWaypointDistance gets a status from 0 to 2.
  pnWPCalc->hide();
  pnGPSAction = NewLabel(pnGPSData, "pnGPSAction", "GPS Advisory: OFF");
  pnGPSAction->setAlignment(Qt::AlignCenter);
  int row = 0;
  grid->addWidget(pnGPSStatus, row++, 0, 1, 2);
  for (QWidget* w : std::initializer_list<QWidget*>{lblSatsView, lblSatTime, lblLat, lblLong, lblGridSquare})
    grid->addWidget(w, row++, 0, 1, 2);
  // After the loop row is 6, so row - 1 is row 5, where lblGridSquare went. That label must stay
  // the last in the list above, or the field lands beside another one.
  grid->addWidget(ebGridSquare, row - 1, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{lblGPSSpeed, lblGPSHeading, lblUpdateRate, lblAlertRange})
    grid->addWidget(w, row++, 0, 1, 2);
  // Only the second call advances row, which keeps the distance and its method letter side by side
  // in row 10.
  grid->addWidget(lblMilesToWP, row, 0);
  grid->addWidget(pnWPCalc, row++, 1);
  grid->addWidget(pnGPSAction, row++, 0, 1, 2);
  // The tab needs its QVBoxLayout before the page is made. With another layout or none, the panel
  // is still a child of the tab but takes no place in a column.
  if (controls.Tab != nullptr)
    if (auto* page = qobject_cast<QVBoxLayout*>(controls.Tab->layout())) page->insertWidget(0, pnGPSData);
}

void TGpsDataPage::Reset() {
  pnGPSStatus->setText("GPS: OFF");
  // The pair is the background colour first, then the text colour.
  PaintPanel(pnGPSStatus, {"red", "white"});
  lblSatsView->setText("Satellites In View: _");
  lblSatTime->setText("GPS Time: __:__:__Z");
  lblLat->setText("Latitude: __.____");
  lblLong->setText("Longitude: ___.____");
  lblGPSSpeed->setText("Speed: ___ mph");
  lblGPSHeading->setText("Heading: ___");
  lblUpdateRate->setText("Update Rate: ___ secs");
  lblAlertRange->setText("Alert Range: ___ miles");
  lblMilesToWP->setText("N/A");
}

// Each step writes its own controls from the same reading and needs no result of another step. The
// alert range and the advisory are not part of a reading, so no step here writes them.
void TGpsDataPage::Show(const TGpsReading& reading, bool fourCharacterGrid) {
  ShowGPSOn(reading.Type);
  ShowSatellites(reading);
  ShowGPSTime(reading);
  ShowPositionAndGrid(reading, fourCharacterGrid);
  ShowSpeed(reading);
  ShowHeading(reading);
  ShowUpdateRate(reading);
  ShowWaypointDistance(reading);
}

void TGpsDataPage::ShowGPSOn(int type) {
  // Any type other than 1 reads as remote, the default 0 included.
  pnGPSStatus->setText(type == 1 ? "GPS: ON(Local)" : "GPS: ON(Remote)");
  PaintPanel(pnGPSStatus, {"lime", "black"});
  PaintPanel(pnGPSData, {"", ""});
}

void TGpsDataPage::ShowSatellites(const TGpsReading& reading) {
  lblSatsView->setText(ToQString("Sats In View: " + reading.Satellites.substr(0, 2)));
}

void TGpsDataPage::ShowGPSTime(const TGpsReading& reading) {
  if (!reading.HasDateTime) return;
  const std::string dateTime = reading.DateTime.substr(0, 19);
  // A full text has 19 characters and the clock starts at index 11: "05/17/2024 13:04:09" gives
  // "13:04:09". On a text shorter than 11 characters substr(11, 8) would throw.
  if (dateTime.size() < 19) return;
  lblSatTime->setText(ToQString("GPS Time: " + dateTime.substr(11, 8) + "Z"));
}

// The labels take the ready texts, while the grid is worked out from the numeric position. The
// field is compared without regard to case, so a grid typed in small letters stays as typed while
// the position remains in that square.
void TGpsDataPage::ShowPositionAndGrid(const TGpsReading& reading, bool fourCharacterGrid) {
  lblLat->setText(ToQString("Latitude: " + reading.LatitudeText.substr(0, 10)));
  lblLong->setText(ToQString("Longitude: " + reading.LongitudeText.substr(0, 11)));
  const std::string grid =
      cfw::GridSquareOfLatLon(reading.Latitude, reading.Longitude).substr(0, fourCharacterGrid ? 4 : 6);
  lblGridSquare->setText(ToQString("Grid Square: " + grid));
  // An unchanged grid raises no change event.
  if (ebGridSquare->text().compare(ToQString(grid), Qt::CaseInsensitive) != 0) ebGridSquare->setText(ToQString(grid));
}

void TGpsDataPage::ShowSpeed(const TGpsReading& reading) {
  lblGPSSpeed->setText(ToQString("Speed: " + reading.Speed.substr(0, 5) + " MPH"));
}

void TGpsDataPage::ShowHeading(const TGpsReading& reading) {
  // Nine characters hold the longest usual form, such as "-135 (SW)".
  lblGPSHeading->setText(ToQString("Heading: " + reading.Heading.substr(0, 9)));
  PaintPanel(lblGPSHeading, {"gray", "white"});
}

void TGpsDataPage::ShowUpdateRate(const TGpsReading& reading) {
  lblUpdateRate->setText(ToQString("Update Rate: " + std::to_string(reading.UpdateSeconds) + " secs"));
}

void TGpsDataPage::ShowWaypointDistance(const TGpsReading& reading) {
  lblMilesToWP->setText(ToQString(reading.WaypointDistance.substr(0, 6)));
  static const char* const kCalc[][2] = {{"O", "No waypoints have been defined"},
                                         {"R", "Radial distance calculation"},
                                         {"K", "Drive path (KML) distance calculation"}};
  const int status = reading.WaypointStatus;
  // The status is an index into kCalc, so a value outside 0 to 2 must stop here. The method letter
  // then stays as it was last shown.
  if (status < 0 || status > 2) return;
  pnWPCalc->setText(kCalc[status][0]);
  pnWPCalc->setToolTip(kCalc[status][1]);
  pnWPCalc->show();
}

// Each piece ends in its comma so that more fields can follow directly. With a 19-character date
// and time the pieces add up to at most 20+10+11+12+6+10 = 69 characters. The date and time is the
// one piece not cut beforehand, and the limit guards against an overlong one.
std::string TGpsDataPage::TrackRecordFields(const TGpsReading& reading, const std::string& dateTimeNow) {
  std::string record;
  AppendWithin(record, (reading.HasDateTime ? reading.DateTime : dateTimeNow) + ",", kTrackRecordLimit);
  AppendWithin(record, reading.Time.substr(0, 8) + "Z,", kTrackRecordLimit);
  AppendWithin(record, reading.LatitudeText.substr(0, 10) + ",", kTrackRecordLimit);
  AppendWithin(record, reading.LongitudeText.substr(0, 11) + ",", kTrackRecordLimit);
  AppendWithin(record, reading.Speed.substr(0, 5) + ",", kTrackRecordLimit);
  AppendWithin(record, reading.Heading.substr(0, 9) + ",", kTrackRecordLimit);
  return record;
}

// Reads the edit field, not the last reading, so a grid typed by the operator is what comes back.
std::string TGpsDataPage::GridSquare() const { return FromQString(ebGridSquare->text()); }

void TGpsDataPage::SetHidden(bool hidden) { pnGPSData->setVisible(!hidden); }

// The GPS data page of the GPS tab: the receiver's status panel, satellites, time, position and grid,
// speed, heading, update rate, alert range, the waypoint distance and the advisory panel. It shows a
// reading the window takes from the core and builds the track record's fields from it; it knows
// neither the core nor the window. The window owns one, `GpsData`, made with the GPS status parts.
#pragma once

#include <QObject>

#include <cstddef>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QWidget;

// What one refresh of the page shows, as the core reads it from the GPS in use.
struct TGpsReading {
  int Type = 0;                   // 1 local receiver, 2 the server's GPS
  std::string Satellites;         // "07"
  bool HasDateTime = false;       // the receiver's date and time are known
  std::string DateTime;           // "mm/dd/yyyy hh:nn:ss", as the GPS logs take it
  std::string Time;               // "hh:nn:ss"
  std::string LatitudeText, LongitudeText;  // "39.2500N", "75.5000W"
  double Latitude = 0, Longitude = 0;
  std::string Speed, Heading;     // "59.8", "90 (E)"
  unsigned UpdateSeconds = 0;
  std::string WaypointDistance;   // miles to the next waypoint
  int WaypointStatus = -1;        // 0 no waypoints, 1 radial, 2 along the drive path
};

// The controls of the window the page stands in.
struct TGpsDataControls {
  QWidget* Tab = nullptr;  // tsGPS: the page goes first into its column
  // The grid field changed: the window feeds the GPS logs and the messages' "$".
  std::function<void()> GridSquareChanged;
};

class TGpsDataPage : public QObject {
 public:
  explicit TGpsDataPage(const TGpsDataControls& controls);

  QWidget* pnGPSData = nullptr;
  QLabel *pnGPSStatus = nullptr, *lblSatsView = nullptr, *lblSatTime = nullptr, *lblLat = nullptr, *lblLong = nullptr;
  QLabel *lblGridSquare = nullptr, *lblGPSSpeed = nullptr, *lblGPSHeading = nullptr, *lblUpdateRate = nullptr;
  QLabel *lblAlertRange = nullptr, *lblMilesToWP = nullptr, *pnWPCalc = nullptr, *pnGPSAction = nullptr;
  QLineEdit* ebGridSquare = nullptr;

  // Every field back to its blank text, the status panel "GPS: OFF".
  void Reset();
  // One refresh: the status panel on, then every field of the reading. A grid-chase contest shows
  // the grid square in four characters.
  void Show(const TGpsReading& reading, bool fourCharacterGrid);
  void ShowGPSOn(int type);
  void ShowSatellites(const TGpsReading& reading);
  void ShowGPSTime(const TGpsReading& reading);  // without a date and time the label keeps its last
  void ShowPositionAndGrid(const TGpsReading& reading, bool fourCharacterGrid);
  void ShowSpeed(const TGpsReading& reading);
  void ShowHeading(const TGpsReading& reading);
  void ShowUpdateRate(const TGpsReading& reading);
  void ShowWaypointDistance(const TGpsReading& reading);
  static constexpr size_t kTrackRecordLimit = 129;
  // The track record's own fields "date time,timeZ,lat,lon,speed,heading,"; the window appends the
  // next-county fields. dateTimeNow stands in when the receiver has no date and time.
  static std::string TrackRecordFields(const TGpsReading& reading, const std::string& dateTimeNow);
  std::string GridSquare() const;
  void SetHidden(bool hidden);
};

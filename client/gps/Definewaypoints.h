// TfmDefineWaypoints: the dialog in which the operator types, loads, saves and exports the waypoints of
// a mobile run. The rows live in a TWaypointSet; the dialog shows them and asks for files.
#pragma once

#include <string>
#include <vector>

#include "client/gps/Waypointset.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHideEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The file choice of the dialogs that read GPX files.
inline constexpr char kGpxFileFilter[] = "GPX files (*.gpx)|*.GPX|All files (*.*)|*.*";

// The installation's folders of the files these dialogs read and write: waypoint lists and drive paths
// sit in the Maps folder, GPS recordings in the GPS log folder ("" without a core).
std::string WaypointFilesFolder();
std::string GpsRecordingsFolder();

// The save dialog of these dialogs (it asks before overwriting), opening in folder; extension: given to a
// name without one.
bool PromptForNewFile(QWidget* owner, const char* title, const char* extension, std::string& path,
                      const std::string& folder = WaypointFilesFolder());

// A report list with the columns "Name", "Latitude", "Longitude", several rows selectable.
QTreeWidget* NewWaypointList(QWidget* owner, const char* name);
// Shows the rows, each column fitted to its texts; widest, when given, limits the three widths.
void ShowWaypointRows(QTreeWidget* list, const std::vector<TWaypointLine>& rows, const int* widest = nullptr);

class TfmDefineWaypoints : public TForm {
  Q_OBJECT

 public:
  explicit TfmDefineWaypoints(QWidget* owner = nullptr);

  // The waypoint file that the dialog reads when shown and writes at every close (the caller sets it).
  std::string WaypointFileName;
  // Apply closed the dialog.
  bool Applied() const { return applied_; }
  // "1000.0", or the flag-distance list's text (at most 6 characters) while its check box is on.
  std::string FlagDistanceForApply() const;
  // One waypoint line per row, "name lat lon flag", for Apply.
  TStringList ApplyLines() const { return Waypoints.ApplyLines(FlagDistanceForApply()); }

  TWaypointSet Waypoints;

  QGroupBox* gbWayPoints = nullptr;
  QLabel* lblWayPoint = nullptr;
  QLineEdit* ebWayPoint = nullptr;
  QTreeWidget* lvWayPoints = nullptr;
  QPushButton *bbAdd = nullptr, *bbEdit = nullptr, *bnDeleteAll = nullptr, *bnDelete = nullptr;
  QPushButton *bnLoad = nullptr, *bnAddWPFromText = nullptr, *bnLoadGPX = nullptr, *bnSave = nullptr;
  QPushButton *bnExportWPKML = nullptr, *bnApply = nullptr, *bnClose = nullptr;
  QCheckBox* ckbIgnoreWP = nullptr;
  QComboBox* cbIgnoreWP = nullptr;

  void FormCreate();
  void FormClose();
  void bbAddClick();
  void bbEditClick();
  void bnDeleteClick();
  void bnDeleteAllClick();
  void bnLoadClick();
  void bnAddWPFromTextClick();
  void bnLoadGPXClick();
  void bnSaveClick();
  void bnExportWPKMLClick();
  void bnApplyClick();
  void bnCloseClick();

 protected:
  void FormShow() override;
  void FormActivate() override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void LoadFromTextFile(bool replace);
  void ShowRows();

  bool applied_ = false;
  bool readThisShowing_ = false;
};

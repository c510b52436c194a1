// TfmConvertGPX: the dialog that reads the named route points and waypoints of a GPX file and names the
// KML file into which "Convert GPX to KML" writes them as one drive path.
#pragma once

#include <vector>

#include "client/gps/Waypoint.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

class TfmConvertGPX : public TForm {
  Q_OBJECT

 public:
  explicit TfmConvertGPX(QWidget* owner = nullptr);

  // "Convert" closed the dialog.
  bool ConvertFlag() const { return convert_; }
  // The listed points, in list order.
  const std::vector<TWaypointLine>& Points() const { return points_; }

  QLineEdit *ebGPX = nullptr, *ebKML = nullptr;
  QPushButton *bnBrowseGPX = nullptr, *bnBrowseKML = nullptr, *bnConvert = nullptr, *bnCancel = nullptr;
  QTreeWidget* lvPoints = nullptr;

  void bnBrowseGPXClick();
  void bnBrowseKMLClick();
  void bnConvertClick();
  void bnCancelClick();

 protected:
  void FormActivate() override { convert_ = false; }

 private:
  std::vector<TWaypointLine> points_;
  bool convert_ = false;
};

// TfmQSYRequest: the QSY request dialog (Radio menu, "Request QSY"). One row per band and mode of the
// open contest, each a button with the band and mode and an edit field, one under the other in a
// scroll box; the contest set-up rebuilds the rows.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

class TfmQSYRequest : public TForm {
  Q_OBJECT

 public:
  // The box shows at most this many rows and scrolls for more.
  static constexpr int kVisibleRows = 6;

  explicit TfmQSYRequest(QWidget* owner = nullptr);

  // Appends one row whose button shows the label.
  void AddBandRow(const std::string& label, const std::string& hint);
  // Removes every row.
  void ClearBandRows();
  int BandRowCount() const { return static_cast<int>(BandRows.size()); }
  std::string BandRowLabel(int index) const;
  // The height of the scroll box for n rows: the template row's height times n (at most 6), plus the
  // gaps between them.
  int ScrollBoxHeightFor(int rows) const;

  // ---- controls
  QScrollArea* sbQsyBands = nullptr;
  QWidget* pnsbQsyBands = nullptr;  // the design-time row: size and font of every row
  QPushButton* bnsbQsyBands = nullptr;
  QLineEdit* ebsbQsyBands = nullptr;
  std::vector<QWidget*> BandRows;  // the rows, owned by the scroll box's content

 private:
  QWidget* content_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
};

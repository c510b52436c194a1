// TfmConfigureModeQsy: the per-band CW and SSB frequencies (with their antennas) that the quick mode
// QSY moves between, and the two options of when they change. The dialog keeps nothing of its own:
// the band table and the options live in the application core.
#pragma once

#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

class TfmConfigureModeQsy : public TForm {
  Q_OBJECT

 public:
  explicit TfmConfigureModeQsy(QWidget* owner = nullptr);

  QPlainTextEdit* moInstruct = nullptr;
  QLabel* pnCurrentKey = nullptr;
  QWidget *pnBandChange = nullptr, *pnQsyFreqType = nullptr;
  QCheckBox* ckbBandChange = nullptr;
  QRadioButton *rbFixedFreq = nullptr, *rbMostRecent = nullptr;
  QTableWidget* sgConfigQsy = nullptr;  // row 0 the headings, rows 1..8 the bands
  QPushButton *bnCapture = nullptr, *bnApply = nullptr, *bnCancel = nullptr;

  static constexpr int BandRows = 8;
  enum TColumn { colBand, colCwFreq, colCwAnt, colSsbFreq, colSsbAnt, ColumnCount };

  // The options and every band row from the application core (the Radio menu's opening).
  void LoadFromCore();
  void CaptureRadioFrequency();
  void bnCaptureClick() { CaptureRadioFrequency(); }
  // Stores every row and both options when every cell reads well; otherwise names the first bad cell
  // and stays open with nothing stored.
  void bnApplyClick();
  void bnCancelClick();
  QString Cell(int row, int column) const;
  void SetCell(int row, int column, const QString& text);

 protected:
  void FormActivate() override;
};

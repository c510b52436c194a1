// Band edges: the band table's limits as text, setting them with clamping into the legal edges, the
// BANDLIMIT lines of the radio restart file, the limits F=L and F=H use, and the dialog TfmRadioParms
// that shows the table with the radios' RIT step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/radio/Radiolib.h"
#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TRadioGroup;

// The eight limits of the named band (ignoring case) as "FccMin,FccMax,OpMinCW,OpMaxCW,OpMinPH,OpMaxPH,
// OpMinRY,OpMaxRY", at most 99 characters; "" for a band the table does not hold.
std::string GetBandLimitsText(const std::vector<TRadioBand>& bands, const std::string& band);
// Finds the band (ignoring case), reads the eight texts in the order above (leading digits; none gives
// 0; missing texts count as empty) and clamps the operating limits into the legal edges. False for an
// unknown band.
bool SetBandLimits(std::vector<TRadioBand>& bands, const std::string& band, const std::vector<std::string>& limits);
// Each operating limit in turn: below the legal minimum becomes the minimum, then above the legal
// maximum becomes the maximum. A minimum above its maximum stays as it is.
void ClampOperatingLimits(TRadioBand& band);
// The value of a "BANDLIMIT=" line: band name and eight limits separated by ","; a line with fewer than
// nine fields is ignored (false).
bool ApplyBandLimitLine(std::vector<TRadioBand>& bands, const std::string& value);
// The radio restart file's lines of the band table: one BANDLIMIT line per band in table order, then
// the RIT increment.
void WriteBandLimitLines(const std::vector<TRadioBand>& bands, int ritIncrement, TStringList& lines);
// The operating limits of a mode in hertz: CW for "CW", PH for "PH", RY for any other mode.
int64_t LowerLimitHz(const TRadioBand& band, const std::string& mode);
int64_t UpperLimitHz(const TRadioBand& band, const std::string& mode);

class TfmRadioParms : public TForm {
  Q_OBJECT

 public:
  static constexpr int kBandRows = 11;
  static const int kRitIncrements[6];

  explicit TfmRadioParms(QWidget* owner = nullptr);

  TRadioGroup* rgRitIncrement = nullptr;  // "25" .. "200"
  QLabel* pnBandLimitHdr = nullptr;
  QTableWidget* sgBandLimits = nullptr;  // 9 columns, 12 rows; row 0 and columns 0 to 2 fixed
  QPlainTextEdit* moInstruct = nullptr;
  QPushButton *bnApply = nullptr, *bnClose = nullptr;

  // False at each activation; true when the dialog closed through Apply.
  bool Applied = false;

  void FormCreate();
  void bnApplyClick();
  void bnCloseClick();
  // The text of a grid cell (row 0 headings, column 0 band names).
  std::string Cell(int row, int col) const;
  void SetCell(int row, int col, const std::string& text);

 protected:
  void FormActivate() override;
};

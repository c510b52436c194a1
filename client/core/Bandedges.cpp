// Band edges: limits text, clamping, BANDLIMIT lines and the band limits dialog.
#include "client/core/Bandedges.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "client/core/Coretext.h"
#include "client/core/Wizardcontrols.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"

namespace {

constexpr int kLimitsTextLength = 99;

// The eight limits in stored order.
int TRadioBand::*const kLimitFields[8] = {
    &TRadioBand::FccMin,  &TRadioBand::FccMax,  &TRadioBand::OpMinCW, &TRadioBand::OpMaxCW,
    &TRadioBand::OpMinPH, &TRadioBand::OpMaxPH, &TRadioBand::OpMinRY, &TRadioBand::OpMaxRY};

TRadioBand* FindBand(std::vector<TRadioBand>& bands, const std::string& name) {
  for (TRadioBand& band : bands)
    if (SameText(band.Name, name)) return &band;
  return nullptr;
}

std::string LimitsText(const TRadioBand& band) {
  std::string text;
  for (int i = 0; i < 8; ++i) text += (i ? "," : "") + std::to_string(band.*kLimitFields[i]);
  return text;
}

}  // namespace

std::string GetBandLimitsText(const std::vector<TRadioBand>& bands, const std::string& band) {
  for (const TRadioBand& b : bands)
    if (SameText(b.Name, band)) return CutText(LimitsText(b), kLimitsTextLength);
  return {};
}

void ClampOperatingLimits(TRadioBand& band) {
  for (int i = 2; i < 8; ++i) {
    int& limit = band.*kLimitFields[i];
    if (limit < band.FccMin) limit = band.FccMin;
    if (limit > band.FccMax) limit = band.FccMax;
  }
}

bool SetBandLimits(std::vector<TRadioBand>& bands, const std::string& band, const std::vector<std::string>& limits) {
  TRadioBand* b = FindBand(bands, band);
  if (b == nullptr) return false;
  for (int i = 0; i < 8; ++i) b->*kLimitFields[i] = i < static_cast<int>(limits.size()) ? LeadingInt(limits[i]) : 0;
  ClampOperatingLimits(*b);
  return true;
}

bool ApplyBandLimitLine(std::vector<TRadioBand>& bands, const std::string& value) {
  TStringList fields;
  fields.SetDelimiter(',');
  fields.SetStrictDelimiter(true);
  fields.SetDelimitedText(value);
  if (fields.Count() < 9) return false;
  std::vector<std::string> limits;
  for (int i = 1; i < 9; ++i) limits.push_back(fields[i]);
  return SetBandLimits(bands, fields[0], limits);
}

void WriteBandLimitLines(const std::vector<TRadioBand>& bands, int ritIncrement, TStringList& lines) {
  for (const TRadioBand& band : bands) lines.Add("BANDLIMIT=" + band.Name + "," + LimitsText(band));
  lines.Add("RADIO_RIT_INCREMENT=" + std::to_string(ritIncrement));
}

int64_t LowerLimitHz(const TRadioBand& band, const std::string& mode) {
  const int khz = mode == "CW" ? band.OpMinCW : mode == "PH" ? band.OpMinPH : band.OpMinRY;
  return int64_t(khz) * 1000;
}

int64_t UpperLimitHz(const TRadioBand& band, const std::string& mode) {
  const int khz = mode == "CW" ? band.OpMaxCW : mode == "PH" ? band.OpMaxPH : band.OpMaxRY;
  return int64_t(khz) * 1000;
}

// ---- the dialog

const int TfmRadioParms::kRitIncrements[6] = {25, 50, 75, 100, 150, 200};

TfmRadioParms::TfmRadioParms(QWidget* owner) : TForm(owner) {
  setObjectName("fmRadioParms");
  setWindowTitle("Setting Radio Parameters");
  auto* column = new QVBoxLayout(this);
  rgRitIncrement = new TRadioGroup("  RIT Increments (Hz)  ", {"25", "50", "75", "100", "150", "200"}, 6, this);
  rgRitIncrement->setObjectName("rgRitIncrement");
  rgRitIncrement->setToolTip("Each press of assigned key moves RIT by this amount");
  pnBandLimitHdr = NewNamed<QLabel>(this, "pnBandLimitHdr", "Band Limits (KHz)");
  pnBandLimitHdr->setAlignment(Qt::AlignCenter);
  sgBandLimits = new QTableWidget(kBandRows + 1, 9, this);
  sgBandLimits->setObjectName("sgBandLimits");
  sgBandLimits->horizontalHeader()->hide();
  sgBandLimits->verticalHeader()->hide();
  sgBandLimits->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgBandLimits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgBandLimits->horizontalHeader()->setDefaultSectionSize(70);
  sgBandLimits->verticalHeader()->setDefaultSectionSize(20);
  sgBandLimits->setMinimumSize(9 * 70 + 4, (kBandRows + 1) * 20 + 4);
  sgBandLimits->setTabKeyNavigation(true);
  moInstruct = NewYellowNote(this, "moInstruct",
                             "OpMinCW (OpMaxCW) is used as the lower (upper) band limit when operating in CW mode and "
                             "changing frequency by making an entry F=L (F=H) on the QSO Entry panel. Similarly for "
                             "OpMinPH, etc");
  auto* buttons = new QHBoxLayout;
  bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
  bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
  buttons->addStretch();
  buttons->addWidget(bnApply);
  buttons->addWidget(bnClose);
  column->addWidget(rgRitIncrement);
  column->addWidget(pnBandLimitHdr);
  column->addWidget(sgBandLimits);
  column->addWidget(moInstruct);
  column->addLayout(buttons);
  connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
  connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
  FormCreate();
}

void TfmRadioParms::FormCreate() {
  static const char* const kHeadings[9] = {"Band",     "FCC Min",  "FCC Max",  "OpMin CW", "OpMax CW",
                                           "OpMin PH", "OpMax PH", "OpMin RY", "OpMax RY"};
  static const char* const kBands[kBandRows] = {"160M", "80M", "40M", "30M", "20M", "17M",
                                                "15M",  "12M", "10M", "6M",  "2M"};
  for (int c = 0; c < 9; ++c) SetCell(0, c, kHeadings[c]);
  for (int r = 1; r <= kBandRows; ++r) SetCell(r, 0, kBands[r - 1]);
  // Row 0 and the first three columns are fixed; the operating limits are edited in place.
  for (int r = 0; r <= kBandRows; ++r)
    for (int c = 0; c < 9; ++c) {
      QTableWidgetItem* item = sgBandLimits->item(r, c);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        sgBandLimits->setItem(r, c, item);
      }
      const bool fixed = r == 0 || c < 3;
      item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
      if (fixed) item->setBackground(palette().button());
    }
  // Every heading whole ("OpMax CW"): columns and rows at least their contents, the grid as large as
  // they are, since it does not scroll.
  int width = 4, height = 4;
  for (int c = 0; c < 9; ++c) {
    sgBandLimits->resizeColumnToContents(c);
    sgBandLimits->setColumnWidth(c, std::max(70, sgBandLimits->columnWidth(c)));
    width += sgBandLimits->columnWidth(c);
  }
  for (int r = 0; r <= kBandRows; ++r) {
    sgBandLimits->resizeRowToContents(r);
    sgBandLimits->setRowHeight(r, std::max(20, sgBandLimits->rowHeight(r)));
    height += sgBandLimits->rowHeight(r);
  }
  sgBandLimits->setMinimumSize(width, height);
}

void TfmRadioParms::FormActivate() { Applied = false; }

void TfmRadioParms::bnApplyClick() {
  Applied = true;
  close();
}

void TfmRadioParms::bnCloseClick() { close(); }

std::string TfmRadioParms::Cell(int row, int col) const {
  const QTableWidgetItem* item = sgBandLimits->item(row, col);
  return item != nullptr ? FromQString(item->text()) : std::string();
}

void TfmRadioParms::SetCell(int row, int col, const std::string& text) {
  QTableWidgetItem* item = sgBandLimits->item(row, col);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    sgBandLimits->setItem(row, col, item);
  }
  item->setText(ToQString(text));
}

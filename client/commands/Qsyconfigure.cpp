// TfmConfigureModeQsy: the quick mode QSY frequencies per band, read from and stored into the
// application core's band table.
#include "client/commands/Qsyconfigure.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

#include "client/commands/Keyassignfiles.h"
#include "client/core/Appunit.h"
#include "client/radio/Radiolib.h"
#include "client/core/Coretext.h"
#include "platform/core/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"
#include "platform/ui/Look.h"

namespace {

// These texts are both the heading row and the column names in the messages of bnApplyClick. Like
// kColumnWidths, the array is indexed by TColumn, so a new column needs an entry at the same
// position in both.
constexpr const char* kHeadings[] = {"Band", "CW Freq.", "CW Ant.", "SSB Freq.", "SSB Ant."};
constexpr int kColumnWidths[] = {64, 80, 81, 78, 85};
constexpr const char* kPanelHint = "Use the  Assign Function Key menu item to change";

// The band-table entries that have no row: the quick-QSY frequencies of the WARC bands are set only by
// the most-recent-QSO tracking and the radio restart file.
bool HasRow(const TRadioBand& band) { return !band.HasNumber(30) && !band.HasNumber(17) && !band.HasNumber(12); }

// The limit of 15 leaves the last byte of the zeroed 16-byte buffer as the terminator.
QString FormattedHz(int64_t hz) {
  char text[16] = {};
  strfcns::FormatFrequencyHz(hz, text, 15);
  return QString::fromLatin1(text);
}

// Digits only, so a sign, a decimal point or an inner space fails; the caller trims the ends
// first. Nine digits at most keep the value inside a 32-bit int: 999999999 fits, while ten digits
// could pass 2147483647.
bool IsAntennaNumber(const std::string& text) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

// Builds the controls and the heading row only. The band rows have no items until LoadFromCore
// fills them, so Cell has to cope with missing ones.
TfmConfigureModeQsy::TfmConfigureModeQsy(QWidget* owner) : TForm(owner) {
  setObjectName("fmConfigureModeQsy");
  setWindowTitle("Configuring Quick Mode QSY on Band");
  setFixedSize(559, 409);
  auto* column = new QVBoxLayout(this);
  moInstruct = NewNamed<QPlainTextEdit>(this, "moInstruct");
  moInstruct->setReadOnly(true);
  SetLook(moInstruct, "background: yellow;");
  moInstruct->setPlainText("Use this dialog to define frequencies for quick QSY between CW and SSB for each band.");
  moInstruct->setFixedHeight(44);
  moInstruct->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  moInstruct->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column->addWidget(moInstruct);
  pnCurrentKey = NewNamed<QLabel>(this, "pnCurrentKey");
  pnCurrentKey->setToolTip(kPanelHint);
  pnCurrentKey->setFrameShape(QFrame::Panel);
  pnCurrentKey->setAlignment(Qt::AlignCenter);
  column->addWidget(pnCurrentKey);

  pnBandChange = NewNamed<QWidget>(this, "pnBandChange");
  pnBandChange->setToolTip("If no Quick QSY Frequency is defined maintain current offset if possible");
  auto* bandChange = new QHBoxLayout(pnBandChange);
  ckbBandChange = NewNamed<QCheckBox>(pnBandChange, "ckbBandChange",
                                      "On band change QSY to Quick QSY Frequency of current mode");
  bandChange->addWidget(ckbBandChange);
  column->addWidget(pnBandChange);
  pnQsyFreqType = NewNamed<QWidget>(this, "pnQsyFreqType");
  pnQsyFreqType->setToolTip(kPanelHint);
  auto* freqType = new QHBoxLayout(pnQsyFreqType);
  // Both buttons share the parent pnQsyFreqType, and Qt makes radio buttons of one parent
  // exclusive. That is why LoadFromCore checks just one and bnApplyClick reads just one.
  rbFixedFreq = NewNamed<QRadioButton>(pnQsyFreqType, "rbFixedFreq", "Use the fixed frequencies below");
  rbMostRecent = NewNamed<QRadioButton>(pnQsyFreqType, "rbMostRecent", "Use most recent QSO frequency");
  freqType->addWidget(rbFixedFreq);
  freqType->addWidget(rbMostRecent);
  column->addWidget(pnQsyFreqType);

  sgConfigQsy = NewNamed<QTableWidget>(this, "sgConfigQsy");
  // The headings are ordinary cells in row 0 because the table's own headers are hidden; band rows
  // therefore count from 1, and loops over them run to BandRows inclusive.
  sgConfigQsy->setRowCount(1 + BandRows);
  sgConfigQsy->setColumnCount(ColumnCount);
  sgConfigQsy->horizontalHeader()->hide();
  sgConfigQsy->verticalHeader()->hide();
  sgConfigQsy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgConfigQsy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int c = 0; c < ColumnCount; ++c) sgConfigQsy->setColumnWidth(c, kColumnWidths[c]);
  for (int r = 0; r <= BandRows; ++r) sgConfigQsy->setRowHeight(r, 22);
  column->addWidget(sgConfigQsy, 1);

  auto* buttons = new QHBoxLayout;
  bnCapture = NewNamed<QPushButton>(this, "bnCapture", "Capture");
  bnCapture->setToolTip("Capture frequency and mode from current radio settings");
  bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
  bnApply->setToolTip("Saves the data for use");
  bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
  bnCancel->setToolTip("Closes without saving data for use");
  // In a Qt dialog, Enter can press an auto-default button. With that off, Enter typed while
  // filling in the table does not trigger one of these.
  for (QPushButton* button : {bnCapture, bnApply, bnCancel}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  column->addLayout(buttons);
  connect(bnCapture, &QPushButton::clicked, this, [this] { bnCaptureClick(); });
  connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
  connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });

  // FormCreate: the headings once, and no option chosen until the first opening.
  for (int c = 0; c < ColumnCount; ++c) {
    auto* heading = new QTableWidgetItem(kHeadings[c]);
    // Enabled without the editable flag, so a heading cannot be typed over. Items made by SetCell
    // keep Qt's default flags and can be edited.
    heading->setFlags(Qt::ItemIsEnabled);
    heading->setBackground(palette().button());
    sgConfigQsy->setItem(0, c, heading);
  }
  rbFixedFreq->setChecked(false);
}

// A cell that was never set has no item and reads as empty text, which bnApplyClick treats like a
// blank cell.
QString TfmConfigureModeQsy::Cell(int row, int column) const {
  const QTableWidgetItem* item = sgConfigQsy->item(row, column);
  return item != nullptr ? item->text() : QString();
}

// An existing item is reused, so its flags and look survive; a new one passes into the table's
// ownership through setItem.
void TfmConfigureModeQsy::SetCell(int row, int column, const QString& text) {
  if (QTableWidgetItem* item = sgConfigQsy->item(row, column))
    item->setText(text);
  else
    sgConfigQsy->setItem(row, column, new QTableWidgetItem(text));
}

// Overwrites whatever was typed in the rows it fills, so edits left from an earlier opening do not
// survive it.
void TfmConfigureModeQsy::LoadFromCore() {
  const TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  (core->WantsQsyFreqToTrackQsos ? rbMostRecent : rbFixedFreq)->setChecked(true);
  ckbBandChange->setChecked(core->WantsBandChgToQsyFreq);
  int row = 1;
  for (const TRadioBand& band : core->Bands) {
    // The row number advances only for bands that are shown, so the rows have no gaps: if 40, 30
    // and 20 m follow one another and 40 is in row 3, 20 goes to row 4. Bands beyond the last row
    // are passed over.
    if (!HasRow(band) || row > BandRows) continue;
    SetCell(row, colBand, ToQString(band.Name));
    SetCell(row, colCwFreq, FormattedHz(band.CwQsyHz));
    SetCell(row, colCwAnt, QString::number(band.CwAntenna));
    SetCell(row, colSsbFreq, FormattedHz(band.PhQsyHz));
    SetCell(row, colSsbAnt, QString::number(band.PhAntenna));
    ++row;
  }
}

// Looks up the key in the working copy of the key assignments, so the panel shows an assignment
// made there.
void TfmConfigureModeQsy::FormActivate() {
  if (TovraClientApp == nullptr) return;
  const std::string workCopy = ExistingPath(TovraClientApp->GetTempKeyAssignsFile());
  if (workCopy.empty() || !FileIsReadable(workCopy)) return;  // the panel keeps its text
  const std::string key = FindKeyOfTask(workCopy, "<QUICK_MODE_QSY>");
  pnCurrentKey->setText(key.empty() ? QString("Assigned key for Quick Mode QSY is: None")
                                    : "Currently assigned key for Quick Mode QSY is: " + ToQString(key));
}

void TfmConfigureModeQsy::CaptureRadioFrequency() {
  const TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  const int side = core->GetLoggingRadio();
  const int64_t hz = side == 1 || side == 2 ? core->GetRadioFrequency(side) : 0;
  // Without one logging radio there is no frequency to take; a 0 would wipe a 160 m cell.
  if (hz <= 0) return;
  // The band number plus "M" has to equal the band cell's text, apart from case: band 20 looks for
  // "20M". A frequency in a band without a row matches nothing and changes nothing.
  const QString band = QString::number(strfcns::FrequencyHzToBand(hz)) + "M";
  char mode[8] = {};
  DefaultModeForFrequency(hz, mode, 7);
  // Only the exact mode "CW" selects the CW column; every other mode goes to the SSB column.
  const int column = std::string(mode) == "CW" ? colCwFreq : colSsbFreq;
  for (int row = 1; row <= BandRows; ++row) {
    if (Cell(row, colBand).compare(band, Qt::CaseInsensitive) != 0) continue;
    // Only the cell changes here; the core receives the frequency when Apply is clicked.
    SetCell(row, column, FormattedHz(hz));
    return;
  }
}

void TfmConfigureModeQsy::bnApplyClick() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  // Every cell is read before anything is stored, so a bad cell leaves the band table as it was.
  for (int row = 1; row <= BandRows; ++row) {
    const std::string bandName = FromQString(Cell(row, colBand));
    int64_t low = 0, high = 0;
    // The edges come from the number that starts the band name, 160 for "160M". When no edges are
    // known for it, the range test below is skipped.
    const bool inTable = strfcns::BandEdgesHz(LeadingInt(bandName), low, high);
    for (int c = colCwFreq; c < ColumnCount; ++c) {
      const std::string text = Trim(FromQString(Cell(row, c)));
      // A blank cell is valid and gets its default in the second pass.
      if (text.empty()) continue;
      const std::string where = bandName + " " + kHeadings[c] + " \"" + text + "\"";
      if (c == colCwAnt || c == colSsbAnt) {
        if (!IsAntennaNumber(text)) return ShowMessage(where + " is not a valid number");
        continue;
      }
      const std::optional<int64_t> hz = strfcns::ParseDottedFrequency(text.c_str());
      // The upper limit keeps the value within a signed 32-bit integer, about 2147 MHz.
      if (!hz || *hz > INT32_MAX) return ShowMessage(where + " is not a valid frequency");
      // Zero is accepted on every band, as it is also what a blank frequency becomes. The band
      // edges themselves count as inside.
      if (inTable && *hz != 0 && (*hz < low || *hz > high))
        return ShowMessage(where + " is not a frequency in the " + bandName + " band");
    }
  }
  for (int row = 1; row <= BandRows; ++row) {
    // Defaults go into the cells, so the line built below has five filled fields: a 20M row with
    // the other cells blank becomes "20M,0,1,0,1".
    for (int c : {colCwFreq, colSsbFreq})
      if (Trim(FromQString(Cell(row, c))).empty()) SetCell(row, c, "0");
    for (int c : {colCwAnt, colSsbAnt})
      if (Trim(FromQString(Cell(row, c))).empty()) SetCell(row, c, "1");
    std::string line;
    for (int c = 0; c < ColumnCount; ++c) line += (c > 0 ? "," : "") + Trim(FromQString(Cell(row, c)));
    core->LoadModeQsyLine(CutText(line, 34));
  }
  // One flag holds the choice: anything but "most recent" checked means the fixed frequencies.
  core->WantsQsyFreqToTrackQsos = rbMostRecent->isChecked();
  core->WantsBandChgToQsyFreq = ckbBandChange->isChecked();
  CloseWithResult(mrOk);
}

// Nothing needs undoing, since edits stay in the table's cells until bnApplyClick stores them.
void TfmConfigureModeQsy::bnCancelClick() { CloseWithResult(mrCancel); }

// The network's status panels and the band operators grid.
#include "client/logging/Networkstatus.h"

#include <QColor>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "client/logging/Netpanels.h"
#include "client/logging/Netprotocol.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"

namespace {

// Shows the network's state in four coloured labels and keeps the team's band grid up to date from
// server records. The labels only reflect the arguments of the latest call. In the grid, row 0 is
// the header and rows 1 to 6 are bands, found by the text in column 0, which must therefore be
// filled before records arrive; operator and frequency go into columns 1 and 2. An update writes
// its row, looks for the own row again and repaints. A click remembers a row, and a double-click
// opens a note to its operator.
constexpr int kBandRows = 6;

// A cell that never got an item reads as empty text, so callers need no null check.
std::string Cell(const QTableWidget* grid, int row, int col) {
  const QTableWidgetItem* item = grid->item(row, col);
  return item != nullptr ? FromQString(item->text()) : std::string();
}

// The grid takes ownership of the new item and deletes the one it replaces. The background goes
// with the old item, which is why UpdateBandOps paints after writing.
void SetCell(QTableWidget* grid, int row, int col, const std::string& text) {
  grid->setItem(row, col, new QTableWidgetItem(ToQString(text)));
}

}  // namespace

TNetworkStatus::TNetworkStatus(QObject* owner, const TNetworkStatusControls& controls)
    : QObject(owner), controls_(controls) {
  QWidget* page = controls.StatusPage;
  auto* status = qobject_cast<QVBoxLayout*>(page->layout());
  pnNetworkStatus = NewNamed<QLabel>(page, "pnNetworkStatus");
  pnPosStatus = NewNamed<QLabel>(page, "pnPosStatus");
  pnOpIDStatus = NewNamed<QLabel>(page, "pnOpIDStatus");
  pnContestMatch = NewNamed<QLabel>(page, "pnContestMatch");
  int at = 0;
  for (QLabel* panel : {pnNetworkStatus, pnPosStatus, pnOpIDStatus, pnContestMatch})
    if (status != nullptr) status->insertWidget(at++, panel);
  SetPanelColour(pnNetworkStatus, "Disconnected", "red", "white");
  SetPanelColour(pnPosStatus, "Position  - None", "silver");
  SetPanelColour(pnOpIDStatus, "Op ID - None", "silver");
  SetPanelColour(pnContestMatch, "Contest Mismatch ", "red", "white");
  pnContestMatch->hide();

  QTableWidget* bandOps = controls.BandOps;
  const int widths[] = {36, 66, 88};
  for (int c = 0; c < 3; ++c) bandOps->setColumnWidth(c, widths[c]);
  bandOps->horizontalHeader()->setStretchLastSection(false);
  bandOps->verticalHeader()->setDefaultSectionSize(15);
  bandOps->hide();
  // Qt reports the first click of a double-click before the double-click itself, so the row is
  // already remembered when sgBandOpsDblClick runs.
  connect(bandOps, &QTableWidget::cellClicked, this, [this](int row, int col) { sgBandOpsSelectCell(row, col); });
  connect(bandOps, &QTableWidget::cellDoubleClicked, this, [this] { sgBandOpsDblClick(); });
}

// ---- status panels

void TNetworkStatus::ShowNetworkStatus(bool inNetwork) {
  if (inNetwork)
    SetPanelColour(pnNetworkStatus, "In Network", "green", "white");
  else
    SetPanelColour(pnNetworkStatus, "Not in Network", "red", "white");
}

// Writes to the same label as ShowNetworkStatus, so the later of the two calls decides what is
// seen.
void TNetworkStatus::ShowServerAlive(bool alive) {
  if (alive)
    SetPanelColour(pnNetworkStatus, "In Network", "green", "white");
  else
    SetPanelColour(pnNetworkStatus, "Check Server", "red", "white");
}

void TNetworkStatus::ShowPositionStatus(const std::string& position, bool free) {
  const std::string text = "Position(" + position + ")" + (free ? " Ok" : " Duped");
  // The limit of 19 characters leaves room for a position of three: "Position(" has 9 and ")
  // Duped" has 7. With a longer one the end of the verdict is cut off.
  SetPanelColour(pnPosStatus, text.substr(0, 19), free ? "green" : "red", "white");
  pnPosStatus->setToolTip(free ? "Position is unique" : "Position is requested by another");
}

void TNetworkStatus::ShowNetworkedPanels(bool networked) {
  pnOpIDStatus->setVisible(networked);
  // A stand-alone station is position A (the caption says so); the server's position check is not its.
  pnPosStatus->setVisible(networked);
}

void TNetworkStatus::ShowOperatorId(const std::string& operatorId, bool free) {
  const std::string text = "Op ID(" + operatorId + ")" + (free ? " Ok" : " Duped");
  // Here 29 characters leave 16 for the identifier beside "Op ID(" and ") Duped".
  SetPanelColour(pnOpIDStatus, text.substr(0, 29), free ? "green" : "red", "white");
  pnOpIDStatus->setToolTip(free ? "Operator ID is unique" : "Operator ID is in use by another");
}

void TNetworkStatus::ShowContestMatch(bool networked, bool matches, const std::string& record) {
  // Only the visibility depends on `networked`; text and colour are set for a hidden panel too.
  pnContestMatch->setVisible(networked);
  if (matches) {
    SetPanelColour(pnContestMatch, "Contest Match", "green", "white");
    pnContestMatch->setToolTip(QString());
  } else {
    SetPanelColour(pnContestMatch, "Contest Mismatch", "red", "white");
    pnContestMatch->setToolTip(ToQString(record));
  }
}

// ---- band operators

void TNetworkStatus::UpdateBandOps(const std::string& record, const std::string* ownOperator) {
  QTableWidget* grid = controls_.BandOps;
  tovra::logging::TBandOperator update;
  if (!tovra::logging::ParseBandOperatorRecord(record, update)) return;
  for (int row = 1; row <= kBandRows; ++row) {
    if (Cell(grid, row, 0) != update.Band) continue;
    // A frequency of 0 means that nobody is on the band, so its operator and frequency are
    // blanked.
    if (update.Hz == 0) {
      SetCell(grid, row, 1, "");
      SetCell(grid, row, 2, "");
    } else {
      char text[20] = {};
      // The limit of 19 in a zeroed buffer of 20 leaves the last byte as the terminator.
      strfcns::FormatFrequencyHz(update.Hz, text, 19);
      SetCell(grid, row, 1, update.Operator);
      SetCell(grid, row, 2, text);
    }
    break;
  }
  // Searched again after each update, because the record may have put the own operator on this
  // band or taken him off it.
  OwnBandOpsRow = FindOwnBandOpsRow(ownOperator);
  PaintBandOps();
}

void TNetworkStatus::ClearBandOps(const std::string& record) {
  QTableWidget* grid = controls_.BandOps;
  const std::vector<std::string> fields = tovra::logging::FieldsAfterKeyword(record);
  for (int row = 1; row <= kBandRows; ++row) {
    // The first field names the band. Without fields no row is skipped and the loop does not stop
    // early, so all six are blanked; the band names in column 0 stay.
    if (!fields.empty() && Cell(grid, row, 0) != fields[0]) continue;
    SetCell(grid, row, 1, "");
    SetCell(grid, row, 2, "");
    if (!fields.empty()) break;
  }
}

// The header row yellow, the own band's row aqua, the others white.
void TNetworkStatus::PaintBandOps() {
  for (int row = 0; row <= kBandRows; ++row)
    for (int col = 0; col < 3; ++col)
      if (QTableWidgetItem* item = controls_.BandOps->item(row, col))
        item->setBackground(QColor(row == 0 ? "yellow" : row == OwnBandOpsRow ? "aqua" : "white"));
}

// Gives -1 without an own operator or a match, a value no row has, so nothing turns aqua. If the
// operator stands on several bands, the lowest row in the grid wins.
int TNetworkStatus::FindOwnBandOpsRow(const std::string* ownOperator) const {
  int own = -1;
  if (ownOperator == nullptr) return own;
  for (int row = 1; row <= kBandRows; ++row)
    if (SameText(Cell(controls_.BandOps, row, 1), *ownOperator)) own = row;
  return own;
}

void TNetworkStatus::sgBandOpsSelectCell(int row, int col) {
  // A click on an empty cell forgets the earlier choice, so a double-click there opens nothing.
  SelectedBandOpsRow = Cell(controls_.BandOps, row, col).empty() ? -1 : row;
}

void TNetworkStatus::sgBandOpsDblClick() {
  // Rejects both -1 for no choice and 0 for the header row, which a click can store.
  if (SelectedBandOpsRow <= 0 || !controls_.OpenNote) return;
  controls_.OpenNote(Cell(controls_.BandOps, SelectedBandOpsRow, 1));
}

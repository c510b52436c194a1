// TfmCountyDetails ("County Details"): the score of a mobile or multi-county station per county in a
// grid, exported as comma-separated text to the spreadsheet file (then opened) or a chosen file, or
// printed. SHOWCOUNTYDETAILS shows it through ShowCountyDetails.
#pragma once

#include <QMenu>
#include <QTableWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "contests/vindle/Scoring.h"
#include "platform/ui/Form.h"

class QPagedPaintDevice;

namespace vindle {

// The grid as text: one line per row, its cells joined by "," as they stand (no quoting).
std::string CountyDetailsCsv(const std::vector<std::vector<std::string>>& rows);

// Background of a cell (0xRRGGBB): the fixed colour for row 0 and column 0, yellow in the last row,
// white in the highlighted row, grey elsewhere.
uint32_t CountyDetailsCellColour(int column, int row, int rowCount, int highlightedRow, uint32_t fixedColour);

class TfmCountyDetails : public TForm {
public:
    explicit TfmCountyDetails(QWidget* parent = nullptr);

    QTableWidget* sgDetails;
    QMenu* puCountyDetails;
    QAction *ExporttoSpreadsheet1, *SaveasCSV1, *Print1;

    int HighlightedRow = 0;
    std::string SpreadsheetFile;  // the logs folder's "zzzCountyDetails.csv"
    std::string SaveFolder;       // start folder of "Save as CSV"

    // Fills the grid with the rows (captions first, totals last) and sizes the dialog to them.
    void SetRows(const std::vector<std::vector<std::string>>& rows);
    std::vector<std::vector<std::string>> Rows() const;

    void ExporttoSpreadsheet1Click();
    void SaveasCSV1Click();
    void Print1Click();
    // The grid's picture on the device's page, scaled to its width; false when nothing could be painted.
    bool PrintTo(QPagedPaintDevice& device);
};

// The viewer of SHOWCOUNTYDETAILS: the dialog filled from the details, shown modally.
void ShowCountyDetails(const TCountyDetails& details);

}  // namespace vindle

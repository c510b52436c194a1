// The window that lists the county polygon files missing at contest opening, with save and print.
#pragma once

#include <QPushButton>
#include <QStringList>
#include <QTextEdit>

#include <string>
#include <vector>

#include "platform/ui/Form.h"

class QPagedPaintDevice;
class QPainter;

namespace vindle {

class TfmMissingPoly : public TForm {
public:
    explicit TfmMissingPoly(const std::vector<std::string>& files, QWidget* parent = nullptr);

    QTextEdit* moWarn;
    QTextEdit* moMissing;
    QPushButton* bnPrinterSetup;
    QPushButton* bnPrint;
    QPushButton* bnSave;

    void bnSaveClick();
    void bnPrintClick();
    void bnPrinterSetupClick();

    // What Save writes and what Print prints.
    std::string SaveText() const;
    QStringList PrintLines() const;
};

// Lays the lines out on the device's pages (one line per "W" height, from the top, at x = 20); each
// page printed `copies` times, the whole document `copies` times when collated. Answers the sheets.
int PrintLinesOnPages(const QStringList& lines, QPagedPaintDevice& device, QPainter& painter, int copies, bool collate);

// Shows the missing files modally; nothing when the list is empty or the process has no windows.
void ShowMissingPolygonFiles(const std::vector<std::string>& files);

}  // namespace vindle

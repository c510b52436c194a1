// Printing plain text lines in pages (see TextPrinting.h).
#include "platform/ui/TextPrinting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include <algorithm>

// Cuts the text into pages first, then repeats them. Five lines at two a page give {0,2}, {2,2},
// {4,1}; two copies come out as 1 2 3 1 2 3 collated, otherwise as 1 1 2 2 3 3.
std::vector<TPrintedSheet> PlanPrintedSheets(int lineCount, int linesPerPage, int copies, bool collate)
{
    // At least one line a page, or the loop below would never advance.
    linesPerPage = std::max(1, linesPerPage);
    copies = std::max(1, copies);
    std::vector<TPrintedSheet> pages;
    // The test for empty pages lets the body run once for a text without lines, giving {0,0}.
    for (int first = 0; first < lineCount || pages.empty(); first += linesPerPage)
        pages.push_back({first, std::clamp(lineCount - first, 0, linesPerPage)});
    std::vector<TPrintedSheet> sheets;
    if (collate) {
        for (int c = 0; c < copies; ++c) sheets.insert(sheets.end(), pages.begin(), pages.end());
    } else {
        for (const TPrintedSheet& page : pages) sheets.insert(sheets.end(), copies, page);
    }
    return sheets;
}

int PrintLinesOnPages(const QStringList& lines, QPagedPaintDevice& device, QPainter& painter, int copies, bool collate)
{
    const QFontMetrics metrics(painter.font());
    const int lineHeight = std::max(1, metrics.height());
    const int perPage = std::max(1, device.height() / std::max(1, metrics.boundingRect("W").height()));
    const auto sheets = PlanPrintedSheets(static_cast<int>(lines.size()), perPage, copies, collate);
    for (size_t s = 0; s < sheets.size(); ++s) {
        // The painter's begin has already opened the first page, so a new one is needed only
        // between sheets.
        if (s > 0) device.newPage();
        // drawText takes y as the baseline, hence the added ascent: at height 20 and ascent 16,
        // row 2 is drawn at y 56.
        for (int row = 0; row < sheets[s].Count; ++row)
            painter.drawText(20, row * lineHeight + metrics.ascent(), lines[sheets[s].First + row]);
    }
    return static_cast<int>(sheets.size());
}

int PrintTextLines(const QStringList& lines, QPrinter& printer, const QFont& font, const std::string& title)
{
    printer.setDocName(QString::fromStdString(title));
    // Read before the count is set to 1 below; afterwards the plan would see a single copy.
    const int copies = printer.copyCount();
    const bool collate = printer.collateCopies();
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    // Set after begin, which resets the painter's font; PrintLinesOnPages measures with the font
    // it finds in the painter.
    painter.setFont(font);
    const int sheets = PrintLinesOnPages(lines, printer, painter, copies, collate);
    painter.end();
    return sheets;
}

int PrintTextLinesToPdf(const QStringList& lines, const std::string& pdfPath, const QFont& font,
                        const std::string& title, int copies, bool collate)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdfPath));
    // Copies and collation travel in the printer's settings, where PrintTextLines picks them up.
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    return PrintTextLines(lines, printer, font, title);
}

bool PrintTextLinesWithDialog(QWidget* owner, const QStringList& lines, QPrinter& printer, const QFont& font,
                              const std::string& title)
{
    QPrintDialog dialog(&printer, owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The dialog has put the user's choices into the printer, which PrintTextLines reads. The
    // number of sheets is not passed on: true means the dialog was accepted.
    PrintTextLines(lines, printer, font, title);
    return true;
}

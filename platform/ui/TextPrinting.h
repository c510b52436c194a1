// Printing plain text lines in pages: the plan of pages, copies and collation, and its output through
// QPrinter to a printer or a PDF file.
#pragma once

#include <QStringList>

#include <string>
#include <vector>

class QFont;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

// One printed sheet: the lines [First, First + Count) of the text.
struct TPrintedSheet {
    int First = 0;
    int Count = 0;
    bool operator==(const TPrintedSheet&) const = default;
};

// The sheets of a text of lineCount lines at linesPerPage lines a page. Collated, the whole text is
// printed copies times, page after page; otherwise each page copies times in a row. A text without lines
// still gives one empty page per copy.
std::vector<TPrintedSheet> PlanPrintedSheets(int lineCount, int linesPerPage, int copies, bool collate);

// Lays the lines out on the device's pages: a page holds the device's height over the height of "W" in
// the painter's font; each line at x = 20, one line height below the last. Answers the sheets printed.
int PrintLinesOnPages(const QStringList& lines, QPagedPaintDevice& device, QPainter& painter, int copies, bool collate);

// Prints the lines on a printer already set up (its copies and collation are laid out here, so the
// printer makes one of each sheet) under the job title, in the font. Answers the sheets printed, 0 when
// the printer could not be started.
int PrintTextLines(const QStringList& lines, QPrinter& printer, const QFont& font, const std::string& title);

// The same into a PDF file; the number of sheets, 0 when the file could not be written.
int PrintTextLinesToPdf(const QStringList& lines, const std::string& pdfPath, const QFont& font,
                        const std::string& title, int copies, bool collate);

// The print dialog over the printer, then PrintTextLines; false when the user cancelled.
bool PrintTextLinesWithDialog(QWidget* owner, const QStringList& lines, QPrinter& printer, const QFont& font,
                              const std::string& title);

// The missing-polygon window (see MissingPolyForm.h).
#include "contests/vindle/MissingPolyForm.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include "platform/core/Files.h"
#include "platform/ui/Messages.h"

namespace vindle {

TfmMissingPoly::TfmMissingPoly(const std::vector<std::string>& files, QWidget* parent) : TForm(parent)
{
    setWindowTitle("Warning: There are missing county polygon files.");
    moWarn = new QTextEdit(this);
    moWarn->setReadOnly(true);
    moWarn->setStyleSheet("background-color: yellow;");
    moWarn->setPlainText(
        "The county polygon files listed below are missing.\n"
        "Without them the program cannot auto-detect your county location.\n"
        "If you plan to use auto-detection, first re-establish these files from the distribution disk "
        "(or download) into the indicated directory.");
    moMissing = new QTextEdit(this);
    moMissing->setReadOnly(true);
    moMissing->setLineWrapMode(QTextEdit::NoWrap);
    QStringList lines;
    for (const auto& f : files) lines << QString::fromStdString(f);
    moMissing->setPlainText(lines.join('\n'));
    bnPrinterSetup = new QPushButton("Printer Setup", this);
    bnPrint = new QPushButton("Print", this);
    bnSave = new QPushButton("Save", this);
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
    connect(bnPrint, &QPushButton::clicked, this, [this] { bnPrintClick(); });
    connect(bnPrinterSetup, &QPushButton::clicked, this, [this] { bnPrinterSetupClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bnPrinterSetup);
    buttons->addWidget(bnPrint);
    buttons->addWidget(bnSave);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moWarn);
    layout->addWidget(moMissing, 1);
    layout->addLayout(buttons);
    resize(560, 380);
}

std::string TfmMissingPoly::SaveText() const
{
    std::string text = "Please check your distribution/download for the indicated \n"
                       "file(s) and copy them to the indicated directory\n \n";
    const QString missing = moMissing->toPlainText();
    if (!missing.isEmpty())
        for (const QString& line : missing.split('\n')) text += line.toStdString() + "\n";
    return text;
}

QStringList TfmMissingPoly::PrintLines() const
{
    QStringList lines = moWarn->toPlainText().split('\n');
    lines << " " << " ";
    if (!moMissing->toPlainText().isEmpty()) lines << moMissing->toPlainText().split('\n');
    return lines;
}

void TfmMissingPoly::bnSaveClick()
{
    const QString path = QFileDialog::getSaveFileName(this, "Save");
    if (path.isEmpty()) return;
    if (!WriteFileAtomic(path.toStdString(), SaveText())) ShowMessage("Cannot write " + path.toStdString());
}

int PrintLinesOnPages(const QStringList& lines, QPagedPaintDevice& device, QPainter& painter, int copies, bool collate)
{
    const QFontMetrics metrics(painter.font());
    const int lineHeight = std::max(1, metrics.height());
    const int perPage = std::max(1, device.height() / std::max(1, metrics.boundingRect("W").height()));
    std::vector<QStringList> pages;
    for (int i = 0; i < lines.size(); i += perPage) pages.push_back(lines.mid(i, perPage));
    copies = std::max(1, copies);
    int sheets = 0;
    auto printPage = [&](const QStringList& page) {
        if (sheets++ > 0) device.newPage();
        for (int row = 0; row < page.size(); ++row) painter.drawText(20, row * lineHeight + metrics.ascent(), page[row]);
    };
    if (collate) {
        for (int c = 0; c < copies; ++c)
            for (const auto& page : pages) printPage(page);
    } else {
        for (const auto& page : pages)
            for (int c = 0; c < copies; ++c) printPage(page);
    }
    return sheets;
}

void TfmMissingPoly::bnPrintClick()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    printer.setDocName("Tovra Missing Polygons");
    // The copies are laid out here, so the printer makes one of each sheet.
    const int copies = printer.copyCount();
    const bool collate = printer.collateCopies();
    printer.setCopyCount(1);
    QPainter painter(&printer);
    PrintLinesOnPages(PrintLines(), printer, painter, copies, collate);
}

void TfmMissingPoly::bnPrinterSetupClick()
{
    QPrinter printer;
    QPageSetupDialog dialog(&printer, this);
    dialog.exec();
}

void ShowMissingPolygonFiles(const std::vector<std::string>& files)
{
    if (files.empty() || !FormsAvailable()) return;
    TfmMissingPoly form(files);
    form.CenterOnMainWindow();
    form.ShowModal();
}

}  // namespace vindle

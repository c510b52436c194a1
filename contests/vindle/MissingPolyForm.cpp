// The missing-polygon window (see MissingPolyForm.h).
#include "contests/vindle/MissingPolyForm.h"

#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include "platform/core/Files.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TextPrinting.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Look.h"

namespace vindle {

TfmMissingPoly::TfmMissingPoly(const std::vector<std::string>& files, QWidget* parent) : TForm(parent)
{
    setWindowTitle("Warning: There are missing county polygon files.");
    moWarn = new QTextEdit(this);
    moWarn->setReadOnly(true);
    SetLook(moWarn, "background-color: yellow;");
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
    const TFileDialogRequest request{.Kind = TFileDialogKind::Save, .Title = "Save", .AskBeforeOverwrite = true};
    std::string path;
    if (!PromptForFile(this, request, path) || path.empty()) return;
    if (!WriteFileAtomic(path, SaveText())) ShowMessage("Cannot write " + path);
}

void TfmMissingPoly::bnPrintClick()
{
    QPrinter printer;
    PrintTextLinesWithDialog(this, PrintLines(), printer, font(), "Tovra Missing Polygons");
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

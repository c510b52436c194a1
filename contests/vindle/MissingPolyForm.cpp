// The missing-polygon window (see MissingPolyForm.h).
#include "contests/vindle/MissingPolyForm.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/core/Files.h"

namespace vindle {

TfmMissingPoly::TfmMissingPoly(const std::vector<std::string>& files, QWidget* parent) : TForm(parent)
{
    setWindowTitle("Warning: There are missing county polygon files.");
    meExplanation = new QTextEdit(this);
    meExplanation->setReadOnly(true);
    meExplanation->setStyleSheet("background-color: yellow;");
    meExplanation->setPlainText(
        "The following county polygon files are missing. Without them the program will not be able to auto-detect "
        "your county.");
    lbFiles = new QListWidget(this);
    for (const auto& f : files) lbFiles->addItem(QString::fromStdString(f));
    bnPrinterSetup = new QPushButton("Printer Setup", this);
    bnPrint = new QPushButton("Print", this);
    bnSave = new QPushButton("Save", this);
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bnPrinterSetup);
    buttons->addWidget(bnPrint);
    buttons->addWidget(bnSave);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(meExplanation);
    layout->addWidget(lbFiles);
    layout->addLayout(buttons);
}

void TfmMissingPoly::bnSaveClick()
{
    const QString path = QFileDialog::getSaveFileName(this, "Save");
    if (path.isEmpty()) return;
    std::string text;
    for (int i = 0; i < lbFiles->count(); ++i) text += lbFiles->item(i)->text().toStdString() + "\n";
    WriteFileAtomic(path.toStdString(), text);
}

void ShowMissingPolygonFiles(const std::vector<std::string>& files)
{
    if (files.empty() || !FormsAvailable()) return;
    TfmMissingPoly form(files);
    form.ShowModal();
}

}  // namespace vindle

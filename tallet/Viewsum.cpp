// The sheet viewer (see Viewsum.h).
#include "tallet/Viewsum.h"

#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QVBoxLayout>

#include "platform/core/Files.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TextPrinting.h"

namespace tallet {

// The printer lives as long as the form, so what Printer Setup changes is still there when Print
// is clicked. The widgets are children of the form, which deletes them.
TfmViewSum::TfmViewSum(QWidget* parent) : TForm(parent), printer_(std::make_unique<QPrinter>())
{
    moView = new QPlainTextEdit(this);
    moView->setReadOnly(true);
    // A wrapped line would break the sheet's columns, so long lines scroll sideways instead.
    moView->setLineWrapMode(QPlainTextEdit::NoWrap);
    moView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    moView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font("Courier New");
    // Where Courier New is not installed, the hint asks Qt for another fixed-pitch font.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    moView->setFont(font);
    bnSetup = new QPushButton("Printer Setup", this);
    bnPrint = new QPushButton("Print", this);
    bnClose = new QPushButton("Close", this);
    connect(bnSetup, &QPushButton::clicked, this, [this] { bnSetupClick(); });
    connect(bnPrint, &QPushButton::clicked, this, [this] { bnPrintClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
    for (QWidget* w : std::initializer_list<QWidget*>{moView, bnSetup, bnPrint, bnClose})
        w->setObjectName(w == moView ? "moView" : w == bnSetup ? "bnSetup" : w == bnPrint ? "bnPrint" : "bnClose");
    setObjectName("TfmViewSum");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bnSetup);
    buttons->addWidget(bnPrint);
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moView, 1);
    layout->addLayout(buttons);
    resize(688, 579);
}

TfmViewSum::~TfmViewSum() = default;

void TfmViewSum::LoadSheet(const std::string& path)
{
    setWindowTitle(QString::fromStdString("Viewing Summary Sheet [" + path + "]"));
    std::string text;
    ReadFileText(path, text);
    // Decoded in the system's local encoding. The length is passed along so that a zero byte does
    // not end the text early.
    moView->setPlainText(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
}

QStringList TfmViewSum::Lines() const
{
    // Text that ends in a line end splits into one empty piece too many; just that one is dropped,
    // so other blank lines at the end still print. An empty sheet gives no lines.
    QStringList lines = moView->toPlainText().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

void TfmViewSum::bnSetupClick()
{
    // The dialog works directly on the printer that bnPrintClick uses.
    QPageSetupDialog dialog(printer_.get(), this);
    dialog.exec();
}

void TfmViewSum::bnPrintClick()
{
    PrintTextLinesWithDialog(this, Lines(), *printer_, PrintFont(), "Tovra Client Summary Sheet");
}

void TfmViewSum::bnCloseClick() { CloseWithResult(mrCancel); }

void ShowSummarySheet(const std::string& path)
{
    // Without forms the call returns at once; otherwise it blocks until the viewer is closed.
    if (!FormsAvailable()) return;
    TfmViewSum form;
    form.LoadSheet(path);
    form.CenterOnMainWindow();
    form.ShowModal();
}

}  // namespace tallet

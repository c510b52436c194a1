/*
 * Builds three small windows and runs the thinning one. In TfmSourceDest the browse buttons fill
 * the two path boxes, View shows the source file, and Process hands the boxes' texts to
 * ThinRecording and can then show the destination file in the same text area. Both ways of showing
 * a file go through ViewSourceLines, and a false answer from it or from ThinRecording ends the
 * step. TfmViewPlayback shows the lines it is given, and TfmAbout holds fixed labels. The widgets
 * hang under their window, so Qt frees them with it.
 */
#include "roamer/ui/Simforms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "roamer/sim/Thinning.h"

namespace roamer {

TfmViewPlayback::TfmViewPlayback(QWidget* parent) : TForm(parent) {
    setObjectName("fmViewPlayback");
    setWindowTitle("Viewing Playback File");
    auto* column = new QVBoxLayout(this);
    moView = NewNamed<QPlainTextEdit>(this, "moView");
    moView->setReadOnly(true);
    // Without wrapping, one line of the file stays one row on screen, and long lines are reached
    // by scrolling sideways.
    moView->setLineWrapMode(QPlainTextEdit::NoWrap);
    column->addWidget(moView);
    column->addWidget(new QLabel("Note: Only the first 100 lines of the  specified type are shown.", this));
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
    column->addWidget(bnClose, 0, Qt::AlignRight);
    // The window itself is the connection's context object, so Qt drops the connection when the
    // window is destroyed and the captured pointer can not be used later.
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });
    resize(640, 480);
}

// Replaces whatever an earlier call showed. appendPlainText starts a new paragraph for each call,
// so the lines need no line end of their own. The vector is shown whole; the limit named in the
// note below the text is the caller's to keep.
void TfmViewPlayback::ShowLines(const std::vector<std::string>& lines) {
    moView->clear();
    for (const std::string& line : lines) moView->appendPlainText(ToQString(line));
}

TfmSourceDest::TfmSourceDest(QWidget* parent) : TForm(parent) {
    setObjectName("fmSourceDest");
    setWindowTitle("Source and Destination Files for Path Extraction");
    auto* column = new QVBoxLayout(this);
    auto* source = new QGroupBox("  Source file  ", this);
    auto* sourceRow = new QHBoxLayout(source);
    ebSource = NewNamed<QLineEdit>(source, "ebSource");
    bnBrowseSource = NewNamed<QPushButton>(source, "bnBrowseSource", "Browse");
    bnViewSource = NewNamed<QPushButton>(source, "bnViewSource", "View");
    sourceRow->addWidget(ebSource);
    sourceRow->addWidget(bnBrowseSource);
    sourceRow->addWidget(bnViewSource);
    column->addWidget(source);
    auto* destination = new QGroupBox("  Destination file  ", this);
    auto* destinationRow = new QHBoxLayout(destination);
    ebDestination = NewNamed<QLineEdit>(destination, "ebDestination");
    bnBrowseDestination = NewNamed<QPushButton>(destination, "bnBrowseDestination", "Browse");
    destinationRow->addWidget(ebDestination);
    destinationRow->addWidget(bnBrowseDestination);
    column->addWidget(destination);
    auto* spacing = new QHBoxLayout;
    spacing->addWidget(new QLabel("Minimum Spacing Between Retained Points", this));
    cbMinSpacing = NewNamed<QComboBox>(this, "cbMinSpacing");
    // These texts are also the values: bnProcessClick passes the chosen one on as text, so
    // rewording an entry changes what ThinRecording receives.
    cbMinSpacing->addItems({"Retain All", ".25", ".50", "1.0", "2.0", "3.0", "4.0", "5.0", "10.0", "15.0", "20.0",
                            "50.0", "100.0"});
    // Clears the selection that Qt makes when the first entry is added. Until the user picks an
    // entry, the current text is empty.
    cbMinSpacing->setCurrentIndex(-1);
    spacing->addWidget(cbMinSpacing);
    spacing->addWidget(new QLabel("miles", this));
    column->addLayout(spacing);
    column->addWidget(new QLabel("Description", this));
    ebDescription = NewNamed<QLineEdit>(this, "ebDescription");
    // The same limit stands in bnProcessClick, which cuts the converted text at 100 bytes; change
    // both together.
    ebDescription->setMaxLength(100);
    ebDescription->setToolTip("To be placed at beginning of file");
    column->addWidget(ebDescription);
    lblViewing = NewNamed<QLabel>(this, "lblViewing", "Viewing File Contents");
    column->addWidget(lblViewing);
    moViewFile = NewNamed<QPlainTextEdit>(this, "moViewFile");
    moViewFile->setReadOnly(true);
    moViewFile->setLineWrapMode(QPlainTextEdit::NoWrap);
    moViewFile->setToolTip("Only the first 100 lines are shown");
    column->addWidget(moViewFile);
    ckbShowResults = NewNamed<QCheckBox>(this, "ckbShowResults", "Show results on completion");
    column->addWidget(ckbShowResults);
    auto* buttons = new QHBoxLayout;
    bnProcess = NewNamed<QPushButton>(this, "bnProcess", "Process");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
    buttons->addStretch();
    buttons->addWidget(bnProcess);
    buttons->addWidget(bnClose);
    column->addLayout(buttons);
    connect(bnBrowseSource, &QPushButton::clicked, this, [this] { bnBrowseSourceClick(); });
    connect(bnViewSource, &QPushButton::clicked, this, [this] { bnViewSourceClick(); });
    connect(bnBrowseDestination, &QPushButton::clicked, this, [this] { bnBrowseDestinationClick(); });
    connect(bnProcess, &QPushButton::clicked, this, [this] { bnProcessClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });
}

void TfmSourceDest::bnBrowseSourceClick() {
    TFileDialogRequest request;
    request.Title = "Source file";
    request.StartFolder = startFolder_;
    std::string path;
    // The path is taken only when the prompt answers true, so otherwise the box keeps what it
    // held.
    if (PromptForFile(this, request, path)) ebSource->setText(ToQString(path));
}

void TfmSourceDest::bnBrowseDestinationClick() {
    TFileDialogRequest request;
    // The destination is asked for with the Save kind of dialog; the source prompt leaves Kind at
    // its default.
    request.Kind = TFileDialogKind::Save;
    request.Title = "Destination file";
    request.StartFolder = startFolder_;
    std::string path;
    if (PromptForFile(this, request, path)) ebDestination->setText(ToQString(path));
}

void TfmSourceDest::bnViewSourceClick() {
    // Cleared before the read, so a file that can not be shown leaves an empty area and not the
    // text of the previous one.
    moViewFile->clear();
    std::vector<std::string> lines;
    if (!ViewSourceLines(FromQString(ebSource->text()), lines)) return;
    for (const std::string& line : lines) moViewFile->appendPlainText(ToQString(line));
}

void TfmSourceDest::bnProcessClick() {
    // The longest entry offered, "Retain All", has 10 characters, so the cut at 14 leaves each
    // list entry whole.
    const std::string spacing = FromQString(cbMinSpacing->currentText()).substr(0, 14);
    // When ThinRecording answers false, the label and the text area stay as they were and the
    // window stays open for another try.
    if (!ThinRecording(FromQString(ebSource->text()), FromQString(ebDestination->text()), spacing,
                       FromQString(ebDescription->text()).substr(0, 100)))
        return;
    if (ckbShowResults->isChecked()) {
        lblViewing->setText("Viewing results");
        moViewFile->clear();
        std::vector<std::string> lines;
        if (ViewSourceLines(FromQString(ebDestination->text()), lines))
            for (const std::string& line : lines) moViewFile->appendPlainText(ToQString(line));
    }
}

TfmAbout::TfmAbout(QWidget* parent) : TForm(parent) {
    setObjectName("fmAbout");
    setWindowTitle("About GPS Simulator");
    auto* grid = new QGridLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(64, 64));
    // The picture spans rows 0 to 4 of the first column, beside the five text lines; a sixth line
    // would need a larger span.
    grid->addWidget(picture, 0, 0, 5, 1);
    int row = 0;
    for (const char* line : {"Developed", "November 2005", "by", "Alric Venn, Dervo", "Built with C++ and Qt"})
        grid->addWidget(new QLabel(line, this), row++, 1, Qt::AlignHCenter);
    auto* version = new QLabel("GPS Simulator Version 1.1", this);
    QFont font = version->font();
    // The size is relative to the label's own font: 9 points would become 15.
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    font.setItalic(true);
    version->setFont(font);
    // After the five lines row is 5, so the version text stands below them, across both columns.
    grid->addWidget(version, row, 0, 1, 2, Qt::AlignHCenter);
}

}  // namespace roamer

// The W1AW bulletin pad and its schedule window (see Bulletinforms.h).
#include "contests/caldor/Bulletinforms.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPrinter>
#include <QVBoxLayout>

#include "contestframework/ModuleForms.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Picture.h"
#include "platform/ui/TextPrinting.h"

namespace caldor {

namespace {

// Runs a modal text pad for the Field Day bulletin, plus a picture window opened from it.
// ShowBulletinEntry fills in the file paths, shows the pad and, once it closes, calls FormClose
// itself, which writes the pad's text back. FormShow loads the bulletin file on the first showing;
// if that read fails, unreadable_ is set and the closing write is skipped. The buttons save, load
// and print the pad's text without changing which file the closing writes.
QString Q(const std::string& text) { return QString::fromStdString(text); }

const char* const kFilter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";

// A text file's lines as the pad shows them; false when it cannot be read.
bool ReadLines(const std::string& path, QString& text)
{
    TStringList lines;
    if (!lines.LoadFromFile(path)) return false;
    QStringList shown;
    for (const std::string& line : lines) shown << Q(line);
    // The join leaves no newline after the last line; BulletinFileText adds one to each line again
    // when the text is written.
    text = shown.join('\n');
    return true;
}

}  // namespace

std::string BulletinFileText(const QString& text)
{
    // split would turn an empty text into one empty piece, and the file would hold a lone newline
    // instead of nothing. The text "a\nb" has two pieces and becomes "a\nb\n".
    if (text.isEmpty()) return {};
    std::string file;
    for (const QString& line : text.split('\n')) file += line.toStdString() + '\n';
    return file;
}

// ---- the schedule window

TfmBullSked::TfmBullSked(QWidget* parent) : TForm(parent)
{
    setWindowTitle("W1AW Bulletin Schedule");
    setSizeGripEnabled(true);
    sbSchedule = NewNamed<QScrollArea>(this, "sbSchedule");
    imSchedule = NewNamed<QLabel>(sbSchedule, "imSchedule");
    imSchedule->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sbSchedule->setWidget(imSchedule);
    // The label keeps its own size instead of following the viewport, so a picture larger than the
    // window can be scrolled.
    sbSchedule->setWidgetResizable(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sbSchedule);
    resize(400, 300);
}

void TfmBullSked::FormShow()
{
    if (shown_) return;
    shown_ = true;
    // A missing picture leaves the window empty.
    if (!FileExists(PictureFile) || !LoadPicture(PictureFile, picture_)) return;
    imSchedule->setPixmap(QPixmap::fromImage(picture_));
    // The scroll area does not resize its widget here, so the label must be given the picture's
    // size or it would cut the picture off.
    imSchedule->resize(picture_.size());
    // The window as large as the picture; the scroll bars reach what the screen cannot show.
    resize(picture_.width(), picture_.height());
}

// ---- the bulletin pad

TfmBulletin::TfmBulletin(QWidget* parent) : TForm(parent), printer_(std::make_unique<QPrinter>())
{
    setWindowTitle("Entering the W1AW Field Day Bulletin");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    mmBulletin = NewNamed<QPlainTextEdit>(this, "mmBulletin");
    QFont font("Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    mmBulletin->setFont(font);
    bnViewSchedule = NewNamed<QPushButton>(this, "bnViewSchedule", "View Schedule");
    bnSaveToFile = NewNamed<QPushButton>(this, "bnSaveToFile", "Save To File");
    bnLoadFromFile = NewNamed<QPushButton>(this, "bnLoadFromFile", "Load from File");
    bnPrint = NewNamed<QPushButton>(this, "bnPrint", "Print");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
    connect(bnViewSchedule, &QPushButton::clicked, this, [this] { bnViewScheduleClick(); });
    connect(bnSaveToFile, &QPushButton::clicked, this, [this] { bnSaveToFileClick(); });
    connect(bnLoadFromFile, &QPushButton::clicked, this, [this] { bnLoadFromFileClick(); });
    connect(bnPrint, &QPushButton::clicked, this, [this] { bnPrintClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bnViewSchedule, bnSaveToFile, bnLoadFromFile, bnPrint}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mmBulletin, 1);
    layout->addLayout(buttons);
    resize(640, 480);
}

// Defaulted here, where QPrinter is a complete type: the header only declares it, and the
// unique_ptr needs the full class to delete it.
TfmBulletin::~TfmBulletin() = default;

QStringList TfmBulletin::Lines() const { return mmBulletin->toPlainText().split('\n'); }

void TfmBulletin::FormShow()
{
    // A second loading would replace text typed since the first showing, so the flag is set before
    // anything can return early.
    if (shown_) return;
    shown_ = true;
    // A bulletin file that does not exist yet is no error: the pad starts empty and FormClose
    // creates the file.
    if (!FileExists(BulletinFile)) return;
    QString text;
    if (!ReadLines(BulletinFile, text)) {
        unreadable_ = true;
        ShowMessage("Could not read the bulletin file " + BulletinFile);
        return;
    }
    mmBulletin->setPlainText(text);
}

void TfmBulletin::bnViewScheduleClick()
{
    // The pad stays on top of other windows, so it is minimised while the schedule is open and
    // restored afterwards.
    if (isVisible()) showMinimized();
    TfmBullSked schedule;
    schedule.PictureFile = PictureFile;
    cfw::CenterInRect(schedule, CenteredForms);
    schedule.ShowModal();
    if (isVisible()) showNormal();
}

void TfmBulletin::bnSaveToFileClick()
{
    if (isVisible()) showMinimized();
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Saving Bulletin to a File";
    request.StartFolder = ExtractFilePath(BulletinFile);
    request.Filter = kFilter;
    request.DefaultExtension = "txt";
    request.AskBeforeOverwrite = true;
    std::string path;
    // A cancelled prompt stops the test at its left side, so nothing is written and no message
    // appears.
    if (PromptForFile(this, request, path) && !WriteFileAtomic(path, BulletinFileText(mmBulletin->toPlainText())))
        ShowMessage("Could not write the file " + path);
    if (isVisible()) showNormal();
}

void TfmBulletin::bnLoadFromFileClick()
{
    if (isVisible()) showMinimized();
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Open;
    request.Title = "Loading Bulletin from a File";
    request.StartFolder = ExtractFilePath(BulletinFile);
    request.Filter = kFilter;
    std::string path;
    if (PromptForFile(this, request, path)) {
        QString text;
        // A failed read leaves the pad's text as it was. Loaded text is also what FormClose later
        // writes to BulletinFile, unless unreadable_ is set.
        if (ReadLines(path, text)) mmBulletin->setPlainText(text);
        else ShowMessage("Could not read the file " + path);
    }
    if (isVisible()) showNormal();
}

void TfmBulletin::bnPrintClick()
{
    PrintTextLinesWithDialog(this, Lines(), *printer_, mmBulletin->font(), "W1AW Field Day Bulletin");
}

void TfmBulletin::FormClose()
{
    // A bulletin file that could not be read is not overwritten.
    if (unreadable_) return;
    if (!WriteFileAtomic(BulletinFile, BulletinFileText(mmBulletin->toPlainText())))
        ShowMessage("Could not write the bulletin file " + BulletinFile);
}

void ShowBulletinEntry(const TBulletinDialogInput& input)
{
    if (!FormsAvailable()) return;
    TfmBulletin bulletin;
    bulletin.BulletinFile = input.BulletinFile;
    bulletin.PictureFile = input.PictureFile;
    bulletin.CenteredForms = input.CenteredForms;
    cfw::CenterInRect(bulletin, input.CenteredForms);
    bulletin.ShowModal();
    // Called by hand after the modal showing ends, while the pad still exists; without it the
    // edits would not reach the bulletin file.
    bulletin.FormClose();
}

}  // namespace caldor

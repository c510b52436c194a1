// The activity source editor, its import and the folder chooser (see Activityforms.h).
#include "contests/vindle/maps/Activityforms.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

#include "contestframework/FwText.h"
#include "contests/vindle/maps/Mapforms.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FolderPicker.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

// The fixed height, set per caller, keeps a form's extra room for the widget laid out with a
// stretch factor instead of the note.
QPlainTextEdit* YellowNote(QWidget* parent, const char* name, const QString& text, int height)
{
    auto* memo = NewNamed<QPlainTextEdit>(parent, name);
    memo->setPlainText(text);
    memo->setReadOnly(true);
    FillBackground(memo, Qt::yellow);
    memo->setFixedHeight(height);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return memo;
}

// Works on the memo's text, so any edits the user made are included. "A\nB\n" splits into "A", "B"
// and an empty piece, and that last piece is dropped to give two lines. An empty memo splits into
// one empty piece and so gives no lines. Just one trailing piece is removed: "A\n\n" keeps one
// blank line after "A".
std::vector<std::string> MemoLines(const QPlainTextEdit* memo)
{
    std::vector<std::string> lines;
    const QStringList texts = memo->toPlainText().split('\n');
    for (const QString& text : texts) lines.push_back(text.toStdString());
    // The memo's last line break leaves no line of its own.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Ends every line with a line feed, the last one too, so "A" and "B" become "A\nB\n" and an empty
// list gives empty text. The file is handled as a whole, not appended to. A failure is reported to
// the user here, so callers need no message of their own.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    if (cfw::WriteWholeFile(path, text, nullptr)) return true;
    ShowMessage("Cannot write " + path);
    return false;
}

void FillMemo(QPlainTextEdit* memo, const std::string& path)
{
    TStringList lines;
    memo->clear();
    if (!cfw::FileIsReadable(path) || !lines.LoadFromFile(path)) return;
    QStringList texts;
    // The list holds UTF-8 text, while the memo works with QString; MemoLines converts the other
    // way when the text is read back.
    for (int i = 0; i < lines.Count(); ++i) texts << QString::fromStdString(lines[i]);
    // Joined without a final line break, which WriteLines adds again for each line.
    memo->setPlainText(texts.join('\n'));
}

// The leading stretch pushes the buttons to the right edge. The row has no parent when it is
// returned; the caller must pass it to addLayout, which takes ownership.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons) row->addWidget(button);
    return row;
}

}  // namespace

// ---- editor

TfmEditActivity::TfmEditActivity(QWidget* parent) : TForm(parent)
{
    setObjectName("fmEditActivity");
    setWindowTitle("Editing Activity Source File");
    moInstruct = YellowNote(this, "moInstruct",
                            "You can use this form to edit the activity source data. Be sure to maintain the format "
                            "StationCall(Day-Mode)=County1,County2,County3,.. using the full county names and where \n"
                            "Day is SAT or SUN and Mode is MIX, CW, or SSB. In the station call be sure to indicate "
                            "mobiles with /m.",
                            60);
    gbActivity = NewNamed<QGroupBox>(this, "gbActivity", "  Activity Data  ");
    moActivity = NewNamed<QPlainTextEdit>(gbActivity, "moActivity");
    moActivity->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Without wrapping, a long county list stays on one row, so each row on screen is one line of
    // the source.
    moActivity->setLineWrapMode(QPlainTextEdit::NoWrap);
    moActivity->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    moActivity->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bnSave = NewNamed<QPushButton>(this, "bnSave", "Save");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Cancel");
    (new QVBoxLayout(gbActivity))->addWidget(moActivity);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstruct);
    // The stretch factor of 1 gives this group the extra height when the form is enlarged.
    layout->addWidget(gbActivity, 1);
    layout->addLayout(ButtonRow({bnSave, bnClose}));
    resize(700, 460);
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

// Writes nothing itself. It records the choice and ends the modal loop; EditActivitySource does
// the writing once ShowModal has returned.
void TfmEditActivity::bnSaveClick()
{
    SaveRequested = true;
    CloseWithResult(mrOk);
}

// Runs the editor on a stack form, so the memo can still be read after the dialog has closed. The
// return value is true only when Save was chosen and the file was written; a cancel and a failed
// write both give false.
bool EditActivitySource(const std::string& path)
{
    // Checked before FormsAvailable, so a missing file is reported whether or not the form could
    // be shown.
    if (path.empty() || !FileExists(path)) {
        MessageDlg("Cannot find specified source file", "Error", mbOK, mrOk, mtWarning);
        return false;
    }
    if (!FormsAvailable()) return false;
    TfmEditActivity form;
    FillMemo(form.moActivity, path);
    form.CenterOnMainWindow();
    form.ShowModal();
    // Goes by the flag instead of the modal result. FormActivate clears it on activation, and
    // bnSaveClick is what sets it.
    if (!form.SaveRequested) return false;
    return WriteLines(path, MemoLines(form.moActivity));
}

// ---- import

TfmImportActivity::TfmImportActivity(QWidget* parent) : TForm(parent)
{
    setObjectName("fmImportActivity");
    setWindowTitle("Importing Activity Data");
    Memo1 = YellowNote(this, "Memo1",
                       "Use this dialog to import a csv file containing complete activity data and convert that data "
                       "into the format \nrequired for building the activity web site.",
                       48);
    gbSource = NewNamed<QGroupBox>(this, "gbSource", "  Source File to Import  ");
    ebSource = NewNamed<QLineEdit>(gbSource, "ebSource");
    bnBrowseSource = NewNamed<QPushButton>(gbSource, "bnBrowseSource", "Browse");
    gbDestination = NewNamed<QGroupBox>(this, "gbDestination", "  Save Imported Activity Data to  ");
    ebDestination = NewNamed<QLineEdit>(gbDestination, "ebDestination");
    bnBrowseDestination = NewNamed<QPushButton>(gbDestination, "bnBrowseDestination", "Browse");
    GroupBox1 = NewNamed<QGroupBox>(this, "GroupBox1", "  Results of Import  ");
    // Left editable, unlike the note above it: the user may correct the converted lines, and
    // bnSaveClick writes what the memo then shows.
    moResults = NewNamed<QPlainTextEdit>(GroupBox1, "moResults");
    moResults->setLineWrapMode(QPlainTextEdit::NoWrap);
    bnImport = NewNamed<QPushButton>(this, "bnImport", "Import");
    bnImport->setToolTip("Imports data and shows results in the Results of Import window");
    bnSave = NewNamed<QPushButton>(this, "bnSave", "Save");
    bnSave->setToolTip("Saves the contents of the Results of Import to the Destination file");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");

    auto* source = new QHBoxLayout(gbSource);
    source->addWidget(ebSource, 1);
    source->addWidget(bnBrowseSource);
    auto* destination = new QHBoxLayout(gbDestination);
    destination->addWidget(ebDestination, 1);
    destination->addWidget(bnBrowseDestination);
    (new QVBoxLayout(GroupBox1))->addWidget(moResults);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addWidget(gbSource);
    layout->addWidget(gbDestination);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(ButtonRow({bnImport, bnSave, bnCancel}));
    resize(640, 460);
    connect(bnBrowseSource, &QPushButton::clicked, this, [this] { bnBrowseSourceClick(); });
    connect(bnBrowseDestination, &QPushButton::clicked, this, [this] { bnBrowseDestinationClick(); });
    // Import and Save leave the dialog open, so the results can be looked at, saved and followed
    // by another import. Of the three buttons in the bottom row, Cancel is the one connected to a
    // close.
    connect(bnImport, &QPushButton::clicked, this, [this] { bnImportClick(); });
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

void TfmImportActivity::bnBrowseSourceClick()
{
    TFileDialogRequest request;
    request.Title = "Choosing the Activity Data to Import";
    request.Filter = "CSV files (*.csv)|*.csv|Text files (*.txt)|*.txt|All files|*";
    std::string path;
    // When the prompt returns false the edit keeps its earlier path.
    if (PromptForFile(this, request, path)) ebSource->setText(QString::fromStdString(path));
}

void TfmImportActivity::bnBrowseDestinationClick()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Saving the Imported Activity Data";
    // The overwrite question belongs to this choice of a name; bnSaveClick writes without asking
    // again.
    request.AskBeforeOverwrite = true;
    request.Filter = "Text files (*.txt)|*.txt|All files|*";
    std::string path;
    if (PromptForFile(this, request, path)) ebDestination->setText(QString::fromStdString(path));
}

// Converts the source line by line through ConvertActivityImportLine and puts the outcome in
// moResults; no file is written at this stage.
void TfmImportActivity::bnImportClick()
{
    const std::string path = ebSource->text().toStdString();
    TStringList lines;
    // The tests run left to right, so loading is tried just for a path that is not empty and
    // exists. On any failure the results of an earlier import stay in the memo.
    if (path.empty() || !FileExists(path) || !lines.LoadFromFile(path)) {
        ShowMessage("ERROR:Specified file does not exist");
        return;
    }
    QStringList results;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = ConvertActivityImportLine(lines[i]);
        // An input line whose conversion comes back empty is left out, so the results can have
        // fewer lines than the source.
        if (!line.empty()) results << QString::fromStdString(line);
    }
    // Replaces the whole memo: importing again discards earlier results together with any edits
    // made to them.
    moResults->setPlainText(results.join('\n'));
}

void TfmImportActivity::bnSaveClick() { WriteLines(ebDestination->text().toStdString(), MemoLines(moResults)); }

void ImportActivityDialog()
{
    if (!FormsAvailable()) return;
    TfmImportActivity form;
    form.CenterOnMainWindow();
    form.ShowModal();
}

// ---- folder chooser

TfmSelectDir::TfmSelectDir(QWidget* parent) : TForm(parent)
{
    setObjectName("fmSelectDir");
    setWindowTitle("Selecting a Directory");
    auto* layout = new QVBoxLayout(this);
    // The picker receives the layout before the other rows are added to it, so keep this ahead of
    // the create and button rows.
    Picker = std::make_unique<TFolderPicker>(this, layout);
    auto* create = new QHBoxLayout;
    create->addWidget(new QLabel("Create directory", this));
    ebNewDir = NewNamed<QLineEdit>(this, "ebNewDir");
    ebNewDir->setToolTip("Creates new sub-directory of the currently selected directory");
    bnNewDir = NewNamed<QPushButton>(this, "bnNewDir", "...");
    create->addWidget(ebNewDir, 1);
    create->addWidget(bnNewDir);
    layout->addLayout(create);
    bnSelect = NewNamed<QPushButton>(this, "bnSelect", "Select");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    layout->addLayout(ButtonRow({bnSelect, bnCancel}));
    resize(360, 420);
    connect(bnNewDir, &QPushButton::clicked, this, [this] { bnNewDirClick(); });
    connect(bnSelect, &QPushButton::clicked, this, [this] { bnSelectClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

// Defined here because the header only forward-declares TFolderPicker, and unique_ptr needs the
// complete type to delete it.
TfmSelectDir::~TfmSelectDir() = default;

// Reports the picker's current folder whether or not Select was pressed; SelectDirectory tests
// Selected before using it.
std::string TfmSelectDir::Directory() const { return Picker->Folder(); }

void TfmSelectDir::bnNewDirClick()
{
    const std::string name = Trim(ebNewDir->text().toStdString());
    // A new folder is one name inside the selected one, never a path of its own.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos)
        return;
    // With "/maps" selected, the name "Kent" gives "/maps/Kent". The name was trimmed above, so
    // blanks around it do not reach the folder name.
    const std::string path = IncludeTrailingPathDelimiter(Directory()) + name;
    std::error_code error;
    // A folder that already exists is not an error: creation is skipped and the folder is simply
    // selected below. The error_code overload returns false on a failure the file system reports
    // instead of throwing out of the click handler.
    if (!DirectoryExists(path) && !std::filesystem::create_directory(path, error)) {
        ShowMessage("Cannot create " + path);
        return;
    }
    // Moves the selection into the new folder, so pressing Select next returns it, and another new
    // name would be created inside it.
    Picker->SetFolder(path);
}

void TfmSelectDir::bnSelectClick()
{
    Selected = true;
    CloseWithResult(mrOk);
}

// An empty result covers both a cancelled dialog and one that could not be shown.
std::optional<std::string> SelectDirectory(QWidget* owner, const std::string& start)
{
    if (!FormsAvailable()) return std::nullopt;
    TfmSelectDir form(owner);
    // A start folder that is empty or does not exist is ignored, and the picker stays where its
    // constructor put it.
    if (!start.empty() && DirectoryExists(start)) form.Picker->SetFolder(ExcludeTrailingPathDelimiter(NormalizePath(start)));
    form.ShowModal();
    if (!form.Selected) return std::nullopt;
    return form.Directory();
}

}  // namespace vindle

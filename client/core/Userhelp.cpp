// User-supplied help: the user-help file, its dialog and the viewer.
#include "client/core/Userhelp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/core/Coretext.h"
#include "client/core/Shelldialogs.h"
#include "strfcns/Strfcns.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace {

// The limit given to CutText for each row written to the user-help file.
constexpr int kMaxFileLine = 390;
// Limits what can be typed in the label field; rows read from a file are not measured against it.
constexpr int kMaxLabel = 30;
// Largest side of the visible picture area, in pixels; a larger picture is scrolled, not scaled.
constexpr int kMaxPictureSide = 600;
// Marks the lines of a saved list, which has a different format from the user-help file.
const char* const kListKey = "USER-HELP=";

// The fields of a line split at every comma (empty fields kept, so positions stay).
std::vector<std::string> CommaFields(const std::string& line) {
  // "A,,B" gives "A", "" and "B", and an empty line gives one empty field. The result therefore
  // has at least one field, which lets RewriteUserHelpLines read the first without a test.
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

}  // namespace

// A file line is contest, label, source. For contest "ABC", the line "ABC,Rules,rules.txt" gives
// the row Rules / rules.txt. The contest must match exactly, lines with fewer than three fields
// are passed over, and fields after the third are ignored.
std::vector<TUserHelpRow> UserHelpRowsOfContest(const TStringList& fileLines, const std::string& contest) {
  std::vector<TUserHelpRow> rows;
  for (const std::string& line : fileLines) {
    const std::vector<std::string> fields = CommaFields(line);
    if (fields.size() >= 3 && fields[0] == contest) rows.push_back({fields[1], fields[2]});
  }
  return rows;
}

// Drops the lines whose first field is this contest, keeps the others in their order and appends
// the new rows at the end. With no rows, the contest simply disappears from the result. The lines
// passed in must be the whole file, or the entries of other contests would be lost on saving.
TStringList RewriteUserHelpLines(const TStringList& fileLines, const std::string& contest,
                                 const std::vector<TUserHelpRow>& rows) {
  TStringList out;
  for (const std::string& line : fileLines)
    if (CommaFields(line)[0] != contest) out.Add(line);
  for (const TUserHelpRow& row : rows) out.Add(CutText(contest + "," + row.Label + "," + row.Source, kMaxFileLine));
  return out;
}

// Gives "Label,Source" without the contest, the form that FindUserHelpSource searches.
TStringList UserHelpEntriesOf(const std::vector<TUserHelpRow>& rows) {
  TStringList entries;
  for (const TUserHelpRow& row : rows) entries.Add(row.Label + "," + row.Source);
  return entries;
}

// Gives lines such as "USER-HELP=Rules,rules.txt". The contest is left out, so a list saved under
// one contest can be loaded under another.
TStringList UserHelpListLines(const std::vector<TUserHelpRow>& rows) {
  TStringList lines;
  for (const TUserHelpRow& row : rows) lines.Add(kListKey + row.Label + "," + row.Source);
  return lines;
}

// Splitting at both "=" and "," turns "USER-HELP=Rules,rules.txt" into the key, "Rules" and
// "rules.txt", so the label is piece 1 and the source piece 2. Lines without the key or with fewer
// than three pieces are skipped.
std::vector<TUserHelpRow> ReadUserHelpListLines(const TStringList& lines) {
  std::vector<TUserHelpRow> rows;
  for (const std::string& line : lines) {
    if (line.find(kListKey) == std::string::npos) continue;
    const std::vector<std::string> pieces = SplitFields(line, "=,");
    if (pieces.size() >= 3) rows.push_back({pieces[1], pieces[2]});
  }
  return rows;
}

std::string UserHelpModifiedText(const std::string& source) {
  const std::string trimmed = Trim(source);
  // A web address has no file time to ask for, so it is sorted out before the file is looked up.
  if (strfcns::IsWebAddress(trimmed.c_str())) return "Not applicable";
  return FormatDateTime("mmm dd yyyy hh:nn:ss", strfcns::FileModifiedTime(source.c_str()));
}

// The caption must equal the text before the first comma. The loop does not stop at a match, so
// among entries with the same label the last one wins. Without a match, source keeps the value the
// caller gave it.
bool FindUserHelpSource(const TStringList& entries, const std::string& caption, std::string& source) {
  bool found = false;
  for (const std::string& entry : entries) {
    const size_t comma = entry.find(',');
    if (comma == std::string::npos || entry.substr(0, comma) != caption) continue;
    const std::vector<std::string> fields = CommaFields(entry);
    // The entry is known to hold a comma by now, so a second field exists.
    source = fields[1];
    found = true;
  }
  return found;
}

// Looks for the extension anywhere in the text, picture first: "map.bmp" gives Picture,
// "rules.txt" gives Text, and a source with neither, such as a page ending in ".html", goes to
// Shell.
TUserHelpView UserHelpViewOf(const std::string& source) {
  if (source.find(".bmp") != std::string::npos) return TUserHelpView::Picture;
  if (source.find(".txt") != std::string::npos) return TUserHelpView::Text;
  return TUserHelpView::Shell;
}

// ---- TfmUserHelp

TfmUserHelp::TfmUserHelp(QWidget* owner) : TForm(owner) {
  setObjectName("fmUserHelp");
  auto* column = new QVBoxLayout(this);
  auto* note = new QPlainTextEdit(this);
  note->setReadOnly(true);
  SetLook(note, "QPlainTextEdit { background: #ffff80; }");
  note->setPlainText(
      "Specify the label to appear on the help menu and a file name or URL containing the help information. Then use "
      "the Add button.");
  note->setFixedHeight(52);
  column->addWidget(note);

  auto* entry = new QGridLayout;
  ebLabel = NewNamed<QLineEdit>(this, "ebLabel");
  ebLabel->setMaxLength(kMaxLabel);
  ebLabel->setToolTip("Name to appear on help menu");
  ebSourceFile = NewNamed<QLineEdit>(this, "ebSourceFile");
  bnBrowse = NewNamed<QPushButton>(this, "bnBrowse", "Browse");
  bnPreview = NewNamed<QPushButton>(this, "bnPreview", "Preview");
  bbAdd = NewNamed<QPushButton>(this, "bbAdd", "Add ");
  entry->addWidget(new QLabel("Label", this), 0, 0);
  entry->addWidget(ebLabel, 0, 1);
  entry->addWidget(bbAdd, 0, 2);
  entry->addWidget(new QLabel("File or URL", this), 1, 0);
  entry->addWidget(ebSourceFile, 1, 1);
  auto* sourceButtons = new QHBoxLayout;
  sourceButtons->addWidget(bnBrowse);
  sourceButtons->addWidget(bnPreview);
  entry->addLayout(sourceButtons, 1, 2);
  column->addLayout(entry);

  lvUserHelp = NewNamed<QTreeWidget>(this, "lvUserHelp");
  lvUserHelp->setRootIsDecorated(false);
  lvUserHelp->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The cells are the dialog's store of rows, read back by Rows, so they must not be edited past
  // the checks in bbAddClick.
  lvUserHelp->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvUserHelp->setHeaderLabels({"Label", "Associated File", "Last modified on"});
  // Sends the list's key presses through eventFilter, which handles Delete.
  lvUserHelp->installEventFilter(this);
  column->addWidget(lvUserHelp, 1);

  auto* buttons = new QHBoxLayout;
  bnLoadFromFile = NewNamed<QPushButton>(this, "bnLoadFromFile", "Load From File");
  bnClear = NewNamed<QPushButton>(this, "bnClear", "Clear All");
  bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
  bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
  bnSaveToFile = NewNamed<QPushButton>(this, "bnSaveToFile", "Save To File");
  for (QPushButton* b : {bnLoadFromFile, bnClear, bnApply, bnCancel, bnSaveToFile}) buttons->addWidget(b);
  column->addLayout(buttons);
  resize(620, 420);

  connect(bbAdd, &QPushButton::clicked, this, [this] { bbAddClick(); });
  connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
  connect(bnPreview, &QPushButton::clicked, this, [this] { bnPreviewClick(); });
  connect(bnClear, &QPushButton::clicked, this, [this] { bnClearClick(); });
  connect(bnSaveToFile, &QPushButton::clicked, this, [this] { bnSaveToFileClick(); });
  connect(bnLoadFromFile, &QPushButton::clicked, this, [this] { bnLoadFromFileClick(); });
  connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
  connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

// ContestName and UserHelpFile must be set before the dialog is shown, since they decide which
// rows are loaded.
void TfmUserHelp::FormShow() {
  // The list is filled once per showing; returning from the dialog's own boxes changes nothing.
  Applied = false;
  lvUserHelp->clear();
  FileLines.Clear();
  // A file that can't be read counts as an empty list, not as an error.
  if (!FileIsReadable(UserHelpFile)) return;
  // Lines of every contest are kept, not just the rows shown, because bnApplyClick writes the
  // other contests' lines back.
  FileLines.LoadFromFile(UserHelpFile);
  for (const TUserHelpRow& row : UserHelpRowsOfContest(FileLines, ContestName)) AddRow(row);
}

// Reads the first two columns; the third is worked out from the source by AddRow and is not part
// of a row.
std::vector<TUserHelpRow> TfmUserHelp::Rows() const {
  std::vector<TUserHelpRow> rows;
  for (int i = 0; i < lvUserHelp->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lvUserHelp->topLevelItem(i);
    rows.push_back({item->text(0).toStdString(), item->text(1).toStdString()});
  }
  return rows;
}

void TfmUserHelp::AddRow(const TUserHelpRow& row) {
  // Constructing the item with the list as parent appends it and gives the list ownership.
  auto* item = new QTreeWidgetItem(lvUserHelp);
  item->setText(0, QString::fromStdString(row.Label));
  item->setText(1, QString::fromStdString(row.Source));
  // Worked out once, when the row is added; a later change to the file does not update the column.
  item->setText(2, QString::fromStdString(UserHelpModifiedText(row.Source)));
}

void TfmUserHelp::bbAddClick() {
  const std::string label = ebLabel->text().toStdString();
  const std::string source = ebSourceFile->text().toStdString();
  // Trim serves the test for an empty field; the row itself keeps the text as typed. Each refusal
  // leaves both fields filled so the operator can correct them.
  if (Trim(label).empty()) {
    ShowMessage("Please provide an identifying label for the help source");
    return;
  }
  if (Trim(source).empty()) {
    ShowMessage("Please associate a file or URL with the help item");
    return;
  }
  // The user-help file separates its fields by commas, so a comma would cut the row apart.
  if (label.find(',') != std::string::npos || source.find(',') != std::string::npos) {
    ShowMessage("A label or a file name or URL can not contain a comma");
    return;
  }
  AddRow({label, source});
  ebLabel->clear();
  ebSourceFile->clear();
}

void TfmUserHelp::bnBrowseClick() {
  TFileDialogRequest request;
  request.Title = "Locating a Source for User-Supplied Help";
  request.StartFolder = HomeFolder;
  std::string path;
  // Cancelling the file dialog leaves the typed source as it was.
  if (PromptForFile(this, request, path)) ebSourceFile->setText(QString::fromStdString(path));
}

void TfmUserHelp::bnPreviewClick() {
  // Previews the source in the entry field, not the row selected in the list.
  const std::string source = Trim(ebSourceFile->text().toStdString());
  if (source.empty()) {
    ShowMessage("Please associate a file or URL with the help item");
    return;
  }
  OpenDocument(source);
}

void TfmUserHelp::bnClearClick() {
  // Empties the list on the screen; the user-help file stays unchanged until Apply.
  if (AskYesNo("All help source specifications will be cleared.  Do you want to continue?",
               "Warning: Clearing all help sources"))
    lvUserHelp->clear();
}

void TfmUserHelp::DeleteSelectedRow() {
  QTreeWidgetItem* item = lvUserHelp->currentItem();
  // A tree can have a current item that is not selected; such a row is kept.
  if (item == nullptr || !item->isSelected()) return;
  // Deleting the item also takes it out of the tree.
  delete item;
  lvUserHelp->viewport()->update();
}

bool TfmUserHelp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lvUserHelp && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && lvUserHelp->currentItem() != nullptr) {
    DeleteSelectedRow();
    // The key counts as handled here even if DeleteSelectedRow kept the row, so the list does not
    // see it.
    return true;
  }
  return TForm::eventFilter(watched, event);
}

void TfmUserHelp::bnSaveToFileClick() {
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::Save;
  request.Title = "Saving User Help file list";
  request.StartFolder = HomeFolder;
  request.AskBeforeOverwrite = true;
  std::string path;
  if (!PromptForFile(this, request, path)) {
    ShowMessage("User Help file list not saved");
    return;
  }
  // Saves the rows now in the list, including those not yet applied.
  UserHelpListLines(Rows()).SaveToFile(path);
}

void TfmUserHelp::bnLoadFromFileClick() {
  TFileDialogRequest request;
  request.StartFolder = HomeFolder;
  std::string path;
  if (!PromptForFile(this, request, path)) return;
  TStringList lines;
  lines.LoadFromFile(path);
  // The loaded list replaces the rows on display and does not add to them. The clearing waits
  // until a file has been chosen, so cancelling loses nothing.
  lvUserHelp->clear();
  for (const TUserHelpRow& row : ReadUserHelpListLines(lines)) AddRow(row);
}

void TfmUserHelp::bnApplyClick() {
  // Only Apply writes: the user-help file gets the rows, the file lines become the contest's entries.
  const std::vector<TUserHelpRow> rows = Rows();
  // FileLines must still hold the file as FormShow read it. If writing fails, the dialog stays
  // open with rows and FileLines unchanged, so Apply can be tried again.
  if (!RewriteUserHelpLines(FileLines, ContestName, rows).SaveToFile(UserHelpFile)) {
    ShowMessage("Could not write the user help file " + UserHelpFile);
    return;
  }
  // From here FileLines holds "Label,Source" entries in place of whole file lines, so this must
  // come after the rewrite. FormShow reloads the file lines at the next showing.
  FileLines = UserHelpEntriesOf(rows);
  Applied = true;
  CloseWithResult(mrOk);
}

void TfmUserHelp::bnCancelClick() {
  // Edits to the list are dropped: neither the file nor FileLines has been touched, and Applied
  // stays false.
  CloseWithResult(mrCancel);
}

// ---- TfmImageView

TfmImageView::TfmImageView(QWidget* owner) : TForm(owner) {
  setObjectName("fmImageView");
  sbImage = NewNamed<QScrollArea>(this, "sbImage");
  sbImage->move(10, 10);
  // Created without a parent because setWidget below makes the scroll area its owner.
  imImage = new QLabel;
  imImage->setObjectName("imImage");
  moUserHelp = NewNamed<QPlainTextEdit>(this, "moUserHelp");
  moUserHelp->setReadOnly(true);
  moUserHelp->hide();
  sbImage->setWidget(imImage);
  bnDock = NewNamed<QPushButton>(this, "bnDock", "Dock It");
  bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
  connect(bnDock, &QPushButton::clicked, this, [this] { bnDockClick(); });
  connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
}

void TfmImageView::PlaceButtons() {
  // Works from the window's present size, so callers set that size first. In the text view of 696
  // by 469, the middle is 348, which puts Dock at 269 and Close at 352, both 419 down.
  const int middle = width() / 2;
  const int top = height() - 50;
  bnDock->resize(75, 25);
  bnClose->resize(75, 25);
  bnDock->move(middle - 4 - bnDock->width(), top);
  bnClose->move(middle + 4, top);
}

bool TfmImageView::ShowPicture(const std::string& file) {
  setWindowTitle(QString::fromStdString("Viewing file " + file));
  moUserHelp->hide();
  QPixmap picture;
  // Loading comes before any resizing, so a failure leaves the old size; the false result tells
  // the caller there is nothing to show.
  if (!picture.load(QString::fromStdString(file))) {
    ShowMessage("Could not read the picture " + file);
    return false;
  }
  imImage->setPixmap(picture);
  // The label takes the full picture size, and the scroll area offers scroll bars for whatever
  // does not fit.
  imImage->resize(picture.size());
  imImage->show();
  sbImage->show();
  // An 800 by 400 picture gets a view of 600 by 400 in a window of 620 by 460. The extra 20 is the
  // margin of 10 on each side; the extra 60 leaves room for the buttons.
  const int w = std::min(picture.width(), kMaxPictureSide);
  const int h = std::min(picture.height(), kMaxPictureSide);
  sbImage->resize(w, h);
  setFixedSize(w + 20, h + 60);
  PlaceButtons();
  return true;
}

bool TfmImageView::ShowText(const std::string& file) {
  setWindowTitle(QString::fromStdString("Viewing file " + file));
  sbImage->hide();
  std::string text;
  if (!ReadFileText(file, text)) {
    ShowMessage("Could not read the file " + file);
    return false;
  }
  moUserHelp->setPlainText(QString::fromStdString(text));
  setFixedSize(696, 469);
  // The text box ends at 10 + 399 = 409, ten pixels above the buttons that PlaceButtons sets at
  // 419.
  moUserHelp->setGeometry(10, 10, 696 - 20, 469 - 70);
  moUserHelp->show();
  PlaceButtons();
  return true;
}

// Clears the choice of an earlier showing, so that Docked is true after closing just when
// bnDockClick set it.
void TfmImageView::FormActivate() { Docked = false; }

void TfmImageView::bnDockClick() {
  // Set before closing, so that code running on the close already sees the choice.
  Docked = true;
  CloseWithResult(mrOk);
}

void TfmImageView::bnCloseClick() {
  CloseWithResult(mrCancel);
}

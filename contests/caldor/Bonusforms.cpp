// The bonus point tracker and its edit dialog (see Bonusforms.h).
#include "contests/caldor/Bonusforms.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "contestframework/ModuleForms.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Event.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace caldor {

namespace {

// Shows the bonus table in a modal window, lets the user change it and writes it back on closing.
// ShowBonusPointTracker hands in the paths and the event, FormShow reads both files into table_,
// and the handlers change table_ and redraw the grids from it; the grids are never read back as
// data. FormClose then writes the earned file and, if ChangedFlag is set, signals the event.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// The order must match the header texts given to sgBonus in the constructor, and SizeColumns
// counts on the first four coming before colAssigned.
enum TBonusColumn { colDescription, colAvailable, colNotes, colEarned, colAssigned, colCount };

void SetCell(QTableWidget* table, int row, int column, const std::string& text)
{
    auto* item = new QTableWidgetItem(Q(text));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    table->setItem(row, column, item);
}

QTableWidget* NewTable(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* table = NewNamed<QTableWidget>(parent, name);
    table->setColumnCount(static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    return table;
}

}  // namespace

// ---- the edit dialog

TfmEditBonus::TfmEditBonus(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Editing Bonus Information");
    ebDescription = NewNamed<QLineEdit>(this, "ebDescription");
    ebDescription->setReadOnly(true);
    SetLook(ebDescription, "background-color: yellow;");
    lbEarned = NewNamed<QLabel>(this, "lbEarned", "Earned Bonus");
    ebEarned = NewNamed<QLineEdit>(this, "ebEarned");
    // Accepts at most four digits, so 0 to 9999 or nothing; a sign cannot be typed.
    ebEarned->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), ebEarned));
    lbAssigned = NewNamed<QLabel>(this, "lbAssigned", "Assigned to:");
    ebAssigned = NewNamed<QLineEdit>(this, "ebAssigned");
    // The assignee travels in the shared file and in the network record: their separators are refused.
    ebAssigned->setValidator(new QRegularExpressionValidator(QRegularExpression("[^,:$]*"), ebAssigned));
    bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });

    auto* grid = new QGridLayout;
    grid->addWidget(ebDescription, 0, 0, 1, 2);
    grid->addWidget(lbEarned, 1, 0);
    grid->addWidget(ebEarned, 1, 1);
    grid->addWidget(lbAssigned, 2, 0);
    grid->addWidget(ebAssigned, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnApply);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(420, 150);
}

void TfmEditBonus::bnApplyClick()
{
    // The validator restrains typing only. Text put in by setText, such as an assignee with a
    // colon loaded from a file, gets past it and is stopped here, with the dialog left open for
    // correction.
    if (!IsValidAssignee(S(ebAssigned->text()))) {
        ShowMessage("The assignee may not hold \",\", \":\" or \"$\"");
        return;
    }
    // The caller looks at this flag and not at the result of ShowModal. It is set just before
    // closing because FormActivate clears it.
    ApplyFlag = true;
    CloseWithResult(mrOk);
}

void TfmEditBonus::bnCancelClick() { CloseWithResult(mrCancel); }

// ---- the tracker

TfmBonusPoints::TfmBonusPoints(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Bonus Point Tracker");
    // Staying on top, the window could also cover the dialogs it opens, hence the Minimise and
    // Restore pairs in the handlers.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    ebDescriptionFile = NewNamed<QLineEdit>(this, "ebDescriptionFile");
    ebDescriptionFile->setReadOnly(true);
    ebDescriptionFile->setToolTip("Edit this file if bonus structure changes");
    sgBonus = NewTable(this, "sgBonus", {"Description", "Available Points", "Notes", "Earned Points", "Assigned to"});
    sgNotes = NewTable(this, "sgNotes", {"Item", "Note"});
    lbTotal = NewNamed<QLabel>(this, "lbTotal", "Total Bonus Points");
    ebTotal = NewNamed<QLineEdit>(this, "ebTotal");
    ebTotal->setReadOnly(true);
    ebTotal->setText("0");
    mmNote = NewNamed<QTextEdit>(this, "mmNote");
    mmNote->setReadOnly(true);
    SetLook(mmNote, "background-color: yellow;");
    mmNote->setPlainText(
        "Note: The effect of bonus point changes will be included on the next QSO. After closing this dialog you \n"
        "can also use the menu item Display | Recalculate Score Now to have the bonus point changes \n"
        "included.");
    mmNote->setMaximumHeight(64);
    bnClearPoints = NewNamed<QPushButton>(this, "bnClearPoints", "Clear Points");
    bnClearAssignments = NewNamed<QPushButton>(this, "bnClearAssignments", "Clear Assgnments");
    bnSaveToFile = NewNamed<QPushButton>(this, "bnSaveToFile", "Save to File");
    bnLoadFromFile = NewNamed<QPushButton>(this, "bnLoadFromFile", "Load from File");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
    connect(sgBonus, &QTableWidget::cellDoubleClicked, this, [this] { sgBonusDblClick(); });
    connect(bnClearPoints, &QPushButton::clicked, this, [this] { bnClearPointsClick(); });
    connect(bnClearAssignments, &QPushButton::clicked, this, [this] { bnClearAssignmentsClick(); });
    connect(bnSaveToFile, &QPushButton::clicked, this, [this] { bnSaveToFileClick(); });
    connect(bnLoadFromFile, &QPushButton::clicked, this, [this] { bnLoadFromFileClick(); });
    // Only ends the modal loop. Saving is left to ShowBonusPointTracker, which calls FormClose
    // once ShowModal returns, so closing is not a way to drop edits.
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });

    auto* total = new QHBoxLayout;
    total->addWidget(lbTotal);
    total->addWidget(ebTotal);
    total->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bnClearPoints, bnClearAssignments, bnSaveToFile, bnLoadFromFile}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ebDescriptionFile);
    layout->addWidget(sgBonus, 3);
    layout->addWidget(sgNotes, 1);
    layout->addLayout(total);
    layout->addWidget(mmNote);
    layout->addLayout(buttons);
    resize(820, 560);
}

void TfmBonusPoints::FormShow()
{
    // Restoring the window after a sub-dialog is no new showing.
    if (shown_) return;
    // A second pass would read the files again and lose the edits, which live only in table_ until
    // FormClose.
    shown_ = true;
    ebDescriptionFile->setText(Q(DescriptionFile));
    loaded_ = ReadBonusDescriptions(DescriptionFile, table_);
    if (!loaded_) {
        ShowMessage("Could not read the bonus description file " + DescriptionFile);
        ShowRows();
        return;
    }
    TStringList earned;
    // A missing earned file is no error: the rows keep 0 points and a blank assignee. Passing
    // false also accepts lines that lack the points or the assignee.
    if (FileExists(EarnedFile) && earned.LoadFromFile(EarnedFile)) ApplyEarnedLines(table_, earned, false);
    ShowRows();
    SizeColumns();
}

// Rebuilds both grids from table_. Grid row r stands for table_.Rows[r]; sgBonusDblClick relies on
// this, so sorting the grid would make it edit the wrong item.
void TfmBonusPoints::ShowRows()
{
    sgBonus->setRowCount(static_cast<int>(table_.Rows.size()));
    for (int r = 0; r < static_cast<int>(table_.Rows.size()); ++r) {
        const TBonusRow& row = table_.Rows[static_cast<size_t>(r)];
        SetCell(sgBonus, r, colDescription, row.Description);
        SetCell(sgBonus, r, colAvailable, row.Available);
        SetCell(sgBonus, r, colNotes, row.NoteId);
        SetCell(sgBonus, r, colEarned, row.Earned);
        SetCell(sgBonus, r, colAssigned, row.AssignedTo);
    }
    sgNotes->setRowCount(static_cast<int>(table_.Notes.size()));
    for (int r = 0; r < static_cast<int>(table_.Notes.size()); ++r) {
        SetCell(sgNotes, r, 0, table_.Notes[static_cast<size_t>(r)].Id);
        SetCell(sgNotes, r, 1, table_.Notes[static_cast<size_t>(r)].Text);
    }
    ShowTotal();
}

void TfmBonusPoints::SizeColumns()
{
    const QFontMetrics bonus(sgBonus->font());
    // Widths come from sample texts measured in the table's font, so they follow the font but not
    // the loaded data.
    const int widths[] = {bonus.horizontalAdvance("100% Emergency Power   "), bonus.horizontalAdvance("100 max/operator   "),
                          bonus.horizontalAdvance("Note 10 "), bonus.horizontalAdvance("Earned")};
    int used = 0;
    for (int c = 0; c < 4; ++c) {
        sgBonus->setColumnWidth(c, widths[c]);
        used += widths[c];
    }
    // The last column takes the rest: with a viewport of 800 and 500 used it gets 296. It never
    // goes below 40, even if the columns then no longer fit.
    sgBonus->setColumnWidth(colAssigned, std::max(40, sgBonus->viewport()->width() - used - 4));
    const QFontMetrics notes(sgNotes->font());
    const int item = notes.horizontalAdvance("Note 10");
    sgNotes->setColumnWidth(0, item);
    sgNotes->setColumnWidth(1, std::max(40, sgNotes->viewport()->width() - item - 4));
}

// Plain digits without grouping, which EarnedPointsValue can read back.
void TfmBonusPoints::ShowTotal() { ebTotal->setText(QString::number(BonusTotal(table_))); }

// The test is needed because showMinimized would make a hidden window appear.
void TfmBonusPoints::Minimise()
{
    if (isVisible()) showMinimized();
}

// Qt counts a minimised window as visible, so the test still passes after Minimise.
void TfmBonusPoints::Restore()
{
    if (isVisible()) showNormal();
}

void TfmBonusPoints::sgBonusDblClick()
{
    const int r = sgBonus->currentRow();
    // currentRow is -1 when there is none, and a row can be current without being selected;
    // neither case opens the dialog.
    if (r < 0 || r >= static_cast<int>(table_.Rows.size()) || sgBonus->selectedItems().isEmpty()) return;
    // The reference stays valid through the modal dialog and ShowRows, since nothing in between
    // adds or removes rows.
    TBonusRow& row = table_.Rows[static_cast<size_t>(r)];
    Minimise();
    TfmEditBonus edit;
    edit.ebDescription->setText(Q(row.Description));
    // A stored blank is a space, which the digits validator would not accept, so it is trimmed
    // away here.
    edit.ebEarned->setText(Q(Trim(row.Earned)));
    edit.ebAssigned->setText(Q(row.AssignedTo));
    cfw::CenterInRect(edit, CenteredForms);
    edit.ShowModal();
    if (edit.ApplyFlag) {
        ChangedFlag = true;
        const std::string earned = Trim(S(edit.ebEarned->text()));
        // Blank points go back as a space to hold their place in the file. "Media, ,Ann" splits
        // into three fields, but in "Media,,Ann" the two commas count as one separator and Ann
        // would be read as the points.
        row.Earned = earned.empty() ? std::string(" ") : earned;
        row.AssignedTo = S(edit.ebAssigned->text());
        ShowRows();
        sgBonus->selectRow(r);
    }
    ShowTotal();
    Restore();
}

void TfmBonusPoints::bnClearPointsClick()
{
    for (TBonusRow& row : table_.Rows) row.Earned = "0";
    ChangedFlag = true;
    ShowRows();
}

void TfmBonusPoints::bnClearAssignmentsClick()
{
    // The space keeps a third field in the saved line, which bnLoadFromFileClick needs to accept
    // it.
    for (TBonusRow& row : table_.Rows) row.AssignedTo = " ";
    ChangedFlag = true;
    ShowRows();
}

void TfmBonusPoints::bnSaveToFileClick()
{
    Minimise();
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Saving Bonus Information to a File";
    request.StartFolder = ExtractFilePath(EarnedFile);
    request.Filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
    request.DefaultExtension = "txt";
    request.AskBeforeOverwrite = true;
    std::string path;
    // A cancelled prompt writes nothing. This is a copy in a file of the user's choice: EarnedFile
    // is still written on closing, and ChangedFlag is left alone.
    if (PromptForFile(this, request, path) && !WriteFileAtomic(path, EarnedBonusText(table_)))
        ShowMessage("Could not write the file " + path);
    Restore();
}

void TfmBonusPoints::bnLoadFromFileClick()
{
    Minimise();
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Open;
    request.Title = "Loading Bonus Information from a File";
    request.StartFolder = ExtractFilePath(EarnedFile);
    request.Filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
    std::string path;
    if (PromptForFile(this, request, path)) {
        TStringList lines;
        if (lines.LoadFromFile(path)) {
            // Merges into the table: lines with fewer than three fields or an unknown description
            // are skipped, and rows the file does not name keep their values.
            ApplyEarnedLines(table_, lines, true);
            // Loaded values are new to the other positions too.
            ChangedFlag = true;
            ShowRows();
        } else {
            ShowMessage("Could not read the file " + path);
        }
    }
    Restore();
}

void TfmBonusPoints::FormClose()
{
    // Without the bonus items there is nothing to record: the earned file stays as it was.
    if (!loaded_) return;
    // Written whether or not anything changed. When writing fails, the return comes before the
    // signal, so the listener is not sent to an outdated file.
    if (!WriteFileAtomic(EarnedFile, EarnedBonusText(table_))) {
        ShowMessage("Could not write the bonus file " + EarnedFile);
        return;
    }
    // The host's listener sends the file on: it is complete on disk before the event.
    if (ChangedFlag) SignalEventFd(BonusEvent);
}

std::optional<int> ShowBonusPointTracker(const TBonusDialogInput& input)
{
    if (!FormsAvailable()) return std::nullopt;
    TfmBonusPoints tracker;
    // FormShow reads the paths during ShowModal, so they must be set before it.
    tracker.DescriptionFile = input.DescriptionFile;
    tracker.EarnedFile = input.EarnedFile;
    tracker.CenteredForms = input.CenteredForms;
    tracker.BonusEvent = input.BonusEvent;
    tracker.ChangedFlag = false;
    cfw::CenterInRect(tracker, input.CenteredForms);
    tracker.ShowModal();
    tracker.FormClose();
    // No value tells the caller that no items were read, as distinct from a total of 0.
    if (!tracker.Loaded()) return std::nullopt;
    // The box holds BonusTotal, whose limits are the ones EarnedPointsValue accepts, so the number
    // comes back unchanged.
    return EarnedPointsValue(S(tracker.ebTotal->text()));
}

}  // namespace caldor

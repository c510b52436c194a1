// The GOTA operator list and its entry dialog (see Gotaforms.h).
#include "contests/caldor/Gotaforms.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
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

namespace caldor {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// The order fixes three things at once: the header labels, the cells ShowRows fills, and the
// column count, which colCount gives because it stands last. A new column goes before colCount and
// needs its label and its SetCell line.
enum TGotaColumn { colName, colCall, colContact, colYouth, colQsos, colCount };

// setItem hands the new item to the table, which deletes the one it replaces, so refilling a cell
// leaks nothing and the caller keeps no pointer.
void SetCell(QTableWidget* table, int row, int column, const std::string& text)
{
    auto* item = new QTableWidgetItem(Q(text));
    // Text typed into a cell would never reach rows_, and the file is written from rows_, so cells
    // are display only.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    table->setItem(row, column, item);
}

// The separators of the shared file and of the network record are refused as they are typed.
void RefuseSeparators(QLineEdit* edit)
{
    // The validator matches the whole text, and an empty box passes. It is a child of the edit and
    // is destroyed with it. It judges typing and pasting but not setText(), so Fill goes past it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[^,:$]*"), edit));
}

const char* const kFilter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";

}  // namespace

// ---- the entry dialog

TfmGotaEntry::TfmGotaEntry(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Recording GOTA Operator Information");
    lbName = NewNamed<QLabel>(this, "lbName", "Operator Name");
    ebName = NewNamed<QLineEdit>(this, "ebName");
    lbCall = NewNamed<QLabel>(this, "lbCall", "Operator Call Sign (if available)");
    ebCall = NewNamed<QLineEdit>(this, "ebCall");
    lbContact = NewNamed<QLabel>(this, "lbContact", "Contact Information (optional)");
    ebContact = NewNamed<QLineEdit>(this, "ebContact");
    for (QLineEdit* edit : {ebName, ebCall, ebContact}) RefuseSeparators(edit);
    cbYouth = NewNamed<QCheckBox>(this, "cbYouth", "Operator is 18 years old or younger");
    lbContacts = NewNamed<QLabel>(this, "lbContacts", "Number of Contacts Made");
    udContacts = NewNamed<QSpinBox>(this, "udContacts");
    // Counts stay within 0 to 100. Without wrapping, another step up at 100 leaves 100 instead of
    // starting again at 0.
    udContacts->setRange(0, 100);
    udContacts->setWrapping(false);
    udContacts->setValue(0);
    // The spin box owns this inner line edit. Read-only stops typing, while the arrows and
    // setValue() still change the number.
    if (auto* box = udContacts->findChild<QLineEdit*>()) box->setReadOnly(true);
    bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
    connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });

    auto* grid = new QGridLayout;
    grid->addWidget(lbName, 0, 0);
    grid->addWidget(ebName, 0, 1);
    grid->addWidget(lbCall, 1, 0);
    grid->addWidget(ebCall, 1, 1);
    grid->addWidget(lbContact, 2, 0);
    grid->addWidget(ebContact, 2, 1);
    grid->addWidget(cbYouth, 3, 0, 1, 2);
    grid->addWidget(lbContacts, 4, 0);
    grid->addWidget(udContacts, 4, 1, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnApply);
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(460, 210);
}

// Called before ShowModal. FormShow only sets the focus and FormActivate only resets ApplyFlag, so
// the values filled in here are still there when the dialog appears.
void TfmGotaEntry::Fill(const TGotaEntry& entry)
{
    ebName->setText(Q(entry.Name));
    ebCall->setText(Q(entry.Call));
    ebContact->setText(Q(entry.Contact));
    cbYouth->setChecked(entry.Youth);
    // The spin box clamps to its range: an entry with 150 QSOs would show 100, and Apply would
    // then hand back 100.
    udContacts->setValue(entry.Qsos);
}

TGotaEntry TfmGotaEntry::Entry() const
{
    // The braces fill TGotaEntry by position, so this order has to follow the order of its fields.
    return {S(ebName->text()), S(ebCall->text()), S(ebContact->text()), cbYouth->isChecked(), udContacts->value()};
}

void TfmGotaEntry::bnApplyClick()
{
    // Checked again here because text put in by Fill has not been through the validator. A refusal
    // returns with ApplyFlag still false and the dialog open, so the entry can be corrected.
    for (const QLineEdit* edit : {ebName, ebCall, ebContact})
        if (!IsValidGotaText(S(edit->text()))) {
            ShowMessage("GOTA entries may not hold \",\", \":\" or \"$\"");
            return;
        }
    // RunEntry looks at this flag and not at the modal result, so an accepted entry has to set it.
    ApplyFlag = true;
    CloseWithResult(mrOk);
}

// ---- the operator list

TfmGota::TfmGota(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Entering GOTA Operator Information");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    sgGota = NewNamed<QTableWidget>(this, "sgGota");
    sgGota->setColumnCount(colCount);
    sgGota->setHorizontalHeaderLabels({"Name", "Call Sign*", "Contact Information* ", "Age < 18? (Y/N)", "Number of QSOs"});
    sgGota->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgGota->setSelectionMode(QAbstractItemView::SingleSelection);
    sgGota->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgGota->verticalHeader()->setVisible(false);
    sgGota->horizontalHeader()->setStretchLastSection(true);
    // Key presses go to the focused table, not to the form. The filter lets eventFilter see Delete
    // first.
    sgGota->installEventFilter(this);
    lbOptional = NewNamed<QLabel>(this, "lbOptional", "*Optional");
    bnAdd = NewNamed<QPushButton>(this, "bnAdd", "Add an Operator");
    bnLoadFromFile = NewNamed<QPushButton>(this, "bnLoadFromFile", "Load from File");
    bnSaveToFile = NewNamed<QPushButton>(this, "bnSaveToFile", "Save to File");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
    connect(bnAdd, &QPushButton::clicked, this, [this] { bnAddClick(); });
    // The signal's row and column are dropped; sgGotaDblClick asks the table for its current row
    // instead.
    connect(sgGota, &QTableWidget::cellDoubleClicked, this, [this] { sgGotaDblClick(); });
    connect(bnLoadFromFile, &QPushButton::clicked, this, [this] { bnLoadFromFileClick(); });
    connect(bnSaveToFile, &QPushButton::clicked, this, [this] { bnSaveToFileClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bnAdd, bnLoadFromFile, bnSaveToFile}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sgGota, 1);
    layout->addWidget(lbOptional);
    layout->addLayout(buttons);
    resize(720, 420);
}

void TfmGota::FormShow()
{
    // Restoring the window after a sub-dialog is no new showing.
    if (shown_) return;
    shown_ = true;
    // A file that does not exist is an empty list without a message. One that exists but cannot be
    // read sets unreadable_, which keeps FormClose from writing or signalling.
    if (FileExists(GotaFile) && !ReadGotaFile(GotaFile, rows_)) {
        unreadable_ = true;
        ShowMessage("Could not read the GOTA operators file " + GotaFile);
    }
    ShowRows();
    SizeColumns();
}

// Redraws the whole table from rows_, which holds the real data. It has to follow every change to
// rows_, or the row numbers of the table and the list drift apart.
void TfmGota::ShowRows()
{
    sgGota->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const TGotaRow& row = rows_[static_cast<size_t>(r)];
        SetCell(sgGota, r, colName, row.Name);
        SetCell(sgGota, r, colCall, row.Call);
        SetCell(sgGota, r, colContact, row.Contact);
        SetCell(sgGota, r, colYouth, row.Youth);
        SetCell(sgGota, r, colQsos, row.Qsos);
    }
}

// Widths come from sample texts in the table's font, not from the contents. The last column has
// none because it stretches over the space left.
void TfmGota::SizeColumns()
{
    const QFontMetrics metrics(sgGota->font());
    sgGota->setColumnWidth(colName, metrics.horizontalAdvance("Operator Name"));
    sgGota->setColumnWidth(colCall, metrics.horizontalAdvance("Operator Call"));
    sgGota->setColumnWidth(colContact, metrics.horizontalAdvance("someone@example.org  "));
    sgGota->setColumnWidth(colYouth, metrics.horizontalAdvance("Age < 18 Y/N"));
}

bool TfmGota::RunEntry(TfmGotaEntry& entry)
{
    // showMinimized() and showNormal() would make a hidden form visible, hence the test before
    // each. The restore shows the list again, which is why FormShow guards itself with shown_.
    if (isVisible()) showMinimized();
    cfw::CenterInRect(entry, CenteredForms);
    entry.ShowModal();
    if (isVisible()) showNormal();
    return entry.ApplyFlag;
}

void TfmGota::bnAddClick()
{
    TfmGotaEntry entry;
    // Leaving without Apply ends here: no row, no redraw, and ChangedFlag keeps its value.
    if (!RunEntry(entry)) return;
    ChangedFlag = true;
    rows_.push_back(GotaRowOfEntry(entry.Entry()));
    ShowRows();
}

void TfmGota::sgGotaDblClick()
{
    const int r = sgGota->currentRow();
    // A table can have a current row with nothing selected, so both are checked. A double click
    // without a selected, existing row counts as an add.
    if (r < 0 || r >= static_cast<int>(rows_.size()) || sgGota->selectedItems().isEmpty()) return bnAddClick();
    // A row with a blank name is not opened for editing. Rows from the entry dialog do not end up
    // so, since an empty name is stored as "N/A".
    if (Trim(rows_[static_cast<size_t>(r)].Name).empty()) return;
    TfmGotaEntry entry;
    entry.Fill(GotaEntryOfRow(rows_[static_cast<size_t>(r)]));
    if (!RunEntry(entry)) return;
    ChangedFlag = true;
    rows_[static_cast<size_t>(r)] = GotaRowOfEntry(entry.Entry());
    ShowRows();
    // Leaves the edited row selected, so the next double click on it passes the selection test
    // above and edits again.
    sgGota->selectRow(r);
}

void TfmGota::DeleteFocusedRow()
{
    const int r = sgGota->currentRow();
    if (r < 0 || r >= static_cast<int>(rows_.size())) return;
    // The rows below move up by one: after deleting row 1 of three, the former row 2 is row 1. The
    // file itself changes only in FormClose.
    rows_.erase(rows_.begin() + r);
    // A deletion is a change the other positions must see too.
    ChangedFlag = true;
    ShowRows();
}

bool TfmGota::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sgGota && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteFocusedRow();
        // True consumes the key, so the table does not handle Delete as well.
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TfmGota::bnLoadFromFileClick()
{
    if (isVisible()) showMinimized();
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Open;
    request.Title = "Selecting GOTA Operator File";
    request.StartFolder = ExtractFilePath(GotaFile);
    request.Filter = kFilter;
    std::string path;
    if (PromptForFile(this, request, path)) {
        // Read into a separate list first, so a failed read leaves the rows on show untouched. A
        // successful one replaces them and does not append. ChangedFlag is left alone: FormClose
        // writes the loaded rows but sends no event for them.
        TGotaRows loaded;
        if (ReadGotaFile(path, loaded)) {
            rows_ = std::move(loaded);
            ShowRows();
        } else {
            ShowMessage("Could not read the file " + path);
        }
    }
    if (isVisible()) showNormal();
}

void TfmGota::bnSaveToFileClick()
{
    if (isVisible()) showMinimized();
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Saving GOTA Information";
    request.StartFolder = ExtractFilePath(GotaFile);
    request.Filter = kFilter;
    request.DefaultExtension = "txt";
    request.AskBeforeOverwrite = true;
    std::string path;
    // A cancelled dialog stops at the first operand, so it neither writes nor reports. The copy
    // goes to the chosen path and does not count as a change.
    if (PromptForFile(this, request, path) && !WriteFileAtomic(path, GotaText(rows_)))
        ShowMessage("Could not write the file " + path);
    if (isVisible()) showNormal();
}

void TfmGota::FormClose()
{
    // A file that could not be read is not overwritten with what little the table holds.
    if (unreadable_) return;
    // Written whether or not anything changed. If the write fails, the return skips the event, so
    // the listener is not sent to a file that lacks the change.
    if (!WriteFileAtomic(GotaFile, GotaText(rows_))) {
        ShowMessage("Could not write the GOTA operators file " + GotaFile);
        return;
    }
    // The host's listener sends the file on: it is complete on disk before the event.
    if (ChangedFlag) SignalEventFd(GotaEvent);
}

void ShowGotaOperators(const TGotaDialogInput& input)
{
    if (!FormsAvailable()) return;
    TfmGota gota;
    // These must be set before ShowModal, because FormShow reads GotaFile as the list appears.
    gota.GotaFile = input.GotaFile;
    gota.CenteredForms = input.CenteredForms;
    gota.GotaEvent = input.GotaEvent;
    gota.ChangedFlag = false;
    cfw::CenterInRect(gota, input.CenteredForms);
    gota.ShowModal();
    // Called here whatever ShowModal returned, so closing the window by any route stores the list
    // just as the Close button does.
    gota.FormClose();
}

}  // namespace caldor

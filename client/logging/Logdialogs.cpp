// The small logging dialogs.
#include "client/logging/Logdialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "client/core/Shelldialogs.h"
#include "client/logging/LogText.h"
#include "client/logging/Logforms.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/ui/FolderPicker.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"

using namespace tovra::logging;

namespace {
// Two paths name the same file when they resolve to one canonical path; names differing only in case
// are different files here.
bool SameFile(const std::string& a, const std::string& b) {
    // The error_code overload keeps a path that can't be resolved from throwing. weakly_canonical
    // resolves the part of a path that exists and normalizes the rest, so a save target that has
    // not been created yet can still be compared with the log.
    std::error_code error;
    const auto ca = std::filesystem::weakly_canonical(NormalizePath(a), error);
    const auto cb = std::filesystem::weakly_canonical(NormalizePath(b), error);
    return ca == cb;
}

// Gives the call at the start of a list item. The buffer is zero-filled and two bytes longer than
// the item, and the copy is told one byte less than that: for an item of 5 characters, 7 bytes and
// the number 6. Returning through c_str() ends the string at the first zero byte, so the unused
// tail does not become part of the call.
std::string LeadingCall(const std::string& item) {
    std::string call(item.size() + 2, '\0');
    strfcns::CopyLeadingCallChars(item.c_str(), call.data(), '\0', static_cast<int>(item.size() + 1));
    return call.c_str();
}
}  // namespace

// ---- backup settings

TfmBackUp::TfmBackUp(QWidget* owner) : TForm(owner) {
    setObjectName("fmBackUp");
    setWindowTitle("Auto BackUp Settings");
    auto* column = new QVBoxLayout(this);
    auto* triggers = new QGroupBox("Triggers: Max Between Backups", this);
    auto* triggerRow = new QHBoxLayout(triggers);
    cbMaxTimeBetwBackUps = NewNamed<QComboBox>(triggers, "cbMaxTimeBetwBackUps");
    // The minutes come from a fixed choice, as this box is not editable, while the QSO box below
    // also takes a typed number.
    for (const char* minutes : {"5", "10", "15", "20", "25", "30", "40", "50", "60"})
        cbMaxTimeBetwBackUps->addItem(minutes);
    cbMaxQSOsBetwBackUps = NewNamed<QComboBox>(triggers, "cbMaxQSOsBetwBackUps");
    cbMaxQSOsBetwBackUps->setEditable(true);
    cbMaxQSOsBetwBackUps->addItem("1");
    // Together with the "1" added above, this gives 13 choices: 1, 5, 10 and so on up to 60.
    for (int qsos = 5; qsos <= 60; qsos += 5) cbMaxQSOsBetwBackUps->addItem(QString::number(qsos));
    triggerRow->addWidget(cbMaxTimeBetwBackUps);
    triggerRow->addWidget(new QLabel("Mins", triggers));
    triggerRow->addWidget(cbMaxQSOsBetwBackUps);
    triggerRow->addWidget(new QLabel("QSOs", triggers));
    column->addWidget(triggers);
    auto* where = new QGroupBox("Backup Drive/Directory", this);
    auto* whereColumn = new QVBoxLayout(where);
    folderPicker_ = std::make_unique<TFolderPicker>(where, whereColumn);
    // Both pointers refer to widgets the picker made inside the group box; they are kept here as
    // shortcuts, and the picker stays the place where the chosen folder is read and set.
    DriveComboBox1 = folderPicker_->DriveComboBox1;
    DirectoryListBox1 = folderPicker_->DirectoryListBox1;
    column->addWidget(where);
    ckEnableBackUp = NewNamed<QCheckBox>(this, "ckEnableBackUp", "Enable Auto Backup");
    column->addWidget(ckEnableBackUp);
    QHBoxLayout* buttons = forms::AddRow(column);
    bnAccept = forms::AddButton(buttons, this, "bnAccept", "Accept");
    bnCancel = forms::AddButton(buttons, this, "bnCancel", "Cancel");
    connect(bnAccept, &QPushButton::clicked, this, [this] { bnAcceptClick(); });
    // Cancel leaves accepted alone: FormShow has already cleared it, so it is still false here.
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    resize(420, 460);
}

// Defaulted in this file because the unique_ptr needs the complete TFolderPicker type to delete
// it, and its header is included here.
TfmBackUp::~TfmBackUp() = default;

// Runs at each showing, so that an Accept from an earlier use can't be taken for an answer to this
// one, and the picker starts again from its reset state.
void TfmBackUp::FormShow() {
    accepted = false;
    folderPicker_->Reset();
}

std::string TfmBackUp::SelectedDirectory() const { return folderPicker_->ChosenFolder(); }

void TfmBackUp::SelectDirectory(const std::string& folder) { folderPicker_->SetFolder(folder); }

// An empty folder keeps the form open after the message, so the form never closes with mrOk from
// here without a folder. The flag is set before closing, so it already holds when the caller gets
// the result.
void TfmBackUp::bnAcceptClick() {
    if (SelectedDirectory().empty()) {
        ShowMessage("Please specify a backup path");
        return;
    }
    accepted = true;
    CloseWithResult(mrOk);
}

// ---- calls worked

TfmCallsWorked::TfmCallsWorked(QWidget* owner) : TForm(owner) {
    setObjectName("fmCallsWorked");
    // CustomizeWindowHint without any title hint asks for a window with no title bar, and so no
    // close button; the instruction text tells the operator which keys to use instead.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    auto* column = new QVBoxLayout(this);
    moHelp = forms::AddInstruction(column, this, "moHelp",
                                   {"ESC closes form", "Shift+Enter sends <Call>?", "Enter begins QSO with <Call>"}, true);
    moHelp->setMaximumHeight(64);
    ebCalls = NewNamed<QLineEdit>(this, "ebCalls");
    QFont big = ebCalls->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    ebCalls->setFont(big);
    column->addWidget(ebCalls);
    lbCalls = NewNamed<QListWidget>(this, "lbCalls");
    column->addWidget(lbCalls);
    // Lets eventFilter see the list's key presses before the list handles them. The edit is not
    // filtered: its Enter arrives through returnPressed below.
    lbCalls->installEventFilter(this);
    // Moving through the list (Up, Down, Page Up, Page Down) puts the chosen call into the edit.
    connect(lbCalls, &QListWidget::currentRowChanged, this, [this] { TakeCurrentCall(); });
    // A click on the row that is already current does not raise currentRowChanged, so clicks need
    // their own handler to bring the item back into an edit that was typed over. It puts in the
    // item's whole text, where TakeCurrentCall puts in the leading call.
    connect(lbCalls, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ebCalls->setText(item->text()); });
    // Enter in the edit accepts the text as it stands, typed or taken from the list, without
    // reading the current row again.
    connect(ebCalls, &QLineEdit::returnPressed, this, [this] {
        accepted = true;
        CloseWithResult(mrOk);
    });
}

// Replaces the list but not the edit's text; FormActivate later selects the first row and fills
// the edit, so the calls should be set before the form is activated.
void TfmCallsWorked::SetCalls(const std::vector<std::string>& calls) {
    lbCalls->clear();
    for (const std::string& call : calls) lbCalls->addItem(ToQString(call));
}

std::string TfmCallsWorked::ChosenCall() const { return FromQString(ebCalls->text()); }

void TfmCallsWorked::FormActivate() {
    accepted = false;
    // With no calls to offer, the edit keeps its text and the focus stays where it was.
    if (lbCalls->count() == 0) return;
    lbCalls->setCurrentRow(0);
    lbCalls->setFocus();
    // This must follow setCurrentRow: a change of row runs TakeCurrentCall, which writes the
    // leading call into the edit, and the later write of the whole text is the one that stays.
    ebCalls->setText(lbCalls->item(0)->text());
    // The selection starts after the first character and is clipped at the end of the text: for
    // "W1AW" it covers "1AW", so typing in the edit would keep the "W".
    ebCalls->setSelection(1, ebCalls->text().size());
}

// Copies the current row's leading call into the edit. When no row is current the item is null and
// the edit keeps its text.
void TfmCallsWorked::TakeCurrentCall() {
    if (QListWidgetItem* item = lbCalls->currentItem()) ebCalls->setText(ToQString(LeadingCall(FromQString(item->text()))));
}

// Handles Return and the keypad's Enter pressed in the call list. Returning true consumes the key,
// so the list does not act on it as well; other keys, the arrows among them, go on to the base
// class and then the list's usual handling.
bool TfmCallsWorked::eventFilter(QObject* target, QEvent* event) {
    if (target != lbCalls || event->type() != QEvent::KeyPress) return TForm::eventFilter(target, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (key->modifiers() & Qt::ShiftModifier) {
                // Sends the edit's text, which may differ from the current row, followed by "?":
                // "W1AW" goes out as "W1AW?". The form stays open, and the key is consumed even
                // when no callback is set.
                if (SendKeyerText) SendKeyerText(ChosenCall() + "?");
                return true;
            }
            // Plain Enter in the list accepts the current row, so the edit is filled from it again
            // in case it was typed over since the row was chosen.
            TakeCurrentCall();
            accepted = true;
            CloseWithResult(mrOk);
            return true;
        default:
            return TForm::eventFilter(target, event);
    }
}

// ---- previous exchange files

TfmPrevExchFiles::TfmPrevExchFiles(QWidget* owner) : TForm(owner) {
    setObjectName("fmPrevExchFiles");
    setWindowTitle("Loading Files Containing Calls and Exchange Info");
    auto* column = new QVBoxLayout(this);
    moInstructions = forms::AddInstruction(
        column, this, "moInstructions",
        {"Use Add Files to select files containing call signs to be used in the similar calls and auto-fill options.",
         "Cabrillo logs, ADIF files and earlier logs of this program can be used; tick the files to be loaded.",
         "Once you have selected all the files click on Load Files to import them."});
    moInstructions->setMaximumHeight(80);
    cklPrevFiles = NewNamed<QListWidget>(this, "cklPrevFiles");
    cklPrevFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(cklPrevFiles);
    auto* trigger = new QGroupBox("  Start Similar Call Search Once Length of Target Exceeds  ", this);
    auto* triggerRow = new QHBoxLayout(trigger);
    rgSimilarCallsTrigger = new QButtonGroup(this);
    rgSimilarCallsTrigger->setObjectName("rgSimilarCallsTrigger");
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(QString::number(i + 1), trigger);
        // Button ids run from 0 to 3 under the labels 1 to 4, so SetTrigger and Trigger work with
        // an index one below the length shown: the button "3" has the index 2.
        rgSimilarCallsTrigger->addButton(button, i);
        triggerRow->addWidget(button);
    }
    column->addWidget(trigger);
    QHBoxLayout* listButtons = forms::AddRow(column);
    bnClearList = forms::AddButton(listButtons, this, "bnClearList", "Clear List");
    bnAddFiles = forms::AddButton(listButtons, this, "bnAddFiles", "Add Files");
    bnCheckAll = forms::AddButton(listButtons, this, "bnCheckAll", "Check All");
    bnUncheckAll = forms::AddButton(listButtons, this, "bnUncheckAll", "Uncheck All");
    QHBoxLayout* buttons = forms::AddRow(column);
    bnLoadFiles = forms::AddButton(buttons, this, "bnLoadFiles", "Load Files");
    bnCancel = forms::AddButton(buttons, this, "bnCancel", "Cancel");
    connect(bnClearList, &QPushButton::clicked, cklPrevFiles, &QListWidget::clear);
    connect(bnAddFiles, &QPushButton::clicked, this, [this] { bnAddFilesClick(); });
    connect(bnCheckAll, &QPushButton::clicked, this, [this] { SetAllChecked(true); });
    connect(bnUncheckAll, &QPushButton::clicked, this, [this] { SetAllChecked(false); });
    connect(cklPrevFiles, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Shows the full text of the row under the pointer, which helps when a path is too long
        // for the list's width; a right click on empty space finds no item and does nothing.
        if (QListWidgetItem* item = cklPrevFiles->itemAt(at)) ShowMessage(FromQString(item->text()));
    });
    connect(bnLoadFiles, &QPushButton::clicked, this, [this] {
        accepted = true;
        CloseWithResult(mrOk);
    });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    resize(560, 420);
}

void TfmPrevExchFiles::FormActivate() { accepted = false; }

void TfmPrevExchFiles::SetFiles(const std::vector<std::string>& files) {
    cklPrevFiles->clear();
    for (const std::string& file : files) {
        // Constructing the item with the list as its parent appends it and gives the list
        // ownership, so no addItem call follows. Every file set this way starts ticked.
        auto* item = new QListWidgetItem(ToQString(file), cklPrevFiles);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

std::vector<std::string> TfmPrevExchFiles::CheckedFiles() const {
    std::vector<std::string> files;
    for (int i = 0; i < cklPrevFiles->count(); ++i)
        if (cklPrevFiles->item(i)->checkState() == Qt::Checked) files.push_back(FromQString(cklPrevFiles->item(i)->text()));
    return files;
}

void TfmPrevExchFiles::SetTrigger(int index) {
    // An index outside 0 to 3 has no button and leaves the choice as it was. The group is
    // exclusive, so checking one button releases the other.
    if (QAbstractButton* button = rgSimilarCallsTrigger->button(index)) button->setChecked(true);
}

// Gives -1 while no button is checked.
int TfmPrevExchFiles::Trigger() const { return rgSimilarCallsTrigger->checkedId(); }

void TfmPrevExchFiles::SetAllChecked(bool checked) {
    for (int i = 0; i < cklPrevFiles->count(); ++i)
        cklPrevFiles->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TfmPrevExchFiles::bnAddFilesClick() {
    TFileDialogRequest request;
    request.Title = "Adding a file to the list";
    request.StartFolder = StartFolder;
    request.Filter = "All files (*.*)|*|Log files (*.log)|*.log";
    std::vector<std::string> paths;
    // Cancelling the prompt returns before the list is touched, so its files and ticks stay.
    if (!PromptForFiles(this, request, paths)) return;
    std::vector<std::string> files;
    for (int i = 0; i < cklPrevFiles->count(); ++i) files.push_back(FromQString(cklPrevFiles->item(i)->text()));
    // The ticked paths must be collected before SetFiles, which rebuilds the list with every box
    // ticked; the loop after it then puts the earlier state back.
    const std::vector<std::string> checked = CheckedFiles();
    SetFiles(files);
    // SetFiles adds one row per entry in the same order, so row i belongs to files[i]. Ticks are
    // matched by path text: with "a.log" ticked and "b.log" not, the rebuilt rows become ticked
    // and unticked again.
    for (int i = 0; i < cklPrevFiles->count(); ++i)
        cklPrevFiles->item(i)->setCheckState(
            std::find(checked.begin(), checked.end(), files[i]) != checked.end() ? Qt::Checked : Qt::Unchecked);
    // The newly picked files go after the existing rows, already ticked, so they are loaded unless
    // the operator unticks them.
    for (const std::string& path : paths) {
        auto* item = new QListWidgetItem(ToQString(path), cklPrevFiles);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

// ---- exchange mismatch

TfmWarnExchange::TfmWarnExchange(QWidget* owner) : TForm(owner) {
    setObjectName("fmWarnExchange");
    setWindowTitle("Mismatch -- need to resolve");
    // Keeps the notice visible above the entry windows while the operator corrects the exchange.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* column = new QVBoxLayout(this);
    moWarn = forms::AddInstruction(column, this, "moWarn",
                                   {"There is a mismatch between what you have entered for the exchange and the "
                                    "exchange from previous QSO with this station. Please check and enter the desired "
                                    "exchange."},
                                   true);
    moWarn->setWordWrapMode(QTextOption::WordWrap);
    resize(320, 140);
}

// ---- overwrite warning

TfmWarn::TfmWarn(QWidget* owner) : TForm(owner) {
    setObjectName("fmWarn");
    setWindowTitle("Warning!");
    // Asks for a title bar but no close button, which steers the operator to one of the three
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* column = new QVBoxLayout(this);
    moWarn = forms::AddInstruction(column, this, "moWarn", {});
    moWarn->setMaximumHeight(90);
    moReview = forms::AddMemo(column, this, "moReview", nullptr, false);
    moReview->setReadOnly(true);
    QHBoxLayout* buttons = forms::AddRow(column);
    bnSave = forms::AddButton(buttons, this, "bnSave", "Save As");
    bnOverWrite = forms::AddButton(buttons, this, "bnOverWrite", "Over Write");
    bnCancel = forms::AddButton(buttons, this, "bnCancel", "Cancel");
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
    // Both this handler and Cancel's set overwrite before closing, so the flag matches the button
    // pressed by the time the caller reads it. Save As closes nothing and leaves the flag alone.
    connect(bnOverWrite, &QPushButton::clicked, this, [this] {
        overwrite = true;
        CloseWithResult(mrOk);
    });
    connect(bnCancel, &QPushButton::clicked, this, [this] {
        overwrite = false;
        CloseWithResult(mrCancel);
    });
    resize(560, 420);
}

// Reads the log anew at each showing, so LogPath must be set before the form is shown.
void TfmWarn::FormShow() {
    std::vector<std::string> lines;
    ReadLines(LogPath, lines);
    forms::SetMemoLines(moReview, lines);
}

// Copies the existing log to another name and leaves the form open, so the choice between Over
// Write and Cancel still has to be made afterwards. The path is compared only once the prompt has
// succeeded; a cancelled prompt, or a choice of the log itself, ends without a copy or a message.
void TfmWarn::bnSaveClick() {
    std::string path;
    if (!forms::PromptSaveFile(this, "Save Log As", SaveFolder, "log", path, "Log files (*.log)|*.log|All files (*.*)|*") ||
        SameFile(path, LogPath))
        return;
    if (!CopyFileTo(NormalizePath(LogPath), NormalizePath(path), false)) ShowMessage("Error copying log to " + path);
}

// ---- log viewer

TfmViewLog::TfmViewLog(QWidget* owner) : TForm(owner) {
    setObjectName("fmViewLog");
    auto* column = new QVBoxLayout(this);
    moLog = forms::AddMemo(column, this, "moLog", nullptr, false);
    moLog->setReadOnly(true);
    // A fixed-pitch font keeps characters at the same position in different log lines under each
    // other.
    forms::UseFixedPitch(moLog);
    QHBoxLayout* buttons = forms::AddRow(column);
    bnClose = forms::AddButton(buttons, this, "bnClose", "Close");
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });
    resize(700, 500);
}

// Can be called again for another file: the title and the text are both replaced.
void TfmViewLog::LoadFile(const std::string& path) {
    setWindowTitle(ToQString(path));
    std::vector<std::string> lines;
    ReadLines(path, lines);
    forms::SetMemoLines(moLog, lines);
}

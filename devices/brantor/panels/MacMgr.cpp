// The macro manager (see MacMgr.h).
#include "devices/brantor/panels/MacMgr.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace brantor {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog, Enter in a line edit presses an auto-default button; with this off, Enter there
    // triggers none of these buttons.
    b->setAutoDefault(false);
    return b;
}

void Warn(const std::string& text) { MessageDlg(text, "Warning", mbOK, mrOk, mtWarning); }

}  // namespace

TfmMacMgr::TfmMacMgr(QWidget* parent) : TForm(parent) {
    setObjectName("fmMacMgr");
    resize(880, 420);
    lvMacros = new QTreeWidget(this);
    lvMacros->setObjectName("lvMacros");
    lvMacros->setColumnCount(2);
    lvMacros->setHeaderLabels({"Macro Name", "Macro Commands"});
    lvMacros->setColumnWidth(0, 145);
    lvMacros->setColumnWidth(1, 700);
    lvMacros->setRootIsDecorated(false);
    lvMacros->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMacros->setSelectionMode(QAbstractItemView::SingleSelection);
    SetLook(lvMacros, "QTreeView::item { border: 1px solid #d0d0d0; }");
    ebMacroName = new QLineEdit(this);
    ebMacroName->setObjectName("ebMacroName");
    ebMacroName->setMaxLength(30);
    ebMacroCommands = new QLineEdit(this);
    ebMacroCommands->setObjectName("ebMacroCommands");
    bnAdd = Button(this, "bnAdd", "Add");
    bnRemove = Button(this, "bnRemove", "Remove");
    bnModify = Button(this, "bnModify", "Modify");
    bnReplace = Button(this, "bnReplace", "Replace");
    // Replace needs a name remembered by Modify, so it stays disabled until then.
    bnReplace->setEnabled(false);
    bnTest = Button(this, "bnTest", "Test");
    bnSave = Button(this, "bnSave", "Save");
    bnSaveAs = Button(this, "bnSaveAs", "Save As");
    bnClose = Button(this, "bnClose", "Close");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvMacros, 1);
    auto* edits = new QHBoxLayout;
    auto* name = new QVBoxLayout;
    name->addWidget(new QLabel("Macro Name", this));
    name->addWidget(ebMacroName);
    auto* commands = new QVBoxLayout;
    commands->addWidget(new QLabel("Macro Commands", this));
    commands->addWidget(ebMacroCommands);
    edits->addLayout(name, 1);
    edits->addLayout(commands, 4);
    layout->addLayout(edits);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bnAdd, bnRemove, bnModify, bnReplace, bnTest}) buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {bnSave, bnSaveAs, bnClose}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(bnAdd, &QPushButton::clicked, this, [this] { bnAddClick(); });
    connect(bnRemove, &QPushButton::clicked, this, [this] { bnRemoveClick(); });
    connect(bnModify, &QPushButton::clicked, this, [this] { bnModifyClick(); });
    connect(bnReplace, &QPushButton::clicked, this, [this] { bnReplaceClick(); });
    connect(bnTest, &QPushButton::clicked, this, [this] { bnTestClick(); });
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
    connect(bnSaveAs, &QPushButton::clicked, this, [this] { bnSaveAsClick(); });
    // Close goes through reject, so the question about unsaved changes is asked here too.
    connect(bnClose, &QPushButton::clicked, this, [this] { reject(); });
}

void TfmMacMgr::FormShow() {
    // The list is loaded at the first show alone; a later show keeps the rows as they stand.
    if (shownBefore_) return;
    shownBefore_ = true;
    Saved = false;
    closing_ = false;
    // A named file that does not exist is created empty, so that the search below can find it. The
    // search ignores case, so macros.txt also matches MACROS.TXT. With no name, no file found or a
    // failed load, the list starts empty.
    if (!MacroFile.empty() && FindFileCaseInsensitive(MacroFile).empty()) WriteFileAtomic(MacroFile, "");
    TStringList lines;
    const std::string found = MacroFile.empty() ? "" : FindFileCaseInsensitive(MacroFile);
    std::vector<std::string> text;
    if (!found.empty() && lines.LoadFromFile(found))
        for (int i = 0; i < lines.Count(); ++i) text.push_back(lines[i]);
    Macros = TMacroList::FromLines(text);
    Refill();
    Changed = false;
}

// Items are added in the order of Macros.Rows, so an item's index in the view is its index in
// Rows. SelectedRow, and through it Remove and Modify, depends on this, so the view must not be
// sorted on its own. Rebuilding also drops the selection.
void TfmMacMgr::Refill() {
    lvMacros->clear();
    for (const TMacroRow& row : Macros.Rows)
        new QTreeWidgetItem(lvMacros, {ToQString(row.Name), ToQString(row.Commands)});
}

// An item can be current without being selected, so both are asked for. The result -1 means no
// selection.
int TfmMacMgr::SelectedRow() const {
    QTreeWidgetItem* item = lvMacros->currentItem();
    return item && item->isSelected() ? lvMacros->indexOfTopLevelItem(item) : -1;
}

// The file splits its lines at "," and "=", so neither may stand in a name or in commands.
bool TfmMacMgr::EditsStorable() {
    if (TMacroList::Storable(FromQString(ebMacroName->text())) && TMacroList::Storable(FromQString(ebMacroCommands->text())))
        return true;
    Warn("A macro name or its commands may not contain \",\" or \"=\"");
    return false;
}

void TfmMacMgr::bnAddClick() {
    if (!EditsStorable()) return;
    const std::string name = FromQString(ebMacroName->text());
    const TMacroRow row{name, FromQString(ebMacroCommands->text())};
    // A known name replaces its row in place after a Yes; a new name goes to the end. A name of 30
    // plain letters plus the 40 characters of the question makes 70, under the cut of 100.
    const int existing = Macros.Find(name);
    if (existing >= 0) {
        const std::string question = (name + " already exists. Do you want to replace?").substr(0, 100);
        if (MessageDlg(question, "Warning - Macro already exists", mbYesNo, mrNo, mtWarning) != mrYes) return;
        Macros.Rows[static_cast<size_t>(existing)] = row;
    } else {
        Macros.Rows.push_back(row);
    }
    Refill();
    Changed = true;
}

void TfmMacMgr::bnRemoveClick() {
    const int row = SelectedRow();
    if (row < 0) {
        Warn("Please select an item to remove");
        return;
    }
    Macros.Rows.erase(Macros.Rows.begin() + row);
    Refill();
    Changed = true;
}

void TfmMacMgr::bnModifyClick() {
    const int row = SelectedRow();
    if (row < 0) {
        Warn("Please select an item to modify");
        return;
    }
    const TMacroRow& macro = Macros.Rows[static_cast<size_t>(row)];
    ebMacroName->setText(ToQString(macro.Name));
    ebMacroCommands->setText(ToQString(macro.Commands));
    // The name is remembered rather than the row number, because rows may be added or removed
    // before Replace is pressed.
    ModifiedName = macro.Name.substr(0, 30);
    bnReplace->setEnabled(true);
    Changed = true;
}

void TfmMacMgr::bnReplaceClick() {
    if (!EditsStorable()) return;
    // The row is looked up again by the remembered name; if it is no longer found, nothing
    // changes. Otherwise name and commands are both overwritten where the row stands, so this is
    // also how a macro is renamed.
    const int row = Macros.Find(ModifiedName);
    if (row < 0) return;
    Macros.Rows[static_cast<size_t>(row)] = {FromQString(ebMacroName->text()), FromQString(ebMacroCommands->text())};
    Refill();
    bnReplace->setEnabled(false);
    Changed = true;
}

void TfmMacMgr::bnTestClick() {
    // Sends the text in the commands box, stored or not, so a macro can be tried before it is
    // added. Without a handler nothing happens.
    if (TestMacro) TestMacro(FromQString(ebMacroCommands->text()));
}

bool TfmMacMgr::WriteTo(const std::string& path) {
    // After a failed write Changed stays as it was, so closing still asks about unsaved rows.
    if (!WriteFileAtomic(path, Macros.FileText())) {
        Warn("The macro file " + path + " could not be written");
        return false;
    }
    Changed = false;
    return true;
}

void TfmMacMgr::bnSaveClick() {
    if (!WriteTo(MacroFile)) return;
    Saved = true;
    // This keeps reject from asking again should the close pass through it.
    closing_ = true;
    CloseWithResult(mrOk);
}

void TfmMacMgr::bnSaveAsClick() {
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Saving macros to a file";
    request.StartFolder = ExtractFilePath(NormalizePath(MacroFile));
    request.DefaultExtension = "txt";
    request.AskBeforeOverwrite = true;
    std::string path;
    // A cancelled dialog or a failed write leaves the form open. Saved is not set in this method,
    // which writes to the chosen path and leaves MacroFile as it is.
    if (!PromptForFile(this, request, path) || path.empty()) return;
    if (!WriteTo(path)) return;
    closing_ = true;
    CloseWithResult(mrOk);
}

void TfmMacMgr::reject() {
    if (!closing_ && Changed) {
        // Set before the question, so a second reject while the message is open does not ask
        // again. Saved turns true after a Yes whose write succeeds; after a No the write is
        // skipped.
        closing_ = true;
        if (MessageDlg("Save changes before closing?", "Warning - changes will be lost", mbYesNo, mrNo, mtWarning) == mrYes &&
            WriteTo(MacroFile))
            Saved = true;
    }
    closing_ = true;
    TForm::reject();
}

}  // namespace brantor

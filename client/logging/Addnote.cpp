// Operator notes and their dialog.
#include "client/logging/Addnote.h"

#include <QComboBox>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "client/core/Shelldialogs.h"
#include "client/logging/LogText.h"
#include "client/logging/Logforms.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"

namespace tovra::logging {

// Keeps operator notes as lines of a text file and lets the operator work on them in a dialog.
// Open loads the file into Notes and gathers the calls named there, and FormShow then works out
// the sort direction and fills the list. Adding, sorting and clearing change Notes first, and the
// list and the call box are filled again from the dialog's data. Hiding the dialog writes Notes
// back to the file. Lines that do not read as notes travel along in the same vector: they are left
// out of the list, sorted behind the notes and written back unchanged.
TNote::TNote(TDateTime t, const std::string& b, const std::string& m, const std::string& note)
    : time(t), band(Cut(b, 3)), mode(Cut(m, 2)), text(note) {
    // The fields are joined by ";": a typed ";" would split the note when it is read back.
    std::replace(text.begin(), text.end(), ';', ',');
    text = Cut(text, 254);
}

// Splits at the first three semicolons only. With T for a readable time, "T;20;CW;hi;yo" gives the
// positions 1, 4 and 7, so band is "20", mode is "CW" and the text is "hi;yo", which the
// constructor turns into "hi,yo".
bool TNote::FromLine(const std::string& line, TNote& note) {
    // Clears what the caller's note held before; a leftover verbatim would make a good line count
    // as no note.
    note = TNote();
    size_t at[3];
    size_t from = 0;
    for (size_t& p : at) {
        p = line.find(';', from);
        if (p == std::string::npos) {
            note.verbatim = line;
            return false;
        }
        from = p + 1;
    }
    TDateTime t;
    if (!TryParseStoredDateTime(line.substr(0, at[0]), t)) {
        note.verbatim = line;
        return false;
    }
    // The text is the rest of the line, whatever it holds.
    note = TNote(t, line.substr(at[0] + 1, at[1] - at[0] - 1), line.substr(at[1] + 1, at[2] - at[1] - 1),
                 line.substr(at[2] + 1));
    return true;
}

std::string TNote::WriteLine() const {
    if (!IsNote()) return verbatim;
    return FormatStoredDateTime(time) + ";" + band + ";" + mode + ";" + text;
}

std::vector<TNote> ReadNotesFile(const std::string& path, int& unreadable) {
    unreadable = 0;
    std::vector<TNote> notes;
    std::vector<std::string> lines;
    ReadLines(path, lines);
    for (const std::string& line : lines) {
        // Blank lines are dropped here because an empty verbatim would make IsNote answer true for
        // a line that failed to parse.
        if (Trim(line).empty()) continue;
        TNote note;
        // The entry is added either way, so the vector keeps the order of the file and the counter
        // only reports.
        if (!TNote::FromLine(line, note)) ++unreadable;
        notes.push_back(note);
    }
    return notes;
}

bool WriteNotesFile(const std::string& path, const std::vector<TNote>& notes) {
    std::vector<std::string> lines;
    for (const TNote& note : notes) lines.push_back(note.WriteLine());
    return RewriteLinesWhole(path, lines);
}

std::vector<std::string> CallsInText(const std::string& text) {
    std::vector<std::string> calls;
    // The slash is not a separator, so "w1aw/4, qsl?" is tested as the words W1AW/4 and QSL. A
    // call named twice is returned twice; the dialog's set drops the repeat.
    for (const std::string& word : SplitWords(UpperCase(text), " ,.;:!?()\t"))
        if (strfcns::IsCallSign(word.c_str())) calls.push_back(word);
    return calls;
}

}  // namespace tovra::logging

using namespace tovra::logging;

namespace tovra::logging {

int CompareNotesAscending(const TNote& a, const TNote& b) {
    return a.time.Val < b.time.Val ? -1 : a.time.Val > b.time.Val ? 1 : 0;
}

int CompareNotesDescending(const TNote& a, const TNote& b) { return -CompareNotesAscending(a, b); }

}  // namespace tovra::logging

TfmAddNote::TfmAddNote(QWidget* owner) : TForm(owner) {
    setObjectName("fmAddNote");
    setWindowTitle("Adding Operator Note");
    auto* column = new QVBoxLayout(this);
    moCompose = forms::AddMemo(column, this, "moCompose", "Compose");
    moCompose->setMaximumHeight(70);
    // Without the filter, Enter would go straight to the memo as a line break and eventFilter
    // would never see it.
    moCompose->installEventFilter(this);
    QHBoxLayout* tools = forms::AddRow(column);
    bnAdd = forms::AddButton(tools, this, "bnAdd", "Add");
    bnShowAll = forms::AddButton(tools, this, "bnShowAll", "Show All");
    tools->addWidget(new QLabel("Show notes containing this call", this));
    cbCalls = NewNamed<QComboBox>(this, "cbCalls");
    tools->addWidget(cbCalls);
    lvNotes = NewNamed<QTreeWidget>(this, "lvNotes");
    lvNotes->setRootIsDecorated(false);
    lvNotes->setHeaderLabels({"Time Stamp", "Band", "Mode", "Note"});
    lvNotes->setColumnWidth(0, 150);
    lvNotes->setColumnWidth(1, 40);
    lvNotes->setColumnWidth(2, 40);
    column->addWidget(lvNotes);
    QHBoxLayout* buttons = forms::AddRow(column);
    bnArchive = forms::AddButton(buttons, this, "bnArchive", "Archive Notes");
    bnArchive->setToolTip("Save notes to a specified file.");
    bnClearNotes = forms::AddButton(buttons, this, "bnClearNotes", "Clear Notes");
    bnClearNotes->setToolTip("Removes all the notes from the list with option to archive.");
    connect(bnAdd, &QPushButton::clicked, this, [this] { bnAddClick(); });
    connect(bnShowAll, &QPushButton::clicked, this, [this] { ShowNotes(""); });
    // The activated signal comes from a choice by the user and not from changes made in code, so
    // refilling the box in FillCalls does not start a filter.
    connect(cbCalls, &QComboBox::activated, this, [this] { cbCallsChange(); });
    connect(lvNotes->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == 0) TimeStampHeaderClick();
    });
    connect(bnArchive, &QPushButton::clicked, this, [this] { bnArchiveClick(); });
    connect(bnClearNotes, &QPushButton::clicked, this, [this] { bnClearNotesClick(); });
    resize(620, 420);
}

// Call this before the dialog is shown, since FormShow reads Notes. The stamp stays the same until
// the next call, so notes added in between share one time, band and mode.
void TfmAddNote::Open(const std::string& notesFile, TDateTime stamp, const std::string& band,
                      const std::string& mode) {
    notesFile_ = notesFile;
    stamp_ = stamp;
    band_ = band;
    mode_ = mode;
    Notes = ReadNotesFile(notesFile, Unreadable);
    Calls.clear();
    for (const TNote& note : Notes)
        for (const std::string& call : CallsInText(note.IsNote() ? note.text : note.verbatim)) Calls.insert(call);
}

void TfmAddNote::FormShow() {
    std::vector<const TNote*> real;
    for (const TNote& note : Notes)
        if (note.IsNote()) real.push_back(&note);
    // The direction is read off the first two notes in the file: 10:00 followed by 09:00 means
    // newest first, 09:00 followed by 10:00 oldest first. Equal times or fewer than two notes
    // count as newest first.
    newestFirst = real.size() < 2 || real[1]->time.Val <= real[0]->time.Val;
    ShowNotes("");
    FillCalls();
}

void TfmAddNote::FillCalls() {
    cbCalls->clear();
    for (const std::string& call : Calls) cbCalls->addItem(ToQString(call));
    // Leaves no call selected, so the box does not suggest a filter while the full list is shown.
    cbCalls->setCurrentIndex(-1);
}

void TfmAddNote::ShowNotes(const std::string& filter) {
    lvNotes->clear();
    int row = 0;
    for (const TNote& note : Notes) {
        if (!note.IsNote() || (!filter.empty() && !note.Mentions(filter))) continue;
        auto* item = new QTreeWidgetItem(lvNotes);
        item->setText(0, ToQString(FormatDateTime("dd-mmm-yyyy hh:nn:ss", note.time)));
        item->setText(1, ToQString(note.band));
        item->setText(2, ToQString(note.mode));
        item->setText(3, ToQString(note.text));
        // The counter moves on only for rows that are shown, so yellow and silver keep alternating
        // under a filter.
        item->setBackground(0, QColor(row++ % 2 == 0 ? "yellow" : "silver"));
    }
}

void TfmAddNote::SortNotes() {
    const auto compare = newestFirst ? CompareNotesDescending : CompareNotesAscending;
    // The sort is stable and both comparisons give 0 for equal times, so notes with the same stamp
    // stay in the order they were added, whichever direction is chosen.
    std::stable_sort(Notes.begin(), Notes.end(), [compare](const TNote& a, const TNote& b) {
        if (a.IsNote() != b.IsNote()) return a.IsNote();  // kept lines stay together at the end
        return compare(a, b) < 0;
    });
}

void TfmAddNote::bnAddClick() {
    const std::string text = Trim(FromQString(moCompose->toPlainText()));
    if (text.empty()) return;
    // Appended at the end and moved into place by SortNotes below. The notes file is not touched
    // until the dialog is hidden or the notes are cleared.
    Notes.emplace_back(stamp_, band_, mode_, text);
    for (const std::string& call : CallsInText(text)) Calls.insert(call);
    FillCalls();
    SortNotes();
    // The empty filter shows all notes again, so the new one is visible even if a call was chosen
    // before.
    ShowNotes("");
    moCompose->clear();
}

void TfmAddNote::TimeStampHeaderClick() {
    newestFirst = !newestFirst;
    SortNotes();
    ShowNotes("");
}

void TfmAddNote::cbCallsChange() { ShowNotes(FromQString(cbCalls->currentText())); }

// Writes all of Notes, kept lines included, whatever filter the list shows. False means the prompt
// gave no path or the write failed.
bool TfmAddNote::bnArchiveClick() {
    std::string path;
    if (!forms::PromptSaveFile(this, "Archiving operator notes to a file", "", "txt", path)) return false;
    if (WriteNotesFile(path, Notes)) return true;
    ShowMessage("The notes could not be written to " + path);
    return false;
}

void TfmAddNote::bnClearNotesClick() {
    if (AskYesNo("Archive the notes prior to removing?", "Warning")) bnArchiveClick();
    Notes.clear();
    Calls.clear();
    lvNotes->clear();
    cbCalls->clear();
    // Empties the file at once instead of waiting for the dialog to be hidden.
    WriteNotesFile(notesFile_, Notes);
}

void TfmAddNote::hideEvent(QHideEvent* event) {
    // The path is empty until Open has run, so a dialog that was never opened on a file writes
    // nothing. A failed write is reported, but the dialog still hides.
    if (!notesFile_.empty() && !WriteNotesFile(notesFile_, Notes))
        ShowMessage("The operator notes could not be written to " + notesFile_);
    TForm::hideEvent(event);
}

bool TfmAddNote::eventFilter(QObject* target, QEvent* event) {
    if (target == moCompose && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            bnAddClick();
            // Consumes the key, so no line break lands in the memo just cleared. Shift+Enter
            // carries a modifier, passes on below and still breaks the line.
            return true;
        }
    }
    return TForm::eventFilter(target, event);
}

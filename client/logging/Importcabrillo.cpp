// The Cabrillo import dialog and the error log review.
#include "client/logging/Importcabrillo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/core/Errorlogtools.h"
#include "client/core/Shelldialogs.h"
#include "client/logging/LogText.h"
#include "client/logging/LogViewLine.h"
#include "client/logging/Logforms.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace tovra::logging {

// The first line holding both "CONTEST" and a ":" decides, wherever in the line the word stands:
// "CONTEST: FCG-FQP" gives "FCG-FQP". The search is case sensitive. name is cleared before the
// file is read, so a failed read leaves it empty.
bool CabrilloContestName(const std::string& file, std::string& name) {
    name.clear();
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) return false;
    for (const std::string& line : lines) {
        if (line.find("CONTEST") == std::string::npos) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        name = Trim(line.substr(colon + 1));
        // An empty value ends the search with false; lines further down are not tried.
        return !name.empty();
    }
    return false;
}

// The text returned goes straight to the status bar, and the empty string is the only sign of a
// valid line, so a failing path has to give some text.
std::string ReviewLineProblem(const std::string& line, const std::vector<std::string>& captions,
                              const std::string& contestName) {
    // Far longer than any QSO line: never appended to the log.
    if (line.size() > MaxLogLineLength) return LogErrorReason(llTooLong);
    // captions start after "ID", so the first word is dropped to line the remaining words up with
    // them. The guard covers a line that splits into no words, where erasing begin() would be
    // undefined.
    std::vector<std::string> items = SplitWords(line, " ");
    if (!items.empty()) items.erase(items.begin());
    const int code = CheckLogViewLine(captions, items, contestName);
    // rfind with position 0 matches only at the very start, so a leading blank fails as well. The
    // test stands before the one on code: a line without the prefix is reported as such, whatever
    // CheckLogViewLine found.
    if (line.rfind("QSO:", 0) != 0) return "NOT A QSO LINE";
    // A code that has no reason text must still read as a problem: such a code 17 becomes ",CODE
    // 17".
    if (code != llValid) return LogErrorReason(code).empty() ? ",CODE " + std::to_string(code) : LogErrorReason(code);
    return {};
}

}  // namespace tovra::logging

using namespace tovra::logging;

TfmImportCabrillo::TfmImportCabrillo(QWidget* owner) : TForm(owner) {
    setObjectName("fmImportCabrillo");
    setWindowTitle("Importing Cabrillo Log");
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel("Cabrillo Log File", this));
    QHBoxLayout* fileRow = forms::AddRow(column);
    ebFileToImport = NewNamed<QLineEdit>(this, "ebFileToImport");
    ebFileToImport->setReadOnly(true);
    fileRow->addWidget(ebFileToImport);
    bnBrowse = forms::AddButton(fileRow, this, "bnBrowse", "Browse");
    bnView = forms::AddButton(fileRow, this, "bnView", "View");
    QHBoxLayout* choices = forms::AddRow(column);
    auto* filters = new QGroupBox("  Import   ", this);
    auto* filterColumn = new QVBoxLayout(filters);
    rgImportFilters = new QButtonGroup(this);
    rgImportFilters->setObjectName("rgImportFilters");
    // The ids count up in caption order, 0, 1, 2, and must match TFilter, because Filter() hands
    // the checked id out unchanged. A caption moved or inserted here needs the same change in the
    // enum.
    int id = 0;
    for (const char* caption : {"QSOs Only", "Header Only", "QSOs And Header"}) {
        auto* button = new QRadioButton(caption, filters);
        rgImportFilters->addButton(button, id++);
        filterColumn->addWidget(button);
    }
    // The group is exclusive by default, so with one button checked from the start checkedId()
    // does not fall back to -1. The choice is made here and not in FormShow, so it lasts from one
    // showing to the next.
    rgImportFilters->button(QsosAndHeader)->setChecked(true);
    choices->addWidget(filters);
    auto* attribute = new QGroupBox("  Attribute QSOs to   ", this);
    auto* attributeColumn = new QVBoxLayout(attribute);
    attributeColumn->addWidget(new QLabel("Operator", attribute));
    ebOperator = NewNamed<QLineEdit>(attribute, "ebOperator");
    attributeColumn->addWidget(ebOperator);
    attributeColumn->addWidget(new QLabel("Radio", attribute));
    cbRadio = NewNamed<QComboBox>(attribute, "cbRadio");
    cbRadio->addItems({"Left", "Right", "None"});
    attributeColumn->addWidget(cbRadio);
    choices->addWidget(attribute);
    moView = forms::AddMemo(column, this, "moView", nullptr, false);
    forms::UseFixedPitch(moView);
    QHBoxLayout* buttons = forms::AddRow(column);
    bnImport = forms::AddButton(buttons, this, "bnImport", "Import Log");
    bnCancel = forms::AddButton(buttons, this, "bnCancel", "Cancel");
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnView, &QPushButton::clicked, this, [this] { bnViewClick(); });
    connect(bnImport, &QPushButton::clicked, this, [this] { bnImportClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    resize(600, 480);
}

// Takes back the result of an earlier showing, so accepted is true only after a passed
// bnImportClick. The chosen file, the operator and the filter are left as they were.
void TfmImportCabrillo::FormShow() {
    accepted = false;
    cbRadio->setCurrentIndex(0);
}

int TfmImportCabrillo::Filter() const { return rgImportFilters->checkedId(); }

void TfmImportCabrillo::bnBrowseClick() {
    TFileDialogRequest request;
    request.Title = "Cabrillo Log File";
    request.Filter = "Log files (*.log)|*.log|All files (*.*)|*";
    std::string path;
    // When no file is chosen, the path from an earlier choice stays in the field.
    if (PromptForFile(this, request, path)) ebFileToImport->setText(ToQString(path));
}

// The memo is a preview only: bnImportClick reads the file again and never looks at it. On failure
// the memo keeps what it showed before.
void TfmImportCabrillo::bnViewClick() {
    const std::string file = FromQString(ebFileToImport->text());
    std::vector<std::string> lines;
    if (file.empty() || !ReadLines(file, lines)) {
        ShowMessage("Please specify a file to view");
        return;
    }
    forms::SetMemoLines(moView, lines);
}

// Imports nothing itself. It checks that the file belongs to the open contest and closes the
// dialog; the caller then finds the choices in accepted, Filter() and the fields. A failed check
// leaves the dialog open for another file.
void TfmImportCabrillo::bnImportClick() {
    const std::string file = FromQString(ebFileToImport->text());
    std::string name;
    if (!CabrilloContestName(file, name)) {
        ShowMessage(file.empty() ? "Please specify a file to import"
                                 : "The file " + file + " does not name its contest (no CONTEST line)");
        return;
    }
    // A file that names "FCG-FQP" counts as "FL-QSO-PARTY". The replacement has to come before the
    // comparison, and the message below then asks for the replaced name too.
    if (SameText(name, "FCG-FQP")) name = "FL-QSO-PARTY";
    if (!SameText(name, ContestName)) {
        ShowMessage("Please switch to contest " + name + " to import this file.");
        return;
    }
    accepted = true;
    CloseWithResult(mrOk);
}

// ---- error review

TfmReviewErrors::TfmReviewErrors(QWidget* owner) : TForm(owner) {
    setObjectName("fmReviewErrors");
    setWindowTitle("Reviewing Error Log");
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel("Error Log", this));
    lvErrorLog = NewNamed<QTreeWidget>(this, "lvErrorLog");
    lvErrorLog->setRootIsDecorated(false);
    lvErrorLog->setHeaderLabels({"Faulty QSO Log Entry", "Probable Error"});
    lvErrorLog->setToolTip("Double click an item to edit it");
    lvErrorLog->setColumnWidth(0, 420);
    column->addWidget(lvErrorLog);
    column->addWidget(new QLabel("Edit Selected QSO Entry", this));
    QHBoxLayout* editRow = forms::AddRow(column);
    ebSelectedQso = NewNamed<QLineEdit>(this, "ebSelectedQso");
    editRow->addWidget(ebSelectedQso);
    bnValidate = forms::AddButton(editRow, this, "bnValidate", "Validate");
    column->addWidget(new QLabel("Corrected QSO Entries", this));
    lvCorrectQsos = NewNamed<QTreeWidget>(this, "lvCorrectQsos");
    lvCorrectQsos->setRootIsDecorated(false);
    lvCorrectQsos->setHeaderLabels({"New QSO Lines", "Status"});
    lvCorrectQsos->setColumnWidth(0, 420);
    column->addWidget(lvCorrectQsos);
    QHBoxLayout* buttons = forms::AddRow(column);
    bnAppendToLog = forms::AddButton(buttons, this, "bnAppendToLog", "Append to Log");
    bnAppendToFile = forms::AddButton(buttons, this, "bnAppendToFile", "Append to a File");
    bnClose = forms::AddButton(buttons, this, "bnClose", "Close");
    sbarCurStatus = NewNamed<QStatusBar>(this, "sbarCurStatus");
    column->addWidget(sbarCurStatus);
    // The signal's item and column are not passed on; the handler works with the tree's current
    // item.
    connect(lvErrorLog, &QTreeWidget::itemDoubleClicked, this, [this] { lvErrorLogDblClick(); });
    connect(bnValidate, &QPushButton::clicked, this, [this] { bnValidateClick(); });
    connect(ebSelectedQso, &QLineEdit::returnPressed, this, [this] { bnValidateClick(); });
    connect(bnAppendToLog, &QPushButton::clicked, this, [this] {
        // The flag must be set before the dialog closes, since Outcome reads it to tell this
        // button from Close.
        appendToLog = true;
        CloseWithResult(mrOk);
    });
    connect(bnAppendToFile, &QPushButton::clicked, this, [this] { bnAppendToFileClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    resize(640, 520);
}

// With both flags cleared, bnClose needs no flag of its own: Outcome reports Closed when neither
// is set.
void TfmReviewErrors::FormActivate() { appendToLog = appendToFile = false; }

// Starts a new review: corrected lines of an earlier one are dropped along with the old errors, so
// Outcome must be called before the next Fill.
void TfmReviewErrors::Fill(const std::vector<std::pair<std::string, std::string>>& rows) {
    lvErrorLog->clear();
    lvCorrectQsos->clear();
    ebSelectedQso->clear();
    for (const auto& [line, error] : rows) {
        // Giving the tree as parent both appends the row and makes the tree its owner, so clear()
        // frees it.
        auto* item = new QTreeWidgetItem(lvErrorLog);
        item->setText(0, ToQString(line));
        item->setText(1, ToQString(error));
    }
}

void TfmReviewErrors::lvErrorLogDblClick() {
    QTreeWidgetItem* item = lvErrorLog->currentItem();
    if (item == nullptr) return;
    // Trimming matters for the later check: ReviewLineProblem wants "QSO:" at the very first
    // character. The row itself stays in the error list.
    ebSelectedQso->setText(ToQString(Trim(FromQString(item->text(0)))));
    sbarCurStatus->showMessage(item->text(1));
}

// A rejected line stays in the edit field so the operator can go on correcting it. An accepted one
// moves to the corrected list, and the field is cleared for the next.
void TfmReviewErrors::bnValidateClick() {
    const std::string line = FromQString(ebSelectedQso->text());
    const std::string problem = ReviewLineProblem(line, Captions, ContestName);
    if (!problem.empty()) {
        sbarCurStatus->showMessage(ToQString(problem));
        return;
    }
    auto* item = new QTreeWidgetItem(lvCorrectQsos);
    // Only the right end needs trimming, because a line that passed the check begins with "QSO:".
    item->setText(0, ToQString(TrimRight(line)));
    item->setText(1, "QSO IS VALID");
    sbarCurStatus->showMessage("QSO IS VALID");
    ebSelectedQso->clear();
}

// Writes nothing; it records the path and closes, and Outcome hands the path on with the lines. If
// the prompt gives no file, the review stays open with its corrected lines.
void TfmReviewErrors::bnAppendToFileClick() {
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Appending Corrected QSOs to a File";
    std::string path;
    if (!PromptForFile(this, request, path)) return;
    FilePath = path;
    appendToFile = true;
    CloseWithResult(mrOk);
}

// File and Corrected are filled whatever button was used, even for Closed, so the caller has to
// look at How before using them. The lines come in the order they were validated.
void TfmReviewErrors::Outcome(TErrorReviewOutcome& outcome) const {
    outcome.How = appendToLog    ? TErrorReviewOutcome::AppendToLog
                  : appendToFile ? TErrorReviewOutcome::AppendToFile
                                 : TErrorReviewOutcome::Closed;
    outcome.File = FilePath;
    outcome.Corrected.clear();
    for (int i = 0; i < lvCorrectQsos->topLevelItemCount(); ++i)
        outcome.Corrected.push_back(FromQString(lvCorrectQsos->topLevelItem(i)->text(0)));
}

// The multi-county operation's state and the exports through which the host reads it.
#include "contests/vindle/Setupmulticty.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "contestframework/ModuleFolders.h"
#include "contests/vindle/Addpolyregion.h"
#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/ExportSupport.h"
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/Polyseqnote.h"
#include "contests/vindle/Polyunit.h"
#include "contests/vindle/RoutePlanning.h"
#include "contests/vindle/RouteState.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

using namespace vindle;

// Holds one shared record of a multi-county operation: its counties, exchange type, label,
// position and active flag. The exports read that record, and one of them sets its location.
// TfmMultiCty builds an operation county by county from the geography's neighbours and can append
// it to the contest's operations file; TfmSelectMultiCty lists that file, edits it and hands back
// one row. The menu commands open these dialogs modally, copy the result into the record and then
// work out Active from whether any counties are held. A second, temporary file carries the
// counties of the set-up dialog from one closing to the next opening.
TMultiCountyOperation& vindle::MultiCountyOperation()
{
    // Built on the first call and kept for the life of the program, so references returned to the
    // exports, the dialogs and the commands all reach the same object.
    static TMultiCountyOperation operation;
    return operation;
}

void GETNUMMULTICOUNTYITEMS(int32_t* count)
{
    PutInt(count, static_cast<int32_t>(MultiCountyOperation().Counties.size()));
}

// The index counts from 0. A negative index, or one at or past the count from
// GETNUMMULTICOUNTYITEMS, gives an empty text instead of reading outside the list.
void GETMULTICOUNTYITEMATINDEX(int32_t index, char* buffer, int32_t length)
{
    const auto& counties = MultiCountyOperation().Counties;
    PutText(buffer, length,
            index >= 0 && index < static_cast<int32_t>(counties.size()) ? counties[static_cast<size_t>(index)] : "");
}

void GETMULTICOUNTYEXCHANGETYPE(int32_t* type) { PutInt(type, MultiCountyOperation().ExchangeType); }

void GETPREFERSMULTICOUNTYOPERATION(uint8_t* prefers) { PutFlag(prefers, MultiCountyOperation().Active); }

void GETMULTICOUNTYLOCATION(char* label, char* latitude, char* longitude, int32_t labelLength, int32_t latitudeLength,
                            int32_t longitudeLength)
{
    const TMultiCountyOperation& m = MultiCountyOperation();
    PutText(label, labelLength, m.Label);
    PutText(latitude, latitudeLength, m.Latitude);
    PutText(longitude, longitudeLength, m.Longitude);
}

void SETMULTICOUNTYLOCATION(char* label, char* latitude, char* longitude)
{
    TMultiCountyOperation& m = MultiCountyOperation();
    // The cuts at 29, 14 and 14 match the maximum lengths of the edit fields in TfmMultiCty and
    // the cuts made when that dialog is applied, so a location obeys the same limits whichever way
    // it arrives.
    m.Label = TextArg(label).substr(0, 29);
    m.Latitude = TextArg(latitude).substr(0, 14);
    m.Longitude = TextArg(longitude).substr(0, 14);
}

// ---- the operations file

namespace vindle {

namespace {

// Splits a file at line feeds and drops one carriage return before each, so "a\r\nb" gives "a" and
// "b". Blank lines inside the file are kept, but a final line feed adds no extra empty entry. An
// unreadable file gives the same empty list as an empty one.
std::vector<std::string> Lines(const std::string& file)
{
    std::vector<std::string> lines;
    std::string text;
    if (!ReadFileText(file, text)) return lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Strips spaces and tabs from the end only; leading blanks stay part of the name.
std::string TrimRight(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

// The path is put together on every call, so it follows the maps folder of the currently open
// contest. This file holds plain county names, one to a line, and is separate from the list in
// MultiCountyOpsFile.
std::string TempOperationFile() { return NormalizePath(State().Def.MapsFolder + "/zzzTempMultiCty.dat"); }

// Keeps the operations file the open contest's (another contest's file is set aside, never rewritten);
// true when it holds an operation, otherwise "No Multi-County Ops were found" has been shown.
bool OwnOperationsFile() { return cfw::CheckMultiCountyOpsFile(State().Def.MapsFolder, State().Def.ContestShortName); }

// The same keeping in step before a line is added or the file deleted, where no operation is needed yet.
bool OwnOperationsFileQuietly()
{
    return cfw::OwnMultiCountyOpsFile(State().Def.MapsFolder, State().Def.ContestShortName);
}

// Both dialogs build their lists here. Whole rows are selected and in-place editing is off, so the
// texts change only through code, which matters because rows are later read back as the data to
// save.
QTreeWidget* CountyListView(QWidget* parent, const QStringList& columns)
{
    auto* view = new QTreeWidget(parent);
    view->setRootIsDecorated(false);
    view->setHeaderLabels(columns);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

}  // namespace

// Returns one inner list per operation, in file order. Lines without the key, such as the QSOPARTY
// header, are passed over.
std::vector<std::vector<std::string>> ReadMultiCountyOperations(const std::string& file)
{
    std::vector<std::vector<std::string>> operations;
    for (const auto& line : Lines(file)) {
        const auto at = line.find("MULTI_CTY_OPS=");
        if (at == std::string::npos) continue;
        std::vector<std::string> counties;
        // 14 is the length of "MULTI_CTY_OPS=", so the rest starts at the first county name. It
        // must change along with the key.
        std::string rest = line.substr(at + 14);
        size_t start = 0;
        // The test is <= so that the empty piece after a closing separator is seen too.
        // "Adams,Brown," gives "Adams", "Brown" and "", and the loop that follows drops the empty
        // tail. At least one entry always remains, even if it is empty, so op[0] exists for every
        // operation read.
        while (start <= rest.size()) {
            size_t end = rest.find_first_of(",=", start);
            if (end == std::string::npos) end = rest.size();
            counties.push_back(rest.substr(start, end - start));
            start = end + 1;
        }
        while (counties.size() > 1 && counties.back().empty()) counties.pop_back();
        operations.push_back(std::move(counties));
    }
    return operations;
}

// Replaces the whole file, header included, so the caller must pass every operation that is to
// survive. The result is false when the write fails.
bool WriteMultiCountyOperations(const std::string& file, const std::string& contestShortName,
                                const std::vector<std::vector<std::string>>& operations)
{
    std::string text = "QSOPARTY=" + contestShortName + "\n";
    for (const auto& op : operations) {
        // The first county is always followed by a comma and later ones are joined with commas
        // between them: one county gives "MULTI_CTY_OPS=Adams,", three give
        // "MULTI_CTY_OPS=Adams,Brown,Clark". ReadMultiCountyOperations removes the empty entry
        // that the lone comma causes.
        text += "MULTI_CTY_OPS=" + (op.empty() ? std::string() : op[0]) + ",";
        for (size_t i = 1; i < op.size(); ++i) text += (i > 1 ? "," : "") + op[i];
        text += "\n";
    }
    return WriteFileAtomic(file, text);
}

// ---- the selection dialog

TfmSelectMultiCty::TfmSelectMultiCty(std::string operationsFile, std::string contestShortName, bool offerApply,
                                     QWidget* parent)
    : TForm(parent), file_(std::move(operationsFile)), contest_(std::move(contestShortName))
{
    setWindowTitle("List of Multi-County Operations");
    lvMultiCtyOps = CountyListView(this, {"First County", "Second County", "Third County", "Fourth County"});
    bnClearAll = new QPushButton("Clear All", this);
    bnApply = new QPushButton("Apply", this);
    // Hidden when the list is opened for review. A double click or Enter still closes the dialog
    // with Chosen set, but bnViewMCListClick never asks for the chosen operation, so nothing comes
    // of it.
    bnApply->setVisible(offerApply);
    bnClose = new QPushButton("Close", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bnClearAll);
    buttons->addStretch();
    buttons->addWidget(bnApply);
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvMultiCtyOps);
    layout->addLayout(buttons);
    resize(560, 300);
    connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
    connect(bnClearAll, &QPushButton::clicked, this, [this] { bnClearAllClick(); });
    // Chosen stays false on this way out, which makes ChosenOperation return an empty list
    // whatever row is highlighted.
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    connect(lvMultiCtyOps, &QTreeWidget::itemDoubleClicked, this, [this] {
        Chosen = true;
        CloseWithResult(mrOk);
    });
}

// Clears Chosen and rebuilds the rows from the file, so a choice made earlier cannot carry over
// and the list matches what is on disk.
void TfmSelectMultiCty::FormActivate()
{
    Chosen = false;
    lvMultiCtyOps->clear();
    for (const auto& op : ReadMultiCountyOperations(file_)) {
        QStringList columns;
        // One column per county, so an item's column count is the size of its operation. Rewrite
        // and ChosenOperation rely on this when they walk the columns.
        for (const auto& county : op) columns << QString::fromStdString(county);
        new QTreeWidgetItem(lvMultiCtyOps, columns);
    }
    if (lvMultiCtyOps->topLevelItemCount() == 0)
        MessageDlg("No multi-county operations have been defined.Use menu item Setup Multi-County Operation",
                   "Warning", mbOK, mrOk, mtWarning);
}

void TfmSelectMultiCty::bnApplyClick()
{
    if (!lvMultiCtyOps->currentItem()) {
        ShowMessage("No item is selected");
        return;
    }
    Chosen = true;
    CloseWithResult(mrOk);
}

// Treats the rows on screen as the full truth and saves them all. Empty columns at the end are
// dropped first, so they are not written as extra commas.
void TfmSelectMultiCty::Rewrite()
{
    std::vector<std::vector<std::string>> operations;
    for (int i = 0; i < lvMultiCtyOps->topLevelItemCount(); ++i) {
        const auto* item = lvMultiCtyOps->topLevelItem(i);
        std::vector<std::string> op;
        for (int c = 0; c < item->columnCount(); ++c) op.push_back(item->text(c).toStdString());
        while (op.size() > 1 && op.back().empty()) op.pop_back();
        operations.push_back(std::move(op));
    }
    if (!WriteMultiCountyOperations(file_, contest_, operations)) ShowMessage("Cannot write " + file_);
}

void TfmSelectMultiCty::DeleteFocusedRow()
{
    QTreeWidgetItem* item = lvMultiCtyOps->currentItem();
    if (!item) {
        ShowMessage("No item was selected");
        return;
    }
    // Destroying a QTreeWidgetItem also takes it out of its tree, so the Rewrite that follows
    // saves the list without it. The change reaches the file at once; closing the dialog does not
    // undo it.
    delete item;
    Rewrite();
}

void TfmSelectMultiCty::bnClearAllClick()
{
    lvMultiCtyOps->clear();
    // With no rows left this writes a file holding just the QSOPARTY line. The file itself is not
    // deleted, unlike in TfmMultiCty::bnClearMultiCtyListClick.
    Rewrite();
    CloseWithResult(mrCancel);
}

// Meant to be called after ShowModal has returned, while the dialog object still exists, since it
// reads the highlighted row. An empty result means that nothing was chosen. Names lose their
// trailing blanks and empty columns are skipped, so the counties come back without gaps.
std::vector<std::string> TfmSelectMultiCty::ChosenOperation() const
{
    std::vector<std::string> counties;
    const QTreeWidgetItem* item = Chosen ? lvMultiCtyOps->currentItem() : nullptr;
    if (!item) return counties;
    for (int c = 0; c < item->columnCount(); ++c) {
        const std::string county = TrimRight(item->text(c).toStdString());
        if (!county.empty()) counties.push_back(county);
    }
    return counties;
}

void TfmSelectMultiCty::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        DeleteFocusedRow();
        return;
    }
    // Enter counts as a choice only while the list has the focus; otherwise the key goes on to
    // TForm. With no current row Chosen is still set, but ChosenOperation then finds no item and
    // returns an empty list.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && lvMultiCtyOps->hasFocus()) {
        Chosen = true;
        CloseWithResult(mrOk);
        return;
    }
    TForm::keyPressEvent(event);
}

// ---- the set-up dialog

TfmMultiCty::TfmMultiCty(std::vector<std::string> counties, std::vector<std::string> operation, QWidget* parent)
    : TForm(parent), OperationCounties(std::move(operation)), counties_(std::move(counties))
{
    setWindowTitle("Multi-County Operation");
    auto* intro = new QTextEdit(this);
    intro->setReadOnly(true);
    SetLook(intro, "background-color: yellow;");
    intro->setPlainText("Use this dialog to set up the counties involved in a multi-county line operation.\n"
                        "1.  Select the counties involved\n"
                        "2.  [Optional] provide GPS coordinates of operating point as decimal degrees\n"
                        "3.  Specify the exchange mode for the multiple QSOs");
    intro->setMaximumHeight(90);
    auto* start = new QGroupBox("Select a County to Start", this);
    cbStartCty = new QComboBox(start);
    // The entries have the form "name=abbreviation" and the box shows the part before the sign. An
    // entry without '=' is shown whole, because find then returns npos and substr takes
    // everything.
    for (const auto& line : counties_) cbStartCty->addItem(QString::fromStdString(line.substr(0, line.find('='))));
    ebAbbrev = new QLineEdit(start);
    ebAbbrev->setReadOnly(true);
    auto* startRow = new QHBoxLayout(start);
    startRow->addWidget(cbStartCty, 1);
    startRow->addWidget(ebAbbrev);
    auto* next = new QGroupBox("  Next County Selection  ", this);
    cbNextCty = new QComboBox(next);
    ebNextAbbrev = new QLineEdit(next);
    ebNextAbbrev->setReadOnly(true);
    bbAdd = new QPushButton("Add to Operation", next);
    auto* nextRow = new QHBoxLayout(next);
    nextRow->addWidget(cbNextCty, 1);
    nextRow->addWidget(ebNextAbbrev);
    nextRow->addWidget(bbAdd);
    auto* list = new QGroupBox("  Counties in Multi-County Operation  ", this);
    lvCounties = CountyListView(list, {"County", "Abbreviation"});
    lvCounties->setColumnWidth(0, 150);
    bnClear = new QPushButton("Clear This Operation", list);
    bnNextCtyLine = new QPushButton("Next County Line", list);
    bnAddMultiCty = new QPushButton("Add to List of Multi-County Operations", list);
    bnLoadFromList = new QPushButton("Load from a List of Multi-County Operations", list);
    bnClearMultiCtyList = new QPushButton("Clear List of Multi-County Operations", list);
    bnViewMCList = new QPushButton("Review List of Multi-County Operations", list);
    auto* listButtons = new QVBoxLayout;
    for (auto* b : {bnClear, bnNextCtyLine, bnAddMultiCty, bnLoadFromList, bnClearMultiCtyList, bnViewMCList})
        listButtons->addWidget(b);
    auto* listRow = new QHBoxLayout(list);
    listRow->addWidget(lvCounties, 1);
    listRow->addLayout(listButtons);
    auto* location = new QGroupBox("  Location Description (Optional)  ", this);
    ebLabel = new QLineEdit(location);
    ebLabel->setMaxLength(29);
    ebLabel->setToolTip("Max length is 29 characters");
    ebLatitude = new QLineEdit(location);
    ebLatitude->setMaxLength(14);
    ebLatitude->setToolTip("Decimal degrees North is positive");
    ebLongitude = new QLineEdit(location);
    ebLongitude->setMaxLength(14);
    ebLongitude->setToolTip("Decimal degrees West is negative");
    auto* locationRow = new QHBoxLayout(location);
    locationRow->addWidget(ebLabel, 2);
    locationRow->addWidget(ebLatitude, 1);
    locationRow->addWidget(ebLongitude, 1);
    auto* mode = new QGroupBox("Exchange Mode", this);
    rgExchangeMode = new QButtonGroup(this);
    auto* modeRow = new QVBoxLayout(mode);
    const char* modes[] = {"Send a separate exchange for each county", "Send a single exchange containing all counties"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(modes[i], mode);
        // The button's id is its position, 0 for separate exchanges and 1 for a single one.
        // SetupMultiCountyOperation turns this id into ExchangeType, so the order of the texts
        // must not change on its own.
        rgExchangeMode->addButton(b, i);
        modeRow->addWidget(b);
    }
    rgExchangeMode->button(0)->setChecked(true);
    bnPreparePolySequence = new QPushButton("Prepare Polygon Sequence", this);
    bnPreparePolySequence->setToolTip("Prepares a sequence of polygons for the route");
    bnApply = new QPushButton("Apply", this);
    bnClose = new QPushButton("Close", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bnPreparePolySequence);
    buttons->addStretch();
    buttons->addWidget(bnApply);
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{intro, start, next, list, location, mode}) layout->addWidget(w);
    layout->addLayout(buttons);
    resize(640, 640);

    // Opening: the counties of the last closing come back.
    std::string saved;
    // A readable temporary file takes precedence over the operation passed to the constructor,
    // which then counts only when there is no such file. This read serves as the test; the names
    // themselves come from Lines, with blank lines left out.
    if (ReadFileText(TempOperationFile(), saved)) {
        OperationCounties.clear();
        for (const auto& line : Lines(TempOperationFile()))
            if (!TrimRight(line).empty()) OperationCounties.push_back(TrimRight(line));
    }
    const int first = OperationCounties.empty() ? 0 : cbStartCty->findText(QString::fromStdString(OperationCounties[0]));
    {
        const QSignalBlocker block(cbStartCty);
        // findText gives -1 for a name that is not in the box, and the max turns that into the
        // first entry.
        cbStartCty->setCurrentIndex(std::max(0, first));
    }
    ebAbbrev->setText(QString::fromStdString(AbbreviationOf(cbStartCty->currentText().toStdString())));
    for (const auto& county : OperationCounties) AddRow(county, AbbreviationOf(county));

    // Connected only after the saved counties have been restored. If cbStartCtyChange ran while
    // the boxes were being filled, it would empty OperationCounties and the list.
    connect(cbStartCty, &QComboBox::currentIndexChanged, this, [this] { cbStartCtyChange(); });
    connect(cbNextCty, &QComboBox::currentIndexChanged, this, [this] {
        ebNextAbbrev->setText(QString::fromStdString(AbbreviationOf(cbNextCty->currentText().toStdString())).toUpper());
    });
    connect(bbAdd, &QPushButton::clicked, this, [this] { bbAddClick(); });
    connect(bnClear, &QPushButton::clicked, this, [this] { bnClearClick(); });
    connect(bnNextCtyLine, &QPushButton::clicked, this, [this] { bnNextCtyLineClick(); });
    connect(bnAddMultiCty, &QPushButton::clicked, this, [this] { bnAddMultiCtyClick(); });
    connect(bnLoadFromList, &QPushButton::clicked, this, [this] { bnLoadFromListClick(); });
    connect(bnClearMultiCtyList, &QPushButton::clicked, this, [this] { bnClearMultiCtyListClick(); });
    connect(bnViewMCList, &QPushButton::clicked, this, [this] { bnViewMCListClick(); });
    connect(bnPreparePolySequence, &QPushButton::clicked, this, [this] { bnPreparePolySequenceClick(); });
    connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

// Looks up the value stored under the name in the "name=abbreviation" entries, so it expects a
// full county name and not an abbreviation.
std::string TfmMultiCty::AbbreviationOf(const std::string& name) const
{
    return ValueOfName(counties_, name);
}

void TfmMultiCty::AddRow(const std::string& name, const std::string& abbreviation)
{
    new QTreeWidgetItem(lvCounties, {QString::fromStdString(name), QString::fromStdString(abbreviation)});
}

// Refills the next-county box from CandidateCounties. Signals are blocked so that the handler does
// not run on the half-filled box, and the abbreviation is therefore set by hand at the end, also
// when no candidate is left.
void TfmMultiCty::ShowCandidates()
{
    const QSignalBlocker block(cbNextCty);
    cbNextCty->clear();
    for (const auto& c : CandidateCounties) cbNextCty->addItem(QString::fromStdString(c));
    if (!CandidateCounties.empty()) cbNextCty->setCurrentIndex(0);
    ebNextAbbrev->setText(QString::fromStdString(AbbreviationOf(cbNextCty->currentText().toStdString())).toUpper());
}

// The names of the counties bordering one county, sorted.
static std::vector<std::string> AdjacentNames(const std::string& abbreviation)
{
    // Geography is keyed by abbreviation but the dialog works with names, so each neighbour is
    // looked up again for its name. An unknown abbreviation gives an empty list, and neighbours
    // that Geography cannot find are left out.
    std::vector<std::string> names;
    if (const TCountyEntry* entry = State().Geography.Find(abbreviation))
        for (const auto& a : entry->Adjacent)
            if (const TCountyEntry* other = State().Geography.Find(a)) names.push_back(other->Name);
    std::sort(names.begin(), names.end());
    return names;
}

// Starts the operation afresh from the county in the box. The county gets a row at once, while
// OperationCounties stays empty until bbAddClick adds a second one. Applying with just the start
// county therefore hands over no counties and leaves the operation inactive.
void TfmMultiCty::cbStartCtyChange()
{
    OperationCounties.clear();
    lvCounties->clear();
    const std::string start = cbStartCty->currentText().toStdString();
    ebAbbrev->setText(QString::fromStdString(AbbreviationOf(start)));
    CandidateCounties = AdjacentNames(AbbreviationOf(start));
    ShowCandidates();
    AddRow(start, AbbreviationOf(start));
}

void TfmMultiCty::bbAddClick()
{
    const std::string next = cbNextCty->currentText().toStdString();
    // The box is empty once no candidate is left, and adding then does nothing.
    if (next.empty()) return;
    // Choosing another start would discard the counties gathered so far, so the box is locked from
    // the first addition until bnClearClick unlocks it.
    cbStartCty->setEnabled(false);
    AddRow(next, ebNextAbbrev->text().toStdString());
    // The start county so far exists only as a row, so it must go in ahead of the first added
    // county to keep the list in the order of the rows.
    if (OperationCounties.empty()) OperationCounties.push_back(cbStartCty->currentText().toStdString());
    OperationCounties.push_back(next);
    // Every candidate left borders every county of the operation.
    std::vector<std::string> kept;
    // If the start borders Brown, Clark and Dodge, and the added Brown borders Clark and Evans,
    // only Clark is kept: Dodge does not touch Brown, and Evans was no candidate before. The
    // second test keeps counties already in the operation from being offered again.
    for (const auto& name : AdjacentNames(AbbreviationOf(next)))
        if (std::find(CandidateCounties.begin(), CandidateCounties.end(), name) != CandidateCounties.end() &&
            std::find(OperationCounties.begin(), OperationCounties.end(), name) == OperationCounties.end())
            kept.push_back(name);
    CandidateCounties = kept;
    ShowCandidates();
}

void TfmMultiCty::bnClearClick()
{
    OperationCounties.clear();
    lvCounties->clear();
    cbStartCty->setEnabled(true);
    {
        // Setting index 0 sends no signal when the box already stands there, so the handler is
        // called directly below. The blocker keeps it from running twice when the index does
        // change.
        const QSignalBlocker block(cbStartCty);
        cbStartCty->setCurrentIndex(0);
    }
    cbStartCtyChange();
}

// Replaces the counties and the location with those of the route's next crossing. Without
// crossings the form is left as it was; with no next crossing the counties are cleared and
// placeholder texts are shown.
void TfmMultiCty::bnNextCtyLineClick()
{
    const TRouteState& route = Route();
    if (route.Crossings.empty()) {
        ShowMessage("No crossings have been defined -- use Build Crossings menu");
        return;
    }
    OperationCounties.clear();
    lvCounties->clear();
    // NextCrossing is an index into Crossings; a value outside the list means that the plan has no
    // further crossing. The check must come before the element is taken below.
    if (route.NextCrossing < 0 || route.NextCrossing >= static_cast<int>(route.Crossings.size())) {
        ebLabel->setText(" No next crossing");
        ebLatitude->setText("0.000");
        ebLongitude->setText("0.000");
        ShowMessage("Current county is last one in plan -- no next crossing");
        return;
    }
    const TCountyCrossing& crossing = route.Crossings[static_cast<size_t>(route.NextCrossing)];
    std::string id, lat, lon;
    crossing.GetIdHighwayAndPosition(id, lat, lon);
    ebLabel->setText(QString::fromStdString(id.substr(0, 29)));
    ebLatitude->setText(QString::fromStdString(lat.substr(0, 14)));
    ebLongitude->setText(QString::fromStdString(lon.substr(0, 14)));
    const std::string fromTo = crossing.GetFromToText();
    const auto dash = fromTo.find('-');
    // "Adams-Brown" is split at its first dash into "Adams" and "Brown". Without a dash the whole
    // text is the first name and the second is empty, which the loop skips.
    for (const std::string& name : {fromTo.substr(0, dash), dash == std::string::npos ? "" : fromTo.substr(dash + 1)}) {
        if (name.empty()) continue;
        OperationCounties.push_back(name);
        AddRow(name, AbbreviationOf(name));
    }
    // An unblocked change of the start county would run cbStartCtyChange and wipe the rows just
    // added. The abbreviation is then read from the box's own text, since a name missing from the
    // box leaves its selection unchanged.
    const QSignalBlocker block(cbStartCty);
    cbStartCty->setCurrentText(QString::fromStdString(OperationCounties.empty() ? "" : OperationCounties[0]));
    ebAbbrev->setText(QString::fromStdString(AbbreviationOf(cbStartCty->currentText().toStdString())));
}

// Appends the rows as one line to the contest's operations file. The result tells bnApplyClick
// whether it may go on: false means that the file could not be made ready or written, while a list
// of one county or none has nothing to save and counts as success.
bool TfmMultiCty::bnAddMultiCtyClick()
{
    if (!OwnOperationsFileQuietly()) return false;
    if (lvCounties->topLevelItemCount() <= 1) return true;
    std::string line = "MULTI_CTY_OPS=";
    for (int i = 0; i < lvCounties->topLevelItemCount(); ++i)
        line += (i ? "," : "") + lvCounties->topLevelItem(i)->text(0).toStdString();
    if (!AppendLine(State().Def.MultiCountyOpsFile, line)) {
        ShowMessage("Cannot write " + State().Def.MultiCountyOpsFile);
        return false;
    }
    return true;
}

void TfmMultiCty::bnApplyClick()
{
    // A failed save keeps the dialog open with its entries intact. Applied is set only after it
    // succeeds, and SetupMultiCountyOperation takes over the counties on that flag alone.
    if (!bnAddMultiCtyClick()) return;
    Applied = true;
    CloseWithResult(mrOk);
}

void TfmMultiCty::bnLoadFromListClick()
{
    if (!OwnOperationsFile()) return;
    TfmSelectMultiCty select(State().Def.MultiCountyOpsFile, State().Def.ContestShortName, true);
    select.CenterOnMainWindow();
    select.ShowModal();
    const auto chosen = select.ChosenOperation();
    // Leaving the list without a choice keeps the operation already on the form.
    if (chosen.empty()) return;
    OperationCounties = chosen;
    lvCounties->clear();
    for (const auto& county : OperationCounties) AddRow(county, AbbreviationOf(county));
}

void TfmMultiCty::bnViewMCListClick()
{
    if (!OwnOperationsFile()) return;
    TfmSelectMultiCty select(State().Def.MultiCountyOpsFile, State().Def.ContestShortName, false);
    select.CenterOnMainWindow();
    // Rows deleted here are written to the file straight away, but the operation being edited in
    // this dialog is not touched.
    select.ShowModal();
}

void TfmMultiCty::bnClearMultiCtyListClick()
{
    if (MessageDlg("Delete the list of multi-county operations?", "Warning", mbYesNo, mrNo, mtWarning) != mrYes)
        return;
    // The file is first brought into step with the open contest, so that the deletion falls on
    // this contest's list. The temporary file with the last counties stays.
    if (OwnOperationsFileQuietly()) DeleteFileAt(State().Def.MultiCountyOpsFile);
}

void TfmMultiCty::bnPreparePolySequenceClick()
{
    std::vector<std::string> abbreviations;
    // Uses the abbreviation column, in row order, so the polygon sequence follows the order in
    // which the counties were added.
    for (int i = 0; i < lvCounties->topLevelItemCount(); ++i)
        abbreviations.push_back(lvCounties->topLevelItem(i)->text(1).toStdString());
    const TPolygonSequence sequence =
        WritePolygonSequence(State().Def.MapsFolder + "/MultiCtyPolygons", "MultiCtyPoly_",
                             State().Geography.PolygonDirectory, abbreviations);
    if (!sequence.FolderReady) {
        ShowMessage("Cannot create multi county polygon directory.");
        return;
    }
    // Missing polygons do not stop the command: they are reported first, and then the message
    // about the saved sequence appears as well.
    if (!sequence.Missing.empty()) ShowMessage(MissingPolygonsMessage(sequence.Missing));
    ShowPolygonSequenceSaved(sequence.Folder, sequence.Files);
}

void TfmMultiCty::SaveOperationCounties() const
{
    // An empty operation leaves the earlier file in place, so the next opening brings back the
    // counties saved before and not an empty list.
    if (OperationCounties.empty()) return;
    std::string text;
    for (const auto& county : OperationCounties) text += county + "\n";
    WriteFileAtomic(TempOperationFile(), text);
}

// ---- the commands

void SetupMultiCountyOperation()
{
    if (!FormsAvailable()) return;
    TMultiCountyOperation& m = MultiCountyOperation();
    TfmMultiCty form(CountyAbbrevList(), m.Counties);
    form.ebLabel->setText(QString::fromStdString(m.Label));
    form.ebLatitude->setText(QString::fromStdString(m.Latitude));
    form.ebLongitude->setText(QString::fromStdString(m.Longitude));
    form.CenterOnMainWindow();
    form.ShowModal();
    // Runs after Close as well as after Apply, so counties that were picked but not applied
    // reappear at the next opening without becoming part of the shared operation.
    form.SaveOperationCounties();
    m.Active = false;
    // Without Apply the earlier counties, exchange type and location stay as they were. Active is
    // worked out afterwards either way, so it depends on the counties held and not on how the
    // dialog was closed.
    if (form.Applied) {
        m.Counties = form.OperationCounties;
        m.ExchangeType = form.rgExchangeMode->checkedId() > 0 ? 1 : 0;
        m.Label = form.ebLabel->text().toStdString().substr(0, 29);
        m.Latitude = form.ebLatitude->text().toStdString().substr(0, 14);
        m.Longitude = form.ebLongitude->text().toStdString().substr(0, 14);
    }
    m.Active = !m.Counties.empty();
}

void InitiateMultiCountyOperation()
{
    // Without an operation to choose from, the user is sent to the set-up dialog, which sets the
    // shared state itself; hence the return.
    if (!OwnOperationsFile()) {
        MessageDlg("Use the following dialog to define a list of multi-county operations.", "Information", mbOK, mrOk,
                   mtInformation);
        SetupMultiCountyOperation();
        return;
    }
    if (!FormsAvailable()) return;
    TfmSelectMultiCty select(State().Def.MultiCountyOpsFile, State().Def.ContestShortName, true);
    select.CenterOnMainWindow();
    select.ShowModal();
    auto chosen = select.ChosenOperation();
    TMultiCountyOperation& m = MultiCountyOperation();
    if (!chosen.empty()) {
        // Only the first four counties are used, as many as the selection list has column
        // headings: a line with five loses its last.
        if (chosen.size() > 4) chosen.resize(4);
        m.Counties = chosen;
    }
    // When nothing was chosen, the counties held before remain and become active again, for
    // instance after TerminateMultiCountyOperation.
    m.Active = !m.Counties.empty();
}

// Lowers the flag only. The counties, exchange type and location are kept, so the operation can be
// resumed without entering them again.
void TerminateMultiCountyOperation() { MultiCountyOperation().Active = false; }

namespace {
// The variable exists so that the lambda runs during static initialisation and ties the menu names
// to the commands. The active query is a function and not a stored value, so it reports the state
// at the moment it is asked.
const bool registered = [] {
    SetMenuService("SetupMultiCountyOperation", [](TMenuCall&) { SetupMultiCountyOperation(); });
    SetMenuService("InitiateMultiCountyOperation", [](TMenuCall&) { InitiateMultiCountyOperation(); });
    SetMenuService("TerminateMultiCountyOperation", [](TMenuCall&) { TerminateMultiCountyOperation(); });
    SetMultiCountyActiveQuery([] { return MultiCountyOperation().Active; });
    return true;
}();
}  // namespace

}  // namespace vindle

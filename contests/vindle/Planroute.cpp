// The route planning dialog (see Planroute.h) and the command that opens it.
#include "contests/vindle/Planroute.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include "contestframework/FwText.h"
#include "contestframework/ModuleFolders.h"
#include "contests/vindle/DefinitionFile.h"
#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/Polyseqnote.h"
#include "contests/vindle/RouteState.h"
#include "contests/vindle/VindleState.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Look.h"

namespace vindle {

namespace {

// Lets the user build a county route row by row and hands it to the contest module once a start is
// confirmed. ShowRoutePlanner fills the dialog's public fields, runs it modally, then reads
// StartRequested and the two indexes. Inside, PlannedRoute holds the plan and lvRoute shows it, so
// the handlers keep both in step and then refresh the candidates and counts. One case differs: a
// start county picked but not yet followed by another is a row while PlannedRoute is still empty.
// The plan outlives the dialog in a restart file under MapsDirectory, which must be set before the
// dialog is shown.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Drops blanks, tabs and line ends anywhere in the text, not just at its ends: "Van Wert" becomes
// "VanWert". The result serves as a lookup key for plan_ and is never shown in a row or combo box.
std::string NoWhiteSpace(const std::string& text)
{
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') kept += c;
    return kept;
}

QLineEdit* ReadOnlyEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

// Members are initialised in declaration order, and the header declares CountyNames before plan_.
// The copy is therefore taken before countyNames is moved into the plan; declaring plan_ first
// would leave CountyNames with a moved-from vector.
TfmPlanRoute::TfmPlanRoute(std::vector<std::string> countyNames, TAdjacencyLister adjacency, QWidget* parent)
    : TForm(parent), CountyNames(countyNames), plan_(std::move(countyNames), std::move(adjacency))
{
    setWindowTitle("Route planning");
    moInstruct = new QTextEdit(this);
    moInstruct->setReadOnly(true);
    SetLook(moInstruct, "background-color: yellow;");
    moInstruct->setPlainText(
        "1. Select the first county of the route.\n"
        "2. Add the next counties one by one with Add to Route; the Next County Selection always lists the "
        "counties adjacent to the last county added.\n"
        "3. Start the route by double-clicking the starting county in the route list, or first save the route "
        "as a polygon sequence and finish the planning in a desktop route-map program.");
    moInstruct->setMaximumHeight(96);

    auto* maps = new QGroupBox("Map Selection", this);
    cbMaps = new QComboBox(maps);
    sbMap = new QScrollArea(maps);
    imMap = new QLabel(sbMap);
    sbMap->setWidget(imMap);
    // With resizing off the label keeps its own size and the scroll bars reach the rest of a large
    // map. LoadMapPicture must therefore resize the label itself.
    sbMap->setWidgetResizable(false);
    auto* mapColumn = new QVBoxLayout(maps);
    mapColumn->addWidget(cbMaps);
    mapColumn->addWidget(sbMap, 1);

    auto* first = new QGroupBox("First County in Route", this);
    cbStartCty = new QComboBox(first);
    cbStartCty->setMaxVisibleItems(20);
    // The names go in unsorted, in the plan's own order, and with its spelling. SelectStartCounty
    // later finds them again by exact text.
    for (const auto& name : plan_.Names()) cbStartCty->addItem(Q(name));
    ebAbbrev = ReadOnlyEdit(first);
    auto* firstRow = new QHBoxLayout(first);
    firstRow->addWidget(cbStartCty, 1);
    firstRow->addWidget(ebAbbrev);

    ckbAllowNonAdjacencies = new QCheckBox("Allow Non-Adjacent Counties in Route Including Tiers ", this);
    cbTiers = new QComboBox(this);
    // Candidates reads these texts back, so a new entry must be "ALL" or a whole number. The first
    // item is current until FormActivate selects "1".
    cbTiers->addItems({"ALL", "1", "2", "3", "4", "5"});
    cbTiers->setToolTip("Tier 1 is all the adjacent counties. Tier 2 includes all that are adjacent to Tier 1, etc");
    auto* tiersRow = new QHBoxLayout;
    tiersRow->addWidget(ckbAllowNonAdjacencies);
    tiersRow->addWidget(cbTiers);
    tiersRow->addStretch();

    auto* next = new QGroupBox("Next County Selection", this);
    cbNextCty = new QComboBox(next);
    cbNextCty->setMaxVisibleItems(10);
    ebNextAbbrev = ReadOnlyEdit(next);
    bbAdd = new QPushButton("Add to Route", next);
    auto* nextRow = new QHBoxLayout(next);
    nextRow->addWidget(cbNextCty, 1);
    nextRow->addWidget(ebNextAbbrev);
    nextRow->addWidget(bbAdd);

    lvRoute = new QTreeWidget(this);
    lvRoute->setRootIsDecorated(false);
    lvRoute->setHeaderLabels({"County", "Abbreviation"});
    lvRoute->setColumnWidth(0, 150);
    lvRoute->setColumnWidth(1, 75);
    lvRoute->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRoute->setEditTriggers(QAbstractItemView::NoEditTriggers);

    ebNumCty = ReadOnlyEdit(this);
    ebCtyChanges = ReadOnlyEdit(this);
    auto* counts = new QGridLayout;
    counts->addWidget(new QLabel("Unique Counties", this), 0, 0);
    counts->addWidget(ebNumCty, 0, 1);
    counts->addWidget(new QLabel("County Changes", this), 1, 0);
    counts->addWidget(ebCtyChanges, 1, 1);

    bnClearLast = new QPushButton("Delete Last Entry", this);
    bnSelRestart = new QPushButton("Restart at Selection", this);
    bnRestart = new QPushButton("Restart", this);
    bnRestart->setToolTip("Deletes all entries except the starting one");
    bnClear = new QPushButton("Delete All Entries", this);
    bnLoad = new QPushButton("Load from a File", this);
    bnLoadRestart = new QPushButton("Load from Restart File", this);
    bnLoadRestart->setToolTip("Restores route from previous session");
    bnSaveToFile = new QPushButton("Save to a File", this);
    bnStartAtSel = new QPushButton("Start At Selected County", this);
    bnPreparePolySequence = new QPushButton("Prepare Polygon Sequence", this);
    bnPreparePolySequence->setToolTip("Prepares a sequence of polygons for the route");
    bnExportAsKML = new QPushButton("Export Route As KML File", this);
    bnExportAsKML->setToolTip("For preparing Google Map files");
    bnClose = new QPushButton("Close", this);
    auto* editing = new QVBoxLayout;
    editing->addLayout(counts);
    // The order of this list is the order of the buttons in the column. Close is left out because
    // it goes below the stretch, at the bottom.
    for (QPushButton* b : {bnClearLast, bnSelRestart, bnRestart, bnClear, bnLoad, bnLoadRestart, bnSaveToFile,
                           bnStartAtSel, bnPreparePolySequence, bnExportAsKML})
        editing->addWidget(b);
    editing->addStretch();
    editing->addWidget(bnClose);

    auto* routeRow = new QHBoxLayout;
    routeRow->addWidget(lvRoute, 1);
    routeRow->addLayout(editing);
    auto* planning = new QVBoxLayout;
    planning->addWidget(moInstruct);
    planning->addWidget(first);
    planning->addLayout(tiersRow);
    planning->addWidget(next);
    planning->addLayout(routeRow, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(maps, 1);
    layout->addLayout(planning, 1);
    resize(1000, 640);

    // The prompt is a replaceable function object, and callers treat an empty path as a cancelled
    // choice. It captures the dialog rather than a folder, so MapsDirectory is read when the
    // prompt opens; at this point in construction it is still empty.
    ChooseRouteFile = [this](bool save, const std::string& title) {
        TFileDialogRequest request;
        request.Kind = save ? TFileDialogKind::Save : TFileDialogKind::Open;
        request.Title = title;
        request.StartFolder = MapsDirectory;
        request.Filter = "Route files (*.rte)|*.rte|All files|*";
        request.DefaultExtension = "rte";
        std::string path;
        return PromptForFile(this, request, path) ? path : std::string();
    };

    // QComboBox::activated fires on a user's choice and not on setCurrentIndex. Code that selects
    // an entry itself must therefore also update the abbreviation, candidates and rows that go
    // with it.
    connect(cbMaps, &QComboBox::activated, this, [this] { cbMapsChange(); });
    connect(cbStartCty, &QComboBox::activated, this, [this] { cbStartCtyChange(); });
    connect(cbNextCty, &QComboBox::activated, this, [this] { cbNextCtyChange(); });
    connect(ckbAllowNonAdjacencies, &QCheckBox::clicked, this, [this] { RefreshNextCounties(); });
    connect(cbTiers, &QComboBox::activated, this, [this] { RefreshNextCounties(); });
    connect(bbAdd, &QPushButton::clicked, this, [this] { bbAddClick(); });
    connect(bnClearLast, &QPushButton::clicked, this, [this] { bnClearLastClick(); });
    connect(bnSelRestart, &QPushButton::clicked, this, [this] { bnSelRestartClick(); });
    connect(bnRestart, &QPushButton::clicked, this, [this] { bnRestartClick(); });
    connect(bnClear, &QPushButton::clicked, this, [this] { bnClearClick(); });
    connect(bnSaveToFile, &QPushButton::clicked, this, [this] { bnSaveToFileClick(); });
    connect(bnLoad, &QPushButton::clicked, this, [this] { bnLoadClick(); });
    connect(bnStartAtSel, &QPushButton::clicked, this, [this] { bnStartAtSelClick(); });
    // A double click makes the row current and selected first, so the handler shared with the
    // button finds it as the starting county.
    connect(lvRoute, &QTreeWidget::itemDoubleClicked, this, [this] { bnStartAtSelClick(); });
    connect(bnPreparePolySequence, &QPushButton::clicked, this, [this] { bnPreparePolySequenceClick(); });
    connect(bnExportAsKML, &QPushButton::clicked, this, [this] { bnExportAsKMLClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
}

std::string TfmPlanRoute::RouteRestartFile() const
{
    return IncludeTrailingPathDelimiter(NormalizePath(MapsDirectory)) + kRouteRestartFileName;
}

// Reads the county column from top to bottom, which is route order. Because it reads the view and
// not PlannedRoute, it also returns a start county that has been picked but not yet stored in the
// plan.
std::vector<std::string> TfmPlanRoute::RouteViewNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < lvRoute->topLevelItemCount(); ++i) names.push_back(S(lvRoute->topLevelItem(i)->text(0)));
    return names;
}

// Pairs column 0 with column 1 for each row, again from the view. The polygon sequence and the KML
// export work from these pairs, so they use the abbreviations exactly as shown.
std::vector<TRouteRow> TfmPlanRoute::RouteViewRows() const
{
    std::vector<TRouteRow> rows;
    for (int i = 0; i < lvRoute->topLevelItemCount(); ++i)
        rows.push_back({S(lvRoute->topLevelItem(i)->text(0)), S(lvRoute->topLevelItem(i)->text(1))});
    return rows;
}

std::vector<std::string> TfmPlanRoute::Candidates(const std::string& county) const
{
    // "ALL" becomes the constant kAllTiers and the other entries become their number, so "3" gives
    // 3. The check box state is passed along with the tier count, and the plan decides how the two
    // combine.
    const std::string tiers = S(cbTiers->currentText());
    const int count = SameText(tiers, "ALL") ? kAllTiers : std::atoi(tiers.c_str());
    return plan_.ListCandidateCounties(NoWhiteSpace(county), ckbAllowNonAdjacencies->isChecked(), count);
}

// Rebuilds the candidate list for the county at the end of the route. Both fields are cleared
// first, so a county without candidates leaves them empty, and bbAddClick takes that as nothing to
// add. Otherwise the first candidate is preselected with its abbreviation in upper case.
void TfmPlanRoute::FillNextCounties(const std::string& county)
{
    cbNextCty->clear();
    ebNextAbbrev->clear();
    for (const auto& name : Candidates(county)) cbNextCty->addItem(Q(name));
    if (cbNextCty->count() == 0) return;
    cbNextCty->setCurrentIndex(0);
    ebNextAbbrev->setText(Q(UpperCase(plan_.AbbreviationOf(S(cbNextCty->currentText())))));
}

void TfmPlanRoute::SelectStartCounty(const std::string& name)
{
    // findText compares the whole text and respects case, so the name must have the table's
    // spelling. An empty or unknown name gives -1 and falls back to the first entry, which is how
    // the clearing handlers reset the picker.
    const int at = cbStartCty->findText(Q(name));
    cbStartCty->setCurrentIndex(at >= 0 ? at : 0);
    ebAbbrev->setText(Q(plan_.AbbreviationOf(S(cbStartCty->currentText()))));
}

void TfmPlanRoute::AddRow(const std::string& name, const std::string& abbreviation)
{
    // The item appends itself to the tree given as its parent, and the tree owns it from then on.
    // No pointer needs to be kept.
    new QTreeWidgetItem(lvRoute, {Q(name), Q(abbreviation)});
}

// Saves PlannedRoute, not the rows, and reports a failure to the user itself. Preparing the
// polygon sequence stops on false, while starting and closing go on regardless.
bool TfmPlanRoute::WriteRestartFile()
{
    if (WriteRouteFile(RouteRestartFile(), PlannedRoute)) return true;
    ShowMessage("Cannot write " + RouteRestartFile());
    return false;
}

// The last row decides the candidates, so callers must bring the rows up to date first. With no
// rows the candidate list stays as it was, and a caller that empties the route has to clear or
// refill it.
void TfmPlanRoute::RefreshNextCounties()
{
    if (lvRoute->topLevelItemCount() == 0) return;
    FillNextCounties(S(lvRoute->topLevelItem(lvRoute->topLevelItemCount() - 1)->text(0)));
}

// Counts from the rows, so a lone picked start county is included although PlannedRoute does not
// hold it yet. Call it after the rows have changed.
void TfmPlanRoute::UpdateRouteCounts()
{
    const auto rows = RouteViewNames();
    ebNumCty->setText(QString::number(CountUniqueCounties(rows)));
    ebCtyChanges->setText(QString::number(CountCountyChanges(rows)));
}

// Rebuilds the rows from PlannedRoute and locks the start picker, since a stored route already
// fixes its first county. An empty plan returns at once and leaves the present rows alone.
void TfmPlanRoute::ShowPlannedRoute()
{
    if (PlannedRoute.empty()) return;
    lvRoute->clear();
    for (const auto& name : PlannedRoute) AddRow(name, plan_.AbbreviationOf(name));
    const int at = cbStartCty->findText(Q(PlannedRoute.front()));
    if (at < 0) return;
    cbStartCty->setCurrentIndex(at);
    ebAbbrev->setText(Q(plan_.AbbreviationOf(PlannedRoute.front())));
    cbStartCty->setEnabled(false);
    ebAbbrev->setEnabled(false);
    RefreshNextCounties();
    UpdateRouteCounts();
}

bool TfmPlanRoute::LoadMapPicture()
{
    // A map file named by the definition is read only inside the installation.
    QImage picture;
    // The path check comes first, so a path it rejects is never opened. The leading :: is needed
    // because the ProgramFolder member hides the function of that name. On failure the previous
    // picture stays on display.
    if (ConfinePath(::ProgramFolder(), MapPath).empty() || !LoadPicture(MapPath, picture)) return false;
    imMap->setPixmap(QPixmap::fromImage(picture));
    // The scroll area does not size its widget, so the label takes the picture's size here.
    // Without this it would keep its old size and cut the new map off.
    imMap->resize(picture.size());
    return true;
}

// Rebuilds the maps, the plan, the start county, the candidates and the rows from the public
// fields and the restart file. ShowRoutePlanner sets those fields before showing the form. The
// plan has to be settled before the widgets, because the first and last counties decide what they
// show.
void TfmPlanRoute::FormActivate()
{
    lvRoute->clear();
    MapNames.clear();
    MapFiles.clear();
    cbMaps->clear();
    for (const auto& line : MapDataLines) {
        const auto tokens = cfw::SplitTokens(line, ",");
        // A line that does not give both a name and a file is skipped whole. MapNames, MapFiles
        // and the combo box thus stay parallel, and cbMapsChange can use the combo index directly
        // on MapFiles.
        if (tokens.size() < 2) continue;
        MapNames.push_back(tokens[0]);
        MapFiles.push_back(tokens[1]);
        cbMaps->addItem(Q(tokens[0]));
    }
    cbMaps->setCurrentIndex(-1);
    if (!MapFiles.empty()) {
        cbMaps->setCurrentIndex(0);
        MapPath = IncludeTrailingPathDelimiter(NormalizePath(MapsDirectory)) + TrimRight(MapFiles.front());
        if (!LoadMapPicture()) WriteDiagnostic("DEBUG:Cannot access map file " + MapPath);
    }
    // The restart file carries the plan from the last use; the module's own route writes it in its
    // upper-case form, so each name goes back to the table's spelling.
    std::vector<std::string> saved;
    // A readable restart file replaces the route handed in by the caller, even when it holds only
    // blank lines. If it cannot be read, the caller's route stays.
    if (ReadFileLines(RouteRestartFile(), saved)) {
        PlannedRoute.clear();
        for (const auto& line : saved) {
            if (Trim(line).empty()) continue;
            const std::string name = plan_.TableNameOf(Trim(line));
            // A name the table does not know is kept as written, without its outer blanks, so no
            // county silently drops out of the saved route.
            PlannedRoute.push_back(name.empty() ? Trim(line) : name);
        }
        ShowPlannedRoute();
    }
    SelectStartCounty(PlannedRoute.empty() ? std::string() : PlannedRoute.front());
    // With no plan the first county is offered, or no selection at all if the table is empty.
    if (PlannedRoute.empty()) cbStartCty->setCurrentIndex(cbStartCty->count() > 0 ? 0 : -1);
    ebAbbrev->setText(Q(plan_.AbbreviationOf(NoWhiteSpace(S(cbStartCty->currentText())))));
    // Setting the index here does not fire activated, so the candidates are filled explicitly
    // below. The tier must be set before that call, because Candidates reads it from the combo
    // box.
    cbTiers->setCurrentIndex(cbTiers->findText("1"));
    FillNextCounties(PlannedRoute.empty() ? S(cbStartCty->currentText()) : PlannedRoute.back());
    // ShowPlannedRoute may already have added these rows, so the list is cleared before they are
    // built again. This is also the step that shows a route handed in without a restart file.
    lvRoute->clear();
    for (const auto& name : PlannedRoute) AddRow(name, plan_.AbbreviationOf(name));
    // The start county can be changed only while no route is stored, the same rule
    // cbStartCtyChange checks.
    cbStartCty->setEnabled(PlannedRoute.empty());
    ebAbbrev->setEnabled(PlannedRoute.empty());
    UpdateRouteCounts();
    StartRequested = false;
}

void TfmPlanRoute::cbMapsChange()
{
    if (MapFiles.empty()) {
        ShowMessage("Map not available for this contest");
        return;
    }
    int index = cbMaps->currentIndex();
    // An index outside the file list falls back to the first map, and the combo box is moved with
    // it so that the name shown matches the picture.
    if (index < 0 || index >= static_cast<int>(MapFiles.size())) {
        index = 0;
        cbMaps->setCurrentIndex(0);
    }
    MapPath = IncludeTrailingPathDelimiter(NormalizePath(MapsDirectory)) + TrimRight(MapFiles[static_cast<size_t>(index)]);
    if (!LoadMapPicture()) WriteDiagnostic("DEBUG:Unable to access map file");
}

// Shows the picked county as a single row but does not store it. PlannedRoute stays empty until a
// second county is added or the route is started, so the user can still change the choice, each
// pick replacing the row of the one before.
void TfmPlanRoute::cbStartCtyChange()
{
    if (!PlannedRoute.empty()) return;
    const std::string county = S(cbStartCty->currentText());
    ebAbbrev->setText(Q(UpperCase(plan_.AbbreviationOf(county))));
    FillNextCounties(county);
    lvRoute->clear();
    AddRow(county, S(ebAbbrev->text()));
    UpdateRouteCounts();
}

void TfmPlanRoute::cbNextCtyChange()
{
    ebNextAbbrev->setText(Q(UpperCase(plan_.AbbreviationOf(NoWhiteSpace(S(cbNextCty->currentText()))))));
}

void TfmPlanRoute::bbAddClick()
{
    // With no candidate there is no county to add: the route stays as it is.
    const std::string next = S(cbNextCty->currentText());
    if (cbNextCty->count() == 0 || next.empty()) return;
    // From the first added county on, the start is fixed. Deleting all entries, or deleting the
    // last remaining one, unlocks it again.
    cbStartCty->setEnabled(false);
    ebAbbrev->setEnabled(false);
    // The first addition also stores the start county. With Adams picked and Brown chosen next,
    // the empty plan becomes Adams and then Adams, Brown; later additions append one name each.
    // The list is cleared because the start county may already be shown as a row.
    if (PlannedRoute.empty()) {
        PlannedRoute.push_back(S(cbStartCty->currentText()));
        lvRoute->clear();
        AddRow(PlannedRoute.front(), S(ebAbbrev->text()));
    }
    PlannedRoute.push_back(next);
    AddRow(next, S(ebNextAbbrev->text()));
    // The new last county decides the next candidates. This call empties the combo box, which is
    // why its text was copied into next beforehand.
    FillNextCounties(next);
    UpdateRouteCounts();
}

void TfmPlanRoute::bnClearLastClick()
{
    if (lvRoute->topLevelItemCount() == 0) return;
    // Deleting a tree item also takes it out of the tree, so the count checked below is already
    // one lower.
    delete lvRoute->topLevelItem(lvRoute->topLevelItemCount() - 1);
    // The plan may be empty while one row is shown, when the start county was only picked. Popping
    // without this check would be undefined.
    if (!PlannedRoute.empty()) PlannedRoute.pop_back();
    if (lvRoute->topLevelItemCount() > 0) {
        RefreshNextCounties();
    } else {
        // With the last row gone the dialog goes back to its state before a start county was
        // picked: no candidates, first entry selected, picker unlocked.
        cbNextCty->clear();
        ebNextAbbrev->clear();
        SelectStartCounty(std::string());
        cbStartCty->setEnabled(true);
        ebAbbrev->setEnabled(true);
        PlannedRoute.clear();
    }
    UpdateRouteCounts();
}

void TfmPlanRoute::bnRestartClick()
{
    if (PlannedRoute.empty()) return;
    // The name is copied because assigning the one-county list below replaces the vector it comes
    // from.
    const std::string first = PlannedRoute.front();
    SelectStartCounty(first);
    // SelectStartCounty falls back to the first table entry for a name it cannot find. Looking the
    // abbreviation up again from the route's own county keeps the rebuilt row consistent.
    ebAbbrev->setText(Q(plan_.AbbreviationOf(NoWhiteSpace(first))));
    PlannedRoute = {first};
    lvRoute->clear();
    AddRow(first, S(ebAbbrev->text()));
    cbNextCty->clear();
    ebNextAbbrev->clear();
    RefreshNextCounties();
    UpdateRouteCounts();
}

// Keeps the route up to and including the selected row and drops what follows, so planning can go
// on from there.
void TfmPlanRoute::bnSelRestartClick()
{
    if (lvRoute->topLevelItemCount() == 0) {
        ShowMessage("There are no items to select");
        return;
    }
    QTreeWidgetItem* selected = lvRoute->currentItem();
    // Qt can hold a current item that is not selected, so both are tested before any rows are
    // deleted.
    if (!selected || !selected->isSelected()) {
        ShowMessage("Please select a county");
        return;
    }
    const int keep = lvRoute->indexOfTopLevelItem(selected);
    // Deleting from the bottom up keeps the lower indexes valid. With five rows and row 2
    // selected, rows 4 and 3 go and rows 0 to 2 stay.
    for (int i = lvRoute->topLevelItemCount() - 1; i > keep; --i) delete lvRoute->topLevelItem(i);
    // The plan is taken from the remaining rows, which also stores a start county that so far was
    // only picked.
    PlannedRoute = RouteViewNames();
    RefreshNextCounties();
    UpdateRouteCounts();
}

void TfmPlanRoute::bnClearClick()
{
    // The live route changes only when a route is started; the module's crossings stay as they are.
    PlannedRoute.clear();
    lvRoute->clear();
    SelectStartCounty(std::string());
    cbStartCty->setEnabled(true);
    ebAbbrev->setEnabled(true);
    // The picker now stands on the first county, so candidates are offered for it, but no row is
    // shown until the user picks or adds one.
    FillNextCounties(NoWhiteSpace(S(cbStartCty->currentText())));
    UpdateRouteCounts();
}

void TfmPlanRoute::bnSaveToFileClick()
{
    if (PlannedRoute.empty()) {
        ShowMessage("Route is empty -- nothing to save");
        return;
    }
    const std::string path = ChooseRouteFile ? ChooseRouteFile(true, "Saving Route to a File") : std::string();
    // An empty path means the user cancelled, which is not reported. Only a failed write brings up
    // a message.
    if (!path.empty() && !WriteRouteFile(path, PlannedRoute)) ShowMessage("Cannot write " + path);
    raise();
    activateWindow();
}

void TfmPlanRoute::bnLoadClick()
{
    const std::string path = ChooseRouteFile ? ChooseRouteFile(false, "Load County Route from File") : std::string();
    if (path.empty()) return;
    std::vector<std::string> names;
    if (!ReadRouteFile(path, names)) {
        ShowMessage("Cannot read " + path);
        return;
    }
    std::string problem;
    // The whole list is checked before a name reaches PlannedRoute, so a rejected file leaves the
    // plan and the rows unchanged. The check box decides whether neighbours in the file may be
    // non-adjacent. A specific problem, if given, is shown before the general message.
    if (!plan_.ValidateRouteNames(names, ckbAllowNonAdjacencies->isChecked(), problem)) {
        if (!problem.empty()) ShowMessage(problem);
        ShowMessage("Route is invalid for this party -- not loaded");
        return;
    }
    for (const auto& name : names) PlannedRoute.push_back(plan_.TableNameOf(name));
    ShowPlannedRoute();
    raise();
    activateWindow();
}

// Makes the selected row the starting county of the live route. Answering no to the warning still
// saves the plan to the restart file and closes with mrCancel, while StartRequested stays false
// and the module's route is untouched. A missing selection only shows a message and keeps the
// dialog open.
void TfmPlanRoute::bnStartAtSelClick()
{
    if (MessageDlg("This route contains no lat/long information and will overwrite any existing route that does. "
                   "Continue?",
                   "Warning", mbYesNo, mrNo, mtWarning) != mrYes) {
        WriteRestartFile();
        CloseWithResult(mrCancel);
        return;
    }
    QTreeWidgetItem* selected = lvRoute->currentItem();
    if (!selected || !selected->isSelected()) {
        ShowMessage("No starting county is selected");
        return;
    }
    // A route of only the picked first county is that county.
    if (PlannedRoute.empty()) PlannedRoute = RouteViewNames();
    // ShowRoutePlanner tests this flag, not the modal result, since the Close button answers mrOk
    // as well.
    StartRequested = true;
    StartIndex = lvRoute->indexOfTopLevelItem(selected);
    // The next county is the following row, limited to the last one. With four rows, starting at
    // row 1 gives 2, and starting at row 3 gives 3 again.
    NextIndex = std::min(StartIndex + 1, lvRoute->topLevelItemCount() - 1);
    WriteRestartFile();
    ApplyPlannedRoute(*this);
    CloseWithResult(mrOk);
}

void TfmPlanRoute::bnPreparePolySequenceClick()
{
    // The plan is saved first, and no polygons are written when that fails, because
    // WriteRestartFile has already told the user.
    if (!WriteRestartFile()) return;
    std::vector<std::string> abbreviations;
    for (const auto& row : RouteViewRows()) abbreviations.push_back(row.abbreviation);
    const TPolygonSequence sequence = WritePolygonSequence(
        IncludeTrailingPathDelimiter(NormalizePath(MapsDirectory)) + "RoutePolygons", "RoutePoly_", PolygonDirectory,
        abbreviations);
    if (!sequence.FolderReady) {
        MessageDlg("Cannot create Route Polygon directory.", "Error", mbOK, mrOk, mtError);
        return;
    }
    // Counties without a polygon do not stop the sequence: they are listed first, then the note
    // shows the folder and the files that were written.
    if (!sequence.Missing.empty()) ShowMessage(MissingPolygonsMessage(sequence.Missing));
    ShowPolygonSequenceSaved(sequence.Folder, sequence.Files);
}

void TfmPlanRoute::bnExportAsKMLClick()
{
    TRouteKmlSetup setup;
    for (const auto& row : RouteViewRows()) setup.routeCounties.push_back(row.county);
    setup.countyNames = plan_.Names();
    setup.mapsDirectory = MapsDirectory;
    setup.helpFile = RouteHelpFile;
    setup.programFolder = ProgramFolder;
    setup.contestName = ContestName;
    // The two callbacks let the export minimise this dialog and bring it back, without the export
    // code having to know the dialog's type.
    ExportRouteAsKml(RouteViewRows(), setup, PolygonDirectory, [this] { showMinimized(); }, [this] { showNormal(); });
}

void TfmPlanRoute::bnCloseClick()
{
    // An empty plan is not written, so closing without a route keeps the restart file of an
    // earlier session.
    if (!PlannedRoute.empty()) WriteRestartFile();
    CloseWithResult(mrOk);
}

void ApplyPlannedRoute(TfmPlanRoute& dialog)
{
    // The targets are optional pointers set by ShowRoutePlanner. A dialog opened without them can
    // still plan and save, and a start changes no live route.
    if (!dialog.ModuleRoute || !dialog.ModuleCrossings) return;
    ApplyPlannedRoute(dialog.PlannedRoute, dialog.Plan(), *dialog.ModuleRoute, *dialog.ModuleCrossings);
}

// ---- the command

namespace {

// Stops at the first county without an outline file. For "Adams=ADAM" the text after the sign
// gives ADAM_Poly.txt, looked up without regard to case. The name is joined directly to
// polygonDirectory, which must therefore end with a separator. Lines without an equals sign are
// skipped.
bool AnyPolygonFileMissing(const std::vector<std::string>& countyNames, const std::string& polygonDirectory)
{
    for (const auto& line : countyNames) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (FindFileCaseInsensitive(polygonDirectory + line.substr(eq + 1) + "_Poly.txt").empty()) return true;
    }
    return false;
}

}  // namespace

// Runs the dialog and, after a confirmed start, moves the station. If forms are not available or
// no start was requested, position is left as the caller passed it.
void ShowRoutePlanner(int mode, TRoutePosition& position)
{
    if (!FormsAvailable()) return;
    const TContestDefinition& def = State().Def;
    TRouteState& route = Route();
    const auto counties = CountyAbbrevList();
    TfmPlanRoute form(counties, ContestAdjacency());
    form.setWindowTitle(QString::fromStdString("Route planning for " + def.ContestName));
    form.MapsDirectory = IncludeTrailingPathDelimiter(NormalizePath(def.MapsFolder));
    form.ContestName = cfw::Bounded(def.ContestName, 49);
    form.ProgramFolder = ProgramFolder();
    form.bnExportAsKML->setVisible(mode == 0);
    form.bnStartAtSel->setVisible(mode == 2);
    form.bnPreparePolySequence->setVisible(mode == 2);
    form.MapLegendFile = cfw::ReadMapLegendFile(form.MapsDirectory);
    for (int i = 0; i < def.MapDataFiles.Count(); ++i) form.MapDataLines.push_back(def.MapDataFiles[i]);
    // The dialog edits a copy of the live route. The two pointers below are what ApplyPlannedRoute
    // writes through when a start is confirmed, so closing without a start leaves the module's
    // counties and crossings alone.
    form.PlannedRoute = route.Counties;
    form.ModuleRoute = &route.Counties;
    form.ModuleCrossings = &route.Crossings;
    form.RouteHelpFile = NormalizePath(def.DocumentsFolder + "/QSOPartyRouteDefinition.pdf");
    form.PolygonDirectory = State().Geography.PolygonDirectory;
    // Some contest kinds do without the outline check, and for them both polygon commands stay
    // enabled. Otherwise one missing file disables both.
    const bool skipCheck = State().Kind.RouteWithoutPolygonCheck;
    const bool missing = !skipCheck && AnyPolygonFileMissing(counties, form.PolygonDirectory);
    form.bnPreparePolySequence->setEnabled(!missing);
    form.bnExportAsKML->setEnabled(!missing);
    form.CenterOnMainWindow();
    form.ShowModal();
    if (!form.StartRequested) return;
    // The counties were already replaced while the dialog was open. The indexes are stored after
    // RouteReplaced and before StartRoute, which takes no arguments and so has to find them in the
    // shared route state.
    RouteReplaced();
    route.CurrentIndex = form.StartIndex;
    route.NextIndex = form.NextIndex;
    position = StartRoute();
}

namespace {
// The initialiser runs while the program starts up, which registers the command under its menu
// name without an explicit call. The bool exists only to give the lambda something to initialise.
const bool registered = [] {
    SetMenuService("ShowRoutePlanner", [](TMenuCall& call) {
        TRoutePosition position;
        ShowRoutePlanner(2, position);
        // The caller's buffers and code are written only when there is an answer, that is, text in
        // the first buffer or a code other than 0. Otherwise they keep their values.
        if (!position.Buffers[0].empty() || position.Code != 0) {
            char* buffers[] = {call.b1, call.b2, call.b3, call.b4, call.b5};
            for (int i = 0; i < 5; ++i)
                if (buffers[i]) cfw::SafeStrCopy(buffers[i], position.Buffers[i], 11);
            if (call.code) *call.code = position.Code;
        }
    });
    return true;
}();
}  // namespace

}  // namespace vindle

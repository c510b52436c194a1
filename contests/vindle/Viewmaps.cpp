// The route county map view (see Viewmaps.h) and its command.
#include "contests/vindle/Viewmaps.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/RouteState.h"
#include "contests/vindle/VindleState.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Picture.h"

namespace vindle {

// Lets the user look up the map picture of a route county in a modal form and hand one on for
// docking. ViewMaps fills the form from the route state and runs it; the two county buttons and
// the county list lead to ShowCountyMap, which keeps the displayed county in ShownIndex. Once the
// form has closed, ViewMaps turns DockRequested and ShownIndex into DockMapFile and
// DockMapRequested of the route. The county map table is a single static vector, handed out by
// reference, so a change through one caller is seen by the others.
std::vector<std::string>& CountyMapTable()
{
    static std::vector<std::string> table;
    return table;
}

namespace {

// The route keeps names without blanks; a table line may spell them with theirs.
std::string Compact(const std::string& name)
{
    std::string kept;
    for (char c : name)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') kept += c;
    return kept;
}

}  // namespace

// The first matching line wins, so a later duplicate for the same county has no effect. A line
// without "=" is skipped, and a line with nothing after "=" gives "" just like a missing one.
std::string MapFileOfCounty(const std::vector<std::string>& countyMapFiles, const std::string& county)
{
    for (const auto& line : countyMapFiles) {
        // Only the first "=" splits the line, so a path may contain more of them. "St. Clair =
        // maps/a=b.png" matches the county "St.Clair" and gives "maps/a=b.png".
        const auto eq = line.find('=');
        if (eq != std::string::npos && SameText(Compact(line.substr(0, eq)), Compact(county)))
            return Trim(line.substr(eq + 1));
    }
    return "";
}

// Both vectors are kept as references, not copies, so they must outlive the form.
TfmViewMaps::TfmViewMaps(const std::vector<std::string>& countyMapFiles, const std::vector<std::string>& routeCounties,
                         QWidget* parent)
    : TForm(parent), CountyMapFiles(countyMapFiles), RouteCounties(routeCounties)
{
    setWindowTitle("QP Maps");
    auto* selection = new QGroupBox("Map Selection", this);
    bnCurrentCty = new QPushButton("Current County", selection);
    bnNextCty = new QPushButton("Next County", selection);
    lbOtherCty = new QListWidget(selection);
    auto* pickers = new QVBoxLayout(selection);
    pickers->addWidget(bnCurrentCty);
    pickers->addWidget(bnNextCty);
    pickers->addWidget(new QLabel("Others", selection));
    pickers->addWidget(lbOtherCty, 1);
    sbCtyMap = new QScrollArea(this);
    imCtyMap = new QLabel(sbCtyMap);
    sbCtyMap->setWidget(imCtyMap);
    // The label keeps its own size instead of being stretched to the view, which is what lets a
    // large picture scroll.
    sbCtyMap->setWidgetResizable(false);
    bnDockIt = new QPushButton("Dock It", this);
    bnDockIt->setToolTip("Place map on main display");
    bnClose = new QPushButton("Close", this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(selection, 1);
    buttons->addWidget(bnDockIt);
    buttons->addWidget(bnClose);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(sbCtyMap, 1);
    resize(860, 600);
    connect(bnCurrentCty, &QPushButton::clicked, this, [this] { bnCurrentCtyClick(); });
    connect(bnNextCty, &QPushButton::clicked, this, [this] { bnNextCtyClick(); });
    connect(lbOtherCty, &QListWidget::itemDoubleClicked, this, [this] { lbOtherCtyDblClick(); });
    connect(bnDockIt, &QPushButton::clicked, this, [this] { bnDockItClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

// Each activation starts with no county shown and no dock request; "Dock It" stays disabled until
// a picture has loaded.
void TfmViewMaps::FormActivate()
{
    DockRequested = false;
    ShownIndex = -1;
    bnDockIt->setEnabled(false);
    imCtyMap->adjustSize();
}

// The index is a position in RouteCounties; one outside the list is ignored without a message. The
// picker only selects the wording when a picture fails to load.
void TfmViewMaps::ShowCountyMap(int index, TPicker picker)
{
    if (index < 0 || index >= static_cast<int>(RouteCounties.size())) return;
    const std::string& county = RouteCounties[static_cast<size_t>(index)];
    setWindowTitle("QP Maps");
    const std::string path = MapFileOfCounty(CountyMapFiles, county);
    // With no file assigned, an earlier picture and its ShownIndex stay as they are; the disabled
    // button is what keeps that earlier map from being docked now.
    if (path.empty()) {
        bnDockIt->setEnabled(false);
        ShowMessage("No map file has been assigned to " + county);
        return;
    }
    QImage picture;
    if (!LoadPicture(path, picture)) {
        sbCtyMap->hide();
        bnDockIt->setEnabled(false);
        ShownIndex = -1;
        ShowMessage(picker == TPicker::Other ? "Map not yet available for this county"
                                             : "Map not available for " + county + " county.");
        return;
    }
    ShownIndex = index;
    bnDockIt->setEnabled(true);
    setWindowTitle(QString::fromStdString("QP Map for " + county + " county"));
    imCtyMap->setPixmap(QPixmap::fromImage(picture));
    // The scroll area does not resize its widget, so the label has to be given the picture's size
    // here.
    imCtyMap->resize(picture.size());
    sbCtyMap->show();
}

void TfmViewMaps::ShowRouteIndexMap(int index, const std::string& undefined, TPicker picker)
{
    if (index < 0) {
        setWindowTitle("QP Maps");
        bnDockIt->setEnabled(false);
        ShowMessage(undefined);
        return;
    }
    ShowCountyMap(index, picker);
}

void TfmViewMaps::bnCurrentCtyClick()
{
    ShowRouteIndexMap(CurrentIndex, "No current county is defined -- Start the Route", TPicker::Current);
}

void TfmViewMaps::bnNextCtyClick()
{
    ShowRouteIndexMap(NextIndex, "No next county is defined -- Start the Route", TPicker::Next);
}

void TfmViewMaps::lbOtherCtyDblClick()
{
    // The row serves directly as a route index because ViewMaps adds the list items in the order
    // of the route's counties: row 0 is Counties[0].
    const int row = lbOtherCty->currentRow();
    if (row < 0) return;
    ShowCountyMap(row, TPicker::Other);
}

void TfmViewMaps::bnDockItClick()
{
    // Set before closing, since ViewMaps reads it after ShowModal returns.
    DockRequested = true;
    CloseWithResult(mrOk);
}

void ViewMaps()
{
    TRouteState& route = Route();
    if (route.Counties.empty()) {
        ShowMessage("You must first define/plan a route");
        return;
    }
    if (!FormsAvailable()) return;
    TfmViewMaps form(CountyMapTable(), route.Counties);
    form.CurrentIndex = route.CurrentIndex;
    form.NextIndex = route.NextIndex;
    for (const auto& county : route.Counties) form.lbOtherCty->addItem(QString::fromStdString(county));
    form.setWindowTitle(QString::fromStdString("Maps for the " + State().Def.ContestShortName));
    form.CenterOnMainWindow();
    form.ShowModal();
    // Closing the form without "Dock It" leaves the route's dock fields untouched. With five
    // counties, a ShownIndex of 2 docks the map of Counties[2], while -1 or 5 would be refused.
    if (form.DockRequested && form.ShownIndex >= 0 && form.ShownIndex < static_cast<int>(route.Counties.size())) {
        route.DockMapFile = MapFileOfCounty(CountyMapTable(), route.Counties[static_cast<size_t>(form.ShownIndex)])
                                .substr(0, kPathLength);
        route.DockMapRequested = true;
    }
}

namespace {
// The initializer runs during static initialization, so both commands are registered without an
// explicit call; the bool exists only to give the lambda something to initialize.
const bool registered = [] {
    SetMenuService("ViewMaps", [](TMenuCall&) { ViewMaps(); });
    // Every menu command takes back a dock request that the host has not fetched.
    SetMenuService("WithdrawDockMapRequest", [](TMenuCall&) {
        Route().DockMapRequested = false;
        Route().DockMapFile.clear();
    });
    return true;
}();
}  // namespace

}  // namespace vindle

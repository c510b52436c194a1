// The state selection dialog (see Stateselect.h).
#include "client/gps/Stateselect.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "client/contesthost/Newcontest.h"
#include "client/contesthost/Startcontest.h"
#include "client/core/Shelldialogs.h"
#include "client/gps/Routescan.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {

// Lets the operator tick states by hand or from a scanned route and hands the outcome back to the
// caller's request. SelectStatesWithDialog sets the file names, clears the stored ticks, loads the
// entries through AddState and then blocks in ShowModal. The ticks live in the check state of the
// list items, so hand ticking, the two tick buttons and the route scan work on the same data.
// Closing hides the dialog, which writes the ticks to StatesFile; Apply also leaves SelectedCount
// and Applied for the caller. The file names must be set before the entries are loaded or a scan
// is started.
constexpr int kLeftListLength = 26;

QPlainTextEdit* NewMemo(QWidget* parent, const char* name, const char* text)
{
    auto* memo = NewNamed<QPlainTextEdit>(parent, name);
    memo->setPlainText(text);
    memo->setReadOnly(true);
    SetLook(memo, "background-color: yellow;");
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // With both scroll bars off and the height fixed, the wrapped text has to fit into 60 pixels
    // at the dialog's width; keep that in mind when lengthening a note.
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFixedHeight(60);
    return memo;
}

void ForEachEntry(const QListWidget* list, const std::function<void(QListWidgetItem*)>& work)
{
    // The count is read again at each step, so the work may change an item but must not add or
    // remove entries.
    for (int i = 0; i < list->count(); ++i) work(list->item(i));
}

}  // namespace

TfmStateSelect::TfmStateSelect(QWidget* owner) : TForm(owner)
{
    setObjectName("fmStateSelect");
    setWindowTitle("State Selection");
    auto* column = new QVBoxLayout(this);
    moInstructions = NewMemo(this, "moInstructions",
                             "Check every state of your operating plan, or request an automatic selection from a scan "
                             "of a lat/lon file describing your planned route.");
    column->addWidget(moInstructions);

    auto* lists = new QHBoxLayout;
    cklStates = NewNamed<QListWidget>(this, "cklStates");
    cklStatesRight = NewNamed<QListWidget>(this, "cklStatesRight");
    lists->addWidget(cklStates);
    lists->addWidget(cklStatesRight);
    column->addLayout(lists);

    auto* ticks = new QHBoxLayout;
    bnCheckAll = NewNamed<QPushButton>(this, "bnCheckAll", "Check All");
    bnUnCheckAll = NewNamed<QPushButton>(this, "bnUnCheckAll", "Uncheck All");
    ticks->addWidget(bnCheckAll);
    ticks->addWidget(bnUnCheckAll);
    ticks->addStretch();
    column->addLayout(ticks);

    auto* scan = new QGridLayout;
    scan->addWidget(NewNamed<QLabel>(this, "lblFileToScan", "Lat/Lon File Describing Your Planned Route"), 0, 0, 1, 2);
    ebFileToScan = NewNamed<QLineEdit>(this, "ebFileToScan");
    bnBrowse = NewNamed<QPushButton>(this, "bnBrowse", "Browse");
    bnScan = NewNamed<QPushButton>(this, "bnScan", "Scan the Lat/Lon File");
    scan->addWidget(ebFileToScan, 1, 0);
    scan->addWidget(bnBrowse, 1, 1);
    scan->addWidget(bnScan, 2, 0, 1, 2);
    column->addLayout(scan);
    moNote = NewMemo(this, "moNote",
                     "Note: the scan uses a bounding box around each state and other approximations along the "
                     "boundary, so its results may include nearby states that the route passes close to but not "
                     "through.");
    column->addWidget(moNote);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(NewNamed<QLabel>(this, "lblCtyStateSeparator", "County-State Separator"));
    cbCtyStateSeparator = NewNamed<QComboBox>(this, "cbCtyStateSeparator");
    // The item texts double as the separator's name: SelectStatesWithDialog looks the request's
    // name up among them and returns the chosen text, so a changed wording no longer matches a
    // name stored earlier.
    cbCtyStateSeparator->addItems({"0 space", "1 space", "2 space", "3 space"});
    bottom->addWidget(cbCtyStateSeparator);
    bottom->addStretch();
    bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    bottom->addWidget(bnApply);
    bottom->addWidget(bnCancel);
    column->addLayout(bottom);
    resize(520, 640);

    connect(bnCheckAll, &QPushButton::clicked, this, [this] { bnCheckAllClick(); });
    connect(bnUnCheckAll, &QPushButton::clicked, this, [this] { bnUnCheckAllClick(); });
    connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnScan, &QPushButton::clicked, this, [this] { bnScanClick(); });
}

void TfmStateSelect::AddState(const std::string& entry, bool ticked)
{
    // The left list fills first. With 25 entries in it the next one still goes left as the 26th;
    // with 26 the test fails and the 27th goes right. The split thus depends on the order of the
    // calls.
    QListWidget* list = cklStates->count() < kLeftListLength ? cklStates : cklStatesRight;
    // Constructing the item with the list as its parent appends it and makes the list its owner,
    // so it is not deleted here.
    auto* item = new QListWidgetItem(ToQString(entry), list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TfmStateSelect::SetAll(bool ticked)
{
    for (QListWidget* list : {cklStates, cklStatesRight})
        ForEachEntry(list, [&](QListWidgetItem* item) { item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked); });
}

void TfmStateSelect::UncheckAll() { SetAll(false); }
void TfmStateSelect::bnCheckAllClick() { SetAll(true); }
void TfmStateSelect::bnUnCheckAllClick() { SetAll(false); }

int TfmStateSelect::CheckedCount() const
{
    int count = 0;
    for (const QListWidget* list : {cklStates, cklStatesRight})
        ForEachEntry(list, [&](QListWidgetItem* item) { count += item->checkState() == Qt::Checked ? 1 : 0; });
    return count;
}

void TfmStateSelect::SaveSelections()
{
    // Without a states file there is nowhere to write, so a dialog closed before StatesFile was
    // set leaves the disk alone.
    if (StatesFile.empty()) return;
    std::string text;
    for (const QListWidget* list : {cklStates, cklStatesRight})
        ForEachEntry(list, [&](QListWidgetItem* item) {
            // One line per entry, left list first, which keeps the order in which AddState
            // received them. An entry "Ohio" that is ticked becomes "Ohio,Y", an unticked one
            // "Ohio,N".
            text += FromQString(item->text()) + (item->checkState() == Qt::Checked ? ",Y\n" : ",N\n");
        });
    WriteFileAtomic(StatesFile, text);
}

void TfmStateSelect::ClearSavedSelections() { ClearStateTicks(StatesFile); }

void TfmStateSelect::FormClose() { SaveSelections(); }

void TfmStateSelect::hideEvent(QHideEvent* event)
{
    // A spontaneous hide comes from the window system, for instance when the window is minimized,
    // and is not a close. Hides made by the program do save, so Cancel writes the current ticks
    // too.
    if (!event->spontaneous()) FormClose();
    TForm::hideEvent(event);
}

void TfmStateSelect::bnApplyClick()
{
    // The count is stored before it is tested. A refused Apply leaves the dialog open with Applied
    // still false, and SelectStatesWithDialog then ignores the count.
    SelectedCount = CheckedCount();
    if (SelectedCount < 1) {
        MessageDlg("Please select at least one state to be included", "Input Required", mbOK, mrOk, mtWarning);
        return;
    }
    // Applied is what tells the caller that Apply went through; it is set before the close so that
    // it already holds when ShowModal returns.
    Applied = true;
    CloseWithResult(mrOk);
}

void TfmStateSelect::bnCancelClick() { CloseWithResult(mrCancel); }

void TfmStateSelect::bnBrowseClick()
{
    TFileDialogRequest request;
    request.Title = "Lat/Lon File Describing Your Planned Route";
    request.StartFolder = MapsDirectory;
    std::string path;
    // When the prompt is not answered with a file, the path typed earlier stays in the edit.
    if (PromptForFile(this, request, path)) ebFileToScan->setText(ToQString(path));
}

void TfmStateSelect::ScanRouteFile(std::vector<std::string>& results, const std::string& stateNameFile,
                                   const std::vector<std::string>& countyCodes)
{
    const std::string route = FromQString(ebFileToScan->text());
    std::vector<polygons::TLatLonPoint> points;
    // The tests run from left to right, so the file is parsed only after it was found to exist. On
    // failure the results are left as they came in.
    if (route.empty() || !FileExists(polygons::ExistingFile(route)) || !gps::ReadRouteKml(route, points)) {
        ShowMessage("ERROR:Can not access the LatLon file" + route);
        return;
    }
    gps::TRouteScan scan;
    scan.StateRangesFile = StateRangesFile;
    scan.StateNameFile = stateNameFile;
    scan.MapsDirectory = MapsDirectory;
    scan.PolygonDirectory = PolygonDirectory;
    scan.CountyCodes = countyCodes;
    for (std::string& name : gps::ScanRoutePoints(points, scan)) results.push_back(std::move(name));
    // std::unique removes equal neighbours only, so the sort has to come first. Both steps cover
    // the whole vector, including names the caller had put there before.
    std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) { return CompareTextAscii(a, b) < 0; });
    results.erase(std::unique(results.begin(), results.end()), results.end());
}

void TfmStateSelect::bnScanClick()
{
    if (StateRangesFile.empty() || !FileExists(polygons::ExistingFile(StateRangesFile))) {
        ShowMessage("ERROR:Cannot locate StateRangesFile=" + StateRangesFile);
        return;
    }
    // The scan replaces the earlier ticks instead of adding to them. They are cleared before the
    // route is read, so an unreadable route file leaves the lists unticked.
    UncheckAll();
    std::vector<std::string> results;
    ScanRouteFile(results, StateNameFile, CountyCodes);
    for (QListWidget* list : {cklStates, cklStatesRight})
        ForEachEntry(list, [&](QListWidgetItem* item) {
            const std::string entry = FromQString(item->text());
            for (const std::string& name : results)
                if (gps::StateEntryIsNamed(entry, name)) {
                    item->setCheckState(Qt::Checked);
                    // One matching name is enough to tick the entry, so the remaining names are
                    // not compared.
                    break;
                }
        });
}

int SelectStatesWithDialog(TStateSelectionRequest& request, QWidget* owner)
{
    TfmStateSelect dialog(owner);
    dialog.StatesFile = request.StatesFile;
    dialog.StateRangesFile = request.StateRangesFile;
    dialog.StateNameFile = request.StateAbbreviationFile;
    dialog.MapsDirectory = request.MapsFolder;
    dialog.PolygonDirectory = request.PolygonFolder;
    if (request.CountyHunterStates != nullptr)
        for (const std::string& code : *request.CountyHunterStates) dialog.CountyCodes.push_back(code);
    // This needs StatesFile, set above, and must come before the file is read, since the ticks
    // shown in the dialog are those ReadStateChoices finds there.
    dialog.ClearSavedSelections();
    std::vector<TStateChoice> left, right;
    ReadStateChoices(request.StatesFile, left, right);
    // The two sides are passed on in display order, and AddState divides them again by its own
    // count of 26.
    for (const auto* side : {&left, &right})
        for (const TStateChoice& choice : *side) dialog.AddState(choice.State, choice.Ticked);
    const int separator = dialog.cbCtyStateSeparator->findText(ToQString(request.SeparatorName));
    // A name that is not in the box gives -1, and the box then keeps its present choice.
    if (separator >= 0) dialog.cbCtyStateSeparator->setCurrentIndex(separator);
    dialog.ShowModal();
    // Without Apply the request keeps its separator name, and 0 tells the caller that nothing was
    // chosen.
    if (!dialog.Applied) return 0;
    if (dialog.cbCtyStateSeparator->currentIndex() >= 0)
        request.SeparatorName = FromQString(dialog.cbCtyStateSeparator->currentText());
    return dialog.SelectedCount;
}

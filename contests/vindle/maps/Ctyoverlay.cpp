// The county overlay dialogs and the county outline page addresses (see Ctyoverlay.h).
#include "contests/vindle/maps/Ctyoverlay.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "contestframework/FwText.h"
#include "contestframework/KmlPieces.h"
#include "contestframework/MultHelpers.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/maps/Mapforms.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

std::string Cut(std::string text, size_t length)
{
    if (text.size() > length) text.resize(length);
    return text;
}

// The state list's lines, sorted; none when the file cannot be read.
TStringList SortedStateLines(const std::string& path)
{
    TStringList lines;
    if (path.empty() || !lines.LoadFromFile(path)) lines.Clear();
    lines.Sort();
    return lines;
}

bool SplitStateLine(const std::string& line, std::string& fullName, std::string& abbreviation)
{
    const std::string trimmed = Trim(line);
    const size_t eq = trimmed.find('=');
    if (eq == std::string::npos) return false;
    fullName = trimmed.substr(0, eq);
    abbreviation = trimmed.substr(eq + 1);
    return true;
}

QPlainTextEdit* Instruction(QWidget* owner, const char* text)
{
    auto* memo = NewNamed<QPlainTextEdit>(owner, "moInstruct");
    memo->setPlainText(text);
    memo->setReadOnly(true);
    QFont bold = memo->font();
    bold.setBold(true);
    memo->setFont(bold);
    FillBackground(memo, Qt::yellow);
    memo->setFixedHeight(72);
    return memo;
}

// A save dialog starting in `folder` with `name` offered; the chosen path into `box`.
void BrowseSave(QWidget* owner, QLineEdit* box, const std::string& folder, const std::string& name, const char* filter,
                const char* extension)
{
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.StartFolder = folder;
    request.FileName = name;
    request.Filter = filter;
    request.DefaultExtension = extension;
    std::string path;
    if (PromptForFile(owner, request, path)) box->setText(Q(path));
}

constexpr const char* kKmlFilter = "KML files (*.kml)|*.kml|All files|*";
constexpr const char* kOutputHint = "KML location on this machine prior to uploading  to a web server";
}  // namespace

// ---- county outline page addresses

std::string StateOutlinePageAddress(std::string_view fullName)
{
    return Cut(cfw::MapAddresses().CountyOutlineSite + cfw::multhelp::RemoveWhitespace(fullName) + "StateOverlay.php",
               kOutlineAddressLength);
}

void CurrentStateOutlinePageAddress(std::string_view contestName, std::string& address, const std::string& stateListFile)
{
    const std::string& site = cfw::MapAddresses().CountyOutlineSite;
    address = Cut(site + "TovraCountyOverlays.php", kOutlineAddressLength);
    const std::string key(contestName.substr(0, std::min(contestName.find('-'), contestName.size())));
    const TStringList lines = SortedStateLines(stateListFile);
    for (int i = 0; i < lines.Count(); ++i) {
        std::string fullName, abbreviation;
        if (!SplitStateLine(lines[i], fullName, abbreviation) || !SameText(abbreviation, key)) continue;
        address = StateOutlinePageAddress(fullName);
        return;
    }
    if (SameText(key, "NEB"))
        address = Cut(site + "NebraskaStateOverlay.php", kOutlineAddressLength);
    else
        ShowMessage("Click on the desired state link on the following page");
}

void CurrentStateOutlinePageAddress(std::string_view contestName, std::string& address)
{
    CurrentStateOutlinePageAddress(contestName, address, State().Def.StateFullToAbbrevFile);
}

std::vector<std::string> OutlineStateChoices(const std::string& stateListFile)
{
    std::vector<std::string> names;
    const TStringList lines = SortedStateLines(stateListFile);
    for (int i = 0; i < lines.Count(); ++i) {
        std::string fullName, abbreviation;
        if (SplitStateLine(lines[i], fullName, abbreviation) && fullName.find("District") == std::string::npos)
            names.push_back(fullName);
    }
    return names;
}

bool ChooseStateOutlinePageAddress(std::string& address, const std::string& stateListFile)
{
    if (!FormsAvailable()) return false;
    TfmSelectState form;
    for (const std::string& name : OutlineStateChoices(stateListFile)) form.cbSelectState->addItem(Q(name));
    form.cbSelectState->setCurrentIndex(form.cbSelectState->count() > 0 ? 0 : -1);
    form.CenterOnMainWindow();
    form.ShowModal();
    if (!form.SelectRequested || form.cbSelectState->currentIndex() < 0) return false;
    address = StateOutlinePageAddress(S(form.cbSelectState->currentText()));
    return true;
}

bool ChooseStateOutlinePageAddress(std::string& address)
{
    return ChooseStateOutlinePageAddress(address, State().Def.StateFullToAbbrevFile);
}

std::string DefaultOverlayFileName(const std::string& mapsFolder, const std::string& stateName)
{
    return mapsFolder + "Overlay" + stateName + ".kml";
}

// ---- overlay files for a party's web site

TfmPrepareCtyOverlay::TfmPrepareCtyOverlay(QWidget* parent) : TForm(parent)
{
    setObjectName("fmPrepareCtyOverlay");
    setWindowTitle("Preparing County Overlay Files for: ");
    moInstruct = Instruction(this, "This form prepares the KML and Javascript files for publishing a county outline "
                                   "map of the current QSO party's state. For a regional QSO party choose the state "
                                   "from the list.");
    cbState = NewNamed<QComboBox>(this, "cbState");
    bnNotes = NewNamed<QPushButton>(this, "bnNotes", "Notes on Use");
    ebFile = NewNamed<QLineEdit>(this, "ebFile");
    ebFile->setToolTip(kOutputHint);
    bnBrowse = NewNamed<QPushButton>(this, "bnBrowse", "Browse");
    ebKmlUrl = NewNamed<QLineEdit>(this, "ebKmlUrl");
    ebKmlUrl->setToolTip("Web location where KML will reside");
    ebQsoPartyUrl = NewNamed<QLineEdit>(this, "ebQsoPartyUrl");
    ebQsoPartyUrl->setToolTip("Web location where QSO Party info is published");
    ebJava = NewNamed<QLineEdit>(this, "ebJava");
    ebJava->setToolTip("Javascript location on this machine prior to uploading to a website");
    bnBrowseJava = NewNamed<QPushButton>(this, "bnBrowseJava", "Browse");
    bnPrepareKML = NewNamed<QPushButton>(this, "bnPrepareKML", "Prepare Files");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("State for which overlay is desired", this), 0, 0);
    grid->addWidget(cbState, 0, 1);
    grid->addWidget(bnNotes, 0, 2);
    grid->addWidget(new QLabel("Output KML File Name", this), 1, 0);
    grid->addWidget(ebFile, 1, 1);
    grid->addWidget(bnBrowse, 1, 2);
    grid->addWidget(new QLabel("KML URL", this), 2, 0);
    grid->addWidget(ebKmlUrl, 2, 1);
    grid->addWidget(new QLabel("QSO Party URL", this), 3, 0);
    grid->addWidget(ebQsoPartyUrl, 3, 1);
    grid->addWidget(new QLabel("Output Javascript File", this), 4, 0);
    grid->addWidget(ebJava, 4, 1);
    grid->addWidget(bnBrowseJava, 4, 2);
    grid->setColumnMinimumWidth(1, 360);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnPrepareKML);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstruct);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cbState, &QComboBox::activated, this, [this] { cbStateChange(); });
    connect(bnNotes, &QPushButton::clicked, this, [this] { bnNotesClick(); });
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnBrowseJava, &QPushButton::clicked, this, [this] { bnBrowseJavaClick(); });
    connect(bnPrepareKML, &QPushButton::clicked, this, [this] { bnPrepareKMLClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

void TfmPrepareCtyOverlay::FormActivate()
{
    PrepareRequested = false;
    setWindowTitle(Q("Preparing County Overlay Files for: " + ContestShortName));
    cbState->setCurrentIndex(cbState->count() > 0 ? 0 : -1);
    ebFile->setText(Q(DefaultOverlayFileName(MapsFolder, S(cbState->currentText()))));
}

void TfmPrepareCtyOverlay::cbStateChange()
{
    ebFile->setText(Q(DefaultOverlayFileName(MapsFolder, S(cbState->currentText()))));
}

void TfmPrepareCtyOverlay::bnNotesClick()
{
    OpenDocument(NotesDocument);
}

void TfmPrepareCtyOverlay::bnBrowseClick()
{
    BrowseSave(this, ebFile, MapsFolder, S(ebFile->text()), kKmlFilter, "kml");
}

void TfmPrepareCtyOverlay::bnBrowseJavaClick()
{
    BrowseSave(this, ebJava, MapsFolder, S(ebJava->text()), "Javascript files (*.js)|*.js|All files|*", "js");
}

void TfmPrepareCtyOverlay::bnPrepareKMLClick()
{
    PrepareRequested = true;
    CloseWithResult(mrOk);
}

void TfmPrepareCtyOverlay::bnCancelClick() { CloseWithResult(mrCancel); }

// ---- overlay KML for route development

TfmGenGoogleMapKML::TfmGenGoogleMapKML(QWidget* parent) : TForm(parent)
{
    setObjectName("fmGenGoogleMapKML");
    setWindowTitle("Preparing County Overlay Files for: ");
    moInstruct = Instruction(this, "This form prepares a KML file to import into Google Maps, showing the county "
                                   "boundaries while you develop a route in the current QSO party's state. For a "
                                   "regional QSO party choose the state from the list.");
    cbState = NewNamed<QComboBox>(this, "cbState");
    gbCounties = NewNamed<QGroupBox>(this, "gbCounties", "  Include  ");
    rbAllCounties = NewNamed<QRadioButton>(gbCounties, "rbAllCounties", "All counties");
    rbList = NewNamed<QRadioButton>(gbCounties, "rbList", "Only the counties from the file below");
    auto* include = new QVBoxLayout(gbCounties);
    include->addWidget(rbAllCounties);
    include->addWidget(rbList);
    ebCountyFile = NewNamed<QLineEdit>(this, "ebCountyFile");
    ebCountyFile->setReadOnly(true);
    bnBrowseCounties = NewNamed<QPushButton>(this, "bnBrowseCounties", "Browse");
    ebFile = NewNamed<QLineEdit>(this, "ebFile");
    ebFile->setToolTip(kOutputHint);
    bnBrowse = NewNamed<QPushButton>(this, "bnBrowse", "Browse");
    bnPrepareKML = NewNamed<QPushButton>(this, "bnPrepareKML", "Prepare File");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("State for which overlay is desired", this), 0, 0);
    grid->addWidget(cbState, 0, 1);
    grid->addWidget(gbCounties, 1, 0, 1, 3);
    grid->addWidget(new QLabel("Counties to Include", this), 2, 0);
    grid->addWidget(ebCountyFile, 2, 1);
    grid->addWidget(bnBrowseCounties, 2, 2);
    grid->addWidget(new QLabel("Output KML File Name", this), 3, 0);
    grid->addWidget(ebFile, 3, 1);
    grid->addWidget(bnBrowse, 3, 2);
    grid->setColumnMinimumWidth(1, 360);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnPrepareKML);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstruct);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(bnBrowseCounties, &QPushButton::clicked, this, [this] { bnBrowseCountiesClick(); });
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnPrepareKML, &QPushButton::clicked, this, [this] { bnPrepareKMLClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

void TfmGenGoogleMapKML::FormActivate()
{
    PrepareRequested = false;
    setWindowTitle(Q("Preparing County Overlay Files for: " + ContestShortName));
    cbState->setCurrentIndex(cbState->count() > 0 ? 0 : -1);
    ebFile->setText(Q(DefaultOverlayFileName(MapsFolder, S(cbState->currentText()))));
    rbAllCounties->setChecked(true);
}

void TfmGenGoogleMapKML::bnBrowseCountiesClick()
{
    BrowseSave(this, ebCountyFile, MapsFolder, "", "Text files (*.txt)|*.txt|All files|*", "txt");
}

void TfmGenGoogleMapKML::bnBrowseClick()
{
    BrowseSave(this, ebFile, MapsFolder, S(ebFile->text()), kKmlFilter, "kml");
}

void TfmGenGoogleMapKML::bnPrepareKMLClick()
{
    PrepareRequested = true;
    CloseWithResult(mrOk);
}

void TfmGenGoogleMapKML::bnCancelClick() { CloseWithResult(mrCancel); }

// ---- state choice

TfmSelectState::TfmSelectState(QWidget* parent) : TForm(parent)
{
    setObjectName("fmSelectState");
    setWindowTitle("Selecting State");
    moInstruct = NewNamed<QPlainTextEdit>(this, "moInstruct");
    moInstruct->setPlainText("Select the state whose county outline is to be shown.");
    moInstruct->setReadOnly(true);
    FillBackground(moInstruct, Qt::yellow);
    moInstruct->setFixedHeight(40);
    cbSelectState = NewNamed<QComboBox>(this, "cbSelectState");
    cbSelectState->setMaxVisibleItems(24);
    bnSelect = NewNamed<QPushButton>(this, "bnSelect", "Select");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnSelect);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstruct);
    layout->addWidget(cbSelectState);
    layout->addLayout(buttons);
    connect(bnSelect, &QPushButton::clicked, this, [this] { bnSelectClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

void TfmSelectState::FormActivate()
{
    SelectRequested = false;
    // The list opens by itself once the window is up.
    QTimer::singleShot(0, this, [list = QPointer<QComboBox>(cbSelectState)] {
        if (list && list->isVisible()) list->showPopup();
    });
}

void TfmSelectState::bnSelectClick()
{
    SelectRequested = true;
    CloseWithResult(mrOk);
}

void TfmSelectState::bnCancelClick() { CloseWithResult(mrCancel); }

// ---- the commands' dialogs

std::optional<TCountyOverlayValues> AskCountyOverlayValues(const TCountyOverlaySetup& setup)
{
    if (!FormsAvailable()) return std::nullopt;
    TfmPrepareCtyOverlay form;
    form.ContestShortName = cfw::Bounded(setup.shortName, 49);
    form.MapsFolder = cfw::Bounded(setup.mapsFolder, 260);
    form.NotesDocument = cfw::Bounded(setup.notesDocument, 260);
    for (const std::string& name : setup.stateNames) form.cbState->addItem(Q(name));
    form.CenterOnMainWindow();
    form.ShowModal();
    if (!form.PrepareRequested) return std::nullopt;
    TCountyOverlayValues values;
    values.stateName = S(form.cbState->currentText());
    values.outputPath = S(form.ebFile->text());
    values.kmlAddress = S(form.ebKmlUrl->text());
    values.partyAddress = S(form.ebQsoPartyUrl->text());
    values.scriptPath = S(form.ebJava->text());
    return values;
}

std::optional<TCountyOverlayValues> AskMapServiceOverlayValues(const TCountyOverlaySetup& setup)
{
    if (!FormsAvailable()) return std::nullopt;
    TfmGenGoogleMapKML form;
    form.ContestShortName = cfw::Bounded(setup.shortName, 49);
    form.MapsFolder = cfw::Bounded(setup.mapsFolder, 260);
    for (const std::string& name : setup.stateNames) form.cbState->addItem(Q(name));
    form.CenterOnMainWindow();
    form.ShowModal();
    if (!form.PrepareRequested) return std::nullopt;
    TCountyOverlayValues values;
    values.stateName = S(form.cbState->currentText());
    values.outputPath = S(form.ebFile->text());
    values.onlyCountiesFromFile = form.rbList->isChecked();
    values.countyFile = S(form.ebCountyFile->text());
    return values;
}

namespace {
const bool installed = [] {
    MapDialogs().countyOverlay = AskCountyOverlayValues;
    MapDialogs().mapServiceOverlay = AskMapServiceOverlayValues;
    return true;
}();
}  // namespace

}  // namespace vindle

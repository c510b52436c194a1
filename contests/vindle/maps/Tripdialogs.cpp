// The planned trip's windows (see Tripdialogs.h).
#include "contests/vindle/maps/Tripdialogs.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "contests/vindle/DefinitionFile.h"
#include "contests/vindle/maps/Mapforms.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

constexpr int kRowHeight = 28;
// Used for the heading as well as for each row's county box, so that the two columns stay in line.
constexpr int kCountyWidth = 150;
constexpr const char* kAssociationFilter = "Text files (*.txt)|*.txt|All files|*";

// Each line ends with a line break, the last one included, and no lines give an empty file. The
// result is that of the write, so a caller that wants to report a failure has to look at it.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return WriteFileAtomic(path, text);
}
}  // namespace

// Changes only the rows whose county a line names; the others keep their map, and lines for
// counties not in the table are passed over. No row is added. When two lines name the same county,
// the later one wins.
void ApplyMapAssociationLines(std::vector<TMapAssociation>& rows, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        // Without "=" the position is npos and the whole line is taken as the county, with an
        // empty map: the line "Adams" clears that county's map. "Adams=C:/maps/a=b.png" splits
        // into "Adams" and "C:/maps/a=b.png".
        const std::string county = line.substr(0, eq);
        // Only the first "=" separates: a picture path may hold one.
        const std::string map = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        for (TMapAssociation& row : rows)
            if (SameText(row.first, county)) {
                row.second = map;
                // Stops at the first match, so if a county stands in the table twice only its
                // first row is changed.
                break;
            }
    }
}

// Writes the form that ApplyMapAssociationLines reads. Counties without a map are written too, as
// "Adams=", so loading the file later clears their map again.
std::vector<std::string> MapAssociationLines(const std::vector<TMapAssociation>& rows)
{
    std::vector<std::string> lines;
    for (const auto& [county, map] : rows) lines.push_back(county + "=" + map);
    return lines;
}

// ---- map associations

TfmAssociateMaps::TfmAssociateMaps(QWidget* parent) : TForm(parent)
{
    setObjectName("fmAssociateMaps");
    setWindowTitle("Associating Maps With Counties");
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    auto* header = new QHBoxLayout;
    const char* const headers[] = {"County", "Associated Map File"};
    for (const char* caption : headers) {
        auto* label = new QLabel(caption, this);
        FillBackground(label, Qt::yellow);
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        // Compares pointers, not text. That works because caption is copied from this same array,
        // so it equals headers[0] exactly for the first heading.
        if (caption == headers[0]) label->setFixedWidth(kCountyWidth);
        header->addWidget(label, caption == headers[0] ? 0 : 1);
    }
    header->setSpacing(4);
    sbAssociateMaps = std::make_unique<TRowScrollBox>(this, "sbAssociateMaps", kRowHeight);
    bnLoad = NewNamed<QPushButton>(this, "bnLoad", "Load From File");
    bnSave = NewNamed<QPushButton>(this, "bnSave", "Save To File");
    bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bnLoad);
    buttons->addWidget(bnSave);
    buttons->addStretch();
    buttons->addWidget(bnApply);
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(sbAssociateMaps->Box(), 1);
    layout->addLayout(buttons);
    resize(620, 420);
    connect(bnLoad, &QPushButton::clicked, this, [this] { bnLoadClick(); });
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
    connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
}

// The scroll box helper is a member and is destroyed before the base class destructor deletes the
// window's child widgets.
TfmAssociateMaps::~TfmAssociateMaps() = default;

// Adds one line of the table: both boxes are read-only, so the map changes through Browse or a
// loaded file. The controls carry the same object names in every row, and the accessors below
// depend on those names.
void TfmAssociateMaps::AddCountyRow(const std::string& county, const std::string& mapFile)
{
    // Read before AddRow, so it is the new row's own zero-based position: 0 for the first. The
    // Browse button's lambda keeps it by value, which holds because this class neither removes nor
    // reorders rows.
    const size_t index = sbAssociateMaps->Rows().size();
    QWidget* row = sbAssociateMaps->AddRow();
    row->setObjectName("pnGenAssocMap");
    row->setProperty("Tag", static_cast<int>(index));
    auto* countyEdit = NewNamed<QLineEdit>(row, "ebCounty");
    countyEdit->setReadOnly(true);
    countyEdit->setFixedWidth(kCountyWidth);
    countyEdit->setText(Q(county));
    auto* mapEdit = NewNamed<QLineEdit>(row, "ebMap");
    mapEdit->setReadOnly(true);
    mapEdit->setText(Q(mapFile));
    auto* browse = NewNamed<QPushButton>(row, "bnBrowse", "Browse");
    QHBoxLayout* line = TRowScrollBox::Layout(row);
    line->addWidget(countyEdit);
    line->addWidget(mapEdit, 1);
    line->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, [this, index] { bnBrowseClick(index); });
}

QLineEdit* TfmAssociateMaps::CountyEdit(size_t row) const
{
    // Searches only within the one row, as "ebCounty" occurs in each of them. A row number out of
    // range throws from at().
    return sbAssociateMaps->Rows().at(row)->findChild<QLineEdit*>("ebCounty");
}
QLineEdit* TfmAssociateMaps::MapEdit(size_t row) const
{
    return sbAssociateMaps->Rows().at(row)->findChild<QLineEdit*>("ebMap");
}
QPushButton* TfmAssociateMaps::BrowseButton(size_t row) const
{
    return sbAssociateMaps->Rows().at(row)->findChild<QPushButton*>("bnBrowse");
}

// The text boxes are the only store of the associations, so this reads them afresh at each call.
// The order is that of the rows, which ApplyLines relies on.
std::vector<TMapAssociation> TfmAssociateMaps::Associations() const
{
    std::vector<TMapAssociation> rows;
    for (size_t i = 0; i < sbAssociateMaps->Rows().size(); ++i)
        rows.emplace_back(S(CountyEdit(i)->text()), S(MapEdit(i)->text()));
    return rows;
}

std::string TfmAssociateMaps::WorkingFile() const
{
    return NormalizePath(MapsFolder + "/" + kWorkingMapAssociationFile);
}

// Takes a copy of the table, merges the lines into it and writes the maps back. Entry i of the
// copy belongs to row i, and rows that no line named get their own text again.
void TfmAssociateMaps::ApplyLines(const std::vector<std::string>& lines)
{
    std::vector<TMapAssociation> rows = Associations();
    ApplyMapAssociationLines(rows, lines);
    for (size_t i = 0; i < rows.size(); ++i) MapEdit(i)->setText(Q(rows[i].second));
}

// Merges the associations kept from the last use over those the caller supplied: for a county in
// both, the working file wins. The rows must have been added before the form is shown, because
// lines without a row are ignored.
void TfmAssociateMaps::FormShow()
{
    ApplyRequested = false;
    std::vector<std::string> lines;
    if (FileExists(WorkingFile()) && ReadFileLines(WorkingFile(), lines)) ApplyLines(lines);
}

void TfmAssociateMaps::bnBrowseClick(size_t row)
{
    TFileDialogRequest request;
    request.Title = "Defining a map file association for " + S(CountyEdit(row)->text());
    request.StartFolder = MapsFolder;
    request.Filter = "Pictures (*.jpg;*.jpeg;*.png;*.bmp;*.gif)|*.jpg;*.jpeg;*.png;*.bmp;*.gif|All files|*";
    std::string path;
    // A cancelled dialog keeps the earlier map. The choice stands only in the row until FormClose,
    // Save or Apply takes it further.
    if (PromptForFile(this, request, path)) MapEdit(row)->setText(Q(path));
}

// The loaded file is merged, not swapped in: counties it does not name keep their maps. On a
// cancel or an unreadable file the table stays as it was.
void TfmAssociateMaps::bnLoadClick()
{
    TFileDialogRequest request;
    request.Title = "Load Map Associations";
    request.StartFolder = MapsFolder;
    request.Filter = kAssociationFilter;
    std::string path;
    if (!PromptForFile(this, request, path)) return;
    std::vector<std::string> lines;
    if (!FileExists(path) || !ReadFileLines(path, lines)) {
        ShowMessage("Can not open map association file ");
        return;
    }
    ApplyLines(lines);
}

void TfmAssociateMaps::bnSaveClick()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Save Map Associations";
    request.StartFolder = MapsFolder;
    request.Filter = kAssociationFilter;
    request.DefaultExtension = "txt";
    std::string path;
    if (!PromptForFile(this, request, path)) return;
    // After a failed write the window stays open, so the table is not lost and another file can be
    // tried.
    if (!WriteLines(path, MapAssociationLines(Associations()))) {
        ShowMessage("Can not write map association file " + path);
        return;
    }
    // Saving ends the dialog but does not apply: ApplyRequested stays false, so AskMapAssociations
    // answers nullopt.
    CloseWithResult(mrCancel);
}

void TfmAssociateMaps::bnApplyClick()
{
    ApplyRequested = true;
    CloseWithResult(mrOk);
}

void TfmAssociateMaps::bnCloseClick() { CloseWithResult(mrCancel); }

// Keeps the table for the next FormShow, whichever button closed the window. Without a maps folder
// nothing is written, since the path would then begin at the root. The result of the write is not
// reported.
void TfmAssociateMaps::FormClose()
{
    if (!MapsFolder.empty()) WriteLines(WorkingFile(), MapAssociationLines(Associations()));
}

// Adds the rows, shows the window and gives the table back only after Apply. The map folder has to
// be set before ShowModal, as the working file and the file dialogs are found through it.
std::optional<std::vector<TMapAssociation>> AskMapAssociations(const std::string& mapsFolder,
                                                               const std::vector<TMapAssociation>& rows)
{
    if (!FormsAvailable()) return std::nullopt;
    TfmAssociateMaps form;
    form.MapsFolder = mapsFolder;
    for (const auto& [county, map] : rows) form.AddCountyRow(county, map);
    form.CenterOnMainWindow();
    form.ShowModal();
    // Called explicitly and before the test of ApplyRequested, so the working file is also brought
    // up to date when the user leaves by Close or Save.
    form.FormClose();
    if (!form.ApplyRequested) return std::nullopt;
    return form.Associations();
}

// ---- route-map program

TfmStartIMap::TfmStartIMap(QWidget* parent) : TForm(parent)
{
    setObjectName("fmStartIMap");
    setWindowTitle("Shelling Out to an Interactive Map Program");
    // Keeping the window on top means that it could cover a file dialog, which is why
    // bnBrowseClick minimises it for that time.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* group = NewNamed<QGroupBox>(this, "gbFileSpec", "  Route Map File Specification  ");
    // Both radio buttons have the group box as parent, which makes Qt treat them as exclusive:
    // checking one unchecks the other.
    rbCreateNew = NewNamed<QRadioButton>(group, "rbCreateNew", "Create a New Route Map");
    rbOpenExist = NewNamed<QRadioButton>(group, "rbOpenExist", "Open the following Existing Route Map");
    ebOpenFile = NewNamed<QLineEdit>(group, "ebOpenFile");
    ebOpenFile->setReadOnly(true);
    ebOpenFile->setMinimumWidth(320);
    bnBrowse = NewNamed<QPushButton>(group, "bnBrowse", "Browse");
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(rbCreateNew);
    inner->addWidget(rbOpenExist);
    auto* file = new QHBoxLayout;
    file->addWidget(ebOpenFile, 1);
    file->addWidget(bnBrowse);
    inner->addLayout(file);
    bnStart = NewNamed<QPushButton>(this, "bnStart", "Start Map");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnStart);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnStart, &QPushButton::clicked, this, [this] { bnStartClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

void TfmStartIMap::FormShow() { setWindowState(windowState() & ~Qt::WindowMinimized); }

// Escape is dropped before TForm sees it. All other keys must be passed on, or the base class
// would lose its normal key handling.
void TfmStartIMap::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) return;  // only the buttons close this window
    TForm::keyPressEvent(event);
}

void TfmStartIMap::bnBrowseClick()
{
    TFileDialogRequest request;
    request.Title = "Selecting Interactive Map File";
    request.StartFolder = MapsFolder;
    request.Filter = "Route map files (*.EST)|*.EST|All files (*.*)|*.*";
    request.DefaultExtension = "est";
    std::string path;
    setWindowState(windowState() | Qt::WindowMinimized);
    const bool chosen = PromptForFile(this, request, path);
    // Restores the window before looking at the answer, so it comes back after a cancelled dialog
    // as well.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (chosen) ebOpenFile->setText(Q(path));
}

void TfmStartIMap::bnStartClick()
{
    StartRequested = true;
    CloseWithResult(mrOk);
}

// The flag is cleared explicitly, as AskInteractiveMap returns it directly and takes true as the
// wish to start the map program.
void TfmStartIMap::bnCancelClick()
{
    StartRequested = false;
    CloseWithResult(mrCancel);
}

// The choice goes in as the preset and comes out as the answer: a file name in it preselects
// opening that map, an empty one preselects a new map. MapsFolder is where Browse starts.
bool AskInteractiveMap(const std::string& mapsFolder, TInteractiveMapChoice& choice)
{
    if (!FormsAvailable()) return false;
    TfmStartIMap form;
    form.MapsFolder = mapsFolder;
    form.ebOpenFile->setText(Q(choice.OpenFile));
    (choice.OpenFile.empty() ? form.rbCreateNew : form.rbOpenExist)->setChecked(true);
    form.CenterOnMainWindow();
    form.ShowModal();
    // Both fields are written back even after Cancel, so the caller must go by the return value.
    // OpenFile keeps the shown path also when CreateNew is true.
    choice.CreateNew = form.rbCreateNew->isChecked();
    choice.OpenFile = S(form.ebOpenFile->text());
    return form.StartRequested;
}

// ---- trip notice

TfmPostRoute::TfmPostRoute(QWidget* parent) : TForm(parent)
{
    setObjectName("fmPostRoute");
    setWindowTitle("Preparing a Notice of a Planned Trip for the County Hunter Site");
    moInstruct = NewNamed<QPlainTextEdit>(this, "moInstruct");
    moInstruct->setPlainText("1. Add any text you wish to the plan below.\n"
                             "2. Click Connect: the text is copied to the clipboard and the county hunter forum opens.\n"
                             "3. Follow the forum's steps to add a new topic.\n"
                             "4. Paste the clipboard into the new topic with Ctrl+V.\n"
                             "5. Preview the topic and submit it.");
    moInstruct->setReadOnly(true);
    FillBackground(moInstruct, Qt::yellow);
    moInstruct->setFixedHeight(100);
    // Unlike the instructions above it, this box stays editable, so the user can add to the
    // notice. What is copied is its text at the time of the click.
    moPosting = NewNamed<QPlainTextEdit>(this, "moPosting");
    moPosting->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bnConnect = NewNamed<QPushButton>(this, "bnConnect", "Connect");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnConnect);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstruct);
    layout->addWidget(moPosting, 1);
    layout->addLayout(buttons);
    resize(540, 380);
    connect(bnConnect, &QPushButton::clicked, this, [this] { bnConnectClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

void TfmPostRoute::bnConnectClick()
{
    // The selection only shows the user what was taken; the copy uses the whole text and does not
    // depend on it. The text is put on the clipboard before the site opens, ready to be pasted
    // there. The window stays open, so the notice can be changed and copied again.
    moPosting->selectAll();
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(moPosting->toPlainText());
    ShellOpen(SiteAddress);
}

void TfmPostRoute::bnCancelClick() { CloseWithResult(mrCancel); }

// Nothing is returned: the edited notice leaves the window only by way of the clipboard and is
// dropped with the form. The address must be set before the window is shown, since Connect opens
// it.
void ShowPostRoute(const std::string& siteAddress, const std::string& notice)
{
    if (!FormsAvailable()) return;
    TfmPostRoute form;
    form.SiteAddress = siteAddress;
    form.moPosting->setPlainText(Q(notice));
    form.CenterOnMainWindow();
    form.ShowModal();
}

namespace {
// Hands the three functions to the trip commands during static initialisation, before any of them
// can be asked for from main. The bool only gives the lambda something to initialise.
const bool installed = [] {
    TTripDialogs dialogs;
    dialogs.postRoute = ShowPostRoute;
    dialogs.associateMaps = AskMapAssociations;
    dialogs.startInteractiveMap = AskInteractiveMap;
    SetTripDialogs(dialogs);
    return true;
}();
}  // namespace

}  // namespace vindle

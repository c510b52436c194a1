// The grid overlay dialog and the grid KML options (see Gridoverlay.h).
#include "contests/vindle/maps/Gridoverlay.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <charconv>
#include <fstream>

#include "contestframework/FwText.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/maps/Kmloptions.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/SettingsFile.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

QLineEdit* Edit(QWidget* owner, const char* name, bool readOnly = false)
{
    auto* edit = NewNamed<QLineEdit>(owner, name);
    edit->setReadOnly(readOnly);
    return edit;
}

// A whole number with blanks around it allowed; nothing else.
std::optional<int> WholeNumber(std::string_view text)
{
    const std::string trimmed = Trim(text);
    int value = 0;
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (trimmed.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

// Selects the entry whose text is the value written as a whole number; none when it is not listed.
void SelectValue(QComboBox* list, const std::string& value)
{
    const std::optional<int> number = WholeNumber(value);
    list->setCurrentIndex(number ? list->findText(QString::number(*number)) : -1);
}

std::optional<int> Selected(const QComboBox* list)
{
    if (list->currentIndex() < 0) return std::nullopt;
    return WholeNumber(S(list->currentText()));
}

const char* const kHemispheres[5] = {"Northern and Western", "Northern and Eastern", "Southern and Western",
                                     "Southern and Eastern", "All"};
}  // namespace

TGridRegionLists GridRegionListsOf(int hemisphere)
{
    TGridRegionLists lists;
    if (hemisphere < 0 || hemisphere > 4) return lists;
    const bool western = hemisphere == 0 || hemisphere == 2, all = hemisphere == 4;
    const bool northern = hemisphere == 0 || hemisphere == 1;
    const int lonFirst = all || western ? -180 : 0, lonLast = all || !western ? 178 : -2;
    const int latFirst = all || !northern ? -90 : 0, latLast = all || northern ? 89 : -1;
    for (int lon = lonFirst; lon <= lonLast; lon += 2) lists.Longitudes.push_back(lon);
    for (int lat = latFirst; lat <= latLast; ++lat) lists.Latitudes.push_back(lat);
    return lists;
}

bool ReadGridOverlaySettings(const std::string& path, TGridOverlaySettings& s)
{
    TSettingsFile file;
    if (!FileExists(path) || !file.Load(path)) return false;
    s.Hemisphere = file.GetInt("GS_HEMI_INDEX", 0);
    s.WestLon = file.Get("GS_WEST_LON");
    s.EastLon = file.Get("GS_EAST_LON");
    s.NorthLat = file.Get("GS_NORTH_LAT");
    s.SouthLat = file.Get("GS_SOUTH_LAT");
    s.FileName = file.Get("GS_FILE_NAME");
    return true;
}

bool WriteGridOverlaySettings(const std::string& path, const TGridOverlaySettings& s)
{
    return WriteFileAtomic(path, "GS_HEMI_INDEX=" + std::to_string(s.Hemisphere) + "\nGS_WEST_LON=" + s.WestLon +
                                     "\nGS_EAST_LON=" + s.EastLon + "\nGS_NORTH_LAT=" + s.NorthLat +
                                     "\nGS_SOUTH_LAT=" + s.SouthLat + "\nGS_FILE_NAME=" + s.FileName + "\n");
}

// ---- grid overlay dialog

TfmGenerateGridOverlay::TfmGenerateGridOverlay(QWidget* parent) : TForm(parent)
{
    setObjectName("fmGenerateGridOverlay");
    setWindowTitle("Generating a Grid Square Overlay for Google Maps");
    gbHemispheres = NewNamed<QGroupBox>(this, "gbHemispheres", " Hemispheres of Interest  ");
    auto* hemispheres = new QGridLayout(gbHemispheres);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        rbHemispheres[i] = new QRadioButton(kHemispheres[i], gbHemispheres);
        rbHemispheres[i]->setObjectName(QString("rbHemisphere%1").arg(i));
        group->addButton(rbHemispheres[i], i);
        hemispheres->addWidget(rbHemispheres[i], i / 3, i % 3);
    }
    gbDefineRegion = NewNamed<QGroupBox>(this, "gbDefineRegion", "  Define Region of Interest  ");
    cbWestLon = NewNamed<QComboBox>(gbDefineRegion, "cbWestLon");
    cbEastLon = NewNamed<QComboBox>(gbDefineRegion, "cbEastLon");
    cbNorthLat = NewNamed<QComboBox>(gbDefineRegion, "cbNorthLat");
    cbSouthLat = NewNamed<QComboBox>(gbDefineRegion, "cbSouthLat");
    auto* region = new QGridLayout(gbDefineRegion);
    region->addWidget(new QLabel("Most Western Longitude", gbDefineRegion), 0, 0);
    region->addWidget(cbWestLon, 0, 1);
    region->addWidget(new QLabel("Most Eastern Longitude", gbDefineRegion), 0, 2);
    region->addWidget(cbEastLon, 0, 3);
    region->addWidget(new QLabel("Most Northern Latitude", gbDefineRegion), 1, 0);
    region->addWidget(cbNorthLat, 1, 1);
    region->addWidget(new QLabel("Most Southern Latitude", gbDefineRegion), 1, 2);
    region->addWidget(cbSouthLat, 1, 3);
    gbSaveTo = NewNamed<QGroupBox>(this, "gbSaveTo", "  Save Resulting KML to ");
    ebSaveTo = Edit(gbSaveTo, "ebSaveTo", true);
    bnBrowse = NewNamed<QPushButton>(gbSaveTo, "bnBrowse", "Browse");
    auto* save = new QHBoxLayout(gbSaveTo);
    save->addWidget(ebSaveTo, 1);
    save->addWidget(bnBrowse);
    gbSaveGrids = NewNamed<QGroupBox>(this, "gbSaveGrids", "Save Grids as Pseudo-Counties to");
    ebSaveGridsTo = Edit(gbSaveGrids, "ebSaveGridsTo");
    bnBrowseGrids = NewNamed<QPushButton>(gbSaveGrids, "bnBrowseGrids", "Browse");
    auto* grids = new QHBoxLayout(gbSaveGrids);
    grids->addWidget(ebSaveGridsTo, 1);
    grids->addWidget(bnBrowseGrids);
    bnPrepareKML = NewNamed<QPushButton>(this, "bnPrepareKML", "Prepare Overlay");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnPrepareKML);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbHemispheres);
    layout->addWidget(gbDefineRegion);
    layout->addWidget(gbSaveTo);
    layout->addWidget(gbSaveGrids);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ebSaveTo->setMinimumWidth(360);

    SetHemisphereIndex(0);
    connect(group, &QButtonGroup::idClicked, this, [this](int index) { gbHemispheresClick(index); });
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnBrowseGrids, &QPushButton::clicked, this, [this] { bnBrowseGridsClick(); });
    connect(bnPrepareKML, &QPushButton::clicked, this, [this] { bnPrepareKMLClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

void TfmGenerateGridOverlay::FormActivate() { PrepareRequested = false; }

int TfmGenerateGridOverlay::HemisphereIndex() const { return hemisphere_; }

void TfmGenerateGridOverlay::SetHemisphereIndex(int index)
{
    if (index < 0 || index > 4) return;
    hemisphere_ = index;
    rbHemispheres[index]->setChecked(true);
    FillRegionLists(index);
}

void TfmGenerateGridOverlay::FillRegionLists(int hemisphere)
{
    if (hemisphere < 0 || hemisphere > 4) return;
    const TGridRegionLists lists = GridRegionListsOf(hemisphere);
    auto fill = [](QComboBox* box, const std::vector<int>& values) {
        box->clear();
        for (int value : values) box->addItem(QString::number(value));
        box->setCurrentIndex(-1);
    };
    fill(cbWestLon, lists.Longitudes);
    fill(cbEastLon, lists.Longitudes);
    fill(cbNorthLat, lists.Latitudes);
    fill(cbSouthLat, lists.Latitudes);
}

void TfmGenerateGridOverlay::gbHemispheresClick(int index) { SetHemisphereIndex(index); }

void TfmGenerateGridOverlay::LoadSettings(const std::string& path)
{
    TGridOverlaySettings settings;
    if (!ReadGridOverlaySettings(path, settings)) return;
    SetHemisphereIndex(settings.Hemisphere);
    SelectValue(cbWestLon, settings.WestLon);
    SelectValue(cbEastLon, settings.EastLon);
    SelectValue(cbNorthLat, settings.NorthLat);
    SelectValue(cbSouthLat, settings.SouthLat);
    ebSaveTo->setText(Q(settings.FileName));
}

bool TfmGenerateGridOverlay::SaveSettings(const std::string& path) const
{
    return WriteGridOverlaySettings(path, {hemisphere_, S(cbWestLon->currentText()), S(cbEastLon->currentText()),
                                           S(cbNorthLat->currentText()), S(cbSouthLat->currentText()),
                                           S(ebSaveTo->text())});
}

bool TfmGenerateGridOverlay::IsRegionValid() const
{
    const auto west = Selected(cbWestLon), east = Selected(cbEastLon);
    const auto north = Selected(cbNorthLat), south = Selected(cbSouthLat);
    return west && east && north && south && *west < *east && *south < *north;
}

bool TfmGenerateGridOverlay::IsFileValid() const
{
    const std::string path = Trim(S(ebSaveTo->text()));
    if (path.empty()) return false;
    // Opened for appending: a missing file is created, an existing one keeps its contents.
    std::ofstream probe(path, std::ios::binary | std::ios::app);
    return probe.is_open();
}

void TfmGenerateGridOverlay::bnBrowseClick()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Grid Overlay KML File";
    request.FileName = S(ebSaveTo->text());
    request.Filter = "KML files (*.kml)|*.kml|All files|*";
    request.DefaultExtension = "kml";
    std::string path;
    if (PromptForFile(this, request, path)) ebSaveTo->setText(Q(path));
}

void TfmGenerateGridOverlay::bnBrowseGridsClick()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Save Grids as Pseudo-Counties to";
    request.FileName = S(ebSaveGridsTo->text());
    request.Filter = "Text files (*.txt)|*.txt|All files|*";
    std::string path;
    if (PromptForFile(this, request, path)) ebSaveGridsTo->setText(Q(path));
}

void TfmGenerateGridOverlay::bnPrepareKMLClick()
{
    if (!IsFileValid()) {
        if (!AskYesNo("Specified file is invalid - do you want to correct?", "Warning-Invalid File Name", mtWarning))
            CloseWithResult(mrCancel);
        return;
    }
    if (!IsRegionValid()) {
        if (!AskYesNo("Specified region is invalid - do you want to correct?", "Warning-Invalid Region", mtWarning))
            CloseWithResult(mrCancel);
        return;
    }
    PrepareRequested = true;
    CloseWithResult(mrOk);
}

void TfmGenerateGridOverlay::bnCancelClick() { CloseWithResult(mrCancel); }

std::optional<TGridOverlayValues> AskGridOverlayValues(const std::string& settingsFile)
{
    if (!FormsAvailable()) return std::nullopt;
    TfmGenerateGridOverlay form;
    form.LoadSettings(settingsFile);
    form.CenterOnMainWindow();
    form.ShowModal();
    if (!form.PrepareRequested) return std::nullopt;
    form.SaveSettings(settingsFile);
    TGridOverlayValues values;
    values.west = Selected(form.cbWestLon).value_or(0);
    values.east = Selected(form.cbEastLon).value_or(0);
    values.north = Selected(form.cbNorthLat).value_or(0);
    values.south = Selected(form.cbSouthLat).value_or(0);
    values.saveTo = Trim(S(form.ebSaveTo->text()));
    values.saveGridsTo = Trim(S(form.ebSaveGridsTo->text()));
    values.saveGrids = !values.saveGridsTo.empty();
    return values;
}

// ---- grid KML options

TfmPrepareGridKml::TfmPrepareGridKml(QWidget* parent) : TForm(parent)
{
    setObjectName("fmPrepareGridKml");
    setWindowTitle("Preparing Grid KML");
    ebCallSign = Edit(this, "ebCallSign");
    cbDescFormat = NewNamed<QComboBox>(this, "cbDescFormat");
    cbDescFormat->addItems({"<Call> Crossing #<n>: <Contest Name>", "Crossing #<n>: <Call> <Contest Name>"});
    gbDaysOfCrossings = NewNamed<QGroupBox>(this, "gbDaysOfCrossings", "  Days of Crossings  ");
    rbSatOnly = NewNamed<QRadioButton>(gbDaysOfCrossings, "rbSatOnly", "Saturday Only");
    rbSunOnly = NewNamed<QRadioButton>(gbDaysOfCrossings, "rbSunOnly", "Sunday Only");
    rbBothDays = NewNamed<QRadioButton>(gbDaysOfCrossings, "rbBothDays", "Both Days");
    rbNoDay = NewNamed<QRadioButton>(gbDaysOfCrossings, "rbNoDay", "No Days");
    rbNoDay->setToolTip("Use for producing generic map");
    cbSundayStart = NewNamed<QComboBox>(gbDaysOfCrossings, "cbSundayStart");
    ckbAlsoLastSat = NewNamed<QCheckBox>(gbDaysOfCrossings, "ckbAlsoLastSat", "This is also my last Saturday grid");
    gbOptions = NewNamed<QGroupBox>(this, "gbOptions", "  Optional Includes  ");
    ckbIncludeCtyPoly = NewNamed<QCheckBox>(gbOptions, "ckbIncludeCtyPoly", "Grid Boundary Polygons");
    ckbCrossings = NewNamed<QCheckBox>(gbOptions, "ckbCrossings", "Grid Line Crossing Placemarks");
    ckbIncludeAprs = NewNamed<QCheckBox>(gbOptions, "ckbIncludeAprs", "APRS Tracking for Call Sign");
    ebAprsCallSign = Edit(gbOptions, "ebAprsCallSign");
    ebAprsCallSign->setToolTip("Enter APRS callsign or space-delimited multiple callsigns");
    ckbPlannedPath = NewNamed<QCheckBox>(gbOptions, "ckbPlannedPath", "Planned Path from File");
    ebPathFile = Edit(gbOptions, "ebPathFile");
    ebPathFile->setToolTip("A KML file holding the network link to your path on Google Maps");
    bnBrowsePath = NewNamed<QPushButton>(gbOptions, "bnBrowsePath", "Browse");
    bnHelp = NewNamed<QPushButton>(gbOptions, "bnHelp", "Help");
    ckbPlannedSecPath = NewNamed<QCheckBox>(gbOptions, "ckbPlannedSecPath", "Planned Second Path");
    ebSecondPathFile = Edit(gbOptions, "ebSecondPathFile");
    ebSecondPathFile->setToolTip("A KML file holding the network link to your second path on Google Maps");
    bnBrowseSecondPath = NewNamed<QPushButton>(gbOptions, "bnBrowseSecondPath", "Browse");
    gbFileDest = NewNamed<QGroupBox>(this, "gbFileDest", "  KML Data Will Be Written To ");
    ebDirectory = Edit(gbFileDest, "ebDirectory", true);
    ebFileName = Edit(gbFileDest, "ebFileName", true);
    ckbShowKML = NewNamed<QCheckBox>(this, "ckbShowKML", "Show KML on Completion");
    bnPrepare = NewNamed<QPushButton>(this, "bnPrepare", "Prepare KML File");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Cancel");

    auto* names = new QGridLayout;
    names->addWidget(new QLabel("Call Sign:", this), 0, 0);
    names->addWidget(ebCallSign, 0, 1);
    names->addWidget(new QLabel("Placemark Name Format", this), 1, 0);
    names->addWidget(cbDescFormat, 1, 1);
    auto* days = new QGridLayout(gbDaysOfCrossings);
    days->addWidget(rbSatOnly, 0, 0);
    days->addWidget(rbSunOnly, 0, 1);
    days->addWidget(rbBothDays, 1, 0);
    days->addWidget(rbNoDay, 1, 1);
    days->addWidget(new QLabel("Select Sunday's Start", gbDaysOfCrossings), 2, 0);
    days->addWidget(cbSundayStart, 2, 1);
    days->addWidget(ckbAlsoLastSat, 3, 0, 1, 2);
    auto* options = new QGridLayout(gbOptions);
    options->addWidget(ckbIncludeCtyPoly, 0, 0, 1, 3);
    options->addWidget(ckbCrossings, 1, 0, 1, 3);
    options->addWidget(ckbIncludeAprs, 2, 0);
    options->addWidget(ebAprsCallSign, 2, 1);
    options->addWidget(ckbPlannedPath, 3, 0);
    options->addWidget(ebPathFile, 3, 1);
    options->addWidget(bnBrowsePath, 3, 2);
    options->addWidget(bnHelp, 3, 3);
    options->addWidget(ckbPlannedSecPath, 4, 0);
    options->addWidget(ebSecondPathFile, 4, 1);
    options->addWidget(bnBrowseSecondPath, 4, 2);
    options->setColumnStretch(1, 1);
    auto* dest = new QGridLayout(gbFileDest);
    dest->addWidget(new QLabel("Directory:", gbFileDest), 0, 0);
    dest->addWidget(ebDirectory, 0, 1);
    dest->addWidget(new QLabel("As File", gbFileDest), 1, 0);
    dest->addWidget(ebFileName, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ckbShowKML);
    buttons->addStretch();
    buttons->addWidget(bnPrepare);
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(gbDaysOfCrossings);
    layout->addWidget(gbOptions);
    layout->addWidget(gbFileDest);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QLineEdit* box : {ebPathFile, ebSecondPathFile, ebDirectory}) box->setMinimumWidth(260);

    connect(ebCallSign, &QLineEdit::textChanged, this, [this] { ebCallSignChange(); });
    connect(rbSatOnly, &QRadioButton::clicked, this, [this] { rbSatOnlyClick(); });
    connect(rbSunOnly, &QRadioButton::clicked, this, [this] { rbSunOnlyClick(); });
    connect(rbBothDays, &QRadioButton::clicked, this, [this] { rbBothDaysClick(); });
    connect(rbNoDay, &QRadioButton::clicked, this, [this] { rbNoDayClick(); });
    connect(bnBrowsePath, &QPushButton::clicked, this, [this] { bnBrowsePathClick(); });
    connect(bnBrowseSecondPath, &QPushButton::clicked, this, [this] { bnBrowseSecondPathClick(); });
    connect(bnHelp, &QPushButton::clicked, this, [this] { bnHelpClick(); });
    connect(bnPrepare, &QPushButton::clicked, this, [this] { bnPrepareClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
}

void TfmPrepareGridKml::FormActivate()
{
    PrepareRequested = false;
    ShowKml = IncludeGridPoly = IncludeCrossings = IncludeAprs = IncludePlannedPath = IncludeSecondPath = false;
    ckbShowKML->setChecked(false);
    AprsCall.clear();
    PlannedPathFile.clear();
    ebDirectory->setText(Q(OutputDirectory));
    cbDescFormat->setCurrentIndex(0);
}

namespace {
void ApplyGridDays(TfmPrepareGridKml& form, TKmlDays days)
{
    const TKmlDayControls c = DayControlsOf(days);
    form.cbSundayStart->setEnabled(c.SundayEnabled);
    form.cbSundayStart->setCurrentIndex(c.SundayFirstSelected && form.cbSundayStart->count() > 0 ? 0 : -1);
    form.ckbAlsoLastSat->setChecked(false);
    form.ckbAlsoLastSat->setEnabled(c.LastSaturdayEnabled);
}

void BrowseKml(QWidget* owner, QLineEdit* box, const std::string& folder, const char* title)
{
    TFileDialogRequest request;
    request.Title = title;
    request.StartFolder = folder;
    request.Filter = "KML files (*.kml)|*.kml|All files|*";
    std::string path;
    if (PromptForFile(owner, request, path)) box->setText(Q(path));
}
}  // namespace

void TfmPrepareGridKml::ebCallSignChange() { ebFileName->setText(ebCallSign->text() + Q(Suffix)); }
void TfmPrepareGridKml::rbSatOnlyClick() { ApplyGridDays(*this, TKmlDays::SaturdayOnly); }
void TfmPrepareGridKml::rbSunOnlyClick() { ApplyGridDays(*this, TKmlDays::SundayOnly); }
void TfmPrepareGridKml::rbBothDaysClick() { ApplyGridDays(*this, TKmlDays::BothDays); }
void TfmPrepareGridKml::rbNoDayClick() { ApplyGridDays(*this, TKmlDays::NoDays); }
void TfmPrepareGridKml::bnBrowsePathClick() { BrowseKml(this, ebPathFile, OutputDirectory, "Planned Path"); }
void TfmPrepareGridKml::bnBrowseSecondPathClick()
{
    BrowseKml(this, ebSecondPathFile, OutputDirectory, "Planned Second Path");
}
void TfmPrepareGridKml::bnHelpClick()
{
    OpenDocument(HelpDocument);
}

void TfmPrepareGridKml::bnPrepareClick()
{
    PrepareRequested = true;
    ShowKml = ckbShowKML->isChecked();
    IncludeGridPoly = ckbIncludeCtyPoly->isChecked();
    IncludeCrossings = ckbCrossings->isChecked();
    IncludeAprs = ckbIncludeAprs->isChecked();
    IncludePlannedPath = ckbPlannedPath->isChecked();
    IncludeSecondPath = ckbPlannedSecPath->isChecked();
    AprsCall = cfw::Bounded(S(ebAprsCallSign->text()), 11);
    PlannedPathFile = cfw::Bounded(S(ebPathFile->text()), 260);
    SecondPathFile = cfw::Bounded(S(ebSecondPathFile->text()), 260);
    TKmlOptionFiles files;
    files.PlannedPath = IncludePlannedPath;
    files.SecondPath = IncludeSecondPath;
    files.PlannedPathFile = PlannedPathFile;
    files.SecondPathFile = SecondPathFile;
    for (const std::string& message : MissingOptionFileMessages(files)) ShowMessage(message);
    CloseWithResult(mrOk);
}

void TfmPrepareGridKml::bnCloseClick() { CloseWithResult(mrCancel); }

std::optional<TCrossingKmlValues> AskGridKmlValues(const TCrossingKmlSetup& setup)
{
    if (!FormsAvailable()) return std::nullopt;
    TfmPrepareGridKml form;
    for (const std::string& choice : setup.SundayChoices) form.cbSundayStart->addItem(Q(choice));
    form.cbSundayStart->setCurrentIndex(setup.SundayChoices.empty() ? -1 : 0);
    form.rbSatOnly->setChecked(true);
    form.cbSundayStart->setEnabled(false);
    form.ckbIncludeCtyPoly->setChecked(true);
    form.ckbAlsoLastSat->setVisible(false);
    form.OutputDirectory = cfw::Bounded(IncludeTrailingPathDelimiter(NormalizePath(setup.MapsDirectory)), 260);
    form.Suffix = cfw::Bounded(setup.Suffix, 14);
    form.HelpDocument = NormalizePath(State().Def.DocumentsFolder + "/DevelopingGridCrossingsUsingGoogleMap.pdf");
    form.CenterOnMainWindow();
    form.ShowModal();
    if (!form.PrepareRequested) return std::nullopt;
    TCrossingKmlValues values;
    values.FileName = S(form.ebFileName->text());
    values.CallSign = Trim(S(form.ebCallSign->text()));
    values.DescriptionFormat = std::max(0, form.cbDescFormat->currentIndex());
    if (form.rbSunOnly->isChecked()) values.Days = TCrossingKmlValues::SundayOnly;
    else if (form.rbBothDays->isChecked()) values.Days = TCrossingKmlValues::BothDays;
    else if (form.rbNoDay->isChecked()) values.Days = TCrossingKmlValues::NoDay;
    else values.Days = TCrossingKmlValues::SaturdayOnly;
    values.SundayStart = std::max(0, form.cbSundayStart->currentIndex());
    values.ShowKml = form.ShowKml;
    values.Polygons = form.IncludeGridPoly;
    values.Crossings = form.IncludeCrossings;
    values.Aprs = form.IncludeAprs;
    values.AprsCalls = form.AprsCall;
    values.PlannedPath = form.IncludePlannedPath;
    values.PathFile = form.PlannedPathFile;
    values.SecondPath = form.IncludeSecondPath;
    values.SecondPathFile = form.SecondPathFile;
    return values;
}

namespace {
const bool installed = [] {
    MapDialogs().gridOverlay = AskGridOverlayValues;
    CrossingKmlDialogs().PrepareGridKml = AskGridKmlValues;
    return true;
}();
}  // namespace

}  // namespace vindle

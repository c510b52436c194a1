// The route KML options dialog and the KML viewer (see Kmloptions.h).
#include "contests/vindle/maps/Kmloptions.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "contestframework/FwText.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "contests/vindle/maps/Mapforms.h"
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
}  // namespace

TKmlDayControls DayControlsOf(TKmlDays days)
{
    switch (days) {
    case TKmlDays::BothDays: return {true, true, true};
    case TKmlDays::SundayOnly: return {true, true, false};
    case TKmlDays::SaturdayOnly:
    case TKmlDays::NoDays: break;
    }
    return {false, false, false};
}

std::vector<std::string> MissingOptionFileMessages(const TKmlOptionFiles& f)
{
    std::vector<std::string> messages;
    auto missing = [](const std::string& path) { return !FileIsReadable(path); };
    if (f.PlannedPath && missing(f.PlannedPathFile)) messages.push_back("The specified path file does not exist");
    if (f.SecondPath && missing(f.SecondPathFile)) messages.push_back("The specified second path file does not exist");
    if (f.EtaFile && missing(f.EtaFileName)) messages.push_back("The specified county ETA file does not exist");
    if (f.MiscPlacemarks && missing(f.MiscPlacemarksFile))
        messages.push_back("The specified miscellaneous placemarks file does not exist");
    return messages;
}

// ---- options dialog

TfmPrepareKML::TfmPrepareKML(QWidget* parent) : TForm(parent)
{
    setObjectName("fmPrepareKML");
    setWindowTitle("Setting KML File Parameters");
    ebAssocCall = Edit(this, "ebAssocCall");
    ebCallSign = Edit(this, "ebCallSign");
    cbDescFormat = NewNamed<QComboBox>(this, "cbDescFormat");
    cbDescFormat->addItems({"<Call> Crossing #<n>: <Contest Name>", "Crossing #<n>: <Call> <Contest Name>"});
    gbFileDest = NewNamed<QGroupBox>(this, "gbFileDest", "  KML Data Will Be Written To ");
    ebDirectory = Edit(gbFileDest, "ebDirectory", true);
    ebFileName = Edit(gbFileDest, "ebFileName", true);
    ckbShowKML = NewNamed<QCheckBox>(this, "ckbShowKML", "Show KML on Completion");

    gbDaysOfCrossings = NewNamed<QGroupBox>(this, "gbDaysOfCrossings", "  Days of Crossings  ");
    rbSatOnly = NewNamed<QRadioButton>(gbDaysOfCrossings, "rbSatOnly", "Saturday Only");
    rbSunOnly = NewNamed<QRadioButton>(gbDaysOfCrossings, "rbSunOnly", "Sunday Only");
    rbBothDays = NewNamed<QRadioButton>(gbDaysOfCrossings, "rbBothDays", "Both Days");
    rbNoDay = NewNamed<QRadioButton>(gbDaysOfCrossings, "rbNoDay", "No Days");
    rbNoDay->setToolTip("Use for producing generic map");
    cbSundayStart = NewNamed<QComboBox>(gbDaysOfCrossings, "cbSundayStart");
    ckbAlsoLastSat = NewNamed<QCheckBox>(gbDaysOfCrossings, "ckbAlsoLastSat", "This is also my last Saturday county");

    gbOptions = NewNamed<QGroupBox>(this, "gbOptions", "  Optional Includes  ");
    ckbIncludeCtyPoly = NewNamed<QCheckBox>(gbOptions, "ckbIncludeCtyPoly", "County Boundary Polygons");
    ckbIncludeAprs = NewNamed<QCheckBox>(gbOptions, "ckbIncludeAprs", "APRS Tracking for Call Sign");
    ebAprsCallSign = Edit(gbOptions, "ebAprsCallSign");
    ebAprsCallSign->setToolTip("Enter APRS callsign or space-delimited multiple callsigns");
    ckbPlannedPath = NewNamed<QCheckBox>(gbOptions, "ckbPlannedPath", "Planned Route Path from File");
    ebPathFile = Edit(gbOptions, "ebPathFile");
    bnBrowsePath = NewNamed<QPushButton>(gbOptions, "bnBrowsePath", "Browse");
    bnHelp = NewNamed<QPushButton>(gbOptions, "bnHelp", "Help");
    ckbPlannedSecPath = NewNamed<QCheckBox>(gbOptions, "ckbPlannedSecPath", "Planned Second Route Path from File");
    ebSecondPathFile = Edit(gbOptions, "ebSecondPathFile");
    bnBrowseSecondPath = NewNamed<QPushButton>(gbOptions, "bnBrowseSecondPath", "Browse");
    ckbEtaEachCty = NewNamed<QCheckBox>(gbOptions, "ckbEtaEachCty", "Each Cty ETA From File");
    ebEtaEachCty = Edit(gbOptions, "ebEtaEachCty");
    bnBrowseEtaEachCty = NewNamed<QPushButton>(gbOptions, "bnBrowseEtaEachCty", "Browse");
    ckbCrossings = NewNamed<QCheckBox>(gbOptions, "ckbCrossings", "County Line Crossing Placemarks");
    ckbMiscPlacemarks = NewNamed<QCheckBox>(gbOptions, "ckbMiscPlacemarks", "Miscellaneous Placemarks from File");
    ckbMiscPlacemarks->setToolTip("For example stop and run points");
    ebMiscPlacemarks = Edit(gbOptions, "ebMiscPlacemarks");
    bnMiscPlacemarks = NewNamed<QPushButton>(gbOptions, "bnMiscPlacemarks", "Browse");
    bnPrepare = NewNamed<QPushButton>(this, "bnPrepare", "Prepare KML File");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Cancel");

    auto* names = new QGridLayout;
    names->addWidget(new QLabel("Call Sign Associated with this KML", this), 0, 0);
    names->addWidget(ebAssocCall, 0, 1);
    names->addWidget(new QLabel("File Name:", this), 1, 0);
    names->addWidget(ebCallSign, 1, 1);
    names->addWidget(new QLabel("Placemark Name Format", this), 2, 0);
    names->addWidget(cbDescFormat, 2, 1);
    auto* dest = new QGridLayout(gbFileDest);
    dest->addWidget(new QLabel("Directory:", gbFileDest), 0, 0);
    dest->addWidget(ebDirectory, 0, 1);
    dest->addWidget(new QLabel("As File", gbFileDest), 1, 0);
    dest->addWidget(ebFileName, 1, 1);
    dest->addWidget(ckbShowKML, 2, 1);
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
    options->addWidget(ckbIncludeAprs, 1, 0);
    options->addWidget(ebAprsCallSign, 1, 1);
    options->addWidget(ckbPlannedPath, 2, 0);
    options->addWidget(ebPathFile, 2, 1);
    options->addWidget(bnBrowsePath, 2, 2);
    options->addWidget(bnHelp, 2, 3);
    options->addWidget(ckbPlannedSecPath, 3, 0);
    options->addWidget(ebSecondPathFile, 3, 1);
    options->addWidget(bnBrowseSecondPath, 3, 2);
    options->addWidget(ckbEtaEachCty, 4, 0);
    options->addWidget(ebEtaEachCty, 4, 1);
    options->addWidget(bnBrowseEtaEachCty, 4, 2);
    options->addWidget(ckbCrossings, 5, 0, 1, 3);
    options->addWidget(ckbMiscPlacemarks, 6, 0);
    options->addWidget(ebMiscPlacemarks, 6, 1);
    options->addWidget(bnMiscPlacemarks, 6, 2);
    options->setColumnStretch(1, 1);
    for (QLineEdit* box : {ebAprsCallSign, ebPathFile, ebSecondPathFile, ebEtaEachCty, ebMiscPlacemarks})
        box->setMinimumWidth(200);
    for (QWidget* hidden : {static_cast<QWidget*>(ckbEtaEachCty), static_cast<QWidget*>(ebEtaEachCty),
                            static_cast<QWidget*>(bnBrowseEtaEachCty)})
        hidden->setVisible(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnPrepare);
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(gbFileDest);
    layout->addWidget(gbDaysOfCrossings);
    layout->addWidget(gbOptions);
    layout->addLayout(buttons);

    connect(ebCallSign, &QLineEdit::textChanged, this, [this] { ebCallSignChange(); });
    connect(rbSatOnly, &QRadioButton::clicked, this, [this] { rbSatOnlyClick(); });
    connect(rbSunOnly, &QRadioButton::clicked, this, [this] { rbSunOnlyClick(); });
    connect(rbBothDays, &QRadioButton::clicked, this, [this] { rbBothDaysClick(); });
    connect(rbNoDay, &QRadioButton::clicked, this, [this] { rbNoDayClick(); });
    connect(bnBrowsePath, &QPushButton::clicked, this, [this] { bnBrowsePathClick(); });
    connect(bnBrowseSecondPath, &QPushButton::clicked, this, [this] { bnBrowseSecondPathClick(); });
    connect(bnBrowseEtaEachCty, &QPushButton::clicked, this, [this] { bnBrowseEtaEachCtyClick(); });
    connect(bnMiscPlacemarks, &QPushButton::clicked, this, [this] { bnMiscPlacemarksClick(); });
    connect(bnHelp, &QPushButton::clicked, this, [this] { bnHelpClick(); });
    connect(bnPrepare, &QPushButton::clicked, this, [this] { bnPrepareClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
}

void TfmPrepareKML::FormActivate()
{
    PrepareRequested = false;
    IncludeCtyPoly = IncludeCrossings = ShowKml = IncludeMiscPlacemarks = IncludeAprs = IncludePlannedPath =
        IncludeSecondPath = IncludeEtaFile = false;
    AprsCall.clear();
    PlannedPathFile.clear();
    ckbShowKML->setChecked(false);
    ebDirectory->setText(Q(OutputDirectory));
    cbDescFormat->setCurrentIndex(0);
}

TKmlDays TfmPrepareKML::Days() const
{
    if (rbSunOnly->isChecked()) return TKmlDays::SundayOnly;
    if (rbBothDays->isChecked()) return TKmlDays::BothDays;
    if (rbNoDay->isChecked()) return TKmlDays::NoDays;
    return TKmlDays::SaturdayOnly;
}

void TfmPrepareKML::ApplyDays(TKmlDays days)
{
    const TKmlDayControls c = DayControlsOf(days);
    cbSundayStart->setEnabled(c.SundayEnabled);
    cbSundayStart->setCurrentIndex(c.SundayFirstSelected && cbSundayStart->count() > 0 ? 0 : -1);
    ckbAlsoLastSat->setChecked(false);
    ckbAlsoLastSat->setEnabled(c.LastSaturdayEnabled);
}

void TfmPrepareKML::ebCallSignChange() { ebFileName->setText(ebCallSign->text() + Q(Extension)); }
void TfmPrepareKML::rbSatOnlyClick() { ApplyDays(TKmlDays::SaturdayOnly); }
void TfmPrepareKML::rbSunOnlyClick() { ApplyDays(TKmlDays::SundayOnly); }
void TfmPrepareKML::rbBothDaysClick() { ApplyDays(TKmlDays::BothDays); }
void TfmPrepareKML::rbNoDayClick() { ApplyDays(TKmlDays::NoDays); }

void TfmPrepareKML::Browse(QLineEdit* box, const char* title)
{
    TFileDialogRequest request;
    request.Title = title;
    request.StartFolder = OutputDirectory;
    request.Filter = "KML files (*.kml)|*.kml|Text files (*.txt)|*.txt|All files|*";
    std::string path;
    if (PromptForFile(this, request, path)) box->setText(Q(path));
}

void TfmPrepareKML::bnBrowsePathClick() { Browse(ebPathFile, "Planned Route Path"); }
void TfmPrepareKML::bnBrowseSecondPathClick() { Browse(ebSecondPathFile, "Planned Second Route Path"); }
void TfmPrepareKML::bnBrowseEtaEachCtyClick() { Browse(ebEtaEachCty, "County ETA File"); }
void TfmPrepareKML::bnMiscPlacemarksClick() { Browse(ebMiscPlacemarks, "Miscellaneous Placemarks"); }
void TfmPrepareKML::bnHelpClick()
{
    OpenDocument(HelpDocument);
}

void TfmPrepareKML::bnPrepareClick()
{
    PrepareRequested = true;
    IncludeCtyPoly = ckbIncludeCtyPoly->isChecked();
    IncludeCrossings = ckbCrossings->isChecked();
    ShowKml = ckbShowKML->isChecked();
    IncludeMiscPlacemarks = ckbMiscPlacemarks->isChecked();
    IncludeAprs = ckbIncludeAprs->isChecked();
    IncludePlannedPath = ckbPlannedPath->isChecked();
    IncludeSecondPath = ckbPlannedSecPath->isChecked();
    IncludeEtaFile = ckbEtaEachCty->isChecked();
    AprsCall = cfw::Bounded(S(ebAprsCallSign->text()), 11);
    PlannedPathFile = cfw::Bounded(S(ebPathFile->text()), 260);
    SecondPathFile = cfw::Bounded(S(ebSecondPathFile->text()), 260);
    MiscPlacemarksFile = cfw::Bounded(S(ebMiscPlacemarks->text()), 260);
    TKmlOptionFiles files{IncludePlannedPath, IncludeSecondPath, IncludeEtaFile, IncludeMiscPlacemarks,
                          PlannedPathFile, SecondPathFile, S(ebEtaEachCty->text()), MiscPlacemarksFile};
    for (const std::string& message : MissingOptionFileMessages(files)) ShowMessage(message);
    CloseWithResult(mrOk);
}

void TfmPrepareKML::bnCloseClick() { CloseWithResult(mrCancel); }

namespace {
// What both callers set alike: the Sunday list with "Saturday Only", polygons checked, the folder.
void SetUpOptions(TfmPrepareKML& form, const std::vector<std::string>& sundayChoices, const std::string& directory)
{
    for (const std::string& choice : sundayChoices) form.cbSundayStart->addItem(Q(choice));
    form.cbSundayStart->setCurrentIndex(sundayChoices.empty() ? -1 : 0);
    form.rbSatOnly->setChecked(true);
    form.cbSundayStart->setEnabled(false);
    form.ckbIncludeCtyPoly->setChecked(true);
    form.OutputDirectory = IncludeTrailingPathDelimiter(NormalizePath(directory));
    form.Extension = ".kml";
    form.CenterOnMainWindow();
}
}  // namespace

std::optional<TRouteKmlOptions> AskRouteKmlOptions(const TRouteKmlSetup& setup)
{
    if (!FormsAvailable()) return std::nullopt;
    TfmPrepareKML form;
    SetUpOptions(form, setup.routeCounties, setup.mapsDirectory);
    form.ckbIncludeCtyPoly->setEnabled(false);
    form.ckbAlsoLastSat->setVisible(true);
    form.ckbAlsoLastSat->setEnabled(true);
    form.ckbAlsoLastSat->setChecked(true);
    form.HelpDocument = setup.helpFile;
    form.CallerPath = setup.programFolder;
    form.ContestName = cfw::Bounded(setup.contestName, 49);
    form.CountyNames = setup.countyNames;
    form.ShowModal();
    if (!form.PrepareRequested) return std::nullopt;
    TRouteKmlOptions options;
    options.callSign = Trim(S(form.ebCallSign->text()));
    options.associatedCall = Trim(S(form.ebAssocCall->text()));
    options.aprs = form.IncludeAprs;
    options.aprsCall = form.AprsCall;
    if (form.IncludePlannedPath) options.pathFile = form.PlannedPathFile;
    if (form.IncludeSecondPath) options.secondPathFile = form.SecondPathFile;
    switch (form.Days()) {
    case TKmlDays::SaturdayOnly: options.days = TRouteKmlOptions::SaturdayOnly; break;
    case TKmlDays::SundayOnly: options.days = TRouteKmlOptions::SundayOnly; break;
    case TKmlDays::BothDays: options.days = TRouteKmlOptions::BothDays; break;
    case TKmlDays::NoDays: options.days = TRouteKmlOptions::NoDays; break;
    }
    options.sundayStartRow = std::max(0, form.cbSundayStart->currentIndex());
    options.lastSaturdayCounty = form.ckbAlsoLastSat->isChecked();
    options.showKml = form.ShowKml;
    return options;
}

std::optional<TCrossingKmlValues> AskCrossingKmlValues(const TCrossingKmlSetup& setup)
{
    if (!FormsAvailable()) return std::nullopt;
    TfmPrepareKML form;
    SetUpOptions(form, setup.SundayChoices, setup.MapsDirectory);
    form.ckbAlsoLastSat->setVisible(false);
    form.Extension = setup.Suffix;
    form.ContestName = cfw::Bounded(setup.ContestName, 49);
    form.ShowModal();
    if (!form.PrepareRequested) return std::nullopt;
    TCrossingKmlValues values;
    values.FileName = S(form.ebFileName->text());
    values.CallSign = Trim(S(form.ebAssocCall->text()));
    if (values.CallSign.empty()) values.CallSign = Trim(S(form.ebCallSign->text()));
    values.DescriptionFormat = std::max(0, form.cbDescFormat->currentIndex());
    switch (form.Days()) {
    case TKmlDays::SaturdayOnly: values.Days = TCrossingKmlValues::SaturdayOnly; break;
    case TKmlDays::SundayOnly: values.Days = TCrossingKmlValues::SundayOnly; break;
    case TKmlDays::BothDays: values.Days = TCrossingKmlValues::BothDays; break;
    case TKmlDays::NoDays: values.Days = TCrossingKmlValues::NoDay; break;
    }
    values.SundayStart = std::max(0, form.cbSundayStart->currentIndex());
    values.ShowKml = form.ShowKml;
    values.Polygons = form.IncludeCtyPoly;
    values.Crossings = form.IncludeCrossings;
    values.Aprs = form.IncludeAprs;
    values.AprsCalls = form.AprsCall;
    values.PlannedPath = form.IncludePlannedPath;
    values.PathFile = form.PlannedPathFile;
    values.SecondPath = form.IncludeSecondPath;
    values.SecondPathFile = form.SecondPathFile;
    values.MiscPlacemarks = form.IncludeMiscPlacemarks;
    values.PlacemarkFile = form.MiscPlacemarksFile;
    return values;
}

// ---- viewer

TfmShowKML::TfmShowKML(QWidget* parent) : TForm(parent)
{
    setObjectName("fmShowKML");
    setWindowTitle("KML File");
    moKMLInstruct = NewNamed<QPlainTextEdit>(this, "moKMLInstruct");
    moKMLInstruct->setPlainText("You can edit the file below including adding notes. \n"
                                "Please be sure you keep the format of the Placemark tags and their contents.");
    moKMLInstruct->setReadOnly(true);
    FillBackground(moKMLInstruct, Qt::yellow);
    moKMLInstruct->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    moKMLInstruct->setFixedHeight(48);
    moShowKML = NewNamed<QPlainTextEdit>(this, "moShowKML");
    moShowKML->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    moShowKML->setLineWrapMode(QPlainTextEdit::NoWrap);
    bnSave = NewNamed<QPushButton>(this, "bnSave", "Save");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnSave);
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moKMLInstruct);
    layout->addWidget(moShowKML, 1);
    layout->addLayout(buttons);
    resize(760, 560);
    connect(moShowKML, &QPlainTextEdit::textChanged, this, [this] { moShowKMLChange(); });
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
}

void TfmShowKML::FormActivate()
{
    moShowKML->setVisible(false);
    std::string text;
    Unreadable = !ReadFileText(FilePath, text);
    if (Unreadable) {
        moShowKML->clear();
        ShowMessage("The KML file " + FilePath + " could not be read");
    } else {
        // CR LF files show as lines; Save writes LF.
        std::string lines;
        for (char c : text)
            if (c != '\r') lines += c;
        if (!lines.empty() && lines.back() == '\n') lines.pop_back();
        moShowKML->setPlainText(Q(lines));
    }
    moShowKML->setVisible(true);
    Changed = false;
    asked_ = false;
}

void TfmShowKML::moShowKMLChange() { Changed = true; }

bool TfmShowKML::Save()
{
    if (Unreadable) return false;
    if (!WriteFileAtomic(FilePath, S(moShowKML->toPlainText()) + "\n")) {
        ShowMessage("Cannot write " + FilePath);
        return false;
    }
    Changed = false;
    return true;
}

void TfmShowKML::bnSaveClick()
{
    Save();
    CloseWithResult(mrOk);
}

void TfmShowKML::bnCloseClick() { CloseWithResult(mrCancel); }

bool TfmShowKML::FormCloseQuery()
{
    if (Changed && !Unreadable && !asked_) {
        asked_ = true;
        if (MessageDlg("You made changes, do you want to save them?", "Warning", mbYesNo, mrNo, mtWarning) == mrYes)
            Save();
    }
    return true;
}

void TfmShowKML::done(int result)
{
    FormCloseQuery();
    TForm::done(result);
}

void ShowKmlFile(const std::string& path)
{
    if (!FormsAvailable()) return;
    TfmShowKML form;
    form.FilePath = path;
    form.CenterOnMainWindow();
    form.ShowModal();
}

}  // namespace vindle

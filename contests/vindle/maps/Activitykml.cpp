// The activity KML dialog and the layout question of the active-stations file (see Activityforms.h).
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>
#include <system_error>

#include "contestframework/FwText.h"
#include "contests/vindle/maps/Activityforms.h"
#include "contests/vindle/maps/Aprstracks.h"
#include "contests/vindle/maps/Mapforms.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {
// Size limit handed to both text builders in ActivityKmlDialog, for the balloon and for the
// snippet alike.
constexpr size_t kBalloonSize = 1200;

// The fixed-width font and the lack of wrapping keep the line structure visible, which is what the
// user has to compare between the file and the two samples.
QPlainTextEdit* SampleMemo(QWidget* parent, const char* name, const QString& text)
{
    auto* memo = NewNamed<QPlainTextEdit>(parent, name);
    memo->setPlainText(text);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return memo;
}
}  // namespace

// ---- the layout question

TfmSpecifyFormat::TfmSpecifyFormat(QWidget* parent) : TForm(parent)
{
    setObjectName("fmSpecifyFormat");
    setWindowTitle("Specifying the format of the Active Stations File");
    Memo1 = NewNamed<QPlainTextEdit>(this, "Memo1");
    Memo1->setPlainText("Please specify which of the following formats describe the arrangement \n"
                        "of your active stations data. Note that upper/lower case is not important.\n"
                        "[=,] indicates that this delimiter may be either an equal sign or a comma \n"
                        "The remaining delimiters should all be commas.");
    Memo1->setReadOnly(true);
    FillBackground(Memo1, Qt::yellow);
    Memo1->setFixedHeight(76);
    GroupBox3 = NewNamed<QGroupBox>(this, "GroupBox3", "  Your Active Stations File  ");
    // Empty for now; bnPrepareClick fills it with the user's file just before the question is
    // shown.
    moActiveStnsFile = SampleMemo(GroupBox3, "moActiveStnsFile", "");
    (new QVBoxLayout(GroupBox3))->addWidget(moActiveStnsFile);
    GroupBox1 = NewNamed<QGroupBox>(this, "GroupBox1", "  By Stations Format  ");
    // Both samples describe the same activity. W3BBB/M stands on one line with three counties
    // here, while in the other sample it appears on all three county lines: Kent lists three
    // stations, Sussex two and New Castle one.
    moByStations = SampleMemo(GroupBox1, "moByStations",
                              "K3AAA[=,]Kent,Sussex\nW3BBB/M[=,]New Castle,Kent,Sussex\nN3CCC(Sat only)[=,]Kent");
    (new QVBoxLayout(GroupBox1))->addWidget(moByStations);
    GroupBox2 = NewNamed<QGroupBox>(this, "GroupBox2", "  By Counties Format  ");
    moByCounties = SampleMemo(GroupBox2, "moByCounties",
                              "Kent[=,]K3AAA,W3BBB/M,N3CCC(Sat only)\nSussex[=,]K3AAA,W3BBB/M\nNew Castle[=,]W3BBB/M");
    (new QVBoxLayout(GroupBox2))->addWidget(moByCounties);
    rgFormat = NewNamed<QGroupBox>(this, "rgFormat", "  Specify the format of your Active Stations data file  ");
    rbByStations = NewNamed<QRadioButton>(rgFormat, "rbByStations", "By Stations Format");
    rbByCounties = NewNamed<QRadioButton>(rgFormat, "rbByCounties", "By Counties Format");
    // Preselected, so ByCounties returns false unless the user changes the choice. The two radio
    // buttons exclude each other because they share the parent rgFormat.
    rbByStations->setChecked(true);
    auto* choices = new QHBoxLayout(rgFormat);
    choices->addWidget(rbByStations);
    choices->addWidget(rbByCounties);
    bnApply = NewNamed<QPushButton>(this, "bnApply", "Close");
    auto* samples = new QHBoxLayout;
    samples->addWidget(GroupBox1);
    samples->addWidget(GroupBox2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnApply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addWidget(GroupBox3, 1);
    layout->addLayout(samples);
    layout->addWidget(rgFormat);
    layout->addLayout(buttons);
    resize(620, 480);
    // The form offers no cancel button, and its caller reads the checked format without looking at
    // the modal result.
    connect(bnApply, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });
}

// ---- the activity KML dialog

TfmPrepareActivityKML::TfmPrepareActivityKML(QWidget* parent) : TForm(parent)
{
    setObjectName("fmPrepareActivityKML");
    setWindowTitle("Preparing Activity KML Files");
    ebCallSign = NewNamed<QLineEdit>(this, "ebCallSign");
    GroupBox1 = NewNamed<QGroupBox>(this, "GroupBox1", "  For use by the QSO Party Webmaster  ");
    ckbActiveStations = NewNamed<QCheckBox>(GroupBox1, "ckbActiveStations",
                                            "Stations Active in Each County from the Active Stations File");
    ebActiveStnsFile = NewNamed<QLineEdit>(GroupBox1, "ebActiveStnsFile");
    // Read-only, so the path comes from bnBrowseClick; the file is opened later, in
    // bnPrepareClick.
    ebActiveStnsFile->setReadOnly(true);
    ebActiveStnsFile->setToolTip("Text file County Full Name=Stn1,Stn2,...,StnN");
    bnBrowse = NewNamed<QPushButton>(GroupBox1, "bnBrowse", "Browse");
    ckbShowOnlyInactiveCty = NewNamed<QCheckBox>(GroupBox1, "ckbShowOnlyInactiveCty",
                                                 "Show only those counties having no activity");
    ckbShowOnlyInactiveCty->setToolTip("Requires an Active Stns File");
    ckbMultipleAprs = NewNamed<QCheckBox>(GroupBox1, "ckbMultipleAprs", "Show Multiple APRS Tracks and Planned Paths");
    bnMultipleAprs = NewNamed<QPushButton>(GroupBox1, "bnMultipleAprs", "Define Tracks/Paths");
    ckbWantsNeeds = NewNamed<QCheckBox>(GroupBox1, "ckbWantsNeeds",
                                        "Show County Hunter Needs for Each County Based On the Needs File");
    ebNeedsFile = NewNamed<QLineEdit>(GroupBox1, "ebNeedsFile");
    // Read-only because choosing this file does more than set the text: bnBrowseNeedsClick also
    // converts it and loads the county table. A typed path would skip that step.
    ebNeedsFile->setReadOnly(true);
    ebNeedsFile->setToolTip("Text file County Full Name=Stn1,Stn2,...,StnN");
    bnBrowseNeeds = NewNamed<QPushButton>(GroupBox1, "bnBrowseNeeds", "Browse");
    gbFileDest = NewNamed<QGroupBox>(this, "gbFileDest", "  KML Data Will Be Written To ");
    ebDirectory = NewNamed<QLineEdit>(gbFileDest, "ebDirectory");
    ebDirectory->setReadOnly(true);
    ebFileName = NewNamed<QLineEdit>(gbFileDest, "ebFileName");
    // Derived from ebCallSign and Extension, and therefore not editable. To change the name, the
    // user edits the box at the top.
    ebFileName->setReadOnly(true);
    ckbShowKML = NewNamed<QCheckBox>(this, "ckbShowKML", "Show KML on Completion");
    bnPrepare = NewNamed<QPushButton>(this, "bnPrepare", "Prepare KML File");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Cancel");

    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel("File Name", this));
    name->addWidget(ebCallSign, 1);
    auto* group = new QGridLayout(GroupBox1);
    group->addWidget(ckbActiveStations, 0, 0, 1, 3);
    group->addWidget(new QLabel("Active Stns File", GroupBox1), 1, 0);
    group->addWidget(ebActiveStnsFile, 1, 1);
    group->addWidget(bnBrowse, 1, 2);
    group->addWidget(ckbShowOnlyInactiveCty, 2, 0, 1, 3);
    group->addWidget(ckbMultipleAprs, 3, 0, 1, 2);
    group->addWidget(bnMultipleAprs, 3, 2);
    group->addWidget(ckbWantsNeeds, 4, 0, 1, 3);
    group->addWidget(new QLabel("Needs File", GroupBox1), 5, 0);
    group->addWidget(ebNeedsFile, 5, 1);
    group->addWidget(bnBrowseNeeds, 5, 2);
    auto* destination = new QGridLayout(gbFileDest);
    destination->addWidget(new QLabel("Directory:", gbFileDest), 0, 0);
    destination->addWidget(ebDirectory, 0, 1);
    destination->addWidget(new QLabel("As File", gbFileDest), 1, 0);
    destination->addWidget(ebFileName, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ckbShowKML);
    buttons->addStretch();
    buttons->addWidget(bnPrepare);
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(GroupBox1);
    layout->addWidget(gbFileDest);
    layout->addLayout(buttons);
    resize(600, 400);

    // textChanged also fires when code sets the text, so the file name follows the call sign
    // however it changes.
    connect(ebCallSign, &QLineEdit::textChanged, this, [this] { ebCallSignChange(); });
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnBrowseNeeds, &QPushButton::clicked, this, [this] { bnBrowseNeedsClick(); });
    connect(bnMultipleAprs, &QPushButton::clicked, this, [this] { bnMultipleAprsClick(); });
    connect(bnPrepare, &QPushButton::clicked, this, [this] { bnPrepareClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

// Runs on every activation, not just the first, which includes the return from a nested dialog
// such as the format question. Whatever is reset here must be saved beforehand, or set afterwards,
// by code that opens such a dialog.
void TfmPrepareActivityKML::FormActivate()
{
    PrepareRequested = false;
    ckbShowKML->setChecked(false);
    ebDirectory->setText(QString::fromStdString(Directory));
}

// Must run before any file is browsed or normalised, since both paths are built here. The trailing
// delimiter lets names be appended directly: "/maps" becomes "/maps/", and the working file
// "/maps/zzTempNeeds.txt".
void TfmPrepareActivityKML::SetDirectory(const std::string& directory)
{
    Directory = IncludeTrailingPathDelimiter(NormalizePath(directory));
    NormalisedFile = Directory + "zzTempNeeds.txt";
    ebDirectory->setText(QString::fromStdString(Directory));
}

// With the extension ".kml", typing K3AAA shows K3AAA.kml. Extension has to be set before the user
// types, as this runs on text changes alone.
void TfmPrepareActivityKML::ebCallSignChange()
{
    ebFileName->setText(ebCallSign->text() + QString::fromStdString(Extension));
}

void TfmPrepareActivityKML::bnBrowseClick()
{
    TFileDialogRequest request;
    request.Title = "Choosing the Active Stations File";
    request.StartFolder = Directory;
    request.Filter = "Text files (*.txt)|*.txt|All files|*";
    std::string path;
    // Keeps the path and nothing more. The layout of an active-stations file is not known yet;
    // bnPrepareClick asks for it and converts the file then.
    if (PromptForFile(this, request, path)) ebActiveStnsFile->setText(QString::fromStdString(path));
}

// Brings either input layout into the one working file and loads that into CountyStations. Needs
// and active stations share both the file and the table, so the latest call replaces what an
// earlier one loaded. That fits the rule in bnPrepareClick that the two are not combined.
void TfmPrepareActivityKML::Normalise(const std::string& input, bool byCounties)
{
    std::error_code error;
    // Clears away the working file of an earlier run, so that its counties are not loaded again if
    // the new one cannot be written. The error_code overload keeps a missing file, the normal case
    // on a first run, from raising an exception.
    std::filesystem::remove(NormalisedFile, error);
    if (!BuildCountyStationFile(input, NormalisedFile, byCounties)) ShowMessage("Cannot write " + NormalisedFile);
    CountyStations.LoadFromFile(NormalisedFile);
}

void TfmPrepareActivityKML::bnBrowseNeedsClick()
{
    TFileDialogRequest request;
    request.Title = "Choosing the Needs File";
    request.StartFolder = Directory;
    request.Filter = "Text files (*.txt)|*.txt|All files|*";
    std::string path;
    if (!PromptForFile(this, request, path)) return;
    ebNeedsFile->setText(QString::fromStdString(path));
    // A needs file is taken as laid out by counties, so no format question is asked and the table
    // is loaded at once. Preparing with needs alone therefore has no file left to read.
    Normalise(path, true);
}

void TfmPrepareActivityKML::bnMultipleAprsClick()
{
    std::string fragment;
    // Assigned on each use, so leaving the tracks dialog without a result withdraws an earlier
    // choice. TracksFile keeps its old text in that case and has meaning only while TracksChosen
    // is true.
    TracksChosen = DefineAprsTracks("", Directory, fragment);
    if (TracksChosen) TracksFile = fragment;
}

// Checks the combination of boxes, loads the active stations where they are needed, and closes the
// form with PrepareRequested set. Each refused case returns early and leaves the dialog open for
// correction. The KML itself is not written here; ActivityKmlDialog passes the choices on to its
// caller.
void TfmPrepareActivityKML::bnPrepareClick()
{
    const bool active = ckbActiveStations->isChecked(), needs = ckbWantsNeeds->isChecked(),
               inactive = ckbShowOnlyInactiveCty->isChecked();
    // Taken now: closing the format question activates this form again, which clears the box.
    const bool show = ckbShowKML->isChecked();
    // Needs and active stations would both have to come from the single CountyStations table. The
    // same holds for inactive counties, which are found from the active-stations file.
    if (active && needs) {
        ShowMessage("Cannot do Active Stations and County Needs at the same time");
        return;
    }
    if (inactive && needs) {
        ShowMessage("Cannot do Inactive Counties and County Needs at the same time");
        return;
    }
    // The two boxes may be ticked together, as both use the same file. With neither ticked, the
    // file and the format question are skipped.
    if (active || inactive) {
        if (UsCountiesParty) {
            ShowMessage("The resulting KML will be too large (~26MB) for Google Maps");
            return;
        }
        const std::string file = ebActiveStnsFile->text().toStdString();
        TStringList lines;
        // Loading here serves to show the text in the question; Normalise is given the path and
        // has the file read again.
        if (file.empty() || !FileExists(file) || !lines.LoadFromFile(file)) {
            ShowMessage("ERROR:Specified file does not exist");
            return;
        }
        TfmSpecifyFormat format(this);
        QStringList texts;
        for (int i = 0; i < lines.Count(); ++i) texts << QString::fromStdString(lines[i]);
        format.moActiveStnsFile->setPlainText(texts.join('\n'));
        format.ShowModal();
        // Has to wait until the question has closed, because the chosen layout decides how the
        // lines are read. From By Stations input, a line such as K3AAA=Kent,Sussex has to end up
        // under two counties.
        Normalise(file, format.ByCounties());
    }
    // Set after the format question and not before it: FormActivate clears this flag when the form
    // becomes active again.
    PrepareRequested = true;
    ShowKml = show;
    CloseWithResult(mrOk);
}

bool TfmPrepareActivityKML::BuildCountyStationFile(const std::string& input, const std::string& output,
                                                   bool byCounties) const
{
    // The vindle:: prefix is needed: inside the class the plain name finds this member and hides
    // the free function of the same name. CountyNames supplies the counties and must be filled
    // beforehand.
    return vindle::BuildCountyStationFile(CountyNames, input, output, byCounties);
}

int TfmPrepareActivityKML::ActiveStationsBalloon(const std::string& county, std::string& text, size_t size,
                                                 bool borders) const
{
    // Joins the county's entry from the loaded table to the free function that builds the text, so
    // CountyStations has to be loaded first. The result is that function's return value,
    // unchanged.
    return vindle::ActiveStationsBalloon(CountyStations.Entry(county), borders, text, size);
}

int TfmPrepareActivityKML::CountyNeedsText(const std::string& county, std::string& text, size_t size) const
{
    // Uses the same table as the active-stations balloon; which kind of data it holds depends on
    // the file that was normalised last.
    return vindle::CountyNeedsText(CountyStations.Entry(county), text, size);
}

// Sets up the form, runs it, and copies the choices into a value object that no longer depends on
// the form. Returns nothing when forms are not available or when the dialog ended without Prepare.
std::optional<TActivityKmlValues> ActivityKmlDialog(const std::vector<std::string>& countyList,
                                                    const std::string& mapsFolder, bool usCountiesParty)
{
    if (!FormsAvailable()) return std::nullopt;
    TfmPrepareActivityKML form;
    // Keeps the text before the first '=', trimmed: "Kent = KEN" gives "Kent". An entry without
    // '=' is kept whole, because find then returns npos and substr takes everything.
    for (const std::string& entry : countyList) form.CountyNames.push_back(Trim(entry.substr(0, entry.find('='))));
    // Extension, directory and county names are all set before ShowModal, since the handlers use
    // them as soon as the user types or browses.
    form.Extension = ".kml";
    form.SetDirectory(mapsFolder);
    form.UsCountiesParty = usCountiesParty;
    form.CenterOnMainWindow();
    form.ShowModal();
    // The form is still alive here, so its widgets can be read below although the dialog has
    // closed.
    if (!form.PrepareRequested) return std::nullopt;
    TActivityKmlValues values;
    values.fileName = form.ebFileName->text().toStdString();
    values.tracksDefined = form.TracksChosen;
    values.tracksFile = form.TracksFile;
    values.activeStations = form.ckbActiveStations->isChecked();
    values.wantsNeeds = form.ckbWantsNeeds->isChecked();
    values.onlyInactive = form.ckbShowOnlyInactiveCty->isChecked();
    // Taken from the saved copy instead of the check box, which FormActivate may have cleared
    // after the user ticked it.
    values.showKml = form.ShowKml;
    // The balloons outlive the dialog: they are asked for while the KML is written.
    auto stations = std::make_shared<TCountyStations>(form.CountyStations);
    // Captures the shared pointer by value, so the table lives as long as any copy of this
    // callback, and copying the callback does not copy the table. A reference to the form would
    // dangle once this function returns.
    values.countyBalloon = [stations](const std::string& fullName, bool borders, std::string& balloon,
                                      std::string& snippet) {
        // One lookup serves both texts, so balloon and snippet always describe the same county
        // entry.
        const std::string entry = stations->Entry(fullName);
        const int count = ActiveStationsBalloon(entry, borders, balloon, kBalloonSize);
        // Its return value is dropped: the callback reports the count that came from
        // ActiveStationsBalloon.
        CountyNeedsText(entry, snippet, kBalloonSize);
        return count;
    };
    return values;
}

}  // namespace vindle

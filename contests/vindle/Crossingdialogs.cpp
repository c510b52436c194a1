// The crossing search and import dialogs (see Crossingdialogs.h).
#include "contests/vindle/Crossingdialogs.h"

#include <QCoreApplication>
#include <QHBoxLayout>

#include "contests/vindle/Crossingforms.h"
#include "contests/vindle/Crossingsearch.h"
#include "contests/vindle/Pathkml.h"
#include "contests/vindle/Pathsearch.h"
#include "contests/vindle/VindleState.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace vindle {

namespace {

// Holds the dialogs that collect file names for crossing searches and imports, and runs the
// county-line and grid-line searches themselves. Those two share one window class with the file
// fields, the progress display and a busy state; each adds its own path browsing and processing. A
// search checks its files, validates the path, refines it and then locates the crossings, all on
// the window's own thread, so events are pumped by hand. The GPS, text and GPX dialogs run no
// work: they set a flag and close with mrOk, leaving the chosen names to be read from the form.
QString Q(const std::string& text) { return QString::fromStdString(text); }
// The counterpart of Q(): both convert through UTF-8, so a path with accented letters comes back
// unchanged.
std::string S(const QLineEdit* edit) { return edit->text().toStdString(); }

QTextEdit* NewInstructions(QWidget* owner, const char* name, const char* text, bool bold)
{
    auto* memo = NewNamed<QTextEdit>(owner, name);
    memo->setReadOnly(true);
    SetLook(memo, bold ? "background-color: yellow; font-weight: bold;" : "background-color: yellow;");
    memo->setPlainText(text);
    return memo;
}

QLineEdit* NewReadOnly(QWidget* owner, const char* name)
{
    auto* edit = NewNamed<QLineEdit>(owner, name);
    edit->setReadOnly(true);
    return edit;
}

// A group of a label over an edit with its Browse button.
QGroupBox* FileGroup(QWidget* owner, const char* caption, const char* label, QLineEdit* edit, QPushButton* browse,
                     QWidget* extra = nullptr)
{
    auto* group = new QGroupBox(caption, owner);
    auto* layout = new QVBoxLayout(group);
    // The text import passes a null label and gets the field without a line above it.
    if (label) layout->addWidget(new QLabel(label, group));
    auto* line = new QHBoxLayout;
    // The stretch of 1 gives all spare width to the field, so the button keeps its own size.
    line->addWidget(edit, 1);
    line->addWidget(browse);
    layout->addLayout(line);
    if (extra) layout->addWidget(extra);
    return group;
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right edge. The row has no parent until the
    // caller adds it to a layout, which then owns it.
    row->addStretch();
    for (QPushButton* button : buttons) row->addWidget(button);
    return row;
}

bool PickFile(QWidget* owner, bool save, const std::string& title, const std::string& folder, const std::string& filter,
              std::string& path)
{
    // The callers use path only after a true result. On false most of them leave the field as it
    // was, while the GPS and invalid-point dialogs end up with an empty one.
    TFileDialogRequest request;
    request.AskBeforeOverwrite = true;
    request.Kind = save ? TFileDialogKind::Save : TFileDialogKind::Open;
    request.Title = title;
    request.StartFolder = folder;
    request.Filter = filter;
    return PromptForFile(owner, request, path);
}

void Warn(const std::string& text) { MessageDlg(text, "Warning", mbOK, mrOk, mtInformation); }

// The step numbers are repeated in the button captions that TfmFindCrossings passes to its base,
// "5. Browse", "6. Browse" and "7. Process". Adding or removing a step means changing those
// captions too.
const char* kFindInstructions =
    "0. Optionally load the county overlay made by \"Generate a County Overlay for Google Maps\" into the map "
    "service as a layer.\n"
    "1. Draw your route in the map service.\n"
    "2. Export the route's directions as a KML file.\n"
    "3. Save the KML file where you can find it.\n"
    "4. Check that the right QSO party is selected.\n"
    "5. Browse to that KML file.\n"
    "6. Choose the file for the county line crossings.\n"
    "7. Press Process. The search typically takes 30 to 45 seconds, 3 to 5 minutes for a long path.";

// Steps 4, 5 and 6 are likewise the numbers on the buttons of TfmFindGridCrossings.
const char* kGridInstructions =
    "1. Design your route in the map service and save it.\n"
    "2. Retrieve the route and save it as a KML file.\n"
    "3. Check the path file's name.\n"
    "4. Browse to that KML file.\n"
    "5. Choose the file for the grid line crossings.\n"
    "6. Press Process. It may take a few minutes.";

}  // namespace

// ---- large status

TfmLargeCrossingStatus::TfmLargeCrossingStatus(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Last County Line Crossing Found");
    // Keeps the last crossing visible above other windows.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    ebFindCrLargeStatus = NewReadOnly(this, "ebFindCrLargeStatus");
    ebFindCrTime = NewReadOnly(this, "ebFindCrTime");
    QFont big = font();
    // The size is in pixels, so the text does not grow with the screen's DPI as a point size
    // would.
    big.setPixelSize(37);
    big.setBold(true);
    ebFindCrLargeStatus->setFont(big);
    ebFindCrTime->setFont(big);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ebFindCrLargeStatus);
    layout->addWidget(ebFindCrTime);
    resize(700, 140);
}

// ---- invalid points

TfmInvalidLatLon::TfmInvalidLatLon(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Warning: Input File Contains Invalid Lat/Lon");
    // Left empty here because the text depends on the points found;
    // TfmFindCrossings::bnProcessClick fills it in before showing the form.
    moWarning = NewInstructions(this, "moWarning", "", true);
    ckbSaveValidData = NewNamed<QCheckBox>(this, "ckbSaveValidData", "Save Valid Lat Lon Data to This File to Continue Using");
    ebSaveValidData = NewReadOnly(this, "ebSaveValidData");
    bnBrowseValid = NewNamed<QPushButton>(this, "bnBrowseValid", "Browse");
    ckbSaveInvalidData = NewNamed<QCheckBox>(this, "ckbSaveInvalidData", "Save Invalid Lat Lon Data to This File for Review");
    ebSaveInvalidData = NewReadOnly(this, "ebSaveInvalidData");
    bnBrowseInvalid = NewNamed<QPushButton>(this, "bnBrowseInvalid", "Browse");
    bnContinue = NewNamed<QPushButton>(this, "bnContinue", "Continue");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moWarning, 1);
    auto* valid = new QGroupBox("  Save Valid Lat Lon Data   ", this);
    auto* validLayout = new QVBoxLayout(valid);
    validLayout->addWidget(ckbSaveValidData);
    auto* validLine = new QHBoxLayout;
    validLine->addWidget(ebSaveValidData, 1);
    validLine->addWidget(bnBrowseValid);
    validLayout->addLayout(validLine);
    layout->addWidget(valid);
    auto* invalid = new QGroupBox("  Save Invalid Lat Lon Data    ", this);
    auto* invalidLayout = new QVBoxLayout(invalid);
    invalidLayout->addWidget(ckbSaveInvalidData);
    auto* invalidLine = new QHBoxLayout;
    invalidLine->addWidget(ebSaveInvalidData, 1);
    invalidLine->addWidget(bnBrowseInvalid);
    invalidLayout->addLayout(invalidLine);
    layout->addWidget(invalid);
    layout->addLayout(ButtonRow({bnContinue, bnCancel}));
    // The field is cleared before the dialog opens, so cancelling leaves it empty and
    // bnContinueClick will ask about it. The two connections copy this local lambda, since it is
    // gone once the constructor returns.
    auto browse = [this](QLineEdit* edit) {
        edit->clear();
        std::string path;
        if (PickFile(this, true, "Save", "", "KML files (*.kml)|*.kml|Text files (*.txt)|*.txt|All files (*.*)|*.*", path))
            edit->setText(Q(path));
    };
    connect(bnBrowseValid, &QPushButton::clicked, this, [this, browse] { browse(ebSaveValidData); });
    connect(bnBrowseInvalid, &QPushButton::clicked, this, [this, browse] { browse(ebSaveInvalidData); });
    connect(bnContinue, &QPushButton::clicked, this, [this] { bnContinueClick(); });
    // Cancel closes without setting Continue, which is what the search window tests afterwards.
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    resize(520, 420);
}

void TfmInvalidLatLon::bnContinueClick()
{
    // Answers whether Continue may go on for one checkbox. An unchecked box or a filled field
    // passes. A checked box with a blank field asks: Yes returns false and keeps the form open so
    // that a file can be chosen, No clears the box and passes. A box still checked after this
    // therefore has a file name.
    auto fileChosen = [](QCheckBox* box, QLineEdit* edit, const char* question) {
        if (!box->isChecked() || !Trim(S(edit)).empty()) return true;
        if (MessageDlg(question, "Warning", mbYesNo, mrNo, mtWarning) == mrYes) return false;
        box->setChecked(false);
        return true;
    };
    // The valid-data file is settled first; while it is still open, the question about the invalid
    // data is not asked.
    if (!fileChosen(ckbSaveValidData, ebSaveValidData, "Please specify a file for the saved valid data")) return;
    if (!fileChosen(ckbSaveInvalidData, ebSaveInvalidData, "Please specify a file for the saved invalid data")) return;
    Continue = true;
    CloseWithResult(mrOk);
}

// ---- the shared search window

TCrossingSearchForm::TCrossingSearchForm(QWidget* parent, const char* caption, const char* instructions,
                                         const char* pathLabel, const char* browsePath, const char* crossingsLabel,
                                         const char* browseCrossings, const char* process)
    : TForm(parent)
{
    setWindowTitle(caption);
    moInstruct = NewInstructions(this, "moInstruct", instructions, true);
    ebPathFile = NewReadOnly(this, "ebPathFile");
    bnBrowsePath = NewNamed<QPushButton>(this, "bnBrowsePath", browsePath);
    ebCrossings = NewReadOnly(this, "ebCrossings");
    bnBrowseCrossings = NewNamed<QPushButton>(this, "bnBrowseCrossings", browseCrossings);
    ebStatus = NewReadOnly(this, "ebStatus");
    ebMinSec = NewReadOnly(this, "ebMinSec");
    ebMinSec->setText("00:00");
    ebMinSec->setFixedWidth(70);
    bnProcess = NewNamed<QPushButton>(this, "bnProcess", process);
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    // The layout and the input group are kept as members because TfmFindCrossings adds its status
    // bar and its reverse checkbox to them after this constructor has finished.
    layout_ = new QVBoxLayout(this);
    layout_->addWidget(moInstruct, 1);
    inputGroup_ = FileGroup(this, "  Input File  ", pathLabel, ebPathFile, bnBrowsePath);
    layout_->addWidget(inputGroup_);
    layout_->addWidget(FileGroup(this, "  Output File  ", crossingsLabel, ebCrossings, bnBrowseCrossings));
    auto* status = new QGroupBox("  Status   ", this);
    auto* statusLayout = new QVBoxLayout(status);
    auto* labels = new QHBoxLayout;
    labels->addWidget(new QLabel("Last Crossing Found", status), 1);
    labels->addWidget(new QLabel("Mins:Secs", status));
    statusLayout->addLayout(labels);
    auto* fields = new QHBoxLayout;
    fields->addWidget(ebStatus, 1);
    fields->addWidget(ebMinSec);
    statusLayout->addLayout(fields);
    layout_->addWidget(status);
    layout_->addLayout(ButtonRow({bnProcess, bnCancel}));
    // bnBrowsePath is not connected here. Each derived window connects it to its own click method,
    // since only the county-line one turns KMZ files away.
    connect(bnBrowseCrossings, &QPushButton::clicked, this, [this] { bnBrowseCrossingsClick(); });
    connect(bnProcess, &QPushButton::clicked, this, [this] { bnProcessClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    resize(560, 560);
}

void TCrossingSearchForm::bnBrowseCrossingsClick()
{
    std::string path;
    if (PickFile(this, true, "Save", "", "Text files (*.txt)|*.txt|All files (*.*)|*.*", path)) ebCrossings->setText(Q(path));
}

// The locators call this while they hold the window's thread. Without processEvents() the new text
// would not be painted until the search ended. The same call also delivers mouse clicks and keys,
// so the buttons have to be disabled by SetBusy for the duration.
void TCrossingSearchForm::ShowProgress(const std::string& line, const std::string& elapsed)
{
    ebStatus->setText(Q(line));
    ebMinSec->setText(Q(elapsed));
    QCoreApplication::processEvents();
}

void TCrossingSearchForm::reject()
{
    // A dismissal that arrives through processEvents() is ignored while a search runs. Otherwise
    // the window could close under a locator that still reports to it.
    if (!busy_) TForm::reject();
}

// Each SetBusy(true) needs its SetBusy(false) before the method returns. If one were left out, the
// buttons would stay disabled and reject() would keep refusing, so the user could not leave the
// window.
void TCrossingSearchForm::SetBusy(bool busy)
{
    busy_ = busy;
    bnProcess->setEnabled(!busy);
    bnCancel->setEnabled(!busy);
    bnBrowsePath->setEnabled(!busy);
    bnBrowseCrossings->setEnabled(!busy);
}

// ---- county lines

TfmFindCrossings::TfmFindCrossings(QWidget* parent)
    : TCrossingSearchForm(parent, "Finding County Line Crossings", kFindInstructions,
                          "Specifiy the Path KML File of Lat/Lon Values", "5. Browse",
                          "Write County Line Crossing Info to this File", "6. Browse", "7. Process")
{
    ckbReversePath = NewNamed<QCheckBox>(this, "ckbReversePath", "Reverse this Path");
    // Goes into the group's existing layout, which places it below the path field.
    inputGroup_->layout()->addWidget(ckbReversePath);
    StatusBar1 = NewNamed<QStatusBar>(this, "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    layout_->addWidget(StatusBar1);
    // Has this window as its Qt parent and is deleted with it, so no explicit delete is needed.
    LargeStatus = new TfmLargeCrossingStatus(this);
    connect(bnBrowsePath, &QPushButton::clicked, this, [this] { bnBrowsePathClick(); });
}

TfmFindCrossings::~TfmFindCrossings() = default;

void TfmFindCrossings::bnBrowsePathClick()
{
    std::string path;
    if (!PickFile(this, false, "Open", "", "KML files (*.kml)|*.kml|All files (*.*)|*.*", path)) return;
    // The name is upper-cased first, so "route.kmz" and "Route.KMZ" are both caught. A KMZ is a
    // zip archive, and the search needs the KML text inside it. On refusal the field keeps its
    // earlier path.
    if (UpperCase(path).find(".KMZ") != std::string::npos) {
        MessageDlg("You must first unzip the KMZ file to extract the KML file. To use windows to unzip the file change "
                   "the KMZ extension to zip",
                   "Cannot use KMZ", mbOK, mrOk, mtWarning);
        return;
    }
    ebPathFile->setText(Q(path));
}

// Returns true when the search may go on, that is, when no state outside the operation was found.
// It pumps events while it works, so the caller marks the window busy around it.
bool TfmFindCrossings::CheckStatesOnPath()
{
    StatusBar1->showMessage("Checking for unidentified states on the path");
    // Filled by position: the path file first, then the files and folders with the state data. The
    // order must match the fields of TStatesCheckFiles.
    TStatesCheckFiles files{S(ebPathFile),    StateRangesFile, StateSelectFile, CountyHunterPolygonFolder,
                            MapsDirectory,    StateFullToAbbrevFile};
    std::string fileError;
    const std::vector<std::string> outside = StatesOutsideOperation(
        files, PolygonNames,
        [this](const std::string& text) {
            StatusBar1->showMessage(Q(text));
            QCoreApplication::processEvents();
        },
        fileError);
    // An error text is shown but does not decide the result; the list of states does. With an
    // error and an empty list the method still returns true.
    if (!fileError.empty()) MessageDlg(fileError, "File Error", mbOK, mrOk, mtError);
    if (outside.empty()) return true;
    StatusBar1->showMessage("There are state(s) on path that were not identified");
    // The advice depends on the mode: in a cross-country operation a new operation may be started
    // for this path, while in a QSO party only the path can change.
    Warn(CrossCountry ? "ADVISORY: One or more states on the path are not for the current cross-country operation. "
                        "You should either revise the path or start a new operation using the current path."
                      : "ADVISORY: One or more states on the path are not for the current QSO party. You should "
                        "revise the path to include only the state of the QSO party");
    return false;
}

void TfmFindCrossings::bnProcessClick()
{
    // Both file fields are checked before the slower state check, so a missing name is reported at
    // once.
    if (!FileIsReadable(NormalizePath(S(ebPathFile)))) {
        Warn("ERROR:Path file does not exist.");
        return;
    }
    if (Trim(S(ebCrossings)).empty()) {
        Warn("ERROR:Please specify a file for the county line crossings.");
        return;
    }
    SetBusy(true);
    const bool statesOk = CheckStatesOnPath();
    // Released before the result is tested, so the early return below leaves the buttons usable.
    SetBusy(false);
    if (!statesOk) return;
    // Only this local copy moves to the reversed file. The field keeps the original name, so
    // pressing Process again with the box still checked reverses the original and not the reversed
    // copy.
    std::string path = S(ebPathFile);
    if (ckbReversePath->isChecked()) {
        const std::string reversed = ReversedPathName(path);
        if (!ReversePathFile(path, reversed)) {
            ShowMessage("ERROR:Unable to reverse the path data");
            return;
        }
        path = reversed;
    }
    TCrossingLocator locator(path, ValidPathFile, RefPathFile, S(ebCrossings), "", State().Geography);
    // The callback holds this window's pointer. That is sound because the locator is a local of
    // this method and is gone before the window is.
    locator.SetProgress([this](const std::string& line, const std::string& elapsed) { ShowProgress(line, elapsed); });
    // The box and the start values are handed over before ValidatePath(), whose result selects
    // between the search and the invalid-point dialog.
    locator.SetStateBox(MaxNorth, MaxSouth, MaxEast, MaxWest);
    locator.SetStartPoint(0, 0);
    locator.SetStartTime(NowUtc());
    locator.SetComputeTimes(false);
    // The order is fixed: the path is validated, then refined, then searched for crossings. An
    // invalid path skips this block and reaches the dialog below.
    if (locator.ValidatePath()) {
        SetBusy(true);
        StatusBar1->showMessage("Refining the input path");
        // The refinement starts on this same thread right after, so the message has to be painted
        // now or it would not be seen.
        QCoreApplication::processEvents();
        locator.RefinePath();
        StatusBar1->showMessage("Locating the crossings - please standby");
        QCoreApplication::processEvents();
        locator.LocateCrossings();
        SetBusy(false);
        // Success is set only once the crossings have been located, so a closed window without it
        // means that no search was completed.
        Success = true;
        CloseWithResult(mrOk);
        return;
    }
    TfmInvalidLatLon warning(this);
    // At most 100 characters of the summary are quoted, which keeps the advice below it in view.
    // substr(0, 100) takes a shorter summary whole, and an empty one is no problem either.
    warning.moWarning->setPlainText(
        Q("NOTE: Please check that you have the right QSO party and/or data\n" + locator.FormatInvalidSummary().substr(0, 100) +
          "\nAt your option you can do the following\n1. Save the valid data for later use and/or\n"
          "2. Save the invalid data for later review by import into a mapping program"));
    warning.CenterOnMainWindow();
    warning.ShowModal();
    // After Cancel nothing is saved and the search window stays open with its fields unchanged.
    if (!warning.Continue) return;
    // The invalid points are saved first because the next test may end the method. A user who
    // checks only this box still gets the file.
    if (warning.ckbSaveInvalidData->isChecked()) locator.SaveInvalidPoints(S(warning.ebSaveInvalidData));
    // Without a file of valid points there is nothing to go on with, so the run ends here.
    if (!warning.ckbSaveValidData->isChecked()) {
        ShowMessage("ERROR:The KML lat/lon file is not valid for this QSO party");
        return;
    }
    // Cannot be blank at this point: bnContinueClick lets a checked box through only with a file
    // name.
    const std::string valid = S(warning.ebSaveValidData);
    if (!locator.SaveValidatedPath(valid)) {
        ShowMessage("ERROR:Unable to write " + valid);
        return;
    }
    // Yes puts the saved file's name into the path field and starts nothing. The next press of
    // Process takes that file through all the checks again, the validation included.
    if (MessageDlg("Continue finding crossings with the validated data?", "Information", mbYesNo, mrNo, mtInformation) ==
        mrYes)
        ebPathFile->setText(Q(valid));
}

// ---- grid lines

TfmFindGridCrossings::TfmFindGridCrossings(QWidget* parent)
    : TCrossingSearchForm(parent, "Finding Grid Line Crossings", kGridInstructions, "Specifiy the Path KML File",
                          "4. Browse", "Write Grid Line Crossing Info to this File", "5. Browse", "6. Process")
{
    connect(bnBrowsePath, &QPushButton::clicked, this, [this] { bnBrowsePathClick(); });
}

void TfmFindGridCrossings::bnBrowsePathClick()
{
    std::string path;
    // A cancelled dialog keeps the path chosen before.
    if (PickFile(this, false, "Open", "", "KML files (*.kml)|*.kml|All files (*.*)|*.*", path)) ebPathFile->setText(Q(path));
}

void TfmFindGridCrossings::bnProcessClick()
{
    if (!FileIsReadable(NormalizePath(S(ebPathFile)))) {
        ShowMessage("ERROR:Path file does not exist");
        return;
    }
    if (Trim(S(ebCrossings)).empty()) {
        ShowMessage("ERROR:Please specify a file for the grid line crossings");
        return;
    }
    // Takes no county geography, unlike the county-line locator, and this window makes no check
    // for states on the path.
    TGridCrossingLocator locator(S(ebPathFile), ValidPathFile, RefPathFile, S(ebCrossings));
    locator.SetProgress([this](const std::string& line, const std::string& elapsed) { ShowProgress(line, elapsed); });
    locator.SetStateBox(MaxNorth, MaxSouth, MaxEast, MaxWest);
    locator.SetStartTime(NowUtc());
    if (!locator.ValidatePath()) {
        // There is no repair dialog here: the bad points go to the diagnostics, each cut to 60
        // characters, and the run stops. The window stays open so that another path can be chosen.
        for (int i = 0; i < locator.GetInvalidPointCount(); ++i)
            WriteDiagnostic("DEBUG:Bad LatLon=" + locator.GetInvalidPoint(i).substr(0, 60));
        ShowMessage("ERROR:The KML lat/lon file is not valid for this QSO party");
        return;
    }
    // Set only after validation, so the early returns above have no busy state to undo.
    SetBusy(true);
    locator.RefinePath();
    locator.LocateCrossings();
    SetBusy(false);
    Success = true;
    CloseWithResult(mrOk);
}

// ---- GPS recording

TfmAnalyzeGPSRecord::TfmAnalyzeGPSRecord(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Finding Crossing Times from a GPS Recording");
    moInstruct = NewInstructions(
        this, "moInstruct",
        "This function analyzes a recording of GPS data to find the times at which you changed counties. The "
        "recording must hold at least the GPRMC sentences.\n\nWhen the recording spans several states, select the "
        "right QSO party or cross-country contest first.",
        false);
    ebGPSRecording = NewReadOnly(this, "ebGPSRecording");
    bnBrowseRecording = NewNamed<QPushButton>(this, "bnBrowseRecording", "Browse");
    ebCrossingTimes = NewReadOnly(this, "ebCrossingTimes");
    bnBrowseTimes = NewNamed<QPushButton>(this, "bnBrowseTimes", "Browse");
    bnFindTimes = NewNamed<QPushButton>(this, "bnFindTimes", "Find Crossing Times");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstruct, 1);
    layout->addWidget(FileGroup(this, "", "GPS Recording File", ebGPSRecording, bnBrowseRecording));
    layout->addWidget(FileGroup(this, "", "Save Crossing Times to this file ", ebCrossingTimes, bnBrowseTimes));
    layout->addLayout(ButtonRow({bnFindTimes, bnCancel}));
    // A cancelled file dialog empties its edit.
    connect(bnBrowseRecording, &QPushButton::clicked, this, [this] {
        std::string path;
        // InitialFolder is read at the click, so a value assigned after construction but before
        // the dialog is used still counts.
        ebGPSRecording->setText(PickFile(this, false, "Open", InitialFolder, "All files (*.*)|*.*", path) ? Q(path) : QString());
    });
    connect(bnBrowseTimes, &QPushButton::clicked, this, [this] {
        std::string path;
        ebCrossingTimes->setText(
            PickFile(this, true, "Save", InitialFolder, "Text files (*.txt)|*.txt|All files (*.*)|*.*", path) ? Q(path)
                                                                                                          : QString());
    });
    connect(bnFindTimes, &QPushButton::clicked, this, [this] {
        // Find is set before closing and tells a press of this button from Cancel. The fields are
        // not checked here, so either may still be empty.
        Find = true;
        CloseWithResult(mrOk);
    });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    resize(520, 360);
}

// ---- text import

TfmInstructST::TfmInstructST(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Importing Crossings from a Text File");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    moInstructST = NewInstructions(
        this, "moInstructST",
        "This dialog assumes you have already created a county line crossings file in a text file format where each "
        "line has the form\n\nFromCounty-ToCounty HwyName Latitude Longitude\n\nSpecify the file below, then import "
        "the crossings with the button Assign Crossings.\n\nIf you need to create a crossing file use the menu item "
        "Notes on Crossing File Development",
        true);
    // Unlike the file fields of the other dialogs this one can be typed into, so its text need not
    // come from the file dialog.
    ebOpenExistingCross = NewNamed<QLineEdit>(this, "ebOpenExistingCross");
    bnBrowseCrossing = NewNamed<QPushButton>(this, "bnBrowseCrossing", "Browse");
    bnAssign = NewNamed<QPushButton>(this, "bnAssign", "Assign Crossings");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstructST, 1);
    layout->addWidget(FileGroup(this, "  Open Existing Crossings File  ", nullptr, ebOpenExistingCross, bnBrowseCrossing));
    layout->addLayout(ButtonRow({bnAssign, bnClose}));
    connect(bnBrowseCrossing, &QPushButton::clicked, this, [this] { bnBrowseCrossingClick(); });
    connect(bnAssign, &QPushButton::clicked, this, [this] { bnAssignClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    resize(520, 360);
}

// Turns the button on again each time this method runs, whatever state it was left in.
void TfmInstructST::FormActivate() { bnBrowseCrossing->setEnabled(true); }

void TfmInstructST::bnBrowseCrossingClick()
{
    // The window stays on top of others, so it is minimised while the file dialog is open.
    // showNormal() below runs after a choice and after a cancel alike, so the window comes back in
    // both cases.
    showMinimized();
    TFileDialogRequest request;
    request.AskBeforeOverwrite = true;
    request.Title = "Selecting Crossing File";
    request.StartFolder = InitialFolder;
    request.Filter = "Text files (*.txt)|*.TXT|Dat files (*.dat)|*.DAT|All files (*.*)|*.*";
    request.DefaultExtension = "txt";
    std::string path;
    if (PromptForFile(this, request, path)) ebOpenExistingCross->setText(Q(path));
    showNormal();
}

void TfmInstructST::bnAssignClick()
{
    Assign = true;
    // Anything beyond kPathLength characters is cut off; an empty field gives an empty name. The
    // text is copied before the window closes.
    CrossingFile = S(ebOpenExistingCross).substr(0, kPathLength);
    CloseWithResult(mrOk);
}

// ---- GPX import

TfmExtractCrossings::TfmExtractCrossings(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Extract Crossings from a GPX File");
    // The steps are numbered to match the captions "2. Browse", "3. Browse" and "4. Extract"
    // below, so the two have to be changed together.
    moInstruct = NewInstructions(
        this, "moInstruct",
        "This function extracts county line crossings from a GPX file exported from a desktop route-map program, as "
        "the menu item \"Notes on Crossing File Development\" describes.\n\n"
        "1. Export the route with its named crossing points as a GPX file.\n"
        "2. Browse to the GPX file.\n"
        "3. Choose the file for the extracted crossings.\n"
        "4. Press Extract.",
        true);
    ebGPXFile = NewReadOnly(this, "ebGPXFile");
    bnBrowseGPX = NewNamed<QPushButton>(this, "bnBrowseGPX", "2. Browse");
    ebCrossings = NewReadOnly(this, "ebCrossings");
    bnBrowseCrossings = NewNamed<QPushButton>(this, "bnBrowseCrossings", "3. Browse");
    bnExtract = NewNamed<QPushButton>(this, "bnExtract", "4. Extract");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstruct, 1);
    layout->addWidget(FileGroup(this, "  Input File  ", "Specifiy the GPX File to be used as Input ", ebGPXFile, bnBrowseGPX));
    layout->addWidget(FileGroup(this, "  Output File  ", "Write the Extracted County Line Crossing Info to this File",
                                ebCrossings, bnBrowseCrossings));
    layout->addLayout(ButtonRow({bnExtract, bnCancel}));
    connect(bnBrowseGPX, &QPushButton::clicked, this, [this] {
        std::string path;
        // The field changes only on a choice, so cancelling keeps the earlier file, unlike the GPS
        // dialog, where it empties the field.
        if (PickFile(this, false, "Open", "", "GPX files (*.gpx)|*.gpx|All files (*.*)|*.*", path)) ebGPXFile->setText(Q(path));
    });
    connect(bnBrowseCrossings, &QPushButton::clicked, this, [this] {
        std::string path;
        if (PickFile(this, true, "Save", "", "Text files (*.txt)|*.txt|All files (*.*)|*.*", path)) ebCrossings->setText(Q(path));
    });
    connect(bnExtract, &QPushButton::clicked, this, [this] {
        // Records that the button was pressed and nothing about the two fields, which may be empty
        // when the window closes.
        Extract = true;
        CloseWithResult(mrOk);
    });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    resize(520, 420);
}

}  // namespace vindle

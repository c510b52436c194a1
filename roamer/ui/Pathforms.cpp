/*
 * Builds three dialogs in code and hands what the user picks to the path functions. Each
 * constructor lays out its controls and connects the buttons to methods that read the fields at
 * the moment of the click, so the widgets themselves hold the input between clicks. File names
 * enter through dialogs into read-only fields, and from there go to PerformPathCalculation or
 * CreateTrip. The trip form borrows the calendar form for its start date: it clears the calendar's
 * applied flag, shows it modally, and takes the date if the flag has been set.
 */
#include "roamer/ui/Pathforms.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "platform/core/DateTime.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "roamer/paths/PathMethods.h"
#include "platform/ui/Look.h"

namespace roamer {

namespace {
// Makes the help box that the path and trip forms show at the top. Being read-only it still lets
// the user select and copy text, and the height cap of 150 pixels makes longer text scroll instead
// of pushing the inputs down.
QPlainTextEdit* Instructions(QWidget* owner, const QString& text) {
    auto* memo = NewNamed<QPlainTextEdit>(owner, "moInstructions");
    memo->setPlainText(text);
    memo->setReadOnly(true);
    SetLook(memo, "QPlainTextEdit { background: yellow; }");
    memo->setMaximumHeight(150);
    return memo;
}

// Read-only stops typing, but setText still works from code. The file fields and the start date
// therefore change through their Browse or calendar button, and hold either their starting value
// or something a dialog returned.
QLineEdit* ReadOnlyEdit(QWidget* owner, const char* name) {
    auto* edit = NewNamed<QLineEdit>(owner, name);
    edit->setReadOnly(true);
    return edit;
}
}  // namespace

// ---- path calculation

TfmPathCalc::TfmPathCalc(QWidget* parent) : TForm(parent) {
    setObjectName("fmPathCalc");
    setWindowTitle("Setup Path Calculation");
    // Passing this installs the layout on the form. The widgets and layouts made with new are
    // never deleted here, because Qt's parent-child ownership removes them together with the form.
    auto* column = new QVBoxLayout(this);
    moInstructions = Instructions(
        this,
        "The purpose of this dialog is to setup and test calculations along a path defined by a sequence of lat/lon "
        "values \ncontained in a KML file obtained from Google Maps. \n\nThe waypoint file is assumed to have the "
        "same format as the one used in Tovra namely \n\nWPDescription WPLatitude WPLongitude\n\nThe crossing file "
        "is also assumed to have the same format as the one used in the Tovra crossing files\n\n"
        "CRDescription CRHwy CRLatitude CRLongitude");
    column->addWidget(moInstructions);

    auto* links = new QGroupBox(" Google Map URLs  ", this);
    auto* linkGrid = new QGridLayout(links);
    linkGrid->addWidget(new QLabel("Using your browser, select your map,  right click on View in Google Earth, then "
                                   "select Copy Link Location",
                                   links),
                        0, 0, 1, 3);
    ebCopyLink = NewNamed<QLineEdit>(links, "ebCopyLink");
    // This prompt is the field's real text, not a Qt placeholder, so it stays there until the user
    // replaces it or presses Clear URLs.
    ebCopyLink->setText("Paste the link location here, then click the Modify button ");
    bbModifyURL = NewNamed<QPushButton>(links, "bbModifyURL", "Modify");
    bbModifyURL->setToolTip("Modifies the above URL");
    bnClear = NewNamed<QPushButton>(links, "bnClear", "Clear URLs");
    // The numbers are row, column, row span and column span. Here 1, 0, 1, 2 puts the field in row
    // 1 across columns 0 and 1, which leaves column 2 for the button, while the hints above and
    // below use a span of 3 to fill the whole width.
    linkGrid->addWidget(ebCopyLink, 1, 0, 1, 2);
    linkGrid->addWidget(bbModifyURL, 1, 2);
    linkGrid->addWidget(new QLabel("Here's the modified URL to paste into the browser locator window after you copy "
                                   "it to clipboard",
                                   links),
                        2, 0, 1, 3);
    ebNewLink = NewNamed<QLineEdit>(links, "ebNewLink");
    bnToClipboard = NewNamed<QPushButton>(links, "bnToClipboard", "Copy To Clipboard");
    bnToClipboard->setToolTip("Copy to clipboard, then paste in locator window.");
    linkGrid->addWidget(ebNewLink, 3, 0, 1, 2);
    linkGrid->addWidget(bnToClipboard, 3, 2);
    linkGrid->addWidget(bnClear, 4, 2);
    column->addWidget(links);

    auto* inputs = new QGroupBox("  Inputs  ", this);
    auto* inputGrid = new QGridLayout(inputs);
    // Adds one labelled file row: label in column 0, read-only field in column 1, Browse button in
    // column 2. It returns the field and hands the button back through the browse pointer, so one
    // call sets two members. The grid and owner are parameters because the output row sits in a
    // group box of its own.
    auto row = [&](QGridLayout* grid, QWidget* owner, int r, const char* label, const char* edit, const char* button,
                   QPushButton** browse) {
        grid->addWidget(new QLabel(label, owner), r, 0);
        auto* field = ReadOnlyEdit(owner, edit);
        grid->addWidget(field, r, 1);
        *browse = NewNamed<QPushButton>(owner, button, "Browse");
        grid->addWidget(*browse, r, 2);
        return field;
    };
    ebPathFile = row(inputGrid, inputs, 0, "Specifiy the Path File", "ebPathFile", "bnBrowsePath", &bnBrowsePath);
    ebWaypoint = row(inputGrid, inputs, 1, "Specifiy the Waypoint File (optional)", "ebWaypoint", "bnBrowseWaypoint",
                     &bnBrowseWaypoint);
    ebCrossing = row(inputGrid, inputs, 2, "Specifiy the Crossing File (optional)", "ebCrossing", "bnBrowseCrossing",
                     &bnBrowseCrossing);
    column->addWidget(inputs);
    auto* output = new QGroupBox("  Save Results to  ", this);
    auto* outputGrid = new QGridLayout(output);
    ebOutput = row(outputGrid, output, 0, "Specifiy the Output File", "ebOutput", "bnBrowseOutput", &bnBrowseOutput);
    column->addWidget(output);
    bnProcess = NewNamed<QPushButton>(this, "bnProcess", "Process");
    column->addWidget(bnProcess, 0, Qt::AlignRight);

    // Passing this as the context object ties each connection to the form's lifetime, so the
    // captured pointer isn't used after the form has been destroyed.
    connect(bnClear, &QPushButton::clicked, this, [this] { bnClearClick(); });
    connect(bbModifyURL, &QPushButton::clicked, this, [this] { bbModifyURLClick(); });
    connect(bnToClipboard, &QPushButton::clicked, this, [this] { bnToClipboardClick(); });
    connect(bnBrowsePath, &QPushButton::clicked, this, [this] { Browse(ebPathFile, false); });
    connect(bnBrowseWaypoint, &QPushButton::clicked, this, [this] { Browse(ebWaypoint, false); });
    connect(bnBrowseCrossing, &QPushButton::clicked, this, [this] { Browse(ebCrossing, false); });
    connect(bnBrowseOutput, &QPushButton::clicked, this, [this] { Browse(ebOutput, true); });
    connect(bnProcess, &QPushButton::clicked, this, [this] { bnProcessClick(); });
}

// Shared by the four Browse buttons; save is true for the output file alone. The field is both the
// place for the result and the key that decides on the filter.
void TfmPathCalc::Browse(QLineEdit* field, bool save) {
    TFileDialogRequest request;
    request.Kind = save ? TFileDialogKind::Save : TFileDialogKind::Open;
    request.StartFolder = startFolder_;
    // Compares pointers, not text: the path field gets the KML and text filter, and the other
    // three keep the request's default filter.
    if (field == ebPathFile) request.Filter = "KML files (*.kml)|*.KML|Text files (*.txt)|*.TXT";
    std::string path;
    // When PromptForFile returns false the field isn't touched, so an earlier choice survives.
    if (PromptForFile(this, request, path)) field->setText(ToQString(path));
}

void TfmPathCalc::bnClearClick() {
    ebCopyLink->clear();
    ebNewLink->clear();
}

// Writes the rewritten link to the second field and leaves the pasted one as it was, so the user
// can compare the two or press Modify again.
void TfmPathCalc::bbModifyURLClick() {
    ebNewLink->setText(ToQString(ModifyMapLink(FromQString(ebCopyLink->text()))));
    ebNewLink->selectAll();
    ebNewLink->setFocus();
}

void TfmPathCalc::bnToClipboardClick() {
    if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setText(ebNewLink->selectedText());
}

void TfmPathCalc::bnProcessClick() {
    // The four names go through just as the fields show them. A waypoint or crossing file that was
    // not chosen arrives as an empty string, in line with the "(optional)" in their labels. The
    // form stays open afterwards, so another calculation can follow with some of the files
    // changed.
    PerformPathCalculation(FromQString(ebPathFile->text()), FromQString(ebWaypoint->text()),
                           FromQString(ebCrossing->text()), FromQString(ebOutput->text()));
}

// ---- the calendar

TfmDateCalendar::TfmDateCalendar(QWidget* parent) : TForm(parent) {
    setObjectName("fmDateCalendar");
    setWindowTitle("Choosing a Start Date");
    auto* column = new QVBoxLayout(this);
    MonthCalendar1 = NewNamed<QCalendarWidget>(this, "MonthCalendar1");
    column->addWidget(MonthCalendar1);
    auto* buttons = new QHBoxLayout;
    bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    buttons->addStretch();
    buttons->addWidget(bnApply);
    buttons->addWidget(bnCancel);
    column->addLayout(buttons);
    connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
    // Qt emits activated when a date is double-clicked or Enter is pressed on it, so both act as a
    // shortcut for Apply.
    connect(MonthCalendar1, &QCalendarWidget::activated, this, [this] { bnApplyClick(); });
    // Cancel doesn't touch applied_. A caller that reuses the form must call ClearApplied before
    // showing it, or it could see the flag from an earlier Apply.
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

void TfmDateCalendar::bnApplyClick() {
    // The flag is set before closing so that it is already in place when the caller's ShowModal
    // returns.
    applied_ = true;
    CloseWithResult(mrOk);
}

// ---- trip creation

TfmCreateTrip::TfmCreateTrip(QWidget* parent) : TForm(parent) {
    setObjectName("fmCreateTrip");
    setWindowTitle("Creating a Trip from a KML File of Lat/Lon");
    auto* column = new QVBoxLayout(this);
    moInstructions = Instructions(
        this,
        "Use this form to generate simulated GPGGA and GPRMC GPS sentences from a KML file containing the latitude "
        "and longitude values \ndescribing the simulated path. Typically this file is obtained from Google Maps. In "
        "addition to the files specify the start date/time, update \nperiod and speed  of the simulated trip. ");
    column->addWidget(moInstructions);
    auto* files = new QGroupBox("  Files  ", this);
    auto* fileGrid = new QGridLayout(files);
    fileGrid->addWidget(new QLabel("KML Input", files), 0, 0);
    ebKMLFile = ReadOnlyEdit(files, "ebKMLFile");
    bnBrowseKML = NewNamed<QPushButton>(files, "bnBrowseKML", "Browse");
    fileGrid->addWidget(ebKMLFile, 0, 1);
    fileGrid->addWidget(bnBrowseKML, 0, 2);
    fileGrid->addWidget(new QLabel("GPS Output", files), 1, 0);
    ebGPSFile = ReadOnlyEdit(files, "ebGPSFile");
    bnBrowseGPS = NewNamed<QPushButton>(files, "bnBrowseGPS", "Browse");
    fileGrid->addWidget(ebGPSFile, 1, 1);
    fileGrid->addWidget(bnBrowseGPS, 1, 2);
    column->addWidget(files);

    auto* parameters = new QGroupBox("  GPS Output Parameters  ", this);
    auto* grid = new QGridLayout(parameters);
    grid->addWidget(new QLabel("Start Date", parameters), 0, 0);
    ebStartDate = ReadOnlyEdit(parameters, "ebStartDate");
    bnCalendar = NewNamed<QPushButton>(parameters, "bnCalendar", "...");
    grid->addWidget(ebStartDate, 0, 1);
    grid->addWidget(bnCalendar, 0, 2);
    grid->addWidget(new QLabel("Start Time", parameters), 1, 0);
    cbStartTime = NewNamed<QComboBox>(parameters, "cbStartTime");
    // Each hour is padded to two digits and given "00" for the minutes: 0 becomes "0000", 9
    // becomes "0900" and 23 becomes "2300". Trips therefore start on the full hour.
    for (int hour = 0; hour < 24; ++hour) cbStartTime->addItem(QString("%1").arg(hour, 2, 10, QChar('0')) + "00");
    grid->addWidget(cbStartTime, 1, 1);
    grid->addWidget(new QLabel("Update Period (secs)", parameters), 2, 0);
    cbPeriod = NewNamed<QComboBox>(parameters, "cbPeriod");
    cbPeriod->addItems({"1", "2", "3", "4", "5", "10"});
    grid->addWidget(cbPeriod, 2, 1);
    grid->addWidget(new QLabel("Speed (mph)", parameters), 3, 0);
    cbSpeed = NewNamed<QComboBox>(parameters, "cbSpeed");
    cbSpeed->addItems({"10", "20", "30", "40", "50", "60", "70", "80"});
    grid->addWidget(cbSpeed, 3, 1);
    column->addWidget(parameters);
    auto* buttons = new QHBoxLayout;
    bnCreate = NewNamed<QPushButton>(this, "bnCreate", "Create Trip");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    buttons->addStretch();
    buttons->addWidget(bnCreate);
    buttons->addWidget(bnCancel);
    column->addLayout(buttons);

    // Start-up: today, the current hour, ten seconds, sixty miles an hour.
    const TDateTime now = NowLocal();
    // bnCalendarClick uses the same format string, so CreateTrip gets the date in one form whether
    // it is the default or was picked.
    ebStartDate->setText(ToQString(FormatDateTime("dd-mmm-yyyy", now)));
    // The combo box isn't editable, so setCurrentText takes effect only when the text equals an
    // item. At 14:35 this gives "1400", which is in the list; a change to the item format above
    // has to be made here too. The period and speed below depend on their lists in the same way.
    cbStartTime->setCurrentText(ToQString(FormatDateTime("hh", now) + "00"));
    cbPeriod->setCurrentText("10");
    cbSpeed->setCurrentText("60");

    connect(bnBrowseKML, &QPushButton::clicked, this, [this] { bnBrowseKMLClick(); });
    connect(bnBrowseGPS, &QPushButton::clicked, this, [this] { bnBrowseGPSClick(); });
    connect(bnCalendar, &QPushButton::clicked, this, [this] { bnCalendarClick(); });
    connect(bnCreate, &QPushButton::clicked, this, [this] { bnCreateClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

void TfmCreateTrip::bnBrowseKMLClick() {
    TFileDialogRequest request;
    request.StartFolder = startFolder_;
    request.Filter = "KML files (*.kml)|*.KML|Text files (*.txt)|*.TXT";
    std::string path;
    if (PromptForFile(this, request, path)) ebKMLFile->setText(ToQString(path));
}

// Unlike the KML prompt, this one asks for a name to save to and sets no filter.
void TfmCreateTrip::bnBrowseGPSClick() {
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.StartFolder = startFolder_;
    std::string path;
    if (PromptForFile(this, request, path)) ebGPSFile->setText(ToQString(path));
}

void TfmCreateTrip::bnCalendarClick() {
    // Without a calendar from SetCalendar the button does nothing, and the date stays as it is.
    if (calendar_ == nullptr) return;
    // The order matters. One calendar form serves repeated clicks, so a flag left from an earlier
    // Apply would make a later Cancel look like a choice.
    calendar_->ClearApplied();
    calendar_->ShowModal();
    if (!calendar_->Applied()) return;
    const QDate date = calendar_->MonthCalendar1->selectedDate();
    // QDate counts months from 1, so 5 March 2024 is passed on as 2024, 3, 5. The casts match the
    // 16-bit parts given to EncodeDate.
    ebStartDate->setText(ToQString(
        FormatDateTime("dd-mmm-yyyy", EncodeDate(static_cast<uint16_t>(date.year()), static_cast<uint16_t>(date.month()),
                                                  static_cast<uint16_t>(date.day())))));
}

void TfmCreateTrip::bnCreateClick() {
    TTripSettings settings;
    settings.StartDate = FromQString(ebStartDate->text());
    // Passes the whole item text, such as "1400", not a bare hour number.
    settings.StartHour = FromQString(cbStartTime->currentText());
    // The text comes from the fixed lists filled in the constructor, so atoi sees plain digits:
    // "10" becomes 10.
    settings.PeriodSeconds = std::atoi(FromQString(cbPeriod->currentText()).c_str());
    settings.SpeedMph = std::atoi(FromQString(cbSpeed->currentText()).c_str());
    // refinedFile_ comes from SetFiles, not from the user, so SetFiles has to run before the form
    // is used. The form closes after CreateTrip has returned; an exception from it would skip the
    // close.
    CreateTrip(FromQString(ebKMLFile->text()), refinedFile_, FromQString(ebGPSFile->text()), settings);
    CloseWithResult(mrOk);
}

}  // namespace roamer

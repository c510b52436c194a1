// The route web pages' windows (see Routepagedialogs.h).
#include "contests/vindle/maps/Routepagedialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "contests/vindle/DefinitionFile.h"
#include "contests/vindle/maps/Mapforms.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// IFrameMemoAcceptable and the file check of bnBrowseIFrameClick share this mark, so both judge
// alike. The search is literal: a tag that opens with another attribute, such as "<iframe src=",
// does not match.
constexpr const char* kIFrameMark = "<iframe width=";

QPlainTextEdit* YellowNote(QWidget* owner, const char* text)
{
    auto* memo = NewNamed<QPlainTextEdit>(owner, "moInstruct");
    memo->setPlainText(text);
    memo->setReadOnly(true);
    FillBackground(memo, Qt::yellow);
    memo->setFixedHeight(84);
    return memo;
}

// Clearing first keeps a second showing from listing the years twice. Index 0 is the current year,
// so each call also resets the choice to it.
void FillYears(QComboBox* years)
{
    years->clear();
    for (const std::string& year : RouteYearList(NowLocal())) years->addItem(Q(year));
    years->setCurrentIndex(0);
}

// Both route forms fill their read-only destination box through here. Without an accepted folder
// the box keeps its former text. The cursor goes to the end so that the last part of a long path
// is the part in view.
void TakeDestination(QWidget* owner, QLineEdit* box)
{
    const std::optional<std::string> folder = ChooseDestinationFolder(owner);
    if (!folder) return;
    box->setText(Q(*folder));
    box->setCursorPosition(box->text().size());
}
}  // namespace

std::vector<std::string> RouteYearList(const TDateTime& today)
{
    // Works on a copy because today is const and is still needed for the first entry. On 14
    // February 2026 the later date is 14 February 2027, which gives "2026" and "2027".
    TDateTime later = today;
    later += 365;
    return {FormatDateTime("yyyy", today), FormatDateTime("yyyy", later)};
}

// An empty memo passes because the iframe is optional. A memo with only blanks or line breaks is
// not empty, so it needs the mark like any other text and is refused without it.
bool IFrameMemoAcceptable(const std::string& text) { return text.empty() || text.find(kIFrameMark) != std::string::npos; }

// Works on a copy, so the caller can compare the result with its text to see whether anything
// changed. With the size option and the label "My Route", "<small><a>View Larger Map</a></small>"
// becomes "<a>My Route</a>".
std::string ModifiedIFrame(const std::string& text, bool increaseLinkSize, const std::string& replacement)
{
    std::string result = text;
    if (increaseLinkSize) {
        // The closing tag is looked for only once an opening one was found and removed. The counts
        // 7 and 8 are the lengths of "<small>" and "</small>" and must change with those texts.
        const size_t open = result.find("<small>");
        if (open != std::string::npos) {
            result.erase(open, 7);
            const size_t close = result.find("</small>");
            if (close != std::string::npos) result.erase(close, 8);
        }
    }
    // Trim serves only this test: a replacement that is not blank goes in with its leading and
    // trailing blanks. A blank one keeps the label, so the link does not lose its visible text.
    if (Trim(replacement).empty()) return result;
    const size_t label = result.find("View Larger Map");
    // 15 is the length of "View Larger Map". Once the label has been replaced by other words, a
    // further call no longer finds it and leaves those words alone.
    if (label != std::string::npos) result.replace(label, 15, replacement);
    return result;
}

// ---- folder chooser

TfmBackUp::TfmBackUp(QWidget* parent) : TForm(parent)
{
    setObjectName("fmBackUp");
    setWindowTitle("Source of Logs");
    gbDriveDirectory = NewNamed<QGroupBox>(this, "gbDriveDirectory", "  Drive/Directory  ");
    auto* column = new QVBoxLayout(gbDriveDirectory);
    // The picker gets both the group box and its layout, so the two must exist before it is made.
    // Unlike the plain widgets, it is held by a unique_ptr.
    Picker = std::make_unique<TFolderPicker>(gbDriveDirectory, column);
    bnAccept = NewNamed<QPushButton>(this, "bnAccept", "Apply");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnAccept);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbDriveDirectory, 1);
    layout->addLayout(buttons);
    resize(360, 420);
    connect(bnAccept, &QPushButton::clicked, this, [this] { bnAcceptClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

// Picker is a member, so it is destroyed before the base class destructor deletes the child
// widgets. The group box it was built in therefore still exists while the picker is torn down.
TfmBackUp::~TfmBackUp() = default;

// Without a folder the message is shown and the window stays open for another try. Accepted is set
// only past that test, and it is what ChooseDestinationFolder goes by, not the modal result.
void TfmBackUp::bnAcceptClick()
{
    if (Picker->ChosenFolder().empty()) {
        ShowMessage("Please specify a path to the logs");
        return;
    }
    Accepted = true;
    CloseWithResult(mrOk);
}

void TfmBackUp::bnCancelClick() { CloseWithResult(mrCancel); }

std::optional<std::string> ChooseDestinationFolder(QWidget* owner)
{
    // The chooser lives on the stack, so its picker can still be read after ShowModal returns, and
    // the window is gone when the function ends.
    TfmBackUp chooser(owner);
    chooser.CenterOnMainWindow();
    chooser.ShowModal();
    const std::string folder = chooser.Picker->ChosenFolder();
    // A folder may be highlighted although the user cancelled, so the folder alone proves nothing.
    // Accepted stays false unless Apply went through.
    if (!chooser.Accepted || folder.empty()) return std::nullopt;
    return folder;
}

// ---- route map page

TfmPrepareRouteMap::TfmPrepareRouteMap(QWidget* parent) : TForm(parent)
{
    setObjectName("fmPrepareRouteMap");
    setWindowTitle("Preparing Route Map Webpage");
    moInstruct = YellowNote(this, "This form is meant for the QSO party webmaster. Enter the call sign without \"/M\". "
                                  "The page is saved in the chosen directory as "
                                  "\"<CallSign>_<QP>_Route_Map_<YYYY>.html\". The iFrame can come from a file, can be "
                                  "pasted into the memo below, or can be left out: the page then carries a note where "
                                  "to insert it.");
    ebCallSign = NewNamed<QLineEdit>(this, "ebCallSign");
    cbYear = NewNamed<QComboBox>(this, "cbYear");
    ebDestinationDir = NewNamed<QLineEdit>(this, "ebDestinationDir");
    // Typing is blocked, so a path gets in through Browse and TakeDestination, that is, as a
    // folder picked in the chooser.
    ebDestinationDir->setReadOnly(true);
    bnDestBrowse = NewNamed<QPushButton>(this, "bnDestBrowse", "Browse");
    gbiFrame = NewNamed<QGroupBox>(this, "gbiFrame", "  iFrame Information  ");
    ebIFrame = NewNamed<QLineEdit>(gbiFrame, "ebIFrame");
    bnBrowseIFrame = NewNamed<QPushButton>(gbiFrame, "bnBrowseIFrame", "Browse");
    moIFrame = NewNamed<QPlainTextEdit>(gbiFrame, "moIFrame");
    moIFrame->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bnClear = NewNamed<QPushButton>(gbiFrame, "bnClear", "Clear");
    ckbIncreaseLinkSize = NewNamed<QCheckBox>(gbiFrame, "ckbIncreaseLinkSize", "Make size of link label larger");
    ebReplaceView = NewNamed<QLineEdit>(gbiFrame, "ebReplaceView");
    // The preset is the very text ModifiedIFrame searches for. Pressing Modify IFrame without
    // editing it replaces the label by itself, and only the size option can then change the memo.
    ebReplaceView->setText("View Larger Map");
    bnModifyIFrame = NewNamed<QPushButton>(gbiFrame, "bnModifyIFrame", "Modify IFrame");
    bnPrepare = NewNamed<QPushButton>(this, "bnPrepare", "Prepare");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Call Sign", this), 0, 0);
    fields->addWidget(ebCallSign, 0, 1);
    fields->addWidget(new QLabel("Year", this), 1, 0);
    fields->addWidget(cbYear, 1, 1);
    fields->addWidget(new QLabel("Destination", this), 2, 0);
    fields->addWidget(ebDestinationDir, 2, 1);
    fields->addWidget(bnDestBrowse, 2, 2);
    auto* frame = new QGridLayout(gbiFrame);
    frame->addWidget(new QLabel("Specify a file containing the iFrame information", gbiFrame), 0, 0, 1, 2);
    frame->addWidget(ebIFrame, 1, 0);
    frame->addWidget(bnBrowseIFrame, 1, 1);
    frame->addWidget(new QLabel("OR, paste the iFrame information into this memo", gbiFrame), 2, 0, 1, 2);
    frame->addWidget(moIFrame, 3, 0);
    frame->addWidget(bnClear, 3, 1, Qt::AlignTop);
    frame->addWidget(ckbIncreaseLinkSize, 4, 0, 1, 2);
    frame->addWidget(new QLabel("Replace Link Label Text with", gbiFrame), 5, 0, 1, 2);
    frame->addWidget(ebReplaceView, 6, 0);
    frame->addWidget(bnModifyIFrame, 6, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnPrepare);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstruct);
    layout->addLayout(fields);
    layout->addWidget(gbiFrame, 1);
    layout->addLayout(buttons);
    resize(560, 620);

    connect(bnDestBrowse, &QPushButton::clicked, this, [this] { bnDestBrowseClick(); });
    connect(bnBrowseIFrame, &QPushButton::clicked, this, [this] { bnBrowseIFrameClick(); });
    connect(bnClear, &QPushButton::clicked, this, [this] { bnClearClick(); });
    connect(bnModifyIFrame, &QPushButton::clicked, this, [this] { bnModifyIFrameClick(); });
    connect(bnPrepare, &QPushButton::clicked, this, [this] { bnPrepareClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

// Clearing the flag keeps an earlier Prepare from counting when the form is shown again. The year
// list is rebuilt here, so the year falls back to the current one, while the other fields keep
// their contents.
void TfmPrepareRouteMap::FormShow()
{
    PrepareRequested = false;
    FillYears(cbYear);
}

void TfmPrepareRouteMap::bnDestBrowseClick() { TakeDestination(this, ebDestinationDir); }

// Loads an iframe file into the memo, which is replaced only after the file was read and the mark
// found. A cancelled dialog or a refused file leaves the memo as it was. From then on the memo is
// what counts: Prepare and AskRouteMapValues read it, not the file.
void TfmPrepareRouteMap::bnBrowseIFrameClick()
{
    TFileDialogRequest request;
    request.Title = "iFrame File";
    request.Filter = "Text files (*.txt)|*.txt|HTML files (*.htm;*.html)|*.htm;*.html|All files|*";
    std::string path;
    if (!PromptForFile(this, request, path)) return;
    // The path is shown before the file is checked, so after an error message the box still names
    // the file that was refused.
    ebIFrame->setText(Q(path));
    std::vector<std::string> lines;
    if (!FileExists(path) || !ReadFileLines(path, lines)) {
        ShowMessage("ERROR:The specified file does not exist");
        return;
    }
    std::string text;
    bool found = false;
    for (const std::string& line : lines) {
        // Each line is tested by itself, so the mark has to stand whole within one line. Once
        // found stays true, later lines cannot reset it.
        found = found || line.find(kIFrameMark) != std::string::npos;
        // The line break goes before a line and only when there is text already, so "a" and "b"
        // give "a\nb" with no break at the end. Empty lines at the top of the file are dropped by
        // the same test.
        text += (text.empty() ? "" : "\n") + line;
    }
    if (!found) {
        ShowMessage("ERROR:The specified file does not contain an iFrame");
        return;
    }
    moIFrame->setPlainText(Q(text));
}

void TfmPrepareRouteMap::bnClearClick() { moIFrame->clear(); }

void TfmPrepareRouteMap::bnModifyIFrameClick()
{
    const std::string text = S(moIFrame->toPlainText());
    const std::string modified = ModifiedIFrame(text, ckbIncreaseLinkSize->isChecked(), S(ebReplaceView->text()));
    // Setting the text of a QPlainTextEdit discards its undo history and moves the cursor, so an
    // unchanged text is not written back.
    if (modified != text) moIFrame->setPlainText(Q(modified));
}

// Only the memo can hold the form open. Call sign, year and folder are passed on as they stand.
// The test runs before the flag is set, so a refused memo never leaves the form marked as
// prepared.
void TfmPrepareRouteMap::bnPrepareClick()
{
    if (!IFrameMemoAcceptable(S(moIFrame->toPlainText()))) {
        ShowMessage("ERROR:Non-blank memo does not contain a valid iframe");
        return;
    }
    PrepareRequested = true;
    CloseWithResult(mrOk);
}

void TfmPrepareRouteMap::bnCancelClick() { CloseWithResult(mrCancel); }

// ---- tabular route page

TfmPrepareRouteTabular::TfmPrepareRouteTabular(QWidget* parent) : TForm(parent)
{
    setObjectName("fmPrepareRouteTabular");
    setWindowTitle("Preparing Route Tabular Page");
    moInstruct = YellowNote(this, "This form is meant for the QSO party webmaster. Enter the call sign without \"/M\". "
                                  "The page is saved in the chosen directory under a name made of the call sign, the "
                                  "party, the word Route and the year.");
    ebCallSign = NewNamed<QLineEdit>(this, "ebCallSign");
    cbYear = NewNamed<QComboBox>(this, "cbYear");
    bnPlanRoute = NewNamed<QPushButton>(this, "bnPlanRoute", "Plan Route");
    gbDaysOfCrossings = NewNamed<QGroupBox>(this, "gbDaysOfCrossings", "  Days of Operation ");
    rbSatOnly = NewNamed<QRadioButton>(gbDaysOfCrossings, "rbSatOnly", "Saturday Only");
    rbSunOnly = NewNamed<QRadioButton>(gbDaysOfCrossings, "rbSunOnly", "Sunday Only");
    rbBothDays = NewNamed<QRadioButton>(gbDaysOfCrossings, "rbBothDays", "Both Days");
    // Stays empty here: the counties come from RouteCounties, which the caller sets after
    // construction, and FormShow fills the list from them.
    cbSundayStart = NewNamed<QComboBox>(gbDaysOfCrossings, "cbSundayStart");
    ckbAlsoLastSat = NewNamed<QCheckBox>(gbDaysOfCrossings, "ckbAlsoLastSat", "This is also my last Saturday county");
    moIntroNotes = NewNamed<QPlainTextEdit>(this, "moIntroNotes");
    moFootNotes = NewNamed<QPlainTextEdit>(this, "moFootNotes");
    ebDestinationDir = NewNamed<QLineEdit>(this, "ebDestinationDir");
    ebDestinationDir->setReadOnly(true);
    bnDestBrowse = NewNamed<QPushButton>(this, "bnDestBrowse", "Browse");
    bnPrepare = NewNamed<QPushButton>(this, "bnPrepare", "Prepare");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Call Sign", this), 0, 0);
    fields->addWidget(ebCallSign, 0, 1);
    fields->addWidget(new QLabel("Year", this), 1, 0);
    fields->addWidget(cbYear, 1, 1);
    fields->addWidget(new QLabel("If you haven't defined a route plan you should do so now.", this), 2, 0, 1, 2);
    fields->addWidget(bnPlanRoute, 2, 2);
    auto* days = new QGridLayout(gbDaysOfCrossings);
    days->addWidget(rbSatOnly, 0, 0);
    days->addWidget(rbSunOnly, 0, 1);
    days->addWidget(rbBothDays, 0, 2);
    days->addWidget(new QLabel("Select Sunday's Start", gbDaysOfCrossings), 1, 0);
    days->addWidget(cbSundayStart, 1, 1, 1, 2);
    days->addWidget(ckbAlsoLastSat, 2, 0, 1, 3);
    auto* notes = new QGridLayout;
    notes->addWidget(new QLabel("Intro Note", this), 0, 0);
    notes->addWidget(moIntroNotes, 0, 1, 1, 2);
    notes->addWidget(new QLabel("Footnotes", this), 1, 0);
    notes->addWidget(moFootNotes, 1, 1, 1, 2);
    notes->addWidget(new QLabel("Destination", this), 2, 0);
    notes->addWidget(ebDestinationDir, 2, 1);
    notes->addWidget(bnDestBrowse, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnPrepare);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstruct);
    layout->addLayout(fields);
    layout->addWidget(gbDaysOfCrossings);
    layout->addLayout(notes, 1);
    layout->addLayout(buttons);
    resize(560, 640);

    // The three buttons use clicked, which Qt emits for the user's action and not for setChecked.
    // Code that checks a button itself must call the matching handler too, or the Sunday controls
    // will not follow.
    connect(rbSatOnly, &QRadioButton::clicked, this, [this] { rbSatOnlyClick(); });
    connect(rbSunOnly, &QRadioButton::clicked, this, [this] { rbSunOnlyClick(); });
    connect(rbBothDays, &QRadioButton::clicked, this, [this] { rbBothDaysClick(); });
    connect(bnPlanRoute, &QPushButton::clicked, this, [this] { bnPlanRouteClick(); });
    connect(bnDestBrowse, &QPushButton::clicked, this, [this] { bnDestBrowseClick(); });
    connect(bnPrepare, &QPushButton::clicked, this, [this] { bnPrepareClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

// RouteCounties must be set before the form is shown, since the Sunday list is built from it here.
// Its order is kept, which lets the chosen index serve as an index into the route.
void TfmPrepareRouteTabular::FormShow()
{
    PrepareRequested = false;
    FillYears(cbYear);
    cbSundayStart->clear();
    for (const std::string& county : RouteCounties) cbSundayStart->addItem(Q(county));
    // Qt selects the first item when one is added to an empty combo box. The reset to -1 undoes
    // that, so no county counts as chosen until the user or a day button picks one.
    cbSundayStart->setCurrentIndex(-1);
}

// With no Sunday there is no starting county: the index goes to -1, which is what SundayStart will
// carry, and the check box is cleared before it is disabled so that no old tick is handed on.
void TfmPrepareRouteTabular::rbSatOnlyClick()
{
    cbSundayStart->setCurrentIndex(-1);
    cbSundayStart->setEnabled(false);
    ckbAlsoLastSat->setChecked(false);
    ckbAlsoLastSat->setEnabled(false);
}

void TfmPrepareRouteTabular::rbSunOnlyClick()
{
    cbSundayStart->setEnabled(true);
    // Offers the first county as the start. With an empty route there is no item 0, so the index
    // stays -1.
    cbSundayStart->setCurrentIndex(cbSundayStart->count() > 0 ? 0 : -1);
    ckbAlsoLastSat->setChecked(false);
    ckbAlsoLastSat->setEnabled(false);
}

// Differs from Sunday only in the check box: a county can be both the last of Saturday and the
// first of Sunday only when both days are used. The box starts unticked after each click.
void TfmPrepareRouteTabular::rbBothDaysClick()
{
    cbSundayStart->setEnabled(true);
    cbSundayStart->setCurrentIndex(cbSundayStart->count() > 0 ? 0 : -1);
    ckbAlsoLastSat->setChecked(false);
    ckbAlsoLastSat->setEnabled(true);
}

// Closes the form without preparing a page. AskRouteTabularValues tests this flag before
// PrepareRequested and then ignores what was entered.
void TfmPrepareRouteTabular::bnPlanRouteClick()
{
    PlanRouteRequested = true;
    CloseWithResult(mrOk);
}

void TfmPrepareRouteTabular::bnDestBrowseClick() { TakeDestination(this, ebDestinationDir); }

void TfmPrepareRouteTabular::bnPrepareClick()
{
    PrepareRequested = true;
    CloseWithResult(mrOk);
}

void TfmPrepareRouteTabular::bnCancelClick() { CloseWithResult(mrCancel); }

// ---- the page commands' windows

namespace {
// Takes the base type by reference, so the tabular and the map values are both filled by the same
// code. It must run while the form still exists, since it reads the widgets directly.
void ReadPageValues(QLineEdit* call, QComboBox* year, QLineEdit* folder, TRoutePageValues& values)
{
    values.CallSign = S(call->text());
    values.Year = S(year->currentText());
    values.DestinationFolder = S(folder->text());
}
}  // namespace

std::optional<TRouteTabularValues> AskRouteTabularValues(const std::vector<std::string>& route)
{
    // Where no windows can be shown, the answer is the same as for a cancelled form, and no widget
    // is created.
    if (!FormsAvailable()) return std::nullopt;
    TfmPrepareRouteTabular form;
    form.RouteCounties = route;
    form.CenterOnMainWindow();
    form.ShowModal();
    TRouteTabularValues values;
    // Plan Route answers with a value, not with nullopt, so the caller can tell it from Cancel.
    // Only the flag is set; the entered fields are not read and have to be entered again next
    // time.
    if (form.PlanRouteRequested) {
        values.PlanRouteRequested = true;
        return values;
    }
    if (!form.PrepareRequested) return std::nullopt;
    ReadPageValues(form.ebCallSign, form.cbYear, form.ebDestinationDir, values);
    values.IntroNote = S(form.moIntroNotes->toPlainText());
    values.FootNotes = S(form.moFootNotes->toPlainText());
    // Saturday is tested first, then Sunday; anything else, including no button checked at all,
    // counts as both days.
    values.Days = form.rbSatOnly->isChecked() ? rdSaturdayOnly : form.rbSunOnly->isChecked() ? rdSundayOnly : rdBothDays;
    // The position in the route passed in, not a county name. With the route Adams, Brown and
    // Clark, choosing Brown gives 1; -1 means that no county was chosen.
    values.SundayStart = form.cbSundayStart->currentIndex();
    values.AlsoLastSaturday = form.ckbAlsoLastSat->isChecked();
    return values;
}

// A Prepare refused by the memo test leaves the window open, so values come back only with an
// iframe text that is empty or holds the mark.
std::optional<TRouteMapValues> AskRouteMapValues()
{
    if (!FormsAvailable()) return std::nullopt;
    TfmPrepareRouteMap form;
    form.CenterOnMainWindow();
    form.ShowModal();
    if (!form.PrepareRequested) return std::nullopt;
    TRouteMapValues values;
    ReadPageValues(form.ebCallSign, form.cbYear, form.ebDestinationDir, values);
    values.IFrame = S(form.moIFrame->toPlainText());
    return values;
}

namespace {
// The variable exists for its initialiser, which hands the two functions to the route page
// commands during static initialisation. SetRoutePageDialogs must therefore not depend on static
// objects of other source files, whose construction order is not fixed.
const bool installed = [] {
    TRoutePageDialogs dialogs;
    dialogs.tabular = AskRouteTabularValues;
    dialogs.map = AskRouteMapValues;
    SetRoutePageDialogs(dialogs);
    return true;
}();
}  // namespace

}  // namespace vindle

// The timing analysis set-up (see Settimeline.h) and the command that runs the analysis.
#include "contests/vindle/Settimeline.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/Timelineresults.h"
#include "contests/vindle/VindleState.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

// The set-up form gathers route files, operating hours and driving limits for two days, runs the
// timing analysis for one or both, and closes with its outcome in AnalysisDone. Its settings pass
// between controls and a settings file through a table of getter and setter pairs, which LoadSetup
// and SaveSetup both walk. A button handler picks the days, the analysis methods set each day's
// available minutes, and RunDay then fills the Saturday or Sunday timeline from a TDayRun built
// out of the controls. PerformTimingAnalysis is the command behind the menu: it prepares the form,
// shows it, saves the settings and opens the results if the analysis succeeded.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// The default must match an item's text exactly; otherwise findText gives -1 and the box starts
// with nothing selected.
QComboBox* Choices(QWidget* parent, const QStringList& items, const QString& chosen)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    box->setCurrentIndex(box->findText(chosen));
    return box;
}

// The upper limit is included when the steps land on it: 45 to 70 by 5 gives six items, 45, 50,
// 55, 60, 65 and 70.
QStringList Steps(int from, int to, int step)
{
    QStringList items;
    for (int v = from; v <= to; v += step) items << QString::number(v);
    return items;
}

// Hours are two digits with a leading zero, 00 to 23. Defaults such as "09" and saved hours are
// matched by this text, so a plain "9" would not be found.
QStringList Hours()
{
    QStringList items;
    for (int h = 0; h < 24; ++h) items << QString("%1").arg(h, 2, 10, QChar('0'));
    return items;
}

QSpinBox* Minutes(QWidget* parent, int value)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, 59);
    box->setValue(value);
    return box;
}

// Builds a titled box with two radio buttons and hands the box back through the reference, so the
// caller can add a miles list under them. The ids matter: DayRun tests for 1, and the settings
// file stores the id as 0 or 1.
QButtonGroup* StartChoice(QWidget* parent, const QString& title, QGroupBox*& box)
{
    box = new QGroupBox(title, parent);
    auto* group = new QButtonGroup(parent);
    auto* column = new QVBoxLayout(box);
    const char* choices[] = {"At beginning of Google Map route", "Miles from the first county line"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(choices[i], box);
        group->addButton(b, i);
        column->addWidget(b);
    }
    group->button(1)->setChecked(true);
    return group;
}

QLineEdit* ReadOnly(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

// Reads the zero-filled text as decimal, so "09" gives 9.
int HourOf(const QComboBox* box) { return std::atoi(S(box->currentText()).c_str()); }

// The combo's item equal to the value; a value that is none of its items leaves the choice as it was.
void SelectEqual(QComboBox* box, const std::string& value)
{
    const int at = box->findText(Q(Trim(value)));
    if (at >= 0) box->setCurrentIndex(at);
}

}  // namespace

// Creates the controls, lays them out, connects the buttons and last builds the settings table.
// The table comes last because its getters and setters capture the control pointers, which must
// already be set.
TfmTimeLineSetup::TfmTimeLineSetup(const TCountyGeography& geography, QWidget* parent)
    : TForm(parent), geography_(geography)
{
    setWindowTitle("Timing Analysis Setup");
    auto* files = new QGroupBox("Google Map Route Files", this);
    ebSatGMap = new QLineEdit(files);
    bnSatGMapBrowse = new QPushButton("Browse", files);
    bnClearSat = new QPushButton("Clear", files);
    ebSunGMap = new QLineEdit(files);
    bnSunGMapBrowse = new QPushButton("Browse", files);
    bnClearSun = new QPushButton("Clear", files);
    auto* fileGrid = new QGridLayout(files);
    fileGrid->addWidget(new QLabel("Saturday", files), 0, 0);
    fileGrid->addWidget(ebSatGMap, 0, 1);
    fileGrid->addWidget(bnSatGMapBrowse, 0, 2);
    fileGrid->addWidget(bnClearSat, 0, 3);
    fileGrid->addWidget(new QLabel("Sunday", files), 1, 0);
    fileGrid->addWidget(ebSunGMap, 1, 1);
    fileGrid->addWidget(bnSunGMapBrowse, 1, 2);
    fileGrid->addWidget(bnClearSun, 1, 3);

    auto* hours = new QGroupBox("Operating Hours", this);
    cbSatStartHr = Choices(hours, Hours(), "09");
    udSatStartMin = Minutes(hours, 0);
    cbSatEndHr = Choices(hours, Hours(), "20");
    udSatEndMin = Minutes(hours, 59);
    cbSunStartHr = Choices(hours, Hours(), "09");
    udSunStartMin = Minutes(hours, 0);
    cbSunEndHr = Choices(hours, Hours(), "14");
    udSunEndMin = Minutes(hours, 59);
    auto* hourGrid = new QGridLayout(hours);
    hourGrid->addWidget(new QLabel("Start", hours), 0, 1);
    hourGrid->addWidget(new QLabel("End", hours), 0, 3);
    hourGrid->addWidget(new QLabel("Saturday", hours), 1, 0);
    hourGrid->addWidget(cbSatStartHr, 1, 1);
    hourGrid->addWidget(udSatStartMin, 1, 2);
    hourGrid->addWidget(cbSatEndHr, 1, 3);
    hourGrid->addWidget(udSatEndMin, 1, 4);
    hourGrid->addWidget(new QLabel("Sunday", hours), 2, 0);
    hourGrid->addWidget(cbSunStartHr, 2, 1);
    hourGrid->addWidget(udSunStartMin, 2, 2);
    hourGrid->addWidget(cbSunEndHr, 2, 3);
    hourGrid->addWidget(udSunEndMin, 2, 4);

    // One list serves the four miles boxes. A saved distance that is not in it, such as "12",
    // leaves the box as it was.
    const QStringList startMiles = {"0", "1", "5", "10", "15", "20", "25", "30"};
    QGroupBox *satStart, *sunStart, *satGas, *sunGas;
    rgSatStartLocation = StartChoice(this, "Saturday Operating Start", satStart);
    rgSunStartLocation = StartChoice(this, "Sunday Operating Start", sunStart);
    cbSatMilesFromCL = Choices(satStart, startMiles, "0");
    cbSunMilesFromCL = Choices(sunStart, startMiles, "0");
    // The cast holds because StartChoice gives each box a QVBoxLayout; a change of layout there
    // must be followed here and in the fill-up boxes below.
    static_cast<QVBoxLayout*>(satStart->layout())->addWidget(cbSatMilesFromCL);
    static_cast<QVBoxLayout*>(sunStart->layout())->addWidget(cbSunMilesFromCL);
    rgSatStartGas = StartChoice(this, "Saturday First Fill-Up", satGas);
    rgSunStartGas = StartChoice(this, "Sunday First Fill-Up", sunGas);
    cbSatGasMilesFromCL = Choices(satGas, startMiles, "0");
    cbSunGasMilesFromCL = Choices(sunGas, startMiles, "0");
    static_cast<QVBoxLayout*>(satGas->layout())->addWidget(cbSatGasMilesFromCL);
    static_cast<QVBoxLayout*>(sunGas->layout())->addWidget(cbSunGasMilesFromCL);
    auto* starts = new QGridLayout;
    starts->addWidget(satStart, 0, 0);
    starts->addWidget(sunStart, 0, 1);
    starts->addWidget(satGas, 1, 0);
    starts->addWidget(sunGas, 1, 1);

    auto* driving = new QGroupBox("Driving", this);
    cbAverageSpeed = Choices(driving, Steps(45, 70, 5), "60");
    ckbMinTime = new QCheckBox("Impose a minimum time in each county", driving);
    ckbMinTime->setChecked(true);
    cbMinTime = Choices(driving, Steps(5, 60, 5), "15");
    ckbMaxRefuel = new QCheckBox("Impose the tank's mileage limit", driving);
    ckbMaxRefuel->setChecked(true);
    cbRefuelMin = Choices(driving, Steps(5, 60, 5), "15");
    cbMaxRefuel = Choices(driving, Steps(200, 400, 25), "300");
    // The tank fraction and the remaining stop minutes have no key in the settings table, so they
    // start at "Full" and "0" on each new form. The fraction is read only by the run from the
    // current position.
    cbFractionFull = Choices(driving, {"1/8", "1/4", "3/8", "1/2", "5/8", "3/4", "7/8", "Full"}, "Full");
    cbRemMinsThisCty = Choices(driving, Steps(0, 60, 5), "0");
    auto* driveGrid = new QGridLayout(driving);
    const std::pair<const char*, QWidget*> rows[] = {
        {"Average driving speed (mph)", cbAverageSpeed}, {"Minimum minutes in a county", cbMinTime},
        {"Minutes to refuel", cbRefuelMin},              {"Miles on a tank", cbMaxRefuel},
        {"Fraction of a full tank now", cbFractionFull}, {"Remaining stop minutes in this county", cbRemMinsThisCty}};
    // The counter carries on after the loop: the six captioned rows take 0 to 5, and the two check
    // boxes follow in rows 6 and 7, each across both columns.
    int row = 0;
    for (const auto& [caption, control] : rows) {
        driveGrid->addWidget(new QLabel(caption, driving), row, 0);
        driveGrid->addWidget(control, row++, 1);
    }
    driveGrid->addWidget(ckbMinTime, row++, 0, 1, 2);
    driveGrid->addWidget(ckbMaxRefuel, row, 0, 1, 2);

    auto* progress = new QGroupBox("Progress", this);
    ebDay = ReadOnly(progress);
    ebStatus = ReadOnly(progress);
    ebMinSec = ReadOnly(progress);
    auto* progressGrid = new QGridLayout(progress);
    progressGrid->addWidget(ebDay, 0, 0);
    progressGrid->addWidget(new QLabel("Last Crossing Found", progress), 0, 1);
    progressGrid->addWidget(ebStatus, 0, 2);
    progressGrid->addWidget(new QLabel("Mins:Secs", progress), 0, 3);
    progressGrid->addWidget(ebMinSec, 0, 4);

    bnDevelop = new QPushButton("Perform Analysis for Complete Routes", this);
    bnPerformForCurrent = new QPushButton("Perform Analysis for Current Lat/Lon", this);
    bnCancel = new QPushButton("Cancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bnDevelop);
    buttons->addWidget(bnPerformForCurrent);
    buttons->addStretch();
    buttons->addWidget(bnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(files);
    layout->addWidget(hours);
    layout->addLayout(starts);
    layout->addWidget(driving);
    layout->addWidget(progress);
    layout->addLayout(buttons);
    resize(720, 760);

    // The file prompt is held in a replaceable function, and an empty result means that no file
    // was chosen.
    ChooseRouteFile = [this](const std::string& title) {
        TFileDialogRequest request;
        request.Title = title;
        request.StartFolder = WorkFolder;
        request.Filter = "KML files (*.kml)|*.kml|All files|*";
        std::string path;
        return PromptForFile(this, request, path) ? path : std::string();
    };
    connect(bnSatGMapBrowse, &QPushButton::clicked, this, [this] { bnSatGMapBrowseClick(); });
    connect(bnSunGMapBrowse, &QPushButton::clicked, this, [this] { bnSunGMapBrowseClick(); });
    connect(bnClearSat, &QPushButton::clicked, this, [this] { ebSatGMap->clear(); });
    connect(bnClearSun, &QPushButton::clicked, this, [this] { ebSunGMap->clear(); });
    connect(bnDevelop, &QPushButton::clicked, this, [this] { bnDevelopClick(); });
    connect(bnPerformForCurrent, &QPushButton::clicked, this, [this] { bnPerformForCurrentClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });

    // The settings file's keys and the controls they come from and go back to, in the file's order.
    auto edit = [](QLineEdit* e) -> std::pair<std::function<std::string()>, std::function<void(const std::string&)>> {
        return {[e] { return S(e->text()); }, [e](const std::string& v) { e->setText(Q(v)); }};
    };
    // Loading goes through SelectEqual, so an empty or unknown saved value keeps the current
    // choice.
    auto combo = [](QComboBox* c) -> std::pair<std::function<std::string()>, std::function<void(const std::string&)>> {
        return {[c] { return S(c->currentText()); }, [c](const std::string& v) { SelectEqual(c, v); }};
    };
    auto minutes = [](QSpinBox* m) -> std::pair<std::function<std::string()>, std::function<void(const std::string&)>> {
        return {[m] { return std::to_string(m->value()); },
                [m](const std::string& v) {
                    // The whole text must be a number from 0 to 59: "45" is taken, while "45x",
                    // "60" and empty text leave the minutes unchanged. The end pointer is only
                    // compared with zero while the parsed text still exists as far as the check
                    // needs its final character.
                    char* end = nullptr;
                    const long n = std::strtol(Trim(v).c_str(), &end, 10);
                    if (!Trim(v).empty() && end && *end == 0 && n >= 0 && n <= 59) m->setValue(static_cast<int>(n));
                }};
    };
    auto choice = [](QButtonGroup* g) -> std::pair<std::function<std::string()>, std::function<void(const std::string&)>> {
        // With no button checked the group's id is -1, which is written as 0 so that the file
        // holds only values the setter accepts.
        return {[g] { return std::to_string(std::max(0, g->checkedId())); },
                [g](const std::string& v) {
                    // The comparison with "1" yields false or true, which serves as button id 0 or
                    // 1.
                    if (Trim(v) == "0" || Trim(v) == "1") g->button(Trim(v) == "1")->setChecked(true);
                }};
    };
    auto flag = [](QCheckBox* b) -> std::pair<std::function<std::string()>, std::function<void(const std::string&)>> {
        // Unlike the other setters, this one acts on any value: "yes" in either case ticks the
        // box, and anything else, empty text included, unticks it.
        return {[b] { return std::string(b->isChecked() ? "YES" : "NO"); },
                [b](const std::string& v) { b->setChecked(SameText(Trim(v), "yes")); }};
    };
    const std::pair<const char*, std::pair<std::function<std::string()>, std::function<void(const std::string&)>>>
        table[] = {{"SAT_GMAP", edit(ebSatGMap)},
                   {"SUN_GMAP", edit(ebSunGMap)},
                   {"SAT_STARTHR", combo(cbSatStartHr)},
                   {"SAT_STARTMIN", minutes(udSatStartMin)},
                   {"SAT_ENDHR", combo(cbSatEndHr)},
                   {"SAT_ENDMIN", minutes(udSatEndMin)},
                   {"SUN_STARTHR", combo(cbSunStartHr)},
                   {"SUN_STARTMIN", minutes(udSunStartMin)},
                   {"SUN_ENDHR", combo(cbSunEndHr)},
                   {"SUN_ENDMIN", minutes(udSunEndMin)},
                   {"SAT_STARTLOC", choice(rgSatStartLocation)},
                   {"SUN_STARTLOC", choice(rgSunStartLocation)},
                   {"SAT_STARTMILES", combo(cbSatMilesFromCL)},
                   {"SUN_STARTMILES", combo(cbSunMilesFromCL)},
                   {"SAT_STARTGAS", choice(rgSatStartGas)},
                   {"SUN_STARTGAS", choice(rgSunStartGas)},
                   {"SAT_STARTGASMILES", combo(cbSatGasMilesFromCL)},
                   {"SUN_STARTGASMILES", combo(cbSunGasMilesFromCL)},
                   {"AVERAGE_SPEED", combo(cbAverageSpeed)},
                   {"IMPOSE_MIN_TIME", flag(ckbMinTime)},
                   {"MIN_CTY_TIME", combo(cbMinTime)},
                   {"IMPOSE_MAX_REFUEL", flag(ckbMaxRefuel)},
                   {"MIN_TO_REFUEL", combo(cbRefuelMin)},
                   {"MAX_MILES_REFUEL", combo(cbMaxRefuel)}};
    // The local table ends with the constructor, so the accessors are copied into the member list
    // that LoadSetup and SaveSetup use. To make another control persistent, add one row above;
    // both directions then follow.
    for (const auto& [key, access] : table) settings_.push_back({key, access.first, access.second});
}

// The order north, south, east, west is fixed, since DayRun reads the limits back by index.
void TfmTimeLineSetup::SetStateBox(float north, float south, float east, float west)
{
    StateBox[0] = north;
    StateBox[1] = south;
    StateBox[2] = east;
    StateBox[3] = west;
}

// Only keys present in the file are applied, so a missing file entry leaves its control at the
// default or last value. SetupRestartFile must be set before this is called.
void TfmTimeLineSetup::LoadSetup()
{
    const auto values = ReadTimelineSettings(SetupRestartFile);
    for (const TSetting& setting : settings_) {
        const auto it = values.find(setting.key);
        if (it != values.end()) setting.put(it->second);
    }
}

// Writes the current text or state of each listed control. A false result means that the write
// failed, and PerformTimingAnalysis reports it.
bool TfmTimeLineSetup::SaveSetup() const
{
    std::map<std::string, std::string> values;
    for (const TSetting& setting : settings_) values[setting.key] = setting.get();
    return WriteTimelineSettings(SetupRestartFile, values);
}

void TfmTimeLineSetup::FormActivate()
{
    // The flag is cleared first, so a form closed without a run cannot show results from an
    // earlier one.
    AnalysisDone = false;
    LoadSetup();
}

void TfmTimeLineSetup::bnSatGMapBrowseClick()
{
    // An unset chooser is treated like a cancelled prompt: the path is empty and the edit box
    // keeps its text.
    const std::string path = ChooseRouteFile ? ChooseRouteFile("Browsing for Saturday Google Map KML File") : "";
    if (!path.empty()) ebSatGMap->setText(Q(path));
}

void TfmTimeLineSetup::bnSunGMapBrowseClick()
{
    const std::string path = ChooseRouteFile ? ChooseRouteFile("Browsing for Sunday Google Map KML File") : "";
    if (!path.empty()) ebSunGMap->setText(Q(path));
}

// Takes a snapshot of the controls for one day. The progress callback captures this form, so the
// run must not be used after the form is gone. The position fields are left for RunDay to fill.
TDayRun TfmTimeLineSetup::DayRun(bool sunday) const
{
    TDayRun run;
    run.routeFile = S((sunday ? ebSunGMap : ebSatGMap)->text());
    run.workFolder = WorkFolder;
    // The delimiter is added to the normalised folder before the name is joined, so WorkFolder may
    // be given with or without one.
    run.estimatesFile = IncludeTrailingPathDelimiter(NormalizePath(WorkFolder)) +
                        (sunday ? kSundayStopsFileName : kSaturdayStopsFileName);
    run.north = StateBox[0];
    run.south = StateBox[1];
    run.east = StateBox[2];
    run.west = StateBox[3];
    run.averageSpeed = std::atoi(S(cbAverageSpeed->currentText()).c_str());
    run.minimumMinutes = std::atoi(S(cbMinTime->currentText()).c_str());
    // True for the second button, the miles from the first county line. The miles value below is
    // passed on whichever button is checked.
    run.milesFromFirstLine = (sunday ? rgSunStartLocation : rgSatStartLocation)->checkedId() == 1;
    run.milesBeforeFirstLine =
        static_cast<float>(std::atof(S((sunday ? cbSunMilesFromCL : cbSatMilesFromCL)->currentText()).c_str()));
    run.progress = [this](const std::string& line, const std::string& elapsed) {
        ebStatus->setText(Q(line));
        ebMinSec->setText(Q(elapsed));
        // repaint draws at once instead of waiting for the event loop, so progress shows while the
        // analysis still occupies this thread.
        ebStatus->repaint();
        ebMinSec->repaint();
    };
    return run;
}

// Runs one day and stores its result in that day's timeline. The caller must already have set
// minutesAvailable there. The coordinates are passed as zeros when the run covers the complete
// route.
bool TfmTimeLineSetup::RunDay(bool sunday, bool fromPosition, double latitude, double longitude)
{
    DayTimeline& day = sunday ? Sunday : Saturday;
    ebDay->setText(sunday ? "Sunday" : "Saturday");
    ebDay->repaint();
    TDayRun run = DayRun(sunday);
    run.fromPosition = fromPosition;
    run.latitude = latitude;
    run.longitude = longitude;
    if (RunDayTimeline(run, geography_, day)) return true;
    // A failed run clears the distance, so the day does not keep one from before, and tells the
    // user before returning false.
    day.distance = 0;
    ShowMessage("ERROR:The KML lat/lon file is not valid for this QSO party");
    return false;
}

// Works on the days flagged by AnalyseSaturday and AnalyseSunday, and succeeds only if each
// flagged day does. With neither flagged it returns true, so bnDevelopClick checks for that case
// first.
bool TfmTimeLineSetup::AnalyseCompleteRoutes()
{
    bool ok = true;
    if (AnalyseSaturday) {
        Saturday.minutesAvailable = OperatingWindowMinutes(HourOf(cbSatStartHr), udSatStartMin->value(),
                                                           HourOf(cbSatEndHr), udSatEndMin->value());
        ok = RunDay(false, false, 0, 0) && ok;
    }
    if (AnalyseSunday) {
        Sunday.minutesAvailable = OperatingWindowMinutes(HourOf(cbSunStartHr), udSunStartMin->value(),
                                                         HourOf(cbSunEndHr), udSunEndMin->value());
        // RunDay stands left of the && so that Sunday is still analysed after Saturday has failed;
        // with the operands swapped it would be skipped.
        ok = RunDay(true, false, 0, 0) && ok;
    }
    return ok;
}

void TfmTimeLineSetup::bnDevelopClick()
{
    // A complete route is planned from a full tank, whatever the fraction box says.
    TankFraction = 1.0f;
    // A day takes part if its route file exists, so an empty or mistyped path simply leaves that
    // day out as long as the other is found.
    AnalyseSaturday = FileExists(S(ebSatGMap->text()));
    AnalyseSunday = FileExists(S(ebSunGMap->text()));
    if (!AnalyseSaturday && !AnalyseSunday) {
        ShowMessage("ERROR: Please specify a Google Map file for at least one day");
        return;
    }
    AnalysisDone = AnalyseCompleteRoutes();
    // The form closes with mrOk even when a day failed; the caller must look at AnalysisDone, not
    // at the result code.
    CloseWithResult(mrOk);
}

// Returns false only when there is no position to start from, which keeps the form open. A run
// that was started but failed still returns true and is recorded in analysisFailed_.
bool TfmTimeLineSetup::AnalyseFromPosition(float latitude, float longitude)
{
    // A latitude and longitude both practically zero count as no position received.
    if (std::fabs(latitude) < 0.0001f && std::fabs(longitude) < 0.001f) {
        ShowMessage("Current latitude and longitude data is not available");
        return false;
    }
    // Day 1 is Sunday. On any other day, weekdays included, the Saturday file and hours are used.
    const bool sunday = DayOfWeek(NowLocal()) == 1;
    // Only the day analysed has results to show.
    AnalyseSaturday = !sunday;
    AnalyseSunday = sunday;
    DayTimeline& day = sunday ? Sunday : Saturday;
    // The time left runs from now to that day's end time, so the start-time controls play no part
    // here.
    day.minutesAvailable = MinutesUntilTime(NowLocal(), HourOf(sunday ? cbSunEndHr : cbSatEndHr),
                                            (sunday ? udSunEndMin : udSatEndMin)->value());
    analysisFailed_ = !RunDay(sunday, true, latitude, longitude);
    return true;
}

void TfmTimeLineSetup::bnPerformForCurrentClick()
{
    const bool saturdayFile = FileExists(S(ebSatGMap->text()));
    const bool sundayFile = FileExists(S(ebSunGMap->text()));
    // Days are numbered from 1 for Sunday to 7 for Saturday, and on those two days the matching
    // route file is required.
    const int weekday = DayOfWeek(NowLocal());
    if (weekday == 1 && !sundayFile) {
        ShowMessage("ERROR:Please specify a Google Map file for Sunday");
        return;
    }
    if (weekday == 7 && !saturdayFile) {
        ShowMessage("ERROR:Please specify a Google Map file for Saturday");
        return;
    }
    if (!saturdayFile) {
        ShowMessage("ERROR: For testing please specify a Saturday Map file");
        return;
    }
    TankFraction = TankFractionOfText(S(cbFractionFull->currentText()));
    // Without a position the handler stops here, so the form stays open and AnalysisDone is
    // unchanged.
    if (!AnalyseFromPosition(CurrentLatitude, CurrentLongitude)) return;
    AnalysisDone = !analysisFailed_;
    CloseWithResult(mrOk);
}

// The limits, settings file, work folder and position must all be in place before ShowModal,
// because loading the settings and running the analysis happen while the form is open.
void PerformTimingAnalysis()
{
    if (!FormsAvailable()) return;
    TVindleState& s = State();
    // The trailing delimiter lets the settings file name be appended directly.
    const std::string maps = IncludeTrailingPathDelimiter(NormalizePath(s.Def.MapsFolder));
    TfmTimeLineSetup setup(s.Geography);
    setup.SetStateBox(s.Def.MaxNorth, s.Def.MaxSouth, s.Def.MaxEast, s.Def.MaxWest);
    setup.SetRestartFile(maps + kTimelineSettingsFileName);
    setup.WorkFolder = maps;
    setup.CurrentLatitude = s.CountyLocation.LastLatitude;
    setup.CurrentLongitude = s.CountyLocation.LastLongitude;
    setup.CenterOnMainWindow();
    setup.ShowModal();
    // Settings are saved however the form was closed, Cancel included, so edits are kept for the
    // next time even without an analysis.
    if (!setup.SaveSetup()) ShowMessage("Cannot write " + setup.SetupRestartFile);
    if (!setup.AnalysisDone) return;
    TfmTLineResults results;
    // The results are filled from the set-up form while it still exists in this function, so its
    // timelines and controls can be read directly.
    results.FillFromSetup(setup, maps);
    results.CenterOnMainWindow();
    results.ShowModal();
}

namespace {
// The constant exists to run its initialiser at program start, which ties the menu service name to
// the command. The name is a plain string, so it must stay the same wherever the menu refers to
// it.
const bool registered = [] {
    SetMenuService("PerformTimingAnalysis", [](TMenuCall&) { PerformTimingAnalysis(); });
    return true;
}();
}  // namespace

}  // namespace vindle

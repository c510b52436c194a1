// The timing analysis results (see Timelineresults.h).
#include "contests/vindle/Timelineresults.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

#include "contests/vindle/DefinitionFile.h"
#include "contests/vindle/Settimeline.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Look.h"

namespace vindle {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QLineEdit* ReadOnly(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

void SetWarning(QLineEdit* edit, bool warning)
{
    SetLook(edit, warning ? "background-color: red;" : "");
}

// The stop row's columns: caption, hint, left and width in the row.
struct TColumn {
    const char* caption;
    const char* hint;
    int left, width;
};
constexpr TColumn kColumns[] = {{"County", "", 4, 150},
                                {"Miles", "Cumulative miles across the county", 158, 60},
                                {"Speed", "Average speed", 222, 60},
                                {"Minutes", "Drive minutes a Average Speed", 286, 60},
                                {"Stop Mins", "Additional minutes needed to meet minimum", 350, 70}};
constexpr int kRowHeight = 28;

}  // namespace

TfmTLineResults::TfmTLineResults(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Results of Time Line Analysis");
    auto* view = new QGroupBox("View Results", this);
    rbViewSat = new QRadioButton("View Results for Saturday", view);
    rbViewSun = new QRadioButton("View Results for Sunday", view);
    auto* viewRow = new QHBoxLayout(view);
    viewRow->addWidget(rbViewSat);
    viewRow->addWidget(rbViewSun);

    ebGMapFile = ReadOnly(this);
    ebAvgSpeed = new QLineEdit(this);
    ebAvgSpeed->setToolTip("Type another average speed and press Enter");
    ebTotalDistance = ReadOnly(this);
    ebTimeAllotted = ReadOnly(this);
    lblTimeAllot = new QLabel(this);
    ebDriveTime = ReadOnly(this);
    lblDrTime = new QLabel(this);
    ebTimeAvailStops = ReadOnly(this);
    lblAvStops = new QLabel(this);
    ebRefuelNote = ReadOnly(this);
    ebMinGasStop = ReadOnly(this);
    ebTotalCtyStopMins = ReadOnly(this);
    lblCtyStops = new QLabel(this);
    ebRemainMins = ReadOnly(this);
    lblRemMins = new QLabel(this);
    auto* figures = new QGridLayout;
    const std::tuple<const char*, QWidget*, QWidget*> rows[] = {
        {"Google Map File", ebGMapFile, nullptr},
        {"Average Speed (mph)", ebAvgSpeed, nullptr},
        {"Total Distance (miles)", ebTotalDistance, nullptr},
        {"Time Allotted (minutes)", ebTimeAllotted, lblTimeAllot},
        {"Drive Time (minutes)", ebDriveTime, lblDrTime},
        {"Time Available for Stops", ebTimeAvailStops, lblAvStops},
        {"Refuel Stops", ebRefuelNote, nullptr},
        {"Minutes for Refuel Stops", ebMinGasStop, nullptr},
        {"Total County Stop Minutes", ebTotalCtyStopMins, lblCtyStops},
        {"Remaining Minutes", ebRemainMins, lblRemMins}};
    int row = 0;
    for (const auto& [caption, edit, label] : rows) {
        figures->addWidget(new QLabel(caption, this), row, 0);
        figures->addWidget(edit, row, 1);
        if (label) {
            label->setMinimumWidth(64);
            figures->addWidget(label, row, 2);
        }
        ++row;
    }

    auto* stops = new QGroupBox("County Stops", this);
    pnGenStops = new QFrame(stops);
    pnGenStops->setFixedHeight(kRowHeight);
    QLineEdit** templateEdits[] = {&ebCty, &ebMiles, &ebSpeed, &ebDriveMin, &ebStopMin};
    auto* header = new QWidget(stops);
    header->setFixedHeight(20);
    for (size_t i = 0; i < 5; ++i) {
        const TColumn& c = kColumns[i];
        auto* title = new QLabel(c.caption, header);
        title->setToolTip(c.hint);
        title->setGeometry(c.left, 0, c.width, 20);
        *templateEdits[i] = ReadOnly(pnGenStops);
        (*templateEdits[i])->setGeometry(c.left, 2, c.width, kRowHeight - 4);
    }
    pnGenStops->hide();
    rows_ = std::make_unique<TRowScrollBox>(stops, "sbStops", kRowHeight);
    sbStops = rows_->Box();
    auto* stopColumn = new QVBoxLayout(stops);
    stopColumn->addWidget(header);
    stopColumn->addWidget(sbStops, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addLayout(figures);
    layout->addWidget(stops, 1);
    resize(560, 720);

    connect(rbViewSat, &QRadioButton::clicked, this, [this] { ShowDayResults(); });
    connect(rbViewSun, &QRadioButton::clicked, this, [this] { ShowDayResults(); });
    connect(ebAvgSpeed, &QLineEdit::returnPressed, this, [this] { ebAvgSpeedEnter(); });
}

void TfmTLineResults::SetStopsFiles(const std::string& saturday, const std::string& sunday)
{
    SatStopsFile = saturday;
    SunStopsFile = sunday;
}

void TfmTLineResults::FillFromSetup(const TfmTimeLineSetup& setup, const std::string& mapsDirectory)
{
    AverageSpeed = std::atoi(setup.cbAverageSpeed->currentText().toStdString().c_str());
    TankMiles = std::atoi(setup.cbMaxRefuel->currentText().toStdString().c_str());
    RefuelMinutes = std::atoi(setup.cbRefuelMin->currentText().toStdString().c_str());
    TankFraction = setup.TankFraction;
    SatRouteFile = setup.ebSatGMap->text().toStdString();
    SunRouteFile = setup.ebSunGMap->text().toStdString();
    const std::string maps = IncludeTrailingPathDelimiter(NormalizePath(mapsDirectory));
    SetStopsFiles(maps + kSaturdayStopsFileName, maps + kSundayStopsFileName);
    rbViewSat->setEnabled(setup.AnalyseSaturday);
    rbViewSun->setEnabled(setup.AnalyseSunday);
    (setup.AnalyseSaturday ? rbViewSat : rbViewSun)->setChecked(true);
    Saturday = setup.Saturday;
    Sunday = setup.Sunday;
}

void TfmTLineResults::FormActivate() { ShowDayResults(); }

void TfmTLineResults::keyPressEvent(QKeyEvent* event)
{
    // Enter in the speed box tries that speed; it never closes the window.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) return;
    TForm::keyPressEvent(event);
}

void TfmTLineResults::ClearRows()
{
    rows_->Clear();
}

void TfmTLineResults::AddStopRow(const std::string& line)
{
    TStopLine stop;
    if (!ParseStopLine(line, stop) || stop.stopMinutes <= 0) return;
    const int index = static_cast<int>(RowPanels().size());
    QWidget* panel = rows_->AddRow();
    if (auto* frame = qobject_cast<QFrame*>(panel)) frame->setFrameShape(QFrame::StyledPanel);
    panel->setProperty("tag", index);
    const std::string texts[] = {stop.county, std::to_string(static_cast<int>(std::lround(std::atof(stop.miles.c_str())))),
                                 std::to_string(stop.speed), std::to_string(stop.driveMinutes),
                                 std::to_string(stop.stopMinutes)};
    const QLineEdit* templates[] = {ebCty, ebMiles, ebSpeed, ebDriveMin, ebStopMin};
    for (size_t i = 0; i < 5; ++i) {
        auto* edit = ReadOnly(panel);
        edit->setGeometry(templates[i]->geometry());
        edit->setText(Q(texts[i]));
    }
    panel->show();
}

void TfmTLineResults::ShowDayResults()
{
    const bool sunday = !rbViewSat->isChecked();
    const DayTimeline& day = sunday ? Sunday : Saturday;
    const int allotted = day.minutesAvailable;
    ebTimeAllotted->setText(QString::number(allotted));
    lblTimeAllot->setText(Q(FormatHoursMinutes(allotted)));
    ebGMapFile->setText(Q(sunday ? SunRouteFile : SatRouteFile));
    ebAvgSpeed->setText(QString::number(AverageSpeed));
    ebTotalDistance->setText(QString::number(std::lround(day.distance)));
    const int drive = AverageSpeed > 0 ? static_cast<int>(day.distance / AverageSpeed * 60.0 + 0.5) : 0;
    ebDriveTime->setText(QString::number(drive));
    lblDrTime->setText(Q(FormatHoursMinutes(drive)));
    const int available = allotted - drive;
    ebTimeAvailStops->setText(QString::number(available));
    SetWarning(ebTimeAvailStops, available <= 0);
    lblAvStops->setVisible(available > 0);
    if (available > 0) lblAvStops->setText(Q(FormatHoursMinutes(available)));
    const int refuels = RefuelStopCount(day.milesToLastLine, TankMiles, TankFraction);
    ebRefuelNote->setText(QString::number(refuels) + " refuel stops will be required.");
    const int refuelMinutes = refuels * RefuelMinutes;
    ebMinGasStop->setText(QString::number(refuelMinutes));
    std::vector<std::string> lines;
    if (!ReadFileLines(sunday ? SunStopsFile : SatStopsFile, lines)) {
        ebTotalCtyStopMins->clear();
        ebRemainMins->clear();
        lblCtyStops->clear();
        lblRemMins->clear();
        return;
    }
    ClearRows();
    for (const auto& line : lines) AddStopRow(line);
    ebTotalCtyStopMins->setText(QString::number(day.stopMinutes));
    lblCtyStops->setText(Q(FormatHoursMinutes(day.stopMinutes)));
    const int remaining = available - refuelMinutes - day.stopMinutes;
    SetWarning(ebRemainMins, remaining < 0);
    lblRemMins->setVisible(remaining >= 0);
    if (remaining >= 0) lblRemMins->setText(Q(FormatHoursMinutes(remaining)));
    ebRemainMins->setText(QString::number(remaining));
}

bool TfmTLineResults::RecomputeStopsAtSpeed(bool sunday, int speed)
{
    int total = 0;
    if (!vindle::RecomputeStopsAtSpeed(sunday ? SunStopsFile : SatStopsFile, speed, total)) return false;
    (sunday ? Sunday : Saturday).stopMinutes = total;
    return true;
}

void TfmTLineResults::ebAvgSpeedEnter()
{
    const std::string text = Trim(ebAvgSpeed->text().toStdString());
    char* end = nullptr;
    const long speed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || !end || *end != 0 || speed <= 0 || speed > 1000) {
        ebAvgSpeed->setText(QString::number(AverageSpeed));
        return;
    }
    AverageSpeed = static_cast<int>(speed);
    RecomputeStopsAtSpeed(!rbViewSat->isChecked(), AverageSpeed);
    ShowDayResults();
}

}  // namespace vindle

// The statistics dialog: report selection, "Process/Save", previews and the hand-over to the viewer.
#include "contestframework/Selectstats.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "contestframework/FwMessages.h"
#include "contestframework/ModuleForms.h"
#include "contestframework/Showstats.h"
#include "platform/core/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

namespace cfw {

namespace {

// Names the check box and the preview button of one report. kControls is indexed by the
// TStatReport value itself, so its rows must stand in the numeric order of that enum, as must the
// two member arrays in the constructor.
struct TReportControls {
    const char* check;
    const char* preview;
};
constexpr TReportControls kControls[srReportCount] = {
    {"ckbBandScore", "bbBSPreview"},       {"ckbZoneHQ", "bbZHPreview"},
    {"ckbPointsBreakdown", "bbPoints"},    {"ckbQsoByLocation", "bbQsosLoc"},
    {"ckbUniqueCalls", "bbUniqueCalls"},   {"ckbCallLength", "bbCallLength"},      {"ckbHourlyRate", "bbHourlyRate"},
    {"ckbSixtyMinRates", "bbBestSixtyRate"}, {"ckbBestOneMinRates", "bbBestOneRate"}};

}  // namespace

bool WriteReportFile(const std::string& path, std::string_view text)
{
    // Both callers read the file back or open it afterwards, so they go on only when this returns
    // true.
    if (WriteFileAtomic(path, text)) return true;
    ShowFwMessage("The report file " + path + " could not be written: it was not saved.");
    return false;
}

TfmSelectStatistics::TfmSelectStatistics(TStatisticsOptions options, QWidget* parent)
    : TForm(parent), options_(std::move(options))
{
    // From here on the code has to read options_, since the options parameter has been moved from.
    setWindowTitle(QString::fromStdString(options_.DialogCaption));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    gbSelect = NewNamed<QGroupBox>(this, "gbSelect", "  Select Statistics  ");
    auto* grid = new QGridLayout(gbSelect);
    // Addresses of the public members, in enum order, let the loop below fill the named pointer
    // and the checks_ slot together. A report that is not offered keeps null in both.
    QCheckBox** checkMembers[srReportCount] = {&ckbBandScore,     &ckbZoneHQ,      &ckbPointsBreakdown,
                                               &ckbQsoByLocation, &ckbUniqueCalls, &ckbCallLength,
                                               &ckbHourlyRate,    &ckbSixtyMinRates, &ckbBestOneMinRates};
    QToolButton** previewMembers[srReportCount] = {&bbBSPreview,  &bbZHPreview,   &bbPoints,
                                                   &bbQsosLoc,    &bbUniqueCalls, &bbCallLength,
                                                   &bbHourlyRate, &bbBestSixtyRate, &bbBestOneRate};
    int row = 0;
    for (TStatReport report : options_.Reports) {
        // The range test must come before the array lookup. A filled slot means the report was
        // listed before, so a list naming one report twice still gives one row.
        if (report < 0 || report >= srReportCount || checks_[report]) continue;
        auto* check = NewNamed<QCheckBox>(gbSelect, kControls[report].check,
                                          QString::fromStdString(StatReportCaption(report)));
        auto* preview = NewNamed<QToolButton>(gbSelect, kControls[report].preview);
        preview->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        preview->setToolTip(QString::fromStdString("Preview " + StatReportCaption(report)));
        // The report is captured by value, because the loop variable is gone by the time the
        // button is clicked.
        connect(preview, &QToolButton::clicked, this, [this, report] { PreviewReport(report); });
        grid->addWidget(check, row, 0);
        grid->addWidget(preview, row, 1);
        ++row;
        checks_[report] = *checkMembers[report] = check;
        previews_[report] = *previewMembers[report] = preview;
    }
    bnClearAll = NewNamed<QPushButton>(gbSelect, "bnClearAll", "Clear Checks");
    bnCheckAll = NewNamed<QPushButton>(gbSelect, "bnCheckAll", "Check All");
    auto* checkButtons = new QHBoxLayout;
    checkButtons->addWidget(bnClearAll);
    checkButtons->addWidget(bnCheckAll);
    // The fixed controls follow straight after the report rows: with three reports in rows 0 to 2
    // these buttons land in row 3, across both columns.
    grid->addLayout(checkButtons, row++, 0, 1, 2);
    ckbViewOnCompletion = NewNamed<QCheckBox>(gbSelect, "ckbViewOnCompletion", "View Results on Completion");
    ckbViewOnCompletion->setChecked(true);
    grid->addWidget(ckbViewOnCompletion, row++, 0, 1, 2);
    Label1 = NewNamed<QLabel>(gbSelect, "Label1", "Save Results to ");
    grid->addWidget(Label1, row++, 0, 1, 2);
    ebSaveTo = NewNamed<QLineEdit>(gbSelect, "ebSaveTo");
    // The operator cannot type a path here; bnBrowseClick fills the field.
    ebSaveTo->setReadOnly(true);
    grid->addWidget(ebSaveTo, row++, 0, 1, 2);
    bnBrowse = NewNamed<QPushButton>(gbSelect, "bnBrowse", "Browse");
    bnProcess = NewNamed<QPushButton>(gbSelect, "bnProcess", "Process/Save");
    bnCancel = NewNamed<QPushButton>(gbSelect, "bnCancel", "Cancel");
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {bnBrowse, bnProcess, bnCancel}) {
        // Turns off Qt's auto-default behaviour, by which Enter in a dialog could press one of
        // these buttons.
        b->setAutoDefault(false);
        actions->addWidget(b);
    }
    grid->addLayout(actions, row++, 0, 1, 2);
    lbSkipped = NewNamed<QLabel>(gbSelect, "lbSkipped");
    grid->addWidget(lbSkipped, row++, 0, 1, 2);
    // By now row is one past the last used row. That empty row takes the spare height and keeps
    // the controls together at the top.
    grid->setRowStretch(row, 1);

    gbPreview = NewNamed<QGroupBox>(this, "gbPreview", "  Preview  ");
    moPreview = NewReportMemo(gbPreview, "moPreview");
    auto* previewBox = new QVBoxLayout(gbPreview);
    previewBox->addWidget(moPreview);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(gbSelect);
    layout->addWidget(gbPreview, 1);
    // The six-report form is the wider, lower one.
    if (options_.DialogWidth > 0 && options_.DialogHeight > 0) setFixedSize(options_.DialogWidth, options_.DialogHeight);
    else if (options_.Reports.size() <= 6) setFixedSize(743, 355);
    else setFixedSize(743, 430);

    connect(bnClearAll, &QPushButton::clicked, this, [this] { bnClearAllClick(); });
    connect(bnCheckAll, &QPushButton::clicked, this, [this] { bnCheckAllClick(); });
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnProcess, &QPushButton::clicked, this, [this] { bnProcessClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

// Builds a new object at each call from the current LogFileName and ContestName, so those fields
// must be set before a button is used.
TStatisticsReports TfmSelectStatistics::Reports() const { return TStatisticsReports(LogFileName, options_, ContestName); }

void TfmSelectStatistics::ShowSkipped(int skipped)
{
    // A count of zero blanks the label, which removes the message of an earlier run.
    lbSkipped->setText(skipped > 0 ? QString("Unreadable log lines skipped: %1").arg(skipped) : QString());
}

void TfmSelectStatistics::bnClearAllClick()
{
    // Slots of reports that are not offered are null and have to be passed over.
    for (QCheckBox* c : checks_)
        if (c) c->setChecked(false);
}

void TfmSelectStatistics::bnCheckAllClick()
{
    for (QCheckBox* c : checks_)
        if (c) c->setChecked(true);
}

void TfmSelectStatistics::bnBrowseClick()
{
    // The window flags keep this dialog on top, so it is minimized while the file question is
    // open. The restore at the end also runs when the operator cancels.
    setWindowState(Qt::WindowMinimized);
    std::string path;
    if (AskStatisticsSaveFile(this, ebSaveTo->text().toStdString(), path)) {
        ebSaveTo->setText(QString::fromStdString(path.substr(0, 260)));
        // Puts the cursor at the end, so that a long path shows its file name rather than its
        // first folders.
        ebSaveTo->setCursorPosition(ebSaveTo->text().size());
    }
    setWindowState(Qt::WindowNoState);
}

void TfmSelectStatistics::bnProcessClick()
{
    // Minimized for the same reason as in bnBrowseClick. Both branches below run on to the restore
    // at the end, so a new early return would leave the window minimized.
    setWindowState(Qt::WindowMinimized);
    const std::string saveTo = ebSaveTo->text().toStdString();
    if (saveTo.empty()) {
        ShowFwMessage("Please specify a Save To file to contain results");
    } else {
        // The checked reports are made first and written in one step: an earlier file stays whole
        // when the write fails.
        TStatisticsReports reports = Reports();
        std::string text;
        // The text follows the order of options_.Reports, not the order of ticking. With no box
        // ticked it stays empty and is still written.
        for (TStatReport report : options_.Reports)
            if (checks_[report] && checks_[report]->isChecked()) text += reports.ReportText(report);
        ShowSkipped(reports.SkippedLines());
        // The viewer gets the path rather than the text, so it must not open unless the write
        // succeeded.
        if (WriteReportFile(saveTo, text) && ckbViewOnCompletion->isChecked())
            ShowStatisticsResults(saveTo, CenteredForms);
    }
    setWindowState(Qt::WindowNoState);
}

void TfmSelectStatistics::PreviewReport(TStatReport report)
{
    TStatisticsReports reports = Reports();
    const std::string text = reports.ReportText(report);
    // The label is set before the write, so it shows the new count even when the preview file
    // cannot be written.
    ShowSkipped(reports.SkippedLines());
    // On failure the pane keeps the title and text of the previous preview, which still belong
    // together.
    if (!WriteReportFile(PreviewFileName, text)) return;
    gbPreview->setTitle(QString::fromStdString("  Preview " + StatReportCaption(report) + "  "));
    // The pane is filled from the file just written, not from the string in memory.
    moPreview->setPlainText(QString::fromStdString(MemoTextOfFile(PreviewFileName)));
}

void TfmSelectStatistics::bnCancelClick() { CloseWithResult(mrCancel); }

void ShowStatistics(const TStatisticsOptions& options, const TStatisticsRequest& request)
{
    if (!FormsAvailable()) return;
    // The dialog lives for one request, so ticks and the chosen path are not carried over to the
    // next opening.
    TfmSelectStatistics dialog(options);
    // The constructor does not use these fields, so they can be set afterwards, but they must be
    // in place before ShowModal lets a button be clicked.
    dialog.LogFileName = request.LogFile.substr(0, 260);
    dialog.PreviewFileName = request.PreviewFile.substr(0, 260);
    dialog.ContestName = request.ContestName.substr(0, 100);
    dialog.CenteredForms = request.Rect;
    // Comes after construction, which has already fixed the dialog's size.
    CenterInRect(dialog, request.Rect);
    dialog.ShowModal();
}

void RegisterStatistics(TStatisticsOptions options)
{
    // The options move into the stored callable, which owns them from then on; each opening copies
    // them into its own dialog.
    TModuleFrame::SetStatisticsService(
        [options = std::move(options)](const TStatisticsRequest& request) { ShowStatistics(options, request); });
}

}  // namespace cfw

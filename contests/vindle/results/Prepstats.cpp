// The results report dialog (see Prepstats.h).
#include "contests/vindle/results/Prepstats.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "contests/vindle/VindleState.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {

// Collects report choices in a modal dialog, has BuildResultsReport produce the lines, and shows,
// copies or saves them. ShowPrepareStatistics takes the source log, the contest setup and the
// inside or outside side from the shared contest state before the form runs. Both Prepare and Save
// go through BuildReport, which gathers the check boxes with Options. Save then writes the text
// from the results box, and closes the form once the file is written.
TfmPrepareStats::TfmPrepareStats(QWidget* parent) : TForm(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(new QLabel("Source log file", this));
    ebSource = new QLineEdit(this);
    sourceRow->addWidget(ebSource, 1);
    bnSourceBrowse = new QPushButton("Browse", this);
    sourceRow->addWidget(bnSourceBrowse);
    layout->addLayout(sourceRow);

    // Places a check box in a grid two columns wide: index 5 goes to row 5 / 2 = 2 and column 5 %
    // 2 = 1. The index decides only the position, so a reordering on screen does not affect
    // Options, which reads the boxes through their members.
    auto box = [this](QGroupBox* group, QGridLayout* grid, int index, const char* caption) {
        auto* check = new QCheckBox(caption, group);
        grid->addWidget(check, index / 2, index % 2);
        return check;
    };
    auto* groups = new QHBoxLayout;
    gbInside = new QGroupBox("  Inside  ", this);
    auto* insideGrid = new QGridLayout(gbInside);
    ckbCountyStats = box(gbInside, insideGrid, 0, "County Statistics");
    ckbCountyStats->setToolTip("Num QSOs, Init Ten-Min Rate, First in Log, etc");
    ckbNumQsoEachStation = box(gbInside, insideGrid, 1, "Number of QSOs with Each Station");
    ckbNumStnsInside = box(gbInside, insideGrid, 2, "Number of Stations Worked");
    ckbStationsMoreHalf = box(gbInside, insideGrid, 3, "Stations Contributing 50% of QSOs");
    ckbHourlyRateEachCty = box(gbInside, insideGrid, 4, "Ten Minute Hourly Rate in Each County");
    ckbMultSumInside = box(gbInside, insideGrid, 5, "Multipliers Worked Summary");
    ckbMultNeedSumInside = box(gbInside, insideGrid, 6, "Multipliers Needed Summary");
    ckbNonProductiveInside = box(gbInside, insideGrid, 7, "Minute by Minute Stats");
    gbOutside = new QGroupBox("  Outside  ", this);
    auto* outsideGrid = new QGridLayout(gbOutside);
    ckbNumQsoEachCty = box(gbOutside, outsideGrid, 0, "Number of QSOs with Each County");
    ckbMissedCounties = box(gbOutside, outsideGrid, 1, "Counties Missed");
    ckbNumStnsOutside = box(gbOutside, outsideGrid, 2, "Number of Stations Worked");
    ckbNumQsoEachStn = box(gbOutside, outsideGrid, 3, "Number of QSOs with Each Station");
    ckbNumCtyEachStn = box(gbOutside, outsideGrid, 4, "Number of Counties with Each Station");
    ckbMultSumOutside = box(gbOutside, outsideGrid, 5, "Multipliers Worked Summary");
    ckbMultNeedSumOutside = box(gbOutside, outsideGrid, 6, "Multipliers Needed Summary");
    ckbNonProductiveOutside = box(gbOutside, outsideGrid, 7, "Number of Non-productive minutes");
    groups->addWidget(gbInside);
    groups->addWidget(gbOutside);
    layout->addLayout(groups);

    rgTableFormat = new QGroupBox("  Prepare Tabular Output As  ", this);
    rgTableFormatButtons = new QButtonGroup(this);
    auto* formatRow = new QHBoxLayout(rgTableFormat);
    // The ids run 0, 1, 2 in caption order, and Options passes the checked id on as TableForm.
    // Moving a caption changes the number it stands for, so the order must agree with what
    // BuildResultsReport expects.
    int id = 0;
    for (const char* caption : {"Space Delimited Data", "Comma Delimited Data", "HTML Table"}) {
        auto* button = new QRadioButton(caption, rgTableFormat);
        rgTableFormatButtons->addButton(button, id++);
        formatRow->addWidget(button);
    }
    layout->addWidget(rgTableFormat);

    layout->addWidget(new QLabel("Results", this));
    moResults = new QPlainTextEdit(this);
    // Without wrapping, and with the fixed-width font below, the columns of space-delimited tables
    // stay lined up.
    moResults->setLineWrapMode(QPlainTextEdit::NoWrap);
    moResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixed("Courier New");
    // The hint asks Qt for another fixed-width font when Courier New is not installed.
    fixed.setStyleHint(QFont::Monospace);
    moResults->setFont(fixed);
    layout->addWidget(moResults, 1);

    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(new QLabel("Save results to", this));
    ebSaveTo = new QLineEdit(this);
    saveRow->addWidget(ebSaveTo, 1);
    bnBrowse = new QPushButton("Browse", this);
    saveRow->addWidget(bnBrowse);
    layout->addLayout(saveRow);

    auto* buttons = new QHBoxLayout;
    bnPrepare = new QPushButton("Prepare Results", this);
    bnCopyToClip = new QPushButton("Copy to Clipboard", this);
    bnCopyToClip->setToolTip("Copies all of the results to the clipboard");
    bnSave = new QPushButton("Prepare and Save Results", this);
    bnSave->setToolTip("Prepare results and save to file");
    bnCancel = new QPushButton("Cancel", this);
    // The buttons were created above with the form as parent, so this loop only sets their order
    // from left to right.
    for (auto* b : {bnPrepare, bnCopyToClip, bnSave, bnCancel}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(bnSourceBrowse, &QPushButton::clicked, this, [this] { bnSourceBrowseClick(); });
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnPrepare, &QPushButton::clicked, this, [this] { bnPrepareClick(); });
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
    connect(bnCopyToClip, &QPushButton::clicked, this, [this] { bnCopyToClipClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
    resize(760, 620);
}

// Selects the first format, space-delimited data, each time it runs, so a choice made earlier does
// not survive another activation.
void TfmPrepareStats::FormActivate() { rgTableFormatButtons->button(0)->setChecked(true); }

void TfmPrepareStats::bnSourceBrowseClick()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Open;
    // Browsing starts in the folder of the source file now in the box.
    request.StartFolder = ExtractFilePath(ebSource->text().toStdString());
    request.Filter = "Text files (*.txt)|*.TXT|Dat files (*.dat)|*.DAT|Log files (*.log)|*.LOG|All files (*.*)|*.*";
    std::string path;
    if (PromptForFile(this, request, path)) ebSource->setText(QString::fromStdString(path));
}

void TfmPrepareStats::bnBrowseClick()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    // Unlike the source dialog, this one starts in MapsFolder whatever the box already holds.
    request.StartFolder = MapsFolder;
    std::string path;
    if (PromptForFile(this, request, path)) ebSaveTo->setText(QString::fromStdString(path));
    // Brings the form back to the front after the file dialog, even when it was cancelled.
    raise();
    activateWindow();
}

// Takes a snapshot of the form without changing it. Check boxes in both groups are copied,
// including those in the disabled group, and Inside tells which side the report is for.
TResultsOptions TfmPrepareStats::Options() const
{
    TResultsOptions options;
    // The enabled state of the group doubles as the inside flag; ShowPrepareStatistics sets it
    // from the contest state, so disabling the group for another reason would also switch the
    // report to the outside side.
    options.Inside = gbInside->isEnabled();
    // checkedId() is -1 when no button is checked, and max turns that into 0, the space-delimited
    // format.
    options.TableForm = std::max(0, rgTableFormatButtons->checkedId());
    auto& in = options.InsideSections;
    in.CountyStats = ckbCountyStats->isChecked();
    in.HourlyRateEachCty = ckbHourlyRateEachCty->isChecked();
    in.NumQsoEachStation = ckbNumQsoEachStation->isChecked();
    in.NumStnsInside = ckbNumStnsInside->isChecked();
    in.StationsMoreHalf = ckbStationsMoreHalf->isChecked();
    in.MultSum = ckbMultSumInside->isChecked();
    in.MultNeedSum = ckbMultNeedSumInside->isChecked();
    in.NonProductive = ckbNonProductiveInside->isChecked();
    auto& out = options.OutsideSections;
    out.NumQsoEachCty = ckbNumQsoEachCty->isChecked();
    out.MissedCounties = ckbMissedCounties->isChecked();
    out.NumQsoEachStn = ckbNumQsoEachStn->isChecked();
    out.NumCtyEachStn = ckbNumCtyEachStn->isChecked();
    out.NumStnsOutside = ckbNumStnsOutside->isChecked();
    out.MultSum = ckbMultSumOutside->isChecked();
    out.MultNeedSum = ckbMultNeedSumOutside->isChecked();
    out.NonProductive = ckbNonProductiveOutside->isChecked();
    return options;
}

// Answers true when the results box holds a new report. Setup must be filled beforehand, as it
// goes to BuildResultsReport along with the source path and the options.
bool TfmPrepareStats::BuildReport()
{
    // Clearing first means a failed report leaves an empty box rather than results from an earlier
    // run.
    moResults->clear();
    const TResultsReport report = BuildResultsReport(ebSource->text().toStdString(), Setup, Options());
    if (!report.Error.empty()) {
        ShowMessage(report.Error);
        return false;
    }
    QStringList lines;
    for (const auto& line : report.Lines) lines << QString::fromStdString(line);
    // The join puts newlines between the lines but none after the last, which is why Save adds
    // one.
    moResults->setPlainText(lines.join('\n'));
    return true;
}

// The answer is not needed here, since BuildReport has already shown any error.
void TfmPrepareStats::bnPrepareClick() { BuildReport(); }

void TfmPrepareStats::bnSaveClick()
{
    const std::string target = ebSaveTo->text().toStdString();
    // The target is checked before the report is built, so a missing name is reported at once. A
    // name made up of blanks counts as missing.
    if (Trim(target).empty()) {
        ShowMessage("Please specify a file to receive results");
        return;
    }
    // The report is built again on each save, so the file follows the current source and options,
    // and anything typed into the results box is replaced.
    if (!BuildReport()) return;
    std::string text = moResults->toPlainText().toStdString();
    // Ends the last line, so "A\nB" is written as "A\nB\n", while an empty report gives an empty
    // file rather than a blank line.
    if (!text.empty()) text += "\n";
    // A failed write returns with the form still open, so the operator can choose another target
    // without setting the options again.
    if (!WriteFileAtomic(target, text)) {
        ShowMessage("Unable to write the results to " + target);
        return;
    }
    CloseWithResult(mrOk);
}

void TfmPrepareStats::bnCopyToClipClick()
{
    // The selection shows the operator what was taken; the clipboard gets the whole text of the
    // box, not the selection.
    moResults->selectAll();
    if (auto* clipboard = QApplication::clipboard()) clipboard->setText(moResults->toPlainText());
}

void TfmPrepareStats::bnCancelClick() { CloseWithResult(mrCancel); }

// Gathers from the shared contest state the values the report needs, so that BuildReport can work
// from Setup without reading that state itself.
TResultsSetup ResultsSetupOfContest()
{
    const TVindleState& s = State();
    TResultsSetup setup;
    // The abbreviation comes first and the name second, and the counties keep their order from the
    // state's geography list.
    for (const TCountyEntry& county : s.Geography.Counties) setup.Counties.push_back({county.Abbreviation, county.Name});
    setup.ActivationQsos = s.Carried.NumQsoToActivateCty;
    setup.ActivationPoints = s.Carried.PtsPerActivateCty;
    setup.MobileCountyLimit = s.Def.NumCtysQsoWithMobile;
    setup.MultType = s.Mults.CurrentMultType();
    // ListPrimaryMultNames fills a TStringList, so the names pass through a local one and are then
    // added to the setup in the same order.
    TStringList names;
    s.Mults.ListPrimaryMultNames(names);
    for (const auto& name : names) setup.PrimaryMultNames.push_back(name);
    return setup;
}

void ShowPrepareStatistics()
{
    if (!FormsAvailable()) return;
    const TVindleState& s = State();
    TfmPrepareStats form;
    form.MapsFolder = s.Def.MapsFolder;
    form.Setup = ResultsSetupOfContest();
    form.setWindowTitle(QString::fromStdString("Preparing Statistics for " + s.Def.ContestName));
    form.ebSource->setText(QString::fromStdString(s.LogFile));
    // One group is enabled and the other disabled, from the same flag. Disabling a group box also
    // disables the check boxes in it, and Options later reads the side of the report from
    // gbInside.
    form.gbInside->setEnabled(s.Inside);
    form.gbOutside->setEnabled(!s.Inside);
    form.CenterOnMainWindow();
    form.ShowModal();
}

}  // namespace vindle

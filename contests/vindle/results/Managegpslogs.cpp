// The GPS log dialog (see Managegpslogs.h).
#include "contests/vindle/results/Managegpslogs.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

#include "contestframework/FwText.h"
#include "contests/vindle/results/Gpslogmove.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {
namespace {

// Shows a modal dialog that collects the file names for a GPS log move and hands them to
// MoveGpsLog. ShowManageGpsLogs fills the form's public fields before running it, and FormActivate
// then fits the title, the instructions and the Cabrillo group to GridChase. The browse handlers
// go through AskFile and only fill the edit boxes; the files themselves are touched when Save
// gathers the boxes into a TGpsLogMove.
QGroupBox* FileGroup(QWidget* parent, const char* caption, QLineEdit*& edit, QPushButton*& browse)
{
    auto* group = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(group);
    edit = new QLineEdit(group);
    browse = new QPushButton("Browse", group);
    row->addWidget(edit, 1);
    row->addWidget(browse);
    return group;
}

// Answers false when no file was picked, in which case the callers leave their edit box as it was.
// The overwrite question is asked for Save and not for Open, where an existing file is what is
// wanted.
bool AskFile(QWidget* owner, TFileDialogKind kind, const std::string& folder, std::string& path)
{
    TFileDialogRequest request;
    request.Kind = kind;
    request.StartFolder = folder;
    request.AskBeforeOverwrite = kind == TFileDialogKind::Save;
    return PromptForFile(owner, request, path);
}

}  // namespace

// Builds the widgets and connects the buttons, but reads neither GridChase nor the folders, since
// the caller sets those after construction.
TfmManageGridChaseLogs::TfmManageGridChaseLogs(QWidget* parent) : TForm(parent)
{
    auto* layout = new QVBoxLayout(this);
    moInstruct = new QPlainTextEdit(this);
    moInstruct->setReadOnly(true);
    QPalette yellow = moInstruct->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    moInstruct->setPalette(yellow);
    moInstruct->setFixedHeight(70);
    layout->addWidget(moInstruct);
    // FileGroup sets the edit and button members through its reference parameters, so these three
    // calls must come before the connects below that use the buttons.
    gbGpsLogToSave = FileGroup(this, "  GPS Log to Save  ", ebGpsLogToSave, bnBrowseGpsLogToSave);
    gbGpsLogSaveTo = FileGroup(this, "  Save GPS Log As  ", ebGpsLogSaveTo, bnBrowseGpsSaveTo);
    gbSaveCabrillo = FileGroup(this, "  Save Cabrillo Log As  ", ebCabLogSaveTo, bnBrowseCab);
    for (auto* group : {gbGpsLogToSave, gbGpsLogSaveTo, gbSaveCabrillo}) layout->addWidget(group);
    // This row is created without a parent and gets its owner from addLayout further down.
    auto* buttons = new QHBoxLayout;
    bnSave = new QPushButton("Save the Logs", this);
    bnCancel = new QPushButton("Cancel", this);
    buttons->addStretch();
    buttons->addWidget(bnSave);
    buttons->addWidget(bnCancel);
    layout->addLayout(buttons);
    connect(bnBrowseGpsLogToSave, &QPushButton::clicked, this, [this] { bnBrowseGpsLogToSaveClick(); });
    connect(bnBrowseGpsSaveTo, &QPushButton::clicked, this, [this] { bnBrowseGpsSaveToClick(); });
    connect(bnBrowseCab, &QPushButton::clicked, this, [this] { bnBrowseCabClick(); });
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    resize(560, 340);
}

// Depends on GridChase being set before the form is shown. Outside a grid chase the Cabrillo group
// is hidden, and MoveGpsLog then ignores its path.
void TfmManageGridChaseLogs::FormActivate()
{
    gbSaveCabrillo->setVisible(GridChase);
    if (GridChase) {
        setWindowTitle("Managing Grid Chase GPS and Cabrillo Logs");
        moInstruct->setPlainText("Once you have prepared the ADIF logs for submittal to LoTW use this form to move "
                                 "and save the GPS log and to prepare and save a Cabrillo style log for your "
                                 "completed Grid Chase trip. ");
    } else {
        setWindowTitle("Managing QSO Party GPS Log");
        moInstruct->setPlainText("You can use this form for moving a GPS Log to a desired location and, if desired, "
                                 "renaming it");
    }
}

void TfmManageGridChaseLogs::bnBrowseGpsLogToSaveClick()
{
    std::string path;
    if (AskFile(this, TFileDialogKind::Open, GpsLogsFolder, path)) ebGpsLogToSave->setText(QString::fromStdString(path));
}

void TfmManageGridChaseLogs::bnBrowseGpsSaveToClick()
{
    std::string path;
    if (AskFile(this, TFileDialogKind::Save, GpsLogsFolder, path)) ebGpsLogSaveTo->setText(QString::fromStdString(path));
}

void TfmManageGridChaseLogs::bnBrowseCabClick()
{
    std::string path;
    // The starting folder comes from the GPS destination as typed at this moment, so the two saved
    // logs can easily go side by side.
    const std::string folder = cfw::ExtractDirectoryPart(ebGpsLogSaveTo->text().toStdString(), 260);
    if (AskFile(this, TFileDialogKind::Save, folder, path)) ebCabLogSaveTo->setText(QString::fromStdString(path));
}

void TfmManageGridChaseLogs::bnSaveClick()
{
    TGpsLogMove move;
    move.Source = cfw::Bounded(ebGpsLogToSave->text().toStdString(), 260);
    move.Destination = ebGpsLogSaveTo->text().toStdString();
    move.CabrilloDestination = ebCabLogSaveTo->text().toStdString();
    move.ContestLog = ContestLog;
    move.GridChase = GridChase;
    // An empty answer means the move was done, so a message appears only when there is a problem
    // to report. The dialog stays open either way.
    const std::string problem = MoveGpsLog(move);
    if (!problem.empty()) MessageDlg(problem, "Advisory", mbOK, mrOk, mtWarning);
}

void ShowManageGpsLogs(const std::string& gpsLogsFolder, const std::string& contestLog, bool gridChase,
                       const std::string& gpsLog)
{
    if (!FormsAvailable()) return;
    TfmManageGridChaseLogs form;
    form.GpsLogsFolder = gpsLogsFolder;
    form.ContestLog = contestLog;
    form.GridChase = gridChase;
    // The box starts with the caller's GPS log, which the operator can replace by typing or
    // browsing.
    form.ebGpsLogToSave->setText(QString::fromStdString(gpsLog));
    form.CenterOnMainWindow();
    form.ShowModal();
}

}  // namespace vindle

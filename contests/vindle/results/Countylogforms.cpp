// The county-log and grid-chase dialogs and their tools-menu commands (see Countylogforms.h).
#include "contests/vindle/results/Countylogforms.h"

#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>

#include "contestframework/AdifExport.h"
#include "contestframework/LogLines.h"
#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/results/Countylogs.h"
#include "contests/vindle/results/Uploadfiles.h"
#include "contests/vindle/results/Viewctylog.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

template <class T>
T* Named(QWidget* parent, const char* name, T* widget)
{
    widget->setObjectName(name);
    (void)parent;
    return widget;
}

QComboBox* ZoneBox(QWidget* parent, const char* name, const QStringList& items)
{
    auto* box = Named(parent, name, new QComboBox(parent));
    box->addItems(items);
    box->setCurrentIndex(-1);
    return box;
}

QComboBox* DxccBox(QWidget* parent)
{
    auto* box = Named(parent, "cbDXCC", new QComboBox(parent));
    box->addItems({"Canada", "United States"});
    box->setCurrentIndex(1);
    return box;
}

int ZoneOf(const QComboBox* box) { return box->currentIndex() < 0 ? 0 : box->currentText().toInt(); }

QGroupBox* Group(QWidget* parent, const char* caption, QLayout* layout)
{
    auto* group = new QGroupBox(caption, parent);
    group->setLayout(layout);
    return group;
}

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    return row;
}

const QStringList kCqZones = {"1", "2", "3", "4", "5"};
const QStringList kItuZones = {"1", "2", "3", "4", "6", "7", "8", "9"};

std::string ReadWhole(const std::string& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text;
}

// Abbreviation=full name of the contest's counties, sorted.
TStringList CountyListOfContest()
{
    TStringList list;
    list.SetSorted(true);
    for (const TCountyEntry& county : State().Geography.Counties) list.Add(county.Abbreviation + "=" + county.Name);
    return list;
}

// The upload county-name file, sorted; false (with the message shown) when it can't be read.
bool LoadUploadNames(TStringList& names)
{
    const std::string& path = State().Def.CtyFullToTqslFile;
    TStringList loaded;
    if (path.empty() || !FileExists(path) || !loaded.LoadFromFile(path)) {
        ShowMessage("ERROR:Cannot open the upload county-name file " + path);
        return false;
    }
    loaded.SetSorted(true);
    names.Clear();
    for (int i = 0; i < loaded.Count(); ++i) names.Add(loaded[i]);
    return true;
}

}  // namespace

// ---- GPS log viewer

TfmViewGPSLog::TfmViewGPSLog(QWidget* parent) : TForm(parent)
{
    setObjectName("fmViewGPSLog");
    moView = Named(this, "moView", new QPlainTextEdit(this));
    moView->setReadOnly(true);
    moView->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    moView->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(moView);
    resize(760, 480);
}

void ShowGpsLogFile(const std::string& path)
{
    if (!FormsAvailable()) return;
    bool ok = false;
    const std::string text = ReadWhole(path, ok);
    if (!ok) {
        ShowMessage("ERROR:Cannot open GPS log " + path);
        return;
    }
    TfmViewGPSLog view;
    view.setWindowTitle(Q("Viewing " + path));
    view.moView->setPlainText(Q(text));
    view.ShowModal();
}

// ---- county logs

TfmCountyLogs::TfmCountyLogs(QWidget* parent) : TForm(parent)
{
    setObjectName("fmCountyLogs");
    setWindowTitle("Processing County Logs");
    ebLog = Named(this, "ebLog", new QLineEdit(this));
    bnBrowse = Named(this, "bnBrowse", new QPushButton("Browse", this));
    cbCounties = Named(this, "cbCounties", new QComboBox(this));
    cbNameFormat = Named(this, "cbNameFormat", new QComboBox(this));
    cbNameFormat->addItems({"Call_County.log", "County_Call.log", "Vindleyy_Call_County.log",
                            "Vindleyy_County_Call.log", "Call_County_Vindleyy.log", "County_Call_Vindleyy.log"});
    cbNameFormat->setCurrentIndex(0);
    auto* kinds = new QVBoxLayout;
    for (const char* caption : {"Cabrillo containing only QSO entries for each county",
                                "Files for LoTW upload including location, adif logs, and batch file ",
                                "Short form containing only worked station information"}) {
        auto* button = new QRadioButton(caption, this);
        rgCtyLogFormat.push_back(button);
        kinds->addWidget(button);
        connect(button, &QRadioButton::clicked, this, [this] { rgCtyLogFormatClick(); });
    }
    rgCtyLogFormat[0]->setChecked(true);
    cbCQZ = ZoneBox(this, "cbCQZ", kCqZones);
    cbITUZ = ZoneBox(this, "cbITUZ", kItuZones);
    cbDXCC = DxccBox(this);
    bnStart = Named(this, "bnStart", new QPushButton("Start Processing", this));
    bnClose = Named(this, "bnClose", new QPushButton("Close", this));
    lbCtyFiles = Named(this, "lbCtyFiles", new QListWidget(this));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Log File to Process", this));
    layout->addLayout(Row({ebLog, bnBrowse}));
    auto* choices = new QHBoxLayout;
    auto* counties = new QVBoxLayout;
    counties->addWidget(new QLabel("Counties to Process", this));
    counties->addWidget(cbCounties);
    counties->addWidget(new QLabel("File Name Format", this));
    counties->addWidget(cbNameFormat);
    choices->addLayout(counties);
    auto* station = new QVBoxLayout;
    station->addLayout(Row({new QLabel("CQ Zone", this), cbCQZ, new QLabel("ITU Zone", this), cbITUZ}));
    station->addLayout(Row({new QLabel("DXCC Entity", this), cbDXCC}));
    choices->addWidget(Group(this, "  Station Information (for LoTW) ", station));
    layout->addLayout(choices);
    layout->addWidget(Group(this, "  Type of Files Requested  ", kinds));
    auto* save = new QVBoxLayout;
    SaveFolder = std::make_unique<TFolderPicker>(this, save);
    layout->addWidget(Group(this, "  Save Files To  ", save));
    layout->addLayout(Row({bnStart, bnClose}));
    auto* results = new QVBoxLayout;
    results->addWidget(new QLabel("Double-click on an item to view the file", this));
    results->addWidget(lbCtyFiles);
    layout->addWidget(Group(this, "  Results  ", results));

    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnStart, &QPushButton::clicked, this, [this] { bnStartClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });
    connect(lbCtyFiles, &QListWidget::itemDoubleClicked, this, [this] { lbCtyFilesDblClick(); });
    resize(640, 720);
}

int TfmCountyLogs::FormatIndex() const
{
    for (size_t i = 0; i < rgCtyLogFormat.size(); ++i)
        if (rgCtyLogFormat[i]->isChecked()) return static_cast<int>(i);
    return 0;
}

std::string TfmCountyLogs::Folder() const { return SaveFolder->Folder(); }

void TfmCountyLogs::FillCounties(const std::string& first)
{
    cbCounties->clear();
    cbCounties->addItem(Q(first));
    TStringList sent;
    if (LogKind >= 0 && FileExists(S(ebLog->text()))) cfw::CollectSentCounties(S(ebLog->text()), sent, LogKind);
    for (int i = 0; i < sent.Count(); ++i) cbCounties->addItem(Q(sent[i]));
    cbCounties->setCurrentIndex(0);
}

void TfmCountyLogs::bnBrowseClick()
{
    TFileDialogRequest request;
    request.Title = "Log File to Process";
    request.StartFolder = ExtractFilePath(S(ebLog->text()));
    std::string path;
    if (!PromptForFile(this, request, path)) return;
    ebLog->setText(Q(path));
    LogKind = cfw::lfUnknown;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        if (line.find("QSO:") != std::string::npos) {
            LogKind = cfw::LogLineFormat(line);
            break;
        }
    if (LogKind < 0) ShowMessage("ERROR:Selected log file does not have proper format");
    FillCounties("ALL Counties");
}

void TfmCountyLogs::rgCtyLogFormatClick() { lbCtyFiles->clear(); }

void TfmCountyLogs::bnStartClick()
{
    std::vector<std::string> counties;
    if (cbCounties->currentIndex() <= 0)
        for (int i = 1; i < cbCounties->count(); ++i) counties.push_back(S(cbCounties->itemText(i)));
    else counties.push_back(S(cbCounties->currentText()));
    const std::string log = S(ebLog->text());
    std::vector<std::string> paths;
    std::string error;
    bool done = false;
    if (FormatIndex() == 1) {
        TCountyUploadSetup setup;
        setup.ContestShortName = ContestShortName;
        setup.Station.CqZone = ZoneOf(cbCQZ);
        setup.Station.ItuZone = ZoneOf(cbITUZ);
        setup.Station.Dxcc = SameText(S(cbDXCC->currentText()), "Canada") ? kDxccCanada : kDxccUnitedStates;
        setup.Station.CountyList = CountyList;
        setup.Station.UploadNames = UploadNames;
        setup.Counties.AbbrevToFull = &CountyList;
        setup.Counties.State = StateAbbreviation;
        setup.Counties.MultiState = UsCounties;
        setup.Counties.ExpandFile = CountyNameExpandFile;
        // The tags' line breaks are chosen in the ADIF export dialog; nothing is written without it.
        cfw::TfmAdifExport tags(Tags, this);
        tags.Label1->hide();
        tags.ebExportTo->hide();
        tags.bnBrowse->hide();
        tags.ShowModal();
        if (!tags.ExportFlag) return;
        setup.Tags = Tags;
        for (size_t i = 0; i < setup.Tags.size(); ++i)
            setup.Tags[i].SetNewLineAfter(tags.clbTagList->item(static_cast<int>(i))->checkState() == Qt::Checked);
        done = WriteCountyUploadSet(log, LogKind, Folder(), setup, paths, error);
    } else {
        done = WriteCountyLogs(log, LogKind, counties, Folder(),
                               FormatIndex() == 2 ? TCountyLogKind::ShortForm : TCountyLogKind::Cabrillo, paths, error);
    }
    if (!error.empty()) ShowMessage(error);
    if (!done) return;
    lbCtyFiles->clear();
    for (const std::string& path : paths) lbCtyFiles->addItem(Q(path));
}

void TfmCountyLogs::lbCtyFilesDblClick()
{
    if (lbCtyFiles->currentItem() == nullptr) return;
    ShowCountyLogFile(S(lbCtyFiles->currentItem()->text()));
}

void PrepareCountyLogs()
{
    const TVindleState& s = State();
    if (s.Kind.GridChaseLogs) {
        MessageDlg("For GRID-CHASE use menu Prepare Grid Chase Logs", "Advisory", mbOK, mrOk, mtInformation);
        return;
    }
    TStringList uploadNames;
    if (!LoadUploadNames(uploadNames) || !FormsAvailable()) return;
    TfmCountyLogs form;
    form.CountyList = CountyListOfContest();
    form.UsCounties = s.Kind.UsCountyLogs;
    form.CountyNameExpandFile = s.Def.CtyNameExpandFile;
    form.StateAbbreviation = s.Mults.StateAbbreviation().substr(0, 2);
    form.Tags = s.AdifTags.AdifTagList();
    form.ContestShortName = s.Def.ContestShortName;
    form.ebLog->setText(Q(s.LogFile));
    form.LogKind = cfw::lfLogView;
    form.FillCounties("All");
    form.SaveFolder->SetFolder(s.Def.LogsFolder);
    form.UploadNames = uploadNames;
    form.CenterOnMainWindow();
    form.ShowModal();
}

// ---- grid-chase logs

TfmGridChaseLogs::TfmGridChaseLogs(QWidget* parent) : TForm(parent)
{
    setObjectName("fmGridChaseLogs");
    setWindowTitle("Preparing Grid Chase Logs");
    ebStnCall = Named(this, "ebStnCall", new QLineEdit(this));
    cbCQZ = ZoneBox(this, "cbCQZ", kCqZones);
    cbITUZ = ZoneBox(this, "cbITUZ", kItuZones);
    cbDXCC = DxccBox(this);
    bnNotes = Named(this, "bnNotes", new QPushButton("Notes", this));
    ebLog = Named(this, "ebLog", new QLineEdit(this));
    bnBrowse = Named(this, "bnBrowse", new QPushButton("Browse", this));
    bnView = Named(this, "bnView", new QPushButton("View", this));
    bnView->setToolTip("View the selected GPS Log");
    ebCreateSubDir = Named(this, "ebCreateSubDir", new QLineEdit(this));
    ebCreateSubDir->setToolTip("Enter the name of the subdirectory to create");
    bnCreateSubDir = Named(this, "bnCreateSubDir", new QPushButton("Create Subdirectory", this));
    bnNewProcess = Named(this, "bnNewProcess", new QPushButton("Prepare Logs for LoTW Upload", this));
    bnClose = Named(this, "bnClose", new QPushButton("Close", this));
    StatusBar1 = Named(this, "StatusBar1", new QStatusBar(this));
    StatusBar1->setSizeGripEnabled(false);

    auto* station = new QVBoxLayout;
    station->addLayout(Row({new QLabel("Call", this), ebStnCall, new QLabel("CQ Zone", this), cbCQZ,
                            new QLabel("ITU Zone", this), cbITUZ, new QLabel("DXCC", this), cbDXCC, bnNotes}));
    auto* process = new QVBoxLayout;
    process->addWidget(new QLabel("GPS Log File to Process", this));
    process->addLayout(Row({ebLog, bnBrowse, bnView}));
    auto* save = new QVBoxLayout;
    SaveFolder = std::make_unique<TFolderPicker>(this, save);
    process->addWidget(Group(this, "  Save Logs To  ", save));
    process->addLayout(Row({ebCreateSubDir, bnCreateSubDir}));
    process->addLayout(Row({bnNewProcess, bnClose}));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Group(this, "  Station Information  ", station));
    layout->addWidget(Group(this, "  Process Control  ", process));
    layout->addWidget(StatusBar1);

    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnView, &QPushButton::clicked, this, [this] { bnViewClick(); });
    connect(cbDXCC, &QComboBox::currentIndexChanged, this, [this] { cbDXCCChange(); });
    connect(bnNotes, &QPushButton::clicked, this, [this] { bnNotesClick(); });
    connect(bnCreateSubDir, &QPushButton::clicked, this, [this] { bnCreateSubDirClick(); });
    connect(bnNewProcess, &QPushButton::clicked, this, [this] { bnNewProcessClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });
    resize(720, 620);
}

std::string TfmGridChaseLogs::Folder() const { return SaveFolder->Folder(); }

void TfmGridChaseLogs::bnBrowseClick()
{
    TFileDialogRequest request;
    request.Title = "GPS Log File to Process";
    request.StartFolder = GpsLogsFolder;
    std::string path;
    if (PromptForFile(this, request, path)) ebLog->setText(Q(path));
}

void TfmGridChaseLogs::bnViewClick() { ShowGpsLogFile(S(ebLog->text())); }

void TfmGridChaseLogs::cbDXCCChange()
{
    Dxcc = SameText(S(cbDXCC->currentText()), "Canada") ? kDxccCanada : kDxccUnitedStates;
}

void TfmGridChaseLogs::bnNotesClick() { OpenDocument(NotesDocument); }

void TfmGridChaseLogs::bnCreateSubDirClick()
{
    const std::string name = Trim(S(ebCreateSubDir->text()));
    if (name.empty()) {
        ShowMessage("Nothing to create - No subdirectory was defined");
        return;
    }
    const std::string path = IncludeTrailingPathDelimiter(NormalizePath(Folder())) + S(ebCreateSubDir->text());
    std::error_code failed;
    if (std::filesystem::is_directory(path, failed)) return;
    if (!std::filesystem::create_directory(path, failed) || failed) {
        ShowMessage("Cannot create " + path);
        return;
    }
    SaveFolder->SetFolder(path);
}

void TfmGridChaseLogs::bnNewProcessClick()
{
    StatusBar1->clearMessage();
    TUploadStation station;
    station.Call = Trim(S(ebStnCall->text()));
    station.CqZone = ZoneOf(cbCQZ);
    station.ItuZone = ZoneOf(cbITUZ);
    station.Dxcc = Dxcc;
    station.CountyList = CountyList;
    station.UploadNames = UploadNames;
    std::string error;
    const int count = PrepareGridChaseUpload(S(ebLog->text()), Folder(), station, error);
    if (!error.empty()) ShowMessage(error);
    if (count >= 0) StatusBar1->showMessage(Q(GridChaseStatusText(count)));
}

void PrepareGridChaseLogs()
{
    const TVindleState& s = State();
    TStringList uploadNames;
    if (!LoadUploadNames(uploadNames) || !FormsAvailable()) return;
    TfmGridChaseLogs form;
    form.GpsLogsFolder = s.Def.GpsLogFolder;
    form.CountyList = CountyListOfContest();
    form.UploadNames = uploadNames;
    form.NotesDocument = NormalizePath(s.Def.DocumentsFolder + "/ExtractLoTWLogsFromGPSLog.pdf");
    form.SaveFolder->SetFolder(s.Def.GpsLogFolder);
    form.CenterOnMainWindow();
    form.ShowModal();
}

namespace {
const bool registered = [] {
    SetMenuService("PrepareCountyLogs", [](TMenuCall&) { PrepareCountyLogs(); });
    SetMenuService("PrepareGridChaseLogs", [](TMenuCall&) { PrepareGridChaseLogs(); });
    return true;
}();
}  // namespace

}  // namespace vindle
